#pragma once
// The user dialog's page "Reports": the booked hours per month of a year ("Monatsübersicht") or the attendance
// overview ("Übersicht Kommt/Geht") of a month or the whole year, for the edited user, built only when the viewer
// may see the user's times; and the file name proposed for printing it.
#include "core/HLIncludesEnums.h"
#include "reporting/engine/HLRPReport.h"

#include <memory>
#include <string>

namespace hl {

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
// The viewer (the context's user; none: the logged-in user) holds one of the rights to see time entries.
bool HLUserMayViewTimestamps(const THLDesktopContext* context);
// The viewer may see the user's times (his own always); else, with message, "Sie haben keine Berechtigung die
// Zeiten dieses Mitarbeiters zu sehen." ("Rechtesystem").
bool HLUserReportsAllowed(const THLDesktopContext* context, const std::string& user_nr, bool message);
// The report of the choice; null when the viewer may not see the user's times (after the message).
std::unique_ptr<THLReport> HLUserReportsBuild(const THLDesktopContext* context, const std::string& user_nr,
                                              const THLUserReportsChoice& choice, THLADConnection& connection);
// The report's caption, the user's name and "<year>-<month name>", each followed by "_" when not empty, run
// together; trailing underscores and blanks removed, characters not allowed in file names replaced.
std::string HLUserReportsFileName(const std::string& caption, const std::string& username, int year, int month);

} // namespace hl
