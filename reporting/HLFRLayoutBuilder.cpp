/*
 * Builds report templates in code: the helpers append bands to a page and objects to a band,
 * taking most measures in centimetres and storing them in the engine's units through HLRPcm. Each
 * Add function hands back the stored element, so a caller can adjust it after the append. The look
 * is first given as style names; SetReportBandFrames later copies the styles into the memos,
 * scales them and draws the outer frame edges. That pass has to come after the bands are filled,
 * because it decides by the order and number of the objects in them. CreateBarcodeLabel uses the
 * same helpers to make a complete one-page label.
 */
#include "reporting/HLFRLayoutBuilder.h"

#include "core/HLRunTime.h"
#include "reporting/engine/HLRPDataset.h"

#include <cmath>

namespace hl {

namespace {

// The result points at the band inside page.Bands, not at the local one moved from. Whether it
// survives another append depends on that container, so finish work on a band before adding the
// next one.
THLRPBand* AddBand(THLRPPage& page, THLRPBandKind kind, double height, double top) {
    THLRPBand band;
    band.Kind = kind;
    band.Height = HLRPcm(height);
    band.Top = HLRPcm(top);
    page.Bands.push_back(std::move(band));
    return &page.Bands.back();
}

// Bands are appended; the layout prints the data bands in the order of their design tops.
THLRPBand* InsertBand(THLRPPage& page, THLRPBandKind kind, double height, double top) {
    return AddBand(page, kind, height, top);
}

// The pointer refers to the stored object. Callers such as AddReportGroupHeaderMemo and
// CreateBarcodeLabel rely on this to override values after the append.
THLRPObject* AddObject(THLRPBand& band, THLRPObject object) {
    band.Objects.push_back(std::move(object));
    return &band.Objects.back();
}

// The line is drawn as one frame edge (bit 4) of an otherwise empty object. The top is expected in
// centimetres, so a band's stored Height must not be passed here.
THLRPObject BandLine(int lineStyle, double top, std::uint32_t color) {
    THLRPObject line;
    line.Kind = THLRPObjectKind::Line;
    line.Align = 4;
    line.Top = HLRPcm(top);
    line.Frame = {4, color, 1, lineStyle};
    return line;
}

// Turns on all four edges (1 + 2 + 4 + 8 = 15) but leaves frame width and line style as they were.
void Shade(THLRPObject& o) {
    o.Fill = kHLFRShade;
    o.Frame.Lines = 15;
    o.Frame.Color = kHLFRSilver;
}

} // namespace

// The memo's place is fixed at 0.8 to 1.5 cm whatever height is given, so a height below 1.5 cm
// ends above its lower edge. The text may contain HTML markup.
THLRPBand* AddReportPageHeader(THLRPPage& page, const std::string& text, double fontSize, double height) {
    THLRPBand* band = InsertBand(page, THLRPBandKind::PageHeader, height, 5);
    THLRPObject memo;
    memo.Text = text;
    memo.AutoWidth = true;
    memo.Align = 4;
    memo.Top = HLRPcm(0.8);
    memo.Height = HLRPcm(0.7);
    memo.Font.Size = 16;
    memo.Font.Style = 1;
    memo.AllowHTML = true;
    memo.Stretch = 1;
    (void)fontSize; // the page header's text has its own size
    AddObject(*band, std::move(memo));
    return band;
}

THLRPBand* AddReportColumnHeader(THLRPPage& page, double /*fontSize*/, double height) {
    return InsertBand(page, THLRPBandKind::ColumnHeader, height, 5);
}

// The optional line sits at half the height: a footer of 0.4 cm has it at 0.2 cm.
THLRPBand* AddReportColumnFooter(THLRPPage& page, bool withLine, std::uint32_t lineColor, double height, double top,
                                 int lineStyle) {
    THLRPBand* band = InsertBand(page, THLRPBandKind::ColumnFooter, height, top);
    if (withLine) AddObject(*band, BandLine(lineStyle, height / 2, lineColor));
    return band;
}

THLRPBand* AddReportGroupFooter(THLRPPage& page, bool withLine, std::uint32_t lineColor, double height, double top,
                                int lineStyle) {
    THLRPBand* band = InsertBand(page, THLRPBandKind::GroupFooter, height, top);
    if (withLine) AddObject(*band, BandLine(lineStyle, height / 2, lineColor));
    return band;
}

THLRPBand* AddReportChildBand(THLRPPage& page, bool withLine, int lineStyle, double height, double top) {
    THLRPBand* band = InsertBand(page, THLRPBandKind::Child, height, top);
    if (withLine) AddObject(*band, BandLine(lineStyle, 0, kHLFRGray));
    return band;
}

// An empty condition is stored as the constant expression "true", so the band never goes without
// one. An invisible header keeps its condition.
THLRPBand* AddReportGroupHeader(THLRPPage& page, const std::string& condition, bool visible, double height,
                                double top) {
    THLRPBand* band = InsertBand(page, THLRPBandKind::GroupHeader, height, top);
    band->Condition = condition.empty() ? "true" : condition;
    band->Visible = visible;
    return band;
}

// A page has at most one summary made here: a second call returns the existing band, whose height
// stays as it was, and the height passed is then ignored.
THLRPBand* AddReportSummary(THLRPPage& page, double height) {
    for (THLRPBand& b : page.Bands)
        if (b.Kind == THLRPBandKind::ReportSummary) return &b;
    return InsertBand(page, THLRPBandKind::ReportSummary, height, 9);
}

// Binds a band to its rows. A dataset object takes precedence over sql; with neither, the band's
// DataSet is set to empty, even if it was bound before. The band is looked up by name in the whole
// template, and one found there keeps its own height and top. Each call that uses sql appends a
// query entry, whether or not the band exists already.
THLRPBand* AddReportMasterData(THLReport& report, THLRPPage& page, const std::string& datasetName,
                               const std::string& bandName, std::shared_ptr<THLRPDataset> dataset, double height,
                               double top, const std::string& sql) {
    std::string bound;
    if (dataset) {
        // The name has to be read first, because the next statement moves the pointer away and
        // leaves dataset null.
        bound = dataset->Name();
        report.AddDataset(std::move(dataset));
    } else if (!sql.empty()) {
        report.Template().Queries.push_back({datasetName, sql, {}});
        bound = datasetName;
    }
    THLRPBand* band = report.Template().FindBand(bandName);
    if (!band) {
        band = InsertBand(page, THLRPBandKind::MasterData, height, top);
        band->Name = bandName;
    }
    band->DataSet = bound;
    return band;
}

THLRPObject* AddReportLine(THLRPBand& band, int lineStyle, double top) {
    return AddObject(band, BandLine(lineStyle, top, kHLFRGray));
}

THLRPObject* AddReportShape(THLRPBand& band, int frameStyle, double left, double top, double width, double height) {
    THLRPObject shape;
    shape.Kind = THLRPObjectKind::Rect;
    shape.Align = 4;
    shape.Left = HLRPcm(left);
    shape.Top = HLRPcm(top);
    shape.Width = HLRPcm(width);
    shape.Height = HLRPcm(height);
    shape.Frame = {15, kHLFRGray, 1, frameStyle};
    return AddObject(band, std::move(shape));
}

// Note the order top, left, height, width. Unlike the row memos, a font size of 0 is applied here;
// only a negative one keeps the default.
THLRPObject* AddReportNamedMemo(THLRPBand& band, const std::string& name, const std::string& text, double top,
                                double left, double height, double width, int align, int hAlign, double fontSize,
                                bool autoWidth, bool allowExpressions, const std::string& displayFormat) {
    THLRPObject memo;
    memo.Name = name;
    memo.Text = text;
    memo.Top = HLRPcm(top);
    memo.Left = HLRPcm(left);
    memo.Height = HLRPcm(height);
    memo.Width = HLRPcm(width);
    memo.Align = align;
    memo.HAlign = hAlign;
    if (fontSize >= 0) memo.Font.Size = fontSize;
    memo.AutoWidth = autoWidth;
    memo.AllowExpressions = allowExpressions;
    memo.DisplayFormat = displayFormat;
    return AddObject(band, std::move(memo));
}

// The width is in centimetres, but leftUnits and gapX are stored unconverted, in engine units. The
// height is taken from the band as it is now, less 0.2 cm, so set the band's height first; a later
// change is not followed.
THLRPObject* AddReportColumnHeaderMemoEx(THLRPBand& columnHeader, const std::string& text, int hAlign, double width,
                                         double leftUnits, int align, double gapX, int frameLines, bool useLeftStyle) {
    THLRPObject memo;
    memo.Text = text;
    memo.HAlign = hAlign;
    memo.Width = HLRPcm(width);
    memo.Left = leftUnits;
    memo.Align = align;
    memo.GapX = gapX;
    memo.Frame.Lines = frameLines;
    memo.Style = useLeftStyle ? "colheaderleft" : "colheader";
    memo.Height = columnHeader.Height - HLRPcm(0.2);
    memo.VAlign = 2;
    return AddObject(columnHeader, std::move(memo));
}

THLRPObject* AddReportColumnHeaderMemo(THLRPBand& columnHeader, const std::string& text, int hAlign, double width,
                                       double leftUnits, int align, double gapX, bool useLeftStyle) {
    // 12 is the top and bottom edge together (4 + 8). ApplyReportMemoFrames counts only memos that
    // have both as cells of the frame.
    return AddReportColumnHeaderMemoEx(columnHeader, text, hAlign, width, leftUnits, align, gapX, 12, useLeftStyle);
}

THLRPObject* AddReportColumnHeaderMemoGap2(THLRPBand& columnHeader, const std::string& text, int hAlign, double width,
                                           double leftUnits, int align, bool useLeftStyle) {
    return AddReportColumnHeaderMemo(columnHeader, text, hAlign, width, leftUnits, align, 2, useLeftStyle);
}

// Returns 2 for a date or time format, 1 for a number and 0 for neither. Case is ignored and dates
// are tested first: "dd.mm.yyyy" and "hh:nn" give 2, "%2.2f" gives 1. A bare "dd" gives 2 only
// with checkDay, otherwise 0.
int HLFRDisplayFormatKind(const std::string& format, bool checkDay) {
    if (format.empty()) return 0;
    const std::string f = LowerCase(format);
    for (const char* part : {"mm", "nn", "yy"})
        if (f.find(part) != std::string::npos) return 2;
    if (checkDay && f.find("dd") != std::string::npos) return 2;
    for (const char* part : {".2m", ".2f", "%d"})
        if (f.find(part) != std::string::npos) return 1;
    return 0;
}

namespace {

// A text memo of the list rows: 0.55 cm high and growing with its text, auto width without a width of its own.
THLRPObject RowMemo(const std::string& text, int hAlign, double width, double left, int align, double gapX,
                    const std::string& displayFormat, bool checkDay, int fontStyle, double fontSize) {
    THLRPObject memo;
    memo.Text = text;
    memo.HAlign = hAlign;
    memo.Width = width > 0 ? HLRPcm(width) : 0;
    // With align 4 a memo without a width gets no auto width either, so its width is not taken
    // from the text. AddReportDataMemo overrides this.
    memo.AutoWidth = width <= 0 && align != 4;
    memo.Left = HLRPcm(left);
    memo.Align = align;
    memo.GapX = gapX;
    memo.DisplayFormat = displayFormat;
    memo.FormatKind = HLFRDisplayFormatKind(displayFormat, checkDay);
    memo.Font.Style = fontStyle;
    if (fontSize > 0) memo.Font.Size = fontSize;
    memo.Height = HLRPcm(0.55);
    memo.Stretch = 1;
    return memo;
}

} // namespace

// Here a missing width means auto width for every alignment, and a bare "dd" counts as a date. If
// the "coldata" style has a font, ApplyReportMemoFrames later replaces fontStyle and fontSize with
// it.
THLRPObject* AddReportDataMemo(THLRPBand& masterData, const std::string& text, int hAlign, double width, double left,
                               int align, double gapX, const std::string& displayFormat, int fontStyle,
                               bool suppressRepeated, double fontSize) {
    THLRPObject memo = RowMemo(text, hAlign, width, left, align, gapX, displayFormat, true, fontStyle, fontSize);
    memo.AutoWidth = width <= 0;
    memo.SuppressRepeated = suppressRepeated;
    memo.Style = "coldata";
    return AddObject(masterData, std::move(memo));
}

// The top comes before the left in the arguments. A bare "dd" is not taken as a date format here,
// in contrast to AddReportDataMemo.
THLRPObject* AddReportMemo(THLRPBand& band, const std::string& text, int hAlign, double width, double top, double left,
                           int align, double gapX, const std::string& displayFormat, int fontStyle, double fontSize,
                           bool shaded) {
    THLRPObject memo = RowMemo(text, hAlign, width, left, align, gapX, displayFormat, false, fontStyle, fontSize);
    memo.Top = HLRPcm(top);
    if (shaded) Shade(memo);
    return AddObject(band, std::move(memo));
}

// The group level becomes an indent through GapX: level 0 gives 6, level 2 gives 46. The row
// memo's 0.55 cm and its growing are replaced by a fixed height, the band's less 0.2 cm, so the
// band needs its height beforehand. A fontColor of 0 or less keeps the default colour.
THLRPObject* AddReportGroupHeaderMemo(THLRPBand& groupHeader, const std::string& text, int level, bool shaded,
                                      int fontColor) {
    THLRPObject* memo = AddReportMemo(groupHeader, text, 0, 0, 0.1, 0, 4, 20.0 * level + 6, "", 1, 10, shaded);
    memo->Style = "groupheader";
    memo->VAlign = 2;
    memo->Height = groupHeader.Height - HLRPcm(0.2);
    memo->Stretch = 0;
    if (fontColor > 0) memo->Font.Color = static_cast<std::uint32_t>(fontColor);
    return memo;
}

// The field itself holds the colour, and 0 stands for no colour. A row with 255 in it is filled
// with 255; a row with 0 gets the colour in none, or no rule at all when none is not given. The
// two conditions exclude each other, so their order does not matter.
void AddReportFieldColorRules(THLRPObject& memo, const std::string& field, std::optional<std::uint32_t> none) {
    if (none) {
        THLRPRule shade;
        shade.When = field + " = 0";
        shade.Fill = none;
        memo.Rules.push_back(shade);
    }
    THLRPRule own;
    own.When = field + " <> 0";
    own.FillFrom = field;
    memo.Rules.push_back(own);
}

void AddReportFontColorRule(THLRPObject& memo, const std::string& condition, std::uint32_t color) {
    THLRPRule rule;
    rule.When = condition;
    rule.FontColor = color;
    memo.Rules.push_back(rule);
}

// Takes the dataset from the band at the moment of the call, so AddReportMasterData must have
// bound it before. The argument order differs from AddReportRichText, which expects align after
// width and left.
THLRPObject* AddReportDataRichText(THLRPBand& masterData, const std::string& dataField, int align, double width,
                                   double left, double gapX, int fontStyle, double fontSize) {
    THLRPObject* rich =
        AddReportRichText(masterData, masterData.DataSet, dataField, width, left, align, fontStyle, fontSize, false);
    rich->GapX = gapX;
    return rich;
}

THLRPObject* AddReportRichText(THLRPBand& band, const std::string& datasetName, const std::string& dataField,
                               double width, double left, int align, int fontStyle, double fontSize, bool shaded) {
    THLRPObject rich;
    rich.Kind = THLRPObjectKind::RichText;
    rich.DataSet = datasetName;
    rich.DataField = dataField;
    // The field's content is data; brackets in it are not to be evaluated as expressions.
    rich.AllowExpressions = false;
    rich.Width = HLRPcm(width);
    rich.Left = HLRPcm(left);
    rich.Align = align;
    rich.Font.Style = fontStyle;
    if (fontSize > 0) rich.Font.Size = fontSize;
    rich.Height = HLRPcm(0.55);
    rich.Stretch = 1;
    if (shaded) Shade(rich);
    return AddObject(band, std::move(rich));
}

THLRPObject* AddReportQRCode(THLRPBand& band, const std::string& text, double moduleSize, bool showText, double top,
                             double left, int hAlign, int align) {
    THLRPObject code;
    code.Kind = THLRPObjectKind::QRCode;
    code.Text = text;
    code.ModuleSize = moduleSize;
    code.ShowText = showText;
    code.Top = HLRPcm(top);
    code.HAlign = hAlign;
    code.Width = code.Height = HLRPcm(2.0);
    // Align 2 without a left puts the 2 cm code at 19 cm, so it ends at 21 cm; with a left of 5 it
    // starts at 5 cm. A caller who changes the width afterwards must move Left himself.
    code.Left = align == 2 && left == 0 ? HLRPcm(19) : HLRPcm(left);
    code.Align = align == 2 ? 0 : align; // placed at its left edge, as computed
    return AddObject(band, std::move(code));
}

// A style that is missing or has no font leaves the default size. Mode 1 overrides whatever the
// styles say with fixed values, the same 6 and 0.7 that ApplyReportMemoFrames uses; mode 2 is not
// scaled here.
THLFRFontSizes GetReportFontSizes(const THLRPTemplate& report, int fontSizeMode) {
    THLFRFontSizes sizes;
    if (const THLRPStyle* s = report.FindStyle("colheader"); s && s->Font) sizes.HeaderFontSize = s->Font->Size;
    if (const THLRPStyle* s = report.FindStyle("coldata"); s && s->Font) sizes.DataFontSize = s->Font->Size;
    if (fontSizeMode == 1) sizes = {6, 0.7, 6};
    return sizes;
}

std::uint32_t GetReportAlternateRowColor(const THLRPTemplate& report) {
    const THLRPStyle* s = report.FindStyle("alternaterowcolor");
    return s && s->Fill ? *s->Fill : kHLFRAlternateRow;
}

// Works in two passes: the first copies each memo's style into it and scales it, the second gives
// the row its outer edges. Run it once per band, since the scaling multiplies the current sizes: a
// second run in mode 1 would leave 0.49 of the width instead of 0.7.
void ApplyReportMemoFrames(THLRPBand& band, const THLRPTemplate& report, int fontSizeMode, bool completeFrames,
                           double scale) {
    const auto isMemo = [](const THLRPObject& o) { return o.Kind == THLRPObjectKind::Memo; };
    for (THLRPObject& o : band.Objects) {
        if (!isMemo(o)) continue;
        // The look of the style stays, the style's name goes ("reportsum" looks like a column heading).
        const THLRPStyle* style = report.FindStyle(SameText(o.Style, "reportsum") ? "colheader" : o.Style);
        if (style) {
            // The whole font is replaced, including a size, style or colour set on the memo
            // itself. This comes before the scaling, so mode 2 scales the style's size.
            if (style->Font) o.Font = *style->Font;
            if (style->Frame) o.Frame = *style->Frame;
            if (style->Fill) o.Fill = style->Fill;
        }
        o.Style.clear();
        if (fontSizeMode == 1 || (fontSizeMode == 2 && scale != 1)) {
            const double f = fontSizeMode == 1 ? 0.7 : scale;
            // Mode 1 sets size 6 outright. Mode 2 cuts off the fraction: size 10 at a scale of
            // 0.85 becomes 8.
            o.Font.Size = fontSizeMode == 1 ? 6 : std::trunc(o.Font.Size * scale);
            o.Width *= f;
            o.Height *= f;
            o.Top *= f;
            // Each scaled memo sets the band height anew, so the last one decides: 0.55 cm at 0.7
            // becomes 0.385 cm, and the band 0.585 cm.
            band.Height = o.Height + HLRPcm(0.2);
        }
        if (band.Kind != THLRPBandKind::MasterData) o.VAlign = 2;
    }
    if (!completeFrames) return;
    const auto hasTopBottom = [](const THLRPObject& o) { return (o.Frame.Lines & 12) == 12; };
    const auto isBackground = [](const THLRPObject& o) {
        return UpperCase(o.Name).find("BACKGROUND") != std::string::npos;
    };
    // Searched in a pass of its own, because a background memo may stand anywhere in the band and
    // its presence decides whether the last cell gets a right edge.
    bool background = false;
    for (const THLRPObject& o : band.Objects)
        if (isMemo(o) && o.Visible && hasTopBottom(o) && isBackground(o)) background = true;
    const int objects = static_cast<int>(band.Objects.size());
    // count runs over the framed cells only, while objects includes lines, hidden memos and
    // everything else in the band. With three cells and nothing more, the third has count 2 = 3 -
    // 1 and is closed as the last. With an additional line, objects is 4, the third cell is
    // treated as a middle one, and the block after the loop closes it through last. Cells are
    // taken in the order they were added, so add them from left to right.
    int count = 0;
    THLRPObject* last = nullptr;
    for (THLRPObject& o : band.Objects) {
        if (!isMemo(o) || !o.Visible || !band.Visible || !hasTopBottom(o) || isBackground(o)) continue;
        o.Style.clear();
        if (count == 0) {
            // Bit 1 is the left edge and bit 2 the right: the first cell opens the frame, and it
            // closes it as well when it is the band's only object.
            o.Frame.Lines |= 1;
            if (objects == 1)
                o.Frame.Lines |= 2;
            else
                o.Frame.Lines &= ~2;
        } else if (count == objects - 1) {
            if (!background) o.Frame.Lines |= 2;
            if (objects > 1) o.Frame.Lines &= ~1;
        } else {
            o.Frame.Lines &= ~3;
        }
        // Only the standard width of 1 is thinned; a width chosen otherwise stays.
        if (o.Frame.Width == 1) o.Frame.Width = 0.5;
        last = &o;
        ++count;
    }
    if (!background && last) {
        last->Frame.Lines |= 2;
        // A lone cell keeps its left edge: with one cell and one line in the band, count is 1 and
        // the cell ends up with both sides.
        if (objects > 1 && count > 1) last->Frame.Lines &= ~1;
    }
}

// Handles "Page1" only and does nothing without it. Call it after the last memo has been added, as
// later ones would get neither style values nor edges.
void SetReportBandFrames(THLReport& report, int fontSizeMode, double scale) {
    THLRPPage* page = report.Template().FindPage("Page1");
    if (!page) return;
    // Complete frames are the default: they are left out only when the variable exists and reads
    // "0".
    const bool completeFrames =
        !report.HasVariable("CompleteFrames") || report.VariableValue("CompleteFrames").AsString() != "0";
    for (THLRPBand& band : page->Bands) {
        const bool rows = band.Kind == THLRPBandKind::MasterData || band.Kind == THLRPBandKind::ReportSummary ||
                          band.Kind == THLRPBandKind::GroupFooter || band.Kind == THLRPBandKind::GroupHeader ||
                          band.Kind == THLRPBandKind::ColumnHeader ||
                          (band.Kind == THLRPBandKind::Child && band.Visible && band.Name != "ChildReportHeader");
        if (rows) ApplyReportMemoFrames(band, report.Template(), fontSizeMode, completeFrames, scale);
    }
}

// Copies stored units once, so call it when the header has its final place; later changes to the
// header do not reach the footer. A null footer is accepted.
void AlignReportFooterMemo(const THLRPObject& header, THLRPObject* footer) {
    if (!footer) return;
    footer->Left = header.Left;
    footer->Width = header.Width;
    footer->GapX = header.GapX;
}

// The data goes in as a report variable and the code refers to it by expression, so the text is
// never parsed as part of the template. The title is optional and printed literally.
std::unique_ptr<THLReport> CreateBarcodeLabel(const std::string& text, const std::string& title) {
    auto report = std::make_unique<THLReport>();
    report->SetVariable("barcodedata", Variant(text));
    THLRPPage page;
    page.Name = "Page1";
    page.SetPaperSize(11);
    page.FontSize = 10;
    report->Template().Pages.push_back(std::move(page));
    // Taken after the page was moved into the template, so that the band lands in the stored page
    // and not in the emptied local one.
    THLRPPage& p = report->Template().Pages.back();
    THLRPBand title_band;
    title_band.Kind = THLRPBandKind::ReportTitle;
    title_band.Name = "hlreport";
    title_band.Height = HLRPcm(8.8);
    p.Bands.push_back(std::move(title_band));
    THLRPBand& band = p.Bands.back();
    // The helpers expect centimetres, so a margin of two engine units is converted back. With a
    // title, 2 cm high, the code starts 2 cm and another two units lower; its 4 cm still fit the
    // 8.8 cm band.
    double top = 2 / kHLRPUnitsPerCm;
    if (!title.empty()) {
        THLRPObject* label = AddReportNamedMemo(band, "lbTitle", title, top, 0, 2, 5, 3, 2, 10, true, false, "");
        top += 2 + 2 / kHLRPUnitsPerCm;
        (void)label;
    }
    THLRPObject* code = AddReportQRCode(band, "[barcodedata]", 3, false, top, 0, 2, 3);
    code->Width = code->Height = HLRPcm(4);
    return report;
}

} // namespace hl
