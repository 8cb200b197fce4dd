/*
 * Puts the two list-view tint colours in place at start-up and resets or empties the invoice print
 * record. Both colours are plain globals without a lock.
 */
#include "core/HLIncludesRecords.h"

#include "core/HLRunTime.h"

namespace hl {

TColor TreeHeaderColor = HLDefaultTreeHeaderColor;
TColor TreeAlternateRowColor = HLDefaultTreeAlternateRowColor;

namespace {

// Subtracts the amount from each of red, green and blue, each stopping at 0; the top byte is dropped.
TColor DarkenChannels(TColor color, int amount) {
    const auto value = static_cast<std::uint32_t>(color);
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channel = static_cast<int>((value >> shift) & 0xFFu) - amount;
        // The channel is clamped before the shift, as a negative one would set bits in the
        // channels above it: 5 less 8 gives 0, 247 less 8 gives 239.
        result |= static_cast<std::uint32_t>(channel < 0 ? 0 : channel) << shift;
    }
    return static_cast<TColor>(result);
}

} // namespace

void THLInvoicePrintOptions::Initialize() {
    *this = THLInvoicePrintOptions();
}

void THLInvoicePrintOptions::Finalize() {
    // clear alone only sets the length to 0; shrink_to_fit then asks for the memory back.
    templatepath.clear();
    templatepath.shrink_to_fit();
    templatename.clear();
    templatename.shrink_to_fit();
}

void HLIncludesStartup(const THLVisualStyle* activeStyle) {
    TreeHeaderColor = HLDefaultTreeHeaderColor;
    if (activeStyle != nullptr && activeStyle->Enabled && LowerCase(activeStyle->Name) != "windows")
        TreeAlternateRowColor = DarkenChannels(activeStyle->TreeViewColor, 8);
    else
        TreeAlternateRowColor = HLDefaultTreeAlternateRowColor;
}

} // namespace hl
