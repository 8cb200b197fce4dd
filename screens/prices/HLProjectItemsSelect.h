#pragma once
// The open project items that an invoice can still take ("Auswahl Leistungsposten"), without widgets: billed
// items that are neither marked invoiced nor on an invoice item, of a client, a project with its subprojects, a
// user, a category, a name part and a period, as far as the user may see them; one row with a check box each
// (date, name, quantity, prices, total, user, comment), and the count line. Plain C++; every outside value bound.
#include "core/HLIncludesRecords.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <string>

namespace hl {

class THLUserContext;

enum THLProjectItemsSelectColumn : int {
    hlpiscDate,             // "Datum"
    hlpiscName,             // "Leistung"
    hlpiscQuantity,         // "Menge"
    hlpiscPricePayable,     // "Einkaufspreis"
    hlpiscPriceAccountable, // "Verkaufspreis"
    hlpiscTotalAccountable, // "Gesamt (VK)"
    hlpiscUsername,         // "Mitarbeiter"
    hlpiscComment,          // "Kommentar"
    hlpiscCount
};

// The text of a cell and its grey second text (the unit after the quantity).
std::string HLProjectItemsSelectCellText(const TProjectItemRec& r, int column, std::string* second = nullptr);
// "Gefundene Leistungsposten: %d" without ticks, else "Gewählte Leistungsposten: %d".
std::string HLProjectItemsSelectCountText(int listed, int ticked);

class THLProjectItemsSelectBinding : public IHLListDefinition {
public:
    std::string Client_Nr, Project_Nr, User_Nr, Category_Nr, SearchText;
    TDateTime From = 0, Till = 0;
    const THLUserContext* User = nullptr;
    bool WorkgroupsActive = false;

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& list, const THLTreeNode& node, int column) const override;
    // A double click on a row: the window's answer (the item dialog).
    std::function<bool(const THLTreeNode&)> OnDoubleClick = [](const THLTreeNode&) { return false; };
    bool DoubleClick(const THLTreeNode& node) override { return OnDoubleClick(node); }
    // The popup menu of the commands table, DefaultCommand its default (bold) item.
    int DefaultCommand = -1;
    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& list, int column) const override;
};

} // namespace hl
