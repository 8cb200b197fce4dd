#pragma once
// The window rules of the desktop on Qt: owner forms, centring over owners and on monitors, keeping windows on
// their monitor, the stored placement and geometry of forms, screen scaling of controls, the wait cursor,
// enabling whole panels, focus and waiting with the events handled. A form's class name is its Qt class name
// without namespace; its component name is its object name.
#include "core/HLFuncsStartup.h"
#include "ui/qdFuncsForms.h"

#include <QRect>
#include <QSize>

#include <string>

class QScreen;
class QScrollArea;
class QWidget;

namespace hl {

std::string HLFormClassName(const QWidget* form);
THLRect HLRectOf(const QRect& r);
QRect HLQRect(const THLRect& r);
// The work area of the monitor a widget is on (or the primary monitor's).
QRect HLWorkAreaOf(const QWidget* widget);
// A dialog's page whose fields scroll when the dialog is lower than they need (on a small screen), without a frame
// and without taking the focus, so that Tab goes from field to field.
QScrollArea* HLScrolledPage(QWidget* page);
// Gives a window the size it was designed for, but no more than the work area of its monitor holds with the window's
// title bar, so that its buttons stay within reach on a small screen; its minimum size still holds.
void HLResizeWithinWorkArea(QWidget* form, QSize designed);
// A window whose own or stored size is below what its layout needs (a larger font, a higher scale factor, a minimum
// set below it) gets that size: no row squashed below its font, no caption cut.
void HLGrowToLayout(QWidget* form);
// The start-up inputs of a desktop program (after the application object exists): the program's (with the manual's
// address) and the height of the primary monitor's work area.
THLStartupInputs HLDesktopStartupInputs();

// The form that should own a dialog: the form or the fallback when visible; with neither the active window. The
// splash form is replaced by the main window (HLSetMainForm).
QWidget* HLGetOwnerForm(QWidget* form = nullptr, QWidget* fallback = nullptr);
void HLSetMainForm(QWidget* form);
QWidget* HLMainForm();

void CenterFormOnForm(QWidget* form, const QWidget* other);
void CenterOnWorkArea(QWidget* form, const QWidget* reference);
void CenterFormOnOwner(QWidget* form, QWidget* owner);
void MoveFormOnMonitor(QWidget* form);
// With KeepFormsOnScreen on, the form is moved to lie fully on its monitor.
void HLKeepFormOnScreen(QWidget* form, bool keepFormsOnScreen);

// The geometry in the user parameters (section by HLGetFormSectionName with computer and monitors).
void HLReadFormPosition(QWidget* form, std::string section = std::string(), bool makeVisible = false,
                        bool position = true);
void HLWriteFormPosition(QWidget* form, std::string section = std::string(), bool position = true);
// The placement in the per-user settings section "Forms" by class name (N_left, N_top, N_width, N_height,
// NWindowState); the main form keeps its window state out.
void RestoreFormPlacement(QWidget* form, bool makeVisible);
void SaveFormPlacement(QWidget* form);

// Puts the open main windows (time panel, to-do list, favourites, the managers, reports, punch clock) back to
// their default places and sizes.
void HLPlaceMainWindows();

// The form holding the control (the control itself when it is a form); for a hint window, its owner's form.
QWidget* GetOwningForm(const QWidget* control);
inline QWidget* FindOwningForm(const QWidget* control) {
    return GetOwningForm(control);
}
// Where a form opens: centred on the owner's monitor when the owner is a tool window, else over a visible owner,
// else on the active form's monitor (a form already showing keeps its place); then fully on the monitor nearest
// to the mouse pointer.
void InitFormPosition(QWidget* form);
void CenterFormOnOwnerMonitor(QWidget* form);

// The dots per inch of the monitor of the control's form (GetOwningForm), else of the primary screen.
int GetControlDPI(const QWidget* control);
int GetFormDPI(const QWidget* form);
int ScaleByControlDPI(int value, const QWidget* control, bool alsoSmall = false);
inline int ScaleControlValue(const QWidget* control, int value) {
    return ScaleByControlDPI(value, control);
}
int UnscaleByControlDPI(int value, const QWidget* control);
inline int UnscaleControlValue(const QWidget* control, int value) {
    return UnscaleByControlDPI(value, control);
}
// value x dpi / 96 when the form's monitor is not at 96 dpi.
int ScaleToFormMonitor(int value, const QWidget* form);
inline int ScaleByFormDPI(int value, const QWidget* form) {
    return ScaleToFormMonitor(value, form);
}
inline int ScaleFormValue(const QWidget* form, int value) {
    return ScaleToFormMonitor(value, form);
}
// value x the monitor's dpi / 96 when that is not 96, else x the primary screen's dpi / 96.
int ScaleToMonitor(int value, const QScreen* monitor);
bool IsScreenAtNormalDPI();
// False for a missing form.
bool IsFormAtNormalDPI(const QWidget* form);
bool IsControlAtNormalDPI(const QWidget* control);

// Stops and resumes the drawing of a window (the main form when none is given); resuming draws it anew, with
// erase its background first.
void SuspendRedraw(QWidget* window = nullptr);
void ResumeRedraw(QWidget* window = nullptr, bool erase = false);
// The same for the form holding the control, only while that form is visible.
void SuspendFormRedraw(QWidget* control);
void ResumeFormRedraw(QWidget* control);

void BeginWaitCursor();
void EndWaitCursor();
void ResetWaitCursor();
int WaitCursorCount();

// Sets the control itself and then its children (EnableChildControls).
void EnableControlAndChildren(QWidget* control, bool enable);
// Sets every child; plain containers keep their own state and are only descended into.
void EnableChildControls(QWidget* control, bool enable);
bool IsEnabledWithParents(const QWidget* control);
bool IsVisibleWithParents(const QWidget* control);
void TrySetFocus(QWidget* control);
bool IsShiftPressed();
bool IsCtrlOnlyPressed();
// Handles the pending events and tells whether Escape was pressed among them (with a window: in that window);
// then the remaining key presses of that batch are dropped, so that the key does not act again.
bool IsEscapePressed(const QWidget* window = nullptr);
// Waits in steps of at most 100 ms with the events handled; false as soon as Escape is pressed.
bool WaitWithMessages(int milliseconds);

} // namespace hl
