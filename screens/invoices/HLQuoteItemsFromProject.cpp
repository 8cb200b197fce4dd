/*
 * Turns the billable projects under one parent project into item rows of a quote. The query's rows
 * are first read into memory, each with its price settled by Pricing, and only then become item
 * rows, because their number decides whether the main project gets a line of its own. Price source
 * 2 takes unit and price from the settings, so HLReadUserBillingUnit, or the caller itself, has to
 * fill those before HLAddQuoteItemsFromProject runs.
 */
#include "screens/invoices/HLQuoteItemsFromProject.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "model/HLObjectsInvoices.h"
#include "model/invoices/HLInvoiceItemsAdd.h"

#include <cmath>

namespace hl {

namespace {

const char* const kNone = "{11111111-1111-1111-1111-111111111111}";
const char* const kFlatRateCategoryNr = "{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}";

struct TPricing {
    Currency FlatRate;
    int BillingUnit = 60;
    Currency Price;
};

// Chooses unit and price by the project's price source: 0 its own, 1 its parent's, 2 the user's
// from the settings. Hidden prices or another source leave the defaults of 60 minutes at price 0.
// The flat rate is read whatever the source, since the caller prefers it to the time price.
TPricing Pricing(THLADQuery& q, const THLQuoteFromProjectSettings& s) {
    TPricing p;
    if (!s.PricesVisible) return p;
    p.FlatRate = q.FieldByName("flatratepricep").AsCurrency();
    switch (q.FieldByName("getpricefromp").AsInteger()) {
    case 0:
        p.BillingUnit = q.FieldByName("billingunitp").AsInteger();
        p.Price = q.FieldByName("priceperbillingunitp").AsCurrency();
        break;
    case 1:
        // A parent whose own source is 2 supplies no figures here, so unit 60 and price 0 stay.
        if (q.FieldByName("getpricefrommp").AsInteger() != 2) {
            p.BillingUnit = q.FieldByName("billingunitmp").AsInteger();
            p.Price = q.FieldByName("priceperbillingunitmp").AsCurrency();
        }
        break;
    case 2:
        p.BillingUnit = s.UserBillingUnit < 1 ? 60 : s.UserBillingUnit;
        p.Price = s.UserPricePerBillingUnit;
        break;
    default:
        break;
    }
    // Unit and price are reset together, as a price stored for a unit of 0 means nothing per hour.
    if (p.BillingUnit < 1) { // a unit of none would divide by zero
        p.BillingUnit = 60;
        p.Price = Currency();
    }
    return p;
}

} // namespace

THLQuoteFromProjectResult HLAddQuoteItemsFromProject(THLADConnection& connection, const std::string& projectNr,
                                                     const THLQuoteFromProjectSettings& s, THLItemList& list) {
    THLQuoteFromProjectResult result;
    THLADQuery q(&connection);
    // The self-join brings the parent's unit and price along as the "mp" columns. A main project
    // is stored as its own parent, so it comes back among its sub-projects.
    q.SQL = "select p.client_nr, p.project_nr, p.parent_project_nr, p.projectname, p.comment, p.minutesestimated,"
            " p.priceperbillingunit as priceperbillingunitp, p.billingunit as billingunitp,"
            " p.flatrateprice as flatratepricep, pp.priceperbillingunit as priceperbillingunitmp,"
            " pp.billingunit as billingunitmp, p.getpricefrom as getpricefromp, pp.getpricefrom as getpricefrommp"
            " from projects p, projects pp where p.accountmode > 0 and p.parent_project_nr = pp.project_nr"
            " and p.storniert is null and p.parent_project_nr = :nr order by p.subprojectorder, p.projectname";
    q.Params.Add("nr", Variant(projectNr));
    q.Open();
    // The rows are read once; whether there are several decides if the main project itself counts.
    struct TRow {
        std::string Client, Project, Parent, Name, Comment;
        int Minutes = 0;
        TPricing Price;
    };
    std::vector<TRow> rows;
    for (; !q.Eof(); q.Next()) {
        TRow r;
        r.Client = q.FieldByName("client_nr").AsString();
        r.Project = q.FieldByName("project_nr").AsString();
        r.Parent = q.FieldByName("parent_project_nr").AsString();
        r.Name = q.FieldByName("projectname").AsString();
        r.Comment = q.FieldByName("comment").AsString();
        r.Minutes = q.FieldByName("minutesestimated").AsInteger();
        r.Price = Pricing(q, s);
        rows.push_back(std::move(r));
    }
    // A main project with two billable sub-projects gives three rows: it only names the subject
    // and two lines are added. Alone it gives one row and becomes the line itself.
    const bool several = rows.size() > 1;
    for (const TRow& r : rows) {
        if (several && UpperCase(r.Project) == UpperCase(r.Parent)) {
            // Overwrites a subject already taken from a line, because the sort order may bring the
            // main project after its sub-projects.
            result.Subject = r.Name;
            continue;
        }
        result.ClientNr = r.Client;
        TInvoiceItemRec row =
            HLNewItemRow(CreateGUIDString(), r.Name, r.Comment, s.DefaultVat, 0, Currency(), 0, s.DefaultVat);
        row.client_nr = r.Client;
        row.project_nr = r.Project;
        if (r.Price.FlatRate > Currency()) {
            row.price = r.Price.FlatRate;
            row.quantity = 1;
            row.itemunitname.clear();
            row.itemunit_nr = kNone;
            row.catalogitem_nr = kHLFlatRateCatalogitemNr;
            row.itemcategory_nr = kFlatRateCategoryNr;
            row.itemcategoryname = "Pauschalen";
        } else {
            // Pricing keeps the unit at 1 or more, so the division holds. 90 estimated minutes
            // give 1.5 "Std." at unit 60, but 6 times "15 min" at unit 15.
            const int unit = r.Price.BillingUnit;
            row.price = r.Price.Price;
            row.quantity = static_cast<double>(r.Minutes) / unit;
            row.itemunitname = unit == 60 ? std::string("Std.") : std::to_string(unit) + " min";
            row.itemunit_nr = unit == 60 ? kHLItemUnitHoursNr : kNone;
            row.catalogitem_nr = kNone;
            row.itemcategory_nr = kHLItemCategoryTimesNr;
            row.itemcategoryname = "Zeiten";
        }
        row.total = row.price * row.quantity; // four decimals
        if (result.Subject.empty()) result.Subject = r.Name;
        HLInsertItemRow(list, std::move(row));
        ++result.Added;
    }
    return result;
}

void HLReadUserBillingUnit(THLADConnection& connection, const std::string& userNr, THLQuoteFromProjectSettings& s) {
    THLADQuery q(&connection);
    q.SQL = "select billingunit, priceperbillingunit from users where user_nr = :nr";
    q.Params.Add("nr", Variant(userNr));
    q.Open();
    // An unknown user leaves the settings as the caller set them.
    if (q.Eof()) return;
    const int unit = q.FieldByName("billingunit").AsInteger();
    s.UserBillingUnit = unit < 1 ? 60 : unit;
    s.UserPricePerBillingUnit = q.FieldByName("priceperbillingunit").AsCurrency();
}

} // namespace hl
