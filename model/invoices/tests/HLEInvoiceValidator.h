#pragma once
// Runs the EN 16931 validation artefacts over written e-invoices: the CII schema with xmllint, the business rules
// with Saxon-HE (one run per syntax over a folder of files) and, for XRechnung files, the national rules after
// them. The artefacts are found at the folder named by HL_VALIDATION_DIR; a test skips when they, Java or the
// tools are missing.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hl::test::einvoice {

namespace fs = std::filesystem;

inline const char* kSaxonJar = "/usr/share/java/Saxon-HE.jar";

inline fs::path ValidationDir() {
#ifdef HL_VALIDATION_DIR
    return fs::path(HL_VALIDATION_DIR);
#else
    return {};
#endif
}
inline fs::path UBLRules() {
    return ValidationDir() / "en16931/ubl/xslt/EN16931-UBL-validation.xslt";
}
inline fs::path CIIRules() {
    return ValidationDir() / "en16931/cii/xslt/EN16931-CII-validation.xslt";
}
// The national rules of XRechnung 3.0 (BR-DE-*) for UBL files; they check the customization identifier only by a
// warning (BR-DE-21), so tests also compare the identifier.
inline fs::path XRechnungUBLRules() {
    return ValidationDir() / "xrechnung/XRechnung-UBL-validation.xsl";
}
inline const char* kXRechnung30Id = "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";
inline const char* kXRechnung23Id = "urn:cen.eu:en16931:2017#compliant#urn:xoev-de:kosit:standard:xrechnung_2.3";
inline fs::path CIISchema() {
    return ValidationDir() / "en16931/cii/schema/D16B SCRDM (Subset)/uncoupled "
                             "clm/CII/uncefact/data/standard/CrossIndustryInvoice_100pD16B.xsd";
}

inline bool Runs(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Why the validation cannot run here; empty when it can.
inline std::string MissingValidation() {
    if (ValidationDir().empty() || !fs::exists(UBLRules()) || !fs::exists(CIIRules()) || !fs::exists(CIISchema()) ||
        !fs::exists(XRechnungUBLRules()))
        return "the EN 16931 and XRechnung validation artefacts are missing (expected at " + ValidationDir().string() +
               ")";
    if (!Runs("java -version")) return "Java is missing (Debian package default-jre-headless)";
    if (!fs::exists(kSaxonJar)) return std::string("Saxon-HE is missing (") + kSaxonJar + ", package libsaxonhe-java)";
    if (!Runs("xmllint --version")) return "xmllint is missing (package libxml2-utils)";
    return {};
}

inline std::string Quote(const fs::path& p) {
    std::string s = "'";
    for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The output of xmllint --schema over the files; empty when all of them are valid.
inline std::string SchemaErrors(const std::vector<fs::path>& files, const fs::path& log) {
    std::string cmd = "xmllint --noout --schema " + Quote(CIISchema());
    for (const fs::path& f : files) cmd += " " + Quote(f);
    if (std::system((cmd + " >" + Quote(log) + " 2>&1").c_str()) == 0) return {};
    return ReadAll(log);
}

// A failed assertion of a report that counts: the file, the rule and its text.
struct TFailedAssert {
    std::string File;
    std::string Id;
    std::string Text;
};

// Fatal failed assertions, and warnings of the rules named in failingWarnings.
inline void CollectFatal(xmlNode* node, const std::string& file, const std::vector<std::string>& failingWarnings,
                         std::vector<TFailedAssert>& out) {
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (std::string(reinterpret_cast<const char*>(n->name)) == "failed-assert") {
            xmlChar* flag = xmlGetProp(n, reinterpret_cast<const xmlChar*>("flag"));
            xmlChar* id = xmlGetProp(n, reinterpret_cast<const xmlChar*>("id"));
            xmlChar* text = xmlNodeGetContent(n);
            const std::string flagText = flag ? reinterpret_cast<char*>(flag) : "";
            const std::string idText = id ? reinterpret_cast<char*>(id) : "";
            const bool counts = flagText == "fatal" ||
                                (flagText == "warning" && std::find(failingWarnings.begin(), failingWarnings.end(),
                                                                    idText) != failingWarnings.end());
            if (counts)
                out.push_back({file, id ? reinterpret_cast<char*>(id) : "", text ? reinterpret_cast<char*>(text) : ""});
            xmlFree(flag);
            xmlFree(id);
            xmlFree(text);
        }
        CollectFatal(n->children, file, failingWarnings, out);
    }
}

// Runs the rules over every file of the input folder into the report folder (one Java run) and returns the fatal
// failed assertions of all reports (and the warnings of failingWarnings); a run that gives no report for a file
// counts as a failure of that file.
inline std::vector<TFailedAssert> RunRules(const fs::path& rules, const fs::path& input, const fs::path& reports,
                                           const std::vector<std::string>& failingWarnings = {}) {
    fs::create_directories(reports);
    const std::string cmd = "java -jar " + Quote(kSaxonJar) + " -s:" + Quote(input) + " -xsl:" + Quote(rules) +
                            " -o:" + Quote(reports) + " >" + Quote(reports / "saxon.log") + " 2>&1";
    std::vector<TFailedAssert> fatal;
    if (std::system(cmd.c_str()) != 0) fatal.push_back({input.string(), "saxon", ReadAll(reports / "saxon.log")});
    for (const auto& entry : fs::directory_iterator(input)) {
        const fs::path report = reports / entry.path().filename();
        xmlDoc* doc = fs::exists(report) ? xmlReadFile(report.c_str(), nullptr, XML_PARSE_NONET) : nullptr;
        if (!doc) {
            fatal.push_back({entry.path().filename().string(), "report", "no validation report"});
            continue;
        }
        CollectFatal(xmlDocGetRootElement(doc), entry.path().filename().string(), failingWarnings, fatal);
        xmlFreeDoc(doc);
    }
    return fatal;
}

// The EN 16931 rules and then the national XRechnung rules over a folder of UBL files. The national rules are
// those of XRechnung 3.0: a file that does not carry the 3.0 identifier fails by their warning BR-DE-21, except a
// file that carries the identifier of XRechnung 2.3 exactly.
inline std::vector<TFailedAssert> RunXRechnungRules(const fs::path& input, const fs::path& reports) {
    std::vector<TFailedAssert> fatal = RunRules(UBLRules(), input, reports / "en16931");
    std::vector<TFailedAssert> national = RunRules(XRechnungUBLRules(), input, reports / "xrechnung", {"BR-DE-21"});
    const std::string older = std::string("<cbc:CustomizationID>") + kXRechnung23Id + "</cbc:CustomizationID>";
    std::erase_if(national, [&](const TFailedAssert& f) {
        return f.Id == "BR-DE-21" && ReadAll(input / f.File).find(older) != std::string::npos;
    });
    fatal.insert(fatal.end(), national.begin(), national.end());
    return fatal;
}

inline std::string Describe(const std::vector<TFailedAssert>& fatal) {
    std::string out;
    for (const TFailedAssert& f : fatal) out += f.File + ": " + f.Id + " " + f.Text + "\n";
    return out;
}

} // namespace hl::test::einvoice
