#pragma once
// The list exports: the options of a spreadsheet export with its columns, the computed columns of project rows,
// the workbook writer (ExportToExcel), the CSV writer (ExportSQLToCSV, ExportDatasetToCSV) and their file-name
// helpers. Main thread only; every database read goes through the connection the caller passes.
#include "core/HLCurrency.h"
#include "core/HLHook.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreDataSet.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class TConfiguration;

class THLADConnection;

enum THLEXFilenameNotation : std::uint8_t { fnStandard, fnDaterange, fnProjectname };

enum THLEXFieldtype : std::uint8_t {
    hlftAuto,
    hlftString,
    hlftInteger,
    hlftFloat,
    hlftCurrency,
    hlftDate,
    hlftDatetime,
    hlftTime,
    hlftHoursDecimal,
    hlftBoolean,
    hlftPercentage,
    hlftHours
};

enum THLEXExportObject : std::uint8_t {
    hleoClients,
    hleoProjects,
    hleoTodos,
    hleoTimes,
    hleoProjectitems,
    hleoHistory,
    hleoInvoices,
    hleoQuotes,
    hleoInvoiceReminders,
    hleoUsers,
    hleoContacts,
    hleoReporttotals,
    hleoWorktimetotals,
    hleoWorktimestamps,
    hleoWorktimeSummary,
    hleoVacationrequests
};

enum THLEXExportType : std::uint8_t { hletExcel, hletCSV, hletXML };

// The German names of the column types as the options dialog lists them (index = value).
const std::vector<std::string>& HLExportFieldtypeNames();

// One column of a spreadsheet export.
class THLExportField {
public:
    std::string FieldName; // upper case; the key of the column in its options
    std::string DisplayName;
    THLEXFieldtype FieldType = hlftAuto;
    bool Visible = true;
    std::int32_t FontStyle = 0; // 0 normal, 1 bold, 2 italic, 3 underlined, 4 struck through
    std::uint32_t FontColor = 0;
    std::uint32_t ColorBackground = 0;
    bool SumUpInFooter = false;
    long double FooterTotal = 0;
    std::string CustomFormat;
    std::int32_t ColumnWidth = 0;
    std::int32_t ColumnPos = 0;
    bool HideZeroes = true;
    bool HeaderIsWeekDay = false;
};

// The description of one spreadsheet export that a list fills.
class THLExportOptions {
public:
    // exportpath: the desktop folder with a trailing separator (empty when there is none).
    THLExportOptions();

    std::string exportfilename;
    std::string exportpath;
    std::string exporttitle;
    bool showheader = true;
    bool showfooter = true;
    bool showalternaterowcolors = true;
    bool exportguids = false;
    std::uint32_t alternaterowcolor = 0;
    std::string templatefilename;
    THLEXFilenameNotation filenamenotation = fnStandard;
    THLEXExportObject exportobject = hleoClients;
    THLEXExportType exporttype = hletExcel;
    std::vector<std::string>* slSelectedGuids = nullptr; // not owned
    // The columns by upper-case field name; the map's order is not the column order (see ColumnPos).
    std::map<std::string, std::unique_ptr<THLExportField>> Columns;
    std::string sqlselect;
    std::string SettingsGUID;
    // The settings of the user the workbook is made for (his window's): his export number formats and header colour;
    // none: the default formats, no header colour. Not owned.
    const TConfiguration* UserSettings = nullptr;

    // A new column stored under the upper-cased name, replacing a column of that name. Its ColumnPos is the
    // number of columns held before the call, the replaced one included.
    THLExportField& AddColumn(const std::string& fieldName, const std::string& displayName, bool visible, bool sumUp,
                              int width, THLEXFieldtype fieldType, bool headerIsWeekDay = false);
    // The first column (in the map's order) at that position; null when no column has it.
    THLExportField* GetColumnByOrder(int columnPos) const;
    // The field names in ColumnPos order (positions that no column has are skipped).
    std::vector<std::string> ColumnListByOrder() const;

    // Computations on the current row of a project data set (fields looked up without regard to case).
    static Currency CalcPriceExtern(THLDataSet& adsSQL);
    static int CalcMinutesNeeded(THLDataSet& adsSQL);
    static Currency CalcPricePerBillingUnit(THLDataSet& adsSQL);
    static Currency CalcBillingUnit(THLDataSet& adsSQL);
};

// Whether a column name counts as present for an export object although the data has no such field.
bool IsComputedExportField(const std::string& name, THLEXExportObject exportObject);
// True when the last three characters of the name, in upper case, are "_NR".
bool HLExportIsIdentifierColumn(const std::string& name);

// The folder of the running program (templates live there); empty when it cannot be found.
std::string HLExportProgramFolder();

// The text of a file that could not be written: "Die Datei "<file>" kann nicht geschrieben werden: <reason>".
std::string HLExportWriteErrorText(const std::string& fileName, const std::string& reason);
// A new empty file beside the target, with the target's extension and the usual permissions, that the writer fills
// and renames into place when complete, so that a failure leaves no half file. Raises HLExportWriteErrorText
// with the system's reason when the folder takes no file.
std::string HLExportTempFileBeside(const std::string& target);
// The file a writer replaces for the name: the file a symbolic link of that name points to (so that the link stays
// and its file gets the new contents), else the name itself.
std::string HLExportWriteTarget(const std::string& fileName);
// The workbook's file for a chosen name: the name with ".xlsx" added, or put in the place of a ".xlsx" or ".xls"
// it ends in (in any case). A dot elsewhere in the name is part of it ("Zeiten 01.01.2027" -> "Zeiten
// 01.01.2027.xlsx").
std::string HLExcelExportFileName(const std::string& name);
// The text file's name for a chosen name: the name as it is when it ends in ".csv" (in any case), else with ".csv"
// added; a dot elsewhere in the name is part of it ("bericht.2024" -> "bericht.2024.csv").
std::string HLCSVExportFileName(const std::string& name);

// --- the file dialogs of the exports ------------------------------------------------------------------------
struct THLExportFileDialogRequest {
    THLDialogOwner Owner = nullptr;
    bool Save = true;
    std::string Title;
    std::string Filter;
    std::string DefaultExt;
    std::string InitialDir;
    bool OverwritePrompt = false;
    // The file the export writes for the name chosen, when it is not that name itself (the kind's extension is
    // added or put in place of another): the dialog asks about replacing that file and returns its name.
    // None: the chosen name is the file written.
    std::optional<THLHook<std::string(const std::string&)>> WrittenName;
};
// Asks for a file: true with the chosen name in fileName, false when cancelled. The desktop installs its
// dialog; without one the proposed name is taken as it is (true).
using THLExportFileDialog = std::function<bool(const THLExportFileDialogRequest&, std::string& fileName)>;
void HLSetExportFileDialog(THLExportFileDialog dialog);
bool HLExportFileDialogInstalled();
bool HLExportShowFileDialog(const THLExportFileDialogRequest& request, std::string& fileName);

// --- CSV -----------------------------------------------------------------------------------------------------
// Runs the SQL on the connection and writes every row as a line of the file (Windows-1252, CR LF after every
// line). True when the whole file was written; false when the file dialog or the progress was cancelled (a
// cancelled export leaves a file that was there as it was, and otherwise the rows written so far). Database and file
// errors raise. guardFormulas: a value that is no number or date and begins like a spreadsheet formula is written with
// a leading "'" (HLCSVCell).
bool ExportSQLToCSV(THLADConnection& connection, THLDialogOwner owner, const std::string& tableName,
                    const std::string& sql, std::string& fileName, const std::string& separator, bool withHeading,
                    bool exportGuids, bool silent, bool guardFormulas = true);
bool ExportDatasetToCSV(THLDialogOwner owner, THLDataSet& query, const std::string& tableName, std::string& fileName,
                        const std::string& separator, bool withHeading, bool exportGuids, bool silent,
                        bool guardFormulas = true);
// One cell of a CSV line, the one form every CSV writer uses. quoted: in double quotes, quotes doubled, line feeds
// dropped, CR and TAB written as the two characters "\r" and "\t". guardFormula: a text that begins with "=", "+",
// "-", "@", a TAB or a CR gets a leading "'", so that a spreadsheet program shows it instead of evaluating it.
std::string HLCSVCell(const std::string& text, bool quoted, bool guardFormula);

// --- workbooks -----------------------------------------------------------------------------------------------
// The spreadsheet application's limits of the old format (256 columns, 65,536 rows, texts of 1,024
// characters) apply only with oldLimits, which no application registry of this system sets.
// The column letters of a zero-based index: A .. Z, AA .. ZZ, AAA and on. With oldLimits an index above 255
// raises "Excel unterstützt nur 256 Spalten".
std::string ExcelColumnName(int index, bool oldLimits = false);
// A number format in German notation in the notation that the workbook format stores.
std::string ConvertExcelNumberFormat(const std::string& format);
// The installed spreadsheet versions, one line each: none on this system (the text stays as it is).
void GetInstalledExcelVersions(std::string& text);

// Writes the rows of the data set (or of options.sqlselect run on the connection when dataSet is null) into a
// new ".xlsx" workbook as the options describe. True when the workbook was saved; fileName then holds its path.
bool ExportToExcel(THLADConnection& connection, THLDialogOwner owner, const std::string& sheetName,
                   THLExportOptions& options, std::string& fileName, bool silent, THLDataSet* dataSet);

} // namespace hl
