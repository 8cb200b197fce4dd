#pragma once
// An HTML-form style HTTP POST to a web script that returns the reply text (libcurl), and the standard Base64
// wrappers of the mail report dialog and the image buttons.
#include <string>
#include <vector>

namespace hl {

// The form value encoding: letters, digits and @ ! $ ' ( ) * - . _ stay, a blank becomes "+", every other byte a
// percent escape in upper-case hexadecimal.
std::string HLUrlEncodeFormValue(const std::string& value);
// The request body of the parameter lines ("name=value", name and value trimmed and one pair of enclosing quotes
// removed, the value ending at a further "=" or line break): "name=<encoded value>" joined by "&".
std::string HLPostDataBody(const std::vector<std::string>& lines);

// Posts the lines to the URL (connect and read time-outs of 5000 ms, the proxy of the environment, redirects
// followed) and gives the reply body; empty when the request failed (then the failure is written to the debug log
// with the URL, never shown).
void HLSendPostDataId(const std::string& url, const std::vector<std::string>& lines, bool silent, std::string& reply);
// The same between the debug-log lines "HLSendPostData - START" and "HLSendPostData - END".
void HLSendPostData(const std::string& url, const std::vector<std::string>& lines, bool silent, std::string& reply);

// Standard Base64 of the text's bytes with a CR LF after every 76 output characters, and its decoding (line breaks
// ignored; a text that is no Base64 decodes to the empty text).
std::string HLEncodeBase64(const std::string& text);
std::string HLDecodeBase64(const std::string& text);

} // namespace hl
