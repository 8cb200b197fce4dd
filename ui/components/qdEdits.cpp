/*
 * Input controls for forms: line edits with a button and state colours, combo boxes for objects,
 * recent entries and print templates, and spin boxes and value edits that never throw away typed
 * text. The number and date controls share one contract: InputError() is empty when the text reads
 * and otherwise holds the message for the user. While the text does not read, the value getters
 * give the last good value and the text stays as typed. Leaving a field or pressing Enter in a
 * spin box leads to HLAnswerTypedInput, and a form can ask all its fields through
 * HLCheckTypedInput before it goes on. Most event handlers run their body inside HLGuardHandler.
 */
#include "ui/components/qdEdits.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QStackedWidget>
#include <QStyle>

#include <cmath>
#include <sstream>

namespace hl {
namespace {

// The palette is read when an edit is constructed; a later change of the application palette does
// not reach the colours stored then.
int WindowColor() {
    return HLTColor(QApplication::palette().color(QPalette::Base));
}

// gsDefault and gsCustom do not get here from SetGlyphStyle, which returns before it asks for an
// icon. A style without a case gives an empty icon, so the button would exist but show nothing.
QIcon GlyphIcon(TGlyphStyle style, const QStyle* s) {
    switch (style) {
    case gsCheck:
        return HLIconByResourceName("checked");
    case gsDate:
        return HLIconByResourceName("icoclock");
    case gsTime:
        return HLIconByResourceName("icoclock");
    case gsDirectory:
        return s->standardIcon(QStyle::SP_DirIcon);
    case gsDropDown:
        return s->standardIcon(QStyle::SP_ArrowDown);
    case gsEllipsis:
        return s->standardIcon(QStyle::SP_FileDialogContentsView);
    case gsFile:
        return s->standardIcon(QStyle::SP_FileIcon);
    case gsHelp:
        return HLIconByResourceName("btn_help");
    case gsHome:
        return s->standardIcon(QStyle::SP_DirHomeIcon);
    case gsMail:
        return HLIconByResourceName("icoemail");
    case gsOpen:
        return s->standardIcon(QStyle::SP_DialogOpenButton);
    case gsSave:
        return HLIconByResourceName("icosave");
    case gsSearch:
        return HLIconByResourceName("btn_search");
    default:
        return QIcon();
    }
}

} // namespace

// --- TMFButtonEdit ----------------------------------------------------------------------------------------------

TMFButtonEdit::TMFButtonEdit(QWidget* parent)
    : QLineEdit(parent), fFocusedColor(WindowColor()), fColorBeforeFocus(WindowColor()), fColor(WindowColor()) {
    // Also fires for text set by code, so a required field changes its colour when it is filled or
    // emptied without the user.
    HLConnect(this, &QLineEdit::textChanged, this, [this] { ApplyRequiredColor(); });
}

// The one place that changes the background. fColor has to follow the palette, because
// focusInEvent reads it to learn which colour to return to later.
void TMFButtonEdit::ShowColor(int color) {
    fColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Base, HLQColor(color));
    setPalette(p);
}

// Chooses between the resting colour in fColorBeforeFocus and the required colour, depending on
// whether the text is empty. Works only without focus; focusOutEvent makes the same choice when
// the focus goes.
void TMFButtonEdit::ApplyRequiredColor() {
    if (hasFocus()) return; // the focused colour stays while typing
    ShowColor(HLEditRequiredColor(fRequired, text().isEmpty(), fColorBeforeFocus, fRequiredColor));
}

void TMFButtonEdit::SetRequired(bool required) {
    fRequired = required;
    ApplyRequiredColor();
}

void TMFButtonEdit::SetFocusedColor(int color) {
    fFocusedColor = color;
    if (hasFocus()) ShowColor(color);
}

// The new colour shows at once only where the required colour is due now: required, empty and not
// focused. Otherwise it is just stored for the next choice.
void TMFButtonEdit::SetRequiredColor(int color) {
    fRequiredColor = color;
    if (fRequired && text().isEmpty() && !hasFocus()) ShowColor(color);
}

void TMFButtonEdit::SetEditStyle(TEditStyle style) {
    fEditStyle = style;
    setFrame(style != esUnderline);
}

// gsDefault removes the button, gsCustom leaves whatever is there untouched, and the other styles
// create the button on first use and then only change its icon. The click is therefore connected
// once, however often the style changes.
void TMFButtonEdit::SetGlyphStyle(TGlyphStyle style) {
    fGlyphStyle = style;
    if (style == gsCustom) return;
    if (style == gsDefault) {
        delete fButton;
        fButton = nullptr;
        return;
    }
    if (fButton == nullptr) {
        fButton = addAction(QIcon(), QLineEdit::TrailingPosition);
        HLConnect(fButton, &QAction::triggered, this, [this] {
            // DroppedDown is true just while the directly connected ButtonClick handlers run, so
            // code called from them can tell that the button started it.
            fDroppedDown = true;
            emit ButtonClick();
            fDroppedDown = false;
        });
    }
    fButton->setIcon(GlyphIcon(style, this->style()));
}

void TMFButtonEdit::focusInEvent(QFocusEvent* event) {
    HLGuardHandler([&] {
        // The required colour is a state, not the resting colour. If it were remembered here, a
        // field entered while empty would go back to the required colour even after the user had
        // filled it.
        if (fColor != fRequiredColor) fColorBeforeFocus = fColor;
        ShowColor(fFocusedColor);
        QLineEdit::focusInEvent(event);
        // Tab and shortcuts select the whole text for overtyping; a mouse click keeps the caret
        // where the user clicked.
        if (event->reason() != Qt::MouseFocusReason) selectAll();
    });
}

void TMFButtonEdit::focusOutEvent(QFocusEvent* event) {
    HLGuardHandler([&] {
        QLineEdit::focusOutEvent(event);
        // Calls the colour rule directly and not through ApplyRequiredColor, so the result does
        // not depend on hasFocus(). It also replaces the focused colour in fColor, which the next
        // focusInEvent would otherwise take for the resting colour.
        ShowColor(HLEditRequiredColor(fRequired, text().isEmpty(), fColorBeforeFocus, fRequiredColor));
    });
}

void TMFButtonEdit::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without ksReturn in Keys, Enter does nothing visible here, and a default button of
            // the dialog does not get it either.
            if (Keys.count(ksReturn) != 0) focusNextChild();
            event->accept(); // Enter is never passed on
            return;
        }
        if (key == Qt::Key_Escape && Keys.count(ksEscape) != 0) {
            focusPreviousChild();
            event->accept();
            return;
        }
        const std::string typed = event->text().toStdString();
        // Applies to the first character of an empty field only. isPrint keeps out keys such as
        // Backspace, whose text is a control character; they go on to QLineEdit.
        if (FirstCharUpperCase && !typed.empty() && text().isEmpty() && event->text().at(0).isPrint()) {
            insert(HLQ(HLFirstCharUpperCase("", typed, true)));
            return;
        }
        QLineEdit::keyPressEvent(event);
    });
}

// --- TqdComboBoxEx ----------------------------------------------------------------------------------------------

TqdComboBoxEx::TqdComboBoxEx(QWidget* parent) : QComboBox(parent) {
    setMinimumHeight(23);
}

// The number is kept as the item's user data, where SetIndexByObject and GetIntegerObjectOfIndex
// look for it.
void TqdComboBoxEx::AddItem(const QString& caption, int object) {
    addItem(caption, object);
}

// Searches from the end, so of several items with the same object the last one wins: with objects
// 5, 7, 5 a search for 5 selects index 2. Items without user data are passed over, as toInt()
// would make them match 0. If nothing matches, the selection stays as it is.
bool TqdComboBoxEx::SetIndexByObject(int object) {
    for (int i = count() - 1; i >= 0; --i) {
        if (itemData(i).isValid() && itemData(i).toInt() == object) {
            setCurrentIndex(HLClampItemIndex(i, count()));
            return true;
        }
    }
    return false;
}

// The answer -1 stands for an index out of range, an item without an object, and also for a combo
// box with no selection, whatever the index. An item whose object is itself -1 cannot be told
// apart from these.
int TqdComboBoxEx::GetIntegerObjectOfIndex(int index) const {
    if (currentIndex() < 0 || index < 0 || index >= count()) return -1;
    const QVariant object = itemData(index);
    return object.isValid() ? object.toInt() : -1;
}

void TqdComboBoxEx::SetItemIndexSafe(int index) {
    setCurrentIndex(HLClampItemIndex(index, count()));
}

void TqdComboBoxEx::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        const QString t = event->text();
        // Only a single ASCII letter or digit jumps to an item, since the search takes one char.
        // Umlauts, arrows and other keys keep the normal behaviour of QComboBox.
        if (t.size() == 1 && t.at(0).isLetterOrNumber() && t.at(0).unicode() < 128) {
            std::vector<std::string> captions;
            for (int i = 0; i < count(); ++i) captions.push_back(itemText(i).toStdString());
            setCurrentIndex(HLComboNextByFirstChar(captions, currentIndex(), static_cast<char>(t.at(0).unicode())));
            event->accept();
            return;
        }
        QComboBox::keyPressEvent(event);
    });
}

// --- TqdHLMRUComboBox -------------------------------------------------------------------------------------------

TqdHLMRUComboBox::TqdHLMRUComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Qt would otherwise add the typed text to the list itself on Enter; here only fEntries
    // decides what the list holds.
    setInsertPolicy(QComboBox::NoInsert);
}

// Fills the list from fEntries while the typed text survives. An empty combo box selects the first
// item added to it, which would overwrite the text; so the selection is removed first and the text
// put back last. The combo box sends no signals meanwhile.
void TqdHLMRUComboBox::RebuildItems() {
    const QSignalBlocker noEvents(this);
    const QString current = currentText();
    clear();
    for (const std::string& item : HLMRUItems(fEntries)) addItem(HLQ(item));
    setCurrentIndex(-1);
    setEditText(current);
}

// Loads the list when it is needed; showPopup calls it each time. With initonly, or without a
// Section, the list is just emptied and the typed text kept. False is returned only when the user
// parameters are missing, after a message.
bool TqdHLMRUComboBox::Open(bool initonly) {
    const QSignalBlocker noEvents(this);
    const QString current = currentText();
    clear();
    setEditText(current);
    if (initonly || Section.empty()) return true;
    TqdMemIniFile* store = HLUserParamStore();
    if (store == nullptr) {
        HLShowErrorMessage("ERROR: Userparams are empty");
        return false;
    }
    // With HandleHLUserparams the stored list is read at each opening, so entries saved elsewhere
    // under the same Section appear. Without it, entries already in memory are kept and the store
    // is read only while there are none.
    if (fEntries.empty() || HandleHLUserparams)
        store->ReadSectionValuesListUserParam(Section, fEntries, true, GetMaxItemCount());
    // The defaults step in only when the store gave nothing as well; they are not written back
    // here.
    if (fEntries.empty()) fEntries = DefaultItemStrings;
    RebuildItems();
    // Starts from the width of the combo box, so the list is never made narrower than the control,
    // only wider for long entries.
    int widest = width();
    for (int i = 0; i < count(); ++i) widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)) + 24);
    view()->setMinimumWidth(widest);
    return true;
}

// HLMRUSaveText updates fEntries in place; when it returns false, neither the store nor the list
// is touched. Without writeToUserParams or without a Section the entry lives in memory only.
void TqdHLMRUComboBox::SaveTextToMRU(bool writeToUserParams) {
    const std::string text = currentText().toStdString();
    if (!HLMRUSaveText(fEntries, text, GetMaxItemCount())) return;
    if (writeToUserParams && HLUserParamStore() != nullptr && !Section.empty())
        HLUserParamStore()->AddSectionValuesListUserParam(Section, text, GetMaxItemCount());
    RebuildItems();
}

// Replaces the whole list, one entry per line, in memory and, given a Section, in the store. A
// line end of CR LF is accepted: "a\r\nb" gives the entries "a" and "b". A final line break adds
// no empty entry, but an empty line in between is kept in fEntries.
void TqdHLMRUComboBox::SetItemStrings(const std::string& text) {
    fEntries.clear();
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        fEntries.push_back(line);
    }
    if (HLUserParamStore() != nullptr && !Section.empty())
        HLUserParamStore()->WriteSectionValuesListUserParam(Section, fEntries, GetMaxItemCount());
    RebuildItems();
}

// Edits the entries the list shows now, joined by line breaks with none after the last. On Cancel
// nothing changes; otherwise the result goes through SetItemStrings and is stored too.
bool TqdHLMRUComboBox::EditList(const std::string& title, bool canSort) {
    std::string text;
    for (int i = 0; i < count(); ++i) text += itemText(i).toStdString() + (i + 1 < count() ? "\n" : "");
    if (!HLShowMemoInputDialogOnForm(nullptr, title, "Liste", text, 250, 450, canSort)) return false;
    SetItemStrings(text);
    return true;
}

void TqdHLMRUComboBox::showPopup() {
    Open(false);
    QComboBox::showPopup();
}

void TqdHLMRUComboBox::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        // Saved before the base class handles Enter, so handlers it calls already find the new
        // entry. Blank text is never saved.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !currentText().trimmed().isEmpty() &&
            HandleHLUserparams)
            SaveTextToMRU(true);
        QComboBox::keyPressEvent(event);
    });
}

void TqdHLMRUComboBox::focusOutEvent(QFocusEvent* event) {
    HLGuardHandler([&] {
        QComboBox::focusOutEvent(event);
        if (!currentText().trimmed().isEmpty() && HandleHLUserparams) SaveTextToMRU(true);
    });
}

// --- TqdHLPrintTemplateCombo ------------------------------------------------------------------------------------

TqdHLPrintTemplateCombo::TqdHLPrintTemplateCombo(QWidget* parent) : QComboBox(parent) {
    setMaxVisibleItems(20);
    HLConnect(this, &QComboBox::currentIndexChanged, this, [this] { setToolTip(currentText()); });
}

void TqdHLPrintTemplateCombo::ClearTemplateCache() {
    HLReportTemplateCache().Create();
}

// Fills the list from the template cache, which is loaded first when asked for or when it is still
// empty. A given name replaces the remembered one; an empty name keeps it, so a reload returns to
// the same template where it still exists.
void TqdHLPrintTemplateCombo::ReadTemplates(const std::string& selectedTemplateName, bool reloadcache) {
    const QSignalBlocker noEvents(this);
    auto& cache = HLReportTemplateCache();
    if (cache.Exists() && (reloadcache || cache.Count() == 0)) HLLoadReportTemplateCache(ReportPath);
    std::vector<std::string> names;
    if (const auto snapshot = cache.Snapshot())
        for (const auto& [index, name] : *snapshot) names.push_back(name);
    clear();
    for (const std::string& item : HLTemplateComboItems(names, Filter, AddItemSimple)) addItem(HLQ(item));
    if (!selectedTemplateName.empty()) fTemplateName = selectedTemplateName;
    // SelectTemplate falls back to the first item itself, so the call here matters for an empty
    // remembered name, and for an empty list it leaves -1.
    if (fTemplateName.empty() || !SelectTemplate(fTemplateName)) setCurrentIndex(count() > 0 ? 0 : -1);
    int widest = 0;
    for (int i = 0; i < count(); ++i) widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)) + 16);
    if (widest > width()) view()->setMinimumWidth(widest);
    // Needed here because the signals are blocked, so the handler from the constructor that sets
    // the tooltip did not run.
    setToolTip(currentText());
}

// True means that something is selected, not that the name was found: an unknown name selects the
// first item. Use FindTemplateIndexByName to learn whether the template exists.
bool TqdHLPrintTemplateCombo::SelectTemplate(const std::string& name) {
    const int index = FindTemplateIndexByName(name);
    setCurrentIndex(index >= 0 ? index : (count() > 0 ? 0 : -1));
    return currentIndex() >= 0;
}

int TqdHLPrintTemplateCombo::FindTemplateIndexByName(const std::string& name) const {
    for (int i = 0; i < count(); ++i)
        if (itemText(i).toStdString() == name) return i;
    return -1;
}

std::string TqdHLPrintTemplateCombo::Templatename() const {
    return HLTemplateName(currentText().toStdString(), currentIndex() >= 0, fTemplateName);
}

// Unlike SelectTemplate, an unknown name leaves nothing selected. The name stays in fTemplateName,
// which Templatename() hands on together with the fact that no item is selected; so it can be set
// before the list is filled.
void TqdHLPrintTemplateCombo::SetTemplatename(const std::string& name) {
    fTemplateName = name;
    if (!name.empty()) {
        const int index = FindTemplateIndexByName(name);
        setCurrentIndex(index);
    } else if (count() > 0) {
        setCurrentIndex(0);
    }
}

// --- TqdSpinEdit, TqdHLLabelCurrency ----------------------------------------------------------------------------

TqdSpinEdit::TqdSpinEdit(QWidget* parent) : TqdHLDoubleSpinBox(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// --- TqdHLSpinBox, TqdHLDoubleSpinBox ---------------------------------------------------------------------------

namespace {

// Passes the limits and affixes of either spin box type to the common number reader, so that both
// types read text by the same rules.
template <class TSpin> THLNumberField SpinField(const TSpin* spin, int decimals) {
    THLNumberField field;
    field.Minimum = static_cast<double>(spin->minimum());
    field.Maximum = static_cast<double>(spin->maximum());
    field.Decimals = decimals;
    field.Prefix = spin->prefix().toStdString();
    field.Suffix = spin->suffix().toStdString();
    return field;
}

// The reading of a spin box's text: without the prefix and suffix the spin box shows (the typed text may carry its
// unit once more); the special value's text reads as the minimum.
template <class TSpin> std::string SpinRead(const TSpin* spin, const QString& text, int decimals, double& value) {
    // Compared before the affixes are removed, because Qt shows the special text in place of the
    // number at the minimum, without prefix or suffix.
    if (!spin->specialValueText().isEmpty() && text == spin->specialValueText()) {
        value = static_cast<double>(spin->minimum());
        return std::string();
    }
    QString typed = text;
    if (!spin->prefix().isEmpty() && typed.startsWith(spin->prefix())) typed.remove(0, spin->prefix().size());
    if (!spin->suffix().isEmpty() && typed.endsWith(spin->suffix())) typed.chop(spin->suffix().size());
    return HLReadNumberField(typed.toStdString(), SpinField(spin, decimals), value);
}

// While a typed text does not read, the value is the one from before the typing, never that of a prefix that read
// on the way ("15" of "150"); the text stays as typed.
template <class TSpin, class TValue> void SpinKeepTyped(TSpin* spin, QLineEdit* edit, TValue before) {
    // Nothing to do if the text reads or the value is already the old one; this also avoids
    // needless value signals.
    if (spin->InputError().empty() || spin->value() == before) return;
    const QString typed = edit->text();
    const int caret = edit->cursorPosition();
    // setValue rewrites the editor's text, so text and caret are saved before it and put back
    // after it, the text first because setText moves the caret.
    spin->setValue(before);
    edit->setText(typed);
    edit->setCursorPosition(caret);
}

// An unreadable text is Intermediate and never Invalid, since Qt would refuse the key for Invalid.
QValidator::State SpinState(const std::string& error) {
    return error.empty() ? QValidator::Acceptable : QValidator::Intermediate; // no key is ever refused
}

// Leaving a spin box: a text that reads goes on as the spin box does it; one that does not stays as typed.
template <class TSpin, class TBase>
void SpinFocusOut(TSpin* spin, QLineEdit* edit, QFocusEvent* event, const TBase& base) {
    const std::string error = spin->InputError();
    if (error.empty()) {
        base();
        return spin->TypingTaken();
    }
    // The base handler is left out because it could interpret the text and replace it. The inner
    // editor still needs the event to stop its caret. TypingTaken is not called, so the value from
    // before the typing stays remembered.
    static_cast<QObject*>(edit)->event(event); // the caret stops; the text stays
    if (HLAnswersTypedInputOnLeaving(spin, event)) HLAnswerTypedInput(spin, error);
}

// Enter: a text that does not read is answered, also on Ctrl+Enter, which then does not go on to the dialog's save:
// the text stays, nothing is saved.
template <class TSpin, class TBase> void SpinKey(TSpin* spin, QKeyEvent* event, const TBase& base) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const std::string error = enter ? spin->InputError() : std::string();
    if (error.empty()) {
        // Takes the value before the base class handles the key and changes it. Example: the value
        // is 7 and the user types 12 and then a character that makes the text unreadable. The
        // value went to 1 and 12 on the way; KeepTyped sets it back to 7 and leaves the text
        // alone.
        if (!enter && !(event->modifiers() & Qt::ControlModifier)) spin->TypingStarts();
        base();
        if (enter) spin->TypingTaken();
        return spin->KeepTyped();
    }
    HLAnswerTypedInput(spin, error);
    event->accept();
}

} // namespace

TqdHLSpinBox::TqdHLSpinBox(QWidget* parent) : QSpinBox(parent) {}

// Empty when the text reads, otherwise the message to show; the value read is not needed here.
std::string TqdHLSpinBox::InputError() const {
    double value = 0;
    return SpinRead(this, text(), 0, value);
}

QValidator::State TqdHLSpinBox::validate(QString& input, int&) const {
    double value = 0;
    return SpinState(SpinRead(this, input, 0, value));
}

// Qt calls this to turn the text into the value. For a text that does not read it returns the
// present value, so the value does not jump to 0 or to the minimum.
int TqdHLSpinBox::valueFromText(const QString& text) const {
    double value = 0;
    return SpinRead(this, text, 0, value).empty() ? static_cast<int>(std::llround(value)) : this->value();
}

// Only the first key of a typing keeps the value; later keys must not overwrite it with an
// intermediate one. TypingTaken ends the typing, after Enter or on leaving with a text that reads.
void TqdHLSpinBox::TypingStarts() {
    if (!fTyping) fBefore = value();
    fTyping = true;
}

void TqdHLSpinBox::TypingTaken() {
    fTyping = false;
}

void TqdHLSpinBox::KeepTyped() {
    if (fTyping) SpinKeepTyped(this, lineEdit(), fBefore);
}

void TqdHLSpinBox::focusOutEvent(QFocusEvent* event) {
    HLGuardHandler([&] { SpinFocusOut(this, lineEdit(), event, [&] { QSpinBox::focusOutEvent(event); }); });
}

void TqdHLSpinBox::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] { SpinKey(this, event, [&] { QSpinBox::keyPressEvent(event); }); });
}

TqdHLDoubleSpinBox::TqdHLDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
    // The decimal separator of the program's format settings, also for the arrows' steps.
    setLocale(FormatSettings().DecimalSeparator == ',' ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
}

std::string TqdHLDoubleSpinBox::InputError() const {
    double value = 0;
    return SpinRead(this, text(), decimals(), value);
}

QValidator::State TqdHLDoubleSpinBox::validate(QString& input, int&) const {
    double value = 0;
    return SpinState(SpinRead(this, input, decimals(), value));
}

double TqdHLDoubleSpinBox::valueFromText(const QString& text) const {
    double value = 0;
    return SpinRead(this, text, decimals(), value).empty() ? value : this->value();
}

// Builds the format from the number of decimals: 2 gives "0.00", 0 gives "0" without a separator.
// The output must be readable by valueFromText, so both follow the program's format settings and
// not the system's.
QString TqdHLDoubleSpinBox::textFromValue(double value) const {
    return QString::fromStdString(FormatFloat(decimals() > 0 ? "0." + std::string(decimals(), '0') : "0", value));
}

void TqdHLDoubleSpinBox::TypingStarts() {
    if (!fTyping) fBefore = value();
    fTyping = true;
}

void TqdHLDoubleSpinBox::TypingTaken() {
    fTyping = false;
}

void TqdHLDoubleSpinBox::KeepTyped() {
    if (fTyping) SpinKeepTyped(this, lineEdit(), fBefore);
}

void TqdHLDoubleSpinBox::focusOutEvent(QFocusEvent* event) {
    HLGuardHandler([&] { SpinFocusOut(this, lineEdit(), event, [&] { QDoubleSpinBox::focusOutEvent(event); }); });
}

void TqdHLDoubleSpinBox::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] { SpinKey(this, event, [&] { QDoubleSpinBox::keyPressEvent(event); }); });
}

// Combines two facts for the choice of the locale: whether the user entered a currency text of
// their own, and the configured locale, with -1 when there are no settings.
TqdHLLabelCurrency::TqdHLLabelCurrency(QWidget* parent, const THLDesktopContext* context) : QLabel(parent) {
    const bool ownCurrency = !HLReadUserParam("Currency", "CurrencyString", Variant("")).AsString().empty();
    const TConfiguration* settings = HLContextUserSettings(context);
    SetCurrencyLcid(HLCurrencyLabelLocale(ownCurrency, settings != nullptr, settings ? settings->currency_lcid : -1));
}

void TqdHLLabelCurrency::SetCurrencyLcid(int lcid) {
    fLcid = lcid;
    setText(HLQ(HLCurrencyLabelText(lcid)));
}

// Reaches labels at any depth of the form, also those on pages not shown at the moment. A null
// form is ignored.
void HLSetFormCurrency(QWidget* form, int currencyLocale) {
    if (form == nullptr) return;
    for (TqdHLLabelCurrency* label : form->findChildren<TqdHLLabelCurrency*>()) label->SetCurrencyLcid(currencyLocale);
}

// --- TqdHLValueEdit ---------------------------------------------------------------------------------------------

TqdHLValueEdit::TqdHLValueEdit(TValueKind kind, const char* format, QWidget* parent)
    : QLineEdit(parent), fKind(kind), fFormat(format ? format : "") {}

// Leaves value untouched when it returns false, so callers can keep their old one. The kind
// decides whether the text is read as a number or as a date.
bool TqdHLValueEdit::Read(double& value) const {
    const std::string t = text().toStdString();
    if (fKind == vkNumber) {
        double number = 0;
        if (!HLReadNumberField(t, fField, number).empty()) return false;
        // a format without decimals (a count of days) takes whole numbers only
        if (fFormat.find('.') == std::string::npos && std::floor(number) != number) return false;
        value = number;
        return true;
    }
    TDateTime date = 0;
    if (!HLReadDateText(t, date)) return false;
    value = date;
    return true;
}

// Reads the amount straight from the text, without going through a double, so no binary rounding
// gets in. If that fails, an amount field gives its last good amount and other fields convert
// Value().
Currency TqdHLValueEdit::Amount() const {
    Currency amount;
    if (fKind == vkNumber && HLReadAmountField(text().toStdString(), fField, amount).empty()) return amount;
    return fAmountField ? fAmount : Currency::FromDouble(Value());
}

void TqdHLValueEdit::SetAmountField(const THLNumberField& field) {
    fField = field;
    fAmountField = true;
}

// Both stored forms are set together, because Value() and Amount() fall back to different ones
// when the text does not read.
void TqdHLValueEdit::SetAmount(Currency amount) {
    fAmount = amount;
    fValue = amount.ToDouble();
    setText(QString::fromStdString(fKind == vkNumber && fAmountField ? HLAmountText(amount)
                                                                     : FormatFloat(fFormat, fValue)));
}

double TqdHLValueEdit::Value() const {
    double value = 0;
    return Read(value) ? value : fValue;
}

void TqdHLValueEdit::SetValue(double value) {
    fValue = value;
    fAmount = Currency::FromDouble(value);
    setText(Shown(value));
}

// The form in which a value appears after SetValue and on leaving the field. The date value 0
// means no date and shows as empty text.
QString TqdHLValueEdit::Shown(double value) const {
    if (fKind == vkDate) return value == 0 ? QString() : QString::fromStdString(DateToStr(value));
    if (fAmountField) return QString::fromStdString(HLAmountText(Currency::FromDouble(value)));
    return QString::fromStdString(FormatFloat(fFormat, value));
}

std::string TqdHLValueEdit::InputError() const {
    double value = 0;
    if (Read(value)) return std::string();
    const std::string t = Trim(text().toStdString());
    return fKind == vkNumber ? HLNotANumberMessage(t) : HLNotADateMessage(t);
}

void TqdHLValueEdit::focusOutEvent(QFocusEvent* event) {
    HLGuardHandler([&] {
        QLineEdit::focusOutEvent(event);
        double value = 0;
        if (Read(value)) {
            fValue = value;
            Currency amount;
            // An amount field is shown from the exact amount and is done here; the path through a
            // double below is for the other fields.
            if (fAmountField && HLReadAmountField(text().toStdString(), fField, amount).empty()) {
                fAmount = amount;
                setText(QString::fromStdString(HLAmountText(amount)));
                return;
            }
            // Shown in the field's form, unless that form, made from a double, would show another amount.
            const QString shown = Shown(value);
            // With the format "0.00" a typed 1.234 would be shown as 1.23. If both texts read as
            // amounts, they differ and the typed text stays; a change of form alone, such as 5 to
            // 5.00, is taken over. Dates, and numbers that do not read as an amount, always get
            // the field's form.
            Currency typed, formed;
            const bool exact = fKind == vkNumber && HLReadAmountField(text().toStdString(), fField, typed).empty();
            if (shown != text() &&
                (!exact || (HLReadAmountField(shown.toStdString(), fField, formed).empty() && formed == typed)))
                setText(shown);
        } else if (HLAnswersTypedInputOnLeaving(this, event)) {
            HLAnswerTypedInput(this, InputError());
        }
    });
}

// Decides whether leaving a field with unreadable text brings up the message. Tab always does. A
// click or shortcut does so only when the focus goes to another control of the same window that is
// not a button, so a button such as Cancel can still be used. Other reasons, such as a change of
// the active window, which a message box itself causes, bring no answer.
bool HLAnswersTypedInputOnLeaving(const QWidget* control, const QFocusEvent* event) {
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        return true;
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason: {
        // While the focus moves, the application's focus is already the new control.
        const QWidget* next = QApplication::focusWidget();
        return next && next != control && next->window() == control->window() &&
               !qobject_cast<const QAbstractButton*>(next);
    }
    default:
        return false;
    }
}

// Shows the message, then brings the user back to the field. The walk goes from the field up to
// its window and switches each stacked widget on the way, so nested pages come forward too. The
// focus is set after that, when the field can be visible. Only line edits get their text selected;
// a spin box is not a QLineEdit and keeps its caret.
void HLAnswerTypedInput(QWidget* control, const std::string& message) {
    HLShowInfoMessage(message, "Eingabeprüfung", std::string(), "icoInfo", control->window());
    // The field's page comes to the front, so that the user sees what is to be corrected.
    for (QWidget* child = control; child && child != control->window(); child = child->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget())) stack->setCurrentWidget(child);
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

// Asks without any message and without moving the focus. Disabled fields do not count, as the user
// could not correct them; fields on hidden pages do.
bool HLHasUnreadTypedInput(const QWidget* form) {
    if (!form) return false;
    for (const QWidget* w : form->findChildren<const QWidget*>()) {
        const auto* typed = dynamic_cast<const THLTypedInput*>(w);
        if (typed && w->isEnabled() && !typed->InputError().empty()) return true;
    }
    return false;
}

// Call before the values of a form are used: on false the user has been told and the form must
// stay open. It stops at the first unreadable field, so one call gives at most one message. A null
// form counts as in order.
bool HLCheckTypedInput(QWidget* form) {
    if (!form) return true;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const auto* typed = dynamic_cast<const THLTypedInput*>(w);
        if (!typed || !w->isEnabled()) continue;
        const std::string message = typed->InputError();
        if (message.empty()) continue;
        HLAnswerTypedInput(w, message);
        return false;
    }
    return true;
}

} // namespace hl
