// The project dialog's tabs "Notizen" and "Dokumente": the project's notes and documents, found by the text search of
// the tab.
#include "screens/projects/widgets/HLProjectDialogForm.h"

#include "core/HLFuncsTimeFormats.h"
#include "screens/documents/widgets/qdHLDocumentsList.h"
#include "screens/documents/widgets/qdHLNotesList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLPicker.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace hl {

// The notes of the project; of a main project with sub-projects those of all of them. selectNr: the note focused.
void TfrmProjectEdit::ReadNotes(const std::string& selectNr) {
    if (!vtvNotes) {
        vtvNotes = new TqdHLNotesList(fPresenter.Env.User(), fPresenter.Env.C(), tsNotes);
        vtvNotes->setObjectName("vtvNotes");
        vtvNotes->Core().SetTreeGUID("{36ED9C39-69A2-4720-B797-FED1EF3C5257}");
        static_cast<QVBoxLayout*>(tsNotes->layout())->insertWidget(1, vtvNotes, 1);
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
    filter.FilterDateFrom = edDocumentsDate[0]->Date();
    filter.FilterDateTill = edDocumentsDate[1]->Date();
    vtvDocuments->Read();
}

} // namespace hl
