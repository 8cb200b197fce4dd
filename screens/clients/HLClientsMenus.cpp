/*
 * Builds the menus of the client list and registers the commands behind them. A menu item carries
 * a command id and a data string; the command of that id reads the string and either sets a filter
 * and rereads the list, or writes to the selected clients. Menus are built by functions when asked
 * for, so check marks and enabled states follow the current filters, rights and services. The
 * commands refer to the list and the binding, which must outlive them, but hold copies of the
 * services.
 */
#include "screens/clients/HLClientsMenus.h"
#include "screens/clients/HLClientsRecordCommands.h"
#include "screens/clients/HLClientsSelections.h"

#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "model/HLFuncsFieldSetters.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"

#include <algorithm>
#include <functional>
#include <map>

namespace hl {

namespace {

// Runs the query; the rows through the function. A failure shows the database's error and keeps the rows so far.
template <class Row> void Each(THLADConnection& c, const std::string& sql, const THLDBParams& params, Row row) {
    THLADQuery q(&c);
    q.SQL = sql;
    q.Params = params;
    try {
        // The try block spans opening, stepping and the row function, so an exception in any of
        // them ends the loop; callers then build their menu from the rows already delivered.
        for (q.Open(); !q.Eof(); q.Next()) row(q);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
    }
}

// The rows a command acts on: the selected clients, or the focused row when none is selected. With
// three clients selected and the focus on a fourth, only the three are returned. The pointers
// refer to the core's nodes, so they are for immediate use and not to be kept across a reread.
std::vector<const THLTreeNode*> SelectedClients(const TqdHLListCore& core) {
    std::vector<const THLTreeNode*> rows;
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Kind == ntclClient && node->Selected && !node->Key.empty()) rows.push_back(node);
    if (rows.empty())
        if (const THLTreeNode* focused = HLClientsFindByNr(core.Nodes(), core.FocusedKey())) rows.push_back(focused);
    return rows;
}

// Null when nothing is focused or the focused row is not a client, so callers test the result
// before they use the record.
const TClientRec* FocusedClient(const TqdHLListCore& core) {
    const THLTreeNode* node = HLClientsFindByNr(core.Nodes(), core.FocusedKey());
    return node && node->Kind == ntclClient ? HLClientRecOf(node) : nullptr;
}

// The order of the names is the priority: with phone1 empty and both phone2 and mobile filled,
// phone2 is returned. An empty result means that every listed field was empty.
std::string FirstOf(THLADQuery& q, std::initializer_list<const char*> fields) {
    for (const char* f : fields) {
        const std::string v = q.FieldByName(f).AsString();
        if (!v.empty()) return v;
    }
    return std::string();
}

} // namespace

// The first item carries empty data and lifts the filter; then follows one item per currency
// symbol in use by the clients and, if asked, by the price tables. current is the filtered lcid, 0
// for no filter.
THLMenuItems HLClientsCurrencyMenu(THLADConnection& connection, int current, bool pricetables) {
    THLMenuItems items{HLMenuItem("Alle Anzeigen", pmcclFilterCurrency, std::string(), current == 0, 1)};
    // The map sorts the items by symbol and keeps one entry for each: emplace does not overwrite,
    // so when two lcids share a symbol the one read first stays, and clients are read before price
    // tables.
    std::map<std::string, int> bySymbol;
    THLDBParams p;
    p.Add("emptyguid", Variant(std::string(HLEmptyGuid)));
    // Counts only clients whose pricetable_id_nr is the empty GUID. The second query embeds this
    // statement in its NOT IN, which is why both bind the same parameter. The test currency_lcid >
    // 0 also keeps nulls out of that set; a single null there would make NOT IN match no row.
    const std::string clients = "select currency_lcid from clients where storniert is null and currency_lcid > 0 and "
                                "pricetable_id_nr = :emptyguid group by currency_lcid";
    const auto add = [&](THLADQuery& q) {
        const int lcid = static_cast<int>(q.FieldByName("currency_lcid").AsInteger());
        const std::string symbol = HLGetCurrency(lcid);
        if (!symbol.empty()) bySymbol.emplace(symbol, lcid);
    };
    Each(connection, clients, p, add);
    if (pricetables)
        Each(connection,
             "select currency_lcid from pricetables where storniert is null and currency_lcid > 0 and currency_lcid "
             "not in (" +
                 clients + ") group by currency_lcid",
             p, add);
    for (const auto& [symbol, lcid] : bySymbol)
        items.push_back(HLMenuItem(symbol, pmcclFilterCurrency, std::to_string(lcid), lcid == current, 1));
    return items;
}

THLMenuItems HLClientsOptionsMenu(TqdHLTreeClientsFilterProjectAssignments current) {
    return {HLMenuItem("Alle Kunden anzeigen", pmcclOptionsSetShowAllClients, std::string(), current == hlfsasAll, 1),
            HLMenuSeparator(),
            HLMenuItem("Nur Kunden mit Projekten", pmcclOptionsSetShowOnlyClientsWithProjects, std::string(),
                       current == hlfsasProjectsAssigned, 1)};
}

THLMenuItems HLClientsDateFilterMenu(TqdHLTreeFilterDate current, bool userdefined) {
    // The order of the entries fixes their command ids: command counts up from pmcclFilterDateAll,
    // and HLClientsAddMenuCommands registers the ranges by the same offsets. "Letzter Monat" is
    // the seventh entry, so its id is pmcclFilterDateAll + 6. An entry inserted only here would
    // shift all later captions onto the wrong range.
    const std::pair<const char*, TqdHLTreeFilterDate> ranges[] = {
        {"Alle anzeigen", hlfdDateAll},           {"Heute", hlfdDateToday},
        {"Gestern", hlfdDateYesterday},           {"Diese Woche", hlfdDateThisWeek},
        {"Letzte Woche", hlfdDateLastWeek},       {"Dieser Monat", hlfdDateThisMonth},
        {"Letzter Monat", hlfdDateLastMonth},     {"Dieses Quartal", hlfdDateThisQuarter},
        {"Letztes Quartal", hlfdDateLastQuarter}, {"Dieses Jahr", hlfdDateThisYear},
        {"Letztes Jahr", hlfdDateLastYear},
    };
    THLMenuItems items;
    int command = pmcclFilterDateAll;
    for (const auto& [caption, range] : ranges) {
        items.push_back(HLMenuItem(caption, command++, std::string(), current == range, 3));
        if (range == hlfdDateAll || range == hlfdDateLastMonth || range == hlfdDateLastQuarter)
            items.push_back(HLMenuSeparator());
    }
    if (userdefined) {
        items.push_back(HLMenuSeparator());
        items.push_back(
            HLMenuItem("Freie Eingabe", pmcclFilterDateUserdefined, std::string(), current == hlfdDateUserdefined, 3));
    }
    return items;
}

THLMenuItems HLClientsPhoneItems(THLADConnection& connection, const std::string& client_nr) {
    THLMenuItems items;
    // An invalid or empty GUID gives no items and costs no query; the context menu then shows its
    // parent entry disabled.
    if (!IsValidGUID(client_nr) || client_nr == HLEmptyGuid) return items;
    THLDBParams p;
    p.Add("nr", Variant(client_nr));
    Each(connection,
         "select contact_nr,contacttype,description,name,firstname,phone1,phone2,mobile,salutation,title from "
         "contacts where client_nr = :nr and storniert is null and (phone1 is not null or phone2 is not null or "
         "mobile is not null) order by name, description",
         p, [&](THLADQuery& q) {
             const std::string number = FirstOf(q, {"phone1", "phone2", "mobile"});
             // The statement excludes only nulls, so a contact whose fields hold empty strings
             // still arrives and is dropped here.
             if (number.empty()) return;
             const int type = static_cast<int>(q.FieldByName("contacttype").AsInteger());
             // The data packs two values as "<number>;<contact_nr>"; the pmcclPhoneCall command
             // splits them at the first semicolon.
             items.push_back(HLMenuItem(
                 HLBuildContactnameDescription(type, q.FieldByName("description").AsString(),
                                               q.FieldByName("name").AsString(), q.FieldByName("firstname").AsString(),
                                               static_cast<int>(q.FieldByName("salutation").AsInteger()),
                                               q.FieldByName("title").AsString()),
                 pmcclPhoneCall, number + ";" + q.FieldByName("contact_nr").AsString(), false, 0, type));
         });
    return items;
}

// Works like HLClientsPhoneItems, but the data is the bare address, email1 before email2, to which
// the pmcclWriteEmail command adds the mailto: prefix.
THLMenuItems HLClientsEmailItems(THLADConnection& connection, const std::string& client_nr) {
    THLMenuItems items;
    if (!IsValidGUID(client_nr) || client_nr == HLEmptyGuid) return items;
    THLDBParams p;
    p.Add("nr", Variant(client_nr));
    Each(connection,
         "select contact_nr,contacttype,description,name,firstname,email1,email2,salutation,title from contacts "
         "where client_nr = :nr and storniert is null and (email1 is not null or email2 is not null) order by name, "
         "description",
         p, [&](THLADQuery& q) {
             const std::string address = FirstOf(q, {"email1", "email2"});
             if (address.empty()) return;
             const int type = static_cast<int>(q.FieldByName("contacttype").AsInteger());
             items.push_back(HLMenuItem(
                 HLBuildContactnameDescription(type, q.FieldByName("description").AsString(),
                                               q.FieldByName("name").AsString(), q.FieldByName("firstname").AsString(),
                                               static_cast<int>(q.FieldByName("salutation").AsInteger()),
                                               q.FieldByName("title").AsString()),
                 pmcclWriteEmail, address, false, 0, type));
         });
    return items;
}

// Offers the active contacts of one client, with the contact's number as data. current is the
// number that gets the check mark, and selected is how many clients the choice will be applied to.
THLMenuItems HLClientsMainContactItems(THLADConnection& connection, const std::string& client_nr,
                                       const std::string& current, int selected, bool canEdit) {
    THLMenuItems items;
    THLDBParams p;
    p.Add("nr", Variant(client_nr));
    Each(connection,
         "select distinct contact_nr,firstname,name,salutation,title  from contacts where active = 1 and storniert "
         "is null  and client_nr = :nr order by name,firstname",
         p, [&](THLADQuery& q) {
             const std::string nr = q.FieldByName("contact_nr").AsString();
             THLMenuItem item = HLMenuItem(
                 HLBuildContactnameShort(q.FieldByName("firstname").AsString(), q.FieldByName("name").AsString(),
                                         static_cast<int>(q.FieldByName("salutation").AsInteger()),
                                         q.FieldByName("title").AsString()),
                 pmcclSetMaincontact, nr, nr == current);
             // For a single client the present main contact is disabled, because choosing it would
             // change nothing. With two or more selected it stays available, since the other
             // clients may have a different one. Without the edit right no item is enabled.
             item.Enabled = canEdit && (nr != current || selected >= 2);
             items.push_back(item);
         });
    return items;
}

THLMenuItems HLClientsMainWorkgroupItems(THLADConnection& connection, const std::string& current, int selected,
                                         bool canEdit) {
    THLMenuItems items;
    Each(connection,
         "select workgroup_nr,groupname,isdefault  from workgroups where storniert is null order by groupname ",
         THLDBParams(), [&](THLADQuery& q) {
             const std::string nr = q.FieldByName("workgroup_nr").AsString();
             std::string caption = q.FieldByName("groupname").AsString();
             // The mark goes into the caption only; the data stays the plain number, which is what
             // the command writes.
             if (q.FieldByName("isdefault").AsInteger() > 0) caption += " [Standard]";
             THLMenuItem item = HLMenuItem(caption, pmcclSetMainWorkgroup, nr, nr == current);
             item.Enabled = canEdit && (nr != current || selected >= 2);
             items.push_back(item);
         });
    return items;
}

namespace {

// Writes the value to every selected client through the setter; each client written takes the value into its record
// and the column's text in place. The number of clients written.
int SetForSelectedClients(TqdHLTreeClientsBase& list, TqdHLListCore& core, const std::string& value,
                          const std::string& name, int column,
                          bool (*setter)(const THLSetterContext&, const std::string&, const std::string&),
                          const std::function<void(TClientRec&)>& apply) {
    // An empty value stops here, so these commands can replace a main contact or workgroup but not
    // clear it.
    if (!core.Connection || value.empty()) return 0;
    int changed = 0;
    for (const THLTreeNode* node : SelectedClients(core)) {
        // The setter comes before any change to the row. If it returns false, that row keeps its
        // old text and the loop goes on with the next client; clients already written stay written
        // and counted.
        if (!setter(THLSetterContext{*core.Connection, list.User()}, node->Key, value)) continue;
        core.ChangeNode(*node, [&](THLTreeNode& n) {
            if (TClientRec* rec = HLClientRecOf(&n)) apply(*rec);
            // Rows may hold fewer values than the column's index needs: with column 5 a row must
            // have at least six. In a shorter row the record is still updated and only the text is
            // skipped.
            if (n.Values.size() > static_cast<std::size_t>(column)) n.Values[static_cast<std::size_t>(column)] = name;
        });
        ++changed;
    }
    return changed;
}

} // namespace

// The name is looked up once before the loop and put into every changed row, so the list needs no
// reread. Returns the number of clients changed, 0 without a connection or a contact number.
int HLClientsSetMainContact(TqdHLTreeClientsBase& list, TqdHLListCore& core, const std::string& contact_nr) {
    if (!core.Connection || contact_nr.empty()) return 0;
    const std::string name = HLGetContactnameShort(contact_nr, core.Connection);
    return SetForSelectedClients(list, core, contact_nr, name, hlclContactname, SetClientMainContact,
                                 [&](TClientRec& rec) {
                                     rec.maincontact_nr = contact_nr;
                                     rec.contactname = name;
                                 });
}

int HLClientsSetMainWorkgroup(TqdHLTreeClientsBase& list, TqdHLListCore& core, const std::string& workgroup_nr) {
    if (!core.Connection || workgroup_nr.empty()) return 0;
    const std::string name = HLGetWorkgroupname(list.User(), workgroup_nr, core.Connection);
    return SetForSelectedClients(list, core, workgroup_nr, name, hlclMainworkgroup, SetClientWorkgroup,
                                 [&](TClientRec& rec) {
                                     rec.workgroup_nr = workgroup_nr;
                                     rec.workgroupname = name;
                                 });
}

// Appends to commands without looking for ids already there, so a second call on the same vector
// would register everything twice. Services assigned after the call do not reach the commands.
void HLClientsAddMenuCommands(THLListCommands& commands, TqdHLTreeClientsBase& list, THLClientsListBinding& binding,
                              const THLClientsCommandServices& services) {
    const auto hidden = [](int id) {
        THLListCommand c = HLListCommand({}, id, "", "", -1, hlcpNone);
        return c;
    };
    // The project-assignment options, offered to a user who may see clients without assigned projects.
    if (list.HasRight(hlrights::ClientsVisibleWithoutProject)) {
        THLListCommand options =
            HLListCommand({}, pmcclOptionsOpenPopupMenu, "Optionen", "Optionen", 172, hlcpFilterToolbar);
        options.Style = hlcsDropDown;
        options.Image = [&list](const TqdHLListCore&, const THLListCommand&) {
            return list.FilterProjectAssignments != hlfsasAll ? 269 : 172;
        };
        options.Menu = [&list](const TqdHLListCore&) { return HLClientsOptionsMenu(list.FilterProjectAssignments); };
        commands.push_back(options);
    }
    const std::pair<int, TqdHLTreeClientsFilterProjectAssignments> assignments[] = {
        {pmcclOptionsSetShowAllClients, hlfsasAll},
        {pmcclOptionsSetShowOnlyClientsWithOwnProjects, hlfsasProjectsAssignedOwn},
        {pmcclOptionsSetShowOnlyClientsWithProjects, hlfsasProjectsAssigned},
    };
    for (const auto& [id, value] : assignments) {
        THLListCommand c = hidden(id);
        // The init-capture gives each command its own copy of the value, which stays valid after
        // the loop. The filter is set before Read so that the reread sees the new value.
        c.Run = [&list, value = value](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            list.FilterProjectAssignments = value;
            core.Read();
        };
        commands.push_back(c);
    }

    // The currency filter.
    THLListCommand currency =
        HLListCommand({}, pmcclFilterCurrencyOpenPopupMenu, "Währung", "Filter auf Währung", -1, hlcpFilterToolbar);
    currency.Style = hlcsDropDown;
    currency.Visible = [&list](const TqdHLListCore&) { return list.OptionsExt.Contains(hloeclShowFilterCurrency); };
    currency.Caption = [&list](const TqdHLListCore&, const THLListCommand&) {
        return list.FilterCurrency != 0 ? "Währung (" + list.FilterCurrencyText() + ")" : std::string("Währung");
    };
    currency.Menu = [&list](const TqdHLListCore& core) {
        // The items come from a query, so without a connection the menu is empty. Currencies of
        // price tables join only while the PricetablesActive switch is on.
        return core.Connection
                   ? HLClientsCurrencyMenu(*core.Connection, list.FilterCurrency, list.Env.Switches().PricetablesActive)
                   : THLMenuItems{};
    };
    commands.push_back(currency);
    THLListCommand setCurrency = hidden(pmcclFilterCurrency);
    setCurrency.Run = [&list](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
        // Empty data comes from "Alle Anzeigen" and means 0, no filter; otherwise the string is
        // the lcid in decimal, so "1031" sets 1031. For text that does not start with a number
        // atoi gives 0, which lifts the filter too.
        list.FilterCurrency = data.empty() ? 0 : std::atoi(data.c_str());
        core.Read();
    };
    commands.push_back(setCurrency);

    // The creation-date filter.
    THLListCommand date = HLListCommand({}, pmcclFilterDateOpenPopupmenu, "Erstellungsdatum",
                                        "Filter auf Erstellungsdatum", 16, hlcpFilterToolbar);
    date.Style = hlcsDropDown;
    date.Visible = [&list](const TqdHLListCore&) { return list.OptionsExt.Contains(hloeclShowDateFilter); };
    date.Image = [&list](const TqdHLListCore&, const THLListCommand&) { return HLFilterDateImage(list.FilterDate()); };
    date.Menu = [&list](const TqdHLListCore&) {
        return HLClientsDateFilterMenu(list.FilterDate(), list.OptionsExt.Contains(hloeclShowDateFilterUserdefined));
    };
    commands.push_back(date);
    // The index in this array must match both the id offset from pmcclFilterDateAll and the order
    // in HLClientsDateFilterMenu. hlfdDateToday at index 1 gets the id right after
    // pmcclFilterDateAll; hlfdDateUserdefined at index 11 requires pmcclFilterDateUserdefined to
    // lie 11 above it.
    const TqdHLTreeFilterDate ranges[] = {hlfdDateAll,       hlfdDateToday,       hlfdDateYesterday,
                                          hlfdDateThisWeek,  hlfdDateLastWeek,    hlfdDateThisMonth,
                                          hlfdDateLastMonth, hlfdDateThisQuarter, hlfdDateLastQuarter,
                                          hlfdDateThisYear,  hlfdDateLastYear,    hlfdDateUserdefined};
    for (int i = 0; i < 12; ++i) {
        THLListCommand c = hidden(pmcclFilterDateAll + i);
        c.Run = [&list, range = ranges[i]](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            list.SetFilterDate(range);
            core.Read();
        };
        commands.push_back(c);
    }

    // The state filter: set through its command with the state as data (the drop-down has no items of its own).
    THLListCommand state =
        HLListCommand({}, pmcclFilterStatusOpenPopupmenu, "Status", "Filter auf Status", 35, hlcpFilterToolbar);
    state.Style = hlcsDropDown;
    state.Visible = [&list](const TqdHLListCore&) { return list.OptionsExt.Contains(hloeclShowFilterStatus); };
    state.Menu = [](const TqdHLListCore&) { return THLMenuItems{}; };
    commands.push_back(state);
    THLListCommand setState = hidden(pmcclFilterState);
    setState.Run = [&list](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
        const int value = data.empty() ? 0 : std::atoi(data.c_str());
        // The number is checked before the cast: one outside the enumerators' range falls back to
        // hlfsclAll instead of becoming a state the list does not know.
        list.FilterState = value >= hlfsclAll && value <= hlfsclChristmascardlist
                               ? static_cast<TqdHLTreeClientsFilterState>(value)
                               : hlfsclAll;
        core.Read();
    };
    commands.push_back(setState);

    // The import/export drop-down.
    THLListCommand io =
        HLListCommand({}, pmcclImportExportOpenPopupmenu, "Import/Export", "Import/Export", 44, hlcpMainToolbar);
    io.Style = hlcsDropDown;
    // Either right is enough to show the drop-down, and the menu below leaves out the half that is
    // not allowed. hlopActionDisabledExport hides all of it, the import included.
    io.Visible = [&list](const TqdHLListCore& core) {
        return (list.HasRight(hlrights::ExportData) || list.HasRight(hlrights::ImportData)) &&
               !core.HasOption(hlopActionDisabledExport);
    };
    io.Menu = [&list, &binding, services](const TqdHLListCore& core) {
        THLMenuItems items;
        if (list.HasRight(hlrights::ImportData)) {
            THLMenuItem import = HLMenuItem("Kundenimport", -1, std::string(), false, 0, 44);
            import.Items.push_back(HLMenuItem("Textdatei (.csv)", pmcclImportCSV, std::string(), false, 0, 7));
            import.Items.back().Enabled = services.ImportCSV.has_value();
            if (services.ImportOutlook)
                import.Items.push_back(HLMenuItem("Mailablage", pmcclImportOutlook, std::string(), false, 0, 68));
            if (services.ImportVCards)
                import.Items.push_back(HLMenuItem("vCard (.vcf)", pmcclImportVCF, std::string(), false, 0, 31));
            items.push_back(import);
        }
        if (list.HasRight(hlrights::ExportData)) {
            THLMenuItem exports = HLMenuItem("Kundenexport", -1, std::string(), false, 0, 45);
            // The export works from the statement of the last read, so it needs that statement and
            // at least one loaded row; otherwise the formats are shown disabled.
            const bool rows = !binding.LastRead.SQL.empty() && !core.Nodes().Empty();
            exports.Items.push_back(HLMenuItem("Textdatei (.csv)", pmcclExportToCSV, std::string(), false, 0, 7));
            exports.Items.back().Enabled = rows;
            exports.Items.push_back(HLMenuItem("XML-Datei (.xml)", pmcclExportToXML, std::string(), false, 0, 69));
            exports.Items.back().Enabled = rows;
            if (services.UseExcel) {
                exports.Items.push_back(HLMenuItem("Excel (.xlsx)", pmcclExportToExcel, std::string(), false, 0, 70));
                exports.Items.back().Enabled = rows;
            }
            items.push_back(exports);
        }
        return items;
    };
    commands.push_back(io);
    THLListCommand importCsv = hidden(pmcclImportCSV);
    importCsv.Run = [import = services.ImportCSV](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        // The list is reread only when the import returns true; otherwise the loaded rows stay as
        // they are.
        if (import && (*import)()) core.Read();
    };
    commands.push_back(importCsv);

    // Calls, e-mails, main contact and main workgroup (items of the context menu with their data).
    THLListCommand call = hidden(pmcclPhoneCall);
    call.Run = [dial = services.Dial](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
        const TClientRec* rec = FocusedClient(core);
        // "12345;N1" is split into the number 12345 and the contact N1. Without a semicolon
        // substr(0, npos) takes the whole string as the number, and the contact stays empty.
        const auto semicolon = data.find(';');
        if (dial && rec && !data.empty())
            (*dial)(rec->client_nr, semicolon == std::string::npos ? std::string() : data.substr(semicolon + 1),
                    data.substr(0, semicolon));
    };
    commands.push_back(call);
    THLListCommand mail = hidden(pmcclWriteEmail);
    mail.Run = [open = services.OpenFile](TqdHLListCore&, const THLListCommand&, const std::string& data) {
        // Data with a line break is dropped, because it cannot be a single mailto: address.
        if (!data.empty() && data.find_first_of("\r\n") == std::string::npos) open("mailto:" + data);
    };
    commands.push_back(mail);
    THLListCommand contact = hidden(pmcclSetMaincontact);
    contact.Run = [&list](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
        HLClientsSetMainContact(list, core, data);
    };
    commands.push_back(contact);
    THLListCommand workgroup = hidden(pmcclSetMainWorkgroup);
    workgroup.Run = [&list](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
        HLClientsSetMainWorkgroup(list, core, data);
    };
    commands.push_back(workgroup);

    // The function is stored in the binding it refers to, so a copy of the binding would still
    // build its menu from this one. It reads rights, focus and selection when called, not now.
    binding.ContextMenuOf = [&list, &binding, services](const TqdHLListCore& core, int column) {
        return HLClientsContextMenu(list, binding, core, services, column);
    };
}

// In the main contact and main workgroup columns a user who may edit gets only the choices for
// that column, provided a client is focused. Other columns, and lists or users barred from
// editing, get the general menu.
THLMenuItems HLClientsContextMenu(const TqdHLTreeClientsBase& list, const THLClientsListBinding& binding,
                                  const TqdHLListCore& core, const THLClientsCommandServices& services, int column) {
    const bool ro = core.ReadOnly;
    const TClientRec* rec = FocusedClient(core);
    const bool canEdit = list.HasRight(hlrights::EditClient);
    const bool editing = rec && !ro && !core.HasOption(hlopActionDisabledEdit) && canEdit;
    // A focused client counts as one when nothing is selected. A value of 2 or more lets the
    // current contact or workgroup be chosen again for the whole selection.
    const int selected = static_cast<int>(SelectedClients(core).size());
    if (editing && core.Connection && column == hlclContactname)
        return HLClientsMainContactItems(*core.Connection, rec->client_nr, rec->maincontact_nr, selected, canEdit);
    if (editing && core.Connection && column == hlclMainworkgroup)
        return HLClientsMainWorkgroupItems(*core.Connection, rec->workgroup_nr, selected, canEdit);
    // Takes the enabled state and the shortcut from the registered command, so both follow the
    // command's own rules. An id without a command in the core gives a disabled item; visibility
    // is up to the caller.
    const auto item = [&core](const std::string& caption, int id, int image, bool visible = true) {
        THLMenuItem m = HLMenuItem(caption, id, std::string(), false, 0, image);
        m.Visible = visible;
        const THLListCommand* c = core.FindCommand(id);
        m.Enabled = c && core.CommandEnabled(*c);
        if (c) m.Shortcut = c->Shortcut;
        return m;
    };
    THLMenuItems items;
    // Without the edit right the same command is offered as "&Öffnen". It is hidden when no
    // OpenClient is bound, the view right is missing or the list is read-only.
    THLMenuItem edit = item(canEdit ? "&Bearbeiten" : "&Öffnen", pmcclEdit, 2,
                            binding.OpenClient && list.HasRight(hlrights::ViewClients) && !ro);
    edit.Default = true;
    items.push_back(edit);
    items.push_back(HLMenuSeparator());
    items.push_back(item("&Neuer Kunde", pmcclNew, 0,
                         binding.OpenClient && !core.HasOption(hlopActionDisabledNew) &&
                             list.HasRight(hlrights::NewClient) && !ro));
    items.push_back(item("&Löschen", pmcclDelete, 1,
                         !core.HasOption(hlopActionDisabledDelete) && list.HasRight(hlrights::DeleteClient) && !ro));
    items.push_back(HLMenuSeparator());
    for (THLMenuItem& m : HLClientsSelectionContextItems(list, core, services)) items.push_back(std::move(m));
    if (core.HasOption(hlopCheckboxSupport)) {
        items.push_back(item("Alle auswählen", pmcclCheckAll, -1));
        items.push_back(item("Alle abwählen", pmcclUnCheckAll, -1));
        items.push_back(HLMenuSeparator());
    }
    for (THLMenuItem& m : HLClientsRecordContextItems(list, core, services)) items.push_back(std::move(m));
    if (list.OptionsExt.Contains(hloeclShowItemEmaillist)) {
        items.push_back(item("E-Mail-Verteiler erstellen", pmcclEmailVerteiler, -1));
        items.push_back(HLMenuSeparator());
    }
    if (list.OptionsExt.Contains(hloeclShowItemPhoneCall)) {
        THLMenuItem phone = HLMenuItem("Anrufen", -1, std::string(), false, 0, 25);
        // The contacts are queried while the menu is being built, for the focused client only.
        // Without a client, connection, dial service or phone number the submenu stays empty, and
        // the entry is shown disabled rather than left out.
        if (rec && core.Connection && services.Dial)
            phone.Items = HLClientsPhoneItems(*core.Connection, rec->client_nr);
        phone.Enabled = !phone.Items.empty();
        items.push_back(phone);
        items.push_back(HLMenuSeparator());
    }
    if (list.OptionsExt.Contains(hloeclShowItemWriteEmail)) {
        THLMenuItem mail = HLMenuItem("E-Mail schreiben", -1, std::string(), false, 0, 26);
        // Unlike the call entry this one depends on no service; it needs only a focused client and
        // a connection.
        if (rec && core.Connection) mail.Items = HLClientsEmailItems(*core.Connection, rec->client_nr);
        mail.Enabled = !mail.Items.empty();
        items.push_back(mail);
    }
    if (services.Print)
        items.push_back(item("Liste &drucken", pmcclPrint, 3,
                             list.HasRight(hlrights::ViewClients) && !core.HasOption(hlopActionDisabledPrint)));
    // The blocks above add their separators without knowing whether a neighbouring block was left
    // out, so two can end up side by side. The clean-up needs the complete list and therefore
    // comes last.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

} // namespace hl
