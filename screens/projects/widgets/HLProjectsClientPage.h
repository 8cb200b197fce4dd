#pragma once
// The project list of the client dialog's page "Projekte" (the client area's hook THLClientsHooks::ProjectsPage): the
// client's projects, the client fixed, read with the page's project-name search and visibility mode; its focused row
// for the page's quick entry.
#include "screens/clients/widgets/HLClientsHooks.h"

namespace hl {

THLClientPageList HLProjectsClientPage(QWidget* page, const THLClientPageContext& context);

} // namespace hl
