#include "screens/projects/HLTreeProjects.h"

namespace hl {

void THLProjectsListBinding::DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) {
    fList.DeclareColumns(columns, core.Dpi);
}

THLListSQL THLProjectsListBinding::BuildSQL(const TqdHLListCore& core) {
    fList.TakeCoreState(core);
    return fList.BuildSQL();
}

} // namespace hl
