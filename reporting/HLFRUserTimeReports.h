#pragma once
// The two reports of the user dialog about booked working time: the booked hours per month of a year, and the
// attendance overview (first and last stamp, presence, booked time, breaks and over- or under-time per day) of a
// month or a year; for one user or every user the viewer may see. Both are built in code on the configured print
// template; the dialog shows the prepared pages.
#include "core/HLIncludesEnums.h"
#include "data/HLFuncsDBKind.h"
#include "reporting/engine/HLRPReport.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;
class THLDocumentPrintOutputs;

// The statement of a report and its bound values.
struct THLFRUserTimeQuery {
    std::string SQL;
    std::vector<std::pair<std::string, Variant>> Params;
};
// The period: the whole year for a month of 0 (or less), else the month, as [first day, day after the last day);
// the rows the viewer may see.
THLFRUserTimeQuery HLFRUserMonthHoursSQL(const THLUserContext& viewer, const std::string& user_nr, int year, int month,
                                         TqdHLVisibilityMode mode, THLDBKind kind);
THLFRUserTimeQuery HLFRUserAttendanceSQL(const THLUserContext& viewer, const std::string& user_nr, int year, int month,
                                         TqdHLVisibilityMode mode, THLDBKind kind);

// "Erfasste Zeiten <year>": per user, the sum of each month and of the year.
std::unique_ptr<THLReport> BuildUserMonthHoursReport(const THLUserContext& viewer, const std::string& user_nr, int year,
                                                     int month, TqdHLVisibilityMode mode, THLADConnection& connection);
// "Übersicht Kommt / Geht - <month name> <year>": per user and day. With a designer (the program's print outputs)
// the report goes to its designer output as well.
std::unique_ptr<THLReport> BuildUserAttendanceReport(const THLUserContext& viewer, const std::string& user_nr, int year,
                                                     int month, TqdHLVisibilityMode mode,
                                                     THLDocumentPrintOutputs* designer, THLADConnection& connection);

} // namespace hl
