// The project dialog's buttons beside saving: the estimate from the tasks' estimates, the end from the estimate,
// the recipients of the notifications, the client and contact buttons, the persons in charge, the small text
// editors; the help topics of the tabs and the barcode's text.
#include "screens/projects/HLProjectDialog.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsNumbers.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLFuncsRunningStatus.h"
#include "model/HLFuncsTotals.h"
#include "model/prices/HLPrices.h"

#include <utility>

namespace hl {

namespace {

// Passed to the question in CalcEstimateFromTodos as its identifier.
constexpr const char* kEstimateFromTodosGuid = "{32AF642D-FB23-4C0D-84B2-5E4ACBC62255}";

} // namespace

// Finds the help page by comparing the tab's caption letter for letter with the table. Rename a
// tab in the dialog and its entry here has to follow, or the lookup falls through to the empty
// string.
std::string HLProjectDialogHelpTopic(const std::string& tabCaption) {
    static const std::pair<const char*, const char*> kTopics[] = {{"Allgemein", "project_edit_general.htm"},
                                                                  {"Abrechnung", "project_edit_charges.htm"},
                                                                  {"Zeiten", "project_edit_times.htm"},
                                                                  {"Weiteres", "project_edit_additional.htm"},
                                                                  {"Arbeitsgruppen", "project_edit_workgroups.htm"},
                                                                  {"Historie", "project_edit_history.htm"},
                                                                  {"Charts", "project_edit_charts.htm"},
                                                                  {"Aufgaben", "project_edit_todo.htm"},
                                                                  {"Unterprojekte", "project_edit_projects.htm"},
                                                                  {"Mitarbeiter", "project_edit_users.htm"},
                                                                  {"Dokumente", "project_edit_documents.htm"},
                                                                  {"Notizen", "project_edit_notes.htm"},
                                                                  {"Rechnungen", "project_edit_invoices.htm"},
                                                                  {"Angebote", "project_edit_quotes.htm"},
                                                                  {"Leistungen", "project_edit_projectitems.htm"},
                                                                  {"Übersicht", "project_edit_overview.htm"}};
    for (const auto& [caption, topic] : kTopics)
        if (tabCaption == caption) return topic;
    // An unlisted caption gives an empty topic, so the caller has to cope with a tab that has no
    // help page.
    return std::string();
}

// Prefers the visible project number and falls back to the record's key when there is none. With
// projectnumber "1042" the result is "P 1042"; with an empty one it is "P " followed by projectNr.
std::string HLProjectBarcodeText(const std::string& projectnumber, const std::string& projectNr) {
    return "P " + (projectnumber.empty() ? projectNr : projectnumber);
}

// Takes over a client, or none when clientNr is empty, and brings the dependent inputs in line.
// The choice is compared with the record and not with the inputs, so returning to the stored
// client leaves the main project alone. AddClient and EditClient both end here.
void THLProjectDialogPresenter::ClientChosen(const std::string& clientNr) {
    const std::string& stored = Record().client_nr;
    // The record can hold HLEmptyGuid for "no client" where the inputs use an empty string.
    // Mapping one to the other keeps "none stored, none chosen" from counting as a change.
    const bool other = clientNr != (stored == HLEmptyGuid ? std::string() : stored);
    Inputs.ClientNr = clientNr;
    Inputs.ClientText = clientNr.empty() ? std::string() : HLGetClientname(clientNr, false, &Env.C());
    // The main project was picked for another client, so both its key and its text go; clearing
    // one alone would leave the caption and the key contradicting each other.
    if (other) {
        Inputs.MainProjectNr.clear();
        Inputs.MainProjectText.clear();
    }
    UpdateCurrency();
}

// The callback receives an empty key and fills it in by reference. Without a callback, after a
// cancel or with a key still empty, the inputs stay as they were.
bool THLProjectDialogPresenter::AddClient() {
    std::string nr;
    if (!Env.EditClient || !(*Env.EditClient)(nr) || nr.empty()) return false;
    ClientChosen(nr);
    return true;
}

// Edits through a copy of the key, so a cancelled editor leaves the inputs untouched. After a
// confirmed edit ClientChosen fetches the name again, because the editor may have changed it.
bool THLProjectDialogPresenter::EditClient() {
    std::string nr = Inputs.ClientNr;
    if (nr.empty() || !Env.EditClient || !(*Env.EditClient)(nr)) return false;
    ClientChosen(nr);
    return true;
}

// Hands over the chosen client along with an empty key. The new contact becomes the main contact
// only when the callback succeeds and returns a key.
bool THLProjectDialogPresenter::AddContact() {
    std::string nr;
    if (!Env.EditContact || !(*Env.EditContact)(nr, Inputs.ClientNr) || nr.empty()) return false;
    Inputs.MaincontactNr = nr;
    return true;
}

// The callback gets a copy of the key and whatever it writes there is dropped; the main contact in
// the inputs cannot change here.
bool THLProjectDialogPresenter::EditContact() {
    std::string nr = Inputs.MaincontactNr;
    return !nr.empty() && Env.EditContact && (*Env.EditContact)(nr, Inputs.ClientNr);
}

// Has the minutes computed anew in the database and then loads the project again. The reload
// replaces the record, so EnsureSaved has to come first or pending input would be lost.
bool THLProjectDialogPresenter::RecalcTotal(bool saveEnabled) {
    if (!EnsureSaved(saveEnabled)) return false;
    const std::string nr = Record().project_nr; // the read clears the record first
    // A result of zero or less ends the method before the read, and the dialog goes on showing its
    // present values.
    if (RecalcProjectMinutes(nr, true, &Env.SysConfig(), Env.C()) <= 0 || !ReadProject(nr)) return false;
    DisplayProject();
    return true;
}

// Stores the person in the inputs and, for a project already in the database, assigns the user to
// it at once without waiting for a save. A value of 2 means the second person in charge, any other
// value the first. True means that the assignment returned a non-empty string.
bool THLProjectDialogPresenter::InChargeChosen(int which, const std::string& userNr, bool notifyUser) {
    (which == 2 ? Inputs.InCharge2 : Inputs.InCharge1) = userNr;
    const THLProjectData& d = Record();
    // A project that was never saved has lastchange at 0 or below and no row to assign to. The
    // choice then stays in the inputs alone.
    if (userNr.empty() || d.lastchange <= 0) return false;
    // Rows with storniert set do not count, so a user whose assignment was cancelled is treated as
    // not assigned.
    const bool assigned =
        HLDBOpenSQLFieldValue<int>(&Env.C(),
                                   "select count(*) from userprojects where project_nr = :p and "
                                   "user_nr = :u and storniert is null",
                                   THLDBParams::Texts({{"p", d.project_nr}, {"u", userNr}}), std::string(), 0) > 0;
    // The price group is asked for when the user is new to the project and the two persons differ.
    // Choosing the same user for both places therefore brings no question.
    const bool askPricegroup = Inputs.InCharge1 != Inputs.InCharge2 && !assigned;
    return !AssignUserToProject(Env.Owner, d.project_nr, userNr, notifyUser, askPricegroup, std::string(),
                                &Env.SysConfig(), Env.C())
                .empty();
}

// The mode goes into the inputs, but the text goes straight into the record, where EditAutoText
// also reads and writes it.
void THLProjectDialogPresenter::AutoCommentModeChosen(bool history, int mode) {
    (history ? Inputs.AddHistoryMode : Inputs.AddTimestampMode) = mode;
    std::string& text = history ? fProject.fields.addhistorytext : fProject.fields.addtimestamptext;
    // Modes 4 and 5 start with the project's name as their text. An existing text is kept, so
    // switching between modes does not overwrite what the user typed.
    if ((mode == 4 || mode == 5) && text.empty()) text = Inputs.Projectname;
}

// Works on a copy and writes it back after confirmation, so a cancel leaves the record unchanged.
// The read-only state is passed on to the editor.
bool THLProjectDialogPresenter::EditAutoText(bool history) {
    std::string text = history ? Record().addhistorytext : Record().addtimestamptext;
    if (!Env.InputMemo ||
        !(*Env.InputMemo)("Text eingeben", "Text", std::string(kHLProjectDialogSection) + "AutoTextEdit",
                          fState.IsReadOnly, history ? 400 : 450, 250, text))
        return false;
    (history ? fProject.fields.addhistorytext : fProject.fields.addtimestamptext) = text;
    return true;
}

bool THLProjectDialogPresenter::EditEscalationComment() {
    std::string text = Record().escalationstate_comment;
    if (!HLShowMemoInputDialogOnForm(Env.Owner, "Text eingeben", "Text", text, 400, 48)) return false;
    fProject.fields.escalationstate_comment = text;
    return true;
}

// Fetches the next number and turns an exception into a message and false. The message blames
// project numbers that are not made of digits, whatever std::exception arrived.
bool THLProjectDialogPresenter::NextProjectnumber(std::string& number) const {
    try {
        number = HLGetNextProjectnumber(Env.C());
        return true;
    } catch (const std::exception&) {
        // Leaves no half-set value behind for the caller.
        number.clear();
        HLShowErrorMessageOnForm(Env.Owner,
                                 "Bitte stellen Sie sicher, dass alle bereits vorhandenen Projekte "
                                 "ausschließlich Ziffern in der Projektnummer haben.\r\n\r\nAm einfachsten "
                                 "können Sie dies im Projektmanager prüfen indem Sie nach der Spalte "
                                 "\"Projektnummer\" sortieren.",
                                 "Fehler beim automatischen Hochzählen der Projektnummer");
        return false;
    }
}

// Passes the input itself as the target, so a failure also empties the number that stood there
// before.
bool THLProjectDialogPresenter::NewProjectnumber() {
    return NextProjectnumber(Inputs.Projectnumber);
}

// The order of the array gives list its meaning: 0 is progress, 1 the state change, 2 the quick
// report. From 3 on the method returns false before the array is read.
bool THLProjectDialogPresenter::EditNotificationText(std::size_t list) {
    THLProjectData& d = fProject.fields;
    std::string* texts[] = {&d.NotifyOnProgressText, &d.NotifyOnStateChangeText, &d.NotifyOnQuickReportText};
    if (list >= std::size(texts) || !Env.EditEmailtext) return false;
    std::string text = *texts[list];
    if (!(*Env.EditEmailtext)(text)) return false;
    *texts[list] = text;
    return true;
}

// The input names the price table, while the editor needs the version valid on a given day.
// Today's version is looked up first, and when there is none nothing opens.
bool THLProjectDialogPresenter::EditPricetable() {
    if (Inputs.PricetableNr.empty() || !Env.EditPricetable) return false;
    const std::string version = HLGetPricetableNrForDate(Inputs.PricetableNr, Date(), Env.C());
    return !version.empty() && (*Env.EditPricetable)(version);
}

// The parent's price list is named only while the project has no price table of its own and the
// parent has one; otherwise the text is empty.
std::string THLProjectDialogPresenter::ParentPricelistText() const {
    if (!Inputs.PricetableNr.empty() || fState.ParentPricelistNr.empty()) return std::string();
    return "Verwendete Preisliste: " + HLGetPricetablename(fState.ParentPricelistNr, false, Date(), Env.C());
}

// Reads the signed-in user's own rate as a preset. Source and billing unit are set before the
// query, so a missing row or a failed read still returns a defined result with unit 0.
THLProjectPricePreset THLProjectDialogPresenter::UserRate() const {
    THLProjectPricePreset rate;
    rate.GetPriceFrom = hlprsUser;
    rate.BillingUnit = 0;
    try {
        THLDBQueryPtr q = HLDBOpenSql(&Env.C(), "select priceperbillingunit, billingunit from users where user_nr = :u",
                                      THLDBParams::Texts({{"u", Env.UserNr()}}), true);
        if (q && !q->Eof()) {
            // A NULL price becomes a default Currency and is not converted.
            rate.Price = q->Fields(0).IsNull() ? Currency() : q->Fields(0).AsCurrency();
            rate.BillingUnit = static_cast<int>(q->Fields(1).AsInteger());
        }
    } catch (const std::exception&) {
        // the database core has told the user; the page shows nothing
    }
    return rate;
}

// Offers the sum of the task estimates as the project's estimate. Templates and cancelled tasks
// stay out. After a yes the sum goes into the inputs, and the database sees it at the next save.
bool THLProjectDialogPresenter::CalcEstimateFromTodos() {
    const THLDBParams project = THLDBParams::Texts({{"p", Record().project_nr}});
    const int sum = HLDBOpenSQLFieldValue<int>(&Env.C(),
                                               "select sum(td.minutesestimated) from todo td where "
                                               "td.minutesestimated > 0 and td.istemplate <> 1 and td.storniert is "
                                               "null and td.project_nr = :p",
                                               project, std::string(), 0);
    // The query takes values above zero only, so no positive sum means that there is nothing to
    // propose.
    if (sum <= 0) {
        HLShowInfoMessageOnForm(Env.Owner, "Es sind bisher keine Aufgabenschätzungen eingegeben worden.",
                                "Keine Aufgaben abgeschätzt");
        return false;
    }
    // Counts the tasks still at 0 so that the user knows the sum is incomplete. Tasks with 120, 90
    // and 0 minutes give a sum of 210 and one open task.
    const int open = HLDBOpenSQLFieldValue<int>(&Env.C(),
                                                "select count(*) from todo td where td.minutesestimated = 0 and "
                                                "td.istemplate <> 1 and td.storniert is null and td.project_nr = :p",
                                                project, std::string(), 0);
    std::string question = "Wollen Sie die Schätzung für das gewählte Projekt auf die Summe der einzelnen "
                           "Aufgabenschätzungen von " +
                           HLMinutesToHoursText(sum, false) + " setzen?";
    if (open > 0) question += "\r\r(" + std::to_string(open) + " Aufgaben wurden noch nicht abgeschätzt.)";
    if (!HLShowQuestionOnForm(Env.Owner, question, "Aufwandsabschätzung ändern", kEstimateFromTodosGuid)) return false;
    Inputs.MinutesEstimated = sum;
    return true;
}

// Computes the end for one employee from the estimate and start date in the inputs, so values not
// yet saved are used.
bool THLProjectDialogPresenter::CalcEndDate() {
    if (!Env.PickUsers) return false;
    const std::vector<std::string> users =
        (*Env.PickUsers)("Mitarbeiter auswählen",
                         "Bitte wählen Sie den Mitarbeiter für den Sie die Berechnung durchführen wollen.", false);
    if (users.empty()) return false;
    TDateTime end = 0;
    // The result goes into a local variable first; when the computation fails, the end date in the
    // dialog stays.
    if (!EstimateProjectEnd(Env.C(), Env.Owner, users.front(), Inputs.MinutesEstimated, Inputs.StartDate, end))
        return false;
    Inputs.EndDate = end;
    return true;
}

// Appends the e-mail addresses of the picked users to one recipient list and returns how many were
// really added. Users without an address and addresses already present do not count.
int THLProjectDialogPresenter::AddRecipients(std::size_t list) {
    if (list >= Inputs.Recipients.size() || !Env.PickUsers) return 0;
    std::string& text = Inputs.Recipients[list];
    int added = 0;
    for (const std::string& user : (*Env.PickUsers)(
             "Empfänger wählen", "Bitte wählen Sie einen Mitarbeiter der die E-Mail empfangen soll.", true)) {
        const THLDBParams nr = THLDBParams::Texts({{"u", user}});
        const std::string address = Trim(HLDBOpenSQLFieldValue<std::string>(
            &Env.C(), "select email from users where user_nr = :u ", nr, std::string(), std::string()));
        // The address was trimmed, so one made of blanks is reported as missing too. The loop then
        // goes on with the next user.
        if (address.empty()) {
            HLShowInfoMessageOnForm(Env.Owner, "Mitarbeiter \"" +
                                                   HLDBOpenSQLFieldValue<std::string>(
                                                       &Env.C(), "select shortcut from users where user_nr = :u ", nr,
                                                       std::string(), std::string()) +
                                                   "\" hat keine E-Mailadresse");
            continue;
        }
        // Both sides are compared in upper case, so a different spelling of a listed address is
        // not added again. As text grows inside the loop, this also catches two picked users who
        // share an address.
        if (UpperCase(text).find(UpperCase(address)) != std::string::npos) continue;
        // The separator is set between entries only: two additions to an empty list give "a ; b".
        text += (text.empty() ? "" : " ; ") + address;
        ++added;
    }
    return added;
}

} // namespace hl
