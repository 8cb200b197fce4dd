// The progress window's factory and the headless window.
#include "core/qdHLProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hl {
namespace {

// The factory is process-wide, so TearDown puts null back even after a failed ASSERT. Without it a
// later test could call a lambda whose captured locals no longer exist.
class ProgressFactory : public ::testing::Test {
protected:
    void TearDown() override { HLSetProgressWindowFactory(nullptr); }
};

TEST_F(ProgressFactory, WithoutAFactoryTheHeadlessWindowKeepsWhatItIsGiven) {
    // Only the address of this variable matters: it serves as an identity that Form() must hand
    // back.
    int owner = 0;
    std::unique_ptr<TQDHLProgress> w = CreateProgressWindow(&owner, "Abgleich", 7);
    ASSERT_NE(dynamic_cast<THLHeadlessProgress*>(w.get()), nullptr);
    EXPECT_EQ(w->Caption(), "Abgleich");
    EXPECT_EQ(w->Max(), 7);
    EXPECT_EQ(w->Form(), &owner);
    EXPECT_FALSE(w->Visible());

    w->SetPosition(3);
    w->NextStep();
    w->SetText1("eins");
    w->SetText2("zwei");
    w->SetWidth(500);
    w->SetSecondBarVisible(false);
    w->AddDetail("a");
    w->AddDetail("b");
    w->Show();
    w->ProcessMessages();
    // SetPosition(3) followed by one NextStep gives 4.
    EXPECT_EQ(w->Position(), 4);
    EXPECT_EQ(w->Text1(), "eins");
    EXPECT_EQ(w->Text2(), "zwei");
    EXPECT_EQ(w->Width(), 500);
    EXPECT_FALSE(w->SecondBarVisible());
    EXPECT_EQ(w->Details(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(w->Visible());

    // nobody cancels or pauses a headless window but its caller
    EXPECT_FALSE(w->GetCanceled());
    EXPECT_FALSE(w->GetPaused());
    w->SetPaused(true);
    EXPECT_TRUE(w->GetPaused());
    w->Cancel();
    EXPECT_TRUE(w->GetCanceled());
}

TEST_F(ProgressFactory, AnInstalledFactoryMakesTheWindowAndNullFallsBack) {
    struct TSeen {
        THLDialogOwner Owner = nullptr;
        std::string Caption;
        int Max = 0, Calls = 0;
    } seen;
    bool giveNone = false;
    HLSetProgressWindowFactory([&](THLDialogOwner owner, const std::string& caption, int max) {
        ++seen.Calls;
        // The assignment replaces the whole struct, so the count just raised is passed back in as
        // the fourth value. Left out, Calls would fall back to 0 on every call.
        seen = {owner, caption, max, seen.Calls};
        std::unique_ptr<TQDHLProgress> w;
        // The window is made without caption and maximum on purpose, so the test can see that
        // CreateProgressWindow does not fill them in. With giveNone set, the empty pointer is
        // returned instead.
        if (!giveNone) w = std::make_unique<THLHeadlessProgress>(owner);
        return w;
    });
    int owner = 0;
    std::unique_ptr<TQDHLProgress> w = CreateProgressWindow(&owner, "Abgleich", 3);
    EXPECT_EQ(seen.Calls, 1);
    EXPECT_EQ(seen.Owner, &owner);
    EXPECT_EQ(seen.Caption, "Abgleich");
    EXPECT_EQ(seen.Max, 3);
    EXPECT_EQ(w->Caption(), ""); // the factory's window is taken as it comes

    giveNone = true; // a factory without a window: the headless one with caption and maximum
    w = CreateProgressWindow(nullptr, "Zweiter", 9);
    EXPECT_EQ(seen.Calls, 2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), "Zweiter");
    EXPECT_EQ(w->Max(), 9);

    HLSetProgressWindowFactory(nullptr);
    w = CreateProgressWindow(nullptr, "Dritter", 1);
    // The count stays at 2, which shows that the removed factory was not asked again.
    EXPECT_EQ(seen.Calls, 2);
    EXPECT_EQ(w->Caption(), "Dritter");
}

} // namespace
} // namespace hl
