#pragma once
// The stored format of rich texts: RTF read into a text document and written from one. The subset the texts use:
// paragraphs and line breaks, tabs, bold, italic, underline, strike-out, font (from the font table), font size,
// text colour (from the colour table), paragraph alignment, bullet and numbered paragraphs, Unicode escapes (\uN
// with its \ucN replacement) and code-page escapes (\'hh, Windows-1252 unless \ansicpg names another the table
// knows), and pictures (PNG or JPEG data, \pngblip and \jpegblip, in their shown size \picwgoal and \pichgoal;
// other kinds of picture are left out). Unknown control words are dropped, their text kept; unknown destinations
// ({\* ...}, the style sheet, the document information) are skipped whole.
#include <string>

class QTextDocument;

namespace hl {

// The text begins as RTF ("{\rtf").
bool HLIsRTF(const std::string& text);
// Replaces the document's content with the RTF's; false (document empty) for a text that is not RTF.
bool HLRTFToDocument(const std::string& rtf, QTextDocument& document);
// The document as RTF: a font and colour table of what it uses, every character outside printable ASCII as \uN
// with a Windows-1252 (or "?") replacement, every picture as JPEG (PNG when it has transparent parts).
std::string HLDocumentToRTF(const QTextDocument& document);

} // namespace hl
