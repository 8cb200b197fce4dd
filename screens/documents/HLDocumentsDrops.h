#pragma once
// Rows of a document list dropped onto the rows of other lists, apart from the document list's headers (their names
// clash with those of other areas in the windows that join them). Plain C++.
#include "ui/lists/HLFuncsTreeDrag.h"

#include <string>

namespace hl {

// Documents dragged out of a document list of the program (the drag's source) onto a client's or project's row of
// another list: the source list's selected documents moved to the client and project, with the user's right to edit
// documents. False when nothing moved or the rows come from elsewhere.
bool HLDocumentsDropOnClientOrProject(const THLListDrag& drag, const std::string& client_nr,
                                      const std::string& project_nr);
// Whether those documents can be dropped onto a project's row (onProject) or a client's row: documents of a document
// list of the program; those attached to one record (the documents page of a client) only onto a project's row.
bool HLDocumentsCanDropOnClientOrProject(const THLListDrag& drag, bool onProject);

} // namespace hl
