// The gallery pages of the price area on a fixture database at the program's level: a price-table version with
// its rates (one of an inactive group) and its day entries (an evening rate, a Wednesday rate inside it, a weekend
// and a holiday entry), and the price table dialog on each of its pages; a service catalogue of two categories and
// two currencies with its list, template dialog, manager and selection dialog.
#include "core/HLFuncsPassword.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/prices/widgets/FormCatalogItemEdit.h"
#include "screens/prices/widgets/FormCatalogItems.h"
#include "screens/prices/widgets/FormPricetableEdit.h"
#include "screens/prices/widgets/FormProjectItemEdit.h"
#include "screens/prices/widgets/FormProjectItemsSelect.h"
#include "screens/prices/widgets/qdHLTreeCatalogItems.h"
#include "screens/prices/widgets/qdHLTreePricegroupRates.h"
#include "screens/prices/widgets/qdHLTreePricetableDays.h"
#include "screens/prices/widgets/qdHLTreeProjectItems.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace hl {

namespace {

// FillDemo inserts this user, Demo() logs her in and sets her as the connection's user, and most
// fixture rows name her as creator, so all these places must share one key.
const std::string kAnna = "{00000000-0000-4000-8000-000000000001}";
// The one price table carries this key as both pricetable_nr and pricetable_id_nr. The day and
// rate lists filter by it and Dialog() opens it, so the child rows must name it too.
const std::string kVersion = "{00000000-0000-4000-8000-000000000040}";
const std::string kHardware = "{00000000-0000-4000-8000-000000000081}",
                  kService = "{00000000-0000-4000-8000-000000000082}";
// FillDemo inserts no item units: these keys have to match rows the freshly created database
// already holds, or the catalogue and project items would point at no unit.
const char* const kHours = "{194A12FC-A93C-4F52-B550-D778ED9C02C8}";  // "Stunden" of the default data
const char* const kPieces = "{8D949B17-80BF-4C1D-93CC-628B13D9A76F}"; // "Stück"
const char* const kPercent = "{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}";

// One shared fixture for every page: a temporary directory with the database file, the open
// connection and the logins. It is created once on the heap and never deleted, because the windows
// keep references to the connection and the user for as long as they exist.
struct TPriceDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    // Anna logged in for the entry being drawn (the contexts of the entries before it kept for their windows)
    std::vector<std::shared_ptr<const THLDesktopContext>> Contexts;
    bool Ok = false;
    // Needs at least one login: Contexts stays empty when the database could not be created, so
    // the page functions test Ok before they call this or Anna(). The reference points into the
    // vector and must not be held across another Demo() call, which appends to it.
    const std::shared_ptr<const THLDesktopContext>& Context() const { return Contexts.back(); }
    const THLUserContext& Anna() const { return Context()->User.Context(); }
};

// A failed statement is reported with its SQL and the filling goes on, so one bad insert costs
// some rows on the pages but does not stop the gallery. The row count is required by the call and
// not used.
void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

// Fills an empty database and must run once, since the keys are fixed. Rows that others refer to
// come first: the user, then the price table, its groups and their rates, the categories before
// the templates, the client and projects before their items and times.
void FillDemo(THLADConnection& c) {
    Exec(c, "insert into users (user_nr, shortcut, firstname, lastname) values (:nr, 'AB', 'Anna', 'Berger')",
         THLDBParams::Texts({{"nr", kAnna}}));
    {
        THLDBParams p = THLDBParams::Texts({{"v", kVersion}, {"u", kAnna}});
        p.SetDateTime("f", EncodeDate(2024, 1, 1));
        p.SetDateTime("t", EncodeDate(2024, 12, 31));
        p.SetDateTime("c", EncodeDate(2024, 3, 1));
        Exec(c,
             "insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, active, dayfactorsactive, "
             "comment, currency_lcid, discountpercentage, date_valid_from, date_valid_to, creator_nr, date_created, "
             "lastchange) values (:v, :v, 'Stammkunden 2024', 1, 1, 'Preise für Wartungsverträge', 1031, 5, :f, :t, "
             ":u, :c, :c)",
             p);
    }
    // Price is the raw value of a Currency, which counts ten-thousandths: 955000 is 95.50, 720000
    // is 72.00 and 1100000 is 110.00. Altgruppe is the inactive group, so the rate list has one
    // such row to show.
    const struct {
        int N;
        const char* Name;
        int Active;
        std::int64_t Price;
        int Unit, Mode, Threshold;
    } groups[] = {{61, "Beratung", 1, 955000, 60, 1, 5},
                  {62, "Montage", 1, 720000, 15, 4, 0},
                  {63, "Programmierung", 1, 1100000, 30, 0, 0},
                  {64, "Altgruppe", 0, 500000, 60, 0, 0}};
    for (const auto& g : groups) {
        char group[40], rate[40];
        // N fills the last two digits of a key: 61 gives a group ending in 000000000061 and a rate
        // ending in 000000000161. N must have two digits at most, as a third would make the last
        // block 13 digits long. The text has 38 characters, so 40 bytes also hold the terminator.
        std::snprintf(group, sizeof group, "{00000000-0000-4000-8000-0000000000%02d}", g.N);
        std::snprintf(rate, sizeof rate, "{00000000-0000-4000-8000-0000000001%02d}", g.N);
        // One parameter set serves both inserts below. The first uses just :g, :n and :a, the
        // second all but :n and :a, so a name changed here has to be changed in both statements.
        THLDBParams p = THLDBParams::Texts({{"g", group}, {"r", rate}, {"n", g.Name}, {"v", kVersion}, {"u", kAnna}});
        p.Add("a", Variant(g.Active));
        p.Add("price", Variant(Currency::FromRaw(g.Price)));
        p.Add("unit", Variant(g.Unit));
        p.Add("mode", Variant(g.Mode));
        p.Add("th", Variant(g.Threshold));
        p.SetDateTime("c", EncodeDate(2024, 3, 1));
        Exec(c, "insert into pricegroups (pricegroup_nr, pricegroupname, active) values (:g, :n, :a)", p);
        Exec(c,
             "insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, pricegroup_nr, priceperunit, billingunit, "
             "priceperday, fulltimestampmode, fulltimestampthreshold, priceperdaythreshold, creator_nr, date_created) "
             "values (:r, :v, :g, :price, :unit, 0, :mode, :th, 0, :u, :c)",
             p);
    }
    // Weekdays count from 1 for Monday to 7 for Sunday, and 0 to 0 is the holiday entry. The
    // Wednesday entry from 20 to 23 overlaps the weekday evening from 18 to 22, so two active
    // factors, 2 and 1.5, meet between 20 and 22. The last entry is inactive.
    const struct {
        int N, From, Till;
        double FromHour, TillHour, Factor;
        int Active;
    } days[] = {{51, 1, 5, 6, 18, 1, 1},  {52, 1, 5, 18, 22, 1.5, 1}, {53, 3, 3, 20, 23, 2, 1},
                {54, 6, 7, 0, 0, 1.5, 1}, {55, 0, 0, 0, 0, 2, 1},     {56, 1, 5, 22, 0, 1.25, 0}};
    for (const auto& d : days) {
        char nr[40];
        std::snprintf(nr, sizeof nr, "{00000000-0000-4000-8000-0000000000%02d}", d.N);
        THLDBParams p = THLDBParams::Texts({{"nr", nr}, {"v", kVersion}, {"u", kAnna}});
        p.Add("f", Variant(d.From));
        p.Add("t", Variant(d.Till));
        // A time of day is stored as a fraction of a day: 6 becomes 0.25 and 18 becomes 0.75. The
        // hours are doubles, so the half of an hour would survive too. An end of 0 is stored as
        // 0.0, also for the entry that starts at 22.
        p.SetDateTime("ft", d.FromHour / 24.0);
        p.SetDateTime("tt", d.TillHour / 24.0);
        p.Add("x", Variant(d.Factor));
        p.Add("a", Variant(d.Active));
        p.SetDateTime("c", EncodeDate(2024, 3, 1));
        Exec(c,
             "insert into pricetabledays (pricetableday_nr, pricetable_nr, weekday_start, weekday_end, date_fromtime, "
             "date_tilltime, factor, active, creator_nr, date_created) values (:nr, :v, :f, :t, :ft, :tt, :x, :a, :u, "
             ":c)",
             p);
    }
    // The catalogue: two categories, a unit, templates in two currencies, one of them a percentage.
    Exec(c,
         "insert into itemcategory (itemcategory_nr, itemcategoryname, color) values (:h, 'Hardware', 255), (:s, "
         "'Dienstleistung', 32768)",
         THLDBParams::Texts({{"h", kHardware}, {"s", kService}}));
    // Payable and Accountable are raw Currency values again: 450000 and 950000 are 45 and 95. The
    // rows vary on purpose of display: a percentage unit with quantity 10, an inactive template
    // whose payable price of 30 exceeds its accountable 25, and one template in a second currency.
    const struct {
        int N;
        const char* Name;
        int Number;
        std::string Category;
        const char* Unit;
        std::int64_t Payable, Accountable;
        double Quantity;
        int Currency, Active;
        const char* Comment;
    } items[] = {
        {71, "Server-Wartung", 101, kService, kHours, 450000, 950000, 1, 1031, 1, "je angefangene Stunde"},
        {72, "Festplatte 4 TB", 102, kHardware, kPieces, 900000, 1490000, 2, 1031, 1, ""},
        {73, "Wartungsvertrag", 103, kService, kPercent, 0, 12000000, 10, 1031, 1, ""},
        {74, "Netzteil (alt)", 104, kHardware, kPieces, 300000, 250000, 1, 1031, 0, ""},
        {75, "Support London", 105, kService, kHours, 600000, 1100000, 1, 2057, 1, ""},
    };
    for (const auto& i : items) {
        char nr[40];
        // The same two-digit scheme as above. Numbers recur between tables, for example 71 for a
        // template here and for a time entry below; a key has to be unique just within its own
        // table.
        std::snprintf(nr, sizeof nr, "{00000000-0000-4000-8000-0000000000%02d}", i.N);
        THLDBParams p = THLDBParams::Texts(
            {{"nr", nr}, {"n", i.Name}, {"c", i.Category}, {"u", i.Unit}, {"m", i.Comment}, {"me", kAnna}});
        p.Add("num", Variant(i.Number));
        p.Add("ek", Variant(Currency::FromRaw(i.Payable)));
        p.Add("vk", Variant(Currency::FromRaw(i.Accountable)));
        p.Add("q", Variant(i.Quantity));
        p.Add("cur", Variant(i.Currency));
        p.Add("a", Variant(i.Active));
        Exec(c,
             "insert into catalogitems (catalogitem_nr, itemname, itemnumber, itemcategory_nr, itemunit_nr, "
             "price_payable, price_accountable, quantity, currency_lcid, active, accountable, vatpercentage, comment, "
             "creator_nr) values (:nr, :n, :num, :c, :u, :ek, :vk, :q, :cur, :a, 1, 19, :m, :me)",
             p);
    }
    // Project items of a main project and its subproject, one of them invoiced, one not billed.
    const std::string client = "{00000000-0000-4000-8000-000000000090}",
                      main = "{00000000-0000-4000-8000-000000000091}", sub = "{00000000-0000-4000-8000-000000000092}",
                      type = "{00000000-0000-4000-8000-000000000093}";
    // Shared by the next statements, each of which picks the names it needs. The empty key under
    // :e is for the catalogue row that the project items refer to.
    const THLDBParams ids =
        THLDBParams::Texts({{"c", client}, {"m", main}, {"s", sub}, {"t", type}, {"e", std::string(HLEmptyGuid)}});
    Exec(c, "insert into projecttypes (projecttype_nr, typename) values (:t, 'Standard')", ids);
    Exec(c, "insert into clients (client_nr, clientname, clientid) values (:c, 'Müller Maschinenbau', 1042)", ids);
    // The main project is its own parent (:m twice) and the subproject names the main one as
    // parent. A root project is therefore recognised by equal numbers, not by a null parent.
    Exec(c,
         "insert into projects (project_nr, parent_project_nr, client_nr, projecttype_nr, projectname, projectnumber, "
         "subprojectorder) values (:m, :m, :c, :t, 'Wartung 2024', 'P-17', 0), (:s, :m, :c, :t, 'Serverraum', '', 1)",
         ids);
    // Every project item below has the empty key as its catalogitem_nr. The row for it is added
    // just when the new database does not bring one, which avoids a second row with the same key.
    if (!HLDBOpenSqlCheckCount(
            "select count(*) from catalogitems where catalogitem_nr = " + std::string(HLEmptyGuidQuoted), true, &c))
        Exec(c, "insert into catalogitems (catalogitem_nr, itemname, itemnumber, active) values (:e, 'Frei', 0, 1)",
             ids);
    // Prices here are whole currency units and go through FromInt, unlike the raw values of the
    // templates: 45 here equals 450000 there. Billed goes into the accountable column, and Day is
    // a day of March 2024.
    const struct {
        int N;
        const char* Name;
        bool Sub;
        std::string Category;
        const char* Unit;
        double Quantity;
        int Payable, Accountable, Billed, Day;
        const char* Comment;
    } projectItems[] = {
        {61, "Server-Wartung", false, kService, kHours, 6, 45, 95, 1, 4, "Quartalswartung"},
        {62, "Festplatte 4 TB", false, kHardware, kPieces, 2, 90, 149, 1, 5, ""},
        {63, "Wartungsvertrag", false, kService, kPercent, 10, 0, 1200, 1, 6, ""},
        {64, "Kabelkanal", true, kHardware, kPieces, 4, 12, 20, 0, 8, ""},
        {65, "Anfahrt", true, kService, kPieces, 1, 0, 35, 1, 9, ""},
    };
    for (const auto& i : projectItems) {
        char nr[40];
        std::snprintf(nr, sizeof nr, "{00000000-0000-4000-8000-0000000000%02d}", i.N);
        THLDBParams p = THLDBParams::Texts({{"nr", nr},
                                            {"n", i.Name},
                                            {"p", i.Sub ? sub : main},
                                            {"u", kAnna},
                                            {"c", i.Category},
                                            {"un", i.Unit},
                                            {"ci", std::string(HLEmptyGuid)},
                                            {"m", i.Comment}});
        p.Add("q", Variant(i.Quantity));
        p.Add("ek", Variant(Currency::FromInt(i.Payable)));
        p.Add("vk", Variant(Currency::FromInt(i.Accountable)));
        p.Add("a", Variant(i.Billed));
        p.SetDateTime("d", EncodeDate(2024, 3, i.Day));
        // Item 62 is the invoiced one. The others bind an empty Variant, because the insert names
        // :acc for each row and the parameter must exist even where the date is null.
        if (i.N == 62)
            p.SetDateTime("acc", EncodeDate(2024, 3, 31));
        else
            p.Add("acc", Variant());
        Exec(c,
             "insert into projectitems (projectitem_nr, projectitemname, project_nr, user_nr, itemcategory_nr, "
             "itemunit_nr, catalogitem_nr, quantity, price_payable, price_accountable, currency_lcid, accountable, "
             "itemdate, date_accounted, comment, creator_nr, vatpercentage, date_created, lastchange) values (:nr, :n, "
             ":p, :u, :c, :un, :ci, :q, :ek, :vk, 1031, :a, :d, :acc, :m, :u, 19, :d, :d)",
             p);
    }
    // Times of Anna not booked yet: both projects billed by the hour at 85.
    THLDBParams rate = ids;
    // Added to a copy, since ids is const and shared by the statements above. The copy still
    // brings :m and :s for the two projects.
    rate.Add("rate", Variant(Currency::FromInt(85)));
    Exec(c,
         "update projects set accountmode = 2, getpricefrom = 0, billingunit = 60, priceperbillingunit = :rate where "
         "project_nr = :m or project_nr = :s",
         rate);
    // At 85 per 60 minutes, the 150 and 90 minutes on the main project come to 212.50 and 127.50,
    // and the 240 minutes on the subproject to 340. All three days lie in the March range that
    // ProjectItemPeriod() asks for.
    const struct {
        int N;
        bool Sub;
        int Day, Minutes;
    } times[] = {{71, false, 11, 150}, {72, false, 12, 90}, {73, true, 13, 240}};
    for (const auto& t : times) {
        char nr[40];
        std::snprintf(nr, sizeof nr, "{00000000-0000-4000-8000-0000000000%02d}", t.N);
        THLDBParams p = THLDBParams::Texts({{"nr", nr}, {"u", kAnna}, {"p", t.Sub ? sub : main}});
        p.Add("min", Variant(t.Minutes));
        p.SetDateTime("d", EncodeDate(2024, 3, t.Day));
        // The insert uses :f for both fromtime and tilltime, so the length of an entry is held in
        // minutesneeded alone.
        p.SetDateTime("f", EncodeDateTime(2024, 3, t.Day, 8, 0, 0));
        Exec(c,
             "insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, minutesneeded, state) "
             "values (:nr, :u, :p, :d, :f, :f, :min, 0)",
             p);
    }
    // Commits just when the inserts left a transaction open; on a connection without one there is
    // nothing to end.
    if (c.InTransaction()) c.Commit();
}

// The first call creates and fills the database; a failure is remembered, so later calls return
// the same object with Ok false and do not try again. Each successful call then appends a fresh
// login, which makes Context() the one of the page being built while windows of earlier pages keep
// theirs.
TPriceDemo& Demo() {
    static TPriceDemo* demo = [] {
        auto* d = new TPriceDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("prices.sqlite").toStdString();
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        // The connection is configured before Open(), and the user is set before the filling
        // starts.
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        d->Connection.HLUserNr = kAnna;
        FillDemo(d->Connection);
        d->Ok = true;
        return d;
    }();
    // Anna's rights group: the price tables, catalog items and project items with their prices, the times of the
    // company
    if (demo->Ok)
        demo->Contexts.push_back(HLGalleryLogIn(
            demo->Connection, kAnna,
            {hlrights::ViewPricetables, hlrights::NewPricetables, hlrights::EditPricetables,
             hlrights::DeletePricetables, hlrights::NewCatalogItems, hlrights::EditCatalogItems,
             hlrights::DeleteCatalogItems, hlrights::ViewCatalogItems, hlrights::PricesVisible,
             hlrights::ViewProjectItems, hlrights::NewProjectItem, hlrights::EditProjectItem,
             hlrights::DeleteProjectItem, hlrights::SeeProjectItemsOfCompany, hlrights::SeeTimesOfCompany}));
    return *demo;
}

// Stands in for a page that cannot be built, so the gallery still gets a widget. The label text is
// the same for each cause; the actual reason goes to stderr.
QWidget* Missing(const char* why) {
    std::fprintf(stderr, "hl_gallery: prices: %s\n", why);
    return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
}

QWidget* DayList() {
    TPriceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* list = new TqdHLTreePricetableDays;
    // The hook puts the price table number into the binding ahead of the read. It may capture the
    // bare pointer because the list itself holds the hook, and it has to be set before Read() is
    // called.
    list->BeforeRead = [list] { list->Binding().MasterPricetable_Nr = kVersion; };
    list->Connect(d.Anna(), d.Connection);
    if (!list->Read()) return Missing("no day entries");
    return list;
}

QWidget* RateList() {
    TPriceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* list = new TqdHLTreePricegroupRates;
    list->BeforeRead = [list] { list->Binding().MasterPricetable_Nr = kVersion; };
    list->Connect(d.Anna(), d.Connection);
    if (!list->Read()) return Missing("no rates");
    return list;
}

// The dialog on the page; a price table of its own for the new one.
QWidget* Dialog(int page, bool isNew) {
    TPriceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* form = new TfrmPricetableEdit(nullptr, d.Connection, d.Anna());
    // An empty number makes the form open a new price table, otherwise the fixture's version is
    // loaded. Nothing is shown unless Open() succeeds.
    std::string nr = isNew ? std::string() : kVersion;
    if (!form->Open(nr)) return Missing("no price table");
    form->show();
    // The entries below use 0 for the details, 1 for the rates and 2 for the days. Page 0 is not
    // set explicitly, so it relies on the form opening there.
    if (page > 0) form->pcMain->setCurrentIndex(page);
    form->setModal(true);
    return form;
}

QWidget* CatalogList(bool grouped) {
    TPriceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* list = new TqdHLTreeCatalogItems("{953FBBB2-BBF0-48EF-A6C1-2BD1C849C5A2}");
    // Grouping by currency and by category are switched together. Both have to be in the binding
    // before Read(), which builds the rows from it.
    list->Binding().GroupBy = grouped ? hlgbciCurrency : hlgbciNone;
    list->Binding().GroupByCategory = grouped;
    list->Core().Context = d.Context();
    list->Connect(d.Anna(), d.Connection);
    if (!list->Read()) return Missing("no catalogue");
    // Done after the read because there are no nodes to expand before it; with grouping on, the
    // templates would otherwise stay hidden under closed groups.
    list->Tree().View()->expandAll();
    return list;
}

QWidget* CatalogItem(bool isNew) {
    TPriceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* form = new TFrmCatalogItemEdit(nullptr, d.Connection, d.Anna(), 19);
    // Number 73 is Wartungsvertrag, the template with the percentage unit, quantity 10 and price
    // 1200.
    std::string nr = isNew ? std::string() : std::string("{00000000-0000-4000-8000-000000000073}");
    if (!form->Open(nr)) return Missing("no template");
    form->setModal(true);
    return form;
}

QWidget* CatalogManager() {
    TPriceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    return new TfrmCatalogItemManager(nullptr, d.Connection, d.Anna(), d.Context());
}

QWidget* CatalogSelection(bool multiple) {
    TPriceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* form = new TfrmCatalogItems(nullptr, d.Connection, d.Anna(), multiple, d.Context());
    // Preselects Festplatte 4 TB, number 72. The form is returned without being shown, so the
    // value is in place before its window appears.
    form->StartupCatalogItem_nr = "{00000000-0000-4000-8000-000000000072}";
    form->setModal(true);
    return form;
}

QWidget* ProjectItemsList(bool byCategory, bool openTimes = false) {
    TPriceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* list = new TqdHLTreeProjectItems("{2C7A5E0B-13F4-4E8A-9D61-7B0F3C2A9E15}");
    list->Binding().MasterProject_Nr = "{00000000-0000-4000-8000-000000000091}";
    list->Binding().GroupByCategory = byCategory;
    // Open time entries and the money chart go together: the page with openTimes shows both, the
    // two other pages neither.
    list->Binding().ShowTimestamps = openTimes;
    list->Binding().ChartMode = openTimes ? hlcmShowMoney : hlcmNone;
    list->Binding().ColumnsAvailable.insert(hlpicLocation);
    list->Connect(d.Anna(), d.Connection);
    if (!list->Read()) return Missing("no project items");
    list->Tree().View()->expandAll();
    return list;
}

// A new billing-period item over March with the project's open time entries listed.
QWidget* ProjectItemPeriod() {
    TPriceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* form = new TFrmProjectItemEdit(nullptr, d.Connection, d.Anna(), 19, 1031);
    THLProjectItemEditArgs args;
    args.Project_Nr = "{00000000-0000-4000-8000-000000000091}";
    // The range takes in the three unbooked time entries of 11, 12 and 13 March.
    args.RangeFrom = EncodeDate(2024, 3, 1);
    args.RangeTill = EncodeDate(2024, 3, 31);
    args.FromDateRange = true;
    form->setModal(true);
    const bool opened = form->Open(args);
    if (opened) form->show();
    if (!opened) return Missing("no project item");
    return form;
}

QWidget* ProjectItem(bool isNew) {
    TPriceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* form = new TFrmProjectItemEdit(nullptr, d.Connection, d.Anna(), 19, 1031);
    THLProjectItemEditArgs args;
    args.Project_Nr = "{00000000-0000-4000-8000-000000000091}";
    // Without a number the form makes a new item in the main project; 61 is Server-Wartung with 6
    // hours at 95, which belongs to that project.
    if (!isNew) args.ProjectItem_Nr = "{00000000-0000-4000-8000-000000000061}";
    form->setModal(true);
    const bool opened = form->Open(args);
    if (opened) form->show();
    if (!opened) return Missing("no project item");
    return form;
}

QWidget* ProjectItemsSelection() {
    TPriceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    // No opener is passed, so the constructor's default of a null context applies, unlike in the
    // catalogue windows.
    auto* form = new TfrmProjectItemsSelect(nullptr, d.Connection, d.Anna());
    form->Core().SetVisibilitymode(hlvmAll);
    // Project and visibility are set ahead of show(), so the filter already holds when the form's
    // showEvent runs. Modality comes first as well, because Qt takes it up when a window is shown.
    form->edProject->Setproject_nr("{00000000-0000-4000-8000-000000000091}");
    form->setModal(true);
    form->show();
    return form;
}

// Each entry pairs a page name and a size with a function that builds the widget. Nothing is built
// here: the database comes into being when the first of these functions is called. A default
// QSize() is an invalid size, so such an entry prescribes none.
std::vector<THLGalleryEntry> PriceEntries() {
    return {
        {"list_pricetabledays", QSize(620, 260), [] { return DayList(); }},
        {"list_pricegrouprates", QSize(900, 220), [] { return RateList(); }},
        {"dialog_pricetable_new", QSize(), [] { return Dialog(0, true); }},
        {"dialog_pricetable_details", QSize(), [] { return Dialog(0, false); }},
        {"dialog_pricetable_rates", QSize(900, 520), [] { return Dialog(1, false); }},
        {"dialog_pricetable_days", QSize(760, 520), [] { return Dialog(2, false); }},
        {"list_catalogitems", QSize(1100, 260), [] { return CatalogList(false); }},
        {"list_catalogitems_grouped", QSize(1100, 360), [] { return CatalogList(true); }},
        {"dialog_catalogitem_new", QSize(), [] { return CatalogItem(true); }},
        {"dialog_catalogitem_percent", QSize(), [] { return CatalogItem(false); }},
        {"window_catalogitem_manager", QSize(1100, 560), [] { return CatalogManager(); }},
        {"dialog_catalogitems_select", QSize(800, 540), [] { return CatalogSelection(false); }},
        {"dialog_catalogitems_select_multiple", QSize(800, 540), [] { return CatalogSelection(true); }},
        {"list_projectitems", QSize(1200, 360), [] { return ProjectItemsList(true); }},
        {"list_projectitems_by_project", QSize(1200, 300), [] { return ProjectItemsList(false); }},
        {"list_projectitems_open_times", QSize(1400, 420), [] { return ProjectItemsList(false, true); }},
        {"dialog_projectitem_new", QSize(), [] { return ProjectItem(true); }},
        {"dialog_projectitem_edit", QSize(), [] { return ProjectItem(false); }},
        {"dialog_projectitem_billing_period", QSize(760, 680), [] { return ProjectItemPeriod(); }},
        {"dialog_projectitems_select", QSize(900, 640), [] { return ProjectItemsSelection(); }},
    };
}

// Constructed at program start and given the function, not its result. The key strings above are
// initialised earlier, because objects of one source file are set up in the order of their
// definition.
const THLGalleryPages pages(&PriceEntries);

} // namespace

} // namespace hl
