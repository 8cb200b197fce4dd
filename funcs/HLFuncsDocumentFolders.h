#pragma once
// The folders of the document store ("Ablagekategorien"): made, renamed and deleted through the input and question
// dialogs of the interaction interface. A deleted folder stays in its table; its documents move to the general
// folder "Allgemein" (the all-ones identifier). Each works on the caller's connection; the creator is the acting user
// of the connection (":hluser_nr").
#include "core/qdHLDialogsExtInteraction.h"

#include <string>

namespace hl {

class THLADConnection;

// Asks for the name ("Neues Verzeichnis anlegen", prompt "Name", preset "Neue Ablagekategorie") and stores a new
// folder with the entered text (also an empty one). The new folder's identifier is written to folderNr and returned;
// on cancel or a failed insert (error shown) folderNr stays as it was.
std::string HLNewDocumentFolder(THLDialogOwner owner, std::string& folderNr, THLADConnection& connection);
// Asks for the new name ("Verzeichnis umbenennen", prompt "Neuer Name", preset with name) and stores it; name gets
// the entered text. True when the name was stored; false on cancel or a failed update.
bool HLRenameDocumentFolder(THLDialogOwner owner, const std::string& folderNr, std::string& name,
                            THLADConnection& connection);
// Asks whether to delete the folder and, when it holds live documents, whether to move them to "Allgemein"; then
// marks the folder deleted and moves every document of it (deleted ones too) to the general folder, both in one
// transaction. True when both statements ran; false on No or a failure (error shown, nothing changed).
bool HLDeleteDocumentFolder(THLDialogOwner owner, const std::string& folderNr, THLADConnection& connection);

} // namespace hl
