#pragma once
// The billing-period dialog ("Abrechnungszeitraum"): the time entries of a date range (optionally of a project, an
// employee and a task, still to be billed or all) listed with their sum and turned into one line of the invoice:
// the hours as quantity, the sum as total, the period as comment. The line is the caller's row of the line list;
// the entries of the period are bound to it when the invoice's lines are saved.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/HLDateTime.h"
#include "core/HLHook.h"
#include "data/HLConfigSys.h"
#include "model/invoices/HLInvoiceItemRows.h"
#include "model/invoices/HLInvoiceTotals.h"
#include "screens/timestamps/HLTreeTimestamps.h"
#include "ui/components/qdEdits.h"
#include "ui/lists/HLFuncsTreeList.h"
#endif

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace hl {

class THLADConnection;
struct THLDesktopContext;
class THLPickProject;
class THLPickTodo;
class THLPickUser;
class THLUserContext;
class TqdHLCustomTree;
class TqdHLTimestampsDialogList;

// The date-range menu's choices.
enum class THLPeriodChoice { All, Today, Yesterday, ThisWeek, LastWeek, ThisMonth, LastMonth };
// The range of a choice around the day (0 and 0 for all).
void HLPeriodChoiceRange(THLPeriodChoice choice, TDateTime today, TDateTime& from, TDateTime& till);

class TFrmDateRangeEdit : public QDialog {
    Q_OBJECT
public:
    // The connection, user, settings and the row must outlive the dialog. A row with an item key is edited, else it
    // gets a new key and starts as a new period of its invoice, client and project.
    // The list and the filters act in the opener's context narrowed to the dialog's user and connection; without an
    // opener they have no context and the list stays empty (every opener of the programs gives one).
    TFrmDateRangeEdit(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& settings,
                      const THLItemTotalsSettings& totals, TInvoiceItemRec& item, QWidget* parent = nullptr,
                      std::shared_ptr<const THLDesktopContext> opener = nullptr);
    ~TFrmDateRangeEdit() override;

    // Reads the time entries of the period again and takes their sums and the period's text.
    void Calculate();
    // The date fields set to the range, then read again.
    void ChoosePeriod(THLPeriodChoice choice);
    // Writes the period into the row (hours, price, total, VAT, comment, filters). Always succeeds.
    // False when a typed date or sum does not read (it was answered; nothing saved).
    bool SaveDateRangeItem();
    // "Speichern && Neu": the saved row handed to AddPeriod, then a new period of the same invoice in the dialog.
    void SaveAndNew();
    void UpdateDateRangeState();

    // Takes the row of each period saved with "Speichern && Neu" (the line list adds it); the button is shown exactly
    // while one is given (a period edited again has no list to add to).
    std::optional<THLHook<void(const TInvoiceItemRec&)>> AddPeriod;
    // The clock; Date() when unset.
    std::function<TDateTime()> Today = [] { return Date(); };

    int MinutesNeeded() const { return fMinutes; }
    TqdHLListCore& TimesCore() { return fListCore; }
    TqdHLTreeTimestampsBase& Times() { return fList; }

    QLabel* lbTitle = nullptr;
    QLineEdit* edItemname = nullptr;
    TqdHLValueEdit* edDaterange_start = nullptr;
    TqdHLValueEdit* edDaterange_end = nullptr;
    QToolButton* btnDateRange = nullptr;
    QPushButton* btnCalc = nullptr;
    TqdHLValueEdit* edTotal = nullptr;
    QLabel* lbHours = nullptr;
    QCheckBox* chkbxNurOffeneZeitstempel = nullptr;
    QGroupBox* gbFilter = nullptr;
    THLPickProject* cbProject = nullptr;
    THLPickUser* cbUser = nullptr;
    THLPickTodo* cbTodo = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnSaveAndNew = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr; // F1 as well

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildWidgets();
    void InitDateRangeItem(const std::string& itemNr, const std::string& projectNr, TDateTime from, TDateTime till);
    void RecordToForm();
    void ApplyFilters();
    void TakeSums();
    TDateTime TodayDate() const;

    THLADConnection& fConnection;
    const THLUserContext& fUser;
    const TSysConfiguration& fSettings;
    THLItemTotalsSettings fTotals;
    TInvoiceItemRec& fItem;
    std::shared_ptr<const THLDesktopContext> fOpener;
    TInvoiceItemRec fWork;
    int fMinutes = 0;
    Currency fPricePerHour;
    bool fNoEvents = true;
    TqdHLListCore fListCore;
    TqdHLTreeTimestampsBase fList;
    std::unique_ptr<THLTimestampsListBinding> fBinding;
    TqdHLCustomTree* vtvTimes = nullptr;
    std::unique_ptr<TqdHLTimestampsDialogList> fCommands;
    THLConnections fListEvents;
};

// Opens the dialog modally on the row; true when closed with "&Speichern" (the row then holds the period).
bool ShowDateRangeEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user,
                       const TSysConfiguration& settings, const THLItemTotalsSettings& totals, TInvoiceItemRec& item,
                       const std::function<void(const TInvoiceItemRec&)>& addPeriod = {},
                       std::shared_ptr<const THLDesktopContext> opener = nullptr);

} // namespace hl
