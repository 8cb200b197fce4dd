#include "ui/lists/widgets/qdHLVirtualTreeEditors.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsNumbers.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/qdHLIcons.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <limits>

namespace hl {

namespace {

constexpr const char* kOldText = "hlOldEditText";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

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
    auto handler = OnButtonClick;
    QObject::connect(button, &QAction::triggered, edit, [edit, handler] {
        if (handler) handler(edit);
    });
    return edit;
}

TqdHLComboPropertyEditLink::TqdHLComboPropertyEditLink(const std::string& commaList, bool canEdit, int itemIndex)
    : PickList(SplitComma(commaList)), CanEdit(canEdit), Itemindex(itemIndex) {}

TqdHLComboPropertyEditLink::TqdHLComboPropertyEditLink(std::vector<std::string> items, bool canEdit, int itemIndex)
    : PickList(std::move(items)), CanEdit(canEdit), Itemindex(itemIndex) {}

QWidget* TqdHLComboPropertyEditLink::CreateEditControl(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(CanEdit);
    for (const auto& item : PickList) combo->addItem(Q(item));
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
    const int index = combo->findText(Q(text));
    if (index >= 0 || !combo->isEditable())
        combo->setCurrentIndex(index);
    else
        combo->setEditText(Q(text));
}

QWidget* TqdHLNumberPropertyEditLink::CreateEditControl(QWidget* parent) {
    auto* spin = new QDoubleSpinBox(parent);
    spin->setDecimals(Decimals);
    spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setLocale(QLocale(QLocale::German));
    return spin;
}

std::string TqdHLNumberPropertyEditLink::GetEditText(QWidget* control) const {
    auto* spin = qobject_cast<QDoubleSpinBox*>(control);
    return spin ? spin->text().toStdString() : std::string();
}

void TqdHLNumberPropertyEditLink::SetEditText(QWidget* control, const std::string& text) const {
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
    if (!TryStrToDate(text, date)) date = 0;
    edit->DateAutoBetween = true; // the cell's value is shown as it is
    edit->SetDate(DateOf(date));
    edit->DateAutoBetween = false;
}

TqdHLEditLinkDelegate::TqdHLEditLinkDelegate(TLinkFactory factory, QObject* parent)
    : QStyledItemDelegate(parent), fFactory(std::move(factory)) {}

TqdHLCustomPropertyEditLink* TqdHLEditLinkDelegate::LinkOf(QWidget* editor) const {
    for (const auto& [control, link] : fLinks)
        if (control == editor) return link.get();
    return nullptr;
}

QWidget* TqdHLEditLinkDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex& index) const {
    std::unique_ptr<TqdHLCustomPropertyEditLink> link = fFactory ? fFactory(index) : nullptr;
    if (!link) return nullptr;
    QWidget* control = link->CreateEditControl(parent);
    if (!control) return nullptr;
    control->installEventFilter(const_cast<TqdHLEditLinkDelegate*>(this));
    fLinks.emplace_back(control, std::move(link));
    return control;
}

void TqdHLEditLinkDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    for (auto it = fLinks.begin(); it != fLinks.end(); ++it)
        if (it->first == editor) {
            fLinks.erase(it);
            break;
        }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TqdHLEditLinkDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    TqdHLCustomPropertyEditLink* link = LinkOf(editor);
    if (!link) return;
    link->SetEditText(editor, index.data(Qt::EditRole).toString().toStdString());
    editor->setProperty(kOldText, Q(link->GetEditText(editor)));
}

void TqdHLEditLinkDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    TqdHLCustomPropertyEditLink* link = LinkOf(editor);
    if (!link) return;
    const std::string text = link->GetEditText(editor);
    if (editor->property(kOldText).toString().toStdString() == text) return; // unchanged: nothing is written
    model->setData(index, Q(text), Qt::EditRole);
}

bool TqdHLEditLinkDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            return true; // a modified Enter does not end the edit
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace hl
