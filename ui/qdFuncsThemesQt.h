#pragma once
// The questions about the desktop's look: whether a style is active, its name and colour scheme, and the name
// of the desktop's general font. Main thread, with the application object.
#include <string>

class QWidget;

namespace hl {

// True while the application draws with a style (always, once the application object exists).
bool IsThemingEnabled();
// The name of the style in use ("fusion"); empty without one.
std::string GetCurrentThemeName();
// True when no style is in use.
bool IsClassicThemeActive();
// With a style: "NormalColor" for a light window colour, "Dark" for a dark one; else empty.
std::string GetCurrentThemeColorName();
bool IsThemeColorNormal();
// The family of the desktop's general font; the built-in default font when the desktop names none.
std::string GetIconTitleFontName();
// A hook of the forms' creation that changes nothing.
inline void ApplyModernFont(QWidget*) {}

} // namespace hl
