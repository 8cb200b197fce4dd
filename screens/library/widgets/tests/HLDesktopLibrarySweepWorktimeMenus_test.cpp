// labels: ui sqlite
// The context menus of the work-time master lists on the pages of the work-time settings, opened as the user
// dialog's stamp-card button opens them, with the library installed on the fixture database
// (HLDesktopLibrarySweep.h): every item the list's menu gives for a row, enabled by its rule.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/worktimemaster/HLWTConfigDialog.h"
#include "screens/worktimemaster/widgets/FormWTConfig.h"

namespace hl::test::library {
namespace {

// The work-time settings load their pages a tenth of a second after they showed.
constexpr int kConfigLoads = 150;

// Anna's dialog as the programs open a user's.
void UserDialog(Sweep&) {
    HLOpenDialogOfItem(nullptr, hlitUser, Id(1));
}

void ConfigDialog(Sweep& s) {
    ShowWTConfig(nullptr, -1, s.Connection(), &s.Me(), s.Context());
}

// A record in each master list: a company site with a department and a workplace, a break-time and an overtime rule,
// a holiday calendar, a weekly work model.
class SweepWorktimeMenus : public SweepWorktime {
protected:
    void SetUp() override {
        SweepWorktime::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        THLDBParams p = THLDBParams::Texts({{"site", Id(190)},
                                            {"department", Id(191)},
                                            {"workplace", Id(192)},
                                            {"breakrule", Id(193)},
                                            {"overtimerule", Id(194)},
                                            {"calendar", Id(195)},
                                            {"week", Id(196)},
                                            {"anna", Id(1)}});
        Exec("insert into companysites (companysite_nr, sitename, active) values (:site, 'Nord', 1)", p);
        Exec("insert into departments (department_nr, departmentname, companysite_nr, active) values (:department, "
             "'Lager', :site, 1)",
             p);
        Exec("insert into workplaces (workplace_nr, workplacename, companysite_nr, department_nr, active) values "
             "(:workplace, 'Rampe', :site, :department, 1)",
             p);
        Exec("insert into breaktimerules (breaktimerule_nr, breakrulename, breakruleshortcut, active, "
             "minimumbreakminutes, minimumbreakshowhint) values (:breakrule, 'Gesetzlich', 'G', 1, 0, 1)",
             p);
        Exec("insert into overtimerules (overtimerule_nr, rulename, active, creator_nr) values (:overtimerule, "
             "'Gleitzeit', 1, :anna)",
             p);
        Exec("insert into holidaycalendars (holidaycalendar_nr, calendarname, active) values (:calendar, 'Werk', 1)",
             p);
        Exec("insert into workmodelweeks (workmodelweek_nr, weekmodelname, active, hoursmode, hoursmonth, "
             "breaktimerule_nr) values (:week, 'Vollzeit', 1, 0, 0, :breakrule)",
             p);
        Commit();
    }
    // The context menu of the list of the object name on the page of the window the row opens, on its first row
    // (focused when it has one), against the table: every item there and enabled by it, none of the absent ones.
    void ExpectMenu(const TSweepRow& row, const std::string& name,
                    const std::vector<std::pair<std::string, bool>>& items, const std::vector<std::string>& absent) {
        std::map<std::string, bool> shown;
        ASSERT_TRUE(InModal(row, [&](QWidget& window) {
            QWidget* page = ShowPage(window, row.Page);
            ASSERT_NE(page, nullptr);
            QCoreApplication::processEvents();
            TqdHLCustomTree* list = nullptr;
            std::vector<std::string> names;
            for (TqdHLCustomTree* tree : page->findChildren<TqdHLCustomTree*>()) {
                names.push_back(tree->List().Objectname);
                if (tree->List().Objectname == name) list = tree;
            }
            ASSERT_NE(list, nullptr) << ::testing::PrintToString(names);
            const std::string key = FirstRowKey(*list);
            if (!key.empty()) FocusRow(*list, key);
            shown = MenuItems(list->List().BuildContextMenu(-1));
        }));
        ExpectMenuItems(shown, items);
        for (const std::string& caption : absent)
            EXPECT_EQ(shown.count(caption), 0U) << caption << " " << ::testing::PrintToString(shown);
    }
};

// The menus as the fixture's administrator sees them, every right held, on each list's first row (the day models'
// list has none: a new day model is all it offers). The settings print none of these lists; the absence types and
// the stamp cards are edited from the toolbar and by a double click; the holiday calendars are renamed.
TEST_P(SweepWorktimeMenus, TheContextMenusOfTheWorkTimeMasterListsGiveEveryItemOfARow) {
    const struct {
        const char* Page;
        const char* List;                                // the list's object name
        std::vector<std::pair<std::string, bool>> Items; // caption, enabled
        std::vector<std::string> Absent;
    } cases[] = {
        {"Überstundenregelungen",
         "Regelungen",
         {{"Bearbeiten", true}, {"Neue Regelung", true}, {"Löschen", true}},
         {"Liste drucken"}},
        {"Pausenregelungen",
         "Regelungen",
         {{"Bearbeiten", true}, {"Neue Regelung", true}, {"Löschen", true}},
         {"Liste drucken"}},
        {"Abwesenheitsarten",
         "Abwesenheitsarten",
         {{"Neue Abwesenheitsart", true}, {"Löschen", false}, {"Datenbank aktualisieren", true}},
         {"Bearbeiten", "Öffnen", "Liste drucken"}},
        {"Standorte",
         "Standorte",
         {{"Bearbeiten", true}, {"Neuer Standort", true}, {"Löschen", true}},
         {"Liste drucken"}},
        // the site's department below its site
        {"Abteilungen",
         "Abteilungen",
         {{"Bearbeiten", true},
          {"Neue Abteilung", true},
          {"Löschen", true},
          {"Alles zuklappen", true},
          {"Alles aufklappen", true}},
         {"Liste drucken"}},
        {"Arbeitsplätze",
         "Arbeitsplätze",
         {{"Bearbeiten", true}, {"Neuer Arbeitsplatz", true}, {"Löschen", true}},
         {"Liste drucken"}},
        // the weekly model's first day row: edited and assigned a day model, not deleted
        {"Arbeitszeitmodelle",
         "Arbeitszeitmodelle",
         {{"Bearbeiten", true},
          {"Neues Modell", true},
          {"Neues Tagesmodell", true},
          {"Tagesmodell zuweisen", true},
          {"Alles zuklappen", true},
          {"Alles aufklappen", true}},
         {"Löschen", "Liste drucken"}},
        {"Arbeitszeitmodelle", "Tagesmodelle", {{"Neues Tagesmodell", true}}, {"Bearbeiten", "Löschen"}},
        {"Feiertage",
         "Feiertage",
         {{"Umbenennen", true},
          {"Neuer Feiertagskalender", true},
          {"Löschen", true},
          {"Feiertage in Datenbank aktualisieren", true},
          {"Kopie für weiteres Jahr anlegen", true}},
         {"Bearbeiten"}},
        {"Stempelkarten", "Stempelkarten", {{"Neue Stempelkarte", true}}, {"Bearbeiten", "Öffnen", "Liste drucken"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Page) + " " + c.List);
        ExpectMenu({kWTConfigCaption, c.Page, {}, 1, ConfigDialog, kConfigLoads}, c.List, c.Items, c.Absent);
    }
}

// The work-time lists of Anna's user dialog on their first rows, as the dialog holds them: it prints none of them and
// makes and deletes no overtime account and makes no vacation account.
TEST_P(SweepWorktimeMenus, TheContextMenusOfTheUserDialogsAccountListsGiveEveryItemOfARow) {
    const struct {
        const char* Page;
        const char* List; // the list's object name
        std::vector<std::pair<std::string, bool>> Items;
        std::vector<std::string> Absent;
    } cases[] = {
        {"Beschäftigungen",
         "Beschäftigungen",
         {{"Bearbeiten", true},
          {"Neue Beschäftigung", true},
          {"Löschen", true},
          {"Alles zuklappen", true},
          {"Alles aufklappen", true},
          {"Beschäftigung kopieren ...", true},
          {"Beschäftigung abschließen ...", true}},
         {"Liste drucken"}},
        {"Überstundenkonto",
         "Überstundenkonten",
         {{"Bearbeiten", true}},
         {"Neues Überstundenkonto", "Löschen", "Liste drucken"}},
        {"Urlaubskonto",
         "Urlaubskonten",
         {{"Bearbeiten", true}, {"Löschen", true}, {"Jahr abschließen", true}, {"Urlaub eintragen", true}},
         {"Neues Urlaubskonto", "Liste drucken"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        ExpectMenu({"Mitarbeiter", c.Page, {}, 1, UserDialog}, c.List, c.Items, c.Absent);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepWorktimeMenus, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });

} // namespace
} // namespace hl::test::library
