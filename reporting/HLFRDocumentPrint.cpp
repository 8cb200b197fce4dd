#include "reporting/HLFRDocumentPrint.h"

#include "core/qdFuncsFiles.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/documents/HLFuncsDMS.h"
#include "reporting/HLRPRender.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace hl {

bool THLDocumentPrintOutputs::Design(THLReport&, const std::string&) {
    return false;
}
bool THLDocumentPrintOutputs::Preview(const THLRPPrepared&, const THLDocumentPrintInfo&) {
    return false;
}
bool THLDocumentPrintOutputs::DirectPrint(const THLRPPrepared&, const THLDocumentPrintInfo&) {
    return false;
}
bool THLDocumentPrintOutputs::PrintDialog(const THLRPPrepared&, const THLDocumentPrintInfo&) {
    return false;
}
std::optional<std::string> THLDocumentPrintOutputs::ChoosePDFFile(const std::string&) {
    return std::nullopt;
}
bool THLDocumentPrintOutputs::Email(const std::vector<std::string>&, const std::string&, const std::string&, bool,
                                    const std::string&, const std::string&) {
    return false;
}

namespace {
std::shared_ptr<THLDocumentPrintOutputs>& InstalledOutputs() {
    static std::shared_ptr<THLDocumentPrintOutputs> outputs = std::make_shared<THLDocumentPrintOutputs>();
    return outputs;
}
} // namespace

THLDocumentPrintOutputs& HLDocumentPrintOutputs() {
    return *InstalledOutputs();
}

void HLSetDocumentPrintOutputs(std::shared_ptr<THLDocumentPrintOutputs> outputs) {
    InstalledOutputs() = outputs ? std::move(outputs) : std::make_shared<THLDocumentPrintOutputs>();
}

std::string HLFRCleanFileName(const std::string& name) {
    std::string result = MakeValidFileName(name, false, false);
    for (char& c : result)
        if (static_cast<unsigned char>(c) < 32) c = '_';
    // A name of dots alone would name a folder.
    if (result.find_first_not_of('.') == std::string::npos) result = "_" + result;
    return result;
}

bool HLFRExportDocumentPDF(const THLRPPrepared& pages, const std::string& fileName,
                           const THLFRPDFExportSettings& settings, const std::optional<THLFRPDFAttachment>& attachment,
                           std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(fileName);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Two private files beside the target: the plain export and the PDF/A-3 that replaces the target whole.
    std::string plain = (folder / ".hlpdfXXXXXX").string(), final = (folder / ".hlpdfaXXXXXX").string();
    const int fdPlain = ::mkstemp(plain.data());
    if (fdPlain < 0) {
        error = "Die Datei \"" + fileName + "\" kann nicht geschrieben werden.";
        return false;
    }
    ::close(fdPlain);
    const int fdFinal = ::mkstemp(final.data());
    if (fdFinal < 0) {
        std::remove(plain.c_str());
        error = "Die Datei \"" + fileName + "\" kann nicht geschrieben werden.";
        return false;
    }
    ::close(fdFinal);
    THLRPPDFOptions options;
    options.Title = settings.Title;
    bool ok = HLRPExportPDF(pages, plain, options);
    if (!ok) error = "Die Datei \"" + fileName + "\" kann nicht geschrieben werden.";
    ok = ok && HLFRMakePDFA3(plain, final, settings, attachment, error);
    std::remove(plain.c_str());
    std::error_code ec;
    if (ok) {
        fs::rename(final, target, ec);
        if (ec) {
            error = "Die Datei \"" + fileName + "\" kann nicht geschrieben werden: " + ec.message();
            ok = false;
        }
    }
    if (!ok) std::remove(final.c_str());
    return ok;
}

std::string HLFRReadDocumentValue(THLADConnection* connection, const std::string& table, const std::string& keyColumn,
                                  const std::string& id, const std::string& column, const std::string& def) {
    THLADQuery q(HLDBConnectionOrMain(connection));
    q.SQL = "select " + column + " from " + table + " where " + keyColumn + " = :id";
    q.Params.Add("id", Variant(id));
    q.Open();
    if (q.Eof() || q.Fields(0).IsNull()) return def;
    return q.Fields(0).AsString();
}

THLFROfferResult HLFROfferDocumentStore(THLADConnection* connection, const THLRPPrepared& pages,
                                        const THLFRPDFExportSettings& settings,
                                        const std::optional<THLFRPDFAttachment>& attachment, const std::string& pdfName,
                                        const std::string& question, const std::string& caption,
                                        const std::string& dontAskKey, const std::string& title,
                                        const std::string& clientNr, const std::string& projectNr,
                                        const std::string& folderNr) {
    THLFROfferResult result;
    if (!SysConfiguration || !SysConfiguration->ModuleActiveDMS) return result;
    result.Offered = true;
    if (!HLShowQuestionEx(StringReplaceAll(question, "%s", title), caption, dontAskKey, 0, "icoQuestion"))
        return result;
    result.Accepted = true;
    const std::string file = GetTempDir() + HLFRCleanFileName(pdfName);
    std::string error;
    THLFRPDFExportSettings copy = settings;
    copy.OpenAfterExport = false;
    if (!HLFRExportDocumentPDF(pages, file, copy, attachment, error)) {
        HLShowErrorMessage(error, "PDF-Export");
        return result;
    }
    result.DocumentNr = AddDocumentFromFile(file, title, clientNr, projectNr, "", folderNr, HLCurrentUser().UserNr,
                                            dtDatabaseReadOnly, "", "", connection);
    std::remove(file.c_str());
    return result;
}

} // namespace hl
