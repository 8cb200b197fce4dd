#pragma once
// The input controls besides Qt's own: the edit with required-field colouring and an optional built-in button
// (TMFButtonEdit), the combo box with an integer per item (TqdComboBoxEx), the combo box of the most recently
// used texts (TqdHLMRUComboBox), the combo box of print templates (TqdHLPrintTemplateCombo), the spin edit with
// a floating-point value (TqdSpinEdit) and the label of the configured currency (TqdHLLabelCurrency). The
// rules without widgets are in ui/qdEditRules.h.
#include "ui/qdEditRules.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>

#include <set>
#include <string>
#include <vector>

class QAction;

namespace hl {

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

class TqdSpinEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit TqdSpinEdit(QWidget* parent = nullptr);
    float AsFloat() const { return static_cast<float>(value()); }
    void SetAsFloat(float v) { setValue(static_cast<double>(v)); }
};

class TqdHLLabelCurrency : public QLabel {
    Q_OBJECT
public:
    explicit TqdHLLabelCurrency(QWidget* parent = nullptr);
    void SetCurrencyLcid(int lcid);
    int CurrencyLcid() const { return fLcid; }

private:
    int fLcid = -1;
};

// The configured currency locale of the global configuration, when one is open (set by the program).
void HLSetConfigurationCurrencyLocale(bool hasConfiguration, int locale);
// Sets the currency locale of every currency label on the form.
void HLSetFormCurrency(QWidget* form, int currencyLocale);

} // namespace hl
