#pragma once
// The one way a window's or list's context is made from its opener's (funcs/HLFuncsDesktopContext.h): the same
// settings, module switches, connections, clock, interaction and outputs, narrowed only where the window acts for
// another user or on another connection.
#include "funcs/HLFuncsDesktopContext.h"

#include <memory>

namespace hl {

// The opener's context narrowed to the user given where the window acts for another user (that user with the rules'
// rights; the opener's own user keeps the opener's rights test) and to the connection given as its main connection;
// the opener itself when neither differs. Null without an opener: a context without the program's settings is made
// only by the programs' start (HLDesktopContextOfProgram) and the tests' builder.
std::shared_ptr<const THLDesktopContext> HLNarrowContext(const std::shared_ptr<const THLDesktopContext>& opener,
                                                         const THLUserContext* user,
                                                         THLADConnection* connection = nullptr);

} // namespace hl
