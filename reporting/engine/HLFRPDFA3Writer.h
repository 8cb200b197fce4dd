#pragma once
// The qpdf half of the PDF/A-3 post-processing (HLFRPDFExport.h): rewrites an exported PDF with the given document
// information, XMP metadata, embedded file and sRGB output intent. Plain standard types only: this file is compiled
// apart from the rest of the program (see reporting/engine/CMakeLists.txt).
#include <string>
#include <utility>
#include <vector>

namespace hl {

struct THLFRPDFA3Job {
    std::string InFile, OutFile;
    std::vector<std::pair<std::string, std::string>> Info; // document information: "/Title" and the like
    std::string PdfDate;                                   // "D:YYYYMMDDHHmmSSZ" of the creation and change
    std::string Xmp;                                       // the metadata stream
    bool HasAttachment = false;
    std::string FileName, Description, Data, Relationship, ModificationDate; // the embedded file
    std::string IccProfile; // the sRGB profile's file, read when the PDF has no output intent yet
    std::string PdfVersion = "1.7";
    bool Compressed = true;
};

// False with the reason in error when a file cannot be read or written.
bool HLFRWritePDFA3(const THLFRPDFA3Job& job, std::string& error);

} // namespace hl
