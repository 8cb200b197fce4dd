#include "screens/prices/widgets/FormProjectItemEdit.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsText.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/prices/HLTreeCatalogItems.h"
#include "screens/prices/widgets/FormCatalogItems.h"
#include "screens/prices/widgets/qdHLCurrencyCombo.h"
#include "screens/prices/widgets/qdHLPricesFields.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/HLFuncsDesktopRules.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/dialogs/qdHLUserdefinedFields.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace hl {

using namespace pricesfields;

namespace {

constexpr const char* kSection = "FrmProjectItemEdit";

class TProjectItemRecord : public THLRecordEditor {
public:
    TProjectItemRecord(THLProjectItemEditPresenter& p, THLProjectItemEditArgs& args) : fP(p), fArgs(args) {}
    bool Load(const std::string& guid) override {
        fArgs.ProjectItem_Nr = guid;
        return fP.Open(fArgs);
    }
    bool Save() override { return fP.Save(); }
    std::string JSON() const override { return fP.Record().projectitem_nr + "\n" + fP.Record().projectitemname; }
    std::string Number() const override { return fP.Record().projectitem_nr; }

private:
    THLProjectItemEditPresenter& fP;
    THLProjectItemEditArgs& fArgs;
};

} // namespace

TFrmProjectItemEdit::TFrmProjectItemEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                                         double defaultVat, int systemCurrency)
    : TfrmHLBaseDBObject(owner), fConnection(connection), fUser(user),
      fPresenter(
          connection, user, [] { return Now(); }, defaultVat, systemCurrency) {
    setObjectName("FrmProjectItemEdit");
    setWindowTitle("Leistung");
    Title = "Leistung erfassen";
    HelpTopic = "projectitem_edit.htm";
    dialogheader->SetTitel(HLQ(Title));
    dialogheader->SetShowObjectInfoCreated(true);
    setMinimumSize(640, 560);
    resize(700, 600);
    SetRecord(std::make_unique<TProjectItemRecord>(fPresenter, fArgs));
    fPresenter.ReadLastVat = [](double fallback) {
        return HLReadUserParam(kSection, "Fields.vatpercentage", Variant(fallback)).AsFloat();
    };
    fPresenter.WriteLastVat = [](double vat) { HLWriteUserParam(kSection, "Fields.vatpercentage", Variant(vat)); };

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    lbMessageBookingArchive = tsdialogs::MessageLabel(paMain);
    lbMessageBookingArchive->setText(QString::fromUtf8("Diese Leistung wurde bereits in einem Buchungsarchiv "
                                                       "festgeschrieben und kann nicht mehr geändert werden."));
    main->addWidget(lbMessageBookingArchive);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);
    int row = 0;
    edProject = new THLPickProject(paMain);
    tsdialogs::AddRow(grid, row++, "&Projekt", edProject);
    edUser = new THLPickUser(paMain);
    tsdialogs::AddRow(grid, row++, "&Mitarbeiter", edUser);
    edCatalogItem = new THLPickCatalogItem(paMain);
    btnCatalogManager = tsdialogs::EditButton(paMain, "Leistungsvorlagenverwaltung öffnen");
    btnCatalogManager->setText("Verwaltung");
    tsdialogs::AddRow(grid, row++, "&Vorlage", tsdialogs::WithButtons(paMain, edCatalogItem, {btnCatalogManager}));
    // The pages "Allgemein" and "Benutzerdefinierte Felder" below the assignment.
    pc = new QTabWidget(paMain);
    pc->setObjectName("pc");
    main->addWidget(pc, 1);
    auto* general = new QWidget(pc);
    pc->addTab(general, "Allgemein");
    grid = new QGridLayout(general);
    grid->setColumnStretch(1, 1);
    row = 0;
    edUserdefined = new TqdHLUserdefinedFields(pc);
    edUserdefined->Tablename = "projectitems";
    edUserdefined->FieldCount = 5;
    pc->addTab(edUserdefined, "Benutzerdefinierte Felder");
    edName = new QLineEdit(paMain);
    edName->setMaxLength(200);
    chkbxAddToCatalog = new QCheckBox(QString::fromUtf8("Zu Leistungskatalog hinzufügen"), paMain);
    tsdialogs::AddRow(grid, row++, "&Bezeichnung", tsdialogs::Row(paMain, {edName, chkbxAddToCatalog}));
    edDate = new THLPickDate(paMain);
    edLocation = new QLineEdit(paMain);
    edLocation->setMaxLength(160);
    tsdialogs::AddRow(
        grid, row++, "Erbringungs&datum",
        tsdialogs::Row(paMain, {edDate, tsdialogs::Label(paMain, "Erbringungso&rt", edLocation), edLocation}, false));
    cbCategory = new QComboBox(paMain);
    edVat = new QDoubleSpinBox(paMain);
    edVat->setRange(-1, 100);
    edVat->setDecimals(2);
    edVat->setLocale(QLocale(QLocale::German));
    tsdialogs::AddRow(grid, row++, "K&ategorie",
                      tsdialogs::Row(paMain, {cbCategory, tsdialogs::Label(paMain, "Mwst.%"), edVat}));
    cbCurrency = new TqdHLCurrencyCombo(paMain);
    tsdialogs::AddRow(grid, row++, "&Währung", cbCurrency);
    edQuantity = new QDoubleSpinBox(paMain);
    edQuantity->setDecimals(4);
    edQuantity->setRange(-999999999, 999999999);
    edQuantity->setLocale(QLocale(QLocale::German));
    lbDuration = new QLabel(paMain);
    cbUnit = new QComboBox(paMain);
    tsdialogs::AddRow(
        grid, row++, "&Menge",
        tsdialogs::Row(paMain, {edQuantity, lbDuration, tsdialogs::Label(paMain, "x Einheit"), cbUnit}, false));
    AddMoneyRow(grid, row++, paMain, "&Einkaufspreis (Netto)", "Summe (EK, Netto)", edPricePayable, edTotalPayable,
                lbCurrencyPayable);
    AddMoneyRow(grid, row++, paMain, "Verkaufspreis (Netto)", "Summe (VK, Netto)", edPriceAccountable,
                edTotalAccountable, lbCurrencyAccountable);
    chkbxAccountable = new QCheckBox("&Leistung ist an Kunden verrechenbar", paMain);
    grid->addWidget(chkbxAccountable, row++, 1);
    memComment = new QPlainTextEdit(paMain);
    memComment->setTabChangesFocus(true);
    HLAttachMemoTextphrases(memComment, hltpProjectitems, &connection);
    tsdialogs::AddRow(grid, row++, "&Kommentar", memComment);
    grid->setRowStretch(row - 1, 1);
    chkbxAddTextphrase = new QCheckBox("Als Textbaustein aufnehmen", paMain);
    chkbxAddTextphrase->setVisible(user.HoldsRight(hlrights::NewTextphrase));
    grid->addWidget(chkbxAddTextphrase, row++, 1);
    pc->setCurrentIndex(
        std::clamp(static_cast<int>(HLReadUserParam(kSection, "pc", Variant(0)).AsInteger()), 0, pc->count() - 1));
    connect(pc, &QTabWidget::currentChanged, this, [](int page) { HLWriteUserParam(kSection, "pc", Variant(page)); });
    connect(edUserdefined, &TqdHLUserdefinedFields::FieldValueChanged, this, [this] {
        if (!fNoEvents) Displaystatus();
    });

    FillLists();
    connect(btnCatalogManager, &QToolButton::clicked, this, [this] {
        ShowCatalogItemManager(this, &fConnection, &fUser);
        edCatalogItem->Reread();
    });
    const auto changed = [this] {
        if (!fNoEvents) Displaystatus();
    };
    connect(edProject, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fNoEvents) return;
        edUser->project_nr = edProject->project_nr();
        GetData();
        fPresenter.ProjectChanged();
        fNoEvents = true;
        cbCurrency->Setcurrency_lcid(fPresenter.CurrencyLcid);
        fNoEvents = false;
        Displaystatus();
    });
    connect(edCatalogItem, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fNoEvents || edCatalogItem->Catalogitem_nr().empty()) return;
        GetData();
        fPresenter.ApplyTemplate(edCatalogItem->Catalogitem_nr());
        IsDisplayingData = true;
        DisplayData();
        IsDisplayingData = false;
        Displaystatus();
    });
    connect(edUser, &THLCustomPicker::SelectionChanged, this, changed);
    connect(edName, &QLineEdit::textChanged, this, changed);
    connect(edLocation, &QLineEdit::textChanged, this, changed);
    connect(edDate, &QDateEdit::dateChanged, this, changed);
    connect(chkbxAccountable, &QCheckBox::toggled, this, changed);
    connect(memComment, &QPlainTextEdit::textChanged, this, changed);
    connect(edQuantity, &QDoubleSpinBox::valueChanged, this, changed);
    connect(edVat, &QDoubleSpinBox::valueChanged, this, changed);
    connect(cbUnit, &QComboBox::currentIndexChanged, this, changed);
    connect(cbCategory, &QComboBox::currentIndexChanged, this, changed);
    connect(cbCurrency, &QComboBox::currentIndexChanged, this, changed);
    connect(edPricePayable, &QLineEdit::textChanged, this, changed);
    connect(edPriceAccountable, &QLineEdit::textChanged, this, changed);
}

void TFrmProjectItemEdit::FillLists() {
    const bool before = fNoEvents;
    fNoEvents = true;
    Fill(cbUnit, fConnection, "select * from itemunits where storniert is null and active <> 0 order by itemunitname",
         "itemunitname", "itemunit_nr");
    Fill(cbCategory, fConnection,
         "select itemcategoryname, itemcategory_nr from itemcategory where storniert is null and itemcategory_nr <> "
         "'{11111111-1111-1111-1111-111111111111}' order by itemcategoryname",
         "itemcategoryname", "itemcategory_nr");
    cbCategory->insertItem(0, "< Keine >", QString::fromLatin1(HLEmptyGuid));
    fNoEvents = before;
}

bool TFrmProjectItemEdit::Open(THLProjectItemEditArgs& args) {
    fArgs = args;
    if (!args.ProjectItem_Nr.empty()) {
        if (!LoadData(args.ProjectItem_Nr)) return false;
        args = fArgs;
        return true;
    }
    fPresenter.Open(fArgs);
    args = fArgs;
    fState.SetUnmodified(obj->JSON());
    return true;
}

void TFrmProjectItemEdit::DisplayData() {
    const bool before = fNoEvents;
    fNoEvents = true;
    const THLProjectItemEditPresenter& p = fPresenter;
    Title = p.Title();
    dialogheader->SetText({HLQ(p.HeaderText())});
    edProject->Setproject_nr(p.ProjectNr);
    edUser->project_nr = p.ProjectNr;
    edUser->Setuser_nr(HLCheckGuidNotEmpty(p.UserNr) ? p.UserNr : std::string());
    edCatalogItem->SetCatalogitem_nr(HLCheckGuidNotEmpty(p.TemplateNr) ? p.TemplateNr : std::string());
    edName->setText(HLQ(p.Name));
    memComment->setPlainText(HLQ(p.Comment));
    edLocation->setText(HLQ(p.Location));
    edDate->SetDate(p.Date);
    edQuantity->setValue(p.Quantity);
    lbDuration->setText(HLQ(HLMinutesToTimeString(p.Minutes, false) + " Std."));
    chkbxAccountable->setChecked(p.Billable);
    edPricePayable->setText(HLQ(MoneyText(p.UnitPayable())));
    edPriceAccountable->setText(HLQ(MoneyText(p.UnitAccountable())));
    Select(cbUnit, p.UnitNr);
    Select(cbCategory, p.CategoryNr);
    edVat->setValue(p.Vat);
    cbCurrency->Setcurrency_lcid(p.CurrencyLcid);
    for (int i = 0; i < 5; ++i) edUserdefined->SetUserFieldValue(i + 1, p.Userdefined[i]);
    const THLProjectItemData& d = p.Record();
    dialogheader->AssignValues(d.datecreated, d.creator_nr, d.lastchange, d.lastchangeby_nr);
    btnSaveAndNew->setVisible(fUser.HoldsRight(hlrights::NewProjectItem));
    ShowTotals();
    fNoEvents = before;
}

void TFrmProjectItemEdit::GetData() {
    THLProjectItemEditPresenter& p = fPresenter;
    p.ProjectNr = edProject->project_nr();
    p.UserNr = edUser->user_nr().empty() ? std::string(HLEmptyGuid) : edUser->user_nr();
    p.TemplateNr = edCatalogItem->Catalogitem_nr().empty() ? std::string(HLEmptyGuid) : edCatalogItem->Catalogitem_nr();
    p.Name = edName->text().toStdString();
    p.Comment = memComment->toPlainText().toStdString();
    p.Location = edLocation->text().toStdString();
    p.Date = edDate->Date();
    p.Billable = chkbxAccountable->isChecked();
    p.UnitNr = cbUnit->currentData().toString().toStdString();
    p.CategoryNr = cbCategory->currentData().toString().toStdString();
    p.Vat = edVat->value();
    p.CurrencyLcid = cbCurrency->currency_lcid();
    for (int i = 0; i < 5; ++i) p.Userdefined[i] = edUserdefined->UserFieldValue(i + 1);
    if (!p.IsBillingPeriod()) {
        // A billing-period item keeps its totals; the others take the typed unit prices and quantity.
        p.Quantity = edQuantity->value();
        p.Payable = MoneyOf(edPricePayable);
        p.Accountable = MoneyOf(edPriceAccountable);
    }
}

void TFrmProjectItemEdit::ShowTotals() {
    const THLProjectItemEditPresenter& p = fPresenter;
    edTotalPayable->setText(HLQ(MoneyText(p.TotalPayable())));
    edTotalAccountable->setText(HLQ(MoneyText(p.TotalAccountable())));
    const std::string symbol = HLGetCurrency(cbCurrency->currency_lcid());
    lbCurrencyPayable->setText(HLQ(symbol));
    lbCurrencyAccountable->setText(HLQ(symbol));
}

void TFrmProjectItemEdit::Displaystatus() {
    if (IsDisplayingData || fNoEvents) return;
    GetData();
    const THLProjectItemEditPresenter& p = fPresenter;
    ShowTotals();
    const bool period = p.IsBillingPeriod();
    const bool editable = p.Editable();
    const bool prices = fUser.HoldsRight(hlrights::PricesVisible);
    lbMessageBookingArchive->setVisible(p.IsArchived());
    edQuantity->setVisible(!period);
    lbDuration->setVisible(period);
    for (QWidget* w :
         {static_cast<QWidget*>(edCatalogItem), static_cast<QWidget*>(btnCatalogManager), static_cast<QWidget*>(edName),
          static_cast<QWidget*>(edDate), static_cast<QWidget*>(edLocation), static_cast<QWidget*>(cbCategory),
          static_cast<QWidget*>(edVat), static_cast<QWidget*>(cbCurrency), static_cast<QWidget*>(edQuantity),
          static_cast<QWidget*>(memComment), static_cast<QWidget*>(chkbxAccountable)})
        w->setEnabled(editable);
    edProject->setEnabled(editable || p.ProjectNr.empty());
    edUser->setEnabled(editable);
    cbUnit->setEnabled(editable && !period);
    edPricePayable->setEnabled(editable && !period);
    edPriceAccountable->setEnabled(editable && !period && p.Billable);
    for (QWidget* w : {static_cast<QWidget*>(edPricePayable), static_cast<QWidget*>(edPriceAccountable),
                       static_cast<QWidget*>(edTotalPayable), static_cast<QWidget*>(edTotalAccountable),
                       static_cast<QWidget*>(lbCurrencyPayable), static_cast<QWidget*>(lbCurrencyAccountable)})
        w->setVisible(prices);
    chkbxAddToCatalog->setVisible(!period && fUser.HoldsRight(hlrights::NewCatalogItems));
    chkbxAddToCatalog->setEnabled(editable && !period);
    tsdialogs::SetValidation(edProject, !p.ProjectNr.empty());
    tsdialogs::SetValidation(edName, !Trim(p.Name).empty());
    tsdialogs::SetValidation(edQuantity, p.Quantity != 0);
    tsdialogs::SetValidation(edPricePayable, p.Payable != Currency());
    tsdialogs::SetValidation(edPriceAccountable, !p.Billable || p.Accountable != Currency());
    edUserdefined->SetReadOnly(!editable);
    chkbxAddTextphrase->setEnabled(editable);
    const bool ok = p.SaveEnabled();
    btnOk->setEnabled(ok);
    btnSave->setEnabled(ok);
    btnSaveAndNew->setEnabled(ok);
    btnCancel->setText(HLQ(p.CancelCaption()));
    dialogheader->SetTitel(HLQ(HLSetModifiedMarker(Title, p.Changed() && fUser.HoldsRight(hlrights::EditProjectItem))));
}

bool TFrmProjectItemEdit::SaveData() {
    GetData();
    const bool ok = fPresenter.Save();
    if (!ok && fPresenter.FocusCurrency) cbCurrency->setFocus();
    if (ok && chkbxAddToCatalog->isChecked() && chkbxAddToCatalog->isVisible()) fPresenter.AddToCatalog();
    if (ok && chkbxAddTextphrase->isVisible() && chkbxAddTextphrase->isChecked() && !Trim(fPresenter.Comment).empty())
        HLAddTextphrase(fConnection, fUser, fPresenter.Comment, hltpProjectitems, false);
    Displaystatus();
    return ok;
}

void TFrmProjectItemEdit::NewData() {
    fPresenter.StartNew();
    fArgs.ProjectItem_Nr = fPresenter.Record().projectitem_nr;
    chkbxAddToCatalog->setChecked(false);
    chkbxAddTextphrase->setChecked(false);
    IsDisplayingData = true;
    DisplayData();
    IsDisplayingData = false;
    edName->setFocus();
}

bool ShowProjectItemEdit(QWidget* owner, std::string& projectitemNr, const std::string& project_nr,
                         const std::string& user_nr, const std::string& client_nr, TDateTime itemDate,
                         TDateTime rangeFrom, TDateTime rangeTill, bool fromDateRange, THLADConnection* connection,
                         const THLUserContext* user) {
    const THLUserContext& u = user ? *user : HLCurrentUser();
    if (!THLProjectItemEditPresenter::MayOpen(u)) return false;
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!c) return false;
    TFrmProjectItemEdit form(HLGetOwnerForm(owner), *c, u, SysConfiguration ? SysConfiguration->invoice_default_vat : 0,
                             SysConfiguration ? SysConfiguration->currency_lcid : 0);
    form.CenterOnOwner = true;
    THLProjectItemEditArgs args;
    args.ProjectItem_Nr = projectitemNr;
    args.Project_Nr = project_nr;
    args.User_Nr = user_nr;
    args.Client_Nr = client_nr;
    args.ItemDate = itemDate;
    args.RangeFrom = rangeFrom;
    args.RangeTill = rangeTill;
    args.FromDateRange = fromDateRange;
    if (!client_nr.empty()) form.edProject->Setclient_nr(client_nr);
    if (!form.Open(args)) return false;
    projectitemNr = args.ProjectItem_Nr;
    return form.exec() == QDialog::Accepted;
}

} // namespace hl
