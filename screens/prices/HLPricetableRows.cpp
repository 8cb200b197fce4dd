/*
 * Builds the columns and statements for the row lists of a price-table version and keeps the
 * displayed nodes in step with the database. An insert reads the whole list again, a cancellation
 * takes off one node, and an edited cell needs two calls, WriteCell for the database and
 * ShowChanged for the list. Names of tables, columns and aliases are joined into the statements as
 * text, while the values travel as parameters.
 */
#include "screens/prices/HLPricetableRows.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "ui/lists/HLFuncsTreeColumns.h"
#include "ui/lists/HLFuncsTreeSQL.h"

namespace hl {

void HLPricetableDeclareColumns(const TqdHLListCore& list, THLTreeColumns& columns,
                                std::span<const THLPricetableColumn> table,
                                const std::function<bool(std::size_t column, bool shown)>& shown) {
    for (std::size_t c = 0; c < table.size(); ++c) {
        const THLPricetableColumn& k = table[c];
        // The callback is tested first because calling an empty std::function throws.
        HLAddColumn(columns, k.Caption, k.Width, 0, -1, shown ? shown(c, k.Shown) : k.Shown, k.Alignment, 0,
                    std::string(), list.Dpi);
    }
}

std::string HLPricetableRowsOrder(const TqdHLListCore& list, std::span<const THLPricetableColumn> columns,
                                  const char* fallback) {
    // Sort column 2 with direction 1 gives the third column's Sort followed by " desc "; a
    // direction other than 1 gives " asc ".
    const int column = list.HasSortColumn() ? list.Header().SortColumn : 0;
    // Both bounds are tested before the cast, so a negative index takes the fallback instead of
    // wrapping to a huge one. The direction is appended once at the end, so in a Sort of several
    // fields it applies to the last one.
    std::string order = column >= 0 && column < static_cast<int>(columns.size())
                            ? columns[static_cast<std::size_t>(column)].Sort
                            : fallback;
    order += list.Header().SortDirection == 1 ? " desc " : " asc ";
    return order;
}

std::string HLPricetableInsertRow(TqdHLListCore& list, const std::string& sql, THLDBParams params,
                                  const std::string& pricetableNr, const std::string& userNr, bool showError) {
    // The key is made here and not by the database, so that it is known for selecting the new row.
    // params is a copy, and the three names added below are reserved for this method.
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
    // The row stays in the table and is only marked. The condition on storniert keeps the time and
    // user of an earlier cancellation from being overwritten.
    if (!HLDBExecSql(list.Connection,
                     std::string("update ") + table +
                         " set storniert = :now, storniertvon_nr = :user, lastchange = :utcnow where " + keyColumn +
                         " = :nr and storniert is null",
                     p, true))
        return false;
    // A key that is not listed, for example because of a filter, still counts as cancelled.
    if (const THLTreeNode* node = list.Nodes().Find(key)) list.RemoveNode(*node);
    return true;
}

void THLPricetableRowsBinding::AddVersionCondition(THLListSQL& sql, const char* alias) const {
    // Parameter and condition are added together or not at all, so the statement has no
    // placeholder without a value.
    if (!HLCheckGuidNotEmpty(MasterPricetable_Nr)) return;
    sql.Params.Add("pricetable_nr", Variant(MasterPricetable_Nr));
    HLSQLAddCondition(sql, std::string("(") + alias + ".pricetable_nr = :pricetable_nr)");
}

void THLPricetableRowsBinding::AddStatusCondition(THLListSQL& sql, const char* activeField) const {
    // hlfspgAll matches neither line. In SQL a null field satisfies neither comparison, so such a
    // row appears only without a status filter.
    if (FilterStatus == hlfspgActiveOnly) HLSQLAddCondition(sql, std::string(activeField) + " <> 0");
    if (FilterStatus == hlfspgInactiveOnly) HLSQLAddCondition(sql, std::string(activeField) + " = 0");
}

bool THLPricetableRowsBinding::WriteCell(TqdHLListCore& list, const char* table, const char* keyColumn,
                                         const std::string& field, const std::string& nr, const Variant& value) const {
    THLDBParams p;
    p.Add("nr", Variant(nr));
    p.Add("user", Variant(UserNr));
    p.Add("value", value);
    return HLDBExecSql(list.Connection,
                       std::string("update ") + table + " set " + field +
                           " = :value, lastchange = :utcnow, lastchangeby_nr = :user where " + keyColumn + " = :nr",
                       p, true);
}

void THLPricetableRowsBinding::ShowChanged(TqdHLListCore& list, const std::string& nr, std::any record,
                                           void (*show)(THLTreeNode&),
                                           const std::function<void(THLTreeNodes&)>& after) {
    list.ChangeRows([&] {
        // The node is looked up by its key inside the change; when the row is no longer listed,
        // neither show nor after runs.
        THLTreeNode* changing = list.ChangingNodes().Find(nr);
        if (!changing) return;
        // The order matters: show receives only the node and so needs the new record in it, and
        // after comes last so that work across rows sees the replaced one.
        changing->Record = std::move(record);
        show(*changing);
        if (after) after(list.ChangingNodes());
    });
}

} // namespace hl
