// The rules of a window's read that need no database: the master rule, the expansion after a filtered read, the
// slow-read notice and the booking-archive count query.
#include "screens/timestamps/HLTreeTimestampsRead.h"

#include "core/HLFuncsPassword.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hl::test::timestamps {

namespace {
// One GUID serves as project, client, workgroup, task and user alike: no case here looks a row up,
// so only its form counts.
const std::string kGuid = "{6A3F0C21-9D4B-4E85-B7A2-1C5E8F3D0B96}";
}

// Each case fills at most one master field, so a true result rests on that field alone. For
// clients, one GUID in the semicolon-separated list is enough, even behind an entry that is none;
// plain text alone does not count as a master.
TEST(TimestampsRead, NeedsAValidMaster) {
    const struct {
        const char* Name;
        std::function<void(TqdHLTreeTimestampsBase&)> Set;
        bool Expected;
    } cases[] = {
        {"none", [](auto&) {}, false},
        {"project", [](auto& l) { l.MasterProject_Nr = kGuid; }, true},
        {"main project", [](auto& l) { l.MasterParent_Project_Nr = kGuid; }, true},
        {"one of several clients", [](auto& l) { l.MasterClient_Nr = "x;" + kGuid; }, true},
        {"workgroup", [](auto& l) { l.MasterWorkgroup_Nr = kGuid; }, true},
        {"task", [](auto& l) { l.MasterTodo_Nr = kGuid; }, true},
        {"no GUID", [](auto& l) { l.MasterProject_Nr = "project"; }, false},
    };
    for (const auto& c : cases) {
        // A new list per case keeps a master set by one case from satisfying the next.
        TqdHLTreeTimestampsBase list;
        c.Set(list);
        EXPECT_EQ(HLTimestampsHasMaster(list), c.Expected) << c.Name;
    }
}

// Under a user filter the number of top-level rows decides, while a text filter or grouping by day
// expands even at 12 rows.
TEST(TimestampsRead, ExpandsEverythingAfterAFilteredRead) {
    const struct {
        const char* Name;
        std::function<void(TqdHLTreeTimestampsBase&)> Set;
        // Passed in by hand, as the list holds no rows here; the footer counts as one of them.
        int TopLevel;
        bool Expected;
    } cases[] = {
        {"no filter, by project", [](auto&) {}, 1, false},
        {"user filter, one row", [](auto& l) { l.FilterUser_Nr = kGuid; }, 1, true},
        {"user filter, two rows with the footer",
         [](auto& l) {
             l.FilterUser_Nr = kGuid;
             // Two top-level rows with a footer are one group plus the footer, so the single group
             // is opened.
             l.OptionsExt.Include(hltsShowFooter);
         },
         2, true},
        {"user filter, two rows without footer",
         [](auto& l) {
             l.FilterUser_Nr = kGuid;
             // Without the footer the same two rows are two groups, which stay as they are.
             l.OptionsExt.Exclude(hltsShowFooter);
         },
         2, false},
        {"user filter, three rows", [](auto& l) { l.FilterUser_Nr = kGuid; }, 3, false},
        {"text filter, many rows", [](auto& l) { l.FilterText = "Abnahme"; }, 12, true},
        {"by day", [](auto& l) { l.GroupBy = hlgbtsDate; }, 12, true},
    };
    for (const auto& c : cases) {
        TqdHLTreeTimestampsBase list;
        // Set before the case runs, so that the by-day case can replace it.
        list.GroupBy = hlgbtsProject;
        c.Set(list);
        EXPECT_EQ(HLTimestampsExpandAllAfterRead(list, c.TopLevel), c.Expected) << c.Name;
    }
}

// The notice is a head plus up to three hints, and a hint is dropped when the list already narrows
// in that way.
TEST(TimestampsRead, SlowReadNotice) {
    // The numbers come from the call below: 812 entries, and 65.4 seconds shown as 65.
    const std::string head = "Eine Zeitmessung hat ergeben, dass das Einlesen der 812 Zeiten vergleichsweise langsam "
                             "war. (65 Sek.)";
    // The introductory sentence belongs to this piece, so it disappears together with the date
    // hint, as in the case of this year.
    const std::string range =
        "\r\rUm die Anzeigegeschwindigkeit zu erhöhen können Sie z.B. \r\n\r\n- Den Datumsbereich einschränken. ";
    const std::string limit =
        "\r\r- Die Datensätze über die Filterfunktion \"Anzahl einzulesende Datensätze\" reduzieren.";
    const std::string visibility = "\r\rEinen großen Geschwindigkeitsvorteil bringt es auch wenn Sie über den Filter "
                                   "\"Sichtbarkeit\" nur die Ihnen zugeordneten Zeiten anzeigen lassen.";
    const struct {
        const char* Name;
        std::function<void(TqdHLTreeTimestampsBase&)> Set;
        double Seconds;
        std::string Expected;
    } cases[] = {
        {"65 seconds, nothing narrows", [](auto&) {}, 65.4, head + range + limit + visibility},
        {"3 seconds: none", [](auto&) {}, 3.0, ""},
        {"own entries only", [](auto& l) { l.Visibilitymode = hlvmOwn; }, 65.4, head + range + limit},
        {"a record limit with all dates", [](auto& l) { l.LimitRecordCount = 500; }, 65.4, head + range + visibility},
        {"a range of this month: none",
         [](auto& l) {
             l.SetFilterDate(hlfdDateThisMonth);
             // Assigned after SetFilterDate, so the range is March 2024 whatever the current date.
             // A month suppresses the whole notice despite the 65.4 seconds.
             l.FilterDateFrom = EncodeDate(2024, 3, 1);
             l.FilterDateTill = EncodeDate(2024, 3, 31);
         },
         65.4, ""},
        {"a range of this year",
         [](auto& l) {
             l.SetFilterDate(hlfdDateThisYear);
             // A full year still brings the notice, only without the advice to narrow the dates.
             l.FilterDateFrom = EncodeDate(2024, 1, 1);
             l.FilterDateTill = EncodeDate(2024, 12, 31);
         },
         65.4, head + limit + visibility},
    };
    for (const auto& c : cases) {
        TqdHLTreeTimestampsBase list;
        // The widest settings come first; each case then narrows from there.
        list.SetFilterDate(hlfdDateAll);
        list.Visibilitymode = hlvmAll;
        c.Set(list);
        EXPECT_EQ(HLTimestampsSlowReadText(list, 812, c.Seconds), c.Expected) << c.Name;
    }
}

TEST(TimestampsRead, BookingArchiveCountOfTheWorkgroup) {
    const THLListSQL all = HLTimestampsBookingArchiveCountSQL(hlwmMultiWorkgroup, kGuid);
    // Compared as a whole, including the trailing space.
    EXPECT_EQ(all.SQL, "select count(*) from bookingarchives where storniert is null ");
    const THLListSQL one = HLTimestampsBookingArchiveCountSQL(hlwmSingleworkgroup, kGuid);
    // Archives without a workgroup, whether null or the empty GUID, count for every workgroup.
    EXPECT_NE(one.SQL.find("workgroup_nr = :workgroup_nr or workgroup_nr is null or workgroup_nr = :emptyguid"),
              std::string::npos);
    EXPECT_EQ(one.SQL.find(kGuid), std::string::npos) << "bound, not written";
    // With no workgroup to bind, single-workgroup mode falls back to the unrestricted count.
    EXPECT_EQ(HLTimestampsBookingArchiveCountSQL(hlwmSingleworkgroup, "").SQL, all.SQL);
}

} // namespace hl::test::timestamps
