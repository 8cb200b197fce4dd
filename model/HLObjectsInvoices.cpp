/*
 * Describes invoices, quotes, invoice reminders and project items to the shared record code: a
 * field table maps each record to its columns, and a pair definition names its table, key, related
 * identifiers and stamps. New records get fixed defaults from SetDefaults and values that depend
 * on the acting user or the settings from SetUserDefaults. Invoices and quotes share one
 * identifier check and one clean-up of the project identifier before writing. A project item can
 * also be filled from a catalog item, which changes the object in memory only and leaves storing
 * it to the caller.
 */
#include "model/HLObjectsInvoices.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLSettingsOfContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObjectsItems.h"

namespace hl {

namespace {

// Shared by invoices, quotes and reminders, so a change here affects all three; project items use
// hlpsAll instead.
constexpr unsigned kBillingStamps = hlpsLastChangeBy | hlpsCreator | hlpsDateCreated;

// Invoices and quotes: 6 for an invalid own identifier, 4 when neither reference is a valid identifier.
int CheckClientOrProject(const THLObject& object, const std::string& client_nr, const std::string& project_nr) {
    // The own identifier is tested first, so 6 hides a missing reference: an invalid own
    // identifier with no client and no project gives 6, not 4.
    if (!IsValidGUID(object.UUID())) return 6;
    // One valid reference is enough, and the other is not looked at for an error. A valid client
    // with an unusable project text passes with 0.
    return IsValidGUID(client_nr) || IsValidGUID(project_nr) ? 0 : 4;
}

// Changes the caller's string in place. Only text equal to HLAllZeroGuid is replaced, so that "no
// project" is stored in one form; other values pass through untouched.
void AllZeroProjectToEmptyIdentifier(std::string& project_nr) {
    if (project_nr == HLAllZeroGuid) project_nr = HLEmptyGuid;
}

// --- field tables, in the order of the records -----------------------------------------------------------------
using TI = THLInvoiceData;
// The list flag does not follow the position: the group from date_due to date_datev_upload is
// marked hlfInList although it stands behind many fields that are not. A new field therefore needs
// its own decision on the flag. hlfPrice is set on both totals and on discountpercentage, but not
// on vat or the other percentages.
const THLFieldDef kInvoiceFields[] = {
    HL_FIELD(TI, invoice_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(TI, invoicename, hlfInList),
    HL_DATETIME(TI, invoicedate, hlfInList),
    HL_FIELD(TI, invoicenumber, hlfInList),
    HL_FIELD(TI, ordernumber, hlfInList),
    HL_FIELD(TI, client_nr, hlfInList),
    HL_FIELD(TI, project_nr, hlfInList),
    HL_FIELD(TI, contact_nr, hlfInList),
    HL_FIELD(TI, shipping_contact_nr, hlfInList),
    HL_FIELD(TI, total, hlfInList | hlfPrice),
    HL_FIELD(TI, vat, hlfInList),
    HL_FIELD(TI, comment, hlfInList),
    HL_FIELD(TI, totalbeforediscount, hlfInList | hlfPrice),
    HL_FIELD(TI, userdefined1),
    HL_FIELD(TI, userdefined2),
    HL_FIELD(TI, userdefined3),
    HL_FIELD(TI, userdefined4),
    HL_FIELD(TI, userdefined5),
    HL_FIELD(TI, userdefined6),
    HL_FIELD(TI, userdefined7),
    HL_FIELD(TI, userdefined8),
    HL_FIELD(TI, userdefined9),
    HL_FIELD(TI, userdefined10),
    HL_FIELD(TI, invoicereminder_nr),
    HL_FIELD(TI, paymentterms),
    HL_FIELD(TI, templatename),
    HL_FIELD(TI, invoicecomment),
    HL_FIELD(TI, isreadonly),
    HL_FIELD(TI, discountpercentage, hlfPrice),
    HL_FIELD(TI, vatpercentage),
    HL_FIELD(TI, currency_lcid),
    HL_FIELD(TI, payment_received),
    HL_FIELD(TI, hasvat),
    HL_FIELD(TI, skontopercentage),
    HL_FIELD(TI, skontodays),
    HL_FIELD(TI, printcolumns),
    HL_FIELD(TI, invoiceoutputtype),
    HL_FIELD(TI, xrechnungtype),
    HL_FIELD(TI, xrechnungversion),
    HL_FIELD(TI, referencenumber),
    HL_DATETIME(TI, date_invoiceperiod_start),
    HL_DATETIME(TI, date_invoiceperiod_end),
    HL_FIELD(TI, istemplate),
    HL_FIELD(TI, invoicecommentbefore),
    HL_FIELD(TI, textualaddress),
    HL_DATETIME(TI, date_due, hlfInList),
    HL_DATETIME(TI, date_printed, hlfInList),
    HL_DATETIME(TI, date_payed, hlfInList),
    HL_DATETIME(TI, date_reminder, hlfInList),
    HL_DATETIME(TI, date_canceled, hlfInList),
    HL_DATETIME(TI, date_datev_upload, hlfInList),
    HL_STAMP_FIELDS(TI),
    HL_DATETIME(TI, _lastread),
};

using TQ = THLQuoteData;
// Largely parallel to the invoice table, but a separate one: a field that both records should have
// must be added to each. state, probability and deliveryterms exist for quotes only, as do the
// dates for acceptance, refusal and delivery.
const THLFieldDef kQuoteFields[] = {
    HL_FIELD(TQ, quote_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(TQ, quotename, hlfInList),
    HL_DATETIME(TQ, quotedate, hlfInList),
    HL_FIELD(TQ, quotenumber, hlfInList),
    HL_FIELD(TQ, client_nr, hlfInList),
    HL_FIELD(TQ, project_nr, hlfInList),
    HL_FIELD(TQ, contact_nr, hlfInList),
    HL_FIELD(TQ, shipping_contact_nr, hlfInList),
    HL_FIELD(TQ, total, hlfInList | hlfPrice),
    HL_FIELD(TQ, vat, hlfInList),
    HL_FIELD(TQ, comment, hlfInList),
    HL_FIELD(TQ, totalbeforediscount, hlfInList | hlfPrice),
    HL_FIELD(TQ, userdefined1),
    HL_FIELD(TQ, userdefined2),
    HL_FIELD(TQ, userdefined3),
    HL_FIELD(TQ, userdefined4),
    HL_FIELD(TQ, userdefined5),
    HL_FIELD(TQ, userdefined6),
    HL_FIELD(TQ, userdefined7),
    HL_FIELD(TQ, userdefined8),
    HL_FIELD(TQ, userdefined9),
    HL_FIELD(TQ, userdefined10),
    HL_FIELD(TQ, paymentterms),
    HL_FIELD(TQ, deliveryterms),
    HL_FIELD(TQ, templatename),
    HL_FIELD(TQ, quotecomment),
    HL_FIELD(TQ, quotecommentbefore),
    HL_FIELD(TQ, textualaddress),
    HL_FIELD(TQ, state),
    HL_FIELD(TQ, probability),
    HL_FIELD(TQ, discountpercentage, hlfPrice),
    HL_FIELD(TQ, vatpercentage),
    HL_FIELD(TQ, currency_lcid),
    HL_FIELD(TQ, isreadonly),
    HL_FIELD(TQ, skontopercentage),
    HL_FIELD(TQ, skontodays),
    HL_FIELD(TQ, istemplate),
    HL_FIELD(TQ, printcolumns),
    HL_FIELD(TQ, hasvat),
    HL_DATETIME(TQ, date_reminder, hlfInList),
    HL_DATETIME(TQ, date_printed, hlfInList),
    HL_DATETIME(TQ, date_accepted, hlfInList),
    HL_DATETIME(TQ, date_declined, hlfInList),
    HL_DATETIME(TQ, date_scheduled_delivery, hlfInList),
    HL_DATETIME(TQ, date_tobedonefrom, hlfInList),
    HL_DATETIME(TQ, date_tobedonetill, hlfInList),
    HL_STAMP_FIELDS(TQ),
    HL_DATETIME(TQ, _lastread),
};

using TR = THLInvoiceReminderData;
// Invoice and reminder refer to each other: this table holds invoice_nr, and the invoice table has
// an invoicereminder_nr of its own. Only the reference on this side is named in the reminder's
// pair definition.
const THLFieldDef kInvoiceReminderFields[] = {
    HL_FIELD(TR, invoicereminder_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(TR, invoice_nr, hlfInList),
    HL_FIELD(TR, reminderfee, hlfInList),
    HL_FIELD(TR, comment),
    HL_FIELD(TR, templatename),
    HL_FIELD(TR, reminderlevel),
    HL_FIELD(TR, currency_lcid),
    HL_DATETIME(TR, date_due, hlfInList),
    HL_DATETIME(TR, date_sent, hlfInList),
    HL_STAMP_FIELDS(TR),
    HL_DATETIME(TR, _lastread),
};

using TP = THLProjectItemData;
// The daterange fields hold a period with its minutes and hourly prices next to the plain quantity
// and prices. Both hourly prices and both item prices carry hlfPrice. Unlike the other three
// tables this one has no _lastread entry.
const THLFieldDef kProjectItemFields[] = {
    HL_FIELD(TP, projectitem_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(TP, projectitemname, hlfInList),
    HL_DATETIME(TP, itemdate, hlfInList),
    HL_FIELD(TP, project_nr, hlfInList),
    HL_FIELD(TP, user_nr, hlfInList),
    HL_FIELD(TP, catalogitem_nr, hlfInList),
    HL_FIELD(TP, itemunit_nr, hlfInList),
    HL_FIELD(TP, itemcategory_nr, hlfInList),
    HL_FIELD(TP, accountable, hlfInList),
    HL_FIELD(TP, quantity, hlfInList),
    HL_FIELD(TP, price_accountable, hlfInList | hlfPrice),
    HL_FIELD(TP, price_payable, hlfInList | hlfPrice),
    HL_FIELD(TP, location),
    HL_FIELD(TP, comment),
    HL_DATETIME(TP, date_accounted),
    HL_DATETIME(TP, daterange_from),
    HL_DATETIME(TP, daterange_till),
    HL_FIELD(TP, daterange_minutesneeded),
    HL_FIELD(TP, daterange_subprojects),
    HL_FIELD(TP, vatpercentage),
    HL_FIELD(TP, currency_lcid),
    HL_FIELD(TP, daterange_priceperhour, hlfPrice),
    HL_FIELD(TP, daterange_priceperhour_intern, hlfPrice),
    HL_FIELD(TP, bookingarchive_nr),
    HL_FIELD(TP, userdefined1),
    HL_FIELD(TP, userdefined2),
    HL_FIELD(TP, userdefined3),
    HL_FIELD(TP, userdefined4),
    HL_FIELD(TP, userdefined5),
    HL_STAMP_FIELDS(TP),
};

} // namespace

// --- record types and defaults -----------------------------------------------------------------------------------
const THLRecordType& THLInvoiceData::TypeInfo() {
    // A function-local static: it is set up once, on the first call, and the reference stays good
    // until the program ends. The other TypeInfo and Pair functions here rely on the same.
    static const THLRecordType type = HLMakeRecordType<THLInvoiceData>("THLInvoiceData", kInvoiceFields);
    return type;
}

// The preset comes from the settings in the user context, which is why it is here and not among
// the fixed defaults. The cast turns the setting into the plain integer the record stores.
void THLInvoiceData::SetUserDefaults(THLInvoiceData& d, const THLUserContext& user) {
    d.invoiceoutputtype =
        static_cast<std::int32_t>(HLSystemSetting(user.Settings, &TSysConfiguration::invoice_outputtype));
}

const THLRecordType& THLQuoteData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLQuoteData>("THLQuoteData", kQuoteFields);
    return type;
}

// A new quote starts in state 4, not 0, so code that looks for untouched quotes must compare with
// 4. The creation time is local time.
void THLQuoteData::SetDefaults(THLQuoteData& d) {
    d.datecreated = Now();
    d.state = 4;
}

void THLQuoteData::SetUserDefaults(THLQuoteData& d, const THLUserContext& user) {
    d.creator_nr = user.UserNr;
}

const THLRecordType& THLInvoiceReminderData::TypeInfo() {
    static const THLRecordType type =
        HLMakeRecordType<THLInvoiceReminderData>("THLInvoiceReminderData", kInvoiceReminderFields);
    return type;
}

// Sets the creation time only; the creator needs the user context and follows in SetUserDefaults.
void THLInvoiceReminderData::SetDefaults(THLInvoiceReminderData& d) {
    d.datecreated = Now();
}

void THLInvoiceReminderData::SetUserDefaults(THLInvoiceReminderData& d, const THLUserContext& user) {
    d.creator_nr = user.UserNr;
}

const THLRecordType& THLProjectItemData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLProjectItemData>("THLProjectItemData", kProjectItemFields);
    return type;
}

// The item starts out accountable and with the empty identifier as catalog item and unit. Project,
// user and category are not preset here. GetFromCatalogItem later overwrites the accountable flag,
// the unit and the catalog item.
void THLProjectItemData::SetDefaults(THLProjectItemData& d) {
    d.catalogitem_nr = HLEmptyGuid;
    d.itemunit_nr = HLEmptyGuid;
    d.accountable = true;
    d.datecreated = Now();
    d.currency_lcid = 0;
}

void THLProjectItemData::SetUserDefaults(THLProjectItemData& d, const THLUserContext& user) {
    d.creator_nr = user.UserNr;
    // The VAT rate is derived from the settings of the acting user's context, so it can't be a
    // fixed default. GetFromCatalogItem does not read a rate and leaves this one in place.
    d.vatpercentage = HLDefaultVatPercentage(user.Settings);
}

// --- pairs -------------------------------------------------------------------------------------------------------
const THLPairDef& THLObjectInvoiceDB::Pair() {
    // The entries go by position, so their order must match THLPairDef. The last one links the
    // rows of invoiceitems to the invoice through invoice_nr. The list of required text fields
    // that the document pairs fill in is left at its default.
    static const THLPairDef pair{
        "invoice", "invoices",     "invoice_nr",   "invoicedate", "",
        {},        {"project_nr"}, kBillingStamps, true,          {{"invoiceitems", "invoice_nr"}}};
    return pair;
}

// Replaces the check by the lists of the pair definition, because "client or project" is a choice
// between two fields. The result is 0, 4 or 6.
int THLObjectInvoiceDB::CheckIdentifiers() {
    return CheckClientOrProject(*this, fields.client_nr, fields.project_nr);
}

// Works on the record itself, so the object shows the replaced identifier after the write as well.
void THLObjectInvoiceDB::BeforeWrite() {
    AllZeroProjectToEmptyIdentifier(fields.project_nr);
}

const THLPairDef& THLObjectQuoteDB::Pair() {
    // Same layout as for invoices, with quotedate as the date column and quoteitems as the
    // dependent rows.
    static const THLPairDef pair{"quote", "quotes",       "quote_nr",     "quotedate", "",
                                 {},      {"project_nr"}, kBillingStamps, true,        {{"quoteitems", "quote_nr"}}};
    return pair;
}

int THLObjectQuoteDB::CheckIdentifiers() {
    return CheckClientOrProject(*this, fields.client_nr, fields.project_nr);
}

void THLObjectQuoteDB::BeforeWrite() {
    AllZeroProjectToEmptyIdentifier(fields.project_nr);
}

const THLPairDef& THLObjectInvoiceReminderDB::Pair() {
    // invoice_nr stands in the first of the two identifier lists, project_nr of an invoice in the
    // second: a reminder makes no sense without its invoice, whereas an invoice may have a client
    // only.
    static const THLPairDef pair{"invoicereminder",
                                 "invoicereminders",
                                 "invoicereminder_nr",
                                 "date_sent",
                                 "",
                                 {"invoice_nr"},
                                 {},
                                 kBillingStamps,
                                 true,
                                 {}};
    return pair;
}

const THLPairDef& THLObjectProjectItemDB::Pair() {
    // Only the project is in the first identifier list; user, unit, category and catalog item are
    // in the second. The date column is the creation date, not itemdate.
    static const THLPairDef pair{"projectitem",
                                 "projectitems",
                                 "projectitem_nr",
                                 "date_created",
                                 "",
                                 {"project_nr"},
                                 {"user_nr", "itemunit_nr", "itemcategory_nr", "catalogitem_nr"},
                                 hlpsAll,
                                 false,
                                 {}};
    return pair;
}

// Copies name, comment, quantity, prices, accountable flag, unit and category of a catalog item
// into the record. True means that an identifier was given, not that the item was found. Set
// project_nr before the call, because the flat rate price depends on it.
bool THLObjectProjectItemDB::GetFromCatalogItem(const std::string& catalogitem_nr) {
    if (catalogitem_nr.empty()) return false;
    THLDBParams params;
    params.Add("catalogitem_nr", Variant(catalogitem_nr));
    THLDBQueryPtr q = HLDBOpenSql(adc,
                                  "select itemname, comment, quantity, price_payable, catalogitem_nr, "
                                  "price_accountable, accountable, itemunit_nr, itemcategory_nr from catalogitems "
                                  "where catalogitem_nr = :catalogitem_nr",
                                  params, true);
    // No row: every column reads as its empty value.
    const bool found = q && !q->Eof();
    // Checks found before it touches the query, so it can be called when the query is null or has
    // no row.
    auto text = [&](const char* column) { return found ? q->FieldByName(column).AsString() : std::string(); };
    fields.projectitemname = text("itemname");
    fields.comment = text("comment");
    fields.quantity = found ? q->FieldByName("quantity").AsFloat() : 0;
    fields.price_payable = found ? q->FieldByName("price_payable").AsCurrency() : Currency();
    fields.price_accountable = found ? q->FieldByName("price_accountable").AsCurrency() : Currency();
    // The && keeps the column from being read without a row; the flag is then false, although a
    // new item starts with true.
    fields.accountable = found && q->FieldByName("accountable").AsBoolean();
    fields.itemunit_nr = text("itemunit_nr");
    fields.itemcategory_nr = text("itemcategory_nr");
    // Taken from the argument and not from the row, so the reference is kept even when the catalog
    // item was not found.
    fields.catalogitem_nr = catalogitem_nr;
    // The flat rate item has its price in the project, not in the catalog. The comparison uses the
    // identifier read from the row, and SameText ignores upper and lower case.
    if (!fields.project_nr.empty() && SameText(text("catalogitem_nr"), kHLFlatRateCatalogitemNr)) {
        THLDBParams project;
        project.Add("project_nr", Variant(fields.project_nr));
        // Replaces the catalog price set above: with 50 in the catalog and a FlatRatePrice of 1200
        // in the project the item gets 1200. price_payable keeps the catalog's value. A project
        // that isn't found gives a price of zero, not the catalog price.
        fields.price_accountable =
            HLDBOpenSQLFieldValue(adc, "select FlatRatePrice from projects where project_nr = :project_nr", project,
                                  std::string(), Currency(), true);
    }
    return true;
}

void HLRegisterInvoiceObjects() {
    // One line for each pair defined above; a new pair has to be added here by hand.
    HLRegisterTwin<THLObjectInvoiceDB>();
    HLRegisterTwin<THLObjectQuoteDB>();
    HLRegisterTwin<THLObjectInvoiceReminderDB>();
    HLRegisterTwin<THLObjectProjectItemDB>();
}

} // namespace hl
