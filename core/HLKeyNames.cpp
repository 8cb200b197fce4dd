/*
 * Cuts a key sequence at its plus signs, replaces the parts found in a fixed table and joins them
 * again.
 */
#include "core/HLKeyNames.h"

namespace hl {

std::string HLGermanKeyText(const std::string& keys) {
    static const struct {
        const char* Key;
        const char* Text;
    } kNames[] = {{"Ctrl", "Strg"},       {"Shift", "Umschalt"},      {"Del", "Entf"},       {"Delete", "Entf"},
                  {"Ins", "Einfg"},       {"Insert", "Einfg"},        {"Return", "Eingabe"}, {"Enter", "Eingabe"},
                  {"Space", "Leertaste"}, {"Backspace", "Rücktaste"}, {"Home", "Pos1"},      {"End", "Ende"},
                  {"PgUp", "Bild auf"},   {"PgDown", "Bild ab"},      {"Left", "Links"},     {"Right", "Rechts"},
                  {"Up", "Nach oben"},    {"Down", "Nach unten"}};
    std::string text;
    std::size_t from = 0;
    // Each part between the plus signs by itself; a plus sign as the key ("Ctrl++") stays.
    while (from < keys.size()) {
        // The search starts one character into the part, so that no part is empty: in "Ctrl++" the
        // second part starts at 5 and is the plus sign itself.
        std::size_t to = keys.find('+', from + 1);
        if (to == std::string::npos) to = keys.size();
        std::string part = keys.substr(from, to - from);
        // Keys match by exact case, and a part outside the table, such as F5, passes unchanged.
        for (const auto& n : kNames)
            if (part == n.Key) part = n.Text;
        text += (text.empty() ? "" : "+") + part;
        from = to + 1;
    }
    return text;
}

} // namespace hl
