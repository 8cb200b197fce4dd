/*
 * Checks the cursor shape behind each cursor number and the size, family and weight of the shared
 * fonts, asking for the application object first in both tests.
 */
#include "ui/components/qdSupportFuncs.h"

#include "tests/support/HLTestQt.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(qdSupportFuncs, CursorsByNumber) {
    test::HLTestApplication();
    // Number 99 is not one of the named cursors and falls back to the arrow. The number is printed
    // on failure, since two cases share the forbidden shape.
    struct Case {
        int number;
        Qt::CursorShape shape;
    } cases[] = {{crDragBar, Qt::DragMoveCursor},
                 {crConnection, Qt::DragLinkCursor},
                 {crConnectionInvalid, Qt::ForbiddenCursor},
                 {crDragBarInvalid, Qt::ForbiddenCursor},
                 {crDragCopy, Qt::DragCopyCursor},
                 {99, Qt::ArrowCursor}};
    for (const Case& c : cases) EXPECT_EQ(HLCustomCursor(c.number).shape(), c.shape) << c.number;
}

TEST(qdSupportFuncs, SharedFontsFallBackToTheApplicationFont) {
    test::HLTestApplication();
    EXPECT_EQ(HLSharedFontSegoe12().pointSize(), 12);
    EXPECT_EQ(HLSharedFontSegoe9().pointSize(), 9);
    EXPECT_EQ(HLSharedFontCalibri11().pointSize(), 11);
    // The expected family depends on the machine: Calibri where it is installed, otherwise the
    // family of the application font. The 11 points hold in both cases.
    const QString expected =
        QFontDatabase::families().contains("Calibri") ? QString("Calibri") : QApplication::font().family();
    EXPECT_EQ(HLSharedFontCalibri11().family(), expected);
    EXPECT_FALSE(HLSharedFontSegoe12().bold());
}

} // namespace
} // namespace hl
