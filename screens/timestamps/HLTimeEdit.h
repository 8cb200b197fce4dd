#pragma once
// The rules of the time-entry dialog without widgets: one existing entry is loaded into input values (the
// dialog's controls as plain data), the dialog's state (locks, "too old", messages, colours, which buttons are
// enabled) is computed from them, the duration and the price follow every change, and saving runs its checks in
// their order, writes the entry through the record twin and offers to move the adjoining entries along. The
// clock, the rights, the settings and the connection come from the environment.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "core/HLIncludesEnums.h"
#include "core/datefuncZone.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLDBRightNames.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLFuncsRecordLocks.h"
#include "model/HLObjectsTimestamps.h"
#include "screens/timestamps/HLTreeTimestampsBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace hl {

class THLADConnection;
class TSysConfiguration;
class TConfiguration;

// The don't-show-again key of the question about the adjoining entries.
inline constexpr const char* kHLNeighbourQuestionGuid = "{7F841DB3-E4C2-4DE4-B88D-9D91E2FC54B1}";

struct THLTimestampDialogEnv;
// The price-group panel: the price-table module switched on and the price-table right.
bool HLTimestampPricetablesAllowed(const THLTimestampDialogEnv& env);

// What the time-entry dialogs ask of their surroundings: the opener's context (empty: nobody, with no right or
// connection), the connection when it is not the context's, and the settings the context does not hold.
struct THLTimestampDialogEnv {
    THLADConnection* Connection = nullptr;
    std::shared_ptr<const THLDesktopContext> Context; // the user with the rights and the administrator flag
    const TSysConfiguration* Sys = nullptr;
    const TConfiguration* Settings = nullptr;
    std::function<bool(const THLTimestampDialogEnv& env)> PricetablesAllowed = HLTimestampPricetablesAllowed;
    std::function<std::string()> LocalTimeZoneName = GetLocalTimeZoneName;
    THLDialogOwner Owner = nullptr;

    bool Right(const std::string& right) const;
    bool Admin() const;
    std::string UserNr() const;
    const THLUserContext& User() const;
    THLADConnection& C() const;
    const TSysConfiguration& SysConfig() const;
    const TConfiguration& UserSettings() const;
    bool Pricetables() const;
};

// The environment of a window's context: its user and rights, its connection (the context's main one when none is
// given) and its settings snapshot.
THLTimestampDialogEnv HLTimestampDialogEnvOf(std::shared_ptr<const THLDesktopContext> context,
                                             THLADConnection* connection = nullptr);

// --- pure rules -------------------------------------------------------------------------------------------------
// HLTimestampTooOld, HLTimeEditProjectActive and their texts: model/HLFuncsRecordLocks.h.
// The duration of the inputs: whole minutes from start to end less the break; 0 without an end or a date.
int HLTimeEditRecalcTotal(TDateTime dateFrom, TDateTime timeFrom, TDateTime dateTill, TDateTime timeTill, int pause);
// Whether a break fits the span of an entry (its whole minutes from start to end); a negative break or one longer
// than the span is answered ("Die Pause darf nicht länger als der eingegebene Zeitraum von %s sein.", caption
// "Nachtrag nicht möglich") and false: nothing is to be written.
bool HLTimestampPauseFits(THLDialogOwner owner, int grossMinutes, int pause);
// "Zeitzone: name" with " (+hh:mm)" for a bias above 0; empty when the name is empty or the local one.
std::string HLTimeEditTimezoneText(const std::string& name, int bias, const std::string& localName);

// The price values of an entry's row (project, main project, user, booking archive).
struct THLTimeEditPriceRow {
    int GetPriceFrom = 0, GetPriceFromMP = 0, Accountmode = 0, Roundmode = 0, RoundmodeMP = 0;
    int BillingUnit = 0, BillingUnitMP = 0, BillingUnitUser = 0;
    Currency PricePerBillingUnit, PricePerBillingUnitMP, PricePerBillingUnitUser;
    Currency Flatrateprice, FlatratepriceMP;
    std::string BookingarchiveNr;
    int BaBillingunitExtern = 0;
    Currency BaPriceperunitExtern, BaTotalpriceExtern;
};
// A price-table rate of the entry's price group (when the project takes its prices from a table).
struct THLTimeEditRate {
    bool Found = false;
    int BillingUnit = 60;
    Currency PricePerUnit;
    int CurrencyLcid = 0;
};
struct THLTimeEditPrice {
    int Minutes = 0; // after rounding to billing units
    int BillingUnit = 60;
    Currency PricePerUnit, Price;
    bool Flatrate = false;
    int CurrencyLcid = 0;
    std::string BillingUnitText() const; // "(Pausch.)" or "60min"
};
THLTimeEditPrice HLTimeEditCalcPrice(const THLTimeEditPriceRow& row, int minutes, int state,
                                     const THLTimeEditRate& rate);
// Reads the price row of the entry on the chosen project; false when the entry is not on that project.
bool HLTimeEditReadPriceRow(THLADConnection& c, const std::string& projectNr, const std::string& timesNr,
                            THLTimeEditPriceRow& row);

// --- the dialog's values ----------------------------------------------------------------------------------------
struct THLTimeEditInputs {
    std::string ProjectNr, TodoNr, UserNr, InvoiceNr, PricegroupNr, ActivityNr, Location, Comment;
    TDateTime DateFrom = 0, TimeFrom = 0, DateTill = 0, TimeTill = 0;
    int Pause = 0, Total = 0, AccountState = 0;
    bool AddTextphrase = false;
};

struct THLTimeEditStatus {
    bool Modified = false;
    std::string Title, HeaderText, CancelCaption;
    // enabling
    bool ProjectEnabled = true, TodoEnabled = true, StartEnabled = true, EndEnabled = true, PauseEnabled = true;
    bool AccountStateEnabled = false, DetailsEnabled = true, PricegroupEnabled = true, LocationEnabled = true,
         ActivityEnabled = true, CommentReadOnly = false, AddTextphraseEnabled = true;
    bool SaveEnabled = false;
    // visibility
    bool TodoVisible = false, ActivityVisible = false, PricegroupVisible = false, LocationVisible = false,
         PriceVisible = false, InvoiceVisible = false, DetailsVisible = true, AddTextphraseVisible = false,
         ManualEntryVisible = false, FulltimestampVisible = false;
    bool EditProjectEnabled = false, EditTodoEnabled = false, EditUserEnabled = false, EditInvoiceEnabled = false,
         ShowOnMapEnabled = false;
    // validity
    bool TimeTillRed = false, TotalRed = false, ProjectInvalid = false, DateFromInvalid = false,
         DateTillInvalid = false, PauseWarning = false;
    // messages (empty: hidden)
    std::string MessageEditTimes, MessageBookingArchive, MessageProjectInactive, MessageTimezone, FulltimestampHint;
};

class THLTimeEditPresenter {
public:
    explicit THLTimeEditPresenter(THLTimestampDialogEnv env = THLTimestampDialogEnv());

    THLTimestampDialogEnv Env;
    THLAutoCommentPos AutoCommentPos = acpNone;
    std::string CallerComment; // appended to the entry's comment
    bool ProjectPickerEnabled = true;
    THLTimeEditInputs Inputs;

    // Reads the entry; false when it is not found.
    bool Load(const std::string& timesNr);
    // The entry into the inputs (the caller's comment appended).
    void Display();
    // The inputs into the record; whether it differs from the state it was read in.
    bool ReadControls();
    // The project of the picker: its state and price source.
    void CheckProjectActive(const std::string& projectNr);
    void RecalcTotal();
    THLTimeEditPrice RecalcPrice() const;
    THLTimeEditStatus Status();
    // Checks and writes; true on success (the neighbours, the announcements and the text phrase follow).
    bool Save();
    // After "Speichern && Neu": a new entry with the same project, task, user and activity, no start.
    void NewData();

    const THLTimestampData& Record() const { return fEntry.fields; }
    std::string JSON() const { return fEntry.ToJSONString(); }
    const THLTimestampData& Stored() const { return fStored; }
    bool IsRunning() const { return fStored.TillTime <= 0 && !fIsNew; }
    bool IsProjectInactive() const { return fProjectInactive; }
    bool IsTooOld() const;
    int ProjectState() const { return fProjectState; }
    int ProjectGetPriceFrom() const { return fProjectGetPriceFrom; }
    // The keys of the adjoining entries that the last save moved along.
    std::string AdjustedPredecessor, AdjustedSuccessor;

private:
    bool Locked() const;
    bool ProjectExternalAccountable() const;
    void AdjustNeighbours(const std::string& predecessor, const std::string& successor);
    THLUserRequest fRequest; // the record acts for the window's user
    THLObjectTimestampDB fEntry;
    THLTimestampData fStored;
    std::string fReference; // the JSON form as read or saved
    bool fIsNew = false;
    bool fProjectInactive = false;
    int fProjectState = 0, fProjectGetPriceFrom = 0, fProjectAccountmode = 0;
    bool fProjectFound = false;
};

} // namespace hl
