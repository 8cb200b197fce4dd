#pragma once
// The image lists of the screens: the time panel's buttons and icons, the memo toolbar, contact types,
// documents, project states and the project tree with the project types, in the classic and the modern look.
// They live with the other image lists (CreateIconForms, FreeIconForms) and return null at program end.
#include "ui/qdHLIcons.h"

namespace hl {

// The white icons of the time panel for the colour white (RGB 255, 255, 255), else the black ones.
const TqdImageList* GetTimepanelIconImages(TColor color);
// The time panel's buttons in 16, 24 or 32 pixels (the 32 pixel list is empty); null for another size.
const TqdImageList* GetTimepanelButtonImages(int size);
// Open folder, empty document, text, PDF and spreadsheet documents, business person, user.
const TqdImageList* GetDocumentImages();
// The project states by HLGetProjectstateImageIndex; null before CreateIconForms (the lists are not created here).
const TqdImageList* GetProjectStateImages();
// Paste, copy, cut, delete, page, selection, date, time, user, picture, crop, resize, print.
const TqdImageList* GetMemoImages();
// Home, cash desk, box, business person, user, woman, desk.
const TqdImageList* GetContactTypeImages();
// The project tree's pictures; from picture 10 on the project types.
const TqdImageList* GetProjectTreeImages();
// The project tree's list without its first 10 pictures: project-type picture 0 is project-tree picture 10.
const TqdImageList* GetProjectTypeImages();

// Called by CreateIconForms and FreeIconForms.
void HLCreateIconLists();
void HLFreeIconLists();

} // namespace hl
