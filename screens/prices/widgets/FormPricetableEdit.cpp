/*
 * Runs the modal dialog for one price-table version and moves its values between the widgets and
 * fPresenter, which holds the record and the rules. DisplayData fills the widgets and GetData
 * takes them back; a user's change ends in Displaystatus, which collects first and then sets
 * buttons, title marker and page access. fNoEvents is the shared guard that keeps these handlers
 * quiet while code sets the widgets. The two list pages read by the number of the record, so
 * PageChanged asks the presenter before it lets the user onto them and then reloads the record.
 */
#include "screens/prices/widgets/FormPricetableEdit.h"

#include "core/HLFuncsUserParams.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/prices/widgets/qdHLCurrencyCombo.h"
#include "screens/prices/widgets/qdHLTreePricegroupRates.h"
#include "screens/prices/widgets/qdHLTreePricetableDays.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hl {

namespace {

const char* const kSection = "FrmPricetableEdit";

class TPricetableRecord : public THLRecordEditor {
public:
    explicit TPricetableRecord(THLPricetableEditPresenter& p) : fP(p) {}
    bool Load(const std::string& guid) override {
        std::string nr = guid;
        return fP.Open(nr);
    }
    bool Save() override { return fP.Save(); }
    // Number and name on two lines rather than the full record: number P1 and name Standard give
    // "P1\nStandard". A changed discount or date leaves this text as it is; the title marker and
    // the buttons follow fPresenter.Changed() instead.
    std::string JSON() const override {
        const THLPricetableData& t = fP.Record();
        return t.pricetable_nr + "\n" + t.pricetablename;
    }
    std::string Number() const override { return fP.Record().pricetable_nr; }

private:
    THLPricetableEditPresenter& fP;
};

// A page with its message line above its list.
QWidget* ListPage(QWidget* parent, QLabel*& message, QWidget* list) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    message = tsdialogs::MessageLabel(page);
    layout->addWidget(message);
    // The caller creates the list without a parent; from here the page owns it and deletes it.
    list->setParent(page);
    layout->addWidget(list, 1);
    return page;
}

} // namespace

TfrmPricetableEdit::TfrmPricetableEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                                       int systemCurrency, std::shared_ptr<const THLDesktopContext> opener)
    : TfrmHLBaseDBObject(owner), fConnection(connection), fUser(user), fPresenter(connection, user) {
    setObjectName("FrmPricetableEdit");
    setWindowTitle("Preisliste");
    Title = "Preisliste";
    HelpTopic = "pricetable_edit.htm";
    dialogheader->SetTitel(HLQ(Title));
    dialogheader->SetText({QString()});
    dialogheader->SetShowObjectInfoCreated(true);
    setMinimumSize(620, 480);
    resize(680, 520);
    SetRecord(std::make_unique<TPricetableRecord>(fPresenter));

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    auto* top = new QGridLayout;
    top->setColumnStretch(1, 1);
    edPricetablename = new QLineEdit(paMain);
    edPricetablename->setObjectName("edPricetablename");
    chkbxActive = new QCheckBox("Aktiv", paMain);
    tsdialogs::AddRow(top, 0, "&Bezeichnung", tsdialogs::Row(paMain, {edPricetablename, chkbxActive}));
    main->addLayout(top);

    pcMain = new QTabWidget(paMain);
    pcMain->setObjectName("pcMain");
    main->addWidget(pcMain, 1);

    tsDetails = new QWidget(pcMain);
    auto* grid = new QGridLayout(tsDetails);
    grid->setColumnStretch(1, 1);
    edDateValidFrom = tsdialogs::DateEdit(tsDetails);
    edDateValidFrom->setToolTip("Gültig ab wählen");
    edDateValidTill = tsdialogs::DateEdit(tsDetails);
    edDateValidTill->setToolTip("Gültig bis wählen");
    int row = 0;
    tsdialogs::AddRow(
        grid, row++, "&Gültigkeit",
        tsdialogs::Row(tsDetails, {edDateValidFrom, tsdialogs::Label(tsDetails, "-"), edDateValidTill}, false));
    chkbxDayFactorsActive = new QCheckBox("Tages-/Uhrzeitabhängige Tarife verwenden", tsDetails);
    grid->addWidget(chkbxDayFactorsActive, row++, 1);
    memComment = new QPlainTextEdit(tsDetails);
    memComment->setTabChangesFocus(true);
    tsdialogs::AddRow(grid, row++, "Beschreib&ung", memComment);
    // row already points past the comment: validity took 0, the check box 1 and the comment 2, so
    // row is 3 and row - 1 gives the comment the spare height.
    grid->setRowStretch(row - 1, 1);
    edDiscountPercentage = new TqdHLDoubleSpinBox(tsDetails);
    edDiscountPercentage->setRange(0, 100);
    edDiscountPercentage->setDecimals(2);
    edDiscountPercentage->setLocale(QLocale(QLocale::German));
    tsdialogs::AddRow(grid, row++, "&Rabatt",
                      tsdialogs::Row(tsDetails, {edDiscountPercentage, tsdialogs::Label(tsDetails, "%")}, false));
    cbCurrency = new TqdHLCurrencyCombo(tsDetails, systemCurrency);
    tsdialogs::AddRow(grid, row++, "&Währung", cbCurrency);
    pcMain->addTab(tsDetails, "Details");

    vtvPricegroupRates = new TqdHLTreePricegroupRates;
    tsRates = ListPage(pcMain, lbMessageRates, vtvPricegroupRates);
    pcMain->addTab(tsRates, "Abrechnungssätze");
    vtvPricetableDays = new TqdHLTreePricetableDays;
    tsDayFactors = ListPage(pcMain, lbMessageDays, vtvPricetableDays);
    pcMain->addTab(tsDayFactors, "Tages-/ Uhrzeitabhängige Tarife");

    // Each list reads the version of the dialog.
    vtvPricegroupRates->BeforeRead = [this] {
        // Asked at each read, not once here: no record is loaded during construction, and LoadData
        // and NewData can change the one in the presenter.
        vtvPricegroupRates->Binding().MasterPricetable_Nr = fPresenter.Record().pricetable_nr;
    };
    vtvPricetableDays->BeforeRead = [this] {
        vtvPricetableDays->Binding().MasterPricetable_Nr = fPresenter.Record().pricetable_nr;
    };
    for (TqdHLListCore* core : {&vtvPricegroupRates->Core(), &vtvPricetableDays->Core()})
        core->Context = tsdialogs::DialogContext(opener, user, connection);
    vtvPricegroupRates->Connect(user, connection);
    vtvPricetableDays->Connect(user, connection);
    HLConnect(vtvPricegroupRates, &TqdHLTreePricegroupRates::InputMessageChanged, this, [this] {
        // The text goes into the label first, because Displaystatus shows the label by whether it
        // has text.
        tsdialogs::ShowMessage(lbMessageRates, vtvPricegroupRates->InputMessage());
        Displaystatus();
    });
    HLConnect(vtvPricetableDays, &TqdHLTreePricetableDays::InputMessageChanged, this, [this] {
        tsdialogs::ShowMessage(lbMessageDays, vtvPricetableDays->InputMessage());
        Displaystatus();
    });
    // Connected after the pages are in place: the first addTab already emits currentChanged, and
    // PageChanged would then run on a half-built dialog.
    HLConnect(pcMain, &QTabWidget::currentChanged, this, [this](int index) { PageChanged(index); });

    const auto changed = [this] {
        if (!fNoEvents) Displaystatus();
    };
    HLConnect(edPricetablename, &QLineEdit::textChanged, this, changed);
    HLConnect(chkbxActive, &QCheckBox::toggled, this, changed);
    HLConnect(chkbxDayFactorsActive, &QCheckBox::toggled, this, changed);
    HLConnect(memComment, &QPlainTextEdit::textChanged, this, changed);
    HLConnect(edDiscountPercentage, &QDoubleSpinBox::valueChanged, this, changed);
    HLConnect(cbCurrency, &QComboBox::currentIndexChanged, this, changed);
    HLConnect(edDateValidFrom, &QLineEdit::textChanged, this, changed);
    HLConnect(edDateValidTill, &QLineEdit::textChanged, this, changed);
    tsdialogs::ShowMessage(lbMessageRates, std::string());
    tsdialogs::ShowMessage(lbMessageDays, std::string());
    pcMain->setCurrentIndex(0);
}

TfrmPricetableEdit::~TfrmPricetableEdit() = default;

// Two ways in: a number goes through the base's LoadData, an empty one straight to the presenter,
// which writes the new number into pricetableNr.
bool TfrmPricetableEdit::Open(std::string& pricetableNr) {
    if (!pricetableNr.empty()) return LoadData(pricetableNr);
    fPresenter.Open(pricetableNr); // a new price table
    fState.SetUnmodified(obj->JSON());
    return true;
}

void TfrmPricetableEdit::DisplayData() {
    // If neither this flag nor IsDisplayingData were set, the first setText would run
    // Displaystatus and with it GetData, which would overwrite the presenter's values not yet
    // shown with the old contents of their widgets.
    fNoEvents = true;
    const THLPricetableEditPresenter& p = fPresenter;
    edPricetablename->setText(HLQ(p.Name));
    memComment->setPlainText(HLQ(p.Comment));
    edDateValidFrom->SetDateValue(p.ValidFrom);
    edDateValidTill->SetDateValue(p.ValidTo);
    chkbxActive->setChecked(p.Active);
    edDiscountPercentage->setValue(p.Discount);
    cbCurrency->Setcurrency_lcid(p.CurrencyLcid);
    chkbxDayFactorsActive->setChecked(p.DayFactorsActive);
    const THLPricetableData& t = p.Record();
    dialogheader->AssignValues(t.datecreated, t.creator_nr, t.lastchange, t.lastchangeby_nr);
    // Without the edit right the data is shown read-only.
    const bool editable = p.MayEdit();
    // findChildren goes through the whole tree below paMain, tab widget and pages included, but
    // does not return paMain itself, which is enabled separately.
    for (QWidget* w : paMain->findChildren<QWidget*>()) w->setEnabled(editable);
    paMain->setEnabled(true);
    if (!editable) {
        // The loop has disabled the tab widget too; it is enabled again so that the user can still
        // change pages. Inputs that were disabled themselves stay so in Qt when a parent is
        // enabled.
        pcMain->setEnabled(true);
        pcMain->tabBar()->setEnabled(true);
        vtvPricegroupRates->Binding().ReadOnly = true;
        vtvPricetableDays->Binding().ReadOnly = true;
    }
    // Cleared, not restored to an earlier value: a caller that needs the guard longer has to set
    // it again after this call.
    fNoEvents = false;
}

void TfrmPricetableEdit::GetData() {
    THLPricetableEditPresenter& p = fPresenter;
    p.Name = edPricetablename->text().toStdString();
    p.Comment = memComment->toPlainText().toStdString();
    p.Discount = static_cast<float>(edDiscountPercentage->value());
    p.ValidFrom = edDateValidFrom->DateValue();
    p.ValidTo = edDateValidTill->DateValue();
    p.Active = chkbxActive->isChecked();
    p.CurrencyLcid = cbCurrency->currency_lcid();
    p.DayFactorsActive = chkbxDayFactorsActive->isChecked();
}

void TfrmPricetableEdit::Displaystatus() {
    if (IsDisplayingData || fNoEvents) return;
    GetData();
    const THLPricetableEditPresenter& p = fPresenter;
    lbMessageRates->setVisible(!lbMessageRates->text().isEmpty());
    lbMessageDays->setVisible(!lbMessageDays->text().isEmpty());
    // A missing name marks the field but does not disable OK; the refusal comes with the save, and
    // SaveData then sets the focus here.
    tsdialogs::SetValidation(edPricetablename, !p.NameMissing());
    pcMain->setTabEnabled(pcMain->indexOf(tsDayFactors), p.DayFactorsPageEnabled());
    const bool ok = p.Changed() && p.MayEdit();
    btnOk->setEnabled(ok);
    btnSaveAndNew->setEnabled(ok);
    btnSave->setEnabled(ok);
    btnCancel->setText(HLQ(p.CancelCaption()));
    btnCancel->setEnabled(true);
    btnHelp->setEnabled(true);
    dialogheader->SetTitel(HLQ(HLSetModifiedMarker(Title, p.Changed())));
}

bool TfrmPricetableEdit::SaveData() {
    GetData();
    const bool ok = fPresenter.Save();
    if (!ok && fPresenter.NameRefused) edPricetablename->setFocus();
    Displaystatus();
    return ok;
}

void TfrmPricetableEdit::NewData() {
    fPresenter.NewData();
    IsDisplayingData = true;
    DisplayData();
    IsDisplayingData = false;
    // From another page this runs PageChanged(0), which sets fPage to 0 without asking for a save;
    // on page 0 already, Qt sends no signal.
    pcMain->setCurrentIndex(0);
    edPricetablename->setFocus();
}

void TfrmPricetableEdit::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        const bool first = !IsInitialized;
        TfrmHLBaseDBObject::showEvent(event);
        if (!first) return;
        setWindowTitle(HLQ(fPresenter.Caption()));
        if (!fPresenter.IsNew()) {
            fNoEvents = true; // the stored page opens without the question
            HLSetActivePage(pcMain, HLReadUserParam(kSection, "pcMainActivePage", Variant(0)).AsInteger());
            fNoEvents = false;
            // Taken from the tab widget, not from the stored number, which may not name a page
            // that can be opened. The guard kept PageChanged from running, so fPage and the list
            // read follow here.
            fPage = pcMain->currentIndex();
            ReadPage(fPage);
        }
        edPricetablename->setFocus();
        Displaystatus();
    });
}

// currentChanged comes after the switch, so a refusal means switching back. With fPage 0 and a
// click on page 1, MayChangePage decides: false returns to page 0 and leaves fPage at 0; true
// reloads the record, sets fPage to 1 and reads the rates.
void TfrmPricetableEdit::PageChanged(int index) {
    if (fNoEvents) return;
    // Going to Details needs no stored record, and before the dialog is visible there is no user
    // to ask.
    if (index != 0 && isVisible() && index != fPage) {
        GetData();
        if (!fPresenter.MayChangePage()) {
            // Otherwise the switch back would come in as another page change and read the list of
            // the old page again.
            fNoEvents = true;
            pcMain->setCurrentIndex(fPage);
            fNoEvents = false;
            if (fPresenter.NameRefused) edPricetablename->setFocus();
            Displaystatus();
            return;
        }
        LoadData(fPresenter.Record().pricetable_nr); // the saved state is the unmodified one
    }
    fPage = index;
    ReadPage(index);
    Displaystatus();
}

void TfrmPricetableEdit::ReadPage(int index) {
    if (index == pcMain->indexOf(tsRates)) vtvPricegroupRates->Read();
    if (index == pcMain->indexOf(tsDayFactors)) vtvPricetableDays->Read();
}

// In Qt accept and reject both end in done, so OK and Cancel pass through here. A new table stores
// no page, as showEvent does not restore one for it either.
void TfrmPricetableEdit::done(int result) {
    if (!fPresenter.IsNew()) HLWriteUserParam(kSection, "pcMainActivePage", Variant(pcMain->currentIndex()));
    TfrmHLBaseDBObject::done(result);
    fPresenter.Closed();
}

bool ShowPricetableEdit(QWidget* owner, std::string& pricetableNr, THLADConnection* connection,
                        const THLUserContext* user, const TSysConfiguration* sys,
                        std::shared_ptr<const THLDesktopContext> opener) {
    const THLUserContext& u = HLGivenUser(user);
    if (!THLPricetableEditPresenter::MayOpen(u)) return false;
    QWidget* form = HLGetOwnerForm(owner);
    if (HLIsFormOpen("TfrmPricetableEdit", true, "Preisliste", form)) return false;
    THLADConnection* c = connection;
    if (!c) return false;
    TfrmPricetableEdit dialog(form, *c, u, sys ? sys->currency_lcid : 0, std::move(opener));

    dialog.CenterOnOwner = true;
    // Loading comes before exec, so a version that cannot be read is not shown at all. The number
    // of a new table is given back even when the user cancels; the result tells whether it was
    // saved with OK.
    if (!dialog.Open(pricetableNr)) return false;
    return dialog.exec() == QDialog::Accepted;
}

} // namespace hl
