/*
 * Puts a formatting toolbar and a ruler around one text editor; neither keeps a copy of the text's
 * formatting. A command of the toolbar edits through a cursor of the editor and ends by reading
 * the button states back from the document, and the editor's own signals start the same reading
 * when the caret, selection or undo state changes. The ruler works out its marks from the caret's
 * paragraph at each painting and writes paragraph formats back while a marker is dragged. Both use
 * the editor's pointer unchecked, so it must not be null and must live as long as they are in use.
 */
#include "screens/documents/widgets/qdHLRichViewEditBars.h"

#include "core/HLFuncsTypedTexts.h"
#include "core/HLRunTime.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "ui/components/qdEdits.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIconsLists.h"

#include <QAbstractTextDocumentLayout>
#include <QActionGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

// The pictures of the memo images: paste, copy, cut, print, picture.
enum TMemoImage { imPaste = 0, imCopy = 1, imCut = 2, imPicture = 9, imPrint = 12 };

// Without an image list the icon is empty; a tool button without an icon shows its action's text
// instead, so the button stays usable.
QIcon MemoIcon(int index) {
    const TqdImageList* images = GetMemoImages();
    return images ? images->Icon(index) : QIcon();
}

} // namespace

// Blank text is refused before the number is read, and an empty message from HLReadNumberField
// means success. On false the caller's size is left untouched. The 4 and 96 also stand in Grow's
// clamp; change them together.
bool HLRichViewFontSize(const std::string& text, double& size) {
    const THLNumberField field{4, 96, 1, std::string(), std::string()};
    double value = 0;
    if (Trim(text).empty() || !HLReadNumberField(text, field, value).empty()) return false;
    size = value;
    return true;
}

// Creates the actions and boxes first, then the connections, and calls ShowState last, because
// that touches nearly all of them and would meet unset pointers earlier. Buttons react to
// triggered, which a click emits but setChecked does not; so ShowState can set the check marks
// without running a command.
TqdHLRichViewEditToolbar::TqdHLRichViewEditToolbar(TqdHLRichViewEdit* editor, QWidget* parent)
    : QToolBar(parent), fEditor(editor) {
    setObjectName("tbRichViewEdit");
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setStyleSheet("QToolButton { padding: 0px; }"); // the whole bar fits the dialog's width
    // The caption is what the user sees on a button without an icon, hence the single letters and
    // symbols below; the words are in the tooltip.
    const auto add = [this](const char* name, const char* caption, const char* hint, const QIcon& icon = QIcon()) {
        QAction* a = addAction(icon, QString::fromUtf8(caption));
        a->setObjectName(name);
        a->setToolTip(QString::fromUtf8(hint));
        return a;
    };
    // A checkable action switches its own state before triggered is emitted, so a handler receives
    // the new state as its bool.
    const auto check = [&add](const char* name, const char* caption, const char* hint) {
        QAction* a = add(name, caption, hint);
        a->setCheckable(true);
        return a;
    };
    actCut = add("actCut", "Ausschneiden", "Ausschneiden", MemoIcon(imCut));
    actCopy = add("actCopy", "Kopieren", "Kopieren", MemoIcon(imCopy));
    actPaste = add("actPaste", "Einfügen", "Einfügen", MemoIcon(imPaste));
    actUndo = add("actUndo", "↶", "Rückgängig");
    actRedo = add("actRedo", "↷", "Wiederherstellen");
    addSeparator();
    cbFont = new QFontComboBox(this);
    cbFont->setObjectName("cbFont");
    cbFont->setToolTip("Schriftart");
    cbFont->setMaximumWidth(130);
    addWidget(cbFont);
    cbFontSize = new QComboBox(this);
    cbFontSize->setObjectName("cbFontSize");
    cbFontSize->setToolTip("Schriftgröße");
    cbFontSize->setEditable(true);
    cbFontSize->setInsertPolicy(QComboBox::NoInsert); // a typed size is applied, not added to the list
    cbFontSize->setCompleter(nullptr);                // and stays as typed: "1" is not completed to "10"
    for (int size : QFontDatabase::standardSizes()) cbFontSize->addItem(QString::number(size));
    cbFontSize->setMaximumWidth(50);
    addWidget(cbFontSize);
    actFontGrow = add("actFontGrow", "A+", "Schrift vergrößern");
    actFontShrink = add("actFontShrink", "A-", "Schrift verkleinern");
    addSeparator();
    actBold = check("actBold", "F", "Fett");
    actItalic = check("actItalic", "K", "Kursiv");
    actUnderline = check("actUnderline", "U", "Unterstrichen");
    actStrikeOut = check("actStrikeOut", "S", "Durchgestrichen");
    actSubscript = check("actSubscript", "x₂", "Tiefgestellt");
    actSuperscript = check("actSuperscript", "x²", "Hochgestellt");
    actColor = add("actColor", "A", "Schriftfarbe");
    {
        // Each button is drawn in the style it applies. One font is reused, so the previous style
        // is switched off before the next is set; otherwise the K would be bold as well.
        QFont f = font();
        f.setBold(true);
        actBold->setFont(f);
        f.setBold(false);
        f.setItalic(true);
        actItalic->setFont(f);
        f.setItalic(false);
        f.setUnderline(true);
        actUnderline->setFont(f);
        f.setUnderline(false);
        f.setStrikeOut(true);
        actStrikeOut->setFont(f);
    }
    addSeparator();
    // The group is exclusive: checking one alignment unchecks the others, and a click on the
    // checked one leaves it checked. ShowState relies on this and never unchecks an alignment.
    auto* align = new QActionGroup(this);
    actAlignLeft = check("actAlignLeft", "⇤", "Linksbündig");
    actAlignCenter = check("actAlignCenter", "↔", "Zentriert");
    actAlignRight = check("actAlignRight", "⇥", "Rechtsbündig");
    actAlignJustify = check("actAlignJustify", "☰", "Blocksatz");
    for (QAction* a : {actAlignLeft, actAlignCenter, actAlignRight, actAlignJustify}) align->addAction(a);
    addSeparator();
    actBullets = check("actBullets", "•", "Aufzählung");
    actNumbering = check("actNumbering", "1.", "Nummerierung");
    actOutdent = add("actOutdent", "⇠", "Einzug verkleinern");
    actIndent = add("actIndent", "⇢", "Einzug vergrößern");
    addSeparator();
    actInsertPicture = add("actInsertPicture", "Bild einfügen ...", "Bild einfügen", MemoIcon(imPicture));
    actRemoveFormatting = add("actRemoveFormatting", "Formatierung entfernen", "Formatierung entfernen", QIcon());
    // Replaces the caption by a symbol, as this button has no icon and would show the long text in
    // the bar; the tooltip keeps the words.
    actRemoveFormatting->setText("⌧");
    actPrint = add("actPrint", "Drucken", "Drucken", MemoIcon(imPrint));

    HLConnect(actCut, &QAction::triggered, fEditor, &QTextEdit::cut);
    HLConnect(actCopy, &QAction::triggered, fEditor, &QTextEdit::copy);
    HLConnect(actPaste, &QAction::triggered, fEditor, &QTextEdit::paste);
    HLConnect(actUndo, &QAction::triggered, fEditor, &QTextEdit::undo);
    HLConnect(actRedo, &QAction::triggered, fEditor, &QTextEdit::redo);
    // textActivated comes from a choice by the user, not from a change by code, so showing the
    // caret's font in ShowState does not format the text.
    HLConnect(cbFont, &QFontComboBox::textActivated, this, [this](const QString& family) {
        QTextCharFormat f;
        f.setFontFamilies({family});
        Merge(f);
    });
    const auto applySize = [this](const QString& text) {
        double size = 0;
        if (!HLRichViewFontSize(text.toStdString(), size)) {
            HLAnswerTypedInput(cbFontSize, HLNotANumberMessage(Trim(text.toStdString()))); // the text stays
            return;
        }
        QTextCharFormat f;
        f.setFontPointSize(size);
        Merge(f);
    };
    HLConnect(cbFontSize, &QComboBox::textActivated, this, applySize);
    // a typed size that is none of the offered ones is no activation of the box: Enter applies it
    HLConnect(cbFontSize->lineEdit(), &QLineEdit::returnPressed, this, [this, applySize] {
        // Enter on an offered size already reaches applySize through textActivated; the findText
        // test keeps it from being applied twice. With 12 in the list and 13 not, a typed 13
        // passes here and a typed 12 does not.
        if (cbFontSize->findText(cbFontSize->currentText()) < 0) applySize(cbFontSize->currentText());
    });
    HLConnect(actFontGrow, &QAction::triggered, this, [this] { Grow(1); });
    HLConnect(actFontShrink, &QAction::triggered, this, [this] { Grow(-1); });
    // the character formats: checked on, unchecked off
    const struct {
        QAction* Action;
        void (*Set)(QTextCharFormat&, bool);
    } kFormats[] = {
        {actBold, [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); }},
        {actItalic, [](QTextCharFormat& f, bool on) { f.setFontItalic(on); }},
        {actUnderline, [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); }},
        {actStrikeOut, [](QTextCharFormat& f, bool on) { f.setFontStrikeOut(on); }},
        {actSubscript,
         [](QTextCharFormat& f, bool on) {
             // Subscript and superscript are two values of one property, so switching one on
             // replaces the other, and the ShowState at the end of Merge unchecks the other
             // button.
             f.setVerticalAlignment(on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
         }},
        {actSuperscript,
         [](QTextCharFormat& f, bool on) {
             f.setVerticalAlignment(on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
         }},
    };
    // The function pointer is copied into the handler, since the table is local to the constructor
    // and gone by the time a button is clicked.
    for (const auto& format : kFormats)
        HLConnect(format.Action, &QAction::triggered, this, [this, set = format.Set](bool on) {
            // Starts from an empty format so that it carries one property; merging it leaves font,
            // size and colour of the text as they are.
            QTextCharFormat f;
            set(f, on);
            Merge(f);
        });
    HLConnect(actColor, &QAction::triggered, this, [this] {
        const QColor color = QColorDialog::getColor(fEditor->textColor(), window(), "Schriftfarbe");
        // A cancelled dialog returns an invalid colour; the text then stays unchanged.
        if (!color.isValid()) return;
        QTextCharFormat f;
        f.setForeground(color);
        Merge(f);
    });
    // Alignment belongs to the paragraph, so this goes past Merge and has to refresh the buttons
    // itself.
    const auto aligned = [this](Qt::Alignment alignment) {
        fEditor->setAlignment(alignment);
        ShowState();
    };
    // AlignAbsolute keeps left at the left in right-to-left paragraphs too, where a plain
    // AlignLeft would mean the leading edge.
    HLConnect(actAlignLeft, &QAction::triggered, this, [aligned] { aligned(Qt::AlignLeft | Qt::AlignAbsolute); });
    HLConnect(actAlignCenter, &QAction::triggered, this, [aligned] { aligned(Qt::AlignHCenter); });
    HLConnect(actAlignRight, &QAction::triggered, this, [aligned] { aligned(Qt::AlignRight | Qt::AlignAbsolute); });
    HLConnect(actAlignJustify, &QAction::triggered, this, [aligned] { aligned(Qt::AlignJustify); });
    HLConnect(actBullets, &QAction::triggered, this, [this] { List(QTextListFormat::ListDisc); });
    HLConnect(actNumbering, &QAction::triggered, this, [this] { List(QTextListFormat::ListDecimal); });
    HLConnect(actIndent, &QAction::triggered, this, [this] { Indent(1); });
    HLConnect(actOutdent, &QAction::triggered, this, [this] { Indent(-1); });
    HLConnect(actInsertPicture, &QAction::triggered, this, [this] { fEditor->InsertImageFromFile(); });
    HLConnect(actRemoveFormatting, &QAction::triggered, this, [this] {
        fEditor->RemoveFormatting(false, true); // lists and links stay
        ShowState();
    });
    HLConnect(actPrint, &QAction::triggered, this, [this] { fEditor->Print(); });

    // These signals often come several at a time for one action of the user, so ShowState must
    // stay cheap and must not edit the document.
    HLConnect(fEditor, &QTextEdit::currentCharFormatChanged, this, [this] { ShowState(); });
    HLConnect(fEditor, &QTextEdit::cursorPositionChanged, this, [this] { ShowState(); });
    HLConnect(fEditor, &QTextEdit::selectionChanged, this, [this] { ShowState(); });
    HLConnect(fEditor, &QTextEdit::undoAvailable, this, [this] { ShowState(); });
    HLConnect(fEditor, &QTextEdit::redoAvailable, this, [this] { ShowState(); });
    ShowState();
}

// Applies the given properties to the selection or, without one, to the word at the caret. That
// word is selected in a copy of the cursor, so the user sees no selection appear. The second merge
// goes to the editor itself, so that text typed next has the format even where there is no word.
// The focus returns to the text because the command may come from one of the boxes.
void TqdHLRichViewEditToolbar::Merge(const QTextCharFormat& format) {
    QTextCursor cursor = fEditor->textCursor();
    if (!cursor.hasSelection()) cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    fEditor->mergeCurrentCharFormat(format);
    fEditor->setFocus();
    ShowState();
}

void TqdHLRichViewEditToolbar::Grow(int by) {
    // A point size of 0 means that the text sets none of its own; the document's default font then
    // gives the starting value.
    const double size = fEditor->currentCharFormat().fontPointSize() > 0
                            ? fEditor->currentCharFormat().fontPointSize()
                            : fEditor->document()->defaultFont().pointSizeF();
    QTextCharFormat f;
    // The result stays within 4 to 96: growing from 96 gives 96 again, shrinking from 4 gives 4. A
    // selection with mixed sizes ends up in one size.
    f.setFontPointSize(std::clamp(size + by, 4.0, 96.0));
    Merge(f);
}

// Switches the list of the caret's paragraph: the same style again takes paragraphs out of the
// list, another style restyles the existing list as a whole, and without a list a new one is made
// from the selected paragraphs. The edit block makes it a single undo step.
void TqdHLRichViewEditToolbar::List(int style) {
    QTextCursor cursor = fEditor->textCursor();
    cursor.beginEditBlock();
    QTextList* list = cursor.currentList();
    // Runs from the last item to the first because remove shortens the list and would shift the
    // numbers of the items still to come.
    if (list && list->format().style() == style) {
        // the same list again: its paragraphs become plain ones
        for (int i = list->count() - 1; i >= 0; --i) {
            const QTextBlock block = list->item(i);
            // Takes the items the selection touches, or the caret's paragraph without one. A block
            // at position 10 with length 6 covers 10 to 15: a selection starting at 16 misses it
            // (16 > 16 fails), one starting at 15 or ending at 10 includes it.
            if (cursor.hasSelection() ? block.position() + block.length() > cursor.selectionStart() &&
                                            block.position() <= cursor.selectionEnd()
                                      : block == cursor.block()) {
                list->remove(block);
                // Read after the removal, since QTextList::remove adds the list's indent to the
                // paragraph's own; setting it to 0 brings the paragraph back to the margin.
                QTextBlockFormat plain = block.blockFormat();
                plain.setIndent(0);
                QTextCursor(block).setBlockFormat(plain);
            }
        }
    } else {
        QTextListFormat format;
        format.setStyle(static_cast<QTextListFormat::Style>(style));
        // A list indents by at least one step: a paragraph with indent 0 and no list gives 0 + 1 =
        // 1.
        format.setIndent(std::max(1, cursor.blockFormat().indent() + (list ? 0 : 1)));
        if (list)
            list->setFormat(format);
        else
            cursor.createList(format);
    }
    cursor.endEditBlock();
    ShowState();
}

// Moves the indent by whole steps. Inside a list the list's own format changes, which moves all
// its items, selected or not.
void TqdHLRichViewEditToolbar::Indent(int by) {
    QTextCursor cursor = fEditor->textCursor();
    cursor.beginEditBlock();
    if (QTextList* list = cursor.currentList()) {
        QTextListFormat format = list->format();
        // A list does not go below 1, a plain paragraph not below 0; outdenting a list at 1 leaves
        // it there.
        format.setIndent(std::max(1, format.indent() + by));
        list->setFormat(format);
    } else {
        QTextBlockFormat format = cursor.blockFormat();
        format.setIndent(std::max(0, format.indent() + by));
        cursor.mergeBlockFormat(format);
    }
    cursor.endEditBlock();
    ShowState();
}

// Reads everything anew from the editor and changes nothing in it, so it can be called at any time
// after construction and as often as needed.
void TqdHLRichViewEditToolbar::ShowState() {
    const bool editable = !fEditor->isReadOnly();
    const QTextCursor cursor = fEditor->textCursor();
    const bool selected = cursor.hasSelection();
    // a selection shows the format of its first character
    QTextCharFormat f = fEditor->currentCharFormat();
    if (selected) {
        QTextCursor first(fEditor->document());
        // charFormat describes the character before the position, hence the + 1: for a selection
        // from 5 to 9, position 6 gives the format of character 5. This makes the display
        // independent of the end at which the caret stands.
        first.setPosition(cursor.selectionStart() + 1);
        f = first.charFormat();
    }
    // Weights above Bold count as bold too; the button would otherwise look off for heavier fonts.
    actBold->setChecked(f.fontWeight() >= QFont::Bold);
    actItalic->setChecked(f.fontItalic());
    actUnderline->setChecked(f.fontUnderline());
    actStrikeOut->setChecked(f.fontStrikeOut());
    actSubscript->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSubScript);
    actSuperscript->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    const Qt::Alignment a = fEditor->alignment();
    if (a & Qt::AlignHCenter)
        actAlignCenter->setChecked(true);
    else if (a & Qt::AlignRight)
        actAlignRight->setChecked(true);
    else if (a & Qt::AlignJustify)
        actAlignJustify->setChecked(true);
    else
        actAlignLeft->setChecked(true);
    // Null outside a list; both list buttons are then unchecked, which also corrects the state a
    // click has just given them.
    const QTextList* list = cursor.currentList();
    actBullets->setChecked(list && list->format().style() == QTextListFormat::ListDisc);
    actNumbering->setChecked(list && list->format().style() == QTextListFormat::ListDecimal);
    {
        // The box stays silent while it is set to the text's font, as this is a display and no
        // choice by the user.
        const QSignalBlocker quiet(cbFont);
        const QStringList families = f.fontFamilies().toStringList();
        cbFont->setCurrentFont(QFont(families.isEmpty() ? fEditor->document()->defaultFont().family() : families[0]));
    }
    {
        const QSignalBlocker quiet(cbFontSize);
        const double size = f.fontPointSize() > 0 ? f.fontPointSize() : fEditor->document()->defaultFont().pointSizeF();
        cbFontSize->setCurrentText(QString::fromStdString(FormatFloat("0.#", size)));
    }
    for (QAction* act : {actBold, actItalic, actUnderline, actStrikeOut, actSubscript, actSuperscript, actFontGrow,
                         actFontShrink, actColor, actAlignLeft, actAlignCenter, actAlignRight, actAlignJustify,
                         actBullets, actNumbering, actIndent, actInsertPicture, actRemoveFormatting})
        act->setEnabled(editable);
    cbFont->setEnabled(editable);
    cbFontSize->setEnabled(editable);
    // Follows the lower limits in Indent: a list at 1 in a paragraph with indent 0 has no step
    // left, so the button is off.
    actOutdent->setEnabled(editable && (cursor.blockFormat().indent() > 0 || (list && list->format().indent() > 1)));
    actCut->setEnabled(editable && selected);
    // Copying and, further down, printing do not depend on editable, so they remain available in a
    // read-only text.
    actCopy->setEnabled(selected);
    actPaste->setEnabled(editable && fEditor->canPaste());
    actUndo->setEnabled(editable && fEditor->document()->isUndoAvailable());
    actRedo->setEnabled(editable && fEditor->document()->isRedoAvailable());
    // The format can change after construction, so the visibility is decided here at each call and
    // not once in the constructor.
    actInsertPicture->setVisible(fEditor->Textformat() == hlrvtfRVF);
    actPrint->setEnabled(!fEditor->IsEmpty());
}

// --- the ruler ---------------------------------------------------------------------------------------------------

TqdHLRichViewEditRuler::TqdHLRichViewEditRuler(TqdHLRichViewEdit* editor, QWidget* parent)
    : QWidget(parent), fEditor(editor) {
    setObjectName("rulerRichViewEdit");
    setToolTip("Lineal");
    // Moves must arrive without a pressed button as well, for the pointer to change its shape over
    // a marker.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The ruler stores no positions, so a repaint is enough to follow a change. The connections
    // hang on the editor's present document and layout; an editor given another document would
    // need them made again.
    const auto repaint = [this] { update(); };
    HLConnect(fEditor, &QTextEdit::cursorPositionChanged, this, repaint);
    HLConnect(fEditor->document(), &QTextDocument::contentsChanged, this, repaint);
    HLConnect(fEditor->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    HLConnect(fEditor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, repaint);
}

// The vertical policy is Fixed, so this height is the ruler's actual one; it grows with the font
// that also gives the size of the numbers.
QSize TqdHLRichViewEditRuler::sizeHint() const {
    return QSize(400, fontMetrics().height() + 10);
}

// An inch has 2.54 cm: at 96 dots per inch this is about 37.8 pixels. The editor's resolution is
// used so that the marks fit the text.
double TqdHLRichViewEditRuler::PixelsPerCm() const {
    return fEditor->logicalDpiX() / 2.54;
}

// The x, in the ruler's own coordinates, at which the text area begins. Both positions are taken
// relative to the window, so ruler and editor must be in the same one. With the viewport at 12,
// the ruler at 10 and a margin of 4 it is 6; scrolled by 20 it becomes -14.
double TqdHLRichViewEditRuler::Origin() const {
    const QPoint viewport = fEditor->viewport()->mapTo(window(), QPoint(0, 0));
    const QPoint me = mapTo(window(), QPoint(0, 0));
    return viewport.x() - me.x() + fEditor->document()->documentMargin() - fEditor->horizontalScrollBar()->value();
}

// The document's text width is not positive when no wrap width is set; the visible width stands in
// then. The margin is taken off on both sides, so 500 with a margin of 4 leaves 492, and a very
// narrow editor gives 0, never a negative width.
double TqdHLRichViewEditRuler::TextWidth() const {
    const QTextDocument* d = fEditor->document();
    const double width = d->textWidth() > 0 ? d->textWidth() : fEditor->viewport()->width();
    return std::max(0.0, width - 2 * d->documentMargin());
}

// Pixels from Origin to the paragraph's left edge: the steps of the paragraph and its list times
// the step width, plus the left margin. With 40 pixels a step, a list indent of 1 and a margin of
// 10 it is 50.
double TqdHLRichViewEditRuler::LeftIndent() const {
    const QTextCursor cursor = fEditor->textCursor();
    const QTextBlockFormat f = cursor.blockFormat();
    int indent = f.indent();
    if (const QTextList* list = cursor.currentList()) indent += list->format().indent();
    return indent * fEditor->document()->indentWidth() + f.leftMargin();
}

// The text indent counts from the left indent and may be negative; the first line then starts
// further left than the rest.
double TqdHLRichViewEditRuler::FirstLine() const {
    return LeftIndent() + fEditor->textCursor().blockFormat().textIndent();
}

// A distance from the right edge, not a position; painting and MarkerAt subtract it from the text
// width.
double TqdHLRichViewEditRuler::RightIndent() const {
    return fEditor->textCursor().blockFormat().rightMargin();
}

void TqdHLRichViewEditRuler::paintEvent(QPaintEvent*) {
    HLGuardHandler([&] {
        QPainter p(this);
        const QRect all = rect();
        p.fillRect(all, palette().window());
        const double origin = Origin(), width = TextWidth(), cm = PixelsPerCm();
        const int top = 2, bottom = all.height() - 3;
        // the text's band between the margins
        p.fillRect(QRectF(origin, top, width, bottom - top), palette().base());
        p.setPen(palette().mid().color());
        p.drawRect(QRectF(origin, top, width, bottom - top));
        // the marks: a number every centimetre, a long mark at the half, short ones at the quarters
        p.setPen(palette().text().color());
        QFont small = font();
        // Two points smaller than the widget's font, but at least 6 so the numbers stay readable.
        small.setPointSizeF(std::max(6.0, small.pointSizeF() - 2));
        p.setFont(small);
        const double middle = (top + bottom) / 2.0;
        // Counts quarters of a centimetre and stops before the right edge: quarter 2 is the long
        // mark at 0.5, quarter 4 the number 1, quarter 5 a short mark at 1.25. The zero has no
        // mark.
        for (int quarter = 1; quarter * cm / 4 < width; ++quarter) {
            const double x = origin + quarter * cm / 4;
            if (quarter % 4 == 0)
                p.drawText(QRectF(x - 10, top, 20, bottom - top), Qt::AlignCenter, QString::number(quarter / 4));
            else if (quarter % 2 == 0)
                p.drawLine(QPointF(x, middle - 3), QPointF(x, middle + 3));
            else
                p.drawLine(QPointF(x, middle - 1), QPointF(x, middle + 1));
        }
        // the paragraph's markers: the first line above, the left indent below, the right indent below at the right
        const auto triangle = [&p](double x, double y, bool down) {
            // The flat side, 8 pixels wide, lies on y and the tip is 5 pixels away, towards the
            // inside of the band.
            QPainterPath path;
            path.moveTo(x - 4, y);
            path.lineTo(x + 4, y);
            path.lineTo(x, down ? y + 5 : y - 5);
            path.closeSubpath();
            p.drawPath(path);
        };
        p.setPen(palette().dark().color());
        p.setBrush(palette().button());
        // MarkerAt uses the same three positions and the same upper and lower placement; change
        // both together, or the markers can no longer be grasped where they are drawn.
        triangle(origin + FirstLine(), top, true);
        triangle(origin + LeftIndent(), bottom, false);
        triangle(origin + width - RightIndent(), bottom, false);
    });
}

// The upper half of the ruler belongs to the first line, the lower half to the two indents, so
// first line and left indent can be told apart when they share one x. Up to 5 pixels beside the
// marker count as a hit; where left and right indent meet, the left one wins.
TqdHLRichViewEditRuler::TMarker TqdHLRichViewEditRuler::MarkerAt(const QPoint& at) const {
    const double origin = Origin();
    const bool upper = at.y() < height() / 2;
    const auto near = [&at](double x) { return std::abs(at.x() - x) <= 5; };
    if (upper && near(origin + FirstLine())) return mkFirst;
    if (!upper && near(origin + LeftIndent())) return mkLeft;
    if (!upper && near(origin + TextWidth() - RightIndent())) return mkRight;
    return mkNone;
}

void TqdHLRichViewEditRuler::mousePressEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        // In a read-only text no drag begins, and mouseMoveEvent writes formats only during a
        // drag.
        fDragging = fEditor->isReadOnly() ? mkNone : MarkerAt(event->position().toPoint());
        QWidget::mousePressEvent(event);
    });
}

void TqdHLRichViewEditRuler::mouseMoveEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        // Without a drag the move merely chooses the pointer's shape.
        if (fDragging == mkNone) {
            setCursor(MarkerAt(event->position().toPoint()) == mkNone ? Qt::ArrowCursor : Qt::SizeHorCursor);
            return;
        }
        // Measured from the text's left edge like the indents; a pointer beyond the text counts as
        // being at its nearer edge.
        const double x = std::clamp(event->position().x() - Origin(), 0.0, TextWidth());
        QTextCursor cursor = fEditor->textCursor();
        // Holds just the properties being dragged, so the merge leaves the alignment and the other
        // margin of the selected paragraphs alone.
        QTextBlockFormat f;
        const QTextBlockFormat now = cursor.blockFormat();
        // The part of the left indent that comes from indent steps. Dragging changes the margin
        // alone, so the marker cannot go left of this value.
        const double listIndent = LeftIndent() - now.leftMargin();
        switch (fDragging) {
        case mkLeft:
            // the first line keeps its place
            f.setLeftMargin(std::max(0.0, x - listIndent));
            // FirstLine still reads the old format here, as the merge comes later. With steps of
            // 40, a margin of 10 and no text indent the first line is at 50; dragging to 100 gives
            // margin 60 and text indent -50, again 50. Dragging to 20 gives margin 0 and text
            // indent 10, the indent stopping at 40.
            f.setTextIndent(FirstLine() - std::max(listIndent, x));
            break;
        case mkFirst:
            // Negative when the marker is left of the left indent, which makes a hanging indent.
            f.setTextIndent(x - LeftIndent());
            break;
        case mkRight:
            // Turns the position back into a distance from the right: at 450 of 492 the margin
            // becomes 42.
            f.setRightMargin(std::max(0.0, TextWidth() - x));
            break;
        case mkNone:
            break;
        }
        // Written at each move, so the text reflows while dragging and the next move starts from
        // the new values.
        cursor.mergeBlockFormat(f);
        update();
    });
}

void TqdHLRichViewEditRuler::mouseReleaseEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        // Ends the drag; the last move has already stored the format, so nothing remains to be
        // applied.
        fDragging = mkNone;
        QWidget::mouseReleaseEvent(event);
    });
}

} // namespace hl
