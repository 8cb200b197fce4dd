// The CSV export of a query: one line of upper-case column names, one line per row, Windows-1252, CR LF.
#include "exchange/HLFuncsExport.h"

#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLProgress.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace hl {

namespace {

// Numbers and dates are our own texts; any other value may be what somebody typed.
bool IsOurOwnText(TFieldType type) {
    return IsDateTimeFieldType(type) || type == TFieldType::ftInteger || type == TFieldType::ftLargeint ||
           type == TFieldType::ftBoolean || type == TFieldType::ftFloat || type == TFieldType::ftCurrency;
}

bool IsQuotedKind(TFieldType type) {
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return true;
    default:
        return false;
    }
}

// The field's ordinary text under the program's regional settings.
std::string FieldText(const THLDBField& field) {
    if (field.IsNull()) return std::string();
    switch (field.DataType()) {
    case TFieldType::ftFloat:
        return FloatToStr(field.AsFloat());
    case TFieldType::ftCurrency:
        return CurrToStr(field.AsCurrency());
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return DateTimeToStr(field.AsDateTime());
    default:
        return field.AsString();
    }
}

// Each value followed by the separator, then the line's last character removed.
std::string JoinLine(const std::vector<std::string>& values, const std::string& separator) {
    std::string line;
    for (const std::string& v : values) line += v + separator;
    if (!line.empty()) line.pop_back();
    return line;
}

// The system's reason of the last failed file operation.
std::string LastReason() {
    return errno != 0 ? std::strerror(errno) : "Schreibfehler";
}

// The characters of the text that the file's code page (Windows-1252) cannot hold, each once, in the order met.
void NoteUnwritable(const std::string& text, std::vector<std::string>& unwritable) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length =
            std::min<std::size_t>(static_cast<std::size_t>(Utf8LeadLength(text[i])), text.size() - i);
        const std::string character = text.substr(i, length);
        i += length;
        if (character == "?" || Utf8ToLatin1(character) != "?") continue;
        if (std::find(unwritable.begin(), unwritable.end(), character) == unwritable.end())
            unwritable.push_back(character);
    }
}

void WriteLine(std::ofstream& out, const std::string& line, const std::string& fileName,
               std::vector<std::string>& unwritable) {
    NoteUnwritable(line, unwritable);
    const std::string bytes = Utf8ToLatin1(line) + "\r\n";
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw Exception(HLExportWriteErrorText(fileName, LastReason()));
}

// Removes the file being written unless it was put in place.
struct TTempFileGuard {
    std::string File;
    ~TTempFileGuard() {
        if (!File.empty()) ::unlink(File.c_str());
    }
};

} // namespace

std::string HLCSVCell(const std::string& text, bool quoted, bool guardFormula) {
    std::string out;
    if (quoted) out += '"';
    if (guardFormula && !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        out += '\'';
    if (!quoted) return out + text;
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\"\"";
            break;
        case '\n':
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    out += '"';
    return out;
}

bool ExportDatasetToCSV(THLDialogOwner owner, THLDataSet& query, const std::string& tableName, std::string& fileName,
                        const std::string& separator, bool withHeading, bool exportGuids, bool silent,
                        bool guardFormulas) {
    if (fileName.empty()) fileName = ChangeFileExt(tableName.empty() ? "ausgabe.csv" : tableName, ".csv");
    if (!silent) {
        THLExportFileDialogRequest request;
        request.Owner = owner;
        request.Title = "Ausgabedatei eingeben";
        request.Filter = "Textdateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*";
        request.DefaultExt = ".csv";
        request.WrittenName = &HLCSVExportFileName;
        if (!HLExportShowFileDialog(request, fileName)) return false;
    }
    std::unique_ptr<TQDHLProgress> progress;
    if (owner) {
        progress = CreateProgressWindow(owner, "Export", 0);
        progress->SetText1("Exportiere nach CSV");
        progress->SetText2("Öffne Datenquelle");
        progress->SetCancelButtonVisible(true);
        progress->Show();
    }
    // written beside the target and renamed into place: a failure leaves no half file
    const std::string target = HLExportWriteTarget(fileName);
    TTempFileGuard temp{HLExportTempFileBeside(target)};
    errno = 0;
    std::ofstream out(temp.File, std::ios::binary | std::ios::trunc);
    if (!out) throw Exception(HLExportWriteErrorText(fileName, LastReason()));

    std::vector<int> included;
    for (int i = 0; i < query.FieldCount(); ++i)
        if (exportGuids || !HLExportIsIdentifierColumn(query.Fields(i).FieldName())) included.push_back(i);
    std::vector<std::string> values, unwritable;
    if (withHeading) {
        for (const int i : included) values.push_back(AnsiUpperCase(query.Fields(i).FieldName()));
        WriteLine(out, JoinLine(values, separator), fileName, unwritable);
    }
    if (progress) {
        progress->SetMax(query.RecordCount());
        progress->SetPosition(1);
    }
    bool cancelled = false;
    for (query.First(); !query.Eof(); query.Next()) {
        if (progress) {
            progress->SetText1(Format("Exportiere %d / %d", progress->Position(), progress->Max()));
            progress->ProcessMessages();
        }
        values.clear();
        for (const int i : included) {
            const THLDBField& f = query.Fields(i);
            const std::string text = FieldText(f);
            values.push_back(HLCSVCell(text, IsQuotedKind(f.DataType()), guardFormulas && !IsOurOwnText(f.DataType())));
        }
        WriteLine(out, JoinLine(values, separator), fileName, unwritable);
        if (progress) {
            progress->NextStep();
            if (progress->GetCanceled()) {
                cancelled = true;
                break;
            }
        }
    }
    errno = 0;
    out.close();
    if (!out) throw Exception(HLExportWriteErrorText(fileName, LastReason()));
    // A cancelled export keeps the rows written so far only where they replace no file: an earlier complete
    // export is worth more than a part of the new one. Either way it does not report a complete file.
    std::error_code ec;
    if (cancelled && std::filesystem::exists(std::filesystem::symlink_status(fileName, ec))) return false;
    std::error_code renamed;
    std::filesystem::rename(temp.File, target, renamed);
    if (renamed) throw Exception(HLExportWriteErrorText(fileName, renamed.message()));
    temp.File.clear();
    // The file's code page is Windows-1252: the user learns which characters stand in it as "?".
    if (!unwritable.empty() && !silent) {
        std::string list;
        for (std::size_t n = 0; n < unwritable.size() && n < 20; ++n) list += (n ? " " : "") + unwritable[n];
        if (unwritable.size() > 20) list += " ...";
        HLShowInfoMessage("Die Datei\n\n" + fileName + "\n\nwurde im Zeichensatz Windows-1252 geschrieben. " +
                              std::to_string(unwritable.size()) +
                              " Zeichen gibt es darin nicht; sie stehen in der Datei als \"?\":\n\n" + list,
                          "CSV-Export");
    }
    return !cancelled;
}

bool ExportSQLToCSV(THLADConnection& connection, THLDialogOwner owner, const std::string& tableName,
                    const std::string& sql, std::string& fileName, const std::string& separator, bool withHeading,
                    bool exportGuids, bool silent, bool guardFormulas) {
    THLDBQueryPtr query = HLDBOpenSql(&connection, sql, true);
    if (!query) return false;
    return ExportDatasetToCSV(owner, *query, tableName, fileName, separator, withHeading, exportGuids, silent,
                              guardFormulas);
}

} // namespace hl
