// The project list's cell texts and static texts per row kind and column.
#include "screens/projects/HLProjectsCells.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsEnumTexts.h"

#include "data/HLConfigUser.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <gtest/gtest.h>

#include <functional>

namespace hl {

namespace {

// The logged-in user of the text cases. The row of another user below carries a different number,
// which is what makes its minutes foreign to him.
constexpr const char* kUser = "{5D1C9A40-0000-4000-8000-000000000001}";

// Builds a loose node that belongs to no tree. The kind goes into both the node and its record, so
// code that reads either one sees the same row kind. The set callback runs after Nodetype is
// filled and may therefore still change it; fields it leaves alone keep their defaults, which
// several cases rely on.
THLTreeNode Node(TProjectNodeType kind, const std::function<void(TProjectRec&)>& set) {
    THLTreeNode node;
    node.Kind = kind;
    TProjectRec rec;
    rec.Nodetype = kind;
    set(rec);
    // The record goes into the node only after set has run, so the case's values are in it when
    // the node is read.
    node.Record = rec;
    return node;
}

} // namespace

// Runs both text functions on each row of the table, so an empty Static also claims that the cell
// has no static text. Mind the two kinds of nothing in Text: a column without a value expects one
// blank, while the start/stop column expects an empty string.
TEST(ProjectsCells, TextsByRowKind) {
    auto context = std::make_shared<THLDesktopContext>();
    // The environment gets this same context, so the list knows the user when it compares him with
    // the user_nr of a row.
    context->User.Context().UserNr = kUser;
    THLProjectsEnvironment env;
    env.Context = context;
    const TqdHLTreeProjectsBase list(env);
    THLProjectsCellContext ctx;
    // No row of the table has this project number, so brackets for the running project can appear
    // only on the separate row after the loop.
    ctx.RunningProject_nr = "{RUN}";
    // With this off, the 90 minutes of user {OTHER} must come out as a blank; the case fails if
    // the rule compares anything but the row's user with the logged-in one.
    ctx.SeeTimesOfOtherUsers = false;
    ctx.WorkgroupsActive = true;
    const struct {
        const char* Name;
        TProjectNodeType Kind;
        std::function<void(TProjectRec&)> Set;
        int Column;
        std::string Text, Static;
    } cases[] = {
        {"name", ntProject,
         [](auto& r) {
             // The two functions share the work here: the name is the cell's text, and the team
             // flag shows up only as the static "(Team)".
             r.projectname = "Bau";
             r.teamproject = true;
         },
         vtcProjectname, "Bau", "(Team)"},
        {"one sub-project order lower", ntProject, [](auto& r) { r.subprojectorder = 3; }, vtcSubprojectOrder, "2", ""},
        {"sub-project order range", ntMainProject,
         [](auto& r) {
             // Both ends are shown one lower than stored, so 2 and 5 give "1..4", just as the
             // single order 3 gives "2". A stored 1 would be 0 and is shown as a blank instead.
             r.SubProjectOrder_min = 2;
             r.SubProjectOrder_max = 5;
         },
         vtcSubprojectOrder, "1..4", ""},
        {"first sub-project", ntProject, [](auto& r) { r.subprojectorder = 1; }, vtcSubprojectOrder, " ", ""},
        {"without type", ntProject,
         [](auto& r) {
             // The type name is filled on purpose: the number for "without type" must win over it
             // and leave the cell blank.
             r.projecttype_nr = kHLProjecttypeWithoutType;
             r.projecttypename = "Typ";
         },
         vtcProjecttype, " ", ""},
        {"progress", ntProject, [](auto& r) { r.progress = 40; }, vtcProgress_actual, "40%", ""},
        {"no progress: a blank", ntProject, [](auto&) {}, vtcProgress_actual, " ", ""},
        {"estimate used", ntProject,
         [](auto& r) {
             // The three values fit together, since 45 needed of 60 estimated minutes are 75
             // percent.
             r.ProgressTarget = 75;
             r.MinutesEstimatedTeam = 60;
             r.MinutesNeededWithEstimateTeam = 45;
         },
         vtcProgress_target, "75%", ""},
        {"flat rate", ntProject, [](auto& r) { r.hasflatrate = true; }, vtcPricePerBillingUnit, "(Pauschale)", ""},
        {"billing unit of a billed project", ntProject,
         [](auto& r) {
             r.accountmode = hlamInternalAndExternal;
             r.BillingUnit = 15;
         },
         vtcBillingUnit, "15min", "(P)"},
        {"billing unit of the main project", ntProject,
         [](auto& r) {
             r.accountmode = hlamInternalAndExternal;
             r.BillingUnit = 15;
             // The only difference to the case before. The unit stays "15min" in the text, and the
             // static part changes from "(P)" to "HP", so the price source is told by the static
             // text alone.
             r.GetPriceFrom = gpmMainProject;
         },
         vtcBillingUnit, "15min", "HP"},
        {"phone numbers", ntProject, [](auto& r) { r.cti_phonenumbers = "1\r\n2"; }, vtcCTIPhoneNumbers, "1; 2", ""},
        {"no main workgroup", ntProject, [](auto&) {}, vtcMainworkgroup, "< ohne >", ""},
        {"no price table by the project", ntProject, [](auto&) {}, vtcPricetable, " ", ""},
        {"price table not found", ntProject,
         [](auto& r) {
             r.GetPriceFrom = gpmPricetable;
             r.pricetable_id_nr = "{T}";
         },
         vtcPricetable, "< keine Preisliste für den  gefunden >", ""},
        {"user field", ntProject, [](auto& r) { r.userdef3 = "rot"; }, vtcUserdefined1 + 2, "rot", ""},
        {"start/stop column", ntProject, [](auto&) {}, vtcActions, "", ""},
        {"user with price group", ntUser,
         [](auto& r) {
             // The price group is appended in square brackets, and any value other than zero in
             // storniertuser adds the note that the user was taken out of the project.
             r.username = "Anna";
             r.user_pricegroupname = "Senior";
             r.storniertuser = 1;
         },
         vtcProjectname, "Anna [Senior]", "(wurde aus dem Projekt genommen)"},
        {"another user's minutes hidden", ntUser,
         [](auto& r) {
             r.user_nr = "{OTHER}";
             r.MinutesNeededTeam = 90;
         },
         vtcMinutesNeededTotal, " ", ""},
        {"client", ntClient,
         [](auto& r) {
             // The blanks around the name are trimmed before the number is appended: " Alpha "
             // with 7 gives "Alpha [7]".
             r.clientname = " Alpha ";
             r.clientid = 7;
         },
         vtcProjectname, "Alpha [7]", ""},
        {"client's price table", ntClient, [](auto&) {}, vtcPricetable, "< ohne >", ""},
        {"group", ntMasterGroup,
         [](auto& r) {
             // The count of the group is static text, "/ 3", and not part of the caption itself.
             r.groupbytext = "Aktiv";
             r.groupbytotalcount = 3;
         },
         vtcProjectname, "Aktiv", "/ 3"},
        {"total", ntProjectTotal, [](auto&) {}, vtcProjectname, "Gesamt:", ""},
        {"total's other columns", ntProjectTotal, [](auto&) {}, vtcDescription, " ", ""},
    };
    for (const auto& c : cases) {
        // A new node for each case, so no field set by one case reaches the next.
        const THLTreeNode node = Node(c.Kind, c.Set);
        // The case name is streamed into both checks because EXPECT lets the loop go on, and
        // several cases may fail in one run.
        EXPECT_EQ(HLProjectsCellText(list, ctx, node, c.Column), c.Text) << c.Name;
        EXPECT_EQ(HLProjectsStaticText(ctx, node, c.Column), c.Static) << c.Name;
    }
    // Minutes: the running project's in brackets, the sum sign on aggregated rows.
    const THLTreeNode running = Node(ntProject, [](auto& r) {
        // Matches RunningProject_nr of the context, which is what puts the brackets around the
        // time. The expected value is built with the same formatter, so this check is about the
        // brackets and not about how 90 minutes are written.
        r.project_nr = "{RUN}";
        r.MinutesNeededTeam = 90;
    });
    EXPECT_EQ(HLProjectsCellText(list, ctx, running, vtcMinutesNeededTotal),
              "[" + HLMinutesToTimeString(90, true) + "]");
    // The same 90 minutes on a main project, whose row sums up others. The sign belongs to the
    // column with the needed minutes; the estimate column of this row, for which nothing was set,
    // stays without it.
    const THLTreeNode main = Node(ntMainProject, [](auto& r) { r.MinutesNeededTeam = 90; });
    EXPECT_EQ(HLProjectsStaticText(ctx, main, vtcMinutesNeededTotal), "\xC3\xA5");
    EXPECT_EQ(HLProjectsStaticText(ctx, main, vtcMinutesEstimated), "");
}

// Each case brings a predicate rather than a whole expected style. It checks just the feature in
// its name, so a new property of the style does not break the other cases.
TEST(ProjectsCells, LookByRowKindAndColumn) {
    const TqdHLTreeProjectsBase list;
    THLProjectsCellContext ctx;
    // The day the end dates are compared with. An EndDate of 44990 lies ten days before it and so
    // counts as reached.
    ctx.Day = 45000;
    ctx.RunningProject_nr = "{RUN}";
    // The colours are written blue, green, red from the high byte down: red is 0x0000FF, and the
    // orange 0x64C7FC has red FC, green C7 and blue 64.
    constexpr TColor red = 0x0000FF, gray = 0x808080, maroon = 0x000080, orange = 0x64C7FC, green = 0x41CE9D;
    // Makes the setter for an estimate case. The estimate is fixed at 100 minutes, so the target
    // is the percentage and the needed minutes at once: 120 means 120 of 100 minutes, 120 percent.
    const auto estimate = [](int target, int progress) {
        // Captured by value, because the returned setter is called long after the parameters of
        // this call are gone.
        return [target, progress](TProjectRec& r) {
            r.ProgressTarget = target;
            r.progress = progress;
            r.MinutesEstimatedTeam = 100;
            r.MinutesNeededWithEstimateTeam = target;
        };
    };
    const struct {
        const char* Name;
        TProjectNodeType Kind;
        std::function<void(TProjectRec&)> Set;
        int Column;
        // Gets the finished style. The predicates that dereference FontStyle without testing it
        // first expect a style that sets one.
        std::function<bool(const THLCellStyle&)> Holds;
    } cases[] = {
        {"deleted project: red", ntProject, [](auto& r) { r.storniert = 44000; }, vtcProjectname,
         [=](auto& s) { return s.FontColor == red; }},
        {"archived project: grey", ntProject, [](auto& r) { r.archived = 44000; }, vtcDescription,
         [=](auto& s) { return s.FontColor == gray; }},
        {"running project: bold", ntProject, [](auto& r) { r.project_nr = "{RUN}"; }, vtcProjectname,
         [](auto& s) { return s.FontStyle && s.FontStyle->Contains(fsBold); }},
        {"removed assignment: red and struck out", ntUser, [](auto& r) { r.storniertuser = 44000; }, vtcProjectname,
         [=](auto& s) { return s.FontColor == red && s.FontStyle->Contains(fsStrikeOut) && s.SmallFont; }},
        {"user row beside the name: grey", ntUser, [](auto&) {}, vtcState,
         [=](auto& s) { return s.FontColor == gray; }},
        {"total row: bold grey", ntProjectTotal, [](auto&) {}, vtcMinutesNeededTotal,
         [=](auto& s) { return s.FontColor == gray && s.FontStyle->Contains(fsBold); }},
        {"over the estimate: maroon minutes", ntProject, estimate(120, 0), vtcMinutesEstimated,
         [=](auto& s) { return s.FontColor == maroon; }},
        {"120 % of the estimate: a full red bar", ntProject, estimate(120, 0), vtcProgress_target,
         [=](auto& s) { return s.Progress == 100 && s.ProgressColor == red; }},
        {"80 % with progress 50: orange", ntProject, estimate(80, 50), vtcProgress_target,
         [=](auto& s) { return s.Progress == 80 && s.ProgressColor == orange; }},
        {"80 % without progress: green", ntProject, estimate(80, 0), vtcProgress_target,
         [=](auto& s) { return s.Progress == 80 && s.ProgressColor == green; }},
        {"finished: green state", ntProject, [](auto& r) { r.projectstate = 3; }, vtcState,
         [](auto& s) { return s.HasBackground(); }},
        {"active: no state tint", ntProject, [](auto&) {}, vtcState, [](auto& s) { return !s.HasBackground(); }},
        {"end reached on an active project: orange", ntProject, [](auto& r) { r.EndDate = 44990; }, vtcEndDate,
         [](auto& s) { return s.HasBackground(); }},
        {"end reached on a finished project: no tint", ntProject,
         [](auto& r) {
             // The same date as in the case before, so the finished state alone must take the tint
             // away.
             r.EndDate = 44990;
             r.projectstate = 3;
         },
         vtcEndDate, [](auto& s) { return !s.HasBackground(); }},
        {"comment: corner mark", ntClient, [](auto& r) { r.nodecomment = "x"; }, vtcProjectname,
         [](auto& s) { return s.CornerMark; }},
    };
    for (const auto& c : cases) {
        const THLTreeNode node = Node(c.Kind, c.Set);
        EXPECT_TRUE(c.Holds(HLProjectsCellStyle(list, ctx, node, c.Column))) << c.Name;
    }
    // The record leaves clientactive unset, so the hint opens with the notice about the
    // deactivated client. The comment follows after an empty line, without its outer blanks.
    const THLTreeNode client = Node(ntClient, [](auto& r) { r.nodecomment = "  Zahlt spät "; });
    EXPECT_EQ(HLProjectsHint(ctx, client, vtcDescription), "Hinweis: Dieser Kunde ist deaktiviert.\r\n\r\nZahlt spät");
    const THLTreeNode running = Node(ntProject, [](auto& r) {
        r.project_nr = "{RUN}";
        // Together with the matching project number this makes the row a running project that
        // takes times, so the hint of the start/stop cell names the stop and not the start.
        r.Timeaccount = true;
    });
    EXPECT_EQ(HLProjectsHint(ctx, running, vtcActions), "Projekt stoppen");
    // 1200 characters must be cut to 1000. The letter takes one byte, so size() counts characters
    // here.
    const THLTreeNode longComment = Node(ntProject, [](auto& r) { r.nodecomment = std::string(1200, 'a'); });
    EXPECT_EQ(HLProjectsHint(ctx, longComment, vtcDescription).size(), 1000u);
}

// The pictures of the cells by row kind and column (list, index, under the mouse, selected; none: no picture).
TEST(ProjectsCells, Pictures) {
    // Not const as in the tests above, since the loop changes the grouping on it.
    TqdHLTreeProjectsBase list;
    THLProjectsCellContext ctx;
    ctx.RunningProject_nr = "{RUN}";
    // A row that takes times and has picture 12 of its own. Where 12 comes back in an expected
    // text, the row's own picture was used; other numbers were chosen by the rules for the cell.
    const auto take = [](TProjectRec& r) {
        r.Timeaccount = true;
        r.nodeimageindex = 12;
    };
    // Adds the running project's number to take, so the running cases differ from the startable
    // ones in that number.
    const auto run = [take](TProjectRec& r) {
        take(r);
        r.project_nr = "{RUN}";
    };
    const struct {
        const char* Name;
        TProjectNodeType Kind;
        std::function<void(TProjectRec&)> Set;
        int Column;
        bool Paused;
        TqdHLTreeProjectsGroupBy GroupBy;
        std::string Expected;
    } cases[] = {
        {"client name", ntClient, take, vtcProjectname, false, hlgbprNone, "buttons 12"},
        {"client elsewhere", ntClient, take, vtcState, false, hlgbprNone, "none"},
        {"user name", ntUser, take, vtcProjectname, false, hlgbprNone, "buttons 12"},
        {"project name", ntProject, take, vtcProjectname, false, hlgbprNone, "tree 12"},
        {"project name, picture 10", ntProject, [](auto& r) { r.nodeimageindex = 3; }, vtcProjectname, false,
         hlgbprNone, "none"},
        {"project type", ntProject, [](auto& r) { r.nodeimageindex = 3; }, vtcProjecttype, false, hlgbprNone,
         "tree 10"},
        {"priority", ntProject, [](auto& r) { r.priority = hlpriHigh; }, vtcPriority, false, hlgbprNone,
         "buttons " + std::to_string(93 - static_cast<int>(hlpriHigh))},
        {"start", ntSubProject, take, vtcActions, false, hlgbprNone, "buttons 14 329 328"},
        {"stop", ntProject, run, vtcActions, false, hlgbprNone, "buttons 327 59"},
        {"paused", ntProject, run, vtcActions, true, hlgbprNone, "buttons 176 95"},
        {"running mark", ntProject, run, vtcProjectname, false, hlgbprNone, "buttons 14"},
        {"paused mark", ntProject, run, vtcProjectname, true, hlgbprNone, "buttons 95"},
        {"no start on a main project", ntMainProject, take, vtcActions, false, hlgbprNone, "none"},
        {"no start without times", ntProject, [](auto&) {}, vtcActions, false, hlgbprNone, "none"},
        {"no start when finished", ntProject,
         [take](auto& r) {
             // The row could be started without the next line, so a missing picture is due to the
             // finished state.
             take(r);
             r.projectstate = 3;
         },
         vtcActions, false, hlgbprNone, "none"},
        {"type group", ntMasterGroup, take, vtcProjectname, false, hlgbprProjecttype, "tree 12"},
        {"priority group", ntMasterGroup, [](auto& r) { r.priority = hlpriHigh; }, vtcProjectname, false,
         hlgbprPriority, "buttons " + std::to_string(HLGetPriorityImageIndex(static_cast<int>(hlpriHigh)))},
        {"in-charge group", ntMasterGroup, take, vtcProjectname, false, hlgbprUserInCharge, "buttons 12"},
        {"state group", ntMasterGroup, take, vtcProjectname, false, hlgbprStatus, "none"},
        {"paused state group", ntMasterGroup, [](auto& r) { r.projectstate = 1; }, vtcProjectname, false, hlgbprStatus,
         "states " + std::to_string(HLGetProjectstateImageIndex(1))},
        {"state column", ntProject, [](auto& r) { r.projectstate = 3; }, vtcState, false, hlgbprNone,
         "states " + std::to_string(HLGetProjectstateImageIndex(3))},
        {"security column", ntProject, [](auto& r) { r.Securitylevel = 2; }, vtcSecurityLevel, false, hlgbprNone,
         "shields " + std::to_string(HLGetSecuritylevelImageIndex(2))},
        {"client's security column", ntClient, [](auto& r) { r.clientsecuritylevel = 3; }, vtcSecurityLevel, false,
         hlgbprNone, "shields " + std::to_string(HLGetSecuritylevelImageIndex(3))},
        {"security group", ntMasterGroup, [](auto& r) { r.Securitylevel = 1; }, vtcProjectname, false,
         hlgbprSecuritylevel, "shields " + std::to_string(HLGetSecuritylevelImageIndex(1))},
    };
    // Writes the picture part of a style as one string, so a case can state list and indexes
    // together. "buttons 14 329 328" is picture 14, 329 under the mouse and 328 when selected; a
    // negative extra index is left out.
    const auto text = [](const THLCellStyle& s) {
        // Either sign is enough for no picture: no list chosen, or a list without a valid index.
        if (s.ImageList == hlciNone || s.ImageIndex < 0) return std::string("none");
        std::string t = (s.ImageList == hlciButtons          ? "buttons "
                         : s.ImageList == hlciProjectStates  ? "states "
                         : s.ImageList == hlciSecuritylevels ? "shields "
                                                             : "tree ") +
                        std::to_string(s.ImageIndex);
        if (s.ImageIndexHot >= 0) t += " " + std::to_string(s.ImageIndexHot);
        if (s.ImageIndexSelected >= 0) t += " " + std::to_string(s.ImageIndexSelected);
        return t;
    };
    for (const auto& c : cases) {
        // Context and list are shared by all cases. Both settings are written in every round, so
        // the order of the cases does not matter.
        ctx.RunningPaused = c.Paused;
        list.SetGroupBy(c.GroupBy);
        const THLTreeNode node = Node(c.Kind, c.Set);
        EXPECT_EQ(text(HLProjectsCellStyle(list, ctx, node, c.Column)), c.Expected) << c.Name;
    }
}

// The drop-down arrow: on the focused project row of a list with its own menu, not while read-only or assigning,
// only in the columns whose click opens a choice of values (not where it asks for one new value).
TEST(ProjectsCells, DropDownArrows) {
    TqdHLTreeProjectsBase list;
    const THLProjectsCellContext ctx;
    // Handed to the style function as its last argument, since the arrow depends on the list's
    // read-only state and options. The earlier tests leave this argument out.
    TqdHLListCore core;
    core.Options = {hlopCreatePopupmenu};
    const struct {
        const char* Name;
        // The first case allows the arrow; the four after it each change one condition of it and
        // must lose the arrow.
        bool Focused, ReadOnly, Menu;
        TqdHLDisplayMode Mode;
        int Column, Order;
        THLGetPriceFromMode Price;
        bool Arrow;
    } cases[] = {
        {"state", true, false, true, hldmprDefault, vtcState, 0, gpmProject, true},
        {"not focused", false, false, true, hldmprDefault, vtcState, 0, gpmProject, false},
        {"read-only", true, true, true, hldmprDefault, vtcState, 0, gpmProject, false},
        {"no menu", true, false, false, hldmprDefault, vtcState, 0, gpmProject, false},
        {"assigning", true, false, true, hldmprAssignProjects, vtcState, 0, gpmProject, false},
        {"description", true, false, true, hldmprDefault, vtcDescription, 0, gpmProject, false},
        {"name: the general menu, no choice", true, false, true, hldmprDefault, vtcProjectname, 0, gpmProject, false},
        {"priority", true, false, true, hldmprDefault, vtcPriority, 0, gpmProject, true},
        {"start/stop", true, false, true, hldmprDefault, vtcActions, 0, gpmProject, false},
        {"position without one", true, false, true, hldmprDefault, vtcSubprojectOrder, 0, gpmProject, false},
        {"position: asked for", true, false, true, hldmprDefault, vtcSubprojectOrder, 2, gpmProject, false},
        {"end date: asked for", true, false, true, hldmprDefault, vtcEndDate, 0, gpmProject, false},
        {"project number: asked for", true, false, true, hldmprDefault, vtcProjectnumber, 0, gpmProject, false},
        {"estimate: asked for", true, false, true, hldmprDefault, vtcMinutesEstimated, 0, gpmProject, false},
        {"billing unit", true, false, true, hldmprDefault, vtcBillingUnit, 0, gpmProject, true},
        {"in charge", true, false, true, hldmprDefault, vtcInCharge, 0, gpmProject, true},
        {"price table not used", true, false, true, hldmprDefault, vtcPricetable, 0, gpmProject, false},
        {"price table", true, false, true, hldmprDefault, vtcPricetable, 0, gpmPricetable, true},
    };
    for (const auto& c : cases) {
        // A sub-project row, so that the position column applies. Order feeds the position cases
        // and Price the two price table cases, where the arrow needs gpmPricetable.
        THLTreeNode node = Node(ntSubProject, [&c](TProjectRec& r) {
            r.subprojectorder = c.Order;
            r.GetPriceFrom = c.Price;
        });
        node.Focused = c.Focused;
        core.ReadOnly = c.ReadOnly;
        // Both branches name the type, because the conditional operator cannot take bare braces.
        core.Options = c.Menu ? TqdHLTreeOptions{hlopCreatePopupmenu} : TqdHLTreeOptions{};
        list.Displaymode = c.Mode;
        EXPECT_EQ(HLProjectsCellStyle(list, ctx, node, c.Column, &core).DropDown, c.Arrow) << c.Name;
    }
    const THLTreeNode client = Node(ntClient, [](auto&) {});
    EXPECT_FALSE(HLProjectsCellStyle(list, ctx, client, vtcState, &core).DropDown);
}

// The running project's picture blinks with the user's setting: the blink check marks its first row, which shows the
// blink picture every other half second.
TEST(ProjectsCells, RunningPictureBlinks) {
    // Declared before the context that points to it, and so destroyed after the context, the
    // environment and the list.
    TConfiguration settings;
    settings.BlinkIconWhenRunning = true;
    auto context = std::make_shared<THLDesktopContext>();
    context->Settings.User = &settings;
    THLProjectsEnvironment env;
    env.Context = context;
    TqdHLTreeProjectsBase list(env);
    THLTreeNodes nodes;
    // Adds a row below the root and hands back a pointer into the tree. The first pointer is still
    // used after the second row is added, so the tree must not move its nodes.
    const auto add = [&](const char* key, TProjectNodeType kind, const char* project) {
        THLTreeNode& node = *nodes.Root().Add({key}, key);
        node.Kind = kind;
        TProjectRec rec;
        rec.Nodetype = kind;
        rec.project_nr = project;
        rec.nodeblinking = true; // from an earlier check
        node.Record = rec;
        return &node;
    };
    const THLTreeNode* other = add("a", ntProject, "{OTHER}");
    const THLTreeNode* running = add("b", ntSubProject, "{RUN}");
    // True means a row of the running project was found. The old mark on the other row must be
    // gone as well, since both rows started out marked.
    EXPECT_TRUE(HLProjectsCheckItems(nodes, true, "{RUN}"));
    EXPECT_FALSE(HLProjectRecOf(other)->nodeblinking);
    EXPECT_TRUE(HLProjectRecOf(running)->nodeblinking);
    // No blinking when the first argument is off, and none in the next check, where no project is
    // running.
    EXPECT_FALSE(HLProjectsCheckItems(nodes, false, "{RUN}"));
    EXPECT_FALSE(HLProjectsCheckItems(nodes, true, ""));
    THLProjectsCellContext ctx;
    ctx.RunningProject_nr = "{RUN}";
    // Called again so that the mark is set for the pictures below, whatever the two calls before
    // did to it.
    EXPECT_TRUE(HLProjectsCheckItems(nodes, true, "{RUN}"));
    // The phase swaps 14 with 175 while running and 95 with 176 while paused. In the last case the
    // phase is on but the setting is off, and the picture stays 14.
    const struct {
        bool Phase, Paused, Setting;
        int Picture;
    } cases[] = {{false, false, true, 14},
                 {true, false, true, 175},
                 {false, true, true, 95},
                 {true, true, true, 176},
                 {true, false, false, 14}};
    for (const auto& c : cases) {
        // The context holds a pointer to these settings, so the list sees the change without a new
        // context.
        settings.BlinkIconWhenRunning = c.Setting;
        ctx.RunningPaused = c.Paused;
        const bool phase = c.Phase;
        // The callback gets its own copy of the phase and does not refer to the loop variable.
        ctx.BlinkPhase = [phase] { return phase; };
        EXPECT_EQ(HLProjectsCellStyle(list, ctx, *running, vtcProjectname).ImageIndex, c.Picture)
            << c.Phase << c.Paused << c.Setting;
    }
}

} // namespace hl
