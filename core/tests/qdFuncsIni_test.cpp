#include "core/qdFuncsIni.h"

#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "core/HLFormatSettings.h"
#include "platform/HLFolders.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace hl {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

const std::string kSample = "; settings\r\n"
                            "[General]\r\n"
                            "  LocalID = 7 \r\n"
                            "hexvalue=0x1F\r\n"
                            "letters=abc\r\n"
                            "empty=\r\n"
                            "ratio=1,5\r\n"
                            "dotratio=1.5\r\n"
                            "since=16.12.2026 17:05:09\r\n"
                            "baddate=gestern\r\n"
                            "quoted=\"  a b  \"\r\n"
                            "single='x'\r\n"
                            "NoInternet=1\r\n"
                            "off=0\r\n"
                            "amount=12,50\r\n"
                            "LocalID=8\r\n"
                            "\r\n"
                            "[general]\r\n"
                            "second=1\r\n"
                            "[Currency]\r\n"
                            "CurrencyString=EUR\r\n";

TEST(IniReadVariant, ReadsByTheKindOfTheDefault) {
    test::ScopedValue<TFormatSettings> german(FormatSettings, SetFormatSettings, TFormatSettings::German());
    TempDir dir("hlini");
    const std::string file = dir.Path() + "/prog.ini";
    WriteFile(file, kSample);
    struct Case {
        const char* label;
        const char* section;
        const char* name;
        TypedSettingValue fallback;
        TypedSettingValue expected;
    } cases[] = {
        {"integer with blanks around, first key wins", "general", "localid", Variant(0), Variant(7)},
        {"hexadecimal integer", "General", "hexvalue", Variant(0), Variant(31)},
        {"letters as integer give the default", "General", "letters", Variant(5), Variant(5)},
        {"empty as integer gives the default", "General", "empty", Variant(5), Variant(5)},
        {"missing key gives the default", "General", "nothing", Variant(5), Variant(5)},
        {"missing section gives the default", "Other", "LocalID", Variant("d"), Variant("d")},
        {"only the first section of a name counts", "General", "second", Variant(0), Variant(0)},
        {"float in the format settings", "General", "ratio", Variant(0.0), Variant(1.5)},
        {"date-time in the format settings", "General", "since", Variant::FromDateTime(0),
         Variant::FromDateTime(EncodeDateTime(2026, 12, 16, 17, 5, 9))},
        {"text loses one pair of quotes", "General", "quoted", Variant(""), Variant("  a b  ")},
        {"single quotes too", "General", "single", Variant(""), Variant("x")},
        {"empty text", "General", "empty", Variant("d"), Variant("")},
        {"Boolean true", "General", "NoInternet", Variant(false), Variant(true)},
        {"Boolean false", "General", "off", Variant(true), Variant(false)},
        {"Boolean from letters gives the default", "General", "letters", Variant(true), Variant(true)},
        {"currency is not read", "General", "amount", Variant(Currency::FromInt(3)), Variant(Currency::FromInt(3))},
        {"null default comes back", "General", "LocalID", Variant(), Variant()},
        {"other section", "Currency", "CurrencyString", Variant(""), Variant("EUR")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(IniReadVariant(file, c.section, c.name, c.fallback), c.expected);
    }
}

TEST(IniReadVariant, TextsThatDoNotConvertRaiseForFloatAndDateTime) {
    test::ScopedValue<TFormatSettings> german(FormatSettings, SetFormatSettings, TFormatSettings::German());
    TempDir dir("hlini");
    const std::string file = dir.Path() + "/prog.ini";
    WriteFile(file, kSample);
    struct Case {
        const char* name;
        TypedSettingValue fallback;
    } cases[] = {
        {"letters", Variant(7.0)},
        {"dotratio", Variant(7.0)}, // "." is no decimal separator in German settings
        {"empty", Variant(7.0)},
        {"baddate", Variant::FromDateTime(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(IniReadVariant(file, "General", c.name, c.fallback), EConvertError);
    }
}

TEST(IniReadVariant, MissingFileGivesTheDefaultForEveryKind) {
    TempDir dir("hlini");
    const std::string file = dir.Path() + "/none/prog.ini";
    for (const TypedSettingValue& fallback :
         {Variant(1), Variant(2.5), Variant(true), Variant("t"), Variant::FromDateTime(3), Variant()}) {
        EXPECT_EQ(IniReadVariant(file, "General", "x", fallback), fallback);
    }
    EXPECT_FALSE(fs::exists(dir.Path() + "/none"));
}

TEST(IniWriteVariant, StoredFormsAndTheirReadBack) {
    test::ScopedValue<TFormatSettings> german(FormatSettings, SetFormatSettings, TFormatSettings::German());
    TempDir dir("hlini");
    const std::string file = dir.Path() + "/sub/folder/prog.ini"; // the folder is created
    struct Case {
        const char* label;
        TypedSettingValue value;
        const char* stored; // the line written
        TypedSettingValue fallback;
    } cases[] = {
        {"integer", Variant(42), "k=42", Variant(0)},
        {"negative 64-bit integer", Variant(std::int64_t{-5000000000}), "k=-5000000000", Variant(0)},
        {"float with a German decimal comma", Variant(1.5), "k=1,5", Variant(0.0)},
        {"date-time", Variant::FromDateTime(EncodeDateTime(2026, 12, 16, 17, 5, 9)), "k=16.12.2026 17:05:09",
         Variant::FromDateTime(0)},
        {"date without time", Variant::FromDateTime(EncodeDate(2026, 1, 2)), "k=02.01.2026", Variant::FromDateTime(0)},
        {"Boolean true", Variant(true), "k=1", Variant(false)},
        {"Boolean false", Variant(false), "k=0", Variant(true)},
        {"text", Variant("C:/x y"), "k=C:/x y", Variant("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        IniWriteVariant(file, "General", "k", c.value);
        EXPECT_EQ(ReadFile(file), std::string("[General]\n") + c.stored + "\n");
        EXPECT_EQ(IniReadVariant(file, "General", "k", c.fallback), c.value);
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(IniWriteVariant, CurrencyAndNullWriteNothing) {
    TempDir dir("hlini");
    const std::string file = dir.Path() + "/prog.ini";
    IniWriteVariant(file, "General", "a", Variant(Currency::FromInt(2)));
    IniWriteVariant(file, "General", "b", Variant());
    EXPECT_FALSE(fs::exists(file));
}

TEST(IniWriteVariant, EditsKeepTheRestOfTheFile) {
    TempDir dir("hlini");
    const std::string file = dir.Path() + "/prog.ini";
    struct Case {
        const char* label;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    } cases[] = {
        {"replace in place keeps the stored key and CR LF", "; c\r\n[General]\r\n Key = old\r\nz=1\r\n", "general",
         "KEY", "new", "; c\r\n[General]\r\nKey=new\r\nz=1\r\n"},
        {"new key after the section's last key", "[A]\nx=1\n\n[B]\ny=2\n", "A", "n", "v",
         "[A]\nx=1\nn=v\n\n[B]\ny=2\n"},
        {"new section at the end", "[A]\nx=1\n", "B", "n", "v", "[A]\nx=1\n[B]\nn=v\n"},
        {"line breaks in a value become blanks", "", "A", "n", "a\r\n[Evil]\nk=v", "[A]\nn=a  [Evil] k=v\n"},
        {"a byte-order mark stays", "\xEF\xBB\xBF[A]\nx=1\n", "A", "x", "2", "\xEF\xBB\xBF[A]\nx=2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.before.empty()) {
            fs::remove(file);
        } else {
            WriteFile(file, c.before);
        }
        IniWriteVariant(file, c.section, c.key, Variant(c.value));
        EXPECT_EQ(ReadFile(file), c.after);
    }
}

TEST(IniWriteVariant, ThroughALinkTheTargetIsReplaced) {
    TempDir dir("hlini");
    const std::string target = dir.Path() + "/real.ini";
    const std::string link = dir.Path() + "/link.ini";
    WriteFile(target, "[A]\nx=1\n");
    fs::create_symlink(target, link);
    IniWriteVariant(link, "A", "x", Variant(2));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "[A]\nx=2\n");
}

TEST(IniWriteVariant, AFileThatCannotBeWrittenRaises) {
    TempDir dir("hlini");
    const std::string blocker = dir.Path() + "/file";
    WriteFile(blocker, "x");
    EXPECT_THROW(IniWriteVariant(blocker + "/prog.ini", "A", "x", Variant(1)), Exception);
}

TEST(IniSections, EraseDeleteAndExists) {
    TempDir dir("hlini");
    const std::string file = dir.Path() + "/prog.ini";
    const std::string sample = "[A]\nx=1\ny=2\n; note\n[Empty]\n[B]\nz=3\n";
    struct Case {
        const char* label;
        std::function<void()> change;
        std::string after;
    } cases[] = {
        {"erase a section with its comment lines", [&] { IniEraseSection(file, "a"); }, "[Empty]\n[B]\nz=3\n"},
        {"erase a missing section", [&] { IniEraseSection(file, "C"); }, sample},
        {"delete a key", [&] { IniDeleteKey(file, "A", "X"); }, "[A]\ny=2\n; note\n[Empty]\n[B]\nz=3\n"},
        {"delete a missing key", [&] { IniDeleteKey(file, "B", "x"); }, sample},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteFile(file, sample);
        c.change();
        EXPECT_EQ(ReadFile(file), c.after);
    }
    WriteFile(file, sample);
    EXPECT_TRUE(IniSectionExists(file, "b"));
    EXPECT_FALSE(IniSectionExists(file, "Empty")); // a head without keys
    EXPECT_FALSE(IniSectionExists(file, "C"));
    EXPECT_FALSE(IniSectionExists(dir.Path() + "/none.ini", "A"));
    IniEraseSection(dir.Path() + "/none.ini", "A");
    IniDeleteKey(dir.Path() + "/none.ini", "A", "x");
    EXPECT_FALSE(fs::exists(dir.Path() + "/none.ini"));
}

TEST(GetProgramIniFileName, BesideTheProgramOnlyWhenItExistsInAWritableFolder) {
    TempDir dir("hlini");
    const std::string programFolder = dir.Path() + "/Programme/X";
    fs::create_directories(programFolder);
    THLFakeFolders folders;
    folders.FProgramFile = programFolder + "/Horasync";
    folders.FLocalAppData = dir.Path() + "/local";
    THLScopedFolders scoped(folders);
    const std::string perUser = dir.Path() + "/local/Horasync/Horasync.ini";
    struct Case {
        const char* label;
        bool iniBeside;
        bool folderReadOnly;
        bool create;
        std::string expected;
        bool perUserFolderExists;
    } cases[] = {
        {"existing file in a writable folder", true, false, false, programFolder + "/Horasync.ini", false},
        {"no file beside the program", false, false, false, perUser, false},
        {"no file beside the program, folder created", false, false, true, perUser, true},
        {"file in a folder the user cannot write", true, true, false, perUser, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.folderReadOnly && ::geteuid() == 0) continue; // root writes everywhere
        fs::remove_all(dir.Path() + "/local");
        fs::remove(programFolder + "/Horasync.ini");
        if (c.iniBeside) WriteFile(programFolder + "/Horasync.ini", "[General]\n");
        fs::permissions(programFolder, c.folderReadOnly ? fs::perms(0555) : fs::perms(0755));
        EXPECT_EQ(GetProgramIniFileName(c.create), c.expected);
        EXPECT_EQ(fs::exists(dir.Path() + "/local/Horasync"), c.perUserFolderExists);
        fs::permissions(programFolder, fs::perms(0755));
    }
}

TEST(GetProgramIniFileName, AnExtensionOfTheProgramIsReplaced) {
    TempDir dir("hlini");
    THLFakeFolders folders;
    folders.FProgramFile = dir.Path() + "/my.dir/Tool.bin";
    folders.FLocalAppData = dir.Path() + "/local";
    THLScopedFolders scoped(folders);
    EXPECT_EQ(GetProgramIniFileName(false), dir.Path() + "/local/Tool/Tool.ini");
    WriteFile(dir.Path() + "/my.dir/Tool.ini", "[General]\nLocalID=9\n");
    EXPECT_EQ(GetProgramIniFileName(false), dir.Path() + "/my.dir/Tool.ini");
    EXPECT_EQ(ReadProgramIniValue("General", "LocalID", Variant(0)), Variant(9));
}

} // namespace
} // namespace hl
