/*
 * The tests drive a THLLogbook against a real database and compare what it leaves behind: rows of
 * the logbook table, dialogs recorded in fShown and lines of exported text files. The fixture's
 * base class supplies the connection C(), and the fixture adds two users and the recording
 * dialogs. Tests of clearing and exporting insert their rows directly with AddRow, so they don't
 * depend on AddEntry. A logbook must be initialised before it writes, clears or exports. Tests
 * change the globals adcMain, HLDeveloperSwitch and the application's exception handler, and
 * TearDown sets them back.
 */
#pragma once
// The database logbook on a database raised to the program's level: the entries written, the cases that write
// none, emptying after the question, the exception hook and the text export. One test file per database kind
// instantiates the suite.
#include "core/HLClock.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExtHeadless.h"
#include "funcs/HLLogbook.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hl::test::logbook {

using hl::test::patchlevel::PatchlevelDatabase;

using hl::test::patchlevel::Id;
// Constants at namespace scope have internal linkage, so more than one test file can include this
// header without a clash at link time.
const std::string kSen = Id(1), kAnna = Id(2);
// The line expected in an export's header, in its footer and between two days. Its 120 characters
// equal the width at which log texts wrap.
const std::string kRule(120, '=');

// A logbook whose version text the test chooses.
class TTestLogbook : public THLLogbook {
public:
    std::string Version = "4.1.0";

protected:
    // Feeds the appversion column. Version can be changed between two AddEntry calls on the same
    // initialised logbook, and the next row carries the new text.
    std::string AppVersionText() const override { return Version; }
};

constexpr int kYes = HLDialogIdFirstCustom; // the first button of a question
constexpr int kNo = HLDialogIdFirstCustom + 1;

// Each test starts with the users SEN and ANB and with ANB as the acting user. Tests may drop the
// logbook table or change globals without restoring them themselves.
class Logbook : public PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside SetUpAtProgramLevel returns only from that helper, so
        // it has to be checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The fixture keeps its own reference to the dialogs so that a test can set Answer
        // beforehand and read Shown afterwards. No window waits for input.
        fShown = std::make_shared<TRecordingHeadlessDialogs>();
        HLSetDialogInteraction(fShown);
        AddUser(kSen, "SEN");
        AddUser(kAnna, "ANB");
        C()->HLUserNr = kAnna;
        // Saved before any test runs: Initialize hooks itself into the exception handler, and
        // several tests redirect adcMain.
        fSavedMain = adcMain;
        fSavedHandler = HLApplicationOnException();
    }
    void TearDown() override {
        adcMain = fSavedMain;
        HLSetApplicationOnException(fSavedHandler);
        HLDeveloperSwitch = false;
        PatchlevelDatabase::TearDown();
    }

    // The shortcut also serves as last and first name. It is the part of the user that an export
    // line prints.
    void AddUser(const std::string& nr, const std::string& shortcut) {
        TDataBuilder(C()).User().Key(nr).Shortcut(shortcut).LastName(shortcut).FirstName(shortcut).Insert();
    }

    // A logbook row as the export reads it.
    void AddRow(const std::string& creator, TDateTime created, const std::string& text, bool cancelled = false) {
        // Version 4.1.0 and level 93 are fixed because the expected export lines contain "4.1.0
        // (93)". A cancelled row has a time in storniert, here its creation time; any other row
        // has null there.
        TDataBuilder(C())
            .Row("logbook", "logbook_nr")
            .Set({{"creator_nr", creator},
                  {"date_created", Variant::FromDateTime(created)},
                  {"logtext", text},
                  {"entrytype", 0},
                  {"patchlevel", 93},
                  {"appversion", "4.1.0"},
                  {"computername", "host"},
                  {"username", "user"},
                  {"storniert", cancelled ? Variant::FromDateTime(created) : Variant()}})
            .Insert();
    }

    int Rows() { return Count("select count(*) from logbook"); }

    // The lines of a file written with CR LF.
    static std::vector<std::string> ReadLines(const std::string& file) {
        // Binary mode keeps CR LF as it is in the file; text mode would turn it into a single LF
        // on Windows and the search below would find nothing.
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string all = ss.str();
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < all.size()) {
            const std::size_t end = all.find("\r\n", start);
            if (end == std::string::npos) {
                // A last line without CR LF gets a marker, so that a comparison with the expected
                // line fails. For example "a\r\n\r\nb" gives "a", "" and "b<no CR LF>", while a
                // file that ends in CR LF gives no extra empty line.
                lines.push_back(all.substr(start) + "<no CR LF>");
                break;
            }
            lines.push_back(all.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    // The entry lines of an export: between the four header lines and the two footer lines.
    static std::vector<std::string> Body(const std::vector<std::string>& lines) {
        // With fewer than six lines the two iterators below would cross. The marker differs from
        // every expected body, and exactly six lines give an empty one.
        if (lines.size() < 6) return {"<too short>"};
        return std::vector<std::string>(lines.begin() + 4, lines.end() - 2);
    }

    std::shared_ptr<TRecordingHeadlessDialogs> fShown;
    THLADConnection* fSavedMain = nullptr;
    THLExceptionEvent fSavedHandler;
};

// Entries written: the columns as stored.
TEST_P(Logbook, AddEntryWritesOneRow) {
    const TDateTime at = EncodeDateTime(2026, 5, 4, 13, 14, 15);
    // The clock is fixed so that date_created can be compared to the second.
    ScopedFixedClock clock(LocalDateTimeToTimePoint(at));
    struct TCase {
        const char* Name;
        std::string Text;
        THLLogEntrytype Type;
        std::string ActingUser;
        std::string Version;
        std::string Creator;       // as stored
        std::string StoredVersion; // as stored
    };
    // An empty acting user is stored as the empty GUID, not as null. The version is cut after 20
    // characters: "4.1.0 Build 123 " has 16, so only "[Deb" of the bracket remains, while a text
    // of exactly 20 stays whole.
    const std::vector<TCase> cases = {
        {"warning of a rule", "Zeiteintrag gekürzt", etInfo, kAnna, "4.1.0", kAnna, "4.1.0"},
        {"nobody logged in", "Start", etSystem, "", "4.1.0", std::string(HLEmptyGuid), "4.1.0"},
        {"error", "Fehler\r\nZeile 2", etError, kSen, "4.1.0 Build 123", kSen, "4.1.0 Build 123"},
        {"version cut to the column", "x", etHLAPIDLL, kSen, "4.1.0 Build 123 [Debug, Prerelease]", kSen,
         "4.1.0 Build 123 [Deb"},
        {"version of 20 characters kept", "y", etEntryChanged, kSen, "12345678901234567890", kSen,
         "12345678901234567890"},
    };
    TTestLogbook logbook;
    ASSERT_TRUE(logbook.Initialize());
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        // Leaves the new entry as the only row, so the query below needs no condition to find it.
        Exec("delete from logbook");
        C()->HLUserNr = t.ActingUser;
        logbook.Version = t.Version;
        ASSERT_TRUE(logbook.AddEntry(t.Text, t.Type, C()));
        ASSERT_EQ(Rows(), 1);
        THLDBQueryPtr q = HLDBOpenSql(C(), "select * from logbook", THLDBParams(), true);
        q->First();
        EXPECT_TRUE(HLIsStrictGUID(q->FieldByName("logbook_nr").AsString()));
        EXPECT_EQ(q->FieldByName("creator_nr").AsString(), t.Creator);
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", q->FieldByName("date_created").AsDateTime()),
                  "2026-05-04 13:14:15");
        EXPECT_EQ(q->FieldByName("logtext").AsString(), t.Text);
        EXPECT_EQ(q->FieldByName("entrytype").AsInteger(), static_cast<int>(t.Type));
        EXPECT_EQ(q->FieldByName("patchlevel").AsInteger(), 93);
        EXPECT_EQ(q->FieldByName("appversion").AsString(), t.StoredVersion);
        // The names come from the machine running the test, so only their upper limits can be
        // checked, counted in characters and not in bytes.
        EXPECT_LE(Utf8Length(q->FieldByName("computername").AsString()), 20);
        EXPECT_LE(Utf8Length(q->FieldByName("username").AsString()), 40);
        EXPECT_TRUE(q->FieldByName("storniert").IsNull());
    }
    EXPECT_TRUE(fShown->Shown.empty());
}

// A logbook that is not ready writes nothing and shows nothing.
TEST_P(Logbook, NotReadyWritesNothing) {
    // Has valid parameters but is never opened, so only its closed state distinguishes it from a
    // usable connection.
    THLADConnection closed;
    closed.SetParamsText(fParams);
    struct TCase {
        const char* Name;
        bool Initialize;
        THLADConnection* Connection;
        bool Lost;
    };
    const std::vector<TCase> cases = {
        {"before Initialize", false, C(), false},
        {"connection closed", true, &closed, false},
        {"connection lost", true, C(), true},
        {"no connection at all", true, nullptr, false},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        TTestLogbook logbook;
        if (t.Initialize) logbook.Initialize();
        // Without a main connection, the case that passes null has no other connection to fall
        // back on.
        adcMain = nullptr;
        C()->ConnectionLost = t.Lost;
        EXPECT_FALSE(logbook.AddEntry("text", etInfo, t.Connection));
        // The answer would be Yes, so an unchanged table can't be explained by a refused question;
        // the question must not appear at all.
        fShown->Answer = kYes;
        EXPECT_FALSE(logbook.ClearLogbook(t.Connection));
        // Reset before Rows(), which itself reads through C().
        C()->ConnectionLost = false;
        EXPECT_EQ(Rows(), 0);
        EXPECT_TRUE(fShown->Shown.empty());
    }
    // The program's logbook is never initialised by these programs.
    adcMain = C();
    ASSERT_NE(HLLogbookInstance(), nullptr);
    // The main connection works at this point, so the missing Initialize is the only reason left
    // for the entry to be refused.
    EXPECT_FALSE(HLLogbookInstance()->Initialized());
    EXPECT_FALSE(HLLogbookAddEntry("text", etInfo));
    EXPECT_EQ(Rows(), 0);
}

TEST_P(Logbook, FailedWriteShowsTheError) {
    TTestLogbook logbook;
    logbook.Initialize();
    Exec("drop table logbook");
    // Both database kinds can roll back a dropped table. Committing first ensures that a rollback
    // after the failed insert can't bring it back.
    Commit();
    EXPECT_FALSE(logbook.AddEntry("text", etInfo, C()));
    ASSERT_EQ(fShown->Shown.size(), 1u);
    EXPECT_EQ(fShown->Shown[0].Caption, "Fehler beim Schreiben in das Logbuch.");
    // A search that may only match at position 0 is a test for the beginning of the text. What
    // follows depends on the database, so the next check only requires that something does.
    EXPECT_EQ(fShown->Shown[0].Text.rfind("Fehler beim Schreiben in das Logbuch.\r", 0), 0u) << fShown->Shown[0].Text;
    EXPECT_GT(fShown->Shown[0].Text.size(), std::string("Fehler beim Schreiben in das Logbuch.\r").size());
}

TEST_P(Logbook, ClearLogbook) {
    struct TCase {
        const char* Name;
        int Answer;
        bool DropTable;
        bool Result;
        int RowsAfter;
        std::vector<std::string> Captions; // of the dialogs shown, in order
    };
    // RowsAfter is -1 where the table is gone and can't be counted. That case has to stay last,
    // because the table isn't created again and AddRow would fail in a later pass.
    const std::vector<TCase> cases = {
        {"answered No", kNo, false, false, 2, {"Logbuch"}},
        {"answered Yes", kYes, false, true, 0, {"Logbuch", "Logbuch"}},
        {"statement fails", kYes, true, false, -1, {"Logbuch", "Datenbankfehler"}},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        AddRow(kAnna, EncodeDateTime(2026, 5, 1, 8, 0, 0), "eins");
        AddRow(kSen, EncodeDateTime(2026, 5, 2, 8, 0, 0), "zwei");
        if (t.DropTable) {
            Exec("drop table logbook");
            Commit();
        }
        fShown->Shown.clear();
        fShown->Answer = t.Answer;
        TTestLogbook logbook;
        logbook.Initialize();
        EXPECT_EQ(logbook.ClearLogbook(C()), t.Result);
        // A question comes first in each case; a second dialog follows only after Yes and reports
        // success or the database error.
        EXPECT_EQ(fShown->Captions(), t.Captions);
        ASSERT_FALSE(fShown->Shown.empty());
        EXPECT_EQ(fShown->Shown[0].Text, "Wollen Sie wirklich den Inhalt des Logbuchs löschen?");
        if (t.Result) {
            EXPECT_EQ(fShown->Shown[1].Text, "Das Logbuch wurde gelöscht!");
        }
        if (t.RowsAfter >= 0) {
            EXPECT_EQ(Rows(), t.RowsAfter);
        }
        // Removes the two rows that the answer No leaves, otherwise the next pass would start with
        // four.
        if (!t.DropTable) Exec("delete from logbook");
    }
}

TEST_P(Logbook, ShowLogbookDoesNothing) {
    TTestLogbook logbook;
    logbook.Initialize();
    EXPECT_FALSE(logbook.ShowLogbook(kAnna));
    EXPECT_FALSE(logbook.ShowLogbook(""));
    EXPECT_TRUE(fShown->Shown.empty());
}

// The exception hook: what is logged, which handler runs after it, and the developer's stop.
TEST_P(Logbook, ExceptionHook) {
    // Raise really throws, so the hook receives the exception with its own type, which the
    // automation error needs for its source and code.
    struct TCase {
        const char* Name;
        std::function<void()> Raise;
        bool Developer;
        std::string Logged; // empty: nothing logged
        bool PreviousCalled;
        bool Aborted;
    };
    // The automation error is logged with its code in both notations: 0x800A1436 read as a signed
    // 32-bit number is 2148144182 - 4294967296 = -2146823114. The facility is the part above the
    // low 16 bits without the sign bit, 0x00A = 10. A connection failure is not logged but still
    // reaches the previous handler.
    const std::vector<TCase> cases = {
        {"plain exception", [] { throw Exception("Division durch Null"); }, false, "Division durch Null", true, false},
        {"connection failure", [] { throw Exception("Fehler beim Verbinden mit dem Server"); }, false, "", true, false},
        {"automation error",
         [] { throw EOleException("Vorlage fehlt", static_cast<std::int32_t>(0x800A1436), "Vorlagen.Dienst"); }, false,
         "Vorlage fehlt\r\nSource: Vorlagen.Dienst\r\nError Code: -2146823114 [800A1436]\r\nFacility: Control Code: "
         "10",
         true, false},
        {"access violation, no developer", [] { throw Exception("Exception C0000006 at 0x1234"); }, false,
         "Exception C0000006 at 0x1234", true, false},
        {"access violation, developer", [] { throw Exception("Exception C0000006 at 0x1234"); }, true,
         "Exception C0000006 at 0x1234", false, true},
    };
    // The hook is called without a connection, so the main connection has to be set for its entry.
    adcMain = C();
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        Exec("delete from logbook");
        fShown->Shown.clear();
        HLDeveloperSwitch = t.Developer;
        int previousCalls = 0;
        // Must be installed before Initialize, which keeps the handler it finds as the one to call
        // next. Installed afterwards, it would replace the logbook's hook and nothing would be
        // logged.
        HLSetApplicationOnException([&](void*, const std::exception*) { ++previousCalls; });
        TTestLogbook logbook;
        ASSERT_TRUE(logbook.Initialize());
        // A second call is refused. Were the hook chained twice, the checks for one row and one
        // previous call would fail.
        EXPECT_FALSE(logbook.Initialize());
        bool aborted = false;
        try {
            t.Raise();
        } catch (const std::exception& e) {
            // The hook runs inside the catch block because e is valid only there. The developer's
            // stop leaves the hook as EHLSilentAbort, which is caught here so that the remaining
            // cases still run.
            try {
                HLApplicationOnException()(nullptr, &e);
            } catch (const EHLSilentAbort&) {
                aborted = true;
            }
        }
        EXPECT_EQ(aborted, t.Aborted);
        EXPECT_EQ(previousCalls, t.PreviousCalled ? 1 : 0);
        if (t.Logged.empty()) {
            EXPECT_EQ(Rows(), 0);
        } else {
            ASSERT_EQ(Rows(), 1);
            EXPECT_EQ(Text("select logtext from logbook"), t.Logged);
            // Count returns the first integer of any query, here the type of the one row.
            EXPECT_EQ(Count("select entrytype from logbook"), static_cast<int>(etError));
        }
        if (t.Aborted) {
            ASSERT_EQ(fShown->Shown.size(), 1u);
            EXPECT_EQ(fShown->Shown[0].Text,
                      "Datenbankexception erkannt\r\n" + std::string("Exception C0000006 at 0x1234"));
        } else {
            EXPECT_TRUE(fShown->Shown.empty());
        }
        // The lambda refers to previousCalls, which ends with this pass, so the handler is taken
        // out first.
        HLSetApplicationOnException(nullptr);
    }
}

// The export's entries: filters, order, day separators, left-out rows.
TEST_P(Logbook, ExportEntries) {
    // Fixes the time that the export prints in its second header line.
    ScopedFixedClock clock(LocalDateTimeToTimePoint(EncodeDateTime(2026, 5, 10, 12, 0, 0)));
    // Two of these rows appear in no expected body: the cancelled one, and the one by Id(77), for
    // whom no user exists to supply a shortcut.
    AddRow(kAnna, EncodeDateTime(2026, 5, 3, 10, 15, 0), "A1");
    AddRow(kAnna, EncodeDateTime(2026, 5, 3, 8, 0, 0), "A2");
    AddRow(kSen, EncodeDateTime(2026, 5, 3, 7, 0, 0), "S0");
    AddRow(kSen, EncodeDateTime(2026, 5, 2, 9, 0, 0), "S1");
    AddRow(kAnna, EncodeDateTime(2026, 5, 1, 8, 30, 0), "A3");
    AddRow(kSen, EncodeDateTime(2026, 5, 1, 7, 0, 0), "S3");
    AddRow(kAnna, EncodeDateTime(2026, 5, 2, 17, 45, 0), "cancelled", true);
    AddRow(Id(77), EncodeDateTime(2026, 5, 2, 12, 0, 0), "without user row");

    const std::string a1 = "03.05.2026 10:15:00 - 4.1.0 (93) - ANB : A1";
    const std::string a2 = "03.05.2026 08:00:00 - 4.1.0 (93) - ANB : A2";
    const std::string s0 = "03.05.2026 07:00:00 - 4.1.0 (93) - SEN : S0";
    const std::string s1 = "02.05.2026 09:00:00 - 4.1.0 (93) - SEN : S1";
    const std::string a3 = "01.05.2026 08:30:00 - 4.1.0 (93) - ANB : A3";
    const std::string s3 = "01.05.2026 07:00:00 - 4.1.0 (93) - SEN : S3";
    const std::string e = "";
    const TDateTime d2 = EncodeDate(2026, 5, 2), d3 = EncodeDate(2026, 5, 3);
    struct TCase {
        const char* Name;
        std::string User;
        TDateTime From, Till;
        std::vector<std::string> Body;
    };
    // A date of 0 means no limit, and Till includes its whole day. Times of day are ignored: "one
    // day" runs from noon to 06:00 of 2 May and still finds s1 at 09:00. A separator is an empty
    // line, the rule and an empty line. A day change right after the first entry gets none: for
    // kSen, s0 and s1 follow each other directly, and the separator comes only before s3.
    const std::vector<TCase> cases = {
        {"everything", "", 0, 0, {a1, a2, s0, e, kRule, e, s1, e, kRule, e, a3, s3}},
        {"one day", "", d2 + 0.5, d2 + 0.25, {s1}},
        {"one user", kAnna, 0, 0, {a1, a2, e, kRule, e, a3}},
        {"three days, one entry each", kSen, 0, 0, {s0, s1, e, kRule, e, s3}},
        {"from a day", "", d2, 0, {a1, a2, s0, e, kRule, e, s1}},
        {"up to a day: the first day change gets no separator", "", 0, d2, {s1, a3, s3}},
        {"nothing", kAnna, d2, d2, {}},
        {"user outside the range", kSen, d3 + 1, 0, {}},
    };
    TTestLogbook logbook;
    logbook.Initialize();
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        const std::string file = *fDir / "export.txt";
        // The result is false although the file is written, so success is judged by the file's
        // content.
        EXPECT_FALSE(logbook.ExportLogbook(file, false, t.User, t.From, t.Till, C()));
        const std::vector<std::string> lines = ReadLines(file);
        // Guards the index lines.size() - 2 below; an export without entries has exactly these six
        // lines.
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(lines[0], kRule);
        EXPECT_EQ(lines[1], "Horalog Logbuch: 10.05.2026 12:00:00");
        EXPECT_EQ(lines[2], kRule);
        EXPECT_EQ(lines[3], "");
        EXPECT_EQ(lines[lines.size() - 2], "");
        EXPECT_EQ(lines.back(), kRule);
        EXPECT_EQ(Body(lines), t.Body);
    }
    EXPECT_TRUE(fShown->Shown.empty());

    // Entries written without a logged-in user are exported through the user row of the empty identifier.
    AddRow(std::string(HLEmptyGuid), EncodeDateTime(2026, 5, 2, 12, 0, 0), "without user");
    THLDBParams empty;
    empty.Add("nr", Variant(std::string(HLEmptyGuid)));
    // The database may already contain this user, so the row is either inserted or given the
    // expected shortcut.
    if (Count("select count(*) from users where user_nr = :nr", empty) == 0)
        AddUser(std::string(HLEmptyGuid), "SYS");
    else
        Exec("update users set shortcut = 'SYS' where user_nr = :nr", empty);
    const std::string file = *fDir / "export.txt";
    logbook.ExportLogbook(file, false, "", d2, d2, C());
    EXPECT_EQ(Body(ReadLines(file)),
              (std::vector<std::string>{"02.05.2026 12:00:00 - 4.1.0 (93) - SYS : without user", s1}));
}

// A long log text continues on lines indented under the start of the text.
TEST_P(Logbook, ExportWrapsLongTexts) {
    std::string text;
    // Each word has 7 characters and a blank, so 37 words give 295 characters and the loop ends
    // with 38 words and 303. A line of at most 120 holds 15 words (119 characters), which makes 15
    // + 15 + 8 words on three lines.
    for (int i = 1; text.size() < 300; ++i) text += (text.empty() ? "" : " ") + Format("wort%.3d", i);
    struct TCase {
        const char* Name;
        std::string Text;
        std::size_t Lines;
    };
    const std::vector<TCase> cases = {
        {"300 characters with blanks", text, 3},
        {"exactly 120 characters", std::string(120, 'x'), 1},
        {"line break in the text", "erste Zeile\r\nzweite Zeile", 2},
    };
    TTestLogbook logbook;
    logbook.Initialize();
    // These 41 characters are also the indent of continuation lines, so a full line has at most 41
    // + 120 = 161.
    const std::string prefix = "01.05.2026 08:30:00 - 4.1.0 (93) - ANB : ";
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        Exec("delete from logbook");
        AddRow(kAnna, EncodeDateTime(2026, 5, 1, 8, 30, 0), t.Text);
        const std::string file = *fDir / "wrap.txt";
        logbook.ExportLogbook(file, false, "", 0, 0, C());
        const std::vector<std::string> body = Body(ReadLines(file));
        ASSERT_EQ(body.size(), t.Lines);
        ASSERT_EQ(body[0].rfind(prefix, 0), 0u) << body[0];
        std::string joined = body[0].substr(prefix.size());
        for (std::size_t i = 1; i < body.size(); ++i) {
            EXPECT_EQ(body[i].substr(0, prefix.size()), std::string(prefix.size(), ' ')) << body[i];
            // The blank at which the text was broken is dropped, not carried over to the start of
            // the next line.
            EXPECT_NE(body[i][prefix.size()], ' ') << body[i];
            EXPECT_LE(body[i].size(), prefix.size() + 120) << body[i];
            // Puts back what the break removed, a blank or the text's own CR LF, so that the final
            // comparison shows that no character was lost or doubled.
            joined += (t.Text.find('\r') == std::string::npos ? " " : "\r\n") + body[i].substr(prefix.size());
        }
        EXPECT_LE(body[0].size(), prefix.size() + 120);
        EXPECT_EQ(joined, t.Text);
    }
}

// The export's failures and preconditions.
TEST_P(Logbook, ExportFailures) {
    AddRow(kAnna, EncodeDateTime(2026, 5, 1, 8, 30, 0), "A3");
    const std::string file = *fDir / "export.txt";
    {
        SCOPED_TRACE("not initialised: no file");
        TTestLogbook logbook;
        EXPECT_FALSE(logbook.ExportLogbook(file, false, "", 0, 0, C()));
        // The check for initialisation comes before the file is opened, so not even an empty file
        // is left.
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_TRUE(fShown->Shown.empty());
    }
    TTestLogbook logbook;
    logbook.Initialize();
    {
        SCOPED_TRACE("folder missing: the export error");
        EXPECT_FALSE(logbook.ExportLogbook(*fDir / "missing/export.txt", false, "", 0, 0, C()));
        ASSERT_EQ(fShown->Shown.size(), 1u);
        EXPECT_EQ(fShown->Shown[0].Caption, "Fehler beim Export des Logbuchs");
    }
    {
        SCOPED_TRACE("an older file is replaced");
        {
            // The inner block closes the stream, so the old content is on disk before the export
            // starts. At 5000 characters it is much longer than the new export, and any part not
            // truncated would show up in the lines read.
            std::ofstream old(file);
            old << std::string(5000, 'o');
        }
        logbook.ExportLogbook(file, false, "", 0, 0, C());
        const std::vector<std::string> lines = ReadLines(file);
        EXPECT_EQ(Body(lines), (std::vector<std::string>{"01.05.2026 08:30:00 - 4.1.0 (93) - ANB : A3"}));
    }
    {
        SCOPED_TRACE("query fails: the export error, no entries written");
        // The dialog about the missing folder is still recorded and would be counted below.
        fShown->Shown.clear();
        // Has to be the last step, since the blocks above need the table and its row.
        Exec("drop table logbook");
        Commit();
        logbook.ExportLogbook(file, false, "", 0, 0, C());
        ASSERT_EQ(fShown->Shown.size(), 1u);
        EXPECT_EQ(fShown->Shown[0].Caption, "Fehler beim Export des Logbuchs");
    }
}

} // namespace hl::test::logbook

using hl::test::logbook::Logbook;
