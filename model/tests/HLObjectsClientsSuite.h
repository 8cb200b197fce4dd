/*
 * Checks the client, contact and user objects against a real database and, for JSON, HTTP
 * parameters and the registry, as plain objects. PairCases describes each of the three as a
 * TPairCase, so the generic tests run one body over all of them, while the later tests cover rules
 * that belong to a single object. The fixture inserts a client, a project and a user and logs that
 * user in; AsMe hands this login to the objects under test. A test then writes through one object
 * and checks the result through a fresh object or directly on the columns. The value-parameterised
 * tests run only where a test file instantiates the suite.
 */
#pragma once
// The client, contact and user pairs on a database raised to the program's level. One test file per kind
// instantiates the suite.
#include "model/HLObjectsClients.h"

#include "core/HLCTIPhoneNumbers.h"
#include "core/HLDateTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"

#include "model/tests/HLObjectsPairTestHelpers.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestUserRequest.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::clients {

using pairs::FloatField;
using pairs::StoredJSON;
using pairs::TextField;
using patchlevel::Id;

// The identifier that a write stores for a reference left unset. It is a value of its own, so the
// tests tell it apart from an empty string, which is what an unset canceledby_nr reads back as.
const std::string kEmpty = GetSpecialGUID(1);
const std::string kMe = Id(2);
const std::string kMyWorkgroup = Id(3);
const std::string kClient = Id(10);
// Whole milliseconds, so that every database kind stores them exactly.
constexpr TDateTime kDay = 46000.25;

// One pair as the common tests see it.
struct TPairCase {
    // KeyColumn and Table name the database side, because the Rows and Column checks bypass the
    // object and query the table itself.
    std::string Name, Table, KeyColumn;
    // Called with nullptr as well: the round trip through JSON and parameters needs no connection.
    std::function<std::unique_ptr<THLObject>(THLADConnection*)> Make;
    std::string ObjectSQL, ListSQL;
    // Not owned. It points at the type description that TypeInfo() of the record class returns a
    // reference to.
    const THLRecordType* Type = nullptr;
    std::function<void(THLObject&)> Fill; // a complete record that the pair accepts
    std::string Required;                 // a reference whose invalid value refuses the write (empty: none)
    std::string Changed, ChangedValue;    // the text an update changes
    std::string Listed;                   // an in-list text field that the list carries
};

// Hides the concrete class behind THLObject, so that one list can hold all three. TTwin is always
// named explicitly by the caller, which lets a plain lambda convert to the std::function
// parameter.
template <class TTwin>
TPairCase Case(const char* name, const char* table, const char* key,
               std::function<void(typename TTwin::TRecordData&)> fill, const char* required, const char* changed,
               std::string changedValue, const char* listed) {
    TPairCase c;
    c.Name = name;
    c.Table = table;
    c.KeyColumn = key;
    c.Make = [](THLADConnection* connection) { return std::make_unique<TTwin>(connection); };
    c.ObjectSQL = TTwin::SQLObject();
    c.ListSQL = TTwin::SQLList();
    c.Type = &TTwin::TRecordData::TypeInfo();
    // The cast is unchecked, so a Fill may only receive an object that Make of the same case
    // created. The lambda keeps its own copy of fill because the case outlives this call.
    c.Fill = [fill](THLObject& o) { fill(static_cast<TTwin&>(o).fields); };
    c.Required = required;
    c.Changed = changed;
    c.ChangedValue = std::move(changedValue);
    c.Listed = listed;
    return c;
}

// The order is part of the contract: ClientAddStoresItsShortRow takes index 0 as the client and
// UserRules takes index 2 as the user. A new case belongs at the end, or those indexes must
// follow. No Fill sets the record's own key; the tests set it with SetUUID or let AddToDB create
// it.
inline std::vector<TPairCase> PairCases() {
    return {
        Case<THLObjectClientDB>(
            "client", "clients", "client_nr",
            [](THLClientData& d) {
                // Umlauts, the ampersand and the sharp s run through the texts of all three
                // records, so that a break in the character encoding shows up as a difference in
                // the round trips.
                d.clientname = "Müller & Söhne";
                d.vatid = "DE123";
                d.info = "Grüße aus Köln";
                d.clientreference = "MS";
                d.clientid = 4711;
                d.active = true;
                d.relationstate = 2;
                d.relationcomment = "gut";
                d.relationstatedate = kDay;
                d.priceperbillingunit = Currency::FromRaw(955000);
                // Differs from the default of 60, as hasvat and cti_outgoing_active differ from
                // their default of true. A field that got lost on the way would come back with its
                // default and be noticed.
                d.billingunit = 15;
                d.hasvat = false;
                d.keywords = "Bau";
                d.securitylevel = 1;
                d.paymentterms = "14 Tage";
                d.iban = "DE02120300000000202051";
                d.bic = "BYLADEM1001";
                d.leitwegid = "04011000-1234512345-06";
                d.creditorid = "DE98ZZZ09999999999";
                d.discountpercentage = 2.5;
                d.color = 255;
                d.currency_lcid = 1031;
                d.maincontact_nr = Id(20);
                d.userdefined1 = "eins";
                d.userdefined10 = "zehn";
                d.created_workgroup_nr = Id(21);
                d.pricetable_id_nr = Id(22);
                d.cti_incoming_active = true;
                d.cti_outgoing_active = false;
                d.cti_incoming_project_nr = Id(23);
                d.cti_outgoing_project_nr = Id(24);
                d.datecreated = kDay;
                d.creator_nr = kMe;
                // Half a day after datecreated, so that the two stamps cannot be swapped
                // unnoticed: kDay is 06:00 on day 46000 and this is 18:00 on the same day.
                d.lastchange = kDay + 0.5;
                d.lastchangeby_nr = kMe;
            },
            "", "clientname", "Änderung GmbH", "clientname"),
        Case<THLObjectContactDB>(
            "contact", "contacts", "contact_nr",
            [](THLContactData& d) {
                // Must name an existing client, which SetUp inserts; a contact with an empty or
                // invalid client is refused with result 4.
                d.client_nr = kClient;
                d.name = "Schäfer";
                d.firstname = "Jürgen";
                d.description = "Einkauf";
                d.contacttype = 1;
                d.phone1 = "030 1234567";
                // Deliberately empty: an empty text between filled ones has to survive the round
                // trip too.
                d.phone2 = "";
                d.fax = "030 1234568";
                d.mobile = "0171 7654321";
                d.email1 = "j@example.com";
                d.email2 = "js@example.com";
                d.address1 = "Hauptstraße 1";
                d.address2 = "Hof";
                d.zip = "10115";
                d.city = "Berlin";
                d.country = "DE";
                d.state = "BE";
                d.website = "https://example.com";
                d.salutation = 2;
                d.title = "Dr.";
                d.active = true;
                d.imported = true;
                d.comment = "Ärger";
                // Carries a line break, which the JSON and parameter encodings must bring back
                // unchanged.
                d.textualaddress = "Hauptstraße 1\r\n10115 Berlin";
                d.clientnameaddress = "Müller & Söhne";
                d.userdefined1 = "eins";
                d.userdefined10 = "zehn";
                d.birthday = kDay - 10000;
                d.CTI_Active = false;
                d.send_card_birthday = true;
                d.send_gift_christmas = true;
                d.send_card_christmas = true;
                d.salutation_individual = "Lieber Jürgen";
                d.vatid = "DE456";
                d.datecreated = kDay;
                d.creator_nr = kMe;
                d.lastchange = kDay + 0.5;
                d.lastchangeby_nr = kMe;
            },
            "client_nr", "name", "Schütz", "name"),
        Case<THLObjectUserDB>(
            "user", "users", "user_nr",
            [](THLUserData& d) {
                d.loginname = "JÖ";
                d.firstname = "Jörg";
                d.lastname = "Weiß";
                d.persnr = 42;
                d.nickname = "Jö";
                d.title = "Dipl.-Ing.";
                d.email = "joerg@example.com";
                d.costcenter = "K1";
                d.changepwonlogin = true;
                d.active = true;
                d.isadmin = true;
                d.isloggedin = true;
                d.securitylevel = 3;
                d.priceperbillingunitinternal = Currency::FromRaw(450000);
                d.priceperbillingunit = Currency::FromRaw(900000);
                d.billingunit = 30;
                d.lastlogin = kDay;
                d.lastlogout = kDay + 0.25;
                d.logincomputer = "PC-Büro";
                d.cardnumber = "0815";
                d.lastactiveproject_nr = Id(30);
                d.lastactivetodo_nr = Id(31);
                // Has to stay 0 for the comparison of all fields: a write with login mode 1 drops
                // the login name, as UserRules shows, and the record read back would then differ
                // from the one written.
                d.loginmode = 0;
                d.accessmode = 2;
                d.sendemailreportsto = "chef@example.com";
                d.password = "$2a$10$abcdefghijklmnopqrstuv";
                d.applicationversion = "1.2.3.4";
                d.hascti = true;
                d.hasoutlook = true;
                d.hasreporting = true;
                // The three working time values avoid the defaults of 8, 7 and 5, and two of them
                // have a fraction, so that a column or conversion that cuts to whole numbers would
                // be noticed.
                d.hoursday = 7.5;
                d.hoursdayplan = 6.25;
                d.daysweek = 4;
                d.hlapienabled = true;
                d.mainworkgroup_nr = Id(32);
                d.pricegroup_nr = Id(33);
                d.activity_nr = Id(34);
                d.datecreated = kDay;
                d.creator_nr = kMe;
                d.lastchange = kDay + 0.5;
                d.lastchangeby_nr = kMe;
            },
            "", "lastname", "Schwarz", "lastname"),
    };
}

// Gives each test a database with the minimum of rows and a logged-in user. The tests take their
// keys from separate number ranges (500, 600, 700 and so on), well away from the low numbers used
// here and in the Fill functions.
class ClientObjects : public pairs::PairDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal failure inside the helper only ends the helper, not SetUp. Without
        // this check the inserts below would run on a connection that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // The rows that the references of the records name, for the kinds that check foreign keys.
        TDataBuilder data(C());
        // The client comes first because the project row refers to it.
        data.Client().Key(kClient).Insert();
        data.Project(kClient).Key(Id(11)).Insert();
        // The row must be there before LoginUser is called with its key.
        data.User().Key(kMe).Insert();
        fMe = LoginUser(*C(), kMe);
        // The workgroup that a client write is expected to store as created_workgroup_nr when the
        // record names none.
        fMe.MainWorkgroupNr = kMyWorkgroup;
    }

    // The request in which the twins act for me.
    THLRequestContext& AsMe() { return fAsMe.Of(fMe, *C()); }

    // The login that AsMe binds to the connection. ClientWriteFillsItsReferences also keeps a
    // pointer to it in its table of rows.
    THLUserContext fMe;
    // A member and not a local of AsMe, since AsMe returns a reference that the objects go on
    // using after the call.
    TUserRequest fAsMe;
};

// Every field of the three records has its column in a new database, and the object and list queries open.
TEST_P(ClientObjects, EveryFieldHasItsColumn) {
    for (const TPairCase& c : PairCases()) {
        for (const THLFieldDef& f : c.Type->Fields) {
            // Local fields are not expected to have a column, so selecting them would fail for no
            // reason.
            if (f.IsLocal()) continue;
            SCOPED_TRACE(c.Name + "." + std::string(f.Name));
            // One query per field, so that a failure names the missing column. The condition 1 = 0
            // returns no rows; the database still has to resolve the column name.
            EXPECT_NO_THROW(HLDBOpenSql(C(),
                                        "select " + std::string(f.ColumnName()) + " from " + c.Table + " where 1 = 0",
                                        THLDBParams(), false));
        }
        SCOPED_TRACE(c.Name);
        // The two texts are continued differently: the object query stops before its where clause,
        // while the list query already has one and can only be extended with "and". A change to
        // either SQL text has to keep this form.
        EXPECT_NO_THROW(HLDBOpenSql(C(), c.ObjectSQL + "where 1 = 0", THLDBParams(), false));
        EXPECT_NO_THROW(HLDBOpenSql(C(), c.ListSQL + " and 1 = 0", THLDBParams(), false));
    }
}

// The common form of every pair: write (insert, then update), read, identifiers, required references, the soft
// delete and the list.
TEST_P(ClientObjects, CommonFormOfEveryPair) {
    // The counter runs on through all cases, so no key is used twice: the client takes 501 and
    // 502, the contact 503 to 506 because of its two refused writes, and the user 507 and 508.
    int n = 500;
    for (const TPairCase& c : PairCases()) {
        SCOPED_TRACE(c.Name);
        const std::string nr = Id(++n);
        auto written = TwinFor(c, AsMe());
        c.Fill(*written);
        written->SetUUID(nr);
        // The argument decides whether the write stamps the change. With false, the lastchange
        // from Fill is stored as it is, which the read below relies on.
        ASSERT_EQ(written->WriteToDB(false), 0) << "a write of a new row inserts it";
        EXPECT_EQ(Rows(c.Table, c.KeyColumn, nr), 1);

        // Reading goes into a fresh object, so that a value can only come from the database and
        // not from the object that wrote it.
        auto read = TwinFor(c, AsMe());
        ASSERT_EQ(read->ReadFromDB(nr), 0);
        EXPECT_EQ(FloatField(*read, "lastchange"), kDay + 0.5) << "kept without UpdateLastChange";
        EXPECT_EQ(StoredJSON(*read), StoredJSON(*written)) << "every field as written";

        // Changes one text on the object just read, so that the next write has to recognise the
        // existing row by its key and update it instead of adding a second one.
        TextField(*read, c.Changed) = c.ChangedValue;
        ASSERT_EQ(read->WriteToDB(true), 0);
        EXPECT_EQ(Rows(c.Table, c.KeyColumn, nr), 1) << "the write updates the row";
        auto updated = TwinFor(c, AsMe());
        ASSERT_EQ(updated->ReadFromDB(nr), 0);
        EXPECT_EQ(TextField(*updated, c.Changed), c.ChangedValue);
        // The tolerance is in days: 0.01 is 14.4 minutes. That is enough for a slow run, yet
        // smaller than one hour (about 0.042), so local time in place of UTC is noticed wherever
        // the zone is an hour or more away.
        EXPECT_NEAR(FloatField(*updated, "lastchange"), NowUTC(), 0.01) << "stamped when asked";
        EXPECT_EQ(TextField(*updated, "lastchangeby_nr"), kMe);

        // The result codes seen here are 0 for success, 6 for an own key that is no GUID, 1 for a
        // valid key without a row and, further down, 4 for an invalid required reference. The
        // record is complete apart from its key, so nothing else can cause the 6.
        auto invalid = TwinFor(c, AsMe());
        c.Fill(*invalid);
        invalid->SetUUID("kein GUID");
        EXPECT_EQ(invalid->WriteToDB(true), 6);
        EXPECT_EQ(invalid->ReadFromDB("kein GUID"), 6);
        EXPECT_EQ(invalid->ReadFromDB(Id(++n)), 1);

        // Only the contact names a required reference at present; for the client and the user this
        // block is passed over. The row count proves that the refusal came before anything was
        // stored.
        if (!c.Required.empty()) {
            for (const char* bad : {"", "kein GUID"}) {
                auto refused = TwinFor(c, AsMe());
                c.Fill(*refused);
                refused->SetUUID(Id(++n));
                TextField(*refused, c.Required) = bad;
                EXPECT_EQ(refused->WriteToDB(true), 4) << c.Required << " '" << bad << "'";
                EXPECT_EQ(Rows(c.Table, c.KeyColumn, Id(n)), 0);
            }
        }

        // A second row, with a key that AddToDB creates, returns and also sets in the object. It
        // stays undeleted and serves as the counterpart to the deleted row in the list check
        // below.
        auto other = TwinFor(c, AsMe());
        c.Fill(*other);
        const std::string otherNr = other->AddToDB();
        ASSERT_TRUE(HLIsStrictGUID(otherNr));
        EXPECT_EQ(other->UUID(), otherNr);
        EXPECT_EQ(Rows(c.Table, c.KeyColumn, otherNr), 1);

        // Deleting only marks the row. The second call answers false because the row is already
        // marked, and ReadFromDB still finds it, now with a canceled time.
        auto twin = TwinFor(c, AsMe());
        EXPECT_FALSE(twin->DeleteFromDB("kein GUID", C()));
        EXPECT_TRUE(twin->DeleteFromDB(nr, C()));
        EXPECT_FALSE(twin->DeleteFromDB(nr, C())) << "deleted already";
        ASSERT_EQ(twin->ReadFromDB(nr), 0) << "a deleted row is still found";
        EXPECT_GT(FloatField(*twin, "canceled"), 0);

        THLObjectList list;
        // Only a lower bound, since the rows from SetUp can be in the list as well.
        EXPECT_GE(twin->GetList(&list), 1);
        EXPECT_EQ(list.Find(nr), nullptr) << "deleted rows are not listed";
        THLObject* listed = list.Find(otherNr);
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(TextField(*listed, c.Listed), TextField(*other, c.Listed));
        // The row itself does have a change time, as AddToDB stamps it; the 0 therefore shows that
        // the list query left the field out.
        EXPECT_EQ(FloatField(*listed, "lastchange"), 0) << "only the in-list fields are read";
    }
}

// JSON (in every REST encoding) and HTTP parameters of each record read back to the same record.
TEST_P(ClientObjects, JSONAndParametersRoundTrip) {
    // The process-wide encoding goes back when the test ends, also after a failed assertion.
    const hl::test::ScopedValue<int> restEncoding(HLRESTEncoding, HLSetRESTEncoding, 1);
    for (const int encoding : {0, 1, 2}) {
        // Set before the objects are written out, as the encoding is a process-wide setting and
        // not a property of the object. All three records run under each value.
        HLSetRESTEncoding(encoding);
        for (const TPairCase& c : PairCases()) {
            SCOPED_TRACE(c.Name + " encoding " + std::to_string(encoding));
            // Made without a connection: neither the source nor the object read back touches the
            // database here.
            auto from = c.Make(nullptr);
            c.Fill(*from);
            from->SetUUID(Id(1));
            pairs::ExpectJSONAndParametersRoundTrip(*from, [&] { return c.Make(nullptr); });
        }
    }
}

// The defaults of a new or cleared object, with the logged-in user as creator.
TEST_P(ClientObjects, DefaultsOfNewObjects) {
    THLObjectClientDB client(AsMe());
    // Moves the field away from its default first, so that the check below proves that Clear
    // restores it and not merely that the constructor set it.
    client.fields.hasvat = false;
    client.Clear();
    EXPECT_TRUE(client.fields.active);
    EXPECT_EQ(client.fields.relationstate, 0);
    EXPECT_EQ(client.fields.billingunit, 60);
    EXPECT_TRUE(client.fields.cti_incoming_active);
    EXPECT_TRUE(client.fields.cti_outgoing_active);
    EXPECT_TRUE(client.fields.hasvat);
    EXPECT_EQ(client.fields.creator_nr, kMe);
    // Creation times are compared with local time, while lastchange is compared with NowUTC
    // elsewhere in this suite.
    EXPECT_NEAR(client.fields.datecreated, Now(), 0.01);
    EXPECT_EQ(client.fields.clientid, 0);

    // Not cleared, unlike the client and the user: these are the defaults that construction alone
    // has to provide.
    THLObjectContactDB contact(AsMe());
    EXPECT_TRUE(contact.fields.active);
    EXPECT_TRUE(contact.fields.CTI_Active);
    EXPECT_TRUE(contact.fields.cti_phone.empty());
    EXPECT_EQ(contact.fields.creator_nr, kMe);
    EXPECT_NEAR(contact.fields.datecreated, Now(), 0.01);

    THLObjectUserDB user(AsMe());
    user.fields.daysweek = 1;
    user.Clear();
    EXPECT_EQ(user.fields.loginmode, 0);
    EXPECT_TRUE(user.fields.active);
    EXPECT_FALSE(user.fields.isadmin);
    EXPECT_EQ(user.fields.billingunit, 60);
    EXPECT_EQ(user.fields.daysweek, 5);
    EXPECT_EQ(user.fields.hoursday, 8);
    EXPECT_EQ(user.fields.hoursdayplan, 7);
    EXPECT_EQ(user.fields.securitylevel, 2);
    EXPECT_EQ(user.fields.creator_nr, kMe);
    EXPECT_NEAR(user.fields.datecreated, Now(), 0.01);
    EXPECT_EQ(user.fields_unmodified.daysweek, 5) << "the defaults also count as read";
    EXPECT_EQ(user.fields_unmodified.creator_nr, kMe);
    // Built from a connection only, without a logged-in user, to show that the defaults do not
    // depend on the request context.
    EXPECT_EQ(THLObjectUserDB(C()).fields_unmodified.securitylevel, 2);
}

// A client without number gets the highest number of the clients not deleted plus one (1 for the first); a given
// number stays.
TEST_P(ClientObjects, ClientNumbers) {
    Exec("update clients set clientid = null"); // the rows of a new database count as having no number
    struct Row {
        const char* Name;
        int Given;
        bool ByAdd;
        int Expected;
    };
    // The rows build on each other and must keep their order. A Given of 0 asks for the next
    // number: 1, 2 and 3 are assigned, then 10 is set by hand, and the last row gets 11, because
    // the highest number counts and the gap from 4 to 9 stays open.
    const Row rows[] = {
        {"the first client", 0, false, 1}, {"the next by write", 0, false, 2},   {"the next by add", 0, true, 3},
        {"a given number", 10, false, 10}, {"after the given one", 0, true, 11},
    };
    // After the loop this is the key of the client with number 11, the one deleted below.
    std::string last;
    int n = 600;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        THLObjectClientDB client(C());
        client.fields.clientname = row.Name;
        client.fields.clientid = row.Given;
        if (row.ByAdd) {
            last = client.AddToDB();
        } else {
            last = Id(++n);
            client.SetUUID(last);
            ASSERT_EQ(client.WriteToDB(false), 0);
        }
        EXPECT_EQ(client.fields.clientid, row.Expected) << "the object keeps its number";
        EXPECT_EQ(Column("clients", "client_nr", "clientid", last), std::to_string(row.Expected));
    }
    // The object has no connection of its own; the one passed to the call is used. With 11
    // deleted, 10 is the highest number left, so 11 is handed out again.
    ASSERT_TRUE(THLObjectClientDB().DeleteFromDB(last, C()));
    EXPECT_EQ(HLGetNextClientID(C()), 11) << "a deleted client's number counts no longer";
}

// A client created through AddToDB stores the columns of its short insert only; the next write stores the rest.
TEST_P(ClientObjects, ClientAddStoresItsShortRow) {
    auto cases = PairCases();
    THLObjectClientDB client(AsMe());
    cases[0].Fill(client);
    // Asks for a new number, while the two switches below are set against what the short insert
    // stores. The row is expected to hold 1 for both, so AddToDB does not take them from the
    // record.
    client.fields.clientid = 0;
    client.fields.active = false;
    client.fields.cti_incoming_active = false;
    const std::string nr = client.AddToDB();
    ASSERT_TRUE(HLIsStrictGUID(nr));
    // The conditions use column names, which can differ from the field names: date_created is the
    // field datecreated. Columns outside the short insert must be null even though Fill gave the
    // record values for them.
    for (const char* condition :
         {"active = 1", "cti_incoming_active = 1", "cti_outgoing_active = 1", "clientid > 0", "vatid is null",
          "info is null", "creator_nr is null", "storniert is null", "iban is null", "keywords is null",
          "lastchange is not null", "date_created is not null"})
        EXPECT_EQ(Rows("clients", "client_nr", nr, std::string(" and ") + condition), 1) << condition;
    EXPECT_EQ(Column("clients", "client_nr", "clientname", nr), "Müller & Söhne");
    THLObjectClientDB read(AsMe());
    ASSERT_EQ(read.ReadFromDB(nr), 0);
    EXPECT_NEAR(read.fields.lastchange, NowUTC(), 0.01);
    EXPECT_NEAR(read.fields.datecreated, Now(), 0.01);
    // The object kept the key from its first AddToDB, so a second call tries to insert the same
    // key again.
    EXPECT_THROW(client.AddToDB(), std::exception) << "the key exists already";

    // The object still holds the values that the short insert ignored, so this write turns both
    // switches from 1 to 0 and adds the rest, such as the vatid.
    ASSERT_EQ(client.WriteToDB(true), 0);
    EXPECT_EQ(Column("clients", "client_nr", "vatid", nr), "DE123");
    EXPECT_EQ(Rows("clients", "client_nr", nr, " and active = 0 and cti_incoming_active = 0"), 1);
}

// What a client write fills: the stamps, the creating workgroup and the empty identifier for the price table and the
// main contact, with and without a logged-in user and workgroup.
TEST_P(ClientObjects, ClientWriteFillsItsReferences) {
    THLUserContext noWorkgroup;
    noWorkgroup.UserNr = kMe;
    struct Row {
        const char* Name;
        const THLUserContext* User;
        std::string Workgroup, Given, StoredWorkgroup, Creator;
        bool Canceled;
    };
    // The stored workgroup is the given one if there is one, otherwise that of the login,
    // otherwise the empty identifier. The last row has no login at all, so its creator and
    // canceling user become the empty identifier too.
    const Row rows[] = {
        {"logged in with a workgroup", &fMe, "", "", kMyWorkgroup, kMe, false},
        {"logged in without workgroup", &noWorkgroup, "", "", kEmpty, kMe, false},
        {"a workgroup given", &fMe, "", Id(40), Id(40), kMe, false},
        {"nobody logged in, canceled", nullptr, "", "", kEmpty, kEmpty, true},
    };
    int n = 700;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Declared before the client so that it is destroyed after it; the client works with the
        // context taken from this request.
        TUserRequest request;
        THLObjectClientDB client(C());
        if (row.User) client.SetContext(request.Of(*row.User, *C()));
        // Clears what construction may have filled in, so that creator and creation time in the
        // stored row must come from the write itself.
        client.fields.creator_nr.clear();
        client.fields.datecreated = 0;
        client.fields.created_workgroup_nr = row.Given;
        if (row.Canceled) client.fields.canceled = kDay;
        client.SetUUID(Id(++n));
        ASSERT_EQ(client.WriteToDB(false), 0);
        THLObjectClientDB read(C());
        ASSERT_EQ(read.ReadFromDB(Id(n)), 0);
        EXPECT_EQ(read.fields.created_workgroup_nr, row.StoredWorkgroup);
        EXPECT_EQ(read.fields.pricetable_id_nr, kEmpty);
        EXPECT_EQ(read.fields.maincontact_nr, kEmpty);
        EXPECT_EQ(read.fields.creator_nr, row.Creator);
        EXPECT_EQ(read.fields.lastchangeby_nr, row.Creator);
        EXPECT_NEAR(read.fields.datecreated, Now(), 0.01);
        EXPECT_NEAR(read.fields.lastchange, NowUTC(), 0.01);
        EXPECT_EQ(read.fields.canceledby_nr, row.Canceled ? kEmpty : std::string());
    }
}

// Deleting a client cancels its reminders (and answers true without any); the direct delete cancels the client only.
TEST_P(ClientObjects, ClientDeletes) {
    struct Row {
        const char* Name;
        bool Direct;
        int Reminders;
    };
    const Row rows[] = {{"with reminders", false, 2}, {"without reminders", false, 0}, {"direct", true, 1}};
    int n = 800;
    // A bystander with a reminder of its own. It is checked after each round, so a delete that
    // reaches beyond its own client is caught at once.
    const std::string keep = Id(++n);
    TDataBuilder data(C());
    data.Client().Key(keep).Insert();
    data.Reminder(keep).Key(Id(++n)).Insert();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::string nr = Id(++n);
        data.Client().Key(nr).Insert();
        for (int i = 0; i < row.Reminders; ++i) data.Reminder(nr).Key(Id(++n)).Insert();
        THLObjectClientDB twin(C());
        if (row.Direct) {
            EXPECT_FALSE(twin.DeleteFromDBDirect("kein GUID"));
            EXPECT_TRUE(twin.DeleteFromDBDirect(nr));
            EXPECT_FALSE(twin.DeleteFromDBDirect(nr));
        } else {
            EXPECT_TRUE(twin.DeleteFromDB(nr, C()));
            EXPECT_FALSE(twin.DeleteFromDB(nr, C()));
        }
        EXPECT_EQ(Rows("clients", "client_nr", nr, " and storniert is not null"), 1);
        // The direct delete leaves its one reminder untouched, hence 0 canceled rows; the normal
        // delete must cancel both of the two, or none if there are none.
        EXPECT_EQ(Rows("reminders", "object_nr", nr, " and storniert is not null"), row.Direct ? 0 : row.Reminders);
        EXPECT_EQ(Rows("reminders", "object_nr", keep, " and storniert is null"), 1);
        EXPECT_EQ(Rows("clients", "client_nr", keep, " and storniert is null"), 1);
    }
}

// A contact needs a valid client; its search text always follows its three numbers; AddToDB stamps the change.
TEST_P(ClientObjects, ContactRules) {
    struct Row {
        const char* Name;
        std::string Client, Phone1, Phone2, Mobile;
        int Result;
    };
    const Row rows[] = {
        {"no client", "", "030 1", "", "", 4},
        {"an invalid client", "{kein}", "030 1", "", "", 4},
        {"three numbers", kClient, "030 123", "+49 30 456", "0171/789", 0},
        {"one number", kClient, "", "", "0171-789", 0},
        {"no number", kClient, "", "", "", 0},
    };
    int n = 900;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        THLObjectContactDB contact(AsMe());
        contact.SetUUID(Id(++n));
        contact.fields.client_nr = row.Client;
        contact.fields.phone1 = row.Phone1;
        contact.fields.phone2 = row.Phone2;
        contact.fields.mobile = row.Mobile;
        // A stale search text. The write has to replace it with one built from the three numbers,
        // even if all of them are empty.
        contact.fields.cti_phone = "|alt|";
        EXPECT_EQ(contact.WriteToDB(false), row.Result);
        EXPECT_EQ(Rows("contacts", "contact_nr", Id(n)), row.Result == 0 ? 1 : 0);
        // A refused contact has no row, so there is no search text to compare.
        if (row.Result != 0) continue;
        EXPECT_EQ(Column("contacts", "contact_nr", "cti_phone", Id(n)),
                  BuildCTIPhoneSearchText(row.Phone1, row.Phone2, row.Mobile));
    }

    THLObjectContactDB added(AsMe());
    added.fields.client_nr = kClient;
    // A false time and a false user, set on purpose: AddToDB must overwrite both with the current
    // time and the logged-in user.
    added.fields.lastchange = kDay;
    added.fields.lastchangeby_nr = Id(99);
    added.fields.phone1 = "030 99";
    const std::string nr = added.AddToDB();
    ASSERT_TRUE(HLIsStrictGUID(nr));
    THLObjectContactDB read(AsMe());
    ASSERT_EQ(read.ReadFromDB(nr), 0);
    EXPECT_NEAR(read.fields.lastchange, NowUTC(), 0.01);
    EXPECT_EQ(read.fields.lastchangeby_nr, kMe);
    EXPECT_EQ(read.fields.cti_phone, BuildCTIPhoneSearchText("030 99", "", ""));
    EXPECT_FALSE(read.fields.cti_phone.empty());

    THLObjectContactDB refused(AsMe());
    // A refused add reports itself through an empty key, not an exception, so callers have to
    // check the returned key. An existing key, in contrast, makes AddToDB throw for clients and
    // users.
    EXPECT_EQ(refused.AddToDB(), "") << "no client";
}

// A user created through AddToDB stores its short row only and is never an administrator; the next write stores the
// rest. A user with login mode 1 loses its login name; an empty price group becomes the empty identifier.
TEST_P(ClientObjects, UserRules) {
    auto cases = PairCases();
    THLObjectUserDB user(AsMe());
    cases[2].Fill(user);
    // The short insert must store 0 for this and 1 for active, against the record. Administrator
    // rights take effect only with the following WriteToDB, which stores the record as it stands.
    user.fields.isadmin = true;
    user.fields.active = false;
    user.fields.loginmode = 1;
    const std::string nr = user.AddToDB();
    ASSERT_TRUE(HLIsStrictGUID(nr));
    for (const char* condition : {"admin = 0", "active = 1", "loginmode = 1", "persnr = 42", "password is null",
                                  "email is null", "lastchange is not null", "date_created is not null"})
        EXPECT_EQ(Rows("users", "user_nr", nr, std::string(" and ") + condition), 1) << condition;
    EXPECT_EQ(Column("users", "user_nr", "shortcut", nr), "JÖ") << "the short insert keeps the login name";
    EXPECT_EQ(Column("users", "user_nr", "firstname", nr), "Jörg");
    EXPECT_EQ(Column("users", "user_nr", "lastname", nr), "Weiß");
    EXPECT_THROW(user.AddToDB(), std::exception) << "the key exists already";

    // Fill had set a price group, so it is emptied here to show that the write puts the empty
    // identifier in its place.
    user.fields.pricegroup_nr.clear();
    ASSERT_EQ(user.WriteToDB(true), 0);
    THLObjectUserDB read(AsMe());
    ASSERT_EQ(read.ReadFromDB(nr), 0);
    EXPECT_TRUE(read.fields.loginname.empty()) << "login mode 1";
    EXPECT_EQ(Column("users", "user_nr", "shortcut", nr), "");
    EXPECT_EQ(read.fields.email, "joerg@example.com");
    EXPECT_EQ(read.fields.password, "$2a$10$abcdefghijklmnopqrstuv");
    EXPECT_TRUE(read.fields.isadmin);
    EXPECT_EQ(read.fields.pricegroup_nr, kEmpty);

    // Back in mode 0 the same row keeps a login name again, so the name is dropped because of the
    // mode and not for good.
    read.fields.loginmode = 0;
    read.fields.loginname = "JW";
    ASSERT_EQ(read.WriteToDB(true), 0);
    EXPECT_EQ(Column("users", "user_nr", "shortcut", nr), "JW");
}

// Deleting a user cancels all of the user's project assignments and no one else's.
TEST_P(ClientObjects, UserDeleteCancelsAssignments) {
    const std::string user = Id(1000), other = Id(1001);
    TDataBuilder data(C());
    for (const std::string& u : {user, other}) data.User().Key(u).Insert();
    int n = 1010;
    // The user gets two assignments and the other user one, all on the same project. A delete that
    // went by project instead of user would cancel the third as well.
    for (const std::string& u : {user, user, other}) data.UserProject(u, Id(11)).Key(Id(++n)).Insert();
    THLObjectUserDB twin(C());
    EXPECT_TRUE(twin.DeleteFromDB(user, C()));
    EXPECT_EQ(Rows("userprojects", "user_nr", user, " and storniert is not null"), 2);
    EXPECT_EQ(Rows("userprojects", "user_nr", other, " and storniert is null"), 1);
    EXPECT_EQ(Rows("users", "user_nr", other, " and storniert is null"), 1);
    EXPECT_FALSE(twin.DeleteFromDB(user, C()));
}

// A delete whose dependent rows cannot be cancelled leaves the record's own row as it was.
TEST_P(ClientObjects, DeleteIsOneTransaction) {
    const std::string user = Id(1100);
    TDataBuilder(C()).User().Key(user).Insert();
    // Makes the cancelling of the assignments fail, which is the step that the delete of a user
    // depends on.
    Exec("drop table userprojects");
    // Ends the open work before the delete starts. Otherwise the dropped table and the new user
    // could belong to the transaction that the failed delete rolls back.
    Commit();
    THLObjectUserDB twin(C());
    EXPECT_ANY_THROW(twin.DeleteFromDB(user, C()));
    // The failed delete must also close its transaction; one left open would draw later statements
    // on this connection into it.
    EXPECT_FALSE(C()->InTransaction());
    EXPECT_EQ(Rows("users", "user_nr", user, " and storniert is null"), 1);
}

// The three object names create their twins.
TEST_P(ClientObjects, Registry) {
    // Has to run before HLCreateObject, which looks the classes up by name.
    HLRegisterClientObjects();
    for (const std::string name : {"client", "contact", "user"}) {
        SCOPED_TRACE(name);
        auto o = HLCreateObject(name, C());
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->Objectname(), name);
        EXPECT_EQ(o->adc, C());
        EXPECT_EQ(HLRegisteredPair(name)->Objectname, name);
    }
}

} // namespace hl::test::clients
