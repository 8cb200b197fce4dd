#pragma once
// The printed document list "Dokumentenliste": a report built in code over the rows of the list's statement as the
// dataset "sqlquery", in landscape, with the grouping (and the storage folder) as report groups, one row per
// document with the list's visible printable columns in their order, and the document's description below the row.
// Building it needs no window; the print run shows through the program's print outputs.
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/documents/HLTreeDocuments.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLRPDataset;
class THLUserContext;
struct THLDesktopContext;

class TqdHLListCore;

// The report arguments of a printed list from the chosen options, the header's names and the dataset.
struct THLListPrintHeaderNames {
    std::string Client, Project, User, Todo, DateRange;
};
THLFRReportArgs HLListPrintReportArgs(const THLReportOptions& options, const THLListPrintHeaderNames& names,
                                      std::shared_ptr<THLRPDataset> dataset);
// The list's visible columns, in the order of their places in the header.
std::vector<int> HLVisibleColumnsInOrder(const TqdHLListCore& core);
// The child band "ChildComment" below the master band with the field's text from left (cm), 15 cm wide and growing
// with the text, printed only when the text holds more than blanks, then a gap of the height (cm).
void HLAddTextBelowRow(THLRPPage& page, THLRPBand& master, const char* field, const std::string& memoName, double left,
                       double gap);

// What the print takes from the list.
struct THLDocumentsPrintArgs {
    THLDocumentsFilter Filter;
    THLListSQL SQL;                  // the list's current statement; empty before the list was read
    std::vector<int> VisibleColumns; // list columns in display order
    bool Anonymised = false;         // user names anonymised
    std::string TemplateName;
};

// The header texts (what the masters and the creator filter name).
struct THLDocumentsPrintHeader {
    std::string ClientName, PlainClientName, ClientNr, ProjectName, UserName, TodoText, DateRange;
};

// The report options before the options dialog: report "Documents", title "Dokumentenliste", landscape, header on,
// font size changeable.
THLReportOptions HLDocumentsReportOptions(const std::string& templateName);
// The header texts from the masters and filters (names read on the connection, keys bound); without the header
// a list grouped by project names no project.
THLDocumentsPrintHeader HLDocumentsPrintHeaderOf(const THLDocumentsFilter& filter, const THLReportOptions& options,
                                                 const THLUserContext& user, THLADConnection* connection);
// The rows of the statement with the fields the report prints (a field the statement lacks stays empty).
std::shared_ptr<THLRPDataset> HLDocumentsPrintDataset(THLADConnection& connection, const THLListSQL& sql);
// The report; null when the dataset has no rows.
std::unique_ptr<THLReport> HLDocumentsBuildReport(const THLDocumentsPrintArgs& args,
                                                  std::shared_ptr<THLRPDataset> dataset,
                                                  const THLReportOptions& options,
                                                  const THLDocumentsPrintHeader& header,
                                                  const THLFRCreateSettings& create);
// The proposed file name: client, project and user each followed by "_" when given, then the date range in months;
// trailing underscores removed.
std::string HLDocumentsPrintFileName(const THLDocumentsPrintHeader& header, TDateTime from, TDateTime till);
// The whole print: without a statement or rows the information "Keine Datenmenge für Druck vorhanden.", else the
// options dialog, the names, the report and the print dialog of the installed outputs. False when nothing was
// printed.
bool HLDocumentsPrint(const THLDocumentsPrintArgs& args, const THLUserContext& user, const THLDesktopContext* context,
                      THLADConnection& connection);

} // namespace hl
