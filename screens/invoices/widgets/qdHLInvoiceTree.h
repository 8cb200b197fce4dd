#pragma once
// The invoice list on screen: the list widget over the list core with the invoice list's definition
// (screens/invoices/HLInvoiceList.h); once connected, with its commands (screens/invoices/HLInvoiceListCommands.h)
// on the tool bars, the context menu and the keys. The invoice dialog and the client dialog open through the
// commands' services, which the host window fills.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/qdFuncsMemIni.h"
#include "screens/invoices/HLInvoiceList.h"
#include "screens/invoices/HLInvoiceListCommands.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#endif

#include <QWidget>

#include <functional>
#include <memory>

namespace hl {

class THLADConnection;
class THLUserContext;
class TqdHLCustomTree;

// The print of the invoice list: the report options ("Invoices"), then the report over the list's invoices to the
// print dialog; false when cancelled or nothing printed.
bool HLInvoiceListPrint(QWidget* owner, const THLDesktopContext* context, THLInvoiceListPrintArgs args,
                        const std::vector<THLDocListRec>& invoices, const std::string& clientNr,
                        const std::string& projectNr);
// The print of the quote list likewise ("Quotes", the state filter's text in the header).
bool HLQuoteListPrint(QWidget* owner, const THLDesktopContext* context, THLInvoiceListPrintArgs args,
                      TqdHLTreeQuoteFilterState state, const std::vector<THLDocListRec>& quotes,
                      const std::string& clientNr, const std::string& projectNr);
// The print of a document list: the report options under the name, the report built with the chosen title and
// template, then the print dialog.
bool HLDocListPrint(QWidget* owner, const THLDesktopContext* context, THLInvoiceListPrintArgs args,
                    const std::string& reportName, const std::string& clientNr, const std::string& projectNr,
                    const std::function<std::unique_ptr<THLReport>(const THLInvoiceListPrintArgs&)>& build);

// What a document list widget names itself by: its widget's and class's names, its caption, the section of its
// layout in the user parameters, and the table its reminders belong to.
struct THLDocTreeKind {
    const char *WidgetName, *ClassName, *Objectname, *TreeGuid, *ReminderTable;
};
// The list widget over the core with the list's definition, in the widget's layout; the core keeps its layout in
// store without the program's user parameters.
TqdHLCustomTree* HLBuildDocTree(QWidget* widget, const THLDocTreeKind& kind, TqdHLListCore& core,
                                IHLListDefinition& binding, TqdMemIniFile& store);
// The services both lists fill alike (the owner, the list's context to put out in, the program's client dialog, a
// reminder through the reminders' dialog), then the broadcast answered through the widget and the state shown.
void HLConnectDocTree(TqdHLCustomTree& tree, const THLDocTreeKind& kind, THLDocListCommands& commands,
                      THLDocListServices& services, const THLUserContext& user, THLADConnection& connection,
                      const TSysConfiguration& sys);
// The list read on the connection (the widget made ready first); false when nothing was read.
bool HLReadDocTree(TqdHLCustomTree& tree, TqdHLListCore& core, THLADConnection& connection);

#ifndef Q_MOC_RUN
// What a document list widget holds over the list's definition (TBinding) and commands (TCommands), as its base beside
// QWidget, in the order they are made: the definition, the layout store, the core over the definition, the list
// widget over the core and, once connected, the commands. The list widget goes before the core it shows, the
// commands after it, the core before its definition; all of it before the QWidget base.
template <class TBinding, class TCommands> class THLDocTree {
public:
    // Reads the list with the filter; false when nothing was read (no master client, a failed statement).
    bool Read(THLADConnection& connection, const decltype(TBinding::Filter)& filter) {
        fBinding.Filter = filter;
        return HLReadDocTree(*fTree, fCore, connection);
    }
    TqdHLListCore& Core() { return fCore; }
    TBinding& Binding() { return fBinding; }
    TqdHLCustomTree& Tree() { return *fTree; }
    // Null before Connect.
    TCommands* Commands() { return fCommands.get(); }

protected:
    THLDocTree(QWidget* widget, const THLDocTreeKind& kind) {
        fTree = HLBuildDocTree(widget, kind, fCore, fBinding, fStore);
    }
    ~THLDocTree() {
        delete fTree;
        fTree = nullptr;
        fCommands.reset();
    }
    THLDocTree(const THLDocTree&) = delete;
    THLDocTree& operator=(const THLDocTree&) = delete;

    // The commands made on the connection; the widget's Connect then fills their services and calls
    // HLConnectDocTree.
    TCommands& MakeCommands(const THLUserContext& user, THLADConnection& connection, const TSysConfiguration& sys) {
        tsdialogs::ConnectListAs(fCore, fCore.Context, user, connection);
        fCommands = std::make_unique<TCommands>(fCore, fBinding, user, connection, sys);
        return *fCommands;
    }
    // The project the printed list names in its header: the main project, else the project.
    const std::string& PrintProjectNr() const {
        const THLDocListFilter& f = fBinding.Filter;
        return !f.MasterParentProject_Nr.empty() ? f.MasterParentProject_Nr : f.MasterProject_Nr;
    }

    TBinding fBinding;
    TqdMemIniFile fStore; // the layout without the program's user parameters
    TqdHLListCore fCore;
    TqdHLCustomTree* fTree = nullptr;
    std::unique_ptr<TCommands> fCommands;
};
#endif

class TqdHLInvoiceTree : public QWidget, public THLDocTree<THLInvoiceListBinding, THLInvoiceListCommands> {
    Q_OBJECT
public:
    explicit TqdHLInvoiceTree(QWidget* parent = nullptr);
    ~TqdHLInvoiceTree() override;
    // The commands for the user on the connection, their input dialogs (the note, the date range) and the change
    // broadcast answered through the widget; the host fills the dialogs of other windows. The user, the connection
    // and the settings must outlive the widget.
    THLInvoiceListCommands& Connect(const THLUserContext& user, THLADConnection& connection,
                                    const TSysConfiguration& sys);
};

} // namespace hl
