#pragma once
// The printed absence day list: the print table of the listed absence days (or of the selected ones when at least
// two are selected) in the tree's order, or by date without grouping; the report "Abwesenheiten" (or "Urlaubsliste"
// for the vacation types' filter) built in code over it, grouped like the list (a new page per group on request),
// with the list's visible date, name and (without master employee) employee columns in their order. Building it
// needs no window; the run shows through the program's print outputs.
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/worktime/HLWTAbsenceDayList.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLRPDataset;
class TSysConfiguration;

// The slot of the optional report option.
inline constexpr int kWTAbsencesNewPagePerGroup = 0;

// The absence rows of the list in tree order (collapsed groups too), or the selected ones when at least two are.
std::vector<TAbsenceRec> HLWTAbsencesPrintRows(const TqdHLListCore& list);
// The print table "sqlquery" (absenceday_Nr, itemdate, absenceblock_nr, absencetype_nr, absencetext,
// isabsencehalfday, username, user_nr); a row without employee has the empty key. Without grouping ordered by the
// date, else in the rows' order.
std::shared_ptr<THLRPDataset> HLWTAbsencesPrintDataset(const std::vector<TAbsenceRec>& rows, int groupBy);
// "Urlaubsliste" for exactly the vacation types' filter, else "Abwesenheiten".
std::string HLWTAbsencesPrintTitle(const std::string& filterAbsencetype_Nr);
// The options before the dialog: report "absences", the title, the template of the system settings, the header
// shown, the font size changeable, the list's date range, and when grouped the option "Neue Seite pro Gruppe
// anfangen" (unticked).
THLReportOptions HLWTAbsencesReportOptions(const std::string& title, bool grouped, TDateTime from, TDateTime till,
                                           const TSysConfiguration* sys = nullptr);

struct THLWTAbsencesPrintArgs {
    int GroupBy = hlgbalNone;
    std::vector<int> VisibleColumns; // list columns in display order
    bool MasterSet = false;          // the employee column prints only without master employee
    std::string UserName, DateRange;
};
// The report; null without rows.
std::unique_ptr<THLReport> HLWTAbsencesBuildReport(const THLWTAbsencesPrintArgs& args,
                                                   std::shared_ptr<THLRPDataset> dataset,
                                                   const THLReportOptions& options,
                                                   const THLFRCreateSettings& settings);
// The employee text and "_" when there is one, then the date range in its file-name form; trailing "_" removed.
std::string HLWTAbsencesPrintFileName(const std::string& userName, TDateTime from, TDateTime till);
// The whole print: nothing without rows (false), else the options dialog, the report and the print dialog of the
// outputs. False when cancelled or nothing was printed.
bool HLWTAbsencesPrint(const THLWTAbsenceDayList& list, const TqdHLListCore& core, THLDocumentPrintOutputs& outputs);

} // namespace hl
