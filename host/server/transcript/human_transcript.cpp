// Shows the engine's records and the console's printouts as lines for people.
#include "host/server/transcript/human_transcript.h"

#include <type_traits>

#include "host/server/transcript/log_report.h"

namespace host {

namespace {

// Turns the engine's records into lines for people, gathering runs of like records into one line.
// Happened adds commands, HUD messages, interface requests and registrations to m_Group, and
// EndGroup writes the group once something else arrives. Other output goes through Line, which
// first closes the announcement and the group so that lines keep the order of events.
// m_Announcement decides where one announcement stops, which is a separate matter from the group:
// a plug-in's turn ends the group but not the announcement. A turn's heading waits in
// m_PendingTurn until there is a line to put under it.
std::string ColourNumbers(const Color& color) {
    return std::to_string(color.r()) + "," + std::to_string(color.g()) + "," +
           std::to_string(color.b()) + " alpha " + std::to_string(color.a());
}

// Types without a case of their own all show as "(sub-keys)".
std::string KeyValueText(const standin::HudKey& key) {
    switch (key.type) {
        case KeyValues::TYPE_STRING:
            return QuotedValue(key.text);
        case KeyValues::TYPE_INT:
            return std::to_string(key.integer);
        case KeyValues::TYPE_COLOR:
            return ColourNumbers(key.color);
        default:
            break;
    }
    return "(sub-keys)";
}

}  // namespace

// Builds the line from the title, painted in the message's own colour if it has one, followed by
// the other keys in brackets. A colour of 255,0,0,255 and a time of 5 give "(colour 255,0,0 alpha
// 255, 5 s)". It neither indents the line nor ends it; EndGroup does both.
std::string HudLine(const standin::HudReceived& hud, const Style& style) {
    const standin::HudKey* title = hud.Key("title");
    const standin::HudKey* color = hud.Key("color");
    // A "color" key of another type is not used for painting and is listed below like an ordinary
    // key.
    const bool coloured = color && color->type == KeyValues::TYPE_COLOR;
    // Alpha 255 is opaque: below half of it a message is shown faint.
    const bool faint = coloured && color->color.a() < 128;

    std::string line = "hud  ";
    const std::string shown_title = title ? KeyValueText(*title) : "(no title)";
    line += coloured ? style.Rgb(color->color.r(), color->color.g(), color->color.b(), faint,
                                 shown_title)
                     : shown_title;
    std::vector<std::string> details;
    for (const standin::HudKey& key : hud.keys) {
        // Compared by address, so just the entry shown as the title is skipped; a second key of
        // the same name would still be listed.
        if (&key == title) continue;
        if (&key == color && coloured) {
            details.push_back("colour " + ColourNumbers(key.color));
        } else if (key.name == "msg" && key.type == KeyValues::TYPE_STRING && key.text.empty()) {
            continue;
        } else if (key.name == "time" && key.type == KeyValues::TYPE_INT) {
            details.push_back(std::to_string(key.integer) + " s");
        } else {
            details.push_back(ShownText(key.name) + " " + KeyValueText(key));
        }
    }
    // From here on only departures from the usual are told: a record not named "menu", a kind
    // other than 0, a sender other than the plug-in.
    if (hud.name != "menu") details.push_back("record " + QuotedValue(hud.name));
    if (hud.kind != 0) details.push_back("kind " + std::to_string(hud.kind));
    if (!hud.sent_by_plugin) details.push_back("not sent as the plug-in");
    std::string joined;
    for (const std::string& detail : details) joined += (joined.empty() ? "" : ", ") + detail;
    if (!joined.empty()) line += "  " + style.Dim("(" + joined + ")");
    return line;
}

HumanTranscript::HumanTranscript(OutputBuffer& out, std::FILE* err, Style out_style,
                                 Style err_style, std::function<std::string(int)> name_of)
    : m_Out(out),
      m_Err(err),
      m_Style(out_style),
      m_ErrStyle(err_style),
      m_NameOf(std::move(name_of)) {}

// Writes the group still open, which would otherwise be lost. This uses m_Out, so the buffer must
// outlive the transcript.
HumanTranscript::~HumanTranscript() { EndGroup(); }

// The group must be written before the text, as it happened earlier. EndGroup returns at once when
// no group is open, so a waiting heading needs its own call here.
void HumanTranscript::Line(const std::string& text) {
    m_Announcement.End();
    EndGroup();
    WritePendingTurn();
    m_Out.Write(text);
    m_Out.Write("\n");
}

void HumanTranscript::Note(const std::string& text) { Line(m_Style.Dim("  - " + text)); }

// Adds a list such as "-> 1 alpha, 2 bravo" in the order of receipt. m_List is a member so that
// its room is reused from line to line.
void HumanTranscript::AppendRecipients(std::string& line) {
    m_List = "-> ";
    for (size_t i = 0; i < m_Group.recipients.size(); ++i) {
        const Recipient& recipient = m_Group.recipients[i];
        if (i) m_List += ", ";
        if (recipient.slot < 0) {
            m_List += "(no client slot)";
        } else {
            m_List += std::to_string(recipient.slot);
            m_List += ' ';
            AppendShownText(recipient.name, m_List);
        }
    }
    line += "  ";
    line += m_Style.Dim(m_List);
}

// Writes "plug-in N:" when the turn differs from the last one shown. If turn 0 was shown and turn
// 1 passes without output before turn 0 comes again, no heading appears. It writes to m_Out
// directly, because EndGroup calls it with the group still open and Line would put that group
// above its heading.
void HumanTranscript::WritePendingTurn() {
    if (m_PendingTurn < 0) return;
    const int index = m_PendingTurn;
    m_PendingTurn = -1;
    if (index == m_ShownTurn) return;
    m_ShownTurn = index;
    m_Out.Write(m_Style.Dim("  - plug-in " + std::to_string(index) + ":") + "\n");
}

// Writes the open group as one line and empties it; without an open group it does nothing, so it
// may be called freely. It does not end the announcement.
void HumanTranscript::EndGroup() {
    const Group::Kind kind = m_Group.kind;
    if (kind == Group::kNone) return;
    WritePendingTurn();
    // A note below writes its line through Line, which ends the group again: it is over now.
    m_Group.kind = Group::kNone;
    std::string& line = m_Line;
    switch (kind) {
        case Group::kNone:
            return;
        case Group::kCommand:
            line = "  cmd  " + m_Style.Bold(ShownText(m_Group.command->text));
            AppendRecipients(line);
            line += '\n';
            m_Out.Write(line);
            break;
        case Group::kHud:
            line = "  " + HudLine(*m_Group.hud, m_Style);
            AppendRecipients(line);
            line += '\n';
            m_Out.Write(line);
            break;
        case Group::kRequests:
            line = "asks for interfaces:";
            for (const standin::FactoryRequest& request : m_Group.requests) {
                line += " " + ShownText(request.version);
                if (request.factory == standin::Factory::kGame) line += " (game server)";
                if (!request.given) line += " (not given)";
            }
            // Passing m_Line on is sound because Note builds a new string from it, and the nested
            // EndGroup returns before touching m_Line.
            Note(line);
            break;
        case Group::kRegisters:
            // The group has at least one name, since Happened sets this kind only together with
            // adding one; front and back rely on that.
            Note(m_Group.registered.size() == 1
                     ? "registers console variable " + ShownText(m_Group.registered.front())
                     : "registers " + std::to_string(m_Group.registered.size()) +
                           " console variables, " + ShownText(m_Group.registered.front()) +
                           " first, " + ShownText(m_Group.registered.back()) + " last");
            break;
    }
    // Emptied, not freed: the next group of a long match reuses the room.
    m_Group.recipients.clear();
    // Requests and names must go as well, or the next group of that kind would repeat them.
    m_Group.requests.clear();
    m_Group.registered.clear();
}

// Call this after any EndGroup, which clears the recipients. The name is looked up on receipt, so
// the line shows what the client was called then, even if it is written later.
void HumanTranscript::Received(int slot, Group::Kind kind) {
    m_Group.kind = kind;
    m_Group.recipients.push_back({slot, slot > 0 ? m_NameOf(slot) : ""});
}

void HumanTranscript::Happened(const standin::Happening& happening) {
    std::visit(
        [this](const auto& item) {
            using Kind = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<Kind, standin::FactoryRequest>) {
                // Requests are gathered without going through Line, so the announcement has to be
                // ended here; registrations below do the same.
                m_Announcement.End();
                if (m_Group.kind != Group::kRequests) EndGroup();
                m_Group.kind = Group::kRequests;
                m_Group.requests.push_back(item);
            } else if constexpr (std::is_same_v<Kind, standin::RegisterCall>) {
                m_Announcement.End();
                if (m_Group.kind != Group::kRegisters) EndGroup();
                m_Group.kind = Group::kRegisters;
                m_Group.registered.push_back(item.name);
            } else if constexpr (std::is_same_v<Kind, standin::ListenerCall>) {
                Note(item.subscribe ? "subscribes to game events"
                                    : "unsubscribes from game events");
            } else if constexpr (std::is_same_v<Kind, standin::ConsoleText>) {
                std::string text = ShownText(item.text, true);
                // Line adds a line break of its own, so one at the end is dropped to avoid a blank
                // line.
                if (!text.empty() && text.back() == '\n') text.pop_back();
                std::string indented = "  ";
                // Indents each line of the text: "a\nb" becomes "  a\n  b".
                for (char c : text) indented += c == '\n' ? std::string("\n  ") : std::string(1, c);
                Line(item.level == CONSOLE_WARNING ? m_Style.Yellow(indented) : indented);
            } else if constexpr (std::is_same_v<Kind, standin::ClientCommandReceived>) {
                // A line for the sound of each announcement, and one for its HUD message.
                if (m_Announcement.Sound(item) || m_Group.kind != Group::kCommand) {
                    EndGroup();
                    m_Group.command = item;
                }
                // After a plug-in's turn the announcement may go on while the group is over; the
                // test of the kind above then opens a second line for the same sound.
                Received(item.slot, Group::kCommand);
            } else if constexpr (std::is_same_v<Kind, standin::HudReceived>) {
                // Hud must be called first, as it also records the message. It returns false for a
                // message that follows its sound, and the change of kind then ends the command's
                // line and starts the HUD line.
                if (m_Announcement.Hud(item) || m_Group.kind != Group::kHud) {
                    EndGroup();
                    m_Group.hud = item;
                }
                Received(item.slot, Group::kHud);
            } else if constexpr (std::is_same_v<Kind, standin::ChangeNotice>) {
                Note("change notice: " + ShownText(item.name) + " " + QuotedValue(item.old_value) +
                     " -> " + QuotedValue(item.value));
            } else if constexpr (std::is_same_v<Kind, standin::PluginLoaded>) {
                Note((item.ok ? "plug-in loaded: " : "plug-in failed to load: ") +
                     ShownText(item.path));
            } else if constexpr (std::is_same_v<Kind, standin::PluginUnloaded>) {
                Note("plug-in unloaded");
            } else if constexpr (std::is_same_v<Kind, standin::ClientCallback>) {
                // The callbacks in which the plug-in did more than let the server go on.
                if (!item.refused.empty()) {
                    Note(item.name + " of slot " + std::to_string(item.slot) +
                         " refused: " + ShownText(item.refused));
                } else if (!item.result.empty() && item.result != "continue") {
                    Note(item.name + " of slot " + std::to_string(item.slot) + " (" +
                         ShownText(item.detail) + "): " + item.result);
                } else if (item.name == "OnQueryCvarValueFinished") {
                    // Reached when nothing was refused and the result is empty or "continue".
                    // Other callbacks of that sort write nothing, and leave the open group and
                    // announcement as they are.
                    Note("slot " + std::to_string(item.slot) + " answers " +
                         ShownText(item.detail));
                }
            } else if constexpr (std::is_same_v<Kind, standin::ClientPrinted>) {
                std::string text = ShownText(item.text, true);
                if (!text.empty() && text.back() == '\n') text.pop_back();
                Line("  to slot " + std::to_string(item.slot) + "'s console: " + text);
            } else if constexpr (std::is_same_v<Kind, standin::LogPrinted>) {
                std::string text = ShownText(item.text, true);
                if (!text.empty() && text.back() == '\n') text.pop_back();
                Line("  log: " + text);
            } else if constexpr (std::is_same_v<Kind, standin::ServerCommandQueued>) {
                Note("queues the server command " + QuotedValue(item.text));
            } else if constexpr (std::is_same_v<Kind, standin::UserMessageSent>) {
                std::string slots;
                for (int slot : item.slots)
                    slots += (slots.empty() ? "" : ",") + std::to_string(slot);
                std::string texts;
                for (const std::string& text : item.texts) {
                    texts += (texts.empty() ? "" : " ") + QuotedValue(text);
                }
                // A message without a name is shown by its type number, and one without texts by
                // its bytes.
                Line("  user message " +
                     (item.name.empty() ? std::to_string(item.type) : item.name) + " to " +
                     (slots.empty() ? std::string("nobody") : "slot " + slots) + ": " +
                     (texts.empty() ? item.bytes : texts));
            } else if constexpr (std::is_same_v<Kind, standin::PluginTurn>) {
                // Shown with the first line of the plug-in's doing, if it shows any.
                EndGroup();
                // Set after EndGroup, because the group just written belongs to the turn before
                // and would otherwise get this turn's heading.
                m_PendingTurn = item.index;
            } else {
                // A new kind of happening without a branch above stops the build here instead of
                // being passed over.
                static_assert(std::is_same_v<Kind, standin::EngineFault>);
                Line(m_Style.Red("engine fault: " + ShownText(item.text)));
            }
        },
        happening);
}

void HumanTranscript::CommandStarted(const std::string& text) {
    Line(m_Style.Bold("> " + ShownText(text)));
}

void HumanTranscript::CommandFinished() { Flush(); }

// Ends the announcement too, so a sound sent again after a flush gets a line of its own.
// CommandFinished comes through here after each command.
void HumanTranscript::Flush() {
    m_Announcement.End();
    EndGroup();
    m_Out.Flush();
}

void HumanTranscript::Variable(const ConVar& variable) {
    const char* help = variable.GetHelpText();
    const char* fallback = variable.GetDefault();
    std::string flags_text;
    // Flags of 0 are left out. Otherwise they show in hex, such as "flags 0x100"; sixteen
    // characters hold "0x", eight digits and the closing zero.
    if (variable.GetFlags() != 0) {
        char hex[16];
        std::snprintf(hex, sizeof(hex), "0x%x", static_cast<unsigned>(variable.GetFlags()));
        flags_text = ", flags " + std::string(hex);
    }
    Line("  " + ShownText(variable.GetName()) + " " +
         m_Style.Bold(QuotedValue(variable.GetString())) +
         m_Style.Dim(" (default " + QuotedValue(fallback ? fallback : "") + flags_text + ")") +
         "  " + ShownText(help ? help : ""));
}

void HumanTranscript::VariableListEnd(size_t count) {
    Line(m_Style.Dim("  " + std::to_string(count) + (count == 1 ? " variable" : " variables")));
}

void HumanTranscript::Plugin(int index, const std::string& description, bool paused) {
    Line("  " + std::to_string(index) + ": " + QuotedValue(description) +
         (paused ? " (paused)" : ""));
}

void HumanTranscript::PluginListEnd(size_t count) {
    // Writes a line for an empty list only; the plug-ins themselves have been shown by Plugin.
    if (count == 0) Line("  no plug-in loaded");
}

void HumanTranscript::Echo(const std::string& text) { Line(ShownText(text)); }

void HumanTranscript::Remark(const std::string& text) { Note(text); }

void HumanTranscript::Skipped(const SourcePlace&, const std::string& text) {
    Note("skipped: " + ShownText(text));
}

void HumanTranscript::ErrorLine(const std::string& text, bool warning) {
    // Flushes the ordinary output before writing to m_Err, so that what led up to the error comes
    // out ahead of it where both go to one terminal.
    Flush();
    std::fputs(((warning ? m_ErrStyle.Yellow(text) : m_ErrStyle.Red(text)) + "\n").c_str(), m_Err);
    std::fflush(m_Err);
}

void HumanTranscript::Error(const SourcePlace& place, const std::string& text) {
    ErrorLine(ShownText(place.file) + ":" + std::to_string(place.line) + ": " + ShownText(text),
              false);
}

void HumanTranscript::Warning(const SourcePlace& place, const std::string& text) {
    ErrorLine(
        ShownText(place.file) + ":" + std::to_string(place.line) + ": warning: " + ShownText(text),
        true);
}

void HumanTranscript::LogLine(const LogOrigin& origin, const std::string& commands) {
    std::string line = "> ";
    // The file name is given only when the log spans several files: "> 12 " against "> name:12 ",
    // then the time and the commands.
    if (origin.several_files) {
        AppendShownText(origin.file, line);
        line += ':';
    }
    line += std::to_string(origin.line);
    line += ' ';
    line.append(origin.time.data(), origin.time.size());
    line += ' ';
    AppendShownText(commands, line);
    Line(m_Style.Bold(line));
}

void HumanTranscript::LogEnded(const LogSummary& summary) {
    for (const std::string& line : LogSummaryLines(summary)) Line(line);
    // Nothing may follow the summary to push it out, so it is flushed here.
    Flush();
}

}  // namespace host
