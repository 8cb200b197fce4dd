#pragma once
// The toolbars of the list views: buttons identified by their tag (separators carry -1), plain or with a
// drop-down menu, found, changed and hidden by tag; superfluous separators tidied; the cell marks.
#include "ui/HLFuncsToolbarRules.h"

#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QPainter;
class QToolBar;

namespace hl {

class TqdHLPopupMenu;
class TqdImageList;

using THLToolbuttonHandler = std::function<void(QAction* button)>;

QAction* HLAddToolbuttonExt(QToolBar* toolbar, const QString& caption, int tag, int imageIndex, const QString& hint,
                            bool visible, THLToolbuttonHandler click, int style, THLToolbuttonHandler popup,
                            const TqdImageList* menuImages, bool showCheckMarks, bool enabled);
QAction* HLAddToolbutton(QToolBar* toolbar, const QString& caption, int tag, int imageIndex, const QString& hint,
                         bool visible, THLToolbuttonHandler click, bool enabled = true);
QAction* HLAddToolbarSeparator(QToolBar* toolbar, const QString& name = QString(), bool visible = true);
// Visible when one of the buttons with the tags is visible.
QAction* HLAddToolbarSeparatorForTags(QToolBar* toolbar, const QString& name, const std::vector<int>& tags);
// The first button with the tag that is no separator.
QAction* HLFindToolbutton(QToolBar* toolbar, int tag);
int HLToolbuttonTag(const QAction* button);
// The drop-down menu of a button (null for other styles).
TqdHLPopupMenu* HLToolbuttonMenu(const QAction* button);
// The pictures the entries of a button's drop-down menu take (the given list, else the toolbar pictures).
const TqdImageList* HLToolbuttonMenuImages(const QAction* button);
void HLSetToolbuttonHint(QToolBar* toolbar, int tag, const QString& hint);
void HLSetToolbuttonImageIndex(QToolBar* toolbar, int tag, int imageIndex);
QAction* HLSetToolbuttonVisible(QToolBar* toolbar, int tag, bool visible);
bool HLIsToolbuttonVisible(QToolBar* toolbar, int tag);
void HLSetToolbuttonStyle(QToolBar* toolbar, int tag, int style, THLToolbuttonHandler popup,
                          const TqdImageList* menuImages, bool showCheckMarks);
// Shows each separator as its owner wants it unless it would stand first, last or beside another one (with only
// hidden buttons between): HLSeparatorsToHide.
void HLTidyToolbarSeparators(QToolBar* toolbar);
// Tidies the toolbar's separators now and whenever a button is added, removed, shown or hidden; the builder above
// does so for every toolbar it adds to, a toolbar built by hand calls it once.
void HLKeepToolbarSeparatorsTidy(QToolBar* toolbar);

void HLDrawCellCornerMark(QPainter* painter, const QRect& cell);
void HLDrawDropDownArrow(QPainter* painter, const QRect& rect, bool atLeft);

} // namespace hl
