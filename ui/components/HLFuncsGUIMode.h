#pragma once
// The look of the windows (classic or modern, per user) applied to a form and its controls, the page helpers of
// tab widgets, and the small window helpers: menu items with separators, the redraw of a form during bulk
// changes, the test whether a dialog is open, and the desktop alerts at the bottom right of the screen.
#include "ui/HLFuncsDesktopRules.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;

namespace hl {

struct THLDesktopContext;

enum TGuiMode : std::uint8_t; // data/HLConfigTypes.h

// The look in force: the per-user settings' when they exist, else the icons' look.
TGuiMode HLCurrentGUIMode();
// Styles the form and the controls it holds (controls with the property "hlTag" above 0 are left alone).
void HLApplyGUIModeToForm(QWidget* form, bool applyFontSize);
// The look applied once to a form (the dialog bases call it when they are first shown).
void HLStyleFormOnce(QWidget* form);
// Every window of the program takes the look when it is first shown (the programs call it after the application
// object exists); off again with false.
void HLInstallFormStyling(bool on = true);
bool HLSetActivePage(QTabWidget* tabs, int index);
bool HLSetFirstVisiblePage(QTabWidget* tabs);

// separatorMode 2: a separator before the item, 1: after it.
void HLAddMenuItem(QAction* item, QMenu* menu, QMenu* parent, int separatorMode);
void HLBeginFormUpdate(QWidget* control);
void HLEndFormUpdate(QWidget* control);
// True when a window of the class (its Qt class name without namespace, any letter case) is open; with
// showMessage an information says so.
bool HLIsFormOpen(const std::string& className, bool showMessage, const std::string& dialogCaption, QWidget* owner);

class TqdHLDesktopalert : public QWidget {
    Q_OBJECT
public:
    TqdHLDesktopalert();
    std::string guid_nr, objecttype, data;
    // The desktop context of the alert's sender: the buttons are those its user may use. Null: the program's
    // logged-in user's.
    std::shared_ptr<const THLDesktopContext> Context;
    QLabel* Header() const { return fHeader; }
    QLabel* Message() const { return fMessage; }
    const std::vector<TDesktopAlertButton>& Buttons() const { return fButtons; }
    void Build(const std::string& message, int imageIndex, int displayTime, bool buttons,
               const std::function<void(TqdHLDesktopalert*, int tag)>& click, const std::string& objectType,
               const std::string& guid, const std::string& dataText);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* fHeader;
    QLabel* fMessage;
    QLabel* fImage;
    QWidget* fButtonRow;
    std::vector<TDesktopAlertButton> fButtons;
    std::function<void(TqdHLDesktopalert*, int)> fClick;
    bool fModern = true; // the look when it was built
};

// Shows an alert (it frees itself when closed); null when it could not be shown. click receives the tag of a
// button, or 0 for a click on the message; the buttons are those the context's user may use.
TqdHLDesktopalert* HLShowDesktopAlert(const std::shared_ptr<const THLDesktopContext>& context,
                                      const std::string& message, bool autoHide, int imageIndex,
                                      const std::string& data, int displayTime, bool buttons,
                                      std::function<void(TqdHLDesktopalert*, int tag)> click,
                                      const std::string& objectType, const std::string& guid);
TqdHLDesktopalert* HLShowDesktopAlertSimple(const std::string& message, int displayTime, int imageIndex);

} // namespace hl
