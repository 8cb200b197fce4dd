// The headless dialog backend: log the question, give the unattended answer.
#include "core/qdHLDialogsExtHeadless.h"

#include "core/HLFuncsLog.h"
#include "core/qdHLDialogsExt.h"

namespace hl {

namespace {

// One log line per dialog: line breaks of the texts become blanks.
std::string OneLine(const std::string& text) {
    // Only the first character of a run of line breaks adds a blank; inBreak swallows the rest.
    // "A\r\n\r\nB" therefore becomes "A B", and a break at the end leaves one trailing blank.
    std::string result;
    result.reserve(text.size());
    bool inBreak = false;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            if (!inBreak) result += ' ';
            inBreak = true;
        } else {
            result += c;
            inBreak = false;
        }
    }
    return result;
}

// The caption wins, so a dialog that has a button with identifier 2 logs that button's caption;
// "(dismissed)" appears only when no button carries it. An identifier without a button, say 4, is
// logged as "#4".
std::string AnswerText(const TqdTaskDialog& dialog, int id) {
    if (const TqdTaskDialogButton* button = dialog.ButtonById(id)) return button->Caption;
    if (id == HLDialogIdCancel) return "(dismissed)";
    return "#" + std::to_string(id);
}

} // namespace

THLHeadlessDialogInteraction::THLHeadlessDialogInteraction(std::string applicationTitle)
    : fApplicationTitle(std::move(applicationTitle)) {}

// The order of the tests decides the answer. With DefaultButton 0 and custom buttons 100 and 101,
// no button matches 0, so the first custom button answers: 100.
int THLHeadlessDialogInteraction::DefaultAnswer(const TqdTaskDialog& dialog) {
    if (dialog.TimeOutActive) return HLDialogTimeOutButtonId(dialog);
    if (dialog.ButtonById(dialog.DefaultButton)) return dialog.DefaultButton;
    if (dialog.HasCustomButtons()) return dialog.CustomButtons.front().Id;
    if (!dialog.CommonButtons.empty()) return dialog.CommonButtons.front().Id;
    // Reached only when the dialog has no buttons at all. A default from 1 to 99 is then returned
    // as it stands; 0, a negative number or a custom identifier such as 100 falls through to OK.
    if (dialog.DefaultButton > 0 && dialog.DefaultButton < HLDialogIdFirstCustom) return dialog.DefaultButton;
    return HLDialogIdOK;
}

// Writes nothing back to the dialog, so VerifyChecked keeps the state the caller gave it.
int THLHeadlessDialogInteraction::ExecuteTaskDialog(TqdTaskDialog& dialog) {
    const int id = DefaultAnswer(dialog);
    std::string buttons;
    // Custom buttons come first, the order in which a dialog shows them.
    for (const std::vector<TqdTaskDialogButton>* row : {&dialog.CustomButtons, &dialog.CommonButtons})
        for (const TqdTaskDialogButton& button : *row) {
            if (!buttons.empty()) buttons += " | ";
            buttons += button.Caption;
        }
    HLWriteLogLine("Dialog \"" + OneLine(dialog.Instruction) + "\": " + OneLine(dialog.Content) + " [" + buttons +
                   "] -> " + AnswerText(dialog, id));
    return id;
}

bool THLHeadlessDialogInteraction::ExecuteInputDialog(THLInputDialogRequest& request) {
    // The request's Text is left out of the line, so the prefilled value of a password field does
    // not reach the log.
    HLWriteLogLine("Input dialog \"" + OneLine(request.Caption) + "\": " + OneLine(request.Prompt) + " -> OK");
    return true;
}

} // namespace hl
