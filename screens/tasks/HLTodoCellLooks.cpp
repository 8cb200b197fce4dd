// The task list's cells beyond their texts and fonts: fills, pictures, hints and the row height.
#include "screens/tasks/HLTodoCells.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "core/qdGraphicFuncs.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "funcs/HLFuncsStateTexts.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// Colours are held as blue-green-red, so the lowest byte is red.
constexpr TColor kWhite = 0xFFFFFF;

bool Visible(const THLTodoCellContext& ctx, int column) {
    return ctx.ColumnVisible(column);
}

bool IsRunning(const THLTodoCellContext& ctx, const TTodoRec& r) {
    return !ctx.RunningTodo_Nr.empty() && r.todo_nr == ctx.RunningTodo_Nr;
}

// Cuts the time of day off, so that due dates are compared with whole days.
TDateTime Today(const TqdHLTreeTodoBase& list) {
    return std::floor(list.Now());
}

std::string DateAndTime(TDateTime value) {
    return FormatDateTime("dd.mm.yyyy hh:nn", value);
}

// Packs the channels with red in the low byte and blue in the third. Each value must already lie
// in 0 to 255, as nothing is clamped or masked here.
TColor RGB(int red, int green, int blue) {
    return static_cast<TColor>(red | (green << 8) | (blue << 16));
}

// One channel of the conversion back from hue, luminance and saturation (0..240).
double HueToRGB(double m1, double m2, double hue) {
    // The caller passes the hue itself or the hue shifted by 80, so it lies between -80 and 320
    // and one correction by 240 is enough.
    if (hue < 0) hue += 240;
    if (hue > 240) hue -= 240;
    // The channel rises from m1 to m2 over the first 40 units, stays at m2 up to 120, falls back
    // until 160 and then rests at m1. Hue 20 gives the middle between m1 and m2.
    if (hue < 40) return m1 + (m2 - m1) * hue / 40;
    if (hue < 120) return m2;
    if (hue < 160) return m1 + (m2 - m1) * (160 - hue) / 40;
    return m1;
}

} // namespace

// Converts the colour to hue, luminance and saturation, moves only the luminance by steps/240 and
// converts back, so the colour tone is kept. Pure red 0x0000FF has luminance 0.5; 50 steps raise
// it to about 0.708, which gives m2 = 1 and m1 = 0.417, hence red 255 and green and blue 106.
// Negative steps darken.
TColor HLTodoAdjustLuma(TColor color, int steps) {
    const double r = (color & 0xFF) / 255.0, g = ((color >> 8) & 0xFF) / 255.0, b = ((color >> 16) & 0xFF) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double h = 0, s = 0;
    double l = (mx + mn) / 2;
    // A grey has equal channels and therefore no hue; skipping it also avoids a division by zero
    // in d.
    if (mx != mn) {
        const double d = mx - mn;
        s = l <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
        if (mx == r)
            h = (g - b) / d;
        else if (mx == g)
            h = 2 + (b - r) / d;
        else
            h = 4 + (r - g) / d;
        // The six sectors of the colour circle take 40 units each, so pure green lies at 80 and
        // pure blue at 160. Tones between red and blue come out negative and are moved up by a
        // full circle.
        h *= 40;
        if (h < 0) h += 240;
    }
    // The clamp keeps the channels within 0 to 255 when many steps are asked for; the colour then
    // ends in white or black.
    l = std::clamp(l + steps / 240.0, 0.0, 1.0);
    if (s == 0) {
        const int v = static_cast<int>(std::lround(l * 255));
        return RGB(v, v, v);
    }
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s, m1 = 2 * l - m2;
    const auto channel = [&](double hue) { return static_cast<int>(std::lround(HueToRGB(m1, m2, hue) * 255)); };
    return RGB(channel(h + 80), channel(h), channel(h - 80));
}

// Adds the fills to a style that HLTodoCellFont has begun. The row's own colour goes in first,
// because the marks for node type, running task and due date are laid over it. Group rows return
// from the switch, and only task rows reach the code below it.
void HLTodoCellBackground(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, const TTodoRec& r, int column,
                          THLCellStyle& s) {
    const bool first = column == ctx.FirstVisibleColumn;
    const TColor runningLight = HLTodoAdjustLuma(kHLTodoRunningColor, 50);
    if (HLCellColorSet(r.color)) s.Blend(r.color, 255);
    switch (r.Nodetype) {
    case nttdProject:
    case nttdClient:
        if (first && HLCellColorSet(r.nodecolor)) s.Blend(r.nodecolor, 145);
        return;
    case nttdDate:
        // Only a header of the grouping by due date is coloured, and only while its date is still
        // open. HLTodoCellFont turns the caption white under the same conditions, so both places
        // have to change together.
        if (list.GroupBy == hlgbtdDateDue && r.duedate > 0 && r.donedate == 0) {
            const int v = HLTodoDueDistance(r.duedate, Today(list));
            // The distance is 0 for yesterday, 1 for today and 2 for tomorrow. The test also keeps
            // the index within the colours used here, since older dates can give negative values
            // and later ones values above 2.
            if (v >= 0 && v <= 2) {
                const TColor due = kHLTodoDueColors[v];
                s.Blend(due, 255);
                s.GradientTop = due;
                s.GradientBottom = ScaleColorLightness(due, 0.9);
            }
        }
        return;
    case nttdCategory:
        if (HLCellColorSet(r.categorycolor)) s.MarkTop = s.MarkBottom = r.categorycolor;
        return;
    case nttdTodo:
        break;
    default:
        return;
    }
    if (IsRunning(ctx, r)) {
        s.GradientTop = runningLight;
        s.GradientBottom = ScaleColorLightness(kHLTodoRunningColor, 0.9);
    }
    if (column == vtcCategory && HLCellColorSet(r.categorycolor) && !HLCheckGuidEmpty(r.todocategory_nr)) {
        s.MarkTop = s.MarkBottom = r.categorycolor;
    } else {
        if (column == vtcProgress && r.Progress > 0) s.SetProgress(r.Progress, runningLight);
        if (column == vtcDateDue && r.donedate == 0 && r.duedate > 0) {
            // Long overdue tasks have a negative distance; raising it to 0 gives them the same
            // colour as yesterday's and keeps the index valid. Tomorrow gives 2 and stays without
            // a fill.
            const int v = std::max(0, HLTodoDueDistance(r.duedate, Today(list)));
            if (v < 2) s.Blend(LightenColor(kHLTodoDueColors[v], 50), 255);
        }
    }
    // With the text column hidden, the corner mark is the sign on the subject that the task has a
    // description.
    if (column == vtcSubject && !r.text.empty() && !Visible(ctx, vtcText)) s.CornerMark = true;
    // The arrow only on a cell whose click opens a choice of its own (the others open the list's general menu).
    static constexpr int kChoice[] = {vtcCategory, vtcTodoGroup, vtcProgress,  vtcMinutesEstimated,
                                      vtcDateDone, vtcDateDue,   vtcDateStart, vtcTaskstateComment,
                                      vtcUser,     vtcPriority,  vtcTaskstate};
    if (ctx.Focused && !ctx.ReadOnly && std::ranges::find(kChoice, column) != std::end(kChoice)) s.DropDown = true;
}

// Picks the picture list and the index within it. Nothing is drawn from an earlier step, as both
// are reset first; a branch that sets neither leaves the cell without a picture.
void HLTodoCellImage(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, const TTodoRec& r, int column,
                     THLCellStyle& s) {
    (void)list;
    const bool first = column == ctx.FirstVisibleColumn;
    s.ImageList = hlciNone;
    s.ImageIndex = -1;
    const auto button = [&s](int image) {
        s.ImageList = hlciButtons;
        s.ImageIndex = image;
    };
    switch (r.Nodetype) {
    case nttdTodo: {
        const bool running = IsRunning(ctx, r);
        // The order matters: the pictures of the special columns come before the node picture of
        // the first visible column. If the state column is the first one and the state is 0, its
        // branch is passed over and the node picture appears instead.
        if (column == vtcPriority) {
            // The pictures lie in descending order of priority: priority 1 takes picture 92,
            // priority 3 takes 90.
            button(93 - r.priority);
        } else if (column == vtcTaskstate && r.TaskState != 0) {
            // A running task shows its run or pause picture in place of its state. While
            // nodeblinking is set, each change of BlinkOn swaps between two pictures; otherwise
            // the second one stays.
            if (running && ctx.BlinkOn && r.nodeblinking)
                button(ctx.RunningPaused ? 176 : 175);
            else if (running)
                button(ctx.RunningPaused ? 95 : 14);
            else
                button(HLGetTaskstateImageIndex(r.TaskState));
        } else if (column == vtcActions && ctx.CanStartStop(r)) {
            // The running task offers its own pair of pictures, depending on the pause; another
            // task that can be started gets the start picture with separate hot and selected
            // forms.
            if (running) {
                button(ctx.RunningPaused ? 176 : 327);
                s.ImageIndexHot = ctx.RunningPaused ? 95 : 59;
            } else {
                button(14);
                s.ImageIndexHot = 329;
                s.ImageIndexSelected = 328;
            }
        } else if (first) {
            s.ImageList = hlciNodeImage;
            s.ImageIndex = r.nodeimageindex;
        }
        return;
    }
    case nttdUser:
    case nttdCreator:
        button(r.nodeimageindex);
        return;
    case nttdTaskstate:
        button(HLGetTaskstateImageIndex(r.TaskState));
        return;
    case nttdTodogroup:
        if (first) button(r.nodeimageindex);
        return;
    case nttdFooter:
    case nttdCategory:
        return;
    default:
        // Indexes up to 10 are treated as no picture. The index alone is not enough, because
        // priority and state comment headers take theirs from the button list and the other types
        // here from the project tree.
        if (first && r.nodeimageindex > 10) {
            const bool buttons = r.Nodetype == nttdPriority || r.Nodetype == nttdTaskstateComment;
            s.ImageList = buttons ? hlciButtons : hlciProjectTree;
            s.ImageIndex = r.nodeimageindex;
        }
        return;
    }
}

// The font step has to run first, since it creates the style that the other two steps write into.
THLCellStyle HLTodoCellStyle(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, const TTodoRec& rec,
                             int column) {
    THLCellStyle style = HLTodoCellFont(list, ctx, rec, column);
    HLTodoCellBackground(list, ctx, rec, column, style);
    HLTodoCellImage(list, ctx, rec, column, style);
    return style;
}

// Reads the 20 newest notes that are not cancelled. The join to users leaves out a note whose
// creator has no user row. The name expression depends on the database kind, while the task number
// is passed as a parameter and not written into the text.
THLListSQL HLTodoNotesHintSQL(const std::string& todo_nr, THLDBKind kind) {
    THLListSQL sql;
    sql.SQL = "select {LIMIT(20)} n.note_nr,n.date_created,n.subject," +
              SQLUserNameExpressionForKind(kind, "u.firstname", "u.lastname", "u.title", "u.nickname", false) +
              " as creatorname  from notes n,users u where u.user_nr = n.creator_nr and n.todo_nr = :todo_nr and "
              "n.storniert is null order by n.date_created desc";
    sql.Params.Add("todo_nr", Variant(todo_nr));
    return sql;
}

// DISTINCT merges a document that is linked to the task more than once with the same title and
// date; for Access it is left out. Cancellation is tested on the link to the task, not on the
// document.
THLListSQL HLTodoAttachmentsHintSQL(const std::string& todo_nr, THLDBKind kind) {
    THLListSQL sql;
    sql.SQL = std::string("select {LIMIT(20)} ") + (kind == hldbMSAccess ? "" : "DISTINCT") +
              " d.title,d.date_created from documents d, documentprojects dp where dp.document_nr = d.document_nr "
              "and dp.todo_nr = :todo_nr and dp.storniert is null order by d.date_created desc";
    sql.Params.Add("todo_nr", Variant(todo_nr));
    return sql;
}

// Builds one line per entry, without a line break after the last. Notes are shortened to 60
// characters and carry the creator in brackets; attachments show just date and title.
std::string HLTodoHintLines(const std::vector<THLTodoHintLine>& lines, bool notes) {
    std::string text;
    for (const THLTodoHintLine& line : lines) {
        if (!text.empty()) text += "\r\n";
        text += DateAndTime(line.Date) + ": ";
        if (notes) {
            std::string creator = line.Creator;
            // Removes dots and blanks left in front when parts of the name are missing, so ".
            // Meier" becomes "Meier". A name made of nothing else becomes empty.
            creator.erase(0, creator.find_first_not_of(". "));
            text += TruncateTextMiddle(line.Text, 60) + " [" + creator + "]";
        } else {
            text += line.Text;
        }
    }
    return text;
}

// Group rows and the footer have no hint. The two callbacks run only for their own column and a
// count above zero, so their work is not done for other cells. Elsewhere the hint begins with the
// column's own text, followed by the facts the list does not already show.
std::string HLTodoHint(const TqdHLTreeTodoBase& list, const THLTodoCellContext& ctx, const TTodoRec& r, int column,
                       const std::function<std::string()>& notesHint,
                       const std::function<std::string()>& attachmentsHint) {
    if (!ctx.ShowHints || r.Nodetype != nttdTodo) return {};
    if (column == vtcNoteCount && r.Notecount > 0 && notesHint) return TruncateTextMiddle(notesHint(), 1000);
    if (column == vtcAttachmentCount && r.attachmentcount > 0 && attachmentsHint)
        return TruncateTextMiddle(attachmentsHint(), 1000);
    std::vector<std::string> lines;
    switch (column) {
    case vtcCategory:
        lines.push_back(r.categoryname);
        break;
    case vtcTaskstate:
    case vtcTaskstateComment:
        lines.push_back(HLGetTaskstateText(r.TaskState, true) +
                        (r.TaskStateComment.empty() ? std::string() : "\r" + r.TaskStateComment));
        break;
    case vtcPriority:
        lines.push_back(HLGetPrioritytext(r.priority));
        break;
    case vtcTextformat:
        lines.push_back(HLGetDescriptionTypeText(r.textformat, true));
        break;
    case vtcActions:
        if (ctx.CanStartStop(r))
            lines.push_back(TranslateBusinessTerms(IsRunning(ctx, r) ? "Aufgabe stoppen" : "Aufgabe starten"));
        break;
    default:
        break;
    }
    const bool projectShown = Visible(ctx, vtcProject);
    // Client and project are left out when the project column is visible or when the whole list
    // already belongs to that client or project.
    if (!HLCheckGuidEmpty(r.client_nr) && !projectShown && r.client_nr != list.MasterClient_Nr)
        lines.push_back("Kunde: " + r.clientnamePrint);
    if (!HLCheckGuidEmpty(r.project_nr) && !projectShown && r.project_nr != list.MasterProject_Nr)
        lines.push_back("Projekt: " + r.projectnamePrint);
    // The user and the creator are named only when they differ from the logged-in user; a task
    // without a user gets no line.
    if (!r.user_nr.empty() && r.user_nr != ctx.LoggedInUser) lines.push_back("Bearbeiter: " + r.username);
    if (r.creator_nr != ctx.LoggedInUser) lines.push_back("Ersteller: " + r.creatorname);
    const struct {
        const char* Caption;
        TDateTime Value;
    } dates[] = {{"Erstellt am", r.date_created},
                 {"Erledigen ab", r.startdate},
                 {"Fällig am", r.duedate},
                 {"Erledigt am", r.donedate}};
    for (const auto& d : dates)
        if (d.Value > 0) lines.push_back(std::string(d.Caption) + ": " + DateAndTime(d.Value));
    std::string text;
    for (const std::string& line : lines) {
        // Only the column's own line, which comes first, can be empty, for instance without a
        // category name. Dropping it keeps the hint from starting with a blank line.
        if (line.empty() && text.empty()) continue;
        text += (text.empty() ? "" : "\r\n") + line;
    }
    return TruncateTextMiddle(text, 1000);
}

// Heights of 30 for the text and 20 for the subject give max(25, 35, 19) = 35. A text height below
// 9 is ignored, as 8 + 5 stays under 14. With the text alone the row may be as low as 14; a
// visible subject lifts the minimum to 19.
int HLTodoRowHeight(bool multiLine, bool textVisible, bool subjectVisible, int textHeight, int subjectHeight) {
    if (!multiLine) return kHLTreeDefaultNodeHeight;
    int height = 19;
    if (textVisible && textHeight > 0 && textHeight + 5 >= 14) height = textHeight + 5;
    if (subjectVisible) height = std::max({subjectHeight + 5, height, 19});
    return height;
}

} // namespace hl
