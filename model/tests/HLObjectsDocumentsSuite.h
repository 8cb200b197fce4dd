/*
 * Runs one common set of checks over a table of record descriptions, then tests the rules that
 * belong to single records. PairCases describes how to make, fill, break and change each record,
 * and the parameterised tests of DocumentObjects walk that table, writing through one object and
 * reading back through a fresh one. The fixture's SetUp must finish first, because it seeds the
 * referenced clients, projects and users and logs in the user for whom the records act.
 * SystemObject extends the fixture with a started program, since reading the system record also
 * reloads the process-wide settings. Those settings, the dialog queue, the REST encoding and the
 * main connection are shared state that tests change.
 */
#pragma once
// The record pairs of the document store, the client categories, the messages, the project progress and the sync
// clients, and the system record, on a database raised to the program's level. One test file per kind instantiates
// the suite.
#include "model/HLObjectSystem.h"
#include "model/HLObjectsDocuments.h"
#include "model/HLObjectsMessaging.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsScramble.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"

#include "model/tests/HLObjectsPairTestHelpers.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRequest.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

namespace hl::test::documents {

using patchlevel::Id;

// Expected where a write replaces a blank reference. Some columns are stored as given instead and
// read back as an empty string, so the tests keep the two apart.
const std::string kEmpty(HLEmptyGuid);
// SetUp inserts a user with this key and logs it in, so stamps written through AsMe() must carry
// it.
const std::string kMe = Id(2);
// Whole milliseconds, so that every database kind stores them exactly.
constexpr TDateTime kDay = 46000.25;
// Zero bytes at both ends and values above 0x7F would be lost or altered if the content were
// handled as terminated text.
const std::vector<std::uint8_t> kBytes = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF, 0x00};

// One pair as the common tests see it.
struct TPairCase {
    // Name only labels the trace output; Table and KeyColumn are used to count rows behind the
    // record's back. The system case leaves all but Name, Make and Fill unset, so it can serve the
    // round trip test only.
    std::string Name, Table, KeyColumn;
    // The connection may be null: the JSON and parameter round trip makes its records without a
    // database.
    std::function<std::unique_ptr<THLObject>(THLADConnection*)> Make;
    // The tests append conditions to these texts. ObjectSQL gets "where 1 = 0" with no space
    // before it, so it must end in white space; ListSQL gets " and 1 = 0", so it must already have
    // a where clause if the table keeps `storniert`.
    std::string ObjectSQL, ListSQL;
    std::function<void(THLObject&)> Fill; // a complete record that the pair accepts
    std::string Required;                 // a text whose blank value refuses the write
    // ChangedValue has to differ from what Fill sets, or the update check would pass without any
    // update.
    std::string Changed, ChangedValue;    // the text an update changes
    bool Listed = false;                  // GetList lists rows
    bool SoftDelete = true;               // the table keeps `storniert`
};

// Builds a case for one record class. TTwin must offer TRecordData, a `fields` member, the static
// SQLObject and SQLList, and a constructor that takes a connection. The two flags at the end
// default to a pair that is not listed but has the soft delete.
template <class TTwin>
TPairCase Case(const char* name, const char* table, const char* key,
               std::function<void(typename TTwin::TRecordData&)> fill, const char* required, const char* changed,
               std::string changedValue, bool listed = false, bool softDelete = true) {
    TPairCase c;
    c.Name = name;
    c.Table = table;
    c.KeyColumn = key;
    c.Make = [](THLADConnection* connection) { return std::make_unique<TTwin>(connection); };
    c.ObjectSQL = TTwin::SQLObject();
    c.ListSQL = TTwin::SQLList();
    // The cast is unchecked, so Fill may only be given an object that Make of the same case
    // created. The lambda holds its own copy of `fill` and stays usable after this function
    // returns.
    c.Fill = [fill](THLObject& o) { fill(static_cast<TTwin&>(o).fields); };
    c.Required = required;
    c.Changed = changed;
    c.ChangedValue = std::move(changedValue);
    c.Listed = listed;
    c.SoftDelete = softDelete;
    return c;
}

// Builds the table anew on each call. A case whose references are checked by foreign keys needs
// the named rows in the fixture's SetUp, and this includes the value used for the update, such as
// client 76 or user 77.
inline std::vector<TPairCase> PairCases() {
    return {
        Case<THLObjectDocumentDB>(
            "document", "documents", "document_nr",
            [](THLDocumentData& d) {
                d.title = "Vertrag Müller";
                d.filename = "vertrag.pdf";
                d.filedate = kDay;
                d.filesize = 1234;
                // A given number is kept, so both rows that the common test adds from this case
                // carry 7. With 0 the write would pick the next free number instead.
                d.documentnumber = 7;
                d.documentfolder_nr = Id(60);
                d.state = 2;
                d.securitylevel = 1;
                d.documenttype = 3;
                // The record holds the content as encoded text; DocumentContentOnlyByKey decodes
                // it to compare the bytes.
                d.filecontent = EncodeBytes64(kBytes);
                d.comment = "Grüße aus Köln";
                d.version = "1.0";
                d.keywords = "Vertrag Miete";
                d.parameter = "-p";
                d.password = "geheim";
                d.checkedoutby_nr = Id(3);
                // Created at 46000.25, changed at 46000.75 and checked out at 46001.25: the three
                // differ, so swapped columns would fail the comparison after the read.
                d.checkedoutdate = kDay + 1;
                d.projectglobal = true;
                d.ShowInTimepanel = true;
                d.datecreated = kDay;
                d.creator_nr = kMe;
                d.lastchange = kDay + 0.5;
                d.lastchangeby_nr = kMe;
            },
            "title", "comment", "Änderung", true),
        Case<THLObjectDocumentfolderDB>(
            "documentfolder", "documentfolders", "documentfolder_nr",
            [](THLDocumentFolderData& d) {
                d.foldername = "Verträge";
                d.parent_document_folder_nr = Id(61);
                d.comment = "Ärger";
                d.datecreated = kDay;
                d.creator_nr = kMe;
                d.lastchange = kDay + 0.5;
            },
            "foldername", "comment", "Änderung"),
        Case<THLObjectDocumentProjectDB>(
            "documentproject", "documentprojects", "documentproject_nr",
            [](THLDocumentProjectData& d) {
                // Each reference has its own identifier, so a value that lands in a neighbouring
                // column shows up.
                d.document_nr = Id(70);
                d.project_nr = Id(71);
                d.parent_project_nr = Id(72);
                d.client_nr = Id(73);
                d.todo_nr = Id(74);
                d.datecreated = kDay;
                d.creator_nr = kMe;
                d.lastchange = kDay + 0.5;
            },
            "document_nr", "todo_nr", Id(75)),
        Case<THLObjectClientCategoryDB>(
            "clientcategory", "clientcategory", "clientcategory_nr",
            [](THLClientCategoryData& d) {
                d.categoryname = "Großkunden";
                d.comment = "Grüße";
                d.active = true;
                d.lastchange = kDay + 0.5;
            },
            "categoryname", "comment", "Änderung"),
        Case<THLObjectClientClientCategoryDB>(
            "clientclientcategory", "clientclientcategory", "clientclientcategory_nr",
            [](THLClientClientCategoryData& d) {
                // The update later moves the row to client 76, which SetUp seeds next to 73.
                d.client_nr = Id(73);
                d.clientcategory_nr = Id(80);
                d.lastchange = kDay + 0.5;
            },
            "clientcategory_nr", "client_nr", Id(76)),
        Case<THLObjectMessagingDB>(
            "messaging", "messaging", "messaging_nr",
            [](THLMessagingData& d) {
                // The one case with both flags off: the common test expects DeleteFromDB to return
                // false, `canceled` to stay unset and the list to stay empty.
                d.user_nr = kMe;
                d.messagetype = 1;
                d.command = 14;
                d.parameter = "Projekte für Jörg";
                d.notificationobject = "3";
                d.notificationobject_nr = Id(71);
                d.date_done = kDay;
                d.date_valid_till = kDay + 2;
                d.result = 1;
                d.datecreated = kDay;
                d.creator_nr = kMe;
                d.lastchange = kDay + 0.5;
            },
            "user_nr", "parameter", "projects", false, false),
        Case<THLObjectProjectProgressDB>(
            "projectprogress", "projectprogress", "projectprogress_nr",
            [](THLProjectProgressData& d) {
                // User 77, to whom the update hands the report, is the second user that SetUp
                // inserts.
                d.user_nr = kMe;
                d.project_nr = Id(71);
                d.state = 1;
                d.progress = 50;
                d.datecreated = kDay;
                d.lastchange = kDay + 0.5;
            },
            "project_nr", "user_nr", Id(77)),
        Case<THLObjectSyncClientDB>(
            "syncclient", "syncclients", "syncclient_nr",
            [](THLSyncClientData& d) {
                d.ClientDatabase_Nr = Id(90);
                d.ServerDatabase_Nr = Id(91);
                d.user_nr = kMe;
                d.lastsyncdate = kDay;
                d.IsActive = true;
                d.params = "Gerät=Tablet";
                d.datecreated = kDay;
                d.lastchange = kDay + 0.5;
            },
            "ServerDatabase_Nr", "params", "Gerät=Telefon"),
    };
}

using pairs::FloatField;
using pairs::StoredJSON;
using pairs::TextField;

// Common fixture of the document, messaging and system tests. It holds the logged-in user, the
// request that acts for that user and the queue that answers dialogs in place of a person.
class DocumentObjects : public pairs::PairDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside the called function only leaves that function, so it has
        // to be tested here; the lines below need a working connection.
        if (IsSkipped() || HasFatalFailure()) return;
        fQuestions = std::make_shared<TQueuedDialogs>();
        // The program's dialogs now go to this queue, which hands out prepared answers and records
        // what was shown. The fixture keeps a share of it, so that a test can set Answers and
        // inspect Shown.
        HLSetDialogInteraction(fQuestions);
        // The rows that the references of the records name, for the kinds that check foreign keys.
        TDataBuilder data(C());
        // Clients come first because the projects below refer to them: project 71 belongs to
        // client 73 and project 64 to client 65. MoveDocumentLinks relies on exactly these
        // pairings.
        for (int client : {65, 73, 76, 78}) data.Client().Key(Id(client)).Insert();
        data.Project(Id(73)).Key(Id(71)).Insert();
        data.Project(Id(65)).Key(Id(64)).Insert();
        // The user row has to exist before LoginUser looks for it.
        for (const std::string& user : {kMe, Id(77)}) data.User().Key(user).Insert();
        fMe = LoginUser(*C(), kMe);
    }

    // Reads one column directly, without the record class under test. Table and column names
    // become part of the statement, since a parameter can only stand for a value; the key is
    // bound.
    std::string Column(const std::string& table, const std::string& keyColumn, const std::string& column,
                       const std::string& key) {
        THLDBParams p;
        p.Add("nr", Variant(key));
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from " + table + " where " + keyColumn + " = :nr", p,
                                     std::string(), std::string("<null>"), true);
    }

    // A document written through its pair, acting for the request's user (nobody without one); its identifier.
    std::string AddDocument(const std::string& title, int number = 0, const std::string& folder = std::string(),
                            THLRequestContext* acting = nullptr) {
        THLObjectDocumentDB d(C());
        // Without a context the write has no user, and the creator and last changer are stored as
        // the empty identifier.
        if (acting) d.SetContext(*acting);
        d.fields.title = title;
        // 0 asks the write to assign the next number; another value is stored as it is.
        d.fields.documentnumber = number;
        d.fields.documentfolder_nr = folder;
        return d.AddToDB();
    }

    // Reads through a new object, so the number comes from the row and not from the object that
    // wrote it. It works for deleted documents too, because a read by key still finds them.
    int NumberOf(const std::string& documentNr) {
        THLObjectDocumentDB d(C());
        EXPECT_EQ(d.ReadFromDB(documentNr), 0);
        return d.fields.documentnumber;
    }

    // The request in which the twins act for me.
    THLRequestContext& AsMe() { return fAsMe.Of(fMe, *C()); }

    // Filled at the end of SetUp; AsMe() needs it, so no record can act for the user before that.
    THLUserContext fMe;
    TUserRequest fAsMe;
    std::shared_ptr<TQueuedDialogs> fQuestions;
};

// Every column of the object and list queries exists in a new database.
TEST_P(DocumentObjects, QueriesOpenOnANewDatabase) {
    // The condition that is never true lets the database check every column name without returning
    // rows; an unknown column makes the call throw.
    for (const TPairCase& c : PairCases()) {
        SCOPED_TRACE(c.Name);
        EXPECT_NO_THROW(HLDBOpenSql(C(), c.ObjectSQL + "where 1 = 0", THLDBParams(), false));
        // The appended "and" relies on a where clause in the list query, which is expected only
        // where deleted rows have to be left out.
        if (c.SoftDelete) {
            EXPECT_NO_THROW(HLDBOpenSql(C(), c.ListSQL + " and 1 = 0", THLDBParams(), false));
        }
    }
}

// Add, read, update, identifiers, required texts, the soft delete and the list of every pair.
TEST_P(DocumentObjects, CommonFormOfEveryPair) {
    // Supplies identifiers that no row has. The first pair uses 501 for the unknown key and 502
    // and 503 for the two refused writes, and the next pair goes on with 504.
    int n = 500;
    for (const TPairCase& c : PairCases()) {
        SCOPED_TRACE(c.Name);
        // Each step takes a fresh twin, so that what is compared comes from the database and not
        // from fields left over in memory.
        auto written = TwinFor(c, AsMe());
        c.Fill(*written);
        const std::string nr = written->AddToDB();
        // An ASSERT ends the whole test and not just this pair; the pairs after it then go
        // unchecked.
        ASSERT_TRUE(IsValidGUID(nr));
        EXPECT_EQ(Rows(c.Table, c.KeyColumn, nr), 1);

        auto read = TwinFor(c, AsMe());
        ASSERT_EQ(read->ReadFromDB(nr), 0);
        EXPECT_GT(FloatField(*read, "lastchange"), 0);
        EXPECT_EQ(StoredJSON(*read), StoredJSON(*written)) << "every field as written";

        TextField(*read, c.Changed) = c.ChangedValue;
        // The read has set the key, so this write meets an existing row and must update it; the
        // row count below would expose a second insert under the same key.
        ASSERT_EQ(read->WriteToDB(true), 0);
        EXPECT_EQ(Rows(c.Table, c.KeyColumn, nr), 1) << "the write updates the row";
        auto updated = TwinFor(c, AsMe());
        ASSERT_EQ(updated->ReadFromDB(nr), 0);
        EXPECT_EQ(TextField(*updated, c.Changed), c.ChangedValue);
        // The difference is in days: 0.01 is 14.4 minutes. That leaves room for a slow run but
        // still catches local time written in place of UTC, as one hour is already about 0.042.
        EXPECT_NEAR(FloatField(*updated, "lastchange"), NowUTC(), 0.01) << "stamped when asked";

        auto invalid = TwinFor(c, AsMe());
        c.Fill(*invalid);
        // Text that is no GUID gives 6 on write and on read, while a well-formed key without a row
        // gives 1. Callers can thus tell a bad key from a missing record.
        invalid->SetUUID("kein GUID");
        EXPECT_EQ(invalid->WriteToDB(true), 6);
        EXPECT_EQ(invalid->ReadFromDB("kein GUID"), 6);
        EXPECT_EQ(invalid->ReadFromDB(Id(++n)), 1);

        // Spaces alone count as blank, just like the empty text.
        for (const char* blank : {"", "  "}) {
            auto refused = TwinFor(c, AsMe());
            c.Fill(*refused);
            // The key is set by hand, so that the test knows which row to look for after the write
            // was refused.
            refused->SetUUID(Id(++n));
            TextField(*refused, c.Required) = blank;
            EXPECT_EQ(refused->WriteToDB(true), 4) << "blank " << c.Required;
            EXPECT_EQ(Rows(c.Table, c.KeyColumn, Id(n)), 0);
        }

        // A second row that stays undeleted: the list must show it and leave out the first.
        auto other = TwinFor(c, AsMe());
        c.Fill(*other);
        const std::string otherNr = other->AddToDB();
        ASSERT_TRUE(IsValidGUID(otherNr));
        auto twin = TwinFor(c, AsMe());
        EXPECT_FALSE(twin->DeleteFromDB("kein GUID", C()));
        // The return value tells whether this call cancelled the row. A pair without the soft
        // delete returns false at once, the others return false from the second call on.
        EXPECT_EQ(twin->DeleteFromDB(nr, C()), c.SoftDelete);
        EXPECT_FALSE(twin->DeleteFromDB(nr, C())) << "deleted already, or no soft delete";
        ASSERT_EQ(twin->ReadFromDB(nr), 0) << "a deleted row is still found";
        EXPECT_EQ(FloatField(*twin, "canceled") > 0, c.SoftDelete);

        THLObjectList list;
        // Expects exactly one entry for a listed pair, the undeleted second row. Rows seeded into
        // such a table by SetUp, or left there by an earlier case, would break this count.
        EXPECT_EQ(twin->GetList(&list), c.Listed ? 1 : 0);
        EXPECT_EQ(list.Find(nr), nullptr);
        EXPECT_EQ(list.Find(otherNr) != nullptr, c.Listed);
    }
}

// JSON (in every REST encoding) and HTTP parameters of each record read back to the same record.
TEST_P(DocumentObjects, JSONAndParametersRoundTrip) {
    std::vector<TPairCase> cases = PairCases();
    // The system record joins here only, because its AddToDB and WriteToDB store nothing and the
    // common write tests could not pass.
    TPairCase system;
    system.Name = "system";
    system.Make = [](THLADConnection* connection) { return std::make_unique<THLObjectSystemDB>(connection); };
    system.Fill = [](THLObject& o) {
        auto& d = static_cast<THLObjectSystemDB&>(o).fields;
        d.system_nr = Id(1);
        d.version = "1.2.3.4";
        d.timezonebias = 1.5f;
        d.timezonename = "CET";
        d.currentservertime = kDay;
        d.isdemodb = true;
        d.AllowTimestampAdd = -1;
        d._lastread = kDay;
    };
    cases.push_back(system);
    // The process-wide encoding goes back when the test ends, also after a failed assertion.
    const hl::test::ScopedValue<int> restEncoding(HLRESTEncoding, HLSetRESTEncoding, 1);
    for (const int encoding : {0, 1, 2}) {
        HLSetRESTEncoding(encoding);
        for (const TPairCase& c : cases) {
            SCOPED_TRACE(c.Name + " encoding " + std::to_string(encoding));
            auto from = c.Make(nullptr);
            c.Fill(*from);
            // Fill sets the fields but not necessarily the key; a record without one gets it here,
            // so that the key takes part in the round trip.
            if (from->UUID().empty()) from->SetUUID(Id(1));
            pairs::ExpectJSONAndParametersRoundTrip(*from, [&] { return c.Make(nullptr); });
        }
    }
}

// Document numbers: the first is 1, the next the highest of all rows (deleted ones too) plus one; a given number is
// kept even when another row holds it.
TEST_P(DocumentObjects, DocumentNumbers) {
    // Numbering goes by the highest number in the table, so the test starts from an empty one to
    // expect 1.
    Exec("delete from documents");
    const std::string first = AddDocument("Erstes");
    EXPECT_EQ(NumberOf(first), 1);
    THLObjectDocumentDB twin(C());
    ASSERT_TRUE(twin.DeleteFromDB(first, C()));
    const std::string second = AddDocument("Zweites");
    EXPECT_EQ(NumberOf(second), 2) << "the deleted row's number is not given again";
    // The number 2 is already taken by the second document. The highest number therefore stays 2,
    // and the fourth document gets 3, not 4.
    const std::string given = AddDocument("Drittes", 2);
    EXPECT_EQ(NumberOf(given), 2);
    EXPECT_EQ(NumberOf(AddDocument("Viertes")), 3);
}

// The stamps and defaults of a document write, with and without a logged-in user; the column the record does not
// carry stays as it is.
TEST_P(DocumentObjects, DocumentStampsAndFolder) {
    // One write: whether a user is logged in, the folder given, and the folder and user expected
    // in the row.
    struct Row {
        const char* Name;
        bool LoggedIn;
        std::string Folder, StoredFolder, User;
    };
    const Row rows[] = {
        {"logged in, no folder", true, "", kEmpty, kMe},
        {"logged in, a folder", true, Id(60), Id(60), kMe},
        {"nobody logged in", false, "", kEmpty, kEmpty},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::string nr = AddDocument("Stempel", 0, row.Folder, row.LoggedIn ? &AsMe() : nullptr);
        THLObjectDocumentDB d(C());
        if (row.LoggedIn) d.SetContext(AsMe());
        ASSERT_EQ(d.ReadFromDB(nr), 0);
        EXPECT_EQ(d.fields.documentfolder_nr, row.StoredFolder);
        EXPECT_EQ(d.fields.creator_nr, row.User);
        EXPECT_EQ(d.fields.lastchangeby_nr, row.User);
        // The two stamps use different clocks: creation is local time, the last change is UTC.
        EXPECT_NEAR(d.fields.datecreated, Now(), 0.01);
        EXPECT_NEAR(d.fields.lastchange, NowUTC(), 0.01);
        EXPECT_TRUE(d.fields.canceledby_nr.empty());

        // Sets a column that the record has no field for, after the record was read. It survives
        // the next write only if that write updates the record's own columns and does not replace
        // the whole row.
        Insert("update documents set originaldocument_nr = :o where document_nr = :nr", {{"o", Id(99)}, {"nr", nr}});
        d.fields.title = "Neu";
        ASSERT_EQ(d.WriteToDB(false), 0);
        EXPECT_EQ(Column("documents", "document_nr", "originaldocument_nr", nr), Id(99));
    }
}

// A list of documents carries the descriptive fields only; the content comes with the read by key, byte for byte.
TEST_P(DocumentObjects, DocumentContentOnlyByKey) {
    THLObjectDocumentDB d(C());
    d.fields.title = "Binär";
    d.fields.filename = "daten.bin";
    d.fields.filecontent = EncodeBytes64(kBytes);
    const std::string nr = d.AddToDB();
    ASSERT_TRUE(IsValidGUID(nr));

    THLObjectDocumentDB read(C());
    ASSERT_EQ(read.ReadFromDB(nr), 0);
    EXPECT_EQ(DecodeBytes64(read.fields.filecontent), kBytes);

    THLObjectList list;
    // Only a lower bound, because the test does not empty the table first.
    ASSERT_GE(read.GetList(&list), 1);
    // The list returns base pointers. A missing entry and one of another type both end up as null
    // here, so the single ASSERT below covers both.
    const auto* listed = dynamic_cast<THLObjectDocument*>(list.Find(nr));
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->fields.title, "Binär");
    EXPECT_EQ(listed->fields.filename, "daten.bin");
    EXPECT_TRUE(listed->fields.filecontent.empty());
    EXPECT_EQ(listed->fields.documentnumber, read.fields.documentnumber);
}

// Deleting a document cancels its links and reminders (also without links) and leaves those of others alone.
TEST_P(DocumentObjects, DocumentDeleteCancelsLinksAndReminders) {
    struct Row {
        const char* Name;
        int Links;
    };
    const Row rows[] = {{"two links", 2}, {"no links", 0}};
    // Keys for links and reminders, which must not repeat between the rows: the first row uses 701
    // to 705, the second 706 to 708.
    int n = 700;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::string doc = AddDocument("Weg");
        const std::string keep = AddDocument("Bleibt");
        TDataBuilder data(C());
        for (int i = 0; i < row.Links; ++i) data.DocumentLink(doc).Key(Id(++n)).Insert();
        data.DocumentLink(keep).Key(Id(++n)).Insert();
        data.Reminder(doc).Key(Id(++n)).Insert();
        data.Reminder(keep).Key(Id(++n)).Insert();

        THLObjectDocumentDB twin(C());
        EXPECT_TRUE(twin.DeleteFromDB(doc, C()));
        // In the row without links this expects 0 while the delete still succeeds: having nothing
        // to cancel is no failure.
        EXPECT_EQ(Rows("documentprojects", "document_nr", doc, " and storniert is not null"), row.Links);
        EXPECT_EQ(Rows("documentprojects", "document_nr", keep, " and storniert is null"), 1);
        EXPECT_EQ(Rows("reminders", "object_nr", doc, " and storniert is not null"), 1);
        EXPECT_EQ(Rows("reminders", "object_nr", keep, " and storniert is null"), 1);
        // A second delete reports false, and the read after it still finds the document with its
        // cancel date.
        EXPECT_FALSE(twin.DeleteFromDB(doc, C()));
        ASSERT_EQ(twin.ReadFromDB(doc), 0);
        EXPECT_GT(twin.fields.canceled, 0);
    }
}

// A link needs a document and a project or a client; empty references become the empty identifier, the others are
// stored as given.
TEST_P(DocumentObjects, DocumentLinkRules) {
    // One link to write, the result code, and the references expected in the row when the code is
    // 0.
    struct Row {
        const char* Name;
        std::string Document, Project, Client;
        int Result;
        std::string StoredProject, StoredClient;
    };
    // A single space in a reference counts as missing, so the first two rows are refused with 4.
    // One of project or client is enough, and the other is then stored as the empty identifier.
    const Row rows[] = {
        {"neither project nor client", Id(70), "", " ", 4, "", ""},
        {"no document", " ", Id(71), Id(73), 4, "", ""},
        {"only a client", Id(70), "", Id(73), 0, kEmpty, Id(73)},
        {"only a project", Id(70), Id(71), "", 0, Id(71), kEmpty},
    };
    int n = 800;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        THLObjectDocumentProjectDB link(AsMe());
        // A key known beforehand allows the check that a refused write left no row.
        link.SetUUID(Id(++n));
        link.fields.document_nr = row.Document;
        link.fields.project_nr = row.Project;
        link.fields.client_nr = row.Client;
        EXPECT_EQ(link.WriteToDB(true), row.Result);
        EXPECT_EQ(Rows("documentprojects", "documentproject_nr", Id(n)), row.Result == 0 ? 1 : 0);
        if (row.Result != 0) continue;
        THLObjectDocumentProjectDB read(AsMe());
        ASSERT_EQ(read.ReadFromDB(Id(n)), 0);
        EXPECT_EQ(read.fields.project_nr, row.StoredProject);
        EXPECT_EQ(read.fields.client_nr, row.StoredClient);
        EXPECT_TRUE(read.fields.parent_project_nr.empty()) << "stored as given";
        EXPECT_EQ(read.fields.creator_nr, kMe);
        EXPECT_NEAR(read.fields.datecreated, Now(), 0.01);
    }
}

// A folder needs a name and gets its creator and creation time.
TEST_P(DocumentObjects, DocumentFolderRules) {
    THLObjectDocumentfolderDB folder(AsMe());
    folder.SetUUID(Id(850));
    // The refusal leaves the object usable: the same object with the same key is written
    // successfully once the name is set.
    EXPECT_EQ(folder.WriteToDB(true), 4) << "no name";
    folder.fields.foldername = "Rechnungen";
    ASSERT_EQ(folder.WriteToDB(true), 0);
    THLObjectDocumentfolderDB read(C());
    ASSERT_EQ(read.ReadFromDB(Id(850)), 0);
    EXPECT_EQ(read.fields.creator_nr, kMe);
    EXPECT_NEAR(read.fields.datecreated, Now(), 0.01);
    EXPECT_TRUE(read.fields.parent_document_folder_nr.empty());
}

// Moving a link: the question, the target's client (the empty identifier for an unknown project), no task, the main
// project unchanged.
TEST_P(DocumentObjects, MoveDocumentLinks) {
    // The queue records a dialog as its title and text joined by a bar.
    const std::string kQuestion = "Dokument verschieben|Wollen Sie das Dokument wirklich verschieben?";
    // One move: the target, whether to ask, the prepared answers, and the return value, questions
    // and references expected afterwards.
    struct Row {
        const char* Name;
        bool ToClient;
        std::string Target;
        bool Ask;
        std::vector<int> Answers;
        bool Result;
        std::vector<std::string> Questions;
        std::string Project, Client;
    };
    // Each link starts with project 64 and client 65, so rows that expect false name these values
    // as unchanged. An empty target is turned down before any question: "to no project" has asking
    // switched on, yet nothing is shown.
    const Row rows[] = {
        {"to a project, asked", false, Id(71), true, {HLDialogIdYes}, true, {kQuestion}, Id(71), Id(73)},
        {"to a project, not asked", false, Id(71), false, {}, true, {}, Id(71), Id(73)},
        {"to an unknown project", false, Id(79), false, {}, true, {}, Id(79), kEmpty},
        {"to a project, no", false, Id(71), true, {HLDialogIdNo}, false, {kQuestion}, Id(64), Id(65)},
        {"to no project", false, "", true, {HLDialogIdYes}, false, {}, Id(64), Id(65)},
        {"to a client", true, Id(78), true, {HLDialogIdYes}, true, {kQuestion}, kEmpty, Id(78)},
        {"to a client, no", true, Id(78), true, {HLDialogIdNo}, false, {kQuestion}, Id(64), Id(65)},
        {"to no client", true, "", false, {}, false, {}, Id(64), Id(65)},
    };
    int n = 900;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::string link = Id(++n);
        TDataBuilder(C())
            .DocumentLink(Id(70))
            .Key(link)
            .Set({{"project_nr", Id(64)}, {"parent_project_nr", Id(63)}, {"client_nr", Id(65)}, {"todo_nr", Id(66)}})
            .Insert();
        fQuestions->Shown.clear();
        // Replaces the queue instead of adding to it. The unused yes of the row "to no project"
        // would otherwise answer the question of a later row.
        fQuestions->Answers.assign(row.Answers.begin(), row.Answers.end());
        const bool moved = row.ToClient ? MoveDocumentLinkToClient(nullptr, link, row.Target, row.Ask, *C())
                                        : MoveDocumentLinkToProject(nullptr, link, row.Target, row.Ask, *C());
        // Where the foreign keys are checked, the unknown project refuses the statement: the error is shown.
        const bool refused = row.Target == Id(79) && fKind != hldbSQLite;
        // Project 79 exists nowhere. SQLite accepts the move here and stores the empty identifier
        // as client; on the other kinds the same row must report false and leave the link as it
        // was.
        const bool result = row.Result && !refused;
        EXPECT_EQ(moved, result);
        if (refused) {
            ASSERT_EQ(fQuestions->Shown.size(), 1u);
            EXPECT_EQ(fQuestions->Shown[0].rfind("Datenbankfehler|", 0), 0u) << fQuestions->Shown[0];
        } else {
            EXPECT_EQ(fQuestions->Shown, row.Questions);
        }
        EXPECT_EQ(Column("documentprojects", "documentproject_nr", "project_nr", link), result ? row.Project : Id(64));
        EXPECT_EQ(Column("documentprojects", "documentproject_nr", "client_nr", link), result ? row.Client : Id(65));
        // A completed move clears the task, while the main project 63 stays in either case.
        EXPECT_EQ(Column("documentprojects", "documentproject_nr", "todo_nr", link), result ? kEmpty : Id(66));
        EXPECT_EQ(Column("documentprojects", "documentproject_nr", "parent_project_nr", link), Id(63));
    }
}

// The small pairs fill nothing beside `lastchange`; a progress report keeps its date in `itemdate`; a category stores
// `active` false as such; the message parameter is the sender's text.
TEST_P(DocumentObjects, SmallPairsStoreWhatTheyAreGiven) {
    THLObjectMessagingDB message(AsMe());
    message.fields.user_nr = Id(3);
    message.fields.parameter = "projects";
    const std::string m = message.AddToDB();
    ASSERT_TRUE(IsValidGUID(m));
    // A null stays a null here: unlike documents, links and folders, a message gets neither
    // creator nor creation time from the write, even with a logged-in user.
    EXPECT_EQ(Rows("messaging", "messaging_nr", m, " and creator_nr is null and date_created is null"), 1);
    EXPECT_EQ(Column("messaging", "messaging_nr", "parameter", m), "projects");

    THLObjectProjectProgressDB progress(AsMe());
    progress.fields.user_nr = kMe;
    progress.fields.project_nr = Id(71);
    progress.fields.datecreated = kDay;
    const std::string p = progress.AddToDB();
    THLObjectProjectProgressDB readProgress(AsMe());
    ASSERT_EQ(readProgress.ReadFromDB(p), 0);
    // Exact equality is possible because kDay is stored without rounding.
    EXPECT_EQ(readProgress.fields.datecreated, kDay);
    EXPECT_EQ(Rows("projectprogress", "projectprogress_nr", p, " and itemdate is not null"), 1);

    THLObjectClientCategoryDB category(AsMe());
    category.fields.categoryname = "Inaktiv";
    const std::string cat = category.AddToDB();
    // Nothing was set for `active`, so the default false has to reach the row as 0 and not as a
    // null.
    EXPECT_EQ(Rows("clientcategory", "clientcategory_nr", cat, " and active = 0"), 1);

    THLObjectSyncClientDB sync(AsMe());
    sync.fields.ClientDatabase_Nr = Id(90);
    sync.fields.ServerDatabase_Nr = Id(91);
    sync.fields.user_nr = kMe;
    const std::string s = sync.AddToDB();
    EXPECT_EQ(Rows("syncclients", "syncclient_nr", s, " and date_created is null"), 1);
    // The object has no connection of its own; the delete works on the one passed as argument.
    EXPECT_TRUE(THLObjectSyncClientDB().DeleteFromDB(s, C()));
    EXPECT_EQ(Rows("syncclients", "syncclient_nr", s, " and storniert is not null"), 1);
}

// Only the pairs of this group answer their object names.
TEST_P(DocumentObjects, Registry) {
    // The names have to be registered before HLCreateObject can find them.
    HLRegisterDocumentObjects();
    HLRegisterMessagingObjects();
    HLRegisterSystemObject();
    const std::vector<std::string> names = {"document",        "documentfolder",       "documentproject",
                                            "clientcategory",  "clientclientcategory", "messaging",
                                            "projectprogress", "syncclient",           "system"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto o = HLCreateObject(name, C());
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->Objectname(), name);
        EXPECT_EQ(o->adc, C());
    }
}

// --- the system record -----------------------------------------------------------------------------------------------
class SystemObject : public DocumentObjects {
protected:
    // Needs the complete document fixture first, then starts the program on the same connection.
    // The main connection is noted here so that a test may redirect it.
    void SetUp() override {
        DocumentObjects::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fStart = std::make_unique<TProgramStart>(*C());
        fSavedMain = adcMain;
    }
    void TearDown() override {
        // The program goes first, while the connection it was started on still exists. The main
        // connection is put back before the base class cleans up, so it no longer points to the
        // test's connection.
        fStart.reset();
        adcMain = fSavedMain;
        DocumentObjects::TearDown();
    }
    // Only the built-in administrator and `others` further users that are not deleted, and one deleted user.
    void Users(int others) {
        // The administrator and the deleted user must not count, so the expected user count equals
        // `others`. The first of the others has no shortcut and still counts.
        Exec("delete from users");
        TDataBuilder data(C());
        data.User().Key(Id(10)).Shortcut("HLADMIN").Insert();
        data.User().Key(Id(11)).Shortcut("weg").Cancelled().Insert();
        for (int i = 0; i < others; ++i)
            data.User().Key(Id(20 + i)).Shortcut(i == 0 ? std::string() : "U" + std::to_string(i)).Insert();
    }
    // Replaces the whole settings text, so nothing from an earlier row of a test remains.
    void Settings(const std::string& text) { Insert("update {id system} set settings = :s", {{"s", text}}); }

    // The program's system settings (those its start-up made).
    static const TSysConfiguration& Program() { return *SysConfiguration; }
    std::unique_ptr<TProgramStart> fStart;
    THLADConnection* fSavedMain = nullptr;
};

// A new object marks these settings as unknown with -1. After a failed read they are 0 instead, as
// MissingColumnsAndRows shows, so the two states differ.
TEST_P(SystemObject, FreshObject) {
    THLObjectSystemDB s(C());
    EXPECT_EQ(s.fields.SyncClients, -1);
    EXPECT_EQ(s.fields.SyncProjects, -1);
    EXPECT_EQ(s.fields.SyncTodos, -1);
    EXPECT_EQ(s.fields.SyncTimes, -1);
    EXPECT_EQ(s.fields.AllowTimestampAdd, -1);
    EXPECT_EQ(s.fields.AllowTimestampEdit, -1);
    EXPECT_EQ(s.fields.RESTAPILevel, 0);
    EXPECT_EQ(s.fields.currentusercount, 0);
    EXPECT_TRUE(s.fields.version.empty());
    EXPECT_EQ(s.Objectname(), "system");
    EXPECT_EQ(s.AddToDB(), "");
    EXPECT_EQ(s.WriteToDB(true), 0) << "nothing is written";
}

// The user count, the project assignments and the booking ranges from the users and the settings.
TEST_P(SystemObject, UsersAndSettings) {
    struct Row {
        const char* Name;
        int Others;
        std::string Settings;
        int Count;
        bool Assignments;
        int Add, Edit;
    };
    // Ends with a line break, because some rows append further keys to the same section.
    const std::string off = "[Config]\r\nUseProjectAssignments=0\r\n";
    // With one user the assignments are reported as on although the setting says 0; from two users
    // on the setting decides. A range counts only while its switch is on: 7 days with the switch
    // at 0 is reported as -1.
    const Row rows[] = {
        {"one user", 1, off, 1, true, -1, -1},
        {"two users, assignments off", 2, off, 2, false, -1, -1},
        {"two users, assignments on", 2, "[Config]\r\nUseProjectAssignments=1\r\n", 2, true, -1, -1},
        {"ranges on", 2,
         off + "ManualEntryRangeActive=1\r\nManualEntryRange=7\r\nEditTimesRangeActive=1\r\nEditTimesRange=3\r\n", 2,
         false, 7, 3},
        {"ranges off", 2, off + "ManualEntryRangeActive=0\r\nManualEntryRange=7\r\n", 2, false, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        Users(row.Others);
        Settings(row.Settings);
        THLObjectSystemDB s(C());
        // The key plays no part in reading the system record; any text gives the same row.
        ASSERT_EQ(s.ReadFromDB("egal"), 0);
        EXPECT_EQ(s.fields.currentusercount, row.Count);
        EXPECT_EQ(s.fields.UseProjectassignments, row.Assignments);
        EXPECT_EQ(s.fields.AllowTimestampAdd, row.Add);
        EXPECT_EQ(s.fields.AllowTimestampEdit, row.Edit);
        // The order of the rows matters: "ranges off" follows "ranges on", so a switch left over
        // from the previous load would be noticed.
        EXPECT_EQ(Program().ManualEntryRangeActive, row.Add > 0) << "the process-wide settings were reloaded";
    }
}

TEST_P(SystemObject, ValuesOfTheRowAndTheProgram) {
    Settings("[Config]\r\nAndroidSyncClients=30\r\nAndroidUseTodos=1\r\nDMSAktiv=0\r\nNotizenAktiv=1\r\n"
             "pricetable_id_nr=" +
             Id(40) + "\r\n");
    // Values set directly in the row, as the record class itself cannot write them.
    Exec("update {id system} set isdemodb = 1, messagingactive = 1, messaginginterval = 9, invoice_next_number = 42");
    Insert("update {id system} set databasename = :n", {{"n", "Testdatenbank"}});
    THLObjectSystemDB s(C());
    ASSERT_EQ(s.ReadFromDB(""), 0);
    EXPECT_FALSE(s.fields.system_nr.empty());
    EXPECT_EQ(s.fields.database_nr, Text("select database_nr from {id system}"));
    // The fixture raises the database to the program's level, so both levels agree. Both numbers
    // have to follow when that level rises.
    EXPECT_EQ(s.fields.patchleveldb, 93);
    EXPECT_EQ(s.fields.patchlevelapplication, 93);
    EXPECT_EQ(s.fields.RESTAPILevel, 12);
    EXPECT_TRUE(s.fields.isdemodb);
    EXPECT_TRUE(s.fields.messagingactive);
    EXPECT_EQ(s.fields.messaginginterval, 9);
    EXPECT_EQ(s.fields.invoice_next_number, 42);
    EXPECT_EQ(s.fields.databasename, "Testdatenbank");
    EXPECT_EQ(s.fields.dblanguageid, Count("select dblanguageid from {id system}"));
    EXPECT_TRUE(s.fields.globalusersettings.empty());
    EXPECT_FALSE(s.fields.hlapienabled);
    EXPECT_EQ(s.fields.SyncClients, 30);
    EXPECT_EQ(s.fields.UseTodos, 1);
    EXPECT_FALSE(s.fields.ModuleActiveDMS);
    EXPECT_TRUE(s.fields.ModuleActiveNotes);
    EXPECT_EQ(s.fields.pricetable_id_nr, Id(40));
    // Three dots stand for a version of four parts, such as 1.2.3.4.
    EXPECT_EQ(std::count(s.fields.version.begin(), s.fields.version.end(), '.'), 3) << s.fields.version;
    EXPECT_EQ(s.fields.timezonename, GetLocalTimeZoneName());
    EXPECT_FLOAT_EQ(s.fields.timezonebias, static_cast<float>(GetDaylightUTCOffsetHours()));
    // Server time is UTC, whereas the time of the read on the next line is local.
    EXPECT_NEAR(s.fields.currentservertime, NowUTC(), 0.01);
    EXPECT_NEAR(s.fields._lastread, Now(), 0.01);
    EXPECT_EQ(s.fields.databasetype, -1) << "no main connection";
    // The database type is taken from the main connection and not from the one the record reads
    // on. TearDown restores the pointer.
    adcMain = C();
    ASSERT_EQ(s.ReadFromDB(""), 0);
    EXPECT_EQ(s.fields.databasetype, static_cast<int>(fKind));
}

TEST_P(SystemObject, MissingColumnsAndRows) {
    // The read must cope with a table that lacks these columns: it still returns 0 and leaves
    // their fields empty or 0.
    Exec("alter table {id system} drop column databasename");
    Exec("alter table {id system} drop column dblanguageid");
    THLObjectSystemDB s(C());
    ASSERT_EQ(s.ReadFromDB(""), 0);
    EXPECT_TRUE(s.fields.databasename.empty());
    EXPECT_EQ(s.fields.dblanguageid, 0);
    Exec("delete from {id system}");
    // The same object is reused on purpose: it still holds the values of the successful read, and
    // the failed one has to wipe them.
    EXPECT_EQ(s.ReadFromDB(""), 5);
    EXPECT_TRUE(s.fields.system_nr.empty());
    EXPECT_EQ(s.fields.SyncClients, 0) << "the record was cleared";
}

// Requests read the system record on connections of their own while another thread reads the settings under their
// lock: every read sees the whole settings, and the reader never meets a half-reloaded state.
TEST_P(SystemObject, ReadsOnSeveralThreads) {
    Settings("[Config]\r\nManualEntryRangeActive=1\r\nManualEntryRange=7\r\nEditTimesRangeActive=1\r\n"
             "EditTimesRange=3\r\n");
    // The requests run on other connections, which see the new settings only after the commit.
    Commit();
    std::vector<std::unique_ptr<THLADConnection>> connections;
    for (int i = 0; i < 3; ++i) {
        connections.push_back(Open(fParams));
        // On PostgreSQL the test's tables live in a schema of their own, and a new connection
        // would not find them without this search path.
        if (fKind == hldbPostgreSQL) connections.back()->ExecuteDirect("set search_path to " + fOwnName);
    }
    std::atomic<bool> done{false};
    std::atomic<int> halfSeen{0}, wrong{0};
    std::thread reader([&] {
        while (!done) {
            // Taken anew in each round, so that a reload can get the lock in between.
            std::shared_lock lock(Program().Guard());
            // Both values come from the same settings text, so the switch is on exactly when the
            // other range is 3. A difference means that only part of a reload was visible.
            if (Program().ManualEntryRangeActive != (Program().EditTimesRange == 3)) ++halfSeen;
        }
    });
    std::vector<std::thread> requests;
    for (auto& connection : connections)
        requests.emplace_back([&wrong, c = connection.get()] {
            // Three connections with five reads each make fifteen reloads that overlap with the
            // reader.
            for (int i = 0; i < 5; ++i) {
                THLObjectSystemDB s(c);
                if (s.ReadFromDB("") != 0 || s.fields.AllowTimestampAdd != 7 || s.fields.AllowTimestampEdit != 3)
                    ++wrong;
            }
        });
    // The requests end before the reader is told to stop, so it watches every reload. All threads
    // have to be joined before their objects are destroyed, or the process would be terminated.
    for (std::thread& t : requests) t.join();
    done = true;
    reader.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(halfSeen, 0);
    // No lock is needed here, as the other threads have ended.
    EXPECT_EQ(Program().ManualEntryRange, 7u);
}

} // namespace hl::test::documents
