#pragma once
// The printout of one task ("Aufgabe") and of one note ("Notiz"): reports built in code on the report engine over
// the record's row as the dataset "sqlquery", with the header texts of the task's project, client and assignee and
// the proposed file name (free of path characters). Building them needs no window.
#include "reporting/HLFRReportCreation.h"
#include "reporting/engine/HLRPReport.h"

#include <memory>
#include <string>

namespace hl {

class THLADConnection;
class THLRPDataset;
class THLUserContext;

struct THLRecordPrintArgs {
    std::string TemplateName;
    std::string ClientName, ProjectName, UserName;
    std::string Title;      // the task's text with its number (the report title of the print dialog)
    std::string QRCodeText; // the task's GUID when the user prints the code
};

// The task's row (left joins: a task without project, client, category or creator prints too), with the estimated
// and needed durations as texts ("2 h 30 min"); null when the task is not there.
std::shared_ptr<THLRPDataset> HLTodoPrintDataset(THLADConnection& connection, const std::string& todo_nr);
// The header texts of the task: its project, the project's client with its number, the assignee, its text with
// the number (the names as the viewer may see them); the QR code with qrCode.
THLRecordPrintArgs HLTodoPrintArgs(THLADConnection& connection, const THLUserContext& viewer,
                                   const std::string& todo_nr, bool qrCode);
std::unique_ptr<THLReport> HLTodoBuildPrintReport(const THLRecordPrintArgs& args, std::shared_ptr<THLRPDataset> dataset,
                                                  const THLFRCreateSettings& settings);

// The note's row with its client and creator; null when the note is not there.
std::shared_ptr<THLRPDataset> HLNotePrintDataset(THLADConnection& connection, const std::string& note_nr);
// The header texts of the note: its client with its number and its creator.
THLRecordPrintArgs HLNotePrintArgs(THLADConnection& connection, const THLUserContext& viewer,
                                   const std::string& note_nr);
std::unique_ptr<THLReport> HLNoteBuildPrintReport(const THLRecordPrintArgs& args, std::shared_ptr<THLRPDataset> dataset,
                                                  const THLFRCreateSettings& settings);

// The parts that are not empty, each followed by "_", then the last part; characters a file name cannot hold
// become "_".
std::string HLRecordPrintFileName(std::initializer_list<std::string> parts, const std::string& last);
// The text of a task's barcode label: "T " and its number, or its GUID without a number.
std::string HLTodoBarcodeText(const std::string& number, const std::string& todo_nr);
// "2 h 30 min", "45 min", "3 h"; empty for 0.
std::string HLTodoPrintDuration(int minutes);

} // namespace hl
