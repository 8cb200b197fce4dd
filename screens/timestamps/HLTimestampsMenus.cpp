// The toolbar, the drop-down menus and the context menu of a time-entry list, built from the commands: every item
// carries its command number and data text and is enabled by CheckEnabled when the menu is built.
#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsRtf.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/prices/HLPrices.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportFilePrint.h"
#include "reporting/HLFRReportsMenu.h"
#include "screens/timestamps/HLTimestampsCells.h"
#include "screens/timestamps/HLTimestampsCommandTopics.h"
#include "screens/timestamps/HLTimestampsDB.h"
#include "ui/lists/HLFuncsTreeFilterMenus.h"

#include <algorithm>
#include <set>

namespace hl {

namespace {

THLMenuItem Item(const std::string& caption, int command, bool ticked = false, int group = 0, int image = -1,
                 const std::string& data = std::string()) {
    // A ticked item asked to be the default is drawn bold only on systems this program does not run on.
    return HLMenuItem(caption, command, data, ticked, group, image);
}

THLMenuItem DefaultItem(const std::string& caption, int command, int image = -1, const std::string& data = "") {
    THLMenuItem item = HLMenuItem(caption, command, data, false, 0, image);
    item.Default = true;
    return item;
}

// The command -1 marks an entry that only opens its items. They are taken by value and moved in,
// so a caller that passes a temporary causes no copy.
THLMenuItem Submenu(const std::string& caption, int image, THLMenuItems items) {
    THLMenuItem item = HLMenuItem(caption, -1, "", false, 0, image);
    item.Items = std::move(items);
    return item;
}

// Line breaks removed, blanks trimmed.
std::string OneLine(std::string text) {
    // Each CR or LF becomes a blank, so words on two lines do not run together; a CR LF pair
    // leaves two blanks. Only the ends are trimmed, and a text of nothing but blanks gives an
    // empty one.
    for (char& ch : text)
        if (ch == '\r' || ch == '\n') ch = ' ';
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The first n characters (not bytes) of a UTF-8 text.
std::string FirstChars(const std::string& text, std::size_t n, bool* cut = nullptr) {
    std::size_t at = 0, count = 0;
    while (at < text.size() && count < n) {
        const unsigned char ch = static_cast<unsigned char>(text[at]);
        // The first byte of a character tells its length: below 0x80 one byte, below 0xE0 two,
        // below 0xF0 three, otherwise four. For n = 2 the text "äbc" advances 2 + 1 bytes and
        // gives "äb" with cut set. Cutting by bytes could split the "ä".
        at += ch < 0x80 ? 1 : ch < 0xE0 ? 2 : ch < 0xF0 ? 3 : 4;
        ++count;
    }
    if (cut) *cut = at < text.size();
    // The minimum matters when the text ends inside a character: the last step then goes past the
    // end.
    return text.substr(0, std::min(at, text.size()));
}

// Removes blanks and line breaks at both ends, not just at the end; breaks inside the text stay.
std::string TrimTrailingBreaks(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    const auto first = text.find_first_not_of(" \r\n");
    return first == std::string::npos ? std::string() : text.substr(first);
}

constexpr int kCommentItemSearch = -2; // the text-phrase picker

} // namespace

// --- item builders ----------------------------------------------------------------------------------------------

THLMenuItems THLTimestampsMenus::GroupingItems() const {
    const TqdHLTreeTimestampsGroupBy g = fList.GroupBy;
    THLMenuItems items;
    // Adds one grouping, ticked when it is the list's current one. An entry with shown false is
    // left out altogether, not greyed, which is how missing modules and rights take effect below.
    const auto add = [&](const char* caption, int command, TqdHLTreeTimestampsGroupBy value, bool shown = true) {
        if (shown) items.push_back(Item(caption, command, g == value, 2));
    };
    add("Keine", pmctsGroupByNone, hlgbtsNone);
    items.push_back(HLMenuSeparator());
    add("Tag", pmctsGroupByDate, hlgbtsDate);
    add("Woche", pmctsGroupByWeek, hlgbtsWeek);
    add("Monat", pmctsGroupByMonth, hlgbtsMonth);
    add("Jahr", pmctsGroupByYear, hlgbtsYear);
    items.push_back(HLMenuSeparator());
    add("Kunde", pmctsGroupByClient, hlgbtsClient, fList.ModuleActive("Clients") && Has(hlrights::ViewClients));
    add("Hauptprojekt", pmctsGroupByParentProject, hlgbtsParentProject, Has(hlrights::ViewProject));
    add("Projekt", pmctsGroupByProject, hlgbtsProject, Has(hlrights::ViewProject));
    add("Aufgabe", pmctsGroupByTodo, hlgbtsTodo, fList.ModuleActive("Todos") && Has(hlrights::ViewTodos));
    items.push_back(HLMenuSeparator());
    add("Kommentar", pmctsGroupByComment, hlgbtsComment);
    add("Ort", pmctsGroupByLocation, hlgbtsLocation, Facts.UseLocations);
    add("Preisgruppe", pmctsGroupByPricegroup, hlgbtsPricegroup,
        fList.ModuleActive("Pricetables") && Has(hlrights::ViewPricetables));
    add("Tätigkeit", pmctsGroupByActivity, hlgbtsActivity, Has(hlrights::ViewActivities));
    add("Projekttyp", pmctsGroupByProjecttype, hlgbtsProjecttype);
    add("Zeitstempelstatus", pmctsGroupByTimestampState, hlgbtsTimestampState);
    // Worked out beforehand because the separator may only appear if at least one of the two
    // entries follows it.
    const bool invoices = fList.ModuleActive("Invoice") && Has(hlrights::ViewInvoices);
    const bool projectItems = fList.ModuleActive("ProjectItems") && Has(hlrights::ViewProjectItems);
    if (invoices || projectItems) {
        items.push_back(HLMenuSeparator());
        add("Rechnung", pmctsGroupByInvoiceItem, hlgbtsInvoiceitem, invoices);
        add("Projektleistung", pmctsGroupByProjectItem, hlgbtsProjectitem, projectItems);
    }
    items.push_back(HLMenuSeparator());
    // Grouping by user is a switch of its own beside the grouping chosen above, so it has its own
    // tick. The item carries the command for the opposite state, so a click toggles it.
    items.push_back(
        Item("Bearbeiter", fList.GroupByUser ? pmctsGroupByUserOff : pmctsGroupByUserOn, fList.GroupByUser));
    return items;
}

THLMenuItems THLTimestampsMenus::StatusItems() const {
    const TqdHLTreeTimestampsFilterStatus f = fList.FilterStatus;
    return {Item("Alle anzeigen", pmctsFilterShowAll, f == hlfstsAll, 1), HLMenuSeparator(),
            Item("Nur \"nicht zu verrechnende\"", pmctsFilterNotToBeAccounted, f == hlfstsNotAccountable, 1),
            Item("Nur \"noch nicht verrechnete\"", pmctsFilterNotAccounted, f == hlfstsNotAccounted, 1),
            Item("Nur \"bereits verrechnete\"", pmctsFilterAccounted, f == hlfstsAccounted, 1)};
}

THLMenuItems THLTimestampsMenus::AccountModeItems() const {
    const int mode = fList.FilterAccountMode;
    const auto item = [&](const std::string& caption, int value) {
        // The mode travels as the item's data text: 3 sends "3", while 0, which shows all, sends
        // an empty text.
        return Item(caption, pmctsFilterAccountmode, mode == value, 1, -1, value ? std::to_string(value) : "");
    };
    return {item("Alle anzeigen", 0),
            HLMenuSeparator(),
            item("Nicht verrechnen", 1),
            item("Nur interne Kalkulation", 2),
            item("Verrechnen", 3),
            HLMenuSeparator(),
            item("Nur interne Kalkulation / Verrechnen", 4)};
}

THLMenuItems THLTimestampsMenus::BookingArchiveItems() const {
    const bool single = Sys().WorkgroupMode == hlwmSingleworkgroup;
    // The user's main workgroup is passed on only in single-workgroup mode; otherwise the filter
    // menu gets an empty workgroup.
    return HLListBookingArchiveFilterMenu(Connection(), pmctsFilterBookingArchive, fList.FilterBookingArchive,
                                          fList.FilterBookingArchive_Nr,
                                          single ? User().MainWorkgroupNr : std::string());
}

THLMenuItems THLTimestampsMenus::ProjecttypeItems() const {
    return HLListProjecttypeFilterMenu(Connection(), pmctsFilterProjecttype, fList.FilterProjecttype_Nr);
}

THLMenuItems THLTimestampsMenus::RecordLimitItems() const {
    const int limit = fList.LimitRecordCount;
    // Any limit of zero or less ticks "< Alle >", which itself sends "-1". A limit outside the
    // fixed steps, such as 200, ticks nothing.
    THLMenuItems items{Item("< Alle >", pmctsFilterSetRecordLimit, limit <= 0, 0, -1, "-1"), HLMenuSeparator()};
    for (int n : {10, 50, 100, 500, 1000, 2000})
        items.push_back(Item(std::to_string(n), pmctsFilterSetRecordLimit, limit == n, 0, -1, std::to_string(n)));
    return items;
}

THLMenuItems THLTimestampsMenus::DateItems() const {
    const TqdHLTreeFilterDate d = fList.FilterDate();
    const auto item = [&](const char* caption, int command, TqdHLTreeFilterDate value) {
        return Item(caption, command, d == value, 3);
    };
    THLMenuItems items{item("Alle anzeigen", pmctsFilterDateAll, hlfdDateAll),
                       HLMenuSeparator(),
                       item("Heute", pmctsFilterDateToday, hlfdDateToday),
                       item("Gestern", pmctsFilterDateYesterday, hlfdDateYesterday),
                       item("Diese Woche", pmctsFilterDateThisWeek, hlfdDateThisWeek),
                       item("Letzte Woche", pmctsFilterDateLastWeek, hlfdDateLastWeek),
                       item("Dieser Monat", pmctsFilterDateThisMonth, hlfdDateThisMonth),
                       item("Letzter Monat", pmctsFilterDateLastMonth, hlfdDateLastMonth),
                       HLMenuSeparator(),
                       item("Dieses Jahr", pmctsFilterDateThisYear, hlfdDateThisYear),
                       item("Letztes Jahr", pmctsFilterDateLastYear, hlfdDateLastYear)};
    // The free date entry comes in two forms with different commands but the same filter value for
    // the tick. They exclude each other, and if both options are set, the first one wins.
    if (fList.OptionsExt.Contains(hltsShowDateFilterUserdefined)) {
        items.push_back(HLMenuSeparator());
        items.push_back(item("Freie Eingabe", pmctsFilterDateUserdefined, hlfdDateUserdefined));
    } else if (fList.OptionsExt.Contains(hltsShowDateFilterUserdefinedDialog)) {
        items.push_back(HLMenuSeparator());
        items.push_back(item("Freie Eingabe", pmctsFilterDateUserdefinedDialog, hlfdDateUserdefined));
    }
    return items;
}

THLMenuItems THLTimestampsMenus::ChartItems() const {
    THLMenuItems items{Item("Kein Diagramm", pmctsShowChartOff, fList.ChartMode == hlcmNone, 2), HLMenuSeparator(),
                       Item("Diagramm für Zeit", pmctsShowChartTime, fList.ChartMode == hlcmShowTimes, 2)};
    // The price chart shows amounts, so it is offered only with the right to see prices. Legend
    // and 3D view further down are switches independent of the chosen chart.
    if (Has(hlrights::PricesVisible))
        items.push_back(Item("Diagramm für Preis", pmctsShowChartMoney, fList.ChartMode == hlcmShowMoney, 2));
    items.push_back(HLMenuSeparator());
    items.push_back(Item("Legende anzeigen", pmctsShowChartLegendToogle, fList.ChartShowLegend));
    items.push_back(Item("3D-Ansicht", pmctsShowChart3DToogle, fList.ChartShow3D));
    return items;
}

THLMenuItems THLTimestampsMenus::OptionItems() const {
    const auto& o = fList.OptionsExt;
    THLMenuItems items{Item("Zeiten in Dezimal anzeigen", pmctsOptionsDisplayTimesDecimalToggle,
                            o.Contains(hltsOptionDisplayTimesDecimal)),
                       HLMenuSeparator()};
    if (fList.ModuleActive("Clients"))
        items.push_back(Item("Kundennummern anzeigen", pmctsOptionsShowClientNumbersToggle,
                             o.Contains(hltsOptionShowClientNumbers)));
    items.push_back(Item("Projektnummern anzeigen", pmctsOptionsShowProjectNumbersToggle,
                         o.Contains(hltsOptionShowProjectNumbers)));
    items.push_back(
        Item("Personalnummern anzeigen", pmctsOptionsShowPersNumbersToggle, o.Contains(hltsOptionShowPersNumbers)));
    items.push_back(HLMenuSeparator());
    // The calendar entry appears only with the developer switch on and then brings its own
    // separator.
    if (Facts.DeveloperSwitch) {
        items.push_back(Item("Kalender", pmctsOptionsShowCalendarToggle, o.Contains(hltsOptionShowCalendar)));
        items.push_back(HLMenuSeparator());
    }
    return items;
}

// The menu for continuing the work of the selected row; without a row it is empty. The wording
// speaks of a task or a project depending on whether the row names a task.
THLMenuItems THLTimestampsMenus::StartItems() const {
    const TTimestampRec* r = SelectedData();
    if (!r) return {};
    // A row without a task may hold an empty number or the empty GUID, so both have to be
    // excluded.
    const bool task = !r->todo_nr.empty() && r->todo_nr != HLEmptyGuid;
    THLMenuItems items{DefaultItem(task ? "Aufgabe fortsetzen" : "Projekt fortsetzen", pmctsStartProject, 14, "-1"),
                       HLMenuSeparator()};
    if (Has(hlrights::StartProjectsRetroactively))
        items.push_back(HLMenuItem(task ? "Aufgabe rückwirkend starten" : "Projekt rückwirkend starten",
                                   pmctsStartProjectRetroactively, "-1", false, 0, 157));
    items.push_back(HLMenuItem(task ? "Aufgabe mit Kommentar starten" : "Projekt mit Kommentar starten",
                               pmctsStartProjectWithComment, "-1", false, 0, 160));
    // The enabling is done in one pass at the end, so it covers the optional items too. Separators
    // are not asked, since they stand for no command that CheckEnabled could judge.
    for (THLMenuItem& i : items) i.Enabled = i.IsSeparator() || CheckEnabled(i.Command);
    return items;
}

THLMenuItems THLTimestampsMenus::StopItems() const {
    const TTimestampRec* r = SelectedData();
    if (!r) return {};
    // True only if the row is the running entry itself. Another entry of the running project can
    // still stop the project, but discarding, moving, shortening and splitting act on the running
    // entry and are not offered there.
    const bool running = !Facts.RunningTimes_Nr.empty() && r->times_nr == Facts.RunningTimes_Nr;
    THLMenuItems items{DefaultItem(running ? "Zeitstempel stoppen" : "Projekt stoppen", pmctsStopProject, 59),
                       HLMenuSeparator()};
    if (running) {
        items.push_back(HLMenuItem("Zeitstempel verwerfen", pmctsCancelTimestamp, "", false, 0, 12));
        items.push_back(HLMenuItem("Zeitstempel umbuchen", pmctsMoveTimestamp, "", false, 0, 165));
        if (Has(hlrights::EditTimestamps))
            items.push_back(HLMenuItem("Zeitstempel kürzen", pmctsShortenTimestamp, "", false, 0, 168));
        items.push_back(HLMenuItem("Zeitstempel splitten", pmctsTimestampSplit, "", false, 0, 117));
    }
    items.push_back(HLMenuSeparator());
    items.push_back(HLMenuItem("Zwischenstempeln mit Kommentar", pmctsStartProjectWithComment, "", false, 0, 162));
    for (THLMenuItem& i : items) i.Enabled = i.IsSeparator() || CheckEnabled(i.Command);
    return items;
}

// Chooses the menu of the start/stop cell. Group rows and entries of other users have none, which
// is told apart from an empty menu by nullopt. StopItems and StartItems read the selected row, not
// rec, so rec should be that row.
std::optional<THLMenuItems> THLTimestampsMenus::StartStopCellMenu(const TTimestampRec& rec) const {
    if (rec.nodetype != nttsTimestamp || rec.user_nr.empty() || rec.user_nr != User().UserNr) return std::nullopt;
    // A project counts as running only while no task runs. While a task of the same project runs,
    // an entry without a task therefore gets the start menu, and only entries of that task get the
    // stop menu.
    const bool projectRuns =
        !Facts.RunningProject_Nr.empty() && rec.project_nr == Facts.RunningProject_Nr && Facts.RunningTodo_Nr.empty();
    const bool todoRuns =
        !Facts.RunningTodo_Nr.empty() && Facts.RunningTodo_Nr != HLEmptyGuid && rec.todo_nr == Facts.RunningTodo_Nr;
    return projectRuns || todoRuns ? StopItems() : StartItems();
}

bool THLTimestampsMenus::StartStopCellHand(const TTimestampRec& rec) const {
    // Having a menu is not enough for the hand: the entry must also name a project.
    return StartStopCellMenu(rec) && !rec.project_nr.empty() && rec.project_nr != HLEmptyGuid;
}

THLMenuItems THLTimestampsMenus::PricegroupItems(const TTimestampRec& rec) const {
    THLMenuItems items;
    for (const auto& [key, name] : fContext.PricegroupRows(rec)) {
        THLMenuItem item = Item(name, pmctsSetPricegroup, key == rec.Pricegroup_nr, 0, -1, key);
        // With one entry selected, choosing its present price group would change nothing, so that
        // item is disabled. With two or more selected it stays usable, because the others may have
        // a different group.
        item.Enabled = (!item.Checked || SelectedCount() >= 2) && Has(hlrights::EditTimestamps);
        items.push_back(item);
    }
    return items;
}

THLMenuItems THLTimestampsMenus::ActivityItems(const TTimestampRec& rec) const {
    THLMenuItems items;
    // If the query fails midway, the items read so far are returned; the menu then is shorter or
    // empty but still opens.
    try {
        THLADQuery q(&Conn());
        // An activity that is no longer active is still listed when the entry uses it, so that the
        // tick has a place. The parameter is added under the same condition as its part of the
        // SQL, as the two must match.
        const bool has = !rec.Activity_nr.empty();
        q.SQL = std::string("select activity_nr, shortcut, activityname, active from activities where storniert is "
                            "null and (active = 1") +
                (has ? " or activity_nr = :a" : "") + ") order by activityname";
        if (has) q.Params.Add("a", Variant(rec.Activity_nr));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const std::string key = q.Fields(0).AsString(), name = q.Fields(2).AsString();
            const bool active = !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == 1;
            THLMenuItem item = Item(name.empty() ? "< ohne >" : q.Fields(1).AsString() + " (" + name + ")",
                                    pmctsSetActivity, key == rec.Activity_nr, 0, -1, key);
            // Ticked items follow the same rule as the price groups. An inactive activity is in
            // addition shown but not selectable, and a null in the active column counts as
            // inactive.
            item.Enabled = (!item.Checked || SelectedCount() >= 2) && Has(hlrights::EditTimestamps) && active;
            items.push_back(item);
        }
    } catch (const std::exception&) {
    }
    return items;
}

// --- the comment menu -------------------------------------------------------------------------------------------

THLMenuItems THLTimestampsMenus::CommentMenu() const {
    const TTimestampRec* r = SelectedData();
    THLMenuItem title = HLMenuItem("Kommentar ersetzen", -1);
    // A bold heading that cannot be chosen.
    title.Enabled = false;
    title.Default = true;
    title.Command = 0; // a plain item, not a submenu
    THLMenuItems items{title, HLMenuSeparator()};
    THLMenuItem freeText = HLMenuItem("Freien Text eingeben", pmctsSetLocation, "", false, 0, 2);
    // Replaces the number given when the item was built, so that the click arrives at
    // CommentMenuClick.
    freeText.Command = kHLTimestampsCommentMenuCommand;
    freeText.Shortcut.clear();
    // The empty String2 is what makes CommentMenuClick open the input dialog; the other items
    // bring their text there.
    freeText.String2.clear();
    freeText.String1 = r ? r->nodecomment : std::string(); // the preset of the input dialog
    freeText.Group = 0;
    items.push_back(freeText);
    const std::string clip = Services.Clipboard.ClipboardText ? Services.Clipboard.ClipboardText() : std::string();
    bool longer = false;
    // The caption shows at most 40 characters on one line, with dots if something was cut, while
    // String2 keeps the text with its inner line breaks. A clipboard without visible text in those
    // first characters adds no item.
    const std::string head = OneLine(FirstChars(clip, 40, &longer));
    if (!head.empty()) {
        items.push_back(HLMenuSeparator());
        THLMenuItem item = HLMenuItem("Aus Zwischenablage: \"" + head + (longer ? "..." : "") + "\"",
                                      kHLTimestampsCommentMenuCommand, "", false, 0, 103);
        item.String2 = TrimTrailingBreaks(clip);
        items.push_back(item);
    }
    bool phrases = false;
    if (Has(hlrights::ViewTextphrases)) {
        // The empty GUID in the data is the sign by which CommentMenuClick recognises the search
        // and opens the phrase picker instead of setting a text.
        THLMenuItems sub{HLMenuItem("&Suchen", kHLTimestampsCommentMenuCommand, std::string(HLEmptyGuid)),
                         HLMenuSeparator()};
        try {
            // Offers the user's own phrases and those marked as global, leaving out cancelled
            // ones.
            THLADQuery q(&Conn());
            q.SQL = "select textphrase_nr, textphrase, shortcut from textphrases where storniert is null and (groupid "
                    "is null or groupid = 0 or groupid = 3) and (creator_nr = :u or isglobal <> 0) order by "
                    "{CONVERT(textphrase, CHAR)}";
            q.Params.Add("u", Variant(User().UserNr));
            q.Open();
            int number = 0;
            for (; !q.Eof(); q.Next()) {
                const std::string phrase = q.Fields(1).AsString();
                bool cut = false;
                const std::string plain = OneLine(RtfToPlainText(phrase));
                const std::string head40 = OneLine(FirstChars(plain, 40, &cut));
                // Skipped before the number is raised, so the visible phrases are numbered without
                // holes.
                if (head40.empty()) continue;
                THLMenuItem item = HLMenuItem(std::to_string(++number) + ". " + head40 + (cut ? "..." : ""),
                                              kHLTimestampsCommentMenuCommand, q.Fields(0).AsString());
                // The phrase goes along as stored, possibly with RTF formatting; the plain version
                // serves only for the caption.
                item.String2 = phrase;
                sub.push_back(item);
            }
        } catch (const std::exception&) {
        }
        // Search and separator are always in the list, so a size above 2 means at least one
        // phrase. Without a phrase the whole submenu is left out, including the search.
        if (sub.size() > 2) {
            phrases = true;
            items.push_back(HLMenuSeparator());
            items.push_back(Submenu("Textbausteine", 104, sub));
        }
    }
    if (SelectedTimestampsCount() > 1) {
        // The set drops duplicates and sorts the comments. They are compared as trimmed plain
        // text, so two entries that differ only in formatting or in breaks at the ends give one
        // item.
        std::set<std::string> comments;
        for (const THLTreeNode* n : SelectedEntryNodes()) {
            const std::string c = TrimTrailingBreaks(RtfToPlainText(HLTimestampRecOf(n)->nodecomment));
            if (!c.empty()) comments.insert(c);
        }
        if (phrases && !comments.empty()) items.push_back(HLMenuSeparator());
        for (const std::string& c : comments) {
            bool cut = false;
            const std::string head40 = OneLine(FirstChars(c, 40, &cut));
            THLMenuItem item = HLMenuItem("\"" + head40 + (cut ? "..." : "") + "\"", kHLTimestampsCommentMenuCommand);
            item.String2 = c;
            items.push_back(item);
        }
    }
    return items;
}

// Sets the comment of the selected entries from a clicked item. There are three ways: the empty
// GUID opens the phrase picker, a text in String2 is taken directly, and anything else opens the
// input dialog with String1 as preset. The right to edit comments alone is sufficient.
void THLTimestampsMenus::CommentMenuClick(const THLMenuItem& item) {
    if (!Has(hlrights::EditTimestamps) && !Has(hlrights::EditTimestampCommentOnly)) return;
    if (item.String1 == HLEmptyGuid) {
        std::string text;
        if (Services.Input.PickTextphrase && Services.Input.PickTextphrase(text))
            THLTimestampsEditCommands(fContext).SetSelectedComment(text, true);
        return;
    }
    std::string text = TrimTrailingBreaks(item.String2);
    bool fromDialog = false;
    if (text.empty()) {
        text = item.String1;
        if (!Services.Input.InputMemo ||
            !Services.Input.InputMemo("Kommentar eingeben", "Text", "Memo_" + ClassName + "_Comment", text))
            return;
        fromDialog = true;
    }
    // SetSelectedComment is told whether the text was picked (true) or typed in the dialog
    // (false). An empty text ends here without a change.
    if (!text.empty()) THLTimestampsEditCommands(fContext).SetSelectedComment(text, !fromDialog);
}

// --- the context menu -------------------------------------------------------------------------------------------

THLMenuItems THLTimestampsMenus::BuildPopupmenu(int column) const {
    const TTimestampRec* r = SelectedData();
    const bool entry = r && r->nodetype == nttsTimestamp;
    // Group rows and an empty selection pass here and leave the decision to CheckEnabled; an entry
    // passes only with the account mode hlamInternalAndExternal.
    const bool stateChangeable = !r || !entry || r->Accountmode == hlamInternalAndExternal;
    const bool projectOpen = !entry || !HLTimestampLockedByProject(r->projectstate);
    // Three things lock the row for new, delete and the cell menus: a read-only list, a project
    // whose state locks its entries, and a row that is already in a booking archive.
    const bool locked = ReadOnly() || !projectOpen || (r && !r->bookingarchive_nr.empty());
    const bool noEdits = fCore.HasOption(hlopActionDisabledEdit);
    const bool editableEntry = entry && !noEdits && r->bookingarchive_nr.empty();
    const bool cellEdit = editableEntry && !locked;
    const bool edit = Has(hlrights::EditTimestamps);
    const bool readOnly = ReadOnly();
    // Works on a copy and sets only Enabled; the visibility is decided separately by the code that
    // adds the item.
    const auto enable = [this](THLMenuItem item) {
        item.Enabled = CheckEnabled(item.Command);
        return item;
    };
    // Shared by the menu of the state column and by the submenu of section 10. The tick follows
    // the focused row, even if further selected entries have another state.
    const auto stateItems = [&] {
        THLMenuItems items;
        const struct {
            const char* Caption;
            int Command;
            THLTimeStampState State;
        } states[] = {{"Nicht &verrechnen", pmctsSetStateDontAccount, hltssDontAccount},
                      {"&Verrechnen", pmctsSetStateAccountNormal, hltssAccountNormal},
                      {"&Bereits verrechnet", pmctsSetStateIsAccounted, hltssIsAccounted}};
        for (const auto& s : states) {
            THLMenuItem item = Item(s.Caption, s.Command, r && r->timestampstate == s.State, 1);
            item.Default = item.Checked; // the state column's current state is drawn bold
            item.Visible = edit;
            item.Enabled = stateChangeable && CheckEnabled(s.Command);
            items.push_back(item);
        }
        return items;
    };

    // The right to edit only comments opens this cell menu and none of the others. When a
    // condition fails, the code falls through to the general menu instead of showing an empty one.
    if (column == tscComment && cellEdit && (edit || Has(hlrights::EditTimestampCommentOnly))) return CommentMenu();
    if (column == tscActions && cellEdit)
        return THLTimestampsTimingCommands(fContext).IsRunningProject(r) ? StopItems() : StartItems();
    // Offered only while the entry takes its price from a price table; with another price source a
    // price group has no menu.
    if (column == tscPricegroup && cellEdit && edit && r->GetPriceFrom == gpmPricetable) return PricegroupItems(*r);
    if (column == tscActivity && cellEdit && edit) return ActivityItems(*r);
    if (column == tscLocation && cellEdit && edit) {
        THLMenuItem change = DefaultItem("Ort ändern", pmctsSetLocation, -1, r->location);
        change.Enabled = SelectedCount() >= 1;
        THLMenuItems items{change};
        const std::vector<std::string> recent = THLTimestampsEditCommands(fContext).RecentLocations();
        if (!recent.empty()) items.push_back(HLMenuSeparator());
        // At most 21 recent places are listed. The caption is cut to 60 characters, but the data
        // holds the whole text, which is what gets set.
        for (std::size_t i = 0; i < recent.size() && i < 21; ++i)
            items.push_back(HLMenuItem(std::to_string(i + 1) + ". " + FirstChars(recent[i], 60), pmctsSetLocationDirect,
                                       recent[i]));
        return items;
    }
    // Tests editableEntry and not cellEdit, so a locked project or a read-only list does not stop
    // this menu from opening; whether a state can be set is left to CheckEnabled.
    if (column == tscState && editableEntry && edit) {
        THLMenuItems items = stateItems();
        for (THLMenuItem& i : items) i.Visible = edit && Has(hlrights::ChangeAccountState);
        return items;
    }

    THLMenuItems m;
    // The separator comes only with a visible item, so a hidden one leaves no stray line. Visible
    // must therefore be set before the call; setting it afterwards would come too late for the
    // separator.
    const auto separatorBefore = [&m](THLMenuItem item) {
        if (item.Visible) m.push_back(HLMenuSeparator());
        m.push_back(std::move(item));
    };
    // 1. open or edit the focused row
    if (r && !readOnly) {
        THLMenuItem open;
        if (entry) {
            open = DefaultItem(edit ? "&Bearbeiten" : "&Öffnen", pmctsEdit, 2);
            open.Visible = (Has(hlrights::ViewTimestamps) || Has(hlrights::EditTimestampCommentOnly)) && !noEdits;
        } else {
            // Maps the kind of group row to the command that opens its record and to the right
            // needed for it. Both project levels lead to the same command.
            const struct {
                THLTimestampNodeType Type;
                const char* Caption;
                int Command;
                const char* Right;
            } kinds[] = {{nttsClient, "Kunde bearbeiten", pmctsEditClient, hlrights::ViewClients},
                         {nttsProjekt, "Projekt bearbeiten", pmctsEditProject, hlrights::ViewProject},
                         {nttsTeilprojekt, "Projekt bearbeiten", pmctsEditProject, hlrights::ViewProject},
                         {nttsTodo, "Aufgabe bearbeiten", pmctsEditTodo, hlrights::ViewTodos},
                         {nttsInvoiceItem, "Rechnung bearbeiten", pmctsEditInvoiceitem, hlrights::EditInvoice},
                         {nttsProjectItem, "Leistung bearbeiten", pmctsEditProjectitem, hlrights::ViewProjectItems},
                         {nttsUser, "Mitarbeiter öffnen", pmctsEditUser, hlrights::ViewUsers}};
            open.Visible = false;
            for (const auto& k : kinds)
                if (k.Type == r->nodetype) {
                    open = DefaultItem(k.Caption, k.Command, 2);
                    open.Visible = Has(k.Right) && !noEdits;
                }
        }
        // A kind of row missing from the table leaves the caption empty, and then neither an item
        // nor a separator is added.
        if (!open.Caption.empty()) {
            m.push_back(enable(open));
            if (open.Visible) m.push_back(HLMenuSeparator());
        }
    }
    // 2, 3. new and delete
    THLMenuItem add = enable(HLMenuItem("&Nachtrag", pmctsNew, "", false, 0, 0));
    // Hidden on a locked row, unlike items that CheckEnabled merely greys out. Deleting follows
    // the same pattern with its own right and option.
    add.Visible = Has(hlrights::AddTimestamps) && !fCore.HasOption(hlopActionDisabledNew) && !locked;
    m.push_back(add);
    THLMenuItem del = enable(HLMenuItem("&Löschen", pmctsDelete, "", false, 0, 1));
    del.Visible = Has(hlrights::DeleteTimestamps) && !fCore.HasOption(hlopActionDisabledDelete) && !locked;
    m.push_back(del);
    // 4. the entry's task or project
    if (entry && !readOnly) {
        // A task takes precedence over the project: an entry that has both opens its task. With
        // neither, the section is left out.
        const bool task = !r->todo_nr.empty() && r->todo_nr != HLEmptyGuid;
        if (task || !r->project_nr.empty()) {
            THLMenuItem open = enable(HLMenuItem(task ? "Aufgabe öffnen" : "Projekt öffnen",
                                                 task ? pmctsEditTodo : pmctsEditProject, "", false, 0, 2));
            open.Visible = (Has(hlrights::ViewTodos) || Has(hlrights::ViewProject)) && !noEdits;
            separatorBefore(open);
        }
    }
    // 5. start and stop
    if (r && fList.OptionsExt.Contains(hltsCanStartStopProject) &&
        (Facts.BuiltInAdmin || r->user_nr == User().UserNr) && !readOnly &&
        !fList.ColumnsAvailable.Contains(hltsActions)) {
        const bool task = !r->todo_nr.empty() && r->todo_nr != HLEmptyGuid;
        if ((task || !r->project_nr.empty()) && THLTimestampsTimingCommands(fContext).StartOffered(r)) {
            THLMenuItem start =
                enable(HLMenuItem(task ? "Aufgabe starten" : "Projekt starten", pmctsStartProject, "", false, 0, 14));
            start.Visible = Has(task ? hlrights::StartTodos : hlrights::StartProjects);
            separatorBefore(start);
        }
        // Stopping is offered on the running entry alone, while starting depends on StartOffered.
        // The two are tested independently of each other.
        if (!Facts.RunningTimes_Nr.empty() && r->times_nr == Facts.RunningTimes_Nr) {
            THLMenuItem stop = enable(HLMenuItem("Zeitstempel stoppen", pmctsStopProject, "", false, 0, 59));
            stop.Visible = Has(hlrights::StartProjects) || Has(hlrights::StartTodos);
            separatorBefore(stop);
        }
    }
    // 6. collapse and expand
    if (HLHasExpandableNodes(fCore.Nodes()) &&
        (!fCore.Toolbars.HasMain || !CheckVisible(pmctsCollapseAll) || !CheckVisible(pmctsExpandAll))) {
        m.push_back(HLMenuSeparator());
        m.push_back(enable(HLMenuItem("Alles zuklappen", pmctsCollapseAll, "", false, 0, 66)));
        m.push_back(enable(HLMenuItem("Alles aufklappen", pmctsExpandAll, "", false, 0, 67)));
    }
    // 7. duplicating
    {
        // Both items need a dated row of the logged-in user, and so they are shown or hidden
        // together. The separator follows the same flag.
        const bool shown = edit && !readOnly && r && r->itemdate != 0 && r->user_nr == User().UserNr;
        THLMenuItem day = enable(HLMenuItem("Tag duplizieren", pmctsDuplicateWholeDay, "", false, 0, 252));
        THLMenuItem dup = enable(HLMenuItem("Duplizieren", pmctsDuplicate, "", false, 0, 43));
        day.Visible = dup.Visible = shown;
        if (shown) m.push_back(HLMenuSeparator());
        m.push_back(day);
        m.push_back(dup);
    }
    // 8. entries without a user
    if (r && r->nodetype == nttsUser && (r->user_nr.empty() || r->user_nr == HLEmptyGuid)) {
        THLMenuItem move = enable(HLMenuItem("Zeitst. verschieben zu anderem Bearbeiter", pmctsMoveToOtherUser));
        move.Visible = edit && Has(hlrights::EditTimestampsOfOthers) && !readOnly;
        separatorBefore(move);
    }
    const int selectedEntries = SelectedTimestampsCount();
    // 9. clipboard
    if (selectedEntries > 1)
        separatorBefore(enable(HLMenuItem("Als Text in die Zwischenablage", pmctsCopyToClipboard)));
    // 10. split, join, end and the state
    if (edit && selectedEntries >= 1) {
        if (!locked) {
            m.push_back(HLMenuSeparator());
            THLMenuItem split = enable(HLMenuItem("Aufteilen", pmctsTimestampSplit, "", false, 0, 117));
            // Splitting needs exactly one selected entry and joining at least two, so the menu
            // never shows both.
            split.Visible = selectedEntries == 1 && !readOnly;
            m.push_back(split);
            THLMenuItem join = enable(HLMenuItem("Zusammenfassen", pmctsTimestampJoin, "", false, 0, 118));
            join.Visible = selectedEntries > 1;
            m.push_back(join);
            // Ends a running entry on behalf of its user, which is why it asks for an
            // administrator and another user's row. The developer switch also lets it appear on
            // one's own entry.
            if (r && (r->user_nr != User().UserNr || Facts.DeveloperSwitch) && r->TillTime == 0 && User().Admin) {
                THLMenuItem end = enable(HLMenuItem("Abschließen", pmctsTimestampEnd, "", false, 0, 59));
                end.Visible = Has(hlrights::EditTimestampsOfOthers) && selectedEntries == 1 && !readOnly;
                m.push_back(end);
            }
        }
        if (Has(hlrights::ChangeAccountState)) {
            m.push_back(HLMenuSeparator());
            THLMenuItem sub = Submenu("&Abrechnungsstatus setzen", 60, stateItems());
            // The submenu opens as soon as one of its three commands can run, and is grey if none
            // can.
            sub.Enabled =
                stateChangeable && (CheckEnabled(pmctsSetStateDontAccount) ||
                                    CheckEnabled(pmctsSetStateAccountNormal) || CheckEnabled(pmctsSetStateIsAccounted));
            m.push_back(sub);
        }
    }
    // 11. the filter submenus of hidden toolbar buttons
    {
        const bool bar = fCore.Toolbars.HasMain;
        // True when the toolbar is missing or does not show the button. The filters then stay
        // reachable from here, and no filter is offered twice.
        const auto hidden = [&](int command) { return !bar || !CheckVisible(command); };
        THLMenuItems subs;
        if (hidden(pmctsGroupByOpenPopupmenu)) subs.push_back(Submenu("Gruppierung", 65, GroupingItems()));
        if (hidden(pmctsFilterStatusOpenPopupmenu)) subs.push_back(Submenu("&Zeitst.status", 35, StatusItems()));
        // The booking archive always needs its option, right and module. The account mode and date
        // filters below ask for their option only when there is a toolbar; without one they are
        // offered in any case.
        if (hidden(pmctsFilterBookingArchiveOpenPopupMenu) && fList.OptionsExt.Contains(hltsShowFilterBookingArchive) &&
            Has(hlrights::ViewBookingArchive) && fList.ModuleActive("BookingArchive"))
            subs.push_back(Submenu("Filter auf Buchungsarchiv", 267, BookingArchiveItems()));
        if (hidden(pmctsFilterAccountmodeOpenPopupMenu) &&
            (!bar || fList.OptionsExt.Contains(hltsShowFilterAccountMode)))
            subs.push_back(Submenu("Filter auf Abrechnungsmodus", 99, AccountModeItems()));
        if (hidden(pmctsFilterDateOpenPopupmenu) && (!bar || fList.OptionsExt.Contains(hltsShowFilterDate)))
            subs.push_back(Submenu("Datumsfilter", 16, DateItems()));
        if ((!bar || !fCore.Display().VisibilityButtonVisible) && (!bar || fCore.HasOption(hlopShowFilterVisibility)))
            subs.push_back(Submenu("Sichtbarkeit", 232, fCore.BuildVisibilityMenu()));
        // One separator stands before the whole group, and none if every button is on the toolbar.
        if (!subs.empty()) m.push_back(HLMenuSeparator());
        for (THLMenuItem& s : subs) m.push_back(std::move(s));
    }
    // 12. project types, always
    m.push_back(Submenu("Filter auf Projekttyp", 99, ProjecttypeItems()));
    // 13. the view
    m.push_back(HLMenuSeparator());
    THLMenuItem view = Submenu("Ansicht", 20, {});
    // The view switches carry the command for the opposite state: while the mark is on, the item
    // sends the "off" command and is ticked. They are added without CheckEnabled.
    view.Items.push_back(Item("Überschneidungsmarker maximieren",
                              fList.MarkFullEntry ? pmctsMarkFullEntryOff : pmctsMarkFullEntryOn, fList.MarkFullEntry));
    const bool round = fList.RoundMode == rtsmTimestamp;
    view.Items.push_back(Item("Jeden Zeitstempel bei Anzeige auf volle Abrechnungseinheit aufrunden",
                              round ? pmctsRoundModeNone : pmctsRoundModeTimestamp, round));
    const bool dateOnly = fList.OptionsExt.Contains(hltsShowDateOnly);
    view.Items.push_back(Item("Uhrzeit ausblenden", dateOnly ? pmctsShowDateOnlyOff : pmctsShowDateOnlyOn, dateOnly));
    m.push_back(view);
    const bool multiline = fList.OptionsExt.Contains(hltsMultiline);
    m.push_back(Item("Kommentarspalte umbrechen", multiline ? pmctsMultilineOff : pmctsMultilineOn, multiline));
    // 14. the map
    if (r && !r->location.empty())
        separatorBefore(enable(HLMenuItem("Position auf Karte anzeigen", pmctsShowLocationOnMap, "", false, 0, 46)));
    // 15, 16. export and print
    THLMenuItem excel = enable(HLMenuItem("Export nach Excel", pmctsExportToExcel, "", false, 0, 70));
    // The export needs the right to see entries and the right to export data, and it is hidden
    // when ExcelInUse says no.
    excel.Visible = Has(hlrights::ViewTimestamps) && Has(hlrights::ExportData) &&
                    !fCore.HasOption(hlopActionDisabledExport) && ExcelInUse();
    separatorBefore(excel);
    THLMenuItem print = enable(HLMenuItem("Liste &drucken", pmctsPrint, "", false, 0, 3));
    print.Visible = Has(hlrights::ViewTimestamps) && !fCore.HasOption(hlopActionDisabledPrint);
    separatorBefore(print);
    m.push_back(ReportsItem());
    return m;
}

// Collects the reports of this list as a submenu, which is used by the context menu and by the
// print button. Without reports the item is returned with Visible false, so callers can test that
// instead of counting.
THLMenuItem THLTimestampsMenus::ReportsItem() const {
    THLMenuItem reports = HLMenuItem("Reports", -1, "", false, 0, 65);
    try {
        const TSysConfiguration* sys = HLContextSystemSettings(fList.Env.Context);
        if (sys && sys->ModuleActiveReporting && !ReadOnly())

            for (const THLFRReportsMenuEntry& e : HLFRReportsMenuEntries(
                     Conn(), true, kHLTimestampsReportGroup, User().Securitylevel, HLFRSettingsOf(sys).ReportFolder))
                reports.Items.push_back(HLMenuItem(e.Caption, kHLTimestampsReportCommand, e.FileName));
    } catch (const std::exception&) {
        reports.Items.clear(); // no connection: no reports
    }
    reports.Visible = !reports.Items.empty();
    return reports;
}

void THLTimestampsMenus::PrintReport(const std::string& file) const {
    if (!fList.Env.Context || !fList.Env.Context->Outputs || file.empty()) return;
    // The selected row supplies user, client, parent project and project for the report. Without a
    // row the logged-in user is passed and the other three stay empty.
    const TTimestampRec* r = SelectedData();
    PrintReportFile(*fList.Env.Context, file, true, r ? r->user_nr : User().UserNr, r ? r->client_nr : std::string(),
                    r ? r->parent_project_nr : std::string(), r ? r->project_nr : std::string(), 0, 0, 0, 0, Conn());
}

// Builds the menu of a drop-down button, whose command number is the tag. A number without a menu
// gives an empty list, also without a heading.
THLMenuItems THLTimestampsMenus::DropDownMenu(int tag) const {
    THLMenuItems items;
    std::string title;
    switch (tag) {
    case pmctsFilterAccountmodeOpenPopupMenu:
        title = "Filter auf Abrechnungsmodus";
        items = AccountModeItems();
        break;
    case pmctsFilterBookingArchiveOpenPopupMenu:
        title = "Filter auf Buchungsarchiv";
        items = BookingArchiveItems();
        break;
    case pmctsFilterProjecttypeOpenPopupMenu:
        title = "Filter auf Projekttyp";
        items = ProjecttypeItems();
        break;
    case pmctsFilterRecordLimitOpenPopupMenu:
        title = "Zeitstempelanzahl";
        items = RecordLimitItems();
        break;
    case pmctsShowChartOpenPopupmenu:
        title = "Kuchendiagramm";
        items = ChartItems();
        break;
    case pmctsOptionsOpenPopupmenu:
        title = "Optionen";
        items = OptionItems();
        break;
    case pmctsGroupByOpenPopupmenu:
        title = "Gruppierung";
        items = GroupingItems();
        break;
    case pmctsFilterStatusOpenPopupmenu:
        title = "Zeitst.status";
        items = StatusItems();
        break;
    case pmctsFilterDateOpenPopupmenu:
        title = "Datumsfilter";
        items = DateItems();
        break;
    default:
        return items;
    }
    // When the toolbar shows no captions, the button has only its picture, so the menu gets a
    // bold, disabled heading that names it.
    if (!fCore.Toolbars.MainCaptions) {
        THLMenuItem head = HLMenuItem(title, 0);
        head.Enabled = false;
        head.Default = true;
        items.insert(items.begin(), {head, HLMenuSeparator()});
    }
    return items;
}

bool THLTimestampsMenus::ColumnOffered(int column) const {
    return fList.ColumnMayShow(column);
}

// --- the commands table -----------------------------------------------------------------------------------------

void TqdHLTreeTimestampsCommands::RegisterCommands() {
    // Filter buttons go to the filter toolbar if there is one and otherwise join the main toolbar,
    // so they are not lost.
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
    // The buttons are registered in the order of this table. Filter sends a button to the filter
    // bar, and SeparatorAfter closes a group.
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
    // Emptied first, so that registering again does not leave each command in the list twice.
    fContext.Core.Commands.clear();
    // Remembers which numbers already have a button, so the loop further down does not register
    // them a second time.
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
            // CheckVisible comes first and can only be narrowed afterwards: the archive filter
            // also needs right and module, the start button also the option for starting projects.
            if (!CheckVisible(id)) return false;
            if (id == pmctsFilterBookingArchiveOpenPopupMenu)
                return fContext.List.HasRight(hlrights::ViewBookingArchive) &&
                       fContext.List.ModuleActive("BookingArchive");
            if (id == pmctsStartProject) return fContext.List.OptionsExt.Contains(hltsCanStartStopProject);
            return true;
        };
        c.Run = [this, id](TqdHLListCore&, const THLListCommand&, const std::string& data) {
            ExecutePopupmenuCommand(id, data);
        };
        // The print button is a drop-down too, but DropDownMenu has no case for it; its menu is
        // built below from the print views of the list core.
        if (b.Style == hlcsDropDown && id != pmctsPrint)
            c.Menu = [this, id](const TqdHLListCore&) { return fMenus->DropDownMenu(id); };
        if (id == pmctsPrint)
            c.Menu = [this](const TqdHLListCore& core) {
                THLMenuItems items = core.BuildPrintViewsMenu();
                // The reports are appended only if there are some, so the print menu does not end
                // in an empty submenu or a lone separator.
                if (THLMenuItem reports = fMenus->ReportsItem(); reports.Visible) {
                    items.push_back(HLMenuSeparator());
                    items.push_back(std::move(reports));
                }
                return items;
            };
        if (id == pmctsRoundModeToggle)
            c.Checked = [this](const TqdHLListCore&) { return fContext.List.RoundMode == rtsmTimestamp; };
        fContext.Core.Commands.push_back(c);
        if (b.SeparatorAfter) {
            // Shown with its button (the collapse separator with either of its two buttons).
            THLListCommand separator = HLCommandSeparator(c.Places);
            // Collapse and expand form one group whose separator hangs on the second button. If
            // the user hides "Auf" but keeps "Zu", the separator must remain, so it asks for both;
            // elsewhere it simply follows its button.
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
    // "Bearbeiten" and "Aktualisieren" start hidden (the user may show them), the refresh button not where the list
    // asks for it.
    fContext.Core.VisibleButtons.try_emplace(pmctsEdit, false);
    if (!fContext.Core.HasOption(hlopShowButtonRefresh)) fContext.Core.VisibleButtons.try_emplace(pmctsRefresh, false);
    // The commands of the menus: no button, the same path.
    for (int id = 0; id <= kHLTimestampsCommandLast; ++id) {
        if (onBar.count(id)) continue;
        THLListCommand c;
        c.Id = id;
        // These commands are reached from menus alone: they have no place on a toolbar and cannot
        // be configured there, but run through ExecutePopupmenuCommand like the buttons.
        c.Places = hlcpNone;
        c.Configurable = false;
        c.Enabled = [this, id](const TqdHLListCore&) { return CheckEnabled(id); };
        c.Run = [this, id](TqdHLListCore&, const THLListCommand&, const std::string& data) {
            ExecutePopupmenuCommand(id, data);
        };
        fContext.Core.Commands.push_back(c);
    }
    // The comment menu's items.
    THLListCommand comment;
    comment.Id = kHLTimestampsCommentMenuCommand;
    comment.Places = hlcpNone;
    comment.Configurable = false;
    comment.Run = [this](TqdHLListCore&, const THLListCommand&, const std::string& data) {
        THLMenuItem item;
        // Splits the text that ContextMenu joined: what stands before the character 0x1F is
        // String1, what follows is String2. Without that character find returns npos, the whole
        // text becomes String1, and String2 stays empty.
        const std::size_t bar = data.find('\x1f');
        item.String1 = data.substr(0, bar);
        if (bar != std::string::npos) item.String2 = data.substr(bar + 1);
        // CommentMenuClick can write to the database, so an exception is shown as a message here
        // instead of leaving the command handler.
        try {
            fMenus->CommentMenuClick(item);
        } catch (const std::exception& e) {
            HLShowErrorMessage(e.what(), "Datenbankfehler");
        }
    };
    fContext.Core.Commands.push_back(comment);
    THLListCommand report;
    report.Id = kHLTimestampsReportCommand;
    report.Places = hlcpNone;
    report.Configurable = false;
    report.Run = [this](TqdHLListCore&, const THLListCommand&, const std::string& file) { fMenus->PrintReport(file); };
    fContext.Core.Commands.push_back(report);
    RegisterKeys();
    // Both results are kept in members, which hold the registration as handler and the connection
    // to the event.
    fHandler = fContext.Core.SetCommandHandler(this);
    fUserparamsRead = fContext.Core.UserparamsRead.Connect([this] {
        // The core's own store comes first, then the general one for user parameters. With
        // neither, the list keeps its present settings. The section is the core's, so list and
        // core read from the same place.
        if (const TqdMemIniFile* store = fContext.Core.Store ? fContext.Core.Store : HLUserParamStore())
            fContext.List.ReadUserparams(*store, fContext.Core.Section());
    });
}

std::optional<THLMenuItems> TqdHLTreeTimestampsCommands::ContextMenu(const TqdHLListCore&, int column) const {
    fShared.ReadRunning(); // the start and stop items follow what runs now
    THLMenuItems items = fMenus->BuildPopupmenu(column);
    // The comment items carry both texts in their data (the widget hands on one text).
    for (THLMenuItem& i : items) {
        // For example, the free-text item becomes its preset followed by 0x1F and nothing, which
        // the comment command reads as a request for the dialog. The inner loop is needed for the
        // phrases, which sit one level deeper in their submenu.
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
        // ExecuteActionNew wants a string it can change, and guid is constant, so it works on a
        // copy; a key written into it is not passed on to the caller.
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
    // Without a print service the answer is false and nothing is printed.
    return Services.Outputs.Print && (*Services.Outputs.Print)(guid, preview);
}

} // namespace hl
