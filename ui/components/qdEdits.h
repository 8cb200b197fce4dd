#pragma once
// The input controls besides Qt's own: the edit with required-field colouring and an optional built-in button
// (TMFButtonEdit), the combo box with an integer per item (TqdComboBoxEx), the combo box of the most recently
// used texts (TqdHLMRUComboBox), the combo box of print templates (TqdHLPrintTemplateCombo), the spin edit with
// a floating-point value (TqdSpinEdit), the edit of a typed number or date (TqdHLValueEdit) and the label of the
// configured currency (TqdHLLabelCurrency). The rules without widgets are in ui/qdEditRules.h.
#include "core/HLDateTime.h"
#include "ui/qdEditRules.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <set>
#include <string>
#include <vector>

class QAction;
class QFocusEvent;

namespace hl {

struct THLDesktopContext;

class TMFButtonEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMFButtonEdit(QWidget* parent = nullptr);

    void SetRequired(bool required);
    bool Required() const { return fRequired; }
    // Colour values (red in the low byte); a new focused colour applies at once while the edit has the focus,
    // a new required colour while the edit is required and empty.
    void SetFocusedColor(int color);
    void SetRequiredColor(int color);
    int RequiredColor() const { return fRequiredColor; }
    // The colour the edit shows now.
    int CurrentColor() const { return fColor; }
    bool FirstCharUpperCase = false;
    // Enter (ksReturn) moves the focus to the next control, Escape (ksEscape) to the previous one.
    std::set<TKeySet> Keys;
    void SetEditStyle(TEditStyle style);
    TEditStyle EditStyle() const { return fEditStyle; }
    // The built-in button's picture; gsDefault removes the button.
    void SetGlyphStyle(TGlyphStyle style);
    TGlyphStyle GlyphStyle() const { return fGlyphStyle; }
    QAction* Button() const { return fButton; }
    // True while the button's click handler runs.
    bool DroppedDown() const { return fDroppedDown; }
    QSize sizeHint() const override { return {101, 21}; }

signals:
    void ButtonClick();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowColor(int color);
    void ApplyRequiredColor();
    bool fRequired = false;
    int fRequiredColor = kRequiredColorDefault;
    int fFocusedColor;
    int fColorBeforeFocus;
    int fColor;
    TEditStyle fEditStyle = esCtl3D;
    TGlyphStyle fGlyphStyle = gsDefault;
    QAction* fButton = nullptr;
    bool fDroppedDown = false;
};

class TqdComboBoxEx : public QComboBox {
    Q_OBJECT
public:
    explicit TqdComboBoxEx(QWidget* parent = nullptr);
    void AddItem(const QString& caption, int object);
    // From the last item to the first: selects the item of the object; false when none.
    bool SetIndexByObject(int object);
    // The object of an item; -1 when nothing is selected or the index is beyond the list.
    int GetIntegerObjectOfIndex(int index) const;
    int GetIntegerObjectOfItemIndex() const { return GetIntegerObjectOfIndex(currentIndex()); }
    int AsInteger() const { return GetIntegerObjectOfItemIndex(); }
    void SetAsInteger(int value) { SetIndexByObject(value); }
    void SetItemIndexSafe(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TqdHLMRUComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TqdHLMRUComboBox(QWidget* parent = nullptr);
    std::string Section;
    std::vector<std::string> DefaultItemStrings;
    bool HandleHLUserparams = true;
    int MaxItemCount = 0;
    int GetMaxItemCount() const { return HLMRUMaximum(MaxItemCount, maxVisibleItems()); }
    // Reads the section into the list (unless initonly or without a section); false without a parameter
    // store ("ERROR: Userparams are empty" is shown).
    bool Open(bool initonly);
    // Puts the current text at the top of the list, and with writeToUserParams of the stored section.
    void SaveTextToMRU(bool writeToUserParams);
    // The list takes the lines of the text; the section is rewritten.
    void SetItemStrings(const std::string& text);
    const std::vector<std::string>& Entries() const { return fEntries; }
    // Offers the items in the multi-line input dialog ("Liste"); on OK the list takes the edited lines. True
    // when the user confirmed.
    bool EditList(const std::string& title, bool canSort);
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void RebuildItems();
    std::vector<std::string> fEntries;
};

class TqdHLPrintTemplateCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TqdHLPrintTemplateCombo(QWidget* parent = nullptr);
    std::string Filter = kTemplateFilterDefault;
    bool AddItemSimple = false;
    // The folder of the templates; empty: the configured report folder.
    std::string ReportPath;
    // Fills the list from the template cache (refilled with reloadcache or when empty) and selects the given
    // or the stored template.
    void ReadTemplates(const std::string& selectedTemplateName, bool reloadcache);
    bool SelectTemplate(const std::string& name);
    int FindTemplateIndexByName(const std::string& name) const;
    std::string Templatename() const;
    void SetTemplatename(const std::string& name);
    // Empties the shared template cache (tests).
    static void ClearTemplateCache();

private:
    std::string fTemplateName;
};

// A control whose text stands for a typed value (a number, a date): its answer to the text it shows when that does
// not read, empty when it does.
class THLTypedInput {
public:
    virtual ~THLTypedInput() = default;
    virtual std::string InputError() const = 0;
};

// The spin boxes of whole and decimal numbers. A typed text is read as the field shows it (HLReadNumberField:
// grouping, its prefix and suffix, no more decimals than it shows, within its range); every key goes into the
// text as typed. A text that does not read never becomes the value and is never corrected: it stays as typed and
// is answered '"..." ist keine gültige Zahl.' when the field is left for another field, on Enter and when the
// dialog saves (HLCheckTypedInput).
class TqdHLSpinBox : public QSpinBox, public THLTypedInput {
    Q_OBJECT
public:
    explicit TqdHLSpinBox(QWidget* parent = nullptr);
    std::string InputError() const override;
    // The steps of typing: a key into the text, the text taken as the value, the value kept while it does not read.
    void TypingStarts();
    void TypingTaken();
    void KeepTyped();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString&) const override {}
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int fBefore = 0;
    bool fTyping = false;
};

class TqdHLDoubleSpinBox : public QDoubleSpinBox, public THLTypedInput {
    Q_OBJECT
public:
    explicit TqdHLDoubleSpinBox(QWidget* parent = nullptr);
    std::string InputError() const override;
    // The steps of typing: a key into the text, the text taken as the value, the value kept while it does not read.
    void TypingStarts();
    void TypingTaken();
    void KeepTyped();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    void fixup(QString&) const override {}
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double fBefore = 0;
    bool fTyping = false;
};

class TqdSpinEdit : public TqdHLDoubleSpinBox {
    Q_OBJECT
public:
    explicit TqdSpinEdit(QWidget* parent = nullptr);
    float AsFloat() const { return static_cast<float>(value()); }
    void SetAsFloat(float v) { setValue(static_cast<double>(v)); }
};

// The edit of a typed number (shown in a format such as "0.##" or "#,##0.00") or of a date (the short date, empty
// for none). It reads the form it shows, grouping included (HLReadNumberText, HLReadDateText). A text that does not
// read never becomes the value: the value stays the one it held before the typing and the text stays as typed;
// leaving the edit for another field answers it with '"..." ist keine gültige Zahl.' or '"..." ist kein gültiges
// Datum.' and brings the focus back, and a save asks HLCheckTypedInput first. A text that reads is shown again in
// the edit's form when the edit is left.
class TqdHLValueEdit : public QLineEdit, public THLTypedInput {
    Q_OBJECT
public:
    enum TValueKind { vkNumber, vkDate };
    TqdHLValueEdit(TValueKind kind, const char* format, QWidget* parent = nullptr);
    double Number() const { return Value(); }
    void SetNumber(double value) { SetValue(value); }
    // The number as an amount, read from the text exactly to the ten-thousandth (HLReadAmountField), so that an
    // amount of 15 and more digits is the one typed; while the text does not read, the amount held before.
    Currency Amount() const;
    // An amount field (bounds of HLAmountField unless others are given): shown from the stored ten-thousandths
    // (HLAmountText), never through a double, and shown so again when a typed amount is left.
    void SetAmountField(const THLNumberField& field = HLAmountField());
    void SetAmount(Currency amount);
    TDateTime Date() const { return Value(); }
    void SetDate(TDateTime value) { SetValue(value); }
    // The bounds, decimals and unit of a number (none by default); an amount field is HLAmountField().
    void SetField(const THLNumberField& field) { fField = field; }
    std::string InputError() const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool Read(double& value) const;
    double Value() const;
    void SetValue(double value);
    QString Shown(double value) const;
    TValueKind fKind;
    std::string fFormat;
    THLNumberField fField;
    double fValue = 0;
    bool fAmountField = false;
    Currency fAmount;
};

// Whether a control that loses the focus for the reason answers an unreadable text now: when the user moves on to
// another field (Tab, Backtab, a click or a shortcut into a field), not when a button takes the focus (its own
// action checks), another window opens or the program moves the focus.
bool HLAnswersTypedInputOnLeaving(const QWidget* control, const QFocusEvent* event);
// The answer to a typed text that does not read (information "Eingabeprüfung"), the focus back in the control.
void HLAnswerTypedInput(QWidget* control, const std::string& message);
// Whether a control of the form holds a typed text that does not read (a change the user made, though it is not
// in the record).
bool HLHasUnreadTypedInput(const QWidget* form);
// Before a save: the first control of the form whose typed text does not read is answered and takes the focus
// (its page shown); false then, and nothing is to be saved.
bool HLCheckTypedInput(QWidget* form);

// The label starts with the user's own currency text (locale -1) when he set one, else with the currency locale of
// the user settings of the window's context (-1 without them); HLSetFormCurrency changes it later.
class TqdHLLabelCurrency : public QLabel {
    Q_OBJECT
public:
    explicit TqdHLLabelCurrency(QWidget* parent = nullptr, const THLDesktopContext* context = nullptr);
    void SetCurrencyLcid(int lcid);
    int CurrencyLcid() const { return fLcid; }

private:
    int fLcid = -1;
};

// Sets the currency locale of every currency label on the form.
void HLSetFormCurrency(QWidget* form, int currencyLocale);

} // namespace hl
