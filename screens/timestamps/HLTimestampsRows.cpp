#include "screens/timestamps/HLTimestampsRows.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "model/HLRowValues.h"

#include <cmath>
#include <cstdio>

namespace hl {

namespace {

constexpr const char* kSeparator = " \xC2\xBB "; // " » "

using rowvalues::CurrencyOf;
using rowvalues::DateTimeOf;
using rowvalues::IntegerOf;
using rowvalues::TextOf;
bool Present(THLDataSet& row, const char* name) {
    return row.FindField(name) != nullptr;
}

// The time cut to whole minutes; a value after 31 December 2999 becomes that day at the same time of day.
TDateTime CutToMinute(TDateTime value) {
    const double minutes = std::floor(value * 1440.0 + 1e-6);
    TDateTime cut = minutes / 1440.0;
    const TDateTime last = EncodeDate(2999, 12, 31);
    if (cut >= last + 1) cut = last + (cut - std::floor(cut));
    return cut;
}

std::string Cut(const std::string& text, std::size_t length) {
    return text.size() > length ? text.substr(0, length) : text;
}

std::string WithNumber(const std::string& text, int number) {
    return number > 0 ? "[" + std::to_string(number) + "] " + text : text;
}

} // namespace

TTimestampRec* HLTimestampRecOf(THLTreeNode* node) {
    return node ? std::any_cast<TTimestampRec>(&node->Record) : nullptr;
}
const TTimestampRec* HLTimestampRecOf(const THLTreeNode* node) {
    return node ? std::any_cast<TTimestampRec>(&node->Record) : nullptr;
}

THLTimestampsTreeBuilder::THLTimestampsTreeBuilder(const TqdHLTreeTimestampsBase& list, THLTreeNodes& nodes,
                                                   THLTimestampRowServices services)
    : fList(list), fNodes(nodes), fServices(std::move(services)) {}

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
    const bool showNumbers =
        fList.OptionsExt.Contains(hltsOptionShowProjectNumbers) || !fList.OptionsExt.Contains(hltsShowOptionsButton);
    const bool ignoreProject = fList.IgnoreMaster.Contains(hlimProject);
    std::string path = rec.projectname;
    if (!rec.projectnumber.empty() && showNumbers) path = "[" + rec.projectnumber + "] " + path;
    const bool mainMaster = !fList.MasterParent_Project_Nr.empty() && !ignoreProject;
    const bool projectMaster = !fList.MasterProject_Nr.empty() && !ignoreProject;
    const bool sub = rec.project_nr != rec.parent_project_nr;
    if (sub && !(forGroup ? mainMaster : (mainMaster || projectMaster))) path = rec.mainprojectname + kSeparator + path;
    bool client = !rec.clientname.empty();
    if (forGroup) {
        const bool oneClient =
            HLTimestampsGuidList(fList.MasterClient_Nr).size() == 1 && !fList.IgnoreMaster.Contains(hlimClient);
        client = client && !oneClient && !mainMaster;
    } else {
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

void THLTimestampsTreeBuilder::FillEntry(TTimestampRec& rec, THLDataSet& row) {
    const TqdHLTreeTimestampsOptionsExt& o = fList.OptionsExt;
    rec.nodetype = nttsTimestamp;
    rec.groupby = fGroupKey;
    rec.project_nr = TextOf(row, "project_nr");
    rec.parent_project_nr = TextOf(row, "parent_project_nr");
    rec.user_nr = TextOf(row, "user_nr");
    rec.persnr = IntegerOf(row, "persnr");
    const bool withPersnr = o.Contains(hltsOptionShowPersNumbers) && o.Contains(hltsShowOptionsButton);
    rec.username =
        HLCheckGuidEmpty(rec.user_nr)
            ? std::string("SYSTEM")
            : HLBuildUsername(TextOf(row, "firstname"), TextOf(row, "lastname"), TextOf(row, "title"),
                              TextOf(row, "nickname"), withPersnr ? rec.persnr : 0, rec.user_nr, false, false);
    rec.nodecomment = Trim(TextOf(row, "comment"));
    rec.times_nr = TextOf(row, "times_nr");
    rec.client_nr = TextOf(row, "client_nr");
    rec.clientname = TextOf(row, "clientname");
    rec.clientid = IntegerOf(row, "clientid");
    rec.mainprojectname = TextOf(row, "mainprojectname");
    rec.mainprojectnumber = TextOf(row, "mainprojectnumber");
    rec.projectname = TextOf(row, "projectname");
    rec.projecttypename = TextOf(row, "projecttypename");
    rec.projecttype_nr = TextOf(row, "projecttype_nr");
    rec.projectnumber = TextOf(row, "projectnumber");
    rec.fullprojectname = ProjectPath(rec, false);
    const TDateTime lastchange = DateTimeOf(row, "lastchange");
    rec.LastChange = lastchange != 0 ? UTCToLocal(lastchange) : 0;
    rec.LastChangeBy_Nr = TextOf(row, "lastchangeby_nr");
    rec.archived = DateTimeOf(row, "archived");
    rec.location = TextOf(row, "location");
    rec.todo_nr = TextOf(row, "todo_nr");
    if (Present(row, "todosubject")) {
        rec.todosubject = TextOf(row, "todosubject");
        rec.todonumber = IntegerOf(row, "todonumber");
        rec.fulltodosubject = WithNumber(rec.todosubject, rec.todonumber);
    }
    rec.invoiceitem_nr = TextOf(row, "invoiceitem_nr");
    rec.invoice_nr = TextOf(row, "invoice_nr");
    rec.invoicenumber = TextOf(row, "invoicenumber");
    rec.invoicedate = DateTimeOf(row, "invoicedate");
    rec.projectitem_nr = TextOf(row, "projectitem_nr");
    rec.currency_lcid = IntegerOf(row, "currency_lcid");
    rec.bookingarchive_nr = TextOf(row, "bookingarchive_nr");
    if (!rec.bookingarchive_nr.empty()) {
        rec.ba_totalprice_extern = CurrencyOf(row, "ba_totalprice_extern");
        rec.ba_totalprice_intern = CurrencyOf(row, "ba_totalprice_intern");
        rec.ba_priceperunit_intern = CurrencyOf(row, "ba_priceperunit_intern");
        rec.ba_priceperunit_extern = CurrencyOf(row, "ba_priceperunit_extern");
        rec.ba_billingunit_extern = IntegerOf(row, "ba_billingunit_extern");
        rec.ba_billingunit_intern = IntegerOf(row, "ba_billingunit_intern");
        rec.ba_currency_lcid_extern = IntegerOf(row, "ba_currency_lcid_extern");
        rec.currency_lcid = rec.ba_currency_lcid_extern;
    }
    rec.storniert = DateTimeOf(row, "storniert");
    rec.manualentry = IntegerOf(row, "manualentry") != 0;
    rec.itemdate = DateTimeOf(row, "itemdate");
    rec.MinutesPause = IntegerOf(row, "minutespause");
    rec.FromTime = CutToMinute(DateTimeOf(row, "fromtime"));
    const TDateTime till = DateTimeOf(row, "tilltime");
    rec.TillTime = till != 0 ? CutToMinute(till) : 0;
    rec.timezonebias = IntegerOf(row, "timezonebias");
    rec.timezonename = TextOf(row, "timezonename");
    rec.Activity_nr = TextOf(row, "activity_nr");
    if (!rec.Activity_nr.empty() && fServices.Activity)
        if (const auto activity = fServices.Activity(rec.Activity_nr)) {
            rec.Activityname = activity->Name;
            rec.Activityshortcut = activity->Shortcut;
            rec.Activitycolor = activity->Color;
        }
    const TDateTime beforeRounding = DateTimeOf(row, "tilltimebeforerounding");
    rec.TillTimeBeforeRounding = beforeRounding != 0 ? CutToMinute(beforeRounding) : 0;
    rec.fulltimestampmode = rec.TillTime != rec.TillTimeBeforeRounding
                                ? static_cast<THLRoundMinutesMode>(IntegerOf(row, "fulltimestampmode"))
                                : THLRoundMinutesMode{};
    rec.GetPriceFrom = static_cast<THLGetPriceFromMode>(IntegerOf(row, "getpricefrom"));
    rec.timestampstate = static_cast<THLTimeStampState>(IntegerOf(row, "state"));
    rec.Accountmode = static_cast<THLAccountMode>(IntegerOf(row, "accountmode"));
    rec.projectstate = static_cast<std::uint8_t>(IntegerOf(row, "projectstate"));
    rec.client_color = static_cast<TColor>(IntegerOf(row, "client_color"));
    rec.project_color = static_cast<TColor>(IntegerOf(row, "project_color"));
    rec.GetPriceFromP = rec.GetPriceFrom;
    rec.GetPriceFromMP = static_cast<THLGetPriceFromMode>(IntegerOf(row, "getpricefrommp"));
    rec.BillingUnitP = IntegerOf(row, "billingunit");
    rec.BillingUnitMP = IntegerOf(row, "billingunitmp");
    rec.BillingUnitUser = IntegerOf(row, "billingunituser");
    rec.PricePerBillingUnitP = CurrencyOf(row, "priceperbillingunit");
    rec.PricePerBillingUnitMP = CurrencyOf(row, "priceperbillingunitmp");
    rec.PricePerBillingUnitUser = CurrencyOf(row, "priceperbillingunituser");
    rec.PricePerBillingUnitInternalUser = CurrencyOf(row, "priceperbillingunitinternaluser");
    rec.client_pricetable_id_nr = TextOf(row, "client_pricetable_id_nr");
    rec.project_pricetable_id_nr = TextOf(row, "project_pricetable_id_nr");
    rec.parentproject_pricetable_id_nr = TextOf(row, "parentproject_pricetable_id_nr");
    rec.Pricegroup_nr = TextOf(row, "pricegroup_nr");
    THLTimestampPriceRow prices;
    prices.MinutesNeeded = IntegerOf(row, "minutesneeded");
    prices.FlatratepriceP = CurrencyOf(row, "flatrateprice");
    prices.FlatratepriceMP = CurrencyOf(row, "flatratepricemp");
    prices.HasPricetableFields = Present(row, "client_pricetable_id_nr");
    prices.DefaultPricetable_id_nr = fServices.DefaultPricetable_id_nr;
    HLTimestampCalcPrices(rec, prices, fList.RoundMode, fServices.TableRate);
    if (rec.Pricegroupname.empty() && !rec.Pricegroup_nr.empty() && fServices.PricegroupName &&
        HLCheckGuidNotEmpty(rec.Pricegroup_nr))
        rec.Pricegroupname = fServices.PricegroupName(rec.Pricegroup_nr);
}

THLTreeNode* THLTimestampsTreeBuilder::AddItem(THLDataSet& row) {
    THLTreeNode* node = Append(*GroupFor(row));
    FillEntryNode(*node, row);
    return node;
}

THLTreeNode* THLTimestampsTreeBuilder::GroupFor(THLDataSet& row) {
    const TqdHLTreeTimestampsOptionsExt& o = fList.OptionsExt;
    const std::string userNr = TextOf(row, "user_nr");
    if (fList.CanGroupByUser()) {
        if (userNr != fUserKey || !fUserNode) {
            fUserNode = Append(fNodes.Root());
            fUserNode->Kind = nttsUser;
            TTimestampRec user;
            user.node = fUserNode;
            user.nodetype = nttsUser;
            user.user_nr = userNr;
            user.groupbyuser = userNr;
            const bool withPersnr = o.Contains(hltsOptionShowPersNumbers) || !o.Contains(hltsShowOptionsButton);
            user.username = HLCheckGuidEmpty(userNr)
                                ? std::string("SYSTEM")
                                : HLBuildUsername(TextOf(row, "firstname"), TextOf(row, "lastname"),
                                                  TextOf(row, "title"), TextOf(row, "nickname"),
                                                  withPersnr ? IntegerOf(row, "persnr") : 0, userNr, false, false);
            user.groupbytext = user.username;
            fUserNode->Record = user;
            fUserKey = userNr;
            fGroupKey.clear();
            fGroupNode = nullptr;
            fMainProjectNode = nullptr;
        }
    } else {
        fUserNode = nullptr;
    }

    const TDateTime from = DateTimeOf(row, "fromtime");
    const auto group = [&](const std::string& key, THLTimestampNodeType type, const std::string& text) {
        if (key == fGroupKey && fGroupNode) return false;
        NewGroup(fUserNode, key, type, text, userNr);
        fMainProjectNode = nullptr;
        return true;
    };
    switch (fList.GroupBy) {
    case hlgbtsProject:
    case hlgbtsParentProject: {
        const bool byProject = fList.GroupBy == hlgbtsProject;
        const std::string projectNr = TextOf(row, "project_nr"), mainNr = TextOf(row, "parent_project_nr");
        const std::string key = byProject ? projectNr : mainNr;
        if (key == fGroupKey && fGroupNode) break;
        const bool isMain = !byProject || projectNr == mainNr;
        if (isMain || mainNr != fGroupKey) fMainProjectNode = nullptr;
        TTimestampRec probe;
        probe.project_nr = byProject ? projectNr : mainNr;
        probe.parent_project_nr = mainNr;
        probe.projectname = byProject ? TextOf(row, "projectname") : TextOf(row, "mainprojectname");
        if (byProject) probe.projectnumber = TextOf(row, "projectnumber");
        probe.mainprojectname = TextOf(row, "mainprojectname");
        probe.clientname = TextOf(row, "clientname");
        probe.clientid = IntegerOf(row, "clientid");
        // A main-project group is a main project: no main project in front of its name.
        const std::string text = ProjectPath(probe, true);
        THLTreeNode* node = NewGroup(fMainProjectNode ? fMainProjectNode : fUserNode, key, nttsProjekt, text, userNr);
        TTimestampRec* rec = HLTimestampRecOf(node);
        rec->fullprojectname = text;
        rec->project_nr = probe.project_nr;
        rec->parent_project_nr = mainNr;
        const int icon = IntegerOf(row, "icon");
        rec->nodeimageindex = icon;
        rec->currency_lcid = IntegerOf(row, "currency_lcid");
        rec->project_color = static_cast<TColor>(IntegerOf(row, "project_color"));
        if (isMain) fMainProjectNode = node;
        break;
    }
    case hlgbtsDate: {
        const TDateTime day = std::floor(from);
        if (group(std::to_string(static_cast<long long>(day)), nttsDate,
                  FormatDateTime("ddddd", day) + " " + FormatDateTime("dddd", day))) {
            HLTimestampRecOf(fGroupNode)->FromTime = day;
            HLTimestampRecOf(fGroupNode)->itemdate = std::floor(DateTimeOf(row, "itemdate"));
        }
        break;
    }
    case hlgbtsWeek: {
        const int week = CalcISOWeekNumber(from);
        int year = 0, month = 0, day = 0;
        DecodeDate(StartOfISOYear(from) + 3, year, month, day);
        char key[32], text[48];
        std::snprintf(key, sizeof key, "%d %02d", year, week);
        std::snprintf(text, sizeof text, "KW %d / %d", week, year);
        if (group(key, nttsDate, text)) HLTimestampRecOf(fGroupNode)->FromTime = std::floor(from);
        break;
    }
    case hlgbtsMonth:
        if (group(FormatDateTime("yyyy mm", from), nttsDate, FormatDateTime("mmmm yyyy", from)))
            HLTimestampRecOf(fGroupNode)->FromTime = std::floor(from);
        break;
    case hlgbtsYear:
        if (group(FormatDateTime("yyyy", from), nttsDate, FormatDateTime("yyyy", from)))
            HLTimestampRecOf(fGroupNode)->FromTime = std::floor(from);
        break;
    case hlgbtsComment: {
        const std::string comment = TextOf(row, "comment");
        if (Trim(comment).empty()) break;
        const std::string key = comment.size() > 80 ? comment.substr(0, 77) + "..." : comment;
        group(key, nttsComment, key);
        break;
    }
    case hlgbtsTodo: {
        const std::string todoNr = TextOf(row, "todo_nr");
        const std::string text = HLCheckGuidEmpty(todoNr)
                                     ? std::string("< ohne Aufgabe >")
                                     : WithNumber(Cut(TextOf(row, "todosubject"), 80), IntegerOf(row, "todonumber"));
        if (group(todoNr, nttsTodo, text)) {
            HLTimestampRecOf(fGroupNode)->todo_nr = todoNr;
            HLTimestampRecOf(fGroupNode)->project_nr = TextOf(row, "project_nr");
        }
        break;
    }
    case hlgbtsLocation: {
        std::string key = Cut(Trim(TextOf(row, "location")), 80);
        if (key.empty()) key = "< ohne Ort >";
        if (group(key, nttsLocation, key)) HLTimestampRecOf(fGroupNode)->location = TextOf(row, "location");
        break;
    }
    case hlgbtsInvoiceitem: {
        const std::string itemNr = TextOf(row, "invoiceitem_nr");
        std::string text;
        if (HLCheckGuidEmpty(itemNr)) {
            text = "< keine Rechnung >";
        } else {
            text = "[" + TextOf(row, "invoicenumber") + "] " + FormatDateTime("ddddd", DateTimeOf(row, "invoicedate"));
            if (!TextOf(row, "invoicename").empty()) text += " " + TextOf(row, "invoicename");
            text += " | " + TextOf(row, "invoiceitemtext");
        }
        if (group(itemNr, nttsInvoiceItem, text)) {
            TTimestampRec* rec = HLTimestampRecOf(fGroupNode);
            rec->invoice_nr = TextOf(row, "invoice_nr");
            rec->invoiceitem_nr = itemNr;
            rec->invoicenumber = TextOf(row, "invoicenumber");
            rec->invoicedate = DateTimeOf(row, "invoicedate");
        }
        break;
    }
    case hlgbtsProjectitem: {
        const std::string itemNr = TextOf(row, "projectitem_nr");
        const bool none = HLCheckGuidEmpty(itemNr) || itemNr == HLAllZeroGuid;
        if (group(itemNr, nttsProjectItem, none ? "< keine Projektleistung >" : TextOf(row, "projectitemname")))
            HLTimestampRecOf(fGroupNode)->projectitem_nr = itemNr;
        break;
    }
    case hlgbtsClient: {
        const std::string clientNr = TextOf(row, "client_nr");
        std::string text = "< ohne Kunde >";
        if (!HLCheckGuidEmpty(clientNr)) {
            text = Cut(TextOf(row, "clientname"), 80);
            if (o.Contains(hltsOptionShowClientNumbers) && o.Contains(hltsShowOptionsButton))
                text += " [" + std::to_string(IntegerOf(row, "clientid")) + "]";
        }
        if (group(clientNr, nttsClient, text)) {
            TTimestampRec* rec = HLTimestampRecOf(fGroupNode);
            rec->clientname = text;
            rec->client_nr = clientNr;
            rec->client_color = static_cast<TColor>(IntegerOf(row, "client_color"));
        }
        break;
    }
    case hlgbtsActivity: {
        const std::string activityNr = TextOf(row, "activity_nr");
        std::optional<THLTimestampActivity> activity;
        if (fServices.Activity && !activityNr.empty()) activity = fServices.Activity(activityNr);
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
        if (!Present(row, "pricegroup_nr")) break;
        const std::string groupNr = TextOf(row, "pricegroup_nr");
        std::string name = "< ohne Preisgruppe >";
        if (HLCheckGuidNotEmpty(groupNr)) name = fServices.PricegroupName ? fServices.PricegroupName(groupNr) : "";
        if (group(groupNr, nttsPricegroup, name)) {
            HLTimestampRecOf(fGroupNode)->Pricegroupname = name;
            HLTimestampRecOf(fGroupNode)->Pricegroup_nr = groupNr;
        }
        break;
    }
    case hlgbtsTimestampState: {
        if (!Present(row, "state")) break;
        const int state = IntegerOf(row, "state");
        static const char* const names[] = {"Verrechnen", "Nicht verrechnen", "Bereits verrechnet"};
        if (group(std::to_string(state), nttsTimestampState, state >= 0 && state <= 2 ? names[state] : ""))
            HLTimestampRecOf(fGroupNode)->timestampstate = static_cast<THLTimeStampState>(state);
        break;
    }
    case hlgbtsProjecttype: {
        if (!Present(row, "projecttype_nr")) break;
        const std::string typeNr = TextOf(row, "projecttype_nr");
        const std::string name =
            HLCheckGuidEmpty(typeNr) ? std::string("< ohne Projekttyp >") : TextOf(row, "projecttypename");
        if (group(typeNr, nttsProjecttype, name)) {
            HLTimestampRecOf(fGroupNode)->projecttypename = name;
            HLTimestampRecOf(fGroupNode)->projecttype_nr = typeNr;
        }
        break;
    }
    default:
        break;
    }

    return fGroupNode ? fGroupNode : (fUserNode ? fUserNode : &fNodes.Root());
}

void THLTimestampsTreeBuilder::FindRunningValues(THLDataSet& row) {
    fGroupKey.clear();
    fUserKey.clear();
    fGroupNode = fMainProjectNode = fUserNode = nullptr;
    const std::string userNr = TextOf(row, "user_nr");
    // The row's group key as a read computes it: the key a builder on an empty tree ends with.
    THLTreeNodes scratch;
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
        if (!fGroupNode && fList.GroupBy != hlgbtsNone && rec->nodetype == nttsTimestamp && rec->groupby == key &&
            rec->user_nr == userNr) {
            const TTimestampRec* parent = HLTimestampRecOf(node->Parent);
            if (parent && parent->nodetype != nttsUser) {
                fGroupNode = node->Parent;
                fGroupKey = key;
            }
        }
    }
}

void THLTimestampsTreeBuilder::FillEntryNode(THLTreeNode& entry, THLDataSet& row) {
    THLTreeNode* node = &entry;
    node->Kind = nttsTimestamp;
    TTimestampRec rec;
    rec.node = node;
    FillEntry(rec, row);
    node->Key = rec.times_nr;

    if (MinTimestamp == 0 || rec.FromTime < MinTimestamp) MinTimestamp = rec.FromTime;
    if (rec.TillTime > MaxTimestamp) MaxTimestamp = rec.TillTime;
    const bool projectGrouping = fList.GroupBy == hlgbtsProject || fList.GroupBy == hlgbtsParentProject;
    const int icon = IntegerOf(row, "icon");
    node->ImageIndex = projectGrouping || icon <= 9 ? -1 : icon;
    if (rec.TillTime == 0 && rec.storniert == 0) node->ImageIndex = 0;

    if (TTimestampRec* g = HLTimestampRecOf(fGroupNode)) {
        g->PricePerBillingUnitIntern = rec.PricePerBillingUnitIntern;
        g->PricePerBillingUnitExtern = rec.PricePerBillingUnitExtern;
        g->BillingUnit = rec.BillingUnit;
        g->BillingUnitIntern = rec.BillingUnitIntern;
        g->currency_lcid = rec.currency_lcid;
        g->MinutesNeeded += rec.MinutesNeeded;
        g->MinutesPause += rec.MinutesPause;
        if (rec.Accountmode == hlamInternalOnly || rec.Accountmode == hlamInternalAndExternal)
            g->PriceIntern += rec.PriceIntern;
        if (rec.Accountmode == hlamInternalAndExternal && rec.timestampstate != hltssDontAccount)
            g->PriceExtern += rec.PriceExtern;
    }
    node->Record = std::move(rec);
}

} // namespace hl
