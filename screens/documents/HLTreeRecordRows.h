#pragma once
// What the document and note lists' trees do alike: the fields of a row as the builders (and the document dialog)
// read them, the conditions added to a list's statement with their bound values, the security-level conditions of a
// user who is not an administrator, and the list definition whose builder places the rows itself (the core's node
// of each query row is a scratch node; the builder adds the group, folder or category rows and the record rows in
// the query's order). Plain C++.
#include "core/HLDateTime.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <memory>
#include <string>

namespace hl {

class THLUserContext;

// A field of the current row; a field the statement does not select or a null reads empty (0).
std::string HLRowText(THLDataSet& row, const char* name);
int HLRowInt(THLDataSet& row, const char* name);
TDateTime HLRowDate(THLDataSet& row, const char* name);

// The condition added to the statement's WHERE with its values (an empty condition adds nothing); a value of a name
// the statement already binds takes its place.
void HLListCondition(THLListSQL& sql, const std::string& condition, const THLDBParams& params = THLDBParams());
void HLListCondition(THLListSQL& sql, const std::string& condition, const char* name, const Variant& value);

// For a user who is not an administrator: the security level of the record (alias recordAlias, none: no record
// condition) and, with projects, of the project (p), its main project (pp) and the client (c) at most the user's
// (":seclevel") or unset.
void HLListSecurityConditions(THLListSQL& sql, const THLUserContext& user, const char* recordAlias, bool projects);

// A list definition whose rows TBuilder places: BeginRows makes the builder over the core's nodes and a copy of the
// filter, every query row goes to its AddItem, and EndRows drops it and hands the built nodes to RowsBuilt (the
// group counts). The statement's filter takes the header's sort column (none: defaultSortColumn), its direction and
// the core's visibility mode.
template <class TFilter, class TBuilder> class THLBuiltListDefinition : public IHLListDefinition {
public:
    TFilter Filter;

    void BeginRows(TqdHLListCore& core) override {
        fRowFilter = Filter;
        fBuilder = std::make_unique<TBuilder>(core.ChangingNodes(), fRowFilter, fUser);
        BuilderMade(core, *fBuilder);
    }
    THLTreeNode* ParentOfRow(TqdHLListCore&, THLDataSet&) override {
        fScratch.Children.clear();
        return &fScratch;
    }
    void FillNode(TqdHLListCore&, THLTreeNode&, THLDataSet& row) override {
        if (fBuilder) fBuilder->AddItem(row);
    }
    void EndRows(TqdHLListCore& core) override {
        fScratch.Children.clear();
        fBuilder.reset();
        RowsBuilt(core.ChangingNodes());
    }
    // The user the list is read for.
    const THLUserContext& User() const { return fUser; }

protected:
    THLBuiltListDefinition(const THLUserContext& user, int defaultSortColumn)
        : fUser(user), fDefaultSortColumn(defaultSortColumn) {}
    // The builder of a read was made, before its first row.
    virtual void BuilderMade(TqdHLListCore&, TBuilder&) {}
    // The rows of a read are placed.
    virtual void RowsBuilt(THLTreeNodes& nodes) = 0;
    TFilter SQLFilter(const TqdHLListCore& core) const {
        TFilter filter = Filter;
        filter.SortColumn = core.Header().SortColumn < 0 ? fDefaultSortColumn : core.Header().SortColumn;
        filter.SortDescending = core.Header().SortDirection == 1;
        filter.Visibilitymode = core.Visibilitymode();
        return filter;
    }

    const THLUserContext& fUser;

private:
    int fDefaultSortColumn;
    std::unique_ptr<TBuilder> fBuilder;
    TFilter fRowFilter;
    THLTreeNode fScratch; // the core's node of each query row: the builder places the rows itself
};

} // namespace hl
