#include "reporting/engine/HLFRPDFExport.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "data/HLConfigUser.h"

// qpdf 11: std::shared_ptr throughout, no PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hl {

void InitPDFExport(THLFRPDFExportSettings& s) {
    const THLFRPDFExportSettings defaults;
    s = defaults;
    if (const TConfiguration* c = Configuration) {
        s.OpenAfterExport = c->OutputShowPDF;
        s.EmbeddedFonts = c->OutputPDFEmbeddedFonts;
        s.Compressed = c->OutputPDFCompressed;
        s.PrintOptimized = c->OutputPDFOptimized;
    }
}

void StorePDFExportOptions(const THLFRPDFExportSettings& s) {
    if (TConfiguration* c = Configuration) {
        c->OutputShowPDF = s.OpenAfterExport;
        c->OutputPDFEmbeddedFonts = s.EmbeddedFonts;
        c->OutputPDFCompressed = s.Compressed;
        c->OutputPDFOptimized = s.PrintOptimized;
    }
}

void ClearExportMetadata(THLFRPDFExportSettings& s, bool isLibraryModule) {
    if (isLibraryModule) return;
    s.Author = s.Creator = s.Producer = s.Title = s.Subject = s.FileName = " ";
}

std::string HLFRZugferdConformanceLevel(const std::string& xml) {
    // The guideline identifier (GuidelineSpecifiedDocumentContextParameter/ID) names the profile.
    const std::size_t at = xml.find("GuidelineSpecifiedDocumentContextParameter");
    const std::string id = at == std::string::npos ? std::string() : LowerCase(xml.substr(at, 400));
    if (id.find("xrechnung") != std::string::npos) return "XRECHNUNG";
    if (id.find(":extended") != std::string::npos) return "EXTENDED";
    if (id.find("basicwl") != std::string::npos) return "BASIC WL";
    if (id.find(":basic") != std::string::npos) return "BASIC";
    if (id.find(":minimum") != std::string::npos) return "MINIMUM";
    if (id.find("en16931") != std::string::npos) return "EN 16931";
    return "XRECHNUNG";
}

namespace {

std::string XmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Xmp(const THLFRPDFExportSettings& s, const std::optional<THLFRPDFAttachment>& a,
                const std::string& isoDate) {
    std::string x =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">"
        "<pdfaid:part>3</pdfaid:part><pdfaid:conformance>B</pdfaid:conformance></rdf:Description>\n"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
        "<dc:format>application/pdf</dc:format>"
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
        XmlEscape(s.Title) +
        "</rdf:li></rdf:Alt></dc:title>"
        "<dc:creator><rdf:Seq><rdf:li>" +
        XmlEscape(s.Author) +
        "</rdf:li></rdf:Seq></dc:creator>"
        "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
        XmlEscape(s.Subject) +
        "</rdf:li></rdf:Alt></dc:description>"
        "</rdf:Description>\n"
        "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\"><pdf:Producer>" +
        XmlEscape(s.Producer) +
        "</pdf:Producer></rdf:Description>\n"
        "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"><xmp:CreatorTool>" +
        XmlEscape(s.Creator) + "</xmp:CreatorTool><xmp:CreateDate>" + isoDate + "</xmp:CreateDate><xmp:ModifyDate>" +
        isoDate + "</xmp:ModifyDate></rdf:Description>\n";
    if (a) {
        x += "<rdf:Description rdf:about=\"\" xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\" "
             "xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\" "
             "xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">"
             "<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType=\"Resource\">"
             "<pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>"
             "<pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#</pdfaSchema:namespaceURI>"
             "<pdfaSchema:prefix>fx</pdfaSchema:prefix><pdfaSchema:property><rdf:Seq>";
        for (const char* name : {"DocumentFileName", "DocumentType", "Version", "ConformanceLevel"})
            x += std::string("<rdf:li rdf:parseType=\"Resource\"><pdfaProperty:name>") + name +
                 "</pdfaProperty:name><pdfaProperty:valueType>Text</pdfaProperty:valueType>"
                 "<pdfaProperty:category>external</pdfaProperty:category><pdfaProperty:description>" +
                 name + "</pdfaProperty:description></rdf:li>";
        x += "</rdf:Seq></pdfaSchema:property></rdf:li></rdf:Bag></pdfaExtension:schemas></rdf:Description>\n"
             "<rdf:Description rdf:about=\"\" xmlns:fx=\"urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#\">"
             "<fx:DocumentType>INVOICE</fx:DocumentType><fx:DocumentFileName>" +
             XmlEscape(a->FileName) + "</fx:DocumentFileName><fx:Version>1.0</fx:Version><fx:ConformanceLevel>" +
             XmlEscape(HLFRZugferdConformanceLevel(a->Data)) + "</fx:ConformanceLevel></rdf:Description>\n";
    }
    x += "</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
    return x;
}

std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

bool HLFRMakePDFA3(const std::string& inFile, const std::string& outFile, const THLFRPDFExportSettings& s,
                   const std::optional<THLFRPDFAttachment>& attachment, std::string& error) {
    try {
        QPDF pdf;
        pdf.processFile(inFile.c_str());
        const TDateTime utc = LocalToUTC(Now());
        const std::string iso = FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss\"Z\"", utc, TFormatSettings::Invariant());
        const std::string pdfDate = "D:" + FormatDateTime("yyyymmddhhnnss", utc, TFormatSettings::Invariant()) + "Z";
        QPDFObjectHandle root = pdf.getRoot();
        QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
        if (!info.isDictionary()) {
            info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            pdf.getTrailer().replaceKey("/Info", info);
        }
        const std::pair<const char*, std::string> keys[] = {{"/Title", s.Title},
                                                            {"/Author", s.Author},
                                                            {"/Subject", s.Subject},
                                                            {"/Creator", s.Creator},
                                                            {"/Producer", s.Producer}};
        for (const auto& [key, value] : keys) info.replaceKey(key, QPDFObjectHandle::newUnicodeString(value));
        info.replaceKey("/CreationDate", QPDFObjectHandle::newString(pdfDate));
        info.replaceKey("/ModDate", QPDFObjectHandle::newString(pdfDate));

        if (attachment) {
            QPDFEFStreamObjectHelper ef = QPDFEFStreamObjectHelper::createEFStream(pdf, attachment->Data);
            ef.setSubtype("text/xml");
            ef.setModDate(attachment->ModificationDate.empty() ? pdfDate : attachment->ModificationDate);
            QPDFFileSpecObjectHelper fileEntry =
                QPDFFileSpecObjectHelper::createFileSpec(pdf, attachment->FileName, ef);
            fileEntry.setDescription(attachment->Description);
            QPDFObjectHandle fileEntryObject = fileEntry.getObjectHandle();
            fileEntryObject.replaceKey("/AFRelationship", QPDFObjectHandle::newName("/" + attachment->Relationship));
            QPDFEmbeddedFileDocumentHelper(pdf).replaceEmbeddedFile(attachment->FileName, fileEntry);
            QPDFObjectHandle af = QPDFObjectHandle::newArray();
            af.appendItem(fileEntryObject);
            root.replaceKey("/AF", af);
        }

        const std::string xmp = Xmp(s, attachment, iso);
        QPDFObjectHandle metadata = QPDFObjectHandle::newStream(&pdf, xmp);
        metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
        metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
        root.replaceKey("/Metadata", metadata);

        // The sRGB output intent (the painter's own may be missing).
        if (!root.hasKey("/OutputIntents")) {
            const std::string icc = ReadFile("/usr/share/color/icc/sRGB.icc");
            if (icc.empty()) {
                error = "The sRGB colour profile /usr/share/color/icc/sRGB.icc is missing (package icc-profiles-free)";
                return false;
            }
            QPDFObjectHandle profile = QPDFObjectHandle::newStream(&pdf, icc);
            profile.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(3));
            QPDFObjectHandle intent = QPDFObjectHandle::newDictionary();
            intent.replaceKey("/Type", QPDFObjectHandle::newName("/OutputIntent"));
            intent.replaceKey("/S", QPDFObjectHandle::newName("/GTS_PDFA1"));
            intent.replaceKey("/OutputConditionIdentifier", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
            intent.replaceKey("/DestOutputProfile", profile);
            QPDFObjectHandle intents = QPDFObjectHandle::newArray();
            intents.appendItem(pdf.makeIndirectObject(intent));
            root.replaceKey("/OutputIntents", intents);
        }

        QPDFWriter writer(pdf, outFile.c_str());
        writer.setMinimumPDFVersion(s.PdfVersion);
        writer.setStreamDataMode(s.Compressed ? qpdf_s_compress : qpdf_s_preserve);
        writer.setObjectStreamMode(qpdf_o_disable); // PDF/A wants a plain cross-reference table
        writer.write();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace hl
