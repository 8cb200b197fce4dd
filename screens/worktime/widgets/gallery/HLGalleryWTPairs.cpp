// The gallery pages of the clock-stamp pairs list: a month of one employee's pairs grouped by day (with breaks, a
// pair left open, today's running pair and one without employment), and two employees grouped by employee.
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/worktime/widgets/qdWTPairsTree.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QLabel>

#include <memory>

namespace hl {

namespace {

const std::string kAnna = kHLGalleryAnna, kBert = kHLGalleryBen;
// A fixed Thursday. Month() and the clock in PairsList both derive from it, so the open and the
// running pair move along when it is changed.
const TDateTime kToday = EncodeDate(2026, 3, 19);

// Builds one pair from minutes since midnight: 480 to 720 is 8:00 to 12:00 with a duration of 4
// hours. A negative end means the pair is open, and both end time and duration are then 0.
TWorktimestampPairRec Pair(const std::string& user, const std::string& name, TDateTime day, int fromMinutes,
                           int tillMinutes, TWTStampMode mode = wtsmWorktime) {
    // Static, so numbers go on across users and pages and don't repeat. The base of 100000000000
    // keeps the last id group at twelve digits.
    static int counter = 0;
    TWorktimestampPairRec r;
    r.worktimestamp_pair_nr = "{00000000-0000-4000-9000-" + std::to_string(100000000000 + ++counter) + "}";
    // A pair carries the number of its first stamp.
    r.worktimestamp_from_Nr = r.worktimestamp_pair_nr;
    r.user_nr = user;
    r.username = name;
    r.itemdate = day;
    r.fromtime = day + fromMinutes / 1440.0;
    r.tilltime = tillMinutes < 0 ? 0 : day + tillMinutes / 1440.0;
    r.duration = tillMinutes < 0 ? 0 : (tillMinutes - fromMinutes) / 60.0;
    r.stampmode = mode;
    // Days whose number divides by 3 get the workshop, the others the office, so the column shows
    // both; breaks have no workplace.
    r.workplacename = mode == wtsmPause ? "" : (static_cast<int>(day) % 3 == 0 ? "Werkstatt" : "Büro");
    r.workplace_nr = r.workplacename.empty() ? "" : "{W}";
    return r;
}

// Every working day of March 2026 up to today: 8:00-12:00, a break, 12:30-16:45; yesterday left open.
std::vector<TWorktimestampPairRec> Month(const std::string& user, const std::string& name) {
    std::vector<TWorktimestampPairRec> pairs;
    // Steps in whole days, so the comparisons with == below are exact.
    for (TDateTime day = EncodeDate(2026, 3, 2); day <= kToday; day += 1) {
        // 1 is Sunday and 7 is Saturday.
        if (DayOfWeek(day) == 1 || DayOfWeek(day) == 7) continue;
        // Today has a single pair from 8:00 without an end, marked as running with a virtual end.
        if (day == kToday) {
            TWorktimestampPairRec running = Pair(user, name, day, 8 * 60, -1);
            running.iscurrenttimestamp = running.isvirtual_till = true;
            running.nodeimageindex = 14;
            pairs.push_back(running);
            continue;
        }
        // Yesterday is open too, but without the running marks, which is what sets it apart from
        // today.
        if (day == kToday - 1) {
            pairs.push_back(Pair(user, name, day, 7 * 60 + 45, -1));
            continue;
        }
        TWorktimestampPairRec morning = Pair(user, name, day, 8 * 60, 12 * 60);
        if (day == EncodeDate(2026, 3, 10)) {
            morning.comment = "Kundentermin in Leipzig";
            morning.ismanualentry = true;
        }
        pairs.push_back(morning);
        // On 12 March the break ends at 12:10. Its 10 minutes fall short of the 30 that PairsList
        // sets as minimum, while the afternoon still starts at 12:30.
        pairs.push_back(
            Pair(user, name, day, 12 * 60, day == EncodeDate(2026, 3, 12) ? 12 * 60 + 10 : 12 * 60 + 30, wtsmPause));
        pairs.push_back(Pair(user, name, day, 12 * 60 + 30, 16 * 60 + 45));
    }
    return pairs;
}

// Shows the fixture pairs in a tree, with filter and grouping set by hand to match them. The clock
// is set first, to 10:15 today, which lies after the running pair's start at 8:00.
QWidget* PairsList(int groupBy, bool twoUsers) {
    HLGallerySetClock(kToday + EncodeTime(10, 15, 0, 0));
    THLADConnection* database = HLGalleryMemoryPagesDatabase();
    if (!database) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    // Anna logged in with her rights group: the stamp pairs, entering, changing and deleting them.
    const auto anna = HLGalleryLogIn(
        *database, kAnna,
        {hlrights::ViewWorktime, hlrights::AddWorktime, hlrights::EditWorktime, hlrights::DeleteWorktime});
    auto* tree = new TqdWTPairsTree;
    HLConnect(tree, &QObject::destroyed, [anna] {}); // the login lives as long as its list
    // Connect supplies the commands that the next lines configure; Register follows once options,
    // filter and grouping are set.
    THLWTPairsListCommands& commands = tree->Connect(anna->User.Context(), *database);
    commands.ListOptions.ShowGroupBy = true;
    commands.FilterDate = hlfdDateThisMonth;
    commands.GroupBy = groupBy;
    THLWTPairsListBinding& b = tree->Binding();
    // Several users are joined by a semicolon in one string.
    b.Filter.MasterUser_Nr = twoUsers ? kAnna + ";" + kBert : kAnna;
    b.Filter.FilterDateFrom = EncodeDate(2026, 3, 1);
    b.Filter.FilterDateTill = EncodeDate(2026, 3, 31);
    // The same value as in commands.GroupBy; the two have to agree.
    b.Filter.GroupBy = groupBy;
    if (twoUsers) {
        b.ColumnsAvailable[wtwtspUsername] = true;
        b.ColumnsAvailable[wtwtspWorkplace] = true;
    }
    // Replaces the lookup with a fixed 30 minutes for whatever user and day.
    b.MinimumBreak = [](THLADConnection&, const std::string&, TDateTime) { return TWTMinimumBreak{30, true}; };
    commands.Register();
    tree->Tree().Initialize(0);
    std::vector<TWorktimestampPairRec> pairs = Month(kAnna, "Anna Berger");
    if (twoUsers) {
        for (TWorktimestampPairRec& r : Month(kBert, "Bert Krämer")) {
            // Marks Bert's pairs of 2 and 3 March, the working days before the 4th, as lying
            // outside an employment.
            r.hasnoemployment = r.itemdate < EncodeDate(2026, 3, 4);
            pairs.push_back(r);
        }
    }
    // Filling and expanding are done in one change of the rows; expanding needs the groups that
    // ShowPairs creates.
    tree->Tree().ChangeRows([&] {
        b.ShowPairs(tree->Core(), pairs, std::string());
        tree->Core().FullExpand();
    });
    tree->Tree().ShowState();
    return tree;
}

// The wider second page makes room for the two columns that PairsList adds for two users.
std::vector<THLGalleryEntry> WorktimePairsEntries() {
    return {
        {"WTPairsListByDay", QSize(820, 560), [] { return PairsList(wtgbwtspDay, false); }},
        {"WTPairsListByEmployee", QSize(1000, 560), [] { return PairsList(wtgbwtspUser, true); }},
    };
}

// Passes the function's address at program start; the trees are built later by the lambdas.
const THLGalleryPages pages(&WorktimePairsEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
