/*
 * Reads two system-wide numbers and asks for a delete code through a replaceable number dialog.
 * Both reads turn a standard exception into 0, so a caller cannot tell a failed read from a stored
 * 0. HLAskDeleteCode asks through InputNumber, which takes the installed dialog or, while none is
 * set, the default one. The installed dialog is shared by the whole program and has no lock.
 */
#include "funcs/HLFuncsSystemFlags.h"

#include "core/HLRandom.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLSettingsOfContext.h"

#include <exception>
#include <utility>

namespace hl {

namespace {

// A static inside the function is built on first use, so the order in which source files are
// initialised does not matter.
THLInputNumberFunc& InstalledInputNumber() {
    static THLInputNumberFunc dialog;
    return dialog;
}

// The default number input: the input dialog of the interaction interface; a text that is no number reads as 0,
// and the number is kept within the limits.
bool DefaultInputNumber(THLDialogOwner owner, const std::string& caption, const std::string& label, int& value,
                        int minimum, int maximum, const std::string&, const std::string& infoText) {
    std::string text = IntToStr(value);
    const std::string prompt = infoText.empty() ? label : label + "\r\n\r\n" + infoText;
    if (!HLShowInputDialogOnForm(owner, caption, prompt, text, false, 0)) return false;
    int entered = StrToIntDef(Trim(text), 0);
    // With limits 1 and 50 an entry of 70 becomes 50, and "abc", read as 0, becomes 1. The
    // caller's value is written only after OK; cancel leaves it as it was.
    if (minimum > 0 && entered < minimum) entered = minimum;
    if (maximum > 0 && entered > maximum) entered = maximum;
    value = entered;
    return true;
}

int ReadSystemInteger(const std::string& column, THLADConnection& connection) {
    try {
        return HLDBReadSystemValue(column, 0, &connection);
    } catch (const std::exception&) {
        return 0;
    }
}

int RandomDigit() {
    return HLRandomInt(1, 9);
}

} // namespace

int HLGetUsePassword(THLADConnection& connection) {
    return ReadSystemInteger("usepassword", connection);
}

int HLGetWorkgroupMode(THLADConnection& connection) {
    try {
        return static_cast<int>(HLConfigWorkgroupMode(&connection));
    } catch (const std::exception&) {
        return 0;
    }
}

void HLSetInputNumberDialog(THLInputNumberFunc dialog) {
    InstalledInputNumber() = std::move(dialog);
}

bool InputNumber(THLDialogOwner owner, const std::string& caption, const std::string& label, int& value, int minimum,
                 int maximum, const std::string& displayFormat, const std::string& infoText) {
    const THLInputNumberFunc& dialog = InstalledInputNumber();
    if (dialog) return dialog(owner, caption, label, value, minimum, maximum, displayFormat, infoText);
    return DefaultInputNumber(owner, caption, label, value, minimum, maximum, displayFormat, infoText);
}

bool HLAskDeleteCode(THLDialogOwner owner, const std::string& what, const TSysConfiguration* settings) {
    if (!HLSystemSetting(settings, &TSysConfiguration::ProjectsDeleteAskForCode)) return true;
    // Both digits are at least 1, so the code lies between 11 and 99 and cannot equal the 0 that
    // value starts with.
    const int code = RandomDigit() * 10 + RandomDigit();
    int value = 0;
    // The code is drawn once and stays the same for every attempt. value is kept between attempts,
    // so a wrong entry is the preset of the next prompt.
    for (;;) {
        if (!InputNumber(owner, "Löschcodeabfrage", Format("Löschcode: %d", code), value, 0, 99, std::string(),
                         Format("Bitte geben Sie den angezeigten Code ein, um %s zu löschen.", what)))
            return false;
        if (value == code) return true;
        HLShowInfoMessageOnForm(owner,
                                "Das war nicht der richtige Code, bitte geben Sie den Code erneut ein.\r\r" +
                                    Format("Der korrekte Code ist: %d.", code),
                                "Falscher Löschcodeabfrage", "icoStop", "icoInfo");
    }
}

} // namespace hl
