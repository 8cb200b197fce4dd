/*
 * Builds the input control for each kind of edit link and carries an in-place edit from opening to
 * write-back. createEditor asks the factory for a link and records control, link and cell in
 * fLinks. setEditorData then loads the cell's text and keeps the control's own reading of it,
 * setModelData writes only if a later reading differs, and destroyEditor drops the record. These
 * steps find their link by the editor pointer, so a control without a record is neither loaded nor
 * written. eventFilter sees the keys first and ends edits through EndAndMove.
 */
#include "ui/lists/widgets/qdHLVirtualTreeEditors.h"
#include "ui/components/qdEdits.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsNumbers.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/HLFuncsTreeCellStyle.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/lists/widgets/qdHLTreeModel.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace hl {

namespace {

// Name of the dynamic property on the editor that holds the text read back right after loading;
// setModelData compares against it.
constexpr const char* kOldText = "hlOldEditText";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Blanks are kept and empty items count: "a,,b" gives "a", "" and "b", and "a," gives "a" and "".
// An empty text gives no items at all, not one empty item.
std::vector<std::string> SplitComma(const std::string& text) {
    std::vector<std::string> items;
    std::string item;
    for (char c : text) {
        if (c == ',') {
            items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.empty() || !text.empty()) items.push_back(item);
    return items;
}

} // namespace

// The default text access works on a line edit. For another control the reading is empty and
// setting does nothing, so a link with such a control must override both methods.
std::string TqdHLCustomPropertyEditLink::GetEditText(QWidget* control) const {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
    return std::string();
}

void TqdHLCustomPropertyEditLink::SetEditText(QWidget* control, const std::string& text) const {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(Q(text));
}

QWidget* TqdHLButtonPropertyEditLink::CreateEditControl(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    QAction* button = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
    if (const TqdImageList* images = GetPickerIconImages(96, false)) button->setIcon(images->Icon(0));
    // The handler is captured by value, so the click does not reach through the link, which
    // destroyEditor frees.
    HLConnect(button, &QAction::triggered, edit, [edit, handler = OnButtonClick] { handler(edit); });
    return edit;
}

TqdHLComboPropertyEditLink::TqdHLComboPropertyEditLink(const std::string& commaList, bool canEdit, int itemIndex)
    : PickList(SplitComma(commaList)), CanEdit(canEdit), Itemindex(itemIndex) {
    ForwardUpDownKeyToTree = false; // Up and Down choose the item
}

TqdHLComboPropertyEditLink::TqdHLComboPropertyEditLink(std::vector<std::string> items, bool canEdit, int itemIndex)
    : PickList(std::move(items)), CanEdit(canEdit), Itemindex(itemIndex) {
    // Set in the body, after the base's default of true; a derived class can turn it on again in
    // its own body, as the yes/no link does.
    ForwardUpDownKeyToTree = false;
}

QWidget* TqdHLComboPropertyEditLink::CreateEditControl(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(CanEdit);
    for (const auto& item : PickList) combo->addItem(Q(item));
    // Must follow the filling: a combo selects its first entry when that is added, and an
    // Itemindex of -1 takes this selection back.
    combo->setCurrentIndex(Itemindex);
    return combo;
}

std::string TqdHLComboPropertyEditLink::GetEditText(QWidget* control) const {
    auto* combo = qobject_cast<QComboBox*>(control);
    return combo ? combo->currentText().toStdString() : std::string();
}

void TqdHLComboPropertyEditLink::SetEditText(QWidget* control, const std::string& text) const {
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!combo) return;
    // The match is exact and case-sensitive: "j" does not find "J". A fixed list then selects
    // nothing and reads back as empty, which becomes the old text, so closing it untouched leaves
    // the cell's "j" alone. An editable combo takes the unknown text as free text.
    const int index = combo->findText(Q(text));
    if (index >= 0 || !combo->isEditable())
        combo->setCurrentIndex(index);
    else
        combo->setEditText(Q(text));
}

QWidget* TqdHLNumberPropertyEditLink::CreateEditControl(QWidget* parent) {
    auto* spin = new TqdHLDoubleSpinBox(parent);
    spin->setDecimals(Decimals);
    // Without a range of its own a double spin box would stop at 0 and 99.99.
    spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Fixes the decimal comma whatever the system's locale is.
    spin->setLocale(QLocale(QLocale::German));
    return spin;
}

std::string TqdHLNumberPropertyEditLink::GetEditText(QWidget* control) const {
    auto* spin = qobject_cast<QDoubleSpinBox*>(control);
    return spin ? spin->text().toStdString() : std::string();
}

void TqdHLNumberPropertyEditLink::SetEditText(QWidget* control, const std::string& text) const {
    // setValue rounds to Decimals and clamps to the range. With two decimals 2.346 becomes 2.35,
    // and since the old text is read after this, an untouched edit does not write the rounded
    // number back.
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(control)) spin->setValue(StrToFloatAnySeparator(text, 0));
}

QWidget* TqdHLDatePropertyEditLink::CreateEditControl(QWidget* parent) {
    return new THLPickDate(parent);
}

std::string TqdHLDatePropertyEditLink::GetEditText(QWidget* control) const {
    auto* edit = qobject_cast<THLPickDate*>(control);
    return edit ? edit->text().trimmed().toStdString() : std::string();
}

void TqdHLDatePropertyEditLink::SetEditText(QWidget* control, const std::string& text) const {
    auto* edit = qobject_cast<THLPickDate*>(control);
    if (!edit) return;
    TDateTime date = 0;
    // A text that is no date loads as 0, whatever the failed call left in the variable.
    if (!TryStrToDate(text, date)) date = 0;
    edit->DateAutoBetween = true; // the cell's value is shown as it is
    edit->SetDate(DateOf(date));
    // The flag is up only around SetDate, so dates typed afterwards are handled with it off.
    edit->DateAutoBetween = false;
}

// This link has no text access of its own: loading and reading go through the base's methods,
// which need the control to be a QLineEdit.
QWidget* TqdHLTimePropertyEditLink::CreateEditControl(QWidget* parent) {
    auto* edit = new TqdHLDateTimeEdit(parent);
    edit->SetDataType(dtTime);
    edit->ShowZeroAsEmptyString = false;
    edit->Allow24hourEntry = true;
    edit->SetDatetime(MyTime);
    return edit;
}

QWidget* TqdHLDurationPropertyEditLink::CreateEditControl(QWidget* parent) {
    auto* combo = new TqdHLEditDuration(parent);
    combo->SetDisplaymode(hlddmTime);
    combo->SetListmode(hldlmEstimatedLong);
    combo->SetMinutesTotal(MyMinutes);
    // The default completer of an editable combo would complete a typed duration to an entry of
    // the list.
    combo->setCompleter(nullptr);
    return combo;
}

std::string TqdHLDurationPropertyEditLink::GetEditText(QWidget* control) const {
    auto* combo = qobject_cast<QComboBox*>(control);
    return combo ? combo->currentText().toStdString() : std::string();
}

void TqdHLDurationPropertyEditLink::SetEditText(QWidget* control, const std::string& text) const {
    // Sets the text without looking for an entry, so a duration outside the list is shown too.
    if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setEditText(Q(text));
}

TqdHLSQLComboboxPropertyEditLink::TqdHLSQLComboboxPropertyEditLink(std::string sqlText, std::string guid,
                                                                   std::string displayFieldname,
                                                                   std::string keyFieldname)
    : sql(std::move(sqlText)), Guid_Nr(std::move(guid)), Displayfieldname(std::move(displayFieldname)),
      Keyfieldname(std::move(keyFieldname)) {
    ForwardUpDownKeyToTree = false; // Up and Down choose the item
}

QWidget* TqdHLSQLComboboxPropertyEditLink::CreateEditControl(QWidget* parent) {
    auto* combo = new TqdHLSQLComboBoxCustom(parent);
    combo->setMaxVisibleItems(20);
    combo->setFocusPolicy(Qt::ClickFocus); // no tab stop
    combo->Core().DisplayFieldname = Displayfieldname;
    combo->Core().Keyfieldname = Keyfieldname;
    combo->Core().Params = Params;
    combo->Core().Connection = Connection;
    // Field names, parameters and connection are set before the statement is opened, and the key
    // after it, when there are rows to choose from. The key is only the starting choice:
    // setEditorData afterwards selects by the cell's text.
    combo->Open(sql);
    combo->SetGUID_Nr(Guid_Nr);
    return combo;
}

std::string TqdHLSQLComboboxPropertyEditLink::GetEditText(QWidget* control) const {
    auto* combo = qobject_cast<QComboBox*>(control);
    // Only a chosen entry counts; typed text without a current entry reads as empty.
    return combo && combo->currentIndex() >= 0 ? combo->currentText().toStdString() : std::string();
}

void TqdHLSQLComboboxPropertyEditLink::SetEditText(QWidget* control, const std::string& text) const {
    if (auto* combo = qobject_cast<TqdHLSQLComboBoxCustom*>(control)) {
        // Of several rows with the same display text the first is taken. Core and combo get the
        // same index so that both name the same row; -1 clears both.
        const int index = combo->findText(Q(text));
        combo->Core().Choose(index);
        combo->setCurrentIndex(index);
    }
}

TqdHLEditLinkDelegate::TqdHLEditLinkDelegate(TLinkFactory factory, QObject* parent)
    : QStyledItemDelegate(parent), fFactory(std::move(factory)) {}

QSize TqdHLEditLinkDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Only raises the height: with a minimum of 21 a hint of 17 becomes 21, and one of 30 stays.
    size.setHeight(std::max(size.height(), kHLTreeDefaultNodeHeight));
    return size;
}

// The result points into fLinks and holds only until an editor is added or removed; copy what is
// needed beyond that.
const TqdHLEditLinkDelegate::TOpenEdit* TqdHLEditLinkDelegate::EditOf(QWidget* editor) const {
    for (const TOpenEdit& edit : fLinks)
        if (edit.Editor == editor) return &edit;
    return nullptr;
}

TqdHLCustomPropertyEditLink* TqdHLEditLinkDelegate::LinkOf(QWidget* editor) const {
    const TOpenEdit* edit = EditOf(editor);
    return edit ? edit->Link.get() : nullptr;
}

QWidget* TqdHLEditLinkDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const {
    // No factory, no link or no control each end in null, and the view then opens no editor.
    std::unique_ptr<TqdHLCustomPropertyEditLink> link = fFactory ? fFactory(index) : nullptr;
    if (!link) return nullptr;
    QWidget* control = link->CreateEditControl(parent);
    if (!control) return nullptr;
    control->installEventFilter(const_cast<TqdHLEditLinkDelegate*>(this));
    // The persistent index follows its row when rows move and turns invalid when the row is
    // removed.
    fLinks.push_back({control, std::move(link), QPersistentModelIndex(index)});
    return control;
}

void TqdHLEditLinkDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    for (auto it = fLinks.begin(); it != fLinks.end(); ++it)
        if (it->Editor == editor) {
            // The link goes before the base schedules the editor's deletion, so events still
            // reaching the editor find no link. The erase invalidates the iterator, hence the
            // break.
            fLinks.erase(it);
            break;
        }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TqdHLEditLinkDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    TqdHLCustomPropertyEditLink* link = LinkOf(editor);
    if (!link) return;
    link->SetEditText(editor, index.data(Qt::EditRole).toString().toStdString());
    // Stores what the control makes of the text, not the cell's text itself, so that mere
    // reformatting or rounding does not count as a change.
    editor->setProperty(kOldText, Q(link->GetEditText(editor)));
    // An editor opened again on a refused text shows that text, whatever value its link starts with; the cell's
    // value stays the old text, so the refused text committed again is read again.
    const auto* model = qobject_cast<const TqdHLTreeModel*>(index.model());
    if (!model || model->RefusedCell() != index) return;
    const QString refused = index.data(Qt::EditRole).toString();
    auto* edit = qobject_cast<QLineEdit*>(editor);
    // Combos and spin boxes hold their line edit as a child; a combo with a fixed list has none
    // and is left as loaded.
    if (!edit) edit = editor->findChild<QLineEdit*>();
    if (!edit) return;
    edit->setText(refused);
    // A spin box shows its value again when it is shown: the text goes in once the editor shows.
    HLSingleShot(0, edit, [edit = QPointer<QLineEdit>(edit), refused] {
        // Setting an equal text again would still move the cursor and drop the selection.
        if (edit && edit->text() != refused) edit->setText(refused);
    });
}

void TqdHLEditLinkDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    TqdHLCustomPropertyEditLink* link = LinkOf(editor);
    if (!link) return;
    const std::string text = link->GetEditText(editor);
    if (editor->property(kOldText).toString().toStdString() == text) return; // unchanged: nothing is written
    model->setData(index, Q(text), Qt::EditRole);
}

namespace {

// The editor's parent is the view's viewport, not the view, so the search climbs until it meets a
// view.
QAbstractItemView* ViewOf(QWidget* editor) {
    for (QWidget* w = editor ? editor->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) return view;
    return nullptr;
}

} // namespace

void TqdHLEditLinkDelegate::EndAndMove(QWidget* editor, int key) {
    const TOpenEdit* edit = EditOf(editor);
    // Index and view are fetched before the signals: closing the editor removes its record, and
    // the pointer from EditOf would dangle.
    const QPersistentModelIndex index = edit ? edit->Index : QPersistentModelIndex();
    QAbstractItemView* view = ViewOf(editor);
    // The commit must come first, because setModelData still needs the link that closing removes.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    // The commit may have changed the rows; if the cell is gone there is nothing to move from.
    if (!view || !index.isValid()) return;
    if (key == Qt::Key_Tab) {
        // In the last column there is no sibling, so the current cell stays: with four columns,
        // Tab moves from 2 to 3 but not on from 3.
        const QModelIndex next = index.sibling(index.row(), index.column() + 1);
        if (next.isValid()) view->setCurrentIndex(next);
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Posted rather than sent, so the view moves by its own rules after this key press is
        // done; the event queue owns the event. Enter and F3 match neither branch and only end the
        // edit.
        QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    }
}

bool TqdHLEditLinkDelegate::eventFilter(QObject* object, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* editor = qobject_cast<QWidget*>(object);
            // The keypad flag is not among these, so Enter and arrows on the keypad count as
            // unmodified.
            const bool modified = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && modified) return true; // a modified Enter does not end the edit
            TqdHLCustomPropertyEditLink* link = LinkOf(editor);
            // Taken before the base filter, which would open an editor on the next cell; here that
            // cell only becomes current. Shift+Tab is left to the base.
            if (link && key->key() == Qt::Key_Tab && !modified) {
                EndAndMove(editor, Qt::Key_Tab);
                return true;
            }
            if (link && enter) {
                // ends the edit here: an editor that passes Enter on (a spin box does) must not also reach the list
                EndAndMove(editor, key->key());
                return true;
            }
            if (link && key->key() == Qt::Key_F3) {
                EndAndMove(editor, Qt::Key_F3); // the lists give F3 no meaning of their own
                return true;
            }
            if (link && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !modified &&
                link->ForwardUpDownKeyToTree) {
                // While a combo's list is open the arrows belong to it, even if the link forwards
                // them, as the yes/no and duration links do.
                auto* combo = qobject_cast<QComboBox*>(editor);
                if (!combo || !combo->view()->isVisible()) {
                    EndAndMove(editor, key->key());
                    return true;
                }
            }
        }
        // Other keys and events keep Qt's handling, such as Esc, which closes the editor without a
        // commit.
        return QStyledItemDelegate::eventFilter(object, event);
    });
}

} // namespace hl
