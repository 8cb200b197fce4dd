#pragma once
// The quote list on screen: the list widget over the list core with the quote list's definition
// (screens/invoices/HLQuoteList.h); once connected, with its commands (screens/invoices/HLQuoteListCommands.h) on
// the tool bars, the context menu and the keys. The quote dialog opens through the commands' services, which the
// host window fills; an invoice made from a quote opens the invoice dialog of this area.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/invoices/HLQuoteList.h"
#include "screens/invoices/HLQuoteListCommands.h"
#include "screens/invoices/widgets/qdHLInvoiceTree.h"
#endif

#include <QWidget>

namespace hl {

class TqdHLQuoteTree : public QWidget, public THLDocTree<THLQuoteListBinding, THLQuoteListCommands> {
    Q_OBJECT
public:
    explicit TqdHLQuoteTree(QWidget* parent = nullptr);
    ~TqdHLQuoteTree() override;
    // The commands for the user on the connection, the date input and the desktop's outputs; the user, the
    // connection and the settings must outlive the widget.
    THLQuoteListCommands& Connect(const THLUserContext& user, THLADConnection& connection,
                                  const TSysConfiguration& sys);
};

} // namespace hl
