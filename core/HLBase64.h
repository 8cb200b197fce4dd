#pragma once
// Standard Base64 (RFC 4648, alphabet "A-Za-z0-9+/") with padding. The program's own 6-bit text encoding is
// another one (Encode64 in core/qdFuncsScramble.h).
#include <string>
#include <string_view>

namespace hl {

std::string HLBase64Encode(std::string_view bytes);
// The same symbols appended to out.
void HLBase64EncodeTo(std::string& out, std::string_view bytes);
// Line breaks in the text are skipped; false (and bytes untouched) when the rest is no padded Base64.
bool HLBase64Decode(std::string_view text, std::string& bytes);

} // namespace hl
