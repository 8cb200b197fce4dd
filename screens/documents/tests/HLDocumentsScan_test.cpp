// A scanned page as a new document over a fake scanner: without a scanner the message of a missing one; the scanner
// chosen last is scanned from without asking, Shift or no valid choice shows the source dialog (cancelling scans
// nothing) and the choice is kept; the page reaches the document dialog as a private JPEG file with the client and
// project, a stored document of a kind not fixed, and the file is removed afterwards; a failed scan, or a page that
// cannot be saved, says why.
#include "screens/documents/HLDocumentsScan.h"

#include "model/HLJpegImage.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserParams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace hl {

namespace {

namespace fs = std::filesystem;

class DocumentScan : public ::testing::Test {
protected:
    DocumentScan() {
        scanner.FSources = {{"flatbed:0", "Flachbett"}, {"feeder:1", "Einzug"}};
        scanner.FPage.Width = 3;
        scanner.FPage.Height = 2;
        scanner.FPage.Channels = 1;
        scanner.FPage.Pixels = std::string("\x00\x40\x80\xc0\xff\x10", 6);
        services.ChooseSource = [this](const std::vector<THLScannerSource>& sources, int& index) {
            offered.push_back(index);
            EXPECT_EQ(sources.size(), 2u);
            if (choice < 0) return false;
            index = choice;
            return true;
        };
        services.Add = [this](const std::string& file, const THLDocumentPresets& presets) {
            added = file;
            given = presets;
            std::error_code ec;
            addedPerms = fs::status(file, ec).permissions();
            std::ifstream in(file, std::ios::binary);
            addedBytes.assign(std::istreambuf_iterator<char>(in), {});
            return std::string("{D1}");
        };
    }
    int Saved() const {
        return static_cast<int>(
            params.Store.ReadUserParam("TWAIN", "SelectedSource", Variant(std::int64_t{-9})).AsInteger());
    }
    std::string Scan() { return HLScanDocument(scanner, services, HLDocumentPresetsFor("{C1}", "{P1}", "{T1}")); }

    test::TInstalledDialogs<test::TRecordingHeadlessDialogs> dialogs;
    test::TInstalledUserParams params;
    THLFakeScanner scanner;
    THLDocumentScanServices services;
    int choice = -1; // the source dialog's answer (-1: cancelled)
    std::vector<int> offered;
    std::string added, addedBytes;
    fs::perms addedPerms{};
    THLDocumentPresets given;
};

TEST_F(DocumentScan, WithoutAScannerTheMessageOfAMissingOne) {
    scanner.FSources.clear();
    EXPECT_EQ(Scan(), "");
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0].Text, "Es wurde kein TWAIN-Kompatibler Scanner gefunden.");
    EXPECT_TRUE(scanner.FScanned.empty());
    EXPECT_TRUE(added.empty());
}

TEST_F(DocumentScan, ThePageGoesAsAPrivateJpegThroughTheDocumentDialog) {
    int waited = 0;
    services.Waiting = [&waited](const std::function<bool()>& run) {
        ++waited;
        return run();
    };
    EXPECT_EQ(Scan(), "{D1}");
    EXPECT_EQ(waited, 2) << "the look for scanners and the scan under the wait cursor";
    EXPECT_EQ(scanner.FScanned, std::vector<std::string>{"flatbed:0"}) << "the first scanner at the start";
    EXPECT_TRUE(offered.empty()) << "no source dialog";
    EXPECT_EQ(Saved(), 0);
    EXPECT_TRUE(added.ends_with("_hlscanner.jpg")) << added;
    EXPECT_FALSE(fs::exists(added)) << "removed afterwards";
    EXPECT_EQ(addedPerms & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    THLPicture picture;
    ASSERT_TRUE(HLJpegDecode(addedBytes, picture));
    EXPECT_EQ(picture.Width, 3);
    EXPECT_EQ(picture.Height, 2);
    EXPECT_EQ(given.Client_Nr, "{C1}");
    EXPECT_EQ(given.Project_Nr, "{P1}");
    EXPECT_EQ(given.Todo_Nr, "") << "no task";
    EXPECT_EQ(given.DocumentType, dtDatabase);
    EXPECT_FALSE(given.TypeFixed);
    EXPECT_FALSE(given.LinksAllowed);
    EXPECT_TRUE(given.Title.empty());
    EXPECT_TRUE(dialogs->Shown.empty());
}

TEST_F(DocumentScan, TheSourceChosenLastOrInTheSourceDialog) {
    const struct {
        int Saved; // the choice kept before
        bool Shift;
        int Choice; // the dialog's answer (-1: cancelled)
        std::vector<int> Offered;
        std::vector<std::string> Scanned;
        int SavedAfter;
    } cases[] = {
        {1, false, -1, {}, {"feeder:1"}, 1},  // the last one, without asking
        {1, true, 0, {1}, {"flatbed:0"}, 0},  // Shift: the dialog, the last one offered
        {1, true, -1, {1}, {}, 1},            // cancelled: nothing scanned, the choice stays
        {5, false, 1, {-1}, {"feeder:1"}, 1}, // a scanner no longer there: the dialog
        {-3, false, -1, {-1}, {}, -3},        // cancelled
    };
    for (const auto& c : cases) {
        params.Store.WriteUserParam("TWAIN", "SelectedSource", Variant(std::int64_t{c.Saved}));
        services.ShiftPressed = [&c] { return c.Shift; };
        choice = c.Choice;
        offered.clear();
        scanner.FScanned.clear();
        added.clear();
        const std::string nr = Scan();
        EXPECT_EQ(offered, c.Offered) << c.Saved << c.Shift;
        EXPECT_EQ(scanner.FScanned, c.Scanned) << c.Saved << c.Shift;
        EXPECT_EQ(nr, c.Scanned.empty() ? "" : "{D1}");
        EXPECT_EQ(Saved(), c.SavedAfter) << c.Saved << c.Shift;
    }
}

TEST_F(DocumentScan, AFailedScanSaysWhy) {
    scanner.FError = "Der Deckel ist offen.";
    EXPECT_EQ(Scan(), "");
    ASSERT_EQ(dialogs->Shown.size(), 1u);
    EXPECT_EQ(dialogs->Shown[0].Text, "Der Deckel ist offen.");
    EXPECT_TRUE(added.empty());
}

TEST_F(DocumentScan, APageThatCannotBeSavedSaysSo) {
    const char* const oldTemp = std::getenv("TMPDIR");
    const std::string keptTemp = oldTemp ? oldTemp : "";
    const struct {
        const char* Name;
        int Channels;
        const char* Temp; // the temporary folder, null: as it is
    } cases[] = {
        {"a page of two channels", 2, nullptr},
        {"no temporary folder", 1, "/nonexistent/hl-scan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        scanner.FPage.Channels = c.Channels;
        scanner.FPage.Pixels.resize(6 * static_cast<std::size_t>(c.Channels));
        if (c.Temp) ::setenv("TMPDIR", c.Temp, 1);
        dialogs->Shown.clear();
        added.clear();
        const std::string nr = Scan();
        if (oldTemp)
            ::setenv("TMPDIR", keptTemp.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        EXPECT_EQ(nr, "");
        ASSERT_EQ(dialogs->Shown.size(), 1u);
        EXPECT_EQ(dialogs->Shown[0].Text, "Die eingescannte Seite konnte nicht gespeichert werden.");
        EXPECT_TRUE(added.empty());
    }
}

TEST(ScannedPage, OnlyACompletePageIsWritten) {
    THLScannedPage page;
    EXPECT_EQ(HLWriteScannedPage(page), "");
    page.Width = 2;
    page.Height = 2;
    page.Channels = 3;
    page.Pixels = std::string(11, '\x7f'); // one byte short
    EXPECT_EQ(HLWriteScannedPage(page), "");
    page.Pixels.push_back('\x7f');
    const std::string file = HLWriteScannedPage(page);
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(fs::file_size(file) > 0);
    fs::remove(file);
}

} // namespace

} // namespace hl
