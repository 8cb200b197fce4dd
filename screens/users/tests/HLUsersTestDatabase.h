#pragma once
// The database of the users area's tests: the program's patch level, values bound by name, rows inserted with
// them, and the program started on it (its start-up step reads the system settings from the system row).
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRights.h"
#include "tests/support/HLTestWorkgroupMode.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    // The program's start-up step on the test's database until the test ends.
    void InstallSystem() { fStart = std::make_unique<TProgramStart>(*C()); }
    // The system settings as the settings dialog writes them; the program reads them again.
    void WriteSystem(const std::function<void(TSysConfiguration&)>& change) { fStart->WriteSystemSettings(change); }
    // The database's workgroup mode, read by the program (see WriteWorkgroupMode).
    bool UseWorkgroupMode(THLWorkgroupMode mode) { return WriteWorkgroupMode(*C(), mode); }
    // The workgroups module on, as the settings dialog writes it, in the database's mode given (see
    // UseWorkgroupMode); false where the kind has no such mode.
    bool WriteWorkgroups(THLWorkgroupMode mode) {
        WriteSystem([](TSysConfiguration& s) { s.ModuleActiveWorkgroups = true; });
        return UseWorkgroupMode(mode);
    }
    // A user logs in to the started program in a window's context: his row, the rights of his groups and the
    // settings the program read; the window's questions go to the dialogs the test installs.
    void LogInTo(THLDesktopContext& context, const std::string& user) { context = fStart->Context(user); }
    // Rights given to the context user's own group, or taken from it with every right that grants them; he logs in
    // again.
    void GrantTo(THLDesktopContext& context, const std::vector<std::string>& rights) {
        const std::string user = context.User.UserNr();
        GrantRights(C(), user, rights);
        LogInTo(context, user);
    }
    void WithdrawFrom(THLDesktopContext& context, const std::vector<std::string>& rights) {
        const std::string user = context.User.UserNr();
        WithdrawRightsByRules(C(), user, rights);
        LogInTo(context, user);
    }
    // The system settings the program read.
    static const TSysConfiguration& Sys() { return *SysConfiguration; }
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    std::unique_ptr<TProgramStart> fStart;
};

} // namespace hl::test::users
