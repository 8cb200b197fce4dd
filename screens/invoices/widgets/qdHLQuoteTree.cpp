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

TqdHLQuoteTree::TqdHLQuoteTree(QWidget* parent) : QWidget(parent) {
    setObjectName("TreeQuotes");
    fCore.ClassName = "TqdHLTreeQuotes";
    fCore.Objectname = "Angebote";
    fCore.SetTreeGUID("{8D3F2A61-7C4B-4E19-B5A0-6E1D2F3C4B57}");
    fCore.SetDefinition(&fBinding);
    if (!HLUserParamStore()) fCore.Store = &fStore;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fTree = new TqdHLCustomTree(fCore, this);
    layout->addWidget(fTree);
}

// The list widget goes before the core it shows, the commands after it.
TqdHLQuoteTree::~TqdHLQuoteTree() {
    delete fTree;
    fTree = nullptr;
    fCommands.reset();
}

THLQuoteListCommands& TqdHLQuoteTree::Connect(const THLUserContext& user, THLADConnection& connection,
                                              const TSysConfiguration& sys) {
    fCore.Connection = &connection;
    fCommands = std::make_unique<THLQuoteListCommands>(fCore, fBinding, user, connection, sys);
    THLQuoteListServices& s = fCommands->Services;
    TqdHLCustomTree* t = fTree;
    s.Owner = t;
    s.InputDate = [t](const std::string& caption, const std::string& prompt, TDateTime& date) {
        return InputDate(t, caption, prompt, date);
    };
    s.Output = HLInvoiceOutputContext(user, connection, sys);
    s.Print = [this, t](const THLInvoiceListPrintArgs& args, TqdHLTreeQuoteFilterState state,
                        const std::vector<THLDocListRec>& quotes) {
        return HLQuoteListPrint(t, args, state, quotes, fBinding.Filter.MasterClient_Nr,
                                !fBinding.Filter.MasterParentProject_Nr.empty() ? fBinding.Filter.MasterParentProject_Nr
                                                                                : fBinding.Filter.MasterProject_Nr);
    };
    // The quote and invoice dialogs of this area; a host may put its own in their place.
    s.EditQuote = [t, &connection, &user, &sys](const std::string& nr) {
        std::string quote = nr;
        return HLShowQuoteEdit(t, connection, user, sys, quote, std::string(), std::string());
    };
    s.NewQuote = [t, &connection, &user, &sys](const std::string& client, const std::string& project) {
        std::string quote;
        return HLShowQuoteEdit(t, connection, user, sys, quote, client, project) ? quote : std::string();
    };
    // The program's client and project dialogs.
    s.EditClient = HLDocOpenClient;
    s.EditProject = [](const std::string& nr) { HLDocOpenProject(nr); };
    s.NewQuoteFromProject = [t, &connection, &user, &sys](const std::string& client) {
        std::string quote;
        return HLShowQuoteEdit(t, connection, user, sys, quote, client, std::string(), true) ? quote : std::string();
    };
    s.NewInvoiceFromQuote = [t, &connection, &user, &sys](const std::string& nr) {
        std::string invoice;
        return HLShowInvoiceFromQuote(t, connection, user, sys, nr, invoice);
    };
    // A reminder of the quote through the reminders' dialog.
    s.AddReminder = [t, &connection, &user](const std::string& nr, const std::string& text) {
        std::string reminder;
        return ShowReminderEdit(t, &connection, user, reminder, text, "quotes", nr);
    };
    fTree->ItemChangedReceiver = fCommands.get();
    fTree->ShowState();
    return *fCommands;
}

bool TqdHLQuoteTree::Read(THLADConnection& connection, const THLQuoteListFilter& filter) {
    fBinding.Filter = filter;
    fCore.Connection = &connection;
    if (!fCore.IsInitialized()) fTree->Initialize(0);
    return fTree->Read();
}

} // namespace hl
