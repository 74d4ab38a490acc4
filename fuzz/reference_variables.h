// The announcer's 42 console variables for the fuzz targets' reference model: names and
// defaults in the order the library constructs them (it registers them last to first).
#pragma once

namespace reference {

// Pairs each console variable's name with its default text in one constant table whose order
// carries meaning. The model finds a row by name once and from then on uses its index, which is
// also the index of the current text in m_Texts. Load predicts the registrations from the last row
// to the first, so ql_hudmsg_time comes first and ql_headshot last; moving a row changes that
// prediction. The count is taken from the table's size and follows when a row is added.
struct Variable {
    const char* name;
    // A text even for numbers, since the readings differ by use: colours go through ScanDecimal,
    // switches and the time through IntegerReading.
    const char* default_text;
};

// clang-format off
const Variable kVariables[] = {
    {"ql_headshot", "1"},
    {"ql_headshot_sound", "misc/headshot.wav"},
    {"ql_headshot_hudmsg_1", "$kn killed $vn with a well placed shot to the head!"},
    {"ql_headshot_hudmsg_2", "$kn removed $vn's head"},
    {"ql_headshot_hudmsg_3", "$kn turned $vn's head into pudding"},
    {"ql_headshot_hudmsg_4", "$vn got pwned by $kn"},
    {"ql_headshot_hudmsg_5", "$vn's head has been turned into red jello"},
    {"ql_headshot_hudmsg_6", "$kn has superb aim, as $vn well knows."},
    {"ql_headshot_hudmsg_7", "$vn's head stayed in $kn's crosshairs a bit too long..."},
    {"ql_firstblood", "1"},
    {"ql_firstblood_sound", "misc/firstblood.wav"},
    {"ql_prepare", "1"},
    {"ql_prepare_sound", "misc/prepare.wav"},
    {"ql_prepare_hudmsg", "PREPARE TO FIGHT !!! Round $rn"},
    {"ql_multikill", "1"},
    {"ql_multikill_3", "misc/multikill.wav"},
    {"ql_multikill_5", "misc/ultrakill.wav"},
    {"ql_multikill_6", "misc/killingspree.wav"},
    {"ql_multikill_7", "misc/rampage.wav"},
    {"ql_multikill_8", "misc/unstoppable.wav"},
    {"ql_multikill_9", "misc/wickedsick.wav"},
    {"ql_multikill_10", "misc/holyshit.wav"},
    {"ql_multikill_11", "misc/ludicrouskill.wav"},
    {"ql_multikill_12", "misc/monsterkill.wav"},
    {"ql_multikill_13", "misc/dominating.wav"},
    {"ql_multikill_14", "misc/godlike.wav"},
    {"ql_multikill_3_hudmsg", "$mk : MULTI-KILL"},
    {"ql_multikill_5_hudmsg", "$mk : ULTRA-KILL"},
    {"ql_multikill_6_hudmsg", "$mk : KILLING-SPREE"},
    {"ql_multikill_7_hudmsg", "$mk : RAMPAGE"},
    {"ql_multikill_8_hudmsg", "$mk : UNSTOPPABLE"},
    {"ql_multikill_9_hudmsg", "$mk : WICKED-SICK"},
    {"ql_multikill_10_hudmsg", "$mk : HOLY-SHIT"},
    {"ql_multikill_11_hudmsg", "$mk : LUDICROUS-KILL"},
    {"ql_multikill_12_hudmsg", "$mk : MONSTER-KILL"},
    {"ql_multikill_13_hudmsg", "$mk : DOMINATING"},
    {"ql_multikill_14_hudmsg", "$mk : GOD-LIKE"},
    {"ql_hudmsg_red", "255"},
    {"ql_hudmsg_green", "0"},
    {"ql_hudmsg_blue", "0"},
    {"ql_hudmsg_alpha", "100"},
    {"ql_hudmsg_time", "1"},
};
// clang-format on

const int kVariableCount = sizeof kVariables / sizeof kVariables[0];

}  // namespace reference
