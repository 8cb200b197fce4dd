#pragma once
// The XML reader's document handle and text conversions shared by the data file helpers (libxml2 inside this
// folder only).
#include <libxml/tree.h>

#include <memory>
#include <string>

namespace hl {

struct TXMLDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using TXMLDocPtr = std::unique_ptr<xmlDoc, TXMLDocFree>;

inline const xmlChar* XMLChars(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

inline std::string XMLText(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

} // namespace hl
