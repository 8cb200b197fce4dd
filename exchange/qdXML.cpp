#include "exchange/qdXML.h"
#include "exchange/qdXMLDoc.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "platform/HLFileContent.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

namespace hl {

std::vector<std::string> XMLCreateHeader(const std::string& rootName, bool base64, TXMLFileEncoding encoding) {
    std::vector<std::string> lines;
    lines.push_back(std::string("<?xml version=\"1.0\" encoding=\"") +
                    (encoding == TXMLFileEncoding::Utf8 ? "UTF-8" : "iso-8859-1") + "\" ?>");
    lines.push_back(Format("<?settings decimalpoint=\".\" date=\"%s\" time=\"%s\" base64encoded=\"%s\"?>",
                           XMLHeaderDateFormat, XMLHeaderTimeFormat, base64 ? "true" : "false"));
    if (!rootName.empty()) lines.push_back("<" + rootName + ">");
    return lines;
}

std::string XMLEncodeText(const std::string& text, TXMLFileEncoding encoding) {
    if (encoding == TXMLFileEncoding::Utf8) return text;
    std::string out;
    out.reserve(text.size());
    for (const char32_t cp : DecodeCodePoints(text)) {
        if (cp <= 0xFF)
            out.push_back(static_cast<char>(cp));
        else
            out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
    }
    return out;
}

std::vector<std::string> XMLSplitTableNames(const std::string& tableNames) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= tableNames.size()) {
        std::size_t end = tableNames.find(';', start);
        if (end == std::string::npos) end = tableNames.size();
        std::string name = Trim(tableNames.substr(start, end - start));
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        if (!name.empty()) names.push_back(name);
        start = end + 1;
    }
    return names;
}

std::string XMLKeyColumn(const std::string& tableName) {
    std::string key = AnsiUpperCase(tableName);
    if (key != "TIMES" && key != "PROJECTPROGRESS" && !key.empty() && key.back() == 'S') key.pop_back();
    return key + "_NR";
}

namespace {

std::string NodeName(const xmlNode* node) {
    return XMLText(node->name);
}

std::string NodeText(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

std::vector<xmlNode*> ChildElements(xmlNode* parent, const std::string& name) {
    std::vector<xmlNode*> found;
    for (xmlNode* n = parent->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && SameText(NodeName(n), name)) found.push_back(n);
    return found;
}

// The table element of t: the root itself or a child of the root, named t, else t + "s".
xmlNode* FindTableElement(xmlNode* root, const std::string& table) {
    for (const std::string& name : {table, table + "s"}) {
        if (SameText(NodeName(root), name)) return root;
        const std::vector<xmlNode*> children = ChildElements(root, name);
        if (!children.empty()) return children.front();
    }
    return nullptr;
}

void WriteBytes(const std::string& fileName, const std::string& bytes) {
    if (!HLWriteFileAtomically(fileName, bytes, HLUserFileMode()))
        throw Exception("Die Datei \"" + fileName + "\" kann nicht geschrieben werden: " + std::strerror(errno));
}

void WriteZip(const std::string& fileName, const std::string& entryName, const std::string& bytes) {
    int error = 0;
    zip_t* archive = zip_open(fileName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const std::string text = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw Exception("Das Zip-Archiv \"" + fileName + "\" kann nicht angelegt werden: " + text);
    }
    auto fail = [&](const std::string& what) {
        const std::string text = what + ": " + zip_strerror(archive);
        zip_discard(archive);
        throw Exception(text);
    };
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source) fail("Zip-Quelle");
    const zip_int64_t index = zip_file_add(archive, entryName.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        fail("Zip-Eintrag");
    }
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) < 0)
        fail("Zip-Kompression");
    if (zip_close(archive) < 0) fail("Zip-Archiv \"" + fileName + "\"");
}

} // namespace

void XMLRegenerateGUIDsInText(std::string& text, const std::string& tableNames) {
    // The parser's own messages stay off the program's error output: a text that does not parse raises.
    TXMLDocPtr doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) throw Exception("Die XML-Daten können nicht gelesen werden.");
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) return;
    std::set<std::string> done;
    for (const std::string& table : XMLSplitTableNames(tableNames)) {
        xmlNode* element = FindTableElement(root, table);
        if (!element) continue;
        const std::string key = XMLKeyColumn(table);
        for (xmlNode* record : ChildElements(element, "records")) {
            const std::vector<xmlNode*> keys = ChildElements(record, key);
            if (keys.empty()) continue;
            const std::string old = Trim(NodeText(keys.front()));
            if (old.empty() || !done.insert(AnsiUpperCase(old)).second) continue;
            text = ReplaceTextAllNoCase(text, old, CreateGUIDString());
        }
    }
}

bool XMLRegenerateGUIDs(const std::string& tableNames, const std::string& fileName) {
    try {
        std::ifstream in(fileName, std::ios::binary);
        if (!in) throw Exception("Die Datei \"" + fileName + "\" kann nicht gelesen werden.");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        XMLRegenerateGUIDsInText(text, tableNames);
        WriteBytes(fileName, text);
        return true;
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Neue Primärschlüssel erzeugen");
        return false;
    }
}

bool XMLSaveToFile(std::vector<std::string> lines, const std::string& fileName, bool zip, TQDHLProgress* progress,
                   const std::string& tableNames, bool newGuids, TXMLFileEncoding encoding) {
    try {
        if (progress) progress->SetText2("Erzeuge XML-Datei auf Festplatte");
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        lines.clear();
        text = XMLEncodeText(text, encoding);
        if (newGuids) {
            if (progress) progress->SetText2("Generiere neue GUIDS für XML-Datei");
            XMLRegenerateGUIDsInText(text, tableNames);
        }
        if (zip)
            WriteZip(fileName, ExtractFileName(ChangeFileExt(fileName, ".xml")), text);
        else
            WriteBytes(fileName, text);
        if (progress) progress->SetText2("Fertig");
        return true;
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Fehler beim Datenexport");
        return false;
    }
}

} // namespace hl
