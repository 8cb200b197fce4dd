#pragma once
// The document file operations as the desktop runs them: the questions on the owner window, the platform's shell
// layer for viewing, the editing program through a process with an argument list, and the trash of the desktop.
#include "model/documents/HLFuncsDMSFiles.h"
#include "model/documents/HLFuncsDMSImport.h"

#include <functional>

#include <string>

class QWidget;

namespace hl {

// Moves the file into the desktop's trash (Qt's moveToTrash; the freedesktop trash of our own where Qt has none);
// true when it went.
bool HLMoveFileToDesktopTrash(const std::string& file);

// The context of the operations for the user on the connection, its questions owned by the window.
THLDocumentFileContext HLDesktopDocumentFileContext(THLADConnection& connection, const THLUserContext& user,
                                                    const TSysConfiguration& sys, QWidget* owner);

// The document dialog of the program over the request (the file, client, project, task, kind, folder, title, record
// of the caller): 2 when it was cancelled or the user may not add documents, 4 when the user asked to add another,
// else the document was added under documentNr.
using THLDocumentDialog = std::function<int(QWidget* owner, THLDocumentAddRequest& request, std::string& documentNr)>;
// The choice of a file ("Datei wählen") or, for a folder, of a folder ("Verzeichnis wählen"); false when cancelled.
using THLDocumentFileChoice = std::function<bool(QWidget* owner, bool folder, std::string& path)>;
// The file dialogs of the desktop.
bool HLChooseDocumentFile(QWidget* owner, bool folder, std::string& path);

// Adds documents through the document dialog: without a file in the request the file (or folder) is chosen first;
// each document added is announced as new; while the dialog answers 4 the next file is chosen. True when at least
// one document was added.
bool AddDocumentWithDialog(QWidget* owner, THLDocumentAddRequest& request, std::string& documentNr,
                           const THLDocumentDialog& dialog, const THLDocumentFileChoice& choose = HLChooseDocumentFile);

} // namespace hl
