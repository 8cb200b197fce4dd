#pragma once
// The client categories of a client (the check list of the client dialog), deleting a client category, and adding a
// text phrase. On the caller's connection; every outside value is bound. Main thread (the question).
#include "core/qdHLDialogsExtInteraction.h"

#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;

// One row of the check list: the category's name and identifier (upper case), and whether it is checked.
struct THLCategoryCheck {
    std::string Caption;
    std::string Id;
    bool Checked = false;
};

// The categories not deleted, by name; with a client those of its assignments not deleted are checked; with
// onlyChecked the unchecked rows are left out.
std::vector<THLCategoryCheck> HLClientCategoriesRead(THLADConnection& c, const std::string& clientNr, bool onlyChecked);
// Stores the checks of the rows as the client's assignments: an existing assignment (deleted ones too) is restored
// when checked and deleted when not, with the change time; a checked row without one is inserted. Nothing without
// a client.
void HLSaveClientCategories(THLADConnection& c, const std::vector<THLCategoryCheck>& rows, const std::string& clientNr);
// Deletes the category and its assignments (after the question when asked); false when declined or a statement failed.
bool HLDeleteClientCategory(THLDialogOwner owner, THLADConnection& c, const std::string& categoryNr, bool ask);
// Adds the text (trimmed, without trailing line breaks) as a phrase of the group unless the group has it already;
// the new phrase's identifier, else empty.
std::string HLAddTextphrase(THLADConnection& c, const THLUserContext& user, const std::string& text, int group,
                            bool global);

} // namespace hl
