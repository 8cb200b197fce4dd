#pragma once
// The price table dialog through its widgets on a database at the program's level: a new price table asks to be
// saved before its rates open (No stays on "Details", Yes saves it with its default rate, which the rate page then
// lists), the day-factor page follows its check box, the cancel button's caption follows the changes, a refused
// price in the rate list shows its message above the list, and closing reads the price cache again. One test file
// per kind instantiates the suite.
#include "screens/prices/widgets/FormPricetableEdit.h"

#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/prices/HLPrices.h"
#include "screens/prices/widgets/qdHLTreePricegroupRates.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>

namespace hl::test::prices {

using patchlevel::Id;

class PricetableEditWidget : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder(C()).User().Key(Id(1)).FirstName("Anna").LastName("Alt").Insert();
        THLDBParams group;
        group.Add("g", Variant(std::string(kHLDefaultPricegroupNr)));
        if (Count("select count(*) from pricegroups where pricegroup_nr = :g", group) == 0)
            Exec("insert into pricegroups (pricegroup_nr, pricegroupname, active) values (:g, 'Standard', 1)", group);
        Commit();
        C()->HLUserNr = Id(1);
        fUser = LoginWithOwnRights(*C(), Id(1),
                                   {hlrights::ViewPricetables, hlrights::NewPricetables, hlrights::EditPricetables,
                                    hlrights::DeletePricetables});
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        HLClearPricetables();
        PatchlevelDatabase::TearDown();
    }
    std::shared_ptr<TScriptedDialogs> Answer(int answer) {
        auto dialogs = std::make_shared<TScriptedDialogs>(answer);
        HLSetDialogInteraction(dialogs);
        return dialogs;
    }
    QApplication& fApp = HLTestApplication(); // before the first widget
    THLUserContext fUser;
};

TEST_P(PricetableEditWidget, ANewPriceTableIsSavedBeforeItsRatesOpen) {
    if (IsSkipped()) GTEST_SKIP();
    TfrmPricetableEdit form(nullptr, *C(), fUser);
    std::string nr;
    ASSERT_TRUE(form.Open(nr));
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form.windowTitle().toStdString(), "Preisliste anlegen");
    EXPECT_FALSE(form.pcMain->isTabEnabled(2)) << "no day factors yet";
    form.chkbxDayFactorsActive->setChecked(true);
    EXPECT_TRUE(form.pcMain->isTabEnabled(2));
    form.chkbxDayFactorsActive->setChecked(false);

    auto dialogs = Answer(HLDialogIdOK);
    form.pcMain->setCurrentIndex(1);
    EXPECT_EQ(form.pcMain->currentIndex(), 0) << "no name yet";
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    EXPECT_EQ(dialogs->Texts.front(), "Bitte geben Sie erst eine Bezeichnung ein.");

    QTest::keyClicks(form.edPricetablename, "Projektpreise");
    EXPECT_EQ(form.btnCancel->text().toStdString(), "Abbruch");
    dialogs = Answer(HLDialogIdNo);
    form.pcMain->setCurrentIndex(1);
    EXPECT_EQ(form.pcMain->currentIndex(), 0) << "No stays on the details";
    EXPECT_TRUE(form.Presenter().IsNew());

    Answer(HLDialogIdYes);
    form.pcMain->setCurrentIndex(1);
    EXPECT_EQ(form.pcMain->currentIndex(), 1);
    EXPECT_FALSE(form.Presenter().IsNew());
    TqdHLListCore& rates = form.vtvPricegroupRates->Core();
    ASSERT_EQ(rates.Nodes().Root().Children.size(), 1u) << "the default rate";
    EXPECT_EQ(form.btnCancel->text().toStdString(), "Schließen");

    // A refused price: its message above the list, nothing written.
    const std::string rate = rates.Nodes().Root().Children.front()->Key;
    form.vtvPricegroupRates->Binding().AcceptCellText(rates, rate, hlpgrcPricePerUnit, "-1");
    EXPECT_TRUE(form.lbMessageRates->isVisibleTo(&form));
    EXPECT_EQ(form.lbMessageRates->text().toStdString(), "Sie können hier keinen negativen Preis eingeben.");

    THLPricetableRef found;
    EXPECT_FALSE(HLFindPricetable(form.Presenter().Record().pricetable_id_nr, found, Date(), *C()));
    form.reject();
    EXPECT_TRUE(HLFindPricetable(form.Presenter().Record().pricetable_id_nr, found, Date(), *C()))
        << "closing, also with Cancel, reads the prices again";
}

TEST_P(PricetableEditWidget, WithoutTheEditRightTheDataIsReadOnly) {
    if (IsSkipped()) GTEST_SKIP();
    fUser = LoginWithOwnRights(*C(), Id(1), {hlrights::ViewPricetables});
    TfrmPricetableEdit form(nullptr, *C(), fUser);
    std::string nr;
    ASSERT_TRUE(form.Open(nr));
    form.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.edPricetablename->isEnabled());
    EXPECT_FALSE(form.btnOk->isEnabled());
    EXPECT_TRUE(form.btnCancel->isEnabled());
    std::string none;
    THLUserContext nobody;
    EXPECT_FALSE(ShowPricetableEdit(nullptr, none, C(), &nobody)) << "without the view right the dialog does not open";
}

} // namespace hl::test::prices
