#pragma once
// Message dialogs in tests: an interaction backend that answers every dialog with a fixed identifier and keeps
// the captions and texts it was shown.
#include "core/qdHLDialogsExtInteraction.h"

#include <string>
#include <vector>

namespace hl::test {

class TScriptedDialogs : public THLDialogInteraction {
public:
    explicit TScriptedDialogs(int answer) : fAnswer(answer) {}
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        Captions.push_back(dialog.Instruction);
        Texts.push_back(dialog.Content);
        return fAnswer;
    }
    bool ExecuteInputDialog(THLInputDialogRequest&) override { return true; }
    void CloseMessageDialogs(TqdTaskDialogFormType) override {}
    bool IsLeftShiftDown() const override { return false; }
    std::string ApplicationTitle() const override { return "Horalog"; }
    std::vector<std::string> Captions, Texts;

private:
    int fAnswer;
};

} // namespace hl::test
