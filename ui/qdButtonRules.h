#pragma once
// The rules of the buttons and the splitter without widgets: the drop-down item lines, the standard button
// types, the security-level menu, the arrow zone of drop-down buttons and the splitter's grip.
#include <string>
#include <vector>

namespace hl {

enum TqdButtonType {
    bstNone,
    bstOk,
    bstCancel,
    bstClose,
    bstSave,
    bstNew,
    bstDelete,
    bstHelp,
    bstEdit,
    bstLeft,
    bstRight,
    bstUp,
    bstDown,
    bstDoubleLeft,
    bstDoubleRight,
    bstPrint,
    bstFind,
    bstSaveAndClose,
    btnPrintPreview,
    btnWizard,
    btnRefresh
};
enum TqdButtonMode { bmButton, bmDropdown };

struct TqdButtonTypeInfo {
    const char* Picture; // the picture resource ("CSBTNOK")
    const char* Caption; // "&OK"; empty for the arrow types
};
const TqdButtonTypeInfo& HLButtonTypeInfo(TqdButtonType type);
// The picture of our own icon set that stands for the resource ("btn_ok" for "CSBTNOK").
std::string HLButtonPictureIcon(TqdButtonType type);
// The captions of the print button's menu.
const std::vector<std::string>& HLPrintMenuTexts();
// A help button is enabled only when it has a help context, its form has one, or it has a click handler.
bool HLHelpButtonEnabled(bool hasHelpContext, bool formHasHelpContext, bool hasClickHandler);

// One entry of a drop-down menu from a line "caption;data;enabled;image;checked;default".
struct TqdDropDownItem {
    std::string Caption;
    std::string Data; // the entry's hint, handed to the click event
    bool Enabled = true;
    int ImageIndex = -1;
    bool Checked = false;
    bool Default = false;
    int Tag = 0; // the line number counted from 1
    bool operator==(const TqdDropDownItem&) const = default;
};
// imageCount: the number of pictures of the drop-down image list, -1 without one (no image read then). An
// image index that is no number gives -1; one past the list is cut to its last picture.
TqdDropDownItem HLParseDropDownItem(const std::string& line, int imageCount);
// All lines; only the last line marked as default stays the default entry.
std::vector<TqdDropDownItem> HLParseDropDownItems(const std::vector<std::string>& lines, int imageCount);

// Arrow zone of a drop-down button at the dpi: 13 wide, arrow 7 by 4, scaled above 96 dpi (odd arrow width).
struct TqdArrowMetrics {
    int Zone = 13, ArrowWidth = 7, ArrowHeight = 4;
};
TqdArrowMetrics HLDropDownArrowMetrics(int dpi);
// With DropDownOnArrowClick a press left of the arrow zone acts as a plain button press.
bool HLDropDownPressOpensMenu(bool onArrowClickOnly, int x, int clientRight);

// The security-level menu: levels 0 up to the user's (5 for an administrator), each line
// "text;level;enabled;level;checked" with the current level checked and not selectable.
std::vector<std::string> HLSecuritylevelItems(int currentLevel, int userLevel, bool userIsAdmin);
// The button is disabled for a level above the user's own, unless the user is an administrator.
bool HLSecuritylevelButtonEnabled(int level, int userLevel, bool userIsAdmin);
// "Sicherheitsstufe: <level text>".
std::string HLSecuritylevelHint(int level);
// The level an entry picks: its data as an integer, 0 when it is no number.
int HLSecuritylevelOfData(const std::string& data);
inline constexpr const char* kSecuritylevelButtonHint =
    "Mit der Sicherheitsstufe können Sie die Sichtbarkeit von Datensätzen steuern";

// The splitter's grip: 12 dots, or client width / 35 when the width exceeds 400; count + 1 dots 3 pixels apart,
// centred along the extent (started two steps back). The offsets of the dots along the extent.
std::vector<int> HLSplitterDotOffsets(int clientWidth, int extent);

} // namespace hl
