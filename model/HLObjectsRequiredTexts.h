#pragma once
// The write check of the pairs whose required fields are names or links held as plain texts: the pair's common
// identifier check first (6 for an invalid own key, 4 for an invalid required identifier), then 4 when one of the
// named text fields is empty or blanks only. A link member passes with any non-blank text; it need not be an
// identifier.
#include "model/HLObjectDB.h"

#include <initializer_list>
#include <string_view>

namespace hl {

int HLCheckRequiredTexts(const THLObject& object, const THLPairDef& pair,
                         std::initializer_list<std::string_view> texts);

} // namespace hl
