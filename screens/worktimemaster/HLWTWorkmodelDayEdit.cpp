#include "screens/worktimemaster/HLWTWorkmodelDayEdit.h"

#include "worktime/WTDayTotals.h"
#include "worktime/WTFuncsCaches.h"
#include "worktime/WTWorkmodels.h"

namespace hl {

THLWTWorkmodelDayEdit::THLWTWorkmodelDayEdit(THLADConnection& connection, const THLUserContext& user)
    : THLWTRecordDialog(connection, user, kWTWorkmodelRights, hlitWorkmodelDay, "Tagesmodell") {
    Preset = [this] { Data().active = true; };
    Steps.Name = [this] { return Data().daymodelname; };
    Steps.NameExists = [this](const std::string& name, const std::string& key) {
        return WTDaymodelNameExists(Connection(), name, key);
    };
    Steps.NameExistsText = "Ein Tagesmodell mit dem Namen \"%s\" existiert bereits.";
    Steps.UsageCount = [this](const std::string& key) { return CountTotalsOfDayModel(Connection(), key); };
    Steps.UsageQuestion = "Dieses Tagesmodell wurde bereits %d mal zum Stempeln verwendet.\r\nÄnderungen werden sich "
                          "rückwirkend auf alle Zeitstempel auswirken.\r\n\r\nSind sie sicher das Sie die Änderungen "
                          "übernehmen wollen?";
    Steps.UsageCaption = "Tagesmodell wird bereits verwendet";
    Steps.UsedChanged = [this] { WTRecalculateAllDayTotals(Connection(), User(), Owner, true, 0, 0); };
    Steps.AfterSave = [this] { WTReadAllFromDatabase(true, false, Connection()); };
}

bool THLWTWorkmodelDayEdit::Required() const {
    return NameValid() && ShortcutValid();
}

void THLWTWorkmodelDayEdit::CalcTargetHours() {
    Data().hoursday = WTTimeRangeHours(Data().frametime_from, Data().frametime_till);
}

} // namespace hl
