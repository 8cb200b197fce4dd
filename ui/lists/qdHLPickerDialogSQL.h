#pragma once
// The lists of the selection dialogs without widgets: for each dialog kind its columns and the statement that
// reads its rows under the dialog's filters. A search text that is a number searches the record number of the
// kind (personnel number, client number, invoice number, task number), any other text the names. Every value
// from the dialog is a bound parameter; only the program's own extra condition (FilterSQL) is SQL text.
#include "ui/lists/HLFuncsTreeColumns.h"
#include "ui/lists/HLFuncsTreeSQL.h"
#include "ui/lists/HLFuncsTreeTypes.h"

#include <string>

namespace hl {

enum class THLPickerDialogKind { Workgroup, Contact, Invoice, User, Client, Todo };

struct THLPickerDialogFilter {
    std::string Searchtext;
    std::string FilterSQL;        // user: the caller's extra condition (never user input)
    std::string ClientNr;         // contact, invoice: the filter client
    std::string ProjectNr;        // user: the project's users; task: the project's tasks
    std::string ExcludeProjectNr; // user: the users of this project are left out
    std::string WorkgroupNr;      // user: the members of the workgroup
    std::string CategoryNr;       // client: the client category; task: the task category
    bool OnlyActive = true;       // client: active clients only
    bool OnlyOpen = true;         // invoice: due (unpaid) invoices only
    bool OnlyClientsHavingProjects = false;
    int Securitylevel = 0; // the logged-in user's (clients, contacts)
};

// The key column (first) and the columns the dialog's list shows.
struct THLPickerDialogList {
    std::string KeyField;
    std::string Objectname; // plural, for the empty-list text and the count label
    THLTreeColumns Columns;
};

THLPickerDialogList HLPickerDialogList(THLPickerDialogKind kind);
THLListSQL HLBuildPickerDialogSQL(THLPickerDialogKind kind, const THLPickerDialogFilter& filter);

} // namespace hl
