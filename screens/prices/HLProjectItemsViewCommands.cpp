// The project items list's commands of the times not yet booked (show them, their sum-up mode, book them, their
// time entries, a new item over the date range), the invoice and the reminder of an item, the chart, the options
// and the booking-archive filter.
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/prices/HLPricesCommandsShared.h"
#include "screens/prices/HLProjectItemsCommands.h"
#include "screens/reports/HLRPSumsList.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"

#include <algorithm>

namespace hl {

namespace {

// Adds commands to the list's command table and later builds the popup menu from that table. The
// commands are closures over two pointers, the binding with the list's state and the services
// behind the dialogs, so both must outlive the table. A drop-down button only offers entries;
// these carry the ids of hidden commands, whose Run changes the binding and then rereads the list
// or refreshes the display. Several Run functions repeat their own Enabled test, so a command
// started without its button meets the same conditions. The order in the table is also the order
// of the menu, apart from the edit command.
constexpr const char* kChartGroupingMessageGuid = "{F696292B-0B28-4F46-9F0D-A96B5C635772}";

const THLTreeNode* FocusedNode(const TqdHLListCore& core) {
    return HLProjectItemsFocusedNode(core);
}

// Null when no row has the focus or the focused row has no record, so callers test the result
// unless their Enabled test has already done so.
const TProjectItemRec* Focused(const TqdHLListCore& core) {
    const THLTreeNode* node = FocusedNode(core);
    return node ? THLProjectItemsBinding::RecOf(*node) : nullptr;
}

// Accepts null, which lets the commands pass the focused record on without a test of their own.
bool IsOpenTimeRow(const TProjectItemRec* r) {
    return r && (r->Nodetype == ntpiTimestampTotal || r->Nodetype == ntpiTimestampGrandTotal);
}

THLMenuItem Item(int command, const std::string& caption, const std::string& data, bool checked, int group) {
    return HLProjectItemsMenuItem(command, caption, data, checked, group);
}

} // namespace

// The lambdas look at rights, modules and binding flags each time they are called, so a change
// shows without rebuilding the table. Export, NewInvoice and ReminderAdd are different: whether
// they are set is tested once, here, and decides whether their command exists at all.
void HLProjectItemsAddMoreCommands(THLListCommands& commands, THLProjectItemsBinding& binding,
                                   const THLProjectItemsServices& services) {
    // Taken as pointers so that the lambdas copy an address that stays valid after this function
    // returns, as long as the two objects live.
    THLProjectItemsBinding* b = &binding;
    const THLProjectItemsServices* s = &services;
    const auto may = [s](const char* right) { return s->HasRight(right); };
    // Shared condition of the commands that create items; a read-only list, a missing right or the
    // list's own option each rule them out.
    const auto mayNew = [b, may](const TqdHLListCore& core) {
        return !b->ReadOnly && may(hlrights::NewProjectItem) && !core.HasOption(hlopActionDisabledNew);
    };
    // The toolbar buttons go in front of "Zu" and "Auf", the rest at the end.
    THLListCommands toolbar, rest;
    // Works on a copy and returns it. These commands are reached through menus or from code, so
    // they are not offered for configuration.
    const auto hidden = [](THLListCommand c) {
        c.Configurable = false;
        return c;
    };

    // --- the times not yet booked --------------------------------------------------------------------------------
    THLListCommand times = HLListCommand({}, pmcpiShowTimesToggle, "Ungebuchte Zeiten", "Ungebuchte Zeiten einblenden",
                                         61, hlcpMainToolbar);
    times.Style = hlcsCheck;
    // The user pointer is tested before it is dereferenced, so the order of the conditions
    // matters.
    times.Visible = [b, may](const TqdHLListCore&) {
        return b->ShowButtonTimestamps && may(hlrights::PricesVisible) && b->User && HLUserCanViewTimestamps(*b->User);
    };
    times.Enabled = [may](const TqdHLListCore&) { return may(hlrights::PricesVisible); };
    times.Checked = [b](const TqdHLListCore&) { return b->ShowTimestamps; };
    // Enabled is copied into the lambda at this point, so it has to be assigned before Run; a
    // later change to it would not reach the copy.
    times.Run = [b, e = times.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        if (!e(core)) return;
        b->ShowTimestamps = !b->ShowTimestamps;
        // Passing the focused key asks the list to return to the same row after reading.
        core.Read(core.FocusedKey());
    };
    toolbar.push_back(times);

    THLListCommand sumUp =
        HLListCommand({}, pmcpiOpenTimesSumUpModePopupmenu, "", "Summierung der offenen Zeiten", 77, hlcpMainToolbar);
    sumUp.Style = hlcsDropDown;
    // The button has no fixed text; its caption names the current mode and so follows each change.
    sumUp.Caption = [b](const TqdHLListCore&, const THLListCommand&) {
        return GetSumUpModeText(b->OpenTimesSumUpMode);
    };
    // Builds on the visibility of the toggle button: the mode can be chosen only while the times
    // are shown.
    sumUp.Visible = [b, v = times.Visible](const TqdHLListCore& core) { return v(core) && b->ShowTimestamps; };
    sumUp.Enabled = [b, may](const TqdHLListCore&) { return b->ShowTimestamps && may(hlrights::PricesVisible); };
    sumUp.Menu = [b, s, may](const TqdHLListCore&) {
        // The mode travels as a number in the entry's data, and the hidden command below turns it
        // back into the enum value. The entry of the current mode is checked.
        const auto mode = [b](TqdHLTreeReportingSumUpMode m, const char* caption) {
            return Item(pmcpiSetOpenTimesSumUpMode, caption, std::to_string(static_cast<int>(m)),
                        b->OpenTimesSumUpMode == m, 2);
        };
        THLMenuItems items{mode(hlsurpUser, "Mitarbeiter"), HLMenuSeparator()};
        // Modes that depend on a module or a right are offered only where these are present, since
        // their rows would name clients, tasks or activities.
        if (s->ClientsModule && may(hlrights::ViewClients)) items.push_back(mode(hlsurpClient, "Kunde"));
        items.push_back(mode(hlsurpMainProject, "Hauptprojekt"));
        items.push_back(mode(hlsurpProject, "Projekt"));
        if (s->TodosModule && may(hlrights::ViewTodos)) items.push_back(mode(hlsurpTodo, "Aufgabe"));
        items.push_back(HLMenuSeparator());
        items.push_back(mode(hlsurpProjecttype, "Projekttyp"));
        items.push_back(HLMenuSeparator());
        if (may(hlrights::ViewActivities)) items.push_back(mode(hlsurpActivity, "Tätigkeit"));
        if (s->PricetablesAllowed) items.push_back(mode(hlsurpPricegroup, "Preisgruppe"));
        items.push_back(HLMenuSeparator());
        items.push_back(mode(hlsurpDailySum, "Tagessummen"));
        items.push_back(mode(hlsurpWeek, "Kalenderwoche"));
        items.push_back(mode(hlsurpMonth, "Monat"));
        items.push_back(HLMenuSeparator());
        // Independent of the mode above: it is switched on and off by its own command and can be
        // combined with any of the modes.
        items.push_back(Item(pmcpiToggleOpenTimesSumUpByUser, "Mitarbeiter (Zusatz)", "", b->OpenTimesSumUpByUser, 0));
        return items;
    };
    toolbar.push_back(sumUp);
    THLListCommand setMode = hidden(HLListCommand({}, pmcpiSetOpenTimesSumUpMode, "", "", -1, hlcpNone));
    setMode.Run = [b](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
        int mode = 0;
        // Data that is not a number, or lies outside the enum, falls back to mode 0, so the cast
        // below gets a value in range. This relies on hlsurpLocation being the highest mode.
        if (!TryStrToInt(data, mode) || mode < 0 || mode > hlsurpLocation) mode = 0;
        b->OpenTimesSumUpMode = static_cast<TqdHLTreeReportingSumUpMode>(mode);
        // The grouping affects only the open times, so ReadOpenTimes is called here in place of
        // the full Read used by the toggle.
        b->ReadOpenTimes(core);
    };
    rest.push_back(setMode);
    THLListCommand byUser = hidden(HLListCommand({}, pmcpiToggleOpenTimesSumUpByUser, "", "", -1, hlcpNone));
    byUser.Run = [b](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        b->OpenTimesSumUpByUser = !b->OpenTimesSumUpByUser;
        b->ReadOpenTimes(core);
    };
    rest.push_back(byUser);

    // Booking them, and a new item over the list's range, from an open-time row.
    const auto mayBook = [b, mayNew](const TqdHLListCore& core) {
        return mayNew(core) && IsOpenTimeRow(Focused(core)) &&
               (HLCheckGuidNotEmpty(b->MasterProject_Nr) || b->OpenTimesSumUpMode == hlsurpMainProject ||
                b->OpenTimesSumUpMode == hlsurpProject);
    };
    THLListCommand book = hidden(HLListCommand({}, pmcpiNewFromOpenTimes, "Offene Zeiten als Leistungsposten verbuchen",
                                               "Offene Zeiten als Leistungsposten verbuchen", 60, hlcpContextMenu));
    // Looser than Enabled: on an open-time row the entry is visible but greyed out while no
    // project can be determined.
    book.Visible = [b, mayNew](const TqdHLListCore& core) {
        return mayNew(core) && b->ShowTimestamps && IsOpenTimeRow(Focused(core));
    };
    book.Enabled = mayBook;
    book.Run = [b, mayBook](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        if (!mayBook(core)) return;
        const THLTreeNode* node = FocusedNode(core);
        // A single total row is passed as the node to book; on the grand total row null is passed
        // instead. The list is read again only when the booking reports success.
        if (b->BookOpenTimes(core, node && node->Kind == ntpiTimestampTotal ? node : nullptr)) core.Read();
    };
    rest.push_back(book);
    THLListCommand range = hidden(HLListCommand({}, pmcpiNewFromDateRange, "", "", -1, hlcpNone));
    range.Enabled = mayBook;
    range.Run = [b, s, mayBook](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        if (!mayBook(core)) return;
        // Not null here, because mayBook has just found an open-time row in focus.
        const TProjectItemRec* r = Focused(core);
        // The row's own project goes before the list's, so that a row summed by project is booked
        // on that project.
        const std::string project = HLCheckGuidNotEmpty(r->project_nr) ? r->project_nr : b->MasterProject_Nr;
        // The period is that of the open-times request, not the range stored in the focused row.
        const TDateTime from = b->OpenTimesRequest().From, till = b->OpenTimesRequest().Till;
        std::string nr;
        // The call fills nr with the key of the new item, and reading with that key asks for the
        // focus on it.
        if (s->NewItemFromRange(nr, project, b->MasterClient_Nr, b->FilterUser_Nr, from, till)) core.Read(nr);
    };
    rest.push_back(range);
    THLListCommand included = hidden(HLListCommand({}, pmcpiShowIncludedTimesOpenTimes, "", "", -1, hlcpNone));
    included.Enabled = [](const TqdHLListCore& core) { return IsOpenTimeRow(Focused(core)); };
    included.Run = [s, e = included.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
        if (!e(core)) return;
        const TProjectItemRec* r = Focused(core);
        // Here the row's own range and its daterange_project_nr are used, so that the time entries
        // match what was summed in this row.
        s->ShowTimes(r->client_nr, r->daterange_project_nr, r->daterange_from, r->daterange_till);
    };
    rest.push_back(included);

    // --- the workbook ---------------------------------------------------------------------------------------------
    if (services.Export) {
        THLListCommand excel =
            HLListCommand({}, pmcpiExportToExcel, "Export", "Export nach Excel", 70, hlcpMainToolbar | hlcpContextMenu);
        excel.MenuCaption = "Export nach Excel";
        excel.Visible = [s, may](const TqdHLListCore& core) {
            return may(hlrights::ExportData) && s->UseExcel && !core.HasOption(hlopActionDisabledExport);
        };
        // Not while open times are shown as rows; at least one item.
        excel.Enabled = [](const TqdHLListCore& core) {
            bool item = false;
            for (const THLTreeNode* n : core.Nodes().All()) {
                if (n->Kind == ntpiTimestampTotal) return false;
                item = item || n->Kind == ntpiProjectItem;
            }
            return item;
        };
        excel.Run = [s, e = excel.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            if (e(core)) (*s->Export)(core);
        };
        // Must come after the buttons above have been added, as it is put in front of them.
        toolbar.insert(toolbar.begin(), excel); // "Export" first
    }

    // --- the invoice of the open items and a reminder on an item -------------------------------------------------
    if (services.NewInvoice) {
        THLListCommand invoice =
            HLListCommand({}, pmcpiInvoice, "Abrechnen", "Offene Leistungen abrechnen", 19, hlcpMainToolbar);
        invoice.Visible = [b, s, may](const TqdHLListCore&) {
            return may(hlrights::NewInvoice) && !b->ReadOnly && s->InvoiceModule && may(hlrights::PricesVisible);
        };
        // An empty list has nothing to invoice; which rows it holds is not tested.
        invoice.Enabled = [may](const TqdHLListCore& core) {
            return may(hlrights::PricesVisible) && may(hlrights::NewInvoice) && !core.Nodes().Empty();
        };
        invoice.Run = [b, s, e = invoice.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            if (!e(core)) return;
            const TProjectItemRec* r = Focused(core);
            // The focused row's client and project go before the list's own, each on its own: a
            // row with a client but no project is completed with the list's project.
            const std::string client = r && !r->client_nr.empty() ? r->client_nr : b->MasterClient_Nr;
            const std::string project = r && !r->project_nr.empty() ? r->project_nr : b->MasterProject_Nr;
            std::string nr;
            // The new invoice's key is not needed here; the reread lets the items show their new
            // state, with the focus kept.
            if ((*s->NewInvoice)(nr, client, project)) core.Read(core.FocusedKey());
        };
        toolbar.push_back(invoice);
    }
    if (services.ReminderAdd) {
        THLListCommand reminder = hidden(HLListCommand({}, pmcpiReminderAdd, "Erinnerung hinzufügen",
                                                       "Erinnerung hinzufügen", 149, hlcpContextMenu));
        reminder.Shortcut = "Ctrl+R";
        reminder.Visible = [b, s, may](const TqdHLListCore& core) {
            const TProjectItemRec* r = Focused(core);
            return r && r->Nodetype == ntpiProjectItem && may(hlrights::NewReminder) && !b->ReadOnly &&
                   s->RemindersModule;
        };
        // Exactly one item must be selected, as the reminder is attached to a single key. With
        // several selected the entry stays visible but disabled.
        reminder.Enabled = [b, may](const TqdHLListCore& core) {
            const TProjectItemRec* r = Focused(core);
            return r && r->Nodetype == ntpiProjectItem && may(hlrights::NewReminder) && !b->ReadOnly &&
                   b->SelectedItems(core).size() == 1;
        };
        reminder.Run = [s, e = reminder.Enabled](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            // The table name goes with the key and says what kind of record the reminder belongs
            // to. The focused record is not null, because Enabled has tested it.
            if (e(core)) (*s->ReminderAdd)(Focused(core)->projectitemname, core.FocusedKey(), "projectitems");
        };
        rest.push_back(reminder);
    }

    // --- the chart -------------------------------------------------------------------------------------------------
    THLListCommand chart =
        HLListCommand({}, pmcpiShowChartOpenPopupmenu, "Chart", "Kuchendiagramm anzeigen", 238, hlcpMainToolbar);
    chart.Style = hlcsDropDown;
    // Hidden unless a chart is linked to the list, since its commands would have nothing to draw
    // in.
    chart.Visible = [b, may](const TqdHLListCore&) {
        return b->ChartLinked && may(hlrights::ViewProjectItems) && may(hlrights::PricesVisible);
    };
    chart.Enabled = [b](const TqdHLListCore&) { return b->ChartLinked; };
    chart.Menu = [b](const TqdHLListCore&) {
        return THLMenuItems{
            Item(pmcpiShowChartOff, "Kein Diagramm", "", b->ChartMode == hlcmNone, 2),
            HLMenuSeparator(),
            Item(pmcpiShowChartMoney, "Diagramm für Preis", "", b->ChartMode == hlcmShowMoney, 2),
            HLMenuSeparator(),
            Item(pmcpiShowChartLegendToogle, "Legende anzeigen", "", b->ChartOptions.Contains(hlctShowLegend), 0),
            Item(pmcpiShowChart3DToogle, "3D-Ansicht", "", b->ChartOptions.Contains(hlctShow3D), 0)};
    };
    toolbar.push_back(chart);
    // Builds a hidden command around a change of the binding's chart state. After the change the
    // status is shown anew and the chart is notified, if a callback is set; the list itself is not
    // read again. The helper captures by reference and is used only within this function.
    const auto chartCommand = [&](int id, std::function<void()> change) {
        THLListCommand c = hidden(HLListCommand({}, id, "", "", -1, hlcpNone));
        c.Run = [s, change](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            change();
            core.DisplayStatus();
            if (s->ChartChanged) s->ChartChanged();
        };
        rest.push_back(c);
    };
    // The mode is copied into the lambda, since the loop variable and its list are gone when the
    // command runs.
    for (const auto& [id, mode] :
         {std::pair{pmcpiShowChartTime, hlcmShowTimes}, std::pair{pmcpiShowChartMoney, hlcmShowMoney},
          std::pair{pmcpiShowChartOff, hlcmNone}})
        chartCommand(id, [b, to = mode] {
            b->ChartMode = to;
            // The chart draws the results of a grouping. The mode is set even without one, so the
            // chart can fill as soon as a grouping is chosen; until then the message tells the
            // user what is needed.
            if (to != hlcmNone && b->GroupBy == hlgbpiNone && !b->GroupByCategory)
                HLShowInfoMessage("Bitte wählen Sie erst eine Gruppierung um deren Ergebnis im Kuchendiagramm "
                                  "anzeigen zu können.",
                                  std::string(), kChartGroupingMessageGuid, "icoInfo");
        });
    // Changes one flag in the option set and leaves the others alone, so legend and 3D view
    // combine freely.
    chartCommand(pmcpiShowChartLegendToogle, [b] {
        if (b->ChartOptions.Contains(hlctShowLegend))
            b->ChartOptions.Exclude(hlctShowLegend);
        else
            b->ChartOptions.Include(hlctShowLegend);
    });
    chartCommand(pmcpiShowChart3DToogle, [b] {
        if (b->ChartOptions.Contains(hlctShow3D))
            b->ChartOptions.Exclude(hlctShow3D);
        else
            b->ChartOptions.Include(hlctShow3D);
    });

    // --- the options -----------------------------------------------------------------------------------------------
    THLListCommand options = HLListCommand({}, pmcpiOptionsOpenPopupmenu, "Optionen", "Optionen", 172, hlcpMainToolbar);
    options.Style = hlcsDropDown;
    options.Menu = [b, s](const TqdHLListCore&) {
        THLMenuItems items{Item(pmcpiOptionsShowItemsWithNoUserToggle, "Leistungen ohne Mitarbeiterzuordnung anzeigen",
                                "", b->ShowItemsWithNoUser, 0),
                           HLMenuSeparator()};
        // Client numbers are offered only with the clients module; the other two options do not
        // depend on a module.
        if (s->ClientsModule)
            items.push_back(
                Item(pmcpiOptionsShowClientNumbersToggle, "Kundennummern anzeigen", "", b->ShowClientNumbers, 0));
        items.push_back(
            Item(pmcpiOptionsShowProjectNumbersToggle, "Projektnummern anzeigen", "", b->ShowProjectNumbers, 0));
        return items;
    };
    // Takes a pointer to a member, so one helper serves the three flags. Unlike the chart switches
    // these affect the rows, hence the reread.
    const auto toggle = [&](int id, bool THLProjectItemsBinding::*flag) {
        THLListCommand c = hidden(HLListCommand({}, id, "", "", -1, hlcpNone));
        c.Run = [b, flag](TqdHLListCore& core, const THLListCommand&, const std::string&) {
            b->*flag = !(b->*flag);
            core.Read(core.FocusedKey());
        };
        rest.push_back(c);
    };
    toggle(pmcpiOptionsShowItemsWithNoUserToggle, &THLProjectItemsBinding::ShowItemsWithNoUser);
    toggle(pmcpiOptionsShowClientNumbersToggle, &THLProjectItemsBinding::ShowClientNumbers);
    toggle(pmcpiOptionsShowProjectNumbersToggle, &THLProjectItemsBinding::ShowProjectNumbers);

    // --- the booking-archive filter --------------------------------------------------------------------------------
    THLListCommand archive = HLListCommand({}, pmcpiFilterBookingArchiveOpenPopupMenu, "Buchungsarchiv",
                                           "Filter auf Buchungsarchiv", 267, hlcpFilterToolbar);
    archive.Style = hlcsDropDown;
    archive.Visible = [b, s, may](const TqdHLListCore&) {
        return b->ShowFilterBookingArchive && s->BookingArchiveModule && may(hlrights::ViewBookingArchive);
    };
    // The second image shows that a filter is active, either a mode other than hlfbaAll or one
    // particular archive.
    archive.Image = [b](const TqdHLListCore&, const THLListCommand&) {
        return b->FilterBookingArchive == hlfbaAll && b->FilterBookingArchive_Nr.empty() ? 267 : 268;
    };
    archive.Menu = [b](const TqdHLListCore& core) {
        return HLListBookingArchiveFilterMenu(HLContextConnection(core.UsedContext(), core.Connection),
                                              pmcpiFilterBookingArchive, b->FilterBookingArchive,
                                              b->FilterBookingArchive_Nr, std::string(), true);
    };
    THLListCommand archiveFilter = hidden(HLListCommand({}, pmcpiFilterBookingArchive, "", "", -1, hlcpNone));
    // The data is empty for no filter, a GUID for one archive, or a number for a mode. Mode and
    // archive number exclude each other: each branch resets the one it does not set, so that no
    // old filter stays in force beside the new one.
    archiveFilter.Run = [b](TqdHLListCore& core, const THLListCommand&, const std::string& data) {
        int mode = 0;
        if (data.empty()) {
            b->FilterBookingArchive = hlfbaAll;
            b->FilterBookingArchive_Nr.clear();
        } else if (IsValidGUID(data)) {
            b->FilterBookingArchive = hlfbaAll;
            b->FilterBookingArchive_Nr = data;
        } else {
            b->FilterBookingArchive_Nr.clear();
            // A text that is no number, or a number outside the enum, shows everything. This
            // relies on hlfbaOnlyWhenNotArchived being the highest value.
            b->FilterBookingArchive = TryStrToInt(data, mode) && mode >= 0 && mode <= hlfbaOnlyWhenNotArchived
                                          ? static_cast<TFilterBookingArchive>(mode)
                                          : hlfbaAll;
        }
        core.Read(core.FocusedKey());
    };
    rest.push_back(archiveFilter);

    // In front of the expand command; the options and the archive filter after the others.
    auto at =
        std::find_if(commands.begin(), commands.end(), [](const THLListCommand& c) { return c.Id == pmcpiExpandAll; });
    // Must precede the push_back calls, which can reallocate the vector and make the position
    // invalid.
    commands.insert(at, toolbar.begin(), toolbar.end());
    commands.push_back(options);
    commands.push_back(archive);
    commands.insert(commands.end(), rest.begin(), rest.end());
    // The list base's views and help buttons close the main toolbar, its visibility button the filter toolbar.
    const auto base = [](int id) {
        THLListCommand c;
        c.Id = id;
        return c;
    };
    commands.push_back(HLCommandSeparator());
    commands.push_back(base(hlcmdViews));
    commands.push_back(HLCommandSeparator());
    THLListCommand help = base(hlcmdHelp);
    help.Text = "Hilfe";
    help.Hint = "Hilfe aufrufen";
    help.ImageIndex = 94;
    commands.push_back(help);
    commands.push_back(HLCommandSeparator(hlcpFilterToolbar));
    commands.push_back(base(hlcmdVisibility));
}

// Walks the command table, so a new command with the context-menu place appears without a change
// here. The column is not used: the menu is the same over each cell.
std::optional<THLMenuItems> THLProjectItemsBinding::ContextMenu(const TqdHLListCore& core, int) const {
    THLMenuItems items;
    for (const THLListCommand& c : core.Commands) {
        if ((c.Places & hlcpContextMenu) == 0) continue;
        // A separator is taken over only if it has the context-menu place too, since the test
        // above comes first.
        if (c.Style == hlcsSeparator) {
            items.push_back(HLMenuSeparator());
            continue;
        }
        THLMenuItem item = HLMenuItem(c.Text, c.Id, "", false, 0, c.ImageIndex);
        if (!c.MenuCaption.empty()) item.Caption = c.MenuCaption;
        item.Shortcut = c.Shortcut;
        // A command without a Visible function counts as visible. Hidden entries stay in the menu
        // with their flag off.
        item.Visible = !c.Visible || c.Visible(core);
        item.Enabled = core.CommandEnabled(c);
        if (c.Id == pmcpiEdit) {
            // The menu opens with the edit command (its default item, named as its button: to edit or to open) and
            // a separator; on the toolbar it follows "Löschen".
            if (c.MenuCaption.empty()) item.Caption = c.Caption(core, c);
            item.Default = true;
            // Inserted in front of what has been collected so far; the continue keeps it from
            // being added a second time at the end.
            items.insert(items.begin(), {item, HLMenuSeparator()});
            continue;
        }
        items.push_back(item);
    }
    // Without a main toolbar the filter buttons' menus come as submenus.
    if (!core.Toolbars.HasMain) {
        // Skips a filter whose command is absent or not visible at the moment. The -1 marks the
        // parent entry as no command of its own; its entries are those of the toolbar button, so
        // both places offer the same choices.
        const auto submenu = [&](int id, const char* caption, int image) {
            const THLListCommand* c = core.FindCommand(id);
            if (!c || (c->Visible && !c->Visible(core))) return;
            THLMenuItem sub = HLMenuItem(caption, -1, "", false, 0, image);
            sub.Items = c->Menu(core);
            items.push_back(sub);
        };
        items.push_back(HLMenuSeparator());
        submenu(pmcpiGroupByOpenPopupmenu, "Gruppierung", 65);
        submenu(pmcpiFilterStatusOpenPopupmenu, "Statusfilter", 35);
        submenu(pmcpiFilterDateOpenPopupmenu, "Datumsfilter", 16);
        submenu(pmcpiCategoryOpenPopupMenu, "Filter auf Kategorie", 99);
        submenu(pmcpiFilterCurrencyOpenPopupmenu, "Filter auf Währung", 249);
        submenu(pmcpiFilterBookingArchiveOpenPopupMenu, "Filter auf Buchungsarchiv", 267);
        THLMenuItem visibility = HLMenuItem("Sichtbarkeit", -1, "", false, 0, 232);
        visibility.Items = core.BuildVisibilityMenu();
        // The entry is left out when there is nothing to switch, so no empty submenu appears.
        if (!visibility.Items.empty()) items.push_back(visibility);
    }
    return items;
}

} // namespace hl
