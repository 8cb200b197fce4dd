#pragma once
// The options of one print (title, template, orientation, header lines, date format, size mode, seven switches)
// and their storage per report name in the logged-in user's parameters; the dialog shows and edits them.
#include "core/HLDateTime.h"
#include "core/HLVariant.h"

#include <array>
#include <string>

namespace hl {

class TSysConfiguration;

enum THLFRDialogType { dtReport, dtInvoice, dtQuote, dtReminder, dtOrderConfirmation };
enum THLFROrientationMode { pomStandard, pomPortraitOnly, pomLandscapeOnly };
enum THLFRReportFontsize { rpfsNormal, rpfsSmall, rpfsManual };

struct THLReportOptions {
    std::string reportname, reporttitle;
    THLFRDialogType dialogtype = dtReport;
    bool hideprintmode = false, hidereporttitle = false, hideshowheader = false;
    bool hideshowheaderusername = true, hideshowheaderclientname = true, hideshowheaderprojectname = true,
         hideshowheaderdaterange = true;
    bool showheader = false;
    bool showheaderusername = true, showheaderclientname = true, showheaderprojectname = true,
         showheaderdaterange = true;
    bool showsignaturefield = false;
    THLFROrientationMode orientationmode = pomStandard;
    int orientation = 0;
    std::string templatename;
    int daterangedisplaymode = 0;
    bool daterangedisplaymodecanchange = false;
    TDateTime daterangestart = 0, daterangeend = 0;
    THLFRReportFontsize fontsize = rpfsNormal;
    bool canchangefontsize = false;
    bool printcolors = false, printgroupsonly = false;
    std::array<std::string, 7> arrOptionalParameter{};
    std::array<Variant, 7> arrOptionalParameterValue{};
};

void InitReportOptions(THLReportOptions& options);

// The default template, the offered files and the object words of a dialog type.
struct THLFRTemplateChoice {
    std::string DefaultTemplate, FileMasks, ObjectWords;
};
// The default template is that of the system settings given (the print's context's); none without them.
THLFRTemplateChoice HLFRTemplateChoice(THLFRDialogType type, const TSysConfiguration* system);

// What the caller gave before the stored choices were read: the title (or the ini's title) and the template.
struct THLFRReportOptionDefaults {
    std::string Title, TemplateName;
};
// Reads the stored choices of options.reportname over the record's values (nothing without a name) and returns
// the caller's defaults; dontShow receives the stored "dontshow" switch. The orientation mode wins over a stored
// orientation.
THLFRReportOptionDefaults HLFRLoadReportOptions(THLReportOptions& options, bool& dontShow);
// Stores the choices (nothing without a name): the section is cleared first; the title and the template only
// when they differ from the caller's defaults, ignoring case.
void HLFRStoreReportOptions(const THLReportOptions& options, const THLFRReportOptionDefaults& defaults, bool dontShow);
// The user-parameter section of a report name.
std::string HLFRReportOptionsSection(const std::string& reportName);

} // namespace hl
