#pragma once
// Small helpers of the controls on Qt: setting an edit's text without its change signal, the drop-down width
// of combo boxes, the scroll width of check lists, the average character size of a font, a hint message over a
// form, the automatic size of a caption drawn at an angle, tab widgets whose tabs all show and the Tab chain.
#include "core/HLIncludesRecords.h"
#include "ui/qdFuncsControls.h"

#include <QString>

#include <initializer_list>
#include <string>

class QComboBox;
class QFont;
class QFontMetrics;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QWidget;

namespace hl {

class TqdHintwindow;

// Sets the text without the edit's change signals (textChanged, textEdited); the signals work again after.
void SetEditTextSilently(QLineEdit* edit, const QString& text);
// The drop-down list becomes as wide as the widest caption plus the image width (16 without images) when that
// is wider than the box.
void AdjustComboBoxExDropWidth(QComboBox* combo);
// The same for a plain list of texts, with 16 added.
void AdjustComboDropWidth(QComboBox* combo);
// The list's lines become as wide as its widest line plus twice the frame width plus the vertical scroll bar's
// width, so that the horizontal scroll bar reaches the end of every line. Returns that width.
int SetCheckListScrollWidth(QListWidget* list);
// The average width of the letters A to Z and a to z in the font, and their height.
THLSize GetAverageCharSize(const QFontMetrics& metrics);
// A hint window with the text over the form (the given one, else the active window, else the main form): the
// colour -1 is the system's tool-tip colour; the text is laid out for the form's width when it is visible, else
// the screen's; a left or top of -1 centres the hint on that axis over the visible form, else the screen. Shown
// at once; the caller frees it (FreeHintWindow).
TqdHintwindow* ShowHintMessage(int left, int top, const std::string& text, TColor color = -1, QWidget* form = nullptr);
TqdHintwindow* ShowHintMessageCentered(const std::string& text, QWidget* form = nullptr);
// The size of the caption in the font, measured with tabs expanded and wrapped at the label's width when
// wordWrap is set, for text drawn at the orientation (tenths of degrees): the bounding box of the rotated
// rectangle.
THLSize HLCaptionBounds(const QString& caption, const QFont& font, int orientation, bool wordWrap, int wrapWidth);
// Keeps the tab widget at least as wide as its shown tabs, also when tabs are shown or hidden later, so that no tab
// hides behind the scroll arrows.
void HLKeepTabsInView(QTabWidget* tabs);
// Tab moves through the widgets in the given order (a form's reading order); a null entry (a field the form does
// not have in this mode) is left out. The widgets not named keep their places after the last one named before them.
void HLSetTabChain(std::initializer_list<QWidget*> chain);
// Automatic sizing of a label: it takes the bounds of its caption; with right alignment it keeps its right edge.
void HLAdjustLabelBounds(QWidget* label, const QString& caption, int orientation, bool wordWrap = false,
                         Qt::Alignment alignment = Qt::AlignLeft);

} // namespace hl
