/*
 * Builds the work-time tabs that the rules allow and whose list is installed, then reads the list
 * of the tab in front for one user. Construction reads nothing, because ReadActive returns at once
 * while fUser_nr is empty. SetUser only stores the number, so the caller has to follow it with
 * ReadActive. From then on the month buttons, the search fields and the tab changes all end in
 * ReadActive, which finds the current page in fTabs and hands its list a fresh filter. The period
 * is kept nowhere but in the month and year widgets.
 */
#include "screens/users/widgets/FormUserEditWorktime.h"

#include "core/HLFormatSettings.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/components/qdEdits.h"
#include "ui/qdHLConnect.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hl {

// Built on the first call and shared by reference from then on. A factory has to be installed here
// before a page is constructed, since the constructor looks at the factories only once.
THLUserEditEmbeddedLists& HLUserEditEmbeddedLists() {
    static THLUserEditEmbeddedLists lists;
    return lists;
}

THLUserEditWorktimeFacts HLUserEditWorktimeFacts(const THLDesktopContext* context, bool worktimeModule,
                                                 bool vacationRequestsActive, const THLUserEditEmbeddedLists& lists) {
    const THLUserContext& viewer = HLContextUser(context);
    // An empty view right means that no right is needed, so the answer is true even for nobody.
    // Without a context the right is asked of the viewer record instead.
    const auto may = [&](const THLUserEditListFactory& f) {
        return f.ViewRight.empty() || (context ? context->HasRight(f.ViewRight) : HLUserHasRight(viewer, f.ViewRight));
    };
    THLUserEditWorktimeFacts facts;
    facts.WorktimeModule = worktimeModule;
    facts.ViewerHasWorktime = viewer.WorktimeModuleActive;
    // These answers do not tell whether a list is installed; the constructor tests the factory
    // separately.
    facts.ViewDayTotals = may(lists.DayTotals);
    facts.ViewEmployments = may(lists.Employments);
    facts.ViewOvertimes = may(lists.Overtimeaccounts);
    facts.ViewVacation = may(lists.Vacationaccounts);
    facts.ViewVacationRequests = may(lists.Vacationrequests);
    facts.VacationRequestsActive = vacationRequestsActive;
    return facts;
}

// An empty factory gives an empty list. ReadActive calls Read on the clock stamps and the daily
// totals without asking which was created, so an empty list has to accept that call.
THLUserEditEmbeddedList TFrmUserEditWorktime::Make(const THLUserEditListFactory& factory,
                                                   const THLUserEditListArgs& args, QWidget* parent) {
    if (!factory) return {};
    // The arguments are shared by all lists, so the parent is set in a copy and each list gets its
    // own.
    THLUserEditListArgs a = args;
    a.Parent = parent;
    THLUserEditEmbeddedList list = (*factory.Create)(a);
    // The list is placed only when the parent already has a layout, so callers install one before
    // they call this.
    if (list.Widget && parent->layout()) parent->layout()->addWidget(list.Widget);
    return list;
}

namespace {

QLineEdit* SearchEdit(const char* name, const char* hint, const char* empty) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setToolTip(hint);
    e->setPlaceholderText(empty);
    e->setClearButtonEnabled(true);
    e->setMaximumWidth(240);
    return e;
}

} // namespace

TFrmUserEditWorktime::TFrmUserEditWorktime(const THLUserEditWorktimeRules& rules, const THLUserEditListArgs& args,
                                           const THLUserEditEmbeddedLists& lists, QWidget* parent)
    : QWidget(parent) {
    setObjectName("tsWorktime");
    auto* column = new QVBoxLayout(this);
    pcWorktime = new QTabWidget;
    pcWorktime->setObjectName("pcWorktime");
    column->addWidget(pcWorktime);
    // The page starts without a parent and belongs to the tab widget once addTab has taken it. Its
    // layout must exist this early because Make adds the list to it.
    const auto page = [](const char* name) {
        auto* w = new QWidget;
        w->setObjectName(name);
        new QVBoxLayout(w);
        return w;
    };

    // "Arbeitszeiten": the month filter above the daily totals and the clock stamps (tabs at the bottom).
    const bool totals = rules.DayTotalsVisible() && lists.DayTotals;
    // One of the two lists is enough: with the daily totals denied but the clock stamps installed,
    // the tab appears with "Zeitstempel" alone.
    if (rules.TabVisible(hluwtWorktimes) && (totals || lists.Worktimestamps)) {
        QWidget* worktimes = page("tsWorktimes");
        auto* filter = new QHBoxLayout;
        cbMonthWorktimeTotals = new QComboBox;
        cbMonthWorktimeTotals->setObjectName("cbMonthWorktimeTotals");
        // The names go in from January on, so an entry's index is the month minus one; Month() and
        // SetMonth() convert on that basis.
        for (const std::string& name : FormatSettings().LongMonthNames)
            cbMonthWorktimeTotals->addItem(QString::fromStdString(name));
        edYearWorktimeTotals = new TqdHLSpinBox; // the year typed is read as numbers are, never corrected
        edYearWorktimeTotals->setObjectName("edYearWorktimeTotals");
        // Qt moves a year set outside this range to the nearer bound, for example 2019 to 2020.
        edYearWorktimeTotals->setRange(2020, 2100);
        edYearWorktimeTotals->setGroupSeparatorShown(false);
        btnMonthPrevWorktimeTotals = new QPushButton("<");
        btnMonthPrevWorktimeTotals->setToolTip("Vorheriger Monat");
        btnCurrentMonthWorktimeTotals = new QPushButton("Aktueller Monat");
        btnMonthNextWorktimeTotals = new QPushButton(">");
        btnMonthNextWorktimeTotals->setToolTip("Nächster Monat");
        filter->addWidget(new QLabel("Monat"));
        filter->addWidget(cbMonthWorktimeTotals);
        filter->addWidget(new QLabel("Jahr"));
        filter->addWidget(edYearWorktimeTotals);
        filter->addWidget(btnMonthPrevWorktimeTotals);
        filter->addWidget(btnCurrentMonthWorktimeTotals);
        filter->addWidget(btnMonthNextWorktimeTotals);
        filter->addStretch();
        auto* worktimesColumn = static_cast<QVBoxLayout*>(worktimes->layout());
        worktimesColumn->addLayout(filter);
        pcWorktimestamps = new QTabWidget;
        pcWorktimestamps->setObjectName("pcWorktimestamps");
        pcWorktimestamps->setTabPosition(QTabWidget::South);
        worktimesColumn->addWidget(pcWorktimestamps, 1);
        if (totals) {
            QWidget* t = page("tsWorktimeTotals");
            edFindTextWorktimeTotals = SearchEdit("edFindTextWorktimeTotals", "Suche", " Suchen");
            t->layout()->addWidget(edFindTextWorktimeTotals);
            fDayTotals = Make(lists.DayTotals, args, t);
            pcWorktimestamps->addTab(t, "Tagessummen");
            // The search runs on Enter; typing or the clear button alone leaves the list as it is.
            HLConnect(edFindTextWorktimeTotals, &QLineEdit::returnPressed, this, [this] { ReadActive(); });
        }
        if (lists.Worktimestamps) {
            QWidget* s = page("tsWorktimestamps");
            edFilterTextWorktimestamps = SearchEdit("edFilterTextWorktimestamps", "Suche", " Suchen");
            s->layout()->addWidget(edFilterTextWorktimestamps);
            fStamps = Make(lists.Worktimestamps, args, s);
            pcWorktimestamps->addTab(s, "Zeitstempel");
            HLConnect(edFilterTextWorktimestamps, &QLineEdit::returnPressed, this, [this] { ReadActive(); });
        }
        pcWorktime->addTab(worktimes, "Arbeitszeiten");
        // Tabs can be left out, so a tab's position says nothing about its kind. The page pointer
        // is kept with the kind for ReadActive to compare.
        fTabs.push_back({hluwtWorktimes, worktimes});
        SetMonth(HLUserEditCurrentMonth(Date()));
        // SetMonth is silent, so the read is started here, once for month and year together.
        const auto move = [this](THLUserEditMonth m) {
            SetMonth(m);
            ReadActive();
        };
        HLConnect(btnCurrentMonthWorktimeTotals, &QPushButton::clicked, this,
                  [move] { move(HLUserEditCurrentMonth(Date())); });
        HLConnect(btnMonthNextWorktimeTotals, &QPushButton::clicked, this,
                  [this, move] { move(HLUserEditNextMonth(Month())); });
        HLConnect(btnMonthPrevWorktimeTotals, &QPushButton::clicked, this,
                  [this, move] { move(HLUserEditPreviousMonth(Month())); });
        // activated comes only from the user's choice, not from setCurrentIndex, and
        // editingFinished waits until the year is complete: typing 2025 does not read after each
        // digit.
        HLConnect(cbMonthWorktimeTotals, &QComboBox::activated, this, [this] { ReadActive(); });
        HLConnect(edYearWorktimeTotals, &QSpinBox::editingFinished, this, [this] { ReadActive(); });
        HLConnect(pcWorktimestamps, &QTabWidget::currentChanged, this, [this] { ReadActive(); });
    }

    // The rows hold references to the member lists, so assigning o.List below fills fEmployments
    // and its neighbours although the table is const.
    const struct {
        THLUserEditWorktimeTab Tab;
        const char *Name, *Caption;
        const THLUserEditListFactory& Factory;
        THLUserEditEmbeddedList& List;
    } others[] = {
        {hluwtEmployments, "tsEmployments", "Beschäftigungen", lists.Employments, fEmployments},
        {hluwtOvertimes, "tsOvertimes", "Überstundenkonto", lists.Overtimeaccounts, fOvertimes},
        {hluwtVacation, "tsVacation", "Urlaubskonto", lists.Vacationaccounts, fVacation},
        {hluwtVacationRequests, "tsVacationRequests", "Urlaubsanträge", lists.Vacationrequests, fRequests},
    };
    for (const auto& o : others) {
        if (!rules.TabVisible(o.Tab) || !o.Factory) continue;
        QWidget* p = page(o.Name);
        o.List = Make(o.Factory, args, p);
        if (o.Tab == hluwtVacation && lists.Absences) {
            gbAbsences = new QGroupBox("Genommene Urlaubstage");
            gbAbsences->setObjectName("gbAbsences");
            new QVBoxLayout(gbAbsences);
            fAbsences = Make(lists.Absences, args, gbAbsences);
            gbAbsences->hide(); // until it has entries
            p->layout()->addWidget(gbAbsences);
            // Registered after o.List has filled fVacation, so the handler goes to the list
            // created here and not to the empty one before it.
            fVacation.OnSelectionChanged([this] { ReadAbsences(); });
        }
        pcWorktime->addTab(p, o.Caption);
        fTabs.push_back({o.Tab, p});
    }
    // Connected last, because adding the first tab already changes the current page.
    HLConnect(pcWorktime, &QTabWidget::currentChanged, this, [this] { ReadActive(); });
}

bool TFrmUserEditWorktime::HasTabs() const {
    return pcWorktime->count() > 0;
}

// Without the month filter the current month stands in. Index 4 gives month 5, and no selection
// (-1) gives January.
THLUserEditMonth TFrmUserEditWorktime::Month() const {
    if (!cbMonthWorktimeTotals) return HLUserEditCurrentMonth(Date());
    const int month = cbMonthWorktimeTotals->currentIndex() < 0 ? 1 : cbMonthWorktimeTotals->currentIndex() + 1;
    return {edYearWorktimeTotals->value(), month};
}

void TFrmUserEditWorktime::SetMonth(THLUserEditMonth month) {
    if (!cbMonthWorktimeTotals) return;
    // Both blockers last until the end of the method, so listeners do not see the new year paired
    // with the old month.
    const QSignalBlocker a(cbMonthWorktimeTotals), b(edYearWorktimeTotals);
    edYearWorktimeTotals->setValue(month.Year);
    cbMonthWorktimeTotals->setCurrentIndex(month.Month - 1);
}

// The search field is null where its list was not built or has none; that gives an empty search
// text. Blanks around the text are dropped, so " Meier " searches for "Meier".
THLUserEditListFilter TFrmUserEditWorktime::Filter(const QLineEdit* search) const {
    return HLUserEditListFilterFor(fUser_nr, Month(), search ? search->text().trimmed().toStdString() : "");
}

// The year comes from the selected row of the vacation account, or is the current one when none is
// selected. Visibility is decided after Read, since only then does the entry count belong to this
// user and year.
void TFrmUserEditWorktime::ReadAbsences() {
    if (!gbAbsences || fUser_nr.empty()) return; // without the absences' list
    THLUserEditListFilter f = Filter(nullptr);
    int year = fVacation.SelectedYear();
    if (year <= 0) year = HLUserEditCurrentMonth(Date()).Year;
    f.AbsenceYear = year;
    gbAbsences->setTitle(QString("Genommene Urlaubstage %1").arg(year));
    fAbsences.Read(f);
    gbAbsences->setVisible(fAbsences.EntryCount() > 0);
}

void TFrmUserEditWorktime::ReadActive() {
    if (fUser_nr.empty()) return;
    QWidget* active = pcWorktime->currentWidget();
    for (const TTab& t : fTabs) {
        if (t.Page != active) continue;
        switch (t.Tab) {
        case hluwtWorktimes:
            // Both lists are read, whichever of the two lower tabs is in front.
            fStamps.Read(Filter(edFilterTextWorktimestamps));
            fDayTotals.Read(Filter(edFindTextWorktimeTotals));
            break;
        case hluwtEmployments:
            fEmployments.Read(Filter(nullptr));
            break;
        case hluwtOvertimes:
            fOvertimes.Read(Filter(nullptr));
            break;
        case hluwtVacation:
            // The account is read first because ReadAbsences takes its year from the row selected
            // there.
            fVacation.Read(Filter(nullptr));
            ReadAbsences();
            break;
        case hluwtVacationRequests:
            fRequests.Read(Filter(nullptr));
            break;
        }
    }
}

} // namespace hl
