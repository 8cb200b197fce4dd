/*
 * Decides without widgets what the desktop shows: the default font, the active page, the modified
 * marker, and the buttons, text and size of alerts. The functions keep no state of their own.
 * Alert texts separate their lines by carriage returns; HLDesktopAlertLines counts these, and its
 * result fits the lines argument of HLDesktopAlertHeight.
 */
#include "ui/HLFuncsDesktopRules.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"

#include <algorithm>

namespace hl {

std::string HLGetDefaultFontName() {
    return HLConfigDefaultFontName();
}

bool HLFontNeedsDefault(const std::string& fontName) {
    return !SameText(fontName, HLGetDefaultFontName());
}

int HLFirstVisiblePage(const std::vector<TPageState>& pages) {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].Visible) return static_cast<int>(i);
    return -1;
}

int HLChooseActivePage(const std::vector<TPageState>& pages, int index) {
    // Must come before the clamp, whose upper bound would be -1 here, below the lower one.
    if (pages.empty()) return -1;
    // With three pages, 7 becomes 2 and -1 becomes 0. If that page is hidden or disabled, the
    // first visible one is taken, even a disabled one, or -1 when none is visible.
    index = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    const TPageState& page = pages[static_cast<std::size_t>(index)];
    return page.Visible && page.Enabled ? index : HLFirstVisiblePage(pages);
}

std::string HLSetModifiedMarker(const std::string& caption, bool modified) {
    std::string result = caption;
    // Old markers go first, so repeated calls never stack them. The search restarts at the front,
    // which also finds a marker formed by joining the text around a removed one.
    for (std::size_t at = result.find(" (*)"); at != std::string::npos; at = result.find(" (*)")) result.erase(at, 4);
    return modified ? result + " (*)" : result;
}

std::string HLGetCancelButtonCaption(bool modified) {
    return modified ? "Abbruch" : "Schließen";
}

std::vector<TDesktopAlertButton> HLDesktopAlertButtons(const std::string& objectType, const std::string& guid,
                                                       const std::function<bool(const std::string&)>& hasRight) {
    if (objectType == "update") return {{241, 1, ""}, {286, 2, ""}};
    if (objectType == "client") {
        if (guid.empty()) return {{114, 5, "Neu"}};
        return {{215, 1, "Öffnen"}, {29, 2, "Finden"}};
    }
    std::vector<TDesktopAlertButton> buttons;
    if (objectType == "todo") {
        const struct {
            const char* Right;
            TDesktopAlertButton Button;
        } rows[] = {{hlrights::ViewTodos, {2, 1, "Öffnen"}},
                    {hlrights::DeleteTodos, {1, 2, "Löschen"}},
                    {hlrights::StartTodos, {14, 3, "Starten"}},
                    {hlrights::EditTodos, {4, 4, "Erledigt"}}};
        // Buttons keep the order of the rows. An empty hasRight gives none, as does an unknown
        // object type.
        for (const auto& row : rows)
            if (hasRight && hasRight(row.Right)) buttons.push_back(row.Button);
    }
    return buttons;
}

std::string HLDesktopAlertText(const std::string& message) {
    std::string wrapped = WordWrapText(message, 67, 0, "", false);
    // Of a CR LF pair only the carriage return stays.
    wrapped.erase(std::remove(wrapped.begin(), wrapped.end(), '\n'), wrapped.end());
    return wrapped + "\r";
}

int HLDesktopAlertLines(const std::string& text) {
    std::string body = text;
    while (!body.empty() && body.back() == '\r') body.pop_back();
    // Trailing returns are already gone, so "a\rb\r" counts as 2 lines and an empty text as 1.
    return std::max(1, static_cast<int>(std::count(body.begin(), body.end(), '\r')) + 1);
}

int HLDesktopAlertWidth(int workAreaWidth) {
    // A work area 900 wide gives 300; from 1200 on the width stays at 400.
    return std::min(workAreaWidth / 3, 400);
}

int HLDesktopAlertHeight(int lines, int fontHeight, bool buttons) {
    // Two lines at font height 14 give 2 * 16 + 66 = 98 with buttons, 78 without.
    return std::max(1, lines) * (fontHeight + 2) + 66 - (buttons ? 0 : 20);
}

} // namespace hl
