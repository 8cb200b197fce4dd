#include "screens/worktime/HLWTDayTotalsCells.h"

#include "core/HLFormatSettings.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "worktime/WTFuncsDateRules.h"
#include "worktime/WTWorktimestampQueries.h"

#include <cmath>

namespace hl {

namespace {

const THLWTDayTotalsColumnDef kColumns[wtdtcColumnCount] = {
    {"WT", 140, 40, 180, wtwttWeekday, true},
    {"Datum", 80, 60, 180, wtwttDate, true},
    {"Beginn", 60, 60, 150, wtwttFromTime, true},
    {"Ende", 60, 60, 150, wtwttTillTime, true},
    {"Pause", 65, 60, 0, wtwttBreakhours, true},
    {"Ist-Zeit", 65, 60, 0, wtwttTotalHours, true},
    {"Soll-Zeit", 65, 60, 0, wtwttTargetHours, true},
    {"Tag +/-", 65, 60, 0, wtwttOvertimeHours, true},
    {"Zuschlag", 65, 60, 0, wtwttSurchargeHours, true},
    {"Urlaub", 65, 30, 0, wtwttVacationHours, true},
    {"Krank", 50, 30, 0, wtwttSickHours, true},
    {"Kurzarbeit", 80, 60, 0, wtwttShortworkHours, true},
    {"Abwesenheit", 120, 60, 0, wtwttAbsenceType, true},
    {"Hinweise", 200, 50, 0, wtwttWarningTags, true},
    {"Kommentar", 200, 50, 800, wtwttComment, true},
    {"Mitarbeiter", 100, 50, 400, wtwttUsername, true},
    {"Arbeitszeitmodell", 120, 60, 0, wtwttWorkmodel, true},
    {"Abschluss", 80, 60, 0, wtwttApprovalstate, true},
    {"Bestätigt", 120, 60, 0, wtwttConfirmedBy, false},
    {"Genehmigt", 120, 60, 0, wtwttApprovedBy, false},
    {"Abgeschlossen", 120, 60, 0, wtwttAccountedBy, false},
};

std::string ShortDate(TDateTime d) {
    return FormatDateTime(FormatSettings().ShortDateFormat, d);
}
std::string Person(const THLWTDayTotalsCellContext& ctx, const std::string& nr) {
    return ctx.Lookups && HLCheckGuidNotEmpty(nr) ? ctx.Lookups->Username(nr) : std::string();
}
// "<date>: <name>" of a closing step; empty without person.
std::string StepText(const THLWTDayTotalsCellContext& ctx, TDateTime when, const std::string& nr) {
    if (HLCheckGuidEmpty(nr)) return std::string();
    return ShortDate(when) + ": " + Person(ctx, nr);
}
std::string Blank(std::string text) {
    return text.empty() ? std::string(" ") : text;
}
std::string Positive(double hours, bool decimal, int digits) {
    return hours > 0 ? HLWTDayTotalsHours(hours, decimal, digits) : std::string(" ");
}
std::string Signed(double hours, bool decimal, int digits) {
    const std::string text = HLWTDayTotalsHours(hours, decimal, digits);
    return hours > 0 ? "+" + text : text;
}
std::string StateText(int state) {
    std::string text;
    WTGetApprovalstateText(state, text);
    return text;
}
bool IsHourColumn(int column) {
    return column >= wtdtcBreak && column <= wtdtcShortwork;
}

} // namespace

const THLWTDayTotalsColumnDef& HLWTDayTotalsColumn(int column) {
    return kColumns[column >= 0 && column < wtdtcColumnCount ? column : 0];
}

bool HLWTDayTotalsColumnVisible(int column, TqdWTTreeWorktimeTotalsColumns available, bool approvementWorkflow) {
    if (column < 0 || column >= wtdtcColumnCount) return false;
    if ((column == wtdtcConfirmedBy || column == wtdtcApprovedBy) && !approvementWorkflow) return false;
    return (available & HLWTColumn(kColumns[column].Member)) != 0;
}

std::string HLWTDayTotalsHours(double hours, bool decimal, int digits) {
    return WTFormatHours(decimal ? wtddmDecimal : wtddmTime, true, true, hours, digits);
}

std::string HLWTDayTotalsCellText(const TWorktimetotalRec& rec, int column, const THLWTDayTotalsCellContext& ctx) {
    const bool dec = ctx.Decimal;
    if (rec.Nodetype == ntwttWorktimetotal) {
        const bool today = rec.itemdate == DateOf(ctx.Today);
        std::string text;
        switch (column) {
        case wtdtcWeekday:
            return Blank(FormatDateTime("ddd", rec.fromtime) + ".");
        case wtdtcDate:
            return Blank(ShortDate(rec.itemdate));
        case wtdtcFrom: {
            const bool fromMidnight = rec.fromtime - DateOf(rec.fromtime) < 1.0 / 86400;
            const bool tillMidnight = rec.tilltime - DateOf(rec.tilltime) < 1.0 / 86400;
            if (rec.warnings.Contains(wtwtNotStampedAtAll) ||
                (fromMidnight && HLCheckGuidNotEmpty(rec.absencetype_nr)) || (fromMidnight && tillMidnight))
                return " ";
            return Blank(WTFormatTime(false, false, text, rec.fromtime));
        }
        case wtdtcTill:
            if (rec.warnings.Contains(wtwtNotStampedAtAll) || rec.tilltime - DateOf(rec.tilltime) < 1.0 / 86400)
                return " ";
            return Blank(WTFormatTime(false, false, text, rec.tilltime));
        case wtdtcBreak:
            if (rec.breakhours == 0 && std::round(rec.absencehours * 100) / 100 > 0)
                return "[" + HLWTDayTotalsHours(rec.absencehours, dec, 4) + "]";
            return Blank(HLWTDayTotalsHours(rec.breakhours, dec, 4));
        case wtdtcActual:
            return Blank(HLWTDayTotalsHours(rec.actualhours, dec, 4));
        case wtdtcTarget:
            return Blank(HLWTDayTotalsHours(rec.targethours, dec, 4));
        case wtdtcOvertime:
            return today ? std::string(" ") : Blank(Signed(rec.overtimehours, dec, 4));
        case wtdtcSurcharge:
            return Positive(rec.surchargehours, dec, 2);
        case wtdtcVacation:
            return Positive(rec.vacationhours, dec, 4);
        case wtdtcSick:
            return Positive(rec.sickhours, dec, 4);
        case wtdtcShortwork:
            return Positive(rec.shortworkhours, dec, 4);
        case wtdtcAbsencetype:
            return Blank(rec.absencetypename);
        case wtdtcWarnings:
            return Blank(rec.warningstext);
        case wtdtcComment:
            return Blank(rec.comment);
        case wtdtcUsername:
            return Blank(rec.username);
        case wtdtcWorkmodel:
            return Blank(rec.workmodelname);
        default:
            break;
        }
    }
    if (rec.Nodetype != ntwttWorktimetotal) {
        if (column == ctx.FirstVisibleColumn)
            return Blank(rec.Nodetype == ntwttFooter ? rec.nodetext : rec.groupbytext);
        if (column >= wtdtcDate && column <= wtdtcTill) return std::string();
        switch (column) {
        case wtdtcBreak:
            return Blank(HLWTDayTotalsHours(rec.breakhours, dec, 2));
        case wtdtcActual:
            return Blank(HLWTDayTotalsHours(rec.actualhours, dec, 2));
        case wtdtcTarget:
            return Blank(HLWTDayTotalsHours(rec.targethours, dec, 2));
        case wtdtcOvertime:
            return Blank(Signed(rec.overtimehours, dec, 2));
        case wtdtcSurcharge:
            return Positive(rec.surchargehours, dec, 2);
        case wtdtcVacation:
            return Positive(rec.vacationhours, dec, 2);
        case wtdtcSick:
            return Positive(rec.sickhours, dec, 2);
        case wtdtcShortwork:
            return rec.Nodetype == ntwttFooter ? Blank(HLWTDayTotalsHours(rec.shortworkhours, dec, 2))
                                               : Positive(rec.shortworkhours, dec, 2);
        default:
            break;
        }
        if (rec.Nodetype == ntwttFooter) return " ";
    }
    switch (column) {
    case wtdtcApprovalstate:
        return Blank(StateText(rec.mtr_approvalstate));
    case wtdtcConfirmedBy:
        return Blank(StepText(ctx, rec.mtr_date_confirmedbyuser, rec.mtr_confirmedbyuser_nr));
    case wtdtcApprovedBy:
        return Blank(StepText(ctx, rec.mtr_date_approvedbysupervisor, rec.mtr_approvedbysupervisor_nr));
    case wtdtcAccountedBy:
        return Blank(StepText(ctx, rec.mtr_date_accounted, rec.mtr_accountedby_nr));
    default:
        return " ";
    }
}

std::string HLWTDayTotalsStaticText(const TWorktimetotalRec& rec, int column, const THLWTDayTotalsCellContext& ctx) {
    if (rec.Nodetype == ntwttWorktimetotal) return column == wtdtcWeekday && rec.hasmanualentries ? "(N)" : "";
    if (rec.Nodetype != ntwttFooter && column == ctx.FirstVisibleColumn) return "/ " + std::to_string(rec.totalcount);
    // The unit of the total row's hours shows only while every sum is 0.
    if (rec.Nodetype == ntwttFooter && rec.actualhours == 0 &&
        ((column >= wtdtcBreak && column <= wtdtcSurcharge) || column == wtdtcShortwork))
        return "h";
    return std::string();
}

std::string HLWTDayTotalsHint(const TWorktimetotalRec& rec, int column, const THLWTDayTotalsCellContext& ctx,
                              const std::function<std::string()>& pairsText, bool developer) {
    std::vector<std::string> blocks;
    const auto by = [&](TDateTime when, const std::string& nr) {
        return ShortDate(when) + " von " + Person(ctx, nr) + ".";
    };
    if (column == wtdtcBreak && rec.absencehours > 0)
        blocks.push_back("Der Mitarbeiter hat keine Pause gemacht, war aber " +
                         HLWTDayTotalsHours(rec.absencehours, ctx.Decimal, 4) + " Stunden abwesend.");
    if (column == wtdtcWarnings && !rec.warningstext.empty()) blocks.push_back("Hinweise: " + rec.warningstext);
    if (!Trim(rec.nodecomment).empty()) blocks.push_back("Kommentar: " + rec.nodecomment);
    if (rec.mtr_date_confirmedbyuser != 0)
        blocks.push_back("Bestätigt: " + by(rec.mtr_date_confirmedbyuser, rec.mtr_confirmedbyuser_nr));
    if (rec.mtr_date_approvedbysupervisor != 0)
        blocks.push_back("Genehmigt: " + by(rec.mtr_date_approvedbysupervisor, rec.mtr_approvedbysupervisor_nr));
    if (rec.mtr_date_rejected != 0) {
        std::string block = "Abgelehnt: " + by(rec.mtr_date_rejected, rec.mtr_rejectedby_nr);
        if (!rec.mtr_rejectioncomment.empty()) block += "\r\nAblehnungsgrund: " + rec.mtr_rejectioncomment;
        blocks.push_back(block);
    }
    if (rec.mtr_date_accounted != 0)
        blocks.push_back("Abgeschlossen: " + by(rec.mtr_date_accounted, rec.mtr_accountedby_nr));
    if (column == wtdtcOvertime || column == wtdtcSurcharge)
        for (TWTWarningType w : {wtwtExtraChargeLate, wtwtExtraChargeHolidayWeekend})
            if (rec.warnings.Contains(w)) {
                std::string text;
                WTGetWarningTypeText(w, text);
                blocks.push_back(text);
            }
    if (column == wtdtcOvertime && rec.surchargehours > 0)
        blocks.push_back("Zuschläge: +" + HLWTDayTotalsHours(rec.surchargehours, false, 2));
    if (HLCheckGuidNotEmpty(rec.ignoredby_nr) && rec.date_ignore_errors != 0 && rec.HasErrors())
        blocks.push_back("Fehler ignoriert: " + by(rec.date_ignore_errors, rec.ignoredby_nr));
    if (developer) blocks.push_back("worktimetotal_nr: " + rec.worktimetotal_nr);
    if (!rec.absencetypename.empty()) blocks.push_back(rec.absencetypename);
    if (rec.isholiday && !rec.holidayname.empty())
        blocks.push_back(std::string("Feiertag") + (rec.isholidayhalfday ? "½" : "") + ": " + rec.holidayname);
    if (rec.timestampcount > 0 && (column < wtdtcTarget || column > wtdtcVacation) && pairsText) {
        const std::string pairs = pairsText();
        if (!pairs.empty()) blocks.push_back(pairs);
    }
    std::string hint;
    for (const std::string& b : blocks) hint += (hint.empty() ? "" : "\r\n\r\n") + b;
    return TruncateText(hint, 1000);
}

THLWTDayTotalsLook HLWTDayTotalsLook(const TWorktimetotalRec& rec, int column, const THLWTDayTotalsLookContext& ctx) {
    THLWTDayTotalsLook look;
    constexpr int kOpacity = 45;
    look.CornerMark =
        (column == wtdtcComment && !rec.nodecomment.empty()) || (column == wtdtcBreak && rec.absencehours > 0);
    if (rec.Nodetype == ntwttFooter) {
        look.Bold = true;
        look.Underline = IsHourColumn(column);
        return look;
    }
    if (rec.Nodetype != ntwttWorktimetotal) {
        look.Bold = true;
        look.FontColor = IsHourColumn(column) ? kWTFontGrey : kWTFontNavy;
        return look;
    }
    // Tints.
    if (!rec.warnings.Empty()) {
        if (rec.isholiday && !rec.warnings.Contains(wtwtWorksOnHoliday) && !rec.warnings.Contains(wtwtNotAWorkDay))
            look.Tints.emplace_back(kWTTintHoliday, kOpacity);
        else if (rec.HasErrors() && HLWTHasOption(ctx.Options, wtoewttColorizeErrors))
            look.Tints.emplace_back(kWTTintError, kOpacity);
        else if (rec.HasWarnings() && HLWTHasOption(ctx.Options, wtoewttColorizeWarnings))
            look.Tints.emplace_back(kWTTintWarning, kOpacity);
    }
    if (column == wtdtcOvertime &&
        (rec.warnings.Contains(wtwtExtraChargeLate) || rec.warnings.Contains(wtwtExtraChargeHolidayWeekend)))
        look.Tints.emplace_back(kWTTintSurcharge, kOpacity);
    if (rec.mtr_date_accounted != 0)
        look.Tints.emplace_back(kWTTintHoliday, kOpacity);
    else if (rec.mtr_date_approvedbysupervisor != 0)
        look.Tints.emplace_back(kWTTintApproved, kOpacity);
    else if (rec.mtr_date_rejected != 0)
        look.Tints.emplace_back(kWTTintWarning, kOpacity);
    else if (rec.mtr_date_confirmedbyuser != 0)
        look.Tints.emplace_back(kWTTintSurcharge, kOpacity);
    if (rec.hasnoemployment) look.Tints.emplace_back(kWTTintNoEmployment, 20);
    // Fonts, later rules winning.
    const bool today = rec.itemdate == DateOf(ctx.Today);
    if (column == wtdtcBreak && rec.absencehours > 0) look.FontColor = kWTFontGrey;
    if (column == wtdtcActual && rec.warnings.Contains(wtwtMaximumworkHoursExceeded)) look.FontColor = kWTFontRed;
    const bool sumColumn =
        column == wtdtcActual || column == wtdtcTarget || column == wtdtcOvertime || column == wtdtcShortwork;
    if (sumColumn && rec.overtimehours < 0 && rec.itemdate < DateOf(ctx.Today))
        look.FontColor = kWTFontRed;
    else if (column == wtdtcOvertime && rec.overtimehours > 0)
        look.FontColor = kWTFontGreen;
    if (column == wtdtcFrom && (rec.warnings.Contains(wtwtCoreTimeStart) || rec.warnings.Contains(wtwtFrameTimeStart) ||
                                rec.warnings.Contains(wtwtFlexTimeStart)))
        look.FontColor = kWTFontRed;
    if (column == wtdtcTill && (rec.warnings.Contains(wtwtCoreTimeEnd) || rec.warnings.Contains(wtwtFrameTimeEnd) ||
                                rec.warnings.Contains(wtwtFlexTimeEnd)))
        look.FontColor = kWTFontRed;
    look.Bold = today || (column == wtdtcApprovalstate && rec.mtr_approvalstate == wtwtasRejected) ||
                (column == wtdtcWeekday && rec.isweekend);
    if (rec.hasnoemployment) look.FontColor = kWTFontGrey;
    look.StrikeOut = column == wtdtcWarnings && rec.date_ignore_errors != 0 && rec.HasErrors();
    look.DropDown =
        column == wtdtcAbsencetype && ctx.Focused && !ctx.ReadOnly && ctx.MayEditAbsence && !ctx.AbsenceIsHoliday;
    return look;
}

THLCellStyle HLWTDayTotalsCellStyle(const THLWTDayTotalsLook& look, const std::string& staticText) {
    THLCellStyle style;
    for (const auto& [color, opacity] : look.Tints) style.Blend(color, opacity);
    style.FontColor = look.FontColor;
    THLFontStyles fs{};
    if (look.Bold) fs.Include(fsBold);
    if (look.Underline) fs.Include(fsUnderline);
    if (look.StrikeOut) fs.Include(fsStrikeOut);
    style.FontStyle = fs;
    style.CornerMark = look.CornerMark;
    style.DropDown = look.DropDown;
    style.StaticText = staticText;
    return style;
}

int HLWTDayTotalsCompare(const TWorktimetotalRec& a, const TWorktimetotalRec& b, int column, bool descending) {
    const bool af = a.Nodetype == ntwttFooter, bf = b.Nodetype == ntwttFooter;
    if (af || bf) {
        if (af == bf) return 0;
        const int last = af ? 1 : -1; // ascending: the total row after the other
        return descending ? -last : last;
    }
    const auto num = [](double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); };
    const auto txt = [](const std::string& x, const std::string& y) {
        const std::string ux = AnsiUpperCase(x), uy = AnsiUpperCase(y);
        return ux < uy ? -1 : (ux > uy ? 1 : 0);
    };
    int r = 0;
    if (a.Nodetype == ntwttUser && b.Nodetype == ntwttUser) {
        r = txt(a.lastname, b.lastname);
    } else {
        switch (column) {
        case wtdtcBreak:
            r = num(a.breakhours, b.breakhours);
            break;
        case wtdtcActual:
            r = num(a.actualhours, b.actualhours);
            break;
        case wtdtcTarget:
            r = num(a.targethours, b.targethours);
            break;
        case wtdtcOvertime:
            r = num(a.overtimehours, b.overtimehours);
            break;
        case wtdtcSurcharge:
            r = num(a.surchargehours, b.surchargehours);
            break;
        case wtdtcVacation:
            r = num(a.vacationhours, b.vacationhours);
            break;
        case wtdtcSick:
            r = num(a.sickhours, b.sickhours);
            break;
        case wtdtcShortwork:
            r = num(a.shortworkhours, b.shortworkhours);
            break;
        case wtdtcAbsencetype:
            r = txt(a.absencetypename, b.absencetypename);
            break;
        case wtdtcWarnings:
            r = txt(a.warningstext, b.warningstext);
            break;
        case wtdtcComment:
            r = txt(a.comment, b.comment);
            break;
        case wtdtcUsername:
            r = txt(a.lastname, b.lastname);
            break;
        case wtdtcWorkmodel:
            r = txt(a.workmodelname, b.workmodelname);
            break;
        case wtdtcApprovalstate:
            r = num(a.mtr_approvalstate, b.mtr_approvalstate);
            break;
        default:
            r = txt(a.lastname, b.lastname);
            break;
        }
    }
    return r != 0 ? r : num(a.fromtime, b.fromtime);
}

} // namespace hl
