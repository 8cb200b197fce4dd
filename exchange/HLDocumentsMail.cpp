#include "exchange/HLDocumentsMail.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "exchange/QDInternet.h"
#include "model/documents/HLFuncsDMS.h"

#include <filesystem>

namespace hl {

namespace fs = std::filesystem;

THLMailMessage HLDocumentsMailMessage(const std::vector<std::string>& files) {
    THLMailMessage m;
    m.Attachments = files;
    m.ShowDialog = true;
    if (!files.empty()) m.Subject = "Datei: " + fs::path(files.front()).filename().string();
    for (const std::string& file : files) m.Body += fs::path(file).filename().string() + "\r";
    return m;
}

bool SendDocumentsByEmail(THLDialogOwner owner, const std::string& documentNumbers, THLADConnection* connection,
                          const std::function<bool(const THLMailMessage&)>& send) {
    std::vector<std::string> files;
    std::string rest = documentNumbers;
    while (!rest.empty()) {
        const std::string nr = Trim(SplitAtText(rest, ";"));
        if (!HLIsStrictGUID(nr)) continue;
        const std::string path = SaveDocumentToFile(nr, std::string(), false, owner, connection);
        std::error_code ec;
        if (path.empty() || !fs::exists(path, ec)) continue;
        // the mail program may read the attachment after the program has ended
        KeepPrivateTempFile(path);
        files.push_back(path);
    }
    if (files.empty()) return false;
    const THLMailMessage message = HLDocumentsMailMessage(files);
    if (send) return send(message);
    return SendMailMAPIList(owner, message.Attachments, std::string(), std::string(), message.Subject, message.Body);
}

} // namespace hl
