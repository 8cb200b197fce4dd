/*
 * Carries the PDF export choices between the user's configuration and a print, and prepares the
 * PDF/A-3 conversion. The settings are first filled by InitPDFExport, may be changed for the
 * print, and go back through StorePDFExportOptions. HLFRMakePDFA3 then turns settings and
 * attachment into a job of plain strings and hands it to the qpdf writer. The XMP text and the
 * document information are built from the same settings and the same moment, so both places name
 * the same title, author and times.
 */
#include "reporting/engine/HLFRPDFExport.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "data/HLConfigUser.h"
#include "reporting/engine/HLFRPDFA3Writer.h"

namespace hl {

void InitPDFExport(THLFRPDFExportSettings& s, const TConfiguration* c) {
    const THLFRPDFExportSettings defaults;
    // Everything is reset first, so that fields without a counterpart in the configuration, such
    // as title or image quality, keep nothing of an earlier export.
    s = defaults;
    if (c) {
        s.OpenAfterExport = c->OutputShowPDF;
        s.EmbeddedFonts = c->OutputPDFEmbeddedFonts;
        s.Compressed = c->OutputPDFCompressed;
        s.PrintOptimized = c->OutputPDFOptimized;
    }
}

// Mirrors InitPDFExport: a switch that is to be remembered needs its line in both functions.
void StorePDFExportOptions(const THLFRPDFExportSettings& s, TConfiguration* c) {
    if (c) {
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

// The order of the tests matters, because the identifiers contain each other. One ending in
// "en16931:2017#compliant#...:xrechnung_3.0" holds both "en16931" and "xrechnung" and has to give
// XRECHNUNG, so the plain EN 16931 comes last. Likewise "basicwl" is tested before ":basic", which
// would match it too.
std::string HLFRZugferdConformanceLevel(const std::string& xml) {
    // The guideline identifier (GuidelineSpecifiedDocumentContextParameter/ID) names the profile.
    const std::size_t at = xml.find("GuidelineSpecifiedDocumentContextParameter");
    // Looks only at the 400 bytes from the element's name on, so that words further down in the
    // invoice cannot choose the profile. The text is in lower case, and so must be the words
    // searched for.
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

// Works byte by byte, which is right for UTF-8 as well: the four characters replaced are ASCII and
// never occur inside a longer sequence.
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

// Builds the packet as text. Values from outside pass through XmlEscape, since a title such as "A
// & B" would otherwise make the XML invalid; the date is put in as it is.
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
    // PDF/A accepts properties outside the predefined schemas only when the packet describes them.
    // So the first block declares the fx schema, and the second gives its values.
    if (a) {
        x += "<rdf:Description rdf:about=\"\" xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\" "
             "xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\" "
             "xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">"
             "<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType=\"Resource\">"
             "<pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>"
             "<pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#</pdfaSchema:namespaceURI>"
             "<pdfaSchema:prefix>fx</pdfaSchema:prefix><pdfaSchema:property><rdf:Seq>";
        // These four names must be the same as the fx elements written after the loop; a new
        // element needs its declaration here.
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

} // namespace

bool HLFRMakePDFA3(const std::string& inFile, const std::string& outFile, const THLFRPDFExportSettings& s,
                   const std::optional<THLFRPDFAttachment>& attachment, std::string& error) {
    // The clock is read once, so the XMP dates and the document information dates cannot differ by
    // a second.
    const TDateTime utc = LocalToUTC(Now());
    // The quoted T and Z are copied as they stand. Minutes are written nn, because mm is the
    // month.
    const std::string iso = FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss\"Z\"", utc, TFormatSettings::Invariant());
    THLFRPDFA3Job job;
    job.InFile = inFile;
    job.OutFile = outFile;
    job.PdfDate = "D:" + FormatDateTime("yyyymmddhhnnss", utc, TFormatSettings::Invariant()) + "Z";
    job.Info = {{"/Title", s.Title},
                {"/Author", s.Author},
                {"/Subject", s.Subject},
                {"/Creator", s.Creator},
                {"/Producer", s.Producer}};
    job.Xmp = Xmp(s, attachment, iso);
    // Without an attachment the job keeps HasAttachment false, and the writer skips embedding and
    // association.
    if (attachment) {
        job.HasAttachment = true;
        job.FileName = attachment->FileName;
        job.Description = attachment->Description;
        job.Data = attachment->Data;
        job.Relationship = attachment->Relationship;
        job.ModificationDate = attachment->ModificationDate;
    }
    // Used only when the exported PDF has no output intent of its own; a missing file is then an
    // error of the whole conversion.
    job.IccProfile = "/usr/share/color/icc/sRGB.icc";
    job.PdfVersion = s.PdfVersion;
    job.Compressed = s.Compressed;
    return HLFRWritePDFA3(job, error);
}

} // namespace hl
