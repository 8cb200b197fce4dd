/*
 * Reads the fields of a query row with a fallback for absent or null ones, and extends a list
 * statement's WHERE together with the values it binds. The overload for a single value wraps it
 * into a parameter set and goes through the general one.
 */
#include "screens/documents/HLTreeRecordRows.h"

#include "data/HLFuncsDBCoreDataSet.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/lists/HLFuncsTreeSQL.h"

namespace hl {

std::string HLRowText(THLDataSet& row, const char* name) {
    THLDBField* f = row.FindField(name);
    return f && !f->IsNull() ? f->AsString() : std::string();
}

int HLRowInt(THLDataSet& row, const char* name) {
    THLDBField* f = row.FindField(name);
    return f && !f->IsNull() ? static_cast<int>(f->AsInteger()) : 0;
}

TDateTime HLRowDate(THLDataSet& row, const char* name) {
    THLDBField* f = row.FindField(name);
    return f && !f->IsNull() ? f->AsDateTime() : 0;
}

void HLListCondition(THLListSQL& sql, const std::string& condition, const THLDBParams& params) {
    // Returning here also leaves the values that came with an empty condition unbound.
    if (condition.empty()) return;
    HLSQLAddCondition(sql, condition);
    for (const THLDBParam& p : params.Items()) sql.Params.Add(p.Name, p.Value, p.DataType);
}

void HLListCondition(THLListSQL& sql, const std::string& condition, const char* name, const Variant& value) {
    THLDBParams p;
    p.Add(name, value);
    HLListCondition(sql, condition, p);
}

void HLListSecurityConditions(THLListSQL& sql, const THLUserContext& user, const char* recordAlias, bool projects) {
    if (HLIsAdminUser(user)) return;
    // Bound once for up to four conditions that share the name: the record's and those of p, pp
    // and c. The conditions themselves are therefore added without values.
    sql.Params.Add("seclevel", Variant(user.Securitylevel));
    if (recordAlias) {
        const std::string a = recordAlias;
        HLListCondition(sql, "(" + a + ".securitylevel <= :seclevel or " + a + ".securitylevel is null) ");
    }
    if (!projects) return;
    for (const char* alias : {"p", "pp", "c"})
        HLListCondition(sql, std::string("(") + alias + ".securitylevel <= :seclevel or " + alias +
                                 ".securitylevel is null) ");
}

} // namespace hl
