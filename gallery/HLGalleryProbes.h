#pragma once
// Checks of a gallery entry driven as a user drives it: each writes what it finds wrong to the error output, one line
// a finding, and gives 0 when it found nothing (an entry that is no dialog has nothing to check).
#include "gallery/HLGallery.h"

#include <string>
#include <vector>

class QWidget;

namespace hl {

// The Tab key in a dialog: every multi-line field that takes input passes the focus on, and pressing Tab from the
// first field reaches every field shown (edits, memos, combos, spin boxes, check and radio boxes) before it comes
// back.
// The Tab order also follows the reading order: left to right on a line, top to bottom, a column to the right
// after the one on its left.
int HLGalleryProbeTabs(const THLGalleryEntry& entry);
// The findings of a Tab order (the fields in the order Tab reached them, a ring) against the reading order, read from
// the field where the reading begins.
std::vector<std::string> HLGalleryReadingOrderFindings(const QWidget& window, const std::vector<const QWidget*>& order);

// The Alt keys of a dialog: no letter leads to two fields (labels by their buddies, buttons, checkable groups and
// tabs shown at the same time).
int HLGalleryProbeMnemonics(const THLGalleryEntry& entry);

// The layout of a window as drawn in its picture: no label or button text cut, no text of a field that is only shown
// (read-only or disabled) cut unless the field elides it, no field, label or button lower than its font, no list row
// lower than its font, a tab bar's tabs fit, and no toolbar shows a separator first, last or beside another one.
int HLGalleryProbeLayout(const THLGalleryEntry& entry);

// The focus of a dialog as it opens: written to the standard output (the class and object name of the focused
// widget, "-" for none); a finding when the dialog has fields but the focus is on none of them nor on a list.
int HLGalleryProbeFocus(const THLGalleryEntry& entry);

// The rows of the lists an entry shows as drawn, written to the standard output: a line per top-level row of each
// visible list, its object name (or its nearest holder's) and the texts of its cells, each after a "|". Always 0:
// it reads, it finds nothing.
int HLGalleryProbeRows(const THLGalleryEntry& entry);

// A dialog or main window fits the screen the gallery runs on (the offscreen platform's, given the size of the
// smallest screen the windows are made for): neither its least size (its minimum, or its layout's) nor the size it
// really opens at is wider or higher than the screen's work area, and it does not open below its layout's size.
int HLGalleryProbeScreen(const THLGalleryEntry& entry);

// The typed values of a dialog: every field of a value kind in its widget tree (number, amount, percentage, date,
// time of day, duration) takes the inputs of its kind key by key and is left by Tab; a value taken is the one typed,
// and a value refused was answered with the text kept, the focus back in the field and the save refused. The cells
// of every grid are swept too: those edited in the cell by typed inputs, those with a pick list by each entry, and
// those whose editor is a dialog by that dialog's inputs, the cell then showing what was stored.
int HLGalleryProbeTyped(const THLGalleryEntry& entry);

} // namespace hl
