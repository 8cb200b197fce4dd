#pragma once
// The buttons of the dialogs: TqdButton (a push button of a standard type with its picture and caption, or a
// drop-down button whose menu is built from item lines), the security-level button, the image-list buttons and
// the splitter with its dotted grip. The rules without widgets are in ui/qdButtonRules.h.
#include "ui/qdButtonRules.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

#include <functional>
#include <memory>

namespace hl {

struct THLDesktopContext;
class TqdImageList;

class TqdButton : public QPushButton {
    Q_OBJECT
public:
    explicit TqdButton(QWidget* parent = nullptr);

    // Sets the type's picture and, with setCaption, its caption ("&OK" for bstOk); the cancel types become the
    // window's cancel button.
    void SetButtonType(TqdButtonType type, bool setCaption = true);
    TqdButtonType ButtonType() const { return fType; }
    void SetButtonMode(TqdButtonMode mode);
    TqdButtonMode ButtonMode() const { return fMode; }
    std::vector<std::string> DropDownItems;
    const TqdImageList* DropdownImagelist = nullptr;
    void SetDropDownMenu(QMenu* menu);
    QMenu* DropDownMenu() const { return fMenu; }
    bool DropDownOnArrowClick = false;
    // The menu built from DropDownItems by the last drop-down (owned by the button).
    QMenu* InternalMenu() const { return fInternal; }
    // Opens the drop-down as a press at x (client coordinates) would.
    void DropDown(int x);
    // A help button stays enabled only with a help context or a click handler.
    void ApplyHelpRule(bool hasHelpContext, bool formHasHelpContext, bool hasClickHandler);

    QSize sizeHint() const override;

signals:
    // tag: the line number from 1; data: the line's data field; caption: its caption.
    void PopupClick(int tag, const QString& data, const QString& caption);
    // Before the internal menu is built: the handler may fill DropDownItems.
    void Popup(QMenu* menu);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    virtual void DoPopupClick(const TqdDropDownItem& item);
    virtual void DoPopup();

private:
    void BuildPrintMenu();
    TqdButtonType fType = bstNone;
    QMetaObject::Connection fRejects; // a cancel or close button rejects its dialog, once
    TqdButtonMode fMode = bmButton;
    QPointer<QMenu> fMenu;
    QMenu* fInternal;
};

class TqdHLButtonSecuritylevel : public TqdButton {
    Q_OBJECT
public:
    explicit TqdHLButtonSecuritylevel(QWidget* parent = nullptr);
    // Stores the level and refreshes (also when unchanged).
    void SetSecuritylevel(int level);
    int Securitylevel() const { return fLevel; }
    void SetShowCaption(bool show);
    // The acting user's level and administrator flag (the context's user unless set).
    std::function<std::pair<int, bool>()> UserSecurity = [this] { return ContextUserSecurity(); };
    // The desktop context of the window that holds the button; null: nobody (the lowest level, no administrator)
    // until the window sets it or UserSecurity and refreshes the button.
    std::shared_ptr<const THLDesktopContext> Context;
    void RefreshButton();

signals:
    void Changed(int level);

protected:
    void DoPopupClick(const TqdDropDownItem& item) override;
    void DoPopup() override;

private:
    std::pair<int, bool> ContextUserSecurity() const;
    int fLevel = 0;
    bool fShowCaption = true;
};

// A square button showing picture Imageindex of the toolbar-button list of the current look.
class TqdHLButtonImagelist : public QToolButton {
    Q_OBJECT
public:
    explicit TqdHLButtonImagelist(QWidget* parent = nullptr);
    void SetImageindex(int index);
    int Imageindex() const { return fIndex; }
    void SetImagelist(const TqdImageList* list);

private:
    void RefreshPicture();
    int fIndex = -1;
    const TqdImageList* fList = nullptr;
};

// A splitter whose handles show a row of dots.
class TSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit TSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;
};

} // namespace hl
