/*
 * Places, scales and remembers windows using plain rectangles and integers. A stored form passes
 * through three steps: HLGetFormSectionName picks the section, HLReadFormGeometry fills a geometry
 * from it, and HLWriteFormGeometry later puts the values back under the same keys. Reading limits
 * the size but not the position to the work area; HLKeepOnArea is the function that does the
 * latter. Storage and cursor are reached through replaceable function objects, so the rules
 * themselves do not depend on the user parameters or on Qt.
 */
#include "ui/qdFuncsForms.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "core/qdFuncsVersion.h"

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <cmath>

namespace hl {

int CenterPos(int outer, int inner) {
    // Negative when the inner length is larger, so the inner one sticks out on both sides.
    // Division truncates towards zero: (5 - 8) / 2 is -1.
    return (outer - inner) / 2;
}

THLRect HLCenterOver(const THLRect& inner, const THLRect& outer) {
    return {outer.Left + CenterPos(outer.Width, inner.Width), outer.Top + CenterPos(outer.Height, inner.Height),
            inner.Width, inner.Height};
}

THLRect HLCenterOnWorkArea(const THLRect& form, const THLRect& area) {
    // Left halves the sum of the coordinates while Top halves only the offset, which matters on a
    // monitor left of the origin. With Left -1920, width 1920 and a form 801 wide, -2721 / 2 gives
    // -1360; adding the halved offset to Left would give -1361.
    return {(area.Left + area.Right() - form.Width) / 2, area.Top + (area.Height - form.Height) / 2, form.Width,
            form.Height};
}

THLRect HLKeepOnArea(THLRect form, const THLRect& area) {
    // The size is cut first so that the upper bounds of the clamps below cannot fall under the
    // lower ones, which std::clamp does not allow.
    form.Width = std::min(form.Width, area.Width);
    form.Height = std::min(form.Height, area.Height);
    form.Left = std::clamp(form.Left, area.Left, area.Right() - form.Width);
    form.Top = std::clamp(form.Top, area.Top, area.Bottom() - form.Height);
    return form;
}

int HLScaleByDpi(int value, int dpi, bool alsoSmall) {
    // Without alsoSmall, values up to and including 120 dpi stay as they are; at 144 dpi 10
    // becomes 15. HLUnscaleByDpi starts right above 96, so it mirrors this function only with
    // alsoSmall.
    if (dpi <= (alsoSmall ? 96 : 120)) return value;
    return static_cast<int>(std::lround(value * static_cast<double>(dpi) / 96.0));
}

int HLScaleToDpi(int value, int dpi) {
    // Unlike HLScaleByDpi this also shrinks below 96 dpi: 10 at 72 dpi is 7.5 and rounds to 8.
    return dpi == 96 ? value : static_cast<int>(std::lround(value * static_cast<double>(dpi) / 96.0));
}

int HLUnscaleByDpi(int value, int dpi) {
    return dpi > 96 ? static_cast<int>(std::lround(value * 96.0 / dpi)) : value;
}

void HLSetApplicationWaitCursor(bool wait) {
    if (wait)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void THLWaitCursorCounter::Begin() {
    // Nested requests only count; the cursor changes on the step from 0 to 1 here and from 1 to 0
    // in End.
    if (fCount == 0) SetCursor(true);
    ++fCount;
}

void THLWaitCursorCounter::End() {
    // An End without an open Begin is ignored, which keeps the count from going negative, for
    // instance when End calls arrive after a Reset.
    if (fCount == 0) return;
    if (--fCount == 0) SetCursor(false);
}

void THLWaitCursorCounter::Reset() {
    if (fCount == 0) return;
    fCount = 0;
    SetCursor(false);
}

int HLReadUserParamInteger(const std::string& section, const std::string& key, int fallback) {
    return static_cast<int>(HLReadUserParam(section, key, TypedSettingValue(fallback)).AsInteger());
}

void HLWriteUserParamInteger(const std::string& section, const std::string& key, int value) {
    HLWriteUserParam(section, key, TypedSettingValue(value));
}

bool HLIsSmallToolWindow(const std::string& className) {
    static const char* const names[] = {"TfrmTimePanel", "TfrmFavoriten", "TfrmToDoList", "TfrmToDoTemplateManager",
                                        "TfrmWTPunchClock"};
    for (const char* name : names)
        if (SameText(className, name)) return true;
    return false;
}

std::string HLGetFormSectionName(const std::string& formName, const std::string& computer, int monitorCount,
                                 bool computerFlag, bool monitorFlag, bool fallbackFlag,
                                 const std::function<int(const std::string&)>& storedLeft) {
    std::string section = formName;
    if (computerFlag) section += computer;
    // With form "frmMain", computer "PC1", both flags set and two monitors the section is
    // "frmMainPC1_2". The callback reports a missing position as -1; without a callback the
    // multi-monitor name is used as it is.
    if (monitorFlag && monitorCount > 1) {
        const std::string multi = section + "_" + std::to_string(monitorCount);
        if (fallbackFlag && storedLeft && storedLeft(multi) == -1) return formName + computer;
        return multi;
    }
    return section;
}

THLFormGeometry HLReadFormGeometry(const THLGeometryStore& store, const std::string& section,
                                   const THLFormGeometry& current, bool sizeable, const THLRect& workArea,
                                   bool position, const THLRect& defaultPlace) {
    THLFormGeometry g = current;
    if (sizeable) {
        g.Rect.Width = std::min(store.Read(section, "width", current.Rect.Width), workArea.Width);
        g.Rect.Height = std::min(store.Read(section, "height", current.Rect.Height), workArea.Height);
    }
    if (position) {
        g.Rect.Left = store.Read(section, "left", defaultPlace.Left);
        g.Rect.Top = store.Read(section, "top", defaultPlace.Top);
    }
    g.WindowState = store.Read(section, "WindowState", 0);
    return g;
}

void HLWriteFormGeometry(const THLGeometryStore& store, const std::string& section, const THLFormGeometry& geometry,
                         bool sizeable, bool position) {
    if (!sizeable) return;
    // The size of a maximised window is not written, so the normal size stored earlier survives
    // for the next restore.
    if (geometry.WindowState != 2) {
        store.Write(section, "width", geometry.Rect.Width);
        store.Write(section, "height", geometry.Rect.Height);
        if (position) {
            store.Write(section, "left", geometry.Rect.Left);
            store.Write(section, "top", geometry.Rect.Top);
        }
    }
    store.Write(section, "WindowState", geometry.WindowState);
}

bool HLIsInList(const std::string& list, const std::string& text) {
    if (list.empty()) return false;
    // The fields are numbered from 1, hence the loop up to and including the count.
    const int fields = CountFieldsByChar(list, ';');
    for (int i = 1; i <= fields; ++i)
        if (AnsiUpperCase(GetDelimitedField(list, i, ';')) == AnsiUpperCase(text)) return true;
    return false;
}

std::string HLGetVersionText() {
    return GetProgramVersionText(true, true, false);
}

} // namespace hl
