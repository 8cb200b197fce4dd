#pragma once
// The project list's definition on the list core: its columns and its query, with the core's header state and
// visibility mode taken over before every statement.
#include "screens/projects/HLTreeProjectsBase.h"
#include "ui/lists/HLFuncsTreeList.h"

namespace hl {

class THLProjectsListBinding : public IHLListDefinition {
public:
    // The model must live as long as the binding.
    explicit THLProjectsListBinding(TqdHLTreeProjectsBase& list) : fList(list) {}

    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    // The statement's order builds the groups: a new sort order reads again.
    bool SortReads() const override { return true; }

private:
    TqdHLTreeProjectsBase& fList;
};

} // namespace hl
