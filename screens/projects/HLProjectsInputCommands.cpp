// The project list's commands that ask for a value first: the start and end date, the estimate (typed or summed
// from the tasks), the price per unit and the flat rate, the project number (typed or the main project's), a user
// field, the recount of the minutes needed; deleting the focused client and taking a removed user back. Every value is
// bound.
#include "core/HLFuncsDurationTexts.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsClientDelete.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsNumbers.h"
#include "funcs/HLFuncsSystemFlags.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLFuncsFieldSetters.h"
#include "model/HLFuncsProjectOps.h"
#include "model/HLFuncsProjectState.h"
#include "model/HLFuncsTotals.h"
#include "screens/projects/HLProjectsCommands.h"
#include "screens/projects/HLProjectsSums.h"

#include <algorithm>

namespace hl {

namespace {

// The first column of the statement's first row as text, empty when it fails.
std::string FirstValue(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    // An exception, a result without rows and a null field all come back as the empty text, so a
    // caller can't tell them apart. The callers that count or sum pass the text on to StrToIntDef
    // and so go on with 0.
    try {
        THLDBQueryPtr q = HLDBOpenSql(&c, sql, params, true);
        return q && !q->Eof() && !q->Fields(0).IsNull() ? q->Fields(0).AsString() : std::string();
    } catch (const std::exception&) {
        return std::string();
    }
}

} // namespace

// Fills the Run slots of fTable. The usual path is to check the row, ask through Services.Input,
// write through a setter and, once the setter reports success, broadcast the change and set
// call.Reread. Leaving a handler early writes nothing and leaves the call as it came.
void TqdHLTreeProjectsCommands::RegisterInputs() {
    // Pairs the connection with the list's user at the moment of the call. The lambda holds only
    // this and is copied into the handlers below, so they keep working after RegisterInputs has
    // returned.
    const auto ctx = [this](THLADConnection& c) { return THLSetterContext{c, fList.User()}; };
    // A date of the project: asked, written, the list read again.
    const struct {
        int Id;
        const char* Caption;
        bool (*Write)(const THLSetterContext&, const std::string&, TDateTime);
    } kDates[] = {{pmcprSetStartDate, "Start", &SetProjectStartDate}, {pmcprSetEndDate, "Ende", &SetProjectEndDate}};
    // d is a reference, but the [=] capture copies the element it refers to, with its function
    // pointer, so the stored handler does not depend on the local array. The price loop further
    // down relies on the same rule.
    for (const auto& d : kDates)
        fTable[d.Id].Run = [=, this](THLProjectsCommandCall& call) {
            // The data is a whole day number as text, the form in which the date columns of
            // ColumnMenu send it. Text that is no integer opens the dialog at 0.
            TDateTime date = StrToIntDef(call.Data, 0);
            // A dialog function that is not set counts like a cancel; it has to be tested first,
            // because calling an empty std::function throws.
            if (call.Guid_nr.empty() || !Services.Input.InputDate ||
                !Services.Input.InputDate(d.Caption, "Datum", date))
                return;
            // The setter's result is the reread flag itself, so a refused write leaves the shown
            // list alone.
            call.Reread = d.Write(ctx(Conn()), call.Guid_nr, date);
        };
    // The estimate, typed in the duration dialog.
    fTable[pmcprSetMinutesEstimated].Run = [=, this](THLProjectsCommandCall& call) {
        // The label in the dialog speaks of hours, while the value handed in and written
        // afterwards counts minutes.
        int minutes = StrToIntDef(call.Data, 0);
        if (call.Guid_nr.empty() ||
            !Services.Input.InputDuration("Aufwandsabschätzung", "Aufwand in Stunden:", minutes))
            return;
        if (SetProjectMinutesEstimated(ctx(Conn()), call.Guid_nr, minutes)) {
            // The keep-selection state makes a receiving project list read this project again and
            // sort it in, but neither clear the selection nor select the row (see
            // HLProjectsItemChangeAction).
            Broadcast(hlitProject, hlicsUpdateAndKeepSelection, call.Guid_nr, false);
            call.Reread = true;
        }
    };
    // The estimate summed from the project's tasks, after the question.
    fTable[pmcprSetMinutesEstimatedFromTodos].Run = [=, this](THLProjectsCommandCall& call) {
        if (call.Guid_nr.empty()) return;
        THLADConnection& c = Conn();
        THLDBParams params;
        params.Add("p", Variant(call.Guid_nr));
        // Counts only estimates above 0 of tasks that are no templates and have no storniert
        // entry. Tasks with 90, 0 and 30 minutes give 120. Without a matching task the SQL sum is
        // null, which arrives here as the empty text and becomes 0.
        const int sum = StrToIntDef(FirstValue(c,
                                               "select sum(minutesestimated) from todo where project_nr = :p and "
                                               "minutesestimated > 0 and istemplate <> 1 and storniert is null",
                                               params),
                                    0);
        // A sum of 0 never reaches the setter, so an estimate typed earlier is not overwritten
        // when no task has one or the query failed.
        if (sum < 1) {
            HLShowInfoMessageEx("Es sind bisher keine Aufgabenschätzungen eingegeben worden.",
                                "Keine Aufgaben abgeschätzt", "", "icoInfo");
            return;
        }
        // Looks for an estimate of exactly 0; a task whose estimate is null matches neither this
        // query nor the sum above. The number serves the question's text alone.
        const int open = StrToIntDef(FirstValue(c,
                                                "select count(*) from todo where project_nr = :p and "
                                                "minutesestimated = 0 and istemplate <> 1 and storniert is null",
                                                params),
                                     0);
        std::string question = "Wollen Sie die Schätzung für das gewählte Projekt auf die Summe der einzelnen "
                               "Aufgabenschätzungen von " +
                               HLMinutesToHoursText(sum, false) + " setzen?";
        // With 3 such tasks the question gains a second paragraph naming them; with 0 it stays a
        // single sentence.
        if (open != 0) question += "\r\r(" + std::to_string(open) + " Aufgaben wurden noch nicht abgeschätzt.)";
        if (!HLShowQuestionEx(question, "Aufwandsabschätzung ändern", "{A93D1115-F60B-42E3-9469-F7AD7BFFBA04}")) return;
        if (SetProjectMinutesEstimated(ctx(c), call.Guid_nr, sum)) {
            Broadcast(hlitProject, hlicsUpdateAndKeepSelection, call.Guid_nr, false);
            call.Reread = true;
        }
    };
    // The prices of the selected projects.
    const struct {
        int Id;
        const char* Caption;
        bool (*Write)(const THLSetterContext&, const std::string&, Currency);
        // Write stores the price through the setter, Apply puts the same price into a row's
        // record. Both must name the same field, or the row would show something else than what
        // was stored.
        void (*Apply)(TProjectRec&, Currency);
    } kPrices[] = {
        {pmcprSetPricePerBillingUnit, "Preis pro Einheit", &SetProjectPricePerBillingUnit,
         [](TProjectRec& r, Currency v) { r.PricePerBillingUnit = v; }},
        {pmcprSetFlatrate, "Pauschale", &SetProjectFlatRatePrice,
         [](TProjectRec& r, Currency v) { r.FlatratePrice = v; }},
    };
    for (const auto& p : kPrices)
        fTable[p.Id].Run = [=, this](THLProjectsCommandCall& call) {
            Currency price;
            // Data that can't be read as an amount opens the dialog with a default Currency
            // instead of ending the command.
            if (!TryStrToCurr(call.Data, price)) price = Currency();
            // The focused row alone decides the currency the dialog is given; without a focused
            // row it is 0. The one price typed is then used for each record that SetSelected
            // passes to the lambdas.
            const int lcid = call.Focused ? call.Focused->currency_lcid : 0;
            if (!Services.Input.InputAmount(p.Caption, "Preis:", price, lcid)) return;
            // Both lambdas hold price and p by reference, so they are good only while this call
            // runs and must not be kept beyond it.
            SetSelected(
                {ntProject, ntSubProject, ntMainProject},
                [&](THLADConnection& c, const TProjectRec& r) { return p.Write(ctx(c), r.project_nr, price); },
                [&](TProjectRec& r) { p.Apply(r, price); });
        };
    // The project number: numeric while numbers are given automatically.
    fTable[pmcprSetProjectnumber].Run = [=, this](THLProjectsCommandCall& call) {
        std::string text = call.Data;
        if (call.Guid_nr.empty() || !Services.Input.InputText ||
            !Services.Input.InputText("Projektnummer", "Projektnr.", 250, text))
            return;
        // The check stands between dialog and write: with automatic numbers on, an entry such as
        // "A-17" ends in the message and nothing is stored. With them off, the text is written as
        // typed.
        if (Facts.AutoProjectNumbers && !IsNumber(text)) {
            HLShowInfoMessageEx("Sie müssen zwingend eine nummerische Projektnummer eingeben, da die automatische "
                                "Projektnummernvergabe in der Konfiguration aktiviert ist.",
                                "Eingabe ist nicht nummerisch", "", "icoInfo");
            return;
        }
        if (SetProjectNumber(ctx(Conn()), call.Guid_nr, text)) {
            Broadcast(hlitProject, hlicsUpdateAndKeepSelection, call.Guid_nr, false);
            call.Reread = true;
        }
    };
    // The main project's number for the selected sub-projects, after the question.
    fTable[pmcprSetProjectnumberToMP].Run = [=, this](THLProjectsCommandCall& call) {
        const TProjectRec* r = call.Focused;
        // Without a number on the main project there is nothing to take over. ColumnMenu tests the
        // same field before it offers the command.
        if (!r || r->parentprojectnumber.empty()) return;
        // A copy, as the second lambda below changes records of the list while the same text is
        // still needed for the next row.
        const std::string number = r->parentprojectnumber;
        // Counted over the same two node kinds that SetSelected gets below, so that the number in
        // the question fits the rows meant. Selected main projects are left out of both.
        const std::size_t n = SelectedRecs({ntProject, ntSubProject}).size();
        if (!HLShowQuestionEx("Wollen Sie wirklich die Projektnummern von " + std::to_string(n) +
                                  " Unterprojekten auf \"" + number + "\" setzen?",
                              "Projektnummer setzen", "{D0E2A022-370A-4FCD-96E7-F51EBB767FD5}"))
            return;
        SetSelected(
            {ntProject, ntSubProject},
            [&](THLADConnection& c, const TProjectRec& rec) {
                return SetProjectNumber(ctx(c), rec.project_nr, number);
            },
            [&](TProjectRec& rec) { rec.projectnumber = number; });
    };
    // A user field of the project, preset with its stored value.
    fTable[pmcprSetUserdef].Run = [=, this](THLProjectsCommandCall& call) {
        const int n = StrToIntDef(call.Data, 0);
        // n becomes part of the column name, which can't be bound as a parameter, so it has to be
        // held to 1 to 10 before the statement is built. The project number is bound.
        if (n < 1 || n > 10 || call.Guid_nr.empty() || !Services.Input.InputText) return;
        THLDBParams params;
        params.Add("p", Variant(call.Guid_nr));
        // The preset comes from the database and not from the row; a null value or a failed read
        // opens the dialog empty.
        std::string text = FirstValue(
            Conn(), "select userdefined" + std::to_string(n) + " from projects where project_nr = :p", params);
        if (!Services.Input.InputText("Feldinhalt ändern", fList.UserFieldCaption(n), 0, text)) return;
        if (SetProjectUserdefined(ctx(Conn()), call.Guid_nr, n, text)) {
            Broadcast(hlitProject, hlicsUpdateAndKeepSelection, call.Guid_nr, false);
            call.Reread = true;
        }
    };
    // The project's description, typed in the memo dialog.
    fTable[pmcprSetComment].Run = [=, this](THLProjectsCommandCall& call) {
        const TProjectRec* r = call.Focused;
        // This handler goes by the project number in the focused record, for the write as well as
        // for the broadcast, and not by call.Guid_nr.
        if (!r || r->project_nr.empty() || !Services.Input.InputMemo) return;
        std::string text = call.Data;
        if (!Services.Input.InputMemo("Kommentar", "Beschreibung", "Memo_" + ClassName + "_Comment", text)) return;
        if (SetProjectComment(ctx(Conn()), r->project_nr, text)) {
            Broadcast(hlitProject, hlicsUpdateAndKeepSelection, r->project_nr, false);
            call.Reread = true;
        }
    };
    // The colour chooser preset to the row's colour; the colour chosen is not stored.
    fTable[pmcprSetColor].Run = [this](THLProjectsCommandCall& call) {
        if (!call.Focused) return;
        TColor color = call.Focused->Color;
        ChooseColor(color);
    };
    // The position of a sub-project among those of its main project (1 ... their number), asked.
    fTable[pmcprSetSubprojectOrder].Run = [=, this](THLProjectsCommandCall& call) {
        const TProjectRec* r = call.Focused;
        if (!r || call.Guid_nr.empty() || !Services.Input.InputNumber) return;
        // A row without a parent stands for its own main project. The query and the loop below
        // leave the main project itself out, as it may carry its own number as parent.
        const std::string main = r->parent_project_nr.empty() ? r->project_nr : r->parent_project_nr;
        THLDBParams params;
        params.Add("m", Variant(main));
        const int count = StrToIntDef(FirstValue(Conn(),
                                                 "select count(*) from projects where parent_project_nr = :m and "
                                                 "project_nr <> :m and storniert is null",
                                                 params),
                                      0);
        int shown = 0;
        // Counts the sub-projects that have a row in the list. User rows are skipped because their
        // records carry a project number too and would count the same project again.
        for (const THLTreeNode* n : fCore.Nodes().All())
            if (const TProjectRec* rec = HLProjectRecOf(n);
                rec && n->Kind != ntUser && rec->parent_project_nr == main && rec->project_nr != main)
                ++shown;
        // With 5 sub-projects in the database and 3 in the list the prompt adds "(nicht sichtbar
        // 2)", which explains why positions beyond the shown rows are allowed.
        const std::string hidden = shown < count ? " (nicht sichtbar " + std::to_string(count - shown) + ")" : "";
        // The user sees positions one lower than the stored order: a stored 3 is offered as 2, and
        // a typed 2 is written as 3 by the position + 1 below. Data without a number counts as 2
        // and gives 1, and std::max lifts a stored 0 or 1 to position 1.
        int position = std::max(1, StrToIntDef(call.Data, 2) - 1);
        if (!Services.Input.InputNumber("Reihenfolge ändern",
                                        "Neue Position (1..." + std::to_string(count) + ")" + hidden, position, 1,
                                        count, "An welcher Stelle soll das Unterprojekt einsortiert werden?"))
            return;
        // Tested again after the dialog: with a count of 0 no position can pass, so nothing is
        // written.
        if (position < 1 || position > count) return;
        if (SetSubprojectOrder(THLOpsContext{Conn(), fList.User(), Sys(), nullptr}, main, call.Guid_nr, position + 1)) {
            Broadcast(hlitProject, hlicsUpdateAndKeepSelection, call.Guid_nr, false);
            call.Reread = true;
        }
    };
    // A copy of the project under the name typed (not taken at its level), its tasks after the question; the list
    // read again with the copy.
    fTable[pmcprProjectDuplicate].Run = [=, this](THLProjectsCommandCall& call) {
        const TProjectRec* r = call.Focused;
        if (!r || call.Guid_nr.empty() || !Services.Input.InputText) return;
        std::string name = r->projectname + " - Kopie";
        if (!Services.Input.InputText("Projekt duplizieren", "Neuer Projektname", 250, name) || name.empty()) return;
        // Only project and sub-project rows hand on their parent; the copy of a main project gets
        // an empty one.
        const std::string main =
            r->Nodetype == ntProject || r->Nodetype == ntSubProject ? r->parent_project_nr : std::string();
        const std::string source = call.Guid_nr, client = r->client_nr;
        THLADConnection& c = Conn();
        if (HLProjectnameExists(nullptr, name, client, main, std::string(), true, c)) return;
        const bool tasks = AskCopyTasks(source);
        const std::string copy =
            CopyProject(THLOpsContext{c, fList.User(), Sys(), nullptr}, source, main, true, tasks, name, client);
        // An empty number means that no copy was made; the call then keeps its number and no
        // reread is asked for.
        if (copy.empty()) return;
        call.Guid_nr = copy;
        call.Reread = true;
    };
    // The minutes needed counted again: a client's or main project's projects (read again), else the project.
    fTable[pmcprRecalcMinutesNeeded].Run = [=, this](THLProjectsCommandCall& call) {
        const TProjectRec* r = call.Focused;
        if (!r) return;
        THLADConnection& c = Conn();
        if (r->Nodetype == ntClient || r->Nodetype == ntMainProject) {
            // A client row passes an empty project number, a main project row its own number
            // beside its client's.
            RecalcAllProjectTotals(nullptr, r->client_nr, r->Nodetype == ntMainProject ? r->project_nr : std::string(),
                                   &Sys(), c, nullptr, 0, false, false);
            call.Reread = true;
            return;
        }
        if (call.Guid_nr.empty()) return;
        // A single project is announced by broadcast and sets no reread, while the branch above
        // sets the reread and sends no broadcast.
        RecalcProjectMinutes(call.Guid_nr, false, &Sys(), c);
        Broadcast(hlitProject, hlicsUpdateAndKeepSelection, call.Guid_nr, false);
    };
}

bool TqdHLTreeProjectsCommands::DeleteFocusedClient() {
    const TProjectRec* r = SelectedData();
    if (!r || r->Nodetype != ntClient || r->client_nr.empty() || !Has(hlrights::DeleteClient)) return false;
    // Copied because the number is still needed for the broadcast after the row, and the record
    // with it, has been removed.
    const std::string client = r->client_nr;
    // The order of the three tests matters: || stops at the first one that fails, so the deletion
    // in the database runs only after the question and the code were both accepted.
    if (!HLShowQuestionEx("Wollen Sie den Kunden \"" + r->clientname + "\" wirklich löschen?", "Kunde löschen", "", 0,
                          "icoDelete") ||
        !HLAskDeleteCode(nullptr, "den Kunden", HLContextSystemSettings(fList.Env.Context)) ||
        !HLDeleteClientByNrInDB(client, Conn()))
        return false;
    // The key of a client's row is its client number. When no row is left to take the focus, the
    // focused key is cleared, so that it does not go on naming the deleted client.
    if (const THLTreeNode* node = fCore.Nodes().Find(client)) {
        const THLTreeNode* next = fCore.RemoveNodeAndFocusNext(*node);
        fCore.SetFocusedKey(next ? next->Key : std::string());
    }
    Broadcast(hlitClient, hlicsDelete, client, true);
    return true;
}

bool TqdHLTreeProjectsCommands::UndeleteFocusedUser() {
    const TProjectRec* r = SelectedData();
    // Only a user row marked as removed qualifies; a value of 0 means that there is nothing to
    // take back.
    if (!r || r->Nodetype != ntUser || r->storniertuser == 0) return false;
    if (!HLShowQuestionEx("Wollen Sie den Mitarbeiter \"" + r->username + "\" wieder in das Projekt aufnehmen?",
                          "Mitarbeiter wieder zuordnen", "", 0, "icoDelete"))
        return false;
    const std::string userproject = r->userproject_nr;
    // An empty result stands for failure; the rows then keep their mark.
    if (AssignUserToProject(nullptr, r->project_nr, r->user_nr, false, false, std::string(),
                            HLContextSystemSettings(fList.Env.Context), Conn())
            .empty())
        return false;
    // The rows are changed in memory instead of being read again. Comparing the assignment's
    // number reaches each row that shows this assignment, should it stand in the list more than
    // once.
    fCore.ChangeValues([&](THLTreeNodes& nodes) {
        for (THLTreeNode* node : nodes.All())
            if (TProjectRec* rec = HLProjectRecOf(node); rec && rec->userproject_nr == userproject)
                rec->storniertuser = 0;
    });
    return true;
}

} // namespace hl
