/*
 * Prepares the display of the time entries of one invoice, task, project or client. Open copies
 * the caller's arguments into Args, completes them there and derives the panels and the header
 * text from the result. ApplyTo then hands Args to the list, so Open has to run first.
 * HLTimestampsReadRange stands apart from the presenter: it works on the tree once the rows are in
 * it.
 */
#include "screens/timestamps/HLTimestampsViewer.h"

#include "core/HLFuncsTimeFormats.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsLookups.h"
#include "screens/timestamps/HLTimestampDialogsDB.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/qdListViewNodeRecords.h"

#include <any>
#include <functional>

namespace hl {

using tsdialogdb::Valid;

// The first valid number from the top decides, so an invoice opened together with its client reads
// "der Rechnung".
std::string HLTimestampsViewerHeader(const THLTimestampsViewerArgs& a) {
    const char* what = Valid(a.InvoiceNr)   ? "der Rechnung"
                       : Valid(a.TodoNr)    ? "der Aufgabe"
                       : Valid(a.ProjectNr) ? "dem Projekt"
                       : Valid(a.ClientNr)  ? "dem Kunden"
                                            : "dem Rechnungsposten";
    return std::string("Hier sehen Sie alle in ") + what + " enthaltenen Zeitstempel.";
}

// Leaves first and last untouched when no entry counts, so a caller has to test the result before
// using them.
bool HLTimestampsReadRange(const THLTreeNodes& nodes, TDateTime& first, TDateTime& last) {
    bool any = false;
    const std::function<void(const THLTreeNode&)> walk = [&](const THLTreeNode& node) {
        for (const auto& child : node.Children) {
            // The pointer form of any_cast yields null for a node with another kind of record
            // instead of throwing.
            const auto* rec = std::any_cast<TTimestampRec>(&child->Record);
            if (rec && rec->nodetype == nttsTimestamp && !rec->times_nr.empty() && rec->FromTime > 0) {
                if (!any || rec->FromTime < first) first = rec->FromTime;
                // A running entry has no end yet and counts with its start: 8:00 to 9:00 plus one
                // running since 10:00 gives 8:00 to 10:00.
                const TDateTime end = rec->TillTime > 0 ? rec->TillTime : rec->FromTime;
                if (!any || end > last) last = end;
                any = true;
            }
            walk(*child);
        }
    };
    walk(nodes.Root());
    return any;
}

THLTimestampsViewerPresenter::THLTimestampsViewerPresenter(THLTimestampDialogEnv env) : Env(std::move(env)) {}

void THLTimestampsViewerPresenter::Open(const THLTimestampsViewerArgs& args) {
    Args = args;
    THLTimestampsViewerArgs& a = Args;
    THLADConnection& c = Env.C();
    if (Valid(a.InvoiceNr)) {
        // Zero means no bound in the list's query, so an invoice whose items carry no dates is
        // shown without a date limit.
        a.DateFrom = a.DateTill = 0;
        THLDBQueryPtr q = HLDBOpenSql(&c,
                                      "select min(daterange_from), max(daterange_till) from invoiceitems "
                                      "where invoice_nr = :i and storniert is null",
                                      tsdialogdb::Params({{"i", a.InvoiceNr}}), true);
        q->First();
        if (!q->Eof()) {
            // An aggregate without grouping returns a row even when no item matches, with nulls in
            // it; hence the null checks beside the Eof check.
            if (!q->Fields(0).IsNull()) a.DateFrom = DateOf(q->Fields(0).AsDateTime());
            if (!q->Fields(1).IsNull()) a.DateTill = DateOf(q->Fields(1).AsDateTime());
        }
        if (!Valid(a.ClientNr)) a.ClientNr = HLGetClientNrFromInvoice(a.InvoiceNr, Env.Connection);
    } else {
        a.DateFrom = a.DateTill = Date();
        if (!Valid(a.ClientNr) && Valid(a.ProjectNr))
            a.ClientNr = HLGetClientNrFromProject(a.ProjectNr, Env.Connection);
    }
    // A start given by the caller replaces the range found above, together with its end, even when
    // that end is 0.
    if (args.DateFrom > 0) {
        a.DateFrom = args.DateFrom;
        a.DateTill = args.DateTill;
    }
    const TSysConfiguration& sys = Env.SysConfig();
    InvoicePanelVisible =
        Valid(a.InvoiceNr) || (Valid(a.ClientNr) && sys.ModuleActiveInvoice && Env.Right(hlrights::ViewInvoices));
    ProjectPanelVisible = Valid(a.ProjectNr);
    TodoPanelVisible = Valid(a.TodoNr) && sys.ModuleActiveTodo && Env.Right(hlrights::ViewTodos);
    HeaderText = HLTimestampsViewerHeader(a);
}

void THLTimestampsViewerPresenter::ApplyTo(TqdHLTreeTimestampsBase& list) const {
    const THLTimestampsViewerArgs& a = Args;
    const TqdHLTreeFilterDate filter = HLGetFilterDateFromRange(hlfdDateUserdefined, false, a.DateFrom, a.DateTill);
    list.SetFilterDate(filter);
    // Has to follow SetFilterDate, which writes both dates itself from the filter kind and would
    // overwrite the exact range.
    list.FilterDateFrom = a.DateFrom;
    list.FilterDateTill = a.DateTill;
    list.FilterBookingArchive = a.FilterBookingArchive;
    list.FilterStatus = a.FilterStatus;
    list.FilterInvoice_Nr = a.InvoiceNr;
    list.MasterClient_Nr = a.ClientNr;
    list.MasterProject_Nr = a.ProjectNr;
    list.MasterTodo_Nr = a.TodoNr;
}

} // namespace hl
