#include "screens/tasks/widgets/HLTodoPrintForms.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/widgets/FormPrint.h"
#include "reporting/widgets/FormReportOptions.h"
#include "screens/tasks/HLTodoExport.h"
#include "screens/tasks/HLTodoListPrint.h"
#include "screens/tasks/HLTodoPrint.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <QApplication>
#include <QCursor>

namespace hl {

namespace {

std::string TemplateName(const THLTodoDialogEnv& env) {
    const TSysConfiguration* sys = env.Context ? env.Context->Settings.System : nullptr;
    return sys ? sys->Printtemplate : std::string();
}

} // namespace

bool PrintTodo(QWidget* owner, const std::string& todo_nr, const THLTodoDialogEnv& env) {
    if (todo_nr.empty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TConfiguration* user = env.Context ? env.Context->Settings.User : nullptr;
    THLRecordPrintArgs args = HLTodoPrintArgs(env.C(), env.User(), todo_nr, user && user->TodoPrintQRCode);
    args.TemplateName = TemplateName(env);
    const std::unique_ptr<THLReport> report = HLTodoBuildPrintReport(args, HLTodoPrintDataset(env.C(), todo_nr));
    QApplication::restoreOverrideCursor();
    if (!report) return false;
    return PrintReport(owner, *report, args.Title,
                       HLRecordPrintFileName({args.ClientName, args.ProjectName, args.UserName}, args.Title),
                       std::string(), true, std::string(), std::string(), std::string());
}

bool ShowTodoBarcode(QWidget* owner, const std::string& text, const std::string& title) {
    const std::unique_ptr<THLReport> report = CreateBarcodeLabel(text, title);
    if (!report) return false;
    return PrintReport(owner, *report, title, HLRecordPrintFileName({}, title.empty() ? text : title), std::string(),
                       true, std::string(), std::string(), std::string());
}

bool PrintNote(QWidget* owner, const std::string& note_nr, const THLTodoDialogEnv& env) {
    if (note_nr.empty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    THLRecordPrintArgs args = HLNotePrintArgs(env.C(), env.User(), note_nr);
    args.TemplateName = TemplateName(env);
    const std::unique_ptr<THLReport> report = HLNoteBuildPrintReport(args, HLNotePrintDataset(env.C(), note_nr));
    QApplication::restoreOverrideCursor();
    if (!report) return false;
    std::string fileName = HLRecordPrintFileName({args.ClientName}, args.UserName);
    return PrintReport(owner, *report, std::string(), fileName, std::string(), true, std::string(), std::string(),
                       std::string());
}

bool PrintTodoList(QWidget* owner, const TqdHLListCore& core, const TqdHLTreeTodoBase& list,
                   const THLTodoDialogEnv& env) {
    std::unique_ptr<THLMemTable> table = HLTodoTaskDataset(list, core.Nodes());
    if (!table || table->RecordCount() == 0) return false;
    std::shared_ptr<THLRPDataset> dataset = THLRPDataset::FromDataSet("sqlquery", *table);
    THLReportOptions o;
    InitReportOptions(o);
    o.reportname = "todo";
    o.reporttitle = "Aufgaben";
    o.templatename = TemplateName(env);
    o.showheader = true;
    o.canchangefontsize = true;
    o.orientation = HLTodoListPrintOrientation(core.Columns());
    o.daterangedisplaymode = HLTodoListPrintDateRangeMode(list.FilterState);
    o.daterangedisplaymodecanchange = false;
    const bool clients = list.ModuleActive("Clients");
    if (clients) o.arrOptionalParameter[0] = "Kundennummern anzeigen";
    o.arrOptionalParameterValue[0] = Variant(true);
    o.arrOptionalParameter[1] = "Projektnummern anzeigen";
    o.arrOptionalParameterValue[1] = Variant(true);
    if (list.GroupBy != hlgbtdNone) o.arrOptionalParameter[2] = "Neue Seite pro Gruppe anfangen";
    o.arrOptionalParameterValue[2] = Variant(false);
    o.arrOptionalParameter[3] = "Kunden-/Projektfarben drucken";
    o.arrOptionalParameterValue[3] = Variant(true);
    if (!ShowReportOptions(owner, o)) return false;
    THLTodoListPrintOptions options;
    options.Title = o.reporttitle;
    options.TemplateName = o.templatename;
    options.ShowClientNumbers = clients && o.arrOptionalParameterValue[0].AsBoolean();
    options.ShowProjectNumbers = o.arrOptionalParameterValue[1].AsBoolean();
    options.NewPagePerGroup = o.arrOptionalParameterValue[2].AsBoolean();
    options.PrintColors = o.arrOptionalParameterValue[3].AsBoolean();
    options.FontSizeMode = static_cast<int>(o.fontsize);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    THLTodoListPrintHeader header;
    THLADConnection& c = env.C();
    std::string client;
    if (HLCheckGuidNotEmpty(list.MasterProject_Nr)) {
        THLDBParams p;
        p.Add("p", Variant(list.MasterProject_Nr));
        header.ProjectName = HLGetProjectname(list.MasterProject_Nr, true, true, &c);
        header.MainProjectName = HLDBOpenSQLFieldValue(
            &c,
            "select pp.projectname from projects p, projects pp where p.project_nr = :p and p.parent_project_nr = "
            "pp.project_nr",
            p, std::string(), std::string(), true);
        client = HLDBOpenSQLFieldValue(&c, "select client_nr from projects where project_nr = :p", p, std::string(),
                                       std::string(), true);
        header.ProjectNumber = HLDBOpenSQLFieldValue(&c, "select projectnumber from projects where project_nr = :p", p,
                                                     std::string(), std::string(), true);
    } else if (HLCheckGuidNotEmpty(list.MasterClient_Nr)) {
        client = list.MasterClient_Nr;
    }
    if (HLCheckGuidNotEmpty(client)) {
        header.ClientName = HLGetClientname(client, options.ShowClientNumbers, &c);
        header.ClientPlainName = HLGetClientname(client, false, &c);
    }
    if (!list.FilterUser_Nr.empty()) header.UserName = HLGetUsername(list.User(), list.FilterUser_Nr);
    const auto mode = static_cast<THLFRDateRangeDisplayMode>(o.daterangedisplaymode);
    for (const auto& [from, till] : {std::pair{list.FilterDateCreatedFrom, list.FilterDateCreatedTill},
                                     std::pair{list.FilterDateDueFrom, list.FilterDateDueTill},
                                     std::pair{list.FilterDateStartFrom, list.FilterDateStartTill},
                                     std::pair{list.FilterDateDoneFrom, list.FilterDateDoneTill}})
        if (from > 0 || till > 0) {
            header.DateRange = BuildDaterangeText(false, mode, false, from, till);
            break;
        }
    header.FilterName = HLTodoListPrintFilterName(list.FilterState);
    const std::unique_ptr<THLReport> report = HLTodoBuildListReport(list, core.Columns(), dataset, options, header);
    QApplication::restoreOverrideCursor();
    if (!report) return false;
    const std::string created =
        list.FilterDateCreatedFrom > 0 || list.FilterDateCreatedTill > 0
            ? BuildDaterangeText(true, mode, false, list.FilterDateCreatedFrom, list.FilterDateCreatedTill)
            : std::string();
    return PrintReport(owner, *report, options.Title, HLTodoListPrintFileName(header, created), std::string(), true,
                       client, list.MasterProject_Nr, std::string());
}

void HLTodoConnectListPrint(THLTodoListCommands& commands, const TqdHLListCore& core, const TqdHLTreeTodoBase& list,
                            QWidget* owner, THLTodoDialogEnv env) {
    commands.RunOther = [&core, &list, owner, env, before = commands.RunOther](THLTodoCommandCall& call) {
        if (call.Command == pmctPrint) {
            PrintTodoList(owner, core, list, env);
            return true;
        }
        return before && before(call);
    };
}

} // namespace hl
