// Sound variables and the sound/ folder their paths are resolved against.
#include "host/server/sound_paths.h"

#include "host/server/cfg_variables.h"

namespace host {

// One function lists the engine's sound variables with their current values; the other tells how a
// path would leave the sound folder. Walking the registered list backwards puts the settings in
// order of registration.
std::vector<SoundSetting> CurrentSoundSettings(const standin::StandInEngine& engine) {
    std::vector<SoundSetting> settings;
    const std::vector<ConCommandBase*>& registered = engine.Registered();
    // The console received them newest first.
    for (auto it = registered.rbegin(); it != registered.rend(); ++it) {
        // Skipped before the cast, which is valid only for a variable.
        if ((*it)->IsCommand()) continue;
        const ConVar* variable = static_cast<const ConVar*>(*it);
        const char* name = variable->GetName() ? variable->GetName() : "";
        if (ReadingOf(name).kind != ValueKind::kSound) continue;
        settings.push_back({name, variable->GetString() ? variable->GetString() : ""});
    }
    return settings;
}

std::string SoundPathEscape(const std::string& path) {
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return "as an absolute path";
    const size_t colon = path.find(':');
    // Setting bit 0x20 folds capitals, so "C:" and "c:" both match; a colon elsewhere falls to the
    // next test.
    if (colon == 1 && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z')) {
        return "with a drive letter";
    }
    if (colon != std::string::npos) return "with a colon, which names a drive or a stream";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        // Only a whole part counts, so "a..b" passes.
        if (path.compare(start, end - start, "..") == 0) return "with \"..\"";
        start = end + 1;
    }
    // Empty means nothing was found that leaves the folder; an empty path ends here too.
    return "";
}

}  // namespace host
