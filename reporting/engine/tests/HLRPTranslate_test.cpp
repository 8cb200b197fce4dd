// The business terms in a report template's texts: only visible memos outside the master data, never on pages or
// in reports tagged 1, and nothing while the translation is off.
#include "reporting/engine/HLRPTranslate.h"

#include "core/HLFuncsTranslate.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// The defaults give a visible, untagged memo, so a call in Report() names only the property in
// which its object differs.
THLRPObject Memo(std::string text, bool visible = true, int tag = 0, THLRPObjectKind kind = THLRPObjectKind::Memo) {
    THLRPObject o;
    o.Kind = kind;
    o.Text = std::move(text);
    o.Visible = visible;
    o.Tag = tag;
    return o;
}

// The first page's title holds one memo that qualifies and three objects that each fail one
// condition: hidden, tagged 1, or of kind RichText. The data band and the second page each hold a
// memo that would qualify elsewhere.
THLRPTemplate Report() {
    THLRPTemplate report;
    THLRPPage& page = report.Pages.emplace_back();
    THLRPBand& title = page.Bands.emplace_back();
    title.Kind = THLRPBandKind::ReportTitle;
    title.Objects = {Memo("Neues Projekt"), Memo("Projekt", false), Memo("Projekt", true, 1),
                     Memo("Projekt", true, 0, THLRPObjectKind::RichText)};
    THLRPBand& data = page.Bands.emplace_back();
    data.Kind = THLRPBandKind::MasterData;
    data.Objects = {Memo("Projekt")};
    // Adding a page can move the earlier ones in memory, so the first page is filled completely
    // before this and its references are not used afterwards.
    THLRPPage& tagged = report.Pages.emplace_back();
    tagged.Tag = 1;
    tagged.Bands.emplace_back().Objects = {Memo("Projekt")};
    tagged.Bands.front().Kind = THLRPBandKind::PageHeader;
    return report;
}

class ReportTranslation : public ::testing::Test {
protected:
    // The flag and the options source are global and outlive a test. Without this reset
    // OffLeavesTheTemplate would depend on the order in which the tests run.
    void TearDown() override {
        BusinessTranslationsAvailable = false;
        SetBusinessTranslationOptionsSource({});
    }
    static void TurnOn() {
        BusinessTranslationsAvailable = true;
        SetBusinessTranslationOptionsSource([] {
            THLBusinessTranslationOptions o;
            o.BusinessTranslationsProject = btpAkte;
            return std::optional<THLBusinessTranslationOptions>(o);
        });
    }
};

TEST_F(ReportTranslation, OnlyVisibleMemosOutsideTheMasterData) {
    TurnOn();
    THLRPTemplate report = Report();
    TranslateReportBusinessTerms(report);
    const auto& title = report.Pages[0].Bands[0].Objects;
    // The adjective changes along with the noun: "Neues Projekt" becomes "Neue Akte".
    const char* expected[] = {"Neue Akte", "Projekt", "Projekt", "Projekt"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(title[i].Text, expected[i]) << i;
    EXPECT_EQ(report.Pages[0].Bands[1].Objects[0].Text, "Projekt"); // master data
    EXPECT_EQ(report.Pages[1].Bands[0].Objects[0].Text, "Projekt"); // page tagged 1

    THLRPTemplate tagged = Report();
    // The 1 is the report's own tag. The translation is still on, so the tag alone keeps the memo
    // that changed above.
    TranslateReportBusinessTerms(tagged, 1);
    EXPECT_EQ(tagged.Pages[0].Bands[0].Objects[0].Text, "Neues Projekt");
}

TEST_F(ReportTranslation, OffLeavesTheTemplate) {
    THLRPTemplate report = Report();
    TranslateReportBusinessTerms(report);
    EXPECT_EQ(report.Pages[0].Bands[0].Objects[0].Text, "Neues Projekt");
}

} // namespace
} // namespace hl
