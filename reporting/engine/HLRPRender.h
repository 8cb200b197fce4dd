#pragma once
// Painting prepared report pages with QPainter: into a PDF file (QPdfWriter) or into page images (QImage), on
// whatever platform Qt runs (the servers use the offscreen platform). QR codes come from libqrencode and are
// drawn as rectangles.
#include "reporting/engine/HLRPReport.h"

#include <QFont>
#include <QImage>

#include <string>
#include <vector>

class QPainter;

namespace hl {

class THLRPTextDocument;

// Creates a QGuiApplication on the offscreen platform when the process has none (servers, tests).
void HLRPEnsureGuiApplication();

// The file of that name inside the folder: only the base name of `name` counts, so no text from a template or a
// record reaches beyond the folder; empty when there is no such regular file.
std::string HLRPFileInFolder(const std::string& folder, const std::string& name);

// The modules of a QR code (row by row, true = dark), error level 'L', 'M', 'Q' or 'H'; empty when the text
// cannot be encoded.
struct THLRPQRMatrix {
    int Size = 0;
    std::vector<bool> Modules;
    bool Dark(int x, int y) const { return Modules[static_cast<std::size_t>(y * Size + x)]; }
};
THLRPQRMatrix HLRPEncodeQR(const std::string& text, char errorLevel = 'M');

void HLRPPaintPage(QPainter& painter, const THLRPPreparedPage& page);
// The page as an image at the given resolution, white background.
QImage HLRPRenderPage(const THLRPPreparedPage& page, double dpi = 96);

struct THLRPPDFOptions {
    std::string Title;
    std::string Creator = " ";
};
// Writes every page, replacing the file only with a complete PDF; false (errno the reason, an existing file
// unchanged) when it cannot be written.
bool HLRPExportPDF(const THLRPPrepared& report, const std::string& fileName, const THLRPPDFOptions& options = {});

// Shared by layout and painting.
QFont HLRPQFont(const THLRPFont& font);
// The width of the text on one line in the font, in report units (as the layout measures a memo's text).
double HLRPTextWidth(const THLRPFont& font, const std::string& text);
int HLRPTextFlags(int hAlign, int vAlign, bool wordWrap);
// The item's HTML reduced to its text markup (HLRPMemoHtml) in the document, with the item's font, at the width
// (-1: unbounded).
void HLRPPrepareTextDocument(THLRPTextDocument& doc, const THLRPDrawItem& item, double width);

} // namespace hl
