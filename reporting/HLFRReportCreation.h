#pragma once
// Report creation: the template found by name in the report folder (or the bare report), the report variables,
// the named styles, the extended report header block, the text of a date range and the template choice list.
#include "core/HLDateTime.h"
#include "core/HLFuncsTimeFormats.h"
#include "funcs/HLFuncsReportPath.h"
#include "reporting/engine/HLRPReport.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLRPDataset;
class TSysConfiguration;
struct THLReportOptions;

inline constexpr const char* kHLFRTemplateExtension = kHLReportTemplateExtension;
inline constexpr const char* kHLFRSimpleTemplate = "Einfach";

enum THLFRDateRangeDisplayMode { drdmStandard, drdmMonthYear, drdmYear, drdmDayOfWeek, drdmCalenderWeek };

std::string BuildDaterangeText(bool forFileName, THLFRDateRangeDisplayMode mode, bool emptyWhenOpen, TDateTime from,
                               TDateTime till);
// How a list's date filter names its range in a report's header: a day by its weekday, a week by its number, a
// month by month and year, a year alone; any other filter by its dates.
THLFRDateRangeDisplayMode HLFRDateRangeModeOf(TqdHLTreeFilterDate filter);

// What a report takes from the installation: the system settings of its context and the ini file.
struct THLFRCreateSettings {
    std::string ReportFolder;  // ends with a path delimiter or is empty
    std::string ProgramFolder; // the second place for templates: <ProgramFolder>/Reports/
    std::string AddressLine, SampleAddressLine, AddressBlock, LogoFile, CompanyName;
    std::string WebAddress = "www.horalog.de";
    // Labels of the header block by key ("ReportHeader_Client" ...); missing keys take the default words.
    std::map<std::string, std::string> HeaderLabels;
    std::string SignatureText = std::string(32, '_');
    // The user interface speaks English: an A4 report offers the US letter size.
    bool EnglishInterface = false;
};
// The settings of the system settings given (a window's or a request's); without any, no company data and the report
// folder HLGetReportPath gives for null.
THLFRCreateSettings HLFRSettingsOf(const TSysConfiguration* system);
// Whether the user interface speaks English (the desktop installs the test; none: German).
void HLFRSetEnglishInterfaceTest(std::function<bool()> english);
// The sender line, with the hint to change it while it is still the built-in sample.
std::string HLFRAddressLine(const THLFRCreateSettings& settings);

struct THLFRReportArgs {
    std::string ReportTitle, TemplateName, ClientName, ProjectName, UserName, WorkgroupName, DateRange, FilterName;
    bool ShowHeader = false;
    int Orientation = 0;
    bool ShowSignatureField = false;
    std::string ProjectNumber, TodoSubject, Description, BookingArchiveName;
    std::shared_ptr<THLRPDataset> Dataset;
    std::string QRCodeText;
};

// The arguments a print's options give: the title, the template, the header, the orientation and the signature
// field.
THLFRReportArgs HLFRReportArgsOf(const THLReportOptions& options);

// The template file of that name: only its base name counts, the extension becomes ".json"; first the report
// folder, then "Reports" beside the program. Empty when there is none (and always for "Einfach").
std::string HLFRFindTemplate(const THLFRCreateSettings& settings, const std::string& templateName);

std::unique_ptr<THLReport> CreateReport(const THLFRReportArgs& args, const THLFRCreateSettings& settings);

THLRPPage* GetReportPage(THLReport& report);
THLRPBand* FindReportSummary(THLRPPage& page);
THLRPBand* FindReportPageFooter(THLRPPage& page);
std::string GetBandName(const THLRPBand* band);
// The extended report header block "ChildReportHeader"; returns the band.
THLRPBand* AddReportHeaderBlock(THLRPPage& page, const THLFRReportArgs& args, const THLFRCreateSettings& settings);
void AddMissingReportStyles(THLRPTemplate& report);

// False, after the information "Keine Datenmenge für Druck vorhanden.", when there is no dataset.
bool CheckPrintDataset(const THLRPDataset* dataset);

// The template names of the folder that match one of the include masks and none of the exclude masks
// (";"-separated, as "HLBASE*.json"), without folder and extension, sorted; "Einfach" first with addSimpleEntry.
std::vector<std::string> FillTemplateList(const std::string& folder, bool addSimpleEntry,
                                          const std::string& excludeMasks, const std::string& includeMasks);

} // namespace hl
