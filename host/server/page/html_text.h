// Texts written into an HTML page so that they stay text: a player called
// <script>alert(1)</script> is shown as written, and nothing of any name or message can end
// an attribute, open an element or run anything.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Appends text for an element's content or a quoted attribute value: & < > " ' as character
// references, the C0 controls and DEL as \xNN (as the transcript shows them), and bytes that
// are not valid UTF-8 as U+FFFD, one for each ill-formed sequence.
void AppendHtmlText(std::string_view text, std::string& out);
std::string HtmlText(std::string_view text);

}  // namespace host
