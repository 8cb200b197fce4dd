/*
 * Builds toolbar entries as actions whose tag, picture index and menu pictures live in dynamic
 * properties, so that later calls can find and change a button by its tag alone.
 * HLAddToolbuttonExt first gives the toolbar a tidier, an event filter that runs
 * HLTidyToolbarSeparators when entries change. A separator has two recorded visibilities, the
 * wanted one and the one tidying gave it, so hiding it for tidiness does not lose what its owner
 * asked for. The flag tidying is shared by all toolbars and keeps a pass from starting another.
 */
#include "ui/components/HLFuncsToolbar.h"

#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPanels.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QAction>
#include <QActionEvent>
#include <QPainter>
#include <QPolygon>
#include <QToolBar>
#include <QToolButton>

namespace hl {

namespace {

constexpr const char* kTag = "hlTag";
constexpr const char* kMenuImages = "hlMenuImages";

QIcon ButtonIcon(int imageIndex) {
    const TqdImageList* list = GetButtonImages(false);
    return list ? list->Icon(imageIndex) : QIcon();
}

// The toolbar is the menu's parent because QAction::setMenu takes no ownership; DropMenu deletes
// the menu earlier when the style changes. The picture list is stored as a bare pointer, so it
// must outlive the menu.
void MakeMenu(QToolBar* toolbar, QAction* button, THLToolbuttonHandler popup, const TqdImageList* images,
              bool showCheckMarks) {
    auto* menu = new TqdHLPopupMenu(toolbar);
    menu->setProperty(kTag, HLToolbuttonTag(button));
    menu->setToolTipsVisible(true);
    menu->setProperty("hlShowCheckMarks", showCheckMarks);
    menu->setProperty(kMenuImages,
                      QVariant::fromValue(static_cast<const void*>(images ? images : GetButtonImages(false))));
    // The handler runs just before the menu opens, so it can fill or adjust the entries for that
    // moment. The menu is the connection's context, which ends the connection with it.
    if (popup) HLConnect(menu, &QMenu::aboutToShow, menu, [popup, button] { popup(button); });
    button->setMenu(menu);
    // In this mode a click on the button still triggers its action and only the arrow part opens
    // the menu.
    if (auto* tool = qobject_cast<QToolButton*>(toolbar->widgetForAction(button)))
        tool->setPopupMode(QToolButton::MenuButtonPopup);
}

void DropMenu(QAction* button) {
    if (QMenu* menu = button->menu()) {
        // Detached before it is deleted, so the action does not refer to a dead menu.
        button->setMenu(nullptr);
        delete menu;
    }
}

// A separator's own visibility (as its builder or owner set it) and the one tidying gave it.
constexpr const char* kSeparatorWanted = "hlSeparatorWanted";
constexpr const char* kSeparatorTidied = "hlSeparatorTidied";
constexpr const char* kTidyName = "hlSeparatorTidy";
bool tidying = false; // the separators' visibility changes made by tidying itself

// Tidies the separators of its toolbar whenever an entry is added, removed or changed (a button shown or hidden),
// so that no toolbar shows a separator with nothing on one side.
class TSeparatorTidy : public QObject {
public:
    explicit TSeparatorTidy(QToolBar* toolbar) : QObject(toolbar) {
        setObjectName(kTidyName);
        toolbar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // setVisible in a tidying pass sends ActionChanged back here. Without the flag those
        // changes would start further passes from within the running one.
        if (tidying || (type != QEvent::ActionAdded && type != QEvent::ActionRemoved && type != QEvent::ActionChanged))
            return false;
        QAction* action = static_cast<QActionEvent*>(event)->action();
        // a separator shown or hidden by its owner: that is its own visibility from now on
        if (type == QEvent::ActionChanged && action && action->isSeparator()) {
            // A visibility that differs from the tidied one must come from the owner. If tidying
            // hid the separator (tidied false) and the owner shows it, true differs from false and
            // becomes the wanted value. Another change, such as a new text, arrives with both
            // still false and leaves the wanted value alone.
            const QVariant tidied = action->property(kSeparatorTidied);
            if (!tidied.isValid() || tidied.toBool() != action->isVisible())
                action->setProperty(kSeparatorWanted, action->isVisible());
        }
        HLTidyToolbarSeparators(static_cast<QToolBar*>(watched));
        return false;
    }
};

// Pen and brush take the same colour, so the outline belongs to the filled shape. The painter gets
// its former state back, so the caller can go on drawing with its own pen and brush.
void DrawPolygon(QPainter* painter, const std::vector<std::pair<int, int>>& points, const QColor& color) {
    QPolygon polygon;
    for (const auto& [x, y] : points) polygon << QPoint(x, y);
    painter->save();
    painter->setPen(color);
    painter->setBrush(color);
    painter->drawPolygon(polygon);
    painter->restore();
}

} // namespace

// An action without the property also yields 0, so 0 does not tell an untagged button from one
// tagged 0.
int HLToolbuttonTag(const QAction* button) {
    return button ? button->property(kTag).toInt() : 0;
}

TqdHLPopupMenu* HLToolbuttonMenu(const QAction* button) {
    return button ? qobject_cast<TqdHLPopupMenu*>(button->menu()) : nullptr;
}

void HLKeepToolbarSeparatorsTidy(QToolBar* toolbar) {
    // The named child marks a toolbar that already has its tidier; a second filter would run every
    // pass twice.
    if (!toolbar || toolbar->findChild<QObject*>(kTidyName, Qt::FindDirectChildrenOnly)) return;
    new TSeparatorTidy(toolbar);
    HLTidyToolbarSeparators(toolbar);
}

QAction* HLAddToolbuttonExt(QToolBar* toolbar, const QString& caption, int tag, int imageIndex, const QString& hint,
                            bool visible, THLToolbuttonHandler click, int style, THLToolbuttonHandler popup,
                            const TqdImageList* menuImages, bool showCheckMarks, bool enabled) {
    if (!toolbar) return nullptr;
    HLKeepToolbarSeparatorsTidy(toolbar);
    // A caption "-" keeps the given tag, while a separator asked for by style alone gets -1. The
    // other arguments, visible among them, do not reach a separator; HLAddToolbarSeparator sets
    // its visibility afterwards.
    if (caption == "-" || style == HLToolbuttonStyleSeparator) {
        QAction* separator = toolbar->addSeparator();
        separator->setProperty(kTag, caption == "-" ? tag : -1);
        return separator;
    }
    QString text = caption;
    text.remove('&'); // the caption without its hot-key marker
    QAction* button = toolbar->addAction(ButtonIcon(imageIndex), text);
    button->setProperty(kTag, tag);
    button->setProperty("hlImageIndex", imageIndex);
    button->setToolTip(hint);
    button->setVisible(visible);
    button->setEnabled(enabled);
    if (click) HLConnect(button, &QAction::triggered, button, [click, button] { click(button); });
    if (style == HLToolbuttonStyleDropDown) MakeMenu(toolbar, button, popup, menuImages, showCheckMarks);
    return button;
}

QAction* HLAddToolbutton(QToolBar* toolbar, const QString& caption, int tag, int imageIndex, const QString& hint,
                         bool visible, THLToolbuttonHandler click, bool enabled) {
    return HLAddToolbuttonExt(toolbar, caption, tag, imageIndex, hint, visible, std::move(click), 0, nullptr, nullptr,
                              true, enabled);
}

QAction* HLAddToolbarSeparator(QToolBar* toolbar, const QString& name, bool visible) {
    QAction* separator =
        HLAddToolbuttonExt(toolbar, "-", -1, -1, QString(), true, nullptr, 0, nullptr, nullptr, false, true);
    if (!separator) return nullptr;
    if (!name.isEmpty()) separator->setObjectName(name);
    // Adding the separator already ran a tidying pass that recorded it as wanted. That record is
    // overwritten here, and the pass must be started by hand because setting a property sends the
    // toolbar no action event.
    separator->setProperty(kSeparatorWanted, visible);
    HLTidyToolbarSeparators(toolbar);
    return separator;
}

// The buttons are looked at once, in this call, so they must be added and shown or hidden before
// it. With no tags, or none found, the separator is unwanted.
QAction* HLAddToolbarSeparatorForTags(QToolBar* toolbar, const QString& name, const std::vector<int>& tags) {
    bool visible = false;
    for (const int tag : tags) visible = visible || HLIsToolbuttonVisible(toolbar, tag);
    return HLAddToolbarSeparator(toolbar, name, visible);
}

// Separators are skipped because they can carry a button's tag. When several buttons share a tag,
// the others are out of reach of the functions that work by tag.
QAction* HLFindToolbutton(QToolBar* toolbar, int tag) {
    if (!toolbar) return nullptr;
    for (QAction* action : toolbar->actions())
        if (!action->isSeparator() && HLToolbuttonTag(action) == tag) return action;
    return nullptr;
}

const TqdImageList* HLToolbuttonMenuImages(const QAction* button) {
    const QMenu* menu = button ? button->menu() : nullptr;
    return menu ? static_cast<const TqdImageList*>(menu->property(kMenuImages).value<const void*>()) : nullptr;
}

void HLSetToolbuttonHint(QToolBar* toolbar, int tag, const QString& hint) {
    if (QAction* b = HLFindToolbutton(toolbar, tag)) b->setToolTip(hint);
}

void HLSetToolbuttonImageIndex(QToolBar* toolbar, int tag, int imageIndex) {
    if (QAction* b = HLFindToolbutton(toolbar, tag)) {
        b->setIcon(ButtonIcon(imageIndex));
        b->setProperty("hlImageIndex", imageIndex);
    }
}

QAction* HLSetToolbuttonVisible(QToolBar* toolbar, int tag, bool visible) {
    QAction* b = HLFindToolbutton(toolbar, tag);
    if (b) b->setVisible(visible);
    return b;
}

bool HLIsToolbuttonVisible(QToolBar* toolbar, int tag) {
    const QAction* b = HLFindToolbutton(toolbar, tag);
    return b && b->isVisible();
}

void HLSetToolbuttonStyle(QToolBar* toolbar, int tag, int style, THLToolbuttonHandler popup,
                          const TqdImageList* menuImages, bool showCheckMarks) {
    QAction* b = HLFindToolbutton(toolbar, tag);
    if (!b) return;
    // The old menu goes whatever the new style is, so a drop-down button given the drop-down style
    // again gets a fresh menu with the new handler and pictures.
    DropMenu(b);
    if (style == HLToolbuttonStyleDropDown) MakeMenu(toolbar, b, std::move(popup), menuImages, showCheckMarks);
}

void HLTidyToolbarSeparators(QToolBar* toolbar) {
    if (!toolbar || tidying) return;
    const QList<QAction*> actions = toolbar->actions();
    std::vector<TToolbarEntry> entries;
    for (QAction* a : actions) {
        // a separator tidying has not seen yet keeps the visibility it has
        if (a->isSeparator() && !a->property(kSeparatorWanted).isValid())
            a->setProperty(kSeparatorWanted, a->isVisible());
        // A separator enters with its wanted visibility, not its present one, or one hidden once
        // would never return. With button A, a separator and a hidden button B, the separator
        // would stand last and is hidden; when B is shown, it still counts as wanted and comes
        // back.
        entries.push_back(
            {a->isSeparator(), a->isSeparator() ? a->property(kSeparatorWanted).toBool() : a->isVisible()});
    }
    const std::vector<bool> hide = HLSeparatorsToHide(entries);
    tidying = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].Separator) continue;
        QAction* separator = actions[static_cast<qsizetype>(i)];
        const bool shown = entries[i].Visible && !hide[i];
        // Recorded so that the event filter can later tell the owner's changes from this one.
        separator->setProperty(kSeparatorTidied, shown);
        separator->setVisible(shown);
    }
    tidying = false;
}

void HLDrawCellCornerMark(QPainter* painter, const QRect& cell) {
    if (!painter) return;
    // QRect's right() is the last pixel inside; the mark's right edge is the rectangle's right side.
    DrawPolygon(painter, HLCellCornerMarkPolygon(HLRectOf(cell)), HLQColor(kCellCornerMarkColor));
}

void HLDrawDropDownArrow(QPainter* painter, const QRect& rect, bool atLeft) {
    if (!painter) return;
    DrawPolygon(painter, HLDropDownArrowPolygon(HLRectOf(rect), atLeft), HLQColor(clSilver));
}

} // namespace hl
