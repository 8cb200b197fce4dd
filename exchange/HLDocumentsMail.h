#pragma once
// Documents sent by mail: each document written to the temporary folder becomes an attachment of one message that
// opens in the desktop's mail program.
#include "core/qdHLDialogsExtInteraction.h"
#include "platform/HLMailClient.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;

// The message for the files: subject "Datei: " and the first file's name, the text the file names, each followed by
// a carriage return.
THLMailMessage HLDocumentsMailMessage(const std::vector<std::string>& files);

// Writes the documents (numbers separated by ";") to the temporary folder and hands the files written to the mail
// program (send, empty: the desktop's mail program with its dialog). Links give no file and are left out; false
// without any file, else the send's result.
bool SendDocumentsByEmail(THLDialogOwner owner, const std::string& documentNumbers, THLADConnection* connection,
                          const std::function<bool(const THLMailMessage&)>& send = {});

} // namespace hl
