#pragma once
// Secrets never reach a log line or a notification of the REST server: values of members and parameters named
// like a password, a password hash or a login token are replaced by stars before a text is logged.
#include <cstddef>
#include <string>
#include <string_view>

namespace hl {

// True for a parameter or member name whose value is a secret (names holding "pass", "kennwort", "pwd", "token",
// "secret" or "apikey"/"api_key"), in any letter case; the system flag "usepassword" is no secret.
bool HLIsSecretLogName(std::string_view name);

// A value from outside (a user name, a path, a parameter, a header) as it goes into a log line: CR, LF and the
// other control characters escaped ("\r", "\n", "\xHH"), cut after `limit` bytes (marked by "...").
inline constexpr std::size_t kHLLogValueLimit = 4096;
std::string HLLogValue(std::string_view value, std::size_t limit = kHLLogValueLimit);

// One star for every character of the value.
std::string HLLogStars(std::string_view value);

// A token as an answer or a log line may name it: its first four characters and "...", enough to tell tokens apart
// and too little to use one.
std::string HLLogTokenHint(std::string_view token);

// A JSON text (an object or an array, as a reply or a parameter block holds it) with the values of its secret
// members and every stored password hash masked at every depth, also a bcrypt hash inside a longer text; in any
// other text every password hash of the bcrypt form ("$2a$", "$2b$" or "$2y$", the cost and 53 characters, a "/"
// also in its JSON escapes) is masked, and a text without secrets comes back unchanged.
std::string HLMaskSecretsInLogText(std::string_view text);

// The request path as it is logged: when the decoded parameter block of the path holds secrets, the path shows
// the object, the identifier and the masked parameter block instead of the block as sent; a bcrypt hash anywhere in
// the path (a statement of the report route in the identifier) is masked.
std::string HLMaskSecretsInLogPath(std::string_view path, std::string_view decodedParams);

} // namespace hl
