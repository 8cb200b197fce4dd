// Lookups in a user's row.
#include "funcs/HLFuncsUserLookups.h"

#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"

namespace hl {

namespace {

// The number is bound as :u in the statements below and so never becomes part of their text.
THLDBParams User(const std::string& userNr) {
    THLDBParams p;
    p.Add("u", Variant(userNr));
    return p;
}

} // namespace

std::string HLGetUserEmail(THLADConnection& c, const std::string& userNr) {
    // A number that is no strict GUID ends here without a database call.
    if (!HLIsStrictGUID(userNr)) return std::string();
    return HLDBOpenSQLFieldValue(&c, "select email from users where user_nr = :u", User(userNr), std::string(),
                                 std::string());
}

int HLGetUserLoginmode(THLADConnection& c, const std::string& userNr) {
    if (!HLIsStrictGUID(userNr)) return 0;
    return HLDBOpenSQLFieldValue(&c, "select loginmode from users where user_nr = :u", User(userNr), std::string(), 0);
}

bool HLUserLoginDisabled(THLADConnection& c, const std::string& userNr) {
    // The lookup answers 0 for a malformed number or a missing row, and 0 differs from
    // HLLoginModeNoLogin (1), so neither counts as disabled.
    return HLGetUserLoginmode(c, userNr) == HLLoginModeNoLogin;
}

bool HLDeleteRestApiLoginErrors(THLADConnection& c, const std::string& userNr) {
    if (!HLIsStrictGUID(userNr)) return false;
    // An errorcode of 5 stays, 6 goes.
    return HLDBExecSql(&c, "delete from restapilog where user_nr = :u and errorcode >= 6", User(userNr), true);
}

} // namespace hl
