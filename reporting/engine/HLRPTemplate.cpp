/*
 * Turns report templates from JSON text into the page, band and object model and back, and answers
 * lookups by name in that model. Loading parses the whole text, then walks the tree from the
 * outside in, each nested reader carrying its path, so a wrong value raises an error naming its
 * place and no partial template is returned. Saving walks the same model in the same nesting with
 * the same keys. Lengths are centimetres in the text and report units in memory, so each is
 * converted once in each direction. The two directions share only the kind tables and the key
 * spellings, so a new field has to be added to both.
 */
#include "reporting/engine/HLRPTemplate.h"

#include "core/HLException.h"
#include "core/HLJSONParse.h"
#include "core/HLRunTime.h"

#include <boost/json.hpp>

#include <cmath>

namespace hl {

namespace json = boost::json;

// Sets the code and the portrait size in millimetres together. A code without its own case becomes
// A4 and is stored as 9, so code and size still agree and a later save writes 9. Landscape is not
// handled here: PageWidthMM and PageHeightMM swap the two values by Orientation.
void THLRPPage::SetPaperSize(int paperSize) {
    PaperSize = paperSize;
    switch (paperSize) {
    case 1: // Letter
        PaperWidth = 215.9;
        PaperHeight = 279.4;
        break;
    case 11: // A5
        PaperWidth = 148;
        PaperHeight = 210;
        break;
    default: // A4
        PaperSize = 9;
        PaperWidth = 210;
        PaperHeight = 297;
    }
}

// The first band of that name wins when names repeat; nullptr when there is none. The pointer
// leads into the page's own deque, so appending further bands leaves it valid, while removing the
// band or the page does not.
THLRPBand* THLRPPage::FindBand(std::string_view name) {
    for (THLRPBand& b : Bands)
        if (SameText(b.Name, name)) return &b;
    return nullptr;
}
// The search changes nothing, so casting const away for the call modifies no object, and the
// result is const again. This keeps one search loop for both forms.
const THLRPBand* THLRPPage::FindBand(std::string_view name) const {
    return const_cast<THLRPPage*>(this)->FindBand(name);
}

// Pages is a vector, unlike the deques of bands and objects: a page added later may move the
// others, so the pointer must not be kept across such a change.
THLRPPage* THLRPTemplate::FindPage(std::string_view name) {
    for (THLRPPage& p : Pages)
        if (SameText(p.Name, name)) return &p;
    return nullptr;
}
const THLRPPage* THLRPTemplate::FindPage(std::string_view name) const {
    return const_cast<THLRPTemplate*>(this)->FindPage(name);
}
const THLRPStyle* THLRPTemplate::FindStyle(std::string_view name) const {
    for (const THLRPStyle& s : Styles)
        if (SameText(s.Name, name)) return &s;
    return nullptr;
}
const THLRPVariable* THLRPTemplate::FindVariable(std::string_view name) const {
    for (const THLRPVariable& v : Variables)
        if (SameText(v.Name, name)) return &v;
    return nullptr;
}
// Searches page by page. Band names are not checked for being unique across pages, so a name used
// on two pages gives the band of the earlier page; use FindPage and the page's own FindBand to
// pick a particular one.
THLRPBand* THLRPTemplate::FindBand(std::string_view name) {
    for (THLRPPage& p : Pages)
        if (THLRPBand* b = p.FindBand(name)) return b;
    return nullptr;
}
// Walks pages, bands and objects in template order and returns the first match. The pointer allows
// changing the object in place, and it stays valid while objects are appended to its band.
THLRPObject* THLRPTemplate::FindObject(std::string_view name) {
    for (THLRPPage& p : Pages)
        for (THLRPBand& b : p.Bands)
            for (THLRPObject& o : b.Objects)
                if (SameText(o.Name, name)) return &o;
    return nullptr;
}

namespace {

// Indexed by THLRPBandKind in both directions: loading casts the index to the enum, saving uses
// the enum as the index. The order must therefore equal the enum's; an entry put in the middle of
// only one of them would silently turn one kind into another.
constexpr const char* kBandKinds[] = {"reportTitle",  "pageHeader", "pageFooter",   "columnHeader",
                                      "columnFooter", "masterData", "detailData",   "groupHeader",
                                      "groupFooter",  "child",      "reportSummary"};
// The same rule as for the band kinds: position equals the value of THLRPObjectKind, so "picture"
// at index 2 is Picture.
constexpr const char* kObjectKinds[] = {"memo", "richText", "picture", "line", "rect", "qrCode"};

// The array length N is deduced from the table, so a kind added there is found without another
// change here. An unknown or empty name raises an error; a band without "kind" therefore fails,
// while an object without one was already given "memo" by the caller.
template <std::size_t N> int KindIndex(const char* const (&names)[N], std::string_view name, const std::string& where) {
    for (std::size_t i = 0; i < N; ++i)
        if (SameText(names[i], name)) return static_cast<int>(i);
    throw EReportTemplate(where + ": unknown kind \"" + std::string(name) + "\"");
}

// "#RRGGBB"; none for any other text.
std::optional<std::uint32_t> HexColor(std::string_view s) {
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    std::uint32_t c = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const int d = HexDigitValue(s[i]);
        if (d < 0) return std::nullopt;
        // Each digit moves the earlier ones up by four bits: "#FF8000" ends as 0xFF8000. Six
        // digits fill 24 bits, so the sum cannot overflow.
        c = c * 16 + static_cast<std::uint32_t>(d);
    }
    return c;
}

// An integer is taken as 0xRRGGBB just as it stands, so 255 is blue here. That differs from
// HLRPColorOfValue, where the number 255 comes from the database's byte order and is red. A text
// is not trimmed, so a surrounding blank makes it an error.
std::uint32_t ParseColor(const json::value& v, const std::string& where) {
    if (v.is_int64()) return static_cast<std::uint32_t>(v.as_int64());
    if (v.is_string())
        if (const std::optional<std::uint32_t> c = HexColor(std::string_view(v.as_string()))) return *c;
    throw EReportTemplate(where + ": colour \"#RRGGBB\" expected");
}

// The mask keeps the red, green and blue bytes, so that the text has the seven characters HexColor
// insists on: 0x80 becomes "#000080".
std::string ColorText(std::uint32_t c) {
    return "#" + IntToHex(c & 0xFFFFFF, 6);
}

// The limit holds for the absolute value, since positions may be negative. At the limit a length
// is 3779530 report units.
constexpr double kMaxLengthCm = 100000;

// Reading with the place of a fault in the message.
struct Reader {
    const json::object& o;
    std::string where;

    const json::value* Find(const char* key) const { return o.if_contains(key); }
    std::string Text(const char* key, std::string fallback = {}) const {
        const json::value* v = Find(key);
        if (!v) return fallback;
        if (!v->is_string()) throw EReportTemplate(where + "." + key + ": text expected");
        return std::string(v->as_string());
    }
    // Whole numbers and fractions are separate types in the JSON library, so both are accepted: 10
    // and 10.0 read alike. A number in quotes is refused.
    double Number(const char* key, double fallback) const {
        const json::value* v = Find(key);
        if (!v) return fallback;
        if (v->is_double()) return v->as_double();
        if (v->is_int64()) return static_cast<double>(v->as_int64());
        throw EReportTemplate(where + "." + key + ": number expected");
    }
    // A place or size in centimetres, in the engine's units. Beyond a kilometre no layout means it, and the
    // centimetres written with four decimals would no longer read back as the same units.
    double Length(const char* key) const {
        const double cm = Number(key, 0);
        // The comparison is written as a negated "less or equal" so that a value that is not a
        // number fails too; with a plain "greater than" it would pass. A missing key is 0, and 2.5
        // cm becomes 94.48825 units.
        if (!(std::fabs(cm) <= kMaxLengthCm)) throw EReportTemplate(where + "." + key + ": length out of range");
        return HLRPcm(cm);
    }
    // A fraction is rounded and not refused, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    // The fallback takes the same way through a double and comes out unchanged.
    int Int(const char* key, int fallback) const { return static_cast<int>(std::lround(Number(key, fallback))); }
    bool Bool(const char* key, bool fallback) const {
        const json::value* v = Find(key);
        if (!v) return fallback;
        if (!v->is_bool()) throw EReportTemplate(where + "." + key + ": true or false expected");
        return v->as_bool();
    }
    // Missing and null both mean "no colour", which differs from black (0). Any other value must
    // be a colour, or ParseColor raises the error with the key in its path.
    std::optional<std::uint32_t> Color(const char* key) const {
        const json::value* v = Find(key);
        if (!v || v->is_null()) return std::nullopt;
        return ParseColor(*v, where + "." + key);
    }
    // nullptr stands for a missing list, which callers treat like an empty one. A null in the JSON
    // is an error.
    const json::array* Array(const char* key) const {
        const json::value* v = Find(key);
        if (!v) return nullptr;
        if (!v->is_array()) throw EReportTemplate(where + "." + key + ": list expected");
        return &v->as_array();
    }
    // The nested reader gets its complete path from the caller, for example
    // "report.pages[0].bands[2]", because a list entry has an index and no key of its own.
    Reader Object(const json::value& v, const std::string& at) const {
        if (!v.is_object()) throw EReportTemplate(at + ": object expected");
        return Reader{v.as_object(), at};
    }
};

// The font passed in supplies what the JSON leaves out, so {"style": 1} gives a bold font that
// keeps the name, size and colour of the caller's default.
THLRPFont ReadFont(const Reader& r, THLRPFont font) {
    font.Name = r.Text("name", font.Name);
    font.Size = r.Number("size", font.Size);
    font.Style = r.Int("style", font.Style);
    font.Color = r.Color("color").value_or(font.Color);
    return font;
}

THLRPFrame ReadFrame(const Reader& r) {
    THLRPFrame f;
    f.Lines = r.Int("lines", 0);
    f.Color = r.Color("color").value_or(0);
    f.Width = r.Number("width", 1);
    f.Style = r.Int("style", 0);
    return f;
}

// A rule changes only what it names, so the optional fields are filled only when their key exists.
// "visible": false hides, while a missing "visible" leaves visibility alone; the fallbacks in
// these calls are thus never used. The order of the list is kept.
std::vector<THLRPRule> ReadRules(const Reader& r) {
    std::vector<THLRPRule> rules;
    if (const json::array* a = r.Array("rules"))
        for (std::size_t i = 0; i < a->size(); ++i) {
            const Reader x = r.Object((*a)[i], r.where + ".rules[" + std::to_string(i) + "]");
            THLRPRule rule;
            rule.When = x.Text("when");
            // A rule without a condition is refused here, with its index in the message, so an
            // empty expression never comes out of a loaded template.
            if (rule.When.empty()) throw EReportTemplate(x.where + ".when: condition expected");
            rule.Fill = x.Color("fill");
            if (x.Find("fontStyle")) rule.FontStyle = x.Int("fontStyle", 0);
            rule.FontColor = x.Color("fontColor");
            if (x.Find("fillFrom")) rule.FillFrom = x.Text("fillFrom");
            if (x.Find("height")) rule.Height = x.Length("height");
            if (x.Find("gapX")) rule.GapX = x.Number("gapX", 2);
            if (x.Find("visible")) rule.Visible = x.Bool("visible", true);
            if (x.Find("text")) rule.Text = x.Text("text");
            rules.push_back(std::move(rule));
        }
    return rules;
}

// Places and sizes go through Length and are converted from centimetres. Gaps, curve and module
// size are plain numbers taken unchanged, as saving also writes them unchanged; mixing up the two
// would scale them by 37.7953.
THLRPObject ReadObject(const Reader& r, double pageFontSize) {
    THLRPObject o;
    o.Kind = static_cast<THLRPObjectKind>(KindIndex(kObjectKinds, r.Text("kind", "memo"), r.where));
    o.Name = r.Text("name");
    o.Left = r.Length("left");
    o.Top = r.Length("top");
    o.Width = r.Length("width");
    o.Height = r.Length("height");
    o.Text = r.Text("text");
    o.DataSet = r.Text("dataSet");
    o.DataField = r.Text("dataField");
    o.AllowExpressions = r.Bool("allowExpressions", true);
    o.AllowHTML = r.Bool("allowHTML", false);
    o.Align = r.Int("align", 0);
    o.HAlign = r.Int("hAlign", 0);
    o.VAlign = r.Int("vAlign", 0);
    o.WordWrap = r.Bool("wordWrap", true);
    o.AutoWidth = r.Bool("autoWidth", false);
    THLRPFont font;
    // The page's font size is the default for its objects, with or without a "font" entry: on a
    // page of size 8, {"style": 2} is italic in size 8, not in the 10 of THLRPFont.
    font.Size = pageFontSize;
    o.Font = r.Find("font") ? ReadFont(r.Object(*r.Find("font"), r.where + ".font"), font) : font;
    if (r.Find("frame")) o.Frame = ReadFrame(r.Object(*r.Find("frame"), r.where + ".frame"));
    o.Fill = r.Color("fill");
    o.GapX = r.Number("gapX", 2);
    o.GapY = r.Number("gapY", 1);
    o.DisplayFormat = r.Text("displayFormat");
    o.FormatKind = r.Int("formatKind", 0);
    o.HideZeros = r.Bool("hideZeros", false);
    o.SuppressRepeated = r.Bool("suppressRepeated", false);
    o.Stretch = r.Int("stretch", 0);
    o.ShiftMode = r.Int("shift", 0);
    o.Style = r.Text("style");
    o.Tag = r.Int("tag", 0);
    o.Visible = r.Bool("visible", true);
    o.VisibleWhen = r.Text("visibleWhen");
    o.Rules = ReadRules(r);
    o.Curve = r.Number("curve", 0);
    o.ModuleSize = r.Number("moduleSize", 2);
    o.ShowText = r.Bool("showText", false);
    const std::string level = r.Text("errorLevel", "M");
    // Only the first character is kept, and an empty text falls back to 'M', since level[0] of an
    // empty string is no level.
    o.ErrorLevel = level.empty() ? 'M' : level[0];
    o.SwissCross = r.Bool("swissCross", false);
    o.KeepAspect = r.Bool("keepAspect", true);
    return o;
}

// The font size is passed through to the objects and is not stored in the band. Defaults given
// here must equal those of THLRPBand, or a band built in code and one read from JSON without the
// key would differ.
THLRPBand ReadBand(const Reader& r, double pageFontSize) {
    THLRPBand b;
    b.Kind = static_cast<THLRPBandKind>(KindIndex(kBandKinds, r.Text("kind"), r.where));
    b.Name = r.Text("name");
    b.Top = r.Length("top");
    b.Height = r.Length("height");
    b.Stretch = r.Bool("stretch", false);
    b.Shrink = r.Bool("shrink", false);
    b.Visible = r.Bool("visible", true);
    b.VisibleWhen = r.Text("visibleWhen");
    b.Tag = r.Int("tag", 0);
    b.DataSet = r.Text("dataSet");
    b.MasterLink = r.Text("masterLink");
    b.Condition = r.Text("condition");
    b.StartNewPage = r.Bool("startNewPage", false);
    b.PageBreakBeforeWhen = r.Text("pageBreakBeforeWhen");
    b.Child = r.Text("child");
    b.PrintOnLastPage = r.Bool("printOnLastPage", true);
    b.PrintAtBottom = r.Bool("printAtBottom", false);
    b.CarryOver = r.Bool("carryOver", false);
    b.AlternateRowColor = r.Color("alternateRowColor");
    b.AlternateFromSecondRow = r.Bool("alternateFromSecondRow", false);
    b.CounterWhen = r.Text("counterWhen");
    b.OutlineText = r.Text("outlineText");
    b.Rules = ReadRules(r);
    if (const json::array* a = r.Array("objects"))
        for (std::size_t i = 0; i < a->size(); ++i)
            b.Objects.push_back(
                ReadObject(r.Object((*a)[i], r.where + ".objects[" + std::to_string(i) + "]"), pageFontSize));
    return b;
}

} // namespace

// A text is trimmed before the check, unlike a colour in the template, as it comes from data.
// Kinds other than text, integer and float name no colour.
std::optional<std::uint32_t> HLRPColorOfValue(const Variant& value) {
    if (value.Kind() == VariantKind::Text) return HexColor(Trim(value.AsString()));
    if (value.Kind() != VariantKind::Integer && value.Kind() != VariantKind::Float) return std::nullopt;
    const double number = value.AsFloat();
    // Tested before the cast, because converting a negative or too large double to an unsigned
    // integer is undefined. The negated form also turns away a value that is not a number.
    if (!(number >= 0 && number <= 0xFFFFFF)) return std::nullopt;
    const auto stored = static_cast<std::uint32_t>(number);
    // Swaps the lowest and the third byte and keeps the middle one: 33023 is 0x0080FF, its low
    // byte FF moves to the top, 80 stays, 00 moves down, giving 0xFF8000.
    return ((stored & 0xFF) << 16) | (stored & 0xFF00) | ((stored >> 16) & 0xFF);
}

THLRPTemplate HLRPLoadTemplate(std::string_view text) {
    // Read with exact numbers, so that a template written back reads as the same template.
    json::value root;
    if (!HLParseJSON(text, root)) throw EReportTemplate("The report template is no valid JSON");
    if (!root.is_object()) throw EReportTemplate("The report template must be a JSON object");
    // The readers below point into root, which lives until the function ends. The template copies
    // the texts it takes, so nothing in the result refers to the tree.
    const Reader r{root.as_object(), "report"};
    THLRPTemplate t;
    t.Name = r.Text("name");
    t.DoublePass = r.Bool("doublePass", true);
    if (const json::array* a = r.Array("styles"))
        for (std::size_t i = 0; i < a->size(); ++i) {
            const Reader s = r.Object((*a)[i], "report.styles[" + std::to_string(i) + "]");
            THLRPStyle style;
            style.Name = s.Text("name");
            // A style's font starts from the plain THLRPFont, size 10, since a style belongs to no
            // page whose font size could apply. Without the key the style has no font at all,
            // which is not the same as the default font.
            if (s.Find("font")) style.Font = ReadFont(s.Object(*s.Find("font"), s.where + ".font"), THLRPFont{});
            if (s.Find("frame")) style.Frame = ReadFrame(s.Object(*s.Find("frame"), s.where + ".frame"));
            style.Fill = s.Color("fill");
            t.Styles.push_back(std::move(style));
        }
    if (const json::array* a = r.Array("variables"))
        for (std::size_t i = 0; i < a->size(); ++i) {
            const Reader v = r.Object((*a)[i], "report.variables[" + std::to_string(i) + "]");
            t.Variables.push_back({v.Text("name"), v.Text("expression")});
        }
    if (const json::array* a = r.Array("queries"))
        for (std::size_t i = 0; i < a->size(); ++i) {
            const Reader q = r.Object((*a)[i], "report.queries[" + std::to_string(i) + "]");
            THLRPQuery query{q.Text("name"), q.Text("sql"), {}};
            // Parameters may be missing but not null. Each value is an expression and so must be
            // text: a constant 5 is written "5".
            if (const json::value* p = q.Find("params")) {
                if (!p->is_object()) throw EReportTemplate(q.where + ".params: object expected");
                for (const auto& kv : p->as_object()) {
                    if (!kv.value().is_string()) throw EReportTemplate(q.where + ".params: expressions expected");
                    query.Params.emplace_back(std::string(kv.key()), std::string(kv.value().as_string()));
                }
            }
            t.Queries.push_back(std::move(query));
        }
    if (const json::array* a = r.Array("pages"))
        for (std::size_t i = 0; i < a->size(); ++i) {
            const Reader p = r.Object((*a)[i], "report.pages[" + std::to_string(i) + "]");
            THLRPPage page;
            page.Name = p.Text("name", "Page1");
            // The width and height follow from the code and have no keys of their own.
            page.SetPaperSize(p.Int("paperSize", 9));
            page.Orientation = p.Int("orientation", 0);
            page.LeftMargin = p.Number("leftMargin", 10);
            page.TopMargin = p.Number("topMargin", 10);
            page.RightMargin = p.Number("rightMargin", 10);
            page.BottomMargin = p.Number("bottomMargin", 10);
            // Must be read before the bands, which hand this size to their objects as the default;
            // read later, the objects would get the 8 of a new page.
            page.FontSize = p.Number("fontSize", 8);
            page.Visible = p.Bool("visible", true);
            page.VisibleWhen = p.Text("visibleWhen");
            page.Tag = p.Int("tag", 0);
            if (const json::array* bands = p.Array("bands"))
                for (std::size_t j = 0; j < bands->size(); ++j)
                    page.Bands.push_back(
                        ReadBand(p.Object((*bands)[j], p.where + ".bands[" + std::to_string(j) + "]"), page.FontSize));
            t.Pages.push_back(std::move(page));
        }
    return t;
}

namespace {

json::object FontJson(const THLRPFont& f) {
    return {{"name", f.Name}, {"size", f.Size}, {"style", f.Style}, {"color", ColorText(f.Color)}};
}
json::object FrameJson(const THLRPFrame& f) {
    return {{"lines", f.Lines}, {"color", ColorText(f.Color)}, {"width", f.Width}, {"style", f.Style}};
}
// The inverse of HLRPcm, rounded to four decimals so that conversion noise does not reach the
// text: 94.48825 units give 2.5. A length set in code may move slightly: 100 units are written as
// 2.6458 and read back as about 99.9988, which is written as 2.6458 again.
double Cm(double units) {
    return std::round(units / kHLRPUnitsPerCm * 10000) / 10000;
}

// Writes just the fields a rule has set. Writing defaults for the others would make them overrides
// after loading, as ReadRules takes the presence of a key as the wish to change that value.
json::array RulesJson(const std::vector<THLRPRule>& rules) {
    json::array a;
    for (const THLRPRule& r : rules) {
        json::object o{{"when", r.When}};
        if (r.Fill) o["fill"] = ColorText(*r.Fill);
        if (r.FontStyle) o["fontStyle"] = *r.FontStyle;
        if (r.FontColor) o["fontColor"] = ColorText(*r.FontColor);
        if (r.FillFrom) o["fillFrom"] = *r.FillFrom;
        if (r.Height) o["height"] = Cm(*r.Height);
        if (r.GapX) o["gapX"] = *r.GapX;
        if (r.Visible) o["visible"] = *r.Visible;
        if (r.Text) o["text"] = *r.Text;
        a.push_back(std::move(o));
    }
    return a;
}

} // namespace

// Builds the tree from the innermost lists outwards: rules and objects, then bands, then pages,
// each moved into its parent once complete. Values equal to their default are mostly written too,
// so the text does not depend on the defaults of the reader.
std::string HLRPSaveTemplate(const THLRPTemplate& t) {
    json::object root{{"name", t.Name}, {"doublePass", t.DoublePass}};
    json::array styles, variables, queries, pages;
    for (const THLRPStyle& s : t.Styles) {
        json::object o{{"name", s.Name}};
        if (s.Font) o["font"] = FontJson(*s.Font);
        if (s.Frame) o["frame"] = FrameJson(*s.Frame);
        if (s.Fill) o["fill"] = ColorText(*s.Fill);
        styles.push_back(std::move(o));
    }
    for (const THLRPVariable& v : t.Variables)
        variables.push_back(json::object{{"name", v.Name}, {"expression", v.Expression}});
    for (const THLRPQuery& q : t.Queries) {
        json::object params;
        // Assigning by key keeps one entry per parameter name; if a name occurs twice in Params,
        // the later expression is written.
        for (const auto& [k, v] : q.Params) params[k] = v;
        queries.push_back(json::object{{"name", q.Name}, {"sql", q.SQL}, {"params", std::move(params)}});
    }
    for (const THLRPPage& p : t.Pages) {
        json::array bands;
        for (const THLRPBand& b : p.Bands) {
            json::array objects;
            for (const THLRPObject& o : b.Objects) {
                // The keys must match those in ReadObject letter by letter. An unknown key is
                // ignored on loading, so a misspelt one would lose the value without an error.
                json::object j{{"kind", kObjectKinds[static_cast<int>(o.Kind)]},
                               {"name", o.Name},
                               {"left", Cm(o.Left)},
                               {"top", Cm(o.Top)},
                               {"width", Cm(o.Width)},
                               {"height", Cm(o.Height)},
                               {"text", o.Text},
                               {"dataSet", o.DataSet},
                               {"dataField", o.DataField},
                               {"allowExpressions", o.AllowExpressions},
                               {"allowHTML", o.AllowHTML},
                               {"align", o.Align},
                               {"hAlign", o.HAlign},
                               {"vAlign", o.VAlign},
                               {"wordWrap", o.WordWrap},
                               {"autoWidth", o.AutoWidth},
                               {"font", FontJson(o.Font)},
                               {"frame", FrameJson(o.Frame)},
                               {"gapX", o.GapX},
                               {"gapY", o.GapY},
                               {"displayFormat", o.DisplayFormat},
                               {"formatKind", o.FormatKind},
                               {"hideZeros", o.HideZeros},
                               {"suppressRepeated", o.SuppressRepeated},
                               {"stretch", o.Stretch},
                               {"shift", o.ShiftMode},
                               {"style", o.Style},
                               {"tag", o.Tag},
                               {"visible", o.Visible},
                               {"visibleWhen", o.VisibleWhen},
                               {"rules", RulesJson(o.Rules)},
                               {"curve", o.Curve},
                               {"moduleSize", o.ModuleSize},
                               {"showText", o.ShowText},
                               {"errorLevel", std::string(1, o.ErrorLevel)},
                               {"swissCross", o.SwissCross},
                               {"keepAspect", o.KeepAspect}};
                // No "fill" key means no fill. Writing a colour here for an empty value would
                // paint a background after loading.
                if (o.Fill) j["fill"] = ColorText(*o.Fill);
                objects.push_back(std::move(j));
            }
            json::object j{{"kind", kBandKinds[static_cast<int>(b.Kind)]},
                           {"name", b.Name},
                           {"top", Cm(b.Top)},
                           {"height", Cm(b.Height)},
                           {"stretch", b.Stretch},
                           {"visible", b.Visible},
                           {"visibleWhen", b.VisibleWhen},
                           {"tag", b.Tag},
                           {"dataSet", b.DataSet},
                           {"masterLink", b.MasterLink},
                           {"condition", b.Condition},
                           {"startNewPage", b.StartNewPage},
                           {"pageBreakBeforeWhen", b.PageBreakBeforeWhen},
                           {"child", b.Child},
                           {"printOnLastPage", b.PrintOnLastPage},
                           {"printAtBottom", b.PrintAtBottom},
                           {"carryOver", b.CarryOver},
                           {"counterWhen", b.CounterWhen},
                           {"outlineText", b.OutlineText},
                           {"rules", RulesJson(b.Rules)},
                           {"objects", std::move(objects)}};
            // Left out when unset or false, which the reader takes as the same state. The absent
            // colour matters most: it is what says that the rows are not tinted.
            if (b.AlternateRowColor) j["alternateRowColor"] = ColorText(*b.AlternateRowColor);
            if (b.AlternateFromSecondRow) j["alternateFromSecondRow"] = true;
            if (b.Shrink) j["shrink"] = true;
            bands.push_back(std::move(j));
        }
        // The paper's width and height are not written, only the code from which SetPaperSize
        // restores them. Margins are millimetres in the model and in the text, so they do not pass
        // through Cm.
        pages.push_back(json::object{{"name", p.Name},
                                     {"paperSize", p.PaperSize},
                                     {"orientation", p.Orientation},
                                     {"leftMargin", p.LeftMargin},
                                     {"topMargin", p.TopMargin},
                                     {"rightMargin", p.RightMargin},
                                     {"bottomMargin", p.BottomMargin},
                                     {"fontSize", p.FontSize},
                                     {"visible", p.Visible},
                                     {"visibleWhen", p.VisibleWhen},
                                     {"tag", p.Tag},
                                     {"bands", std::move(bands)}});
    }
    root["styles"] = std::move(styles);
    root["variables"] = std::move(variables);
    root["queries"] = std::move(queries);
    root["pages"] = std::move(pages);
    return json::serialize(root);
}

} // namespace hl
