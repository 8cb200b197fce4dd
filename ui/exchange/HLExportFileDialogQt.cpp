#include "ui/exchange/HLExportFileDialogQt.h"

#include "core/qdHLDialogsExt.h"
#include "ui/dialogs/qdHLDialogsQt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace hl {

QStringList HLExportFileDialogFilters(const std::string& filter) {
    QStringList filters;
    const QStringList parts = QString::fromStdString(filter).split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
        // the name's own pattern list in brackets is Qt's too, spelled with blanks
        const int open = name.lastIndexOf('(');
        if (open >= 0) name = name.left(open).trimmed();
        filters << QString("%1 (%2)").arg(name, patterns);
    }
    return filters;
}

bool HLRunExportFileDialog(const THLExportFileDialogRequest& request, std::string& fileName) {
    QWidget* owner = HLOwnerWidget(request.Owner);
    const QFileInfo proposed(QString::fromStdString(fileName));
    QString folder = QString::fromStdString(request.InitialDir);
    if (folder.isEmpty() && !fileName.empty() && proposed.dir().exists()) folder = proposed.absolutePath();
    if (folder.isEmpty()) folder = QDir::currentPath();
    const QStringList filters = HLExportFileDialogFilters(request.Filter);
    QString ext = QString::fromStdString(request.DefaultExt);
    if (ext.startsWith('.')) ext.remove(0, 1);
    QString name = fileName.empty() ? QString() : proposed.fileName();
    for (;;) {
        QFileDialog dialog(owner ? owner->window() : nullptr, QString::fromStdString(request.Title), folder);
        dialog.setObjectName("dlgExportFile");
        dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // the question before a file is replaced is ours (through the interaction interface)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        if (!filters.isEmpty()) dialog.setNameFilters(filters);
        // a name the export completes itself gets no suffix from the dialog: a dot in it is no extension
        if (!ext.isEmpty() && !request.WrittenName) dialog.setDefaultSuffix(ext);
        if (!name.isEmpty()) dialog.selectFile(name);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        QString chosen = dialog.selectedFiles().front();
        // blanks typed around the name are no part of it ("Zeiten.xlsx " is Zeiten.xlsx)
        if (const QFileInfo typed(chosen);
            typed.fileName() != typed.fileName().trimmed() && !typed.fileName().trimmed().isEmpty())
            chosen = typed.dir().filePath(typed.fileName().trimmed());
        if (request.WrittenName) chosen = QString::fromStdString((*request.WrittenName)(chosen.toStdString()));
        // the question names the file that would be replaced, a link's too (the link stays, its file is replaced)
        if (request.Save && QFileInfo::exists(chosen) &&
            !HLShowQuestionOnForm(
                owner, "Die Datei\n\n" + chosen.toStdString() + "\n\nbesteht bereits. Wollen Sie sie ersetzen?",
                "Datei ersetzen")) {
            // chosen again: the dialog opens where the user was
            folder = QFileInfo(chosen).absolutePath();
            name = QFileInfo(chosen).fileName();
            continue;
        }
        fileName = chosen.toStdString();
        return true;
    }
}

void HLInstallExportFileDialog() {
    HLSetExportFileDialog(&HLRunExportFileDialog);
}

} // namespace hl
