/*
 * Runs the project picker with fixed German texts for recording an item. Project, user and client
 * are the caller's own strings, handed through, and the list environment is derived from the
 * context.
 */
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/projects/widgets/FormHLPickerProject.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

bool HLProjectsPickProjectForItem(const std::shared_ptr<const THLDesktopContext>& context, QWidget* owner,
                                  std::string& project, std::string& user, std::string& client) {
    return ShowProjectPicker(
        owner, project, user, "Bitte wählen Sie ein Projekt für das Sie eine Leistung erfassen möchten.",
        "Projekt für Zuordnung wählen", std::string(), 135, std::string(), client, HLProjectsEnvironmentOf(context));
}

} // namespace hl
