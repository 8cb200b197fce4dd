#pragma once
// Private to the base schema: the short builders the table definitions are written with, and the two halves of
// the table list (HLDBSchemaBaseTablesPeople.cpp, HLDBSchemaBaseTablesBusiness.cpp).
#include "data/schema/HLDBSchemaBase.h"

#include <span>
#include <string_view>

namespace hl::schemadata {

using enum THLDBColumnRole;

// The key column: GUID PRIMARY KEY.
constexpr THLDBColumnDef Key(std::string_view name) {
    return THLDBColumnDef{name, crGUID, 0, hlcPrimaryKey, {}};
}
// A column of any role but crString.
constexpr THLDBColumnDef Col(std::string_view name, THLDBColumnRole role, std::uint8_t flags = 0,
                             std::string_view defaultValue = {}) {
    return THLDBColumnDef{name, role, 0, flags, defaultValue};
}
// A crString column of the given length.
constexpr THLDBColumnDef Str(std::string_view name, int length, std::uint8_t flags = 0,
                             std::string_view defaultValue = {}) {
    return THLDBColumnDef{name, crString, length, flags, defaultValue};
}
constexpr std::string_view kEmptyGuid = HLDBEmptyGuidDefault;

// Users, rights, workgroups, clients, contacts, projects, notes, tasks, times, history and documents.
std::span<const THLDBTableDef> TablesPeople();
// Project progress, reports, synchronisation, catalogue, client categories, reminders, project items, invoices,
// logbook, messaging, update log, text phrases and user projects.
std::span<const THLDBTableDef> TablesBusiness();

} // namespace hl::schemadata
