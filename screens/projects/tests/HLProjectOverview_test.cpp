// The overview page's building blocks and the visibility filter's texts.
#include "screens/projects/HLProjectOverview.h"

#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/lists/HLFuncsTreeVisibility.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace hl::test::projectoverview {

// The expected strings are exact down to the blanks: a blank always follows "<td", then the link,
// the class and the style, the last two bringing their own blank. A cell without a link but with a
// class therefore shows two blanks. An identifier without a table name makes no link.
TEST(ProjectOverviewBlocks, Cells) {
    const std::string nr = "{00000000-0000-0000-0000-000000000001}";
    // The text is escaped and an empty one becomes &nbsp; so that the cell is not left without
    // content. The NonZero forms blank the text when the value is exactly 0; -1 and 0.5 both keep
    // it, so the value must not be cut to a whole number on the way.
    const struct {
        std::string Got, Expected;
    } cases[] = {
        {HtmlCell("", "", "", false, ""), "<td >&nbsp;</td>"},
        {HtmlCell("a", "projects", nr, true, "red"),
         "<td href=\"projects;" + nr + "\" class=\"alRight\" style=\"color:red\">a</td>"},
        {HtmlCell("a", "", nr, true, ""), "<td  class=\"alRight\">a</td>"},
        {HtmlCell("a", "", "", false, "red"), "<td  style=\"color:red\">a</td>"},
        {HtmlCell("<b>&\"'", "", "", false, ""), "<td >&lt;b&gt;&amp;&quot;&#39;</td>"},
        {HtmlCellRight("5", "todo", nr), "<td href=\"todo;" + nr + "\" class=\"alRight\">5</td>"},
        {HtmlCellNonZero("x", "", "", false, "", 0), "<td >&nbsp;</td>"},
        {HtmlCellNonZero("x", "", "", false, "", -1), "<td >x</td>"},
        {HtmlCellNonZeroRight("x", "", "", "", 0.5), "<td  class=\"alRight\">x</td>"},
        {HtmlHeading("Titel <1>", false), "<h1>Titel &lt;1&gt;</h1>"},
        {HtmlHeading("Titel", true), "<a><h1>Titel</h1></a>"},
        {HtmlMoreHint("Weitere Projekte vorhanden..."),
         "<font size=\"5pt\" color=gray>Weitere Projekte vorhanden...</font>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check that stops at the first style rule and leaves the rest of the style sheet free to
    // change.
    EXPECT_EQ(HLOverviewPage("X").rfind("<html><head><style type=\"text/css\">  h1,h2,h3 {", 0), 0u);
    EXPECT_TRUE(HLOverviewPage("X").ends_with("<body marginwidth=\"0\" bgcolor=\"white\" >X</body></html>"));
}

// The text browser's form of the page: a cell's link moves into an anchor (not on a cell that shows nothing, which
// would be an underlined gap), a heading loses its empty anchor, the
// sections go; a cell whose text runs over a line end keeps its form. A cell of a megabyte (a long relation comment)
// is rewritten like a short one.
TEST(ProjectOverviewBlocks, TextBrowserForm) {
    const std::string nr = "{00000000-0000-0000-0000-000000000001}";
    // 1 << 20 is 1,048,576 characters. A rewrite that recursed once per character could exhaust
    // the stack at this length, though it would pass the short cases.
    const std::string longText(1 << 20, 'x');
    // The link match has to stop at the first closing tag, or the two cells of one row would merge
    // into one anchor. A cell without a link passes through untouched, double blank included, and
    // so does one whose closing tag is missing. HtmlCell turns empty text into &nbsp;, so that
    // entity has to count as nothing to show, just like a plain blank.
    const struct {
        const char* Name;
        std::string Page, Expected;
    } cases[] = {
        {"linked cell", HtmlCell("a", "clients", nr, true, "red"),
         "<td class=\"alRight\" style=\"color:red\"><a href=\"clients;" + nr + "\">a</a></td>"},
        {"cell without a link", HtmlCell("a", "", "", true, ""), "<td  class=\"alRight\">a</td>"},
        {"two cells", "<tr>" + HtmlCell("a", "todo", nr, false, "") + HtmlCell("b", "todo", nr, false, "") + "</tr>",
         "<tr><td><a href=\"todo;" + nr + "\">a</a></td><td><a href=\"todo;" + nr + "\">b</a></td></tr>"},
        {"line end in the cell", HtmlCell("a\r\nb", "todo", nr, false, ""), "<td href=\"todo;" + nr + "\">a\r\nb</td>"},
        {"cell without its end", "<td href=\"todo;1\">a", "<td href=\"todo;1\">a"},
        {"empty linked cell: nothing to follow", HtmlCell("", "clients", nr, false, ""), "<td>&nbsp;</td>"},
        {"blank linked cell", HtmlCell(" ", "clients", nr, false, ""), "<td> </td>"},
        {"heading", "<section>" + HtmlHeading("Titel", true) + "</section>", "<h1>Titel</h1>"},
        {"heading without anchor", HtmlHeading("Titel", false), "<h1>Titel</h1>"},
        {"megabyte cell", HtmlCell(longText, "clients", nr, false, ""),
         "<td><a href=\"clients;" + nr + "\">" + longText + "</a></td>"},
    };
    for (const auto& c : cases) EXPECT_EQ(HLOverviewForTextBrowser(c.Page), c.Expected) << c.Name;
}

// The link has the form that HtmlCell writes into href: table name, semicolon, identifier in
// braces. Both halves are required, and the second must have the shape of an identifier; other
// text, such as one with a quote and blanks, is refused.
TEST(ProjectOverviewBlocks, Links) {
    std::string table, nr;
    EXPECT_TRUE(HLSplitOverviewLink("todo;{00000000-0000-0000-0000-000000000001}", table, nr));
    EXPECT_EQ(table, "todo");
    EXPECT_EQ(nr, "{00000000-0000-0000-0000-000000000001}");
    EXPECT_FALSE(HLSplitOverviewLink("todo", table, nr));
    EXPECT_FALSE(HLSplitOverviewLink(";{00000000-0000-0000-0000-000000000001}", table, nr));
    EXPECT_FALSE(HLSplitOverviewLink("todo;x' or 1=1", table, nr));
}

TEST(ProjectOverviewVisibility, WithoutWorkgroups) {
    // The rights are matched by position, so their order here has to follow the fields of
    // THLOverviewRights.
    const THLOverviewRights rights{hlrights::SeeProjectsOfCompany, hlrights::SeeProjectsOfAssignedWorkgroups,
                                   hlrights::ProjectLeaderSeesOwnProjects, hlrights::WorkgroupLeaderSeesProjectsOfStaff,
                                   hlrights::WorkgroupLeaderSeesStaffOfProjects};
    const std::string base = "select p.x from projects p";
    const std::string own = "select p.x from projects p WHERE (up.user_nr = :ov_user_nr)";
    // This filter names its own columns of p and ignores the user column passed in. The blanks
    // inside belong to the compared text.
    const std::string leader =
        "select p.x from projects p WHERE (p.user_nr = :ov_user_nr  or p.secondincharge_nr = :ov_user_nr )";
    // The own mode filters by the user even when a right would show more, and the all and
    // in-charge modes fall back to that same filter when their right is missing. With no user
    // column, or in workgroup mode without workgroups, the query comes back unchanged.
    const struct {
        const char* Name;
        TqdHLVisibilityMode Mode;
        THLRightSet Rights;
        std::string Column, Expected;
    } cases[] = {
        {"own: always the user", hlvmOwn, {hlrights::SeeProjectsOfCompany}, "up.user_nr", own},
        {"all without a right: the user", hlvmAll, {}, "up.user_nr", own},
        {"all with a right", hlvmAll, {hlrights::SeeProjectsOfCompany}, "up.user_nr", base},
        {"own without a user column", hlvmOwn, {}, "", base},
        {"in charge with the leader right",
         hlvmInChargeOfProject,
         {hlrights::ProjectLeaderSeesOwnProjects},
         "up.user_nr",
         leader},
        {"in charge without it: the user", hlvmInChargeOfProject, {}, "up.user_nr", own},
        {"workgroup without workgroups",
         hlvmWorkgroup,
         {hlrights::SeeProjectsOfAssignedWorkgroups},
         "up.user_nr",
         base},
    };
    TSysConfiguration sys;
    for (const auto& c : cases) {
        THLUserContext user;
        user.UserNr = "{00000000-0000-0000-0000-000000000001}";
        user.Rights = c.Rights;
        // A fresh set for each case, since the filter adds its parameter to it and the count below
        // must not include earlier cases.
        THLDBParams params;
        EXPECT_EQ(
            HLBuildSQLOverviewVisibilityFilter(user, base, "uas", c.Column, c.Mode, rights, "", false, sys, params),
            c.Expected)
            << c.Name;
        // A named parameter is counted once however often the text uses it: the leader filter
        // mentions :ov_user_nr twice and still gives 1. An unchanged query must add none.
        EXPECT_EQ(params.Count(), c.Expected == base ? 0 : 1) << c.Name;
        // The count is tested first, so Items()[0] is not read when the list is empty.
        EXPECT_TRUE(params.Count() == 0 || params.Items()[0].Value == Variant(user.UserNr)) << c.Name;
    }
}

// The overview's visibility toolbar: the project modes by rights and workgroups, no own button without project
// assignments, and the mode the page is built with (a stored mode whose button is gone gives all).
TEST(ProjectOverviewBlocks, VisibilityBar) {
    // The first row differs from the fallback: without any rights there is no button at all, yet
    // the page stays with hlvmOwn. In the row without assignments hlvmOwn is stored too, but
    // hltbAll is the one button left and the page changes to hlvmAll.
    const struct {
        const char* Name;
        std::set<std::string> Rights;
        bool Workgroups, Assignments;
        TqdHLVisibilityMode Stored;
        std::vector<TqdHLShowVisibilityButton> Buttons;
        TqdHLVisibilityMode Page;
    } cases[] = {
        {"no rights: no bar", {}, false, true, hlvmOwn, {}, hlvmOwn},
        {"all of the company", {hlrights::SeeProjectsOfCompany}, false, true, hlvmOwn, {hltbOwn, hltbAll}, hlvmOwn},
        {"all chosen", {hlrights::SeeProjectsOfCompany}, false, true, hlvmAll, {hltbOwn, hltbAll}, hlvmAll},
        {"without assignments: one button, no bar",
         {hlrights::SeeProjectsOfCompany},
         false,
         false,
         hlvmOwn,
         {hltbAll},
         hlvmAll},
        {"workgroups",
         {hlrights::SeeProjectsOfCompany, hlrights::SeeProjectsOfAssignedWorkgroups},
         true,
         false,
         hlvmWorkgroup,
         {hltbWorkgroup, hltbAll},
         hlvmWorkgroup},
        {"project leader",
         {hlrights::ProjectLeaderSeesOwnProjects},
         false,
         true,
         hlvmInChargeOfProject,
         {hltbOwn, hltbInChargeOfProject},
         hlvmInChargeOfProject},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSysConfiguration sys;
        // Must be set before the bar is set up, because sys is the only way the assignments flag
        // reaches it.
        sys.UseProjectAssignments = c.Assignments;
        THLVisibilityBarPresenter bar;
        HLSetUpOverviewVisibilityBar(bar, sys);
        THLVisibilityFacts facts;
        const std::set<std::string> rights = c.Rights;
        // The lambda holds its own copy of the rights, so the check does not depend on the life of
        // the local set.
        facts.User = THLDesktopUser(THLUserContext(), [rights](const std::string& r) { return rights.count(r) != 0; });
        facts.WorkgroupsActive = c.Workgroups;
        // True in every case, so the in-charge button in the last row comes from the right: the
        // other rows lead a project too and do not show it.
        facts.LeadsProject = true;
        TqdMemIniFile store;
        // The mode is stored as the number of its enum value, under the same section that
        // ReadSettings is given next. The facts must be complete by then, as they are passed along
        // with the store.
        store.WriteString(kHLOverviewVisibilityGUID, "visibilitymode", std::to_string(c.Stored));
        bar.ReadSettings(store, kHLOverviewVisibilityGUID, facts);
        std::vector<TqdHLShowVisibilityButton> shown;
        // Walks the buttons in enum order, so the expected lists must be in that order as well,
        // and a new button outside these two bounds would not be checked.
        for (int b = hltbOwn; b <= hltbInChargeOfEmployee; ++b)
            if (bar.ButtonVisible(static_cast<TqdHLShowVisibilityButton>(b), facts))
                shown.push_back(static_cast<TqdHLShowVisibilityButton>(b));
        EXPECT_EQ(shown, c.Buttons);
        // A single button offers no choice, so the bar appears from two buttons on. The page mode
        // below is taken from the bar even when it is hidden.
        EXPECT_EQ(bar.CheckIsVisible(facts), shown.size() >= 2);
        EXPECT_EQ(HLOverviewConfig(THLOverviewMenu(), bar.VisibilityMode(facts), "").Visibilitymode, c.Page);
    }
}

} // namespace hl::test::projectoverview
