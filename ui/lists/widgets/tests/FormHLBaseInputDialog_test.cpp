// The input dialogs: OK copies the value back (an amount typed as 12.346 gives 123500), Cancel and Esc leave it
// unchanged, Enter in the input control confirms, a number outside its bounds is held at them.
#include "ui/lists/widgets/FormHLBaseInputDialog.h"

#include "tests/support/HLTestQt.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace hl {

namespace {

// Runs the step on the dialog once it is shown.
void OnDialog(std::function<void(TFrmHLBaseInputDialog&)> step) {
    QTimer::singleShot(0, [step] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFrmHLBaseInputDialog*>(w); d && d->isVisible()) return step(*d);
    });
}

TEST(InputDialogs, AmountTexts) {
    const struct {
        const char* Text;
        bool Ok;
        std::int64_t Value;
    } cases[] = {{"12.346", true, 123500}, {"12,346", true, 123500}, {"5", true, 50000},
                 {"-0,005", true, -100},   {"abc", false, 0},        {"", false, 0}};
    for (const auto& c : cases) {
        std::int64_t value = 0;
        EXPECT_EQ(HLInputAmountFromText(c.Text, value), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_EQ(value, c.Value) << c.Text;
        }
    }
    EXPECT_EQ(HLInputAmountText(50000), "5,00");
}

TEST(InputDialogs, AmountOkAndCancel) {
    test::HLTestApplication();
    std::int64_t value = 50000;
    OnDialog([](TFrmHLBaseInputDialog& d) {
        auto* edit = d.findChild<QLineEdit*>("edAmount");
        EXPECT_EQ(edit->text().toStdString(), "5,00");
        edit->setText("12.346");
        QTest::keyClick(edit, Qt::Key_Return); // Enter in the edit confirms
    });
    EXPECT_TRUE(InputAmount(nullptr, "Betrag", "Betrag eingeben:", value));
    EXPECT_EQ(value, 123500);

    OnDialog([](TFrmHLBaseInputDialog& d) {
        d.findChild<QLineEdit*>("edAmount")->setText("99");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(InputAmount(nullptr, "Betrag", "Betrag eingeben:", value));
    EXPECT_EQ(value, 123500);

    OnDialog([](TFrmHLBaseInputDialog& d) {
        d.findChild<QLineEdit*>("edAmount")->setText("x");
        EXPECT_FALSE(d.btnOk->isEnabled());
        d.btnCancel->click();
    });
    EXPECT_FALSE(InputAmount(nullptr, "Betrag", "Betrag eingeben:", value));
}

TEST(InputDialogs, TextAndNumber) {
    test::HLTestApplication();
    std::string text = "alt";
    OnDialog([](TFrmHLBaseInputDialog& d) {
        d.findChild<QLineEdit*>("edText")->setText("neu");
        QTest::keyClick(&d, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(InputText(nullptr, "Text", "Text:", text));
    EXPECT_EQ(text, "neu");

    int number = 5;
    OnDialog([](TFrmHLBaseInputDialog& d) {
        auto* spin = d.findChild<QSpinBox*>("edNumber");
        EXPECT_EQ(spin->minimum(), 2);
        EXPECT_GT(spin->maximum(), 1000000); // a maximum of 0 applies none
        spin->setValue(1);
        d.btnOk->click();
    });
    EXPECT_TRUE(InputNumber(nullptr, "Anzahl", "Anzahl:", number, 2, 0));
    EXPECT_EQ(number, 2);
}

} // namespace

} // namespace hl
