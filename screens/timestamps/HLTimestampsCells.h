#pragma once
// What the cells of a time-entry list show: the cell texts and the small static texts behind them for entry, group,
// user and footer rows, the date cell (runs over midnight, several days, "24:00", the rounding mode), the hints
// with their 1000-character cut and the order of two rows. Plain C++: the widget paints the texts.
#include "core/HLDateTime.h"
#include "core/HLHook.h"
#include "model/prices/HLPrices.h"
#include "screens/timestamps/HLTreeTimestampsBase.h"
#include "ui/lists/HLFuncsTreeCellStyle.h"
#include "ui/lists/HLFuncsTreeNodes.h"
#include "ui/qdListViewNodeRecords.h"

#include <functional>
#include <string>
#include <utility>

namespace hl {

// Column indexes of the time-entry list header.
enum THLTimestampsColumnIndex : int {
    tscDate,
    tscPause,
    tscMinutes,
    tscPriceIntern,
    tscPriceExtern,
    tscState,
    tscUser,
    tscProject,
    tscTodo,
    tscPricePerUnit,
    tscBillingUnit,
    tscComment,
    tscLocation,
    tscActivity,
    tscPricetable,
    tscPricegroup,
    tscProjectnumber,
    tscLastChange,
    tscActions,
};

// The hint's look-ups on the connection (none without one or when they fail): the invoice of an item ("[number] vom
// date"), a project item ("name | vom date"), a user's name as the user sees it.
std::string HLTimestampInvoiceText(const std::string& invoiceitemNr, THLADConnection* connection);
std::string HLTimestampProjectitemText(const std::string& projectitemNr, THLADConnection* connection);
std::string HLTimestampUserName(const THLUserContext& user, const std::string& userNr, THLADConnection* connection);

// What the texts need beside the list and the row.
struct THLTimestampCellContext {
    int FirstVisibleColumn = tscDate;
    std::function<bool(int column)> ColumnVisible = [](int) { return true; }; // the list gives its header's
    std::function<int(int column)> ColumnWidth = [](int) { return 100; };     // the list gives its header's
    std::string LoggedInUser;
    bool OtherUsersAnonymised = false; // the user may see other users' entries only anonymised
    // The hint's look-ups on the list's database (Connection below); an empty text: no such part.
    std::function<std::string(const std::string& invoiceitemNr, THLADConnection* connection)> InvoiceText =
        HLTimestampInvoiceText;
    std::function<std::string(const std::string& projectitemNr, THLADConnection* connection)> ProjectitemText =
        HLTimestampProjectitemText;
    std::function<std::string(const THLUserContext& user, const std::string& userNr, THLADConnection* connection)>
        UserName = HLTimestampUserName;
    std::string LocalTimezoneName;
    // The logged-in user's running project and task (empty when nothing runs), for the start/stop column's hint.
    THLHook<std::pair<std::string, std::string>()> RunningEntry = [] { return std::pair<std::string, std::string>(); };
    // The list's database (null: none), and the day information of a price table at a moment there (empty when
    // none), for the price table's hint.
    THLADConnection* Connection = nullptr;
    std::function<std::string(const std::string& pricetableIdNr, TDateTime at, THLADConnection* connection)>
        PricetableDayInfo = [](const std::string& pricetableIdNr, TDateTime at, THLADConnection* connection) {
            return connection ? HLGetPricetableDayInfo(pricetableIdNr, at, *connection) : std::string();
        };
    // Whether the logged-in user is paused, and the blink setting; the clock of the blinking (the system's when
    // empty).
    bool UserPaused = false;
    bool BlinkIcon = false;
    std::function<TDateTime()> Now = [] { return ::hl::Now(); };
};

// What a cell's look needs of the rows around it: the entries of the same user before and after it in time (null:
// none), and whether the user may book times on closed projects.
struct THLTimestampNeighbours {
    const TTimestampRec* Earlier = nullptr;
    const TTimestampRec* Later = nullptr;
};

// The minutes as the list shows them: a blank for 0; decimal or h:mm by the list's option when the list has the
// options button, else by the program's setting.
std::string HLTimestampMinutesText(const TqdHLTreeTimestampsBase& list, int minutes);
// The date cell of an entry row.
std::string HLTimestampDateText(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                                const TTimestampRec& rec);
// The cell text of any row (a single blank for an empty text).
std::string HLTimestampCellText(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                                const TTimestampRec& rec, int column);
// The static text behind the cell text; empty when none.
std::string HLTimestampStaticText(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                                  const TTimestampRec& rec, int column);
// The hint of an entry row's cell, its parts joined by an empty line (the time-zone offset by a line break) and cut
// to 1000 characters.
std::string HLTimestampHint(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                            const TTimestampRec& rec, int column);
// Cuts a hint to 1000 characters, the last three being "...".
std::string HLTimestampCutHint(const std::string& hint);
// The order of two rows by a column, ascending (the tree reverses it for a descending sort): the group texts first
// when grouping by project, main project or client, then the column, then the start.
int HLTimestampCompare(const TqdHLTreeTimestampsBase& list, const TTimestampRec& a, const TTimestampRec& b, int column);
// The node order of the list for HLSortNodes with that direction: the footer last in both directions.
THLNodeCompare HLTimestampNodeCompare(const TqdHLTreeTimestampsBase& list, int direction);
// The look of a cell: fonts and colours, backgrounds, the seam and overlap marks, the drop-down arrows, the corner
// mark, the pictures of the first column and the start/stop column, the row heights.
THLCellStyle HLTimestampCellStyle(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                                  const THLTimestampNeighbours& around, const TTimestampRec& rec, int column);
// Whether the blinking pictures show their second phase at that moment (every 500 ms).
bool HLTimestampBlinkPhase(TDateTime now);
// Whether an entry of more than 600 minutes ends later than the day after its start (red start and minutes).
bool HLTimestampTooLong(const TTimestampRec& rec);

} // namespace hl
