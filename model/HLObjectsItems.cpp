/*
 * Describes four billing records to the generic object layer: how their members map to columns,
 * which values a new record starts with, and which rules apply when it is written. Each record has
 * a static field table that its TypeInfo turns into a record type on first use, and its DB class
 * supplies a matching pair definition with table, key and references. Field table and pair
 * definition must agree on the key column, since both name it separately. HLRegisterItemObjects
 * hands the four DB classes to the twin registry.
 */
#include "model/HLObjectsItems.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLSettingsOfContext.h"
#include "funcs/HLFuncsUserContext.h"

namespace hl {

namespace {

// The stamps common to all four pairs. The "last changed by" flag is left out because only the
// catalogue record has a lastchangeby_nr field; that pair adds the flag itself.
constexpr unsigned kItemStamps = hlpsCreator | hlpsDateCreated;

// --- field tables, in the order of the records -----------------------------------------------------------------
using TI = THLInvoiceItemData;
// The daterange fields, the stamps and the cancel time carry no hlfInList. hlfPrice marks price,
// total, discountprice and daterange_priceperhour, but not vat. Two members differ from their
// column names: datecreated is stored as date_created and canceled as storniert.
const THLFieldDef kInvoiceItemFields[] = {
    HL_FIELD(TI, invoiceitem_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(TI, itemtext, hlfInList),
    HL_DATETIME(TI, itemdate, hlfInList),
    HL_FIELD(TI, invoice_nr, hlfInList),
    HL_FIELD(TI, itemunit_nr, hlfInList),
    HL_FIELD(TI, projectitem_nr, hlfInList),
    HL_FIELD(TI, catalogitem_nr, hlfInList),
    HL_FIELD(TI, quantity, hlfInList),
    HL_FIELD(TI, price, hlfInList | hlfPrice),
    HL_FIELD(TI, total, hlfInList | hlfPrice),
    HL_FIELD(TI, vat, hlfInList),
    HL_FIELD(TI, vatpercentage, hlfInList),
    HL_FIELD(TI, orderpos, hlfInList),
    HL_FIELD(TI, itemposnumber, hlfInList),
    HL_FIELD(TI, itemtype, hlfInList),
    HL_FIELD(TI, discountpercentage, hlfInList),
    HL_FIELD(TI, discountprice, hlfInList | hlfPrice),
    HL_FIELD(TI, catalogitemnumber, hlfInList),
    HL_FIELD(TI, itemcategory_nr, hlfInList),
    HL_FIELD(TI, comment, hlfInList),
    HL_FIELD(TI, daterange_project_nr),
    HL_FIELD(TI, daterange_todo_nr),
    HL_FIELD(TI, daterange_minutesneeded),
    HL_FIELD(TI, daterange_subprojects),
    HL_FIELD(TI, daterange_hidehours),
    HL_DATETIME(TI, daterange_from),
    HL_DATETIME(TI, daterange_till),
    HL_FIELD(TI, daterange_priceperhour, hlfPrice),
    HL_DATETIME_COLUMN(TI, datecreated, "date_created", hlfNone),
    HL_FIELD(TI, creator_nr),
    HL_DATETIME(TI, lastchange),
    HL_DATETIME_COLUMN(TI, canceled, "storniert", hlfNone),
};

using TQ = THLQuoteItemData;
// Unlike the invoice position, itemposnumber has no hlfInList here, and there are no project-item
// or daterange fields.
const THLFieldDef kQuoteItemFields[] = {
    HL_FIELD(TQ, quoteitem_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(TQ, itemtext, hlfInList),
    HL_DATETIME(TQ, itemdate, hlfInList),
    HL_FIELD(TQ, quote_nr, hlfInList),
    HL_FIELD(TQ, itemunit_nr, hlfInList),
    HL_FIELD(TQ, catalogitem_nr, hlfInList),
    HL_FIELD(TQ, quantity, hlfInList),
    HL_FIELD(TQ, price, hlfInList | hlfPrice),
    HL_FIELD(TQ, total, hlfInList | hlfPrice),
    HL_FIELD(TQ, vat, hlfInList),
    HL_FIELD(TQ, vatpercentage, hlfInList),
    HL_FIELD(TQ, orderpos, hlfInList),
    HL_FIELD(TQ, itemtype, hlfInList),
    HL_FIELD(TQ, discountpercentage, hlfInList),
    HL_FIELD(TQ, discountprice, hlfInList | hlfPrice),
    HL_FIELD(TQ, catalogitemnumber, hlfInList),
    HL_FIELD(TQ, itemcategory_nr, hlfInList),
    HL_FIELD(TQ, isproject, hlfInList),
    HL_FIELD(TQ, comment, hlfInList),
    HL_FIELD(TQ, itemposnumber),
    HL_DATETIME_COLUMN(TQ, datecreated, "date_created", hlfNone),
    HL_FIELD(TQ, creator_nr),
    HL_DATETIME(TQ, lastchange),
    HL_DATETIME_COLUMN(TQ, canceled, "storniert", hlfNone),
};

using TC = THLCatalogitemData;
// Both prices carry hlfPrice, the payable one and the accountable one. The currency and the two
// switches are outside the list fields.
const THLFieldDef kCatalogitemFields[] = {
    HL_FIELD(TC, catalogitem_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(TC, itemname, hlfInList),
    HL_FIELD(TC, itemnumber, hlfInList),
    HL_FIELD(TC, itemunit_nr, hlfInList),
    HL_FIELD(TC, itemcategory_nr, hlfInList),
    HL_FIELD(TC, vatpercentage, hlfInList),
    HL_FIELD(TC, quantity, hlfInList),
    HL_FIELD(TC, price_payable, hlfInList | hlfPrice),
    HL_FIELD(TC, price_accountable, hlfInList | hlfPrice),
    HL_FIELD(TC, comment, hlfInList),
    HL_FIELD(TC, currency_lcid),
    HL_FIELD(TC, accountable),
    HL_FIELD(TC, active),
    HL_DATETIME_COLUMN(TC, datecreated, "date_created", hlfNone),
    HL_FIELD(TC, creator_nr),
    HL_DATETIME(TC, lastchange),
    HL_FIELD(TC, lastchangeby_nr),
    HL_DATETIME_COLUMN(TC, canceled, "storniert", hlfNone),
};

using TU = THLItemUnitData;
const THLFieldDef kItemUnitFields[] = {
    HL_FIELD(TU, itemunit_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(TU, itemunitname, hlfInList),
    HL_FIELD(TU, shortcut, hlfInList),
    HL_FIELD(TU, active, hlfInList),
    HL_DATETIME_COLUMN(TU, datecreated, "date_created", hlfNone),
    HL_FIELD(TU, creator_nr),
    HL_DATETIME(TU, lastchange),
    HL_DATETIME_COLUMN(TU, canceled, "storniert", hlfNone),
};

} // namespace

// The member pointer selects which setting is read. The result is a percentage, so a rate of 19
// per cent is 19 and not 0.19.
double HLDefaultVatPercentage(const TSysConfiguration* settings) {
    return HLSystemSetting(settings, &TSysConfiguration::invoice_default_vat);
}

// --- record types and defaults -----------------------------------------------------------------------------------
const THLRecordType& THLInvoiceItemData::TypeInfo() {
    // Built on the first call, once even if several threads arrive together; the returned
    // reference then stays valid until the program ends.
    static const THLRecordType type = HLMakeRecordType<THLInvoiceItemData>("THLInvoiceItemData", kInvoiceItemFields);
    return type;
}

// The creator is not set here but in SetUserDefaults. The two assign different fields, so their
// order does not matter.
void THLInvoiceItemData::SetDefaults(THLInvoiceItemData& d) {
    // The item date is the day alone, while the creation time below also keeps the time of day.
    d.itemdate = Date();
    d.datecreated = Now();
}

void THLInvoiceItemData::SetUserDefaults(THLInvoiceItemData& d, const THLUserContext& user) {
    d.creator_nr = user.UserNr;
}

const THLRecordType& THLQuoteItemData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLQuoteItemData>("THLQuoteItemData", kQuoteItemFields);
    return type;
}

// Sets neither creator nor creation time; both are named by the stamp flags of the quote item
// pair.
void THLQuoteItemData::SetDefaults(THLQuoteItemData& d) {
    d.itemdate = Date();
}

const THLRecordType& THLCatalogitemData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLCatalogitemData>("THLCatalogitemData", kCatalogitemFields);
    return type;
}

// Fields not assigned here keep what the record already holds, so a reused record must be cleared
// first.
void THLCatalogitemData::SetDefaults(THLCatalogitemData& d) {
    d.active = true;
    d.accountable = true;
    // A plain new string would be "", whereas the pair lists unit and category as references that
    // hold the empty identifier. Setting it here gives the record that form before any write.
    d.itemunit_nr = std::string(HLEmptyGuid);
    d.itemcategory_nr = std::string(HLEmptyGuid);
    d.datecreated = Now();
    d.currency_lcid = 0;
}

void THLCatalogitemData::SetUserDefaults(THLCatalogitemData& d, const THLUserContext& user) {
    d.creator_nr = user.UserNr;
    // The rate is copied into the record, so a later change of the setting does not alter entries
    // that already exist.
    d.vatpercentage = HLDefaultVatPercentage(user.Settings);
}

const THLRecordType& THLItemUnitData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLItemUnitData>("THLItemUnitData", kItemUnitFields);
    return type;
}

// --- pairs -------------------------------------------------------------------------------------------------------
const THLPairDef& THLObjectInvoiceitemDB::Pair() {
    // The entries are positional: object name, table and key come first, and the name equals
    // Objectname(). The first filled list names the references that hold the empty identifier when
    // empty; the last names the text a write requires, here the invoice. A position with a blank
    // invoice_nr is therefore refused with 4.
    static const THLPairDef pair{"invoiceitem",
                                 "invoiceitems",
                                 "invoiceitem_nr",
                                 "",
                                 "",
                                 {},
                                 {"itemunit_nr", "projectitem_nr", "catalogitem_nr"},
                                 kItemStamps,
                                 false,
                                 {},
                                 {"invoice_nr"}};
    return pair;
}

const THLPairDef& THLObjectQuoteitemDB::Pair() {
    static const THLPairDef pair{
        "quoteitem", "quoteitems", "quoteitem_nr", "", "", {}, {"itemunit_nr", "catalogitem_nr"}, kItemStamps,
        false,       {},           {"quote_nr"}};
    return pair;
}

const THLPairDef& THLObjectCatalogitemDB::Pair() {
    static const THLPairDef pair{"catalogitem",
                                 "catalogitems",
                                 "catalogitem_nr",
                                 "",
                                 "",
                                 {},
                                 {"itemunit_nr", "itemcategory_nr"},
                                 kItemStamps | hlpsLastChangeBy,
                                 false,
                                 {},
                                 {"itemname"}};
    return pair;
}

const THLPairDef& THLObjectItemunitDB::Pair() {
    // No references to fill, only the required name. The active state of a new unit comes from the
    // THLObjectItemunit constructor, so a bare THLItemUnitData starts inactive.
    static const THLPairDef pair{"itemunit", "itemunits", "itemunit_nr",   "", "", {}, {}, kItemStamps,
                                 false,      {},          {"itemunitname"}};
    return pair;
}

// A further pair class in this group needs its own line here to be registered with the others.
void HLRegisterItemObjects() {
    HLRegisterTwin<THLObjectInvoiceitemDB>();
    HLRegisterTwin<THLObjectQuoteitemDB>();
    HLRegisterTwin<THLObjectCatalogitemDB>();
    HLRegisterTwin<THLObjectItemunitDB>();
}

} // namespace hl
