/*
 * Rewrites a loaded report template in memory before it prints. The upgrade first gives old memos
 * their current names, then puts conditional formatting on the item band and last raises the
 * layout version; the later steps look memos up by the new names, so this order has to stay.
 * Removing a column is a separate step that erases its memos and hands their width to the
 * description column. The renames and the row rules skip what a template already has, so a
 * repeated call does not apply them twice.
 */
#include "reporting/HLFRTemplateUpgrade.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsErrors.h"
#include "core/qdHLDialogsExt.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/engine/HLRPReport.h"
#include "reporting/engine/HLRPTemplate.h"

#include <algorithm>
#include <vector>

namespace hl {

namespace {

// Frees the object of that name wherever it is; true when there was one.
bool RemoveObject(THLRPTemplate& t, const std::string& name) {
    // Only the first match goes. Erasing can move the objects behind it, so pointers into the band
    // taken earlier must not be used afterwards.
    for (THLRPPage& page : t.Pages)
        for (THLRPBand& band : page.Bands) {
            const auto it = std::find_if(band.Objects.begin(), band.Objects.end(),
                                         [&](const THLRPObject& o) { return SameText(o.Name, name); });
            if (it != band.Objects.end()) {
                band.Objects.erase(it);
                return true;
            }
        }
    return false;
}

// Compares addresses and not names, so the pointer has to come from this very template, for
// example from FindObject; null or a copy of an object gives nullptr.
THLRPBand* BandOf(THLRPTemplate& t, const THLRPObject* object) {
    for (THLRPPage& page : t.Pages)
        for (THLRPBand& band : page.Bands)
            for (const THLRPObject& o : band.Objects)
                if (&o == object) return &band;
    return nullptr;
}

constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kRowFill = 0xF1F1F1;

// One rename; kind selects the look that RenameTemplateMemo applies.
struct TRename {
    const char* from;
    const char* to;
    int kind;
};
// The test name is itself one of the new names in its group, so once that rename has succeeded the
// whole group is skipped on later calls.
struct TRenameGroup {
    const char* test;
    std::vector<TRename> renames;
};

// Built on the first call and worked through from top to bottom. The order counts where two groups
// share a target: memTotalItem becomes memPriceSum first, and Memo28 in a later group then finds
// the name taken and stays as it is.
const std::vector<TRenameGroup>& RenameGroups() {
    static const std::vector<TRenameGroup> groups = {
        {"memPriceSum", {{"memTotalItem", "memPriceSum", 5}, {"memTotalItemCol", "memPriceSumCol", 5}}},
        {"memVATPercentage", {{"memVAT", "memVATPercentage", 5}, {"memVATCol", "memVATPercentageCol", 5}}},
        {"memInvoiceNumber",
         {{"Memo6", "memInvoiceNumber", 0},
          {"Memo8", "memPaymentterms", 0},
          {"Memo10", "memDueDate", 0},
          {"Memo12", "memClientId", 0},
          {"Memo14", "memVATId", 0},
          {"Memo5", "memInvoiceNumberLabel", 0},
          {"Memo7", "memPaymenttermsLabel", 0},
          {"Memo9", "memDueDateLabel", 0},
          {"Memo11", "memClientIdLabel", 0},
          {"Memo13", "memVATIdLabel", 0}}},
        {"memItemtextCol",
         {{"Memo15", "memItemDateCol", 1},
          {"Memo16", "memItemPosCol", 1},
          {"Memo17", "memItemtextCol", 1},
          {"Memo18", "memQuantityCol", 1},
          {"Memo19", "memPriceCol", 1},
          {"Memo20", "memVATPriceCol", 1},
          {"Memo21", "memPriceSumCol", 1},
          {"Memo1", "memVATPercentageCol", 1}}},
        {"memItemtext",
         {{"Memo22", "memItemDate", 2},
          {"Memo23", "memItemPos", 2},
          {"Memo24", "memItemtext", 2},
          {"Memo25", "memQuantity", 2},
          {"Memo26", "memPrice", 2},
          {"Memo27", "memVATPrice", 2},
          {"Memo28", "memPriceSum", 2},
          {"Memo2", "memVATPercentage", 2}}},
        {"memFillerItemDate",
         {{"Memo3", "memIndentCol", 5},
          {"Memo4", "memIndent", 5},
          {"Memo35", "memItemComment", 2},
          {"Memo36", "memFillerItemDate", 4},
          {"Memo37", "memFillerItemPos", 4},
          {"Memo38", "memFillerIndent", 4},
          {"Memo39", "memFillerQuantity", 4},
          {"Memo40", "memFillerPrice", 4},
          {"Memo41", "memFillerVATPrice", 4},
          {"Memo42", "memFillerPriceSum", 4},
          {"Memo43", "memFillerVATPercentage", 4}}},
        {"memTotalNet", {{"Memo29", "memTotalNet", 3}, {"Memo31", "memTotalVAT", 3}, {"Memo34", "memTotal", 3}}},
        {"memTotalNetLabel",
         {{"Memo30", "memTotalNetLabel", 5}, {"Memo32", "memTotalVATLabel", 5}, {"Memo33", "memTotalLabel", 5}}},
    };
    return groups;
}

// The item-row formatting as rules over the item type: 0 position, 1 separator line, 2 heading, 4 subtotal.
void InstallItemRowRules(THLRPTemplate& t) {
    THLRPBand* band = t.FindBand("ddInvoiceitems");
    // Setting CounterWhen below makes this test end a second call, so the rules are not added
    // twice.
    if (!band || !band->Rules.empty() || !band->CounterWhen.empty()) return;
    for (const THLRPObject& o : band->Objects)
        if (!o.Rules.empty()) return; // the template formats its rows itself
    const std::string type = "<sqlInvoiceItems.\"itemtype\">";
    band->CounterWhen = type + " = 0"; // the position counter, read as ddInvoiceitems.tag
    band->Height = HLRPcm(0.70);
    band->Stretch = true;
    // Subtotal rows take 1.00 cm instead of the 0.70 cm set above.
    band->Rules.push_back({type + " = 4", std::nullopt, std::nullopt, HLRPcm(1.00), std::nullopt, std::nullopt});
    // A heading (2) meets the first and second condition, a subtotal (4) the first and third, a
    // position (0) or separator line (1) none of them.
    const std::vector<THLRPRule> rowLook = {
        {type + " <> 0 and " + type + " <> 1", kRowFill, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {type + " = 2", std::nullopt, 1, std::nullopt, std::nullopt, std::nullopt},
        {type + " = 4", std::nullopt, 4, std::nullopt, std::nullopt, std::nullopt}};
    THLRPObject* text = t.FindObject("memItemtext");
    if (text) {
        text->VisibleWhen = type + " <> 1";
        text->Font.Style = 0;
        text->Frame.Lines = 8;
        text->Stretch = 2;
        text->Rules = rowLook;
    }
    // These columns print on positions only. They take over the frame lines of the description so
    // that the rule under a row runs on evenly; without a description memo they keep their own.
    for (const char* name : {"memItemDate", "memItemPos", "memCatalogNumber", "memDiscount", "memDiscountPrice",
                             "memQuantity", "memPrice", "memVATPrice", "memVATPercentage"})
        if (THLRPObject* o = t.FindObject(name)) {
            o->VisibleWhen = type + " = 0";
            if (text) o->Frame.Lines = text->Frame.Lines;
        }
    // The sum is the one figure that also prints on subtotals, so it shares the row look of the
    // description.
    if (THLRPObject* sum = t.FindObject("memPriceSum")) {
        sum->VisibleWhen = type + " = 0 or " + type + " = 4";
        sum->Rules = rowLook;
        if (text) sum->Frame.Lines = text->Frame.Lines;
    }
    if (THLRPObject* line = t.FindObject("LineSeperator")) {
        line->VisibleWhen = type + " = 1";
        line->Width = HLRPcm(17.50);
    }
    if (THLRPBand* comment = t.FindBand("ChildComment"))
        comment->VisibleWhen = "(length(<sqlInvoiceItems.\"comment\">) > 0) and (" + type + " = 0)";
}

} // namespace

// Both names are checked before anything is changed, so a false result leaves the template
// untouched. A taken name has to be refused because later lookups go by name and would find only
// one of the two memos.
bool RenameTemplateMemo(THLReport& report, const std::string& oldName, const std::string& newName, int kind) {
    THLRPTemplate& t = report.Template();
    THLRPObject* o = t.FindObject(oldName);
    if (!o || t.FindObject(newName)) return false;
    o->Name = newName;
    if (kind == 5) return true;
    o->Frame.Color = kSilver;
    o->Frame.Lines = kind == 0 ? 0 : 8;
    if (kind == 1) {
        o->Fill = kRowFill;
        // The column-header band of older layouts prints bold in 9 points.
        if (const THLRPBand* band = BandOf(t, o); band && SameText(band->Name, "ghColumns")) {
            // Adds the bold bit and keeps the others: style 2 becomes 3.
            o->Font.Style |= 1;
            o->Font.Size = 9;
        }
    }
    if (kind == 2) o->HideZeros = true;
    return true;
}

bool UpgradeInvoiceTemplateVersion(THLReport& report) {
    THLRPTemplate& t = report.Template();
    auto page = std::find_if(t.Pages.begin(), t.Pages.end(), [](const THLRPPage& p) { return p.Name == "Page1"; });
    // A template with tag 7 goes on, one with tag 8 is left alone, and so is one without a page of
    // exactly this name (case counts).
    if (page == t.Pages.end() || page->Tag >= kHLInvoiceTemplateVersion) return false;
    if (HLDeveloperSwitch &&
        !HLShowQuestion("Die verwendete Vorlage muss auf die Version " + std::to_string(kHLInvoiceTemplateVersion) +
                            " aktualisiert werden.\r\n\r\nWollen Sie die Aktualisierung jetzt vornehmen?",
                        "Vorlage aktualisieren"))
        return false;
    // The tag is written only after the question, so a refused upgrade is asked about again on the
    // next call.
    page->Tag = kHLInvoiceTemplateVersion;
    // The item's own position number, else the running counter of the positions.
    if (t.FindObject("memItemPos") && !ReportMemoContains(report, "memItemPos", "itemposnumber"))
        SetReportMemoText(report, "memItemPos",
                          "[iif(<sqlInvoiceItems.\"itemposnumber\"> <> '', <sqlInvoiceItems.\"itemposnumber\">, "
                          "inttostr(ddInvoiceitems.tag))]");
    return true;
}

void UpgradeInvoiceTemplate(THLReport& report) {
    THLRPTemplate& t = report.Template();
    for (const TRenameGroup& group : RenameGroups()) {
        // Tested anew for each group, after the renames of the groups before it.
        if (t.FindObject(group.test)) continue;
        for (const TRename& r : group.renames) RenameTemplateMemo(report, r.from, r.to, r.kind);
    }
    InstallItemRowRules(t);
    UpgradeInvoiceTemplateVersion(report);
}

namespace {

// The room of a column left out goes to the description: in the bands that held the column, the columns between
// it and the description move over by its width and the description grows by it, so that the heading bar and
// the row rules run on without a hole. Nothing without a description column.
void CloseColumnGap(THLRPTemplate& t, const std::vector<THLRPBand*>& bands, double left, double width) {
    // Example with the description at 100 to 300: if a column at 350 of width 50 goes, one at 300
    // to 350 moves to 350 and the description then ends at 350. If a column at 20 of width 30
    // goes, one at 50 to 100 moves to 20 and the description starts at 70, still ending at 300.
    const THLRPObject* heading = t.FindObject("memItemtextCol");
    if (!heading || width <= 0) return;
    // Copied before the loop, because the loop moves and widens the heading itself. The tolerance
    // eps lets edges that differ by rounding still count as touching.
    const double textLeft = heading->Left, textRight = heading->Left + heading->Width, eps = 0.5;
    const bool rightOfText = left >= textRight - eps;
    if (!rightOfText && left + width > textLeft + eps) return; // overlapping the description: left as it is
    for (THLRPBand* band : bands)
        for (THLRPObject& o : band->Objects) {
            if (SameText(o.Name, "memItemtextCol") || SameText(o.Name, "memItemtext")) {
                // Left of the description its left edge moves back and the added width keeps its
                // right edge where it was.
                if (!rightOfText) o.Left -= width;
                o.Width += width;
            } else if (rightOfText && o.Left >= textRight - eps && o.Left + o.Width <= left + eps) {
                o.Left += width;
            } else if (!rightOfText && o.Left >= left + width - eps && o.Left + o.Width <= textLeft + eps) {
                o.Left -= width;
            }
        }
}

} // namespace

bool RemoveHiddenColumn(THLReport& report, const std::string& column) {
    const std::string variable = "mem" + column + "Col_Visible";
    if (report.HasVariable(variable) && LowerCase(report.VariableValue(variable).AsString()) != "false") return false;
    THLRPTemplate& t = report.Template();
    // The data memo decides: without it nothing is removed, even if a header or filler memo of the
    // column exists.
    const THLRPObject* data = t.FindObject("mem" + column);
    if (!data) return false;
    // Position and width are copied because the memo they come from is erased below.
    const double left = data->Left, width = data->Width;
    // Collected before the memos go, since BandOf finds a band through its object. Each band is
    // entered once; a band listed twice would have its columns moved twice.
    std::vector<THLRPBand*> bands;
    for (const std::string& name : {"mem" + column, "mem" + column + "Col", "memFiller" + column})
        if (const THLRPObject* o = t.FindObject(name))
            if (THLRPBand* band = BandOf(t, o); band && std::find(bands.begin(), bands.end(), band) == bands.end())
                bands.push_back(band);
    RemoveObject(t, "mem" + column);
    RemoveObject(t, "mem" + column + "Col");
    RemoveObject(t, "memFiller" + column);
    CloseColumnGap(t, bands, left, width);
    return true;
}

} // namespace hl
