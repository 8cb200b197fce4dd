#pragma once
// "Kundenimport": the cards of the address-book folder of the mail store, searched by text and creation range and
// checked, imported as clients with one contact each (exchange/HLImportMail.h, through the vCard import). The
// folder can be changed in the dialog (kept in the mail store's settings); the cards of new clients can receive
// the client's reference so that a later import finds them again.
#include "exchange/HLImportMail.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace hl {

class THLPickDate;
class TqdWizardheader;

inline constexpr const char* kHLClientsImportOutlookSection = "frmClientsImportOutlook";

// How the dialog reads the cards of its folder: HLListAddressBook unless another reader is given.
using THLAddressBookReader = std::function<std::vector<THLAddressBookEntry>(
    const std::string& folder, const std::string& text, TDateTime from, TDateTime till)>;

class TfrmClientsImportOutlook : public QDialog {
    Q_OBJECT
public:
    TfrmClientsImportOutlook(const THLMailImportContext& ctx, std::string folder, QWidget* parent = nullptr,
                             THLAddressBookReader reader = HLListAddressBook);
    // The user parameters of the section frmClientsImportOutlook.
    void ReadUserparams();
    void WriteUserparams() const;
    void ReadContacts();
    void UpdateControls();
    // Asks, imports the checked cards, reports the counts and closes with OK (also when the question was declined);
    // false when it was declined.
    bool Import();
    // The folder picker of the folder edit: on OK the folder is kept in the mail store's settings and read.
    void PickFolder();
    const std::string& Folder() const { return fFolder; }

    TqdWizardheader* dialogheader;
    QCheckBox* chkbxSaveBackClientIdToOutlook;
    QGroupBox *gbSuche, *gbMain, *gbFolder;
    QLineEdit* edFilterText;
    QComboBox* cbFilterDateRange;
    QWidget* paDateFilter;
    THLPickDate *edFilterDatumVon, *edFilterDatumBis;
    QLineEdit* cbOutlookFolder;
    QToolButton* btnFolder;
    QPushButton *btnSelectAll, *btnSelectNone;
    QTreeWidget* lvFields;
    QPushButton *btnOk, *btnCancel, *btnHelp;
    std::vector<THLAddressBookEntry> Entries; // the listed cards, in row order

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowHelp();
    const THLMailImportContext& fCtx;
    std::string fFolder;
    THLAddressBookReader fReader;
};

// Without an address-book folder set: the not-available message and false; else the dialog, true when it imported.
bool ShowClientsImportOutlook(QWidget* owner, const THLMailImportContext& ctx, const std::string& folder);

} // namespace hl
