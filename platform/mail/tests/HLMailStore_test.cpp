// The mail and task store over the fixture folders: folders and their identifiers, the listing with its filters and
// order, the parsed fields of Maildir, mbox, .eml and .msg items, bad items, the sidecar of identifiers and the tasks
// of iCalendar files.
#include "platform/mail/HLMailStore.h"

#include "core/HLClock.h"
#include "platform/HLRegistryStore.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

using namespace hl;
using hl::test::TempDir;
namespace fs = std::filesystem;

namespace {

// A copy of the fixtures, so that the sidecar may be written.
class MailStore : public ::testing::Test {
protected:
    // Each test gets its own directory tree, so one that adds links, renames mails or writes
    // identifiers can't disturb another or the fixtures. The extra directory under Inbox does not
    // show up as a folder of its own: the folder listing below expects Inbox alone.
    void SetUp() override {
        fs::copy(HL_MAIL_FIXTURES, fDir.Path(), fs::copy_options::recursive);
        fs::create_directories(fDir / "mail/Inbox/tmp");
    }
    // A new store is built on each call. A test that calls this twice therefore sees only what the
    // first store left on disk, which is what the sidecar test relies on. The single root is
    // addressed as store "1".
    THLMailStore Store() const { return THLMailStore(THLMailStoreSettings{{fDir / "mail"}, "", ""}); }
    // Throwing turns a missing folder into a failure of the running test that names the entry,
    // instead of a dereference of an empty optional.
    THLMailFolder Folder(const std::string& entryId) const {
        const auto f = Store().FolderFromId(entryId, "1");
        if (!f) throw std::runtime_error("no folder " + entryId);
        return *f;
    }
    // Keeps the order of the listing, so comparing the result checks the sorting as well as the
    // filter.
    std::vector<std::string> Subjects(const std::string& entryId, const THLMailFilter& filter = {}) const {
        std::vector<std::string> out;
        for (const THLMailItem& i : Store().Items(Folder(entryId), filter)) out.push_back(i.Subject);
        return out;
    }
    TempDir fDir{"hlmail"};
};

// Expected times are given as absolute Unix seconds and converted to local time here, since the
// store reports local times.
TDateTime Local(std::int64_t unixSeconds) {
    return TimePointToLocalDateTime(Clock::TimePoint(std::chrono::seconds(unixSeconds)));
}

TEST_F(MailStore, FoldersOfTheRootWithTheirKinds) {
    // Each folder is flattened to "EntryID=Kind=DisplayName", so one comparison covers identifier,
    // kind, name and order. The root has an empty identifier and comes first; Archiv, an mbox
    // file, counts as a folder of kind 1 beside the Maildir of kind 0. The bytes C2 BB are the
    // UTF-8 form of the » between root and folder.
    std::vector<std::string> seen;
    for (const THLMailFolder& f : Store().Folders())
        seen.push_back(f.EntryID + "=" + std::to_string(static_cast<int>(f.Kind)) + "=" + f.DisplayName());
    EXPECT_EQ(seen, (std::vector<std::string>{"=2=mail", "Archiv=1=mail \xC2\xBB Archiv",
                                              "Dateien=2=mail \xC2\xBB Dateien", "Inbox=0=mail \xC2\xBB Inbox"}));
    EXPECT_FALSE(THLMailStore(THLMailStoreSettings{}).Available()) << "no mail root set";
}

// Links back into the root are not followed into folders already on the way or already walked: two links to the
// root made the walk exponential, one a listing of the same folders over and over. A link to a folder inside the
// root that the walk has not seen yet is followed once.
TEST_F(MailStore, LinksBackIntoTheRootAreWalkedOnce) {
    // A relative link target is resolved from the directory that holds the link, so "." here and
    // ".." under Inbox both lead to the mail root.
    fs::create_directory_symlink(".", fDir / "mail/a");
    fs::create_directory_symlink(".", fDir / "mail/b");
    fs::create_directory_symlink("..", fDir / "mail/Inbox/zurueck");
    fs::create_directories(fDir / "mail/Ablage/Alt");
    // Leads to Ablage/Alt, which the walk reaches earlier under its real path, so Dateien/Alt must
    // be missing from the result.
    fs::create_directory_symlink("../Ablage/Alt", fDir / "mail/Dateien/Alt");
    // Climbs from Ablage/Alt back to Ablage, a folder still on the way when the link is met.
    fs::create_directory_symlink("../../Ablage", fDir / "mail/Ablage/Alt/hoch");
    // Ablage is walked before Inbox, so this link reaches the Inbox first and is listed as
    // Ablage/Eingang. The real Inbox must still appear under its own name afterwards.
    fs::create_directory_symlink("../Inbox", fDir / "mail/Ablage/Eingang");
    std::vector<std::string> seen;
    for (const THLMailFolder& f : Store().Folders()) seen.push_back(f.EntryID);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"", "Ablage", "Ablage/Alt", "Ablage/Eingang", "Archiv", "Dateien", "Inbox"}));
}

TEST_F(MailStore, AnIdentifierOutsideTheRootNamesNoFolder) {
    // The path of this link lies inside the root but its target does not, so a check of the text
    // for ".." alone would let it through.
    fs::create_symlink(fDir / "tasks", fDir / "mail/Verweis");
    // The stores are numbered from 1 and there is one root, so "0", "2" and the non-number "x"
    // name none. The empty entry is the root folder itself. "Fehlt" lies inside the root but does
    // not exist.
    const struct {
        const char* Entry;
        const char* Store;
        bool Found;
    } cases[] = {
        {"Inbox", "1", true},  {"", "1", true},         {"../tasks", "1", false}, {"Inbox/../../tasks", "1", false},
        {"/etc", "1", false},  {"Verweis", "1", false}, {"Inbox", "2", false},    {"Inbox", "0", false},
        {"Inbox", "x", false}, {"Fehlt", "1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Store().FolderFromId(c.Entry, c.Store).has_value(), c.Found) << c.Entry << " " << c.Store;
}

TEST_F(MailStore, AMaildirIsListedNewestFirstWithItsFields) {
    // The indexes below rest on the order by received time, newest first: 20 December 2026 for the
    // first item and 1 December for the last, in UTC.
    const auto items = Store().Items(Folder("Inbox"));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Subject, "[0815] Projektbesprechung");
    EXPECT_TRUE(items[0].UnRead) << "a mail in new/";
    EXPECT_EQ(items[0].Importance, 2) << "X-Priority 1";
    EXPECT_EQ(items[0].ReceivedTime, Local(1797753600));

    EXPECT_EQ(items[1].Subject, "#4711: Angebot");
    EXPECT_EQ(items[1].FlagStatus, 2);
    EXPECT_FALSE(items[1].UnRead);
    EXPECT_EQ(items[1].Importance, 0);
    // Text and HTML are kept side by side when a mail brings both, and the attachment adds only
    // its name to the list.
    EXPECT_EQ(items[1].Body, "Siehe Anhang.");
    EXPECT_EQ(items[1].HTMLBody, "<p>Siehe <b>Anhang</b>.</p>");
    EXPECT_EQ(items[1].Attachments, std::vector<std::string>{"angebot.pdf"});
    // The key is the file name up to the ":2," that starts the Maildir flags. It stays the same
    // when a mail program changes the flags, which makes it fit for the sidecar.
    EXPECT_EQ(items[1].Key, "1765377000.2.host") << "without the flags";

    // The literal is split because a hex escape takes in every hex digit that follows: "\xBC"
    // directly before "ckfrage" would swallow the "c". The same goes for the other split literals.
    EXPECT_EQ(items[2].Subject, "R\xC3\xBC"
                                "ckfrage zum Angebot")
        << "an encoded Latin-1 header";
    EXPECT_EQ(items[2].SenderName, "J\xC3\xBCrgen Sch\xC3\xA4"
                                   "fer");
    EXPECT_EQ(items[2].SenderEmailAddress, "j.schaefer@example.org");
    EXPECT_EQ(items[2].Body, "Gr\xC3\xBC\xC3\x9F"
                             "e aus K\xC3\xB6ln\r\n");
    EXPECT_EQ(items[2].MessageID, "a1@example.org");
    // A TDateTime counts days, so times 1440 gives minutes. The time is 09:15:40 UTC and the 40
    // seconds are dropped; the small addend keeps a whole minute that floating point puts just
    // below its value from falling to the one before. The first item's time is already a whole
    // minute and needs no cut.
    EXPECT_EQ(items[2].ReceivedTime, std::floor(Local(1796116540) * 1440 + 1e-7) / 1440) << "cut to the minute";
}

TEST_F(MailStore, TheFiltersOfTheListing) {
    // The filter's fields are flag, read state, first day and last day, and 0 leaves each open.
    // For the flag 1 means flagged and 2 not flagged, for the read state 1 means read and 2
    // unread. These are not the values of the item: a flagged item has FlagStatus 2 but is found
    // with 1.
    const struct {
        const char* Name;
        THLMailFilter Filter;
        std::vector<std::string> Subjects;
    } cases[] = {
        {"all",
         {},
         {"[0815] Projektbesprechung", "#4711: Angebot",
          "R\xC3\xBC"
          "ckfrage zum Angebot"}},
        {"flagged", {1, 0, 0, 0}, {"#4711: Angebot"}},
        {"not flagged",
         {2, 0, 0, 0},
         {"[0815] Projektbesprechung", "R\xC3\xBC"
                                       "ckfrage zum Angebot"}},
        {"read",
         {0, 1, 0, 0},
         {"#4711: Angebot", "R\xC3\xBC"
                            "ckfrage zum Angebot"}},
        {"unread", {0, 2, 0, 0}, {"[0815] Projektbesprechung"}},
        {"from a day", {0, 0, EncodeDate(2026, 12, 5), 0}, {"[0815] Projektbesprechung", "#4711: Angebot"}},
        {"till a day, all of it",
         {0, 0, 0, EncodeDate(2026, 12, 10)},
         {"#4711: Angebot", "R\xC3\xBC"
                            "ckfrage zum Angebot"}},
        {"both", {0, 0, EncodeDate(2026, 12, 2), EncodeDate(2026, 12, 19)}, {"#4711: Angebot"}},
        {"flagged and unread", {1, 2, 0, 0}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Subjects("Inbox", c.Filter), c.Subjects) << c.Name;
}

TEST_F(MailStore, AnMboxFileWithItsStatesAndOriginalBytes) {
    // The listing only locates the messages; the original bytes are fetched from the mbox file
    // afterwards through the item.
    const THLMailStore store = Store();
    const auto items = store.Items(Folder("Archiv"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Subject, "Re: #12");
    EXPECT_TRUE(items[0].UnRead);
    EXPECT_EQ(items[0].FlagStatus, 2);
    EXPECT_EQ(items[1].Subject, "Rechnung Dezember");
    EXPECT_FALSE(items[1].UnRead) << "Status: RO";
    EXPECT_EQ(items[1].Body, "Betrag folgt.\n") << "an unknown charset is read as it is";
    // An unknown charset is not a reason to mark the item as bad.
    EXPECT_TRUE(items[1].Error.empty());
    std::string bytes;
    ASSERT_TRUE(store.ReadBytes(items[0], bytes));
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the bytes.
    EXPECT_EQ(bytes.rfind("From: Anna Berg", 0), 0u) << "without the separator line";
    EXPECT_NE(bytes.find("Danke!"), std::string::npos);
    EXPECT_EQ(bytes.find("Rechnung"), std::string::npos) << "only this message";
    // An mbox file quotes body lines that look like a separator with a ">". Reading takes off one
    // level: ">From Anna" becomes "From Anna", and ">>From zitiert" becomes ">From zitiert".
    EXPECT_NE(bytes.find("\nFrom Anna mit Gruss"), std::string::npos) << "a quoted line loses its \">\"";
    EXPECT_NE(bytes.find("\n>From zitiert"), std::string::npos) << "and only one";
    const std::string copy = fDir / "kopie.eml";
    ASSERT_TRUE(store.SaveAs(items[0], copy));
    EXPECT_EQ(HLParseMimeMessage(bytes).Subject, "Re: #12");
}

TEST_F(MailStore, SingleFilesAndBadOnes) {
    // The file must exist before it can be resized, and the temporary stream is closed at the end
    // of this statement. One byte over the limit is the smallest size that must be refused.
    std::ofstream(fDir / "mail/Dateien/riesig.eml").put('x');
    fs::resize_file(fDir / "mail/Dateien/riesig.eml", kHLMailMaxItemBytes + 1); // sparse
    const auto items = Store().Items(Folder("Dateien"));
    // The three fixture files and the oversized one: bad files are listed too, not skipped.
    ASSERT_EQ(items.size(), 4u);
    std::map<std::string, THLMailItem> byKey;
    // For single files the key is the file name. A lookup of a missing key would create an empty
    // item, whose empty Error then fails the checks for bad files.
    for (const auto& i : items) byKey[i.Key] = i;
    EXPECT_EQ(byKey["bestellung.eml"].HTMLBody, "<html><body>Danke</body></html>\r\n");
    // A mail with HTML only gets no text derived from it.
    EXPECT_TRUE(byKey["bestellung.eml"].Body.empty());
    EXPECT_FALSE(byKey["kaputt.eml"].Error.empty()) << "no message in it";
    EXPECT_FALSE(byKey["riesig.eml"].Error.empty()) << "too large to read";
    // The size is reported even though the content is not read.
    EXPECT_EQ(byKey["riesig.eml"].Size, kHLMailMaxItemBytes + 1);

    const THLMailItem& msg = byKey["lieferung.msg"];
    EXPECT_TRUE(msg.Error.empty()) << msg.Error;
    EXPECT_EQ(msg.Subject, "Lieferung f\xC3\xBCr Projekt #0815: Termin");
    EXPECT_EQ(msg.Body, "Die Lieferung kommt am Freitag.");
    EXPECT_EQ(msg.SenderName, "Zo\xC3\xAB Lang");
    EXPECT_EQ(msg.SenderEmailAddress, "zoe@lang.example");
    EXPECT_EQ(msg.Importance, 2);
    EXPECT_TRUE(msg.UnRead);
    EXPECT_EQ(msg.FlagStatus, 2);
    EXPECT_EQ(msg.ReceivedTime, Local(1797588000));
    // The content decides, not the extension, and the failure comes back in Error.
    EXPECT_EQ(HLParseMsgFile(fDir / "mail/Dateien/kaputt.eml").Error.empty(), false) << "no compound file";
}

// A message file whose header declares more than the file holds is refused before it is opened (such a file once
// cost seconds and gigabytes inside the reader) and is listed with its error; a good file is read within the limits.
TEST_F(MailStore, DamagedMessageFilesAreRefusedAndListedWithTheirError) {
    const struct {
        const char* File;
        const char* Error;
    } cases[] = {
        {"erweiterung.msg", "die Sektorzahlen im Kopf übersteigen die Dateigröße"},
        {"tabelle.msg", "die Sektorzahlen im Kopf übersteigen die Dateigröße"},
        {"sektorgroesse.msg", "die Sektorgröße im Kopf ist ungültig"},
        {"verzeichnis.msg", "ein Startsektor im Kopf liegt außerhalb der Datei"},
    };
    for (const auto& c : cases) {
        const THLMailItem item = HLParseMsgFile(fDir / (std::string("msg/") + c.File));
        // The message is a fixed frame around the cause, so each damaged header must be refused
        // for its own reason and not just fail somehow.
        EXPECT_EQ(item.Error, std::string("Die Nachrichtendatei kann nicht gelesen werden: ") + c.Error + ".")
            << c.File;
        EXPECT_TRUE(item.Subject.empty()) << c.File;
    }
    // The damaged files lie outside the mail root and reach a listing only by this copy.
    fs::copy_file(fDir / "msg/erweiterung.msg", fDir / "mail/Dateien/erweiterung.msg");
    const auto items = Store().Items(Folder("Dateien"));
    const auto refused =
        std::find_if(items.begin(), items.end(), [](const THLMailItem& i) { return i.Key == "erweiterung.msg"; });
    // Must stop the test here, as the iterator is dereferenced next.
    ASSERT_NE(refused, items.end()) << "the refused file is listed";
    EXPECT_NE(refused->Error.find("übersteigen die Dateigröße"), std::string::npos) << refused->Error;
    // Of the four items, bestellung.eml and lieferung.msg are good; kaputt.eml and the copied file
    // carry errors.
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const THLMailItem& i) { return i.Error.empty(); }), 2)
        << "the good items stay";

    const THLMailItem good = HLParseMsgFile(fDir / "mail/Dateien/lieferung.msg", THLMsgReadLimits{});
    EXPECT_TRUE(good.Error.empty()) << "read in the child within its limits: " << good.Error;
    EXPECT_EQ(good.Subject, "Lieferung f\xC3\xBCr Projekt #0815: Termin");
    // A text of 2 Mi characters: beyond a limit of 1 MiB the reading ends with an error and the program goes on;
    // within the limits it is read. (The limit counts the memory the child takes beyond what the program has, free
    // memory included, so the starved reading runs in a fresh process.)
    const std::string large = fDir / "msg/gross.msg";
    // In this style googletest starts the test program anew and runs this test again up to the
    // statement, with SetUp and the checks above included. googletest restores the flag after the
    // test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Two things are checked at once: exit code 0 says that no partial body came back, and the
    // text on stderr must match the error of the memory limit.
    EXPECT_EXIT(
        {
            const THLMailItem starved = HLParseMsgFile(large, THLMsgReadLimits{1024 * 1024, 10});
            std::fputs(starved.Error.c_str(), stderr);
            std::exit(starved.Body.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "kann nicht gelesen werden: das Lesen überschritt die Grenze für Speicher");
    // The same file with the default limits gives all 2,097,152 characters, so the failure above
    // came from the limit and not from the file.
    EXPECT_EQ(HLParseMsgFile(large).Body, std::string(2 * 1024 * 1024, 'x'));
}

TEST_F(MailStore, TheSidecarKeepsIdentifiersAcrossFlagChanges) {
    const THLMailFolder inbox = Folder("Inbox");
    auto items = Store().Items(inbox);
    // An item without an identifier yields an empty string, not an error.
    EXPECT_EQ(Store().Identifier(inbox, items[2]), "");
    Store().SetIdentifier(inbox, items[2], "{11111111-2222-3333-4444-555555555555}");
    Store().SetIdentifier(inbox, items[1], "{AAAAAAAA-2222-3333-4444-555555555555}");
    // The mail program marks the mail as answered: its file gets another name.
    fs::rename(fDir / "mail/Inbox/cur/1764580540.1.host:2,S", fDir / "mail/Inbox/cur/1764580540.1.host:2,RS");
    // The listing is read again because the old items were made before the file was renamed.
    items = Store().Items(inbox);
    EXPECT_EQ(Store().Identifier(inbox, items[2]), "{11111111-2222-3333-4444-555555555555}");
    // Setting the second identifier has not replaced the first, and both are found again by a
    // store that never wrote them.
    EXPECT_EQ(Store().Identifier(inbox, items[1]), "{AAAAAAAA-2222-3333-4444-555555555555}");
    EXPECT_EQ(Store().Identifier(inbox, items[0]), "");

    const THLMailFolder mbox = Folder("Archiv");
    const auto mails = Store().Items(mbox);
    Store().SetIdentifier(mbox, mails[1], "{BBBBBBBB-2222-3333-4444-555555555555}");
    // Both mails lie in the same file, so the key has to tell messages apart and not just files.
    EXPECT_EQ(Store().Identifier(mbox, mails[1]), "{BBBBBBBB-2222-3333-4444-555555555555}");
    EXPECT_EQ(Store().Identifier(mbox, mails[0]), "");
    // One entry only: the two identifiers of the Inbox are kept in a sidecar of its own.
    EXPECT_EQ(HLReadSidecar(fDir / "mail").size(), 1u) << "an mbox file's sidecar lies in its folder";
}

TEST_F(MailStore, TheTasksOfCalendarFiles) {
    const THLTaskStore store(fDir / "tasks");
    const auto tasks = store.Tasks();
    ASSERT_EQ(tasks.size(), 4u);
    // Points into the vector, which stays unchanged to the end of the test.
    const THLStoreTask* bad = nullptr;
    std::map<std::string, THLStoreTask> byUid;
    for (const auto& t : tasks)
        if (t.Error.empty())
            byUid[t.UID] = t;
        else
            bad = &t;
    // A file that can't be parsed is reported as a task with Error set, which makes the fourth
    // entry.
    ASSERT_NE(bad, nullptr) << "the cut file";
    const THLStoreTask& a = byUid["task-1@example"];
    EXPECT_EQ(a.Subject, "Angebot schreiben");
    EXPECT_EQ(a.Body, "F\xC3\xBCr M\xC3\xBCller");
    EXPECT_EQ(a.StartDate, EncodeDate(2026, 12, 2));
    EXPECT_EQ(a.DueDate, EncodeDate(2026, 12, 4));
    // 0 stands for a date that is not there.
    EXPECT_EQ(a.DateCompleted, 0);
    EXPECT_EQ(a.Status, 1);
    EXPECT_EQ(a.PercentComplete, 40);
    EXPECT_EQ(a.Importance, 2);
    EXPECT_EQ(a.TotalWork, 90);
    EXPECT_EQ(a.ActualWork, 30);
    const THLStoreTask& b = byUid["task-2@example"];
    EXPECT_EQ(b.Status, 2);
    EXPECT_EQ(b.Importance, 0);
    EXPECT_NE(b.DateCompleted, 0);
    const THLStoreTask& c = byUid["task-3@example"];
    EXPECT_EQ(c.Status, 3);
    // A value that can't be read counts as 0 and leaves the task itself without an error.
    EXPECT_EQ(c.TotalWork, 0) << "not a number";
    EXPECT_EQ(c.Importance, 1);

    // The range goes by the creation date and drops task-1. The entry of the unreadable file has
    // no UID and passes the filter at the end of the list, so a narrow range can't hide that a
    // file failed.
    std::vector<std::string> created;
    for (const auto& t : store.Tasks(EncodeDate(2026, 12, 5), EncodeDate(2026, 12, 31))) created.push_back(t.UID);
    EXPECT_EQ(created, (std::vector<std::string>{"task-3@example", "task-2@example", ""}))
        << "newest first; the unreadable file is still reported";

    store.SetIdentifier(a, "{CCCCCCCC-2222-3333-4444-555555555555}");
    EXPECT_EQ(store.Identifier(a), "{CCCCCCCC-2222-3333-4444-555555555555}");
    EXPECT_EQ(store.Identifier(b), "");
}

// A bad date costs only its own field. 16202202 reads as year 1620, month 22, day 2, while the due
// date between the two bad ones is kept.
TEST(CalendarTasks, ADayThatDoesNotExistOrLiesOutsideTheClockIsNoDate) {
    const auto tasks = HLParseCalendarTasks("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:x\r\n"
                                            "SUMMARY:Termin\r\nDTSTART;VALUE=DATE:16202202\r\n"
                                            "DUE;VALUE=DATE:20261204\r\nCOMPLETED:00261210T080000Z\r\n"
                                            "END:VTODO\r\nEND:VCALENDAR\r\n",
                                            "bad-date.ics");
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].Subject, "Termin");
    EXPECT_EQ(tasks[0].StartDate, 0) << "month 22";
    EXPECT_EQ(tasks[0].DueDate, EncodeDate(2026, 12, 4));
    EXPECT_EQ(tasks[0].DateCompleted, 0) << "the year 26, before what the clock holds";
}

TEST_F(MailStore, TheProgressOfAReadingAndItsStop) {
    // Each folder kind: the items it holds, the count the progress reports, and a stop after the first item.
    const struct {
        const char* Entry;
        int Items;
        int Count;
    } cases[] = {{"Inbox", 3, 3}, {"Archiv", 2, -1}, {"Dateien", 3, 3}};
    // The callback runs once per item with the items read so far and the total. The last call is
    // (3, 3) for the Inbox but (2, -1) for the mbox file, whose total is not given.
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> calls;
        const auto all = Store().Items(Folder(c.Entry), {}, [&](int read, int count) {
            calls.emplace_back(read, count);
            return true;
        });
        EXPECT_EQ(static_cast<int>(all.size()), c.Items) << c.Entry;
        ASSERT_EQ(static_cast<int>(calls.size()), c.Items) << c.Entry;
        EXPECT_EQ(calls.back(), std::make_pair(c.Items, c.Count)) << c.Entry;
        // Returning false ends the reading but keeps the item just read, so a stop at the first
        // call leaves one.
        EXPECT_EQ(Store().Items(Folder(c.Entry), {}, [](int, int) { return false; }).size(), 1u)
            << c.Entry << ": the items read before the stop";
    }
    // Tasks report their progress by file, not by task: the count is 2 for the four entries. The
    // first file alone holds three of them, and these are kept although the callback stops at
    // once.
    int files = 0;
    EXPECT_EQ(THLTaskStore(fDir / "tasks")
                  .Tasks(0, 0,
                         [&](int, int count) {
                             files = count;
                             return false;
                         })
                  .size(),
              3u)
        << "the tasks of the first file";
    EXPECT_EQ(files, 2);
}

TEST_F(MailStore, SettingsAndAddressBooks) {
    THLFileRegistryStore registry(fDir / "registry.txt");
    // A missing key is read as empty settings.
    EXPECT_FALSE(HLReadMailStoreSettings(registry, "Software\\Test\\Mail").MailAvailable());
    registry.CreateKey(THLRegistryRoot::CurrentUser, "Software\\Test\\Mail");
    // The list is split at ";", each part is trimmed and empty parts are dropped: " /a ", " " and
    // "/b" become "/a" and "/b".
    registry.WriteValue(THLRegistryRoot::CurrentUser, "Software\\Test\\Mail", "MailFolders",
                        THLRegistryValue::String(" /a ; ;/b"));
    EXPECT_EQ(HLReadMailStoreSettings(registry, "Software\\Test\\Mail").MailRoots,
              (std::vector<std::string>{"/a", "/b"}));
    // The blank inside "/x y" must survive writing and reading, since trimming touches only the
    // ends.
    const THLMailStoreSettings written{{"/x y", "/z"}, "/t", "/c"};
    HLWriteMailStoreSettings(registry, "Software\\Test\\Mail", written);
    const THLMailStoreSettings read = HLReadMailStoreSettings(registry, "Software\\Test\\Mail");
    EXPECT_EQ(read.MailRoots, written.MailRoots);
    EXPECT_EQ(read.TaskFolder, "/t");
    EXPECT_EQ(read.AddressBookFolder, "/c");
    EXPECT_EQ(HLAddressBookFiles(fDir / "contacts"), std::vector<std::string>{fDir / "contacts/berg.vcf"});
}

} // namespace
