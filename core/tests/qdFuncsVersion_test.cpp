/*
 * Writes small files with version markers into a temporary folder and compares what the file
 * version functions read from them with tables of expected texts and numbers. The tables spell the
 * marker head as "@V"; the fixture's Write puts the real head in when it creates the file. One
 * test turns to the running program instead, where an empty file name and the file found by
 * MarkerFile must both agree with the build constants. The comparison of two version texts has its
 * own table and touches no files.
 */
#include "core/qdFuncsVersion.h"

#include "HLBuildVersion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <string>

using namespace hl;

namespace {

// GoogleTest makes a new fixture object for each test, so every test gets its own folder and
// leftovers of one cannot be read by another.
class qdFuncsVersion : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "hlversion-XXXXXX").string();
        // mkdtemp overwrites the six X in place, which is why the pattern is a modifiable string.
        // If it fails, the fatal assertion ends SetUp and the test body is not run.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        fDir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(fDir); }
    // Writes the content with every "@V" replaced by the marker head. (The test texts hold no whole markers: this
    // test program's own file must carry only its real one.)
    std::string Write(const std::string& name, std::string content) {
        // Joined from two literals, so that neither of them holds the whole head.
        const std::string head = std::string("HLVERSION") + ":";
        for (std::size_t p = content.find("@V"); p != std::string::npos; p = content.find("@V", p))
            content.replace(p, 2, head);
        const std::string path = (fDir / name).string();
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before a test reads it. Opening it also empties an existing file, which lets the loops
        // reuse one name.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::filesystem::path fDir;
};

// The file that carries the running program's marker: the program file, or the core library when the project's
// libraries are shared objects.
std::string MarkerFile() {
    Dl_info info{};
    // dladdr finds the loaded object that contains the function's address, and returns 0 if there
    // is none.
    if (::dladdr(reinterpret_cast<void*>(&GetProgramBuildText), &info) != 0 && info.dli_fname) {
        const std::string name = info.dli_fname;
        // Accepts both library name forms, such as "libx.so" and "libx.so.1".
        if (name.ends_with(".so") || name.find(".so.") != std::string::npos) return name;
    }
    // This link leads to the running program whatever the current folder is, while the name from
    // dladdr may be the relative path the program was started with.
    return "/proc/self/exe";
}

// A program file's bytes around its marker.
std::string Program(const std::string& marker) {
    // "\x7f" stands apart because the E of "ELF" is a hex digit and would be taken into the
    // escape. The explicit length keeps the zero bytes, at which a plain literal would end. The
    // zero byte after the marker ends its last number.
    return std::string("\x7f"
                       "ELF\0\0junk",
                       9) +
           marker + std::string(1, '\0') + "tail";
}

// One marker and the five texts expected from it. The marker's numbers run major, minor, release,
// build, then the flags after the colon.
struct TTextRow {
    const char* marker;
    std::string withBuildWord, withoutBuildWord, withFlags, longForm, shortFormWithFlags;
};

TEST_F(qdFuncsVersion, VersionTextsOfAFile) {
    const TTextRow rows[] = {
        {"@V2.3.4.56:0", "2.3.4 Build 056", "2.3.4.056", "2.3.4 Build 056", "2.3.4.56", "2.3"},
        {"@V2.3.4.0:0", "2.3.4", "2.3.4", "2.3.4", "2.3.4.0", "2.3"},
        {"@V2.3.0.0:0", "2.3", "2.3", "2.3", "2.3.0.0", "2.3"},
        {"@V2.3.0.7:0", "2.3.0 Build 007", "2.3.0.007", "2.3.0 Build 007", "2.3.0.7", "2.3"},
        {"@V9.1.6.1234:3", "9.1.6 Build 1234", "9.1.6.1234", "9.1.6 Build 1234 [Debug, Prerelease]", "9.1.6.1234",
         "9.1 [Debug, Prerelease]"},
        {"@V9.1.6.12:1", "9.1.6 Build 012", "9.1.6.012", "9.1.6 Build 012 [Debug]", "9.1.6.12", "9.1 [Debug]"},
        {"@V9.1.0.0:2", "9.1", "9.1", "9.1 [Prerelease]", "9.1.0.0", "9.1 [Prerelease]"},
        {"@V65535.0.0.65535:4", "65535.0.0 Build 65535", "65535.0.0.65535", "65535.0.0 Build 65535", "65535.0.0.65535",
         "65535.0"},
    };
    for (const TTextRow& row : rows) {
        const std::string file = Write("program", Program(row.marker));
        EXPECT_EQ(GetFileVersionWithBuild(file, true, false), row.withBuildWord) << row.marker;
        EXPECT_EQ(GetFileVersionWithBuild(file, false, false), row.withoutBuildWord) << row.marker;
        EXPECT_EQ(GetFileVersionWithBuild(file, true, true), row.withFlags) << row.marker;
        // The long form has all four numbers without padding or dropped zeros; the short form
        // below stops after the minor number.
        EXPECT_EQ(GetFileVersionString(file, false, false), row.longForm) << row.marker;
        EXPECT_EQ(GetFileVersionString(file, true, true), row.shortFormWithFlags) << row.marker;
    }
}

// The expected numbers stand in the marker's order. For content without a valid marker they are 0,
// because the functions must set them even then.
struct TMarkerRow {
    const char* what;
    std::string content;
    bool found;
    int major, minor, release, build, flags;
};

TEST_F(qdFuncsVersion, NumbersAndFlagsFromTheFirstValidMarker) {
    const TMarkerRow rows[] = {
        {"plain", Program("@V2.3.4.56:3"), true, 2, 3, 4, 56, 3},
        {"no marker", "just some bytes", false, 0, 0, 0, 0, 0},
        {"empty file", "", false, 0, 0, 0, 0, 0},
        {"head alone", Program("@V"), false, 0, 0, 0, 0, 0},
        {"three numbers", Program("@V1.2.3:0"), false, 0, 0, 0, 0, 0},
        {"no flags", Program("@V1.2.3.4"), false, 0, 0, 0, 0, 0},
        {"number above 65535", Program("@V70000.0.0.0:0"), false, 0, 0, 0, 0, 0},
        {"blank inside", Program("@V1. 2.3.4:0"), false, 0, 0, 0, 0, 0},
        {"invalid ones skipped", Program("@V@V1.2:0 @V5.6.7.8:0 @V1.1.1.1:0"), true, 5, 6, 7, 8, 0},
        {"at the very end", "xx@V1.0.2.3:1", true, 1, 0, 2, 3, 1},
        {"at the very start", "@V4.0.0.0:0", true, 4, 0, 0, 0, 0},
    };
    for (const TMarkerRow& row : rows) {
        const std::string file = Write("program", row.content);
        // Starting at -1 shows that a failed search really writes zeros. The call takes flags
        // before build and build before release, unlike the rows, so mind the order when adding
        // arguments.
        int major = -1, minor = -1, flags = -1, build = -1, release = -1;
        EXPECT_EQ(GetFileVersionNumbersAndFlags(file, major, minor, flags, build, release), row.found) << row.what;
        EXPECT_EQ(major, row.major) << row.what;
        EXPECT_EQ(minor, row.minor) << row.what;
        EXPECT_EQ(release, row.release) << row.what;
        EXPECT_EQ(build, row.build) << row.what;
        EXPECT_EQ(flags, row.flags) << row.what;
        // Reset, or the values of the first call would hide a second call that writes nothing.
        major = minor = build = release = -1;
        EXPECT_EQ(GetFileVersionNumbers(file, major, minor, build, release), row.found) << row.what;
        EXPECT_EQ(build, row.build) << row.what;
        EXPECT_EQ(release, row.release) << row.what;
        if (!row.found) {
            EXPECT_EQ(GetFileVersionWithBuild(file, true, true), "") << row.what;
            EXPECT_EQ(GetFileVersionString(file, false, true), "") << row.what;
        }
    }
}

TEST_F(qdFuncsVersion, MarkerAcrossTheReadBlocks) {
    // The marker is 20 bytes long. With blocks of 1048576 bytes, block - 20 makes it end exactly
    // with the first block, block - 5 cuts it after "7.8.9", block - 1 leaves one byte behind, and
    // 3 * block - 11 cuts it after the "7" in the third block.
    const std::size_t block = 1 << 20;
    for (std::size_t before : {block - 20, block - 5, block - 1, block, 3 * block - 11}) {
        // The filler is the head's own first letter, so the search meets false beginnings right up
        // to the marker.
        const std::string file = Write("big", std::string(before, 'H') + "@V7.8.9.10:2" + std::string(100, 'x'));
        EXPECT_EQ(GetFileVersionWithBuild(file, true, true), "7.8.9 Build 010 [Prerelease]") << before;
    }
}

TEST_F(qdFuncsVersion, MissingFileOrFolder) {
    const std::string missing = (fDir / "missing").string();
    // Nonzero at the start, so that the sum of 0 shows the failed call has overwritten them.
    int major = 1, minor = 1, build = 1, release = 1;
    EXPECT_FALSE(GetFileVersionNumbers(missing, major, minor, build, release));
    EXPECT_EQ(major + minor + build + release, 0);
    EXPECT_EQ(GetFileVersionWithBuild(missing, true, true), "");
    EXPECT_EQ(GetFileVersionString(missing, true, false), "");
    // Linux lets a folder be opened for reading and fails at the read itself, so this is a
    // different failure from the missing file.
    EXPECT_FALSE(GetFileVersionNumbers(fDir.string(), major, minor, build, release));
    EXPECT_EQ(GetFileVersionString(fDir.string(), false, false), "");
}

// Builds the long form: release before build and no padding.
std::string Expected(int major, int minor, int release, int build) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(release) + "." +
           std::to_string(build);
}

TEST_F(qdFuncsVersion, RunningProgramFromItsBuildConstants) {
    const std::string full = Expected(HL_VERSION_MAJOR, HL_VERSION_MINOR, HL_VERSION_RELEASE, HL_VERSION_BUILD);
    // An empty file name stands for the running program.
    EXPECT_EQ(GetFileVersionString("", false, false), full);
    EXPECT_EQ(GetFileVersionString("", true, false),
              std::to_string(HL_VERSION_MAJOR) + "." + std::to_string(HL_VERSION_MINOR));
    // Pads as the file texts do: 7 becomes "007", and a build of three or more digits stays as it
    // is.
    std::string build = std::to_string(HL_VERSION_BUILD);
    while (build.size() < 3) build.insert(0, "0");
    EXPECT_EQ(GetProgramBuildText(), build);
    EXPECT_EQ(GetProgramVersionText(true, true, false), GetFileVersionWithBuild("", true, false));
    EXPECT_EQ(GetProgramVersionText(false, false, true), "Version " + GetFileVersionWithBuild("", false, true));
    // With both constants set, the two words share one pair of brackets; with neither, nothing is
    // added, not even the blank.
    const std::string flags = HL_VERSION_DEBUG && HL_VERSION_PRERELEASE ? " [Debug, Prerelease]"
                              : HL_VERSION_DEBUG                        ? " [Debug]"
                              : HL_VERSION_PRERELEASE                   ? " [Prerelease]"
                                                                        : "";
    EXPECT_EQ(GetFileVersionString("", false, true), full + flags);
    // The file that carries the marker gives the running program's version.
    EXPECT_EQ(GetFileVersionString(MarkerFile(), false, true), full + flags);
    int major = 0, minor = 0, fileFlags = -1, fileBuild = 0, release = 0;
    ASSERT_TRUE(GetFileVersionNumbersAndFlags(MarkerFile(), major, minor, fileFlags, fileBuild, release));
    // The flags are combined as bits, so either one can be set without the other.
    EXPECT_EQ(fileFlags,
              (HL_VERSION_DEBUG ? HLVersionFlagDebug : 0) | (HL_VERSION_PRERELEASE ? HLVersionFlagPrerelease : 0));
}

// Two version texts, the two switches for how deep to compare, and both expected answers.
struct TCompareRow {
    const char *a, *b;
    bool compareRelease, compareBuild;
    bool newer, newerOrEqual;
};

TEST(qdFuncsVersionCompare, VersionIsNewerAndNewerOrEqual) {
    const TCompareRow rows[] = {
        {"9.1", "9.0", false, false, true, true},
        {"9.0", "9.1", false, false, false, false},
        {"10.0", "9.9", false, false, true, true},
        {"8.9.9.9", "9.0", true, true, false, false},
        {"9.1.6", "9.1.5", false, false, false, true},
        {"9.1.6", "9.1.5", true, false, true, true},
        {"9.1.5", "9.1.6", true, false, false, false},
        {"9.1.6", "9.1.6", true, false, false, true},
        {"9.2.0", "9.1.9", true, false, true, true},
        {"9.1.6.20", "9.1.6.10", true, false, false, true},
        {"9.1.6.20", "9.1.6.10", true, true, true, true},
        {"9.1.6.10", "9.1.6.20", true, true, false, false},
        {"9.1.6.10", "9.1.6.10", true, true, false, true},
        {"9.1.7.1", "9.1.6.99", true, true, true, true},
        {"9.1.6.20", "9.1.6.10", false, true, false, true}, // the build counts only with the release
        {"", "0.0.0.0", true, true, false, true},
        {"", "", false, false, false, true},
        {"0.0.0.1", "", true, true, true, true},
        {"", "0.1", false, false, false, false},
        {"9.x.1", "9.0.0", true, true, true, true}, // a non-numeric part is 0
        {"9", "9.0.0.0", true, true, false, true},
    };
    for (const TCompareRow& row : rows) {
        EXPECT_EQ(VersionIsNewer(row.a, row.b, row.compareRelease, row.compareBuild), row.newer)
            << row.a << " / " << row.b << " " << row.compareRelease << row.compareBuild;
        EXPECT_EQ(VersionIsNewerOrEqual(row.a, row.b, row.compareRelease, row.compareBuild), row.newerOrEqual)
            << row.a << " / " << row.b << " " << row.compareRelease << row.compareBuild;
    }
}

} // namespace
