// The file and folder dialogs answered through the dialog itself, the properties text and the file-type icons.
#include "ui/components/qdFuncsFilesQt.h"

#include "core/qdHLDialogsExt.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestQt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace hl {
namespace {

// Gives each test a temporary folder of its own with three files of one byte and a subfolder. The
// dialogs block their caller, so a test first leaves its answer with Answer and then opens the
// dialog, from whose event loop the answer is run.
class FilesQtTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a missing folder.
        ASSERT_TRUE(fDir.isValid());
        for (const char* name : {"a.txt", "b.txt", "bild.png"}) {
            QFile f(fDir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The file is closed when f goes out of scope at the end of the pass, and only then is
            // the byte certain to be on disk.
            f.write("x");
        }
        QDir(fDir.path()).mkdir("unter");
    }
    std::string Path(const char* name) const { return fDir.filePath(name).toStdString(); }
    std::string Folder() const { return fDir.path().toStdString(); }
    // Answers the next file dialog: the check sees it as it opens, the answer accepts (true) or cancels it.
    static void Answer(std::function<bool(QFileDialog*)> answer) {
        // The timer fires as soon as an event loop runs, which is the one of the modal dialog, so
        // it has to be set before the dialog opens. The answer is captured by value, because this
        // function has returned long before it is called.
        QTimer::singleShot(0, [answer] {
            // The dialog is found as the active modal widget; the functions under test do not hand
            // it out.
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QDialog* asDialog = dialog; // accept() is the file dialog's own, reached through QDialog
            if (answer(dialog))
                asDialog->accept();
            else
                asDialog->reject();
        });
    }
    // Deletes the folder with all its content when the fixture is destroyed.
    QTemporaryDir fDir;
};

TEST_F(FilesQtTest, FileDialogStartsInTheFolderWithTheNamePreset) {
    // Given is the name passed in and Expected the one that comes back. An empty Preset is not
    // checked, and an empty Choose accepts the name the dialog already holds.
    struct Case {
        const char* Name;
        bool Save;
        std::string Given;
        QString Folder, Preset, Choose;
        bool Accept;
        std::string Expected;
    };
    const QString folder = fDir.path();
    // A folder opens as it is and needs a choice; a file name is split into the folder and the
    // preset name. neu.log does not exist and passes because it is to be saved. In the cancelled
    // case the function returns false and the name stays as it was given.
    const std::vector<Case> cases = {
        {"a folder is the start folder", false, Folder(), folder, "", "a.txt", true, Path("a.txt")},
        {"a file's folder and its name", false, Path("b.txt"), folder, "b.txt", "", true, Path("b.txt")},
        {"a new name to save", true, Path("neu.log"), folder, "neu.log", "", true, Path("neu.log")},
        {"cancelled keeps the name", true, Path("neu.log"), folder, "neu.log", "", false, Path("neu.log")},
    };
    for (const Case& c : cases) {
        QString seenFolder, seenPreset;
        // The lambda holds references to locals of this pass. They are still alive when it runs,
        // since ShowFileDialog returns only after the dialog has been answered.
        Answer([&](QFileDialog* d) {
            seenFolder = d->directory().absolutePath();
            seenPreset = d->selectedFiles().isEmpty() ? QString() : QFileInfo(d->selectedFiles().front()).fileName();
            if (!c.Choose.isEmpty()) d->selectFile(c.Choose);
            return c.Accept;
        });
        // A copy, as the function both reads the start name from this variable and writes the
        // chosen one into it.
        std::string name = c.Given;
        EXPECT_EQ(ShowFileDialog("Datei", "Texte (*.txt *.log);;Alle Dateien (*)", name, nullptr, c.Save), c.Accept)
            << c.Name;
        EXPECT_EQ(seenFolder, c.Folder) << c.Name;
        if (!c.Preset.isEmpty()) {
            EXPECT_EQ(seenPreset, c.Preset) << c.Name;
        }
        EXPECT_EQ(name, c.Expected) << c.Name;
    }
}

TEST_F(FilesQtTest, SeveralFilesAndAFolder) {
    Answer([](QFileDialog* d) {
        EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFiles);
        // Several names go into the dialog as one string, each in double quotes.
        d->selectFile("\"a.txt\" \"b.txt\"");
        return true;
    });
    std::vector<std::string> files{"a.txt"};
    ASSERT_TRUE(ShowMultiFileDialog("Dateien", "Texte (*.txt)", Folder(), nullptr, files));
    // One name goes in and two come out, not three: the chosen files are not added to the earlier
    // content.
    ASSERT_EQ(files.size(), 2u);

    Answer([](QFileDialog* d) {
        EXPECT_TRUE(d->testOption(QFileDialog::ShowDirsOnly));
        d->selectFile("unter");
        return true;
    });
    // The start folder goes in and the chosen one comes back in the same variable.
    std::string folder = Folder();
    ASSERT_TRUE(SelectFolder("Ordner", folder, nullptr));
    EXPECT_EQ(folder, Path("unter"));
}

TEST_F(FilesQtTest, PictureDialogShowsAPreview) {
    Answer([](QFileDialog* d) {
        // Looked up by the label's object name, so giving the preview another name breaks this
        // test.
        EXPECT_NE(d->findChild<QLabel*>("preview"), nullptr);
        d->selectFile("bild.png");
        return true;
    });
    std::string name;
    // The start folder is passed separately from the name, which comes in empty and is filled with
    // the full path.
    ASSERT_TRUE(ShowPictureFileDialog(nullptr, "Bild", "Bilder (*.png)", Folder(), name, "png"));
    EXPECT_EQ(name, Path("bild.png"));
}

TEST_F(FilesQtTest, PropertiesTextAndFileTypeIcons) {
    const std::string text = HLFilePropertiesText(Path("a.txt"));
    // The lines of the text end with a carriage return and a line feed.
    EXPECT_NE(text.find("Name: a.txt\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Größe: 1 Bytes"), std::string::npos) << text;
    const int txt = GetSysIconIndex("/nirgends/brief.txt");
    EXPECT_EQ(GetSysIconIndex("notiz.txt"), txt); // by type; the file need not exist
    EXPECT_NE(GetSysIconIndex("tabelle.pdf"), txt);
    EXPECT_NE(GetSysIconIndex("x", true), txt);
    EXPECT_FALSE(HLSysIcon(txt).isNull());
    // -1 gives an empty icon instead of reading outside the list.
    EXPECT_TRUE(HLSysIcon(-1).isNull());
}

// Where no file manager offers its properties window, the file's facts come as an information.
TEST_F(FilesQtTest, PropertiesWithoutAFileManager) {
    // Removed from the environment of the whole process, so it stays away for the tests that run
    // after this one too.
    unsetenv("DBUS_SESSION_BUS_ADDRESS"); // no session bus for this test program
    auto dialogs = std::make_shared<test::TScriptedDialogs>(HLDialogIdOK);
    HLSetDialogInteraction(dialogs);
    ShowFileProperties(Path("a.txt"));
    // Taken out before the checks, because a failed ASSERT leaves the test at once and would keep
    // the scripted dialogs installed. The test's own pointer keeps the recorded texts readable.
    HLSetDialogInteraction(nullptr);
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    EXPECT_EQ(dialogs->Texts[0], HLFilePropertiesText(Path("a.txt")));
    EXPECT_EQ(dialogs->Captions[0], "Eigenschaften");
}

} // namespace
} // namespace hl
