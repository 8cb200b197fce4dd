#pragma once
// "Auswahl": the folder tree of the mail store (every mail root with its Maildir folders, mbox files and folders of
// message files, the roots in bold) and the chosen folder's entry and store identifier.
#include "platform/mail/HLMailStore.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hl {

class TqdWizardheader;

class TFrmQDHLPickerOutlookFolder : public QDialog {
    Q_OBJECT
public:
    explicit TFrmQDHLPickerOutlookFolder(QWidget* parent = nullptr);
    // Fills the tree; the folder of the identifiers is selected when it is there.
    void Fill(const THLMailStore& store, const std::string& entryId, const std::string& storeId);

    TqdWizardheader* dialogheader;
    QTreeWidget* tv;
    QLabel* lbCount;
    QPushButton *btnOk, *btnCancel, *btnHelp;
    std::string SelectedFolder_EntryID, SelectedFolder_StoreID;

private:
    void Displaystatus();
};

// Shows the picker (header text and title: the defaults when empty); on OK true, and the identifiers hold the chosen
// folder. Without a mail folder set the not-available message is shown and nothing is picked.
bool ShowOutlookFolderPicker(QWidget* owner, const THLMailStore& store, std::string& entryId, std::string& storeId,
                             const std::string& headerText = std::string(), const std::string& title = std::string());

} // namespace hl
