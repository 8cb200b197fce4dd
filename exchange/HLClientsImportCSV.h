#pragma once
// The CSV client import without its dialog: the stored mapping of the target fields to the columns of a delimited
// text file (with the processing commands that cut characters or a word out of a value), the reading of the file
// (a byte-order mark chooses UTF-8 or UTF-16, else Windows-1252), the column names, the preview, the line filter
// and the import itself: every line finds its client by the internal number, the reference, the number or the name
// and writes it with one contact and the target categories, all in one transaction per line, so that a line that
// fails is reported with its line number, leaves no half-written client and the other lines are still imported.
// Every value of the file is a bound parameter.
#include "core/HLDateTime.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// The target fields, in the order of the field list.
enum THLCSVImportTarget : std::uint8_t {
    hlciClientid,
    hlciReference,
    hlciClientname,
    hlciSalutation,
    hlciTitle,
    hlciFirstname,
    hlciLastname,
    hlciVatId,
    hlciAddress1,
    hlciAddress2,
    hlciZip,
    hlciCity,
    hlciState,
    hlciCountry,
    hlciPhone,
    hlciFax,
    hlciEmail,
    hlciWebsite,
    hlciMobile,
    hlciBirthday,
    hlciKeyword,
    hlciComment,
    hlciUserdef1,
    hlciUserdef10 = hlciUserdef1 + 9,
    hlciClient_nr,
};
inline constexpr int kHLCSVImportTargetCount = hlciClient_nr + 1;

// One target field: its caption and identifier, the mapped column (0-based; -1 none) and the processing command
// ("<function>;<a>;<b>": 1 copies b characters from character a, 2 takes word a separated by the character of code
// b; empty: the value as it is).
struct THLCSVImportField {
    std::string Caption, Id;
    int Column = -1;
    std::string Command;
};
// The target fields with their captions and identifiers, unmapped.
std::vector<THLCSVImportField> HLCSVImportFields();
// The value after the processing command.
std::string HLCSVImportApplyCommand(const std::string& value, const std::string& command);
// The text of a file's bytes as UTF-8 lines: a byte-order mark selects UTF-8, UTF-16 LE or BE; without one (or
// after a UTF-8 mark over bytes that are no UTF-8) the bytes are Windows-1252. Lines end at CR LF, LF or CR.
std::vector<std::string> HLCSVImportDecodeLines(const std::string& bytes);

// What an import run did.
struct THLCSVImportResult {
    int New = 0, Changed = 0;
    std::vector<std::string> Errors; // "Zeile <n>: <reason>", n the line of the file from 1
    bool Cancelled = false;
};

class THLClientsImportCSV {
public:
    THLClientsImportCSV();

    // --- the settings (per user, section "ImportClients") -------------------------------------------------------
    bool FieldnamesIncluded = true;
    int Delimiter = 0; // 0 ";", 1 ",", 2 tab
    std::string Filename, FilterText;
    int Filtername = -1; // the filter column
    bool DontDeleteExistingContacts = false;
    std::vector<THLCSVImportField> Fields;
    // The categories every imported client gets (exactly these).
    std::vector<std::string> CategoryNrs;
    void LoadSettings();
    void SaveSettings() const;

    // --- the file ---------------------------------------------------------------------------------------------
    // Reads the named file; false (and the lines kept) when it does not exist or cannot be read.
    bool LoadFile();
    void SetBytes(const std::string& bytes) { Lines = HLCSVImportDecodeLines(bytes); }
    std::vector<std::string> Lines;
    char DelimiterChar() const;
    int FirstDataLine() const { return FieldnamesIncluded ? 1 : 0; }
    // The names of the columns: the first line's fields up to the first empty one, or "Spalte 01" ...
    std::vector<std::string> ColumnNames() const;
    // The fields of the first data line.
    std::vector<std::string> Preview() const;
    // The line (index into Lines) is imported: from the first data line on, not empty, and with a filter column
    // and text its field in that column equals the text, ignoring case.
    bool LineAccepted(std::size_t line) const;
    int CountedLines() const;
    int DataLines() const;
    // "Datensätze: 3", or "Datensätze: 2 / 3" when the filter leaves lines out.
    std::string RecordCountText() const;
    // A target's value of a line: the mapped field without its doubled quotes, trimmed, after the command.
    std::string Value(const std::string& line, int target) const;
    // "&Importieren" can run: lines and a preview with a field.
    bool CanImport() const { return !Lines.empty() && !Preview().empty(); }

    // --- the import ---------------------------------------------------------------------------------------------
    // Imports every accepted line. progress(line, last) answers false to cancel (the import stops after the line).
    THLCSVImportResult Import(THLADConnection& connection,
                              const std::function<bool(int line, int last, const std::string& name)>& progress = {});
    // The dialog's run: the question with the counted lines, the import, then the end message (with the lines that
    // failed); none after a cancel. False when the question was declined.
    bool Execute(THLADConnection& connection,
                 const std::function<bool(int line, int last, const std::string& name)>& progress = {});

private:
    // The clients this run created (identifiers in capitals) and the numbers it gave them.
    struct TImportRun {
        std::set<std::string> Created;
        std::set<int> Numbers;
    };
    void ImportLine(THLADConnection& connection, const std::string& line, int& running, THLCSVImportResult& result,
                    TImportRun& run);
};

} // namespace hl
