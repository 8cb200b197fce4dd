/*
 * Turns the edited user's booked times into a report and, on request, into an Excel workbook.
 * HLUserReportsBuild checks the viewer's access first and then picks one of two report builders by
 * the kind chosen. For the export, HLUserReportsDataRows lays the report out a second time and
 * groups its texts into rows by position, and HLUserReportsExportExcel copies those rows into an
 * in-memory table that the general Excel export writes.
 */
#include "screens/users/HLUserEditReports.h"

#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "exchange/HLFuncsExport.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRUserTimeReports.h"

#include <algorithm>

namespace hl {

bool HLUserReportsMonthVisible(THLUserReportKind kind) {
    return kind == hlurInOut;
}

bool HLUserMayViewTimestamps(const THLDesktopContext* context) {
    // Without a context the question goes to the general check for the user that HLContextUser
    // yields; with one, holding a single right of the list is enough.
    if (!context) return HLUserCanViewTimestamps(HLContextUser(context));
    for (const std::string& right : HLViewTimestampsRights())
        if (context->HasRight(right)) return true;
    return false;
}

bool HLUserReportsAllowed(const THLDesktopContext* context, const std::string& user_nr, bool message) {
    const THLUserContext& viewer = HLContextUser(context);
    // An empty user_nr never counts as the own record, not even for a viewer whose own number is
    // empty.
    if (HLUserMayViewTimestamps(context) || (!user_nr.empty() && user_nr == viewer.UserNr)) return true;
    if (message)
        HLShowInfoMessage("Sie haben keine Berechtigung die Zeiten dieses Mitarbeiters zu sehen.", "Rechtesystem", "",
                          "icoShield");
    return false;
}

std::unique_ptr<THLReport> HLUserReportsBuild(const THLDesktopContext* context, const std::string& user_nr,
                                              const THLUserReportsChoice& choice, THLADConnection& connection) {
    if (!HLUserReportsAllowed(context, user_nr, true)) return nullptr;
    const THLUserContext& viewer = HLContextUser(context);
    // The month overview covers a year, so it gets 0 in the month's place whatever choice.Month
    // holds.
    if (choice.Kind == hlurMonthOverview)
        return BuildUserMonthHoursReport(viewer, user_nr, choice.Year, 0, choice.Mode, connection);
    return BuildUserAttendanceReport(viewer, user_nr, choice.Year, choice.Month, choice.Mode, nullptr, connection);
}

std::vector<std::vector<std::string>> HLUserReportsDataRows(const THLReport& report) {
    // Works on a copy, because hiding bands and stretching the paper below would otherwise change
    // the caller's report.
    THLReport data = report;
    for (THLRPPage& page : data.Template().Pages) {
        for (THLRPBand& band : page.Bands)
            if (band.Kind == THLRPBandKind::PageHeader || band.Kind == THLRPBandKind::PageFooter) band.Visible = false;
        // One page long enough for every row: no page breaks.
        (page.Orientation == 1 ? page.PaperWidth : page.PaperHeight) = 100000;
    }
    std::vector<std::vector<std::string>> rows;
    for (const THLRPPreparedPage& page : data.Prepare().Pages) {
        std::vector<const THLRPDrawItem*> texts;
        for (const THLRPDrawItem& item : page.Items)
            if ((item.Kind == THLRPDrawKind::Text || item.Kind == THLRPDrawKind::Html) && !Trim(item.Text).empty())
                texts.push_back(&item);
        std::stable_sort(texts.begin(), texts.end(), [](const THLRPDrawItem* a, const THLRPDrawItem* b) {
            return a->Y != b->Y ? a->Y < b->Y : a->X < b->X;
        });
        // A text starts a new line when it begins below the middle of the line's first text.
        double lineEnd = -1;
        // lineEnd comes from the row's first text and does not move with later ones: at Y 10 and
        // height 4 it is 12, so a text at 11.5 joins the row and one at 12 opens the next. A
        // height of 0 counts as 0.1.
        for (const THLRPDrawItem* item : texts) {
            if (rows.empty() || item->Y >= lineEnd) {
                rows.emplace_back();
                lineEnd = item->Y + std::max(item->H, 0.1) / 2;
            }
            rows.back().push_back(Trim(item->Text));
        }
    }
    return rows;
}

bool HLUserReportsExportExcel(const THLReport& report, const std::string& sheetName, const std::string& fileName,
                              THLADConnection& connection, THLDialogOwner owner, std::string& written,
                              const TConfiguration* userSettings) {
    const std::vector<std::vector<std::string>> rows = HLUserReportsDataRows(report);
    // Starts at 1, so a report without texts still gets a table with one column. Rows of 3 and 5
    // texts give SPALTE1 to SPALTE5, the last two unset in the shorter row.
    std::size_t columns = 1;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    THLMemTable table;
    THLExportOptions options;
    options.UserSettings = userSettings;
    for (std::size_t c = 0; c < columns; ++c) {
        const std::string name = "SPALTE" + std::to_string(c + 1);
        table.AddFieldDef(name, TFieldType::ftString, 1000);
        options.AddColumn(name, "", true, false, 0, hlftString);
    }
    table.CreateDataSet();
    for (const auto& row : rows) {
        table.Append();
        for (std::size_t c = 0; c < row.size(); ++c)
            table.FieldByName("SPALTE" + std::to_string(c + 1)).SetAsString(row[c]);
        table.Post();
    }
    table.First();
    options.showheader = false; // the data only, as texts
    options.showfooter = false;
    options.showalternaterowcolors = false;
    options.exportpath = ExtractFilePath(fileName);
    options.exportfilename = ExtractFileName(fileName);
    return ExportToExcel(connection, owner, sheetName, options, written, false, &table);
}

std::string HLUserReportsFileName(const std::string& caption, const std::string& username, int year, int month) {
    // A month outside 1 to 12 has no name, so year 2024 with month 0 gives the part "2024-". The
    // bounds also keep the index month - 1 inside the name table.
    const std::string monthName =
        month >= 1 && month <= 12 ? FormatSettings().LongMonthNames[static_cast<std::size_t>(month - 1)] : "";
    std::string name;
    for (const std::string& part : {caption, username, std::to_string(year) + "-" + monthName})
        if (!part.empty()) name += part + "_";
    while (!name.empty() && (name.back() == '_' || name.back() == ' ')) name.pop_back();
    return HLMakeValidFilename(name);
}

} // namespace hl
