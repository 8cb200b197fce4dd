// labels: ui sqlite
// A project set to notify on a changed state, saved with a new state in the project dialog the library opens: with
// recipients the notification goes to them as it is, without recipients the report mail to the client's main
// contact opens in its dialog first. The mail program is the edge: a stand-in in PATH writes down what it was given.
#include "screens/library/widgets/tests/HLDesktopLibraryLists.h"

#include "tests/support/HLTestSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace hl::test::library {
namespace {

class ProjectNotification : public ProjectDialogLists {
protected:
    void SetUp() override {
        ProjectDialogLists::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        WriteFile(fMail / "bin/xdg-email",
                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > \"" + fMail / "args" + "\"\n");
        std::filesystem::permissions(fMail / "bin/xdg-email", std::filesystem::perms::owner_all);
    }
    // What the mail program was given, its arguments separated by "|"; empty when it did not run.
    std::string Handed() const {
        return std::filesystem::exists(fMail / "args") ? ReadFile(fMail / "args") : std::string();
    }
    TempDir fMail{"hlnotify"};
};

TEST_P(ProjectNotification, AChangedStateSendsTheNotificationOrTheClientsReport) {
    const char* const path = std::getenv("PATH");
    ScopedEnv inPath("PATH", fMail / "bin" + ":" + (path ? path : ""));
    const struct {
        const char* Name;
        const char* Recipients;
        std::vector<std::string> Asks; // the modal windows (their classes)
        std::vector<std::string> Handed;
    } cases[] = {
        {"to the recipients",
         "bau@example.test",
         {},
         {"|--subject|Horalog Benachrichtigung|", "Projekt: Neubau", "|bau@example.test|"}},
        {"to the client's main contact", "", {"hl::TFrmEmailReport"}, {"|--subject|Horalog: |", "|lea@example.de|"}},
    };
    int state = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(fMail / "args");
        Exec("update projects set notifyonstatechange = 1, notifyonstatechangerecepients = :to, "
             "notifyonstatechangetext = '' where project_nr = :main",
             THLDBParams::Texts({{"to", c.Recipients}, {"main", Id(21)}}));
        Commit();
        const std::unique_ptr<TfrmProjectEdit> form = ProjectDialog();
        ASSERT_TRUE(form);
        const int index = form->cbState->findData(state = state == 0 ? 1 : 0);
        ASSERT_GE(index, 0);
        form->cbState->setCurrentIndex(index);
        TModalScript modals;
        modals.Steps.push_back([](QWidget& modal) {
            if (auto* dialog = qobject_cast<QDialog*>(&modal)) dialog->accept();
        });
        form->btnSave->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(modals.Classes(), c.Asks);
        EXPECT_EQ(
            Rows("select count(*) from projects where project_nr = :nr and state = " + std::to_string(state), Id(21)),
            1)
            << "saved";
        const std::string handed = Handed();
        for (const std::string& part : c.Handed)
            EXPECT_NE(handed.find(part), std::string::npos) << part << " in " << handed;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectNotification, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
