/*
 * Calls the storage functions on a real connection and checks rows, stored bytes and files on disk
 * afterwards. SetUp points the program's folders, dialogs and change announcements at objects of
 * the fixture, configures two server stores below the test folder and commits a small set of
 * clients, projects, a task and folders. The tests go through Add or call the functions directly,
 * then read the result with SQL helpers such as Doc, Column and Rows. Questions take their answers
 * from fDialogs and leave what was shown there, so a test can also prove that nothing was asked.
 * TearDown detaches the fixture's objects again before they are destroyed.
 */
#pragma once
// The storage core of the document store on a database at the program's level: adding files and folders as every
// kind, numbers, the stored content written back, copies into the server stores, links, renaming, check-out and
// check-in, removal, and the upload that runs away from the main thread. One test file per kind instantiates it.
#include "model/documents/HLFuncsDMS.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsZlib.h"
#include "data/HLConfigSys.h"
#include "model/HLItemChanged.h"
#include "platform/HLFolders.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace hl::test::dms {

using patchlevel::Id;

// What a link or folder column holds when nothing is assigned. The tests expect this identifier
// there and not null.
const std::string kEmpty(HLEmptyGuid);
const std::string kMe = Id(2);
// The keys form one chain: kTask belongs to kProject, whose parent is kMainProject, and both
// projects belong to kClient. All keys differ, so an identifier written to the wrong column is
// noticed.
const std::string kClient = Id(10), kOtherClient = Id(11), kMainProject = Id(20), kProject = Id(21), kTask = Id(30),
                  kFolder = Id(40), kCancelledFolder = Id(41);

// Bytes of every value, and enough of them to span several blocks of the compression.
inline std::string SampleBytes(std::size_t size) {
    // Seeding with the size makes the content repeatable: the same size gives the same bytes.
    // Positions divisible by 7 hold i % 256, and as 7 and 256 share no factor, positions 0, 7, ...
    // 1785 run through all 256 values. From 1786 bytes on every value is therefore present;
    // smaller samples need not hold them all. The random bytes between keep the data hard to
    // compress.
    std::mt19937 random(static_cast<unsigned>(size));
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 7 == 0 ? i % 256 : random() % 256);
    return bytes;
}

// One announcement as the item-changed handler received it; the handler's fourth argument is not
// kept.
struct TBroadcast {
    THLItemType Type;
    THLItemChangedState State;
    std::string Nr;
};

// Fixture of the storage tests. The program's hooks hold a pointer to fFolders and a handler that
// captures this, so both must be taken back in TearDown while the object still lives.
class DocumentStorage : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the called function ends just that function. Without
        // this test SetUp would go on with a connection that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // The functions under test take the acting user from the connection when none is passed;
        // that is why the tests find kMe in creator_nr and lastchangeby_nr.
        C()->HLUserNr = kMe;
        // Yes or No on the two custom buttons of a question.
        fDialogs = std::make_shared<TQueuedDialogs>();
        fDialogs->ByCustomButton = true;
        HLSetDialogInteraction(fDialogs);
        HLSetItemChangedHandler(
            [this](THLItemType type, THLItemChangedState state, const std::string& nr, const std::string&) {
                fBroadcasts.push_back({type, state, nr});
            });
        // The debug log (messages away from the main thread) goes below the test folder too.
        fFolders.FProgramFile = *fDir / "program/dmstest";
        fFolders.FLocalAppData = *fDir / "local";
        fFolders.FTemp = *fDir / "tmp";
        std::filesystem::create_directories(fFolders.FTemp);
        std::filesystem::create_directories(*fDir / "program");
        // The program gets the address of the member and not a copy, so fFolders has to outlive
        // its use.
        HLSetFolders(&fFolders);
        fCentral = *fDir / "central";
        fHierarchic = *fDir / "structure";
        std::filesystem::create_directories(fCentral);
        std::filesystem::create_directories(fHierarchic);
        // Stores writes the settings through fStart, so the object has to exist before the first
        // call of Stores.
        fStart = std::make_unique<TProgramStart>(*C());
        Stores(fCentral, fHierarchic);

        TDataBuilder data(C());
        data.User().Key(kMe).Insert();
        // The names hold what a folder name on disk must not keep: the trailing blanks of "Kunde A
        // ", the colon in "Bau:West" and the question mark in "Pläne?". The path tests expect
        // "Kunde A", "Bau_West" and "Pläne_". The task's attachment count starts at 0 rather than
        // null, so that later counts can be compared as numbers.
        data.Client().Key(kClient).Name("Kunde A  ").Number(7).Insert();
        data.Client().Key(kOtherClient).Name("Kunde B").Insert();
        data.Project(kClient).Key(kMainProject).Name("Umbau").Number("P1").Insert();
        data.Project(kClient).Key(kProject).Parent(kMainProject).Name("Bau:West").Number("P2").Insert();
        data.Task(kProject).Key(kTask).Text("Pläne?").Set({{"todonumber", 5}, {"attachmentcount", 0}}).Insert();
        data.Row("documentfolders", "documentfolder_nr").Key(kFolder).Set("foldername", "Verträge").Insert();
        data.Row("documentfolders", "documentfolder_nr")
            .Key(kCancelledFolder)
            .Set("foldername", "Alt")
            .Cancelled()
            .Insert();
        // Other connections see committed rows alone, and one test opens several of its own.
        Commit();
    }

    void TearDown() override {
        // Runs after a skipped SetUp too; fStart is then still null and reset does nothing. The
        // hooks are cleared before the base class tears down the database.
        fStart.reset();
        HLSetFolders(nullptr);
        HLSetItemChangedHandler({});
        PatchlevelDatabase::TearDown();
    }

    // The values are bound in order to :a, :b, :c, :d.
    THLDBParams Key(const std::string& nr) {
        // The one value is bound as :nr, so a statement run with these parameters has to use that
        // name.
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return p;
    }

    // A column of the document's row as text ("<null>" for null).
    std::string Column(const std::string& table, const std::string& key, const std::string& column,
                       const std::string& nr) {
        // Table, key and column become part of the statement text, as a parameter can stand for a
        // value but not for a name; the identifier itself is bound.
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from " + table + " where " + key + " = :nr", Key(nr),
                                     std::string(), std::string("<null>"), true);
    }
    std::string Doc(const std::string& nr, const std::string& column) {
        return Column("documents", "document_nr", column, nr);
    }
    int DocInt(const std::string& nr, const std::string& column) {
        // The default is -1 because 0 is a value the tests expect, for instance in securitylevel,
        // and a missing number must not pass for it.
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from documents where document_nr = :nr", Key(nr),
                                     std::string(), -1, true);
    }
    // The content column as it is kept, still compressed. An unknown document, a null column and a
    // column without bytes all give the empty string; IsEmpty is asked first so that no field is
    // read where there is no row.
    std::string StoredBytes(const std::string& nr) {
        THLDBQueryPtr q = HLDBOpenSql(C(), "select filecontent from documents where document_nr = :nr", Key(nr));
        return q->IsEmpty() || q->Fields(0).IsNull() ? std::string() : q->Fields(0).AsBytes();
    }
    // Unpacks the stored column directly, without SaveDocumentToFile, so what adding wrote can be
    // judged independently of the code that writes it back. Meant for documents that have content
    // in the row.
    std::string Inflated(const std::string& nr) {
        std::stringstream in(StoredBytes(nr)), out;
        DecompressStreamToStream(in, out);
        return out.str();
    }
    // Without a condition cancelled rows are counted as well; pass "storniert is null" to count
    // the live ones.
    int Rows(const std::string& table, const std::string& condition = "1 = 1") {
        return Count("select count(*) from " + table + " where " + condition);
    }
    // Reads the counter kept in the row of kTask, which is not the same as counting link rows:
    // repeated assignments raise it while the link stays one row.
    int AttachmentCount() {
        return HLDBOpenSQLFieldValue(C(), "select attachmentcount from todo where todo_nr = :nr", Key(kTask),
                                     std::string(), -1, true);
    }

    // The debug log, where the messages away from the main thread go.
    std::string LogFile() const { return *fDir / "program/dmstest.log"; }

    // A file below the test folder with the bytes; its path.
    std::string MakeFile(const std::string& relative, const std::string& bytes) {
        const std::string path = *fDir / relative;
        WriteFile(path, bytes);
        return path;
    }

    // Short form of AddDocumentFromFile with the kind moved to second place. The user is left
    // empty, so the connection's user counts, and so are table name and object, so the link goes
    // to documentprojects and not to documentlinks.
    std::string Add(const std::string& file, THLDocumentType kind, const std::string& title = std::string(),
                    const std::string& client = std::string(), const std::string& project = std::string(),
                    const std::string& task = std::string(), const std::string& folder = std::string()) {
        return AddDocumentFromFile(file, title, client, project, task, folder, std::string(), kind, Sys(),
                                   std::string(), std::string(), C());
    }

    // Shared with the dialog hook, so a test can set Answers before a call and read Shown after
    // it. An entry of Shown is the caption, a bar and the text.
    std::shared_ptr<TQueuedDialogs> fDialogs;
    std::vector<TBroadcast> fBroadcasts;
    THLFakeFolders fFolders;
    // The two server stores as the settings dialog writes them.
    void Stores(const std::string& central, const std::string& hierarchic) {
        // May be called again in the middle of a test to change the stores; documents added before
        // keep the full path written in their row.
        fStart->WriteSystemSettings([&](TSysConfiguration& s) {
            s.DMSServerPath = central;
            s.DMSServerPathHierarchie = hierarchic;
        });
    }
    // The settings the program read: those of a window of the program.
    static const TSysConfiguration* Sys() { return SysConfiguration; }
    std::unique_ptr<TProgramStart> fStart;
    // Kept without a trailing separator; the tests append "/" and the name themselves.
    std::string fCentral, fHierarchic;
};

// --- adding
// -------------------------------------------------------------------------------------------------------- Every
// kind as the row keeps it: the stored kinds with the compressed file and its bare name, the others with the full
// path and no content.
TEST_P(DocumentStorage, AddsAFileAsEveryKind) {
    struct Case {
        THLDocumentType Kind;
        bool Stored;
    };
    const Case cases[] = {
        {dtDatabase, true}, {dtDatabaseReadOnly, true}, {dtLink, false}, {dtDatabaseTemplate, false}, {dtText, false}};
    const std::string bytes = SampleBytes(3000);
    const std::string file = MakeFile("src/Angebot 2024.pdf", bytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        const std::string nr = Add(file, c.Kind);
        ASSERT_TRUE(HLIsStrictGUID(nr)) << nr;
        EXPECT_EQ(DocInt(nr, "type"), c.Kind);
        // A stored kind keeps the bare name, since the row holds the bytes; for the other kinds
        // the full path is the one way back to the file.
        EXPECT_EQ(Doc(nr, "filename"), c.Stored ? "Angebot 2024.pdf" : file);
        EXPECT_EQ(Doc(nr, "title"), "Angebot 2024.pdf");
        EXPECT_EQ(DocInt(nr, "filesize"), 3000);
        EXPECT_EQ(Doc(nr, "creator_nr"), kMe);
        EXPECT_EQ(Doc(nr, "lastchangeby_nr"), kMe);
        // Without a folder the column gets the empty identifier, while keywords further down stays
        // null.
        EXPECT_EQ(Doc(nr, "documentfolder_nr"), kEmpty);
        EXPECT_EQ(DocInt(nr, "securitylevel"), 0);
        EXPECT_EQ(DocInt(nr, "showintimepanel"), 0);
        EXPECT_EQ(DocInt(nr, "projectglobal"), 0);
        EXPECT_EQ(Doc(nr, "keywords"), "<null>");
        EXPECT_EQ(Doc(nr, "storniert"), "<null>");
        // TDateTime counts in days, so 1.0 / 86400 allows a difference of one second between the
        // file's date and the column.
        EXPECT_NEAR(HLDBOpenSQLFieldValue(C(), "select filedate from documents where document_nr = :nr", Key(nr),
                                          std::string(), 0.0, true),
                    FileDateTime(file), 1.0 / 86400);
        if (c.Stored) {
            const std::string stored = StoredBytes(nr);
            // The next two checks index into the string, so the test has to end here if it is
            // shorter.
            ASSERT_GE(stored.size(), 2u);
            // A zlib stream at the fastest level.
            EXPECT_EQ(static_cast<unsigned char>(stored[0]), 0x78);
            EXPECT_EQ(static_cast<unsigned char>(stored[1]), 0x01);
            EXPECT_EQ(Inflated(nr), bytes);
        } else {
            EXPECT_TRUE(StoredBytes(nr).empty());
        }
        // The link row is written even when no client, project or task is given; it then holds
        // empty identifiers.
        EXPECT_EQ(Column("documentprojects", "document_nr", "client_nr", nr), kEmpty);
    }
    EXPECT_TRUE(fDialogs->Shown.empty());
}

// A folder is a link whatever kind is asked for; nothing is copied into a store.
TEST_P(DocumentStorage, AddsAFolderAsALink) {
    const std::string folder = *fDir / "src/Pläne";
    std::filesystem::create_directories(folder);
    // Both stored kinds and both server kinds are asked for, and the row says dtLink for all four.
    // Neither content nor a copy in a store may come of it.
    for (THLDocumentType kind : {dtDatabase, dtDatabaseReadOnly, dtLinkServer, dtLinkServerHierarchic}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::string nr = Add(folder, kind);
        ASSERT_FALSE(nr.empty());
        EXPECT_EQ(DocInt(nr, "type"), dtLink);
        EXPECT_EQ(Doc(nr, "filename"), folder);
        EXPECT_EQ(Doc(nr, "title"), "Pläne");
        EXPECT_TRUE(StoredBytes(nr).empty());
    }
    EXPECT_TRUE(std::filesystem::is_empty(fCentral));
    EXPECT_TRUE(std::filesystem::is_empty(fHierarchic));
}

// The first number is 1; cancelled documents count towards the highest number.
TEST_P(DocumentStorage, NumbersFollowTheHighestNumber) {
    const std::string file = MakeFile("a.txt", "a");
    EXPECT_EQ(DocInt(Add(file, dtDatabase), "documentnumber"), 1);
    EXPECT_EQ(DocInt(Add(file, dtLink), "documentnumber"), 2);
    // The cancelled row has number 41 while the live ones end at 2. The next addition must give
    // 42; a search among live documents alone would give 3.
    TDataBuilder(C()).Document().Key(Id(99)).Set({{"filename", "x"}, {"documentnumber", 41}}).Cancelled().Insert();
    EXPECT_EQ(DocInt(Add(file, dtDatabase), "documentnumber"), 42);
}

// Additions on connections of their own, side by side, never draw the same number.
TEST_P(DocumentStorage, ConcurrentAdditionsGetDistinctNumbers) {
    // Four threads with five additions make 20 documents. Each thread has a connection of its own,
    // so the numbers must be kept apart by the database and not by a shared connection.
    constexpr int kThreads = 4, kEach = 5;
    const std::string file = MakeFile("a.txt", SampleBytes(2000));
    std::vector<std::unique_ptr<THLADConnection>> connections;
    for (int i = 0; i < kThreads; ++i) {
        connections.push_back(Open(fParams));
        connections.back()->HLUserNr = kMe;
        // The search path belongs to a session, so a newly opened connection has to be pointed at
        // the test's own schema before it finds the tables.
        if (fKind == hldbPostgreSQL) connections.back()->ExecuteDirect("set search_path to " + fOwnName);
    }
    // One string per thread: no two workers write the same element, and the main thread reads them
    // after the join, so no lock is needed.
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> workers;
    for (int i = 0; i < kThreads; ++i)
        workers.emplace_back([&, i] {
            // An exception that leaves a thread's function ends the whole process. It is turned
            // into text here and reported by the main thread.
            try {
                for (int n = 0; n < kEach; ++n)
                    if (AddDocumentFromFile(file, "", "", "", "", "", "", dtDatabase, Sys(), "", "",
                                            connections[i].get())
                            .empty())
                        failures[i] += "empty result; ";
            } catch (const std::exception& e) {
                failures[i] += e.what();
            }
        });
    for (std::thread& worker : workers) worker.join();
    for (const std::string& failure : failures) EXPECT_EQ(failure, "");
    connections.clear();
    // The three counts belong together: 20 rows, 20 different numbers and a highest number of 20.
    // As numbering starts at 1, the numbers are 1 to 20 without a gap.
    EXPECT_EQ(Rows("documents"), kThreads * kEach);
    EXPECT_EQ(Count("select count(distinct documentnumber) from documents"), kThreads * kEach);
    EXPECT_EQ(Count("select max(documentnumber) from documents"), kThreads * kEach);
}

// A given title and a live folder are kept; a cancelled or unknown folder becomes the general folder.
TEST_P(DocumentStorage, KeepsTitleAndLiveFolder) {
    const std::string file = MakeFile("a.txt", "a");
    struct Case {
        std::string Folder, Stored;
    };
    // Id(49) has no row at all, while kCancelledFolder has one that is cancelled; both end as the
    // empty identifier, and the document is added all the same.
    const Case cases[] = {{kFolder, kFolder}, {kCancelledFolder, kEmpty}, {Id(49), kEmpty}, {"", kEmpty}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Folder);
        const std::string nr = Add(file, dtDatabase, "Vertrag", "", "", "", c.Folder);
        EXPECT_EQ(Doc(nr, "documentfolder_nr"), c.Stored);
        EXPECT_EQ(Doc(nr, "title"), "Vertrag");
    }
}

// A missing file or an empty name shows the message and stores nothing.
TEST_P(DocumentStorage, MissingFileStoresNothing) {
    const std::string names[] = {*fDir / "nicht da.pdf", ""};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        fDialogs->Shown.clear();
        for (THLDocumentType kind : {dtDatabase, dtDatabaseReadOnly, dtLinkServer}) EXPECT_EQ(Add(name, kind), "");
        // One message for each of the three kinds, so Shown is emptied per name. For the empty
        // name the text reads Datei "" nicht gefunden.
        ASSERT_EQ(fDialogs->Shown.size(), 3u);
        EXPECT_EQ(fDialogs->Shown[0], "Datei nicht gefunden|Datei \"" + name + "\" nicht gefunden.");
    }
    EXPECT_EQ(Rows("documents"), 0);
    EXPECT_EQ(Rows("documentprojects"), 0);
    EXPECT_TRUE(fBroadcasts.empty());
}

// A new document is announced on the main thread once its link is written.
TEST_P(DocumentStorage, AnnouncesTheNewDocument) {
    const std::string nr = Add(MakeFile("a.txt", "a"), dtDatabase);
    // One entry: the link row that is written along with the document brings no announcement of
    // its own.
    ASSERT_EQ(fBroadcasts.size(), 1u);
    EXPECT_EQ(fBroadcasts[0].Type, hlitDocument);
    EXPECT_EQ(fBroadcasts[0].State, hlicsNew);
    EXPECT_EQ(fBroadcasts[0].Nr, nr);
}

// The upload: read-only stored kind on a connection thread, with the request's identifiers and user. It asks
// nothing, shows nothing and announces nothing, also when the server stores are not set up; a vanished file gives
// an empty result.
TEST_P(DocumentStorage, UploadOnAConnectionThreadNeverAsks) {
    // With empty store paths a server kind would stop with a message; the stored kind used below
    // must not look at them.
    Stores("", "");
    const std::string bytes = SampleBytes(5000);
    const std::string file = MakeFile("upload/body.tmp", bytes);
    // Differs from kMe, the user of the connection, so the creator_nr check below shows that the
    // user passed in takes precedence.
    const std::string uploader = Id(3);
    // missing starts as "x", so that an empty value after the join can come from the call alone.
    std::string nr, missing = "x";
    // The worker uses the fixture's connection. That works because the main thread does nothing
    // but wait in join until the worker has ended.
    std::thread worker([&] {
        nr = AddDocumentFromFile(file, "Scan.pdf", kClient, kProject, kTask, kFolder, uploader, dtDatabaseReadOnly,
                                 Sys(), "", "", C());
        missing =
            AddDocumentFromFile(file + ".weg", "", "", "", "", "", uploader, dtDatabaseReadOnly, Sys(), "", "", C());
    });
    worker.join();
    ASSERT_TRUE(HLIsStrictGUID(nr)) << nr;
    EXPECT_EQ(missing, "");
    EXPECT_TRUE(fDialogs->Shown.empty());
    // The message about the vanished file is not lost: away from the main thread it goes to the
    // log instead of a dialog.
    EXPECT_TRUE(ContainsText(ReadFile(LogFile()), "Datei \"" + file + ".weg\" nicht gefunden."));
    EXPECT_TRUE(fBroadcasts.empty());
    EXPECT_EQ(Rows("documents"), 1);
    EXPECT_EQ(DocInt(nr, "type"), dtDatabaseReadOnly);
    EXPECT_EQ(Doc(nr, "creator_nr"), uploader);
    EXPECT_EQ(Doc(nr, "title"), "Scan.pdf");
    EXPECT_EQ(Doc(nr, "documentfolder_nr"), kFolder);
    EXPECT_EQ(Inflated(nr), bytes);
    EXPECT_EQ(Column("documentprojects", "document_nr", "todo_nr", nr), kTask);
    EXPECT_EQ(AttachmentCount(), 1);
}

// On the main thread too the stored kinds never ask: an existing file of the same name in the stores is no matter.
TEST_P(DocumentStorage, StoredKindsNeverAsk) {
    const std::string file = MakeFile("src/a.txt", "neu");
    // A file of the same name in the central store makes a server kind ask about overwriting. Here
    // it must neither raise the question nor change.
    WriteFile(fCentral + "/a.txt", "alt");
    for (THLDocumentType kind : {dtDatabase, dtDatabaseReadOnly, dtLink}) EXPECT_FALSE(Add(file, kind).empty());
    EXPECT_TRUE(fDialogs->Shown.empty());
    EXPECT_EQ(ReadFile(fCentral + "/a.txt"), "alt");
}

// --- the server stores
// ---------------------------------------------------------------------------------------------
TEST_P(DocumentStorage, CopiesIntoTheCentralStore) {
    const std::string file = MakeFile("src/Brief.odt", "Inhalt");
    const std::string nr = Add(file, dtLinkServer);
    ASSERT_FALSE(nr.empty());
    // The row points to the copy in the store and no longer to the source below src.
    EXPECT_EQ(Doc(nr, "filename"), fCentral + "/Brief.odt");
    EXPECT_EQ(ReadFile(fCentral + "/Brief.odt"), "Inhalt");
    EXPECT_EQ(DocInt(nr, "type"), dtLinkServer);
    EXPECT_TRUE(StoredBytes(nr).empty());
}

// A file in the central folder (any letter case, with or without a trailing separator in the setting) is linked
// where it is, for both server kinds.
TEST_P(DocumentStorage, LinksAFileInTheCentralFolderWhereItIs) {
    const std::string file = MakeFile("central/Liste.xlsx", "x");
    // The setting is compared with the file's folder after trailing separators and blanks are
    // dropped and without regard to case. No folder CENTRAL is made, so on a case-sensitive file
    // system the last spelling matches by its text alone.
    const std::string settings[] = {fCentral, fCentral + "/", fCentral + "\\ ", *fDir / "CENTRAL"};
    for (const std::string& setting : settings) {
        SCOPED_TRACE(setting);
        Stores(setting, fHierarchic);
        for (THLDocumentType kind : {dtLinkServer, dtLinkServerHierarchic}) {
            const std::string nr = Add(file, kind);
            ASSERT_FALSE(nr.empty());
            EXPECT_EQ(Doc(nr, "filename"), file);
        }
    }
    // dtLinkServerHierarchic too leaves a file of the central folder in place, so nothing may
    // appear in the structure.
    EXPECT_TRUE(std::filesystem::is_empty(fHierarchic));
    EXPECT_TRUE(fDialogs->Shown.empty());
}

TEST_P(DocumentStorage, CopiesIntoTheProjectStructure) {
    const std::string file = MakeFile("src/Plan.dwg", "Plan");
    // Only the parts given make up the path: the client is not taken from the project.
    const std::string withoutClient = Add(file, dtLinkServerHierarchic, "", "", kProject, "");
    EXPECT_EQ(Doc(withoutClient, "filename"), fHierarchic + "/Umbau/Bau_West/Plan.dwg");
    // The full path has one folder each for client, main project, project and task, built from
    // cleaned names: "Bau:West" gives Bau_West, "Pläne?" gives Pläne_. This target lies in another
    // folder than the one above, so the same file name raises no question.
    const std::string nr = Add(file, dtLinkServerHierarchic, "", kClient, kProject, kTask);
    ASSERT_FALSE(nr.empty());
    const std::string target = fHierarchic + "/Kunde A/Umbau/Bau_West/Pläne_/Plan.dwg";
    EXPECT_EQ(Doc(nr, "filename"), target);
    EXPECT_EQ(ReadFile(target), "Plan");
    // A file that already lies at its target is linked there.
    fDialogs->Shown.clear();
    // Source and target are the same file here. Handled as an ordinary copy it would find a file
    // at the target and ask about overwriting.
    const std::string again = Add(target, dtLinkServerHierarchic, "", kClient, kProject, kTask);
    EXPECT_EQ(Doc(again, "filename"), target);
    EXPECT_TRUE(fDialogs->Shown.empty());
}

// Every way the copy stops: the message, an empty result and nothing written.
TEST_P(DocumentStorage, ServerCopyFailuresStoreNothing) {
    // Dialog is the expected entry of Shown, caption and text with a bar between. A text that
    // begins with the bar leaves the caption open.
    struct Case {
        const char* Name;
        THLDocumentType Kind;
        std::string Central, Hierarchic;
        bool TargetExists;
        std::string Dialog;
    };
    const std::string missing = *fDir / "fehlt";
    // A path of one blank counts as not set and gets the same kind of message as an empty one; a
    // path that is set but not on disk gets another message that names it. The last case has a
    // valid store and stops at the user's No.
    const Case cases[] = {
        {"no central path", dtLinkServer, "", "", false,
         "Kein Serverpfad|Sie müssen erst einen Serverpfad für die zentrale Dateiablage in der Konfiguration "
         "eingeben."},
        {"no structure path", dtLinkServerHierarchic, fCentral, " ", false,
         "Kein Serverpfad|Sie müssen erst einen Serverpfad für die Projektstruktur-Dateiablage in der "
         "Konfiguration "
         "eingeben."},
        {"central path missing", dtLinkServer, missing, "", false,
         "Ungültiger Serverpfad|Der Serverpfad für die zentrale Dateiablage\r\n\r\n\"" + missing +
             "\"\r\n\r\nkonnte nicht gefunden werden."},
        {"structure path missing", dtLinkServerHierarchic, fCentral, missing, false,
         "Ungültiger Serverpfad|Der Serverpfad für die Projektstruktur-Dateiablage\r\n\r\n\"" + missing +
             "\"\r\n\r\nkonnte nicht gefunden werden."},
        {"overwrite refused", dtLinkServer, fCentral, "", true,
         "|Es existiert bereits eine Datei mit diesem Namen am Zielort.\r\n\r\n\"" + fCentral +
             "/a.txt\"\r\n\r\nWollen Sie die Datei am Zielort überschreiben?"},
    };
    const std::string file = MakeFile("src/a.txt", "neu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Stores(c.Central, c.Hierarchic);
        // Written for the last case alone, as a file already at the target is what brings up the
        // overwrite question.
        if (c.TargetExists) WriteFile(fCentral + "/a.txt", "alt");
        fDialogs->Shown.clear();
        // Assigned anew on every pass, so no answer left from an earlier case can be used.
        fDialogs->Answers = {HLDialogIdNo};
        EXPECT_EQ(Add(file, c.Kind), "");
        ASSERT_EQ(fDialogs->Shown.size(), 1u);
        // The overwrite question keeps the default caption of warning questions.
        const std::string& shown = fDialogs->Shown[0];
        // For an open caption the shown entry has to end with the expected text and be longer than
        // it, which means that some caption stands before the bar.
        if (c.Dialog[0] == '|')
            EXPECT_TRUE(shown.size() > c.Dialog.size() && EndsText(c.Dialog, shown)) << shown;
        else
            EXPECT_EQ(shown, c.Dialog);
    }
    EXPECT_EQ(ReadFile(fCentral + "/a.txt"), "alt");
    EXPECT_EQ(Rows("documents"), 0);
    EXPECT_EQ(Rows("documentprojects"), 0);
}

// Yes to the overwrite question replaces the file in the store.
TEST_P(DocumentStorage, OverwritesTheStoreCopyOnYes) {
    WriteFile(fCentral + "/a.txt", "alt");
    fDialogs->Answers = {HLDialogIdYes};
    const std::string nr = Add(MakeFile("src/a.txt", "neu"), dtLinkServer);
    ASSERT_FALSE(nr.empty());
    EXPECT_EQ(ReadFile(fCentral + "/a.txt"), "neu");
    EXPECT_EQ(fDialogs->Shown.size(), 1u);
}

// Away from the main thread the overwrite question is not asked and counts as No.
TEST_P(DocumentStorage, OverwriteQuestionOffTheMainThreadIsNo) {
    WriteFile(fCentral + "/a.txt", "alt");
    const std::string file = MakeFile("src/a.txt", "neu");
    // Yes is queued on purpose: if the question reached the dialogs, it would be accepted, the
    // file replaced and nr filled. The empty result therefore shows that the queue was not
    // consulted.
    fDialogs->Answers = {HLDialogIdYes};
    std::string nr = "x";
    std::thread worker([&] { nr = Add(file, dtLinkServer); });
    worker.join();
    EXPECT_EQ(nr, "");
    EXPECT_TRUE(fDialogs->Shown.empty());
    // The log keeps the question together with the answer that was assumed for it.
    EXPECT_TRUE(ContainsText(ReadFile(LogFile()), "überschreiben? -> Nein"));
    EXPECT_EQ(ReadFile(fCentral + "/a.txt"), "alt");
    EXPECT_EQ(Rows("documents"), 0);
}

// --- folder paths
// --------------------------------------------------------------------------------------------------
TEST_P(DocumentStorage, BuildsTheProjectStructurePath) {
    // Sixty letters and two blanks at the end; the expected folder name is cut to 50 letters.
    const std::string longName(60, 'x');
    TDataBuilder data(C());
    data.Project(kClient).Key(Id(22)).Name(longName + "  ").Insert();
    // A client, main project, project and task named with nothing but dots and a blank. Taken
    // literally they would lead up out of the base folder; each becomes "_", which gives
    // /srv/_/_/_/_/.
    data.Client().Key(Id(12)).Name("..").Insert();
    data.Project(Id(12)).Key(Id(23)).Main().Name("..").Insert();
    data.Project(Id(12)).Key(Id(24)).Parent(Id(23)).Name(".. ").Insert();
    data.Task(Id(24)).Key(Id(32)).Text(".").Insert();
    struct Case {
        const char* Name;
        std::string Base, Client, Project, Task, Expected;
    };
    // An empty identifier leaves its part out, while an identifier without a row stands as "_", so
    // /srv/_/Umbau/ still shows that a client was given. The result ends with a separator in all
    // cases. With an empty base it is a relative path.
    const Case cases[] = {
        {"all parts", "/srv/Ablage", kClient, kProject, kTask, "/srv/Ablage/Kunde A/Umbau/Bau_West/Pläne_/"},
        {"trailing separators of the base", "/srv/Ablage/\\ ", kClient, "", "", "/srv/Ablage/Kunde A/"},
        {"main project alone", "/srv", "", kMainProject, "", "/srv/Umbau/"},
        {"empty identifiers", "/srv", kEmpty, kEmpty, kEmpty, "/srv/"},
        {"unknown client", "/srv", Id(19), kMainProject, "", "/srv/_/Umbau/"},
        {"unknown last part", "/srv", kClient, Id(29), "", "/srv/Kunde A/_/"},
        {"names of dots", "/srv", Id(12), Id(24), Id(32), "/srv/_/_/_/_/"},
        {"long name", "/srv", "", Id(22), "", "/srv/" + std::string(50, 'x') + "/"},
        {"no base: the parts alone, not a folder of the program's settings", "", kClient, "", "", "Kunde A/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(BuildDocumentFolderPath(c.Base, c.Client, c.Project, c.Task, C()), c.Expected);
    }
}

// --- links
// --------------------------------------------------------------------------------------------------------- Missing
// parts are filled in from the task and the project; what stays missing is the empty identifier.
TEST_P(DocumentStorage, AssignsToClientProjectAndTask) {
    // The Want fields are the columns of the link row. WantParent is the main project above
    // WantProject and is empty when the project is itself a main project.
    struct Case {
        const char* Name;
        std::string Client, Project, Task;
        std::string WantClient, WantParent, WantProject, WantTask;
        int AttachmentsAdded;
    };
    // For the task alone the chain is followed upwards: kTask gives kProject, that gives
    // kMainProject and kClient. A value that was passed is not replaced: "client kept" stays with
    // kOtherClient although kProject belongs to kClient.
    const Case cases[] = {
        {"task only", "", "", kTask, kClient, kMainProject, kProject, kTask, 1},
        {"task with empty identifiers", kEmpty, kEmpty, kTask, kClient, kMainProject, kProject, kTask, 1},
        {"project only", "", kProject, "", kClient, kMainProject, kProject, kEmpty, 0},
        {"main project", "", kMainProject, "", kClient, kEmpty, kMainProject, kEmpty, 0},
        {"client only", kOtherClient, "", "", kOtherClient, kEmpty, kEmpty, kEmpty, 0},
        {"client kept", kOtherClient, kProject, "", kOtherClient, kMainProject, kProject, kEmpty, 0},
        {"nothing", "", "", "", kEmpty, kEmpty, kEmpty, kEmpty, 0},
    };
    const std::string file = MakeFile("a.txt", "a");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The same task is used by more than one case, so its counter runs on through the loop and
        // the difference is compared, not the total.
        const int before = AttachmentCount();
        const std::string nr = Add(file, dtDatabase, "", c.Client, c.Project, c.Task);
        // What comes back is the key of the link row, not of a project, so the columns are then
        // looked up by documentproject_nr.
        const std::string link = GetDocumentProjectNr(nr, C());
        ASSERT_TRUE(HLIsStrictGUID(link)) << link;
        EXPECT_EQ(Column("documentprojects", "documentproject_nr", "client_nr", link), c.WantClient);
        EXPECT_EQ(Column("documentprojects", "documentproject_nr", "parent_project_nr", link), c.WantParent);
        EXPECT_EQ(Column("documentprojects", "documentproject_nr", "project_nr", link), c.WantProject);
        EXPECT_EQ(Column("documentprojects", "documentproject_nr", "todo_nr", link), c.WantTask);
        EXPECT_EQ(Column("documentprojects", "documentproject_nr", "creator_nr", link), kMe);
        EXPECT_EQ(Column("documentprojects", "documentproject_nr", "document_nr", link), nr);
        EXPECT_EQ(AttachmentCount(), before + c.AttachmentsAdded);
    }
}

// A second assignment moves the one live link row; every assignment to a task counts.
TEST_P(DocumentStorage, ReassigningUpdatesTheLiveLink) {
    const std::string nr = Add(MakeFile("a.txt", "a"), dtDatabase, "", kOtherClient);
    const std::string link = GetDocumentProjectNr(nr, C());
    // The row was linked to kOtherClient. The new call names no client, so it is filled in from
    // the task and becomes kClient; the former client is not kept.
    EXPECT_EQ(AssignDocumentToProject(nr, "", "", kTask, "", "", C()), link);
    EXPECT_EQ(AssignDocumentToProject(nr, "", "", kTask, "", "", C()), link);
    EXPECT_EQ(Rows("documentprojects"), 1);
    EXPECT_EQ(Column("documentprojects", "documentproject_nr", "project_nr", link), kProject);
    EXPECT_EQ(Column("documentprojects", "documentproject_nr", "client_nr", link), kClient);
    // The second call changes nothing in the link, yet it counts: two assignments, one row,
    // counter 2.
    EXPECT_EQ(AttachmentCount(), 2);
    EXPECT_EQ(Column("todo", "todo_nr", "lastchangeby_nr", kTask), kMe);
    // Without a document there is nothing to link, and the result is empty.
    EXPECT_EQ(AssignDocumentToProject("", kClient, "", "", "", "", C()), "");
}

// With a table name the document is attached to that record, once.
TEST_P(DocumentStorage, AttachesToAnyRecordOnce) {
    const std::string file = MakeFile("a.txt", "a");
    const std::string nr =
        AddDocumentFromFile(file, "", "", "", "", "", "", dtDatabase, Sys(), "invoices", Id(80), C());
    ASSERT_FALSE(nr.empty());
    // A table name sends the link to documentlinks instead; no row in documentprojects is written
    // beside it.
    EXPECT_EQ(Rows("documentprojects"), 0);
    const std::string link = Text("select documentlink_nr from documentlinks where document_nr = :nr", Key(nr));
    ASSERT_TRUE(HLIsStrictGUID(link));
    EXPECT_EQ(Column("documentlinks", "documentlink_nr", "tablename", link), "invoices");
    EXPECT_EQ(Column("documentlinks", "documentlink_nr", "object_nr", link), Id(80));
    EXPECT_EQ(Column("documentlinks", "documentlink_nr", "creator_nr", link), kMe);
    // An attachment that exists already gives an empty result, not the key of the existing link,
    // so a caller cannot read this as the key it wanted.
    EXPECT_EQ(AssignDocumentToProject(nr, "", "", "", "invoices", Id(80), C()), "");
    EXPECT_EQ(Rows("documentlinks"), 1);
    // Table name and object together identify the record: the same Id(80) under "quotes" is
    // another record and gets a link of its own.
    const std::string other = AssignDocumentToProject(nr, "", "", "", "quotes", Id(80), C());
    EXPECT_TRUE(HLIsStrictGUID(other));
    EXPECT_EQ(Rows("documentlinks"), 2);
    EXPECT_EQ(GetDocumentProjectNr("", C()), "");
    EXPECT_EQ(GetDocumentProjectNr(kEmpty, C()), "");
    // The document exists and has links, but in documentlinks alone; the function looks for a row
    // in documentprojects and finds none.
    EXPECT_EQ(GetDocumentProjectNr(nr, C()), "");
}

// --- content
// ------------------------------------------------------------------------------------------------------- What was
// added is written back byte for byte, with its file date, to a target or to the temporary folder.
TEST_P(DocumentStorage, WritesTheStoredFileBack) {
    // No byte, one byte, a larger file, and two full compression blocks with 17 bytes more, so
    // that the last block is a partial one.
    const std::size_t sizes[] = {0, 1, 70000, 2 * ZCompressBlockSize + 17};
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        const std::string bytes = SampleBytes(size);
        const std::string file = MakeFile("src/Daten " + std::to_string(size) + ".bin", bytes);
        const std::string nr = Add(file, dtDatabaseReadOnly);
        const TDateTime stored = HLDBOpenSQLFieldValue(C(), "select filedate from documents where document_nr = :nr",
                                                       Key(nr), std::string(), 0.0, true);
        const std::string target = *fDir / "out/kopie.bin";
        std::filesystem::create_directories(*fDir / "out");
        // A file is already there, with other bytes. It has to be replaced in full and, as the
        // check at the end shows, without a question.
        WriteFile(target, "vorher");
        EXPECT_EQ(SaveDocumentToFile(nr, target, false, nullptr, C()), target);
        EXPECT_EQ(ReadFile(target), bytes);
        // The allowance is a thousandth of a second, as the file is compared with the date in the
        // row and not with the source file.
        EXPECT_NEAR(FileDateTime(target), stored, 1.0 / 86400 / 1000);
        // without a target: a private copy of the stored name in a folder of its own below the temporary folder
        const std::string temp = SaveDocumentToFile(nr, "", false, nullptr, C());
        EXPECT_EQ(std::filesystem::path(temp).filename(), ExtractFileName(file));
        // Three steps up from the file lead to the temporary folder, so the copy lies two folders
        // below it.
        EXPECT_EQ(std::filesystem::path(temp).parent_path().parent_path().parent_path(),
                  std::filesystem::path(fFolders.FTemp));
        EXPECT_EQ(ReadFile(temp), bytes);
    }
    EXPECT_TRUE(fDialogs->Shown.empty());
}

// Links are copied from their path; the linked file itself is given back without a copy; no target gives nothing.
TEST_P(DocumentStorage, WritesALinkByCopying) {
    const std::string file = MakeFile("src/Link.txt", "verknüpft");
    const std::string nr = Add(file, dtLink);
    const std::string target = *fDir / "out/Link.txt";
    EXPECT_EQ(SaveDocumentToFile(nr, target, false, nullptr, C()), target);
    EXPECT_EQ(ReadFile(target), "verknüpft");
    // Target and linked file are the same here, so there is nothing to copy and the path itself is
    // the result.
    EXPECT_EQ(SaveDocumentToFile(nr, file, false, nullptr, C()), file);
    // A stored kind would get a copy in the temporary folder here; a link without a target gives
    // an empty result.
    EXPECT_EQ(SaveDocumentToFile(nr, "", false, nullptr, C()), "");
    std::filesystem::remove(file);
    // The row is still there but the file behind it is gone, which gives an empty result as an
    // unknown document does.
    EXPECT_EQ(SaveDocumentToFile(nr, *fDir / "out/weg.txt", false, nullptr, C()), "");
    EXPECT_EQ(SaveDocumentToFile(Id(98), target, false, nullptr, C()), "");
}

// Damaged content shows the message and leaves no target.
TEST_P(DocumentStorage, DamagedContentGivesNothing) {
    const std::string nr = Add(MakeFile("a.txt", SampleBytes(500)), dtDatabase);
    THLDBParams p = Key(nr);
    // The first 40 bytes stay as they were, so the stream begins correctly and decompression fails
    // further on. By then output may already have been produced, which is why the missing target
    // is checked as well.
    p.SetBytes("content", StoredBytes(nr).substr(0, 40) + std::string(30, 'x'));
    Exec("update documents set filecontent = :content where document_nr = :nr", p);
    const std::string target = *fDir / "out/a.txt";
    EXPECT_EQ(SaveDocumentToFile(nr, target, false, nullptr, C()), "");
    EXPECT_FALSE(FileExists(target));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0], "Datei speichern|Fehler beim Dekomprimieren der Datei");
}

// The save dialog chooses the target; cancelling it or having none writes nothing.
TEST_P(DocumentStorage, SaveDialogChoosesTheTarget) {
    const std::string nr = Add(MakeFile("src/Bericht.txt", "Bericht"), dtDatabase);
    const std::string chosen = *fDir / "out/gewählt.txt";
    std::filesystem::create_directories(*fDir / "out");
    // The dialog is asked for but none is passed, so no target can be chosen. A temporary copy is
    // not made in its place.
    EXPECT_EQ(SaveDocumentToFile(nr, "", true, nullptr, C()), "");
    std::vector<std::string> offered;
    bool accept = false;
    const THLDocumentSaveDialog dialog = [&](THLDocumentSaveDialogRequest& r) {
        offered.push_back(r.Caption + "|" + r.Filter + "|" + r.FileName);
        // The name is set even when the answer is no. The first call must still give nothing, so
        // the return value decides and not the file name.
        r.FileName = chosen;
        return accept;
    };
    // The target passed in does not replace the dialog: once that is declined, nothing is written
    // there either.
    EXPECT_EQ(SaveDocumentToFile(nr, *fDir / "out/ignored.txt", true, nullptr, C(), dialog), "");
    accept = true;
    EXPECT_EQ(SaveDocumentToFile(nr, "", true, nullptr, C(), dialog), chosen);
    EXPECT_EQ(ReadFile(chosen), "Bericht");
    ASSERT_EQ(offered.size(), 2u);
    // The dialog starts with the bare name of the stored file, without a folder.
    EXPECT_EQ(offered[0], "Datei speichern|Alle Dateien (*.*)|*.*|Bericht.txt");
}

// Stored kinds take the new content and size, links only the stamp; the file date stays.
TEST_P(DocumentStorage, ReplacesTheContent) {
    const std::string stored = Add(MakeFile("a.txt", "alt"), dtDatabase);
    const std::string link = Add(MakeFile("b.txt", "alt"), dtLink);
    // Adding has already set the stamps, so they are cleared for both documents; a value found
    // later must come from the replacement. The file date is set to a fixed day that no file made
    // in the test has.
    Exec("update documents set lastchange = null, lastchangeby_nr = null, filedate = {dt 2020-01-02 03:04:05}");
    const std::string bytes = SampleBytes(9000);
    const std::string replacement = MakeFile("neu.bin", bytes);
    for (const std::string& nr : {stored, link})
        EXPECT_TRUE(UpdateDocumentContentFromFile(nullptr, nr, replacement, C()));
    EXPECT_EQ(Inflated(stored), bytes);
    EXPECT_EQ(DocInt(stored, "filesize"), 9000);
    // The link keeps size 3, the length of "alt", and its old path. For a link the call succeeds
    // without taking over the new file.
    EXPECT_EQ(DocInt(link, "filesize"), 3);
    EXPECT_EQ(Doc(link, "filename"), *fDir / "b.txt");
    for (const std::string& nr : {stored, link}) {
        EXPECT_NE(Doc(nr, "lastchange"), "<null>");
        EXPECT_EQ(Doc(nr, "lastchangeby_nr"), kMe);
        EXPECT_EQ(Count("select count(*) from documents where document_nr = :nr and filedate = {dt 2020-01-02 "
                        "03:04:05}",
                        Key(nr)),
                  1);
    }
    // The replacement file is missing: the call gives false and the content stored just before is
    // still complete.
    EXPECT_FALSE(UpdateDocumentContentFromFile(nullptr, stored, *fDir / "weg.bin", C()));
    EXPECT_EQ(Inflated(stored), bytes);
    EXPECT_FALSE(UpdateDocumentContentFromFile(nullptr, Id(98), replacement, C()));
}

// --- record changes
// ------------------------------------------------------------------------------------------------
TEST_P(DocumentStorage, RenamesAndChecksOutAndIn) {
    const std::string nr = Add(MakeFile("a.txt", "a"), dtDatabase);
    // Adding set both stamps to this user already; without clearing them the checks after the
    // renaming would pass even if it wrote nothing.
    Exec("update documents set lastchange = null, lastchangeby_nr = null");
    EXPECT_TRUE(RenameDocument(nr, "Neuer Titel", C()));
    EXPECT_EQ(Doc(nr, "title"), "Neuer Titel");
    EXPECT_EQ(Doc(nr, "lastchangeby_nr"), kMe);
    EXPECT_NE(Doc(nr, "lastchange"), "<null>");
    // A title of blanks alone counts as empty and is refused, and the title set before stays.
    EXPECT_FALSE(RenameDocument(nr, "  ", C()));
    EXPECT_FALSE(RenameDocument("", "Titel", C()));
    EXPECT_EQ(Doc(nr, "title"), "Neuer Titel");

    // Checking out sets state, user and date together; checking in has to put the state back and
    // clear the other two.
    EXPECT_TRUE(CheckOutDocument(nr, C()));
    EXPECT_EQ(DocInt(nr, "state"), dsCheckedOut);
    EXPECT_EQ(Doc(nr, "checkedoutby_nr"), kMe);
    EXPECT_NE(Doc(nr, "checkedoutdate"), "<null>");
    EXPECT_TRUE(CheckInDocument(nr, C()));
    EXPECT_EQ(DocInt(nr, "state"), dsCheckedIn);
    EXPECT_EQ(Doc(nr, "checkedoutby_nr"), "<null>");
    EXPECT_EQ(Doc(nr, "checkedoutdate"), "<null>");
    EXPECT_FALSE(CheckOutDocument("", C()));
    EXPECT_FALSE(CheckInDocument("", C()));
}

// Removal cancels the link row, the document and its other links; No to the question changes nothing; a link row
// cancelled before still cancels the live document.
TEST_P(DocumentStorage, RemovesWithItsLinks) {
    const std::string file = MakeFile("a.txt", "a");
    const std::string nr = Add(file, dtDatabase, "", kClient);
    const std::string link = GetDocumentProjectNr(nr, C());
    // The document now has two links, one in documentprojects and one in documentlinks; removal
    // through the first has to reach the second as well.
    AssignDocumentToProject(nr, "", "", "", "invoices", Id(80), C());
    const std::string liveLinks = "storniert is null";

    fDialogs->Answers = {HLDialogIdNo};
    // The function takes the key of the link row, not of the document; true asks the question
    // first.
    EXPECT_FALSE(RemoveDocumentFromProject(link, true, C()));
    ASSERT_EQ(fDialogs->Shown.size(), 1u);
    EXPECT_EQ(fDialogs->Shown[0], "Dokument entfernen|Wollen Sie wirklich das Dokument aus dem Projekt entfernen?");
    EXPECT_EQ(Rows("documents", liveLinks), 1);

    fDialogs->Answers = {HLDialogIdYes};
    EXPECT_TRUE(RemoveDocumentFromProject(link, true, C()));
    EXPECT_EQ(Rows("documents", liveLinks), 0);
    EXPECT_EQ(Rows("documentprojects", liveLinks), 0);
    EXPECT_EQ(Rows("documentlinks", liveLinks), 0);
    EXPECT_EQ(Doc(nr, "storniertvon_nr"), kMe);
    // Removal marks the row as cancelled and leaves it in the table, so counting without a
    // condition still finds it.
    EXPECT_EQ(Rows("documents"), 1);

    const std::string second = Add(file, dtDatabase, "", kClient);
    const std::string secondLink = GetDocumentProjectNr(second, C());
    // The link is cancelled by hand with a fixed date in the past, so it can be seen afterwards
    // whether removal touched it.
    Exec("update documentprojects set storniert = {dt 2020-01-01 00:00:00} where documentproject_nr = :nr",
         Key(secondLink));
    EXPECT_TRUE(RemoveDocumentFromProject(secondLink, false, C()));
    EXPECT_NE(Doc(second, "storniert"), "<null>");
    // The link still has its date of 2020: a row that was cancelled before keeps its first stamp
    // while the document is cancelled now.
    EXPECT_EQ(Count("select count(*) from documentprojects where documentproject_nr = :nr and storniert = {dt "
                    "2020-01-01 00:00:00}",
                    Key(secondLink)),
              1);
    // An empty key and a key without a link row both give false, as there is no document to be
    // reached through them.
    EXPECT_FALSE(RemoveDocumentFromProject("", false, C()));
    EXPECT_FALSE(RemoveDocumentFromProject(Id(97), false, C()));
}

} // namespace hl::test::dms
