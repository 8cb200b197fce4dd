/*
 * Edits one time entry between a database record and a plain set of input values. Load takes the
 * stored entry as a snapshot, Display copies it into Inputs, and Status and Save first copy Inputs
 * back into the entry through ReadControls. Change detection and the locks compare with that
 * snapshot, so Display has to run after Load and before Status. Save runs its checks in a fixed
 * order, writes, offers to move adjoining entries and then renews the snapshot. The free functions
 * hold the rules for minutes and prices, and the environment answers for rights, settings and
 * connection.
 */
#include "screens/timestamps/HLTimeEdit.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCurrency.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLFuncsTimestampOps.h"
#include "model/HLItemChanged.h"
#include "model/prices/HLPrices.h"
#include "screens/timestamps/HLTimestampDialogsDB.h"

#include "funcs/HLFuncsRequestContext.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hl {

using tsdialogdb::Valid;

// --- environment ------------------------------------------------------------------------------------------------

bool THLTimestampDialogEnv::Right(const std::string& right) const {
    return HLContextHasRight(Context, right);
}

bool THLTimestampDialogEnv::Admin() const {
    return HLContextUser(Context).Admin;
}

std::string THLTimestampDialogEnv::UserNr() const {
    return User().UserNr;
}

const THLUserContext& THLTimestampDialogEnv::User() const {
    return HLContextUser(Context);
}

// The resolved pointer is dereferenced at once, so either Connection or the context has to supply
// a connection before anything here reads the database.
THLADConnection& THLTimestampDialogEnv::C() const {
    return *HLContextConnection(Context, Connection);
}

// Explicitly set settings win over those of the context. With neither, a default-constructed
// static object is returned, so the reference stays valid after the call.
const TSysConfiguration& THLTimestampDialogEnv::SysConfig() const {
    static const TSysConfiguration none;
    const TSysConfiguration* sys = Sys ? Sys : HLContextSystemSettings(Context);
    return sys ? *sys : none;
}

const TConfiguration& THLTimestampDialogEnv::UserSettings() const {
    static const TConfiguration none;
    const TConfiguration* settings = Settings ? Settings : HLContextUserSettings(Context);
    return settings ? *settings : none;
}

// The module switch and the user's right are both needed; an active module alone does not open the
// price tables.
bool HLTimestampPricetablesAllowed(const THLTimestampDialogEnv& env) {
    return env.SysConfig().ModuleActivePricetables && env.Right(hlrights::ViewPricetables);
}

bool THLTimestampDialogEnv::Pricetables() const {
    return PricetablesAllowed(*this);
}

THLTimestampDialogEnv HLTimestampDialogEnvOf(std::shared_ptr<const THLDesktopContext> context,
                                             THLADConnection* connection) {
    THLTimestampDialogEnv env;
    env.Connection = HLContextConnection(context, connection);
    if (context) {
        env.Sys = context->Settings.System;
        env.Settings = context->Settings.User;
    }
    // The move comes last because it empties the local pointer, which the connection lookup and
    // the settings above still read.
    env.Context = std::move(context);
    return env;
}

// --- pure rules -------------------------------------------------------------------------------------------------

bool HLTimestampPauseFits(THLDialogOwner owner, int grossMinutes, int pause) {
    // A negative pause is refused before the length is compared, so callers without an end can
    // pass 0 gross minutes and still get this message.
    if (pause < 0) {
        HLShowInfoMessageOnForm(owner, "Sie können keine Dauer kleiner als 0 eingeben.", "Nachtrag nicht möglich",
                                std::string(), "icoShield");
        return false;
    }
    // A pause as long as the period is accepted: 60 gross minutes with a pause of 60 leave 0 net
    // minutes.
    if (grossMinutes >= pause) return true;
    HLShowInfoMessageOnForm(owner,
                            "Die Pause darf nicht länger als der eingegebene Zeitraum von " +
                                HLMinutesToDurationText(grossMinutes, false, false) + " sein.",
                            "Nachtrag nicht möglich", std::string(), "icoShield");
    return false;
}

// Net minutes from the full date-times, so entries across midnight work: 22:00 to 01:30 on the
// next date is 210 minutes, and a pause of 30 leaves 180. The result is negative when the pause
// exceeds the period or the end lies before the start.
int HLTimeEditRecalcTotal(TDateTime dateFrom, TDateTime timeFrom, TDateTime dateTill, TDateTime timeTill, int pause) {
    const TDateTime end = DateOf(dateTill) + TimeOf(timeTill);
    // A missing date gives 0 without subtracting the pause, so an entry with no end does not come
    // out negative.
    if (end <= 0 || dateFrom <= 0 || dateTill <= 0) return 0;
    const TDateTime start = DateOf(dateFrom) + TimeOf(timeFrom);
    // whole minutes of the difference, rounded to the millisecond first as the date functions do
    const double ms = std::round((end - start) * 86400000.0);
    // Started minutes are dropped: 10:00:00 to 10:01:59 counts as 1. Without the rounding to
    // milliseconds above, a difference stored slightly below a full minute would lose that minute.
    const long long minutes = static_cast<long long>(std::trunc(ms / 60000.0));
    return static_cast<int>(minutes) - pause;
}

std::string HLTimeEditTimezoneText(const std::string& name, int bias, const std::string& localName) {
    // The zone is named only when it is known and differs from the local one; otherwise the empty
    // text means there is nothing to show.
    if (name.empty() || name == localName) return std::string();
    std::string text = "Zeitzone: " + name;
    if (bias > 0) text += " (" + HLFormatTimezoneBias(bias) + ")";
    return text;
}

std::string THLTimeEditPrice::BillingUnitText() const {
    return Flatrate ? "(Pausch.)" : std::to_string(BillingUnit) + "min";
}

// The sources override each other in this order: the project's price setting, a price group rate,
// then the values frozen in a booking archive. Rounding and the price follow from the winner, and
// a flat rate finally clears the price. Moving a step changes which source wins.
THLTimeEditPrice HLTimeEditCalcPrice(const THLTimeEditPriceRow& row, int minutes, int state,
                                     const THLTimeEditRate& rate) {
    THLTimeEditPrice p;
    Currency flat;
    // The project's own rounding applies unless the price is taken from the parent project, which
    // then brings its own rounding mode.
    int round = row.Roundmode;
    switch (row.GetPriceFrom) {
    case 0:
        p.BillingUnit = row.BillingUnit;
        p.PricePerUnit = row.PricePerBillingUnit;
        flat = row.Flatrateprice;
        break;
    case 1:
        // The parent project itself refers to the user's price here, so unit and price come from
        // the user while flat rate and rounding stay those of the project.
        if (row.GetPriceFromMP == 2) {
            p.BillingUnit = row.BillingUnitUser;
            p.PricePerUnit = row.PricePerBillingUnitUser;
            flat = row.Flatrateprice;
        } else {
            p.BillingUnit = row.BillingUnitMP;
            p.PricePerUnit = row.PricePerBillingUnitMP;
            flat = row.FlatratepriceMP;
            round = row.RoundmodeMP;
        }
        break;
    case 2:
        p.BillingUnit = row.BillingUnitUser;
        p.PricePerUnit = row.PricePerBillingUnitUser;
        flat = row.Flatrateprice;
        break;
    // Other settings, among them 4 for price groups, get no unit or price here and depend on the
    // rate below.
    default:
        break;
    }
    if (rate.Found) {
        p.BillingUnit = rate.BillingUnit;
        p.PricePerUnit = rate.PricePerUnit;
        p.CurrencyLcid = rate.CurrencyLcid;
    }
    const bool archived = Valid(row.BookingarchiveNr);
    // An archived entry keeps the unit and price it was archived with, even if project, user or
    // price table have changed since.
    if (archived) {
        p.BillingUnit = row.BaBillingunitExtern;
        p.PricePerUnit = row.BaPriceperunitExtern;
    }
    // Rounds up to whole billing units: 50 minutes at a unit of 15 become 15 * ((50 + 14) / 15) =
    // 60. The check for a positive unit also prevents a division by zero.
    if (round == 1 && minutes > 0 && p.BillingUnit > 0)
        minutes = p.BillingUnit * ((minutes + p.BillingUnit - 1) / p.BillingUnit);
    p.Minutes = minutes;
    // State 1 gets no price. An archived entry shows its stored total instead of a new
    // calculation; otherwise 25.00 per 15 minutes over 60 minutes gives 100.00.
    if (state != 1 && minutes > 0 && p.BillingUnit > 0)
        p.Price = archived ? row.BaTotalpriceExtern : tsdialogdb::MulDiv(p.PricePerUnit, minutes, p.BillingUnit);
    // Any flat rate other than zero clears the price of the single entry, an archived total
    // included. The minutes, already rounded, stay.
    if (flat != Currency()) {
        p.Flatrate = true;
        p.PricePerUnit = Currency();
        p.Price = Currency();
    }
    return p;
}

bool HLTimeEditReadPriceRow(THLADConnection& c, const std::string& projectNr, const std::string& timesNr,
                            THLTimeEditPriceRow& row) {
    // The entry must still be stored under the given project, and neither may be cancelled. A
    // project chosen in the dialog but not yet saved therefore finds no row. The parent project is
    // joined optionally, so projects without one are still read.
    THLDBQueryPtr q = HLDBOpenSql(
        &c,
        "select t.bookingarchive_nr, t.ba_totalprice_extern, t.ba_priceperunit_extern, t.ba_billingunit_extern, "
        "u.PricePerBillingUnit as PricePerBillingUnitUser, u.BillingUnit as BillingUnitUser, p.PricePerBillingUnit, "
        "p.BillingUnit, pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.BillingUnit as BillingUnitMP, "
        "p.accountmode, p.GetPriceFrom, pp.GetPriceFrom as GetPriceFromMP, p.Flatrateprice, "
        "pp.flatrateprice as FlatratePriceMP, p.roundmode, pp.roundmode as RoundModeMP "
        "from times t inner join users u on t.user_nr = u.user_nr "
        "inner join projects p on t.project_nr = p.project_nr "
        "left join projects pp on p.parent_project_nr = pp.project_nr "
        "where t.storniert is null and p.storniert is null and t.project_nr = :p and t.times_nr = :t",
        tsdialogdb::Params({{"p", projectNr}, {"t", timesNr}}), true);
    q->First();
    if (q->Eof()) return false;
    // The fields are read by position, so these indexes have to follow the order of the select
    // list. Nulls become 0, which also covers the columns of a parent project that does not exist.
    const auto i = [&q](int n) { return q->Fields(n).IsNull() ? 0 : q->Fields(n).AsInteger(); };
    const auto m = [&q](int n) { return q->Fields(n).IsNull() ? Currency() : q->Fields(n).AsCurrency(); };
    row.BookingarchiveNr = q->Fields(0).IsNull() ? std::string() : q->Fields(0).AsString();
    row.BaTotalpriceExtern = m(1);
    row.BaPriceperunitExtern = m(2);
    row.BaBillingunitExtern = i(3);
    row.PricePerBillingUnitUser = m(4);
    row.BillingUnitUser = i(5);
    row.PricePerBillingUnit = m(6);
    row.BillingUnit = i(7);
    row.PricePerBillingUnitMP = m(8);
    row.BillingUnitMP = i(9);
    row.Accountmode = i(10);
    row.GetPriceFrom = i(11);
    row.GetPriceFromMP = i(12);
    row.Flatrateprice = m(13);
    row.FlatratepriceMP = m(14);
    row.Roundmode = i(15);
    row.RoundmodeMP = i(16);
    return true;
}

// --- the presenter ----------------------------------------------------------------------------------------------

THLTimeEditPresenter::THLTimeEditPresenter(THLTimestampDialogEnv env)
    : Env(std::move(env)), fRequest(Env.User(), Env.C()), fEntry(fRequest) {}

bool THLTimeEditPresenter::Load(const std::string& timesNr) {
    // The key's form is checked before the database is asked. On failure the snapshot and the
    // reference keep their former values.
    if (!HLIsStrictGUID(timesNr) || fEntry.ReadFromDB(timesNr) != 0) return false;
    fStored = fEntry.fields;
    // The serialized entry is what ReadControls later compares with, so a field counts as changed
    // only if it is part of this text.
    fReference = fEntry.ToJSONString();
    fIsNew = false;
    return true;
}

// Keeps the project's state for later calls of Status, which does not refresh it. After another
// project is put into Inputs this has to run again, or locks and messages describe the previous
// one. A project that is not found does not count as inactive.
void THLTimeEditPresenter::CheckProjectActive(const std::string& projectNr) {
    const tsdialogdb::TProject p = tsdialogdb::ReadProject(Env.C(), projectNr);
    fProjectFound = p.Found;
    fProjectState = p.State;
    fProjectGetPriceFrom = p.GetPriceFrom;
    fProjectAccountmode = p.Accountmode;
    fProjectInactive = p.Found && !HLTimeEditProjectActive(p.State, Env.Admin());
}

void THLTimeEditPresenter::Display() {
    const THLTimestampData& d = fEntry.fields;
    CheckProjectActive(d.project_nr);
    THLTimeEditInputs& in = Inputs;
    in.ProjectNr = d.project_nr;
    in.UserNr = d.user_nr;
    in.TodoNr = d.todo_nr;
    in.InvoiceNr =
        HLCheckGuidNotEmpty(d.invoiceitem_nr) ? tsdialogdb::InvoiceOfItem(Env.C(), d.invoiceitem_nr) : std::string();
    in.DateFrom = DateOf(d.FromTime);
    in.TimeFrom = TimeOf(d.FromTime);
    // An entry without an end gets 0 for both date and time, which RecalcTotal and ReadControls
    // take as no end.
    in.DateTill = d.TillTime > 0 ? DateOf(d.TillTime) : 0;
    in.TimeTill = d.TillTime > 0 ? TimeOf(d.TillTime) : 0;
    in.Pause = d.minutespause;
    in.Total = d.minutesneeded;
    in.AccountState = d.state;
    // Used only to test for blank text; the comments themselves are taken over with their white
    // space.
    const auto trimmed = [](const std::string& s) {
        const auto b = s.find_first_not_of(" \t\r\n");
        return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
    };
    // The caller's comment goes on a new line below a stored one. A blank caller's comment adds no
    // line break, and a blank stored comment is replaced.
    if (!trimmed(d.comment).empty())
        in.Comment = d.comment + (trimmed(CallerComment).empty() ? std::string() : "\r\n" + CallerComment);
    else
        in.Comment = CallerComment;
    in.Location = d.location;
    in.PricegroupNr = d.pricegroup_nr;
    in.ActivityNr = d.activity_nr;
    // Replaces the total taken from the record by the one the displayed times and pause give, so
    // it has to follow all of them.
    RecalcTotal();
}

bool THLTimeEditPresenter::ReadControls() {
    THLTimestampData& d = fEntry.fields;
    const THLTimeEditInputs& in = Inputs;
    d.project_nr = in.ProjectNr;
    d.user_nr = in.UserNr;
    d.todo_nr = in.TodoNr;
    d.FromTime = DateOf(in.DateFrom) + TimeOf(in.TimeFrom);
    const TDateTime till = DateOf(in.DateTill) + TimeOf(in.TimeTill);
    // The date decides whether there is an end: a time of day without a date is stored as 0, the
    // mark of a running entry.
    d.TillTime = till > 0 && in.DateTill > 0 ? till : 0;
    if (DateOf(d.itemdate) != DateOf(in.DateFrom)) d.itemdate = DateOf(in.DateFrom); // a stored time of day stays
    d.state = in.AccountState;
    d.location = in.Location;
    d.comment = in.Comment;
    // The price group is taken over only where the dialog offers it; otherwise the stored one
    // stays untouched.
    if (Env.Pricetables() && fProjectGetPriceFrom == 4) d.pricegroup_nr = in.PricegroupNr;
    d.activity_nr = in.ActivityNr;
    // Minutes are written for finished and new entries only. A running entry has no total yet, so
    // its stored minutes are kept.
    if (fStored.TillTime > 0 || fIsNew) {
        // A total that differs from the stored one marks the entry as entered by hand and ends its
        // automatic rounding mode. New entries are left out, as they have no earlier total to
        // differ from.
        if (in.Total != fStored.minutesneeded && !fIsNew) {
            d.manualentry = true;
            d.fulltimestampmode = 0;
        }
        d.minutesneeded = in.Total;
    } else if (d.FromTime != fStored.FromTime) {
        // For a running entry a moved start is the sign of a manual change, since its total is not
        // compared.
        d.manualentry = true;
    }
    d.minutespause = in.Pause;
    return fEntry.ToJSONString() != fReference;
}

void THLTimeEditPresenter::RecalcTotal() {
    Inputs.Total =
        HLTimeEditRecalcTotal(Inputs.DateFrom, Inputs.TimeFrom, Inputs.DateTill, Inputs.TimeTill, Inputs.Pause);
}

THLTimeEditPrice THLTimeEditPresenter::RecalcPrice() const {
    THLTimeEditPrice none;
    if (!Valid(Inputs.ProjectNr)) return none;
    THLTimeEditPriceRow row;
    // Without a row there is no price to show, for example for a new entry that has not been
    // written yet.
    if (!HLTimeEditReadPriceRow(Env.C(), Inputs.ProjectNr, fEntry.fields.times_nr, row)) return none;
    THLTimeEditRate rate;
    // Price group rates count only for projects whose price source is 4 and with a group chosen;
    // the other sources are settled in HLTimeEditCalcPrice.
    if (Valid(Inputs.PricegroupNr) && fProjectGetPriceFrom == 4) {
        const TSysConfiguration* settings = Env.User().Settings;
        const std::string table = HLGetProjectPricetableNr(Inputs.ProjectNr, true, settings, Env.C());
        // The rate is the one for the start held in the entry, not in Inputs, so ReadControls has
        // to run first after the start was changed.
        rate.Found = HLGetPricegroupRateValues(table, Inputs.PricegroupNr, rate.BillingUnit, rate.CurrencyLcid,
                                               rate.PricePerUnit, fEntry.fields.FromTime, settings, Env.C());
    }
    THLTimeEditPrice price = HLTimeEditCalcPrice(row, Inputs.Total, Inputs.AccountState, rate);
    // A rate brings its own currency; without one the project's currency applies.
    if (!rate.Found) price.CurrencyLcid = HLGetProjectCurrency(Inputs.ProjectNr, Env.User().Settings, &Env.C());
    return price;
}

// Judges the date in the input, not the stored one, so entering a start date that is too old locks
// the entry as well.
bool THLTimeEditPresenter::IsTooOld() const {
    return HLTimestampTooOld(Inputs.DateFrom, Date(), Env.SysConfig(), Env.Admin());
}

// Three separate reasons lock the main fields: the entry is running, the user may edit comments
// but not entries, or the date is too old. Status reopens some fields afterwards.
bool THLTimeEditPresenter::Locked() const {
    return IsRunning() || (Env.Right(hlrights::EditTimestampCommentOnly) && !Env.Right(hlrights::EditTimestamps)) ||
           IsTooOld();
}

bool THLTimeEditPresenter::ProjectExternalAccountable() const {
    // Reads the project from the database on each call, so the answer follows the chosen project
    // even when the kept project values do not.
    return Valid(Inputs.ProjectNr) && tsdialogdb::ReadProject(Env.C(), Inputs.ProjectNr).Accountmode == 2;
}

THLTimeEditStatus THLTimeEditPresenter::Status() {
    THLTimeEditStatus s;
    const THLTimestampData& d = fEntry.fields;
    const bool admin = Env.Admin();
    const bool canEdit = Env.Right(hlrights::EditTimestamps),
               commentOnly = Env.Right(hlrights::EditTimestampCommentOnly);
    // Has to come first: the validity checks below read start and end from the entry, which holds
    // the current input only after this call.
    s.Modified = ReadControls();
    const bool changedProject = Inputs.ProjectNr != fStored.project_nr;

    // header
    s.Title = "Zeitstempel bearbeiten";
    s.HeaderText = "Hier können Sie einen erfassten Zeitstempel nachträglich bearbeiten.";
    if (AutoCommentPos != acpNone || IsRunning()) {
        s.Title = AutoCommentPos == acpStart  ? "Kommentareingabe bei Projektstart"
                  : AutoCommentPos == acpStop ? "Kommentareingabe bei Projektstopp"
                                              : "Aktiven Zeitstempel bearbeiten";
        s.HeaderText = "Hier können Sie den Kommentar des derzeit aktiven Zeitstempels bearbeiten.";
    }
    if (s.Modified && (canEdit || commentOnly)) s.Title += " (*)";
    s.CancelCaption = s.Modified ? "Abbruch" : "Schließen";

    // the locks, from the weakest to the strongest
    const bool locked = Locked();
    const bool archived = Valid(fStored.bookingarchive_nr);
    const bool billed = fStored.state == 2;
    bool main = !locked && !archived && !billed && !fProjectInactive;
    // A project chosen here that takes no time blocks saving with its message; project and task stay open, so
    // that another project can be chosen (the entry's own inactive project locks them).
    const bool choosing = !locked && !archived && !billed && fProjectInactive && changedProject;
    s.ProjectEnabled = (main || choosing) && ProjectPickerEnabled;
    s.TodoEnabled = main || choosing;
    s.StartEnabled = main;
    s.EndEnabled = main && (fStored.TillTime > 0 || fIsNew); // a new entry gets its end typed
    s.PauseEnabled = main;
    s.DetailsEnabled = main;
    // A lock by age, by right or by running still leaves comment, location, activity and price
    // group open. An archive, a bill or an inactive project closes them too.
    const bool lockedKeeps = locked && !archived && !billed && !fProjectInactive; // comment, location, ...
    s.PricegroupEnabled = s.LocationEnabled = s.ActivityEnabled = main || lockedKeeps;
    bool commentEditable = main || lockedKeeps;
    // Running entries count as locked, so start and pause were closed above; each is given back
    // here by its own right.
    if (IsRunning() && !archived && !billed && !fProjectInactive) {
        s.StartEnabled = Env.Right(hlrights::AddTimestamps);
        s.PauseEnabled = canEdit;
    }
    // Once billed or archived, the comment is open to administrators alone, whatever was decided
    // before.
    if (billed || archived) commentEditable = admin;
    // Billing closed the details with the other main fields; the right to change the account state
    // opens them again, but not for an archived entry.
    if (billed && !archived && !fProjectInactive) s.DetailsEnabled = Env.Right(hlrights::ChangeAccountState);
    // The missing rights are applied after the exceptions above, so that none of those reopens
    // these fields.
    if (!canEdit && !commentOnly) {
        s.ProjectEnabled = s.TodoEnabled = s.DetailsEnabled = false;
        commentEditable = false;
    }
    // Comes last so that an inactive project closes the comment for administrators as well.
    if (fProjectInactive) commentEditable = false;
    s.CommentReadOnly = !commentEditable;
    s.AddTextphraseEnabled = commentEditable;
    s.AccountStateEnabled = s.DetailsEnabled && ProjectExternalAccountable() && !fProjectInactive &&
                            Env.Right(hlrights::ChangeAccountState);

    // what is shown
    s.TodoVisible = Env.SysConfig().ModuleActiveTodo && Env.Right(hlrights::ViewTodos);
    s.ActivityVisible = Env.Right(hlrights::ViewActivities);
    s.AddTextphraseVisible = Env.Right(hlrights::NewTextphrase);
    s.PricegroupVisible = Env.Pricetables() && fProjectGetPriceFrom == 4;
    s.LocationVisible = Env.UserSettings().UseLocations;
    s.ShowOnMapEnabled = !Inputs.Location.empty();
    s.InvoiceVisible = HLCheckGuidNotEmpty(d.invoiceitem_nr) && Valid(Inputs.InvoiceNr);
    s.DetailsVisible = !fProjectFound || fProjectAccountmode == 2;
    s.PriceVisible = Inputs.AccountState != 1 && Env.Right(hlrights::PricesVisible);
    s.ManualEntryVisible = d.manualentry;
    // Shown only when rounding really moved the end: an entry rounded from 10:00 to 10:00 gets no
    // hint.
    s.FulltimestampVisible = fStored.fulltimestampmode > 0 && fStored.TillTimeBeforeRounding != fStored.TillTime;
    if (s.FulltimestampVisible)
        s.FulltimestampHint = "Dieser Zeitstempel wurde automatisch gerundet: " +
                              HLGetFulltimestampmodeText(fStored.fulltimestampmode, fStored.FromTime, fStored.TillTime,
                                                         fStored.TillTimeBeforeRounding);
    const bool active = !fProjectInactive;
    s.EditProjectEnabled = Env.Right(hlrights::ViewProject) && active && Valid(Inputs.ProjectNr) && s.ProjectEnabled;
    s.EditUserEnabled = Env.Right(hlrights::EditUsers) && active && Valid(Inputs.UserNr);
    s.EditTodoEnabled = Env.Right(hlrights::ViewTodos) && active && Valid(Inputs.TodoNr) && s.TodoEnabled;
    s.EditInvoiceEnabled = Env.Right(hlrights::ViewInvoices) && active && Valid(Inputs.InvoiceNr);

    // validity
    const TDateTime start = d.FromTime, end = d.TillTime;
    s.TimeTillRed = end > 0 && end <= start;
    s.TotalRed = Inputs.Total < 0;
    s.ProjectInvalid = !Valid(Inputs.ProjectNr);
    s.DateFromInvalid = Inputs.DateFrom <= 0;
    // Only an entry stored with an end needs one; a running or new entry may leave the date empty.
    s.DateTillInvalid = fStored.TillTime > 0 && Inputs.DateTill <= 0;
    // Compares the pause with the gross time: 09:00 to 10:00 with a pause of 90 warns, with 60 it
    // does not.
    s.PauseWarning = end > 0 && HLGetDurationMinutes(0, start, end) < Inputs.Pause;

    // messages
    const bool tooOld = IsTooOld();
    if (tooOld) s.MessageEditTimes = HLTimestampTooOldText(Env.SysConfig());
    if (archived)
        s.MessageBookingArchive = "Dieser Zeitstempel wurde bereits in einem Buchungsarchiv festgeschrieben und kann "
                                  "nicht mehr geändert werden.";
    if (fProjectInactive) s.MessageProjectInactive = HLTimeEditProjectInactiveText(fProjectState, changedProject);
    s.MessageTimezone = HLTimeEditTimezoneText(d.timezonename, d.timezonebias, Env.LocalTimeZoneName());

    // An entry that is too old can be saved only by users with the comment right and while the
    // details are closed. A total of 0 is accepted, but an end equal to the start is not.
    s.SaveEnabled = Valid(Inputs.ProjectNr) && active && (!tooOld || (!s.DetailsEnabled && commentOnly)) &&
                    Inputs.Total >= 0 && Inputs.DateFrom > 0 && s.Modified && (end <= 0 || end > start) &&
                    !s.DateTillInvalid; // a finished entry keeps an end: an emptied end date is no running entry
    return s;
}

bool THLTimeEditPresenter::Save() {
    ReadControls();
    THLTimestampData& d = fEntry.fields;
    THLADConnection& c = Env.C();
    if (fStored.TillTime > 0 && d.TillTime <= 0) {
        HLShowInfoMessageOnForm(Env.Owner, "Das Ende des Zeitstempels darf nicht vor dessen Beginn liegen.",
                                "Pflichteingabe", std::string(), "icoInfo");
        return false;
    }
    const THLDialogOwner owner = Env.Owner;
    const std::string storedProject = fStored.project_nr;
    // An archived entry is refused without a message to everyone but administrators.
    if (Valid(d.bookingarchive_nr) && !Env.Admin()) return false;
    const tsdialogdb::TProject project = tsdialogdb::ReadProject(c, d.project_nr);
    if (!project.TimeAccount) {
        HLShowInfoMessageOnForm(owner,
                                "Das Projekt \"" + HLGetProjectname(d.project_nr, true, true, Env.Connection) +
                                    "\" wurde nicht als Zeitkonto freigeschaltet",
                                "Kein Zeitkonto", std::string(), "icoShield");
        return false;
    }
    if (!CheckTimestampOverlap(c, Env.UserSettings(), owner, d.user_nr, d.times_nr, false, d.TillTime, d.FromTime))
        return false;
    // Asked only when the project changed, so an entry can still be corrected on a project that
    // has meanwhile been closed to new time.
    if (d.project_nr != storedProject && !CheckProjectOpenForTimestamps(owner, Env.User(), d.project_nr, true, Env.C()))
        return false;
    // A project with account mode 0 forces state 1, the state for which no price is calculated,
    // whatever was chosen in the dialog.
    if (project.Accountmode == 0) d.state = 1;
    if (d.TillTime > 0 && !HLTimestampPauseFits(owner, HLGetDurationMinutes(0, d.FromTime, d.TillTime), d.minutespause))
        return false;
    // An entry without an end has no length to compare, so only a negative pause is refused. The 0
    // passed here is not reached by the comparison.
    if (d.minutespause < 0 && !HLTimestampPauseFits(owner, 0, d.minutespause)) return false;
    // Passes stored minus new minutes: from 60 to 90 gives -30. The result is not used, so this
    // check does not stop the save.
    CheckProjectEstimate(owner, Env.User(), d.project_nr, fStored.minutesneeded - d.minutesneeded, Env.C());
    std::string predecessor, successor;
    // The neighbour is searched at the old start, because that is where it still adjoins: when
    // 10:00 becomes 09:45, the entry ending at 10:00 is wanted. New entries have no old boundary.
    if (!fIsNew && d.FromTime != fStored.FromTime)
        predecessor = tsdialogdb::NeighbourAt(c, d.user_nr, d.times_nr, "tilltime", fStored.FromTime);
    if (!fIsNew && fStored.TillTime > 0 && d.TillTime != fStored.TillTime)
        successor = tsdialogdb::NeighbourAt(c, d.user_nr, d.times_nr, "fromtime", fStored.TillTime);
    // On failure the snapshot stays as it was, so the input still counts as changed and can be
    // saved again.
    if (fEntry.WriteToDB(true) != 0) return false;
    // Applies only to the user's own running entry, and only where project assignments are in use.
    if (d.TillTime <= 0 && d.user_nr == Env.UserNr() && Env.SysConfig().UseProjectAssignments)
        tsdialogdb::TouchRunningAssignment(c, d.user_nr, d.project_nr, d.FromTime);
    // Cleared on each successful write, so that the keys do not report neighbours moved by an
    // earlier save.
    AdjustedPredecessor.clear();
    AdjustedSuccessor.clear();
    if (!predecessor.empty() || !successor.empty()) AdjustNeighbours(predecessor, successor);
    HLItemChanged(hlitTimestamp, hlicsUpdateAndKeepSelection, d.times_nr);
    HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, d.project_nr);
    // When the entry moved to another project, both change their totals, so the former one is
    // announced too; the tasks below are treated alike.
    if (d.project_nr != storedProject && Valid(storedProject))
        HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, storedProject);
    if (Valid(d.todo_nr)) HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, d.todo_nr);
    if (d.todo_nr != fStored.todo_nr && Valid(fStored.todo_nr))
        HLItemChanged(hlitTodo, hlicsUpdateAndKeepSelection, fStored.todo_nr);
    // The snapshot is renewed only now, because the neighbour search and the notices above still
    // need the old times, project and task.
    fStored = d;
    fIsNew = false;
    fReference = fEntry.ToJSONString();
    return true;
}

// Only neighbours that stay sound are moved: not frozen in an archive, not running, and with their end still
// after their start; the others are left as they are and named in a message.
void THLTimeEditPresenter::AdjustNeighbours(const std::string& predecessor, const std::string& successor) {
    if (!HLShowQuestionOnForm(Env.Owner, "Angrenzende Zeitstempel ebenfalls anpassen?", "Lückenlose Erfassung",
                              kHLNeighbourQuestionGuid, 0, "icoQuestion"))
        return;
    const THLTimestampData& d = fEntry.fields;
    THLADConnection& c = Env.C();
    std::vector<std::string> skipped;
    const auto adjust = [&](const std::string& nr, bool isSuccessor, std::string& done) {
        if (nr.empty()) return;
        const tsdialogdb::TEntry n = tsdialogdb::ReadEntry(c, nr);
        if (!n.Found) return;
        // A predecessor from 08:00 to 10:00 can follow a start moved to 09:45, but not one moved
        // to 07:30 or 08:00, which would leave it no duration. For a successor the new end must
        // lie before its own end.
        const bool sound = !Valid(n.BookingarchiveNr) && n.TillTime > 0 &&
                           (isSuccessor ? d.TillTime > 0 && d.TillTime < n.TillTime : d.FromTime > n.FromTime);
        if (!sound) {
            skipped.push_back(FormatDateTime("dd.mm.yyyy hh:nn", n.FromTime));
            return;
        }
        // through the record twin, so that the minutes it loses or gains move on the totals too
        THLUserRequest request(Env.User(), Env.C());
        THLObjectTimestampDB neighbour(request);
        if (neighbour.ReadFromDB(nr) != 0) return;
        if (isSuccessor) {
            neighbour.fields.FromTime = d.TillTime;
            // The item date follows the new start, which may fall on another day.
            neighbour.fields.itemdate = DateOf(d.TillTime);
        } else {
            neighbour.fields.TillTime = d.FromTime;
        }
        // Only a neighbour whose write succeeded is recorded and announced.
        if (neighbour.WriteToDB(true) == 0) {
            done = nr;
            HLItemChanged(hlitTimestamp, hlicsUpdateAndKeepSelection, nr);
        }
    };
    adjust(successor, true, AdjustedSuccessor);
    adjust(predecessor, false, AdjustedPredecessor);
    // The messages wait until both neighbours are handled, so no dialog stands between the two
    // changes.
    for (const std::string& when : skipped)
        HLShowInfoMessageOnForm(Env.Owner, "Der angrenzende Zeitstempel vom " + when + " kann nicht angepasst werden.",
                                "Lückenlose Erfassung", std::string(), "icoInfo");
}

void THLTimeEditPresenter::NewData() {
    // Copied before Clear, since user, project, task and activity of the previous entry are
    // carried over as presets.
    const THLTimestampData old = fEntry.fields;
    fEntry.Clear();
    fEntry.adc = Env.Connection;
    THLTimestampData& d = fEntry.fields;
    d.times_nr = CreateGUIDString();
    d.user_nr = old.user_nr.empty() ? Env.UserNr() : old.user_nr;
    d.creator_nr = Env.UserNr();
    // Empty keys become the empty GUID, so project, task and activity always hold a GUID value.
    const auto orEmpty = [](const std::string& k) { return k.empty() ? std::string(HLEmptyGuid) : k; };
    d.project_nr = orEmpty(old.project_nr);
    d.todo_nr = orEmpty(old.todo_nr);
    d.activity_nr = orEmpty(old.activity_nr);
    // Snapshot and reference are taken from the preset entry, so the presets alone do not count as
    // a change.
    fStored = d;
    fReference = fEntry.ToJSONString();
    // Marks the entry as not yet stored: ReadControls then writes its total without the manual
    // flag, Status opens the end, and Save looks for no neighbours.
    fIsNew = true;
    // Has to be emptied before Display, which would otherwise put the previous entry's caller
    // comment into the new one.
    CallerComment.clear();
    Display();
}

} // namespace hl
