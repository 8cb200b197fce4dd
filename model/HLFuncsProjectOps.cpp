// Project structure operations.
#include "model/HLFuncsProjectOps.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsNumbers.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLFuncsCopies.h"
#include "model/HLFuncsRowCopy.h"
#include "model/HLFuncsTimeMeasureRows.h"
#include "model/HLFuncsTotals.h"
#include "model/HLItemChanged.h"
#include "model/HLObjectsProjects.h"

#include <algorithm>
#include <exception>

namespace hl {

using namespace rowcopy;
using timedetail::IsKey;
using timedetail::Params;

namespace {

// Written to client_nr by the move and the copy when no client is given, and used by
// NameUsedOnLevel to search among projects without a client. CopyProjectRecord also skips
// userprojects rows whose user_nr holds it.
constexpr const char* kEmpty = "{11111111-1111-1111-1111-111111111111}";
// Asked by both MoveProjectToParent and CopyProject, but the answers work differently: "No" stops
// a move altogether, while a copy goes on and leaves the main project's time account as it is.
// Keep the text valid for both.
constexpr const char* kEnvelopeText =
    "Hauptprojekte sollten nur als \"Umschlag\" bzw. Hülle für Unterprojekte verwendet werden. Deshalb ist es "
    "anzuraten ein im Hauptprojekt vorhandenes Zeitkonto abzuschalten. D.h. es sollten keine Zeiten auf das "
    "Hauptprojekt gebucht werden.\r\rWollen Sie das Zeitkonto des Hauptprojekts nun deaktivieren? (empfohlen "
    "\"Ja\")";

// Gives back the number of rows the statement changed. CancelOne relies on this count to notice a
// project that is missing or already cancelled; the other callers ignore it.
std::int64_t Exec(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    std::int64_t rows = 0;
    HLDBExecuteParams(sql, rows, &c, params);
    return rows;
}

// The callers read 0 as "no": the name is not used, the project has no time account, or no
// sub-project order is set yet.
int ReadInt(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    return HLDBOpenSQLFieldValue(&c, sql, params, std::string(), 0);
}

// A name has to be unique only within its level and client. A sub-project "Umbau" under one main
// project therefore does not block "Umbau" under another, and cancelled or archived projects give
// their names free again.
bool NameUsedOnLevel(THLADConnection& c, const THLNewProject& p, const std::string& name) {
    const std::string client = p.ClientNr.empty() ? std::string(kEmpty) : p.ClientNr;
    // The main project points to itself through parent_project_nr, so it would turn up among its
    // own sub-projects. The last condition takes it out, which lets a sub-project bear the same
    // name as its main project.
    if (IsKey(p.ParentNr))
        return ReadInt(c,
                       "select count(*) from projects where client_nr = :c and projectname = :n and storniert is "
                       "null and archived is null and parent_project_nr = :m and project_nr <> parent_project_nr",
                       Params({{"c", client}, {"n", name}, {"m", p.ParentNr}})) > 0;
    // Main projects are recognised by project_nr = parent_project_nr. Sub-projects of the same
    // client are not searched here.
    return ReadInt(c,
                   "select count(*) from projects where client_nr = :c and projectname = :n and storniert is null "
                   "and archived is null and project_nr = parent_project_nr",
                   Params({{"c", client}, {"n", name}})) > 0;
}

// Gives up the time account of the main project: its minutes go to 0.
void DropTimeAccount(THLADConnection& c, const std::string& mainNr, const std::string& actingNr) {
    // Changes only the project row. Entries in times stay booked on the main project unless the
    // caller moves them, as MoveProjectToParent does in the same transaction.
    Exec(c,
         "update projects set timeaccount = 0, minutesneeded = 0, lastchange = :utcnow, lastchangeby_nr = :w where "
         "project_nr = :m",
         Params({{"m", mainNr}, {"w", actingNr}}));
}

bool HasTimeAccount(THLADConnection& c, const std::string& projectNr) {
    return ReadInt(c, "select timeaccount from projects where project_nr = :p", Params({{"p", projectNr}})) != 0;
}

// The soft delete of one project's own row and what hangs on it; raises on a database failure.
void CancelOne(THLADConnection& c, const std::string& actingNr, const std::string& projectNr, TDateTime now) {
    // One parameter set serves all the statements below. The time comes from the caller, so a main
    // project and its sub-projects cancelled together carry the same storniert value.
    THLDBParams p = Params({{"p", projectNr}, {"w", actingNr}});
    p.SetDateTime("now", now);
    // This update comes first and acts as the check: only a row that exists and is not yet
    // cancelled gives a count of 1. Any other count raises, and the caller's transaction then
    // undoes the whole cancellation.
    if (Exec(c,
             "update projects set storniert = :now, storniertvon_nr = :w, lastchange = :utcnow where project_nr = :p "
             "and storniert is null",
             p) != 1)
        throw Exception("project already cancelled or missing");
    // The storniert is null condition, here and below, leaves rows that were cancelled earlier
    // untouched, so they keep their own cancellation time.
    for (const char* table : {"userprojects", "projectprogress"})
        Exec(c,
             std::string("update ") + table +
                 " set storniert = :now, lastchange = :utcnow where project_nr = :p and storniert is null",
             p);
    // Not each of these tables needs to have a storniertvon_nr column, so the acting user is
    // written only where FieldExists finds it. A table added to this list needs project_nr,
    // storniert and lastchange.
    for (const char* table : {"times", "projectitems", "invoices", "quotes", "todo", "history"})
        Exec(c,
             std::string("update ") + table + " set storniert = :now" +
                 (c.FieldExists(table, "storniertvon_nr") ? ", storniertvon_nr = :w" : "") +
                 ", lastchange = :utcnow where project_nr = :p and storniert is null",
             p);
    Exec(c,
         "update documentprojects set storniert = :now, lastchange = :utcnow where project_nr = :p and storniert "
         "is null",
         p);
    // Reaches only reminders attached to the project itself through object_nr. Those with a
    // date_done stay as a record of what was done.
    Exec(c, "update reminders set storniert = :now where object_nr = :p and storniert is null and date_done is null",
         p);
}

} // namespace

// Checks come first, then the fields are filled in layers: the caller's values, the price defaults
// from the system settings, and for a sub-project the values of its main project, which replace
// some of the caller's. Nothing is written before WriteToDB at the end, so each earlier return
// leaves no project behind.
std::string CreateProject(const THLOpsContext& ctx, const THLNewProject& np) {
    THLADConnection& c = ctx.Connection;
    const THLUserContext& u = ctx.User;
    // One of the three rights is enough, whether a main project or a sub-project is asked for.
    // Without any of them the result is empty and no message appears.
    if (!HLUserHasRightByRules(u, hlrights::CreateProject) && !HLUserHasRightByRules(u, hlrights::CreateMainProject) &&
        !HLUserHasRightByRules(u, hlrights::CreateSubProject))
        return std::string();
    // An empty key is allowed and means "not given". A key that is filled but malformed ends the
    // call silently, before it reaches a query.
    for (const std::string* key : {&np.ClientNr, &np.ParentNr, &np.InchargeNr, &np.ProjecttypeNr})
        if (!key->empty() && !HLIsStrictGUID(*key)) return std::string();
    const std::string name = np.Name.empty() ? std::string("Neues Projekt") : np.Name;
    // The name is compared after the default has been put in, so a second unnamed project on the
    // same level is refused because "Neues Projekt" is already taken.
    if (NameUsedOnLevel(c, np, name)) {
        HLShowInfoMessageOnForm(ctx.Owner, Format("Ein Projekt mit dem Namen \"%s\" ist bereits vorhanden.", name),
                                "Eingabeprüfung");
        return std::string();
    }
    // The main workgroup is demanded only when the module is active and the workgroup mode is not
    // off; with either one switched off, a user without a workgroup can create projects.
    if (ctx.Sys.ModuleActiveWorkgroups && ctx.Sys.WorkgroupMode != hlwmOff && u.MainWorkgroupNr.empty()) {
        HLShowInfoMessageOnForm(ctx.Owner,
                                "Sie müssen einer Hauptarbeitsgruppe zugeordnet sein um neue Projekte anlegen zu "
                                "können.",
                                "Eingabeprüfung", std::string(), "icoWarning");
        return std::string();
    }
    THLUserRequest request(u, c, &ctx.Sys);
    THLObjectProjectDB project(request);
    THLProjectData& d = project.fields;
    // The number is made here and not left to the write, because a main project needs it below as
    // its own parent and the caller gets it back as the result.
    d.project_nr = CreateGUIDString();
    d.hastimeaccount = np.HasTimeAccount;
    d.teamproject = np.Teamproject;
    d.projecttype_nr = np.ProjecttypeNr;
    d.projectnumber = np.Projectnumber;
    d.addhistorymode = np.AddHistoryMode;
    d.addtimestampmode = np.AddTimestampMode;
    d.isinterrupt = np.IsInterrupt;
    d.state = np.State;
    // The default of -1 means "not given" and leaves the field as the project object set it up; 0
    // is a real value and is stored.
    if (np.Subprojectorder >= 0) d.subprojectorder = np.Subprojectorder;
    d.cti_phonenumber = " ";
    d.projectname = name;
    d.client_nr = np.ClientNr;
    const bool sub = IsKey(np.ParentNr);
    // A main project is its own parent. Name check, move, copy and cancellation all tell main
    // projects from sub-projects by this rule, so parent_project_nr must not be left empty.
    d.parent_project_nr = sub ? np.ParentNr : d.project_nr;
    d.incharge_nr = np.InchargeNr.empty() ? u.UserNr : np.InchargeNr;
    d.creator_nr = u.UserNr;
    // Chooses where the price comes from. Modes 1, 3 and 4 treat main and sub-projects alike; mode
    // 2 gives the configured price to a main project only and sets getpricefrom for a sub-project.
    // Any other mode leaves the price fields untouched.
    switch (ctx.Sys.ProjectNewGetPriceMode) {
    case 1:
        d.priceperbillingunit = ctx.Sys.ProjectNewGetPriceValue;
        break;
    case 2:
        if (sub)
            d.getpricefrom = 1;
        else
            d.priceperbillingunit = ctx.Sys.ProjectNewGetPriceValue;
        break;
    case 3:
        d.getpricefrom = 2;
        break;
    case 4:
        d.getpricefrom = 4;
        break;
    default:
        break;
    }
    // A number given by the caller wins. The next automatic number is fetched only when none was
    // given and automatic numbering is on.
    if (ctx.Sys.ProjectsAutoIncNumber && d.projectnumber.empty()) d.projectnumber = HLGetNextProjectnumber(c);
    // Team flag, account mode, main contact and workgroup are taken from the main project even if
    // the caller set them otherwise: Teamproject = true under a main project without it ends as
    // false. Only the project type given by the caller is kept.
    if (sub) {
        THLObjectProjectDB main(request);
        if (main.ReadFromDB(np.ParentNr) != 0) return std::string();
        d.created_workgroup_nr = main.fields.created_workgroup_nr;
        d.teamproject = main.fields.teamproject;
        d.accountmode = main.fields.accountmode;
        d.maincontact_nr = main.fields.maincontact_nr;
        if (d.projecttype_nr.empty()) d.projecttype_nr = main.fields.projecttype_nr;
    }
    // The question comes up only for a team sub-project whose main project has more than one user.
    // In all other cases, and with PlainWrite, the value stays true and the normal WriteToDB runs.
    bool addUsers = true;
    if (!np.PlainWrite && d.teamproject && sub) {
        const int users = GetProjectUserCount(np.ParentNr, c);
        if (users > 1)
            addUsers = HLShowQuestionOnForm(
                ctx.Owner,
                Format("Sollen die %d Mitarbeiter des Hauptprojekts ebenfalls dem Unterprojekt zugeordnet werden?",
                       users),
                "Projektzuordnung", "{37F516E6-8EBB-4090-9418-CFB16601CF75}");
    }
    const int result = addUsers ? project.WriteToDB(true) : project.WriteToDBDontAddUsers(true);
    if (result != 0) return std::string();
    // Announced only after a successful write, so listeners that reload the project find the row.
    HLItemChanged(hlitProject, hlicsNew, d.project_nr);
    return d.project_nr;
}

// Questions are asked before the transaction opens, so it is not held open while a dialog waits.
// The project, its client and its place in the tree then change together, and the minutes are
// recalculated afterwards.
bool MoveProjectToParent(const THLOpsContext& ctx, const std::string& projectNr, const std::string& mainNr,
                         const std::string& clientNr) {
    THLADConnection& c = ctx.Connection;
    if (!IsKey(projectNr) || (!mainNr.empty() && !HLIsStrictGUID(mainNr)) ||
        (!clientNr.empty() && !HLIsStrictGUID(clientNr)))
        return false;
    // Without a main project the project becomes its own parent, which makes it a main project.
    // The comparisons of main with projectNr below all rest on this.
    const std::string main = IsKey(mainNr) ? mainNr : projectNr;
    bool dropAccount = false;
    if (main != projectNr && HasTimeAccount(c, main)) {
        if (!HLShowQuestionOnForm(ctx.Owner, kEnvelopeText, "Hauptprojekt anpassen",
                                  "{D38174B8-4D25-4132-9F9B-4398998FA977}"))
            return false;
        dropAccount = true;
    }
    const bool ok = InTransaction(c, [&] {
        const std::string w = ctx.User.UserNr;
        if (dropAccount) {
            DropTimeAccount(c, main, w);
            // The main project is to hold no times of its own once its account is given up, so its
            // entries are booked over to the project being moved.
            Exec(c, "update times set project_nr = :p, lastchange = :utcnow where project_nr = :m",
                 Params({{"p", projectNr}, {"m", main}}));
        }
        // An empty client does not mean "keep the present one": the project and its sub-projects
        // are then stored without a client.
        const std::string client = clientNr.empty() ? std::string(kEmpty) : clientNr;
        const THLDBParams pc = Params({{"p", projectNr}, {"c", client}, {"w", w}});
        // The second condition carries the client over to the sub-projects, so that a main project
        // and its sub-projects do not end up with different clients.
        Exec(c,
             "update projects set client_nr = :c, lastchange = :utcnow, lastchangeby_nr = :w where project_nr = :p "
             "or parent_project_nr = :p",
             pc);
        Exec(c, "update documentprojects set client_nr = :c, lastchange = :utcnow where parent_project_nr = :p", pc);
        // Position 0 is kept when the project becomes a main project. Under a main project it goes
        // to the end: a highest order of 4 among the others gives 5. The project itself is left
        // out of the maximum, so moving it again under the same main project does not count its
        // old place.
        int position = 0;
        if (main != projectNr) {
            const int highest =
                ReadInt(c,
                        "select max(subprojectorder) from projects where parent_project_nr = :m and project_nr <> :m "
                        "and project_nr <> :p and storniert is null",
                        Params({{"m", main}, {"p", projectNr}}));
            position = highest == 0 ? 2 : (highest == 1 ? 1 : highest + 1);
        }
        THLDBParams move = Params({{"p", projectNr}, {"m", main}, {"w", w}});
        move.Add("o", Variant(position));
        Exec(c,
             "update projects set parent_project_nr = :m, subprojectorder = :o, lastchange = :utcnow, "
             "lastchangeby_nr = :w where project_nr = :p",
             move);
        return true;
    });
    if (!ok) return false;
    // Runs after the transaction because the sums must include the entries that were just moved.
    // Both projects may have gained or lost times; when they are the same one, a single run is
    // enough.
    RecalcProjectMinutes(projectNr, false, &ctx.Sys, c);
    if (main != projectNr) RecalcProjectMinutes(main, false, &ctx.Sys, c);
    HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, projectNr);
    return true;
}

// Builds the new row from the source row: wanted columns are kept, those that must differ are
// added, then the row is inserted and users, workgroups and tasks are attached. An empty result
// means a bad key or a missing source. Later failures raise, after the row may already be
// inserted, so call it inside a transaction.
std::string CopyProjectRecord(const THLOpsContext& ctx, const std::string& sourceNr, const std::string& clientNr,
                              const std::string& mainNr, bool copyWorkgroups, bool copyUsers, bool copyTasks,
                              bool keepNumber, const std::string& name) {
    THLADConnection& c = ctx.Connection;
    if (!IsKey(sourceNr)) return std::string();
    TRow row;
    if (!ReadRow(c, "projects", "project_nr", sourceNr, row)) return std::string();
    // These values have to be read before Keep, which cuts the row down to the listed columns;
    // projectnumber and user_nr are not among them.
    const std::string sourceNumber = row.Text("projectnumber");
    const std::string incharge = row.Text("user_nr"), second = row.Text("secondincharge_nr");
    // Only the columns listed here go over to the copy. A new column in projects is not copied
    // until its name is added. storniert is left out, so the copy of a cancelled project is not
    // itself cancelled.
    row.Keep({"comment",
              "projecttype_nr",
              "subprojectorder",
              "timeaccount",
              "teamproject",
              "securitylevel",
              "state",
              "submenu",
              "getpricefrom",
              "minutesestimated",
              "priority",
              "menuitem",
              "escalationstate",
              "escalationstate_comment",
              "progressquery",
              "billingunit",
              "priceperbillingunit",
              "fulltimestampmode",
              "fulltimestampthreshold",
              "roundmode",
              "addhistorymode",
              "addhistorytext",
              "addtimestampmode",
              "addtimestamptext",
              "progressmode",
              "accountmode",
              "flatrateprice",
              "shortcut",
              "color",
              "notifyonprogressvalue",
              "notifyonprogressrecepients",
              "notifyonstatechangerecepients",
              "notifyonquickreportrecepients",
              "notifyonprogresstext",
              "notifyonquickreporttext",
              "notifyonstatechangetext",
              "notifyonprogress",
              "notifyonstatechange",
              "notifyonquickreport",
              "blinking",
              "archived",
              "noidlepause",
              "secondincharge_nr",
              "cti_phonenumber",
              "created_workgroup_nr",
              "maincontact_nr",
              "userdefined1",
              "userdefined2",
              "userdefined3",
              "userdefined4",
              "userdefined5",
              "userdefined6",
              "userdefined7",
              "userdefined8",
              "userdefined9",
              "userdefined10",
              "budget",
              "syncmode",
              "tasksonly",
              "isinterrupt"});
    const std::string nr = CreateGUIDString();
    // Without a main project, or when the source itself is named as one, the copy becomes its own
    // parent and thus a main project.
    const std::string main = IsKey(mainNr) && mainNr != sourceNr ? mainNr : nr;
    std::string number;
    if (keepNumber)
        number = sourceNumber;
    else if (ctx.Sys.ProjectsAutoIncNumber)
        number = HLGetNextProjectnumber(c);
    const std::string& w = ctx.User.UserNr;
    // These columns must not also stand in the Keep list, or the insert would name them twice.
    row.Columns.push_back({"project_nr", TFieldType::ftString, Variant(nr)});
    row.Columns.push_back({"creator_nr", TFieldType::ftString, Variant(w)});
    row.Columns.push_back({"lastchangeby_nr", TFieldType::ftString, Variant(w)});
    // The creation date is local time, while lastchange is UTC like the :utcnow of the update
    // statements.
    row.Columns.push_back({"date_created", TFieldType::ftDateTime, Variant::FromDateTime(Now())});
    row.Columns.push_back({"lastchange", TFieldType::ftDateTime, Variant::FromDateTime(NowUTC())});
    row.Columns.push_back({"projectname", TFieldType::ftString, Variant(name)});
    // Time entries are not copied, so the copy starts with no minutes used, whatever the source
    // shows.
    row.Columns.push_back({"minutesneeded", TFieldType::ftInteger, Variant(0)});
    row.Columns.push_back({"projectnumber", TFieldType::ftString, Variant(number)});
    row.Columns.push_back({"client_nr", TFieldType::ftString, Variant(IsKey(clientNr) ? clientNr : kEmpty)});
    row.Columns.push_back({"parent_project_nr", TFieldType::ftString, Variant(main)});
    // The person in charge is taken over only together with the users; otherwise, or when the
    // source has none, the acting user takes charge.
    row.Columns.push_back({"user_nr", TFieldType::ftString, Variant(copyUsers && !incharge.empty() ? incharge : w)});
    InsertRow(c, "projects", row);

    // Empty keys are passed over, for instance a missing second in charge. An empty result from
    // the assignment raises and so undoes the copy. The same user can come up more than once, such
    // as an acting user who is also in charge.
    auto assign = [&](const std::string& user, const std::string& pricegroup) {
        if (!IsKey(user)) return;
        if (AssignUserToProject(ctx.Owner, nr, user, false, false, pricegroup, &ctx.Sys, c).empty())
            throw Exception("the user could not be assigned to the copy");
    };
    // The acting user is assigned in any case, even when the users are not to be copied.
    assign(w, std::string());
    if (copyUsers) {
        assign(incharge, std::string());
        assign(second, std::string());
        if (ctx.Sys.UseProjectAssignments) {
            THLDBQueryPtr q = HLDBOpenSql(&c,
                                          "select user_nr, pricegroup_nr from userprojects where project_nr = :p and "
                                          "storniert is null and user_nr <> :e",
                                          Params({{"p", sourceNr}, {"e", kEmpty}}), true);
            // The list is read to its end before the first assignment, so the query is not being
            // stepped through while the assignments run on the same connection.
            std::vector<std::pair<std::string, std::string>> users;
            for (q->First(); !q->Eof(); q->Next())
                users.emplace_back(q->Fields(0).AsString(), q->Fields(1).IsNull() ? "" : q->Fields(1).AsString());
            for (const auto& [user, pricegroup] : users) assign(user, pricegroup);
        }
    }
    // Workgroup links are copied only in the multi-workgroup mode; in other modes the copy gets
    // none here, even with copyWorkgroups set.
    if (copyWorkgroups && ctx.Sys.ModuleActiveWorkgroups && ctx.Sys.WorkgroupMode == hlwmMultiWorkgroup)
        for (const std::string& wg : Keys(c,
                                          "select workgroup_nr from workgroupprojects where project_nr = :p and "
                                          "storniert is null",
                                          Params({{"p", sourceNr}})))
            if (!AssignWorkgroupToProject(nr, wg, false, false, &ctx.Sys, c))
                throw Exception("the workgroup could not be assigned to the copy");
    if (copyTasks)
        for (const std::string& task : Keys(c,
                                            "select todo_nr from todo where project_nr = :p and storniert is null and "
                                            "(istemplate is null or istemplate <> 1) order by todonumber",
                                            Params({{"p", sourceNr}})))
            if (CopyTask(c, ctx.User, task, nr, std::string()).empty()) throw Exception("a task could not be copied");
    return nr;
}

std::string CopyProject(const THLOpsContext& ctx, const std::string& projectNr, const std::string& mainNr,
                        bool copyUsers, bool copyTasks, const std::string& name, const std::string& clientNr) {
    THLADConnection& c = ctx.Connection;
    if (!IsKey(projectNr) || (!mainNr.empty() && !HLIsStrictGUID(mainNr)) ||
        (!clientNr.empty() && !HLIsStrictGUID(clientNr)))
        return std::string();
    TRow source;
    if (!ReadRow(c, "projects", "project_nr", projectNr, source)) return std::string();
    // Decides whether sub-projects are copied too: only a project that is its own parent can have
    // its sub-projects taken along.
    const bool isMain = source.Text("parent_project_nr") == projectNr;
    std::string newName = name;
    if (newName.empty()) {
        // The variable carries the proposal into the dialog and the user's text back: "Umbau" is
        // offered as "Umbau - Kopie". Leaving the dialog stops the copy before anything is
        // written.
        newName = source.Text("projectname") + " - Kopie";
        if (!HLShowInputDialogOnForm(ctx.Owner, "Projekt kopieren", "Neuer Name", newName, false, 0))
            return std::string();
    }
    bool dropAccount = false;
    if (IsKey(mainNr) && mainNr != projectNr && HasTimeAccount(c, mainNr)) {
        // Three answers are possible: Cancel stops the copy, Yes gives up the main project's time
        // account, No copies and leaves the account alone.
        const int answer = HLShowQuestionCancelOnForm(ctx.Owner, kEnvelopeText, "Hauptprojekt anpassen",
                                                      "{2D324AC4-6F60-4C78-938B-313BA43E39F8}");
        if (answer == HLDialogIdCancel) return std::string();
        dropAccount = answer == HLDialogIdYes;
    }
    std::string copy;
    const bool ok = InTransaction(c, [&] {
        if (dropAccount) DropTimeAccount(c, mainNr, ctx.User.UserNr);
        copy = CopyProjectRecord(ctx, projectNr, clientNr, mainNr, true, copyUsers, copyTasks, false, newName);
        if (copy.empty()) return false;
        // The sub-projects keep their own names and hang under the new copy, not under mainNr. A
        // main project with three live sub-projects gives four new rows. If one of them fails,
        // false is returned and the copies already made are undone as well.
        if (isMain) {
            THLDBQueryPtr q = HLDBOpenSql(&c,
                                          "select project_nr, projectname from projects where parent_project_nr = :p "
                                          "and project_nr <> :p and storniert is null order by subprojectorder",
                                          Params({{"p", projectNr}}), true);
            std::vector<std::pair<std::string, std::string>> subs;
            for (q->First(); !q->Eof(); q->Next())
                subs.emplace_back(q->Fields(0).AsString(), q->Fields(1).IsNull() ? "" : q->Fields(1).AsString());
            for (const auto& [sub, subName] : subs)
                if (CopyProjectRecord(ctx, sub, clientNr, copy, true, copyUsers, copyTasks, false, subName).empty())
                    return false;
        }
        return true;
    });
    if (!ok) return std::string();
    // One message for the top project of the copy, sent only once the transaction has succeeded;
    // the copied sub-projects are not announced one by one.
    HLItemChanged(hlitProject, hlicsNew, copy);
    return copy;
}

// The main project takes name, comment and dates from the quote, and each live item of type 0
// becomes a sub-project with the item's total as its flat rate price. A quote with three such
// items gives four projects, all stored in one transaction.
std::string CreateProjectFromQuote(const THLOpsContext& ctx, const std::string& quoteNr, const std::string& name) {
    THLADConnection& c = ctx.Connection;
    if (!IsKey(quoteNr)) return std::string();
    TRow quote;
    if (!ReadRow(c, "quotes", "quote_nr", quoteNr, quote)) return std::string();
    std::string mainNr;
    THLUserRequest request(ctx.User, c, &ctx.Sys);
    const bool ok = InTransaction(c, [&] {
        // Fills what the main project and the sub-projects have in common and writes the row. A
        // failed write raises, so a tree with only some of its items cannot remain. Fields that
        // differ must be set before the call.
        auto store = [&](THLObjectProjectDB& p) {
            p.fields.project_nr = CreateGUIDString();
            p.fields.creator_nr = ctx.User.UserNr;
            p.fields.incharge_nr = ctx.User.UserNr;
            p.fields.datecreated = Now();
            p.fields.client_nr = quote.Text("client_nr");
            p.fields.teamproject = true;
            p.fields.hastimeaccount = true;
            if (p.WriteToDBDontAddUsers(true) != 0) throw Exception("the project could not be stored");
            return p.fields.project_nr;
        };
        THLObjectProjectDB main(request);
        main.fields.projectname = name.empty() ? quote.Text("quotename") : name;
        main.fields.description = quote.Text("quotecomment");
        main.fields.datebegin = quote.Date("date_tobedonefrom");
        main.fields.dateend = quote.Date("date_tobedonetill");
        // The main project has to be stored first, since its new number is the parent of each
        // sub-project below.
        mainNr = store(main);
        if (!ctx.User.MainWorkgroupNr.empty() &&
            !AssignWorkgroupToProject(mainNr, ctx.User.MainWorkgroupNr, false, false, &ctx.Sys, c))
            throw Exception("the workgroup could not be assigned");
        THLDBQueryPtr q = HLDBOpenSql(&c,
                                      "select itemtext, total, comment from quoteitems where quote_nr = :q and "
                                      "storniert is null and itemtype = 0 order by orderpos",
                                      Params({{"q", quoteNr}}), true);
        struct TItem {
            std::string Text, Comment;
            Currency Total;
        };
        // The items are gathered before the first sub-project is written, in the order of
        // orderpos. Null texts become empty and a null total becomes a zero price.
        std::vector<TItem> items;
        for (q->First(); !q->Eof(); q->Next())
            items.push_back({q->Fields(0).IsNull() ? "" : q->Fields(0).AsString(),
                             q->Fields(2).IsNull() ? "" : q->Fields(2).AsString(),
                             q->Fields(1).IsNull() ? Currency() : q->Fields(1).AsCurrency()});
        for (const TItem& item : items) {
            THLObjectProjectDB sub(request);
            sub.fields.parent_project_nr = mainNr;
            sub.fields.projectname = item.Text;
            sub.fields.flatrateprice = item.Total;
            sub.fields.description = item.Comment;
            store(sub);
        }
        return true;
    });
    if (!ok) return std::string();
    HLItemChanged(hlitProject, hlicsNew, mainNr);
    return mainNr;
}

// Without the right to delete projects, or with an invalid key, the result is false and no message
// is shown. The project is cancelled before its sub-projects, all with the same time.
bool CancelProject(const THLOpsContext& ctx, const std::string& projectNr, bool broadcast) {
    THLADConnection& c = ctx.Connection;
    if (!HLUserHasRightByRules(ctx.User, hlrights::DeleteProject) || !IsKey(projectNr)) return false;
    const TDateTime now = Now();
    std::vector<std::string> cancelled;
    const bool ok = InTransaction(c, [&] {
        CancelOne(c, ctx.User.UserNr, projectNr, now);
        cancelled.push_back(projectNr);
        // Sub-projects cancelled earlier are filtered out here; CancelOne would raise on them and
        // undo the cancellation of the whole tree.
        for (const std::string& sub : Keys(c,
                                           "select project_nr from projects where parent_project_nr = :p and "
                                           "project_nr <> :p and storniert is null",
                                           Params({{"p", projectNr}}))) {
            CancelOne(c, ctx.User.UserNr, sub, now);
            cancelled.push_back(sub);
        }
        return true;
    });
    // The messages wait until the transaction has succeeded, so no project is reported as deleted
    // that was restored by a rollback. Each cancelled project gets its own message, the main
    // project first.
    if (ok && broadcast)
        for (const std::string& nr : cancelled) HLItemChanged(hlitProject, hlicsDelete, nr);
    return ok;
}

bool CancelProjectAndNotify(const THLOpsContext& ctx, const std::string& projectNr) {
    return !projectNr.empty() && CancelProject(ctx, projectNr, true);
}

} // namespace hl
