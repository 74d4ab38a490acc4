// Sound variables and the sound/ folder their paths are resolved against.
#include "host/server/sounds/sound_paths.h"

#include "host/server/ground/variable_readings.h"

namespace host {

std::vector<SoundSetting> CurrentSoundSettings(const standin::StandInEngine& engine) {
    std::vector<SoundSetting> settings;
    for (const CfgVariable& variable : RegisteredVariables(engine)) {
        if (variable.reading.kind != ValueKind::kSound) continue;
        const ConVar* registered = engine.FindVar(variable.name);
        const char* value = registered ? registered->GetString() : nullptr;
        settings.push_back({variable.name, value ? value : ""});
    }
    return settings;
}

std::string SoundPathEscape(const std::string& path) {
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return "as an absolute path";
    const size_t colon = path.find(':');
    if (colon == 1 && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z')) {
        return "with a drive letter";
    }
    if (colon != std::string::npos) return "with a colon, which names a drive or a stream";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return "with \"..\"";
        start = end + 1;
    }
    return "";
}

}  // namespace host
