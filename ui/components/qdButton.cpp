/*
 * Implements push buttons that can open menus, an image button and a splitter with a dotted
 * handle. In drop-down mode a press goes to DropDown, which shows an assigned QMenu as it is, or
 * else calls DoPopup so that DropDownItems can be filled, builds the internal menu from those
 * lines and sends a pick through DoPopupClick. The security-level button overrides both virtual
 * steps: it writes its own items before the menu is built and takes its level from the picked one.
 */
#include "ui/components/qdButton.h"

#include "core/HLFuncsEnumTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace hl {

TqdButton::TqdButton(QWidget* parent) : QPushButton(parent), fInternal(new QMenu(this)) {
    setObjectName("qdButton");
    setMinimumSize(75, 26);
}

QSize TqdButton::sizeHint() const {
    QSize s = QPushButton::sizeHint().expandedTo(QSize(90, 26));
    // The arrow zone is added after the minimum of 90, so the caption keeps its room when the
    // button becomes a drop-down.
    if (fMode == bmDropdown) s.rwidth() += HLDropDownArrowMetrics(logicalDpiX()).Zone;
    return s;
}

void TqdButton::SetButtonType(TqdButtonType type, bool setCaption) {
    fType = type;
    // bstNone is only stored; the caption and picture set earlier stay.
    if (type == bstNone) return;
    BuildPrintMenu();
    if (setCaption) setText(HLQ(HLButtonTypeInfo(type).Caption));
    setIcon(HLIconByResourceName(HLButtonPictureIcon(type)));
    setIconSize(QSize(16, 16));
    // The range test relies on the arrow types standing together in the enum, from bstLeft to
    // bstDoubleRight.
    if (type >= bstLeft && type <= bstDoubleRight) setMinimumSize(22, 22);
    if (type == bstCancel || type == bstClose) {
        // window() is looked up now, so the button must already sit in its dialog when the type is
        // set. The stored connection keeps a second call from connecting reject twice.
        if (auto* dialog = qobject_cast<QDialog*>(window()); dialog && !fRejects)
            fRejects = HLConnect(this, &QPushButton::clicked, dialog, &QDialog::reject);
    }
    update();
}

void TqdButton::SetButtonMode(TqdButtonMode mode) {
    fMode = mode;
    BuildPrintMenu();
    // sizeHint depends on the mode, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void TqdButton::SetDropDownMenu(QMenu* menu) {
    fMenu = menu;
    BuildPrintMenu();
}

// Fills an assigned but empty menu with the three print entries. The type, mode and menu setters
// each call it, so they may come in any order, and a menu that already has actions is left alone.
// The action names use the button's object name at this moment, such as "qdButtonPreview" for the
// default name.
void TqdButton::BuildPrintMenu() {
    if (fMode != bmDropdown || fType != bstPrint || !fMenu || !fMenu->actions().isEmpty()) return;
    const char* suffixes[] = {"Config", "Preview", "Print"};
    for (std::size_t i = 0; i < 3; ++i)
        fMenu->addAction(HLQ(HLPrintMenuTexts()[i]))->setObjectName(objectName() + suffixes[i]);
}

void TqdButton::ApplyHelpRule(bool hasHelpContext, bool formHasHelpContext, bool hasClickHandler) {
    if (fMode == bmButton && fType == bstHelp)
        setEnabled(HLHelpButtonEnabled(hasHelpContext, formHasHelpContext, hasClickHandler));
}

void TqdButton::DoPopupClick(const TqdDropDownItem& item) {
    emit PopupClick(item.Tag, HLQ(item.Data), HLQ(item.Caption));
}

void TqdButton::DoPopup() {
    emit Popup(fInternal);
}

void TqdButton::DropDown(int x) {
    if (fMode != bmDropdown || !HLDropDownPressOpensMenu(DropDownOnArrowClick, x, rect().right() + 1)) return;
    const QPoint at = mapToGlobal(QPoint(0, height() + 1));
    // An assigned menu wins: Popup is not emitted and DropDownItems is not read.
    if (fMenu) {
        fMenu->popup(at);
        return;
    }
    // Rebuilding would clear the menu while the user has it open.
    if (fInternal->isVisible()) return;
    // Must come before the items are read, because handlers and overrides fill DropDownItems here.
    // The print texts step in only if the list is still empty afterwards.
    DoPopup();
    if (fType == bstPrint && DropDownItems.empty()) DropDownItems = HLPrintMenuTexts();
    fInternal->clear();
    const int imageCount = DropdownImagelist ? DropdownImagelist->Count() : -1;
    for (const TqdDropDownItem& item : HLParseDropDownItems(DropDownItems, imageCount)) {
        QAction* action = fInternal->addAction(HLQ(item.Caption));
        action->setToolTip(HLQ(item.Data));
        action->setEnabled(item.Enabled);
        action->setCheckable(item.Checked);
        action->setChecked(item.Checked);
        if (DropdownImagelist && item.ImageIndex >= 0) action->setIcon(DropdownImagelist->Icon(item.ImageIndex));
        if (item.Default) fInternal->setDefaultAction(action);
        // The item is captured by value, so a pick still delivers its data after the parsed list
        // is gone. The call is virtual and reaches an override in a derived button.
        HLConnect(action, &QAction::triggered, this, [this, item] { DoPopupClick(item); });
    }
    fInternal->popup(at);
}

// A press that opens the menu is not passed to QPushButton, so it causes no clicked signal; other
// presses behave as on a plain button.
void TqdButton::mousePressEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        if (fMode == bmDropdown &&
            HLDropDownPressOpensMenu(DropDownOnArrowClick, event->position().toPoint().x(), rect().right() + 1)) {
            setDown(false);
            DropDown(event->position().toPoint().x());
            event->accept();
            return;
        }
        QPushButton::mousePressEvent(event);
    });
}

void TqdButton::paintEvent(QPaintEvent* event) {
    HLGuardHandler([&] {
        if (fMode != bmDropdown) {
            QPushButton::paintEvent(event);
            return;
        }
        const TqdArrowMetrics m = HLDropDownArrowMetrics(logicalDpiX());
        QPainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The frame over the whole button, the caption and picture left of the arrow zone.
        QStyleOptionButton frame = option;
        frame.text.clear();
        frame.icon = QIcon();
        style()->drawControl(QStyle::CE_PushButtonBevel, &frame, &p, this);
        // Only the label is narrowed; the bevel above was drawn over the full width, without text
        // or icon, so that the arrow zone looks like part of the same button.
        option.rect.setRight(option.rect.right() - m.Zone);
        style()->drawControl(QStyle::CE_PushButtonLabel, &option, &p, this);
        const int zoneLeft = width() - m.Zone - 2;
        p.setPen(HLQColor(isEnabled() ? clGray : clSilver));
        p.drawLine(zoneLeft, 4, zoneLeft, height() - 5);
        if (isEnabled()) {
            p.setPen(Qt::white);
            p.drawLine(zoneLeft + 1, 4, zoneLeft + 1, height() - 5);
        }
        // Centres the arrow in the zone: with width 100 and Zone 16, zoneLeft is 82 and cx is 92.
        const int cx = zoneLeft + (m.Zone + 2) / 2 + 1, cy = height() / 2;
        QPolygon arrow;
        arrow << QPoint(cx - m.ArrowWidth / 2, cy - m.ArrowHeight / 2)
              << QPoint(cx + m.ArrowWidth / 2 + 1, cy - m.ArrowHeight / 2) << QPoint(cx, cy + m.ArrowHeight / 2 + 1);
        p.setPen(Qt::NoPen);
        p.setBrush(HLQColor(isEnabled() ? clNavy : clGray));
        p.setRenderHint(QPainter::Antialiasing);
        p.drawPolygon(arrow);
    });
}

// --- security level -----------------------------------------------------------------------------

std::pair<int, bool> TqdHLButtonSecuritylevel::ContextUserSecurity() const {
    if (!Context) return std::make_pair(0, false);
    const THLUserContext& user = Context->User.Context();
    return std::make_pair(user.Securitylevel, user.Admin);
}

TqdHLButtonSecuritylevel::TqdHLButtonSecuritylevel(QWidget* parent) : TqdButton(parent) {
    setObjectName("qdHLButtonSecuritylevel");
    SetButtonMode(bmDropdown);
    DropdownImagelist = GetSecuritylevelImages();
    RefreshButton();
}

// Does not emit Changed; that signal is sent only for a pick from the menu.
void TqdHLButtonSecuritylevel::SetSecuritylevel(int level) {
    fLevel = level;
    RefreshButton();
}

void TqdHLButtonSecuritylevel::SetShowCaption(bool show) {
    fShowCaption = show;
    RefreshButton();
}

// Asks UserSecurity anew on each call. Nothing here watches the user or the context, so whoever
// changes them has to call this again.
void TqdHLButtonSecuritylevel::RefreshButton() {
    if (const TqdImageList* list = GetSecuritylevelImages()) setIcon(list->Icon(fLevel));
    setText(fShowCaption ? HLQ(HLGetSecuritytext(fLevel)) : QString());
    setToolTip(HLQ(HLSecuritylevelHint(fLevel)));
    const auto [userLevel, admin] = UserSecurity();
    setEnabled(HLSecuritylevelButtonEnabled(fLevel, userLevel, admin));
}

// The items are replaced on each opening, before the base class emits Popup, so a handler can
// still alter them.
void TqdHLButtonSecuritylevel::DoPopup() {
    const auto [userLevel, admin] = UserSecurity();
    DropDownItems = HLSecuritylevelItems(fLevel, userLevel, admin);
    TqdButton::DoPopup();
}

// The new level is stored first, so handlers of Changed and PopupClick both read it from the
// button.
void TqdHLButtonSecuritylevel::DoPopupClick(const TqdDropDownItem& item) {
    SetSecuritylevel(HLSecuritylevelOfData(item.Data));
    emit Changed(fLevel);
    TqdButton::DoPopupClick(item);
}

// --- image-list buttons -------------------------------------------------------------------------

TqdHLButtonImagelist::TqdHLButtonImagelist(QWidget* parent) : QToolButton(parent), fList(GetButtonImages(false)) {
    setFixedSize(27, 27);
    setAutoRaise(false);
}

void TqdHLButtonImagelist::SetImageindex(int index) {
    fIndex = index;
    RefreshPicture();
}

// The list is kept as a plain pointer and read again at the next index change, so it must outlive
// its use here.
void TqdHLButtonImagelist::SetImagelist(const TqdImageList* list) {
    fList = list;
    RefreshPicture();
}

void TqdHLButtonImagelist::RefreshPicture() {
    // An index outside the list clears the picture: with 5 pictures, 0 to 4 are valid. A new
    // button starts at -1 and is therefore blank.
    if (!fList || fIndex < 0 || fIndex >= fList->Count()) {
        setIcon(QIcon());
        return;
    }
    setIcon(fList->Icon(fIndex));
    setIconSize(QSize(fList->Size(), fList->Size()));
}

// --- splitter -----------------------------------------------------------------------------------

namespace {

class TDottedHandle : public QSplitterHandle {
public:
    TDottedHandle(Qt::Orientation orientation, QSplitter* parent) : QSplitterHandle(orientation, parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        // A handle between widgets side by side (a vertical bar) has its dots one under the other.
        const bool alongY = orientation() == Qt::Horizontal;
        const int extent = alongY ? height() : width();
        const int across = alongY ? width() : height();
        const QColor light = HLQColor(clBtnHighlight), shadow = HLQColor(clBtnShadow);
        for (const int offset : HLSplitterDotOffsets(width(), extent)) {
            const QPoint at = alongY ? QPoint(across / 2, offset) : QPoint(offset, across / 2);
            // Each dot is a light 2 by 2 square whose top left pixel is then darkened, so the
            // order of the two fills matters.
            p.fillRect(QRect(at, QSize(2, 2)), light);
            p.fillRect(QRect(at, QSize(1, 1)), shadow);
        }
    }
};

} // namespace

TSplitter::TSplitter(Qt::Orientation orientation, QWidget* parent) : QSplitter(orientation, parent) {
    setHandleWidth(6);
}

// QSplitter calls this whenever it needs a handle; the splitter is passed as parent and so owns
// it.
QSplitterHandle* TSplitter::createHandle() {
    return new TDottedHandle(orientation(), this);
}

} // namespace hl
