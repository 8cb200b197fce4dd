/*
 * Checks a record's identifiers first and its named text fields second, stopping at the first
 * failure.
 */
#include "model/HLObjectsRequiredTexts.h"

#include "core/HLRunTime.h"

namespace hl {

int HLCheckRequiredTexts(const THLObject& object, const THLPairDef& pair,
                         std::initializer_list<std::string_view> texts) {
    const int checked = objectdb::CheckIdentifiers(object, pair);
    if (checked != 0) return checked;
    for (std::string_view name : texts) {
        const THLFieldDef* f = object.DataTypeInfo().FindField(name);
        // An unknown name or a non-text field also answers 4, so a misspelled name refuses the
        // write.
        if (!f || f->Kind != THLFieldKind::Text || Trim(f->TextOf(object.DataFields())).empty()) return 4;
    }
    return 0;
}

} // namespace hl
