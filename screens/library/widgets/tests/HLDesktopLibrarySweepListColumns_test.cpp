// labels: ui sqlite
// What the lists' columns and buttons declare, read in the lists as the programs make them, once for Anna with every
// right and once for Anna as the member of a rights group without the rights that gate columns: the columns and
// buttons a list starts with, what its column chooser offers and keeps, and the menus and the hand of the columns
// whose click acts.
#include "screens/library/widgets/tests/HLDesktopLibrarySweepListMenus.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "screens/clients/widgets/FormClientEdit.h"
#include "screens/clients/widgets/qdHLTreeClients.h"
#include "screens/projects/HLProjectsCommands.h"
#include "screens/worktime/widgets/qdWTAbsencesTeamTree.h"
#include "worktime/WTFuncsCaches.h"

namespace hl::test::library {
namespace {

// The column chooser's entries of the list: the column, its caption and whether it may be switched.
struct TChooserEntry {
    std::string Caption;
    bool Enabled;
};
std::map<int, TChooserEntry> Chooser(const TqdHLListCore& core) {
    std::map<int, TChooserEntry> entries;
    for (const THLMenuItem& group : core.BuildViewsMenu())
        for (const THLMenuItem& item : group.Items)
            if (item.Command == hlcmdToggleColumn) entries[std::stoi(item.String1)] = {item.Caption, item.Enabled};
    return entries;
}
bool Offers(const TqdHLListCore& core, const std::string& caption) {
    for (const auto& [column, entry] : Chooser(core))
        if (entry.Caption == caption) return true;
    return false;
}

// The column of the caption; -1 when the list has none.
int ColumnOf(const TqdHLListCore& core, const std::string& caption) {
    for (std::size_t i = 0; i < core.Columns().size(); ++i)
        if (core.Columns()[i].Caption == caption) return static_cast<int>(i);
    return -1;
}
// Whether the toolbar button of the command of the caption shows (the user's toolbar layout); false when the list has
// no such command.
bool ButtonShown(const TqdHLListCore& core, const std::string& caption) {
    for (const THLListCommand& c : core.Commands)
        if (c.Text == caption) return core.IsToolbarButtonVisible(c.Id);
    return false;
}

// The visible items of a menu, separators left out.
std::vector<std::string> Captions(const std::optional<THLMenuItems>& items) {
    std::vector<std::string> captions;
    if (items)
        for (const THLMenuItem& i : *items)
            if (i.Visible && !i.IsSeparator()) captions.push_back(i.Caption);
    return captions;
}

// The working day the lists' rows are written around (a Wednesday in mid-March), so that the days they show never
// hang on the real date: a year's end, a weekend or a month's first days.
TDateTime FixedToday() {
    return EncodeDate(2026, 3, 18);
}

class SweepListColumns : public SweepListMenus {
protected:
    // fixed before the fixture writes its rows, reset after it tore down
    const ScopedFixedClock fClock{LocalDateTimeToTimePoint(FixedToday() + 9.5 / 24)};

    // The client list as the sweep's row makes it, read.
    std::unique_ptr<TqdHLTreeClients> ClientList() {
        THLClientsEnvironment env;
        env.Context = Context();
        auto list = std::make_unique<TqdHLTreeClients>(env);
        list->Core().Connection = C();
        list->resize(1000, 400);
        list->show();
        list->Tree().Initialize(0);
        list->Tree().Read(Id(5));
        return list;
    }
    // The client dialog's tasks on the client's task, as the dialog shows them; null when the page shows no list.
    TqdHLCustomTree* ClientTasks(QWidget& dialog) {
        dialog.resize(1100, 600);
        dialog.show();
        QWidget* page = ShowPage(dialog, "Aufgaben");
        TqdHLCustomTree* tree = page ? page->findChild<TqdHLCustomTree*>() : nullptr;
        if (!tree) return nullptr;
        for (int i = 0; i < 500 && !tree->List().Nodes().Find(Id(70)); ++i) QTest::qWait(10);
        return FocusRow(*tree, Id(70)) ? tree : nullptr;
    }

    // The client list keeps its name column and offers no column without a caption; the task list starts with its
    // start/stop column for a user who may start tasks and without the buttons "Bearbeiten" and "Export"; the user
    // list starts without "Bearbeiten" and, for a user who works with work time, offers the clock card but not the
    // hours a day and days a week of the work time's plan; the price group only with the price tables.
    void ExpectDefaults() {
        {
            SCOPED_TRACE("Kunden");
            const std::unique_ptr<TqdHLTreeClients> clients = ClientList();
            const TqdHLListCore& core = clients->Core();
            EXPECT_TRUE(core.Columns()[hlclClientname].Visible);
            const std::map<int, TChooserEntry> chooser = Chooser(core);
            ASSERT_TRUE(chooser.count(hlclClientname));
            EXPECT_FALSE(chooser.at(hlclClientname).Enabled) << "the client name can be unticked";
            for (const auto& [column, entry] : chooser) EXPECT_FALSE(entry.Caption.empty()) << column;
            EXPECT_FALSE(chooser.count(hlclMainworkgroup)) << "the main workgroup without workgroups";
        }
        {
            SCOPED_TRACE("Aufgaben");
            std::unique_ptr<TfrmClientEdit> dialog = OpenClientDialog();
            ASSERT_TRUE(dialog);
            TqdHLCustomTree* tasks = ClientTasks(*dialog);
            ASSERT_NE(tasks, nullptr);
            ASSERT_TRUE(Context()->HasRight(hlrights::StartTodos));
            const int startStop = ColumnOf(tasks->List(), "Start/Stopp");
            ASSERT_GE(startStop, 0);
            EXPECT_TRUE(tasks->List().Columns()[static_cast<std::size_t>(startStop)].Visible)
                << "the start/stop column";
            EXPECT_FALSE(ButtonShown(tasks->List(), "Bearbeiten"));
            EXPECT_FALSE(ButtonShown(tasks->List(), "Export"));
            EXPECT_TRUE(ButtonShown(tasks->List(), "Neu") || ButtonShown(tasks->List(), "Neue Aufgabe"));
        }
        SCOPED_TRACE("Mitarbeiter");
        const std::unique_ptr<TqdHLTreeUsers> users = UserList(Context(), C(), Id(2));
        const TqdHLListCore& core = users->Tree().List();
        EXPECT_FALSE(core.IsToolbarButtonVisible(pmcuEdit));
        EXPECT_TRUE(core.IsToolbarButtonVisible(pmcuNew));
        EXPECT_TRUE(Offers(core, "Stempelkarte"));
        for (const char* hours : {"Arbeitsstunden/Tag", "Planstunden/Tag", "Arbeitstage/Woche"})
            EXPECT_FALSE(Offers(core, hours)) << hours;
        EXPECT_EQ(Offers(core, "Preisgruppe"), !Withheld());
    }

    // The project list's start/stop column opens the start menu, on the running project the stop menu with its
    // corrections, under the hand; the task list's state and priority cells open their menus under the hand; the user
    // list's price-group column gives the price groups, for a user who may see the price tables.
    void ExpectColumnClicks() {
        {
            SCOPED_TRACE("Projekte");
            const std::unique_ptr<TqdHLProjectsList> projects =
                ProjectList(Context(), C(), Id(21), [](TqdHLProjectsList& l) {
                    TqdHLTreeProjectsOptionsExt options = l.List().OptionsExt();
                    options.Include(hlpoCanStartStopProject);
                    l.List().SetOptionsExt(options);
                });
            TqdHLListCore& core = projects->Tree()->List();
            ASSERT_TRUE(FocusRow(*projects->Tree(), Id(21)));
            const THLTreeNode& main = *core.Nodes().Find(Id(21));
            EXPECT_TRUE(core.CellHandCursor(main, vtcActions));
            EXPECT_FALSE(core.CellHandCursor(main, vtcProjectname));
            const std::optional<THLMenuItems> start = core.CellClickMenu(main, vtcActions);
            EXPECT_EQ(Captions(start), (std::vector<std::string>{"Projekt starten", "Projekt rückwirkend starten",
                                                                 "Projekt mit Kommentar starten"}));
            ASSERT_TRUE(start && !start->empty());
            projects->Tree()->ExecuteCommand(start->front().Command);
            QCoreApplication::processEvents();
            ASSERT_EQ(Count("select count(*) from times where project_nr = :nr and tilltime is null and storniert is "
                            "null",
                            THLDBParams::Texts({{"nr", Id(21)}})),
                      1)
                << "the click started the project";
            const THLTreeNode& running = *core.Nodes().Find(Id(21));
            EXPECT_TRUE(core.CellHandCursor(running, vtcActions));
            EXPECT_EQ(Captions(core.CellClickMenu(running, vtcActions)),
                      (std::vector<std::string>{"Projekt stoppen", "Zeitstempel verwerfen", "Zeitstempel umbuchen",
                                                "Zeitstempel kürzen", "Zeitstempel splitten",
                                                "Zwischenstempeln mit Kommentar"}));
        }
        {
            SCOPED_TRACE("Aufgaben");
            std::unique_ptr<TfrmClientEdit> dialog = OpenClientDialog();
            ASSERT_TRUE(dialog);
            TqdHLCustomTree* tasks = ClientTasks(*dialog);
            ASSERT_NE(tasks, nullptr);
            const TqdHLListCore& core = tasks->List();
            const THLTreeNode& task = *core.Nodes().Find(Id(70));
            for (const char* caption : {"Status", "Priorität"}) {
                const int column = ColumnOf(core, caption);
                ASSERT_GE(column, 0) << caption;
                EXPECT_TRUE(core.CellHandCursor(task, column)) << caption;
                EXPECT_FALSE(Captions(core.CellClickMenu(task, column)).empty()) << caption;
            }
            EXPECT_FALSE(core.CellHandCursor(task, ColumnOf(core, "Betreff")));
        }
        SCOPED_TRACE("Mitarbeiter");
        const std::unique_ptr<TqdHLTreeUsers> users = UserList(Context(), C(), Id(2));
        const TqdHLListCore& core = users->Tree().List();
        EXPECT_EQ(core.ColumnAllowed(vtcuPricegroup), !Withheld());
        const std::vector<std::string> menu = Captions(core.BuildContextMenu(vtcuPricegroup));
        if (Withheld()) {
            EXPECT_EQ(std::count(menu.begin(), menu.end(), "Beratung"), 0) << ::testing::PrintToString(menu);
        } else {
            EXPECT_NE(std::find(menu.begin(), menu.end(), "Beratung"), menu.end()) << ::testing::PrintToString(menu);
            EXPECT_EQ(std::find(menu.begin(), menu.end(), "&Bearbeiten"), menu.end()) << "the general menu";
        }
    }

    // A stored layout that shows the project list's estimate shows it to a user who may see estimates; for one who
    // may not, the layout does not bring the column back, nor its cells.
    void ExpectTheStoredLayoutKeepsForbiddenColumnsAway() {
        TqdMemIniFile store;
        store.WriteString("Config", "Started", "1");
        // the list as a window places it, under its own key
        const auto prepare = [&store](TqdHLProjectsList& l) {
            l.Core().SetTreeGUID("{6A1F0C3E-92B4-4D7A-8E51-0B3C7D9E2F64}");
            l.Core().Store = &store;
        };
        std::string section;
        int column = -1;
        {
            const std::unique_ptr<TqdHLProjectsList> first = ProjectList(Context(), C(), Id(21), prepare);
            section = first->Core().Section();
            column = ColumnOf(first->Core(), "Geschätzt");
        }
        ASSERT_FALSE(section.empty());
        ASSERT_GE(column, 0);
        if (!Withheld()) {
            // the key is the list's: a layout that hides the column hides it
            store.WriteString(section, "Col" + std::to_string(column), "0;80");
            const std::unique_ptr<TqdHLProjectsList> hiding = ProjectList(Context(), C(), Id(21), prepare);
            EXPECT_FALSE(hiding->Core().Columns()[static_cast<std::size_t>(column)].Visible);
        }
        store.WriteString(section, "Col" + std::to_string(column), "1;80");
        const std::unique_ptr<TqdHLProjectsList> projects = ProjectList(Context(), C(), Id(21), prepare);
        const TqdHLListCore& core = projects->Core();
        EXPECT_EQ(core.Columns()[static_cast<std::size_t>(column)].Visible, !Withheld());
        if (Withheld()) {
            for (const THLTreeNode* node : core.Nodes().All())
                EXPECT_EQ(node->Value(static_cast<std::size_t>(column)), "") << node->Key;
        }
    }

    // The client dialog's invoices show when an invoice went to the upload (the column switched on by the user), for
    // either user: the stamp is no amount.
    void ExpectTheUploadStamp() {
        const TDateTime uploaded = EncodeDateTime(2026, 2, 20, 14, 30, 0);
        THLDBParams p = THLDBParams::Texts({{"nr", Id(86)}});
        p.SetDateTime("at", uploaded);
        Exec("update invoices set date_datev_upload = :at where invoice_nr = :nr", p);
        Commit();
        std::unique_ptr<TfrmClientEdit> dialog = OpenClientDialog();
        ASSERT_TRUE(dialog);
        dialog->resize(1100, 600);
        dialog->show();
        QWidget* page = ShowPage(*dialog, "Rechnungen");
        ASSERT_NE(page, nullptr);
        TqdHLCustomTree* invoices = page->findChild<TqdHLCustomTree*>();
        ASSERT_NE(invoices, nullptr);
        TqdHLListCore& core = invoices->List();
        const int column = ColumnOf(core, "DATEV-Upload");
        ASSERT_GE(column, 0);
        EXPECT_TRUE(core.ColumnAllowed(column));
        core.ExecuteCommand(hlcmdToggleColumn, std::to_string(column));
        ASSERT_TRUE(core.Columns()[static_cast<std::size_t>(column)].Visible);
        invoices->Read();
        for (int i = 0; i < 500 && !core.Nodes().Find(Id(86)); ++i) QTest::qWait(10);
        const THLTreeNode* invoice = core.Nodes().Find(Id(86));
        ASSERT_NE(invoice, nullptr);
        EXPECT_EQ(invoice->Value(static_cast<std::size_t>(column)), DateTimeToStr(uploaded));
    }

    // The team calendar below the vacation accounts of Anna's dialog, as the program opens the dialog: it marks today,
    // shows her worked hours, her vacation day and her vacation request, sets a vacation day until another type is
    // chosen, has the one button "Neue Abwesenheit", and Space on a free work day of hers sets her vacation, the row
    // read again.
    void ExpectTheCalendar() {
        const TSweepRow* row = FindRow("Mitarbeiter|Urlaubskonto");
        ASSERT_NE(row, nullptr);
        const auto vacationDays = [this] {
            return Count("select count(*) from absencedays a join absencetypes t on t.absencetype_nr = "
                         "a.absencetype_nr where a.storniert is null and a.user_nr = :anna and t.absencetypename = "
                         "'Urlaub'",
                         THLDBParams::Texts({{"anna", Id(1)}}));
        };
        // Anna's employment works by a week model, her account has 30 days of which she took one
        THLDBParams p = THLDBParams::Texts({{"week", Id(196)}, {"anna", Id(1)}, {"account", Id(155)}});
        Exec("update vacationaccounts set daysentitlement = 30, daystaken = 1, daysleft = 29 where vacationaccount_nr "
             "= :account",
             p);
        p.Add("monthtotal", Variant(static_cast<int>(wthmMonthTotal)));
        Exec("insert into workmodelweeks (workmodelweek_nr, weekmodelname, active, hoursmode, hoursmonth) values "
             "(:week, 'Monatsmodell', 1, :monthtotal, 160)",
             p);
        Exec("update employments set workmodelweek_nr = :week where user_nr = :anna", p);
        Commit();
        ASSERT_TRUE(WTReadAllFromDatabase(true, true, *C()));
        const int before = vacationDays();
        const TDateTime yearStart = EncodeDate(2026, 1, 1);
        // a day of her month of work, a free work day a week away, her request's work days (a Wednesday to Friday)
        const TDateTime workedDay = EncodeDate(2026, 3, 2), freeDay = EncodeDate(2026, 3, 25);
        const std::vector<TDateTime> requestDays = {EncodeDate(2026, 4, 22), EncodeDate(2026, 4, 23),
                                                    EncodeDate(2026, 4, 24)};
        std::vector<std::string> requested;
        std::string chosen, worked, vacation, taken;
        int news = 0;
        ASSERT_TRUE(InModal(*row, [&](QWidget& window) {
            QWidget* page = ShowPage(window, "Urlaubskonto");
            ASSERT_NE(page, nullptr);
            auto* calendar = page->findChild<TqdWTAbsencesTeamTree*>("vtvAbsences");
            ASSERT_NE(calendar, nullptr);
            EXPECT_EQ(calendar->Binding().Context.Today, FixedToday()) << "today is marked";
            ASSERT_NE(calendar->Kit(), nullptr);
            chosen = calendar->Kit()->ChosenAbsencetype_Nr;
            for (QAction* a : calendar->Tree().Toolbar()->actions())
                if (a->isVisible() && a->text().remove('&') == "Neue Abwesenheit") ++news;
            const THLTreeNode* anna = calendar->Core().Nodes().Find(Id(1));
            ASSERT_NE(anna, nullptr);
            // the year's days from the fourth column: her worked hours of a day of this month, her vacation day of
            // the 2nd of January, her request's work days
            ASSERT_EQ(calendar->Core().Columns()[3].Caption, "01.01.");
            const auto cell = [&](TDateTime day) {
                return anna->Value(static_cast<std::size_t>(3 + static_cast<int>(day - yearStart)));
            };
            worked = cell(workedDay);
            vacation = cell(yearStart + 1);
            for (TDateTime day : requestDays) requested.push_back(cell(day));
            // Space on a free work day
            QTreeView* view = calendar->Tree().View();
            const THLTreeNodes& nodes = calendar->Core().Nodes();
            for (int r = 0; r < static_cast<int>(nodes.Root().Children.size()); ++r)
                if (nodes.Root().Children[static_cast<std::size_t>(r)]->Key == Id(1))
                    view->setCurrentIndex(view->model()->index(r, 3 + static_cast<int>(freeDay - yearStart)));
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Space);
            QCoreApplication::processEvents();
            const THLTreeNode* read = calendar->Core().Nodes().Find(Id(1));
            ASSERT_NE(read, nullptr);
            taken = read->Value(1);
        }));
        EXPECT_EQ(Text("select absencetypename from absencetypes where absencetype_nr = :t",
                       THLDBParams::Texts({{"t", chosen}})),
                  "Urlaub");
        EXPECT_EQ(news, 1);
        EXPECT_EQ(worked, FormatFloat("0.00", 8.5)) << "the worked hours of a day without absence";
        EXPECT_EQ(vacation, "U");
        EXPECT_EQ(requested, std::vector<std::string>(requestDays.size(), "[UA]")) << "her vacation request";
        EXPECT_EQ(vacationDays(), before + 1) << "set by the space key";
        EXPECT_EQ(taken, "2") << "the row read again: her vacation days";
    }
};
class SweepListColumnsWithheld : public SweepListColumns {
protected:
    void BeforeInstall() override {
        SweepListColumns::BeforeInstall();
        WithholdGatingRights();
    }
    bool Withheld() const override { return true; }
};

TEST_P(SweepListColumns, TheListsStartWithTheirDefaultColumnsAndButtons) {
    ExpectDefaults();
}
TEST_P(SweepListColumnsWithheld, TheListsStartWithTheirDefaultColumnsAndButtons) {
    ExpectDefaults();
}

TEST_P(SweepListColumns, TheColumnsWhoseClickActsOpenTheirMenusUnderTheHand) {
    ExpectColumnClicks();
}
TEST_P(SweepListColumnsWithheld, TheColumnsWhoseClickActsOpenTheirMenusUnderTheHand) {
    ExpectColumnClicks();
}

// The client dialog's projects start the quick-start project of the client from its row's menu: the item asks the
// rights and the quick start, not the list's start option.
const std::vector<TListMenu> kClientProjects = {
    {"Kunde|Projekte", "", Id(5), {{"Schnellstartprojekt starten", kOn, kOn}}}};

TEST_P(SweepListColumns, TheClientDialogsProjectsStartTheQuickStartProject) {
    SetUnstoredSetting([](TConfiguration& s) { s.QuickStartActive = true; });
    ExpectMenus(kClientProjects);
}
TEST_P(SweepListColumnsWithheld, TheClientDialogsProjectsStartTheQuickStartProject) {
    SetUnstoredSetting([](TConfiguration& s) { s.QuickStartActive = true; });
    ExpectMenus(kClientProjects);
}

TEST_P(SweepListColumns, AStoredLayoutBringsNoForbiddenColumnBack) {
    ExpectTheStoredLayoutKeepsForbiddenColumnsAway();
}
TEST_P(SweepListColumnsWithheld, AStoredLayoutBringsNoForbiddenColumnBack) {
    ExpectTheStoredLayoutKeepsForbiddenColumnsAway();
}

TEST_P(SweepListColumns, TheClientDialogsInvoicesShowTheUploadStamp) {
    ExpectTheUploadStamp();
}
TEST_P(SweepListColumnsWithheld, TheClientDialogsInvoicesShowTheUploadStamp) {
    ExpectTheUploadStamp();
}

TEST_P(SweepListColumns, TheUserDialogsTeamCalendarSetsAndShowsTheDays) {
    ExpectTheCalendar();
}
TEST_P(SweepListColumnsWithheld, TheUserDialogsTeamCalendarSetsAndShowsTheDays) {
    ExpectTheCalendar();
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepListColumns, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });
INSTANTIATE_TEST_SUITE_P(Kinds, SweepListColumnsWithheld, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
