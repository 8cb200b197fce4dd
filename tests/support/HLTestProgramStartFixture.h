#pragma once
// A database at the program's level on which the programs' start-up step ran, for the tests of windows opened for
// users who log in as in the programs (TProgramStart::Context): the suite writes its rows in Rows, which are
// committed before the start, so the settings and caches the start reads include them.
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"

#include <memory>

namespace hl::test {

class ProgramStartDatabase : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLTestApplication();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder data(C());
        Rows(data);
        Commit();
        fStart = std::make_unique<TProgramStart>(*C());
    }
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    virtual void Rows(TDataBuilder& data) = 0;

    std::unique_ptr<TProgramStart> fStart;
};

} // namespace hl::test
