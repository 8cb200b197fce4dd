/*
 * Holds the image lists of the time panel, memo, documents, projects and categories, and the file
 * icons that are collected as file names are asked for. Fixed lists are built from name tables,
 * where the position in the table is the picture number callers use. Most getters go through
 * Ready, which has CreateIconForms build both holders, and those that depend on the look then
 * choose between a classic and a modern set. The category lists start empty and are filled from
 * the database with small colour swatches, one per row. Pointers handed out stay valid until
 * HLFreeIconLists.
 */
#include "ui/qdHLIconsLists.h"

#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "ui/qdGraphicFuncsQt.h"

#include <QMimeDatabase>
#include <QPainter>

#include <cstdio>
#include <memory>

namespace hl {

namespace {

// The sync button must stay last, because MakeLook cuts the last entry for the classic look. That
// leaves 25 of the 26 names there, and numbers 0 to 24 mean the same button in both looks.
const std::vector<std::string> kTimepanelButtonNames = {
    "tpbtn_start",   "tpbtn_stop",    "tpbtn_pause",    "tpbtn_new",  "tpbtn_edit",     "tpbtn_delete",
    "tpbtn_project", "tpbtn_task",    "tpbtn_client",   "tpbtn_note", "tpbtn_reminder", "tpbtn_favourite",
    "tpbtn_find",    "tpbtn_refresh", "tpbtn_calendar", "tpbtn_list", "tpbtn_config",   "tpbtn_print",
    "tpbtn_email",   "tpbtn_phone",   "tpbtn_clock",    "tpbtn_user", "tpbtn_help",     "tpbtn_info",
    "tpbtn_close",   "tpbtn_sync"};

// Must keep the same order as kTimepanelWhiteNames, since GetTimepanelIconImages swaps one list
// for the other by colour while callers keep their picture number.
const std::vector<std::string> kTimepanelBlackNames = {
    "tpico_black_start",    "tpico_black_stop",    "tpico_black_pause", "tpico_black_new",    "tpico_black_edit",
    "tpico_black_delete",   "tpico_black_project", "tpico_black_done",  "tpico_black_clock",  "tpico_black_favourite",
    "tpico_black_reminder", "tpico_black_user",    "tpico_black_find",  "tpico_black_config", "tpico_black_email"};

const std::vector<std::string> kTimepanelWhiteNames = {
    "tpico_white_start",    "tpico_white_stop",    "tpico_white_pause", "tpico_white_new",    "tpico_white_edit",
    "tpico_white_delete",   "tpico_white_project", "tpico_white_done",  "tpico_white_clock",  "tpico_white_favourite",
    "tpico_white_reminder", "tpico_white_user",    "tpico_white_find",  "tpico_white_config", "tpico_white_email"};

const std::vector<std::string> kMemoNames = {
    "memo_paste", "memo_copy", "memo_cut",     "memo_delete", "memo_page",   "memo_selection", "memo_date",
    "memo_time",  "memo_user", "memo_picture", "memo_crop",   "memo_resize", "memo_print"};

const std::vector<std::string> kContactTypeNames = {
    "contact_home", "contact_cashdesk", "contact_box", "contact_businessperson",
    "contact_user", "contact_woman",    "contact_desk"};

const std::vector<std::string> kDocumentNames = {"doc_folderopen", "doc_empty",          "doc_text", "doc_pdf",
                                                 "doc_sheet",      "doc_businessperson", "doc_user"};

const std::vector<std::string> kProjectStateNames = {
    "pstate_active",   "pstate_paused",   "pstate_cancelled", "pstate_completed", "pstate_inactive",
    "pstate_invoiced", "pstate_released", "pstate_archived",  "pstate_unknown",   "pstate_free1",
    "pstate_free2",    "pstate_free3",    "pstate_free4",     "pstate_free5",     "pstate_free6",
    "pstate_free7",    "pstate_free8",    "pstate_free9",     "pstate_free10"};

// TListHolders cuts exactly ten names off the tree list to get the project types, so a picture
// added or removed here needs the same change there.
const std::vector<std::string> kProjectTreeBaseNames = {
    "ptree_folder",   "ptree_folderopen", "ptree_project", "ptree_subproject", "ptree_task",
    "ptree_taskdone", "ptree_client",     "ptree_user",    "ptree_note",       "ptree_document"};
constexpr TColor kWhite = 0xFFFFFF;
// The project types after the ten pictures of the tree itself.
constexpr int kProjectTypeCount = 229;

// Type n stands at index 10 + n: type 7 is "ptype_007" at index 17, and the last one, "ptype_228",
// is at 238. Each name has nine characters and fits the buffer with its terminator.
std::vector<std::string> ProjectTreeNames() {
    std::vector<std::string> names = kProjectTreeBaseNames;
    for (int i = 0; i < kProjectTypeCount; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "ptype_%03d", i);
        names.emplace_back(name);
    }
    return names;
}

// Copies the names without the first and last so many entries: (names, 0, 1) drops only the last
// one. first + last must not exceed the number of names, or the iterators cross.
std::vector<std::string> Without(const std::vector<std::string>& names, std::size_t first, std::size_t last = 0) {
    return std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(first),
                                    names.end() - static_cast<std::ptrdiff_t>(last));
}

// The lists of one look.
struct TLookLists {
    // MakeLook fills these by position; as they share one type, the order here and there has to
    // agree.
    TqdImageList TimepanelButtons, TimepanelButtonsMiddle, TimepanelButtonsLarge;
    TqdImageList TimepanelIconsBlack, TimepanelIconsWhite;
    TqdImageList Memo, ContactTypes, Documents, ProjectStates;
};

TLookLists MakeLook(bool modern) {
    // The classic time panel has no sync button (the last picture).
    const std::vector<std::string> buttons = modern ? kTimepanelButtonNames : Without(kTimepanelButtonNames, 0, 1);
    // Only the button lists differ between the looks. The 32-pixel button list has no names, so
    // its Count is 0 and every index gives a null icon.
    return TLookLists{TqdImageList(16, buttons),
                      TqdImageList(24, buttons),
                      TqdImageList(32, {}),
                      TqdImageList(16, kTimepanelBlackNames),
                      TqdImageList(16, kTimepanelWhiteNames),
                      TqdImageList(16, kMemoNames),
                      TqdImageList(16, kContactTypeNames),
                      TqdImageList(16, kDocumentNames),
                      TqdImageList(16, kProjectStateNames)};
}

// Members are initialised in the order they are declared. ProjectTypes reads the names of
// ProjectTree, so ProjectTree has to stand before it.
struct TListHolders {
    TLookLists Classic = MakeLook(false), Modern = MakeLook(true);
    TqdImageList ProjectTree = TqdImageList(16, ProjectTreeNames());
    TqdImageList ProjectTypes = TqdImageList(16, Without(ProjectTree.Names(), 10));
    TqdPlainImageList TodoCategory, ItemCategory, NoteCategory, Absencetypes;
    TqdSystemFileImages SysImages;
};

std::unique_ptr<TListHolders>& ListHolders() {
    static std::unique_ptr<TListHolders> holders;
    return holders;
}

// Goes through CreateIconForms rather than HLCreateIconLists, so that both holders come into being
// together. The pointer is not const because callers fill the category and file lists.
TListHolders* Ready() {
    if (HLIconsTerminating()) return nullptr;
    CreateIconForms();
    return ListHolders().get();
}

// Passes a null holder on, so getters can write Look(Ready()) and test once.
const TLookLists* Look(const TListHolders* h) {
    if (!h) return nullptr;
    return HLIconLook() == gmModern ? &h->Modern : &h->Classic;
}

} // namespace

// The new index is the old count. A null icon also takes a place, so indexes keep matching the
// rows or names they were added for.
int TqdPlainImageList::Add(const QIcon& icon) {
    fIcons.push_back(icon);
    return Count() - 1;
}

QIcon TqdPlainImageList::Icon(int index) const {
    return index >= 0 && index < Count() ? fIcons[static_cast<std::size_t>(index)] : QIcon();
}

QPixmap TqdPlainImageList::Pixmap(int index, int devicePixelSize) const {
    const QIcon icon = Icon(index);
    const int size = devicePixelSize > 0 ? devicePixelSize : fSize;
    return icon.isNull() ? QPixmap() : icon.pixmap(size, size);
}

namespace {
// MatchExtension judges by the file name alone, so the file need not exist and is not opened.
QMimeType TypeByName(const std::string& fileName) {
    static const QMimeDatabase database;
    return database.mimeTypeForFile(QString::fromStdString(fileName), QMimeDatabase::MatchExtension);
}
} // namespace

std::string TqdSystemFileImages::IconName(const std::string& fileName, bool isFolder) {
    return isFolder ? "folder" : TypeByName(fileName).iconName().toStdString();
}

// Icons are shared by icon name, not by file: a second PDF finds the name of the first in fIndex
// and gets its index without another Add. The indexes hold only while the icon list is not cleared
// separately from fIndex.
int TqdSystemFileImages::IndexOf(const std::string& fileName, bool isFolder) {
    const std::string name = IconName(fileName, isFolder);
    if (const auto found = fIndex.find(name); found != fIndex.end()) return found->second;
    // The sources run from specific to general: the theme's icon for the type, its generic icon
    // (files only), then the own picture. The choice is made once per name and kept under it, even
    // when a fallback was used.
    QIcon icon = QIcon::fromTheme(QString::fromStdString(name));
    if (icon.isNull() && !isFolder) icon = QIcon::fromTheme(TypeByName(fileName).genericIconName());
    if (icon.isNull()) icon = HLIconByResourceName(isFolder ? "doc_folderopen" : "doc_empty");
    const int index = Add(icon);
    fIndex.emplace(name, index);
    return index;
}

void HLCreateIconLists() {
    // An existing holder is kept, since replacing it would lose the category pictures already read
    // and invalidate pointers handed out.
    if (!ListHolders()) ListHolders() = std::make_unique<TListHolders>();
}

void HLFreeIconLists() {
    ListHolders().reset();
}

// Compares the plain value: only exactly 0xFFFFFF gives the white icons, and a system colour is
// not resolved first. Other colours get the black ones.
const TqdImageList* GetTimepanelIconImages(TColor color) {
    const TLookLists* look = Look(Ready());
    if (!look) return nullptr;
    return color == kWhite ? &look->TimepanelIconsWhite : &look->TimepanelIconsBlack;
}

const TqdImageList* GetTimepanelButtonImages(int size) {
    const TLookLists* look = Look(Ready());
    if (!look) return nullptr;
    // Sizes are matched exactly, without rounding to the nearest: 20 gives null. 32 gives a list
    // that is not null but has no pictures, so callers should look at Count as well.
    switch (size) {
    case 16:
        return &look->TimepanelButtons;
    case 24:
        return &look->TimepanelButtonsMiddle;
    case 32:
        return &look->TimepanelButtonsLarge;
    default:
        return nullptr;
    }
}

const TqdImageList* GetDocumentImages() {
    const TLookLists* look = Look(Ready());
    return look ? &look->Documents : nullptr;
}

const TqdImageList* GetProjectStateImages() {
    if (HLIconsTerminating()) return nullptr;
    // Takes the holder as it is and does not build it, so the result is null until CreateIconForms
    // or another getter has created the lists.
    const TLookLists* look = Look(ListHolders().get());
    return look ? &look->ProjectStates : nullptr;
}

const TqdImageList* GetMemoImages() {
    const TLookLists* look = Look(Ready());
    return look ? &look->Memo : nullptr;
}

const TqdImageList* GetContactTypeImages() {
    const TLookLists* look = Look(Ready());
    return look ? &look->ContactTypes : nullptr;
}

const TqdImageList* GetProjectTreeImages() {
    const TListHolders* h = Ready();
    return h ? &h->ProjectTree : nullptr;
}

const TqdImageList* GetProjectTypeImages() {
    const TListHolders* h = Ready();
    return h ? &h->ProjectTypes : nullptr;
}

// The category lists are shared by both looks and handed out for writing; they are empty until one
// of the read functions below has filled them.
TqdPlainImageList* GetTodoCategoryImages() {
    TListHolders* h = Ready();
    return h ? &h->TodoCategory : nullptr;
}

TqdPlainImageList* GetItemCategoryImages() {
    TListHolders* h = Ready();
    return h ? &h->ItemCategory : nullptr;
}

TqdPlainImageList* GetNoteCategoryImages() {
    TListHolders* h = Ready();
    return h ? &h->NoteCategory : nullptr;
}

TqdPlainImageList* GetAbsencetypeImages() {
    TListHolders* h = Ready();
    return h ? &h->Absencetypes : nullptr;
}

namespace {

// The query must give the colour in column 0 and the category's key in column 1. Picture n belongs
// to row n, so the query's order decides the numbers.
void ReadCategoryColors(THLADConnection& c, TqdPlainImageList* list, const char* sql) {
    // A getter's null at program end may be passed straight in; no query is run then.
    if (!list) return;
    list->Clear();
    // If no query object comes back, the loop does not start and the list stays cleared.
    for (auto q = HLDBOpenSql(&c, sql, false); q && !q->Eof(); q->Next())
        list->Add(QIcon(HLCategoryColorPixmap(static_cast<TColor>(q->Fields(0).AsInteger()),
                                              q->Fields(1).AsString() == HLEmptyGuid, list->Size())));
}

} // namespace

// Draws a framed swatch with a clear one-pixel margin. The category with the empty key gets a grey
// frame and no filling; clNone also leaves the inside transparent.
QPixmap HLCategoryColorPixmap(TColor color, bool emptyCategory, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so the margin and an unfilled inside would show garbage
    // without this.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRect frame(1, 1, size - 2, size - 2);
    painter.setPen(emptyCategory ? QColor(192, 192, 192) : HLQColor(DarkenColor(color, 50)));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height,
    // hence the -1. At size 16 the frame runs from pixel 1 to 14 and the gradient below fills 2 to
    // 13, just inside it.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    if (color != clNone && !emptyCategory)
        DrawGradient(painter, frame.adjusted(1, 1, -1, -1), gtVertical, {color, ScaleColorLightness(color, 0.9)});
    // Ends the painting before the image is converted, so the painter no longer holds it.
    painter.end();
    return QPixmap::fromImage(image);
}

// Only active categories count, so the picture number is the position among those sorted by name,
// not among all rows of the table.
void HLTodoCategoryColorsReadToImagelist(THLADConnection& c, TqdPlainImageList* list) {
    ReadCategoryColors(c, list,
                       "select color,todocategory_nr from todocategory where storniert is null and active = 1 order by "
                       "categoryname");
}

void HLNoteCategoryColorsReadToImagelist(THLADConnection& c, TqdPlainImageList* list) {
    ReadCategoryColors(c, list,
                       "select color,notecategory_nr from notecategory where storniert is null and (active = 1 or "
                       "active is null) order by categoryname");
}

void HLItemCategoryColorsReadToImagelist(THLADConnection& c, TqdPlainImageList* list) {
    ReadCategoryColors(c, list,
                       "select color,itemcategory_nr from itemcategory where storniert is null order by "
                       "itemcategoryname");
}

TqdSystemFileImages* GetSystemFileImages() {
    TListHolders* h = Ready();
    return h ? &h->SysImages : nullptr;
}

// -1 stands for no picture and comes only when the list is unavailable, as at program end; unknown
// file types still get an index through the fallbacks of IndexOf.
int HLSystemFileImageIndex(const std::string& fileName, bool isFolder) {
    TqdSystemFileImages* images = GetSystemFileImages();
    return images ? images->IndexOf(fileName, isFolder) : -1;
}

} // namespace hl
