// The project dialog's tab "Dokumente": the project's documents, found by the text search of the tab.
#include "screens/projects/widgets/HLProjectDialogForm.h"

#include "screens/documents/widgets/qdHLDocumentsList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace hl {

void TfrmProjectEdit::ReadDocuments() {
    if (!vtvDocuments) {
        vtvDocuments = new TqdHLDocumentsList(fPresenter.Env.User(), fPresenter.Env.C(), tsDocuments);
        vtvDocuments->Core().SetTreeGUID("{A8DC41DB-9894-43E5-A458-223695FD49C2}");
        tsDocuments->layout()->addWidget(vtvDocuments);
        vtvDocuments->Tree().Initialize(0);
    }
    vtvDocuments->Core().ReadOnly = !pcMain->isTabEnabled(pcMain->indexOf(tsDocuments));
    THLDocumentsFilter& filter = vtvDocuments->Definition().Filter;
    filter.MasterClient_Nr.clear();
    filter.MasterProject_Nr = fPresenter.Record().project_nr;
    filter.FilterText = edSearchDocuments->Searchtext();
    vtvDocuments->Read();
}

} // namespace hl
