#pragma once
// The printed notes list "Notizen": a report built in code over the rows of the notes list (or the selected notes
// when two or more are selected) as the in-memory dataset "sqlquery", with the list's grouping and the category as
// report groups, a column per visible list column, and the note's text below the row. Building it needs no window;
// the print run shows through the program's print outputs.
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/documents/HLTreeNotes.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLRPDataset;
class THLTreeNodes;
class THLUserContext;
struct THLDesktopContext;

// The slots of the optional report options.
enum THLNotesPrintOption : int { npoNewPagePerGroup, npoPrintColors };

// What the print takes from the list.
struct THLNotesPrintArgs {
    THLNotesFilter Filter;
    std::vector<int> VisibleColumns; // list columns in display order
    bool Anonymised = false;         // user names anonymised
    std::string TemplateName;
};

// The header texts (what the masters and the user filter name).
struct THLNotesPrintHeader {
    std::string ClientNames, PlainClientNames, ProjectText, TodoText, UserNames, DateRange;
};

// The report options before the options dialog: report "Notes", title "Notizen", the two optional options (the new
// page per group not offered without a grouping).
THLReportOptions HLNotesReportOptions(const THLNotesPrintArgs& args);
THLNotesPrintHeader HLNotesPrintHeaderOf(const THLNotesFilter& filter, const THLUserContext& user,
                                         THLADConnection* connection);
// The notes of the tree in its order (only the selected ones when two or more are selected); without a grouping
// and by day ordered by their date. firstUserName names the creator of a top-level note that has none.
std::shared_ptr<THLRPDataset> HLNotesPrintDataset(const THLTreeNodes& nodes, TqdHLTreeNotesGroupBy groupBy,
                                                  const std::string& firstUserName = std::string());
// The report; null when the dataset has no rows.
std::unique_ptr<THLReport> HLNotesBuildReport(const THLNotesPrintArgs& args, std::shared_ptr<THLRPDataset> dataset,
                                              const THLReportOptions& options, const THLNotesPrintHeader& header,
                                              const THLFRCreateSettings& create);
// The output's file name: client names, project text, user names and the date range, each followed by "_" when
// given, the last "_" removed.
std::string HLNotesPrintFileName(const THLNotesPrintHeader& header);
// The whole print: nothing without notes (false), else the options dialog, the report and the print dialog of the
// installed outputs.
bool HLNotesPrint(const THLNotesPrintArgs& args, const THLTreeNodes& nodes, const THLUserContext& user,
                  const THLDesktopContext* context, THLADConnection& connection);

} // namespace hl
