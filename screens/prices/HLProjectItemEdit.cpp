/*
 * Drives the entry of a billable project item: the control values come from a stored record, from
 * the presets of a new item or from a catalogue template, and Values turns them back into a record
 * for Changed and Save. An item on the billing period template follows its own rules, since its
 * two prices are totals of time entries and not unit prices, and its quantity is stored as 1.
 * fItem is the record being edited, fRead its state as last read, preset or saved. Save writes the
 * item first and then ties the period's time entries to its number.
 */
#include "screens/prices/HLProjectItemEdit.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLItemChanged.h"
#include "model/HLObjectsItems.h"
#include "screens/prices/HLProjectItemsOpenTimes.h"
#include "screens/prices/HLTreeCatalogItems.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// The empty text and the empty identifier both mean that nothing is chosen, so references are
// tested with this and not with empty().
bool Named(const std::string& nr) {
    return HLCheckGuidNotEmpty(nr);
}

// Cuts the end only; leading blanks and inner line breaks stay, and a text of blanks alone becomes
// empty.
std::string WithoutTrailing(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// The counterpart of Named for writing: a reference without a choice goes into the record as the
// empty identifier, not as an empty text.
std::string Or(const std::string& nr) {
    return nr.empty() ? std::string(HLEmptyGuid) : nr;
}

} // namespace

// Has to use the same section and field name as HLProjectItemWriteLastVat, or the remembered rate
// is not found again.
double HLProjectItemReadLastVat(double fallback) {
    return HLReadUserParam(kHLProjectItemEditSection, "Fields.vatpercentage", Variant(fallback)).AsFloat();
}

void HLProjectItemWriteLastVat(double vat) {
    HLWriteUserParam(kHLProjectItemEditSection, "Fields.vatpercentage", Variant(vat));
}

// The day comes in as a function and is asked for at each preset, so a dialog left open past
// midnight does not offer yesterday.
THLProjectItemEditPresenter::THLProjectItemEditPresenter(THLADConnection& connection, const THLUserContext& user,
                                                         std::function<TDateTime()> today, double defaultVat,
                                                         int systemCurrency)
    : fConnection(connection), fUser(user), fToday(std::move(today)), fDefaultVat(defaultVat),
      fSystemCurrency(systemCurrency), fRequest(user, connection), fItem(fRequest) {}

bool THLProjectItemEditPresenter::MayOpen(const THLUserContext& user) {
    return HLUserHasRightByRules(user, hlrights::ViewProjectItems);
}

// An empty number asks for a new item, whose number is then given back in args. Only this way
// stores args in fArgs, from which StartNew takes the client.
bool THLProjectItemEditPresenter::Open(THLProjectItemEditArgs& args) {
    if (!args.ProjectItem_Nr.empty()) {
        if (fItem.ReadFromDB(args.ProjectItem_Nr) != 0) return false;
        fRead = fItem.fields;
        Display();
        return true;
    }
    args.ProjectItem_Nr = CreateGUIDString();
    fArgs = args;
    Preset(args);
    return true;
}

// Begins the next item from the current one: project, user, client, date and template carry over,
// the period's range does not. The values are copied into args before Open, because Open ends in
// Display, which overwrites them.
void THLProjectItemEditPresenter::StartNew() {
    fDefaultTemplate = Named(TemplateNr) ? TemplateNr : std::string();
    THLProjectItemEditArgs args;
    args.Project_Nr = ProjectNr;
    args.User_Nr = UserNr;
    args.Client_Nr = fArgs.Client_Nr;
    args.ItemDate = Date;
    Open(args);
    // The preset record holds just the template's number; its name, prices and unit come from this
    // call, which has to follow Open so that Display does not replace them.
    if (Named(fDefaultTemplate)) ApplyTemplate(fDefaultTemplate);
}

void THLProjectItemEditPresenter::Preset(const THLProjectItemEditArgs& args) {
    THLProjectItemData& d = fItem.fields;
    d = THLProjectItemData();
    d.projectitem_nr = args.ProjectItem_Nr;
    // A date of 0 means none was given and takes today. DateOf drops the time of day, as Values
    // does later, so the two compare equal.
    d.itemdate = DateOf(args.ItemDate == 0 ? fToday() : args.ItemDate);
    d.project_nr = args.Project_Nr;
    d.user_nr = Or(args.User_Nr);
    d.catalogitem_nr = d.itemunit_nr = d.itemcategory_nr = HLEmptyGuid;
    d.creator_nr = fUser.UserNr;
    d.quantity = 1;
    d.accountable = true;
    d.vatpercentage = ReadLastVat(fDefaultVat);
    // Either end of a range makes the item a billing period, and so does the flag alone, which
    // covers a period open at both ends where both dates are 0. This goes before the default
    // template.
    if (args.RangeFrom != 0 || args.RangeTill != 0 || args.FromDateRange) {
        d.itemunit_nr = kHLItemUnitHours;
        d.catalogitem_nr = kHLCatalogBillingPeriodItem;
        THLDBParams p;
        p.Add("c", Variant(std::string(kHLItemCategoryTimes)));
        // The category is taken only while it exists and is not cancelled; otherwise the empty
        // identifier set above remains.
        if (HLDBOpenSqlCheckCount(&fConnection,
                                  "select count(*) from itemcategory where itemcategory_nr = :c and storniert is null",
                                  p, false))
            d.itemcategory_nr = kHLItemCategoryTimes;
        d.daterange_from = args.RangeFrom;
        d.daterange_till = args.RangeTill;
    } else if (Named(fDefaultTemplate)) {
        d.catalogitem_nr = fDefaultTemplate;
    }
    fRead = d;
    Display();
    // Comes after Display for two reasons: ProjectCurrency reads ProjectNr, which Display has just
    // filled, and the currency Display chose is replaced by the project's.
    CurrencyLcid = ProjectCurrency();
}

void THLProjectItemEditPresenter::Display() {
    const THLProjectItemData& d = fItem.fields;
    Name = d.projectitemname;
    Comment = d.comment;
    Userdefined = {d.userdefined1, d.userdefined2, d.userdefined3, d.userdefined4, d.userdefined5};
    Location = d.location;
    ProjectNr = d.project_nr;
    UserNr = d.user_nr;
    TemplateNr = Named(d.catalogitem_nr) ? d.catalogitem_nr : std::string(HLEmptyGuid);
    UnitNr = d.itemunit_nr;
    CategoryNr = d.itemcategory_nr;
    Date = d.itemdate;
    RangeFrom = d.daterange_from;
    RangeTill = d.daterange_till;
    Quantity = d.quantity;
    Vat = d.vatpercentage;
    Payable = d.price_payable;
    Accountable = d.price_accountable;
    Billable = d.accountable;
    Minutes = d.daterange_minutesneeded;
    PricePerHourExtern = d.daterange_priceperhour;
    PricePerHourIntern = d.daterange_priceperhour_intern;
    // A stored currency goes before the project's; a value below 1 means none is stored. ProjectNr
    // has to be assigned above, since ProjectCurrency reads it.
    CurrencyLcid = d.currency_lcid >= 1 ? d.currency_lcid : ProjectCurrency();
}

// Asks the chosen template and not the stored record, so another choice switches the meaning of
// the prices at once.
bool THLProjectItemEditPresenter::IsBillingPeriod() const {
    return TemplateNr == kHLCatalogBillingPeriodItem;
}

std::string THLProjectItemEditPresenter::Title() const {
    return IsNew() ? "Leistung erfassen" : "Leistung bearbeiten";
}

std::string THLProjectItemEditPresenter::HeaderText() const {
    return IsNew() ? "Bitte erstellen Sie eine Leistung oder angefallene Kosten die Sie dem Projekt hinzufügen möchten."
                   : "Hier können Sie die Erfassungsdaten einer Projektleistung ändern.";
}

// Falls back on the system currency both without a project and for a project that yields no
// positive currency number.
int THLProjectItemEditPresenter::ProjectCurrency() const {
    if (!Named(ProjectNr)) return fSystemCurrency;
    const int lcid = HLGetProjectCurrency(ProjectNr, fUser.Settings, &fConnection);
    return lcid > 0 ? lcid : fSystemCurrency;
}

void THLProjectItemEditPresenter::ProjectChanged() {
    CurrencyLcid = ProjectCurrency();
}

// Overwrites the controls with the template's values but leaves project, user, date and location.
// The read comes before the first assignment, so a template that cannot be read changes nothing.
void THLProjectItemEditPresenter::ApplyTemplate(const std::string& catalogitemNr) {
    THLObjectCatalogitemDB t(fRequest);
    if (!Named(catalogitemNr) || t.ReadFromDB(catalogitemNr) != 0) return;
    const THLCatalogitemData& c = t.fields;
    TemplateNr = catalogitemNr;
    Name = c.itemname;
    Comment = c.comment;
    Quantity = c.quantity;
    Payable = c.price_payable;
    Accountable = c.price_accountable;
    // The flat rate item has no fixed price: Accountable comes from the chosen project and is zero
    // without one, while Payable keeps the template's value.
    if (catalogitemNr == kHLCatalogFlatRateItem) {
        THLDBParams p;
        p.Add("p", Variant(ProjectNr));
        Accountable = Named(ProjectNr)
                          ? HLDBOpenSQLFieldValue<Currency>(&fConnection,
                                                            "select flatrateprice from projects where project_nr = :p",
                                                            p, "flatrateprice", Currency(), false)
                          : Currency();
    }
    Billable = c.accountable;
    UnitNr = c.itemunit_nr;
    CategoryNr = c.itemcategory_nr;
    // The template's currency replaces the project's here; when the two differ, Save asks before
    // it goes on.
    CurrencyLcid = c.currency_lcid > 0 ? c.currency_lcid : fSystemCurrency;
    const bool builtIn = catalogitemNr == kHLCatalogBillingPeriodItem || catalogitemNr == kHLCatalogFreeItem ||
                         catalogitemNr == kHLCatalogFlatRateItem;
    Vat = builtIn ? fDefaultVat : c.vatpercentage;
    // TemplateNr is already the new one, so IsBillingPeriod answers for this template. Has to
    // follow the copy of the template's unit, which it overrides.
    if (IsBillingPeriod()) UnitNr = kHLItemUnitHours;
}

// Takes over the sums of a new item only while its quantity is still 1. Payable receives the
// internal total and Accountable the external one, both for the whole period; the hourly prices
// are kept beside them.
void THLProjectItemEditPresenter::TakePeriodSums(const THLProjectItemPeriodSums& sums, TDateTime firstEntry,
                                                 TDateTime lastEntry, const std::string& projectName) {
    if (!IsNew() || Quantity != 1) return;
    Minutes = sums.Minutes;
    Payable = sums.TotalIntern;
    Accountable = sums.TotalExtern;
    PricePerHourExtern = sums.PricePerHourExtern;
    PricePerHourIntern = sums.PricePerHourIntern;
    Name = HLProjectItemPeriodName(RangeFrom, RangeTill, firstEntry, lastEntry, projectName);
}

void THLProjectItemEditPresenter::SumPeriod() {
    // A stored item keeps the sums it was saved with, even if its time entries have changed since.
    if (!IsBillingPeriod() || !IsNew() || !Named(ProjectNr)) return;
    THLOpenTimesRequest request;
    request.MasterProject_Nr = ProjectNr;
    request.From = RangeFrom;
    request.Till = RangeTill;
    request.SumUpMode = hlsurpProject;
    // Without a chosen user the request gets an empty text, also where UserNr holds the empty
    // identifier.
    request.User_Nr = Named(UserNr) ? UserNr : std::string();
    request.OpenOnly = OpenOnly;
    request.Sys = Sys;
    const THLOpenTimesSums read = HLReadOpenTimesSums(fConnection, fUser, request);

    THLProjectItemPeriodSums sums;
    TDateTime first = 0, last = 0;
    for (const TReportItemRec& r : read.Rows) {
        sums.Minutes += r.TotalMinutesNeeded;
        sums.TotalIntern += r.TotalPriceIntern;
        sums.TotalExtern += r.TotalPriceExtern;
        // A row without a start has 0 here and must not become the earliest entry. The latest
        // needs no such test, because it starts at 0 and a 0 cannot raise it.
        if (r.daterange_min > 0 && (first == 0 || r.daterange_min < first)) first = r.daterange_min;
        last = std::max(last, r.daterange_max);
    }
    if (sums.Minutes > 0) {
        // The mean price over the period: 90 minutes and a total of 120 give 120 / 1.5 = 80 per
        // hour. Without minutes the division is skipped.
        sums.PricePerHourExtern = sums.TotalExtern / (sums.Minutes / 60.0);
        sums.PricePerHourIntern = sums.TotalIntern / (sums.Minutes / 60.0);
    }
    TakePeriodSums(sums, first, last, ProjectName());
}

// Gives an empty text without a project, for a failed query and for an unknown project; the
// period's name then goes without its project part.
std::string THLProjectItemEditPresenter::ProjectName() const {
    if (!Named(ProjectNr)) return std::string();
    THLDBParams p;
    p.Add("p", Variant(ProjectNr));
    if (THLDBQueryPtr q = HLDBOpenSql(&fConnection, "select projectname from projects where project_nr = :p", p, false);
        q && !q->Eof())
        return q->Fields(0).AsString();
    return std::string();
}

namespace {

// The start, with " - " and the end unless it is empty or the start; without a start the first and last entry.
std::string RangeOf(TDateTime from, TDateTime till, TDateTime firstEntry, TDateTime lastEntry) {
    // The entries' dates are used only as a pair; when one of them is missing the range is empty.
    if (from == 0) {
        if (firstEntry == 0 || lastEntry == 0) return std::string();
        return DateToStr(firstEntry) + " - " + DateToStr(lastEntry);
    }
    std::string text = DateToStr(from);
    // A TDateTime counts days, with the time as its fraction, so floor compares whole days: 08:00
    // to 17:00 of one day gives a single date.
    if (till != 0 && std::floor(till) != std::floor(from)) text += " - " + DateToStr(till);
    return text;
}

} // namespace

std::string HLProjectItemPeriodName(TDateTime from, TDateTime till, TDateTime firstEntry, TDateTime lastEntry,
                                    const std::string& projectName) {
    std::string name = RangeOf(from, till, firstEntry, lastEntry);
    // The project is added only when the period has at least one bound. A start and an end with
    // the project "Umbau" give both dates followed by " | Umbau"; a period open at both ends gives
    // the entries' dates alone.
    if ((from != 0 || till != 0) && !projectName.empty()) name += " | " + projectName;
    return Trim(name);
}

// Formats the figures as handed in and calculates nothing, so the caller has to pass minutes,
// hourly price and total that belong together.
std::string HLProjectItemPeriodCaption(TDateTime from, TDateTime till, TDateTime firstEntry, TDateTime lastEntry,
                                       int minutes, Currency perHour, Currency total, int currencyLcid) {
    return "Zeitstempel im Abrechnungszeitraum " + RangeOf(from, till, firstEntry, lastEntry) + " -> " +
           HLMinutesToTimeString(minutes, false) + " Std. * " +
           HLFormatCurrencyTwoDecimals(currencyLcid, true, perHour) + " = " +
           HLFormatCurrencyTwoDecimals(currencyLcid, true, total);
}

// Payable is a total for a billing period, so the price of one hour is derived from it: 300 for 90
// minutes gives 300 / 1.5 = 200, and no minutes give zero. For other items Payable is the unit
// price already.
Currency THLProjectItemEditPresenter::UnitPayable() const {
    if (IsBillingPeriod()) return Minutes > 0 ? Payable / (Minutes / 60.0) : Currency();
    return Payable;
}

Currency THLProjectItemEditPresenter::UnitAccountable() const {
    if (IsBillingPeriod()) return Minutes > 0 ? Accountable / (Minutes / 60.0) : Currency();
    return Accountable;
}

// The period's Payable is the total already and must not be multiplied again; other items are
// calculated from unit price, quantity and unit.
Currency THLProjectItemEditPresenter::TotalPayable() const {
    return IsBillingPeriod() ? Payable : HLCatalogItemTotal(Payable, Quantity, UnitNr);
}

Currency THLProjectItemEditPresenter::TotalAccountable() const {
    return IsBillingPeriod() ? Accountable : HLCatalogItemTotal(Accountable, Quantity, UnitNr);
}

// Starts from the current record, so that fields without a control, such as the item's number and
// its creator, are written back as they were. Identifiers, comment and date are brought into their
// stored form here, so Changed and Save work on the same values.
THLProjectItemData THLProjectItemEditPresenter::Values() const {
    THLProjectItemData d = fItem.fields;
    d.catalogitem_nr = Or(TemplateNr);
    d.project_nr = ProjectNr;
    d.user_nr = Or(UserNr);
    d.itemunit_nr = Or(UnitNr);
    d.itemcategory_nr = Or(CategoryNr);
    d.projectitemname = Name;
    d.comment = WithoutTrailing(Comment);
    d.accountable = Billable;
    d.location = Location;
    d.itemdate = DateOf(Date);
    // Only the record gets the 1; the Quantity of the dialog stays as it is.
    d.quantity = IsBillingPeriod() ? 1 : Quantity;
    d.price_payable = Payable;
    d.price_accountable = Accountable;
    d.vatpercentage = Vat;
    d.currency_lcid = CurrencyLcid;
    d.userdefined1 = Userdefined[0];
    d.userdefined2 = Userdefined[1];
    d.userdefined3 = Userdefined[2];
    d.userdefined4 = Userdefined[3];
    d.userdefined5 = Userdefined[4];
    // The period's fields are filled when at least one of range and minutes is set; a period
    // without them leaves the record's fields alone.
    if (IsBillingPeriod() && (RangeFrom != 0 || RangeTill != 0 || Minutes != 0)) {
        d.itemunit_nr = kHLItemUnitHours;
        d.daterange_from = RangeFrom;
        d.daterange_till = RangeTill;
        d.daterange_priceperhour = PricePerHourExtern;
        d.daterange_priceperhour_intern = PricePerHourIntern;
        d.daterange_minutesneeded = Minutes;
    }
    return d;
}

// Compares the result of Values and not the raw controls. A line break typed after a stored
// comment, or a time of day in Date, is therefore no change in itself.
bool THLProjectItemEditPresenter::Changed() const {
    if (IsNew()) return true;
    const THLProjectItemData d = Values();
    return d.catalogitem_nr != fRead.catalogitem_nr || d.project_nr != fRead.project_nr || d.user_nr != fRead.user_nr ||
           d.itemunit_nr != fRead.itemunit_nr || d.itemcategory_nr != fRead.itemcategory_nr ||
           d.projectitemname != fRead.projectitemname || d.comment != fRead.comment ||
           d.accountable != fRead.accountable || d.location != fRead.location || d.itemdate != fRead.itemdate ||
           d.quantity != fRead.quantity || d.price_payable != fRead.price_payable ||
           d.price_accountable != fRead.price_accountable || d.vatpercentage != fRead.vatpercentage ||
           d.currency_lcid != fRead.currency_lcid || d.daterange_from != fRead.daterange_from ||
           d.daterange_till != fRead.daterange_till || d.daterange_minutesneeded != fRead.daterange_minutesneeded ||
           d.userdefined1 != fRead.userdefined1 || d.userdefined2 != fRead.userdefined2 ||
           d.userdefined3 != fRead.userdefined3 || d.userdefined4 != fRead.userdefined4 ||
           d.userdefined5 != fRead.userdefined5;
}

// An item without a creator is locked for nobody, and the creator needs no additional right for
// the own item.
bool THLProjectItemEditPresenter::OthersItemLocked() const {
    const std::string& creator = fItem.fields.creator_nr;
    return !creator.empty() && creator != fUser.UserNr &&
           !HLUserHasRightByRules(fUser, hlrights::EditOtherUsersProjectItems);
}

// SaveEnabled builds on this and Save on SaveEnabled, so a locked or archived item is refused even
// when the dialog calls Save without asking first.
bool THLProjectItemEditPresenter::Editable() const {
    return Named(ProjectNr) && HLUserHasRightByRules(fUser, hlrights::EditProjectItem) && !OthersItemLocked() &&
           !IsArchived();
}

bool THLProjectItemEditPresenter::SaveEnabled() const {
    const bool named = Name.find_first_not_of(" \t\r\n") != std::string::npos;
    // A billing period is exempt from the quantity check because Values stores 1 for it anyway.
    return Editable() && named && (IsBillingPeriod() || Quantity > 0) && Date != 0 && Changed();
}

bool THLProjectItemEditPresenter::Save() {
    FocusCurrency = false;
    if (!SaveEnabled()) return false;
    const int projectCurrency = ProjectCurrency();
    // A differing currency is a question and not an error: Yes goes on with the save, No returns
    // with FocusCurrency set so that the dialog can lead the user to the field.
    if (!HLSameCurrency(CurrencyLcid, projectCurrency) &&
        !HLShowQuestionEx("Die ausgewählte Währung \"" + HLGetCurrency(CurrencyLcid) +
                              "\" entspricht nicht der Währung des Kunden \"" + HLGetCurrency(projectCurrency) +
                              "\".\r\n\r\nWollen Sie trotzdem fortfahren?",
                          "Eingabeprüfung")) {
        FocusCurrency = true;
        return false;
    }
    if (IsNew()) {
        THLDBParams p;
        p.Add("p", Variant(ProjectNr));
        // Applies to new items only; a stored item of such a project can still be saved. The
        // default of 0 lets the save go on when no state can be read.
        if (HLDBOpenSQLFieldValue<int>(&fConnection, "select state from projects where project_nr = :p", p, "state", 0,
                                       false) == 5) {
            HLShowInfoMessage("Sie können keine neuen Leistungen für bereits abgerechnete Projekte erstellen.",
                              "Neue Leistung nicht möglich", std::string(), "icoShield");
            return false;
        }
    }
    // Kept for a failed write: Values and OthersItemLocked read fItem, so the unsaved record must
    // not stay in it. The controls are not touched and keep what was typed.
    const THLProjectItemData before = fItem.fields;
    fItem.fields = Values();
    if (fItem.WriteToDB(true) != 0) {
        fItem.fields = before;
        return false;
    }
    fRead = fItem.fields;
    WriteLastVat(Vat);
    // Has to follow the write, because the time entries receive the item's number. The
    // announcement comes after both, so a list that reads again finds the entries assigned.
    if (IsBillingPeriod()) AssignTimeEntries();
    HLItemChanged(hlitProjectItem, hlicsUpdateAndKeepSelection, fItem.fields.projectitem_nr);
    return true;
}

// The empty result covers a blank name, a billing period, a No to the question and a failed write;
// otherwise the new template's key is given back. The trimmed name is used for the search as well
// as for the new record, so both agree.
std::string THLProjectItemEditPresenter::AddToCatalog() {
    const std::string name = Trim(Name);
    if (name.empty() || IsBillingPeriod()) return std::string();
    THLDBParams p;
    p.Add("n", Variant(name));
    if (HLDBOpenSqlCheckCount(&fConnection,
                              "select count(*) from catalogitems where storniert is null and itemname = :n", p, true)) {
        if (!HLShowQuestionEx("Die Leistung \"" + name +
                                  "\" ist bereits im Leistungskatalog als Vorlage enthalten, wollen Sie diese "
                                  "überschreiben?",
                              "Leistung bereits vorhanden"))
            return std::string();
        // The new template takes the place of those of that name.
        HLDBExecSql(&fConnection,
                    "update catalogitems set storniert = :now, lastchange = :utcnow where storniert is null and "
                    "itemname = :n",
                    p, true);
    }
    THLObjectCatalogitemDB item(fRequest);
    THLCatalogitemData& d = item.fields;
    d.catalogitem_nr = CreateGUIDString();
    d.itemname = name;
    d.comment = WithoutTrailing(Comment);
    d.quantity = Quantity;
    // Billing periods have left at the top, so both calls give the plain unit prices here.
    d.price_payable = UnitPayable();
    d.price_accountable = UnitAccountable();
    d.accountable = Billable;
    d.itemunit_nr = Or(UnitNr);
    d.itemcategory_nr = Or(CategoryNr);
    d.vatpercentage = Vat;
    d.currency_lcid = CurrencyLcid;
    d.active = true;
    // One above the highest number: 41 gives 42. Cancelled templates are counted too, so their
    // numbers are not given out again. For an empty table SQL's max is null, and the lower bound
    // of 1 makes sure the numbering starts there.
    d.itemnumber = std::max(1, HLDBOpenSQLFieldValue<int>(&fConnection,
                                                          "select (max(itemnumber)+1) as itemnumber from catalogitems",
                                                          THLDBParams(), "itemnumber", 1, false));
    if (item.WriteToDB(true) != 0) return std::string();
    return d.catalogitem_nr;
}

// The time entries of the billing period (the project with its sub-projects, the user when one is chosen, the
// period's days; the open ones, or every one but those not to be billed) belong to the item; marked billed when
// the user says so.
bool THLProjectItemEditPresenter::AssignTimeEntries() {
    // The answer decides only about the state; with No the entries are still assigned to the item.
    const bool billed = HLShowQuestionEx("Sollen die in der Projektleistung enthaltenen Zeitstempel als\r\n\r\n"
                                         "\"abgerechnet\" (=Grün)\r\n\r\nmarkiert werden?",
                                         "Zeitstempel markieren", "{FA465636-ABE9-45A4-BF8F-B7A27ED227DD}");
    THLDBParams p;
    p.Add("item", Variant(fItem.fields.projectitem_nr));
    p.Add("project", Variant(ProjectNr));
    std::string sql = "update times set projectitem_nr = :item, lastchange = :utcnow";
    if (billed) sql += ", state = 2";
    sql += " where times.storniert is null";
    // Each optional condition is added together with its parameter, so the statement and the
    // parameters stay matched whichever parts are left out.
    if (Named(UserNr)) {
        p.Add("user", Variant(UserNr));
        sql += " and times.user_nr = :user";
    }
    if (RangeFrom != 0) {
        p.SetDateTime("from", DateOf(RangeFrom));
        sql += " and times.fromtime >= :from";
    }
    if (RangeTill != 0) {
        // The bound is the midnight after the last day and is excluded: a period till 31 March
        // takes entries that start before 1 April 00:00, so one started at 23:30 on the last day
        // belongs to it. The start alone decides, not the end of the entry.
        p.SetDateTime("till", DateOf(RangeTill) + 1);
        sql += " and times.fromtime < :till";
    }
    // Reaches the project and its direct sub-projects, one level deep. The inner parentheses are
    // needed because "and" binds more tightly than "or"; without them the test for cancelled
    // projects would cover only one of the two cases.
    sql += " and times.project_nr in (select project_nr from projects where (parent_project_nr = :project or "
           "project_nr = :project) and storniert is null)";
    sql += OpenOnly ? " and times.state = 0" : " and times.state <> 1";
    return HLDBExecSql(&fConnection, sql, p, true);
}

} // namespace hl
