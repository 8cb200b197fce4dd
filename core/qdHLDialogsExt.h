#pragma once
// Message dialogs by icon name: questions, information, warnings, errors, confirmations, save prompts,
// dialogs with free button captions and text input. Every message dialog ends in HLShowButtonsDialogIcon,
// which translates the texts by the business terms, sets up a TqdTaskDialog and lets the installed
// interaction backend show it. A dialog called with a dialog GUID offers the box "Dialog nicht wieder
// anzeigen"; once ticked, later calls answer with the remembered button without showing the dialog (unless
// the left Shift key is held down). Main thread only.
//
// Arguments: a caption or icon name passed empty takes the operation's default; time-outs are seconds
// (0 = none, 3600 or more raises EConvertError); default is the 0-based position of the default button;
// rule is the remember rule (0 to 6); an empty GUID means the dialog cannot be suppressed.
#include "core/qdHLDialogsExtInteraction.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hl {

// Button-set bits of the button-set dialogs. The row order and the captions follow one of two tables: the
// product's questions here show Yes, No, OK, Retry, Cancel, Close ("&Ja", "&Nein", "&Ok", "&Wiederholen",
// "&Abbrechen", "Beenden"; Close answers 8), the library's dialogs (core/qdDialogsExt.h) OK, Yes, No, Cancel, Retry,
// Close ("OK", "&Ja", "&Nein", "Abbrechen", "&Wiederholen", "S&chließen"; Close answers 3).
constexpr std::uint8_t HLButtonOK = 1;
constexpr std::uint8_t HLButtonYes = 2;
constexpr std::uint8_t HLButtonNo = 4;
constexpr std::uint8_t HLButtonCancel = 8;
constexpr std::uint8_t HLButtonRetry = 16;
constexpr std::uint8_t HLButtonClose = 32;

// Modal results of the button-set dialogs: the identifier of the pressed button; Escape and the close box
// answer mrCancel.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrClose = 8;        // the product's "Beenden"
constexpr int mrLibraryClose = 3; // the library's "S&chließen"

// The button table a button set is shown with.
enum class THLButtonTable { Product, Library };

// The shared icon object that named icons are loaded into.
extern THLIcon HLDialogIcon;

// --- the core ------------------------------------------------------------------------------------
// The position of the pressed button (0-based), -1 when dismissed (Escape, the close box) or closed from
// outside, or a remembered identifier below 100 (7 when a suppressed dialog has no remembered button).
// Dismissing answers -1 rather than 2, which is the position of a third button.
int HLShowButtonsDialogIcon(const std::string& text, const std::string& caption, THLTaskDialogIcon iconKind,
                            const std::vector<std::string>& buttons, int defaultButton = 0,
                            const std::string& guid = std::string(), std::uint8_t rule = 0, bool commandLinks = false,
                            const std::string& footer = std::string(), const THLIcon* icon = nullptr,
                            THLDialogOwner owner = nullptr, THLTaskDialogIcon footerIcon = THLTaskDialogIcon::None,
                            unsigned timeOut = 0, int timeOutAnswer = 0, TqdTaskDialogFormType formType = qdftStandard);
// As above with a named icon (empty: none).
int HLShowButtonsDialog(const std::string& text, const std::string& caption, const std::string& iconName,
                        const std::vector<std::string>& buttons, int defaultButton = 0,
                        const std::string& guid = std::string(), std::uint8_t rule = 0, bool commandLinks = false,
                        const std::string& footer = std::string(), THLDialogOwner owner = nullptr,
                        THLTaskDialogIcon footerIcon = THLTaskDialogIcon::None, unsigned timeOut = 0,
                        int timeOutAnswer = 0, TqdTaskDialogFormType formType = qdftStandard);

// --- button sets (result: modal result; default is the 0-based position of the default button) ----
// The button-set core of both tables, with the dialog's icon kind.
int HLShowButtonSetDialogKind(const std::string& text, const std::string& caption, THLTaskDialogIcon iconKind,
                              std::uint8_t buttonSet, const std::string& guid, std::uint8_t rule, const THLIcon* icon,
                              THLDialogOwner owner, unsigned timeOut, int timeOutAnswer, int defaultButton,
                              THLButtonTable table);
int HLShowButtonSetDialogIcon(const std::string& text, const std::string& caption, std::uint8_t buttonSet,
                              const std::string& guid = std::string(), std::uint8_t rule = 0,
                              const THLIcon* icon = nullptr, THLDialogOwner owner = nullptr, unsigned timeOut = 0,
                              int timeOutAnswer = 0, int defaultButton = 0,
                              THLButtonTable table = THLButtonTable::Product);
int HLShowButtonSetDialog(const std::string& text, const std::string& caption, const std::string& iconName,
                          std::uint8_t buttonSet, const std::string& guid = std::string(), std::uint8_t rule = 0,
                          THLDialogOwner owner = nullptr, unsigned timeOut = 0, int timeOutAnswer = 0,
                          int defaultButton = 0);
// The buttons of a button set in the table's row order, each with its modal result as identifier.
std::vector<TqdTaskDialogButton> HLButtonSetButtons(std::uint8_t buttonSet,
                                                    THLButtonTable table = THLButtonTable::Product);
// The captions of a button set in the table's row order.
std::vector<std::string> HLButtonSetCaptions(std::uint8_t buttonSet, THLButtonTable table = THLButtonTable::Product);

// --- questions (Yes, No; time-out answer Yes) ----------------------------------------------------
bool HLShowQuestionEx(const std::string& text, const std::string& caption = std::string(),
                      const std::string& guid = std::string(), std::uint8_t rule = 0,
                      const std::string& iconName = std::string(), THLDialogOwner owner = nullptr, unsigned timeOut = 0,
                      int defaultButton = 0);
bool HLShowQuestionOnForm(THLDialogOwner owner, const std::string& text, const std::string& caption = std::string(),
                          const std::string& guid = std::string(), std::uint8_t rule = 0,
                          const std::string& iconName = std::string(), unsigned timeOut = 0, int defaultButton = 0);
bool HLShowQuestion(const std::string& text, const std::string& caption = std::string(),
                    const std::string& guid = std::string(), std::uint8_t rule = 0, unsigned timeOut = 0,
                    int defaultButton = 0);
// Yes, No, Cancel; the modal result.
int HLShowQuestionCancelOnForm(THLDialogOwner owner, const std::string& text,
                               const std::string& caption = std::string(), const std::string& guid = std::string(),
                               std::uint8_t rule = 0, const std::string& iconName = std::string());

// --- messages (OK; remember rule 0) --------------------------------------------------------------
void HLShowInfoMessage(const std::string& text, const std::string& caption = std::string(),
                       const std::string& guid = std::string(), const std::string& iconName = std::string(),
                       THLDialogOwner owner = nullptr);
void HLShowInfoMessageOnForm(THLDialogOwner owner, const std::string& text, const std::string& caption = std::string(),
                             const std::string& guid = std::string(), const std::string& iconName = std::string());
void HLShowInfoMessageEx(const std::string& text, const std::string& caption = std::string(),
                         const std::string& guid = std::string(), const std::string& iconName = std::string(),
                         THLDialogOwner owner = nullptr, unsigned timeOut = 0);
void HLShowWarningMessage(const std::string& text, const std::string& caption = std::string(),
                          const std::string& guid = std::string(), unsigned timeOut = 0);
void HLShowWarningMessageOnForm(THLDialogOwner owner, const std::string& text,
                                const std::string& caption = std::string(), const std::string& guid = std::string(),
                                unsigned timeOut = 0);
void HLShowErrorMessage(const std::string& text, const std::string& caption = std::string(),
                        const std::string& guid = std::string(), THLDialogOwner owner = nullptr, unsigned timeOut = 0);
void HLShowErrorMessageOnForm(THLDialogOwner owner, const std::string& text, const std::string& caption = std::string(),
                              const std::string& guid = std::string(), unsigned timeOut = 0);

// --- confirmations and warning questions (Yes, No, Cancel) ---------------------------------------
int HLShowConfirmationIcon(THLDialogOwner owner, const std::string& text, const std::string& caption = std::string(),
                           const std::string& guid = std::string(), std::uint8_t rule = 0,
                           const THLIcon* icon = nullptr, unsigned timeOut = 0);
int HLShowConfirmation(THLDialogOwner owner, const std::string& text, const std::string& caption = std::string(),
                       const std::string& guid = std::string(), std::uint8_t rule = 0,
                       const std::string& iconName = std::string(), unsigned timeOut = 0);
bool HLShowWarningQuestion(const std::string& text, const std::string& caption = std::string(),
                           const std::string& guid = std::string(), std::uint8_t rule = 0,
                           THLDialogOwner owner = nullptr, unsigned timeOut = 0);
int HLShowWarningQuestionResult(const std::string& text, const std::string& caption = std::string(),
                                const std::string& guid = std::string(), std::uint8_t rule = 0);
bool HLShowErrorQuestion(const std::string& text, const std::string& caption = std::string(),
                         const std::string& guid = std::string(), std::uint8_t rule = 0);

// --- save prompts (command links; position 0, 1 or 2, or -1) -------------------------------------
// "&Speichern", "Zurück", "&Nicht speichern".
int HLShowSaveChangesDialog(const std::string& text = std::string(), const std::string& caption = std::string(),
                            const std::string& guid = std::string(), std::uint8_t rule = 0,
                            THLDialogOwner owner = nullptr);
// "&Speichern und schließen", "Zurück", "Änderungen &verwerfen und schließen"; the default button at its position
// (the first unless given).
int HLShowSaveAndCloseDialog(const std::string& text = std::string(), const std::string& caption = std::string(),
                             const std::string& guid = std::string(), std::uint8_t rule = 0,
                             THLDialogOwner owner = nullptr, int defaultButton = 0);

// --- input (true on OK; the text is written back) ------------------------------------------------
bool HLShowInputDialogOnForm(THLDialogOwner owner, const std::string& caption, const std::string& prompt,
                             std::string& text, bool password, int width);
bool HLShowInputDialog(const std::string& caption, const std::string& prompt, std::string& text, bool password,
                       int width);
bool HLShowMemoInputDialogOnForm(THLDialogOwner owner, const std::string& caption, const std::string& prompt,
                                 std::string& text, int width, int memoHeight, bool canSort = false);

// Closes every open message dialog of the form type; each of them returns -1.
void HLCloseMessageDialogs(TqdTaskDialogFormType formType);

// --- for the backends ----------------------------------------------------------------------------
// On every click of the box: for rules 1 to 6 greys the rule's two buttons while the box is ticked and
// enables them again when it is not (common buttons counted 1-based in row order).
void HLDialogVerifyClick(TqdTaskDialog& dialog);
// The buttons a rule greys while the box is ticked: custom identifiers, or 1-based common button numbers.
std::vector<int> HLDialogRuleDisabledIds(int rule, bool customButtons);
// True when the rule lets the answer be remembered.
bool HLDialogRuleRemembers(int rule, int id);
// On every timer event while TimeOutActive: shows the remaining "nn:ss" in brackets behind the original
// title; at "00:00" enables the time-out button and returns its identifier (0 while the count-down runs).
int HLDialogTimeOutTick(TqdTaskDialog& dialog);
// The identifier of the time-out answer: -n gives n; 1 and 6 give button 1; 2 and 7 give button 2; any
// other value button 1. Button 1 and 2 are the first and second common button in row order (1 and 2 when
// there are none); in a dialog with custom buttons 1 stands for the first of them and 2 stays the answer of
// a dismissed dialog.
int HLDialogTimeOutButtonId(const TqdTaskDialog& dialog);

} // namespace hl
