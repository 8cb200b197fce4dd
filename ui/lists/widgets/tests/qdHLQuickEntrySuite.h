#pragma once
// The quick-entry edits on a database at the program's level: a typed task line creates a task row with its due
// date taken out of the text and a reminder; Ctrl+Enter starts it only with the right; an empty line, a missing
// project or missing targets make nothing; a history line without a date gets now; a project-item line with "3x"
// and a catalogue number takes the catalogue item, a free text makes an accountable item of quantity 1 at the VAT
// rate of the user's settings. An edit made with its window's context acts as that context's user, with his rights,
// settings and connection, whoever else logged in to the program since.
#include "ui/lists/widgets/qdHLQuickEntryEdit.h"

#include "core/HLClock.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObjectsProjects.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestQt.h"
#include "tests/support/HLTestUserRights.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace hl::test::lists {

using patchlevel::Id;

class QuickEntry : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        HLTestApplication();
        HLRegisterProjectObjects();
        fSavedMain = adcMain;
        adcMain = C();
        fStart = std::make_unique<TProgramStart>(*C());
        fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveReminders = true; });
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(EncodeDateTime(2026, 3, 2, 9, 0, 0, 0)));
        Exec("insert into users (user_nr, firstname, lastname, active) values (:u, 'Anna', 'Berger', 1)", P("u", kMe));
        Exec("insert into clients (client_nr, clientname, active) values (:c, 'Anker GmbH', 1)", P("c", kClient));
        Exec("insert into projects (project_nr, parent_project_nr, projectname, client_nr, state) values (:p, :p, "
             "'Halle 2', :c, 0)",
             P("p", kProject, "c", kClient));
        GrantRights(C(), kMe, {hlrights::NewTodo, hlrights::NewHistory, hlrights::NewNote, hlrights::NewProjectItem});
        LogIn();
    }
    void TearDown() override {
        fClock.reset();
        fStart.reset();
        if (!IsSkipped()) {
            adcMain = fSavedMain;
        }
        PatchlevelDatabase::TearDown();
    }

    static THLDBParams P(const char* n1, const std::string& v1, const char* n2 = nullptr, const std::string& v2 = "") {
        THLDBParams p;
        p.Add(n1, Variant(v1));
        if (n2) p.Add(n2, Variant(v2));
        return p;
    }
    int Rows(const char* table) { return Count(std::string("select count(*) from ") + table); }
    void Enter(THLCustomQuickEntry& edit, const std::string& line, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        edit.SetSearchtext(line);
        QTest::keyClick(&edit, Qt::Key_Return, modifiers);
    }

    // I log in as the program logs me in: the context of the entries' window, with my row and the rights my group
    // gives me, asked by the rules; again after a right was given to my group or taken from it.
    void LogIn() { *fContext = fStart->Context(kMe); }
    void Grant(const std::string& right) {
        GrantRights(C(), kMe, {right});
        LogIn();
    }
    void Withdraw(const std::string& right) {
        WithdrawRights(C(), kMe, {right});
        LogIn();
    }

    const std::string kMe = Id(31), kClient = Id(11), kProject = Id(61);
    // The entries' window context, in which I logged in.
    std::shared_ptr<THLDesktopContext> fContext = std::make_shared<THLDesktopContext>();
    std::unique_ptr<TProgramStart> fStart;
    THLADConnection* fSavedMain = nullptr;
    std::unique_ptr<ScopedFixedClock> fClock;
};

TEST_P(QuickEntry, ATaskLineCreatesATaskRow) {
    THLQuickTaskEntry edit(fContext);
    edit.Target.Connection = C();
    edit.Target.Project_Nr = kProject;
    QSignalSpy added(&edit, &THLQuickTaskEntry::OnAfterAdd);
    const int remindersBefore = Rows("reminders");
    Enter(edit, "Angebot schicken morgen um 14:30");
    ASSERT_EQ(added.count(), 1);
    const std::string nr = added.at(0).at(0).toString().toStdString();
    EXPECT_FALSE(added.at(0).at(1).toBool()); // plain Enter never starts
    EXPECT_EQ(Count("select count(*) from todo where todo_nr = :t and project_nr = :p and user_nr = :u and text = "
                    "'Angebot schicken' and priority = 3 and storniert is null",
                    [&] {
                        THLDBParams p = P("t", nr, "p", kProject);
                        p.Add("u", Variant(kMe));
                        return p;
                    }()),
              1);
    THLDBQueryPtr q = HLDBOpenSql(C(), "select tobedonetill, readdate from todo where todo_nr = :t", P("t", nr), false);
    q->First();
    EXPECT_NEAR(q->FieldByName("tobedonetill").AsDateTime(), EncodeDateTime(2026, 3, 3, 14, 30, 0, 0), 1e-6);
    EXPECT_NEAR(q->FieldByName("readdate").AsDateTime(), EncodeDateTime(2026, 3, 2, 9, 0, 0, 0), 1e-6);
    EXPECT_EQ(Rows("reminders"), remindersBefore + 1);
    EXPECT_EQ(edit.selectedText().toStdString(), "Angebot schicken morgen um 14:30");

    // a second line without a date: no due date, no reminder
    Enter(edit, "Kabel bestellen");
    ASSERT_EQ(added.count(), 2);
    EXPECT_EQ(Count("select count(*) from todo where text = 'Kabel bestellen' and tobedonetill is null"), 1);
    EXPECT_EQ(Rows("reminders"), remindersBefore + 1);
}

TEST_P(QuickEntry, CtrlEnterStartsOnlyWithTheRight) {
    for (bool right : {false, true}) {
        if (right)
            Grant(hlrights::StartTodos);
        else
            Withdraw(hlrights::StartTodos);
        THLQuickTaskEntry edit(fContext);
        edit.Target.Connection = C();
        edit.Target.Project_Nr = kProject;
        QSignalSpy added(&edit, &THLQuickTaskEntry::OnAfterAdd);
        Enter(edit, right ? "Mit Recht" : "Ohne Recht", Qt::ControlModifier);
        ASSERT_EQ(added.count(), 1);
        EXPECT_EQ(added.at(0).at(1).toBool(), right);
        Enter(edit, "Danach ohne Strg");
        EXPECT_FALSE(added.at(1).at(1).toBool());
    }
}

TEST_P(QuickEntry, NothingWithoutTextProjectOrTarget) {
    const int tasks = Rows("todo"), notes = Rows("notes");
    THLQuickTaskEntry task(fContext);
    task.Target.Connection = C();
    task.Target.Project_Nr = kProject;
    Enter(task, "   ");
    Enter(task, HLQuickEntryPlaceholder);
    EXPECT_TRUE(fDialogs->Shown.empty()); // an empty line shows nothing
    task.Target.Project_Nr.clear();
    Enter(task, "Ohne Projekt");
    THLQuickNoteEntry note(fContext);
    note.Target.Connection = C();
    Enter(note, "Ohne Ziel");
    EXPECT_EQ(Rows("todo"), tasks);
    EXPECT_EQ(Rows("notes"), notes);
    ASSERT_EQ(fDialogs->Shown.size(), 2u);
    EXPECT_EQ(fDialogs->Shown[0].Text,
              "Sie müssen erst ein Projekt wählen für welches Sie die Aufgabe anlegen wollen.");
    EXPECT_EQ(fDialogs->Shown[1].Text, "Bitte wählen Sie erst einen Kunden oder ein Projekt.");
    fDialogs->Shown.clear();
    // without the right the edit is read-only and makes nothing
    Withdraw(hlrights::NewTodo);
    THLQuickTaskEntry locked(fContext);
    locked.Target.Project_Nr = kProject;
    EXPECT_TRUE(locked.isReadOnly());
    Enter(locked, "Gesperrt");
    EXPECT_EQ(Rows("todo"), tasks);
}

TEST_P(QuickEntry, HistoryAndNoteLines) {
    THLQuickHistoryEntry history(fContext);
    history.Target.Connection = C();
    history.Target.Project_Nr = kProject;
    QSignalSpy historyAdded(&history, &THLQuickHistoryEntry::OnAfterAdd);
    Enter(history, "Telefonat mit Bauleitung");
    ASSERT_EQ(historyAdded.count(), 1);
    THLDBQueryPtr q = HLDBOpenSql(C(), "select text, itemdate, user_nr from history where history_nr = :h",
                                  P("h", historyAdded.at(0).at(0).toString().toStdString()), false);
    q->First();
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldByName("text").AsString(), "Telefonat mit Bauleitung");
    EXPECT_NEAR(q->FieldByName("itemdate").AsDateTime(), EncodeDateTime(2026, 3, 2, 9, 0, 0, 0), 1e-6);
    EXPECT_EQ(q->FieldByName("user_nr").AsString(), kMe);
    const auto stamps = [&](const char* table, const char* key, const QSignalSpy& added) {
        const THLDBParams row = P("n", added.at(0).at(0).toString().toStdString());
        const std::string where = std::string(" from ") + table + " where " + key + " = :n";
        return Text("select creator_nr" + where, row) + Text("select lastchangeby_nr" + where, row);
    };
    EXPECT_EQ(stamps("history", "history_nr", historyAdded), kMe + kMe) << "created and changed by me";

    THLQuickNoteEntry note(fContext);
    note.Target.Connection = C();
    note.Target.Client_Nr = kClient;
    QSignalSpy noteAdded(&note, &THLQuickNoteEntry::OnAfterAdd);
    Enter(note, "Rückruf erbeten");
    ASSERT_EQ(noteAdded.count(), 1);
    EXPECT_EQ(Count("select count(*) from notes where note_nr = :n and client_nr = :c and subject = 'Rückruf erbeten'",
                    P("n", noteAdded.at(0).at(0).toString().toStdString(), "c", kClient)),
              1);
    EXPECT_EQ(stamps("notes", "note_nr", noteAdded), kMe + kMe) << "created and changed by me";
}

TEST_P(QuickEntry, ProjectItemLines) {
    Exec("insert into catalogitems (catalogitem_nr, itemname, itemnumber, quantity, active, accountable) values (:c, "
         "'Montagestunde', 4711, 1, 1, 1)",
         P("c", Id(71)));
    // the program's settings give items a VAT rate of 7 percent, and I log in to them
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.invoice_default_vat = 7; });
    LogIn();
    THLQuickProjectItemEntry edit(fContext);
    edit.Target.Connection = C();
    edit.Target.Project_Nr = kProject;
    QSignalSpy added(&edit, &THLQuickProjectItemEntry::OnAfterAdd);
    Enter(edit, "3x 4711");
    Enter(edit, "Anfahrt Baustelle");
    ASSERT_EQ(added.count(), 2);
    const auto row = [&](int index, const char* column) {
        return HLDBOpenSQLFieldValue(
            C(), std::string("select ") + column + " from projectitems where projectitem_nr = :p",
            P("p", added.at(index).at(0).toString().toStdString()), std::string(column), std::string(), true);
    };
    EXPECT_EQ(row(0, "catalogitem_nr"), Id(71));
    EXPECT_EQ(row(0, "projectitemname"), "Montagestunde");
    EXPECT_DOUBLE_EQ(std::stod(row(0, "quantity")), 3.0);
    EXPECT_EQ(row(1, "projectitemname"), "Anfahrt Baustelle");
    EXPECT_DOUBLE_EQ(std::stod(row(1, "quantity")), 1.0);
    EXPECT_EQ(row(1, "accountable"), "1");
    EXPECT_EQ(row(1, "lastchangeby_nr"), kMe) << "the change is mine";
    EXPECT_EQ(row(1, "creator_nr"), kMe);
    EXPECT_DOUBLE_EQ(std::stod(row(1, "vatpercentage")), 7.0) << "the VAT rate of my settings";
    std::string catalog;
    EXPECT_NE(HLQuickProjectItemPreview("2x 4711", true, edit.Target, catalog).find("[4711] Montagestunde"),
              std::string::npos);
    EXPECT_EQ(catalog, Id(71));
}

template <typename TKind> std::unique_ptr<THLCustomQuickEntry> MakeEntry(std::shared_ptr<const THLDesktopContext> c) {
    return std::make_unique<TKind>(std::move(c));
}

// The window's context holds user B, logged in to the program with his rights and the settings it read; then user A
// logs in to the same program with the opposite rights, and the program's connection is no longer the context's:
// each kind of edit is enabled by B's right alone and writes its record for B on the context's connection, or is
// read-only and writes nothing when only A may.
TEST_P(QuickEntry, AnEntryActsAsItsContextsUserNotTheProgramsOne) {
    const std::string kOther = Id(32);
    Exec("insert into users (user_nr, firstname, lastname, active) values (:u, 'Bernd', 'Kaiser', 1)", P("u", kOther));
    struct TCase {
        const char* Kind;
        const char* Right;
        std::unique_ptr<THLCustomQuickEntry> (*Make)(std::shared_ptr<const THLDesktopContext>);
        const char* Rows; // the rows of the line :t
        const char* ForB; // what makes them B's (:u)
    };
    const TCase cases[] = {
        {"task", hlrights::NewTodo, &MakeEntry<THLQuickTaskEntry>, "todo where text = :t",
         "user_nr = :u and creator_nr = :u and readdate is not null"},
        {"project", hlrights::CreateProject, &MakeEntry<THLQuickProjectEntry>, "projects where projectname = :t",
         "user_nr = :u and creator_nr = :u"},
        {"history", hlrights::NewHistory, &MakeEntry<THLQuickHistoryEntry>, "history where text = :t", "user_nr = :u"},
        {"note", hlrights::NewNote, &MakeEntry<THLQuickNoteEntry>, "notes where subject = :t", "creator_nr = :u"},
        {"project item", hlrights::NewProjectItem, &MakeEntry<THLQuickProjectItemEntry>,
         "projectitems where projectitemname = :t", "user_nr = :u and creator_nr = :u"},
    };
    fStart->WriteSystemSettings([](TSysConfiguration& s) { s.ModuleActiveWorkgroups = false; });
    THLADConnection* const connection = C();
    THLADConnection unconnected; // the program's connection object is not the context's, and not connected
    adcMain = &unconnected;
    for (const TCase& c : cases)
        for (bool otherMay : {true, false}) {
            SCOPED_TRACE(std::string(c.Kind) + (otherMay ? ": B may" : ": only A may"));
            // the rights of each one's own group, read as the login reads them
            SetOwnRights(connection, kOther, otherMay ? std::vector<std::string>{c.Right} : std::vector<std::string>{});
            SetOwnRights(connection, kMe, otherMay ? std::vector<std::string>{} : std::vector<std::string>{c.Right});
            const auto context = fStart->ContextPtr(kOther);
            LogIn(); // A logs in to the program after B's window was opened
            const std::unique_ptr<THLCustomQuickEntry> edit = c.Make(context);
            edit->Target.Client_Nr = kClient;
            edit->Target.Project_Nr = kProject;
            EXPECT_EQ(edit->isReadOnly(), !otherMay);
            const std::string line = std::string("Eintrag ") + c.Kind + (otherMay ? " B" : " A");
            Enter(*edit, line);
            const std::string rows = std::string("select count(*) from ") + c.Rows;
            EXPECT_EQ(Count(rows, P("t", line)), otherMay ? 1 : 0);
            EXPECT_EQ(Count(rows + " and " + c.ForB, P("t", line, "u", kOther)), otherMay ? 1 : 0);
        }
    EXPECT_TRUE(fDialogs->Shown.empty());
    adcMain = nullptr; // the unconnected object ends here
}

} // namespace hl::test::lists
