#pragma once
// Further entries of the gallery: the general progress window, the image lists of the screens, the page
// controls in both looks and the desktop alert sliding in.
#include "gallery/HLGallery.h"

namespace hl {

std::vector<THLGalleryEntry> HLGalleryMoreEntries();

} // namespace hl
