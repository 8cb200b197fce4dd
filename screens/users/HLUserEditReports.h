#pragma once
// The user dialog's page "Reports": the booked hours per month of a year ("Monatsübersicht") or the attendance
// overview ("Übersicht Kommt/Geht") of a month or the whole year, for the edited user, built only when the viewer
// may see the user's times; and the file name proposed for printing it.
#include "core/HLIncludesEnums.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "reporting/engine/HLRPReport.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class TConfiguration;
class THLADConnection;
class THLUserContext;
struct THLDesktopContext;

enum THLUserReportKind : std::uint8_t { hlurMonthOverview, hlurInOut };

struct THLUserReportsChoice {
    THLUserReportKind Kind = hlurMonthOverview;
    int Year = 0;
    int Month = 0; // the attendance overview: 0 the whole year, 1 to 12 the month
    TqdHLVisibilityMode Mode = hlvmAll;
};

// The month choice shows for the attendance overview only.
bool HLUserReportsMonthVisible(THLUserReportKind kind);
// The viewer (the context's user; none: nobody) holds one of the rights to see time entries.
bool HLUserMayViewTimestamps(const THLDesktopContext* context);
// The viewer may see the user's times (his own always); else, with message, "Sie haben keine Berechtigung die
// Zeiten dieses Mitarbeiters zu sehen." ("Rechtesystem").
bool HLUserReportsAllowed(const THLDesktopContext* context, const std::string& user_nr, bool message);
// The report of the choice; null when the viewer may not see the user's times (after the message).
std::unique_ptr<THLReport> HLUserReportsBuild(const THLDesktopContext* context, const std::string& user_nr,
                                              const THLUserReportsChoice& choice, THLADConnection& connection);
// The report's data as the rows of a spreadsheet: laid out again without page headers and footers on one endless
// page, its texts line by line (texts that share a line form one row), each line's from left to right.
std::vector<std::vector<std::string>> HLUserReportsDataRows(const THLReport& report);
// "Export nach Excel": the data rows as texts into a workbook, one column per cell of a line; with an empty file
// name the file dialog asks, proposing the sheet name. An existing file is replaced without a question. True when
// written; written then holds the workbook's path. The workbook is made by the user settings given (his window's).
bool HLUserReportsExportExcel(const THLReport& report, const std::string& sheetName, const std::string& fileName,
                              THLADConnection& connection, THLDialogOwner owner, std::string& written,
                              const TConfiguration* userSettings);

// The report's caption, the user's name and "<year>-<month name>", each followed by "_" when not empty, run
// together; trailing underscores and blanks removed, characters not allowed in file names replaced.
std::string HLUserReportsFileName(const std::string& caption, const std::string& username, int year, int month);

} // namespace hl
