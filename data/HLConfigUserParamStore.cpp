// One parameter of a user's stored settings.
#include "data/HLConfigUserParamStore.h"

#include "core/qdFuncsGUID.h"
#include "data/HLConfigUser.h"

namespace hl {

bool HLStoreUserParam(THLADConnection& c, const std::string& userNr, const std::string& section,
                      const std::string& ident, const TypedSettingValue& value, TqdMemIniFile* live) {
    // Comes before any store is touched, so a rejected number changes neither the live store nor
    // the database.
    if (!HLIsStrictGUID(userNr)) return false;
    if (live) live->WriteUserParam(section, ident, value);
    TConfiguration stored;
    // The whole text is loaded first because the write below stores all of it; going on after a
    // failed read would save this parameter without the user's others.
    if (!stored.ReadUserParamsFromDB(userNr, false, &c)) return false;
    stored.userparamsini.WriteUserParam(section, ident, value);
    return stored.WriteUserParamsToDB(userNr, false, &c);
}

TypedSettingValue HLLoadUserParam(THLADConnection& c, const std::string& userNr, const std::string& section,
                                  const std::string& ident, const TypedSettingValue& fallback,
                                  const TqdMemIniFile* live) {
    // Answers before the identifier check, so with a live store userNr and the connection play no
    // part.
    if (live) return live->ReadUserParam(section, ident, fallback);
    if (!HLIsStrictGUID(userNr)) return fallback;
    TConfiguration stored;
    if (!stored.ReadUserParamsFromDB(userNr, false, &c)) return fallback;
    return stored.userparamsini.ReadUserParam(section, ident, fallback);
}

} // namespace hl
