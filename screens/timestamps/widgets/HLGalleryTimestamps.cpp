// The gallery pages of the time-entry lists: a week of fixture entries of two users in the list widget, grouped by
// project under the users, and by day.
#include "data/HLFuncsDBCoreMemTable.h"
#include "screens/timestamps/HLTreeTimestamps.h"
#include "ui/gallery/HLGallery.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <algorithm>
#include <memory>

namespace hl {

namespace {

// One gallery page's list with all it depends on. Members are destroyed in reverse order, so
// Binding goes before the List and Core it was built on, and Store, to which Core keeps a pointer,
// goes last. Keep that order when adding members.
struct TTimestampsDemo {
    TqdMemIniFile Store;
    TqdHLListCore Core;
    TqdHLTreeTimestampsBase List;
    std::unique_ptr<THLTimestampsListBinding> Binding;
    THLMemTable Rows;
};

// The rows as the query sorts them: by user and start, or by start alone.
void FillRows(THLMemTable& t, bool byUser) {
    // Each name used with FieldByName below has to be defined here with a fitting type; a new
    // column needs an entry in both places.
    for (const auto& [name, type] :
         std::vector<std::pair<const char*, TFieldType>>{{"user_nr", TFieldType::ftString},
                                                         {"firstname", TFieldType::ftString},
                                                         {"lastname", TFieldType::ftString},
                                                         {"times_nr", TFieldType::ftString},
                                                         {"project_nr", TFieldType::ftString},
                                                         {"parent_project_nr", TFieldType::ftString},
                                                         {"projectname", TFieldType::ftString},
                                                         {"mainprojectname", TFieldType::ftString},
                                                         {"projectnumber", TFieldType::ftString},
                                                         {"clientname", TFieldType::ftString},
                                                         {"comment", TFieldType::ftString},
                                                         {"location", TFieldType::ftString},
                                                         {"fromtime", TFieldType::ftDateTime},
                                                         {"tilltime", TFieldType::ftDateTime},
                                                         {"minutesneeded", TFieldType::ftInteger},
                                                         {"minutespause", TFieldType::ftInteger},
                                                         {"manualentry", TFieldType::ftInteger},
                                                         {"accountmode", TFieldType::ftInteger},
                                                         {"getpricefrom", TFieldType::ftInteger},
                                                         {"billingunit", TFieldType::ftInteger},
                                                         {"priceperbillingunit", TFieldType::ftCurrency},
                                                         {"billingunituser", TFieldType::ftInteger},
                                                         {"priceperbillingunitinternaluser", TFieldType::ftCurrency},
                                                         {"state", TFieldType::ftInteger}})
        t.AddFieldDef(name, type);
    // The definitions take effect here, so all fields have to be added before this call and rows
    // only after it.
    t.CreateDataSet();
    const std::string anna = "{00000000-0000-4000-8000-000000000001}", bert = "{00000000-0000-4000-8000-000000000002}";
    const std::string haus = "{00000000-0000-4000-8000-000000000021}", dach = "{00000000-0000-4000-8000-000000000022}",
                      hof = "{00000000-0000-4000-8000-000000000023}";
    // One fixture entry. Day is a day of March 2024, Minutes is the working time without the
    // break, and Pause comes on top of it when the end is worked out.
    struct TRow {
        std::string User, Project, Parent;
        int Day, Hour, Minute, Minutes, Pause;
        const char *Comment, *Location;
        int State;
        bool Added;
    };
    // The literal order is already by user and then by start, and the page grouped by user relies
    // on it because nothing sorts the rows in that case. A new row has to be put in its place.
    std::vector<TRow> rows = {
        {anna, haus, haus, 4, 8, 0, 150, 0, "Baubesprechung mit dem Bauherrn", "Büro", 0, false},
        {anna, dach, haus, 4, 10, 30, 90, 15, "Dachstuhl aufmessen", "Baustelle", 0, false},
        {anna, dach, haus, 5, 22, 0, 480, 0, "Nachtarbeit Abdichtung", "Baustelle", 0, true},
        {anna, hof, hof, 6, 9, 0, 45, 0, "Pflaster abnehmen", "Hof", 1, false},
        {bert, haus, haus, 4, 7, 30, 240, 30, "Rohbau Erdgeschoss", "Baustelle", 2, false},
        {bert, hof, hof, 7, 13, 0, 120, 0, "Zufahrt planen", "Büro", 0, false},
    };
    if (!byUser)
        std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) {
            // Day, hour and minute form one number that compares like the time itself: Bert on the
            // 4th at 07:30 gives 40730 and comes before Anna at 08:00 with 40800. The month is
            // left out because all rows share it.
            return a.Day * 10000 + a.Hour * 100 + a.Minute < b.Day * 10000 + b.Hour * 100 + b.Minute;
        });
    // Counted up before use, so the keys end in 101 to 106. Three digits complete the last group
    // of twelve; the counter must not pass 999. Numbers follow the sorted order, so Bert's entry
    // of 07:30 is 105 on the page by user and 101 on the page by day.
    int n = 100;
    for (const auto& r : rows) {
        // Opens a new row that the Post at the end of the loop stores; all fields are set between
        // the two.
        t.Insert();
        const auto set = [&t](const char* f, const Variant& v) { t.FieldByName(f).SetValue(v); };
        set("user_nr", Variant(r.User));
        set("firstname", Variant(std::string(r.User == anna ? "Anna" : "Bert")));
        set("lastname", Variant(std::string(r.User == anna ? "Berger" : "Krämer")));
        set("times_nr", Variant("{00000000-0000-4000-8000-000000000" + std::to_string(++n) + "}"));
        set("project_nr", Variant(r.Project));
        set("parent_project_nr", Variant(r.Parent));
        set("projectname", Variant(std::string(r.Project == haus   ? "Neubau Haus"
                                               : r.Project == dach ? "Dach"
                                                                   : "Hof")));
        set("mainprojectname", Variant(std::string(r.Parent == haus ? "Neubau Haus" : "Hof")));
        set("projectnumber", Variant(std::string(r.Project == haus ? "2024-07" : "")));
        set("clientname", Variant(std::string("Familie Lindner")));
        set("comment", Variant(std::string(r.Comment)));
        set("location", Variant(std::string(r.Location)));
        const TDateTime from = EncodeDateTime(2024, 3, r.Day, r.Hour, r.Minute, 0);
        t.FieldByName("fromtime").SetAsDateTime(from);
        // A TDateTime counts days, so minutes are divided by 1440. The entry of 10:30 with 90
        // minutes and a break of 15 ends at 12:15; the one of 22:00 with 480 minutes ends at 06:00
        // on the next day, which gives the list an entry across midnight.
        t.FieldByName("tilltime").SetAsDateTime(from + (r.Minutes + r.Pause) / 1440.0);
        set("minutesneeded", Variant(r.Minutes));
        set("minutespause", Variant(r.Pause));
        set("manualentry", Variant(r.Added ? 1 : 0));
        set("accountmode", Variant(static_cast<int>(hlamInternalAndExternal)));
        set("getpricefrom", Variant(static_cast<int>(gpmProject)));
        set("billingunit", Variant(15));
        // Prices go through the currency setter instead of the set helper, in keeping with the
        // ftCurrency type of their fields.
        t.FieldByName("priceperbillingunit").SetAsCurrency(Currency::FromDouble(23.75));
        set("billingunituser", Variant(60));
        t.FieldByName("priceperbillingunitinternaluser").SetAsCurrency(Currency::FromInt(42));
        set("state", Variant(r.State));
        t.Post();
    }
}

// Builds one page: settings first, then the binding, the rows, and last the tree that shows them.
// The flag byUser steers grouping, the username column and the row order together, so that the
// rows arrive in the order the groups expect.
QWidget* TimestampList(TqdHLTreeTimestampsGroupBy groupBy, bool byUser) {
    // Held by pointer because the vector may move its elements as it grows, while the tree, the
    // binding and the lambda below keep references into a demo.
    static std::vector<std::unique_ptr<TTimestampsDemo>> demos; // the lists live as long as the gallery
    demos.push_back(std::make_unique<TTimestampsDemo>());
    TTimestampsDemo& d = *demos.back();
    // Answers yes to every right, so the page depends on no logged-in user.
    d.List.Env.HasRight = [](const std::string&) { return true; };
    d.List.GroupBy = groupBy;
    d.List.GroupByUser = byUser;
    d.List.ColumnsAvailable.Include(hltsLocation);
    d.List.ColumnsAvailable.Exclude(hltsPricegroupname);
    d.List.ColumnsAvailable.Exclude(hltsActions);
    d.List.ColumnsAvailable.Exclude(hltsActivity);
    // The users are already the group headings here, so a column with their names would repeat
    // them.
    if (byUser) d.List.ColumnsAvailable.Exclude(hltsUsername);
    d.Core.SetTreeGUID("{3C1E7A52-5B0D-4F7E-9D61-2A8E6C0B4D17}");
    // The core gets the demo's own store, so the two pages do not share one.
    d.Core.Store = &d.Store;
    d.Core.Toolbars.MainCaptions = true;
    d.Binding = std::make_unique<THLTimestampsListBinding>(d.Core, d.List, THLTimestampRowServices{});
    FillRows(d.Rows, byUser);
    auto* tree = new TqdHLCustomTree(d.Core);
    tree->Initialize(0);
    // The tree already stands on the core, so the rows are filled inside the model's Change and
    // not behind its back. Initialize has to come before.
    tree->Model().Change([&d] { d.Binding->Fill(d.Rows); });
    tree->ShowState();
    // Created without a parent, so the caller has to take the widget over.
    return tree;
}

std::vector<THLGalleryEntry> TimestampEntries() {
    return {{"list_timestamps_projects", QSize(980, 420), [] { return TimestampList(hlgbtsProject, true); }},
            {"list_timestamps_days", QSize(980, 420), [] { return TimestampList(hlgbtsDate, false); }}};
}

// Constructed during static initialisation. It receives the function itself and not its result,
// and the entries in turn hold lambdas, so no widget is created at this point.
const THLGalleryPages pages(&TimestampEntries);

} // namespace

} // namespace hl
