/*
 * Runs the modal file and folder dialogs, asks the desktop's file manager for a file's properties
 * and looks up file icons. Each dialog finds its owner with HLFileDialogOwner, goes through
 * Prepare and is then filled and executed. The caller's name or list is written only after the
 * user confirmed, so a cancelled dialog leaves it as it was.
 */
#include "ui/components/qdFuncsFilesQt.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsNet.h"
#include "core/qdHLDialogsExt.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIconsLists.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QUrl>

#include <map>

namespace hl {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The limit passed to the folder test in ShowFileDialog, which runs before the dialog appears.
constexpr int kFolderTestTimeoutMs = 2000;

// Our own dialog (not the platform's), so that every desktop shows the same one and tests can answer it.
void Prepare(QFileDialog& dialog) {
    // Called right after construction, since Qt wants this option set before the other properties
    // of the dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
}

} // namespace

// A given owner is taken even when it is hidden; only the two substitutes have to be visible.
QWidget* HLFileDialogOwner(QWidget* owner) {
    if (owner) return owner;
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible()) return active;
    QWidget* main = HLMainForm();
    return main && main->isVisible() ? main : nullptr;
}

bool ShowFileDialog(const std::string& title, const std::string& filter, std::string& fileName, QWidget* owner,
                    bool save) {
    QFileDialog dialog(HLFileDialogOwner(owner), Q(title));
    Prepare(dialog);
    dialog.setNameFilter(Q(filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user type the name of a file that does not exist yet, which saving needs
    // and opening must refuse.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The folder test comes first because splitting a folder's path would open its parent and
    // preset the folder's own name as the file.
    if (!fileName.empty() && NetDirectoryExists(fileName, kFolderTestTimeoutMs)) {
        dialog.setDirectory(Q(fileName));
    } else if (!fileName.empty()) {
        const std::string folder = ExtractFilePath(fileName);
        // Set before the name is selected, so that the bare name is looked for in this folder. A
        // name without a folder leaves the dialog's own start folder.
        if (!folder.empty()) dialog.setDirectory(Q(folder));
        dialog.selectFile(Q(ExtractFileName(fileName)));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().front().toStdString();
    return true;
}

bool ShowPictureFileDialog(QWidget* owner, const std::string& title, const std::string& filter,
                           const std::string& startFolder, std::string& fileName, const std::string& defaultExtension) {
    QFileDialog dialog(HLFileDialogOwner(owner), Q(title), Q(startFolder));
    Prepare(dialog);
    dialog.setNameFilter(Q(filter));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(Q(defaultExtension));
    if (!fileName.empty()) dialog.selectFile(Q(fileName));
    auto* preview = new QLabel(&dialog);
    preview->setObjectName("preview");
    preview->setFixedSize(160, 160);
    preview->setAlignment(Qt::AlignCenter);
    // Only Qt's own dialog has this layout, so Prepare must have run. Its columns 0 to 2 are
    // taken, and column 3 of row 1 puts the preview beside the file list.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) grid->addWidget(preview, 1, 3);
    HLConnect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
        const QPixmap picture(path);
        // A folder or a file that is no readable picture clears the preview. Others are fitted
        // into the 160 by 160 label: 640 by 320 becomes 160 by 80, and smaller pictures are
        // enlarged.
        preview->setPixmap(picture.isNull()
                               ? QPixmap()
                               : picture.scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().front().toStdString();
    return true;
}

bool ShowMultiFileDialog(const std::string& title, const std::string& filter, const std::string& startFolder,
                         QWidget* owner, std::vector<std::string>& files) {
    QFileDialog dialog(HLFileDialogOwner(owner), Q(title), Q(startFolder));
    Prepare(dialog);
    dialog.setNameFilter(Q(filter));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // The preset is read from the list here; the list is emptied only after confirmation.
    if (!files.empty()) dialog.selectFile(Q(files.front()));
    if (dialog.exec() != QDialog::Accepted) return false;
    files.clear();
    for (const QString& f : dialog.selectedFiles()) files.push_back(f.toStdString());
    return true;
}

bool SelectFolder(const std::string& title, std::string& folder, QWidget* owner) {
    QFileDialog dialog(HLFileDialogOwner(owner), Q(title));
    Prepare(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt honours this option only in the Directory mode set above.
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!folder.empty()) {
        dialog.setDirectory(Q(folder));
        CenterOnWorkArea(&dialog, nullptr);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    folder = dialog.selectedFiles().front().toStdString();
    return true;
}

std::string HLFilePropertiesText(const std::string& file) {
    const QFileInfo info(Q(file));
    const QString type = info.isDir() ? QString::fromUtf8("Ordner") : QMimeDatabase().mimeTypeForFile(info).comment();
    // The three values are filled in by one arg call, so a "%2" inside a file name stays as it is.
    // The size follows only for files and the time only for what exists, so a missing path gives
    // just these three lines.
    QString text =
        QString::fromUtf8("Name: %1\r\nOrdner: %2\r\nTyp: %3").arg(info.fileName(), info.absolutePath(), type);
    if (info.isFile()) text += QString::fromUtf8("\r\nGröße: %1 Bytes").arg(info.size());
    if (info.exists())
        text += QString::fromUtf8("\r\nGeändert: %1").arg(info.lastModified().toString("dd.MM.yyyy HH:mm:ss"));
    return text.toStdString();
}

void ShowFileProperties(const std::string& file) {
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                       "org.freedesktop.FileManager1", "ShowItemProperties");
    // The path is made absolute because the file manager is another process with a working
    // directory of its own.
    call << QStringList{QUrl::fromLocalFile(QFileInfo(Q(file)).absoluteFilePath()).toString()} << QString();
    // Blocks the calling thread for up to 3 seconds. An error, a timeout or a missing session bus
    // all give something other than a reply message and lead to the information text.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage) return;
    HLShowInfoMessage(HLFilePropertiesText(file), "Eigenschaften");
}

int GetSysIconIndex(const std::string& file, bool folder) {
    return HLSystemFileImageIndex(file, folder);
}

// Without an image list the result is a null icon, so the caller needs no check of its own.
QIcon HLSysIcon(int index) {
    const TqdSystemFileImages* images = GetSystemFileImages();
    return images ? images->Icon(index) : QIcon();
}

} // namespace hl
