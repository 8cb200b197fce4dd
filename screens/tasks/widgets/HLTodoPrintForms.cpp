#include "screens/tasks/widgets/HLTodoPrintForms.h"

#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "reporting/widgets/FormPrint.h"
#include "screens/tasks/HLTodoPrint.h"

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
    THLRecordPrintArgs args = HLTodoPrintArgs(env.C(), todo_nr, user && user->TodoPrintQRCode);
    args.TemplateName = TemplateName(env);
    const std::unique_ptr<THLReport> report = HLTodoBuildPrintReport(args, HLTodoPrintDataset(env.C(), todo_nr));
    QApplication::restoreOverrideCursor();
    if (!report) return false;
    return PrintReport(owner, *report, args.Title,
                       HLRecordPrintFileName({args.ClientName, args.ProjectName, args.UserName}, args.Title),
                       std::string(), true, std::string(), std::string(), std::string());
}

bool PrintNote(QWidget* owner, const std::string& note_nr, const THLTodoDialogEnv& env) {
    if (note_nr.empty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    THLRecordPrintArgs args = HLNotePrintArgs(env.C(), note_nr);
    args.TemplateName = TemplateName(env);
    const std::unique_ptr<THLReport> report = HLNoteBuildPrintReport(args, HLNotePrintDataset(env.C(), note_nr));
    QApplication::restoreOverrideCursor();
    if (!report) return false;
    std::string fileName = HLRecordPrintFileName({args.ClientName}, args.UserName);
    return PrintReport(owner, *report, std::string(), fileName, std::string(), true, std::string(), std::string(),
                       std::string());
}

} // namespace hl
