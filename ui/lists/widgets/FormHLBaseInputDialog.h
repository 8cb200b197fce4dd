#pragma once
// The small modal input dialogs: one value each (a text line, a date, an amount, a whole number) and the
// read-only text viewer. Each function builds its form on the shared base, shows it modally, copies the value
// back on OK, frees the form and answers true when the user confirmed with OK. Ctrl+Enter confirms, Esc cancels.
#include "core/HLDateTime.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "ui/qdDurationRules.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QBoxLayout;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace hl {

class THLADConnection;

class TFrmHLBaseInputDialog : public QDialog {
    Q_OBJECT
public:
    TFrmHLBaseInputDialog(QWidget* owner, bool withButtonPanel);

    QBoxLayout* Body() const { return fBody; }
    QFrame* paButtons = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    // The prompt label on top of the input controls.
    QLabel* AddPrompt(const std::string& text);
    // Enter in the control confirms (date, amount and number dialogs).
    void ConfirmOnEnter(QWidget* control);
    // "&Ok" left of "Abbrechen" (the amount, number and price-group dialogs).
    void OkBeforeCancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QBoxLayout* fBody;
    QBoxLayout* fButtonRow;
};

// The owner form, else the active window; the new form, which the caller frees.
TFrmHLBaseInputDialog* CreateInputDialog(QWidget* owner, bool withButtonPanel);

bool InputText(QWidget* owner, const std::string& caption, const std::string& prompt, std::string& value,
               bool password = false, const std::string& textHint = std::string());
bool InputDate(QWidget* owner, const std::string& caption, const std::string& prompt, TDateTime& value);
// Money as ten-thousandths: shown as value / 10000 with two decimals. OK takes the amount typed as the field shows
// amounts; a text that is no amount is answered, the dialog stays with the text; an empty field keeps OK off.
bool InputAmount(QWidget* owner, const std::string& caption, const std::string& prompt, std::int64_t& value,
                 int lcid = 0);
// A minimum and a maximum apply only when above 0.
bool InputNumber(QWidget* owner, const std::string& caption, const std::string& prompt, int& value, int minimum = 0,
                 int maximum = 0, const std::string& info = std::string());
// Two dates; each keeps its time of day.
bool InputDateRange(QWidget* owner, const std::string& caption, const std::string& prompt, const std::string& prompt2,
                    TDateTime& date1, TDateTime& date2);
// A time of day (zero shows as empty); the value is the time edit's whole date and time.
bool InputTime(QWidget* owner, const std::string& caption, const std::string& prompt, TDateTime& value,
               const std::string& info = std::string());
// A date and a time of day, returned as their sum.
bool InputDateTime(QWidget* owner, const std::string& caption, const std::string& prompt, TDateTime& value,
                   const std::string& info = std::string());
// Whole minutes in the duration combo; a minimum and a maximum apply only when above 0. With a link mode other
// than hlstmNone a time edit right of the combo shows now plus (or minus) the duration. Without an information
// text the default hint line is shown.
struct THLInputDurationOptions {
    int MinutesMinimum = 0;
    int MinutesMaximum = 0;
    TqdHLEditDurationDisplaymode Displaymode = hlddmTime;
    TqdHLEditDurationListmode Listmode = hldlmEstimated;
    TqdHLEditDurationEntrymode Entrymode = hldemHours;
    TqdHLEditDurationShowTimeMode LinkMode = hlstmNone;
    std::string Info;
};
bool InputDuration(QWidget* owner, const std::string& caption, const std::string& prompt, int& minutes,
                   const THLInputDurationOptions& options = THLInputDurationOptions());
// A multi-line text in a resizable form (Ctrl+Enter confirms, Enter starts a new line). Read-only disables OK;
// the optional "Sortieren" button sorts the lines; with a position key the form's size and place are kept in
// the user parameters under that key. With a text-phrase group other than 0 the memo completes the shortcuts of
// the group's phrases (F4, and the space bar with automatic insertion), and "Als Textbaustein hinzufügen" stores
// the confirmed text as a phrase of the group.
struct THLInputMemoOptions {
    bool ReadOnly = false;
    bool CanSort = false;
    std::string PositionKey;
    int Width = 287;
    int Height = 182;
    int TextphrasesGroup = 0;
    // The space bar completes shortcuts; the user parameter "AutoCorrect" of "Textphrases" when not given.
    std::optional<bool> TextphrasesAutoCorrect;
    THLADConnection* Connection = nullptr; // the context's connection when null
    // The owner's context: the user whose phrases the memo offers and who stores a new one, his right to see
    // phrases and the connection; empty: nobody, and no connection.
    std::shared_ptr<const THLDesktopContext> Context;
};
bool InputMemo(QWidget* owner, const std::string& caption, const std::string& prompt, std::string& text,
               const THLInputMemoOptions& options = THLInputMemoOptions());
// The memo completes the shortcuts of the group's phrases (F4, and the space bar with automatic insertion: the user
// parameter "AutoCorrect" of "Textphrases" when not given), read on the connection at the first completion. A
// logged-in user without the right "Textbausteine anzeigen" gets neither (the memo keeps its own menu). The user
// (his phrases, his right, his name in the menu) and the connection without one given are the context's; without
// a context the program's logged-in user's.
void HLAttachMemoTextphrases(QPlainTextEdit* memo, int group, THLADConnection* connection,
                             std::optional<bool> autoCorrect = std::nullopt,
                             std::shared_ptr<const THLDesktopContext> context = nullptr);
// The memo's spelling through the shared checker: misspelled words marked while the user's switch
// "SpellCheckerActive" of the section (the kind of memo's settings GUID) is on (the default), the suggestions with
// "&Hinzufügen zu Wörterbuch" and "&Ignorieren" at the top of its context menu and the switch "Automatische
// Rechtschreibprüfung" at its end; nothing of it while the user's "UseSpellChecker" is off.
void HLAttachMemoSpelling(QPlainTextEdit* memo, const std::string& settingsSection);
void ShowTextDialog(QWidget* owner, const std::string& caption, const std::string& prompt, const std::string& text);

// The forms of the dialogs, built but not shown (the gallery shows them; the caller frees them).
TFrmHLBaseInputDialog* HLBuildInputText(QWidget* owner, const std::string& caption, const std::string& prompt,
                                        const std::string& value, bool password = false,
                                        const std::string& textHint = std::string());
TFrmHLBaseInputDialog* HLBuildInputAmount(QWidget* owner, const std::string& caption, const std::string& prompt,
                                          std::int64_t value, int lcid = 0);

TFrmHLBaseInputDialog* HLBuildInputDateRange(QWidget* owner, const std::string& caption, const std::string& prompt,
                                             const std::string& prompt2, TDateTime date1, TDateTime date2);
TFrmHLBaseInputDialog* HLBuildInputTime(QWidget* owner, const std::string& caption, const std::string& prompt,
                                        TDateTime value, const std::string& info = std::string());
TFrmHLBaseInputDialog* HLBuildInputDateTime(QWidget* owner, const std::string& caption, const std::string& prompt,
                                            TDateTime value, const std::string& info = std::string());
TFrmHLBaseInputDialog* HLBuildInputDuration(QWidget* owner, const std::string& caption, const std::string& prompt,
                                            int minutes,
                                            const THLInputDurationOptions& options = THLInputDurationOptions());
TFrmHLBaseInputDialog* HLBuildInputMemo(QWidget* owner, const std::string& caption, const std::string& prompt,
                                        const std::string& text,
                                        const THLInputMemoOptions& options = THLInputMemoOptions());

// The amount of an amount edit's text in ten-thousandths, read exactly as the edit shows amounts ("1.200,50", two
// decimals at most, within the range of an amount); false for an empty text or one that is no such amount.
bool HLInputAmountFromText(const std::string& text, std::int64_t& value);
// The text an amount edit starts with: the value rounded to cents, grouped, with two decimals.
std::string HLInputAmountText(std::int64_t value);

// Two times of day; the time parts of the values in, the time parts out.
bool InputTimes(QWidget* owner, const std::string& caption, const std::string& prompt, const std::string& prompt2,
                TDateTime& time1, TDateTime& time2);
// A text with its history kept in the user parameters under the section; on OK the text goes to the top of it.
bool InputMRUText(QWidget* owner, const std::string& caption, const std::string& prompt, const std::string& section,
                  std::string& value);
// A price group of the price-group list (all price groups while no price table is given), as the opener's context
// lists them on its connection.
bool InputPricegroup(QWidget* owner, std::shared_ptr<const THLDesktopContext> context, const std::string& caption,
                     const std::string& prompt, std::string& pricegroupNr,
                     const std::string& pricetableIdNr = std::string());
// A task state with a note whose history each state keeps under its own section ("<section>_<state>"), and for
// the state "Erledigt" (6) a date; other states return the date 0.
struct THLInputTaskStatePrompts {
    std::string Date, State, Text;
};
bool InputTaskState(QWidget* owner, const std::string& caption, const THLInputTaskStatePrompts& prompts,
                    const std::string& section, int& state, std::string& text, TDateTime& date);
// The task states offered: the built-in ones (0 to 11 and 20) and the active user-defined ones of the state cache.
struct THLTaskstateItem {
    int State;
    std::string Text;
};
std::vector<THLTaskstateItem> HLInputTaskstateItems();
// The history section of a task state: the section up to its first "_", then "_" and the state.
std::string HLTaskStateHistorySection(const std::string& section, int state);

TFrmHLBaseInputDialog* HLBuildInputTimes(QWidget* owner, const std::string& caption, const std::string& prompt,
                                         const std::string& prompt2, TDateTime time1, TDateTime time2);
TFrmHLBaseInputDialog* HLBuildInputMRUText(QWidget* owner, const std::string& caption, const std::string& prompt,
                                           const std::string& section, const std::string& value);
TFrmHLBaseInputDialog* HLBuildInputPricegroup(QWidget* owner, std::shared_ptr<const THLDesktopContext> context,
                                              const std::string& caption, const std::string& prompt,
                                              const std::string& pricegroupNr,
                                              const std::string& pricetableIdNr = std::string());
TFrmHLBaseInputDialog* HLBuildInputTaskState(QWidget* owner, const std::string& caption,
                                             const THLInputTaskStatePrompts& prompts, const std::string& section,
                                             int state, const std::string& text, TDateTime date);

} // namespace hl
