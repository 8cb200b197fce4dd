/*
 * Turns the rows of a time-entry query into the nodes of the list's tree: optional user nodes,
 * group nodes of the chosen grouping, and the entries below them. The builder carries the latest
 * user, group and main-project node with their keys from row to row. AddItem lets GroupFor move
 * this state on to the row, then FillEntryNode fills the entry and adds its minutes and prices to
 * the group. A row is compared with the latest group alone, so rows have to arrive ordered by user
 * and group. FindRunningValues instead restores the state for one row from a tree that already
 * holds nodes.
 */
#include "screens/timestamps/HLTimestampsRows.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "funcs/HLFuncsDisplayNames.h"

#include <cmath>
#include <cstdio>

namespace hl {

namespace {

constexpr const char* kSeparator = " \xC2\xBB "; // " » "

using namespace readtypes;
// Each column that GroupFor and FillEntry read by name has its row here, and the list goes to
// Resolve before the first read. A column newly read by either method belongs here too.
const std::vector<THLReadColumn> kColumns = {
    {"project_nr", S},
    {"parent_project_nr", S},
    {"user_nr", S},
    {"persnr", I},
    {"firstname", S},
    {"lastname", S},
    {"title", S},
    {"nickname", S},
    {"comment", S},
    {"times_nr", S},
    {"client_nr", S},
    {"clientname", S},
    {"clientid", I},
    {"mainprojectname", S},
    {"mainprojectnumber", S},
    {"projectname", S},
    {"projecttypename", S},
    {"projecttype_nr", S},
    {"projectnumber", S},
    {"lastchange", D},
    {"lastchangeby_nr", S},
    {"archived", D},
    {"location", S},
    {"todo_nr", S},
    {"todosubject", S},
    {"todonumber", I},
    {"invoiceitem_nr", S},
    {"invoice_nr", S},
    {"invoicenumber", S},
    {"invoicedate", D},
    {"projectitem_nr", S},
    {"currency_lcid", I},
    {"bookingarchive_nr", S},
    {"ba_totalprice_extern", C},
    {"ba_totalprice_intern", C},
    {"ba_priceperunit_intern", C},
    {"ba_priceperunit_extern", C},
    {"ba_billingunit_extern", I},
    {"ba_billingunit_intern", I},
    {"ba_currency_lcid_extern", I},
    {"storniert", D},
    {"manualentry", I},
    {"itemdate", D},
    {"minutespause", I},
    {"fromtime", D},
    {"tilltime", D},
    {"timezonebias", I},
    {"timezonename", S},
    {"activity_nr", S},
    {"tilltimebeforerounding", D},
    {"fulltimestampmode", I},
    {"getpricefrom", I},
    {"state", I},
    {"accountmode", I},
    {"projectstate", I},
    {"client_color", I},
    {"project_color", I},
    {"getpricefrommp", I},
    {"billingunit", I},
    {"billingunitmp", I},
    {"billingunituser", I},
    {"priceperbillingunit", C},
    {"priceperbillingunitmp", C},
    {"priceperbillingunituser", C},
    {"priceperbillingunitinternaluser", C},
    {"client_pricetable_id_nr", S},
    {"project_pricetable_id_nr", S},
    {"parentproject_pricetable_id_nr", S},
    {"pricegroup_nr", S},
    {"minutesneeded", I},
    {"flatrateprice", C},
    {"flatratepricemp", C},
    {"icon", I},
    {"invoicename", S},
    {"invoiceitemtext", S},
    {"projectitemname", S},
};

// The time cut to whole minutes; a value after 31 December 2999 becomes that day at the same time of day.
TDateTime CutToMinute(TDateTime value) {
    // The small addend, in minutes, offsets binary rounding: 10:15 may multiply out to a hair
    // under 615 minutes, and a bare floor would then give 10:14. It is far below a second, so
    // 10:15:59 still becomes 10:15.
    const double minutes = std::floor(value * 1440.0 + 1e-6);
    TDateTime cut = minutes / 1440.0;
    const TDateTime last = EncodeDate(2999, 12, 31);
    // Comparing with the following midnight leaves all of 31 December 2999 untouched; 1 January
    // 3000 08:30 becomes 31 December 2999 08:30.
    if (cut >= last + 1) cut = last + (cut - std::floor(cut));
    return cut;
}

// The first characters of a text (UTF-8 kept whole).
std::string Cut(const std::string& text, int length) {
    return Utf8Length(text) > length ? Utf8Copy(text, 1, length) : text;
}

// A number of zero or less counts as none: 12 and "Anruf" give "[12] Anruf", 0 and "Anruf" give
// "Anruf".
std::string WithNumber(const std::string& text, int number) {
    return number > 0 ? "[" + std::to_string(number) + "] " + text : text;
}

} // namespace

// Hands out a reference to the constant list, which lives as long as the program, so callers need
// no copy.
const std::vector<THLReadColumn>& HLTimestampRowColumns() {
    return kColumns;
}

// The pointer form of any_cast gives null instead of throwing when the node's Record is empty or
// holds another type, so callers can test the result for nodes without a time-entry record. The
// pointer leads into the node itself: writing through it changes the tree, and it is good until
// Record is assigned anew.
TTimestampRec* HLTimestampRecOf(THLTreeNode* node) {
    return node ? std::any_cast<TTimestampRec>(&node->Record) : nullptr;
}
const TTimestampRec* HLTimestampRecOf(const THLTreeNode* node) {
    return node ? std::any_cast<TTimestampRec>(&node->Record) : nullptr;
}

THLTimestampsTreeBuilder::THLTimestampsTreeBuilder(const TqdHLTreeTimestampsBase& list, THLTreeNodes& nodes,
                                                   THLTimestampRowServices services)
    : fList(list), fNodes(nodes), fServices(std::move(services)) {}

// Appends a group node below parent, or below the root when parent is null, and makes it the
// running group. Every new group passes through here, so fGroupKey and fGroupNode change together.
// The caller adds the fields specific to its grouping afterwards, through the record in the node.
THLTreeNode* THLTimestampsTreeBuilder::NewGroup(THLTreeNode* parent, const std::string& key, THLTimestampNodeType type,
                                                const std::string& text, const std::string& userNr) {
    THLTreeNode* node = Append(parent ? *parent : fNodes.Root());
    node->Kind = type;
    TTimestampRec rec;
    rec.node = node;
    rec.groupby = key;
    rec.groupbytext = text;
    rec.nodetype = type;
    rec.user_nr = userNr;
    node->Record = rec;
    fGroupKey = key;
    fGroupNode = node;
    return node;
}

// The project path of an entry or a project group: number, main project and client by the options and masters.
std::string THLTimestampsTreeBuilder::ProjectPath(const TTimestampRec& rec, bool forGroup) const {
    // Project numbers appear when their option is set, and also when the list has no options
    // button at all. Client numbers further down need both the option and the button.
    const bool showNumbers =
        fList.OptionsExt.Contains(hltsOptionShowProjectNumbers) || !fList.OptionsExt.Contains(hltsShowOptionsButton);
    const bool ignoreProject = fList.IgnoreMaster.Contains(hlimProject);
    std::string path = rec.projectname;
    if (!rec.projectnumber.empty() && showNumbers) path = "[" + rec.projectnumber + "] " + path;
    const bool mainMaster = !fList.MasterParent_Project_Nr.empty() && !ignoreProject;
    const bool projectMaster = !fList.MasterProject_Nr.empty() && !ignoreProject;
    // A main project carries its own key as parent_project_nr, so differing keys mark a
    // sub-project.
    const bool sub = rec.project_nr != rec.parent_project_nr;
    // The path is built from right to left: project "Web" with number 12 below "Shop" for client
    // "Muster" grows from "[12] Web" to "Shop » [12] Web" and then "Muster » Shop » [12] Web". The
    // main project is left out where a master already fixes it; for an entry a project master is
    // enough, for a group it takes a main-project master.
    if (sub && !(forGroup ? mainMaster : (mainMaster || projectMaster))) path = rec.mainprojectname + kSeparator + path;
    bool client = !rec.clientname.empty();
    if (forGroup) {
        // The client master can hold several keys. The client's name is dropped from group titles
        // if exactly one is set, since with two or more the titles still have to tell the clients
        // apart.
        const bool oneClient =
            HLTimestampsGuidList(fList.MasterClient_Nr).size() == 1 && !fList.IgnoreMaster.Contains(hlimClient);
        client = client && !oneClient && !mainMaster;
    } else {
        // For an entry, any client, project or main-project master hides the client's name, unless
        // the project master is being ignored.
        client = client && !((!fList.MasterClient_Nr.empty() || !fList.MasterProject_Nr.empty() ||
                              !fList.MasterParent_Project_Nr.empty()) &&
                             !ignoreProject);
    }
    if (client) {
        std::string name = rec.clientname;
        if (fList.OptionsExt.Contains(hltsOptionShowClientNumbers) && fList.OptionsExt.Contains(hltsShowOptionsButton))
            name += " [" + std::to_string(rec.clientid) + "]";
        path = name + kSeparator + path;
    }
    return path;
}

// Copies the row into the record and then has the prices calculated. It takes groupby from the
// running group key, so GroupFor or FindRunningValues must have set that key for this row;
// FindRunningValues later recognises an entry's group by this very field.
void THLTimestampsTreeBuilder::FillEntry(TTimestampRec& rec, THLDataSet& row) {
    const TqdHLTreeTimestampsOptionsExt& o = fList.OptionsExt;
    rec.nodetype = nttsTimestamp;
    rec.groupby = fGroupKey;
    rec.project_nr = fColumns.Text(row, "project_nr");
    rec.parent_project_nr = fColumns.Text(row, "parent_project_nr");
    rec.user_nr = fColumns.Text(row, "user_nr");
    rec.persnr = fColumns.Integer(row, "persnr");
    const bool withPersnr = o.Contains(hltsOptionShowPersNumbers) && o.Contains(hltsShowOptionsButton);
    rec.username = HLCheckGuidEmpty(rec.user_nr)
                       ? std::string("SYSTEM")
                       : HLBuildUsername(fList.User(), fColumns.Text(row, "firstname"), fColumns.Text(row, "lastname"),
                                         fColumns.Text(row, "title"), fColumns.Text(row, "nickname"),
                                         withPersnr ? rec.persnr : 0, rec.user_nr, false, false);
    rec.nodecomment = Trim(fColumns.Text(row, "comment"));
    rec.times_nr = fColumns.Text(row, "times_nr");
    rec.client_nr = fColumns.Text(row, "client_nr");
    rec.clientname = fColumns.Text(row, "clientname");
    rec.clientid = fColumns.Integer(row, "clientid");
    rec.mainprojectname = fColumns.Text(row, "mainprojectname");
    rec.mainprojectnumber = fColumns.Text(row, "mainprojectnumber");
    rec.projectname = fColumns.Text(row, "projectname");
    rec.projecttypename = fColumns.Text(row, "projecttypename");
    rec.projecttype_nr = fColumns.Text(row, "projecttype_nr");
    rec.projectnumber = fColumns.Text(row, "projectnumber");
    rec.fullprojectname = ProjectPath(rec, false);
    const TDateTime lastchange = fColumns.DateTime(row, "lastchange");
    // Zero means no change is recorded and must stay zero; converting it would add the zone offset
    // and make it look like a real time.
    rec.LastChange = lastchange != 0 ? UTCToLocal(lastchange) : 0;
    rec.LastChangeBy_Nr = fColumns.Text(row, "lastchangeby_nr");
    rec.archived = fColumns.DateTime(row, "archived");
    rec.location = fColumns.Text(row, "location");
    rec.todo_nr = fColumns.Text(row, "todo_nr");
    rec.todosubject = fColumns.Text(row, "todosubject");
    rec.todonumber = fColumns.Integer(row, "todonumber");
    rec.fulltodosubject = WithNumber(rec.todosubject, rec.todonumber);
    rec.invoiceitem_nr = fColumns.Text(row, "invoiceitem_nr");
    rec.invoice_nr = fColumns.Text(row, "invoice_nr");
    rec.invoicenumber = fColumns.Text(row, "invoicenumber");
    rec.invoicedate = fColumns.DateTime(row, "invoicedate");
    rec.projectitem_nr = fColumns.Text(row, "projectitem_nr");
    rec.currency_lcid = fColumns.Integer(row, "currency_lcid");
    rec.bookingarchive_nr = fColumns.Text(row, "bookingarchive_nr");
    // An entry with a booking-archive key takes its archived prices and units along, and the
    // archive's external currency replaces the one read just before. This has to precede the price
    // calculation, which receives the finished record.
    if (!rec.bookingarchive_nr.empty()) {
        rec.ba_totalprice_extern = fColumns.CurrencyValue(row, "ba_totalprice_extern");
        rec.ba_totalprice_intern = fColumns.CurrencyValue(row, "ba_totalprice_intern");
        rec.ba_priceperunit_intern = fColumns.CurrencyValue(row, "ba_priceperunit_intern");
        rec.ba_priceperunit_extern = fColumns.CurrencyValue(row, "ba_priceperunit_extern");
        rec.ba_billingunit_extern = fColumns.Integer(row, "ba_billingunit_extern");
        rec.ba_billingunit_intern = fColumns.Integer(row, "ba_billingunit_intern");
        rec.ba_currency_lcid_extern = fColumns.Integer(row, "ba_currency_lcid_extern");
        rec.currency_lcid = rec.ba_currency_lcid_extern;
    }
    rec.storniert = fColumns.DateTime(row, "storniert");
    rec.manualentry = fColumns.Integer(row, "manualentry") != 0;
    rec.itemdate = fColumns.DateTime(row, "itemdate");
    rec.MinutesPause = fColumns.Integer(row, "minutespause");
    rec.FromTime = CutToMinute(fColumns.DateTime(row, "fromtime"));
    const TDateTime till = fColumns.DateTime(row, "tilltime");
    // Zero stands for an entry without an end. FillEntryNode tests for it when choosing the image,
    // so it must survive the cut.
    rec.TillTime = till != 0 ? CutToMinute(till) : 0;
    rec.timezonebias = fColumns.Integer(row, "timezonebias");
    rec.timezonename = fColumns.Text(row, "timezonename");
    rec.Activity_nr = fColumns.Text(row, "activity_nr");
    if (!rec.Activity_nr.empty())
        if (const auto activity = fServices.Activity(rec.Activity_nr)) {
            rec.Activityname = activity->Name;
            rec.Activityshortcut = activity->Shortcut;
            rec.Activitycolor = activity->Color;
        }
    const TDateTime beforeRounding = fColumns.DateTime(row, "tilltimebeforerounding");
    rec.TillTimeBeforeRounding = beforeRounding != 0 ? CutToMinute(beforeRounding) : 0;
    // The rounding mode is kept if rounding changed the end. Both times are already cut to the
    // minute, so a difference in seconds does not count: 10:15 against 10:07 keeps the mode,
    // 10:15:40 against 10:15:10 resets it to the default.
    rec.fulltimestampmode = rec.TillTime != rec.TillTimeBeforeRounding
                                ? static_cast<THLRoundMinutesMode>(fColumns.Integer(row, "fulltimestampmode"))
                                : THLRoundMinutesMode{};
    rec.GetPriceFrom = static_cast<THLGetPriceFromMode>(fColumns.Integer(row, "getpricefrom"));
    rec.timestampstate = static_cast<THLTimeStampState>(fColumns.Integer(row, "state"));
    rec.Accountmode = static_cast<THLAccountMode>(fColumns.Integer(row, "accountmode"));
    rec.projectstate = static_cast<std::uint8_t>(fColumns.Integer(row, "projectstate"));
    rec.client_color = static_cast<TColor>(fColumns.Integer(row, "client_color"));
    rec.project_color = static_cast<TColor>(fColumns.Integer(row, "project_color"));
    rec.GetPriceFromP = rec.GetPriceFrom;
    rec.GetPriceFromMP = static_cast<THLGetPriceFromMode>(fColumns.Integer(row, "getpricefrommp"));
    rec.BillingUnitP = fColumns.Integer(row, "billingunit");
    rec.BillingUnitMP = fColumns.Integer(row, "billingunitmp");
    rec.BillingUnitUser = fColumns.Integer(row, "billingunituser");
    rec.PricePerBillingUnitP = fColumns.CurrencyValue(row, "priceperbillingunit");
    rec.PricePerBillingUnitMP = fColumns.CurrencyValue(row, "priceperbillingunitmp");
    rec.PricePerBillingUnitUser = fColumns.CurrencyValue(row, "priceperbillingunituser");
    rec.PricePerBillingUnitInternalUser = fColumns.CurrencyValue(row, "priceperbillingunitinternaluser");
    rec.client_pricetable_id_nr = fColumns.Text(row, "client_pricetable_id_nr");
    rec.project_pricetable_id_nr = fColumns.Text(row, "project_pricetable_id_nr");
    rec.parentproject_pricetable_id_nr = fColumns.Text(row, "parentproject_pricetable_id_nr");
    rec.Pricegroup_nr = fColumns.Text(row, "pricegroup_nr");
    // The minutes and flat rates travel beside the record, as the inputs of the calculation.
    THLTimestampPriceRow prices;
    prices.MinutesNeeded = fColumns.Integer(row, "minutesneeded");
    prices.FlatratepriceP = fColumns.CurrencyValue(row, "flatrateprice");
    prices.FlatratepriceMP = fColumns.CurrencyValue(row, "flatratepricemp");
    prices.DefaultPricetable_id_nr = fServices.DefaultPricetable_id_nr;
    // Runs after the price sources, units, unit prices, table keys and archive values are in the
    // record. The unit prices and price sums that FillEntryNode passes on to the group are set
    // nowhere else in this method, so a price field filled below this call would come too late.
    HLTimestampCalcPrices(rec, prices, fList.RoundMode, fServices.TableRate.Function());
    // The name is looked up if the calculation left it empty and the row does name a price group.
    if (rec.Pricegroupname.empty() && !rec.Pricegroup_nr.empty() && HLCheckGuidNotEmpty(rec.Pricegroup_nr))
        rec.Pricegroupname = fServices.PricegroupName(rec.Pricegroup_nr);
}

// Adds one row to the tree and returns its entry node. GroupFor has to come first: it settles the
// group key and group node that FillEntryNode reads for the entry's groupby and for the sums.
THLTreeNode* THLTimestampsTreeBuilder::AddItem(THLDataSet& row) {
    THLTreeNode* node = Append(*GroupFor(row));
    FillEntryNode(*node, row);
    return node;
}

// Finds or opens the node a row belongs under and leaves it as the running state. Keys decide
// whether a new group begins, titles are for display alone. With keys A, A, B, A the last row
// opens a second node for A, because earlier groups are not searched.
THLTreeNode* THLTimestampsTreeBuilder::GroupFor(THLDataSet& row) {
    fColumns.Resolve(row, kColumns);
    const TqdHLTreeTimestampsOptionsExt& o = fList.OptionsExt;
    const std::string userNr = fColumns.Text(row, "user_nr");
    if (fList.CanGroupByUser()) {
        // The check for a missing node matters for the first row: an empty user key equals the
        // initial empty fUserKey, yet still needs its user node.
        if (userNr != fUserKey || !fUserNode) {
            fUserNode = Append(fNodes.Root());
            fUserNode->Kind = nttsUser;
            TTimestampRec user;
            user.node = fUserNode;
            user.nodetype = nttsUser;
            user.user_nr = userNr;
            user.groupbyuser = userNr;
            const bool withPersnr = o.Contains(hltsOptionShowPersNumbers) || !o.Contains(hltsShowOptionsButton);
            user.username =
                HLCheckGuidEmpty(userNr)
                    ? std::string("SYSTEM")
                    : HLBuildUsername(fList.User(), fColumns.Text(row, "firstname"), fColumns.Text(row, "lastname"),
                                      fColumns.Text(row, "title"), fColumns.Text(row, "nickname"),
                                      withPersnr ? fColumns.Integer(row, "persnr") : 0, userNr, false, false);
            user.groupbytext = user.username;
            fUserNode->Record = user;
            fUserKey = userNr;
            // A new user closes the running group. Without this, two users in a row with entries
            // on the same project would share the first user's group.
            fGroupKey.clear();
            fGroupNode = nullptr;
            fMainProjectNode = nullptr;
        }
    } else {
        // Without the user level, groups hang directly from the root.
        fUserNode = nullptr;
    }

    const TDateTime from = fColumns.DateTime(row, "fromtime");
    // Opens a group unless the row still belongs to the running one, and returns true just when it
    // did. The cases below use that to fill the group's own fields once, from the first row of the
    // group.
    const auto group = [&](const std::string& key, THLTimestampNodeType type, const std::string& text) {
        // An empty key is a valid group, such as entries without an activity. The test for a node
        // keeps it from being taken for the empty key of the reset state.
        if (key == fGroupKey && fGroupNode) return false;
        NewGroup(fUserNode, key, type, text, userNr);
        fMainProjectNode = nullptr;
        return true;
    };
    switch (fList.GroupBy) {
    case hlgbtsProject:
    case hlgbtsParentProject: {
        const bool byProject = fList.GroupBy == hlgbtsProject;
        const std::string projectNr = fColumns.Text(row, "project_nr"),
                          mainNr = fColumns.Text(row, "parent_project_nr");
        const std::string key = byProject ? projectNr : mainNr;
        if (key == fGroupKey && fGroupNode) break;
        // A group is a main project when grouping by main projects, or when the project is its own
        // parent.
        const bool isMain = !byProject || projectNr == mainNr;
        if (isMain || mainNr != fGroupKey) fMainProjectNode = nullptr;
        // A throwaway record carries just the fields ProjectPath reads. When grouping by main
        // project both keys are equal, so no main project is put in front, and the number stays
        // empty, so none appears in the title.
        TTimestampRec probe;
        probe.project_nr = byProject ? projectNr : mainNr;
        probe.parent_project_nr = mainNr;
        probe.projectname = byProject ? fColumns.Text(row, "projectname") : fColumns.Text(row, "mainprojectname");
        if (byProject) probe.projectnumber = fColumns.Text(row, "projectnumber");
        probe.mainprojectname = fColumns.Text(row, "mainprojectname");
        probe.clientname = fColumns.Text(row, "clientname");
        probe.clientid = fColumns.Integer(row, "clientid");
        // A main-project group is a main project: no main project in front of its name.
        const std::string text = ProjectPath(probe, true);
        THLTreeNode* node = NewGroup(fMainProjectNode ? fMainProjectNode : fUserNode, key, nttsProjekt, text, userNr);
        // Not null here, since NewGroup has just stored a record in the node.
        TTimestampRec* rec = HLTimestampRecOf(node);
        rec->fullprojectname = text;
        rec->project_nr = probe.project_nr;
        rec->parent_project_nr = mainNr;
        const int icon = fColumns.Integer(row, "icon");
        rec->nodeimageindex = icon;
        rec->currency_lcid = fColumns.Integer(row, "currency_lcid");
        rec->project_color = static_cast<TColor>(fColumns.Integer(row, "project_color"));
        // Remembered so that the group of a sub-project opened directly after it nests below this
        // node rather than below the user or the root.
        if (isMain) fMainProjectNode = node;
        break;
    }
    case hlgbtsDate: {
        // The whole part of a TDateTime is the day, so 45292.75, which is 1 January 2024 18:00,
        // gives the key "45292", and all entries starting that day share it whatever their time.
        const TDateTime day = std::floor(from);
        if (group(std::to_string(static_cast<long long>(day)), nttsDate,
                  FormatDateTime("ddddd", day) + " " + FormatDateTime("dddd", day))) {
            HLTimestampRecOf(fGroupNode)->FromTime = day;
            HLTimestampRecOf(fGroupNode)->itemdate = std::floor(fColumns.DateTime(row, "itemdate"));
        }
        break;
    }
    case hlgbtsWeek: {
        const int week = CalcISOWeekNumber(from);
        int year = 0, month = 0, day = 0;
        // The ISO year can differ from the calendar year, and the Thursday of its first week
        // surely lies in the right one. 30 December 2024 belongs to week 1: the ISO year starts
        // that Monday, three days later is 2 January 2025, so the key is "2025 01" and the title
        // "KW 1 / 2025".
        DecodeDate(StartOfISOYear(from) + 3, year, month, day);
        char key[32], text[48];
        std::snprintf(key, sizeof key, "%d %02d", year, week);
        std::snprintf(text, sizeof text, "KW %d / %d", week, year);
        if (group(key, nttsDate, text)) HLTimestampRecOf(fGroupNode)->FromTime = std::floor(from);
        break;
    }
    case hlgbtsMonth:
        // The key uses digits, while the title uses the month's name; FromTime keeps the day of
        // the group's first row, not the first of the month.
        if (group(FormatDateTime("yyyy mm", from), nttsDate, FormatDateTime("mmmm yyyy", from)))
            HLTimestampRecOf(fGroupNode)->FromTime = std::floor(from);
        break;
    case hlgbtsYear:
        if (group(FormatDateTime("yyyy", from), nttsDate, FormatDateTime("yyyy", from)))
            HLTimestampRecOf(fGroupNode)->FromTime = std::floor(from);
        break;
    case hlgbtsComment: {
        const std::string comment = fColumns.Text(row, "comment");
        if (Trim(comment).empty()) break;
        // 77 characters and three dots make 80 again. The shortened text is also the key, so
        // neighbouring long comments that agree in their first 77 characters fall into one group.
        const std::string key = Utf8Length(comment) > 80 ? Cut(comment, 77) + "..." : comment;
        group(key, nttsComment, key);
        break;
    }
    case hlgbtsTodo: {
        const std::string todoNr = fColumns.Text(row, "todo_nr");
        const std::string text = HLCheckGuidEmpty(todoNr) ? std::string("< ohne Aufgabe >")
                                                          : WithNumber(Cut(fColumns.Text(row, "todosubject"), 80),
                                                                       fColumns.Integer(row, "todonumber"));
        if (group(todoNr, nttsTodo, text)) {
            HLTimestampRecOf(fGroupNode)->todo_nr = todoNr;
            HLTimestampRecOf(fGroupNode)->project_nr = fColumns.Text(row, "project_nr");
        }
        break;
    }
    case hlgbtsLocation: {
        std::string key = Cut(Trim(fColumns.Text(row, "location")), 80);
        // The placeholder serves as key as well as title, so entries whose location is empty or
        // blank form one group.
        if (key.empty()) key = "< ohne Ort >";
        if (group(key, nttsLocation, key)) HLTimestampRecOf(fGroupNode)->location = fColumns.Text(row, "location");
        break;
    }
    case hlgbtsInvoiceitem: {
        const std::string itemNr = fColumns.Text(row, "invoiceitem_nr");
        std::string text;
        if (HLCheckGuidEmpty(itemNr)) {
            text = "< keine Rechnung >";
        } else {
            // Gives a title such as "[1001] 01.02.2024 Beratung | Stunden", with the date in the
            // locale's short form; the invoice's name is left out when empty.
            text = "[" + fColumns.Text(row, "invoicenumber") + "] " +
                   FormatDateTime("ddddd", fColumns.DateTime(row, "invoicedate"));
            if (!fColumns.Text(row, "invoicename").empty()) text += " " + fColumns.Text(row, "invoicename");
            text += " | " + fColumns.Text(row, "invoiceitemtext");
        }
        if (group(itemNr, nttsInvoiceItem, text)) {
            TTimestampRec* rec = HLTimestampRecOf(fGroupNode);
            rec->invoice_nr = fColumns.Text(row, "invoice_nr");
            rec->invoiceitem_nr = itemNr;
            rec->invoicenumber = fColumns.Text(row, "invoicenumber");
            rec->invoicedate = fColumns.DateTime(row, "invoicedate");
        }
        break;
    }
    case hlgbtsProjectitem: {
        const std::string itemNr = fColumns.Text(row, "projectitem_nr");
        const bool none = HLCheckGuidEmpty(itemNr) || itemNr == HLAllZeroGuid;
        if (group(itemNr, nttsProjectItem, none ? "< keine Projektleistung >" : fColumns.Text(row, "projectitemname")))
            HLTimestampRecOf(fGroupNode)->projectitem_nr = itemNr;
        break;
    }
    case hlgbtsClient: {
        const std::string clientNr = fColumns.Text(row, "client_nr");
        std::string text = "< ohne Kunde >";
        if (!HLCheckGuidEmpty(clientNr)) {
            text = Cut(fColumns.Text(row, "clientname"), 80);
            if (o.Contains(hltsOptionShowClientNumbers) && o.Contains(hltsShowOptionsButton))
                text += " [" + std::to_string(fColumns.Integer(row, "clientid")) + "]";
        }
        if (group(clientNr, nttsClient, text)) {
            TTimestampRec* rec = HLTimestampRecOf(fGroupNode);
            rec->clientname = text;
            rec->client_nr = clientNr;
            rec->client_color = static_cast<TColor>(fColumns.Integer(row, "client_color"));
        }
        break;
    }
    case hlgbtsActivity: {
        const std::string activityNr = fColumns.Text(row, "activity_nr");
        std::optional<THLTimestampActivity> activity;
        // A key the service cannot resolve still gets its own group, with an empty title and
        // without name, shortcut and colour.
        if (!activityNr.empty()) activity = fServices.Activity(activityNr);
        const std::string name = activity ? activity->Shortcut + " (" + activity->Name + ")" : std::string();
        if (group(activityNr, nttsActivity, name)) {
            TTimestampRec* rec = HLTimestampRecOf(fGroupNode);
            rec->Activity_nr = activityNr;
            if (activity) {
                rec->Activityname = name;
                rec->Activityshortcut = activity->Shortcut;
                rec->Activitycolor = activity->Color;
            }
        }
        break;
    }
    case hlgbtsPricegroup: {
        const std::string groupNr = fColumns.Text(row, "pricegroup_nr");
        std::string name = "< ohne Preisgruppe >";
        if (HLCheckGuidNotEmpty(groupNr)) name = fServices.PricegroupName(groupNr);
        if (group(groupNr, nttsPricegroup, name)) {
            HLTimestampRecOf(fGroupNode)->Pricegroupname = name;
            HLTimestampRecOf(fGroupNode)->Pricegroup_nr = groupNr;
        }
        break;
    }
    case hlgbtsTimestampState: {
        const int state = fColumns.Integer(row, "state");
        static const char* const names[] = {"Verrechnen", "Nicht verrechnen", "Bereits verrechnet"};
        // The range test guards the array: a state outside 0 to 2 gets a group with an empty title
        // instead of a read past the names.
        if (group(std::to_string(state), nttsTimestampState, state >= 0 && state <= 2 ? names[state] : ""))
            HLTimestampRecOf(fGroupNode)->timestampstate = static_cast<THLTimeStampState>(state);
        break;
    }
    case hlgbtsProjecttype: {
        const std::string typeNr = fColumns.Text(row, "projecttype_nr");
        const std::string name =
            HLCheckGuidEmpty(typeNr) ? std::string("< ohne Projekttyp >") : fColumns.Text(row, "projecttypename");
        if (group(typeNr, nttsProjecttype, name)) {
            HLTimestampRecOf(fGroupNode)->projecttypename = name;
            HLTimestampRecOf(fGroupNode)->projecttype_nr = typeNr;
        }
        break;
    }
    default:
        break;
    }

    // Without grouping there is no group node, so entries go below the user node, or below the
    // root when there is no user level either.
    return fGroupNode ? fGroupNode : (fUserNode ? fUserNode : &fNodes.Root());
}

// Points the running state at the nodes an existing tree already has for this row, so that a
// following GroupFor reuses them. What is not found stays null, and GroupFor then opens it anew.
void THLTimestampsTreeBuilder::FindRunningValues(THLDataSet& row) {
    fColumns.Resolve(row, kColumns);
    fGroupKey.clear();
    fUserKey.clear();
    fGroupNode = fMainProjectNode = fUserNode = nullptr;
    const std::string userNr = fColumns.Text(row, "user_nr");
    // The row's group key as a read computes it: the key a builder on an empty tree ends with.
    THLTreeNodes scratch;
    // Running the real GroupFor on an empty scratch tree keeps the key rules in one place and
    // leaves this tree untouched. The scratch tree is declared before the probe, so it outlives
    // it.
    THLTimestampsTreeBuilder probe(fList, scratch, fServices);
    probe.GroupFor(row);
    const std::string key = probe.fGroupKey;
    const bool byUser = fList.CanGroupByUser();
    for (THLTreeNode* node : fNodes.All()) {
        const TTimestampRec* rec = HLTimestampRecOf(node);
        if (!rec) continue;
        if (byUser && !fUserNode && rec->nodetype == nttsUser && rec->groupbyuser == userNr) {
            fUserNode = node;
            fUserKey = userNr;
        }
        // The group is found through one of its entries, whose groupby holds the group's key. The
        // user must match too, since with a user level the same key can occur below several users.
        if (!fGroupNode && fList.GroupBy != hlgbtsNone && rec->nodetype == nttsTimestamp && rec->groupby == key &&
            rec->user_nr == userNr) {
            const TTimestampRec* parent = HLTimestampRecOf(node->Parent);
            // An entry may hang directly below a user node or the root; neither is a group, and
            // the root may have no record at all.
            if (parent && parent->nodetype != nttsUser) {
                fGroupNode = node->Parent;
                fGroupKey = key;
            }
        }
    }
}

// Fills an entry's node and adds its values to the running group. The sums just grow: filling the
// same entry again while its group is running counts its minutes and prices again.
void THLTimestampsTreeBuilder::FillEntryNode(THLTreeNode& entry, THLDataSet& row) {
    fColumns.Resolve(row, kColumns);
    THLTreeNode* node = &entry;
    node->Kind = nttsTimestamp;
    TTimestampRec rec;
    rec.node = node;
    FillEntry(rec, row);
    node->Key = rec.times_nr;

    // Zero means no start seen yet. An entry without an end has TillTime 0 and so never raises the
    // maximum.
    if (MinTimestamp == 0 || rec.FromTime < MinTimestamp) MinTimestamp = rec.FromTime;
    if (rec.TillTime > MaxTimestamp) MaxTimestamp = rec.TillTime;
    const bool projectGrouping = fList.GroupBy == hlgbtsProject || fList.GroupBy == hlgbtsParentProject;
    const int icon = fColumns.Integer(row, "icon");
    node->ImageIndex = projectGrouping || icon <= 9 ? -1 : icon;
    // Comes last so that an entry that has no end and is not cancelled gets image 0 even under
    // project grouping, where the line above gives -1.
    if (rec.TillTime == 0 && rec.storniert == 0) node->ImageIndex = 0;

    // Without a running group the result is null and nothing is summed; user nodes get no sums
    // here.
    if (TTimestampRec* g = HLTimestampRecOf(fGroupNode)) {
        // Unit prices, units and currency cannot be added up, so the group shows those of the
        // entry filled last.
        g->PricePerBillingUnitIntern = rec.PricePerBillingUnitIntern;
        g->PricePerBillingUnitExtern = rec.PricePerBillingUnitExtern;
        g->BillingUnit = rec.BillingUnit;
        g->BillingUnitIntern = rec.BillingUnitIntern;
        g->currency_lcid = rec.currency_lcid;
        g->MinutesNeeded += rec.MinutesNeeded;
        g->MinutesPause += rec.MinutesPause;
        if (rec.Accountmode == hlamInternalOnly || rec.Accountmode == hlamInternalAndExternal)
            g->PriceIntern += rec.PriceIntern;
        // External prices count for entries accounted both ways and not marked as not to be
        // charged. Two such entries of 100 and 50, the second marked hltssDontAccount, give the
        // group 100 externally, while minutes and internal prices of both are added.
        if (rec.Accountmode == hlamInternalAndExternal && rec.timestampstate != hltssDontAccount)
            g->PriceExtern += rec.PriceExtern;
    }
    // Moved at the very end, because the group update above still reads the record.
    node->Record = std::move(rec);
}

} // namespace hl
