#pragma once
// The database of the users area's tests: the program's patch level, values bound by name, rows inserted with
// them, and a system configuration of the test's own in place while it runs.
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace hl::test::users {

class UsersDatabase : public patchlevel::PatchlevelDatabase {
protected:
    static THLDBParams P(std::initializer_list<std::pair<const char*, std::string>> values) {
        THLDBParams p;
        for (const auto& [name, value] : values) p.Add(name, Variant(value));
        return p;
    }
    void Row(const std::string& sql, std::initializer_list<std::pair<const char*, std::string>> values) {
        ASSERT_TRUE(HLDBExecSql(C(), sql, P(values), true)) << sql;
    }
    // fSys is the system configuration until the test ends.
    void InstallSystem() {
        fOldSys = SysConfiguration;
        SysConfiguration = &fSys;
    }
    void TearDown() override {
        if (SysConfiguration == &fSys) SysConfiguration = fOldSys; // also when there was none
        PatchlevelDatabase::TearDown();
    }
    TSysConfiguration fSys;
    TSysConfiguration* fOldSys = nullptr;
};

} // namespace hl::test::users
