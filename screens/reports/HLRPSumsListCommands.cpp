/*
 * Turns menu choices of the sums list into changes of its model and builds the menus, toolbar
 * buttons and row commands that offer them. A menu entry carries a command number and an optional
 * data text; HLSumsListApplyCommand changes the query, options or chart settings by them and tells
 * whether the rows must be read again. HLSumsListMenuCommands wraps the numbers into commands that
 * apply, save, reread and refresh the status in that order. The menu builders only read the model,
 * so check marks follow its current state. The menu and button commands refer to the model by
 * reference and need it to outlive them. Commands for a row look up the focused row when they run.
 */
#include "screens/reports/HLRPSumsListCommands.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsStateTexts.h"
#include "screens/reports/HLRPListMenus.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"

#include <algorithm>
#include <utility>

namespace hl {

namespace {

// The commands that set the grouping and the sum-up mode, with their values.
constexpr std::pair<int, TqdHLTreeReportingGroupBy> kGroupBy[] = {
    {27, hlgbrpNone},      {35, hlgbrpClient},   {39, hlgbrpMainProject}, {28, hlgbrpProject}, {37, hlgbrpTodo},
    {31, hlgbrpUser},      {33, hlgbrpMonth},    {34, hlgbrpYear},        {32, hlgbrpWeek},    {36, hlgbrpCurrency},
    {38, hlgbrpWorkgroup}, {40, hlgbrpActivity}, {41, hlgbrpPricegroup},
};
// The ids 52 to 67 appear again as plain numbers in HLSumsListSumUpMenu, so a changed id has to be
// changed in both places. The same holds for the grouping ids and HLSumsListGroupByMenu.
constexpr std::pair<int, TqdHLTreeReportingSumUpMode> kSumUp[] = {
    {52, hlsurpProjecttype}, {53, hlsurpUser},     {54, hlsurpClient},      {55, hlsurpMainProject},
    {56, hlsurpProject},     {57, hlsurpTodo},     {58, hlsurpWeek},        {59, hlsurpDailySum},
    {60, hlsurpMonth},       {61, hlsurpYear},     {62, hlsurpAccountmode}, {63, hlsurpTimestampstate},
    {64, hlsurpWorkgroup},   {65, hlsurpActivity}, {66, hlsurpPricegroup},  {67, hlsurpLocation},
};
// Ranges are not stored here: SetFilterDate works out the from and till dates when a preset is
// chosen. The ids are repeated in the entries of HLSumsListDateFilterMenu.
constexpr std::pair<int, TqdHLTreeFilterDate> kDates[] = {
    {69, hlfdDateAll},      {70, hlfdDateToday},       {71, hlfdDateYesterday}, {72, hlfdDateThisWeek},
    {73, hlfdDateLastWeek}, {74, hlfdDateThisMonth},   {75, hlfdDateLastMonth}, {76, hlfdDateThisYear},
    {77, hlfdDateLastYear}, {78, hlfdDateUserdefined},
};
// Each of these commands flips one option of OptionsExt, so the same id switches it on and off;
// HLSumsListOptionsMenu shows the present state as a check mark.
constexpr std::pair<int, TqdHLTreeReportingOptionExt> kToggles[] = {
    {44, hloerpShowClientNumbers},   {45, hloerpShowProjectNumbers}, {46, hloerpSeperateItemsPerBillingUnit},
    {47, hloerpDisplayTimesDecimal}, {48, hloerpShowColorsGroupBy},  {49, hloerpShowColorsSumBy},
};

// Empty or non-numeric data yields 0. The callers rely on that: 0 means no currency filter, is the
// lowest value of the clamped filters, and is rejected as a user field number.
int Number(const std::string& data) {
    return StrToIntDef(Trim(data), 0);
}

void SetFilterDate(TqdHLTreeReporting& list, TqdHLTreeFilterDate value) {
    // Choosing the value already set changes nothing, neither the kind of filter nor its two
    // dates.
    if (value == list.Query.FilterDate) return; // a user-defined range keeps its dates
    list.Query.FilterDate = value;
    // Switching to the user-defined filter leaves the dates of the preset before it in place.
    // After "this month", for example, free input starts with the first and last date of that
    // month's range.
    if (value != hlfdDateUserdefined) HLGetFilterDateRange(value, list.Query.FilterDateFrom, list.Query.FilterDateTill);
}

// Removes every occurrence of the part from the ";"-separated list, or appends it when it is not there.
std::string ToggleListPart(std::string list, const std::string& part) {
    // An empty part clears the whole list. This is how a project type command without data removes
    // the filter.
    if (part.empty()) return std::string();
    if (list.find(part) != std::string::npos) {
        for (std::size_t at; (at = list.find(part)) != std::string::npos;) list.erase(at, part.size());
        return list;
    }
    // The separator is added only behind existing content: "A" toggled into an empty list gives
    // "A", then "B" gives "A;B".
    return list.empty() ? part : list + ";" + part;
}

// Used for entries of which one is chosen out of several. Options that are switched on and off
// independently call HLMenuItem directly, without the last argument given here.
THLMenuItem Radio(const std::string& caption, int command, bool checked, const std::string& data = std::string()) {
    return HLMenuItem(caption, command, data, checked, 1);
}

} // namespace

// The result says whether the rows must be read again, not whether the command was known: chart
// commands change the model and still return false, as do unknown ids and a rejected user field
// number. The id tables and the switch below share no number, so the order in which they are
// searched does not matter.
bool HLSumsListApplyCommand(TqdHLTreeReporting& list, int command, const std::string& data) {
    THLSumsListQuery& q = list.Query;
    // The comma expression first assigns the value and then returns true; the sum-up loop below
    // works the same way.
    for (const auto& [id, value] : kGroupBy)
        if (id == command) return q.GroupBy = value, true;
    for (const auto& [id, value] : kSumUp)
        if (id == command) return q.SumUpMode = value, true;
    for (const auto& [id, value] : kDates)
        if (id == command) {
            // The event fires after the dates are set, so its handlers see the new range. It also
            // fires when the chosen filter was already active and SetFilterDate left everything as
            // it was.
            SetFilterDate(list, value);
            if (list.OnFilterDateChanged) list.OnFilterDateChanged();
            return true;
        }
    for (const auto& [id, option] : kToggles)
        if (id == command) {
            if (list.OptionsExt.Contains(option))
                list.OptionsExt.Exclude(option);
            else
                list.OptionsExt.Include(option);
            return true;
        }
    switch (command) {
    // The chart commands from here to the 3D switch touch only how the values are drawn. They
    // return false, which spares a read; HLSumsListMenuCommands still saves the setting and
    // refreshes the status.
    case pmcrpChartNone:
        list.ChartMode = hlcmNone;
        return false;
    case pmcrpChartTimes:
        list.ChartMode = hlcmShowTimes;
        return false;
    case pmcrpChartMoney:
        list.ChartMode = hlcmShowMoney;
        return false;
    case 11:
        list.ChartShowLegend = !list.ChartShowLegend;
        return false;
    case 12:
        list.ChartShow3D = !list.ChartShow3D;
        return false;
    case pmcrpRoundModeNone:
        list.RoundMode = rtsmNone;
        return true;
    case pmcrpRoundModeTimestamp:
        list.RoundMode = rtsmTimestamp;
        return true;
    // Unlike the two commands above, which set a fixed mode, this one switches between them: any
    // mode other than rtsmTimestamp becomes rtsmTimestamp.
    case pmcrpRoundModeToggle:
        list.RoundMode = list.RoundMode == rtsmTimestamp ? rtsmNone : rtsmTimestamp;
        return true;
    case pmcrpGroupByProjecttypeOn:
        list.GroupByProjecttype = true;
        return true;
    case pmcrpGroupByProjecttypeOff:
        list.GroupByProjecttype = false;
        return true;
    // One command serves all ten project user fields, with the field number 1 to 10 as data. Data
    // "3" gives hlgbrpUserdef1 + 2, so the ten enumerators must stay consecutive. Together with
    // the 13 values of kGroupBy these make up the 23 groupings.
    case 42: {
        const int n = Number(data);
        // Missing or unreadable data arrives as 0 and is refused here, before the cast could form
        // a value in front of hlgbrpUserdef1. The old grouping stays and nothing is read.
        if (n < 1 || n > 10) return false;
        q.GroupBy = static_cast<TqdHLTreeReportingGroupBy>(hlgbrpUserdef1 + n - 1);
        return true;
    }
    case pmcrpFilterCurrency:
        // 0 stands for all currencies; the filter button then shows its plain caption and image.
        q.FilterCurrency = Number(data);
        return true;
    case pmcrpFilterProjectstate: {
        // The toggle helper works on a THLProjectStatusFilter, while the query holds an enum set,
        // so the states are copied out, toggled and copied back.
        THLProjectStatusFilter states;
        for (int s = 0; s < TFilterProjectStates::CapacityCount; ++s)
            if (q.FilterStatus.Contains(s)) states.insert(s);
        // The set is emptied before the result is written back. Without this a state that the
        // helper removed would stay in the filter.
        q.FilterStatus = TFilterProjectStates();
        for (int s : HLToggleProjectStatusFilter(states, Number(data))) q.FilterStatus.Include(s);
        return true;
    }
    case pmcrpFilterProjecttype:
        q.FilterProjectType_Nr = ToggleListPart(q.FilterProjectType_Nr, Trim(data));
        return true;
    case pmcrpFilterAccountmode:
        // Clamping keeps the cast within 0 to 4 whatever the data holds: "9" becomes 4, and "x"
        // becomes 0, which the button shows as no filter.
        q.FilterAccountMode = static_cast<TFilterAccountmodes>(std::clamp(Number(data), 0, 4));
        return true;
    case pmcrpFilterTimestampState:
        q.FilterTimestampState = static_cast<TqdHLTreeReportingFilterState>(std::clamp(Number(data), 0, 3));
        return true;
    case pmcrpFilterBookingArchive:
        // The data comes in three forms: empty for no filter, a GUID for one particular archive,
        // or a number for a mode from 0 to 2. Each branch sets both fields, so a mode other than
        // hlfbaAll and an archive number are not left set together by this command.
        if (Trim(data).empty()) {
            q.FilterBookingArchive = hlfbaAll;
            q.FilterBookingArchive_Nr.clear();
        } else if (IsValidGUID(Trim(data))) {
            // With one archive chosen the mode goes back to hlfbaAll, so that only the archive
            // number restricts the rows. Code that asks whether the filter is active therefore has
            // to look at both fields, as the button's image does.
            q.FilterBookingArchive = hlfbaAll;
            q.FilterBookingArchive_Nr = Trim(data);
        } else {
            q.FilterBookingArchive_Nr.clear();
            q.FilterBookingArchive = static_cast<TFilterBookingArchive>(std::clamp(Number(data), 0, 2));
        }
        return true;
    default:
        return false;
    }
}

// Makes a command without a toolbar place for every menu entry that changes the model. The opening
// of menus and the actions on the focused row are separate commands, built by
// HLSumsListDropDownCommand and HLSumsListRowCommands.
THLListCommands HLSumsListMenuCommands(TqdHLTreeReporting& list) {
    // These ids come from the switch of HLSumsListApplyCommand; those of the four tables are
    // appended below. A new case in the switch needs its id here to become a command, while a new
    // table row is picked up by itself.
    std::vector<int> ids = {8, 9, 10, 11, 12, 13, 14, 24, 25, 42, 80, 82, 84, 86, 88, 90};
    for (const auto& entry : kGroupBy) ids.push_back(entry.first);
    for (const auto& entry : kSumUp) ids.push_back(entry.first);
    for (const auto& entry : kDates) ids.push_back(entry.first);
    for (const auto& entry : kToggles) ids.push_back(entry.first);
    THLListCommands commands;
    for (int id : ids) {
        THLListCommand c;
        c.Id = id;
        c.Places = hlcpNone;
        c.Configurable = false;
        // The id is captured by value because the loop variable is gone when the command runs. The
        // list is captured by reference and must stay alive and in place as long as the commands.
        c.Run = [&list, id](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
            const bool reread = HLSumsListApplyCommand(list, id, data);
            // Saved before the read, so a new setting is stored whatever comes of the read, and
            // also for chart commands that need no read.
            core.WriteUserparams("", 0);
            if (reread) core.Read();
            core.DisplayStatus();
        };
        commands.push_back(std::move(c));
    }
    return commands;
}

// Offers the sum-up modes that modules, workgroup mode and rights allow. Hiding an entry does not
// reset the mode: if the list is already summed by a mode that is not offered, it stays in force
// and no entry is checked.
THLMenuItems HLSumsListSumUpMenu(const TqdHLTreeReporting& list, const THLSumsListMenuFacts& facts) {
    const TqdHLTreeReportingSumUpMode m = list.Query.SumUpMode;
    THLMenuItems items{Radio("Mitarbeiter", 53, m == hlsurpUser)};
    // Summing by workgroup is offered only when the mode is hlwmSingleworkgroup, whereas the
    // grouping menu offers workgroups in every mode except hlwmOff.
    if (facts.WorkgroupMode == hlwmSingleworkgroup)
        items.push_back(Radio("Hauptarbeitsgruppe", 64, m == hlsurpWorkgroup));
    items.push_back(HLMenuSeparator());
    if (facts.Clients && list.HasRight(hlrights::ViewClients)) items.push_back(Radio("Kunde", 54, m == hlsurpClient));
    items.push_back(Radio("Hauptprojekt", 55, m == hlsurpMainProject));
    items.push_back(Radio("Projekt", 56, m == hlsurpProject));
    if (facts.Todos && list.HasRight(hlrights::ViewTodos)) items.push_back(Radio("Aufgabe", 57, m == hlsurpTodo));
    items.push_back(HLMenuSeparator());
    items.push_back(Radio("Projekttyp", 52, m == hlsurpProjecttype));
    items.push_back(HLMenuSeparator());
    items.push_back(Radio("Abr.modus", 62, m == hlsurpAccountmode));
    items.push_back(Radio("Zeitst.status", 63, m == hlsurpTimestampstate));
    if (list.HasRight(hlrights::ViewActivities)) items.push_back(Radio("Tätigkeit", 65, m == hlsurpActivity));
    if (facts.Pricetables) items.push_back(Radio("Preisgruppe", 66, m == hlsurpPricegroup));
    items.push_back(HLMenuSeparator());
    items.push_back(Radio("Tagessummen", 59, m == hlsurpDailySum));
    items.push_back(Radio("Kalenderwoche", 58, m == hlsurpWeek));
    items.push_back(Radio("Monat", 60, m == hlsurpMonth));
    items.push_back(Radio("Jahr", 61, m == hlsurpYear));
    items.push_back(HLMenuSeparator());
    items.push_back(Radio("Ort", 67, m == hlsurpLocation));
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

THLMenuItems HLSumsListGroupByMenu(const TqdHLTreeReporting& list, const THLSumsListMenuFacts& facts) {
    const TqdHLTreeReportingGroupBy g = list.Query.GroupBy;
    THLMenuItems items{Radio("Keine", 27, g == hlgbrpNone), HLMenuSeparator(),
                       Radio("Mitarbeiter", 31, g == hlgbrpUser)};
    if (facts.WorkgroupMode != hlwmOff) items.push_back(Radio("Hauptarbeitsgruppe", 38, g == hlgbrpWorkgroup));
    items.push_back(HLMenuSeparator());
    if (facts.Clients) items.push_back(Radio("Kunde", 35, g == hlgbrpClient));
    items.push_back(Radio("Hauptprojekt", 39, g == hlgbrpMainProject));
    items.push_back(Radio("Projekt", 28, g == hlgbrpProject));
    if (facts.Todos && list.HasRight(hlrights::ViewTodos)) items.push_back(Radio("Aufgabe", 37, g == hlgbrpTodo));
    items.push_back(Radio("Währung", 36, g == hlgbrpCurrency));
    items.push_back(HLMenuSeparator());
    items.push_back(Radio("Kalenderwoche", 32, g == hlgbrpWeek));
    items.push_back(Radio("Monat/Jahr", 33, g == hlgbrpMonth));
    items.push_back(Radio("Jahr", 34, g == hlgbrpYear));
    if (facts.Developer) {
        items.push_back(HLMenuSeparator());
        // The fields share command 42 and are told apart by their data, the number n, which
        // HLSumsListApplyCommand turns back into hlgbrpUserdef1 + n - 1. The captions start at
        // index 0, hence n - 1 there too. Fields without a caption are left out, but the others
        // keep their numbers: if only the fourth has one, its data is "4".
        for (int n = 1; n <= 10; ++n)
            if (const std::string& caption = list.UserFieldCaptions[static_cast<std::size_t>(n - 1)]; !caption.empty())
                items.push_back(Radio(caption, 42, g == hlgbrpUserdef1 + n - 1, std::to_string(n)));
    }
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

// The entries are independent check marks, not a choice of one. Their ids must match kToggles, or
// a click would flip a different option from the one whose state is shown.
THLMenuItems HLSumsListOptionsMenu(const TqdHLTreeReporting& list, const THLSumsListMenuFacts& facts) {
    const auto& o = list.OptionsExt;
    THLMenuItems items{HLMenuItem("Zeiten in Dezimal anzeigen", 47, "", o.Contains(hloerpDisplayTimesDecimal)),
                       HLMenuSeparator()};
    if (facts.Clients)
        items.push_back(HLMenuItem("Kundennummern anzeigen", 44, "", o.Contains(hloerpShowClientNumbers)));
    items.push_back(HLMenuItem("Projektnummern anzeigen", 45, "", o.Contains(hloerpShowProjectNumbers)));
    items.push_back(HLMenuSeparator());
    items.push_back(
        HLMenuItem("Getrennte Einträge pro Abrechnungssatz", 46, "", o.Contains(hloerpSeperateItemsPerBillingUnit)));
    items.push_back(HLMenuSeparator());
    items.push_back(HLMenuItem("Farben anzeigen bei Gruppierung", 48, "", o.Contains(hloerpShowColorsGroupBy)));
    items.push_back(HLMenuItem("Farben anzeigen bei Summierung", 49, "", o.Contains(hloerpShowColorsSumBy)));
    return items;
}

THLMenuItems HLSumsListChartMenu(const TqdHLTreeReporting& list) {
    THLMenuItems items{Radio("Kein Diagramm", 8, list.ChartMode == hlcmNone), HLMenuSeparator(),
                       Radio("Diagramm für Zeit", 9, list.ChartMode == hlcmShowTimes)};
    // Without the price right the money chart is not offered. The menu leaves ChartMode itself
    // alone, so a money chart set earlier is not switched off here.
    if (list.PricesVisible()) items.push_back(Radio("Diagramm für Preis", 10, list.ChartMode == hlcmShowMoney));
    items.push_back(HLMenuSeparator());
    items.push_back(HLMenuItem("Legende anzeigen", 11, "", list.ChartShowLegend));
    items.push_back(HLMenuItem("3D-Ansicht", 12, "", list.ChartShow3D));
    return items;
}

THLMenuItems HLSumsListDateFilterMenu(const TqdHLTreeReporting& list) {
    const TqdHLTreeFilterDate d = list.Query.FilterDate;
    // Command 0 marks a separator row; its filter value is only a filler and is not compared.
    // Without this check on the command both separators would count as "Alle anzeigen".
    const struct {
        const char* Caption;
        int Command;
        TqdHLTreeFilterDate Value;
    } entries[] = {{"Alle anzeigen", 69, hlfdDateAll},
                   {"-", 0, hlfdDateAll},
                   {"Heute", 70, hlfdDateToday},
                   {"Gestern", 71, hlfdDateYesterday},
                   {"Diese Woche", 72, hlfdDateThisWeek},
                   {"Letzte Woche", 73, hlfdDateLastWeek},
                   {"Dieser Monat", 74, hlfdDateThisMonth},
                   {"Letzter Monat", 75, hlfdDateLastMonth},
                   {"-", 0, hlfdDateAll},
                   {"Dieses Jahr", 76, hlfdDateThisYear},
                   {"Letztes Jahr", 77, hlfdDateLastYear}};
    THLMenuItems items;
    for (const auto& e : entries)
        items.push_back(e.Command == 0 ? HLMenuSeparator() : Radio(e.Caption, e.Command, d == e.Value));
    // Free input needs date fields beside the list, so it is offered only where the option for
    // them is set. The filter itself can still be hlfdDateUserdefined without the entry.
    if (list.OptionsExt.Contains(hloerpShowDateFilterUserdefined)) {
        items.push_back(HLMenuSeparator());
        items.push_back(Radio("Freie Eingabe", 78, d == hlfdDateUserdefined));
    }
    return items;
}

THLMenuItems HLSumsListCurrencyMenu(const TqdHLTreeReporting& list, const TqdHLListCore& core) {
    return HLReportListCurrencyMenu(core.Connection, list.Query.FilterCurrency, pmcrpFilterCurrency,
                                    {list.Facts().Clients, list.Facts().Pricetables, list.Facts().BookingArchive});
}

THLMenuItems HLSumsListBookingArchiveMenu(const TqdHLTreeReporting& list, const TqdHLListCore& core) {
    // The user's main workgroup is handed over only in single-workgroup mode; in the other modes
    // the menu gets an empty number.
    const bool single = list.Facts().WorkgroupMode == hlwmSingleworkgroup;
    return HLListBookingArchiveFilterMenu(HLContextConnection(list.Env.Context, core.Connection),
                                          pmcrpFilterBookingArchive, list.Query.FilterBookingArchive,
                                          list.Query.FilterBookingArchive_Nr,
                                          single ? list.User().MainWorkgroupNr : std::string());
}

// Builds one toolbar button in two steps: the table supplies the fixed texts, image and toolbar,
// then the switch adds callbacks for what changes with the model. An id that is not in the table
// comes back with only its number and style, without text, menu or action.
THLListCommand HLSumsListDropDownCommand(const TqdHLTreeReporting& list, int command) {
    const struct {
        int Id;
        const char *Caption, *Hint, *Title;
        int Image;
        bool Filter;
    } kButtons[] = {
        {pmcrpOptionsOpenPopupmenu, "Optionen", "Optionen", "Optionen", 172, false},
        {pmcrpFilterBookingArchiveOpenPopupmenu, "Buchungsarchiv", "Filter auf Buchungsarchiv",
         "Filter auf Buchungsarchiv", 267, true},
        {pmcrpFilterCurrencyOpenPopupmenu, "Währung", "Filter auf Währung", "Filter auf Währung",
         HLGetCurrencyImageIndex(false), true},
        {pmcrpFilterTimestampStateOpenPopupmenu, "Zeitst.status", "Filter auf Zeitstempelstatus",
         "Filter auf Zeitstempelstatus", 17, true},
        {pmcrpFilterAccountmodeOpenPopupmenu, "Abr.modus", "Filter auf Abrechnungsmodus", "Filter auf Abrechnungsmodus",
         19, true},
        {pmcrpFilterProjecttypeOpenPopupmenu, "Projekttyp", "Filter auf Projekttyp", "Filter auf Projekttyp", 99, true},
        {pmcrpFilterProjectstateOpenPopupmenu, "Status", "Filter auf Projektstatus", "Statusfilter", 35, true},
        {pmcrpFilterDateOpenPopupmenu, "Datumsfilter", "Filter auf Datumsbereich", "Datumsfilter", 16, true},
        {pmcrpGroupByOpenPopupmenu, "Gruppierung", "Gruppierung ändern", "Gruppierung", 65, true},
        {pmcrpSumUpOpenPopupmenu, "Summierung", "Summierung", "Summierung", 77, true},
        {pmcrpShowChartOpenPopupmenu, "Chart", "Kuchendiagramm anzeigen", "Kuchendiagramm", 238, false},
    };
    THLListCommand c;
    c.Id = command;
    c.Style = hlcsDropDown;
    for (const auto& b : kButtons) {
        if (b.Id != command) continue;
        c.Text = b.Caption;
        c.Hint = b.Hint;
        c.ImageIndex = b.Image;
        c.Places = b.Filter ? hlcpFilterToolbar : hlcpMainToolbar;
        // The title is copied into the callback because the table is a local array that ends with
        // this function. The menu is built anew at each opening, so it shows the settings, modules
        // and rights of that moment.
        c.Menu = [&list, command, title = std::string(b.Title)](const TqdHLListCore& core) {
            const THLSumsListMenuFacts facts = list.Facts();
            THLMenuItems items;
            switch (command) {
            case pmcrpOptionsOpenPopupmenu:
                items = HLSumsListOptionsMenu(list, facts);
                break;
            case pmcrpFilterBookingArchiveOpenPopupmenu:
                items = HLSumsListBookingArchiveMenu(list, core);
                break;
            case pmcrpFilterCurrencyOpenPopupmenu:
                items = HLSumsListCurrencyMenu(list, core);
                break;
            case pmcrpFilterProjecttypeOpenPopupmenu:
                items = HLListProjecttypeFilterMenu(HLContextConnection(list.Env.Context, core.Connection),
                                                    pmcrpFilterProjecttype, list.Query.FilterProjectType_Nr);
                break;
            case pmcrpFilterProjectstateOpenPopupmenu:
                items = HLReportListProjectStateMenu(list.Query.FilterStatus, pmcrpFilterProjectstate);
                break;
            case pmcrpFilterTimestampStateOpenPopupmenu:
                items = HLReportListTimestampStateMenu(list.Query.FilterTimestampState, pmcrpFilterTimestampState);
                break;
            case pmcrpFilterAccountmodeOpenPopupmenu:
                items = HLReportListAccountModeMenu(list.Query.FilterAccountMode, pmcrpFilterAccountmode);
                break;
            case pmcrpFilterDateOpenPopupmenu:
                items = HLSumsListDateFilterMenu(list);
                break;
            case pmcrpGroupByOpenPopupmenu:
                items = HLSumsListGroupByMenu(list, facts);
                break;
            case pmcrpSumUpOpenPopupmenu:
                items = HLSumsListSumUpMenu(list, facts);
                break;
            // Reached only by the chart button, since the callback exists only for ids of the
            // table and the other ten have a case of their own. A new button without a case would
            // open the chart menu.
            default:
                items = HLSumsListChartMenu(list);
                break;
            }
            // Without captions on the main toolbar the button shows no text, so the menu names
            // itself in a title line.
            if (!core.Toolbars.MainCaptions) HLMenuInsertTitle(items, title);
            return items;
        };
        // Running the command does not build the menu; it only asks the core to open the drop-down
        // of this button.
        c.Run = [command](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            core.DropDownRequested(command);
        };
    }
    // The callbacks below capture q, which is a reference to list.Query and not a copy. They see
    // the query as it is when they are called, and they remain valid after this function only
    // while the list lives.
    const THLSumsListQuery& q = list.Query;
    switch (command) {
    case pmcrpGroupByOpenPopupmenu:
        // The caption doubles as a display of the state: the plain word while nothing is grouped,
        // else "G: " with the name of the grouping. The sum-up button always names its mode, as
        // there is no state without one.
        c.Caption = [&list](const TqdHLListCore&, const THLListCommand&) {
            return list.Query.GroupBy == hlgbrpNone ? std::string("Gruppierung") : "G: " + list.GroupByText();
        };
        c.Image = [&q](const TqdHLListCore&, const THLListCommand&) { return q.GroupBy == hlgbrpNone ? 65 : 106; };
        break;
    case pmcrpSumUpOpenPopupmenu:
        c.Caption = [&list](const TqdHLListCore&, const THLListCommand&) { return "S: " + list.SumupModeText(); };
        break;
    case pmcrpFilterDateOpenPopupmenu:
        // The date filter disappears while one particular booking archive is chosen and returns
        // when that choice is cleared. A mere archive mode, which leaves the archive number empty,
        // does not hide it.
        c.Visible = [&list](const TqdHLListCore&) {
            return list.OptionsExt.Contains(hloerpShowFilterDate) && list.Query.FilterBookingArchive_Nr.empty();
        };
        c.Image = [&q](const TqdHLListCore&, const THLListCommand&) { return HLFilterDateImage(q.FilterDate); };
        break;
    case pmcrpFilterBookingArchiveOpenPopupmenu:
        c.Visible = [&list](const TqdHLListCore&) {
            return list.Facts().BookingArchive && list.OptionsExt.Contains(hloerpShowFilterBookingArchive) &&
                   list.HasRight(hlrights::ViewBookingArchive);
        };
        c.Image = [&q](const TqdHLListCore&, const THLListCommand&) {
            // Both fields are tested because a chosen archive leaves the mode at hlfbaAll; the
            // mode alone would show the image of an unfiltered list.
            return q.FilterBookingArchive == hlfbaAll && q.FilterBookingArchive_Nr.empty() ? 267 : 268;
        };
        break;
    case pmcrpFilterCurrencyOpenPopupmenu:
        c.Visible = [&list](const TqdHLListCore&) { return list.OptionsExt.Contains(hloerpShowFilterCurrency); };
        c.Caption = [&q](const TqdHLListCore&, const THLListCommand&) {
            return q.FilterCurrency == 0 ? std::string("Währung") : "Währung (" + HLGetCurrency(q.FilterCurrency) + ")";
        };
        c.Image = [&q](const TqdHLListCore&, const THLListCommand&) {
            return HLGetCurrencyImageIndex(q.FilterCurrency != 0);
        };
        break;
    case pmcrpFilterProjecttypeOpenPopupmenu:
        c.Visible = [&list](const TqdHLListCore&) { return list.OptionsExt.Contains(hloerpShowFilterProjecttype); };
        c.Image = [&q](const TqdHLListCore&, const THLListCommand&) {
            return q.FilterProjectType_Nr.empty() ? 99 : 121;
        };
        break;
    case pmcrpFilterProjectstateOpenPopupmenu:
        c.Visible = [&list](const TqdHLListCore&) { return list.OptionsExt.Contains(hloerpShowFilterStatus); };
        c.Image = [&q](const TqdHLListCore&, const THLListCommand&) {
            return HLReportListProjectStateImage(q.FilterStatus);
        };
        break;
    case pmcrpFilterAccountmodeOpenPopupmenu:
        c.Visible = [&list](const TqdHLListCore&) { return list.OptionsExt.Contains(hloerpShowFilterAccountMode); };
        c.Image = [&q](const TqdHLListCore&, const THLListCommand&) { return q.FilterAccountMode != 0 ? 326 : 19; };
        break;
    case pmcrpFilterTimestampStateOpenPopupmenu:
        c.Visible = [&list](const TqdHLListCore&) { return list.OptionsExt.Contains(hloerpShowFilterTimestampState); };
        c.Image = [&q](const TqdHLListCore&, const THLListCommand&) { return q.FilterTimestampState != 0 ? 185 : 17; };
        break;
    case pmcrpShowChartOpenPopupmenu:
        c.Visible = [&list](const TqdHLListCore&) { return list.HasRight(hlrights::ViewProject); };
        c.Enabled = [&list](const TqdHLListCore&) { return list.ChartLinked; };
        break;
    default:
        break;
    }
    return c;
}

// Finds the record the row commands and the context menu work on. A node marked as focused comes
// first; only if there is none is the core's focused key looked up. The result may be a group row
// as well as a summed row, so callers check Nodetype, and it is null without a focus. It points to
// the node's own record, so it is fetched anew for each use instead of being kept across a read.
const TReportItemRec* HLSumsListFocused(const TqdHLListCore& core) {
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Focused) return HLReportItemRecOf(node);
    if (core.FocusedKey().empty()) return nullptr;
    return HLReportItemRecOf(core.Nodes().Find(core.FocusedKey()));
}

// Collects what decides whether and with which presets a new entry can be made. Without a focused
// row the focused project and user keep their defaults, while master, filter and logged-in user
// are filled in either way.
THLReportListNewFacts HLSumsListNewFacts(const TqdHLTreeReporting& list, const TqdHLListCore& core) {
    THLReportListNewFacts facts;
    facts.Right = list.HasRight(hlrights::AddTimestamps);
    facts.DisplayDataWithoutMaster = list.DisplayDataWithoutMaster;
    facts.MasterClient_Nr = list.Query.MasterClient_Nr;
    facts.MasterProject_Nr = list.Query.MasterProject_Nr;
    facts.FilterUser_Nr = list.Query.FilterUser_Nr;
    facts.LoggedInUser_Nr = list.User().UserNr;
    if (const TReportItemRec* focused = HLSumsListFocused(core)) {
        facts.FocusedProject_Nr = focused->project_nr;
        facts.FocusedUser_Nr = focused->user_nr;
    }
    return facts;
}

namespace {

// The open items of the focused row by its kind and the sum-up mode: the client, project and task of a client,
// project or task row (or of a summed row by them), else the user of a user row (or of a row summed by users).
void AddOpenItems(THLMenuItems& items, const TqdHLTreeReporting& list, const TqdHLListCore& core,
                  const TReportItemRec& row) {
    // The test m <= hlsurpTodo relies on the declaration order of the sum-up modes: a mode
    // inserted before hlsurpTodo would get the client and project entries too. It applies to
    // summed rows only; group rows are judged by their node type.
    const int t = row.Nodetype, m = list.Query.SumUpMode;
    const bool summed = t == ntrpReportItem;
    if (t == ntrpClient || t == ntrpProject || t == ntrpMainProject || t == ntrpTodo || (summed && m <= hlsurpTodo)) {
        items.push_back(HLMenuSeparator());
        if (list.Facts().Clients)
            items.push_back(
                core.CommandMenuItem("Kunde öffnen", pmcrpOpenClient, 29, list.HasRight(hlrights::ViewClients)));
        if (t == ntrpProject || t == ntrpMainProject || m == hlsurpMainProject || m == hlsurpProject || m == hlsurpTodo)
            items.push_back(
                core.CommandMenuItem("Projekt öffnen", pmcrpOpenProject, 7, list.HasRight(hlrights::ViewProject)));
        if (t == ntrpTodo || m == hlsurpTodo)
            items.push_back(
                core.CommandMenuItem("Aufgabe öffnen", pmcrpOpenTodo, 25, list.HasRight(hlrights::ViewTodos)));
    } else if (t == ntrpUser || (summed && m == hlsurpUser)) {
        items.push_back(HLMenuSeparator());
        items.push_back(
            core.CommandMenuItem("Mitarbeiter öffnen", pmcrpOpenUser, 28, list.HasRight(hlrights::ViewUsers)));
    }
}

// "Rechnung schreiben" on a client's row, "Projekt abrechnen" on a project's, for a row with a real client.
void AddInvoiceItem(THLMenuItems& items, const TqdHLTreeReporting& list, const TqdHLListCore& core,
                    const TReportItemRec& row) {
    const THLSumsListMenuFacts facts = list.Facts();
    // Nothing is added, not even a separator, unless the invoice and client modules are both on
    // and the row's client can be invoiced.
    if (!facts.Invoice || !facts.Clients || !HLReportListInvoiceableClient(row.client_nr)) return;
    const int t = row.Nodetype, m = list.Query.SumUpMode;
    const bool summed = t == ntrpReportItem;
    // A missing right or a read-only list does not skip the item here but is passed on to the
    // core's menu item.
    const bool visible = list.HasRight(hlrights::NewInvoice) && !core.ReadOnly;
    // A group row counts by its own type, a summed row by the sum-up mode. A client group in a
    // list summed by month can thus be invoiced, while the month rows below it get no entry.
    if (t == ntrpClient || (summed && m == hlsurpClient)) {
        items.push_back(HLMenuSeparator());
        items.push_back(core.CommandMenuItem("Rechnung schreiben", pmcrpInvoiceClient, 19, visible));
    } else if (t == ntrpProject || t == ntrpMainProject || (summed && (m == hlsurpMainProject || m == hlsurpProject))) {
        items.push_back(HLMenuSeparator());
        items.push_back(core.CommandMenuItem("Projekt abrechnen", pmcrpInvoiceProject, 19, visible));
    }
}

} // namespace

THLListCommands HLSumsListRowCommands(const TqdHLTreeReporting& list) {
    // The key is read when a command runs, so it belongs to the row focused then, not to the one
    // focused when the commands were built. Without a focused row it is empty.
    const auto focused = [](const TqdHLListCore& core, std::string TReportItemRec::*key) {
        const TReportItemRec* row = HLSumsListFocused(core);
        return row ? row->*key : std::string();
    };
    // Makes a key reader for one field of the record. The helper is captured by value because the
    // commands live on after this function has returned.
    const auto key = [focused](std::string TReportItemRec::*field) {
        return [focused, field](const TqdHLListCore& core) { return focused(core, field); };
    };
    // The row's project, else the main project it sums.
    const auto project = [](const TqdHLListCore& core) {
        const TReportItemRec* row = HLSumsListFocused(core);
        if (!row) return std::string();
        return row->project_nr.empty() ? row->parent_project_nr : row->project_nr;
    };
    const auto client = [focused](const TqdHLListCore& core) {
        // The second part of the pair is the project; left empty, the invoice is for the client
        // without a particular project.
        return std::pair<std::string, std::string>(focused(core, &TReportItemRec::client_nr), std::string());
    };
    const auto clientProject = [focused](const TqdHLListCore& core) {
        return std::pair<std::string, std::string>(focused(core, &TReportItemRec::client_nr),
                                                   focused(core, &TReportItemRec::project_nr));
    };
    const std::shared_ptr<const THLDesktopContext>& context = list.Env.Context;
    return {
        HLReportListOpenCommand(pmcrpOpenClient, "Kunde öffnen", 29, "clients", context,
                                key(&TReportItemRec::client_nr)),
        HLReportListOpenCommand(pmcrpOpenProject, "Projekt öffnen", 7, "projects", context, project),
        HLReportListOpenCommand(pmcrpOpenUser, "Mitarbeiter öffnen", 28, "users", context,
                                key(&TReportItemRec::user_nr)),
        HLReportListOpenCommand(pmcrpOpenTodo, "Aufgabe öffnen", 25, "todo", context, key(&TReportItemRec::todo_nr)),
        HLReportListInvoiceCommand(pmcrpInvoiceClient, "Rechnung schreiben", context, client),
        HLReportListInvoiceCommand(pmcrpInvoiceProject, "Projekt abrechnen", context, clientProject),
    };
}

// Chooses what Enter or a double click opens. Group rows go by node type whatever the sum-up mode:
// a client group gives pmcrpOpenClient (17) even in a list summed by week. Summed rows go by the
// mode: by tasks gives pmcrpOpenTodo (20), by week gives -1, which is no command and means there
// is nothing to open.
int HLSumsListEditCommand(int nodetype, TqdHLTreeReportingSumUpMode sumUpMode) {
    const bool summed = nodetype == ntrpReportItem;
    if (nodetype == ntrpClient || (summed && sumUpMode == hlsurpClient)) return pmcrpOpenClient;
    if (nodetype == ntrpProject || nodetype == ntrpMainProject ||
        (summed && (sumUpMode == hlsurpMainProject || sumUpMode == hlsurpProject)))
        return pmcrpOpenProject;
    if (nodetype == ntrpTodo || (summed && sumUpMode == hlsurpTodo)) return pmcrpOpenTodo;
    if (nodetype == ntrpUser || (summed && sumUpMode == hlsurpUser)) return pmcrpOpenUser;
    return -1;
}

// Puts the menu together for the present focus. Entries for a row are left out when none is
// focused; the new entry, collapse, export and print parts are requested either way.
THLMenuItems HLSumsListContextMenu(const TqdHLTreeReporting& list, const TqdHLListCore& core) {
    THLMenuItems items;
    HLReportListAddNewEntryItem(items, core, HLSumsListNewFacts(list, core));
    const TReportItemRec* row = HLSumsListFocused(core);
    if (row) AddOpenItems(items, list, core, *row);
    HLReportListAddCollapseItems(items, core, pmcrpCollapseAll, pmcrpExpandAll);
    if (row) AddInvoiceItem(items, list, core, *row);
    // Without a toolbar the menus of its filter buttons.
    if (!core.Toolbars.HasMain) {
        // These submenus are built at once with the context menu, not when they are opened. They
        // use the same builders and command numbers as the toolbar buttons, so a choice has the
        // same effect from either place.
        items.push_back(HLMenuSeparator());
        items.push_back(HLReportListSubmenu("Gruppierung", 65, HLSumsListGroupByMenu(list, list.Facts())));
        items.push_back(HLReportListSubmenu(
            "Filter nach Status", 35, HLReportListProjectStateMenu(list.Query.FilterStatus, pmcrpFilterProjectstate)));
        if (list.Facts().BookingArchive && list.HasRight(hlrights::ViewBookingArchive))
            items.push_back(
                HLReportListSubmenu("Filter auf Buchungsarchiv", 267, HLSumsListBookingArchiveMenu(list, core)));
        items.push_back(HLReportListSubmenu("Datumsfilter", 16, HLSumsListDateFilterMenu(list)));
        items.push_back(
            HLReportListSubmenu("Filter auf Abrechnungsmodus", 99,
                                HLReportListAccountModeMenu(list.Query.FilterAccountMode, pmcrpFilterAccountmode)));
        items.push_back(HLReportListSubmenu(
            "Filter auf Zeitstempelstatus", 99,
            HLReportListTimestampStateMenu(list.Query.FilterTimestampState, pmcrpFilterTimestampState)));
        items.push_back(
            HLReportListSubmenu("Filter auf Projekttyp", 99,
                                HLListProjecttypeFilterMenu(HLContextConnection(list.Env.Context, core.Connection),
                                                            pmcrpFilterProjecttype, list.Query.FilterProjectType_Nr)));
        // The currency submenu also takes the rounding entry, so rounding can be reached without a
        // toolbar. That is why the items are kept in a variable first and moved into the submenu
        // only after the entry is added.
        THLMenuItems currencies = HLSumsListCurrencyMenu(list, core);
        HLReportListAddRoundItem(currencies, list.RoundMode == rtsmTimestamp, pmcrpRoundModeNone,
                                 pmcrpRoundModeTimestamp);
        items.push_back(
            HLReportListSubmenu("Filter auf Währung", HLGetCurrencyImageIndex(false), std::move(currencies)));
    }
    HLReportListAddExportPrintItems(items, core, pmcrpExportToExcel, pmcrpPrint,
                                    list.HasRight(hlrights::ViewTimestamps));
    return items;
}

} // namespace hl
