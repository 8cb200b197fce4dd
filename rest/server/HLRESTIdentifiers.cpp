/*
 * Normalises GUID texts, singly or across a record's identifier columns, so that they compare
 * equal to the stored form.
 */
#include "rest/server/HLRESTIdentifiers.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "model/HLObject.h"

namespace hl {

std::string HLRESTSystemIdentifier(std::string_view text) {
    std::string id = ExpandGUID(text);
    // The original text is returned here, not the expanded one, so a non-GUID passes through
    // unchanged.
    if (!HLIsStrictGUID(id)) return std::string(text);
    // braces, dashes and hexadecimal digits: only the digits a to f change
    for (char& c : id)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return id;
}

bool HLRESTIsIdentifierColumn(std::string_view column) {
    // A column named just "_nr" does not count; "order_nr" and "ORDER_NR" do.
    return column.size() > 3 && SameText(column.substr(column.size() - 3), "_nr");
}

void HLRESTSystemIdentifierFields(THLObject& object) {
    const THLRecordType& type = object.DataTypeInfo();
    void* record = object.DataFields();
    for (const THLFieldDef& f : type.Fields) {
        if (f.Kind != THLFieldKind::Text) continue;
        if (!HLRESTIsIdentifierColumn(f.ColumnName())) continue;
        // A reference into the record, so the assignment below changes the object itself.
        std::string& value = f.TextOf(record);
        value = HLRESTSystemIdentifier(value);
    }
}

} // namespace hl
