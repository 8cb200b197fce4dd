#pragma once
// The common form of the twenty work-time record pairs. Each work-time table has a record type `TWT<Name>Data`, a
// record class `TWTObject<Name>` (THLRecordObject over the record) and an SQL twin `TWTObject<Name>DB` derived
// from TWTObjectDB below, which is the domain model's generic twin (model/HLObjectDB.h) with the two operations in
// which the work-time twins differ from it:
//
// - AddToDB inserts a row that holds only the key, the pair's few extra columns (AddColumns: the record's
//   `user_nr`, `companysite_nr` or `department_nr`) and the stamps: `lastchange` (UTC now) and `lastchangeby_nr`
//   where the record has them, `creator_nr` (the logged-in user) and `date_created` (local now; the vacation
//   request: today). The record's other values reach the row through a following WriteToDB.
// - DeleteFromDBDirect soft-deletes the row on the object's own connection and never touches reminders, while
//   the class-level DeleteFromDB also cancels the reminders of the pairs that keep them.
//
// Every record ends with the stamp fields `datecreated` (column date_created), `creator_nr`, `lastchange`,
// `lastchangeby_nr`, `canceled` (column storniert) and `canceledby_nr` (column storniertvon_nr), followed by the
// in-memory `_lastread` and `_lastwrite` (WT_STAMP_MEMBERS / WT_STAMP_FIELDS); a new record (Clear) holds the
// logged-in user as creator and the local now as creation time (WTStampDefaults).
#include "core/HLDateTime.h"
#include "core/qdFuncsGUID.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObjectDB.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace hl {

// The stamp members that end every work-time record but the stamp log's.
#define WT_STAMP_MEMBERS                                                                                               \
    HL_STAMP_MEMBERS;                                                                                                  \
    TDateTime _lastread = 0;                                                                                           \
    TDateTime _lastwrite = 0

// Their field descriptors, for the end of a record's field table.
#define WT_STAMP_FIELDS(R) HL_STAMP_FIELDS(R), HL_DATETIME(R, _lastread), HL_DATETIME(R, _lastwrite)

// The defaults every new work-time record shares: the local now as creation time, and the acting user of the
// record object (empty when nobody is logged in) as creator.
template <class TData> void WTStampDefaults(TData& d) {
    d.datecreated = Now();
}
template <class TData> void WTStampUserDefaults(TData& d, const THLUserContext& user) {
    d.creator_nr = user.UserNr;
}

namespace wtobjects {
// The insert of AddToDB (see above) on the object's connection; the key, after drawing a new one for an empty key.
// A database failure (a key that exists already) raises.
std::string Add(THLObject& object, const THLPairDef& pair, std::span<const std::string_view> addColumns,
                TDateTime created);
// The object columns of the record type with the column of one field replaced (an empty replacement leaves the
// column out): for a field whose column the table lacks, or whose column name needs the identifier escape.
std::string ObjectColumnsReplacing(const THLRecordType& type, std::string_view field, std::string_view replacement);
// 0, or 4 when one of the text fields is empty.
int CheckNotEmpty(const THLObject& object, std::initializer_list<std::string_view> fields);
} // namespace wtobjects

template <class TTwin, class TRecord> class TWTObjectDB : public THLObjectDB<TTwin, TRecord> {
public:
    using THLObjectDB<TTwin, TRecord>::THLObjectDB;

    // The columns besides the key and the stamps that AddToDB fills from the record; a twin with such columns
    // declares its own AddColumns.
    static std::span<const std::string_view> AddColumns() { return {}; }

    std::string AddToDB() override {
        return wtobjects::Add(*this, TTwin::Pair(), TTwin::AddColumns(), AddDateCreated());
    }

    bool DeleteFromDBDirect(const std::string& uuid) override {
        const THLPairDef& pair = TTwin::Pair();
        return pair.SoftDelete &&
               HLDBCancelRecord(uuid, std::string(pair.Table), std::string(pair.KeyColumn), this->adc);
    }

protected:
    // The `date_created` of an inserted row.
    virtual TDateTime AddDateCreated() const { return Now(); }
};

} // namespace hl
