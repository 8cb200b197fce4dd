#pragma once
// The time-entry viewer: the entries of an invoice, task, project or client in an embedded list with its commands
// and the range they cover; "Drucken" prints the list and the window stays open. Its rules in
// THLTimestampsViewerPresenter.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/timestamps/HLTimestampsItemChanged.h"
#include "screens/timestamps/HLTimestampsViewer.h"
#include "screens/timestamps/HLTreeTimestamps.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"
#include "ui/lists/widgets/qdHLPickerKinds.h"

#include <memory>

class QGroupBox;

namespace hl {

class TqdHLDateTimeEdit;
class TqdHLCustomTree;
class TqdHLListCore;
class TqdHLTimestampsDialogList;
class THLPickClient;

class TfrmTimestamps : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    explicit TfrmTimestamps(QWidget* owner = nullptr, THLTimestampDialogEnv env = THLTimestampDialogEnv());
    ~TfrmTimestamps() override;
    THLTimestampsViewerPresenter& Presenter() { return fPresenter; }
    // The embedded list and its core (a host that embeds the window adds its own filters before each read).
    TqdHLTreeTimestampsBase& List() { return fList; }
    TqdHLListCore& ListCore() { return *fListCore; }
    TqdHLTimestampsDialogList& DialogList() { return *fCommands; }

    // The window for the arguments, the list read.
    void Open(const THLTimestampsViewerArgs& args);
    void Displaystatus() override;

    QGroupBox* gbFilter;
    QWidget *paInvoice, *paTodo, *paProject;
    TqdHLDateTimeEdit *edDaterange_start, *edDaterange_end;
    THLPickClient* cbClient;
    THLPickTodo* cbTodo;
    THLPickProject* cbProject;
    TqdHLCustomTree* vtvTimes;

public slots:
    void accept() override; // "Drucken"

private:
    THLTimestampsViewerPresenter fPresenter;
    std::unique_ptr<TqdHLListCore> fListCore;
    THLConnections fListEvents; // the subscriptions to the list core, ended before it
    TqdHLTreeTimestampsBase fList;
    std::unique_ptr<THLTimestampsListBinding> fBinding;
    std::unique_ptr<THLTimestampsItemChangedReceiver> fReceiver;
    std::unique_ptr<TqdHLTimestampsDialogList> fCommands;
};

// Shows the entries modally: true only when closed with OK, which the window's own buttons never do.
bool ShowTimestampsDialog(QWidget* owner, const THLTimestampsViewerArgs& args, const THLTimestampDialogEnv& env);
// The shortcut of the invoice dialog and the project items list: the window on their context and connection (its
// "Drucken" puts the list out through the context's outputs).
bool HLShowTimestamps(QWidget* owner, const THLTimestampDialogEnv& env, const std::string& invoiceNr,
                      const std::string& clientNr, const std::string& projectNr, const std::string& todoNr,
                      bool readOnly = false, TDateTime dateFrom = 0, TDateTime dateTill = 0,
                      TqdHLTreeTimestampsFilterStatus filterStatus = hlfstsAll,
                      TFilterBookingArchive filterBookingArchive = hlfbaAll);

} // namespace hl
