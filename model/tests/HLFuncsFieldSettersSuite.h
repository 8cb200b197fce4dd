#pragma once
// The single-field setters' answer on every engine: a write of a row succeeds, also with the value it already holds
// (the clock fixed, so nothing of the row changes); a key without a row is a failure.
#include "model/HLFuncsFieldSetters.h"
#include "model/tests/HLFuncsProjectOpsFixture.h"

#include <functional>

namespace hl::test::timemeasure {

class FieldSetters : public ProjectOps {
protected:
    THLSetterContext Setter() { return THLSetterContext{*C(), fMe}; }
};

TEST_P(FieldSetters, AWriteSucceedsOnlyWhereTheRowHoldsTheValue) {
    const THLSetterContext s = Setter();
    const std::string missing = Id(997);
    const struct {
        const char* Name;
        std::function<bool(const std::string& key)> Set;
        const char* Read; // the stored value (":k" the key)
        const char* Table;
        const char* Key;
        std::string Written;
    } cases[] = {
        {"client name", [&](const std::string& k) { return SetClientName(s, k, "Müller's Neu"); },
         "select clientname from clients where client_nr = :k", "clients", "client_nr", "Müller's Neu"},
        {"project priority (an unchanged row is not written)",
         [&](const std::string& k) { return SetProjectPriority(s, k, 5); },
         "select priority from projects where project_nr = :k", "projects", "project_nr", "5"},
        {"project name", [&](const std::string& k) { return SetProjectName(s, k, "Umbenannt"); },
         "select projectname from projects where project_nr = :k", "projects", "project_nr", "Umbenannt"},
        {"project name stored with its change stamps",
         [&](const std::string& k) { return StoreProjectName(s, k, "Neu benannt"); },
         "select projectname from projects where project_nr = :k", "projects", "project_nr", "Neu benannt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string live = std::string(c.Table) == "clients" ? kClient : kMain;
        EXPECT_TRUE(c.Set(live)) << "written";
        EXPECT_EQ(Text(c.Read, P({{"k", Variant(live)}})), c.Written);
        EXPECT_TRUE(c.Set(live)) << "the same value again, nothing of the row changing";
        EXPECT_EQ(Text(c.Read, P({{"k", Variant(live)}})), c.Written);
        EXPECT_FALSE(c.Set(missing)) << "no row of the key";
        EXPECT_EQ(Count(std::string("select count(*) from ") + c.Table + " where " + c.Key + " = :k",
                        P({{"k", Variant(missing)}})),
                  0);
    }
}

} // namespace hl::test::timemeasure
