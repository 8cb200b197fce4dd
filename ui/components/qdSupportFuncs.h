#pragma once
// Small support of the controls: the program's drag cursors by their number and the three shared fonts.
// Docking a window to a screen edge as an application bar has no counterpart on the Linux desktops (X11 window
// managers and Wayland compositors keep their own panels), so it is not offered.
#include <QCursor>
#include <QFont>

namespace hl {

// The cursor numbers of the program.
inline constexpr int crDragBar = 1;
inline constexpr int crConnection = 2;
inline constexpr int crConnectionInvalid = 3;
inline constexpr int crDragBarInvalid = 4;
inline constexpr int crDragCopy = -23;

// The cursor of a number; the arrow for numbers the program does not know.
QCursor HLCustomCursor(int number);

// 12-point and 9-point "Segoe UI" and 11-point "Calibri" when those fonts are installed, else the application's
// font family in that size; all regular and black.
const QFont& HLSharedFontSegoe12();
const QFont& HLSharedFontSegoe9();
const QFont& HLSharedFontCalibri11();

} // namespace hl
