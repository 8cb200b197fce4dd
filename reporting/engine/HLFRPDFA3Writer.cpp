/*
 * Turns an exported PDF into one with PDF/A-3 document data by editing its objects through qpdf
 * and writing the result to a second file. The job is worked off in a fixed order: document
 * information, optional attachment, XMP metadata, output intent, and the write at the end. Nothing
 * is written to the output before that last step, so an early failure leaves the output file
 * alone. qpdf reports errors by exception, and these become the error text and a false result.
 */
#include "reporting/engine/HLFRPDFA3Writer.h"

// qpdf 11: std::shared_ptr throughout, no PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <fstream>
#include <sstream>

namespace hl {

namespace {

// A file that cannot be opened gives an empty text just like an empty file; the caller takes both
// as missing.
std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

bool HLFRWritePDFA3(const THLFRPDFA3Job& job, std::string& error) {
    try {
        QPDF pdf;
        pdf.processFile(job.InFile.c_str());
        QPDFObjectHandle root = pdf.getRoot();
        QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
        // A PDF may come without an information dictionary. The new one is made an indirect
        // object, since the trailer has to refer to it by reference.
        if (!info.isDictionary()) {
            info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            pdf.getTrailer().replaceKey("/Info", info);
        }
        // Only the given keys are replaced; other entries of the source PDF stay. The values are
        // taken as UTF-8 and encoded for PDF by qpdf.
        for (const auto& [key, value] : job.Info) info.replaceKey(key, QPDFObjectHandle::newUnicodeString(value));
        info.replaceKey("/CreationDate", QPDFObjectHandle::newString(job.PdfDate));
        info.replaceKey("/ModDate", QPDFObjectHandle::newString(job.PdfDate));

        if (job.HasAttachment) {
            QPDFEFStreamObjectHelper ef = QPDFEFStreamObjectHelper::createEFStream(pdf, job.Data);
            ef.setSubtype("text/xml");
            ef.setModDate(job.ModificationDate.empty() ? job.PdfDate : job.ModificationDate);
            QPDFFileSpecObjectHelper fileEntry = QPDFFileSpecObjectHelper::createFileSpec(pdf, job.FileName, ef);
            fileEntry.setDescription(job.Description);
            QPDFObjectHandle fileEntryObject = fileEntry.getObjectHandle();
            // PDF names start with a slash, so "Alternative" is stored as /Alternative.
            fileEntryObject.replaceKey("/AFRelationship", QPDFObjectHandle::newName("/" + job.Relationship));
            QPDFEmbeddedFileDocumentHelper(pdf).replaceEmbeddedFile(job.FileName, fileEntry);
            // PDF/A-3 wants an embedded file associated with the document, so the catalog's /AF
            // refers to the same file specification that the embedded files list holds.
            QPDFObjectHandle af = QPDFObjectHandle::newArray();
            af.appendItem(fileEntryObject);
            root.replaceKey("/AF", af);
        }

        QPDFObjectHandle metadata = QPDFObjectHandle::newStream(&pdf, job.Xmp);
        metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
        metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
        root.replaceKey("/Metadata", metadata);

        // The sRGB output intent (the painter's own may be missing).
        if (!root.hasKey("/OutputIntents")) {
            // An output intent already in the PDF is kept, and then the profile file is not read
            // at all.
            const std::string icc = ReadFile(job.IccProfile);
            if (icc.empty()) {
                error = "The sRGB colour profile " + job.IccProfile + " is missing (package icc-profiles-free)";
                return false;
            }
            QPDFObjectHandle profile = QPDFObjectHandle::newStream(&pdf, icc);
            // The number of colour components in the profile: three for RGB.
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

        // qpdf reads objects from the input only when it needs them, so the input file is still in
        // use during the write and must not be the output file.
        QPDFWriter writer(pdf, job.OutFile.c_str());
        // Raises the version if the PDF has a lower one; a higher one stays.
        writer.setMinimumPDFVersion(job.PdfVersion);
        writer.setStreamDataMode(job.Compressed ? qpdf_s_compress : qpdf_s_preserve);
        writer.setObjectStreamMode(qpdf_o_disable); // PDF/A wants a plain cross-reference table
        writer.write();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace hl
