#pragma once
// Record identifiers as the REST layer receives them (from the path, the form fields or a parameter block) in
// the system's own form: braced, with dashes and upper-case hexadecimal digits, as the system creates them, so
// that a lookup finds the row whatever the letter case a client sent.
#include <string>
#include <string_view>

namespace hl {

class THLObject;

// The 32- or 36-character short forms expanded (ExpandGUID) and a GUID's hexadecimal digits in upper case; a
// text that is no GUID stays as it is.
std::string HLRESTSystemIdentifier(std::string_view text);

// True for the name of an identifier column: it ends in "_nr" (any letter case).
bool HLRESTIsIdentifierColumn(std::string_view column);

// Every identifier field of the record (a text field whose column ends in "_nr") brought to the system's form.
void HLRESTSystemIdentifierFields(THLObject& object);

} // namespace hl
