/*
 * Compares the German error texts and the developer switches with fixed expectations. Codes go in
 * as numbers and come back as text: a start error as a whole sentence, an OLE code split into its
 * facility and embedded in a longer message. The switches are program-wide variables, so the test
 * that writes them checks the defaults first.
 */
#include "core/qdFuncsErrors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace hl;

namespace {

struct TShellRow {
    // Codes without a text of their own, such as 1, 31 and -7, share one sentence that repeats the
    // code in decimal, sign included.
    int code;
    // Compared byte by byte: the umlauts need the same encoding here and in the program, and the
    // long texts of 19 and 20 break their line with a lone carriage return.
    std::string expected;
};

TEST(qdFuncsErrors, ShellExecuteErrorText) {
    const TShellRow rows[] = {
        {0, "Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig"},
        {2, "Datei wurde nicht gefunden."},
        {3, "Verzeichnis wurde nicht gefunden."},
        {5, "Fehler beim gemeinsamen Zugriff auf eine Datei im Netz oder Fehler beim Zugriff auf eine gesperrte Datei "
            "im Netz."},
        {6, "Bibliothek forderte separate Datensegmente für jede Task an."},
        {8, "Zuwenig Speicher, um die Anwendung zu starten."},
        {10, "Falsche Windows-Version."},
        {11, "Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der EXE-Datei."},
        {12, "Anwendung für ein anderes Betriebssystem."},
        {13, "Anwendung für MS-DOS 4.0."},
        {14, "Typ der ausführbaren Datei unbekannt."},
        {15, "Versuch, eine Real-Mode-Anwendung (für eine frühere Windows-Version) zu laden."},
        {16, "Versuch, eine zweite Instanz einer ausführbaren Datei mit mehreren Datensegmenten die nicht als nur "
             "lesbar gekennzeichnet waren, zu laden."},
        {19, "Versuch, eine komprimierte ausführbare Datei zu laden.\r"
             "Die Datei muss dekomprimiert werden, bevor sie geladen werden kann."},
        {20, "Ungültige dynamische Linkbibliothek (DLL).\r"
             "Eine der DLLs, die benötigt wurde, um die Anwendung auszuführen, war beschädigt."},
        {31, "Ein Unbekannter Fehler ist aufgetreten. (31)"},
        {1, "Ein Unbekannter Fehler ist aufgetreten. (1)"},
        {-7, "Ein Unbekannter Fehler ist aufgetreten. (-7)"},
    };
    for (const TShellRow& row : rows) EXPECT_EQ(ShellExecuteErrorText(row.code), row.expected) << row.code;
}

struct TFacilityRow {
    // Unsigned, because a value like 0x80070005 does not fit a signed 32-bit number and would be
    // refused in braces; the call converts it.
    std::uint32_t code;
    std::string expected;
};

// The facility is the 13 bits from bit 16 up: 0x80070005 gives 0x0007, so 7, and 0x9FFF0000 gives
// 0x1FFF, so 8191. A facility without a name shows as four hex digits, then in decimal: 002A and
// 42.
TEST(qdFuncsErrors, FacilityTextNamesTheFacilityAndRepeatsItsNumber) {
    const TFacilityRow rows[] = {
        {0x80070005, "Facility: Win32 Code: 7"},         {0x80050001, "Facility: 0005 Code: 5"},
        {0x80020009, "Facility: Dispatch Code: 2"},      {0x00000000, "Facility: Null Code: 0"},
        {0x800D0000, "Facility: Media Server Code: 13"}, {0x806D1234, "Facility: Visual C++ Code: 109"},
        {0x87FF0000, "Facility: Backup Code: 2047"},     {0x89000000, "Facility: MDSI Code: 2304"},
        {0x802A0000, "Facility: 002A Code: 42"},         {0x9FFF0000, "Facility: 1FFF Code: 8191"}, // 13 bits kept
        {0xE0010000, "Facility: RPC Code: 1"}, // bits above 28 do not count
    };
    for (const TFacilityRow& row : rows)
        EXPECT_EQ(FacilityText(static_cast<std::int32_t>(row.code)), row.expected) << std::hex << row.code;
}

TEST(qdFuncsErrors, OleExceptionToText) {
    struct TRow {
        std::uint32_t code;
        // The code appears twice, as a signed decimal and as eight hex digits: 0x80020009 minus
        // 2^32 is -2147352567. Lines are joined by CR LF, with none after the facility.
        std::string expected;
    };
    const TRow rows[] = {
        {0x80020009, "Zugriff verweigert\r\nSource: Excel\r\nError Code: -2147352567 [80020009]\r\n"
                     "Facility: Dispatch Code: 2"},
        {0x00000042, "Zugriff verweigert\r\nSource: Excel\r\nError Code: 66 [00000042]\r\nFacility: Null Code: 0"},
    };
    for (const TRow& row : rows) {
        const EOleException error("Zugriff verweigert", static_cast<std::int32_t>(row.code), "Excel");
        EXPECT_EQ(OleExceptionToText(error), row.expected);
    }
}

TEST(qdFuncsErrors, DeveloperSwitchesAreOffByDefaultAndIndependent) {
    // These defaults hold just until the loop below writes the switches, so they have to be
    // checked first.
    EXPECT_FALSE(IsDeveloperWorkstation(true));
    EXPECT_FALSE(IsDeveloperWorkstation(false));
    EXPECT_FALSE(IsMainDeveloper());
    struct TRow {
        bool developer, mainDeveloper;
    };
    // The four combinations show that neither switch influences the other. The last row leaves
    // both off again for whatever runs afterwards.
    const TRow rows[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const TRow& row : rows) {
        HLDeveloperSwitch = row.developer;
        HLMainDeveloperSwitch = row.mainDeveloper;
        EXPECT_EQ(IsDeveloperWorkstation(true), row.developer);
        EXPECT_EQ(IsDeveloperWorkstation(false), row.developer); // the flag makes no difference
        EXPECT_EQ(IsMainDeveloper(), row.mainDeveloper);
    }
}

} // namespace
