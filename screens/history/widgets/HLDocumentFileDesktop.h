#pragma once
// The document file operations as the desktop runs them: the questions on the owner window, the platform's shell
// layer for viewing, the editing program through a process with an argument list, and the trash of the desktop.
#include "model/documents/HLFuncsDMSFiles.h"

#include <string>

class QWidget;

namespace hl {

// Moves the file into the desktop's trash (Qt's moveToTrash; the freedesktop trash of our own where Qt has none);
// true when it went.
bool HLMoveFileToDesktopTrash(const std::string& file);

// The context of the operations for the user on the connection, its questions owned by the window.
THLDocumentFileContext HLDesktopDocumentFileContext(THLADConnection& connection, const THLUserContext& user,
                                                    const TSysConfiguration& sys, QWidget* owner);

} // namespace hl
