#pragma once
// The rows of the user list as a tree: the group rows of the list's grouping, the user rows with their records
// (TUserRec), the all-users row, the group counts, and what each cell shows: its text, its static text, its look,
// its hint and the order of two rows. A read passes the rows of the list query, in its order, to one builder.
#include "core/HLHook.h"
#include "screens/users/HLTreeUsersBase.h"
#include "ui/lists/HLFuncsTreeCellStyle.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <string>

namespace hl {

class THLDataSet;

// The colours of the rows (BGR as TColor).
inline constexpr TColor kHLUsersGroupColor = 0x800000;            // group rows: navy
inline constexpr TColor kHLUsersInactiveColor = 0xC0C0C0;         // inactive users and built-in administrators: silver
inline constexpr TColor kHLUsersSelectedInactiveColor = 0x808080; // the same selected: grey
inline constexpr TColor kHLUsersMarkedColor = 0x0000FF;           // contradicting assignments: red
inline constexpr TColor kHLUsersCheckedColor = 0xF1E1E1;          // a checked row, blended with 145 of 255

// The look-ups of the list's context on the list's connection (else the context's): the workgroup name (read while
// workgroups are on) and the price-group name of the price model's cache (read while it is empty).
std::string HLUsersWorkgroupName(const TqdHLTreeUsersBase& list, THLADConnection* connection,
                                 const std::string& workgroupNr);
std::string HLUsersPricegroupName(const TqdHLTreeUsersBase& list, THLADConnection* connection,
                                  const std::string& pricegroupNr);

// What the rows look up beside the query.
struct THLUsersRowServices {
    THLHook<std::string(const TqdHLTreeUsersBase& list, THLADConnection* connection, const std::string& workgroupNr)>
        WorkgroupName = &HLUsersWorkgroupName;
    THLHook<std::string(const TqdHLTreeUsersBase& list, THLADConnection* connection, const std::string& pricegroupNr)>
        PricegroupName = &HLUsersPricegroupName;
    // The anonymous name's letter of a row (0-25); -1 (the default): a random one.
    std::function<int()> AnonymousNumber = [] { return -1; };
};

// The record of a node; null for a node without one.
TUserRec* HLUserRecOf(THLTreeNode* node);
const TUserRec* HLUserRecOf(const THLTreeNode* node);

class THLUsersTreeBuilder {
public:
    // applicationVersionMax: the highest program version seen so far (it only grows while the list exists).
    // The look-ups read on the connection (null: the list context's).
    THLUsersTreeBuilder(const TqdHLTreeUsersBase& list, THLTreeNodes& nodes, THLUsersRowServices services,
                        std::string applicationVersionMax, THLADConnection* connection);
    // The all-users row, first at root level.
    THLTreeNode* AddAllUsersRow();
    // Adds the user of the dataset's current row under its group row (a new one when the key changes) and returns
    // its node. With singleItem the user's existing row is updated and moved under the group of its new key; the
    // group rows left empty go.
    THLTreeNode* AddItem(THLDataSet& row, bool singleItem = false);
    const std::string& ApplicationVersionMax() const { return fVersionMax; }

private:
    std::string Text(THLDataSet& row, const char* name) const;
    int Integer(THLDataSet& row, const char* name) const;
    double Float(THLDataSet& row, const char* name) const;
    // The group key of the row and the caption and kind its group row gets.
    std::string GroupKey(THLDataSet& row, TUserRec& group) const;

    const TqdHLTreeUsersBase& fList;
    THLTreeNodes& fNodes;
    THLUsersRowServices fServices;
    THLADConnection* fConnection;
    THLColumnMap fColumns;
    std::string fVersionMax;
    std::string fGroupKey;
    bool fHasGroupKey = false;
    THLTreeNode* fGroupNode = nullptr;
};

// Every group and all-users row counts the user rows below it (children and grandchildren).
void HLUsersUpdateGroupCounts(THLTreeNodes& nodes);

// What a cell shows: the text (an empty value as one blank), and the static text "/ n" of counted group rows.
struct THLUsersCellContext {
    int FirstVisibleColumn = 0;
    bool BothModules = false; // project and work time both on: the access modes read "Nur ..."
    TFormatSettings Format = FormatSettings();
};
std::string HLUsersCellText(const TUserRec& rec, int column, const THLUsersCellContext& ctx);
std::string HLUsersStaticText(const TUserRec& rec, int column, const THLUsersCellContext& ctx);
// The texts of every node's columns.
void HLUsersFillTexts(THLTreeNodes& nodes, const THLUsersCellContext& ctx);

// The order of two rows by a column (-1, 0, 1); the all-users row first in either direction (direction 1 reverses
// the answer afterwards, so against it the answer is turned already).
int HLUsersCompare(const TUserRec& a, const TUserRec& b, int column, int direction = 0);

// The version is outdated against the highest version seen (compared as texts).
bool HLUsersVersionOutdated(const TUserRec& rec, const std::string& versionMax);
// The hint of a row: its comment; with the administrator hints the outdated version and the lines of the two
// assignment checks; cut to 1000 characters.
std::string HLUsersHint(const TUserRec& rec, bool adminHints, const std::string& versionMax);
// The look of a cell (font colour and style, the checked background, the drop-down mark of the set-value cells,
// the outdated-version picture).
struct THLUsersLookContext {
    bool AdminHints = false, WorkgroupsActive = false, ReadOnly = false, CellMenus = true;
    std::string VersionMax;
};
THLCellStyle HLUsersCellStyle(const THLTreeNode& node, int column, const THLUsersLookContext& ctx);

// The tree as text, one row a line indented by two blanks a level: the kind's letter (U user, W workgroup,
// G user group, M other group, A all users), the shown name (group caption or last name) and the count of group rows
// after a "/".
std::string HLUsersTreeDump(const THLTreeNodes& nodes);

} // namespace hl
