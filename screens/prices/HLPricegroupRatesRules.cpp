/*
 * Translates between a rate record and the texts of its cells, in both directions. The directions
 * must match: whatever HLPricegroupRateCellText shows in an editable column, unit included,
 * HLPricegroupRateAcceptText has to read back. Accepting returns an empty text on success,
 * otherwise the message for the user with the record left unchanged.
 */
#include "screens/prices/HLPricegroupRatesRules.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsTypedTexts.h"
#include "core/HLRunTime.h"
#include "core/qdGraphicFuncs.h"
#include "funcs/HLFuncsCurrencyTexts.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

std::string Minutes(int value) {
    return std::to_string(value) + " min";
}

// Whole minutes as the cells show them ("60 min", also "60").
bool TryWhole(const std::string& text, int& value) {
    // The reader returns a message, empty on success. It is dropped here because the caller has
    // its own, and value stays untouched on failure.
    THLNumberField field = HLWholeNumberField();
    field.Suffix = "min";
    double number = 0;
    if (!HLReadNumberField(text, field, number).empty()) return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

// The position in the list is the mode's value, which accepting a text relies on. The zero
// arguments must equal those used for the cell, or a cell's own text would not be found again.
std::vector<std::string> HLPricegroupRateModeTexts() {
    std::vector<std::string> texts;
    for (int mode = 0; mode <= 8; ++mode) texts.push_back(HLGetFulltimestampmodeText(mode, 0, 0, 0));
    return texts;
}

std::string HLPricegroupRateCellText(const TPricegroupRateRec& row, int column) {
    std::string text;
    switch (column) {
    case hlpgrcPricegroupname:
        text = row.pricegroupname;
        break;
    case hlpgrcActive:
        text = row.active ? "J" : "N";
        break;
    case hlpgrcPricePerUnit:
        text = HLFormatCurrencyTwoDecimals(row.currency_lcid, true, row.priceperunit);
        break;
    case hlpgrcBillingUnit:
        text = Minutes(row.billingunit);
        break;
    case hlpgrcFulltimestampmode:
        text = HLGetFulltimestampmodeText(row.fulltimestampmode, 0, 0, 0);
        break;
    case hlpgrcFulltimestampthreshold:
        text = Minutes(row.fulltimestampthreshold);
        break;
    case hlpgrcPricePerDay:
        text = HLFormatCurrencyTwoDecimals(row.currency_lcid, true, row.priceperday);
        break;
    case hlpgrcPricePerDayThreshold:
        text = row.priceperdaythreshold == 0 ? "Aus" : FormatFloat("0.00", row.priceperdaythreshold) + " h";
        break;
    case hlpgrcDateCreated:
        text = row.date_created == 0 ? std::string() : DateToStr(row.date_created);
        break;
    case hlpgrcCreatorname:
        text = row.creatorname;
        break;
    case hlpgrcComment:
        text = row.nodecomment;
        break;
    default:
        break;
    }
    // Empty comments, a missing creation date and unknown columns all end up as a single blank, so
    // the result is never empty.
    return text.empty() ? " " : text;
}

// Compares positions in the column enumeration: a column inserted between these two becomes
// editable and then needs a case in HLPricegroupRateAcceptText.
bool HLPricegroupRateEditable(int column, bool readOnly) {
    return !readOnly && column >= hlpgrcPricePerUnit && column <= hlpgrcPricePerDayThreshold;
}

// text is a copy, so trailing line breaks can be cut off; with them a rounding mode would not
// equal its list entry.
std::string HLPricegroupRateAcceptText(TPricegroupRateRec& row, int column, std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    const std::string notANumber = HLNotANumberMessage(text);
    switch (column) {
    case hlpgrcPricePerUnit:
    case hlpgrcPricePerDay: {
        // As the cell shows it: grouped, with the currency's symbol.
        THLNumberField field = HLAmountField();
        field.Suffix = HLGetCurrency(row.currency_lcid);
        Currency price;
        if (const std::string message = HLReadAmountField(text, field, price); !message.empty()) return message;
        // Currency() is zero, so a price of 0 is accepted.
        if (price < Currency()) return "Sie können hier keinen negativen Preis eingeben.";
        (column == hlpgrcPricePerUnit ? row.priceperunit : row.priceperday) = price; // four decimals
        return std::string();
    }
    case hlpgrcBillingUnit: {
        int unit = 0;
        if (!TryWhole(text, unit)) return notANumber;
        // "0 min" is readable but refused here, while the tolerance below accepts both 0 and 60.
        if (unit <= 0) return "Bitte wählen Sie eine Abrechnungseinheit größer als 0.";
        row.billingunit = unit;
        return std::string();
    }
    case hlpgrcFulltimestampmode: {
        const std::vector<std::string> modes = HLPricegroupRateModeTexts();
        const auto it = std::find(modes.begin(), modes.end(), text);
        if (it == modes.end()) return "\"" + text + "\" ist keine bekannte Rundungsart.";
        // The fourth text has index 3 and gives mode 3.
        row.fulltimestampmode = static_cast<THLRoundMinutesMode>(it - modes.begin());
        return std::string();
    }
    case hlpgrcFulltimestampthreshold: {
        int minutes = 0;
        if (!TryWhole(text, minutes)) return notANumber;
        if (minutes < 0 || minutes > 60) return "Bitte geben Sie eine Rundungstoleranz zwischen 0 und 60 min ein.";
        row.fulltimestampthreshold = minutes;
        return std::string();
    }
    case hlpgrcPricePerDayThreshold: {
        // As the cell shows it: "Aus" or hours with two decimals and their "h".
        THLNumberField field;
        field.Decimals = 2;
        // The minimum lies below zero so that an entry such as "-2 h" gets past the reader and
        // meets the message below, which explains what 0 does.
        field.Minimum = -1e6;
        field.Maximum = 1e6;
        field.Suffix = "h";
        // "Aus" skips the reader and keeps this 0, the value the cell shows as "Aus".
        double hours = 0;
        if (Trim(text) != "Aus")
            if (const std::string message = HLReadNumberField(text, field, hours); !message.empty()) return message;
        if (hours < 0) return "Sie können hier keine Werte kleiner als 0 eingeben. (0 deaktiviert den Tagessatz)";
        row.priceperdaythreshold = static_cast<float>(hours);
        return std::string();
    }
    // Other columns take any text without a message and change nothing; HLPricegroupRateEditable
    // is what marks them as closed to input.
    default:
        return std::string();
    }
}

TColor HLPricegroupRateColor(const TPricegroupRateRec& row) {
    return row.active ? clDefault : clGray;
}

} // namespace hl
