#pragma once
// The time-entry list on the list core: its header (19 columns shown by the available columns, rights and
// modules), the query and the rows through the tree builder, the cell texts of every node after a read and the
// node order. What a window needs beyond the core; the widget is the generic list widget.
#include "screens/timestamps/HLTimestampsCells.h"
#include "screens/timestamps/HLTimestampsRows.h"
#include "screens/timestamps/HLTimestampsSums.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <memory>

namespace hl {

// The columns of the header in index order (THLTimestampsColumnIndex).
void HLTimestampsDeclareColumns(const TqdHLTreeTimestampsBase& list, THLTreeColumns& columns, int dpi = 96);

// The texts of every node's columns: the cell text, and the static text behind it after two blanks.
void HLTimestampsFillTexts(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                           THLTreeNodes& nodes);

// Connects the core to the model: columns, query, rows, footer and sums, texts, order and the objects' name. The model,
// the services and the cell context must live as long as the core.
class THLTimestampsListBinding {
public:
    THLTimestampsListBinding(TqdHLListCore& core, TqdHLTreeTimestampsBase& list, THLTimestampRowServices services,
                             THLTimestampCellContext ctx = {});
    // The rows of a dataset (sorted as the query sorts them) instead of a read, for fixtures and tests.
    void Fill(THLDataSet& rows);
    // The list totals of the last read (with a footer row).
    THLTimestampTotals Totals;

private:
    TqdHLListCore& fCore;
    TqdHLTreeTimestampsBase& fList;
    THLTimestampRowServices fServices;
    THLTimestampCellContext fCtx;
    std::unique_ptr<THLTimestampsTreeBuilder> fBuilder;
};

} // namespace hl
