#include "model/HLApplogger.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRandom.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLSettingsOfContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLFuncsTimeMeasure.h"
#include "model/HLItemChanged.h"

#include <cmath>
#include <exception>
#include <fstream>

namespace hl {

namespace {

std::string OrEmptyGuid(const std::string& nr) {
    return nr.empty() ? std::string(HLEmptyGuid) : nr;
}

} // namespace

int HLApplogSeconds(TDateTime start, TDateTime end) {
    const double seconds = (end - start) * 86400.0;
    return seconds <= 0 ? 0 : static_cast<int>(std::floor(seconds + 1e-6));
}

THLApplog::THLApplog() = default;

THLApplogTiming THLApplog::RunningOfUser() const {
    THLADConnection* c = DB();
    if (!User || !c) return THLApplogTiming{};
    return THLApplogTiming{GetRunningProjectNr(*c, User->UserNr), GetRunningTodoNr(*c, User->UserNr),
                           GetRunningTimesNr(*c, User->UserNr)};
}

void THLApplog::DesktopAlert(const std::string& text, int ms) {
    HLTaskServices()->ShowDesktopAlert(text, 0, ms);
}

THLApplog& HLApplogInstance() {
    static THLApplog instance;
    return instance;
}

bool THLApplog::Initialize() {
    if (FInitialized) return false;
    FInitialized = true;
    return true;
}

THLADConnection* THLApplog::DB() const {
    return Connection ? Connection : adcMain;
}

bool THLApplog::Ready() const {
    const THLADConnection* c = DB();
    return FEnabled && FInitialized && c && c->Connected() && !c->ConnectionLost;
}

void THLApplog::CloseInterval() {
    FWindow = 0;
    FProcessName.clear();
    FApplicationName.clear();
    FWindowTitle.clear();
    FURL.clear();
    FDocumentName.clear();
    FStartTime = 0;
}

bool THLApplog::GetProcessProperties(THLApplogWindow window, std::string& processname, std::string& applicationname,
                                     std::string& /*windowtitle*/) {
    if (window <= 0) return false;
    try {
        std::ifstream comm("/proc/" + std::to_string(window) + "/comm");
        std::string name;
        std::getline(comm, name);
        processname = name;
        applicationname = name;
        return true;
    } catch (...) {
        return false;
    }
}

bool THLApplog::GetAdditionalProcessProperties(THLApplogWindow, std::string&, std::string&) {
    return false;
}

bool THLApplog::StartLog(THLApplogWindow window) {
    if (!Ready() || IsLogging() || window == 0) return false;
    std::string process, application, title, url, document;
    GetProcessProperties(window, process, application, title);
    GetAdditionalProcessProperties(window, url, document);
    if (process == FProcessName && application == FApplicationName && url == FURL && document == FDocumentName)
        return true;
    FStartTime = Now();
    FWindow = window;
    FProcessName = process;
    FApplicationName = application;
    FWindowTitle = title;
    FURL = url;
    FDocumentName = document;
    return true;
}

bool THLApplog::StopLog(THLApplogWindow window) {
    if (!Ready() || !IsLogging()) return false;
    std::string process, application, title, url, document;
    GetProcessProperties(window, process, application, title);
    GetAdditionalProcessProperties(window, url, document);
    if (process == FProcessName && application == FApplicationName && url == FURL && document == FDocumentName)
        return true; // the same program is still in front
    if (!AddEntry(FProcessName, FApplicationName, FWindowTitle, FURL, FDocumentName, FStartTime)) return false;
    CloseInterval();
    return true;
}

bool THLApplog::AddEntry(const std::string& processname, const std::string& applicationname,
                         const std::string& windowtitle, const std::string& url, const std::string& documentname,
                         TDateTime StartTime) {
    if (!Ready()) return false;
    const TDateTime now = Now();
    if (processname.empty()) return true;
    const int seconds = HLApplogSeconds(StartTime, now);
    if (seconds < 2) return true;
    THLADConnection* c = DB();
    // the recording mode and the hints of the settings the user acts in
    const TSysConfiguration* const system = User ? User->Settings : nullptr;
    const TConfiguration* const own = User ? User->UserSettings : nullptr;
    const THLApplogMode mode = HLSystemSetting(system, &TSysConfiguration::applog_mode);
    const std::string user = User ? User->UserNr : std::string();
    try {
        THLDBParams byName;
        byName.Add("p", Variant(processname));
        std::string app;
        {
            THLDBQueryPtr q = HLDBOpenSql(
                c,
                "select applogapp_nr, active, blacklisted, whitelisted, delay from applogapps where processname = :p",
                byName, true);
            if (q->Eof()) {
                if (mode != hlalmAll) return true; // not registered
            } else {
                app = q->FieldByName("applogapp_nr").AsString();
                const auto flag = [&](const char* name) {
                    THLDBField& f = q->FieldByName(name);
                    return f.IsNull() ? 0 : f.AsInteger();
                };
                if (!q->FieldByName("active").IsNull() && flag("active") == 0) return true;
                if (mode == hlalmNotOnBlacklist && flag("blacklisted") == 1) return true;
                if (mode == hlalmWhitelistOnly && flag("whitelisted") != 1) return true;
                if (flag("delay") > 0 && seconds < flag("delay")) return true;
            }
        }
        if (app.empty()) {
            app = CreateGUIDString();
            THLDBParams p;
            p.Add("nr", Variant(app));
            p.Add("p", Variant(processname));
            p.Add("a", Variant(applicationname));
            p.Add("g", Variant(std::string(HLEmptyGuid)));
            p.Add("color", Variant(HLRandomInt(100, 16777214)));
            p.SetDateTime("now", now);
            p.Add("by", Variant(OrEmptyGuid(user)));
            if (!HLDBExecSql(c,
                             "insert into applogapps (applogapp_nr, processname, applicationname, apploggroup_nr, "
                             "active, blacklisted, whitelisted, delay, color, date_created, lastchange, "
                             "lastchangeby_nr) values (:nr, :p, :a, :g, 1, 0, 0, 0, :color, :now, :now, :by)",
                             p, true))
                return false;
            if (ShowAlert && HLUserSetting(own, &TConfiguration::ApplogShowHintNewApp))
                ShowAlert(std::string("Anwendungsprotokoll") + " - " + "Neues Programm erkannt:" + " " +
                              FApplicationName,
                          5000);
        }
        if (app.empty() || app == HLEmptyGuid) return false;
        if (!user.empty()) {
            THLDBParams p;
            p.Add("a", Variant(app));
            p.Add("u", Variant(user));
            THLDBQueryPtr q = HLDBOpenSql(
                c, "select active from applogusers where applogapp_nr = :a and user_nr = :u and storniert is null", p,
                true);
            if (q->Eof()) {
                p.Add("nr", Variant(CreateGUIDString()));
                if (!HLDBExecSql(c,
                                 "insert into applogusers (apploguser_nr, applogapp_nr, user_nr, active, lastchange) "
                                 "values (:nr, :a, :u, 1, :utcnow)",
                                 p, true))
                    return false;
            } else {
                for (; !q->Eof(); q->Next())
                    if (!q->FieldByName("active").IsNull() && q->FieldByName("active").AsInteger() == 0) return true;
            }
        }
        const THLApplogTiming timing = Timing ? Timing() : THLApplogTiming{};
        THLDBParams p;
        p.Add("nr", Variant(CreateGUIDString()));
        p.Add("a", Variant(app));
        p.Add("title", Variant(windowtitle));
        p.Add("doc", Variant(documentname));
        p.Add("url", Variant(url));
        p.Add("u", Variant(OrEmptyGuid(user)));
        p.Add("pr", Variant(OrEmptyGuid(timing.ProjectNr)));
        p.Add("td", Variant(OrEmptyGuid(timing.TodoNr)));
        p.Add("ti", Variant(OrEmptyGuid(timing.TimesNr)));
        p.SetDateTime("st", StartTime);
        p.SetDateTime("en", now);
        p.Add("s", Variant(seconds));
        if (!HLDBExecSql(c,
                         "insert into applog (applog_nr, applogapp_nr, windowtitle, documentname, url, user_nr, "
                         "project_nr, todo_nr, times_nr, starttime, endtime, seconds, lastchange) values (:nr, :a, "
                         ":title, :doc, :url, :u, :pr, :td, :ti, :st, :en, :s, :en)",
                         p, true))
            return false;
        if (ShowAlert && HLUserSetting(own, &TConfiguration::ApplogShowHintRecognizedApp))
            ShowAlert(std::string("Anwendungsprotokoll") + " - " +
                          Format("Umschaltung erkannt:\r\n %s = %d Sek.", FApplicationName,
                                 static_cast<std::int64_t>(seconds)),
                      5000);
        HLItemChanged(hlitApplog, hlicsUpdateAndKeepSelection, app);
        return true;
    } catch (const std::exception& e) {
        HLShowErrorMessage(std::string("Fehler beim Schreiben in das Applog.") + "\r" + e.what(),
                           "Fehler beim Schreiben in das Applog.");
        return false;
    }
}

bool THLApplog::ClearLogbook() {
    if (!Ready()) return false;
    try {
        if (!HLShowQuestion("Wollen Sie wirklich den Inhalt des Applogs löschen?", "Applog")) return false;
        if (!HLDBExecSql(DB(), "delete from applog", true)) return false;
        HLShowInfoMessage("Das Applog wurde gelöscht!", "Applog");
        return true;
    } catch (const std::exception&) {
        HLShowErrorMessage("Fehler beim Löschen des Applogs.", "Applog");
        return false;
    }
}

} // namespace hl
