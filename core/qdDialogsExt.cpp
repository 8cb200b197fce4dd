// The library's message dialogs on the button-set core with the library's button table.
#include "core/qdDialogsExt.h"

namespace hl {

namespace {

// Returns a reference to one of its two arguments. A literal passed as fallback becomes a
// temporary that lives to the end of the full expression, which is enough inside a call; do not
// bind the result to a name.
const std::string& Or(const std::string& value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

// Loads into the one shared HLDialogIcon, so a pointer from an earlier call shows the newer
// picture after the next load. An empty name gives null and leaves the shared icon as it is.
const THLIcon* Named(const std::string& iconName) {
    if (iconName.empty()) return nullptr;
    HLDialogIcon.LoadFromResourceName(iconName);
    return &HLDialogIcon;
}

const std::string kTitleQuestion = "Frage", kTitleInfo = "Hinweis", kTitleConfirmation = "Bestätigung",
                  kTitleError = "Fehler";

} // namespace

// All dialogs below end in this function, and the library's button table is chosen here.
int ShowDialogIcon(const std::string& text, const std::string& instruction, THLTaskDialogIcon iconKind,
                   std::uint8_t buttonSet, const std::string& guid, std::uint8_t rule, const THLIcon* icon,
                   THLDialogOwner owner, unsigned timeOut, int timeOutAnswer, int defaultButton) {
    return HLShowButtonSetDialogKind(text, instruction, iconKind, buttonSet, guid, rule, icon, owner, timeOut,
                                     timeOutAnswer, defaultButton, THLButtonTable::Library);
}

int ShowDialog(const std::string& text, const std::string& instruction, const std::string& iconName,
               std::uint8_t buttonSet, const std::string& guid, std::uint8_t rule, THLDialogOwner owner,
               unsigned timeOut, int timeOutAnswer, int defaultButton) {
    // Named runs while the arguments are built, so the icon is loaded before the dialog opens.
    return ShowDialogIcon(text, instruction, THLTaskDialogIcon::Question, buttonSet, guid, rule, Named(iconName), owner,
                          timeOut, timeOutAnswer, defaultButton);
}

bool ShowQuestionOnForm(THLDialogOwner owner, const std::string& text, const std::string& title,
                        const std::string& guid, std::uint8_t rule, const std::string& iconName, unsigned timeOut,
                        int defaultButton) {
    // Only mrYes counts as true: No and Escape (Cancel) give false, while a count-down that runs
    // out answers mrYes and so gives true.
    return ShowDialog(text, Or(title, kTitleQuestion), Or(iconName, "icoQuestion"), HLButtonYes | HLButtonNo, guid,
                      rule, owner, timeOut, mrYes, defaultButton) == mrYes;
}

void ShowInfoMessageEx(const std::string& text, const std::string& title, const std::string& guid,
                       const std::string& iconName, THLDialogOwner owner, unsigned timeOut) {
    ShowDialog(text, Or(title, kTitleInfo), Or(iconName, "icoInfo"), HLButtonOK, guid, 0, owner, timeOut, mrOk, 0);
}

void ShowInfoMessage(const std::string& text, const std::string& title, const std::string& guid,
                     const std::string& iconName, THLDialogOwner owner) {
    ShowInfoMessageEx(text, title, guid, iconName, owner, 0);
}

void ShowInfoMessageOnForm(THLDialogOwner owner, const std::string& text, const std::string& title,
                           const std::string& guid, const std::string& iconName) {
    ShowInfoMessageEx(text, title, guid, iconName, owner, 0);
}

int ShowConfirmationIcon(const std::string& text, const std::string& title, const std::string& guid, std::uint8_t rule,
                         const THLIcon* icon, unsigned timeOut) {
    // The caller's icon wins; Named runs only without one, so otherwise the shared icon keeps its
    // picture.
    const THLIcon* shown = icon ? icon : Named("icoQuestion");
    // The raw answer goes back because the caller has to tell No from Cancel.
    return ShowDialogIcon(text, Or(title, kTitleConfirmation), THLTaskDialogIcon::Question,
                          HLButtonYes | HLButtonNo | HLButtonCancel, guid, rule, shown, nullptr, timeOut, mrYes, 0);
}

void ShowErrorMessage(const std::string& text, const std::string& title, const std::string& guid, THLDialogOwner owner,
                      unsigned timeOut) {
    // The time-out answer can stay 0 here, since the result is dropped.
    ShowDialog(text, Or(title, kTitleError), "icoError", HLButtonOK, guid, 0, owner, timeOut, 0, 0);
}

void ShowErrorMessageOnForm(THLDialogOwner owner, const std::string& text, const std::string& title,
                            const std::string& guid, unsigned timeOut) {
    ShowErrorMessage(text, title, guid, owner, timeOut);
}

} // namespace hl
