#pragma once
// The library's message dialogs: the same task dialog, remember box and count-down as the product's
// (core/qdHLDialogsExt.h), with the library's button table for the button sets (row order OK, Yes, No, Cancel,
// Retry, Close; "OK", "Abbrechen", "S&chließen"; Close answers mrLibraryClose) and the library's defaults. The
// title argument is the dialog's instruction line. Escape and the close box answer Cancel (2). Main thread only.
#include "core/qdHLDialogsExt.h"

namespace hl {

// The answer (the modal result of the pressed button).
int ShowDialogIcon(const std::string& text, const std::string& instruction, THLTaskDialogIcon iconKind,
                   std::uint8_t buttonSet, const std::string& guid = std::string(), std::uint8_t rule = 0,
                   const THLIcon* icon = nullptr, THLDialogOwner owner = nullptr, unsigned timeOut = 0,
                   int timeOutAnswer = 0, int defaultButton = 0);
// As above with a named icon (empty: none) on the question kind.
int ShowDialog(const std::string& text, const std::string& instruction, const std::string& iconName,
               std::uint8_t buttonSet, const std::string& guid = std::string(), std::uint8_t rule = 0,
               THLDialogOwner owner = nullptr, unsigned timeOut = 0, int timeOutAnswer = 0, int defaultButton = 0);

// Yes and No (time-out answer Yes); true on Yes.
bool ShowQuestionOnForm(THLDialogOwner owner, const std::string& text, const std::string& title = std::string(),
                        const std::string& guid = std::string(), std::uint8_t rule = 0,
                        const std::string& iconName = std::string(), unsigned timeOut = 0, int defaultButton = 0);
// OK (time-out answer OK).
void ShowInfoMessageEx(const std::string& text, const std::string& title = std::string(),
                       const std::string& guid = std::string(), const std::string& iconName = std::string(),
                       THLDialogOwner owner = nullptr, unsigned timeOut = 0);
void ShowInfoMessage(const std::string& text, const std::string& title = std::string(),
                     const std::string& guid = std::string(), const std::string& iconName = std::string(),
                     THLDialogOwner owner = nullptr);
void ShowInfoMessageOnForm(THLDialogOwner owner, const std::string& text, const std::string& title = std::string(),
                           const std::string& guid = std::string(), const std::string& iconName = std::string());
// Yes, No and Cancel (time-out answer Yes), no owner; the answer (6, 7 or 2).
int ShowConfirmationIcon(const std::string& text, const std::string& title = std::string(),
                         const std::string& guid = std::string(), std::uint8_t rule = 0, const THLIcon* icon = nullptr,
                         unsigned timeOut = 0);
// OK with the error icon.
void ShowErrorMessage(const std::string& text, const std::string& title = std::string(),
                      const std::string& guid = std::string(), THLDialogOwner owner = nullptr, unsigned timeOut = 0);
void ShowErrorMessageOnForm(THLDialogOwner owner, const std::string& text, const std::string& title = std::string(),
                            const std::string& guid = std::string(), unsigned timeOut = 0);

} // namespace hl
