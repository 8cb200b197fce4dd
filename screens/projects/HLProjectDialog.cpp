/*
 * Carries a project between its record, fProject.fields, and the values shown in a dialog, Inputs,
 * with derived facts such as totals, currency and read-only status kept in fState. InitNewProject
 * or ReadProject fills the record, DisplayProject copies it into Inputs and rebuilds fState, the
 * change handlers adjust Inputs, and ControlsToProject writes Inputs back to the record. That
 * order matters, because the write-back uses totals from fState and the snapshot in
 * fields_unmodified. The environment methods supply rights, settings and the connection, while the
 * free functions hold rules that work on their arguments alone.
 */
#include "screens/projects/HLProjectDialog.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdGraphicFuncs.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsNumbers.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/HLFuncsTimeMeasure.h"
#include "model/prices/HLPrices.h"
#include "screens/projects/HLProjectOverview.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Decides whether a number refers to a record. An empty string, the empty GUID and text that is no
// GUID count as "nothing selected", so callers can treat these three forms of a missing link
// alike.
bool Key(const std::string& nr) {
    return !nr.empty() && nr != HLEmptyGuid && IsValidGUID(nr);
}

THLDBParams ProjectParam(const std::string& nr) {
    return THLDBParams::Texts({{"p", nr}});
}

// Runs a query whose single parameter :p is the given number, with 0 passed as the default result.
int ReadInt(THLADConnection& c, const char* sql, const std::string& nr) {
    return HLDBOpenSQLFieldValue<int>(&c, sql, ProjectParam(nr), std::string(), 0);
}

TDateTime ReadDate(THLADConnection& c, const char* sql, const std::string& nr) {
    return HLOverviewDateTime(HLDBOpenSQLFieldValueVariant(&c, sql, Variant(), ProjectParam(nr)));
}

// Reads from the dialog's own section of the user parameters. The caller passes the current field
// value as fallback, so a parameter that was never stored leaves the field as it is.
int UserParamInt(const std::string& key, int fallback) {
    return static_cast<int>(HLReadUserParam(kHLProjectDialogSection, key, Variant(fallback)).AsInteger());
}

} // namespace

// --- environment ------------------------------------------------------------------------------------------------

bool THLProjectDialogEnv::Right(const std::string& right) const {
    return HLContextHasRight(Context, right);
}

bool THLProjectDialogEnv::AnyRight(std::initializer_list<const char*> rights) const {
    return std::any_of(rights.begin(), rights.end(), [this](const char* r) { return Right(r); });
}

const THLUserContext& THLProjectDialogEnv::User() const {
    return HLContextUser(Context);
}

std::string THLProjectDialogEnv::UserNr() const {
    return User().UserNr;
}

// Dereferences the pointer unchecked, so a connection must exist, either in the context or in
// Connection. Code that has to cope with none must fetch the pointer itself, as
// HLProjectDialogRunningProject does.
THLADConnection& THLProjectDialogEnv::C() const {
    return *HLContextConnection(Context, Connection);
}

// An explicitly set Sys wins over the settings of the context. With neither, a default-constructed
// object is returned; it is static so that the reference, and pointers taken from it, stay valid
// after the call.
const TSysConfiguration& THLProjectDialogEnv::SysConfig() const {
    static const TSysConfiguration none;
    const TSysConfiguration* sys = Sys ? Sys : HLContextSystemSettings(Context);
    return sys ? *sys : none;
}

const TConfiguration& THLProjectDialogEnv::UserSettings() const {
    static const TConfiguration none;
    const TConfiguration* settings = Settings ? Settings : HLContextUserSettings(Context);
    return settings ? *settings : none;
}

bool THLProjectDialogEnv::Workgroups() const {
    return WorkgroupsActive(&SysConfig());
}

// Gives an empty string without a connection or without a user, so it can be called before a
// login. It asks for the connection as a pointer because C() would dereference it at once.
std::string HLProjectDialogRunningProject(const THLProjectDialogEnv& env) {
    THLADConnection* connection = HLContextConnection(env.Context, env.Connection);
    const std::string& user = env.User().UserNr;
    return connection && !user.empty() ? GetRunningProjectNr(*connection, user) : std::string();
}

// --- pure rules -------------------------------------------------------------------------------------------------

std::string HLProjectDaysText(int minutes) {
    // Integer division hides the text below one full day of 480 minutes: 479 / 480 is 0 and gives
    // an empty string, while 720 minutes give 1.5 days.
    if (minutes / 480 < 1) return std::string();
    return "(~ " + FormatFloat("0.0", minutes / 480.0) + " Tage)";
}

// Percentage of the estimate already used, rounded to a whole number and not capped: 90 minutes
// against an estimate of 60 give 150. Without an estimate or without time the result is 0, which
// also avoids dividing by zero.
int HLProjectTimeConsumed(int minutes, int estimate) {
    if (estimate < 1 || minutes < 1) return 0;
    return static_cast<int>(std::lround(static_cast<double>(minutes) / estimate * 100));
}

// Compares percent done with percent of time used. At progress 50, a consumption of 61 is more
// than ten points ahead and gives red, 51 to 60 give yellow, and up to 50 the default colours
// stay. The red test must come first, since its cases also satisfy the yellow one.
THLProjectBarColours HLProjectTimeConsumedColours(int progress, int consumed) {
    THLProjectBarColours c;
    if (progress + 10 < consumed) {
        c.Own = true;
        c.End = RGBToColor(211, 41, 49);
        c.Start = LightenColor(c.End, 70);
    } else if (progress < consumed) {
        c.Own = true;
        c.End = RGBToColor(204, 204, 0);
        c.Start = LightenColor(c.End, 40);
    }
    return c;
}

std::string HLProjectFlatrateProfitText(Currency flatrate, Currency priceIntern, Currency projectItems, int lcid) {
    const auto money = [lcid](Currency amount) { return HLFormatCurrency(lcid, 2, true, amount); };
    std::string costs = money(priceIntern);
    if (projectItems > Currency())
        costs += " - " + money(projectItems);
    else if (projectItems < Currency())
        costs += " + " + money(Currency() - projectItems);
    return "G/V: " + money(flatrate) + " - " + costs + " = " + money(flatrate - priceIntern + projectItems);
}

// Chooses the page that shows the rate. A sub-project that takes its rate from a main project,
// which in turn uses the user's rate, gets the user page directly. Other sources of the main
// project, and unknown values, end on the main project page.
THLProjectRatePage HLProjectRatePage(int rateSource, int mainProjectSource) {
    if (rateSource == hlprsUser || (rateSource == hlprsMainProject && mainProjectSource == hlprsUser)) return hlrpUser;
    if (rateSource == hlprsPricetable) return hlrpPricetable;
    if (rateSource == hlprsOwn) return hlrpProject;
    return hlrpMainProject;
}

std::string HLProjectEstimateLabel(int subProjectCount) {
    return subProjectCount > 0 ? "Geschätzte Stunden aller Unterprojekte" : "Geschätzte Stunden";
}

// Applies the configured mode for new projects to the values gathered so far. The price source is
// replaced in modes 0 to 4, but an existing price is kept: with a current price of 80, mode 0
// takes just the source from userValues and leaves price and billing unit alone. An unknown mode
// returns the current values unchanged.
THLProjectPricePreset HLProjectNewPricePreset(unsigned mode, bool hasMainProject, const THLProjectPricePreset& current,
                                              Currency configuredPrice, const THLProjectPricePreset& userValues) {
    THLProjectPricePreset p = current;
    const bool noPrice = current.Price == Currency();
    switch (mode) {
    case 0:
        p.GetPriceFrom = userValues.GetPriceFrom;
        // Price and billing unit move together, so a price is not combined with a unit that
        // belongs to another rate.
        if (noPrice) {
            p.Price = userValues.Price;
            p.BillingUnit = userValues.BillingUnit;
        }
        break;
    case 1:
        p.GetPriceFrom = hlprsOwn;
        if (noPrice) p.Price = configuredPrice;
        break;
    case 2:
        p.GetPriceFrom = hasMainProject ? hlprsMainProject : hlprsOwn;
        // With a main project the rate comes from there, so the configured price is not copied
        // into the sub-project.
        if (!hasMainProject && noPrice) p.Price = configuredPrice;
        break;
    case 3:
        p.GetPriceFrom = hlprsUser;
        break;
    case 4:
        p.GetPriceFrom = hlprsPricetable;
        break;
    default:
        break;
    }
    return p;
}

// --- loading ----------------------------------------------------------------------------------------------------

THLProjectDialogPresenter::THLProjectDialogPresenter(THLProjectDialogEnv env)
    : Env(std::move(env)), fRequest(Env.User(), Env.C(), &Env.SysConfig()), fProject(fRequest) {}

bool THLProjectDialogPresenter::InitNewProject(const std::string& projectNr, const std::string& clientNr,
                                               const std::string& workgroupNr, const std::string& mainNr) {
    // The connection is set again before each load, because the environment may deliver a
    // different one than at construction.
    fProject.adc = &Env.C();
    fProject.Clear();
    THLProjectData& d = fProject.fields;
    const std::string me = Env.UserNr();
    const bool withMain = Key(mainNr);
    d.project_nr = projectNr;
    d.client_nr = Key(clientNr) ? clientNr : std::string(HLEmptyGuid);
    // A main project is its own parent. Queries and ReadTotals rely on this to tell main projects
    // from sub-projects, so the field must not stay empty.
    d.parent_project_nr = withMain ? mainNr : projectNr;
    d.created_workgroup_nr = Key(workgroupNr) ? workgroupNr : Env.User().MainWorkgroupNr;
    d.datecreated = Date();
    d.incharge_nr = me;
    d.creator_nr = me;
    d.projecttype_nr = HLEmptyGuid;
    d.hastimeaccount = true;
    d.priority = 3;
    THLADConnection& c = Env.C();
    // A sub-project starts with settings of its main project, whose workgroup also replaces the
    // one passed in. If the row is not found, the defaults set above remain.
    if (withMain) {
        THLDBQueryPtr q = HLDBOpenSql(&c,
                                      "select maincontact_nr, created_workgroup_nr, teamproject, accountmode, "
                                      "addtimestampmode, addhistorymode, progressmode, projecttype_nr, user_nr, "
                                      "secondincharge_nr from projects where project_nr = :p",
                                      ProjectParam(mainNr), true);
        q->First();
        if (!q->Eof()) {
            // NULL columns are mapped to an empty string or 0 before the value is converted.
            const auto s = [&q](int n) { return q->Fields(n).IsNull() ? std::string() : q->Fields(n).AsString(); };
            const auto i = [&q](int n) {
                return q->Fields(n).IsNull() ? 0 : static_cast<int>(q->Fields(n).AsInteger());
            };
            d.maincontact_nr = s(0);
            d.created_workgroup_nr = s(1);
            d.teamproject = i(2) > 0;
            d.accountmode = i(3);
            d.addtimestampmode = i(4);
            d.addhistorymode = i(5);
            d.progressmode = i(6);
            d.projecttype_nr = s(7);
            // The persons in charge are taken over only when the main project names them;
            // otherwise the current user set above stays in charge.
            if (!s(8).empty()) d.incharge_nr = s(8);
            if (!s(9).empty()) d.secondincharge_nr = s(9);
        }
    } else {
        // Without a main project the user's stored preferences take its place, each falling back
        // to the value already in the record.
        d.teamproject = UserParamInt("Fields.teamproject", d.teamproject ? 1 : 0) != 0;
        d.accountmode = UserParamInt("Fields.accountmode", d.accountmode);
        d.addtimestampmode = UserParamInt("Fields.addtimestampmode", d.addtimestampmode);
        d.addhistorymode = UserParamInt("Fields.addhistorymode", d.addhistorymode);
        d.projecttype_nr =
            HLReadUserParam(kHLProjectDialogSection, "Fields.projecttype_nr", Variant(d.projecttype_nr)).AsString();
    }
    // A billing unit of 60 counts as not yet chosen, like 0, so a client unit of 15 replaces it. A
    // price already present is kept. This has to run before the preset below, which treats a
    // non-zero price as decided; a client's price therefore takes precedence over the user's
    // stored price and the configured one.
    if ((d.priceperbillingunit == Currency() || d.billingunit == 0 || d.billingunit == 60) && Key(d.client_nr)) {
        THLDBQueryPtr q = HLDBOpenSql(&c, "select billingunit, priceperbillingunit from clients where client_nr = :p",
                                      ProjectParam(d.client_nr), true);
        q->First();
        if (!q->Eof()) {
            const int unit = q->Fields(0).IsNull() ? 0 : static_cast<int>(q->Fields(0).AsInteger());
            if ((d.billingunit == 0 || d.billingunit == 60) && unit > 0) d.billingunit = unit;
            if (d.priceperbillingunit == Currency() && !q->Fields(1).IsNull())
                d.priceperbillingunit = q->Fields(1).AsCurrency();
        }
    }
    const TSysConfiguration& sys = Env.SysConfig();
    THLProjectPricePreset user;
    // The fallbacks are the values including the client's rate, so missing user parameters do not
    // wipe it out.
    user.GetPriceFrom = UserParamInt("Fields.getpricefrom", d.getpricefrom);
    user.Price = HLReadUserParam(kHLProjectDialogSection, "Fields.priceperbillingunit", Variant(d.priceperbillingunit))
                     .AsCurrency();
    user.BillingUnit = UserParamInt("Fields.billingunit", d.billingunit);
    const THLProjectPricePreset preset = HLProjectNewPricePreset(sys.ProjectNewGetPriceMode, withMain,
                                                                 {d.getpricefrom, d.priceperbillingunit, d.billingunit},
                                                                 sys.ProjectNewGetPriceValue, user);
    d.getpricefrom = preset.GetPriceFrom;
    d.priceperbillingunit = preset.Price;
    d.billingunit = preset.BillingUnit;
    // Automatic numbering takes precedence; the main project's number is copied only when it is
    // switched off.
    if (sys.ProjectsAutoIncNumber) {
        NextProjectnumber(d.projectnumber);
    } else if (sys.ProjectsSetProjectNumberToMP && withMain) {
        d.projectnumber =
            HLDBOpenSQLFieldValue<std::string>(&c, "select projectnumber from projects where project_nr = :p",
                                               ProjectParam(mainNr), std::string(), std::string());
    }
    // The snapshot is taken after the presets, so they belong to the starting state rather than to
    // later edits. ControlsToProject reads it to see what was stored before.
    fProject.fields_unmodified = d;
    fState = THLProjectDialogState();
    fState.IsNew = true;
    return true;
}

// Loads a project, or reloads the current one when the number is empty. A non-zero result of
// ReadFromDB means failure; then false is returned and fState keeps its previous content. A record
// whose lastchange is not set is treated as new.
bool THLProjectDialogPresenter::ReadProject(const std::string& projectNr) {
    fProject.adc = &Env.C();
    const std::string nr = projectNr.empty() ? fProject.fields.project_nr : projectNr;
    if (fProject.ReadFromDB(nr) != 0) return false;
    fProject.UnmodifiedData = fProject.ToJSONString();
    fState = THLProjectDialogState();
    fState.IsNew = fProject.fields.lastchange <= 0;
    return true;
}

// Needs Inputs.MainProjectNr to be filled already, since a main project picked in the dialog but
// not yet saved makes this a sub-project at once.
void THLProjectDialogPresenter::ReadTotals() {
    const THLProjectData& d = fProject.fields;
    THLADConnection& c = Env.C();
    // Counts the sub-projects. The project itself also has parent_project_nr = :p when it is a
    // main project, hence the extra condition that excludes it.
    fState.SubProjectCount = ReadInt(c,
                                     "select count(*) from projects where parent_project_nr <> project_nr and "
                                     "parent_project_nr = :p and storniert is null",
                                     d.project_nr);
    fState.IsMainproject = d.parent_project_nr == d.project_nr && !MainProjectPicked();
    fState.IsMainProjectWithSubprojects = fState.IsMainproject && fState.SubProjectCount > 0;
    if (fState.IsMainProjectWithSubprojects) {
        // The sums leave out sub-projects with accountmode 0, although the count above includes
        // them. Two sub-projects of 120 and 60 estimated minutes, the second with accountmode 0,
        // give a count of 2 and a total of 120.
        fState.MinutesEstimatedTotal = ReadInt(c,
                                               "select sum(minutesestimated) from projects where parent_project_nr "
                                               "<> project_nr and parent_project_nr = :p and storniert is null and "
                                               "accountmode > 0",
                                               d.project_nr);
        fState.GesamtMinuten = ReadInt(c,
                                       "select sum(minutesneeded) from projects where parent_project_nr <> "
                                       "project_nr and parent_project_nr = :p and storniert is null and "
                                       "accountmode > 0",
                                       d.project_nr);
    } else {
        // A sub-project, or a main project without sub-projects, uses its own figures.
        fState.MinutesEstimatedTotal = d.minutesestimated;
        fState.GesamtMinuten = d.minutesneeded;
    }
}

// The actual start while the project is open, the actual end once it is stopped or closed: from its time entries
// (of all sub-projects for a main project with sub-projects); no date without entries.
void THLProjectDialogPresenter::ReadActualDates() {
    // Works on Inputs.State, not on the stored state, and needs ReadTotals to have run because the
    // choice of query depends on its result. States outside both ranges, such as 1, leave the two
    // dates untouched.
    const THLProjectData& d = fProject.fields;
    THLADConnection& c = Env.C();
    const int state = Inputs.State;
    // The joined queries select by parent, and a main project is its own parent, so entries booked
    // directly on the main project count as well.
    const bool all = fState.IsMainProjectWithSubprojects;
    if (state == 0 || (state >= 100 && state <= 109))
        Inputs.DateStarted = ReadDate(c,
                                      all ? "select min(t.fromtime) from times t, projects p where t.project_nr = "
                                            "p.project_nr and p.parent_project_nr = :p and t.storniert is null"
                                          : "select min(fromtime) from times where project_nr = :p and storniert "
                                            "is null",
                                      d.project_nr);
    if (state == 2 || state == 3)
        Inputs.DateFinished = ReadDate(c,
                                       all ? "select max(t.tilltime) from times t, projects p where t.project_nr = "
                                             "p.project_nr and p.parent_project_nr = :p and t.storniert is null"
                                           : "select max(tilltime) from times where project_nr = :p and storniert "
                                             "is null",
                                       d.project_nr);
}

// Discards the previous Inputs and fState and rebuilds them from the record; IsNew is the one
// state value carried over. The order of steps matters: inputs first, then totals, then what
// depends on whether this is a main project, and the currency last.
void THLProjectDialogPresenter::DisplayProject() {
    CheckWorkgroupAssigned();
    const THLProjectData& d = fProject.fields;
    const TSysConfiguration& sys = Env.SysConfig();
    THLADConnection& c = Env.C();
    THLProjectDialogInputs& in = Inputs;
    in = THLProjectDialogInputs();
    in.Projectnumber = d.projectnumber;
    in.Projectname = d.projectname;
    in.Description = d.description;
    in.ClientNr = Key(d.client_nr) ? d.client_nr : std::string();
    in.ClientText = in.ClientNr.empty() ? std::string() : HLGetClientname(in.ClientNr, false, &c);
    // A project that is its own parent shows an empty picker; ControlsToProject turns that back
    // into the project's own number.
    in.MainProjectNr = Key(d.parent_project_nr) && d.parent_project_nr != d.project_nr ? d.parent_project_nr : "";
    in.MainProjectText = in.MainProjectNr.empty() ? std::string() : HLGetProjectname(in.MainProjectNr, false, true, &c);
    in.ProjecttypeNr = Key(d.projecttype_nr) ? d.projecttype_nr : std::string();
    in.MaincontactNr = Key(d.maincontact_nr) ? d.maincontact_nr : std::string();
    in.InCharge1 = Key(d.incharge_nr) ? d.incharge_nr : std::string();
    in.InCharge2 = Key(d.secondincharge_nr) ? d.secondincharge_nr : std::string();
    in.PricetableNr = Key(d.pricetable_id_nr) ? d.pricetable_id_nr : std::string();
    in.WorkgroupNr = Key(d.created_workgroup_nr) ? d.created_workgroup_nr : std::string();
    in.Phonenumbers = d.cti_phonenumber;
    in.Recipients = {d.NotifyOnProgressRecepients, d.NotifyOnStateChangeRecepients, d.NotifyOnQuickReportRecepients};
    in.Userdefined = {d.userdefined1, d.userdefined2, d.userdefined3, d.userdefined4, d.userdefined5,
                      d.userdefined6, d.userdefined7, d.userdefined8, d.userdefined9, d.userdefined10};
    in.StartDate = d.datebegin;
    in.EndDate = d.dateend;
    in.DateStarted = d.datestarted;
    in.DateFinished = d.datefinished;
    in.Escalationstate = d.escalationstate;
    in.Progressmode = d.progressmode;
    in.Priority = d.priority;
    in.State = d.state;
    in.AddHistoryMode = d.addhistorymode;
    in.AddTimestampMode = d.addtimestampmode;
    in.Progress = d.progress;
    in.Color = d.color;
    in.IdlePause = !d.noidlepause;
    in.Submenu = d.submenu;
    in.Blinking = d.blinking;
    in.TimeAccount = d.hastimeaccount;
    in.IsInterrupt = d.isinterrupt;
    in.TasksOnly = d.tasksonly;
    in.RateSource = d.getpricefrom;
    in.PricePerUnit = d.priceperbillingunit;
    in.FlatratePrice = d.flatrateprice;
    // The flat-rate switch is not stored; it is derived from a price above zero.
    in.Flatrate = d.flatrateprice > Currency();
    in.BillingUnit = d.billingunit;
    in.FulltimestampMode = d.fulltimestampmode;
    in.FulltimestampThreshold = d.fulltimestampthreshold;
    in.Accountmode = d.accountmode;
    in.Securitylevel = d.securitylevel;
    in.Notify = {d.NotifyOnProgress, d.NotifyOnStateChange, d.NotifyOnQuickReport};

    // IsNew is saved first because the reset on the next line would lose it.
    const bool isNew = fState.IsNew;
    fState = THLProjectDialogState();
    fState.IsNew = isNew;
    // Editing needs both the right and a project that is not archived.
    fState.IsReadOnly = !(Env.Right(hlrights::EditProject) && d.archived == 0);
    ReadTotals();
    // Must follow ReadTotals: a main project with sub-projects shows their sum here instead of its
    // own estimate.
    in.MinutesEstimated = fState.MinutesEstimatedTotal;
    fState.ClientRowVisible = sys.ModuleActiveClients && (!in.ClientNr.empty() || isNew);
    // The row is hidden only for a main project whose user holds at least one of the two creation
    // rights. A sub-project shows it regardless of rights.
    fState.MainProjectRowVisible =
        !(fState.IsMainproject && Env.AnyRight({hlrights::CreateProject, hlrights::CreateMainProject}));
    // the team switch follows the main project
    if (fState.IsMainproject) {
        fState.TeamEnabled = true;
    } else {
        fState.TeamEnabled =
            ReadInt(c, "select teamproject from projects where project_nr = :p", d.parent_project_nr) != 0;
    }
    // If the main project is no team project, the switch is forced off here, and a later
    // ControlsToProject writes that to the record.
    in.Team = fState.TeamEnabled ? d.teamproject : false;
    if (isNew) {
        fState.Header = "Neues Projekt";
    } else {
        fState.Header = "Projekt";
        if (d.archived > 0) fState.Header += " - ARCHIVIERT am " + FormatDateTime("dd.mm.yyyy", d.archived);
    }
    // Loads the main project's rate beside the project's own, so both are available whichever
    // source is chosen.
    if (!fState.IsMainproject) {
        THLDBQueryPtr q = HLDBOpenSql(&c,
                                      "select getpricefrom, priceperbillingunit, billingunit, fulltimestampmode, "
                                      "fulltimestampthreshold from projects where project_nr = :p",
                                      ProjectParam(d.parent_project_nr), true);
        q->First();
        if (!q->Eof()) {
            const auto i = [&q](int n) {
                return q->Fields(n).IsNull() ? 0 : static_cast<int>(q->Fields(n).AsInteger());
            };
            fState.GetPriceFromMP = i(0);
            fState.PricePerUnitMP = q->Fields(1).IsNull() ? Currency() : q->Fields(1).AsCurrency();
            fState.BillingUnitMP = i(2);
            fState.FulltimestampModeMP = i(3);
            fState.FulltimestampThresholdMP = i(4);
        }
    }
    // Looked up only when the project has no price table of its own. It must precede
    // UpdateCurrency, which uses it as the second choice.
    if (in.PricetableNr.empty() && !fState.IsMainproject)
        fState.ParentPricelistNr = HLGetProjectPricetableNr(d.parent_project_nr, true, &Env.SysConfig(), c);
    if (!isNew) ReadActualDates();
    UpdateCurrency();
}

// Picking the project itself does not count as choosing a main project, so such a choice leaves it
// a main project.
bool THLProjectDialogPresenter::MainProjectPicked() const {
    return Key(Inputs.MainProjectNr) && Inputs.MainProjectNr != fProject.fields.project_nr;
}

// Writes the inputs into the record without saving to the database. DisplayProject must have run
// before, because the minutes below come from fState. With writeActualDates false, the record
// keeps its own start and finish dates.
void THLProjectDialogPresenter::ControlsToProject(bool writeActualDates) {
    THLProjectData& d = fProject.fields;
    const THLProjectDialogInputs& in = Inputs;
    // an empty picker writes the empty identifier, unless the field held no key as read (null stays null)
    const THLProjectData& read = fProject.fields_unmodified;
    // Example: clearing a picker whose field held a client's GUID writes the empty GUID, whereas a
    // field that was already an empty string stays an empty string and does not appear as changed.
    const auto keyOrEmpty = [](const std::string& nr, const std::string& stored) {
        return !nr.empty() ? nr : Key(stored) ? std::string(HLEmptyGuid) : stored;
    };
    d.projectnumber = in.Projectnumber;
    d.projectname = in.Projectname;
    d.client_nr = keyOrEmpty(in.ClientNr, read.client_nr);
    // Without a picked main project the project becomes its own parent again, which keeps the rule
    // for main projects intact.
    d.parent_project_nr = MainProjectPicked() ? in.MainProjectNr : d.project_nr;
    d.projecttype_nr = keyOrEmpty(in.ProjecttypeNr, read.projecttype_nr);
    d.description = in.Description;
    d.datebegin = in.StartDate;
    d.dateend = in.EndDate;
    if (writeActualDates) {
        d.datestarted = in.DateStarted;
        d.datefinished = in.DateFinished;
    }
    d.escalationstate = in.Escalationstate;
    d.progressmode = in.Progressmode;
    // A negative priority, as from a control without a selection, becomes 3, the same default as
    // for new projects.
    d.priority = in.Priority < 0 ? 3 : in.Priority;
    d.progress = static_cast<int>(std::lround(in.Progress));
    d.state = in.State;
    d.maincontact_nr = keyOrEmpty(in.MaincontactNr, read.maincontact_nr);
    d.color = in.Color;
    d.incharge_nr = keyOrEmpty(in.InCharge1, read.incharge_nr);
    d.secondincharge_nr = keyOrEmpty(in.InCharge2, read.secondincharge_nr);
    d.addhistorymode = in.AddHistoryMode;
    d.addtimestampmode = in.AddTimestampMode;
    d.noidlepause = !in.IdlePause;
    d.submenu = in.Submenu;
    // Values other than the three listed sources are stored as the user's rate, so no unknown
    // source reaches the record.
    d.getpricefrom = in.RateSource == hlprsOwn || in.RateSource == hlprsMainProject || in.RateSource == hlprsPricetable
                         ? in.RateSource
                         : hlprsUser;
    d.priceperbillingunit = in.PricePerUnit;
    d.billingunit = in.BillingUnit;
    d.flatrateprice = in.FlatratePrice;
    d.fulltimestampmode = in.FulltimestampMode;
    d.fulltimestampthreshold = static_cast<int>(std::lround(in.FulltimestampThreshold));
    d.pricetable_id_nr = keyOrEmpty(in.PricetableNr, read.pricetable_id_nr);
    d.blinking = in.Blinking;
    d.hastimeaccount = in.TimeAccount;
    d.isinterrupt = in.IsInterrupt;
    d.tasksonly = in.TasksOnly;
    d.teamproject = in.Team;
    d.accountmode = in.Accountmode;
    d.securitylevel = in.Securitylevel;
    d.NotifyOnProgress = in.Notify[0];
    d.NotifyOnStateChange = in.Notify[1];
    d.NotifyOnQuickReport = in.Notify[2];
    d.NotifyOnProgressRecepients = in.Recipients[0];
    d.NotifyOnStateChangeRecepients = in.Recipients[1];
    d.NotifyOnQuickReportRecepients = in.Recipients[2];
    d.cti_phonenumber = in.Phonenumbers;
    d.created_workgroup_nr = keyOrEmpty(in.WorkgroupNr, read.created_workgroup_nr);
    // The order of these pointers must match the order in which DisplayProject fills Userdefined,
    // and the list may not hold more than ten values, since the loop runs over its size.
    std::string* user[] = {&d.userdefined1, &d.userdefined2, &d.userdefined3, &d.userdefined4, &d.userdefined5,
                           &d.userdefined6, &d.userdefined7, &d.userdefined8, &d.userdefined9, &d.userdefined10};
    for (std::size_t n = 0; n < in.Userdefined.size(); ++n) *user[n] = in.Userdefined[n];
    const bool main = d.parent_project_nr == d.project_nr;
    // Main projects have order 0 and sub-projects at least 1: a project newly placed under a main
    // project goes from 0 to 1, while a stored 4 stays 4.
    d.subprojectorder = main ? 0 : std::max(1, fProject.fields_unmodified.subprojectorder);
    // With sub-projects the input shows their sum, which must not be stored as this project's own
    // estimate, so 0 is written. The same happens without a time account.
    d.minutesestimated = in.TimeAccount && fState.SubProjectCount == 0 ? in.MinutesEstimated : 0;
    d.minutesneeded = fState.GesamtMinuten;
}

int THLProjectDialogPresenter::CompanyCurrency() const {
    return Env.SysConfig().currency_lcid;
}

// The first match wins: the project's own price table, then the inherited one, then the client,
// then the general format settings. Price tables count only while they are the chosen rate source,
// so this has to run again when source, table or client changes.
void THLProjectDialogPresenter::UpdateCurrency() {
    const THLProjectDialogInputs& in = Inputs;
    if (in.RateSource == hlprsPricetable && !in.PricetableNr.empty())
        fState.CurrencyLcid = HLGetPricetableCurrencyLCID(in.PricetableNr, Env.C());
    else if (in.RateSource == hlprsPricetable && !fState.ParentPricelistNr.empty())
        fState.CurrencyLcid = HLGetPricetableCurrencyLCID(fState.ParentPricelistNr, Env.C());
    else if (!in.ClientNr.empty())
        fState.CurrencyLcid = HLGetClientCurrency(in.ClientNr, &Env.SysConfig(), &Env.C());
    else if (HLCurrencyFormatMode() == 2) // the program's own currency format overrides the regional one
        fState.CurrencyLcid = -1;
    else
        fState.CurrencyLcid = Env.UserSettings().currency_lcid;
}

// --- change handlers --------------------------------------------------------------------------------------------

void THLProjectDialogPresenter::StateChanged() {
    // Other states need no adjustment here; their dates stay as they are.
    if (Inputs.State == 3) {
        // Must be tested before the dates are cleared below. A project that already had a finish
        // date keeps its progress.
        if (Inputs.DateFinished <= 0) Inputs.Progress = 100;
        Inputs.DateStarted = 0;
        Inputs.DateFinished = 0;
        const int keep = Inputs.State;
        // both dates of the entries, whatever the state
        Inputs.State = 0;
        ReadActualDates();
        Inputs.State = 2;
        ReadActualDates();
        Inputs.State = keep;
    }
}

// Returns false when the user declines to delete the flat-rate price. The switch is then set back
// to flat rate, and the caller has to show that again.
bool THLProjectDialogPresenter::BillingKindChanged() {
    UpdateCurrency();
    // An hourly project must not carry a flat-rate price, since DisplayProject would read a price
    // above zero as flat rate the next time it is shown.
    if (!Inputs.Flatrate && Inputs.FlatratePrice != Currency()) {
        if (!HLShowQuestionOnForm(Env.Owner,
                                  "Wenn die Abrechnungsart \"Auf Stundenbasis\" gewählt ist, darf kein Pauschalpreis "
                                  "hinterlegt sein.\r\n\r\nWollen Sie den Pauschalpreis nun löschen?",
                                  "Pauschalpreis nicht möglich", std::string(), 0, "icoWarning")) {
            Inputs.Flatrate = true;
            return false;
        }
        Inputs.FlatratePrice = Currency();
    } else if (Inputs.Flatrate) {
        // A flat rate is a price of the project itself, so the rate source becomes the project's
        // own.
        Inputs.RateSource = hlprsOwn;
    }
    return true;
}

} // namespace hl
