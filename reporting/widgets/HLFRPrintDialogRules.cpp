/*
 * Holds the decisions of the print dialog as free functions without any widget: file names and
 * paths, recipients, message texts, and the reading and storing of the remembered choices. Results
 * are returned as values, so the dialog only has to show or use them. The choices live in two
 * places, the TConfiguration of the user and the user parameters of the section "Print", and a
 * null configuration leaves only the second. The path functions build on each other's form: a base
 * name without extension, to which the extension is added last.
 */
#include "reporting/widgets/HLFRPrintDialogRules.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsFiles.h"
#include "core/qdFuncsText.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsLookups.h"

#include <filesystem>

namespace hl {

namespace {

const char* const kPrint = "Print";

std::string FileExtension(const std::string& path) {
    return std::filesystem::path(path).extension().string();
}

// Cuts by length, as the extension is the tail of the path. A name without one stays whole, and so
// does a name like ".pdf", whose leading dot starts no extension.
std::string WithoutExtension(const std::string& path) {
    const std::string ext = FileExtension(path);
    return path.substr(0, path.size() - ext.size());
}

} // namespace

std::string HLFRPrintFileBase(const std::string& fileName, const std::string& tempFolder) {
    std::string base = HLMakeValidFilename(fileName.empty() ? std::string("horalog") : fileName);
    // Cleaning can leave nothing of a name, so the fallback is needed a second time.
    if (base.empty()) base = "horalog";
    // The cleaned name holds no separator any more, so its folder is always the temporary one.
    return MakeValidFileName(AddTrailingBackslash(tempFolder) + base, true, true);
}

// The most specific number wins: the contact itself, then the main contact of the project, then
// that of the client. With none of them the result is empty and no lookup is made.
std::string HLFRRecipientContact(const THLPrintOptions& options, THLADConnection* connection) {
    if (!options.contact_nr.empty()) return options.contact_nr;
    if (!options.project_nr.empty()) return HLProjectGetMainContact_Nr(options.project_nr, connection);
    if (!options.client_nr.empty()) return HLClientGetMainContact_Nr(options.client_nr, connection);
    return {};
}

// Takes user numbers separated by semicolons and returns the addresses joined by " ; ". Users
// without an address are reported through missing, which is added to and not cleared.
std::string HLFRCollectUserEmails(const std::string& userNrs, std::vector<std::string>& missing,
                                  THLADConnection* connection) {
    std::string result;
    std::size_t start = 0;
    while (start <= userNrs.size()) {
        // Without a further semicolon the end is the end of the text. For "7;12" the parts are 0
        // to 1 and 2 to 4; start then becomes 5, which is beyond the size of 4, and the loop ends.
        const std::size_t end = std::min(userNrs.find(';', start), userNrs.size());
        const std::string user = Trim(userNrs.substr(start, end - start));
        start = end + 1;
        // Skips the gaps of lists such as "7;;12" or "7;", and the single empty part of an empty
        // list.
        if (user.empty()) continue;
        THLADQuery q(HLDBConnectionOrMain(connection));
        q.SQL = "select email, shortcut from users where user_nr = :user_nr";
        q.Params.Add("user_nr", Variant(user));
        q.Open();
        const std::string email = q.Eof() ? std::string() : Trim(q.Fields(0).AsString());
        if (email.empty()) {
            // A user with a blank address is reported by shortcut, an unknown number by an empty
            // entry, as there is no row to read from.
            missing.push_back(q.Eof() ? std::string() : q.Fields(1).AsString());
            continue;
        }
        if (AnsiLowerCase(result).find(AnsiLowerCase(email)) != std::string::npos) continue;
        if (!result.empty()) result += " ; ";
        result += email;
    }
    return result;
}

std::string HLFRUserWithoutEmailText(const std::string& shortName) {
    return "Mitarbeiter \"" + shortName + "\" hat keine E-Mailadresse";
}

std::string HLFRContactWithoutEmailText(const std::string& contactName, bool askToAdd) {
    std::string text = "Der Kontakt\r\n\r\n\"" + contactName + "\"\r\n\r\nhat keine E-Mail-Adresse.";
    if (askToAdd) text += "\r\n\r\nWollen Sie jetzt eine hinzufügen?";
    return text;
}

// Without a configuration its fields keep the defaults of THLPrintDialogChoices; the user
// parameters are read in either case.
THLPrintDialogChoices HLFRReadPrintChoices(const TConfiguration* config) {
    THLPrintDialogChoices c;
    if (config) {
        c.Mode = config->OutputMode;
        c.Printer = config->OutputPrinter;
        c.Email = config->OutputEmail;
        c.File = config->OutputFile;
        c.FTPPath = config->OutputFTPPath;
        c.EmailText = config->OutputEmailtext;
        c.ShowPDF = config->OutputShowPDF;
        c.EmbeddedFonts = config->OutputPDFEmbeddedFonts;
        c.Compressed = config->OutputPDFCompressed;
        c.Optimized = config->OutputPDFOptimized;
        c.DirectPrint = config->DirectPrint;
    }
    // Comes after the configuration was read, so it also fills in for a remembered path that is
    // empty.
    if (c.File.empty()) c.File = AddTrailingBackslash(ExtractFilePath(GetProgramFileName())) + "Export";
    c.RTF = HLReadUserParam(kPrint, "OutputRTF", Variant(false)).AsBoolean();
    c.PrintOption = HLReadUserParam(kPrint, "cbPrintOptions", Variant(1)).AsInteger();
    // Only 0 to 2 are accepted; a stored 5 becomes 1, the same as when nothing is stored.
    if (c.PrintOption < 0 || c.PrintOption > 2) c.PrintOption = 1;
    c.EmailRecipientClient = HLReadUserParam(kPrint, "EmailRecepientClient", Variant(false)).AsBoolean();
    return c;
}

void HLFRStorePrintChoices(const THLPrintDialogChoices& c, TConfiguration* config) {
    if (config) {
        config->OutputMode = c.Mode;
        config->OutputPrinter = c.Printer;
        config->OutputEmail = c.Email;
        config->OutputFile = c.File;
        config->OutputFTPPath = c.FTPPath;
        config->OutputEmailtext = c.EmailText;
        config->OutputShowPDF = c.ShowPDF;
        config->OutputPDFEmbeddedFonts = c.EmbeddedFonts;
        config->OutputPDFCompressed = c.Compressed;
        config->OutputPDFOptimized = c.Optimized;
        config->DirectPrint = c.DirectPrint;
    }
    HLWriteUserParam(kPrint, "OutputRTF", Variant(c.RTF));
    HLWriteUserParam(kPrint, "cbPrintOptions", Variant(c.PrintOption));
}

// Keeps the folder used last and takes the name of the current print: "C:\Out\old.pdf" and
// "C:\Temp\Liste" with ".pdf" give "C:\Out\Liste.pdf". printFile has to come without an extension,
// since one is added here.
std::string HLFRProposedOutputFile(const std::string& rememberedFile, const std::string& printFile,
                                   const std::string& extension) {
    return ExtractFilePath(rememberedFile) + ExtractFileName(printFile) + extension;
}

std::string HLFROutputPath(TOutputMode mode, const std::string& tempFolder, const std::string& attachmentName,
                           const std::string& fileEditText, const std::string& extension) {
    // E-mail and FTP send a file made in the temporary folder; the other modes take the path of
    // the file edit.
    std::string path =
        mode == omEmail || mode == omFtp ? AddTrailingBackslash(tempFolder) + attachmentName : fileEditText;
    // The file type decides the extension, not the typed name: "Liste.rtf" with ".pdf" becomes
    // "Liste.pdf". For the printer the text stays as it is.
    if (mode != omPrinter) path = WithoutExtension(path) + extension;
    return path;
}

std::string HLFRInvalidFileNameHint(const std::string& fileName) {
    const std::string bad = InvalidFileNameCharText(fileName);
    if (bad.empty()) return {};
    // The length tells a text that brings its own quotes from a single quote character, which is
    // wrapped like any other character.
    if (bad.front() == '"' && bad.size() > 3) // a leading dot: "\".\" an erster Stelle"
        return "Der Dateiname enthält das folgende ungültige Zeichen: " + bad;
    return "Der Dateiname enthält das folgende ungültige Zeichen: \"" + bad + "\"";
}

// Ask only about a name for which InvalidFileNameCharText returns a text: its first character is
// read here without the empty case of HLFRInvalidFileNameHint.
std::string HLFRInvalidOutputNameQuestion(const std::string& fileName) {
    std::string bad = InvalidFileNameCharText(fileName);
    if (!(bad.front() == '"' && bad.size() > 3)) bad = "\"" + bad + "\"";
    return "Dies ist kein gültiger Dateiname.\r\n\r\n\"" + fileName + "\"\r\n\r\nZeichen: " + bad +
           "\r\n\r\nWollen Sie die betroffenen Zeichen automatisch ersetzen und fortfahren?";
}

// Only the name goes through the cleaning; the folder part is put back unchanged.
std::string HLFRCleanOutputPath(const std::string& path) {
    return ExtractFilePath(path) + MakeValidFileName(ExtractFileName(path), false, false);
}

// SMTP takes precedence and shows its server name. Otherwise only client 2 is "MAPI", and every
// other number shows "Outlook".
std::string HLFRMailTransportText(bool useSmtp, const std::string& smtpServer, int mapiClient) {
    if (useSmtp) return smtpServer;
    return mapiClient == 2 ? "MAPI" : "Outlook";
}

// Each configuration section gets its own e-mail text: "Liste" gives "EmailReport_Liste", an empty
// section the common "EmailReport".
std::string HLFREmailBodySection(const std::string& configSection) {
    return configSection.empty() ? std::string("EmailReport") : "EmailReport_" + configSection;
}

// Upper and lower case do not matter, and the folder is left out of the name test:
// "Rechnung_12.pdf" and "daten.XML" count, "Rechnung.pdf" lacks the underscore and does not.
bool HLFRIsInvoiceAttachment(const std::string& fileName) {
    const std::string name = AnsiLowerCase(ExtractFileName(fileName));
    return name.find("rechnung_") != std::string::npos || AnsiLowerCase(FileExtension(fileName)) == ".xml";
}

std::string HLFRReplacePlaceholder(const std::string& text, const std::string& placeholder, const std::string& value) {
    return ReplaceTextAll(text, placeholder, value);
}

} // namespace hl
