#pragma once
// The first commands of the client list's commands table: reading again, checking every
// client or none, the grouping drop-down, the client import of the address book, the exports and the e-mail
// distribution list. The table gives the
// toolbar, the menus and the keys.
#include "core/HLEvent.h"
#include "core/HLHook.h"
#include "core/qdFuncsShell.h"
#include "screens/clients/HLClientsExport.h"
#include "screens/clients/HLContactListKind.h"
#include "screens/clients/HLTreeClients.h"
#include "ui/lists/HLFuncsTreeCommands.h"

#include <functional>
#include <optional>
#include <string>

namespace hl {

// The command identifiers (the toolbar buttons' and menu items' tags).
enum TqdHLTreeClientsPopupmenuCommand : int {
    pmcclNew = 0,
    pmcclEdit = 1,
    pmcclDelete = 2,
    pmcclRefresh = 4,
    pmcclCollapseAll = 5,
    pmcclExpandAll = 6,
    pmcclCheckAll = 15,
    pmcclUnCheckAll = 16,
    pmcclGroupByOpenPopupmenu = 26,
    pmcclGroupByNone = 27,
    pmcclGroupByAlphabet = 28,
    pmcclGroupByClientCategory = 29,
    pmcclGroupByRelationState = 30,
    pmcclGroupBySecurityLevel = 31,
    pmcclGroupByMainWorkgroup = 32,
    pmcclGroupByCurrency = 33,
    pmcclGroupByUserdef = 34,
    pmcclImportOutlook = 58,
    pmcclExportToCSV = 60,
    pmcclExportToExcel = 62,
    pmcclEmailVerteiler = 68,
};

// What the commands reach beyond the list.
struct THLClientsCommandServices {
    // Puts a text on the clipboard; by default the desktop's.
    THLHook<void(const std::string&)> CopyToClipboard = HLCopyTextToClipboard;
    // Opens the written export or a mail address; by default the desktop's program for it (ShellOpen).
    std::function<void(const std::string& file)> OpenFile = [](const std::string& file) { ShellOpen(file); };
    THLClientsExportContext Export;
    bool UseExcel = true; // the user setting: the workbook export is offered
    // The client import of the address book (ShowClientsImportOutlook); true when it imported. Absent: no command.
    std::optional<THLHook<bool()>> ImportOutlook;
    // The client import of a text file (ShowClientsImportCSV); true when it imported. Absent: disabled.
    std::optional<THLHook<bool()>> ImportCSV;
    // Dials the number for the client and contact (the telephony's dial); absent: no telephone items.
    THLContactDial Dial;
    // A new note for the client (the note dialog, given with the notes module); true when one was saved. Absent:
    // no note command.
    std::optional<THLHook<bool(const std::string& client_nr)>> NewNote;
    bool QuickStartActive = false; // the user's quick start: the quick-start project command
    // The client import of vCard files (ImportClientsFromVCards); the number of files imported. Absent: no command.
    std::optional<THLHook<int()>> ImportVCards;
    // A new invoice of the client (the invoice dialog, given with the invoice module): command is
    // pmcclWriteInvoice, pmcclWriteInvoiceOpenProjectItems or pmcclWriteInvoiceDateRange. Absent: no invoice
    // commands.
    std::optional<THLHook<bool(const std::string& client_nr, int command)>> NewInvoice;
    // A new reminder on the client with its object text (the reminder dialog, given with the reminders module).
    // Absent: no reminder command.
    std::optional<THLHook<bool(const std::string& client_nr, const std::string& objecttext)>> NewReminder;
    // The holding form's print event with the focused client (empty without one); true when printed. The list has
    // no printout of its own: without the event it offers no print command.
    THLEvent<bool(const std::string& client_nr)> Print;
};

// Deletes the selected clients (the focused one without a selection): the question, the delete code, for a client
// with projects the question naming them (No skips that client), then each client with its dependants and
// reminders in one transaction; every deleted client is broadcast as deleted (the list removes its row). True when
// the last handled client was deleted.
bool HLClientsDeleteSelected(TqdHLTreeClientsBase& list, TqdHLListCore& core, bool ask);

// Whether new and edit may run now: new with the rights to create and edit clients, edit on a client row with the
// right to see clients; neither on a read-only list, with the action switched off or without the client dialog.
bool HLClientsCanCreate(const TqdHLTreeClientsBase& list, const THLClientsListBinding& binding,
                        const TqdHLListCore& core);
bool HLClientsCanEdit(const TqdHLTreeClientsBase& list, const THLClientsListBinding& binding,
                      const TqdHLListCore& core);
// Runs the client dialog for a new client (the list read again focusing it when saved) or the focused client.
bool HLClientsNew(const TqdHLTreeClientsBase& list, THLClientsListBinding& binding, TqdHLListCore& core);
bool HLClientsEdit(const TqdHLTreeClientsBase& list, THLClientsListBinding& binding, TqdHLListCore& core,
                   const std::string& client_nr);

// The commands; the binding and the model must outlive the table.
THLListCommands HLClientsCommands(TqdHLTreeClientsBase& list, THLClientsListBinding& binding,
                                  THLClientsCommandServices services);
// The grouping drop-down's items: none, alphabet, main workgroup (in workgroup mode), category, relation, security
// level, currency, then each defined and shown user field (data: its number); the current grouping checked.
THLMenuItems HLClientsGroupByMenu(const TqdHLTreeClientsBase& list);

} // namespace hl
