// Opening without blocking, then fstat: the file looked at is the file read.
#include "host/server/ground/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace host {

// Turns a path into a std::istream over a regular file, or into a short reason for refusing it.
// Open takes a descriptor from the platform wrappers, checks its kind through LookAt, then hands
// it to a FileBuffer that the stream reads from, while the InputFile keeps ownership and closes
// it. ReadWholeInput builds on that, reading the stream into a string under a size limit. Reasons
// travel as strings and the empty one means success, so Open must have returned it before anything
// is read.
const char kNoSuchFile[] = "no such file";
const char kNotARegularFile[] = "not a regular file (a device, a pipe or the like)";

namespace {

#if defined(_WIN32)
using FileStat = struct _stat64;
// _O_BINARY keeps the C runtime from turning CR LF into LF and from ending the file at a Ctrl-Z
// byte.
int OpenForReading(const std::string& path) {
    // Windows has no named pipe among a folder's files; a path that is one (\\.\pipe\...) is
    // refused by its kind below, and _open of it does not wait.
    return _open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int LookAt(int file, FileStat* status) { return _fstat64(file, status); }
bool IsFolder(const FileStat& status) { return (status.st_mode & _S_IFMT) == _S_IFDIR; }
bool IsRegular(const FileStat& status) { return (status.st_mode & _S_IFMT) == _S_IFREG; }
void StopNotWaiting(int) {}
long long ReadSome(int file, char* bytes, size_t size) {
    return _read(file, bytes, static_cast<unsigned>(size));
}
long long SeekTo(int file, long long offset, int whence) { return _lseeki64(file, offset, whence); }
int CloseFile(int file) { return _close(file); }
#else
using FileStat = struct stat;
int OpenForReading(const std::string& path) {
    // O_NONBLOCK lets the open of a pipe without a writer return at once, O_CLOEXEC keeps the
    // descriptor out of programs started by exec, and O_NOCTTY keeps a terminal from becoming the
    // process's controlling one.
    return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}
int LookAt(int file, FileStat* status) { return fstat(file, status); }
bool IsFolder(const FileStat& status) { return S_ISDIR(status.st_mode); }
bool IsRegular(const FileStat& status) { return S_ISREG(status.st_mode); }
// A regular file reads the same either way; plain reads keep the stream's rules simple.
void StopNotWaiting(int file) { fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK); }
long long ReadSome(int file, char* bytes, size_t size) { return read(file, bytes, size); }
long long SeekTo(int file, long long offset, int whence) { return lseek(file, offset, whence); }
int CloseFile(int file) { return close(file); }
#endif

// A stream buffer that reads the file in blocks and can go back to its start.
class FileBuffer : public std::streambuf {
public:
    explicit FileBuffer(int file) : m_File(file) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        long long read = 0;
        do {
            read = ReadSome(m_File, m_Bytes, sizeof(m_Bytes));
        } while (read < 0 && errno == EINTR);
        if (read <= 0) return traits_type::eof();
        setg(m_Bytes, m_Bytes, m_Bytes + read);
        return traits_type::to_int_type(*gptr());
    }

    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode) override {
        // The system's position stands at the end of the loaded block, ahead of the stream's by
        // the unread bytes. With 65536 bytes loaded and 100 consumed, a move of 0 becomes -65436
        // and lands on 100.
        if (direction == std::ios_base::cur) offset -= egptr() - gptr();
        const int whence = direction == std::ios_base::beg   ? SEEK_SET
                           : direction == std::ios_base::cur ? SEEK_CUR
                                                             : SEEK_END;
        const long long at = SeekTo(m_File, offset, whence);
        // Dropping the block makes the next read call underflow, which loads from the new
        // position.
        setg(m_Bytes, m_Bytes, m_Bytes);
        return at < 0 ? pos_type(off_type(-1)) : pos_type(at);
    }

    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override {
        return seekoff(off_type(position), std::ios_base::beg, mode);
    }

private:
    // Borrowed from InputFile, so it is not closed here.
    int m_File;
    char m_Bytes[65536];
};

}  // namespace

// Without a buffer, reads fail until Open attaches one and clears the state.
InputFile::InputFile() : std::istream(nullptr) { setstate(std::ios::badbit); }

InputFile::~InputFile() {
    if (m_File >= 0) CloseFile(m_File);
}

std::string InputFile::Open(const std::string& path) {
    const int file = OpenForReading(path);
    if (file < 0) {
        // ENOTDIR arises when a folder part of the path is really a file, as in a.txt/b, so
        // nothing can exist there.
        if (errno == ENOENT || errno == ENOTDIR) return kNoSuchFile;
        if (errno == EACCES) {
            // Windows opens no folder for reading.
            struct stat status {};
            const bool folder =
                stat(path.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == S_IFDIR;
            return folder ? "a folder, not a file" : "cannot be read";
        }
        return "cannot be opened (" + std::string(std::strerror(errno)) + ")";
    }
    FileStat status{};
    const char* problem = nullptr;
    if (LookAt(file, &status) != 0) {
        problem = "cannot be looked at";
    } else if (IsFolder(status)) {
        problem = "a folder, not a file";
    } else if (!IsRegular(status)) {
        problem = kNotARegularFile;
    }
    if (problem) {
        CloseFile(file);
        return problem;
    }
    StopNotWaiting(file);
    // Set only after the checks have passed, so a refused path leaves the object closed.
    m_File = file;
    m_Size = static_cast<std::uint64_t>(status.st_size);
    m_Buffer = std::make_unique<FileBuffer>(file);
    rdbuf(m_Buffer.get());
    clear();
    return "";
}

std::string ReadWholeInput(const std::string& path, std::uint64_t most, std::string* bytes) {
    InputFile file;
    const std::string problem = file.Open(path);
    if (!problem.empty()) return problem;
    const std::string too_large = "larger than " + std::to_string(most >> 20) + " MiB";
    if (file.Size() > most) return too_large;
    // The file may grow while it is read: no more than most bytes and one are taken.
    bytes->assign(static_cast<size_t>(file.Size()) + 1, '\0');
    // One byte more than the size is asked for, so that an unchanged file meets its end here: for
    // 10 bytes, 11 are asked for, 10 arrive, and the stream's end and fail bits keep the loop
    // below from running.
    file.read(&(*bytes)[0], static_cast<std::streamsize>(bytes->size()));
    bytes->resize(static_cast<size_t>(file.gcount()));
    while (bytes->size() <= most && file) {
        char more[65536];
        file.read(more, sizeof(more));
        bytes->append(more, static_cast<size_t>(file.gcount()));
    }
    if (bytes->size() > most) return too_large;
    if (file.bad()) return "cannot be read";
    return "";
}

}  // namespace host
