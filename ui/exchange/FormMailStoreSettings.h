#pragma once
// "Mailablage": the folders of the mail store, a per-user setting (platform/mail/HLMailStore.h): the mail folders
// (Maildir folders, mbox files and folders of .eml and .msg files below them), the folder of the iCalendar tasks
// and the folder of the vCard address books. The rules are exchange/HLImportMailDialogs.h.
#include "platform/mail/HLMailStore.h"

#include <QDialog>

#include <functional>
#include <string>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace hl {

class TqdWizardheader;

class TfrmMailStoreSettings : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMailStoreSettings(QWidget* parent = nullptr);
    void SetSettings(const THLMailStoreSettings& settings);
    // What the controls hold, cleaned.
    THLMailStoreSettings Settings() const;
    // Asks for a folder (title, start folder); empty when none was chosen. The folder chooser of the desktop unless
    // a test gives another.
    std::function<std::string(const std::string& title, const std::string& start)> ChooseFolder =
        [this](const std::string& title, const std::string& start) { return ChooseFolderInDialog(title, start); };

    TqdWizardheader* dialogheader;
    QGroupBox *gbMailFolders, *gbTaskFolder, *gbAddressBookFolder;
    QListWidget* lbMailFolders;
    QPushButton *btnAddMailFolder, *btnRemoveMailFolder;
    QLineEdit *edTaskFolder, *edAddressBookFolder;
    QToolButton *btnTaskFolder, *btnAddressBookFolder;
    QPushButton *btnOk, *btnCancel;

    // OK: closes with OK when every folder set exists, else says which one does not and stays open.
    void accept() override;

private:
    // The default of ChooseFolder: the desktop's folder chooser.
    std::string ChooseFolderInDialog(const std::string& title, const std::string& start);
    void UpdateControls();
};

// Shows the dialog with the acting user's settings (HLReadUserMailStoreSettings); on OK writes them back to the
// per-user store and returns true.
bool ShowMailStoreSettings(QWidget* owner);

} // namespace hl
