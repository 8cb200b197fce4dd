#pragma once
// The item-changed broadcast over the program's windows: the walk (IHLItemChangedForms) over the top-level
// windows, and in each over its list widgets that have an item-changed receiver. Windows and lists that close
// while a broadcast runs drop out of the walk, since it looks at the windows afresh at every step.
#include "model/HLItemChanged.h"

#include <memory>

namespace hl {

// The walk over the open windows; the lists of a window in the order they were created.
std::shared_ptr<IHLItemChangedForms> HLItemChangedFormsOfWindows();
// Installs that walk for the calling thread (the program's main thread, where the windows live).
void HLInstallItemChangedForms();

} // namespace hl
