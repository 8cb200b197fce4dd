/*
 * Answers the telephony core's requests with this area's dialogs, the creation helpers and a hint
 * window, and passes project and note requests on to Services. Both dialogs run modally, so their
 * methods return only once the dialog has ended; fBox points to the open call box meanwhile, so
 * that CloseCallBox can end it. SetCore has to come first, as neither dialog opens without a core.
 */
#include "screens/telephony/widgets/qdHLCTIDesktopActions.h"

#include "screens/telephony/widgets/FormCTIDialogs.h"
#include "ui/components/qdHint.h"

namespace hl {

TqdHLCTIDesktopActions::TqdHLCTIDesktopActions(THLADConnection& connection, const THLUserContext& user,
                                               const TSysConfiguration& sys, QWidget* owner)
    : fConnection(connection), fUser(user), fSys(sys), fOwner(owner) {}

TqdHLCTIDesktopActions::~TqdHLCTIDesktopActions() {
    CloseCallBox();
    if (TqdHintwindow* alert = Alert()) FreeHintWindow(alert, false);
}

// The QPointer turns null when the hint window is deleted elsewhere, so an alert already gone is
// not freed twice.
TqdHintwindow* TqdHLCTIDesktopActions::Alert() const {
    return qobject_cast<TqdHintwindow*>(fAlert.data());
}

bool TqdHLCTIDesktopActions::ShowCallBox(IHLPhoneLine&, THLPhoneCall& call, std::string& contactNr,
                                         std::string& clientNr) {
    // Only one box is open at a time; a second call arriving meanwhile is declined.
    if (!fCti || fBox) return false;
    TfrmCTIDialogBox box(*fCti, call, fUser, false, fOwner.data());
    fBox = &box;
    // Events keep running inside exec, so CloseCallBox can be called here; its reject ends exec
    // and the result is false.
    const bool ok = box.exec() == QDialog::Accepted;
    fBox = nullptr;
    // Both numbers are handed back even when the box was rejected.
    contactNr = box.Presenter().FContactNr;
    clientNr = box.Presenter().FClientNr;
    return ok;
}

bool TqdHLCTIDesktopActions::CloseCallBox() {
    if (!fBox) return false;
    fBox->reject();
    return true;
}

bool TqdHLCTIDesktopActions::ShowMakeCall(const std::string& clientNr, const std::string& contactNr, bool autoDial,
                                          const std::string& number) {
    if (!fCti) return false;
    TfrmCTIMakeCall form(*fCti, fConnection, PredialZero, CloseWhenConnected, fOwner.data());
    // Replaces the dialog's own log window, which would go with the form, by one kept across
    // calls.
    form.ShowLogger = [this] { ShowCTILogger(*fCti, fLogger, fOwner.data()); };
    form.Presenter().Preset(clientNr, contactNr, autoDial, number);
    form.ShowPresets();
    return form.exec() == QDialog::Accepted;
}

bool TqdHLCTIDesktopActions::StartQuickStartProject(const std::string& clientNr) {
    return Services.StartQuickStartProject(clientNr);
}

bool TqdHLCTIDesktopActions::StartProject(const std::string& projectNr) {
    return Services.StartProject(projectNr);
}

void TqdHLCTIDesktopActions::StopProject() {
    Services.StopProject();
}

std::string TqdHLCTIDesktopActions::RunningProject() {
    return Services.RunningProject();
}

bool TqdHLCTIDesktopActions::CreateClientNote(const std::string& clientNr, const std::string& contactNr) {
    return Services.CreateClientNote(clientNr, contactNr);
}

std::string TqdHLCTIDesktopActions::AddContactForNumber(const std::string& number) {
    std::string scratch;
    // Without a core the new contact's number goes into scratch and is dropped.
    return HLCTIAddContactForNumber(fConnection, Services.Create, number, fCti ? fCti->FNewContactNumber : scratch,
                                    fOwner.data());
}

std::string TqdHLCTIDesktopActions::AddClientContactAndProject(const std::string& number, bool incoming) {
    // Changing a copy leaves Services.Create as the program filled it.
    THLCTICreateServices create = Services.Create;
    create.StartProject = [this](const std::string& project) { return StartProject(project); };
    std::string project;
    const std::string contact = HLCTIAddClientContactAndProject(THLOpsContext{fConnection, fUser, fSys, fOwner.data()},
                                                                create, number, incoming, project);
    // The core keeps its previous project when none was made.
    if (fCti && !project.empty()) fCti->FProjectNr = project;
    return contact;
}

void TqdHLCTIDesktopActions::ShowAlert(const std::string& text, int hideAfterMs, const std::string&,
                                       const std::string&) {
    // A new alert replaces the one still shown.
    if (TqdHintwindow* previous = Alert()) FreeHintWindow(previous, false);
    fAlert = ShowHintWindow(text, hideAfterMs, hsInformation, -1, fOwner.data());
}

} // namespace hl
