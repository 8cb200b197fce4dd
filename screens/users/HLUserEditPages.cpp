/*
 * Decides which pages of the user editor are shown and when the user may move between them, and
 * carries out the module switches. Page visibility is worked out afresh on each call from the
 * viewer's rights, the environment, the module flags and the record passed in, so no result is
 * kept here. Switching a module goes to the database first and only then into the caller's record,
 * followed by a message. The sync functions read the user's active client and its last finished
 * run. A free function maps a page to its help topic.
 */
#include "screens/users/HLUserEditPages.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/users/HLUserEditReports.h"

namespace hl {

namespace {

// One row per module switch. Column is spliced into the SQL text as an identifier, while the other
// members only feed the message shown after a switch.
struct TModuleTexts {
    const char *Column, *Name, *Caption, *GuidOn, *GuidOff;
};

// The enumerator's value is the row index and is not range-checked, so the rows must stay in the
// order of the enumerators, and a new switch needs its row here as well as its branch in
// SetModule.
const TModuleTexts& Texts(THLUserModuleSwitch module) {
    static const TModuleTexts texts[] = {
        {"HasCTI", "Telefonie", "Telefonie", "{8E84CA99-39EE-41CC-B20A-F18D8AE89CFB}",
         "{15BF5811-BB69-4C7C-A033-2BF56BB6A55D}"},
        {"HasOutlook", "Outlookmodul", "Outlookmodul", "{9FDCA8BB-CD05-4C6F-A759-3DF61E0EE769}",
         "{9FDCA8BB-CD05-4C6F-A759-3DF61E0EE769}"},
        {"hasreporting", "Externes Reporting", "Reporting", "{84641D2D-E588-4928-88FE-CE5171ECACEE}",
         "{84641D2D-E588-4928-88FE-CE5171ECACEE}"},
    };
    return texts[module];
}

} // namespace

THLUserEditPages::THLUserEditPages(THLADConnection& connection, THLUserEditEnvironment env, THLUserEditModules modules)
    : fConnection(connection), fEnv(std::move(env)), fModules(modules) {}

bool THLUserEditPages::HasRight(const char* right) const {
    return HLContextHasRight(fEnv.Context, right);
}

// Both conditions must hold: with the module off the access mode does not matter, and with it on a
// record with accessmode 1 passes while one with 2 does not.
bool THLUserEditPages::RecordsProjecttime(const THLUserData& record) const {
    return fEnv.ProjecttimeModule && (record.accessmode <= 1);
}

// Telephony and Outlook depend on the project time module as well as on their own flag; reporting
// needs its own flag alone. A value without a case is not visible.
bool THLUserEditPages::SwitchVisible(THLUserModuleSwitch module) const {
    switch (module) {
    case hlumsTelephony:
        return fModules.Telephony && fEnv.ProjecttimeModule;
    case hlumsOutlook:
        return fModules.Outlook && fEnv.ProjecttimeModule;
    case hlumsReporting:
        return fModules.Reporting;
    }
    return false;
}

// The pages come back in the order they are pushed, and the user page is in the list whatever the
// rights, so the result is never empty.
std::vector<THLUserEditPage> THLUserEditPages::VisiblePages(const THLUserData& record, bool stored) const {
    const THLUserContext& user = HLContextUser(fEnv.Context);
    const bool loginmode1 = record.loginmode == 1;
    // Times and reports need a stored record that records project time, and a viewer who either
    // has the timestamp right or is looking at their own record. The test for an empty number
    // keeps two empty numbers from counting as the same person.
    const bool times =
        stored && RecordsProjecttime(record) &&
        (HLUserMayViewTimestamps(fEnv.Context.get()) || (!record.user_nr.empty() && record.user_nr == user.UserNr));
    // A module flag alone does not bring up the modules page. With only fModules.Telephony set and
    // the project time module off, anyModule below is true but anySwitch is false, and the page
    // stays out.
    const bool anySwitch =
        SwitchVisible(hlumsTelephony) || SwitchVisible(hlumsOutlook) || SwitchVisible(hlumsReporting) || fModules.Sync;
    const bool anyModule =
        fModules.Sync || fModules.Reporting || fModules.Telephony || fModules.Outlook || fEnv.WorktimeModule;
    std::vector<THLUserEditPage> pages{hluepUser};
    // The workgroup mode counts only when the WorkgroupsModule flag is set; without that flag the
    // right alone decides.
    if (HasRight(hlrights::ViewWorkgroups) && (!fModules.WorkgroupsModule || fEnv.WorkgroupMode == hlwmMultiWorkgroup))
        pages.push_back(hluepWorkgroups);
    if (HasRight(hlrights::ViewUsergroups) && !fEnv.InstallationMode && !loginmode1) pages.push_back(hluepUsergroups);
    if (times) {
        pages.push_back(hluepTimes);
        pages.push_back(hluepReports);
    }
    if (anyModule && !fEnv.InstallationMode && !loginmode1 && anySwitch) pages.push_back(hluepModules);
    if (HasRight(hlrights::AssignProjectToUser) && RecordsProjecttime(record) && fModules.UseProjectAssignments)
        pages.push_back(hluepProjects);
    return pages;
}

// The checks run from cheap to costly: the login name, then whether saving is needed at all, and
// only then the question and the save. False means the caller stays on the current page.
bool THLUserEditPages::MayChangePage(THLUserEditPage target, const std::string& loginname, int loginmode, bool stored,
                                     const std::function<bool()>& save) const {
    // A name of blanks only counts as empty. Login modes 1 and 2 do without a name; in the other
    // modes a missing one blocks even the way back to the user page.
    if (TrimBlanks(loginname).empty() && loginmode != 1 && loginmode != 2) {
        HLShowInfoMessage("Bitte geben Sie erst einen Benutzernamen ein.", "Mitarbeiterverwaltung");
        return false;
    }
    if (stored || target == hluepUser) return true;
    if (!HLShowQuestionEx("Sie müssen den Mitarbeiter erst speichern bevor Sie weitere Zuweisungen vornehmen "
                          "können.\r\n\r\nWollen Sie die Änderungen nun speichern?",
                          "Änderungen speichern", "{DCDAD7AC-8314-45C1-904F-8FCDBF990DE8}", 0, "icoSave"))
        return false;
    try {
        // An empty callback counts as a refused save, since calling it would throw. An exception
        // from the save itself is shown and also keeps the page from changing.
        return save && save();
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what());
        return false;
    }
}

// The record's flag changes only after the update has succeeded, so on false it still holds its
// former value. An empty user number is refused before any statement runs.
bool THLUserEditPages::SetModule(THLUserModuleSwitch module, THLUserData& record, bool on) {
    const TModuleTexts& t = Texts(module);
    THLDBParams p;
    p.Add("on", Variant(on ? 1 : 0));
    p.Add("u", Variant(record.user_nr));
    // The column name comes from the fixed table above, never from outside.
    if (record.user_nr.empty() ||
        !HLDBExecSql(&fConnection,
                     std::string("update users set ") + t.Column + " = :on, LastChange = :utcnow where user_nr = :u", p,
                     true))
        return false;
    (module == hlumsTelephony ? record.hascti : module == hlumsOutlook ? record.hasoutlook : record.hasreporting) = on;
    const std::string name =
        HLBuildUsername(HLContextUser(fEnv.Context), record.firstname, record.lastname, record.title, record.nickname,
                        record.persnr, record.user_nr, false, false);
    HLShowInfoMessage(Format("%s für Mitarbeiter \"%s\" wurde %s.", t.Name, name, on ? "aktiviert" : "deaktiviert"),
                      t.Caption, on ? t.GuidOn : t.GuidOff, on ? "icoOK" : "icoDeactivate");
    const THLUserContext& user = HLContextUser(fEnv.Context);
    // The callback runs only when the signed-in user's own telephony was switched. It comes after
    // the update and the message, and is told the new state and whether that user has an active
    // sync client.
    if (module == hlumsTelephony && record.user_nr == user.UserNr && fEnv.OwnTelephonyChanged)
        fEnv.OwnTelephonyChanged(on, HasActiveSyncClient(record.user_nr));
    return true;
}

bool THLUserEditPages::SyncSwitchEnabled() const {
    return HasRight(hlrights::NewSyncClient) || HasRight(hlrights::EditSyncClient);
}

// A database error is swallowed and reads as "no active client", unlike in SyncInfo, which shows
// it. An empty number gives false without a query.
bool THLUserEditPages::HasActiveSyncClient(const std::string& user_nr) const {
    THLDBParams p;
    p.Add("u", Variant(user_nr));
    try {
        return !user_nr.empty() &&
               HLDBOpenSQLFieldValue<int>(&fConnection,
                                          "select count(*) from syncclients where user_nr = :u and storniert is null "
                                          "and isactive = 1",
                                          p, "", 0, false) > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// An empty result can mean no user number, no active client or a database error; only the last one
// also shows a message.
std::string THLUserEditPages::SyncInfo(const std::string& user_nr) const {
    if (user_nr.empty()) return std::string();
    try {
        THLADQuery client(&fConnection);
        // Only the first row is read, so with several active clients the sort order makes the one
        // created earliest the one described.
        client.SQL = "select * from syncclients where user_nr = :u and storniert is null and isactive = 1 order by "
                     "date_created";
        client.Params.Add("u", Variant(user_nr));
        client.Open();
        if (client.Eof()) return std::string();
        const std::string nr = client.FieldByName("syncclient_nr").AsString();
        THLADQuery run(&fConnection);
        // An aggregate without grouping returns a row even when nothing matches, with a null
        // value. That is why the null test below, not just Eof, tells that no run has finished;
        // runs still without an end time are left out.
        run.SQL = "select max(timestart) as laststart from syncruns where syncclient_nr = :c and timeend is not null";
        run.Params.Add("c", Variant(nr));
        run.Open();
        const bool ran = !run.Eof() && !run.FieldByName("laststart").IsNull();
        std::string text =
            "Letzte Synchronisation: " +
            (ran ? FormatDateTime("dd.mm.yyyy hh:nn:ss", run.FieldByName("laststart").AsDateTime()) + " UTC"
                 : std::string("noch nicht durchgeführt")) +
            "\r\n \r\nSync-ID: " + StripGUIDBraces(nr, false);
        // FindField may yield null for a column the result lacks, so the pointer is tested before
        // its text; the line is left out for an empty code too.
        if (const auto* code = client.FindField("activationcode"); code && !code->AsString().empty())
            text += "\r\nActivation code: " + code->AsString();
        text += "\r\n ";
        // The keys as the Sync-ID is shown: without the braces of the stored form.
        for (const char* column : {"SyncClient_Nr", "ServerDatabase_Nr", "ClientDatabase_Nr", "User_Nr"})
            text += std::string("\r\n") + column + ": " + StripGUIDBraces(client.FieldByName(column).AsString(), false);
        return text;
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return std::string();
    }
}

bool THLUserEditPages::SetSync(const std::string& user_nr, bool on) {
    return SyncActivation(user_nr, on);
}

// The page's suffix goes between a fixed stem and extension: hluepTimes gives
// "user_edit_times.htm". Pages without a suffix of their own, such as hluepSync, share
// "user_edit.htm" with the user page.
std::string HLUserEditHelpTopic(THLUserEditPage page) {
    const char* part = "";
    switch (page) {
    case hluepTimes:
        part = "_times";
        break;
    case hluepUsergroups:
        part = "_usergroups";
        break;
    case hluepWorkgroups:
        part = "_workgroups";
        break;
    case hluepModules:
        part = "_additional";
        break;
    case hluepReports:
        part = "_reports";
        break;
    case hluepProjects:
        part = "_projects";
        break;
    case hluepUser:
    case hluepSync:
    case hluepWorktime:
        break;
    }
    return std::string("user_edit") + part + ".htm";
}

} // namespace hl
