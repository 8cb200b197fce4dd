/*
 * Translates the program's cursor numbers into Qt's stock shapes and builds each shared font once,
 * on first use; callers get references to static objects.
 */
#include "ui/components/qdSupportFuncs.h"

#include <QApplication>
#include <QFontDatabase>

namespace hl {
namespace {

// Needs a running QApplication, so the shared fonts must not be requested during static
// initialisation.
QFont SharedFont(const QString& family, int points) {
    const QString name = QFontDatabase::families().contains(family) ? family : QApplication::font().family();
    QFont font(name, points);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

} // namespace

QCursor HLCustomCursor(int number) {
    switch (number) {
    case crDragBar:
        return QCursor(Qt::DragMoveCursor);
    case crConnection:
        return QCursor(Qt::DragLinkCursor);
    case crConnectionInvalid:
    case crDragBarInvalid:
        return QCursor(Qt::ForbiddenCursor);
    case crDragCopy:
        return QCursor(Qt::DragCopyCursor);
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

const QFont& HLSharedFontSegoe12() {
    // The family is chosen on the first call only; a later change of the application font has no
    // effect here.
    static const QFont font = SharedFont("Segoe UI", 12);
    return font;
}

const QFont& HLSharedFontSegoe9() {
    static const QFont font = SharedFont("Segoe UI", 9);
    return font;
}

const QFont& HLSharedFontCalibri11() {
    static const QFont font = SharedFont("Calibri", 11);
    return font;
}

} // namespace hl
