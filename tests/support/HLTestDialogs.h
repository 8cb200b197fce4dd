#pragma once
// Message dialogs in tests: interaction backends that keep the captions and texts they were shown, answering
// every dialog with a fixed identifier (TScriptedDialogs), as the headless backend of the servers does unless
// the test chose an answer (TRecordingHeadlessDialogs), or with the answers of a script in turn (TQueuedDialogs).
#include "core/qdHLDialogsExtHeadless.h"
#include "core/qdHLDialogsExtInteraction.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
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

// Records every dialog and answers with Answer, or with the headless backend's answer while Answer is 0; counts
// the input dialogs, which get the headless backend's answer.
class TRecordingHeadlessDialogs : public THLHeadlessDialogInteraction {
public:
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        Shown.push_back({dialog.Instruction, dialog.Content});
        return Answer ? Answer : THLHeadlessDialogInteraction::ExecuteTaskDialog(dialog);
    }
    bool ExecuteInputDialog(THLInputDialogRequest& request) override {
        ++Inputs;
        return THLHeadlessDialogInteraction::ExecuteInputDialog(request);
    }
    int Inputs = 0;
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

// Records "caption|text" and the icon of every dialog and answers the questions in turn with the identifiers of
// Answers, with No once the script is used up.
// ByCustomButton: a dialog with fewer than two buttons (custom, else common) gets the headless backend's answer and
// takes nothing from the script; the others get their first button for an answer of Yes, their second for any
// other.
// ScriptInput: input dialogs are recorded ("caption|prompt|text|width") and answered with InputText (cancelled
// while InputOk is false); without it they get the headless backend's answer.
class TQueuedDialogs : public THLHeadlessDialogInteraction {
public:
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        Shown.push_back(dialog.Instruction + "|" + dialog.Content);
        Icons.push_back(dialog.CustomIcon.ResourceName());
        const std::vector<TqdTaskDialogButton>& row =
            dialog.HasCustomButtons() ? dialog.CustomButtons : dialog.CommonButtons;
        if (ByCustomButton && row.size() < 2) return THLHeadlessDialogInteraction::ExecuteTaskDialog(dialog);
        const int answer = Answers.empty() ? HLDialogIdNo : Answers.front();
        if (!Answers.empty()) Answers.pop_front();
        if (ByCustomButton) return row[answer == HLDialogIdYes ? 0 : 1].Id;
        return answer;
    }
    bool ExecuteInputDialog(THLInputDialogRequest& request) override {
        if (!ScriptInput) return THLHeadlessDialogInteraction::ExecuteInputDialog(request);
        Shown.push_back(request.Caption + "|" + request.Prompt + "|" + request.Text + "|" +
                        std::to_string(request.Width));
        if (!InputOk) return false;
        request.Text = InputText;
        return true;
    }
    std::deque<int> Answers;
    bool ByCustomButton = false;
    bool ScriptInput = false;
    bool InputOk = true;
    std::string InputText;
    std::vector<std::string> Shown, Icons;
};

// Installs a backend of the kind, made with the arguments given, for the lifetime of the object; the default
// backend again after it.
template <class TDialogs> class TInstalledDialogs {
public:
    template <class... TArgs>
    explicit TInstalledDialogs(TArgs&&... args) : fDialogs(std::make_shared<TDialogs>(std::forward<TArgs>(args)...)) {
        HLSetDialogInteraction(fDialogs);
    }
    ~TInstalledDialogs() { HLSetDialogInteraction(nullptr); }
    TInstalledDialogs(const TInstalledDialogs&) = delete;
    TInstalledDialogs& operator=(const TInstalledDialogs&) = delete;
    TDialogs& operator*() { return *fDialogs; }
    TDialogs* operator->() { return fDialogs.get(); }
    const std::shared_ptr<TDialogs>& Dialogs() const { return fDialogs; }

private:
    std::shared_ptr<TDialogs> fDialogs;
};

} // namespace hl::test
