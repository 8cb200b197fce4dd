// labels: ui
// The settings dialog of the mail store through its widgets: folders added through the chooser and removed, OK with
// a folder that does not exist says so and stays open, Escape cancels, and the show function writes what OK took
// into the per-user store.
#include "ui/exchange/FormMailStoreSettings.h"

#include "core/qdHLDialogsExt.h"
#include "platform/HLRegistryStore.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace hl {
namespace {

namespace fs = std::filesystem;

// Opens the settings dialog twice over a fake registry store and works it from timer callbacks
// that are queued before each blocking ShowMailStoreSettings call. The first pass edits the
// folders, meets a refused OK, corrects the entry and accepts; the second changes a field and
// leaves with Escape. The stored settings are read back after each pass, so the second check
// depends on what the first one wrote.
TEST(MailStoreSettings, TheFoldersThroughTheDialog) {
    test::HLTestApplication();
    auto dialogs = std::make_shared<test::TScriptedDialogs>(HLDialogIdOK);
    HLSetDialogInteraction(dialogs);
    test::TempDir dir("hlmailsettings");
    const std::string inbox = dir / "Post", archive = dir / "Archiv", tasks = dir / "Aufgaben";
    for (const std::string& f : {inbox, archive, tasks}) fs::create_directories(f);
    THLFakeRegistryStore registry;
    // From here until the end of the test the user's settings are read from and written to the
    // fake store.
    const THLScopedRegistryStore installed(registry);
    HLWriteMailStoreSettings(registry, kHLMailStoreSettingsKey, {{inbox}, "", ""});

    // The answers of the folder chooser, taken from the front by one click each: two for the mail
    // folders, one for the task folder, one for the address book.
    std::vector<std::string> chosen = {archive, inbox, tasks, dir / "fehlt"};
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TfrmMailStoreSettings*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->ChooseFolder = [&](const std::string&, const std::string&) {
            const std::string next = chosen.front();
            chosen.erase(chosen.begin());
            return next;
        };
        EXPECT_EQ(form->lbMailFolders->count(), 1) << "the stored settings";
        EXPECT_EQ(form->lbMailFolders->currentRow(), 0) << "the first folder is chosen from the start";
        EXPECT_TRUE(form->btnRemoveMailFolder->isEnabled());
        form->btnAddMailFolder->click();
        form->btnAddMailFolder->click();
        // One stored folder plus "Archiv" makes 2; the second click offered "Post", which is
        // listed already.
        EXPECT_EQ(form->lbMailFolders->count(), 2) << "a folder is listed once";
        form->btnTaskFolder->click();
        EXPECT_EQ(form->edTaskFolder->text().toStdString(), tasks);
        form->btnAddressBookFolder->click();
        form->btnOk->click();
        EXPECT_TRUE(form->isVisible()) << "a folder that does not exist keeps the dialog open";
        ASSERT_EQ(dialogs->Texts.size(), 1u);
        EXPECT_EQ(dialogs->Texts.front(), "Der Ordner \"" + (dir / "fehlt") + "\" existiert nicht.");
        // An empty address book folder is accepted, unlike one that does not exist; row 0 is
        // "Post", so "Archiv" is what remains.
        form->edAddressBookFolder->clear();
        form->lbMailFolders->setCurrentRow(0);
        form->btnRemoveMailFolder->click();
        form->btnOk->click();
    });
    EXPECT_TRUE(ShowMailStoreSettings(nullptr));
    const THLMailStoreSettings stored = HLReadUserMailStoreSettings();
    EXPECT_EQ(stored.MailRoots, std::vector<std::string>{archive});
    EXPECT_EQ(stored.TaskFolder, tasks);
    EXPECT_EQ(stored.AddressBookFolder, "");

    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TfrmMailStoreSettings*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // An unsaved change, so that Escape has something to throw away.
        form->edTaskFolder->clear();
        QTest::keyClick(form, Qt::Key_Escape);
    });
    EXPECT_FALSE(ShowMailStoreSettings(nullptr)) << "Escape cancels";
    EXPECT_EQ(HLReadUserMailStoreSettings().TaskFolder, tasks) << "and writes nothing";
    HLSetDialogInteraction(nullptr);
}

} // namespace
} // namespace hl
