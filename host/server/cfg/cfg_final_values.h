// What a cfg leaves each of the plug-in's variables holding once it has run.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

#include "host/server/ground/variable_readings.h"

namespace host {

struct FinalValue {
    std::string value;
    int line = 0;  // the line that last set it; 0: the default, which the cfg keeps
};

// Every variable of variables, by its registered name, with the value the last command of cfg
// that the console runs gives it (up to its first zero byte, as the console hands it over),
// or its default.
std::map<std::string, FinalValue> FinalValues(std::istream& cfg,
                                              const std::vector<CfgVariable>& variables);

}  // namespace host
