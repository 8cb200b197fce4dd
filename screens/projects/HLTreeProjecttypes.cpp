/*
 * Each database row becomes a node holding a typed record, and later questions about a node go
 * through that record. HLProjecttypeRecOf is the common gate: styling, dragging and the selection
 * text treat a node without such a record as no project type.
 */
#include "screens/projects/HLTreeProjecttypes.h"

#include "core/qdGraphicFuncs.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"

#include <vector>

namespace hl {

const TProjecttypeRec* HLProjecttypeRecOf(const THLTreeNode* node) {
    // The pointer form of any_cast gives null for a record of another type instead of throwing.
    return node && node->Kind == ntptProjecttype ? std::any_cast<TProjecttypeRec>(&node->Record) : nullptr;
}

THLProjecttypesList::THLProjecttypesList(TqdHLListCore& core) {
    core.ClassName = kHLProjecttypesListClass;
    core.Objectname = "Projekttypen";
    core.KeyField = "projecttype_nr";
}

void THLProjecttypesList::DeclareColumns(const TqdHLListCore&, THLTreeColumns& columns) {
    HLAddColumn(columns, "Projekttyp", 200, 60, -1, true);
}

THLListSQL THLProjecttypesList::BuildSQL(const TqdHLListCore&) {
    return {"select projecttype_nr, typename, icon, active from projecttypes where storniert is null order by typename",
            {}};
}

void THLProjecttypesList::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    THLColumnMap columns(row);
    TProjecttypeRec rec;
    rec.projecttype_nr = columns.Text(row, "projecttype_nr");
    rec.name = columns.Text(row, "typename");
    rec.active = columns.Integer(row, "active") != 0;
    const int icon = columns.Integer(row, "icon");
    node.Key = rec.projecttype_nr;
    node.Kind = ntptProjecttype;
    // An icon of 0 becomes -1, so the list never gets 0 as an index; 7 stays 7.
    node.ImageIndex = icon == 0 ? -1 : icon;
    node.Values = {rec.name};
    node.Record = rec;
}

std::optional<THLCellStyle> THLProjecttypesList::CellStyle(const TqdHLListCore&, const THLTreeNode& node, int) const {
    const TProjecttypeRec* r = HLProjecttypeRecOf(&node);
    if (!r || r->active) return std::nullopt;
    THLCellStyle style;
    style.FontColor = clGray;
    return style;
}

bool THLProjecttypesList::CanDrag(const TqdHLListCore&, const THLTreeNode& node) const {
    return HLProjecttypeRecOf(&node) != nullptr;
}

std::string HLSelectedProjecttype_Nr(const TqdHLListCore& list) {
    const THLTreeNode* focused = list.Nodes().Find(list.FocusedKey());
    if (!HLProjecttypeRecOf(focused)) focused = nullptr;
    std::vector<const THLTreeNode*> selected;
    for (const THLTreeNode* node : list.Nodes().All())
        if (node->Selected && HLProjecttypeRecOf(node)) selected.push_back(node);
    // Below two selected rows the focus wins, even unselected: with A focused and only B selected
    // the result is A.
    if (selected.size() < 2) return focused ? focused->Key : selected.empty() ? std::string() : selected.front()->Key;
    std::string text;
    const auto add = [&text](const THLTreeNode* node) { text += (text.empty() ? "" : ";") + node->Key; };
    // With C focused and A, B and C selected the text is C;A;B. A focused row outside the
    // selection is left out.
    if (focused && focused->Selected) add(focused);
    for (const THLTreeNode* node : selected)
        if (node != focused || !focused->Selected) add(node);
    return text;
}

} // namespace hl
