#pragma once
// A small list of four declared columns over a memory parameter store, and a dialog backend that answers every
// question with Yes (or No) and records the captions.
#include "ui/lists/HLFuncsTreeList.h"

#include "core/qdHLDialogsExtHeadless.h"
#include "core/qdHLDialogsExtInteraction.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl::test::lists {

inline constexpr const char* kGuid = "{0A0B0C0D-1111-2222-3333-444455556666}";

class TAnswerDialogs : public THLHeadlessDialogInteraction {
public:
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        Captions.push_back(dialog.Instruction);
        const auto& row = dialog.HasCustomButtons() ? dialog.CustomButtons : dialog.CommonButtons;
        if (row.size() >= 2) return row[Yes ? 0 : 1].Id;
        return Yes ? HLDialogIdYes : HLDialogIdNo;
    }
    bool Yes = true;
    std::vector<std::string> Captions;
};

// The four columns "Kunde", "Nummer", "Stichworte" and "Feld 1" of the clients; "Feld 1" cannot be dragged.
inline void DeclareFourColumns(const TqdHLListCore&, THLTreeColumns& columns) {
    HLAddColumn(columns, "Kunde", 200, 50, -1, true, hlcaLeft, 0, "clientname");
    HLAddColumn(columns, "Nummer", 80, 40, -1, true, hlcaRight, 0, "clientid");
    HLAddColumn(columns, "Stichworte", 120, 40, -1, true, hlcaLeft, 0, "keywords");
    HLAddColumn(columns, "Feld 1", 100, 40, -1, true, hlcaLeft, kHLDefaultColumnOptions & ~hlcoDraggable,
                "userdefined1");
}

// A definition whose answers are functions that a test sets; an empty one answers as the interface does.
class TFunctionDefinition : public IHLListDefinition {
public:
    std::function<void(const TqdHLListCore&, THLTreeColumns&)> OnDeclareColumns;
    std::function<THLListSQL(const TqdHLListCore&)> OnBuildSQL;
    std::function<THLTreeNode*(TqdHLListCore&, THLDataSet&)> OnParentOfRow;
    std::function<void(TqdHLListCore&, THLTreeNode&, THLDataSet&)> OnFillNode;
    std::function<THLCellStyle(const TqdHLListCore&, const THLTreeNode&, int)> OnCellStyle;
    std::function<bool()> OnHasFilter, OnHasBlinkingItems;
    std::function<bool(const std::string&)> OnActionNew, OnActionEdit, OnActionDelete;
    std::function<bool(const std::string&, bool)> OnPrint;
    std::function<std::unique_ptr<TqdHLListCore>()> OnCreateNewTreeView;
    std::function<bool(TqdHLListCore&, const std::string&)> OnRead;

    void DeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns) override {
        if (OnDeclareColumns) OnDeclareColumns(list, columns);
    }
    THLListSQL BuildSQL(const TqdHLListCore& list) override { return OnBuildSQL ? OnBuildSQL(list) : THLListSQL(); }
    THLTreeNode* ParentOfRow(TqdHLListCore& list, THLDataSet& row) override {
        return OnParentOfRow ? OnParentOfRow(list, row) : nullptr;
    }
    void FillNode(TqdHLListCore& list, THLTreeNode& node, THLDataSet& row) override {
        if (OnFillNode) OnFillNode(list, node, row);
    }
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& list, const THLTreeNode& node,
                                          int column) const override {
        return OnCellStyle ? std::optional<THLCellStyle>(OnCellStyle(list, node, column)) : std::nullopt;
    }
    bool HasFilter() const override { return OnHasFilter && OnHasFilter(); }
    bool HasBlinkingItems() const override { return OnHasBlinkingItems && OnHasBlinkingItems(); }
    bool HasAction(THLListAction action) const override { return static_cast<bool>(Action(action)); }
    bool ExecuteAction(THLListAction action, const std::string& guid) override { return Action(action)(guid); }
    bool Print(const std::string& guid, bool preview) override { return OnPrint && OnPrint(guid, preview); }
    std::unique_ptr<TqdHLListCore> CreateNewTreeView() override {
        return OnCreateNewTreeView ? OnCreateNewTreeView() : nullptr;
    }
    bool Read(TqdHLListCore& list, const std::string& guid) override {
        return OnRead ? OnRead(list, guid) : IHLListDefinition::Read(list, guid);
    }

private:
    const std::function<bool(const std::string&)>& Action(THLListAction action) const {
        return action == THLListAction::New    ? OnActionNew
               : action == THLListAction::Edit ? OnActionEdit
                                               : OnActionDelete;
    }
};

// A list core with a definition of functions of its own (Def).
class TTestList : public TqdHLListCore {
public:
    TTestList() { SetDefinition(&Def); }
    TFunctionDefinition Def;
    THLConnections Subscriptions; // a test's subscriptions to the list's events, ended with it
};

// A list over the store, not yet initialised. A store without text counts as having no settings, so that every
// test store holds a line first.
inline std::unique_ptr<TTestList> MakeList(TqdMemIniFile& store) {
    if (store.Text().empty()) store.WriteString("Config", "Started", "1");
    auto list = std::make_unique<TTestList>();
    list->SetTreeGUID(kGuid);
    list->Store = &store;
    list->Def.OnDeclareColumns = DeclareFourColumns;
    list->Objectname = "Kunden";
    list->Services.VisibilityFacts = [](const THLDesktopContext*, THLADConnection*) {
        THLVisibilityFacts f;
        f.User = THLDesktopUser(THLUserContext(), [](const std::string&) { return true; });
        return f;
    };
    return list;
}

class DialogsScope {
public:
    DialogsScope() : Dialogs(std::make_shared<TAnswerDialogs>()) { HLSetDialogInteraction(Dialogs); }
    ~DialogsScope() { HLSetDialogInteraction(nullptr); }
    std::shared_ptr<TAnswerDialogs> Dialogs;
};

} // namespace hl::test::lists
