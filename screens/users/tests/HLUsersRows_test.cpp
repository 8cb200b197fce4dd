// What the user list's cells show: texts, order, hints and looks of user, group and all-users rows.
#include "screens/users/HLUsersRows.h"

#include "funcs/HLFuncsRights.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Builds an active user whose number ends in persnr. The digit is appended to eleven zeros, so
// just 0 to 9 give the last block its twelve places. Two users in one test need different values,
// or they share a user_nr.
TUserRec User(const char* last, int persnr) {
    TUserRec r;
    r.nodetype = ntuUser;
    r.user_nr = "{00000000-0000-0000-0000-00000000000" + std::to_string(persnr) + "}";
    r.lastname = last;
    r.persnr = persnr;
    r.Active = true;
    return r;
}

TEST(UsersRows, CellTexts) {
    TUserRec u = User("Adler", 3);
    u.HoursPerDay = 7.5f;
    u.admin = true;
    TUserRec inactive = User("Adam", 0);
    inactive.Active = false;
    TUserRec admin = User("Zentrale", 1);
    // User() set Active to true, yet the active cell shows "-": this user number decides the text
    // ahead of the flag.
    admin.user_nr = HLAdminUserNr;
    TUserRec group;
    group.nodetype = ntuMastergroup;
    group.groupby = "A";
    group.groupbytext = "A";
    group.totalcount = 2;
    TUserRec workgroup;
    workgroup.nodetype = ntuWorkgroup;
    workgroup.groupby = "Nord";
    workgroup.groupbytext = "< ohne Arbeitsgruppe >";
    TUserRec all;
    all.nodetype = ntuAllUsers;
    const THLUsersCellContext ctx;
    const struct {
        const TUserRec& Rec;
        int Column;
        const char* Text;
        const char* Static;
    } cases[] = {
        {u, vtcuPersNr, "3", ""},
        {inactive, vtcuPersNr, " ", ""},
        {u, vtcuFirstname, " ", ""},
        {u, vtcuAdmin, "J", ""},
        {u, vtcuActive, "J", ""},
        {inactive, vtcuActive, "N", ""},
        {admin, vtcuActive, "-", ""},
        {u, vtcuHoursPerDay, "7,50", ""},
        {u, vtcuMainWorkgroup, "< ohne >", ""},
        {u, vtcuLastLogin, " ", ""},
        {group, vtcuPersNr, "A", "/ 2"},
        {group, vtcuLastname, " ", ""},
        {workgroup, vtcuPersNr, "Nord", ""},
        {all, vtcuPersNr, "< Alle Mitarbeiter >", ""},
        {all, vtcuLastname, "", ""},
    };
    // Main and static text are checked apart: the group with totalcount 2 gives "A" and "/ 2". A
    // personnel number of 0 gives a single blank instead of "0", and in the last name column a
    // group gives a blank where the all-users row gives an empty string.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Rec.lastname) + " " + std::to_string(c.Column));
        EXPECT_EQ(HLUsersCellText(c.Rec, c.Column, ctx), c.Text);
        EXPECT_EQ(HLUsersStaticText(c.Rec, c.Column, ctx), c.Static);
    }
}

TEST(UsersRows, Order) {
    TUserRec a = User("adler", 3), b = User("Brandt", 1);
    a.LastLogin = 45000.2;
    b.LastLogin = 45000.9; // the same day
    // These hours also compare as equal below, since a difference under one counts as none: 8.0 -
    // 7.5 = 0.5, just as 45000.9 - 45000.2 = 0.7.
    a.HoursPerDay = 7.5f;
    b.HoursPerDay = 8.0f;
    TUserRec all;
    all.nodetype = ntuAllUsers;
    EXPECT_LT(HLUsersCompare(a, b, vtcuLastname), 0); // case-insensitive
    EXPECT_GT(HLUsersCompare(a, b, vtcuPersNr), 0);
    EXPECT_EQ(HLUsersCompare(a, b, vtcuLastLogin), 0); // less than one apart
    EXPECT_EQ(HLUsersCompare(a, b, vtcuHoursPerDay), 0);
    EXPECT_GT(HLUsersCompare(a, b, vtcuTitle), 0);         // by personnel number
    EXPECT_LT(HLUsersCompare(all, a, vtcuLastname, 0), 0); // first in either direction
    // With 1 as the last argument the sign is turned for the all-users row, so a descending sort
    // that reverses results still puts it first. Swapping the two records has to swap the sign as
    // well.
    EXPECT_GT(HLUsersCompare(all, a, vtcuLastname, 1), 0);
    EXPECT_LT(HLUsersCompare(a, all, vtcuLastname, 1), 0);
}

TEST(UsersRows, HintsAndLooks) {
    TUserRec old = User("Adler", 3);
    old.applicationversion = "9.10";
    old.AssignedProjectsNotvisibleInWorkgroups = "Bau\r\nDach";
    // The record carries two reasons for a hint, its version and its project lines, yet false as
    // the second argument leaves the hint empty. With true both are joined by a blank line, and
    // the 2 is the number of lines in the project text.
    EXPECT_EQ(HLUsersHint(old, false, "9.9"), "");
    EXPECT_EQ(HLUsersHint(old, true, "9.9"),
              "Der Mitarbeiter hat nicht die neueste Programmversion installiert bzw. hat sich noch nicht mit der "
              "neuesten Version angemeldet.\r\nVorhanden Version 9.10.\r\nBenötigt Version 9.9.\r\n\r\n"
              "2 Projektzuordnungen sind nicht im Sichtbarkeitsbereich der Arbeitsgruppen des Mitarbeiters:\r\n"
              "Bau\r\nDach");
    // The comment reaches the hint without the flag; its 1200 characters are cut to 1000.
    old.nodecomment = std::string(1200, 'x');
    EXPECT_EQ(HLUsersHint(old, false, "").size(), 1000u);

    THLTreeNode node;
    node.Record = old;
    THLUsersLookContext ctx;
    EXPECT_EQ(HLUsersCellStyle(node, vtcuLastname, ctx).FontColor, kHLCellNoColor);
    ctx.AdminHints = true;
    ctx.VersionMax = "9.9";
    EXPECT_EQ(HLUsersCellStyle(node, vtcuLastname, ctx).FontColor, kHLUsersMarkedColor);
    EXPECT_EQ(HLUsersCellStyle(node, vtcuLastname, ctx).ImageIndex, 131);
    EXPECT_EQ(HLUsersCellStyle(node, vtcuEmail, ctx).ImageIndex, -1);
    TUserRec inactive = User("Adam", 4);
    inactive.Active = false;
    node.Record = inactive;
    node.Focused = true;
    // A fresh context drops AdminHints and VersionMax, so the colours below no longer depend on
    // them.
    ctx = {};
    EXPECT_EQ(HLUsersCellStyle(node, vtcuEmail, ctx).FontColor, kHLUsersInactiveColor);
    EXPECT_TRUE(HLUsersCellStyle(node, vtcuMainWorkgroup, ctx).DropDown);
    ctx.ReadOnly = true;
    EXPECT_FALSE(HLUsersCellStyle(node, vtcuMainWorkgroup, ctx).DropDown);
    node.Selected = true;
    EXPECT_EQ(HLUsersCellStyle(node, vtcuEmail, ctx).FontColor, kHLUsersSelectedInactiveColor);
    // The user has no main workgroup. With workgroups active that cell takes the marked colour,
    // ahead of the colour for a selected inactive row.
    ctx.WorkgroupsActive = true;
    EXPECT_EQ(HLUsersCellStyle(node, vtcuMainWorkgroup, ctx).FontColor, kHLUsersMarkedColor);
}

TEST(UsersRows, GroupCounts) {
    THLTreeNodes nodes;
    TUserRec g;
    g.nodetype = ntuMastergroup;
    g.groupby = "A";
    // The count comes from the two children under the group; Brandt stands beside it at the root
    // and is not counted.
    THLTreeNode* group = nodes.Root().Add({});
    group->Record = g;
    group->Add({})->Record = User("Adler", 1);
    group->Add({})->Record = User("Adam", 2);
    nodes.Root().Add({})->Record = User("Brandt", 3);
    HLUsersUpdateGroupCounts(nodes);
    EXPECT_EQ(HLUsersTreeDump(nodes), "M  /2\n  U Adler\n  U Adam\nU Brandt\n");
}

} // namespace
} // namespace hl
