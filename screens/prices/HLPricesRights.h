#pragma once
// The rights of the service catalogue and of the project items that only this area checks so far, in namespace
// hlrights beside the named rights of data/HLDBRightNames.h (each identifier is written only here). They belong
// into that table; moving them there removes this file.
#include "data/HLDBRightNames.h"

namespace hl::hlrights {

inline constexpr const char* NewCatalogItems = "{6BB9538C-5631-48D5-A85B-E62340345F74}"; // "Leistungsvorlage erstellen"
inline constexpr const char* EditCatalogItems = "{91E604EF-9766-453D-BD8B-1B091ED9961A}";   // "... bearbeiten"
inline constexpr const char* DeleteCatalogItems = "{3BC43A39-9083-4158-B64C-FB15127702BC}"; // "... löschen"
inline constexpr const char* ViewCatalogItems =
    "{330114F9-51D4-4BBB-98DC-113F6DCEC7D8}"; // "Leistungsvorlagen anzeigen"
inline constexpr const char* EditItemCategories = "{74E6BA62-676D-41A4-A2A3-C66E870224DD}";
inline constexpr const char* DeleteItemCategories = "{85737045-57F8-4175-8E80-642C9A54CC01}";
// "Leistungen anderer Mitarbeiter ändern"
inline constexpr const char* EditOtherUsersProjectItems = "{3BE16B0A-50A6-4934-B7EE-26FB74746452}";

} // namespace hl::hlrights
