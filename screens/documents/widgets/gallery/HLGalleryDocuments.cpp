// The gallery page of the document list: fixture documents of one client grouped by project and folder, with a
// checked-out document, a link whose file is missing (grey) and the count behind each group; the scanner's source
// dialog.
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/documents/widgets/DocumentsFixtureRows.h"
#include "screens/documents/widgets/FormScannerSource.h"
#include "screens/documents/widgets/qdHLDocumentsList.h"
#include "ui/components/qdPreviewHost.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QLabel>

#include <filesystem>
#include <fstream>

namespace hl {

namespace {

// The list's state lives as long as the gallery program.
struct TDocumentsDemo {
    explicit TDocumentsDemo(THLADConnection& connection) : Connection(connection) {}
    TqdMemIniFile Store;
    THLADConnection& Connection;
    // Anna logged in with her rights group: the documents, made and changed
    std::shared_ptr<const THLDesktopContext> Context = HLGalleryLogIn(
        Connection, kHLGalleryAnna, {hlrights::NewDocument, hlrights::EditDocument, hlrights::ViewDocuments});
    THLMemTable Rows;
    const THLUserContext& User() const { return Context->User.Context(); }
};

QWidget* DocumentsList() {
    THLADConnection* database = HLGalleryMemoryPagesDatabase();
    if (!database) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    auto* d = new TDocumentsDemo(*database);
    auto* list = new TqdHLDocumentsList(d->User(), d->Connection);
    list->Context = d->Context;
    HLConnect(list, &QObject::destroyed, [d] { delete d; }); // the demo's rows live as long as its list
    TqdHLListCore& core = list->Core();
    core.Store = &d->Store;
    list->Definition().Filter.GroupBy = hlgbdProject;
    list->Definition().Filter.FollowServerFileLinks = false;
    list->Definition().UserName = [](const THLUserContext&, const std::string&, THLADConnection*) {
        return std::string("Ben Brandt");
    };
    HLDocumentsFixtureRows(d->Rows);
    TqdHLCustomTree& tree = list->Tree();
    tree.Initialize(0);
    tree.Model().Change([d, &core] { core.ReadRows(d->Rows); });
    for (const THLTreeNode* node : core.Nodes().All())
        if (!node->Children.empty()) core.SetNodeExpanded(*node, true);
    core.SetFocusedKey(HLDocumentsFixtureNr(1));
    tree.ShowState();
    return list;
}

// The list with its preview panel showing a text document.
QWidget* DocumentsListWithPreview() {
    auto* list = static_cast<TqdHLDocumentsList*>(DocumentsList());
    list->Commands().ExecutePopupmenuCommand(pmcdPreviewOn);
    const std::string file = (std::filesystem::temp_directory_path() / "hlgallery_aufmass.txt").string();
    std::ofstream(file) << "Aufmaß Dachgeschoss\n\nDachfenster: 2 Stück, 78 x 118 cm\nGaube: 3,20 m breit\n"
                           "Termin mit dem Statiker am Montag\n";
    list->Preview().SetFileName(file);
    return list;
}

// The source dialog of scanning with two scanners, the second chosen last.
QWidget* ScannerSourceDialog() {
    const std::vector<THLScannerSource> sources = {{"flatbed:libusb:001:004", "Flachbett A4"},
                                                   {"net:192.168.1.20:feeder", "Einzugsscanner Büro"}};
    auto* form = new TFrmScannerSource(nullptr, sources, 1);
    form->setModal(true); // as the scan shows it, with its buttons
    return form;
}

std::vector<THLGalleryEntry> DocumentsEntries() {
    return {{"list_documents", QSize(1000, 360), [] { return DocumentsList(); }},
            {"list_documents_preview", QSize(1200, 360), [] { return DocumentsListWithPreview(); }},
            {"dialog_scanner_source", QSize(420, 340), [] { return ScannerSourceDialog(); }}};
}

const THLGalleryPages pages(&DocumentsEntries);

} // namespace

} // namespace hl
