#pragma once
// The toolbar legend (TqdToolbarLegende): every visible button of a list view's toolbar and filter toolbar with
// its icon, hint and shortcut, in columns, shown by ShowToolbarLegend in a borderless pop-up that closes on the
// next click, key or loss of focus. The rules without widgets are in ui/qdToolbarLegendRules.h.
#include "ui/qdToolbarLegendRules.h"

#include <QPointer>
#include <QToolBar>
#include <QWidget>

namespace hl {

class TqdToolbarLegende : public QWidget {
    Q_OBJECT
public:
    explicit TqdToolbarLegende(QWidget* parent = nullptr);
    void SetToolbar(QToolBar* toolbar);
    void SetToolbarFilter(QToolBar* toolbar);
    void SetColumns(int columns);
    int Columns() const { return fColumns; }
    void SetCaption(const QString& caption);
    int ColumnSpace = 12;
    bool ShowSeperators = true;
    bool CloseOnClick = false;
    // The entries in order (both toolbars); separators are not entries.
    QStringList EntryTexts() const;
    // The widest entry as the size rule counts it.
    int WidestEntry() const;
    int ImageHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QList<QAction*> Actions() const;
    QPointer<QToolBar> fToolbar, fToolbarFilter;
    int fColumns = 1;
    QString fCaption = QString::fromUtf8(kToolbarLegendCaption);
};

// Shows the legend of the toolbars next to them (kind 0 centred, 2 right edge at x, 4 bottom edge at y, others
// at x and y; a negative x or y: 4 pixels below the toolbar's left edge). Nothing without a toolbar that has
// images. The window deletes itself when it closes.
QWidget* ShowToolbarLegend(QToolBar* toolbar, QToolBar* toolbarFilter, QWidget* owner, int kind, int y, int x);

} // namespace hl
