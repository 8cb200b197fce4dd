#pragma once
// The fixture of the desktop's print outputs: the document print fixture (a new SQLite database with a client,
// project, contact and invoice) with the widget application, a user-parameter store of the logged-in user and the
// database as the program's connection.
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "reporting/tests/HLFRDocumentPrintFixture.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserParams.h"

#include <optional>

namespace hl::test::documentprint {

class DesktopPrint : public DocumentPrint {
protected:
    void SetUp() override {
        HLTestApplication();
        DocumentPrint::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fUserParams.emplace(Id(1));
        fOldMain = adcMain;
        adcMain = C();
    }
    void TearDown() override {
        adcMain = fOldMain;
        fUserParams.reset();
        DocumentPrint::TearDown();
    }

    std::optional<TInstalledUserParams> fUserParams;
    THLADConnection* fOldMain = nullptr;
};

} // namespace hl::test::documentprint
