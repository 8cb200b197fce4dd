/*
 * Splits a definition text into one field per line and joins fields into text again, the position
 * of a line being the number of its field. HLUserFieldsParse reads; HLUserFieldsLines and then
 * HLUserFieldsText write. The round trip is not exact: the line A_B comes back as AB, because the
 * caption loses its inner underscores.
 */
#include "ui/qdUserFieldsRules.h"

#include <algorithm>
#include <sstream>

namespace hl {

std::string HLUserFieldDefaultCaption(int number) {
    return "Benutzerfeld " + std::to_string(number);
}

std::vector<TqdUserField> HLUserFieldsParse(const std::string& text, int count) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::vector<TqdUserField> fields;
    for (int n = 1; n <= count; ++n) {
        TqdUserField f;
        if (n <= static_cast<int>(lines.size())) {
            const std::string& line = lines[static_cast<std::size_t>(n - 1)];
            f.Defined = true;
            f.Visible = line.empty() || line[0] != '_';
            f.Caption = line;
            f.Caption.erase(std::remove(f.Caption.begin(), f.Caption.end(), '_'), f.Caption.end());
        } else {
            f.Caption = HLUserFieldDefaultCaption(n);
        }
        fields.push_back(f);
    }
    return fields;
}

std::vector<std::string> HLUserFieldsLines(const std::vector<TqdUserField>& fields) {
    std::vector<std::string> lines;
    // A field without a definition line is hidden, so it is written as an underscore and its
    // default caption, and counts as defined when read again.
    for (const TqdUserField& f : fields) lines.push_back((f.Visible ? "" : "_") + f.Caption);
    return lines;
}

std::string HLUserFieldsText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

} // namespace hl
