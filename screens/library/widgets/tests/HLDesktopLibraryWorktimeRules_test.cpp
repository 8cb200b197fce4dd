// labels: ui sqlite
// The work-time windows as the programs open them with the library installed, read as a user sees them: the
// employee button of the five record dialogs, the break rule in the clock-stamp pairs and in the full-day entry,
// the missing days of an employee who never logs in, and the vacation year-end closing answered Yes and No.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "core/datefuncCalendar.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/worktime/HLWTPairsList.h"
#include "screens/worktime/widgets/FormWTAbsenceEdit.h"
#include "screens/worktime/widgets/FormWTDayTotalEdit.h"
#include "screens/worktime/widgets/FormWTFullDayEntry.h"
#include "screens/worktime/widgets/FormWTPairEdit.h"
#include "screens/worktime/widgets/FormWTVacationRequestEdit.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QPushButton>

#include <optional>
#include <set>
#include <tuple>

namespace hl::test::library {
namespace {

const std::string kRule = Id(190), kWeek = Id(191), kBertEmployment = Id(192), kLastYearAccount = Id(193),
                  kCalendar = Id(196);

class WorktimeRules : public SweepWorktime {
protected:
    void SetUp() override {
        SweepWorktime::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // a week model in which every day is a working day, with its break rule, and a calendar without holidays,
        // for Anna's and Bert's employments
        THLDBParams p = THLDBParams::Texts({{"rule", kRule},
                                            {"calendar", kCalendar},
                                            {"week", kWeek},
                                            {"employment", kBertEmployment},
                                            {"bert", Id(2)},
                                            {"none", std::string(HLEmptyGuid)}});
        p.SetDateTime("since", EncodeDate(YearOfDate(Date()) - 1, 1, 1));
        p.Add("monthtotal", Variant(static_cast<int>(wthmMonthTotal)));
        Exec("insert into breaktimerules (breaktimerule_nr, breakrulename, breakruleshortcut, active, "
             "minimumbreakminutes, minimumbreakshowhint) values (:rule, 'Gesetzlich', 'G', 1, 0, 1)",
             p);
        Exec("insert into workmodelweeks (workmodelweek_nr, weekmodelname, active, hoursmode, hoursmonth, "
             "breaktimerule_nr) values (:week, 'Monatsmodell', 1, :monthtotal, 160, :rule)",
             p);
        Exec("insert into holidaycalendars (holidaycalendar_nr, calendarname, active) values (:calendar, 'Werk', 1)",
             p);
        Exec("update employments set workmodelweek_nr = :week, holidaycalendar_nr = :calendar", p);
        Exec("insert into employments (employment_nr, user_nr, date_start, companysite_nr, department_nr, "
             "workmodelweek_nr, holidaycalendar_nr) values (:employment, :bert, :since, :none, :none, :week, "
             ":calendar)",
             p);
        Commit();
        ASSERT_TRUE(WTReadAllFromDatabase(true, true, *C()));
    }
    // The break rule's minimum break, the caches read again as its dialog does after a save.
    void SetMinimumBreak(int minutes) {
        THLDBParams p = THLDBParams::Texts({{"rule", kRule}});
        p.Add("minutes", Variant(minutes));
        Exec("update breaktimerules set minimumbreakminutes = :minutes where breaktimerule_nr = :rule", p);
        Commit();
        ASSERT_TRUE(WTRereadBreaktimeRules(*C()));
        ASSERT_TRUE(WTRereadWorkmodelWeeks(true, *C()));
    }
    // Anna's pause of today from noon, of the minutes (the one before replaced).
    void SetPause(int minutes) {
        THLDBParams p = THLDBParams::Texts(
            {{"anna", Id(1)}, {"come", Id(194)}, {"go", Id(195)}, {"none", std::string(HLEmptyGuid)}});
        p.SetDateTime("from", Date() + 0.5);
        p.SetDateTime("till", Date() + 0.5 + minutes / 1440.0);
        p.Add("pause", Variant(static_cast<int>(wtsmPause)));
        Exec("delete from worktimestamps where worktimestamp_nr in (:come, :go)", p);
        Exec("insert into worktimestamps (worktimestamp_nr, user_nr, stamptime, stamptype, stampmode, "
             "worktimestamp_pair_nr, comment) values (:come, :anna, :from, 0, :pause, :none, '')",
             p);
        Exec("insert into worktimestamps (worktimestamp_nr, user_nr, stamptime, stamptype, stampmode, "
             "worktimestamp_pair_nr, comment) values (:go, :anna, :till, 1, :pause, :none, '')",
             p);
        Commit();
    }
    // The logged-in user with the right to edit employees (Anna as the library holds her), and without it: Anna
    // logged in again once her group lost the right and the ones that bring it with it, and her administrator's flag.
    THLUserContext Viewer(bool editUsers) {
        if (!fWithout) fWithout = AnnaWithout({hlrights::EditUsers})->User.Context();
        return editUsers ? fMe : *fWithout;
    }
    std::optional<THLUserContext> fWithout;
};

// --- "Mitarbeiter öffnen" of the record dialogs --------------------------------------------------------------------

struct TRecordDialog {
    const char* Title;
    std::function<void(Sweep&, const THLUserContext&)> Open;
    bool ButtonShown; // the absence dialog keeps it hidden
};

const std::vector<TRecordDialog>& RecordDialogs() {
    static const std::vector<TRecordDialog> dialogs = {
        {"Ändern Kommt/Geht",
         [](Sweep& s, const THLUserContext& u) {
             ShowWorktimestampEditPair(nullptr, Id(1), Id(152), Id(153), Date(), s.Connection(), &u, &s.Sys(),
                                       s.Context());
         },
         true},
        {"Nachtrag Kommt/Geht",
         [](Sweep& s, const THLUserContext& u) {
             std::string total;
             ShowWorktimestampAddFull(nullptr, total, Id(1), Date() - 1, s.Connection(), &u, &s.Sys(), s.Context());
         },
         true},
        {"Tagessumme",
         [](Sweep& s, const THLUserContext& u) {
             ShowWorktimetotalEdit(nullptr, Id(151), s.Connection(), &u, s.Context());
         },
         true},
        {"Urlaubsantrag",
         [](Sweep& s, const THLUserContext& u) {
             ShowVacationRequestEdit(nullptr, Id(160), s.Connection(), &u, &s.Sys(), s.Context());
         },
         true},
        {"Urlaubseintrag",
         [](Sweep& s, const THLUserContext& u) {
             ShowAbsenceEdit(nullptr, Id(185), s.Connection(), &u, &s.Sys(), s.Context());
         },
         false},
    };
    return dialogs;
}

// The employee button of each record dialog is enabled with the right to edit employees and opens Anna's user
// dialog; without the right it is disabled.
TEST_P(WorktimeRules, TheRecordDialogsOpenTheEmployeeWithTheRight) {
    for (const TRecordDialog& dialog : RecordDialogs())
        for (const bool right : {true, false}) {
            SCOPED_TRACE(std::string(dialog.Title) + (right ? " with the right" : " without the right"));
            const THLUserContext viewer = Viewer(right);
            std::optional<bool> enabled, visible;
            std::string opened;
            const TSweepRow row{dialog.Title, "", {}, 1, [&](Sweep& s) { dialog.Open(s, viewer); }};
            ASSERT_TRUE(InModal(row, [&](QWidget& window) {
                QToolButton* button = nullptr;
                for (QToolButton* b : window.findChildren<QToolButton*>())
                    if (b->toolTip() == "Mitarbeiter öffnen") button = b;
                ASSERT_NE(button, nullptr);
                enabled = button->isEnabled();
                visible = button->isVisibleTo(&window);
                if (!button->isEnabled()) return;
                fModals->Steps.push_back([&](QWidget& user) {
                    auto* lastname = user.findChild<QLineEdit*>("edLastname");
                    opened = user.windowTitle().toStdString() + "|" +
                             (lastname ? lastname->text().toStdString() : std::string());
                    TModalScript::Reject(user);
                });
                button->click();
                QCoreApplication::processEvents();
            }));
            EXPECT_EQ(enabled, std::optional<bool>(right));
            EXPECT_EQ(visible, std::optional<bool>(dialog.ButtonShown));
            EXPECT_EQ(opened, right ? "Mitarbeiterdaten|Berger" : "");
        }
}

// --- the break rule ---------------------------------------------------------------------------------------------

// minimum break of the rule, pause taken, flagged
const std::vector<std::tuple<int, int, bool>>& BreakCases() {
    static const std::vector<std::tuple<int, int, bool>> cases = {
        {30, 10, true},
        {30, 30, false},
        {0, 10, false},
    };
    return cases;
}

// Today's daily total of Anna's, as the daily totals list opens it.
void DayTotalDialog(Sweep& s) {
    ShowWorktimetotalEdit(nullptr, Id(151), s.Connection(), &s.Me(), s.Context());
}

// On the day's clock stamps a pause shorter than the rule's minimum has a red "Dauer" and the hint; one that
// reaches it, or under a rule of 0 minutes, has neither.
TEST_P(WorktimeRules, TheClockStampPairsMarkAPauseShorterThanTheBreakRule) {
    for (const auto& [minimum, pause, flagged] : BreakCases()) {
        SCOPED_TRACE(std::to_string(pause) + " min under a rule of " + std::to_string(minimum));
        SetMinimumBreak(minimum);
        SetPause(pause);
        std::optional<bool> red;
        QString hint;
        ASSERT_TRUE(InModal({"Tagessumme", "Zeitstempel", {}, 1, DayTotalDialog}, [&](QWidget& window) {
            QWidget* page = ShowPage(window, "Zeitstempel");
            ASSERT_NE(page, nullptr);
            auto* stamps = page->findChild<TqdHLCustomTree*>();
            ASSERT_NE(stamps, nullptr);
            for (const THLTreeNode* node : stamps->List().Nodes().All()) {
                const TWorktimestampPairRec* r = THLWTPairsListBinding::Rec(*node);
                if (!r || r->Nodetype != ntwtspWorktimestamp || r->stampmode != wtsmPause) continue;
                const QModelIndex cell = stamps->Model().IndexOf(node, wtwtspDuration);
                red = cell.data(Qt::ForegroundRole).value<QBrush>().color() == QColor(Qt::red);
                hint = cell.data(Qt::ToolTipRole).toString();
            }
        }));
        EXPECT_EQ(red, std::optional<bool>(flagged)) << "no pause row or its colour";
        EXPECT_EQ(hint.contains("Minimale Pauseneinheit unterschritten"), flagged) << hint.toStdString();
    }
}

// The full-day entry of yesterday refuses a break shorter than the rule's minimum with its message; one that
// reaches it, or under a rule of 0 minutes, can be saved.
TEST_P(WorktimeRules, TheFullDayEntryRefusesABreakShorterThanTheBreakRule) {
    for (const auto& [minimum, pause, flagged] : BreakCases()) {
        SCOPED_TRACE(std::to_string(pause) + " min under a rule of " + std::to_string(minimum));
        SetMinimumBreak(minimum);
        std::string error;
        std::optional<bool> save;
        const TSweepRow row{"Nachtrag Kommt/Geht", "", {}, 1, [](Sweep& s) {
                                std::string total;
                                ShowWorktimestampAddFull(nullptr, total, Id(1), Date() - 1, s.Connection(), &s.Me(),
                                                         &s.Sys(), s.Context());
                            }};
        ASSERT_TRUE(InModal(row, [&](QWidget& window) {
            auto* entry = qobject_cast<TfrmWorktimestampAddFull*>(&window);
            ASSERT_NE(entry, nullptr);
            entry->edStamptimeFrom->SetTimeValue(EncodeTime(8, 0, 0, 0));
            entry->edStamptimeTill->SetTimeValue(EncodeTime(16, 0, 0, 0));
            entry->edBreakFrom->SetTimeValue(EncodeTime(12, 0, 0, 0));
            entry->edBreakTill->SetTimeValue(EncodeTime(12, 0, 0, 0) + pause / 1440.0);
            QCoreApplication::processEvents();
            error = entry->lbmsgError->isVisibleTo(entry) ? entry->lbmsgError->text().toStdString() : std::string();
            save = entry->btnOk->isEnabled();
        }));
        EXPECT_EQ(error, flagged ? "Die kürzest mögliche Pause beträgt 30 Minuten." : "");
        EXPECT_EQ(save, std::optional<bool>(!flagged));
    }
}

// --- the missing days of an employee who never logs in ------------------------------------------------------------

// Bert's user dialog, by the program's opener of a user record.
void BertsUserDialog(Sweep&) {
    HLOpenDialogOfItem(nullptr, hlitUser, Id(2));
}

// Bert's daily totals in his user dialog: when he never logs in, the days of the period up to today that have no
// total yet are computed and listed; when he logs in himself, they are left to him.
TEST_P(WorktimeRules, TheMissingDaysOfAnEmployeeWithoutLoginAreComputed) {
    for (const auto& [loginmode, computed] : {std::pair{1, true}, std::pair{0, false}}) {
        SCOPED_TRACE("login mode " + std::to_string(loginmode));
        THLDBParams p = THLDBParams::Texts({{"bert", Id(2)}});
        p.Add("mode", Variant(loginmode));
        Exec("delete from worktimetotals where user_nr = :bert", p);
        Exec("update users set loginmode = :mode where user_nr = :bert", p);
        Commit();
        std::set<std::string> listed;
        ASSERT_TRUE(InModal({"Mitarbeiter", "Tagessummen", {}, 1, BertsUserDialog}, [&](QWidget& window) {
            QWidget* page = ShowPage(window, "Tagessummen");
            ASSERT_NE(page, nullptr);
            auto* totals = page->findChild<TqdHLCustomTree*>();
            ASSERT_NE(totals, nullptr);
            for (const THLTreeNode* node : totals->List().Nodes().All()) listed.insert(node->Key);
        }));
        std::set<std::string> stored;
        THLDBQueryPtr q = HLDBOpenSql(C(), "select worktimetotal_nr from worktimetotals where user_nr = :bert", p);
        for (q->First(); !q->Eof(); q->Next()) stored.insert(q->FieldByName("worktimetotal_nr").AsString());
        EXPECT_EQ(!stored.empty(), computed) << stored.size() << " days stored";
        for (const std::string& nr : stored) EXPECT_TRUE(listed.count(nr)) << nr << " stored, not listed";
    }
}

// --- the vacation year-end closing ----------------------------------------------------------------------------

// Anna's user dialog, by the program's opener of a user record.
void AnnasUserDialog(Sweep&) {
    HLOpenDialogOfItem(nullptr, hlitUser, Id(1));
}

// "Urlaubsabschluss <last year>" on Anna's vacation accounts (offered while this year has none) asks once; Yes
// closes last year's account, opens this year's with last year's days left and says so; No writes nothing and says
// nothing more.
TEST_P(WorktimeRules, TheVacationYearEndClosingWritesOnYesAndNothingOnNo) {
    const int year = YearOfDate(Date());
    THLDBParams p = THLDBParams::Texts({{"anna", Id(1)}, {"account", kLastYearAccount}, {"current", Id(155)}});
    p.Add("last", Variant(year - 1));
    p.Add("year", Variant(year));
    p.SetDateTime("begin", EncodeDate(year - 1, 1, 1));
    Exec("delete from vacationaccounts where vacationaccount_nr = :current", p);
    Exec("insert into vacationaccounts (vacationaccount_nr, user_nr, {id year}, accounttype, date_begin, "
         "daysentitlement, daysleft) values (:account, :anna, :last, 1, :begin, 30, 30)",
         p);
    Commit();
    const std::string opened = "select count(*) from vacationaccounts where user_nr = :anna and {id year} = :year and "
                               "storniert is null and dayslastyear = 30";
    const std::string command = "Urlaubsabschluss " + std::to_string(year - 1);
    const std::string question = "Wollen sie wirklich für Mitarbeiter \"Anna Berger\" das Urlaubskonto " +
                                 std::to_string(year - 1) + " abschließen und das Jahr " + std::to_string(year) +
                                 " eröffnen?";
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Ja" : "Nein");
        fDialogs->Answer = yes ? HLDialogIdYes : HLDialogIdNo;
        fDialogs->Shown.clear();
        bool triggered = false;
        ASSERT_TRUE(InModal({"Mitarbeiter", "Urlaubskonto", {}, 1, AnnasUserDialog}, [&](QWidget& window) {
            QWidget* page = ShowPage(window, "Urlaubskonto");
            ASSERT_NE(page, nullptr);
            for (QAction* a : page->findChildren<QAction*>())
                if (!triggered && a->text().remove('&').toStdString() == command && a->isEnabled()) {
                    a->trigger();
                    triggered = true;
                }
            QCoreApplication::processEvents();
        }));
        ASSERT_TRUE(triggered) << command;
        std::vector<std::string> texts; // "caption|text" of each message and question
        for (const TShownDialog& d : fDialogs->Shown) texts.push_back(d.Caption + "|" + d.Text);
        const auto shows = [&](const std::string& part) {
            return std::any_of(texts.begin(), texts.end(),
                               [&](const std::string& t) { return t.find(part) != std::string::npos; });
        };
        EXPECT_TRUE(shows(question)) << ::testing::PrintToString(texts);
        const bool reported = shows("Urlaub für " + std::to_string(year) + ": ");
        EXPECT_EQ(reported, yes) << ::testing::PrintToString(texts);
        EXPECT_EQ(texts.size(), yes ? 2u : 1u) << ::testing::PrintToString(texts);
        EXPECT_EQ(
            Rows("select count(*) from vacationaccounts where vacationaccount_nr = :nr and date_closed is not null",
                 kLastYearAccount),
            yes ? 1 : 0);
        EXPECT_EQ(Count(opened, p), yes ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorktimeRules, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
