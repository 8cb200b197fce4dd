/*
 * Maps project and user-assignment records to their tables and carries out project writes with
 * everything that follows from them. Each pair joins a field table, a record type and a pair
 * definition, and HLRegisterProjectObjects makes the twins known. AddToDB and
 * WriteToDBDontAddUsers both go through WriteToDB, which settles the identifier and opens the
 * transaction in which WriteRowAndEffects works. There the fields are completed first, then the
 * row is stored, and then assignments, sub-projects, progress records and messages follow from
 * comparing fields with fields_unmodified. Deletion takes its own path and works from an
 * identifier alone, without the loaded fields.
 */
#include "model/HLObjectsProjects.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsAssignments.h"
#include "model/HLObjectServices.h"
#include "model/HLObjectsProjectsWork.h"

namespace hl {

using namespace projectwork;

namespace {

// The project type that older clients send for "no type".
constexpr const char* kNoProjecttypeNr = "{2326E200-89A4-4046-BDBB-B2043CA04E45}";

// --- field tables, in the order of the records -----------------------------------------------------------------
using TP = THLProjectData;
// HL_FIELD entries use the member name as the column name, while the _COLUMN forms name a
// different column: description is stored in comment, incharge_nr in user_nr, datebegin in
// startdate and hastimeaccount in timeaccount. Hand-written SQL has to use the column names, as
// the timeaccount update in WriteRowAndEffects does.
const THLFieldDef kProjectFields[] = {
    HL_FIELD(TP, project_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(TP, parent_project_nr, hlfInList),
    HL_FIELD(TP, client_nr, hlfInList),
    HL_FIELD(TP, projectname, hlfInList),
    HL_FIELD(TP, projecttype_nr, hlfInList),
    HL_FIELD(TP, projectnumber, hlfInList),
    HL_FIELD_COLUMN(TP, description, "comment", hlfNone),
    HL_FIELD_COLUMN(TP, incharge_nr, "user_nr", hlfInList),
    HL_DATETIME_COLUMN(TP, datebegin, "startdate", hlfInList),
    HL_DATETIME_COLUMN(TP, dateend, "enddate", hlfInList),
    HL_DATETIME(TP, datestarted),
    HL_DATETIME(TP, datefinished),
    HL_FIELD(TP, state, hlfInList),
    HL_FIELD(TP, priority),
    HL_FIELD(TP, progress, hlfInList),
    HL_FIELD(TP, minutesneeded, hlfInList),
    HL_FIELD(TP, minutesestimated, hlfInList),
    HL_FIELD(TP, progressmode),
    HL_FIELD(TP, progressquery),
    HL_FIELD_COLUMN(TP, hastimeaccount, "timeaccount", hlfInList),
    HL_FIELD(TP, teamproject),
    HL_FIELD(TP, isinterrupt),
    HL_FIELD(TP, accountmode, hlfInList),
    HL_FIELD(TP, roundmode),
    HL_FIELD(TP, fulltimestampmode),
    HL_FIELD(TP, fulltimestampthreshold),
    HL_FIELD(TP, getpricefrom),
    HL_FIELD(TP, priceperbillingunit, hlfPrice),
    HL_FIELD(TP, flatrateprice, hlfPrice),
    HL_FIELD(TP, billingunit),
    HL_FIELD(TP, subprojectorder, hlfInList),
    HL_FIELD(TP, submenu, hlfInList),
    HL_FIELD(TP, secondincharge_nr),
    HL_FIELD(TP, userdefined1),
    HL_FIELD(TP, userdefined2),
    HL_FIELD(TP, userdefined3),
    HL_FIELD(TP, userdefined4),
    HL_FIELD(TP, userdefined5),
    HL_FIELD(TP, userdefined6),
    HL_FIELD(TP, userdefined7),
    HL_FIELD(TP, userdefined8),
    HL_FIELD(TP, userdefined9),
    HL_FIELD(TP, userdefined10),
    HL_FIELD(TP, maincontact_nr),
    HL_FIELD(TP, addhistorymode),
    HL_FIELD(TP, addtimestampmode),
    HL_FIELD(TP, addhistorytext),
    HL_FIELD(TP, addtimestamptext),
    HL_FIELD(TP, escalationstate),
    HL_FIELD(TP, escalationstate_comment),
    HL_FIELD(TP, tasksonly),
    HL_FIELD(TP, blinking),
    HL_FIELD(TP, noidlepause),
    HL_FIELD(TP, color),
    HL_FIELD(TP, NotifyOnProgress),
    HL_FIELD(TP, NotifyOnStateChange),
    HL_FIELD(TP, NotifyOnQuickReport),
    HL_FIELD(TP, NotifyOnProgressValue),
    HL_FIELD(TP, NotifyOnProgressRecepients),
    HL_FIELD(TP, NotifyOnStateChangeRecepients),
    HL_FIELD(TP, NotifyOnQuickReportRecepients),
    HL_FIELD(TP, NotifyOnProgressText),
    HL_FIELD(TP, NotifyOnQuickReportText),
    HL_FIELD(TP, NotifyOnStateChangeText),
    HL_FIELD(TP, securitylevel),
    HL_DATETIME(TP, archived),
    HL_FIELD(TP, cti_phonenumber),
    HL_FIELD(TP, created_workgroup_nr),
    HL_FIELD(TP, pricetable_id_nr),
    HL_STAMP_FIELDS(TP),
    HL_DATETIME(TP, _lastread),
};

using TU = THLUserprojectData;
// The cancel time sits in the column storniert, which the assignment statements further down set
// and clear directly. A null there means the assignment is in force.
const THLFieldDef kUserprojectFields[] = {
    HL_FIELD(TU, userproject_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(TU, project_nr, hlfInList),
    HL_FIELD(TU, user_nr, hlfInList),
    HL_FIELD(TU, MinutesNeeded),
    HL_FIELD(TU, Progress),
    HL_DATETIME(TU, TimeActivated),
    HL_DATETIME(TU, LastStarted),
    HL_DATETIME_COLUMN(TU, datecreated, "date_created", hlfNone),
    HL_FIELD(TU, creator_nr),
    HL_DATETIME(TU, lastchange),
    HL_DATETIME_COLUMN(TU, canceled, "storniert", hlfNone),
    HL_DATETIME(TU, _lastread),
};

// References without a target are stored as the empty identifier, so queries and comparisons meet
// one form of "nobody" instead of two.
void EmptyToEmptyIdentifier(std::string& reference) {
    if (reference.empty()) reference = HLEmptyGuid;
}

// An internal message about the record to a user (the empty identifier is nobody).
void Notify(THLADConnection* connection, const THLUserContext& sender, int command, const std::string& userNr,
            const std::string& objectNr) {
    // Callers pass the persons of a project unchecked; a project with nobody in charge simply
    // produces no message here.
    if (HLCheckGuidNotEmpty(userNr)) HLObjectSendMessage(connection, sender, command, userNr, objectNr, "", 0);
}

} // namespace

const THLRecordType& THLProjectData::TypeInfo() {
    // The static local is built on the first call and lives until the program ends, so callers may
    // keep the returned reference.
    static const THLRecordType type = HLMakeRecordType<THLProjectData>("THLProjectData", kProjectFields);
    return type;
}

// Sets only what does not depend on the user; the creator comes from SetUserDefaults. The
// threshold of 1 is also the lowest value that ReadFromDB lets through.
void THLProjectData::SetDefaults(THLProjectData& d) {
    d.accountmode = 2;
    d.teamproject = true;
    d.billingunit = 60;
    d.subprojectorder = 0;
    d.submenu = true;
    d.state = 0;
    d.hastimeaccount = true;
    d.priority = 3;
    d.fulltimestampthreshold = 1;
    d.cti_phonenumber.clear();
    d.datecreated = Now();
    d.incharge_nr = HLEmptyGuid;
    d.secondincharge_nr = HLEmptyGuid;
}

void THLProjectData::SetUserDefaults(THLProjectData& d, const THLUserContext& user) {
    d.creator_nr = user.UserNr;
}

const THLRecordType& THLUserprojectData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLUserprojectData>("THLUserprojectData", kUserprojectFields);
    return type;
}

// --- pairs ---------------------------------------------------------------------------------------------------------
const THLPairDef& THLObjectProjectDB::Pair() {
    // EmptyReferences lists member names, not columns: incharge_nr appears here although its
    // column is user_nr. The same five references are filled by the loop in WriteRowAndEffects, so
    // a new reference member belongs in both places. The project type is not among them because it
    // has its own rule there.
    static const THLPairDef pair{
        .Objectname = "project",
        .Table = "projects",
        .KeyColumn = "project_nr",
        .ListOrder = "projectname",
        .EmptyReferences = {"client_nr", "incharge_nr", "secondincharge_nr", "creator_nr", "pricetable_id_nr"},
        .Stamps = hlpsAll,
    };
    return pair;
}

const THLPairDef& THLObjectUserProjectDB::Pair() {
    // An assignment without a project or a user has no meaning, hence the two required members.
    // The stamps are limited to creator and creation time; the record has no members for the user
    // of the last change or of the cancellation.
    static const THLPairDef pair{
        .Objectname = "userproject",
        .Table = "userprojects",
        .KeyColumn = "userproject_nr",
        .ListOrder = "user_nr,project_nr",
        .Required = {"project_nr", "user_nr"},
        .Stamps = hlpsCreator | hlpsDateCreated,
    };
    return pair;
}

void HLRegisterProjectObjects() {
    HLRegisterTwin<THLObjectProjectDB>();
    HLRegisterTwin<THLObjectTimestampDB>();
    HLRegisterTwin<THLObjectTaskDB>();
    HLRegisterTwin<THLObjectUserProjectDB>();
}

// --- projects ------------------------------------------------------------------------------------------------------
int THLObjectProjectDB::ReadFromDB(const std::string& uuid) {
    const int result = THLObjectDB::ReadFromDB(uuid);
    // Applied after the common read, so a stored 0 reaches the callers as 1, while the result code
    // of the read is passed on unchanged.
    if (fields.fulltimestampthreshold < 1) fields.fulltimestampthreshold = 1;
    return result;
}

std::string THLObjectProjectDB::AddToDB() {
    // Overrides whatever the caller had set for the time account and the creation time. Passing
    // false below still stamps a new record, because WriteRowAndEffects stamps whenever lastchange
    // is 0.
    fields.hastimeaccount = true;
    fields.datecreated = Now();
    return WriteToDB(false) == 0 ? UUID() : std::string();
}

int THLObjectProjectDB::WriteToDBDontAddUsers(bool updateLastChange) {
    // The flag lives on the object, so it has to be set before the write and taken back after it;
    // otherwise later sub-projects written through the same object would also miss the main
    // project's users.
    DontAddUsersFromMainProject = true;
    const int result = WriteToDB(updateLastChange);
    DontAddUsersFromMainProject = false;
    return result;
}

int THLObjectProjectDB::WriteToDB(bool updateLastChange) {
    // The identifier must exist before the row is built: a main project is recognised by a parent
    // equal to its own identifier, and the assignments refer to it as well.
    if (fields.project_nr.empty()) fields.project_nr = CreateGUIDString();
    if (!HLIsStrictGUID(fields.project_nr)) return 6;
    int result = 0;
    // The lambda reports success as a bool, which decides whether the transaction is kept; the
    // numeric code leaves through the captured result.
    InTransaction(adc, [&] {
        result = WriteRowAndEffects(updateLastChange);
        return result == 0;
    });
    return result;
}

int THLObjectProjectDB::WriteRowAndEffects(bool updateLastChange) {
    THLProjectData& d = fields;
    // This is a reference, not a copy. The comparisons after the row is stored depend on
    // fields_unmodified still holding the earlier values at that point.
    const THLProjectData& old = fields_unmodified;
    // Must be taken before the stamping below, which gives lastchange a value and would make every
    // project look like an existing one.
    const bool isNew = d.lastchange == 0;
    const std::string w = Writer(ActingUser());
    THLADConnection* c = HLDBConnectionOrMain(adc);

    // Stamps and references.
    if (updateLastChange || d.lastchange == 0) {
        d.lastchange = NowUTC();
        d.lastchangeby_nr = w;
    }
    // The marker for "no type" and an empty value both end up as the empty identifier, so only one
    // form is stored.
    if (d.projecttype_nr.empty() || d.projecttype_nr == kNoProjecttypeNr) d.projecttype_nr = std::string(HLEmptyGuid);
    for (std::string* reference :
         {&d.client_nr, &d.incharge_nr, &d.secondincharge_nr, &d.creator_nr, &d.pricetable_id_nr})
        EmptyToEmptyIdentifier(*reference);
    // A project without a parent becomes its own parent. This is how main projects are marked, and
    // it lets a query on parent_project_nr find the main project together with its sub-projects.
    if (d.parent_project_nr.empty()) d.parent_project_nr = d.project_nr;
    if (d.datecreated == 0) d.datecreated = Now();
    if (d.canceled != 0 && d.canceledby_nr.empty()) d.canceledby_nr = HLEmptyGuid;
    if (d.created_workgroup_nr.empty()) {
        const std::string& workgroup = ActingUser().MainWorkgroupNr;
        d.created_workgroup_nr = workgroup.empty() ? std::string(HLEmptyGuid) : workgroup;
    }

    // A new project takes the price of its client where it has none of its own.
    const bool defaultUnit = d.billingunit == 0 || d.billingunit == 60;
    // Unit and price are taken over separately. With a client at unit 15 and price 20, a new
    // project with unit 60 and no price gets 15 and 20; one with unit 60 and price 50 gets unit 15
    // but keeps 50; one with unit 30 and no price keeps 30 and gets 20. A deliberately chosen 60
    // cannot be told from the default and is replaced too.
    if (isNew && (d.priceperbillingunit == Currency() || defaultUnit) && HLCheckGuidNotEmpty(d.client_nr)) {
        THLADQuery q(c);
        q.SQL = "select billingunit, priceperbillingunit from clients where client_nr = :client";
        q.Params.Add("client", Variant(d.client_nr));
        q.Open();
        if (!q.Eof()) {
            const THLDBField* unit = q.FindField("billingunit");
            const THLDBField* price = q.FindField("priceperbillingunit");
            const int clientUnit = unit && !unit->IsNull() ? unit->AsInteger() : 0;
            if (defaultUnit && clientUnit > 0) d.billingunit = clientUnit;
            if (d.priceperbillingunit == Currency() && price && !price->IsNull())
                d.priceperbillingunit = price->AsCurrency();
        }
    }
    // Comes after the client lookup, so 60 is used only where neither the project nor its client
    // gave a unit.
    if (d.billingunit == 0) d.billingunit = 60;
    const bool isMain = d.parent_project_nr == d.project_nr;
    if (isMain)
        d.subprojectorder = 0;
    else if (d.subprojectorder == 0)
        d.subprojectorder = 1;

    // The row goes first, since the statements below look up or refer to the stored project. A
    // non-zero code ends the work here and makes WriteToDB give up the transaction.
    const int result = objectdb::Write(*this, Pair());
    if (result != 0) return result;

    // The person in charge and the creator's workgroup of a new project.
    const TSysConfiguration* const settings = ActingUser().Settings;
    if (isNew && UseProjectAssignments(settings)) {
        if (HLCheckGuidNotEmpty(d.incharge_nr)) {
            const THLDBParams pair = Params({{"user", d.incharge_nr}, {"project", d.project_nr}});
            // Counts cancelled assignments too, so that an existing one is revived below instead
            // of a second row being added for the same user and project.
            const int rows = HLDBOpenSQLFieldValue(
                c, "select count(*) from userprojects where user_nr = :user and project_nr = :project", pair,
                std::string(), 0, false);
            if (rows > 0) {
                THLDBParams p = pair;
                p.SetDateTime("utcnow", NowUTC());
                // An assignment already in force does not match the last condition and keeps its
                // lastchange.
                SideEffect(c,
                           "update userprojects set storniert = NULL, lastchange = :utcnow where user_nr = :user "
                           "and project_nr = :project and storniert is not null",
                           p, false);
            } else {
                THLDBParams p = Params(
                    {{"nr", CreateGUIDString()}, {"user", d.incharge_nr}, {"project", d.project_nr}, {"creator", w}});
                p.SetDateTime("now", Now());
                p.SetDateTime("utcnow", NowUTC());
                SideEffect(c,
                           "insert into userprojects (userproject_nr, user_nr, project_nr, creator_nr, date_created, "
                           "menuitem, minutesneeded, progress, lastchange) values (:nr, :user, :project, :creator, "
                           ":now, 1, 0, 0, :utcnow)",
                           p, false);
            }
        }
        // Uses the acting user's main workgroup, not created_workgroup_nr, which a caller may have
        // filled with another one.
        const std::string& workgroup = ActingUser().MainWorkgroupNr;
        if (!workgroup.empty())
            AssignWorkgroupToProject(d.project_nr, workgroup, false, AssignNewWorkgroupProjectToUsers(settings),
                                     settings, *c);
    }

    // A change of the team-project switch passes on to the sub-projects and the assignments.
    THLDBParams tree =
        Params({{"parent", d.parent_project_nr}, {"project", d.project_nr}, {"w", w}, {"incharge", d.incharge_nr}});
    tree.SetDateTime("now", Now());
    tree.SetDateTime("utcnow", NowUTC());
    // Whoever makes the change and the person in charge keep their assignments when the team
    // switch is turned off.
    const char* const keepOthers = " and user_nr <> :w and user_nr <> :incharge";
    // Turning the switch off on a main project reaches its sub-projects and cancels assignments
    // across the whole tree, the main project's own included, because it is its own parent. On a
    // sub-project only its own assignments are cancelled. Turning it on at a main project switches
    // the sub-projects on but does not bring cancelled assignments back; turning it on at a
    // sub-project changes no other row.
    if (isMain && old.teamproject && !d.teamproject) {
        SideEffect(c,
                   "update projects set teamproject = 0, lastchange = :utcnow, LastChangeBy_Nr = :w where "
                   "parent_project_nr = :parent and teamproject <> 0",
                   tree);
        SideEffect(c,
                   std::string("update userprojects set storniert = :now, lastchange = :utcnow where project_nr in "
                               "(select project_nr from projects where parent_project_nr = :parent)") +
                       keepOthers,
                   tree);
    } else if (!isMain && !isNew && old.teamproject && !d.teamproject) {
        SideEffect(c,
                   std::string("update userprojects set storniert = :now, lastchange = :utcnow where project_nr = "
                               ":project") +
                       keepOthers,
                   tree);
    } else if (isMain && !isNew && !old.teamproject && d.teamproject) {
        SideEffect(c,
                   "update projects set teamproject = 1, lastchange = :utcnow, LastChangeBy_Nr = :w where "
                   "parent_project_nr = :parent and project_nr <> :project and teamproject <> 1",
                   tree);
    }

    // A main project keeps no time account of its own once it has sub-projects.
    if (!isMain)
        SideEffect(c,
                   "update projects set timeaccount = 0, lastchange = :utcnow, LastChangeBy_Nr = :w where project_nr "
                   "= :parent and timeaccount = 1",
                   tree);

    // Only the first write of a sub-project copies users, so later changes to its assignments are
    // not overwritten by the main project's list.
    if (!isMain && isNew && d.teamproject && !DontAddUsersFromMainProject)
        CopyProjectUsers(settings, *c, d.project_nr, d.parent_project_nr);

    // Either change records both values: progress going from 20 to 40 at state 1 adds a row with
    // state 1 and progress 40. A write that changes neither adds nothing.
    if (d.state != old.state || d.progress != old.progress) {
        THLDBParams p = Params({{"nr", CreateGUIDString()}, {"user", w}, {"project", d.project_nr}});
        p.Add("state", Variant(d.state));
        p.Add("progress", Variant(d.progress));
        p.SetDateTime("now", Now());
        p.SetDateTime("utcnow", NowUTC());
        SideEffect(c,
                   "insert into projectprogress (projectprogress_nr, itemdate, user_nr, project_nr, state, progress, "
                   "lastchange) values (:nr, :now, :user, :project, :state, :progress, :utcnow)",
                   p);
    }

    // Projects that are not team projects send no messages. Command 16 goes to the newly named
    // person in charge, not to the previous one; 17 reports a changed state to both persons in
    // charge. If person and state change together, the new person in charge receives both.
    if (d.teamproject) {
        if (d.incharge_nr != old.incharge_nr) Notify(c, ActingUser(), 16, d.incharge_nr, d.project_nr);
        if (d.state != old.state) {
            Notify(c, ActingUser(), 17, d.incharge_nr, d.project_nr);
            Notify(c, ActingUser(), 17, d.secondincharge_nr, d.project_nr);
        }
    }
    return 0;
}

bool THLObjectProjectDB::DeleteFromDB(const std::string& uuid, THLADConnection* connection) {
    // An identifier that is not a valid GUID is refused before a connection is chosen or a
    // statement runs.
    if (!HLIsStrictGUID(uuid)) return false;
    THLADConnection* c = HLDBConnectionOrMain(connection);
    return InTransaction(c, [&] {
        // Cancelling the project decides the outcome: if it fails, nothing else is touched and the
        // caller gets false.
        if (!HLDBCancelRecord(uuid, "projects", "project_nr", c)) return false;
        const THLDBParams p = Params({{"project", uuid}});
        // Running entries, those without a TillTime, are deleted rather than cancelled. This has
        // to happen before the project's time entries are cancelled below, since the filter
        // accepts only entries not yet cancelled. The last statement covers the sub-projects'
        // running entries; the sub-projects themselves and their finished entries stay.
        const char* const removals[] = {
            "delete from userprojects where project_nr = :project",
            "delete from times where project_nr = :project and TillTime is null and storniert is null",
            "delete from times where TillTime is null and storniert is null and project_nr in (select project_nr "
            "from projects where parent_project_nr = :project and project_nr <> :project)",
        };
        for (const char* sql : removals)
            if (!HLDBExecSql(c, sql, p, true)) return false;
        // The results are not checked, so a project without time entries, tasks or reminders is
        // still deleted. Reminders are found through object_nr, which holds the project's
        // identifier here.
        HLDBCancelRecord(uuid, "times", "project_nr", c);
        HLDBCancelRecord(uuid, "todo", "project_nr", c);
        HLDBCancelRecord(uuid, "reminders", "object_nr", c);
        return true;
    });
}

} // namespace hl
