// The mail through the desktop's mail program, with a stand-in program in PATH that writes down its arguments:
// recipients, "%d" in the subject, the attachment names in the text, only existing attachments; and the message
// when no mail program runs.
#include "exchange/QDInternet.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace hl {
namespace {

class DesktopMail : public ::testing::Test {
protected:
    void SetUp() override {
        fDialogs = std::make_shared<hl::test::TRecordingHeadlessDialogs>();
        HLSetDialogInteraction(fDialogs);
        hl::test::WriteFile(fDir / "bin/xdg-email",
                            "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > \"" + fDir / "args" + "\"\n");
        std::filesystem::permissions(fDir / "bin/xdg-email", std::filesystem::perms::owner_all);
    }
    void TearDown() override { HLSetDialogInteraction(nullptr); }
    std::shared_ptr<hl::test::TRecordingHeadlessDialogs> fDialogs;
    hl::test::TempDir fDir{"hlmapi"};
};

TEST_F(DesktopMail, MessageOpensInTheMailProgram) {
    hl::test::ScopedEnv path("PATH", fDir / "bin");
    ScopedFixedClock fixed(LocalDateTimeToTimePoint(EncodeDateTime(2026, 3, 14, 10, 17, 45)));
    hl::test::WriteFile(fDir / "bericht.pdf", "x");
    ASSERT_TRUE(SendMailMAPI(nullptr, fDir / "bericht.pdf;" + fDir / "fehlt.pdf", "a@example.test; b@example.test",
                             "Büro", "Bericht %D", "Anbei", true));
    EXPECT_EQ(hl::test::ReadFile(fDir / "args"), "--utf8|--subject|Bericht 14.03.2026|--body|Anbei\r\rbericht.pdf\r|"
                                                 "--attach|" +
                                                     fDir / "bericht.pdf" + "|a@example.test,b@example.test|");
    EXPECT_TRUE(fDialogs->Shown.empty());
}

TEST_F(DesktopMail, WithoutMailProgramTheUserIsTold) {
    hl::test::ScopedEnv path("PATH", fDir / "leer");
    EXPECT_FALSE(SendMailMAPINoAttachments(nullptr, "a@example.test", "Büro", "Betreff", "Text"));
    EXPECT_TRUE(fDialogs->WasShown("E-Mailversand (MAPI)", "MAPI ist nicht verfügbar"));
}

} // namespace
} // namespace hl
