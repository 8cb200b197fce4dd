#include "core/qdFuncsRegistry.h"

#include "core/HLDateTime.h"
#include "platform/HLFolders.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

using R = THLRegistryValue;
constexpr auto kUser = THLRegistryRoot::CurrentUser;

struct Fixture : ::testing::Test {
    THLFakeRegistryStore store;
    THLScopedRegistryStore scopedStore{store};
    THLFakeFolders folders;
    THLScopedFolders scopedFolders{folders};
    Fixture() { folders.FProgramFile = "/opt/hl/horasync"; }
};

using RegistryRead = Fixture;
using RegistryWrite = Fixture;
using RegistryStrings = Fixture;

TEST_F(RegistryRead, TypedByTheDefaultWithMismatchRules) {
    const char* key = "Software\\horasync\\General";
    store.WriteValue(kUser, key, "int", R::Integer(7));
    store.WriteValue(kUser, key, "bool", R::Boolean(true));
    store.WriteValue(kUser, key, "float", R::Float(2.5));
    store.WriteValue(kUser, key, "date", R::DateTime(46000.25));
    store.WriteValue(kUser, key, "curr", R::CurrencyRaw(125000));
    store.WriteValue(kUser, key, "text", R::String("abc"));
    store.WriteValue(kUser, key, "digits", R::String("12"));
    store.WriteValue(kUser, key, "multi", R::MultiString({"a"}));
    struct Case {
        const char* name;
        TypedSettingValue fallback;
        std::optional<TypedSettingValue> expected; // none: raises
    } cases[] = {
        {"int", Variant(0), Variant(7)},
        {"bool", Variant(0), Variant(1)},
        {"int", Variant(false), Variant(true)},
        {"bool", Variant(false), Variant(true)},
        {"float", Variant(0.0), Variant(2.5)},
        {"date", Variant(0.0), Variant(46000.25)},
        {"float", Variant::FromDateTime(0), Variant::FromDateTime(2.5)},
        {"curr", Variant(Currency()), Variant(Currency::FromRaw(125000))},
        {"text", Variant(""), Variant("abc")},
        {"missing", Variant(5), Variant(5)},
        {"text", Variant(), Variant()}, // null: no conversion
        // A value of another type than the default's kind.
        {"text", Variant(0), std::nullopt},
        {"digits", Variant(0), std::nullopt},
        {"int", Variant(""), std::nullopt},
        {"int", Variant(0.0), std::nullopt},
        {"curr", Variant(0.0), std::nullopt},
        {"float", Variant(Currency()), std::nullopt},
        {"text", Variant(false), std::nullopt},
        {"multi", Variant(""), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.expected) {
            EXPECT_EQ(ReadRegistryValue("General", c.name, c.fallback), *c.expected);
        } else {
            try {
                ReadRegistryValue("General", c.name, c.fallback);
                ADD_FAILURE() << "no exception";
            } catch (const ERegistryException& e) {
                EXPECT_EQ(std::string(e.what()), std::string("Invalid data type for '") + c.name + "'");
            }
        }
    }
}

TEST_F(RegistryRead, PathsSplitAtTheLastBackslash) {
    store.WriteValue(kUser, "Forms", "TFrmMainHorasync_left", R::Integer(10));
    store.WriteValue(kUser, "", "toplevel", R::Integer(20));
    store.WriteValue(kUser, "Forms", "a/b", R::Integer(30));
    store.WriteValue(kUser, "Forms\\a", "b", R::Integer(40));
    struct Case {
        const char* path;
        std::int64_t expected;
    } cases[] = {
        {"Forms\\TFrmMainHorasync_left", 10},
        {"toplevel", 20},
        {"Forms\\a/b", 30}, // a slash is part of the name
        {"Forms\\a\\b", 40},
        {"Forms", -1}, // a key is no value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(RegReadVariant(kUser, c.path, Variant(-1)), Variant(c.expected));
    }
}

TEST_F(RegistryWrite, StoredFormsPerKind) {
    struct Case {
        const char* name;
        TypedSettingValue value;
        std::optional<R> stored;
    } cases[] = {
        {"int", Variant(12), R::Integer(12)},
        {"big", Variant(std::int64_t{1} << 40), R::Integer(std::int64_t{1} << 40)},
        {"bool", Variant(true), R::Boolean(true)},
        {"float", Variant(0.1), R::Float(0.1)},
        {"date", Variant::FromDateTime(46000.5), R::DateTime(46000.5)},
        {"curr", Variant(Currency::FromDouble(1.23456)), R::CurrencyRaw(12346)},
        {"text", Variant("x\\y"), R::String("x\\y")},
        {"null", Variant(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRegistryValue("setup", c.name, c.value);
        EXPECT_EQ(store.ReadValue(kUser, "Software\\horasync\\setup", c.name), c.stored);
        if (c.stored) {
            EXPECT_EQ(ReadRegistryValue("setup", c.name, Variant(c.value)), c.value);
        }
    }
}

TEST_F(RegistryWrite, ResultIsFalseOnlyWhenTheKeyCannotBeMade) {
    EXPECT_TRUE(RegWriteVariant(kUser, "Software\\p\\K\\v", Variant(1)));
    EXPECT_TRUE(RegWriteVariant(kUser, "Software\\p\\New\\v", Variant())); // nothing written, key created
    EXPECT_TRUE(store.KeyExists(kUser, "Software\\p\\New"));
    EXPECT_FALSE(store.ReadValue(kUser, "Software\\p\\New", "v").has_value());
    store.FFailWrites = true;
    EXPECT_FALSE(RegWriteVariant(kUser, "Software\\p\\K\\v", Variant(2)));
    EXPECT_FALSE(RegWriteVariant(kUser, "Software\\p\\Other\\v", Variant()));
    EXPECT_EQ(RegReadVariant(kUser, "Software\\p\\K\\v", Variant(0)), Variant(1));
}

TEST_F(RegistryStrings, ReadStringAndMultiString) {
    store.WriteValue(kUser, "K", "s", R::String("text"));
    store.WriteValue(kUser, "K", "n", R::Integer(1));
    store.WriteValue(kUser, "K", "m", R::MultiString({"a", "", "b"}));
    EXPECT_EQ(RegReadString(kUser, "K\\s"), "text");
    EXPECT_EQ(RegReadString(kUser, "K\\missing"), "");
    EXPECT_EQ(RegReadString(kUser, "Nokey\\s"), "");
    EXPECT_THROW(RegReadString(kUser, "K\\n"), ERegistryException);

    struct Case {
        const char* key;
        const char* value;
        std::vector<std::string> expected;
        const char* error; // empty: no error
    } cases[] = {
        {"K", "m", {"a", "", "b"}, ""},
        {"Nokey", "m", {}, ""},
        {"K",
         "missing",
         {},
         "Cannot Read MULTI_SZ Value from Registry/Kann den MULTI_SZ Wert nicht aus der Registry lesen...\r\n"
         "Error code: 2"},
        {"K", "s", {}, "Stringlist expected/ String Liste erwartet..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "\\" + c.value);
        std::vector<std::string> list{"old"};
        try {
            RegReadMultiString(kUser, c.key, c.value, list);
            EXPECT_EQ(std::string(c.error), "");
        } catch (const ERegistryException& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
        EXPECT_EQ(list, c.expected);
    }
}

TEST_F(RegistryStrings, WindowsNTValueFromTheMachineRoot) {
    EXPECT_EQ(ReadWindowsNTValue("ProductName"), "");
    store.WriteValue(THLRegistryRoot::LocalMachine, "Software\\Microsoft\\Windows NT\\CurrentVersion", "ProductName",
                     R::String("Linux"));
    EXPECT_EQ(ReadWindowsNTValue("ProductName"), "Linux");
    EXPECT_EQ(ReadWindowsNTValue("Other"), "");
}

TEST(RegistryFileStore, MachineValuesAreEmptyOnLinux) {
    THLFileRegistryStore fileStore("/nonexistent-folder-for-test/registry.conf");
    THLScopedRegistryStore scoped(fileStore);
    EXPECT_EQ(ReadWindowsNTValue("ProductName"), "");
    EXPECT_FALSE(RegWriteVariant(THLRegistryRoot::LocalMachine, "Software\\x\\v", Variant(1)));
}

} // namespace
} // namespace hl
