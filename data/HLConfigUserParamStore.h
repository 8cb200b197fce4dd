#pragma once
// One parameter of a user's stored settings, read or written for that user on the caller's connection, without the
// program-wide store of the logged-in user: the text is read from the database, the parameter changed and the text
// stored again (TConfiguration's own reading and writing, compression included). A session that holds the user's
// settings in memory passes its store, which gets the same value, so that its next write keeps it.
#include "core/qdFuncsMemIni.h"

#include <string>

namespace hl {

class THLADConnection;

// Writes the parameter; false for a user number that is no identifier or when the text could not be stored.
bool HLStoreUserParam(THLADConnection& c, const std::string& userNr, const std::string& section,
                      const std::string& ident, const TypedSettingValue& value, TqdMemIniFile* live = nullptr);
// Reads the parameter: from the live store when one is given, else from the stored text; the default when it is
// missing.
TypedSettingValue HLLoadUserParam(THLADConnection& c, const std::string& userNr, const std::string& section,
                                  const std::string& ident, const TypedSettingValue& fallback,
                                  const TqdMemIniFile* live = nullptr);

} // namespace hl
