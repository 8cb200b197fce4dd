#pragma once
// The export of the listed projects: the query of their export columns (the projects bound, never written into
// the text), the workbook's columns and the file written as CSV or workbook. Plain C++.
#include "core/HLIncludesEnums.h"
#include "exchange/HLFuncsExport.h"
#include "screens/projects/HLTreeProjectsBase.h"
#include "ui/lists/HLFuncsTreeNodes.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// The projects of the listed project rows, in tree order, each once.
std::vector<std::string> HLProjectsExportKeys(const THLTreeNodes& nodes);
// The export query of the projects; the contact columns with contacts (the contact column shown and the right to
// see contacts); none without projects (empty text).
THLListSQL HLProjectsExportSQL(const TqdHLTreeProjectsBase& list, const std::vector<std::string>& projects,
                               bool contacts);
// The workbook's columns, in their order, as the rights and modules allow.
void HLProjectsExportColumns(const TqdHLTreeProjectsBase& list, bool contacts, THLExportOptions& options);
// Writes the listed projects as CSV (";" separated, with heading), as the XML data file of "projects" (the file asked
// for when none is named) or as a workbook after the options (showOptions false: cancelled; empty: accepted); the
// clipboard is not offered. False without projects, when
// cancelled or when nothing was written; fileName then holds the file.
bool HLProjectsExportToFile(const TqdHLTreeProjectsBase& list, const THLTreeNodes& nodes, THLADConnection& connection,
                            THLExportmode mode, std::string& fileName, bool exportGuids,
                            const std::function<bool(THLExportOptions&)>& showOptions = {},
                            const std::string& treeGuid = {});

} // namespace hl
