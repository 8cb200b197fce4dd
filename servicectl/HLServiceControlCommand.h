#pragma once
// The control program without a window: "horasyncctl status|install|remove|start|stop|pause|continue|
// set-login-password|set-database", for servers without a desktop. Each command does what the window's button does and
// prints what the window would show.
#include "servicectl/HLServiceActions.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace hl {

struct THLServiceCommandContext {
    std::string ProgramFolder; // with a trailing "/"; the settings file and the service program lie there
    THLServiceSystem System;
    std::istream* In = nullptr;
    bool InIsTerminal = false; // the password is then asked twice without echo
    std::ostream* Out = nullptr;
    std::ostream* Err = nullptr;
};

// True for the words above (and "help"); the program opens its window for no word at all.
bool HLIsServiceControlCommand(const std::string& word);
// Runs one command; the exit code: 0 done, 1 failed, 2 wrong use.
int HLRunServiceControlCommand(const std::vector<std::string>& args, const THLServiceCommandContext& context);
// The usage text.
std::string HLServiceControlUsage();

// Reads a password: from a terminal twice without echo (prompts on err), else one line of the stream.
// False, with the reason in error, when the two entries differ or nothing could be read.
// The prompt names what is asked for; a password that is not new is asked once (repeat false).
bool HLReadPassword(std::istream& in, bool terminal, std::ostream& err, std::string& password, std::string& error,
                    const std::string& prompt = "New login password", bool repeat = true);

} // namespace hl
