// The --json records of quellor-host: one JSON object for each thing that happens.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/sdk/convar.h"
#include "host/standin/happenings.h"

namespace host {

// Fields keep the order in which they are written.
using JsonRecord = nlohmann::ordered_json;

JsonRecord ToJson(const standin::Happening& happening);
JsonRecord VariableRecord(const ConVar& variable);
JsonRecord PluginRecord(int index, const std::string& description);
JsonRecord EchoRecord(const std::string& text);
JsonRecord ErrorRecord(const std::string& file, int line, const std::string& text);

// One line of output: the record without blanks. Texts that are not valid UTF-8 have
// each invalid byte written as U+FFFD, so that every line is valid JSON.
std::string JsonLine(const JsonRecord& record);

}  // namespace host
