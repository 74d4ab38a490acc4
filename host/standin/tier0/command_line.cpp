// The stand-in tier0's command line: the host program's own words, kept on the C library
// alone (host/standin/CMakeLists.txt).
#include "engine/tier0/icommandline.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "host/standin/tier0/console_hook.h"

namespace {

// A value that starts with '-' counts as an option too: in "-x -5" the word "-5" is never taken as
// the value of "-x".
bool IsOption(const char* word) { return word[0] == '-' || word[0] == '+'; }

// Owns a heap copy of each word in m_Words and one joined text in m_Line. Methods that change the
// words end with Rebuild, so that GetCmdLine matches them. Word 0 stands for the program's name:
// FindParm skips it, which leaves index 0 free to mean "not found".
class CommandLine final : public ICommandLine {
public:
    void CreateCmdLine(const char* line) override {
        Clear();
        // Clear leaves m_Line alone and Rebuild frees it last, so line may be the pointer that
        // GetCmdLine gave. Null is read as an empty line.
        const char* at = line ? line : "";
        while (*at) {
            while (*at == ' ' || *at == '\t') ++at;
            if (!*at) break;
            // A quote opens a quoted word only at the word's start, and the quotes are not stored:
            // srv -name "my host" gives srv, -name and my host. A quote further inside a word is
            // an ordinary character.
            const bool quoted = *at == '"';
            if (quoted) ++at;
            const char* start = at;
            while (*at && (quoted ? *at != '"' : (*at != ' ' && *at != '\t'))) ++at;
            Add(start, static_cast<size_t>(at - start));
            // Steps over the closing quote. When the quote was never closed, at already stands on
            // the terminator and must not move past it.
            if (quoted && *at) ++at;
        }
        Rebuild();
    }

    void CreateCmdLine(int argc, char** argv) override {
        Clear();
        for (int i = 0; i < argc; ++i) Add(argv[i], std::strlen(argv[i]));
        Rebuild();
    }

    // The pointer holds until the next call that rebuilds the line.
    const char* GetCmdLine() const override { return m_Line ? m_Line : ""; }

    // Returns the stored word, in the spelling it was given, or null. The value is null when the
    // option is the last word or another option follows it.
    const char* CheckParm(const char* psz, const char** value) const override {
        if (value) *value = nullptr;
        const int index = FindParm(psz);
        if (!index) return nullptr;
        if (value && index + 1 < m_Count && !IsOption(m_Words[index + 1])) {
            *value = m_Words[index + 1];
        }
        return m_Words[index];
    }

    // Takes out every occurrence of parm together with all the words up to the next option. With
    // srv -port 27015 -a, removing -port finds index 1 and end 3, frees two words, moves one
    // pointer down and leaves srv -a.
    void RemoveParm(const char* parm) override {
        int index;
        while ((index = FindParm(parm)) != 0) {
            int end = index + 1;
            while (end < m_Count && !IsOption(m_Words[end])) ++end;
            for (int i = index; i < end; ++i) std::free(m_Words[i]);
            std::memmove(m_Words + index, m_Words + end,
                         static_cast<size_t>(m_Count - end) * sizeof(char*));
            m_Count -= end - index;
        }
        Rebuild();
    }

    // Replaces the option, since earlier occurrences go first. The values become a single word
    // even when they hold blanks; Rebuild then puts that word in quotes.
    void AppendParm(const char* parm, const char* values) override {
        RemoveParm(parm);
        Add(parm, std::strlen(parm ? parm : ""));
        if (values && *values) Add(values, std::strlen(values));
        Rebuild();
    }

    // The default serves both an absent option and one without a value.
    const char* ParmValue(const char* psz, const char* default_value) const override {
        const char* value = nullptr;
        return CheckParm(psz, &value) && value ? value : default_value;
    }
    // The default applies only when there is no value: text that is no number gives 0, as atoi
    // does.
    int ParmValue(const char* psz, int default_value) const override {
        const char* value = ParmValue(psz, static_cast<const char*>(nullptr));
        return value ? std::atoi(value) : default_value;
    }
    float ParmValue(const char* psz, float default_value) const override {
        const char* value = ParmValue(psz, static_cast<const char*>(nullptr));
        return value ? static_cast<float>(std::atof(value)) : default_value;
    }

    int ParmCount() const override { return m_Count; }

    // Ignores letter case and returns the first match; null finds nothing.
    int FindParm(const char* psz) const override {
        for (int i = 1; psz && i < m_Count; ++i) {
            if (strcasecmp(m_Words[i], psz) == 0) return i;
        }
        return 0;
    }

    const char* GetParm(int index) const override {
        return index >= 0 && index < m_Count ? m_Words[index] : "";
    }

private:
    void Clear() {
        for (int i = 0; i < m_Count; ++i) std::free(m_Words[i]);
        m_Count = 0;
    }

    // Copies length bytes and adds the terminator itself, so text may point into the middle of a
    // longer line. Without memory the word is left out and the list stays valid, because m_Words
    // changes only after realloc succeeds.
    void Add(const char* text, size_t length) {
        if (m_Count == m_Capacity) {
            const int capacity = m_Capacity ? 2 * m_Capacity : 16;
            void* words = std::realloc(m_Words, static_cast<size_t>(capacity) * sizeof(char*));
            if (!words) return;
            m_Words = static_cast<char**>(words);
            m_Capacity = capacity;
        }
        char* word = static_cast<char*>(std::malloc(length + 1));
        if (!word) return;
        std::memcpy(word, text, length);
        word[length] = '\0';
        m_Words[m_Count++] = word;
    }

    // The words joined by blanks, each that holds one in quotes.
    void Rebuild() {
        size_t size = 1;
        // Three more bytes a word cover a blank and two quotes; the first 1 is for the terminator.
        for (int i = 0; i < m_Count; ++i) size += std::strlen(m_Words[i]) + 3;
        char* line = static_cast<char*>(std::malloc(size));
        // The earlier line stays in place when there is no memory for a new one.
        if (!line) return;
        char* at = line;
        for (int i = 0; i < m_Count; ++i) {
            const bool quote = std::strchr(m_Words[i], ' ') != nullptr;
            if (i) *at++ = ' ';
            if (quote) *at++ = '"';
            const size_t length = std::strlen(m_Words[i]);
            std::memcpy(at, m_Words[i], length);
            at += length;
            if (quote) *at++ = '"';
        }
        *at = '\0';
        std::free(m_Line);
        m_Line = line;
    }

    char** m_Words = nullptr;
    int m_Count = 0;
    int m_Capacity = 0;
    char* m_Line = nullptr;
};

CommandLine g_command_line;

}  // namespace

extern "C" {

ICommandLine* CommandLine_Tier0() { return &g_command_line; }
const char* Plat_GetCommandLine() { return g_command_line.GetCmdLine(); }
void Plat_SetCommandLine(const char* line) { g_command_line.CreateCmdLine(line); }
void SetHostCommandLine(int argc, char** argv) { g_command_line.CreateCmdLine(argc, argv); }
}
