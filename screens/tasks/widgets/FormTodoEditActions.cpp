// The task dialog's reminder buttons of the start and due date and its transfer of the task to the mail program's
// task folder.
#include "screens/tasks/widgets/FormTodoEdit.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "exchange/HLImportMail.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsLookups.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/tasks/HLTodoMailExt.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace hl {

namespace {

// The buttons' fixed identity: the task's table, the reminder number and what the reminder is for.
void Identity(THLReminderButton& b, int id) {
    b.Tablename = "todo";
    b.ID = id;
    b.Purpose = id == 1 ? "Aufgabe beginnt" : "Aufgabe fällig";
}

} // namespace

bool TfrmTodoEdit::OutlookModule() const {
    return fEnv.TaskStore && fEnv.TaskStore->Available();
}

void TfrmTodoEdit::ProjectClientFilter() {
    const std::string client = fClientFilter ? cbClient->client_nr() : std::string();
    const std::string project = cbProject->project_nr();
    const bool keep =
        !HLCheckGuidEmpty(project) && (client.empty() || HLGetClientNrFromProject(project, &fEnv.C()) == client);
    const bool events = std::exchange(NoEvents, true);
    cbProject->Setclient_nr(client);
    if (keep && cbProject->project_nr() != project) cbProject->Setproject_nr(project);
    NoEvents = events;
}

// Each button starts without a reminder and loads the task's reminder of its date when that date is set.
void TfrmTodoEdit::BindReminders() {
    const THLTaskData& f = fPresenter.Task.fields;
    const std::pair<TqdHLButtonReminder*, TDateTime> buttons[] = {{btnReminderFrom, f.datestart},
                                                                  {btnReminderTill, f.datedue}};
    int id = 1;
    for (const auto& [button, date] : buttons) {
        THLReminderButton& b = button->Core();
        b = THLReminderButton(&fEnv.C(), &fEnv.User());
        Identity(b, id++);
        button->setVisible(fShown.Reminders);
        if (fShown.Reminders && date > 0) button->SetObjectNr(f.todo_nr);
        button->UpdateAppearance();
    }
}

// After a save: the reminders of the task's dates with "[number] subject (project)" and the assignee; a done task
// keeps none.
void TfrmTodoEdit::WriteReminders() {
    if (!fShown.Reminders) return;
    const THLTaskData& f = fPresenter.Task.fields;
    std::string text = "[" + std::to_string(f.todonumber) + "] " + f.subject;
    if (!cbProject->text().isEmpty()) text += " (" + cbProject->text().toStdString() + ")";
    const bool done = f.taskstate == 6;
    const std::pair<TqdHLButtonReminder*, TDateTime> buttons[] = {{btnReminderFrom, done ? 0 : f.datestart},
                                                                  {btnReminderTill, done ? 0 : f.datedue}};
    for (const auto& [button, date] : buttons) {
        THLReminderButton& b = button->Core();
        if (b.object_nr() != f.todo_nr) {
            // bound now: the choice made before stays
            const bool active = b.active;
            const TDateTime leadtime = b.leadtime;
            b.SetObjectNr(f.todo_nr);
            b.active = active;
            b.leadtime = leadtime;
        }
        b.objecttext = text;
        b.date_due = date;
        b.user_nr = f.user_nr;
        b.WriteToDB();
        button->UpdateAppearance();
    }
}

void TfrmTodoEdit::SendToStore() {
    const THLMailImportContext ctx{fEnv.C(), fEnv.User(), this};
    const char* caption = "In die Mailablage senden";
    HLSendTodosToStore(
        ctx, fEnv.TaskStore ? *fEnv.TaskStore : THLTaskStore(std::string()), {fPresenter.Task.fields.todo_nr},
        [this, caption](const std::string& question) {
            return HLShowQuestionOnForm(this, question, caption, "", 0, "icoQuestion");
        },
        [this, caption](const std::string& text) { HLShowInfoMessageOnForm(this, text, caption, "", "icoInfo"); });
}

void TfrmTodoEdit::ImportHtmlFile() {
    const std::string file = ChooseHtmlFile();
    if (file.empty()) return;
    QFile in(QString::fromStdString(file));
    if (!in.open(QIODevice::ReadOnly)) return;
    const QByteArray html = in.readAll();
    if (fEditor->ImportHtml(html.toStdString(), QFileInfo(in).absolutePath().toStdString())) Changed();
}

} // namespace hl
