#pragma once
// The layout builder of list prints: bands, memos, rich texts, lines, shapes and QR codes with the fixed sizes and
// named styles of the system, the font-size modes and the completion of frame lines across a row of memos.
// Sizes and positions are centimetres, except the left edge of column-header memos and every gap (report units).
#include "reporting/engine/HLRPReport.h"

#include <memory>
#include <string>

namespace hl {

class THLRPDataset;

inline constexpr std::uint32_t kHLFRGray = 0x808080;
inline constexpr std::uint32_t kHLFRSilver = 0xC0C0C0;
inline constexpr std::uint32_t kHLFRShade = 0xF9F9F9;
inline constexpr std::uint32_t kHLFRAlternateRow = 0xF4F4F4;

// Bands (all belong to the page and stay valid while more are added).
THLRPBand* AddReportPageHeader(THLRPPage& page, const std::string& text, double fontSize, double height);
THLRPBand* AddReportColumnHeader(THLRPPage& page, double fontSize, double height);
THLRPBand* AddReportColumnFooter(THLRPPage& page, bool withLine, std::uint32_t lineColor, double height, double top,
                                 int lineStyle);
THLRPBand* AddReportGroupFooter(THLRPPage& page, bool withLine, std::uint32_t lineColor, double height, double top,
                                int lineStyle);
THLRPBand* AddReportChildBand(THLRPPage& page, bool withLine, int lineStyle, double height, double top);
// An empty condition groups by the constant "true" (one group).
THLRPBand* AddReportGroupHeader(THLRPPage& page, const std::string& condition, bool visible, double height, double top);
THLRPBand* AddReportSummary(THLRPPage& page, double height);
// The master data band named bandName (found in the report, else created with that size) over the dataset, which
// the report takes; without a dataset, the SQL becomes a query of the report run with bound parameters.
THLRPBand* AddReportMasterData(THLReport& report, THLRPPage& page, const std::string& datasetName,
                               const std::string& bandName, std::shared_ptr<THLRPDataset> dataset, double height,
                               double top, const std::string& sql);

// Objects (all belong to the band).
THLRPObject* AddReportLine(THLRPBand& band, int lineStyle, double top);
THLRPObject* AddReportShape(THLRPBand& band, int frameStyle, double left, double top, double width, double height);
THLRPObject* AddReportNamedMemo(THLRPBand& band, const std::string& name, const std::string& text, double top,
                                double left, double height, double width, int align, int hAlign, double fontSize,
                                bool autoWidth, bool allowExpressions, const std::string& displayFormat);
THLRPObject* AddReportColumnHeaderMemoEx(THLRPBand& columnHeader, const std::string& text, int hAlign, double width,
                                         double leftUnits, int align, double gapX, int frameLines, bool useLeftStyle);
THLRPObject* AddReportColumnHeaderMemo(THLRPBand& columnHeader, const std::string& text, int hAlign, double width,
                                       double leftUnits, int align, double gapX, bool useLeftStyle);
THLRPObject* AddReportColumnHeaderMemoGap2(THLRPBand& columnHeader, const std::string& text, int hAlign, double width,
                                           double leftUnits, int align, bool useLeftStyle);
THLRPObject* AddReportDataMemo(THLRPBand& masterData, const std::string& text, int hAlign, double width, double left,
                               int align, double gapX, const std::string& displayFormat, int fontStyle,
                               bool suppressRepeated, double fontSize);
THLRPObject* AddReportMemo(THLRPBand& band, const std::string& text, int hAlign, double width, double top, double left,
                           int align, double gapX, const std::string& displayFormat, int fontStyle, double fontSize,
                           bool shaded);
THLRPObject* AddReportGroupHeaderMemo(THLRPBand& groupHeader, const std::string& text, int level, bool shaded,
                                      int fontColor);
// Rules that fill the memo with the colour its row's field holds (a colour number as the database keeps it); where
// the field holds 0 (no colour chosen) the memo takes `none` when given, else it keeps its fill.
void AddReportFieldColorRules(THLRPObject& memo, const std::string& field, std::optional<std::uint32_t> none);
// A rule that prints the memo's text in the colour (0xRRGGBB) while the condition holds.
void AddReportFontColorRule(THLRPObject& memo, const std::string& condition, std::uint32_t color);
THLRPObject* AddReportDataRichText(THLRPBand& masterData, const std::string& dataField, int align, double width,
                                   double left, double gapX, int fontStyle, double fontSize);
THLRPObject* AddReportRichText(THLRPBand& band, const std::string& datasetName, const std::string& dataField,
                               double width, double left, int align, int fontStyle, double fontSize, bool shaded);
// A right-aligned code with left 0 is placed at 19 cm.
THLRPObject* AddReportQRCode(THLRPBand& band, const std::string& text, double moduleSize, bool showText, double top,
                             double left, int hAlign, int align);

// The display-format kind of a format text: date and time (2) with "mm", "nn", "yy" or "dd" (the last only with
// checkDay), numeric (1) with ".2m", ".2f" or "%d", else text (0).
int HLFRDisplayFormatKind(const std::string& format, bool checkDay);

struct THLFRFontSizes {
    double HeaderFontSize = 8;
    double RowHeightFactor = 1.0;
    double DataFontSize = 8;
};
// Mode 0 normal, 1 small ("Klein"), 2 manual.
THLFRFontSizes GetReportFontSizes(const THLRPTemplate& report, int fontSizeMode);
std::uint32_t GetReportAlternateRowColor(const THLRPTemplate& report);
// The size mode and the frame completion on the memos of the row bands of "Page1".
void SetReportBandFrames(THLReport& report, int fontSizeMode, double scale);
void ApplyReportMemoFrames(THLRPBand& band, const THLRPTemplate& report, int fontSizeMode, bool completeFrames,
                           double scale);
// The barcode label: an A5 report with the optional title and the QR code of the text (the caller shows it).
std::unique_ptr<THLReport> CreateBarcodeLabel(const std::string& text, const std::string& title);

// A footer memo under its column: the header's left, width and gap.
void AlignReportFooterMemo(const THLRPObject& header, THLRPObject* footer);

} // namespace hl
