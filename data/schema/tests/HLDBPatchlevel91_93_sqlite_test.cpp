// labels: sqlite
// Upgrade levels 91 to 93 on SQLite.
#include "data/schema/tests/HLDBPatchlevel91_93Suite.h"

INSTANTIATE_TEST_SUITE_P(Kinds, PatchlevelLevel91, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(hl::test::patchlevel::KindName(p.param));
                         });

// The stamp time is the only column with fractions of a second: its type by kind, every other date plain.
TEST(PatchlevelLevel91Statements, StampTimeHasFractionsOfASecondOnlyWhereTheKindHasThem) {
    const struct {
        THLDBKind Kind;
        const char* StampTime;
        const char* Created;
    } kinds[] = {
        {hldbMSSQL, "stamptime DATETIME2(3)", "date_created DATETIME"},
        {hldbMySQL, "stamptime DATETIME(6)", "date_created DATETIME"},
        {hldbSQLite, "stamptime DATETIME", "date_created DATETIME"},
        {hldbPostgreSQL, "stamptime TIMESTAMP", "date_created TIMESTAMP"},
        {hldbFirebird, "stamptime TIMESTAMP", "date_created TIMESTAMP"},
    };
    const THLDBTableDef* stamps = nullptr;
    int precise = 0;
    for (const THLDBTableDef& table : HLDBPatchLevel91Tables()) {
        if (table.Name == "worktimestamps") stamps = &table;
        for (const THLDBColumnDef& column : table.Columns)
            precise += column.Role == THLDBColumnRole::crDateTimeMs ? 1 : 0;
    }
    EXPECT_EQ(precise, 1);
    ASSERT_NE(stamps, nullptr);
    for (const auto& k : kinds) {
        const std::string sql = HLDBCreateTableSQL(*stamps, k.Kind);
        EXPECT_NE(sql.find(k.StampTime), std::string::npos) << sql;
        EXPECT_NE(sql.find(k.Created), std::string::npos) << sql;
    }
}

// The reserved words year and month are written in the identifier escape; the empty identifier is the default of
// the reference columns that have one.
TEST(PatchlevelLevel91Statements, ReservedNamesAreEscapedAndReferencesDefaultToTheEmptyIdentifier) {
    const std::string sql = HLDBCreateTableSQL(HLDBPatchLevel91Tables()[7], hldbMySQL);
    EXPECT_NE(sql.find("{id year} INT(10)"), std::string::npos) << sql;
    EXPECT_NE(sql.find("{id month} INT(10)"), std::string::npos) << sql;
    const std::string employments = HLDBCreateTableSQL(HLDBPatchLevel91Tables()[1], hldbPostgreSQL);
    EXPECT_NE(employments.find("department_nr varchar(38) default '{11111111-1111-1111-1111-111111111111}'"),
              std::string::npos)
        << employments;
    EXPECT_NE(employments.find("holidaycalendar_nr varchar(38),"), std::string::npos) << employments;
}
