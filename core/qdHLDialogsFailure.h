#pragma once
// A user's command that fails with an exception: the failure shown once as a message dialog and the command ended
// with false, so that a window's slot never lets an exception escape.
#include "core/qdHLDialogsExtInteraction.h"

#include <functional>

namespace hl {

// Runs a user's command (a save behind a button or key) and gives its result. An exception it raises ends in false
// after an error message "Datenbankfehler" with a sentence of ours and its text, unless an error message was shown
// while it ran (the database layer shows its failures before passing them on); the dialog keeps what was typed.
bool HLRunReportingFailure(const std::function<bool()>& command, THLDialogOwner owner = nullptr);

} // namespace hl
