// Terms of message templates and the length of their filled texts.
#include "host/server/cfg/cfg_messages.h"

#include <set>

#include "host/server/cfg/cfg_values.h"
#include "host/server/ground/terminal_text.h"

namespace host {

namespace {

// Finds what would go wrong on screen in a HUD message template: "$" words that stay as written,
// and text that outgrows a HUD title once filled. MessageFindings drives it: it cuts the text into
// "$" words, hands each new one to WordFinding, then asks LengthFinding about the whole text. Both
// rest on two constant tables, the terms with their meanings and the announcements with the terms
// they fill. FilledLength does the arithmetic from the same tables, and no call leaves state
// behind for the next.
struct Term {
    const char* text;
    const char* meaning;
};

const Term kTerms[] = {
    {"$kn", "the killer's name"},
    {"$vn", "the victim's name"},
    {"$mk", "the name of the player on the streak"},
    {"$rn", "the round number"},
};
// Must equal the length of each text in kTerms: the cutting in WordFinding and the arithmetic in
// FilledLength both count on it.
const size_t kTermLength = 3;

struct Announcement {
    const char* message;             // "a headshot message"
    std::vector<const char*> fills;  // the terms, in the order they are filled
};

// The references point to function-local statics, so they stay valid after the call. A kind that
// no case names gets kNone, which fills nothing.
const Announcement& AnnouncementOf(MessageKind kind) {
    static const Announcement kRoundStart{"the round-start message", {"$rn"}};
    static const Announcement kHeadshot{"a headshot message", {"$kn", "$vn"}};
    static const Announcement kStreak{"a streak message", {"$mk"}};
    static const Announcement kNone{"this message", {}};
    switch (kind) {
        case MessageKind::kRoundStart:
            return kRoundStart;
        case MessageKind::kHeadshot:
            return kHeadshot;
        case MessageKind::kStreak:
            return kStreak;
        case MessageKind::kNone:
            break;
    }
    return kNone;
}

// Matches the whole word and its letter case, so "$KN" and "$knx" both give null.
const Term* TermOf(const std::string& word) {
    for (const Term& term : kTerms) {
        if (word == term.text) return &term;
    }
    return nullptr;
}

bool Fills(const Announcement& announcement, const std::string& term) {
    for (const char* filled : announcement.fills) {
        if (term == filled) return true;
    }
    return false;
}

// "a headshot message fills "$kn", the killer's name, and "$vn", the victim's name".
std::string WhatItFills(const Announcement& announcement) {
    std::string text = std::string(announcement.message) + " fills ";
    for (size_t i = 0; i < announcement.fills.size(); ++i) {
        if (i > 0) text += ", and ";
        // TermOf's result is used without a null check, so a term listed in an announcement's
        // fills must also have its row in kTerms.
        text += QuotedValue(announcement.fills[i]) + ", " + TermOf(announcement.fills[i])->meaning;
    }
    if (announcement.fills.empty()) text += "no term";
    return text;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

size_t Occurrences(const std::string& text, const std::string& term) {
    size_t count = 0;
    for (size_t at = text.find(term); at != std::string::npos; at = text.find(term, at + 1)) {
        ++count;
    }
    return count;
}

// What is wrong with the "$" word, or "" when it is a term the announcement fills.
std::string WordFinding(const std::string& name, const Announcement& announcement,
                        const std::string& word) {
    const std::string lead = name + " holds " + QuotedValue(word) + ", which ";
    if (TermOf(word)) {
        if (Fills(announcement, word)) return "";
        return lead + announcement.message + " never fills (it shows as written; " +
               WhatItFills(announcement) + ")";
    }
    // Spells out the terms of kTerms by hand; a new row there has to be added here too.
    const std::string none = lead + "is none of the terms \"$kn\", \"$vn\", \"$mk\" and \"$rn\" (";
    const std::string start = word.substr(0, kTermLength);
    // A filled term with letters run on to it: "$knwas" splits into "$kn", which is filled, and
    // "was".
    if (TermOf(start) && Fills(announcement, start)) {
        return none + "its " + QuotedValue(start) + " is filled with " + TermOf(start)->meaning +
               " and " + QuotedValue(word.substr(kTermLength)) +
               " follows it; put a blank or a sign after " + QuotedValue(start) + ")";
    }
    if (TermOf(LowerAscii(start)) && Fills(announcement, LowerAscii(start))) {
        return none + "it shows as written; terms are written in lower case, such as " +
               QuotedValue(LowerAscii(start)) + ")";
    }
    return none + "it shows as written; " + WhatItFills(announcement) + ")";
}

// "once "$kn" and "$vn" are filled with 31-byte names" and the like.
std::string FilledWithLongest(const Announcement& announcement, const std::string& text) {
    std::vector<std::string> present;
    for (const char* term : announcement.fills) {
        if (text.find(term) != std::string::npos) present.push_back(QuotedValue(term));
    }
    // "$rn" is filled with a number, not a name, so it needs its own wording.
    if (present.size() == 1 && present[0] == "\"$rn\"") {
        return "once \"$rn\" is a " + std::to_string(kLongestRoundNumber) + "-digit round number";
    }
    const std::string length = std::to_string(kLongestPlayerName);
    if (present.size() == 1) {
        return "once " + present[0] + " is filled with a " + length + "-byte name";
    }
    // Needs two entries in present: the caller comes here only when the text holds a filled term,
    // and no announcement fills more than two.
    return "once " + present[0] + " and " + present[1] + " are filled with " + length +
           "-byte names";
}

// The finding about a filled text longer than a HUD title holds, or "".
std::string LengthFinding(const std::string& name, MessageKind kind, const std::string& text) {
    const Announcement& announcement = AnnouncementOf(kind);
    const bool round_number = kind == MessageKind::kRoundStart;
    const size_t longest = round_number ? kLongestRoundNumber : kLongestPlayerName;
    // The worst case decides. A round-start text of 120 bytes with one "$rn" can reach 120 - 3 + 6
    // = 123 bytes, one more than the 122 there are.
    const size_t at_most = FilledLength(kind, text, longest);
    if (at_most <= kHudTextRoom) return "";

    const size_t excess = at_most - kHudTextRoom;
    const std::string over =
        "more than the " + std::to_string(kHudTextRoom) + " bytes a HUD message shows (its end is ";
    const std::string shorten =
        "; shorten it by " + std::to_string(excess) + (excess == 1 ? " byte)" : " bytes)");
    // Neither longest value is 3 bytes long, so an unchanged length means that the text holds no
    // filled term and is cut whatever the values are.
    if (at_most == text.size()) {
        return name + " is " + std::to_string(text.size()) + " bytes, " + over + "always cut off" +
               shorten;
    }
    // Looks for the shortest value that overflows. It ends because at_most, reached at the longest
    // value, is already too long. A streak text of 100 bytes with one "$mk" gives 97 + 26 = 123,
    // so 26.
    size_t shortest = 1;
    while (FilledLength(kind, text, shortest) <= kHudTextRoom) ++shortest;
    std::string when;
    if (shortest == 1) {
        when = std::string("whatever the ") + (round_number ? "round number" : "names");
    } else if (round_number) {
        // The first number with that many digits: a shortest of 4 gives "from round 1000 on".
        when = "from round 1" + std::string(shortest - 1, '0') + " on";
    } else {
        when = "once a name has " + std::to_string(shortest) + " bytes or more";
    }
    return name + " can be " + std::to_string(at_most) + " bytes " +
           FilledWithLongest(announcement, text) + ", " + over + "cut off " + when + shorten;
}

}  // namespace

size_t FilledLength(MessageKind kind, const std::string& text, size_t value_length) {
    // Values of that length made of a letter that is part of no term never form a term with
    // the text around them, so counting the occurrences is enough.
    size_t length = text.size();
    for (const char* term : AnnouncementOf(kind).fills) {
        const size_t count = Occurrences(text, term);
        // Subtracting first cannot wrap below zero, as the counted terms are part of the text.
        // "$kn hit $vn" with 31-byte names goes from 11 to 39 to 67 bytes.
        length = length - count * kTermLength + count * value_length;
    }
    return length;
}

std::vector<std::string> MessageFindings(const std::string& name, MessageKind kind,
                                         const std::string& text) {
    std::vector<std::string> findings;
    const Announcement& announcement = AnnouncementOf(kind);
    std::set<std::string> seen;
    for (size_t i = 0; i < text.size(); ++i) {
        // A "$" at the end or before anything but a letter, as in "$5", is plain text. In "$$kn"
        // the first "$" is passed over and the second starts the word.
        if (text[i] != '$' || i + 1 == text.size() || !IsAsciiLetter(text[i + 1])) continue;
        size_t end = i + 1;
        while (end < text.size() && IsAsciiLetter(text[end])) ++end;
        const std::string word = text.substr(i, end - i);
        // The loop's own ++i then lands on the byte after the word, so the second term of "$kn$vn"
        // is not missed.
        i = end - 1;
        // A word that stands in the text several times is reported once, where it first occurs.
        if (!seen.insert(word).second) continue;
        const std::string finding = WordFinding(name, announcement, word);
        if (!finding.empty()) findings.push_back(finding);
    }
    const std::string length = LengthFinding(name, kind, text);
    if (!length.empty()) findings.push_back(length);
    return findings;
}

}  // namespace host
