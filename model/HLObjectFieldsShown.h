#pragma once
// The record members a list column shows, named beside the column, so that whether the column shows money follows
// from the records' money marks (THLFieldDef::IsMoney): a column that shows a money member is offered only to a user
// who may see prices, the same members the server keeps blank for him. A column table names them as arrays:
//
//     constexpr auto kItem = &THLProjectItemData::TypeInfo;
//     constexpr THLShownMember kTotal[] = {{kItem, "price_payable"}, {kItem, "quantity"}};
//     ... {"Gesamt(EK)", ..., kTotal} ...
//     if (HLShowsMoney(column.Shows) && !pricesVisible) ...
#include "model/HLObjectFields.h"

#include <span>
#include <string_view>

namespace hl {

struct THLShownMember {
    const THLRecordType& (*Type)(); // the record's description
    std::string_view Name;          // the member's name on it
};
using THLShownMembers = std::span<const THLShownMember>;

// The member's field on its record; null when the record has no member of that name.
inline const THLFieldDef* HLShownField(const THLShownMember& member) {
    return member.Type().FindField(member.Name);
}

// Whether a column that shows these members shows money: one of them is money on its record.
inline bool HLShowsMoney(THLShownMembers members) {
    for (const THLShownMember& member : members) {
        const THLFieldDef* field = HLShownField(member);
        if (field && field->IsMoney()) return true;
    }
    return false;
}

} // namespace hl
