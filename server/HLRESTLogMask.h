#pragma once
// Secrets never reach a log line or a notification of the REST server: values of members and parameters named
// like a password, a password hash or a login token are replaced by stars before a text is logged.
#include <string>
#include <string_view>

namespace hl {

// True for a parameter or member name whose value is a secret (names holding "password", "passwort",
// "kennwort", "token" or "secret", and "pwd"), in any letter case; the system flag "usepassword" is no secret.
bool HLIsSecretLogName(std::string_view name);

// One star for every character of the value.
std::string HLLogStars(std::string_view value);

// A JSON text (an object or an array, as a reply or a parameter block holds it) with the values of its secret
// members masked at every depth; any other text, and a JSON text without secrets, comes back unchanged.
std::string HLMaskSecretsInLogText(std::string_view text);

// The request path as it is logged: when the decoded parameter block of the path holds secrets, the path shows
// the object, the identifier and the masked parameter block instead of the block as sent.
std::string HLMaskSecretsInLogPath(std::string_view path, std::string_view decodedParams);

} // namespace hl
