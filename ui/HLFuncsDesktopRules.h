#pragma once
// The rules of the look and the small desktop helpers without widgets: the default font, page choice, the
// caption's modified marker, the cancel button's caption, and the buttons, text and size of desktop alerts.
#include <functional>
#include <string>
#include <vector>

namespace hl {

// The font of the windows ("Segoe UI Variable" stands for nothing here: the developer switch takes the same).
std::string HLGetDefaultFontName();
// A form whose font differs from the default (ignoring letter case) takes the default, one point larger.
bool HLFontNeedsDefault(const std::string& fontName);

// The page to activate: the index (cut to the last page) when its tab is visible and enabled, else the first
// page with a visible tab; -1 when there is none.
struct TPageState {
    bool Visible = true, Enabled = true;
};
int HLChooseActivePage(const std::vector<TPageState>& pages, int index);
int HLFirstVisiblePage(const std::vector<TPageState>& pages);

// Every " (*)" removed and, when modified, one appended.
std::string HLSetModifiedMarker(const std::string& caption, bool modified);
// "Abbruch" with changes, else "Schließen".
std::string HLGetCancelButtonCaption(bool modified);

struct TDesktopAlertButton {
    int ImageIndex, Tag;
    std::string Hint;
    bool operator==(const TDesktopAlertButton&) const = default;
};
// The buttons of an alert about an object: "update", "todo" (by the user's task rights), "client" (with or
// without an identifier).
std::vector<TDesktopAlertButton> HLDesktopAlertButtons(const std::string& objectType, const std::string& guid,
                                                       const std::function<bool(const std::string& right)>& hasRight);
// The message word-wrapped to lines of at most 67 characters, line feeds removed, one carriage return appended.
std::string HLDesktopAlertText(const std::string& message);
int HLDesktopAlertLines(const std::string& text);
// Width: a third of the work area, at most 400; height: lines x (font height + 2) + 66, 20 less without buttons.
int HLDesktopAlertWidth(int workAreaWidth);
int HLDesktopAlertHeight(int lines, int fontHeight, bool buttons);

} // namespace hl
