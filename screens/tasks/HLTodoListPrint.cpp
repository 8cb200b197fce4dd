/*
 * Builds the printed task list as a report whose memos hold expressions that are worked out for
 * the rows of the dataset. PrintColumns turns the visible list columns into texts, names and
 * widths, and HLTodoBuildListReport places them on bands, adds the group headers and sums up the
 * durations. GroupField, GroupColumn and HLTodoListPrintGroupCaption each switch over the same
 * grouping, so a new grouping has to be considered in all three. The expressions name their fields
 * as text, so a field missing from the dataset is not noticed by the compiler.
 */
#include "screens/tasks/HLTodoListPrint.h"

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsText.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"

#include <algorithm>

namespace hl {

namespace {

// Field("donedate") gives <sqlquery."donedate">, for use inside a larger expression. The name
// sqlquery has to match the one passed to AddReportMasterData.
std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}

// The square brackets mark an expression within a memo's text, so this form stands alone:
// Shown("username") gives [<sqlquery."username">]. Inside brackets that are already open, use
// Field.
std::string Shown(const char* name) {
    return "[" + Field(name) + "]";
}

// Filled by position in PrintColumns, so the order of the members matters. Text is the memo's
// expression, Width is in centimetres, and Name starts with "mem", which the naming of the column
// headings relies on.
struct TPrintColumn {
    int Column;
    std::string Caption, Text, Name, Format;
    double Width;
    int HAlign = 0; // 0 left, 1 right, 2 centre
};

// A date memo: empty for no date.
std::string DateText(const char* field) {
    return "[iif(" + Field(field) + " = 0, '', " + Field(field) + ")]";
}

constexpr std::uint32_t kRed = 0xFF0000;

} // namespace

// One visible column of these four is enough for 1, the wide page. The grouping is not considered:
// a list grouped by user with the user column visible still gives 1, although that column is not
// printed.
int HLTodoListPrintOrientation(const THLTreeColumns& columns) {
    for (int c : {vtcUser, vtcCreator, vtcText, vtcProject})
        if (c < static_cast<int>(columns.size()) && columns[static_cast<std::size_t>(c)].Visible) return 1;
    return 0;
}

// Due and to-be-done filters share their modes: 3 for the day-based ones, 4 for the current week.
// The filters on the creation date give 0, although they do have a filter name below.
int HLTodoListPrintDateRangeMode(TqdHLTreeTodoFilterState state) {
    switch (state) {
    case hlfstdDueToday:
    case hlfstdDueTomorow:
    case hlfstdDue7Days:
    case hlfstdToBeDoneToday:
    case hlfstdToBeDoneTomorow:
    case hlfstdToBeDone7Days:
        return 3;
    case hlfstdDueThisWeek:
    case hlfstdToBeDoneThisWeek:
        return 4;
    default:
        return 0;
    }
}

// States without a name of their own give an empty text, which the header then carries as its
// filter name.
std::string HLTodoListPrintFilterName(TqdHLTreeTodoFilterState state) {
    switch (state) {
    case hlfstdDone:
        return "Erledigte";
    case hlfstdOpen:
        return "Offene";
    case hlfstdDueToday:
        return "Fällige";
    case hlfstdUnread:
        return "Ungelesene";
    case hlfstdDueThisWeek:
        return "Fällig diese Woche";
    case hlfstdDueTomorow:
        return "Fällig Morgen";
    case hlfstdDue7Days:
        return "Fällig nächste 7 Tage";
    case hlfstdToBeDoneToday:
        return "Heute erledigen";
    case hlfstdToBeDoneThisWeek:
        return "Diese Woche erledigen";
    case hlfstdToBeDoneTomorow:
        return "Morgen erledigen";
    case hlfstdToBeDone7Days:
        return "Erledigen nächste 7 Tage";
    case hlfstdCreatedToday:
        return "Erstellt Heute";
    case hlfstdCreatedThisWeek:
        return "Erstellt diese Woche";
    case hlfstdCreatedLast7Days:
        return "Erstellt letzte 7 Tage";
    default:
        return std::string();
    }
}

// Returns the memo text of the group header, fixed words mixed with bracketed expressions. Texts
// within an expression stand in single quotes, those outside are printed as they are. Groupings
// without a caption give an empty text.
std::string HLTodoListPrintGroupCaption(const TqdHLTreeTodoBase& list, const THLTodoListPrintOptions& options) {
    // A hidden client number is passed as the number 0, a hidden project number as the empty text
    // ''. The argument stays in its place either way, because the report functions take them by
    // position.
    const std::string clientNumber = options.ShowClientNumbers ? Field("clientnumber") : "0";
    switch (list.GroupBy) {
    case hlgbtdUser:
        // Tasks without a user carry the empty guid and are headed as the general task pool
        // instead of with a blank name.
        return "Bearbeiter:  [iif(" + Field("user_nr") + " = '" + std::string(HLEmptyGuid) +
               "', 'Allgemeiner Aufgabenpool', " + Field("username") + ")]";
    case hlgbtdProject:
        return "[HLBuildProjectName(" + Field("clientname") + ", " + Field("mainprojectname") + ", " +
               Field("projectname") + ", " + (options.ShowProjectNumbers ? Field("projectnumber") : "''") + ", " +
               clientNumber + ", " + (options.ShowProjectNumbers ? Field("mainprojectnumber") : "''") + ")]";
    case hlgbtdClient:
        return "[HLBuildClientname(" + Field("clientname") + ", " + clientNumber + ")]";
    case hlgbtdDateCreated:
        return "Erstellt am: [FormatDateTime('dddddd', " + Field("date_created") + ")]";
    case hlgbtdDateStart:
        return "Erledigen ab: [iif(" + Field("tobedonefrom") +
               " = 0, '< Kein Starttermin >', FormatDateTime('dddddd', " + Field("tobedonefrom") + "))]";
    case hlgbtdDateDue:
        return "Fällig am: [iif(" + Field("tobedonetill") + " = 0, 'kein Endtermin', FormatDateTime('dddddd', " +
               Field("tobedonetill") + "))]";
    case hlgbtdDateDone:
        return "Erledigt am: [iif(" + Field("donedate") + " = 0, '< Offen >', FormatDateTime('dddddd', " +
               Field("donedate") + "))]";
    case hlgbtdPriority:
        return "Priorität: [HLGetPrioritytext(" + Field("priority") + ")]";
    case hlgbtdCreator:
        return "Ersteller: " + Shown("creatorname");
    case hlgbtdTaskstate:
        return "[HLGetTaskstateText(" + Field("taskstate") + ")]";
    case hlgbtdTaskstateComment:
        return "[iif(" + Field("taskstatecomment") + " = '', '< ohne Bemerkung >', " + Field("taskstatecomment") + ")]";
    case hlgbtdUserdef1:
    case hlgbtdUserdef2:
    case hlgbtdUserdef3:
    case hlgbtdUserdef4:
    case hlgbtdUserdef5: {
        // The number comes from the distance to the first value: hlgbtdUserdef3 is 2 away and
        // gives userdefined3. The five values therefore have to stay consecutive.
        const std::string field = "userdefined" + std::to_string(list.GroupBy - hlgbtdUserdef1 + 1);
        return "[iif(" + Field(field.c_str()) + " = '', '< ohne Inhalt >', " + Field(field.c_str()) + ")]";
    }
    default:
        return std::string();
    }
}

namespace {

// The group field of the grouping; empty for none.
std::string GroupField(TqdHLTreeTodoGroupBy groupBy) {
    switch (groupBy) {
    case hlgbtdUser:
        return "username";
    case hlgbtdProject:
        // Projects are told apart by their number, so two projects with the same name get separate
        // groups. Users, clients and creators are grouped by name.
        return "project_nr";
    case hlgbtdClient:
        return "clientname";
    case hlgbtdDateCreated:
        return "date_created";
    case hlgbtdDateStart:
        return "tobedonefrom";
    case hlgbtdDateDue:
        return "tobedonetill";
    case hlgbtdDateDone:
        return "donedate";
    case hlgbtdPriority:
        return "priority";
    case hlgbtdCreator:
        return "creatorname";
    case hlgbtdTaskstate:
        return "taskstate";
    case hlgbtdTaskstateComment:
        return "taskstatecomment";
    case hlgbtdUserdef1:
        return "userdefined1";
    case hlgbtdUserdef2:
        return "userdefined2";
    case hlgbtdUserdef3:
        return "userdefined3";
    case hlgbtdUserdef4:
        return "userdefined4";
    case hlgbtdUserdef5:
        return "userdefined5";
    default:
        // The empty text is what HLTodoBuildListReport takes as "not grouped": no group header and
        // no group footer.
        return std::string();
    }
}

// The column left out under the grouping (it is in the group header).
int GroupColumn(const TqdHLTreeTodoBase& list) {
    switch (list.GroupBy) {
    case hlgbtdUser:
        return vtcUser;
    case hlgbtdProject:
        return vtcProject;
    case hlgbtdDateCreated:
        return vtcDateCreated;
    case hlgbtdDateStart:
        return vtcDateStart;
    case hlgbtdDateDue:
        return vtcDateDue;
    case hlgbtdDateDone:
        return vtcDateDone;
    case hlgbtdPriority:
        return vtcPriority;
    case hlgbtdCreator:
        return vtcCreator;
    case hlgbtdTaskstate:
        return vtcTaskstate;
    case hlgbtdTaskstateComment:
        return vtcTaskstateComment;
    default:
        // No column is left out for the client and the user-defined groupings; a visible
        // user-defined column is printed beside its group header. The category has its own test in
        // PrintColumns.
        return -1;
    }
}

// Collects the visible columns in the order of the screen and gives each one its print form. A
// column without a case in the switch is left out of the print without notice, as the actions
// column is.
std::vector<TPrintColumn> PrintColumns(const TqdHLTreeTodoBase& list, const THLTreeColumns& columns,
                                       const THLTodoListPrintOptions& options, const THLTodoListPrintHeader& header) {
    int visibleCount = 0;
    for (const THLTreeColumn& c : columns) visibleCount += c.Visible ? 1 : 0;
    // The long text gets more room the fewer columns are visible: 16 with three, 12 with four, 9
    // from five on. The column left out by the grouping is counted too.
    const double textWidth = visibleCount < 4 ? 16 : visibleCount < 5 ? 12 : 9;
    const std::string clientNumber = options.ShowClientNumbers ? Field("clientnumber") : "0";
    // If the header names one client, that name is blanked in the project path of the rows so that
    // it does not repeat; rows of another client keep theirs. The main project is treated the same
    // way.
    const std::string client =
        header.ClientPlainName.empty()
            ? Field("clientname")
            : "iif(" + Field("clientname") + " = '" + header.ClientPlainName + "', '', " + Field("clientname") + ")";
    const std::string main = header.MainProjectName.empty()
                                 ? Field("mainprojectname")
                                 : "iif(" + Field("mainprojectname") + " = '" + header.MainProjectName + "', '', " +
                                       Field("mainprojectname") + ")";
    // The arguments have the same order as in the project caption of HLTodoListPrintGroupCaption;
    // change both together when the function's parameters change.
    const std::string path = "[HLBuildProjectName(" + client + ", " + main + ", " + Field("projectname") + ", " +
                             (options.ShowProjectNumbers ? Field("projectnumber") : "''") + ", " + clientNumber + ", " +
                             (options.ShowProjectNumbers ? Field("mainprojectnumber") : "''") + ")]";
    // Reads without a bounds check, which holds because it is called only with indexes collected
    // from columns itself.
    const auto caption = [&columns](int c) { return columns[static_cast<std::size_t>(c)].Caption; };
    const int skip = GroupColumn(list);
    std::vector<std::pair<int, int>> order; // position, column
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].Visible && static_cast<int>(c) != skip)
            order.emplace_back(columns[c].Position, static_cast<int>(c));
    // Pairs compare by position first and then by column number, so two columns with the same
    // position still come out in a fixed order.
    std::stable_sort(order.begin(), order.end());
    std::vector<TPrintColumn> out;
    for (const auto& [position, c] : order) {
        switch (c) {
        case vtcDateDone:
            out.push_back({c, caption(c), DateText("donedate"), "memDonedate", "dd.mm.yyyy", 2.5});
            break;
        case vtcLastChange:
            // In this format nn stands for the minutes, since mm is the month.
            out.push_back({c, caption(c), Shown("lastchange"), "memLastChange", "dd.mm.yyyy hh:nn", 3});
            break;
        case vtcDateDue:
            out.push_back({c, caption(c), DateText("tobedonetill"), "memTill", "dd.mm.yyyy", 2.5});
            break;
        case vtcDateStart:
            out.push_back({c, caption(c), DateText("tobedonefrom"), "memFrom", "dd.mm.yyyy", 2.8});
            break;
        case vtcDateCreated:
            out.push_back({c, caption(c), Shown("date_created"), "memDateCreated", "dd.mm.yyyy", 2.4});
            break;
        case vtcCreator:
            out.push_back({c, caption(c), Shown("creatorname"), "memCreator", "", 3});
            break;
        case vtcUser:
            out.push_back({c, caption(c), Shown("username"), "memUser", "", 3});
            break;
        case vtcCategory:
            // Under grouping by category the name already stands in the category's header,
            // whatever the main grouping is.
            if (!list.GroupByCategory)
                out.push_back({c, caption(c),
                               "[iif(" + Field("todocategory_nr") + " = '" + std::string(HLEmptyGuid) + "', '', " +
                                   Field("categoryname") + ")]",
                               "memCategory", "", 3});
            break;
        case vtcTaskstate:
            out.push_back({c, caption(c), "[HLGetTaskstateText(" + Field("taskstate") + ")]", "memTaskstate", "", 2.7});
            break;
        case vtcTaskstateComment:
            out.push_back({c, caption(c), Shown("taskstatecomment"), "memTaskstateComment", "", 4});
            break;
        case vtcTodoNumber:
            out.push_back({c, "ID", Shown("todonumber"), "memTodoNumber", "", 1.5, 1});
            break;
        case vtcMinutesEstimated:
            // The width 2, like the 2.5 of the needed time below, is repeated in the sums of
            // HLTodoBuildListReport; change both, or the sums no longer line up with their column.
            out.push_back({c, "Geschätzt", "[HLMinutesToTimeString(" + Field("minutesestimated") + ")]",
                           "memMinutesEstimated", "", 2, 1});
            break;
        case vtcMinutesNeeded:
            out.push_back({c, caption(c), "[HLMinutesToTimeString(" + Field("minutesneeded") + ")]", "memMinutesNeeded",
                           "", 2.5, 1});
            break;
        case vtcMinutesLeft:
            // Without an estimate there is nothing to count down, so the cell stays empty. With
            // 120 minutes estimated and 45 needed, 75 are turned into a time; more needed than
            // estimated gives a negative number.
            out.push_back({c, "Verbleibend",
                           "[iif(" + Field("minutesestimated") + " = 0, '', HLMinutesToTimeString(" +
                               Field("minutesestimated") + " - " + Field("minutesneeded") + "))]",
                           "memMinutesLeft", "", 2.2, 1});
            break;
        case vtcProgress:
            // The percent sign stands outside the brackets and is printed as it is, also after a
            // 0; the rule added in HLTodoBuildListReport empties the cell in that case.
            out.push_back({c, "Fortschritt", Shown("progress") + "%", "memProgress", "", 2.4, 2});
            break;
        case vtcPriority:
            out.push_back({c, caption(c), "[HLGetPrioritytext(" + Field("priority") + ")]", "memPriority", "", 2});
            break;
        case vtcSubject:
            // The 8 is only a minimum: the subject later takes the width the other columns leave.
            out.push_back({c, caption(c), Shown("subject"), "memSubject", "", 8});
            break;
        case vtcText:
            out.push_back({c, caption(c), Shown("text"), "memRichView", "", textWidth});
            break;
        case vtcProject:
            out.push_back({c, "Projekt", path, "memProject", "", 7});
            break;
        case vtcUserdefined1:
        case vtcUserdefined2:
        case vtcUserdefined3:
        case vtcUserdefined4:
        case vtcUserdefined5: {
            // Counts from the first user-defined column, so the five column numbers have to be
            // consecutive. The memo is named after the field, for example memuserdefined2.
            const std::string field = "userdefined" + std::to_string(c - vtcUserdefined1 + 1);
            out.push_back({c, caption(c), "[" + Field(field.c_str()) + "]", "mem" + field, "", 3});
            break;
        }
        default:
            break;
        }
    }
    return out;
}

} // namespace

// Works from the outside in: page and bands first, then the group headers, then one heading and
// one data memo per column, and the sums last, because they need the positions found while placing
// the columns.
std::unique_ptr<THLReport> HLTodoBuildListReport(const TqdHLTreeTodoBase& list, const THLTreeColumns& columns,
                                                 std::shared_ptr<THLRPDataset> dataset,
                                                 const THLTodoListPrintOptions& options,
                                                 const THLTodoListPrintHeader& header,
                                                 const THLFRCreateSettings& settings) {
    // An empty list gives no report at all, so the caller has to be ready for null.
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLFRReportArgs r;
    r.ReportTitle = options.Title;
    r.TemplateName = options.TemplateName;
    r.ClientName = header.ClientName;
    r.ProjectName = header.ProjectName;
    r.UserName = header.UserName;
    r.DateRange = header.DateRange;
    r.FilterName = header.FilterName;
    r.ProjectNumber = header.ProjectNumber;
    r.ShowHeader = options.ShowHeader;
    r.ShowSignatureField = options.ShowSignatureField;
    // A choice made in the options wins over the orientation worked out from the visible columns.
    // The paper width below follows the same value.
    r.Orientation = options.Orientation.value_or(HLTodoListPrintOrientation(columns));
    r.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(r, settings);
    THLRPPage* page = GetReportPage(*report);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), options.FontSizeMode);

    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, sizes.RowHeightFactor * 1.1);
    // Both names are used again as text: "sqlquery" in the fields built by Field, "MasterData" in
    // the SUM expressions further down. Renaming one here alone would break those expressions.
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.55, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());

    const std::string groupField = GroupField(list.GroupBy);
    const bool grouped = !groupField.empty();
    if (grouped) {
        THLRPBand* group = AddReportGroupHeader(*page, Field(groupField.c_str()), true, 0.75, 6);
        group->Name = "GroupHeaderMaster";
        group->StartNewPage = options.NewPagePerGroup;
        THLRPObject* caption = AddReportGroupHeaderMemo(*group, HLTodoListPrintGroupCaption(list, options), 0, true, 0);
        caption->Name = "memGH";
        // Only clients and projects bring a colour field of their own, so other groupings stay
        // uncoloured even with PrintColors set.
        if (options.PrintColors && (list.GroupBy == hlgbtdClient || list.GroupBy == hlgbtdProject))
            AddReportFieldColorRules(*caption, list.GroupBy == hlgbtdClient ? "client_color" : "project_color",
                                     kHLFRShade);
    }
    if (list.GroupByCategory) {
        // The category is the inner group, added after the main one. With a main group it takes
        // 6.5, between that group's 6 and the data band's 7; alone it takes 6.
        THLRPBand* category = AddReportGroupHeader(*page, Field("todocategory_nr"), true, 0.7, grouped ? 6.5 : 6);
        category->Name = "GroupHeaderCategory";
        THLRPObject* caption = AddReportGroupHeaderMemo(*category, Shown("categoryname"), 1, false, 0);
        caption->Name = "memGHCategory";
        caption->Style = "subgroupheader";
    }

    // the checkbox column, then the columns packed from the left up to the subject, which takes the rest
    AddReportColumnHeaderMemo(*columnHeader, " ", 0, 0.6, 0, 0, 0, true);
    // The box is ticked as soon as a done date is set; the task state plays no part.
    AddReportDataMemo(*master, "[iif(" + Field("donedate") + " = 0, '☐', '☑')]", 0, 0.6, 0, 0, 0, "", 0, false,
                      sizes.DataFontSize)
        ->Name = "memCheckbox";
    const std::vector<TPrintColumn> printed = PrintColumns(list, columns, options, header);
    const double paperWidth = r.Orientation == 1 ? 27.7 : 19.0;
    // Starts with the 0.6 of the checkbox column and adds the columns except the subject. With due
    // date (2.5) and priority (2) beside the subject this is 5.1, which leaves the subject 13.9 of
    // the 19.0.
    double fixed = 0.6;
    for (const TPrintColumn& c : printed)
        if (c.Column != vtcSubject) fixed += c.Width;
    double left = 0.6;
    // -1 means the column is not printed; 0 would not do as a mark, being a valid left edge.
    double estimatedLeft = -1, neededLeft = -1;
    for (const TPrintColumn& c : printed) {
        // The subject takes the rest of the line but never less than its own 8: if the others fill
        // 15 of 19.0, it gets 8 and not 4.
        const double width = c.Column == vtcSubject ? std::max(c.Width, paperWidth - fixed) : c.Width;
        // The heading's name is the memo's with "mem" replaced, so memTill becomes memLabelTill.
        // The left edge is converted with HLRPcm here, while the data memo below takes it in
        // centimetres.
        AddReportColumnHeaderMemo(*columnHeader, c.Caption, c.HAlign, width, HLRPcm(left), 0, 5, false)->Name =
            "memLabel" + c.Name.substr(std::min<std::size_t>(3, c.Name.size()));
        THLRPObject* memo =
            AddReportDataMemo(*master, c.Text, c.HAlign, width, left, 0, 5, c.Format, 0, false, sizes.DataFontSize);
        memo->Name = c.Name;
        memo->Stretch = 2;
        // An open task turns red on its due day already, not only afterwards. The test for 0 is
        // needed because a missing date would count as long past.
        if (c.Column == vtcDateDue)
            AddReportFontColorRule(*memo,
                                   "(date >= " + Field("tobedonetill") + ") and (" + Field("tobedonetill") +
                                       " <> 0) and (" + Field("donedate") + " = 0)",
                                   kRed);
        // Empties the cell for tasks not yet begun, which would otherwise print "0%".
        if (c.Column == vtcProgress) {
            THLRPRule none;
            none.When = Field("progress") + " <= 0";
            none.Text = std::string();
            memo->Rules.push_back(none);
        }
        // Marks the priorities below 3 in red while the task is open; 3 itself and finished tasks
        // keep the normal colour.
        if (c.Column == vtcPriority)
            AddReportFontColorRule(*memo, "(" + Field("priority") + " < 3) and (" + Field("donedate") + " = 0)", kRed);
        // Noted before left moves on, so the sums start at the same edge as their column.
        if (c.Column == vtcMinutesEstimated) estimatedLeft = left;
        if (c.Column == vtcMinutesNeeded) neededLeft = left;
        left += width;
    }

    // the sums of the durations shown, per group and in total
    const bool leftShown =
        std::any_of(printed.begin(), printed.end(), [](const TPrintColumn& c) { return c.Column == vtcMinutesLeft; });
    // Without a duration column the report ends here, with neither group footers nor a summary.
    if (estimatedLeft < 0 && neededLeft < 0 && !leftShown) return report;
    // SUM runs over the rows of the named band and the result is formatted once. Adding up the
    // cells would not work, as they already hold formatted times.
    const auto sum = [](const char* field) { return "[HLMinutesToTimeString(SUM(" + Field(field) + ",MasterData))]"; };
    // The label reaches from the left edge to the first sum. With the estimate at 10.6 and no
    // needed time, 1e9 loses against 10.6 and the label is 10.6 wide; the 4 applies when only the
    // remaining time is printed.
    const double first = std::min(estimatedLeft < 0 ? 1e9 : estimatedLeft, neededLeft < 0 ? 1e9 : neededLeft);
    const double labelWidth = first < 1e9 ? first : 4;
    // The footer belongs to the main grouping; a list grouped by category alone gets only the
    // total at the end. The remaining time is not summed, so that column alone brings no footer.
    if (grouped && (estimatedLeft >= 0 || neededLeft >= 0)) {
        THLRPBand* footer = AddReportGroupFooter(*page, true, kHLFRSilver, 0.8, 8, 0);
        AddReportMemo(*footer, "Summe:", 0, labelWidth, 0, 0, 0, 0, "", 1, sizes.DataFontSize, true)->Style =
            "groupfooter";
        if (estimatedLeft >= 0) {
            // Width 2 and the noted left edge put the sum exactly under the estimate column,
            // right-aligned like its cells.
            THLRPObject* m = AddReportMemo(*footer, sum("minutesestimated"), 1, 2, 0, estimatedLeft, 0, 0, "", 1,
                                           sizes.DataFontSize, true);
            m->Name = "memSubTotalMinutesEstimated";
            m->Style = "groupfooter";
        }
        if (neededLeft >= 0) {
            THLRPObject* m = AddReportMemo(*footer, sum("minutesneeded"), 1, 2.5, 0, neededLeft, 0, 0, "", 1,
                                           sizes.DataFontSize, true);
            m->Name = "memSubTotalMinutesNeeded";
            m->Style = "groupfooter";
        }
    }
    // The total uses the same expressions as the group footer; the band they stand on decides
    // which rows are summed.
    THLRPBand* summary = AddReportSummary(*page, 0.6);
    THLRPObject* total =
        AddReportMemo(*summary, "Gesamt:", 0, labelWidth, 0, 0, 0, 0, "", 1, sizes.DataFontSize, false);
    total->Style = "reportsum";
    if (estimatedLeft >= 0) {
        THLRPObject* m = AddReportMemo(*summary, sum("minutesestimated"), 1, 2, 0, estimatedLeft, 0, 0, "", 1,
                                       sizes.DataFontSize, false);
        m->Name = "memFooterMinutesEstimated";
        m->Style = "reportsum";
    }
    if (neededLeft >= 0) {
        THLRPObject* m = AddReportMemo(*summary, sum("minutesneeded"), 1, 2.5, 0, neededLeft, 0, 0, "", 1,
                                       sizes.DataFontSize, false);
        m->Name = "memFooterMinutesNeeded";
        m->Style = "reportsum";
    }
    return report;
}

// Joins the parts that are not empty with underscores: client "A", no project, user "B" and the
// range "Mai" give A_B_Mai. Underscores at the end are all removed, also those belonging to the
// last part. With four empty parts MakeValidFileName gets an empty name.
std::string HLTodoListPrintFileName(const THLTodoListPrintHeader& header, const std::string& createdRange) {
    std::string name;
    for (const std::string* part : {&header.ClientName, &header.ProjectName, &header.UserName, &createdRange})
        if (!part->empty()) name += *part + "_";
    while (!name.empty() && name.back() == '_') name.pop_back();
    return MakeValidFileName(name, false, false);
}

} // namespace hl
