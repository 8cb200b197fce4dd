// The bulk setters of the selected time entries: accounting state, comment, location, price group and activity.
// Each setter picks the rows it may change, writes them in one transaction and then updates the list's records.
#include "core/HLFuncsUserParams.h"
#include "core/qdHLDialogsExt.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsUserContext.h"
#include "screens/timestamps/HLTimestampsCommandTopics.h"
#include "screens/timestamps/HLTimestampsDB.h"
#include "screens/timestamps/HLTimestampsLookups.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

std::string Count(int n) {
    return std::to_string(n);
}

// Price of the minutes at the rate per billing unit, rounded to the money unit.
Currency PriceOfMinutes(int minutes, int unit, Currency perUnit) {
    // A unit of zero or less yields the default Currency, which also keeps the division below from
    // ever meeting a zero unit.
    if (unit <= 0) return Currency();
    // The multiplication runs in double before the division, so a part of a unit is priced in
    // proportion and not cut off by integer arithmetic. Example: 50 minutes at 20.00 per unit of
    // 60 give 1000 / 60 = 16.666..., times 100 rounds to 1667, and the result is 16.67.
    return Currency::FromDouble(std::round(perUnit.ToDouble() * minutes / unit * 100.0) / 100.0);
}

} // namespace

// Puts the rules and actions of the setters into the command table. The handlers hold this, so the
// object has to live as long as the table may call them.
void THLTimestampsEditCommands::Register(THLTimestampsCommandTable& table) {
    for (int id : {pmctsSetStateAccountNormal, pmctsSetStateDontAccount, pmctsSetStateIsAccounted}) {
        THLTimestampsCommand& state = table.At(id);
        state.Enabled = [this](const THLTimestampsCommandState& s) {
            const TTimestampRec* focused = s.Focused;
            // An own entry needs s.Edit, while Admin and EditTimestampsOfOthers also open the
            // entries of other users. ChangeAccountState is asked on top of whichever of these
            // applies. The focused pointer is tested before user_nr is read through it, so that
            // order has to stay.
            return !s.NoEdits && s.EntryKey && !s.ReadOnly && !s.Deleted && focused &&
                   ((s.Edit && focused->user_nr == User().UserNr) || User().Admin ||
                    Has(hlrights::EditTimestampsOfOthers)) &&
                   s.Selected >= 1 && Has(hlrights::ChangeAccountState);
        };
        // Each handler carries its own copy of id from the loop, which is how one SetSelectedState
        // serves three commands. Its result tells the caller whether the list still has to be read
        // again.
        state.Run = [this, id](THLTimestampsCommandCall& call) { call.Reread = SetSelectedState(id); };
    }
    // Takes the location from call.Data as it stands, without a question and without an entry in
    // the recent locations.
    table.At(pmctsSetLocationDirect).Run = [this](THLTimestampsCommandCall& call) {
        SetSelectedLocation(call.Data, false);
    };
    table.At(pmctsSetLocation).Run = [this](THLTimestampsCommandCall& call) {
        std::string text = call.Data;
        // The test for InputText comes first because calling an empty function object throws;
        // without an input dialog the command does nothing. The input works on a copy, so
        // call.Data keeps its text.
        if (Services.Input.InputText && Services.Input.InputText("Ort", "Ort", 250, text)) {
            SetSelectedLocation(text, true);
            // Only a location that went through the input is remembered; pmctsSetLocationDirect
            // leaves the recent list alone.
            AddRecentLocation(text);
        }
    };
    table.At(pmctsSetPricegroup).Run = [this](THLTimestampsCommandCall& call) {
        SetSelectedPricegroup(call.Data, true);
    };
    table.At(pmctsSetActivity).Run = [this](THLTimestampsCommandCall& call) { SetSelectedActivity(call.Data, true); };
}

// Sets one accounting state on the selected entries and cuts their invoice links. The steps are:
// confirm, collect the rows while asking about each linked one, write them together, then bring
// the records in line. Returns true when the caller has to reread the list, and false when the
// rows were refreshed here or the user declined.
bool THLTimestampsEditCommands::SetSelectedState(int pmcmd) {
    if (!Has(hlrights::ChangeAccountState)) return false;
    struct TState {
        THLTimeStampState State;
        const char* Text;
    };
    // The position in this array is the meaning: entry 0 belongs to pmctsSetStateAccountNormal and
    // the others follow in the order of the command ids.
    static constexpr TState kStates[] = {{hltssAccountNormal, "Verrechnen"},
                                         {hltssDontAccount, "Nicht verrechnen"},
                                         {hltssIsAccounted, "Bereits verrechnet"}};
    // Relies on the three command ids being consecutive. An id outside that range would index past
    // the array, so only the commands registered above may be passed in.
    const TState state = kStates[pmcmd - pmctsSetStateAccountNormal];
    if (!HLShowQuestion("Wollen Sie wirklich den Status der " + Count(SelectedTimestampsCount()) +
                            " gewählten Zeitstempel auf\r\n\r\n\"" + state.Text + "\"\r\n\r\nsetzen?",
                        "Zeitstempelstatus ändern", "{75D9C50F-6165-45AC-8218-BD127FD64045}"))
        return false;
    // Holds the keys as strings of their own, so they can still drive the reload at the end after
    // the records have been changed.
    const std::vector<std::string> noted = SelectedListTimes_Nr();
    THLADConnection& c = Conn();
    // The rows to change, asked one by one for an invoice link; Cancel ends the walk there.
    std::vector<const THLTreeNode*> rows;
    for (const THLTreeNode* node : SelectedEntryNodes()) {
        const TTimestampRec* rec = HLTimestampRecOf(node);
        // Only an entry with an invoice item leads to a question; the others go straight to the
        // rows to be written.
        if (!rec->invoiceitem_nr.empty()) {
            // Stays empty when the lookup below fails. The error is shown then, and the question
            // still follows with an empty number, so the user decides in either case.
            std::string number;
            try {
                // Two steps lead to the number: the invoice item names its invoice, and the
                // invoice holds the number shown to the user.
                const std::string invoice_nr =
                    HLTimestampsText(c, "select invoice_nr from invoiceitems where invoiceitem_nr = :i",
                                     HLTimestampsParams({{"i", rec->invoiceitem_nr}}));
                number = HLTimestampsText(c, "select invoicenumber from invoices where invoice_nr = :i",
                                          HLTimestampsParams({{"i", invoice_nr}}));
                fCore.ChangeNode(*node, [&](THLTreeNode& n) { HLTimestampRecOf(&n)->invoice_nr = invoice_nr; });
            } catch (const std::exception& e) {
                HLShowErrorMessage(e.what(), "Datenbankfehler");
            }
            const int answer = HLShowQuestionCancelOnForm(
                nullptr,
                "Der Zeitstempel ist mit Rechnungsnummer \"" + number +
                    "\" verknüpft.\r\rDie Verbindung wird durch das Ändern des Zeitstempelstatus getrennt.\r\rWollen "
                    "Sie wirklich fortfahren?",
                "Rechnungsverknüpfung auflösen", "{17B01FE0-4373-44FC-9D8F-73511FAFE559}");
            // Entries accepted before the Cancel stay in rows and are written below. With five
            // linked entries answered Yes, No, Cancel, the first is changed, the second is skipped
            // and the last three are left as they are.
            if (answer == mrCancel) break;
            if (answer != mrYes) continue;
        }
        rows.push_back(node);
    }
    const bool written = HLTimestampsInTransaction(c, [&] {
        for (const THLTreeNode* node : rows) {
            const TTimestampRec* rec = HLTimestampRecOf(node);
            THLDBParams p = HLTimestampsParams({{"t", rec->times_nr}, {"by", User().UserNr}});
            // The state is bound as an integer, so it is added on its own beside the textual
            // parameters.
            p.Add("s", Variant(static_cast<int>(state.State)));
            // The link is set to null for each row, linked or not, which lets one statement serve
            // both kinds.
            HLTimestampsExec(c,
                             "update times set state = :s, invoiceitem_nr = null, lastchange = :utcnow, "
                             "lastchangeby_nr = :by where times_nr = :t",
                             p);
        }
        return true;
    });
    // The records follow only after the transaction has succeeded; otherwise the list would show a
    // state that the database does not hold.
    if (written)
        for (const THLTreeNode* node : rows)
            fCore.ChangeNode(*node, [&](THLTreeNode& n) {
                TTimestampRec* rec = HLTimestampRecOf(&n);
                rec->timestampstate = state.State;
                // Mirrors the null written by the update, so a later state change of this row does
                // not ask about an invoice again.
                rec->invoiceitem_nr.clear();
            });
    // From 11 selected entries on, one reread by the caller replaces the reload of single rows.
    // Ten keys mean up to ten AddTimeStamp calls below, eleven mean none. The selection is counted
    // here, not the rows that were written.
    if (noted.size() >= 11) return true;
    if (written && Area.AddTimeStamp)
        for (const std::string& key : noted) (*Area.AddTimeStamp)(key);
    RecalcGroupSum();
    return false;
}

namespace {

// The single-field update of a column of `times` with the change stamp; the rows it found.
std::int64_t SetTimesField(THLADConnection& c, const char* column, const std::string& times_nr,
                           const std::string& value, const std::string& userNr) {
    // The column name becomes part of the SQL text, so callers must pass a fixed name from the
    // code and never user input. The value and both keys are bound as parameters.
    return HLTimestampsExec(c,
                            std::string("update times set ") + column +
                                " = :v, lastchange = :utcnow, lastchangeby_nr = :by where times_nr = :t",
                            HLTimestampsParams({{"v", value}, {"by", userNr}, {"t", times_nr}}));
}

} // namespace

// The shared frame of the bulk setters. For each selected entry that may be changed, write runs
// inside one transaction and reports whether the row counts as changed; apply then puts the new
// value into the records of those rows. Returns their keys, or an empty list when nothing is
// selected, there is no connection or the transaction fails. Both callbacks are used only during
// the call, so they may capture the caller's locals by reference.
std::vector<std::string>
THLTimestampsEditCommands::WriteSelected(const std::function<bool(THLADConnection&, const TTimestampRec&)>& write,
                                         const std::function<void(TTimestampRec&)>& apply) {
    std::vector<const THLTreeNode*> changed;
    // The selection is taken once, so writing and applying work on the same rows.
    const std::vector<const THLTreeNode*> selected = SelectedEntryNodes();
    if (selected.empty()) return {}; // nothing to write
    THLADConnection* connection = Connection();
    // Without a connection the user gets a message and the setter ends before any record is
    // touched.
    if (!connection) {
        HLShowErrorMessage("Keine Datenbankverbindung", "Datenbankfehler");
        return {};
    }
    THLADConnection& c = *connection;
    // The list of changed rows fills up while the statements run, so it has to be emptied again
    // when the transaction does not succeed. Otherwise apply would show values that were not
    // stored.
    if (!HLTimestampsInTransaction(c, [&] {
            for (const THLTreeNode* node : selected) {
                const TTimestampRec* rec = HLTimestampRecOf(node);
                // MayChange stands first, so no statement runs for an entry that may not be
                // changed. A row that is refused, or for which write returns false, is only left
                // out; it does not stop the others.
                if (MayChange(*rec) && write(c, *rec)) changed.push_back(node);
            }
            return true;
        }))
        changed.clear();
    std::vector<std::string> keys;
    for (const THLTreeNode* node : changed) {
        // Runs after the transaction, when the values are settled in the database.
        fCore.ChangeNode(*node, [&](THLTreeNode& n) { apply(*HLTimestampRecOf(&n)); });
        keys.push_back(HLTimestampRecOf(node)->times_nr);
    }
    return keys;
}

namespace {

// The overwrite question of the setters; asked only with ask and a number of selected entries other than 1.
bool ConfirmOverwrite(bool ask, int count, const std::string& what, const std::string& text, const char* caption,
                      const char* guid) {
    return !ask || count == 1 ||
           HLShowQuestionEx("Wollen Sie wirklich " + what + " der " + Count(count) +
                                " ausgewählten Zeitstempel mit\r\r\"" + text + "\"\r\rüberschreiben?",
                            caption, guid, 0, "icoQuestion");
}

// The price-group and activity updates: written only where the value differs; true when the statement ran.
bool SetIfDiffers(THLADConnection& c, const char* column, const std::string& times_nr, const std::string& value) {
    // The null test is needed because in SQL a comparison of null with a value is not true;
    // without it a row that has no value yet would never receive one. A row that already holds the
    // value keeps its lastchange.
    HLTimestampsExec(c,
                     std::string("update times set ") + column +
                         " = :v, lastchange = :utcnow where times_nr = :t and (" + column + " is null or " + column +
                         " <> :v)",
                     HLTimestampsParams({{"v", value}, {"t", times_nr}}));
    // The number of rows found is ignored on purpose of the condition above: a row that already
    // has the value counts as written too. Setting B on rows with A, null and B updates two rows,
    // yet all three get their records refreshed.
    return true;
}

} // namespace

// Overwrites the comment of the selected entries. Either of the two rights is enough here, whereas
// the other setters insist on EditTimestamps.
void THLTimestampsEditCommands::SetSelectedComment(const std::string& text, bool ask) {
    if ((!Has(hlrights::EditTimestamps) && !Has(hlrights::EditTimestampCommentOnly)) || ReadOnly()) return;
    const int count = SelectedTimestampsCount();
    // The question is built here and not by ConfirmOverwrite because the sentence differs: it
    // counts the comments themselves, not the entries that own them.
    if (ask && count != 1 &&
        !HLShowQuestionEx("Wollen Sie wirklich die " + Count(count) + " ausgewählten Zeitstempelkommentare mit\r\r\"" +
                              text + "\"\r\rüberschreiben?",
                          "Zeitstempelkommentar überschreiben", "{4AA71354-5E4E-4413-9691-4CFCCFAC1E4F}", 0,
                          "icoQuestion"))
        return;
    WriteSelected(
        [&](THLADConnection& c, const TTimestampRec& r) {
            // An entry that the update no longer finds yields 0 and is left out, so its record
            // keeps the old comment.
            return SetTimesField(c, "comment", r.times_nr, text, User().UserNr) > 0;
        },
        [&](TTimestampRec& rec) { rec.nodecomment = text; });
}

// Stores the comment of one row without a question. True means stored; false covers a row that is
// no time entry, an entry the update did not find and a database error, which is shown first.
bool THLTimestampsEditCommands::SetComment(const THLTreeNode& node, const std::string& text) {
    const TTimestampRec* rec = HLTimestampRecOf(&node);
    if (!rec || rec->nodetype != nttsTimestamp) return false;
    // Only the first line is kept: "Call\r\nnotes" becomes "Call". Without a line break the search
    // gives npos and the whole text is taken; a text that begins with a break becomes empty.
    const std::string line = text.substr(0, text.find_first_of("\r\n"));
    // The key is copied, so the reload below does not depend on the record after the node has been
    // changed.
    const std::string times_nr = rec->times_nr;
    try {
        if (SetTimesField(Conn(), "comment", times_nr, line, User().UserNr) <= 0) return false;
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return false;
    }
    // The record changes only after the update has found its row, so a failed write leaves the
    // displayed text alone.
    fCore.ChangeNode(node, [&](THLTreeNode& n) { HLTimestampRecOf(&n)->nodecomment = line; });
    if (Area.AddTimeStamp) (*Area.AddTimeStamp)(times_nr); // the row's texts and stamps as stored
    return true;
}

// Overwrites the location of the selected entries; ask is false for the direct command and true
// after the input dialog.
void THLTimestampsEditCommands::SetSelectedLocation(const std::string& text, bool ask) {
    if (!Has(hlrights::EditTimestamps) || ReadOnly()) return;
    if (!ConfirmOverwrite(ask, SelectedTimestampsCount(), "den Erbringungsort", text, "Erbringungsort überschreiben",
                          "{8280E8C9-90B2-47C0-9F50-7FF1C3CC8E83}"))
        return;
    WriteSelected(
        [&](THLADConnection& c, const TTimestampRec& r) {
            return SetTimesField(c, "location", r.times_nr, text, User().UserNr) > 0;
        },
        [&](TTimestampRec& rec) { rec.location = text; });
}

// Writes the price group and then works out the new rate and price for each changed record. Only
// entries priced from a price table take part. The other views hear of each change by broadcast,
// and the group sums are recalculated last, when the new prices are in the records.
void THLTimestampsEditCommands::SetSelectedPricegroup(const std::string& pricegroup_nr, bool ask) {
    if (!Has(hlrights::EditTimestamps) || ReadOnly()) return;
    if (!ConfirmOverwrite(ask, SelectedTimestampsCount(), "den Abrechungssatz", pricegroup_nr, "Preisgruppe ändern",
                          "{839B79E1-EFCE-4CAF-BE93-84627526EFE3}"))
        return;
    // Fetched once for the whole selection; apply uses it for each row.
    const THLTimestampRowServices services = Area.RowServices(fList.Env.Context.get(), Connection());
    // Gives an empty key when there is no connection, and the rate lookup then works with that
    // empty key.
    const auto projectPricetable = [&](const std::string& project_nr) {
        THLADConnection* c = Connection();
        return c ? HLTimestampProjectPricetable(project_nr, HLContextSystemSettings(fList.Env.Context), *c)
                 : std::string();
    };
    const auto apply = [&](TTimestampRec& row) {
        TTimestampRec* rec = &row;
        rec->Pricegroup_nr = pricegroup_nr;
        // The entry's own price table wins and the project's is only a substitute. This has to
        // come before TableRate, which looks the rate up by this key.
        if (rec->Pricetable_id_nr.empty()) rec->Pricetable_id_nr = projectPricetable(rec->project_nr);
        THLTimestampTableRate rate;
        if (services.TableRate(rec->Pricetable_id_nr, pricegroup_nr, rec->itemdate, rate)) {
            rec->Pricetablename = rate.Pricetablename;
            rec->PricetabledayFactor = static_cast<float>(rate.DayFactor);
            rec->Pricegroupname = rate.Pricegroupname;
            // Has to be set before the price is worked out. Example: 80.00 per unit of 60, day
            // factor 1.5 and a discount of 10 percent give 80 * 1.5 * 90 / 100 = 108.00 per unit,
            // and 90 minutes then cost 162.00.
            rec->BillingUnit = rate.BillingUnit;
            // as the rows price it: the day factor and the table's discount
            rec->PricePerBillingUnitExtern = Currency::FromDouble(rate.PricePerBillingUnit.ToDouble() * rate.DayFactor *
                                                                  (100.0 - rate.DiscountPercent) / 100.0);
            // An entry in the state hltssDontAccount takes over rate and currency but keeps its
            // PriceExtern.
            rec->currency_lcid = rate.CurrencyLcid;
            // A rate without a positive billing unit leaves the price as it was.
            if (rec->timestampstate != hltssDontAccount && rec->BillingUnit > 0)
                rec->PriceExtern = PriceOfMinutes(rec->MinutesNeeded, rec->BillingUnit, rec->PricePerBillingUnitExtern);
        } else {
            // Without a rate the day factor falls back to the neutral 1 and the prices stay as
            // they were; only the name of the group is renewed. An empty key and HLEmptyGuid both
            // count as having no group.
            rec->PricetabledayFactor = 1.0F;
            if (pricegroup_nr.empty() || pricegroup_nr == std::string(HLEmptyGuid))
                rec->Pricegroupname = "< ohne Preisgruppe >";
            else
                rec->Pricegroupname = services.PricegroupName(pricegroup_nr);
        }
    };
    const std::vector<std::string> changed = WriteSelected(
        [&](THLADConnection& c, const TTimestampRec& r) {
            // The source of the price is tested before the update, so entries with another source
            // are neither written nor reported as changed.
            return r.GetPriceFrom == gpmPricetable && SetIfDiffers(c, "pricegroup_nr", r.times_nr, pricegroup_nr);
        },
        apply);
    // Sent after WriteSelected has returned, so receivers that read the entry again find the
    // stored value.
    for (const std::string& key : changed) Broadcast(hlitTimestamp, hlicsUpdateAndKeepSelection, key);
    RecalcGroupSum();
}

// Overwrites the activity of the selected entries. It changes no price, so the group sums are left
// alone, unlike after a change of price group.
void THLTimestampsEditCommands::SetSelectedActivity(const std::string& activity_nr, bool ask) {
    if (!Has(hlrights::EditTimestamps) || ReadOnly()) return;
    if (!ConfirmOverwrite(ask, SelectedTimestampsCount(), "die Tätigkeit", activity_nr, "Tätigkeit ändern",
                          "{7195AF2A-3467-4F1C-A3EB-0745BFF59A0C}"))
        return;
    const THLTimestampRowServices activities = Area.RowServices(fList.Env.Context.get(), Connection());
    const std::vector<std::string> changed =
        WriteSelected([&](THLADConnection& c,
                          const TTimestampRec& r) { return SetIfDiffers(c, "activity_nr", r.times_nr, activity_nr); },
                      [&](TTimestampRec& rec) {
                          rec.Activity_nr = activity_nr;
                          // The looked-up texts and the color are copied into the record, so the
                          // row can show them without a reread.
                          if (const auto activity = activities.Activity(activity_nr)) {
                              rec.Activityshortcut = activity->Shortcut;
                              rec.Activityname = activity->Name;
                              rec.Activitycolor = activity->Color;
                          }
                      });
    for (const std::string& key : changed) Broadcast(hlitTimestamp, hlicsUpdateAndKeepSelection, key);
}

// The most recently used locations of the user parameters.
std::vector<std::string> THLTimestampsEditCommands::RecentLocations() const {
    std::vector<std::string> values;
    // The list's own store comes before the one of the user parameters. With neither the result is
    // empty.
    if (const TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore())
        store->ReadSectionValuesListUserParam("MRULocations", values, true, 100);
    return values;
}

// Moves the location to the front of the recent list and writes the whole list back. An empty
// location or a missing store changes nothing.
void THLTimestampsEditCommands::AddRecentLocation(const std::string& location) {
    TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore();
    if (!store || location.empty()) return;
    std::vector<std::string> values = RecentLocations();
    // Removing the old place first keeps the list free of duplicates: Bonn, Ulm, Trier plus Trier
    // becomes Trier, Bonn, Ulm. The comparison is exact, so a different spelling counts as another
    // location.
    values.erase(std::remove(values.begin(), values.end(), location), values.end());
    values.insert(values.begin(), location);
    store->WriteSectionValuesListUserParam("MRULocations", values, 100);
}

} // namespace hl
