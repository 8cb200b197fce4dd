#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "ui/qdHLConnect.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace hl {

namespace {

// A bell, struck through when off.
QIcon Bell(bool on) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = on ? QColor(0xd0, 0x90, 0x00) : QColor(0x80, 0x80, 0x80);
    p.setPen(QPen(colour.darker(130), 1));
    p.setBrush(colour);
    QPainterPath bell;
    bell.moveTo(3, 12);
    bell.cubicTo(5, 10, 4, 3, 8, 3);
    bell.cubicTo(12, 3, 11, 10, 13, 12);
    bell.closeSubpath();
    p.drawPath(bell);
    p.drawEllipse(QPointF(8, 13.5), 1.5, 1.5);
    if (!on) {
        p.setPen(QPen(QColor(0xc0, 0x00, 0x00), 1.5));
        p.drawLine(2, 14, 14, 2);
    }
    return QIcon(pixmap);
}

} // namespace

TqdHLButtonReminder::TqdHLButtonReminder(QWidget* parent, THLADConnection* connection, const THLUserContext* user)
    : QToolButton(parent), fCore(connection, user), fMenu(new QMenu(this)) {
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setMinimumSize(36, 21);
    setMenu(fMenu);
    HLConnect(fMenu, &QMenu::aboutToShow, this, &TqdHLButtonReminder::FillList);
    UpdateAppearance();
}

void TqdHLButtonReminder::SetObjectNr(const std::string& nr) {
    fCore.SetObjectNr(nr);
    UpdateAppearance();
}

void TqdHLButtonReminder::SetReminderNr(const std::string& nr) {
    fCore.SetReminderNr(nr);
    UpdateAppearance();
}

void TqdHLButtonReminder::UpdateAppearance() {
    setIcon(Bell(fCore.active));
    setText(QString::fromStdString(fCore.Caption()));
    setToolButtonStyle(fCore.ShowCaption ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    setToolTip(QString::fromStdString(fCore.Hint()));
    update();
}

void TqdHLButtonReminder::FillList() {
    fMenu->clear();
    for (const std::string& line : fCore.ListLines()) {
        if (line == "-") {
            fMenu->addSeparator();
            continue;
        }
        const QStringList fields = QString::fromStdString(line).split(';');
        QAction* a = fMenu->addAction(fields.value(0));
        a->setEnabled(fields.value(2) == "1");
        a->setCheckable(true);
        a->setChecked(fields.value(4) == "1");
        HLConnect(a, &QAction::triggered, this, [this, value = fields.value(1).toStdString()] {
            fCore.Choose(value);
            UpdateAppearance();
            emit Chosen();
        });
    }
}

} // namespace hl
