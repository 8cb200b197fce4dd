/*
 * Turns the text phrases held by the list into a report and hands it to the program's print
 * outputs. HLTextphrasesPrint drives the rest: it copies the phrases into a dataset, stops when
 * there are none, lets the options be chosen, and then builds and prepares the report from the
 * dataset and the visible columns. Rows and columns travel separately. The dataset carries the
 * same fields whatever the list shows, and the column list alone decides which of them get a memo
 * and where.
 */
#include "screens/history/HLTextphrasesPrint.h"

#include "core/HLRunTime.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"

#include <algorithm>

namespace hl {

namespace {

// The pointer form of any_cast yields null instead of throwing when the record is empty or of
// another type, so callers can skip such nodes with a plain test.
const TTextphraseRec* RecordOf(const THLTreeNode* node) {
    return node ? std::any_cast<TTextphraseRec>(&node->Record) : nullptr;
}

// The printed columns: the memo's text, the width in centimetres and the alignment (0 left, 2 centred).
struct TPrintColumn {
    int Column;
    const char* Text;
    double Width;
    int HAlign;
};
// Looked up by column number, so the order here has no effect on the page. The names in the
// expressions must match the dataset name and the fields declared in HLTextphrasesPrintDataset.
// With all five columns shown the widths add up to 20 cm.
constexpr TPrintColumn kColumns[] = {
    {hlctpText, "[sqlquery.\"text\"]", 10, 0},
    {hlctpActive, "[iif(<sqlquery.\"active\">,'J','N')]", 2, 2},
    {hlctpIsGlobal, "[iif(<sqlquery.\"isglobal\">,'J','N')]", 2, 2},
    {hlctpShortcut, "[sqlquery.\"shortcut\"]", 3, 0},
    {hlctpGroupname, "[sqlquery.\"groupname\"]", 3, 0},
};

// Indexed directly by the column number, so the order must follow the hlctp ordinals. It serves
// only to name the memos.
const char* kFieldOfColumn[] = {"groupname", "shortcut", "text", "isglobal", "active"};

} // namespace

THLReportOptions HLTextphrasesReportOptions(const std::string& templateName) {
    THLReportOptions o;
    InitReportOptions(o);
    o.reportname = "Textphrases";
    o.reporttitle = "Textbausteine";
    o.templatename = templateName;
    o.hideshowheader = true;
    o.showheader = false;
    o.orientationmode = pomPortraitOnly;
    o.orientation = 0;
    o.showsignaturefield = false;
    o.canchangefontsize = true;
    return o;
}

// Sorting the pairs orders by screen position and, at equal positions, by column number. With
// column 2 at position 0 and column 0 at position 1 the pairs are (0,2) and (1,0), so column 2 is
// printed first.
std::vector<THLTextphrasesPrintColumn> HLTextphrasesPrintColumns(const TqdHLListCore& core) {
    std::vector<std::pair<int, int>> shown; // position, column
    const THLTreeColumns& columns = core.Columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].Visible) shown.emplace_back(columns[i].Position, static_cast<int>(i));
    std::sort(shown.begin(), shown.end());
    std::vector<THLTextphrasesPrintColumn> out;
    for (const auto& [position, column] : shown)
        out.push_back({column, columns[static_cast<std::size_t>(column)].Caption});
    return out;
}

std::shared_ptr<THLRPDataset> HLTextphrasesPrintDataset(const TqdHLListCore& core) {
    auto d = std::make_shared<THLRPDataset>(
        "sqlquery",
        std::vector<std::string>{"textphrase_nr", "text", "active", "isglobal", "shortcut", "groupid", "groupname"});
    // These point into the records of the list's nodes, so the nodes must stay unchanged until the
    // rows have been copied below.
    std::vector<const TTextphraseRec*> rows;
    for (const THLTreeNode* n : core.Nodes().All())
        if (const TTextphraseRec* rec = RecordOf(n)) rows.push_back(rec);
    const int column = core.HasSortColumn() ? core.Header().SortColumn : static_cast<int>(hlctpText);
    const bool descending = core.Header().SortDirection == 1;
    // Every key is a string: texts compare without regard to case, and the flags become "0" or
    // "1", so ascending order puts the phrases with an unset flag first.
    const auto key = [column](const TTextphraseRec& r) {
        switch (column) {
        case hlctpGroupname:
            return LowerCase(r.Groupname);
        case hlctpShortcut:
            return LowerCase(r.shortcut);
        case hlctpIsGlobal:
            return std::string(r.IsGlobal ? "1" : "0");
        case hlctpActive:
            return std::string(r.Active ? "1" : "0");
        default:
            return LowerCase(r.text);
        }
    };
    // Descending swaps the operands rather than negating the result, which keeps the ordering
    // strict. Phrases with equal keys stay in the list's order in both directions.
    std::stable_sort(rows.begin(), rows.end(), [&](const TTextphraseRec* a, const TTextphraseRec* b) {
        return descending ? key(*b) < key(*a) : key(*a) < key(*b);
    });
    // The values must follow the order of the field names given to the constructor. The cuts to
    // 500, 20 and 80 apply only here; the sort above compared the full values.
    for (const TTextphraseRec* r : rows)
        d->AddRow({Variant(r->textphrase_nr), Variant(r->text.substr(0, 500)), Variant(r->Active), Variant(r->IsGlobal),
                   Variant(r->shortcut.substr(0, 20)), Variant(static_cast<int>(r->groupid)),
                   Variant(r->Groupname.substr(0, 80))});
    return d;
}

std::unique_ptr<THLReport> HLTextphrasesBuildReport(const std::vector<THLTextphrasesPrintColumn>& columns,
                                                    std::shared_ptr<THLRPDataset> dataset,
                                                    const THLReportOptions& options,
                                                    const THLFRCreateSettings& settings) {
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLFRReportArgs r;
    r.ReportTitle = options.reporttitle;
    r.TemplateName = options.templatename;
    r.Orientation = 0;
    r.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(r, settings);
    THLRPPage* page = GetReportPage(*report);
    const int fontMode = static_cast<int>(options.fontsize);
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), fontMode);
    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.1 * sizes.RowHeightFactor);
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.5, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    // Left edge of the next column in centimetres. For text, shortcut and group the edges are 0,
    // 10 and 13.
    double left = 0;
    for (const THLTextphrasesPrintColumn& c : columns) {
        const auto found = std::find_if(std::begin(kColumns), std::end(kColumns),
                                        [&c](const TPrintColumn& p) { return p.Column == c.Column; });
        // A column without a print definition is passed over before the edge moves on, so it
        // leaves no gap.
        if (found == std::end(kColumns)) continue;
        THLRPObject* memo =
            AddReportDataMemo(*master, found->Text, found->HAlign, found->Width, left, 0, 0, "", 0, false, 9);
        // The label below reuses this name without its first three letters: "memtext" goes with
        // "memLabeltext".
        memo->Name = std::string("mem") + kFieldOfColumn[c.Column];
        // The header label takes its left edge through HLRPcm, while the data memo takes plain
        // centimetres. The last argument is true only for the first printed column.
        THLRPObject* label = AddReportColumnHeaderMemo(*columnHeader, c.Caption, found->HAlign, found->Width,
                                                       HLRPcm(left), 0, 0, left == 0);
        label->Name = "memLabel" + memo->Name.substr(3);
        left += found->Width;
    }
    SetReportBandFrames(*report, fontMode, 1.0);
    return report;
}

bool HLTextphrasesPrint(const TqdHLListCore& core, const std::string& templateName, const THLDesktopContext* context) {
    // Built before the dialog, so that an empty list ends the print without asking for options.
    const std::shared_ptr<THLRPDataset> dataset = HLTextphrasesPrintDataset(core);
    if (dataset->RowCount() == 0) return false;
    THLDocumentPrintOutputs& outputs = HLDocumentPrintOutputsOf(context);
    // The report takes its title, template and font size from these options, so the dialog has to
    // come before the build. A false answer from it ends the print.
    THLReportOptions options = HLTextphrasesReportOptions(templateName);
    if (!outputs.ReportOptions(options, context)) return false;
    const std::unique_ptr<THLReport> report = HLTextphrasesBuildReport(
        HLTextphrasesPrintColumns(core), dataset, options, HLFRSettingsOf(HLContextSystemSettings(context)));
    if (!report) return false;
    THLDocumentPrintInfo info;
    info.Context = context;
    info.Title = options.reporttitle;
    info.FileName = options.reporttitle;
    return outputs.PrintDialog(report->Prepare(), info);
}

} // namespace hl
