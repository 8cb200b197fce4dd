#include "screens/prices/HLPricetableRows.h"

#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"

namespace hl {

std::string HLPricetableRowsOrder(const TqdHLListCore& list, const char* const* sorts, int count,
                                  const char* fallback) {
    const int column = list.HasSortColumn() ? list.Header().SortColumn : 0;
    std::string order = column >= 0 && column < count ? sorts[column] : fallback;
    order += list.Header().SortDirection == 1 ? " desc " : " asc ";
    return order;
}

std::string HLPricetableInsertRow(TqdHLListCore& list, const std::string& sql, THLDBParams params,
                                  const std::string& pricetableNr, const std::string& userNr, bool showError) {
    const std::string nr = CreateGUIDString();
    params.Add("nr", Variant(nr));
    params.Add("version", Variant(pricetableNr));
    params.Add("user", Variant(userNr));
    if (!HLDBExecSql(list.Connection, sql, params, showError)) return std::string();
    list.Read(nr);
    return nr;
}

bool HLPricetableCancelRow(TqdHLListCore& list, const char* table, const char* keyColumn, const std::string& key,
                           const std::string& userNr) {
    THLDBParams p;
    p.Add("nr", Variant(key));
    p.Add("user", Variant(userNr));
    if (!HLDBExecSql(list.Connection,
                     std::string("update ") + table +
                         " set storniert = :now, storniertvon_nr = :user, lastchange = :utcnow where " + keyColumn +
                         " = :nr and storniert is null",
                     p, true))
        return false;
    if (const THLTreeNode* node = list.Nodes().Find(key)) list.RemoveNode(*node);
    return true;
}

} // namespace hl
