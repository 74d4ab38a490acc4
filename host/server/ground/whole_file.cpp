// The whole-file writer. The platform seam is the small set of calls below each #if: how the
// target is looked at, how the new file is made and synced, and how it takes the target's
// place (rename on POSIX systems, MoveFileEx on Windows).
#include "host/server/ground/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>

#include <climits>
#include <cstdlib>
#endif

namespace host {

namespace {

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

// A name for the new file beside target that no file is likely to have; the file is made
// exclusively, so one that does is never reused.
std::string NewFileName(const std::string& target) {
    // The clock too: some runtimes' random_device gives the same numbers in every run.
    static std::mt19937_64 random{
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = FolderOf(target) + "/.quellor-";
    for (int i = 0; i < 12; ++i) name += kLetters[random() % (sizeof(kLetters) - 1)];
    return name + ".new";
}

std::string Failed(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

#if defined(_WIN32)

using FileStat = struct _stat64;

std::string ResolveTarget(const std::string& path, std::string* target, FileStat* old,
                          bool* exists) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    *target = path;
    *exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!*exists) return "";
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return "a link, which is not followed";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return "a folder, not a file";
    if (_stat64(path.c_str(), old) != 0) return Failed("cannot be looked at", errno);
    if ((old->st_mode & _S_IFMT) != _S_IFREG) return "not a regular file (a device or the like)";
    if (attributes & FILE_ATTRIBUTE_READONLY) return "read-only: you may not write it";
    return "";
}

int Stat(const std::string& path, FileStat* status) { return _stat64(path.c_str(), status); }
bool IsFolder(const FileStat& status) { return (status.st_mode & _S_IFMT) == _S_IFDIR; }
bool MayWrite(const std::string& path) { return _access(path.c_str(), 2) == 0; }

int CreateNew(const std::string& name) {
    return _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
}

int WriteSome(int file, const char* bytes, size_t size) {
    return _write(file, bytes, static_cast<unsigned>(size > (1u << 30) ? 1u << 30 : size));
}

int Sync(int file) { return _commit(file); }
int Close(int file) { return _close(file); }
void KeepModeAndOwner(int, const FileStat&) {}

bool Replace(const std::string& name, const std::string& target) {
    if (MoveFileExA(name.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}

void Remove(const std::string& name) { _unlink(name.c_str()); }
void SyncFolder(const std::string&) {}

#else

using FileStat = struct stat;

std::string ResolveTarget(const std::string& path, std::string* target, FileStat* old,
                          bool* exists) {
    *target = path;
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0) {
        *exists = false;
        return errno == ENOENT ? "" : Failed("cannot be looked at", errno);
    }
    if (S_ISLNK(link.st_mode)) {
        // The file the link leads to is the one replaced; the link stays.
        char resolved[PATH_MAX];
        if (!realpath(path.c_str(), resolved)) {
            return "a symbolic link that leads to no file (" + std::string(std::strerror(errno)) +
                   ")";
        }
        *target = resolved;
    }
    *exists = true;
    if (stat(target->c_str(), old) != 0) return Failed("cannot be looked at", errno);
    if (S_ISDIR(old->st_mode)) return "a folder, not a file";
    if (!S_ISREG(old->st_mode)) return "not a regular file (a device, a pipe or the like)";
    if (access(target->c_str(), W_OK) != 0) {
        return errno == EACCES ? "you may not write it" : Failed("cannot be written", errno);
    }
    if (old->st_nlink > 1) {
        return "it has " + std::to_string(old->st_nlink) +
               " hard links, which a new file under one name would split";
    }
    return "";
}

int Stat(const std::string& path, FileStat* status) { return stat(path.c_str(), status); }
bool IsFolder(const FileStat& status) { return S_ISDIR(status.st_mode); }
bool MayWrite(const std::string& path) { return access(path.c_str(), W_OK | X_OK) == 0; }

int CreateNew(const std::string& name) {
    return open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

int WriteSome(int file, const char* bytes, size_t size) {
    return static_cast<int>(write(file, bytes, size > (1u << 30) ? 1u << 30 : size));
}

int Sync(int file) { return fsync(file); }
int Close(int file) { return close(file); }

void KeepModeAndOwner(int file, const FileStat& old) {
    // The owner where the user may give it (root), else at least the group where the user is
    // one of it; neither is an error when the user may not.
    if (fchown(file, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int group_kept = fchown(file, static_cast<uid_t>(-1), old.st_gid);
    }
    fchmod(file, old.st_mode & 07777);
}

bool Replace(const std::string& name, const std::string& target) {
    return rename(name.c_str(), target.c_str()) == 0;
}

void Remove(const std::string& name) { unlink(name.c_str()); }

// So that the new name outlives a crash as the new bytes do.
void SyncFolder(const std::string& target) {
    const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

#endif

// The file that writing path replaces (the one a link leads to) in *target, with its status
// when it exists; or why none can be written there.
std::string TargetProblem(const std::string& path, std::string* target, FileStat* old,
                          bool* exists) {
    const std::string problem = ResolveTarget(path, target, old, exists);
    if (!problem.empty()) return problem;
    FileStat folder{};
    if (Stat(FolderOf(*target), &folder) != 0 || !IsFolder(folder)) return "no such folder";
    if (!MayWrite(FolderOf(*target))) return "you may not make files in its folder";
    return "";
}

}  // namespace

std::string WholeFileProblem(const std::string& path) {
    std::string target;
    FileStat old{};
    bool exists = false;
    return TargetProblem(path, &target, &old, &exists);
}

std::string WriteWholeFile(const std::string& path, const std::string& text) {
    std::string target;
    FileStat old{};
    bool exists = false;
    const std::string problem = TargetProblem(path, &target, &old, &exists);
    if (!problem.empty()) return problem;

    std::string name;
    int file = -1;
    for (int attempt = 0; attempt < 100 && file < 0; ++attempt) {
        name = NewFileName(target);
        file = CreateNew(name);
        if (file < 0 && errno != EEXIST) break;
    }
    if (file < 0) return Failed("a new file beside it cannot be made", errno);
    if (exists) KeepModeAndOwner(file, old);
    int error = 0;
    for (size_t done = 0; done < text.size() && error == 0;) {
        const int wrote = WriteSome(file, text.data() + done, text.size() - done);
        if (wrote > 0) {
            done += static_cast<size_t>(wrote);
        } else if (wrote == 0 || errno != EINTR) {
            error = wrote == 0 ? EIO : errno;
        }
    }
    if (error == 0 && Sync(file) != 0) error = errno;
    if (Close(file) != 0 && error == 0) error = errno;
    if (error == 0 && !Replace(name, target)) error = errno;
    if (error != 0) {
        Remove(name);
        return std::strerror(error);
    }
    SyncFolder(target);
    return "";
}

}  // namespace host
