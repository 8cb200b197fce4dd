#pragma once
// What the lists of the company structure (departments, sites, workplaces) share beyond the list core: the group
// rows' keys and colour, the texts of supervisors and date ranges, the focus and expansion after a read, the
// gradient of ticked rows, the delete loop with its question, and the answer to the item-changed broadcast.
#include "core/HLDateTime.h"
#include "model/HLItemChanged.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <string>

namespace hl {

class THLADConnection;

inline constexpr TColor kHLWTGroupColor = 0x800000; // navy

// A condition with one bound value added to the statement's WHERE (nothing for an empty value), and the
// case-insensitive "contains" of a filter text on a field (nothing for an empty text).
void HLWTAddBoundCondition(THLListSQL& sql, const std::string& condition, const char* name, const std::string& value);
void HLWTAddContains(THLListSQL& sql, const std::string& field, const char* name, const std::string& filter);

// The key of a group row (group rows carry no record number).
std::string HLWTGroupKey(const std::string& group);
// The cached names of both supervisors joined by "; " (no leading separator without the first).
std::string HLWTSupervisorNames(const std::string& supervisor_nr, const std::string& supervisor2_nr,
                                THLADConnection* connection);
// The opening date as short date (empty when 0 or less), " - " and the closing date when above 0, then a blank.
std::string HLWTDateRangeText(TDateTime opened, TDateTime closed);
// The order of two dates by whole days.
int HLWTCompareDays(TDateTime a, TDateTime b);
// The index of the first visible column (0 when none is visible).
int HLWTFirstVisibleColumn(const TqdHLListCore& core);
// The ticked row's gradient from (225, 225, 255) to that colour 10 % darker.
void HLWTCheckedGradient(const THLTreeNode& node, THLCellStyle& style);

// The tree emptied.
void HLWTClearList(TqdHLListCore& core);
// After a read: every node expanded when the top level has fewer rows than the threshold, or always with force.
void HLWTExpandAfterRead(TqdHLListCore& core, int fewerThan, bool force);
// The node focused and selected alone, its parents expanded (nothing for null).
void HLWTFocusNode(TqdHLListCore& core, const THLTreeNode* node);

// The question of a delete: "Wollen Sie <article> <kind>\r\n\r\n\"<name cut to 80>\"\r\n\r\nwirklich löschen?" for
// one row, "Wollen Sie die %d <kinds> wirklich löschen?" for several.
std::string HLWTDeleteQuestion(int selected, const std::string& article, const std::string& kind,
                               const std::string& kinds, const std::string& name);

// The delete loop over the selected record rows (the focused one when none is selected): the question (with ask;
// caption "<kind> löschen", icon "icoDelete"), then per row the soft delete, the row removed and the broadcast;
// the next sibling of the last deleted row focused. The result of the last delete (false when declined).
struct THLWTDeleteRun {
    std::string Article, Kind, Kinds; // "die", "Abteilung", "Abteilungen"
    THLItemType ItemType = hlitStatus;
    // The record number of a row (empty: no record row) and its name for the question.
    std::function<std::string(const THLTreeNode&)> RecordNr, Name;
    std::function<bool(const std::string& nr)> DeleteInDB;
    // Removes the row of the number from the tree.
    std::function<void(const std::string& nr)> RemoveRow;
};
bool HLWTDeleteSelected(TqdHLListCore& core, const THLWTDeleteRun& run, const std::string& focused_nr, bool ask);

// The answer of a list to the broadcast of its item type while it is shown and initialised: the list read again,
// the row selected, removed, the status shown, or the one row read again.
class THLWTItemChangedReceiver : public THLItemChangedReceiver {
public:
    THLWTItemChangedReceiver(TqdHLListCore& core, THLItemType type) : fCore(core), fType(type) {}
    void ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate, const std::string& guid_nr,
                     const std::string& Data, const THLItemChangedReceiver* SelfControl) override;
    std::function<bool()> IsVisible; // empty: shown
    std::function<void(const std::string&nr)> Select, RemoveRow;
    std::function<void(const std::string& nr, bool clearSelection, bool select)> RereadRow;

private:
    TqdHLListCore& fCore;
    THLItemType fType;
};

} // namespace hl
