// Whole files written in one go, their failure read back from errno.
#include "host/server/ground/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host {

std::string WriteWholeFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::strerror(errno);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int write_error = errno;
    if (std::fclose(file) != 0) return std::strerror(errno);
    return written ? "" : std::strerror(write_error);
}

}  // namespace host
