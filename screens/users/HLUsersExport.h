#pragma once
// The export of the user list: the listed users with their main workgroup as CSV ("," separated), as the XML data
// file of "users" or as a workbook after its options; the clipboard is not offered.
#include "exchange/HLFuncsExport.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/lists/HLFuncsTreeSQL.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// The numbers of the user rows of the list, each once, in tree order.
std::vector<std::string> HLUsersExportKeys(const THLTreeNodes& nodes);
// The statement of the users (empty without any); users without a main workgroup are not in it.
THLListSQL HLUsersExportSQL(const std::vector<std::string>& users);
// The workbook's columns.
void HLUsersExportColumns(THLExportOptions& options);
// Writes the listed users; showOptions false: cancelled (empty: accepted). False without users, when cancelled or
// when nothing was written; fileName then holds the file.
bool HLUsersExportToFile(const THLTreeNodes& nodes, THLADConnection& connection, THLExportmode mode,
                         std::string& fileName, const std::function<bool(THLExportOptions&)>& showOptions = {},
                         const std::string& treeGuid = {});

} // namespace hl
