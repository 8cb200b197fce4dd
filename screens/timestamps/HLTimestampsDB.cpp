/*
 * Wraps the database access of the time-entry commands in short calls, with values bound as
 * parameters; the reading calls copy their results out before the query object ends.
 */
#include "screens/timestamps/HLTimestampsDB.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLFuncsRowCopy.h"

namespace hl {

bool HLTimestampsInTransaction(THLADConnection& c, const std::function<bool()>& body) {
    return rowcopy::InTransaction(c, body);
}

std::int64_t HLTimestampsExec(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    std::int64_t affected = 0;
    HLDBExecuteParams(sql, affected, &c, params);
    return affected;
}

// Keeps the order of the query and any duplicates; no rows give an empty vector.
std::vector<std::string> HLTimestampsKeys(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    THLADQuery q(&c);
    q.SQL = sql;
    q.Params = params;
    q.Open();
    std::vector<std::string> keys;
    for (; !q.Eof(); q.Next()) keys.push_back(q.Fields(0).AsString());
    return keys;
}

// Reads all rows through HLTimestampsKeys and keeps the first, so the statement should select few.
// A missing row and an empty value look the same.
std::string HLTimestampsText(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    const std::vector<std::string> keys = HLTimestampsKeys(c, sql, params);
    return keys.empty() ? std::string() : keys.front();
}

THLDBParams HLTimestampsParams(std::initializer_list<std::pair<const char*, std::string>> values) {
    THLDBParams p;
    for (const auto& [name, value] : values) p.Add(name, Variant(value));
    return p;
}

} // namespace hl
