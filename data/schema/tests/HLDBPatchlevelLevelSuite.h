#pragma once
// What the suites of single schema levels share on the patch-level fixture: running a level as the engine does,
// probing tables and columns, and the patchlog's record of a level that succeeded or failed.
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBPatchlevelOps.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace hl::test::patchlevel {

struct TColumnRef {
    const char* Table;
    const char* Column;
};

class PatchlevelLevelSuite : public PatchlevelDatabase {
protected:
    // The level on the database as it is, gate included.
    bool RunAsStored(THLDBPatchLevelFunc level, bool ignoreErrors = false) { return RunLevel(level, ignoreErrors); }

    // A table, or a column of it, that a query can name.
    bool Exists(std::string_view table, std::string_view column = "*") {
        return C()->Probe("select " + std::string(column) + " from " + std::string(table) + " where 1 = 0");
    }

    void ExpectColumns(std::span<const TColumnRef> columns) {
        for (const TColumnRef& col : columns)
            EXPECT_TRUE(Exists(col.Table, col.Column)) << col.Table << "." << col.Column;
    }

    int PatchlogRows(int level, int success) {
        return Count("select count(*) from patchlog where newpatchlevel = :level and successfull = :ok",
                     THLDBPatchLevelOps::P({{"level", Variant(level)}, {"ok", Variant(success)}}));
    }

    // The level ran and succeeded: recorded in system and patchlog.
    void ExpectRecorded(int level) {
        EXPECT_EQ(HLDBGetPatchlevel(C(), -1), level);
        EXPECT_EQ(PatchlogRows(level, 1), 1) << FailedLevels();
        EXPECT_EQ(PatchlogRows(level, 0), 0);
    }

    // The level failed: the stored level stays below it and its patchlog row says so, with the errors.
    void ExpectFailed(int level) {
        EXPECT_LT(HLDBGetPatchlevel(C(), -1), level);
        EXPECT_EQ(PatchlogRows(level, 0), 1);
        EXPECT_EQ(PatchlogRows(level, 1), 0);
        EXPECT_NE(HLDBOpenSQLFieldValue(C(), "select errors from patchlog where newpatchlevel = :level",
                                        THLDBPatchLevelOps::P({{"level", Variant(level)}}), std::string(),
                                        std::string(), true)
                      .find("FEHLER"),
                  std::string::npos);
    }

    // Whether an error of the last level holds the text.
    bool ErrorsHold(const std::string& text) const {
        return std::any_of(fErrors.begin(), fErrors.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    }

    void Insert(const std::string& sql, std::initializer_list<std::pair<const char*, Variant>> values) {
        Exec(sql, THLDBPatchLevelOps::P(values));
    }

    static Variant T(const char* text) { return Variant(std::string(text)); }
};

} // namespace hl::test::patchlevel
