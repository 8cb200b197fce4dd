#pragma once
// "Kundenimport": the cards of the address-book folder of the mail store, searched and checked, imported as clients
// with one contact each (exchange/HLImportMail.h, through the vCard import).
#include "exchange/HLImportMail.h"

#include <QDialog>

#include <string>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace hl {

class TqdWizardheader;

class TfrmClientsImportOutlook : public QDialog {
    Q_OBJECT
public:
    TfrmClientsImportOutlook(const THLMailImportContext& ctx, std::string folder, QWidget* parent = nullptr);
    void ReadContacts();
    void UpdateControls();
    // Asks, imports the checked cards, reports the counts and closes with OK (also when the question was declined);
    // false when it was declined.
    bool Import();

    TqdWizardheader* dialogheader;
    QGroupBox *gbSuche, *gbMain;
    QLineEdit* edFilterText;
    QPushButton *btnSelectAll, *btnSelectNone;
    QTreeWidget* lvFields;
    QPushButton *btnOk, *btnCancel, *btnHelp;
    std::vector<THLAddressBookEntry> Entries; // the listed cards, in row order

private:
    const THLMailImportContext& fCtx;
    std::string fFolder;
};

// Without an address-book folder set: the not-available message and false; else the dialog, true when it imported.
bool ShowClientsImportOutlook(QWidget* owner, const THLMailImportContext& ctx, const std::string& folder);

} // namespace hl
