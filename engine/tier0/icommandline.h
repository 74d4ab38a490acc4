// tier0: the server's command line, as its words (CommandLine_Tier0).
#pragma once

#include "engine/platform.h"

// Slots as the engine lays them out; the overloads sit where each platform's compiler puts
// them (QL_OVERLOADS_2/3).
class ICommandLine {
public:
    QL_OVERLOADS_2((virtual void CreateCmdLine(const char* line) = 0;),
                   (virtual void CreateCmdLine(int argc, char** argv) = 0;))
    virtual const char* GetCmdLine() const = 0;
    // The word psz as the command line has it, or null; *value, when asked for, gets the
    // word after it unless that is an option of its own ("-x" or "+x"), else null.
    virtual const char* CheckParm(const char* psz, const char** value = nullptr) const = 0;
    virtual void RemoveParm(const char* parm) = 0;
    virtual void AppendParm(const char* parm, const char* values) = 0;
    QL_OVERLOADS_3((virtual const char* ParmValue(const char* psz,
                                                  const char* default_value = nullptr) const = 0;),
                   (virtual int ParmValue(const char* psz, int default_value) const = 0;),
                   (virtual float ParmValue(const char* psz, float default_value) const = 0;))
    virtual int ParmCount() const = 0;
    // The index of psz (letter case ignored), 0 when it is not there.
    virtual int FindParm(const char* psz) const = 0;
    virtual const char* GetParm(int index) const = 0;

protected:
    ~ICommandLine() = default;
};

extern "C" {
QL_TIER0_API ICommandLine* CommandLine_Tier0();
QL_TIER0_API const char* Plat_GetCommandLine();
QL_TIER0_API void Plat_SetCommandLine(const char* line);
}
