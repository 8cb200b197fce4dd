#pragma once
// The project item dialog "Leistung": one service or cost of a project on the record dialog base, its rules in
// THLProjectItemEditPresenter. The project and user pickers, the template from the catalogue with its manager,
// name, date, place, category, VAT rate, currency, quantity and unit, the prices with their totals, the billing
// switch and the comment; "Zu Leistungskatalog hinzufügen" makes the saved item a template. A billing-period item
// shows its summed hours in place of the quantity and the time entries of its period in an embedded time-entry list
// (a new one: those of the period chosen in "Zeitraum", a stored one: those assigned to it) whose sums it takes. The
// controls hand their values to the presenter and show its state after every change.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/prices/HLProjectItemEdit.h"
#include "ui/lists/HLFuncsTreeSignal.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QGroupBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace hl {

class THLDocumentPrintOutputs;
struct THLDesktopContext;
class TSysConfiguration;
class THLPickCatalogItem;
class THLTimestampsListBinding;
class TqdHLCustomTree;
class TqdHLDateRangeEdit;
class TqdHLMRUComboBox;
class TqdHLListCore;
class TqdHLTimestampsDialogList;
class TqdHLTreeTimestampsBase;
class THLPickDate;
class THLPickProject;
class THLPickUser;
class TqdHLCurrencyCombo;
class TqdHLUserdefinedFields;

class TFrmProjectItemEdit : public TfrmHLBaseDBObject {
    Q_OBJECT
public:
    // The time entries of a period print through the outputs (null: the desktop's print dialogs); the system
    // settings give the modules and the open times' price tables (null: none).
    // The pickers and the time list act in the opener's context narrowed to the dialog's user and connection (none:
    // in the program's).
    TFrmProjectItemEdit(QWidget* owner, THLADConnection& connection, const THLUserContext& user, double defaultVat,
                        int systemCurrency, THLDocumentPrintOutputs* outputs = nullptr,
                        const TSysConfiguration* sys = nullptr,
                        std::shared_ptr<const THLDesktopContext> opener = nullptr);
    ~TFrmProjectItemEdit() override;

    THLProjectItemEditPresenter& Presenter() { return fPresenter; }
    // Loads the item or presets a new one (its number given back); false when it cannot be read.
    bool Open(THLProjectItemEditArgs& args);

    void DisplayData() override;
    void GetData() override;
    void Displaystatus() override;
    bool SaveData() override;
    // "Speichern && Neu": the next item of the same project and user with the template just used.
    void NewData() override;

    QLabel* lbMessageBookingArchive;
    THLPickProject* edProject;
    THLPickUser* edUser;
    THLPickCatalogItem* edCatalogItem;
    QToolButton* btnCatalogManager;
    QLineEdit* edName;
    TqdHLMRUComboBox* edLocation; // the last 30 places
    QCheckBox *chkbxAddToCatalog, *chkbxAccountable;
    THLPickDate* edDate;
    QComboBox *cbCategory, *cbUnit;
    QToolButton* btnCategories; // "Leistungskategorien verwalten"
    QDoubleSpinBox *edVat, *edQuantity;
    QWidget* paQuantity; // the quantity row
    QLabel* lbDuration;  // the summed hours of a billing-period item, in place of the quantity
    TqdHLCurrencyCombo* cbCurrency;
    QLineEdit *edPricePayable, *edPriceAccountable, *edTotalPayable, *edTotalAccountable;
    QLabel *lbCurrencyPayable, *lbCurrencyAccountable;
    QPlainTextEdit* memComment;
    QCheckBox* chkbxAddTextphrase;
    // A billing-period item: its time entries, and for a new one the period and the open-entries switch.
    QGroupBox* gbTimes;
    TqdHLCustomTree* vtvTimes;
    QWidget* paDaterange;
    TqdHLDateRangeEdit* edDaterange;
    QCheckBox* chkbxOpenOnly;
    TqdHLListCore& TimesCore() { return *fTimesCore; }
    TqdHLTreeTimestampsBase& Times() { return *fTimes; }
    QTabWidget* pc;
    TqdHLUserdefinedFields* edUserdefined;

protected:
    // The focus: the project without one, else the name with a template, else the template.
    void showEvent(QShowEvent* event) override;
    // Ctrl+Enter in the comment saves (when saving is possible) without a line break.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillLists();
    // A billing-period item reads its time entries again; a new one takes their sums (SumPeriod then shows the
    // state).
    void ReadTimes();
    void SumPeriod();
    // The filters of the time-entry list before it reads; its sums and the group's caption after.
    void ApplyTimesFilter();
    void TakeTimesSums();
    void ShowDaterange();
    void ShowTotals();
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    THLProjectItemEditPresenter fPresenter;
    THLProjectItemEditArgs fArgs;
    bool fNoEvents = false;
    std::unique_ptr<TqdHLListCore> fTimesCore;
    std::unique_ptr<TqdHLTreeTimestampsBase> fTimes;
    std::unique_ptr<THLTimestampsListBinding> fTimesBinding;
    std::unique_ptr<TqdHLTimestampsDialogList> fTimesCommands;
    THLConnections fTimesEvents; // the subscriptions to the list core, ended before it
    // The date filter the dialog gave the list last: another one at the next read came from the list's commands.
    TDateTime fAppliedFrom = 0, fAppliedTill = 0;
    int fAppliedFilter = -1;
};

// Opens the item (an empty number: a new one for the project, user and client, dated itemDate or today, whose
// number is given back): false at once without "Projektleistungen anzeigen" and for an item that cannot be read;
// else whether the user saved with "&Speichern". The period's time entries print through the outputs (null: the
// desktop's print dialogs).
bool ShowProjectItemEdit(QWidget* owner, std::string& projectitemNr, const std::string& project_nr,
                         const std::string& user_nr, const std::string& client_nr, TDateTime itemDate,
                         TDateTime rangeFrom, TDateTime rangeTill, bool fromDateRange, THLADConnection* connection,
                         const THLUserContext* user, THLDocumentPrintOutputs* outputs = nullptr,
                         const TSysConfiguration* sys = nullptr,
                         std::shared_ptr<const THLDesktopContext> opener = nullptr);

} // namespace hl
