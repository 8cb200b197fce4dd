#pragma once
// The rules of the print dialog and of the e-mail report dialog without widgets (the context record of a print is
// THLPrintOptions of core/HLIncludesRecords.h): the output file names, the recipient's contact and the users' addresses
// (read with bound identifiers), the remembered choices of the dialog, and the texts of its questions.
#include "core/HLIncludesRecords.h"
#include "data/HLConfigTypes.h"

#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class TConfiguration;

// The output path without extension: the file name ("horalog" when empty) cleaned of the characters no file
// name may hold, in the temporary folder, with its dots replaced as well ("Rechnung 2024.001" gives
// "<temp>/Rechnung 2024_001").
std::string HLFRPrintFileBase(const std::string& fileName, const std::string& tempFolder);

// The recipient's contact: the given one, else the main contact of the project, else of the client.
std::string HLFRRecipientContact(const THLPrintOptions& options, THLADConnection* connection = nullptr);

// The addresses of the users (identifiers separated by semicolons) joined with " ; ", each once (an address
// already in the text is not added again, compared without case); missing receives the short names of the users
// without an address.
std::string HLFRCollectUserEmails(const std::string& userNrs, std::vector<std::string>& missing,
                                  THLADConnection* connection = nullptr);
// "Mitarbeiter "<short name>" hat keine E-Mailadresse"
std::string HLFRUserWithoutEmailText(const std::string& shortName);
// "Der Kontakt", the name in double quotes and "hat keine E-Mail-Adresse.", separated by empty lines; with
// askToAdd the question whether to add one follows.
std::string HLFRContactWithoutEmailText(const std::string& contactName, bool askToAdd);

// The remembered choices of the print dialog: the user's configuration and the user parameters of section
// "Print".
struct THLPrintDialogChoices {
    TOutputMode Mode = omPrinter;
    std::string Printer, Email, File, FTPPath, EmailText;
    bool ShowPDF = true, EmbeddedFonts = true, Compressed = true, Optimized = false;
    bool DirectPrint = false;
    bool RTF = false;
    int PrintOption = 1; // 0 direct print, 1 preview, 2 the printer's own dialog
    bool EmailRecipientClient = false;
};
// The choices remembered in the user's settings given (the print's context's); the defaults of the settings when
// there are none. OutputFile defaults to "Export" in the program folder.
THLPrintDialogChoices HLFRReadPrintChoices(const TConfiguration* user);
// Keeps the choices in the user's settings (written back with his other settings); nothing without settings.
void HLFRStorePrintChoices(const THLPrintDialogChoices& choices, TConfiguration* user);

// The file proposed in the file edit: the folder of the remembered output file plus the file-name part of the
// print file with the extension.
std::string HLFRProposedOutputFile(const std::string& rememberedFile, const std::string& printFile,
                                   const std::string& extension);
// The output path of a mode: for e-mail and FTP the temporary folder and the attachment name, else the file edit's
// text; for every mode but the printer with the extension.
std::string HLFROutputPath(TOutputMode mode, const std::string& tempFolder, const std::string& attachmentName,
                           const std::string& fileEditText, const std::string& extension);
// The hint of an invalid file-name part ("Der Dateiname enthält das folgende ungültige Zeichen: \":\""), empty
// for a valid one.
std::string HLFRInvalidFileNameHint(const std::string& fileName);
// The question before an invalid output name is replaced.
std::string HLFRInvalidOutputNameQuestion(const std::string& fileName);
// The path with its file-name part cleaned (dots kept), the folder unchanged.
std::string HLFRCleanOutputPath(const std::string& path);
// The mail transport as the dialog names it: the SMTP server, or "MAPI" / "Outlook".
std::string HLFRMailTransportText(bool useSmtp, const std::string& smtpServer, int mapiClient);

// The e-mail report: the remembered text's section ("EmailReport" or "EmailReport_<section>"), the invoice
// captions of an attachment, and the placeholders of the text.
std::string HLFREmailBodySection(const std::string& configSection);
bool HLFRIsInvoiceAttachment(const std::string& fileName);
std::string HLFRReplacePlaceholder(const std::string& text, const std::string& placeholder, const std::string& value);

} // namespace hl
