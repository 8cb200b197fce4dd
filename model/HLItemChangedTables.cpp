/*
 * Turns a table name into a broadcast that opens or finds one of its records. The entry points
 * share one search of a fixed list, with three outcomes: unknown, known without an item type,
 * known with one. Only the last reaches HLItemChanged, on the calling thread.
 */
#include "model/HLItemChangedTables.h"

#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"

#include <string_view>

namespace hl {

namespace {

struct TTableItem {
    // Must be written in lower case, since Find lowers only the name it is given.
    std::string_view Table;
    std::optional<THLItemType> Type;
};

// The tables of the program's objects and, where their records have a dialog or list that answers the broadcast,
// their item type.
const TTableItem kTables[] = {
    {"projects", hlitProject},
    {"todo", hlitTodo},
    {"times", hlitTimestamp},
    {"users", hlitUser},
    {"clients", hlitClient},
    {"contacts", std::nullopt},
    {"history", std::nullopt},
    {"workgroups", std::nullopt},
    {"usergroups", std::nullopt},
    {"catalogitems", std::nullopt},
    {"projectitems", hlitProjectItem},
    {"invoices", hlitInvoice},
    {"invoicereminders", hlitInvoiceReminder},
    {"quotes", hlitQuote},
    {"documents", hlitDocument},
    {"notes", hlitNote},
    {"vacationrequests", hlitVacationRequest},
    {"companysites", hlitCompanysite},
    {"departments", hlitDepartment},
    {"workplaces", hlitWorkplace},
};

const TTableItem* Find(const std::string& tablename) {
    const std::string name = LowerCase(tablename);
    for (const TTableItem& t : kTables)
        if (name == t.Table) return &t;
    return nullptr;
}

bool Broadcast(const std::string& tablename, const std::string& nr, THLItemChangedState state) {
    const TTableItem* t = Find(tablename);
    if (!t) {
        HLShowInfoMessage("Zur Tabelle \"" + tablename + "\" gibt es keinen Dialog und keine Liste.",
                          "Tabelle unbekannt");
        return false;
    }
    // Silent, unlike the unknown table: for "contacts" the caller learns of it from false alone.
    if (!t->Type) return false;
    HLItemChanged(*t->Type, state, nr);
    // Means the broadcast was made, not that anything opened: HLItemChanged returns no result and
    // does nothing while suspended.
    return true;
}

} // namespace

std::optional<THLItemType> HLItemTypeOfTablename(const std::string& tablename) {
    const TTableItem* t = Find(tablename);
    // None has two meanings here, a table without a type or an unknown one; HLIsKnownTablename
    // tells them apart.
    return t ? t->Type : std::nullopt;
}

bool HLIsKnownTablename(const std::string& tablename) {
    return Find(tablename) != nullptr;
}

bool HLOpenDialogByTablename(const std::string& tablename, const std::string& nr) {
    return Broadcast(tablename, nr, hlicsOpenDialogEdit);
}

bool HLGotoByTablename(const std::string& tablename, const std::string& nr) {
    return Broadcast(tablename, nr, hlicsGoto);
}

} // namespace hl
