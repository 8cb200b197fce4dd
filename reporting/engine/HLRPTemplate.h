#pragma once
// The report template model: pages, bands, objects, named styles, report variables and declared queries.
// Positions and sizes are report units (1/96 inch; 37.7953 to the centimetre), margins millimetres, fonts points.
// Colours are 0xRRGGBB. Templates are written in JSON (reporting/README.md) or built in code (the layout builder).
#include "core/HLException.h"
#include "core/HLVariant.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

class EReportTemplate : public Exception {
public:
    using Exception::Exception;
};

inline constexpr double kHLRPUnitsPerCm = 37.7953;
inline double HLRPcm(double cm) {
    return cm * kHLRPUnitsPerCm;
}

// Frame lines as a set: 1 left, 2 right, 4 top, 8 bottom. Styles: 0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, 5 double, 6 alternate dot, 7 square.
struct THLRPFrame {
    int Lines = 0;
    std::uint32_t Color = 0x000000;
    double Width = 1;
    int Style = 0;
};

// Font styles as a set: 1 bold, 2 italic, 4 underline, 8 strike-out.
struct THLRPFont {
    std::string Name = "DejaVu Sans";
    double Size = 10;
    int Style = 0;
    std::uint32_t Color = 0x000000;
};

struct THLRPStyle {
    std::string Name;
    std::optional<THLRPFont> Font;
    std::optional<THLRPFrame> Frame;
    std::optional<std::uint32_t> Fill;
};

// Rules in place of event scripts: each applies when its condition (an expression) is true for the row.
struct THLRPRule {
    std::string When;
    std::optional<std::uint32_t> Fill;
    std::optional<int> FontStyle;
    std::optional<double> Height; // report units
    std::optional<bool> Visible;
    std::optional<std::string> Text;
    std::optional<std::uint32_t> FontColor{};
    // An expression whose value becomes the fill (HLRPColorOfValue); a value that names no colour leaves the fill.
    std::optional<std::string> FillFrom{};
    std::optional<double> GapX{}; // the memo's text gap (as THLRPObject::GapX)
};

// The colour a value names: a text "#RRGGBB", or a number as the database keeps colours (red in the low byte,
// then green, then blue: 0x0000FF is red). Null, empty texts, negative numbers and those above 0xFFFFFF (system
// colours, "no colour") name none.
std::optional<std::uint32_t> HLRPColorOfValue(const Variant& value);

enum class THLRPObjectKind { Memo, RichText, Picture, Line, Rect, QRCode };

struct THLRPObject {
    THLRPObjectKind Kind = THLRPObjectKind::Memo;
    std::string Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    // Memo and rich text: the text with [expression] parts; QR code: the payload text (with [expression] parts);
    // picture: the file name, found in the report folder.
    std::string Text;
    // Rich text bound to a field: dataset and field; the field's text is shown as HTML.
    std::string DataSet, DataField;
    bool AllowExpressions = true;
    bool AllowHTML = false;
    int Align = 0;  // 0 none, 1 left, 2 right, 3 centre, 4 width, 5 bottom, 6 client, 7 hidden
    int HAlign = 0; // 0 left, 1 right, 2 centre, 3 block
    int VAlign = 0; // 0 top, 1 bottom, 2 centre
    bool WordWrap = true;
    bool AutoWidth = false;
    THLRPFont Font;
    THLRPFrame Frame;
    std::optional<std::uint32_t> Fill;
    double GapX = 2, GapY = 1;
    std::string DisplayFormat;
    int FormatKind = 0; // 0 text, 1 numeric, 2 date and time
    bool HideZeros = false;
    bool SuppressRepeated = false;
    int Stretch = 0;   // 0 fixed, 1 grows with its text, 2 grows to the tallest object of the band
    int ShiftMode = 0; // 0 stays, 1 shifts always, 2 shifts when overlapped
    std::string Style;
    int Tag = 0;
    bool Visible = true;
    std::string VisibleWhen;
    std::vector<THLRPRule> Rules;
    double Curve = 0; // rounded rectangle
    // QR code
    double ModuleSize = 2;
    bool ShowText = false;
    char ErrorLevel = 'M';
    bool SwissCross = false;
    // Picture
    bool KeepAspect = true;
};

enum class THLRPBandKind {
    ReportTitle,
    PageHeader,
    PageFooter,
    ColumnHeader,
    ColumnFooter,
    MasterData,
    DetailData,
    GroupHeader,
    GroupFooter,
    Child,
    ReportSummary
};

struct THLRPBand {
    THLRPBandKind Kind = THLRPBandKind::MasterData;
    std::string Name;
    double Top = 0, Height = 0;
    bool Stretch = false;
    bool Shrink = false; // as high as what it prints (memos without text print nothing), not its design height
    bool Visible = true;
    std::string VisibleWhen;
    int Tag = 0;
    std::string DataSet;             // master and detail data
    std::string MasterLink;          // detail data: "detailfield=masterfield", the rows that belong to the master row
    std::string Condition;           // group header: the expression whose change starts a new group ("true": one group)
    bool StartNewPage = false;       // group header: each group on a new page
    std::string PageBreakBeforeWhen; // data bands: a new page before the row when true
    std::string Child;               // name of the child band printed right after this band
    bool PrintOnLastPage = true;     // page footer
    bool PrintAtBottom = false;      // report summary
    bool CarryOver = false;          // column header and footer: only where the data runs on over a page break
    std::optional<std::uint32_t> AlternateRowColor; // data bands: every other row tinted; a group restarts it
    bool AlternateFromSecondRow = false; // the first row of each group plain, the second tinted (else the first)
    std::string CounterWhen;             // data bands: the band's counter (its "tag") counts the rows where this holds
    std::string OutlineText;
    std::vector<THLRPRule> Rules;    // height and visibility per row
    std::deque<THLRPObject> Objects; // a deque: pointers to objects stay valid while more are added
};

enum class THLRPPaper { A4 = 9, Letter = 1, A5 = 11 };

struct THLRPPage {
    std::string Name = "Page1";
    int PaperSize = 9;
    double PaperWidth = 210, PaperHeight = 297; // mm, portrait
    int Orientation = 0;                        // 0 portrait, 1 landscape
    double LeftMargin = 10, TopMargin = 10, RightMargin = 10, BottomMargin = 10;
    double FontSize = 8;
    bool Visible = true;
    std::string VisibleWhen;
    int Tag = 0; // the layout version of a document template
    std::deque<THLRPBand> Bands;

    void SetPaperSize(int paperSize);
    double PageWidthMM() const { return Orientation == 1 ? PaperHeight : PaperWidth; }
    double PageHeightMM() const { return Orientation == 1 ? PaperWidth : PaperHeight; }
    THLRPBand* FindBand(std::string_view name);
    const THLRPBand* FindBand(std::string_view name) const;
};

struct THLRPVariable {
    std::string Name;
    std::string Expression;
};

// A query of the template: its SQL with named parameters (":invoice_nr"), each bound to an expression (usually a
// report variable). It runs on the connection given to the report, with bound parameters only.
struct THLRPQuery {
    std::string Name;
    std::string SQL;
    std::vector<std::pair<std::string, std::string>> Params; // parameter -> expression
};

struct THLRPTemplate {
    std::string Name;
    bool DoublePass = true;
    std::vector<THLRPPage> Pages;
    std::vector<THLRPStyle> Styles;
    std::vector<THLRPVariable> Variables;
    std::vector<THLRPQuery> Queries;

    THLRPPage* FindPage(std::string_view name);
    const THLRPPage* FindPage(std::string_view name) const;
    const THLRPStyle* FindStyle(std::string_view name) const;
    const THLRPVariable* FindVariable(std::string_view name) const;
    THLRPBand* FindBand(std::string_view name);
    THLRPObject* FindObject(std::string_view name);
};

// Reads a template from its JSON text; raises EReportTemplate with the place of the fault.
THLRPTemplate HLRPLoadTemplate(std::string_view json);
// Writes the template as JSON (what HLRPLoadTemplate reads back to the same template).
std::string HLRPSaveTemplate(const THLRPTemplate& report);

} // namespace hl
