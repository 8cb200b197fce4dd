// The daily totals list on the list core: the model's rows become group rows, day rows and the total row in tree
// order, with their texts, small texts and looks, the hidden days of the status filter left out, and the total row
// kept last by the header's sort.
#include "screens/worktime/HLWTDayTotalsBinding.h"

#include "core/qdFuncsMemIni.h"
#include "funcs/HLFuncsUserContext.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

const std::string kU1 = "{00000000-0000-0000-0000-000000000001}", kU2 = "{00000000-0000-0000-0000-000000000002}";

class TLookups final : public IHLWTDayTotalsLookups {
public:
    std::string Username(const std::string& nr) const override { return nr == kU1 ? "Erika Muster" : "Max Beispiel"; }
    std::string AbsencetypeName(const std::string&) const override { return ""; }
    int AbsencetypeCategory(const std::string&) const override { return 0; }
    std::string WorkmodelName(const std::string&) const override { return "Vollzeit"; }
    bool HasEmployment(const std::string&, TDateTime) const override { return true; }
    std::string HolidayName(const std::string&, TDateTime) const override { return ""; }
};

TEST(WTDayTotalsBinding, TheModelBecomesTheTree) {
    TLookups lookups;
    THLUserContext user;
    user.UserNr = kU1;
    TqdMemIniFile store;
    store.SetText("[Start]\nx=1\n");
    TqdHLListCore core;
    core.Store = &store;
    core.SetTreeGUID("{6B1E5E52-4C39-4C5B-9E0F-8F3A5D0C2B12}");
    THLWTDayTotalsListBinding binding;
    binding.Args.User = &user;
    binding.Args.Lookups = &lookups;
    core.SetDefinition(&binding);
    core.Initialize();
    binding.Model.Effective = wtgbwttUser;
    int n = 0;
    for (const auto& [u, day, tags] : {std::tuple{kU1, 2, ""}, std::tuple{kU1, 3, "16"}, std::tuple{kU2, 2, ""}}) {
        TWorktimetotalRec r;
        r.worktimetotal_nr = "{00000000-0000-0000-0000-00000000000" + std::to_string(++n) + "}";
        r.user_nr = u;
        r.fromtime = EncodeDate(2026, 3, day) + 8.0 / 24;
        r.tilltime = r.fromtime + 8.0 / 24;
        r.actualhours = 8;
        r.targethours = 8;
        r.warningtags = tags;
        HLWTDayTotalsDerive(r, lookups, EncodeDate(2026, 4, 15));
        r.filtered = n == 3; // hidden by the status filter
        binding.Model.AddDay(r, lookups);
    }
    binding.Model.AddFooter();
    binding.Model.RecalcGroupSum(EncodeDate(2026, 4, 15));
    ASSERT_TRUE(binding.Show(core));
    const auto& top = core.Nodes().Root().Children;
    ASSERT_EQ(top.size(), 3u); // two users and the total row
    EXPECT_EQ(top[0]->Value(wtdtcWeekday), "Erika Muster");
    EXPECT_EQ(top[0]->StaticText(wtdtcWeekday), "/ 2");
    ASSERT_EQ(top[0]->Children.size(), 2u);
    EXPECT_EQ(top[0]->Children[0]->Value(wtdtcDate), "02.03.2026");
    EXPECT_TRUE(top[0]->Expanded);
    EXPECT_TRUE(top[1]->Children.empty()) << "the hidden day is not shown";
    EXPECT_EQ(top[2]->Value(wtdtcWeekday), "Gesamt:");
    EXPECT_EQ(top[2]->Value(wtdtcActual), "24:00") << "the hidden day is summed";
    // The error day is tinted, the total row bold.
    const auto style = core.CellStyle(*top[0]->Children[1], wtdtcActual);
    ASSERT_TRUE(style);
    EXPECT_TRUE(style->HasBackground());
    ASSERT_TRUE(core.CellStyle(*top[2], wtdtcActual));
    EXPECT_TRUE(core.CellStyle(*top[2], wtdtcActual)->FontStyle->Contains(fsBold));
    EXPECT_EQ(binding.CompareNodes(*top[2], *top[0], wtdtcActual), 1);
    // Pictures from the program's button pictures in the first visible column: the user group's, the error day's;
    // none for the total row or in another column.
    const int first = HLFirstVisibleColumn(core.Columns());
    for (const auto& [node, column, image] :
         {std::tuple{top[0].get(), first, 28}, std::tuple{top[0]->Children[1].get(), first, 200},
          std::tuple{top[0]->Children[1].get(), int(wtdtcActual), -1}, std::tuple{top[2].get(), first, -1}}) {
        SCOPED_TRACE(image);
        const auto look = core.CellStyle(*node, column);
        ASSERT_TRUE(look);
        EXPECT_EQ(look->ImageIndex, image);
        EXPECT_EQ(look->ImageList, image >= 0 ? hlciButtons : hlciNone);
    }
    // The columns: the user name and the closing persons hidden by default.
    EXPECT_FALSE(core.Columns()[wtdtcUsername].Visible);
    EXPECT_TRUE(core.Columns()[wtdtcApprovalstate].Visible);
    EXPECT_FALSE(core.Columns()[wtdtcConfirmedBy].Visible);
}

} // namespace
} // namespace hl
