/*
 * Builds and drives the dialog for editing one recorded time entry, with a presenter holding the
 * data and the rules and the form holding the controls. Loading goes through the record adapter
 * into the presenter, and DisplayData copies the presenter's Inputs into the controls. User
 * changes go the other way: Changed calls GetData to refill Inputs, updates the total, starts the
 * price timer and ends in Displaystatus, which applies the presenter's status to the controls.
 * NoEvents silences the change handlers while code fills the controls, and IsDisplayingData keeps
 * Displaystatus from reading them back too early. Both flags must be in place before controls are
 * filled.
 */
#include "screens/timestamps/widgets/FormTimeEdit.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/prices/HLPrices.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace hl {

namespace {

// The entry behind the record dialog base: the presenter reads and writes it.
class TTimestampRecord : public THLRecordEditor {
public:
    // Keeps a reference to the presenter and no ownership; the form holds the presenter in
    // fOwnedPresenter, so the adapter must not be used after that is gone.
    explicit TTimestampRecord(THLTimeEditPresenter& p) : fP(p) {}
    bool Load(const std::string& guid) override { return fP.Load(guid); }
    bool Save() override { return fP.Save(); }
    std::string JSON() const override { return fP.JSON(); }
    // The key is taken from the presenter's record at each call, so it follows whatever entry is
    // loaded or saved there.
    std::string Number() const override { return fP.Record().times_nr; }

private:
    THLTimeEditPresenter& fP;
};

// The position in this list is the stored value: DisplayData uses AccountState as the index and
// GetData writes the index back, so "Nicht verrechnen" is 1. Reordering the texts would change the
// meaning of existing entries.
const char* const kAccountStates[] = {"Verrechnen", "Nicht verrechnen", "Bereits verrechnet"};
// Indexed by the record's fulltimestampmode, which is why "Volle 6 Min." stands at the end as 8
// and not before the 10 minutes. A new mode belongs at the end.
const char* const kRoundModes[] = {"Aus",           "Volle Abr.Einh.", "Volle 5 Min.",
                                   "Volle 10 Min.", "Volle 15 Min.",   "Volle 30 Min.",
                                   "Volle 45 Min.", "Volle 60 Min.",   "Volle 6 Min."};

} // namespace

// Creates the controls and connects them, but loads no entry; that is left to LoadData. The
// OnEditUser handler captures env by value because it runs long after the parameter is gone.
// fPresenter takes its pointer from fOwnedPresenter, so fOwnedPresenter has to be declared before
// it in the class.
TfrmTimeEdit::TfrmTimeEdit(QWidget* owner, THLTimestampDialogEnv env)
    : TfrmHLBaseDBObject(owner), OnEditUser([env](QWidget* dialogOwner, const std::string& user_nr) {
          THLUserEditEnvironment users;
          users.Context = env.Context;
          ShowUserEdit(dialogOwner, user_nr, "", "", env.C(), users);
      }),
      fOwnedPresenter(std::make_unique<THLTimeEditPresenter>(env)), fPresenter(fOwnedPresenter.get()) {
    setObjectName("frmTimeEdit");
    setWindowTitle(QString::fromUtf8("Zeitstempel bearbeiten"));
    Title = "Zeitstempel bearbeiten";
    HelpTopic = "timestamp_edit.htm";
    dialogheader->SetTitel(HLQ(Title));
    dialogheader->SetText({QString::fromUtf8("Hier können Sie einen erfassten Zeitstempel nachträglich bearbeiten.")});
    dialogheader->SetShowObjectInfoCreated(true);
    setMinimumSize(560, 560);
    resize(600, 600);
    // Puts the presenter behind the base dialog's record interface, so loading and saving there
    // end in the same object that the controls are filled from.
    SetRecord(std::make_unique<TTimestampRecord>(*fPresenter));
    btnSaveAndNew->setVisible(false); // reached by Shift+Enter
    THLADConnection* c = env.Connection;

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    lbMessageBookingArchive = tsdialogs::MessageLabel(paMain);
    main->addWidget(lbMessageBookingArchive);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);
    // Counts the grid rows as they are added, so a new row can be put in between without
    // renumbering those after it.
    int row = 0;

    cbProject = tsdialogs::ProjectPicker(paMain, c, env.Context);
    btnEditProject = tsdialogs::EditButton(paMain, "Projekt öffnen");
    tsdialogs::AddRow(grid, row++, "&Projekt", tsdialogs::WithButtons(paMain, cbProject, {btnEditProject}));
    lbMessageProjectInactive = tsdialogs::MessageLabel(paMain);
    grid->addWidget(lbMessageProjectInactive, row++, 1);

    cbTodo = tsdialogs::TodoPicker(paMain, c, env.Context);
    btnEditTodo = tsdialogs::EditButton(paMain, "Aufgabe öffnen");
    paTodo = tsdialogs::WithButtons(paMain, cbTodo, {btnEditTodo});
    tsdialogs::AddRow(grid, row++, "&Aufgabe", paTodo);

    cbUser = new THLPickUser(paMain);
    cbUser->Connection = c;
    cbUser->Context = env.Context;
    // The user is shown but not chosen here; Displaystatus also keeps the picker disabled, while
    // the button beside it can still open the user.
    cbUser->setReadOnly(true);
    btnEditUser = tsdialogs::EditButton(paMain, "Mitarbeiter öffnen");
    paUser = tsdialogs::WithButtons(paMain, cbUser, {btnEditUser});
    tsdialogs::AddRow(grid, row++, "&Mitarbeiter", paUser);

    edDateFrom = tsdialogs::DateEdit(paMain);
    edTimeFrom = tsdialogs::TimeEdit(paMain);
    tsdialogs::AddRow(grid, row++, "&Beginn", tsdialogs::Row(paMain, {edDateFrom, edTimeFrom}, false));
    edDateTill = tsdialogs::DateEdit(paMain);
    edTimeTill = tsdialogs::TimeEdit(paMain);
    tsdialogs::AddRow(grid, row++, "&Ende", tsdialogs::Row(paMain, {edDateTill, edTimeTill}, false));

    edMinutesPause = new TqdHLEditDuration(paMain);
    edMinutesPause->SetEntrymode(hldemMinutes);
    edMinutesPause->SetDisplaymode(hlddmTextualShort);
    edMinutesPause->setToolTip(QString::fromUtf8("Pause z.B. \"1.5\" , \"8h 20m\", \"30min\" oder \"2:25\""));
    edTotal = new TqdHLEditDuration(paMain);
    edTotal->SetDisplaymode(hlddmTime);
    // The working time is a result: Changed writes it from the presenter's RecalcTotal, and
    // GetData does not read it back.
    edTotal->setEnabled(false);
    tsdialogs::AddRow(
        grid, row++, "Pa&use",
        tsdialogs::Row(paMain, {edMinutesPause, tsdialogs::Label(paMain, "Arbeitszeit"), edTotal}, false));

    // These three rows have a panel and grid of their own so that Displaystatus can hide or
    // disable them together.
    paDetails = new QWidget(paMain);
    auto* details = new QGridLayout(paDetails);
    details->setContentsMargins(0, 0, 0, 0);
    details->setColumnStretch(1, 1);
    cbAccountState = new QComboBox(paDetails);
    for (const char* s : kAccountStates) cbAccountState->addItem(QString::fromUtf8(s));
    tsdialogs::AddRow(details, 0, "Abrechnung", cbAccountState);
    cbPricegroup = new QComboBox(paDetails);
    paPricegroup = tsdialogs::Row(paDetails, {cbPricegroup});
    tsdialogs::AddRow(details, 1, "Abrechnungssatz", paPricegroup);
    cbFulltimestampMode = new QComboBox(paDetails);
    for (const char* s : kRoundModes) cbFulltimestampMode->addItem(QString::fromUtf8(s));
    // For display alone: DisplayData sets the index from the record and GetData leaves this box
    // out.
    cbFulltimestampMode->setEnabled(false);
    paFulltimestampMode = tsdialogs::Row(paDetails, {cbFulltimestampMode});
    tsdialogs::AddRow(details, 2, "Rundung", paFulltimestampMode);
    grid->addWidget(paDetails, row++, 0, 1, 2);

    cbLocation = tsdialogs::LocationCombo(paMain);
    btnEditLocations = tsdialogs::EditButton(paMain, "Orte bearbeiten");
    btnEditLocations->setObjectName("btnEditLocations");
    btnShowOnMap = tsdialogs::MapButton(paMain);
    paLocation = tsdialogs::WithButtons(paMain, cbLocation, {btnEditLocations, btnShowOnMap});
    tsdialogs::AddRow(grid, row++, "&Ort", paLocation);

    cbActivity = new THLActivityPickerCombobox(paMain);
    cbActivity->Core().Connection = c;
    cbActivity->Core().Context = env.Context;
    paActivity = tsdialogs::Row(paMain, {cbActivity});
    tsdialogs::AddRow(grid, row++, "&Tätigkeit", paActivity);

    cbInvoice = new QLineEdit(paMain);
    // Shows the readable invoice number, not the key. The key stays in Inputs.InvoiceNr, where the
    // button next to it gets it.
    cbInvoice->setReadOnly(true);
    cbInvoice->setEnabled(false);
    btnEditInvoice = tsdialogs::EditButton(paMain, "Rechnung öffnen");
    paInvoice = tsdialogs::WithButtons(paMain, cbInvoice, {btnEditInvoice});
    tsdialogs::AddRow(grid, row++, "Rechnung", paInvoice);

    paPrice = new QWidget(paMain);
    auto* price = new QHBoxLayout(paPrice);
    price->setContentsMargins(0, 0, 0, 0);
    edPricePerBillingunit = tsdialogs::Label(paPrice, "");
    edBillingUnit = tsdialogs::Label(paPrice, "");
    edPrice = tsdialogs::Label(paPrice, "");
    for (QLabel* l : {edPricePerBillingunit, edBillingUnit, edPrice}) l->setFrameShape(QFrame::StyledPanel);
    lbCurrencyPricePerBillingunit = new TqdHLLabelCurrency(paPrice, env.Context.get());
    lbCurrencyPrice = new TqdHLLabelCurrency(paPrice, env.Context.get());
    price->addWidget(edPricePerBillingunit, 1);
    price->addWidget(lbCurrencyPricePerBillingunit);
    price->addWidget(tsdialogs::Label(paPrice, "pro"));
    price->addWidget(edBillingUnit, 1);
    price->addWidget(tsdialogs::Label(paPrice, "="));
    price->addWidget(edPrice, 1);
    price->addWidget(lbCurrencyPrice);
    tsdialogs::AddRow(grid, row++, "Preis", paPrice);

    edRichViewText = new QPlainTextEdit(paMain);
    edRichViewText->setTabChangesFocus(true); // Tab moves on to the next field
    edRichViewText->setFont(QFont("DejaVu Sans", 10));
    tsdialogs::AddRow(grid, row, "&Kommentar", edRichViewText);
    // The comment row takes the spare height. The counter is raised here and not in the AddRow
    // call above, so that both refer to the same row.
    grid->setRowStretch(row++, 1);
    chkbxAddTextphrase = new QCheckBox(QString::fromUtf8("Als Textbaustein aufnehmen"), paMain);
    chkbxManualEntry = new QCheckBox(QString::fromUtf8("Nachtrag"), paMain);
    // Fixed as checked and disabled; what tells the user something is whether Displaystatus shows
    // the box at all.
    chkbxManualEntry->setChecked(true);
    chkbxManualEntry->setEnabled(false);
    grid->addWidget(tsdialogs::Row(paMain, {chkbxAddTextphrase, chkbxManualEntry}), row++, 1);
    lbMessageTimezone = tsdialogs::MessageLabel(paMain);
    lbMessageEditTimes = tsdialogs::MessageLabel(paMain);
    main->addWidget(lbMessageTimezone);
    main->addWidget(lbMessageEditTimes);

    // Collects a burst of changes into one price calculation, because starting a running QTimer
    // begins its interval anew. Changes at 0, 4 and 8 ms lead to a single RecalcPrice at about 18
    // ms.
    TimerRecalcPrice = new QTimer(this);
    TimerRecalcPrice->setSingleShot(true);
    TimerRecalcPrice->setInterval(10);
    HLConnect(TimerRecalcPrice, &QTimer::timeout, this, &TfrmTimeEdit::RecalcPrice);

    // every change ends in the one refresh routine
    for (TqdHLDateTimeEdit* e : {edDateFrom, edTimeFrom, edDateTill, edTimeTill})
        HLConnect(e, &TqdHLDateTimeEdit::DatetimeChange, this, [this] { Changed(true); });
    // The order of start and end is checked when editing of the field is finished, not on each
    // change, so a half-typed time brings up no message.
    HLConnect(edTimeTill, &TqdHLDateTimeEdit::editingFinished, this, &TfrmTimeEdit::EndTimeLeft);
    HLConnect(edMinutesPause, &QComboBox::currentTextChanged, this, [this] { Changed(true); });
    HLConnect(edMinutesPause, &TqdHLEditDuration::Exited, this, [this] { Changed(true); });
    HLConnect(cbAccountState, &QComboBox::currentIndexChanged, this, [this] { Changed(true); });
    HLConnect(cbPricegroup, &QComboBox::currentIndexChanged, this, [this] { Changed(true); });
    // The helper gets NoEvents as a function and not as a value, so it can ask for the state at
    // the moment of a change.
    tsdialogs::ConnectProjectAndTodo(
        this, *cbProject, *cbTodo, *cbUser, [this] { return NoEvents; }, [this] { ProjectChanged(); });
    // Location, activity and comment pass false: the status is refreshed, but total and price are
    // not calculated again.
    HLConnect(cbLocation, &QComboBox::currentTextChanged, this, [this] { Changed(false); });
    HLConnect(cbActivity, &TqdHLSQLComboBoxCustom::GuidChanged, this, [this] { Changed(false); });
    HLConnect(edRichViewText, &QPlainTextEdit::textChanged, this, [this] { Changed(false); });
    HLConnect(btnEditLocations, &QToolButton::clicked, this, [this] { cbLocation->EditList("Orte", true); });
    // Connects a button that opens a related object. The key comes as a function and is asked for
    // on the click, so the object opened is the one selected then, not the one present when the
    // dialog was built. Afterwards total, price and status are refreshed, since the object may
    // have been edited.
    const auto related = [this](QToolButton* button, THLItemType type, auto key) {
        HLConnect(button, &QToolButton::clicked, this, [this, type, key] {
            if (!tsdialogs::OpensRelated(fPresenter->Env.Context)) return;
            tsdialogs::EditRelated(this, fPresenter->Env.Context, type, key());
            Changed(true);
        });
    };
    related(btnEditProject, hlitProject, [this] { return cbProject->project_nr(); });
    related(btnEditTodo, hlitTodo, [this] { return cbTodo->todo_nr(); });
    related(btnEditInvoice, hlitInvoice, [this] { return fPresenter->Inputs.InvoiceNr; });
    // The user goes through the replaceable OnEditUser handler and not through EditRelated, so the
    // OpensRelated test does not apply to this button.
    HLConnect(btnEditUser, &QToolButton::clicked, this, [this] {
        OnEditUser(this, cbUser->user_nr());
        Changed(true);
    });
    HLConnect(btnShowOnMap, &QToolButton::clicked, this, [this] { tsdialogs::ShowOnMap(cbLocation->currentText()); });
}

// Puts the cursor behind the existing comment so that typing continues it. The test is for
// enabled, not for read-only, so a read-only comment gets the focus as well.
void TfrmTimeEdit::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        TfrmHLBaseDBObject::showEvent(event);
        if (edRichViewText->isEnabled()) {
            edRichViewText->setFocus();
            edRichViewText->moveCursor(QTextCursor::End);
        }
    });
}

// Fills the controls from the presenter. Display must come first because it prepares the Inputs
// read below. NoEvents stays set throughout: otherwise the first control filled would trigger
// GetData and overwrite Inputs with the still empty or old contents of the others.
void TfrmTimeEdit::DisplayData() {
    NoEvents = true;
    if (HLUserParamStore()) cbLocation->Open(false); // without a store there is no list to read
    THLTimeEditPresenter& p = *fPresenter;
    p.Display();
    const THLTimeEditInputs& in = p.Inputs;
    cbProject->Setuser_nr(in.UserNr);
    cbProject->Setproject_nr(in.ProjectNr);
    cbUser->Setuser_nr(in.UserNr);
    // The task picker is given its project and user before the task is selected; an empty project
    // key is handed over as an empty string.
    cbTodo->project_nr = HLCheckGuidEmpty(in.ProjectNr) ? std::string() : in.ProjectNr;
    cbTodo->user_nr = in.UserNr;
    cbTodo->Settodo_nr(in.TodoNr);
    // The number is looked up through the connection, and the lookup is skipped when the entry has
    // no invoice.
    cbInvoice->setText(HLQ(in.InvoiceNr.empty() ? std::string() : HLGetInvoicenumber(in.InvoiceNr, p.Env.Connection)));
    edDateFrom->SetDatetime(in.DateFrom);
    edTimeFrom->SetDatetime(in.TimeFrom);
    edDateTill->SetDatetime(in.DateTill);
    edTimeTill->SetDatetime(in.TimeTill);
    edMinutesPause->SetMinutesTotal(in.Pause);
    edTotal->SetMinutesTotal(in.Total);
    cbAccountState->setCurrentIndex(in.AccountState);
    cbFulltimestampMode->setCurrentIndex(p.Record().fulltimestampmode);
    edRichViewText->setPlainText(HLQ(in.Comment));
    edRichViewText->moveCursor(QTextCursor::End);
    cbLocation->setCurrentText(HLQ(in.Location));
    // Has to run while NoEvents is set: clearing and refilling the box changes its index, and
    // Changed would then store the first group in Inputs.PricegroupNr before the right one is
    // selected.
    FillPricegroups();
    cbActivity->SetActivity_Nr(in.ActivityNr);
    const THLTimestampData& d = p.Record();
    dialogheader->ObjectInfo()->Viewer = &p.Env.User();
    dialogheader->AssignValues(d.itemdate, d.creator_nr, d.lastchange, d.LastChangeBy_Nr);
    NoEvents = false;
    // Called directly, since the handlers that would have started the timer were silenced while
    // the controls were filled.
    RecalcPrice();
}

// Rebuilds the list of price groups for the project in Inputs, with the name as text and the key
// as item data. It relies on the caller having set NoEvents.
void TfrmTimeEdit::FillPricegroups() {
    THLTimeEditPresenter& p = *fPresenter;
    cbPricegroup->clear();
    // Leaving here keeps the box empty with index -1, and GetData then leaves the entry's price
    // group as it was.
    if (!p.Env.Pricetables() || p.ProjectGetPriceFrom() != 4) return;
    const std::string table = HLGetProjectPricetableNr(p.Inputs.ProjectNr, true, p.Env.User().Settings, p.Env.C());
    THLDBParams params;
    const std::string sql = HLGetPricegroupsSQL(table, p.Env.User(), params);
    THLDBQueryPtr q = HLDBOpenSql(&p.Env.C(), sql, params, true);
    for (q->First(); !q->Eof(); q->Next()) {
        THLDBField* nr = q->FindField("pricegroup_nr");
        THLDBField* name = q->FindField("pricegroupname");
        // A missing key column is missing in all rows, so the loop ends at once; a missing name
        // column merely shows the key as the text.
        if (!nr) break;
        cbPricegroup->addItem(HLQ(name ? name->AsString() : nr->AsString()), HLQ(nr->AsString()));
    }
    // Selects by key, not by position. If the entry's group is not in the list, findData gives -1,
    // nothing is selected and GetData keeps the stored key.
    cbPricegroup->setCurrentIndex(cbPricegroup->findData(HLQ(p.Inputs.PricegroupNr)));
}

// Copies the controls into the presenter's Inputs. Call it before asking the presenter for a
// total, a status or a save, but not while the controls are being filled.
void TfrmTimeEdit::GetData() {
    THLTimeEditInputs& in = fPresenter->Inputs;
    // the project picker shows no project for the empty key; the entry keeps the key it had
    const std::string project = cbProject->project_nr();
    // With an empty picker there are two cases: if Inputs holds a real key, the user has cleared
    // the project and the empty string is taken over; if Inputs already holds an empty key, it
    // stays in the form it had.
    if (!project.empty() || !HLCheckGuidEmpty(in.ProjectNr)) in.ProjectNr = project;
    in.TodoNr = cbTodo->todo_nr();
    in.UserNr = cbUser->user_nr();
    in.DateFrom = edDateFrom->DateValue();
    in.TimeFrom = edTimeFrom->TimeValue();
    in.DateTill = edDateTill->DateValue();
    in.TimeTill = edTimeTill->TimeValue();
    in.Pause = edMinutesPause->MinutesTotal();
    // A box without a selection reports -1, which becomes 0, the first state.
    in.AccountState = std::max(0, cbAccountState->currentIndex());
    in.Location = cbLocation->currentText().toStdString();
    in.Comment = edRichViewText->toPlainText().toStdString();
    // Taken over only with a selection, so an empty or unmatched list does not wipe the stored
    // price group.
    if (cbPricegroup->currentIndex() >= 0) in.PricegroupNr = cbPricegroup->currentData().toString().toStdString();
    // the activity box shows no activity for the empty key; the entry keeps the key it had
    const std::string activity = cbActivity->Activity_Nr();
    if (!activity.empty() || !HLCheckGuidEmpty(in.ActivityNr)) in.ActivityNr = activity;
    in.AddTextphrase = chkbxAddTextphrase->isChecked();
}

// Common end of the change handlers. With recalc the controls are read first, because RecalcTotal
// works on Inputs; the price follows later through the timer. NoEvents can simply be set back to
// false, since the check at the top ensures it was false on entry.
void TfrmTimeEdit::Changed(bool recalc) {
    if (NoEvents) return;
    if (recalc) {
        GetData();
        fPresenter->RecalcTotal();
        NoEvents = true;
        edTotal->SetMinutesTotal(fPresenter->Inputs.Total);
        NoEvents = false;
        TimerRecalcPrice->start();
    }
    Displaystatus();
}

// The project check runs before Displaystatus so that its result can show in the status. The key
// comes straight from the picker because Inputs is refreshed later, in Displaystatus.
void TfrmTimeEdit::ProjectChanged() {
    if (NoEvents) return;
    fPresenter->CheckProjectActive(cbProject->project_nr());
    Displaystatus();
}

void TfrmTimeEdit::EndTimeLeft() {
    if (NoEvents) return;
    GetData();
    const THLTimeEditInputs& in = fPresenter->Inputs;
    // A TDateTime counts days with the time as a fraction, so date and time fields can be added.
    // An end at 08:00 on day 45000 is about 45000.33, and a start at 12:00 is 45000.5, so the
    // message appears.
    const TDateTime end = DateOf(in.DateTill) + TimeOf(in.TimeTill);
    // An end of 0 means nothing was entered and is passed over; an end equal to the start is
    // accepted. The message informs and leaves the fields as they are.
    if (end > 0 && end < DateOf(in.DateFrom) + TimeOf(in.TimeFrom))
        HLShowInfoMessageOnForm(this, "Das Ende des Zeitstempels darf nicht vor dessen Beginn liegen.",
                                "Pflichteingabe", std::string(), "icoInfo");
}

// Works on Inputs and does not read the controls itself, so they must have been copied before;
// Changed does this before it starts the timer.
void TfrmTimeEdit::RecalcPrice() {
    const THLTimeEditPrice p = fPresenter->RecalcPrice();
    edPricePerBillingunit->setText(HLQ(tsdialogs::MoneyText(p.PricePerUnit)));
    edBillingUnit->setText(HLQ(p.BillingUnitText()));
    edPrice->setText(HLQ(tsdialogs::MoneyText(p.Price)));
    HLSetFormCurrency(this, p.CurrencyLcid);
}

// The one place where the presenter's status reaches the controls. It decides nothing about the
// entry itself, so a new rule belongs in the presenter's Status and is merely applied here.
void TfrmTimeEdit::Displaystatus() {
    // While data is being displayed the controls are partly filled, and reading them would replace
    // good Inputs with leftovers.
    if (!IsDisplayingData) GetData();
    const THLTimeEditStatus s = fPresenter->Status();
    dialogheader->SetTitel(HLQ(s.Title));
    dialogheader->SetText({HLQ(s.HeaderText)});
    setWindowTitle(HLQ(s.Title));
    btnCancel->setText(HLQ(s.CancelCaption));
    btnOk->setEnabled(s.SaveEnabled);
    btnSave->setEnabled(s.SaveEnabled);
    btnSaveAndNew->setEnabled(s.SaveEnabled);

    cbProject->setEnabled(s.ProjectEnabled);
    cbTodo->setEnabled(s.TodoEnabled);
    tsdialogs::SetRowVisible(paTodo, s.TodoVisible);
    cbUser->setEnabled(false);
    edDateFrom->setEnabled(s.StartEnabled);
    edTimeFrom->setEnabled(s.StartEnabled);
    edDateTill->setEnabled(s.EndEnabled);
    edTimeTill->setEnabled(s.EndEnabled);
    edMinutesPause->setEnabled(s.PauseEnabled);
    // In Qt a disabled parent disables its children whatever their own setting, so the account
    // state can be changed only if DetailsEnabled and AccountStateEnabled both hold.
    paDetails->setEnabled(s.DetailsEnabled);
    tsdialogs::SetRowVisible(paDetails, s.DetailsVisible);
    cbAccountState->setEnabled(s.AccountStateEnabled);
    tsdialogs::SetRowVisible(paPricegroup, s.PricegroupVisible);
    cbPricegroup->setEnabled(s.PricegroupEnabled);
    tsdialogs::SetRowVisible(paFulltimestampMode, s.FulltimestampVisible);
    paFulltimestampMode->setToolTip(HLQ(s.FulltimestampHint));
    tsdialogs::SetRowVisible(paLocation, s.LocationVisible);
    cbLocation->setEnabled(s.LocationEnabled);
    btnShowOnMap->setEnabled(s.ShowOnMapEnabled);
    tsdialogs::SetRowVisible(paActivity, s.ActivityVisible);
    cbActivity->setEnabled(s.ActivityEnabled);
    tsdialogs::SetRowVisible(paInvoice, s.InvoiceVisible);
    tsdialogs::SetRowVisible(paPrice, s.PriceVisible);
    edRichViewText->setReadOnly(s.CommentReadOnly);
    chkbxAddTextphrase->setVisible(s.AddTextphraseVisible);
    chkbxAddTextphrase->setEnabled(s.AddTextphraseEnabled);
    chkbxManualEntry->setVisible(s.ManualEntryVisible);
    // Project, task and invoice buttons need both the status and a context that can open related
    // objects; the user button depends on the status alone, as it has its own handler.
    const bool related = tsdialogs::OpensRelated(fPresenter->Env.Context);
    btnEditProject->setEnabled(s.EditProjectEnabled && related);
    btnEditTodo->setEnabled(s.EditTodoEnabled && related);
    btnEditUser->setEnabled(s.EditUserEnabled);
    btnEditInvoice->setEnabled(s.EditInvoiceEnabled && related);

    tsdialogs::SetValidation(cbProject, !s.ProjectInvalid);
    tsdialogs::SetValidation(edDateFrom, !s.DateFromInvalid);
    tsdialogs::SetValidation(edDateTill, !s.DateTillInvalid);
    tsdialogs::SetRed(edTimeTill, s.TimeTillRed);
    tsdialogs::SetRed(edTotal, s.TotalRed);
    tsdialogs::SetWarning(edMinutesPause, s.PauseWarning);

    tsdialogs::ShowMessage(lbMessageBookingArchive, s.MessageBookingArchive);
    tsdialogs::ShowMessage(lbMessageProjectInactive, s.MessageProjectInactive);
    tsdialogs::ShowMessage(lbMessageTimezone, s.MessageTimezone);
    tsdialogs::ShowMessage(lbMessageEditTimes, s.MessageEditTimes);
}

// Saves through the presenter, then reloads the entry so that the controls show the stored state.
// If saving fails, the input stays in place, the status is refreshed and the dialog can go on.
bool TfrmTimeEdit::SaveData() {
    GetData();
    // Read before saving and reloading, so the decision rests on what the user had ticked at that
    // point.
    const bool addPhrase = chkbxAddTextphrase->isChecked();
    if (!fPresenter->Save()) {
        Displaystatus();
        return false;
    }
    // The location and the text phrase are remembered only after a successful save, and the phrase
    // takes the comment from the record, not from the text box.
    cbLocation->SaveTextToMRU(HLUserParamStore() != nullptr);
    if (addPhrase) tsdialogs::AddTextphrase(fPresenter->Env.C(), fPresenter->Env.User(), fPresenter->Record().comment);
    // Uses the key from the record, which is the one the presenter holds after saving.
    LoadData(fPresenter->Record().times_nr);
    Displaystatus();
    return true;
}

// Empties the times and the comment for a new entry, while project and task come from what the
// presenter's NewData left in Inputs. Both flags are needed: NoEvents silences the handlers, and
// IsDisplayingData stops Displaystatus from reading half-emptied controls.
void TfrmTimeEdit::NewData() {
    fPresenter->NewData();
    IsDisplayingData = true;
    NoEvents = true;
    const THLTimeEditInputs& in = fPresenter->Inputs;
    edDateFrom->SetDatetime(0);
    edTimeFrom->SetDatetime(0);
    edDateTill->SetDatetime(0);
    edTimeTill->SetDatetime(0);
    edMinutesPause->SetMinutesTotal(0);
    edTotal->SetMinutesTotal(0);
    edRichViewText->setPlainText(QString());
    cbProject->Setproject_nr(in.ProjectNr);
    // The task picker must know the project and user before the task is selected in the next step.
    tsdialogs::TodoFollowsProject(*cbTodo, in.ProjectNr, in.UserNr);
    cbTodo->Settodo_nr(in.TodoNr);
    NoEvents = false;
    IsDisplayingData = false;
    edDateFrom->setFocus();
}

// Returns a loaded dialog that is not yet shown, or nullptr if the entry could not be loaded; the
// half-built form is deleted in that case. The caller shows the form and, without an owner, also
// has to delete it.
TfrmTimeEdit* HLBuildTimeEdit(QWidget* owner, const std::string& timesNr, const THLTimestampDialogEnv& env) {
    auto* form = new TfrmTimeEdit(owner, env);
    if (!form->LoadData(timesNr)) {
        delete form;
        return nullptr;
    }
    return form;
}

// Runs the dialog modally and returns true unless it was rejected. It also returns false, without
// showing anything, if the right to view time entries is missing, the key is empty or the entry
// cannot be loaded.
bool ShowTimeEdit(QWidget* owner, const std::string& timesNr, const std::string& comment,
                  THLAutoCommentPos autoCommentPos, bool projectEnabled, const THLTimestampDialogEnv& env) {
    if (!env.Right(hlrights::ViewTimestamps) || timesNr.empty()) return false;
    TfrmTimeEdit form(HLGetOwnerForm(owner), env);
    // The caller's comment, its position and the project setting are handed over before LoadData,
    // so the presenter has them when the entry is loaded and displayed.
    form.Presenter().AutoCommentPos = autoCommentPos;
    form.Presenter().CallerComment = comment;
    form.Presenter().ProjectPickerEnabled = projectEnabled;
    form.CenterOnOwner = true;
    if (!form.LoadData(timesNr)) return false;
    return form.exec() != QDialog::Rejected;
}

// Plain editing: no comment from the caller, no automatic comment position, and the project picker
// is left enabled.
bool HLEditTimestamp(QWidget* owner, const std::string& timesNr, const THLTimestampDialogEnv& env) {
    return ShowTimeEdit(owner, timesNr, std::string(), acpNone, true, env);
}

} // namespace hl
