/*
 * Turns plain values into what the buttons, their menus and the splitter show and how they react,
 * with no state beyond constant tables. Menu entries travel as semicolon lines:
 * HLSecuritylevelItems writes such lines in the field order that HLParseDropDownItem reads, and
 * HLSecuritylevelOfData turns the data field of a picked entry back into a level. The button type
 * functions all go through one table indexed by the type.
 */
#include "ui/qdButtonRules.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"

#include <algorithm>
#include <cctype>

namespace hl {

namespace {

// Rows stand in the order of TqdButtonType, because HLButtonTypeInfo uses the type as the index. A
// new type needs its row at the same position.
const TqdButtonTypeInfo kTypes[] = {
    {"", ""},
    {"CSBTNOK", "&OK"},
    {"CSBTNCANCEL", "Abbruch"},
    {"CSBTNCLOSE", "Schließen"},
    {"CSBTNSAVE", "&Speichern"},
    {"CSBTNNEW", "&Neu"},
    {"CSBTNDELETE", "&Löschen"},
    {"CSBTNHELP", "Hilfe"},
    {"CSBTNEDIT", "Bearbeiten"},
    {"CSBTNLEFT", ""},
    {"CSBTNRIGHT", ""},
    {"CSBTNUP", ""},
    {"CSBTNDOWN", ""},
    {"CSBTNDOUBLELEFT", ""},
    {"CSBTNDOUBLERIGHT", ""},
    {"CSBTNPRINT", "&Ausgabe"},
    {"CSBTNSEARCH", "S&uchen"},
    {"CSBTNSAVEANDCLOSE", "Sp&eichern und Schließen"},
    {"CSBTNPRINTPREVIEW", "&Vorschau"},
    {"CSBTNWIZARD", "Assistent"},
    {"CSBTNREFRESH", "Aktualisieren"},
};

} // namespace

const TqdButtonTypeInfo& HLButtonTypeInfo(TqdButtonType type) {
    // A value outside the enum gets the empty row of bstNone instead of reading past the table. A
    // type added after btnRefresh must also move this bound.
    return kTypes[type >= bstNone && type <= btnRefresh ? type : bstNone];
}

std::string HLButtonPictureIcon(TqdButtonType type) {
    std::string name = HLButtonTypeInfo(type).Picture;
    // Ends bstNone, whose picture name is empty, before substr(5) could throw on a short name.
    if (name.size() <= 5) return std::string();
    name = "btn_" + name.substr(5); // "CSBTN" dropped
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

const std::vector<std::string>& HLPrintMenuTexts() {
    static const std::vector<std::string> texts = {"Einzelauswahl / Einstellungen", "Standardlisten als Vorschau",
                                                   "Standardlisten auf Drucker"};
    return texts;
}

bool HLHelpButtonEnabled(bool hasHelpContext, bool formHasHelpContext, bool hasClickHandler) {
    return hasHelpContext || formHasHelpContext || hasClickHandler;
}

TqdDropDownItem HLParseDropDownItem(const std::string& line, int imageCount) {
    TqdDropDownItem item;
    item.Caption = GetDelimitedField(line, 1, ';');
    item.Data = GetDelimitedField(line, 2, ';');
    // Any text but "0" leaves the entry enabled, whereas Checked and Default need exactly "1".
    item.Enabled = GetDelimitedField(line, 3, ';') != "0";
    if (imageCount >= 0) {
        item.ImageIndex = StrToIntDef(GetDelimitedField(line, 4, ';'), -1);
        // With 4 pictures index 9 becomes 3; with an empty list index 0 becomes -1, which is no
        // picture.
        if (item.ImageIndex >= imageCount) item.ImageIndex = imageCount - 1;
    }
    item.Checked = GetDelimitedField(line, 5, ';') == "1";
    item.Default = GetDelimitedField(line, 6, ';') == "1";
    return item;
}

std::vector<TqdDropDownItem> HLParseDropDownItems(const std::vector<std::string>& lines, int imageCount) {
    std::vector<TqdDropDownItem> items;
    int lastDefault = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TqdDropDownItem item = HLParseDropDownItem(lines[i], imageCount);
        item.Tag = static_cast<int>(i) + 1;
        if (item.Default) lastDefault = static_cast<int>(i);
        items.push_back(item);
    }
    for (std::size_t i = 0; i < items.size(); ++i) items[i].Default = static_cast<int>(i) == lastDefault;
    return items;
}

TqdArrowMetrics HLDropDownArrowMetrics(int dpi) {
    TqdArrowMetrics m;
    if (dpi <= 96) return m;
    // Multiplies before dividing, as the integer division would otherwise lose the fraction of the
    // scale. At 144 dpi the zone is 19, the arrow height 6 and the width 10, raised to 11 below.
    m.Zone = m.Zone * dpi / 96;
    m.ArrowWidth = m.ArrowWidth * dpi / 96;
    m.ArrowHeight = m.ArrowHeight * dpi / 96;
    if (m.ArrowWidth % 2 == 0) ++m.ArrowWidth;
    return m;
}

bool HLDropDownPressOpensMenu(bool onArrowClickOnly, int x, int clientRight) {
    return !onArrowClickOnly || x >= clientRight - 13;
}

std::vector<std::string> HLSecuritylevelItems(int currentLevel, int userLevel, bool userIsAdmin) {
    // Levels end at 5 even for a higher user level; a negative user level gives an empty menu.
    const int top = std::min(userIsAdmin ? 5 : userLevel, 5);
    std::vector<std::string> lines;
    for (int level = 0; level <= top; ++level) {
        const bool current = level == currentLevel;
        // The level also serves as the image index. The current level 2 gives "<text>;2;0;2;1".
        lines.push_back(HLGetSecuritytext(level) + ";" + std::to_string(level) + ";" + (current ? "0" : "1") + ";" +
                        std::to_string(level) + ";" + (current ? "1" : "0"));
    }
    return lines;
}

bool HLSecuritylevelButtonEnabled(int level, int userLevel, bool userIsAdmin) {
    return userIsAdmin || level <= userLevel;
}

std::string HLSecuritylevelHint(int level) {
    return "Sicherheitsstufe: " + HLGetSecuritytext(level);
}

int HLSecuritylevelOfData(const std::string& data) {
    return StrToIntDef(data, 0);
}

std::vector<int> HLSplitterDotOffsets(int clientWidth, int extent) {
    const int count = clientWidth > 400 ? clientWidth / 35 : 12;
    const int step = 3;
    // For width and extent 700 the count is 20, so the start is (700 - 60) / 2 - 6 = 314 and the
    // last dot lies at 374. A short extent gives negative offsets: 40 with 12 steps starts at -4.
    const int start = (extent - count * step) / 2 - 2 * step;
    std::vector<int> offsets;
    for (int i = 0; i <= count; ++i) offsets.push_back(start + i * step);
    return offsets;
}

} // namespace hl
