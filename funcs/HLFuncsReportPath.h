#pragma once
// The folder of the report templates.
#include <string>

namespace hl {

class TSysConfiguration;

// The extension of a report template file of our own format: "<name>.json".
inline constexpr const char* kHLReportTemplateExtension = ".json";

// The configured report folder (`ReportPath`, trailing delimiters and blanks removed) when `ReportPathNotFound` is
// not set and the folder answers within 2000 ms; else the first that exists of the program's folder + "Reports/"
// and the documents folder named after the program (created when missing), each tested the same way; else the
// program's folder. The result ends in exactly one path delimiter (empty only when every candidate is empty).
// The folder is that of the caller's system settings (none: no configured folder). Never raises.
std::string HLGetReportPath(const TSysConfiguration* settings);

} // namespace hl
