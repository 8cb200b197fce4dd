#pragma once
// The quote list on screen: the list widget over the list core with the quote list's definition
// (screens/invoices/HLQuoteList.h); once connected, with its commands (screens/invoices/HLQuoteListCommands.h) on
// the tool bars, the context menu and the keys. The quote dialog opens through the commands' services, which the
// host window fills; an invoice made from a quote opens the invoice dialog of this area.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/qdFuncsMemIni.h"
#include "screens/invoices/HLQuoteList.h"
#include "screens/invoices/HLQuoteListCommands.h"
#endif

#include <QWidget>

#include <memory>

namespace hl {

class THLADConnection;
class THLUserContext;
class TqdHLCustomTree;

class TqdHLQuoteTree : public QWidget {
    Q_OBJECT
public:
    explicit TqdHLQuoteTree(QWidget* parent = nullptr);
    ~TqdHLQuoteTree() override;
    // Reads the list with the filter; false when nothing was read.
    bool Read(THLADConnection& connection, const THLQuoteListFilter& filter);
    TqdHLListCore& Core() { return fCore; }
    THLQuoteListBinding& Binding() { return fBinding; }
    TqdHLCustomTree& Tree() { return *fTree; }
    // The commands for the user on the connection, the date input and the desktop's outputs; the user, the
    // connection and the settings must outlive the widget.
    THLQuoteListCommands& Connect(const THLUserContext& user, THLADConnection& connection,
                                  const TSysConfiguration& sys);
    THLQuoteListCommands* Commands() { return fCommands.get(); }

private:
    THLQuoteListBinding fBinding;
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    TqdHLCustomTree* fTree = nullptr;
    std::unique_ptr<THLQuoteListCommands> fCommands;
};

} // namespace hl
