/*
 * Turns the day rows of the totals list into a printed report, an Excel or a CSV export. A single
 * routine lays a record out as values in the order of one shared list of field names, and the
 * report dataset and the export table are both filled from it. For printing, the rows go into a
 * dataset sorted to suit the grouping, the report is built over it with script expressions, and
 * the column widths are fitted to the page before a memo is placed. The print entry point asks for
 * the options first and hands the prepared report to the output object.
 */
#include "screens/worktime/HLWTDayTotalsPrint.h"

#include "core/HLFuncsTranslate.h"
#include "core/qdFuncsGUID.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPRender.h"
#include "screens/worktime/HLWTDayTotalsBinding.h"
#include "screens/worktime/HLWTDayTotalsCells.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Builds the script expression for a dataset field: the dataset name, a dot and the quoted field
// name, in angle brackets. The prefix must stay equal to the name given to the dataset in
// HLWTDayTotalsPrintDataset, and the sum columns later search for it to cut the field out of a
// longer text.
std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}
// Takes the day off a date and time and leaves the fraction, so 45000.25 becomes 0.25 (06:00). A
// value of 0 stays 0, which RowValues then turns into an empty value.
TDateTime TimeOf(TDateTime t) {
    return t > 0 ? t - DateOf(t) : 0;
}
// An empty key gives an empty name without asking the lookups, so a step of the approval that
// nobody has taken leaves its person field blank.
std::string Person(const IHLWTDayTotalsLookups& lookups, const std::string& nr) {
    return HLCheckGuidNotEmpty(nr) ? lookups.Username(nr) : std::string();
}

// The values of one row in the order of the field names.
std::vector<Variant> RowValues(const TWorktimetotalRec& r, const std::string& masterUserName,
                               const IHLWTDayTotalsLookups& lookups) {
    // 0 stands for "not set" in the record. It becomes a null value here, because as a date it
    // would show as 30.12.1899.
    const auto date = [](TDateTime d) { return d != 0 ? Variant::FromDateTime(d) : Variant(); };
    std::string state;
    WTGetApprovalstateText(r.mtr_approvalstate, state);
    // The values are matched to THLWTDayTotalsPrintFields::Names() by position alone: a field
    // added, removed or moved here needs the same change there. The bare Variant() is the place of
    // "accounttotalhours", which the record has no value for; without it the fields after it would
    // shift by one. A row without a user name takes the name of the master user.
    return {Variant(r.worktimetotal_nr),
            date(r.itemdate),
            date(TimeOf(r.fromtime)),
            date(TimeOf(r.tilltime)),
            Variant(r.nodecomment),
            Variant(r.actualhours),
            Variant(r.targethours),
            Variant(r.breakhours),
            Variant(r.overtimehours),
            Variant(r.shortworkhours),
            Variant(),
            Variant(r.vacationhours),
            Variant(r.sickhours),
            Variant(r.surchargehours),
            Variant(r.warningtags),
            Variant(r.warningstext),
            Variant(r.user_nr),
            Variant(r.username.empty() ? masterUserName : r.username),
            Variant(r.absencetypename),
            Variant(r.absencetype_nr),
            Variant(r.workmodelname),
            Variant(r.workmodelweek_nr),
            Variant(r.monthtotalrequest_nr),
            Variant(static_cast<std::int64_t>(r.mtr_approvalstate)),
            Variant(state),
            Variant(r.mtr_confirmedbyuser_nr),
            Variant(r.mtr_approvedbysupervisor_nr),
            Variant(r.mtr_accountedby_nr),
            Variant(Person(lookups, r.mtr_confirmedbyuser_nr)),
            Variant(Person(lookups, r.mtr_approvedbysupervisor_nr)),
            Variant(Person(lookups, r.mtr_accountedby_nr)),
            date(r.mtr_date_confirmedbyuser),
            date(r.mtr_date_approvedbysupervisor),
            date(r.mtr_date_accounted),
            Variant(r.groupbytext)};
}

// One printed column before its memos exist. Width is in centimetres. Name starts with the three
// letters "mem", which are cut off to name the heading and the sums, so a column with Hours set
// must have a name. The fitting code also finds the date, comment and warnings columns by this
// name.
struct TPrintColumn {
    const char* Caption;
    std::string Text;
    double Width;
    const char* Name;   // of the data memo; empty: none
    const char* Format; // display format
    bool Hours;
};

} // namespace

// The field names of the print dataset and of the export table, in the order RowValues delivers
// its values. The list is built on the first call and lives until the program ends, so callers may
// keep the reference.
const std::vector<std::string>& THLWTDayTotalsPrintFields::Names() {
    static const std::vector<std::string> names = {"Worktimetotal_nr",
                                                   "itemdate",
                                                   "fromtime",
                                                   "tilltime",
                                                   "comment",
                                                   "actualhours",
                                                   "targethours",
                                                   "breakhours",
                                                   "overtimehours",
                                                   "shortworkhours",
                                                   "accounttotalhours",
                                                   "vacationhours",
                                                   "sickhours",
                                                   "surchargehours",
                                                   "warningtags",
                                                   "warningstext",
                                                   "user_nr",
                                                   "username",
                                                   "absencetypename",
                                                   "absencetype_nr",
                                                   "workmodelname",
                                                   "workmodelweek_nr",
                                                   "monthtotalrequest_nr",
                                                   "approvalstate",
                                                   "approvalstatetext",
                                                   "confirmedbyuser_nr",
                                                   "approvedbysupervisor_nr",
                                                   "accountedby_nr",
                                                   "confirmedbyuser",
                                                   "approvedbysupervisor",
                                                   "accountedby",
                                                   "date_confirmedbyuser",
                                                   "date_approvedbysupervisor",
                                                   "date_accountedby",
                                                   "groupbytext"};
    return names;
}

// Picks the rows to print. With no or one selected key the whole list is taken; from two keys on
// only the days whose key is among them. The order of the list is kept, not that of the selection,
// and the records are copied, so that later changes to the list do not reach them.
std::vector<TWorktimetotalRec> HLWTDayTotalsPrintRows(const THLWTDayTotals& list,
                                                      const std::vector<std::string>& selectedNrs) {
    std::vector<TWorktimetotalRec> rows;
    for (const TWorktimetotalRec* d : list.Days())
        if (selectedNrs.size() < 2 ||
            std::find(selectedNrs.begin(), selectedNrs.end(), d->worktimetotal_nr) != selectedNrs.end())
            rows.push_back(*d);
    return rows;
}

// Fills the report's dataset and sorts it to suit the grouping. The index has to follow the group
// condition set in HLWTDayTotalsBuildReport, since days of one group must stand next to each other
// to share one header: by user name, by request, or else by date, which also keeps weeks, months
// and years together.
std::shared_ptr<THLRPDataset> HLWTDayTotalsPrintDataset(const std::vector<TWorktimetotalRec>& rows,
                                                        TqdWTTreeWorktimeTotalsGroupBy effective,
                                                        const std::string& masterUserName,
                                                        const IHLWTDayTotalsLookups& lookups) {
    // The name "sqlquery" is part of every expression made by Field and is repeated for the master
    // band, so it can only be changed in all these places together.
    auto d = std::make_shared<THLRPDataset>("sqlquery", THLWTDayTotalsPrintFields::Names());
    for (const TWorktimetotalRec& r : rows) d->AddRow(RowValues(r, masterUserName, lookups));
    d->AddIndex("idxWorktimetotal_nr", {{"Worktimetotal_nr", false}});
    const char* index = "idxitemdate";
    if (effective == wtgbwttUser) {
        d->AddIndex("idxUsername", {{"username", false}});
        index = "idxUsername";
    } else if (effective == wtgbwttMonthtotalRequest) {
        d->AddIndex("idxMonthtotalrequest", {{"monthtotalrequest_nr", false}});
        index = "idxMonthtotalrequest";
    } else {
        d->AddIndex("idxitemdate", {{"itemdate", false}});
    }
    d->SetIndex(index);
    return d;
}

// Wraps an expression for a memo: x becomes "[x]" with decimal hours and
// "[WTHoursToTimeString(x)]" otherwise. The first stays a number that a format such as "%.2f" can
// shape, the second is already text. Single cells and sums both go through here, so they are shown
// alike.
std::string HLWTDayTotalsHoursExpression(const std::string& expression, bool decimal) {
    return decimal ? "[" + expression + "]" : "[WTHoursToTimeString(" + expression + ")]";
}

// Builds the whole layout in code: heading band, data band, group header, then the columns with
// fitted widths, and the sum bands last because they reuse the final positions. Returns null for a
// missing or empty dataset, which HLWTDayTotalsPrint passes on as false.
std::unique_ptr<THLReport> HLWTDayTotalsBuildReport(const THLWTDayTotalsPrintArgs& args,
                                                    std::shared_ptr<THLRPDataset> dataset,
                                                    const THLFRCreateSettings& settings) {
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLFRReportArgs r;
    r.ReportTitle = args.Title;
    r.TemplateName = args.TemplateName;
    r.UserName = args.UserNames;
    r.DateRange = args.DateRange;
    r.ShowHeader = true;
    r.Orientation = 1;
    r.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(r, settings);
    THLRPPage* page = GetReportPage(*report);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), 0);
    // The same rule as THLWTDayTotals::Grouped: grouping by workgroup makes no groups of its own
    // and is printed like an ungrouped list.
    const bool grouped = args.Effective != wtgbwttNone && args.Effective != wtgbwttWorkgroup;
    // The empty key as text, to be set into the script expressions that tell a row without user or
    // request from the others.
    const std::string empty(HLEmptyGuid);

    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.4);
    // The band name "MasterData" comes back as an argument of the SUM expressions further down;
    // renaming the band alone would break the sums.
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.5, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    // A condition that is the same for every row, so it never starts a second group. It stays in
    // force, with an empty caption, when there is no grouping or one by workgroup.
    std::string condition = "1=1", caption;
    switch (args.Effective) {
    case wtgbwttUser:
        // Groups by the name and not by the key, in line with the index idxUsername the dataset is
        // sorted by. The caption for rows without user has the same wording as kWTNoUserCaption in
        // the list.
        condition = Field("username");
        caption = "[iif(" + Field("user_nr") + "='" + empty + "','< ohne Mitarbeiter >'," + Field("username") + ")]";
        break;
    case wtgbwttWeek:
        // Condition and caption both go through HLWeekStart first, so the week number and the year
        // come from one common date. The days of a week that spans New Year therefore share a
        // caption instead of showing two different years.
        condition = "HLWeekOf(HLWeekStart(" + Field("itemdate") + "))";
        caption = "KW [inttostr(HLWeekOf(HLWeekStart(" + Field("itemdate") +
                  ")))+'/'+formatdatetime('yyyy',HLWeekStart(" + Field("itemdate") + "))]";
        break;
    case wtgbwttMonth:
        condition = "MonthOf(" + Field("itemdate") + ")";
        caption = "[formatdatetime('mmmm yyyy'," + Field("itemdate") + ")]";
        break;
    case wtgbwttYear:
        condition = "YearOf(" + Field("itemdate") + ")";
        caption = "[formatdatetime('yyyy'," + Field("itemdate") + ")]";
        break;
    case wtgbwttMonthtotalRequest:
        // Days that belong to no request carry the empty key and are headed "< Offen >"; the
        // others show the group text stored in the record.
        condition = Field("monthtotalrequest_nr");
        caption =
            "[iif(" + Field("monthtotalrequest_nr") + "='" + empty + "','< Offen >'," + Field("groupbytext") + ")]";
        break;
    default:
        break;
    }
    // The header band is created even without grouping; the flag passed with it tells whether
    // there are groups. The start on a new page comes from the option the user chose before
    // printing.
    THLRPBand* groupHeader = AddReportGroupHeader(*page, condition, grouped, 0.8, 6);
    groupHeader->Name = "GroupHeader";
    groupHeader->StartNewPage = args.NewPagePerGroup;
    THLRPObject* gh = AddReportGroupHeaderMemo(*groupHeader, caption, 0, true, 0);
    gh->Name = "memGroup";
    gh->Style = "groupheader";

    // Expects the bare field name and applies the hour display chosen for this print, so the cases
    // below need not care whether hours are decimal.
    const auto hours = [&](const char* field) { return HLWTDayTotalsHoursExpression(Field(field), args.Decimal); };
    std::vector<TPrintColumn> columns;
    // The columns are printed in the order of VisibleColumns, which the caller fills in the order
    // of the list's header. An id without a case is dropped without a gap, since positions are
    // only assigned later from the widths.
    for (int c : args.VisibleColumns) {
        switch (c) {
        // The widths set in these cases are wishes in centimetres. They hold when the page has
        // room and are the starting point of the fitting below when it has not.
        case wtdtcDate:
            columns.push_back({"Datum", "[sqlquery.\"itemdate\"]", 3.0, "memItemdate", "ddd. dd.mm.yyyy", false});
            break;
        case wtdtcFrom:
            columns.push_back({"Beginn", "[sqlquery.\"fromtime\"]", 1.8, "memFromtime", "hh:nn", false});
            break;
        case wtdtcTill:
            columns.push_back({"Ende", "[sqlquery.\"tilltime\"]", 1.6, "memTilltime", "hh:nn", false});
            break;
        case wtdtcBreak:
            columns.push_back({"Pause", hours("breakhours"), 1.7, "memBreakhours", "%.2f", true});
            break;
        case wtdtcActual:
            columns.push_back({"Ist-Zeit", hours("actualhours"), 1.8, "memTotalhours", "%.2f", true});
            break;
        case wtdtcTarget:
            columns.push_back({"Soll-Zeit", hours("targethours"), 2.0, "memTargethours", "%.2f", true});
            break;
        case wtdtcOvertime:
            columns.push_back({"Tag +/-", hours("overtimehours"), 1.8, "memOvertimehours", "%.2f", true});
            break;
        case wtdtcShortwork:
            columns.push_back({"Kurzarbeit", hours("shortworkhours"), 2.3, "memshortworkhours", "%.2f", true});
            break;
        case wtdtcVacation:
            columns.push_back({"Urlaub", hours("vacationhours"), 1.8, "memVacationhours", "%.2f", true});
            break;
        case wtdtcSick:
            columns.push_back({"Krank", hours("sickhours"), 1.8, "memSickhours", "%.2f", true});
            break;
        case wtdtcSurcharge:
            columns.push_back({"Zuschlag", hours("surchargehours"), 2.3, "memSurchargehours", "%.2f", true});
            break;
        case wtdtcAbsencetype:
            columns.push_back({"Abwesenheit", "[sqlquery.\"absencetypename\"]", 4.0, "memAbsencetypename", "", false});
            break;
        case wtdtcWarnings:
            // The memo is named after the tags but prints the readable text. The name matters: the
            // fitting code recognises the warnings column by "memWarningtags".
            columns.push_back({"Hinweise", "[sqlquery.\"warningstext\"]", 4.0, "memWarningtags", "", false});
            break;
        case wtdtcComment:
            columns.push_back({"Kommentar", "[sqlquery.\"comment\"]", 6.0, "memComment", "", false});
            break;
        case wtdtcUsername:
            // The name column is left out where it would repeat itself: the group header already
            // names the user, or the list is limited to master users.
            if (args.Effective != wtgbwttUser && !args.MasterUserSet)
                columns.push_back({"Mitarbeiter",
                                   "[iif(" + Field("user_nr") + " = '" + empty + "',''," + Field("username") + ")]",
                                   4.0, "", "", false});
            break;
        case wtdtcConfirmedBy:
            // The three columns of the approval steps appear only with the workflow in use. Each
            // prints the date, a colon and the person, or nothing as long as the key of the person
            // is empty.
            if (args.Workflow)
                columns.push_back({"Bestätigt",
                                   "[iif(" + Field("confirmedbyuser_nr") + " = '','',DateToStr(" +
                                       Field("date_confirmedbyuser") + ") + ': ' + " + Field("confirmedbyuser") + ")]",
                                   4.0, "", "", false});
            break;
        case wtdtcApprovedBy:
            if (args.Workflow)
                columns.push_back({"Genehmigt",
                                   "[iif(" + Field("approvedbysupervisor_nr") + " = '','',DateToStr(" +
                                       Field("date_approvedbysupervisor") + ") + ': ' + " +
                                       Field("approvedbysupervisor") + ")]",
                                   4.0, "", "", false});
            break;
        case wtdtcAccountedBy:
            if (args.Workflow)
                columns.push_back({"Abgeschlossen",
                                   "[iif(" + Field("accountedby_nr") + " = '','',DateToStr(" +
                                       Field("date_accountedby") + ") + ': ' + " + Field("accountedby") + ")]",
                                   4.0, "", "", false});
            break;
        case wtdtcApprovalstate:
            // State 0 prints as blank, any other state with the text that RowValues took from
            // WTGetApprovalstateText.
            columns.push_back({"Abschluss",
                               "[iif(" + Field("approvalstate") + " = 0,''," + Field("approvalstatetext") + ")]", 3.0,
                               "", "", false});
            break;
        default:
            break; // "WT" and the work model are not printed
        }
    }
    // What the sum bands need of an hours column: the bare field expression, the name without
    // "mem", and position and width in centimetres as they are after the fitting.
    struct TSum {
        std::string Field, Name;
        double Left, Width;
    };
    std::vector<TSum> sums;
    bool mainSums = false;
    // The comment column takes what the page leaves beside the others.
    double used = 0;
    for (const TPrintColumn& c : columns) used += c.Width;
    // Page width and margins are in millimetres, the columns in centimetres. A page of 297 mm with
    // margins of 10 mm on both sides leaves (297 - 20) / 10 = 27.7.
    const double pageWidth = (page->PageWidthMM() - page->LeftMargin - page->RightMargin) / 10.0;
    double commentGrowth = 0;
    for (TPrintColumn& c : columns)
        if (c.Name == std::string_view("memComment") && pageWidth > used) {
            // The growth is remembered because the warnings column may claim part of it back. With
            // 27.7 cm of page and 20.0 cm of columns the comment grows by 7.7, from 6.0 to 13.7
            // cm.
            commentGrowth = pageWidth - used;
            c.Width += commentGrowth;
        }
    // More columns than the page holds: the text columns give up width first (down to 3 cm each), their texts
    // wrapped onto more lines; what is still too wide makes all columns narrower in their proportions, but none
    // narrower than its heading (and the date column than its date), while the page has room for that.
    constexpr double kGap = 4; // neighbouring columns keep a gap, so that a number and the next text do not touch
    // The least width of each column in centimetres, filled by measure() and read with the same
    // index as columns; neither may be reordered on its own from here on.
    std::vector<double> least;
    bool narrowHeadings = false;
    {
        // the fonts the layout takes: the heading style's, the data memos' size
        THLRPFont heading;
        // Size and style set here only count if the template has no "colheader" style with a font
        // of its own. The measuring must use the font that is printed, or the headings would be
        // cut in spite of the calculation.
        heading.Size = sizes.HeaderFontSize;
        heading.Style = 1;
        if (const THLRPStyle* style = report->Template().FindStyle("colheader"); style && style->Font)
            heading = *style->Font;
        THLRPFont data;
        data.Size = sizes.DataFontSize;
        // The warnings wrap between their words (a comma stays with the word before it): the longest word printed.
        double warningWord = 0;
        // FieldIndex below 0 means the dataset lacks the field; the longest word then stays 0 and
        // puts no demand on the column.
        if (const int field = dataset->FieldIndex("warningstext"); field >= 0)
            for (int row = 0; row < dataset->RowCount(); ++row) {
                const std::string text = dataset->Value(row, field).AsString();
                // Cuts the text at blanks. For "Pause, fehlt" the first word runs from 0 to 6 with
                // its comma, the second from 7 to the end at 12; then at becomes 13 and the loop
                // stops. Without a further blank, find returns npos, which min turns into the text
                // length.
                for (std::size_t at = 0; at < text.size();) {
                    const std::size_t end = std::min(text.find(' ', at), text.size());
                    warningWord = std::max(warningWord, HLRPTextWidth(data, text.substr(at, end - at)));
                    at = end + 1;
                }
            }
        bool wholeWords = true;
        // Refills least and returns the sum of it. The result depends on the current heading size
        // and on wholeWords, both taken by reference, so it has to run again after either of them
        // changes.
        const auto measure = [&] {
            least.clear();
            double total = 0;
            for (const TPrintColumn& c : columns) {
                // The heading is the lower bound for every column. The samples below can only
                // raise it, and only for columns whose content must not be broken over two lines.
                double w = HLRPTextWidth(heading, c.Caption);
                // a date, a time and an amount of hours on one line as well
                if (c.Name == std::string_view("memItemdate"))
                    for (const char* day : {"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."})
                        w = std::max(w, HLRPTextWidth(data, std::string(day) + " 28.08.2026"));
                if (c.Format == std::string_view("hh:nn")) w = std::max(w, HLRPTextWidth(data, "00:00"));
                // The sample has a minus sign, two digits, the comma and two decimals, which also
                // leaves room for a short "h:mm" text.
                if (c.Hours) w = std::max(w, HLRPTextWidth(data, "-00,00"));
                if (wholeWords && c.Name == std::string_view("memWarningtags")) w = std::max(w, warningWord);
                // The gap is kept on both sides of the text. Text width and gap are in layout
                // units; dividing by HLRPcm(1) brings them to centimetres, the unit of the column
                // widths.
                least.push_back((w + 2 * kGap) / HLRPcm(1));
                total += least.back();
            }
            return total;
        };
        // Headings that cannot all stand whole side by side (with the warnings' longest word) are set smaller, half
        // a point at a time (to 60 % at the least), each whole; where even then the word leaves no room, the other
        // columns keep their least widths and the word may be cut.
        const double smallest = heading.Size * 0.6;
        // Shrinks the headings only as far as needed and stops at the first size that fits. A
        // heading of 8 points has the limit 4.8, so the sizes tried are 7.5, 7.0 and so on down to
        // 5.0; 4.5 would fall below the limit.
        double total = measure();
        while (total > pageWidth && heading.Size - 0.5 >= smallest) {
            heading.Size -= 0.5;
            narrowHeadings = true;
            total = measure();
        }
        if (total > pageWidth) {
            // Measures once more without the longest word, so that least holds plain heading
            // widths for the warnings column. The result is not needed here, only the refilled
            // vector.
            wholeWords = false;
            measure();
        }
        if (narrowHeadings)
            for (const char* name : {"colheader", "colheaderleft"})
                if (const THLRPStyle* style = report->Template().FindStyle(name)) {
                    // Works on a copy under a new name, so the style of the template itself stays
                    // as it is. The suffix must match the one appended to the style of each
                    // heading memo below. Both copies take the same reduced font.
                    THLRPStyle narrow = *style;
                    narrow.Name = std::string(name) + "narrow";
                    narrow.Font = heading;
                    report->Template().Styles.push_back(std::move(narrow));
                }
    }
    // The warnings column at least as wide as its word; the comment column gives back what it took beyond its own.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].Name != std::string_view("memWarningtags") || columns[i].Width >= least[i]) continue;
        // With a least width of 5.2 cm and a wish of 4.0 the column lacks 1.2. If the comment had
        // grown by 7.7 it gives 1.2 back and goes from 13.7 to 12.5. It never returns more than
        // its growth, so it does not fall below its own 6.0 cm in this step.
        const double more = least[i] - columns[i].Width;
        columns[i].Width = least[i];
        const double back = std::min(more, commentGrowth);
        for (TPrintColumn& c : columns)
            if (c.Name == std::string_view("memComment")) c.Width -= back;
        used += more - back;
    }
    if (used > pageWidth) {
        constexpr double kNarrowest = 3.0;
        // a text column gives up width down to 3 cm, the warnings column not below its longest word
        const auto narrowest = [&](std::size_t i) {
            return columns[i].Name == std::string_view("memWarningtags") ? std::max(kNarrowest, least[i]) : kNarrowest;
        };
        // Hours and the date never give up width here, since their content cannot wrap. The time
        // columns and others that start at 3 cm or less are spared by the width test alone.
        const auto gives = [&](std::size_t i) {
            const TPrintColumn& c = columns[i];
            return !c.Hours && c.Width > narrowest(i) && c.Name != std::string_view("memItemdate");
        };
        // The width all giving columns could lose together. If it is 0, no column passes gives()
        // in the loop below, so the division by spare is never reached.
        double spare = 0;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (gives(i)) spare += columns[i].Width - narrowest(i);
        // Takes only what is missing, shared out by what each column can spare. Say 2.3 cm are
        // missing, absence has 4.0 and comment 6.0: they can spare 1 and 3, in all 4. Absence then
        // loses 1 * 2.3 / 4 = 0.575 and comment 3 * 2.3 / 4 = 1.725.
        const double cut = std::min(used - pageWidth, spare);
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (gives(i)) columns[i].Width -= (columns[i].Width - narrowest(i)) * cut / spare;
        used -= cut;
        // The least widths can only be honoured if their sum fits on the page. Otherwise the loop
        // below is skipped and the plain scaling after it takes over.
        double leastTotal = 0;
        for (double l : least) leastTotal += l;
        std::vector<bool> held(columns.size(), false);
        // the columns that would go below their least width keep it, the others share what is left
        for (bool again = leastTotal <= pageWidth && used > pageWidth; again;) {
            // Every further round needs at least one newly held column, and held columns are never
            // released, so the loop ends after at most one round more than there are columns.
            again = false;
            double fixed = 0, flexible = 0;
            for (std::size_t i = 0; i < columns.size(); ++i) (held[i] ? fixed : flexible) += columns[i].Width;
            // Example with a page of 10, widths 8 and 4 and least widths 3 and 3.5: the factor 10
            // / 12 would bring the second to 3.33, so it is held at 3.5. The next round has (10 -
            // 3.5) / 8 = 0.8125 and the first column becomes 6.5. If every column is held, the
            // factor 1 avoids a division by zero.
            const double factor = flexible > 0 ? (pageWidth - fixed) / flexible : 1;
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (!held[i] && columns[i].Width * factor < least[i]) {
                    columns[i].Width = least[i];
                    held[i] = again = true;
                }
            // The widths are scaled only in the round that holds no new column, because each newly
            // held one changes the factor for the rest.
            if (!again)
                for (std::size_t i = 0; i < columns.size(); ++i)
                    if (!held[i]) columns[i].Width *= factor;
            used = 0;
            for (const TPrintColumn& c : columns) used += c.Width;
        }
        // The last resort: all columns shrink by the same factor, even below their least widths.
        // The small tolerance keeps a rounding remainder from scaling columns that already fit.
        if (used > pageWidth + 0.001)
            for (TPrintColumn& c : columns) c.Width *= pageWidth / used;
    }
    // The running left edge in centimetres. It is advanced by the final widths, so the fitting has
    // to be finished before this loop starts.
    double left = 0;
    for (const TPrintColumn& c : columns) {
        // The position goes in here as layout units through HLRPcm, while the data memo below
        // takes it in centimetres. Mixing the two up would move headings away from their columns.
        THLRPObject* label = AddReportColumnHeaderMemo(*columnHeader, c.Caption, c.Hours ? 1 : 0, c.Width, HLRPcm(left),
                                                       0, kGap, left == 0);
        if (narrowHeadings) label->Style += "narrow";
        // The "h:mm" texts are printed as they are; only the decimal hours take the number format.
        const std::string format = c.Hours && !args.Decimal ? std::string() : std::string(c.Format);
        THLRPObject* memo = AddReportDataMemo(*master, c.Text, c.Hours ? 1 : 0, c.Width, left, 0, kGap, format, 0,
                                              false, sizes.DataFontSize);
        if (!c.Hours) {
            memo->Stretch = 1; // a longer text (the warnings, a comment) wraps within its column
        }
        // Columns without a name keep what the builder gave their memos. For the others the part
        // after "mem" is reused: "memBreakhours" leads to the heading "memLabelBreakhours" and to
        // the sums "memZwischensummeBreakhours" and "memEndsummeBreakhours".
        if (*c.Name) {
            memo->Name = c.Name;
            label->Name = std::string("memLabel") + (c.Name + 3);
        }
        if (c.Hours) {
            const std::string name = c.Name + 3;
            // Cuts the bare field out of the cell text, from its opening bracket to the first
            // closing one, without WTHoursToTimeString around it. The sum has to add numbers; the
            // conversion to "h:mm" is applied to the finished sum in sumText.
            const std::string field =
                c.Text.substr(c.Text.find("<sqlquery"), c.Text.find('>') - c.Text.find("<sqlquery") + 1);
            sums.push_back({field, name, left, c.Width});
            // Short work, vacation and sick hours alone do not bring up sum lines, but they are
            // summed along once another hours column is shown. The comparison is case-sensitive,
            // so the names must be spelled as in the columns above, "shortworkhours" in lower case
            // included.
            mainSums = mainSums || (name != "shortworkhours" && name != "Vacationhours" && name != "Sickhours");
        }
        left += c.Width;
    }
    const auto sumText = [&](const TSum& s) {
        return HLWTDayTotalsHoursExpression("SUM(" + s.Field + ",MasterData,1)", args.Decimal);
    };
    // mainSums is only set after an entry was added to sums, so sums.front() is valid in both sum
    // bands. The label takes the space left of the first hours column.
    if (grouped && mainSums) {
        THLRPBand* footer = AddReportGroupFooter(*page, true, kHLFRSilver, 0.8, 8, 0);
        THLRPObject* label =
            AddReportMemo(*footer, "Summe:", 0, sums.front().Left, 0, 0, 0, 0, "", 1, sizes.DataFontSize, true);
        label->Style = "groupfooter";
        for (const TSum& s : sums) {
            THLRPObject* m = AddReportMemo(*footer, sumText(s), 1, s.Width, 0, s.Left, 0, kGap,
                                           args.Decimal ? "%.2f" : "", 1, sizes.DataFontSize, true);
            m->Name = "memZwischensumme" + s.Name;
            m->Style = "groupfooter";
        }
    }
    // The grand total does not depend on the grouping and is printed for an ungrouped list as
    // well, from the same expressions and at the same positions as the group sums.
    if (mainSums) {
        THLRPBand* summary = AddReportSummary(*page, 0.6);
        THLRPObject* label =
            AddReportMemo(*summary, "Gesamt:", 0, sums.front().Left, 0, 0, 0, 0, "", 1, sizes.DataFontSize, false);
        label->Name = "memoLabelGesamt";
        label->Style = "reportsum";
        for (const TSum& s : sums) {
            THLRPObject* m = AddReportMemo(*summary, sumText(s), 1, s.Width, 0, s.Left, 0, kGap,
                                           args.Decimal ? "%.2f" : "", 1, sizes.DataFontSize, false);
            m->Name = "memEndsumme" + s.Name;
            m->Style = "reportsum";
        }
    }
    return report;
}

// Joins both parts and strips underscores at the two ends, so a missing part leaves none behind:
// no user and "Mai 2025" give "Mai 2025". Underscores inside the name stay, and two empty parts
// give an empty name.
std::string HLWTDayTotalsPrintFileName(const std::string& userNames, const std::string& dateRangeMonth) {
    std::string name = userNames + "_" + dateRangeMonth;
    while (!name.empty() && name.back() == '_') name.pop_back();
    while (!name.empty() && name.front() == '_') name.erase(0, 1);
    return name;
}

// The starting options of the Excel export, which the caller's dialog may still change. The column
// keys are the field names of HLWTDayTotalsExportTable in upper case, so a field renamed there has
// to be renamed here too.
THLExportOptions HLWTDayTotalsExportOptions(const std::string& settingsGuid) {
    THLExportOptions options;
    options.SettingsGUID = settingsGuid;
    options.exporttitle = "Tagessumme";
    options.exportobject = hleoWorktimetotals;
    options.exporttype = hletExcel;
    options.exportfilename = "Tagesummen";
    options.showheader = true;
    const struct {
        const char* Field;
        const char* Caption;
        THLEXFieldtype Type;
        int Width;
        bool Sum;
    } columns[] = {
        {"ITEMDATE", "Datum", hlftDate, 10, false},
        {"FROMTIME", "Beginn", hlftTime, 10, false},
        {"TILLTIME", "Ende", hlftTime, 10, false},
        {"BREAKHOURS", "Pause", hlftFloat, 5, true},
        {"ACTUALHOURS", "Ist-Zeit", hlftFloat, 5, true},
        {"TARGETHOURS", "Soll-Zeit", hlftFloat, 5, true},
        {"OVERTIMEHOURS", "Tag +/-", hlftFloat, 5, true},
        {"SURCHARGEHOURS", "Zuschlag", hlftFloat, 5, true},
        {"SHORTWORKHOURS", "Kurzarbeit", hlftFloat, 5, true},
        {"ACCOUNTTOTALHOURS", "Tag +/-", hlftFloat, 5, true},
        {"VACATIONHOURS", "Urlaub", hlftFloat, 5, true},
        {"SICKHOURS", "Krank", hlftFloat, 5, true},
        {"ABSENCETYPENAME", "Abwesenheit", hlftString, 20, true},
        {"COMMENT", "Kommentar", hlftString, 20, false},
        {"USERNAME", "Mitarbeiter", hlftString, 15, false},
        {"WARNINGSTEXT", "Hinweise", hlftString, 20, true},
        {"WORKMODELNAME", "Arbeitszeitmodell", hlftString, 20, true},
    };
    // Adds the columns in the order of the table above.
    for (const auto& c : columns) options.AddColumn(c.Field, c.Caption, true, c.Sum, c.Width, c.Type);
    return options;
}

// Builds a table in memory with the same fields and values as the print dataset. The caller owns
// it.
std::unique_ptr<THLMemTable> HLWTDayTotalsExportTable(const std::vector<TWorktimetotalRec>& rows,
                                                      const std::string& masterUserName,
                                                      const IHLWTDayTotalsLookups& lookups) {
    auto table = std::make_unique<THLMemTable>();
    const std::vector<std::string>& names = THLWTDayTotalsPrintFields::Names();
    for (const std::string& n : names) {
        // The type is derived from the name, with text as the default: "breakhours" ends in
        // "hours" and becomes a float, "date_accountedby" starts with "date_" and becomes a date.
        // "approvalstate" is compared whole, so "approvalstatetext" remains text. A new field that
        // is not text must fit one of these patterns or get a branch.
        TFieldType type = TFieldType::ftString;
        if (n == "fromtime" || n == "tilltime")
            type = TFieldType::ftTime;
        else if (n == "itemdate" || n.rfind("date_", 0) == 0)
            type = TFieldType::ftDateTime;
        else if (n.size() > 5 && n.substr(n.size() - 5) == "hours")
            type = TFieldType::ftFloat;
        else if (n == "approvalstate")
            type = TFieldType::ftInteger;
        table->AddFieldDef(n, type, type == TFieldType::ftString ? 500 : 0);
    }
    table->CreateDataSet();
    for (const TWorktimetotalRec& r : rows) {
        const std::vector<Variant> values = RowValues(r, masterUserName, lookups);
        table->Append();
        // Names and values are paired by index, which relies on RowValues keeping the order of
        // Names().
        for (std::size_t i = 0; i < names.size(); ++i) table->FieldByName(names[i]).SetValue(values[i]);
        table->Post();
    }
    // Appending leaves the table on its last row; the caller gets it standing on the first.
    table->First();
    return table;
}

// Exports the rows as CSV or Excel and returns false for no rows, another mode or a cancelled
// options dialog. The CSV branch writes the table without asking for options; exportGuids matters
// only there, while the connection, settingsGuid and showOptions matter only for Excel.
bool HLWTDayTotalsExportToFile(THLADConnection& connection, const std::vector<TWorktimetotalRec>& rows,
                               THLExportmode mode, std::string& fileName, bool exportGuids,
                               const std::string& masterUserName, const IHLWTDayTotalsLookups& lookups,
                               const std::string& settingsGuid,
                               const std::function<bool(THLExportOptions&)>& showOptions, bool silent) {
    if (rows.empty() || (mode != exExcel && mode != exCSV)) return false;
    std::unique_ptr<THLMemTable> table = HLWTDayTotalsExportTable(rows, masterUserName, lookups);
    if (mode == exCSV)
        return ExportDatasetToCSV(nullptr, *table, "worktimetotals", fileName, ";", true, exportGuids, silent);
    THLExportOptions options = HLWTDayTotalsExportOptions(settingsGuid);
    // An empty function means no dialog, and the export runs with the default options. Otherwise
    // the callback may change the options in place, and its false ends the export before anything
    // is written.
    if (showOptions && !showOptions(options)) return false;
    return ExportToExcel(connection, nullptr, "worktimestamps", options, fileName, silent, table.get());
}

// Gives the name of the first master user only: of "A;B" the part "A" is used, and without a
// semicolon the whole text. If that is no valid key the result is empty. The name serves rows that
// have no user name of their own.
std::string HLWTDayTotalsMasterUserName(const THLWTDayTotalsFilter& filter, const THLUserContext& user,
                                        THLADConnection* connection) {
    const std::string& masters = filter.MasterUser_Nr;
    const std::string first = masters.substr(0, masters.find(';'));
    return IsValidGUID(first) ? HLGetUsername(user, first, false, false, true, connection) : std::string();
}

// Prints the list of the binding. Returns false when no lookups can be had, when there are no
// rows, when the options are cancelled or when no report results; otherwise the answer of the
// print dialog.
bool HLWTDayTotalsPrint(const THLWTDayTotalsListBinding& binding, const TqdHLListCore& core,
                        const std::vector<std::string>& selectedNrs, bool workflow, const THLUserContext& user,
                        THLDocumentPrintOutputs& outputs) {
    // Owns the lookups made here for as long as the function runs, since the reference taken below
    // may point to them. They are only created if the binding brings none and there is a
    // connection.
    std::unique_ptr<IHLWTDayTotalsLookups> cached;
    if (!binding.Args.Lookups)
        if (THLADConnection* c = core.Connection) cached = HLWTDayTotalsCacheLookups(*c, user);
    const IHLWTDayTotalsLookups* found = binding.Args.Lookups ? binding.Args.Lookups : cached.get();
    if (!found) return false;
    const IHLWTDayTotalsLookups& lookups = *found;
    const THLWTDayTotalsFilter& f = binding.Args.Filter;
    // The rows are gathered before the options are shown, so an empty list does not open a dialog.
    const std::vector<TWorktimetotalRec> rows = HLWTDayTotalsPrintRows(binding.Model, selectedNrs);
    if (rows.empty()) return false;
    THLWTDayTotalsPrintArgs args;
    // Uses the effective grouping rather than the stored one, so the printout is grouped by the
    // same rule as the list. The dataset's index and the report's group condition both receive
    // this value and must not differ.
    args.Effective = HLWTDayTotalsEffectiveGroupBy(f.GroupBy, f.MasterUser_Nr);
    THLReportOptions options;
    InitReportOptions(options);
    options.reportname = "Worktimetotals";
    options.reporttitle = TranslateBusinessTerms("Tagesummen");
    const TSysConfiguration* sys = HLContextSystemSettings(core.UsedContext());
    options.templatename = sys ? sys->Printtemplate : std::string();

    options.showheader = true;
    options.orientation = 1;
    options.canchangefontsize = true;
    if (args.Effective != wtgbwttNone) {
        // The parameter for a new page per group is offered only with a grouping, and it starts
        // switched off.
        options.arrOptionalParameter[0] = "Neue Seite pro Gruppe anfangen";
        options.arrOptionalParameterValue[0] = Variant(false);
    }
    if (!outputs.ReportOptions(options, core.UsedContext())) return false;
    // Read only after the dialog has returned, because the answer is stored in the options.
    // Without grouping the value was never set, hence the test for the grouping and for null.
    const Variant& page = options.arrOptionalParameterValue[0];
    args.NewPagePerGroup = args.Effective != wtgbwttNone && !page.IsNull() && page.AsBoolean();
    // Walks the columns as they are arranged in the header and keeps the visible ones. The index
    // of a column in the list doubles as the id that the switch in HLWTDayTotalsBuildReport
    // expects.
    for (int column : HLColumnsInHeaderOrder(core.Columns()))
        if (core.Columns()[static_cast<std::size_t>(column)].Visible) args.VisibleColumns.push_back(column);
    args.Decimal = HLWTHasOption(f.OptionsExt, wtoewttDisplayTimesDecimal);
    args.Workflow = workflow;
    args.MasterUserSet = !f.MasterUser_Nr.empty();
    // Title and template name are taken from the options and not from the values set before, so
    // that a change made in the dialog takes effect.
    args.Title = options.reporttitle;
    args.TemplateName = options.templatename;
    if (args.MasterUserSet) args.UserNames = HLGetUsername(user, f.MasterUser_Nr, false, false, true, core.Connection);
    args.DateRange = BuildDaterangeText(false, drdmStandard, true, f.FilterDateFrom, f.FilterDateTill);
    const std::unique_ptr<THLReport> report = HLWTDayTotalsBuildReport(
        args,
        HLWTDayTotalsPrintDataset(rows, args.Effective, HLWTDayTotalsMasterUserName(f, user, core.Connection), lookups),
        HLFRSettingsOf(sys));
    if (!report) return false;
    THLDocumentPrintInfo info;
    info.Context = core.UsedContext();
    info.Title = args.Title;
    // Names the file after the users and the months of the period. Without master users UserNames
    // is empty, and the file name consists of the period alone.
    info.FileName = HLWTDayTotalsPrintFileName(
        args.UserNames, BuildDaterangeText(true, drdmMonthYear, true, f.FilterDateFrom, f.FilterDateTill));
    return outputs.PrintDialog(report->Prepare(), info);
}

} // namespace hl
