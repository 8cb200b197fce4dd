// labels: ui sqlite
// The sweep (HLDesktopLibrarySweep.h) through the record dialogs of the prices', documents' and phrases' areas with
// the library installed: the project item and document dialogs, the price table dialog with its rates and day-rate
// pages, the service templates' manager, the template dialog and its selection, the text phrase picker. Each dialog
// is made as the program's opener makes it; every enabled button and every enabled entry of its lists must show an
// effect.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/documents/HLFuncsDMS.h"
#include "screens/documents/widgets/FormDocumentEdit.h"
#include "screens/history/widgets/FormQDHLPickerTextphrase.h"
#include "screens/prices/widgets/FormCatalogItemEdit.h"
#include "screens/prices/widgets/FormCatalogItems.h"
#include "screens/prices/widgets/FormPricetableEdit.h"
#include "screens/prices/widgets/FormProjectItemEdit.h"
#include "screens/prices/widgets/qdHLTreeCatalogItems.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <QPushButton>

#include <fstream>

namespace hl::test::library {
namespace {

std::unique_ptr<QWidget> ProjectItemDialog(Sweep& s) {
    auto form = std::make_unique<TFrmProjectItemEdit>(nullptr, *s.Connection(), s.Me(), s.Sys().invoice_default_vat,
                                                      s.Sys().currency_lcid);
    THLProjectItemEditArgs args;
    args.ProjectItem_Nr = Id(85);
    if (!form->Open(args)) return nullptr;
    return form;
}

// The plan of the main project as the document store keeps it (AddPrices).
std::unique_ptr<QWidget> DocumentDialog(Sweep& s) {
    auto form = std::make_unique<TfrmDocumentEdit>(nullptr, *s.Connection(), s.Me(),
                                                   THLDocumentEditSettings::Of(s.Sys()), nullptr, s.Context());
    form->Sys = &s.Sys(); // the document store the dialog's "Öffnen" views through

    THLDocumentEditArgs args;
    args.Document_Nr =
        HLDBOpenSQLFieldValue(s.Connection(), "select document_nr from documents where title = 'Lageplan'", "");
    args.Project_Nr = Id(21);
    args.Client_Nr = Id(5);
    if (args.Document_Nr.empty() || !form->Open(args)) return nullptr;
    return form;
}

std::unique_ptr<QWidget> PricetableDialog(Sweep& s) {
    auto form =
        std::make_unique<TfrmPricetableEdit>(nullptr, *s.Connection(), s.Me(), s.Sys().currency_lcid, s.Context());
    std::string nr = Id(140);
    if (!form->Open(nr)) return nullptr;
    return form;
}

std::unique_ptr<QWidget> CatalogManager(Sweep& s) {
    return std::make_unique<TfrmCatalogItemManager>(nullptr, *s.Connection(), s.Me(), s.Context());
}

std::unique_ptr<QWidget> CatalogItemDialog(Sweep& s) {
    auto form = std::make_unique<TFrmCatalogItemEdit>(nullptr, *s.Connection(), s.Me(), s.Sys().invoice_default_vat);
    std::string nr = Id(171);
    if (!form->Open(nr)) return nullptr;
    return form;
}

std::unique_ptr<QWidget> CatalogSelection(Sweep& s) {
    auto form = std::make_unique<TfrmCatalogItems>(nullptr, *s.Connection(), s.Me(), true, s.Context());
    form->StartupCatalogItem_nr = Id(171);
    return form;
}

std::unique_ptr<QWidget> TextphrasePicker(Sweep& s) {
    THLTextphrasePickerEnv env;
    env.Connection = s.Connection();
    env.User = &s.Me();
    env.Context = s.Context(); // as the library installs the picker
    auto form = std::make_unique<TFrmQDHLPickerTextphrase>(nullptr, env);
    form->AllowNew = true;
    form->Open(100, "");
    return form;
}

const std::vector<TSweepRow>& PriceRows() {
    static const std::vector<TSweepRow> rows = {
        {"Leistung", "", ProjectItemDialog},
        {"Dokument", "", DocumentDialog},
        {"Preisliste", "", PricetableDialog},
        {"Preisliste", "Abrechnungssätze", PricetableDialog},
        {"Preisliste", "Tages-/ Uhrzeitabhängige Tarife", PricetableDialog},
        {"Leistungsvorlagen", "", CatalogManager},
        {"Leistungsvorlage", "", CatalogItemDialog},
        {"Auswahl Leistungsvorlagen", "", CatalogSelection},
        {"Textbausteine", "", TextphrasePicker},
    };
    return rows;
}
const TSwept kPriceRowsSwept(&PriceRows);

class SweepPrices : public SweepOnRecords {
protected:
    void SetUp() override {
        SweepOnRecords::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddPrices();
    }
};

TEST_P(SweepPrices, PriceDocumentAndPhraseDialogsEveryEnabledEntryShowsAnEffect) {
    for (const TSweepRow& row : PriceRows()) SweepRow(row);
}

// The template picker of the project item dialog chooses from the catalogue's selection: the chosen template
// fills the item.
TEST_P(SweepPrices, TheProjectItemsTemplatePickerChoosesFromTheCatalogue) {
    std::unique_ptr<QWidget> window = ProjectItemDialog(*this);
    ASSERT_TRUE(window);
    auto& form = static_cast<TFrmProjectItemEdit&>(*window);
    form.show();
    std::string shown;
    fModals->Steps.push_back([&shown](QWidget& modal) {
        auto* selection = qobject_cast<TfrmCatalogItems*>(&modal);
        if (selection && FocusRow(selection->vtvCatalogitems->Tree(), Id(171))) {
            shown = selection->windowTitle().toStdString();
            selection->btnOk->click();
        }
        if (modal.isVisible()) TModalScript::Reject(modal);
    });
    form.edCatalogItem->Button()->trigger();
    EXPECT_EQ(shown, "Auswahl") << ::testing::PrintToString(fModals->Opened);
    EXPECT_EQ(form.edCatalogItem->Catalogitem_nr(), Id(171));
    EXPECT_EQ(form.edName->text().toStdString(), "Dachziegel");
}

// "Öffnen" of a stored document's dialog opens the document's file on the desktop.
TEST_P(SweepPrices, TheDocumentDialogOpensTheStoredDocument) {
    std::unique_ptr<QWidget> window = DocumentDialog(*this);
    ASSERT_TRUE(window);
    auto& form = static_cast<TfrmDocumentEdit&>(*window);
    form.show();
    form.btnOpen->click();
    std::string shownTexts;
    for (const auto& d : fDialogs->Shown) shownTexts += d.Caption + ": " + d.Text + "\n";
    ASSERT_EQ(fShellOpen.FOpened.size(), 1u) << shownTexts;
    EXPECT_NE(fShellOpen.FOpened.front().find("Lageplan"), std::string::npos) << fShellOpen.FOpened.front();
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepPrices, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
