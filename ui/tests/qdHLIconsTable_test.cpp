/*
 * Checks the numbered button pictures that lists, menus and rows refer to by plain number. One
 * test goes from the uses to the table: each number must lead to the expected picture, drawn in
 * the normal and in the greyed list. Another goes through the table itself and checks order,
 * uniqueness and range. The last covers the classic look, where the greyed list does not exist.
 * Because callers pass bare numbers, a shifted entry would show a wrong picture without any error,
 * and this is what the tests catch.
 */
#include "ui/qdHLIconsTable.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLIncludesEnums.h"

#include "ui/qdHLIcons.h"

#include "tests/support/HLTestQt.h"

#include <QImage>

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace hl {
namespace {

// Sets the modern look before each test, since the greyed list exists just there. Nothing is put
// back afterwards by the fixture, so a test that changes the look resets it itself.
class IconTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::HLTestApplication();
        HLSetIconsTerminating(false);
        HLSetIconLook(gmModern);
    }
};

// True when a picture draws something (not only transparent pixels).
bool Drawn(const QPixmap& pixmap) {
    // Pixels can be read from an image but not from a pixmap. A null pixmap becomes an image of 0
    // by 0, so the loops do not run and the answer is false.
    const QImage image = pixmap.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
}

// One place where a picture is used. Several uses may share a number, such as 1 for deleting and
// for a cancelled request, or 14 for starting and for a running pair; the table itself holds each
// number once.
struct TUseCase {
    // List and Command serve only as the message when a check fails.
    const char* List;
    const char* Command;
    // Position in the button list and key into the table. The priority rows take it from
    // HLGetPriorityImageIndex, so they also tie that function to the table.
    int Number;
    // Short name of the picture's meaning, compared with the table's entry as text.
    const char* Name;
};

// The pictures the time-entry, sums, analytics, work-time, project and task lists pass for their buttons, menus and
// rows.
const TUseCase kUses[] = {
    {"time entries", "Nachtrag", 0, "new"},
    {"time entries", "Löschen", 1, "delete"},
    {"time entries", "Bearbeiten", 2, "edit"},
    {"time entries", "Drucken", 3, "print"},
    {"time entries", "Zeitstempel verwerfen", 12, "discard"},
    {"time entries", "Starten", 14, "start"},
    {"time entries", "Datumsfilter", 16, "datefilter"},
    {"time entries", "Abr.modus", 19, "accountmode"},
    {"time entries", "Ansicht (Menü)", 20, "view"},
    {"time entries", "Zeitst.status", 35, "statusfilter"},
    {"time entries", "Abrechnen", 38, "accounting"},
    {"time entries", "Duplizieren", 43, "duplicate"},
    {"time entries", "Position auf Karte anzeigen", 46, "map"},
    {"time entries", "Zeitstempel stoppen", 59, "stop"},
    {"time entries", "Abrechnungsstatus setzen", 60, "accountingstate"},
    {"time entries", "Gruppierung", 65, "group"},
    {"time entries", "Zu", 66, "collapse"},
    {"time entries", "Auf", 67, "expand"},
    {"time entries", "Export", 70, "spreadsheet"},
    {"time entries", "laufend, pausiert", 95, "paused"},
    {"time entries", "Projekttyp", 99, "category"},
    {"time entries", "Aus Zwischenablage", 103, "clipboard"},
    {"time entries", "Textbausteine", 104, "phrases"},
    {"time entries", "G: Projekt", 106, "groupactive"},
    {"time entries", "Datumsfilter gesetzt", 109, "datefilteractive"},
    {"time entries", "Aufteilen", 117, "split"},
    {"time entries", "Zusammenfassen", 118, "join"},
    {"time entries", "Projekttyp gesetzt", 121, "categoryactive"},
    {"time entries", "Datumsfilter frei", 123, "datefilterfree"},
    {"time entries", "Status gesetzt", 124, "statusfilteractive"},
    {"time entries", "Ansicht", 147, "viewsettings"},
    {"time entries", "Projekt rückwirkend starten", 157, "startretro"},
    {"time entries", "Projekt mit Kommentar starten", 160, "startcomment"},
    {"time entries", "Zwischenstempeln mit Kommentar", 162, "interimcomment"},
    {"time entries", "Zeitstempel umbuchen", 165, "rebook"},
    {"time entries", "Zeitstempel kürzen", 168, "shorten"},
    {"time entries", "Optionen", 172, "options"},
    {"time entries", "laufend, blinkend", 175, "runningblink"},
    {"time entries", "pausiert, blinkend", 176, "pausedblink"},
    {"time entries", "Aktualisieren", 186, "refresh"},
    {"time entries", "Sichtbarkeit", 232, "visibility"},
    {"time entries", "Chart", 238, "chart"},
    {"time entries", "Tag duplizieren", 252, "dayduplicate"},
    {"time entries", "Buchungsarchiv", 267, "bookingarchive"},
    {"time entries", "Buchungsarchiv gesetzt", 268, "bookingarchiveactive"},
    {"time entries", "< Alle >", 315, "recordlimit"},
    {"time entries", "Anzahl gesetzt", 323, "recordlimitactive"},
    {"time entries", "Runden", 324, "round"},
    {"time entries", "Abr.modus gesetzt", 326, "accountmodeactive"},
    {"time entries", "Start/Stopp laufend", 327, "runningother"},
    {"time entries", "Start/Stopp ausgewählt", 328, "startselected"},
    {"time entries", "Start/Stopp unter der Maus", 329, "starthot"},
    {"sums", "Zeitst.status", 17, "timestampstate"},
    {"sums", "Summierung", 77, "sum"},
    {"sums", "Status nur aktive", 110, "statusfilteractiveone"},
    {"sums", "Zeitst.status gesetzt", 185, "closeperiod"},
    {"sums", "Währung", 248, "currency"},
    {"sums", "Währung Euro", 249, "currencyeuro"},
    {"analytics", "Währung (groß)", 272, "currencylarge"},
    {"analytics", "Währung Euro (groß)", 273, "currencyeurolarge"},
    {"analytics", "Nicht verrechnen", 177, "notaccountable"},
    {"work time", "Beantragt", 265, "requested"},
    {"work time", "Genehmigt", 261, "approved"},
    {"work time", "Abgelehnt", 263, "used"},
    {"work time", "Rücksprache erforderlich", 264, "unused"},
    {"work time", "Storniert", 1, "delete"},
    {"work time", "Geprüft", 262, "ruleactive"},
    {"work time", "Mitarbeiter", 28, "user"},
    {"work time", "< ohne Mitarbeiter >", 100, "taskpool"},
    {"work time", "laufendes Paar", 14, "start"},
    {"work time", "Sonderurlaub", 181, "extraleave"},
    {"work time", "Feiertag", 209, "holiday"},
    {"work time", "Fortbildung", 345, "education"},
    {"work time", "Urlaub", 344, "vacationrequest"},
    {"work time", "Krank", 343, "sick"},
    {"projects and tasks", "Sofort", HLGetPriorityImageIndex(hlpriASAP), "priorityasap"},
    {"projects and tasks", "Höchste", HLGetPriorityImageIndex(hlpriHighest), "priorityhighest"},
    {"projects and tasks", "Hoch", HLGetPriorityImageIndex(hlpriHigh), "priorityhigh"},
    {"projects and tasks", "Normal", HLGetPriorityImageIndex(hlpriNormal), "prioritynormal"},
    {"projects and tasks", "Niedrig", HLGetPriorityImageIndex(hlpriLower), "prioritylower"},
    {"projects and tasks", "Niedrigste", HLGetPriorityImageIndex(hlpriLowest), "prioritylowest"},
};

TEST_F(IconTableTest, EveryPictureTheListsUseIsDrawnWithItsMeaning) {
    const TqdImageList* buttons = GetButtonImages(false);
    // The greyed list uses the same numbers as the normal one, so a button can switch between them
    // without a second number.
    const TqdImageList* disabled = GetButtonImages(true);
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(disabled, nullptr);
    for (const TUseCase& c : kUses) {
        SCOPED_TRACE(std::string(c.List) + ": " + c.Command);
        const THLButtonPicture* picture = HLButtonPicture(c.Number);
        // Stops the test here for a number without an entry, because the next line reads through
        // the pointer.
        ASSERT_NE(picture, nullptr);
        EXPECT_STREQ(picture->Name, c.Name);
        EXPECT_FALSE(buttons->Icon(c.Number).isNull());
        // A picture that exists may still be fully transparent, for instance when its drawing
        // failed, so the pixels are checked as well as the null state.
        EXPECT_TRUE(Drawn(buttons->Pixmap(c.Number)));
        EXPECT_TRUE(Drawn(disabled->Pixmap(c.Number)));
    }
}

TEST_F(IconTableTest, TheTableHoldsOneOwnPicturePerNumberInTheListsRange) {
    // Collects the names seen so far; insert reports false for a name that is already there, which
    // exposes two numbers with the same meaning.
    std::set<std::string> names;
    // Starts below zero so that number 0 passes the strict comparison.
    int previous = -1;
    for (const THLButtonPicture& p : HLButtonPictures()) {
        SCOPED_TRACE(p.Number);
        EXPECT_GT(p.Number, previous); // ordered, each number once
        previous = p.Number;
        // A number at or above the count would lie outside the list and could not be shown.
        EXPECT_LT(p.Number, kHLButtonPictureCount);
        EXPECT_TRUE(names.insert(p.Name).second) << p.Name;
        // The picture must also be present among the icon resources, not just named in the table.
        EXPECT_TRUE(HLHasIconResource(p.Own)) << p.Own;
    }
    // The list is as long as the whole number range, not as the number of entries. Unused numbers
    // stay as gaps, so the later pictures keep their positions.
    EXPECT_EQ(GetButtonImages(false)->Count(), kHLButtonPictureCount);
    // Number 13 is such a gap: no table entry and a null icon, but still a valid position in the
    // list.
    EXPECT_EQ(HLButtonPicture(13), nullptr);
    EXPECT_TRUE(GetButtonImages(false)->Icon(13).isNull());
    // The count itself is one past the last position and gives a null icon as well.
    EXPECT_TRUE(GetButtonImages(false)->Icon(kHLButtonPictureCount).isNull());
}

TEST_F(IconTableTest, TheClassicLookHasNoGreyedButtonList) {
    HLSetIconLook(gmClassic);
    // Callers that want greyed buttons must expect null here, while the normal list keeps its
    // pictures in this look.
    EXPECT_EQ(GetButtonImages(true), nullptr);
    ASSERT_NE(GetButtonImages(false), nullptr);
    EXPECT_FALSE(GetButtonImages(false)->Icon(3).isNull());
    HLSetIconLook(gmModern);
}

} // namespace
} // namespace hl
