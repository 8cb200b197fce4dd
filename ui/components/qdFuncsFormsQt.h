#pragma once
// The window rules of the desktop on Qt: owner forms, centring over owners and on monitors, keeping windows on
// their monitor, the stored placement and geometry of forms, screen scaling of controls, the wait cursor,
// enabling whole panels, focus and waiting with the events handled. A form's class name is its Qt class name
// without namespace; its component name is its object name.
#include "core/HLFuncsStartup.h"
#include "ui/qdFuncsForms.h"

#include <QRect>

#include <string>

class QWidget;

namespace hl {

std::string HLFormClassName(const QWidget* form);
THLRect HLRectOf(const QRect& r);
QRect HLQRect(const THLRect& r);
// The work area of the monitor a widget is on (or the primary monitor's).
QRect HLWorkAreaOf(const QWidget* widget);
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

int GetControlDPI(const QWidget* control);
int ScaleByControlDPI(int value, const QWidget* control, bool alsoSmall = false);
int UnscaleByControlDPI(int value, const QWidget* control);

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
// Waits in steps of at most 100 ms with the events handled; false as soon as Escape is pressed.
bool WaitWithMessages(int milliseconds);

} // namespace hl
