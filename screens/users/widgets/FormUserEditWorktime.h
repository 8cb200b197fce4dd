#pragma once
// The user dialog's page "Arbeitszeiterfassung": its tabs "Arbeitszeiten" (the month filter, "Tagessummen" and
// "Zeitstempel" below), "Beschäftigungen", "Überstundenkonto", "Urlaubskonto" (with the vacation taken in the
// account's year below) and "Urlaubsanträge", each with its embedded list filtered to the edited user; a tab shows
// by the rules and only when its list is installed. Each list reads when its tab is entered and on each change of
// the month or of its search text.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "screens/users/widgets/HLUserEditEmbeddedLists.h"
#endif

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace hl {

class TFrmUserEditWorktime : public QWidget {
    Q_OBJECT
public:
    TFrmUserEditWorktime(const THLUserEditWorktimeRules& rules, const THLUserEditListArgs& args,
                         const THLUserEditEmbeddedLists& lists = HLUserEditEmbeddedLists(), QWidget* parent = nullptr);

    // Whether any tab is shown (the dialog leaves the page out else).
    bool HasTabs() const;
    void SetUser(const std::string& user_nr) { fUser_nr = user_nr; }
    THLUserEditMonth Month() const;
    // Sets the month filter (without reading).
    void SetMonth(THLUserEditMonth month);
    // Reads the active tab: "Arbeitszeiten" the clock stamps, then the daily totals; the others their list.
    void ReadActive();

    QTabWidget *pcWorktime = nullptr, *pcWorktimestamps = nullptr;
    QComboBox* cbMonthWorktimeTotals = nullptr;
    QSpinBox* edYearWorktimeTotals = nullptr;
    QPushButton *btnCurrentMonthWorktimeTotals = nullptr, *btnMonthPrevWorktimeTotals = nullptr,
                *btnMonthNextWorktimeTotals = nullptr;
    QLineEdit *edFindTextWorktimeTotals = nullptr, *edFilterTextWorktimestamps = nullptr;
    QGroupBox* gbAbsences = nullptr;

private:
    struct TTab {
        THLUserEditWorktimeTab Tab;
        QWidget* Page = nullptr;
    };
    THLUserEditEmbeddedList Make(const THLUserEditListFactory& factory, const THLUserEditListArgs& args,
                                 QWidget* parent);
    void ReadAbsences();
    THLUserEditListFilter Filter(const QLineEdit* search) const;
    std::string fUser_nr;
    std::vector<TTab> fTabs;
    THLUserEditEmbeddedList fDayTotals, fStamps, fEmployments, fOvertimes, fVacation, fAbsences, fRequests;
};

// The facts of the page's rules for the viewer (the context's user, none: nobody): the module, his
// work-time access, the lists' view rights, the vacation-request setting.
THLUserEditWorktimeFacts HLUserEditWorktimeFacts(const THLDesktopContext* context, bool worktimeModule,
                                                 bool vacationRequestsActive,
                                                 const THLUserEditEmbeddedLists& lists = HLUserEditEmbeddedLists());

} // namespace hl
