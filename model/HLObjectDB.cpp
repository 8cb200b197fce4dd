#include "model/HLObjectDB.h"

#include "core/HLAnswerBudget.h"
#include "funcs/HLFuncsRequestContext.h"

#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/HLStageTimes.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreOutside.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObjectRows.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace hl {

namespace {

constexpr const char* kKeyParam = "hlkey";

std::string KeyCondition(const THLPairDef& pair) {
    return std::string(pair.KeyColumn) + " = :" + kKeyParam;
}

THLDBParams KeyParams(const std::string& uuid) {
    THLDBParams params;
    params.Add(kKeyParam, Variant(uuid));
    return params;
}

// The text field of that name, or null when the record has none.
std::string* TextField(THLObject& object, std::string_view name) {
    const THLFieldDef* f = object.DataTypeInfo().FindField(name);
    return f && f->Kind == THLFieldKind::Text ? &f->TextOf(object.DataFields()) : nullptr;
}

const THLFieldDef* FloatField(const THLObject& object, std::string_view name) {
    const THLFieldDef* f = object.DataTypeInfo().FindField(name);
    return f && f->IsFloating() ? f : nullptr;
}

// The acting user of the object, or the empty identifier when nobody is logged in.
std::string UserOrEmptyIdentifier(const THLObject& object) {
    const std::string& user = object.ActingUser().UserNr;
    return user.empty() ? std::string(HLEmptyGuid) : user;
}

struct TRegistration {
    THLObjectFactory Factory;
    const THLPairDef* Pair = nullptr;
    const THLRecordType* Type = nullptr;
};

struct TRegistry {
    std::shared_mutex Lock;
    std::map<std::string, TRegistration> Factories;
};

const TRegistration* Find(TRegistry& r, const std::string& objectname) {
    const auto it = r.Factories.find(objectname);
    return it == r.Factories.end() ? nullptr : &it->second;
}

TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

} // namespace

bool HLDBCancelRecord(const std::string& key, const std::string& table, const std::string& keyColumn,
                      THLADConnection* connection) {
    if (!HLIsStrictGUID(key)) return false;
    THLADQuery q(HLDBConnectionOrMain(connection));
    q.SQL = "update " + table + " set storniert = :hlnow, lastchange = :hlutcnow where " + keyColumn +
            " = :hlkey and storniert is null";
    q.Params.SetDateTime("hlnow", Now());
    q.Params.SetDateTime("hlutcnow", NowUTC());
    q.Params.Add("hlkey", Variant(key));
    return q.ExecSQL() > 0;
}

namespace objectdb {

std::string ListSQL(const THLPairDef& pair, const THLRecordType& type) {
    const std::string sql = "select " + RttiGetListFieldnames(type) + " from " + std::string(pair.Table);
    return pair.SoftDelete ? sql + " where storniert is null" : sql;
}

std::string ObjectSQL(const THLPairDef& pair, const THLRecordType& type) {
    const std::string columns =
        pair.ObjectColumns.empty() ? RttiGetObjectFieldnames(type) : std::string(pair.ObjectColumns);
    return "select " + columns + " from " + std::string(pair.Table) + " ";
}

namespace {

// The read of one record of a pair by its key, made once per pair, record type and database kind: the statement
// text and the column of each field in its result (the result's column names as they came, so that a result with
// other columns, after a schema change, makes the plan anew). Pairs and record types are static tables; the key
// holds the addresses of their texts and fields as well.
struct TReadPlan {
    std::string SQL;
    std::vector<std::string> Columns;
    // The fields read from the result, each with its column and whether it is the column's last reader (which may
    // take the column's text); and the local `_lastread` fields, which get the moment of the read.
    struct TRead {
        const THLFieldDef* Field;
        std::size_t Column;
        bool Last;
    };
    std::vector<TRead> Reads;
    std::vector<const THLFieldDef*> ReadMoments;
};

struct TReadPlanKey {
    const THLPairDef* Pair;
    const THLRecordType* Type;
    const void* Table;
    const void* ObjectColumns;
    const void* Fields;
    std::size_t FieldCount;
    THLDBKind Kind;
    auto operator<=>(const TReadPlanKey&) const = default;
};

class TReadPlans {
public:
    std::shared_ptr<const TReadPlan> Find(const TReadPlanKey& key) const {
        std::shared_lock lock(fLock);
        const auto found = fPlans.find(key);
        return found == fPlans.end() ? nullptr : found->second;
    }
    void Store(const TReadPlanKey& key, std::shared_ptr<const TReadPlan> plan) {
        std::unique_lock lock(fLock);
        fPlans[key] = std::move(plan);
    }

private:
    mutable std::shared_mutex fLock;
    std::map<TReadPlanKey, std::shared_ptr<const TReadPlan>> fPlans;
};

TReadPlans& ReadPlans() {
    static TReadPlans plans;
    return plans;
}

bool SameColumns(const TReadPlan& plan, THLADQuery& q) {
    const std::size_t n = static_cast<std::size_t>(q.FieldCount());
    if (n != plan.Columns.size()) return false;
    if (n == 0) return true;
    const THLDBField* fields = &q.Fields(0);
    for (std::size_t i = 0; i < n; ++i)
        if (fields[i].FieldName() != plan.Columns[i]) return false;
    return true;
}

// The plan's columns from the result: each field's column found by name as rows::ReadFields finds it.
std::shared_ptr<const TReadPlan> WithColumns(const std::string& sql, const THLRecordType& type, THLADQuery& q) {
    auto plan = std::make_shared<TReadPlan>();
    plan->SQL = sql;
    for (int i = 0; i < q.FieldCount(); ++i) plan->Columns.push_back(q.Fields(i).FieldName());
    plan->Reads.reserve(type.Fields.size());
    for (const THLFieldDef& f : type.Fields) {
        if (f.IsLocal()) {
            if (f.Kind == THLFieldKind::DateTime && SameText(f.Name, "_lastread")) plan->ReadMoments.push_back(&f);
        } else if (const THLDBField* column = q.FindField(std::string(f.ColumnName()))) {
            plan->Reads.push_back({&f, static_cast<std::size_t>(column - &q.Fields(0)), true});
        }
    }
    for (std::size_t i = 0; i < plan->Reads.size(); ++i)
        for (std::size_t later = i + 1; later < plan->Reads.size(); ++later)
            if (plan->Reads[later].Column == plan->Reads[i].Column) plan->Reads[i].Last = false;
    return plan;
}

} // namespace

int Read(THLObject& object, const THLPairDef& pair, const std::string& uuid) {
    const THLRecordType& type = object.DataTypeInfo();
    type.Reset(object.DataFields());
    if (!HLIsStrictGUID(uuid)) return 6;
    THLADConnection* connection = HLDBConnectionOrMain(object.adc);
    const TReadPlanKey key{&pair,
                           &type,
                           pair.Table.data(),
                           pair.ObjectColumns.data(),
                           type.Fields.data(),
                           type.Fields.size(),
                           connection ? connection->GetDatabaseType() : hldbUnknown};
    std::shared_ptr<const TReadPlan> plan = ReadPlans().Find(key);
    THLADQuery q(connection);
    q.ReadOnce = true;
    q.SQL = plan ? plan->SQL : SQLAddWhere(ObjectSQL(pair, type), KeyCondition(pair));
    q.Params = KeyParams(uuid);
    q.Open();
    if (q.Eof() || q.FieldCount() == 0 || q.Fields(0).IsNull()) return 1;
    const THLStageClock mapping(THLStage::Mapping);
    if (!plan || !SameColumns(*plan, q)) {
        plan = WithColumns(q.SQL, type, q);
        ReadPlans().Store(key, plan);
    }
    void* record = object.DataFields();
    // The plan's columns are the result's (SameColumns); the row is read once.
    THLDBField* columns = &q.Fields(0);
    for (const auto& read : plan->Reads) rows::ReadField(columns[read.Column], *read.Field, record, read.Last);
    for (const THLFieldDef* f : plan->ReadMoments) f->SetFloat(record, Now());
    return 0;
}

int CheckIdentifiers(const THLObject& object, const THLPairDef& pair) {
    if (!HLIsStrictGUID(object.UUID())) return 6;
    auto& self = const_cast<THLObject&>(object);
    for (std::string_view name : pair.Required) {
        const std::string* value = TextField(self, name);
        if (!value || !IsValidGUID(*value)) return 4;
    }
    for (std::string_view name : pair.RequiredTexts) {
        const std::string* value = TextField(self, name);
        if (!value || Trim(*value).empty()) return 4;
    }
    return 0;
}

void FillStamps(THLObject& object, const THLPairDef& pair, bool updateLastChange) {
    void* record = object.DataFields();
    if (const THLFieldDef* lastchange = FloatField(object, "lastchange")) {
        if (updateLastChange || lastchange->FloatOf(record) == 0) {
            lastchange->SetFloat(record, NowUTC());
            if (pair.Stamps & hlpsLastChangeBy)
                if (std::string* by = TextField(object, "lastchangeby_nr")) *by = UserOrEmptyIdentifier(object);
        }
    }
    if (pair.Stamps & hlpsCreator)
        if (std::string* creator = TextField(object, "creator_nr"); creator && creator->empty())
            *creator = UserOrEmptyIdentifier(object);
    if (pair.Stamps & hlpsDateCreated)
        if (const THLFieldDef* created = FloatField(object, "datecreated"); created && created->FloatOf(record) == 0)
            created->SetFloat(record, Now());
    if (pair.Stamps & hlpsCanceledBy) {
        const THLFieldDef* canceled = FloatField(object, "canceled");
        std::string* by = TextField(object, "canceledby_nr");
        if (canceled && by && canceled->FloatOf(record) != 0 && by->empty()) *by = HLEmptyGuid;
    }
    for (std::string_view name : pair.EmptyReferences)
        if (std::string* reference = TextField(object, name); reference && reference->empty()) *reference = HLEmptyGuid;
}

int Write(THLObject& object, const THLPairDef& pair) {
    const std::string sql = SQLAddWhere(ObjectSQL(pair, object.DataTypeInfo()), KeyCondition(pair));
    return RttiWriteFieldsToDatabase(sql, KeyParams(object.UUID()), object.DataTypeInfo(), object.DataFields(),
                                     object.adc, object.NewRowOnly);
}

std::string Add(THLObject& object) {
    if (object.UUID().empty()) object.SetUUID(CreateGUIDString());
    return object.WriteToDB(false) == 0 ? object.UUID() : std::string();
}

bool Delete(const THLPairDef& pair, const std::string& uuid, THLADConnection* connection) {
    if (!pair.SoftDelete) return false;
    if (!HLDBCancelRecord(uuid, std::string(pair.Table), std::string(pair.KeyColumn), connection)) return false;
    if (pair.Reminders) HLDBCancelRecord(uuid, "reminders", "object_nr", connection);
    for (const THLDependentRows& rows : pair.Dependants)
        HLDBCancelRecord(uuid, std::string(rows.Table), std::string(rows.Column), connection);
    return true;
}

namespace {

// The columns of the in-list fields (as rows::ReadFields finds them), looked up once for every row, by their place
// in the result; each with whether its field is the column's last reader, which takes the column's text instead of
// copying it. And the place of the key column (none: npos).
struct TListColumn {
    const THLFieldDef* Field;
    std::size_t Column;
    TFieldType Type;
    bool Last;
};
struct TListColumns {
    std::vector<TListColumn> Reads;
    std::size_t Key = std::string::npos;
};

// The list query of the pair with the condition, not yet run; in the pair's order when ordered.
void ListQuery(THLADQuery& q, const THLPairDef& pair, const THLRecordType& type, const std::string& condition,
               const THLDBParams& params, bool ordered = true) {
    std::string sql = ordered ? SQLSetOrderBy(ListSQL(pair, type), std::string(pair.ListOrder)) : ListSQL(pair, type);
    if (!condition.empty()) sql = SQLAddWhere(sql, condition);
    q.SQL = sql;
    q.Params = params;
}

// The list fields' columns and the key column of the opened list query.
TListColumns ListColumns(THLADQuery& q, const THLPairDef& pair, const THLRecordType& type) {
    TListColumns columns;
    const auto place = [&](THLDBField* column) { return static_cast<std::size_t>(column - &q.Fields(0)); };
    for (const THLFieldDef& f : type.Fields) {
        if (f.IsLocal() || !f.InList() || f.IsReadOnly()) continue;
        THLDBField* column = q.FindField(std::string(f.ColumnName()));
        if (!column) continue;
        for (TListColumn& earlier : columns.Reads)
            if (earlier.Column == place(column)) earlier.Last = false;
        columns.Reads.push_back({&f, place(column), column->DataType(), true});
    }
    if (THLDBField* key = q.FindField(std::string(pair.KeyColumn))) columns.Key = place(key);
    return columns;
}

// The row's list fields from their columns' values (valueOf(place) -> Variant&), the texts taken from them.
template <class TValueOf> void ReadListColumns(const TListColumns& columns, const TValueOf& valueOf, void* record) {
    for (const TListColumn& c : columns.Reads) rows::ReadValue(valueOf(c.Column), c.Type, *c.Field, record, c.Last);
}

// The row's identifier from the key column's value, or the empty text without a key column.
template <class TValueOf> void ReadKey(const TListColumns& columns, const TValueOf& valueOf, std::string& uuid) {
    if (columns.Key == std::string::npos)
        uuid.clear();
    else
        HLDBValueAssignStringTo(valueOf(columns.Key), uuid);
}

// The bytes of the row's texts as read into the record: at least what its JSON text takes for them.
std::size_t TextBytes(const TListColumns& columns, const void* record) {
    std::size_t bytes = 0;
    for (const TListColumn& c : columns.Reads)
        if (c.Field->Kind == THLFieldKind::Text) bytes += c.Field->TextOf(record).size();
    return bytes;
}

} // namespace

int List(const THLPairDef& pair, const THLRecordType& type, THLObjectList* list, const std::string& condition,
         const THLDBParams& params, THLADConnection* connection,
         const std::function<THLObject*(const std::string& uuid, THLObjectList* list)>& make) {
    if (!list) return 0;
    list->Clear();
    if (pair.ListOrder.empty()) return 0;
    THLADQuery q(HLDBConnectionOrMain(connection));
    ListQuery(q, pair, type, condition, params);
    q.Open();
    const TListColumns columns = ListColumns(q, pair, type);
    const auto valueOf = [&](std::size_t i) -> Variant& { return q.Fields(static_cast<int>(i)).LoadedValue(); };
    THLStageRows mapping(THLStage::Mapping);
    std::string uuid;
    for (q.First(); !q.Eof(); q.Next()) {
        ReadKey(columns, valueOf, uuid);
        THLObject* object = make(uuid, list);
        mapping.Begin();
        ReadListColumns(columns, valueOf, object->DataFields());
        mapping.End();
    }
    return static_cast<int>(list->Count());
}

int ListJSON(const THLPairDef& pair, THLObject& row, std::string& out, const std::string& condition,
             const THLDBParams& params, THLADConnection* connection, int encoding,
             const std::function<void(THLObject&)>& eachRow) {
    if (pair.ListOrder.empty()) return 0;
    const THLRecordType& type = row.DataTypeInfo();
    THLADQuery q(HLDBConnectionOrMain(connection));
    TListColumns columns;
    // The texts are put into the order of their identifiers at the end: the engine need not sort the rows first.
    ListQuery(q, pair, type, condition, params, false);
    // Each row's identifier and JSON text, as places in two buffers.
    struct TRowText {
        std::size_t KeyBegin, KeyEnd, Begin, End;
    };
    std::string keys, texts;
    std::vector<TRowText> rows;
    void* record = row.DataFields();
    const THLRecordJSONWriter json(type, true);
    THLStageRows mapping(THLStage::Mapping), writing(THLStage::JSON);
    // The rows are written as the engine reads them, none kept but their texts: each row's values move from the
    // engine's cells straight into the record and are written from there. A request's large list holds its share of
    // the server's answer budget (its texts and the answer made of them) as it grows, and before a row's text is
    // written, for the text it will need: a row larger than the list may hold without asking is refused before it
    // is copied once more.
    THLAnswerBudget::THold* share = row.context ? &row.context->AnswerBytes() : nullptr;
    constexpr std::size_t kFreeBytes = std::size_t(1) << 20, kShareStep = std::size_t(4) << 20;
    bool mapped = false, tooLarge = false, busy = false;
    const auto held = [&](std::size_t coming) {
        const std::size_t answer = 2 * (texts.size() + keys.size() + coming);
        return !share || answer <= kFreeBytes || answer <= share->Bytes() || share->Grow(answer + kShareStep);
    };
    // the row's identifier, in one string for all rows
    std::string uuid;
    q.OpenEachRow([&](std::vector<Variant>& values) {
        if (!mapped) columns = ListColumns(q, pair, type);
        mapped = true;
        const auto valueOf = [&](std::size_t i) -> Variant& { return values[i]; };
        TRowText text{keys.size(), 0, 0, 0};
        ReadKey(columns, valueOf, uuid);
        keys += uuid;
        text.KeyEnd = keys.size();
        row.SetUUID(uuid);
        mapping.Begin();
        ReadListColumns(columns, valueOf, record);
        mapping.End();
        if (eachRow) eachRow(row);
        busy = !held(TextBytes(columns, record));
        if (busy) return false;
        text.Begin = texts.size();
        writing.Begin();
        json.AppendUntimed(texts, record, encoding);
        writing.End();
        text.End = texts.size();
        rows.push_back(text);
        // Past the largest answer the reading stops.
        tooLarge = texts.size() + rows.size() > kHLDBOutsideMaxAnswer;
        busy = !held(0);
        return !tooLarge && !busy;
    });
    if (busy)
        throw EHLAnswerBudgetBusy("The server is busy with other large answers: ask for the list again later, or "
                                  "for it in parts");
    if (tooLarge)
        throw Exception(Format("The list is larger than %d MiB: ask for it in parts (a filter by sqlfilter of fewer "
                               "rows at a time) or for the records one by one",
                               static_cast<std::int64_t>(kHLDBOutsideMaxAnswer >> 20)));
    const auto keyOf = [&](std::size_t i) {
        return std::string_view(keys).substr(rows[i].KeyBegin, rows[i].KeyEnd - rows[i].KeyBegin);
    };
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto before = [&](std::size_t a, std::size_t b) { return keyOf(a) < keyOf(b); };
    // Rows that the statement read in the order of their identifiers are in it already.
    if (!std::is_sorted(order.begin(), order.end(), before)) std::stable_sort(order.begin(), order.end(), before);
    // A list holds an identifier once: the first row that repeats an earlier one's is refused, as List does.
    std::size_t repeated = rows.size();
    for (std::size_t i = 1; i < order.size(); ++i)
        if (keyOf(order[i]) == keyOf(order[i - 1])) repeated = std::min(repeated, order[i]);
    if (repeated < rows.size()) throw Exception("Duplicate key: " + std::string(keyOf(repeated)));
    out.reserve(out.size() + texts.size() + rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i) out += ',';
        const TRowText& text = rows[order[i]];
        out.append(texts, text.Begin, text.End - text.Begin);
    }
    return static_cast<int>(rows.size());
}

} // namespace objectdb

// --- registry ----------------------------------------------------------------------------------------------------
void HLRegisterObject(const std::string& objectname, THLObjectFactory factory, const THLPairDef* pair,
                      const THLRecordType* type) {
    TRegistry& r = Registry();
    std::unique_lock lock(r.Lock);
    r.Factories[objectname] = TRegistration{std::move(factory), pair, type};
}

namespace {

THLObjectFactory FactoryOf(const std::string& objectname) {
    TRegistry& r = Registry();
    std::shared_lock lock(r.Lock);
    const TRegistration* found = Find(r, objectname);
    return found ? found->Factory : THLObjectFactory();
}

} // namespace

std::unique_ptr<THLObject> HLCreateObject(const std::string& objectname, THLADConnection* connection) {
    const THLObjectFactory factory = FactoryOf(objectname);
    return factory ? factory(connection) : nullptr;
}

std::unique_ptr<THLObject> HLCreateObject(const std::string& objectname, THLRequestContext& context) {
    const THLObjectFactory factory = FactoryOf(objectname);
    if (!factory) return nullptr;
    std::unique_ptr<THLObject> object = factory(&context.Connection());
    if (object) {
        object->context = &context;
        object->ApplyUserDefaults();
    }
    return object;
}

const THLPairDef* HLRegisteredPair(const std::string& objectname) {
    TRegistry& r = Registry();
    std::shared_lock lock(r.Lock);
    const TRegistration* found = Find(r, objectname);
    return found ? found->Pair : nullptr;
}

const THLRecordType* HLRegisteredRecordType(const std::string& objectname) {
    TRegistry& r = Registry();
    std::shared_lock lock(r.Lock);
    const TRegistration* found = Find(r, objectname);
    return found ? found->Type : nullptr;
}

bool HLObjectRegistered(const std::string& objectname) {
    TRegistry& r = Registry();
    std::shared_lock lock(r.Lock);
    return r.Factories.count(objectname) > 0;
}

std::vector<std::string> HLRegisteredObjectnames() {
    TRegistry& r = Registry();
    std::shared_lock lock(r.Lock);
    std::vector<std::string> names;
    for (const auto& [name, factory] : r.Factories) names.push_back(name);
    return names;
}

} // namespace hl
