#include "core/qdFuncsMemIni.h"

#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"
#include "tests/support/HLTestUserParams.h"

#include <gtest/gtest.h>

#include <memory>

namespace hl {
namespace {

// Records the error dialogs instead of showing them, answering each with OK.
struct CapturedErrors : test::TInstalledDialogs<test::TScriptedDialogs> {
    CapturedErrors() : TInstalledDialogs(HLDialogIdOK) {}
};

TEST(TMemIniFile, TextRoundTrip) {
    struct Case {
        const char* label;
        std::string in;
        std::string out;
    } cases[] = {
        {"sections and keys in order, CR LF", "[B]\r\nx=1\r\n[A]\r\ny=2\r\n", "[B]\r\nx=1\r\n[A]\r\ny=2\r\n"},
        {"LF lines, blanks trimmed", "[ B ]\n  x = 1 \n\n", "[B]\r\nx=1\r\n"},
        {"comments, blank lines and lines before a section dropped", "orphan=1\n; c\n\n[S]\n;k=v\nk=v\n",
         "[S]\r\nk=v\r\n"},
        {"a second head of a name joins the first", "[S]\na=1\n[T]\n[s]\nb=2\n", "[S]\r\na=1\r\nb=2\r\n[T]\r\n"},
        {"values keep further equals signs", "[S]\n3=a=b\n", "[S]\r\n3=a=b\r\n"},
        {"empty text", "", ""},
        {"lone CR line ends", "[S]\ra=1\rb=2", "[S]\r\na=1\r\nb=2\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TMemIniFile ini;
        ini.SetText(c.in);
        EXPECT_EQ(ini.Text(), c.out);
        TMemIniFile again;
        again.SetText(ini.Text());
        EXPECT_EQ(again.Text(), c.out);
    }
}

TEST(TqdMemIniFile, ReadUserParamByKind) {
    test::ScopedValue<TFormatSettings> german(FormatSettings, SetFormatSettings, TFormatSettings::German());
    TqdMemIniFile ini;
    ini.SetText("[S]\r\nint=12\r\nletters=abc\r\ncomma=2,5\r\ndot=2.5\r\nblanks=\"x\"\r\nbool=1\r\nzero=0\r\n"
                "date=16.12.2026 17:05:09\r\nbaddate=morgen\r\ntext=Hallo\r\nempty=\r\n");
    struct Case {
        const char* label;
        const char* ident;
        TypedSettingValue fallback;
        TypedSettingValue expected;
    } cases[] = {
        {"integer", "INT", Variant(0), Variant(12)},
        {"integer from letters", "letters", Variant(3), Variant(3)},
        {"integer missing", "none", Variant(3), Variant(3)},
        {"float with comma", "comma", Variant(0.0), Variant(2.5)},
        {"float with dot", "dot", Variant(0.0), Variant(2.5)},
        {"float from letters is 0, not the default", "letters", Variant(7.0), Variant(0.0)},
        {"float from empty is 0", "empty", Variant(7.0), Variant(0.0)},
        {"float missing", "none", Variant(7.5), Variant(7.5)},
        {"currency", "comma", Variant(Currency()), Variant(Currency::FromRaw(25000))},
        {"currency from letters", "letters", Variant(Currency::FromInt(9)), Variant(Currency())},
        {"date-time", "date", Variant::FromDateTime(0), Variant::FromDateTime(EncodeDateTime(2026, 12, 16, 17, 5, 9))},
        {"date-time not convertible", "baddate", Variant::FromDateTime(5), Variant::FromDateTime(5)},
        {"date-time missing", "none", Variant::FromDateTime(5), Variant::FromDateTime(5)},
        {"Boolean", "bool", Variant(false), Variant(true)},
        {"Boolean false", "zero", Variant(true), Variant(false)},
        {"Boolean from letters", "letters", Variant(true), Variant(true)},
        {"text keeps quotes", "blanks", Variant(""), Variant("\"x\"")},
        {"text empty", "empty", Variant("d"), Variant("")},
        {"text missing", "none", Variant("d"), Variant("d")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ini.ReadUserParam("s", c.ident, c.fallback), c.expected);
    }
}

TEST(TqdMemIniFile, WriteUserParamStoredForms) {
    test::ScopedValue<TFormatSettings> german(FormatSettings, SetFormatSettings, TFormatSettings::German());
    struct Case {
        const char* label;
        TypedSettingValue value;
        const char* line;
    } cases[] = {
        {"integer", Variant(-3), "k=-3"},
        {"float in German", Variant(2.5), "k=2,5"},
        {"large float without thousands separator", Variant(1234567.25), "k=1234567,25"},
        {"currency", Variant(Currency::FromRaw(12345)), "k=1,2345"},
        {"date-time", Variant::FromDateTime(EncodeDateTime(2026, 12, 16, 17, 5, 9)), "k=16.12.2026 17:05:09"},
        {"Boolean", Variant(true), "k=1"},
        {"text", Variant("a=b"), "k=a=b"},
        {"text with a line break", Variant("a\r\n[X]"), "k=a  [X]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TqdMemIniFile ini;
        ini.SetText("[S]\r\nk=old\r\nz=1\r\n");
        ini.WriteUserParam("S", "k", c.value);
        // The rewritten key moves to the end of its section.
        EXPECT_EQ(ini.Text(), std::string("[S]\r\nz=1\r\n") + c.line + "\r\n");
    }
}

TEST(TqdMemIniFile, FloatsReadBackOnAnySystem) {
    TqdMemIniFile ini;
    {
        test::ScopedValue<TFormatSettings> german(FormatSettings, SetFormatSettings, TFormatSettings::German());
        ini.WriteUserParam("S", "f", Variant(2.5));
    }
    EXPECT_EQ(ini.ReadString("S", "f", ""), "2,5");
    test::ScopedValue<TFormatSettings> english(FormatSettings, SetFormatSettings, TFormatSettings::English());
    EXPECT_EQ(ini.ReadUserParam("S", "f", Variant(0.0)), Variant(2.5));
}

TEST(TqdMemIniFile, UnsupportedKindShowsTheMessage) {
    CapturedErrors errors;
    TqdMemIniFile ini;
    ini.SetText("[S]\r\nk=1\r\n");
    EXPECT_EQ(ini.ReadUserParam("S", "k", Variant()), Variant());
    ini.WriteUserParam("S", "k", Variant());
    EXPECT_FALSE(ini.ValueExists("S", "k"));
    ASSERT_EQ(errors->Texts.size(), 2u);
    EXPECT_EQ(errors->Texts[0], "ReadUserParams: Feld \"k\" - Datentyp 0 wird nicht unterst\xC3\xBCtzt!");
    EXPECT_EQ(errors->Texts[1], "WriteUserParams: Feld \"k\" - Datentyp 0 wird nicht unterst\xC3\xBCtzt!");
}

TEST(TqdMemIniFile, ValueLists) {
    std::string twelve = "[L]\r\n";
    for (int i = 1; i <= 12; ++i) twelve += std::to_string(i) + "=v" + std::to_string(i) + "\r\n";
    struct Case {
        const char* label;
        std::string text;
        bool noDuplicates;
        int maxValues;
        std::vector<std::string> expected;
    } cases[] = {
        {"the first maxvalues lines", twelve, false, 10, {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10"}},
        {"fewer lines than maxvalues", "[L]\r\n1=a\r\n2=b\r\n", false, 10, {"a", "b"}},
        {"value up to a further equals sign", "[L]\r\n3=a=b\r\n", false, 10, {"a"}},
        {"blanks and one pair of quotes removed",
         "[L]\r\n1=\" x \"\r\n2='y'\r\n3=\"\"z\"\"\r\n",
         false,
         10,
         {" x ", "y", "\"z\""}},
        {"duplicates in any case skipped", "[L]\r\n1=Alpha\r\n2=alpha\r\n3=Beta\r\n", true, 10, {"Alpha", "Beta"}},
        {"duplicates kept without the flag", "[L]\r\n1=Alpha\r\n2=alpha\r\n", false, 10, {"Alpha", "alpha"}},
        {"duplicates count against maxvalues", "[L]\r\n1=a\r\n2=a\r\n3=b\r\n", true, 2, {"a"}},
        {"missing section", "[X]\r\n1=a\r\n", false, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TqdMemIniFile ini;
        ini.SetText(c.text);
        std::vector<std::string> values{"old"};
        ini.ReadSectionValuesListUserParam("l", values, c.noDuplicates, c.maxValues);
        EXPECT_EQ(values, c.expected);
    }
}

TEST(TqdMemIniFile, AddingToAMostRecentlyUsedList) {
    struct Case {
        const char* label;
        std::vector<std::string> before;
        const char* text;
        int maxValues;
        std::string after;
    } cases[] = {
        {"a text in the list stays where it is", {"Alpha", "Beta"}, "beta", 5, "[L]\r\n1=Alpha\r\n2=Beta\r\n"},
        {"a new text in front, the oldest dropped", {"Alpha", "Beta"}, "Gamma", 2, "[L]\r\n1=Gamma\r\n2=Alpha\r\n"},
        {"a new text in an empty list", {}, "Alpha", 3, "[L]\r\n1=Alpha\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TqdMemIniFile ini;
        ini.WriteSectionValuesListUserParam("L", c.before, 10);
        ini.AddSectionValuesListUserParam("L", c.text, c.maxValues);
        EXPECT_EQ(ini.Text(), c.after);
    }
    TqdMemIniFile ini;
    ini.SetText("[L]\r\nold=1\r\n[M]\r\nk=v\r\n");
    ini.WriteSectionValuesListUserParam("L", {"a", "b", "c"}, 2);
    EXPECT_EQ(ini.Text(), "[M]\r\nk=v\r\n[L]\r\n1=a\r\n2=b\r\n");
}

TEST(TqdMemIniFile, SectionsAndKeys) {
    TqdMemIniFile ini;
    ini.SetText("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    std::vector<std::string> sections{"old"};
    ini.ReadSectionsUserParam(sections);
    EXPECT_EQ(sections, (std::vector<std::string>{"A", "B"}));
    ini.DeleteKeyUserParam("a", "X");
    ini.ClearSectionUserParam("b");
    EXPECT_EQ(ini.Text(), "[A]\r\ny=2\r\n");
}

// --- the store of the logged-in user -------------------------------------------------------------

TEST(HLUserParams, WithoutAStoreReadsGiveDefaultsAndTheRestDoesNothing) {
    ASSERT_EQ(HLUserParamStore(), nullptr);
    EXPECT_EQ(HLReadUserParam("S", "k", Variant(4)), Variant(4));
    EXPECT_EQ(HLReadUserParam(nullptr, "S", "k", Variant("d")), Variant("d"));
    HLWriteUserParam("S", "k", Variant(1));
    HLClearUserParamSection("S");
    HLDeleteUserParamKey("S", "k");
    std::vector<std::string> list{"kept"};
    HLReadUserParamSections(list);
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
}

TEST(HLUserParams, WritesNeedALoggedInUser) {
    struct Case {
        const char* label;
        std::string userNumber;
        std::string stored; // the store's text before the write
        TypedSettingValue expected;
    } cases[] = {
        {"nobody logged in, nothing stored", "", "", Variant(0)},
        {"nobody logged in, the stored value stays", "", "[S]\r\nk=5\r\n", Variant(5)},
        {"a user logged in", "{6D1C5F3A-1111-4222-8333-944455556666}", "[S]\r\nk=5\r\n", Variant(9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::TInstalledUserParams installed(c.userNumber);
        installed.Store.SetText(c.stored);
        HLWriteUserParam("S", "k", Variant(9));
        EXPECT_EQ(HLReadUserParam("S", "k", Variant(0)), c.expected);
        HLWriteUserParam(nullptr, "S", "k", Variant(10));
    }
}

TEST(HLUserParams, ClearReadAndDeleteNeedOnlyAStore) {
    test::TInstalledUserParams installed("");
    installed.Store.SetText("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    HLDeleteUserParamKey("A", "x");
    HLClearUserParamSection("B");
    std::vector<std::string> list;
    HLReadUserParamSections(list);
    EXPECT_EQ(list, std::vector<std::string>{"A"});
    EXPECT_EQ(installed.Store.Text(), "[A]\r\ny=2\r\n");
}

} // namespace
} // namespace hl
