#pragma once
// The SQL twins of the record classes: THLObjectDB<Twin, Record> implements the common form of listing, reading,
// inserting, writing and soft-deleting the rows of one table from a per-pair description (THLPairDef): the table,
// its key column, the list order, the object columns, the references that must be valid identifiers, the
// references that hold the empty identifier when empty, the change stamps the pair keeps, and the dependent rows
// that a deletion cancels. Every twin of the system is a real class:
//
//     class THLObjectNoteDB : public THLObjectDB<THLObjectNoteDB, THLObjectNote> {
//     public:
//         using THLObjectDB::THLObjectDB;
//         static const THLPairDef& Pair();
//     };
//
// and a pair with rules of its own overrides only those (BeforeWrite, AfterWrite, the virtual operations).
//
// Every identifier and value reaches SQL as a bound parameter. A record's own key is a GUID in exactly the braced
// 38-character form (HLIsStrictGUID): a key with anything behind it is an invalid identifier (6, or false). The
// list condition is SQL text of the caller's own making with its values bound in its parameters (the REST handler
// builds it); nothing here pastes a value.
//
// Connections: every operation runs on the object's `adc`, the global connection when it has none, so a request
// that passes its own connection keeps all of its work on it.
//
// The logged-in user that the stamps name is the acting user of the twin (THLObject::ActingUser: its request
// context's user; nobody for a twin without a context).
#include "model/HLObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

class THLADConnection;

// The stamps a pair's writes keep beside `lastchange` (which every write keeps).
enum THLPairStamp : unsigned {
    hlpsNone = 0,
    hlpsLastChangeBy = 1, // `lastchangeby_nr` := the logged-in user whenever `lastchange` is stamped
    hlpsCreator = 2,      // `creator_nr` empty := the logged-in user
    hlpsDateCreated = 4,  // `datecreated` 0 := the local now
    hlpsCanceledBy = 8,   // `canceledby_nr` empty while `canceled` is set := the empty identifier
    hlpsAll = 15,
};

// Rows of another table that a deletion soft-deletes: those whose column holds the deleted record's identifier.
struct THLDependentRows {
    std::string_view Table;
    std::string_view Column;
};

struct THLPairDef {
    std::string_view Objectname = {};
    std::string_view Table = {};
    std::string_view KeyColumn = {};
    // The ORDER BY columns of GetList; empty: the pair has no list (GetList lists nothing).
    std::string_view ListOrder = {};
    // The columns of the object query; empty: the record's object columns (RttiGetObjectFieldnames).
    std::string_view ObjectColumns = {};
    // Reference fields that must hold a valid identifier for a write (else 4).
    std::vector<std::string_view> Required = {};
    // Reference fields that a write sets to the empty identifier when they are empty.
    std::vector<std::string_view> EmptyReferences = {};
    unsigned Stamps = hlpsNone;
    // A deletion also cancels the reminders of the record (reminders.object_nr).
    bool Reminders = false;
    std::vector<THLDependentRows> Dependants = {};
    // Text fields that a write needs non-blank (names, and links held as plain texts): else 4.
    std::vector<std::string_view> RequiredTexts = {};
    // The table has the soft-delete column `storniert`. Without it the list shows every row and a deletion
    // answers false without touching the table.
    bool SoftDelete = true;
};

// The soft delete: for every not yet deleted row of the table whose key column holds the key, `storniert` := the
// local now and `lastchange` := the UTC now. False without any database access for a key that is no valid
// identifier; true when at least one row was cancelled. A connection of null means the global connection.
bool HLDBCancelRecord(const std::string& key, const std::string& table, const std::string& keyColumn,
                      THLADConnection* connection);

// The common form on a pair description, for the twins' implementations.
namespace objectdb {
std::string ListSQL(const THLPairDef& pair, const THLRecordType& type);
std::string ObjectSQL(const THLPairDef& pair, const THLRecordType& type);
int Read(THLObject& object, const THLPairDef& pair, const std::string& uuid);
int CheckIdentifiers(const THLObject& object, const THLPairDef& pair);
void FillStamps(THLObject& object, const THLPairDef& pair, bool updateLastChange);
int Write(THLObject& object, const THLPairDef& pair);
std::string Add(THLObject& object);
bool Delete(const THLPairDef& pair, const std::string& uuid, THLADConnection* connection);
// Runs the list query with the pair's order and the condition; calls make for every row to create the record
// object filed in the list, and reads the row's list fields into it.
int List(const THLPairDef& pair, const THLRecordType& type, THLObjectList* list, const std::string& condition,
         const THLDBParams& params, THLADConnection* connection,
         const std::function<THLObject*(const std::string& uuid, THLObjectList* list)>& make);
// The list query of List written straight into out as THLObject::AppendListJSON describes it: every row is read
// into the one record object row (which starts with the record class's defaults, like every object that List
// makes) and written at once; the rows' texts are put into the order of their identifiers at the end, so the query
// runs without the pair's order. Raises when
// the texts grow past the largest answer (kHLDBOutsideMaxAnswer), naming how to ask for less.
int ListJSON(const THLPairDef& pair, THLObject& row, std::string& out, const std::string& condition,
             const THLDBParams& params, THLADConnection* connection, int encoding,
             const std::function<void(THLObject&)>& eachRow);
} // namespace objectdb

template <class TTwin, class TRecord> class THLObjectDB : public TRecord {
public:
    explicit THLObjectDB(THLADConnection* connection = nullptr) : TRecord() { this->adc = connection; }
    // A twin that works for the context from the start, on its connection: its defaults name the context's user.
    explicit THLObjectDB(THLRequestContext& acting) : TRecord() { this->SetContext(acting); }

    static const THLPairDef& PairDef() { return TTwin::Pair(); }
    // "select <list columns> from <table> where storniert is null" (without the condition for a table that has no
    // soft delete).
    static std::string SQLList() { return objectdb::ListSQL(TTwin::Pair(), TRecord::TRecordData::TypeInfo()); }
    // "select <object columns> from <table> ".
    static std::string SQLObject() { return objectdb::ObjectSQL(TTwin::Pair(), TRecord::TRecordData::TypeInfo()); }

    int ReadFromDB(const std::string& uuid) override {
        const int result = objectdb::Read(*this, TTwin::Pair(), uuid);
        if (result == 0) this->fields_unmodified = this->fields;
        return result;
    }

    int WriteToDB(bool updateLastChange) override {
        const int checked = CheckIdentifiers();
        if (checked != 0) return checked;
        objectdb::FillStamps(*this, TTwin::Pair(), updateLastChange);
        BeforeWrite();
        const int result = objectdb::Write(*this, TTwin::Pair());
        if (result == 0) AfterWrite();
        return result;
    }

    std::string AddToDB() override { return objectdb::Add(*this); }

    bool DeleteFromDB(const std::string& uuid, THLADConnection* connection) override {
        return objectdb::Delete(TTwin::Pair(), uuid, connection);
    }

    int GetList(THLObjectList* list, const std::string& condition = std::string(),
                const THLDBParams& params = THLDBParams()) override {
        return objectdb::List(TTwin::Pair(), TRecord::TRecordData::TypeInfo(), list, condition, params, this->adc,
                              [](const std::string& uuid, THLObjectList* into) -> THLObject* {
                                  return THLObject::CreateIn<TRecord>(uuid, into);
                              });
    }

    // Every twin of the common form lists its rows the same way (a twin of its own GetList makes objects of the
    // same values), so the list reply takes them straight from the result.
    int AppendListJSON(std::string& out, const std::string& condition, const THLDBParams& params, int encoding,
                       const std::function<void(THLObject&)>& eachRow) override {
        TRecord row;
        row.context = this->context; // the request's share of the answer budget
        return objectdb::ListJSON(TTwin::Pair(), row, out, condition, params, this->adc, encoding, eachRow);
    }

protected:
    // 0, 6 for an invalid own identifier, 4 for an invalid required reference.
    virtual int CheckIdentifiers() { return objectdb::CheckIdentifiers(*this, TTwin::Pair()); }
    // After the stamps, before the row is written.
    virtual void BeforeWrite() {}
    // After the row was written.
    virtual void AfterWrite() {}
};

// --- registry ----------------------------------------------------------------------------------------------------
// The SQL twin of every object name, for the REST handlers. A factory makes a twin on the given connection.
using THLObjectFactory = std::function<std::unique_ptr<THLObject>(THLADConnection* connection)>;
// Registers (or replaces) the factory of an object name, with the pair description and record type of a twin of
// the common form (null for other objects). Start-up only; lookups may run on any thread after.
void HLRegisterObject(const std::string& objectname, THLObjectFactory factory, const THLPairDef* pair = nullptr,
                      const THLRecordType* type = nullptr);
template <class TTwin> void HLRegisterTwin() {
    HLRegisterObject(
        std::string(TTwin::Pair().Objectname),
        [](THLADConnection* connection) { return std::make_unique<TTwin>(connection); }, &TTwin::Pair(),
        &TTwin::TRecordData::TypeInfo());
}
// The pair description and record type registered for the object name (null when none).
const THLPairDef* HLRegisteredPair(const std::string& objectname);
const THLRecordType* HLRegisteredRecordType(const std::string& objectname);
// A new twin of the object name on the connection; null for an unknown name.
std::unique_ptr<THLObject> HLCreateObject(const std::string& objectname, THLADConnection* connection);
// A new twin of the object name that works for the request, on its connection; null for an unknown name (the
// connection is then not opened).
std::unique_ptr<THLObject> HLCreateObject(const std::string& objectname, THLRequestContext& context);
bool HLObjectRegistered(const std::string& objectname);
std::vector<std::string> HLRegisteredObjectnames();

} // namespace hl
