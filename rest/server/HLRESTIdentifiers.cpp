#include "rest/server/HLRESTIdentifiers.h"

#include "core/qdFuncsGUID.h"
#include "model/HLObject.h"

#include <cctype>

namespace hl {

std::string HLRESTSystemIdentifier(std::string_view text) {
    std::string id = ExpandGUID(text);
    if (!HLIsStrictGUID(id)) return std::string(text);
    for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return id;
}

void HLRESTSystemIdentifierFields(THLObject& object) {
    const THLRecordType& type = object.DataTypeInfo();
    void* record = object.DataFields();
    for (const THLFieldDef& f : type.Fields) {
        if (f.Kind != THLFieldKind::Text) continue;
        const std::string_view column = f.ColumnName();
        if (column.size() < 3 || column[column.size() - 3] != '_' ||
            std::tolower(static_cast<unsigned char>(column[column.size() - 2])) != 'n' ||
            std::tolower(static_cast<unsigned char>(column[column.size() - 1])) != 'r')
            continue;
        std::string& value = f.TextOf(record);
        value = HLRESTSystemIdentifier(value);
    }
}

} // namespace hl
