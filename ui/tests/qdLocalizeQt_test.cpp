/*
 * Runs the Qt language runtime against real translation files in a temporary folder and checks
 * what reaches translated texts, open windows and the language menu. The fixture creates the
 * application and the folder first, and Put places a translation where the runtime looks for it.
 * Tests that load a translation call RestoreBuiltIn afterwards, because installed translations
 * belong to the application and not to a single test.
 */
#include "ui/qdLocalizeQt.h"

#include "tests/support/HLTestQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace hl {
namespace {

// Counts the language changes Qt sends to an open window.
class TWindow : public QWidget {
public:
    int Changes = 0;

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) ++Changes;
        // The base class still has to see the event, since QWidget does its own work on changes.
        QWidget::changeEvent(event);
    }
};

class LocalizeQtTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        ASSERT_TRUE(fDir.isValid());
        fBase = fDir.filePath("horasync").toStdString();
    }
    void Put(const char* name) {
        // The copy gets the program's base name with the extension .en whatever the source was
        // called, because the runtime finds a resource by that name.
        ASSERT_TRUE(QFile::copy(QString(HL_TEST_TRANSLATIONS) + "/" + name, QString::fromStdString(fBase) + ".en"));
    }
    QTemporaryDir fDir;
    std::string fBase;
};

TEST_F(LocalizeQtTest, SwitchingLoadsTheTranslationAndTellsTheWindows) {
    Put("hltest.en");
    THLQtLanguageRuntime runtime(fBase, "1.0.0.1");
    TWindow window;
    EXPECT_FALSE(runtime.LoadResource("FR", "", true));
    EXPECT_TRUE(runtime.LoadResource("ENU", "", true)); // the three-letter code falls back to "en"
    EXPECT_EQ(QCoreApplication::translate("Test", "Hallo").toStdString(), "Hello");
    // The 7 is only the fallback for the case that nothing is loaded, which the last check of this
    // test shows.
    EXPECT_EQ(HLPrimaryLanguage(runtime.LoadedLanguage(7)), 9);
    EXPECT_TRUE(runtime.ResourceVersionMatches());
    QCoreApplication::processEvents(); // the change reaches the windows as a posted event
    EXPECT_GE(window.Changes, 1);
    EXPECT_EQ(runtime.AvailableCodes(), std::vector<std::string>{"EN"});
    runtime.RestoreBuiltIn();
    EXPECT_EQ(QCoreApplication::translate("Test", "Hallo").toStdString(), "Hallo");
    EXPECT_EQ(runtime.LoadedLanguage(7), 7);
}

TEST_F(LocalizeQtTest, OutdatedResourceAndLanguageMenu) {
    Put("hltest_old.en");
    THLQtLanguageRuntime runtime(fBase, "1.0.0.1");
    EXPECT_TRUE(runtime.LoadResource("EN", "", true));
    // An outdated resource still loads; its version is a separate question the caller has to ask.
    EXPECT_FALSE(runtime.ResourceVersionMatches());
    // Going back to the built-in texts makes German current again, which is why its entry is the
    // checked one below.
    runtime.RestoreBuiltIn();

    auto env = HLProgramLanguageEnvironment();
    THLLanguageController controller(runtime, *env);
    QMenu menu;
    FillLanguageMenu(&menu, controller);
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text().toStdString(), "Deutsch");
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    // Each entry carries its language id as data, here 9 for English.
    EXPECT_EQ(menu.actions()[1]->data().toInt(), 9);
}

TEST_F(LocalizeQtTest, NoResourceHidesTheMainMenuEntry) {
    THLQtLanguageRuntime runtime(fBase, "1.0.0.1");
    auto env = HLProgramLanguageEnvironment();
    THLLanguageController controller(runtime, *env);
    QMenu menu;
    FillLanguageMenu(&menu, controller);
    EXPECT_FALSE(menu.menuAction()->isVisible());
}

} // namespace
} // namespace hl
