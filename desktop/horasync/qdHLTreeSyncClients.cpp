#include "desktop/horasync/qdHLTreeSyncClients.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsShell.h"
#include "core/qdFuncsSystem.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "ui/dialogs/FormSQLConsole.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace hl {

namespace {

constexpr char kCaption[] = "Synchronisation";
// The columns in their order in the header.
constexpr TqdHLTreeSyncClientsColumn kColumns[] = {
    hlcolscLastSyncDate, hlcolscActive, hlcolscPersnr,         hlcolscLastname,      hlcolscFirstname,
    hlcolscShortcut,     hlcolscEmail,  hlcolscActivationCode, hlcolscSyncClient_Nr, hlcolscLoginmode};
constexpr int kWidths[] = {180, 80, 100, 100, 100, 120, 120, 120, 150, 120};

// A node that sorts by the rules of its column; runs keep their order under their client.
class TSyncClientItem : public QTreeWidgetItem {
public:
    TSyncClientItem(const std::vector<TSyncClientRec>& shown, QTreeWidget* tree)
        : QTreeWidgetItem(tree), fShown(shown) {}
    TSyncClientItem(const std::vector<TSyncClientRec>& shown, QTreeWidgetItem* parent)
        : QTreeWidgetItem(parent), fShown(shown) {}
    bool operator<(const QTreeWidgetItem& other) const override {
        const int run = data(0, Qt::UserRole + 1).toInt(), otherRun = other.data(0, Qt::UserRole + 1).toInt();
        if (run >= 0 || otherRun >= 0) return run < otherRun;
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const auto at = [this](const QTreeWidgetItem& item) -> const TSyncClientRec& {
            return fShown[static_cast<std::size_t>(item.data(0, Qt::UserRole).toInt())];
        };
        return HLCompareSyncClients(at(*this), at(other), kColumns[column < 0 || column > 9 ? 0 : column],
                                    [](const std::string& a, const std::string& b) {
                                        return QString::fromStdString(a).localeAwareCompare(QString::fromStdString(b));
                                    }) < 0;
    }

private:
    const std::vector<TSyncClientRec>& fShown;
};

// The key a node is remembered by: a client's, a run's.
std::string NodeKey(const TSyncClientRec& rec) {
    return rec.Kind == 0 ? rec.SyncClient_Nr : rec.SyncRun_Nr;
}

} // namespace

TqdHLTreeSyncClients::TqdHLTreeSyncClients(THLADConnection* connection, QWidget* parent)
    : QWidget(parent), fConnection(connection) {
    if (connection) fList = std::make_unique<THLSyncClientList>(*connection);
    auto* column = new QVBoxLayout(this);
    auto* bar = new QWidget;
    BuildToolbar(bar);
    column->addWidget(bar);
    fTree = new QTreeWidget;
    fTree->setSelectionMode(QAbstractItemView::SingleSelection);
    fTree->setContextMenuPolicy(Qt::CustomContextMenu);
    QStringList captions;
    for (TqdHLTreeSyncClientsColumn c : kColumns) captions << QString::fromStdString(HLSyncClientColumnCaption(c));
    fTree->setHeaderLabels(captions);
    for (int i = 0; i < 10; ++i) fTree->setColumnWidth(i, kWidths[i]);
    // Sorted by a click on a column; until then in the statement's order.
    fTree->header()->setSectionsClickable(true);
    fTree->header()->setSortIndicator(-1, Qt::AscendingOrder);
    fTree->setSortingEnabled(true);
    column->addWidget(fTree, 1);
    connect(fTree, &QTreeWidget::currentItemChanged, this, [this] { DisplayStatus(); });
    connect(fTree, &QTreeWidget::itemDoubleClicked, this, &TqdHLTreeSyncClients::ExecuteActionEdit);
    fTree->installEventFilter(this);
    connect(fTree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const TSyncClientRec* focused = Focused();
        QMenu menu;
        const auto item = [&](const char* caption, int command, const char* right) {
            QAction* a =
                menu.addAction(QString::fromUtf8(caption), this, [this, command] { ExecutePopupmenuCommand(command); });
            a->setEnabled((!right || Right(right)) && fList && !fList->ReadOnly &&
                          fList->CheckEnabled(command, Focused(), !right || Right(right)));
        };
        item("Neue Synchronisation erstellen", pmcscNew, hlrights::NewSyncClient);
        if (focused && focused->Kind == 0) {
            item("Synchronisation löschen", pmcscDelete, hlrights::DeleteSyncClient);
            menu.addSeparator();
            item("Mitarbeiter öffnen", pmcscEditUser, hlrights::EditUsers);
            menu.addSeparator();
            item("Aktivieren", pmcscActivate, hlrights::EditSyncClient);
            item("Deaktivieren", pmcscDeactivate, hlrights::EditSyncClient);
            menu.addSeparator();
            item("Neuen Aktivierungscode generieren", pmcscGenerateActivationcode, hlrights::EditSyncClient);
            item("Aktivierungscode löschen", pmcscRemoveActivationcode, hlrights::EditSyncClient);
            menu.addSeparator();
            item("Aktivierungsdatei erzeugen", pmcscResendActivationFile, hlrights::EditSyncClient);
            menu.addSeparator();
            item("E-Mail an Mitarbeiter senden", pmcscSendEmail, hlrights::EditUsers);
            item("Alle Synchronisationsläufe löschen", pmcscRemoveAllSyncRuns, hlrights::DeleteSyncClient);
        } else if (focused) {
            menu.addSeparator();
            item("Synchronisationslauf löschen", pmcscRemoveSyncRun, hlrights::DeleteSyncClient);
            item("Alle Synchronisationsläufe löschen", pmcscRemoveAllSyncRuns, hlrights::DeleteSyncClient);
        }
        menu.addSeparator();
        menu.addAction("Alles zuklappen", this, [this] { ExecutePopupmenuCommand(pmcscCollapseAll); });
        menu.addAction("Alles aufklappen", this, [this] { ExecutePopupmenuCommand(pmcscExpandAll); });
        menu.exec(fTree->viewport()->mapToGlobal(at));
    });
    ReadUserparams();
}

TqdHLTreeSyncClients::~TqdHLTreeSyncClients() {
    WriteUserparams();
}

void TqdHLTreeSyncClients::ReadUserparams() {
    const TqdMemIniFile* store = Store ? Store : HLUserParamStore();
    if (!store || !fList) return;
    const THLSyncClientsParams params = HLReadSyncClientsParams(*store);
    fList->FilterState = params.FilterState;
    DisplayStatus();
}

void TqdHLTreeSyncClients::WriteUserparams() {
    TqdMemIniFile* store = Store ? Store : HLUserParamStore();
    if (!store || !fList) return;
    SaveExpansionState();
    THLSyncClientsParams params;
    params.FilterState = fList->FilterState;
    params.Expanded = fExpanded;
    HLWriteSyncClientsParams(*store, params);
}

void TqdHLTreeSyncClients::SaveExpansionState() {
    fExpanded.clear();
    const TSyncClientRec* focused = Focused();
    for (QTreeWidgetItemIterator it(fTree); *it; ++it) {
        if (!(*it)->isExpanded()) continue;
        const int client = (*it)->data(0, Qt::UserRole).toInt();
        const int run = (*it)->data(0, Qt::UserRole + 1).toInt();
        const TSyncClientRec& c = fShown[static_cast<std::size_t>(client)];
        fExpanded.push_back(NodeKey(run < 0 ? c : c.Runs[static_cast<std::size_t>(run)]));
    }
    if (focused && focused->Kind == 0) fExpanded.push_back(focused->SyncClient_Nr);
}

void TqdHLTreeSyncClients::RestoreExpansionState() {
    if (fExpanded.empty()) {
        const TqdMemIniFile* store = Store ? Store : HLUserParamStore();
        if (store) fExpanded = HLReadSyncClientsParams(*store).Expanded;
    }
    for (QTreeWidgetItemIterator it(fTree); *it; ++it) {
        const int client = (*it)->data(0, Qt::UserRole).toInt();
        const int run = (*it)->data(0, Qt::UserRole + 1).toInt();
        const TSyncClientRec& c = fShown[static_cast<std::size_t>(client)];
        const std::string key = NodeKey(run < 0 ? c : c.Runs[static_cast<std::size_t>(run)]);
        if (std::find(fExpanded.begin(), fExpanded.end(), key) != fExpanded.end() && (*it)->childCount() > 0)
            (*it)->setExpanded(true);
    }
}

void TqdHLTreeSyncClients::BuildToolbar(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const char* caption, const char* hint, int command) {
        auto* b = new QToolButton;
        b->setText(QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(hint));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, [this, command] { ExecutePopupmenuCommand(command); });
        row->addWidget(b);
        fButtons[command] = b;
        return b;
    };
    button("Neue Synchronisation erstellen", "Neue Synchronisationskonfiguration", pmcscNew);
    button("Synchronisation löschen", "Löschen", pmcscDelete);
    button("Auf", "Alles aufklappen", pmcscExpandAll);
    button("Zu", "Alles zuklappen", pmcscCollapseAll);
    button("Aktivieren", "Synchronisation aktivieren", pmcscActivate);
    button("Deaktivieren", "Synchronisation deaktivieren", pmcscDeactivate);
    row->addStretch();
    QToolButton* filter = button("Anzeigefilter", "Rechte filtern", pmcscFilterOpenPopupmenu);
    fFilterMenu = new QMenu(filter);
    const auto radio = [&](const char* caption, int command) {
        QAction* a = fFilterMenu->addAction(QString::fromUtf8(caption), this,
                                            [this, command] { ExecutePopupmenuCommand(command); });
        a->setCheckable(true);
        a->setData(command);
    };
    radio("Alle Anzeigen", pmcscFilterShowAll);
    fFilterMenu->addSeparator();
    radio("Nur Fehlerfreie", pmcscFilterOkOnly);
    radio("Nur Fehlerhafte", pmcscFilterErrorsOnly);
    radio("Nur Fehlerhafte und Warnungen", pmcscFilterErrorsAndWarningsOnly);
    filter->setMenu(fFilterMenu);
    filter->setPopupMode(QToolButton::InstantPopup);
}

bool TqdHLTreeSyncClients::Read() {
    if (!fList) return false;
    const std::string selected = Focused() ? Focused()->SyncClient_Nr : std::string();
    if (!fShown.empty()) SaveExpansionState();
    if (!fList->Read()) return false;
    Fill(fList->Clients());
    RestoreExpansionState();
    if (!selected.empty()) Focus(selected);
    return true;
}

void TqdHLTreeSyncClients::Fill(const std::vector<TSyncClientRec>& clients) {
    fShown = clients;
    fTree->setSortingEnabled(false);
    fTree->clear();
    const TqdHLTreeSyncClientsColumns columns = fList ? fList->ColumnsAvailable : kHLSyncClientsColumnsDefault;
    for (int i = 0; i < 10; ++i) fTree->setColumnHidden(i, !(columns & HLSyncColumnBit(kColumns[i])));
    for (std::size_t i = 0; i < fShown.size(); ++i) {
        const TSyncClientRec& c = fShown[i];
        auto* item = new TSyncClientItem(fShown, fTree);
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setData(0, Qt::UserRole + 1, -1);
        for (int col = 0; col < 10; ++col)
            item->setText(col, QString::fromStdString(HLSyncClientCellText(c, kColumns[col])));
        if (c.ChildCount() > 0) item->setText(0, item->text(0) + QString(" / %1").arg(c.ChildCount()));
        const QColor color =
            !c.IsActive ? QColor(Qt::gray) : (fList && fList->ShowSyncRuns ? QColor(0, 0, 128) : QColor());
        QFont bold = item->font(0);
        bold.setBold(true);
        for (int col = 0; col < 10; ++col) {
            if (color.isValid()) item->setForeground(col, color);
            if (kColumns[col] == hlcolscLastname || kColumns[col] == hlcolscFirstname) item->setFont(col, bold);
        }
        for (std::size_t r = 0; r < c.Runs.size(); ++r) {
            const TSyncClientRec& run = c.Runs[r];
            auto* child = new TSyncClientItem(fShown, item);
            child->setData(0, Qt::UserRole, static_cast<int>(i));
            child->setData(0, Qt::UserRole + 1, static_cast<int>(r));
            child->setText(0, QString::fromStdString(HLSyncRunText(run)));
            child->setToolTip(0, QString::fromStdString(HLSyncRunSecondText(run)));
            child->setFirstColumnSpanned(true);
            if (run.Errors > 0)
                child->setForeground(0, Qt::red);
            else if (run.TimeEnd == 0)
                child->setForeground(0, QColor(204, 0, 0));
        }
    }
    fTree->setSortingEnabled(true);
    if (!fTree->currentItem() && fTree->topLevelItemCount() > 0) fTree->setCurrentItem(fTree->topLevelItem(0));
    DisplayStatus();
}

const TSyncClientRec* TqdHLTreeSyncClients::Focused() const {
    const QTreeWidgetItem* item = fTree ? fTree->currentItem() : nullptr;
    if (!item) return nullptr;
    const int client = item->data(0, Qt::UserRole).toInt();
    const int run = item->data(0, Qt::UserRole + 1).toInt();
    if (client < 0 || client >= static_cast<int>(fShown.size())) return nullptr;
    const TSyncClientRec& c = fShown[static_cast<std::size_t>(client)];
    if (run < 0) return &c;
    return run < c.ChildCount() ? &c.Runs[static_cast<std::size_t>(run)] : nullptr;
}

void TqdHLTreeSyncClients::Focus(const std::string& syncClientNr) {
    for (int i = 0; i < fTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = fTree->topLevelItem(i);
        if (fShown[static_cast<std::size_t>(item->data(0, Qt::UserRole).toInt())].SyncClient_Nr == syncClientNr) {
            fTree->setCurrentItem(item);
            return;
        }
    }
}

bool TqdHLTreeSyncClients::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fTree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ExecuteActionEdit();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TqdHLTreeSyncClients::ExecuteActionEdit() {
    const TSyncClientRec* focused = Focused();
    if (!focused || !fList || fList->ReadOnly || !Right(hlrights::EditSyncClient)) return;
    if (focused->Kind == 0)
        ExecutePopupmenuCommand(pmcscEditUser);
    else
        OpenSyncLog(focused->SyncRun_Nr);
}

void TqdHLTreeSyncClients::OpenSyncLog(const std::string& syncRunNr) {
    const std::string sql = HLSyncLogSQL(syncRunNr);
    if (sql.empty()) return;
    if ((IsDeveloperWorkstation() || IsUserAdmin()) && fConnection)
        ShowSQLConsole(this, sql, false, fConnection);
    else
        QApplication::clipboard()->setText(QString::fromStdString(sql));
}

std::string TqdHLTreeSyncClients::UserName(const TSyncClientRec& c) const {
    return HLBuildUsername(c.Firstname, c.Lastname, c.Title, c.Nickname, c.Persnr, c.User_Nr, false, false);
}

void TqdHLTreeSyncClients::DisplayStatus() {
    const TSyncClientRec* focused = Focused();
    for (const auto& [command, button] : fButtons) {
        const char* right = command == pmcscNew      ? hlrights::NewSyncClient
                            : command == pmcscDelete ? hlrights::DeleteSyncClient
                                                     : nullptr;
        button->setEnabled(fList && fList->CheckEnabled(command, focused, !right || Right(right)));
    }
    if (fFilterMenu && fList)
        for (QAction* a : fFilterMenu->actions())
            if (a->isCheckable()) a->setChecked(a->data().toInt() - pmcscFilterShowAll == fList->FilterState);
}

bool TqdHLTreeSyncClients::ExecutePopupmenuCommand(int command) {
    if (!fList) return false;
    const TSyncClientRec* focused = Focused();
    const std::string name = focused ? UserName(*focused) : std::string();
    const std::string client = focused ? focused->SyncClient_Nr : std::string();
    bool changed = false;
    switch (command) {
    case pmcscNew:
        if (Right(hlrights::NewSyncClient) && !fList->ReadOnly && CreateActivation)
            changed = CreateActivation(fList->MasterUser_Nr);
        break;
    case pmcscDelete:
        if (!focused || !Right(hlrights::DeleteSyncClient) || fList->ReadOnly) break;
        if (focused->Kind != 0) return ExecutePopupmenuCommand(pmcscRemoveSyncRun);
        if (HLShowQuestionOnForm(this,
                                 "Wollen Sie die Synchronisationskonfiguration für \r\n\r\n\"" + name +
                                     "\"\r\n\r\nwirklich löschen?",
                                 "Synchronisationskonfiguration löschen"))
            changed = fList->DeleteByNrInDB(client);
        break;
    case pmcscEditUser:
        if (focused && Right(hlrights::EditUsers) && EditUser) changed = EditUser(focused->User_Nr);
        break;
    case pmcscExpandAll:
        fTree->expandAll();
        break;
    case pmcscCollapseAll:
        fTree->collapseAll();
        break;
    case pmcscRemoveSyncRun:
        if (focused && focused->Kind == 2 && Right(hlrights::DeleteSyncClient) &&
            HLShowQuestionOnForm(this,
                                 Format("Wollen Sie wirklich den ausgewählten Synchronisationslauf für \"%s\" "
                                        "löschen?",
                                        name),
                                 kCaption, "{BD9E60BE-0187-416E-9697-527775E012F5}"))
            changed = fList->RemoveSyncRun(focused->SyncRun_Nr);
        break;
    case pmcscRemoveAllSyncRuns:
        if (focused && Right(hlrights::DeleteSyncClient) &&
            HLShowQuestionOnForm(
                this, Format("Wollen Sie wirklich alle vorhandenen Synchronisationsläufe für \"%s\" löschen?", name),
                kCaption, "{97435236-2BED-49D2-B782-F5902FF7936C}"))
            changed = fList->RemoveAllSyncRuns(client);
        break;
    case pmcscFilterOpenPopupmenu:
        if (fButtons.count(pmcscFilterOpenPopupmenu)) fButtons[pmcscFilterOpenPopupmenu]->showMenu();
        break;
    case pmcscFilterShowAll:
    case pmcscFilterOkOnly:
    case pmcscFilterErrorsOnly:
    case pmcscFilterErrorsAndWarningsOnly:
        fList->FilterState = static_cast<THLSyncRunFilterState>(command - pmcscFilterShowAll);
        changed = true;
        break;
    case pmcscActivate:
    case pmcscDeactivate: {
        const bool on = command == pmcscActivate;
        if (!focused || focused->Kind != 0 || !Right(hlrights::EditSyncClient)) break;
        if (!HLShowQuestionOnForm(
                this,
                "Wollen Sie wirklich die Synchronisation für Mitarbeiter\r\n\r\n\"" + name + "\"\r\n\r\n" +
                    (on ? "aktivieren?" : "deaktivieren?"),
                kCaption, on ? "{4D376CC0-B444-4CD0-B5E8-E3C737A7B561}" : "{518FE837-06D1-46F4-9EF5-3B2B3880B27D}"))
            break;
        if (fList->SetActive(client, on)) {
            changed = true;
            HLShowInfoMessageOnForm(
                this,
                on ? Format("Die Datensynchronisation für Mitarbeiter \"%s\" wurde aktiviert.", name)
                   : "Die Datensynchronisation für Mitarbeiter\r\n\r\n\"" + name + "\"\r\n\r\nwurde deaktiviert",
                kCaption);
        }
        break;
    }
    case pmcscGenerateActivationcode:
        if (focused && focused->Kind == 0 && Right(hlrights::EditSyncClient) &&
            HLShowQuestionOnForm(this,
                                 Format("Wollen Sie wirklich einen neuen Aktivierungscode für \"%s\" erzeugen?", name),
                                 kCaption, "{647F1DDB-61BB-4290-9AB5-5DC1203224BC}")) {
            const std::string code = fList->GenerateActivationCode(client);
            if (!code.empty()) {
                HLShowInfoMessageOnForm(this, Format("Der neue Aktivierungscode für \"%s\" ist '%s'.", name, code),
                                        kCaption);
                Fill(fList->Clients());
                Focus(client);
            }
        }
        return false;
    case pmcscRemoveActivationcode:
        if (focused && focused->Kind == 0 && Right(hlrights::EditSyncClient) &&
            HLShowQuestionOnForm(this, Format("Wollen Sie wirklich den Aktivierungscode für \"%s\" entfernen?", name),
                                 kCaption, "{9C4F68FE-99B7-4A09-A65C-19F3300F6D1B}") &&
            fList->RemoveActivationCode(client)) {
            HLShowInfoMessageOnForm(this, Format("Der Aktivierungscode für \"%s\" wurde entfernt.", name), kCaption);
            Fill(fList->Clients());
            Focus(client);
        }
        return false;
    case pmcscSendEmail:
        if (focused && !focused->Email.empty()) ShellOpen("mailto:" + focused->Email);
        break;
    case pmcscResendActivationFile:
        if (focused && CreateActivation) changed = CreateActivation(focused->User_Nr);
        break;
    default:
        break;
    }
    if (changed) Read();
    WriteUserparams();
    DisplayStatus();
    return changed;
}

} // namespace hl
