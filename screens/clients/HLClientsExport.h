#pragma once
// The outputs of the client list beyond the screen: the export of the listed clients with their contacts (CSV, XML and
// workbook), the e-mail distribution list for the BCC field, and the map script that marks the contacts' addresses.
// Every client number is a bound value; every text the map script carries is written as an escaped script string.
#include "core/HLHook.h"
#include "exchange/HLFuncsExport.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// The export statement: one row per client and non-deleted contact (a client without contacts once, with empty
// contact fields; a client whose contacts are all deleted not at all), limited to the clients.
THLListSQL HLClientsExportSQL(const std::vector<std::string>& clientNrs);
// The workbook columns of the export.
void HLClientsExportColumns(THLExportOptions& options);

struct THLClientsExportContext {
    std::string TreeGuid; // the list's settings
    // The options dialog; false: cancelled. The list's widget shows it; until then the options are accepted as
    // they are.
    std::function<bool(THLExportOptions&)> ShowOptions = [](THLExportOptions&) { return true; };
    bool Silent = false; // no file dialog (tests)
    std::string Folder;  // the folder the file is proposed in; empty: the dialog's
};
// " (<field> = :<prefix>1)  OR  (<field> = :<prefix>2) ..." for the numbers, each a bound value; empty without
// numbers.
std::string HLNumbersCondition(const std::vector<std::string>& numbers, const std::string& field,
                               const std::string& prefix, THLDBParams& params);
// What a list exports: the statement of its last read and the column of its records' numbers, the export statement
// of those numbers, the workbook's columns, the table name and the title (the proposed file name too).
struct THLListExport {
    THLListSQL LastRead;
    std::string KeyField;
    THLHook<THLListSQL(const std::vector<std::string>&)> ExportSQL;
    THLHook<void(THLExportOptions&)> Columns;
    std::string Table, Title;
    THLEXExportObject Object = hleoClients;
};
// Exports the records of the list's last statement (empty: never read: false) to a CSV file (";", with heading), the
// XML data file of the table or a workbook after its options dialog; false for an empty list, a cancelled options
// dialog and every other mode.
bool HLListExportToFile(THLADConnection& connection, const THLListExport& list, THLExportmode mode,
                        std::string& fileName, bool exportGuids, const THLClientsExportContext& context);
// Exports the clients of the list's last statement (empty: never read: false) to a CSV file (";", with heading), an
// XML data file or a workbook; false for an empty list, a cancelled options dialog and every other mode. fileName
// receives the written file.
bool HLClientsExportToFile(THLADConnection& connection, const THLListSQL& lastRead, THLExportmode mode,
                           std::string& fileName, bool exportGuids, const THLClientsExportContext& context);

// The " , "-separated first e-mail addresses containing "@" of the contacts of the clients, by client name
// (duplicates stay).
std::string HLBuildEmailDistributionList(THLADConnection& connection, const std::vector<std::string>& clientNrs);
// The distribution-list command: without checked clients the hint to check some; else the list goes to the
// clipboard and the hint to paste it into the BCC field follows. False when nothing was copied.
bool HLClientsEmailDistributionCommand(THLADConnection& connection, const std::vector<std::string>& checked,
                                       const std::function<void(const std::string&)>& copyToClipboard);

// A text as a double-quoted script string: backslash, quotes, control characters, "<", ">", "&" and the two line
// separators escaped, so that no value ends the string or the page's script element.
std::string HLScriptStringLiteral(const std::string& text);
// The map script: the bounds object, then one "showAddress(<address>,false);" a line for every contact with an
// address of the checked clients (all clients with contacts when none is checked), by client name.
std::string HLClientsMapMarkersScript(THLADConnection& connection, const std::vector<std::string>& checked);

} // namespace hl
