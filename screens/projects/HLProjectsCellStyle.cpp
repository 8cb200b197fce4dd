// The look of the project list's cells: font styles and colours by row kind and column, the tints and bars behind
// them, the corner marks, and the hints.
#include "core/HLFuncsEnumTexts.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsStateTexts.h"
#include "screens/projects/HLProjectsCells.h"
#include "screens/projects/HLProjectsRows.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <chrono>
#include <cmath>

namespace hl {

namespace {

// TColor literals run blue, green, red from the high byte down, so 0x0000FF is pure red and
// 0x000080 a dark red. A colour noted as RRGGBB has to be turned round first.
constexpr TColor kRed = 0x0000FF, kMaroon = 0x000080, kGray = 0x808080, kSilver = 0xC0C0C0;
// The list's own colours (red in the low byte).
constexpr TColor kOrange = 0x64C7FC, kTintRed = 0x4444DD, kTintGreen = 0x41CE9D, kTintBlue = 0xC19C3E;

// States 0, 1 and 100 to 109 count as startable, 2 to 5 do not. Backgrounds asks this for the date
// tints and Pictures for the start/stop button, so a state added here affects both.
bool Startable(int state) {
    return state == 0 || state == 1 || (state >= 100 && state <= 109);
}

// An estimate of 0 means there is none and cannot be exceeded. The comparison is strict: with 600
// minutes estimated, 600 needed is within and 601 is over. The orange tint in Backgrounds reads
// MinutesNeededTeam instead, so the two marks need not appear together.
bool OverEstimate(const TProjectRec& r) {
    return r.MinutesEstimatedTeam > 0 && r.MinutesEstimatedTeam < r.MinutesNeededWithEstimateTeam;
}

void Colour(THLCellStyle& s, TColor color) {
    s.FontColor = color;
}

// Changes the bold flag alone, so other flags such as a strike-out survive. A style not set yet
// starts from the empty set and is set afterwards, even when bold is taken away.
void Bold(THLCellStyle& s, bool bold) {
    THLFontStyles styles = s.FontStyle.value_or(THLFontStyles{});
    if (bold)
        styles.Include(fsBold);
    else
        styles.Exclude(fsBold);
    s.FontStyle = styles;
}

// Builds style and colour in layers: the record's own look, the over-estimate colour, the rules of
// the row kind, then the correction for selected rows. Later assignments overwrite earlier ones,
// so moving a rule changes the result where several apply to one cell.
void Fonts(const TqdHLTreeProjectsBase& list, const THLProjectsCellContext& ctx, const THLTreeNode& node,
           const TProjectRec& r, int column, TDateTime today, THLCellStyle& s) {
    s.FontStyle = r.nodefontstyle;
    if (r.nodecolor != 0) Colour(s, r.nodecolor);
    // Set ahead of the switch so that the row kinds can override it: a total row ends gray, and a
    // project with storniert set ends red, even when over the estimate.
    if ((column == vtcMinutesNeededTotal || column == vtcMinutesEstimated || column == vtcMinutesLeft) &&
        OverEstimate(r))
        Colour(s, kMaroon);
    switch (node.Kind) {
    case ntMasterGroup: {
        Bold(s, true);
        // Start and end groups are judged in opposite directions: with today at 45000, a start
        // group is red from day 45000 on, an end group up to and including 45000. A day of 0 means
        // no date and gets no red. Other groupings compute the day but do not use it.
        const double day = std::floor(list.GroupBy() == hlgbprEndDate ? r.EndDate : r.StartDate);
        if ((list.GroupBy() == hlgbprStartDate && day > 0 && day >= today) ||
            (list.GroupBy() == hlgbprEndDate && day > 0 && day <= today) ||
            (list.GroupBy() == hlgbprProgress_target && r.ProgressTarget > 100))
            Colour(s, kRed);
        break;
    }
    case ntClient:
        if (!r.clientactive) Colour(s, kGray);
        if (column == vtcState) Bold(s, false);
        if (column == vtcMainworkgroup && r.client_mainworkgroup_nr.empty() && ctx.WorkgroupsActive) Colour(s, kRed);
        break;
    case ntUser:
        s.SmallFont = true;
        if (column != vtcProjectname) {
            s.FontStyle = THLFontStyles{};
            Colour(s, kGray);
        }
        if (r.storniertuser != 0) {
            Colour(s, kRed);
            if (column == vtcProjectname) {
                THLFontStyles styles = s.FontStyle.value_or(THLFontStyles{});
                styles.Include(fsStrikeOut);
                s.FontStyle = styles;
            }
        }
        break;
    case ntProjectTotal:
        Bold(s, true);
        Colour(s, kGray);
        break;
    default: { // project rows; later rules win
        if (column == vtcPricetable && !r.pricetable_id_nr.empty() && r.pricetablename.empty() &&
            r.GetPriceFrom == gpmPricetable)
            Colour(s, kRed);
        if (r.accountmode == hlamNone && r.Timeaccount) Colour(s, kGray);
        if ((column == vtcPricePerBillingUnit || column == vtcBillingUnit) &&
            (r.GetPriceFrom != gpmProject || r.hasflatrate))
            Colour(s, kSilver);
        if (column == vtcSubprojectOrder && node.Kind == ntMainProject) Colour(s, kSilver);
        if (column == vtcMainworkgroup && r.mainworkgroup_nr.empty() && ctx.WorkgroupsActive) Colour(s, kRed);
        if (r.projectstate == 4 || r.archived != 0) Colour(s, kGray);
        // The empty test keeps rows without a project number from matching while nothing is
        // running.
        if (!ctx.RunningProject_nr.empty() && r.project_nr == ctx.RunningProject_nr) {
            Bold(s, true);
            if (column == vtcMinutesNeededUser || column == vtcMinutesNeededTotal) Colour(s, kGray);
        }
        if (column == vtcQuickAccess && list.Visibilitymode != hlvmOwn) {
            Colour(s, kGray);
        } else if (column == vtcQuickAccess && r.quickaccessshortcut > 0) {
            const auto registered = [&ctx](int key) { return ctx.HotkeyRegistered && ctx.HotkeyRegistered(key); };
            // Slot 1 gives key codes 48 and 96, the digit 0 on the main keys and on the numeric
            // pad; slot 10 gives 57 and 105, the two 9s. The slot is struck out only when neither
            // is registered, and an empty HotkeyRegistered counts as not registered.
            if (!registered(r.quickaccessshortcut + 47) && !registered(r.quickaccessshortcut + 95)) {
                Colour(s, kRed);
                THLFontStyles styles = s.FontStyle.value_or(THLFontStyles{});
                styles.Include(fsStrikeOut);
                s.FontStyle = styles;
            }
        }
        // Gray marks dates and flat prices whose two fields on the record differ, and the minutes
        // columns in general. The range test relies on the column ids from vtcMinutesNeededUser to
        // vtcMinutesEstimated lying together. It also replaces the maroon of an exceeded estimate
        // there.
        if (node.Kind == ntMainProject &&
            ((column == vtcStartDate && r.StartDate != r.StartDateOrig) ||
             (column == vtcEndDate && r.EndDate != r.EndDateOrig) ||
             (column == vtcFlatrate && r.FlatratePriceMP != r.FlatratePrice) ||
             (column >= vtcMinutesNeededUser && column <= vtcMinutesEstimated) || column == vtcMinutesLeft))
            Colour(s, kGray);
        // Last of the project rules, so this red beats the gray of archived and main project rows.
        if (r.storniert != 0) Colour(s, kRed);
    }
    }
    if (node.Selected && s.FontColor == kSilver) Colour(s, kGray);
}

// The two returns split the rules by row kind: the name tint and the target bar can apply to all
// rows, the corner mark to clients and projects, and everything after the second return to
// projects.
void Backgrounds(const THLTreeNode& node, const TProjectRec& r, int column, TDateTime today, THLCellStyle& s) {
    if (column == vtcProjectname && HLCellColorSet(r.Color)) s.Blend(r.Color, 145);
    // The bar length is capped at 100 while its colour comes from the uncapped target. A target of
    // 130 gives a full red bar; a target of 60 with progress 40 gives an orange one, and with
    // progress 0, or 60 and more, a green one.
    if (column == vtcProgress_target && r.ProgressTarget > 0 && r.MinutesEstimatedTeam > 0)
        s.SetProgress(std::min(r.ProgressTarget, 100), r.ProgressTarget > 100                            ? kRed
                                                       : r.progress > 0 && r.progress < r.ProgressTarget ? kOrange
                                                                                                         : kTintGreen);
    if (node.Kind == ntUser || node.Kind == ntProjectTotal || node.Kind == ntMasterGroup) return;
    if ((column == vtcProjectname && !r.nodecomment.empty()) ||
        (column == vtcCTIPhoneNumbers && !r.cti_phonenumbers.empty()))
        s.CornerMark = true;
    if (node.Kind == ntClient) return;
    if (column == vtcState) {
        const TColor tint = r.projectstate == 1   ? kOrange
                            : r.projectstate == 2 ? kTintRed
                            : r.projectstate == 3 ? kTintGreen
                            : r.projectstate == 5 ? kTintBlue
                                                  : kHLCellNoColor;
        s.Blend(tint, 100);
    }
    if (column == vtcProgress_actual && r.progress > 0) s.SetProgress(r.progress, kTintGreen);
    if (column == vtcMinutesNeededTotal && r.MinutesEstimatedTeam > 0 && r.MinutesNeededTeam > r.MinutesEstimatedTeam)
        s.Blend(kOrange, 100);
    // Whole days are compared, so an end date of today at 15:00 counts as today. Start days are
    // tinted from today on, end days up to today; a project that is not startable gets neither,
    // however old its end date.
    if (Startable(r.projectstate) && ((column == vtcStartDate && r.StartDate > 0 && std::floor(r.StartDate) >= today) ||
                                      (column == vtcEndDate && r.EndDate > 0 && std::floor(r.EndDate) <= today)))
        s.Blend(kOrange, 100);
}

void Picture(THLCellStyle& s, THLCellImageList from, int index) {
    s.ImageList = from;
    s.ImageIndex = index;
}

// The pictures: in the main column of client, user and group rows, in the type, priority and escalation columns
// of projects, the start/stop column of projects that take times, and the running project's mark.
void Pictures(const TqdHLTreeProjectsBase& list, const THLProjectsCellContext& ctx, const THLTreeNode& node,
              const TProjectRec& r, int column, bool readOnly, THLCellStyle& s) {
    s.ImageList = hlciNone;
    const bool main = column == ctx.MainColumn;
    const bool project = node.Kind == ntProject || node.Kind == ntSubProject || node.Kind == ntMainProject;
    const bool running = project && !ctx.RunningProject_nr.empty() && r.project_nr == ctx.RunningProject_nr;
    if (node.Kind == ntClient || node.Kind == ntUser) {
        if (main) Picture(s, hlciButtons, r.nodeimageindex);
        if (node.Kind == ntClient && column == vtcSecurityLevel)
            Picture(s, hlciSecuritylevels, HLGetSecuritylevelImageIndex(r.clientsecuritylevel));
        return;
    }
    if (node.Kind == ntMasterGroup) {
        if (!main) return;
        const TqdHLTreeProjectsGroupBy by = list.GroupBy();
        // The comparison with hlgbprUserdef1 takes in that grouping and those numbered after it,
        // so a new one placed behind it gets the tree picture unless it is tested earlier.
        if (by == hlgbprNone || by == hlgbprProjecttype || by >= hlgbprUserdef1)
            Picture(s, hlciProjectTree, r.nodeimageindex);
        else if (by == hlgbprPriority)
            Picture(s, hlciButtons, HLGetPriorityImageIndex(static_cast<int>(r.priority)));
        else if (by == hlgbprEscalationstate)
            Picture(s, hlciButtons, HLGetEscalationstateImageIndex(static_cast<int>(r.escalationstate)));
        else if (by == hlgbprStatus)
            Picture(s, hlciProjectStates, HLGetProjectstateImageIndex(static_cast<int>(r.projectstate)));
        else if (by == hlgbprSecuritylevel)
            Picture(s, hlciSecuritylevels, HLGetSecuritylevelImageIndex(r.Securitylevel));
        else
            Picture(s, hlciButtons, r.nodeimageindex);
        return;
    }
    if (project) {
        // Indexes below 10 are raised to 10, and here 10 itself is drawn. In the main column at
        // the end, 10 stands for no picture: a nodeimageindex of 3 shows picture 10 in this column
        // and nothing there.
        if (column == vtcProjecttype) return Picture(s, hlciProjectTree, std::max(10, r.nodeimageindex));
        // The index falls as the priority number rises: priority 1 gives 92, priority 3 gives 90.
        if (column == vtcPriority) return Picture(s, hlciButtons, 93 - static_cast<int>(r.priority));
        if (column == vtcState)
            return Picture(s, hlciProjectStates, HLGetProjectstateImageIndex(static_cast<int>(r.projectstate)));
        if (column == vtcSecurityLevel)
            return Picture(s, hlciSecuritylevels, HLGetSecuritylevelImageIndex(r.Securitylevel));
        if (column == vtcEscalationstate)
            return Picture(s, hlciButtons, HLGetEscalationstateImageIndex(static_cast<int>(r.escalationstate)));
        if (column == vtcActions) {
            // These conditions come before the running test, so even the running project has no
            // button when one of them holds. Returning also keeps the tree picture out if this is
            // the main column.
            if (node.Kind == ntMainProject || readOnly || !r.Timeaccount || !Startable(r.projectstate)) return;
            if (running) {
                Picture(s, hlciButtons, ctx.RunningPaused ? 176 : 327);
                s.ImageIndexHot = ctx.RunningPaused ? 95 : 59;
            } else {
                Picture(s, hlciButtons, 14);
                s.ImageIndexHot = 329;
                s.ImageIndexSelected = 328;
            }
            return;
        }
        if (column == vtcProjectname && running) {
            // Three things must agree: the mark left by HLProjectsCheckItems, the user's setting
            // and the current phase. BlinkPhase must hold a function, since calling an empty
            // std::function throws. Without blinking the steady picture shows, 95 when paused and
            // 14 otherwise, and the return keeps the tree picture from replacing it.
            const bool blink = r.nodeblinking && HLProjectsBlinkWhenRunning(list) && ctx.BlinkPhase();
            return Picture(s, hlciButtons, ctx.RunningPaused ? (blink ? 176 : 95) : (blink ? 175 : 14));
        }
    }
    if (!main) return;
    const int index = std::max(10, r.nodeimageindex);
    if (index != 10) Picture(s, hlciProjectTree, index);
}

// The arrow of a cell whose value the focused row's menu changes.
bool DropDownArrow(const TqdHLTreeProjectsBase& list, const TqdHLListCore& core, const THLTreeNode& node,
                   const TProjectRec& r, int column) {
    const bool project = node.Kind == ntProject || node.Kind == ntSubProject || node.Kind == ntMainProject;
    if (!project || !node.Focused || list.Displaymode == hldmprAssignProjects || core.ReadOnly ||
        !core.HasOption(hlopCreatePopupmenu))
        return false;
    // Only a cell whose click opens a choice of values (its column menu) shows the arrow; a cell whose menu asks
    // for one new value (a number, a date, a price, a text) or recomputes one, and the others, which open the
    // list's general menu, show none, and their text keeps the whole cell.
    switch (column) {
    case vtcPriority:
    case vtcAccountmode:
    case vtcEscalationstate:
    case vtcSecurityLevel:
    case vtcState:
    case vtcProgress_actual:
    case vtcBillingUnit:
    case vtcInCharge:
    case vtcProjecttype:
    case vtcQuickAccess:
    case vtcContactname:
    case vtcMainworkgroup:
        return true;
    case vtcPricetable:
        return r.GetPriceFrom == gpmPricetable || r.GetPriceFrom == gpmPricetablePricePerDay;
    default:
        return false;
    }
}

} // namespace

// Counts whole halves of a second and takes the odd ones: 1200 ms gives 2 and false, 1700 ms gives
// 3 and true. The steady clock does not jump when the system time is changed, and no state is kept
// between calls.
bool HLProjectsBlinkHalfSecond() {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    return (ms / 500) % 2 == 1;
}

// Puts the style together from the helpers above; a node without a record gets the default style.
// The sum sign is looked up in the node's stored static text, so HLProjectsFillTexts has to run
// before. With core null the list counts as editable and no drop-down arrow is worked out.
THLCellStyle HLProjectsCellStyle(const TqdHLTreeProjectsBase& list, const THLProjectsCellContext& ctx,
                                 const THLTreeNode& node, int column, const TqdHLListCore* core) {
    THLCellStyle s;
    const TProjectRec* r = HLProjectRecOf(&node);
    if (!r) return s;
    const TDateTime today = std::floor(ctx.Day > 0 ? ctx.Day : Date());
    Fonts(list, ctx, node, *r, column, today, s);
    // the sum sign of the aggregated rows, as the summation sign itself
    if (node.StaticText(static_cast<std::size_t>(column)) == "\xC3\xA5") s.StaticText = "\xCE\xA3";
    Backgrounds(node, *r, column, today, s);
    Pictures(list, ctx, node, *r, column, core && core->ReadOnly, s);
    if (core) s.DropDown = DropDownArrow(list, *core, node, *r, column);
    return s;
}

bool HLProjectsBlinkWhenRunning(const TqdHLTreeProjectsBase& list) {
    const auto& context = list.Env.Context;
    return context && context->Settings.User && context->Settings.User->BlinkIconWhenRunning;
}

// Stops at the first row of the running project, so a call marks one row at most. Rows passed on
// the way have older marks cleared; rows after it, and all rows when blinking is off, stay as they
// are. Pictures tests the setting again, so an old mark alone does not blink.
bool HLProjectsCheckItems(THLTreeNodes& nodes, bool blinkWhenRunning, const std::string& runningProject_nr) {
    if (!blinkWhenRunning) return false;
    for (THLTreeNode* node : nodes.All()) {
        TProjectRec* rec = HLProjectRecOf(node);
        if (!rec) continue;
        const bool project =
            rec->Nodetype == ntProject || rec->Nodetype == ntSubProject || rec->Nodetype == ntMainProject;
        rec->nodeblinking = project && !runningProject_nr.empty() && rec->project_nr == runningProject_nr;
        if (rec->nodeblinking) return true;
    }
    return false;
}

std::string HLProjectsHint(const THLProjectsCellContext& ctx, const THLTreeNode& node, int column) {
    const TProjectRec* r = HLProjectRecOf(&node);
    if (!r) return std::string();
    const bool project = node.Kind == ntProject || node.Kind == ntSubProject || node.Kind == ntMainProject;
    std::string hint;
    if (column == vtcState && node.Kind != ntClient) {
        hint = HLGetProjectstateText(r->projectstate, true);
    } else if (column == vtcPriority) {
        hint = HLGetPrioritytext(r->priority);
    } else if (column == vtcCTIPhoneNumbers) {
        // The pair goes first: replacing the single line feed first would leave a stray carriage
        // return in front of the semicolon.
        hint = StringReplaceAll(StringReplaceAll(r->cti_phonenumbers, "\r\n", "; "), "\n", "; ");
    } else if (column == vtcActions) {
        if (project && r->Timeaccount)
            hint = r->project_nr == ctx.RunningProject_nr ? "Projekt stoppen" : "Projekt starten";
    } else {
        if (node.Kind == ntClient && !r->clientactive) hint = "Hinweis: Dieser Kunde ist deaktiviert.";
        if (const std::string comment = Trim(r->nodecomment); !comment.empty())
            hint += (hint.empty() ? "" : "\r\n\r\n") + comment;
    }
    return hint.size() > 1000 ? TruncateText(hint, 1000) : hint;
}

} // namespace hl
