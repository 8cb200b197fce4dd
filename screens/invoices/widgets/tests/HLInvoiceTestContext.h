#pragma once
// The user of the invoice area's window tests as the program logs him in, and the opener's context a test opens
// the windows in: the program's context in which he logged in (his row, the rights of his groups by the rules, the
// settings the program read), the desktop's dialogs and the outputs given (the desktop's when none are).
#include "core/qdHLDialogsExtInteraction.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/widgets/HLFRQtOutputs.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRights.h"

#include <memory>
#include <string>
#include <vector>

namespace hl::test {

inline std::shared_ptr<const THLDesktopContext> InvoiceOpenerContext(TProgramStart& start, const std::string& userNr,
                                                                     THLDocumentPrintOutputs* outputs = nullptr) {
    static THLQtDocumentPrintOutputs desktop;
    return start.ContextPtr(userNr, {.Outputs = outputs ? outputs : &desktop});
}

// The user as the program logs him in, acting in the settings it read.
inline THLUserContext ProgramUser(TProgramStart& start, const std::string& userNr) {
    return start.Context(userNr).User.Context();
}
// His own rights group holds exactly the rights given (his row made when there is none); then he logs in.
inline THLUserContext ProgramUserWithRights(TProgramStart& start, const std::string& userNr,
                                            const std::vector<std::string>& rights) {
    (void)LoginWithOwnRights(start.Connection(), userNr, rights);
    return ProgramUser(start, userNr);
}
// Rights given to his own group, or taken from it with every right that grants them; then he logs in again.
inline void GrantInProgram(TProgramStart& start, THLUserContext& user, const std::vector<std::string>& rights) {
    GrantRights(&start.Connection(), user.UserNr, rights);
    user = ProgramUser(start, user.UserNr);
}
inline void WithdrawInProgram(TProgramStart& start, THLUserContext& user, const std::vector<std::string>& rights) {
    WithdrawRightsByRules(&start.Connection(), user.UserNr, rights);
    user = ProgramUser(start, user.UserNr);
}

} // namespace hl::test
