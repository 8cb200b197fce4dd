// labels: ui
// The system page of the information dialogs: the facts of the source the dialog was given, read anew each time the
// page is opened, and the computer's own without one.
#include "desktop/horasync/FormAboutWebserver.h"

#include "core/qdFuncsFiles.h"
#include "tests/support/HLTestQt.h"

#include <QPlainTextEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(FormAboutWebserver, TheSystemPageShowsTheFactsOfItsSourceEachTimeItOpens) {
    test::HLTestApplication();
    THLSystemFacts facts;
    facts.ApplicationTitle = "HLZodaZuravi Desktop";
    facts.ProgramVersion = "1.0.0.1";
    facts.ProgramFile = "/opt/horasync/horasync";
    facts.OperatingSystem = "Linux 6.1.0 x86_64";
    facts.UserName = "anna";
    int reads = 0;
    TfrmAboutWebserver dialog(nullptr, [&] {
        ++reads;
        return facts;
    });
    dialog.pages->setCurrentWidget(dialog.tsSystem);
    EXPECT_EQ(dialog.memInfo->toPlainText().toStdString(), Text(HLSystemInfoLines(facts)));
    facts.UserName = "ben";
    dialog.pages->setCurrentWidget(dialog.tsInfo);
    dialog.pages->setCurrentWidget(dialog.tsSystem);
    EXPECT_EQ(reads, 2);
    EXPECT_NE(dialog.memInfo->toPlainText().toStdString().find("Benutzername: ben\n"), std::string::npos)
        << dialog.memInfo->toPlainText().toStdString();
}

TEST(FormAboutWebserver, WithoutASourceTheSystemPageShowsThisProgram) {
    test::HLTestApplication();
    TfrmInfoDlg dialog;
    dialog.FillSystemInfo();
    EXPECT_NE(dialog.memInfo->toPlainText().toStdString().find("Programmpfad: " + GetProgramFileName() + "\n"),
              std::string::npos)
        << dialog.memInfo->toPlainText().toStdString();
}

} // namespace
} // namespace hl
