// labels: sqlite ui
// The user dialog's wiring: typed login names in upper case, the caption's marker and the buttons after an input,
// the login panel of the login modes, and a failing save focusing its control. The program starts on a new
// database and the viewer logs in with the rights of his own group.
#include "screens/users/widgets/FormUserEdit.h"

#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestProgramStartFixture.h"
#include "tests/support/HLTestQt.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace hl {
namespace {

class FormUserEdit : public test::ProgramStartDatabase {
protected:
    // Vera may edit users and create them.
    void Rows(test::TDataBuilder& data) override {
        data.UserWithRights(kViewer, "VERA", {hlrights::ViewUsers, hlrights::EditUsers, hlrights::NewUser});
    }
    // The dialog's environment in the window Vera opens it from.
    THLUserEditEnvironment Environment() { return HLUserEditEnvironmentOf(fStart->ContextPtr(kViewer)); }

    static constexpr const char* kViewer = "{00000000-0000-0000-0000-000000000001}";
};

struct TDialog {
    THLUserEditPresenter Presenter;
    TFrmUserEdit Form;
    TDialog(THLADConnection& connection, const THLUserEditEnvironment& env)
        : Presenter(connection, env), Form(Presenter, {{"{00000000-0000-0000-0000-000000000008}", "Nord"}}) {}
};

THLUserData Stored() {
    THLUserData d;
    d.user_nr = "{00000000-0000-0000-0000-000000000003}";
    d.loginname = "CARL";
    d.lastname = "Clausen";
    d.active = true;
    d.hoursday = 8;
    d.billingunit = 60;
    d.accessmode = 1; // project time, the one module on
    d.pricegroup_nr = kHLDefaultPricegroupNr;
    return d;
}

TEST_P(FormUserEdit, InputsAndTheirState) {
    test::HLTestApplication();
    TDialog d(*C(), Environment());
    d.Presenter.SetRecord(Stored());
    d.Form.ShowForm(d.Presenter.DisplayData());
    d.Form.show();
    EXPECT_EQ(d.Form.windowTitle(), "Mitarbeiterdaten");
    EXPECT_FALSE(d.Form.OkButton()->isEnabled());
    EXPECT_EQ(d.Form.Password()->text().toStdString(), kHLPasswordPlaceholder);

    d.Form.Loginname()->clear();
    QTest::keyClicks(d.Form.Loginname(), "dora");
    EXPECT_EQ(d.Form.Loginname()->text(), "DORA");
    EXPECT_EQ(d.Form.windowTitle(), "Mitarbeiterdaten (*)");
    EXPECT_TRUE(d.Form.OkButton()->isEnabled());

    // Without a login the login panel goes.
    auto* mode = d.Form.findChild<QComboBox*>("cbLoginmode");
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->itemText(0), "Desktop und Web");
    mode->setCurrentIndex(mode->findData(hllmNoLogin));
    EXPECT_FALSE(d.Form.Loginname()->isVisible());
    mode->setCurrentIndex(mode->findData(hllmDesktopOnly));
    EXPECT_TRUE(d.Form.Loginname()->isVisible());
}

TEST_P(FormUserEdit, AFailingSaveFocusesItsControl) {
    test::HLTestApplication();
    test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
    TDialog d(*C(), Environment());
    d.Presenter.SetRecord(Stored());
    d.Form.ShowForm(d.Presenter.DisplayData());
    d.Form.show();
    d.Form.activateWindow();
    d.Form.Loginname()->clear();
    QTest::mouseClick(d.Form.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs->WasShown("Pflichteingabe", "Bitte geben Sie einen Benutzernamen ein."));
    EXPECT_EQ(d.Form.focusWidget(), d.Form.Loginname());
    EXPECT_TRUE(d.Form.isVisible());
}

TEST_P(FormUserEdit, ThePickersNewButtonOpensTheDialog) {
    test::HLTestApplication();
    const std::shared_ptr<const THLDesktopContext> context = fStart->ContextPtr(kViewer);
    HLUsersConnectPickerDialog(*context->Services, {});
    EXPECT_TRUE(context->Services->NewUser.has_value());
    int opened = 0;
    context->Services->NewUser = [&opened](QWidget*, THLADConnection*) {
        ++opened;
        return std::string();
    };
    THLPickerDialogEnvironment environment;
    environment.Context = context;
    TFrmQDHLPickerUser picker(nullptr, environment);
    QTest::mouseClick(picker.btnNew, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
}

// The entry every window opens the user dialog through: under user anonymisation another user's dialog and a new
// user's are refused with the rights message; while a user dialog is open no second one opens.
TEST_P(FormUserEdit, AnonymisationAndAnOpenUserDialogRefuseASecond) {
    test::HLTestApplication();
    test::TInstalledDialogs<test::TQueuedDialogs> dialogs;
    const std::string anonymised =
        "Rechtesystem|Durch die Mitarbeiteranonymisierung im Rechtesystem haben Sie keine Rechte den "
        "Mitarbeiterdialog zu öffnen.";
    HLSetAnonymousNames(true);
    for (const std::string& nr : {Stored().user_nr, std::string()}) {
        SCOPED_TRACE(nr);
        dialogs->Shown.clear();
        dialogs->Icons.clear();
        EXPECT_FALSE(ShowUserEdit(nullptr, nr, "", "", *C(), Environment()));
        EXPECT_EQ(dialogs->Shown, std::vector<std::string>{anonymised});
        EXPECT_EQ(dialogs->Icons, std::vector<std::string>{"icoShield"});
    }
    HLSetAnonymousNames(false);

    dialogs->Shown.clear();
    TDialog open(*C(), Environment());
    open.Presenter.SetRecord(Stored());
    open.Form.ShowForm(open.Presenter.DisplayData());
    open.Form.show();
    EXPECT_FALSE(ShowUserEdit(nullptr, Stored().user_nr, "", "", *C(), Environment()));
    EXPECT_EQ(dialogs->Shown,
              std::vector<std::string>{
                  "Dialog bereits geöffnet|Der Dialog \"Mitarbeiter\" ist bereits im Hintergrund geöffnet."});
}

INSTANTIATE_TEST_SUITE_P(Kinds, FormUserEdit, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& param) {
                             return std::string(test::patchlevel::KindName(param.param));
                         });

} // namespace
} // namespace hl
