// The layout of a report: pages, bands in print order, groups, master and detail data, stretching and shifting
// objects, carried-over sums, page breaks; two passes so that the total page count is known.
#include "reporting/engine/HLRPExpression.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/HLRPReport.h"
#include "reporting/engine/HLRPTextDocument.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPaymentQR.h"
#include "core/HLRunTime.h"
#include "reporting/engine/HLRPTranslate.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace hl {

// Joins the pages' texts in draw order: each non-empty text or HTML item ends with a newline and
// each page, even an empty one, with a form feed. HTML items are given with their markup, and the
// contents of QR codes are left out.
std::string THLRPPrepared::PlainText() const {
    std::string out;
    for (const THLRPPreparedPage& page : Pages) {
        for (const THLRPDrawItem& item : page.Items)
            if ((item.Kind == THLRPDrawKind::Text || item.Kind == THLRPDrawKind::Html) && !item.Text.empty())
                out += item.Text + "\n";
        out += "\f";
    }
    return out;
}

// AddWarning compares whole texts, so the same width gives one warning per layout, while two
// different paper widths give two.
std::string HLRPPageWidthWarning(double paperWidthCm) {
    return Format("Die maximale Seitenbreite für die Spaltenanzeige von %.2fcm wurde überschritten.", paperWidthCm) +
           "\n\nBitte verwenden Sie den kleinen Zeichensatz oder blenden Sie einige Spalten aus um den Report "
           "korrekt anzeigen zu können.";
}

THLReport::THLReport(THLRPTemplate report) : fTemplate(std::move(report)) {
    TranslateReportBusinessTerms(fTemplate); // once, as the template comes to the report
}

// A dataset of the same name, compared without regard to case, is replaced in its place, so a name
// stands for one dataset. PrintDetail relies on this when it fetches a detail query again for the
// next master row.
void THLReport::AddDataset(std::shared_ptr<THLRPDataset> dataset) {
    for (auto& ds : fDatasets)
        if (SameText(ds->Name(), dataset->Name())) {
            ds = std::move(dataset);
            return;
        }
    fDatasets.push_back(std::move(dataset));
}

std::shared_ptr<THLRPDataset> THLReport::FindDataset(std::string_view name) const {
    for (const auto& ds : fDatasets)
        if (SameText(ds->Name(), name)) return ds;
    return nullptr;
}

// Names are stored in lower case, as the layout looks them up that way. A literal set here
// replaces an expression of the same name and the other way round.
void THLReport::SetVariable(const std::string& name, Variant value) {
    fVariables[LowerCase(name)] = Value{false, std::move(value), {}};
}
// The text is kept unparsed and evaluated at each read, so its result follows the current row,
// page and sums. An error in it therefore shows when the variable is first read, not here.
void THLReport::SetVariableExpression(const std::string& name, const std::string& expression) {
    fVariables[LowerCase(name)] = Value{true, {}, expression};
}
// Covers the variables set on the report and those of the template. The built-in names that the
// layout answers itself, such as Page or Date, are not known here.
bool THLReport::HasVariable(std::string_view name) const {
    return fVariables.count(LowerCase(name)) > 0 || fTemplate.FindVariable(name) != nullptr;
}

namespace {

// Layout units are 1/96 inch, so 25.4 mm become 96 units and a page width of 210 mm about 793.7.
double MmToUnits(double mm) {
    return mm / 25.4 * 96.0;
}

// Font metrics depend on the resolution of their device. 3780 dots per metre are about 96 dpi, so
// measured text comes out in the layout's own units whatever screen the program runs on. The image
// is made once, at the first call.
QImage& MeasureDevice() {
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return image;
}

} // namespace

// Font metrics need a running GUI application, hence the call before anything is measured. With
// line breaks in the text, the widest line counts; the extra unit keeps rounding from making a box
// just too narrow. THLRPLayout::TextWidth measures plain text the same way.
double HLRPTextWidth(const THLRPFont& font, const std::string& text) {
    HLRPEnsureGuiApplication();
    const QFontMetricsF fm(HLRPQFont(font), &MeasureDevice());
    return fm.boundingRect(QRectF(0, 0, 1e6, 1e6), 0, QString::fromStdString(text)).width() + 1;
}

// Style is a set of bits: 5, for example, is 1 + 4, bold and underlined. A size of zero or less
// falls back to 8 pt, since Qt takes only positive point sizes. The colour is not part of a QFont
// and has to be applied by whoever draws.
QFont HLRPQFont(const THLRPFont& f) {
    QFont font(QString::fromStdString(f.Name));
    font.setPointSizeF(f.Size > 0 ? f.Size : 8);
    font.setBold(f.Style & 1);
    font.setItalic(f.Style & 2);
    font.setUnderline(f.Style & 4);
    font.setStrikeOut(f.Style & 8);
    // no ligatures: the PDF's text layer keeps the letters as typed ("ff", "fl"), so that a search finds them
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// A value outside the listed ones falls back to left or to top. The measuring code passes 0 for
// vAlign, because the vertical position has no influence on the height of a text.
int HLRPTextFlags(int hAlign, int vAlign, bool wordWrap) {
    int flags = hAlign == 1   ? Qt::AlignRight
                : hAlign == 2 ? Qt::AlignHCenter
                : hAlign == 3 ? Qt::AlignJustify
                              : Qt::AlignLeft;
    flags |= vAlign == 1 ? Qt::AlignBottom : vAlign == 2 ? Qt::AlignVCenter : Qt::AlignTop;
    if (wordWrap) flags |= Qt::TextWordWrap;
    return flags;
}

// The measuring device is set first so that point sizes resolve to layout units. Qt's own document
// margin is switched off, as the gaps of the box are already taken from the width by the caller. A
// width of -1 means no wrapping, which TextWidth uses to find the natural width.
void HLRPPrepareTextDocument(THLRPTextDocument& doc, const THLRPDrawItem& item, double width) {
    doc.documentLayout()->setPaintDevice(&MeasureDevice());
    doc.setDocumentMargin(0);
    doc.setDefaultFont(HLRPQFont(item.Font));
    doc.setHtml(QString::fromStdString(HLRPMemoHtml(item.Text)));
    doc.setTextWidth(width);
}

// --- the layout ------------------------------------------------------------------------------------

class THLRPLayout : public THLRPContext {
public:
    // One object makes one pass over the report and then holds its state: sums, counters, cursors,
    // current page. The report is held by reference and must outlive the layout. totalPages is
    // what TotalPages# will show, 0 while it is not yet known.
    THLRPLayout(THLReport& report, int totalPages) : fReport(report), fTotalPages(totalPages) {}

    // Compile comes first because a sum whose expression is met after some rows have passed would
    // lack those rows. The result is moved out at the end, so an object serves for one run.
    THLRPPrepared Run() {
        Compile();
        for (const THLRPPage& page : fReport.fTemplate.Pages) {
            if (!page.Visible || (!page.VisibleWhen.empty() && !Condition(page.VisibleWhen))) continue;
            LayoutPage(page);
        }
        return std::move(fOut);
    }

    // --- THLRPContext ----------------------------------------------------------------------------------
    THLADConnection* Connection() const override { return fReport.Connection(); }
    const THLUserContext* User() const override { return fReport.User(); }

    // False means that the dataset or the field is unknown. A known field without a current row,
    // as in an empty dataset, gives true and an empty value. A dataset that no band has walked
    // through yet is read at its first row; after a band has finished, the cursor stays on the
    // last row, which is what a summary then sees.
    bool FieldValue(std::string_view dataset, std::string_view field, Variant& value) const override {
        const auto ds = fReport.FindDataset(dataset);
        if (!ds) return false;
        const int at = ds->FieldIndex(field);
        if (at < 0) return false;
        const auto cursor = fCursor.find(LowerCase(ds->Name()));
        const int row = cursor != fCursor.end() ? cursor->second : 0;
        value = row >= 0 && row < ds->RowCount() ? ds->Value(row, at) : Variant();
        return true;
    }

    // The built-in names come first, then the variables set on the report, then those of the
    // template. A variable set on the report thus overrides one of the template, but not a
    // built-in name.
    bool VariableValue(std::string_view name, Variant& value) const override {
        if (SameText(name, "Page#") || SameText(name, "Page")) {
            value = Variant(static_cast<std::int64_t>(fPageNumber));
            return true;
        }
        // In the counting pass, and in a report without a second pass, this is 0.
        if (SameText(name, "TotalPages#") || SameText(name, "TotalPages")) {
            value = Variant(static_cast<std::int64_t>(fTotalPages));
            return true;
        }
        if (SameText(name, "Line#") || SameText(name, "Line")) {
            value = Variant(static_cast<std::int64_t>(fLine));
            return true;
        }
        if (SameText(name, "Date")) {
            value = Variant::FromDateTime(Date());
            return true;
        }
        if (SameText(name, "Time")) {
            value = Variant::FromDateTime(Time());
            return true;
        }
        const std::string key = LowerCase(name);
        // fEvaluating holds the variables whose expressions are being worked out. If A reads B and
        // B reads A, the second read of A finds its key here and ends in an error instead of an
        // endless recursion.
        if (fEvaluating.count(key)) throw EReportExpression("The variable " + std::string(name) + " refers to itself");
        const auto v = fReport.fVariables.find(key);
        std::string expression;
        if (v != fReport.fVariables.end()) {
            if (!v->second.IsExpression) {
                value = v->second.Literal;
                return true;
            }
            expression = v->second.Expression;
        } else if (const THLRPVariable* tv = fReport.fTemplate.FindVariable(name)) {
            expression = tv->Expression;
        } else {
            return false;
        }
        fEvaluating.insert(key);
        // The key must go even when the evaluation fails, or the next read of the variable would
        // be reported as a reference to itself.
        try {
            value = Expression(expression).Evaluate(*this);
        } catch (...) {
            fEvaluating.erase(key);
            throw;
        }
        fEvaluating.erase(key);
        return true;
    }

    // The tag of an object is the counter that PrintDataRow keeps for a band with CounterWhen.
    // Until the condition has held once there is no counter, and the property counts as unknown.
    bool PropertyValue(std::string_view object, std::string_view property, Variant& value) const override {
        if (!SameText(property, "tag")) return false;
        const auto c = fCounters.find(LowerCase(object));
        if (c != fCounters.end()) {
            value = Variant(static_cast<std::int64_t>(c->second));
            return true;
        }
        return false;
    }

    // Without any value the result is zero in the function's own type, which also spares AVG a
    // division by zero. A function other than COUNT, AVG, MIN and MAX gives the total.
    Variant AggregateValue(const THLRPAggregate& a) const override {
        const auto s = fSums.find(a.Id);
        if (s == fSums.end() || s->second.Count == 0)
            return a.Function == "COUNT" ? Variant(std::int64_t{0}) : Variant(0.0);
        const Sum& sum = s->second;
        if (a.Function == "COUNT") return Variant(static_cast<std::int64_t>(sum.Count));
        if (a.Function == "AVG") return Variant(sum.Total / sum.Count);
        if (a.Function == "MIN") return Variant(sum.Min);
        if (a.Function == "MAX") return Variant(sum.Max);
        return Variant(sum.Total);
    }

    const std::vector<std::string>& Warnings() const { return fOut.Warnings; }

private:
    // Min and Max mean something only once Count is above 0; Accumulate sets both from the first
    // value, so their initial 0 does not take part in the comparison.
    struct Sum {
        double Total = 0, Min = 0, Max = 0;
        int Count = 0;
    };

    // --- compiled texts ---------------------------------------------------------------------------------
    const THLRPExpression& Expression(const std::string& text) const {
        // Parses each distinct text once and keeps it. The aggregates join fAggregates at that
        // moment, and Accumulate feeds only what stands there. The returned reference stays valid
        // while more texts are added, because a std::map does not move its elements.
        auto it = fExpressions.find(text);
        if (it == fExpressions.end()) {
            it = fExpressions.emplace(text, THLRPExpression::Parse(text)).first;
            for (const THLRPAggregate& a : it->second.Aggregates()) fAggregates.push_back(a);
        }
        return it->second;
    }
    // An empty condition counts as met, so callers for which an empty text means "no such rule"
    // test for that themselves.
    bool Condition(const std::string& text) const {
        return text.empty() || HLRPIsTrue(Expression(text).Evaluate(*this));
    }

    // Kept by the object's address rather than its text, so the template's objects must stay where
    // they are while the layout lives. Otherwise it works like Expression: the first use parses
    // and registers the aggregates.
    const THLRPMemoText& Memo(const THLRPObject& o) const {
        auto it = fMemos.find(&o);
        if (it == fMemos.end()) {
            it = fMemos.emplace(&o, THLRPMemoText(o.Text, o.AllowExpressions)).first;
            for (const THLRPAggregate& a : it->second.Aggregates()) fAggregates.push_back(a);
        }
        return it->second;
    }

    // Every text once, so that all aggregates are known before the first row.
    void Compile() {
        // Goes over invisible pages and bands too. The parsed results are not used here; what
        // counts is that Expression and Memo fill their caches and fAggregates.
        for (const THLRPPage& page : fReport.fTemplate.Pages)
            for (const THLRPBand& band : page.Bands) {
                for (const std::string* e :
                     {&band.VisibleWhen, &band.Condition, &band.PageBreakBeforeWhen, &band.CounterWhen})
                    if (!e->empty()) Expression(*e);
                for (const THLRPRule& r : band.Rules) Expression(r.When);
                for (const THLRPObject& o : band.Objects) {
                    if (o.Kind == THLRPObjectKind::Memo || o.Kind == THLRPObjectKind::QRCode) Memo(o);
                    if (!o.VisibleWhen.empty()) Expression(o.VisibleWhen);
                    for (const THLRPRule& r : o.Rules) {
                        Expression(r.When);
                        if (r.FillFrom) Expression(*r.FillFrom);
                    }
                }
            }
    }

    // --- pages ----------------------------------------------------------------------------------------------
    void LayoutPage(const THLRPPage& page) {
        // Lays out one template page as a section of one or more printed pages: first the
        // measures, then the title and headers through StartPage, the master bands, the summary,
        // and the page footers in a last loop.
        fPage = &page;
        fPageWidth = MmToUnits(page.PageWidthMM());
        fPageHeight = MmToUnits(page.PageHeightMM());
        fLeft = MmToUnits(page.LeftMargin);
        fTop = MmToUnits(page.TopMargin);
        fPrintWidth = fPageWidth - fLeft - MmToUnits(page.RightMargin);
        fFooter = Find(THLRPBandKind::PageFooter);
        fColumnHeader = Find(THLRPBandKind::ColumnHeader);
        fColumnFooter = Find(THLRPBandKind::ColumnFooter);
        const double footerHeight = fFooter ? fFooter->Height : 0;
        const double columnFooterHeight = fColumnFooter ? fColumnFooter->Height : 0;
        // Data bands may print down to here. The design heights of both footers are kept free: a
        // page of 297 mm is about 1122.5 units high, and less a 10 mm margin (37.8) and a footer
        // of 30 units the limit is about 1054.7. PrintRows and PrintSummary lift it for a while
        // and put it back.
        fBottom = fPageHeight - MmToUnits(page.BottomMargin) - footerHeight - columnFooterHeight;
        fFirstPageOfSection = static_cast<int>(fOut.Pages.size());
        fInData = false;
        // The data bands print in the order of their design tops (bands of equal top in their order).
        fOrdered.clear();
        // Pointers into the template's bands; the sorted list is an order of its own and leaves
        // the template as it is.
        for (const THLRPBand& b : page.Bands) fOrdered.push_back(&b);
        std::stable_sort(fOrdered.begin(), fOrdered.end(),
                         [](const THLRPBand* a, const THLRPBand* b) { return a->Top < b->Top; });
        StartPage(true);
        // The list's size stands for "no master band". The last master has to be known beforehand,
        // because only its last row may close the data and use the room of the carried-over sum.
        std::size_t lastMaster = fOrdered.size();
        for (std::size_t i = 0; i < fOrdered.size(); ++i)
            if (fOrdered[i]->Kind == THLRPBandKind::MasterData) lastMaster = i;
        for (std::size_t i = 0; i < fOrdered.size(); ++i)
            if (fOrdered[i]->Kind == THLRPBandKind::MasterData) {
                fLastRow = i == lastMaster;
                PrintMaster(i);
            }
        fLastRow = false;
        if (const THLRPBand* summary = Find(THLRPBandKind::ReportSummary)) PrintSummary(*summary);
        // False says that no data follows, so a column footer with CarryOver is left out on the
        // section's last page, while an ordinary one still prints.
        FinishPage(false);
        // The page footers, now that the section's last page is known.
        if (fFooter)
            for (std::size_t p = static_cast<std::size_t>(fFirstPageOfSection); p < fOut.Pages.size(); ++p) {
                const bool last = p + 1 == fOut.Pages.size();
                if (last && !fFooter->PrintOnLastPage) continue;
                // The footers print after all the data, so the page number and the page written to
                // are set back for each of them; Page# would otherwise show the last page
                // everywhere.
                fPageNumber = static_cast<int>(p) + 1;
                fCurrent = &fOut.Pages[p];
                fY = fPageHeight - MmToUnits(page.BottomMargin) - fFooter->Height;
                // No page break is allowed here: the footer stands below fBottom on purpose, and a
                // new page would lengthen the very list this loop goes through.
                PrintBand(*fFooter, false);
            }
        fCurrent = nullptr;
    }

    // The first band of the kind in the template's own order, or null when the page has none.
    const THLRPBand* Find(THLRPBandKind kind) const {
        for (const THLRPBand& b : fPage->Bands)
            if (b.Kind == kind) return &b;
        return nullptr;
    }

    void StartPage(bool first) {
        fOut.Pages.push_back({fPage->Name, fPageWidth, fPageHeight, {}});
        // Adding a page may move the whole vector, so the pointer is taken anew each time; an
        // older pointer or reference to a page must not be kept across a call to NewPage.
        fCurrent = &fOut.Pages.back();
        fPageNumber = static_cast<int>(fOut.Pages.size());
        fY = fTop;
        fBandsOnPage = 0;
        fCarriesNothing = false;
        if (first)
            if (const THLRPBand* title = Find(THLRPBandKind::ReportTitle)) PrintBand(*title, false);
        if (const THLRPBand* header = Find(THLRPBandKind::PageHeader)) PrintBand(*header, false);
        // A header with CarryOver repeats the sum of the pages before, so it is printed only where
        // data goes on from an earlier page. Any other column header stands on each page.
        if (fColumnHeader && (!fColumnHeader->CarryOver || (!first && fInData))) PrintBand(*fColumnHeader, false);
    }

    void FinishPage(bool continues) {
        // Prints at the running top, right below the last band, not at a fixed place. With
        // CarryOver it needs data that continues, and room that the closing footers have not
        // already used.
        if (fColumnFooter && (!fColumnFooter->CarryOver || (continues && !fCarriesNothing)))
            PrintBand(*fColumnFooter, false);
    }

    void NewPage() {
        // The footer has to come before the new page, since PrintBand writes to fCurrent, which
        // StartPage moves on.
        FinishPage(fInData);
        StartPage(false);
    }

    // --- data -----------------------------------------------------------------------------------------------
    bool IsDataBand(const THLRPBand& b) const {
        return b.Kind == THLRPBandKind::MasterData || b.Kind == THLRPBandKind::DetailData;
    }

    // The groups of the data band at `at`: the group headers right before it, the group footers after it (and
    // after its detail bands) up to the next group header or data band of its own level.
    void GroupsOf(std::size_t at, std::vector<const THLRPBand*>& headers, std::vector<const THLRPBand*>& footers,
                  std::vector<std::size_t>& details) const {
        // Walks backwards and inserts at the front, so the headers end up with the outermost group
        // first: bands G1, G2, data give {G1, G2}. Child bands in between are stepped over; any
        // other kind ends the search.
        for (std::size_t i = at; i-- > 0;) {
            const THLRPBand& b = *fOrdered[i];
            if (b.Kind == THLRPBandKind::GroupHeader)
                headers.insert(headers.begin(), &b);
            else if (b.Kind != THLRPBandKind::Child)
                break;
        }
        const bool master = fOrdered[at]->Kind == THLRPBandKind::MasterData;
        std::size_t i = at + 1;
        if (master) {
            // Detail bands (each with its own groups) follow the master until the next master band.
            for (; i < fOrdered.size() && fOrdered[i]->Kind != THLRPBandKind::MasterData; ++i)
                if (fOrdered[i]->Kind == THLRPBandKind::DetailData) details.push_back(i);
            i = details.empty() ? at + 1 : details.back() + 1;
            // The footers right after the last detail belong to it; the master's follow them.
            if (!details.empty()) {
                while (i < fOrdered.size() &&
                       (fOrdered[i]->Kind == THLRPBandKind::GroupFooter || fOrdered[i]->Kind == THLRPBandKind::Child))
                    ++i;
                // A detail with groups of its own closes them first; the master's footers are those left over.
                std::vector<const THLRPBand*> detailHeaders, detailFooters;
                std::vector<std::size_t> none;
                const std::size_t last = details.back();
                std::size_t k = last;
                while (k-- > 0 && fOrdered[k]->Kind == THLRPBandKind::GroupHeader) detailHeaders.push_back(fOrdered[k]);
                // As many group footers are passed over as the last detail has headers directly
                // before it. With one such header and two footers, the first takes skip from 1 to
                // 0 and the second goes to the master.
                std::size_t skip = detailHeaders.size();
                for (std::size_t j = last + 1; j < i; ++j)
                    if (fOrdered[j]->Kind == THLRPBandKind::GroupFooter) {
                        if (skip > 0)
                            --skip;
                        else
                            footers.push_back(fOrdered[j]);
                    }
                return;
            }
        }
        for (; i < fOrdered.size() && !IsDataBand(*fOrdered[i]) && fOrdered[i]->Kind != THLRPBandKind::GroupHeader; ++i)
            if (fOrdered[i]->Kind == THLRPBandKind::GroupFooter) footers.push_back(fOrdered[i]);
    }

    void PrintMaster(std::size_t at) {
        const THLRPBand& master = *fOrdered[at];
        const auto ds = master.DataSet.empty() ? nullptr : fReport.FindDataset(master.DataSet);
        if (!master.DataSet.empty() && !ds)
            throw EReportExpression("The band " + master.Name + " names the unknown dataset " + master.DataSet);
        std::vector<int> rows;
        // A master band without a dataset prints once, as if it had a single row. A dataset
        // without rows gives an empty list, and then neither the band nor its groups print.
        for (int r = 0; r < (ds ? ds->RowCount() : 1); ++r) rows.push_back(r);
        fInData = true;
        PrintRows(at, ds, rows);
        fInData = false;
    }

    // The rows of a data band with its groups, and for a master its detail bands after each row.
    void PrintRows(std::size_t at, const std::shared_ptr<THLRPDataset>& ds, const std::vector<int>& rows) {
        // For each row: set the cursor, compare the group keys, close and open groups where they
        // changed, print the row, then the details. The cursor must be set first because the group
        // conditions, the texts and the sums read their fields through it.
        const THLRPBand& band = *fOrdered[at];
        std::vector<const THLRPBand*> headers, footers;
        std::vector<std::size_t> details;
        GroupsOf(at, headers, footers, details);
        const std::string key = ds ? LowerCase(ds->Name()) : std::string();
        std::vector<std::string> previous(headers.size());
        // Whether the rows are the last of the data: those of the last master row (or the last master band).
        const bool lastOfData = fLastRow;
        for (std::size_t n = 0; n < rows.size(); ++n) {
            const int r = rows[n];
            if (ds) fCursor[key] = r;
            std::vector<std::string> keys;
            // A header without a condition gets the constant key "true". It does not change from
            // row to row, so such a group opens at the first row and closes after the last.
            for (const THLRPBand* h : headers)
                keys.push_back(Expression(h->Condition.empty() ? "true" : h->Condition).Evaluate(*this).AsString());
            // The outermost level whose key differs; everything inside it closes and reopens too,
            // even with an equal key. From (A, 1) to (B, 1) this is 0 and both groups change; from
            // (A, 1) to (A, 2) it is 1 and only the inner one does.
            std::size_t changed = 0;
            if (n > 0) {
                while (changed < keys.size() && keys[changed] == previous[changed]) ++changed;
                if (changed < keys.size()) {
                    // The footers belong to the group just ended, so its last row is made current
                    // while they print. Without this they would show the fields of the next group.
                    if (ds) fCursor[key] = rows[n - 1];
                    PrintFooters(footers, headers.size(), changed);
                    if (ds) fCursor[key] = r;
                }
            }
            // On the first row every header prints. Later, only those from the changed level
            // inwards do, outer ones before inner ones.
            for (std::size_t k = changed; k < headers.size() && (n == 0 || changed < keys.size()); ++k) {
                if (headers[k]->StartNewPage && n > 0) NewPage();
                PrintBand(*headers[k], true);
                // The alternating tint starts anew with each group.
                fRowInGroup[&band] = 0;
            }
            previous = keys;
            PrintDataRow(band, r);
            // The details of a row close the data only if this is the last row and the master
            // itself is the last. The flag is put back afterwards because the master's own footers
            // need it too.
            fLastRow = lastOfData && n + 1 == rows.size();
            for (std::size_t d : details) PrintDetail(d);
            fLastRow = lastOfData;
        }
        if (rows.empty()) return;
        // The footers that close the data may take the room kept for the carried-over sum: no sum is carried over
        // after them. (The footers of a master with details follow the details' own.)
        const bool closesData = lastOfData && (band.Kind != THLRPBandKind::MasterData || !footers.empty());
        if (!closesData) {
            PrintFooters(footers, headers.size(), 0);
            return;
        }
        const double bottom = fBottom;
        // Example: fBottom is 1000, the carried-over sum needs 20, the rows end at 990 and the
        // closing footer is 25 high. It would end at 1015, too low for 1000 but within 1020, so it
        // stays on the page instead of standing alone on the next.
        if (fColumnFooter && fColumnFooter->CarryOver) fBottom += fColumnFooter->Height;
        PrintFooters(footers, headers.size(), 0);
        fBottom = bottom;
        // Checked against the restored limit: in the example 1015 lies below 1000, so the room is
        // used up and FinishPage leaves the carried-over sum out. The 0.01 absorbs rounding in the
        // added heights.
        fCarriesNothing = fY > fBottom + 0.01;
    }

    // The footers of the levels from the innermost down to level `from` (footer 0 closes the innermost group).
    void PrintFooters(const std::vector<const THLRPBand*>& footers, std::size_t levels, std::size_t from) {
        // Footers are counted from the inside, levels from the outside. With three levels and from
        // = 1, level 2 takes footer 0 and level 1 takes footer 1, while the outermost group stays
        // open. A level without a footer is passed over.
        for (std::size_t level = levels; level-- > from;) {
            const std::size_t f = levels - 1 - level;
            if (f < footers.size()) PrintBand(*footers[f], true);
        }
        // Footers without a header of their own (a group footer after a band without groups) close the band.
        if (from == 0)
            for (std::size_t f = levels; f < footers.size(); ++f) PrintBand(*footers[f], true);
    }

    void PrintDetail(std::size_t at) {
        const THLRPBand& detail = *fOrdered[at];
        // Without a connection, or with a MasterLink, the dataset already held by the report is
        // used as it is.
        auto ds = fReport.FindDataset(detail.DataSet);
        // A detail query of the template runs again for each master row, with its parameters of that row.
        for (const THLRPQuery& q : fReport.fTemplate.Queries)
            if (fReport.fConnection && SameText(q.Name, detail.DataSet) && detail.MasterLink.empty()) {
                // The parameters are evaluated while the master's row is current. The new dataset
                // goes into the report, because FieldValue looks the detail's fields up there by
                // name.
                ds = RunQuery(q);
                fReport.AddDataset(ds);
            }
        if (!ds) throw EReportExpression("The band " + detail.Name + " names the unknown dataset " + detail.DataSet);
        std::string detailField, masterValue;
        bool linked = false;
        // MasterLink reads "detail field = expression", split at the first equals sign. The
        // expression is worked out once, on the current master row; then the detail rows whose
        // field gives the same text are kept. Number formats therefore have to agree on both
        // sides.
        if (const std::size_t eq = detail.MasterLink.find('='); eq != std::string::npos) {
            linked = true;
            detailField = Trim(detail.MasterLink.substr(0, eq));
            masterValue = Expression(Trim(detail.MasterLink.substr(eq + 1))).Evaluate(*this).AsString();
        }
        std::vector<int> rows;
        for (int r = 0; r < ds->RowCount(); ++r) {
            if (linked) {
                Variant v;
                if (!ds->Value(r, detailField, v)) throw EReportExpression("Unknown field " + detailField);
                if (v.AsString() != masterValue) continue;
            }
            rows.push_back(r);
        }
        PrintRows(at, ds, rows);
    }

    void PrintDataRow(const THLRPBand& band, int row) {
        // The line number is the position in the dataset plus one, not a count of printed rows: if
        // a link keeps the rows 3 and 7, the lines are 4 and 8.
        fLine = row + 1;
        // Counted before the break condition and the band's texts are evaluated, so both already
        // see this row's number.
        if (!band.CounterWhen.empty() && Condition(band.CounterWhen)) ++fCounters[LowerCase(band.Name)];
        // A break at the top of a page is skipped, as it would leave a page with nothing but its
        // headers.
        if (!band.PageBreakBeforeWhen.empty() && Condition(band.PageBreakBeforeWhen) && !AtPageTop()) NewPage();
        PrintBand(band, true);
        // Raised after printing, so that LayoutObjects sees 0 for a group's first row. Rows whose
        // band is hidden count too.
        ++fRowInGroup[&band];
    }

    bool AtPageTop() const { return fCurrent && fBandsOnPage == 0; }

    void PrintSummary(const THLRPBand& summary) {
        // The last page carries no sum over: the summary may take the room kept for it.
        double limit = fBottom;
        if (fColumnFooter && fColumnFooter->CarryOver) limit += fColumnFooter->Height;
        // An ordinary summary follows the data and may break to a new page, tested against the
        // lifted limit. The old limit must come back afterwards.
        if (!summary.PrintAtBottom) {
            const double bottom = fBottom;
            fBottom = limit;
            PrintBand(summary, true);
            fBottom = bottom;
            return;
        }
        // At the foot of the last page, where neither the carried-over sum nor a footer left off there stands.
        if (fFooter && !fFooter->PrintOnLastPage) limit += fFooter->Height;
        // The height by design or rule, without any growth of the contents, decides the place.
        // With a limit of 1050 and a height of 300 the band starts at 750; if the data already
        // reaches 800, it goes to the same place on a new page.
        const double h = BandHeight(summary);
        if (fY + h > limit + 0.01) NewPage();
        fY = std::max(fY, limit - h);
        PrintBand(summary, false);
    }

    std::shared_ptr<THLRPDataset> RunQuery(const THLRPQuery& q) {
        // Parameters are evaluated at the moment of the call, with the cursors as they stand, and
        // handed over apart from the SQL text.
        std::vector<std::pair<std::string, Variant>> params;
        for (const auto& [name, expression] : q.Params)
            params.emplace_back(name, Expression(expression).Evaluate(*this));
        return THLRPDataset::FromQuery(*fReport.fConnection, q.Name, q.SQL, params);
    }

    // --- bands ------------------------------------------------------------------------------------------------
    struct Placed {
        // An object on its way to the page. Item carries the real measures, while DesignTop and
        // DesignBottom keep those before growing, so the difference tells how far the objects
        // below must move.
        const THLRPObject* Object;
        THLRPDrawItem Item;
        double DesignTop, DesignBottom;
    };

    double BandHeight(const THLRPBand& band) {
        // The rules are tried in order and the last one that holds wins; without one, the design
        // height stays.
        double h = band.Height;
        for (const THLRPRule& r : band.Rules)
            if (r.Height && Condition(r.When)) h = *r.Height;
        return h;
    }

    // A rule works in both directions: it can hide a visible band as well as show one that is
    // hidden by design.
    bool BandVisible(const THLRPBand& band) {
        bool visible = band.Visible && Condition(band.VisibleWhen);
        for (const THLRPRule& r : band.Rules)
            if (r.Visible && Condition(r.When)) visible = *r.Visible;
        return visible;
    }

    // Prints the band at the running top; with mayBreak a band that does not fit starts a new page first.
    void PrintBand(const THLRPBand& band, bool mayBreak) {
        // A hidden band leaves no trace: its row enters no sum, and its child band does not print
        // either.
        if (!BandVisible(band)) return;
        // The band's own row must be in the sums before its texts are laid out, yet must not be in
        // them if the band moves to the next page. The copy allows the step back, so that the sums
        // printed at the foot of the old page and the head of the new one leave this row out.
        const auto saved = fSums;
        Accumulate(band);
        double height = 0;
        std::vector<Placed> placed = LayoutObjects(band, height);
        // The last condition lets a band higher than the page print anyway when it stands at the
        // top; a new page would give it no more room.
        if (mayBreak && fY + height > fBottom + 0.01 && fBandsOnPage > 0) {
            fSums = saved;
            NewPage();
            Accumulate(band);
            placed = LayoutObjects(band, height);
        }
        for (Placed& p : placed) {
            // The objects were laid out from the band's top at 0; here they get their place on the
            // page.
            p.Item.Y += fY;
            fCurrent->Items.push_back(std::move(p.Item));
        }
        fY += height;
        ++fBandsOnPage;
        ResetAfter(band);
        // The child follows directly below and has a fit test of its own, so it can land on the
        // next page without its parent.
        if (!band.Child.empty())
            if (const THLRPBand* child = fPage->FindBand(band.Child); child && child != &band)
                PrintBand(*child, mayBreak);
        if (band.Kind == THLRPBandKind::PageHeader || band.Kind == THLRPBandKind::ColumnHeader ||
            band.Kind == THLRPBandKind::ReportTitle)
            fBandsOnPage = 0; // what stands on every page does not count as content
    }

    void Accumulate(const THLRPBand& band) {
        // Only data bands feed sums, once for each printed row. Headers and footers just show
        // them.
        if (band.Kind != THLRPBandKind::MasterData && band.Kind != THLRPBandKind::DetailData) return;
        for (const THLRPAggregate& a : fAggregates) {
            if (!SameText(a.Band, band.Name)) continue;
            Sum& s = fSums[a.Id];
            // Without an argument each row is worth 1. A null counts as 0 and still as a value:
            // 10, null and 20 give a total of 30, a count of 3 and an average of 10.
            double v = 1;
            if (a.Argument) {
                const Variant value = THLRPExpression::EvaluateNode(*a.Argument, *this);
                v = value.IsNull() ? 0 : value.AsFloat();
            }
            if (s.Count == 0 || v < s.Min) s.Min = v;
            if (s.Count == 0 || v > s.Max) s.Max = v;
            s.Total += v;
            ++s.Count;
        }
    }

    // Sums shown in a group footer start again after it, those of the page bands after each page; running
    // totals (flag 2) never.
    void ResetAfter(const THLRPBand& band) {
        if (band.Kind != THLRPBandKind::GroupFooter && band.Kind != THLRPBandKind::PageFooter &&
            band.Kind != THLRPBandKind::ColumnFooter)
            return;
        const auto reset = [this](const std::vector<THLRPAggregate>& aggregates) {
            // The entry is removed rather than zeroed, so the next value sets Min and Max afresh,
            // and until then the aggregate reads as zero.
            for (const THLRPAggregate& a : aggregates)
                if (!(a.Flags & 2)) fSums.erase(a.Id);
        };
        for (const THLRPRule& r : band.Rules) reset(Expression(r.When).Aggregates());
        for (const THLRPObject& o : band.Objects) {
            if (o.Kind != THLRPObjectKind::Memo) continue;
            reset(Memo(o).Aggregates());
            // The sums a rule of the band tests (a group's loss in maroon) start again with them.
            for (const THLRPRule& r : o.Rules) {
                reset(Expression(r.When).Aggregates());
                if (r.FillFrom) reset(Expression(*r.FillFrom).Aggregates());
            }
        }
    }

    THLRPFont StyledFont(const THLRPObject& o, const THLRPStyle* style) const {
        return style && style->Font ? *style->Font : o.Font;
    }

    std::vector<Placed> LayoutObjects(const THLRPBand& band, double& height) {
        std::vector<Placed> placed;
        const double designHeight = BandHeight(band);
        // Row numbers within the group start at 0, so the first, third and fifth row are tinted,
        // or the second, fourth and sixth with AlternateFromSecondRow.
        const bool tinted = band.AlternateRowColor && fRowInGroup[&band] % 2 == (band.AlternateFromSecondRow ? 1 : 0);
        for (const THLRPObject& o : band.Objects) {
            if (o.Align == 7) continue;
            bool visible = o.Visible && Condition(o.VisibleWhen);
            THLRPDrawItem item;
            item.Name = o.Name;
            const THLRPStyle* style = o.Style.empty() ? nullptr : fReport.fTemplate.FindStyle(o.Style);
            item.Font = StyledFont(o, style);
            item.Frame = style && style->Frame ? *style->Frame : o.Frame;
            item.Fill = style && style->Fill ? style->Fill : o.Fill;
            // The tint covers the fill of the style and the object. The rules come later and can
            // still replace it.
            if (tinted && o.Kind == THLRPObjectKind::Memo) item.Fill = *band.AlternateRowColor;
            std::optional<std::string> text;
            // -1 means that no rule has set a value, which leaves 0 free as a real height or gap.
            double ruleHeight = -1, ruleGapX = -1;
            // Every rule that holds is applied, so when two set the same property, the later one
            // wins. Visibility is decided after the loop, because a rule may bring a hidden object
            // back.
            for (const THLRPRule& r : o.Rules) {
                if (!Condition(r.When)) continue;
                if (r.Fill) item.Fill = r.Fill;
                if (r.FontStyle) item.Font.Style = *r.FontStyle;
                if (r.FontColor) item.Font.Color = *r.FontColor;
                if (r.FillFrom)
                    if (const auto fill = HLRPColorOfValue(Expression(*r.FillFrom).Evaluate(*this))) item.Fill = fill;
                if (r.Visible) visible = *r.Visible;
                if (r.Text) text = r.Text;
                if (r.Height) ruleHeight = *r.Height;
                if (r.GapX) ruleGapX = *r.GapX;
            }
            if (!visible) continue;
            item.X = o.Left;
            item.Y = o.Top;
            item.W = o.Width;
            item.H = ruleHeight >= 0 ? ruleHeight : o.Height;
            item.HAlign = o.HAlign;
            item.VAlign = o.VAlign;
            item.WordWrap = o.WordWrap;
            item.GapX = ruleGapX >= 0 ? ruleGapX : o.GapX;
            item.GapY = o.GapY;
            item.Curve = o.Curve;
            switch (o.Kind) {
            case THLRPObjectKind::Memo:
                item.Kind = o.AllowHTML ? THLRPDrawKind::Html : THLRPDrawKind::Text;
                item.Text = text ? THLRPMemoText(*text, o.AllowExpressions)
                                       .Evaluate(*this, o.DisplayFormat, o.FormatKind, o.HideZeros)
                                 : Memo(o).Evaluate(*this, o.DisplayFormat, o.FormatKind, o.HideZeros);
                // HTML ignores plain line breaks. The pair of carriage return and newline goes
                // first, so that it becomes one break and no stray carriage return is left.
                if (o.AllowHTML)
                    item.Text = StringReplaceAll(StringReplaceAll(item.Text, "\r\n", "<br>"), "\n", "<br>");
                if (o.SuppressRepeated) {
                    std::string& last = fLastTexts[&o];
                    const std::string shown = item.Text;
                    if (shown == last) item.Text.clear();
                    last = shown;
                }
                break;
            case THLRPObjectKind::RichText: {
                item.Kind = THLRPDrawKind::Html;
                Variant v;
                // An unknown dataset or field falls back to the text in the template; a known
                // field is used even if its value is empty.
                if (!o.DataSet.empty() && FieldValue(o.DataSet, o.DataField, v))
                    item.Text = v.AsString();
                else
                    item.Text = o.Text;
                break;
            }
            case THLRPObjectKind::QRCode:
                item.Kind = THLRPDrawKind::QRCode;
                item.Text = Memo(o).Evaluate(*this);
                // the Swiss code carries only the characters of its standard; the printed bill keeps the names
                if (o.SwissCross) item.Text = HLSwissQRText(item.Text);
                item.ErrorLevel = o.ErrorLevel;
                item.SwissCross = o.SwissCross;
                item.ShowText = o.ShowText;
                break;
            case THLRPObjectKind::Picture:
                item.Kind = THLRPDrawKind::Picture;
                item.Text = PictureFile(o.Text);
                item.KeepAspect = o.KeepAspect;
                // A picture without a file is not placed at all, so it neither takes room in the
                // band nor shifts other objects.
                if (item.Text.empty()) continue;
                break;
            case THLRPObjectKind::Line:
                item.Kind = THLRPDrawKind::Line;
                break;
            case THLRPObjectKind::Rect:
                item.Kind = THLRPDrawKind::Rect;
                break;
            }
            // Alignment to the band.
            switch (o.Align) {
            // The positions are counted from the left margin, which is added at the very end. The
            // code 2 sets the object at the right edge, 3 in the middle, 4 across the full width,
            // 5 at the band's foot and 6 over the whole band.
            case 2:
                item.X = fPrintWidth - item.W;
                break;
            case 3:
                item.X = (fPrintWidth - item.W) / 2;
                break;
            case 4:
                item.X = 0;
                item.W = fPrintWidth;
                break;
            case 5:
                item.Y = designHeight - item.H;
                break;
            case 6:
                item.X = 0;
                item.Y = 0;
                item.W = fPrintWidth;
                item.H = designHeight;
                break;
            default:
                break;
            }
            if (item.Kind == THLRPDrawKind::Text || item.Kind == THLRPDrawKind::Html) {
                if (o.AutoWidth) {
                    // The box takes the width of its text, and the edge it is aligned to stays in
                    // place. A right-aligned box at 100 with a width of 50 and a text needing 80
                    // moves to 70, so that it still ends at 150.
                    const double w = TextWidth(item) + 2 * item.GapX;
                    if (o.Align == 2 || (o.Align == 0 && o.HAlign == 1))
                        item.X += item.W - w;
                    else if (o.Align == 3)
                        item.X += (item.W - w) / 2;
                    item.W = w;
                }
                // Has to come before the height is measured, since it can change the font, the
                // wrapping and the line breaks.
                if (item.Kind == THLRPDrawKind::Text && !o.AutoWidth) FitText(item, o.Stretch != 0);
                // A cell that grows to its row's height grows the row when its own lines need more.
                if (o.Stretch == 1 || (o.Stretch == 2 && item.WordWrap))
                    item.H = std::max(item.H, TextHeight(item) + 2 * item.GapY);
            }
            // A column heading that leaves the paper is printed red, and the print says so once.
            if (item.X + item.W > fPrintWidth + 0.5 && fPage->Name == "Page1" && StartsText("memLabel", o.Name)) {
                AddWarning(HLRPPageWidthWarning(fPage->PageWidthMM() / 10.0));
                item.Font.Color = 0xFF0000;
            }
            // The design bottom uses a height set by a rule, so that such a height does not count
            // as growth when the objects below are shifted.
            placed.push_back({&o, std::move(item), o.Top, o.Top + (ruleHeight >= 0 ? ruleHeight : o.Height)});
        }
        // Shifting below grown objects, in the order of their tops.
        std::vector<Placed*> order;
        for (Placed& p : placed) order.push_back(&p);
        std::stable_sort(order.begin(), order.end(),
                         [](const Placed* a, const Placed* b) { return a->DesignTop < b->DesignTop; });
        // Going from top to bottom lets a shift pass on. A memo designed from 0 to 15 that ends at
        // 45 has grown by 30; an object from 20 to 35 then moves to 50 and ends at 65, which again
        // is 30 below its design bottom for the next one.
        for (Placed* p : order) {
            if (p->Object->ShiftMode == 0) continue;
            // Starting from 0 means that objects move down but not up when something above them
            // became smaller.
            double shift = 0;
            for (const Placed* q : order) {
                if (q == p || q->DesignBottom > p->DesignTop + 0.01) continue;
                // With ShiftMode 1 anything grown above pushes the object down; with the other
                // modes only what shares part of its width does.
                const bool overlaps = q->Item.X < p->Item.X + p->Item.W && p->Item.X < q->Item.X + q->Item.W;
                if (p->Object->ShiftMode == 1 || overlaps)
                    shift = std::max(shift, q->Item.Y + q->Item.H - q->DesignBottom);
            }
            p->Item.Y += shift;
        }
        // A shrinking band ends below what it prints: rows left out and memos without text take no room.
        const auto prints = [&band](const Placed& p) {
            return !band.Shrink ||
                   !((p.Item.Kind == THLRPDrawKind::Text || p.Item.Kind == THLRPDrawKind::Html) && p.Item.Text.empty());
        };
        // A shrinking band starts from nothing and is as high as its contents; any other starts
        // from its design height, which stretching can only exceed. A band that does neither keeps
        // that height even if an object reaches beyond it.
        height = band.Shrink ? 0 : designHeight;
        if (band.Stretch || band.Shrink)
            for (const Placed& p : placed)
                if (prints(p)) height = std::max(height, p.Item.Y + p.Item.H);
        for (Placed& p : placed) {
            // A tinted row is tinted as high as it grew, not only behind the memo that made it grow.
            // A growing memo with a bottom line draws it at the row's foot when another cell made the row higher.
            if (p.Object->Stretch == 2 || (tinted && p.Object->Kind == THLRPObjectKind::Memo) ||
                (p.Object->Stretch == 1 && band.Stretch && (p.Item.Frame.Lines & 8) &&
                 p.Object->Kind == THLRPObjectKind::Memo))
                p.Item.H = std::max(p.Item.H, height - p.Item.Y);
            // The margin is added last, because alignment and shifting work with positions inside
            // the print area.
            p.Item.X += fLeft;
        }
        return placed;
    }

    void AddWarning(const std::string& text) {
        if (std::find(fOut.Warnings.begin(), fOut.Warnings.end(), text) == fOut.Warnings.end())
            fOut.Warnings.push_back(text);
    }

    // Gives an empty name when the object names no picture or the report has no folder;
    // LayoutObjects then drops the picture.
    std::string PictureFile(const std::string& name) const {
        if (name.empty() || fReport.fReportFolder.empty()) return {};
        return HLRPFileInFolder(fReport.fReportFolder, name);
    }

    // A text never loses a digit or a letter to the edge of its box: a text that does not fit (a line wider than
    // the box, or wrapped lines higher than a box that does not grow) takes a smaller font, down to 60 % of its size
    // (not below 4 pt), and what still does not fit wraps; a word longer than the width breaks where the width
    // ends. A wrapping text that grows goes down to 85 % of its font at most, then breaks its overlong words.
    // Whether a number of the text (digits with their separators, signs and units such as "€" or "%") is wider than
    // the width in the font.
    static bool HasWideNumber(const QString& text, double width, const THLRPFont& font) {
        const QFontMetricsF fm(HLRPQFont(font), &MeasureDevice());
        static const QString kMarks = QStringLiteral(".,:+-/%()\u2212\u20AC");
        for (const QString& part : text.split('\n'))
            for (const QString& piece : part.split(' ', Qt::SkipEmptyParts)) {
                // A piece needs at least one digit and nothing but digits and marks: "1.234,50" is
                // a number, "12kg" is not, and a lone "€" is not either.
                bool digits = false, number = true;
                for (const QChar c : piece) {
                    if (c.isDigit())
                        digits = true;
                    else if (!kMarks.contains(c))
                        number = false;
                }
                if (digits && number && fm.boundingRect(QRectF(0, 0, 1e6, 1e6), 0, piece).width() > width) return true;
            }
        return false;
    }

    // Changes the font size, the wrapping or the text itself until the text suits the box. grows
    // says that the box may become higher, in which case the height is no reason to shrink. A box
    // with practically no inner width is left alone.
    void FitText(THLRPDrawItem& item, bool grows) const {
        if (item.Text.empty()) return;
        const double width = item.W - 2 * item.GapX;
        if (width <= 1) return;
        const QString text = QString::fromStdString(item.Text);
        const auto advance = [](const QFontMetricsF& fm, const QString& piece) {
            return fm.boundingRect(QRectF(0, 0, 1e6, 1e6), 0, piece).width();
        };
        // With wrapping each word has to fit, without it each whole line. The height is tested
        // only for a wrapping text in a box that cannot grow, with half a unit of tolerance.
        const auto fits = [&](const THLRPFont& font) {
            const QFontMetricsF fm(HLRPQFont(font), &MeasureDevice());
            for (const QString& part : text.split('\n'))
                for (const QString& piece : item.WordWrap ? part.split(' ', Qt::SkipEmptyParts) : QStringList{part})
                    if (advance(fm, piece) > width) return false;
            if (grows || !item.WordWrap) return true;
            const double height =
                fm.boundingRect(QRectF(0, 0, width, 1e6), HLRPTextFlags(item.HAlign, 0, true), text).height();
            return height <= item.H - 2 * item.GapY + 0.5;
        };
        if (fits(item.Font)) return;
        const double size = item.Font.Size > 0 ? item.Font.Size : 8;
        // Tries sizes in steps of a quarter point down to the floor: from 10 pt with a floor of
        // 8.5 these are 9.75, 9.5, 9.25, 9, 8.75 and 8.5. If none fits, the item keeps its font,
        // so a further attempt starts again from the full size.
        const auto shrink = [&](double floor) {
            THLRPFont font = item.Font;
            for (font.Size = size - 0.25; font.Size >= floor - 1e-9; font.Size -= 0.25)
                if (fits(font)) {
                    item.Font = font;
                    return true;
                }
            return false;
        };
        // A word a little too wide for a growing text (a label) takes a slightly smaller font before it breaks.
        if (item.WordWrap && grows && shrink(size * 0.85)) return;
        // An amount, a quantity or a date is read whole: it steps its font down (to 60 %, never below 4 pt) before it
        // is broken over two lines.
        if (item.WordWrap && grows && HasWideNumber(text, width, item.Font) && shrink(std::max(4.0, size * 0.6)))
            return;
        if (!item.WordWrap || !grows) {
            // A line of a box that grows goes on a second line (a quantity's unit) before its font gets small.
            if (shrink(std::max(4.0, size * (grows && !item.WordWrap ? 0.75 : 0.6)))) return;
            if (grows && !item.WordWrap) {
                // A 10 pt line in a growing box is first tried down to 7.5 pt, then wrapped at
                // full size, and only then shrunk towards 6 pt with wrapping on.
                item.WordWrap = true;
                if (fits(item.Font) || shrink(std::max(4.0, size * 0.6))) return;
            }
            // The smallest size allowed is taken, and the rest is left to breaking. The outer
            // minimum keeps a font that is already below 4 pt from being enlarged.
            item.Font.Size = std::min(size, std::max(4.0, size * 0.6));
            item.WordWrap = true;
        }
        // Here words are cut at the box's width. A growing, wrapping text arrives with its full
        // font, since the failed attempts left it unchanged.
        const QFontMetricsF fm(HLRPQFont(item.Font), &MeasureDevice());
        QString out;
        const QStringList parts = text.split('\n');
        for (int p = 0; p < parts.size(); ++p) {
            if (p > 0) out += '\n';
            const QStringList words = parts[p].split(' ');
            for (int n = 0; n < words.size(); ++n) {
                if (n > 0) out += ' ';
                QString word = words[n];
                // If three letters fit, "ABCDEFG" becomes "ABC", "DEF" and "G". At least one
                // character is taken each time and a single one is left whole, so the loop ends
                // even in a box narrower than a letter.
                while (advance(fm, word) > width && word.size() > 1) {
                    int count = 1;
                    while (count < word.size() && advance(fm, word.left(count + 1)) <= width) ++count;
                    out += word.left(count) + '\n';
                    word = word.mid(count);
                }
                out += word;
            }
        }
        item.Text = out.toStdString();
    }

    // The height of the text alone; the caller adds the gaps above and below. An empty plain text
    // still counts as one line, so an empty cell keeps the height of a line.
    double TextHeight(const THLRPDrawItem& item) const {
        const double w = std::max(1.0, item.W - 2 * item.GapX);
        if (item.Kind == THLRPDrawKind::Html) {
            THLRPTextDocument doc;
            HLRPPrepareTextDocument(doc, item, w);
            return doc.size().height();
        }
        const QFontMetricsF fm(HLRPQFont(item.Font), &MeasureDevice());
        if (item.Text.empty()) return fm.height();
        return fm
            .boundingRect(QRectF(0, 0, w, 1e6), HLRPTextFlags(item.HAlign, 0, item.WordWrap),
                          QString::fromStdString(item.Text))
            .height();
    }

    double TextWidth(const THLRPDrawItem& item) const {
        if (item.Kind == THLRPDrawKind::Html) {
            THLRPTextDocument doc;
            HLRPPrepareTextDocument(doc, item, -1);
            return doc.idealWidth();
        }
        const QFontMetricsF fm(HLRPQFont(item.Font), &MeasureDevice());
        return fm.boundingRect(QRectF(0, 0, 1e6, 1e6), 0, QString::fromStdString(item.Text)).width() + 1;
    }

    THLReport& fReport;
    int fTotalPages;
    THLRPPrepared fOut;
    // These caches and lists are mutable because evaluation runs through the const methods of
    // THLRPContext, which parse on first use.
    mutable std::map<std::string, THLRPExpression> fExpressions;
    mutable std::map<const THLRPObject*, THLRPMemoText> fMemos;
    mutable std::vector<THLRPAggregate> fAggregates;
    mutable std::set<std::string> fEvaluating;
    // Keyed by the dataset's name in lower case; the value is the current row, counted from 0.
    std::map<std::string, int> fCursor;
    std::map<std::string, int> fCounters;
    // Keyed by the aggregate's Id; a missing entry means that no row has been added since the
    // start or the last reset.
    std::map<int, Sum> fSums;
    std::map<const THLRPBand*, int> fRowInGroup;
    std::map<const THLRPObject*, std::string> fLastTexts;
    const THLRPPage* fPage = nullptr;
    std::vector<const THLRPBand*> fOrdered;
    const THLRPBand* fFooter = nullptr;
    const THLRPBand* fColumnHeader = nullptr;
    const THLRPBand* fColumnFooter = nullptr;
    THLRPPreparedPage* fCurrent = nullptr;
    // All in units of 1/96 inch from the page's top left corner, apart from the sizes. fY is where
    // the next band starts, and fBottom the lowest point a data band may reach.
    double fPageWidth = 0, fPageHeight = 0, fLeft = 0, fTop = 0, fPrintWidth = 0, fBottom = 0, fY = 0;
    int fPageNumber = 0, fLine = 0, fBandsOnPage = 0, fFirstPageOfSection = 0;
    bool fInData = false;
    bool fLastRow = false;        // the rows being printed are the data's last
    bool fCarriesNothing = false; // the page's closing footers took the room of the carried-over sum
};

THLRPPrepared THLReport::Prepare() {
    HLRPEnsureGuiApplication();
    if (fConnection)
        for (const THLRPQuery& q : fTemplate.Queries) {
            // The queries run in the template's order, so a parameter can use the first row of a
            // dataset fetched before it. This layout serves only as the context for reading such
            // values.
            THLRPLayout params(*this, 0);
            std::vector<std::pair<std::string, Variant>> values;
            for (const auto& [name, expression] : q.Params)
                values.emplace_back(name, THLRPExpression::Parse(expression).Evaluate(params));
            AddDataset(THLRPDataset::FromQuery(*fConnection, q.Name, q.SQL, values));
        }
    int total = 0;
    // The first pass is made for its number of pages alone, and its output is dropped. Each pass
    // has a layout of its own, so sums and counters start from zero; detail queries run again in
    // both.
    if (fTemplate.DoublePass) total = static_cast<int>(THLRPLayout(*this, 0).Run().Pages.size());
    THLRPPrepared result = THLRPLayout(*this, total).Run();
    if (!fTemplate.DoublePass) {
        // One pass: the total page count is not known while printing.
    }
    return result;
}

Variant THLReport::VariableValue(std::string_view name) const {
    // The layout wants a report it may change, hence the cast; reading a variable goes through a
    // const method. As nothing is laid out here, Page and TotalPages give 0, fields come from the
    // first rows, and an unknown name gives an empty value.
    THLRPLayout context(const_cast<THLReport&>(*this), 0);
    Variant v;
    if (!context.VariableValue(name, v)) return Variant();
    return v;
}

} // namespace hl
