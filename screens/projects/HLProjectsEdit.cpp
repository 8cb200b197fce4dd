// Deleting the selected projects and assignments of the project list, and the setters that give every selected row
// one value: the rows are walked with their checks first, then written in one transaction.
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsSystemFlags.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLFuncsFieldSetters.h"
#include "model/HLFuncsNotifications.h"
#include "model/HLFuncsProjectOps.h"
#include "model/HLFuncsProjectState.h"
#include "model/HLFuncsRowCopy.h"
#include "screens/projects/HLProjectsCommands.h"
#include "screens/projects/HLProjectsLookups.h"
#include "screens/projects/HLProjectsSums.h"
#include "ui/lists/HLFuncsTreeSQL.h"

namespace hl {

namespace {

// Turns the user's edits on the project tree into database writes and then brings the tree into
// line with what was stored. Most setters hand SetSelected two functions, one that writes a row to
// the database and one that changes the record in memory; the second runs after the transaction
// has succeeded, so the tree does not show values that were not stored. Totals are recalculated
// after such a change, and other lists are told by Broadcast. The setters are stored in fTable and
// run later, so selection, connection and settings are read at the time of the call.
bool IsProjectRow(const TProjectRec& r) {
    return r.Nodetype == ntProject || r.Nodetype == ntSubProject || r.Nodetype == ntMainProject;
}

} // namespace

// The result is dereferenced at once, so the context or the tree core must supply a connection
// before a command that writes is run.
THLADConnection& TqdHLTreeProjectsCommands::Conn() const {
    return *HLContextConnection(fList.Env.Context, fCore.Connection);
}

THLProjectsPricetableName TqdHLTreeProjectsCommands::Pricetables() const {
    return HLProjectsPricetableNames(fList, fCore.Connection);
}

// Works in three stages: questions, one transaction over the collected keys, then removal of the
// nodes. It returns false when nothing was selected, a question was declined, no row passed the
// rights check or the transaction failed; in these cases the tree is left as it was.
bool TqdHLTreeProjectsCommands::DeleteSelected(bool ask) {
    const std::vector<const TProjectRec*> selected = SelectedRecs({ntProject, ntSubProject, ntMainProject});
    if (selected.empty()) return false;
    const std::string question =
        selected.size() == 1
            ? "Wollen Sie das Projekt \"" + (SelectedData() ? SelectedData() : selected.front())->projectname +
                  "\" wirklich löschen?"
            : "Wollen Sie die " + std::to_string(selected.size()) + " Projekte wirklich löschen?";
    if (ask && !HLShowQuestionEx(question, "Projekt löschen", "", 0, "icoDelete")) return false;
    // Stands outside the test of ask, so the delete code is requested even when the caller has
    // switched the question off.
    if (!HLAskDeleteCode(nullptr, "das Projekt", HLContextSystemSettings(fList.Env.Context))) return false;
    // The rows the user may delete, and the row to focus afterwards: the next sibling of the last.
    const bool others = Has(hlrights::DeleteProjectsOfOthers);
    // Project numbers are copied out of the records here, because the later steps remove nodes and
    // must not depend on the row pointers in selected.
    std::vector<std::string> keys;
    std::string focusAfter;
    for (const TProjectRec* r : selected) {
        // Without the right for projects of others a row passes only if the user is in charge of
        // it. The project in MasterParentProject_Nr is skipped even with that right. Skipped rows
        // do not stop the others: of three selected rows with one refused, two go on.
        if ((!others && r->incharge_nr != fList.User().UserNr) || r->project_nr == fList.MasterParentProject_Nr)
            continue;
        keys.push_back(r->project_nr);
        // Overwritten for each row that has a parent node, so the last such row decides. If it is
        // the last child, at index 4 of 5, next is 5 and focusAfter becomes empty, which means no
        // new focus.
        if (const THLTreeNode* node = fCore.Nodes().Find(r->project_nr); node && node->Parent) {
            const auto& siblings = node->Parent->Children;
            const std::size_t next = static_cast<std::size_t>(node->Index()) + 1;
            focusAfter = next < siblings.size() ? siblings[next]->Key : std::string();
        }
    }
    if (keys.empty()) return false;
    THLADConnection& c = Conn();
    const THLOpsContext ops{c, fList.User(), Sys(), nullptr};
    std::vector<std::string> deleted;
    // A failed CancelProject returns false and ends the whole run, and no node is removed. A
    // cancel from the progress callback breaks out of the loop and still returns true: cancelled
    // after 2 of 5, the two projects in deleted are stored and the other three remain.
    const bool ok = rowcopy::InTransaction(c, [&] {
        int k = 0;
        for (const std::string& nr : keys) {
            if (!CancelProject(ops, nr, false)) return false;
            deleted.push_back(nr);
            ++k;
            // Called after the project has been deleted, so k counts finished projects, from 1 up
            // to the number of keys. Without a callback the loop runs through and cannot be
            // cancelled.
            if (Services.Outputs.Progress &&
                !Services.Outputs.Progress("Projekt löschen", k, static_cast<int>(keys.size())))
                break; // cancelled: the deletions so far stay
        }
        return true;
    });
    if (!ok) return false;
    // Each node is looked up again by its key, since an earlier removal may have changed the tree;
    // a key that is no longer found is skipped.
    for (const std::string& nr : deleted)
        if (const THLTreeNode* node = fCore.Nodes().Find(nr)) fCore.RemoveNode(*node);
    // Done once after the last removal, so that the totals no longer contain the deleted rows.
    fCore.ChangeValues([this](THLTreeNodes& nodes) {
        HLProjectsRecalcTotals(nodes, fList.OptionsExt().Contains(hlpoShowUsers),
                               HLContextSystemSettings(fList.Env.Context), Pricetables());
    });
    // Looked up after the removal on purpose: the next sibling may itself have been among the
    // deleted projects. Then Find gives nothing, and selection and focus are not set here.
    if (const THLTreeNode* focus = focusAfter.empty() ? nullptr : fCore.Nodes().Find(focusAfter)) {
        fCore.ClearSelection(true);
        fCore.SetNodeState(*focus, true, true);
        fCore.SetFocusedKey(focus->Key);
    }
    // The other lists hear of it; this one has removed its rows.
    for (const std::string& nr : deleted) Broadcast(hlitProject, hlicsDelete, nr, true);
    DisplayStatus();
    return true;
}

// Takes users off their projects by cancelling the assignment, not by deleting the user. The work
// is left to SetSelected, and the result is true as soon as one assignment was cancelled, even if
// others were refused.
bool TqdHLTreeProjectsCommands::DeleteSelectedUsers(bool ask) {
    const std::vector<const TProjectRec*> selected = SelectedRecs({ntUser});
    if (selected.empty()) return false;
    const std::string question =
        selected.size() == 1
            ? "Wollen Sie den Mitarbeiter \"" + (SelectedData() ? SelectedData() : selected.front())->username +
                  "\" wirklich aus dem Projekt entfernen?"
            : "Wollen Sie die " + std::to_string(selected.size()) + " Mitarbeiter wirklich aus dem Projekt entfernen?";
    if (ask && !HLShowQuestionEx(question, "Mitarbeiter aus Projekt entfernen", "", 0, "icoDelete")) return false;
    const std::string& me = fList.User().UserNr;
    const int removed = SetSelected(
        {ntUser},
        [&me](THLADConnection& c, const TProjectRec& r) {
            // The order matters, because CancelUserProject writes and must come last. An
            // assignment already cancelled is skipped; that of another user passes only on a row
            // marked teamproject, while the user's own passes on any project.
            return r.storniertuser == 0 && (r.teamproject || r.user_nr == me) && CancelUserProject(r.userproject_nr, c);
        },
        [](TProjectRec& r) { r.storniertuser = Now(); });
    return removed > 0;
}

// The shared path of the setters: write is called for each selected row of the given kinds inside
// one transaction, apply then for the records whose write succeeded. It returns the number of rows
// written, and 0 when nothing was selected or the transaction failed, so callers can use the
// result as a success test.
int TqdHLTreeProjectsCommands::SetSelected(std::initializer_list<TProjectNodeType> kinds,
                                           const std::function<bool(THLADConnection&, const TProjectRec&)>& write,
                                           const std::function<void(TProjectRec&)>& apply, bool fromList) {
    const std::vector<const TProjectRec*> selected = SelectedRecs(kinds);
    if (selected.empty()) return 0;
    THLADConnection& c = Conn();
    std::vector<const TProjectRec*> written;
    if (!rowcopy::InTransaction(c, [&] {
            // A refused row is left out and does not undo the rest: with 3 rows and one refusal, 2
            // are stored and 2 is returned. The transaction function reports failure itself only
            // if not a single row was written.
            for (const TProjectRec* r : selected)
                if (write(c, *r)) written.push_back(r);
            return !written.empty();
        }))
        return 0;
    std::vector<std::string> projects;
    fCore.ChangeValues([&](THLTreeNodes& nodes) {
        // Records are matched by address, not by project number, so apply reaches exactly the
        // records whose write succeeded. The pointers in written are compared here and not
        // dereferenced; the record that is changed comes from the tree itself.
        for (THLTreeNode* n : nodes.All())
            if (TProjectRec* rec = HLProjectRecOf(n))
                for (const TProjectRec* w : written)
                    if (w == rec) {
                        apply(*rec);
                        // Only project rows are collected for the broadcast. A change to a client
                        // or user row is shown in this tree, but SetSelected sends no message for
                        // it.
                        if (IsProjectRow(*rec)) projects.push_back(rec->project_nr);
                    }
        HLProjectsRecalcTotals(nodes, fList.OptionsExt().Contains(hlpoShowUsers),
                               HLContextSystemSettings(fList.Env.Context), Pricetables());
    });
    // Sent after ChangeValues has finished, so that a list reacting to the message does not meet
    // this tree in the middle of a change.
    for (const std::string& nr : projects) Broadcast(hlitProject, hlicsUpdateAndKeepSelection, nr, fromList);
    return static_cast<int>(written.size());
}

// Fills the Run function of each setter command; nothing is written yet. The stored functions
// outlive this method, so they capture the local helpers and table entries by copy. The inner
// functions given to SetSelected may capture by reference, because they are called before it
// returns.
void TqdHLTreeProjectsCommands::RegisterSetters() {
    const auto setter = [this](int id) -> THLProjectsCommand& { return fTable[id]; };
    const auto ctx = [this](THLADConnection& c) { return THLSetterContext{c, fList.User()}; };
    // The integer values of a project column.
    const struct {
        int Id;
        bool (*Write)(const THLSetterContext&, const std::string&, int);
        void (*Apply)(TProjectRec&, int);
    } kValues[] = {
        {pmcprSetPriority, &SetProjectPriority,
         [](TProjectRec& r, int v) { r.priority = static_cast<THLPriority>(v); }},
        {pmcprSetAccountmode, &SetProjectAccountMode,
         [](TProjectRec& r, int v) { r.accountmode = static_cast<THLAccountMode>(v); }},
        {pmcprSetEscalationState, &SetProjectEscalationState,
         [](TProjectRec& r, int v) { r.escalationstate = static_cast<THLEscalationstate>(v); }},
        {pmcprSetSecurityLevel, &SetProjectSecurityLevel, [](TProjectRec& r, int v) { r.Securitylevel = v; }},
        {pmcprSetBillingUnit, &SetProjectBillingUnit,
         [](TProjectRec& r, int v) { r.BillingUnit = static_cast<std::uint32_t>(v); }},
    };
    // The capture by copy also copies the table entry behind v, which is needed because kValues is
    // gone by the time the command runs.
    for (const auto& v : kValues)
        setter(v.Id).Run = [=, this](THLProjectsCommandCall& call) {
            // Text that is not a number becomes -1 and is dropped together with negative numbers,
            // while 0 is a valid value. No upper limit is checked here.
            const int value = StrToIntDef(call.Data, -1);
            if (value < 0) return;
            SetSelected(
                {ntProject, ntSubProject, ntMainProject},
                [&](THLADConnection& c, const TProjectRec& r) { return v.Write(ctx(c), r.project_nr, value); },
                [&](TProjectRec& r) { v.Apply(r, value); });
        };
    // Built anew for each use, so the connection, the user and the system settings are those of
    // the moment the command runs.
    const auto ops = [this](THLADConnection& c) { return THLOpsContext{c, fList.User(), Sys(), nullptr}; };
    // The progress and the state (of project and sub-project rows), told to every list but this one.
    // The projects written are then notified of, as each asks (after the writes are stored).
    const auto notify = [this, ops](const std::vector<std::string>& projects, auto send) {
        // Without a Notify callback the step is left out; the values are already stored and stay
        // so.
        if (!Notify) return;
        static const TConfiguration kNoSettings;
        // The context may have no user settings; the empty static configuration then stands in, so
        // that send gets a valid reference.
        const TConfiguration* settings = HLContextUserSettings(fList.Env.Context);
        for (const std::string& nr : projects)
            send(ops(Conn()), settings ? *settings : kNoSettings, nr, std::string(), std::string(), Notify);
    };
    setter(pmcprSetProgress).Run = [=, this](THLProjectsCommandCall& call) {
        const int value = StrToIntDef(call.Data, -1);
        // Both ends are allowed: 0 and 100 are written, 101 and -1 are ignored without a message.
        if (value < 0 || value > 100) return;
        std::vector<std::string> written;
        // The result must be tested before notifying: written is filled inside the transaction, so
        // it can hold numbers even when the transaction fails afterwards. SetSelected returns 0
        // then, and no notice goes out for a value that was not stored.
        if (SetSelected(
                {ntProject, ntSubProject, ntMainProject},
                [&](THLADConnection& c, const TProjectRec& r) {
                    // the write's notice may read the list again, and the row goes with it
                    const std::string nr = r.project_nr;
                    if (!SetProjectProgress(ops(c), nr, value)) return false;
                    written.push_back(nr);
                    return true;
                },
                [&](TProjectRec& r) { r.progress = value; }, true) > 0)
            notify(written, &NotifyProjectProgress);
    };
    setter(pmcprSetProjectState).Run = [=, this](THLProjectsCommandCall& call) {
        const int value = StrToIntDef(call.Data, -1);
        if (value < 0) return;
        std::vector<std::string> written;
        if (SetSelected(
                {ntProject, ntSubProject, ntMainProject},
                [&](THLADConnection& c, const TProjectRec& r) {
                    // the write's notice may read the list again, and the row goes with it
                    const std::string nr = r.project_nr, incharge = r.incharge_nr;
                    // The person in charge is passed along with the new state. Both strings were
                    // copied before this call, so the number added to written afterwards does not
                    // depend on the row still existing.
                    if (!SetProjectState(ops(c), nr, value, incharge)) return false;
                    written.push_back(nr);
                    return true;
                },
                [&](TProjectRec& r) { r.projectstate = static_cast<std::uint8_t>(value); }, true) > 0)
            notify(written, &NotifyProjectStateChange);
    };
    // The person in charge, the main contact and the main workgroup of the projects.
    setter(pmcprSetUserInCharge).Run = [=, this](THLProjectsCommandCall& call) {
        const std::string user = call.Data;
        SetSelected(
            {ntProject, ntSubProject, ntMainProject},
            [&](THLADConnection& c, const TProjectRec& r) { return SetProjectUser(ctx(c), r.project_nr, user); },
            [&](TProjectRec& r) { r.incharge_nr = user; });
    };
    setter(pmcprSetMaincontact).Run = [=, this](THLProjectsCommandCall& call) {
        // An empty value is passed on as it is, unlike in the table-driven setters below, which
        // return on an empty key.
        const std::string contact = call.Data;
        SetSelected(
            {ntProject, ntSubProject, ntMainProject, ntClient},
            [&](THLADConnection& c, const TProjectRec& r) {
                // The kind of row decides both the function and the key: a client row is written
                // by client_nr, a project row by project_nr.
                return r.Nodetype == ntClient ? SetClientMainContact(ctx(c), r.client_nr, contact)
                                              : SetProjectMainContact(ctx(c), r.project_nr, contact);
            },
            [&](TProjectRec& r) { r.maincontact_nr = contact; });
    };
    // The project type, main workgroup and price table of the projects (the workgroup and price table also of
    // clients), and the price group of the assignments.
    const struct {
        int Id;
        bool (*Project)(const THLSetterContext&, const std::string&, const std::string&);
        // A null pointer here means that the value does not exist for clients. The loop below then
        // leaves ntClient out of the selected kinds, so the pointer is not called.
        bool (*Client)(const THLSetterContext&, const std::string&, const std::string&);
        void (*Apply)(TProjectRec&, const std::string&);
    } kKeys[] = {
        {pmcprSetProjecttype, &SetProjectType, nullptr,
         [](TProjectRec& r, const std::string& v) { r.projecttype_nr = v; }},
        {pmcprSetMainWorkgroup, &SetProjectWorkgroup, &SetClientWorkgroup,
         [](TProjectRec& r, const std::string& v) {
             (r.Nodetype == ntClient ? r.client_mainworkgroup_nr : r.mainworkgroup_nr) = v;
         }},
        {pmcprSetPricetable, &SetProjectPricetable, &SetClientPricetable,
         [](TProjectRec& r, const std::string& v) {
             (r.Nodetype == ntClient ? r.client_pricetable_id_nr : r.project_pricetable_id_nr) = v;
         }},
    };
    for (const auto& k : kKeys)
        setter(k.Id).Run = [=, this](THLProjectsCommandCall& call) {
            const std::string value = call.Data;
            if (value.empty()) return;
            // Tested when the command runs, and the two branches differ in the kinds they select.
            // In the first one k.Apply sees client rows too, and so it chooses the client field or
            // the project field by Nodetype.
            if (k.Client)
                SetSelected(
                    {ntProject, ntSubProject, ntMainProject, ntClient},
                    [&](THLADConnection& c, const TProjectRec& r) {
                        return r.Nodetype == ntClient ? k.Client(ctx(c), r.client_nr, value)
                                                      : k.Project(ctx(c), r.project_nr, value);
                    },
                    [&](TProjectRec& r) { k.Apply(r, value); });
            else
                SetSelected(
                    {ntProject, ntSubProject, ntMainProject},
                    [&](THLADConnection& c, const TProjectRec& r) { return k.Project(ctx(c), r.project_nr, value); },
                    [&](TProjectRec& r) { k.Apply(r, value); });
        };
    setter(pmcprSetPricegroup).Run = [=, this](THLProjectsCommandCall& call) {
        const std::string group = call.Data;
        if (group.empty()) return;
        // Works on assignment rows, keyed by userproject_nr: the price group changes for this user
        // on this project, not for the user as a whole.
        SetSelected(
            {ntUser},
            [&](THLADConnection& c, const TProjectRec& r) {
                return SetUserProjectPricegroup(ctx(c), r.userproject_nr, group);
            },
            [&](TProjectRec& r) { r.user_pricegroup_nr = group; });
    };
    // The logged-in user's quick-access number on his assignment to the focused project: taken from his other
    // assignments first.
    setter(pmcprSetHotKeyShortcut).Run = [=, this](THLProjectsCommandCall& call) {
        // Unlike the setters above this one takes the focused row and ignores the selection, since
        // a number can belong to just one project of the user. The number 0 removes the shortcut.
        const TProjectRec* focused = call.Focused;
        const int number = StrToIntDef(call.Data, -1);
        if (!focused || number < 0) return;
        const std::string project = focused->project_nr;
        THLADConnection& c = Conn();
        // One parameter set serves the count and both updates; the count has no use for n, which
        // the updates need.
        THLDBParams params;
        params.Add("u", Variant(fList.User().UserNr));
        params.Add("p", Variant(project));
        params.Add("n", Variant(number));
        int assigned = 0;
        try {
            THLDBQueryPtr q = HLDBOpenSql(&c,
                                          "select count(*) from userprojects where user_nr = :u and project_nr = :p "
                                          "and storniert is null",
                                          params, true);
            // Counted before writing, because an update on a missing assignment would change no
            // row and leave the user without an explanation.
            assigned = q && !q->Eof() ? static_cast<int>(q->Fields(0).AsInteger()) : 0;
        } catch (const std::exception&) {
            return; // shown by the database core
        }
        if (assigned == 0) {
            HLShowInfoMessageEx("Das Projekt ist dem Mitarbeiter \"" +
                                    HLGetUsername(fList.User(), fList.User().UserNr, false, false, true, &c) +
                                    "\" nicht zugeordnet.",
                                "", "", "icoInfo");
            return;
        }
        // The number is first taken from the user's other projects, then given to this one, both
        // in one transaction. If project A has 3 and 3 is set on B, A gets 0 and B gets 3. For 0
        // the first update is skipped: it would only rewrite assignments that have no shortcut
        // anyway.
        const bool written = rowcopy::InTransaction(c, [&] {
            return (number == 0 ||
                    HLDBExecSql(&c,
                                "update userprojects set shortcut = 0, lastchange = :utcnow where user_nr = :u "
                                "and shortcut = :n and project_nr <> :p and storniert is null",
                                params, true)) &&
                   HLDBExecSql(&c,
                               "update userprojects set shortcut = :n, lastchange = :utcnow where user_nr = :u "
                               "and project_nr = :p and storniert is null",
                               params, true);
        });
        if (!written) return;
        fCore.ChangeValues([&](THLTreeNodes& nodes) {
            // Repeats both updates in the tree. With number 3, rows of this project get 3 and rows
            // of other projects that showed 3 get 0. With number 0 only the rows of this project
            // change.
            for (THLTreeNode* n : nodes.All())
                if (TProjectRec* r = HLProjectRecOf(n); r && r->Nodetype != ntUser)
                    if (r->project_nr == project || (number > 0 && r->quickaccessshortcut == number))
                        r->quickaccessshortcut = r->project_nr == project ? number : 0;
        });
    };
    // Archiving (an empty date lifts it), with the right for it, after the question.
    setter(pmcprSetArchived).Run = [=, this](THLProjectsCommandCall& call) {
        if (!Has(hlrights::ArchiveProjects)) return;
        TDateTime date = 0;
        // Empty data leaves date at 0, which lifts the archiving. A positive number is taken as
        // the date itself; any other text, such as "0" or a word, archives as of now.
        if (!call.Data.empty()) {
            const double day = StrToFloatDef(call.Data, 0);
            date = day > 0 ? day : Now();
        }
        // The count is for the question alone; SetSelected determines the selection again when it
        // writes.
        const std::size_t n = SelectedRecs({ntProject, ntSubProject, ntMainProject}).size();
        if (date != 0)
            HLShowInfoMessage(
                "Das Projektarchiv ermöglicht es Ihnen, Ihre fertiggestellten Projekte aus der weiteren Verarbeitung "
                "auszublenden. Diese Projekte können Sie jederzeit wieder im Projektmanager über den "
                "Projektstatusfilter \"Archivierte Projekte\" sichtbar machen und ggf. wieder erneut bearbeiten.\r\r"
                "WICHTIG: Archivierte Projekte fließen nicht mehr in die Auswertung mit ein!",
                "Programmhinweis", "{1169928F-9C90-4BE3-8EAE-11D56BEF5DA6}", "icoInfo");
        const std::string question =
            date != 0
                ? "Wollen Sie wirklich die " + std::to_string(n) + " ausgewählten Projekte archivieren?"
                : "Wollen Sie wirklich die Archivierung der " + std::to_string(n) + " ausgewählten Projekte aufheben?";
        if (!HLShowQuestionEx(question, date != 0 ? "Projekt archivieren" : "Archivierung aufheben",
                              date != 0 ? "{8CCEF647-E2C6-42DB-B9BA-31DE39949FDC}"
                                        : "{750D7F1F-DC95-424D-8EA0-CC751862B77F}",
                              0, "icoInfo"))
            return;
        SetSelected(
            {ntProject, ntSubProject, ntMainProject},
            [&](THLADConnection& c, const TProjectRec& r) {
                // Sub-projects are flagged to ArchiveProject and their parent number is passed
                // with them; for the other two kinds the flag is false.
                return ArchiveProject(ops(c), r.project_nr, r.Nodetype == ntSubProject, r.parent_project_nr, date);
            },
            [&](TProjectRec& r) { r.archived = date; });
    };
    // Moving a sub-project one place: earlier on an ascending list moving up or a descending one moving down, else
    // later; the list is read again in its new order.
    for (int id : {pmcprMoveUp, pmcprMoveDown})
        setter(id).Run = [=, this](THLProjectsCommandCall& call) {
            const TProjectRec* r = call.Focused;
            // A project can have its own number as parent, which marks it as standing at the top.
            // It has no place among siblings and is left alone, as is one with no parent.
            if (!r || r->parent_project_nr.empty() || r->parent_project_nr == r->project_nr) return;
            const bool descending = fCore.Header().SortDirection == 1;
            // The two tests act as an exclusive or. Moving up gives true on an ascending list and
            // false on a descending one (true != true); moving down gives the reverse.
            const bool earlier = (id == pmcprMoveUp) != descending;
            THLADConnection& c = Conn();
            const int order = earlier
                                  ? MoveSubprojectUp(ops(c), r->subprojectorder, r->project_nr, r->parent_project_nr)
                                  : MoveSubprojectDown(ops(c), r->subprojectorder, r->project_nr, r->parent_project_nr);
            // An unchanged position means that nothing was moved, for example at the end of the
            // order, so neither a message nor a new read is needed.
            if (order == r->subprojectorder) return;
            Broadcast(hlitProject, hlicsUpdateAndKeepSelection, r->project_nr, false);
            call.Reread = true;
        };
    // Every sub-project of the main project in name order again, after the question.
    setter(pmcprSetSubprojectOrderAlphabetical).Run = [=, this](THLProjectsCommandCall& call) {
        const TProjectRec* r = call.Focused;
        if (!r) return;
        // The command works from a main project or from one of its sub-projects: without a parent
        // number the row's own number is used.
        const std::string main = r->parent_project_nr.empty() ? r->project_nr : r->parent_project_nr;
        THLADConnection& c = Conn();
        THLDBParams params;
        params.Add("m", Variant(main));
        int count = 0;
        try {
            THLDBQueryPtr q = HLDBOpenSql(&c,
                                          "select count(*) from projects where parent_project_nr = :m and project_nr "
                                          "<> :m and storniert is null",
                                          params, true);
            count = q && !q->Eof() ? q->Fields(0).AsInteger() : 0;
        } catch (const std::exception&) {
            return; // shown by the database core
        }
        int shown = 0;
        // Counts the sub-projects present in the tree, leaving out user rows, which carry the
        // project's numbers too and would inflate the count.
        for (const THLTreeNode* n : fCore.Nodes().All())
            if (const TProjectRec* rec = HLProjectRecOf(n);
                rec && rec->parent_project_nr == main && rec->project_nr != main && n->Kind != ntUser)
                ++shown;
        // The update also reaches sub-projects the list does not show, so the question says how
        // many. With 12 in the database and 9 in the tree it reads "12 (nicht sichtbar 3)".
        const std::string hidden = shown < count ? " (nicht sichtbar " + std::to_string(count - shown) + ")" : "";
        const std::string mainName = r->Nodetype == ntMainProject ? r->projectname : r->parentprojectname;
        if (!HLShowQuestionEx("Wollen Sie wirklich alle " + std::to_string(count) + hidden +
                                  " Unterprojekte des Hauptprojekts\r\r\"" + mainName + "\"\r\ralphabetisch sortieren?",
                              "Alphabetisch Sortieren", "{E1CDE510-88AB-4221-A510-8B2F9D64CB74}"))
            return;
        params.Add("w", Variant(fList.User().UserNr));
        // No names are compared here. Positions such as 2, 3 and 4 all become 1, so none of them
        // comes before another by number; null, 0 and 1 stay untouched. The list is read again
        // only if the update succeeded.
        call.Reread = HLDBExecSql(&c,
                                  "update projects set subprojectorder = 1, lastchange = :utcnow, lastchangeby_nr = :w "
                                  "where parent_project_nr = :m and subprojectorder is not null and subprojectorder "
                                  "not in (0, 1)",
                                  params, true);
    };
}

// Settings in Facts come first, then those of the context, then an empty static object. The result
// is therefore a valid reference even without settings, and the fallback outlives the call.
const TSysConfiguration& TqdHLTreeProjectsCommands::Sys() const {
    static const TSysConfiguration kNoSettings;
    if (Facts.Sys) return *Facts.Sys;
    const TSysConfiguration* sys = HLContextSystemSettings(fList.Env.Context);
    return sys ? *sys : kNoSettings;
}

// Assigns each user of the list to the project and, for a sub-project, to its main project as
// well. The result counts the assignments to the project itself, so 3 users with one refused give
// 2.
int TqdHLTreeProjectsCommands::AssignUsers(const std::string& project_nr, const std::string& users) {
    THLADConnection& c = Conn();
    THLDBParams params;
    params.Add("p", Variant(project_nr));
    std::string main;
    try {
        THLDBQueryPtr q = HLDBOpenSql(&c, "select parent_project_nr from projects where project_nr = :p", params, true);
        main = q && !q->Eof() ? q->Fields(0).AsString() : std::string();
    } catch (const std::exception&) {
        return 0; // shown by the database core
    }
    // With the price-table module on the price group is asked; a user who may not see the price groups is asked
    // nothing, and the dropped user keeps his own group then, never none.
    const bool ask = fList.Env.PricetablesAllowed;
    const bool module = fList.Env.Context && fList.Env.Context->Modules.Pricetables;
    int assigned = 0;
    for (const std::string& user : HLSQLGuidList(users)) {
        // Looked up only if the module is active and the group may not be asked for. Otherwise the
        // group stays empty, and ask tells AssignUserToProject whether to put the question.
        const std::string group =
            module && !ask ? HLAssignmentServices()->GetUserPricegroupNr(user, project_nr, &Sys(), &c) : std::string();
        if (!AssignUserToProject(nullptr, project_nr, user, true, ask, group, &Sys(), c).empty()) ++assigned;
        // A project that is its own parent is skipped, as the user has just been assigned to it.
        // For a real parent no group is asked or passed, and the result is not counted.
        if (!main.empty() && main != project_nr) AssignUserToProject(nullptr, main, user, false, false, {}, &Sys(), c);
    }
    Broadcast(hlitProject, hlicsUpdateAndKeepSelection, project_nr, false);
    return assigned;
}

// Both numbers are required and are tested before the move, so an empty one causes no write. Other
// lists are told only after the move has succeeded.
bool TqdHLTreeProjectsCommands::AssignClient(const std::string& project_nr, const std::string& client_nr) {
    if (project_nr.empty() || client_nr.empty() ||
        !MoveProjectToParent(THLOpsContext{Conn(), fList.User(), Sys(), nullptr}, project_nr, std::string(), client_nr))
        return false;
    Broadcast(hlitProject, hlicsUpdateAndKeepSelection, project_nr, false);
    return true;
}

} // namespace hl
