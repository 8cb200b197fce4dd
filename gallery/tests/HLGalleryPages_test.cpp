// labels: ui
// Every entry of the gallery opens offscreen without a crash, without a warning of Qt and without a message box: the
// gallery program draws each entry in a process of its own (--check <name>), which fails on any warning, critical or
// fatal message of Qt and on any box the entry's windows raise (a database error among them); a crash ends that
// process with a signal.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace hl::test::gallery {

namespace {

struct TRun {
    int Status = -1;
    std::string Output;
};

// The program's standard output, with its error output when `withErrors`; `environment` is put before the command
// (NAME=value ...), `platform` names the offscreen platform with its options.
TRun RunGallery(const std::string& arguments, bool withErrors, const std::string& environment = std::string(),
                const std::string& platform = "offscreen") {
    TRun run;
    const std::string command = environment + " QT_QPA_PLATFORM='" + platform + "' '" HL_GALLERY_PATH "' " + arguments +
                                (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.Output.append(buffer, n);
    run.Status = ::pclose(pipe);
    return run;
}

std::vector<std::string> EntryNames() {
    std::vector<std::string> names;
    const TRun run = RunGallery("--list", false);
    if (run.Status != 0) return names;
    std::istringstream lines(run.Output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

// Test names take letters, digits and "_" only.
std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The offscreen platform with one screen of the size given (its description in a file of its own, removed at the
// end).
class TOffscreenScreen {
public:
    TOffscreenScreen(int width, int height)
        : fFile(std::filesystem::temp_directory_path() /
                ("hl_gallery_screen_" + std::to_string(width) + "x" + std::to_string(height) + "_" +
                 std::to_string(::getpid()) + ".json")) {
        std::ofstream(fFile) << "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": " << width
                             << ", \"height\": " << height
                             << ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n";
    }
    ~TOffscreenScreen() { std::filesystem::remove(fFile); }
    std::string Platform() const { return "offscreen:configfile=" + fFile.string(); }

private:
    std::filesystem::path fFile;
};

class GalleryEntry : public ::testing::TestWithParam<std::string> {};

TEST_P(GalleryEntry, OpensWithoutQtWarningsOrMessageBoxes) {
    // The entry's name goes to the shell quoted; the names are the gallery's own, without quotes.
    ASSERT_EQ(GetParam().find('\''), std::string::npos);
    const TRun run = RunGallery("--check '" + GetParam() + "'", true);
    ASSERT_TRUE(WIFEXITED(run.Status)) << "the gallery ended by a signal:\n" << run.Output;
    EXPECT_EQ(WEXITSTATUS(run.Status), 0) << run.Output;
}

// A dialog entry driven by the Tab key: every memo passes the focus on, and Tab reaches every field shown in the
// reading order.
TEST_P(GalleryEntry, TabReachesEveryFieldOfADialog) {
    ASSERT_EQ(GetParam().find('\''), std::string::npos);
    const TRun run = RunGallery("--tabs '" + GetParam() + "'", true);
    ASSERT_TRUE(WIFEXITED(run.Status)) << "the gallery ended by a signal:\n" << run.Output;
    EXPECT_EQ(WEXITSTATUS(run.Status), 0) << run.Output;
}

// No Alt key of a dialog leads to two fields.
TEST_P(GalleryEntry, EveryMnemonicOfADialogLeadsToOneField) {
    ASSERT_EQ(GetParam().find('\''), std::string::npos);
    const TRun run = RunGallery("--mnemonics '" + GetParam() + "'", true);
    ASSERT_TRUE(WIFEXITED(run.Status)) << "the gallery ended by a signal:\n" << run.Output;
    EXPECT_EQ(WEXITSTATUS(run.Status), 0) << run.Output;
}

// The entry as drawn in its picture: no text cut, no field, label, button or list row lower than its font, tabs
// that fit their bar, no toolbar separator first, last or doubled.
TEST_P(GalleryEntry, NoTextIsCutAndNoRowIsLowerThanItsFont) {
    ASSERT_EQ(GetParam().find('\''), std::string::npos);
    const TRun run = RunGallery("--layout '" + GetParam() + "'", true);
    ASSERT_TRUE(WIFEXITED(run.Status)) << "the gallery ended by a signal:\n" << run.Output;
    EXPECT_EQ(WEXITSTATUS(run.Status), 0) << run.Output;
}

// A dialog with fields opens with the focus on one of them (or on its list), not on a button or a tab.
TEST_P(GalleryEntry, ADialogOpensWithTheFocusOnAField) {
    ASSERT_EQ(GetParam().find('\''), std::string::npos);
    const TRun run = RunGallery("--focus '" + GetParam() + "'", true);
    ASSERT_TRUE(WIFEXITED(run.Status)) << "the gallery ended by a signal:\n" << run.Output;
    EXPECT_EQ(WEXITSTATUS(run.Status), 0) << run.Output;
}

// Every dialog and main window opens on a laptop's screen of 1366 x 768 pixels within the screen and at least at
// its layout's size, so that no row is squeezed and no caption cut.
TEST_P(GalleryEntry, OpensWithinALaptopScreenAtItsLayoutsSize) {
    ASSERT_EQ(GetParam().find('\''), std::string::npos);
    const TOffscreenScreen laptop(1366, 768);
    const TRun run = RunGallery("--screen '" + GetParam() + "'", true, std::string(), laptop.Platform());
    ASSERT_TRUE(WIFEXITED(run.Status)) << "the gallery ended by a signal:\n" << run.Output;
    EXPECT_EQ(WEXITSTATUS(run.Status), 0) << run.Output;
}

// Every field of a value kind of a dialog stores the value typed into it key by key, or refuses it with the text kept
// and the focus back in it, and then no save goes on; a dialog added later is swept without a change here.
TEST_P(GalleryEntry, EveryTypedValueIsStoredAsTypedOrRefused) {
    ASSERT_EQ(GetParam().find('\''), std::string::npos);
    const TRun run = RunGallery("--typed '" + GetParam() + "'", true);
    ASSERT_TRUE(WIFEXITED(run.Status)) << "the gallery ended by a signal:\n" << run.Output;
    EXPECT_EQ(WEXITSTATUS(run.Status), 0) << run.Output;
}

INSTANTIATE_TEST_SUITE_P(Entries, GalleryEntry, ::testing::ValuesIn(EntryNames()), CaseName);

// A box an entry raises fails the check, named with the entry and its text: without the gallery's database (no
// temporary folder to make it in: nothing can be made in /proc) a list drawn from memory cannot read what it looks up.
TEST(GalleryEntries, TheCheckFailsOnAMessageBoxAndNamesIt) {
    const TRun run = RunGallery("--check list_timestamps_projects", true, "TMPDIR=/proc");
    ASSERT_TRUE(WIFEXITED(run.Status)) << run.Output;
    EXPECT_EQ(WEXITSTATUS(run.Status), 1) << run.Output;
    EXPECT_NE(run.Output.find("hl_gallery: list_timestamps_projects: message box Datenbankfehler: "), std::string::npos)
        << run.Output;
}

// Where the typing goes when a dialog opens: its first field, or the one its design names (the add-afterwards dialog
// starts at its project).
TEST(GalleryEntries, DialogsOpenWithTheFocusInTheirFirstField) {
    const struct {
        const char* Entry;
        const char* Focus;
    } cases[] = {
        {"dialog_timeadd", "hl::THLPickProject"},
        {"dialog_timeedit", "QPlainTextEdit"},
        {"dialog_task_new", "hl::THLPickTodoTemplate edSubject"},
        {"dialog_task_text", "hl::THLPickTodoTemplate edSubject"},
        {"dialog_project_general", "QLineEdit"},
        {"client_edit", "QLineEdit"},
        {"contact_edit", "QLineEdit"},
        {"dialog_note_edit", "QLineEdit"},
        {"dialog_invoiceedit", "QComboBox cbRecepient"},
        {"dialog_quoteedit", "QComboBox cbRecepient"},
        {"dialog_useredit", "QLineEdit edLoginname"},
        {"dialog_workgroupedit", "QLineEdit edGroupname"},
        {"dialog_reminder", "QComboBox"},
        {"dialog_invoicereminder", "hl::THLPickInvoice cbInvoice"},
        {"dialog_wt_daytotal", "QComboBox cbAbsencetype"},
        {"dialog_wt_pair", "hl::TqdHLDateTimeEdit edStamptimeFrom"},
        {"dialog_wt_employment", "hl::TqdHLDateTimeEdit"},
        {"dialog_wt_vacationrequest", "hl::THLPickDate edDateFrom"},
        {"horasync_config", "QComboBox"},
        {"picker_dialog_client", "hl::THLSearchEdit"},
        {"dialog_task_done_locked", "QPushButton \"Schließen\""}, // locked: nothing to type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entry);
        const TRun run = RunGallery(std::string("--focus ") + c.Entry, false);
        EXPECT_EQ(run.Output, std::string(c.Focus) + "\n");
    }
}

// A dialog or main window fits a laptop's screen of 1366 x 768 pixels at scale factor 1: neither its least size (at
// which no row is squeezed) nor the size it opens at is larger; on a smaller screen the check names the entry and
// both sizes. The table holds the dialogs that were too large for such a screen or are the largest of their kind.
TEST(GalleryEntries, TheLargeWindowsFitALaptopScreen) {
    const TOffscreenScreen laptop(1366, 768), small(800, 480);
    for (const char* entry :
         {"dialog_project_general", "dialog_project_main_general", "dialog_project_charges",
          "dialog_project_new_subproject", "dialog_project_overview", "horasync_config", "horasyncctl_config",
          "contact_edit", "dialog_pricetable_rates", "dialog_timeedit", "dialog_invoiceedit"}) {
        const TRun run = RunGallery(std::string("--screen ") + entry, true, std::string(), laptop.Platform());
        ASSERT_TRUE(WIFEXITED(run.Status)) << entry << ": the gallery ended by a signal:\n" << run.Output;
        EXPECT_EQ(WEXITSTATUS(run.Status), 0) << entry << ":\n" << run.Output;
    }
    const TRun run = RunGallery("--screen dialog_project_general", true, std::string(), small.Platform());
    ASSERT_TRUE(WIFEXITED(run.Status)) << run.Output;
    EXPECT_EQ(WEXITSTATUS(run.Status), 1);
    EXPECT_NE(run.Output.find("dialog_project_general: its least size 850 x "), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("exceeds the screen of 800 x 480 px"), std::string::npos) << run.Output;
}

// The cells of a list as the entry shows it, by the list's object name and the start of its row: the first row
// that starts so, split at "|"; empty when none does.
std::vector<std::string> RowCells(const std::string& entry, const std::string& rowStart) {
    std::istringstream lines(RunGallery("--rows " + entry, false).Output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(rowStart, 0) != 0) continue;
        std::vector<std::string> cells;
        std::istringstream parts(line);
        for (std::string cell; std::getline(parts, cell, '|');) cells.push_back(cell);
        return cells;
    }
    return {};
}

// The user dialog's vacation page reads as the program's: the calendar below the accounts counts the vacation days
// of the selected account's year from the database's absence types, the days the account has taken (eleven and a
// half, a half day among them).
TEST(GalleryEntries, TheVacationTakenBelowTheAccountsIsTheAccountsTaken) {
    const std::vector<std::string> account =
        RowCells("dialog_useredit_vacation", "vtvVacationAccounts|B. Krämer|2026|");
    const std::vector<std::string> calendar = RowCells("dialog_useredit_vacation", "vtvAbsences|Bert Krämer|");
    ASSERT_GT(account.size(), 7u);
    ASSERT_GT(calendar.size(), 3u);
    EXPECT_EQ(account[7], "11,50 Tg.") << "Genommen";
    EXPECT_EQ(calendar[2], "11,5") << "Urlaub";
    EXPECT_EQ(calendar[3], "0") << "Krank";
}

// The team calendar reads its fixture database as the programs read theirs: the sums count the half day by its type,
// the vacation request shows on its work days, the hours worked on the days without absence.
TEST(GalleryEntries, TheTeamCalendarReadsItsDatabase) {
    const std::vector<std::string> bert = RowCells("WTAbsencesTeamMonth", "TqdWTTreeAbsencesTeam|Bert Krämer|");
    const std::vector<std::string> clara = RowCells("WTAbsencesTeamMonth", "TqdWTTreeAbsencesTeam|Clara Dietz|");
    const std::vector<std::string> anna = RowCells("WTAbsencesTeamMonth", "TqdWTTreeAbsencesTeam|Anna Berger|");
    // the object name, the name, the two sums, then a cell a day from 1 March
    const auto day = [](const std::vector<std::string>& row, int d) {
        return row.size() > static_cast<std::size_t>(3 + d) ? row[static_cast<std::size_t>(3 + d)] : std::string();
    };
    ASSERT_GT(bert.size(), 3u);
    ASSERT_GT(clara.size(), 3u);
    EXPECT_EQ(bert[2], "5,5");
    EXPECT_EQ(day(bert, 16), "U½");
    EXPECT_EQ(clara[3], "2");
    EXPECT_EQ(day(clara, 24), "[UA]");
    EXPECT_EQ(day(clara, 21), " ") << "a Saturday: no request";
    EXPECT_EQ(day(anna, 2), "8,25");
}

// Without a list of entries the cases above would be none.
TEST(GalleryEntries, TheProgramListsItsEntries) {
    const TRun run = RunGallery("--list", false);
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_FALSE(EntryNames().empty());
}

// The pages' fixtures make their databases and files in temporary folders: a run leaves none of them behind (each
// run of the checks above left one, until the disk was full).
TEST(GalleryEntries, ARunLeavesNoTemporaryFolderBehind) {
    const std::filesystem::path temp =
        std::filesystem::temp_directory_path() / ("hl_gallery_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(temp);
    ASSERT_TRUE(std::filesystem::create_directory(temp));
    for (const char* entry : {"dialog_project_documents", "clients_list", "list_documents"}) {
        SCOPED_TRACE(entry);
        const TRun run = RunGallery(std::string("--check ") + entry, true, "TMPDIR='" + temp.string() + "'");
        EXPECT_EQ(run.Status, 0) << run.Output;
        EXPECT_TRUE(std::filesystem::is_empty(temp)) << std::filesystem::directory_iterator(temp)->path();
    }
    std::filesystem::remove_all(temp);
}

// A picture is the same on every run and machine: the entries that showed a temporary folder, the program's folder,
// the computer, the file times of a fixture copy or the local time zone, and those whose icons depended on the
// entries drawn before them, are drawn twice, the second time after other entries and with another time zone, home
// folder, user and temporary folder, and compared byte for byte.
TEST(GalleryEntries, APictureIsTheSameOnEveryRunAndMachine) {
    const std::vector<std::string> compared = {"dialog_mailimport_tasks", "dialog_clientimport_addressbook",
                                               "dialog_document_new",     "list_notes",
                                               "horasync_config",         "horasync_syncclients",
                                               "horasync_about_system"};
    const std::filesystem::path temp =
        std::filesystem::temp_directory_path() / ("hl_gallery_same_" + std::to_string(::getpid()));
    std::filesystem::remove_all(temp);
    for (const char* folder : {"first", "second", "home", "tmp"})
        ASSERT_TRUE(std::filesystem::create_directories(temp / folder));
    std::string names;
    for (const std::string& name : compared) names += " " + name;
    TRun run = RunGallery("'" + (temp / "first").string() + "'" + names, true);
    ASSERT_EQ(run.Status, 0) << run.Output;
    // the second time after the first eighty entries of the gallery (the icons of later ones changed after them)
    const std::vector<std::string> entries = EntryNames();
    std::string before;
    for (std::size_t i = 0; i < entries.size() && i < 80; ++i) before += " '" + entries[i] + "'";
    run = RunGallery("'" + (temp / "second").string() + "'" + names + before, true,
                     "TZ=America/New_York USER=ben LOGNAME=ben HOME='" + (temp / "home").string() + "' TMPDIR='" +
                         (temp / "tmp").string() + "'");
    ASSERT_EQ(run.Status, 0) << run.Output;
    const auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const std::string& name : compared) {
        SCOPED_TRACE(name);
        const std::string first = bytes(temp / "first" / (name + ".png"));
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(first == bytes(temp / "second" / (name + ".png")));
    }
    std::filesystem::remove_all(temp);
}

} // namespace

} // namespace hl::test::gallery
