#pragma once
// The time-entry record pair: the entry recomputes its duration on every write and moves its minutes between the
// totals of projects, assignments and tasks. A write that changes several rows runs in one transaction on the
// object's connection: a failure leaves the rows as they were. Every value is a bound parameter; the logged-in user
// is the twin's acting user (THLObject::ActingUser). HLRegisterProjectObjects (model/HLObjectsProjects.h) registers
// the pair.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "model/HLObjectDB.h"

#include <cstdint>
#include <string>

namespace hl {

struct THLTimestampData {
    std::string times_nr;
    TDateTime itemdate = 0;
    TDateTime FromTime = 0;
    TDateTime TillTime = 0;
    std::int32_t minutesneeded = 0;
    std::int32_t minutespause = 0;
    std::int32_t state = 0;
    bool manualentry = false;
    std::string comment;
    std::string project_nr;
    std::string user_nr;
    std::string todo_nr;
    TDateTime TillTimeBeforeRounding = 0;
    std::int32_t fulltimestampmode = 0;
    std::string projectitem_nr;
    std::string invoiceitem_nr;
    TDateTime pausedsince = 0;
    std::int32_t timezonebias = 0;
    std::string timezonename;
    std::string location;
    double GPS_longitude_start = 0;
    double GPS_latitude_start = 0;
    double GPS_longitude_stop = 0;
    double GPS_latitude_stop = 0;
    std::string ctilog_nr;
    std::string bookingarchive_nr;
    Currency ba_priceperunit_extern;
    Currency ba_priceperunit_intern;
    Currency ba_totalprice_extern;
    Currency ba_totalprice_intern;
    std::int32_t ba_billingunit_extern = 0;
    std::int32_t ba_currency_lcid_extern = 0;
    std::string pricegroup_nr;
    std::string activity_nr;
    std::string creator_nr;
    TDateTime lastchange = 0;
    std::string LastChangeBy_Nr;
    TDateTime canceled = 0;
    std::string canceledby_nr;
    TDateTime _lastread = 0;
    static const THLRecordType& TypeInfo();
};

// --- time entries --------------------------------------------------------------------------------------------------
class THLObjectTimestamp : public THLRecordObject<THLTimestampData> {
public:
    using THLRecordObject::THLRecordObject;
    std::string Objectname() const override { return "timestamp"; }
};

class THLObjectTimestampDB : public THLObjectDB<THLObjectTimestampDB, THLObjectTimestamp> {
public:
    using THLObjectDB::THLObjectDB;
    static const THLPairDef& Pair();

    // The row with its recomputed duration, and the minute totals moved by the change, in one transaction: 0, 6
    // for an invalid identifier, 4 without a valid project or user, 7 for a taken key (NewRowOnly).
    int WriteToDB(bool updateLastChange) override;
    // The identifier when the entry has a project, a day and a user and was written, else empty.
    std::string AddToDB() override;
    bool AddsWholeRecord() const override { return true; }
    // Cancels the entry and takes its minutes off the totals; true when the entry was cancelled.
    bool DeleteFromDB(const std::string& uuid, THLADConnection* connection) override;
};

} // namespace hl
