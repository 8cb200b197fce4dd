/*
 * Turns numeric result codes into readable texts and holds two process-wide developer flags. Both
 * lookups walk a small constant table for the exact code and build a fallback text with the number
 * when nothing matches. OleExceptionToText joins an error's message, source and code and appends
 * what FacilityText makes of the same code.
 */
#include "core/qdFuncsErrors.h"

#include "core/HLRunTime.h"

#include <string_view>

namespace hl {

// Atomic, so one thread may set a switch while others read it.
std::atomic<bool> HLDeveloperSwitch{false};
std::atomic<bool> HLMainDeveloperSwitch{false};

bool IsDeveloperWorkstation(bool /*domainTest*/) {
    return HLDeveloperSwitch.load();
}

bool IsMainDeveloper() {
    return HLMainDeveloperSwitch.load();
}

namespace {

struct TCodeText {
    int code;
    std::string_view text;
};

// Codes in the gaps, such as 1 or 4, fall through to the general text of ShellExecuteErrorText.
constexpr TCodeText kShellErrorTexts[] = {
    {0, "Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig"},
    {2, "Datei wurde nicht gefunden."},
    {3, "Verzeichnis wurde nicht gefunden."},
    {5, "Fehler beim gemeinsamen Zugriff auf eine Datei im Netz oder Fehler beim Zugriff auf eine gesperrte Datei im "
        "Netz."},
    {6, "Bibliothek forderte separate Datensegmente für jede Task an."},
    {8, "Zuwenig Speicher, um die Anwendung zu starten."},
    {10, "Falsche Windows-Version."},
    {11, "Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der EXE-Datei."},
    {12, "Anwendung für ein anderes Betriebssystem."},
    {13, "Anwendung für MS-DOS 4.0."},
    {14, "Typ der ausführbaren Datei unbekannt."},
    {15, "Versuch, eine Real-Mode-Anwendung (für eine frühere Windows-Version) zu laden."},
    {16, "Versuch, eine zweite Instanz einer ausführbaren Datei mit mehreren Datensegmenten die nicht als nur lesbar "
         "gekennzeichnet waren, zu laden."},
    {19, "Versuch, eine komprimierte ausführbare Datei zu laden.\rDie Datei muss dekomprimiert werden, bevor sie "
         "geladen werden kann."},
    {20, "Ungültige dynamische Linkbibliothek (DLL).\rEine der DLLs, die benötigt wurde, um die Anwendung "
         "auszuführen, war beschädigt."},
};

constexpr TCodeText kFacilityNames[] = {
    {0, "Null"},    {1, "RPC"},        {2, "Dispatch"}, {3, "Storage"},  {4, "ITF"},          {7, "Win32"},
    {8, "Windows"}, {9, "SSPI"},       {10, "Control"}, {11, "Cert"},    {12, "Internet"},    {13, "Media Server"},
    {14, "MSMQ"},   {15, "Setup API"}, {16, "SCard"},   {17, "MTS (?)"}, {109, "Visual C++"}, {119, "VDI (?)"},
    {769, "IC"},    {2047, "Backup"},  {2048, "EDB"},   {2304, "MDSI"},
};

} // namespace

std::string ShellExecuteErrorText(int code) {
    for (const TCodeText& entry : kShellErrorTexts)
        if (entry.code == code) return std::string(entry.text);
    return "Ein Unbekannter Fehler ist aufgetreten. (" + IntToStr(code) + ")";
}

std::string FacilityText(std::int32_t errorCode) {
    // Made unsigned before the shift, so the sign bit of a failure code is not copied down.
    // 0x80070005 shifted by 16 is 0x8007; the 13-bit mask drops the top bit and leaves 7, "Win32".
    const int facility = static_cast<int>((static_cast<std::uint32_t>(errorCode) >> 16) & 0x1FFFu);
    for (const TCodeText& entry : kFacilityNames)
        if (entry.code == facility) return "Facility: " + std::string(entry.text) + " Code: " + IntToStr(facility);
    // An unlisted facility 5 reads "Facility: 0005 Code: 5".
    return "Facility: " + IntToHex(static_cast<std::uint64_t>(facility), 4) + " Code: " + IntToStr(facility);
}

std::string OleExceptionToText(const EOleException& error) {
    const std::int32_t code = error.ErrorCode();
    // The cast to 32 bits unsigned keeps a negative code at eight digits instead of sign-extending
    // it: -2147352567 prints as 80020009.
    return error.Message() + "\r\nSource: " + error.Source() + "\r\nError Code: " + IntToStr(code) + " [" +
           IntToHex(static_cast<std::uint32_t>(code), 8) + "]\r\n" + FacilityText(code);
}

} // namespace hl
