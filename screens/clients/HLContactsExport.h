#pragma once
// The export of the contact list: the contacts of the list's last statement, in its order, with their client's
// number and name, to a CSV file or a workbook (every contact number a bound value).
#include "screens/clients/HLClientsExport.h"

#include <string>
#include <vector>

namespace hl {

using THLContactsExportContext = THLClientsExportContext;

// The export statement: the contacts (not deleted, their client not deleted) with the client's number and name.
THLListSQL HLContactsExportSQL(const std::vector<std::string>& contactNrs);
// The workbook columns of the export (the user fields not shown).
void HLContactsExportColumns(THLExportOptions& options);
// Exports the contacts of the list's last statement; as HLListExportToFile.
bool HLContactsExportToFile(THLADConnection& connection, const THLListSQL& lastRead, THLExportmode mode,
                            std::string& fileName, bool exportGuids, const THLContactsExportContext& context);

} // namespace hl
