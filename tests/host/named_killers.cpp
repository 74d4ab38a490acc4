// Streak messages against the kill lines that set them off.
#include "tests/host/named_killers.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "host/server/log/log_line.h"
#include "host/server/log/log_reader.h"
#include "host/server/transcript/json_writer.h"

namespace {

// The words that end the plug-in's default streak titles.
const char* const kStreakWords[] = {
    "MULTI-KILL", "ULTRA-KILL",     "KILLING-SPREE", "RAMPAGE",    "UNSTOPPABLE", "WICKED-SICK",
    "HOLY-SHIT",  "LUDICROUS-KILL", "MONSTER-KILL",  "DOMINATING", "GOD-LIKE"};

// The name a streak title gives, or false when the title is no streak message.
bool StreakName(const std::string& title, std::string* name) {
    const std::string start = "[QL] ";
    if (title.compare(0, start.size(), start) != 0) return false;
    for (const char* word : kStreakWords) {
        const std::string end = std::string(" : ") + word;
        if (title.size() >= start.size() + end.size() &&
            title.compare(title.size() - end.size(), end.size(), end) == 0) {
            *name = title.substr(start.size(), title.size() - start.size() - end.size());
            return true;
        }
    }
    return false;
}

// The logs read along with the records, which come in the order of their lines.
class LogCursor {
public:
    explicit LogCursor(const std::vector<std::string>& paths) : m_Paths(paths) {}

    // The text of line number of file ("" for the only log); false when there is none.
    bool Seek(const std::string& file, long long number, std::string* text) {
        const std::string& path = file.empty() && !m_Paths.empty() ? m_Paths[0] : file;
        if (!m_Reader || path != m_Path) {
            m_File = std::make_unique<std::ifstream>(path, std::ios::binary);
            if (!*m_File) return false;
            m_Reader = std::make_unique<host::LogReader>(*m_File);
            m_Reader->LogLineSeen();
            m_Path = path;
        }
        while (m_Reader->LineNumber() < number) {
            if (m_Reader->Next(&m_Line) == host::LineRead::kEnd) return false;
        }
        *text = m_Line;
        return m_Reader->LineNumber() == number;
    }

private:
    const std::vector<std::string>& m_Paths;
    std::string m_Path;
    std::unique_ptr<std::ifstream> m_File;
    std::unique_ptr<host::LogReader> m_Reader;
    std::string m_Line;
};

}  // namespace

std::string AsRecorded(std::string_view name) {
    std::string quoted;
    host::AppendJsonString(name, quoted);
    return nlohmann::json::parse(quoted).get<std::string>();
}

KillerNaming CountKillerNaming(const std::vector<std::string>& paths, std::istream& records) {
    KillerNaming counts;
    LogCursor logs(paths);
    std::string place;
    std::string killer;            // of the current log line; "" when it is no kill
    std::set<std::string> titles;  // the current line's, each counted once
    std::string text;
    for (std::string record_text; std::getline(records, record_text);) {
        const nlohmann::json record = nlohmann::json::parse(record_text, nullptr, false);
        if (!record.is_object()) continue;
        const std::string type = record.value("type", "");
        if (type == "warning" &&
            record.value("text", "").find("no free client slot for") != std::string::npos) {
            ++counts.unseated;
        }
        if (type == "log") {
            const std::string file = record.value("file", "");
            const long long number = record.value("line", 0LL);
            place = (file.empty() ? paths.at(0) : file) + ":" + std::to_string(number);
            if (!logs.Seek(file, number, &text)) {
                counts.error = "no line " + place;
                return counts;
            }
            const host::LogLine line = host::ReadLogLine(text);
            killer = line.action == host::LogAction::kKill ? AsRecorded(line.players[0].name)
                                                           : std::string();
            titles.clear();
        }
        std::string name;
        if (type != "hud" || killer.empty() || !StreakName(record.value("title", ""), &name) ||
            !titles.insert(record["title"]).second) {
            continue;
        }
        ++counts.streaks;
        if (name == killer) {
            ++counts.killer;
        } else if (name == "(unknown)") {
            ++counts.unknown;
        } else {
            ++counts.other;
            if (counts.others.size() < 10) counts.others.push_back(place + ": " + name);
        }
    }
    return counts;
}
