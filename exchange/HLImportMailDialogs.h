#pragma once
// The rules of the import dialogs over the mail and task store without widgets: captions and header texts, which
// controls show and when "&Importieren" is enabled, the stored settings, the questions and summaries, and the
// message when no folder of the store is set.
#include "core/HLFuncsTimeFormats.h"
#include "core/HLIncludesEnums.h"
#include "exchange/HLImportMail.h"

#include <string>

namespace hl {

// The not-available message, shown when the store has no mail folder set (the dialogs then list nothing).
std::string HLMailStoreNotAvailableMessage();

// --- the settings of the store -------------------------------------------------------------------------------------
// The folders as the settings dialog keeps them: blanks trimmed, empty and repeated mail folders dropped (the first
// of each kept, in order).
THLMailStoreSettings HLCleanMailStoreSettings(THLMailStoreSettings settings);
// Empty when every folder that is set exists; else "Der Ordner \"%s\" existiert nicht." for the first one that
// does not.
std::string HLMailStoreSettingsError(const THLMailStoreSettings& settings);

// --- the e-mail import ----------------------------------------------------------------------------------------------
// A server target of the import: empty when its folder answers within 2000 ms and may be written; else the second
// line of the target's caption, "(ungültiger Serverpfad für zentrale Ablage: <folder>)", and the target is disabled.
std::string HLEmailImportTargetProblem(const std::string& folder);

struct THLEmailImportState {
    THLOutlookImportType ImportType = hlolitTodo;
    THLOutlookAssignMode AssignMode = hlolamProject;
    std::string ProjectNr;
    bool ModuleTodo = true; // the task module is switched on
    int Target = 0;         // 0 database, 1 central folder, 2 project structure, -1 none checked
    int Rows = 0;           // listed
    int Checked = 0;        // of them checked
    TqdHLTreeFilterDate DateRange = hlfdDateThisMonth;
};
struct THLEmailImportControls {
    bool ProjectVisible = false;
    bool TodoVisible = false;
    bool AutomaticEnabled = false;
    bool AutomaticClientVisible = false;
    bool DatePanelVisible = false;
    bool ImportEnabled = false;
};
THLEmailImportControls HLEmailImportControls(const THLEmailImportState& state);
std::string HLEmailImportTitle(THLOutlookImportType type);
std::string HLEmailImportText(THLOutlookImportType type);
// The user-parameter section: "frmToDoImportOutlookEmails" and the import type's digit.
std::string HLEmailImportSection(THLOutlookImportType type);
// The stored assign mode; in task mode the automatic-client mode becomes project mode.
THLOutlookAssignMode HLEmailImportStoredMode(int stored, THLOutlookImportType type);
// "Wollen Sie wirklich %d Nachrichten in die Datenbank importieren?" (target database), else "... als
// Dateiverknüpfung auf den Server importieren?".
std::string HLEmailImportQuestion(int count, int target);
// "E-Mails" and " (%d)".
std::string HLEmailImportGroupCaption(int rows);
// The listing's store filter of the combos: flag index (0 all, 1 flagged, 2 not), status index (0 all, 1 read, 2
// unread) and the date range with the free dates.
THLMailFilter HLEmailImportStoreFilter(int flagIndex, int statusIndex, TqdHLTreeFilterDate range, TDateTime from,
                                       TDateTime till);

// --- the task import ------------------------------------------------------------------------------------------------
inline constexpr const char* kHLTaskImportSection = "frmToDoImportOutlook";
bool HLTaskImportEnabled(int rows, int checked);
std::string HLTaskImportQuestion(int count);
std::string HLTaskImportGroupCaption(int rows);

} // namespace hl
