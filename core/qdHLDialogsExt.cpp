// Message dialogs by icon name: the core dialog, its wrappers and the rules the backends apply.
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsFailure.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsTranslate.h"

#include <algorithm>
#include <exception>

namespace hl {

THLIcon HLDialogIcon;

namespace {

const char* const kDontShowGUIDS = "DontShowGUIDS";
const char* const kDontShowButtons = "DontShowButtons";
const char* const kVerificationText = "Dialog nicht wieder anzeigen";
const char* const kDriverIdNotDefined = "-340. Driver ID is not defined.";
const char* const kFirewallHint =
    "Die Verbindung zur Datenbank konnte nicht hergestellt werden. Im Regelfall wird dies von der Firewall oder "
    "vom Virenscanner verursacht. Bitte prüfen Sie die entsprechenden Programme und nehmen ggf. den Horalog in "
    "deren Whitelist auf.";

const char* const kCaptionQuestion = "Frage";
const char* const kCaptionInfo = "Hinweis";
const char* const kCaptionWarning = "Warnung";
const char* const kCaptionError = "Fehler";
const char* const kCaptionConfirmation = "Bestätigung";
const char* const kCaptionSaveChanges = "Änderungen speichern";

// The error messages shown so far, so that a failure shown already is not shown twice.
unsigned gErrorMessagesShown = 0;

const std::string& Or(const std::string& value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

struct ButtonSetEntry {
    std::uint8_t Bit;
    const char* Caption;
    int Id;
};
// The buttons of a button set in row order: the product's questions and the library's dialogs.
constexpr ButtonSetEntry kProductButtonSet[] = {
    {HLButtonYes, "&Ja", mrYes},
    {HLButtonNo, "&Nein", mrNo},
    {HLButtonOK, "&Ok", mrOk},
    {HLButtonRetry, "&Wiederholen", mrRetry},
    {HLButtonCancel, "&Abbrechen", mrCancel},
    {HLButtonClose, "Beenden", mrClose},
};
constexpr ButtonSetEntry kLibraryButtonSet[] = {
    {HLButtonOK, "OK", mrOk},
    {HLButtonYes, "&Ja", mrYes},
    {HLButtonNo, "&Nein", mrNo},
    {HLButtonCancel, "Abbrechen", mrCancel},
    {HLButtonRetry, "&Wiederholen", mrRetry},
    {HLButtonClose, "S&chließen", mrLibraryClose},
};

// The identifier the custom-button core returns as its result.
int ResultOf(int id, bool canceled) {
    if (canceled) return -1;
    if (id == HLDialogIdCancel) return -1;
    if (id >= HLDialogIdFirstCustom) return id - HLDialogIdFirstCustom;
    return id;
}

// The n-th (1-based) button of the row: the custom buttons, else the common ones; null when there is none.
TqdTaskDialogButton* NthButton(TqdTaskDialog& dialog, int n) {
    std::vector<TqdTaskDialogButton>& row = dialog.HasCustomButtons() ? dialog.CustomButtons : dialog.CommonButtons;
    return n >= 1 && n <= static_cast<int>(row.size()) ? &row[static_cast<std::size_t>(n - 1)] : nullptr;
}

} // namespace

// --- rules ---------------------------------------------------------------------------------------

std::vector<int> HLDialogRuleDisabledIds(int rule, bool customButtons) {
    const int base = customButtons ? HLDialogIdFirstCustom : 1;
    switch (rule) {
    case 1:
    case 4:
        return {base + 1, base + 2};
    case 2:
    case 5:
        return {base, base + 2};
    case 6:
        return {base, base + 1};
    default:
        return {};
    }
}

bool HLDialogRuleRemembers(int rule, int id) {
    switch (rule) {
    case 1:
        return id == HLDialogIdOK || id == HLDialogIdYes || id == HLDialogIdFirstCustom;
    case 2:
        return id == HLDialogIdNo || id == HLDialogIdFirstCustom + 1;
    case 4:
        return id == HLDialogIdFirstCustom;
    case 5:
        return id == HLDialogIdFirstCustom + 1;
    case 6:
        return id == HLDialogIdFirstCustom + 2;
    default:
        return true; // 0, 3
    }
}

void HLDialogVerifyClick(TqdTaskDialog& dialog) {
    const bool custom = dialog.HasCustomButtons();
    for (const int id : HLDialogRuleDisabledIds(dialog.Tag, custom)) {
        TqdTaskDialogButton* button = custom ? dialog.ButtonById(id) : NthButton(dialog, id);
        if (button) button->Enabled = !dialog.VerifyChecked;
    }
}

int HLDialogTimeOutButtonId(const TqdTaskDialog& dialog) {
    const int answer = dialog.TimeOutButton;
    int id;
    if (answer < 0)
        id = -answer;
    else if (answer == 2 || answer == 7)
        id = HLDialogIdCancel;
    else
        id = HLDialogIdOK; // 1, 6 and any other value
    if (id == HLDialogIdOK && dialog.HasCustomButtons() && !dialog.ButtonById(id)) id = dialog.CustomButtons.front().Id;
    if (answer >= 0 && !dialog.HasCustomButtons()) {
        // Button 1 and 2 of the common row.
        const std::size_t n = id == HLDialogIdOK ? 0 : 1;
        if (n < dialog.CommonButtons.size()) id = dialog.CommonButtons[n].Id;
    }
    return id;
}

int HLDialogTimeOutTick(TqdTaskDialog& dialog) {
    if (!dialog.TimeOutActive) return 0;
    // A late timer event must still end the count-down: what is overdue counts as none left.
    const TDateTime remaining = std::max(0.0, dialog.TimeOut - Now());
    const std::string text = FormatDateTime("nn:ss", remaining);
    dialog.Title = dialog.TimeOutTitleOriginal + " (" + text + ")";
    if (text != "00:00") return 0;
    dialog.TimeOutActive = false;
    const int id = HLDialogTimeOutButtonId(dialog);
    if (TqdTaskDialogButton* button = dialog.ButtonById(id)) button->Enabled = true;
    return id;
}

// --- the core ------------------------------------------------------------------------------------

namespace {

// Sets up and shows one dialog: either custom buttons (captions) or a common button set. The identifier of
// the answer; Canceled tells a dialog closed from outside.
int ShowTaskDialog(TqdTaskDialog& dialog, const std::string& text, const std::string& caption,
                   THLTaskDialogIcon iconKind, const std::vector<std::string>& buttons, std::uint8_t buttonSet,
                   int defaultButton, const std::string& guid, std::uint8_t rule, bool commandLinks,
                   const std::string& footer, const THLIcon* icon, THLDialogOwner owner, THLTaskDialogIcon footerIcon,
                   unsigned timeOut, int timeOutAnswer, TqdTaskDialogFormType formType,
                   THLButtonTable table = THLButtonTable::Product) {
    std::string content = TranslateBusinessTerms(text);
    const std::string instruction = TranslateBusinessTerms(caption);
    if (content.find(kDriverIdNotDefined) != std::string::npos) content += std::string("\r\r") + kFirewallHint;

    const std::shared_ptr<THLDialogInteraction> ui = HLDialogInteraction();
    dialog.FormType = formType;
    dialog.Owner = owner;
    dialog.Tag = rule;
    dialog.Title = ui->ApplicationTitle();
    dialog.Icon = iconKind;
    dialog.AllowCancel = true;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        dialog.CustomButtons.push_back(
            TqdTaskDialogButton{TranslateBusinessTerms(buttons[i]), HLDialogIdFirstCustom + static_cast<int>(i)});
    dialog.CommonButtons = HLButtonSetButtons(buttonSet, table);
    if (!dialog.CustomButtons.empty())
        dialog.DefaultButton = defaultButton + HLDialogIdFirstCustom;
    else if (defaultButton >= 0 && defaultButton < static_cast<int>(dialog.CommonButtons.size()))
        dialog.DefaultButton = dialog.CommonButtons[static_cast<std::size_t>(defaultButton)].Id;
    dialog.Content = content;
    dialog.Instruction = instruction;
    if (!footer.empty()) {
        dialog.Footer = footer;
        dialog.FooterIcon = footerIcon;
    }
    dialog.MinWidth = 400;
    if (icon && !icon->Empty()) dialog.CustomIcon = *icon;
    dialog.CommandLinks = commandLinks;

    if (timeOut > 0) {
        dialog.TimeOutActive = true;
        dialog.TimeOutTitleOriginal = dialog.Title;
        dialog.TimeOutMessagetext = dialog.Content;
        dialog.TimerActive = true;
        // Minutes and seconds: 3600 seconds or more cannot be encoded and raise EConvertError.
        dialog.TimeOut = Now() + EncodeTime(0, static_cast<int>(timeOut / 60), static_cast<int>(timeOut % 60), 0);
        dialog.TimeOutButton = timeOutAnswer;
    }

    int id;
    if (!guid.empty()) {
        dialog.VerificationText = kVerificationText;
        dialog.VerifyChecked = false;
        const std::shared_ptr<THLDialogSettingsStore> store = HLDialogSettingsStore();
        const int remembered = store->ReadInteger(kDontShowButtons, guid, HLDialogIdNo);
        const bool dontShow = store->ReadBool(kDontShowGUIDS, guid, false);
        if (!dontShow || ui->IsLeftShiftDown()) {
            id = ui->ExecuteTaskDialog(dialog);
            // A dismissed dialog, or one closed from outside, leaves the remembered choice alone.
            if (id != HLDialogIdCancel && !dialog.Canceled) {
                if (HLDialogRuleRemembers(rule, id)) {
                    store->WriteBool(kDontShowGUIDS, guid, dialog.VerifyChecked);
                    store->WriteInteger(kDontShowButtons, guid, id);
                } else {
                    store->WriteBool(kDontShowGUIDS, guid, false);
                }
            }
        } else {
            id = remembered;
        }
    } else {
        id = ui->ExecuteTaskDialog(dialog);
    }
    return id;
}

} // namespace

int HLShowButtonsDialogIcon(const std::string& text, const std::string& caption, THLTaskDialogIcon iconKind,
                            const std::vector<std::string>& buttons, int defaultButton, const std::string& guid,
                            std::uint8_t rule, bool commandLinks, const std::string& footer, const THLIcon* icon,
                            THLDialogOwner owner, THLTaskDialogIcon footerIcon, unsigned timeOut, int timeOutAnswer,
                            TqdTaskDialogFormType formType) {
    TqdTaskDialog dialog;
    const int id = ShowTaskDialog(dialog, text, caption, iconKind, buttons, 0, defaultButton, guid, rule, commandLinks,
                                  footer, icon, owner, footerIcon, timeOut, timeOutAnswer, formType);
    return ResultOf(id, dialog.Canceled);
}

int HLShowButtonsDialog(const std::string& text, const std::string& caption, const std::string& iconName,
                        const std::vector<std::string>& buttons, int defaultButton, const std::string& guid,
                        std::uint8_t rule, bool commandLinks, const std::string& footer, THLDialogOwner owner,
                        THLTaskDialogIcon footerIcon, unsigned timeOut, int timeOutAnswer,
                        TqdTaskDialogFormType formType) {
    const THLIcon* icon = nullptr;
    if (!iconName.empty()) {
        HLDialogIcon.LoadFromResourceName(iconName);
        icon = &HLDialogIcon;
    }
    return HLShowButtonsDialogIcon(text, caption, THLTaskDialogIcon::Question, buttons, defaultButton, guid, rule,
                                   commandLinks, footer, icon, owner, footerIcon, timeOut, timeOutAnswer, formType);
}

// --- button sets ---------------------------------------------------------------------------------

std::vector<TqdTaskDialogButton> HLButtonSetButtons(std::uint8_t buttonSet, THLButtonTable table) {
    std::vector<TqdTaskDialogButton> buttons;
    for (const ButtonSetEntry& entry : table == THLButtonTable::Library ? kLibraryButtonSet : kProductButtonSet)
        if (buttonSet & entry.Bit) buttons.push_back(TqdTaskDialogButton{entry.Caption, entry.Id});
    return buttons;
}

std::vector<std::string> HLButtonSetCaptions(std::uint8_t buttonSet, THLButtonTable table) {
    std::vector<std::string> captions;
    for (const TqdTaskDialogButton& button : HLButtonSetButtons(buttonSet, table)) captions.push_back(button.Caption);
    return captions;
}

// Escape, the close box and a close from outside answer Cancel (2): the caller keeps what it had.
int HLShowButtonSetDialogKind(const std::string& text, const std::string& caption, THLTaskDialogIcon iconKind,
                              std::uint8_t buttonSet, const std::string& guid, std::uint8_t rule, const THLIcon* icon,
                              THLDialogOwner owner, unsigned timeOut, int timeOutAnswer, int defaultButton,
                              THLButtonTable table) {
    TqdTaskDialog dialog;
    const int id =
        ShowTaskDialog(dialog, text, caption, iconKind, {}, buttonSet, defaultButton, guid, rule, false, std::string(),
                       icon, owner, THLTaskDialogIcon::None, timeOut, timeOutAnswer, qdftStandard, table);
    if (dialog.Canceled) return mrCancel;
    // A remembered position of the time when the sets were shown as custom buttons: the button there.
    const int position = id - HLDialogIdFirstCustom;
    if (position >= 0 && position < static_cast<int>(dialog.CommonButtons.size()))
        return dialog.CommonButtons[static_cast<std::size_t>(position)].Id;
    return id;
}

int HLShowButtonSetDialogIcon(const std::string& text, const std::string& caption, std::uint8_t buttonSet,
                              const std::string& guid, std::uint8_t rule, const THLIcon* icon, THLDialogOwner owner,
                              unsigned timeOut, int timeOutAnswer, int defaultButton, THLButtonTable table) {
    return HLShowButtonSetDialogKind(text, caption, THLTaskDialogIcon::Question, buttonSet, guid, rule, icon, owner,
                                     timeOut, timeOutAnswer, defaultButton, table);
}

int HLShowButtonSetDialog(const std::string& text, const std::string& caption, const std::string& iconName,
                          std::uint8_t buttonSet, const std::string& guid, std::uint8_t rule, THLDialogOwner owner,
                          unsigned timeOut, int timeOutAnswer, int defaultButton) {
    const THLIcon* icon = nullptr;
    if (!iconName.empty()) {
        HLDialogIcon.LoadFromResourceName(iconName);
        icon = &HLDialogIcon;
    }
    return HLShowButtonSetDialogIcon(text, caption, buttonSet, guid, rule, icon, owner, timeOut, timeOutAnswer,
                                     defaultButton);
}

// --- questions -----------------------------------------------------------------------------------

namespace {
constexpr std::uint8_t kYesNo = HLButtonYes | HLButtonNo;
constexpr std::uint8_t kYesNoCancel = HLButtonYes | HLButtonNo | HLButtonCancel;
} // namespace

bool HLShowQuestionEx(const std::string& text, const std::string& caption, const std::string& guid, std::uint8_t rule,
                      const std::string& iconName, THLDialogOwner owner, unsigned timeOut, int defaultButton) {
    return HLShowButtonSetDialog(text, Or(caption, kCaptionQuestion), Or(iconName, "icoQuestion"), kYesNo, guid, rule,
                                 owner, timeOut, mrYes, defaultButton) == mrYes;
}

bool HLShowQuestionOnForm(THLDialogOwner owner, const std::string& text, const std::string& caption,
                          const std::string& guid, std::uint8_t rule, const std::string& iconName, unsigned timeOut,
                          int defaultButton) {
    return HLShowQuestionEx(text, caption, guid, rule, iconName, owner, timeOut, defaultButton);
}

bool HLShowQuestion(const std::string& text, const std::string& caption, const std::string& guid, std::uint8_t rule,
                    unsigned timeOut, int defaultButton) {
    return HLShowQuestionEx(text, caption, guid, rule, "icoQuestion", nullptr, timeOut, defaultButton);
}

int HLShowQuestionCancelOnForm(THLDialogOwner owner, const std::string& text, const std::string& caption,
                               const std::string& guid, std::uint8_t rule, const std::string& iconName) {
    return HLShowButtonSetDialog(text, Or(caption, kCaptionQuestion), Or(iconName, "icoQuestion"), kYesNoCancel, guid,
                                 rule, owner);
}

// --- messages ------------------------------------------------------------------------------------

void HLShowInfoMessage(const std::string& text, const std::string& caption, const std::string& guid,
                       const std::string& iconName, THLDialogOwner owner) {
    HLShowButtonSetDialog(text, Or(caption, kCaptionInfo), Or(iconName, "icoInfo"), HLButtonOK, guid, 0, owner);
}

void HLShowInfoMessageOnForm(THLDialogOwner owner, const std::string& text, const std::string& caption,
                             const std::string& guid, const std::string& iconName) {
    HLShowInfoMessage(text, caption, guid, iconName, owner);
}

void HLShowInfoMessageEx(const std::string& text, const std::string& caption, const std::string& guid,
                         const std::string& iconName, THLDialogOwner owner, unsigned timeOut) {
    HLShowButtonSetDialog(text, Or(caption, kCaptionInfo), Or(iconName, "icoInfo"), HLButtonOK, guid, 0, owner, timeOut,
                          mrOk);
}

void HLShowWarningMessage(const std::string& text, const std::string& caption, const std::string& guid,
                          unsigned timeOut) {
    HLShowWarningMessageOnForm(nullptr, text, caption, guid, timeOut);
}

void HLShowWarningMessageOnForm(THLDialogOwner owner, const std::string& text, const std::string& caption,
                                const std::string& guid, unsigned timeOut) {
    HLShowButtonSetDialog(text, Or(caption, kCaptionWarning), "icoWarning", HLButtonOK, guid, 0, owner, timeOut, 0);
}

void HLShowErrorMessage(const std::string& text, const std::string& caption, const std::string& guid,
                        THLDialogOwner owner, unsigned timeOut) {
    ++gErrorMessagesShown;
    HLShowButtonSetDialog(text, Or(caption, kCaptionError), "icoError", HLButtonOK, guid, 0, owner, timeOut, 0);
}

bool HLRunReportingFailure(const std::function<bool()>& command, THLDialogOwner owner) {
    const unsigned shown = gErrorMessagesShown;
    std::string failure;
    try {
        return command();
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "Unbekannter Fehler";
    }
    // The engine's own words ("no such table: times") come after a sentence of ours.
    if (gErrorMessagesShown == shown)
        HLShowErrorMessage("Der Vorgang konnte nicht ausgeführt werden.\r\n\r\n" + failure, "Datenbankfehler",
                           std::string(), owner);
    return false;
}

void HLShowErrorMessageOnForm(THLDialogOwner owner, const std::string& text, const std::string& caption,
                              const std::string& guid, unsigned timeOut) {
    HLShowErrorMessage(text, caption, guid, owner, timeOut);
}

// --- confirmations and warning questions ---------------------------------------------------------

int HLShowConfirmationIcon(THLDialogOwner owner, const std::string& text, const std::string& caption,
                           const std::string& guid, std::uint8_t rule, const THLIcon* icon, unsigned timeOut) {
    return HLShowButtonSetDialogIcon(text, Or(caption, kCaptionConfirmation), kYesNoCancel, guid, rule, icon, owner,
                                     timeOut, mrYes);
}

int HLShowConfirmation(THLDialogOwner owner, const std::string& text, const std::string& caption,
                       const std::string& guid, std::uint8_t rule, const std::string& iconName, unsigned timeOut) {
    return HLShowButtonSetDialog(text, Or(caption, kCaptionConfirmation), iconName, kYesNoCancel, guid, rule, owner,
                                 timeOut, mrYes);
}

bool HLShowWarningQuestion(const std::string& text, const std::string& caption, const std::string& guid,
                           std::uint8_t rule, THLDialogOwner owner, unsigned timeOut) {
    return HLShowButtonSetDialog(text, Or(caption, kCaptionWarning), "icoWarning", kYesNoCancel, guid, rule, owner,
                                 timeOut, 0) == mrYes;
}

int HLShowWarningQuestionResult(const std::string& text, const std::string& caption, const std::string& guid,
                                std::uint8_t rule) {
    return HLShowButtonSetDialog(text, Or(caption, kCaptionWarning), "icoWarning", kYesNoCancel, guid, rule);
}

bool HLShowErrorQuestion(const std::string& text, const std::string& caption, const std::string& guid,
                         std::uint8_t rule) {
    return HLShowButtonSetDialog(text, Or(caption, kCaptionError), "icoError", kYesNoCancel, guid, rule) == mrYes;
}

// --- save prompts --------------------------------------------------------------------------------

int HLShowSaveChangesDialog(const std::string& text, const std::string& caption, const std::string& guid,
                            std::uint8_t rule, THLDialogOwner owner) {
    return HLShowButtonsDialog(
        Or(text, "Sie haben Änderungen vorgenommen, wollen Sie diese Änderungen speichern?"),
        Or(caption, kCaptionSaveChanges), "icoSave", {"&Speichern", "Zurück", "&Nicht speichern"}, 0, guid, rule, true,
        "Wenn Sie \"Nicht speichern\" wählen, werden Ihre Änderungen verworfen.", owner, THLTaskDialogIcon::Warning);
}

int HLShowSaveAndCloseDialog(const std::string& text, const std::string& caption, const std::string& guid,
                             std::uint8_t rule, THLDialogOwner owner, int defaultButton) {
    return HLShowButtonsDialog(Or(text, "Sie haben Ihre Änderungen noch nicht gespeichert.\r\n\r\nWollen Sie die "
                                        "Änderungen vor dem Beenden noch speichern?"),
                               Or(caption, kCaptionSaveChanges), "icoSave",
                               {"&Speichern und schließen", "Zurück", "Änderungen &verwerfen und schließen"},
                               defaultButton, guid, rule, true, std::string(), owner);
}

// --- input ---------------------------------------------------------------------------------------

bool HLShowInputDialogOnForm(THLDialogOwner owner, const std::string& caption, const std::string& prompt,
                             std::string& text, bool password, int width) {
    THLInputDialogRequest request;
    request.Owner = owner;
    request.Caption = caption;
    request.Prompt = prompt;
    request.Text = text;
    request.Password = password;
    request.Width = width;
    if (!HLDialogInteraction()->ExecuteInputDialog(request)) return false;
    text = request.Text;
    return true;
}

bool HLShowInputDialog(const std::string& caption, const std::string& prompt, std::string& text, bool password,
                       int width) {
    return HLShowInputDialogOnForm(nullptr, caption, prompt, text, password, width);
}

bool HLShowMemoInputDialogOnForm(THLDialogOwner owner, const std::string& caption, const std::string& prompt,
                                 std::string& text, int width, int memoHeight, bool canSort) {
    THLInputDialogRequest request;
    request.Owner = owner;
    request.Caption = caption;
    request.Prompt = prompt;
    request.Text = text;
    request.Memo = true;
    request.Width = width;
    request.MemoHeight = memoHeight;
    request.CanSort = canSort;
    if (!HLDialogInteraction()->ExecuteInputDialog(request)) return false;
    text = request.Text;
    return true;
}

void HLCloseMessageDialogs(TqdTaskDialogFormType formType) {
    HLDialogInteraction()->CloseMessageDialogs(formType);
}

} // namespace hl
