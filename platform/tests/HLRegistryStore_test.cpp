/*
 * Tests the registry replacement in three layers: THLRegistryTree keeps keys and values in memory
 * and turns them into text and back, THLFileRegistryStore keeps such data in a file, and
 * THLFakeRegistryStore serves tests of other code. One table of values, ValueCases, goes through
 * both the text form and the file. The file tests open several stores on one path to show that the
 * file, not the memory of one store, decides what is read. Each of them works in a temporary
 * folder.
 */
#include "platform/HLRegistryStore.h"

#include "platform/HLFolders.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace hl {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// One value to be written and read back; keyPath and name together are its address.
struct ValueCase {
    const char* label;
    std::string keyPath;
    std::string name;
    THLRegistryValue value;
};

// All rows go into one tree or one file, so each needs its own pair of key path and name. With a
// repeated pair the later row would replace the earlier one, and the check of the earlier row
// would fail.
std::vector<ValueCase> ValueCases() {
    // Several rows sit on an edge. -5000000000 does not fit into 32 bits. 0.1 + 0.2 is
    // 0.30000000000000004 and would come back as 0.3 if written with few digits. The raw currency
    // 123456789 stands for 12345.6789. A list without entries and a list with one empty entry must
    // stay different. The name with \x9F is split into two literals because the following "e"
    // would otherwise be read as a further hex digit.
    return {
        {"integer", "Software\\prog\\Forms", "TFrmMain_left", THLRegistryValue::Integer(120)},
        {"negative 64-bit integer", "Software\\prog\\Forms", "big", THLRegistryValue::Integer(-5000000000LL)},
        {"boolean true", "Software\\prog\\GUI", "paStatus", THLRegistryValue::Boolean(true)},
        {"boolean false", "Software\\prog\\GUI", "other", THLRegistryValue::Boolean(false)},
        {"float keeps every bit", "Software\\prog\\General", "ratio", THLRegistryValue::Float(0.1 + 0.2)},
        {"currency as ten-thousandths", "Software\\prog\\General", "amount", THLRegistryValue::CurrencyRaw(123456789)},
        {"date-time", "Software\\prog\\General", "LastUpdateCheck", THLRegistryValue::DateTime(46007.712)},
        {"empty text", "Software\\prog\\Configuration", "Logfilepath", THLRegistryValue::String("")},
        {"text with layout characters", "Software\\prog\\SQLConsole", "sql1",
         THLRegistryValue::String("select *\r\nfrom a where x='%1' [b]=c; # no comment")},
        {"name with layout characters", "Software\\prog\\Forms", "[a]=b;#c%", THLRegistryValue::String("v")},
        {"key path with brackets and slash", "Software\\prog\\Forms [x]/y", "n", THLRegistryValue::Integer(1)},
        {"multi-text", "Software\\prog\\FTP", "hosts", THLRegistryValue::MultiString({"a;b", "", "c%d"})},
        {"multi-text without entries", "Software\\prog\\FTP", "none", THLRegistryValue::MultiString({})},
        {"multi-text with one empty entry", "Software\\prog\\FTP", "one", THLRegistryValue::MultiString({""})},
        {"non-ASCII text", "Software\\prog\\ImportClients",
         "Gr\xC3\xB6\xC3\x9F"
         "e",
         THLRegistryValue::String("M\xC3\xBCller")},
    };
}

TEST(HLRegistryTree, TextFormRoundTripKeepsValueAndType) {
    THLRegistryTree tree;
    for (const auto& c : ValueCases()) tree.WriteValue(c.keyPath, c.name, c.value);
    // The tree holds all rows at once, so a character that is not escaped in one row could also
    // damage its neighbours in the text.
    const THLRegistryTree back = THLRegistryTree::Parse(tree.Serialize());
    for (const auto& c : ValueCases()) {
        SCOPED_TRACE(c.label);
        auto value = back.ReadValue(c.keyPath, c.name);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.value);
    }
}

TEST(HLRegistryTree, NamesCompareWithoutLetterCaseAndPathsNormalize) {
    THLRegistryTree tree;
    tree.WriteValue("Software\\Prog\\Forms", "Left", THLRegistryValue::Integer(1));
    tree.WriteValue("software\\PROG\\forms", "LEFT", THLRegistryValue::Integer(2)); // the same value
    // Extra backslashes at the start, at the end or doubled do not matter, but a space after the
    // name does.
    struct Case {
        const char* keyPath;
        const char* name;
        bool found;
    } cases[] = {
        {"Software\\Prog\\Forms", "left", true},
        {"\\Software\\prog\\Forms\\", "Left", true},
        {"Software\\\\Prog\\Forms", "Left", true},
        {"Software\\Prog", "Left", false},
        {"Software\\Prog\\Forms", "Left ", false},
        {"Software/Prog/Forms", "Left", false}, // a slash is an ordinary character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyPath) + " " + c.name);
        auto value = tree.ReadValue(c.keyPath, c.name);
        EXPECT_EQ(value.has_value(), c.found);
        if (value) {
            // The second write replaced the first, so 2 comes back whichever spelling is used; 1
            // would mean that two separate values exist.
            EXPECT_EQ(value->Int, 2);
        }
    }
}

TEST(HLRegistryTree, KeyExistsForStoredKeysAndTheirParents) {
    THLRegistryTree tree;
    // Only the lowest key is created; its parents exist through it. The empty path is the root.
    // "Emp" shares letters with "Empty" but is not a whole part of the path, so it is not found.
    tree.CreateKey("Software\\prog\\Empty");
    struct Case {
        const char* keyPath;
        bool exists;
    } cases[] = {{"", true},
                 {"Software", true},
                 {"SOFTWARE\\Prog", true},
                 {"Software\\prog\\Empty", true},
                 {"Software\\prog\\Emp", false},
                 {"Software\\prog\\Empty\\Below", false},
                 {"Other", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyPath);
        EXPECT_EQ(tree.KeyExists(c.keyPath), c.exists);
    }
}

TEST(HLRegistryTree, ParseSkipsLinesThatDoNotFollowTheForm) {
    // Each bad line breaks one rule and must not disturb the others: "orphan" stands before any
    // key line, "7x" has a character after the number, and %G1 is no hex escape. Both line endings
    // are mixed on purpose: "good" ends in \r\n and still reads as 7, so the \r is not taken as
    // part of the number.
    const std::string text = "# comment\r\n"
                             "orphan=integer:1\n"
                             "[Software\\p]\r\n"
                             "good=integer:7\r\n"
                             "notype=7\n"
                             "badtag=number:7\n"
                             "badint=integer:7x\n"
                             "badbool=boolean:2\n"
                             "badescape=text:%G1\n"
                             "badmulti=multitext:a\n"
                             "[broken\n"
                             "afterbroken=integer:3\n";
    const THLRegistryTree tree = THLRegistryTree::Parse(text);
    EXPECT_EQ(tree.ReadValue("Software\\p", "good"), THLRegistryValue::Integer(7));
    for (const char* name : {"orphan", "notype", "badtag", "badint", "badbool", "badescape", "badmulti"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(tree.ReadValue("Software\\p", name).has_value());
    }
    EXPECT_FALSE(tree.KeyExists("broken"));
    // A damaged key line also ends the key before it. The value after it is dropped and does not
    // land in Software\p, where it would appear under a wrong key.
    EXPECT_FALSE(tree.ReadValue("Software\\p", "afterbroken").has_value());
}

TEST(HLFileRegistryStore, ValuesSurviveANewStoreOnTheSameFile) {
    TempDir dir("hlreg");
    // Neither cfg nor prog exists yet; the first write has to create both folders.
    const std::string file = dir.Path() + "/cfg/prog/registry.conf";
    {
        THLFileRegistryStore store(file);
        for (const auto& c : ValueCases())
            ASSERT_TRUE(store.WriteValue(THLRegistryRoot::CurrentUser, c.keyPath, c.name, c.value)) << c.label;
    }
    // The writing store is gone by now, and this one starts with no values of its own, so
    // everything it returns comes from the file.
    THLFileRegistryStore reader(file);
    for (const auto& c : ValueCases()) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(reader.ReadValue(THLRegistryRoot::CurrentUser, c.keyPath, c.name), c.value);
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The file is readable and writable by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // No temporary file is left behind.
    std::size_t entries = 0;
    // The lock file may stay beside the data and is not counted; the one entry left is
    // registry.conf itself.
    for (const auto& entry : fs::directory_iterator(dir.Path() + "/cfg/prog"))
        if (entry.path().filename() != "registry.conf.lock") ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(HLFileRegistryStore, ReadsAgainWhenAnotherWriterChangedTheFile) {
    TempDir dir("hlreg");
    const std::string file = dir.Path() + "/registry.conf";
    // Two stores on one path stand for two programs sharing the file. Both are set up before the
    // file exists.
    THLFileRegistryStore first(file), second(file);
    ASSERT_TRUE(first.WriteValue(THLRegistryRoot::CurrentUser, "K", "a", THLRegistryValue::Integer(1)));
    // This read makes the second store load the file while a is still 1, so it has an old state to
    // get rid of later.
    EXPECT_EQ(second.ReadValue(THLRegistryRoot::CurrentUser, "K", "a"), THLRegistryValue::Integer(1));
    ASSERT_TRUE(first.WriteValue(THLRegistryRoot::CurrentUser, "K", "a", THLRegistryValue::String("changed")));
    // The second store writes b without reading a again first. The write must therefore start from
    // the present file; starting from what it read before would put a=1 back over "changed".
    ASSERT_TRUE(second.WriteValue(THLRegistryRoot::CurrentUser, "K", "b", THLRegistryValue::Integer(2)));
    // The second writer kept the first writer's change.
    EXPECT_EQ(first.ReadValue(THLRegistryRoot::CurrentUser, "K", "a"), THLRegistryValue::String("changed"));
    // The same holds the other way: the first store has to notice a change made after its own last
    // write.
    EXPECT_EQ(first.ReadValue(THLRegistryRoot::CurrentUser, "K", "b"), THLRegistryValue::Integer(2));
}

TEST(HLFileRegistryStore, MissingFileIsAnEmptyStoreAndCreateKeyWritesIt) {
    TempDir dir("hlreg");
    const std::string file = dir.Path() + "/registry.conf";
    THLFileRegistryStore store(file);
    // The root of the current user exists even without a file, whereas any key below it must have
    // been created.
    EXPECT_TRUE(store.KeyExists(THLRegistryRoot::CurrentUser, ""));
    EXPECT_FALSE(store.KeyExists(THLRegistryRoot::CurrentUser, "Software"));
    EXPECT_FALSE(store.ReadValue(THLRegistryRoot::CurrentUser, "Software", "x").has_value());
    // Looking up keys and values must not create the file; only a write does.
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(store.CreateKey(THLRegistryRoot::CurrentUser, "Software\\prog\\setup"));
    EXPECT_TRUE(fs::exists(file));
    // A new store is used so that the answer comes from the file, and the other letter case shows
    // that the comparison ignores case there too.
    EXPECT_TRUE(THLFileRegistryStore(file).KeyExists(THLRegistryRoot::CurrentUser, "software\\PROG\\setup"));
}

TEST(HLFileRegistryStore, MachineRootIsEmptyAndCannotBeWritten) {
    TempDir dir("hlreg");
    THLFileRegistryStore store(dir.Path() + "/registry.conf");
    // Even the empty path, which exists for the current user, is missing here.
    EXPECT_FALSE(store.KeyExists(THLRegistryRoot::LocalMachine, ""));
    EXPECT_FALSE(store.CreateKey(THLRegistryRoot::LocalMachine, "Software"));
    EXPECT_FALSE(store.WriteValue(THLRegistryRoot::LocalMachine, "Software", "x", THLRegistryValue::Integer(1)));
    EXPECT_FALSE(store.ReadValue(THLRegistryRoot::LocalMachine, "Software", "x").has_value());
    // The refused writes stop before the disk: no empty file appears.
    EXPECT_FALSE(fs::exists(dir.Path() + "/registry.conf"));
}

TEST(HLFileRegistryStore, WriteFailsWhenTheFolderCannotBeMade) {
    TempDir dir("hlreg");
    const std::string blocker = dir.Path() + "/file";
    // A regular file stands where a folder is needed. This makes the folder impossible to create
    // for every account, while missing permissions would not stop root. The temporary stream
    // closes at the end of the statement.
    std::ofstream(blocker) << "x";
    THLFileRegistryStore store(blocker + "/sub/registry.conf");
    // The failure comes back as false and not as an exception, so callers have to look at the
    // result.
    EXPECT_FALSE(store.WriteValue(THLRegistryRoot::CurrentUser, "K", "a", THLRegistryValue::Integer(1)));
    EXPECT_FALSE(store.CreateKey(THLRegistryRoot::CurrentUser, "K"));
}

TEST(HLFileRegistryStore, DefaultFileLiesBelowTheConfigurationHomePerProgram) {
    THLFakeFolders folders;
    folders.FRoamingAppData = "/home/u/.config";
    folders.FProgramFile = "/opt/hl/horasync";
    // The replacement must be in place before the store is constructed without a name, because the
    // default path is built from the process folders.
    THLScopedFolders scoped(folders);
    // The folder is named after the last part of the program path: /opt/hl/horasync gives
    // "horasync" below the configuration home.
    EXPECT_EQ(THLFileRegistryStore().FileName(), "/home/u/.config/horasync/registry.conf");
    // A given name is used as it is, without regard to the folders.
    EXPECT_EQ(THLFileRegistryStore("/x/y.conf").FileName(), "/x/y.conf");
}

TEST(HLFakeRegistryStore, KeepsBothRootsApartAndCanFail) {
    THLFakeRegistryStore store;
    // Unlike the file store, the fake accepts writes to the machine root, so tests can prepare
    // values there.
    ASSERT_TRUE(store.WriteValue(THLRegistryRoot::LocalMachine, "K", "a", THLRegistryValue::Integer(1)));
    EXPECT_FALSE(store.ReadValue(THLRegistryRoot::CurrentUser, "K", "a").has_value());
    EXPECT_TRUE(store.ReadValue(THLRegistryRoot::LocalMachine, "K", "a").has_value());
    store.FFailWrites = true;
    EXPECT_FALSE(store.WriteValue(THLRegistryRoot::CurrentUser, "K", "a", THLRegistryValue::Integer(1)));
    EXPECT_FALSE(store.CreateKey(THLRegistryRoot::CurrentUser, "K"));
    // A failed CreateKey leaves no trace of the key, so code under test sees the same state as
    // before the call.
    EXPECT_FALSE(store.KeyExists(THLRegistryRoot::CurrentUser, "K"));
}

} // namespace
} // namespace hl
