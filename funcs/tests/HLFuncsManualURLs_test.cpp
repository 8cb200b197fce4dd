// labels: unit
#include "funcs/HLFuncsManualURLs.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsStartup.h"
#include "core/qdFuncsVersion.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

// Checks the addresses of the release notes and the manual, first with the built-in defaults and
// then with an entry from an ini file in a temporary folder. The ini name, the language state and
// HLManualURL are global, so TearDown resets all three.
class ManualURLs : public ::testing::Test {
protected:
    void SetUp() override { SetHLIniFileName(fDir / "horasync.ini"); }
    void TearDown() override {
        SetHLIniFileName("");
        HLSetCurrencyLanguageState({});
        HLManualURL.clear();
    }
    test::TempDir fDir{"hl_manual_urls_"};
};

TEST_F(ManualURLs, ReleaseNotesInTheInterfaceLanguage) {
    const struct {
        bool German;
        const char* Base;
        std::string URL;
    } cases[] = {
        {true, "", std::string(HLDefaultReleaseNotesURL) + "?language=de"},
        {false, "", std::string(HLDefaultReleaseNotesURL) + "?language=en"},
        {true, "https://notes.example/v2", "https://notes.example/v2?language=de"},
        {false, "https://notes.example/v2", "https://notes.example/v2?language=en"},
    };
    for (const auto& c : cases) {
        // Copied, so that the stored function does not depend on the loop's row.
        const bool german = c.German;
        HLSetCurrencyLanguageState({[german] { return german; }});
        EXPECT_EQ(HLGetReleaseNotesURL(c.Base), c.URL) << c.Base << " " << c.German;
    }
    test::WriteFile(fDir / "horasync.ini", "[General]\r\nReleaseNotesURL=https://intern.example/neu\r\n");
    // An empty base now takes the ini entry. The language is still English from the last row
    // above.
    EXPECT_EQ(HLGetReleaseNotesURL(""), "https://intern.example/neu?language=en");
}

TEST_F(ManualURLs, TheManualOfTheMajorVersion) {
    const std::string major = GetFileVersionString("", false, false).substr(0, 1);
    ASSERT_FALSE(major.empty());
    const std::string expected = "https://www.horalog.de/handbuch/v" + major + "/index.html?";
    EXPECT_EQ(HLGetManualURL(), expected);
    // The call also leaves its result in the global.
    EXPECT_EQ(HLManualURL, expected);
    test::WriteFile(fDir / "horasync.ini", "[General]\r\nManualURL=https://hilfe.example/%s/de\r\n");
    // The major version replaces %s, and the page name is appended to the configured address.
    EXPECT_EQ(HLGetManualURL(), "https://hilfe.example/" + major + "/de/index.html?");
}

} // namespace
} // namespace hl
