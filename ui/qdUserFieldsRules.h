#pragma once
// The rules of the user-defined field editors without widgets: the definition lines of a table (one per field,
// an underscore in front of a hidden one) read into captions and visibility and written back.
#include "data/HLDBRightNames.h"

#include <string>
#include <vector>

namespace hl {

inline constexpr int kUserFieldsMax = 10;
inline constexpr const char* kUserFieldsRight = hlrights::CreateUserFields;
inline constexpr const char* kUserFieldsHint =
    "Bitte drücken Sie <hier> die rechte Maustaste um benutzerdefinierte Felder hinzuzufügen.";

struct TqdUserField {
    std::string Caption;
    bool Visible = false;
    bool Defined = false; // a definition line exists
    bool operator==(const TqdUserField&) const = default;
};

// "Benutzerfeld 3".
std::string HLUserFieldDefaultCaption(int number);
// The fields 1 .. count of a definition text (lines split at CR LF or LF): the caption is the line without any
// underscore, visible when the line does not start with one; fields beyond the lines keep the default caption
// and stay hidden.
std::vector<TqdUserField> HLUserFieldsParse(const std::string& text, int count);
// One line per field: an underscore for a hidden field, then the caption.
std::vector<std::string> HLUserFieldsLines(const std::vector<TqdUserField>& fields);
// The text the lines are stored as (each ended by CR LF), to compare with the text last read.
std::string HLUserFieldsText(const std::vector<std::string>& lines);

} // namespace hl
