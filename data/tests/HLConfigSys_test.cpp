// The system settings on a text in memory: the catalogue, the rules of single keys and the stored forms.
#include "core/HLClock.h"
#include "core/HLFuncsPassword.h"
#include "core/qdStringHelpers.h"
#include "data/HLConfigSys.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace hl::test {
namespace {

// Checks the settings catalogue and the way stored text becomes fields of TSysConfiguration, with
// no database involved. The catalogue test looks at the definitions themselves: their count,
// order, uniqueness and lookup. The other tests work on a settings object, either fresh from its
// constructor or after Read has put INI-style text into sysparams and called ReadConfig. Expected
// values thus cover constructor values, defaults applied by reading, and conversions of single
// keys.
TEST(HLConfigSysCatalogue, HoldsEveryKeyOnceInReadingOrder) {
    const auto& cat = HLSystemSettingsCatalog();
    ASSERT_EQ(cat.size(), 158u);
    std::set<std::string> keys;
    int config = 0;
    for (const auto& d : cat) {
        // The key is upper-cased before it goes into the set, so two entries of one section that
        // differ only in letter case count as a duplicate.
        EXPECT_TRUE(keys.insert(std::string(d.Section) + "/" + UpperCase(d.Key)).second) << d.Key;
        if (std::string(d.Section) == "Config") ++config;
    }
    EXPECT_EQ(config, 140);
    EXPECT_STREQ(cat.front().Key, "NotizenAktiv");
    // Index 139 is the 140th entry, in step with the count of 140 above; a key added to Config
    // shifts both numbers and the total of 158.
    EXPECT_STREQ(cat[139].Key, "AssignNewWorkgroupProjectToUsers");
    EXPECT_STREQ(cat.back().Key, "VacationRequestApprovementtype");
    // Section and key are both spelled in other letter cases than the catalogue's, so the lookup
    // has to ignore case.
    const auto* d = HLFindSettingDef(cat, "config", "bookingArchiveACTIVE");
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->Field, "ModuleActiveBookingArchive");
}

// Returns the object it was given, so a call can be nested in a check. A failed ReadConfig is
// recorded with EXPECT_TRUE because gtest's ASSERT macros need a void function; the caller carries
// on.
TSysConfiguration& Read(TSysConfiguration& sys, const std::string& text) {
    sys.sysparams.SetText(text);
    EXPECT_TRUE(sys.ReadConfig(false));
    return sys;
}

// ReadConfig is not called here, so these values come from construction alone.
TEST(HLConfigSys, ConstructorValues) {
    TSysConfiguration sys;
    EXPECT_FALSE(sys.ReportPathNotFound);
    EXPECT_EQ(sys.ProjecttypeMode, hlptmGlobal);
    EXPECT_EQ(sys.PasswordMinimumLength, 4);
    EXPECT_TRUE(sys.UseProjectAssignments);
    EXPECT_TRUE(sys.SplitTimestampAtMidnight);
    EXPECT_EQ(sys.WTVacationAccounttype, wtvaDays);
    EXPECT_TRUE(sys.WTVacationRequestActive);
    EXPECT_FALSE(sys.ModuleActiveNotes);
    EXPECT_TRUE(sys.ModuleActiveWorktimes());
    EXPECT_TRUE(sys.ModuleActiveProjecttimes());
}

TEST(HLConfigSys, SingleKeyRules) {
    // Holds the time at noon on 4 May 2026, so the default prefixes are "2026-" in whatever year
    // the test runs. It must outlive the loop below, where the texts are read.
    ScopedFixedClock clock(std::chrono::sys_days{std::chrono::year{2026} / 5 / 4} + std::chrono::hours{12});
    struct TCase {
        const char* Text;
        std::function<bool(const TSysConfiguration&)> Check;
        const char* What;
    } cases[] = {
        {"[Config]\r\ninvoice_outputtype=-3\r\n", [](auto& s) { return s.invoice_outputtype == hliotPrint; },
         "negative output type"},
        {"[Config]\r\ninvoice_outputtype=4\r\n", [](auto& s) { return s.invoice_outputtype == hliotZugferd; },
         "output type"},
        {"[Config]\r\nReportPath=/srv/reports\\\\\\\r\n", [](auto& s) { return s.ReportPath == "/srv/reports/"; },
         "one trailing separator"},
        {"[Config]\r\nReportPath=\r\n", [](auto& s) { return s.ReportPath.empty(); }, "empty report path"},
        {"", [](auto& s) { return s.invoice_prefix == "2026-" && s.quote_prefix == "2026-"; }, "year prefixes"},
        {"", [](auto& s) { return s.template_Addressline == HLSampleAddressLine; }, "sample address line"},
        {"", [](auto& s) { return s.DMSExcludefiles == "*.DLL;*.EXE" && s.WebserverEncoding == hlemStandard; },
         "text and enumeration defaults"},
        {"[config]\r\nBOOKINGARCHIVEACTIVE=0\r\nsmtpport=25\r\n",
         [](auto& s) { return !s.ModuleActiveBookingArchive && s.SMTPPort == 25; }, "keys in other letter cases"},
        {"[Config]\r\ninvoicereminder_fee_level1=2,50\r\n",
         [](auto& s) { return s.invoicereminder_fee_level1 == Currency::FromDouble(2.5); }, "currency text"},
        {"[Config]\r\nContingentsActive=0\r\n", [](auto& s) { return !s.ModuleActiveContingents; },
         "contingents not read without the level"},
        {"[Config]\r\nTemplate_AddressBlock=410D0A42\r\n", [](auto& s) { return s.template_AddressBlock == "A\r\nB"; },
         "hexadecimal text"},
        {"[ConfigWT]\r\nManualEntryRangeDays=21\r\nVacationAccounttype=0\r\n",
         [](auto& s) { return s.WTManualEntryRangeDays == 21u && s.WTVacationAccounttype == wtvaHours; },
         "work-time section"},
    };
    for (const auto& c : cases) {
        // A new object per case keeps one text's values from leaking into the next.
        TSysConfiguration sys;
        EXPECT_TRUE(c.Check(Read(sys, c.Text))) << c.What;
    }
}

TEST(HLConfigSys, PasswordsAreReadUnscrambled) {
    TSysConfiguration sys;
    // The stored form is made with HLEncryptPassword, so the test checks the round trip without
    // fixing the scrambled text.
    Read(sys, "[Config]\r\nSMTPPassword=" + HLEncryptPassword("s3cret") + "\r\n");
    EXPECT_EQ(sys.SMTPPassword, "s3cret");
    EXPECT_EQ(sys.ProxyPassword, "");
}

} // namespace
} // namespace hl::test
