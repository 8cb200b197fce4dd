/*
 * Lets the user list tasks of the mail store, check some of them and import these into an optional
 * project. ShowImportOutlookTasks runs the whole cycle: build the dialog, restore the stored
 * choices, list once, wait for the user, store the choices again. ReadTasks turns the filter
 * controls into a filter, refills Tasks and adds one row per task, so a row number is also the
 * index into Tasks, and Import depends on that. Changing a check mark merely runs UpdateControls,
 * while changing a filter lists anew. The context and the store are held by reference and must
 * outlive the dialog.
 */
#include "ui/exchange/FormToDoImportOutlook.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/HLImportMailDialogs.h"
#include "funcs/HLFuncsManualURLs.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdPanels.h"
#include "ui/exchange/HLImportMailWidgets.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hl {

TfrmToDoImportOutlook::TfrmToDoImportOutlook(const THLMailImportContext& ctx, const THLTaskStore& store,
                                             QWidget* parent)
    : QDialog(parent), fCtx(ctx), fStore(store) {
    setWindowTitle("Aufgabenimport");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(640, 480);
    auto* layout = new QVBoxLayout(this);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTitel("Aufgabenimport aus den Aufgaben der Mailablage");
    dialogheader->SetText({"Bitte wählen Sie die Aufgaben aus, die in den Horalog übertragen werden sollen. Falls "
                           "diese bereits vorhanden sind, werden die Daten aktualisiert."});
    layout->addWidget(dialogheader);
    gbProject = new QGroupBox("Anhängen an Projekt", this);
    auto* projectRow = new QHBoxLayout(gbProject);
    cbProject = new QComboBox(gbProject);
    // Entry 0 stands for "no project" and carries an empty number, which Import passes on
    // unchanged.
    cbProject->addItem("", QString());
    THLDBQueryPtr q = HLDBOpenSql(&fCtx.Connection,
                                  "select project_nr, projectname, projectnumber from projects where storniert is null "
                                  "order by projectname",
                                  THLDBParams(), false);
    // q may be null, so each use is guarded. The comma expression calls First and then yields
    // true, which merely positions the query; without a query the combo keeps its blank entry
    // alone.
    for (q && (q->First(), true); q && !q->Eof(); q->Next()) {
        // The space is added together with the number: 12 and Umbau show as "12 Umbau". The
        // entry's data is project_nr, not this visible number.
        const std::string number = q->FieldByName("projectnumber").AsString();
        cbProject->addItem(HLQ((number.empty() ? "" : number + " ") + q->FieldByName("projectname").AsString()),
                           HLQ(q->FieldByName("project_nr").AsString()));
    }
    projectRow->addWidget(cbProject);
    layout->addWidget(gbProject);

    gbSuche = new QGroupBox("Suche", this);
    auto* filters = new QGridLayout(gbSuche);
    edFilterText = new QLineEdit(gbSuche);
    edFilterText->setClearButtonEnabled(true);
    cbFilterAufgabenStatus = new QComboBox(gbSuche);
    cbFilterAufgabenStatus->addItems({"< Alle >", "Erledigt", "Offen", "Fällig"});
    cbFilterDateRange = HLMakeImportDateRangeCombo(gbSuche);
    paDateFilter = HLMakeImportDatePanel(gbSuche, edFilterDatumVon, edFilterDatumBis);
    int column = 0;
    // The first pair names its type and the plain braces after it take that type over; QWidget* is
    // the common base of the line edit and the combo boxes.
    for (const auto& [caption, control] : {std::pair<const char*, QWidget*>{"&Text", edFilterText},
                                           {"&Status", cbFilterAufgabenStatus},
                                           {"&Erstellt", cbFilterDateRange}}) {
        auto* label = new QLabel(caption, gbSuche);
        label->setBuddy(control);
        filters->addWidget(label, 0, column);
        filters->addWidget(control, 1, column++);
    }
    // column is 3 after the three controls, so the date panel stands to the right of the date
    // range combo, without a caption above it.
    filters->addWidget(paDateFilter, 1, column);
    filters->setColumnStretch(0, 1);
    layout->addWidget(gbSuche);

    gbMain = new QGroupBox("Aufgaben", this);
    auto* list = new QVBoxLayout(gbMain);
    auto* tools = new QHBoxLayout;
    btnSelectAll = new QPushButton("Alles &auswählen", gbMain);
    btnSelectNone = new QPushButton("Alles a&bwählen", gbMain);
    tools->addWidget(btnSelectAll);
    tools->addWidget(btnSelectNone);
    tools->addStretch();
    list->addLayout(tools);
    lvFields = HLMakeImportCheckList(gbMain, {"Betreff", "Erstellt am", "Beginnt am", "Fällig am", "Erledigt am"},
                                     {0, 120, 110, 110, 110});
    list->addWidget(lvFields, 1);
    layout->addWidget(gbMain, 1);
    auto* buttons = new QHBoxLayout;
    btnOk = new QPushButton("&Importieren", this);
    btnCancel = new QPushButton("Schließen", this);
    btnHelp = new QPushButton("Hilfe", this);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    layout->addLayout(buttons);

    HLConnectImportCheckList(lvFields, btnSelectAll, btnSelectNone, [this] { UpdateControls(); });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    HLConnect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
    // Importing does not close the dialog: nothing here calls accept, so the user can filter again
    // and import more before closing.
    HLConnect(btnOk, &QPushButton::clicked, this, [this] { Import(); });
    HLConnect(edFilterText, &QLineEdit::returnPressed, this, [this] { ReadTasks(); });
    // activated is emitted for choices made by the user, not for setCurrentIndex, so restoring the
    // stored filters does not start a listing.
    for (QComboBox* c : {cbFilterAufgabenStatus, cbFilterDateRange})
        HLConnect(c, &QComboBox::activated, this, [this] { ReadTasks(); });
    HLConnectImportDates(edFilterDatumVon, edFilterDatumBis, this, [this] { ReadTasks(); });
    UpdateControls();
}

void TfrmToDoImportOutlook::ShowHelp() {
    OpenURL(HLGetManualPageURL("todo_import_outlook.htm"));
}

// Plain F1 opens the manual page. Other keys must reach QDialog, which handles Escape and Enter.
void TfrmToDoImportOutlook::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
            ShowHelp();
            // Leaves just the lambda, which is enough to keep F1 from the base class.
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

// Sets the controls without listing, so ReadTasks has to follow for the restored filters to take
// effect.
void TfrmToDoImportOutlook::ReadUserparams() {
    // Index 0 is the blank entry and -1 means no selection; a project already chosen is not
    // replaced by the stored one.
    if (cbProject->currentIndex() <= 0) {
        const int index = cbProject->findData(
            HLQ(HLReadUserParam(kHLTaskImportSection, "cbProject", Variant(std::string())).AsString()));
        // A stored project that has since been cancelled is missing from the combo; findData then
        // gives -1 and the selection stays.
        if (index >= 0) cbProject->setCurrentIndex(index);
    }
    const int status =
        static_cast<int>(HLReadUserParam(kHLTaskImportSection, "cbFilterAufgabenStatus", Variant(0)).AsInteger());
    // With four entries 0 to 3 are accepted; a stored 7 or -1 falls back to 0, "< Alle >".
    cbFilterAufgabenStatus->setCurrentIndex(status >= 0 && status < cbFilterAufgabenStatus->count() ? status : 0);
    edFilterText->setText(
        HLQ(HLReadUserParam(kHLTaskImportSection, "edFilterText", Variant(std::string())).AsString()));
    HLReadImportFilterParams(kHLTaskImportSection, cbFilterDateRange, edFilterDatumVon, edFilterDatumBis);
    UpdateControls();
}

// The project is stored by its number and survives a changed project list. The status is stored by
// position, so reordering the entries of that combo would change the meaning of stored settings.
void TfrmToDoImportOutlook::WriteUserparams() const {
    HLWriteUserParam(kHLTaskImportSection, "cbProject", Variant(cbProject->currentData().toString().toStdString()));
    HLWriteUserParam(kHLTaskImportSection, "cbFilterAufgabenStatus", Variant(cbFilterAufgabenStatus->currentIndex()));
    HLWriteUserParam(kHLTaskImportSection, "edFilterText", Variant(edFilterText->text().toStdString()));
    HLWriteImportFilterParams(kHLTaskImportSection, cbFilterDateRange, edFilterDatumVon, edFilterDatumBis);
}

// Rebuilds the list from scratch; check marks set before are lost and new rows start unchecked.
void TfrmToDoImportOutlook::ReadTasks() {
    lvFields->clear();
    THLTaskListFilter filter;
    filter.Text = edFilterText->text().toStdString();
    filter.Status = cbFilterAufgabenStatus->currentIndex();
    // The two zeros are the flag and read-state filters of the mail dialog, both at "< Alle >".
    // The call serves to turn the date controls into From and Till.
    const THLMailFilter range = HLEmailImportStoreFilter(
        0, 0, HLImportDateRange(cbFilterDateRange), HLDateOfEdit(edFilterDatumVon), HLDateOfEdit(edFilterDatumBis));
    filter.CreatedFrom = range.From;
    filter.CreatedTill = range.Till;
    {
        THLImportProgressWindow progress(this, "Lese Aufgaben ...", -1, 0);
        Tasks = HLListStoreTasks(fStore, filter, [&progress](int index, int count) {
            return progress.Step(index, count, std::string(), HLImportListingLine("Aufgaben", index, count));
        });
    }
    // Rows are appended in the order of Tasks. Sorting the widget on its own would make Import
    // pick the wrong tasks.
    for (const THLStoreTask& t : Tasks) {
        auto* row = new QTreeWidgetItem(lvFields, {HLQ(t.Subject), HLImportDateText(t.CreationTime),
                                                   HLImportDateText(t.StartDate), HLImportDateText(t.DueDate),
                                                   HLImportDateText(t.DateCompleted)});
        row->setCheckState(0, Qt::Unchecked);
        // A task that carries an error shows it here in place of its body.
        row->setToolTip(0, HLQ(t.Error.empty() ? t.Body : t.Error));
    }
    HLFitImportColumns(lvFields, {0, 120, 110, 110, 110});
    gbMain->setTitle(HLQ(HLTaskImportGroupCaption(static_cast<int>(Tasks.size()))));
    UpdateControls();
}

void TfrmToDoImportOutlook::UpdateControls() {
    paDateFilter->setVisible(HLImportDateRange(cbFilterDateRange) == hlfdDateUserdefined);
    btnOk->setEnabled(HLTaskImportEnabled(lvFields->topLevelItemCount(), HLCheckedRows(lvFields)));
}

void TfrmToDoImportOutlook::Import() {
    if (!HLCheckTypedInput(this)) return; // a filter date that names no day is answered first
    std::vector<THLStoreTask> chosen;
    // With rows 0 and 2 checked, chosen receives copies of Tasks[0] and Tasks[2].
    for (int r = 0; r < lvFields->topLevelItemCount(); ++r)
        if (lvFields->topLevelItem(r)->checkState(0) == Qt::Checked)
            chosen.push_back(Tasks[static_cast<std::size_t>(r)]);
    // An empty choice ends here before any question is asked.
    if (chosen.empty() ||
        !HLShowQuestionOnForm(this, HLTaskImportQuestion(static_cast<int>(chosen.size())), "Aufgabenimport",
                              "{45E6A206-0CA9-46C4-AB20-DDA0EC6A7116}", 0, "icoQuestion"))
        return;
    THLImportSummary summary;
    {
        // The block destroys the progress window before the summary message opens.
        THLImportProgressWindow progress(this, "Aufgabenimport", static_cast<int>(chosen.size()), 0);
        summary = HLImportStoreTasks(fCtx, fStore, chosen, cbProject->currentData().toString().toStdString(),
                                     [&progress](int index, int count, const std::string& subject) {
                                         return progress.Step(index, count, "Betreff: " + subject,
                                                              "Datensatz " + std::to_string(index) + " / " +
                                                                  std::to_string(count));
                                     });
    }
    HLShowInfoMessageOnForm(this, summary.Text("Die Datensätze wurden importiert."), "Aufgabenimport",
                            "{FBF9F00E-3C5A-4FA3-9F05-BBFA53970779}", "icoOK");
}

bool ShowImportOutlookTasks(QWidget* owner, const THLMailImportContext& ctx, const THLTaskStore& store) {
    if (!store.Available()) {
        HLShowErrorMessage(HLMailStoreNotAvailableMessage());
        return false;
    }
    TfrmToDoImportOutlook dialog(ctx, store, owner);
    // The order matters: ReadTasks takes its filter from the controls that ReadUserparams fills.
    dialog.ReadUserparams();
    dialog.ReadTasks();
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Runs however the dialog was closed, so the choices are kept after "Schließen" too.
    dialog.WriteUserparams();
    return ok;
}

} // namespace hl
