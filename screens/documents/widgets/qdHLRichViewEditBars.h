#pragma once
// The bars of the rich-text editor: its toolbar (clipboard, undo, the character formats, font and size, colour, the
// paragraph's alignment, lists and indent, pictures and printing) and its ruler in centimetres with the margins and
// the paragraph's indents, which the user drags. Both follow the editor's caret; any dialog that holds an editor
// may show them above it.
#include <QToolBar>
#include <QWidget>

#include <string>

class QAction;
class QTextCharFormat;
class QActionGroup;
class QComboBox;
class QFontComboBox;

namespace hl {

class TqdHLRichViewEdit;

// A font size typed into the size box, read as the box shows sizes ("10", "10,5"): true with the size for 4 to 96
// points with at most one decimal; false for anything else ("10.5", "12pt", empty).
bool HLRichViewFontSize(const std::string& text, double& size);

class TqdHLRichViewEditToolbar : public QToolBar {
    Q_OBJECT
public:
    TqdHLRichViewEditToolbar(TqdHLRichViewEdit* editor, QWidget* parent = nullptr);

    QAction *actUndo, *actRedo, *actCut, *actCopy, *actPaste;
    QAction *actBold, *actItalic, *actUnderline, *actStrikeOut, *actSubscript, *actSuperscript;
    QAction *actFontGrow, *actFontShrink, *actColor;
    QAction *actAlignLeft, *actAlignCenter, *actAlignRight, *actAlignJustify;
    QAction *actBullets, *actNumbering, *actIndent, *actOutdent;
    QAction *actInsertPicture, *actRemoveFormatting, *actPrint;
    QFontComboBox* cbFont;
    QComboBox* cbFontSize;

    // The state of the caret's text: the checks, the font, the size, what is enabled.
    void ShowState();

private:
    // The format on the selection, or on the word at the caret when nothing is selected (and for what is typed
    // next).
    void Merge(const QTextCharFormat& format);
    void List(int style);
    void Indent(int by);
    void Grow(int by);
    TqdHLRichViewEdit* fEditor;
};

// The ruler above the editor: centimetres from the text's left edge, the right margin, and for the caret's
// paragraph its left indent (the lower marker), its first line (the upper one) and its right indent, each dragged
// with the mouse.
class TqdHLRichViewEditRuler : public QWidget {
    Q_OBJECT
public:
    explicit TqdHLRichViewEditRuler(TqdHLRichViewEdit* editor, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Pixels per centimetre of the editor's screen.
    double PixelsPerCm() const;
    // The caret paragraph's indents in pixels from the text's left edge (right: from the right edge).
    double LeftIndent() const;
    double FirstLine() const;
    double RightIndent() const;
    // The text's width in pixels (the right margin).
    double TextWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum TMarker { mkNone, mkLeft, mkFirst, mkRight };
    // The text's left edge on the ruler.
    double Origin() const;
    TMarker MarkerAt(const QPoint& at) const;
    TqdHLRichViewEdit* fEditor;
    TMarker fDragging = mkNone;
};

} // namespace hl
