// The plug-in's 42 console variables with their defaults and help texts.
#pragma once

#define EXPECTED_VARIABLES 42

struct expected_variable {
    const char* name;
    const char* default_value;
    const char* help;
};

// In construction order: the first is registered last.
extern const struct expected_variable expected_variables[EXPECTED_VARIABLES];
