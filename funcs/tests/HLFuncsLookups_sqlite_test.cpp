// labels: sqlite
// One-value lookups, workgroup names, activity texts and quick-entry hints on a database of the full schema.
#include "funcs/HLFuncsLookups.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"

#include "tests/support/HLDBPatchlevelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hl {
namespace {

using test::patchlevel::Id;

// Checks the lookups against a small set of linked clients, projects, contacts, invoices and
// workgroups in SQLite. The keys below tie the inserts in SetUp to the expected answers, so
// changing one row can shift the results of several tests. The fixture points the global
// SysConfiguration at its own settings, which a test can change before it calls a lookup, usually
// on the fixture's connection C(). TearDown puts the global back and renews the caches. The
// closing test covers text conversions and uses neither the fixture nor the database.
const std::string kKundeA = Id(1); // main contact kMain
const std::string kKundeB = Id(2); // no main contact
const std::string kTop = Id(11);   // own parent, client A, no main contact
const std::string kChild = Id(12); // under kTop, no main contact
const std::string kWithContact = Id(13);
const std::string kUnderContact = Id(14); // under kWithContact
const std::string kLoopA = Id(15);        // kLoopA and kLoopB are each other's parents
const std::string kLoopB = Id(16);
const std::string kMain = Id(21);        // client A, type 2
const std::string kProjectMain = Id(22); // client B, type 2, inactive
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
const std::string kNobody = Id(73);
const std::string kMissing = Id(99);

class Lookups : public test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure ends only the function it occurs in, so SetUp has to ask for it
        // here; otherwise the inserts would run without a prepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        // The client names kMain before that contact's row exists, so a foreign key checked at
        // once would reject this insert. The clientid 7 comes back in the project hint as "Kunde A
        // [7]".
        Exec("insert into clients (client_nr, clientname, clientid, maincontact_nr) values (:a, 'Kunde A', 7, :m)",
             P({{"a", kKundeA}, {"m", kMain}}));
        // Leaves maincontact_nr out, so the column's default applies; the tests expect it to read
        // as GetSpecialGUID(1).
        Exec("insert into clients (client_nr, clientname, clientid) values (:b, 'Kunde B', 0)", P({{"b", kKundeB}}));
        const char* project = "insert into projects (project_nr, parent_project_nr, client_nr, projectname, "
                              "projectnumber, maincontact_nr) values (:n, :p, :c, :name, :nr, :m)";
        struct Row {
            std::string nr, parent, client, name, number;
            // A Variant, so that a row can hold null, the special GUID or a real contact.
            Variant contact;
        };
        // A top project names itself as its parent. kTop has null as main contact and kChild the
        // special GUID, the two forms of "none" that the climb must pass over. The looped projects
        // belong to different clients, so the answer shows whose client was used. The blanks in "
        // P-1 " separate the raw number from the trimmed one.
        const std::vector<Row> projects = {
            {kTop, kTop, kKundeA, "Website", " P-1 ", Variant()},
            {kChild, kTop, kKundeA, "Design", "P-1.2", Variant(GetSpecialGUID(1))},
            {kWithContact, kWithContact, kKundeB, "Intern", "", Variant(kProjectMain)},
            {kUnderContact, kWithContact, kKundeB, "Wartung", "P-3", Variant()},
            {kLoopA, kLoopB, kKundeA, "Kreis A", "", Variant()},
            {kLoopB, kLoopA, kKundeB, "Kreis B", "", Variant()},
        };
        for (const Row& r : projects)
            Exec(project, P({{"n", r.nr},
                             {"p", r.parent},
                             {"c", r.client},
                             {"name", r.name},
                             {"nr", r.number},
                             {"m", r.contact}}));
        const char* contact = "insert into contacts (contact_nr, client_nr, name, contacttype, active, storniert) "
                              "values (:n, :c, :name, :t, :a, :s)";
        // Same client and type as kMain, active and inserted first, but with storniert filled: a
        // lookup that ignored storniert could return this contact instead.
        Exec(contact, P({{"n", kDeletedOfType}, {"c", kKundeA}, {"name", "Alt"}, {"t", 2}, {"a", 1}, {"s", 45000.0}}));
        Exec(contact, P({{"n", kMain}, {"c", kKundeA}, {"name", "Muster"}, {"t", 2}, {"a", 1}, {"s", Variant()}}));
        // The one contact of client B is inactive. The search by type must pass over it, while
        // kWithContact still gets it as its main contact, as that lookup does not ask for active.
        Exec(contact,
             P({{"n", kProjectMain}, {"c", kKundeB}, {"name", "Inaktiv"}, {"t", 2}, {"a", 0}, {"s", Variant()}}));
        // The insert gives the task no client; the client expected for it, kKundeA, is that of its
        // project kChild.
        Exec("insert into todo (todo_nr, project_nr, text) values (:n, :p, 'Logo')", P({{"n", kTodo}, {"p", kChild}}));
        Exec("insert into invoices (invoice_nr, client_nr, project_nr, invoicenumber) values (:n, :c, :p, 'R-17')",
             P({{"n", kInvoice}, {"c", kKundeA}, {"p", kTop}}));
        Exec("insert into quotes (quote_nr, client_nr, project_nr) values (:n, :c, :p)",
             P({{"n", kQuote}, {"c", kKundeB}, {"p", kWithContact}}));
        const char* item = "insert into invoiceitems (invoiceitem_nr, invoice_nr, storniert) values (:n, :i, :s)";
        Exec(item, P({{"n", kItem}, {"i", kInvoice}, {"s", Variant()}}));
        Exec(item, P({{"n", kDeletedItem}, {"i", kInvoice}, {"s", 45000.0}}));
        const char* time = "insert into times (times_nr, invoiceitem_nr, storniert) values (:n, :i, :s)";
        // Of the four entries two count for the invoice: 81 and 82. Entry 83 is itself deleted,
        // and 84 is live but hangs on the deleted item.
        Exec(time, P({{"n", Id(81)}, {"i", kItem}, {"s", Variant()}}));
        Exec(time, P({{"n", Id(82)}, {"i", kItem}, {"s", Variant()}}));
        Exec(time, P({{"n", Id(83)}, {"i", kItem}, {"s", 45000.0}}));
        Exec(time, P({{"n", Id(84)}, {"i", kDeletedItem}, {"s", Variant()}}));
        Exec("insert into usergroups (usergroup_nr, groupname) values (:n, ' Vertrieb ')", P({{"n", kUsergroup}}));
        Exec("insert into notecategory (notecategory_nr, categoryname, color) values (:n, 'Wichtig', 255)",
             P({{"n", kNotecategory}}));
        Exec("insert into todocategory (todocategory_nr, categoryname) values (:n, 'Grafik')",
             P({{"n", kTodocategory}}));
        const char* workgroup = "insert into workgroups (workgroup_nr, groupname, isdefault, incharge_nr) "
                                "values (:n, :g, 0, :lead)";
        // Who leads a group matters for the led-only cases: kMe leads Beta alone, kOther leads
        // Alpha and Gamma.
        Exec(workgroup, P({{"n", kAlpha}, {"g", "Alpha"}, {"lead", kOther}}));
        Exec(workgroup, P({{"n", kBeta}, {"g", "Beta"}, {"lead", kMe}}));
        // The name has 50 characters, so it exceeds the limit of 40 on its own as well as behind
        // "Alpha,".
        Exec(workgroup,
             P({{"n", kGamma}, {"g", "Gamma mit einem sehr langen Namen, der nicht passt"}, {"lead", kOther}}));
        const char* user = "insert into users (user_nr, firstname, lastname, shortcut, active, mainworkgroup_nr) "
                           "values (:n, :f, :l, :s, 1, :w)";
        Exec(user, P({{"n", kMe}, {"f", "Ich"}, {"l", "Selbst"}, {"s", "IS"}, {"w", kGamma}}));
        Exec(user, P({{"n", kOther}, {"f", "Eva"}, {"l", "Andere"}, {"s", "EA"}, {"w", kAlpha}}));
        Exec(user, P({{"n", kNobody}, {"f", "Nie"}, {"l", "Mand"}, {"s", "NM"}, {"w", Variant()}}));
        const char* member = "insert into workgroupusers (workgroupuser_nr, user_nr, workgroup_nr) values (:n, :u, :w)";
        // Beta is entered before Alpha, both in row order and by key, so the expected "Alpha,Beta"
        // cannot come from the order of insertion.
        Exec(member, P({{"n", Id(91)}, {"u", kMe}, {"w", kBeta}}));
        Exec(member, P({{"n", Id(92)}, {"u", kMe}, {"w", kAlpha}}));
        Exec(member, P({{"n", Id(93)}, {"u", kOther}, {"w", kAlpha}}));
        Exec(member, P({{"n", Id(94)}, {"u", kOther}, {"w", kGamma}}));
        Commit();
        // Keeps the previous pointer for TearDown. From here on the lookups that read
        // SysConfiguration see fSettings, so a test changes their behaviour by setting its fields.
        fSaved = SysConfiguration;
        SysConfiguration = &fSettings;
        fMe.UserNr = kMe;
        fMe.Username = "Ich Selbst";
        // Matches mainworkgroup_nr in the user's row, so context and database agree on Gamma. The
        // membership rows do not include Gamma for this user.
        fMe.MainWorkgroupNr = kGamma;
    }

    void TearDown() override {
        // fSettings dies with the fixture, so the global must not keep pointing at it.
        SysConfiguration = fSaved;
        // Freed and created anew, so that names and activities put in by one test do not reach the
        // next; the activity test needs an empty cache at its start.
        HLFreeLookupCaches();
        HLCreateLookupCaches();
        PatchlevelDatabase::TearDown();
    }

    // Sets the module switch and the mode together: hlwmOff clears the switch, another mode sets
    // it. As SysConfiguration points at fSettings, this takes effect for the next call.
    void Workgroups(THLWorkgroupMode mode) {
        fSettings.ModuleActiveWorkgroups = mode != hlwmOff;
        fSettings.WorkgroupMode = mode;
    }

    // Names are given without the colon they carry in the SQL text: {"n", x} fills :n.
    static THLDBParams P(std::initializer_list<std::pair<const char*, Variant>> values) {
        THLDBParams params;
        for (const auto& [name, value] : values) params.Add(name, value);
        return params;
    }

    TSysConfiguration fSettings;
    TSysConfiguration* fSaved = nullptr;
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
    // Brings plain lookup functions to the signature of the table. The function is taken by
    // deduction, so an overloaded name cannot be passed here.
    const auto bare = [](auto f) { return [f](const std::string& nr, THLADConnection* c) { return f(nr, c); }; };
    // The item case uses the deleted item on purpose: its invoice is found all the same. A missing
    // row, a text that is no GUID and an empty number all give an empty string, so a caller cannot
    // tell them apart by the result.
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
    // A text that is no GUID gives colour 0 instead of an error.
    EXPECT_EQ(HLGetNotecategoryColor("kein GUID", C()), 0);
}

TEST_P(Lookups, MainContactClimbsParentsThenFallsBackToTheClient) {
    struct Case {
        const char* name;
        std::string project;
        std::string expected;
    };
    // kUnderContact has no contact and takes that of its parent kWithContact. kChild climbs to
    // kTop, which has none and is its own parent, so client A answers with kMain. In the loop the
    // client of the project asked for decides: kLoopA gives kMain, kLoopB the special GUID of
    // client B. A missing project gives an empty string, not the special GUID.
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

TEST_P(Lookups, ContactOfTypeIsTheFirstActiveLiveOne) {
    EXPECT_EQ(HLGetClientContactOfType(kKundeA, 2, C()), kMain);
    EXPECT_EQ(HLGetClientContactOfType(kKundeB, 2, C()), "") << "inactive";
    EXPECT_EQ(HLGetClientContactOfType(kKundeA, 3, C()), "");
}

TEST_P(Lookups, WorkgroupNames) {
    const std::string gamma = "Gamma mit einem sehr langen Namen, der nicht passt";
    struct Case {
        const char* name;
        THLWorkgroupMode mode;
        std::string user;
        // These stand in the order of the function's parameters. Being four bools in a row, two
        // swapped values would still compile.
        bool cut, lines, ledOnly, brackets;
        std::string expected;
    };
    // An empty user means the one in fMe. Line output wins over brackets: with both set, no
    // brackets appear. The limit of 40 includes the three dots but not the brackets. Led-only asks
    // who leads from the view of fMe: kOther leads Alpha and Gamma, yet gets "Keine
    // Arbeitsgruppe", because kMe leads just Beta and kOther is not in it.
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
        // The rows mix modes, so the mode is set anew before each call.
        Workgroups(c.mode);
        EXPECT_EQ(HLGetUserWorkgroupnames(fMe, c.user, c.cut, c.lines, c.ledOnly, c.brackets, C()), c.expected)
            << c.name;
    }

    Workgroups(hlwmOff);
    EXPECT_EQ(HLGetWorkgroupname(kBeta, C()), "");
    // Nobody is logged in at this point, so the answers for an empty user above came from the fMe
    // argument and not from the current user.
    EXPECT_EQ(HLCurrentUser().UserNr, "");
    {
        THLUserContextScope scope(fMe);
        EXPECT_EQ(HLGetCaptionWithWorkgroups(fMe, "Projekte", C()), "Projekte");
        Workgroups(hlwmMultiWorkgroup);
        EXPECT_EQ(HLGetWorkgroupname(kBeta, C()), "Beta");
        EXPECT_EQ(HLGetCaptionWithWorkgroups(fMe, "Projekte", C()), "Projekte [Alpha,Beta]");
    }
    // The cached name differs from the "Beta" in the table, which shows where the answer comes
    // from. With workgroups off the filled cache is not used either.
    HLWorkgroupCache().Replace({{kBeta, "Beta aus dem Cache"}});
    EXPECT_EQ(HLGetWorkgroupnameCached(kBeta), "Beta aus dem Cache");
    Workgroups(hlwmOff);
    EXPECT_EQ(HLGetWorkgroupnameCached(kBeta), "");
}

TEST_P(Lookups, ActivitiesComeFromTheCacheOnly) {
    THLActivityRec rec;
    // A marker value: if the failed lookup below cleared or filled the record, it would be lost.
    rec.activityname = "vorher";
    Exec("insert into activities (activity_nr, activityname, shortcut, color, active) values (:n, 'Beratung', 'BE', "
         "5, 1)",
         P({{"n", Id(100)}}));
    EXPECT_FALSE(HLGetActivity(Id(100), rec));
    EXPECT_EQ(rec.activityname, "vorher") << "an empty cache leaves the record unchanged";
    EXPECT_EQ(HLGetActivityText(THLActivityRec()), "< Ohne Tätigkeit >");
    EXPECT_EQ(HLGetActivityText(THLActivityRec(), true), "");

    // The cache has to be loaded after the insert, or the new activity would not be in it. The
    // asserts stop the test here, as the checks below read the record.
    ASSERT_TRUE(HLLoadActivityCache(C()));
    ASSERT_TRUE(HLGetActivity(Id(100), rec));
    EXPECT_EQ(rec.color, 5);
    EXPECT_TRUE(rec.Active);
    EXPECT_EQ(HLGetActivityText(rec), "BE (Beratung)");
}

TEST_P(Lookups, QuickEntryHints) {
    THLUserContext starter = fMe;
    // A copy of fMe with the rights to start; fMe itself has none, so its hints lack the
    // Strg+Enter line.
    starter.Rights = {hlrights::StartTodos, hlrights::StartProjects};
    const TDateTime due = EncodeDate(2026, 12, 21) + EncodeTime(14, 30, 0, 0);
    // Parts without content are left out: the special GUID reads as no project, the own user gets
    // no name line, and an empty category and a due date of 0 add nothing.
    EXPECT_EQ(HLBuildQuickTaskHint(fMe, GetSpecialGUID(1), kMe, "", 1, 0, C()),
              "Aufgabe hinzufügen:\r\n  Projekt: < ohne Projekt >\r\n  Priorität: " + HLGetPrioritytext(1));
    // Priority, project name and date are built with the same functions as in the hint, so this
    // checks which lines appear and in what order, not the wording of those parts.
    EXPECT_EQ(HLBuildQuickTaskHint(starter, kChild, kOther, kTodocategory, 1, due, C()),
              "Aufgabe hinzufügen:\r\n  Projekt: " + HLGetProjectname(kChild, true, true, C()) +
                  "\r\n  Name: Eva Andere\r\n  Kategorie: Grafik\r\n  Priorität: " + HLGetPrioritytext(1) +
                  "\r\n  Fälligkeit: " + FormatDateTime("dddd, ", due) + DateTimeToStr(due) +
                  "\r\n\r\n(Strg+Enter = Aufgabe starten)");
    EXPECT_EQ(HLBuildQuickTaskHint(starter, "", "", "", 1, 0, C()).find("starten"), std::string::npos)
        << "no start hint without a project";

    EXPECT_EQ(HLBuildQuickProjectHint(fMe, "", "", kMe, C()), "Projekt hinzufügen:\r\n  Kunde: < ohne Kunde >");
    EXPECT_EQ(
        HLBuildQuickProjectHint(starter, kKundeA, kTop, kOther, C()),
        "Projekt hinzufügen:\r\n  Kunde: Kunde A [7]\r\n  Hauptprojekt: " + HLGetProjectname(kTop, true, true, C()) +
            "\r\n  Mitarbeiter: Eva Andere\r\n\r\n(Strg+Enter = Projekt starten)");
}

TEST_P(Lookups, CompanyAccountsAndPatchlevelGate) {
    EXPECT_FALSE(HLPatchlevelAbove93(C())) << "the program level is 93";
    fSettings.company_iban = "DE02 1203 0000 0000 2020 51";
    fSettings.company_qriban = "CH44 3199 9123 0008 8901 2";
    EXPECT_EQ(HLGetCompanyIBAN(), "DE02 1203 0000 0000 2020 51");
    EXPECT_EQ(HLGetCompanyQRIBAN(), "CH44 3199 9123 0008 8901 2");
    // Without a configuration the getter must give an empty text and not follow the null pointer.
    // TearDown sets the global again.
    SysConfiguration = nullptr;
    EXPECT_EQ(HLGetCompanyIBAN(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, Lookups, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>& p) {
                             return std::string(test::patchlevel::KindName(p.param));
                         });

TEST(LookupConversions, LineBreaksAndFileNames) {
    struct Case {
        std::string in, breaks, filename;
    };
    // Only lower-case "<br>", "/n" and "/r" become line breaks, so "<BR>" and "/N" stay. For file
    // names each forbidden character becomes one blank and the ends are trimmed afterwards:
    // "<a|b>" turns into " a b " and then "a b", while ":\" leaves two blanks in the middle.
    const std::vector<Case> cases = {
        {"a<br>b/nc/rd", "a\r\nb\r\nc\r\nd", "a br b nc rd"},
        {"A<BR>B/N", "A<BR>B/N", "A BR B N"},
        {" C:\\Daten/Bericht*?.pdf ", " C:\\Daten/Bericht*?.pdf ", "C  Daten Bericht  .pdf"},
        {"<a|b>", "<a|b>", "a b"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HLConvertLineBreaks(c.in), c.breaks) << c.in;
        EXPECT_EQ(HLMakeValidFilename(c.in), c.filename) << c.in;
    }
    EXPECT_EQ(HLIfThenInt(true, 1, 2), 1);
    EXPECT_EQ(HLIfThenInt(false, 1, 2), 2);
    EXPECT_EQ(HLGetVacationRequestExtraFields("a,b"), "");
}

} // namespace
} // namespace hl
