#pragma once
// A rich-text document on paper: laid out on A4 pages and written as the report engine's prepared pages, so that
// the print outputs (preview, printer, PDF, e-mail) take it like any report. Each line's runs of one format become
// text items in their font, size, style and colour; pictures become picture items (files in a folder the caller
// keeps while the pages are used); the frames of tables with borders become rectangles, horizontal rules silver
// lines.
#include "reporting/engine/HLRPReport.h"

#include <string>

class QTextDocument;

namespace hl {

// The page margins in centimetres.
constexpr double kHLRichTextPageMarginCm = 2.0;

// The pages of the document (a copy is laid out; the document stays as it is); none for an empty document. Pictures
// are written as PNG files into pictureFolder.
THLRPPrepared HLRichTextPages(const QTextDocument& document, const std::string& pictureFolder);

} // namespace hl
