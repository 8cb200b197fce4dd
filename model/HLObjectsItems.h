#pragma once
// The record pairs of the invoicing side: the positions of invoices and quotes, the entries of the service
// catalogue with their prices, and the units of measure that positions and catalogue entries refer to. None of
// them has a list: a list request yields no records.
//
// A write needs its one text: a position its invoice or quote, a catalogue entry its name, a unit its name
// (blank after trimming: 4). Empty unit, category, project-item and catalogue references hold the empty
// identifier.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "model/HLObjectDB.h"

#include <cstdint>
#include <string>

namespace hl {

class TSysConfiguration;

// The default VAT rate in per cent of the system settings (null: the setting's default).
double HLDefaultVatPercentage(const TSysConfiguration* settings);

struct THLInvoiceItemData {
    std::string invoiceitem_nr;
    std::string itemtext;
    TDateTime itemdate = 0;
    std::string invoice_nr;
    std::string itemunit_nr;
    std::string projectitem_nr;
    std::string catalogitem_nr;
    double quantity = 0;
    Currency price;
    Currency total;
    Currency vat;
    double vatpercentage = 0;
    std::int32_t orderpos = 0;
    std::string itemposnumber;
    std::int32_t itemtype = 0;
    double discountpercentage = 0;
    Currency discountprice;
    std::int32_t catalogitemnumber = 0;
    std::string itemcategory_nr;
    std::string comment;
    std::string daterange_project_nr;
    std::string daterange_todo_nr;
    std::int32_t daterange_minutesneeded = 0;
    bool daterange_subprojects = false;
    bool daterange_hidehours = false;
    TDateTime daterange_from = 0;
    TDateTime daterange_till = 0;
    Currency daterange_priceperhour;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
    // Today as the item date, the logged-in user as creator, the local now as creation time.
    static void SetDefaults(THLInvoiceItemData& d);
    // The acting user as the creator (empty when nobody is logged in).
    static void SetUserDefaults(THLInvoiceItemData& d, const THLUserContext& user);
};

struct THLQuoteItemData {
    std::string quoteitem_nr;
    std::string itemtext;
    TDateTime itemdate = 0;
    std::string quote_nr;
    std::string itemunit_nr;
    std::string catalogitem_nr;
    double quantity = 0;
    Currency price;
    Currency total;
    Currency vat;
    double vatpercentage = 0;
    std::int32_t orderpos = 0;
    std::int32_t itemtype = 0;
    double discountpercentage = 0;
    Currency discountprice;
    std::int32_t catalogitemnumber = 0;
    std::string itemcategory_nr;
    bool isproject = false;
    std::string comment;
    std::string itemposnumber;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
    // Today as the item date.
    static void SetDefaults(THLQuoteItemData& d);
};

struct THLCatalogitemData {
    std::string catalogitem_nr;
    std::string itemname;
    std::int32_t itemnumber = 0;
    std::string itemunit_nr;
    std::string itemcategory_nr;
    double vatpercentage = 0;
    double quantity = 0;
    Currency price_payable;
    Currency price_accountable;
    std::string comment;
    std::int32_t currency_lcid = 0;
    bool accountable = false;
    bool active = false;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    std::string lastchangeby_nr;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
    // Active and billed, unit and category the empty identifier, the local now as creation time.
    static void SetDefaults(THLCatalogitemData& d);
    // The acting user as the creator (empty when nobody is logged in), the default VAT rate of the system settings
    // he acts in.
    static void SetUserDefaults(THLCatalogitemData& d, const THLUserContext& user);
};

struct THLItemUnitData {
    std::string itemunit_nr;
    std::string itemunitname;
    std::string shortcut;
    bool active = false;
    TDateTime datecreated = 0;
    std::string creator_nr;
    TDateTime lastchange = 0;
    TDateTime canceled = 0;
    static const THLRecordType& TypeInfo();
};

class THLObjectInvoiceitem : public THLRecordObject<THLInvoiceItemData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "invoiceitem"; }
};

class THLObjectQuoteitem : public THLRecordObject<THLQuoteItemData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "quoteitem"; }
};

class THLObjectCatalogitem : public THLRecordObject<THLCatalogitemData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "catalogitem"; }
};

// A new unit is active; Clear empties it like every other field (active false).
class THLObjectItemunit : public THLRecordObject<THLItemUnitData> {
public:
    explicit THLObjectItemunit(THLADConnection* connection = nullptr) : THLRecordObject(connection) {
        fields.active = true;
    }
    std::string Objectname() const override { return "itemunit"; }
};

class THLObjectInvoiceitemDB : public THLObjectDB<THLObjectInvoiceitemDB, THLObjectInvoiceitem> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

class THLObjectQuoteitemDB : public THLObjectDB<THLObjectQuoteitemDB, THLObjectQuoteitem> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

class THLObjectCatalogitemDB : public THLObjectDB<THLObjectCatalogitemDB, THLObjectCatalogitem> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

class THLObjectItemunitDB : public THLObjectDB<THLObjectItemunitDB, THLObjectItemunit> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

// Registers the twins of invoice items, quote items, catalogue items and item units.
void HLRegisterItemObjects();

} // namespace hl
