// test program of its own: the death test ends the program, and what it checks is how this program ends
#include "data/HLFuncsDBCoreConnection.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hl {
namespace {

// The program's pooled definition, added after start-up as the service does, is still removed cleanly when the
// program ends: the ending runs the static destructors (under the address checker a use after free aborts it).
TEST(PooledDefinitionsDeathTest, ProgramEndsCleanlyWithThePooledDefinitionStillSet) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            HLDBAddPooledConnectionDef("HLConnectionPooled", "Database=unused.sqlite");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace hl
