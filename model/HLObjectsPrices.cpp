/*
 * Describes price tables, price groups, the rates that join the two, and the day entries of a
 * price table. Field tables map the members to columns, TypeInfo wraps them, and Pair states the
 * table, key, list column, stamps and the values a write requires. No checks or write hooks are
 * coded here, so the requirements of these records sit entirely in the pair data. The four pairs
 * share one set of stamp flags, and HLRegisterPriceObjects registers them.
 */
#include "model/HLObjectsPrices.h"

namespace hl {

namespace {

// The entries flagged hlfInList identify a price table and show whether it is active; discount,
// currency and validity dates are not flagged. A new member of the struct needs an entry here to
// become part of the record type.
const THLFieldDef kPricetableFields[] = {
    HL_FIELD(THLPricetableData, pricetable_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLPricetableData, pricetable_id_nr, hlfInList),
    HL_FIELD(THLPricetableData, pricetablename, hlfInList),
    HL_FIELD(THLPricetableData, active, hlfInList),
    HL_FIELD(THLPricetableData, dayfactorsactive),
    HL_FIELD(THLPricetableData, comment),
    HL_FIELD(THLPricetableData, currency_lcid),
    HL_FIELD(THLPricetableData, discountpercentage),
    HL_DATETIME(THLPricetableData, date_valid_from),
    HL_DATETIME(THLPricetableData, date_valid_to),
    HL_FIELD(THLPricetableData, workgroup_nr),
    HL_STAMP_FIELDS(THLPricetableData),
};

const THLFieldDef kPricegroupFields[] = {
    HL_FIELD(THLPricegroupData, pricegroup_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLPricegroupData, pricegroupname, hlfInList),
    HL_FIELD(THLPricegroupData, pricegroupid, hlfInList),
    HL_FIELD(THLPricegroupData, active, hlfInList),
    HL_FIELD(THLPricegroupData, comment),
    HL_STAMP_FIELDS(THLPricegroupData),
};

// A rate belongs to one price table and one price group, and only these two references and the key
// are flagged for the list. A caller that needs the prices or the billing unit has to read the
// record itself.
const THLFieldDef kPricegroupRateFields[] = {
    HL_FIELD(THLPricegroupRateData, pricegrouprate_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLPricegroupRateData, pricetable_nr, hlfInList),
    HL_FIELD(THLPricegroupRateData, pricegroup_nr, hlfInList),
    HL_FIELD(THLPricegroupRateData, BillingUnit),
    HL_FIELD(THLPricegroupRateData, PricePerUnit),
    HL_FIELD(THLPricegroupRateData, PricePerDay),
    HL_FIELD(THLPricegroupRateData, fulltimestampmode),
    HL_FIELD(THLPricegroupRateData, fulltimestampthreshold),
    HL_STAMP_FIELDS(THLPricegroupRateData),
};

// The weekday bounds and the time bounds are separate pairs of entries; the times go through
// HL_DATETIME, the weekdays through HL_FIELD.
const THLFieldDef kPricetableDayFields[] = {
    HL_FIELD(THLPricetableDayData, pricetableday_nr, hlfInList | hlfPrimaryKey),
    HL_FIELD(THLPricetableDayData, pricetable_nr, hlfInList),
    HL_FIELD(THLPricetableDayData, weekday_start),
    HL_FIELD(THLPricetableDayData, weekday_end),
    HL_DATETIME(THLPricetableDayData, date_fromtime),
    HL_DATETIME(THLPricetableDayData, date_tilltime),
    HL_FIELD(THLPricetableDayData, factor),
    HL_FIELD(THLPricetableDayData, active),
    HL_STAMP_FIELDS(THLPricetableDayData),
};

// Every price pair fills the creator and the creation time and stamps the user of the last change.
constexpr unsigned kPriceStamps = hlpsCreator | hlpsDateCreated | hlpsLastChangeBy;

} // namespace

// --- record types ------------------------------------------------------------------------------------------------
const THLRecordType& THLPricetableData::TypeInfo() {
    // Built once on the first call and shared by all later callers, so the reference stays valid
    // until the program ends.
    static const THLRecordType type = HLMakeRecordType<THLPricetableData>("THLPricetableData", kPricetableFields);
    return type;
}

const THLRecordType& THLPricegroupData::TypeInfo() {
    static const THLRecordType type = HLMakeRecordType<THLPricegroupData>("THLPricegroupData", kPricegroupFields);
    return type;
}

const THLRecordType& THLPricegroupRateData::TypeInfo() {
    static const THLRecordType type =
        HLMakeRecordType<THLPricegroupRateData>("THLPricegroupRateData", kPricegroupRateFields);
    return type;
}

const THLRecordType& THLPricetableDayData::TypeInfo() {
    static const THLRecordType type =
        HLMakeRecordType<THLPricetableDayData>("THLPricetableDayData", kPricetableDayFields);
    return type;
}

// --- pairs -------------------------------------------------------------------------------------------------------
const THLPairDef& THLObjectPricetableDB::Pair() {
    // The values are positional, so the empty braces are placeholders: dropping one would shift
    // the rest into the wrong members. The sixth slot holds identifiers that must be valid, the
    // last one texts that must not be blank. A price table therefore needs both a valid
    // pricetable_id_nr and a name.
    static const THLPairDef pair{"pricetable",
                                 "pricetables",
                                 "pricetable_nr",
                                 "pricetablename",
                                 "",
                                 {"pricetable_id_nr"},
                                 {},
                                 kPriceStamps,
                                 false,
                                 {},
                                 {"pricetablename"}};
    return pair;
}

const THLPairDef& THLObjectPricegroupDB::Pair() {
    // Only the name is required; `pricegroupid` may stay blank as far as this pair is concerned.
    static const THLPairDef pair{
        "pricegroup", "pricegroups",     "pricegroup_nr", "pricegroupname", "", {}, {}, kPriceStamps, false,
        {},           {"pricegroupname"}};
    return pair;
}

const THLPairDef& THLObjectPricegroupRateDB::Pair() {
    // A rate has no name to be listed by, so the key column also fills the fourth slot, the list
    // column. Both references are required texts: a rate with a price table but a blank
    // pricegroup_nr does not meet the requirement.
    static const THLPairDef pair{"pricegrouprate",
                                 "pricegrouprates",
                                 "pricegrouprate_nr",
                                 "pricegrouprate_nr",
                                 "",
                                 {},
                                 {},
                                 kPriceStamps,
                                 false,
                                 {},
                                 {"pricetable_nr", "pricegroup_nr"}};
    return pair;
}

const THLPairDef& THLObjectPricetableDayDB::Pair() {
    // Uses the key as list column, as the rates do. The price table is the only required text; the
    // weekday, time and factor values are not among the requirements.
    static const THLPairDef pair{
        "pricetableday",  "pricetabledays", "pricetableday_nr", "pricetableday_nr", "", {}, {}, kPriceStamps, false, {},
        {"pricetable_nr"}};
    return pair;
}

// Registration goes by class, so a further price pair has to be added here as well as given a
// Pair.
void HLRegisterPriceObjects() {
    HLRegisterTwin<THLObjectPricetableDB>();
    HLRegisterTwin<THLObjectPricegroupDB>();
    HLRegisterTwin<THLObjectPricegroupRateDB>();
    HLRegisterTwin<THLObjectPricetableDayDB>();
}

} // namespace hl
