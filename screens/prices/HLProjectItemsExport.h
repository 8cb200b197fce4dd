#pragma once
// The project items list as a workbook ("Leistungen"): the item rows of the list's dataset (all, or the selected
// ones) with their numbers, names, dates, quantities, prices and totals, category, billing period, state, user,
// client and projects; the prices only with "Preise sichtbar", the user only without anonymised user names, the
// client only with the clients module.
#include "screens/prices/HLTreeProjectItems.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLMemTable;
class THLExportOptions;

// The rows as the workbook takes them.
std::unique_ptr<THLMemTable> HLProjectItemsExportDataset(const std::vector<THLProjectItemDatasetRow>& rows);
// The columns of the workbook (captions, types, widths, footer sums, shown at first).
void HLProjectItemsExportColumns(THLExportOptions& options, bool prices, bool anonymousUsers, bool clients);
// Writes the workbook into the folder (the desktop when empty) under "Leistungen.xlsx"; the options dialog may
// cancel. False without item rows. fileName receives the written file.
bool HLProjectItemsExportToFile(const std::vector<THLProjectItemDatasetRow>& rows, THLADConnection& connection,
                                const std::string& treeGuid, const std::string& folder, std::string& fileName,
                                bool prices, bool anonymousUsers, bool clients,
                                const std::function<bool(THLExportOptions&)>& showOptions = nullptr);

} // namespace hl
