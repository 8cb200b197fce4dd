#include "exchange/qdXMLTables.h"

#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsScramble.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLProgress.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSchemaSQL.h"
#include "data/schema/HLDBPatchlevel75_82.h"
#include "data/schema/HLDBPatchlevel83.h"
#include "data/schema/HLDBPatchlevel84_86.h"
#include "data/schema/HLDBPatchlevel87_88.h"
#include "data/schema/HLDBPatchlevel89_90.h"
#include "data/schema/HLDBPatchlevel91_93.h"
#include "data/schema/HLDBSchemaBase.h"
#include "exchange/HLFuncsExport.h"
#include "exchange/qdXMLDoc.h"
#include "model/HLObjectMapping.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>

namespace hl {

namespace {

// The largest blob written into a file: 2^27 bytes.
constexpr std::size_t MaxBlobBytes = std::size_t{1} << 27;

std::string NumberText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool EndsWithNr(const std::string& name) {
    return HLExportIsIdentifierColumn(name);
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The value text of a field; `element` stays empty where the value has none. NULL numbers and dates read
// "null", so that an import gives NULL again.
std::string ValueText(const std::string& tableName, const THLDBField& field, bool base64) {
    const std::string name = AnsiLowerCase(field.FieldName());
    switch (field.DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        if (field.DataType() == TFieldType::ftMemo && name == "datainfoext") return "null";
        if (name == "filecontent") return field.IsNull() ? std::string() : EncodeBytes64(Bytes(field.AsBytes()));
        if (field.IsNull()) return std::string();
        if (field.AsString().empty()) return "null";
        if (EndsWithNr(name) || !base64) return field.AsString();
        return HLBase64Encode(field.AsString());
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
        return field.IsNull() ? "null" : std::to_string(field.AsLargeInt());
    case TFieldType::ftBoolean:
        return !field.IsNull() && field.AsBoolean() ? "True" : "False";
    case TFieldType::ftFloat:
        return field.IsNull() ? "null" : NumberText(field.AsFloat());
    case TFieldType::ftCurrency:
        return field.IsNull() ? "null" : NumberText(field.AsCurrency().ToDouble());
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return field.IsNull() ? "null" : DateTimeToISO8601(0, field.AsDateTime());
    case TFieldType::ftBlob: {
        if (field.IsNull()) return std::string();
        const std::string bytes = field.AsBytes();
        if (bytes.size() >= MaxBlobBytes) {
            HLShowInfoMessage(
                "Fehler: BLOB-Felder werden im XML-Import/Export nur bis 128 MB Größe unterstützt.\r\n\r\n"
                "Feld \"" +
                tableName + "." + field.FieldName() + "\" wird ignoriert.");
            return std::string();
        }
        return EncodeBytes64(Bytes(bytes));
    }
    case TFieldType::ftUnknown:
        break;
    }
    HLShowInfoMessage("Fehler: Feldtyp wird nicht unterstützt #" + std::to_string(static_cast<int>(field.DataType())) +
                      " / Feld: " + field.FieldName());
    return std::string();
}

// The database's own spelling of a table name (case ignored); empty when the database has no such table.
std::string DatabaseTable(THLADConnection& connection, const std::string& name) {
    for (const std::string& table : connection.TableNames())
        if (SameText(table, name)) return table;
    return std::string();
}

} // namespace

bool XMLIsUserOrRightsTable(const std::string& table) {
    static const char* const tables[] = {"users",      "rights",          "userrights",
                                         "usergroups", "usergrouprights", "userusergroups"};
    for (const char* t : tables)
        if (SameText(table, t)) return true;
    return false;
}

bool XMLIsProgramTable(const std::string& table) {
    for (const std::span<const THLDBTableDef> tables :
         {HLDBBaseSchemaTables(), HLDBPatchLevel76Tables(), HLDBPatchLevel79Tables(), HLDBPatchLevel82Tables(),
          HLDBPatchLevel83LinkTables(), HLDBPatchLevel84Tables(), HLDBPatchLevel85Tables(), HLDBPatchLevel87Tables(),
          HLDBPatchLevel88Tables(), HLDBPatchLevel89Tables(), HLDBPatchLevel90EmailTables(), HLDBPatchLevel91Tables(),
          HLDBPatchLevel93Tables()})
        for (const THLDBTableDef& t : tables)
            if (SameText(t.Name, table)) return true;
    return false;
}

bool TableToXML(THLADConnection& connection, const std::string& tableName, std::vector<std::string>& lines,
                const std::string& sql, bool base64, bool includeCancelled, const TXMLExportRowCallback& rowCallback,
                const THLDBParams* params) {
    std::string table = tableName;
    if (!table.empty() && table.front() == '_') {
        table.erase(0, 1);
        includeCancelled = true;
    }
    int counter = 0;
    try {
        if (xmlValidateNCName(XMLChars(table), 0) != 0) throw Exception("Ungültiger Tabellenname \"" + table + "\"");
        std::string select = sql;
        if (select.empty()) {
            const std::string own = DatabaseTable(connection, table);
            if (own.empty() || !HLDBIsSchemaIdentifier(own))
                throw Exception("Die Tabelle \"" + table + "\" gibt es in der Datenbank nicht.");
            select = "select * from {id " + own + "}";
            if (!includeCancelled && connection.FieldExists(own, "storniert")) select += " where storniert is null";
        }
        THLDBQueryPtr query =
            params ? HLDBOpenSql(&connection, select, *params, true) : HLDBOpenSql(&connection, select, true);
        if (!query) return false;
        TXMLDocPtr doc(xmlNewDoc(XMLChars("1.0")));
        xmlNode* root = xmlNewDocNode(doc.get(), nullptr, XMLChars(table), nullptr);
        xmlDocSetRootElement(doc.get(), root);
        std::vector<std::string> names;
        for (int i = 0; i < query->FieldCount(); ++i) {
            names.push_back(AnsiUpperCase(query->Fields(i).FieldName()));
            if (xmlValidateNCName(XMLChars(names.back()), 0) != 0)
                throw Exception("Ungültiger Spaltenname \"" + query->Fields(i).FieldName() + "\"");
        }
        for (query->First(); !query->Eof(); query->Next()) {
            xmlNode* record = xmlNewChild(root, nullptr, XMLChars("records"), nullptr);
            if (rowCallback && !rowCallback(table, *query, lines)) continue;
            for (int i = 0; i < query->FieldCount(); ++i) {
                ++counter;
                xmlNode* column = xmlNewChild(record, nullptr, XMLChars(names[static_cast<std::size_t>(i)]), nullptr);
                const std::string text = ValueText(table, query->Fields(i), base64);
                if (!text.empty()) xmlNodeAddContent(column, XMLChars(text));
            }
        }
        xmlBuffer* buffer = xmlBufferCreate();
        xmlNodeDump(buffer, doc.get(), root, 0, 0);
        lines.push_back(XMLText(xmlBufferContent(buffer)));
        xmlBufferFree(buffer);
        return true;
    } catch (const std::exception& e) {
        HLShowErrorMessage(std::string(e.what()) + "\r\rDurchlauf: " + std::to_string(counter));
        return false;
    }
}

bool ExportTableToXML(THLADConnection& connection, THLDialogOwner owner, const std::string& tableName,
                      const std::string& sql, bool base64, bool zip, bool askForFile, const std::string& initialDir,
                      const TXMLExportRowCallback& rowCallback, bool askNewIds, std::string& fileName,
                      TXMLFileEncoding encoding, const THLDBParams* params) {
    if (fileName.empty()) fileName = tableName;
    const std::string ext = zip ? ".zip" : ".xml";
    if (zip || std::filesystem::path(fileName).extension().empty()) fileName = ChangeFileExt(fileName, ext);
    if (askForFile) {
        THLExportFileDialogRequest request;
        request.Owner = owner;
        request.Title = "Bitte wählen Sie den Namen der Ausgabedatei für den Export";
        request.Filter = zip ? "Zipdatei (*.zip)|*.zip" : "XML-Datei (*.xml)|*.xml";
        request.DefaultExt = ext;
        request.InitialDir = initialDir;
        request.OverwritePrompt = true;
        if (!HLExportShowFileDialog(request, fileName)) return false;
    }
    bool newIds = false;
    if (askNewIds)
        newIds = HLShowQuestion("Wollen Sie eine neue eindeutige GUID-Struktur für die Datensätze erzeugen?",
                                "Neue Primärschlüssel erzeugen");
    std::vector<std::string> lines = XMLCreateHeader("", base64, encoding);
    std::unique_ptr<TQDHLProgress> progress;
    if (owner) {
        progress = CreateProgressWindow(owner, "XML-Datenbank-Export", 0);
        progress->SetText1("Schreibe XML-Datei");
        progress->SetText2("Datei: " + fileName + "\r\n\r\nTabelle: " + AnsiUpperCase(tableName));
        progress->SetCancelButtonVisible(true);
        progress->Show();
    }
    if (!TableToXML(connection, tableName, lines, sql, base64, true, rowCallback, params)) return false;
    if (progress && progress->GetCanceled()) return false;
    std::string names = tableName;
    if (!names.empty() && names.front() == '_') names.erase(0, 1);
    return XMLSaveToFile(std::move(lines), fileName, zip, progress.get(), names, newIds, encoding);
}

namespace {

std::string StripBlanks(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t') out += c;
    return out;
}

std::string Base64Text(const std::string& text) {
    std::string decoded;
    if (!HLBase64Decode(StripBlanks(text), decoded)) throw Exception("Ungültiger Base64-Text: \"" + text + "\"");
    return decoded;
}

std::string BytesText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TDateTime DateTimeValue(const std::string& text) {
    double offset = 0;
    TDateTime value = 0;
    try {
        return ParseISO8601WithOffset(text, offset);
    } catch (const std::exception&) {
    }
    if (TryStrToDateTime(text, value)) return value;
    throw Exception("Ungültiger Datumswert: \"" + text + "\"");
}

// A number with "." or "," as the decimal separator.
double FloatValue(const std::string& text) {
    std::string t = text;
    for (char& c : t)
        if (c == ',') c = '.';
    double value = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
    if (result.ec != std::errc() || result.ptr != t.data() + t.size())
        throw Exception("Ungültiger Zahlenwert: \"" + text + "\"");
    return value;
}

void AssignValue(THLDBField& field, const std::string& text, bool base64) {
    if (SameText(text, "NULL")) {
        field.Clear();
        return;
    }
    const std::string name = AnsiLowerCase(field.FieldName());
    switch (field.DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        if (name == "filecontent")
            field.SetAsBytes(BytesText(DecodeBytes64(StripBlanks(text))));
        else if (EndsWithNr(name) || !base64)
            field.SetAsString(text);
        else
            field.SetAsString(Base64Text(text));
        break;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        field.SetAsDateTime(DateTimeValue(text));
        break;
    case TFieldType::ftBlob:
        // Read with the decoder of the writer's own encoding, so that every length comes back exactly.
        field.SetAsBytes(BytesText(DecodeBytes64(StripBlanks(text))));
        break;
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: {
        std::int64_t value = 0;
        if (!TryStrToInt64(text, value)) throw Exception("Ungültiger Zahlenwert: \"" + text + "\"");
        field.SetAsInteger(value);
        break;
    }
    case TFieldType::ftFloat:
        field.SetAsFloat(FloatValue(text));
        break;
    case TFieldType::ftCurrency:
        field.SetAsCurrency(Currency::FromDouble(FloatValue(text)));
        break;
    case TFieldType::ftBoolean:
        field.SetAsBoolean(SameText(text, "True") || text == "1" || SameText(text, "-1"));
        break;
    case TFieldType::ftUnknown:
        field.SetAsString(text);
        break;
    }
}

std::string JoinLines(const std::vector<std::string>& values) {
    std::string text;
    for (const std::string& v : values) text += (text.empty() ? "" : "\r\n") + v;
    return text;
}

} // namespace

int ImportXMLRecord(THLADConnection& connection, const std::string& tableName, const std::vector<std::string>& values,
                    const std::vector<std::string>& names, bool base64, bool compareLastchange,
                    const THLXMLImportRights& rights, std::string& errorText) {
    const std::string table = AnsiLowerCase(tableName);
    const std::string keyColumn = AnsiLowerCase(XMLKeyColumn(table));
    if (values.empty()) {
        errorText = "Tabelle \"" + AnsiUpperCase(table) + "\": der Datensatz hat keine Werte.";
        return -1;
    }
    std::string key = values.front();
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        if (SameText(names[i], keyColumn)) {
            key = values[i];
            break;
        }
    const std::string own = DatabaseTable(connection, table);
    if (own.empty() || !HLDBIsSchemaIdentifier(own)) {
        errorText = "Die Tabelle \"" + table + "\" gibt es in der Datenbank nicht.";
        return -1;
    }
    if (!rights.OwnTable(AnsiLowerCase(own))) {
        errorText = "Die Tabelle \"" + own + "\" gehört nicht zum Datenbestand des Programms.";
        return -1;
    }
    if ((XMLIsUserOrRightsTable(own) && !rights.Administrator) || !rights.CanChangeTable(AnsiLowerCase(own))) {
        errorText = "Sie haben keine Berechtigung, Daten in die Tabelle \"" + own + "\" zu importieren.";
        return -1;
    }
    if (base64 && !HLIsStrictGUID(key)) {
        std::string decoded;
        if (HLBase64Decode(StripBlanks(key), decoded)) key = decoded;
    }
    if (!HLIsStrictGUID(key)) {
        errorText = Format("\"%s\" ist keine gültige GUID für Schlüsselfeld \"%s_NR\" in Tabelle \"%s\".", key,
                           AnsiUpperCase(keyColumn.substr(0, keyColumn.size() - 3)), table);
        HLShowErrorMessage(errorText, "Ungültiges Schlüsselfeld");
        return -1;
    }
    THLDBParams params;
    params.Add("key", Variant(key));
    THLDBQueryPtr query =
        HLDBOpenSql(&connection, "select * from {id " + own + "} where {id " + keyColumn + "} = :key", params, true);
    if (!query) {
        errorText = "Tabelle \"" + AnsiUpperCase(table) + "\" kann nicht gelesen werden.";
        return -1;
    }
    query->UpdateTableName = own;
    query->KeyFields = {keyColumn};
    try {
        if (!query->IsEmpty()) {
            query->First();
            if (compareLastchange) {
                if (const THLDBField* stored = query->FindField("LastChange")) {
                    TDateTime fromFile = 0;
                    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
                        if (SameText(names[i], "LASTCHANGE") && !SameText(values[i], "null")) {
                            double offset = 0;
                            fromFile = ParseISO8601WithOffset(values[i], offset);
                        }
                    if (!stored->IsNull() && stored->AsDateTime() >= fromFile) return 0;
                }
            }
            query->Edit();
        } else {
            query->Insert();
            if (THLDBField* k = query->FindField(keyColumn)) k->SetAsString(CreateGUIDString());
        }
        for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
            if (THLDBField* field = query->FindField(names[i])) {
                // The key as read above (a Base64 key decoded), so that the row keeps the key it was found by.
                if (SameText(names[i], keyColumn))
                    field->SetAsString(key);
                else
                    AssignValue(*field, values[i], base64);
            }
        query->Post();
        return 1;
    } catch (const std::exception& e) {
        if (query->State() == TDataSetState::dsEdit || query->State() == TDataSetState::dsInsert) query->Cancel();
        errorText = Format("Tabelle \"%s\".\r\rDatensatz konnte nicht geschrieben werden.\r\rFehler: %s\r\r%s",
                           AnsiUpperCase(table), e.what(), JoinLines(values));
        return -1;
    }
}

namespace {

// The value of an attribute of a top-level processing instruction; empty when absent.
std::string ReadProcessingInstructionValue(xmlDoc* doc, const std::string& instruction, const std::string& attribute) {
    for (xmlNode* n = doc->children; n; n = n->next) {
        if (n->type != XML_PI_NODE || XMLText(n->name) != instruction) continue;
        std::string data = XMLText(n->content);
        std::size_t at = 0;
        while (at < data.size()) {
            std::size_t end = data.find_first_of(" \t\r\n", at);
            if (end == std::string::npos) end = data.size();
            const std::string pair = data.substr(at, end - at);
            const std::size_t eq = pair.find('=');
            if (eq != std::string::npos && SameText(pair.substr(0, eq), attribute)) {
                std::string value = pair.substr(eq + 1);
                std::erase(value, '"');
                return value;
            }
            at = end + 1;
        }
    }
    return std::string();
}

void CollectValues(xmlNode* parent, std::vector<std::string>& values, std::vector<std::string>& names) {
    for (xmlNode* n = parent->children; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            CollectValues(n, values, names);
        } else if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->parent) {
            values.push_back(Trim(XMLText(n->content)));
            names.push_back(XMLText(n->parent->name));
        }
    }
}

std::string SourceLine(const std::string& bytes, int line) {
    std::size_t at = 0;
    for (int l = 1; l < line && at != std::string::npos; ++l) {
        at = bytes.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    if (at == std::string::npos || at >= bytes.size()) return std::string();
    const std::size_t end = bytes.find_first_of("\r\n", at);
    return bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The first error the parser reports (later ones follow from it).
void KeepFirstError(void* context, xmlError* error) {
    auto* first = static_cast<xmlError*>(context);
    if (first->code == XML_ERR_OK && error) xmlCopyError(error, first);
}

// Parses the file; a file that declares ISO-8859-1 is read as Windows-1252, a superset written by older
// programs. On failure the error text with the line and position of the first error.
TXMLDocPtr ParseFile(const std::string& bytes, std::string& error) {
    constexpr int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS;
    for (int pass = 0; pass < 2; ++pass) {
        xmlError first;
        std::memset(&first, 0, sizeof first);
        xmlSetStructuredErrorFunc(&first, KeepFirstError);
        TXMLDocPtr doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                     pass == 0 ? nullptr : "WINDOWS-1252", options));
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        if (!doc) {
            error = Format("Error in: %d.%d\r\n\r\n%s: %s", first.line, first.int2, SourceLine(bytes, first.line),
                           Trim(first.message ? first.message : ""));
            xmlResetError(&first);
            return nullptr;
        }
        xmlResetError(&first);
        if (pass == 0 && doc->encoding && SameText(XMLText(doc->encoding), "ISO-8859-1")) continue;
        return doc;
    }
    return nullptr;
}

} // namespace

bool ImportXMLData(THLADConnection& connection, std::string fileName, std::string& lastFolder,
                   const TXMLImportRecordCallback& recordCallback, bool base64Default, bool compareLastchange,
                   const std::string& expectedKindName, const std::string& expectedRootName,
                   const THLXMLImportRights& rights) {
    if (fileName.empty() || !std::filesystem::exists(fileName)) {
        THLExportFileDialogRequest request;
        request.Save = false;
        request.Title = "Bitte wählen Sie eine XML-Datei";
        request.Filter = "XML-Datei (*.xml)|*.xml";
        request.DefaultExt = ".qdxml";
        request.InitialDir = lastFolder;
        if (!HLExportShowFileDialog(request, fileName) || !std::filesystem::exists(fileName)) return false;
    }
    lastFolder = ExtractFilePath(fileName);
    std::unique_ptr<TQDHLProgress> progress = CreateProgressWindow(nullptr, "XML-Import", 0);
    progress->SetText1("Lese XML-Datei");
    progress->SetText2("Datei: " + fileName);
    progress->SetSecondBarVisible(true);
    progress->SetCancelButtonVisible(true);
    progress->Show();
    bool cancelled = false;
    try {
        std::ifstream in(fileName, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string parseError;
        TXMLDocPtr doc = ParseFile(bytes, parseError);
        if (!doc) {
            HLShowInfoMessage("XML-Datei\r\n\r\n\"" + fileName + "\"\r\n\r\nkonnte nicht geladen werden.\r\n\r\n" +
                                  parseError,
                              "Datenimport");
            return false;
        }
        const std::string flag = ReadProcessingInstructionValue(doc.get(), "settings", "base64encoded");
        const bool base64 = flag.empty() ? base64Default : SameText(flag, "true");
        xmlNode* root = xmlDocGetRootElement(doc.get());
        if (!expectedRootName.empty() && (!root || !SameText(XMLText(root->name), expectedRootName))) {
            HLShowInfoMessage("XML-Import: Dies ist kein " + expectedKindName + " ", "Datenimport");
            return false;
        }
        progress->SetMax(root ? 1 : 0);
        for (xmlNode* node = root; node && !cancelled; node = nullptr) {
            std::vector<xmlNode*> records;
            for (xmlNode* r = node->children; r; r = r->next)
                if (r->type == XML_ELEMENT_NODE && XMLText(r->name) == "records") records.push_back(r);
            const std::string table = XMLText(node->name);
            int k = 0;
            for (xmlNode* record : records) {
                ++k;
                progress->SetText2(
                    Format("Tabelle: %s (%d/%d)", AnsiUpperCase(table), k, static_cast<int>(records.size())));
                std::vector<std::string> values, names;
                try {
                    CollectValues(record, values, names);
                    if (!recordCallback || recordCallback(table, values, names)) {
                        std::string error;
                        if (ImportXMLRecord(connection, table, values, names, base64, compareLastchange, rights,
                                            error) < 0 &&
                            HLShowErrorQuestion(error + "\r\rWollen Sie abbrechen?", "Datenimport",
                                                "{D276C868-5A11-4E6B-AF4A-0CF7FC485ED1}" + table + DateToStr(Date())))
                            cancelled = true;
                    }
                } catch (const std::exception& e) {
                    HLShowErrorMessage(e.what(), "Datenimport");
                }
                progress->ProcessMessages();
                if (progress->GetCanceled()) cancelled = true;
                if (cancelled) break;
            }
            progress->NextStep();
        }
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenimport");
        return false;
    }
    return !cancelled;
}

bool ImportXMLFile(THLADConnection& connection, const std::string& fileName,
                   const TXMLImportRecordCallback& recordCallback, bool compareLastchange, bool base64Default,
                   const THLXMLImportRights& rights) {
    std::string lastFolder;
    return ImportXMLData(connection, fileName, lastFolder, recordCallback, base64Default, compareLastchange, "", "",
                         rights);
}

} // namespace hl
