// The domain layer's questions answered by the desktop: the task services (the running task of the desktop's user,
// its stop, the done dialog), the assignment services (the price group of a new project member, asked in its dialog)
// and the start requests that the lists broadcast for whoever measures the time.
#include "screens/library/widgets/HLDesktopLibraryParts.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLItemChangedChain.h"
#include "model/prices/HLPrices.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <memory>
#include <utility>

namespace hl {

namespace {

QWidget* OwnerForm(THLDialogOwner owner) {
    return static_cast<QWidget*>(owner);
}

// The running task is the one of the desktop user's open entry; completing it stops that entry through the
// desktop's time measurement first. The notes of a start or stop pass on the desktop.
class TLibraryTaskServices : public THLTaskServices {
public:
    explicit TLibraryTaskServices(THLDesktopLibrary::TState& s) : fState(s) {}

    std::string ActiveTodoNr() override {
        THLADConnection* c = fState.Connection();
        const std::string& user = fState.Context->User.UserNr();
        if (!c || user.empty()) return std::string();
        const std::string todo = GetRunningTodoNr(*c, user);
        return HLCheckGuidEmpty(todo) ? std::string() : todo;
    }
    // (the running task is read from the entry each time: nothing is kept to clear)
    void ClearActiveTodoNr() override {}
    void StopProject(THLDialogOwner owner) override {
        if (const std::optional<THLTimeContext> time = fState.Time(OwnerForm(owner))) hl::StopProject(*time);
    }
    bool ShowTaskDoneDialog(THLDialogOwner owner, const std::string& caption, const std::string& dateLabel,
                            const std::string& stateLabel, const std::string& commentLabel, const std::string& mruName,
                            TDateTime& doneDate, int& state, std::string& comment) override {
        TDateTime date = doneDate;
        if (!InputTaskState(OwnerForm(owner), caption, {dateLabel, stateLabel, commentLabel}, mruName, state, comment,
                            date))
            return false;
        doneDate = date; // 0 for another state: the task stays open
        return true;
    }
    // the passing note of a start or stop on the desktop
    void ShowDesktopAlert(const std::string& text, int image, int closeAfterMs) override {
        HLShowDesktopAlert(fState.Context, text, true, image, std::string(), closeAfterMs, false, nullptr,
                           std::string(), std::string());
    }
    void ProcessMessages() override { QCoreApplication::processEvents(); }
    void EndWaitCursor() override {
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    std::string FormClassName(THLDialogOwner form) override {
        return form ? HLFormClassName(OwnerForm(form)) : std::string();
    }

private:
    THLDesktopLibrary::TState& fState;
};

// A new project member's price group: his own in the price module, confirmed or changed in the price-group dialog.
class TLibraryAssignmentServices : public THLAssignmentServices {
public:
    explicit TLibraryAssignmentServices(THLDesktopLibrary::TState& s) : fState(s) {}

    // (the settings are those of the user who assigns, not the library's)
    std::string GetUserPricegroupNr(const std::string& userNr, const std::string& projectNr,
                                    const TSysConfiguration* settings, THLADConnection* connection) override {
        THLADConnection* c = connection ? connection : fState.Connection();
        if (!c) return std::string();
        const std::string group = HLGetUserPricegroupNr(userNr, projectNr, settings, *c);
        return HLCheckGuidEmpty(group) ? std::string() : group;
    }
    std::string GetUsername(const std::string& userNr, THLADConnection* connection) override {
        return HLGetUsername(fState.Context->User.Context(), userNr, false, false, true,
                             connection ? connection : fState.Connection());
    }
    bool ShowPricegroupDialog(THLDialogOwner owner, const std::string& caption, const std::string& label,
                              std::string& pricegroupNr) override {
        return InputPricegroup(OwnerForm(owner), fState.Context, caption, label, pricegroupNr);
    }

private:
    THLDesktopLibrary::TState& fState;
};

bool gStartRequests = false;

// The start requests of the lists (project list, client list, time-entry lists) reach the desktop's time
// measurement; every other broadcast goes on to the receiver installed before.
void AnswerStartRequests(THLDesktopLibrary::TState& s) {
    THLItemChangedFunc next = HLItemChangedHandler();
    HLSetItemChangedHandler([&s, next = std::move(next)](THLItemType type, THLItemChangedState state,
                                                         const std::string& nr, const std::string& senderClass) {
        // (a request thread's broadcast is no user's request)
        const bool windows = QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
        if (!windows) {
            if (next) next(type, state, nr, senderClass);
            return;
        }
        switch (type) {
        case hlitQuickStartProject:
            if (const std::optional<THLTimeContext> time = s.Time(nullptr)) StartQuickStartProject(*time, nr);
            return;
        case hlitStartProject:
        case hlitStartProjectRetroactively:
            s.Start(nullptr, nr, std::string(), std::string(), type == hlitStartProjectRetroactively);
            return;
        case hlitStartProjectWithComment: {
            std::string comment;
            if (InputMemo(nullptr, "Projektstart mit Kommentar", "Kommentar", comment))
                s.Start(nullptr, nr, std::string(), comment);
            return;
        }
        case hlitStopProject:
            if (const std::optional<THLTimeContext> time = s.Time(nullptr)) StopProject(*time);
            return;
        default:
            break;
        }
        if (next) next(type, state, nr, senderClass);
    });
    gStartRequests = true;
}

} // namespace

void HLLibraryInstallDomainServices(THLDesktopLibrary::TState& s) {
    HLSetTaskServices(std::make_shared<TLibraryTaskServices>(s));
    HLSetAssignmentServices(std::make_shared<TLibraryAssignmentServices>(s));
    AnswerStartRequests(s);
}

void HLLibraryRemoveDomainServices() {
    HLSetTaskServices(nullptr);
    HLSetAssignmentServices(nullptr);
    gStartRequests = false; // (the receiver itself goes with the library's)
}

void HLLibraryDomainServices(std::vector<std::string>& missing) {
    if (!dynamic_cast<TLibraryTaskServices*>(HLTaskServices().get()))
        missing.emplace_back("task services (the running task's stop, the done dialog)");
    if (!dynamic_cast<TLibraryAssignmentServices*>(HLAssignmentServices().get()))
        missing.emplace_back("assignment services (the price-group dialog)");
    if (!gStartRequests) missing.emplace_back("start requests of the lists (quick start)");
}

} // namespace hl
