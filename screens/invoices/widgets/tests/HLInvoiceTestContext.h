#pragma once
// The opener's context a test opens the invoice area's windows in, as the programs' contexts are made: the user
// (rights by the rules), the module switches of the settings, the connection, the desktop's dialogs and the
// outputs given (the desktop's when none are). The connection and settings must outlive it.
#include "core/qdHLDialogsExtInteraction.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/widgets/HLFRQtOutputs.h"

#include <memory>
#include <string>

namespace hl::test {

inline std::shared_ptr<const THLDesktopContext>
InvoiceOpenerContext(const THLUserContext& user, THLADConnection& connection, const TSysConfiguration& settings,
                     THLDocumentPrintOutputs* outputs = nullptr, const TConfiguration* userSettings = nullptr) {
    static THLQtDocumentPrintOutputs desktop;
    auto context = std::make_shared<THLDesktopContext>();
    context->User = THLDesktopUser(user, [user](const std::string& right) { return user.HoldsRight(right); });
    context->Modules = HLModuleSwitchesOf(&settings);
    context->Settings = {&settings, userSettings};
    context->Connections.Main = &connection;
    context->Interaction = HLDialogInteraction();
    context->Outputs = outputs ? outputs : &desktop;
    return context;
}

} // namespace hl::test
