// The options of a spreadsheet export, its columns, the computed column names and the price and minute
// computations of project rows.
#include "exchange/HLFuncsExport.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdStringHelpers.h"
#include "platform/HLFileContent.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace hl {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& HLExportFieldtypeNames() {
    static const std::vector<std::string> names = {"Automatisch",     "Text",    "Integerwert", "Fließkommawert",
                                                   "Währung",         "Datum",   "Datum/Zeit",  "Zeit",
                                                   "Stunden dezimal", "Ja/Nein", "Prozent",     "Stunden"};
    return names;
}

THLExportOptions::THLExportOptions() : exportpath(AddTrailingBackslashNonEmpty(GetDesktopDir())) {}

// The upper-cased name is the key in Columns, so "Price" and "PRICE" address the same entry and a
// later call replaces the earlier one. Code that looks up Columns directly must use the upper-case
// form.
THLExportField& THLExportOptions::AddColumn(const std::string& fieldName, const std::string& displayName, bool visible,
                                            bool sumUp, int width, THLEXFieldtype fieldType, bool headerIsWeekDay) {
    auto field = std::make_unique<THLExportField>();
    field->FieldName = AnsiUpperCase(fieldName);
    field->DisplayName = displayName;
    field->FieldType = fieldType;
    field->Visible = visible;
    field->SumUpInFooter = sumUp;
    field->ColumnWidth = width;
    // The size is read before the insertion, so the first column gets position 0 and the second 1.
    field->ColumnPos = static_cast<std::int32_t>(Columns.size());
    field->HeaderIsWeekDay = headerIsWeekDay;
    // The reference is taken before the move because field is null afterwards; the object itself
    // stays where it is on the heap.
    THLExportField& result = *field;
    Columns[result.FieldName] = std::move(field);
    return result;
}

// Columns is keyed by name, so a position is found by scanning. The result is null when no column
// has that position, and the object stays owned by Columns.
THLExportField* THLExportOptions::GetColumnByOrder(int columnPos) const {
    for (const auto& [name, field] : Columns)
        if (field->ColumnPos == columnPos) return field.get();
    return nullptr;
}

// Asks for each position from 0 to the column count minus one and skips those without a column.
// Visible is not tested, so hidden columns are listed too.
std::vector<std::string> THLExportOptions::ColumnListByOrder() const {
    std::vector<std::string> names;
    for (int i = 0; i < static_cast<int>(Columns.size()); ++i)
        if (const THLExportField* field = GetColumnByOrder(i)) names.push_back(field->FieldName);
    return names;
}

// The answer depends on the export object: "price" is computed for hleoProjects but not for
// hleoProjectitems. New table entries must be in upper case, since they are compared with the
// upper-cased name.
bool IsComputedExportField(const std::string& name, THLEXExportObject exportObject) {
    static const std::vector<std::pair<THLEXExportObject, std::vector<std::string>>> computed = {
        {hleoProjects, {"MINUTESNEEDED", "PRICE", "PRICEPERBILLINGUNIT", "BILLINGUNIT"}},
        {hleoProjectitems, {"TOTAL", "TOTAL_PAYABLE", "TOTAL_ACCOUNTABLE"}},
        {hleoReporttotals, {"TOTALMINUTESNEEDED", "TOTALPRICEEXTERN", "TOTALPRICEINTERN"}},
    };
    const std::string upper = AnsiUpperCase(name);
    for (const auto& [object, names] : computed)
        if (object == exportObject)
            for (const std::string& n : names)
                if (n == upper) return true;
    return false;
}

bool HLExportIsIdentifierColumn(const std::string& name) {
    // The length test must come first, otherwise size() - 3 would wrap around for short names.
    // "user_nr" matches, "NR" does not.
    return name.size() >= 3 && AnsiUpperCase(name.substr(name.size() - 3)) == "_NR";
}

namespace {

// The billing unit and price per unit of a project row by its account mode and price sources.
struct TBillingRate {
    // This unit and the default price remain in force when ChooseRate finds no matching account
    // mode or price source.
    int Unit = 60;
    Currency Price;
};

// The fallback stands in only for a field missing from the data set; a field that is present is
// read through AsInteger, whatever it holds.
int IntOr(THLDataSet& ds, const std::string& name, int fallback) {
    const THLDBField* f = ds.FindField(name);
    return f ? f->AsInteger() : fallback;
}

Currency CurrencyOr(THLDataSet& ds, const std::string& name, Currency fallback) {
    const THLDBField* f = ds.FindField(name);
    return f ? f->AsCurrency() : fallback;
}

// With `lenient` the project's unit, price and source may come from the names without "P" (minutes only).
TBillingRate ChooseRate(THLDataSet& ds, bool lenient) {
    TBillingRate rate;
    // Rates are read only for account mode 2; other rows leave with unit 60 and the default price.
    if (ds.FieldByName("accountmode").AsInteger() != 2) return rate;
    const bool hasP = ds.FindField("GetPriceFromP") != nullptr;
    // Strict callers must have checked that GetPriceFromP exists. A lenient call falls back to
    // GetPriceFrom, and without that field to source 0, the project.
    const int source = (hasP || !lenient) ? ds.FieldByName("GetPriceFromP").AsInteger() : IntOr(ds, "GetPriceFrom", 0);
    int userUnit = IntOr(ds, "BillingUnitUser", 60);
    // Only the user's unit is corrected here. Project and MP units pass through as stored, which
    // is why the code dividing by Unit tests it again.
    if (userUnit <= 0) userUnit = 60;
    const Currency userPrice = CurrencyOr(ds, "PricePerBillingUnitUser", Currency());
    auto project = [&](TBillingRate& r) {
        // BillingUnitP decides for both values, so unit and price come from the same set of
        // fields.
        if (lenient && !ds.FindField("BillingUnitP")) {
            r.Unit = IntOr(ds, "BillingUnit", 60);
            r.Price = CurrencyOr(ds, "PricePerBillingUnit", Currency());
        } else {
            r.Unit = ds.FieldByName("BillingUnitP").AsInteger();
            r.Price = ds.FieldByName("PricePerBillingUnitP").AsCurrency();
        }
    };
    switch (source) {
    case 0:
        project(rate);
        break;
    case 1:
        // Source 1 can pass the choice on: GetPriceFromMP 2 selects the user's rate, other values
        // the MP fields.
        if (ds.FieldByName("GetPriceFromMP").AsInteger() == 2) {
            rate.Unit = userUnit;
            rate.Price = userPrice;
        } else {
            rate.Unit = ds.FieldByName("BillingUnitMP").AsInteger();
            rate.Price = ds.FieldByName("PricePerBillingUnitMP").AsCurrency();
        }
        break;
    case 2:
        rate.Unit = userUnit;
        rate.Price = userPrice;
        break;
    default:
        break;
    }
    return rate;
}

// Round mode 1 lifts the minutes to the next full billing unit: 61 minutes at unit 15 give 15 *
// (75 / 15) = 75, while 60 stay 60. Zero or negative minutes are returned unchanged.
int RoundedMinutes(THLDataSet& ds, const TBillingRate& rate) {
    const int minutes = ds.FieldByName("minutesneeded").AsInteger();
    if (ds.FieldByName("accountmode").AsInteger() == 2 && rate.Unit > 0 &&
        ds.FieldByName("roundmode").AsInteger() == 1 && minutes > 0)
        return rate.Unit * ((minutes + rate.Unit - 1) / rate.Unit);
    return minutes;
}

bool Has(THLDataSet& ds, const char* name) {
    return ds.FindField(name) != nullptr;
}

} // namespace

Currency THLExportOptions::CalcPriceExtern(THLDataSet& adsSQL) {
    if (!Has(adsSQL, "accountmode") || !Has(adsSQL, "roundmode") || !Has(adsSQL, "GetPriceFromP")) return Currency();
    const TBillingRate rate = ChooseRate(adsSQL, false);
    // Must precede the division by rate.Unit below.
    if (adsSQL.FieldByName("accountmode").AsInteger() != 2 || rate.Unit <= 0) return Currency();
    const int minutes = RoundedMinutes(adsSQL, rate);
    // Timestamp state 1 yields no price; a data set without the field counts as state 0.
    if (IntOr(adsSQL, "timestampstate", 0) == 1) return Currency();
    // minutes / unit * price, rounded to the Currency step (ties to even) in one step on the raw value.
    const double raw = static_cast<double>(minutes) / rate.Unit * static_cast<double>(rate.Price.Raw());
    Currency amount = Currency::FromRaw(static_cast<std::int64_t>(std::nearbyint(raw)));
    // Round mode 2 rounds the amount instead of the minutes, up to a multiple of the unit price.
    // With a raw price of 500 and 90 minutes at unit 60 the amount is 750, (750 + 499) / 500 is 2,
    // and the result 1000. The test for a positive price also keeps the division from dividing by
    // zero.
    if (adsSQL.FieldByName("roundmode").AsInteger() == 2 && amount.Raw() > 0 && rate.Price.Raw() > 0) {
        const std::int64_t p = rate.Price.Raw();
        amount = Currency::FromRaw(p * ((amount.Raw() + p - 1) / p));
    }
    return amount;
}

// Accepts rows with either price source field, hence the lenient rate. Unlike CalcPriceExtern it
// ignores timestampstate.
int THLExportOptions::CalcMinutesNeeded(THLDataSet& adsSQL) {
    if (!Has(adsSQL, "accountmode") || !Has(adsSQL, "roundmode") ||
        (!Has(adsSQL, "GetPriceFromP") && !Has(adsSQL, "GetPriceFrom")))
        return 0;
    return RoundedMinutes(adsSQL, ChooseRate(adsSQL, true));
}

Currency THLExportOptions::CalcPricePerBillingUnit(THLDataSet& adsSQL) {
    if (!Has(adsSQL, "accountmode") || !Has(adsSQL, "GetPriceFromP")) return Currency();
    return ChooseRate(adsSQL, false).Price;
}

// The unit is a whole number wrapped as Currency: 45 becomes the amount 45. Rows with an account
// mode other than 2 report 60.
Currency THLExportOptions::CalcBillingUnit(THLDataSet& adsSQL) {
    if (!Has(adsSQL, "accountmode") || !Has(adsSQL, "GetPriceFromP")) return Currency();
    return Currency::FromInt(ChooseRate(adsSQL, false).Unit);
}

// Turns a zero-based index into letters: 0 is A, 25 is Z, 26 is AA. The old limit ends at 255,
// which is IV.
std::string ExcelColumnName(int index, bool oldLimits) {
    if (oldLimits && index > 255) throw Exception("Excel unterstützt nur 256 Spalten");
    if (index < 0) throw Exception("Ungültige Spaltennummer");
    std::string letters;
    // There is no zero digit, so 1 is subtracted before each division. Index 27 starts with n =
    // 28: 27 % 26 gives B, then n = 1 gives A, together AB.
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

namespace {

// The search resumes behind the inserted text, so a replacement is never scanned again. The
// searched text must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string ConvertExcelNumberFormat(const std::string& format) {
    if (format.empty()) return format;
    std::string f = format;
    // Longer patterns come first, because TT would turn TTT into "ddT". Rot must become red in
    // this pass, since the first number pattern below expects "[red]".
    for (const auto& [from, to] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"TTTT", "dddd"}, {"TTT", "ddd"}, {"TT", "dd"}, {"JJJJ", "yyyy"}, {"JJ", "yy"}, {"Rot", "red"}})
        ReplaceAll(f, from, to);
    // The thousands patterns first: after "0,00" -> "0.00" they could no longer be recognised.
    for (const auto& [from, to] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"#.##0,00;[red]-#.##0,00", "#,##0.00;[red]-#,##0.00"},
             {"#.##0,00", "#,##0.00"},
             {"0,00 \"h\"", "0.00 \"h\""},
             {"0,00", "0.00"},
             {"0,??", "0.??"}})
        ReplaceAll(f, from, to);
    return f;
}

void GetInstalledExcelVersions(std::string& text) {
    (void)text; // no spreadsheet application registry on this system
}

std::string HLExportWriteErrorText(const std::string& fileName, const std::string& reason) {
    return "Die Datei \"" + fileName + "\" kann nicht geschrieben werden: " + reason;
}

std::string HLExportTempFileBeside(const std::string& target) {
    std::string folder = ExtractFileDir(target);
    // A bare file name has no folder part, so the current directory is used.
    if (folder.empty()) folder = ".";
    const std::string extension = std::filesystem::path(target).extension().string();
    std::string pattern = folder + "/.hlexportXXXXXX" + extension;
    // The six X are overwritten in place, so pattern then holds the real name. The suffix length
    // tells mkstemps to leave the extension alone.
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(extension.size()));
    if (fd < 0) throw Exception(HLExportWriteErrorText(target, std::strerror(errno)));
    // the permissions a file made in place would have (mkstemps makes it private)
    ::fchmod(fd, HLUserFileMode());
    ::close(fd);
    // The file now exists, empty and closed; the caller has to fill it and then move or remove it.
    return pattern;
}

std::string HLExportWriteTarget(const std::string& fileName) {
    std::error_code ec;
    // For a symbolic link the path it leads to is returned, so that replacing the file does not
    // replace the link. If the link cannot be resolved, the given name is kept.
    if (!std::filesystem::is_symlink(fileName, ec)) return fileName;
    const std::filesystem::path target = std::filesystem::weakly_canonical(fileName, ec);
    return ec ? fileName : target.string();
}

// "report" and "report.xls" both become "report.xlsx". A name that is nothing but an extension
// counts as a base name, so ".xls" becomes ".xls.xlsx".
std::string HLExcelExportFileName(const std::string& name) {
    for (const std::string_view ext : {std::string_view(".xlsx"), std::string_view(".xls")})
        if (name.size() > ext.size() && EndsText(ext, name)) return name.substr(0, name.size() - ext.size()) + ".xlsx";
    return name + ".xlsx";
}

std::string HLCSVExportFileName(const std::string& name) {
    constexpr std::string_view ext = ".csv";
    return name.size() > ext.size() && EndsText(ext, name) ? name : name + std::string(ext);
}

// Follows the Linux link to the running executable, so the result does not depend on the current
// directory. It is empty when the link cannot be read.
std::string HLExportProgramFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

namespace {
// Holds the one dialog shared by the three functions below. As a local static it is created on
// first use, even if that happens during program start.
THLExportFileDialog& FileDialog() {
    static THLExportFileDialog dialog;
    return dialog;
}
} // namespace

void HLSetExportFileDialog(THLExportFileDialog dialog) {
    FileDialog() = std::move(dialog);
}

bool HLExportFileDialogInstalled() {
    return static_cast<bool>(FileDialog());
}

bool HLExportShowFileDialog(const THLExportFileDialogRequest& request, std::string& fileName) {
    // Without a dialog the call counts as confirmed and fileName stays as the caller set it.
    if (!FileDialog()) return true;
    return FileDialog()(request, fileName);
}

} // namespace hl
