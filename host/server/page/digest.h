// Digests and encodings for the evening's page: its content security policy names the one
// inline script it allows by the script's SHA-256, and sounds go into it in base64.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The 32-byte digest of data, in base64 as a policy writes it.
std::string Sha256Base64(std::string_view data);

// data in base64 (RFC 4648, with padding).
std::string Base64(std::string_view data);

}  // namespace host
