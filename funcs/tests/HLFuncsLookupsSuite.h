/*
 * Checks the lookups against one small set of linked rows that SetUp inserts and commits before it
 * starts the program settings on the same connection. Most tests are tables of cases that pass a
 * number from the constants below and compare the text returned. The workgroup tests also switch
 * the stored workgroup mode through the fixture and act in the context of the user kMe. Expected
 * values follow from the rows in SetUp, so a change to a name, parent or link there has to be
 * carried into the case tables.
 */
#pragma once
// One-value lookups, workgroup names, activity texts and quick-entry hints on a database of the full schema, with
// the settings the program reads. One test file per database kind instantiates the suite.
#include "funcs/HLFuncsLookups.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"

#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace hl::test::lookups {

using hl::test::patchlevel::Id;

const std::string kKundeA = Id(1); // main contact kMain
const std::string kKundeB = Id(2); // no main contact
const std::string kTop = Id(11);   // own parent, client A, no main contact
const std::string kChild = Id(12); // under kTop, no main contact
// Its main contact is kProjectMain, which kUnderContact is expected to inherit.
const std::string kWithContact = Id(13);
const std::string kUnderContact = Id(14); // under kWithContact
const std::string kLoopA = Id(15);        // kLoopA and kLoopB are each other's parents
const std::string kLoopB = Id(16);
const std::string kMain = Id(21);        // client A, type 2
const std::string kProjectMain = Id(22); // client B, type 2, inactive
// Client A, type 2 and active but cancelled, and inserted ahead of kMain, so a search that ignored
// the cancellation could return it instead.
const std::string kDeletedOfType = Id(23);
const std::string kTodo = Id(31);
const std::string kInvoice = Id(41);
const std::string kItem = Id(42);
const std::string kDeletedItem = Id(43);
const std::string kQuote = Id(44);
const std::string kUsergroup = Id(51);
const std::string kNotecategory = Id(52);
const std::string kTodocategory = Id(53);
const std::string kAlpha = Id(61);
const std::string kBeta = Id(62);
const std::string kGamma = Id(63);
const std::string kMe = Id(71);    // in Alpha and Beta, leads Beta, main workgroup Gamma
const std::string kOther = Id(72); // in Alpha and Gamma, main workgroup Alpha
// Has neither a workgroup link nor a main workgroup, for the "Keine Arbeitsgruppe" cases.
const std::string kNobody = Id(73);
// SetUp inserts no row with this number.
const std::string kMissing = Id(99);

class Lookups : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        test::TDataBuilder data(C());
        data.Client().Key(kKundeA).Name("Kunde A").Number(7).Set("maincontact_nr", kMain).Insert();
        data.Client().Key(kKundeB).Name("Kunde B").Number(0).Insert();
        struct Row {
            std::string nr, parent, client, name, number;
            Variant contact;
        };
        // The contact column holds three kinds of value: a real contact, null, and
        // GetSpecialGUID(1) on kChild. The last two must both count as "no main contact" when the
        // parents are climbed. The spaces in " P-1 " tell the raw project number from the trimmed
        // one.
        const std::vector<Row> projects = {
            {kTop, kTop, kKundeA, "Website", " P-1 ", Variant()},
            {kChild, kTop, kKundeA, "Design", "P-1.2", Variant(GetSpecialGUID(1))},
            {kWithContact, kWithContact, kKundeB, "Intern", "", Variant(kProjectMain)},
            {kUnderContact, kWithContact, kKundeB, "Wartung", "P-3", Variant()},
            {kLoopA, kLoopB, kKundeA, "Kreis A", "", Variant()},
            {kLoopB, kLoopA, kKundeB, "Kreis B", "", Variant()},
        };
        for (const Row& r : projects)
            data.Project(r.client)
                .Key(r.nr)
                .Parent(r.parent)
                .Name(r.name)
                .Number(r.number)
                .Set("maincontact_nr", r.contact)
                .Insert();
        struct ContactRow {
            std::string nr, client, name;
            int active;
            bool cancelled;
        };
        for (const ContactRow& r :
             {ContactRow{kDeletedOfType, kKundeA, "Alt", 1, true}, ContactRow{kMain, kKundeA, "Muster", 1, false},
              ContactRow{kProjectMain, kKundeB, "Inaktiv", 0, false}})
            data.Contact(r.client)
                .Key(r.nr)
                .Name(r.name)
                .Set("contacttype", 2)
                .Set("active", r.active)
                .CancelledIf(r.cancelled)
                .Insert();
        data.Task(kChild).Key(kTodo).Text("Logo").Insert();
        data.Invoice(kKundeA).Key(kInvoice).Set("project_nr", kTop).Number("R-17").Insert();
        data.Quote(kKundeB).Key(kQuote).Set("project_nr", kWithContact).Insert();
        data.Row("invoiceitems", "invoiceitem_nr").Key(kItem).Set("invoice_nr", kInvoice).Insert();
        data.Row("invoiceitems", "invoiceitem_nr").Key(kDeletedItem).Set("invoice_nr", kInvoice).Cancelled().Insert();
        // Only 81 and 82 count for the invoice: 83 is cancelled itself, and 84 is live but hangs
        // on a cancelled item. The expected count is therefore 2.
        for (const auto& [nr, item, cancelled] : {std::tuple{81, kItem, false}, std::tuple{82, kItem, false},
                                                  std::tuple{83, kItem, true}, std::tuple{84, kDeletedItem, false}})
            data.TimeEntry("", "").Key(Id(nr)).Set("invoiceitem_nr", item).CancelledIf(cancelled).Insert();
        data.Row("usergroups", "usergroup_nr").Key(kUsergroup).Set("groupname", " Vertrieb ").Insert();
        data.Row("notecategory", "notecategory_nr")
            .Key(kNotecategory)
            .Set("categoryname", "Wichtig")
            .Set("color", 255)
            .Insert();
        data.Row("todocategory", "todocategory_nr").Key(kTodocategory).Set("categoryname", "Grafik").Insert();
        for (const auto& [nr, name, lead] :
             {std::tuple{kAlpha, "Alpha", kOther}, std::tuple{kBeta, "Beta", kMe},
              std::tuple{kGamma, "Gamma mit einem sehr langen Namen, der nicht passt", kOther}})
            data.Workgroup().Key(nr).Name(name).Set("isdefault", 0).Set("incharge_nr", lead).Insert();
        struct UserRow {
            std::string nr, first, last, shortcut;
            Variant workgroup;
        };
        for (const UserRow& u :
             {UserRow{kMe, "Ich", "Selbst", "IS", kGamma}, UserRow{kOther, "Eva", "Andere", "EA", kAlpha},
              UserRow{kNobody, "Nie", "Mand", "NM", Variant()}})
            data.User()
                .Key(u.nr)
                .FirstName(u.first)
                .LastName(u.last)
                .Shortcut(u.shortcut)
                .Set("active", 1)
                .Set("mainworkgroup_nr", u.workgroup)
                .Insert();
        // The links of kMe are inserted with Beta before Alpha, so the expected "Alpha,Beta"
        // cannot come from the order or the keys of the links.
        for (const auto& [nr, user, workgroup] : {std::tuple{91, kMe, kBeta}, std::tuple{92, kMe, kAlpha},
                                                  std::tuple{93, kOther, kAlpha}, std::tuple{94, kOther, kGamma}})
            data.WorkgroupUser(workgroup, user).Key(Id(nr)).Insert();
        // The rows must be committed because one test reads them through a second connection,
        // which does not see uncommitted data.
        Commit();
        fStart = std::make_unique<TProgramStart>(*C());
        // The context of kMe as of now. Rights granted later need a new context, as the test of
        // the quick-entry hints takes one.
        fMe = fStart->Context(kMe).User.Context();
    }

    // fStart was built on the fixture's connection, so it is released before the base class tears
    // down.
    void TearDown() override {
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    // The workgroups as the settings dialog writes them, in the database's workgroup mode.
    void Workgroups(THLWorkgroupMode mode) { fStart->WriteWorkgroups(mode != hlwmOff, mode); }

    std::unique_ptr<TProgramStart> fStart;
    THLUserContext fMe;
};

TEST_P(Lookups, OneColumnLookups) {
    using TLookup = std::function<std::string(const std::string&, THLADConnection*)>;
    struct Case {
        const char* name;
        TLookup lookup;
        std::string nr;
        std::string expected;
    };
    // Adapts a lookup that is called with just a number and a connection. HLGetProjectnumber also
    // takes the bracket flag, so its cases bring their own lambdas.
    const auto bare = [](auto f) { return [f](const std::string& nr, THLADConnection* c) { return f(nr, c); }; };
    // A missing row, an empty number and a text that is no GUID all give an empty result rather
    // than an error. A cancelled row still resolves: kDeletedItem leads to its invoice. Brackets
    // are added after trimming and only around a number that is not empty, so "P-1.2" becomes
    // "[P-1.2]" and "" stays "".
    const std::vector<Case> cases = {
        {"client of a task", bare(HLGetClientNrFromTodo), kTodo, kKundeA},
        {"project of a task", bare(HLGetProjectNrFromTodo), kTodo, kChild},
        {"client of a project", bare(HLGetClientNrFromProject), kWithContact, kKundeB},
        {"parent project", bare(HLGetParentProjectNr), kChild, kTop},
        {"invoice number", bare(HLGetInvoicenumber), kInvoice, "R-17"},
        {"invoice of an item", bare(HLGetInvoiceNrFromInvoiceItem), kDeletedItem, kInvoice},
        {"client of an invoice", bare(HLGetClientNrFromInvoice), kInvoice, kKundeA},
        {"client of a quote", bare(HLGetClientNrFromQuote), kQuote, kKundeB},
        {"project of an invoice", bare(HLGetProjectNrFromInvoice), kInvoice, kTop},
        {"project of a quote", bare(HLGetProjectNrFromQuote), kQuote, kWithContact},
        {"project number as stored", bare(HLGetProjectnumberRaw), kTop, " P-1 "},
        {"client of a contact", bare(HLGetClientNrFromContact), kProjectMain, kKundeB},
        {"main contact of a client", bare(HLClientGetMainContact_Nr), kKundeA, kMain},
        {"client without main contact: the column's default", bare(HLClientGetMainContact_Nr), kKundeB,
         GetSpecialGUID(1)},
        {"user group name trimmed", bare(HLGetUsergroupname), kUsergroup, "Vertrieb"},
        {"note category", bare(HLGetNotecategoryName), kNotecategory, "Wichtig"},
        {"missing row", bare(HLGetProjectNrFromTodo), kMissing, ""},
        {"no GUID: no query", bare(HLGetClientNrFromProject), "x' or '1'='1", ""},
        {"empty number", bare(HLGetParentProjectNr), "", ""},
        {"trimmed number", [](const std::string& nr, THLADConnection* c) { return HLGetProjectnumber(nr, false, c); },
         kTop, "P-1"},
        {"number in brackets",
         [](const std::string& nr, THLADConnection* c) { return HLGetProjectnumber(nr, true, c); }, kChild, "[P-1.2]"},
        {"empty number gets no brackets",
         [](const std::string& nr, THLADConnection* c) { return HLGetProjectnumber(nr, true, c); }, kWithContact, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.lookup(c.nr, C()), c.expected) << c.name;

    EXPECT_EQ(HLGetInvoiceTimestampCount(kInvoice, C()), 2) << "live entries on live items only";
    EXPECT_EQ(HLGetInvoiceTimestampCount(kMissing, C()), 0);
    EXPECT_EQ(HLGetNotecategoryColor(kNotecategory, C()), 255);
    EXPECT_EQ(HLGetNotecategoryColor("kein GUID", C()), 0);
}

TEST_P(Lookups, MainContactClimbsParentsThenFallsBackToTheClient) {
    struct Case {
        const char* name;
        std::string project;
        std::string expected;
    };
    // The climb stops at a contact, at a project that is its own parent, or when the parents
    // repeat; then the client decides. kChild goes to kTop, finds nothing and gets kMain from
    // client A. The loop pair differs by client: kLoopA yields client A's kMain, kLoopB the
    // default stored for client B. That default is returned as it is, while a missing project
    // gives "". The inactive kProjectMain is accepted here, unlike in the search by contact type.
    const std::vector<Case> cases = {
        {"own main contact", kWithContact, kProjectMain},
        {"parent's main contact", kUnderContact, kProjectMain},
        {"top project without one: the client's", kTop, kMain},
        {"empty identifier counts as none", kChild, kMain},
        {"parents in a loop end at the client", kLoopA, kMain},
        {"client without main contact", kLoopB, GetSpecialGUID(1)},
        {"missing project", kMissing, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HLProjectGetMainContact_Nr(c.project, C()), c.expected) << c.name;
}

// Client A has two contacts of type 2, of which the cancelled one is passed over. Client B's only
// one is inactive, so the result is empty, just as for a type that no contact has.
TEST_P(Lookups, ContactOfTypeIsTheFirstActiveLiveOne) {
    EXPECT_EQ(HLGetClientContactOfType(kKundeA, 2, C()), kMain);
    EXPECT_EQ(HLGetClientContactOfType(kKundeB, 2, C()), "") << "inactive";
    EXPECT_EQ(HLGetClientContactOfType(kKundeA, 3, C()), "");
}

TEST_P(Lookups, WorkgroupNames) {
    if (fKind == hldbSQLite) GTEST_SKIP() << "SQLite has no workgroup mode";
    const std::string gamma = "Gamma mit einem sehr langen Namen, der nicht passt";
    struct Case {
        const char* name;
        THLWorkgroupMode mode;
        std::string user;
        bool cut, lines, ledOnly, brackets;
        std::string expected;
    };
    // An empty user means the logged-in user. Cutting limits the joined names to 40 characters
    // including the three dots, and brackets come on top: "Gamma mit einem sehr langen Namen,
    // de..." has 40, with brackets 42. Output in lines takes no brackets even when they are asked
    // for, and separates the names by a lone "\r". With workgroups off the result is empty, not
    // "Keine Arbeitsgruppe".
    const std::vector<Case> cases = {
        {"off", hlwmOff, "", false, false, false, false, ""},
        {"several: in order, comma-joined", hlwmMultiWorkgroup, "", false, false, false, false, "Alpha,Beta"},
        {"several in lines", hlwmMultiWorkgroup, "", false, true, false, true, "· Alpha\r· Beta"},
        {"another user", hlwmMultiWorkgroup, kOther, false, false, false, true, "[Alpha," + gamma + "]"},
        {"cut to 40 characters", hlwmMultiWorkgroup, kOther, true, false, false, false,
         "Alpha,Gamma mit einem sehr langen Nam..."},
        {"only those the logged-in user leads", hlwmMultiWorkgroup, "", false, false, true, false, "Beta"},
        {"led-only for another user", hlwmMultiWorkgroup, kOther, false, false, true, false, "Keine Arbeitsgruppe"},
        {"user without workgroups", hlwmMultiWorkgroup, kNobody, false, false, false, true, "[Keine Arbeitsgruppe]"},
        {"administrator", hlwmMultiWorkgroup, HLAdminUserNr, false, false, false, true, "[Alle Arbeitsgruppen]"},
        {"main workgroup of the logged-in user", hlwmSingleworkgroup, "", true, false, false, true,
         "[Gamma mit einem sehr langen Namen, de...]"},
        {"main workgroup of another user", hlwmSingleworkgroup, kOther, false, true, false, true, "· Alpha"},
        {"no main workgroup", hlwmSingleworkgroup, kNobody, false, false, false, false, "Keine Arbeitsgruppe"},
    };
    for (const Case& c : cases) {
        // The mode is written anew for each case because fMe was taken once in SetUp and has to
        // follow the stored settings.
        Workgroups(c.mode);
        EXPECT_EQ(HLGetUserWorkgroupnames(fMe, c.user, c.cut, c.lines, c.ledOnly, c.brackets, C()), c.expected)
            << c.name;
    }

    // With workgroups off a single name is empty too, and the caption stays without a suffix
    // although kMe still has links in the table.
    Workgroups(hlwmOff);
    EXPECT_EQ(HLGetWorkgroupname(kBeta, C()), "");
    EXPECT_EQ(HLGetCaptionWithWorkgroups(fMe, "Projekte", C()), "Projekte");
    Workgroups(hlwmMultiWorkgroup);
    EXPECT_EQ(HLGetWorkgroupname(kBeta, C()), "Beta");
    EXPECT_EQ(HLGetCaptionWithWorkgroups(fMe, "Projekte", C()), "Projekte [Alpha,Beta]");
}

// The workgroup cache is that of the connection the program's start filled it on: a reader on that connection takes
// the names from it, a reader on another connection reads them there. Each decides by the settings of the context
// it acts in: with the workgroups off there, no name.
TEST_P(Lookups, TheWorkgroupCacheIsThatOfTheProgramsConnection) {
    Workgroups(hlwmMultiWorkgroup);
    if (!HLUserWorkgroupsActive(fMe)) GTEST_SKIP() << "no workgroup mode on this kind";
    ASSERT_TRUE(HLLoadWorkgroupCache(C())) << "as the start fills it when its connection opens";
    THLDBParams beta;
    beta.Add("nr", Variant(kBeta));
    // Changes the table behind the cache's back, so the old name "Beta" shows a cache hit and
    // "Beta neu" a read from the database.
    Exec("update workgroups set groupname = 'Beta neu' where workgroup_nr = :nr", beta);
    // Without the commit the second connection would still read "Beta".
    Commit();
    const std::unique_ptr<THLADConnection> other = OpenOwn();
    EXPECT_EQ(HLGetWorkgroupnameCached(fMe, kBeta, C()), "Beta") << "the program's connection: its cache";
    EXPECT_EQ(HLGetWorkgroupnameCached(fMe, kBeta, other.get()), "Beta neu") << "another connection reads";
    EXPECT_EQ(HLGetWorkgroupnameCached(fMe, "", C()), "");
    // A context on settings with the workgroups off, beside the program's.
    TSysConfiguration off;
    // Reads the stored settings first, so that this object differs from the program's only in the
    // flag cleared next. The change stays in memory and does not affect fMe.
    ASSERT_TRUE(off.ReadConfig(true, C()));
    off.ModuleActiveWorkgroups = false;
    THLUserContext elsewhere = fMe;
    // The context keeps only a pointer, so off must live as long as elsewhere is used.
    elsewhere.Settings = &off;
    EXPECT_EQ(HLGetWorkgroupnameCached(elsewhere, kBeta, C()), "");
    EXPECT_EQ(HLGetWorkgroupnameCached(elsewhere, kBeta, other.get()), "");
    // The program's settings written with the workgroups off.
    Workgroups(hlwmOff);
    EXPECT_EQ(HLGetWorkgroupnameCached(fMe, kBeta, C()), "");
    // Frees and recreates the caches without loading them, so the lookup after it has to read the
    // table even on the program's connection. The mode is switched back on first, as the name
    // would otherwise be empty whatever the cache holds.
    HLFreeLookupCaches();
    HLCreateLookupCaches();
    Workgroups(hlwmMultiWorkgroup);
    EXPECT_EQ(HLGetWorkgroupnameCached(fMe, kBeta, C()), "Beta neu") << "an emptied cache belongs to no connection";
}

TEST_P(Lookups, ActivitiesComeFromTheCacheOnly) {
    THLActivityRec rec;
    // A marker that shows whether a failed lookup writes to the record.
    rec.activityname = "vorher";
    test::TDataBuilder(C())
        .Row("activities", "activity_nr")
        .Key(Id(100))
        .Set("activityname", "Beratung")
        .Set("shortcut", "BE")
        .Set("color", 5)
        .Set("active", 1)
        .Insert();
    // The row is already in the table, so a false result shows that the lookup does not fall back
    // to a query.
    EXPECT_FALSE(HLGetActivity(Id(100), rec));
    EXPECT_EQ(rec.activityname, "vorher") << "an empty cache leaves the record unchanged";
    // A record without an activity gives a placeholder text, or an empty text when the second
    // argument is true.
    EXPECT_EQ(HLGetActivityText(THLActivityRec()), "< Ohne Tätigkeit >");
    EXPECT_EQ(HLGetActivityText(THLActivityRec(), true), "");

    ASSERT_TRUE(HLLoadActivityCache(C()));
    ASSERT_TRUE(HLGetActivity(Id(100), rec));
    EXPECT_EQ(rec.color, 5);
    EXPECT_TRUE(rec.Active);
    // The text is built as shortcut followed by the name in brackets, here from "BE" and
    // "Beratung".
    EXPECT_EQ(HLGetActivityText(rec), "BE (Beratung)");
}

TEST_P(Lookups, QuickEntryHints) {
    // Shows which lines drop out: the category is empty, the due date 0, and the user is the
    // logged-in one, who is not named. The project line stays and shows a placeholder, here for
    // GetSpecialGUID(1). There is no start hint, as this context was taken before the start rights
    // were granted.
    EXPECT_EQ(HLBuildQuickTaskHint(fMe, GetSpecialGUID(1), kMe, "", 1, 0, C()),
              "Aufgabe hinzufügen:\r\n  Projekt: < ohne Projekt >\r\n  Priorität: " + HLGetPrioritytext(1));
    EXPECT_EQ(HLBuildQuickProjectHint(fMe, "", "", kMe, C()), "Projekt hinzufügen:\r\n  Kunde: < ohne Kunde >");
    // a user whose group gives him the start rights, logged in again
    GrantRights(C(), kMe, {hlrights::StartTodos, hlrights::StartProjects});
    const THLUserContext starter = fStart->Context(kMe).User.Context();
    // A TDateTime holds the date as whole days and the time as a fraction of a day, so the sum is
    // 21 December 2026, 14:30.
    const TDateTime due = EncodeDate(2026, 12, 21) + EncodeTime(14, 30, 0, 0);
    // With a project, another user, a category and a due date, every optional line appears. The
    // project name, priority text and date are built with the program's own functions, so the test
    // fixes their place in the hint and not their wording.
    EXPECT_EQ(HLBuildQuickTaskHint(starter, kChild, kOther, kTodocategory, 1, due, C()),
              "Aufgabe hinzufügen:\r\n  Projekt: " + HLGetProjectname(kChild, true, true, C()) +
                  "\r\n  Name: Eva Andere\r\n  Kategorie: Grafik\r\n  Priorität: " + HLGetPrioritytext(1) +
                  "\r\n  Fälligkeit: " + FormatDateTime("dddd, ", due) + DateTimeToStr(due) +
                  "\r\n\r\n(Strg+Enter = Aufgabe starten)");
    EXPECT_EQ(HLBuildQuickTaskHint(starter, "", "", "", 1, 0, C()).find("starten"), std::string::npos)
        << "no start hint without a project";
    // The client appears with its number in brackets, "Kunde A [7]", and the parent project and
    // the other user each add a line.
    EXPECT_EQ(
        HLBuildQuickProjectHint(starter, kKundeA, kTop, kOther, C()),
        "Projekt hinzufügen:\r\n  Kunde: Kunde A [7]\r\n  Hauptprojekt: " + HLGetProjectname(kTop, true, true, C()) +
            "\r\n  Mitarbeiter: Eva Andere\r\n\r\n(Strg+Enter = Projekt starten)");
}

TEST_P(Lookups, CompanyAccountsAndPatchlevelGate) {
    // The comparison is strict: a database at exactly 93 is not above it.
    EXPECT_FALSE(HLPatchlevelAbove93(C())) << "the program level is 93";
    fStart->WriteSystemSettings([](TSysConfiguration& s) {
        s.company_iban = "DE02 1203 0000 0000 2020 51";
        s.company_qriban = "CH44 3199 9123 0008 8901 2";
    });
    EXPECT_EQ(HLGetCompanyIBAN(SysConfiguration), "DE02 1203 0000 0000 2020 51");
    EXPECT_EQ(HLGetCompanyQRIBAN(SysConfiguration), "CH44 3199 9123 0008 8901 2");
    // Filled in memory only and never written, so the value can come from nowhere but the settings
    // passed in.
    TSysConfiguration other; // the settings of a context on another database
    other.company_iban = "AT61 1904 3002 3457 3201";
    EXPECT_EQ(HLGetCompanyIBAN(&other), "AT61 1904 3002 3457 3201") << "the acting settings, not the program's";
    // A null pointer is allowed and gives an empty text instead of falling back to the program's
    // settings, which hold an account at this point.
    EXPECT_EQ(HLGetCompanyIBAN(nullptr), "") << "no settings: the default";
}

} // namespace hl::test::lookups
