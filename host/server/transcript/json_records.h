// The --json records of quellor-host: one JSON object for each thing that happens.
#pragma once

#include <string>

#include "engine/sdk/convar.h"
#include "host/standin/happenings.h"

namespace host {

// Each appends one record to line, fields in their documented order, without a line break.
// Texts that are not valid UTF-8 have each ill-formed sequence written as U+FFFD, so that
// every line is valid JSON.
void AppendHappeningRecord(const standin::Happening& happening, std::string& line);

// A record of what one client received is its start, which names the client, and its rest,
// which is the same for every client that received the same: written once, the rest serves
// them all. AppendHappeningRecord writes the two together.
// type is one of the record types, which JSON writes as they are.
void AppendClientRecordStart(const char* type, int slot, int userid, std::string& line);
void AppendHudRecordRest(const standin::HudReceived& hud, std::string& rest);
void AppendCommandRecordRest(const standin::ClientCommandReceived& command, std::string& rest);
void AppendVariableRecord(const ConVar& variable, std::string& line);
void AppendPluginRecord(int index, const std::string& description, std::string& line);
void AppendEchoRecord(const std::string& text, std::string& line);
void AppendErrorRecord(const std::string& file, long long line_number, const std::string& text,
                       std::string& line);
void AppendSkippedRecord(const std::string& file, long long line_number, const std::string& text,
                         std::string& line);

}  // namespace host
