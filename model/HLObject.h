#pragma once
// THLObject: the base of every business record object. It holds one record value of a `THL<Name>Data` type
// together with that type's description, so that the record mapping (model/HLObjectMapping.h) can load, store
// and convert it without knowing its fields. The record classes `THLObject<Name>` derive from
// THLRecordObject<THL<Name>Data>, which adds the fields `fields` and `fields_unmodified`; their SQL twins
// `THLObject<Name>DB` (model/HLObjectDB.h) list, read and write rows.
//
// A record object belongs to one thread: each request creates its own objects on its own connection, with the
// request's context (the acting user and the REST encoding); the desktop gives the objects it writes in a user's
// name a context of that user. An object without a context acts as nobody, in the program's encoding
// (HLRESTEncoding()).
//
// Result codes of the record operations: 0 done; 1 no row with that identifier / the dataset has no row; 4 a
// required identifier is missing or invalid; 5 no dataset, the row was left alone by the change-time check, or the
// text is no JSON; 6 the record's own identifier is invalid.
#include "core/HLDateTime.h"
#include "model/HLObjectFields.h"
#include "model/HLObjectMapping.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace hl {

class THLADConnection;
class THLDataSet;
class THLObject;

// A dictionary of record objects by identifier that owns them (the lists that GetList fills). It enumerates in the
// order of its keys.
class THLObjectList {
public:
    using TItems = std::map<std::string, std::unique_ptr<THLObject>>;

    // Files the object under the key; raises an hl::Exception ("Duplicate key: ...") when the key is filed already
    // (the object is then freed).
    THLObject& Add(const std::string& key, std::unique_ptr<THLObject> object);
    // Frees the object of the key, if any.
    void Remove(const std::string& key);
    THLObject* Find(const std::string& key) const;
    void Clear() { fItems.clear(); }
    std::size_t Count() const { return fItems.size(); }
    bool Empty() const { return fItems.empty(); }
    TItems::const_iterator begin() const { return fItems.begin(); }
    TItems::const_iterator end() const { return fItems.end(); }

private:
    TItems fItems;
};

class THLObject {
public:
    virtual ~THLObject() = default;
    THLObject(const THLObject&) = delete;
    THLObject& operator=(const THLObject&) = delete;

    // --- identity ----------------------------------------------------------------------------------------------
    // The value of the key field as text.
    virtual std::string UUID() const;
    virtual void SetUUID(const std::string& value);
    // The NAME of the key field.
    virtual std::string PrimaryKey() const;
    // The object name, which is also the REST route ("client", "project", ...).
    virtual std::string Objectname() const = 0;
    // A table name; only record classes that are listed by table name answer one.
    virtual std::string DBTablename() const { return std::string(); }
    // The record's `lastchange`, 0 when it has none.
    TDateTime LastChange() const;
    std::string UUIDCompressed() const;
    THLObjectList* ParentList() const { return fParentList; }

    // --- the record --------------------------------------------------------------------------------------------
    const THLRecordType& DataTypeInfo() const { return *fType; }
    void* DataFields() { return fFields; }
    const void* DataFields() const { return fFields; }
    // The JSON text of the record as the caller last took it over (change detection).
    std::string UnmodifiedData;
    // The connection of the SQL twins' work (not owned); null: the global connection.
    THLADConnection* adc = nullptr;
    // The request the object works for (not owned); null: none (the object acts as nobody, in the program's REST
    // encoding).
    THLRequestContext* context = nullptr;
    // The writes of the record insert it as a new row and change no row that is there: such a write answers 7
    // where its key is taken (twins that write through objectdb::Write).
    bool NewRowOnly = false;
    // The context's user (the change stamps, the rights and workgroups of the record rules); an object without a
    // context acts as nobody (the empty context: no user defaults, stamps without a user).
    const THLUserContext& ActingUser() const;
    // The context's REST encoding, else HLRESTEncoding().
    int Encoding() const;
    // Works for the request from now on, on the request's connection (opened here when it is not yet).
    void SetContext(THLRequestContext& value);
    // Sets the record's defaults that name the acting user (the creator) again.
    virtual void ApplyUserDefaults() {}

    // Zero-fills the record and empties UnmodifiedData; record classes then set their defaults.
    virtual void Clear();
    // Removes the object from its parent list, which frees it: the object must not be used afterwards.
    virtual void Remove();

    // --- JSON and parameters -----------------------------------------------------------------------------------
    virtual std::string ToJSONString() const;
    // 0, or 5 when the text is no JSON; a missing member raises.
    virtual int FromJSONString(const std::string& json);
    // ToJSONString differs from UnmodifiedData.
    virtual bool HasChanged() const;
    // Developer aid: the first position where the JSON differs from UnmodifiedData, with the 20 characters of
    // UnmodifiedData from there ("Unterschied bei %d. ... %s ..."); empty when nothing changed.
    std::string HasChangedOnWhatPos() const;
    bool ToHTTPParameters(THLHTTPParams& params) const;
    THLHTTPParams ToHTTPParameters() const;
    bool FromHTTPParameters(const THLHTTPParams& params);

    // --- database (the SQL twins implement these) -----------------------------------------------------------------
    // The new identifier, or empty.
    virtual std::string AddToDB();
    // Soft-deletes the row of the identifier and its dependent rows; true when the row itself was deleted.
    virtual bool DeleteFromDB(const std::string& uuid, THLADConnection* connection);
    virtual bool DeleteFromDBDirect(const std::string& uuid);
    // 0 found, 1 not found, 6 invalid identifier.
    virtual int ReadFromDB(const std::string& uuid);
    // 0 written, 4 a required identifier missing, 6 invalid identifier, 7 the key is taken (NewRowOnly).
    virtual int WriteToDB(bool updateLastChange);
    // AddToDB inserts every value of the record in one write that keeps to NewRowOnly: the new row needs no
    // completion afterwards, and a taken key is found by that write.
    virtual bool AddsWholeRecord() const { return false; }
    // Fills the list (emptied first) with the rows that the condition (bound values in params; empty: none)
    // lets through, and answers their number.
    virtual int GetList(THLObjectList* list, const std::string& condition = std::string(),
                        const THLDBParams& params = THLDBParams());
    // The list of GetList as the list reply writes it: the in-list members of every row as one JSON object each,
    // joined by ",", in the order of the rows' identifiers, appended to out (no brackets). eachRow, when set, sees
    // every row's record just before it is written. Answers the number of rows; a duplicate identifier raises as
    // GetList does. The SQL twins write the rows straight from the result; this form goes through GetList.
    virtual int AppendListJSON(std::string& out, const std::string& condition, const THLDBParams& params, int encoding,
                               const std::function<void(THLObject&)>& eachRow);

    // --- datasets of a synchronising client ------------------------------------------------------------------------
    // With checkLastChange a row not newer than lastchange (and with a change time) is left alone: 5.
    virtual int ReadFromDataset(THLDataSet* dataset, TDateTime lastchange, bool checkLastChange);
    // With checkLastChange and a lastchange a row not older than lastchange is left alone: 5.
    virtual int WriteToDataset(THLDataSet* dataset, TDateTime lastchange, bool checkLastChange);

    // --- creation ------------------------------------------------------------------------------------------------
    // A new object of class T with the identifier, filed in the list when one is given (a duplicate identifier
    // raises). The returned pointer is owned by the list when there is one.
    template <class T> static T* CreateIn(const std::string& uuid, THLObjectList* list) {
        auto object = std::make_unique<T>();
        object->SetUUID(uuid);
        T* raw = object.get();
        if (list) {
            raw->fParentList = list;
            list->Add(uuid, std::move(object));
        } else {
            object.release();
        }
        return raw;
    }
    template <class T> static std::unique_ptr<T> CreateWithUUID(const std::string& uuid) {
        auto object = std::make_unique<T>();
        object->SetUUID(uuid);
        return object;
    }
    // FromJSONString, then UnmodifiedData := ToJSONString.
    template <class T> static std::unique_ptr<T> CreateFromJSON(const std::string& json) {
        auto object = std::make_unique<T>();
        object->FromJSONString(json);
        object->UnmodifiedData = object->ToJSONString();
        return object;
    }

protected:
    THLObject(const THLRecordType& type, void* fields, THLADConnection* connection)
        : adc(connection), fType(&type), fFields(fields) {}

private:
    const THLRecordType* fType;
    void* fFields;
    THLObjectList* fParentList = nullptr;
};

// The record class form: the record value `fields`, the copy as last read from the database
// `fields_unmodified`, and Clear with the record type's defaults. A record type with defaults declares
// `static void SetDefaults(TData&)`; Clear calls it after zero-filling. Defaults that name the acting user (the
// creator) come from `static void SetUserDefaults(TData&, const THLUserContext&)`, applied after SetDefaults and
// again when the object is given a request context.
template <class TData> class THLRecordObject : public THLObject {
public:
    using TRecordData = TData;

    explicit THLRecordObject(THLADConnection* connection = nullptr)
        : THLObject(TData::TypeInfo(), &fields, connection) {
        ApplyDefaults();
    }

    void Clear() override {
        THLObject::Clear();
        ApplyDefaults();
    }

    TData fields{};
    TData fields_unmodified{};

    // The record's JSON text, with the members' names of the record class written out once.
    std::string ToJSONString() const override {
        static const THLRecordJSONWriter writer(TData::TypeInfo(), false);
        std::string out;
        out.reserve(64 + TData::TypeInfo().Fields.size() * 24);
        writer.Append(out, &fields, Encoding());
        return out;
    }

    void ApplyUserDefaults() override {
        if constexpr (requires(TData & d, const THLUserContext& user) { TData::SetUserDefaults(d, user); })
            TData::SetUserDefaults(fields, ActingUser());
    }

private:
    void ApplyDefaults() {
        if constexpr (requires(TData & d) { TData::SetDefaults(d); }) TData::SetDefaults(fields);
        THLRecordObject::ApplyUserDefaults();
    }
};

} // namespace hl
