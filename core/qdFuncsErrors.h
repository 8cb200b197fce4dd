#pragma once
// Error texts of qdFuncs (German texts for the result codes of starting a document or program through the shell,
// a readable text for automation errors of office programs) and the developer switches, with which the program
// shows diagnostics, messages and options meant only for its developers.
#include "core/HLException.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace hl {

// --- developer switches ---------------------------------------------------------------------------------------------
// Process-wide, off by default. With both off the program behaves as it does for every user.
extern std::atomic<bool> HLDeveloperSwitch;
// The narrower switch for the few diagnostics meant for the main developer only.
extern std::atomic<bool> HLMainDeveloperSwitch;

// HLDeveloperSwitch. The domain-test flag is kept for the callers and makes no difference.
bool IsDeveloperWorkstation(bool domainTest = true);
// HLMainDeveloperSwitch.
bool IsMainDeveloper();

// --- error texts ----------------------------------------------------------------------------------------------------
// The German text of a shell start result code; any code without a text gives
// "Ein Unbekannter Fehler ist aufgetreten. (<code>)".
std::string ShellExecuteErrorText(int code);

// An automation error raised by an office program: its message, the source that raised it and its 32-bit error
// code.
class EOleException : public Exception {
public:
    EOleException(const std::string& message, std::int32_t errorCode, const std::string& source)
        : Exception(message), fErrorCode(errorCode), fSource(source) {}
    std::int32_t ErrorCode() const { return fErrorCode; }
    const std::string& Source() const { return fSource; }

private:
    std::int32_t fErrorCode;
    std::string fSource;
};

// The facility of an error code (bits 16 to 28): "Facility: <name> Code: <facility>" for a known facility, else
// "Facility: <facility as four hexadecimal digits> Code: <facility>".
std::string FacilityText(std::int32_t errorCode);
// Message, CR LF, "Source: " + source, CR LF, "Error Code: <decimal> [<eight hexadecimal digits>]", CR LF,
// FacilityText of the code.
std::string OleExceptionToText(const EOleException& error);

} // namespace hl
