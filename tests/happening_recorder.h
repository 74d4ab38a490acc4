// What tests keep of the stand-in engine's happenings: an observer that records them all, for
// tests to read back in order and by kind. The engine itself keeps nothing.
#pragma once

#include <string>
#include <vector>

#include "host/standin/standin_engine.h"

class HappeningRecorder {
public:
    // Records everything engine does from now on; engine must not outlive the recorder
    // without another observer set.
    void Attach(standin::StandInEngine& engine) {
        engine.SetObserver([this](const standin::Happening& happening) {
            m_Log.push_back(happening);
            if (const auto* fault = std::get_if<standin::EngineFault>(&happening)) {
                m_Faults.push_back(fault->text);
            }
        });
    }

    // Everything recorded since the last Clear, in order.
    const std::vector<standin::Happening>& Log() const { return m_Log; }
    void Clear() { m_Log.clear(); }

    // Records of one kind, in order.
    template <typename Kind>
    std::vector<Kind> All() const {
        std::vector<Kind> found;
        for (const standin::Happening& happening : m_Log) {
            if (const Kind* kind = std::get_if<Kind>(&happening)) found.push_back(*kind);
        }
        return found;
    }

    // The text of every engine fault since the recorder was made: Clear keeps them, so a
    // fault fails the test even when the test has cleared the log after it.
    const std::vector<std::string>& Faults() const { return m_Faults; }

private:
    std::vector<standin::Happening> m_Log;
    std::vector<std::string> m_Faults;
};
