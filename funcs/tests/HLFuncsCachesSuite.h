/*
 * Value-parameterized tests that write rows on the fixture's connection, commit them, call a
 * loader and compare the cache it filled with those rows. The row helpers take small numbers and
 * turn them into keys with Guid, so the same number finds a row in the table and its entry in the
 * cache. The caches are shared by the whole program and reached through functions such as
 * HLUserCache(), and tests that fill a table empty it first. Snapshots taken before a reload show
 * whether a failed or later load left the earlier content alone.
 */
#pragma once
// The lookup caches on a database of the full schema: what each loader reads, and readers on several threads
// while the cache is reloaded. One test file per database kind instantiates the suite.
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsCaches.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace hl::test::caches {

using hl::test::patchlevel::KindName;
using hl::test::patchlevel::PatchlevelDatabase;

// Pads the number to eight digits: Guid(11) is {00000011-0000-0000-0000-000000000000}. The
// remainder keeps it at eight digits, so the 38 characters always fit the buffer; numbers from
// 100000000 on would repeat earlier keys.
inline std::string Guid(int n) {
    char text[48];
    std::snprintf(text, sizeof text, "{%08u-0000-0000-0000-000000000000}", static_cast<unsigned>(n) % 100000000u);
    return text;
}

// Keeps a missing text apart from an empty one: nullopt is written as null, "" stays an empty
// text. The contact test needs both.
inline Variant Opt(const std::optional<std::string>& text) {
    return text ? Variant(*text) : Variant::Null();
}

// Each test starts with the program started and workgroups switched on in the multi-workgroup
// mode.
class Caches : public PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        // Has to exist before Workgroups is called, which writes the settings through it.
        fStart = std::make_unique<TProgramStart>(*C());
        Workgroups(true, hlwmMultiWorkgroup);
    }

    void TearDown() override {
        // Released before the base class takes the database down, as it was built on that
        // connection. It may already be empty, since the workgroup test resets it itself.
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }

    // The workgroups as the settings dialog writes them; the mode is the database's (SQLite has none).
    void Workgroups(bool module, THLWorkgroupMode mode) {
        // Needs fStart, so this cannot be called once a test has reset it. The commit also covers
        // rows added before the call and not yet committed.
        fStart->WriteWorkgroups(module, mode);
        Commit();
    }
    bool HasWorkgroupModes() const { return fKind != hldbSQLite; }

    // Gives a new builder for each row. The Add helpers below do not commit; a test does that once
    // after adding its rows.
    TDataBuilder Data() { return TDataBuilder(C()); }

    // A row of a state table ("projectstate" or "taskstate").
    void AddState(const std::string& kind, int n, int id, const std::string& name, const std::string& comment, int icon,
                  std::optional<int> active, bool deleted) {
        // Table and column names are built from the kind: "taskstate" gives the table taskstates
        // with taskstate_nr, taskstate_id and taskstatename. An active of nullopt is written as
        // null.
        Data()
            .Row(kind + "s", kind + "_nr")
            .Key(Guid(n))
            .Set(kind + "_id", Variant(id))
            .Set(kind + "name", Variant(name))
            .Set({{"comment", comment}, {"icon", icon}, {"active", active ? Variant(*active) : Variant::Null()}})
            .CancelledIf(deleted)
            .Insert();
    }

    void AddContact(int n, int client, const std::optional<std::string>& email1,
                    const std::optional<std::string>& email2, int active, bool deleted) {
        // The client is inserted first, because the contact refers to it. Every call inserts its
        // client, so each contact needs a client number of its own.
        Data().Client().Key(Guid(client)).Insert();
        Data()
            .Contact(Guid(client))
            .Key(Guid(n))
            .Set({{"email1", Opt(email1)}, {"email2", Opt(email2)}, {"active", active}})
            .CancelledIf(deleted)
            .Insert();
    }

    void AddWorkgroup(int n, const std::string& name, bool deleted) {
        Data().Workgroup().Key(Guid(n)).Name(name).CancelledIf(deleted).Insert();
    }

    // Admin and Active are numbers, not booleans, so that a test can write values other than 0 and
    // 1.
    struct TUserRow {
        int N;
        std::string First, Last, Nick, Title, Shortcut, Email;
        int Persnr;
        int Admin, Active, Level, Billingunit;
        double Price, PriceInternal;
        bool Deleted;
    };
    // The price group is derived from the user's number, so it needs no field: user 3 gets
    // Guid(903), and the test computes the same key again.
    void AddUser(const TUserRow& u) {
        Data()
            .User()
            .Key(Guid(u.N))
            .Set({{"firstname", u.First},
                  {"lastname", u.Last},
                  {"nickname", u.Nick},
                  {"title", u.Title},
                  {"pricegroup_nr", Guid(900 + u.N)},
                  {"persnr", u.Persnr},
                  {"shortcut", u.Shortcut},
                  {"email", u.Email},
                  {"admin", u.Admin},
                  {"active", u.Active},
                  {"securitylevel", u.Level},
                  {"billingunit", u.Billingunit},
                  {"priceperbillingunit", u.Price},
                  {"priceperbillingunitinternal", u.PriceInternal}})
            .CancelledIf(u.Deleted)
            .Insert();
    }

    std::unique_ptr<TProgramStart> fStart;
};

// The keys of a cache's content, in its order.
template <class TCache> std::vector<int> KeysOf(const TCache& cache) {
    std::vector<int> keys;
    // The snapshot is dereferenced without a check, so call this only on a cache that exists.
    for (const auto& entry : *cache.Snapshot()) keys.push_back(entry.first);
    return keys;
}

// The project and the task states: each state table is read into its cache in the same way.
TEST_P(Caches, StatesAreReadWholeWithTheirDeletedRowsAndActiveOnlyForOne) {
    struct TRow {
        int N, Id;
        const char* Name;
        const char* Comment;
        int Icon;
        std::optional<int> Active;
        bool Deleted;
    };
    // The ids are deliberately out of order (104 first), so the ascending list expected from Ids
    // shows that the cache orders by id and not by insertion.
    const TRow rows[] = {
        {1, 104, "Warten", "auf Kunde", 13, 1, false},    {2, 100, "Entwurf", "", -1, 0, false},
        {3, 101, "Geprüft", "zweite Stufe", 7, 2, false}, // 2 counts as inactive
        {4, 102, "Alt", "gelöscht", 5, 1, true},          // deleted rows are read too
        {5, 103, "Offen", "", 0, std::nullopt, false},    // null is not 1
    };
    // a cached state as (nr, id, name, comment, icon, active); false when the number is not cached
    using TState = std::tuple<std::string, std::uint32_t, std::string, std::string, int, bool>;
    // The two caches have different record types and field names. Load, Ids and Find hide that, so
    // one loop can check both tables through TState.
    struct TKind {
        const char* Kind;
        bool (*Load)(THLADConnection*);
        std::function<std::vector<int>()> Ids;
        std::function<bool(int, TState&)> Find;
    };
    const TKind kinds[] = {
        {"projectstate", HLLoadProjectstateCache, [] { return KeysOf(HLProjectstateCache()); },
         [](int id, TState& state) {
             THLProjectstateRec r;
             // Preset so that a failed Find shows whether it touched the record; the name must
             // come back unchanged.
             r.projectstatename = "unverändert";
             const bool found = HLProjectstateCache().Find(id, r);
             state = {r.projectstate_nr, r.projectstate_id, r.projectstatename, r.comment, r.icon, r.Active};
             return found;
         }},
        {"taskstate", HLLoadTaskstateCache, [] { return KeysOf(HLTaskstateCache()); },
         [](int id, TState& state) {
             THLTaskstateRec r;
             r.taskstatename = "unverändert";
             const bool found = HLTaskstateCache().Find(id, r);
             state = {r.taskstate_nr, r.taskstate_id, r.taskstatename, r.comment, r.icon, r.Active};
             return found;
         }},
    };
    for (const TKind& k : kinds) {
        SCOPED_TRACE(k.Kind);
        // Removes rows that are already in the table, as the list of ids below has to match
        // exactly.
        Exec(std::string("delete from ") + k.Kind + "s");
        for (const TRow& r : rows) AddState(k.Kind, r.N, r.Id, r.Name, r.Comment, r.Icon, r.Active, r.Deleted);
        Commit();

        ASSERT_TRUE(k.Load(C()));
        EXPECT_EQ(k.Ids(), (std::vector<int>{100, 101, 102, 103, 104}));
        for (const TRow& r : rows) {
            SCOPED_TRACE(r.Name);
            TState state;
            ASSERT_TRUE(k.Find(r.Id, state));
            // Only a stored 1 makes a state active: 0, 2 and null all have to arrive as false.
            EXPECT_EQ(state, TState(Guid(r.N), static_cast<std::uint32_t>(r.Id), r.Name, r.Comment, r.Icon,
                                    r.Active && *r.Active == 1));
        }
        // No row has the id 1. Element 2 of the tuple is the name, which must still hold the
        // preset text.
        TState untouched;
        EXPECT_FALSE(k.Find(1, untouched));
        EXPECT_EQ(std::get<2>(untouched), "unverändert");
    }
}

TEST_P(Caches, ContactEmailsKeyEachAddressOnceAndTheLaterRowWins) {
    Exec("delete from contacts");
    // rows in the order by email1, email2: a@x (1), b@x (2), c@x (3), Upper@x (7) ...
    AddContact(1, 11, "a@x", "shared@x", 1, false);
    AddContact(2, 12, "b@x", "shared@x", 1, false); // later in the order: wins "shared@x"
    AddContact(3, 13, "c@x", "c@x", 1, false);      // the same address twice: one entry
    AddContact(4, 14, "off@x", "off2@x", 0, false); // inactive
    AddContact(5, 15, "gone@x", std::nullopt, 1, true);
    AddContact(6, 16, std::nullopt, "only2@x", 1, false); // the entry's address is the empty email1
    // The empty email2 must not become a key, just like a null one; "" is among the missing
    // addresses checked at the end.
    AddContact(7, 17, "Case@x", std::string(), 1, false);
    AddContact(8, 18, "case@x", std::nullopt, 1, false); // letter case makes another key
    AddContact(9, 19, std::nullopt, std::nullopt, 1, false);
    Commit();

    ASSERT_TRUE(HLLoadContactEmailCache(C()));
    struct TExpected {
        // Key is the address looked up, Email the one stored in the record, which is the row's
        // email1. They differ for shared@x (b@x) and only2@x (empty).
        const char* Key;
        int Contact, Client;
        const char* Email;
    };
    const TExpected expected[] = {
        {"a@x", 1, 11, "a@x"},  {"b@x", 2, 12, "b@x"},       {"shared@x", 2, 12, "b@x"},  {"c@x", 3, 13, "c@x"},
        {"only2@x", 6, 16, ""}, {"Case@x", 7, 17, "Case@x"}, {"case@x", 8, 18, "case@x"},
    };
    // Nine rows leave seven keys. Without the count, an additional entry would go unnoticed, since
    // the loop only looks up expected ones.
    EXPECT_EQ(HLContactEmailCache().Count(), std::size(expected));
    for (const TExpected& e : expected) {
        SCOPED_TRACE(e.Key);
        THLContactEmailsRec rec;
        ASSERT_TRUE(HLContactEmailCache().Find(e.Key, rec));
        EXPECT_EQ(rec.contact_nr, Guid(e.Contact));
        EXPECT_EQ(rec.client_nr, Guid(e.Client));
        EXPECT_EQ(rec.email, e.Email);
    }
    // Both addresses of the inactive contact, the deleted contact, the empty text, and a spelling
    // that matches neither Case@x nor case@x.
    for (const char* missing : {"off@x", "off2@x", "gone@x", "", "CASE@X"})
        EXPECT_FALSE(HLContactEmailCache().Contains(missing)) << missing;
}

TEST_P(Caches, WorkgroupsAreReadOnlyWhileWorkgroupsAreActive) {
    Exec("delete from workgroups");
    // Without workgroup modes the loader has to refuse although a live row is there, so the test
    // ends here for such a database.
    if (!HasWorkgroupModes()) {
        AddWorkgroup(1, "Vertrieb", false);
        Commit();
        EXPECT_FALSE(HLLoadWorkgroupCache(C())) << "no workgroup mode: workgroups are not active";
        EXPECT_FALSE(HLWorkgroupCache().Contains(Guid(1)));
        return;
    }
    AddWorkgroup(1, "Vertrieb", false);
    AddWorkgroup(2, "Entwicklung", false);
    AddWorkgroup(3, "Aufgelöst", true);
    Commit();
    ASSERT_TRUE(HLLoadWorkgroupCache(C()));
    // The deleted group is left out, unlike deleted states, which stay in their caches.
    const std::map<std::string, std::string> first = {{Guid(1), "Vertrieb"}, {Guid(2), "Entwicklung"}};
    EXPECT_EQ(*HLWorkgroupCache().Snapshot(), first);

    // Serves as a marker: this group is in the table but not yet in the cache, so it appears there
    // only after a load that really read the table.
    AddWorkgroup(4, "Neu", false);
    Commit();
    struct TCase {
        const char* Name;
        bool Module;
        THLWorkgroupMode Mode;
        bool Reloaded;
    };
    // The case that reloads has to come last: from then on the cache holds group 4, while the two
    // before it expect the earlier content.
    const TCase cases[] = {
        {"module off", false, hlwmMultiWorkgroup, false},
        {"mode off", true, hlwmOff, false},
        {"one main workgroup", true, hlwmSingleworkgroup, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Workgroups(c.Module, c.Mode);
        EXPECT_EQ(HLLoadWorkgroupCache(C()), c.Reloaded);
        // A refused load does not empty the cache; it returns false and the two groups read first
        // remain.
        std::map<std::string, std::string> expected = first;
        if (c.Reloaded) expected[Guid(4)] = "Neu";
        EXPECT_EQ(*HLWorkgroupCache().Snapshot(), expected);
    }
    fStart.reset(); // no program started, no settings: workgroups are not active
    // The caches are created again so that they exist without a started program. The false below
    // then comes from inactive workgroups and not from a freed cache, which would also give false.
    HLCreateLookupCaches();
    EXPECT_FALSE(HLLoadWorkgroupCache(C()));
    HLFreeLookupCaches();
}

TEST_P(Caches, UsersAreMappedFromTheirColumns) {
    Exec("delete from users");
    const TUserRow rows[] = {
        {1, "Anna", "Berg", "Anni", "Dr.", "AB", "anna@x", 17, 1, 1, 3, 15, 80.5, 42.25, false},
        {2, "Bernd", "Cramer", "", "", "BC", "", 0, 2, 0, 0, 60, 0, 0, false}, // 2 is no administrator
        {3, "Carla", "Dorn", "", "", "CD", "carla@x", 5, 0, 2, 5, 30, 99.9999, 0.0001, false},
        {4, "Dieter", "Ernst", "", "", "DE", "", 9, 1, 1, 1, 60, 10, 10, true}, // deleted
    };
    for (const TUserRow& u : rows) AddUser(u);
    Commit();

    const TDateTime at = EncodeDateTime(2026, 3, 14, 9, 26, 53);
    {
        // The clock is fixed only during the load, whose time has to appear in lastread of every
        // record.
        ScopedFixedClock clock(LocalDateTimeToTimePoint(at));
        ASSERT_TRUE(HLLoadUserCache(C()));
    }
    EXPECT_EQ(HLUserCache().Count(), 3u);
    for (const TUserRow& u : rows) {
        SCOPED_TRACE(u.First);
        THLCachedUserRec rec;
        const bool found = HLUserCache().Find(Guid(u.N), rec);
        // Of the four users only the deleted one may be missing; the loop then skips its field
        // checks.
        ASSERT_EQ(found, !u.Deleted);
        if (!found) continue;
        EXPECT_EQ(rec.user_nr, Guid(u.N));
        EXPECT_EQ(rec.firstname, u.First);
        EXPECT_EQ(rec.lastname, u.Last);
        // The login name is read from the column shortcut, not from one of the name columns.
        EXPECT_EQ(rec.loginname, u.Shortcut);
        EXPECT_EQ(rec.nickname, u.Nick);
        EXPECT_EQ(rec.title, u.Title);
        EXPECT_EQ(rec.email, u.Email);
        // Only 1 counts as true in both columns: user 3 has active 2 and user 2 has admin 2, and
        // both must arrive as false.
        EXPECT_EQ(rec.active, u.Active == 1);
        EXPECT_EQ(rec.admin, u.Admin == 1);
        EXPECT_EQ(rec.SecurityLevel, u.Level);
        EXPECT_EQ(rec.persnr, u.Persnr);
        EXPECT_EQ(rec.pricegroup_nr, Guid(900 + u.N));
        // The test assigns no main workgroup, so the field stays empty.
        EXPECT_EQ(rec.MainWorkgroup_Nr, "");
        EXPECT_EQ(rec.priceperunit, Currency::FromDouble(u.Price));
        EXPECT_EQ(rec.priceperunitinternal, Currency::FromDouble(u.PriceInternal));
        EXPECT_EQ(rec.billingunit, u.Billingunit);
        // The time is counted in days, so the tolerance of 1e-6 is a little under a tenth of a
        // second.
        EXPECT_NEAR(rec.lastread, at, 1e-6);
    }
    // Checks the stored number itself: with four decimal places 99.9999 is held as 999999, so
    // nothing may be lost on the way through double.
    EXPECT_EQ(HLUserCache().Snapshot()->at(Guid(3)).priceperunit, Currency::FromRaw(999999));
}

TEST_P(Caches, AFailedReadRaisesAndKeepsTheOldContent) {
    // Without a workgroup mode the loader would return before its query, and the renamed table
    // could not make it fail.
    if (!HasWorkgroupModes()) GTEST_SKIP() << "the workgroup cache is read only in a workgroup mode";
    Exec("delete from workgroups");
    AddWorkgroup(1, "Vertrieb", false);
    Commit();
    ASSERT_TRUE(HLLoadWorkgroupCache(C()));
    const auto before = HLWorkgroupCache().Snapshot();
    // With the table gone under its name, the loader's query is certain to fail.
    Exec("alter table workgroups rename to workgroups_gone");
    Commit();
    EXPECT_ANY_THROW(HLLoadWorkgroupCache(C()));
    // A failed statement can leave the transaction open, and PostgreSQL accepts no further queries
    // in it until it is rolled back.
    if (C()->InTransaction()) C()->Rollback();
    // Compares the snapshots themselves and not their entries, so the cache must still hold the
    // very same map, not an equal copy.
    EXPECT_EQ(HLWorkgroupCache().Snapshot(), before);
    EXPECT_EQ(HLWorkgroupCache().Count(), 1u);
    EXPECT_FALSE(fDialogs->Shown.empty()); // the database error was shown
}

TEST_P(Caches, FreedCachesReadNothing) {
    // With all five tables renamed, a loader that queried its table despite the freed cache would
    // raise an error and show a dialog.
    for (const char* table : {"projectstates", "taskstates", "contacts", "workgroups", "users"})
        Exec(std::string("alter table ") + table + " rename to " + table + "_gone");
    Commit();
    HLFreeLookupCaches();
    struct TLoader {
        const char* Name;
        bool (*Load)(THLADConnection*);
    };
    const TLoader loaders[] = {
        {"project states", HLLoadProjectstateCache},
        {"task states", HLLoadTaskstateCache},
        {"contacts", HLLoadContactEmailCache},
        {"workgroups", HLLoadWorkgroupCache},
        {"users", HLLoadUserCache},
    };
    for (const TLoader& l : loaders) {
        SCOPED_TRACE(l.Name);
        // Starts as true, so the false checked below can only be the loader's own answer.
        bool loaded = true;
        EXPECT_NO_THROW(loaded = l.Load(C())); // the missing tables are never queried
        EXPECT_FALSE(loaded);
    }
    EXPECT_FALSE(HLUserCache().Exists());
    EXPECT_TRUE(fDialogs->Shown.empty());
}

// Readers on other threads take snapshots while the main thread reloads the user cache again and again. Every
// reload reads one generation: all live users carry the generation's last name, and generation g has 1 + g % 5
// of them. A snapshot is whole when its entries all belong to one generation and their count is that
// generation's; a snapshot held across later reloads stays as it was.
TEST_P(Caches, ReadersDuringReloadsSeeOnlyWholeSnapshots) {
    Exec("delete from users");
    // persnr equals the user's number, which lets generation choose the live users with a simple
    // comparison.
    for (int n = 1; n <= 5; ++n)
        AddUser({n, "U" + std::to_string(n), "G0", "", "", "S", "", n, 0, 1, 0, 60, 1, 1, false});
    // The first update revives and renames all five users, the second marks those above the limit
    // as deleted. For g = 7 the limit is 1 + 2 = 3: users 1 to 3 stay as "G7", 4 and 5 drop out.
    // Both updates are committed together.
    auto generation = [this](int g) {
        THLDBParams p;
        p.Add("last", Variant("G" + std::to_string(g)));
        Exec("update users set lastname = :last, storniert = null", p);
        THLDBParams cut;
        cut.Add("persnr", Variant(1 + g % 5));
        Exec("update users set storniert = :now where persnr > :persnr", cut);
        Commit();
    };
    // The cache is filled before the readers start, because they count an empty snapshot as
    // broken.
    generation(0);
    ASSERT_TRUE(HLLoadUserCache(C()));

    std::atomic<bool> stop{false};
    std::atomic<int> broken{0}, checks{0};
    // Takes the generation from the name behind the "G" and derives the size from it: "G7"
    // requires three entries. A mix of two generations fails on the name or on the size, and each
    // key must also match its record.
    auto whole = [](const THLLookupCache<std::string, THLCachedUserRec>::TSnapshot& s) {
        if (!s || s->empty()) return false;
        const std::string last = s->begin()->second.lastname;
        const int g = std::atoi(last.c_str() + 1);
        if (s->size() != static_cast<std::size_t>(1 + g % 5)) return false;
        for (const auto& [nr, rec] : *s)
            if (rec.lastname != last || rec.user_nr != nr) return false;
        return true;
    };
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            // Taken once at the thread's start and kept until its end, with size and name noted
            // separately for the final comparison.
            const auto held = HLUserCache().Snapshot();
            const std::size_t heldSize = held ? held->size() : 0;
            const std::string heldLast = held && !held->empty() ? held->begin()->second.lastname : "";
            // The condition is tested after the body, so each reader makes at least one check even
            // if it starts after the last reload. The minimum of four checks below relies on this.
            do {
                const auto s = HLUserCache().Snapshot();
                if (!whole(s)) ++broken;
                THLCachedUserRec rec;
                if (!HLUserCache().Find(Guid(1), rec)) ++broken; // user 1 is in every generation
                ++checks;
            } while (!stop.load());
            // whole comes first in the condition: it rejects a missing or empty snapshot before
            // held is dereferenced.
            if (!whole(held) || held->size() != heldSize || held->begin()->second.lastname != heldLast) ++broken;
        });
    for (int g = 1; g <= 60; ++g) {
        generation(g);
        // EXPECT and not ASSERT: an ASSERT would leave the function with the threads still
        // running, and destroying a joinable std::thread ends the program.
        EXPECT_TRUE(HLLoadUserCache(C()));
    }
    stop = true;
    // The readers use local variables by reference, so they have to be joined before the results
    // are read and the function returns.
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(broken.load(), 0);
    EXPECT_GE(checks.load(), 4);
    const auto last = HLUserCache().Snapshot();
    ASSERT_TRUE(whole(last));
    EXPECT_EQ(last->begin()->second.lastname, "G60");
    // 60 is divisible by 5, so the last generation consists of one user.
    EXPECT_EQ(last->size(), 1u + 60 % 5);
}

} // namespace hl::test::caches
