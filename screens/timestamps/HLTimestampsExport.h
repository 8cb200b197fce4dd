#pragma once
// The outputs of a time-entry list: the table of its listed or selected entries (the source of the printed list
// and of the workbook export), the workbook export itself and the plain-text summary for the clipboard. Plain C++.
#include "data/HLFuncsDBCoreMemTable.h"
#include "exchange/HLFuncsExport.h"
#include "screens/timestamps/HLTreeTimestampsBase.h"
#include "ui/lists/HLFuncsTreeNodes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// The order the print table is meant to be read in: the index name, its ";"-separated fields and the descending
// field (empty when none).
struct THLTimestampsPrintIndex {
    std::string Name, Fields, DescFields;
};
// The index of the grouping and the header's sort column (-1: none) with its direction.
THLTimestampsPrintIndex HLTimestampsPrintIndex(const TqdHLTreeTimestampsBase& list, int sortColumn, bool descending);

// The entries the outputs take: all entry rows in tree order with fewer than two selected, else the selected ones.
std::vector<const THLTreeNode*> HLTimestampsOutputEntries(const THLTreeNodes& nodes);
// The print table of those entries. userName names a user key (the user filter's first user fills empty user
// names); empty: no such name.
std::unique_ptr<THLMemTable> HLTimestampsPrintDataset(const TqdHLTreeTimestampsBase& list, const THLTreeNodes& nodes,
                                                      const std::function<std::string(const std::string&)>& userName);

// What decides the offered columns of the workbook export beside the list's rights and modules.
struct THLTimestampsExportContext {
    bool AnonymousUsernames = false; // the user-name anonymisation
    std::string TreeGuid;            // the settings key of the export options
    std::string Folder;              // where the file goes; empty: the desktop folder
    // The name of the first filter user in the rows without a user name of their own (by default none).
    std::function<std::string(const std::string&)> UserName = [](const std::string&) { return std::string(); };
    // The options dialog: false when cancelled (by default the options are accepted as they are).
    std::function<bool(THLExportOptions&)> ShowOptions = [](THLExportOptions&) { return true; };
};
void HLTimestampsExportColumns(const TqdHLTreeTimestampsBase& list, const THLTimestampsExportContext& context,
                               THLExportOptions& options);
// The workbook export of the entries; false without a query run, without entries, when cancelled or when the
// workbook could not be written. fileName then holds the written file.
bool HLTimestampsExportToExcel(const TqdHLTreeTimestampsBase& list, const THLTreeNodes& nodes, bool queried,
                               THLADConnection& connection, const THLTimestampsExportContext& context,
                               std::string& fileName);

// The clipboard text of the selected entries in tree order ("Zeiten", one line each, the sum last) and their
// number; the optional parts only for the visible columns (empty: every column). The internal price is in the
// system currency (sysCurrencyLcid), the external one in the entry's.
std::string HLTimestampsClipboardText(const THLTreeNodes& nodes, const std::function<bool(int column)>& columnVisible,
                                      int sysCurrencyLcid, int& count);

} // namespace hl
