// A shared library opened by path, on POSIX (dlopen) and Windows (LoadLibrary).
#pragma once

#include <string>

namespace standin {

class SharedLibrary {
public:
    SharedLibrary() = default;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    ~SharedLibrary() { Close(); }

    // Opens the library at path; on failure returns false and keeps the reason in Error().
    bool Open(const std::string& path);
    // The address of an exported function, or null.
    void* Symbol(const char* name) const;
    void Close();

    bool IsOpen() const { return m_Handle != nullptr; }
    const std::string& Error() const { return m_Error; }

private:
    void* m_Handle = nullptr;
    std::string m_Error;
};

// The folder of the running program, where the build puts the plug-in beside it.
std::string ExecutableDirectory();

}  // namespace standin
