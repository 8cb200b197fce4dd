/*
 * Builds the dialog for one history entry and moves values between its controls and a presenter
 * that holds the entry and decides what is allowed. Open loads the presenter, DisplayData fills
 * the controls, and a change by the user runs Displaystatus, which reads the controls back before
 * it sets buttons and title. SaveData goes the same way and then tells open lists. Because filling
 * controls raises the same signals as typing, fNoEvents and IsDisplayingData hold that path back
 * meanwhile. ShowHistoryEdit wraps it all in a modal call.
 */
#include "screens/history/widgets/FormHistoryEdit.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLIncludesEnums.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "screens/history/widgets/HLEntryDialogFields.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/HLFuncsDesktopRules.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hl {

namespace {

// The entry behind the record dialog base: the presenter reads and writes it.
class THistoryRecord : public THLRecordEditor {
public:
    THistoryRecord(THLHistoryEditPresenter& p, TqdMemIniFile* store) : fP(p), fStore(store) {}
    bool Load(const std::string& guid) override {
        // The arguments are local, so anything the presenter writes into them is dropped here; the
        // number is read from its record instead.
        THLHistoryEditArgs args;
        args.History_Nr = guid;
        return fP.Open(args, fStore);
    }
    bool Save() override { return fP.Save(); }
    // The text form of the record is just its number and the entry text, parted by a line break.
    std::string JSON() const override { return fP.Record().history_nr + "\n" + fP.Record().text; }
    std::string Number() const override { return fP.Record().history_nr; }

private:
    // Borrowed from the form. The form's members are destroyed before its base class, to which
    // this object is handed, so a destructor here must not use the presenter.
    THLHistoryEditPresenter& fP;
    TqdMemIniFile* fStore;
};

} // namespace

TFrmHistoryEdit::TFrmHistoryEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                                 const std::shared_ptr<const THLDesktopContext>& opener, std::function<TDateTime()> now,
                                 TqdMemIniFile* store)
    : TfrmHLBaseDBObject(owner), fConnection(connection), fUser(user), fStore(store),
      fPresenter(connection, user, now ? std::move(now) : std::function<TDateTime()>([] { return Now(); })) {
    setObjectName("FrmHistoryEdit");
    setWindowTitle("Historie");
    Title = "Tätigkeitshistorie";
    HelpTopic = "history_edit.htm";
    dialogheader->SetTitel(HLQ(Title));
    dialogheader->SetShowObjectInfoCreated(true);
    setMinimumSize(520, 420);
    resize(560, 460);
    SetRecord(std::make_unique<THistoryRecord>(fPresenter, store));

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);
    int row = 0;
    edDate = HLEntryDateEdit(paMain);
    edTime = HLEntryTimeEdit(paMain);
    chkbxNoTime = new QCheckBox("Keine &Uhrzeit erfassen", paMain);
    tsdialogs::AddRow(grid, row++, "&Datum", tsdialogs::Row(paMain, {edDate, edTime, chkbxNoTime}, false));
    // the pickers and the text act as the dialog's user
    const std::shared_ptr<const THLDesktopContext> context = tsdialogs::DialogContext(opener, user, connection);
    cbProject = tsdialogs::ProjectPicker(paMain, &connection, context);
    cbProject->SetDisplayOptions(static_cast<TDisplayOptionsProject>(
        dopShowClientname | dopShowParentProjectname | dopShowProjectnumber | dopFilterByUser | dopFilterByClient));
    tsdialogs::AddRow(grid, row++, "&Projekt", cbProject);
    cbUser = new THLPickUser(paMain);
    cbUser->Connection = &connection;
    cbUser->Context = context;
    cbUser->setEnabled(false); // until the entry is shown as editable
    // Both names refer to the same widget, so enabling or hiding one acts on the other.
    paUser = cbUser;
    tsdialogs::AddRow(grid, row++, "Mitarbeiter", cbUser);
    edRichViewText =
        HLAddEntryText(paMain, grid, row, hltpHistory, &connection, context, "{C7D724B1-E1EA-4348-9E6A-5A4EAF26301C}");
    chkbxAddTextphrase = new QCheckBox("Als Textbaustein aufnehmen", paMain);
    // The box stays hidden without the right to create phrases. SaveData looks just at its tick,
    // so hiding it is what keeps such a user from adding one.
    chkbxAddTextphrase->setVisible(HLUserHasRightByRules(user, hlrights::NewTextphrase));
    grid->addWidget(chkbxAddTextphrase, row++, 1);
    cbLocation = tsdialogs::LocationCombo(paMain);
    cbLocation->MaxItemCount = 30;
    cbLocation->setMaxVisibleItems(30);
    tsdialogs::AddRow(grid, row++, "Erbringungso&rt", cbLocation);
    btnSaveAndNew->setVisible(fPresenter.SaveAndNewVisible());

    HLConnect(edDate, &TqdHLDateTimeEdit::DatetimeChange, this, &TFrmHistoryEdit::Changed);
    HLConnect(edTime, &TqdHLDateTimeEdit::DatetimeChange, this, &TFrmHistoryEdit::Changed);
    // Typing in the field is connected as well as its date-time signal, so the buttons and the
    // title follow while the user is still typing.
    HLConnect(edTime, &QLineEdit::textEdited, this, &TFrmHistoryEdit::Changed);
    HLConnect(cbProject, &THLCustomPicker::SelectionChanged, this, [this] {
        // The user picker must know the project before Changed runs. This assignment also happens
        // while DisplayData fills the controls, where Changed then does nothing.
        cbUser->project_nr = cbProject->project_nr();
        Changed();
    });
    HLConnect(cbUser, &THLCustomPicker::SelectionChanged, this, &TFrmHistoryEdit::Changed);
    HLConnect(edRichViewText, &QPlainTextEdit::textChanged, this, &TFrmHistoryEdit::Changed);
    HLConnect(cbLocation, &QComboBox::currentTextChanged, this, &TFrmHistoryEdit::Changed);
    HLConnect(chkbxNoTime, &QCheckBox::toggled, this, [this](bool on) {
        // When DisplayData sets the box, the presenter already has the value and must not be told
        // again.
        if (fNoEvents) return;
        fPresenter.SetNoTime(on);
        fNoEvents = true;
        // The field takes a fraction of a day: 90 minutes become 90 / 1440 = 0.0625. Events are
        // held back so that showing the time does not start another round of reading the controls.
        edTime->SetTimeValue(fPresenter.TimeMinutes / 1440.0);
        fNoEvents = false;
        Displaystatus();
    });
}

TFrmHistoryEdit::~TFrmHistoryEdit() {
    // Runs however the dialog was closed, so the choice is kept after a cancel too. With neither a
    // given store nor one for the user, nothing is written.
    if (TqdMemIniFile* store = fStore ? fStore : HLUserParamStore()) fPresenter.WriteUserparams(*store);
}

bool TFrmHistoryEdit::Open(THLHistoryEditArgs& args) {
    // The copy is kept because DisplayData later needs ProjectSelectable to decide about the
    // project picker.
    fArgs = args;
    cbProject->setEnabled(args.ProjectSelectable);
    cbProject->Setclient_nr(args.Client_Nr);
    if (!fPresenter.Open(args, fStore ? fStore : HLUserParamStore())) return false;
    // The presenter can change the number in the caller's arguments, so the copy taken above is
    // brought up to date.
    fArgs.History_Nr = args.History_Nr;
    return true;
}

void TFrmHistoryEdit::Changed() {
    if (!fNoEvents) Displaystatus();
}

void TFrmHistoryEdit::DisplayData() {
    // Without this, the first setter could lead through Changed to GetData, which would copy
    // controls not yet filled over the presenter's values.
    fNoEvents = true;
    if (HLUserParamStore()) cbLocation->Open(false); // without a store there is no list to read
    const THLHistoryEditPresenter& p = fPresenter;
    cbProject->Setuser_nr(p.User_Nr);
    cbProject->Setproject_nr(p.Project_Nr);
    cbUser->project_nr = p.Project_Nr;
    cbUser->Setuser_nr(p.User_Nr);
    edDate->SetDateValue(p.Date);
    chkbxNoTime->setChecked(p.NoTime);
    edTime->SetTimeValue(p.TimeMinutes / 1440.0);
    cbLocation->setCurrentText(HLQ(p.Location));
    edRichViewText->setPlainText(HLQ(p.Text));
    edRichViewText->moveCursor(QTextCursor::End);
    const THLHistoryData& d = p.Record();
    dialogheader->AssignValues(d.datecreated, d.creator_nr, d.lastchange, d.lastchangeby_nr);
    const bool editable = p.Editable();
    // Switches the direct children of the panel in one go, so controls added to it later follow
    // along. The project picker has a further condition and is therefore set again afterwards; the
    // time field gets its final state in Displaystatus.
    for (QWidget* w : paMain->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setEnabled(editable);
    cbProject->setEnabled(editable && fArgs.ProjectSelectable);
    cbUser->setEnabled(editable);
    fNoEvents = false;
}

void TFrmHistoryEdit::GetData() {
    THLHistoryEditPresenter& p = fPresenter;
    p.Project_Nr = cbProject->project_nr();
    p.User_Nr = cbUser->user_nr();
    p.Date = edDate->DateValue();
    // NoTime itself is not read from the box here; the toggle handler passes it on. While it is
    // set, the presenter's own minutes stay untouched.
    if (!p.NoTime) {
        const TDateTime t = edTime->TimeValue();
        // The cast cuts off decimals, and a day fraction is seldom exact. The small addition makes
        // a result such as 16.9999999999 count as 17 minutes, not 16.
        p.TimeMinutes = static_cast<int>(t * 1440 + 1e-6);
    }
    p.Location = cbLocation->currentText().toStdString();
    p.Text = edRichViewText->toPlainText().toStdString();
    p.AddTextphrase = chkbxAddTextphrase->isChecked();
}

void TFrmHistoryEdit::Displaystatus() {
    // While data is being displayed the controls are half filled, and GetData would take their old
    // values for input.
    if (IsDisplayingData) return;
    // Must come first: the rules below judge the presenter's fields, not the controls.
    GetData();
    const THLHistoryEditPresenter& p = fPresenter;
    edTime->setEnabled(p.Editable() && !p.NoTime);
    tsdialogs::SetValidation(cbProject, !p.Project_Nr.empty());
    const bool ok = p.OkEnabled();
    btnOk->setEnabled(ok);
    btnSaveAndNew->setEnabled(ok);
    btnSave->setEnabled(ok);
    btnCancel->setText(HLQ(p.CancelCaption()));
    // Built from the presenter's title and not from the one on show, so the modified mark does not
    // pile up with repeated calls.
    dialogheader->SetTitel(HLQ(HLSetModifiedMarker(p.HeaderTitle(), p.Changed())));
}

bool TFrmHistoryEdit::SaveData() {
    // Takes the controls over once more, so that the save does not depend on a change signal
    // having arrived before.
    GetData();
    if (!fPresenter.Save()) {
        // After a failed save the dialog stays as it is, and neither the location list, the
        // phrases nor the open lists hear of the entry.
        Displaystatus();
        return false;
    }
    cbLocation->SaveTextToMRU(HLUserParamStore() != nullptr);
    // Runs after the entry is stored, with the text GetData has just put into the presenter.
    if (chkbxAddTextphrase->isChecked()) HLAddTextphrase(fConnection, fUser, fPresenter.Text, hltpHistory, false);
    // open history lists add or refresh the row without changing their selection
    HLItemChanged(hlitHistory, hlicsUpdateAndKeepSelection, fPresenter.Record().history_nr);
    // The save has changed what counts as modified, so the title mark and the cancel caption are
    // worked out again.
    Displaystatus();
    return true;
}

void TFrmHistoryEdit::NewData() {
    fPresenter.NewData();
    // DisplayData holds back its own signals; this flag also stops a direct call of Displaystatus
    // from reading the controls in between.
    IsDisplayingData = true;
    DisplayData();
    IsDisplayingData = false;
    edRichViewText->setFocus();
}

void TFrmHistoryEdit::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        // Has to be read before the base class handles the event, as the flag may change there.
        const bool first = !IsInitialized;
        TfrmHLBaseDBObject::showEvent(event);
        // Later show events end here, so hiding and showing the dialog again does not select the
        // text or move the focus.
        if (!first) return;
        Title = fPresenter.HeaderTitle();
        dialogheader->SetText({HLQ(fPresenter.HeaderText())});
        // Replaces the cursor position at the end that DisplayData sets: on first showing, typing
        // overwrites the whole text.
        edRichViewText->selectAll();
        edRichViewText->setFocus();
        Displaystatus();
    });
}

bool ShowHistoryEdit(QWidget* owner, THLHistoryEditArgs& args, const THLHistoryDialogEnv& env) {
    const THLUserContext& user = HLGivenUser(env.User);
    if (!THLHistoryEditPresenter::MayOpen(user, env.HistoryModuleActive)) return false;
    THLADConnection* connection = env.Connection;
    if (!connection) return false;
    // The form keeps references to the connection and the user. It lives on the stack for the
    // length of this call, so both have to last just until the function returns.
    TFrmHistoryEdit form(HLGetOwnerForm(owner), *connection, user, env.Opener, env.Now, env.Store);
    form.CenterOnOwner = true;
    // Works on a copy, so a failed load or a cancel leaves the caller's arguments as they were.
    THLHistoryEditArgs in = args;
    if (!form.Open(in)) return false;
    if (form.exec() == QDialog::Rejected) return false;
    // Taken from the saved record, since a new entry had no number when the dialog was opened.
    args.History_Nr = form.Presenter().Record().history_nr;
    args.Text = form.Presenter().Record().text;
    return true;
}

} // namespace hl
