/*
 * Builds the viewer window for time entries around an embedded list, and offers two functions that
 * show it modally. The constructor wires a list core, its binding, the tree, the receiver for
 * outside changes and the commands, all working on the same core. Open hands the arguments to the
 * presenter, fills the controls from it and starts the read. When a read starts, the presenter
 * puts its settings into the list; when it finishes, Displaystatus brings the range found back
 * into the date fields. Open therefore has to run before exec.
 */
#include "screens/timestamps/widgets/FormTimestamps.h"

#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsLookups.h"
#include "screens/timestamps/widgets/qdHLTimestampsDialogList.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdFuncsQt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hl {

namespace {
const char* const kListGuid = "{7F8004C2-03B8-473C-9EF2-23BA9448CC04}";
} // namespace

// The environment is moved into the presenter, so the code below reads fPresenter.Env and not the
// parameter.
TfrmTimestamps::TfrmTimestamps(QWidget* owner, THLTimestampDialogEnv env)
    : TfrmHLBaseDialog(owner), fPresenter(std::move(env)) {
    setObjectName("frmTimestamps");
    setWindowTitle("Zeitstempel");
    dialogheader->SetTitel("Zeitstempelliste");
    setMinimumSize(640, 480);
    resize(820, 560);
    btnOk->setText("Drucken");
    btnCancel->setText(QString::fromUtf8("Schließen"));
    // One raw connection pointer goes to the pickers, the list core and the commands; nothing here
    // deletes it, so the connection has to outlive the window.
    THLADConnection* c = fPresenter.Env.Connection;

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    gbFilter = new QGroupBox("Filter", paMain);
    auto* filter = new QVBoxLayout(gbFilter);
    filter->setContentsMargins(6, 2, 6, 2);
    edDaterange_start = tsdialogs::DateEdit(gbFilter);
    edDaterange_start->setToolTip("Abrechnungsbeginn");
    edDaterange_end = tsdialogs::DateEdit(gbFilter);
    edDaterange_end->setToolTip("Abrechnungsende");
    cbClient = new THLPickClient(gbFilter);
    cbClient->Connection = c;
    cbClient->Context = fPresenter.Env.Context;
    paInvoice = tsdialogs::Row(gbFilter,
                               {tsdialogs::Label(gbFilter, "Von"), edDaterange_start, tsdialogs::Label(gbFilter, "Bis"),
                                edDaterange_end, tsdialogs::Label(gbFilter, "Kunde"), cbClient},
                               false);
    cbTodo = tsdialogs::TodoPicker(gbFilter, c, fPresenter.Env.Context);
    paTodo = tsdialogs::Row(gbFilter, {tsdialogs::Label(gbFilter, "Aufgabe"), cbTodo}, false);
    cbProject = tsdialogs::ProjectPicker(gbFilter, c, fPresenter.Env.Context);
    paProject = tsdialogs::Row(gbFilter, {tsdialogs::Label(gbFilter, "Projekt"), cbProject}, false);
    for (QWidget* w :
         {static_cast<QWidget*>(cbClient), static_cast<QWidget*>(cbTodo), static_cast<QWidget*>(cbProject)})
        w->setMinimumWidth(280);
    // The fields only show what Open was given and what the read found. They stay disabled, so the
    // user cannot change the selection here.
    for (QWidget* w :
         {static_cast<QWidget*>(edDaterange_start), static_cast<QWidget*>(edDaterange_end),
          static_cast<QWidget*>(cbClient), static_cast<QWidget*>(cbTodo), static_cast<QWidget*>(cbProject)})
        w->setEnabled(false);
    for (QWidget* p : {paInvoice, paTodo, paProject}) filter->addWidget(p);
    main->addWidget(gbFilter);

    // The core comes before the binding, the tree, the receiver and the commands, which are all
    // constructed on a reference to it.
    fListCore = std::make_unique<TqdHLListCore>();
    fListCore->SetTreeGUID(kListGuid);
    fListCore->Connection = c;
    fListCore->Options = {hlopCreateHeaderPopupmenu, hlopCreatePopupmenu,   hlopCreateToolbar,
                          hlopUseContextPopupmenu,   hlopAlternatingColors, hlopShowFilterVisibility};
    fList.Env.Context = fPresenter.Env.Context;
    fList.GroupBy = hlgbtsProject;
    fList.GroupByUser = false;
    fList.OptionsExt = {hltsShowFooter, hltsShowDateFilterUserdefined, hltsShowFilterBookingArchive,
                        hltsShowFilterDate};
    fList.ColumnsAvailable = TqdHLTreeTimestampsColumns();
    // These columns are added to the default set that was just assigned; turning the two steps
    // round would lose them.
    for (TqdHLTreeTimestampsColumn column :
         {hltsFrom, hltsMinutes, hltsMinutesPause, hltsNachtrag, hltsComment, hltsPriceExtern, hltsActions})
        fList.ColumnsAvailable.Include(column);
    // The presenter's settings are written at the start of each read, not once in Open, so a later
    // refresh uses them too.
    fListEvents += fListCore->ReadStarted.Connect([this] { fPresenter.ApplyTo(fList); });
    fListEvents += fListCore->ReadFinished.Connect([this] { Displaystatus(); });
    fBinding = std::make_unique<THLTimestampsListBinding>(*fListCore, fList);
    // The list reads as the windows' lists do, its rows fetched on a worker thread, and shows data without a master.
    fBinding->ReadContext.DisplayDataWithoutMaster = true;
    fBinding->ReadContext.Owner = this;
    fBinding->ReadLikeWindow();
    vtvTimes = new TqdHLCustomTree(*fListCore, paMain);
    main->addWidget(vtvTimes, 1);
    // Changes made elsewhere reach the list through the broadcast.
    fReceiver = std::make_unique<THLTimestampsItemChangedReceiver>(*fListCore, *fBinding);
    // The pointer is tested first because the destructor sets it to null while the receiver still
    // exists.
    fReceiver->IsVisible = [this] { return vtvTimes && vtvTimes->isVisible(); };
    fReceiver->Wrap = [this](const std::function<void()>& change) { vtvTimes->ChangeRows(change); };
    vtvTimes->ItemChangedReceiver = fReceiver.get();
    // Its commands: toolbar, context menu, keys, filters, the dialogs of its entries and the print of "Drucken".
    fCommands = std::make_unique<TqdHLTimestampsDialogList>(*fListCore, fList, *fBinding, *vtvTimes, c);
}

TfrmTimestamps::~TfrmTimestamps() {
    // As a child of paMain the tree would otherwise be destroyed by the QWidget base destructor,
    // which runs after the unique_ptr members, the core among them, are gone.
    delete vtvTimes; // before the list core it shows
    vtvTimes = nullptr;
}

void TfrmTimestamps::Open(const THLTimestampsViewerArgs& args) {
    fPresenter.Open(args);
    // From here on everything is read from the presenter, its Args as well as its header text and
    // panel flags, so its Open has to come first.
    const THLTimestampsViewerArgs& a = fPresenter.Args;
    setWindowTitle(HLQ(
        HLGetCaptionWithWorkgroups(HLContextUser(fPresenter.Env.Context), "Zeitstempel", fPresenter.Env.Connection)));
    dialogheader->SetText({HLQ(fPresenter.HeaderText)});
    cbClient->Setclient_nr(a.ClientNr);
    cbProject->Setproject_nr(a.ProjectNr);
    cbTodo->Settodo_nr(a.TodoNr);
    paInvoice->setVisible(fPresenter.InvoicePanelVisible);
    paProject->setVisible(fPresenter.ProjectPanelVisible);
    paTodo->setVisible(fPresenter.TodoPanelVisible);
    // The frame is hidden when none of its three rows shows, so no empty group box is left above
    // the list.
    gbFilter->setVisible(fPresenter.InvoicePanelVisible || fPresenter.ProjectPanelVisible ||
                         fPresenter.TodoPanelVisible);
    // The requested range stands here until the read finishes; it remains when Displaystatus finds
    // no range to show.
    edDaterange_start->SetDatetime(a.DateFrom);
    edDaterange_end->SetDatetime(a.DateTill);
    // Set before Initialize and Read, so the tree is set up and filled with the flag already in
    // place.
    fListCore->ReadOnly = a.ReadOnly;
    vtvTimes->Initialize(0);
    vtvTimes->Read();
}

// The date fields show the range of the entries read.
void TfrmTimestamps::Displaystatus() {
    TDateTime first = 0, last = 0;
    // Without a range the fields keep their dates instead of showing the zero start values.
    if (!HLTimestampsReadRange(fListCore->Nodes(), first, last)) return;
    // DateOf drops the time of day: 6 March 2024 17:30 is shown as 6 March 2024.
    edDaterange_start->SetDatetime(DateOf(first));
    edDaterange_end->SetDatetime(DateOf(last));
}

void TfrmTimestamps::accept() {
    // The base class accept is not called, so the modal loop goes on after printing.
    fListCore->Print(std::string(), true);
}

bool ShowTimestampsDialog(QWidget* owner, const THLTimestampsViewerArgs& args, const THLTimestampDialogEnv& env) {
    TfrmTimestamps form(HLGetOwnerForm(owner), env);
    form.CenterOnOwner = true;
    form.Open(args);
    return form.exec() == QDialog::Accepted;
}

bool HLShowTimestamps(QWidget* owner, const THLTimestampDialogEnv& env, const std::string& invoiceNr,
                      const std::string& clientNr, const std::string& projectNr, const std::string& todoNr,
                      bool readOnly, TDateTime dateFrom, TDateTime dateTill,
                      TqdHLTreeTimestampsFilterStatus filterStatus, TFilterBookingArchive filterBookingArchive) {
    THLTimestampsViewerArgs a;
    a.InvoiceNr = invoiceNr;
    a.ClientNr = clientNr;
    a.ProjectNr = projectNr;
    a.TodoNr = todoNr;
    a.ReadOnly = readOnly;
    a.DateFrom = dateFrom;
    a.DateTill = dateTill;
    a.FilterStatus = filterStatus;
    a.FilterBookingArchive = filterBookingArchive;
    return ShowTimestampsDialog(owner, a, env);
}

} // namespace hl
