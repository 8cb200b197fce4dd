/*
 * Supplies the trash and file choice functions for the document operations on the desktop, and
 * runs the loop that adds documents one after another through a given dialog.
 */
#include "screens/history/widgets/HLDocumentFileDesktop.h"

#include "model/HLItemChanged.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QString>

namespace hl {

bool HLMoveFileToDesktopTrash(const std::string& file) {
    // The own trash function is tried only when Qt could not move the file.
    if (QFile::moveToTrash(QString::fromStdString(file))) return true;
    return HLMoveFileToTrash(file);
}

THLDocumentFileContext HLDesktopDocumentFileContext(THLADConnection& connection, const THLUserContext& user,
                                                    const TSysConfiguration& sys, QWidget* owner) {
    THLDocumentFileContext ctx{connection, user, sys, owner};
    ctx.RecycleBin = HLMoveFileToDesktopTrash;
    return ctx;
}

bool HLChooseDocumentFile(QWidget* owner, bool folder, std::string& path) {
    const QString chosen = folder ? QFileDialog::getExistingDirectory(owner, "Verzeichnis wählen")
                                  : QFileDialog::getOpenFileName(owner, "Datei wählen", QString(), "Alle Dateien (*)");
    if (chosen.isEmpty()) return false;
    path = chosen.toStdString();
    return true;
}

bool AddDocumentWithDialog(QWidget* owner, THLDocumentAddRequest& request, std::string& documentNr,
                           const THLDocumentDialog& dialog, const THLDocumentFileChoice& choose) {
    bool added = false;
    for (;;) {
        if (request.Files.empty()) {
            std::string path;
            // Cancelling the choice ends the loop but keeps added, so a cancel after one stored
            // document still returns true.
            if (!choose || !choose(owner, request.AddFolder, path)) break;
            request.Files.push_back(path);
        }
        // Without a dialog the round counts as cancelled.
        const int result = dialog ? dialog(owner, request, documentNr) : 2;
        if (result != 2) {
            QCoreApplication::processEvents();
            HLItemChanged(hlitDocument, hlicsNew, documentNr);
            added = true;
        }
        // Only the files are emptied; client, project and the rest carry over. Answer 4 thus leads
        // to a new file choice, while 2 or another value ends the loop.
        request.Files.clear();
        if (result != 4) break;
    }
    return added;
}

} // namespace hl
