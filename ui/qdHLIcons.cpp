/*
 * Turns resource names into icons and hands out the shared image lists for buttons, labels,
 * shields, pickers and progress windows. A getter goes through Ready, which builds the lists on
 * first use, and then picks one, where looks differ, by the look in force at that moment. The
 * lists hold only names; an icon is made when Icon or Pixmap asks for it, from the desktop theme
 * or the compiled-in SVG. CreateIconForms and FreeIconForms also create and drop the lists of
 * ui/qdHLIconsLists.cpp, so both sets share one lifetime. Once the terminating flag is set, the
 * getters return null instead of building.
 */
#include "ui/qdHLIcons.h"

#include "ui/qdHLIconsLists.h"
#include "ui/qdHLIconsTable.h"

#include "data/HLConfigUser.h"

#include <QFile>

#include <algorithm>
#include <map>
#include <memory>

// The pictures are compiled into the static library: registered on first use, since nothing else refers to them.
static void HLInitIconResources() {
    // The initialiser of the static runs once, however many callers come through here. The
    // function stands outside namespace hl because Q_INIT_RESOURCE declares the init function
    // where it is used and would look for it inside the namespace.
    static const bool done = [] {
        Q_INIT_RESOURCE(hlicons);
        Q_INIT_RESOURCE(hlicons_lists);
        return true;
    }();
    (void)done;
}

namespace hl {

namespace {

// "icoQuestion" becomes ":/hl/icons/icoquestion.svg", so the files must be registered under
// lower-case names. The unsigned char parameter keeps negative char values away from tolower,
// which is undefined for them.
QString ResourcePath(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return QString(":/hl/icons/%1.svg").arg(QString::fromStdString(lower));
}

// Freedesktop names of the pictures that a desktop theme has an icon for.
const std::map<std::string, QString>& ThemeNames() {
    // Keys must be lower case: HLIconByResourceName searches with the lowered name.
    static const std::map<std::string, QString> names = {
        {"icoquestion", "dialog-question"},
        {"icoinfo", "dialog-information"},
        {"icowarning", "dialog-warning"},
        {"icoerror", "dialog-error"},
        {"icoemail", "mail-message-new"},
        {"icoprinter", "printer"},
        {"icofind", "edit-find"},
        {"icosave", "document-save"},
        {"icocopy", "edit-copy"},
        {"icodelete", "edit-delete"},
        {"icoadd", "list-add"},
        {"icoplay", "media-playback-start"},
        {"icostop", "process-stop"},
        {"icosync", "view-refresh"},
        {"icoupdate", "system-software-update"},
    };
    return names;
}

// CreateIconForms fills this aggregate by position and the members share one type, so reordering
// them here alone still compiles but swaps lists. The getters return pointers into it.
struct THolders {
    TqdImageList ButtonsClassic, ButtonsModern, ButtonsModernDisabled;
    TqdImageList LabelSmall, LabelLarge;
    TqdImageList Securitylevel;
    TqdImageList Picker, PickerDisabled, PickerHiDpi, PickerHiDpiDisabled;
    TqdImageList Progress;
};

const std::vector<std::string> kLabelNames = {"label_warning", "label_info", "label_lightbulb",
                                              "label_error",   "label_stop", "label_forbidden"};
const std::vector<std::string> kSecurityNames = {"security_0", "security_1", "security_2",
                                                 "security_3", "security_4", "security_5"};
// The position is the picture number. 0 and 1 show the same picture; dropping the repeated entry
// would shift the numbers after it.
const std::vector<std::string> kPickerNames = {"icofind",   "icofind",  "progress_between", "checked",
                                               "icodelete", "icoemail", "icoclock",         "icouserinfo"};
const std::vector<std::string> kProgressNames = {"progress_network",
                                                 "progress_internet",
                                                 "progress_email",
                                                 "progress_dialup",
                                                 "progress_transform",
                                                 "progress_export",
                                                 "progress_import",
                                                 "progress_backup",
                                                 "progress_lookup",
                                                 "progress_gears",
                                                 "progress_db",
                                                 "progress_serverclient",
                                                 "progress_between",
                                                 "progress_clienttoserver",
                                                 "progress_servertoclient"};

std::unique_ptr<THolders>& Holders() {
    static std::unique_ptr<THolders> holders;
    return holders;
}
TGuiMode gLook = gmModern;
const TConfiguration* gLookSettings = nullptr;
bool gTerminating = false;

// The flag is tested before anything is built, so a late getter call at program end cannot bring
// back lists that FreeIconForms has dropped.
const THolders* Ready() {
    if (gTerminating) return nullptr;
    CreateIconForms();
    return Holders().get();
}

} // namespace

void HLRegisterPictures() {
    HLInitIconResources();
}

// Registration has to come first, or QFile::exists would not see the compiled-in files.
bool HLHasIconResource(const std::string& name) {
    HLInitIconResources();
    return !name.empty() && QFile::exists(ResourcePath(name));
}

// The theme is asked only for names that also have a picture here, so there is something to fall
// back on. With a theme set, "icoSave" gives the theme's "document-save", or the own SVG if the
// theme lacks it.
QIcon HLIconByResourceName(const std::string& name) {
    if (!HLHasIconResource(name)) return QIcon();
    QIcon fallback(ResourcePath(name));
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto theme = ThemeNames().find(lower);
    if (theme != ThemeNames().end() && !QIcon::themeName().isEmpty()) return QIcon::fromTheme(theme->second, fallback);
    return fallback;
}

// themeNames runs parallel to names by index. It may be shorter or hold empty entries; those
// pictures get no theme name from the list.
TqdImageList::TqdImageList(int size, std::vector<std::string> names, bool disabled, std::vector<std::string> themeNames)
    : fSize(size), fNames(std::move(names)), fThemeNames(std::move(themeNames)), fDisabled(disabled) {}

QIcon TqdImageList::Icon(int index) const {
    if (index < 0 || index >= Count()) return QIcon();
    const auto i = static_cast<std::size_t>(index);
    const QIcon own = HLIconByResourceName(fNames[i]);
    // The size test must precede the access to fThemeNames[i], as that list may be shorter than
    // fNames.
    if (own.isNull() || i >= fThemeNames.size() || fThemeNames[i].empty() || QIcon::themeName().isEmpty()) return own;
    return QIcon::fromTheme(QString::fromStdString(fThemeNames[i]), own);
}

// A devicePixelSize of 0 or less means the list's own size: a 16-pixel list asked for 32 renders
// the icon for 32. Greying is left to QIcon's disabled mode, so normal and disabled lists use the
// same names.
QPixmap TqdImageList::Pixmap(int index, int devicePixelSize) const {
    const QIcon icon = Icon(index);
    if (icon.isNull()) return QPixmap();
    const int size = devicePixelSize > 0 ? devicePixelSize : fSize;
    return icon.pixmap(size, size, fDisabled ? QIcon::Disabled : QIcon::Normal);
}

void HLSetIconLook(TGuiMode look) {
    gLook = look;
}
void HLSetIconLookSettings(const TConfiguration* settings) {
    gLookSettings = settings;
}
TGuiMode HLIconLook() {
    // The settings are read on each call, so a changed GUIMode shows at the next getter call. The
    // object must therefore stay alive until HLSetIconLookSettings gets another pointer or null.
    return gLookSettings ? gLookSettings->GUIMode : gLook;
}
void HLSetIconsTerminating(bool terminating) {
    gTerminating = terminating;
}
bool HLIconsTerminating() {
    return gTerminating;
}

void CreateIconForms() {
    // Only this holder is tested, so dropping the other file's lists alone would leave its getters
    // with null; FreeIconForms drops both.
    if (Holders()) return;
    const std::vector<std::string> buttons = HLButtonPictureOwnNames(), themes = HLButtonPictureThemeNames();
    auto h = std::unique_ptr<THolders>(new THolders{
        TqdImageList(16, buttons, false, themes), TqdImageList(16, buttons, false, themes),
        TqdImageList(16, buttons, true, themes), TqdImageList(16, kLabelNames), TqdImageList(24, kLabelNames),
        TqdImageList(16, kSecurityNames), TqdImageList(16, kPickerNames), TqdImageList(16, kPickerNames, true),
        TqdImageList(32, kPickerNames), TqdImageList(32, kPickerNames, true), TqdImageList(32, kProgressNames)});
    Holders() = std::move(h);
    HLCreateIconLists();
}

// Pointers obtained from the getters dangle after this. Without the terminating flag, the next
// call through Ready builds new lists.
void FreeIconForms() {
    Holders().reset();
    HLFreeIconLists();
}

// Callers have to expect null in two cases: at program end and for disabled buttons in the classic
// look.
const TqdImageList* GetButtonImages(bool disabled) {
    const THolders* h = Ready();
    if (!h) return nullptr;
    if (HLIconLook() == gmModern) return disabled ? &h->ButtonsModernDisabled : &h->ButtonsModern;
    return disabled ? nullptr : &h->ButtonsClassic;
}

const TqdImageList* GetLabelMessageImages(bool small) {
    const THolders* h = Ready();
    return h ? (small ? &h->LabelSmall : &h->LabelLarge) : nullptr;
}

const TqdImageList* GetSecuritylevelImages() {
    const THolders* h = Ready();
    return h ? &h->Securitylevel : nullptr;
}

const TqdImageList* GetPickerIconImages(int dpi, bool disabled) {
    const THolders* h = Ready();
    if (!h) return nullptr;
    // The classic look ignores both dpi and disabled. In the modern look 96 dpi gives the 16-pixel
    // lists, and another value such as 120 the 32-pixel ones.
    if (HLIconLook() == gmClassic) return &h->Picker;
    if (dpi != 96 && h->PickerHiDpi.Count() > 0) return disabled ? &h->PickerHiDpiDisabled : &h->PickerHiDpi;
    return disabled ? &h->PickerDisabled : &h->Picker;
}

const TqdImageList* GetProgressImages() {
    const THolders* h = Ready();
    return h ? &h->Progress : nullptr;
}

} // namespace hl
