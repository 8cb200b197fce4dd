#pragma once
// The project-type list (TqdHLTreeProjecttypes) on the list core: one row per project type the database holds (not
// deleted), by name, with its picture; inactive types in grey. Its rows are dragged onto a workgroup list, whose drop
// assigns the list's selection (HLSelectedProjecttype_Nr) to the workgroup.
#include "ui/lists/HLFuncsTreeList.h"

#include <string>

namespace hl {

// The class name the list's drags carry.
inline constexpr const char* kHLProjecttypesListClass = "TqdHLTreeProjecttypes";

enum THLProjecttypeNodeType : std::uint8_t { ntptProjecttype = 1 };

struct TProjecttypeRec {
    std::string projecttype_nr, name;
    bool active = true;
};
const TProjecttypeRec* HLProjecttypeRecOf(const THLTreeNode* node);

class THLProjecttypesList : public IHLListDefinition {
public:
    // The core must outlive the definition.
    explicit THLProjecttypesList(TqdHLListCore& core);

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& list) override;
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override;
    bool CanDrag(const TqdHLListCore& list, const THLTreeNode& node) const override;
};

// The list's selection as a drop reads it: the focused project type's number; while several rows are selected, the
// focused row's number first when it is one of them, then the other selected project types in tree order, joined by
// ";". Empty when no project-type row is focused or selected.
std::string HLSelectedProjecttype_Nr(const TqdHLListCore& list);

} // namespace hl
