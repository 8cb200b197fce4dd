/*
 * Keeps the controls of a record dialog and the record in its core in step. A change in a control
 * runs Displaystatus, which takes the controls into the record, asks the core for the status and
 * sets caption and buttons from it; ShowRecord goes the other way. NoEvents and IsDisplayingData
 * stop one direction from setting off the other. SetCore has to run before the dialog is opened or
 * shown, since both go through the core.
 */
#include "screens/worktime/widgets/qdWTDialog.h"

#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

#include <memory>

namespace hl {

namespace {

// Adapter through which the base dialog loads and saves by way of the core. It only refers to the
// core, which must live longer than the dialog's record.
class TWTRecord : public THLRecordEditor {
public:
    explicit TWTRecord(THLWTDialogCore& core) : fCore(core) {}
    bool Load(const std::string& guid) override { return fCore.Load(guid); }
    bool Save() override { return fCore.Save(); }
    std::string JSON() const override { return fCore.JSON(); }
    std::string Number() const override { return fCore.Key(); }

private:
    THLWTDialogCore& fCore;
};

} // namespace

TfrmWTRecordDialog::TfrmWTRecordDialog(QWidget* owner, THLWTDialogCore& core) : TfrmWTRecordDialog(owner) {
    SetCore(core);
}

TfrmWTRecordDialog::TfrmWTRecordDialog(QWidget* owner) : TfrmHLBaseDBObject(owner) {
    InputPanel = paMain;
}

void TfrmWTRecordDialog::SetCore(THLWTDialogCore& core) {
    fCore = &core;
    SetRecord(std::make_unique<TWTRecord>(core));
    Title = core.Title();
    setWindowTitle(HLQ(Title));
    dialogheader->SetTitel(HLQ(Title));
    core.Owner = this;
}

bool TfrmWTRecordDialog::OpenEdit(const std::string& key) {
    return LoadData(key);
}

void TfrmWTRecordDialog::OpenNew(std::string& key) {
    fCore->New(key);
    key = fCore->Key();
}

void TfrmWTRecordDialog::WatchInputs(QWidget* panel) {
    const auto changed = [this] {
        if (!NoEvents && !IsDisplayingData) Displaystatus();
    };
    for (QLineEdit* e : panel->findChildren<QLineEdit*>()) {
        // Without this skip one keystroke in a combo or spin box would be reported twice.
        if (qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            continue; // the editor inside a combo or spin box reports through its owner
        HLConnect(e, &QLineEdit::textChanged, this, changed);
    }
    for (QSpinBox* e : panel->findChildren<QSpinBox*>()) HLConnect(e, &QSpinBox::valueChanged, this, changed);
    for (QDoubleSpinBox* e : panel->findChildren<QDoubleSpinBox*>())
        HLConnect(e, &QDoubleSpinBox::valueChanged, this, changed);
    for (QDateTimeEdit* e : panel->findChildren<QDateTimeEdit*>())
        HLConnect(e, &QDateTimeEdit::dateTimeChanged, this, changed);
    // Only checkable buttons carry a value; a plain push button changes nothing in the record.
    for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
        if (b->isCheckable()) HLConnect(b, &QAbstractButton::toggled, this, changed);
    for (QComboBox* c : panel->findChildren<QComboBox*>()) {
        HLConnect(c, &QComboBox::currentIndexChanged, this, changed);
        // Typed text can change without the current index changing, so an editable combo box needs
        // both signals.
        if (c->isEditable()) HLConnect(c, &QComboBox::editTextChanged, this, changed);
    }
    for (QPlainTextEdit* e : panel->findChildren<QPlainTextEdit*>())
        HLConnect(e, &QPlainTextEdit::textChanged, this, changed);
    for (QTextEdit* e : panel->findChildren<QTextEdit*>()) HLConnect(e, &QTextEdit::textChanged, this, changed);
}

bool TfrmWTRecordDialog::LoadData(const std::string& guid) {
    if (!TfrmHLBaseDBObject::LoadData(guid)) return false;
    // Before the first show the record is only read. Once the dialog is initialized, a reload has
    // to refresh the controls here.
    if (IsInitialized) ShowRecord();
    return true;
}

bool TfrmWTRecordDialog::SaveData() {
    // The controls are taken over first, so that the core saves what is on screen at this moment.
    GetData();
    const bool ok = fCore->Save();
    if (!ok && fCore->NameRefused && NameField) NameField->setFocus();
    // Runs after a failed save too, so caption and buttons match the record in either case.
    Displaystatus();
    return ok;
}

void TfrmWTRecordDialog::NewData() {
    // Called with no key of its own, unlike OpenNew, which passes on the caller's and hands the
    // result back.
    fCore->New(std::string());
    ShowRecord();
    if (NameField) NameField->setFocus();
}

void TfrmWTRecordDialog::ShowRecord() {
    // The old value is restored at the end instead of plain false. If the caller was already
    // holding events back, they stay held, and the closing Displaystatus returns at once.
    const bool noEvents = NoEvents;
    NoEvents = true;
    IsDisplayingData = true;
    DisplayData();
    IsDisplayingData = false;
    NoEvents = noEvents;
    Displaystatus();
}

void TfrmWTRecordDialog::Displaystatus() {
    if (IsDisplayingData || NoEvents) return;
    NoEvents = true; // taking the controls over may reformat them
    GetData();
    // Can be set to false without remembering the old value, because the test at the top returns
    // when it was true.
    NoEvents = false;
    const TWTDialogStatus s = fCore->Status(RequiredPresent());
    dialogheader->SetTitel(HLQ(s.Caption));
    setWindowTitle(HLQ(s.Caption));
    if (InputPanel) InputPanel->setEnabled(s.InputsEnabled);
    btnOk->setEnabled(s.SaveEnabled);
    btnSave->setEnabled(s.SaveEnabled);
    btnSaveAndNew->setEnabled(s.SaveEnabled);
    btnCancel->setText(HLQ(s.CancelCaption));
    // Cancel and its panel are enabled whatever the status says, so a record that may not be
    // edited can still be closed.
    btnCancel->setEnabled(true);
    paButtons->setEnabled(true);
    ShowValidation();
}

void TfrmWTRecordDialog::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        // Read before the base handler runs, since that may change it, and the first show could
        // then no longer be told from a later one.
        const bool first = !IsInitialized;
        NoEvents = true;
        TfrmHLBaseDBObject::showEvent(event);
        NoEvents = false;
        if (!first) return;
        // The base handler ran with events held back, so a status update during it did nothing and
        // is made up for here.
        Displaystatus();
        if (fCore->IsNew() && NameField) NameField->setFocus();
    });
}

TqdHLSQLComboBoxCustom* WTLookupCombo(QWidget* parent, THLADConnection& connection, const std::string& sql,
                                      const char* display, const char* key, const char* empty) {
    // The parent owns the combo box, as usual in Qt. This function only sets up its core and does
    // not itself run the statement.
    auto* c = new TqdHLSQLComboBoxCustom(parent);
    TqdHLSQLComboCore& core = c->Core();
    core.Connection = &connection;
    core.SQL = sql;
    core.DisplayFieldname = display;
    core.Keyfieldname = key;
    core.EmptyText = empty;
    core.EmptyGUID = kWTEmptyKey;
    return c;
}

bool WTExecRecordDialog(TfrmWTRecordDialog& dialog) {
    dialog.CenterOnOwner = true;
    const bool ok = dialog.exec() == QDialog::Accepted;
    return ok || dialog.Core().AnySaved;
}

} // namespace hl
