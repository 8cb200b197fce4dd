/*
 * Writes files with HLWriteFileAtomically, reads them back with HLReadFileContent and compares the
 * bytes, the permission bits and the names left in the folder. Each row of the first test gets a
 * temporary folder of its own, so the file exists beforehand only where the row asks for it. The
 * second test runs its failing calls in one shared folder and looks at what remains there at the
 * end.
 */
#include "platform/HLFileContent.h"

#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace hl {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The names in the folder: a replaced file leaves no temporary file behind.
std::vector<std::string> Entries(const std::string& folder) {
    // directory_iterator gives no fixed order, so the names are sorted to make the comparison
    // repeatable.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(HLFileContent, WholeFilesAreWrittenWithTheirModeAndReadBack) {
    struct Row {
        const char* label;
        std::string before; // empty: no file yet
        // Content with a NUL byte needs its length spelled out: with 4 the string holds x, NUL, FF
        // and C3, without it the string would end after x.
        std::string content;
        mode_t mode;
    } rows[] = {
        {"new empty file", "", "", 0600},
        {"new file readable by all", "", "a\r\nb\n", 0644},
        {"bytes with NUL and high bytes", "", std::string("x\0\xFF\xC3", 4), 0600},
        {"replaces a longer file", std::string(100000, 'o'), "kurz", 0600},
        {"larger than one read block", "alt", std::string(70000, 'q'), 0640},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.label);
        TempDir dir("hlfile");
        const std::string file = dir / "data.bin";
        if (!r.before.empty()) test::WriteFile(file, r.before);
        ASSERT_TRUE(HLWriteFileAtomically(file, r.content, r.mode));
        // The old text must be gone after the read; the empty-file row would show it if the reader
        // appended or left the string alone.
        std::string back = "stale";
        ASSERT_TRUE(HLReadFileContent(file, back));
        EXPECT_EQ(back, r.content);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // st_mode also carries the file type, which the mask 0777 cuts off.
        EXPECT_EQ(info.st_mode & 0777, r.mode);
        EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"data.bin"});
    }
}

TEST(HLFileContent, FailuresLeaveNothingBehind) {
    TempDir dir("hlfile");
    std::string content = "stale";
    EXPECT_FALSE(HLReadFileContent(dir / "missing", content));
    // A failed read empties the string and does not keep the caller's old text.
    EXPECT_EQ(content, "");
    EXPECT_FALSE(HLReadFileContent(dir.Path(), content)); // a folder is no file
    EXPECT_FALSE(HLWriteFileAtomically(dir / "no/such/folder/f", "x", 0600));
    fs::create_directory(dir / "taken");
    EXPECT_FALSE(HLWriteFileAtomically(dir / "taken", "x", 0600)); // a folder is not replaced
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    // One name means that neither failed write left a temporary file and that the missing folder
    // "no" was not created on the way.
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"taken"});
}

} // namespace
} // namespace hl
