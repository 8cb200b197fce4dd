/*
 * Holds the steps both report lists take from a statement's row to a summed row's key and texts.
 * HLReportRowColumns joins the shared columns with a list's own, and the map made from them lets
 * HLReportUserFields read by name. The key helpers turn a mode into a column and an empty value
 * into a key that can still be grouped by.
 */
#include "screens/reports/HLRPRows.h"

#include "core/HLFuncsPassword.h"

namespace hl {

namespace {

using namespace readtypes;
// The columns of a time entry both statements select: client, project, project type, workgroup, activity, price
// group, times, price source, price settings and booking archive. Made when first asked for, as the lists' own
// tables that start from it, so that no table depends on the order in which the program initialises its files.
const std::vector<THLReadColumn>& EntryColumns() {
    // Built at the first call and then kept for the program's run, so the returned reference stays
    // valid.
    static const std::vector<THLReadColumn> columns = {
        {"clientname", S},
        {"clientid", I},
        {"client_nr", S},
        {"client_color", I},
        {"icon", I},
        {"project_nr", S},
        {"parent_project_nr", S},
        {"mainprojectname", S},
        {"projectname", S},
        {"projectnumber", S},
        {"mainprojectnumber", S},
        {"project_color", I},
        {"accountmode", I},
        {"projecttype_nr", S},
        {"typename", S},
        {"created_workgroup_nr", S},
        {"activity_nr", S},
        {"pricegroup_nr", S},
        {"TotalMinutesNeeded", I},
        {"fromtime", D},
        {"daterange_from", D},
        {"daterange_till", D},
        {"timestampstate", I},
        {"currency_lcid", I},
        {"FlatratePriceP", C},
        {"FlatratePriceMP", C},
        {"GetPriceFromP", I},
        {"GetPriceFromMP", I},
        {"BillingUnitP", I},
        {"PricePerBillingUnitP", C},
        {"BillingUnitMP", I},
        {"PricePerBillingUnitMP", C},
        {"BillingUnitUser", I},
        {"PricePerBillingUnitUser", C},
        {"PricePerBillingUnitInternalUser", C},
        {"project_pricetable_id_nr", S},
        {"bookingarchive_nr", S},
        {"ba_totalprice_extern", C},
        {"ba_totalprice_intern", C},
        {"ba_currency_lcid_extern", I},
    };
    return columns;
}

} // namespace

std::vector<THLReadColumn> HLReportRowColumns(const std::vector<THLReadColumn>& own,
                                              const THLReportUserFieldColumns& userFields) {
    // A copy, since the shared table must not grow with one list's columns. The order is shared
    // columns, own columns, user fields.
    std::vector<THLReadColumn> columns = EntryColumns();
    columns.insert(columns.end(), own.begin(), own.end());
    for (const char* name : userFields) columns.push_back({name, S});
    return columns;
}

const char* HLReportModeColumn(std::span<const THLReportModeColumn> table, int mode) {
    // The first entry of the mode counts; tables are searched in order.
    for (const THLReportModeColumn& entry : table)
        if (entry.Mode == mode) return entry.Column;
    return nullptr;
}

std::array<std::string, 10> HLReportUserFields(const THLColumnMap& columns, THLDataSet& row,
                                               const THLReportUserFieldColumns& userFields) {
    std::array<std::string, 10> fields;
    // Field n comes from the n-th name of userFields, so both lists fill the same positions from
    // differently named columns.
    for (std::size_t n = 0; n < fields.size(); ++n) fields[n] = columns.Text(row, userFields[n]);
    return fields;
}

std::string HLReportPricegroupName(const std::string& pricegroupNr,
                                   const std::function<std::string(const std::string& nr)>& name) {
    // Checked before the lookup, which is therefore not asked about an empty key.
    if (HLCheckGuidEmpty(pricegroupNr)) return "< ohne Preisgruppe >";
    return name ? name(pricegroupNr) : std::string("[unbekannt]");
}

std::string HLReportKeyOrEmptyGuid(std::string value) {
    // Rows without a value thus share one key and end up in one group.
    return value.empty() ? std::string(HLEmptyGuid) : value;
}

} // namespace hl
