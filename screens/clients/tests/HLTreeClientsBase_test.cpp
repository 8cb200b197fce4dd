// labels: unit
// The client list model without a database: its header, grouping, sort order, user parameters, the sort rules of its
// rows and its answers to the item-changed broadcast.
#include "screens/clients/HLClientsExport.h"
#include "screens/clients/HLClientsRows.h"
#include "screens/clients/HLContactDialog.h"
#include "screens/clients/HLTreeClients.h"
#include "screens/clients/HLTreeClientsBase.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "tests/support/HLTestDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace hl {
namespace {

// A context without a database: system settings of its own with the workgroup mode, the price-table module
// switch.
std::shared_ptr<const THLDesktopContext> ContextWith(THLWorkgroupMode mode, bool pricetables) {
    // Settings and context live in one heap object because the context keeps a plain pointer to
    // the settings.
    struct TOwned {
        TSysConfiguration Sys;
        THLDesktopContext Context;
    };
    auto owned = std::make_shared<TOwned>();
    owned->Sys.WorkgroupMode = mode;
    owned->Context.Settings.System = &owned->Sys;
    owned->Context.Modules.Pricetables = pricetables;
    // The returned pointer shares ownership of the whole bundle but points at the context inside
    // it. The settings therefore live as long as any copy of the pointer does.
    return std::shared_ptr<const THLDesktopContext>(owned, &owned->Context);
}

THLClientsEnvironment Env(THLWorkgroupMode mode = hlwmOff, bool pricetables = false) {
    THLClientsEnvironment env;
    env.Context = ContextWith(mode, pricetables);
    // The four names cover the cases of a user field: a plain name, one hidden by a leading
    // underscore, an empty one that gets a numbered caption such as "Benutzerdefiniert 3", and the
    // fields beyond the end of the list, which count as not defined.
    env.UserFields = {"Farbe", "_Intern", "", "Region"};
    return env;
}

TEST(TreeClientsBase, HeaderColumns) {
    TqdHLTreeClientsBase list(Env());
    // Sets bits 0 to 17, so all of those columns are available. A column found invisible below is
    // thus hidden by a rule, such as workgroups being off, and not by this set.
    list.ColumnsAvailable = TqdHLTreeClientsColumns::FromBits(0x3FFFF);
    THLTreeColumns columns;
    list.DeclareColumns(columns);
    // Ends the test on a wrong size, because the loop below indexes the columns without a check.
    ASSERT_EQ(columns.size(), static_cast<std::size_t>(kHLClientsColumnCount));
    const struct {
        int Column;
        const char* Caption;
        int Width, Min, Max;
        bool Visible;
    } cases[] = {
        {hlclClientId, "Kundennr.", 100, 50, 150, true},
        {hlclClientname, "Kundenname", 185, 100, 10000, true},
        {hlclComment, "Kommentar", 200, 50, 10000, true},
        {hlclSecuritylevel, "Sicherh.", 100, 100, 10000, true},
        {hlclMainworkgroup, "Hauptarbeitsgruppe", 200, 100, 10000, false}, // workgroups off
        {hlclCurrency, "Währung", 80, 80, 10000, true},
        {hlclDateCreated, "Erstellt", 80, 40, 120, true},
        {hlclUserDefined1, "Farbe", 120, 50, 10000, true},
        {hlclUserDefined1 + 1, "Intern", 120, 50, 10000, false}, // hidden by its underscore
        {hlclUserDefined1 + 2, "Benutzerdefiniert 3", 120, 50, 10000, true},
        {hlclUserDefined1 + 4, "", 120, 50, 10000, false}, // not defined
        {hlclContactname, "Ansprechpartner", 120, 10, 10000, true},
    };
    for (const auto& c : cases) {
        const THLTreeColumn& col = columns[static_cast<std::size_t>(c.Column)];
        EXPECT_EQ(col.Caption, c.Caption) << c.Column;
        EXPECT_EQ(col.Width, c.Width) << c.Column;
        EXPECT_EQ(col.MinWidth, c.Min) << c.Column;
        EXPECT_EQ(col.MaxWidth, c.Max) << c.Column;
        EXPECT_EQ(col.Visible, c.Visible) << c.Column;
    }
    // The default columns: number, name, comment, level (and the workgroup with workgroups).
    TqdHLTreeClientsBase plain(Env());
    // The vector still holds the header of the first list, which had more visible columns. The
    // counts of 4 and 5 are right only because DeclareColumns replaces the old content instead of
    // adding to it.
    plain.DeclareColumns(columns);
    EXPECT_EQ(HLVisibleColumnsCount(columns), 4);
    TqdHLTreeClientsBase grouped(Env(hlwmMultiWorkgroup));
    grouped.DeclareColumns(columns);
    EXPECT_EQ(HLVisibleColumnsCount(columns), 5);
    // The chooser: no workgroup column without workgroups, no undefined user field.
    EXPECT_FALSE(plain.ColumnOffered(hlclMainworkgroup));
    EXPECT_TRUE(grouped.ColumnOffered(hlclMainworkgroup));
    // The underscore hides a field at first but does not take it out of the chooser, unlike a
    // field that is not defined.
    EXPECT_TRUE(plain.ColumnOffered(hlclUserDefined1 + 1));
    EXPECT_FALSE(plain.ColumnOffered(hlclUserDefined1 + 4));
    EXPECT_TRUE(plain.ColumnFixed(hlclClientname));
}

// Checks how a requested grouping is accepted or refused and what ORDER BY text follows. The text
// is compared character by character, so the blanks before the commas and at the end belong to the
// expected result.
TEST(TreeClientsBase, GroupingAndSortOrder) {
    // The group's column comes first and the sort column second, but a column serving as both
    // appears once, as the price table case shows. Direction 1 turns both parts to desc in the
    // alphabet case. The contact name column is sorted by the client's name. Currency uses the
    // price table number when that module is on and the currency otherwise.
    const struct {
        THLWorkgroupMode Mode;
        bool Pricetables;
        int GroupBy, SortColumn, Direction;
        int ExpectedGroup;
        const char* GroupText;
        const char* Order;
    } cases[] = {
        {hlwmOff, false, hlgbclNone, hlclClientname, 0, hlgbclNone, "", "c.clientname asc "},
        {hlwmOff, false, hlgbclAlphabet, hlclClientId, 1, hlgbclAlphabet, "Alphabet",
         "c.clientname desc ,c.clientid desc "},
        {hlwmOff, false, hlgbclRelationState, hlclComment, 0, hlgbclRelationState, "Kundenbeziehung",
         "c.relationstate asc ,{SUBSTRING(c.info,1,80)} asc "},
        {hlwmOff, false, hlgbclWorkgroup, hlclClientname, 0, hlgbclNone, "", "c.clientname asc "},
        {hlwmMultiWorkgroup, false, hlgbclWorkgroup, hlclDateCreated, 0, hlgbclWorkgroup, "Hauptarbeitsgruppe",
         "wg.groupname, c.clientname asc ,c.date_created asc "},
        {hlwmOff, true, hlgbclCurrency, hlclCurrency, 0, hlgbclCurrency, "Währung", "c.pricetable_id_nr asc "},
        {hlwmOff, false, hlgbclCurrency, hlclSecuritylevel, 0, hlgbclCurrency, "Währung",
         "c.currency_lcid asc ,c.securitylevel asc "},
        {hlwmOff, false, hlgbclUserdef1, hlclUserDefined1 + 3, 0, hlgbclUserdef1, "Farbe",
         "c.userdefined1 asc ,c.userdefined4 asc "},
        {hlwmOff, false, hlgbclUserdef10 + 1, hlclContactname, 0, hlgbclNone, "", "c.clientname asc "},
    };
    for (const auto& c : cases) {
        TqdHLTreeClientsBase list(Env(c.Mode, c.Pricetables));
        // The list may not keep the requested value: a workgroup grouping without workgroups and a
        // number past the tenth user field both become no grouping. That is why the result is read
        // back below.
        list.SetGroupBy(c.GroupBy);
        list.SortColumn = c.SortColumn;
        list.SortDirection = c.Direction;
        EXPECT_EQ(list.GroupBy(), c.ExpectedGroup) << c.Order;
        EXPECT_EQ(list.GroupByText(), c.GroupText) << c.Order;
        EXPECT_EQ(list.GetSQLSortOrder(), c.Order);
    }
}

// Writes the settings of one list into a memory store and reads them into a second one, so a value
// that is written but not read back, or the reverse, shows up.
TEST(TreeClientsBase, UserparamsRoundTrip) {
    TqdHLTreeClientsBase list(Env(hlwmMultiWorkgroup));
    list.FilterProjectAssignments = hlfsasProjectsAssigned;
    list.FilterCurrency = 1031;
    list.SetGroupBy(hlgbclWorkgroup);
    list.SetFilterDate(hlfdDateUserdefined);
    list.FilterDateFrom = EncodeDate(2024, 1, 2);
    list.FilterDateTill = EncodeDate(2024, 2, 3);
    TqdMemIniFile store;
    list.WriteUserparams(store, "S");
    TqdHLTreeClientsBase read(Env(hlwmMultiWorkgroup));
    read.ReadUserparams(store, "S");
    EXPECT_EQ(read.FilterProjectAssignments, hlfsasProjectsAssigned);
    EXPECT_EQ(read.FilterCurrency, 1031);
    EXPECT_EQ(read.GroupBy(), hlgbclWorkgroup);
    EXPECT_EQ(read.FilterDate(), hlfdDateUserdefined);
    EXPECT_DOUBLE_EQ(read.FilterDateFrom, EncodeDate(2024, 1, 2));
    EXPECT_DOUBLE_EQ(read.FilterDateTill, EncodeDate(2024, 2, 3));
    EXPECT_TRUE(read.ColumnsAvailable.Contains(hlclMainworkgroup));
    // Without workgroups the workgroup grouping and column go.
    TqdHLTreeClientsBase off(Env());
    // The same stored values meet a context without workgroups. Stored settings are thus checked
    // against the current context when they are read, not taken over blindly.
    off.ReadUserparams(store, "S");
    EXPECT_EQ(off.GroupBy(), hlgbclNone);
    EXPECT_FALSE(off.ColumnsAvailable.Contains(hlclMainworkgroup));
}

// Adds a client row directly under the root and returns a pointer to a node that the tree owns.
// Kind, name and key are set on the node as well as in the record, because the code under test
// looks at both.
THLTreeNode* Client(THLTreeNodes& nodes, const std::string& nr, const std::string& name, int id, TDateTime created,
                    int level = 0) {
    // The vector of empty texts gives the node a value for every column, which makes the
    // assignment by column index below valid.
    THLTreeNode* node = nodes.Root().Add(std::vector<std::string>(kHLClientsColumnCount), nr);
    TClientRec rec;
    rec.Nodetype = ntclClient;
    rec.client_nr = nr;
    rec.clientname = name;
    rec.clientid = id;
    rec.date_created = created;
    rec.Securitylevel = level;
    node->Kind = ntclClient;
    node->Values[hlclClientname] = name;
    node->Record = rec;
    return node;
}

// The rows are added as Bert, Cäsar and Anton, an order that no expected result has by accident
// except where two rows tie. Ties keep this order.
TEST(TreeClientsBase, SortRules) {
    TqdHLTreeClientsBase list(Env());
    THLClientsListBinding binding(list);
    // Bert and Cäsar were created 12 hours apart and count as equal by date, so Bert stays in
    // front, and Anton follows two days later. By level, descending, Anton leads with 3 and the
    // other two tie at 0. The contact column uses the client numbers 1, 5 and 9, giving Cäsar,
    // Anton, Bert.
    const struct {
        int Column, Direction;
        std::string Expected;
    } cases[] = {
        {hlclClientname, 0, "A,Anton,Bert,Cäsar"},
        {hlclClientname, 1, "A,Cäsar,Bert,Anton"},
        // less than a day apart: equal (the stable order stays)
        {hlclDateCreated, 0, "A,Bert,Cäsar,Anton"},
        {hlclSecuritylevel, 1, "A,Anton,Bert,Cäsar"},
        // the contact column orders by number
        {hlclContactname, 0, "A,Cäsar,Anton,Bert"},
        {hlclClientId, 1, "A,Bert,Anton,Cäsar"},
    };
    for (const auto& c : cases) {
        THLTreeNodes nodes;
        Client(nodes, "b", "Bert", 9, EncodeDateTime(2024, 1, 1, 8, 0, 0));
        Client(nodes, "c", "Cäsar", 1, EncodeDateTime(2024, 1, 1, 20, 0, 0));
        Client(nodes, "a", "Anton", 5, EncodeDate(2024, 1, 3), 3);
        // The row for all clients is added after the others and still has to stand first, for
        // ascending and for descending order.
        THLClientsTreeBuilder(list, nodes).AddAllClientsRow();
        // The direction is set on the list as well as passed to the sort, because the comparison
        // receives only two nodes and a column.
        list.SortDirection = c.Direction;
        HLSortNodes(nodes, c.Column, c.Direction, [&](const THLTreeNode& a, const THLTreeNode& b, int column) {
            return binding.CompareNodes(a, b, column);
        });
        std::string order;
        for (const auto& n : nodes.Root().Children) {
            const TClientRec* rec = HLClientRecOf(n.get());
            // The record is used only for client rows. The row for all clients is written as "A"
            // before its record would be touched.
            order += (order.empty() ? "" : ",") + (n->Kind == ntclAllClients ? std::string("A") : rec->clientname);
        }
        EXPECT_EQ(order, c.Expected) << c.Column << "/" << c.Direction;
        // The row for all clients is no client: looking up its own key finds nothing, and the
        // count is 3 although the tree has four rows.
        EXPECT_EQ(HLClientsFindByNr(nodes, TqdHLTreeClientsBase::kAllClientsNr), nullptr);
        EXPECT_EQ(HLClientsCount(nodes), 3);
    }
}

TEST(TreeClientsBase, ItemChangedAnswers) {
    using A = THLRecordListChangeAction;
    // A list answers only for its own item type and only while it is both visible and initialised.
    // Otherwise the answer is the default value, which means nothing to do. Among the refreshing
    // states, UpdateAndSelect alone sets the last flag and UpdateAndKeepSelection alone clears the
    // one before it.
    const struct {
        bool Visible, Initialized;
        THLItemType Type;
        THLItemChangedState State;
        A Expected;
    } cases[] = {
        {true, true, hlitClient, hlicsRereadList, {hlrlReread}},
        {true, true, hlitClient, hlicsGoto, {hlrlGoto}},
        {true, true, hlitClient, hlicsDelete, {hlrlRemoveNode}},
        {true, true, hlitClient, hlicsDisplayStatus, {hlrlDisplayStatus}},
        {true, true, hlitClient, hlicsUpdateColumnHeaderUserdefs, {hlrlUpdateUserdefs}},
        {true, true, hlitClient, hlicsNew, {hlrlRefreshRecord, true, true, false}},
        {true, true, hlitClient, hlicsRereadItem, {hlrlRefreshRecord, true, true, false}},
        {true, true, hlitClient, hlicsUpdateAndKeepSelection, {hlrlRefreshRecord, true, false, false}},
        {true, true, hlitClient, hlicsUpdateAndSelect, {hlrlRefreshRecord, true, true, true}},
        {true, true, hlitClient, hlicsUpdateAndClearSelection, {hlrlRefreshRecord, true, true, false}},
        {true, true, hlitClient, hlicsHandled, {}},
        {true, true, hlitClient, hlicsOpenDialogEdit, {}},
        {true, true, hlitProject, hlicsRereadList, {}},
        {false, true, hlitClient, hlicsRereadList, {}},
        {true, false, hlitClient, hlicsRereadList, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLRecordListChangeAction(kHLClientsListKind, c.Visible, c.Initialized, c.Type, c.State), c.Expected)
            << int(c.Type) << "/" << int(c.State);
}

TEST(TreeClientsBase, ScriptStringLiteral) {
    // Angle brackets and the ampersand are escaped so that a text containing "</script>" cannot
    // end the script block around it. U+2028 and U+2029 are escaped because JavaScript treats them
    // as line ends, while other UTF-8 text such as "ß" passes unchanged. The literal is split
    // after \x9F because the following "e" would otherwise be read as another hex digit.
    const struct {
        std::string Text, Expected;
    } cases[] = {
        {"Hauptstr. 1,Berlin", "\"Hauptstr. 1,Berlin\""},
        {"a\"b'c\\d", "\"a\\\"b\\'c\\\\d\""},
        {"</script><b>&amp;", "\"\\u003c/script\\u003e\\u003cb\\u003e\\u0026amp;\""},
        {"Zeile\r\nzwei\t\x01", "\"Zeile\\r\\nzwei\\t\\u0001\""},
        {"Stra\xC3\x9F"
         "e \xE2\x80\xA8x\xE2\x80\xA9",
         "\"Stra\xC3\x9F"
         "e \\u2028x\\u2029\""},
    };
    for (const auto& c : cases) EXPECT_EQ(HLScriptStringLiteral(c.Text), c.Expected) << c.Text;
}

TEST(TreeClientsBase, ContactLetterAddress) {
    // Returns a new, completely filled input on each call, so every case changes only the fields
    // it is about.
    const auto full = [] {
        THLContactLetterAddressInput in;
        in.Clientname = "Muster GmbH";
        in.Description = "Einkauf";
        in.SalutationText = "Herr";
        in.Firstname = "Max";
        in.Lastname = "Muster";
        in.Address1 = "Hauptstr. 1";
        in.Zip = "50667";
        in.City = "Köln";
        in.State = "NRW";
        in.Country = "Deutschland";
        return in;
    };
    // A postcode with letters goes behind the city, as in "London SW1A 1AA". Without a last name
    // the whole person line goes, salutation and first name included. Empty parts leave no empty
    // line, but a missing postcode leaves its blank in front of the city: " Köln".
    const struct {
        const char* Name;
        std::function<void(THLContactLetterAddressInput&)> Change;
        const char* Expected;
    } cases[] = {
        {"all", {}, "Muster GmbH\r\nEinkauf\r\nHerr Max Muster\r\nHauptstr. 1\r\n50667 Köln\r\nNRW\r\nDeutschland"},
        {"postcode with letters after the city",
         [](auto& in) {
             in.Zip = "SW1A 1AA";
             in.City = "London";
             in.StateShown = false;
         },
         "Muster GmbH\r\nEinkauf\r\nHerr Max Muster\r\nHauptstr. 1\r\nLondon SW1A 1AA\r\nDeutschland"},
        {"no last name: no person, the client's name as hint",
         [](auto& in) {
             in.Clientname.clear();
             in.ClientnameHint = "Muster AG";
             in.Lastname.clear();
             in.City.clear();
             in.Description.clear();
         },
         "Muster AG\r\nHauptstr. 1\r\n50667\r\nNRW\r\nDeutschland"},
        {"no salutation, no first name",
         [](auto& in) {
             in.SalutationText.clear();
             in.Firstname.clear();
             in.Zip.clear();
         },
         "Muster GmbH\r\nEinkauf\r\nMuster\r\nHauptstr. 1\r\n Köln\r\nNRW\r\nDeutschland"},
    };
    for (const auto& c : cases) {
        THLContactLetterAddressInput in = full();
        // The first case has an empty function, which must not be called and leaves the input
        // complete.
        if (c.Change) c.Change(in);
        EXPECT_EQ(HLBuildContactLetterAddress(in), c.Expected) << c.Name;
    }
}

TEST(TreeClientsBase, ContactLinks) {
    const struct {
        const char *Text, *Website, *Mail;
    } cases[] = {
        {"https://example.org/a", "https://example.org/a", "mailto:https://example.org/a"},
        {"HTTP://example.org", "HTTP://example.org", "mailto:HTTP://example.org"},
        {"www.example.org", "https://www.example.org", "mailto:www.example.org"},
        {"javascript:alert(1)", "", "mailto:javascript:alert(1)"},
        {"file:///etc/passwd", "", "mailto:file:///etc/passwd"},
        {" info@example.org ", "https://info@example.org", "mailto:info@example.org"},
        {"a b", "", "mailto:a b"},
        {"x\r\ny", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HLContactWebsiteLink(c.Text), c.Website) << c.Text;
        EXPECT_EQ(HLContactMailLink(c.Text), c.Mail) << c.Text;
    }
}

// Projects dropped onto a client row: Shift moves, Ctrl copies, else the question decides; only rows of the project
// list onto client rows.
TEST(TreeClientsBase, ProjectDrop) {
    // Records the dialogs shown and gives a preset answer, so the question about moving or copying
    // can be tested without a window. It is installed for the code under test to use and taken out
    // at the end of the test.
    auto dialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
    HLSetDialogInteraction(dialogs);
    TqdHLTreeClientsBase list(Env());
    // Grouping puts the client below a letter row, which gives the test one row of each kind to
    // drop onto.
    list.SetGroupBy(hlgbclAlphabet);
    THLClientsListBinding binding(list);
    TqdHLListCore core;
    core.SetDefinition(&binding);
    core.Initialize();
    THLMemTable rows;
    rows.AddFieldDef("client_nr", TFieldType::ftString);
    rows.AddFieldDef("clientname", TFieldType::ftString);
    // The fields are declared before the data set is created, and each row is complete only with
    // Post.
    rows.CreateDataSet();
    rows.Insert();
    rows.FieldByName("client_nr").SetValue(Variant(std::string("{C1}")));
    rows.FieldByName("clientname").SetValue(Variant(std::string("Alpha")));
    rows.Post();
    ASSERT_TRUE(core.ReadRows(rows));
    // Both references point into the tree of the core. They stay usable because the list is not
    // read again in this test.
    const THLTreeNode& group = *core.Nodes().Root().Children.front();
    const THLTreeNode& client = *group.Children.front();
    std::vector<std::string> done;
    binding.DraggedProject = [] { return std::string("{P1}"); };
    binding.MoveProject = [&](const std::string& p, const std::string& c) {
        done.push_back("move " + p + " " + c);
        return true;
    };
    binding.CopyProject = [&](const std::string& p, const std::string& c) {
        done.push_back("copy " + p + " " + c);
        return c != "{C1}" || p == "{P1}";
    };
    int after = 0;
    binding.AfterProjectDrop = [&] { ++after; };
    // Both conditions are checked one at a time: the wrong source list on a valid row, the right
    // list on a group row, and then both correct.
    EXPECT_FALSE(core.CanDrop("TqdHLTreeTimestamps", client));
    EXPECT_FALSE(core.CanDrop("TqdHLTreeProjects", group));
    EXPECT_TRUE(core.CanDrop("TqdHLTreeProjects", client));
    // With a key held the answer is 0 and no question may appear. Without one, the button
    // identified by the first custom number plus 1 copies, while plus 2 and closing the dialog
    // both leave the project where it is.
    const struct {
        bool Shift, Ctrl;
        int Answer; // of the question (the button's identifier); 0: not asked
        const char* Done;
        bool Dropped;
    } cases[] = {
        {true, false, 0, "move {P1} {C1}", true},
        {false, true, 0, "copy {P1} {C1}", true},
        {false, false, HLDialogIdFirstCustom + 1, "copy {P1} {C1}", true},
        {false, false, HLDialogIdFirstCustom + 2, "", false}, // "Abbrechen"
        {false, false, HLDialogIdCancel, "", false},
    };
    // The record of calls, the dialogs and the counter are cleared for each case, since the core
    // and the binding are shared by all of them.
    for (const auto& c : cases) {
        done.clear();
        dialogs->Shown.clear();
        dialogs->Answer = c.Answer;
        after = 0;
        binding.DropKeys = [&c] { return THLDropKeys{c.Shift, c.Ctrl}; };
        EXPECT_EQ(core.Drop("TqdHLTreeProjects", client), c.Dropped) << c.Answer;
        EXPECT_EQ(done.empty() ? std::string() : done.front(), c.Done) << c.Answer;
        EXPECT_EQ(dialogs->Shown.size(), c.Answer ? 1u : 0u) << c.Answer;
        // The follow-up callback runs once after a drop that took place and not at all after a
        // cancelled one.
        EXPECT_EQ(after, c.Dropped ? 1 : 0);
    }
    HLSetDialogInteraction(nullptr);
}

// The focused client row's main-workgroup and main-contact cells show the drop-down arrow; a click on one opens that
// column's menu for a user who may edit clients.
TEST(TreeClientsBase, DropDownCellsOfTheFocusedRow) {
    // Workgroups are switched on because the main workgroup column is one of the two that carry an
    // arrow.
    TqdHLTreeClientsBase list(Env(hlwmMultiWorkgroup));
    THLClientsListBinding binding(list);
    TqdHLListCore core;
    core.SetDefinition(&binding);
    core.Initialize();
    THLMemTable rows;
    rows.AddFieldDef("client_nr", TFieldType::ftString);
    rows.AddFieldDef("clientname", TFieldType::ftString);
    rows.CreateDataSet();
    rows.Insert();
    rows.FieldByName("client_nr").SetValue(Variant(std::string("{C1}")));
    rows.FieldByName("clientname").SetValue(Variant(std::string("Alpha")));
    rows.Post();
    ASSERT_TRUE(core.ReadRows(rows));
    const THLTreeNode& client = *core.Nodes().Find("{C1}");
    bool canEdit = true;
    // The callbacks read canEdit when they are asked, so a case changes the right by setting the
    // variable. The menu carries the column number in its caption, which later proves that the
    // menu of the clicked column was opened.
    binding.CanEditClient = [&canEdit] { return canEdit; };
    binding.ContextMenuOf = [](const TqdHLListCore&, int column) {
        return THLMenuItems{HLMenuItem("Spalte " + std::to_string(column), -1)};
    };
    // The arrow needs a focused row, a list that is not read-only, the popup menu option and one
    // of the two columns. The menu needs the right to edit as well, so a user without it still
    // sees the arrow but gets no menu on a click.
    const struct {
        const char* Name;
        int Column;
        bool Focused, ReadOnly, Popup, Edit;
        bool Arrow, Menu;
    } cases[] = {
        {"contact", hlclContactname, true, false, true, true, true, true},
        {"workgroup", hlclMainworkgroup, true, false, true, true, true, true},
        {"name", hlclClientname, true, false, true, true, false, false},
        {"not focused", hlclContactname, false, false, true, true, false, false},
        {"read only", hlclContactname, true, true, true, true, false, false},
        {"no menus", hlclMainworkgroup, true, false, false, true, false, false},
        {"no edit right", hlclContactname, true, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        core.SetNodeState(client, c.Focused, c.Focused);
        core.ReadOnly = c.ReadOnly;
        // The option is switched both ways because the core keeps it from one case to the next.
        if (c.Popup)
            core.Options.Include(hlopCreatePopupmenu);
        else
            core.Options.Exclude(hlopCreatePopupmenu);
        canEdit = c.Edit;
        const std::optional<THLCellStyle> style = binding.CellStyle(core, client, c.Column);
        ASSERT_TRUE(style.has_value()) << c.Name;
        EXPECT_EQ(style->DropDown, c.Arrow) << c.Name;
        const std::optional<THLMenuItems> menu = binding.CellClickMenu(core, client, c.Column);
        EXPECT_EQ(menu.has_value(), c.Menu) << c.Name;
        // An absent menu is a valid result, so the caption is looked at only if there is one.
        if (menu) {
            EXPECT_EQ(menu->front().Caption, "Spalte " + std::to_string(c.Column)) << c.Name;
        }
    }
}

// Escape is asked every 100 rows of a read: held, the read stops there and keeps the rows read so far.
TEST(TreeClientsBase, EscapeStopsALongRead) {
    TqdHLTreeClientsBase list(Env());
    THLClientsListBinding binding(list);
    TqdHLListCore core;
    core.SetDefinition(&binding);
    core.Initialize();
    THLMemTable rows;
    rows.AddFieldDef("client_nr", TFieldType::ftString);
    rows.AddFieldDef("clientname", TFieldType::ftString);
    rows.CreateDataSet();
    // With 250 rows and a question after every 100 there are two questions, and the last 50 rows
    // are reached only if neither is answered with yes.
    for (int i = 0; i < 250; ++i) {
        rows.Insert();
        rows.FieldByName("client_nr").SetValue(Variant("{C" + std::to_string(i) + "}"));
        rows.FieldByName("clientname").SetValue(Variant("Kunde " + std::to_string(i)));
        rows.Post();
    }
    // Counts client rows only, so that other kinds of node in the tree, such as a row for all
    // clients, do not change the number.
    const auto listed = [&core] {
        std::size_t n = 0;
        for (const THLTreeNode* node : core.Nodes().All())
            if (node->Kind == ntclClient) ++n;
        return n;
    };
    int asked = 0;
    binding.EscapePressed = [&asked] { return ++asked == 2; }; // held at the second question
    // A stopped read still returns true. Whether the list is complete can be seen only from
    // ReadingAborted.
    ASSERT_TRUE(core.ReadRows(rows));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(listed(), 200u);
    EXPECT_TRUE(binding.ReadingAborted);
    binding.EscapePressed = [] { return false; };
    // The same table is read a second time after a stop at row 200. The result of 250 shows that
    // reading starts again at the first row and that the earlier nodes are replaced, not added to.
    ASSERT_TRUE(core.ReadRows(rows));
    EXPECT_EQ(listed(), 250u);
    EXPECT_FALSE(binding.ReadingAborted);
}

// Files dropped onto the list: the row under the drop is focused; without a client there the information; else the
// files are offered in turn until one was added (a link by the file it points to); a read-only list takes none.
TEST(TreeClientsBase, FilesDroppedOntoAClient) {
    auto dialogs = std::make_shared<test::TRecordingHeadlessDialogs>();
    HLSetDialogInteraction(dialogs);
    TqdHLTreeClientsBase list(Env());
    list.SetGroupBy(hlgbclAlphabet);
    THLClientsListBinding binding(list);
    TqdHLListCore core;
    core.SetDefinition(&binding);
    core.Initialize();
    THLMemTable rows;
    rows.AddFieldDef("client_nr", TFieldType::ftString);
    rows.AddFieldDef("clientname", TFieldType::ftString);
    rows.CreateDataSet();
    // Two clients with different initials end up under different letters, so the first group holds
    // just the first client.
    for (const auto& [nr, name] : {std::pair{"{C1}", "Alpha"}, std::pair{"{C2}", "Beta"}}) {
        rows.Insert();
        rows.FieldByName("client_nr").SetValue(Variant(std::string(nr)));
        rows.FieldByName("clientname").SetValue(Variant(std::string(name)));
        rows.Post();
    }
    ASSERT_TRUE(core.ReadRows(rows));
    const THLTreeNode& group = *core.Nodes().Root().Children.front();
    const THLTreeNode& alpha = *group.Children.front();
    // No callback for storing documents has been set yet, and without one the list refuses files
    // altogether.
    EXPECT_FALSE(binding.AcceptsFiles(core)); // without the document store

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hl_clients_drop_test";
    // Removes what an interrupted earlier run may have left, since creating the link would fail if
    // it already existed.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string plan = (dir / "plan.pdf").string();
    // The stream is a temporary that closes at the end of the statement, so the file exists on
    // disk before the link to it is made.
    std::ofstream(plan) << "x";
    std::filesystem::create_symlink(plan, dir / "verweis.pdf");
    std::vector<std::string> offered;
    std::string added; // the file the store takes
    // Notes every file it is offered and accepts only the one named in added. An empty added
    // refuses everything, which is how the case without a success is made.
    binding.AddDocument = [&](const std::string& file, const std::string& client) {
        offered.push_back(std::filesystem::path(file).filename().string() + " " + client);
        return !added.empty() && std::filesystem::path(file).filename() == std::filesystem::path(added).filename();
    };
    ASSERT_TRUE(binding.AcceptsFiles(core));
    // Only the link exists on disk. The second path is never created and is still offered under
    // its own name, so a file does not have to exist to reach the callback.
    const std::string link = (dir / "verweis.pdf").string(), other = (dir / "brief.txt").string();
    // Offering stops at the first success: with the plan first, the letter is not offered at all.
    // The same file given twice and refused is offered twice. The case without a target depends on
    // the one before it, which left the focus on the first client, so the order of these rows
    // matters.
    const struct {
        const char* Name;
        const THLTreeNode* Target;
        std::vector<std::string> Files;
        std::string Added;
        std::vector<std::string> Offered;
        bool Result, Informed;
    } cases[] = {
        {"group row", &group, {plan}, plan, {}, false, true},
        {"first one added", &alpha, {plan, other}, plan, {"plan.pdf {C1}"}, true, false},
        {"first one refused", &alpha, {other, plan}, plan, {"brief.txt {C1}", "plan.pdf {C1}"}, true, false},
        {"none added", &alpha, {other, other}, "", {"brief.txt {C1}", "brief.txt {C1}"}, false, false},
        {"a link by its file", &alpha, {link}, plan, {"plan.pdf {C1}"}, true, false},
        {"focused client without a target", nullptr, {plan}, plan, {"plan.pdf {C1}"}, true, false},
    };
    for (const auto& c : cases) {
        offered.clear();
        dialogs->Shown.clear();
        added = c.Added;
        EXPECT_EQ(binding.DropFiles(core, c.Files, c.Target), c.Result) << c.Name;
        EXPECT_EQ(offered, c.Offered) << c.Name;
        // The information appears only when no client could be found for the drop. Files that were
        // all refused give false without it.
        EXPECT_EQ(dialogs->WasShown("Kunde wählen", "Sie müssen erst einen Kunden auswählen"), c.Informed) << c.Name;
        // The row under the drop gets the focus even if it is a group row and the drop fails.
        if (c.Target) {
            EXPECT_EQ(core.FocusedKey(), c.Target->Key) << c.Name;
        }
    }
    // The drop itself is refused too, not just the question whether files are accepted, so a
    // caller that skips the question still adds nothing to a read-only list.
    core.ReadOnly = true;
    offered.clear();
    EXPECT_FALSE(binding.AcceptsFiles(core));
    EXPECT_FALSE(binding.DropFiles(core, {plan}, &alpha));
    EXPECT_TRUE(offered.empty());
    std::filesystem::remove_all(dir);
    // Takes the recording dialogs out again so that they do not answer for the tests that follow.
    HLSetDialogInteraction(nullptr);
}

} // namespace
} // namespace hl
