// The project dialog's buttons beside saving: the estimate from the tasks' estimates, the end from the estimate,
// and the recipients of the notifications.
#include "screens/projects/HLProjectDialog.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLFuncsRunningStatus.h"

namespace hl {

namespace {

constexpr const char* kEstimateFromTodosGuid = "{32AF642D-FB23-4C0D-84B2-5E4ACBC62255}";

} // namespace

bool THLProjectDialogPresenter::CalcEstimateFromTodos() {
    const THLDBParams project = THLDBParams::Texts({{"p", Record().project_nr}});
    const int sum = HLDBOpenSQLFieldValue<int>(&Env.C(),
                                               "select sum(td.minutesestimated) from todo td where "
                                               "td.minutesestimated > 0 and td.istemplate <> 1 and td.storniert is "
                                               "null and td.project_nr = :p",
                                               project, std::string(), 0);
    if (sum <= 0) {
        HLShowInfoMessageOnForm(Env.Owner, "Es sind bisher keine Aufgabenschätzungen eingegeben worden.",
                                "Keine Aufgaben abgeschätzt");
        return false;
    }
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

bool THLProjectDialogPresenter::CalcEndDate() {
    if (!Env.PickUsers) return false;
    const std::vector<std::string> users = Env.PickUsers("Mitarbeiter auswählen", std::string(), false);
    if (users.empty()) return false;
    TDateTime end = 0;
    if (!EstimateProjectEnd(Env.C(), Env.Owner, users.front(), Inputs.MinutesEstimated, Inputs.StartDate, end))
        return false;
    Inputs.EndDate = end;
    return true;
}

int THLProjectDialogPresenter::AddRecipients(std::size_t list) {
    if (list >= Inputs.Recipients.size() || !Env.PickUsers) return 0;
    std::string& text = Inputs.Recipients[list];
    int added = 0;
    for (const std::string& user :
         Env.PickUsers("Empfänger wählen", "Bitte wählen Sie einen Mitarbeiter der die E-Mail empfangen soll.", true)) {
        const THLDBParams nr = THLDBParams::Texts({{"u", user}});
        const std::string address = Trim(HLDBOpenSQLFieldValue<std::string>(
            &Env.C(), "select email from users where user_nr = :u ", nr, std::string(), std::string()));
        if (address.empty()) {
            HLShowInfoMessageOnForm(Env.Owner, "Mitarbeiter \"" +
                                                   HLDBOpenSQLFieldValue<std::string>(
                                                       &Env.C(), "select shortcut from users where user_nr = :u ", nr,
                                                       std::string(), std::string()) +
                                                   "\" hat keine E-Mailadresse");
            continue;
        }
        if (UpperCase(text).find(UpperCase(address)) != std::string::npos) continue;
        text += (text.empty() ? "" : " ; ") + address;
        ++added;
    }
    return added;
}

} // namespace hl
