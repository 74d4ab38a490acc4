// Opening and closing the plug-in library the way the server does.
#include "host/standin/shared_library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace standin {

#if defined(_WIN32)

// Opens a library by path, looks up its exports and closes it, once for Windows and once for
// POSIX. Open first closes the library held before, and a failed Open leaves the handle null, so
// that Symbol then gives null and Close does nothing. The error text is written on failure and
// stays after a later success. ExecutableDirectory cuts the program's own path at its last
// separator.
bool SharedLibrary::Open(const std::string& path) {
    Close();
    m_Handle = reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
    if (!m_Handle)
        m_Error = "cannot open " + path + " (error " + std::to_string(GetLastError()) + ")";
    return m_Handle != nullptr;
}

void* SharedLibrary::Symbol(const char* name) const {
    if (!m_Handle) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_Handle), name));
}

void SharedLibrary::Close() {
    if (m_Handle) FreeLibrary(static_cast<HMODULE>(m_Handle));
    m_Handle = nullptr;
}

std::string ExecutableDirectory() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string text(path, length);
    const size_t cut = text.find_last_of("\\/");
    return cut == std::string::npos ? "." : text.substr(0, cut);
}

#else

bool SharedLibrary::Open(const std::string& path) {
    Close();
    // RTLD_NOW resolves functions here, so an undefined one fails the open instead of a later
    // call.
    m_Handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_Handle) {
        const char* reason = dlerror();
        m_Error = reason ? reason : "cannot open " + path;
    }
    return m_Handle != nullptr;
}

void* SharedLibrary::Symbol(const char* name) const {
    return m_Handle ? dlsym(m_Handle, name) : nullptr;
}

void SharedLibrary::Close() {
    if (m_Handle) dlclose(m_Handle);
    m_Handle = nullptr;
}

std::string ExecutableDirectory() {
    char path[4096];
    // readlink writes no terminating zero, so the returned length bounds the text.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return ".";
    std::string text(path, static_cast<size_t>(length));
    const size_t cut = text.find_last_of('/');
    return cut == std::string::npos ? "." : text.substr(0, cut);
}

#endif

}  // namespace standin
