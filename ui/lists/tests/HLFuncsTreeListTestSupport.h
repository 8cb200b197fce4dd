#pragma once
// A small list of four declared columns over a memory parameter store, and a dialog backend that answers every
// question with Yes (or No) and records the captions.
#include "ui/lists/HLFuncsTreeList.h"

#include "core/qdHLDialogsExtHeadless.h"
#include "core/qdHLDialogsExtInteraction.h"

#include <memory>
#include <string>
#include <vector>

namespace hl::test::lists {

inline constexpr const char* kGuid = "{0A0B0C0D-1111-2222-3333-444455556666}";

class TAnswerDialogs : public THLHeadlessDialogInteraction {
public:
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        Captions.push_back(dialog.Instruction);
        if (dialog.CustomButtons.size() >= 2) return dialog.CustomButtons[Yes ? 0 : 1].Id;
        return Yes ? HLDialogIdYes : HLDialogIdNo;
    }
    bool Yes = true;
    std::vector<std::string> Captions;
};

// The four columns "Kunde", "Nummer", "Stichworte" and "Feld 1" of the clients; "Feld 1" cannot be dragged.
inline void DeclareFourColumns(TqdHLListCore&, THLTreeColumns& columns) {
    HLAddColumn(columns, "Kunde", 200, 50, -1, true, hlcaLeft, 0, "clientname");
    HLAddColumn(columns, "Nummer", 80, 40, -1, true, hlcaRight, 0, "clientid");
    HLAddColumn(columns, "Stichworte", 120, 40, -1, true, hlcaLeft, 0, "keywords");
    HLAddColumn(columns, "Feld 1", 100, 40, -1, true, hlcaLeft, kHLDefaultColumnOptions & ~hlcoDraggable,
                "userdefined1");
}

// A list over the store, not yet initialised. A store without text counts as having no settings, so that every
// test store holds a line first.
inline std::unique_ptr<TqdHLListCore> MakeList(TqdMemIniFile& store) {
    if (store.Text().empty()) store.WriteString("Config", "Started", "1");
    auto list = std::make_unique<TqdHLListCore>();
    list->SetTreeGUID(kGuid);
    list->Store = &store;
    list->DeclareColumns = DeclareFourColumns;
    list->Objectname = "Kunden";
    list->VisibilityFacts = [] {
        THLVisibilityFacts f;
        f.HasRight = [](const std::string&) { return true; };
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
