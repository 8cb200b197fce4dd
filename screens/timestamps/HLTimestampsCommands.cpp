// The registration of a time-entry list's commands: every topic puts its commands into the list's command table,
// and the core's commands table gets the toolbar's buttons with their drop-down menus and the menus' commands, all
// run through the same dispatch.
#include "screens/timestamps/HLTimestampsCommands.h"

#include "core/HLFuncsUserParams.h"
#include "core/qdHLDialogsExt.h"
#include "screens/timestamps/HLTimestampsCommandTopics.h"
#include "screens/timestamps/HLTimestampsPrint.h"

#include <set>

namespace hl {

TqdHLTreeTimestampsCommands::TqdHLTreeTimestampsCommands(TqdHLListCore& core, TqdHLTreeTimestampsBase& list,
                                                         THLADConnection* connection)
    : fContext(core, list, connection), fShared(fContext), fMenus(std::make_unique<THLTimestampsMenus>(fContext)) {
    // The printed list of the listed (or selected) entries; the key and the preview flag do not change it.
    Services.Outputs.Print = [this](const std::string&, bool) {
        return HLTimestampsPrint(fContext.List, fContext.Core,
                                 fContext.Connection ? fContext.Connection : fContext.Core.Connection);
    };
    fTopics.push_back(std::make_unique<THLTimestampsEntryCommands>(fContext));
    fTopics.push_back(std::make_unique<THLTimestampsViewCommands>(fContext));
    fTopics.push_back(std::make_unique<THLTimestampsEditCommands>(fContext));
    fTopics.push_back(std::make_unique<THLTimestampsJoinCommands>(fContext));
    fTopics.push_back(std::make_unique<THLTimestampsTimingCommands>(fContext));
    fTopics.push_back(std::make_unique<THLTimestampsOutputCommands>(fContext));
    for (const auto& topic : fTopics) topic->Register(fContext.Table);
    // The sums, the chart and the status follow the rows: a read on a worker thread has none yet when Read returns.
    fAfterRead = fContext.Core.ReadFinished.Connect([this] { fShared.AfterRead(); });
}

TqdHLTreeTimestampsCommands::~TqdHLTreeTimestampsCommands() = default;

void TqdHLTreeTimestampsCommands::ExecutePopupmenuCommand(int pmcmd, std::string guid_nr, std::string& result,
                                                          const std::string& data) {
    fShared.ExecutePopupmenuCommand(pmcmd, std::move(guid_nr), result, data);
}

void TqdHLTreeTimestampsCommands::ExecutePopupmenuCommand(int pmcmd, const std::string& data) {
    fShared.ExecutePopupmenuCommand(pmcmd, data);
}

bool TqdHLTreeTimestampsCommands::CheckEnabled(int pmcmd, std::string guid_nr) const {
    return fShared.CheckEnabled(pmcmd, std::move(guid_nr));
}

bool TqdHLTreeTimestampsCommands::CheckVisible(int pmcmd, const std::string& guid_nr) const {
    return fShared.CheckVisible(pmcmd, guid_nr);
}

// --- the commands table -----------------------------------------------------------------------------------------

void TqdHLTreeTimestampsCommands::RegisterCommands() {
    const std::uint8_t filterBar =
        fContext.Core.Toolbars.HasFilter ? std::uint8_t{hlcpFilterToolbar} : std::uint8_t{hlcpMainToolbar};
    struct TButton {
        int Id;
        const char* Caption;
        THLCommandStyle Style;
        int Image;
        const char* Hint;
        bool Filter;
        bool SeparatorAfter;
    };
    static constexpr TButton kButtons[] = {
        {pmctsFilterBookingArchiveOpenPopupMenu, "Buchungsarchiv", hlcsDropDown, 267, "Filter auf Buchungsarchiv", true,
         false},
        {pmctsFilterRecordLimitOpenPopupMenu, "< Alle >", hlcsDropDown, 315, "Anzahl einzulesender Zeitstempel", true,
         false},
        {pmctsFilterDateOpenPopupmenu, "Datumsfilter", hlcsDropDown, 16, "Filter auf Datumsbereich", true, false},
        {pmctsFilterStatusOpenPopupmenu, "Zeitst.status", hlcsDropDown, 35, "Abrechnungsstatusfilter ändern", true,
         false},
        {pmctsFilterAccountmodeOpenPopupMenu, "Abr.modus", hlcsDropDown, 19, "Filter auf Abrechnungsmodus", true,
         false},
        {pmctsFilterProjecttypeOpenPopupMenu, "Projekttyp", hlcsDropDown, 99, "Filter auf Projekttyp", true, false},
        {pmctsGroupByOpenPopupmenu, "Gruppierung", hlcsDropDown, 65, "Gruppierung ändern", true, true},
        {pmctsOptionsOpenPopupmenu, "Optionen", hlcsDropDown, 172, "Optionen", false, true},
        {pmctsCollapseAll, "Zu", hlcsButton, 66, "Alles zuklappen", false, false},
        {pmctsExpandAll, "Auf", hlcsButton, 67, "Alles aufklappen", false, true},
        {pmctsInvoice, "Abrechnen", hlcsButton, 38, "Offene Zeiten abrechnen", false, true},
        {pmctsShowChartOpenPopupmenu, "Chart", hlcsDropDown, 238, "Kuchendiagramm anzeigen", false, true},
        {pmctsRoundModeToggle, "Runden", hlcsCheck, 324,
         "Jeden Zeitstempel bei Anzeige auf volle Abrechnungseinheit aufrunden", false, false},
        {pmctsExportToExcel, "Export", hlcsButton, 70, "Export nach Excel", false, true},
        {pmctsStartProject, "Starten", hlcsButton, 14, "Projekt starten", false, true},
        {pmctsRefresh, "Aktualisieren", hlcsButton, 186, "Aktualisieren", false, true},
        {pmctsPrint, "Drucken", hlcsDropDown, 3, "Zeitstempelliste drucken", false, false},
        {pmctsEdit, "Bearbeiten", hlcsButton, 2, "Zeitstempel bearbeiten", false, false},
        {pmctsDelete, "Löschen", hlcsButton, 1, "Zeitstempel löschen", false, false},
        {pmctsNew, "Nachtrag", hlcsButton, 0, "Zeitstempel nachtragen", false, false},
    };
    fContext.Core.Commands.clear();
    std::set<int> onBar;
    for (const TButton& b : kButtons) {
        THLListCommand c;
        c.Id = b.Id;
        c.Text = b.Caption;
        c.Style = b.Style;
        c.ImageIndex = b.Image;
        c.Hint = b.Hint;
        c.Places = b.Filter ? filterBar : std::uint8_t{hlcpMainToolbar};
        const int id = b.Id;
        c.Enabled = [this, id](const TqdHLListCore&) { return CheckEnabled(id); };
        c.Visible = [this, id](const TqdHLListCore&) {
            if (!CheckVisible(id)) return false;
            if (id == pmctsFilterBookingArchiveOpenPopupMenu)
                return fContext.List.HasRight(hlrights::ViewBookingArchive) &&
                       fContext.List.ModuleActive("BookingArchive");
            if (id == pmctsStartProject) return fContext.List.OptionsExt.Contains(hltsCanStartStopProject);
            return true;
        };
        c.Run = [this, id](TqdHLListCore&, const std::string& data) { ExecutePopupmenuCommand(id, data); };
        if (b.Style == hlcsDropDown && id != pmctsPrint)
            c.Menu = [this, id](const TqdHLListCore&) { return fMenus->DropDownMenu(id); };
        if (id == pmctsPrint) c.Menu = [](const TqdHLListCore& core) { return core.BuildPrintViewsMenu(); };
        if (id == pmctsRoundModeToggle)
            c.Checked = [this](const TqdHLListCore&) { return fContext.List.RoundMode == rtsmTimestamp; };
        fContext.Core.Commands.push_back(c);
        if (b.SeparatorAfter) {
            // Shown with its button (the collapse separator with either of its two buttons).
            THLListCommand separator = HLCommandSeparator(c.Places);
            const auto shown = c.Visible;
            separator.Visible = id == pmctsExpandAll
                                    ? std::function<bool(const TqdHLListCore&)>([this](const TqdHLListCore&) {
                                          return CheckVisible(pmctsCollapseAll) || CheckVisible(pmctsExpandAll);
                                      })
                                    : shown;
            fContext.Core.Commands.push_back(separator);
        }
        onBar.insert(id);
    }
    // The commands of the menus: no button, the same path.
    for (int id = 0; id <= kHLTimestampsCommandLast; ++id) {
        if (onBar.count(id)) continue;
        THLListCommand c;
        c.Id = id;
        c.Places = hlcpNone;
        c.Configurable = false;
        c.Enabled = [this, id](const TqdHLListCore&) { return CheckEnabled(id); };
        c.Run = [this, id](TqdHLListCore&, const std::string& data) { ExecutePopupmenuCommand(id, data); };
        fContext.Core.Commands.push_back(c);
    }
    // The comment menu's items.
    THLListCommand comment;
    comment.Id = kHLTimestampsCommentMenuCommand;
    comment.Places = hlcpNone;
    comment.Configurable = false;
    comment.Run = [this](TqdHLListCore&, const std::string& data) {
        THLMenuItem item;
        const std::size_t bar = data.find('\x1f');
        item.String1 = data.substr(0, bar);
        if (bar != std::string::npos) item.String2 = data.substr(bar + 1);
        try {
            fMenus->CommentMenuClick(item);
        } catch (const std::exception& e) {
            HLShowErrorMessage(e.what(), "Datenbankfehler");
        }
    };
    fContext.Core.Commands.push_back(comment);
    fHandler = fContext.Core.SetCommandHandler(this);
    fUserparamsRead = fContext.Core.UserparamsRead.Connect([this] {
        if (const TqdMemIniFile* store = fContext.Core.Store ? fContext.Core.Store : HLUserParamStore())
            fContext.List.ReadUserparams(*store, fContext.Core.Section());
    });
}

std::optional<THLMenuItems> TqdHLTreeTimestampsCommands::ContextMenu(const TqdHLListCore&, int column) const {
    THLMenuItems items = fMenus->BuildPopupmenu(column);
    // The comment items carry both texts in their data (the widget hands on one text).
    for (THLMenuItem& i : items) {
        if (i.Command == kHLTimestampsCommentMenuCommand) i.String1 += '\x1f' + i.String2;
        for (THLMenuItem& s : i.Items)
            if (s.Command == kHLTimestampsCommentMenuCommand) s.String1 += '\x1f' + s.String2;
    }
    return items;
}

// The list base's keys and double click.
bool TqdHLTreeTimestampsCommands::ExecuteAction(THLListAction action, const std::string& guid) {
    THLTimestampsEntryCommands entries(fContext);
    switch (action) {
    case THLListAction::New: {
        std::string key = guid;
        return entries.ExecuteActionNew(key);
    }
    case THLListAction::Edit:
        return entries.ExecuteActionEdit(guid);
    case THLListAction::Delete:
        return entries.ExecuteActionDelete(guid);
    }
    return false;
}

bool TqdHLTreeTimestampsCommands::Print(const std::string& guid, bool preview) {
    return Services.Outputs.Print && Services.Outputs.Print(guid, preview);
}

} // namespace hl
