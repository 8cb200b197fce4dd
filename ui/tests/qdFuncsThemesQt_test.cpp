// The style and font questions answered from the running application.
#include "ui/qdFuncsThemesQt.h"

#include "tests/support/HLTestQt.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

#include <gtest/gtest.h>

namespace hl {
namespace {

// The scheme name follows the brightness of the palette's window colour: white and 240 grey count
// as normal, 30 grey as dark.
TEST(qdFuncsThemesQt, StyleAndColourScheme) {
    test::HLTestApplication();
    EXPECT_TRUE(IsThemingEnabled());
    EXPECT_EQ(GetCurrentThemeName(), QApplication::style()->name().toStdString());
    EXPECT_FALSE(IsClassicThemeActive());
    // The palette belongs to the whole application, so it is kept here and put back after the
    // loop; otherwise later tests in the same process would run with the dark one.
    const QPalette saved = QApplication::palette();
    struct Case {
        QColor Window;
        const char* Scheme;
    } cases[] = {{Qt::white, "NormalColor"}, {QColor(240, 240, 240), "NormalColor"}, {QColor(30, 30, 30), "Dark"}};
    for (const Case& c : cases) {
        QPalette p = saved;
        p.setColor(QPalette::Window, c.Window);
        QApplication::setPalette(p);
        EXPECT_EQ(GetCurrentThemeColorName(), c.Scheme) << c.Window.name().toStdString();
        EXPECT_EQ(IsThemeColorNormal(), std::string(c.Scheme) == "NormalColor");
    }
    QApplication::setPalette(saved);
    EXPECT_FALSE(GetIconTitleFontName().empty());
    ApplyModernFont(nullptr); // changes nothing
}

} // namespace
} // namespace hl
