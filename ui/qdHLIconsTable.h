#pragma once
// The toolbar and button pictures by number: every number that a list, toolbar, menu or dialog passes as the
// picture of a command names one entry here, with the freedesktop theme icon of that meaning and our own picture
// as its fallback. The button image lists (GetButtonImages) are built from this one table.
#include <string>
#include <vector>

namespace hl {

// The button list holds this many pictures; numbers without an entry draw none.
inline constexpr int kHLButtonPictureCount = 352;

struct THLButtonPicture {
    int Number;
    const char* Name;    // what the picture stands for, one word ("edit", "print")
    const char* Caption; // the command or state it is shown for, as the gallery labels it
    const char* Theme;   // the freedesktop icon name; empty: only our own
    const char* Own;     // our own picture (resource name of the SVG)
};

// The whole table, by number.
const std::vector<THLButtonPicture>& HLButtonPictures();
// The entry of a number; null for a number without picture.
const THLButtonPicture* HLButtonPicture(int number);
// The own picture names and the theme names of the button list, one per number from 0 (empty where none).
std::vector<std::string> HLButtonPictureOwnNames();
std::vector<std::string> HLButtonPictureThemeNames();

} // namespace hl
