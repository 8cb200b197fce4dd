#pragma once
// Business numbers: the next free project, invoice, quote and document numbers, the checks that a project name,
// project number, invoice number or quote number is not taken yet, and the upload stamp of an invoice.
//
// An invoice or quote number is the prefix of the system settings followed by a counter filled with leading zeros
// up to the configured width ("P0009"); the counter from which the search for the next free number starts is kept
// in the system table. Numbers of deleted records count as free.
//
// Concurrency: issuing a number (HLIssueNextInvoicenumber, HLIssueNextQuotenumber) and storing the counter
// (HLUpdateInvoiceNextNumber, HLUpdateQuoteNextNumber) run in one transaction together with the search for the
// first free number. The transaction takes the write lock of the system row with its first statement, so a second
// caller waits until the first has committed and then searches from the counter the first one stored: two callers
// never get the same number. Called inside a transaction of the caller, the lock is held until the caller ends that
// transaction (issue the number first, then store the record, then commit); on SQLite the issue must then be the
// first statement of the caller's transaction. The plain look-ups (HLGetNext...) take no lock: they give a proposal.
//
// Project numbers are texts; the next one is the highest whole-number text + 1, compared as numbers on every
// database kind (after "10" comes "11"). Every value from a caller is a bound parameter, on the caller's
// connection; the prefix and width are those of the caller's system settings (none: no prefix, width 0).
#include "core/HLDateTime.h"
#include "core/qdHLDialogsExtInteraction.h"

#include <string>

namespace hl {

class THLADConnection;
class TSysConfiguration;

// --- projects ------------------------------------------------------------------------------------------------
// True when a live (not deleted, not archived) project of the client (empty: the empty identifier) on the same
// level carries the name: below the given parent when one is given and differs from the own identifier, else among
// the top-level projects. The own project is excluded when given. When taken and showMessage is set, the error
// message "Ein Projekt mit dem Namen \"<name>\" ist bereits vorhanden." (caption "Eingabeprüfung") is shown on the
// owner form. A database error answers false (free), without a message.
bool HLProjectnameExists(THLDialogOwner owner, const std::string& projectName, const std::string& clientNr,
                         const std::string& parentProjectNr, const std::string& ownProjectNr, bool showMessage,
                         THLADConnection& connection);
// True when another live project carries the number (unique over all clients and levels); message
// "Ein Projekt mit der Projektnummer \"<number>\" ist bereits vorhanden." under the same condition.
bool HLProjectnumberExists(THLDialogOwner owner, const std::string& projectNumber, const std::string& ownProjectNr,
                           bool showMessage, THLADConnection& connection);
// The highest project number of the not deleted projects that is a whole number (blanks around it allowed) + 1, as
// text; "1" when there is none. Database errors are passed on.
std::string HLGetNextProjectnumber(THLADConnection& connection);

// --- documents ----------------------------------------------------------------------------------------------
// The highest document number (deleted documents too) + 1; at least 1.
int HLGetNextDocumentnumber(THLADConnection& connection);

// --- invoices -----------------------------------------------------------------------------------------------
// Sets the upload date-time of the invoice. False without a statement for an empty identifier (empty text or the
// all-ones identifier); false when the statement failed (error shown, caption "Datenbankfehler").
bool HLSetInvoiceDatevUploadDate(const std::string& invoiceNr, TDateTime value, THLADConnection& connection);

// The counter of the system table (0 without a row). Database errors are passed on.
int HLReadInvoiceNextNumber(THLADConnection& connection);
// The first free number from the stored counter on, and the counter that gives it (no lock: a proposal).
std::string HLGetNextInvoicenumber(THLADConnection& connection, const TSysConfiguration* settings);
int HLGetNextInvoiceCounter(THLADConnection& connection, const TSysConfiguration* settings);
// Stores the counter of the first free number in the system table, in one locked transaction with the search.
// False when a statement failed (error shown, caption "Datenbankfehler"); the stored counter is then unchanged.
bool HLUpdateInvoiceNextNumber(THLADConnection& connection, const TSysConfiguration* settings);
// Issues the first free number: in one locked transaction the search and the stored counter, which is set past the
// issued number, so that no other caller gets it. The number text, and its counter in `counter` when given; empty
// when a statement failed (error shown, caption "Datenbankfehler"; nothing stored).
std::string HLIssueNextInvoicenumber(THLADConnection& connection, const TSysConfiguration* settings,
                                     int* counter = nullptr);
// True when another live invoice (invoice_nr other than the own one, which may be empty) carries the number
// (trimmed of blanks). A database error answers false.
bool HLInvoicenumberExists(const std::string& invoiceNumber, const std::string& ownInvoiceNr,
                           THLADConnection& connection);

// --- quotes ---------------------------------------------------------------------------------------------------
int HLReadQuoteNextNumber(THLADConnection& connection);
std::string HLGetNextQuotenumber(THLADConnection& connection, const TSysConfiguration* settings);
int HLGetNextQuoteCounter(THLADConnection& connection, const TSysConfiguration* settings);
bool HLUpdateQuoteNextNumber(THLADConnection& connection, const TSysConfiguration* settings);
std::string HLIssueNextQuotenumber(THLADConnection& connection, const TSysConfiguration* settings,
                                   int* counter = nullptr);
// As HLInvoicenumberExists; false without a query when the number or the own identifier is empty.
bool HLQuotenumberExists(const std::string& quoteNumber, const std::string& ownQuoteNr, THLADConnection& connection);

} // namespace hl
