#pragma once
// The small reads and writes the time-entry dialogs share: a project's state and price source, an entry's times,
// the adjoining entry of a user, the invoice of an invoice item, the assignment of a running project, the text
// phrases. Every value is a bound parameter.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"
#include "data/HLFuncsDBCoreTypes.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace hl {

class THLADConnection;
class THLUserContext;

namespace tsdialogdb {

// A key that names a record: a valid GUID other than the empty one.
bool Valid(const std::string& key);
THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values);
// value × numerator / denominator, rounded to the ten-thousandth, halves to even (0 for a denominator of 0).
Currency MulDiv(Currency value, long long numerator, long long denominator);

struct TProject {
    bool Found = false;
    int State = 0, GetPriceFrom = 0, Accountmode = 0;
    bool TimeAccount = false;
};
TProject ReadProject(THLADConnection& c, const std::string& projectNr);

struct TEntry {
    bool Found = false;
    std::string UserNr, ProjectNr, TodoNr, BookingarchiveNr;
    TDateTime FromTime = 0, TillTime = 0;
    int Pause = 0, State = 0;
};
TEntry ReadEntry(THLADConnection& c, const std::string& timesNr);

// The key of the user's other entry, not deleted, whose column ("tilltime" or "fromtime") equals the value;
// empty when there is none.
std::string NeighbourAt(THLADConnection& c, const std::string& userNr, const std::string& excludeTimesNr,
                        const char* column, TDateTime value);
std::string InvoiceOfItem(THLADConnection& c, const std::string& invoiceitemNr);
// When the project is the user's running project: its assignment's LastStarted and timeactivated := start.
void TouchRunningAssignment(THLADConnection& c, const std::string& userNr, const std::string& projectNr,
                            TDateTime start);

// Stores the text as a text phrase of the time entries' group, created by the user; false for an empty text or a
// failed write.
bool AddTextphrase(THLADConnection& c, const std::string& text, const THLUserContext& creator);

} // namespace tsdialogdb
} // namespace hl
