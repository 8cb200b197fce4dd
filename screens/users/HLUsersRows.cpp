/*
 * Builds the user tree row by row from a dataset and turns the record kept in each node into what
 * the list shows. THLUsersTreeBuilder::AddItem fills a TUserRec, hangs it under a group node or
 * the root, and remembers the current group and the highest version between calls. Afterwards
 * HLUsersUpdateGroupCounts must run before HLUsersFillTexts, because the static texts print the
 * counts. Comparison, hint and style functions work from the finished records and a small context
 * struct. The tree dump reads the same records for a plain text picture.
 */
#include "screens/users/HLUsersRows.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "core/qdStringHelpers.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/prices/HLPrices.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// True for either of two fixed user numbers. Such a user shows "-" instead of "J" or "N" in the
// active column and gets the inactive colour even when its active flag is set.
bool BuiltInAdmin(const std::string& userNr) {
    return userNr == HLAdminUserNr || userNr == HLAdminUserNr2;
}

// The group value decides this, not the node type. AddItem leaves groupby empty on user rows and
// AddAllUsersRow leaves it empty on its row, so both answer false.
bool IsGroupRow(const TUserRec& rec) {
    return !rec.groupby.empty();
}

// The fraction is cut off before the sign is taken: 2.5 gives 1 and -0.5 gives 0. Two rows whose
// values differ by less than one therefore tie in HLUsersCompare.
int Sign(double d) {
    const auto t = static_cast<long long>(std::trunc(d));
    return t < 0 ? -1 : (t > 0 ? 1 : 0);
}

// Counts separators and adds one, so "a\r\nb" gives 2 and an empty text gives 0. The text must not
// end with a line break, or one line too many is counted.
int LineCount(const std::string& lines) {
    return lines.empty() ? 0 : static_cast<int>(std::count(lines.begin(), lines.end(), '\n')) + 1;
}

} // namespace

// The look-up helper returns a callable, which is invoked at once with the workgroup number.
std::string HLUsersWorkgroupName(const TqdHLTreeUsersBase& list, THLADConnection* connection,
                                 const std::string& workgroupNr) {
    return HLWorkgroupnameLookup(list.WorkgroupsActive(),
                                 HLContextConnection(list.Env.Context, connection))(workgroupNr);
}

// Without a connection the name for an unknown price group is returned, as the cache could not be
// read. With one, the price tables are loaded first when they are empty, since the name is then
// taken from them.
std::string HLUsersPricegroupName(const TqdHLTreeUsersBase& list, THLADConnection* connection,
                                  const std::string& pricegroupNr) {
    connection = HLContextConnection(list.Env.Context, connection);
    if (!connection) return HLPriceUnknownName;
    HLReadPricetablesWhenEmpty(connection);
    return HLGetPricegroupname(pricegroupNr, true, *connection);
}

// The pointer form of any_cast yields null instead of throwing when the record is empty or of
// another type, so callers only test the result. The pointer leads into the node itself: changes
// through it alter the row, and it must not be used after Record is assigned anew.
TUserRec* HLUserRecOf(THLTreeNode* node) {
    return node ? std::any_cast<TUserRec>(&node->Record) : nullptr;
}
const TUserRec* HLUserRecOf(const THLTreeNode* node) {
    return node ? std::any_cast<TUserRec>(&node->Record) : nullptr;
}

// The list and the nodes are held by reference and the connection as a plain pointer, so all of
// them must outlive the builder.
THLUsersTreeBuilder::THLUsersTreeBuilder(const TqdHLTreeUsersBase& list, THLTreeNodes& nodes,
                                         THLUsersRowServices services, std::string applicationVersionMax,
                                         THLADConnection* connection)
    : fList(list), fNodes(nodes), fServices(std::move(services)), fConnection(connection),
      fVersionMax(std::move(applicationVersionMax)) {}

// A column that the statement does not deliver reads as empty here, and as 0 in Integer and Float.
// This lets AddItem ask for the same names whatever columns the current grouping selects.
std::string THLUsersTreeBuilder::Text(THLDataSet& row, const char* name) const {
    return fColumns.Has(name) ? fColumns.Text(row, name) : std::string();
}
int THLUsersTreeBuilder::Integer(THLDataSet& row, const char* name) const {
    return fColumns.Has(name) ? fColumns.Integer(row, name) : 0;
}
// Checks for a null field itself, so a user without stored hours gets 0.
double THLUsersTreeBuilder::Float(THLDataSet& row, const char* name) const {
    if (!fColumns.Has(name)) return 0;
    const THLDBField& f = fColumns.Field(row, name);
    return f.IsNull() ? 0 : f.AsFloat();
}

// Kind repeats the record's node type, as on every row made by this builder. The functions for
// cell text and cell style test this type before anything else, because the row has neither a
// group value nor user data.
THLTreeNode* THLUsersTreeBuilder::AddAllUsersRow() {
    THLTreeNode* node = fNodes.Root().Add({}, std::string(HLAllZeroGuid));
    TUserRec rec;
    rec.nodetype = ntuAllUsers;
    rec.user_nr = std::string(HLAllZeroGuid);
    node->Kind = ntuAllUsers;
    node->Record = rec;
    return node;
}

// Returns the key that tells one group from the next and fills the record for a possible new group
// row. groupby is the stable value, groupbytext the caption: for a numeric grouping a login mode
// of 2 gives the key "2" and the mode's text as caption. The record is filled for every user row
// but only stored when AddItem makes a group node.
std::string THLUsersTreeBuilder::GroupKey(THLDataSet& row, TUserRec& group) const {
    const auto emptyNr = [&](const char* name) { return HLCheckGuidEmpty(Text(row, name)); };
    // The default kind. Only workgroups and user groups replace it, and it matters later:
    // HLUsersCellText shows groupbytext for this kind but groupby for the other two, and only this
    // kind gets a static count.
    group.nodetype = ntuMastergroup;
    switch (fList.GroupBy()) {
    case hlgbuAlphabet: {
        const std::string last = Text(row, "lastname");
        const std::string key = last.substr(0, last.empty() ? 0 : 1);
        group.groupby = group.groupbytext = UpperCase(key);
        return key;
    }
    case hlgbuWorkgroup: {
        const std::string name = Text(row, "groupname");
        const std::string key = name.empty() ? "< ohne Arbeitsgruppe >" : name;
        const std::string trimmed = TrimBlanks(name);
        // The caption falls back to the placeholder also when the number is empty or the name is
        // all blanks, while the key keeps the name as it was read, so that rows are matched on the
        // unchanged value.
        group.groupbytext = emptyNr("workgroup_nr") || trimmed.empty() ? "< ohne Arbeitsgruppe >" : trimmed;
        group.groupby = key;
        group.nodetype = ntuWorkgroup;
        return key;
    }
    case hlgbuUsergroup:
        group.groupby = group.groupbytext = Text(row, "groupname");
        group.nodetype = ntuUsergroup;
        return group.groupby;
    case hlgbuLoginmode:
        group.Loginmode = static_cast<THLLoginMode>(Integer(row, "Loginmode"));
        group.groupby = std::to_string(group.Loginmode);
        group.groupbytext = HLGetLoginmodetext(group.Loginmode);
        return group.groupby;
    case hlgbuSecuritylevel:
        group.SecurityLevel = Integer(row, "SecurityLevel");
        group.groupby = std::to_string(group.SecurityLevel);
        group.groupbytext = HLGetSecuritytext(group.SecurityLevel);
        return group.groupby;
    case hlgbuAccessmode:
        // The mode is held in one byte. to_string widens it to int, so the key for mode 1 is the
        // digit "1" and not a control character.
        group.Accessmode = static_cast<std::uint8_t>(Integer(row, "accessmode"));
        group.groupby = std::to_string(group.Accessmode);
        group.groupbytext =
            HLGetAccessmodeText(group.Accessmode, fList.Env.ProjecttimeModule && fList.Env.WorktimeModule);
        return group.groupby;
    case hlgbuDepartment: {
        const std::string name = HLBuildDepartmentname(Text(row, "sitename"), Text(row, "departmentname"), "");
        const std::string key = name.empty() ? "< ohne Abteilung >" : name;
        group.groupby = key;
        group.groupbytext = emptyNr("department_nr") || name.empty() ? "< ohne Abteilung >" : name;
        return key;
    }
    case hlgbuCompanysite: {
        const std::string name = Text(row, "sitename");
        const std::string key = name.empty() ? "< ohne Standort >" : name;
        const std::string trimmed = TrimBlanks(name);
        group.groupby = key;
        group.groupbytext = emptyNr("companysite_nr") || trimmed.empty() ? "< ohne Standort >" : trimmed;
        return key;
    }
    default:
        // Without grouping AddItem ignores this key and puts the user directly under the root.
        return std::string();
    }
}

// For a full read the rows must come ordered by group: only the last group is remembered, so the
// keys A, B, A would make three group rows. With singleItem the order does not matter, as the
// whole tree is searched for the group.
THLTreeNode* THLUsersTreeBuilder::AddItem(THLDataSet& row, bool singleItem) {
    // Must come before the first read, because Text, Integer and Float all look the column up
    // through fColumns.
    fColumns.Resolve(row);
    const std::string userNr = Text(row, "user_nr");
    // Only a single update looks for an existing node. In a full read every call adds a row, so a
    // user delivered once per group appears under each of them.
    THLTreeNode* existing = singleItem ? fNodes.Find(userNr) : nullptr;
    TUserRec group;
    const std::string key = GroupKey(row, group);
    const bool grouped = fList.GroupBy() != hlgbuNone;
    if (singleItem && grouped) {
        // The group row of the key among the loaded ones; none: the next step makes it.
        fGroupNode = nullptr;
        for (THLTreeNode* node : fNodes.All()) {
            const TUserRec* rec = HLUserRecOf(node);
            // The kind is tested as well because user rows and the all-users row have an empty
            // groupby and would otherwise match an empty key.
            if (rec && rec->groupby == key &&
                (rec->nodetype == ntuWorkgroup || rec->nodetype == ntuUsergroup || rec->nodetype == ntuMastergroup)) {
                fGroupNode = node;
                break;
            }
        }
        // Clearing the flag when nothing was found forces the next step to create the group. A
        // remembered equal key would otherwise skip that step and leave the user under the root.
        fHasGroupKey = fGroupNode != nullptr;
        fGroupKey = fHasGroupKey ? key : std::string();
    }
    // The flag separates "no group yet" from a group whose key is empty. Comparing the keys alone
    // would treat a first empty key as already present, as fGroupKey also starts empty.
    if (grouped && (!fHasGroupKey || key != fGroupKey)) {
        // A group row is keyed by its group value, so that its expansion is kept over reads and stored.
        fGroupNode = fNodes.Root().Add({}, group.groupby);
        fGroupNode->Kind = group.nodetype;
        fGroupNode->Record = group;
        fGroupKey = key;
        fHasGroupKey = true;
    }
    if (!grouped) fGroupNode = nullptr;

    THLTreeNode* node = existing;
    THLTreeNode& parent = fGroupNode ? *fGroupNode : fNodes.Root();
    if (node) {
        // A row whose group has not changed stays where it is; only a different parent causes a
        // move.
        if (node->Parent.get() != &parent) HLMoveNodeTo(fNodes, *node, parent);
    } else {
        node = parent.Add({}, userNr);
    }

    // The record is built afresh and replaces the old one completely. Fields not filled here, such
    // as the comment and the lines of the assignment checks, return to their defaults on an update
    // and have to be set after this call.
    TUserRec rec;
    rec.nodetype = ntuUser;
    rec.user_nr = userNr;
    rec.Active = Integer(row, "active") != 0;
    rec.admin = Integer(row, "admin") != 0;
    rec.IsLoggedIn = Integer(row, "IsLoggedIn") != 0;
    rec.LastLogin = fColumns.Has("LastLogin") ? fColumns.DateTime(row, "LastLogin") : 0;
    rec.persnr = Integer(row, "persnr");
    rec.username = Text(row, "shortcut");
    rec.firstname = Text(row, "firstname");
    rec.lastname = Text(row, "lastname");
    rec.nickname = Text(row, "nickname");
    rec.title = Text(row, "title");
    rec.SecurityLevel = Integer(row, "SecurityLevel");
    rec.Loginmode = static_cast<THLLoginMode>(Integer(row, "Loginmode"));
    rec.Accessmode = static_cast<std::uint8_t>(Integer(row, "accessmode"));
    rec.applicationversion = Text(row, "applicationversion");
    // The maximum grows with each row, so it is final only after the last one. Outdated versions
    // should be judged with ApplicationVersionMax after the read, not during it.
    if (rec.applicationversion > fVersionMax) fVersionMax = rec.applicationversion;
    rec.email = Text(row, "email");
    rec.costcenter = Text(row, "costcenter");
    rec.HoursPerDay = static_cast<float>(Float(row, "HoursDay"));
    rec.PlannedHoursPerDay = static_cast<float>(Float(row, "HoursDayPlan"));
    rec.DaysPerWeek = static_cast<float>(Float(row, "DaysWeek"));
    rec.MainWorkgroup_Nr = Text(row, "mainworkgroup_nr");
    // The name is looked up only for a set number. Otherwise it stays empty, which the cell shows
    // as "< ohne >" and the style may mark.
    if (!rec.MainWorkgroup_Nr.empty())
        rec.MainWorkgroupname = fServices.WorkgroupName(fList, fConnection, rec.MainWorkgroup_Nr);
    rec.pricegroup_nr = Text(row, "pricegroup_nr");
    if (!rec.pricegroup_nr.empty())
        rec.pricegroupname = fServices.PricegroupName(fList, fConnection, rec.pricegroup_nr);
    rec.HasCTI = Integer(row, "HasCTI") == 1;
    rec.HasReporting = Integer(row, "HasReporting") == 1;
    rec.HasOutlook = Integer(row, "HasOutlook") == 1;
    rec.cardnumber = Text(row, "cardnumber");
    rec.date_created = fColumns.Has("date_created") ? fColumns.DateTime(row, "date_created") : 0;
    // Mode 0 allows both kinds of time, 1 only project time and 2 only work time. A statement
    // without the accessmode column reads as 0 and so sets both flags.
    rec.HasWorktime = rec.Accessmode == 0 || rec.Accessmode == 2;
    rec.HasProjecttime = rec.Accessmode == 0 || rec.Accessmode == 1;
    std::string extensions;
    // Joins the names of the modules switched on with a comma and no blank: telephony and Outlook
    // without reporting give "Telefonie,Outlookmodul".
    for (const auto& [on, name] : {std::pair{rec.HasCTI, "Telefonie"}, std::pair{rec.HasReporting, "Reporting"},
                                   std::pair{rec.HasOutlook, "Outlookmodul"}})
        if (on) extensions += (extensions.empty() ? "" : ",") + std::string(name);
    rec.extensions = extensions;
    // The signed-in user's own row keeps its real name. For the others the number is fetched once
    // and passed to all three names; this has to happen before the record is stored in the node.
    if (fList.Env.UserAnonymisation && userNr != fList.User().UserNr) {
        const int n = fServices.AnonymousNumber();
        rec.username = HLGetAnonymousUsername("USER", n);
        rec.firstname = HLGetAnonymousUsername("Vorname", n);
        rec.lastname = HLGetAnonymousUsername("Nachname", n);
    }
    // The filter holds user numbers, so a user chosen there gets the check mark again when the
    // tree is rebuilt.
    if (std::find(fList.FilterGUIDS.begin(), fList.FilterGUIDS.end(), userNr) != fList.FilterGUIDS.end())
        node->CheckState = csCheckedNormal;
    node->Kind = ntuUser;
    node->Record = rec;
    return node;
}

// Can be repeated after any change, since all counts except those on user rows are first set to
// zero. Each user then adds one to at most two ancestors, stopping below the root: three users in
// one group give it 3, and users directly under the root count nowhere.
void HLUsersUpdateGroupCounts(THLTreeNodes& nodes) {
    const std::vector<THLTreeNode*> all = nodes.All();
    for (THLTreeNode* node : all)
        if (TUserRec* rec = HLUserRecOf(node); rec && rec->nodetype != ntuUser) rec->totalcount = 0;
    for (THLTreeNode* node : all) {
        const TUserRec* rec = HLUserRecOf(node);
        if (!rec || rec->nodetype != ntuUser) continue;
        THLTreeNode* parent = node->Parent.get();
        for (int level = 0; level < 2 && parent && parent != &nodes.Root(); ++level) {
            if (TUserRec* p = HLUserRecOf(parent)) ++p->totalcount;
            parent = parent->Parent.get();
        }
    }
}

// The order of the tests matters: the all-users row and group rows are answered first, so the
// switch sees only user data. Captions go into the first visible column, so they stay readable
// when columns are hidden or moved.
std::string HLUsersCellText(const TUserRec& rec, int column, const THLUsersCellContext& ctx) {
    const auto orBlank = [](const std::string& text) { return text.empty() ? std::string(" ") : text; };
    if (rec.nodetype == ntuAllUsers)
        return column == ctx.FirstVisibleColumn ? "< " + TranslateBusinessTerms("Alle Mitarbeiter") + " >" : "";
    if (IsGroupRow(rec)) {
        if (column != ctx.FirstVisibleColumn) return " ";
        return orBlank(rec.nodetype == ntuMastergroup ? rec.groupbytext : rec.groupby);
    }
    switch (column) {
    case vtcuPersNr:
        return rec.persnr > 0 ? std::to_string(rec.persnr) : " ";
    case vtcuLastname:
        return orBlank(rec.lastname);
    case vtcuFirstname:
        return orBlank(rec.firstname);
    case vtcuUsername:
        return orBlank(rec.username);
    case vtcuCostcenter:
        return orBlank(rec.costcenter);
    case vtcuEmail:
        return orBlank(rec.email);
    case vtcuExtensions:
        return orBlank(rec.extensions);
    case vtcuApplicationVersion:
        return orBlank(rec.applicationversion);
    case vtcuTitle:
        return orBlank(rec.title);
    case vtcuNickname:
        return orBlank(rec.nickname);
    case vtcuPricegroup:
        return orBlank(rec.pricegroupname);
    case vtcuCardnumber:
        return orBlank(rec.cardnumber);
    case vtcuAdmin:
        return rec.admin ? "J" : " ";
    case vtcuActive:
        return BuiltInAdmin(rec.user_nr) ? "-" : (rec.Active ? "J" : "N");
    case vtcuIsLoggedIn:
        return rec.IsLoggedIn ? "J" : " ";
    case vtcuLastLogin:
        // A value of 0 stands for no login and prints as a blank instead of a date.
        return rec.LastLogin == 0 ? " " : DateTimeToStr(rec.LastLogin, ctx.Format);
    case vtcuSecurityLevel:
        return orBlank(HLGetSecuritytext(rec.SecurityLevel));
    case vtcuLoginmode:
        return orBlank(HLGetLoginmodetext(rec.Loginmode));
    case vtcuHoursPerDay:
        return Format("%.2f", static_cast<double>(rec.HoursPerDay));
    case vtcuHoursPerDayPlanned:
        return Format("%.2f", static_cast<double>(rec.PlannedHoursPerDay));
    case vtcuDaysPerWeek:
        return Format("%.2f", static_cast<double>(rec.DaysPerWeek));
    case vtcuMainWorkgroup:
        return rec.MainWorkgroupname.empty() ? "< ohne >" : rec.MainWorkgroupname;
    case vtcuDateCreated:
        return rec.date_created == 0 ? " " : DateToStr(rec.date_created, ctx.Format);
    case vtcuAccessmode:
        return orBlank(HLGetAccessmodeText(rec.Accessmode, ctx.BothModules));
    default:
        return " ";
    }
}

// Only groups of the master kind carry the count, for example "/ 12"; workgroup and user group
// rows get an empty text although their totals are counted too.
std::string HLUsersStaticText(const TUserRec& rec, int column, const THLUsersCellContext& ctx) {
    if (rec.nodetype != ntuMastergroup || column != ctx.FirstVisibleColumn) return std::string();
    return "/ " + std::to_string(rec.totalcount);
}

// Sizes both text lists anew for every node with a record, so the indexes up to
// kHLUsersColumnCount are valid and no old text remains. The texts are copies: after a change to a
// record or to the first visible column this has to run again.
void HLUsersFillTexts(THLTreeNodes& nodes, const THLUsersCellContext& ctx) {
    for (THLTreeNode* node : nodes.All()) {
        const TUserRec* rec = HLUserRecOf(node);
        if (!rec) continue;
        node->Values.assign(kHLUsersColumnCount, std::string());
        node->StaticTexts.assign(kHLUsersColumnCount, std::string());
        for (int c = 0; c < kHLUsersColumnCount; ++c) {
            node->Values[c] = HLUsersCellText(*rec, c, ctx);
            node->StaticTexts[c] = HLUsersStaticText(*rec, c, ctx);
        }
    }
}

int HLUsersCompare(const TUserRec& a, const TUserRec& b, int column, int direction) {
    const bool allA = a.nodetype == ntuAllUsers, allB = b.nodetype == ntuAllUsers;
    if (allA != allB) {
        // With direction 1 and only a being the all-users row, the answer is 1; the caller's
        // reversal makes it -1 and the row stays on top.
        const int first = allA ? -1 : 1;
        return direction == 1 ? -first : first;
    }
    // Texts are compared by the user's locale instead of by bytes.
    const auto text = [](const std::string& x, const std::string& y) { return HLCompareTextUserLocale(x, y); };
    switch (column) {
    case vtcuLastname:
        return text(a.lastname, b.lastname);
    case vtcuFirstname:
        return text(a.firstname, b.firstname);
    case vtcuUsername:
        return text(a.username, b.username);
    case vtcuCostcenter:
        return text(a.costcenter, b.costcenter);
    case vtcuEmail:
        return text(a.email, b.email);
    case vtcuMainWorkgroup:
        return text(a.MainWorkgroupname, b.MainWorkgroupname);
    case vtcuExtensions:
        return text(a.extensions, b.extensions);
    case vtcuApplicationVersion:
        return text(a.applicationversion, b.applicationversion);
    case vtcuPricegroup:
        return text(a.pricegroupname, b.pricegroupname);
    case vtcuCardnumber:
        return text(a.cardnumber, b.cardnumber);
    case vtcuAdmin:
        return Sign(static_cast<double>(a.admin) - b.admin);
    case vtcuActive:
        return Sign(static_cast<double>(a.Active) - b.Active);
    case vtcuLastLogin:
        return Sign(a.LastLogin - b.LastLogin);
    case vtcuSecurityLevel:
        return Sign(a.SecurityLevel - b.SecurityLevel);
    case vtcuLoginmode:
        return Sign(static_cast<int>(a.Loginmode) - static_cast<int>(b.Loginmode));
    case vtcuHoursPerDay:
        return Sign(static_cast<double>(a.HoursPerDay) - b.HoursPerDay);
    case vtcuHoursPerDayPlanned:
        return Sign(static_cast<double>(a.PlannedHoursPerDay) - b.PlannedHoursPerDay);
    case vtcuDaysPerWeek:
        return Sign(static_cast<double>(a.DaysPerWeek) - b.DaysPerWeek);
    case vtcuDateCreated:
        return Sign(a.date_created - b.date_created);
    case vtcuAccessmode:
        return Sign(static_cast<double>(a.Accessmode) - b.Accessmode);
    default:
        // Columns without a case of their own, such as title, nickname and the logged-in mark, are
        // ordered by personnel number.
        return Sign(a.persnr - b.persnr);
    }
}

// The comparison is strict, so a user on the highest version is not outdated, and neither is one
// without a recorded version.
bool HLUsersVersionOutdated(const TUserRec& rec, const std::string& versionMax) {
    return !rec.applicationversion.empty() && rec.applicationversion < versionMax;
}

std::string HLUsersHint(const TUserRec& rec, bool adminHints, const std::string& versionMax) {
    std::string hint = rec.nodecomment;
    if (adminHints) {
        if (HLUsersVersionOutdated(rec, versionMax))
            hint = Format("Der Mitarbeiter hat nicht die neueste Programmversion installiert bzw. hat sich noch "
                          "nicht mit der neuesten Version angemeldet.\r\nVorhanden Version %s.\r\nBenötigt Version "
                          "%s.",
                          rec.applicationversion, versionMax);
        const auto addLines = [&hint](const std::string& lines, const char* format) {
            if (lines.empty()) return;
            // The blank line separates blocks and is left out when the block is the first text of
            // the hint.
            if (!hint.empty()) hint += "\r\n\r\n";
            hint += Format(format, LineCount(lines)) + "\r\n" + lines;
        };
        addLines(rec.AssignedProjectsNotvisibleInWorkgroups,
                 "%d Projektzuordnungen sind nicht im Sichtbarkeitsbereich der Arbeitsgruppen des Mitarbeiters:");
        addLines(rec.ProjectsInchargeWithoutUserproject,
                 "%d Projektzuordnungen sind trotz Projektverantwortung nicht vorhanden:");
    }
    // The cut comes last, so it limits the joined text and also a long comment shown without
    // administrator hints.
    return TruncateText(hint, 1000);
}

// Later rules overwrite earlier ones, so their order is the priority: the red of a contradicting
// assignment wins over the grey of an inactive user. All-users and group rows return early and
// never get a checked background, drop-down or picture.
THLCellStyle HLUsersCellStyle(const THLTreeNode& node, int column, const THLUsersLookContext& ctx) {
    THLCellStyle style;
    const TUserRec* rec = HLUserRecOf(&node);
    if (!rec) return style;
    if (rec->nodetype == ntuAllUsers) {
        style.FontStyle = THLFontStyles{fsBold};
        return style;
    }
    if (IsGroupRow(*rec)) {
        style.FontColor = kHLUsersGroupColor;
        style.FontStyle = THLFontStyles{fsBold};
        return style;
    }
    if (!rec->Active || BuiltInAdmin(rec->user_nr))
        style.FontColor = node.Selected ? kHLUsersSelectedInactiveColor : kHLUsersInactiveColor;
    if (column == vtcuLastLogin && rec->IsLoggedIn) style.FontStyle = THLFontStyles{fsBold};
    if (ctx.AdminHints &&
        (!rec->AssignedProjectsNotvisibleInWorkgroups.empty() || !rec->ProjectsInchargeWithoutUserproject.empty()))
        style.FontColor = kHLUsersMarkedColor;
    // Marks the "< ohne >" cell, but only while workgroups are in use, and without needing the
    // administrator hints.
    if (column == vtcuMainWorkgroup && rec->MainWorkgroupname.empty() && ctx.WorkgroupsActive)
        style.FontColor = kHLUsersMarkedColor;
    if (node.CheckState == csCheckedNormal) {
        style.Background = kHLUsersCheckedColor;
        style.BackgroundOpacity = 145;
    }
    // The drop-down appears only on the focused row of an editable list with cell menus, in the
    // two columns named here.
    if (node.Focused && !ctx.ReadOnly && ctx.CellMenus && (column == vtcuMainWorkgroup || column == vtcuPricegroup))
        style.DropDown = true;
    if (ctx.AdminHints && (column == vtcuLastname || column == vtcuApplicationVersion) &&
        HLUsersVersionOutdated(*rec, ctx.VersionMax))
        style.ImageIndex = 131;
    return style;
}

std::string HLUsersTreeDump(const THLTreeNodes& nodes) {
    std::string out;
    // Held in a std::function so that the lambda can call itself for the children. A node without
    // a record is skipped together with everything below it.
    const std::function<void(const THLTreeNode&, int)> walk = [&](const THLTreeNode& parent, int depth) {
        for (const auto& child : parent.Children) {
            const TUserRec* rec = HLUserRecOf(child.get());
            if (!rec) continue;
            // Indexed by the numeric value of the node type, so the letters must stay in the order
            // of the enumerators, and a new kind needs a letter here. A group with three users may
            // print as "W Vertrieb /3", with "  U Meier" one level below.
            static const char kinds[] = {'U', 'W', 'G', 'M', 'A'};
            out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + kinds[rec->nodetype] + " ";
            if (rec->nodetype == ntuUser)
                out += rec->lastname;
            else if (IsGroupRow(*rec))
                out += (rec->nodetype == ntuMastergroup ? rec->groupbytext : rec->groupby) + " /" +
                       std::to_string(rec->totalcount);
            out += "\n";
            walk(*child, depth + 1);
        }
    };
    walk(nodes.Root(), 0);
    return out;
}

} // namespace hl
