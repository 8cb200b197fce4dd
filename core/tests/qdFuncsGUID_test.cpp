#include "core/qdFuncsGUID.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace hl {
namespace {

const std::string kGuid = "{0123ABCD-4567-89EF-0123-456789ABCDEF}";
const std::string kDashed = "0123ABCD-4567-89EF-0123-456789ABCDEF";
const std::string kCompact = "0123ABCD456789EF0123456789ABCDEF";

TEST(qdFuncsGUID, CreateGUIDStringGivesNewUpperCaseIdentifiers) {
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        const std::string g = CreateGUIDString();
        EXPECT_TRUE(HLIsStrictGUID(g)) << g;
        EXPECT_EQ(g[15], '4') << g; // version 4
        EXPECT_NE(std::string("89AB").find(g[20]), std::string::npos) << g;
        for (char c : g) EXPECT_FALSE(c >= 'a' && c <= 'z') << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 500u);
}

TEST(qdFuncsGUID, IsValidGUID) {
    struct Row {
        std::string text;
        bool expand;
        bool expected;
    };
    const Row rows[] = {
        {kGuid, false, true},
        {"{0123abcd-4567-89ef-0123-456789abcdef}", false, true},
        {kGuid + ";Projekt;42", false, true},
        {kGuid + ";", false, true},
        {kDashed, false, false},
        {kDashed, true, true},
        {kCompact, false, false},
        {kCompact, true, true},
        {kCompact + ";x", true, true},
        {"", false, false},
        {"", true, false},
        {";" + kGuid, false, false},
        {" " + kGuid, false, false},
        {kGuid + " ", false, false},
        {"{0123ABCG-4567-89EF-0123-456789ABCDEF}", false, false},
        {"{0123ABCD-4567-89EF-0123-456789ABCDE}", true, false},
        {"{0123ABCD44567-89EF-0123-456789ABCDEF}", false, false},
        {"(0123ABCD-4567-89EF-0123-456789ABCDEF)", false, false},
        {"{0123ABCD-4567-89EF-0123-456789ABCDEF}}", true, false},
        {"{0123ABCD-4567-89EF-0123-456789ABCDEF'}", false, false},
        // the forms that expand completes, with one character wrong
        {"0123ABCD456789EF0123456789ABCDEG", true, false},
        {"0123ABCD-4567-89EF-0123-456789ABCDE-", true, false},
        {"0123ABCD-4567-89EF-01234-56789ABCDEF", true, false},
        {"0123ABCD456789EF0123456789ABCD\xC3\xA4", true, false},
        {"0123ABCD456789EF0123456789ABCDE\xC3\xA4", true, false},
    };
    for (const auto& r : rows) EXPECT_EQ(IsValidGUID(r.text, r.expand), r.expected) << r.text << " " << r.expand;
}

TEST(qdFuncsGUID, HLIsStrictGUIDAcceptsExactlyOneBracedGUID) {
    struct Row {
        std::string text;
        bool expected;
    };
    const Row rows[] = {
        {kGuid, true},
        {"{0123abcd-4567-89ef-0123-456789abcdef}", true},
        {"{11111111-1111-1111-1111-111111111111}", true},
        {kGuid + ";x", false},
        {kGuid + ";", false},
        {kGuid + "' OR '1'='1", false},
        {kGuid + kGuid, false},
        {kDashed, false},
        {kCompact, false},
        {"", false},
        {kGuid + " ", false},
        {std::string(kGuid).append(1, '\0'), false},
        {"{0123ABCD-4567-89EF-0123-456789ABCDE\xC3\xA4}", false},
        {"{0123ABCD-4567-89EF-0123-456789ABCD'}", false},
        {"{0123ABCD-4567-89EF-0123-45678-ABCDEF}", false},
    };
    for (const auto& r : rows) EXPECT_EQ(HLIsStrictGUID(r.text), r.expected) << r.text;
}

TEST(qdFuncsGUID, ExpandGUID) {
    struct Row {
        std::string text;
        std::string expected;
    };
    const Row rows[] = {
        {kCompact, kGuid},
        {kDashed, kGuid},
        {kGuid, kGuid},
        {kGuid + ";x", kGuid + ";x"},
        {std::string(37, 'A'), std::string(37, 'A')},
        {"ABC", "ABC"},
        {"", ""},
        {std::string(36, 'x'), "{" + std::string(36, 'x') + "}"},
        // the groups count characters, not bytes
        {"\u00e4" + std::string(31, 'a'), "{\u00e4aaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa}"},
        {"\u00e4" + std::string(30, 'a'), "\u00e4" + std::string(30, 'a')},
    };
    for (const auto& r : rows) EXPECT_EQ(ExpandGUID(r.text), r.expected) << r.text;
}

TEST(qdFuncsGUID, CompressAndStrip) {
    struct Row {
        std::string text;
        bool dashes;
        std::string stripped;
    };
    const Row rows[] = {
        {kGuid, false, kDashed}, {kGuid, true, kCompact}, {"{a}-{b}", false, "a-b"},
        {"{a}-{b}", true, "ab"}, {"", true, ""},
    };
    for (const auto& r : rows) EXPECT_EQ(StripGUIDBraces(r.text, r.dashes), r.stripped) << r.text;
    EXPECT_EQ(CompressGUID(kGuid), kCompact);
    for (int i = 0; i < 20; ++i) {
        const std::string g = CreateGUIDString();
        EXPECT_EQ(ExpandGUID(CompressGUID(g)), g);
        EXPECT_EQ(CompressGUID(g).size(), 32u);
    }
}

TEST(qdFuncsGUID, GetSpecialGUID) {
    struct Row {
        int digit;
        const char* expected;
    };
    const Row rows[] = {
        {0, "{00000000-0000-0000-0000-000000000000}"},
        {1, "{11111111-1111-1111-1111-111111111111}"},
        {9, "{99999999-9999-9999-9999-999999999999}"},
        {-1, "{00000000-0000-0000-0000-000000000000}"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(GetSpecialGUID(r.digit), r.expected) << r.digit;
        EXPECT_TRUE(HLIsStrictGUID(GetSpecialGUID(r.digit)));
    }
}

} // namespace
} // namespace hl
