#pragma once
// Client import from vCard files (versions 2.1, 3.0 and 4.0): our own reader of the card text and the import that
// turns a card into a client with one contact.
//
// The reader unfolds continuation lines (a line starting with a blank or a tab), joins quoted-printable soft line
// breaks, decodes quoted-printable and the text escapes (\n \, \; \\) and reads the character set ISO-8859-1 /
// Windows-1252 as Latin-1 (everything else as UTF-8). Property groups ("item1.TEL") and parameters in the forms of
// every version (TYPE=WORK,VOICE; bare WORK; quoted values) are understood. The first card of a text is read.
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;

struct THLVCardAddress {
    std::string POBox, Extended, Street, Locality, Region, PostalCode, Country;
};

struct THLVCard {
    std::string Version;
    std::string OrganisationName;
    std::string FirstName;
    std::string Surname;
    std::string FormattedName;
    std::string UID;
    TDateTime Birthday = 0; // 0: none (or a date without year)
    std::string NamePrefix; // the honorific of the structured name ("Herr", "Frau")
    std::vector<THLVCardAddress> Addresses;
    std::vector<std::string> Emails;
    std::vector<std::string> Phones; // every number, in the card's order
    // The first number typed as fax, the first typed as mobile, the first of the others (one typed WORK first).
    std::string Fax, Mobile, VoicePhone;
    std::string Website; // the first URL
};

// Raised for a text that holds no readable card.
class EHLVCardError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first card of the lines (line ends already removed; a trailing CR is dropped). Raises EHLVCardError.
THLVCard HLParseVCardLines(const std::vector<std::string>& lines);
// The first card of a whole text (CRLF, LF or CR line ends).
THLVCard HLParseVCardText(const std::string& text);

// The client name of a card: the organisation, else "surname, first name" (the surname alone without first name).
std::string HLVCardClientName(const THLVCard& card);
// The contact name: the formatted name, else "first name surname", trimmed.
std::string HLVCardContactName(const THLVCard& card);

// Imports one file on the connection for the acting user: a client per card (the client that this import made
// earlier from a card with the same UID, recognised by the key it gave it, is refreshed, its imported contacts
// replaced; the UID is also shown as the client reference, but a client whose reference merely equals it is not
// touched) and a contact with the first address, e-mail address and telephone number and the birthday when the card
// has one of them. False for a missing file, and for an unreadable or unparsable one after the error message
// "vCard-Import"; true otherwise (also for a card without a name, which imports nothing). Database errors are raised.
// How a card meets the clients in the address-book import: a card without UID refreshes the live client of the
// same name (case-insensitive for every letter) instead of adding one; a new client's creation date (0: today).
// AddressBookContact: the contact takes the card as an address book holds it — surname and first name apart, the
// voice number, fax, mobile and web page, and the salutation from the name prefix ("FIRMA" 1, "HERR"/"HERRN" 2,
// "FRAU" 3, compared as written); it is made when the card has an address part, an e-mail address, one of those
// numbers or a web page; and a new client of a card without UID gets its client number as its reference.
struct THLVCardImportOptions {
    bool MatchNameWithoutUID = false;
    TDateTime Created = 0;
    bool AddressBookContact = false;
};
bool HLImportVCardFile(const std::string& path, THLADConnection* connection, const THLUserContext& user,
                       const THLVCardImportOptions& options = {});
// The first live client (lowest client number) whose name equals the name, case-insensitive for every letter;
// empty when there is none.
std::string HLFindClientByName(THLADConnection* connection, const std::string& name);
// The card text with the UID line "UID:<uid>" right after the first card's BEGIN line (in the text's own line
// ends), every other line kept; a text without a card is returned unchanged.
std::string HLVCardTextWithUID(const std::string& text, const std::string& uid);

// Imports the files in order; after each file, progress(index, path) is asked whether to go on (false: stop, the
// file counts). folder receives the folder of the last file after which the batch went on. The number of files
// imported.
int HLImportVCardFiles(const std::vector<std::string>& paths, THLADConnection* connection, const THLUserContext& user,
                       const std::function<bool(std::size_t index, const std::string& path)>& progress,
                       std::string& folder);

// The file chooser of the import: the dialog's title, its filter and the folder it starts in; the chosen files,
// none when cancelled.
using THLVCardFileChooser = std::function<std::vector<std::string>(const std::string& title, const std::string& filter,
                                                                   const std::string& folder)>;
// The client list's import: the files chosen (starting in the folder of the last import, user parameter "Import" /
// "vCardPath", else the desktop), imported under the progress window "Kundenimport aus vCard" that can stop the batch;
// the folder of the last file after which the batch went on is remembered. The number of files imported.
int HLImportVCards(THLDialogOwner owner, THLADConnection* connection, const THLUserContext& user,
                   const THLVCardFileChooser& chooseFiles);

} // namespace hl
