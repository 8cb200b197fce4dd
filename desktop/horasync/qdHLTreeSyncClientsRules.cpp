/*
 * Turns the sync-client tables into records, texts and sort results, and writes the user's changes
 * back. A read goes from BuildSQL through HLSyncClientFromRow into fClients, after which ReadRuns
 * hangs the runs beneath each client; the filter, column and visibility fields shape these
 * statements, so they have to be set before Read. FilterState narrows the runs and not the
 * clients. Changes to a client run in the database first and are repeated in fClients once they
 * succeed, while removed runs stay in memory until the next read. The functions outside the class
 * work on a single record, a pair or the parameter store, so they need no connection.
 */
#include "desktop/horasync/qdHLTreeSyncClientsRules.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLRandom.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "desktop/horasync/FormHLDBConnectionConfigRules.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "ui/lists/HLFuncsTreeSettings.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace hl {

namespace {

// A column the statement did not select reads like NULL, as an empty text. HLSyncClientFromRow
// relies on this, because email and activationcode are selected only when their columns are
// available.
std::string Text(THLDataSet& q, const char* name) {
    THLDBField* f = q.FindField(name);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

int Integer(THLDataSet& q, const char* name) {
    THLDBField* f = q.FindField(name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// 0 stands for "no time" throughout: a client that never synchronised, a run without an end, a
// range without a start. The text functions below test for exactly this value.
TDateTime Stamp(THLDataSet& q, const char* name) {
    THLDBField* f = q.FindField(name);
    return f && !f->IsNull() ? f->AsDateTime() : 0;
}

// Condition and parameters are added together so that the statement never names a parameter that
// was not bound. Each condition in BuildSQL has its own parameter name, since they can all end up
// in one statement.
void AddCondition(std::string& sql, THLDBParams& params, const std::string& condition, const THLDBParams& more) {
    sql = SQLAddWhere(sql, condition);
    for (const THLDBParam& p : more.Items()) params.Add(p.Name, p.Value, p.DataType);
}

THLDBParams One(const char* name, const std::string& value) {
    THLDBParams p;
    p.Add(name, Variant(value));
    return p;
}

// Expects UTC. The zone name is appended because the stored stamp and the shown one can differ by
// hours, or even by a day.
std::string LocalStampText(TDateTime utc) {
    const TDateTime local = UTCToLocalDateTime(utc);
    return DateToStr(local) + " " + TimeToStr(local) + " (" + GetLocalTimeZoneName() + ")";
}

} // namespace

// Builds the statement from a fixed core plus optional conditions. Rows with storniert set are
// left out for both client and user, so a client vanishes from the list as soon as either is
// marked.
THLSyncClientsStatement THLSyncClientList::BuildSQL(const std::string& syncClientNr) const {
    THLSyncClientsStatement s;
    s.SQL = "select sc.SyncClient_Nr,sc.lastsyncdate,sc.isactive,  u.user_nr,u.firstname,u.lastname,u.shortcut,"
            "u.persnr,u.loginmode ,u.nickname,u.title";
    // Optional columns are tested by bit: hlcolscEmail is 6, so its bit is 64, and
    // hlcolscActivationCode is 7, so its bit is 128. The default of 511 covers bits 0 to 8 and so
    // includes both, but not hlcolscLoginmode at bit 9.
    if (ColumnsAvailable & HLSyncColumnBit(hlcolscEmail)) s.SQL += ",u.email";
    if (ColumnsAvailable & HLSyncColumnBit(hlcolscActivationCode)) s.SQL += ",sc.activationcode";
    s.SQL += " from syncclients sc,users u  where u.user_nr = sc.user_nr and sc.storniert is null and u.storniert is "
             "null";
    if (IsValidGUID(MasterUser_Nr)) AddCondition(s.SQL, s.Params, "sc.user_nr = :master", One("master", MasterUser_Nr));
    // One bound value serves both names: the filter "mei" becomes "%mei%" and finds "Meier" as
    // last or first name, as both sides are put in upper case. A % or _ typed by the user acts as
    // a wildcard of like.
    if (!FilterUsername.empty())
        AddCondition(s.SQL, s.Params,
                     "{ucase(u.lastname)} like {ucase(:namefilter)} or {ucase(u.firstname)} like {ucase(:namefilter)}",
                     One("namefilter", "%" + FilterUsername + "%"));
    // Without a user the visibility adds no condition. The workgroup branch needs the mode, active
    // workgroups and the right together; if one is lacking, the company right decides. For
    // example, workgroup mode with workgroups switched off shows all clients to a holder of the
    // company right and only their own to anyone else.
    if (const THLUserContext* user = Visibility.User) {
        if (Visibility.WorkgroupsActive && Visibility.Mode == hlvmWorkgroup &&
            user->HoldsRight(hlrights::SeeSyncClientsOfWorkgroups)) {
            const THLSQLWorkgroupCondition c = HLBuildSQLWorkgroupUsersFilter(*user, "u", user->UserNr, "", s.Params);
            if (!c.Condition.empty()) AddCondition(s.SQL, s.Params, c.Condition, c.Params);
        } else if (Visibility.Mode == hlvmOwn || !user->HoldsRight(hlrights::SeeSyncClientsOfCompany)) {
            AddCondition(s.SQL, s.Params, "u.user_nr = :visibleuser", One("visibleuser", user->UserNr));
        }
    }
    if (!syncClientNr.empty()) AddCondition(s.SQL, s.Params, "sc.SyncClient_Nr = :client", One("client", syncClientNr));
    s.SQL += " order by sc.lastsyncdate,u.firstname,u.lastname";
    return s;
}

// The filter is part of the statement and not applied afterwards, so the page of ten that ReadRuns
// fetches holds ten matching runs if there are that many. Descending TimeStart makes them the
// latest ones.
THLSyncClientsStatement THLSyncClientList::BuildRunsSQL(const std::string& syncClientNr) const {
    THLSyncClientsStatement s;
    s.SQL = "select TimeStart, TimeEnd, syncrun_nr, appname, appversion,errors,warnings, SyncRangeStart, "
            "SyncRangeEnd, recordssenttoserver,recordsreceivedfromserver  from syncruns  where syncclient_nr = :client";
    s.Params.Add("client", Variant(syncClientNr));
    switch (FilterState) {
    case hlscfsOkOnly:
        // NULL counts as zero here and has to be tested by itself, because a comparison with NULL
        // is not true. The filters below need no such test: NULL > 0 drops the run, as intended.
        s.SQL += " and (warnings = 0 or warnings is null) and (errors = 0 or errors is null) ";
        break;
    case hlscfsErrorsOnly:
        s.SQL += " and errors > 0 ";
        break;
    case hlscfsErrorsAndWarningsOnly:
        s.SQL += " and (warnings > 0 or errors > 0) ";
        break;
    case hlscfsAll:
        break;
    }
    s.SQL += "  order by TimeStart desc";
    return s;
}

TSyncClientRec HLSyncClientFromRow(THLDataSet& q) {
    TSyncClientRec c;
    c.Kind = 0;
    c.SyncClient_Nr = Text(q, "SyncClient_Nr");
    c.LastSyncDate = Stamp(q, "lastsyncdate");
    c.User_Nr = Text(q, "user_nr");
    c.Firstname = Text(q, "firstname");
    c.Lastname = Text(q, "lastname");
    c.Shortcut = Text(q, "shortcut");
    c.Persnr = Integer(q, "persnr");
    c.Loginmode = Integer(q, "loginmode");
    c.Nickname = Text(q, "nickname");
    c.Title = Text(q, "title");
    c.Email = Text(q, "email");
    c.ActivationCode = Text(q, "activationcode");
    THLDBField* active = q.FindField("isactive");
    // FindField gives null for a column that is not in the row, so that is tested before the
    // value. Zero and negative numbers mean inactive.
    c.IsActive = !active || active->IsNull() || active->AsInteger() > 0; // a missing value counts as active
    return c;
}

// Runs are cleared before the flags are tested, so a record read again after ShowSyncRuns was
// switched off ends up without runs. Errors of the statement pass through to the caller; Read
// turns them into false.
void THLSyncClientList::ReadRuns(TSyncClientRec& c) const {
    c.Runs.clear();
    if (!ShowSyncRuns || GroupByUser) return;
    const THLSyncClientsStatement r = BuildRunsSQL(c.SyncClient_Nr);
    THLDBQueryPtr runs = HLDBOpenSqlPage(&fConnection, r.SQL, r.Params, 0, 10, false);
    for (; !runs->Eof(); runs->Next()) {
        TSyncClientRec run;
        run.Kind = 2;
        // The run carries the keys of its client and user, so a focused run node leads to both
        // without a search for its parent.
        run.SyncClient_Nr = c.SyncClient_Nr;
        run.User_Nr = c.User_Nr;
        run.SyncRun_Nr = Text(*runs, "syncrun_nr");
        run.TimeStart = Stamp(*runs, "TimeStart");
        run.TimeEnd = Stamp(*runs, "TimeEnd");
        // Start and end are put in order so that the duration is not negative. An end of 0 is
        // excluded: it means the run has not finished, and swapping would make the start look
        // missing.
        if (run.TimeEnd != 0 && run.TimeEnd < run.TimeStart) std::swap(run.TimeStart, run.TimeEnd);
        run.SyncRangeStart = Stamp(*runs, "SyncRangeStart");
        run.SyncRangeEnd = Stamp(*runs, "SyncRangeEnd");
        run.AppName = Text(*runs, "appname");
        run.AppVersion = Text(*runs, "appversion");
        run.Errors = Integer(*runs, "errors");
        run.Warnings = Integer(*runs, "warnings");
        run.RecordsSent = Integer(*runs, "recordssenttoserver");
        run.RecordsReceived = Integer(*runs, "recordsreceivedfromserver");
        c.Runs.push_back(std::move(run));
    }
}

// The old records go first, so after false the list holds what was read up to the failure and not
// its former content. Clients are read completely before their runs, which take one further
// statement per client when runs are shown.
bool THLSyncClientList::Read() {
    fClients.clear();
    try {
        const THLSyncClientsStatement s = BuildSQL();
        THLDBQueryPtr q = HLDBOpenSql(&fConnection, s.SQL, s.Params, false);
        for (; !q->Eof(); q->Next()) fClients.push_back(HLSyncClientFromRow(*q));
        for (TSyncClientRec& c : fClients) ReadRuns(c);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The pointer refers into fClients: Read, SetClients and DeleteByNrInDB can make it invalid. Keys
// are compared as exact text, so case and braces must match.
const TSyncClientRec* THLSyncClientList::FindByNr(const std::string& syncClientNr) const {
    for (const TSyncClientRec& c : fClients)
        if (c.SyncClient_Nr == syncClientNr) return &c;
    return nullptr;
}

// The statements use :utcnow and :now, but no caller here binds them; they count on the data layer
// to supply the values.
bool THLSyncClientList::Exec(const std::string& sql, const THLDBParams& params) {
    return HLDBExecSql(&fConnection, sql, params, false);
}

// The test on IsActive keeps lastchange as it is when the client already has the wanted state. The
// result tells that the statement ran, not that a row was changed.
bool THLSyncClientList::SetActive(const std::string& syncClientNr, bool active) {
    const bool ran = Exec(active ? "update syncclients set IsActive = 1, lastchange = :utcnow where syncclient_nr = "
                                   ":client and storniert is null and IsActive <> 1 "
                                 : "update syncclients set IsActive = 0, lastchange = :utcnow  where syncclient_nr = "
                                   ":client and storniert is null and IsActive <> 0 ",
                          One("client", syncClientNr));
    if (ran)
        for (TSyncClientRec& c : fClients)
            if (c.SyncClient_Nr == syncClientNr) c.IsActive = active;
    return ran;
}

// The code is returned only once it is stored, so a caller never passes on a code the database
// does not know. The record in memory gets it too, which enables pmcscRemoveActivationcode without
// a new read.
std::string THLSyncClientList::GenerateActivationCode(const std::string& syncClientNr) {
    const std::string code = RandomDigitCode(5);
    THLDBParams p = One("client", syncClientNr);
    p.Add("code", Variant(code));
    if (!Exec("update syncclients set activationcode = :code, lastchange = :utcnow  where syncclient_nr = :client and "
              "storniert is null",
              p))
        return std::string();
    for (TSyncClientRec& c : fClients)
        if (c.SyncClient_Nr == syncClientNr) c.ActivationCode = code;
    return code;
}

// Clearing the code in memory as well disables pmcscRemoveActivationcode for this client at once.
bool THLSyncClientList::RemoveActivationCode(const std::string& syncClientNr) {
    const bool ran = Exec("update syncclients set activationcode = null , lastchange = :utcnow where syncclient_nr = "
                          ":client ",
                          One("client", syncClientNr));
    if (ran)
        for (TSyncClientRec& c : fClients)
            if (c.SyncClient_Nr == syncClientNr) c.ActivationCode.clear();
    return ran;
}

// All statements get the same parameters. After the first failure the && skips the rest, and the
// rollback undoes those that had succeeded, so log lines are not lost while their run remains.
bool THLSyncClientList::ExecAll(const std::vector<std::string>& statements, const THLDBParams& params) {
    fConnection.StartTransaction();
    bool ran = true;
    for (const std::string& sql : statements) ran = ran && Exec(sql, params);
    if (ran)
        fConnection.Commit();
    else
        fConnection.Rollback();
    return ran;
}

// fClients is not touched: the removed run stays in Runs until the client's runs are read again.
// The same holds for RemoveAllSyncRuns.
bool THLSyncClientList::RemoveSyncRun(const std::string& syncRunNr) {
    return ExecAll({"delete from synclog where syncrun_nr = :run ", "delete from syncruns where syncrun_nr = :run "},
                   One("run", syncRunNr));
}

namespace {
// The log lines of a client's runs go first: once the runs are gone the sub-select would find none of them.
constexpr char kDeleteClientLogs[] =
    "delete from synclog where syncrun_nr in (select syncrun_nr from syncruns where syncclient_nr = :client) ";
constexpr char kDeleteClientRuns[] = "delete from syncruns where syncclient_nr = :client ";
} // namespace

bool THLSyncClientList::RemoveAllSyncRuns(const std::string& syncClientNr) {
    return ExecAll({kDeleteClientLogs, kDeleteClientRuns}, One("client", syncClientNr));
}

// Marking the row and removing its runs share one transaction. The marked row remains in the
// table, but BuildSQL no longer finds it as storniert is set. The record leaves fClients only on
// success, which also moves the records behind it.
bool THLSyncClientList::DeleteByNrInDB(const std::string& syncClientNr) {
    const bool ran = ExecAll({"update syncclients set storniert = :now, lastchange = :utcnow where storniert is null "
                              "and SyncClient_Nr = :client",
                              kDeleteClientLogs, kDeleteClientRuns},
                             One("client", syncClientNr));
    if (ran) std::erase_if(fClients, [&](const TSyncClientRec& c) { return c.SyncClient_Nr == syncClientNr; });
    return ran;
}

// For use without a tree: the node state is derived from fClients. Nothing here knows which nodes
// are open, so any client with runs counts as expanded and both expand and collapse are offered.
bool THLSyncClientList::CheckEnabled(int command, const TSyncClientRec* focused, bool rightHeld) const {
    THLSyncClientsListState state;
    state.HasNodes = !fClients.empty();
    for (const TSyncClientRec& c : fClients) state.HasChildren = state.HasChildren || !c.Runs.empty();
    state.HasExpanded = state.HasChildren;
    return CheckEnabled(command, focused, rightHeld, state);
}

// A run as focus counts as no client, so the client commands are off for it. The right matters
// here only for new, delete and print; for other commands the caller has to test it itself.
// Commands not listed, such as the filters and opening the user, are enabled even without focus.
bool THLSyncClientList::CheckEnabled(int command, const TSyncClientRec* focused, bool rightHeld,
                                     const THLSyncClientsListState& state) const {
    const bool client = focused && focused->Kind == 0;
    switch (command) {
    case pmcscNew:
        return rightHeld && !ReadOnly;
    case pmcscDelete:
        return client && !focused->SyncClient_Nr.empty() && rightHeld && !ReadOnly;
    case pmcscPrint:
        return rightHeld && state.HasNodes;
    case pmcscExpandAll:
        return state.HasNodes && state.HasChildren;
    case pmcscCollapseAll:
        return state.HasExpanded && state.HasChildren;
    case pmcscActivate:
        return client && !focused->IsActive;
    case pmcscDeactivate:
        return client && focused->IsActive;
    case pmcscGenerateActivationcode:
        return client;
    case pmcscRemoveActivationcode:
        return client && !focused->ActivationCode.empty();
    case pmcscSendEmail:
        // The column bit is tested besides the address because records handed in through
        // SetClients can hold an address although the column is not available.
        return client && !focused->Email.empty() && (ColumnsAvailable & HLSyncColumnBit(hlcolscEmail));
    default:
        return true;
    }
}

std::string HLSyncClientColumnCaption(TqdHLTreeSyncClientsColumn column) {
    // The order must follow TqdHLTreeSyncClientsColumn, as the value is the index: hlcolscEmail is
    // 6 and gives "E-Mail". A new column needs its caption at the same place, and a value outside
    // the enum would read past the array.
    static const char* const captions[] = {
        "Aktiv",  "Letzte Synchronisation", "Pers.Nr.", "Nachname",    "Vorname", "Benutzername",
        "E-Mail", "Aktivierungscode",       "Sync-ID",  "Anmeldemodus"};
    return captions[static_cast<int>(column)];
}

std::string HLSyncClientCellText(const TSyncClientRec& c, TqdHLTreeSyncClientsColumn column) {
    switch (column) {
    case hlcolscLastSyncDate:
        return c.LastSyncDate == 0 ? std::string("< Noch nie >") : LocalStampText(c.LastSyncDate);
    case hlcolscActive:
        return c.IsActive ? "Ja" : "Nein";
    case hlcolscPersnr:
        return std::to_string(c.Persnr);
    case hlcolscLastname:
        return c.Lastname;
    case hlcolscFirstname:
        return c.Firstname;
    case hlcolscShortcut:
        return c.Shortcut;
    case hlcolscEmail:
        return c.Email;
    case hlcolscActivationCode:
        return c.ActivationCode;
    case hlcolscSyncClient_Nr:
        return StripGUIDBraces(c.SyncClient_Nr, false);
    case hlcolscLoginmode:
        return HLGetLoginmodetext(c.Loginmode);
    }
    // Reached only by a value outside the enum; each column returns above.
    return std::string();
}

std::string HLSyncLogSQL(const std::string& syncRunNr) {
    // A typed statement for the console: the key is checked to be exactly a GUID before it becomes text.
    if (!HLIsStrictGUID(syncRunNr)) return {};
    return "select * from synclog where syncrun_nr = '" + syncRunNr + "' ";
}

std::string HLSyncRunText(const TSyncClientRec& r) {
    if (r.TimeStart == 0) return "ungültiger oder abgebrochener Synchronisationseintrag!";
    std::string duration;
    // A missing end must not enter the calculation, so it gives 0 minutes. The 0 is then told
    // apart below: without an end the run is not completed, with one it took less than a minute.
    const int minutes = r.TimeEnd == 0 ? 0 : HLGetDurationMinutes(0, r.TimeStart, r.TimeEnd);
    if (minutes > 0)
        duration = HLMinutesToDurationText(minutes, true, false);
    else
        duration = r.TimeEnd == 0 ? "Nicht abgeschlossen" : "< 1 min.";
    return Format("am %s (Dauer: %s)", LocalStampText(r.TimeStart), duration);
}

// Parts are joined by " | " and left out when they have nothing to say, except for the two record
// counts, which appear even as 0. A finished run without a range, with 5 sent, 3 received and one
// error, ends in "| Gesendet: 5 | Empfangen: 3 | Fehler: 1".
std::string HLSyncRunSecondText(const TSyncClientRec& r) {
    std::string text = Format("%s (v%s)", r.AppName, r.AppVersion);
    const auto add = [&](const std::string& part) { text += " | " + part; };
    if (r.TimeEnd == 0) add("Synchronisation läuft noch");
    if (r.SyncRangeStart != 0) {
        std::string range = Format("Bereich: %s", DateTimeToStr(r.SyncRangeStart));
        // A range whose end is missing or equals its start is shown as a single time. Unlike the
        // run's own start, the range is not converted to local time, hence the "(UTC)".
        if (r.SyncRangeEnd != 0 && r.SyncRangeEnd != r.SyncRangeStart)
            range += Format(" - %s", DateTimeToStr(r.SyncRangeEnd));
        add(range + " (UTC)");
    }
    add(Format("Gesendet: %d", static_cast<std::int64_t>(r.RecordsSent)));
    add(Format("Empfangen: %d", static_cast<std::int64_t>(r.RecordsReceived)));
    if (r.Warnings != 0) add(Format("Warnungen: %d", static_cast<std::int64_t>(r.Warnings)));
    if (r.Errors != 0) add(Format("Fehler: %d", static_cast<std::int64_t>(r.Errors)));
    return text;
}

int HLCompareSyncClients(const TSyncClientRec& a, const TSyncClientRec& b, TqdHLTreeSyncClientsColumn column,
                         const std::function<int(const std::string&, const std::string&)>& compareText) {
    const auto text = [&](const std::string& x, const std::string& y) { return compareText(x, y); };
    switch (column) {
    case hlcolscPersnr:
        // Compared and not subtracted, as a difference of two int values could overflow.
        return a.Persnr < b.Persnr ? -1 : a.Persnr > b.Persnr ? 1 : 0;
    case hlcolscLastname:
        return text(a.Lastname, b.Lastname);
    case hlcolscFirstname:
        return text(a.Firstname, b.Firstname);
    case hlcolscShortcut:
        return text(a.Shortcut, b.Shortcut);
    case hlcolscEmail:
        return text(a.Email, b.Email);
    case hlcolscActivationCode:
        return text(a.ActivationCode, b.ActivationCode);
    default: {
        // The difference is truncated, not the two dates, so stamps less than 24 hours apart count
        // as equal even across midnight: 11.1 and 10.9 give 0, while 12.5 and 10.9 give 1.6 and
        // thus 1. A client that never synchronised has 0 and comes before those with a present-day
        // date.
        const double days = std::trunc(a.LastSyncDate - b.LastSyncDate);
        return days < 0 ? -1 : days > 0 ? 1 : 0;
    }
    }
}

THLSyncClientsParams HLReadSyncClientsParams(const TqdMemIniFile& store) {
    const std::string section = HLTreeBaseSection(kHLSyncClientsTreeGuid);
    THLSyncClientsParams params;
    const std::int64_t state = store.ReadInteger(section, "FilterState", hlscfsAll);
    // The range is checked on the wide integer before the cast, so a damaged or foreign number
    // cannot become an enum value that BuildRunsSQL has no case for; the default hlscfsAll then
    // stays.
    if (state >= hlscfsAll && state <= hlscfsErrorsAndWarningsOnly)
        params.FilterState = static_cast<THLSyncRunFilterState>(state);
    HLDecodeExpandState(store.ReadString(section, "ExpandState", ""), params.Expanded);
    return params;
}

// Section and key names must match those in HLReadSyncClientsParams, or the saved state is not
// found again. Both values are written each time, so params has to be filled completely: an empty
// Expanded replaces the stored nodes.
void HLWriteSyncClientsParams(TqdMemIniFile& store, const THLSyncClientsParams& params) {
    const std::string section = HLTreeBaseSection(kHLSyncClientsTreeGuid);
    store.WriteUserParam(section, "FilterState", Variant(static_cast<int>(params.FilterState)));
    store.WriteUserParam(section, "ExpandState", Variant(HLEncodeExpandState(params.Expanded)));
}

} // namespace hl
