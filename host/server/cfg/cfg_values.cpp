// Value checks: numbers as the plug-in reads them, colour channels, seconds, switches and
// sound paths; message templates are checked in cfg_messages.
#include "host/server/cfg/cfg_values.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/sdk/convar.h"
#include "host/server/cfg/cfg_messages.h"
#include "host/server/ground/terminal_text.h"
#include "util/numbers.h"
#include "util/utf8.h"

namespace host {

namespace {

// The longest time a client's GameUI keeps a plug-in's message, whatever time it is sent with.
constexpr int kMostHudSeconds = 200;

// The characters that the C number functions skip in the "C" locale. Comparing them directly also
// works for bytes above 127, which isspace must not be given as a negative char.
bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True for an empty text as well, so a number with nothing after it counts as plain.
bool OnlySpaces(const std::string& text) {
    for (char c : text) {
        if (!IsCSpace(c)) return false;
    }
    return true;
}

std::string WithoutTrailingSpaces(std::string text) {
    while (!text.empty() && IsCSpace(text.back())) text.pop_back();
    return text;
}

// Why a number reads as something else than it looks.
enum class NumberForm {
    kWhole,        // a whole number and nothing more: it reads as written
    kNoNumber,     // no number at its start: it reads as 0
    kBeyondRange,  // beyond the 32-bit range: it reads as the nearer bound
    kFraction,     // a fraction, which is cut off
    kTrailing,     // more than a number, which is ignored
};

// value is the number the plug-in ends up with; form tells why it may differ from what the
// operator wrote.
struct NumberReading {
    int value = 0;
    NumberForm form = NumberForm::kWhole;
    std::string ignored;  // kTrailing: what follows the number
};

// Takes the value from the plug-in's kind of reading and uses strtod beside it only to find the
// form. "2.5" becomes kFraction; "10 sec" becomes kTrailing with " sec" ignored.
NumberReading ReadInteger(const std::string& value) {
    NumberReading reading;
    reading.value = ReadLeadingNumberTruncated(value.c_str());
    const char* start = value.c_str();
    char* end = nullptr;
    const double number = std::strtod(start, &end);
    // strtod leaves end at the start when it finds no number, as for an empty value. NaN has to be
    // caught here, since the comparisons below would all treat it wrongly.
    if (end == start || std::isnan(number)) {
        reading.form = NumberForm::kNoNumber;
    } else if (std::trunc(number) > INT32_MAX || std::trunc(number) < INT32_MIN) {
        reading.form = NumberForm::kBeyondRange;
    } else if (number != std::trunc(number)) {
        reading.form = NumberForm::kFraction;
    } else if (!OnlySpaces(end)) {
        reading.form = NumberForm::kTrailing;
        reading.ignored = WithoutTrailingSpaces(end);
    }
    return reading;
}

// The counterpart of ReadInteger for values read as "%d" reads them: it stops at the first
// character that is no digit, so the rest is examined by hand.
NumberReading ReadDecimal(const std::string& value) {
    NumberReading reading;
    // Past this check the value is known to start with a number, which the scan below relies on to
    // find its digits.
    if (!ReadLeadingDecimal(value.c_str(), &reading.value)) {
        reading.form = NumberForm::kNoNumber;
        return reading;
    }
    // The scans need no length check: indexing a std::string at its size gives a zero byte, which
    // is neither space nor digit.
    size_t digits_start = 0;
    while (IsCSpace(value[digits_start])) ++digits_start;
    if (value[digits_start] == '+' || value[digits_start] == '-') ++digits_start;
    size_t end = digits_start;
    while (IsDigit(value[end])) ++end;

    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would be
    // taken for this number's.
    errno = 0;
    const long long number = std::strtoll(value.c_str(), nullptr, 10);
    const std::string rest = value.substr(end);
    // 0 means that no point follows the digits; otherwise this moves past the point and its
    // digits. For "127.50" rest is ".50" and it ends at 3.
    size_t fraction_end = rest.empty() || rest[0] != '.' ? 0 : 1;
    bool nonzero_fraction = false;
    while (fraction_end > 0 && fraction_end < rest.size() && IsDigit(rest[fraction_end])) {
        nonzero_fraction = nonzero_fraction || rest[fraction_end] != '0';
        ++fraction_end;
    }
    // Two tests for two sizes: 3000000000 fits a long long and fails the comparison, while a
    // number beyond 64 bits shows only in errno.
    if (errno == ERANGE || number > INT32_MAX || number < INT32_MIN) {
        // Tested before the rest of the text, so a number out of range is reported as that even
        // when a fraction or a word follows.
        reading.form = NumberForm::kBeyondRange;
    } else if (fraction_end > 0 && OnlySpaces(rest.substr(fraction_end))) {
        // "%d" stops at the point, which cuts the fraction off as the integer reading does.
        if (nonzero_fraction) reading.form = NumberForm::kFraction;
    } else if (!OnlySpaces(rest)) {
        reading.form = NumberForm::kTrailing;
        reading.ignored = WithoutTrailingSpaces(rest);
    }
    return reading;
}

// "is not a whole number" and the like, after the variable and its value.
std::string WhatIsWrong(const NumberReading& reading) {
    // The callers deal with kWhole before they ask, so the empty text never ends up in a finding.
    switch (reading.form) {
        case NumberForm::kNoNumber:
            return "is no number";
        case NumberForm::kBeyondRange:
            return "is beyond the 32-bit range";
        case NumberForm::kFraction:
            return "is not a whole number";
        case NumberForm::kTrailing:
            return "is not a plain number";
        case NumberForm::kWhole:
            break;
    }
    return "";
}

// "it reads as 2: the fraction is cut off" and the like.
std::string HowItReads(const NumberReading& reading) {
    const std::string reads = "it reads as " + std::to_string(reading.value);
    switch (reading.form) {
        case NumberForm::kFraction:
            return reads + ": the fraction is cut off";
        case NumberForm::kTrailing:
            return reads + " and " + QuotedValue(reading.ignored) + " is ignored";
        // For no number and for a number out of range the value alone says enough: 0, or the
        // nearer bound.
        default:
            return reads;
    }
}

std::string Lead(const CfgVariable& variable, const std::string& value) {
    return variable.name + " " + QuotedValue(value) + " ";
}

// Any whole number passes, so "2" gives no finding and counts as on. "on" is no number, reads as 0
// and is reported as switching the variable off.
std::vector<std::string> SwitchFindings(const CfgVariable& variable, const std::string& value) {
    const NumberReading reading = ReadInteger(value);
    if (reading.form == NumberForm::kWhole) return {};
    return {Lead(variable, value) + WhatIsWrong(reading) + " (" + HowItReads(reading) +
            (reading.value != 0 ? ", so it is on" : ", so it is off") +
            "; write 1 for on or 0 for off)"};
}

std::vector<std::string> SecondsFindings(const CfgVariable& variable, const std::string& value) {
    const NumberReading reading = ReadInteger(value);
    const bool positive = reading.value > 0;
    const std::string sent =
        "HUD messages are sent with a time of " + std::to_string(reading.value) + " seconds";
    // A client's GameUI keeps a message from 10 to 200 seconds: below 10 (the default, 1,
    // included) the time makes no difference, so only the two ends are findings.
    const std::string most = std::to_string(kMostHudSeconds) + " seconds";
    const std::string advice =
        "write a whole number of seconds; a client keeps a message from "
        "10 to " +
        most + ", so 1 to 10 all give 10";
    // 200 itself passes; 201 is the first whole number reported.
    if (reading.form == NumberForm::kWhole && reading.value > kMostHudSeconds) {
        return {Lead(variable, value) + "is more than " + most + " (a client keeps a message " +
                most +
                " at most, whatever time it is sent with; write a whole number of "
                "seconds up to " +
                std::to_string(kMostHudSeconds) + ")"};
    }
    // Whole numbers from 1 to 200 pass. Those under 10 get at most a note, from HudNotes.
    if (reading.form == NumberForm::kWhole && positive) return {};
    if (reading.form == NumberForm::kWhole) {
        return {Lead(variable, value) + "is not a positive number of seconds (" + sent + "; " +
                advice + ")"};
    }
    // The time that is sent is told only when it is not positive; for "2.5" the reading alone
    // explains enough.
    return {Lead(variable, value) + WhatIsWrong(reading) + " (" + HowItReads(reading) +
            (positive ? "" : ", so " + sent) + "; " + advice + ")"};
}

std::vector<std::string> ChannelFindings(const CfgVariable& variable, const std::string& value) {
    const NumberReading reading = ReadDecimal(value);
    // Judged apart from the form, since a value can fail in both ways: "127.5" reads as 127 and is
    // in range, while "300.5" is cut to 300 and is not.
    const bool in_range = reading.value >= 0 && reading.value <= 255;
    if (reading.form == NumberForm::kWhole && in_range) return {};
    const std::string cut =
        "a colour channel keeps only the low 8 bits of its number: it shows as " +
        std::to_string(reading.value & 0xFF);
    const std::string advice = "write a whole number from 0 to 255";
    if (reading.form == NumberForm::kWhole) {
        return {Lead(variable, value) + "is outside 0 to 255 (" + cut + "; " + advice + ")"};
    }
    return {Lead(variable, value) + WhatIsWrong(reading) + " (" + HowItReads(reading) +
            (in_range ? "" : ", and " + cut) + "; " + advice + ")"};
}

bool EndsWith(const std::string& text, const std::string& ending) {
    // The size is compared first because the unsigned subtraction after it would wrap for a text
    // shorter than the ending.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The checks add up rather than stop at the first hit, so one path can get several findings. An
// empty value gets just one, as none of the later checks matches it.
std::vector<std::string> SoundFindings(const CfgVariable& variable, const std::string& value) {
    std::vector<std::string> findings;
    const std::string example =
        variable.default_value.empty() ? "\"misc/sound.wav\"" : QuotedValue(variable.default_value);
    // Endings and the folder prefix are compared without regard to case, so "A.WAV" does have a
    // sound ending; its capitals are reported separately.
    const std::string lower = LowerAscii(value);
    if (value.empty()) {
        findings.push_back(Lead(variable, value) +
                           "is empty (clients play nothing; write a sound path, such as " +
                           example + ")");
    } else if (!EndsWith(lower, ".wav") && !EndsWith(lower, ".mp3")) {
        findings.push_back(
            Lead(variable, value) +
            "has no sound file ending (clients find no sound of that name and play "
            "nothing; write the file's name with its ending, .wav or .mp3, such as " +
            QuotedValue(value + ".wav") + ")");
    }
    // Mistakes of the path's form, each told with the path they all mended.
    const bool sound_first = lower.rfind("sound/", 0) == 0 || lower.rfind("sound\\", 0) == 0;
    // Either form of the prefix is 6 bytes long. "Sound\Misc\A.wav" is mended in one go to
    // "misc/a.wav", and its three findings all suggest that path.
    std::string mended = sound_first ? lower.substr(6) : lower;
    std::replace(mended.begin(), mended.end(), '\\', '/');
    // Its last bracket closes the one that the prefix and backslash findings open, so they must
    // end with this text.
    const std::string write = "; write " + QuotedValue(mended) + ")";
    if (sound_first) {
        findings.push_back(Lead(variable, value) +
                           "begins with sound/, which a client adds itself (it looks for sound/" +
                           ShownText(value) + " and plays nothing" + write);
    }
    if (value.find('\\') != std::string::npos) {
        findings.push_back(Lead(variable, value) +
                           "holds a backslash, which only Windows reads as a folder separator (a "
                           "Linux server and fast-download web servers take it as part of the "
                           "name and find no such file to offer" +
                           write);
    }
    if (lower != value) {
        findings.push_back(Lead(variable, value) +
                           "holds upper-case letters (a Linux server and most fast-download web "
                           "servers tell letter case apart, so the file must carry these very "
                           "letters; name the file in lower case, and write " +
                           QuotedValue(mended) + ")");
    }
    // Each client runs play "<path>" in its console, which ends a quoted word at a double
    // quote and a command at a semicolon or a line break.
    std::vector<std::string> held;
    if (value.find('"') != std::string::npos) held.push_back("a double quote");
    if (value.find(';') != std::string::npos) held.push_back("\";\"");
    if (value.find_first_of("\r\n") != std::string::npos) held.push_back("a line break");
    if (!held.empty()) {
        std::string listed;
        for (size_t i = 0; i < held.size(); ++i) {
            // Joins the parts as a sentence does: "a double quote", ";" and "a line break" get a
            // comma, then "and".
            listed += (i == 0 ? "" : i + 1 == held.size() ? " and " : ", ") + held[i];
        }
        findings.push_back(Lead(variable, value) + "holds " + listed +
                           ", at which a client's console splits the play command "
                           "(clients do not play this file; use a path without double quotes, "
                           "\";\" or line breaks)");
    }
    return findings;
}

// The offset of the first byte of text that starts no well-formed UTF-8 sequence, or npos.
size_t FirstIllFormedByte(const std::string& text) {
    // Moves on by whole sequences, so at always stands at the start of a character. An empty text
    // gives npos.
    for (size_t at = 0; at < text.size();) {
        size_t valid_prefix = 0;
        const size_t length = Utf8SequenceLength(text, at, &valid_prefix);
        if (length == 0) return at;
        at += length;
    }
    return std::string::npos;
}

}  // namespace

// Lets HudNotes read a number the way ReadInteger does here.
int IntegerReading(const std::string& value) { return ReadLeadingNumberTruncated(value.c_str()); }

std::vector<std::string> ValueFindings(const CfgVariable& variable, const std::string& given) {
    // The text ends at its first zero byte, as in FinalValues; without one, find gives npos and
    // substr keeps the whole.
    const std::string value = given.substr(0, given.find('\0'));
    const ValueKind kind = variable.reading.kind;
    // Switches and seconds are read as numbers, which the flag does not affect. Colour channels
    // are numbers too, but count here as read from text.
    const bool read_as_text = kind != ValueKind::kSwitch && kind != ValueKind::kSeconds;
    // Returns before the checks by kind: the value never reaches the plug-in, so findings about it
    // would mislead.
    if (read_as_text && (variable.flags & FCVAR_NEVER_AS_STRING)) {
        return {variable.name +
                " is never read as a text (it carries the flag FCVAR_NEVER_AS_STRING, so the "
                "plug-in reads \"FCVAR_NEVER_AS_STRING\" whatever it is set to; leave it out)"};
    }
    switch (kind) {
        case ValueKind::kSwitch:
            return SwitchFindings(variable, value);
        case ValueKind::kSeconds:
            return SecondsFindings(variable, value);
        case ValueKind::kColourChannel:
            return ChannelFindings(variable, value);
        case ValueKind::kSound:
            return SoundFindings(variable, value);
        case ValueKind::kMessage: {
            std::vector<std::string> findings =
                MessageFindings(variable.name, variable.reading.message, value);
            const size_t ill_formed = FirstIllFormedByte(value);
            if (ill_formed != std::string::npos) {
                // The offset counts from 0 and the message from 1, so a bad first byte is reported
                // as byte 1.
                findings.push_back(variable.name + " holds bytes that are no UTF-8, from byte " +
                                   std::to_string(ill_formed + 1) +
                                   " on (a client reads a message as UTF-8 and shows them as "
                                   "other characters or none; save the cfg as UTF-8)");
            }
            return findings;
        }
        // Free text has no form to check, so it gets no findings.
        case ValueKind::kText:
            break;
    }
    return {};
}

}  // namespace host
