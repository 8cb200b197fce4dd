#pragma once
// The client list's commands that reach beyond the list: a new invoice of the client (plain, from its open project
// items, from a billing period) with its drop-down, a reminder on the client, the status report, the client import
// of vCard files and the XML export of the listed clients. What each opens is given by the holding form
// (THLClientsCommandServices); the list decides when a command is offered and enabled.
#include "screens/clients/HLClientsCommands.h"

#include <string>

namespace hl {

enum : int {
    pmcclPrint = 3,
    pmcclSendStatusReportByEmail = 21,
    pmcclWriteInvoiceOpenPopupMenu = 52,
    pmcclWriteInvoice = 53,
    pmcclWriteInvoiceOpenProjectItems = 54,
    pmcclWriteInvoiceDateRange = 55,
    pmcclImportVCF = 59,
    pmcclExportToXML = 61,
    pmcclReminderAdd = 64,
};

// The focused client row's client (not the all-clients row); empty without one.
std::string HLClientsFocusedClientNr(const TqdHLListCore& core);

// Adds the invoice, reminder, status report, vCard import and XML export commands to the table.
void HLClientsAddRecordCommands(THLListCommands& commands, TqdHLTreeClientsBase& list, THLClientsListBinding& binding,
                                const THLClientsCommandServices& services);
// The drop-down of the invoice button: "Neue Rechnung schreiben", "Neu aus offenen Projektleistungsposten", "Neu aus
// Abrechnungszeitraum", each enabled on a client row.
THLMenuItems HLClientsInvoiceMenu(const TqdHLListCore& core);
// The context menu's part for them: "Erinnerung hinzufügen" (with the reminder command given) and "Statusreport per
// E-Mail" (with the option), each followed by a separator.
THLMenuItems HLClientsRecordContextItems(const TqdHLTreeClientsBase& list, const TqdHLListCore& core,
                                         const THLClientsCommandServices& services);

} // namespace hl
