#pragma once
// The program's pictures: icons by resource name (our own SVG files, or the freedesktop theme's icon of the
// same meaning when the desktop has one), and the image lists of the controls held once per program in a
// classic and a modern look, with greyed copies of the modern lists.
#include "core/HLIncludesRecords.h"
#include "data/HLConfigTypes.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <string>
#include <vector>

namespace hl {

// Registers the program's pictures (":/hl/...") compiled into the library; done by every function here too.
void HLRegisterPictures();

// The icon of a resource name such as "icoQuestion" or "HINT_ICON_INFO" (not case-sensitive); a null icon for a
// name without picture.
QIcon HLIconByResourceName(const std::string& name);
// True when the program carries a picture of that name.
bool HLHasIconResource(const std::string& name);

// An image list: pictures of one size, drawn normal or greyed; a picture with a theme name takes the desktop
// theme's icon of that name when the desktop has a theme, and its own picture otherwise.
class TqdImageList {
public:
    TqdImageList(int size, std::vector<std::string> names, bool disabled = false,
                 std::vector<std::string> themeNames = {});
    int Size() const { return fSize; }
    int Count() const { return static_cast<int>(fNames.size()); }
    bool DrawDisabled() const { return fDisabled; }
    const std::vector<std::string>& Names() const { return fNames; }
    // The picture at the index in the list's size (greyed for a disabled list); null outside the list.
    QPixmap Pixmap(int index, int devicePixelSize = 0) const;
    QIcon Icon(int index) const;
    // A copy of every picture, drawn greyed.
    TqdImageList DisabledCopy() const { return TqdImageList(fSize, fNames, true, fThemeNames); }

private:
    int fSize;
    std::vector<std::string> fNames;
    std::vector<std::string> fThemeNames;
    bool fDisabled;
};

class TConfiguration;

// The look of the lists that the getters hand out: the look of the user settings given (the windows' look settings
// of the desktop, not owned), else the one set (gmModern until set).
void HLSetIconLook(TGuiMode look);
void HLSetIconLookSettings(const TConfiguration* settings);
TGuiMode HLIconLook();
// Set at program end: every getter returns null from then on.
void HLSetIconsTerminating(bool terminating);
bool HLIconsTerminating();

void CreateIconForms();
void FreeIconForms();

// The toolbar and button pictures by the numbers of the one picture table (ui/qdHLIconsTable.h): modern: the greyed
// copy when disabled; classic: null when disabled.
const TqdImageList* GetButtonImages(bool disabled);
// The six pictures of the message labels: warning, information, light bulb, error, stop sign, forbidden sign.
const TqdImageList* GetLabelMessageImages(bool small);
// Transparent shield, green, yellow and red shields, red shield with warning sign, safe.
const TqdImageList* GetSecuritylevelImages();
// The picker buttons; the high-resolution list on a monitor with a dpi other than 96 in the modern look.
const TqdImageList* GetPickerIconImages(int dpi, bool disabled);
// The fifteen pictures of the progress windows, in the order of TProgressIcon from 1.
const TqdImageList* GetProgressImages();

} // namespace hl
