#pragma once
// The image lists of the screens: the time panel's buttons and icons, the memo toolbar, contact types,
// documents, project states and the project tree with the project types, in the classic and the modern look;
// the plain lists that their users fill at run time (task, item and note categories, absence types) and the
// system's small file icons. They live with the other image lists (CreateIconForms, FreeIconForms) and return
// null at program end.
#include "ui/qdHLIcons.h"

#include <QIcon>

#include <map>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// A plain image list: empty at start, its pictures added at run time by its users (a colour square per
// category, the file icons of the system list).
class TqdPlainImageList {
public:
    explicit TqdPlainImageList(int size = 16) : fSize(size) {}
    int Size() const { return fSize; }
    int Count() const { return static_cast<int>(fIcons.size()); }
    // The index of the added picture.
    int Add(const QIcon& icon);
    void Clear() { fIcons.clear(); }
    // Null outside the list.
    QIcon Icon(int index) const;
    QPixmap Pixmap(int index, int devicePixelSize = 0) const;

private:
    int fSize;
    std::vector<QIcon> fIcons;
};

// The system's small file icons: a file type's picture is added on its first use (HLSystemFileImageIndex).
class TqdSystemFileImages : public TqdPlainImageList {
public:
    // The index of the file type's icon, found by the name's extension without touching the file (a folder's
    // icon with isFolder): the desktop's icon theme by the type's icon name, then its generic icon name, then our
    // own document or folder picture.
    int IndexOf(const std::string& fileName, bool isFolder);
    // The theme name that IndexOf looks up first for the file ("folder" for a folder).
    static std::string IconName(const std::string& fileName, bool isFolder);

private:
    std::map<std::string, int> fIndex;
};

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

// The plain lists of the task, item and note categories and of the absence types (filled by their users).
TqdPlainImageList* GetTodoCategoryImages();
TqdPlainImageList* GetItemCategoryImages();
TqdPlainImageList* GetNoteCategoryImages();
TqdPlainImageList* GetAbsencetypeImages();
// The picture of a category of the colour: a transparent edge, a frame in the colour darkened by 50 and inside it a
// gradient from the colour at the top to the colour with its lightness scaled by 0.9 at the bottom; the frame
// silver and no gradient for the empty category (the all-ones identifier), no gradient for the colour none.
QPixmap HLCategoryColorPixmap(TColor color, bool emptyCategory, int size = 16);
// Refill the list with one picture per category in the order of the table's query (not deleted; the task and
// note categories active, by name), so that picture n is the n-th category. Nothing without a list.
void HLTodoCategoryColorsReadToImagelist(THLADConnection& c, TqdPlainImageList* list);
void HLNoteCategoryColorsReadToImagelist(THLADConnection& c, TqdPlainImageList* list);
void HLItemCategoryColorsReadToImagelist(THLADConnection& c, TqdPlainImageList* list);
// The system's small file icons (16 pixels).
TqdSystemFileImages* GetSystemFileImages();
// The index of the file's small icon in GetSystemFileImages (-1 at program end).
int HLSystemFileImageIndex(const std::string& fileName, bool isFolder = false);

// Called by CreateIconForms and FreeIconForms.
void HLCreateIconLists();
void HLFreeIconLists();

} // namespace hl
