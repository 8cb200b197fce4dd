/*
 * Carries one history entry from its record to plain control values and back. Open loads or fills
 * the record and keeps a copy as the baseline; Display then copies the record into the values.
 * Edits touch only those values until Save puts them into the record and writes it. Changed
 * compares the values with the baseline, and OkEnabled, which Save asks first, builds on that.
 * Open therefore has to come before the other entry methods.
 */
#include "screens/history/HLHistoryEdit.h"
#include "funcs/HLFuncsRights.h"

#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"

#include <cmath>

namespace hl {

namespace {
// Reading and writing the "NoTime" choice share this key, so a renamed section would lose the
// choices already stored.
constexpr char kSection[] = "TFrmHistoryEdit";
}

// The connection and the user are kept as references and must outlive the presenter. fEntry is
// built from fRequest, so fRequest has to stay declared before it.
THLHistoryEditPresenter::THLHistoryEditPresenter(THLADConnection& connection, const THLUserContext& user,
                                                 std::function<TDateTime()> now)
    : fConnection(connection), fUser(user), fNow(std::move(now)), fRequest(user, connection), fEntry(fRequest) {}

bool THLHistoryEditPresenter::MayOpen(const THLUserContext& user, bool historyModuleActive) {
    return historyModuleActive &&
           (HLUserHasRightByRules(user, hlrights::NewHistory) || HLUserHasRightByRules(user, hlrights::EditHistory) ||
            HLUserHasRightByRules(user, hlrights::ViewHistory));
}

void THLHistoryEditPresenter::FillNew(const std::string& nr, const std::string& project, const std::string& user,
                                      TDateTime when, const std::string& text) {
    THLHistoryData& h = fEntry.fields;
    h = THLHistoryData();
    h.history_nr = nr;
    h.project_nr = project;
    h.itemdate = when;
    h.text = text;
    h.user_nr = user.empty() ? fUser.UserNr : user;
    h.datecreated = fNow();
    h.creator_nr = fUser.UserNr;
    // With baseline and record equal, fNew alone makes Changed true for an untouched new entry.
    fRead = h;
    fNew = true;
}

bool THLHistoryEditPresenter::Open(THLHistoryEditArgs& args, const TqdMemIniFile* store) {
    fAutoCommentPos = args.AutoCommentPos;
    const TDateTime when = args.ItemDate == 0 ? fNow() : args.ItemDate;
    if (!args.History_Nr.empty()) {
        if (fEntry.ReadFromDB(args.History_Nr) != 0) return false;
        fRead = fEntry.fields;
        fNew = false;
    } else {
        args.History_Nr = CreateGUIDString();
        FillNew(args.History_Nr, args.Project_Nr, args.User_Nr, when, args.Text);
        // Set only for a new entry; Save uses it once.
        fTimesNr = args.Times_Nr;
    }
    Display(store);
    return true;
}

void THLHistoryEditPresenter::Display(const TqdMemIniFile* store) {
    const THLHistoryData& h = fEntry.fields;
    Project_Nr = h.project_nr;
    User_Nr = h.user_nr;
    Location = h.location;
    Text = h.text;
    Date = std::trunc(h.itemdate);
    NoTime = store && store->ReadUserParam(kSection, "NoTime", Variant(false)).AsBoolean();
    // Runs last because it derives TimeMinutes from the record and the choice just read.
    SetNoTime(NoTime);
}

void THLHistoryEditPresenter::SetNoTime(bool noTime) {
    NoTime = noTime;
    const TDateTime t = fEntry.fields.itemdate;
    // The fraction of the day times 1440 gives minutes: 10:07:45 becomes 607. The small addend
    // keeps a time such as 10:07, stored as slightly less than 607 minutes, from being floored to
    // 606.
    TimeMinutes = noTime ? 0 : static_cast<int>(std::floor((t - std::trunc(t)) * 1440 + 1e-6));
}

TDateTime THLHistoryEditPresenter::ItemDate() const {
    return Date + (NoTime ? 0 : TimeMinutes / 1440.0);
}

bool THLHistoryEditPresenter::Editable() const {
    return HLUserHasRightByRules(fUser, hlrights::EditHistory) &&
           (fEntry.fields.user_nr == fUser.UserNr || HLUserHasRightByRules(fUser, hlrights::EditHistoryOfOthers));
}

bool THLHistoryEditPresenter::Changed() const {
    return fNew || Project_Nr != fRead.project_nr || User_Nr != fRead.user_nr || Text != fRead.text ||
           Location != fRead.location || std::abs(ItemDate() - fRead.itemdate) > 0.5 / 86400;
}

bool THLHistoryEditPresenter::OkEnabled() const {
    return Editable() && !Text.empty() && !Project_Nr.empty() && !User_Nr.empty() && Date != 0 && Changed();
}

bool THLHistoryEditPresenter::SaveAndNewVisible() const {
    return HLUserHasRightByRules(fUser, hlrights::NewHistory);
}

std::string THLHistoryEditPresenter::HeaderTitle() const {
    switch (fAutoCommentPos) {
    case acpStart:
        return "Historieneintrag erstellen bei Projektstart";
    case acpStop:
        return "Historieneintrag erstellen bei Projektstopp";
    case acpNone:
        break;
    }
    return "Tätigkeitshistorie";
}

std::string THLHistoryEditPresenter::HeaderText() const {
    return fAutoCommentPos == acpStart ? "Bitte geben Sie den Text der durchzuführenden Tätigkeit ein."
                                       : "Bitte geben Sie den Text der durchgeführten Tätigkeit ein.";
}

bool THLHistoryEditPresenter::Save() {
    if (!OkEnabled()) return false;
    THLHistoryData& h = fEntry.fields;
    const THLHistoryData before = h;
    h.project_nr = Project_Nr;
    h.user_nr = User_Nr;
    h.text = Text;
    h.location = Location;
    h.itemdate = ItemDate();
    if (fNew && h.creator_nr.empty()) h.creator_nr = fUser.UserNr;
    if (fEntry.WriteToDB(true) != 0) {
        // Editable and Record read this record, so after a failed write they must see the former
        // owner and values again.
        h = before; // the dialog keeps the entered values
        return false;
    }
    // The record does not carry the time entry: the new row is linked to it on its own.
    if (fNew && !fTimesNr.empty()) {
        THLDBParams p;
        p.Add("t", Variant(fTimesNr));
        p.Add("h", Variant(h.history_nr));
        HLDBExecSql(&fConnection, "update history set times_nr = :t where history_nr = :h", p, true);
        // Cleared so that a further entry begun with NewData is not linked to the same time entry.
        fTimesNr.clear();
    }
    fRead = h;
    fNew = false;
    return true;
}

void THLHistoryEditPresenter::NewData() {
    FillNew(CreateGUIDString(), Project_Nr, User_Nr, Date, std::string());
    // Display without a store resets NoTime to false, so the current choice is saved here and set
    // again afterwards.
    const bool noTime = NoTime;
    Display(nullptr);
    SetNoTime(noTime);
}

void THLHistoryEditPresenter::WriteUserparams(TqdMemIniFile& store) const {
    store.WriteUserParam(kSection, "NoTime", Variant(NoTime));
}

} // namespace hl
