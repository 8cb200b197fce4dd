#pragma once
// Copies of business records: a new key, a fresh creation stamp and, where the record has one, a new running
// number, the business content taken over; and the state switch of quotes. Each copy runs on the caller's
// connection in one transaction (a record with its items or links is copied whole or not at all) and answers the
// new key, or an empty text when the source is missing or a write failed. Keys are checked with the strict
// identifier test; every value is bound.
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TSysConfiguration;

// The task with its linked documents; project and user when given. Counters and minutes start at 0, the copy
// gets the next task number.
std::string CopyTask(THLADConnection& c, const THLUserContext& acting, const std::string& todoNr,
                     const std::string& projectNr = std::string(), const std::string& userNr = std::string());
// The task as a template: a template keeps its number (it is rewritten), another task is copied; in the template
// group when given.
std::string SaveTaskAsTemplate(THLADConnection& c, const THLUserContext& acting, const std::string& todoNr,
                               const std::string& todogroupNr = std::string());
// A service item, in the project when given; the name or the source's with " - Kopie".
std::string CopyProjectItem(THLADConnection& c, const THLUserContext& acting, const std::string& itemNr,
                            const std::string& projectNr = std::string(), const std::string& name = std::string());
// A catalogue entry with the next item number.
std::string CopyCatalogItem(THLADConnection& c, const THLUserContext& acting, const std::string& itemNr,
                            const std::string& name = std::string());
// An invoice dated today (the due date keeps its distance) with the next invoice number and its items; the
// counter advances only when everything was stored.
std::string CopyInvoice(THLADConnection& c, const THLUserContext& acting, const TSysConfiguration& sys,
                        const std::string& invoiceNr, const std::string& name = std::string());
// A quote dated today with the next quote number and its items.
std::string CopyQuote(THLADConnection& c, const THLUserContext& acting, const TSysConfiguration& sys,
                      const std::string& quoteNr, const std::string& name = std::string());
// A document with its stored content and the next document number, linked to the client, project and task
// (client and project follow from the task or project when not given).
std::string CopyDocument(THLADConnection& c, const THLUserContext& acting, const std::string& documentNr,
                         const std::string& clientNr, const std::string& projectNr, const std::string& todoNr);
// Sets the quote's state; state 3 makes it read-only, every other state writable.
bool SetQuoteState(THLADConnection& c, const std::string& quoteNr, int state);

} // namespace hl
