// The task dialog's pages with lists of other areas: the task's notes with the quick note entry, its attachments and
// its time entries. Each list is made before its page first shows and read when the page becomes active, with the
// task (and its project) as master and every record of them visible; the page captions carry the counts.
#include "screens/tasks/widgets/FormTodoEdit.h"

#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsTotals.h"
#include "screens/tasks/widgets/HLTodoDialogPages.h"
#include "screens/timestamps/HLTimestampsRows.h"
#include "screens/timestamps/widgets/FormTimestamps.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QGroupBox>
#include <QLayout>
#include <QTabWidget>

namespace hl {

namespace {

// "Notizen (3) ", or "Notizen " without records.
QString PageCaption(const char* caption, int count) {
    QString text = QString::fromUtf8(caption);
    if (count > 0) text += QString(" (%1)").arg(count);
    return text + " ";
}

// A count of the record changed in the database: the record stays unmodified when it was.
void TakeCount(THLObjectTaskDB& task, int& field, int count) {
    if (field == count) return;
    const bool unchanged = !task.HasChanged();
    field = count;
    if (unchanged) task.UnmodifiedData = task.ToJSONString();
}

} // namespace

const THLUserContext& THLTodoDialogEnv::User() const {
    return HLContextUser(Context);
}

bool TfrmTodoEdit::RefuseBeforeFirstSave(THLTodoSaveFirstList list) {
    if (fPresenter.Task.fields.lastchange != 0) return false;
    Changed();
    fPresenter.RefuseBeforeFirstSave(list, [this] { return Save(btnSave); });
    return true;
}

THLTodoPageHooks TfrmTodoEdit::PageHooks() {
    THLTodoPageHooks hooks;
    hooks.Owner = this;
    hooks.Section = objectName().toStdString();
    hooks.Context = fEnv.Context;
    hooks.RefuseBeforeFirstSave = [this](bool notes) {
        return RefuseBeforeFirstSave(notes ? THLTodoSaveFirstList::Notes : THLTodoSaveFirstList::Documents);
    };
    hooks.NotesChanged = [this] { RecountNotes(); };
    hooks.DocumentsChanged = [this] { RecountDocuments(); };
    hooks.ListChanged = [this] { PageCaptions(); };
    return hooks;
}

THLTodoPageMasters TfrmTodoEdit::PageMasters() const {
    THLTodoPageMasters m;
    m.Todo_Nr = fPresenter.Task.fields.todo_nr;
    m.Project_Nr = fPresenter.Task.fields.project_nr;
    m.ReadOnly = fPresenter.Status(THLTodoDialogInputs()).Lock.ReadOnly;
    return m;
}

void TfrmTodoEdit::InitNotes() {
    if (!fNotes) fNotes = std::make_unique<THLTodoNotesPage>(tsNotes, fEnv.User(), fEnv.C(), PageHooks());
}

void TfrmTodoEdit::ReadNotes(const std::string& select) {
    InitNotes();
    fNotes->Read(PageMasters(), select);
    Displaystatus();
}

void TfrmTodoEdit::InitDocuments() {
    if (!fDocuments)
        fDocuments = std::make_unique<THLTodoDocumentsPage>(tsAttachments, fEnv.User(), fEnv.C(), PageHooks());
}

void TfrmTodoEdit::ReadDocuments() {
    InitDocuments();
    fDocuments->Read(PageMasters());
}

void TfrmTodoEdit::ReadTimes() {
    if (fPresenter.Task.fields.lastchange == 0) return;
    if (!fTimes) {
        THLTimestampDialogEnv times;
        times.Connection = &fEnv.C();
        times.Context = fEnv.Context;
        fTimes = new TfrmTimestamps(tsTimes, times);
        fTimes->ListCore().SetTreeGUID("{2270DAEE-30FF-438F-85B5-9A409A65FA33}"); // its settings apart
        fTimes->setWindowFlags(Qt::Widget);
        fTimes->paButtons->hide();
        fTimes->dialogheader->hide();
        fTimes->gbFilter->hide();
        tsTimes->layout()->addWidget(fTimes);
        fTimes->show();
        // the rows come from a worker: the caption counts them when they are in
        fTimesRead = fTimes->vtvTimes->List().ReadFinished.Connect([this] { PageCaptions(); });
    }
    THLTimestampsViewerArgs args;
    args.TodoNr = fPresenter.Task.fields.todo_nr;
    // every date: the viewer's own default is today
    args.DateFrom = EncodeDate(1900, 1, 1);
    args.DateTill = EncodeDate(2999, 12, 31);
    fTimes->Open(args);
    PageCaptions();
}

void TfrmTodoEdit::RecountNotes() {
    THLTaskData& f = fPresenter.Task.fields;
    TakeCount(fPresenter.Task, f.notecount, GetTaskNoteCount(f.todo_nr, fEnv.C()));
    PageCaptions();
    Displaystatus();
}

void TfrmTodoEdit::RecountDocuments() {
    THLTaskData& f = fPresenter.Task.fields;
    TakeCount(fPresenter.Task, f.attachmentcount, GetTaskAttachmentCount(f.todo_nr, fEnv.C()));
    PageCaptions();
    Displaystatus();
}

void TfrmTodoEdit::PageCaptions() {
    const int notes = fNotes ? fNotes->Count() : 0;
    const int documents = fDocuments ? fDocuments->Count() : 0;
    int times = 0;
    if (fTimes)
        for (const THLTreeNode* node : fTimes->vtvTimes->List().Nodes().All())
            if (const TTimestampRec* rec = HLTimestampRecOf(node); rec && rec->nodetype == nttsTimestamp) ++times;
    pc->setTabText(pc->indexOf(tsTimes), PageCaption("Zeiten", times));
    pc->setTabText(pc->indexOf(tsNotes), PageCaption("Notizen", notes));
    pc->setTabText(pc->indexOf(tsAttachments), PageCaption("Anhänge", documents));
}

} // namespace hl
