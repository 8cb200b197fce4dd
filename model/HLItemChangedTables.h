#pragma once
// Opening or finding a record by its table name: the item type a table stands for, and the broadcast that asks the
// program to open the record's dialog (hlicsOpenDialogEdit) or the lists to select it (hlicsGoto).
#include "model/HLItemChanged.h"

#include <optional>
#include <string>

namespace hl {

// The item type of a table (compared in lower case); none for a table without one (contacts, history,
// workgroups, ...) and for an unknown table.
std::optional<THLItemType> HLItemTypeOfTablename(const std::string& tablename);
// Whether the program knows the table at all (with or without an item type).
bool HLIsKnownTablename(const std::string& tablename);

// True for a table with an item type: broadcasts hlicsOpenDialogEdit (hlicsGoto) with that type and the record's
// identifier. False otherwise, and nothing is broadcast; a table the program does not know also says so in an
// information message.
bool HLOpenDialogByTablename(const std::string& tablename, const std::string& nr);
bool HLGotoByTablename(const std::string& tablename, const std::string& nr);

} // namespace hl
