#include "ui/lists/widgets/FormUserSelectionNetwork.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsSystem.h"
#include "core/qdFuncsText.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLTreeDelegate.h"
#include "ui/qdHLConnect.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hl {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr int kNameRole = Qt::UserRole;
constexpr int kFullNameRole = Qt::UserRole + 1;

} // namespace

std::vector<THLUserAccount> HLMatchingNetworkUsers(const std::vector<THLUserAccount>& accounts,
                                                   const std::string& search) {
    const std::string mask = "*" + search + "*";
    std::vector<THLUserAccount> matching;
    for (const THLUserAccount& account : accounts)
        if (MatchesWildcard(account.Name, mask) ||
            (!account.FullName.empty() && MatchesWildcard(account.FullName, mask)))
            matching.push_back(account);
    return matching;
}

std::string HLNetworkUserRowText(int n, const THLUserAccount& account) {
    std::string text = std::to_string(n) + ". " + account.Name;
    if (!account.FullName.empty()) text += " (" + account.FullName + ")";
    return text;
}

TfrmUserSelectionNetwork::TfrmUserSelectionNetwork(QWidget* owner, bool multiple, IHLUserAccounts* accounts)
    : QDialog(owner), fMultiple(multiple), fAccounts(accounts), fDomain(GetJoinedDomainName()) {
    setObjectName("frmUserSelectionNetwork");
    setWindowTitle("Netzwerkbenutzer");
    setMinimumSize(300, 400);
    resize(396, 400);
    auto* layout = new QVBoxLayout(this);
    gbUsers = new QGroupBox(Q("Benutzer in Domain \"" + fDomain + "\""), this);
    auto* users = new QVBoxLayout(gbUsers);
    edFilterUsername = new THLSearchEdit(gbUsers);
    edFilterUsername->setToolTip("Benutzersuche");
    edFilterUsername->SetEmptyText("Suche nach Benutzer/Name/Vorname");
    users->addWidget(edFilterUsername);
    lvUsers = new QTreeWidget(gbUsers);
    HLUseListRowHeight(lvUsers);
    lvUsers->setRootIsDecorated(false);
    lvUsers->setHeaderLabels({"Benutzername"});
    lvUsers->header()->setStretchLastSection(true);
    lvUsers->setContextMenuPolicy(Qt::CustomContextMenu);
    users->addWidget(lvUsers, 1);
    layout->addWidget(gbUsers, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton("&Ok", this);
    btnCancel = new QPushButton("Abbruch", this);
    btnCancel->setEnabled(false);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    pmUsers = new QMenu(this);
    pmUsers->addAction("Alle auswählen", this, HLGuarded([this] { CheckAll(true); }));
    pmUsers->addAction("Alle abwählen", this, HLGuarded([this] { CheckAll(false); }));
    HLConnect(lvUsers, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (fMultiple) pmUsers->popup(lvUsers->viewport()->mapToGlobal(at));
    });
    HLConnect(edFilterUsername, &THLCustomSearchPicker::ButtonClicked, this, &TfrmUserSelectionNetwork::List);
    HLConnect(lvUsers, &QTreeWidget::itemChanged, this, &TfrmUserSelectionNetwork::Displaystatus);
    HLConnect(lvUsers, &QTreeWidget::currentItemChanged, this, &TfrmUserSelectionNetwork::Displaystatus);
    HLConnect(lvUsers, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (btnOk->isEnabled()) accept();
    });
    HLConnect(btnOk, &QPushButton::clicked, this, [this] {
        if (btnOk->isEnabled()) accept();
    });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Displaystatus();
}

TfrmUserSelectionNetwork::~TfrmUserSelectionNetwork() = default;

void TfrmUserSelectionNetwork::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        QDialog::showEvent(event);
        if (!fListedOnce)
            HLSingleShot(100, this, [this] {
                if (!fListedOnce) List();
            });
    });
}

void TfrmUserSelectionNetwork::List() {
    if (fListing) return;
    fListing = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QSignalBlocker block(lvUsers);
    lvUsers->clear();
    THLSystemUserAccounts system;
    IHLUserAccounts& source = fAccounts ? *fAccounts : system;
    fListed = HLMatchingNetworkUsers(source.List(), Trim(edFilterUsername->Searchtext()));
    int n = 0;
    for (const THLUserAccount& account : fListed) {
        auto* item = new QTreeWidgetItem(lvUsers, {Q(HLNetworkUserRowText(++n, account))});
        item->setData(0, kNameRole, Q(account.Name));
        item->setData(0, kFullNameRole, Q(account.FullName));
        if (fMultiple) item->setCheckState(0, Qt::Unchecked);
    }
    QApplication::restoreOverrideCursor();
    fListing = false;
    fListedOnce = true;
    btnCancel->setEnabled(true);
    Displaystatus();
}

void TfrmUserSelectionNetwork::CheckAll(bool checked) {
    {
        const QSignalBlocker block(lvUsers);
        for (int i = 0; i < lvUsers->topLevelItemCount(); ++i)
            lvUsers->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
    Displaystatus();
}

void TfrmUserSelectionNetwork::Displaystatus() {
    const bool selected = !fMultiple && lvUsers->currentItem() != nullptr;
    bool ticked = false;
    for (int i = 0; i < lvUsers->topLevelItemCount() && !ticked; ++i)
        ticked = fMultiple && lvUsers->topLevelItem(i)->checkState(0) == Qt::Checked;
    btnOk->setEnabled(selected || ticked);
    if (fListedOnce)
        gbUsers->setTitle(Q(std::to_string(lvUsers->topLevelItemCount()) + " Benutzer in Domäne \"" + fDomain + "\""));
}

std::string TfrmUserSelectionNetwork::SelectedName() const {
    const QTreeWidgetItem* item = lvUsers->currentItem();
    return item ? Trim(item->data(0, kNameRole).toString().toStdString()) : std::string();
}

std::vector<std::string> TfrmUserSelectionNetwork::CheckedLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < lvUsers->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvUsers->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            lines.push_back(item->data(0, kNameRole).toString().toStdString() + "|" +
                            item->data(0, kFullNameRole).toString().toStdString());
    }
    return lines;
}

bool SelectNetworkUser(QWidget* owner, std::string& accountName, IHLUserAccounts* accounts) {
    TfrmUserSelectionNetwork form(owner ? owner : QApplication::activeWindow(), false, accounts);
    if (form.exec() != QDialog::Accepted) return false;
    if (const std::string name = form.SelectedName(); !name.empty()) accountName = name;
    return true;
}

bool SelectNetworkUsers(QWidget* owner, std::vector<std::string>& list, IHLUserAccounts* accounts) {
    TfrmUserSelectionNetwork form(owner ? owner : QApplication::activeWindow(), true, accounts);
    if (form.exec() != QDialog::Accepted) return false;
    if (std::vector<std::string> lines = form.CheckedLines(); !lines.empty()) list = std::move(lines);
    return true;
}

} // namespace hl
