#pragma once
// Writing prepared report pages as an RTF file for word processors, page by page as printed: every text stands in a
// frame at its place on the page with its font, size, style, colour and alignment, so that it can be edited;
// lines, boxes, QR codes and pictures are placed as PNG pictures of their own.
#include "reporting/engine/HLRPReport.h"

#include <string>

namespace hl {

// The RTF text of the pages (page size from the first page; a page break between pages).
std::string HLRPRTFText(const THLRPPrepared& report);
// Writes the RTF text beside the file and renames it over the file when complete; false (errno the reason, an
// existing file unchanged) when it cannot be written.
bool HLRPExportRTF(const THLRPPrepared& report, const std::string& fileName);

// A text as RTF: "\", "{" and "}" escaped, line breaks as "\line", tabs as "\tab", every character beyond ASCII as
// "\uN?" (N the signed 16-bit code unit, two units for characters beyond the basic plane).
std::string HLRPRTFEscape(const std::string& text);

} // namespace hl
