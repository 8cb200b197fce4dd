/*
 * Builds the notes, documents and services lists for the client dialog's detail pages. Each
 * builder adds its list to the page and returns a THLClientPageList whose callbacks capture the
 * list pointer, so they are usable only while the list exists. A read carries the panel's filter
 * into the list's own filter or binding and then reads with the record to select. In the other
 * direction the watch callbacks report a filter changed in the list, so that the panel can follow
 * it.
 */
#include "screens/clients/widgets/HLClientsPageLists.h"
#include "screens/documents/widgets/qdHLDocumentsList.h"
#include "screens/documents/widgets/qdHLNotesList.h"
#include "screens/prices/widgets/qdHLTreeProjectItems.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

namespace {

using namespace clientpages;

// A date range of the panel: user-defined when one end is set.
TqdHLTreeFilterDate RangeOf(const THLClientPageFilter& filter) {
    // One set end is enough: DateFrom 0 with DateTill 45000 gives hlfdDateUserdefined, and only
    // two zeros give hlfdDateAll. Zero thus means an open end, not a date.
    return filter.DateFrom != 0 || filter.DateTill != 0 ? hlfdDateUserdefined : hlfdDateAll;
}

} // namespace

THLClientPageList HLClientsNotesPage(QWidget* page, const THLClientPageContext& context) {
    auto* list = AddList(page, new TqdHLNotesList(UserOf(context), *context.Connection, page, context.Context),
                         "vtvNotes", context);
    list->Context = context.Context; // its printed list reaches the program's print outputs
    list->Core().SetTreeGUID("{36ED9C39-69A2-4720-B797-FED1EF3C5257}");
    THLClientPageList result;
    result.Read = [list](const THLClientPageFilter& filter) {
        // A reference to the list's own filter: the assignments change it in place, and fields not
        // named here keep their values for the read below.
        THLNotesFilter& f = list->Definition().Filter;
        f.MasterClient_Nr = filter.ClientNr;
        f.FilterText = filter.Text;
        f.FilterDate = RangeOf(filter);
        f.FilterDateFrom = filter.DateFrom;
        f.FilterDateTill = filter.DateTill;
        f.Visibilitymode = filter.Visibility;
        // The first read initializes the tree; later ones find it initialized and go straight to
        // reading.
        if (!list->Core().IsInitialized()) list->Tree().Initialize(0);
        list->Read(filter.SelectNr);
    };
    result.WatchFilterDate = [list](THLClientPageList::TDateFilterChanged changed) {
        // The assignment replaces a callback set earlier, so one watcher is served at a time. The
        // filter is looked up when the callback runs, so it reports the current range and not the
        // one at registration.
        list->Commands().Services.FilterDateChanged = [list, changed] {
            const THLNotesFilter& f = list->Definition().Filter;
            changed(f.FilterDate, f.FilterDateFrom, f.FilterDateTill);
        };
    };
    return result;
}

THLClientPageList HLClientsDocumentsPage(QWidget* page, const THLClientPageContext& context) {
    auto* list = AddList(page, new TqdHLDocumentsList(UserOf(context), *context.Connection, page, context.Context),
                         "vtvDocuments", context);
    list->Context = context.Context;
    list->Core().SetTreeGUID("{B39BA291-0EB7-4E95-A21D-5B0F410D3943}");
    THLClientPageList result;
    result.Read = [list](const THLClientPageFilter& filter) {
        // the combo lists "< Alle >", "Datensafe", "Datensafe (nicht editierbar)", "Verknüpfung", "Vorlage"
        static constexpr TqdHLTreeDocumentsFilterFileType kTypes[] = {hldsAll, hldsDatabase, hldsDatabaseReadOnly,
                                                                      hldsLink, hldsTemplate};
        THLDocumentsFilter& f = list->Definition().Filter;
        // The client itself is the master object, so its number goes into both MasterObject_Nr and
        // MasterClient_Nr.
        f.MasterTablename = "clients";
        f.MasterObject_Nr = filter.ClientNr;
        f.MasterClient_Nr = filter.ClientNr;
        f.FilterText = filter.Text;
        // The state is an index into kTypes: 3 gives hldsLink, while -1 and 5 lie outside the
        // table and give hldsAll. The bound 5 must change together with the table.
        f.FilterFiletype = filter.State >= 0 && filter.State < 5 ? kTypes[filter.State] : hldsAll;
        f.FilterDateFrom = filter.DateFrom;
        f.FilterDateTill = filter.DateTill;
        if (!list->Core().IsInitialized()) list->Tree().Initialize(0);
        list->Read(filter.SelectNr);
    };
    result.WatchFilterDate = [list](THLClientPageList::TDateFilterChanged changed) {
        list->Commands().Services.FilterDateChanged = [list, changed] {
            const THLDocumentsFilter& f = list->Definition().Filter;
            // Here the kind of range comes from Commands() and only the two ends come from the
            // filter.
            changed(list->Commands().FilterDate, f.FilterDateFrom, f.FilterDateTill);
        };
    };
    return result;
}

THLClientPageList HLClientsServicesPage(QWidget* page, const THLClientPageContext& context) {
    auto* list = AddList(page, new TqdHLTreeProjectItems("{A70CC680-6098-4E9B-ABF8-D65CE502FF9F}", page),
                         "vtvProjectItems", context);
    list->Context = context.Context; // before Connect, which fills the list's settings and switches from it
    list->Connect(UserOf(context), *context.Connection);
    THLClientPageList result;
    result.Read = [list](const THLClientPageFilter& filter) {
        THLProjectItemsBinding& b = list->Binding();
        b.FilterText = filter.Text;
        b.FilterUser_Nr = filter.UserNr;
        // The state number is cast directly to the enum, so the panel's order must match the
        // enum's. The range check comes before the cast: -1 or a number above hlfspiNotAccountable
        // becomes hlfspiAll.
        b.FilterStatus = filter.State >= 0 && filter.State <= hlfspiNotAccountable
                             ? static_cast<TqdHLTreeProjectItemsFilterStatus>(filter.State)
                             : hlfspiAll;
        b.FilterDate = RangeOf(filter);
        b.FilterDateFrom = filter.DateFrom;
        b.FilterDateTill = filter.DateTill;
        // a picked project narrows the client's items to it
        list->SetMasters(filter.ClientNr, filter.ProjectNr);
        list->Read(filter.SelectNr);
    };
    result.WatchFilterDate = [list](THLClientPageList::TDateFilterChanged changed) {
        list->Services().FilterDateChanged = [list, changed] {
            const THLProjectItemsBinding& b = list->Binding();
            changed(b.FilterDate, b.FilterDateFrom, b.FilterDateTill);
        };
    };
    // Of the three pages built here, only this one also reports a changed status, taken from the
    // binding when the callback runs.
    result.WatchFilterState = [list](THLClientPageList::TStateFilterChanged changed) {
        list->Services().FilterStatusChanged = [list, changed] { changed(list->Binding().FilterStatus); };
    };
    return result;
}

} // namespace hl
