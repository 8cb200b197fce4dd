/*
 * Builds the texts of the time-entry list, the hints over its cells and the order of its rows.
 * HLTimestampCellText and HLTimestampStaticText supply the main and the additional text of one
 * cell, and both first branch on the node type: total, group or entry. Nothing is stored here: the
 * options and rights come from the list, the clock, column layout and name lookups from the
 * context, and the values from the record. A cell with nothing to say usually gets a single space,
 * while static texts and hints use the empty string. HLTimestampNodeCompare wraps
 * HLTimestampCompare for the tree and adds the rule for the total row.
 */
#include "screens/timestamps/HLTimestampsCells.h"

#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsTimeFormats.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLRunTime.h"
#include "funcs/HLFuncsCurrencyTexts.h"

#include <cmath>
#include <cstdio>

namespace hl {

namespace {

// Counted in bytes and not in characters, because it is compared with the size of a UTF-8 string.
constexpr std::size_t kHintLimit = 1000;

bool Running(const TTimestampRec& rec) {
    return rec.TillTime == 0;
}
// Archived entries show the ba_ values frozen in the record in most price columns, instead of the
// current ones.
bool Archived(const TTimestampRec& rec) {
    return !rec.bookingarchive_nr.empty();
}
bool External(const TTimestampRec& rec) {
    return rec.Accountmode == hlamInternalAndExternal;
}
// In Delphi's format codes "ddddd" stands for the short date of the locale, not for a day number.
std::string ShortDate(TDateTime value) {
    return FormatDateTime("ddddd", value);
}
std::string TimeText(TDateTime value) {
    return FormatDateTime(HLTimeFormat(), value);
}
bool Visible(const THLTimestampCellContext& ctx, int column) {
    return ctx.ColumnVisible(column);
}
std::string Blank(std::string text) {
    return text.empty() ? std::string(" ") : text;
}
int Sign(double d) {
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}
int CompareText(const std::string& a, const std::string& b) {
    return HLCompareTextUserLocale(a, b);
}
// Needs nothing but operator<, so the same function serves integers, enums and Currency.
template <typename T> int CompareValue(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The sign is split off first so that it appears only once: -90 gives a = 90 and "-01:30", 60
// gives "+01:00".
std::string Offset(int minutes) {
    char text[16];
    const int a = std::abs(minutes);
    std::snprintf(text, sizeof text, "%s%02d:%02d", minutes < 0 ? "-" : "+", a / 60, a % 60);
    return text;
}

} // namespace

// Being past midnight is not enough: the end must lie at least two calendar days after the start
// day. Monday 22:00 to Tuesday 23:00 is not too long, while Monday 22:00 to Wednesday 00:30 is, if
// more than 600 minutes remain. The cell styles use this for their red font.
bool HLTimestampTooLong(const TTimestampRec& rec) {
    return !Running(rec) && rec.MinutesNeeded > 600 && std::floor(rec.TillTime) > std::floor(rec.FromTime) + 1;
}

std::string HLTimestampMinutesText(const TqdHLTreeTimestampsBase& list, int minutes) {
    if (minutes == 0) return " ";
    // The list's own decimal option counts only while its options button is shown. Otherwise the
    // form is left to HLMinutesToTimeString.
    if (list.OptionsExt.Contains(hltsShowOptionsButton))
        return list.OptionsExt.Contains(hltsOptionDisplayTimesDecimal) ? HLMinutesToTimeStringDecimal(minutes, true)
                                                                       : HLMinutesToTimeStringNotDecimal(minutes);
    return HLMinutesToTimeString(minutes, true);
}

// The checks run from the most restrictive to the full text, and the first that applies decides.
// When the list is grouped by day, the date is left out of the row.
std::string HLTimestampDateText(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                                const TTimestampRec& rec) {
    if (rec.FromTime == 0) return "< Offen >";
    const bool byDay = list.GroupBy == hlgbtsDate;
    // This has to stay ahead of the branches that format times, or the real times of other users
    // would appear. The date itself is still shown.
    if (ctx.OtherUsersAnonymised && rec.user_nr != ctx.LoggedInUser)
        return (byDay ? std::string(" ") : ShortDate(rec.FromTime)) + "  xx:xx - xx:xx";
    if (list.OptionsExt.Contains(hltsShowDateOnly)) return byDay ? std::string(" ") : ShortDate(rec.FromTime);
    const std::string start = byDay ? TimeText(rec.FromTime) : ShortDate(rec.FromTime) + "   " + TimeText(rec.FromTime);
    // Under a round mode only the start is shown, because the recorded end would not fit the
    // rounded minutes.
    if (list.RoundMode != rtsmNone) return Running(rec) ? start + "< Offen >" : start;
    // A full day from 00:00 to 00:00 reads "00:00 - 24:00"; the half second of tolerance absorbs
    // the rounding of floating-point days. An end on the same or the next day shows its time only,
    // as in "22:00 - 02:00", and a later end carries its date too.
    std::string end;
    if (Running(rec))
        end = "< Offen >";
    else if (std::fabs(rec.TillTime - rec.FromTime - 1.0) < 0.5 / 86400.0)
        end = "24:00";
    else if (std::floor(rec.TillTime) <= std::floor(rec.FromTime) + 1)
        end = TimeText(rec.TillTime);
    else
        end = ShortDate(rec.TillTime) + " " + TimeText(rec.TillTime);
    return start + " - " + end;
}

std::string HLTimestampCellText(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                                const TTimestampRec& rec, int column) {
    const bool prices = list.HasRight(hlrights::PricesVisible);
    if (rec.nodetype == nttsTimestampTotal) {
        // The label takes the first visible column whatever that column holds, so a sum belonging
        // there is not shown.
        if (column == ctx.FirstVisibleColumn) return "Gesamt:";
        switch (column) {
        case tscPause:
            return HLTimestampMinutesText(list, rec.MinutesPause);
        case tscMinutes:
            return HLTimestampMinutesText(list, rec.MinutesNeeded);
        case tscPriceIntern:
            return prices ? HLFormatCurrencyTwoDecimals(0, true, rec.PriceIntern) : " ";
        case tscPriceExtern:
            return prices ? Blank(HLFormatCurrencyTwoDecimals(rec.currency_lcid, rec.IsSameCurrency, rec.PriceExtern))
                          : " ";
        default:
            return " ";
        }
    }
    // A group row has its name in the first visible column and nothing in the others. Its sums are
    // added by HLTimestampStaticText.
    if (rec.nodetype != nttsTimestamp) {
        if (column != ctx.FirstVisibleColumn) return " ";
        if (rec.nodetype == nttsUser) return Blank(rec.username);
        if (rec.nodetype == nttsClient) return Blank(rec.clientname);
        if (rec.nodetype == nttsProjekt) return Blank(rec.fullprojectname);
        return Blank(rec.groupbytext);
    }
    // A flat rate above zero replaces the external price, the unit price and the billing unit with
    // "(Pauschale)". The internal price is still shown.
    const bool flat = rec.Flatrateprice > Currency();
    switch (column) {
    case tscDate:
        return HLTimestampDateText(list, ctx, rec);
    case tscPause:
        return HLTimestampMinutesText(list, rec.MinutesPause);
    case tscMinutes:
        // The minutes of a running entry are worked out from the clock at each call, so the text
        // grows with every repaint. The brackets tell it from a final value.
        if (Running(rec))
            return "[" + HLTimestampMinutesText(list, HLGetDurationMinutes(rec.MinutesPause, rec.FromTime, ctx.Now())) +
                   "]";
        return HLTimestampMinutesText(list, rec.MinutesNeeded);
    case tscPriceIntern:
        // The internal price appears for any account mode but hlamNone, while the external one
        // needs hlamInternalAndExternal.
        if (!prices || rec.Accountmode == hlamNone) return " ";
        return HLFormatCurrencyTwoDecimals(0, true, Archived(rec) ? rec.ba_totalprice_intern : rec.PriceIntern);
    case tscPriceExtern:
        if (!prices || !External(rec)) return " ";
        if (flat) return "(Pauschale)";
        // The archived total is used only while the list does not round. Under a round mode the
        // record's PriceExtern is shown even for an archived entry.
        return HLFormatCurrencyTwoDecimals(rec.currency_lcid, true,
                                           Archived(rec) && list.RoundMode == rtsmNone ? rec.ba_totalprice_extern
                                                                                       : rec.PriceExtern);
    case tscState:
        // The entry's own state is added in brackets only if it says something else than "do not
        // account", which the text already implies.
        if (!External(rec))
            return "Projekt nicht verrechenbar" + (rec.timestampstate != hltssDontAccount
                                                       ? " (" + HLGetTimestampStateText(rec.timestampstate) + ")"
                                                       : std::string());
        return Blank(HLGetTimestampStateText(rec.timestampstate));
    case tscUser:
        return Blank(rec.username);
    case tscProject:
        return Blank(rec.fullprojectname);
    case tscTodo:
        return Blank(rec.fulltodosubject);
    case tscPricePerUnit:
        if (!prices || !External(rec)) return " ";
        if (flat) return "(Pauschale)";
        return HLFormatCurrencyTwoDecimals(rec.currency_lcid, true,
                                           Archived(rec) ? rec.ba_priceperunit_extern : rec.PricePerBillingUnitExtern);
    case tscBillingUnit:
        if (!External(rec)) return " ";
        if (flat) return "(Pauschale)";
        return std::to_string(Archived(rec) ? rec.ba_billingunit_extern : rec.BillingUnit) + "min";
    case tscComment: {
        if (list.OptionsExt.Contains(hltsMultiline)) return Blank(rec.nodecomment);
        // On a single line "a\r\nb" becomes "a. b". Only the pair of carriage return and line feed
        // is replaced.
        return Blank(StringReplaceAll(rec.nodecomment, "\r\n", ". "));
    }
    case tscLocation:
        return Blank(rec.location);
    case tscActivity:
        return Blank(rec.Activityshortcut);
    // A group without a list name means that no price list covers the day of the entry, so the
    // message names that day.
    case tscPricetable:
        if (!rec.Pricegroup_nr.empty() && rec.Pricetablename.empty())
            return "< keine Preisliste für den " + ShortDate(rec.FromTime) + " gefunden >";
        return Blank(rec.Pricetablename);
    case tscPricegroup: {
        std::string text = rec.Pricegroupname;
        // The tolerance keeps a float that is almost 1 from showing a factor, and 0 counts as not
        // set. A factor of 1.5 adds " (x1.50)".
        if (std::fabs(rec.PricetabledayFactor - 1.0F) > 1e-6F && rec.PricetabledayFactor != 0.0F) {
            char factor[32];
            std::snprintf(factor, sizeof factor, " (x%.2f)", static_cast<double>(rec.PricetabledayFactor));
            text += factor;
        }
        return Blank(text);
    }
    case tscProjectnumber:
        return Blank(rec.projectnumber);
    case tscLastChange: {
        if (rec.LastChange == 0) return " ";
        // The first visible column needs 40 more pixels for the same text. A width of 120 passes
        // the upper limit of 110 in an ordinary column, but falls between 110 and 150 in the first
        // one, where neither flag is set.
        const int extra = column == ctx.FirstVisibleColumn ? 40 : 0;
        const int width = ctx.ColumnWidth(column);
        return HLGetStartDateText(width > 110 + extra, width < 70 + extra, true, rec.LastChange, true);
    }
    default:
        return " ";
    }
}

std::string HLTimestampStaticText(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                                  const TTimestampRec& rec, int column) {
    const bool prices = list.HasRight(hlrights::PricesVisible);
    if (rec.nodetype == nttsTimestamp) {
        switch (column) {
        case tscDate: {
            std::string text;
            // A manual entry is marked only once it is closed. With a bias of 60 the two marks
            // combine to "(N) +01:00".
            if (rec.manualentry && !Running(rec)) text = "(N)";
            if (rec.timezonebias != 0) text += (text.empty() ? "" : " ") + Offset(rec.timezonebias);
            return text;
        }
        case tscMinutes:
            // Two kinds of rounding lead to the same mark: the list's round mode, which counts for
            // externally accounted entries only, and a mode stored in the entry itself.
            return !Running(rec) && ((list.RoundMode != rtsmNone && External(rec)) ||
                                     rec.fulltimestampmode != THLRoundMinutesMode{})
                       ? "(R)"
                       : "";
        case tscPriceIntern:
            return Archived(rec) ? "(BA)" : "";
        case tscPriceExtern:
            return Archived(rec) && External(rec) ? "(BA)" : "";
        case tscPricePerUnit:
        case tscBillingUnit:
            if (Archived(rec)) return "(BA)";
            // Without the right to see prices the origin of the unit price is hidden, but that of
            // the billing unit is still given.
            if (!External(rec) || (column == tscPricePerUnit && !prices)) return "";
            return HLGetPriceFromModeShortText(rec.GetPriceFrom);
        default:
            return "";
        }
    }
    // From here on only group rows are left. Each part below starts with a space, and the final
    // Trim removes the one in front if the duration is missing.
    if (rec.nodetype == nttsTimestampTotal || column != ctx.FirstVisibleColumn) return "";
    std::string text;
    if (rec.MinutesNeeded != 0) text = "(" + HLTimestampMinutesText(list, rec.MinutesNeeded) + "h)";
    if (Visible(ctx, tscPause) && rec.MinutesPause > 0)
        text += " (Pause " + HLTimestampMinutesText(list, rec.MinutesPause) + "h)";
    if (prices) {
        // A sum is repeated in the group row only if its column is visible and it is above zero.
        // The external one also needs a single currency in the group, since amounts in different
        // currencies have no common total.
        const bool intern = Visible(ctx, tscPriceIntern) && rec.PriceIntern > Currency();
        const bool extern_ = Visible(ctx, tscPriceExtern) && rec.PriceExtern > Currency() && rec.IsSameCurrency;
        const std::string internText = HLFormatCurrencyTwoDecimals(0, true, rec.PriceIntern);
        const std::string externText = HLFormatCurrencyTwoDecimals(rec.currency_lcid, true, rec.PriceExtern);
        if (intern && extern_)
            text += " (Intern: " + internText + " / Preis: " + externText + ")";
        else if (intern)
            text += " (Intern: " + internText + ")";
        else if (extern_)
            text += " (Preis: " + externText + ")";
    }
    return Trim(text);
}

std::string HLTimestampCutHint(const std::string& hint) {
    if (hint.size() <= kHintLimit) return hint;
    // Three bytes are reserved for the dots, so the result never exceeds the limit. If byte 997 is
    // the second half of an "ä", the cut moves back to 996 and drops the letter whole, which gives
    // 999 bytes.
    std::size_t cut = kHintLimit - 3;
    while (cut > 0 && (static_cast<unsigned char>(hint[cut]) & 0xC0) == 0x80) --cut; // keep UTF-8 whole
    return hint.substr(0, cut) + "...";
}

// Marks a hint part that follows the one before after a single line break.
constexpr char kJoinByLine = '\x01';

std::string HLTimestampHint(const TqdHLTreeTimestampsBase& list, const THLTimestampCellContext& ctx,
                            const TTimestampRec& rec, int column) {
    // No hint is built while the list is reading, and group and total rows have none.
    if (list.IsReading || rec.nodetype != nttsTimestamp) return std::string();
    std::vector<std::string> parts;
    if (column == tscActions) {
        const auto [project, task] = ctx.RunningEntry();
        const bool runningProject = !project.empty() && rec.project_nr == project;
        // HLEmptyGuid counts as "no task" just like an empty key.
        const bool taskFree = rec.todo_nr.empty() || rec.todo_nr == HLEmptyGuid || rec.todo_nr == task;
        if (Running(rec) || !runningProject || !taskFree)
            parts.push_back(TranslateBusinessTerms(runningProject ? "Zeitstempel stoppen" : "Projekt starten"));
    }
    // This is looser than HLTimestampTooLong, as any change of day is enough. An entry from 20:00
    // to 07:00 with 660 minutes gets this notice but no red font.
    if ((column == tscDate || column == tscMinutes) && rec.MinutesNeeded > 600 &&
        std::floor(rec.TillTime) != std::floor(rec.FromTime) && !Running(rec))
        parts.push_back("Hinweis: Der Zeitstempel lief über 00:00 Uhr und beläuft sich auf mehr als 10 Stunden.");
    if (column == tscProject && !rec.fullprojectname.empty()) parts.push_back("Projekt: " + rec.fullprojectname + "  ");
    // With the comment column hidden the comment appears in the hint of every column, otherwise
    // only over its own, where the cell may cut it off.
    if (!rec.nodecomment.empty() && (!Visible(ctx, tscComment) || column == tscComment))
        parts.push_back("Kommentar: " + rec.nodecomment);
    if (!rec.timezonename.empty() && rec.timezonename != ctx.LocalTimezoneName)
        parts.push_back("Zeitzone: " + rec.timezonename);
    if (rec.timezonebias != 0) {
        const double shift = rec.timezonebias < 0 ? rec.timezonebias / 1440.0 : 0;
        // After a single line break: it belongs to the zone's line.
        parts.push_back(kJoinByLine + std::string("Zeitzonenoffset: ") + Offset(rec.timezonebias) + " [" +
                        TimeText(rec.FromTime + shift) + " - " + TimeText(rec.TillTime + shift) + "]");
    }
    // The lookup runs only if the entry has a key, and an empty answer adds no part, so no label
    // stands without a value. The project item below follows the same rule.
    if (!rec.invoiceitem_nr.empty()) {
        const std::string invoice = ctx.InvoiceText(rec.invoiceitem_nr, ctx.Connection);
        if (!invoice.empty()) parts.push_back("Auf Rechnung: " + invoice + "  ");
    }
    if (!rec.projectitem_nr.empty()) {
        const std::string item = ctx.ProjectitemText(rec.projectitem_nr, ctx.Connection);
        if (!item.empty()) parts.push_back("In Projektleistung: " + item + "  ");
    }
    if (rec.fulltimestampmode > 0 && rec.TillTimeBeforeRounding != 0 && rec.TillTimeBeforeRounding != rec.TillTime)
        parts.push_back(
            "Dieser Zeitstempel wurde automatisch gerundet: " +
            HLGetFulltimestampmodeText(rec.fulltimestampmode, rec.FromTime, rec.TillTime, rec.TillTimeBeforeRounding));
    if (column == tscPricePerUnit || column == tscBillingUnit)
        parts.push_back("Abrechnungssatz aus: " + HLGetPriceFromModeText(rec.GetPriceFrom));
    // The factor is appended to the same part, so it stays directly below the price list's name
    // instead of forming a paragraph of its own.
    if (!rec.pricetablenameextended.empty() && list.HasRight(hlrights::ViewPricetables)) {
        std::string table = "Preisliste: " + rec.pricetablenameextended;
        const std::string day = ctx.PricetableDayInfo(rec.Pricetable_id_nr, rec.FromTime, ctx.Connection);
        if (!day.empty()) table += "\r\nFaktor: " + day;
        parts.push_back(table);
    }
    if (rec.LastChange > 0 && !rec.LastChangeBy_Nr.empty()) {
        const std::string name = ctx.UserName(list.User(), rec.LastChangeBy_Nr, ctx.Connection);
        const std::string when = FormatDateTime("ddddd " + HLTimeFormat(), rec.LastChange);
        parts.push_back(name.empty() ? "Letzte Änderung am " + when : "Letzte Änderung am " + when + " von " + name);
    }
    // Parts are separated by a blank line, except that one starting with kJoinByLine follows after
    // a single break and loses the marker. No part may be empty, because front() is undefined on
    // an empty string.
    std::string hint;
    for (const std::string& part : parts)
        hint += part.front() == kJoinByLine ? (hint.empty() ? "" : "\r\n") + part.substr(1)
                                            : (hint.empty() ? "" : "\r\n\r\n") + part;
    return HLTimestampCutHint(hint);
}

int HLTimestampCompare(const TqdHLTreeTimestampsBase& list, const TTimestampRec& a, const TTimestampRec& b,
                       int column) {
    int result = 0;
    // Under these groupings the group's text is compared before the column, so that the rows of
    // one group stay together whichever column is sorted.
    if (list.GroupBy == hlgbtsProject || list.GroupBy == hlgbtsParentProject || list.GroupBy == hlgbtsClient)
        result = CompareText(a.groupbytext, b.groupbytext);
    if (result == 0) {
        switch (column) {
        case tscDate:
            // The difference is in days, so turning it straight into an int would make two entries
            // six hours apart (0.25) equal. Sign keeps its direction.
            result = Sign(a.FromTime - b.FromTime);
            break;
        case tscPause:
            result = CompareValue(a.MinutesPause, b.MinutesPause);
            break;
        case tscMinutes:
            result = CompareValue(a.MinutesNeeded, b.MinutesNeeded);
            break;
        case tscPriceIntern:
            result = CompareValue(a.PriceIntern, b.PriceIntern);
            break;
        case tscPriceExtern:
            result = CompareValue(a.PriceExtern, b.PriceExtern);
            break;
        case tscState:
            result = CompareValue(a.timestampstate, b.timestampstate);
            break;
        case tscUser:
            result = CompareText(a.username, b.username);
            break;
        case tscProject:
            result = CompareText(a.fullprojectname, b.fullprojectname);
            break;
        case tscTodo:
            result = CompareText(a.fulltodosubject, b.fulltodosubject);
            break;
        case tscPricePerUnit:
            result = CompareValue(a.PricePerBillingUnitExtern, b.PricePerBillingUnitExtern);
            break;
        case tscBillingUnit:
            result = CompareValue(a.BillingUnit, b.BillingUnit);
            break;
        case tscComment:
            result = CompareText(a.nodecomment, b.nodecomment);
            break;
        case tscLocation:
            result = CompareText(a.location, b.location);
            break;
        case tscActivity:
            // Sorting uses the full name, although the cell shows the shortcut.
            result = CompareText(a.Activityname, b.Activityname);
            break;
        case tscPricetable:
            result = CompareText(a.Pricetablename, b.Pricetablename);
            break;
        case tscPricegroup:
            result = CompareText(a.Pricegroupname, b.Pricegroupname);
            break;
        case tscProjectnumber:
            result = CompareText(a.projectnumber, b.projectnumber);
            break;
        case tscLastChange:
            result = Sign(a.LastChange - b.LastChange);
            break;
        default:
            break;
        }
    }
    // Ties, and columns without a rule of their own, are settled by the start time.
    return result != 0 ? result : Sign(a.FromTime - b.FromTime);
}

// The returned function holds the list by reference, so the list must outlive it, and GroupBy is
// read at each comparison. The direction is copied, so a change of direction needs a new function.
THLNodeCompare HLTimestampNodeCompare(const TqdHLTreeTimestampsBase& list, int direction) {
    return [&list, direction](const THLTreeNode& a, const THLTreeNode& b, int column) {
        // The pointer form of any_cast yields null instead of throwing, so a node without an entry
        // record compares as equal.
        const auto* ra = std::any_cast<TTimestampRec>(&a.Record);
        const auto* rb = std::any_cast<TTimestampRec>(&b.Record);
        if (!ra || !rb) return 0;
        // With direction 1 the total compares as the smaller row, otherwise as the larger. It ends
        // up last because the caller is expected to reverse the result for direction 1; ordinary
        // rows are not reversed here.
        const bool fa = ra->nodetype == nttsTimestampTotal, fb = rb->nodetype == nttsTimestampTotal;
        // The footer stays last whichever way the list is sorted.
        if (fa != fb) return (fa ? 1 : -1) * (direction == 1 ? -1 : 1);
        return HLTimestampCompare(list, *ra, *rb, column);
    };
}

} // namespace hl
