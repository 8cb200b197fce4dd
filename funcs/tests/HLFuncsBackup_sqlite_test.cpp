// labels: sqlite
// The database backup: an Access database file is copied under its date and time into the backup folder; every
// other kind is left alone with one log line that says why.
#include "funcs/HLFuncsBackup.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "core/HLFuncsIni.h"
#include "core/qdFuncsLog.h"
#include "core/qdHLProgress.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/tests/HLFuncsDBCoreSchemaTestKinds.h"
#include "platform/HLFolders.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hl {
namespace {

namespace fs = std::filesystem;

// Runs on the fixture's own database, with the program's folders and its log redirected into a
// temporary directory.
class Backup : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure in the base set-up does not end this function by itself, so it
        // is checked before anything is installed.
        if (IsSkipped() || HasFatalFailure()) return;
        fFolders.FProgramFile = fFiles / "horasync";
        fFolders.FDocuments = fFiles / "docs";
        fFolders.FTemp = fFiles.Path();
        fScoped = std::make_unique<THLScopedFolders>(fFolders);
        // Answers every setting with the temporary directory, so the log ends up where LogText
        // reads it. The lambda holds this fixture, so TearDown has to remove it.
        SetLogUserSettingReader(
            [this](const std::string&, const std::string&, const std::string&) { return fFiles.Path() + "/"; });
    }
    // Undone in reverse, with the base last. This also runs after a SetUp that returned early,
    // where resetting the empty fScoped does nothing.
    void TearDown() override {
        SetLogUserSettingReader({});
        fScoped.reset();
        PatchlevelDatabase::TearDown();
    }
    std::string LogText() const { return test::ReadFile(fFiles / "horasync.log"); }
    std::string LastBackup() {
        // While no backup has been recorded, the tests expect the text "null" passed here.
        return HLDBOpenSQLFieldValue(C(), "select lastbackup from {id system}", THLDBParams(), std::string(),
                                     std::string("null"), true);
    }

    // Declared first and so destroyed last: the directory outlives the folders that point into it.
    test::TempDir fFiles{"hl_backup_"};
    THLFakeFolders fFolders;
    std::unique_ptr<THLScopedFolders> fScoped;
};

// The refusal has to be complete: result false, target folder not even created, no dialog, no
// backup time recorded, and the reason in the log.
TEST_P(Backup, ADatabaseOfAnotherKindIsNotCopiedAndTheLogSaysWhy) {
    test::TScopedDialogs dialogs;
    const std::string folder = fFiles / "target";
    EXPECT_FALSE(HLBackupDatabase(nullptr, "", true, folder, 1, "", false, false, C()));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(dialogs->Shown.empty());
    EXPECT_EQ(LastBackup(), "null");
    EXPECT_NE(LogText().find("Database backup: no copy made, only an Access database file is backed up"),
              std::string::npos)
        << LogText();
}

TEST_P(Backup, AnAccessFileIsCopiedUnderItsDateAndTime) {
    // The clock stands at 14:05:30, but the file name ends at the minute: hl_20250827_14-05.mdb.
    ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2025, 8, 27, 14, 5, 30)));
    const std::string file = fFiles / "hl.mdb";
    {
        // The inner block closes the stream, so the content is written out before the backup reads
        // the file.
        std::ofstream out(file, std::ios::binary);
        out << "an access file";
    }
    // The test only describes this connection and does not open it. The file holds plain text, so
    // what is checked is a copy of its bytes.
    THLADConnection access;
    access.SetParamsText("DriverID=MSAcc\r\nDatabase=" + file + "\r\n");
    const std::string folder = fFiles / "target";
    EXPECT_TRUE(HLBackupDatabase(nullptr, "", false, folder, 1, "", false, true, &access));
    EXPECT_EQ(test::ReadFile(folder + "/hl_20250827_14-05.mdb"), "an access file");

    // Without the file nothing is copied.
    fs::remove(file);
    // Uses a second target folder, since the first still holds the copy made above.
    EXPECT_FALSE(HLBackupDatabase(nullptr, "", false, folder + "2", 1, "", false, true, &access));
    EXPECT_FALSE(fs::exists(folder + "2/hl_20250827_14-05.mdb"));
}

// The steps a backup announces in its progress window, line by line as the user reads them.
class TStepLines : public THLHeadlessProgress {
public:
    // Keeps a reference, so the vector has to outlive the progress window.
    explicit TStepLines(std::vector<std::string>& lines) : fLines(lines) {}
    void SetText1(const std::string& text) override {
        // The base class still gets the text; the line is then recorded in the order of the calls.
        THLHeadlessProgress::SetText1(text);
        fLines.push_back(text);
    }

private:
    std::vector<std::string>& fLines;
};

TEST_P(Backup, TheProgressWindowShowsEachStepUnlessSilent) {
    ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2025, 8, 27, 14, 5, 30)));
    const std::string file = fFiles / "hl.mdb";
    // The temporary stream is closed at the end of this statement, so no block is needed around
    // it.
    std::ofstream(file, std::ios::binary) << "an access file";
    THLADConnection access;
    access.SetParamsText("DriverID=MSAcc\r\nDatabase=" + file + "\r\n");
    const std::string folder = fFiles / "target";
    // Both passes share clock and folder, so the second finds the first one's copy under the same
    // name and must still succeed.
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "with the progress window");
        std::vector<std::string> captions, lines;
        HLSetProgressWindowFactory([&](THLDialogOwner, const std::string& caption, int max) {
            // Caption and maximum are joined into one text: "Datensicherung/4" stands for a window
            // with four steps, matching the four lines expected below.
            captions.push_back(caption + "/" + std::to_string(max));
            return std::unique_ptr<TQDHLProgress>(std::make_unique<TStepLines>(lines));
        });
        test::TScopedDialogs dialogs;
        EXPECT_TRUE(HLBackupDatabase(nullptr, "", false, folder, 1, "", false, silent, &access));
        // Removed inside the loop, because the factory refers to captions and lines, which end
        // with this pass.
        HLSetProgressWindowFactory(nullptr);
        EXPECT_EQ(test::ReadFile(folder + "/hl_20250827_14-05.mdb"), "an access file");
        if (silent) {
            EXPECT_TRUE(captions.empty());
        } else {
            EXPECT_EQ(captions, std::vector<std::string>{"Datensicherung/4"});
            EXPECT_EQ(lines, (std::vector<std::string>{"Schliesse Datenbankverbindung", "Kopiere Datenbankdatei",
                                                       "Öffne Datenbankverbindung", "Fertig"}));
        }
    }
}

TEST(BackupFolder, FollowsTheFolderKind) {
    test::TempDir dir{"hl_backup_folder_"};
    THLFakeFolders folders;
    folders.FDocuments = dir / "docs";
    folders.FProgramFile = dir / "bin/horasync";
    THLScopedFolders scoped(folders);
    // Kind 0 ignores the given path and uses a folder below the documents; kind 1 takes the given
    // path and adds the closing slash.
    EXPECT_EQ(HLGetBackupFolder(0, "/x"), dir / "docs/Backup Horalog/");
    EXPECT_EQ(HLGetBackupFolder(1, "/x/y"), "/x/y/");
    EXPECT_EQ(HLBackupFileName("/data/hl.mdb", "/b", EncodeDateTime(2025, 8, 27, 14, 5, 0)),
              "/b/hl_20250827_14-05.mdb");
}

// The fixture's database is therefore never an Access file; the tests that expect a copy build
// their own connection.
INSTANTIATE_TEST_SUITE_P(Kinds, Backup, ::testing::Values(hldbSQLite),
                         [](const auto& kind) { return HLDBGetDatabaseTypeName(kind.param); });

} // namespace
} // namespace hl
