#pragma once
// The rules of the plain list view without widgets: the data item of a row, the search for data items, the
// natural order of texts, the row comparison of the column sort, the direction of a column click and the
// export of the list as an HTML table.
#include "core/HLDateTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hl {

// The record and free data slots of one row (or tree node, or menu item).
struct TqdDataSlots {
    std::string guid_nr;
    std::string Hint;
    std::string string1, string2, string3, String4;
    std::string guid1, guid2, guid3, guid4;
    void* Pointer1 = nullptr; // not owned
    void* Pointer2 = nullptr; // not owned
    bool Boolean1 = false, Boolean2 = false;
    std::int32_t Integer1 = 0, Integer2 = 0;
    float Float1 = 0, Float2 = 0;
    TDateTime Datum1 = 0, Datum2 = 0;
};

struct TListviewDataItem : TqdDataSlots {
    std::string FCaption;
    bool FActive = true;
    int FColor = -1;           // text colour, -1 = the list's
    int FFontStyle = 0;        // bits of the font style; 0 = the list font's style
    int FBackgroundColor = -1; // stored only
    int ItemType = 0;
    // Clears every free slot (the identifier, hint and caption stay).
    void ClearSlots();
    // Copies caption, active flag, item type, identifier, both colours and all slots (not the hint and the
    // font style).
    void assign(const TListviewDataItem& source);
};

// From the last item to the first: the index of the first item whose guid_nr equals and, when given (not
// empty), whose guid1 and guid2 equal; -1 for an empty guid_nr or no match.
int HLFindDataitemIndex(const std::vector<const TqdDataSlots*>& items, const std::string& guid_nr,
                        const std::string& guid1 = "", const std::string& guid2 = "");
// From the last caption to the first: the index of the first that matches the wildcard mask (any letter
// case); -1 when none or for an empty mask.
int HLFindCaptionIndexFromEnd(const std::vector<std::string>& captions, const std::string& mask);
// From `start` forward; -1 when none.
int HLFindCaptionIndex(const std::vector<std::string>& captions, const std::string& mask, int start);

// The locale's case-sensitive order of two texts (-1, 0, 1): lower case before upper case, a before B.
int HLLocaleCompare(const std::string& a, const std::string& b);
// Whether a text reads as a date-time of the current format (a plain number does not).
bool HLListTextIsDate(const std::string& text, TDateTime& value);
// Texts in natural order: dates by date; else runs of digits by value and runs of other characters by the
// locale's case-sensitive order. A text that is a prefix of the other sorts first.
int HLNaturalCompare(const std::string& a, const std::string& b);

// What the sort of a list compares.
struct TqdListRow {
    std::string Caption;
    std::vector<std::string> SubItems{};
    int ImageIndex = -1;
    std::vector<int> SubImages{}; // per sub-item, -1 when missing
    std::int64_t Data = 0;        // the row's object as an integer (object mode)
    std::vector<std::int64_t> SubObjects{};
};
// Column 0 is the caption, column c the sub-item c - 1. A negative column or one beyond a's sub-items
// compares equal; object mode compares the objects, date mode the whole days between the date-times (0 when
// unreadable), else the natural order with the image index breaking a tie.
int HLListCompareRows(const TqdListRow& a, const TqdListRow& b, int column, bool dateMode, bool objectMode);
// The rows sorted (stable) by the comparison; direction 1 reverses it.
void HLListSortRows(std::vector<TqdListRow>& rows, int column, int direction, bool dateMode, bool objectMode);
// The new direction (0 up, 1 down) of a clicked column: a new column first sorts down, each further click
// toggles.
int HLListColumnClickDirection(int currentColumn, int clickedColumn, int directionOfClicked);

// The list as an HTML page: title "HTML-Ansicht: <name>", a header row (centred when asked), one row per
// row, "-" for an empty sub-item. Every text is escaped and the page is declared UTF-8.
std::string HLListToHTML(const std::string& name, const std::vector<std::string>& columns,
                         const std::vector<TqdListRow>& rows, bool center);
// The file name with the extension ".html".
std::string HLListHTMLFileName(const std::string& fileName);
// Writes the page (folder created when missing); with `open` the file is opened with its program. False on
// any failure.
bool HLListSaveToHTML(const std::string& fileName, const std::string& name, const std::vector<std::string>& columns,
                      const std::vector<TqdListRow>& rows, bool center, bool open);

} // namespace hl
