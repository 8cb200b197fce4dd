#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"

namespace hl {

bool HLOpenProjectDialog(QWidget* owner, const std::string& nr) {
    std::string project_nr = nr;
    return !project_nr.empty() && ShowProjectEdit(owner, project_nr);
}

} // namespace hl
