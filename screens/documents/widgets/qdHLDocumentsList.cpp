#include "screens/documents/widgets/qdHLDocumentsList.h"

#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "exchange/HLDocumentsMail.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "model/documents/HLFuncsDMSFiles.h"
#include "platform/HLShellOpen.h"
#include "screens/documents/HLDocumentsAdd.h"
#include "screens/documents/HLDocumentsScan.h"
#include "screens/documents/widgets/FormDocumentEdit.h"
#include "screens/documents/widgets/FormReminderEdit.h"
#include "screens/documents/widgets/FormScannerSource.h"
#include "screens/history/widgets/HLDocumentFileDesktop.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdPreviewHost.h"
#include "ui/exchange/FormToDoImportOutlookEmails.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickerDialogs.h"
#include "ui/lists/widgets/qdHLTreeDelegate.h"
#include "ui/lists/widgets/qdHLTreeModel.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"
#include "ui/qdHLIconsLists.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

namespace hl {

namespace {
const char* const kListGuid = "{7D2E4B19-3C8A-4F61-B05E-92A1C6D4E837}";

// The message a mail program drops.
const char* const kMessageMimeType = "message/rfc822";

// The local files of a drop from outside the program.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
    return files;
}

// The status column: the checked-in picture stands in the middle of the cell; the checked-out one at its left
// (as the list draws every picture) takes the place of the blanks before the holder's name.
class TStatusDelegate : public TqdHLTreeDelegate {
public:
    TStatusDelegate(const TqdHLTreeModel& model, QObject* parent) : TqdHLTreeDelegate(parent), fModel(model) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        TqdHLTreeDelegate::paint(painter, option, index);
        if (!CheckedIn(index)) return;
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        const int size = option.decorationSize.isValid() ? option.decorationSize.height() : 16;
        QRect place(0, 0, size, size);
        place.moveCenter(option.rect.center());
        icon.paint(painter, place);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        TqdHLTreeDelegate::initStyleOption(option, index);
        if (option->features & QStyleOptionViewItem::HasDecoration) option->text = option->text.trimmed();
        if (!CheckedIn(index)) return;
        option->features &= ~QStyleOptionViewItem::HasDecoration; // drawn in the middle by paint
        option->icon = QIcon();
    }

private:
    bool CheckedIn(const QModelIndex& index) const {
        const THLTreeNode* node = fModel.Node(index);
        const TDocumentRec* r = node ? HLDocumentRecord(*node) : nullptr;
        return r && r->Nodetype == ntdDocument && r->documentstate == dsCheckedIn;
    }
    const TqdHLTreeModel& fModel;
};

} // namespace

const TqdImageList* HLDocumentsListImages() {
    const TqdImageList* documents = GetDocumentImages();
    const TqdImageList* levels = GetSecuritylevelImages();
    if (!documents || !levels) return nullptr;
    static const TqdImageList list = [&] {
        std::vector<std::string> names = documents->Names();
        names.resize(kHLDocumentsCheckedOutImage);
        names.push_back("doc_checkedout");
        names.push_back("doc_checkedin");
        for (const std::string& name : levels->Names()) names.push_back(name);
        return TqdImageList(documents->Size(), names);
    }();
    return &list;
}

void HLDocumentsConnectDesktop(THLDocumentsCommands& commands, QWidget& owner, const THLUserContext& user,
                               THLADConnection& connection, std::shared_ptr<const THLDesktopContext> context) {
    QWidget* w = &owner;
    THLDocumentsServices& s = commands.Services;
    s.Owner = w;
    const TSysConfiguration* sys = HLContextSystemSettings(context);
    // The user's mail module: the mail store of the user's settings has folders.
    s.UserHasOutlook = THLMailStore(HLReadUserMailStoreSettings()).Available();
    const auto fileContext = [w, &user, &connection, sys] {
        return HLDesktopDocumentFileContext(connection, user, *sys, w);
    };
    s.Open = [fileContext, sys](const std::string& nr, bool edit, bool openWith) {
        if (!sys) return false;
        return OpenDocument(fileContext(), nr, edit, openWith) && edit;
    };
    s.MoveToServer = [fileContext, sys](const std::string& nr, bool hierarchic) {
        if (!sys) return false;
        return hierarchic ? MoveDocumentToProjectFolder(fileContext(), nr)
                          : MoveDocumentToCentralFolder(fileContext(), nr);
    };
    s.RepairFile = [fileContext, sys](const std::string& nr) {
        return sys && HLRepairSyncedDocumentFile(fileContext(), nr);
    };
    // The file manager shows the folder that holds the file (a folder link: the folder itself).
    s.FindOnDisk = [](const std::string& file) {
        const std::filesystem::path path(file);
        std::error_code ec;
        HLShell().Open(std::filesystem::is_directory(path, ec) ? path.string() : path.parent_path().string());
    };
    s.FileProperties = [w](const std::string& file) {
        const QFileInfo info(HLQ(file));
        if (!info.exists()) return;
        const QLocale german(QLocale::German, QLocale::Germany);
        HLShowInfoMessageOnForm(w,
                                "Datei: " + info.absoluteFilePath().toStdString() + "\r\nGröße: " +
                                    german.formattedDataSize(info.size()).toStdString() + "\r\nGeändert: " +
                                    german.toString(info.lastModified(), "dd.MM.yyyy HH:mm").toStdString(),
                                "Dateiattribute");
    };
    s.SaveDialog = [w](THLDocumentSaveDialogRequest& request) {
        const QString chosen =
            QFileDialog::getSaveFileName(w, HLQ(request.Caption), HLQ(request.FileName), "Alle Dateien (*)");
        if (chosen.isEmpty()) return false;
        request.FileName = chosen.toStdString();
        return true;
    };
    s.SelectFolder = [w](std::string& folder) {
        const QString chosen = QFileDialog::getExistingDirectory(w, "Zielverzeichnis auswählen", HLQ(folder));
        if (chosen.isEmpty()) return false;
        folder = chosen.toStdString();
        return true;
    };
    s.DesktopFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
    // A file through the document dialog with the presets; the dialog of a row's link.
    s.AddWithDialog = [w, &user, &connection, sys, context](const std::string& file,
                                                            const THLDocumentPresets& presets) {
        THLDocumentEditArgs args = HLDocumentEditArgsOf(file, presets);
        return ShowDocumentEditNew(w, args, &connection, &user, sys, context) == 2 ? std::string() : args.Document_Nr;
    };
    s.EditDocument = [w, &user, &connection, sys, context](const std::string& documentproject_nr) {
        return ShowDocumentEditByLink(w, documentproject_nr, &connection, &user, sys, context);
    };

    const auto chosen = [w, add = *s.AddWithDialog](bool folder, THLDocumentPresets presets) {
        presets.AddFolder = folder;
        std::string path;
        if (!HLChooseDocumentFile(w, folder, path)) return std::string();
        return add(path, presets);
    };
    s.NewFromFile = [chosen](const THLDocumentPresets& p) { return chosen(false, p); };
    s.NewFolderLink = [chosen](const THLDocumentPresets& p) { return chosen(true, p); };
    s.ClipboardHasText = [] { return !QGuiApplication::clipboard()->text().isEmpty(); };
    s.NewFromClipboard = [add = *s.AddWithDialog](const THLDocumentPresets& p) {
        return HLAddTextAsDocument(QGuiApplication::clipboard()->text().toStdString(), "hlclipboard_", p, add);
    };
    s.NewTextfile = [add = *s.AddWithDialog](const THLDocumentPresets& p) {
        return HLAddTextAsDocument(std::string(), "hltext_", p, add);
    };
    // The selected documents as attachments of a new message in the desktop's mail program.
    s.SendByEmail = [w, &connection](const std::vector<std::string>& numbers) {
        std::string list;
        for (const std::string& nr : numbers) list += (list.empty() ? "" : ";") + nr;
        SendDocumentsByEmail(w, list, &connection);
    };
    // A new reminder of the document with its title.
    s.AddReminder = [w, &user, &connection, context](const std::string& nr, const std::string& title) {
        std::string reminder;
        ShowReminderEdit(w, &connection, user, context, reminder, title, "documents", nr);
    };
    s.ChooseDateRange = [w](TDateTime& from, TDateTime& till) {
        return InputDateRange(w, "Datumsbereich", "Von", "Bis", from, till);
    };
    s.ChooseClient = [w, &user, &connection, context](std::string& client_nr) {
        return ShowClientPicker(w,
                                HLPickerEnvironmentOf(tsdialogs::DialogContext(context, user, connection), &connection),
                                client_nr, {}, std::string(), "Kunde für Dokument wählen");
    };
    // A page of the scanner with the list's client and project through the document dialog; the source dialog
    // with Shift held or before the first scan.
    s.NewFromScanner = [w, &commands](const THLDocumentPresets&) {
        THLDocumentScanServices scan;
        scan.Owner = w;
        scan.ShiftPressed = [] { return IsShiftPressed(); };
        scan.ChooseSource = [w](const std::vector<THLScannerSource>& sources, int& index) {
            return HLChooseScannerSource(w, sources, index);
        };
        scan.Waiting = [](const std::function<bool()>& run) {
            struct TWait {
                TWait() { BeginWaitCursor(); }
                ~TWait() { EndWaitCursor(); }
            } wait;
            return run();
        };
        scan.Add = *commands.Services.AddWithDialog;
        const THLDocumentsFilter& f = commands.DefinitionFilter();
        return HLScanDocument(HLScanner(), scan, HLDocumentPresetsFor(f.MasterClient_Nr, f.MasterProject_Nr));
    };
    // The e-mail import for documents of the mail store's folders: the list's project, else the focused row's.
    s.ImportEmails = [w, &commands, &user, &connection, sys] {
        const TDocumentRec* focused = commands.FocusedRecord();
        std::string project_nr = commands.DefinitionFilter().MasterProject_Nr;
        if (project_nr.empty() && focused) project_nr = focused->project_nr;
        const THLMailImportContext ctx{connection, user, w, sys};

        static std::string entryId, storeId; // the folder chosen last, for the session
        const THLMailStore store(HLReadUserMailStoreSettings());
        // The dialog closes without OK after the import: the list is read again whenever the store could be read.
        ShowImportOutlookEmails(w, ctx, store, project_nr, hlolitDocument, hlolamProject, entryId, storeId);
        return store.Available();
    };
}

TqdHLDocumentsList::TqdHLDocumentsList(const THLUserContext& user, THLADConnection& connection, QWidget* parent,
                                       std::shared_ptr<const THLDesktopContext> context)
    : QWidget(parent), fConnection(connection), fDefinition(user) {
    fCore.Context = std::move(context);
    setObjectName("qdHLDocumentsList");
    fCore.SetTreeGUID(kListGuid);
    fCore.ClassName = "TqdHLTreeDocuments";
    fCore.KeyField = "document_nr";
    fCore.Connection = &connection;
    fCore.SetDefinition(&fDefinition);
    fDefinition.Connection = &connection;
    fCommands = std::make_unique<THLDocumentsCommands>(fCore, fDefinition, user, connection);
    fReceiver = std::make_unique<THLDocumentsItemChangedReceiver>(fCore, fDefinition, connection);
    fTree = new TqdHLCustomTree(fCore, this);
    fTree->Model().Images = HLDocumentsListImages();
    fTree->View()->setItemDelegateForColumn(hldcDocumentstate, new TStatusDelegate(fTree->Model(), fTree->View()));
    fTree->ItemChangedReceiver = fReceiver.get();
    fReceiver->IsVisible = [this] { return isVisible(); };
    fReceiver->Wrap = [this](const std::function<void()>& change) { fTree->ChangeRows(change); };
    fReceiver->Reread = [this] { Read(); };
    fCommands->Services.Self = fReceiver.get();
    HLDocumentsConnectDesktop(*fCommands, *fTree, user, connection, fCore.Context);
    // The printed list of the list's statement through the program's outputs.
    fCommands->Services.Print = [this, &user, &connection](const std::string&, bool) {
        THLDocumentsPrintArgs args = fCommands->PrintArgs();
        if (const TSysConfiguration* sys = HLContextSystemSettings(Context)) args.TemplateName = sys->Printtemplate;
        return HLDocumentsPrint(args, user, Context.get(), connection);
    };
    fTree->View()->viewport()->installEventFilter(this);
    // The preview panel beside the rows follows the focused document while it is shown.
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    fTree->setParent(splitter);
    splitter->addWidget(fTree);
    fPreview = new TqdHLHostPreviewHandler(splitter);
    fPreview->setObjectName("DocumentPreview");
    fPreview->setVisible(false);
    splitter->addWidget(fPreview);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    fCommands->Services.HasPreview = true;
    fCommands->Services.ShowPreview = [this](bool shown) {
        fPreview->setVisible(shown);
        UpdatePreview();
    };
    HLConnect(fTree->View()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdatePreview(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

void TqdHLDocumentsList::UpdatePreview() {
    if (!fPreview) return;
    try {
        fPreview->SetDocument_Nr(fCommands->ShowPreview ? SelectedDocument_Nr() : std::string(), &fConnection);
    } catch (const std::exception&) {
        fPreview->SetFileName(std::string()); // the document could not be read: no preview
    }
}

TqdHLDocumentsList::~TqdHLDocumentsList() {
    fCommands->Services.ShowPreview = [](bool) {};
    delete fTree; // before the list core it shows
    fTree = nullptr;
}

// Files dragged from outside the program onto the rows or the empty space.
bool TqdHLDocumentsList::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        const QEvent::Type type = event->type();
        // (the type first: the view's destruction sends events here after its scroll area is gone)
        if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) || !fTree ||
            watched != fTree->View()->viewport())
            return QWidget::eventFilter(watched, event);
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* mime = drop->mimeData();
        const std::vector<std::string> files = DroppedFiles(mime);
        const bool message = mime && mime->hasFormat(kMessageMimeType);
        if ((files.empty() && !message) || (mime && mime->hasFormat(TqdHLTreeModel::RowsMimeType)))
            return QWidget::eventFilter(watched, event);
        if (!fCommands->CanDropFiles()) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (type == QEvent::Drop) {
            const THLTreeNode* target = fTree->Model().Node(fTree->View()->indexAt(drop->position().toPoint()));
            // Mails (a mail file first, or a mail program's message) go into the mail folder; other files as links.
            if (message && files.empty())
                fCommands->DropMails({}, {mime->data(kMessageMimeType).toStdString()}, target);
            else if (HLIsMailFile(files.front()))
                fCommands->DropMails(files, {}, target);
            else
                fCommands->DropFiles(files, target);
        }
        return true;
    });
}

bool TqdHLDocumentsList::Read(const std::string& document_nr) {
    return fTree->Read(document_nr);
}

const THLTreeNode* TqdHLDocumentsList::Focused() const {
    return fTree->Model().Node(fTree->View()->currentIndex());
}

std::string TqdHLDocumentsList::SelectedDocument_Nr() const {
    return HLSelectedDocumentNr(Focused());
}

std::string TqdHLDocumentsList::SelectedDocumentFolder_Nr() const {
    return HLSelectedDocumentFolderNr(Focused());
}

} // namespace hl
