/*
 * Finds the folder of the report templates by trying the candidates in turn; the program's folder
 * comes last and is taken without a test.
 */
#include "funcs/HLFuncsReportPath.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsNet.h"
#include "core/qdStringHelpers.h"
#include "data/HLConfigSys.h"

#include <mutex>
#include <shared_mutex>

namespace hl {

namespace {
// How long a folder (it may be a network folder) may take to answer.
constexpr int kFolderTestMs = 2000;
} // namespace

std::string HLGetReportPath(const TSysConfiguration* s) {
    std::string configured;
    bool notFound = false;
    if (s) {
        // The lock covers only the two copies, so the slow folder tests below run without it.
        std::shared_lock lock(s->Guard());
        configured = s->ReportPath;
        notFound = s->ReportPathNotFound;
    }
    std::string path = Trim(RemoveTrailingBackslash(configured));
    if (notFound || !NetDirectoryExists(path, kFolderTestMs)) {
        // "Reports" is appended without a delimiter, so the program folder has to end in one.
        const std::string programFolder = ExtractFilePath(GetProgramFileName());
        const std::string reports = programFolder.empty() ? std::string() : programFolder + "Reports";
        if (NetDirectoryExists(reports, kFolderTestMs)) {
            path = reports;
        } else {
            // Asked for only now, since the call creates the folder when it is missing.
            const std::string documents = GetAppDocumentsDir();
            path = NetDirectoryExists(documents, kFolderTestMs) ? documents : programFolder;
        }
    }
    return AddTrailingBackslashNonEmpty(path);
}

} // namespace hl
