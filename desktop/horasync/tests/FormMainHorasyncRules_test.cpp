// labels: unit
// The main status window's rules: the status texts from the status record, the log's clearing, the search, the
// encoding shortcuts and the buttons.
#include "desktop/horasync/FormMainHorasyncRules.h"

#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

// Baseline of a connected server with its counters left at their defaults. Each test changes only
// the fields it is about, so an expectation can be traced to the few lines set in that test.
THLWebserverInfo RunningRecord() {
    THLWebserverInfo info;
    info.Version = "1.0.0.1";
    info.Exename = "/opt/horasync/horasync";
    info.DatabaseInifile = "/opt/horasync/horasync.ini";
    // The parameters are separate lines ending in CR LF; the view is expected to join them with
    // ";" into one line and to pass the masked password on as it stands.
    info.Database = "DriverID=SQLite\r\nDatabase=/opt/h.sqlite\r\nPassword=*****";
    info.Port = 8090;
    info.PatchlevelApplication = 93;
    info.REST_API_LEVEL = 12;
    info.WebserverEncoding = 1;
    // A TDateTime counts days, so the added 0.5 is noon and the start is shown as 12:00:00.
    info.DateTimeStarted = EncodeDate(2026, 3, 1) + 0.5;
    return info;
}

// The clock, file date and zone are passed in rather than read from the machine, which keeps the
// expected texts the same on every computer and day.
THLMainStatusInputs Inputs(bool active, TDateTime now) {
    THLMainStatusInputs inputs;
    inputs.Active = active;
    inputs.IPText = "127.0.0.1";
    inputs.Now = now;
    inputs.ProgramFileDate = EncodeDate(2026, 2, 1);
    inputs.ZoneText = "Europe/Berlin CET";
    return inputs;
}

TEST(MainStatusView, BytesPerDayCountStartAndTodayBothIncluded) {
    struct Case {
        TDateTime started, now;
        std::int64_t bytes;
        // Calendar dates count, not elapsed time. In the first row only 1.2 days pass, but 1, 2
        // and 3 March make three days, so 3 MB gives 1,0 MB per day. In the second row start and
        // now share a date, which counts as one day and never as zero.
        std::string expected;
    } cases[] = {
        {EncodeDate(2026, 3, 1) + 0.9, EncodeDate(2026, 3, 3) + 0.1, 3 * 1024 * 1024, "3,0 MB (1,0 MB/Tag)"},
        {EncodeDate(2026, 3, 1) + 0.1, EncodeDate(2026, 3, 1) + 0.9, 3 * 1024 * 1024, "3,0 MB (3,0 MB/Tag)"},
        {EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 2), 1000, "1000 Byte (500 Byte/Tag)"},
    };
    for (const Case& c : cases) EXPECT_EQ(HLBytesPerDayText(c.bytes, c.started, c.now), c.expected);
}

TEST(MainStatusView, RunningServerShowsCountersAndConnection) {
    THLWebserverInfo info = RunningRecord();
    info.CommandCount = 12345;
    info.ErrorCount = 1;
    info.DateTimeLastError = EncodeDate(2026, 3, 2) + 0.25;
    // The flags set here supply the leading words of the options text; the encoding, 1 in the
    // baseline record, is always named last.
    info.Options = kHLWebserverOptionLogin | kHLWebserverOptionSSL;
    info.WebserverUseSSL = true;
    const THLMainStatusView view = HLBuildMainStatusView(info, Inputs(true, EncodeDate(2026, 3, 3)));
    EXPECT_EQ(view.Status.Text, "Aktiv");
    EXPECT_FALSE(view.Status.Red);
    EXPECT_EQ(view.Commands.Text, "12.345"); // no request time yet: the count alone
    EXPECT_EQ(view.Errors.Text, "1  (02.03.2026 06:00:00)");
    EXPECT_TRUE(view.Errors.Red);
    EXPECT_EQ(view.Database.Text, "DriverID=SQLite;Database=/opt/h.sqlite;Password=*****");
    EXPECT_EQ(view.Options.Text, "Login aktiv, SSL aktiv, Kodierung: Standard");
    EXPECT_EQ(view.Version.Text, "1.0.0.1 | Patchlevel 93 | REST-API-Level 12 | Erstellt: 01.02.2026 00:00:00");
    EXPECT_EQ(view.Started.Text, "01.03.2026 12:00:00 (\"Europe/Berlin CET\")");
    EXPECT_EQ(view.Port.Text, "8090");
    EXPECT_FALSE(view.WarningSSLVisible);
}

TEST(MainStatusView, StoppedServerShowsDashesAndMissingConnectionInRed) {
    THLWebserverInfo info = RunningRecord();
    info.Database.clear();
    // A count other than zero shows that the dash comes from the server being stopped and not from
    // an empty counter.
    info.CommandCount = 7;
    const THLMainStatusView view = HLBuildMainStatusView(info, Inputs(false, EncodeDate(2026, 3, 3)));
    EXPECT_EQ(view.Status.Text, "Inaktiv");
    EXPECT_TRUE(view.Status.Red);
    for (const THLStatusLabel* label : {&view.Started, &view.Commands, &view.Errors, &view.Received, &view.Sent})
        EXPECT_EQ(label->Text, "-");
    EXPECT_EQ(view.Database.Text, "< Keine Verbindung >");
    EXPECT_TRUE(view.Database.Red);
    EXPECT_FALSE(view.WarningSSLVisible); // only a running server warns
}

TEST(MainStatusView, EncodingNames) {
    THLWebserverInfo info;
    const char* const names[] = {"Kodierung: Ohne", "Kodierung: Standard", "Kodierung: Webkompatibel"};
    // The encoding number doubles as the index into the expected names, so the array must stay in
    // the order 0, 1, 2.
    for (int encoding = 0; encoding < 3; ++encoding) {
        info.WebserverEncoding = encoding;
        EXPECT_EQ(HLServerOptionsText(info), names[encoding]);
    }
    // The record is reused from the loop, which left encoding 2 in it; hence the reset to 0 on the
    // next line.
    info.Options = kHLWebserverOptionLogging;
    info.WebserverEncoding = 0;
    EXPECT_EQ(HLServerOptionsText(info), "Logfile aktiv, Kodierung: Ohne");
}

TEST(MainStatusView, TitleOf64BitBuild) {
    // True gives the bare title, false the one with the suffix.
    EXPECT_EQ(HLHorasyncTitle(true), "HLZodaZuravi Desktop");
    EXPECT_EQ(HLHorasyncTitle(false), "HLZodaZuravi Desktop (64bit)");
}

TEST(ServerLog, ClearsWhenTheLineArrivesAfter5000Lines) {
    THLServerLog log;
    const TDateTime now = EncodeDate(2026, 3, 3) + 0.5;
    for (int i = 0; i < 5001; ++i) EXPECT_FALSE(log.AddLine("line " + std::to_string(i), now));
    ASSERT_EQ(log.Lines().size(), 5001u);
    EXPECT_EQ(log.Lines().back(), "03.03.2026 12:00:00: line 5000");
    EXPECT_TRUE(log.AddLine("new", now));
    // The line that triggers the clearing is not lost: it follows the notice and a blank line.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0], "03.03.2026 12:00:00: Log cleared every 5000 lines to prevent overflow");
    EXPECT_EQ(log.Lines()[1], "");
    EXPECT_EQ(log.Lines()[2], "03.03.2026 12:00:00: new");
}

TEST(ServerLog, ExactlyFiveThousandLinesAreKept) {
    THLServerLog log;
    // Text added without a time counts towards the limit just like lines do.
    for (int i = 0; i < 5000; ++i) log.AddText("x");
    EXPECT_FALSE(log.AddLine("5001st", 0));
    EXPECT_EQ(log.Lines().size(), 5001u);
}

TEST(ServerLog, FindIgnoresCaseAndStartsAtTheGivenOffset) {
    const std::string text = "Anfang der Zeile\nmitte\nANFANG wieder";
    EXPECT_EQ(HLFindInLog(text, "anfang", 0), 0u);
    // Offset 6 lies just behind the first match. The result is still a position in the whole text,
    // here 23, not one relative to the offset.
    EXPECT_EQ(HLFindInLog(text, "anfang", 6), text.find("ANFANG"));
    EXPECT_EQ(HLFindInLog(text, "fehlt", 0), std::string::npos);
    EXPECT_EQ(HLFindNotFoundText("fehlt"), "Der Suchtext \"fehlt\" konnte nicht gefunden werden.");
}

TEST(EncodingShortcut, EncodesAndDecodesByTheServersEncoding) {
    const std::string text = "clientname=Müller & Söhne";
    for (int encoding : {hlemNone, hlemStandard, hlemWebcompatible}) {
        const std::string encoded = THLEncodingShortcut{false}.Apply(text, encoding);
        EXPECT_EQ(THLEncodingShortcut{true}.Apply(encoded, encoding), text) << encoding;
        // Without an encoding the text may pass through unchanged, so only the round trip is
        // required there.
        if (encoding != hlemNone) {
            EXPECT_NE(encoded, text);
        }
    }
    EXPECT_EQ(THLEncodingShortcut{true}.Caption(), "Decode Base64-String");
    EXPECT_EQ(THLEncodingShortcut{false}.Message("abc"), "Encoded String\r\rabc");
}

TEST(MainButtons, BackupOnlyForARunningAccessDatabase) {
    // The backup needs both a running server and kind 0: the first row fails on the former, the
    // third on the latter. With exists false, neither start nor stop is offered.
    struct Case {
        bool exists, active;
        int kind;
        bool start, stop, backup;
    } cases[] = {
        {true, false, 0, true, false, false},
        {true, true, 0, false, true, true},
        {true, true, 2, false, true, false},
        {false, false, -1, false, false, false},
    };
    for (const Case& c : cases) {
        const THLMainButtons b = HLMainButtons(c.exists, c.active, c.kind, false);
        EXPECT_EQ(b.StartEnabled, c.start);
        EXPECT_EQ(b.StopEnabled, c.stop);
        EXPECT_EQ(b.BackupVisible, c.backup);
    }
    EXPECT_TRUE(HLMainButtons(true, true, 2, true).LogVisible);
}

TEST(MainStatusView, UpdateHint) {
    THLUpdateResult result;
    EXPECT_EQ(HLUpdateHintText(result), "Sie sind auf dem aktuellen Stand.");
    result.UpdateAvailable = true;
    result.Version = "1.2.0";
    result.Patchlevel = 94;
    result.Date = EncodeDate(2026, 4, 1);
    EXPECT_EQ(HLUpdateHintText(result), "Es ist eine neuere Programmversion verfügbar. v1.2.0 (PL94) vom 01.04.2026");
    // UpdateAvailable is still true from above, so this also shows that a failure takes precedence
    // over an offered version.
    result.Failed = true;
    result.ErrorText = "offline";
    EXPECT_EQ(HLUpdateHintText(result), "Es ist ein Fehler bei der Updateprüfung aufgetreten:\noffline");
}

TEST(MainStatusView, ProposedLogFileName) {
    EXPECT_EQ(HLProposedLogFileName("/home/anna/Dokumente/", "/opt/horasync/horasync",
                                    EncodeDate(2026, 3, 4) + (13 * 60 + 7) / 1440.0),
              "/home/anna/Dokumente/horasync_20260304-1307.log");
}

} // namespace
} // namespace hl
