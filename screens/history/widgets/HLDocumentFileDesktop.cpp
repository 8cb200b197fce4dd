#include "screens/history/widgets/HLDocumentFileDesktop.h"

#include <QFile>
#include <QString>

namespace hl {

bool HLMoveFileToDesktopTrash(const std::string& file) {
    if (QFile::moveToTrash(QString::fromStdString(file))) return true;
    return HLMoveFileToTrash(file);
}

THLDocumentFileContext HLDesktopDocumentFileContext(THLADConnection& connection, const THLUserContext& user,
                                                    const TSysConfiguration& sys, QWidget* owner) {
    THLDocumentFileContext ctx{connection, user, sys, owner, nullptr, {}, std::string(), {}};
    ctx.RecycleBin = [](const std::string& file) { return HLMoveFileToDesktopTrash(file); };
    return ctx;
}

} // namespace hl
