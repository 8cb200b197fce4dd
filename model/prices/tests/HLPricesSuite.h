#pragma once
// The price model on a database of the full schema: the default data, the choice of versions, rates, day factors
// and discounts, the price table of projects and clients, the price group of users, the split of time entries at
// day factors, and the cache replaced whole. One test file per database kind instantiates it.
#include "model/prices/HLPrices.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"

#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObjectsPrices.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace hl::test::prices {

using hl::test::patchlevel::Id;
using hl::test::patchlevel::KindName;

// Monday 8 January 2024 at the hour and minute (days added for later weekdays).
inline TDateTime Monday(int hour, int minute = 0, int days = 0) {
    return EncodeDate(2024, 1, 8) + days + EncodeTime(hour, minute, 0);
}

class Prices : public hl::test::patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        HLInstallPriceServices();
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        fStart = std::make_unique<TProgramStart>(*C());
        Settings([](TSysConfiguration& s) {
            s.currency_lcid = 1031;
            s.ModuleActiveClients = true;
            s.UseProjectAssignments = true;
        });
    }
    void TearDown() override {
        HLClearPricetables();
        HLSetCurrencyPriceServices(nullptr);
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    TDataBuilder Data() { return TDataBuilder(C()); }
    // The system settings as the settings dialog writes them.
    void Settings(const std::function<void(TSysConfiguration&)>& change) { fStart->WriteSystemSettings(change); }
    static Variant DateOrNull(TDateTime value) { return value == 0 ? Variant() : Variant::FromDateTime(value); }

    void Table(const std::string& nr, const std::string& id, const std::string& name, TDateTime from, TDateTime to,
               bool active = true, bool dayfactors = false, double discount = 0, int currency = 0) {
        Data()
            .Row("pricetables", "pricetable_nr")
            .Key(nr)
            .Set({{"pricetable_id_nr", id},
                  {"pricetablename", name},
                  {"date_valid_from", DateOrNull(from)},
                  {"date_valid_to", DateOrNull(to)},
                  {"active", active ? 1 : 0},
                  {"dayfactorsactive", dayfactors ? 1 : 0},
                  {"discountpercentage", discount},
                  {"currency_lcid", currency}})
            .Insert();
    }
    void Group(const std::string& nr, const std::string& name, bool active = true) {
        Data()
            .Row("pricegroups", "pricegroup_nr")
            .Key(nr)
            .Set({{"pricegroupname", name}, {"active", active ? 1 : 0}})
            .Insert();
    }
    void Rate(const std::string& table, const std::string& group, int price, int unit = 60) {
        Data()
            .Row("pricegrouprates", "pricegrouprate_nr")
            .Set({{"pricetable_nr", table},
                  {"pricegroup_nr", group},
                  {"priceperunit", Currency::FromInt(price)},
                  {"billingunit", unit},
                  {"priceperday", 0}})
            .Insert();
    }
    void Day(const std::string& table, int start, int end, int fromHour, int tillHour, double factor) {
        Data()
            .Row("pricetabledays", "pricetableday_nr")
            .Set({{"pricetable_nr", table},
                  {"weekday_start", start},
                  {"weekday_end", end},
                  {"date_fromtime", Variant::FromDateTime(EncodeTime(fromHour, 0, 0))},
                  {"date_tilltime", Variant::FromDateTime(EncodeTime(tillHour, 0, 0))},
                  {"factor", factor},
                  {"active", 1}})
            .Insert();
    }
    void Project(const std::string& nr, const std::string& parent, const std::string& client,
                 const std::string& pricetable) {
        Data()
            .Project(client)
            .Key(nr)
            .Parent(parent)
            .Set("pricetable_id_nr", pricetable.empty() ? Variant() : Variant(pricetable))
            .Insert();
    }
    void Client(const std::string& nr, const std::string& pricetable) {
        Data().Client().Key(nr).Set("pricetable_id_nr", pricetable.empty() ? Variant() : Variant(pricetable)).Insert();
    }
    void TimeEntry(const std::string& nr, const std::string& project, TDateTime from, TDateTime till, int pause) {
        Data()
            .TimeEntry(Id(900), project)
            .Key(nr)
            .Day(DateOf(from))
            .From(from)
            .Till(till)
            .Set({{"minutespause", pause}, {"minutesneeded", 0}, {"comment", "Prüfung der Äste"}, {"state", 1}})
            .Insert();
    }
    void User(const std::string& nr, const std::string& group) {
        Data().User().Key(nr).Set("pricegroup_nr", group.empty() ? Variant() : Variant(group)).Insert();
    }
    void Read() { ASSERT_TRUE(HLReadPricetables(*C())); }
    // The system settings the program read at its start (those its windows act in).
    static const TSysConfiguration* Sys() { return SysConfiguration; }

    std::unique_ptr<TProgramStart> fStart;
};

// The default rows written at upgrade level 88 through the installed hook. A run cut off in the middle of them (a
// price table written without its rates and days, the last group not yet) is completed by the next one, which writes
// nothing twice.
TEST_P(Prices, DefaultDataIsWrittenAndPriced) {
    const auto expectDefaults = [this](const std::string& what) {
        EXPECT_EQ(Count("select count(*) from pricegroups where storniert is null"), 9) << what;
        EXPECT_EQ(Count("select count(*) from pricetables where storniert is null"), 4) << what;
        EXPECT_EQ(Count("select count(*) from pricegrouprates where storniert is null"), 36) << what;
        EXPECT_EQ(Count("select count(*) from pricetabledays where storniert is null"), 21) << what;
        EXPECT_EQ(Count("select pricegroupid from pricegroups where pricegroup_nr = "
                        "'{9E1EEB74-6B05-429A-9779-327B0E2FE366}'"),
                  9)
            << what;
    };
    expectDefaults("written at level 88");
    for (const char* table : {"pricegrouprates", "pricetabledays"})
        Exec(std::string("delete from ") + table + " where pricetable_nr = '{6C8CA9BE-9724-4F28-BE3E-27559B914B8C}'");
    Exec("delete from pricegroups where pricegroup_nr = '{9E1EEB74-6B05-429A-9779-327B0E2FE366}'");
    Commit();
    EXPECT_TRUE(HLCreateDefaultPriceData(*C()));
    Commit();
    expectDefaults("completed");
    EXPECT_TRUE(fDialogs->Shown.empty()) << FailedLevels();
    Read();
    EXPECT_EQ(HLGetPricegroupname(HLDefaultPricegroupNr, true, *C()), "Standard");
    struct TCase {
        const char* Table;
        const char* Group;
        int Currency;
        double Price;
    } cases[] = {
        {"{99C69EC8-03ED-4074-904B-8A59BF9ED382}", HLDefaultPricegroupNr, 0, 80},
        {"{F8AD7266-9651-4D9B-AB8A-DC222564CC25}", "{361BFA7C-C4FB-4D2C-BC63-2160F4C91848}", 2055, 120},
        {"{A8929C82-342B-4954-9927-90C4341F466F}", HLDefaultPricegroupNr, 1033, 68}, // 15 % off
        {"{6C8CA9BE-9724-4F28-BE3E-27559B914B8C}", "{9E1EEB74-6B05-429A-9779-327B0E2FE366}", 3079, 152},
    };
    for (const TCase& c : cases) {
        int unit = 0, currency = 0;
        Currency price;
        ASSERT_TRUE(HLGetPricegroupRateValues(c.Table, c.Group, unit, currency, price, Monday(19), Sys(), *C()))
            << c.Table;
        EXPECT_EQ(unit, 60);
        EXPECT_EQ(currency, c.Currency) << c.Table;
        EXPECT_EQ(price, Currency::FromDouble(c.Price)) << c.Table; // day factors off: factor 1
    }
    EXPECT_EQ(HLGetPricetablename("{A8929C82-342B-4954-9927-90C4341F466F}", false, EncodeDate(2025, 12, 31), *C()),
              "Basispreise U.S.");
    EXPECT_EQ(HLGetPricetablename("{A8929C82-342B-4954-9927-90C4341F466F}", false, EncodeDate(2026, 1, 1), *C()),
              "[unbekannt]");
}

// Versions by date, the active flag, and rates of the version found.
TEST_P(Prices, VersionsAndRatesByDate) {
    const std::string id = Id(1), g1 = Id(11), g2 = Id(12), inactiveGroup = Id(13);
    Group(g1, "Techniker A");
    Group(g2, "Techniker B");
    Group(inactiveGroup, "Alt", false);
    Table(Id(101), id, "Alpha", EncodeDate(2024, 1, 1), EncodeDate(2024, 6, 30));
    Table(Id(102), id, "Alpha", EncodeDate(2024, 3, 1), 0);
    Table(Id(103), Id(2), "Gamma", 0, 0, false);
    Rate(Id(101), g1, 80);
    Rate(Id(101), inactiveGroup, 10);
    Rate(Id(102), g2, 90);
    Rate(Id(103), g1, 50);
    Read();
    struct TCase {
        std::string Id, Group;
        TDateTime Date;
        std::string Version; // empty: none
        bool Priced;
        double Price;
    } cases[] = {
        {id, g1, EncodeDate(2024, 2, 1), Id(101), true, 80},
        {id, g1, EncodeDate(2024, 4, 1), Id(101), true, 80},        // overlap: the earlier valid-from
        {id, g2, EncodeDate(2024, 4, 1), Id(101), false, 0},        // that version has no rate of the group
        {id, g1, EncodeDate(2024, 6, 30) + 0.9, Id(101), true, 80}, // the valid-to day counts
        {id, g2, EncodeDate(2024, 7, 1), Id(102), true, 90},
        {id, g1, EncodeDate(2023, 12, 31), "", false, 0},
        {Id(2), g1, EncodeDate(2030, 1, 1), "", true, 50},              // inactive version: no name, still priced
        {id, inactiveGroup, EncodeDate(2024, 2, 1), Id(101), false, 0}, // rates of inactive groups not cached
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(HLGetPricetableNrForDate(c.Id, c.Date, *C()), c.Version) << FormatDateTime("yyyy-mm-dd", c.Date);
        int unit = -5, currency = -5;
        Currency price = Currency::FromInt(-1);
        EXPECT_EQ(HLGetPricegroupRateValues(c.Id, c.Group, unit, currency, price, c.Date, Sys(), *C()), c.Priced);
        EXPECT_EQ(price, c.Priced ? Currency::FromDouble(c.Price) : Currency::FromInt(-1)); // kept when false
    }
    EXPECT_EQ(HLGetPricetablename(Id(2), false, EncodeDate(2030, 1, 1), *C()), "[unbekannt]");
    EXPECT_EQ(HLGetPricetablename("", false, EncodeDate(2030, 1, 1), *C()), "");
    EXPECT_EQ(HLGetPricetableCurrencyLCID(Id(2), *C()), -1);
    EXPECT_EQ(HLGetPricegroupname(inactiveGroup, true, *C()), "[unbekannt]");
    EXPECT_EQ(HLGetPricegroupname(inactiveGroup, false, *C()), "");
    EXPECT_EQ(HLGetPricegroupname(g1, true, *C()), "Techniker A");
}

// Day factors and discounts on the price per unit.
TEST_P(Prices, DayFactorsAndDiscounts) {
    const std::string g = Id(11);
    Group(g, "Techniker");
    struct TTable {
        int N;
        bool Dayfactors;
        double Discount;
    } tables[] = {{1, true, 10}, {2, true, 0}, {3, true, -5}, {4, false, 10}};
    for (const TTable& t : tables) {
        Table(Id(100 + t.N), Id(t.N), "T" + std::to_string(t.N), 0, 0, true, t.Dayfactors, t.Discount);
        Rate(Id(100 + t.N), g, 80);
        Day(Id(100 + t.N), 1, 5, 6, 18, 1);
        Day(Id(100 + t.N), 1, 5, 18, 22, 1.25);
        Day(Id(100 + t.N), 6, 7, 0, 0, 2);
    }
    Read();
    // the times in the program's long time format, which its start-up makes the short one
    struct TCase {
        int Table;
        TDateTime At;
        double Price;
        std::string Info;
    } cases[] = {
        {1, Monday(19), 90, "Mo.-Fr. / 18:00-22:00 / x1,25"}, // 80 x 1.25 = 100, less 10 %
        {1, Monday(10), 72, "Mo.-Fr. / 06:00-18:00 / x1,00"},
        {1, Monday(18), 90, "Mo.-Fr. / 18:00-22:00 / x1,25"}, // the till-time belongs to the next entry
        {1, Monday(23), 72, ""},
        {1, Monday(10, 0, 5), 144, "Sa.-So. / 00:00-24:00 / x2,00"},
        {2, Monday(19), 100, "Mo.-Fr. / 18:00-22:00 / x1,25"},
        {3, Monday(19), 100, "Mo.-Fr. / 18:00-22:00 / x1,25"}, // a negative discount reduces nothing
        {4, Monday(19), 72, ""},                               // day factors off
    };
    for (const TCase& c : cases) {
        int unit = 0, currency = 0;
        Currency price;
        ASSERT_TRUE(HLGetPricegroupRateValues(Id(c.Table), g, unit, currency, price, c.At, Sys(), *C()));
        EXPECT_EQ(price, Currency::FromDouble(c.Price)) << c.Table << " " << FormatDateTime("ddd hh:nn", c.At);
        EXPECT_EQ(HLGetPricetableDayInfo(Id(c.Table), c.At, *C()), c.Info);
    }
    THLPricetableRef version;
    ASSERT_TRUE(HLFindPricetable(Id(4), version, Monday(19), *C()));
    EXPECT_EQ(version->PricePerUnitWithFactor(g, Monday(19)), Currency::FromInt(80));
    EXPECT_EQ(version->PricePerUnitWithFactor(Id(12), Monday(19)), Currency());
}

// The price table of a project through its parent and client, and the system default.
TEST_P(Prices, ProjectAndClientPricetables) {
    const std::string valid = Id(1), parentTable = Id(2), clientTable = Id(3), stale = Id(4);
    Table(Id(101), valid, "Gültig", Date() - 10, Date() + 10);
    Table(Id(102), parentTable, "Haupt", 0, 0);
    Table(Id(103), clientTable, "Kunde", 0, 0);
    Table(Id(104), stale, "Alt", EncodeDate(2020, 1, 1), EncodeDate(2020, 12, 31));
    Client(Id(21), clientTable);
    Client(Id(22), "");
    const std::string empty = GetSpecialGUID(1);
    Project(Id(31), Id(31), Id(21), parentTable); // main project with its own table
    Project(Id(32), Id(31), Id(21), empty);       // sub-project without one
    Project(Id(33), Id(33), Id(21), "");          // client's table
    Project(Id(34), Id(34), Id(22), "");          // client without a table
    Project(Id(35), Id(35), empty, "");           // no client
    Read();
    struct TCase {
        std::string Project;
        bool Hierarchy, Clients;
        std::string Default, Expected, Text;
    } cases[] = {
        {Id(32), true, true, valid, parentTable, "Haupt [€] (von Hauptprojekt)"},
        {Id(32), false, true, valid, "", ""},
        {Id(33), true, true, valid, clientTable, "Kunde [€] (von Kunde)"},
        {Id(34), true, true, stale, stale, "[unbekannt] (von Kunde)"}, // client step: default untested
        {Id(34), true, false, stale, "", "[unbekannt] (von System)"},  // system step: only valid today
        {Id(34), true, false, valid, valid, ""},
        {Id(35), true, true, valid, valid, ""},
        {"", true, true, valid, "", ""},
    };
    for (const TCase& c : cases) {
        Settings([&](TSysConfiguration& s) {
            s.ModuleActiveClients = c.Clients;
            s.pricetable_id_nr = c.Default;
        });
        EXPECT_EQ(HLGetProjectPricetableNr(c.Project, c.Hierarchy, Sys(), *C()), c.Expected) << c.Project;
        if (!c.Text.empty()) {
            EXPECT_EQ(HLGetProjectPricetableText(c.Project, c.Hierarchy, true, Sys(), *C()), c.Text) << c.Project;
        }
    }
    Settings([&](TSysConfiguration& s) { s.pricetable_id_nr = stale; });
    EXPECT_EQ(HLGetPricetableNrFromHierarchy(clientTable, empty, "", Sys()), clientTable);
    EXPECT_EQ(HLGetPricetableNrFromHierarchy(clientTable, parentTable, valid, Sys()), valid);
    EXPECT_EQ(HLGetPricetableNrFromHierarchy("", empty, empty, Sys()), stale);
    // the dataset form reads the fields present in the row
    THLDBParams p;
    p.Add("nr", Variant(Id(21)));
    THLDBQueryPtr q = HLDBOpenSql(
        C(), "select pricetable_id_nr as client_pricetable_id_nr from clients where client_nr = :nr", p, true);
    q->First();
    EXPECT_EQ(HLGetPricetableNrFromHierarchy(*q, Sys()), clientTable);
    THLDBQueryPtr none = HLDBOpenSql(C(), "select client_nr from clients where client_nr = :nr", p, true);
    none->First();
    EXPECT_EQ(HLGetPricetableNrFromHierarchy(*none, Sys()), stale);
    // the currency lookups of the lower layer reach the price model
    EXPECT_EQ(HLCurrencyPriceServices()->GetProjectPricetableNr(Id(32), true, Sys(), C()), parentTable);
}

TEST_P(Prices, UserPricegroups) {
    const std::string empty = GetSpecialGUID(1);
    User(Id(41), Id(11));
    User(Id(42), empty);
    User(Id(43), "");
    Project(Id(31), Id(31), empty, "");
    Data().UserProject(Id(41), Id(31)).Key(Id(51)).Set("pricegroup_nr", Id(12)).Insert();
    struct TCase {
        std::string User, Project;
        bool Assignments;
        std::string Expected;
    } cases[] = {
        {Id(41), Id(31), true, Id(12)}, {Id(41), Id(31), false, Id(11)},           {Id(41), Id(32), true, Id(11)},
        {Id(42), "", true, empty},      {Id(43), "", true, HLDefaultPricegroupNr}, {"", Id(31), true, ""},
    };
    for (const TCase& c : cases) {
        Settings([&](TSysConfiguration& s) { s.UseProjectAssignments = c.Assignments; });
        EXPECT_EQ(HLGetUserPricegroupNr(c.User, c.Project, Sys(), *C()), c.Expected) << c.User;
    }
}

// The walk over a span: parts without gap, each within one entry, ending also with night and empty entries.
TEST_P(Prices, SplitWalk) {
    THLPricetable t;
    t.dayfactorsactive = true;
    auto day = [&t](int start, int end, int from, int till, float factor) {
        THLPricetableDay d;
        d.weekday_start = start;
        d.weekday_end = end;
        d.date_fromtime = EncodeTime(from, 0, 0);
        d.date_tilltime = till == 0 ? 1.0 : EncodeTime(till, 0, 0);
        d.factor = factor;
        t.Days.push_back(d);
    };
    day(0, 0, 0, 0, 3); // holiday: never
    day(1, 5, 6, 18, 1);
    day(1, 5, 10, 10, 9); // covers nothing
    day(1, 5, 18, 22, 1.25);
    day(1, 5, 22, 6, 1.5); // over night
    day(6, 1, 0, 0, 7);    // start above end: never
    struct TCase {
        TDateTime From, Till;
        std::vector<std::tuple<TDateTime, TDateTime, float>> Parts;
    } cases[] = {
        {Monday(17),
         Monday(23),
         {{Monday(17), Monday(18), 1}, {Monday(18), Monday(22), 1.25f}, {Monday(22), Monday(23), 1.5f}}},
        {Monday(19), Monday(21), {{Monday(19), Monday(21), 1.25f}}},
        {Monday(21),
         Monday(7, 0, 1),
         {{Monday(21), Monday(22), 1.25f},
          {Monday(22), Monday(0, 0, 1), 1.5f},
          {Monday(0, 0, 1), Monday(6, 0, 1), 1.5f},
          {Monday(6, 0, 1), Monday(7, 0, 1), 1}}},
        {Monday(10, 0, 5), Monday(11, 0, 5), {{Monday(10, 0, 5), Monday(11, 0, 5), 1}}}, // Saturday: none applies
        {Monday(23, 0, 4),
         Monday(1, 0, 5),
         {{Monday(23, 0, 4), Monday(0, 0, 5), 1.5f}, {Monday(0, 0, 5), Monday(1, 0, 5), 1}}},
        {Monday(12), Monday(12), {}}, // zero length
        {Monday(12), Monday(11), {}}, // ends before it starts
    };
    for (const TCase& c : cases) {
        THLTimestampList parts;
        ASSERT_TRUE(t.SplitTimestampByDayFactors(parts, c.From, c.Till, 0));
        ASSERT_EQ(parts.size(), c.Parts.size()) << FormatDateTime("ddd hh:nn", c.From);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(FormatDateTime("dd hh:nn", parts[i].fromtime),
                      FormatDateTime("dd hh:nn", std::get<0>(c.Parts[i])));
            EXPECT_EQ(FormatDateTime("dd hh:nn", parts[i].tilltime),
                      FormatDateTime("dd hh:nn", std::get<1>(c.Parts[i])));
            EXPECT_FLOAT_EQ(parts[i].factor, std::get<2>(c.Parts[i]));
        }
    }
    EXPECT_EQ(t.FindDay(Monday(12, 0, 6)), nullptr); // Sunday: holidays and wrapped weekday ranges never apply
    EXPECT_EQ(HLGetPricetableDayText(0, 0, 0, EncodeTime(6, 0, 0), 1.5f), "Feiertag / bis 06:00 / x1,50");
}

// Splitting a stored time entry: the first part updates it, the others are new rows with its other values.
TEST_P(Prices, SplitStoredTimeEntry) {
    const std::string table = Id(1);
    Table(Id(101), table, "Tarif", 0, 0, true, true);
    Day(Id(101), 1, 5, 6, 18, 1);
    Day(Id(101), 1, 5, 18, 22, 1.25);
    Project(Id(31), Id(31), GetSpecialGUID(1), table);
    User(Id(900), "");
    TimeEntry(Id(61), Id(31), Monday(17), Monday(20), 45);
    TimeEntry(Id(62), Id(31), Monday(19), Monday(21), 0);
    Read();
    THLUserContext me;
    me.UserNr = Id(77);
    // the split acts for the caller's user
    const auto cache = HLPricetables(*C());
    THLTimestampList parts;
    ASSERT_TRUE(cache->SplitTimestampByDayFactorsDB(Id(61), *C(), me, &parts));
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].times_nr, Id(61));
    struct TRow {
        std::string Nr;
        TDateTime From, Till;
        int Needed;
    } rows[] = {{Id(61), Monday(17), Monday(18), 38}, {parts[1].times_nr, Monday(18), Monday(20), 98}};
    for (const TRow& r : rows) {
        THLDBParams p;
        p.Add("nr", Variant(r.Nr));
        THLDBQueryPtr q = HLDBOpenSql(C(), "select * from times where times_nr = :nr", p, true);
        q->First();
        ASSERT_FALSE(q->Eof()) << r.Nr;
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", HLDBFieldAsDateTime(&q->FieldByName("fromtime"))),
                  FormatDateTime("yyyy-mm-dd hh:nn", r.From));
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", HLDBFieldAsDateTime(&q->FieldByName("tilltime"))),
                  FormatDateTime("yyyy-mm-dd hh:nn", r.Till));
        EXPECT_EQ(q->FieldByName("minutespause").AsInteger(), 22); // 45 over two parts
        EXPECT_EQ(q->FieldByName("minutesneeded").AsInteger(), r.Needed);
        EXPECT_EQ(q->FieldByName("comment").AsString(), "Prüfung der Äste");
        EXPECT_EQ(q->FieldByName("user_nr").AsString(), Id(900));
        EXPECT_EQ(q->FieldByName("state").AsInteger(), 1);
        EXPECT_EQ(q->FieldByName("lastchangeby_nr").AsString(), Id(77));
        if (r.Nr != Id(61)) {
            EXPECT_EQ(q->FieldByName("creator_nr").AsString(), Id(77)) << "the new part is his";
        }
    }
    // one part only: nothing is written
    EXPECT_FALSE(cache->SplitTimestampByDayFactorsDB(Id(62), *C(), me));
    EXPECT_FALSE(cache->SplitTimestampByDayFactorsDB(Id(63), *C(), me)); // no such entry
    EXPECT_EQ(Count("select count(*) from times"), 3);
}

// A failing write leaves every row as it was.
TEST_P(Prices, SplitFailureRollsBack) {
    const std::string table = Id(1);
    Table(Id(101), table, "Tarif", 0, 0, true, true);
    Day(Id(101), 1, 5, 18, 22, 1.25);
    Project(Id(31), Id(31), GetSpecialGUID(1), table);
    User(Id(900), "");
    TimeEntry(Id(61), Id(31), Monday(17), Monday(23), 0);
    // the second part (18:00 to 22:00) cannot be written
    if (GetParam() == hldbSQLite)
        Exec("create trigger times_refuse before insert on times when new.minutesneeded = 240 begin select "
             "raise(abort, 'refused'); end");
    else
        Exec("alter table times add constraint times_refuse check (minutesneeded <> 240)");
    Read();
    THLUserContext me;
    me.UserNr = Id(77);
    EXPECT_FALSE(HLPricetables(*C())->SplitTimestampByDayFactorsDB(Id(61), *C(), me));
    EXPECT_EQ(Count("select count(*) from times"), 1);
    THLDBParams p;
    p.Add("nr", Variant(Id(61)));
    THLDBQueryPtr q = HLDBOpenSql(C(), "select tilltime from times where times_nr = :nr", p, true);
    q->First();
    EXPECT_EQ(FormatDateTime("hh:nn", HLDBFieldAsDateTime(&q->Fields(0))), "23:00");
    EXPECT_FALSE(C()->InTransaction());
}

// The cache is replaced whole: a snapshot held keeps its content, readers on other threads never see a half
// built one, and writes of the price pairs refill it.
TEST_P(Prices, CacheReplacedWhole) {
    const std::string g = Id(11);
    Group(g, "Techniker");
    Table(Id(101), Id(1), "Eins", 0, 0);
    Rate(Id(101), g, 80);
    Read();
    THLPricetableRef held;
    ASSERT_TRUE(HLFindPricetable(Id(1), held, Monday(10), *C()));
    const std::size_t before = HLPricetables(*C())->Pricetables.size();
    THLDBParams cancel;
    cancel.Add("nr", Variant(Id(101)));
    Exec("update pricetables set storniert = :now where pricetable_nr = :nr", cancel);

    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        while (!stop) {
            const auto snapshot = HLPricetables(*C());
            const std::size_t n = snapshot->Pricetables.size();
            if (n != before && n != before - 1) ++bad;
            for (const auto& t : snapshot->Pricetables)
                for (const auto& r : t->PricegroupRates)
                    if (r->pricetable != t.get()) ++bad;
        }
    });
    for (int i = 0; i < 5; ++i) Read();
    stop = true;
    reader.join();
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(held->pricetablename, "Eins"); // still valid after the refills
    EXPECT_EQ(held->PricegroupRates.size(), 1u);
    THLPricetableRef gone;
    EXPECT_FALSE(HLFindPricetable(Id(1), gone, Monday(10), *C()));

    // a write through the registered pair refills the cache; so does the lower layer's loader
    std::unique_ptr<THLObject> object = HLCreateObject("pricetable", C());
    auto* pair = dynamic_cast<THLObjectPricetableDB*>(object.get());
    ASSERT_NE(pair, nullptr);
    pair->fields.pricetable_id_nr = Id(2);
    pair->fields.pricetablename = "Zwei";
    ASSERT_FALSE(pair->AddToDB().empty());
    EXPECT_EQ(HLGetPricetablename(Id(2), false, Monday(10), *C()), "Zwei");
    HLClearPricetables();
    EXPECT_TRUE(HLLoadPricetables(C()));
    EXPECT_EQ(HLGetPricetablename(Id(2), false, Monday(10), *C()), "Zwei");
}

// Two databases, each with its own settings: a price answer comes from the price tables of the caller's connection
// and the system settings the caller acts in, whichever the program read first; a write refills only the cache of
// the database it went to.
TEST_P(Prices, AnswersFollowTheCallersConnectionAndSettings) {
    if (GetParam() != hldbSQLite) GTEST_SKIP() << "the second database is a copy of the database file";
    Table(Id(101), Id(1), "Eins", 0, 0);
    Table(Id(102), Id(2), "Zwei", 0, 0);
    Project(Id(31), Id(31), GetSpecialGUID(1), "");
    // the other database is a copy whose settings name table "Zwei" and whose table "Eins" is named otherwise
    Settings([&](TSysConfiguration& s) { s.pricetable_id_nr = Id(2); });
    Commit();
    std::string file = fSQLiteFile + ".other.sqlite";
    std::filesystem::copy_file(fSQLiteFile, file);
    std::unique_ptr<THLADConnection> other = Open(HLDBParamsSQLite(file, "", "", "", true));
    THLDBParams p;
    p.Add("nr", Variant(Id(101)));
    ASSERT_TRUE(HLDBExecSql(other.get(), "update pricetables set pricetablename = 'Andere' where pricetable_nr = :nr",
                            p, true));
    Settings([&](TSysConfiguration& s) { s.pricetable_id_nr = Id(1); });
    TSysConfiguration otherSettings; // as a program on the other database reads them
    ASSERT_TRUE(otherSettings.ReadConfig(true, other.get()));
    ASSERT_TRUE(HLReadPricetables(*C()));
    ASSERT_TRUE(HLReadPricetables(*other));

    struct TCase {
        const char* Caller;
        const TSysConfiguration* Settings;
        THLADConnection* Connection;
        std::string Pricetable, Name;
    } cases[] = {
        {"program", Sys(), C(), Id(1), "Eins"},
        {"program's settings, other database", Sys(), other.get(), Id(1), "Andere"},
        {"other settings and database", &otherSettings, other.get(), Id(2), "Zwei"},
        {"other settings, program's database", &otherSettings, C(), Id(2), "Zwei"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(HLGetProjectPricetableNr(Id(31), true, c.Settings, *c.Connection), c.Pricetable) << c.Caller;
        EXPECT_EQ(HLGetPricetableNrFromHierarchy("", "", "", c.Settings), c.Pricetable) << c.Caller;
        EXPECT_EQ(HLGetPricetablename(Id(1), false, Date(), *c.Connection), c.Connection == C() ? "Eins" : "Andere")
            << c.Caller;
    }

    std::unique_ptr<THLObject> object = HLCreateObject("pricetable", other.get());
    auto* pair = dynamic_cast<THLObjectPricetableDB*>(object.get());
    ASSERT_NE(pair, nullptr);
    pair->fields.pricetable_id_nr = Id(3);
    pair->fields.pricetablename = "Drei";
    ASSERT_FALSE(pair->AddToDB().empty());
    EXPECT_EQ(HLGetPricetablename(Id(3), false, Monday(10), *other), "Drei");
    EXPECT_EQ(HLGetPricetablename(Id(3), false, Monday(10), *C()), "[unbekannt]");
}

TEST_P(Prices, NameCheckAndPickerQueries) {
    Group(Id(11), "Mit Satz");
    Group(Id(12), "Ohne Satz");
    Table(Id(101), Id(1), "Tarif", Date() - 30, Date() + 30);
    Table(Id(102), Id(2), "Abgelaufen", Date() - 30, Date() - 2);
    Table(Id(103), Id(3), "Gestern", Date() - 30, Date() - 1);
    Rate(Id(101), Id(11), 80);
    struct TName {
        std::string Name, Id;
        bool Exists;
    } names[] = {{"Tarif", Id(9), true},
                 {"Tarif", Id(1), false},
                 {"Abgelaufen", Id(9), false},
                 {"Gestern", Id(9), true},
                 {"Basispreise", Id(9), false}};
    for (const TName& n : names) EXPECT_EQ(HLPricetableNameExists(n.Name, n.Id, *C()), n.Exists) << n.Name;

    struct TPicker {
        TDateTime Date;
        int Rows;
    } pickers[] = {{0, 7}, {Date(), 2}}; // with the date: valid today or until yesterday
    for (const TPicker& pk : pickers) {
        THLDBParams p;
        const std::string sql = HLGetPricetablesSQL(THLUserContext(), pk.Date, p, *C());
        EXPECT_EQ(sql.find(":datefrom") != std::string::npos, pk.Date != 0); // no date: no date condition
        THLDBQueryPtr q = HLDBOpenSql(C(), sql, p, true);
        int rows = 0;
        for (q->First(); !q->Eof(); q->Next()) ++rows;
        EXPECT_EQ(rows, pk.Rows);
    }
    THLDBParams p;
    THLDBQueryPtr q = HLDBOpenSql(C(), HLGetPricegroupsSQL(Id(1), THLUserContext(), p), p, true);
    q->First();
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldByName("pricegroupname").AsString(), "Mit Satz");
    q->Next();
    EXPECT_TRUE(q->Eof());
}

// The price-group picker of a window or request is limited to the workgroups by the settings of its context,
// not by the program's: a context with workgroups on leaves out the group of a workgroup the user is not in while
// the program's settings have them off, and the other way round.
TEST_P(Prices, PricegroupPickerFollowsTheWorkgroupsOfItsContext) {
    Group(Id(11), "Allgemein");
    Group(Id(12), "Nur Nord");
    Exec("update pricegroups set workgroup_nr = :w where pricegroup_nr = :g", [] {
        THLDBParams p;
        p.Add("w", Variant(Id(61)));
        p.Add("g", Variant(Id(12)));
        return p;
    }());
    Commit();
    const auto names = [&](const THLUserContext& user) {
        THLDBParams p;
        THLDBQueryPtr q = HLDBOpenSql(C(), HLGetPricegroupsSQL("", user, p), p, true);
        std::vector<std::string> found;
        for (q->First(); !q->Eof(); q->Next()) {
            const std::string name = q->FieldByName("pricegroupname").AsString();
            if (name == "Allgemein" || name == "Nur Nord") found.push_back(name); // the default data's left out
        }
        return found;
    };
    const std::vector<std::string> all = {"Allgemein", "Nur Nord"}, own = {"Allgemein"};
    TSysConfiguration withWorkgroups, withoutWorkgroups;
    for (TSysConfiguration* s : {&withWorkgroups, &withoutWorkgroups}) ASSERT_TRUE(s->ReadConfig(true, C()));
    withWorkgroups.ModuleActiveWorkgroups = true;
    withWorkgroups.WorkgroupMode = hlwmMultiWorkgroup;
    withoutWorkgroups.ModuleActiveWorkgroups = false;

    Settings([](TSysConfiguration& s) { s.ModuleActiveWorkgroups = false; });
    THLUserContext user = fStart->Context(HLAdminUserNr).User.Context();
    EXPECT_EQ(names(user), all) << "the program's settings: workgroups off";
    user.Settings = &withWorkgroups;
    EXPECT_EQ(names(user), own) << "the context's settings: workgroups on";
    user.Settings = &withoutWorkgroups;
    EXPECT_EQ(names(user), all);
}

} // namespace hl::test::prices
