// The rules of the import dialogs over the mail and task store.
#include "exchange/HLImportMailDialogs.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsNet.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace hl {

std::string HLMailStoreNotAvailableMessage() {
    return "Die Mailablage ist nicht eingerichtet oder kann nicht gelesen werden.";
}

THLMailStoreSettings HLCleanMailStoreSettings(THLMailStoreSettings settings) {
    std::vector<std::string> roots;
    for (const std::string& root : settings.MailRoots) {
        const std::string folder = Trim(root);
        if (!folder.empty() && std::find(roots.begin(), roots.end(), folder) == roots.end()) roots.push_back(folder);
    }
    settings.MailRoots = std::move(roots);
    settings.TaskFolder = Trim(settings.TaskFolder);
    settings.AddressBookFolder = Trim(settings.AddressBookFolder);
    return settings;
}

std::string HLMailStoreSettingsError(const THLMailStoreSettings& settings) {
    std::vector<std::string> folders = settings.MailRoots;
    folders.push_back(settings.TaskFolder);
    folders.push_back(settings.AddressBookFolder);
    for (const std::string& folder : folders) {
        std::error_code e;
        if (!folder.empty() && !std::filesystem::is_directory(folder, e))
            return "Der Ordner \"" + folder + "\" existiert nicht.";
    }
    return std::string();
}

std::string HLEmailImportTargetProblem(const std::string& folder) {
    if (!folder.empty() && NetDirectoryExists(folder, 2000) && !IsFolderReadOnly(folder)) return std::string();
    return "(ungültiger Serverpfad für zentrale Ablage: " + folder + ")";
}

THLEmailImportControls HLEmailImportControls(const THLEmailImportState& s) {
    THLEmailImportControls c;
    c.ProjectVisible = s.AssignMode == hlolamProject;
    c.TodoVisible = c.ProjectVisible && s.ModuleTodo && s.ImportType == hlolitDocument;
    c.AutomaticEnabled = s.AssignMode == hlolamProject;
    c.AutomaticClientVisible = s.ImportType == hlolitDocument;
    c.DatePanelVisible = s.DateRange == hlfdDateUserdefined;
    c.ImportEnabled = s.Rows > 0 && s.Checked > 0 &&
                      (s.AssignMode != hlolamProject || HLCheckGuidNotEmpty(s.ProjectNr)) && s.Target >= 0;
    return c;
}

std::string HLEmailImportTitle(THLOutlookImportType type) {
    return type == hlolitDocument ? "E-Mails der Mailablage in Dokumentenverwaltung importieren"
                                  : "E-Mails der Mailablage in Aufgaben importieren";
}

std::string HLEmailImportText(THLOutlookImportType type) {
    return std::string("Bitte wählen Sie die E-Mails aus, die in die ") +
           (type == hlolitDocument ? "Dokumentenverwaltung" : "Aufgabenverwaltung") +
           " übertragen werden sollen. Falls diese bereits vorhanden sind, werden die Daten aktualisiert.";
}

std::string HLEmailImportSection(THLOutlookImportType type) {
    return "frmToDoImportOutlookEmails" + std::to_string(static_cast<int>(type));
}

THLOutlookAssignMode HLEmailImportStoredMode(int stored, THLOutlookImportType type) {
    if (stored < hlolamProject || stored > hlolamNone) return hlolamProject;
    const auto mode = static_cast<THLOutlookAssignMode>(stored);
    return type == hlolitTodo && mode == hlolamAutomaticClient ? hlolamProject : mode;
}

std::string HLEmailImportQuestion(int count, int target) {
    return "Wollen Sie wirklich " + std::to_string(count) +
           (target == 0 ? " Nachrichten in die Datenbank importieren?"
                        : " Nachrichten als Dateiverknüpfung auf den Server importieren?");
}

std::string HLEmailImportGroupCaption(int rows) {
    return "E-Mails (" + std::to_string(rows) + ")";
}

THLMailFilter HLEmailImportStoreFilter(int flagIndex, int statusIndex, TqdHLTreeFilterDate range, TDateTime from,
                                       TDateTime till) {
    THLMailFilter f;
    f.Flagged = flagIndex;
    f.Status = statusIndex;
    if (range == hlfdDateUserdefined) {
        f.From = from;
        f.Till = till;
    } else if (range != hlfdDateAll) {
        HLGetFilterDateRange(range, f.From, f.Till);
    }
    return f;
}

bool HLTaskImportEnabled(int rows, int checked) {
    return rows > 0 && checked > 0;
}

std::string HLTaskImportQuestion(int count) {
    return "Wollen Sie wirklich " + std::to_string(count) + " Datensätze in die Datenbank importieren?";
}

std::string HLTaskImportGroupCaption(int rows) {
    return "Aufgaben (" + std::to_string(rows) + ")";
}

} // namespace hl
