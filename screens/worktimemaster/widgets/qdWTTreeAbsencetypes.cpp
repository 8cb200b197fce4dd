/*
 * Joins an absence-type list and its kit to the screen, with the colour cell changed through a
 * dialog. The constructor gives the kit its callbacks, and both a double click and a key release
 * in the colour column end in the kit's ChangeColor. The kit's IsModified flag carries a change
 * over to the hide event, which then refreshes the absence types in memory.
 */
#include "screens/worktimemaster/widgets/qdWTTreeAbsencetypes.h"

#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCore.h"
#include "screens/worktimemaster/widgets/qdWTListCellEditing.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"
#include "ui/qdHLConnect.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>

namespace hl {

namespace {

constexpr int kColorColumn = 3;

// Stored colours hold red in the low byte.
QColor ToQColor(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}
std::uint32_t FromQColor(const QColor& c) {
    // Red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023, which ToQColor splits back into
    // the same three parts; alpha is dropped.
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

} // namespace

TqdWTTreeAbsencetypes::TqdWTTreeAbsencetypes(const THLUserContext& user, QWidget* parent)
    : TqdWTList("TqdWTTreeAbsencetypes", "{25537918-2776-4894-993F-78EDC90876F1}", "Abwesenheitsarten", parent),
      fList(Core()), fKit(Core(), fList, user) {
    Attach(fList, fKit);
    lbInputMessage = HLWTWireCellEditing(*this, fKit);
    fKit.ChooseColor = [this](std::uint32_t current) -> std::optional<std::uint32_t> {
        const QColor chosen = QColorDialog::getColor(ToQColor(current), this, "Farbe");
        // A cancelled dialog returns an invalid colour; nullopt keeps that apart from black, which
        // is stored as 0.
        if (!chosen.isValid()) return std::nullopt;
        return FromQColor(chosen);
    };
    HLConnect(Tree().View(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() == kColorColumn) fKit.ChangeColor();
    });
    // Key events go to the view, not to this widget, so eventFilter sees them only through this
    // filter.
    Tree().View()->installEventFilter(this);
}

TqdWTTreeAbsencetypes::~TqdWTTreeAbsencetypes() = default;

bool TqdWTTreeAbsencetypes::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool plain = key->modifiers() == Qt::NoModifier;
            if (plain && (key->key() == Qt::Key_F2 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                Tree().View()->currentIndex().column() == kColorColumn && !Core().ReadOnly) {
                fKit.ChangeColor();
                // True ends the event here, so the view does not see this key release as well.
                return true;
            }
        }
        return TqdWTList::eventFilter(watched, event);
    });
}

void TqdWTTreeAbsencetypes::ReloadCacheWhenModified() {
    if (!fKit.IsModified) return;
    // the absence types in memory are the program's database's: a change on another database leaves them
    if (THLADConnection* c = Core().Connection; c && HLConfigIsProgramDatabase(*c)) ReadAbsencetypes(*c);
    // Cleared even if the cache was not read, so the next call returns at once; an exception from
    // the read skips this line and leaves the flag set.
    fKit.IsModified = false;
}

void TqdWTTreeAbsencetypes::hideEvent(QHideEvent* event) {
    HLGuardHandler([&] {
        ReloadCacheWhenModified();
        TqdWTList::hideEvent(event);
    });
}

} // namespace hl
