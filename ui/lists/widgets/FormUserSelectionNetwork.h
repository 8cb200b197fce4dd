#pragma once
// The selection of network users: the accounts of the computer's user database (platform/HLUserAccounts.h),
// filtered by a search text, one chosen (single mode) or several ticked (multiple mode).
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "platform/HLUserAccounts.h"
#endif

#include <QDialog>

#include <string>
#include <vector>

class QGroupBox;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace hl {

class THLSearchEdit;

// The accounts whose name or full name contains the search text (letter case ignored; an empty text lists all),
// in their order.
std::vector<THLUserAccount> HLMatchingNetworkUsers(const std::vector<THLUserAccount>& accounts,
                                                   const std::string& search);
// A row's text: "n. name" and " (full name)" when there is one.
std::string HLNetworkUserRowText(int n, const THLUserAccount& account);

class TfrmUserSelectionNetwork : public QDialog {
    Q_OBJECT
public:
    // accounts: null for the system's user database.
    TfrmUserSelectionNetwork(QWidget* owner, bool multiple, IHLUserAccounts* accounts = nullptr);
    ~TfrmUserSelectionNetwork() override;

    QGroupBox* gbUsers;
    THLSearchEdit* edFilterUsername;
    QTreeWidget* lvUsers;
    QMenu* pmUsers;
    QPushButton *btnOk, *btnCancel;

    // Lists the matching accounts (refused while a listing runs).
    void List();
    void Displaystatus();
    void CheckAll(bool checked);
    // The chosen account name (single mode), trimmed; the ticked rows as "name|full name" (multiple mode).
    std::string SelectedName() const;
    std::vector<std::string> CheckedLines() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool fMultiple;
    IHLUserAccounts* fAccounts;
    std::vector<THLUserAccount> fListed;
    std::string fDomain;
    bool fListing = false;
    bool fListedOnce = false;
};

// Single mode: true on OK; with a chosen row the account name becomes its name.
bool SelectNetworkUser(QWidget* owner, std::string& accountName, IHLUserAccounts* accounts = nullptr);
// Multiple mode: true on OK; with ticked rows the list holds one "name|full name" line per ticked row.
bool SelectNetworkUsers(QWidget* owner, std::vector<std::string>& list, IHLUserAccounts* accounts = nullptr);

} // namespace hl
