#pragma once
// The dialog backend of programs without a desktop (the servers) and of tests: shows nothing, writes each
// question with its answer to the debug log and gives the answer that nobody's input would give: the
// time-out answer of a dialog with a count-down, else its default button; input dialogs end with "OK" and the
// text unchanged.
#include "core/qdHLDialogsExtInteraction.h"

namespace hl {

class THLHeadlessDialogInteraction : public THLDialogInteraction {
public:
    explicit THLHeadlessDialogInteraction(std::string applicationTitle = std::string());
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override;
    bool ExecuteInputDialog(THLInputDialogRequest& request) override;
    void CloseMessageDialogs(TqdTaskDialogFormType) override {}
    bool IsLeftShiftDown() const override { return false; }
    std::string ApplicationTitle() const override { return fApplicationTitle; }

    // The identifier the headless backend answers a dialog with.
    static int DefaultAnswer(const TqdTaskDialog& dialog);

private:
    std::string fApplicationTitle;
};

} // namespace hl
