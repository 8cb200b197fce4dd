/*
 * Connects the two rule dialogs to the shared record dialog. Each constructor hands over its
 * rights, item type and German title, then fills the Steps callbacks with the name to check, the
 * lookup for a taken name and its message. The rights are taken from the kind that also drives the
 * matching rule list, so list and dialog follow the same settings.
 */
#include "screens/worktimemaster/HLWTRuleEdits.h"

#include "screens/worktimemaster/HLWTRuleLists.h"
#include "worktime/WTBreaktimerules.h"
#include "worktime/WTOvertimerules.h"

namespace hl {

namespace {
TWTDialogRights Rights(const TWTRuleListKind& kind) {
    return {kind.RightView, kind.RightCreate, kind.RightEdit};
}
} // namespace

// Built on the first call and kept, so the reference handed to the dialog's base stays valid until
// the program ends.
const TWTDialogRights& WTOvertimeruleRights() {
    static const TWTDialogRights rights = Rights(WTOvertimeRuleListKind());
    return rights;
}

const TWTDialogRights& WTBreaktimeruleRights() {
    static const TWTDialogRights rights = Rights(WTBreaktimeRuleListKind());
    return rights;
}

THLWTOvertimeruleEdit::THLWTOvertimeruleEdit(THLADConnection& connection, const THLUserContext& user)
    : THLWTRecordDialog(connection, user, WTOvertimeruleRights(), hlitOvertimeRule, "Überstundenregelung") {
    // Reads Data() when the callback runs, so the check sees the name as edited by then.
    Steps.Name = [this] { return Data().rulename; };
    Steps.NameExists = [this](const std::string& name, const std::string& key) {
        return WTOvertimeruleNameExists(Connection(), name, key);
    };
    Steps.NameExistsText = "Eine Überstundenregelung mit dem Namen \"%s\" existiert bereits.";
}

THLWTBreaktimeruleEdit::THLWTBreaktimeruleEdit(THLADConnection& connection, const THLUserContext& user)
    : THLWTRecordDialog(connection, user, WTBreaktimeruleRights(), hlitBreaktimeRule, "Gesetzliche Pausenregelung") {
    Steps.Name = [this] { return Data().breakrulename; };
    Steps.NameExists = [this](const std::string& name, const std::string& key) {
        return WTBreakruleNameExists(Connection(), name, key);
    };
    Steps.NameExistsText = "Eine Pausenregelung mit dem Namen \"%s\" existiert bereits.";
}

} // namespace hl
