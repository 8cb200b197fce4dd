#pragma once
// Checks of a gallery entry driven as a user drives it: each writes what it finds wrong to the error output, one line
// a finding, and gives 0 when it found nothing (an entry that is no dialog has nothing to check).
#include "gallery/HLGallery.h"

namespace hl {

// The Tab key in a dialog: every multi-line field that takes input passes the focus on, and pressing Tab from the
// first field reaches every field shown (edits, memos, combos, spin boxes, check and radio boxes) before it comes
// back.
int HLGalleryProbeTabs(const THLGalleryEntry& entry);

} // namespace hl
