#pragma once
// Message dialogs in tests: interaction backends that keep the captions and texts they were shown, answering
// every dialog with a fixed identifier (TScriptedDialogs) or as the headless backend of the servers does unless
// the test chose an answer (TRecordingHeadlessDialogs).
#include "core/qdHLDialogsExtHeadless.h"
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

// A dialog shown: its caption and text.
struct TShownDialog {
    std::string Caption;
    std::string Text;
};

// Records every dialog and answers with Answer, or with the headless backend's answer while Answer is 0.
class TRecordingHeadlessDialogs : public THLHeadlessDialogInteraction {
public:
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        Shown.push_back({dialog.Instruction, dialog.Content});
        return Answer ? Answer : THLHeadlessDialogInteraction::ExecuteTaskDialog(dialog);
    }
    // Whether a dialog with this caption and text was shown.
    bool WasShown(const std::string& caption, const std::string& text) const {
        for (const TShownDialog& d : Shown)
            if (d.Caption == caption && d.Text == text) return true;
        return false;
    }
    // The captions of the dialogs shown, in order.
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const TShownDialog& d : Shown) captions.push_back(d.Caption);
        return captions;
    }
    int Answer = 0;
    std::vector<TShownDialog> Shown;
};

} // namespace hl::test
