/*
 * Builds a report object ready for its caller to fill and prepare. CreateReport finds a template
 * file by name or starts from an empty one, sets the report variables, makes sure of "Page1" and
 * the named styles, and adds a plain title and footer when no file was found. AddReportHeaderBlock
 * then lays out the label and value lines below the title. The settings come from HLFRSettingsOf,
 * which copies them out of the shared system configuration under its lock, so the later steps work
 * on that copy. The date range text and the template list are made independently of a report.
 */
#include "reporting/HLFRReportCreation.h"

#include "core/HLFuncsIni.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsFiles.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsReportPath.h"
#include "reporting/HLFRFunctions.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPDataset.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <shared_mutex>
#include <sstream>

namespace hl {

namespace {

// "bis" till, "ab" from, or from " - " till (one text when both are equal).
std::string JoinRange(const std::string& from, const std::string& till) {
    // Expects at least one side to be filled; the caller deals with a fully open range itself, as
    // two empty texts would give a bare "bis ".
    if (from.empty()) return "bis " + till;
    if (till.empty()) return "ab " + from;
    return from == till ? from : from + " - " + till;
}

} // namespace

// The relative day, week, month and year filters each get a mode of their own; filters without a
// case here are shown by their short dates.
THLFRDateRangeDisplayMode HLFRDateRangeModeOf(TqdHLTreeFilterDate filter) {
    switch (filter) {
    case hlfdDateToday:
    case hlfdDateYesterday:
        return drdmDayOfWeek;
    case hlfdDateThisWeek:
    case hlfdDateLastWeek:
        return drdmCalenderWeek;
    case hlfdDateThisMonth:
    case hlfdDateLastMonth:
        return drdmMonthYear;
    case hlfdDateThisYear:
    case hlfdDateLastYear:
        return drdmYear;
    default:
        return drdmStandard;
    }
}

// A date of 0 means that side is open. Each side is formatted on its own in the chosen mode and
// then joined by JoinRange, so a range whose two sides read the same shrinks to one text: 1 to 31
// March of one year in month mode names the month once.
std::string BuildDaterangeText(bool forFileName, THLFRDateRangeDisplayMode mode, bool emptyWhenOpen, TDateTime from,
                               TDateTime till) {
    int y = 0, m = 0, d = 0;
    DecodeDate(Date(), y, m, d);
    // The last day of the year a century ahead stands for "no end" and is treated like 0: in 2025
    // that is 31.12.2125. The test uses today's year, so it moves on with every new year.
    if (till != 0 && DateOf(till) == EncodeDate(y + 100, 12, 31)) till = 0;
    std::string result;
    if (from == 0 && till == 0) {
        // A file name gets nothing for an open range, even if emptyWhenOpen is false, since the
        // sentence below is meant for a reader.
        if (forFileName || emptyWhenOpen) return {};
        result = "keine Einschränkung";
    } else if (mode == drdmCalenderWeek) {
        // The start's year is that of its week's Monday, the end's its own.
        auto week = [](TDateTime date, bool ofMonday) {
            return Format("KW %d / %d", CalcISOWeekNumber(date), YearOfDate(ofMonday ? GetWeekStart(date) : date));
        };
        // From 4 March 2024 to 17 March 2024 this gives "KW 10 / 2024 - KW 11 / 2024"; with the
        // end on 10 March both sides read alike and "KW 10 / 2024" stands alone.
        result = JoinRange(from != 0 ? week(from, true) : std::string(), till != 0 ? week(till, false) : std::string());
    } else {
        const TFormatSettings& fs = FormatSettings();
        const std::string format = mode == drdmMonthYear   ? "MMMM YYYY"
                                   : mode == drdmYear      ? "YYYY"
                                   : mode == drdmDayOfWeek ? fs.LongDateFormat
                                                           : fs.ShortDateFormat;
        result = JoinRange(from != 0 ? FormatDateTime(format, from) : std::string(),
                           till != 0 ? FormatDateTime(format, till) : std::string());
    }
    // Runs after the range is joined, so the blanks around the dash go too: with a short date
    // format of dots, "01.03.2024 - 31.03.2024" becomes "01032024-31032024".
    if (forFileName)
        for (const char* c : {".", " ", "*", "?", "&"}) result = StringReplaceAll(result, c, "");
    return result;
}

namespace {
// Held in a function-local static, so the object exists as soon as anyone asks for it, whatever
// the order in which static objects of other units are initialized.
std::function<bool()>& EnglishInterfaceTest() {
    static std::function<bool()> test;
    return test;
}
} // namespace

void HLFRSetEnglishInterfaceTest(std::function<bool()> english) {
    EnglishInterfaceTest() = std::move(english);
}

THLFRCreateSettings HLFRSettingsOf(const TSysConfiguration* system) {
    THLFRCreateSettings s;
    // An empty std::function throws when called, so it is tested first; with no test installed the
    // flag stays false.
    s.EnglishInterface = EnglishInterfaceTest() && EnglishInterfaceTest()();
    s.ReportFolder = HLGetReportPath(system);
    if (system) {
        // One shared lock covers all four copies, so address, logo and company name come from the
        // same state of the configuration. It ends with this block and is not held during the ini
        // reads below.
        std::shared_lock lock(system->Guard());
        s.AddressLine = system->template_Addressline;
        s.AddressBlock = system->template_AddressBlock;
        s.LogoFile = system->template_Logofilename;
        s.CompanyName = system->company_name;
    }
    for (const char* key :
         {"ReportHeader_Bookingarchive", "ReportHeader_Client", "ReportHeader_Project", "ReportHeader_Projectnumber",
          "ReportHeader_Task", "ReportHeader_Description", "ReportHeader_User", "ReportHeader_Workgroup",
          "ReportHeader_DateRange", "ReportHeader_Filter", "ReportHeader_Signature"}) {
        // Only filled entries are stored, because Label takes the default word for a key that is
        // absent. For "ReportHeader_Signature" the entry does more: its mere presence makes
        // AddReportHeaderBlock add the signature line.
        const std::string value = HLReadIniValue("ReportOptions", key, Variant("")).AsString();
        if (!value.empty()) s.HeaderLabels[key] = value;
    }
    // The value already in the struct, a line of 32 underscores, is passed as the default and so
    // survives when the ini file has no entry.
    s.SignatureText =
        HLReadIniValue("ReportOptions", "ReportHeader_Signature_Text", Variant(s.SignatureText)).AsString();
    return s;
}

std::string HLFRAddressLine(const THLFRCreateSettings& s) {
    // The test for an empty sample comes first; otherwise an empty address line would equal an
    // empty sample and the hint would be printed alone.
    if (s.SampleAddressLine.empty() || s.AddressLine != s.SampleAddressLine) return s.AddressLine;
    return s.AddressLine + " " +
           "   <- Diese Adresszeile können Sie in der Konfiguration in den Systemeinstellungen ändern ->";
}

std::string HLFRFindTemplate(const THLFRCreateSettings& settings, const std::string& templateName) {
    namespace fs = std::filesystem;
    // Backslashes are turned first, because std::filesystem takes them as separators only on
    // Windows. What is left is the last path part, so "..\lists\Hours.txt" is looked up as
    // "Hours.json" and cannot lead out of the two folders.
    std::string base = fs::path(StringReplaceAll(templateName, "\\", "/")).filename().string();
    // Compared before the extension is put on, so the plain entry of the template list is
    // recognised in any letter case and leads CreateReport to the bare report.
    if (base.empty() || base == "." || base == ".." || SameText(base, kHLFRSimpleTemplate)) return {};
    base = fs::path(base).replace_extension(kHLFRTemplateExtension).string();
    std::error_code ec;
    // The order is the precedence: a template in the report folder hides one of the same name
    // beside the program.
    for (const fs::path& folder : {fs::path(settings.ReportFolder), fs::path(settings.ProgramFolder) / "Reports"}) {
        // Without this an empty report folder would turn the candidate into a relative name,
        // searched in the current directory.
        if (folder.empty()) continue;
        const fs::path candidate = folder / base;
        // The overload with an error code does not throw; a folder that cannot be read counts as
        // "not found" and the search goes on.
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

// Reports made by CreateReport have this page, as it adds a missing one; for a template loaded in
// another way the result can be null and must be checked.
THLRPPage* GetReportPage(THLReport& report) {
    return report.Template().FindPage("Page1");
}

THLRPBand* FindReportSummary(THLRPPage& page) {
    for (THLRPBand& b : page.Bands)
        if (b.Kind == THLRPBandKind::ReportSummary) return &b;
    return nullptr;
}

THLRPBand* FindReportPageFooter(THLRPPage& page) {
    for (THLRPBand& b : page.Bands)
        if (b.Kind == THLRPBandKind::PageFooter) return &b;
    return nullptr;
}

std::string GetBandName(const THLRPBand* band) {
    return band ? band->Name : std::string();
}

// A style is added only if its name is not taken, so the look defined in a template wins over
// these defaults.
void AddMissingReportStyles(THLRPTemplate& report) {
    const THLRPFrame all{15, 0xDBDBDB, 0.3, 0};
    THLRPFont bold;
    bold.Size = 9;
    bold.Style = 1;
    THLRPFont plain;
    plain.Size = 9;
    auto add = [&report](const char* name, THLRPFont font, THLRPFrame frame, std::uint32_t fill) {
        if (!report.FindStyle(name)) report.Styles.push_back({name, font, frame, fill});
    };
    // The three column header styles go together: a template with its own "colheader" gets neither
    // the left nor the right variant added, which would not match its look.
    if (!report.FindStyle("colheader")) {
        add("colheader", bold, all, 0xF9F9F9);
        add("colheaderleft", bold, {13, 0xDBDBDB, 0.3, 0}, 0xF9F9F9);
        add("colheaderright", bold, {14, 0xDBDBDB, 0.3, 0}, 0xF9F9F9);
    }
    add("groupheader", bold, all, 0xF9F9F9);
    add("mastergroupheader", bold, all, 0xF9F9F9);
    add("subgroupheader", plain, {0, 0xFFFFFF, 0, 0}, 0xFFFFFF);
}

namespace {

// A configured label is used exactly as written, without a colon being added; only the default
// word gets one.
std::string Label(const THLFRCreateSettings& s, const char* key, const std::string& word) {
    const auto it = s.HeaderLabels.find(key);
    return it != s.HeaderLabels.end() ? it->second : word + ":";
}

// Tells how much longer or shorter a label becomes through the translation, so that its column can
// grow with it. If "Kunde: " with 7 characters turned into a text of 10, the factor would be about
// 1.43 and a width of 2.5 cm would become about 3.6 cm.
double WidthFactor(const std::string& label) {
    const std::string plain = label + ": ";
    return static_cast<double>(Utf8Length(TranslateBusinessTerms(plain))) / std::max(1, Utf8Length(plain));
}

// Binary mode hands the bytes on unchanged, without line end conversion. A file that cannot be
// opened yields an empty text rather than an exception here.
std::string ReadTextFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

// Collects the lines first, because the label column must fit the widest of them before any can be
// placed, and sets the height of the band at the end. A band of that name in the template is
// reused, along with what it already holds.
THLRPBand* AddReportHeaderBlock(THLRPPage& page, const THLFRReportArgs& a, const THLFRCreateSettings& s) {
    THLRPBand* block = page.FindBand("ChildReportHeader");
    if (!block) {
        block = AddReportChildBand(page, false, 0, 0.5, 5);
        block->Name = "ChildReportHeader";
    }
    block->Visible = false;
    block->Stretch = true;
    block->OutlineText = a.ReportTitle;
    struct Line {
        const char* key;
        std::string word, value;
        double minWidth;
        bool large;
    };
    std::vector<Line> lines;
    auto add = [&lines](const char* key, const std::string& word, const std::string& value, double width, bool large) {
        // A line without a value is dropped here, so it takes neither height nor part in the label
        // width.
        if (!value.empty()) lines.push_back({key, word, value, width, large});
    };
    add("ReportHeader_Bookingarchive", "Buchungsarchiv", a.BookingArchiveName, 3.5, false);
    // The large labels need 2.5 cm at their font.
    add("ReportHeader_Client", "Kunde", a.ClientName, 2.5 * WidthFactor("Kunde"), true);
    add("ReportHeader_Project", "Projekt", a.ProjectName, 2.5 * WidthFactor("Projekt"), true);
    add("ReportHeader_Projectnumber", "Projektnummer", a.ProjectNumber, 3.5 * WidthFactor("Projektnummer"), false);
    add("ReportHeader_Task", "Aufgabe", a.TodoSubject, 3.0 * WidthFactor("Aufgabe"), false);
    add("ReportHeader_Description", "Beschreibung", a.Description, 3.0, false);
    add("ReportHeader_User", "Mitarbeiter", a.UserName, 2.5 * WidthFactor("Mitarbeiter"), false);
    add("ReportHeader_Workgroup", "Arbeitsgruppe", a.WorkgroupName, 3.5, false);
    add("ReportHeader_DateRange", "Zeitraum", a.DateRange, 3.0, false);
    add("ReportHeader_Filter", "Auswahl", a.FilterName, 3.0, false);
    // Added directly and not through the helper, so the label is printed even if the signature
    // text is empty and room is left to sign by hand.
    if (a.ShowSignatureField || s.HeaderLabels.count("ReportHeader_Signature"))
        lines.push_back({"ReportHeader_Signature", "Unterschrift", s.SignatureText, 2.7, false});
    double labelWidth = 2.0;
    // All labels share one width, at least 2 cm: with only a user (2.5 at factor 1) and a date
    // range (3.0), both labels are 3 cm wide and the values line up.
    for (const Line& l : lines) labelWidth = std::max(labelWidth, l.minWidth);

    THLRPObject shape;
    shape.Kind = THLRPObjectKind::Rect;
    shape.Name = "ShapeReportHeader_" + page.Name;
    shape.Align = 4;
    shape.Curve = 2;
    shape.Frame = {15, 0xFFFFFF, 1, 0};
    shape.Fill = 0xFFFFFF;
    block->Objects.push_back(shape);
    THLRPObject* frame = &block->Objects.back();

    double top = 0.18;
    for (const Line& l : lines) {
        const double height = l.large ? 0.6 : 0.55;
        THLRPObject* label = AddReportNamedMemo(*block, "", Label(s, l.key, l.word), top, 0, height, labelWidth, 0, 0,
                                                l.large ? 11 : 10, false, true, "");
        label->Font.Style = 1;
        label->GapX = 10;
        label->Stretch = 1;
        label->ShiftMode = 1;
        THLRPObject* value = AddReportNamedMemo(*block, "", l.value, top, labelWidth - 1 / kHLRPUnitsPerCm, height, 15,
                                                0, 0, l.large ? 11 : 9, false, false, "");
        // The project line keeps its large label and row height, but its value is set a size
        // smaller than that of the client.
        if (std::string(l.key) == "ReportHeader_Project") value->Font.Size = 10;
        value->GapY = 2;
        value->Tag = 1;
        value->Stretch = 1;
        value->ShiftMode = 1;
        top += height;
    }
    // A text of "0" counts as no code, just like an empty one. Expressions are switched off for
    // the object so that brackets in the text are encoded as they are.
    if (!a.QRCodeText.empty() && a.QRCodeText != "0")
        AddReportQRCode(*block, a.QRCodeText, 2, false, 0, 19, 1, 2)->AllowExpressions = false;
    // Known only after the last line is placed: two normal lines give 0.18 + 0.55 + 0.55 + 0.1 =
    // 1.38 cm.
    block->Height = HLRPcm(top + 0.1);
    // Without any line top still has its starting value and the band stays hidden; a QR code alone
    // does not show it.
    block->Visible = top > 0.18;
    frame->Height = block->Height;
    return block;
}

// Names, date range, dataset and QR text stay empty here; the caller fills in those the report
// needs before passing the arguments to CreateReport.
THLFRReportArgs HLFRReportArgsOf(const THLReportOptions& options) {
    THLFRReportArgs args;
    args.ReportTitle = options.reporttitle;
    args.TemplateName = options.templatename;
    args.ShowHeader = options.showheader;
    args.Orientation = options.orientation;
    args.ShowSignatureField = options.showsignaturefield;
    return args;
}

// The order matters: the page must exist before its paper is set and bands are added, the bare
// title before the header block is hung below it, and the footer before the company name is put
// in. The caller owns the result, which is not prepared yet.
std::unique_ptr<THLReport> CreateReport(const THLFRReportArgs& a, const THLFRCreateSettings& s) {
    HLFRRegisterFunctions();
    const std::string file = HLFRFindTemplate(s, a.TemplateName);
    auto report = std::make_unique<THLReport>(file.empty() ? THLRPTemplate{} : HLRPLoadTemplate(ReadTextFile(file)));
    report->SetReportFolder(s.ReportFolder);
    // Every value is a value: titles and names are never read as expressions.
    const std::string addressLine = HLFRAddressLine(s);
    const std::pair<const char*, std::string> values[] = {{"reporttitle", a.ReportTitle},
                                                          {"addressline", addressLine},
                                                          {"addressblock", s.AddressBlock},
                                                          {"username", a.UserName},
                                                          {"clientname", a.ClientName},
                                                          {"projectname", a.ProjectName},
                                                          {"workgroupname", a.WorkgroupName},
                                                          {"daterange", a.DateRange},
                                                          {"filtername", a.FilterName},
                                                          {"projectnumber", a.ProjectNumber},
                                                          {"todosubject", a.TodoSubject},
                                                          {"description", a.Description},
                                                          {"bookingarchivename", a.BookingArchiveName}};
    for (const auto& [name, value] : values) report->SetVariable(name, Variant(value));
    THLRPTemplate& t = report->Template();
    const bool logo = !s.LogoFile.empty() && std::filesystem::is_regular_file(s.LogoFile);
    // Both logo objects are optional in a template. They are hidden when the file is missing or
    // none is configured, so no reference to an absent picture is shown.
    for (const char* name : {"imgLogo", "imgLogo2"})
        if (THLRPObject* o = t.FindObject(name)) {
            o->Text = s.LogoFile;
            o->Visible = logo;
        }
    // The bare report starts without pages, and a template may name its page differently. The
    // reference below is taken after the insertion and so refers to the stored page, not to the
    // local one that was moved from.
    if (!t.FindPage("Page1")) {
        THLRPPage page;
        page.Name = "Page1";
        page.FontSize = 8;
        t.Pages.push_back(std::move(page));
    }
    THLRPPage& page = *t.FindPage("Page1");
    page.Orientation = a.Orientation;
    // The question stands last in the condition, so it appears only for an A4 page under an
    // English interface; a template with another paper size keeps it without asking.
    if (page.PaperSize == static_cast<int>(THLRPPaper::A4) && s.EnglishInterface &&
        HLShowQuestionEx("Ihre aktuelle Spracheinstellung ist \"Englisch\", wollen Sie zukünftig das US-LETTER-Format "
                         "für den Druck verwenden?",
                         "Papierformat wählen", "{AA3DC45E-2A7D-4EE7-9ED0-B983631416BA}", 0, "icoPrinter"))
        page.SetPaperSize(static_cast<int>(THLRPPaper::Letter));
    if (a.Dataset) report->AddDataset(a.Dataset);
    AddMissingReportStyles(t);
    if (file.empty()) {
        THLRPBand title;
        title.Kind = THLRPBandKind::ReportTitle;
        title.Name = "hlreport";
        title.Height = HLRPcm(2);
        // The brackets make this an expression that takes the title from the variable set above
        // when the report is prepared, so the text is not copied into the layout.
        THLRPObject* memo = AddReportNamedMemo(title, "", "[reporttitle]", 0.8, 0, 0.7, 0, 4, 0, 16, true, true, "");
        memo->Font.Style = 1;
        memo->AllowHTML = true;
        memo->Stretch = 1;
        page.Bands.push_back(std::move(title));
        THLRPBand footer;
        footer.Kind = THLRPBandKind::PageFooter;
        footer.Name = "footer";
        footer.Height = HLRPcm(0.4);
        footer.Top = HLRPcm(20);
        AddReportNamedMemo(footer, "lbFooterRight", s.WebAddress, 0, 0, 0.4, 6, 2, 1, 8, true, false, "");
        AddReportNamedMemo(footer, "lbFooterLeft", "Druckdatum: [Date]", 0, 0, 0.4, 6, 1, 0, 8, true, true, "");
        AddReportNamedMemo(footer, "lbFooterCenter", "[Page#] / [TotalPages#]", 0, 0, 0.4, 4, 3, 2, 8, true, true, "");
        page.Bands.push_back(std::move(footer));
    }
    // Decides whether the block is worth adding. Project number and description do not count here:
    // they are printed along with other lines but do not bring up the block by themselves.
    const bool anyLine = !a.ClientName.empty() || !a.ProjectName.empty() || !a.UserName.empty() ||
                         !a.WorkgroupName.empty() || !a.DateRange.empty() || !a.FilterName.empty() ||
                         !a.TodoSubject.empty() || !a.BookingArchiveName.empty() || a.ShowSignatureField;
    if (a.ShowHeader && anyLine) {
        THLRPBand* block = AddReportHeaderBlock(page, a, s);
        // The title is looked up after the block has been added to the page. Linking it as the
        // child places the block after the title; a template whose title band has another name
        // must refer to "ChildReportHeader" itself.
        if (THLRPBand* title = page.FindBand("hlreport"); title && title->Kind == THLRPBandKind::ReportTitle)
            title->Child = block->Name;
    }
    // Must follow the creation of the bare footer, whose "lbFooterRight" shows the web address
    // until a company name replaces it here.
    if (!s.CompanyName.empty())
        for (const char* name : {"FooterLeft", "lbFooterRight"})
            if (THLRPObject* o = t.FindObject(name)) o->Text = s.CompanyName;
    return report;
}

bool CheckPrintDataset(const THLRPDataset* dataset) {
    if (dataset) return true;
    HLShowInfoMessage("Keine Datenmenge für Druck vorhanden.", "Keine Datenmenge");
    return false;
}

std::vector<std::string> FillTemplateList(const std::string& folder, bool addSimpleEntry,
                                          const std::string& excludeMasks, const std::string& includeMasks) {
    std::vector<std::string> files, names;
    // With an empty folder nothing is collected, and the list holds the simple entry at most.
    if (!folder.empty()) CollectFiles(folder, includeMasks, excludeMasks, files);
    // The stem drops the extension that HLFRFindTemplate puts back, so an entry of this list can
    // be used directly as a template name.
    for (const std::string& f : files) names.push_back(std::filesystem::path(f).stem().string());
    std::sort(names.begin(), names.end(),
              [](const std::string& l, const std::string& r) { return CompareText(l, r) < 0; });
    // Inserted after the sort, as it would otherwise land among the names by its letter.
    if (addSimpleEntry) names.insert(names.begin(), kHLFRSimpleTemplate);
    return names;
}

} // namespace hl
