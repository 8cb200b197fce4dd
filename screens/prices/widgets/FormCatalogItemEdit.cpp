/*
 * Runs the modal dialog that enters or changes one catalogue template. The presenter holds values
 * and rules; DisplayData copies them into the controls, GetData copies them back. A user's change
 * leads to Displaystatus, which reads the controls first and then takes totals, validation marks,
 * button states and title from the presenter. While the form fills its own controls, fNoEvents or
 * IsDisplayingData blocks that path, since half-filled controls would overwrite the presenter.
 */
#include "screens/prices/widgets/FormCatalogItemEdit.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/prices/widgets/qdHLCurrencyCombo.h"
#include "screens/prices/widgets/qdHLPricesFields.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/HLFuncsDesktopRules.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

// Lets the record dialog base work on the form's presenter. It holds a reference and no data of
// its own, so the presenter must be alive at each call.
class TCatalogItemRecord : public THLRecordEditor {
public:
    explicit TCatalogItemRecord(THLCatalogItemEditPresenter& p) : fP(p) {}
    bool Load(const std::string& guid) override {
        // Open takes a changeable string and gets a copy, so a number written back ends here. For
        // a new template the form's Open calls the presenter directly instead.
        std::string nr = guid;
        return fP.Open(nr);
    }
    bool Save() override { return fP.Save(); }
    // Plain text despite the name: number and item name, split by a line break. A changed price or
    // comment does not alter it; the title's modified marker relies on the presenter's Changed.
    std::string JSON() const override { return fP.Record().catalogitem_nr + "\n" + fP.Record().itemname; }
    std::string Number() const override { return fP.Record().catalogitem_nr; }

private:
    THLCatalogItemEditPresenter& fP;
};

} // namespace

using namespace pricesfields;

TFrmCatalogItemEdit::TFrmCatalogItemEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                                         double defaultVat, int systemCurrency)
    : TfrmHLBaseDBObject(owner), fConnection(connection), fPresenter(connection, user, defaultVat) {
    setObjectName("FrmCatalogItemEdit");
    setWindowTitle("Leistungsvorlage");
    Title = "Leistungsvorlage erfassen";
    HelpTopic = "catalogitem_edit.htm";
    dialogheader->SetTitel(HLQ(Title));
    dialogheader->SetShowObjectInfoCreated(true);
    setMinimumSize(600, 500);
    resize(640, 540);
    SetRecord(std::make_unique<TCatalogItemRecord>(fPresenter));

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);
    int row = 0;
    edItemname = new QLineEdit(paMain);
    edItemname->setMaxLength(200);
    edItemnumber = new TqdHLSpinBox(paMain);
    edItemnumber->setRange(0, 999999999);
    chkbxActive = new QCheckBox("&Aktiv", paMain);
    tsdialogs::AddRow(grid, row++, "&Bezeichnung",
                      tsdialogs::Row(paMain, {edItemname, tsdialogs::Label(paMain, "Numme&r", edItemnumber),
                                              edItemnumber, chkbxActive}));
    memComment = new QPlainTextEdit(paMain);
    memComment->setTabChangesFocus(true);
    tsdialogs::AddRow(grid, row++, "&Kommentar", memComment);
    // row has already moved on: after the comment row it is 2, so row - 1 names row 1, and the
    // comment takes the spare height when the dialog grows.
    grid->setRowStretch(row - 1, 1);
    edQuantity = new TqdHLDoubleSpinBox(paMain);
    // Decimals and range bind loaded values too: setValue rounds 1.23456 to 1.2346 here, and the
    // next GetData hands the rounded number to the presenter.
    edQuantity->setDecimals(4);
    edQuantity->setRange(-999999999, 999999999);
    edQuantity->setLocale(QLocale(QLocale::German));
    cbItemunit = new QComboBox(paMain);
    tsdialogs::AddRow(grid, row++, "&Menge",
                      tsdialogs::Row(paMain, {edQuantity, tsdialogs::Label(paMain, "x Einheit"), cbItemunit}, false));
    AddMoneyRow(grid, row++, paMain, "&Einkaufspreis (Netto)", "Summe (EK, Netto)", edPricePayable, edTotalPayable,
                lbCurrencyPayable);
    // The captions of this row are kept, unlike those of the purchase price, because Displaystatus
    // greys them with the fields when the template is not billable.
    const MoneyRowLabels accountable = AddMoneyRow(grid, row++, paMain, "Verkaufs&preis (Netto)", "Summe (VK, Netto)",
                                                   edPriceAccountable, edTotalAccountable, lbCurrencyAccountable);
    lbPriceAccountable = accountable.caption;
    lbTotalAccountable = accountable.equals;
    chkbxAccountable = new QCheckBox("&Verrechenbar", paMain);
    grid->addWidget(chkbxAccountable, row++, 1);
    cbItemcategory = new QComboBox(paMain);
    btnEditCategories = tsdialogs::EditButton(paMain, "Leistungskategorien verwalten");
    tsdialogs::AddRow(grid, row++, "Ka&tegorie:", tsdialogs::WithButtons(paMain, cbItemcategory, {btnEditCategories}));
    cbCurrency = new TqdHLCurrencyCombo(paMain, systemCurrency);
    edVat = new TqdHLDoubleSpinBox(paMain);
    edVat->setRange(0, 100);
    edVat->setDecimals(2);
    edVat->setLocale(QLocale(QLocale::German));
    tsdialogs::AddRow(grid, row++,
                      "&Währung:", tsdialogs::Row(paMain, {cbCurrency, tsdialogs::Label(paMain, "Mwst.%"), edVat}));
    // "Leistungskategorien verwalten" would open the program's category window, which it has not: hidden for all
    btnEditCategories->setVisible(false);

    FillLists();
    // Shared by the input controls. The two total fields stay unconnected, as ShowTotals writes
    // them in answer to these signals.
    const auto changed = [this] {
        if (!fNoEvents) Displaystatus();
    };
    HLConnect(edItemname, &QLineEdit::textChanged, this, changed);
    HLConnect(edItemnumber, &QSpinBox::valueChanged, this, changed);
    HLConnect(chkbxActive, &QCheckBox::toggled, this, changed);
    HLConnect(chkbxAccountable, &QCheckBox::toggled, this, changed);
    HLConnect(memComment, &QPlainTextEdit::textChanged, this, changed);
    HLConnect(edQuantity, &QDoubleSpinBox::valueChanged, this, changed);
    HLConnect(edVat, &QDoubleSpinBox::valueChanged, this, changed);
    HLConnect(cbItemunit, &QComboBox::currentIndexChanged, this, changed);
    HLConnect(cbItemcategory, &QComboBox::currentIndexChanged, this, changed);
    HLConnect(cbCurrency, &QComboBox::currentIndexChanged, this, changed);
    HLConnect(edPricePayable, &QLineEdit::textChanged, this, changed);
    HLConnect(edPriceAccountable, &QLineEdit::textChanged, this, changed);
}

// Fills both lists with signals muted and puts the earlier flag value back, so a call from a
// section that is already muted does not end the muting.
void TFrmCatalogItemEdit::FillLists() {
    const bool before = fNoEvents;
    fNoEvents = true;
    Fill(cbItemunit, fConnection,
         "select * from itemunits where storniert is null and active <> 0 order by itemunitname", "itemunitname",
         "itemunit_nr");
    FillCategories(cbItemcategory, fConnection,
                   "select itemcategoryname, itemcategory_nr, color from itemcategory where storniert is null and "
                   "itemcategory_nr <> '{11111111-1111-1111-1111-111111111111}' order by itemcategoryname");
    // FillCategories may have added its own entry for the empty key. It is taken out before "<
    // Keine >" goes in at the top, so that the key does not appear twice; findData gives -1 when
    // there is none.
    const int empty = cbItemcategory->findData(QString::fromLatin1(HLEmptyGuid));
    if (empty >= 0) cbItemcategory->removeItem(empty);
    cbItemcategory->insertItem(0, "< Keine >", QString::fromLatin1(HLEmptyGuid));
    fNoEvents = before;
}

// An existing number goes through the base class. A new template goes straight to the presenter,
// because that call gives the new number back in the caller's string; the unmodified state is
// taken afterwards, from the record as it then stands.
bool TFrmCatalogItemEdit::Open(std::string& catalogitemNr) {
    if (!catalogitemNr.empty()) return LoadData(catalogitemNr);
    fPresenter.Open(catalogitemNr);
    fState.SetUnmodified(obj->JSON());
    return true;
}

void TFrmCatalogItemEdit::DisplayData() {
    // The setters below emit change signals. Unmuted, setText on the name would run GetData, which
    // would put the old quantity from the spin box into the presenter before edQuantity->setValue
    // reads it, and the loaded quantity would be lost.
    fNoEvents = true;
    const THLCatalogItemEditPresenter& p = fPresenter;
    Title = p.Title();
    dialogheader->SetText({HLQ(p.HeaderText())});
    edItemname->setText(HLQ(p.Name));
    edItemnumber->setValue(p.Number);
    memComment->setPlainText(HLQ(p.Comment));
    edQuantity->setValue(p.Quantity);
    chkbxAccountable->setChecked(p.Billable);
    edPricePayable->setText(HLQ(MoneyText(p.Payable)));
    edPriceAccountable->setText(HLQ(MoneyText(p.Accountable)));
    chkbxActive->setChecked(p.Active);
    Select(cbItemunit, p.UnitNr);
    Select(cbItemcategory, p.CategoryNr);
    edVat->setValue(p.Vat);
    cbCurrency->Setcurrency_lcid(p.CurrencyLcid);
    const THLCatalogitemData& d = p.Record();
    dialogheader->AssignValues(d.datecreated, d.creator_nr, d.lastchange, d.lastchangeby_nr);
    const bool editable = p.MayEdit();
    // Reaches nested widgets too, since findChildren searches recursively. With editing allowed
    // this also enables the sales price fields of a template that is not billable; the next
    // Displaystatus greys them again.
    for (QWidget* w : paMain->findChildren<QWidget*>()) w->setEnabled(editable);
    btnSaveAndNew->setVisible(p.MayCreate());
    ShowTotals();
    // Becomes false whatever it was before, unlike in FillLists: a caller that needs muting beyond
    // this point must use IsDisplayingData.
    fNoEvents = false;
}

// Counterpart of DisplayData: an input added there must be read back here too, or it never reaches
// the presenter.
void TFrmCatalogItemEdit::GetData() {
    THLCatalogItemEditPresenter& p = fPresenter;
    p.Name = edItemname->text().toStdString();
    p.Number = edItemnumber->value();
    p.Comment = memComment->toPlainText().toStdString();
    p.Quantity = edQuantity->value();
    p.Payable = MoneyOf(edPricePayable);
    p.Accountable = MoneyOf(edPriceAccountable);
    p.Billable = chkbxAccountable->isChecked();
    p.UnitNr = cbItemunit->currentData().toString().toStdString();
    p.CategoryNr = cbItemcategory->currentData().toString().toStdString();
    p.Active = chkbxActive->isChecked();
    p.Vat = edVat->value();
    p.CurrencyLcid = cbCurrency->currency_lcid();
}

// Uses two sources: the totals come from the presenter, the currency symbol from the combo box.
// After an input GetData must have run first, or the totals belong to the previous values.
void TFrmCatalogItemEdit::ShowTotals() {
    const THLCatalogItemEditPresenter& p = fPresenter;
    edTotalPayable->setText(HLQ(MoneyText(p.TotalPayable())));
    edTotalAccountable->setText(HLQ(MoneyText(p.TotalAccountable())));
    const std::string symbol = HLGetCurrency(cbCurrency->currency_lcid());
    lbCurrencyPayable->setText(HLQ(symbol));
    lbCurrencyAccountable->setText(HLQ(symbol));
}

void TFrmCatalogItemEdit::Displaystatus() {
    if (IsDisplayingData || fNoEvents) return;
    GetData();
    const THLCatalogItemEditPresenter& p = fPresenter;
    ShowTotals();
    tsdialogs::SetValidation(edItemname, !p.NameMissing());
    tsdialogs::SetValidation(edQuantity, !p.QuantityMissing());
    tsdialogs::SetValidation(edPricePayable, !p.PayableMissing());
    tsdialogs::SetValidation(edPriceAccountable, !p.AccountableMissing());
    // Skipped for a read-only template, where setEnabled(true) would reopen sales price fields
    // that DisplayData has disabled.
    if (p.MayEdit()) {
        edPriceAccountable->setEnabled(p.Billable);
        edTotalAccountable->setEnabled(p.Billable);
        lbCurrencyAccountable->setEnabled(p.Billable);
        lbPriceAccountable->setEnabled(p.Billable);
        lbTotalAccountable->setEnabled(p.Billable);
    }
    const bool ok = p.SaveEnabled() && p.MayEdit();
    btnOk->setEnabled(ok);
    btnSaveAndNew->setEnabled(ok);
    btnSave->setEnabled(ok);
    btnCancel->setText(HLQ(p.CancelCaption()));
    dialogheader->SetTitel(HLQ(HLSetModifiedMarker(Title, p.Changed())));
}

bool TFrmCatalogItemEdit::SaveData() {
    // Read again here, as Displaystatus skips its own GetData while muted. The status is refreshed
    // after a failed save too, so buttons and marker follow the presenter.
    GetData();
    const bool ok = fPresenter.Save();
    Displaystatus();
    return ok;
}

void TFrmCatalogItemEdit::NewData() {
    fPresenter.NewData();
    IsDisplayingData = true;
    DisplayData();
    IsDisplayingData = false;
    edItemname->setFocus();
}

void TFrmCatalogItemEdit::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        const bool first = !IsInitialized;
        TfrmHLBaseDBObject::showEvent(event);
        if (!first) return;
        edItemname->selectAll();
        edItemname->setFocus();
    });
}

// The rights are checked before a form is built. For a new template catalogitemNr is filled in
// Open, before the user decides, so it may hold a number although the dialog was cancelled; the
// result tells whether it was accepted.
bool ShowCatalogItemEdit(QWidget* owner, std::string& catalogitemNr, THLADConnection* connection,
                         const THLUserContext* user, const TSysConfiguration* sys) {
    const THLUserContext& u = HLGivenUser(user);
    if (!THLCatalogItemEditPresenter::MayOpen(u)) return false;
    THLADConnection* c = connection;
    if (!c) return false;
    TFrmCatalogItemEdit form(HLGetOwnerForm(owner), *c, u, sys ? sys->invoice_default_vat : 0,
                             sys ? sys->currency_lcid : 0);

    form.CenterOnOwner = true;
    if (!form.Open(catalogitemNr)) return false;
    return form.exec() == QDialog::Accepted;
}

} // namespace hl
