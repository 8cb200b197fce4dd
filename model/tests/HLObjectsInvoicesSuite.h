/*
 * Runs one table of pair descriptions against a live database with GoogleTest's
 * value-parameterised tests. PairCases names a table, its SQL and sample fields; the fixture
 * ObjectsInvoices turns such a description into a record with Twin, gives it values with Fill and
 * stores it with Add. Results are then checked from two sides: through a second twin that reads
 * the row back, and through Column, RowsOf and LiveRows, which query the table directly. The
 * objects must be registered in SetUp before Twin can create one by name. Who a write is stamped
 * with depends on the context: a twin made from C() acts for nobody, one made from AsMe() for the
 * user in fMe.
 */
#pragma once
// The billing pairs (invoice, quote, payment reminder, project item) and the item pairs (invoice item, quote
// item, catalogue item, item unit) on a database at the program's level: their columns exist, the common life
// cycle of each pair, the defaults of a new object, the pairs' own write rules and cascades, the project item
// filled from the catalogue, and the JSON and parameter round trips.
#include "model/HLObjectsInvoices.h"
#include "model/HLObjectsItems.h"

#include "core/HLDateTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"

#include "model/tests/HLObjectsPairTestHelpers.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::invoices {

using patchlevel::Id;
using patchlevel::KindName;

// Fixed identifiers shared by the tests. No test here inserts rows for kClient, kProject or
// kInvoice; records refer to them by identifier alone.
const std::string kMe = Id(1);
const std::string kClient = Id(2);
const std::string kProject = Id(3);
const std::string kInvoice = Id(4);
// What a stored reference holds when it points to nothing. It is not the empty string, and several
// tests check which of the two a column or a new field has.
const std::string kEmpty = GetSpecialGUID(1);

// One pair and the fields its life-cycle test writes and reads back.
struct TPairCase {
    // The name the object is registered under; Twin creates by it and CaseOf searches by it.
    const char* Objectname;
    const char* Table;
    // Plain function pointers, so the SQL can be had without creating an object first.
    std::string (*ObjectSQL)();
    std::string (*ListSQL)();
    bool Listed;          // GetList lists rows
    const char* Required; // the field a write needs
    const char* RequiredValue;
    const char* MissingValue; // a value of it that the write refuses with 4
    // Must be another field than Required: Fill sets Required first and this one afterwards, so a
    // shared field would lose its required value.
    const char* TextField;
    // Two pairs use datecreated here, which makes the life-cycle test also show that a creation
    // date already set survives the first write.
    const char* DateField;
    const char* IntField;  // null: the record has no integer
    const char* BoolField; // null: the record has no Boolean
};

// Takes the object name and both SQL functions from T and the rest from its arguments.
// Objectname.data() is kept as a C string, so the name must end in a null character and outlive
// the table.
template <class T>
TPairCase Pair(const char* table, bool listed, const char* required, const char* value, const char* missing,
               const char* text, const char* date, const char* integer, const char* boolean) {
    return {T::Pair().Objectname.data(),
            table,
            &T::SQLObject,
            &T::SQLList,
            listed,
            required,
            value,
            missing,
            text,
            date,
            integer,
            boolean};
}

// Adding a pair here puts it through every test that loops over this table. The missing values of
// the invoice item and quote item are white space, so blanks must count as no value, while the
// reminder is given text that is no identifier. The quote item borrows kInvoice as its quote_nr,
// since a valid identifier is enough.
inline const std::vector<TPairCase>& PairCases() {
    // Built once, on the first call. The entries borrow the characters of kClient, kProject and
    // kInvoice, which stay unchanged for the whole run.
    static const std::vector<TPairCase> cases = {
        Pair<THLObjectInvoiceDB>("invoices", true, "client_nr", kClient.c_str(), "", "invoicename", "invoicedate",
                                 "skontodays", "hasvat"),
        Pair<THLObjectQuoteDB>("quotes", true, "client_nr", kClient.c_str(), "", "quotename", "quotedate",
                               "probability", "hasvat"),
        Pair<THLObjectInvoiceReminderDB>("invoicereminders", true, "invoice_nr", kInvoice.c_str(), "kein GUID",
                                         "comment", "date_sent", "reminderlevel", nullptr),
        Pair<THLObjectProjectItemDB>("projectitems", true, "project_nr", kProject.c_str(), "", "projectitemname",
                                     "itemdate", "daterange_minutesneeded", "daterange_subprojects"),
        Pair<THLObjectInvoiceitemDB>("invoiceitems", false, "invoice_nr", kInvoice.c_str(), "  ", "itemtext",
                                     "itemdate", "orderpos", "daterange_hidehours"),
        Pair<THLObjectQuoteitemDB>("quoteitems", false, "quote_nr", kInvoice.c_str(), " \t", "itemtext", "itemdate",
                                   "orderpos", "isproject"),
        Pair<THLObjectCatalogitemDB>("catalogitems", false, "itemname", "Beratung", "   ", "comment", "datecreated",
                                     "itemnumber", "accountable"),
        Pair<THLObjectItemunitDB>("itemunits", false, "itemunitname", "Stunde", "", "shortcut", "datecreated", nullptr,
                                  "active"),
    };
    return cases;
}

// --- field access by name ------------------------------------------------------------------------------------------
using pairs::FieldOf;
using pairs::FloatOf;
using pairs::OrdinalOf;
using pairs::TextOf;
// Lets a test ask before it names a column in SQL that not every pair has.
inline bool Has(const THLObject& o, const char* name) {
    return o.DataTypeInfo().FindField(name) != nullptr;
}

// GoogleTest makes a new fixture object for each test, so a changed fMe does not reach the next
// one.
class ObjectsInvoices : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or a fatal assertion inside SetUpAtProgramLevel returns only from that function,
        // so SetUp has to stop by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        HLRegisterInvoiceObjects();
        HLRegisterItemObjects();
        fMe.UserNr = kMe;
    }

    // A twin of the pair that acts for the request's user, for nobody without one.
    std::unique_ptr<THLObject> Twin(const TPairCase& c, THLRequestContext* acting = nullptr) {
        // The acting request must be chosen at creation, since the new object takes its user and
        // its defaults from the context it is made with.
        std::unique_ptr<THLObject> twin =
            acting ? HLCreateObject(c.Objectname, *acting) : HLCreateObject(c.Objectname, C());
        // A fatal assertion can only be used in a function returning void. GoogleTest reports the
        // exception as a failure of the running test instead.
        if (!twin) throw std::runtime_error(std::string("not registered: ") + c.Objectname);
        return twin;
    }

    // A writable record of the pair with the case's values; text, date-time, integer and Boolean are those
    // that Check expects.
    void Fill(THLObject& o, const TPairCase& c, const std::string& text) {
        TextOf(o, c.Required) = c.RequiredValue;
        TextOf(o, c.TextField) = text;
        // Noon of a day: the half shows that the time is stored too, as a column keeping just the
        // date would give back 46000.
        FieldOf(o, c.DateField).SetFloat(o.DataFields(), 46000.5);
        if (c.IntField) FieldOf(o, c.IntField).SetOrdinal(o.DataFields(), 42);
        // Writes the opposite of what the record holds now. An item unit, for example, starts
        // active (1) and gets 0, so a value that was never stored cannot pass as the default. A
        // second Fill on the same record would flip it back.
        if (c.BoolField) FieldOf(o, c.BoolField).SetOrdinal(o.DataFields(), OrdinalOf(o, c.BoolField) ? 0 : 1);
    }
    // Stores a new record and returns the key that AddToDB gave it. Callers test it with
    // IsValidGUID before they rely on the row.
    std::string Add(const TPairCase& c, const std::string& text, THLRequestContext* acting = nullptr) {
        std::unique_ptr<THLObject> twin = Twin(c, acting);
        Fill(*twin, c, text);
        return twin->AddToDB();
    }

    // The value of a column of the pair's row.
    std::string Column(const TPairCase& c, const std::string& column, const std::string& nr) {
        // Reads the stored text past the record class, so kEmpty and an empty string can be told
        // apart. Only the key is bound as a parameter; table and column names are joined into the
        // SQL and must come from the test's own tables.
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return Text("select " + column + " from " + c.Table + " where " + Twin(c)->PrimaryKey() + " = :nr", p);
    }
    // The rows of the pair's table with that key.
    int RowsOf(const TPairCase& c, const std::string& nr) {
        // Cancelled rows count as well, because a deletion only marks its row. So 0 means nothing
        // was written and 1 that a second write did not add a row.
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return Count(std::string("select count(*) from ") + c.Table + " where " + Twin(c)->PrimaryKey() + " = :nr", p);
    }
    // A row is live while its storniert column is null; GetList is measured against this count.
    int LiveRows(const TPairCase& c) {
        return Count(std::string("select count(*) from ") + c.Table + " where storniert is null");
    }

    // The request in which the twins act for me.
    THLRequestContext& AsMe() { return fAsMe.Of(fMe, *C()); }

    // SetUp fills in just the UserNr. A test that needs more replaces the whole context before its
    // first call of AsMe.
    THLUserContext fMe;
    TUserRequest fAsMe;
};

// The reference points into the static table and stays valid. A mistyped name throws and so fails
// the test rather than picking a wrong pair.
inline const TPairCase& CaseOf(const char* objectname) {
    for (const TPairCase& c : PairCases())
        if (std::string(c.Objectname) == objectname) return c;
    throw std::runtime_error(objectname);
}

TEST_P(ObjectsInvoices, EveryColumnExistsAndTheQueriesOpen) {
    for (const TPairCase& c : PairCases()) {
        EXPECT_TRUE(HLObjectRegistered(c.Objectname)) << c.Objectname;
        // The condition 1 = 0 makes the database resolve each selected column without returning
        // rows, so a missing column fails in Open even on an empty table. The list SQL is opened
        // as it stands.
        for (const std::string& sql : {c.ObjectSQL() + " where 1 = 0", c.ListSQL()}) {
            THLADQuery q(C());
            q.SQL = sql;
            EXPECT_NO_THROW(q.Open()) << c.Objectname << ": " << sql;
        }
    }
}

// Takes each pair through refused calls, two inserts, an update, a deletion and the list. The
// first record is changed and deleted, the second stays live, so the list has one row to leave out
// and one to show.
TEST_P(ObjectsInvoices, LifeCycleOfEveryPair) {
    for (const TPairCase& c : PairCases()) {
        SCOPED_TRACE(c.Objectname);
        std::unique_ptr<THLObject> twin = Twin(c, &AsMe());
        // The two codes differ: 6 for a key that is no identifier, 1 for a well-formed key without
        // a row.
        EXPECT_EQ(twin->ReadFromDB("kein GUID"), 6);
        EXPECT_EQ(twin->ReadFromDB(Id(999)), 1);
        // Filled after the failed reads, because a read that finds nothing leaves the record
        // zeroed and would wipe the values.
        Fill(*twin, c, "x");
        // One fault at a time: here the required field is good and the key bad, so 6 can only come
        // from the key. Next the key is good and the required value missing, which gives 4.
        twin->SetUUID("kein GUID");
        EXPECT_EQ(twin->WriteToDB(true), 6);
        twin->SetUUID(Id(900));
        TextOf(*twin, c.Required) = c.MissingValue;
        EXPECT_EQ(twin->WriteToDB(true), 4);
        EXPECT_EQ(RowsOf(c, Id(900)), 0) << "nothing written";

        const std::string first = Add(c, "Grüße", &AsMe());
        const std::string second = Add(c, "Größe 2", &AsMe());
        ASSERT_TRUE(IsValidGUID(first));
        ASSERT_TRUE(IsValidGUID(second));
        ASSERT_NE(first, second);

        // A new twin, so that the values compared come from the database and not from the memory
        // of the record that wrote them.
        std::unique_ptr<THLObject> read = Twin(c, &AsMe());
        ASSERT_EQ(read->ReadFromDB(first), 0);
        EXPECT_EQ(TextOf(*read, c.TextField), "Grüße");
        EXPECT_EQ(TextOf(*read, c.Required), c.RequiredValue);
        // The tolerance of 1e-6 days is about 0.09 seconds and allows for databases that store
        // times less finely than a double.
        EXPECT_NEAR(FloatOf(*read, c.DateField), 46000.5, 1e-6);
        if (c.IntField) {
            EXPECT_EQ(OrdinalOf(*read, c.IntField), 42);
        }
        // Shows the Boolean's starting value under the same user; Fill stored the opposite, so the
        // two must differ.
        std::unique_ptr<THLObject> fresh = Twin(c, &AsMe());
        if (c.BoolField) {
            EXPECT_NE(OrdinalOf(*read, c.BoolField), OrdinalOf(*fresh, c.BoolField));
        }
        EXPECT_EQ(TextOf(*read, "creator_nr"), kMe);
        EXPECT_GT(FloatOf(*read, "datecreated"), 0);
        // Last changes are stamped in UTC. The margin of 0.01 days is a little over 14 minutes.
        EXPECT_NEAR(FloatOf(*read, "lastchange"), NowUTC(), 0.01);

        TextOf(*read, c.TextField) = "geändert";
        // An old value on purpose: had WriteToDB(false) stamped the change, the row would hold the
        // present time instead of 40000.
        FieldOf(*read, "lastchange").SetFloat(read->DataFields(), 40000);
        ASSERT_EQ(read->WriteToDB(false), 0);
        std::unique_ptr<THLObject> again = Twin(c, &AsMe());
        ASSERT_EQ(again->ReadFromDB(first), 0);
        EXPECT_EQ(TextOf(*again, c.TextField), "geändert");
        EXPECT_NEAR(FloatOf(*again, "lastchange"), 40000, 1e-6) << "kept without UpdateLastChange";
        EXPECT_EQ(RowsOf(c, first), 1) << "updated in place";

        // Deleting sets a cancellation date and keeps the row. That is why the second call returns
        // false, while ReadFromDB still finds the record and shows the date in canceled.
        EXPECT_TRUE(twin->DeleteFromDB(first, C()));
        EXPECT_FALSE(twin->DeleteFromDB(first, C())) << "deleted already";
        EXPECT_FALSE(twin->DeleteFromDB("kein GUID", C()));
        ASSERT_EQ(again->ReadFromDB(first), 0) << "a deleted row is still read";
        EXPECT_GT(FloatOf(*again, "canceled"), 0);

        THLObjectList list;
        const int listed = twin->GetList(&list);
        // The second record is still live here, so 0 means that the pair lists nothing, not that
        // its table is empty.
        if (!c.Listed) {
            EXPECT_EQ(listed, 0) << "no list";
            continue;
        }
        EXPECT_EQ(listed, LiveRows(c));
        EXPECT_EQ(list.Find(first), nullptr);
        THLObject* kept = list.Find(second);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(TextOf(*kept, c.Required), c.RequiredValue);
        // A list loads only the fields marked InList; the others stay empty or 0. A text field
        // outside the list is therefore expected as "" although the row holds "Größe 2".
        const bool textInList = FieldOf(*kept, c.TextField).InList();
        EXPECT_EQ(TextOf(*kept, c.TextField), textInList ? "Größe 2" : "");
        if (c.IntField) {
            EXPECT_EQ(OrdinalOf(*kept, c.IntField), FieldOf(*kept, c.IntField).InList() ? 42 : 0);
        }
    }
}

// Compares records without a context with records that were given a request. Both settings written
// below differ from the built-in defaults, 7.7 against 19 and hliotXRechnung against hliotPrint,
// so a record that ignored them would fail.
TEST_P(ObjectsInvoices, NewObjectsStartWithTheirDefaults) {
    {
        // nobody logged in, no settings: the settings' defaults
        THLObjectInvoice none;
        EXPECT_EQ(none.fields.invoiceoutputtype, hliotPrint);
        THLObjectCatalogitem item;
        EXPECT_DOUBLE_EQ(item.fields.vatpercentage, 19);
        EXPECT_EQ(item.fields.creator_nr, "") << "nobody logged in";
    }
    TProgramStart start(*C());
    start.WriteSystemSettings([](TSysConfiguration& s) {
        s.invoice_outputtype = hliotXRechnung;
        s.invoice_default_vat = 7.7;
    });
    TDataBuilder(C()).User().Key(kMe).Insert();
    // Taken after the settings and the user's row are stored, and before the first AsMe, so the
    // records below see both.
    fMe = start.Context(kMe).User.Context();
    // Creation times are compared with this local time, within 0.001 days or about 86 seconds.
    const TDateTime now = Now();

    THLObjectInvoice invoice;
    invoice.SetContext(AsMe());
    EXPECT_EQ(invoice.fields.invoiceoutputtype, hliotXRechnung);
    // An invoice gets neither creator nor creation date from its context, unlike the quote below.
    // Both are filled in by the write, as the life-cycle test reads them back from the row.
    EXPECT_EQ(invoice.fields.creator_nr, "");
    EXPECT_EQ(invoice.fields.datecreated, 0);

    THLObjectQuote quote;
    quote.SetContext(AsMe());
    // The state a new quote starts in; the end of this test shows that Clear restores it and a
    // failed read does not.
    EXPECT_EQ(quote.fields.state, 4);
    EXPECT_EQ(quote.fields.creator_nr, kMe);
    EXPECT_NEAR(quote.fields.datecreated, now, 0.001);

    THLObjectInvoiceReminder reminder;
    reminder.SetContext(AsMe());
    EXPECT_EQ(reminder.fields.creator_nr, kMe);
    EXPECT_NEAR(reminder.fields.datecreated, now, 0.001);

    THLObjectProjectItem projectitem;
    projectitem.SetContext(AsMe());
    EXPECT_EQ(projectitem.fields.catalogitem_nr, kEmpty);
    EXPECT_EQ(projectitem.fields.itemunit_nr, kEmpty);
    // Empty here but kEmpty in the catalogue item. After a write both columns hold kEmpty, as
    // EmptyReferencesHoldTheEmptyIdentifier checks.
    EXPECT_EQ(projectitem.fields.itemcategory_nr, "");
    EXPECT_TRUE(projectitem.fields.accountable);
    EXPECT_EQ(projectitem.fields.creator_nr, kMe);
    EXPECT_NEAR(projectitem.fields.datecreated, now, 0.001);
    EXPECT_DOUBLE_EQ(projectitem.fields.vatpercentage, 7.7);

    THLObjectInvoiceitem invoiceitem;
    invoiceitem.SetContext(AsMe());
    // A date without a time of day, so it is compared exactly.
    EXPECT_EQ(invoiceitem.fields.itemdate, Date());
    EXPECT_EQ(invoiceitem.fields.creator_nr, kMe);
    EXPECT_NEAR(invoiceitem.fields.datecreated, now, 0.001);

    THLObjectQuoteitem quoteitem;
    quoteitem.SetContext(AsMe());
    EXPECT_EQ(quoteitem.fields.itemdate, Date());
    EXPECT_EQ(quoteitem.fields.creator_nr, "");

    THLObjectCatalogitem catalogitem;
    catalogitem.SetContext(AsMe());
    EXPECT_TRUE(catalogitem.fields.active);
    EXPECT_TRUE(catalogitem.fields.accountable);
    EXPECT_EQ(catalogitem.fields.itemunit_nr, kEmpty);
    EXPECT_EQ(catalogitem.fields.itemcategory_nr, kEmpty);
    EXPECT_EQ(catalogitem.fields.creator_nr, kMe);
    EXPECT_DOUBLE_EQ(catalogitem.fields.vatpercentage, 7.7);

    // The item unit gets active from its constructor and loses it on Clear, whereas Clear gives
    // the quote below its state 4 back.
    THLObjectItemunitDB unit(AsMe());
    EXPECT_TRUE(unit.fields.active) << "a new unit is active";
    unit.Clear();
    EXPECT_FALSE(unit.fields.active) << "Clear empties it like every field";

    // Clear brings the defaults back after a read zero-filled the record.
    THLObjectQuoteDB read(AsMe());
    EXPECT_EQ(read.ReadFromDB(Id(999)), 1);
    EXPECT_EQ(read.fields.state, 0) << "a read zero-fills without the defaults";
    read.Clear();
    EXPECT_EQ(read.fields.state, 4);
}

// A record made for a request takes the output type and the VAT rate of the request's settings (a host's own, read
// from the database before the program's were written otherwise), else the settings' defaults; the program's
// settings never decide.
TEST_P(ObjectsInvoices, TheDefaultsOfARequestsRecordsAreThoseOfItsSettings) {
    TDataBuilder(C()).User().Key(kMe).Insert();
    TProgramStart start(*C());
    start.WriteSystemSettings([](TSysConfiguration& s) {
        s.invoice_outputtype = hliotZugferd;
        s.invoice_default_vat = 8.1;
    });
    // Read between the two writes: theirs keeps 8.1 while the database ends with 2.5. A record
    // that went back to the stored settings would show 2.5 in either case.
    TSysConfiguration theirs;
    ASSERT_TRUE(theirs.ReadConfig(true, C()));
    start.WriteSystemSettings([](TSysConfiguration& s) {
        s.invoice_outputtype = hliotSwissInvoice;
        s.invoice_default_vat = 2.5;
    });
    const struct {
        const char* Name;
        const TSysConfiguration* Settings;
        std::int64_t OutputType;
        double Vat;
    } cases[] = {
        {"theirs", &theirs, hliotZugferd, 8.1},
        {"no settings", nullptr, hliotPrint, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THLUserContext user = start.Context(kMe).User.Context();
        // The user context and the request get the same settings, or none, so it does not matter
        // which of the two a record asks.
        user.Settings = c.Settings;
        THLRequestContext request(user, *C(), 1);
        request.SetSettings(c.Settings);
        const std::unique_ptr<THLObject> invoice = HLCreateObject("invoice", request);
        const std::unique_ptr<THLObject> projectitem = HLCreateObject("projectitem", request);
        const std::unique_ptr<THLObject> catalogitem = HLCreateObject("catalogitem", request);
        // Checked before the fields are read, as the lines below dereference all three.
        ASSERT_TRUE(invoice && projectitem && catalogitem);
        EXPECT_EQ(OrdinalOf(*invoice, "invoiceoutputtype"), c.OutputType);
        EXPECT_DOUBLE_EQ(FloatOf(*projectitem, "vatpercentage"), c.Vat);
        EXPECT_DOUBLE_EQ(FloatOf(*catalogitem, "vatpercentage"), c.Vat);
        EXPECT_EQ(TextOf(*catalogitem, "creator_nr"), kMe);
    }
}

TEST_P(ObjectsInvoices, InvoicesAndQuotesNeedAClientOrAProject) {
    struct Case {
        const char* name;
        std::string client, project;
        int result;
        // Compared only for accepted writes; refused ones leave no row to read.
        std::string storedProject; // the stored project_nr (when written)
    };
    // Either reference is enough if it is an identifier, and kEmpty counts as one. Storing changes
    // the project alone: an empty or all-zero project_nr becomes kEmpty, while client_nr is stored
    // as it was given.
    const std::vector<Case> cases = {
        {"client only", kClient, "", 0, kEmpty},
        {"project only", "", kProject, 0, kProject},
        {"neither", "", "", 4, ""},
        {"no valid identifier", "Kunde", "Projekt", 4, ""},
        {"the empty identifier counts", "", kEmpty, 0, kEmpty},
        {"the all-zero project", "", "{00000000-0000-0000-0000-000000000000}", 0, kEmpty},
    };
    for (const char* objectname : {"invoice", "quote"}) {
        const TPairCase& pair = CaseOf(objectname);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(objectname) + ": " + c.name);
            std::unique_ptr<THLObject> twin = Twin(pair, &AsMe());
            // The key is set by hand because WriteToDB returns a code and not a key, and the test
            // must look for the row even after a refusal.
            twin->SetUUID(CreateGUIDString());
            TextOf(*twin, "client_nr") = c.client;
            TextOf(*twin, "project_nr") = c.project;
            ASSERT_EQ(twin->WriteToDB(true), c.result);
            if (c.result != 0) {
                EXPECT_EQ(RowsOf(pair, twin->UUID()), 0);
                continue;
            }
            EXPECT_EQ(Column(pair, "project_nr", twin->UUID()), c.storedProject);
            EXPECT_EQ(Column(pair, "client_nr", twin->UUID()), c.client) << "an empty client stays empty";
            EXPECT_EQ(Column(pair, "creator_nr", twin->UUID()), kMe);
            EXPECT_EQ(Column(pair, "lastchangeby_nr", twin->UUID()), kMe);
        }
    }
}

// Twins made without a request have no user, and the stamp columns then hold kEmpty rather than an
// empty string.
TEST_P(ObjectsInvoices, NobodyLoggedInStampsTheEmptyIdentifier) {
    for (const TPairCase& c : PairCases()) {
        SCOPED_TRACE(c.Objectname);
        const std::string nr = Add(c, "anonym");
        ASSERT_TRUE(IsValidGUID(nr));
        EXPECT_EQ(Column(c, "creator_nr", nr), kEmpty);
        std::unique_ptr<THLObject> twin = Twin(c);
        // Some pairs may have no such column, and naming it in SQL would make the query fail.
        if (Has(*twin, "lastchangeby_nr")) {
            EXPECT_EQ(Column(c, "lastchangeby_nr", nr), kEmpty);
        }
    }
}

TEST_P(ObjectsInvoices, CatalogueItemsStampTheChangingUser) {
    // Added for nobody, so the row starts with kEmpty and a later kMe can only come from the write
    // in this test.
    const std::string nr = Add(CaseOf("catalogitem"), "Katalog");
    THLObjectCatalogitemDB item(AsMe());
    ASSERT_EQ(item.ReadFromDB(nr), 0);
    EXPECT_EQ(item.fields.lastchangeby_nr, kEmpty);
    // The write without a stamp has to come first; after the stamping one the column would hold
    // kMe either way.
    ASSERT_EQ(item.WriteToDB(false), 0);
    EXPECT_EQ(Column(CaseOf("catalogitem"), "lastchangeby_nr", nr), kEmpty) << "no change stamp asked for";
    ASSERT_EQ(item.WriteToDB(true), 0);
    EXPECT_EQ(Column(CaseOf("catalogitem"), "lastchangeby_nr", nr), kMe);
}

TEST_P(ObjectsInvoices, EmptyReferencesHoldTheEmptyIdentifier) {
    struct Case {
        const char* objectname;
        std::vector<const char*> references;
    };
    // An invoice and a quote list only project_nr, since their empty client_nr stays an empty
    // string.
    const std::vector<Case> cases = {
        {"projectitem", {"user_nr", "itemunit_nr", "itemcategory_nr", "catalogitem_nr"}},
        {"invoiceitem", {"itemunit_nr", "projectitem_nr", "catalogitem_nr"}},
        {"quoteitem", {"itemunit_nr", "catalogitem_nr"}},
        {"catalogitem", {"itemunit_nr", "itemcategory_nr"}},
        {"invoice", {"project_nr"}},
        {"quote", {"project_nr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectname);
        const TPairCase& pair = CaseOf(c.objectname);
        std::unique_ptr<THLObject> twin = Twin(pair);
        TextOf(*twin, pair.Required) = pair.RequiredValue;
        // New records may already start with kEmpty, as the project item's itemunit_nr does.
        // Clearing the fields makes sure that it is the write which replaces the empty text.
        for (const char* reference : c.references) TextOf(*twin, reference).clear();
        const std::string nr = twin->AddToDB();
        ASSERT_TRUE(IsValidGUID(nr));
        for (const char* reference : c.references) EXPECT_EQ(Column(pair, reference, nr), kEmpty) << reference;
    }
}

TEST_P(ObjectsInvoices, ProjectItemsWrittenAsDeletedNameTheEmptyIdentifierAsDeletingUser) {
    THLObjectProjectItemDB item(C());
    item.fields.project_nr = kProject;
    // The record is stored as deleted from its first write, without going through DeleteFromDB and
    // without a user to name.
    item.fields.canceled = 46000;
    const std::string nr = item.AddToDB();
    ASSERT_TRUE(IsValidGUID(nr));
    EXPECT_EQ(Column(CaseOf("projectitem"), "storniertvon_nr", nr), kEmpty);
    THLObjectInvoiceDB invoice(C());
    invoice.fields.client_nr = kClient;
    invoice.fields.canceled = 46000;
    const std::string invoiceNr = invoice.AddToDB();
    EXPECT_EQ(Column(CaseOf("invoice"), "storniertvon_nr", invoiceNr), "") << "only the project item fills it";
}

// Each deletion is tested in both directions: the rows it must cancel along with the record, and
// rows holding the same identifier in another column that it must leave live.
TEST_P(ObjectsInvoices, DeletionsCancelTheirPositionsAndReminders) {
    struct Case {
        const char* objectname;
        std::vector<std::string> dependants; // "table.column" that the deletion cancels
        std::vector<std::string> untouched;  // "table.column" that it leaves alone
    };
    const std::vector<Case> cases = {
        {"invoice", {"invoiceitems.invoice_nr", "reminders.object_nr"}, {"invoicereminders.invoice_nr"}},
        {"quote", {"quoteitems.quote_nr", "reminders.object_nr"}, {"invoiceitems.invoice_nr"}},
        {"invoicereminder", {"reminders.object_nr"}, {"invoiceitems.invoice_nr"}},
        {"projectitem", {}, {"reminders.object_nr", "invoiceitems.projectitem_nr"}},
    };
    // Counts on across all cases so that no key is used twice. The ten entries take two keys each,
    // Id(101) to Id(120), well clear of the Id(500) used at the end.
    int n = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectname);
        const TPairCase& pair = CaseOf(c.objectname);
        const std::string nr = Add(pair, "mit Abhängigen");
        ASSERT_TRUE(IsValidGUID(nr));
        // Splits "table.column" and forms the key column by dropping the last letter of the table:
        // "invoiceitems" gives "invoiceitem_nr". A new entry must name a table that follows this
        // pattern. Two rows are inserted, one live and one already cancelled.
        auto insert = [&](const std::string& tableColumn) {
            const std::string table = tableColumn.substr(0, tableColumn.find('.'));
            const std::string column = tableColumn.substr(tableColumn.find('.') + 1);
            const std::string key = table.substr(0, table.size() - 1) + "_nr";
            TDataBuilder data(C());
            data.Row(table, key).Key(Id(++n)).Set(column, nr).Insert();
            data.Row(table, key).Key(Id(++n)).Set(column, nr).Cancelled(40000).Insert();
        };
        // One row per entry is live before the deletion, so 0 afterwards means cancelled and 1
        // means left alone. The row cancelled beforehand is never counted.
        auto live = [&](const std::string& tableColumn) {
            const std::string table = tableColumn.substr(0, tableColumn.find('.'));
            const std::string column = tableColumn.substr(tableColumn.find('.') + 1);
            THLDBParams p;
            p.Add("nr", Variant(nr));
            return Count("select count(*) from " + table + " where " + column + " = :nr and storniert is null", p);
        };
        for (const std::string& d : c.dependants) insert(d);
        for (const std::string& u : c.untouched) insert(u);
        ASSERT_TRUE(Twin(pair)->DeleteFromDB(nr, C()));
        for (const std::string& d : c.dependants) EXPECT_EQ(live(d), 0) << d;
        for (const std::string& u : c.untouched) EXPECT_EQ(live(u), 1) << u;
        EXPECT_FALSE(Twin(pair)->DeleteFromDB(nr, C()));
    }
    // Without positions the reminders of an invoice are cancelled all the same.
    const std::string bare = Add(CaseOf("invoice"), "ohne Positionen");
    TDataBuilder(C()).Reminder(bare).Key(Id(500)).Insert();
    THLDBParams p;
    p.Add("nr", Variant(bare));
    EXPECT_TRUE(THLObjectInvoiceDB(C()).DeleteFromDB(bare, C()));
    EXPECT_EQ(Count("select count(*) from reminders where object_nr = :nr and storniert is null", p), 0);
}

TEST_P(ObjectsInvoices, ProjectItemsTakeTheCatalogueItem) {
    const std::string kCatalog = Id(300);
    const std::string kDeletedCatalog = Id(301);
    const std::string kFlatProject = Id(310);
    const std::string kNullProject = Id(311);
    THLDBParams p;
    p.Add("flat", Variant(kHLFlatRateCatalogitemNr));
    p.Add("c", Variant(kCatalog));
    p.Add("d", Variant(kDeletedCatalog));
    p.Add("unit", Variant(Id(320)));
    p.Add("cat", Variant(Id(321)));
    p.Add("fp", Variant(kFlatProject));
    p.Add("np", Variant(kNullProject));
    p.SetDateTime("old", 40000);
    // A row already stored under this fixed key would clash with the insert below.
    Exec("delete from catalogitems where catalogitem_nr = :flat", p);
    TDataBuilder data(C());
    // Returns the builder without inserting, so a caller can still add Cancelled before Insert.
    const auto catalogItem = [&](const std::string& nr, const char* name, const char* comment, double quantity,
                                 int payable, int accountable, int isAccountable) {
        return data.CatalogItem().Key(nr).Name(name).Set({{"comment", comment},
                                                          {"quantity", quantity},
                                                          {"price_payable", payable},
                                                          {"price_accountable", accountable},
                                                          {"accountable", isAccountable},
                                                          {"itemunit_nr", Id(320)},
                                                          {"itemcategory_nr", Id(321)}});
    };
    // The accountable price of 99 differs from the project's flat rate of 250, which tells the two
    // sources apart in the cases below.
    catalogItem(kHLFlatRateCatalogitemNr, "Pauschale", "pauschal", 1, 10, 99, 1).Insert();
    catalogItem(kCatalog, "Beratung vor Ort", "Anfahrt inklusive", 2.5, 80, 120, 1).Insert();
    catalogItem(kDeletedCatalog, "Alt", "gelöscht", 3, 1, 2, 0).Cancelled(40000).Insert();
    data.Project().Key(kFlatProject).Main().Name("Pauschal").Set("FlatRatePrice", 250).Insert();
    data.Project().Key(kNullProject).Main().Name("Ohne").Insert();

    struct Case {
        const char* name;
        std::string catalog, project;
        bool result;
        std::string itemname, comment;
        double quantity, payable, accountable;
        bool billed;
        std::string unit, category;
    };
    // Only the flat-rate item looks at the project, and only its accountable price changes: 99
    // becomes 250 on kFlatProject, 0 if the project has no price or does not exist, and stays 99
    // without a project. The payable price remains 10. A cancelled catalogue item is still copied,
    // and an unknown one returns true but empties the copied fields.
    const std::vector<Case> cases = {
        {"catalogue item", kCatalog, kProject, true, "Beratung vor Ort", "Anfahrt inklusive", 2.5, 80, 120, true,
         Id(320), Id(321)},
        {"deleted catalogue item", kDeletedCatalog, "", true, "Alt", "gelöscht", 3, 1, 2, false, Id(320), Id(321)},
        {"unknown catalogue item", Id(399), kProject, true, "", "", 0, 0, 0, false, "", ""},
        {"flat rate on a project", kHLFlatRateCatalogitemNr, kFlatProject, true, "Pauschale", "pauschal", 1, 10, 250,
         true, Id(320), Id(321)},
        {"flat rate without project", kHLFlatRateCatalogitemNr, "", true, "Pauschale", "pauschal", 1, 10, 99, true,
         Id(320), Id(321)},
        {"flat rate on a project without price", kHLFlatRateCatalogitemNr, kNullProject, true, "Pauschale", "pauschal",
         1, 10, 0, true, Id(320), Id(321)},
        {"flat rate on a missing project", kHLFlatRateCatalogitemNr, Id(398), true, "Pauschale", "pauschal", 1, 10, 0,
         true, Id(320), Id(321)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THLObjectProjectItemDB item(C());
        item.fields.project_nr = c.project;
        // A value to be overwritten: with the unknown catalogue item it must become empty and not
        // remain.
        item.fields.projectitemname = "vorher";
        ASSERT_EQ(item.GetFromCatalogItem(c.catalog), c.result);
        EXPECT_EQ(item.fields.projectitemname, c.itemname);
        EXPECT_EQ(item.fields.comment, c.comment);
        EXPECT_DOUBLE_EQ(item.fields.quantity, c.quantity);
        EXPECT_EQ(item.fields.price_payable, Currency::FromDouble(c.payable));
        EXPECT_EQ(item.fields.price_accountable, Currency::FromDouble(c.accountable));
        EXPECT_EQ(item.fields.accountable, c.billed);
        EXPECT_EQ(item.fields.itemunit_nr, c.unit);
        EXPECT_EQ(item.fields.itemcategory_nr, c.category);
        // The reference is set to the key passed in, even if no catalogue item has it.
        EXPECT_EQ(item.fields.catalogitem_nr, c.catalog);
    }
    THLObjectProjectItemDB item(C());
    item.fields.projectitemname = "bleibt";
    // An empty key is the one case here that returns false, and it leaves the record as it was.
    EXPECT_FALSE(item.GetFromCatalogItem(""));
    EXPECT_EQ(item.fields.projectitemname, "bleibt");
    EXPECT_EQ(item.fields.catalogitem_nr, kEmpty);
    EXPECT_EQ(Count("select count(*) from projectitems"), 0) << "nothing is written";
}

TEST_P(ObjectsInvoices, JSONAndParametersRoundTrip) {
    // Holds a quotation mark, a line break and umlauts: characters that JSON must escape or that
    // depend on the encoding.
    const std::string kQuoted = "Grü\"\r\nß"; // short enough for every column
    for (const TPairCase& c : PairCases()) {
        const std::string nr = Add(c, kQuoted, &AsMe());
        std::unique_ptr<THLObject> record = Twin(c, &AsMe());
        ASSERT_EQ(record->ReadFromDB(nr), 0) << c.Objectname;
        // Parameters carry 15 significant digits: the times of the stamps to whole micro-days.
        for (const THLFieldDef& f : record->DataTypeInfo().Fields)
            if (f.Kind == THLFieldKind::DateTime)
                f.SetFloat(record->DataFields(), std::round(f.FloatOf(record->DataFields()) * 1e6) / 1e6);
        // The process-wide encoding goes back when the test ends, also after a failed assertion.
        const hl::test::ScopedValue<int> restEncoding(HLRESTEncoding, HLSetRESTEncoding, 1);
        // The text is written and read back under the same encoding, since the setting applies to
        // the whole process.
        for (int encoding : {0, 1, 2}) {
            SCOPED_TRACE(std::string(c.Objectname) + " encoding " + std::to_string(encoding));
            HLSetRESTEncoding(encoding);
            const std::string json = record->ToJSONString();
            std::unique_ptr<THLObject> copy = Twin(c, &AsMe());
            EXPECT_EQ(copy->FromJSONString(json), 0);
            // Comparing the two JSON texts covers each field they contain, not just the sample
            // fields of the pair.
            EXPECT_EQ(copy->ToJSONString(), json);
            EXPECT_EQ(TextOf(*copy, c.TextField), kQuoted);

            std::unique_ptr<THLObject> fromParams = Twin(c, &AsMe());
            // Removes the defaults the new twin started with, so a field missing from the
            // parameters cannot pass because its default happens to match.
            fromParams->DataTypeInfo().Reset(fromParams->DataFields());
            EXPECT_TRUE(fromParams->FromHTTPParameters(record->ToHTTPParameters()));
            EXPECT_EQ(fromParams->ToJSONString(), json);
        }
    }
}

} // namespace hl::test::invoices
