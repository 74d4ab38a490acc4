// The server's list of clients, kept from its log: identities, slots, leaves and restarts.
#include "host/server/log/log_players.h"

#include <algorithm>

namespace host {

namespace {

// Reads a whole unsigned decimal number of at most 19 digits.
bool ReadAccountNumber(std::string_view text, uint64_t* number) {
    if (text.empty() || text.size() > 19) return false;
    *number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        *number = *number * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

// Tags that keep the kinds of people apart in one set of numbers.
constexpr uint64_t kSteamPerson = 1ull << 62;
constexpr uint64_t kServerClientPerson = 2ull << 62;
constexpr uint64_t kUnknownPerson = 3ull << 62;
constexpr uint64_t kTagMask = 3ull << 62;
// Set apart from a person's own number: "found no slot", which is warned of once too.
constexpr uint64_t kUnseated = 0x9E3779B97F4A7C15ull;

}  // namespace

LogPlayers::LogPlayers(int max_clients, AddCommand add)
    : m_Holders(static_cast<size_t>(max_clients) + 1), m_Add(std::move(add)) {}

LogPlayers::Identity LogPlayers::IdentityOf(std::string_view authid) {
    Identity identity;
    if (authid == "BOT" || authid == "HLTV" || authid == "GOTV") {
        identity.kind = Identity::kServerClient;
        return identity;
    }
    uint64_t number = 0;
    // [U:1:N]: account N.
    if (authid.size() > 7 && authid.substr(0, 5) == "[U:1:" && authid.back() == ']' &&
        ReadAccountNumber(authid.substr(5, authid.size() - 6), &number)) {
        identity = {Identity::kSteam, number};
        return identity;
    }
    // STEAM_X:Y:Z: account 2Z + Y, whatever the universe X.
    constexpr std::string_view kSteam = "STEAM_";
    if (authid.substr(0, kSteam.size()) != kSteam) return identity;
    const std::string_view rest = authid.substr(kSteam.size());
    const size_t first = rest.find(':');
    if (first == std::string_view::npos || first == 0 || first > 2 || rest.size() < first + 4 ||
        (rest[first + 1] != '0' && rest[first + 1] != '1') || rest[first + 2] != ':') {
        return identity;
    }
    uint64_t universe = 0;
    if (!ReadAccountNumber(rest.substr(0, first), &universe) ||
        !ReadAccountNumber(rest.substr(first + 3), &number) || number > (1ull << 40)) {
        return identity;
    }
    identity = {Identity::kSteam, number * 2 + static_cast<uint64_t>(rest[first + 1] - '0')};
    return identity;
}

bool LogPlayers::SamePerson(const Identity& holder, const Identity& named) {
    if (holder.kind == Identity::kSteam && named.kind == Identity::kSteam) {
        return holder.account == named.account;
    }
    // An AUTHID that tells no one apart (pending, LAN) fits any human, never a bot.
    if (holder.kind == Identity::kServerClient || named.kind == Identity::kServerClient) {
        return holder.kind == named.kind;
    }
    return true;
}

void LogPlayers::LineBegins(const LogLine& line) {
    ++m_Clock;
    for (int i = 0; i < line.player_count; ++i) {
        const int slot = SlotOfUser(line.players[i].userid);
        if (slot != 0) m_Holders[static_cast<size_t>(slot)].seen = m_Clock;
    }
}

bool LogPlayers::Holds(const Holder& holder, const LogPlayer& player, const Identity& identity,
                       const LogLine& line) {
    if (!SamePerson(holder.identity, identity)) return false;
    // A client connecting under a user id that is held is someone new unless their Steam ID
    // or, where either side has none yet, their name says otherwise.
    return line.action != LogAction::kConnect ||
           (holder.identity.kind == Identity::kSteam && identity.kind == Identity::kSteam) ||
           holder.name == player.name;
}

int LogPlayers::SlotOfUser(int userid) const {
    const auto found = m_SlotOfUser.find(userid);
    return found == m_SlotOfUser.end() ? 0 : found->second;
}

int LogPlayers::SlotOfAccount(const Identity& identity) const {
    if (identity.kind != Identity::kSteam) return 0;
    const auto found = m_SlotOfAccount.find(identity.account);
    return found == m_SlotOfAccount.end() ? 0 : found->second;
}

uint64_t LogPlayers::PersonOf(const Holder& holder, uint64_t run) {
    switch (holder.identity.kind) {
        case Identity::kSteam:
            return kSteamPerson | (holder.identity.account & ~kTagMask);
        case Identity::kServerClient:
            return kServerClientPerson | (std::hash<std::string>()(holder.name) & ~kTagMask);
        case Identity::kUnknown:
            break;
    }
    return kUnknownPerson | (((run << 32) ^ static_cast<uint32_t>(holder.userid)) & ~kTagMask);
}

void LogPlayers::Count(uint64_t person) {
    if (m_People.size() < kMostPeopleKept) m_People.insert(person);
}

size_t LogPlayers::PeopleSeen() const {
    // Those known by user id alone are counted when they leave, unless they turn out to have
    // a Steam ID first.
    size_t still_here = 0;
    for (const Holder& holder : m_Holders) {
        if (holder.taken && holder.identity.kind == Identity::kUnknown) ++still_here;
    }
    return std::min(m_People.size() + still_here, kMostPeopleKept);
}

void LogPlayers::Leave(int slot) {
    Holder& holder = m_Holders[static_cast<size_t>(slot)];
    if (!holder.taken) return;
    m_Add() = {"disconnect", std::to_string(slot)};
    if (holder.identity.kind == Identity::kUnknown) Count(PersonOf(holder, m_Run));
    m_SlotOfUser.erase(holder.userid);
    if (holder.identity.kind == Identity::kSteam) m_SlotOfAccount.erase(holder.identity.account);
    holder = Holder();
}

void LogPlayers::LeaveAll() {
    for (size_t slot = 1; slot < m_Holders.size(); ++slot) Leave(static_cast<int>(slot));
}

void LogPlayers::Remember(const Holder& holder) {
    if (m_Kept.size() >= kMostKept) m_Kept.clear();
    m_Kept[holder.userid] = holder;
}

void LogPlayers::LevelChanging() {
    // Only the last level's bots can be kept into the next one.
    for (auto kept = m_Kept.begin(); kept != m_Kept.end();) {
        kept = kept->second.identity.kind == Identity::kServerClient ? m_Kept.erase(kept)
                                                                     : std::next(kept);
    }
    for (size_t slot = 1; slot < m_Holders.size(); ++slot) {
        if (m_Holders[slot].identity.kind != Identity::kServerClient) continue;
        Remember(m_Holders[slot]);
        Leave(static_cast<int>(slot));
    }
    m_KillInLevel = false;
}

void LogPlayers::Renamed(const LogPlayer& player, const LogLine& line, std::string* warning) {
    const int slot = Named(player, line, warning);
    if (slot == 0) return;
    m_Holders[static_cast<size_t>(slot)].name.assign(line.text.data(), line.text.size());
    m_Add() = {"rename", std::to_string(slot), m_Holders[static_cast<size_t>(slot)].name};
}

void LogPlayers::Disconnected(const LogPlayer& player) {
    if (player.IsServer()) return;
    // The server's word: this user id is gone, whoever was thought to hold it. (The person
    // may already hold another: a client that reconnects can be logged before the old one's
    // leave.)
    Leave(SlotOfUser(player.userid));
}

int LogPlayers::SlotFor(const LogPlayer& player, std::string* warning) {
    auto warn = [&](uint64_t person, const std::string& text) {
        if (m_Warned.size() >= kMostPeopleKept) m_Warned.clear();
        if (!m_Warned.insert(person).second) return;
        if (!warning->empty()) *warning += "; ";
        *warning += text;
    };
    const auto named = [](std::string_view name, int userid) {
        return "\"" + std::string(name) + "\" (user id " + std::to_string(userid) + ")";
    };
    int longest_ago = 0;
    for (size_t slot = 1; slot < m_Holders.size(); ++slot) {
        const Holder& holder = m_Holders[slot];
        if (!holder.taken) return static_cast<int>(slot);
        if (holder.seen != m_Clock &&
            (longest_ago == 0 || holder.seen < m_Holders[static_cast<size_t>(longest_ago)].seen)) {
            longest_ago = static_cast<int>(slot);
        }
    }
    if (longest_ago == 0) {
        Holder unseated;
        unseated.userid = player.userid;
        unseated.name.assign(player.name.data(), player.name.size());
        unseated.identity = IdentityOf(player.authid);
        warn(PersonOf(unseated, m_Run) ^ kUnseated,
             "no free client slot for " + named(player.name, player.userid));
        return 0;
    }
    const Holder& leaving = m_Holders[static_cast<size_t>(longest_ago)];
    warn(PersonOf(leaving, m_Run), "no free client slot: " + named(leaving.name, leaving.userid) +
                                       ", seen longest ago, gives up slot " +
                                       std::to_string(longest_ago) + " to " +
                                       named(player.name, player.userid));
    Remember(leaving);
    Leave(longest_ago);
    return longest_ago;
}

int LogPlayers::Named(const LogPlayer& player, const LogLine& line, std::string* warning) {
    if (player.IsServer()) return 0;
    const bool engine = line.engine_line;
    const Identity identity = IdentityOf(player.authid);
    // User ids only grow while a server runs: a level's client who connects, before its first
    // kill, under a user id already given out and not their own, is on a server restarted.
    if (engine && line.action == LogAction::kConnect && !m_KillInLevel &&
        player.userid <= m_HighestUserid) {
        const int slot = SlotOfUser(player.userid);
        const auto kept = m_Kept.find(player.userid);
        const Holder* holder = slot != 0              ? &m_Holders[static_cast<size_t>(slot)]
                               : kept != m_Kept.end() ? &kept->second
                                                      : nullptr;
        if (holder == nullptr || !Holds(*holder, player, identity, line)) {
            LeaveAll();
            m_Kept.clear();
            ++m_Run;
            m_HighestUserid = 0;
        }
    }
    if (engine) m_HighestUserid = std::max(m_HighestUserid, player.userid);

    const int by_account = SlotOfAccount(identity);
    if (by_account != 0 && m_Holders[static_cast<size_t>(by_account)].userid != player.userid) {
        // Another user id beside a known Steam ID: the person came back under a new one, on
        // the engine's word; on any other line, it names no one new.
        if (!engine) return 0;
        Leave(by_account);
    }
    if (const int slot = SlotOfUser(player.userid); slot != 0) {
        Holder& holder = m_Holders[static_cast<size_t>(slot)];
        if (Holds(holder, player, identity, line)) {
            holder.seen = m_Clock;
            if (!engine) return slot;
            if (identity.kind == Identity::kSteam && holder.identity.kind == Identity::kUnknown) {
                holder.identity = identity;
                m_SlotOfAccount[identity.account] = slot;
                Count(PersonOf(holder, m_Run));
            }
            // The engine writes the name the server has now (a rename line, the old one).
            if (holder.name != player.name && line.action != LogAction::kRename) {
                holder.name.assign(player.name.data(), player.name.size());
                m_Add() = {"rename", std::to_string(slot), holder.name};
            }
            return slot;
        }
        // The user id is another person's now: the one who held it is gone.
        if (!engine) return 0;
        Leave(slot);
    }

    // Another line connects only a user id the engine has not given out yet (a log that
    // begins in the middle of a level): a lower one that nobody holds is a client index or a
    // player gone.
    if (!engine && player.userid <= m_HighestUserid) return 0;
    const int slot = SlotFor(player, warning);
    if (slot == 0) return 0;
    Holder& holder = m_Holders[static_cast<size_t>(slot)];
    holder.taken = true;
    holder.userid = player.userid;
    holder.name.assign(player.name.data(), player.name.size());
    holder.identity = identity;
    holder.seen = m_Clock;
    m_SlotOfUser[player.userid] = slot;
    if (identity.kind == Identity::kSteam) m_SlotOfAccount[identity.account] = slot;
    if (identity.kind != Identity::kUnknown) Count(PersonOf(holder, m_Run));
    Words& connect = m_Add();
    connect = {"connect", std::to_string(slot), std::to_string(player.userid), holder.name};
    if (!player.authid.empty()) connect.emplace_back(player.authid);
    return slot;
}

}  // namespace host
