// Project checks before booking, creating and closing.
#include "model/HLFuncsProjectChecks.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLMessaging.h"
#include "model/HLFuncsTaskCommon.h"
#include "model/HLFuncsTaskHistory.h"

#include <cstdint>

namespace hl {

using namespace taskdetail;

namespace {

constexpr const char* kEstimateCaption = "Projektschätzung überschritten";

THLDBParams Project(const std::string& projectNr) {
    return P({{"project_nr", Variant(projectNr)}});
}

// A refusal shown as an information message with the shield icon, after the wait cursor ended.
void ShowRefusal(THLDialogOwner owner, bool show, const std::string& text, const std::string& caption) {
    if (!show) return;
    HLTaskServices()->EndWaitCursor();
    HLShowInfoMessageOnForm(owner, text, caption, std::string(), "icoShield");
}

struct TEstimate {
    std::string user_nr, secondincharge_nr;
    int minutesneeded = 0, minutesestimated = 0;
};

TEstimate ReadEstimate(THLADConnection* c, const std::string& projectNr) {
    TEstimate e;
    FirstRow(c,
             "select user_nr, secondincharge_nr, minutesneeded, minutesestimated from projects where project_nr = "
             ":project_nr",
             Project(projectNr), [&](THLADQuery& q) {
                 e.user_nr = q.FieldByName("user_nr").AsString();
                 e.secondincharge_nr = q.FieldByName("secondincharge_nr").AsString();
                 e.minutesneeded = IntField(q, "minutesneeded");
                 e.minutesestimated = IntField(q, "minutesestimated");
             });
    return e;
}

// True when the project's `minutesneeded` less the correction lies above a positive estimate.
bool EstimateExceeded(THLADConnection* c, const std::string& projectNr, int correction) {
    THLDBParams params = Project(projectNr);
    params.Add("correction", Variant(correction));
    return HLDBOpenSqlCheckCount(c,
                                 "select count(*) from projects where project_nr = :project_nr and minutesneeded - "
                                 ":correction > minutesestimated and minutesestimated > 0",
                                 params, true);
}

std::string EstimateText(THLADConnection* c, const std::string& projectNr, const TEstimate& e, int correction) {
    return Format("Die Projektschätzung wurde überschritten.\r\rProjekt: %s\r\rSchätzung: %s  Benötigt: %s",
                  HLGetProjectname(projectNr, true, true, c), HLMinutesToTimeString(e.minutesestimated, false),
                  HLMinutesToTimeString(e.minutesneeded - correction, false));
}

int ReadTasksOnly(THLADConnection* c, const std::string& projectNr, bool& failed) {
    int value = 0;
    try {
        THLDBQueryPtr q =
            HLDBOpenSql(c, "select tasksonly from projects where project_nr = :project_nr", Project(projectNr), true);
        q->First();
        if (!q->Eof() && !q->Fields(0).IsNull()) value = q->Fields(0).AsInteger();
    } catch (const std::exception&) {
        failed = true;
    }
    return value;
}

} // namespace

int GetProjectState(const std::string& projectNr, THLADConnection& connection) {
    if (HLCheckGuidEmpty(projectNr)) return HLProjectStateNone;
    return ReadInt(&connection, "select state from projects where project_nr = :project_nr", Project(projectNr));
}

bool CheckProjectStateOpenForTimestamps(THLDialogOwner owner, const THLUserContext& user, int state, bool show) {
    if (HLUserHasAnyRight(user, {hlrights::TimestampsOnClosedProject})) return true;
    const std::uint8_t s = static_cast<std::uint8_t>(state);
    if (s < 2 || (s >= 100 && s <= 109)) return true;
    ShowRefusal(owner, show, "Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind.",
                "Nachtrag nicht möglich");
    return false;
}

bool CheckProjectOpenForTimestamps(THLDialogOwner owner, const THLUserContext& user, const std::string& projectNr,
                                   bool show, THLADConnection& connection) {
    if (HLUserHasAnyRight(user, {hlrights::TimestampsOnClosedProject})) return true;
    return CheckProjectStateOpenForTimestamps(owner, user, GetProjectState(projectNr, connection), show);
}

bool CheckProjectOpenForTasks(THLDialogOwner owner, const std::string& projectNr, bool show,
                              THLADConnection& connection) {
    const int state = GetProjectState(projectNr, connection);
    if (state != 3 && state != 5) return true;
    ShowRefusal(owner, show,
                "Sie können keine neuen Aufgaben für bereits abgeschlossene oder abgerechnete Projekte erstellen.",
                "Neue Aufgabe nicht möglich");
    return false;
}

bool CheckProjectOpenForProjectItems(THLDialogOwner owner, const std::string& projectNr, bool show,
                                     THLADConnection& connection) {
    if (GetProjectState(projectNr, connection) != 5) return true;
    ShowRefusal(owner, show, "Sie können keine neuen Leistungen für bereits abgerechnete Projekte erstellen.",
                "Neue Leistung nicht möglich");
    return false;
}

bool CheckProjectEstimate(THLDialogOwner owner, const THLUserContext& acting, const std::string& projectNr,
                          int correctionMinutes, THLADConnection& connection) {
    const bool warn = UserFlag(acting, &TConfiguration::ProjectWarnOnEstimation) ||
                      SysFlag(acting, &TSysConfiguration::ProjectsWarnOnEstimation);
    return CheckProjectEstimate(owner, projectNr, correctionMinutes, warn, connection);
}

bool CheckProjectEstimate(THLDialogOwner owner, const std::string& projectNr, int correctionMinutes, bool warn,
                          THLADConnection& connection) {
    if (!warn || HLCheckGuidEmpty(projectNr)) return true;
    THLADConnection* c = &connection;
    if (!EstimateExceeded(c, projectNr, correctionMinutes)) return true;
    const TEstimate e = ReadEstimate(c, projectNr);
    std::string messagingNr;
    if (HLCheckGuidNotEmpty(e.user_nr))
        HLMSGSendMessage(21, e.user_nr, projectNr, std::string(), 0, std::string(), *c, messagingNr);
    if (HLCheckGuidNotEmpty(e.secondincharge_nr))
        HLMSGSendMessage(21, e.secondincharge_nr, projectNr, std::string(), 0, std::string(), *c, messagingNr);
    HLShowInfoMessageOnForm(owner, EstimateText(c, projectNr, e, correctionMinutes), kEstimateCaption,
                            "{50813590-9B55-42D2-A47C-283EDE19F141}", "icoWarning");
    return false;
}

bool IsProjectEstimateExceeded(THLDialogOwner owner, const THLUserContext& acting, const std::string& projectNr,
                               bool show, THLADConnection& connection) {
    return IsProjectEstimateExceeded(
        owner, projectNr, show, SysFlag(acting, &TSysConfiguration::ProjectsNoStartOnEstimationExceeded), connection);
}

bool IsProjectEstimateExceeded(THLDialogOwner owner, const std::string& projectNr, bool show, bool noStartOnExceeded,
                               THLADConnection& connection) {
    if (!noStartOnExceeded) return false;
    if (HLCheckGuidEmpty(projectNr)) return false;
    THLADConnection* c = &connection;
    if (!EstimateExceeded(c, projectNr, 0)) return false;
    if (show)
        HLShowInfoMessageOnForm(owner, EstimateText(c, projectNr, ReadEstimate(c, projectNr), 0), kEstimateCaption,
                                std::string(), "icoWarning");
    return true;
}

bool IsProjectTasksOnly(THLDialogOwner owner, const std::string& projectNr, bool show, THLADConnection& connection) {
    THLADConnection* c = &connection;
    bool failed = false;
    if (ReadTasksOnly(c, projectNr, failed) != 1) {
        if (failed) return false;
        const std::string parent = HLGetParentProjectNr(projectNr, c);
        if (ReadTasksOnly(c, parent, failed) != 1 || failed) return false;
    }
    if (show)
        HLShowInfoMessageOnForm(owner, "Bei diesem Projekt können die Zeiten nur auf Aufgaben gebucht werden!",
                                "Zeiten nur über Aufgaben buchen", std::string(), "icoInfo");
    return true;
}

int RoundTimestampByProjectRule(THLDialogOwner owner, const std::string& projectNr, int minutes, bool ask,
                                THLADConnection& connection) {
    int billingUnit = 0, mode = 0, threshold = 0;
    FirstRow(&connection,
             "select BillingUnit, FulltimestampMode, FulltimestampThreshold from projects where project_nr = "
             ":project_nr",
             Project(projectNr), [&](THLADQuery& q) {
                 billingUnit = IntField(q, "BillingUnit");
                 mode = IntField(q, "FulltimestampMode");
                 threshold = IntField(q, "FulltimestampThreshold");
             });
    const int rounded = HLRoundMinutes(minutes, mode, billingUnit, threshold);
    if (rounded == minutes) return minutes;
    if (!ask) return rounded;
    const std::string text =
        Format("Soll der Zeitstempel automatisch nach der Projektregel \"%s\" von %s auf %s gerundet werden?",
               HLGetFulltimestampmodeText(mode, 0, 0, 0), HLMinutesToDurationText(minutes, true, false),
               HLMinutesToDurationText(rounded, true, false));
    return HLShowQuestionOnForm(owner, text, "Automatisches Runden", "{8CDB4670-2691-4AB6-8F54-5914EFB6C566}")
               ? rounded
               : minutes;
}

bool ConfirmProjectStateChange(THLDialogOwner owner, const THLUserContext& acting, const std::string& projectNr,
                               int newState, THLADConnection& connection) {
    THLADConnection* c = &connection;
    const THLDBParams project = Project(projectNr);
    auto name = [&] { return HLGetProjectname(projectNr, true, true, c); };
    auto ask = [&](const std::string& text, const char* caption, const char* guid) {
        return HLShowQuestionOnForm(owner, text, caption, guid, 0, "icoWarning");
    };
    if (newState == 5) {
        const int open = ReadInt(c,
                                 "select count(*) from times where project_nr = :project_nr and storniert is null and "
                                 "state = 0",
                                 project);
        if (open > 0 &&
            !ask(Format("Sie haben noch %d nicht verrechnete Zeitstempel für das Projekt\r\r\"%s\"\r\rWollen Sie das "
                        "Projekt trotzdem auf \"abgerechnet\" setzen?",
                        open, name()),
                 "Nicht verrechnete Zeitstempel", "{17CD593E-76A0-4097-9758-D0E068F2CC69}"))
            return false;
    }
    if (newState != 3 && newState != 5) return true;
    const std::string stateText = HLGetProjectstateText(newState, true);
    if (!HLDBOpenSqlCheck(c, "select times_nr from times where project_nr = :project_nr and storniert is null", project,
                          true) &&
        !ask(Format("Sie haben noch gar keine Zeiten erfasst für das Projekt\r\r\"%s\"\r\rWollen Sie das Projekt "
                    "trotzdem auf \"%s\" setzen?",
                    name(), stateText),
             "Keine Zeiten erfasst", "{E0D56B50-5D86-4D86-BDE7-33CF12EF5A00}"))
        return false;
    if (SysFlag(acting, &TSysConfiguration::ModuleActiveTodo)) {
        const int tasks = ReadInt(c,
                                  "select count(*) from todo where project_nr = :project_nr and storniert is null and "
                                  "(istemplate <> 1 or istemplate is null) and donedate is null",
                                  project);
        if (tasks > 0)
            return ask(Format("Sie haben noch %d nicht erledigte Aufgaben für das Projekt\r\r\"%s\"\r\rWollen Sie das "
                              "Projekt trotzdem auf \"%s\" setzen?",
                              tasks, name(), stateText),
                       "Nicht erledigte Aufgaben", "{576A6D1E-7E20-4161-BEC5-AD7A2A6732A1}");
    }
    return true;
}

} // namespace hl
