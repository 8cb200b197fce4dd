// The task list's read rules without a database: the pace of the progress event and of the Escape test, the
// notice after a slow read, the master rule.
#include "screens/tasks/HLTreeTodoRead.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

// The rows pin the progress step at 10 for counts up to 999 and at 100 from a count of 1000:
// counter 10 is due out of 50 but not out of 1000, and 1010 out of 5000 is not due either. The
// Escape test takes the counter alone. It is due at 200 and 300, but not yet at 100.
TEST(TodoListRead, ProgressAndEscapePace) {
    const struct {
        int Counter, Count;
        bool Progress, Escape;
    } cases[] = {{1, 50, false, false},   {10, 50, true, false},     {15, 50, false, false},   {100, 50, true, false},
                 {200, 999, true, true},  {210, 999, true, false},   {10, 1000, false, false}, {100, 1000, true, false},
                 {300, 5000, true, true}, {1010, 5000, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(HLTodoProgressDue(c.Counter, c.Count), c.Progress) << c.Counter << " of " << c.Count;
        EXPECT_EQ(HLTodoEscapeDue(c.Counter), c.Escape) << c.Counter;
    }
}

// Two things decide the text: the read must take longer than 5 seconds, and at least one filter
// must be left wide. With both met, the head comes first and the hints follow in the fixed order
// done, search, limit, own, each only if its filter applies.
TEST(TodoListRead, SlowReadNotice) {
    // The 40 is the task count passed in the loop below, and 65 seconds appear as plain seconds,
    // not as minutes.
    const std::string head = "Eine Zeitmessung hat ergeben, dass das Einlesen der 40 Aufgaben vergleichsweise langsam "
                             "war. (65 Sek.)\r\n\r\nUm die Anzeigegeschwindigkeit zu erhöhen können Sie z.B. \r\r- Den "
                             "Datumsbereich einschränken. ";
    const std::string done = "\r\n\r\n- Die erledigten 3 Aufgaben über den Filter \"Status\" ausblenden";
    const std::string search = "\r\n\r\n- Die Suche nach einem Suchbegriff im Aufgabentext kann ebenfalls die Dauer "
                               "der Suche erheblich verzögern.";
    const std::string limit =
        "\r\n\r\n- Die Datensätze über die Filterfunktion \"Anzahl einzulesende Datensätze\" reduzieren.";
    const std::string own = "\r\n\r\nEinen großen Geschwindigkeitsvorteil bringt es auch wenn Sie über den Filter "
                            "\"Sichtbarkeit\" nur die Ihnen zugeordneten Aufgaben anzeigen lassen.";
    // Every filter narrowing the list: a date range, the open tasks, own tasks, a record limit.
    const auto narrow = [](TqdHLTreeTodoBase& l) {
        l.FilterDateFrom = 45000;
        l.FilterState = hlfstdOpen;
        l.Visibilitymode = hlvmOwn;
        l.LimitRecordCount = 100;
    };
    // Apart from the first two rows and the two that use the defaults, each case starts from
    // narrow and widens single filters, so the expected text shows what that one filter adds.
    const struct {
        const char* Name;
        int Seconds, Done;
        std::function<void(TqdHLTreeTodoBase&)> Set;
        std::string Expected;
    } cases[] = {
        {"4 seconds", 4, 3, nullptr, ""},
        {"5 seconds", 5, 3, nullptr, ""},
        {"everything narrowed", 65, 3, narrow, ""},
        {"all defaults", 65, 3, nullptr, head + done + limit + own},
        {"no done tasks", 65, 0, nullptr, head + limit + own},
        {"only the date range missing", 65, 0,
         [&](TqdHLTreeTodoBase& l) {
             narrow(l);
             // A start date of 0 counts as no date range. It adds no hint of its own, because the
             // advice on the date range is already part of the head.
             l.FilterDateFrom = 0;
         },
         head},
        {"all states", 65, 0,
         [&](TqdHLTreeTodoBase& l) {
             narrow(l);
             // Showing all states is enough to bring up the notice, but the hint on done tasks
             // needs a done count above 0. With 0 done tasks just the head remains.
             l.FilterState = hlfstdAll;
         },
         head},
        {"done ones", 65, 3,
         [&](TqdHLTreeTodoBase& l) {
             narrow(l);
             l.FilterState = hlfstdDone;
         },
         head + done},
        {"a search, all visible", 65, 0,
         [&](TqdHLTreeTodoBase& l) {
             narrow(l);
             l.FilterText = "Dach";
             l.Visibilitymode = hlvmAll;
         },
         head + search + own},
        {"no record limit", 65, 0,
         [&](TqdHLTreeTodoBase& l) {
             narrow(l);
             l.LimitRecordCount = 0;
         },
         head + limit},
    };
    for (const auto& c : cases) {
        TqdHLTreeTodoBase list;
        // A nullptr Set becomes an empty std::function, and calling that would throw, so the cases
        // with default filters skip the call.
        if (c.Set) c.Set(list);
        EXPECT_EQ(HLTodoSlowReadText(list, 40, c.Done, c.Seconds), c.Expected) << c.Name;
    }
}

TEST(TodoListRead, MasterIsAProjectOrAClient) {
    TqdHLTreeTodoBase list;
    EXPECT_FALSE(HLTodoHasMaster(list));
    list.MasterParentProject_Nr = "{7A3E2B10-0000-4000-8000-000000000001}";
    // A parent project alone, even with a well-formed number, does not make a master.
    EXPECT_FALSE(HLTodoHasMaster(list));
    list.MasterClient_Nr = "kein Schlüssel";
    // Text that is not a GUID is treated like a missing client, so being non-empty is not enough.
    EXPECT_FALSE(HLTodoHasMaster(list));
    list.MasterClient_Nr = "{7A3E2B10-0000-4000-8000-000000000002}";
    EXPECT_TRUE(HLTodoHasMaster(list));
    // The client is cleared first so that the project number has to satisfy the rule by itself.
    list.MasterClient_Nr.clear();
    list.MasterProject_Nr = "{7A3E2B10-0000-4000-8000-000000000003}";
    EXPECT_TRUE(HLTodoHasMaster(list));
}

} // namespace

} // namespace hl
