/*
 * Gives the quote list its widget and ties the services its commands call to the print and the
 * quote and invoice dialogs. The constructor only builds the list; Connect, called afterwards,
 * makes the commands, fills their services and then joins them to the widget. The services capture
 * the widget and references to user, connection and settings, so they work only while all of these
 * live.
 */
#include "screens/invoices/widgets/qdHLQuoteTree.h"

#include "core/HLFuncsUserParams.h"
#include "screens/documents/widgets/FormReminderEdit.h"
#include "screens/invoices/widgets/FormInvoiceEdit.h"
#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/invoices/widgets/qdHLInvoiceTree.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QVBoxLayout>

namespace hl {

namespace {

const THLDocTreeKind kQuoteTree{"TreeQuotes", "TqdHLTreeQuotes", "Angebote", "{8D3F2A61-7C4B-4E19-B5A0-6E1D2F3C4B57}",
                                "quotes"};

} // namespace

// QWidget is the first base and so already constructed when the list is built into it.
TqdHLQuoteTree::TqdHLQuoteTree(QWidget* parent) : QWidget(parent), THLDocTree(this, kQuoteTree) {}

TqdHLQuoteTree::~TqdHLQuoteTree() = default;

THLQuoteListCommands& TqdHLQuoteTree::Connect(const THLUserContext& user, THLADConnection& connection,
                                              const TSysConfiguration& sys) {
    // Must come first: the services filled below live inside the commands made here.
    THLQuoteListCommands& commands = MakeCommands(user, connection, sys);
    THLQuoteListServices& s = commands.Services;
    TqdHLCustomTree* t = fTree;
    s.InputDate = [t](const std::string& caption, const std::string& prompt, TDateTime& date) {
        return InputDate(t, caption, prompt, date);
    };
    // Reads the filter when printing, so the header names the client and project of the latest
    // Read, not those at Connect.
    s.Print = [this, t](const THLInvoiceListPrintArgs& args, TqdHLTreeQuoteFilterState state,
                        const std::vector<THLDocListRec>& quotes) {
        return HLQuoteListPrint(t, fCore.UsedContext(), args, state, quotes, fBinding.Filter.MasterClient_Nr,
                                PrintProjectNr());
    };
    // The quote and invoice dialogs of this area (stored or new, in a window of its own on the list's context unless
    // the user wants dialogs modal; the list then learns of the save through the broadcast); a host may put its own
    // in their place.
    s.EditQuote = [this, t, &connection, &user, &sys](const std::string& nr) {
        // A copy, because the dialog takes the number as a modifiable string.
        std::string quote = nr;
        return HLShowQuoteEdit(t, connection, user, sys, quote, std::string(), std::string(), false, false,
                               fCore.Context);
    };
    s.NewQuote = [this, t, &connection, &user, &sys](const std::string& client, const std::string& project) {
        // Goes in empty and comes back with the new quote's number; an empty result tells the
        // caller that none was made.
        std::string quote;
        return HLShowQuoteEdit(t, connection, user, sys, quote, client, project, false, false, fCore.Context)
                   ? quote
                   : std::string();
    };
    // Differs from NewQuote in passing no project and setting the first flag.
    s.NewQuoteFromProject = [this, t, &connection, &user, &sys](const std::string& client) {
        std::string quote;
        return HLShowQuoteEdit(t, connection, user, sys, quote, client, std::string(), true, false, fCore.Context)
                   ? quote
                   : std::string();
    };
    s.NewInvoiceFromQuote = [this, t, &connection, &user, &sys](const std::string& nr) {
        // Receives the invoice's number, which is dropped here; the caller gets only the dialog's
        // result.
        std::string invoice;
        return HLShowInvoiceFromQuote(t, connection, user, sys, nr, invoice, false, fCore.Context);
    };
    // Comes last, so that the state is shown with this list's own services in place.
    HLConnectDocTree(*t, kQuoteTree, commands, s, user, connection, sys);
    return commands;
}

} // namespace hl
