/*
 * Runs one command of the control program at a terminal and turns its outcome into text and an
 * exit code. HLRunServiceControlCommand first splits off set-database, which takes options, then
 * insists on a single known word and hands it to the service actions, the presenter or the
 * password code. Results are printed on the context's Out and failures on Err. In, Out and Err are
 * dereferenced directly, so the caller must set all three before the call.
 */
#include "servicectl/HLServiceControlCommand.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "servicectl/HLServiceControl.h"
#include "servicectl/HLServiceControlPresenter.h"
#include "servicectl/HLServiceSetDatabase.h"

#include <exception>
#include <istream>
#include <ostream>
#include <termios.h>
#include <unistd.h>

namespace hl {

namespace {

// The words HLIsServiceControlCommand accepts. A word added here also needs its own branch in
// HLRunServiceControlCommand, because a known word that no branch takes ends in SetLoginPassword.
const char* const kCommands[] = {
    "status", "install", "remove", "start", "stop", "pause", "continue", "set-login-password", "set-database", "help"};

// A text of the window (lines broken by CR, CR LF or LF) as lines of the terminal.
std::string Lines(const std::string& text) {
    // CR LF has to be replaced first; if single CRs went first, each CR LF would turn into two
    // line breaks.
    std::string result = StringReplaceAll(text, "\r\n", "\n");
    return StringReplaceAll(result, "\r", "\n");
}

// Ok decides both the stream and the exit code: 0 with the done text, or 1 with caption, text and,
// when there is one, the detail in brackets.
int Report(const THLServiceActionResult& result, const std::string& done, const THLServiceCommandContext& c) {
    if (result.Ok) {
        *c.Out << "horasyncctl: " << done << '\n';
        return 0;
    }
    *c.Err << "horasyncctl: " << result.Caption << '\n' << Lines(result.Text) << '\n';
    if (!result.Detail.empty()) *c.Err << "(" << result.Detail << ")\n";
    return 1;
}

// Echo of the terminal off while the object lives.
class TNoEcho {
public:
    TNoEcho() {
        // When standard input is no terminal, tcgetattr fails, fSaved stays false and neither
        // constructor nor destructor changes anything.
        fSaved = ::tcgetattr(STDIN_FILENO, &fOld) == 0;
        if (!fSaved) return;
        termios quiet = fOld;
        // Only the ECHO bit is cleared, so line editing works as before. TCSAFLUSH also discards
        // input that was typed but not yet read.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    // Restoring in the destructor brings the echo back also when an exception unwinds the block.
    ~TNoEcho() {
        if (fSaved) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &fOld);
    }
    // A copy would restore the saved settings a second time, perhaps after other code had changed
    // the terminal.
    TNoEcho(const TNoEcho&) = delete;
    TNoEcho& operator=(const TNoEcho&) = delete;

private:
    termios fOld{};
    bool fSaved = false;
};

// Drops one CR left over from a CR LF line end, so "abc" and CR gives "abc". An empty line counts
// as read; at the end of the stream the result is false.
bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Returns 0 whatever state the service is in, so a script has to read the printed state and not
// the exit code.
int Status(const THLServiceCommandContext& c) {
    THLServiceControlPresenter presenter(c.ProgramFolder + kHLServiceIniName, c.ProgramFolder + kHLServiceProgramName);
    presenter.Refresh();
    *c.Out << "Dienst: " << kHLServiceName << " (" << kHLServiceDisplayName << ")\n";
    for (const auto& [caption, text] : HLServiceStatusLines(presenter.Labels()))
        *c.Out << caption << ' ' << text << '\n';
    if (presenter.Labels().WarningSSL) *c.Out << "Sie haben die SSL-Verschlüsselung nicht aktiviert\n";
    return 0;
}

// The exit code is 1 and not 2, because the command was well formed and only the rights are
// lacking.
int NeedsRoot(const std::string& command, const THLServiceCommandContext& c) {
    *c.Err << "horasyncctl: " << command << " needs root rights; nothing was changed. Run it as root, for example: "
           << "sudo " << c.ProgramFolder << "horasyncctl " << command << '\n';
    return 1;
}

// The password is read before the settings file is touched, so two differing entries leave the
// file as it was. An empty line is a valid entry and leads to the "was removed" message.
int SetLoginPassword(const THLServiceCommandContext& c) {
    const std::string ini = c.ProgramFolder + kHLServiceIniName;
    std::string password, error;
    if (!HLReadPassword(*c.In, c.InIsTerminal, *c.Err, password, error)) {
        *c.Err << "horasyncctl: " << error << "; the password was not changed\n";
        return 1;
    }
    try {
        HLSetLoginPassword(ini, password);
    } catch (const std::exception& e) {
        *c.Err << "horasyncctl: " << e.what() << '\n';
        return 1;
    }
    *c.Out << "horasyncctl: the login password " << (password.empty() ? "was removed from " : "was written to ") << ini
           << '\n';
    // The comparison takes in states 4 to 7, so the hint also appears for a paused service; for 0
    // to 3 (not found, stopped, start or stop pending) it is left out.
    if (ServiceGetStatus(std::string(), kHLServiceName) >= kHLServiceRunning)
        *c.Out << "horasyncctl: restart the service to use it: horasyncctl stop && horasyncctl start\n";
    return 0;
}

// Has two uses. Without a kind the parser lets only --test through, and the stored connection is
// tried with nothing written. With a kind the password is read, the connection text built, tried
// if --test was given, and written last.
int SetDatabase(const std::vector<std::string>& words, const THLServiceCommandContext& c) {
    THLServiceDatabaseOptions options;
    std::string error;
    if (!HLParseSetDatabaseArgs(words, options, error)) {
        *c.Err << "horasyncctl: " << error << "\n" << HLSetDatabaseUsage();
        return 2;
    }
    const std::string ini = c.ProgramFolder + kHLServiceIniName;
    try {
        if (options.Kind == hldbUnknown) {
            const THLDatabaseTest test = HLTestDatabaseConnection(HLStoredDatabaseConnection(ini));
            (test.Connected ? *c.Out : *c.Err) << "horasyncctl: " << HLDatabaseTestText(test) << '\n';
            return test.Connected ? 0 : 1;
        }
        std::string password;
        if (!HLReadPassword(*c.In, c.InIsTerminal, *c.Err, password, error,
                            "Password of the database user " + options.User, false)) {
            *c.Err << "horasyncctl: " << error << "; nothing was written\n";
            return 1;
        }
        const std::string params = HLServiceDatabaseParams(options, password);
        // The trial comes before the write: when the connection does not open or its schema level
        // cannot be read, the file keeps its old connection.
        if (options.Test) {
            const THLDatabaseTest test = HLTestDatabaseConnection(params);
            if (!test.Connected) {
                *c.Err << "horasyncctl: " << HLDatabaseTestText(test) << "; nothing was written\n";
                return 1;
            }
            *c.Out << "horasyncctl: " << HLDatabaseTestText(test) << '\n';
        }
        HLSetDatabaseConnection(ini, params);
    } catch (const std::exception& e) {
        *c.Err << "horasyncctl: " << e.what() << '\n';
        return 1;
    }
    *c.Out << "horasyncctl: the connection to the " << HLDBGetDatabaseTypeName(options.Kind) << " database "
           << options.Database << " was written to " << ini << '\n';
    if (ServiceGetStatus(std::string(), kHLServiceName) >= kHLServiceRunning)
        *c.Out << "horasyncctl: restart the service to use it: horasyncctl stop && horasyncctl start\n";
    return 0;
}

} // namespace

std::string HLServiceControlUsage() {
    // The set-database lines come from HLSetDatabaseUsage, which also serves alone after wrong
    // set-database options.
    return "Usage: horasyncctl [command]\n"
           "Without a command the service control window opens.\n"
           "\n"
           "Commands:\n"
           "  status              show the service's state and its status\n"
           "  install             install the service (root): it runs as the system user horasync\n"
           "  remove              remove the service (root)\n"
           "  start               start the service, or continue it when it is paused\n"
           "  stop                stop the service\n"
           "  pause               pause the service: it stops serving and keeps running\n"
           "  continue            continue the paused service\n"
           "  set-login-password  write the login password of the server into horasync.ini, read from the\n"
           "                      terminal without echo or as one line from standard input\n" +
           HLSetDatabaseUsage();
}

bool HLIsServiceControlCommand(const std::string& word) {
    // The comparison is exact, so "Status" or "--help" is no command word and leads to the usage
    // text.
    for (const char* command : kCommands)
        if (word == command) return true;
    return false;
}

// When the result is false, password may already hold a first entry, so callers must use it only
// after true.
bool HLReadPassword(std::istream& in, bool terminal, std::ostream& err, std::string& password, std::string& error,
                    const std::string& prompt, bool repeat) {
    // Piped input gets no prompt and no repetition, whatever repeat says; an empty line is taken
    // as an empty password.
    if (!terminal) {
        if (ReadLine(in, password)) return true;
        error = "no password on standard input";
        return false;
    }
    std::string again;
    bool read = false;
    {
        // The object lives only in this inner block, so the echo is back before an error is
        // reported.
        TNoEcho quiet;
        err << prompt << ": " << std::flush;
        read = ReadLine(in, password);
        if (repeat) {
            err << "\nRepeat the password: " << std::flush;
            // After a failed first entry the second is not read, and the failure is kept.
            read = read && ReadLine(in, again);
        } else {
            // With a single entry the copy lets the comparison further down succeed.
            again = password;
        }
        // The Enter key was not echoed either, so the line break is written here.
        err << '\n';
    }
    if (!read) {
        error = "no password was entered";
        return false;
    }
    if (password != again) {
        error = "the two entries differ";
        return false;
    }
    return true;
}

int HLRunServiceControlCommand(const std::vector<std::string>& args, const THLServiceCommandContext& c) {
    // Comes before the size check because this command takes further words. The command word
    // itself is cut off, so the parser starts at the kind or the first option.
    if (!args.empty() && args[0] == "set-database") return SetDatabase({args.begin() + 1, args.end()}, c);
    // Extra words are refused rather than ignored: "status now" ends here with 2, as does an empty
    // list.
    if (args.size() != 1 || !HLIsServiceControlCommand(args[0])) {
        *c.Err << HLServiceControlUsage();
        return 2;
    }
    const std::string& command = args[0];
    const std::string ini = c.ProgramFolder + kHLServiceIniName;
    if (command == "help") {
        *c.Out << HLServiceControlUsage();
        return 0;
    }
    if (command == "status") return Status(c);
    if (command == "install") {
        // Of the commands dispatched here, install and remove are the two that are stopped without
        // root rights; the others go straight to their action.
        if (!c.System.IsRoot()) return NeedsRoot(command, c);
        return Report(HLServiceInstallAction(c.ProgramFolder, c.System),
                      std::string("the service ") + kHLServiceName + " is installed and runs as the user " +
                          kHLServiceAccount + "; start it with: horasyncctl start",
                      c);
    }
    if (command == "remove") {
        if (!c.System.IsRoot()) return NeedsRoot(command, c);
        return Report(HLServiceUninstallAction(c.System), std::string("the service ") + kHLServiceName + " is removed",
                      c);
    }
    if (command == "start") return Report(HLServiceStartAction(ini), "the service runs", c);
    if (command == "stop") return Report(HLServiceStopAction(), "the service is stopped", c);
    if (command == "pause") return Report(HLServicePauseAction(), "the service is paused", c);
    if (command == "continue") return Report(HLServiceContinueAction(), "the service runs again", c);
    // Only set-login-password is left at this point, since set-database was taken at the top.
    return SetLoginPassword(c);
}

} // namespace hl
