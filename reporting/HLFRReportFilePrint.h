#pragma once
// Printing a report file that a user chose from a report menu: the template is found by its name in the report
// folder (then in "Reports" beside the program), its parameter variables are filled from the current selection
// (user, client, main project, subproject, period, states) as values, a variable that the template names in
// "MustFill" must be given, and the prepared report goes to the print dialog or straight to the printer of the
// installed outputs. The report designer has no counterpart: templates are files of our own format.
#include "core/HLDateTime.h"

#include <string>

namespace hl {

class THLADConnection;
struct THLDesktopContext;

// Results of PrintReportFile.
enum THLReportFileResult {
    rfrPrinted = 0,
    rfrDialogFalse = 1,
    rfrNotFound = 2,
    rfrClientMissing = 3,
    rfrMainProjectMissing = 4,
    rfrSubprojectMissing = 5,
    rfrUserMissing = 6
};

// The report is made in the window's context: its system settings give the report folder and the company data, its
// user is the one the report is made for (its functions name users and decide as he does), it runs on the
// connection given and goes to the context's outputs. DateFrom 1.0 stands for today, a date of 0 or less for none.
int PrintReportFile(const THLDesktopContext& context, const std::string& fileName, bool withDialog,
                    const std::string& user_nr, const std::string& client_nr, const std::string& parent_project_nr,
                    const std::string& project_nr, TDateTime dateFrom, TDateTime dateTill, int doneState,
                    int projectStatus, THLADConnection& connection);

} // namespace hl
