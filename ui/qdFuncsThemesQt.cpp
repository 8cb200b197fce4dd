/*
 * Answers questions about the look by asking Qt anew on each call, so a changed style or palette
 * shows at once; the other theme questions build on IsThemingEnabled.
 */
#include "ui/qdFuncsThemesQt.h"

#include "core/HLRunTime.h"
#include "data/HLConfigUser.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>

namespace hl {

bool IsThemingEnabled() {
    // The cast fails for a missing application object and for one without widgets, so the style is
    // asked for only when a QApplication exists.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::style();
}

std::string GetCurrentThemeName() {
    return IsThemingEnabled() ? Trim(QApplication::style()->name().toStdString()) : std::string();
}

bool IsClassicThemeActive() {
    return GetCurrentThemeName().empty();
}

std::string GetCurrentThemeColorName() {
    if (!IsThemingEnabled()) return std::string();
    return QApplication::palette().color(QPalette::Window).lightness() < 128 ? "Dark" : "NormalColor";
}

bool IsThemeColorNormal() {
    return GetCurrentThemeColorName() == "NormalColor";
}

std::string GetIconTitleFontName() {
    const std::string family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
    return family.empty() ? HLConfigDefaultFontName() : family;
}

} // namespace hl
