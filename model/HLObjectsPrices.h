#pragma once
// The record pairs of the price model: the rows of a price table (one validity period each, sharing the price
// table's identifier `pricetable_id_nr`), the price groups, the rate of a price group within a price-table row and
// the day factors of a price-table row. The price resolution and the rounding by a rate read these tables with
// their own queries; the pairs store single rows.
//
// A new price table, price group or day factor object starts active (its Clear does not set that again). Every
// write fills the creator and the creation time when empty and stamps the user of the last change; a deletion
// cancels the pair's own row and nothing else.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "model/HLObjectDB.h"

#include <cstdint>
#include <string>

namespace hl {

struct THLPricetableData {
    std::string pricetable_nr;
    std::string pricetable_id_nr;
    std::string pricetablename;
    bool active = false;
    bool dayfactorsactive = false;
    std::string comment;
    std::int32_t currency_lcid = 0;
    float discountpercentage = 0;
    TDateTime date_valid_from = 0;
    TDateTime date_valid_to = 0;
    std::string workgroup_nr;
    HL_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
};

struct THLPricegroupData {
    std::string pricegroup_nr;
    std::string pricegroupname;
    std::int32_t pricegroupid = 0;
    bool active = false;
    std::string comment;
    HL_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
};

struct THLPricegroupRateData {
    std::string pricegrouprate_nr;
    std::string pricetable_nr;
    std::string pricegroup_nr;
    std::int32_t BillingUnit = 0;
    Currency PricePerUnit;
    Currency PricePerDay;
    std::int32_t fulltimestampmode = 0;
    std::int32_t fulltimestampthreshold = 0;
    HL_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
};

struct THLPricetableDayData {
    std::string pricetableday_nr;
    std::string pricetable_nr;
    std::int32_t weekday_start = 0;
    std::int32_t weekday_end = 0;
    TDateTime date_fromtime = 0;
    TDateTime date_tilltime = 0;
    float factor = 0;
    bool active = false;
    HL_STAMP_MEMBERS;
    static const THLRecordType& TypeInfo();
};

// --- record classes ----------------------------------------------------------------------------------------------
class THLObjectPricetable : public THLRecordObject<THLPricetableData> {
public:
    explicit THLObjectPricetable(THLADConnection* connection = nullptr) : THLRecordObject(connection) {
        fields.active = true;
    }
    std::string Objectname() const override { return "pricetable"; }
};

class THLObjectPricegroup : public THLRecordObject<THLPricegroupData> {
public:
    explicit THLObjectPricegroup(THLADConnection* connection = nullptr) : THLRecordObject(connection) {
        fields.active = true;
    }
    std::string Objectname() const override { return "pricegroup"; }
};

class THLObjectPricegroupRate : public THLRecordObject<THLPricegroupRateData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "pricegrouprate"; }
};

class THLObjectPricetableDay : public THLRecordObject<THLPricetableDayData> {
public:
    explicit THLObjectPricetableDay(THLADConnection* connection = nullptr) : THLRecordObject(connection) {
        fields.active = true;
    }
    std::string Objectname() const override { return "pricetableday"; }
};

// --- SQL twins ---------------------------------------------------------------------------------------------------
class THLObjectPricetableDB : public THLObjectDB<THLObjectPricetableDB, THLObjectPricetable> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

class THLObjectPricegroupDB : public THLObjectDB<THLObjectPricegroupDB, THLObjectPricegroup> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

class THLObjectPricegroupRateDB : public THLObjectDB<THLObjectPricegroupRateDB, THLObjectPricegroupRate> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

class THLObjectPricetableDayDB : public THLObjectDB<THLObjectPricetableDayDB, THLObjectPricetableDay> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();
};

// Registers the twins of price tables, price groups, rates and day factors.
void HLRegisterPriceObjects();

} // namespace hl
