// The project dialog's main project, main workgroup, type, colour and security level.
#include "screens/projects/widgets/FormHLPickerProject.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"
#include "ui/components/qdColorPickerButton.h"
#include "ui/exchange/FormEmailtextEdit.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/qdHLConnect.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace hl {

namespace {

// The error colour of a field that must still be filled in.
const char* Validation(bool invalid) {
    // An empty style sheet takes the colour off again, so DisplayFields can set the result on each
    // status change, valid or not.
    return invalid ? "background-color: rgb(241, 176, 107);" : "";
}

// The pickers may give HLEmptyGuid for "nothing chosen", while the inputs hold an empty string for
// it. ReadFields passes picker numbers through here, so that later tests such as
// PricetableNr.empty() hold; any other number comes back unchanged.
std::string Key(const std::string& nr) {
    return nr == HLEmptyGuid ? std::string() : nr;
}

// One opener shared by all project dialogs, set to HLProjectsOpenPricetable on the first call. It
// is returned by reference because SetPricetableOpener assigns through it.
TfrmProjectEdit::THLPricetableOpener& PricetableOpener() {
    static TfrmProjectEdit::THLPricetableOpener opener = HLProjectsOpenPricetable;
    return opener;
}

} // namespace

// Also reaches dialogs already built, since their handler asks PricetableOpener() at each call. A
// dialog built while the opener was empty got no handler in BuildRatePages, and this call does not
// give it one.
void TfrmProjectEdit::SetPricetableOpener(THLPricetableOpener opener) {
    PricetableOpener() = std::move(opener);
}

// Builds the pages of pcBillingRate and connects the price list and number buttons. pcBillingRate,
// tsRateProject and btnAutoIncNumber must exist before the call. The pages are appended in the
// order project, main project, user, price list; DisplayFields turns RatePage straight into a page
// index, so a page moved or inserted here needs the same change in the enumeration.
void TfrmProjectEdit::BuildRatePages(QFormLayout* rateForm) {
    // A handler already set in the environment is kept; the dialog's own one only fills the gap.
    if (!fPresenter.Env.EditEmailtext)
        fPresenter.Env.EditEmailtext = [this](std::string& text) {
            return ShowEmailtextEdit(this, text, fPresenter.Env.Context);
        };
    // Without an opener the handler stays empty, and DisplayFields then hides btnPricetableEdit.
    if (!fPresenter.Env.EditPricetable && PricetableOpener())
        fPresenter.Env.EditPricetable = [this](const std::string& nr) {
            return PricetableOpener()(fPresenter.Env.Context, this, nr);
        };
    pcBillingRate->addWidget(tsRateProject);
    // "Hauptprojekt": the main project's rate, read-only
    tsRateMainProject = new QWidget(pcBillingRate);
    auto* mainRate = new QFormLayout(tsRateMainProject);
    mainRate->setContentsMargins(0, 0, 0, 0);
    lbPriceMP = new QLabel(tsRateMainProject);
    lbBillingUnitMP = new QLabel(tsRateMainProject);
    lbRoundingMP = new QLabel(tsRateMainProject);
    lbMessagePricelistFromMP = new QLabel(
        "Das Hauptprojekt zieht seinen Preis aus einer Preistabelle. Um die Preistabelle des Hauptprojekts verwenden "
        "zu können, müssen Sie für das Projekt als Abrechnungssatz \"Aus Preisliste\" wählen und die Preisliste des "
        "Projekts auf \"< Ohne >\" setzen.",
        tsRateMainProject);
    lbMessagePricelistFromMP->setWordWrap(true);
    mainRate->addRow("Preis pro Einheit", lbPriceMP);
    mainRate->addRow("Abrechnungseinheit", lbBillingUnitMP);
    mainRate->addRow("Zeitstempel runden beim Erfassen", lbRoundingMP);
    mainRate->addRow(lbMessagePricelistFromMP);
    pcBillingRate->addWidget(tsRateMainProject);
    // "Mitarbeiter": the logged-in user's rate, read-only
    tsRateUser = new QWidget(pcBillingRate);
    auto* userRate = new QFormLayout(tsRateUser);
    userRate->setContentsMargins(0, 0, 0, 0);
    lbPriceUser = new QLabel(tsRateUser);
    lbBillingUnitUser = new QLabel(tsRateUser);
    userRate->addRow("Preis pro Einheit", lbPriceUser);
    userRate->addRow("Abrechnungseinheit", lbBillingUnitUser);
    pcBillingRate->addWidget(tsRateUser);
    // "Preisliste"
    tsRatePricetable = new QWidget(pcBillingRate);
    auto* tableRate = new QVBoxLayout(tsRatePricetable);
    tableRate->setContentsMargins(0, 0, 0, 0);
    // Only connected to its data here. ShowFields opens it, after it has given it the item date.
    cbPricetable = new THLPricetablePickerCombobox(tsRatePricetable);
    cbPricetable->Core().Connection = fPresenter.Env.Connection;
    cbPricetable->Core().Context = fPresenter.Env.Context;
    btnPricetableEdit = new QPushButton("Preisliste bearbeiten", tsRatePricetable);
    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(cbPricetable, 1);
    tableRow->addWidget(btnPricetableEdit);
    tableRate->addLayout(tableRow);
    lbParentPricelist = new QLabel(tsRatePricetable);
    tableRate->addWidget(lbParentPricelist);
    tableRate->addStretch(1);
    pcBillingRate->addWidget(tsRatePricetable);
    rateForm->addRow(pcBillingRate);
    HLConnect(cbPricetable, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        // While fShowing is set the dialog is filling its own controls, so a moved index is no
        // entry by the user and must not count as a change.
        if (fShowing) return;
        Changed();
    });
    HLConnect(btnPricetableEdit, &QPushButton::clicked, this, [this] {
        Changed();
        // On false nothing was edited that has to be shown, so the list and the status stay as
        // they are.
        if (!fPresenter.EditPricetable()) return;
        // Rereading can move the index and so raise currentIndexChanged, which fShowing keeps from
        // counting as a change. The former value is put back instead of false, so that a display
        // already under way keeps its guard.
        const bool showing = fShowing;
        fShowing = true;
        cbPricetable->Reread(); // names and versions may have changed
        fShowing = showing;
        Displaystatus();
    });
    // The number is made in the presenter, so Show() must follow to bring it into the controls.
    // Changed() comes before both, so that entries already made are dealt with before the controls
    // are filled anew.
    HLConnect(btnAutoIncNumber, &QPushButton::clicked, this, [this] {
        Changed();
        fPresenter.NewProjectnumber();
        Show();
    });
}

// Builds the main project row, the workgroup group with its hint, and the box for type, colour and
// security level. baseForm must already be installed on a widget, as the parents are taken from
// it, and btnMainProjectEdit must exist.
void TfrmProjectEdit::BuildFieldControls(QFormLayout* baseForm, QVBoxLayout* left, QWidget* description) {
    QWidget* base = baseForm->parentWidget();
    cbMainproject = new THLPickProject(base);
    cbMainproject->Connection = fPresenter.Env.Connection;
    cbMainproject->Context = fPresenter.Env.Context;
    cbMainproject->Title = "Hauptprojekt wählen";
    HLInstallProjectPicker(*cbMainproject, HLProjectsEnvironmentOf(fPresenter.Env.Context));
    auto* mainRow = new QWidget(base);
    auto* mainBox = new QHBoxLayout(mainRow);
    mainBox->setContentsMargins(0, 0, 0, 0);
    mainBox->addWidget(cbMainproject, 1);
    // The button is made elsewhere; as a child of the row it is shown, hidden and deleted with it.
    btnMainProjectEdit->setParent(mainRow);
    mainBox->addWidget(btnMainProjectEdit);
    baseForm->addRow("Hauptprojekt", mainRow);
    HLConnect(cbMainproject, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fShowing) return;
        Changed();
    });

    gbWorkgroup = new QGroupBox("Hauptarbeitsgruppe", base->parentWidget());
    auto* workgroupBox = new QVBoxLayout(gbWorkgroup);
    cbCreatedWorkgroup = new THLWorkgroupPicker(gbWorkgroup);
    cbCreatedWorkgroup->Connection = fPresenter.Env.Connection;
    cbCreatedWorkgroup->Context = fPresenter.Env.Context;
    workgroupBox->addWidget(cbCreatedWorkgroup);
    // Inserting at the index of the description puts the group directly above it. If the
    // description were not in this layout, indexOf would give -1 and the group would go to the
    // end.
    left->insertWidget(left->indexOf(description), gbWorkgroup);
    lbNoWorkgroupAssigned = new QLabel("Dem Projekt wurde noch keine Arbeitsgruppe zugeordnet!", base->parentWidget());
    lbNoWorkgroupAssigned->setObjectName("lbNoWorkgroupAssigned");
    lbNoWorkgroupAssigned->setStyleSheet("color: rgb(192, 0, 0);");
    // The index is asked for again because the group has moved the description down: from 2 to 3,
    // say, so the label takes 3 and stands between the group and the description.
    left->insertWidget(left->indexOf(description), lbNoWorkgroupAssigned);
    HLConnect(cbCreatedWorkgroup, &THLCustomPicker::SelectionChanged, this, [this] {
        if (fShowing) return;
        Changed();
    });

    auto* more = new QGroupBox(base->parentWidget());
    auto* moreForm = new QFormLayout(more);
    cbProjecttype = new QComboBox(more);
    cbColor = new TqdColorPickerButton(more);
    cbColor->SetDefaultText("Ohne Farbe");
    cbColor->SetCustomText("Weitere Farben");
    cbSecuritylevel = new QComboBox(more);
    // The level is kept as item data as well; ShowFields and ReadFields go by this data, not by
    // the position in the list.
    for (int level = 0; level <= 5; ++level)
        cbSecuritylevel->addItem(QString::fromStdString(HLGetSecuritytext(level)), level);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(cbProjecttype, 1);
    typeRow->addWidget(new QLabel("Farbe", more));
    typeRow->addWidget(cbColor);
    moreForm->addRow("Projekttyp", typeRow);
    moreForm->addRow("Sicherheitsstufe", cbSecuritylevel);
    left->addWidget(more);
    for (QComboBox* c : {cbProjecttype, cbSecuritylevel})
        HLConnect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { Changed(); });
    HLConnect(cbColor, &TqdColorPickerButton::Change, this, [this] { Changed(); });
    HLConnect(cbColor, &TqdColorPickerButton::DefaultSelected, this, [this] {
        // Cleared before Changed(), so that reading the button then gives 0 and not the colour
        // chosen before.
        cbColor->SetSelectionColor(0); // none
        Changed();
    });
}

// Fills the controls from the presenter's inputs and state; ReadFields is the way back. Both build
// methods must have run, and cbFulltimestampMode must have its entries, because the main project's
// rounding text is taken from them.
void TfrmProjectEdit::ShowFields() {
    const THLProjectDialogInputs& in = fPresenter.Inputs;
    cbMainproject->Setclient_nr(in.ClientNr);
    cbMainproject->Setproject_nr(in.MainProjectNr);
    cbCreatedWorkgroup->SetWorkgroup_nr(in.WorkgroupNr);
    // the active types, read again on every display (a type may have been added meanwhile)
    cbProjecttype->clear();
    // The blank entry means "no type": its empty data becomes an empty ProjecttypeNr in
    // ReadFields. It must stay first, as index 0 is also the fallback for the selection below.
    cbProjecttype->addItem(QString(), QString());
    THLDBQueryPtr q;
    try {
        q = HLDBOpenSql(&fPresenter.Env.C(),
                        "select projecttype_nr,icon,typename from projecttypes where storniert is null and "
                        "active <> 0 order by typename",
                        THLDBParams(), true);
    } catch (const std::exception&) {
        q = nullptr; // the database core has told the user
    }
    // Without a query the list has just its blank entry, and the rest of the dialog is still
    // filled.
    if (q)
        for (; !q->Eof(); q->Next())
            cbProjecttype->addItem(QString::fromStdString(q->FieldByName("typename").AsString()),
                                   QString::fromStdString(q->FieldByName("projecttype_nr").AsString()));
    // A type not in the list, for example one no longer active, gives -1 from findData, which max
    // raises to 0, the blank entry.
    cbProjecttype->setCurrentIndex(std::max(0, cbProjecttype->findData(QString::fromStdString(in.ProjecttypeNr))));
    cbColor->SetSelectionColor(static_cast<int>(in.Color));
    // Level 3 is found at index 3; a level outside 0 to 5 gives -1 and so shows the first entry,
    // level 0.
    cbSecuritylevel->setCurrentIndex(std::max(0, cbSecuritylevel->findData(in.Securitylevel)));
    cbPricetable->SetItemdate(Date());
    // Opened on the first display and after that only if it is no longer active. The number is set
    // afterwards, on the open list.
    if (!cbPricetable->Active()) cbPricetable->Open();
    // The reverse of Key(): the picker is given HLEmptyGuid for "no price list".
    cbPricetable->SetPricetable_id_Nr(in.PricetableNr.empty() ? std::string(HLEmptyGuid) : in.PricetableNr);
    const THLProjectDialogState& st = fPresenter.State();
    const QLocale german(QLocale::German, QLocale::Germany);
    // The German locale is fixed, whatever the system's settings: 1234.5 is shown as 1.234,50.
    lbPriceMP->setText(german.toString(st.PricePerUnitMP.ToDouble(), 'f', 2));
    lbBillingUnitMP->setText(QString::number(st.BillingUnitMP) + " min");
    QString rounding = cbFulltimestampMode->itemText(st.FulltimestampModeMP);
    // Mode 0 shows its entry alone. Any other mode adds the threshold, so with 5 the text ends in
    // "mindestens 5 Minuten angefallen".
    if (st.FulltimestampModeMP != 0)
        rounding += QString(", Nur runden wenn mindestens %1 Minuten angefallen").arg(st.FulltimestampThresholdMP);
    lbRoundingMP->setText(rounding);
    const THLProjectPricePreset user = fPresenter.UserRate();
    lbPriceUser->setText(german.toString(user.Price.ToDouble(), 'f', 2));
    lbBillingUnitUser->setText(QString::number(user.BillingUnit) + " min");
}

// Takes the controls over into the presenter's inputs, with "nothing chosen" as an empty string
// throughout.
void TfrmProjectEdit::ReadFields() {
    THLProjectDialogInputs& in = fPresenter.Inputs;
    const std::string mainNr = Key(cbMainproject->project_nr());
    // The name is looked up only when another main project was chosen, which spares the lookup on
    // other changes. Number and text are set together so that they always match; clearing the
    // project clears the text without a lookup.
    if (mainNr != in.MainProjectNr) {
        in.MainProjectNr = mainNr;
        in.MainProjectText =
            mainNr.empty() ? std::string() : HLGetProjectname(mainNr, false, true, &fPresenter.Env.C());
    }
    in.WorkgroupNr = Key(cbCreatedWorkgroup->Workgroup_nr());
    in.ProjecttypeNr = cbProjecttype->currentData().toString().toStdString();
    in.Color = static_cast<TColor>(cbColor->SelectionColor());
    in.Securitylevel = cbSecuritylevel->currentData().toInt();
    // Before ShowFields has opened the picker it has no choice to offer, so the number in the
    // inputs is left alone.
    if (cbPricetable->Active()) in.PricetableNr = Key(cbPricetable->Pricetable_id_Nr());
}

// Applies the presenter's status to the controls without changing the inputs. The read-only state
// is added here for the controls whose status flag is combined with it.
void TfrmProjectEdit::DisplayFields(const THLProjectDialogStatus& s) {
    const bool ro = fPresenter.State().IsReadOnly;
    cbMainproject->setEnabled(s.AssignmentEnabled && !ro);
    cbMainproject->setStyleSheet(Validation(s.MainProjectInvalid));
    gbWorkgroup->setVisible(s.WorkgroupGroupVisible);
    lbNoWorkgroupAssigned->setVisible(s.NoWorkgroupAssigned);
    cbCreatedWorkgroup->setEnabled(s.WorkgroupGroupEnabled && !ro);
    cbCreatedWorkgroup->setStyleSheet(Validation(s.WorkgroupInvalid));
    cbProjecttype->setEnabled(s.TypeEnabled);
    // The parent is the box that also holds colour and security level, so read-only disables all
    // three at once. When the box is enabled again, the type stays disabled if TypeEnabled is
    // false.
    cbProjecttype->parentWidget()->setEnabled(!ro);
    btnAutoIncNumber->setEnabled(!ro);
    pcBillingRate->setCurrentIndex(static_cast<int>(s.RatePage)); // the pages in the order of the enumeration
    lbMessagePricelistFromMP->setVisible(s.MessagePricelistFromMP);
    rbKostenPreistabelle->setVisible(fPresenter.Env.SysConfig().ModuleActivePricetables);
    cbPricetable->setEnabled(s.RatePricetableEnabled);
    // the price lists and the prices seen, and a price-table dialog to open them in
    btnPricetableEdit->setVisible(static_cast<bool>(fPresenter.Env.EditPricetable) &&
                                  fPresenter.Env.Right(hlrights::ViewPricetables) &&
                                  fPresenter.Env.Right(hlrights::PricesVisible));
    // This test relies on Key() having turned HLEmptyGuid into an empty string; otherwise the
    // button would be enabled with no price list chosen.
    btnPricetableEdit->setEnabled(!fPresenter.Inputs.PricetableNr.empty());
    lbParentPricelist->setText(QString::fromStdString(fPresenter.ParentPricelistText()));
    // The text is set first because the visibility depends on it: with no text the label stays
    // hidden even if the status asks for it.
    lbParentPricelist->setVisible(s.ParentPricelistVisible && !lbParentPricelist->text().isEmpty());
}

} // namespace hl
