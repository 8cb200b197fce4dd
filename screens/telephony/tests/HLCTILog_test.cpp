// The rules of the call log list that need no database.
#include "screens/telephony/HLCTILog.h"
#include "screens/telephony/HLCTILogList.h"

#include <gtest/gtest.h>

#include <string>

namespace hl::test::cti {

// The two answers differ in both directions: a call that already has a project keeps the entry
// visible but disabled, while a finished call of 0 minutes has it enabled but hidden. Neither can
// be derived from the other.
TEST(CTILogRules, TimeEntryFromACall) {
    const std::string project = "{00000000-0000-0000-0000-000000000021}";
    const struct {
        const char* name;
        TDateTime till;
        int duration;
        std::string project;
        bool right, readOnly;
        bool enabled, visible;
    } rows[] = {
        {"finished call", 2, 5, "", true, false, true, true},
        {"still running", 0, 0, "", true, false, false, false},
        {"has a project", 2, 5, project, true, false, false, true},
        {"0 minutes", 2, 0, "", true, false, true, false},
        {"no right", 2, 5, "", false, false, false, false},
        {"read-only list", 2, 5, "", true, true, false, false},
    };
    for (const auto& r : rows) {
        THLCTILogRow row;
        // TDateTime counts days, so 1 to 2 is a whole day, yet the row with Duration 0 expects a
        // hidden entry: visibility follows the stored Duration, not the difference of the two
        // times.
        row.FromTime = 1;
        row.TillTime = r.till;
        row.Duration = r.duration;
        row.ProjectNr = r.project;
        EXPECT_EQ(HLCTILogTimeEntryEnabled(row, r.right, r.readOnly), r.enabled) << r.name;
        EXPECT_EQ(HLCTILogTimeEntryVisible(row, r.right, r.readOnly), r.visible) << r.name;
    }
}

TEST(CTILogRules, StatementBindsEveryOutsideValue) {
    THLCTILogFilter f;
    f.SearchText = "x' or '1'='1";
    f.FilterUserNr = "{00000000-0000-0000-0000-000000000001}";
    f.MasterClientNr = "{00000000-0000-0000-0000-000000000005}";
    f.CtilogNr = "' or 1=1 --";
    const THLListSQL sql = HLCTILogBuildSQL(f);
    // A plain search for the whole text would miss a value pasted in with doubled quotes. The
    // fragment '1' still turns up in ''1''=''1, so escaping instead of binding fails here too. It
    // is wrapped in std::string because a braced list in a range-for needs a single element type.
    for (const std::string& v : {f.SearchText, f.FilterUserNr, f.MasterClientNr, f.CtilogNr, std::string("'1'")})
        EXPECT_EQ(sql.SQL.find(v), std::string::npos) << v;
    // The call type is the first sort key, so calls of one type arrive next to each other.
    EXPECT_NE(sql.SQL.find(" order by cti.calltype"), std::string::npos) << sql.SQL;
}

// A group's sum counts its calls in German: one call, several calls.
TEST(CTILogRules, GroupSumText) {
    const struct {
        int Count, Duration;
        const char* Text;
    } cases[] = {{0, 0, ""}, {1, 5, "/ 1 Anruf / Dauer: "}, {2, 75, "/ 2 Anrufe / Dauer: "}};
    for (const auto& c : cases) {
        THLCTILogGroup group;
        group.Count = c.Count;
        group.Duration = c.Duration;
        const std::string text = HLCTILogGroupSumText(group);
        // Only the start is compared, which leaves the format of the duration behind "Dauer: "
        // open.
        EXPECT_EQ(text.substr(0, std::string(c.Text).size()), c.Text) << c.Count;
        // An empty expected prefix matches every text, so the group without calls needs its own
        // check.
        if (c.Count == 0) {
            EXPECT_TRUE(text.empty());
        }
    }
}

// Tint, navy font and sum text belong to the first visible cell of a group row; the chart tint
// belongs to the duration cell of a call row.
TEST(CTILogRules, CellLooks) {
    const std::string client = "{00000000-0000-0000-0000-000000000005}", none{HLEmptyGuid};
    const struct {
        const char* name;
        bool group;
        THLCTILogGroupBy groupBy;
        std::string clientNr;
        // Both colours are set in the first two rows, so only groupBy can decide which one becomes
        // the background. A colour of 0 means no tint, hence opacity 0 as well.
        int clientColor, projectColor;
        int column;
        bool firstVisible, chart;
        // TColor keeps blue in the high byte: 0x800000 is navy and 0x0000FF is red.
        TColor background;
        int opacity;
        TColor font;
        bool sums;
    } rows[] = {
        {"client group tinted", true, hlgbctiClient, client, 0x00FF00, 0x0000FF, 0, true, false, 0x00FF00, 145,
         kHLCellNoColor, true},
        {"project group tinted", true, hlgbctiProject, client, 0x00FF00, 0x0000FF, 0, true, false, 0x0000FF, 145,
         kHLCellNoColor, true},
        {"uncoloured group", true, hlgbctiClient, client, 0, 0, 0, true, false, kHLCellNoColor, 0, kHLCellNoColor,
         true},
        {"user group untinted", true, hlgbctiUser, client, 0x00FF00, 0x0000FF, 0, true, false, kHLCellNoColor, 0,
         kHLCellNoColor, true},
        {"no client is navy", true, hlgbctiClient, none, 0, 0, 0, true, false, kHLCellNoColor, 0, 0x800000, true},
        {"group, later cell", true, hlgbctiClient, none, 0x00FF00, 0, 1, false, false, kHLCellNoColor, 0,
         kHLCellNoColor, false},
        {"call row", false, hlgbctiClient, client, 0x00FF00, 0, 0, true, false, kHLCellNoColor, 0, kHLCellNoColor,
         false},
        {"duration with chart", false, hlgbctiClient, client, 0, 0, hlcolDuration, false, true, 0xCC66AA, 20,
         kHLCellNoColor, false},
        {"duration without chart", false, hlgbctiClient, client, 0, 0, hlcolDuration, false, false, kHLCellNoColor, 0,
         kHLCellNoColor, false},
    };
    for (const auto& r : rows) {
        THLCTILogRow row;
        row.ClientNr = r.clientNr;
        // The text stays filled even for the row without a client, so its navy font comes from
        // ClientNr alone.
        row.ClientText = "Kunde";
        row.ClientColor = r.clientColor;
        row.ProjectColor = r.projectColor;
        const THLCTILogGroup group{"", "", {row}, 2, 90};
        const THLCellStyle s =
            HLCTILogCellStyle(row, r.group ? &group : nullptr, r.groupBy, r.column, r.firstVisible, r.chart);
        EXPECT_EQ(s.Background, r.background) << r.name;
        EXPECT_EQ(s.BackgroundOpacity, r.opacity) << r.name;
        EXPECT_EQ(s.FontColor, r.font) << r.name;
        // The expected text comes from the same function the previous test checks, so this line
        // tests in which cells the sum appears, not its wording.
        EXPECT_EQ(s.StaticText, r.sums ? HLCTILogGroupSumText(group) : std::string()) << r.name;
        EXPECT_EQ(s.StaticTextStyle, THLFontStyles{}) << r.name;
    }
}

} // namespace hl::test::cti
