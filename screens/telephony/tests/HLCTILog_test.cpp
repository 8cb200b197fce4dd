// The rules of the call log list that need no database.
#include "screens/telephony/HLCTILog.h"

#include <gtest/gtest.h>

#include <string>

namespace hl::test::cti {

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
    for (const std::string& v : {f.SearchText, f.FilterUserNr, f.MasterClientNr, f.CtilogNr, std::string("'1'")})
        EXPECT_EQ(sql.SQL.find(v), std::string::npos) << v;
    EXPECT_NE(sql.SQL.find(" order by cti.calltype"), std::string::npos) << sql.SQL;
}

} // namespace hl::test::cti
