/*
 * Builds the filter menus of the lists and maps date-filter commands back to their filters. The
 * two database menus start with fixed entries and append the rows they read; a failed read keeps
 * what was gathered so far. The date menu and HLDateFilterOfCommand both number from the same
 * first command over one table, so they have to change together.
 */
#include "ui/lists/HLFuncsTreeFilterMenus.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLIncludesEnums.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"

namespace hl {

THLMenuItems HLListProjecttypeFilterMenu(THLADConnection* connection, int command, const std::string& filter) {
    THLMenuItems items{HLMenuItem("Alle Anzeigen", command, "", filter.empty()), HLMenuSeparator()};
    if (!connection) return items;
    try {
        THLADQuery q(connection);
        q.SQL = "select projecttype_nr,icon,typename from projecttypes pt where storniert is null and active <> 0 and "
                "(exists (select projecttype_nr from projects where pt.projecttype_nr = projecttype_nr and storniert "
                "is null)) order by typename";
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const std::string key = q.Fields(0).AsString(), name = q.Fields(2).AsString();
            const int icon = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
            // An icon number up to 9 counts as no picture: 9 becomes -1, 10 is passed on. A type
            // with an empty key is never ticked, since an empty text would be found in each
            // filter.
            items.push_back(HLMenuItem(name.empty() ? "< ohne >" : name, command, key,
                                       !key.empty() && filter.find(key) != std::string::npos, 0, icon > 9 ? icon : -1));
        }
    } catch (const std::exception&) {
        // no types to offer
    }
    return items;
}

THLMenuItems HLListBookingArchiveFilterMenu(THLADConnection* connection, int command, int mode,
                                            const std::string& archiveNr, const std::string& workgroupNr,
                                            bool projectItems) {
    // A chosen archive wins over the mode: with a key in archiveNr none of the fixed entries is
    // ticked.
    const bool none = archiveNr.empty();
    const auto fixed = [&](int value) {
        return HLMenuItem(HLGetFilterBookingArchiveText(value), command, std::to_string(value), none && mode == value,
                          1);
    };
    THLMenuItems items{HLMenuItem("Alle anzeigen", command, "", none && mode == hlfbaAll, 1), HLMenuSeparator(),
                       fixed(1), fixed(2)};
    if (!connection) return items;
    try {
        std::string sql = std::string("select bookingarchive_nr, archivename, date_from, date_till from "
                                      "bookingarchives where storniert is null and ") +
                          (projectItems ? "projectitemcount > 0" : "timestampcount > 0");
        THLDBParams p;
        if (!workgroupNr.empty()) {
            sql += " and (workgroup_nr = :w or workgroup_nr is null or workgroup_nr = :emptyguid)";
            p.Add("w", Variant(workgroupNr));
        }
        THLADQuery q(connection);
        q.SQL = sql + " order by date_from desc";
        q.Params = p;
        q.Open();
        // The separator comes with the first archive, so an empty result leaves none dangling at
        // the end of the menu.
        for (bool first = true; !q.Eof(); q.Next(), first = false) {
            if (first) items.push_back(HLMenuSeparator());
            const std::string key = q.Fields(0).AsString();
            items.push_back(HLMenuItem(q.Fields(1).AsString() + " (" + DateToStr(q.Fields(2).AsDateTime()) + "-" +
                                           DateToStr(q.Fields(3).AsDateTime()) + ")",
                                       command, key, key == archiveNr, 1));
        }
    } catch (const std::exception&) {
        // no archives to offer
    }
    return items;
}

int HLFilterDateImage(TqdHLTreeFilterDate filter) {
    switch (filter) {
    case hlfdDateAll:
        return 16;
    case hlfdDateToday:
    case hlfdDateThisWeek:
    case hlfdDateThisMonth:
    case hlfdDateThisYear:
        return 109;
    default:
        return 123;
    }
}

// The range test comes before the table access and keeps the index inside it. With first 100,
// command 103 picks index 3 (this week), while 110 lies behind the ten choices and gives
// hlfdDateAll.
TqdHLTreeFilterDate HLDateFilterOfCommand(int first, int command) {
    return HLIsDateFilterCommand(first, command) ? kHLDateFilterChoices[command - first].Filter : hlfdDateAll;
}

THLMenuItems HLDateFilterMenu(int first, TqdHLTreeFilterDate current, bool captions, bool userdefined) {
    THLMenuItems items;
    if (!captions) HLMenuInsertTitle(items, "Datumsfilter");
    int command = first;
    for (const THLDateFilterChoice& d : kHLDateFilterChoices) {
        // The number moves on before an entry can be skipped; otherwise a choice left out would
        // shift the commands after it away from the table's index.
        const int id = command++;
        if (d.Filter == hlfdDateUserdefined && !userdefined) continue;
        if (d.Filter == hlfdDateToday || d.Filter == hlfdDateThisYear || d.Filter == hlfdDateUserdefined)
            items.push_back(HLMenuSeparator());
        items.push_back(HLMenuItem(d.Caption, id, std::string(), current == d.Filter, 3));
    }
    return items;
}

} // namespace hl
