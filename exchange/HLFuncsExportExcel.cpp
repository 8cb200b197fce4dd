// The workbook export of a list: headings, typed cells with their number formats, hidden zeros, the footer with
// its sums, shaded alternate rows, an auto filter, page header and footer, written as ".xlsx". A template
// workbook beside the program gives the row where the data starts and its column-A texts.
#include "exchange/HLFuncsExport.h"

#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLProgress.h"
#include "core/qdStringHelpers.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCore.h"
#include "exchange/qdXMLDoc.h"
#include "funcs/HLFuncsDisplayNames.h"

#include <libxml/parser.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace hl {

namespace {

// The item unit "Prozent": quantities of project items in this unit count a hundredth.
constexpr const char* PercentItemUnit = "{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}";
constexpr int MaxCellText = 8192;

// A colour of the settings (0x00BBGGRR) lightened towards white by the factor, as 0xRRGGBB.
lxw_color_t Lightened(TColor color, double factor) {
    // Each channel moves by the factor along its way to 255, so 0 leaves it unchanged and 1 gives
    // white. Red sits in the lowest byte of the setting but in the highest of the result, so the
    // shifts are read in the order 0, 8, 16.
    const auto channel = [&](int shift) {
        const int c = (color >> shift) & 0xFF;
        return static_cast<unsigned>(std::lround(c + (255 - c) * factor));
    };
    return (channel(0) << 16) | (channel(8) << 8) | channel(16);
}

lxw_color_t Rgb(TColor color) {
    return Lightened(color, 0);
}

// --- the template ----------------------------------------------------------------------------------------
struct TTemplateCell {
    // Row counts from 1 as in the cell reference, Col from 0; the writer counts both from 0, so
    // only Row is lowered by one when the cell is written.
    int Row = 0, Col = 0;
    bool IsNumber = false;
    std::string Text;
    double Number = 0;
};

struct TTemplate {
    // Counted from 1. It stays 1 when there is no readable template or no "%DATA%" in it, and the
    // list then starts at the top of the sheet.
    int DataRow = 1;
    std::vector<TTemplateCell> Cells;
};

// The unpacked content of one archive entry. Empty stands for a missing entry, a failed read and
// an entry without content alike. An entry that ends early comes back short, which
// IncompleteWorkbookReason notices by comparing the length with the size the archive states.
std::string ZipEntry(zip_t* archive, const char* name) {
    zip_stat_t st;
    if (zip_stat(archive, name, 0, &st) != 0) return std::string();
    zip_file_t* file = zip_fopen(archive, name, 0);
    if (!file) return std::string();
    std::string bytes(st.size, '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), st.size);
    zip_fclose(file);
    if (read < 0) return std::string();
    bytes.resize(static_cast<std::size_t>(read));
    return bytes;
}

// Null for empty input and for text that is not well-formed, as no recovery option is set.
// ReadTemplate takes null as nothing to read, IncompleteWorkbookReason takes it as a damaged part.
TXMLDocPtr ParseXML(const std::string& bytes) {
    if (bytes.empty()) return nullptr;
    return TXMLDocPtr(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// Joins the text of all nodes below the node, so a shared string split into runs of different
// formatting, "Um" and "satz", comes out as "Umsatz". xmlNodeGetContent hands over a copy that
// must be freed here.
std::string AllText(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = XMLText(content);
    xmlFree(content);
    return text;
}

xmlNode* Child(xmlNode* parent, const char* name) {
    for (xmlNode* n = parent ? parent->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && XMLText(n->name) == name) return n;
    return nullptr;
}

// "B12" -> row 12, column 1 (zero-based column); false for another text.
bool ParseCellRef(const std::string& ref, int& row, int& col) {
    // The letters are digits of base 26 with A as 1: for "AB12", A gives 1, B gives 1 * 26 + 2 =
    // 28, and the decrement below makes that the zero-based column 27.
    std::size_t i = 0;
    col = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') col = col * 26 + (ref[i++] - 'A' + 1);
    if (i == 0 || i == ref.size()) return false;
    --col;
    std::int64_t r = 0;
    if (!TryStrToInt64(ref.substr(i), r) || r < 1) return false;
    row = static_cast<int>(r);
    return true;
}

// The first sheet of a workbook template (".xltm", ".xltx"): the values of its cells; the placeholders of
// column A in rows 1 to 40 are emptied, "%DATA%" marks the data row. The older binary templates (".xlt")
// cannot be read and count as none.
TTemplate ReadTemplate(const std::string& fileName) {
    TTemplate result;
    int error = 0;
    zip_t* archive = zip_open(fileName.c_str(), ZIP_RDONLY, &error);
    if (!archive) return result;
    const std::string sheetBytes = ZipEntry(archive, "xl/worksheets/sheet1.xml");
    const std::string stringBytes = ZipEntry(archive, "xl/sharedStrings.xml");
    zip_close(archive);
    // Cells of type "s" hold only an index into this list, so every si element is added, even an
    // empty one; leaving one out would shift the texts of all later indexes.
    std::vector<std::string> shared;
    if (TXMLDocPtr doc = ParseXML(stringBytes))
        for (xmlNode* si = xmlDocGetRootElement(doc.get())->children; si; si = si->next)
            if (si->type == XML_ELEMENT_NODE && XMLText(si->name) == "si") shared.push_back(AllText(si));
    TXMLDocPtr sheet = ParseXML(sheetBytes);
    if (!sheet) return result;
    static const char* const placeholders[] = {"%HEADER%", "%HEADER1%", "%HEADER2%", "%TITLE%",
                                               "%TITLE1%", "%TITLE2%",  "%FOOTER%"};
    for (xmlNode* row = Child(Child(xmlDocGetRootElement(sheet.get()), "sheetData"), "row"); row; row = row->next) {
        if (row->type != XML_ELEMENT_NODE) continue;
        for (xmlNode* c = row->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE || XMLText(c->name) != "c") continue;
            xmlChar* refText = xmlGetProp(c, XMLChars("r"));
            xmlChar* typeText = xmlGetProp(c, XMLChars("t"));
            const std::string ref = XMLText(refText), type = XMLText(typeText);
            xmlFree(refText);
            xmlFree(typeText);
            TTemplateCell cell;
            if (!ParseCellRef(ref, cell.Row, cell.Col)) continue;
            if (type == "s") {
                std::int64_t index = -1;
                if (xmlNode* v = Child(c, "v"); v && TryStrToInt64(Trim(AllText(v)), index) && index >= 0 &&
                                                index < static_cast<std::int64_t>(shared.size()))
                    cell.Text = shared[static_cast<std::size_t>(index)];
            } else if (type == "inlineStr" || type == "str") {
                // The text result of a formula stands in v, a text stored in the cell itself in
                // is. Formulas are not carried over, only their last stored result.
                cell.Text = AllText(Child(c, type == "str" ? "v" : "is"));
            } else if (xmlNode* v = Child(c, "v")) {
                // The file holds numbers with a decimal point whatever the regional settings of
                // the program are, hence the invariant format. Content that is no number, such as
                // the error value "#N/A", is kept as text.
                cell.IsNumber = TryStrToFloat(Trim(AllText(v)), cell.Number, TFormatSettings::Invariant());
                if (!cell.IsNumber) cell.Text = AllText(v);
            }
            // The mark must fill the whole cell: " %data% " matches after trimming and
            // upper-casing, while "Stand: %TITLE%" is copied as ordinary text.
            if (cell.Col == 0 && cell.Row <= 40 && !cell.IsNumber) {
                const std::string upper = AnsiUpperCase(Trim(cell.Text));
                if (upper == "%DATA%") {
                    result.DataRow = cell.Row;
                    continue;
                }
                bool placeholder = false;
                for (const char* p : placeholders) placeholder = placeholder || upper == p;
                if (placeholder) continue;
            }
            if (cell.IsNumber || !cell.Text.empty()) result.Cells.push_back(cell);
        }
    }
    return result;
}

// --- cells -----------------------------------------------------------------------------------------------
// The cell format of the type: the user's export formats where his settings have them, else the defaults.
std::string NumberFormat(THLEXFieldtype type, const TConfiguration* c) {
    // An empty result (hlftAuto, hlftString) tells ApplyColumnFormat to treat the column as text.
    // The user's formats and their defaults are in German notation and need the conversion; the
    // other literals already have the stored notation.
    switch (type) {
    case hlftInteger:
        return "0";
    case hlftFloat:
        return "#0.00_ ;[Red]\\-#0.00\\ ";
    case hlftCurrency:
        // The "* " fills the cell with spaces between the euro sign and the amount, so the amount
        // ends at the right edge although AlignedRight does not list this type.
        return "\\€* #0.00_ ;[Red]\\€* -#0.00\\ ";
    case hlftDate:
        return ConvertExcelNumberFormat(c ? c->ExportExcelNumberFormatDate : "TT.MM.JJJJ");
    case hlftDatetime:
        return ConvertExcelNumberFormat(c ? c->ExportExcelNumberFormatDatetime : "TT.MM.JJJJ hh:mm");
    case hlftTime:
        return ConvertExcelNumberFormat(c ? c->ExportExcelNumberFormatTime : "hh:mm");
    case hlftHoursDecimal:
        return ConvertExcelNumberFormat(c ? c->ExportExcelNumberFormatHours : "0,00");
    case hlftBoolean:
        // Any value but 1 shows as "Nein", so WriteCell has to write true as 1.
        return "[=1]\"Ja\";\"Nein\"";
    case hlftPercentage:
        // The "%" makes the spreadsheet show the value times 100, so WriteCell divides by 100
        // first: a field value of 19 is stored as 0.19 and shown as 19.00 %.
        return "0.00\\ %";
    case hlftHours:
        return "@";
    default:
        return std::string();
    }
}

bool AlignedRight(THLEXFieldtype type) {
    return type == hlftInteger || type == hlftFloat || type == hlftHoursDecimal || type == hlftPercentage ||
           type == hlftHours;
}

// Serves data cells and footer cells alike, so a sum appears in the number format of its column.
// The writer evaluates a format when the workbook is closed, so a later change to it reaches every
// cell that uses it.
void ApplyColumnFormat(lxw_format* f, const THLExportField& column, const TConfiguration* settings) {
    const std::string numberFormat = NumberFormat(column.FieldType, settings);
    if (numberFormat.empty()) {
        format_set_num_format(f, "@");
        format_set_align(f, LXW_ALIGN_LEFT);
        return;
    }
    format_set_num_format(f, numberFormat.c_str());
    format_set_align(f, AlignedRight(column.FieldType) ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
    switch (column.FontStyle) {
    case 1:
        format_set_bold(f);
        break;
    case 2:
        format_set_italic(f);
        break;
    case 3:
        format_set_underline(f, LXW_UNDERLINE_SINGLE);
        break;
    case 4:
        format_set_font_strikeout(f);
        break;
    default:
        break;
    }
}

// The amounts named here are calculated from other fields of the current row and need no field of
// their own name. Any other amount is read from its field, and a missing field gives 0.
double CurrencyValue(THLDataSet& ds, const THLExportField& column, THLEXExportObject object) {
    const std::string& name = column.FieldName;
    if (object == hleoProjects && name == "PRICE") return THLExportOptions::CalcPriceExtern(ds).ToDouble();
    if (object == hleoProjects && name == "PRICEPERBILLINGUNIT")
        return THLExportOptions::CalcPricePerBillingUnit(ds).ToDouble();
    if (object == hleoProjectitems && (name == "TOTAL" || name == "TOTAL_PAYABLE" || name == "TOTAL_ACCOUNTABLE")) {
        const Currency quantity = ds.FieldByName("quantity").AsCurrency();
        // With quantity 50 and price 200 a percent item counts 50 * 200 * 0.01 = 100; in any other
        // unit it would be 10000.
        const double f = SameText(ds.FieldByName("itemunit_nr").AsString(), PercentItemUnit) ? 0.01 : 1.0;
        const Currency payable = quantity * ds.FieldByName("price_payable").AsCurrency() * f;
        const Currency accountable = quantity * ds.FieldByName("price_accountable").AsCurrency() * f;
        if (name == "TOTAL") return (accountable - payable).ToDouble();
        return (name == "TOTAL_PAYABLE" ? payable : accountable).ToDouble();
    }
    const THLDBField* field = ds.FindField(name);
    return field ? field->AsCurrency().ToDouble() : 0.0;
}

int Minutes(THLDataSet& ds, const THLExportField& column, THLEXExportObject object) {
    if (object == hleoProjects && column.FieldName == "MINUTESNEEDED") return THLExportOptions::CalcMinutesNeeded(ds);
    const THLDBField* field = ds.FindField(column.FieldName);
    return field ? field->AsInteger() : 0;
}

std::string CellText(THLDataSet& ds, const THLExportField& column, THLEXExportObject object) {
    const THLDBField* field = ds.FindField(column.FieldName);
    if (!field) return std::string();
    const std::string& name = column.FieldName;
    if (object == hleoClients && name == "SALUTATION") {
        const THLDBField* s = ds.FindField("salutation");
        return HLGetSalutationText(s ? s->AsInteger() : 0);
    }
    if (object == hleoClients && name == "CONTACTTYPE") return HLGetContacttypeText(field->AsInteger());
    if ((object == hleoTimes || object == hleoReporttotals) && name == "ACCOUNTMODE")
        return HLGetAccountmodetext(field->AsInteger());
    if ((object == hleoTimes || object == hleoReporttotals) && name == "TIMESTAMPSTATE")
        return HLGetTimestampStateText(field->AsInteger());
    const std::string text = StringReplaceAll(field->AsString(), "\r\n", "\n");
    // Length and cut count UTF-8 characters, so a multi-byte letter at the limit is not split.
    return Utf8Length(text) > MaxCellText ? Utf8Copy(text, 1, MaxCellText) : text;
}

void WriteCell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, THLDataSet& ds, const THLExportField& column,
               THLEXExportObject object, lxw_format* format) {
    const bool hide = column.HideZeroes;
    // A hidden zero becomes a blank cell that still carries the format, and the sum in the footer
    // is the same with or without it.
    const auto number = [&](double value, bool hideZero) {
        if (hideZero && value == 0)
            worksheet_write_blank(ws, row, col, format);
        else
            worksheet_write_number(ws, row, col, value, format);
    };
    const THLDBField* field = ds.FindField(column.FieldName);
    switch (column.FieldType) {
    case hlftInteger:
    case hlftPercentage: {
        double value = 0;
        if (object == hleoProjects && column.FieldName == "BILLINGUNIT")
            value = THLExportOptions::CalcBillingUnit(ds).ToDouble();
        else if (field && column.FieldType == hlftInteger)
            value = static_cast<double>(field->AsLargeInt());
        else if (field)
            value = (field->DataType() == TFieldType::ftFloat || field->DataType() == TFieldType::ftCurrency
                         ? field->AsFloat()
                         : static_cast<double>(field->AsLargeInt())) /
                    100.0;
        number(value, hide);
        break;
    }
    // Zero is written even when HideZeroes is set, since it is the value that shows as "Nein".
    case hlftBoolean:
        // A true Boolean field reads as -1; the format shows "Ja" for 1.
        number(!field                                       ? 0
               : field->DataType() == TFieldType::ftBoolean ? (field->AsBoolean() ? 1 : 0)
                                                            : field->AsInteger(),
               false);
        break;
    case hlftHoursDecimal:
        number(Minutes(ds, column, object) / 60.0, hide);
        break;
    case hlftHours: {
        const std::string text = MinutesToHoursText(Minutes(ds, column, object), false, 0, 0);
        if (text == "0:00" && hide)
            worksheet_write_blank(ws, row, col, format);
        else
            worksheet_write_string(ws, row, col, text.c_str(), format);
        break;
    }
    case hlftFloat:
        number(field ? field->AsFloat() : 0, false);
        break;
    case hlftCurrency:
        number(CurrencyValue(ds, column, object), hide);
        break;
    case hlftDate:
    case hlftDatetime:
    case hlftTime: {
        // TDateTime and the spreadsheet both count days with the time of day as the fraction, and
        // their numbers agree for dates from March 1900 on, so the value needs no conversion. 0
        // stands for no date. hlftDate drops the fraction: 46000.75 becomes 46000, so rows of the
        // same day hold equal values.
        const TDateTime value = field ? field->AsDateTime() : 0;
        if (value <= 0)
            worksheet_write_blank(ws, row, col, format);
        else
            worksheet_write_number(ws, row, col, column.FieldType == hlftDate ? std::floor(value) : value, format);
        break;
    }
    default: {
        const std::string text = CellText(ds, column, object);
        if (text.empty())
            worksheet_write_blank(ws, row, col, format);
        else
            worksheet_write_string(ws, row, col, text.c_str(), format);
    }
    }
}

// A page header or footer text with every "&" of the title written as "&&".
std::string HeaderText(const std::string& text) {
    // A single "&" starts a control code in these texts; "Angebote & Rechnungen" must be stored as
    // "Angebote && Rechnungen" to print as typed.
    return StringReplaceAll(text, "&", "&&");
}

// Frees the workbook (without writing) and removes the temporary file unless it was kept.
// Why a closed workbook cannot be trusted, empty when it is whole. The writer keeps its parts in temporary files
// whose failed writes it does not report (a full disk, a file-size limit), so the finished file is read back:
// every part must come out of the archive in full and every XML part must be well-formed.
std::string IncompleteWorkbookReason(const std::string& file) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    std::string broken;
    std::uint64_t largest = 0;
    if (!archive) {
        broken = "Die Arbeitsmappe ist unvollständig.";
    } else {
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < count && broken.empty(); ++i) {
            const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
            zip_stat_t st;
            if (!name || zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0) {
                broken = "Die Arbeitsmappe ist unvollständig.";
                break;
            }
            // The unpacked size, kept for the file-size check below: the limit applies to the
            // writer's temporary part files, and the largest part shows how close one came to it.
            largest = std::max<std::uint64_t>(largest, st.size);
            const std::string bytes = ZipEntry(archive, name);
            const std::string entry = name;
            const bool xmlPart = EndsText(".xml", entry) || EndsText(".rels", entry);
            // A part cut off while it was written can still be a valid archive entry; an XML part
            // then lacks its closing tags and fails to parse.
            if (bytes.size() != st.size || (xmlPart && !ParseXML(bytes)))
                broken = "Die Arbeitsmappe ist unvollständig (" + entry + ").";
        }
        zip_close(archive);
    }
    if (broken.empty()) return broken;
    // the likely cause, as the system names it
    rlimit limit{};
    // A part that reached the limit, or ended one byte short of it, is taken as cut off by it:
    // with a limit of 1,000,000 bytes that is a largest part of 999,999 bytes or more.
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && largest + 1 >= limit.rlim_cur)
        return std::strerror(EFBIG);
    struct statvfs space {};
    const std::string folder = ExtractFileDir(file);
    if (::statvfs(GetTempDir().c_str(), &space) == 0 && space.f_bavail == 0) return std::strerror(ENOSPC);
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &space) == 0 && space.f_bavail == 0)
        return std::strerror(ENOSPC);
    return broken;
}

// Cleans up on every way out of ExportToExcel, exceptions included. Each member is given up on its
// own: Workbook is set to null just before workbook_close, as a second free would follow
// otherwise, and TempFile is emptied once the rename has succeeded.
struct TWorkbookGuard {
    lxw_workbook* Workbook = nullptr;
    std::string TempFile;
    ~TWorkbookGuard() {
        if (Workbook) {
            lxw_workbook_free(Workbook);
        }
        if (!TempFile.empty()) ::unlink(TempFile.c_str());
    }
};

} // namespace

bool ExportToExcel(THLADConnection& connection, THLDialogOwner owner, const std::string& sheetName,
                   THLExportOptions& options, std::string& fileName, bool silent, THLDataSet* dataSet) {
    // What the caller passed in fileName is overwritten: the proposal comes from the options
    // alone, and without exportfilename it is empty, which leads to the dialog.
    fileName = options.exportfilename.empty()
                   ? std::string()
                   : AddTrailingBackslashNonEmpty(options.exportpath) + options.exportfilename;
    // A name the list sets is only proposed: unless silent, the user chooses the file (and says whether an
    // existing one is replaced). Without any name the dialog asks in silent mode too.
    if (fileName.empty() || !silent) {
        fileName = fileName.empty()
                       ? AddTrailingBackslashNonEmpty(options.exportpath) + HLExcelExportFileName(sheetName)
                       : HLExcelExportFileName(fileName);
        THLExportFileDialogRequest request;
        request.Owner = owner;
        request.Title = "Ausgabedatei festlegen";
        request.Filter = "Microsoft Excel Datei (*.xls;*.xlsx)|*.xls;*.xlsx|Alle Dateien (*.*)|*.*";
        request.DefaultExt = ".xlsx";
        request.OverwritePrompt = true;
        request.WrittenName = &HLExcelExportFileName;
        if (!HLExportShowFileDialog(request, fileName)) return false;
        // Should the dialog return true with an empty name, the workbook goes to a new file in the
        // temporary folder. mkstemps needs the length of the suffix after the X characters, 5 for
        // ".xlsx". The empty file it creates reserves the name until the rename at the end
        // replaces it.
        if (fileName.empty()) {
            std::string pattern = AddTrailingBackslashNonEmpty(GetTempDir()) + "hlexportXXXXXX.xlsx";
            const int fd = ::mkstemps(pattern.data(), 5);
            if (fd < 0) return false;
            ::close(fd);
            fileName = pattern;
        }
    }
    // the workbook's own name (the dialog asked about this file)
    fileName = HLExcelExportFileName(fileName);
    const std::string folder = ExtractFileDir(fileName);
    if (!folder.empty() && !IsDirectory(folder)) {
        if (!silent)
            HLShowErrorMessageOnForm(
                owner, "Der Ordner \"" + folder + "\" ist nicht vorhanden. Die Datei kann nicht angelegt werden.",
                "Export");
        return false;
    }
    // an existing file stays until the new workbook is complete and renamed over it

    std::unique_ptr<TQDHLProgress> progress;
    if (owner) {
        progress = CreateProgressWindow(owner, "Export", 0);
        progress->SetText1("Exportiere nach Excel");
        progress->SetText2("Öffne Datenquelle");
        progress->SetCancelButtonVisible(true);
        progress->Show();
    }
    // Holds the query until the function ends, because ds refers to it. It stays null when the
    // caller brings a data set, whose current row the loop below then moves.
    THLDBQueryPtr ownQuery;
    if (!dataSet) {
        ownQuery = HLDBOpenSql(&connection, options.sqlselect, true);
        if (!ownQuery) return false;
        dataSet = ownQuery.get();
    }
    THLDataSet& ds = *dataSet;
    const std::vector<std::string> columnList = options.ColumnListByOrder();
    if (progress) {
        progress->SetElapsedTimeVisible(true);
        progress->SetText2("Erstelle Excel-Datenblatt");
        progress->SetMax(ds.RecordCount());
    }

    // The name is stored in the caller's options, so a further export with them goes straight to
    // this file. The ".xlt" name is stored even if that file does not exist either; the test
    // before ReadTemplate covers that case.
    if (options.templatefilename.empty()) {
        options.templatefilename = AddTrailingBackslashNonEmpty(HLExportProgramFolder()) + "hltemplate.xltm";
        if (!std::filesystem::exists(options.templatefilename))
            options.templatefilename = AddTrailingBackslashNonEmpty(HLExportProgramFolder()) + "hltemplate.xlt";
    }
    TTemplate templ;
    if (std::filesystem::exists(options.templatefilename)) templ = ReadTemplate(options.templatefilename);

    // a place that takes no file (a folder the user may not write, a full disk) is reported, not raised
    const auto failed = [&](const std::string& reason) {
        if (!silent) HLShowErrorMessageOnForm(owner, HLExportWriteErrorText(fileName, reason), "Export");
        return false;
    };
    // Messages name fileName, while the work is done on target, which can be the file behind a
    // symbolic link. The temporary file lies beside target because a rename works only within one
    // file system.
    const std::string target = HLExportWriteTarget(fileName);
    TWorkbookGuard guard;
    try {
        guard.TempFile = HLExportTempFileBeside(target);
    } catch (const Exception& e) {
        if (!silent) HLShowErrorMessageOnForm(owner, e.what(), "Export");
        return false;
    }
    // All zero leaves the writer's constant-memory mode off. That mode needs the rows in ascending
    // order, but here the template's cells come first and headings and data can go to rows above
    // them.
    lxw_workbook_options wbOptions = {};
    guard.Workbook = workbook_new_opt(guard.TempFile.c_str(), &wbOptions);
    if (!guard.Workbook) throw Exception("Die Arbeitsmappe kann nicht angelegt werden.");
    lxw_workbook* wb = guard.Workbook;
    // A sheet name holds at most 31 characters and must not contain characters such as "/" or ":",
    // so "Zeiten 01/2027" fails the check and the sheet is called "Sheet1".
    std::string name = sheetName.empty() ? "Sheet1" : Utf8Copy(sheetName, 1, 31);
    if (workbook_validate_sheet_name(wb, name.c_str()) != LXW_NO_ERROR) name = "Sheet1";
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.c_str());
    // Written before headings and data, so where both meet in a cell the list's value replaces the
    // template's.
    for (const TTemplateCell& cell : templ.Cells) {
        const auto r = static_cast<lxw_row_t>(cell.Row - 1);
        const auto c = static_cast<lxw_col_t>(cell.Col);
        if (cell.IsNumber)
            worksheet_write_number(ws, r, c, cell.Number, nullptr);
        else
            worksheet_write_string(ws, r, c, cell.Text.c_str(), nullptr);
    }

    const TConfiguration* config = options.UserSettings;
    const bool headerColor = config && config->ExportExcelHeaderColor;
    // All three rows count from 1. With "%DATA%" in row 5 the headings take row 5 and the data
    // start in row 6; without headings the data start in row 5, and headingRow is 0 and not used.
    const int dataRow = templ.DataRow;
    const int headingRow = options.showheader ? dataRow : 0;
    const int firstDataRow = options.showheader ? headingRow + 1 : dataRow;

    // The columns written, in order, each with its format.
    struct TWritten {
        const THLExportField* Column;
        lxw_format* Format;
    };
    // Column points into options.Columns, which must not change until the footer is written;
    // Format belongs to the workbook and is freed with it. The index in this list is the sheet
    // column for headings, cells and footer alike.
    std::vector<TWritten> written;
    lxw_format* headingFormat = workbook_add_format(wb);
    format_set_align(headingFormat, LXW_ALIGN_LEFT);
    if (headerColor) {
        format_set_pattern(headingFormat, LXW_PATTERN_SOLID);
        format_set_bg_color(headingFormat, Lightened(config->ExportExcelHeaderColorValue, 0.8));
        format_set_bold(headingFormat);
    }
    for (const std::string& fieldName : columnList) {
        if (!options.exportguids && HLExportIsIdentifierColumn(fieldName)) continue;
        if (!ds.FindField(fieldName) && !IsComputedExportField(fieldName, options.exportobject)) continue;
        const auto it = options.Columns.find(AnsiUpperCase(fieldName));
        if (it == options.Columns.end() || !it->second->Visible) continue;
        const THLExportField& column = *it->second;
        // Taken from the number of columns kept so far, not from ColumnPos, so skipped columns
        // leave no gap.
        const auto col = static_cast<lxw_col_t>(written.size());
        if (options.showheader)
            worksheet_write_string(ws, static_cast<lxw_row_t>(headingRow - 1), col, column.DisplayName.c_str(),
                                   headingFormat);
        if (column.ColumnWidth > 0) worksheet_set_column(ws, col, col, column.ColumnWidth + 4, nullptr);
        lxw_format* format = workbook_add_format(wb);
        ApplyColumnFormat(format, column, options.UserSettings);
        written.push_back({&column, format});
    }

    int rowCount = 0;
    bool cancelled = false;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (progress) {
            progress->SetText2(Format("Exportiere Daten in Datenblatt (%d / %d)", rowCount + 1, ds.RecordCount()));
            progress->NextStep();
        }
        // The writer counts rows from 0: with firstDataRow 2 the first record goes to index 1,
        // which is sheet row 2.
        const auto row = static_cast<lxw_row_t>(firstDataRow + rowCount - 1);
        for (std::size_t c = 0; c < written.size(); ++c)
            WriteCell(ws, row, static_cast<lxw_col_t>(c), ds, *written[c].Column, options.exportobject,
                      written[c].Format);
        ++rowCount;
        if (progress) {
            progress->ProcessMessages();
            if (progress->GetCanceled()) {
                cancelled = true;
                break;
            }
        }
    }
    if (cancelled) return false; // the guard discards the workbook and its file

    const auto lastCol = static_cast<lxw_col_t>(written.empty() ? 0 : written.size() - 1);
    if (options.showheader && config && config->ExportExcelAutoFilter && !written.empty())
        worksheet_autofilter(ws, static_cast<lxw_row_t>(headingRow - 1), 0, static_cast<lxw_row_t>(headingRow - 1),
                             lastCol);
    if (options.showalternaterowcolors && rowCount > 0 && !written.empty()) {
        lxw_format* shaded = workbook_add_format(wb);
        format_set_pattern(shaded, LXW_PATTERN_SOLID);
        // Without settings 0xC0C0C0 is lightened: each channel becomes 192 + 63 * 0.85 = 245.55,
        // rounded to 246, which gives 0xF6F6F6.
        format_set_bg_color(shaded, Lightened(config ? config->ExportExcelAlternatingColorValue : 0xC0C0C0, 0.85));
        lxw_format* automatic = workbook_add_format(wb);
        // ROW() is the row of the sheet, not of the list, so with headings in row 1 the first data
        // row, row 2, is shaded. As a rule rather than a fixed cell colour, the stripes keep
        // alternating when the rows are sorted.
        std::string even = "=MOD(ROW(),2)=0", odd = "=MOD(ROW(),2)<>0";
        lxw_conditional_format rule = {};
        rule.type = LXW_CONDITIONAL_TYPE_FORMULA;
        rule.value_string = even.data();
        rule.format = shaded;
        // Zero-based and inclusive: with firstDataRow 2 and 3 rows the range is index 1 to 3,
        // sheet rows 2 to 4. The test rowCount > 0 above keeps r2 from falling below r1.
        const auto r1 = static_cast<lxw_row_t>(firstDataRow - 1),
                   r2 = static_cast<lxw_row_t>(firstDataRow + rowCount - 2);
        worksheet_conditional_format_range(ws, r1, 0, r2, lastCol, &rule);
        rule.value_string = odd.data();
        rule.format = automatic;
        worksheet_conditional_format_range(ws, r1, 0, r2, lastCol, &rule);
    }
    if (options.showfooter) {
        const int footerRow = firstDataRow + rowCount;
        for (std::size_t c = 0; c < written.size(); ++c) {
            const THLExportField& column = *written[c].Column;
            // The footer needs a format of its own: underlining the one in written[c] would also
            // underline the data cells that share it.
            lxw_format* format = workbook_add_format(wb);
            ApplyColumnFormat(format, column, options.UserSettings);
            format_set_underline(format, LXW_UNDERLINE_SINGLE);
            if (headerColor) {
                format_set_pattern(format, LXW_PATTERN_SOLID);
                // The writer stores the colour of a solid fill given as background as the pattern's
                // foreground (the colour shown) and the other one as its background.
                format_set_bg_color(format, 0xCDCD67);
                format_set_fg_color(format, Rgb(config->ExportExcelHeaderColorValue));
            }
            const auto col = static_cast<lxw_col_t>(c);
            const auto row = static_cast<lxw_row_t>(footerRow - 1);
            if (column.SumUpInFooter) {
                const std::string letters = ExcelColumnName(static_cast<int>(c));
                // With firstDataRow 2 and 3 rows the footer stands in row 5, and column A gets
                // =SUM(A2:A4).
                const std::string formula = Format("=SUM(%s%d:%s%d)", letters, firstDataRow, letters, footerRow - 1);
                worksheet_write_formula(ws, row, col, formula.c_str(), format);
            } else {
                worksheet_write_blank(ws, row, col, format);
            }
        }
    }
    worksheet_set_selection(ws, 0, 0, 0, 0);
    if (!options.exporttitle.empty()) {
        // "&L" and "&R" start the left and right part, "&B" turns on bold, and "&D" and "&T" stand
        // for the date and time of printing. Only the title is escaped, as these codes must stay
        // as they are.
        const std::string header = "&L&B" + HeaderText(options.exporttitle) + "&R&D &T";
        worksheet_set_header(ws, header.c_str());
    }
    worksheet_set_footer(ws, "&RSeite &P von &N");

    lxw_workbook* closing = guard.Workbook;
    guard.Workbook = nullptr; // workbook_close frees it
    // The workbook file is put together only here, so write errors surface now. The order matters:
    // close, read back, then rename, so that a workbook found incomplete does not take the place
    // of an existing file.
    if (const lxw_error err = workbook_close(closing); err != LXW_NO_ERROR) return failed(lxw_strerror(err));
    if (const std::string reason = IncompleteWorkbookReason(guard.TempFile); !reason.empty()) return failed(reason);
    std::error_code renamed;
    std::filesystem::rename(guard.TempFile, target, renamed);
    if (renamed) return failed(renamed.message());
    guard.TempFile.clear();
    if (progress) progress->ProcessMessages();
    return true;
}

} // namespace hl
