#pragma once
// The export of the listed history entries: the query of their export columns (the entries bound, never written
// into the text), the workbook's columns and the file written as CSV or workbook. Plain C++.
#include "data/HLFuncsDBKind.h"
#include "exchange/HLFuncsExport.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

struct THLHistoryExportSettings {
    bool ClientsModule = true;       // the client columns
    bool AnonymousUsernames = false; // no user column
    std::string TreeGuid;            // the options' settings
};

// The entries of the listed entry rows, in tree order.
std::vector<std::string> HLHistoryExportKeys(const THLTreeNodes& nodes);
// The export query of the entries that are still not deleted; empty text without entries.
THLListSQL HLHistoryExportSQL(const std::vector<std::string>& entries, bool clientsModule, THLDBKind kind);
// The workbook's columns, in their order.
void HLHistoryExportColumns(const THLHistoryExportSettings& settings, THLExportOptions& options);
// Writes the listed entries as CSV (comma separated, with heading) or as a workbook after the options (showOptions
// false: cancelled; empty: accepted). Another mode says "Es wurden keine Einträge gefunden.". False without
// entries, when cancelled or when nothing was written; fileName then holds the file.
bool HLHistoryExportToFile(const THLTreeNodes& nodes, THLADConnection& connection, THLExportmode mode,
                           std::string& fileName, const THLHistoryExportSettings& settings,
                           const std::function<bool(THLExportOptions&)>& showOptions = {});

} // namespace hl
