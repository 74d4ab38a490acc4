// The stand-in vstdlib's string and file-name helpers, on the C library alone. A module built
// with the SDK may bind its own copies of these names here (on Linux the first library to
// export a name wins), so each behaves as the SDK's headers describe it: every result fits
// its buffer and is terminated.
#include "engine/vstdlib/strtools.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <strings.h>
#if !defined(_WIN32)
#include <unistd.h>
#else
#include <direct.h>
#endif

#define QL_EXPORT QL_DLL_EXPORT

namespace {

// Both separators are recognised on every platform when reading a path; kSlash below is the one
// written when a path is built or normalised.
bool IsSlash(char c) { return c == '/' || c == '\\'; }

#if defined(_WIN32)
const char kSlash = '\\';
#else
const char kSlash = '/';
#endif

// Copies at most size - 1 bytes of source and terminates; nothing when size is not positive.
void CopyBounded(char* destination, const char* source, int size) {
    if (!destination || size <= 0) return;
    // A null source counts as an empty string, so the destination is still terminated.
    const size_t length = source ? std::strlen(source) : 0;
    // One byte is held back for the terminator: with size 4, "hello" becomes "hel". The copy is a
    // memmove, so source may lie inside destination, as when a path is shortened in place.
    const size_t copied =
        length < static_cast<size_t>(size) ? length : static_cast<size_t>(size) - 1;
    if (copied) std::memmove(destination, source, copied);
    destination[copied] = '\0';
}

// Where the file name of path starts.
const char* FileNameOf(const char* path) {
    // Each slash moves the start to the character after it, so the last one decides. "maps/a.bsp"
    // gives "a.bsp", a path ending in a slash gives the empty string at its end, and a path
    // without slashes gives itself.
    const char* name = path;
    for (const char* at = path; *at; ++at) {
        if (IsSlash(*at)) name = at + 1;
    }
    return name;
}

// The '.' that starts the extension of path's file name, or null.
const char* ExtensionDot(const char* path) { return std::strrchr(FileNameOf(path), '.'); }

// The cast is needed because tolower is undefined for negative values other than EOF, and a plain
// char above 127 may be negative.
int Lower(char c) { return std::tolower(static_cast<unsigned char>(c)); }

}  // namespace

// --- Formatting and copying ------------------------------------------------------------------

QL_EXPORT int V_vsnprintf(char* buffer, int size, const char* format, va_list args) {
    // With no room even for a terminator nothing is written, and args is left unread.
    if (!buffer || size <= 0) return 0;
    const int length =
        std::vsnprintf(buffer, static_cast<size_t>(size), format ? format : "", args);
    buffer[size - 1] = '\0';
    // A failed format may leave partial text behind, so the buffer is emptied while the negative
    // result still reaches the caller.
    if (length < 0) buffer[0] = '\0';
    // This is the length the full text needs, not what was stored: formatting "hello" into 4 bytes
    // stores "hel" and returns 5. A result of size or more therefore means the text was cut.
    return length;
}

QL_EXPORT int V_snprintf(char* buffer, int size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int length = V_vsnprintf(buffer, size, format, args);
    va_end(args);
    return length;
}

QL_EXPORT void V_strncpy(char* destination, const char* source, int size) {
    CopyBounded(destination, source, size);
}

QL_EXPORT void V_wcsncpy(wchar_t* destination, const wchar_t* source, int size_in_bytes) {
    // The size is in bytes, not characters. With a 4-byte wchar_t, 10 bytes make 2 slots: one
    // character and the terminator.
    const int count = size_in_bytes / static_cast<int>(sizeof(wchar_t));
    if (!destination || count <= 0) return;
    int i = 0;
    for (; source && i < count - 1 && source[i]; ++i) destination[i] = source[i];
    destination[i] = L'\0';
}

// Here size is the whole buffer, not the space left, and most_chars limits what is taken from
// source, with a negative value meaning no limit. Text that does not fit is cut off.
QL_EXPORT char* V_strncat(char* destination, const char* source, size_t size, int most_chars) {
    if (!destination || size == 0) return destination;
    const size_t length = std::strlen(destination);
    // The buffer is already full or its text runs past size, so it is left as it is; going on
    // would make the subtraction below wrap around.
    if (length >= size) return destination;
    // With size 8 and "abc" already there, 8 - 1 - 3 leaves room for 4 more characters.
    size_t room = size - 1 - length;
    const size_t wanted = source ? std::strlen(source) : 0;
    if (most_chars >= 0 && static_cast<size_t>(most_chars) < room) {
        room = static_cast<size_t>(most_chars);
    }
    const size_t copied = wanted < room ? wanted : room;
    std::memcpy(destination + length, source, copied);
    destination[length + copied] = '\0';
    return destination;
}

QL_EXPORT char* V_strnlwr(char* text, size_t count) {
    for (size_t i = 0; text && i < count && text[i]; ++i)
        text[i] = static_cast<char>(Lower(text[i]));
    return text;
}

// --- Comparing and searching ---------------------------------------------------------------

QL_EXPORT int V_strncmp(const char* s1, const char* s2, int count) {
    // A negative count means no limit. Cast to size_t it would be a huge number, so the unlimited
    // function is called instead.
    return count < 0 ? std::strcmp(s1, s2) : std::strncmp(s1, s2, static_cast<size_t>(count));
}

QL_EXPORT int V_strcasecmp(const char* s1, const char* s2) { return strcasecmp(s1, s2); }

QL_EXPORT int V_strncasecmp(const char* s1, const char* s2, int count) {
    return count < 0 ? strcasecmp(s1, s2) : strncasecmp(s1, s2, static_cast<size_t>(count));
}

QL_EXPORT int V_strnicmp(const char* s1, const char* s2, int count) {
    return V_strncasecmp(s1, s2, count);
}

// Finds search in text without regard to case. A match must lie wholly within the first count
// characters; a negative count searches the entire text.
QL_EXPORT const char* V_strnistr(const char* text, const char* search, int count) {
    if (!text || !search) return nullptr;
    const size_t length = std::strlen(search);
    for (int i = 0; text[i] && (count < 0 || i < count); ++i) {
        // Once fewer characters remain than search has, no later position can match either. With
        // count 4 and a search of three characters, positions 0 and 1 are tried and position 2
        // gives up.
        if (count >= 0 && static_cast<size_t>(count - i) < length) return nullptr;
        if (strncasecmp(text + i, search, length) == 0) return text + i;
    }
    // Reached with an empty search only when text is empty or count is 0; an empty search matches
    // at the start there too.
    return length == 0 ? text : nullptr;
}

QL_EXPORT const char* V_stristr(const char* text, const char* search) {
    return V_strnistr(text, search, -1);
}

QL_EXPORT char* V_stristr(char* text, const char* search) {
    return const_cast<char*>(V_strnistr(text, search, -1));
}

QL_EXPORT const char* Q_stristr(const char* text, const char* search) {
    return V_strnistr(text, search, -1);
}

// The terminator ends the loop before it is compared, so searching for '\0' gives null, as does a
// count of 0 or less.
QL_EXPORT const char* V_strnchr(const char* text, char c, int count) {
    for (int i = 0; text && i < count && text[i]; ++i) {
        if (text[i] == c) return text + i;
    }
    return nullptr;
}

// --- Numbers -----------------------------------------------------------------------------------

// Reads a number as the SDK's helpers do: an optional '-', then "0x" and hexadecimal digits,
// a character in single quotes, or decimal digits.
QL_EXPORT int V_atoi(const char* text) {
    if (!text) return 0;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    int sign = 1;
    // The sign is taken off first so that it also applies to the two other forms: "-0x1F" gives
    // -31 and "-'A'" gives -65 in ASCII.
    if (*text == '-') {
        sign = -1;
        ++text;
    }
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Read as unsigned, so that eight-digit values with the top bit set keep their bits:
        // 0xFFFFFFFF becomes -1 as a 32-bit int.
        return sign * static_cast<int>(std::strtoul(text + 2, nullptr, 16));
    }
    // Gives the character's code. A closing quote is not checked for, and a lone quote at the end
    // of the text reads the terminator and gives 0.
    if (text[0] == '\'') return sign * static_cast<unsigned char>(text[1]);
    return sign * static_cast<int>(std::strtol(text, nullptr, 10));
}

QL_EXPORT float V_atof(const char* text) {
    if (!text) return 0.0f;
    const char* at = text;
    while (std::isspace(static_cast<unsigned char>(*at))) ++at;
    // Looks past a minus sign only to recognise the form; V_atoi then gets the text from its
    // start, so that it applies the sign itself.
    const char* digits = *at == '-' ? at + 1 : at;
    if ((digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) || digits[0] == '\'') {
        return static_cast<float>(V_atoi(text));
    }
    return static_cast<float>(std::atof(at));
}

QL_EXPORT void V_normalizeFloatString(char* text) {
    // Without a point the zeros at the end are part of the number: "100" must stay "100", while
    // "1.500" becomes "1.5" and "2.000" becomes "2".
    if (!text || !std::strchr(text, '.')) return;
    size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == '0') text[--length] = '\0';
    if (length > 0 && text[length - 1] == '.') text[--length] = '\0';
}

QL_EXPORT char* V_pretifymem(float value, int digits, bool binary_k) {
    static char buffers[4][64];
    static int next = 0;
    // Four buffers are used in turn, so up to four results can appear in one expression. The
    // caller does not own the text, and the fourth call after this one overwrites it.
    char* out = buffers[next++ & 3];
    const float k = binary_k ? 1024.0f : 1000.0f;
    const char* unit = " bytes";
    // The comparison is strict, so a value of exactly one unit stays in the smaller one: with
    // binary_k, 1024 prints as bytes, while 1536 with two digits gives "1.50 Kb".
    if (value > k * k) {
        value /= k * k;
        unit = " Mb";
    } else if (value > k) {
        value /= k;
        unit = " Kb";
    }
    std::snprintf(out, sizeof(buffers[0]), "%.*f%s", digits < 0 ? 0 : digits, value, unit);
    return out;
}

QL_EXPORT char* V_pretifynum(long long value) {
    static char buffers[4][64];
    static int next = 0;
    char* out = buffers[next++ & 3];
    char digits[32];
    // Negating as unsigned also works for the lowest long long, whose positive counterpart does
    // not fit the signed type.
    const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    std::snprintf(digits, sizeof(digits), "%llu", magnitude);
    const size_t count = std::strlen(digits);
    // The longest result has a sign, 19 digits, 6 commas and the terminator, 27 bytes in all, so
    // the 64-byte buffer needs no bounds check.
    char* at = out;
    if (value < 0) *at++ = '-';
    for (size_t i = 0; i < count; ++i) {
        // A comma goes before a digit when the digits still to come, itself included, are a
        // multiple of three. For 1234567 that is at i = 1 (6 left) and i = 4 (3 left), giving
        // "1,234,567".
        if (i && (count - i) % 3 == 0) *at++ = ',';
        *at++ = digits[i];
    }
    *at = '\0';
    return out;
}

QL_EXPORT void V_binarytohex(const unsigned char* in, int in_bytes, char* out, int out_size) {
    if (!out || out_size <= 0) return;
    static const char kDigits[] = "0123456789abcdef";
    int written = 0;
    // A byte is written as both its digits or not at all, with one place kept for the terminator:
    // an out_size of 5 or 6 holds two bytes.
    for (int i = 0; in && i < in_bytes && written + 2 < out_size; ++i) {
        out[written++] = kDigits[in[i] >> 4];
        out[written++] = kDigits[in[i] & 15];
    }
    out[written] = '\0';
}

QL_EXPORT void V_hextobinary(const char* in, int in_chars, unsigned char* out, int out_size) {
    if (!in || !out) return;
    // Value of one hexadecimal digit in either case; a character that is not one counts as 0 and
    // does not stop the conversion.
    const auto value = [](char c) {
        return c >= '0' && c <= '9'                   ? c - '0'
               : (Lower(c) >= 'a' && Lower(c) <= 'f') ? Lower(c) - 'a' + 10
                                                      : 0;
    };
    if (in_chars > 1 && in[0] == '0' && (in[1] == 'x' || in[1] == 'X')) {
        in += 2;
        in_chars -= 2;
    }
    for (int i = 0; i + 1 < in_chars + 1 && i / 2 < out_size && in[i] && in[i + 1]; i += 2) {
        // Two digits make one byte, the high half first: "1f" gives 1 * 16 + 15 = 31. Output bytes
        // beyond the last pair keep their old contents, and the caller is not told how many were
        // written.
        out[i / 2] = static_cast<unsigned char>(value(in[i]) * 16 + value(in[i + 1]));
    }
}

// --- Wide texts --------------------------------------------------------------------------------

QL_EXPORT int V_UTF8ToUnicode(const char* utf8, wchar_t* out, int out_bytes) {
    const int count = out_bytes / static_cast<int>(sizeof(wchar_t));
    if (!utf8 || !out || count <= 0) return 0;
    int written = 0;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(utf8);
    while (*at && written < count - 1) {
        unsigned code = *at++;
        // The lead byte tells how many continuation bytes should follow. A byte from 0x80 to 0xBF
        // in this place counts as a character of its own.
        int more = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
        // Removes the length marker from the lead byte, keeping 5, 4 or 3 bits for 1, 2 or 3
        // following bytes. E2 82 AC starts with 2, then takes in 0x02 and 0x2C to give 0x20AC.
        if (more) code &= 0x3Fu >> more;
        // Stops at the first byte that is not a continuation. The terminator is not one, so a
        // sequence cut short cannot carry the reading past the end of the text.
        for (; more > 0 && (*at & 0xC0) == 0x80; --more) code = (code << 6) | (*at++ & 0x3Fu);
        out[written++] = static_cast<wchar_t>(code);
    }
    out[written++] = L'\0';
    // The result counts bytes, not characters, and includes the terminator.
    return written * static_cast<int>(sizeof(wchar_t));
}

QL_EXPORT int V_UnicodeToUTF8(const wchar_t* text, char* out, int out_bytes) {
    if (!text || !out || out_bytes <= 0) return 0;
    int written = 0;
    for (; *text; ++text) {
        const unsigned code = static_cast<unsigned>(*text);
        char bytes[4];
        int length = 0;
        if (code < 0x80) {
            bytes[length++] = static_cast<char>(code);
        } else if (code < 0x800) {
            // The top bits go in the lead byte and six more in each following byte: 0xE9 becomes
            // C3 A9. The longer forms below work the same way.
            bytes[length++] = static_cast<char>(0xC0 | (code >> 6));
            bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes[length++] = static_cast<char>(0xE0 | (code >> 12));
            bytes[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes[length++] = static_cast<char>(0xF0 | ((code >> 18) & 0x07));
            bytes[length++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            bytes[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
        }
        // The bytes are collected first so that a character is written whole or not at all.
        // Equality also stops here, because the terminator still needs a place.
        if (written + length >= out_bytes) break;
        std::memcpy(out + written, bytes, static_cast<size_t>(length));
        written += length;
    }
    out[written++] = '\0';
    // Counts the terminator, so empty text gives 1; 0 is returned only for arguments refused at
    // the top.
    return written;
}

QL_EXPORT void V_strtowcs(const char* text, int in_size, wchar_t* out, int out_bytes) {
    const int count = out_bytes / static_cast<int>(sizeof(wchar_t));
    if (!out || count <= 0) return;
    int i = 0;
    for (; text && i < count - 1 && (in_size < 0 || i < in_size) && text[i]; ++i) {
        // Each byte becomes one wide character, with no UTF-8 decoding. The unsigned cast keeps
        // bytes above 127 in the range 128 to 255 where char is signed.
        out[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    }
    out[i] = L'\0';
}

QL_EXPORT void V_wcstostr(const wchar_t* text, int in_size, char* out, int out_size) {
    if (!out || out_size <= 0) return;
    int i = 0;
    for (; text && i < out_size - 1 && (in_size < 0 || i < in_size) && text[i]; ++i) {
        const unsigned code = static_cast<unsigned>(text[i]);
        // The reverse of V_strtowcs: codes up to 255 become a single byte, and higher ones cannot
        // be held and turn into '?'.
        out[i] = code < 0x100 ? static_cast<char>(code) : '?';
    }
    out[i] = '\0';
}

// --- File names ----------------------------------------------------------------------------------

QL_EXPORT void V_FixSlashes(char* name, char separator) {
    for (char* at = name; at && *at; ++at) {
        if (IsSlash(*at)) *at = separator;
    }
}

QL_EXPORT bool V_IsAbsolutePath(const char* path) {
    // A colon in second place counts as a drive, so "C:maps" is absolute here as well. Testing
    // path[0] first keeps an empty path from being read past its terminator.
    return path && (IsSlash(path[0]) || (path[0] && path[1] == ':'));
}

QL_EXPORT const char* V_UnqualifiedFileName(const char* in) { return in ? FileNameOf(in) : in; }

QL_EXPORT const char* V_GetFileExtension(const char* path) {
    // The dot is looked for in the file name alone, so a folder such as "maps.v2/readme" gives no
    // extension.
    const char* dot = path ? ExtensionDot(path) : nullptr;
    // Points into path, after the dot: "a." gives an empty string, while null means there is no
    // dot at all.
    return dot ? dot + 1 : nullptr;
}

QL_EXPORT void V_ExtractFileExtension(const char* path, char* out, int out_size) {
    const char* extension = V_GetFileExtension(path);
    CopyBounded(out, extension ? extension : "", out_size);
}

QL_EXPORT void V_FileBase(const char* in, char* out, int out_size) {
    if (!in || !out || out_size <= 0) return;
    const char* name = FileNameOf(in);
    const char* dot = std::strrchr(name, '.');
    // Only the last dot counts, so "x/a.tar.gz" gives "a.tar", and a name that starts with its
    // only dot gives an empty base.
    const size_t length = dot ? static_cast<size_t>(dot - name) : std::strlen(name);
    const size_t copied =
        length < static_cast<size_t>(out_size) ? length : static_cast<size_t>(out_size) - 1;
    std::memmove(out, name, copied);
    out[copied] = '\0';
}

QL_EXPORT void V_StripExtension(const char* in, char* out, int out_size) {
    if (!in || !out || out_size <= 0) return;
    const char* dot = ExtensionDot(in);
    // Measured from the start of the whole path, so unlike V_FileBase the folders are kept:
    // "x/a.txt" gives "x/a". The memmove lets in and out be the same buffer.
    const size_t length = dot ? static_cast<size_t>(dot - in) : std::strlen(in);
    const size_t copied =
        length < static_cast<size_t>(out_size) ? length : static_cast<size_t>(out_size) - 1;
    std::memmove(out, in, copied);
    out[copied] = '\0';
}

QL_EXPORT void V_DefaultExtension(char* path, const char* extension, int size) {
    // A name that already has an extension is left alone, even when it differs from the one given.
    if (!path || !extension || ExtensionDot(path)) return;
    if (extension[0] != '.') V_strncat(path, ".", static_cast<size_t>(size), -1);
    V_strncat(path, extension, static_cast<size_t>(size), -1);
}

// Removes the old extension and lets V_DefaultExtension add the new one, which it does only when
// no dot remains: "a.txt" with "cfg" goes from "a" to "a.cfg". A null extension just removes the
// old one.
QL_EXPORT void V_SetExtension(char* path, const char* extension, int size) {
    if (!path) return;
    if (char* dot = const_cast<char*>(ExtensionDot(path))) *dot = '\0';
    V_DefaultExtension(path, extension, size);
}

QL_EXPORT void V_StripTrailingSlash(char* path) {
    if (!path) return;
    size_t length = std::strlen(path);
    // Takes off one slash only, and a path that is just "/" becomes empty.
    if (length > 0 && IsSlash(path[length - 1])) path[length - 1] = '\0';
}

QL_EXPORT void V_StripFilename(char* path) {
    if (!path) return;
    char* name = const_cast<char*>(FileNameOf(path));
    if (name == path) {
        path[0] = '\0';
    } else {
        // The character before the name is the slash that ended the folder, so it goes as well:
        // "a/b.txt" becomes "a".
        name[-1] = '\0';
    }
}

QL_EXPORT bool V_StripLastDir(char* path, int size) {
    // "./" is what this function leaves when no folder remains, so refusing it lets a caller loop
    // until false.
    if (!path || !path[0] || std::strcmp(path, "./") == 0 || std::strcmp(path, ".\\") == 0) {
        return false;
    }
    // The slash has to go first, or the last name would be empty and nothing would be removed.
    // "a/b/" becomes "a/b", then "a/"; the slash before the removed name stays.
    V_StripTrailingSlash(path);
    char* name = const_cast<char*>(FileNameOf(path));
    if (name == path) {
        CopyBounded(path, "./", size);
    } else {
        *name = '\0';
    }
    return true;
}

QL_EXPORT void V_AppendSlash(char* text, int size) {
    if (!text) return;
    const size_t length = std::strlen(text);
    // An empty text gets no slash, since that would turn it into the root folder. Two free places
    // are needed, for the slash and the terminator; otherwise the text stays as it is.
    if (length > 0 && !IsSlash(text[length - 1]) && length + 1 < static_cast<size_t>(size)) {
        text[length] = kSlash;
        text[length + 1] = '\0';
    }
}

QL_EXPORT void V_ComposeFileName(const char* path, const char* file, char* out, int out_size) {
    // The folder is written to out before file is read, so file must not lie inside out, while
    // path may. A null or empty path leaves just the file name.
    CopyBounded(out, path, out_size);
    V_FixSlashes(out, kSlash);
    V_AppendSlash(out, out_size);
    V_strncat(out, file, static_cast<size_t>(out_size), -1);
    V_FixSlashes(out, kSlash);
}

QL_EXPORT bool V_ExtractFilePath(const char* path, char* out, int out_size) {
    if (!path || !out || out_size <= 0) return false;
    // The length reaches up to the file name and so includes the last slash: "a/b.txt" gives "a/".
    // A path without a folder gives an empty string and true.
    const size_t length = static_cast<size_t>(FileNameOf(path) - path);
    // A folder that does not fit is not cut, since a shortened path would name another place; out
    // is emptied and the result is false.
    if (length + 1 > static_cast<size_t>(out_size)) {
        out[0] = '\0';
        return false;
    }
    std::memmove(out, path, length);
    out[length] = '\0';
    return true;
}

// Takes "./" out and "dir/../" away, in place.
QL_EXPORT bool V_RemoveDotSlashes(char* path) {
    if (!path) return false;
    V_FixSlashes(path, kSlash);
    // Writing never gets ahead of reading, so the path can shrink in its own buffer, and in[-1]
    // still shows the original character before the current one.
    char* out = path;
    for (const char* in = path; *in;) {
        if (in[0] == '.' && IsSlash(in[1]) && (in == path || IsSlash(in[-1]))) {
            in += 2;
        } else if (in[0] == '.' && in[1] == '.' && IsSlash(in[2]) && out > path + 1 &&
                   (in == path || IsSlash(in[-1]))) {
            // Moves back to the start of the last folder written. For "a/b/../c", "a/b/" has been
            // written; back goes from the second slash to "b", leaving "a/", and the result is
            // "a/c" with '/' as kSlash.
            char* back = out - 1;  // the slash before
            while (back > path && !IsSlash(back[-1])) --back;
            out = back;
            in += 3;
        } else {
            *out++ = *in++;
        }
    }
    *out = '\0';
    return true;
}

QL_EXPORT void V_MakeAbsolutePath(char* out, int out_size, const char* path, const char* start) {
    if (!out || out_size <= 0) return;
    if (V_IsAbsolutePath(path)) {
        CopyBounded(out, path, out_size);
    } else {
        char folder[1024] = "";
        // A start folder is used as given, so a relative one gives a relative result. Without one
        // the current directory serves, and if that cannot be read the path stands alone.
        if (start) {
            CopyBounded(folder, start, sizeof(folder));
        } else if (!getcwd(folder, sizeof(folder))) {
            folder[0] = '\0';
        }
        V_ComposeFileName(folder, path ? path : "", out, out_size);
    }
    V_FixSlashes(out, kSlash);
    // Must come after joining, as "../" can only cancel a folder that is already in front of it:
    // "/game" and "../cfg/a.cfg" give "/cfg/a.cfg".
    V_RemoveDotSlashes(out);
}

QL_EXPORT bool V_StrSubst(const char* in, const char* match, const char* replacement, char* out,
                          int out_size, bool case_sensitive) {
    if (!in || !match || !out || out_size <= 0) return false;
    const size_t match_length = std::strlen(match);
    const size_t replacement_length = replacement ? std::strlen(replacement) : 0;
    size_t written = 0;
    bool fits = true;
    while (*in) {
        const bool found =
            match_length && (case_sensitive ? std::strncmp(in, match, match_length) == 0
                                            : strncasecmp(in, match, match_length) == 0);
        const char* piece = found ? replacement : in;
        const size_t length = found ? replacement_length : 1;
        // A replacement goes in whole or not at all, with a place kept for the terminator.
        // Changing "X" to "yy" in "aXbX" needs 7 bytes; with 6, out holds "ayyb" and the result is
        // false.
        if (written + length >= static_cast<size_t>(out_size)) {
            fits = false;
            break;
        }
        std::memcpy(out + written, piece, length);
        written += length;
        in += found ? match_length : 1;
    }
    out[written] = '\0';
    return fits;
}

QL_EXPORT void V_StrSlice(const char* text, int first, int last, char* out, int out_size) {
    if (!text || !out || out_size <= 0) return;
    const int length = static_cast<int>(std::strlen(text));
    // Negative positions count from the end, and last is excluded: for "hello", -3 and -1 become 2
    // and 4 and give "ll". Positions still outside the text are then brought to its ends.
    if (first < 0) first = length + first;
    if (last < 0) last = length + last;
    if (first < 0) first = 0;
    if (last > length) last = length;
    if (first >= last) {
        out[0] = '\0';
        return;
    }
    int copied = last - first;
    if (copied > out_size - 1) copied = out_size - 1;
    std::memmove(out, text + first, static_cast<size_t>(copied));
    out[copied] = '\0';
}

QL_EXPORT void V_StrLeft(const char* text, int count, char* out, int out_size) {
    // A negative count leaves characters off the end, as V_StrSlice reads it: -1 on "hello" gives
    // "hell".
    V_StrSlice(text, 0, count, out, out_size);
}

QL_EXPORT void V_StrRight(const char* text, int count, char* out, int out_size) {
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    // Without the test, a count of 7 on "hello" would give a start of -2, which V_StrSlice would
    // read as the last two characters instead of the whole text.
    V_StrSlice(text, count > length ? 0 : length - count, length, out, out_size);
}

// --- The checked forms, which name their caller's file and line
// ------------------------------------

QL_EXPORT void _V_memset(const char*, int, void* destination, int fill, int count) {
    // The file and line are ignored. A count of 0 or less does nothing here and in the next two
    // functions, because cast to size_t a negative one would become a huge length.
    if (count > 0) std::memset(destination, fill, static_cast<size_t>(count));
}
QL_EXPORT void _V_memcpy(const char*, int, void* destination, const void* source, int count) {
    if (count > 0) std::memcpy(destination, source, static_cast<size_t>(count));
}
QL_EXPORT void _V_memmove(const char*, int, void* destination, const void* source, int count) {
    if (count > 0) std::memmove(destination, source, static_cast<size_t>(count));
}
QL_EXPORT int _V_memcmp(const char*, int, const void* m1, const void* m2, int count) {
    // With nothing to compare, the blocks count as equal.
    return count > 0 ? std::memcmp(m1, m2, static_cast<size_t>(count)) : 0;
}
QL_EXPORT int _V_strlen(const char*, int, const char* text) {
    return static_cast<int>(std::strlen(text));
}
QL_EXPORT void _V_strcpy(const char*, int, char* destination, const char* source) {
    std::strcpy(destination, source);
}
QL_EXPORT char* _V_strrchr(const char*, int, const char* text, char c) {
    return const_cast<char*>(std::strrchr(text, c));
}
QL_EXPORT int _V_strcmp(const char*, int, const char* s1, const char* s2) {
    return std::strcmp(s1, s2);
}
QL_EXPORT int _V_wcscmp(const char*, int, const wchar_t* s1, const wchar_t* s2) {
    return std::wcscmp(s1, s2);
}
QL_EXPORT int _V_stricmp(const char*, int, const char* s1, const char* s2) {
    return strcasecmp(s1, s2);
}
QL_EXPORT char* _V_strstr(const char*, int, const char* text, const char* search) {
    return const_cast<char*>(std::strstr(text, search));
}
QL_EXPORT char* _V_strupr(const char*, int, char* text) {
    // Changes the text in place and returns the same pointer; null passes through unchanged.
    for (char* at = text; at && *at; ++at)
        *at = static_cast<char>(std::toupper(static_cast<unsigned char>(*at)));
    return text;
}
QL_EXPORT char* _V_strlower(const char*, int, char* text) {
    for (char* at = text; at && *at; ++at) *at = static_cast<char>(Lower(*at));
    return text;
}
QL_EXPORT int _V_wcslen(const char*, int, const wchar_t* text) {
    return static_cast<int>(std::wcslen(text));
}

// --- The C names
// ----------------------------------------------------------------------------------

extern "C" {

QL_EXPORT int Q_snprintf(char* buffer, int size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Variable arguments cannot be handed on to V_snprintf, so this repeats its few lines and
    // calls V_vsnprintf directly.
    const int length = V_vsnprintf(buffer, size, format, args);
    va_end(args);
    return length;
}
QL_EXPORT int Q_vsnprintf(char* buffer, int size, const char* format, va_list args) {
    return V_vsnprintf(buffer, size, format, args);
}
// Like most of the names below, this only forwards to its V_ function, so a change made there
// reaches both sets of names.
QL_EXPORT void Q_strncpy(char* d, const char* s, int n) { V_strncpy(d, s, n); }
QL_EXPORT void Q_wcsncpy(wchar_t* d, const wchar_t* s, int n) { V_wcsncpy(d, s, n); }
QL_EXPORT char* Q_strncat(char* d, const char* s, size_t n, int most) {
    return V_strncat(d, s, n, most);
}
QL_EXPORT char* Q_strcat(char* d, const char* s, int n) {
    // Here n is the size of the whole buffer, and -1 removes the limit on how much of s is taken.
    return V_strncat(d, s, static_cast<size_t>(n), -1);
}
QL_EXPORT char* Q_strnlwr(char* s, size_t n) { return V_strnlwr(s, n); }
QL_EXPORT int Q_strncmp(const char* a, const char* b, int n) { return V_strncmp(a, b, n); }
QL_EXPORT int Q_strcasecmp(const char* a, const char* b) { return V_strcasecmp(a, b); }
QL_EXPORT int Q_strncasecmp(const char* a, const char* b, int n) { return V_strncasecmp(a, b, n); }
QL_EXPORT int Q_strnicmp(const char* a, const char* b, int n) { return V_strnicmp(a, b, n); }
QL_EXPORT const char* Q_strnistr(const char* a, const char* b, int n) {
    return V_strnistr(a, b, n);
}
QL_EXPORT const char* Q_strnchr(const char* a, char c, int n) { return V_strnchr(a, c, n); }
QL_EXPORT int Q_atoi(const char* s) { return V_atoi(s); }
QL_EXPORT float Q_atof(const char* s) { return V_atof(s); }
QL_EXPORT void Q_normalizeFloatString(char* s) { V_normalizeFloatString(s); }
// Shares its four buffers with V_pretifymem, so calls under either name use up the same turns.
QL_EXPORT char* Q_pretifymem(float v, int d, bool k) { return V_pretifymem(v, d, k); }
QL_EXPORT char* Q_pretifynum(long long v) { return V_pretifynum(v); }
QL_EXPORT void Q_binarytohex(const unsigned char* i, int n, char* o, int m) {
    V_binarytohex(i, n, o, m);
}
QL_EXPORT void Q_hextobinary(const char* i, int n, unsigned char* o, int m) {
    V_hextobinary(i, n, o, m);
}
// The size n is in bytes although o holds wide characters, as in Q_wcsncpy and Q_strtowcs.
QL_EXPORT int Q_UTF8ToUnicode(const char* i, wchar_t* o, int n) { return V_UTF8ToUnicode(i, o, n); }
QL_EXPORT int Q_UnicodeToUTF8(const wchar_t* i, char* o, int n) { return V_UnicodeToUTF8(i, o, n); }
QL_EXPORT void Q_strtowcs(const char* i, int n, wchar_t* o, int m) { V_strtowcs(i, n, o, m); }
QL_EXPORT void Q_wcstostr(const wchar_t* i, int n, char* o, int m) { V_wcstostr(i, n, o, m); }
QL_EXPORT void Q_FixSlashes(char* s, char c) { V_FixSlashes(s, c); }
QL_EXPORT bool Q_IsAbsolutePath(const char* p) { return V_IsAbsolutePath(p); }
QL_EXPORT const char* Q_UnqualifiedFileName(const char* p) { return V_UnqualifiedFileName(p); }
QL_EXPORT const char* Q_GetFileExtension(const char* p) { return V_GetFileExtension(p); }
QL_EXPORT void Q_ExtractFileExtension(const char* p, char* o, int n) {
    V_ExtractFileExtension(p, o, n);
}
QL_EXPORT void Q_FileBase(const char* p, char* o, int n) { V_FileBase(p, o, n); }
QL_EXPORT void Q_StripExtension(const char* p, char* o, int n) { V_StripExtension(p, o, n); }
QL_EXPORT void Q_DefaultExtension(char* p, const char* e, int n) { V_DefaultExtension(p, e, n); }
QL_EXPORT void Q_SetExtension(char* p, const char* e, int n) { V_SetExtension(p, e, n); }
QL_EXPORT void Q_StripTrailingSlash(char* p) { V_StripTrailingSlash(p); }
QL_EXPORT void Q_StripFilename(char* p) { V_StripFilename(p); }
QL_EXPORT bool Q_StripLastDir(char* p, int n) { return V_StripLastDir(p, n); }
QL_EXPORT void Q_AppendSlash(char* p, int n) { V_AppendSlash(p, n); }
QL_EXPORT void Q_ComposeFileName(const char* p, const char* f, char* o, int n) {
    V_ComposeFileName(p, f, o, n);
}
QL_EXPORT bool Q_ExtractFilePath(const char* p, char* o, int n) {
    return V_ExtractFilePath(p, o, n);
}
QL_EXPORT bool Q_RemoveDotSlashes(char* p) { return V_RemoveDotSlashes(p); }
QL_EXPORT void Q_MakeAbsolutePath(char* o, int n, const char* p, const char* s) {
    V_MakeAbsolutePath(o, n, p, s);
}
QL_EXPORT bool Q_StrSubst(const char* i, const char* m, const char* r, char* o, int n, bool c) {
    return V_StrSubst(i, m, r, o, n, c);
}
QL_EXPORT void Q_StrSlice(const char* t, int f, int l, char* o, int n) {
    V_StrSlice(t, f, l, o, n);
}
QL_EXPORT void Q_StrLeft(const char* t, int c, char* o, int n) { V_StrLeft(t, c, o, n); }
QL_EXPORT void Q_StrRight(const char* t, int c, char* o, int n) { V_StrRight(t, c, o, n); }
// The file and line are passed along in the _Q_ forms that forward, though the _V_ functions do
// not use them.
QL_EXPORT void _Q_memset(const char* f, int l, void* d, int v, int n) { _V_memset(f, l, d, v, n); }
QL_EXPORT void _Q_memcpy(const char* f, int l, void* d, const void* s, int n) {
    _V_memcpy(f, l, d, s, n);
}
QL_EXPORT void _Q_memmove(const char* f, int l, void* d, const void* s, int n) {
    _V_memmove(f, l, d, s, n);
}
QL_EXPORT int _Q_memcmp(const char* f, int l, const void* a, const void* b, int n) {
    return _V_memcmp(f, l, a, b, n);
}
QL_EXPORT int _Q_strlen(const char* f, int l, const char* s) { return _V_strlen(f, l, s); }
QL_EXPORT void _Q_strcpy(const char* f, int l, char* d, const char* s) { _V_strcpy(f, l, d, s); }
QL_EXPORT char* _Q_strrchr(const char* f, int l, const char* s, char c) {
    return _V_strrchr(f, l, s, c);
}
QL_EXPORT int _Q_strcmp(const char* f, int l, const char* a, const char* b) {
    return _V_strcmp(f, l, a, b);
}
QL_EXPORT int _Q_wcscmp(const char* f, int l, const wchar_t* a, const wchar_t* b) {
    return _V_wcscmp(f, l, a, b);
}
QL_EXPORT int _Q_stricmp(const char* f, int l, const char* a, const char* b) {
    return _V_stricmp(f, l, a, b);
}
QL_EXPORT char* _Q_strstr(const char* f, int l, const char* a, const char* b) {
    return _V_strstr(f, l, a, b);
}
QL_EXPORT char* _Q_strupr(const char* f, int l, char* s) { return _V_strupr(f, l, s); }
QL_EXPORT char* _Q_strlower(const char* f, int l, char* s) { return _V_strlower(f, l, s); }
QL_EXPORT int _Q_wcslen(const char* f, int l, const wchar_t* s) { return _V_wcslen(f, l, s); }
// Goes straight to the C library, as no _V_ function above does this job. The append begins at d's
// terminator, so d must already hold a terminated string.
QL_EXPORT char* _Q_strcat(const char*, int, char* d, const char* s) { return std::strcat(d, s); }
}
