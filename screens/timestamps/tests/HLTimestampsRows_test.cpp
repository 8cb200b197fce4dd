// The tree of a time-entry list from sorted rows: the user level, the groups of each grouping with their texts,
// main projects above the sub-projects that follow them, the comment rule, entry records, images and group sums.
#include "screens/timestamps/HLTimestampsRows.h"

#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreMemTable.h"

#include <gtest/gtest.h>

namespace hl {

namespace {

// The fixture derives the first name from the user key: kU1 gives one name and any other key the
// second, so a third user would share the second name.
const std::string kU1 = "{00000000-0000-4000-8000-000000000001}", kU2 = "{00000000-0000-4000-8000-000000000002}";
// kMain is its own parent, kSub has kMain as parent, and kOther is a main project without
// sub-projects. The task case also uses kSub as a task key, where it only has to differ from
// kEmpty.
const std::string kMain = "{00000000-0000-4000-8000-000000000021}", kSub = "{00000000-0000-4000-8000-000000000022}",
                  kOther = "{00000000-0000-4000-8000-000000000023}";
const std::string kEmpty(HLEmptyGuid);

// Cases fill this by position, so reordering the members changes the meaning of every row below. A
// main project carries its own key in Parent as well, which is how its mainprojectname is found.
struct Row {
    std::string User, Project, Parent, Comment, Todo;
    // Day is a day of March 2024. State and Icon have defaults so that cases which don't test them
    // can stop after Minutes.
    int Day, Minutes, State = 0, Icon = 0;
    bool Running = false;
};

// The rows in the list's order, with every column the query gives (those not set are null).
class Rows {
public:
    // Columns come from the same list the screen code exposes, and they must all be defined before
    // the data set is created.
    explicit Rows(const std::vector<Row>& rows) {
        for (const THLReadColumn& c : HLTimestampRowColumns()) fTable.AddFieldDef(c.Name, c.Type);
        fTable.CreateDataSet();
        // Incremented before use, so the first row of every Rows object is {T61}, the next {T62},
        // and so on. The expected trees rely on this numbering.
        int n = 60;
        for (const Row& r : rows) {
            fTable.Insert();
            // Writes to the record that is currently being inserted, so it only makes sense
            // between Insert and Post.
            const auto set = [this](const char* f, const Variant& v) { fTable.FieldByName(f).SetValue(v); };
            set("user_nr", Variant(r.User));
            set("firstname", Variant(r.User == kU1 ? std::string("Anna") : std::string("Bert")));
            set("lastname", Variant(std::string("Muster")));
            set("times_nr", Variant("{T" + std::to_string(++n) + "}"));
            set("project_nr", Variant(r.Project));
            set("parent_project_nr", Variant(r.Parent));
            set("projectname", Variant(r.Project == kMain ? std::string("Haus") : std::string("Dach")));
            set("mainprojectname", Variant(r.Parent == kMain ? std::string("Haus") : std::string("Dach")));
            set("projectnumber", Variant(std::string(r.Project == kMain ? "P1" : "")));
            set("clientname", Variant(std::string("Bauherr")));
            set("clientid", Variant(7));
            set("comment", Variant(r.Comment));
            set("todo_nr", Variant(r.Todo.empty() ? kEmpty : r.Todo));
            set("todosubject", Variant(std::string("Planen")));
            set("todonumber", Variant(3));
            // Every entry starts at 8:00. A TDateTime counts in days, so minutes are divided by
            // 1440: 60 minutes add 1/24 and end at 9:00.
            const TDateTime from = EncodeDateTime(2024, 3, r.Day, 8, 0, 0);
            fTable.FieldByName("fromtime").SetAsDateTime(from);
            // A running entry has an end time of 0 but keeps its minutesneeded, which is why its
            // minutes still show up in the group sums.
            fTable.FieldByName("tilltime").SetAsDateTime(r.Running ? 0 : from + r.Minutes / 1440.0);
            set("minutesneeded", Variant(r.Minutes));
            set("accountmode", Variant(static_cast<int>(hlamInternalAndExternal)));
            set("getpricefrom", Variant(static_cast<int>(gpmProject)));
            set("billingunit", Variant(60));
            // 60 per unit of 60 minutes makes 1 per minute externally; the internal price below
            // makes 0.5 per minute.
            fTable.FieldByName("priceperbillingunit").SetAsCurrency(Currency::FromInt(60));
            set("billingunituser", Variant(60));
            fTable.FieldByName("priceperbillingunitinternaluser").SetAsCurrency(Currency::FromInt(30));
            set("state", Variant(r.State));
            set("icon", Variant(r.Icon));
            fTable.Post();
        }
    }
    // Builds the tree of the rows for the list.
    void Build(const TqdHLTreeTimestampsBase& list, THLTreeNodes& nodes) {
        // One builder takes the whole pass, because where an entry lands depends on the rows
        // before it.
        THLTimestampsTreeBuilder builder(list, nodes, THLTimestampRowServices(list.Env.Context.get(), nullptr));
        for (fTable.First(); !fTable.Eof(); fTable.Next()) builder.AddItem(fTable);
    }

private:
    THLMemTable fTable;
};

// The tree as indented lines: group texts, and entries as their key.
void Outline(const THLTreeNode& node, int depth, std::vector<std::string>& lines) {
    // Depth first, in child order; the root itself gives no line, so its children start without
    // indentation.
    for (const auto& child : node.Children) {
        // The record is used unchecked: every node below the root must carry one.
        const TTimestampRec* rec = HLTimestampRecOf(child.get());
        std::string text = rec->nodetype == nttsTimestamp ? rec->times_nr
                           : rec->nodetype == nttsUser    ? "U " + rec->username
                                                          : rec->groupbytext;
        lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + text);
        Outline(*child, depth + 1, lines);
    }
}

// The table and the builder are gone once Build's statement ends, so the texts read by Outline
// must be held by the nodes themselves.
std::vector<std::string> Tree(const std::vector<Row>& rows, TqdHLTreeTimestampsGroupBy groupBy, bool byUser) {
    TqdHLTreeTimestampsBase list;
    list.GroupBy = groupBy;
    list.GroupByUser = byUser;
    THLTreeNodes nodes;
    Rows(rows).Build(list, nodes);
    std::vector<std::string> lines;
    Outline(nodes.Root(), 0, lines);
    return lines;
}

} // namespace

TEST(TimestampsRows, Groupings) {
    // The second user's only entry is in the sub-project. With no main project group above it
    // there, it stands directly below the user with its full path.
    const std::vector<Row> projectRows = {{kU1, kMain, kMain, "a", "", 4, 60},
                                          {kU1, kSub, kMain, "b", "", 4, 30},
                                          {kU1, kOther, kOther, "c", "", 5, 15},
                                          {kU2, kSub, kMain, "d", "", 6, 45}};
    // Groups form from neighbouring rows, not from equal keys overall: by main project, Haus
    // appears twice because {T63} lies between. In the long comments, 76 + 4 = 80 characters stay
    // whole, while 81 are cut to 77 plus three dots, again 80.
    const struct {
        const char* Name;
        std::vector<Row> Rows;
        TqdHLTreeTimestampsGroupBy GroupBy;
        bool ByUser;
        std::vector<std::string> Tree;
    } cases[] = {
        {"none", projectRows, hlgbtsNone, false, {"{T61}", "{T62}", "{T63}", "{T64}"}},
        {"users",
         projectRows,
         hlgbtsNone,
         true,
         {"U Anna Muster", "  {T61}", "  {T62}", "  {T63}", "U Bert Muster", "  {T64}"}},
        // The sub-project nests under its main project only when it follows it directly.
        {"projects",
         projectRows,
         hlgbtsProject,
         true,
         {"U Anna Muster", "  Bauherr » [P1] Haus", "    {T61}", "    Bauherr » Haus » Dach", "      {T62}",
          "  Bauherr » Dach", "    {T63}", "U Bert Muster", "  Bauherr » Haus » Dach", "    {T64}"}},
        {"main projects",
         projectRows,
         hlgbtsParentProject,
         false,
         {"Bauherr » Haus", "  {T61}", "  {T62}", "Bauherr » Dach", "  {T63}", "Bauherr » Haus", "  {T64}"}},
        {"days",
         projectRows,
         hlgbtsDate,
         false,
         {"04.03.2024 Montag", "  {T61}", "  {T62}", "05.03.2024 Dienstag", "  {T63}", "06.03.2024 Mittwoch",
          "  {T64}"}},
        {"weeks", projectRows, hlgbtsWeek, false, {"KW 10 / 2024", "  {T61}", "  {T62}", "  {T63}", "  {T64}"}},
        {"months", projectRows, hlgbtsMonth, false, {"März 2024", "  {T61}", "  {T62}", "  {T63}", "  {T64}"}},
        // An empty comment joins the group before it; at the start it stays at the user level.
        {"comments",
         {{kU1, kMain, kMain, " ", "", 4, 10}, {kU1, kMain, kMain, "x", "", 4, 10}, {kU1, kMain, kMain, "", "", 4, 10}},
         hlgbtsComment,
         true,
         {"U Anna Muster", "  {T61}", "  x", "    {T62}", "    {T63}"}},
        {"tasks",
         {{kU1, kMain, kMain, "", "", 4, 10}, {kU1, kMain, kMain, "", kSub, 4, 10}},
         hlgbtsTodo,
         false,
         {"< ohne Aufgabe >", "  {T61}", "[3] Planen", "  {T62}"}},
        {"states",
         {{kU1, kMain, kMain, "", "", 4, 10, 0}, {kU1, kMain, kMain, "", "", 4, 10, 1}},
         hlgbtsTimestampState,
         false,
         {"Verrechnen", "  {T61}", "Nicht verrechnen", "  {T62}"}},
        {"locations", {{kU1, kMain, kMain, "", "", 4, 10}}, hlgbtsLocation, false, {"< ohne Ort >", "  {T61}"}},
        // Captions are cut by characters: an umlaut stays whole.
        {"long comments",
         {{kU1, kMain, kMain, std::string(76, 'a') + "äöüß", "", 4, 10},
          {kU1, kMain, kMain, std::string(76, 'a') + "äöüßx", "", 4, 10}},
         hlgbtsComment,
         false,
         {std::string(76, 'a') + "äöüß", "  {T61}", std::string(76, 'a') + "ä...", "  {T62}"}},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the name tells which one failed.
    for (const auto& c : cases) EXPECT_EQ(Tree(c.Rows, c.GroupBy, c.ByUser), c.Tree) << c.Name;
}

// Group sums: minutes of all entries, the external price only of charged ones; images: the type's icon above 9,
// 0 for a running entry.
TEST(TimestampsRows, SumsAndImages) {
    TqdHLTreeTimestampsBase list;
    list.GroupBy = hlgbtsDate;
    list.GroupByUser = false;
    THLTreeNodes nodes;
    // The last values are state, icon and running: a charged entry, an uncharged one and a charged
    // running one.
    Rows({{kU1, kMain, kMain, "", "", 4, 60, 0, 12},
          {kU1, kMain, kMain, "", "", 4, 30, hltssDontAccount, 5},
          {kU1, kMain, kMain, "", "", 4, 15, 0, 12, true}})
        .Build(list, nodes);
    // Must be an ASSERT, since the next line indexes the first child.
    ASSERT_EQ(nodes.Root().Children.size(), 1U);
    const THLTreeNode& day = *nodes.Root().Children[0];
    const TTimestampRec* sum = HLTimestampRecOf(&day);
    // 60 + 30 + 15: the uncharged and the running entry both count.
    EXPECT_EQ(sum->MinutesNeeded, 105);
    // 60 + 15 at 1 per minute; the 30 uncharged minutes are left out.
    EXPECT_EQ(sum->PriceExtern, Currency::FromInt(75));
    // 105 minutes at 0.5: the internal price includes the uncharged entry.
    EXPECT_EQ(sum->PriceIntern, Currency::FromDouble(52.5));
    EXPECT_EQ(day.Children[0]->ImageIndex, 12);
    // Icon 5 is not above 9, so the entry gets no image.
    EXPECT_EQ(day.Children[1]->ImageIndex, -1);
    // Running wins over the icon 12 that this row also has.
    EXPECT_EQ(day.Children[2]->ImageIndex, 0);
    EXPECT_EQ(day.Children[0]->Key, "{T61}");
    const TTimestampRec* entry = HLTimestampRecOf(day.Children[0].get());
    // Project and user texts are filled in the entry even though the list groups by neither.
    EXPECT_EQ(entry->fullprojectname, "Bauherr » [P1] Haus");
    EXPECT_EQ(entry->username, "Anna Muster");
    EXPECT_EQ(entry->PriceExtern, Currency::FromInt(60));
}

} // namespace hl
