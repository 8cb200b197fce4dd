#pragma once
// The PDF export settings of every document print, and the post-processing of an exported PDF into PDF/A-3b with
// the metadata of the settings and, for e-invoices, the embedded invoice XML ("ZUGFeRD invoice") with its
// relationship, the XMP of the PDF/A part and the e-invoice profile, and an sRGB output intent.
#include <optional>
#include <string>

namespace hl {

class TConfiguration;

struct THLFRPDFExportSettings {
    bool OpenAfterExport = true, EmbeddedFonts = true, Compressed = true, PrintOptimized = false;
    bool Background = true, Tagged = true, Outline = false;
    int ImageQuality = 95;
    std::string Author = "Horalog", Subject = "Horalog PDF export", Creator = " ", Producer, Title, FileName;
    std::string PdfVersion = "1.7";
    std::string PdfStandard = "PDF/A-3b"; // level a needs a tagged structure the painter does not write
};

// The settings above, with the four remembered switches of the user's settings given (the print's context's);
// without any, the defaults.
void InitPDFExport(THLFRPDFExportSettings& settings, const TConfiguration* user);
// Keeps the user's last choice of the four switches in his settings for the next export (written back with his
// other settings); nothing without settings.
void StorePDFExportOptions(const THLFRPDFExportSettings& settings, TConfiguration* user);
// Author, creator, producer, title, subject and file name become a single blank, so that nothing of an earlier
// document stays; a library-module build leaves the settings alone.
void ClearExportMetadata(THLFRPDFExportSettings& settings, bool isLibraryModule = false);

struct THLFRPDFAttachment {
    std::string FileName = "factur-x.xml";
    std::string Description = "ZUGFeRD invoice";
    std::string Data;
    std::string Relationship = "Alternative";
    std::string ModificationDate; // "D:YYYYMMDDHHmmSS" or empty
};

// The conformance level of an e-invoice from its guideline identifier: MINIMUM, BASIC WL, BASIC, EN 16931,
// EXTENDED, or XRECHNUNG when none matches.
std::string HLFRZugferdConformanceLevel(const std::string& xml);

// Rewrites the PDF as PDF/A-3b (version 1.7), with the settings' metadata, and embeds the attachment when given.
// False with the reason in error when the file cannot be read or written.
bool HLFRMakePDFA3(const std::string& inFile, const std::string& outFile, const THLFRPDFExportSettings& settings,
                   const std::optional<THLFRPDFAttachment>& attachment, std::string& error);

} // namespace hl
