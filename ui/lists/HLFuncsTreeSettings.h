#pragma once
// What a list keeps per user between runs, in the user's parameter store: the column layout ("Col<i>" =
// "visible;width[;position]"), the sorting, the auto-size column, the expanded nodes, the visibility mode and the
// toolbar keys, for the list's own settings (configuration 0) and for its saved views 1 to 10. Plain C++ over
// TqdMemIniFile; the list core (HLFuncsTreeList.h) calls it with the store of the logged-in user.
#include "core/qdFuncsMemIni.h"
#include "ui/lists/HLFuncsTreeColumns.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hl {

inline constexpr int kHLTreeViewSlots = 10;

// "TreeOptions_" + the tree GUID.
std::string HLTreeBaseSection(const std::string& treeGuid);
// The base section for configuration 0, else the base section + "_" + the number.
std::string HLTreeConfigSection(const std::string& treeGuid, int configId);

// The "Col" value: "%d;%d" and, with a position of 0 or more, ";%d".
std::string HLFormatColumnSetting(bool visible, int width, int position);

// Column index to whether the column may be shown; empty: every column may.
using THLAvailableColumns = std::map<int, bool>;

struct THLHeaderState {
    int SortColumn = -1;
    int SortDirection = 0; // 0 ascending, 1 descending
    int AutoSizeIndex = -1;
};

// Reads the columns and the sorting from the section: the "Col" keys (or the older "ColWidth", "ColVisible" and
// "ColPos" keys where "Col" is missing), widths stored at 96 dpi and scaled to the monitor; positions only for
// draggable columns when the header allows dragging; a column the availability refuses stays hidden. The sort
// column is taken only when some column allows clicks.
void HLReadHeaderState(const TqdMemIniFile& store, const std::string& section, THLTreeColumns& columns,
                       THLHeaderState& header, const THLAvailableColumns& available, bool headerDragAllowed, int dpi);
// Writes the "Col" keys, "SortColumn", "SortDirection" and, when 0 or more, "AutoSizeIndex". A section that still
// has "ColWidth0" and no "Col0" is converted first (convertLegacy, run on the whole store).
void HLWriteHeaderState(TqdMemIniFile& store, const std::string& section, const THLTreeColumns& columns,
                        const THLHeaderState& header, bool headerDragAllowed,
                        const std::function<void(TqdMemIniFile&)>& convertLegacy);

// "ExpandState": the keys as lines separated by CR LF, every character as two upper-case hexadecimal digits.
std::string HLEncodeExpandState(const std::vector<std::string>& keys);
// False (and no keys) for a text that is no such hex text.
bool HLDecodeExpandState(const std::string& hex, std::vector<std::string>& keys);

// "ToolbarButtons": the command ids whose entry is false, joined by semicolons.
std::string HLFormatToolbarButtons(const std::map<int, bool>& visibleButtons);
// With a non-empty text and entries: every entry set true, then every listed id false (ids without an entry
// stay without one).
void HLApplyToolbarButtons(std::map<int, bool>& visibleButtons, const std::string& text);

// --- saved views ------------------------------------------------------------------------------------------------
// The name of the view in the slot; "-" for a free slot.
std::string HLTreeViewName(const TqdMemIniFile& store, const std::string& treeGuid, int slot);
struct THLTreeViewSlot {
    int Slot = 0;
    std::string Name;
};
// The used slots in ascending order.
std::vector<THLTreeViewSlot> HLTreeViews(const TqdMemIniFile& store, const std::string& treeGuid);
int HLTreeViewCount(const TqdMemIniFile& store, const std::string& treeGuid);
// The slot whose name equals ignoring case; else the first free slot; else -1.
int HLFindTreeViewSlot(const TqdMemIniFile& store, const std::string& treeGuid, const std::string& name);
// The view's caption on the views toolbar: the name up to its first "[", trimmed.
std::string HLTreeViewButtonCaption(const std::string& name);

} // namespace hl
