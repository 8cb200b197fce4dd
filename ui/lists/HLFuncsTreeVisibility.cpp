/*
 * Works out whose records a list may show and how the visibility toolbar presents that choice. The
 * queries about the user run once, in the functions that fill THLVisibilityFacts; the rules after
 * them decide from rights and facts passed in as values, without a connection. There are two sets
 * of rules, one for the list base and its menu, one for the toolbar presenter, and they differ in
 * how they read an empty right. A presenter needs its object type first, then its buttons, then
 * the stored settings, because each step reads what the one before it set. The mode it keeps is
 * only a wish: it is checked against the facts whenever it is asked for.
 */
#include "ui/lists/HLFuncsTreeVisibility.h"

#include "core/HLFuncsTranslate.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"

namespace hl {

// Runs the in-charge queries on the given connection and copies the user into the result, so the
// later rules can test rights through Holds without going back to the source object.
THLVisibilityFacts HLVisibilityFactsOf(const THLDesktopUser& user, THLADConnection* connection) {
    THLVisibilityFacts facts;
    facts.User = user;
    const THLUserContext& context = user.Context();
    facts.WorkgroupsActive = HLWorkgroupsActive(context.Settings);
    facts.LeadsWorkgroup = HLUserIsInChargeOfWorkgroup(context, connection);
    facts.LeadsProject = HLUserIsInChargeOfProject(context, connection);
    facts.SupervisesEmployees = HLUserIsInChargeOfEmployee(context, connection);
    facts.SupervisesVacationRequests = HLUserIsInChargeOfVacationRequests(context, connection);
    facts.IsAdmin = HLIsAdminUser(context);
    // Without active workgroups both name lists stay empty and their queries are saved. The two
    // calls differ only in the fifth argument, which is true for the workgroups the user leads.
    if (facts.WorkgroupsActive) {
        facts.WorkgroupNames = HLGetUserWorkgroupnames(context, context.UserNr, false, true, false, false, connection);
        if (facts.LeadsWorkgroup)
            facts.LedWorkgroupNames =
                HLGetUserWorkgroupnames(context, context.UserNr, false, true, true, false, connection);
    }
    return facts;
}

// Both context helpers are also called with a null context, so they have to keep accepting one.
// The connection is resolved first and then serves all the queries.
THLVisibilityFacts HLVisibilityFactsOfContext(const THLDesktopContext* context, THLADConnection* connection) {
    THLADConnection* c = HLContextConnection(context, connection);
    return HLVisibilityFactsOf(context ? context->User : THLDesktopUser(HLContextUser(context)), c);
}

// The in-charge rights left empty here mean different things later: HLListVisibilityModeOpen then
// asks only whether the user leads something, while HLListVisibilityMenuOffers does not offer
// those modes at all.
THLVisibilityRights HLListDefaultVisibilityRights() {
    THLVisibilityRights rights;
    rights.All = hlrights::SeeProjectsOfCompany;
    rights.Workgroup = hlrights::SeeProjectsOfAssignedWorkgroups;
    return rights;
}

namespace {

// One of the two leader rights is enough. An empty right does not count as held, because Holds
// rejects it before asking the user.
bool HoldsWorkgroupLeader(const THLVisibilityRights& r, const THLVisibilityFacts& f) {
    return f.Holds(r.InChargeOfWorkgroupUsers) || f.Holds(r.InChargeOfWorkgroupProjects);
}
// Tells "no leader right is configured" apart from "configured but not held"; HoldsWorkgroupLeader
// answers false in both cases, yet only the second may close the mode.
bool WorkgroupLeaderRightSet(const THLVisibilityRights& r) {
    return !r.InChargeOfWorkgroupUsers.empty() || !r.InChargeOfWorkgroupProjects.empty();
}

} // namespace

// An empty right means no restriction here, so a mode closes for lack of a right only where one is
// configured. The facts about leading and active workgroups must hold in either case. Values
// without a case, such as hlvmNotInitialized, are closed.
bool HLListVisibilityModeOpen(TqdHLVisibilityMode mode, const THLVisibilityRights& r, const THLVisibilityFacts& f) {
    switch (mode) {
    case hlvmAll:
        // The all and workgroup rights restrict only as a pair. With All set but not held and
        // Workgroup empty, the mode is still open; with both set, the user must hold All.
        return r.All.empty() || r.Workgroup.empty() || f.Holds(r.All);
    case hlvmInChargeOfWorkgroup:
        // Leading a workgroup is required first; after that either no leader right is configured
        // or the user holds one of the two.
        return f.LeadsWorkgroup && f.WorkgroupsActive && (!WorkgroupLeaderRightSet(r) || HoldsWorkgroupLeader(r, f));
    case hlvmWorkgroup:
        return f.WorkgroupsActive && (r.All.empty() || r.Workgroup.empty() || f.Holds(r.Workgroup));
    case hlvmInChargeOfProject:
        return f.LeadsProject && (r.InChargeOfProject.empty() || f.Holds(r.InChargeOfProject));
    case hlvmInChargeOfEmployee:
        // Only supervising employees counts here; supervising vacation requests alone opens the
        // mode in neither this check nor the default mode built on it.
        return f.SupervisesEmployees && (r.InChargeOfEmployee.empty() || f.Holds(r.InChargeOfEmployee));
    case hlvmOwn:
        return true;
    default:
        return false;
    }
}

// The order of the list is the priority. Example: both rights set, the user holds only Workgroup,
// leads nothing and workgroups are active: all fails, workgroup leader fails, and hlvmWorkgroup is
// returned. With an empty All right the loop already ends at hlvmAll.
TqdHLVisibilityMode HLListDefaultVisibilityMode(const THLVisibilityRights& rights, const THLVisibilityFacts& facts) {
    for (TqdHLVisibilityMode mode :
         {hlvmAll, hlvmInChargeOfWorkgroup, hlvmWorkgroup, hlvmInChargeOfProject, hlvmInChargeOfEmployee})
        if (HLListVisibilityModeOpen(mode, rights, facts)) return mode;
    // Own needs no test, since HLListVisibilityModeOpen answers true for it whatever the rights
    // and facts are.
    return hlvmOwn;
}

// Stricter than HLListVisibilityModeOpen: an empty right hides the command instead of freeing it.
// A project leader in a list with the default rights therefore has the project mode open, but does
// not find it in the menu.
bool HLListVisibilityMenuOffers(TqdHLVisibilityMode mode, const THLVisibilityRights& r, const THLVisibilityFacts& f) {
    switch (mode) {
    case hlvmAll:
        return f.Holds(r.All);
    case hlvmWorkgroup:
        return f.Holds(r.Workgroup) && f.WorkgroupsActive;
    case hlvmInChargeOfWorkgroup:
        return HoldsWorkgroupLeader(r, f) && f.LeadsWorkgroup && f.WorkgroupsActive;
    case hlvmInChargeOfProject:
        return f.Holds(r.InChargeOfProject) && f.LeadsProject;
    case hlvmInChargeOfEmployee:
        return f.Holds(r.InChargeOfEmployee) && (f.SupervisesEmployees || f.SupervisesVacationRequests);
    case hlvmOwn:
        return true;
    default:
        return false;
    }
}

// Looks at rights only, not at whether the user leads anything or workgroups are active. The
// button can thus appear for a user whose menu offers little more than own.
bool HLIsVisibilityFilterButtonVisible(TqdHLTreeOptions options, const THLVisibilityRights& r,
                                       const THLVisibilityFacts& f) {
    if (!options.Contains(hlopShowFilterVisibility)) return false;
    return f.Holds(r.All) || f.Holds(r.Workgroup) || f.Holds(r.InChargeOfProject) || f.Holds(r.InChargeOfEmployee) ||
           HoldsWorkgroupLeader(r, f) || f.IsAdmin;
}

// The default branch serves hlvmOwn and also hlvmNotInitialized, so a mode not yet set reads as
// "Nur Eigene".
std::string HLVisibilityModeCaption(TqdHLVisibilityMode mode) {
    switch (mode) {
    case hlvmInChargeOfWorkgroup:
        return TranslateBusinessTerms("Arbeitsgruppenleiter");
    case hlvmInChargeOfEmployee:
        return TranslateBusinessTerms("Vorgesetzter");
    case hlvmInChargeOfProject:
        return TranslateBusinessTerms("Projektleiter");
    case hlvmWorkgroup:
        return TranslateBusinessTerms("Arbeitsgruppen");
    case hlvmAll:
        return TranslateBusinessTerms("Alle anzeigen");
    default:
        return TranslateBusinessTerms("Nur Eigene");
    }
}

int HLVisibilityButtonImage(TqdHLVisibilityMode mode) {
    return mode == hlvmAll ? 232 : 233;
}

// --- the visibility toolbar -------------------------------------------------------------------------------------

THLVisibilityRights HLVisibilityRightsOfObjectType(TqdHLObjectType type) {
    // all, workgroup, project leader, workgroup-leader users, workgroup-leader projects, supervisor
    static const std::array<std::array<const char*, 6>, 11> table = {{
        {"{A7668ECE-1613-4022-9A9C-0018AC108697}", "{725BEECE-DEFB-46E0-B765-1A60898389C9}",
         "{B7D5D86C-64EE-495B-B3C9-06225AC2C998}", "{3C702241-D40E-49C0-808C-06E535AC7110}",
         "{B3F945EF-B288-410B-97D6-41E850E7185B}", ""},
        {"{A7668ECE-1613-4022-9A9C-0018AC108697}", "{725BEECE-DEFB-46E0-B765-1A60898389C9}",
         "{B7D5D86C-64EE-495B-B3C9-06225AC2C998}", "{3C702241-D40E-49C0-808C-06E535AC7110}",
         "{B3F945EF-B288-410B-97D6-41E850E7185B}", ""},
        {"{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}", "{85A43101-D60E-4B08-A996-ABC35DB9455E}",
         "{0CE26B79-C09D-4AD6-ABF3-45B8D33A41A8}", "{B1BBCAB7-B373-453E-BB8B-E89444225E91}", "",
         "{B9735C0F-372D-41DA-B224-2D7441985E65}"},
        {"{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}", "{1DB4BDCD-AD9A-4736-9F10-390AD11443B9}",
         "{530BA599-4406-4B51-9CBB-F9B3BEAEC79E}", "{67EC9708-9AFC-4851-B348-FE2F0A55D85F}",
         "{A923689F-87B6-4985-B0B4-4E4AA9055239}", ""},
        {"{7295AB51-6E7F-4475-9530-99D830C8A10F}", "{D623E27E-5BA6-47FD-9F90-BAB956B26858}",
         "{F58285A4-BA16-475F-AB83-10CE1E652536}", "{3C6B063F-DBB3-47B4-A92A-21BCD1980743}",
         "{708CF960-F7DD-45EF-BD7F-861090A912F0}", ""},
        {"{FF458781-83B3-48EB-9E93-B6057BE6A808}", "{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}",
         "{CF9D0FC8-2AB6-40F1-806D-2EE29AF2C02D}", "{6EF89218-D098-47B6-8271-E4C0ADCC9F53}",
         "{95DEC90E-D490-43FF-885A-68C0E677E6B4}", ""},
        {"{50969E0C-304E-42B1-B635-7643D6DD6F9F}", "{2D23FECF-1345-4F3F-9921-D66C5CF60220}",
         "{B42D400D-6B7E-43B3-B488-7CFBE65EE5D8}", "{0E0FE194-04F6-4A7D-BDE9-33703B3FF5A9}",
         "{6FAF8738-B309-454B-BE1C-039F4EEA467C}", ""},
        {"{A402CB0A-8608-4F39-9E64-854B5C5D87B2}", "{4EE64B4C-5DD3-4D68-9CF9-E26B7EB140E7}", "",
         "{F9B4E454-D628-4E23-A735-1265071480A5}", "", "{5CD1E606-7E1E-4FE5-B39A-DAC93871085D}"},
        {"{D32384F4-C9E6-4D19-A42A-14325FC0CBF5}", "{ED03775F-78A9-404C-A8C9-6226F0380004}", "",
         "{7C29607D-EB1E-43CF-996A-8339C1F75895}", "", "{756C39AF-5FE2-4280-8662-2A9251EE2147}"},
        {"{5CC41C22-7DC2-450C-9FC3-42D7D70C4A7C}", "{1189EC6D-C544-4BE7-A5A7-CE4F33CBB5AB}", "",
         "{610AB39D-FFC7-4D9A-A6AE-A45128657D7C}", "", "{65550F34-1863-4B27-A2CC-E8D54E36ABF8}"},
        {"{8379B979-2CD7-4DA4-A9CD-B69900874013}", "{E3DCBFFC-D87E-40CA-8A85-E9038DDEAF17}", "",
         "{D9CE9C3A-D47D-4B7D-ADF8-74E78D26159C}", "", "{E1876172-9A27-44D0-8C07-BCD929F544AD}"},
    }};
    // The rows follow the order of TqdHLObjectType and the columns the order of the assignments
    // below, so a new object type needs its row at the matching place and a new upper bound. A
    // value beyond the last type uses the hlotCustom row. An empty cell means no right is
    // configured, which ButtonVisible takes as unrestricted for the in-charge buttons.
    const auto& row = table[type <= hlotVacationRequests ? type : hlotCustom];
    THLVisibilityRights r;
    r.All = row[0];
    r.Workgroup = row[1];
    r.InChargeOfProject = row[2];
    r.InChargeOfWorkgroupUsers = row[3];
    r.InChargeOfWorkgroupProjects = row[4];
    r.InChargeOfEmployee = row[5];
    return r;
}

// Both arrays are indexed by the object type and must keep the order and length of
// TqdHLObjectType.
std::string HLVisibilityButtonCaption(TqdHLShowVisibilityButton button, TqdHLObjectType type) {
    static const char* const all[] = {"Alle",
                                      "Alle Projekte",
                                      "Alle Mitarbeiter",
                                      "Alle Zeiten",
                                      "Alle Kunden",
                                      "Alle Aufgaben",
                                      "Alle Leistungen",
                                      "Alle Zeiten",
                                      "Alle Abwesenheiten",
                                      "Alle Beschäftigungen",
                                      "Alle Urlaubsanträge"};
    static const char* const own[] = {
        "Nur Eigene",           "Zugeordnete Projekte",   "Eigenen Mitarbeiter anzeigen", "Eigene Zeiten",
        "Zugeordnete Kunden",   "Nur eigene Aufgaben",    "Nur eigene Leistungen",        "Eigene Zeiten",
        "Eigene Abwesenheiten", "Eigene Beschäftigungen", "Eigene Urlaubsanträge"};
    // Keeps the index inside the arrays: a type past hlotVacationRequests gets the captions of
    // hlotCustom.
    const std::size_t t = type <= hlotVacationRequests ? type : hlotCustom;
    std::string caption;
    switch (button) {
    case hltbAll:
        caption = all[t];
        break;
    case hltbOwn:
        caption = own[t];
        break;
    case hltbWorkgroup:
        caption = type == hlotUser                             ? "Mitarbeiter der Arbeitsgruppen"
                  : type == hlotTimes || type == hlotWorkTimes ? "Zeiten der Arbeitsgruppen"
                  : type == hlotTodo                           ? "Aufgaben der Arbeitsgruppen"
                  : type == hlotProjectItem                    ? "Leistungen der Arbeitsgruppen"
                                                               : "Arbeitsgruppen";
        break;
    case hltbInChargeOfWorkgroup:
        caption = "Arbeitsgruppenleiter";
        break;
    case hltbInChargeOfProject:
        // Relies on the enum order: hlotCustom to hlotProjectItem have a project leader caption,
        // hlotWorkTimes and the later types get an empty one. The hint function gives project
        // leader hints to the same seven types.
        caption = type <= hlotProjectItem ? "Projektleiter" : "";
        break;
    case hltbInChargeOfEmployee:
        caption = "Vorgesetzter";
        break;
    }
    return TranslateBusinessTerms(caption);
}

// A combination of button and type without a text leaves the hint empty. The names come from the
// facts, so the hint is only as current as they are.
std::string HLVisibilityButtonHint(TqdHLShowVisibilityButton button, TqdHLObjectType type,
                                   const THLVisibilityFacts& facts) {
    static const char* const plural[] = {"Datensätze",    "Projekte",        "Mitarbeiter",   "Datensätze",
                                         "Kunden",        "Aufgaben",        "Leistungen",    "Erfasste Zeiten",
                                         "Abwesenheiten", "Beschäftigungen", "Urlaubsanträge"};
    const std::size_t t = type <= hlotVacationRequests ? type : hlotCustom;
    const std::string word = plural[t];
    // Built ahead of the switch because two buttons use it: the workgroup leader button as its
    // whole hint, the workgroup button as an addition for users who lead one.
    const std::string led = Format("Zeigt %s aus Arbeitsgruppen an für die Sie verantwortlich sind: ", word) + "\n" +
                            facts.LedWorkgroupNames;
    std::string hint;
    switch (button) {
    case hltbAll:
        hint = Format("Zeigt alle %s des Unternehmens an", word);
        break;
    case hltbWorkgroup:
        // Example for hlotTodo: "Aufgaben folgender Arbeitsgruppen anzeigen: ", then the workgroup
        // names from the next line on, and for a workgroup leader a blank line and the led
        // workgroups.
        hint = type == hlotProject ? "Zeigt Projekte an die sich in den Arbeitsgruppen des angemeldeten Mitarbeiters "
                                     "befinden"
                                   : Format("%s folgender Arbeitsgruppen anzeigen: ", word);
        hint += "\n" + facts.WorkgroupNames;
        if (facts.LeadsWorkgroup) hint += "\n\n" + led;
        break;
    case hltbInChargeOfWorkgroup:
        hint = led;
        break;
    case hltbInChargeOfProject:
        switch (type) {
        case hlotUser:
            hint = "Zeigt Mitarbeiter an die an Projekten unter ihrer Verantwortung arbeiten.";
            break;
        case hlotProject:
            hint = "Zeigt alle Projekte an für die Sie verantwortlich sind.";
            break;
        case hlotTimes:
            hint = "Zeigt die Zeiten aller projektzugehörigen Mitarbeiter an.";
            break;
        case hlotCustom:
        case hlotClients:
        case hlotTodo:
        case hlotProjectItem:
            hint = Format("Zeigt alle %s für die Sie projektverantwortlich sind.", word);
            break;
        default:
            break;
        }
        break;
    case hltbInChargeOfEmployee:
        // The types not listed, among them hlotProject, hlotTimes and hlotClients, have no
        // supervisor hint.
        switch (type) {
        case hlotUser:
        case hlotCustom:
        case hlotWorkTimes:
        case hlotAbsences:
        case hlotEmployments:
        case hlotVacationRequests:
            hint = Format("Zeigt alle %s für die Sie Vorgesetzter sind.", word);
            break;
        default:
            break;
        }
        break;
    case hltbOwn:
        // Only hlotCustom, or a value outside the enum, ends without a hint here.
        switch (type) {
        case hlotUser:
            hint = "Zeigt den eigenen Mitarbeiter an";
            break;
        case hlotClients:
            hint = "Zeigt die über Projekte zugeordneten und die selbst angelegten Kunden an";
            break;
        case hlotProject:
            hint = "Zeigt die eigenen zugeordneten Projekte an";
            break;
        case hlotTimes:
            hint = "Zeigt die Zeiten der eigenen zugeordneten Projekte an";
            break;
        case hlotTodo:
        case hlotProjectItem:
            hint = Format("Zeigt die %s der eigenen zugeordneten Projekte an", word);
            break;
        case hlotWorkTimes:
        case hlotAbsences:
        case hlotEmployments:
        case hlotVacationRequests:
            hint = Format("Zeigt alle eigenen %s an.", word);
            break;
        default:
            break;
        }
        break;
    }
    return TranslateBusinessTerms(hint);
}

// Each button maps to a different mode. VisibilityModeText depends on that when it searches back
// from a mode to its button.
TqdHLVisibilityMode HLVisibilityModeOfButton(TqdHLShowVisibilityButton button) {
    switch (button) {
    case hltbOwn:
        return hlvmOwn;
    case hltbWorkgroup:
        return hlvmWorkgroup;
    case hltbAll:
        return hlvmAll;
    case hltbInChargeOfProject:
        return hlvmInChargeOfProject;
    case hltbInChargeOfWorkgroup:
        return hlvmInChargeOfWorkgroup;
    case hltbInChargeOfEmployee:
        return hlvmInChargeOfEmployee;
    }
    // Reached only by a value outside the enum, as the switch covers all six buttons.
    return hlvmAll;
}

// The supervisor button is bit 5, so without the module the mask is 0x3F & ~0x20 = 0x1F.
TqdHLShowVisibilityButtons HLDefaultVisibilityButtons(bool worktimeModuleActive) {
    const TqdHLShowVisibilityButtons supervisor = HLVisibilityButton(hltbInChargeOfEmployee);
    return worktimeModuleActive ? kHLAllVisibilityButtons : kHLAllVisibilityButtons & ~supervisor;
}

// Sets only the button mask; the type stays hlotCustom, and the rights of an object type arrive
// with SetObjectType.
THLVisibilityBarPresenter::THLVisibilityBarPresenter(bool worktimeModuleActive)
    : fShow(HLDefaultVisibilityButtons(worktimeModuleActive)) {}

// Replaces the public Rights as a whole, so rights a caller wants to change by hand must be set
// afterwards. The offered buttons and the mode stay as they are.
void THLVisibilityBarPresenter::SetObjectType(TqdHLObjectType type) {
    fType = type;
    Rights = HLVisibilityRightsOfObjectType(type);
}

// Reads the object type, so SetObjectType has to come first; a later change of type does not
// adjust the mask again. Example: 0x3F for hlotClients without project assignments becomes 0x3F &
// 0xFE = 0x3E.
void THLVisibilityBarPresenter::SetShowButtons(TqdHLShowVisibilityButtons buttons, bool projectAssignmentsUsed) {
    if ((fType == hlotProject || fType == hlotClients) && !projectAssignmentsUsed)
        buttons &= static_cast<TqdHLShowVisibilityButtons>(~HLVisibilityButton(hltbOwn));
    fShow = buttons;
}

// The mask is checked first, so a button that is not offered stays hidden whatever the user's
// rights. After that an empty right is no restriction, as in HLListVisibilityModeOpen.
bool THLVisibilityBarPresenter::ButtonVisible(TqdHLShowVisibilityButton button, const THLVisibilityFacts& f) const {
    if (!Offers(button)) return false;
    const THLVisibilityRights& r = Rights;
    // All and Workgroup are tested only when both are configured. With one of them empty, the all
    // button shows for everyone and the workgroup button for every user with active workgroups.
    const bool bothSet = !r.All.empty() && !r.Workgroup.empty();
    switch (button) {
    case hltbAll:
        return !bothSet || f.Holds(r.All);
    case hltbWorkgroup:
        return f.WorkgroupsActive && (!bothSet || f.Holds(r.Workgroup));
    case hltbInChargeOfWorkgroup:
        return f.LeadsWorkgroup && f.WorkgroupsActive && (!WorkgroupLeaderRightSet(r) || HoldsWorkgroupLeader(r, f));
    case hltbInChargeOfProject:
        return f.LeadsProject && (r.InChargeOfProject.empty() || f.Holds(r.InChargeOfProject));
    case hltbInChargeOfEmployee:
        // Unlike HLListVisibilityModeOpen, supervising vacation requests alone is enough for the
        // button.
        return (f.SupervisesEmployees || f.SupervisesVacationRequests) &&
               (r.InChargeOfEmployee.empty() || f.Holds(r.InChargeOfEmployee));
    case hltbOwn:
        // Own is worth showing only as an alternative to another button. The list leaves out
        // hltbOwn, so the recursion goes one level deep; adding it would never end. A visible own
        // button also means that at least two are visible, which is enough to show the bar.
        for (TqdHLShowVisibilityButton other :
             {hltbAll, hltbWorkgroup, hltbInChargeOfWorkgroup, hltbInChargeOfProject, hltbInChargeOfEmployee})
            if (ButtonVisible(other, f)) return true;
        return false;
    }
    return false;
}

// Walks the enum by number, so hltbOwn must stay the first and hltbInChargeOfEmployee the last
// button. Example: a user who qualifies only for the workgroup button counts 2 when own is
// offered, and 1, a hidden bar, when it is not.
int THLVisibilityBarPresenter::VisibleButtonCount(const THLVisibilityFacts& facts) const {
    int n = 0;
    for (int b = hltbOwn; b <= hltbInChargeOfEmployee; ++b)
        if (ButtonVisible(static_cast<TqdHLShowVisibilityButton>(b), facts)) ++n;
    return n;
}

// Checks the wish in fMode against the facts without changing it, so a mode that is blocked now
// takes effect again once its button is visible.
TqdHLVisibilityMode THLVisibilityBarPresenter::VisibilityMode(const THLVisibilityFacts& facts) const {
    TqdHLVisibilityMode mode = hlvmOwn;
    for (TqdHLShowVisibilityButton b :
         {hltbAll, hltbInChargeOfWorkgroup, hltbWorkgroup, hltbInChargeOfProject, hltbInChargeOfEmployee})
        if (fMode == HLVisibilityModeOfButton(b) && ButtonVisible(b, facts)) mode = fMode;
    // On a hidden bar the user cannot switch, so all wins over the wish where it is available.
    // Example: only the all button is visible and fMode is hlvmOwn: the count is 1 and the answer
    // is hlvmAll. If the workgroup button is the only visible one and fMode matches it,
    // hlvmWorkgroup stands.
    if (!CheckIsVisible(facts)) {
        if (ButtonVisible(hltbAll, facts)) return hlvmAll;
        if (ButtonVisible(hltbOwn, facts)) return hlvmOwn;
    }
    return mode;
}

// Describes the mode in effect, not the wish, in the wording of the button for the bar's object
// type; that caption can be empty.
std::string THLVisibilityBarPresenter::VisibilityModeText(const THLVisibilityFacts& facts) const {
    const TqdHLVisibilityMode mode = VisibilityMode(facts);
    if (mode == hlvmNotInitialized) return "not initialized";
    for (int b = hltbOwn; b <= hltbInChargeOfEmployee; ++b)
        if (HLVisibilityModeOfButton(static_cast<TqdHLShowVisibilityButton>(b)) == mode)
            return HLVisibilityButtonCaption(static_cast<TqdHLShowVisibilityButton>(b), fType);
    return "";
}

// Uses the type, the offered buttons and the rights, so all three must be set before this call.
void THLVisibilityBarPresenter::ReadSettings(const TqdMemIniFile& store, const std::string& settingsGuid,
                                             const THLVisibilityFacts& facts) {
    TqdHLVisibilityMode mode = hlvmAll;
    if (!settingsGuid.empty()) {
        TqdHLVisibilityMode fallback = hlvmAll;
        // The fallback is the mode of the first offered button, beginning with own; user lists
        // keep all. With own taken out of the mask, as for clients without assignments, it becomes
        // hlvmWorkgroup. Only the mask counts here, not what the user may see.
        if (fType != hlotUser)
            for (TqdHLShowVisibilityButton b :
                 {hltbOwn, hltbWorkgroup, hltbInChargeOfProject, hltbInChargeOfWorkgroup, hltbInChargeOfEmployee})
                if (Offers(b)) {
                    fallback = HLVisibilityModeOfButton(b);
                    break;
                }
        const auto stored = store.ReadUserParam(settingsGuid, "visibilitymode", Variant(int(fallback))).AsInteger();
        // The range is tested before the cast, so a stored number outside the real modes, or
        // hlvmNotInitialized itself, gives the fallback instead of an invalid enum value.
        mode = stored >= hlvmOwn && stored < hlvmNotInitialized ? static_cast<TqdHLVisibilityMode>(stored) : fallback;
    } else {
        mode = facts.WorkgroupsActive && Offers(hltbOwn) ? hlvmOwn : hlvmAll;
    }
    // Own must have a visible button; the replacement is only checked for being offered. Example:
    // a user without any rights or lead roles, with both rights set and workgroups off, gets
    // hlvmAll here, and VisibilityMode still answers hlvmOwn because the all button is not
    // visible.
    if (mode == hlvmOwn && !ButtonVisible(hltbOwn, facts)) mode = Offers(hltbAll) ? hlvmAll : hlvmWorkgroup;
    fMode = mode;
}

// Stores the mode in effect, not fMode, so a wish the user cannot have at present is overwritten
// in the store.
void THLVisibilityBarPresenter::WriteSettings(TqdMemIniFile& store, const std::string& settingsGuid,
                                              const THLVisibilityFacts& facts) const {
    WriteMode(store, settingsGuid, VisibilityMode(facts));
}

// Writes the enum's number under the key that ReadSettings reads, so renumbering
// TqdHLVisibilityMode would change the meaning of stored settings. An empty GUID writes nothing.
void THLVisibilityBarPresenter::WriteMode(TqdMemIniFile& store, const std::string& settingsGuid,
                                          TqdHLVisibilityMode mode) {
    if (!settingsGuid.empty()) store.WriteUserParam(settingsGuid, "visibilitymode", Variant(int(mode)));
}

} // namespace hl
