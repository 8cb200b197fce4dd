/*
 * Checks the general progress window: which texts survive Show, how the fixed frame follows its
 * contents, when a colour reaches the form and what the creating function leaves set. The
 * TQDProgress object keeps the values and its form displays them, so the tests mostly set on one
 * side and read on the other. The order around Show matters, because it clears some texts and
 * takes the owner's colour only for the next showing.
 */
#include "ui/dialogs/FormQDProgress.h"

#include "tests/support/HLTestQt.h"
#include "ui/components/QDProgressbar.h"
#include "ui/qdGraphicFuncsQt.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace hl {
namespace {

class GeneralProgressTest : public ::testing::Test {
protected:
    void SetUp() override { test::HLTestApplication(); }
    // Returns the window not yet shown, so a test can set values before Show; the delay of 0 keeps
    // Close from waiting.
    static std::unique_ptr<TQDProgress> Make(QWidget* owner = nullptr) {
        auto p = std::make_unique<TQDProgress>(owner);
        p->DelayBeforeClose = 0;
        return p;
    }
};

TEST_F(GeneralProgressTest, ShowClearsTextAndSubTextOnly) {
    auto p = Make();
    p->SetText1("Datei 1");
    p->SetText2("ftp.example.org");
    p->SetSubText("Block 3");
    // Text and sub text set before this call are lost, so a job has to set them after it; only
    // Text2 carries over.
    p->Show();
    EXPECT_EQ(p->Text1(), "");
    EXPECT_EQ(p->SubText(), "");
    EXPECT_EQ(p->Text2(), "ftp.example.org");
    EXPECT_EQ(p->Window()->lbStatus2->text().toStdString(), "ftp.example.org");
    EXPECT_TRUE(p->Window()->lbStatus2->isVisible());
}

TEST_F(GeneralProgressTest, FixedFrameFollowsTheContents) {
    auto p = Make();
    p->Show();
    TFrmQDProgress* form = p->ProgressForm();
    EXPECT_EQ(form->objectName().toStdString(), "FrmQDProgress");
    EXPECT_EQ(form->minimumSize(), form->maximumSize()); // the user cannot resize it
    EXPECT_EQ(form->pb->height(), 18);
    EXPECT_EQ(form->width(), 400);
    // Kept to compare with later: the frame has to grow with the second bar and return to exactly
    // this height without it.
    const int before = form->height();
    p->SetSecondBarVisible(true);
    EXPECT_GT(form->height(), before);
    EXPECT_EQ(form->pbSub->height(), 18);
    p->SetSecondBarVisible(false);
    EXPECT_EQ(form->height(), before); // a fixed window shrinks again
    p->SetDetailsVisible(true);
    EXPECT_EQ(form->lbxDetails->height(), 138);
}

TEST_F(GeneralProgressTest, FormColorIsAppliedOnlyAsAPlainColour) {
    QWidget owner;
    QPalette palette = owner.palette();
    palette.setColor(QPalette::Window, QColor(200, 220, 240));
    owner.setPalette(palette);
    owner.show();
    auto p = Make(&owner);
    const QColor initial = p->Window()->palette().color(QPalette::Window);
    // The initial value is a system colour, which is why the first Show leaves the palette as it
    // was.
    EXPECT_EQ(p->FormColor(), clBtnFace);
    p->Show();
    // A system colour is not applied; the owner's colour is taken for the next showing.
    EXPECT_EQ(p->Window()->palette().color(QPalette::Window), initial);
    EXPECT_EQ(p->FormColor(), HLTColor(QColor(200, 220, 240)));
    p->Close();
    // The first Show stored the owner's (200, 220, 240) in FormColor; being a plain colour, it
    // reaches the form now.
    p->Show();
    EXPECT_EQ(p->Window()->palette().color(QPalette::Window), QColor(200, 220, 240));
    p->Close();
    // Showing and closing twice must not leave the owner disabled.
    EXPECT_TRUE(owner.isEnabled());
}

TEST_F(GeneralProgressTest, CreationShowsTheWindowWithTheTexts) {
    std::unique_ptr<TQDProgress> p =
        CreateQDProgressWindowEx("Download", piTransferInternet, "Datei.zip", "1 von 3", 3, 620, true, nullptr);
    // Can only be set now, because the creating function has already shown the window.
    p->DelayBeforeClose = 0;
    EXPECT_TRUE(p->Visible());
    EXPECT_EQ(p->Window()->windowTitle().toStdString(), "Download");
    EXPECT_EQ(p->Width(), 400); // the width given has no lasting effect
    EXPECT_EQ(p->Window()->lbStatus->text().toStdString(), "Datei.zip");
    EXPECT_TRUE(p->Window()->lbStatus->font().bold());
    EXPECT_TRUE(p->Window()->imgIcon->isVisible());
    // Goes to the second text line, together with its colour, and not to the bold first one.
    p->SetProgressText("Verbindung unterbrochen", true, HLTColor(Qt::red));
    EXPECT_EQ(p->Text2(), "Verbindung unterbrochen");
    EXPECT_EQ(p->Window()->lbStatus2->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The maximum given at creation is 3, so 5 is cut to 3.
    p->SetPosition(5);
    EXPECT_EQ(p->Position(), 3);
    p->Window()->btnCancel->click();
    EXPECT_TRUE(p->GetCanceled());
    p->Close();
    EXPECT_FALSE(p->Visible());
}

} // namespace
} // namespace hl
