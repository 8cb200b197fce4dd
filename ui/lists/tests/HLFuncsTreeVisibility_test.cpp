// Which visibility modes the user may choose in a list and on the visibility toolbar, by rights and by what the user
// leads.
#include "ui/lists/HLFuncsTreeVisibility.h"

#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLTestDesktopContext.h"
#include "ui/lists/HLFuncsTreeDefinition.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <gtest/gtest.h>

#include <set>

namespace hl {

namespace {

// Builds the facts for one table row. Each flag defaults to false, so a row names only what its
// user leads. The lookup captures the rights by value because the returned facts outlive the
// parameter; a captured reference would dangle. A right outside the set is not held, and fields
// such as IsAdmin keep their defaults.
THLVisibilityFacts Facts(std::set<std::string> rights, bool workgroups = false, bool leadsWorkgroup = false,
                         bool leadsProject = false, bool supervises = false) {
    THLVisibilityFacts f;
    f.User = THLDesktopUser(THLUserContext(), [rights](const std::string& r) { return rights.count(r) != 0; });
    f.WorkgroupsActive = workgroups;
    f.LeadsWorkgroup = leadsWorkgroup;
    f.LeadsProject = leadsProject;
    f.SupervisesEmployees = supervises;
    return f;
}

// Collects the buttons the presenter would show by walking the enumeration as integers from
// hltbOwn to hltbInChargeOfEmployee. The result is in enumeration order, so expected lists must be
// written in that order too, for example own before all. A button added outside this range would
// go untested.
std::vector<TqdHLShowVisibilityButton> Shown(const THLVisibilityBarPresenter& bar, const THLVisibilityFacts& f) {
    std::vector<TqdHLShowVisibilityButton> shown;
    for (int b = hltbOwn; b <= hltbInChargeOfEmployee; ++b)
        if (bar.ButtonVisible(static_cast<TqdHLShowVisibilityButton>(b), f))
            shown.push_back(static_cast<TqdHLShowVisibilityButton>(b));
    return shown;
}

// Looked up from the object type instead of spelled out, so that the button rows follow whatever
// rights the type really names.
const THLVisibilityRights kTimes = HLVisibilityRightsOfObjectType(hlotTimes);

} // namespace

// The modes of a list and its default, in the order all, workgroup leader, workgroups, project leader, supervisor.
TEST(TreeVisibility, ListModes) {
    // Only the project-leader right is replaced, by a made-up one. That lets the table separate
    // leading a project without the right, which stays in own mode, from leading it while holding
    // "{PL}", which gives the project-leader mode.
    THLVisibilityRights rights = HLListDefaultVisibilityRights();
    rights.InChargeOfProject = "{PL}";
    const struct {
        THLVisibilityFacts Facts;
        // The default need not be among the offered commands. The row for a workgroup leader
        // defaults to hlvmInChargeOfWorkgroup while its menu has only workgroup and own, and the
        // supervisor row defaults to hlvmInChargeOfEmployee with own as its single command.
        TqdHLVisibilityMode Default;
        // In each row the button is visible exactly when the menu has a second command next to
        // own.
        bool ButtonVisible;
        // Listed in the order in which the loop below tries the commands, since the vectors are
        // compared element by element.
        std::vector<int> Menu; // commands offered
    } cases[] = {
        {Facts({}), hlvmOwn, false, {hlcmdVisibilityOwn}},
        {Facts({hlrights::SeeProjectsOfCompany}), hlvmAll, true, {hlcmdVisibilityAll, hlcmdVisibilityOwn}},
        {Facts({hlrights::SeeProjectsOfAssignedWorkgroups}, true, true),
         hlvmInChargeOfWorkgroup,
         true,
         {hlcmdVisibilityWorkgroup, hlcmdVisibilityOwn}},
        {Facts({hlrights::SeeProjectsOfAssignedWorkgroups}, true),
         hlvmWorkgroup,
         true,
         {hlcmdVisibilityWorkgroup, hlcmdVisibilityOwn}},
        {Facts({}, false, false, true), hlvmOwn, false, {hlcmdVisibilityOwn}}, // the project-leader right is set
        {Facts({"{PL}"}, false, false, true),
         hlvmInChargeOfProject,
         true,
         {hlcmdVisibilityInChargeOfProject, hlcmdVisibilityOwn}},
        {Facts({}, false, false, false, true), hlvmInChargeOfEmployee, false, {hlcmdVisibilityOwn}},
    };
    // Works on a copy, so the shared default options stay untouched for the check after the loop.
    TqdHLTreeOptions options = kHLDefaultTreeOptions;
    // The default options lack this flag. Without it the button stays hidden whatever the rights
    // are, and the rows that expect a visible button would fail.
    options.Include(hlopShowFilterVisibility);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(HLListDefaultVisibilityMode(rights, c.Facts), c.Default);
        EXPECT_EQ(HLIsVisibilityFilterButtonVisible(options, rights, c.Facts), c.ButtonVisible);
        std::vector<int> menu;
        // Tries the commands from all down to own and converts each to its mode before asking, so
        // the conversion from command to mode is tested along with the menu rule.
        for (int command : {hlcmdVisibilityAll, hlcmdVisibilityWorkgroup, hlcmdVisibilityInChargeOfWorkgroup,
                            hlcmdVisibilityInChargeOfProject, hlcmdVisibilityInChargeOfEmployee, hlcmdVisibilityOwn})
            if (HLListVisibilityMenuOffers(HLVisibilityModeOfCommand(command), rights, c.Facts))
                menu.push_back(command);
        EXPECT_EQ(menu, c.Menu);
    }
    // The same right as in the second row, where the button shows. Only the option differs, so a
    // visible button here would mean the option is ignored.
    EXPECT_FALSE(
        HLIsVisibilityFilterButtonVisible(kHLDefaultTreeOptions, rights, Facts({hlrights::SeeProjectsOfCompany})));
    // The administrator holds no right from the lookup and leads nothing, so IsAdmin alone must
    // make the button visible.
    THLVisibilityFacts admin = Facts({});
    admin.IsAdmin = true;
    EXPECT_TRUE(HLIsVisibilityFilterButtonVisible(options, rights, admin));
}

// The bar's buttons by rights: none at all hides the bar; own needs another button.
TEST(TreeVisibility, BarButtonsByRights) {
    THLVisibilityBarPresenter bar;
    // The object type has to be set first, because it fills bar.Rights. The next check compares
    // one of those rights with kTimes, from which the rows are written.
    bar.SetObjectType(hlotTimes);
    EXPECT_EQ(bar.Rights.InChargeOfWorkgroupUsers, kTimes.InChargeOfWorkgroupUsers);
    const struct {
        THLVisibilityFacts Facts;
        // A right alone is not enough for the group buttons. kTimes.Workgroup shows its button
        // only while workgroups are active, and leading a workgroup without the matching right
        // shows nothing.
        std::vector<TqdHLShowVisibilityButton> Buttons;
    } cases[] = {
        {Facts({}), {}},
        {Facts({kTimes.All}), {hltbOwn, hltbAll}},
        {Facts({kTimes.Workgroup}, true), {hltbOwn, hltbWorkgroup}},
        {Facts({kTimes.Workgroup}, false), {}},
        {Facts({kTimes.InChargeOfWorkgroupProjects}, true, true), {hltbOwn, hltbInChargeOfWorkgroup}},
        {Facts({}, true, true), {}},
        {Facts({kTimes.InChargeOfProject}, false, false, true), {hltbOwn, hltbInChargeOfProject}},
        {Facts({kTimes.All}, false, false, false, true), {hltbOwn, hltbAll}}, // supervisor not offered
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(bar, cases[i].Facts), cases[i].Buttons);
        // The bar is worth showing from two buttons on. Holding kTimes.All gives own and all, so
        // it shows; a row without buttons hides it.
        EXPECT_EQ(bar.CheckIsVisible(cases[i].Facts), cases[i].Buttons.size() >= 2);
    }
    // Until here the bar had its default buttons, which leave out the supervisor one; that is why
    // the last row shows only own and all. With every button allowed, supervising employees is
    // enough by itself, although the user holds no right.
    bar.SetShowButtons(kHLAllVisibilityButtons);
    EXPECT_EQ(Shown(bar, Facts({}, false, false, false, true)),
              (std::vector<TqdHLShowVisibilityButton>{hltbOwn, hltbInChargeOfEmployee}))
        << "times have no supervisor right to hold";
}

// A new bar offers the supervisor button only for a user with the work-time module.
TEST(TreeVisibility, BarDefaultButtonsFollowTheWorktimeModule) {
    // A button set with just this one member, used to take the supervisor button out of the full
    // set in the expectation below.
    const TqdHLShowVisibilityButtons supervisor = HLVisibilityButton(hltbInChargeOfEmployee);
    for (const bool worktime : {false, true}) {
        SCOPED_TRACE(worktime);
        THLVisibilityBarPresenter bar(worktime);
        EXPECT_EQ(bar.ShowButtons(), worktime ? kHLAllVisibilityButtons : kHLAllVisibilityButtons & ~supervisor);
        // The object type is set after the default buttons were checked. For work times the
        // supervisor button must still depend on the module and not be brought in by the type.
        bar.SetObjectType(hlotWorkTimes);
        EXPECT_EQ(bar.Offers(hltbInChargeOfEmployee), worktime);
    }
    // A bar constructed without an argument behaves like one constructed with false.
    EXPECT_FALSE(THLVisibilityBarPresenter().Offers(hltbInChargeOfEmployee)) << "without the module";
}

// Projects without project assignments never offer the own button; a stored own mode without it reads as all.
TEST(TreeVisibility, BarModesAndSettings) {
    THLVisibilityBarPresenter bar;
    bar.SetObjectType(hlotProject);
    // The second argument switches the own button off even though every button is in the set.
    bar.SetShowButtons(kHLAllVisibilityButtons, false);
    const THLVisibilityRights r = bar.Rights;
    // The user holds the rights for all and for workgroups, and workgroups are active. So a
    // missing own button can only come from the switch above and not from the rights.
    const THLVisibilityFacts f = Facts({r.All, r.Workgroup}, true);
    EXPECT_EQ(Shown(bar, f), (std::vector<TqdHLShowVisibilityButton>{hltbWorkgroup, hltbAll}));
    TqdMemIniFile store;
    // The mode is stored as its number in decimal text, under the section of the list.
    store.WriteString("{S}", "visibilitymode", std::to_string(hlvmOwn));
    bar.ReadSettings(store, "{S}", f);
    EXPECT_EQ(bar.VisibilityMode(f), hlvmAll);
    // A mode whose button is offered is kept as set. It then supplies the caption and is written
    // back under the same key, replacing the own mode stored before.
    bar.SetVisibilityMode(hlvmWorkgroup);
    EXPECT_EQ(bar.VisibilityMode(f), hlvmWorkgroup);
    EXPECT_EQ(bar.VisibilityModeText(f), "Arbeitsgruppen");
    bar.WriteSettings(store, "{S}", f);
    EXPECT_EQ(store.ReadString("{S}", "visibilitymode", ""), std::to_string(hlvmWorkgroup));
    // A hidden bar (one button left) answers all.
    const THLVisibilityFacts onlyAll = Facts({r.All});
    EXPECT_FALSE(bar.CheckIsVisible(onlyAll));
    EXPECT_EQ(bar.VisibilityMode(onlyAll), hlvmAll);

    // A bar for clients keeps its default buttons, own among them. After reading its settings it
    // stands in own mode although the user may see all.
    THLVisibilityBarPresenter clients;
    clients.SetObjectType(hlotClients);
    EXPECT_EQ(HLVisibilityButtonCaption(hltbOwn, hlotClients), "Zugeordnete Kunden");
    clients.ReadSettings(store, "", Facts({clients.Rights.All}, true));
    EXPECT_EQ(clients.VisibilityMode(Facts({clients.Rights.All}, true)), hlvmOwn);
}

// The hint depends on the button, on the object type and, for the workgroup buttons, on the group
// names in the facts. An empty expectation means that this pair of button and type has no hint.
TEST(TreeVisibility, BarButtonHints) {
    // The names arrive as finished lines with their bullets, and the hint puts them after its own
    // text as they are.
    THLVisibilityFacts member;
    member.WorkgroupNames = "· Vertrieb\n· Lager";
    // Copied from the member, so the leader keeps both groups and additionally leads one. The
    // workgroup hint then has two parts: the groups he belongs to, followed by those he leads.
    THLVisibilityFacts leader = member;
    leader.LeadsWorkgroup = true;
    leader.LedWorkgroupNames = "· Lager";
    const struct {
        TqdHLShowVisibilityButton Button;
        TqdHLObjectType Type;
        // A pointer lets the rows share the two fact sets. Both are declared before the table and
        // outlive it.
        const THLVisibilityFacts* Facts;
        const char* Hint;
    } cases[] = {
        {hltbAll, hlotCustom, &member, "Zeigt alle Datensätze des Unternehmens an"},
        {hltbAll, hlotWorkTimes, &member, "Zeigt alle Erfasste Zeiten des Unternehmens an"},
        {hltbWorkgroup, hlotProject, &member,
         "Zeigt Projekte an die sich in den Arbeitsgruppen des angemeldeten Mitarbeiters befinden\n· Vertrieb\n· "
         "Lager"},
        {hltbWorkgroup, hlotTodo, &leader,
         "Aufgaben folgender Arbeitsgruppen anzeigen: \n· Vertrieb\n· Lager\n\nZeigt Aufgaben aus Arbeitsgruppen an "
         "für die Sie verantwortlich sind: \n· Lager"},
        {hltbInChargeOfWorkgroup, hlotUser, &leader,
         "Zeigt Mitarbeiter aus Arbeitsgruppen an für die Sie verantwortlich sind: \n· Lager"},
        {hltbInChargeOfProject, hlotUser, &member,
         "Zeigt Mitarbeiter an die an Projekten unter ihrer Verantwortung arbeiten."},
        {hltbInChargeOfProject, hlotProject, &member, "Zeigt alle Projekte an für die Sie verantwortlich sind."},
        {hltbInChargeOfProject, hlotTimes, &member, "Zeigt die Zeiten aller projektzugehörigen Mitarbeiter an."},
        {hltbInChargeOfProject, hlotProjectItem, &member,
         "Zeigt alle Leistungen für die Sie projektverantwortlich sind."},
        {hltbInChargeOfProject, hlotAbsences, &member, ""},
        {hltbInChargeOfEmployee, hlotVacationRequests, &member,
         "Zeigt alle Urlaubsanträge für die Sie Vorgesetzter sind."},
        {hltbInChargeOfEmployee, hlotCustom, &member, "Zeigt alle Datensätze für die Sie Vorgesetzter sind."},
        {hltbInChargeOfEmployee, hlotClients, &member, ""},
        {hltbOwn, hlotUser, &member, "Zeigt den eigenen Mitarbeiter an"},
        {hltbOwn, hlotTimes, &member, "Zeigt die Zeiten der eigenen zugeordneten Projekte an"},
        {hltbOwn, hlotProjectItem, &member, "Zeigt die Leistungen der eigenen zugeordneten Projekte an"},
        {hltbOwn, hlotEmployments, &member, "Zeigt alle eigenen Beschäftigungen an."},
        {hltbOwn, hlotCustom, &member, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLVisibilityButtonHint(c.Button, c.Type, *c.Facts), c.Hint) << c.Button << " " << int(c.Type);
}

// A list acts in its own context, else in its definition's (made before its window's context is set), else as
// nobody.
TEST(TreeVisibility, AListActsInItsOwnContextElseItsDefinitionsElseAsNobody) {
    // The smallest definition that can answer with a context. The columns and the statement stay
    // empty because only the choice of the context is tested.
    struct TDefinition : IHLListDefinition {
        // Not owned. The shared pointers declared further down keep the context alive while a core
        // may ask for it.
        const THLDesktopContext* Answer = nullptr;
        void DeclareColumns(const TqdHLListCore&, THLTreeColumns&) override {}
        THLListSQL BuildSQL(const TqdHLListCore&) override { return {}; }
        const THLDesktopContext* ListContext() const override { return Answer; }
    };
    // The contexts differ in the user number alone, so the number read back through Facts tells
    // which one was used.
    const auto contextOf = [](const char* nr) {
        THLUserContext user = test::DesktopTestUser();
        user.UserNr = nr;
        test::TDesktopContextOverrides o;
        o.User = user;
        return test::DesktopContextPtr(o);
    };
    const std::shared_ptr<const THLDesktopContext> own = contextOf("{00000000-0000-0000-0000-0000000000B1}");
    const std::shared_ptr<const THLDesktopContext> definitions = contextOf("{00000000-0000-0000-0000-0000000000B2}");
    struct Case {
        const char* name;
        bool ownSet, definitionAnswers;
        // Compared by address, so an equal copy of the right context would not pass.
        const THLDesktopContext* used;
    } cases[] = {
        {"none", false, false, nullptr},
        {"the definition's", false, true, definitions.get()},
        {"its own before the definition's", true, true, own.get()},
        {"its own", true, false, own.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDefinition definition;
        if (c.definitionAnswers) definition.Answer = definitions.get();
        // Declared after the definition and therefore destroyed before it, so the core never holds
        // the address of a definition that is already gone.
        TqdHLListCore core;
        core.SetDefinition(&definition);
        // Set after the definition, as a window would do it. The own context must win even when
        // the definition could already answer.
        if (c.ownSet) core.Context = own;
        EXPECT_EQ(core.UsedContext(), c.used);
        // Without a context the facts still have a user, whose number is empty, so callers need no
        // null check here.
        EXPECT_EQ(core.Facts().User.UserNr(), c.used ? c.used->User.UserNr() : std::string());
    }
}

} // namespace hl
