#pragma once
// The building blocks of the XML data files: the header lines, saving the collected text as a plain file or a
// zip archive holding it, and new identifiers for the records of a file so that it can be imported next to the
// originals. The lines are UTF-8 text; the file holds them in the encoding its declaration names.
#include "core/qdHLProgress.h"

#include <string>
#include <vector>

namespace hl {

// The encoding a data file is written in. UTF-8 is the default; Latin-1 writes ISO-8859-1 bytes and every
// character outside it as a character reference, so that nothing is lost either way.
enum class TXMLFileEncoding { Utf8, Latin1 };

// The date and time formats the header names.
inline constexpr const char* XMLHeaderDateFormat = "YYYYMMDD";
inline constexpr const char* XMLHeaderTimeFormat = "HHMMSS";

// The XML declaration, the settings instruction and, with a root name, the root's opening tag.
std::vector<std::string> XMLCreateHeader(const std::string& rootName, bool base64,
                                         TXMLFileEncoding encoding = TXMLFileEncoding::Utf8);

// Writes the lines (CR LF after each) to the file, or with zip into a zip archive of that name holding one
// deflated entry: the name with the extension ".xml". With newGuids the identifiers of the records of the
// tables are replaced first (XMLRegenerateGUIDsInText). True when written; an error is shown ("Fehler beim
// Datenexport") and gives false.
bool XMLSaveToFile(std::vector<std::string> lines, const std::string& fileName, bool zip, TQDHLProgress* progress,
                   const std::string& tableNames, bool newGuids, TXMLFileEncoding encoding = TXMLFileEncoding::Utf8);
// The bytes of a UTF-8 text in the encoding (Latin-1: characters beyond it as character references).
std::string XMLEncodeText(const std::string& text, TXMLFileEncoding encoding);

// The names of a list separated by ";", each optionally in double quotes.
std::vector<std::string> XMLSplitTableNames(const std::string& tableNames);
// The key column of a table's records: the upper-case table name, a trailing "S" removed except for "TIMES" and
// "PROJECTPROGRESS", then "_NR" ("clients" -> "CLIENT_NR", "times" -> "TIMES_NR").
std::string XMLKeyColumn(const std::string& tableName);

// Gives every record of the named tables a new identifier and replaces each old identifier in the whole text
// (case ignored), so that references in other tables follow. The table element is the root itself or a child of
// the root, named t or t + "s". Raises on a text that does not parse.
void XMLRegenerateGUIDsInText(std::string& text, const std::string& tableNames);
// The same for a file, which is written back in its encoding; an error is shown ("Neue Primärschlüssel
// erzeugen") and gives false.
bool XMLRegenerateGUIDs(const std::string& tableNames, const std::string& fileName);

} // namespace hl
