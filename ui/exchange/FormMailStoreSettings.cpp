/*
 * The dialog edits the mail store's folders directly in its widgets: SetSettings writes a settings
 * value into the list and the two edits, and Settings builds a new value from them, with no second
 * copy held in between. Both directions pass through HLCleanMailStoreSettings, so the shown and
 * the returned folders follow the same rules. The OK button leads to the accept override, which
 * checks the folders before the dialog closes. ShowMailStoreSettings wraps this in a read, a modal
 * run and a write, and the write is reached after an accepted run.
 */
#include "ui/exchange/FormMailStoreSettings.h"

#include "core/qdHLDialogsExt.h"
#include "exchange/HLImportMailDialogs.h"
#include "platform/HLRegistryStore.h"
#include "ui/components/qdFuncsFilesQt.h"
#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

// A folder edit with its "..." button in a group.
QGroupBox* FolderGroup(QWidget* parent, const char* caption, const char* placeholder, QLineEdit*& edit,
                       QToolButton*& button) {
    // The edit and the button go back through the reference parameters, so the members passed in
    // are valid once this returns. The constructor therefore has to build the groups before it
    // connects their buttons. The group owns both widgets and is itself owned by the parent.
    auto* group = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(group);
    edit = new QLineEdit(group);
    edit->setPlaceholderText(placeholder);
    button = new QToolButton(group);
    button->setText("...");
    button->setToolTip("Ordner wählen");
    row->addWidget(edit, 1);
    row->addWidget(button);
    return group;
}

} // namespace

std::string TfrmMailStoreSettings::ChooseFolderInDialog(const std::string& title, const std::string& start) {
    std::string folder = start;
    // SelectFolder takes the folder as its start value and overwrites it with the choice. When it
    // returns false the start folder must not leak out as a choice, so the result is empty, which
    // the callers read as "change nothing".
    return SelectFolder(title, folder, this) ? folder : std::string();
}

TfrmMailStoreSettings::TfrmMailStoreSettings(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Mailablage");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(520, 440);
    auto* layout = new QVBoxLayout(this);
    dialogheader = new TqdWizardheader(this);
    dialogheader->SetTitel("Ordner der Mailablage");
    dialogheader->SetText({"Bitte wählen Sie die Ordner Ihres Mailprogramms, aus denen E-Mails, Aufgaben und "
                           "Kontakte importiert werden."});
    layout->addWidget(dialogheader);

    gbMailFolders = new QGroupBox("E-Mail-Ordner", this);
    auto* mail = new QGridLayout(gbMailFolders);
    lbMailFolders = new QListWidget(gbMailFolders);
    lbMailFolders->setToolTip("Ordner mit Maildir-Ordnern, mbox-Dateien oder .eml- und .msg-Dateien");
    btnAddMailFolder = new QPushButton("&Hinzufügen...", gbMailFolders);
    btnRemoveMailFolder = new QPushButton("&Entfernen", gbMailFolders);
    mail->addWidget(lbMailFolders, 0, 0, 3, 1);
    mail->addWidget(btnAddMailFolder, 0, 1);
    mail->addWidget(btnRemoveMailFolder, 1, 1);
    // The list spans rows 0 to 2 while the buttons take rows 0 and 1; the stretch on the empty row
    // 2 absorbs extra height and keeps the buttons together at the top.
    mail->setRowStretch(2, 1);
    layout->addWidget(gbMailFolders, 1);

    gbTaskFolder =
        FolderGroup(this, "Aufgaben (iCalendar-Dateien)", "Ordner mit .ics-Dateien", edTaskFolder, btnTaskFolder);
    layout->addWidget(gbTaskFolder);
    gbAddressBookFolder = FolderGroup(this, "Adressbuch (vCard-Dateien)", "Ordner mit .vcf-Dateien",
                                      edAddressBookFolder, btnAddressBookFolder);
    layout->addWidget(gbAddressBookFolder);

    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton("&Ok", QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton("Abbruch", QDialogButtonBox::RejectRole);
    btnOk->setDefault(true);
    layout->addWidget(buttons);
    // The signal goes to this class's accept, not straight to QDialog::accept, so a press of OK
    // runs the folder check.
    HLConnect(buttons, &QDialogButtonBox::accepted, this, &TfrmMailStoreSettings::accept);
    HLConnect(buttons, &QDialogButtonBox::rejected, this, &TfrmMailStoreSettings::reject);

    HLConnect(btnAddMailFolder, &QPushButton::clicked, this, [this] {
        const std::string folder = ChooseFolder("E-Mail-Ordner hinzufügen", std::string());
        if (folder.empty()) return;
        // The inner lambda finishes before SetSettings starts, so the list is read completely
        // before it is cleared. Going through Settings and SetSettings also cleans the new entry,
        // and rewrites the two folder edits with their cleaned text.
        SetSettings([&] {
            THLMailStoreSettings s = Settings();
            s.MailRoots.push_back(folder);
            return s;
        }());
        // SetSettings has just made row 0 current, so this has to come after it to move to the end
        // of the list, where a new folder is appended.
        lbMailFolders->setCurrentRow(lbMailFolders->count() - 1);
    });
    HLConnect(btnRemoveMailFolder, &QPushButton::clicked, this, [this] {
        // takeItem removes the item from the list and hands its ownership over, hence the delete.
        // With no current row it gets -1 and returns null, which delete ignores.
        delete lbMailFolders->takeItem(lbMailFolders->currentRow());
        UpdateControls();
    });
    HLConnect(lbMailFolders, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
    // Builds one click handler per folder edit. The edit pointer and the title are captured by
    // value because the handler outlives this call; the titles are string literals, so their
    // pointers stay valid. The edit's present text is the start folder, and an empty result leaves
    // it as it was.
    const auto choose = [this](QLineEdit* edit, const char* title) {
        return [this, edit, title] {
            const std::string folder = ChooseFolder(title, edit->text().toStdString());
            if (!folder.empty()) edit->setText(HLQ(folder));
        };
    };
    HLConnect(btnTaskFolder, &QToolButton::clicked, this, choose(edTaskFolder, "Ordner der Aufgaben"));
    HLConnect(btnAddressBookFolder, &QToolButton::clicked, this, choose(edAddressBookFolder, "Ordner des Adressbuchs"));
    UpdateControls();
}

void TfrmMailStoreSettings::SetSettings(const THLMailStoreSettings& settings) {
    // The cleaned copy is made before any control changes.
    const THLMailStoreSettings s = HLCleanMailStoreSettings(settings);
    lbMailFolders->clear();
    for (const std::string& root : s.MailRoots) lbMailFolders->addItem(HLQ(root));
    // the first folder is the current one from the start, not only once the list has the focus (which the window
    // gives it when the window system activates it): "Entfernen" is enabled from the first showing
    if (lbMailFolders->count() > 0) lbMailFolders->setCurrentRow(0);
    edTaskFolder->setText(HLQ(s.TaskFolder));
    edAddressBookFolder->setText(HLQ(s.AddressBookFolder));
    // An empty list may produce no row change signal, so the button state is set here explicitly:
    // with no mail folders the current row is -1 and "Entfernen" is disabled.
    UpdateControls();
}

THLMailStoreSettings TfrmMailStoreSettings::Settings() const {
    THLMailStoreSettings s;
    for (int r = 0; r < lbMailFolders->count(); ++r)
        s.MailRoots.push_back(lbMailFolders->item(r)->text().toStdString());
    s.TaskFolder = edTaskFolder->text().toStdString();
    s.AddressBookFolder = edAddressBookFolder->text().toStdString();
    return HLCleanMailStoreSettings(std::move(s));
}

void TfrmMailStoreSettings::accept() {
    // The check gets the cleaned settings, the same value ShowMailStoreSettings later stores. On
    // an error QDialog::accept is not reached, so exec keeps running and the input stays in the
    // controls.
    const std::string error = HLMailStoreSettingsError(Settings());
    if (!error.empty()) {
        HLShowErrorMessageOnForm(this, error, "Mailablage");
        return;
    }
    QDialog::accept();
}

void TfrmMailStoreSettings::UpdateControls() {
    btnRemoveMailFolder->setEnabled(lbMailFolders->currentRow() >= 0);
}

bool ShowMailStoreSettings(QWidget* owner) {
    TfrmMailStoreSettings dialog(owner);
    dialog.SetSettings(HLReadUserMailStoreSettings());
    if (dialog.exec() != QDialog::Accepted) return false;
    // The dialog is closed by now but still exists as a local object, so its controls can still be
    // read. A cancelled dialog returns above and leaves the store unwritten.
    HLWriteMailStoreSettings(HLRegistryStore(), kHLMailStoreSettingsKey, dialog.Settings());
    return true;
}

} // namespace hl
