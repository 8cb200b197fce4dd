// The project dialog's tabs "Notizen" and "Dokumente": the project's notes and documents, found by the text search of
// the tab.
#include "screens/projects/widgets/HLProjectDialogForm.h"

#include "core/HLFuncsTimeFormats.h"
#include "core/HLFuncsUserParams.h"
#include "model/documents/HLFuncsDMS.h"
#include "screens/documents/widgets/qdHLDocumentsList.h"
#include "screens/documents/widgets/qdHLNotesList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLTreeModel.h"
#include "ui/qdHLConnect.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPixmap>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include <QVBoxLayout>
#include <algorithm>

namespace hl {

// The notes of the project; of a main project with sub-projects those of all of them. selectNr: the note focused.
void TfrmProjectEdit::ReadNotes(const std::string& selectNr) {
    if (!vtvNotes) {
        vtvNotes = new TqdHLNotesList(fPresenter.Env.User(), fPresenter.Env.C(), tsNotes, fPresenter.Env.Context);
        vtvNotes->setObjectName("vtvNotes");
        vtvNotes->Context = fPresenter.Env.Context;
        vtvNotes->Core().SetTreeGUID("{36ED9C39-69A2-4720-B797-FED1EF3C5257}");
        static_cast<QVBoxLayout*>(tsNotes->layout())->insertWidget(1, vtvNotes, 1);
        vtvNotes->Commands().Services.FilterDateChanged = [this] {
            const THLNotesFilter& f = vtvNotes->Definition().Filter;
            FollowListDates(edNotesDate, f.FilterDate, f.FilterDateFrom, f.FilterDateTill);
        };
        vtvNotes->Tree().Initialize(0);
    }
    vtvNotes->Core().ReadOnly = fPresenter.State().IsReadOnly || !pcMain->isTabEnabled(pcMain->indexOf(tsNotes));
    THLNotesFilter& filter = vtvNotes->Definition().Filter;
    filter.FilterSubject = filter.FilterText = edSearchNotes->Searchtext();
    filter.FilterDateFrom = edNotesDate[0]->Date();
    filter.FilterDateTill = edNotesDate[1]->Date();
    filter.FilterDate =
        HLGetFilterDateFromRange(filter.FilterDate, false, filter.FilterDateFrom, filter.FilterDateTill);
    filter.MasterClient_Nr.clear();
    if (fPresenter.State().IsMainProjectWithSubprojects) {
        filter.MasterParentProject_Nr = fPresenter.Record().project_nr;
        filter.MasterProject_Nr.clear();
    } else {
        filter.MasterProject_Nr = fPresenter.Record().project_nr;
        filter.MasterParentProject_Nr.clear();
    }
    vtvNotes->Read(selectNr);
}

void TfrmProjectEdit::ReadDocuments() {
    if (!vtvDocuments) {
        vtvDocuments =
            new TqdHLDocumentsList(fPresenter.Env.User(), fPresenter.Env.C(), tsDocuments, fPresenter.Env.Context);
        vtvDocuments->Core().SetTreeGUID("{A8DC41DB-9894-43E5-A458-223695FD49C2}");
        vtvDocuments->Context = fPresenter.Env.Context;
        // the list beside the preview panel, the splitter between them shown with the panel
        spDocuments = new QSplitter(Qt::Horizontal, tsDocuments);
        spDocuments->setObjectName("spDocuments");
        spDocuments->addWidget(vtvDocuments);
        paPreview = new QLabel(spDocuments);
        paPreview->setObjectName("paPreview");
        paPreview->setAlignment(Qt::AlignCenter);
        paPreview->setMinimumWidth(120);
        paPreview->hide();
        spDocuments->addWidget(paPreview);
        spDocuments->setStretchFactor(0, 1);
        tsDocuments->layout()->addWidget(spDocuments);
        spDocuments->show(); // at once, not first when the events are next handled
        THLDocumentsServices& services = vtvDocuments->Commands().Services;
        services.HasPreview = true;
        services.FilterDateChanged = [this] {
            const THLDocumentsFilter& f = vtvDocuments->Definition().Filter;
            FollowListDates(edDocumentsDate, vtvDocuments->Commands().FilterDate, f.FilterDateFrom, f.FilterDateTill);
        };
        services.ShowPreview = [this](bool shown) {
            paPreview->setVisible(shown);
            if (!shown) return;
            const int width = HLReadUserParam(objectName().toStdString(), "paPreviewWidth", Variant(300)).AsInteger();
            spDocuments->setSizes({std::max(1, spDocuments->width() - width), width});
            PreviewFocusedDocument();
        };
        HLConnect(spDocuments, &QSplitter::splitterMoved, this, [this] {
            if (paPreview->isVisible())
                HLWriteUserParam(objectName().toStdString(), "paPreviewWidth", Variant(paPreview->width()));
        });
        vtvDocuments->Tree().Initialize(0);
        // the view's selection model is made with the list's model
        HLConnect(vtvDocuments->Tree().View()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                  [this] { PreviewFocusedDocument(); });
    }
    vtvDocuments->Core().ReadOnly = !pcMain->isTabEnabled(pcMain->indexOf(tsDocuments));
    THLDocumentsFilter& filter = vtvDocuments->Definition().Filter;
    filter.MasterClient_Nr.clear();
    filter.MasterProject_Nr = fPresenter.Record().project_nr;
    filter.FilterText = edSearchDocuments->Searchtext();
    filter.FilterDateFrom = edDocumentsDate[0]->Date();
    filter.FilterDateTill = edDocumentsDate[1]->Date();
    vtvDocuments->Read();
    PreviewFocusedDocument();
}

// The focused document in the preview panel while it is shown: a document kept in the database is first written to
// a temporary file of the same extension.
void TfrmProjectEdit::PreviewFocusedDocument() {
    if (!paPreview || paPreview->isHidden()) return; // switched off (the dialog itself may not be shown yet)
    const QModelIndex current = vtvDocuments->Tree().View()->currentIndex();
    const THLTreeNode* node = vtvDocuments->Tree().Model().Node(current);
    const TDocumentRec* r = node ? HLDocumentRecord(*node) : nullptr;
    if (!r || r->Nodetype != ntdDocument || paPreview->toolTip().toStdString() == r->filename) return;
    paPreview->setToolTip(QString::fromStdString(r->filename));
    std::string file = r->filename;
    if (r->documenttype == dtDatabase || r->documenttype == dtDatabaseReadOnly) {
        if (!fPreviewFiles) fPreviewFiles = std::make_unique<QTemporaryDir>();
        const QString suffix = QFileInfo(QString::fromStdString(r->filename)).suffix();
        const QString target =
            fPreviewFiles->filePath(QString::number(++fPreviewCount) + (suffix.isEmpty() ? "" : "." + suffix));
        file = SaveDocumentToFile(r->document_nr, target.toStdString(), false, this, &fPresenter.Env.C());
        if (file.empty()) return; // nothing to show
    }
    ShowDocumentPreview(file);
}

// A picture fills the panel; any other file is named there (this system shows no other kinds of file inside).
void TfrmProjectEdit::ShowDocumentPreview(const std::string& fileName) {
    static const QStringList kPictures = {"PNG", "JPG", "BMP", "JPEG", "GIF", "TIF", "TIFF", "EMF", "WMF"};
    const QFileInfo info(QString::fromStdString(fileName));
    paPreview->clear();
    QPixmap picture;
    if (kPictures.contains(info.suffix().toUpper()) && picture.load(info.filePath()))
        // scaled down to the panel (at least 300 pixels: the panel may not be laid out yet)
        paPreview->setPixmap(
            picture.width() <= std::max(300, paPreview->width())
                ? picture
                : picture.scaled(QSize(std::max(300, paPreview->width()), std::max(300, paPreview->height())),
                                 Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else if (info.exists())
        paPreview->setText(info.fileName());
}

} // namespace hl
