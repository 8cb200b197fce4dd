#pragma once
// The look the two report lists (the sums list and the analytics list) share: their text and background colours
// and the opacities the colours are blended over the cells with.
#include "ui/lists/HLFuncsTreeCellStyle.h"

#include <optional>
#include <string>
#include <vector>

namespace hl {

inline constexpr TColor kHLRPNavy = 0x800000;   // the names of group rows
inline constexpr TColor kHLRPGrey = 0x808080;   // the sums of group rows, amounts of mixed currencies
inline constexpr TColor kHLRPMaroon = 0x000080; // losses and ranges of rates and units
inline constexpr TColor kHLRPWhite = 0xFFFFFF;
// Over the time column (and the profit columns of the analytics) and over the column the chart shows.
inline constexpr TColor kHLRPColumnTint = 0xCC9900;
inline constexpr TColor kHLRPChartTint = 0xCC66AA;
inline constexpr int kHLRPTintOpacity = 20;
// The colours of clients, projects and activities over their rows.
inline constexpr int kHLRPRowColorOpacity = 145;

// A text drawn grey in the list's small font without a style (amounts the row cannot sum).
void HLRPGreySmall(THLCellStyle& style);
// Whose colour a row takes over its name, in the window and on paper: none, the client's or the project's.
enum THLRPRowColor { hlrcNone, hlrcClient, hlrcProject };
// The kind where the list's mode names the client or the project.
THLRPRowColor HLRPRowColorFor(bool client, bool project);
// That colour among the record's (none: no colour).
TColor HLRPRowColorOf(THLRPRowColor kind, TColor client, TColor project);
// The field of the lists' print datasets that holds it ("client_color", "project_color"; empty for none).
std::string HLRPRowColorField(THLRPRowColor kind);

// A colour of the lists (red in the low byte) as the report engine writes colours (0xRRGGBB).
std::uint32_t HLRPPrintColor(TColor color);

// Blends the record's colour (client, project, activity) when it names one.
void HLRPBlendRowColor(THLCellStyle& style, TColor color);
// The picture of the row in the list's first visible column, none in the others: a project group's own picture
// of the project tree, a button picture for the rows that take one, else the project type's (the project tree's
// pictures from 11 on); none for a number below 0.
void HLRPRowImage(THLCellStyle& style, int column, int firstVisible, bool projectGroup, bool buttonPicture, int image);
// The fonts of the row kinds: group rows bold with the sums grey and the other cells navy, the footer bold with
// its sums underlined; summed rows keep the node's.
void HLRPRowFont(THLCellStyle& style, bool footer, bool group, bool sumsColumn);
// The sum sign after the sums of a group row whose amounts are all in one currency.
inline constexpr const char* kHLRPSumSign = "\u2211";
// Whether amounts of the locale are in the system currency (a locale or system currency not known counts as one).
bool HLRPInSystemCurrency(int lcid, int systemCurrency);
// A row's hint from its parts (the empty ones left out), an empty line between them, cut to 1000 characters;
// none without a part (the cell's text then).
std::optional<std::string> HLRPRowHint(const std::vector<std::string>& parts);

} // namespace hl
