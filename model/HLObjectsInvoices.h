#pragma once
// The record pairs of billing: invoices, quotes, the payment reminders of an invoice and the project items (the
// services and goods booked on a project besides working time). The positions of invoices and quotes, the
// catalogue and the units are in model/HLObjectsItems.h.
//
// Invoices and quotes need a client or a project; a project of the all-zero identifier is stored as the empty
// identifier. Deleting an invoice or a quote also cancels its positions and its reminders; deleting a payment
// reminder cancels its reminders. The project item is filled from a catalogue item by GetFromCatalogItem.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "model/HLObjectDB.h"

#include <cstdint>
#include <string>

namespace hl {

// The built-in catalogue item of the project flat rate: its price is the project's flat-rate price.
inline constexpr const char* kHLFlatRateCatalogitemNr = "{E54D1902-77EE-4194-A794-3EA2795810EC}";

struct THLInvoiceData {
    std::string invoice_nr;
    std::string invoicename;
    TDateTime invoicedate = 0;
    std::string invoicenumber;
    std::string ordernumber;
    std::string client_nr;
    std::string project_nr;
    std::string contact_nr;
    std::string shipping_contact_nr;
    Currency total;
    Currency vat;
    std::string comment;
    Currency totalbeforediscount;
    std::string userdefined1;
    std::string userdefined2;
    std::string userdefined3;
    std::string userdefined4;
    std::string userdefined5;
    std::string userdefined6;
    std::string userdefined7;
    std::string userdefined8;
    std::string userdefined9;
    std::string userdefined10;
    std::string invoicereminder_nr;
    std::string paymentterms;
    std::string templatename;
    std::string invoicecomment;
    bool isreadonly = false;
    double discountpercentage = 0;
    double vatpercentage = 0;
    std::int32_t currency_lcid = 0;
    Currency payment_received;
    bool hasvat = false;
    double skontopercentage = 0;
    std::int32_t skontodays = 0;
    std::string printcolumns;
    std::int32_t invoiceoutputtype = 0;
    std::int32_t xrechnungtype = 0;
    std::int32_t xrechnungversion = 0;
    std::string referencenumber;
    TDateTime date_invoiceperiod_start = 0;
    TDateTime date_invoiceperiod_end = 0;
    std::int32_t istemplate = 0;
    std::string invoicecommentbefore;
    std::string textualaddress;
    TDateTime date_due = 0;
    TDateTime date_printed = 0;
    TDateTime date_payed = 0;
    TDateTime date_reminder = 0;
    TDateTime date_canceled = 0;
    TDateTime date_datev_upload = 0;
    HL_STAMP_MEMBERS;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
    // The output type of the system settings the acting user acts in (their default where he has none).
    static void SetUserDefaults(THLInvoiceData& d, const THLUserContext& user);
};

struct THLQuoteData {
    std::string quote_nr;
    std::string quotename;
    TDateTime quotedate = 0;
    std::string quotenumber;
    std::string client_nr;
    std::string project_nr;
    std::string contact_nr;
    std::string shipping_contact_nr;
    Currency total;
    Currency vat;
    std::string comment;
    Currency totalbeforediscount;
    std::string userdefined1;
    std::string userdefined2;
    std::string userdefined3;
    std::string userdefined4;
    std::string userdefined5;
    std::string userdefined6;
    std::string userdefined7;
    std::string userdefined8;
    std::string userdefined9;
    std::string userdefined10;
    std::string paymentterms;
    std::string deliveryterms;
    std::string templatename;
    std::string quotecomment;
    std::string quotecommentbefore;
    std::string textualaddress;
    std::int32_t state = 0;
    std::int32_t probability = 0;
    double discountpercentage = 0;
    double vatpercentage = 0;
    std::int32_t currency_lcid = 0;
    bool isreadonly = false;
    double skontopercentage = 0;
    std::int32_t skontodays = 0;
    std::int32_t istemplate = 0;
    std::string printcolumns;
    bool hasvat = false;
    TDateTime date_reminder = 0;
    TDateTime date_printed = 0;
    TDateTime date_accepted = 0;
    TDateTime date_declined = 0;
    TDateTime date_scheduled_delivery = 0;
    TDateTime date_tobedonefrom = 0;
    TDateTime date_tobedonetill = 0;
    HL_STAMP_MEMBERS;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
    // The logged-in user as creator, the local now as creation time, state 4 (new).
    static void SetDefaults(THLQuoteData& d);
    // The acting user as the creator (empty when nobody is logged in).
    static void SetUserDefaults(THLQuoteData& d, const THLUserContext& user);
};

struct THLInvoiceReminderData {
    std::string invoicereminder_nr;
    std::string invoice_nr;
    Currency reminderfee;
    std::string comment;
    std::string templatename;
    std::int32_t reminderlevel = 0;
    std::int32_t currency_lcid = 0;
    TDateTime date_due = 0;
    TDateTime date_sent = 0;
    HL_STAMP_MEMBERS;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
    // The logged-in user as creator, the local now as creation time.
    static void SetDefaults(THLInvoiceReminderData& d);
    // The acting user as the creator (empty when nobody is logged in).
    static void SetUserDefaults(THLInvoiceReminderData& d, const THLUserContext& user);
};

struct THLProjectItemData {
    std::string projectitem_nr;
    std::string projectitemname;
    TDateTime itemdate = 0;
    std::string project_nr;
    std::string user_nr;
    std::string catalogitem_nr;
    std::string itemunit_nr;
    std::string itemcategory_nr;
    bool accountable = false;
    double quantity = 0;
    Currency price_accountable;
    Currency price_payable;
    std::string location;
    std::string comment;
    TDateTime date_accounted = 0;
    TDateTime daterange_from = 0;
    TDateTime daterange_till = 0;
    std::int32_t daterange_minutesneeded = 0;
    bool daterange_subprojects = false;
    double vatpercentage = 0;
    std::int32_t currency_lcid = 0;
    Currency daterange_priceperhour;
    Currency daterange_priceperhour_intern;
    std::string bookingarchive_nr;
    std::string userdefined1;
    std::string userdefined2;
    std::string userdefined3;
    std::string userdefined4;
    std::string userdefined5;
    HL_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
    // Catalogue item and unit the empty identifier, billed, the local now as creation time.
    static void SetDefaults(THLProjectItemData& d);
    // The acting user as the creator (empty when nobody is logged in), the default VAT rate of the system settings
    // he acts in.
    static void SetUserDefaults(THLProjectItemData& d, const THLUserContext& user);
};

class THLObjectInvoice : public THLRecordObject<THLInvoiceData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "invoice"; }
};

class THLObjectQuote : public THLRecordObject<THLQuoteData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "quote"; }
};

class THLObjectInvoiceReminder : public THLRecordObject<THLInvoiceReminderData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "invoicereminder"; }
};

class THLObjectProjectItem : public THLRecordObject<THLProjectItemData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "projectitem"; }
};

class THLObjectInvoiceDB : public THLObjectDB<THLObjectInvoiceDB, THLObjectInvoice> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

protected:
    // 6 for an invalid own identifier; 4 when neither the client nor the project is a valid identifier.
    int CheckIdentifiers() override;
    // A project of the all-zero identifier becomes the empty identifier.
    void BeforeWrite() override;
};

class THLObjectQuoteDB : public THLObjectDB<THLObjectQuoteDB, THLObjectQuote> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

protected:
    int CheckIdentifiers() override;
    void BeforeWrite() override;
};

class THLObjectInvoiceReminderDB : public THLObjectDB<THLObjectInvoiceReminderDB, THLObjectInvoiceReminder> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

class THLObjectProjectItemDB : public THLObjectDB<THLObjectProjectItemDB, THLObjectProjectItem> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

    // Fills the item in memory from the catalogue item (read on the object's connection, deleted or not): name,
    // comment, quantity, prices, billing switch, unit and category, and the catalogue item itself; a catalogue key
    // without a row fills empty texts and zeros. The flat-rate catalogue item on an item of a project takes the
    // project's flat-rate price as its billed price. False, with nothing changed, for an empty key. Nothing is
    // written; database errors are raised.
    bool GetFromCatalogItem(const std::string& catalogitem_nr);
};

// Registers the twins of invoices, quotes, payment reminders and project items.
void HLRegisterInvoiceObjects();

} // namespace hl
