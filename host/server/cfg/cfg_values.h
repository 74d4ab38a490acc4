// What the plug-in will make of the value a cfg gives one of its variables, and what in it an
// operator likely did not mean.
#pragma once

#include <string>
#include <vector>

#include "host/server/ground/variable_readings.h"

namespace host {

// The integer reading of a value: the number at its start as strtod reads it, the fraction
// cut off toward zero, saturated to the 32-bit range; 0 without a number.
int IntegerReading(const std::string& value);

// The findings about setting variable to value, each a text "NAME ... (what would happen;
// what to write instead)", in a fixed order. The value is taken as the console hands it to
// the variable: up to its first zero byte.
std::vector<std::string> ValueFindings(const CfgVariable& variable, const std::string& value);

}  // namespace host
