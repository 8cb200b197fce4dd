/*
 * Compares the text fields a request sends with the character sizes of their columns and returns a
 * message for the first one that is too long. The sizes come from an empty result set of the
 * route's table and are then shared by all threads through a cache. The check gives way when it
 * cannot know: an unregistered route, a missing table name or unreadable sizes all yield the empty
 * text that means no refusal.
 */
#include "rest/server/HLRESTFieldLengths.h"

#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectMapping.h"

#include <map>
#include <memory>
#include <mutex>

namespace hl {

namespace {

using TSizes = std::map<std::string, int>; // lower-case column name -> characters (0: unbounded)

// The sizes of the table's columns, read once per database kind and table.
std::shared_ptr<const TSizes> ColumnSizes(THLADConnection& connection, const THLPairDef& pair) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const TSizes>> cache;
    const std::string key =
        std::to_string(static_cast<int>(connection.GetDatabaseType())) + ":" + std::string(pair.Table);
    {
        // Held only for the lookup, so the query below never blocks other threads. Two threads may
        // therefore read the same table at once; the later one just replaces the entry, and the
        // shared pointers already handed out stay valid.
        std::lock_guard<std::mutex> guard(lock);
        if (const auto it = cache.find(key); it != cache.end()) return it->second;
    }
    auto sizes = std::make_shared<TSizes>();
    try {
        // Every column the table has: a field of the record that the table lacks fails no statement (which on
        // PostgreSQL would end the write's transaction).
        THLDBQueryPtr q =
            HLDBOpenSql(&connection, "select * from " + std::string(pair.Table) + " where 1 = 0", THLDBParams(), false);
        if (!q) return nullptr;
        for (int i = 0; i < q->FieldCount(); ++i) (*sizes)[LowerCase(q->Fields(i).FieldName())] = q->Fields(i).Size();
    } catch (const std::exception&) {
        // A failure is not cached, so the next request tries again.
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(lock);
    cache[key] = sizes;
    return sizes;
}

} // namespace

std::string HLRESTTooLongField(const std::string& route, const THLObject& record, const THLHTTPParams& sent,
                               THLADConnection& connection) {
    const THLPairDef* pair = HLRegisteredPair(route);
    if (!pair || pair->Table.empty()) return std::string();
    const THLRecordType& type = record.DataTypeInfo();
    std::shared_ptr<const TSizes> sizes;
    for (const auto& [name, value] : sent) {
        const THLFieldDef* field = type.FindField(name);
        if (!field || field->Kind != THLFieldKind::Text || field->IsLocal() || field->IsBinary()) continue;
        // Fetched at the first text field that needs it, so a request without one costs no query.
        if (!sizes) sizes = ColumnSizes(connection, *pair);
        if (!sizes) return std::string();
        const auto size = sizes->find(LowerCase(std::string(field->ColumnName())));
        if (size == sizes->end() || size->second <= 0) continue;
        // Counts characters and not bytes: "äöü" is 3 here, though it takes 6 bytes in UTF-8.
        if (Utf8Length(field->TextOf(record.DataFields())) > size->second)
            return "The text of the field \"" + std::string(field->Name) + "\" is longer than its column (" +
                   std::to_string(size->second) + " characters)";
    }
    return std::string();
}

} // namespace hl
