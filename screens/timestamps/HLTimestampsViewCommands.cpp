// The view commands of a time-entry list: grouping, filters, collapsing and expanding, the view options, the chart
// and rounding. Each changes the list's settings and, where the rows depend on them, reads the list again.
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "screens/timestamps/HLTimestampsCommandTopics.h"

namespace hl {

namespace {

// The whole text must be a number: "12" gives 12, while "12a", an empty text and a number too
// large for int give def. Exceptions of stoi end here, so command data from outside cannot break a
// command.
int ToInt(const std::string& text, int def = 0) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : def;
    } catch (const std::exception&) {
        return def;
    }
}

bool Always(const THLTimestampsCommandState&) {
    return true;
}

} // namespace

// Fills the table with handlers through three local helpers: on stores a plain handler, reread one
// that also asks for a new read, and toggle a reread that flips one option. The helpers last only
// for this call, while the stored handlers keep this, which must therefore outlive their use.
void THLTimestampsViewCommands::Register(THLTimestampsCommandTable& table) {
    const auto on = [&table](std::initializer_list<int> ids,
                             const std::function<void(THLTimestampsCommandCall&)>& run) {
        for (int id : ids) table.At(id).Run = run;
    };
    // Settings that the statement reads: the list is read again.
    const auto reread = [&table](int id, const std::function<void(THLTimestampsCommandCall&)>& change) {
        // The change is captured by value, because the parameter is gone when the command runs. It
        // is applied before Reread is set, so the new read sees the changed settings.
        table.At(id).Run = [change](THLTimestampsCommandCall& call) {
            change(call);
            call.Reread = true;
        };
    };
    const auto toggle = [this, &reread](int id, TqdHLTreeTimestampsOptionExt option) {
        // Only the option and this go into the stored handler; the reference to reread is used
        // during registration alone.
        reread(id, [this, option](THLTimestampsCommandCall&) {
            if (fList.OptionsExt.Contains(option))
                fList.OptionsExt.Exclude(option);
            else
                fList.OptionsExt.Include(option);
        });
    };
    // Handlers capture this helper by value, as it is a local of Register. The event is looked up
    // when the command runs, so it can be attached later.
    const auto dateChanged = [this] {
        if (Events.OnFilterDateChanged) Events.OnFilterDateChanged();
    };

    // --- grouping ---
    static constexpr TqdHLTreeTimestampsGroupBy kGroupings[] = {
        hlgbtsNone,        hlgbtsComment,  hlgbtsProject,       hlgbtsParentProject, hlgbtsDate,
        hlgbtsNone,        hlgbtsWeek,     hlgbtsMonth,         hlgbtsYear,          hlgbtsTodo,
        hlgbtsLocation,    hlgbtsActivity, hlgbtsPricegroup,    hlgbtsProjecttype,   hlgbtsInvoiceitem,
        hlgbtsProjectitem, hlgbtsClient,   hlgbtsTimestampState};
    // The table is indexed by the distance from pmctsGroupByNone, so its order must follow the
    // command ids: an id three higher selects hlgbtsParentProject. pmctsGroupByUser is skipped
    // because it has its own flag, and its place in the table is just a filler. A new grouping id
    // within the range needs an entry at the same position.
    for (int id = pmctsGroupByNone; id <= pmctsGroupByTimestampState; ++id)
        if (id != pmctsGroupByUser)
            reread(id, [this, id](THLTimestampsCommandCall&) { fList.GroupBy = kGroupings[id - pmctsGroupByNone]; });
    // Grouping by user is independent of GroupBy, so both can be active together. This command
    // flips the flag, while the On and Off commands below set it to a fixed value.
    reread(pmctsGroupByUser, [this](THLTimestampsCommandCall&) { fList.GroupByUser = !fList.GroupByUser; });
    for (int id : {pmctsGroupByUserOn, pmctsGroupByUserOff})
        reread(id, [this, id](THLTimestampsCommandCall&) { fList.GroupByUser = id == pmctsGroupByUserOn; });
    // Nothing is changed; the wrapper's request to read again is all this command needs.
    reread(pmctsRefresh, [](THLTimestampsCommandCall&) {});
    table.At(pmctsRefresh).Visible = [this](const THLTimestampsCommandState&) {
        return fCore.HasOption(hlopShowButtonRefresh);
    };

    // --- the filters ---
    static constexpr TqdHLTreeTimestampsFilterStatus kStates[] = {hlfstsAll, hlfstsNotAccounted, hlfstsAccounted,
                                                                  hlfstsNotAccountable};
    // The same index rule holds here: pmctsFilterShowAll plus 2 selects hlfstsAccounted.
    for (int id = pmctsFilterShowAll; id <= pmctsFilterNotToBeAccounted; ++id)
        reread(id, [this, id](THLTimestampsCommandCall&) { fList.FilterStatus = kStates[id - pmctsFilterShowAll]; });
    static constexpr TqdHLTreeFilterDate kDates[] = {hlfdDateAll,       hlfdDateToday,    hlfdDateYesterday,
                                                     hlfdDateThisWeek,  hlfdDateLastWeek, hlfdDateThisMonth,
                                                     hlfdDateLastMonth, hlfdDateThisYear, hlfdDateLastYear};
    // Ids and table must again run in the same order, so an id three above pmctsFilterDateAll
    // selects hlfdDateThisWeek.
    for (int id = pmctsFilterDateAll; id <= pmctsFilterDateLastYear; ++id)
        reread(id, [this, id, dateChanged](THLTimestampsCommandCall&) {
            fList.SetFilterDate(kDates[id - pmctsFilterDateAll]);
            // The event is raised inside the change, hence before the list is read again.
            dateChanged();
        });
    // Registered without a reread: it switches to the user-defined range and raises the event, but
    // does not itself ask for new rows. The dialog command below does both.
    on({pmctsFilterDateUserdefined}, [this, dateChanged](THLTimestampsCommandCall&) {
        fList.SetFilterDate(hlfdDateUserdefined);
        dateChanged();
    });
    reread(pmctsFilterDateUserdefinedDialog, [this, dateChanged](THLTimestampsCommandCall&) {
        // The dialog works on copies, so cancelling it leaves the filter's dates alone.
        TDateTime from = fList.FilterDateFrom, till = fList.FilterDateTill;
        if (Services.Input.InputDateRange &&
            Services.Input.InputDateRange("Datumsbereich eingeben", "Von", "bis", from, till)) {
            fList.SetFilterDate(hlfdDateUserdefined);
            // The entered dates are written after SetFilterDate, so nothing that call does to the
            // range can overwrite them.
            fList.FilterDateFrom = from;
            fList.FilterDateTill = till;
        }
        // The event is raised and the list read again even when the dialog was cancelled.
        dateChanged();
    });
    reread(pmctsFilterAccountmode, [this](THLTimestampsCommandCall& call) {
        // Data that is no number counts as 0 and is cast to the enum like any other value.
        fList.FilterAccountMode = static_cast<TFilterAccountmodes>(ToInt(call.Data));
    });
    // One text carries three kinds of choice: empty for all archives, a GUID for one particular
    // archive, anything else as the number of a TFilterBookingArchive value. Each branch sets both
    // fields, so a number chosen after a GUID clears the archive number and the two never apply
    // together.
    reread(pmctsFilterBookingArchive, [this](THLTimestampsCommandCall& call) {
        const std::string& data = call.Data;
        if (data.empty()) {
            fList.FilterBookingArchive = hlfbaAll;
            fList.FilterBookingArchive_Nr.clear();
        } else if (IsValidGUID(data)) {
            fList.FilterBookingArchive = hlfbaAll;
            fList.FilterBookingArchive_Nr = data;
        } else {
            fList.FilterBookingArchive_Nr.clear();
            fList.FilterBookingArchive = static_cast<TFilterBookingArchive>(ToInt(data));
        }
    });
    // The command toggles a type in a semicolon-separated text. Starting from empty, choosing A
    // gives "A" and then B gives "A;B"; choosing one that is already contained takes it out. Empty
    // data clears the whole filter.
    reread(pmctsFilterProjecttype, [this](THLTimestampsCommandCall& call) {
        const std::string& data = call.Data;
        std::string& types = fList.FilterProjecttype_Nr;
        if (data.empty())
            types.clear();
        else if (types.find(data) != std::string::npos)
            for (std::size_t at; (at = types.find(data)) != std::string::npos;) types.erase(at, data.size());
        else
            types += (types.empty() ? "" : ";") + data;
    });
    reread(pmctsFilterSetRecordLimit,
           [this](THLTimestampsCommandCall& call) { fList.LimitRecordCount = ToInt(call.Data); });

    // --- the drop-down buttons ---
    on({pmctsFilterAccountmodeOpenPopupMenu, pmctsFilterBookingArchiveOpenPopupMenu,
        pmctsFilterProjecttypeOpenPopupMenu, pmctsFilterRecordLimitOpenPopupMenu, pmctsGroupByOpenPopupmenu,
        pmctsFilterStatusOpenPopupmenu, pmctsFilterDateOpenPopupmenu, pmctsShowChartOpenPopupmenu,
        pmctsOptionsOpenPopupmenu},
       [this](THLTimestampsCommandCall& call) {
           // One handler serves all the buttons and passes the command id, from which the window
           // knows which menu to open. The rows are not read again, as opening a menu changes no
           // setting.
           if (Services.Window.DropDown) Services.Window.DropDown(call.Command);
       });
    // The option is looked up at each query, so a list can show or hide the button later without
    // registering again.
    table.At(pmctsFilterAccountmodeOpenPopupMenu).Visible = [this](const THLTimestampsCommandState&) {
        return fList.OptionsExt.Contains(hltsShowFilterAccountMode);
    };
    table.At(pmctsFilterBookingArchiveOpenPopupMenu).Visible = [this](const THLTimestampsCommandState&) {
        return fList.OptionsExt.Contains(hltsShowFilterBookingArchive);
    };
    table.At(pmctsFilterProjecttypeOpenPopupMenu).Visible = [this](const THLTimestampsCommandState&) {
        return fList.OptionsExt.Contains(hltsShowFilterProjecttype);
    };
    table.At(pmctsFilterDateOpenPopupmenu).Visible = [this](const THLTimestampsCommandState&) {
        // The date button also disappears while one particular booking archive is selected.
        return fList.OptionsExt.Contains(hltsShowFilterDate) && fList.FilterBookingArchive_Nr.empty();
    };
    table.At(pmctsOptionsOpenPopupmenu).Visible = [this](const THLTimestampsCommandState&) {
        return fList.OptionsExt.Contains(hltsShowOptionsButton);
    };
    for (int id : {pmctsFilterRecordLimitOpenPopupMenu, pmctsGroupByOpenPopupmenu, pmctsFilterStatusOpenPopupmenu})
        table.At(id).Visible = Always;

    // --- collapsing and expanding ---
    on({pmctsCollapseAll}, [this](THLTimestampsCommandCall&) {
        fCore.FullCollapse();
        // The status follows the collapse, because whether the two commands are enabled depends on
        // the nodes' current state.
        DisplayStatus();
    });
    on({pmctsExpandAll}, [this](THLTimestampsCommandCall&) {
        fCore.FullExpand();
        DisplayStatus();
    });
    // Collapsing needs at least something expanded, and expanding needs rows that can still be
    // opened; both are judged from the tree as it is now.
    table.At(pmctsCollapseAll).Enabled = [this](const THLTimestampsCommandState&) {
        return HLAreNodesExpanded(fCore.Nodes());
    };
    table.At(pmctsExpandAll).Enabled = [this](const THLTimestampsCommandState&) {
        return !fCore.Nodes().Empty() && HLHasExpandableNodes(fCore.Nodes());
    };
    for (int id : {pmctsCollapseAll, pmctsExpandAll})
        table.At(id).Visible = [this](const THLTimestampsCommandState&) {
            // Without any grouping there are no levels to open or close, so both commands are
            // hidden.
            return fList.GroupBy != hlgbtsNone || fList.GroupByUser;
        };

    // --- the view options ---
    for (int id : {pmctsMarkFullEntryOn, pmctsMarkFullEntryOff})
        on({id}, [this, id](THLTimestampsCommandCall&) {
            // The setting affects only the display, so this handler asks for no new read.
            fList.MarkFullEntry = id == pmctsMarkFullEntryOn;
            // the overlap markers are drawn anew with the rows
            DisplayStatus();
        });
    for (int id : {pmctsShowDateOnlyOn, pmctsShowDateOnlyOff})
        reread(id, [this, id](THLTimestampsCommandCall&) {
            if (id == pmctsShowDateOnlyOn)
                fList.OptionsExt.Include(hltsShowDateOnly);
            else
                fList.OptionsExt.Exclude(hltsShowDateOnly);
            // The header is rebuilt with the new option before the rows are read again.
            fCore.CreateHeader();
        });
    toggle(pmctsOptionsShowClientNumbersToggle, hltsOptionShowClientNumbers);
    toggle(pmctsOptionsShowProjectNumbersToggle, hltsOptionShowProjectNumbers);
    toggle(pmctsOptionsShowPersNumbersToggle, hltsOptionShowPersNumbers);
    toggle(pmctsOptionsDisplayTimesDecimalToggle, hltsOptionDisplayTimesDecimal);
    toggle(pmctsOptionsShowCalendarToggle, hltsOptionShowCalendar);
    for (int id : {pmctsMultilineOff, pmctsMultilineOn})
        reread(id, [this, id](THLTimestampsCommandCall&) {
            if (id == pmctsMultilineOn)
                fList.OptionsExt.Include(hltsMultiline);
            else
                fList.OptionsExt.Exclude(hltsMultiline);
            // The status is refreshed before the new read, which starts after the handler has
            // returned.
            DisplayStatus();
        });
    for (int id : {pmctsRoundModeNone, pmctsRoundModeTimestamp})
        reread(id, [this, id](THLTimestampsCommandCall&) {
            fList.RoundMode = id == pmctsRoundModeNone ? rtsmNone : rtsmTimestamp;
        });
    reread(pmctsRoundModeToggle, [this](THLTimestampsCommandCall&) {
        // Any mode other than rtsmTimestamp switches to rtsmTimestamp, so a second use leads to
        // rtsmNone.
        fList.RoundMode = fList.RoundMode == rtsmTimestamp ? rtsmNone : rtsmTimestamp;
    });
    table.At(pmctsRoundModeToggle).Visible = Always;

    // --- the chart ---
    for (int id : {pmctsShowChartTime, pmctsShowChartMoney, pmctsShowChartOff})
        on({id}, [this, id](THLTimestampsCommandCall&) {
            // The mode is the distance from pmctsShowChartTime, so the three command ids must be
            // consecutive and in the order of the modes named here. Inserting an id between them
            // would select a wrong mode.
            fList.ChartMode = id - pmctsShowChartTime; // hlcmShowTimes, hlcmShowMoney, hlcmNone
            DisplayStatus();
            // The chart is calculated after the mode is stored and without reading the list again.
            CalcChart();
            // A chart needs groups to compare. In an ungrouped list the user is told to choose a
            // grouping first, but the mode just set is kept; switching the chart off shows no
            // message.
            if (id != pmctsShowChartOff && fList.GroupBy == hlgbtsNone && !fList.GroupByUser)
                HLShowInfoMessage(
                    "Bitte wählen Sie erst eine Gruppierung um deren Ergebnis im Kuchendiagramm anzeigen zu "
                    "können.",
                    "", "{7745BAF1-1D93-47DD-99E6-EF9A31263F35}", "icoInfo");
        });
    for (int id : {pmctsShowChartLegendToogle, pmctsShowChart3DToogle})
        on({id}, [this, id](THLTimestampsCommandCall&) {
            // Both switches change only how the chart looks, so the chart is calculated again and
            // the rows stay.
            if (id == pmctsShowChartLegendToogle)
                fList.ChartShowLegend = !fList.ChartShowLegend;
            else
                fList.ChartShow3D = !fList.ChartShow3D;
            DisplayStatus();
            CalcChart();
        });
    // Without an attached chart the button is disabled as well as hidden, so neither check depends
    // on the other.
    table.At(pmctsShowChartOpenPopupmenu).Enabled = [this](const THLTimestampsCommandState&) {
        return Facts.ChartAttached;
    };
    table.At(pmctsShowChartOpenPopupmenu).Visible = [this](const THLTimestampsCommandState&) {
        return Facts.ChartAttached;
    };
}

} // namespace hl
