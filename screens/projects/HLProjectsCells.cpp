/*
 * Works out what the cells of the project tree say: a main text and a smaller static text beside
 * it. HLProjectsFillTexts walks all nodes and stores both; the main text is chosen by row kind,
 * then by column, from the node's record and the context, and an empty result may become a single
 * blank at the end. Records and context are read but not changed, so the stored texts are a
 * snapshot and have to be filled again after either changes. HLProjectsCellStyle later reads the
 * stored static text to recognise the sum sign.
 */
#include "screens/projects/HLProjectsCells.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"

#include <algorithm>
#include <initializer_list>

namespace hl {

namespace {

bool In(int column, std::initializer_list<int> columns) {
    return std::find(columns.begin(), columns.end(), column) != columns.end();
}
// Columns first..last.
bool Between(int column, int first, int last) {
    return column >= first && column <= last;
}

// Zero and negative values give an empty text rather than a zero time, which the callers build on:
// the brackets of a running project and the final blank both depend on that emptiness. Minutes
// left bypass this helper, so that a used-up or overdrawn estimate still shows.
std::string Minutes(int minutes) {
    return minutes > 0 ? HLMinutesToTimeString(minutes, true) : std::string();
}
std::string Percent(int value) {
    return std::to_string(value) + "%";
}
std::string Price(const TProjectRec& r, Currency amount) {
    std::string text = HLFormatCurrency(r.currency_lcid, 2, true, amount);
    const auto at = text.find(",00");
    if (at != std::string::npos) text.erase(at, 3);
    return text;
}
// The index runs from 0 to 9 and is not checked here; ProjectText calls this after its range test,
// so vtcUserdefined1 gives 0 and vtcUserdefined10 gives 9. The array holds pointers, so just the
// chosen string is copied.
std::string Userdef(const TProjectRec& r, int i) {
    const std::string* fields[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5,
                                   &r.userdef6, &r.userdef7, &r.userdef8, &r.userdef9, &r.userdef10};
    return *fields[i];
}
// The aggregated rows' minutes and percent (client and group rows).
std::string Sums(const TProjectRec& r, int column) {
    switch (column) {
    case vtcMinutesNeededTotal:
        return Minutes(r.MinutesNeededTeam);
    case vtcMinutesNeededUser:
        return Minutes(r.minutesneededuser);
    case vtcMinutesEstimated:
        return Minutes(r.MinutesEstimatedTeam);
    case vtcMinutesLeft:
        // The estimate decides whether anything shows, not the remainder: with 600 minutes
        // estimated and 0 left a time is still written, without an estimate the cell is empty.
        return r.MinutesEstimatedTeam > 0 ? HLMinutesToTimeString(r.MinutesLeftTeam, true) : std::string();
    case vtcProgress_target:
        return r.MinutesEstimatedTeam != 0 && r.MinutesNeededTeam != 0 ? Percent(r.ProgressTarget) : std::string();
    default:
        return std::string();
    }
}

// The quick-access column: the hot key of the user's slot (the digit keys' hot key, id slot + 47, with the
// modifier, or the numeric pad's, id slot + 95), "[nicht verfügbar]" for a slot whose hot key is not registered; only
// with the setting UseHotkeys, and only where the list shows the user's own assignments.
std::string QuickAccessText(const TqdHLTreeProjectsBase& list, const THLProjectsCellContext& ctx, int slot) {
    if (!ctx.UseHotkeys) return std::string();
    // Tested before the slot, so in other visibility modes rows without a slot show this note as
    // well.
    if (list.Visibilitymode != hlvmOwn) return "< Nur verfügbar für zugeordnete Projekte >";
    if (slot <= 0) return std::string();
    const auto registered = [&ctx](int key) { return ctx.HotkeyRegistered && ctx.HotkeyRegistered(key); };
    // The numeric pad is asked first and wins when both keys are registered. Slot 3 asks for code
    // 98 and gives "Strg+NumPad 2"; if that is not registered, code 50 gives the modifier text
    // followed by "+2". The number shown is one below the slot, as slot 1 belongs to the digit 0.
    if (registered(slot + 95)) return "Strg+NumPad " + std::to_string(slot - 1);
    if (registered(slot + 47)) return ctx.HotkeyModifierText + "+" + std::to_string(slot - 1);
    return "[nicht verfügbar]";
}

std::string ProjectText(const TqdHLTreeProjectsBase& list, const THLProjectsCellContext& ctx, const TProjectRec& r,
                        int column) {
    const bool billed = r.accountmode == hlamInternalAndExternal;
    switch (column) {
    case vtcProjectname:
        return r.projectname;
    case vtcQuickAccess:
        return QuickAccessText(list, ctx, r.quickaccessshortcut);
    case vtcSubprojectOrder:
        // Stored order numbers lie one above those shown: a minimum of 2 and a maximum of 5 give
        // "1..4". If either bound is 1 or less, the row's own order is used, and an order of 1 or
        // less shows nothing.
        if (r.SubProjectOrder_min > 1 && r.SubProjectOrder_max > 1)
            return std::to_string(r.SubProjectOrder_min - 1) + ".." + std::to_string(r.SubProjectOrder_max - 1);
        return r.subprojectorder > 1 ? std::to_string(r.subprojectorder - 1) : std::string();
    case vtcDescription:
        return r.description;
    case vtcProjectnumber:
        return r.projectnumber;
    case vtcProjecttype:
        return r.projecttype_nr == kHLProjecttypeWithoutType || r.projecttype_nr == HLEmptyGuid ? " "
                                                                                                : r.projecttypename;
    case vtcState:
        return HLGetProjectstateText(r.projectstate, true) + (r.archived != 0 ? " (Archiviert)" : "");
    case vtcPriority:
        return HLGetPrioritytext(r.priority);
    case vtcInCharge:
        return r.username_incharge +
               (r.username_secondincharge.empty() ? std::string() : ", " + r.username_secondincharge);
    case vtcStartDate:
        return r.StartDate > 0 ? DateToStr(r.StartDate) : std::string();
    case vtcEndDate:
        return r.EndDate > 0 ? DateToStr(r.EndDate) : std::string();
    case vtcFlatrate:
        return r.FlatratePrice > Currency{} ? HLFormatCurrency(r.currency_lcid, 2, true, r.FlatratePrice)
                                            : std::string();
    case vtcPricePerBillingUnit:
        if (r.hasflatrate) return "(Pauschale)";
        return billed && r.PricePerBillingUnit != Currency{} ? Price(r, r.PricePerBillingUnit) : " ";
    case vtcBillingUnit:
        // Has to stand before the flat-rate test: a flat price on the main project leaves the unit
        // empty even when hasflatrate is set. HLProjectsStaticText leaves out its origin mark
        // under the same condition.
        if (r.GetPriceFrom == gpmMainProject && r.FlatratePriceMP != Currency{}) return std::string();
        if (r.hasflatrate) return "(Pauschale)";
        return billed && r.BillingUnit != 0 ? std::to_string(r.BillingUnit) + "min" : " ";
    case vtcProgress_actual:
        return r.progress > 0 ? Percent(r.progress) : std::string();
    case vtcProgress_target:
        return r.MinutesEstimatedTeam != 0 && r.MinutesNeededWithEstimateTeam != 0 ? Percent(r.ProgressTarget) : " ";
    case vtcAccountmode:
        return HLGetAccountmodetext(r.accountmode);
    case vtcSecurityLevel:
        return HLGetSecuritytext(r.Securitylevel);
    case vtcEscalationstate:
        return HLGetEscalationstateText(r.escalationstate);
    case vtcMinutesNeededUser:
    case vtcMinutesNeededTotal: {
        const std::string text = Minutes(column == vtcMinutesNeededUser ? r.minutesneededuser : r.MinutesNeededTeam);
        // The brackets mark the running project's time. Without any minutes the text stays empty,
        // so no bare brackets appear.
        return !text.empty() && r.project_nr == ctx.RunningProject_nr ? "[" + text + "]" : text;
    }
    case vtcMinutesEstimated:
        return Minutes(r.MinutesEstimatedTeam);
    case vtcMinutesLeft:
        return r.MinutesEstimatedTeam > 0 ? HLMinutesToTimeString(r.MinutesLeftTeam, true) : std::string();
    case vtcCTIPhoneNumbers: {
        std::string text;
        for (char c : r.cti_phonenumbers)
            if (c == '\n')
                text += "; ";
            else if (c != '\r')
                text += c;
        return text;
    }
    case vtcStorniert:
        return r.storniert != 0 ? DateTimeToStr(r.storniert) : std::string();
    case vtcStorniertVon:
        return r.storniertvon_nr.empty() ? std::string() : r.storniertvon_username;
    case vtcDateCreated:
        return r.date_created != 0 ? DateToStr(r.date_created) : std::string();
    case vtcContactname:
        return r.contactname;
    case vtcMainworkgroup:
        return r.mainworkgroupname.empty() && ctx.WorkgroupsActive ? "< ohne >" : r.mainworkgroupname;
    case vtcPricetable:
        if (r.GetPriceFrom != gpmPricetable) return " ";
        // Three outcomes for a price table: an id without a name gives the note with the day,
        // neither id nor name gives "< ohne >", and otherwise the name shows. Fonts colours the
        // first case red by the same test.
        if (!r.pricetable_id_nr.empty() && r.pricetablename.empty())
            return "< keine Preisliste für den " + ctx.Today + " gefunden >";
        return r.pricetablename.empty() ? "< ohne >" : r.pricetablename;
    default:
        // The ten user-defined columns are handled as a range, which requires their ids to be
        // consecutive and in the order of the fields in Userdef.
        if (Between(column, vtcUserdefined1, vtcUserdefined10)) return Userdef(r, column - vtcUserdefined1);
        (void)list;
        return std::string();
    }
}

std::string UserText(const TqdHLTreeProjectsBase& list, const THLProjectsCellContext& ctx, const TProjectRec& r,
                     int column) {
    // Times taken and times left are hidden unless the row is the list user's own or the context
    // grants the right. The estimate, the progress and the price are shown to everyone who sees
    // the row.
    const bool mayView = r.user_nr == list.User().UserNr || ctx.SeeTimesOfOtherUsers;
    const bool billed = r.accountmode == hlamInternalAndExternal;
    // Tested before the columns so that the name appears in whichever column comes first: if that
    // is vtcMinutesNeededTotal, the user's name takes the place of the minutes there.
    if (column == ctx.MainColumn)
        return r.username + (r.user_pricegroupname.empty() ? std::string() : " [" + r.user_pricegroupname + "]");
    switch (column) {
    case vtcMinutesNeededTotal:
        return mayView ? Minutes(r.MinutesNeededTeam) : std::string();
    case vtcMinutesNeededUser:
        return mayView ? Minutes(r.minutesneededuser) : std::string();
    case vtcMinutesEstimated:
        return Minutes(r.minutesestimateduser);
    case vtcMinutesLeft:
        return r.minutesestimateduser > 0 && mayView ? HLMinutesToTimeString(r.MinutesLeftUser, true) : std::string();
    case vtcProgress_actual:
        return r.progress > 0 ? Percent(r.progress) : std::string();
    case vtcPricePerBillingUnit:
        return billed && r.PricePerBillingUnit != Currency{} ? Price(r, r.PricePerBillingUnit) : std::string();
    case vtcBillingUnit:
        // The unit depends on the price here: with a price of zero both cells stay empty, whatever
        // BillingUnit holds.
        return billed && r.PricePerBillingUnit != Currency{} ? std::to_string(r.BillingUnit) + "min" : std::string();
    default:
        return std::string();
    }
}

std::string ClientText(const THLProjectsCellContext& ctx, const TProjectRec& r, int column) {
    if (column == ctx.MainColumn) return HLBuildClientname(r.clientname, r.clientid);
    switch (column) {
    case vtcSecurityLevel:
        return HLGetSecuritytext(r.clientsecuritylevel);
    case vtcMainworkgroup:
        return r.client_mainworkgroupname.empty() && ctx.WorkgroupsActive ? "< ohne >" : r.client_mainworkgroupname;
    case vtcPricetable:
        return r.pricetablename.empty() ? "< ohne >" : r.pricetablename;
    default:
        return Sums(r, column);
    }
}

// Turns an empty text into one blank for the columns listed per row kind; a text that is already "
// " passes unchanged. The numbers are plain column ids, so adding or renumbering columns means
// going through these ranges. On a project row, for example, an empty column 4 stays empty while
// column 5 gets the blank. Kinds without a case of their own, such as the total row, get it in all
// columns.
std::string BlankWhenEmpty(std::string text, int kind, int column) {
    if (!text.empty()) return text;
    bool blank = false;
    switch (kind) {
    case ntProject:
    case ntMainProject:
        blank = Between(column, 1, 3) || In(column, {5, 6}) || Between(column, 8, 14) || Between(column, 16, 22) ||
                Between(column, 25, 40);
        break;
    case ntUser:
        blank =
            In(column, {1, 5, 8, 10}) || Between(column, 12, 16) || Between(column, 18, 21) || Between(column, 25, 40);
        break;
    case ntClient:
        blank = In(column, {1, 2, 5, 8, 10}) || Between(column, 14, 21) || Between(column, 25, 40);
        break;
    case ntMasterGroup:
        blank = In(column, {0, 1, 5, 8, 10}) || Between(column, 15, 21) || Between(column, 25, 40);
        break;
    default:
        blank = true;
        break;
    }
    return blank ? " " : text;
}

} // namespace

std::string HLProjectsCellText(const TqdHLTreeProjectsBase& list, const THLProjectsCellContext& ctx,
                               const THLTreeNode& node, int column) {
    const TProjectRec* r = HLProjectRecOf(&node);
    if (!r) return std::string();
    std::string text;
    switch (node.Kind) {
    case ntProject:
    case ntSubProject:
    case ntMainProject:
        text = column == vtcActions ? std::string() : ProjectText(list, ctx, *r, column);
        // Leaves before the blank step, so the start/stop column of project rows stays truly
        // empty.
        if (column == vtcActions) return text;
        break;
    case ntUser:
        text = UserText(list, ctx, *r, column);
        break;
    case ntClient:
        text = ClientText(ctx, *r, column);
        break;
    case ntMasterGroup:
        text = column == ctx.MainColumn ? r->groupbytext : Sums(*r, column);
        break;
    case ntProjectTotal:
        if (column == ctx.MainColumn) return "Gesamt:";
        if (column == vtcMinutesNeededUser) text = Minutes(r->minutesneededuser);
        if (column == vtcMinutesNeededTotal) text = Minutes(r->MinutesNeededTeam);
        if (column == vtcMinutesEstimated) text = Minutes(r->MinutesEstimatedTeam);
        if (column == vtcMinutesLeft && r->MinutesEstimatedTeam != 0)
            text = HLMinutesToTimeString(r->MinutesLeftTeam, true);
        break;
    default:
        break;
    }
    // Subprojects are passed on as ntProject because BlankWhenEmpty has no case for them; under
    // their own kind they would reach its default and get a blank in all columns.
    return BlankWhenEmpty(text, node.Kind == ntSubProject ? ntProject : node.Kind, column);
}

std::string HLProjectsStaticText(const THLProjectsCellContext& ctx, const THLTreeNode& node, int column) {
    const TProjectRec* r = HLProjectRecOf(&node);
    if (!r) return std::string();
    switch (node.Kind) {
    case ntProject:
    case ntSubProject:
    case ntMainProject: {
        if (column == vtcProjectname && r->teamproject) return "(Team)";
        // Marks where a billed price or unit comes from: "HP" for the main project, "(B)" for the
        // user, "(P)" for any other source. Flat prices on the project or its main project
        // suppress the mark. A zero value does so too, except when the source is the user: a price
        // of 0 from the main project shows nothing, the same 0 from the user shows "(B)".
        if ((column == vtcPricePerBillingUnit || column == vtcBillingUnit) &&
            !(r->GetPriceFrom == gpmMainProject && r->FlatratePriceMP != Currency{}) &&
            r->accountmode == hlamInternalAndExternal && !(r->FlatratePrice > Currency{})) {
            const bool zero =
                column == vtcPricePerBillingUnit ? r->PricePerBillingUnit == Currency{} : r->BillingUnit == 0;
            if (zero && r->GetPriceFrom != gpmUser) break;
            return r->GetPriceFrom == gpmMainProject ? "HP" : r->GetPriceFrom == gpmUser ? "(B)" : "(P)";
        }
        break;
    }
    case ntUser:
        if (column == ctx.MainColumn && r->storniertuser != 0) return "(wurde aus dem Projekt genommen)";
        break;
    case ntMasterGroup:
        if (column == ctx.MainColumn) return "/ " + std::to_string(r->groupbytotalcount);
        break;
    default:
        break;
    }
    // Reached by the breaks above, so a main project row without another mark can still get the
    // sum sign. The limits of 1 minute match Minutes, which writes nothing for 0.
    if (node.Kind == ntMainProject || node.Kind == ntClient || node.Kind == ntMasterGroup) {
        const bool sum = (column == vtcMinutesNeededTotal && r->MinutesNeededTeam >= 1) ||
                         (column == vtcMinutesNeededUser && r->minutesneededuser >= 1) ||
                         (column == vtcMinutesEstimated && r->MinutesEstimatedTeam >= 1) ||
                         (column == vtcMinutesLeft && r->MinutesEstimatedTeam >= 1 && r->MinutesNeededTeam >= 1);
        // HLProjectsCellStyle compares the stored text with exactly these two bytes and swaps in
        // the Greek capital sigma. Changing them here alone would stop that swap.
        if (sum) return "\xC3\xA5"; // U+00E5, drawn in the symbol font as the summation sign
    }
    return std::string();
}

void HLProjectsFillTexts(const TqdHLTreeProjectsBase& list, const THLProjectsCellContext& ctx, THLTreeNodes& nodes) {
    for (THLTreeNode* node : nodes.All()) {
        // Both lists are emptied and brought to the full column count first, so no old text
        // remains and the indexing below stays in range. A node without a record ends with empty
        // texts throughout, as both text functions return an empty string for it.
        node->Values.assign(kHLProjectsColumnCount, std::string());
        node->StaticTexts.assign(kHLProjectsColumnCount, std::string());
        for (int c = 0; c < kHLProjectsColumnCount; ++c) {
            node->Values[static_cast<std::size_t>(c)] = HLProjectsCellText(list, ctx, *node, c);
            node->StaticTexts[static_cast<std::size_t>(c)] = HLProjectsStaticText(ctx, *node, c);
        }
    }
}

} // namespace hl
