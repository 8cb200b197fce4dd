/*
 * Builds the client list's record commands (invoice, reminder, status report, vCard import, XML
 * export) and the menu items that lead to them. HLClientsAddRecordCommands puts entries with their
 * own Visible, Enabled and Run functions into the command table, and the context menu later finds
 * those entries by id to copy their state. The commands that act on one client all go through
 * HLClientsFocusedClientNr, where an empty result means that no client is focused. The lambdas
 * hold the list and the binding by reference, so both must live as long as the table.
 */
#include "screens/clients/HLClientsRecordCommands.h"
#include "screens/clients/HLClientsMenus.h"
#include "screens/clients/HLClientsRows.h"
#include "screens/clients/HLClientsSelections.h"

#include "data/HLDBRightNames.h"

#include <algorithm>

namespace hl {

namespace {

bool OnClientRow(const TqdHLListCore& core) {
    return !HLClientsFocusedClientNr(core).empty();
}

} // namespace

// Looks the focused key up in the tree and reads the number from the row's record. Group rows, the
// all-clients row and a missing focus all end in the empty string, so callers need only one test.
std::string HLClientsFocusedClientNr(const TqdHLListCore& core) {
    const THLTreeNode* node = HLClientsFindByNr(core.Nodes(), core.FocusedKey());
    const TClientRec* rec = node && node->Kind == ntclClient ? HLClientRecOf(node) : nullptr;
    if (!rec || rec->client_nr.empty() || rec->client_nr == TqdHLTreeClientsBase::kAllClientsNr) return std::string();
    return rec->client_nr;
}

// The items carry the same ids as the three commands from HLClientsAddRecordCommands, and their
// enabled state rests on the same focus test, so menu and commands agree.
THLMenuItems HLClientsInvoiceMenu(const TqdHLListCore& core) {
    const bool row = OnClientRow(core);
    THLMenuItems items = {
        HLMenuItem("Neue Rechnung schreiben", pmcclWriteInvoice, std::string(), false, 0, 0),
        HLMenuItem("Neu aus offenen Projektleistungsposten", pmcclWriteInvoiceOpenProjectItems, std::string(), false, 0,
                   38),
        HLMenuItem("Neu aus Abrechnungszeitraum", pmcclWriteInvoiceDateRange, std::string(), false, 0, 74),
    };
    // The items are created disabled; one focus test made beforehand decides for all three.
    for (THLMenuItem& item : items) item.Enabled = row;
    return items;
}

THLMenuItems HLClientsRecordContextItems(const TqdHLTreeClientsBase& list, const TqdHLListCore& core,
                                         const THLClientsCommandServices& services) {
    THLMenuItems items;
    // Takes visibility, enabled state and shortcut from the command table, so the rules stay in
    // one place. An id not found in the table gives a hidden, disabled item; a command without a
    // Visible function counts as visible.
    const auto item = [&core](const char* caption, int id, int image) {
        THLMenuItem m = HLMenuItem(caption, id, std::string(), false, 0, image);
        const THLListCommand* c = core.FindCommand(id);
        m.Visible = c && (!c->Visible || c->Visible(core));
        m.Enabled = c && core.CommandEnabled(*c);
        if (c) m.Shortcut = c->Shortcut;
        return m;
    };
    if (services.NewReminder) {
        items.push_back(item("Erinnerung hinzufügen", pmcclReminderAdd, 149));
        items.push_back(HLMenuSeparator());
    }
    if (list.OptionsExt.Contains(hloeclShowItemSendStatusReport)) {
        items.push_back(item("Statusreport per E-Mail", pmcclSendStatusReportByEmail, 8));
        items.push_back(HLMenuSeparator());
    }
    return items;
}

void HLClientsAddRecordCommands(THLListCommands& commands, TqdHLTreeClientsBase& list, THLClientsListBinding& binding,
                                const THLClientsCommandServices& services) {
    // A new invoice of the focused client: the drop-down on the toolbar and its three commands.
    if (services.NewInvoice) {
        // The button itself has no Run here; its Menu function builds the drop-down anew from the
        // core it is given, so the items follow the current focus.
        THLListCommand invoice = HLListCommand({}, pmcclWriteInvoiceOpenPopupMenu, "Neue Rechnung",
                                               "Neue Rechnung für Kunde anlegen", 19, hlcpMainToolbar);
        invoice.Style = hlcsDropDown;
        invoice.Visible = [&list](const TqdHLListCore&) {
            return list.HasRight(hlrights::PricesVisible) && list.HasRight(hlrights::NewInvoice);
        };
        invoice.Menu = [](const TqdHLListCore& core) { return HLClientsInvoiceMenu(core); };
        // On the toolbar after the new note, in front of the quick start.
        const auto quick = std::find_if(commands.begin(), commands.end(),
                                        [](const THLListCommand& c) { return c.Id == pmcclQuickstartProject; });
        // The position depends on the quick start command being in the table already. If it is
        // not, find_if returns the end and the button is appended.
        commands.insert(quick, invoice);
        // These entries have no caption and no place on the toolbar, because their texts stand in
        // HLClientsInvoiceMenu. One Run body serves all three: the captured id tells the callback
        // which kind of invoice was chosen.
        for (int id : {pmcclWriteInvoice, pmcclWriteInvoiceOpenProjectItems, pmcclWriteInvoiceDateRange}) {
            THLListCommand c = HLListCommand({}, id, "", "", -1, hlcpNone);
            c.Visible = invoice.Visible;
            c.Enabled = [](const TqdHLListCore& core) { return OnClientRow(core); };
            c.Run = [id, create = services.NewInvoice](TqdHLListCore& core, const THLListCommand&, const std::string&) {
                const std::string client = HLClientsFocusedClientNr(core);
                // The focus is read again when the command runs, and without a client the callback
                // is not called.
                if (!client.empty()) (*create)(client, id);
            };
            commands.push_back(c);
        }
    }

    // A reminder on the focused client (Ctrl+R).
    if (services.NewReminder) {
        THLListCommand reminder = HLListCommand({}, pmcclReminderAdd, "Erinnerung hinzufügen", "", 149, hlcpNone);
        reminder.Shortcut = "Ctrl+R";
        reminder.Visible = [&list](const TqdHLListCore& core) {
            return !core.ReadOnly && list.HasRight(hlrights::NewReminder);
        };
        // Repeats the Visible test, so a read-only list or a missing right disables the command as
        // well as hiding it.
        reminder.Enabled = [visible = reminder.Visible](const TqdHLListCore& core) {
            return visible(core) && OnClientRow(core);
        };
        reminder.Run = [create = services.NewReminder](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            const std::string client = HLClientsFocusedClientNr(core);
            if (!client.empty())
                (*create)(client, HLClientsObjecttext(HLClientsFindByNr(core.Nodes(), core.FocusedKey())));
        };
        commands.push_back(reminder);
    }

    // The status report: a checked row or a client; what a report is lies with the holding form's command events.
    THLListCommand report = HLListCommand({}, pmcclSendStatusReportByEmail, "Statusreport per E-Mail", "", 8, hlcpNone);
    report.Visible = [&list](const TqdHLListCore& core) {
        return !core.ReadOnly && list.HasRight(hlrights::SendProjectReports);
    };
    // Either source is enough: with two clients checked and the focus on a group row the command
    // is still enabled.
    report.Enabled = [&list](const TqdHLListCore& core) { return !list.FilterGUIDS.empty() || OnClientRow(core); };
    report.Run = [](TqdHLListCore&, const THLListCommand&, const std::string&) {};
    commands.push_back(report);

    // The client import of vCard files; the list read again when one was imported.
    if (services.ImportVCards) {
        THLListCommand vcf = HLListCommand({}, pmcclImportVCF, "vCard (.vcf)", "", 31, hlcpNone);
        vcf.Visible = [&list](const TqdHLListCore&) { return list.HasRight(hlrights::ImportData); };
        vcf.Run = [import = services.ImportVCards](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            // A result of 0 leaves the list as it is and saves a new read.
            if ((*import)() > 0) core.Read();
        };
        commands.push_back(vcf);
    }

    // The XML export of the listed clients; the written file opened.
    THLListCommand xml = HLListCommand({}, pmcclExportToXML, "XML-Datei (.xml)", "", 69, hlcpNone);
    xml.Visible = [&list](const TqdHLListCore&) { return list.HasRight(hlrights::ExportData); };
    // The export works from the last read, so it needs both a statement kept in the binding and at
    // least one node in the tree. Both are looked up at call time through the reference.
    xml.Enabled = [&binding](const TqdHLListCore& core) {
        return !binding.LastRead.SQL.empty() && !core.Nodes().Empty();
    };
    xml.Run = [&binding, services](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        // With the folder "C:/Export" the name becomes "C:/Export/Kunden.xml"; without a folder
        // the export starts with an empty name. The file is opened only if there is a connection
        // and the export reports success.
        std::string file = services.Export.Folder.empty() ? std::string() : services.Export.Folder + "/Kunden.xml";
        if (core.Connection &&
            HLClientsExportToFile(*core.Connection, binding.LastRead, exXML, file, false, services.Export))
            services.OpenFile(file);
    };
    commands.push_back(xml);
}

} // namespace hl
