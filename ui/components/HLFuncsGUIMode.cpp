#include "ui/components/HLFuncsGUIMode.h"

#include "core/HLFuncsStartup.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigTypes.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsRights.h"
#include "ui/components/HLFuncsGUIModePages.h"
#include "ui/components/qdButton.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdLabel.h"
#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLIcons.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

int TagOf(const QObject* o) {
    return o->property("hlTag").toInt();
}

void SetBackground(QWidget* w, const QColor& color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

TGuiMode HLCurrentGUIMode() {
    return Configuration ? Configuration->GUIMode : HLIconLook();
}

void HLApplyGUIModeToForm(QWidget* form, bool applyFontSize) {
    if (!form) return;
    const bool modern = HLCurrentGUIMode() == gmModern;
    HLKeepFormOnScreen(form, Configuration && Configuration->KeepFormsOnScreen);
    if (HLFormClassName(form) != "TFrmSplash" && form->objectName() != "FrmSplash") {
        const TColor color = modern && Configuration ? Configuration->GeneralWindowBackgroundColor : clBtnFace;
        SetBackground(form, HLQColor(color));
    }
    form->setWindowIcon(HLIconByResourceName("icoSync"));
    if (HLFontNeedsDefault(form->font().family().toStdString())) {
        QFont f = form->font();
        f.setFamily(HLQ(HLGetDefaultFontName()));
        f.setPointSize(f.pointSize() + 1);
        form->setFont(f);
    }
    const QFont formFont = form->font();
    const QColor formColor = form->palette().color(QPalette::Window);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (TagOf(w) > 0) continue;
        if (auto* bar = qobject_cast<QToolBar*>(w)) {
            bar->setFont(formFont);
            SetBackground(bar, formColor);
        } else if (auto* header = qobject_cast<TqdWizardheader*>(w)) {
            QFont f = header->font();
            f.setFamily(formFont.family());
            header->setFont(f);
            if (modern) header->SetGlyphShow(false);
        } else if (auto* panel = qobject_cast<TqdHLHeaderPanel*>(w)) {
            SetBackground(panel, formColor);
        } else if (auto* side = qobject_cast<TqdDialogPanel*>(w)) {
            side->setVisible(!modern);
        } else if (auto* label = qobject_cast<TqdLabel*>(w)) {
            QFont f = label->font();
            f.setFamily(formFont.family());
            label->setFont(f);
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            const bool bold = check->font().bold();
            QFont f = formFont;
            f.setBold(bold);
            check->setFont(f);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            HLStylePageControl(tabs);
        } else if (auto* status = qobject_cast<QStatusBar*>(w)) {
            SetBackground(status, formColor);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            const QString name = button->objectName();
            if (modern && (name == "btnHelp" || name == "btnCancel" || name == "btnOk")) button->setIcon(QIcon());
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            // Inputs take the form's font name, and its size with applyFontSize.
            QFont f = w->font();
            f.setFamily(formFont.family());
            if (applyFontSize) f.setPointSize(formFont.pointSize());
            w->setFont(f);
        }
    }
}

bool HLSetFirstVisiblePage(QTabWidget* tabs) {
    if (!tabs) return false;
    std::vector<TPageState> pages;
    for (int i = 0; i < tabs->count(); ++i) pages.push_back({tabs->isTabVisible(i), tabs->isTabEnabled(i)});
    const int first = HLFirstVisiblePage(pages);
    if (first < 0) return false;
    tabs->setCurrentIndex(first);
    return true;
}

bool HLSetActivePage(QTabWidget* tabs, int index) {
    if (!tabs) return false;
    std::vector<TPageState> pages;
    for (int i = 0; i < tabs->count(); ++i) pages.push_back({tabs->isTabVisible(i), tabs->isTabEnabled(i)});
    const int chosen = HLChooseActivePage(pages, index);
    if (chosen >= 0) tabs->setCurrentIndex(chosen);
    return true;
}

void HLAddMenuItem(QAction* item, QMenu* menu, QMenu* parent, int separatorMode) {
    QMenu* target = parent ? parent : menu;
    if (!target || !item) return;
    if (separatorMode == 2) target->addSeparator();
    target->addAction(item);
    if (separatorMode == 1) target->addSeparator();
}

void HLBeginFormUpdate(QWidget* control) {
    QWidget* form = control ? control->window() : nullptr;
    if (form && form->isVisible() && !HLNoRedrawSuspend) form->setUpdatesEnabled(false);
}

void HLEndFormUpdate(QWidget* control) {
    QWidget* form = control ? control->window() : nullptr;
    if (form && form->isVisible() && !HLNoRedrawSuspend) {
        form->setUpdatesEnabled(true);
        form->update();
    }
}

bool HLIsFormOpen(const std::string& className, bool showMessage, const std::string& dialogCaption, QWidget* owner) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !SameText(HLFormClassName(w), className)) continue;
        if (showMessage)
            HLShowInfoMessageOnForm(owner, "Der Dialog \"" + dialogCaption + "\" ist bereits im Hintergrund geöffnet.",
                                    "Dialog bereits geöffnet", "", "icoInfo");
        return true;
    }
    return false;
}

// --- desktop alert ------------------------------------------------------------------------------

TqdHLDesktopalert::TqdHLDesktopalert()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("qdHLDesktopalert");
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 8, 8);
    auto* top = new QHBoxLayout;
    fHeader = new QLabel;
    fHeader->setObjectName("header");
    fHeader->setTextFormat(Qt::PlainText);
    QFont bold = fHeader->font();
    bold.setBold(true);
    fHeader->setFont(bold);
    top->addWidget(fHeader, 1);
    auto* close = new QToolButton;
    close->setText("✕");
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    top->addWidget(close);
    outer->addLayout(top);
    auto* body = new QHBoxLayout;
    fImage = new QLabel;
    fImage->hide();
    body->addWidget(fImage, 0, Qt::AlignTop);
    fMessage = new QLabel;
    fMessage->setObjectName("message");
    fMessage->setTextFormat(Qt::PlainText); // ampersands as they are
    fMessage->setWordWrap(false);
    body->addWidget(fMessage, 1);
    outer->addLayout(body, 1);
    fButtonRow = new QWidget;
    new QHBoxLayout(fButtonRow);
    fButtonRow->layout()->setContentsMargins(0, 0, 0, 0);
    fButtonRow->hide();
    outer->addWidget(fButtonRow);
}

void TqdHLDesktopalert::Build(const std::string& message, int imageIndex, int displayTime, bool buttons,
                              const std::function<void(TqdHLDesktopalert*, int)>& click, const std::string& objectType,
                              const std::string& guid, const std::string& dataText) {
    const bool modern = HLCurrentGUIMode() == gmModern;
    fModern = modern;
    QFont f = font();
    f.setFamily(HLQ(HLGetDefaultFontName()));
    f.setPointSize(modern ? 9 : 8);
    setFont(f);
    const std::string text = HLDesktopAlertText(message);
    QString shown = HLQ(text);
    shown.replace('\r', '\n');
    shown.chop(1);
    fMessage->setText(shown);
    fHeader->setText(QApplication::applicationDisplayName());
    const TqdImageList* list = GetButtonImages(false);
    if (list && imageIndex >= 0 && imageIndex < list->Count()) {
        fImage->setPixmap(list->Pixmap(imageIndex));
        fImage->show();
    }
    if (click && !objectType.empty()) {
        fClick = click;
        guid_nr = guid;
        objecttype = objectType;
        data = dataText;
        fMessage->setCursor(Qt::PointingHandCursor);
        if (buttons) {
            fButtons = HLDesktopAlertButtons(objectType, guid, [](const std::string& right) {
                return HLUserHasAnyRight(HLCurrentUser(), std::vector<std::string>{right});
            });
            for (const TDesktopAlertButton& b : fButtons) {
                auto* button = new QToolButton;
                const QIcon icon = list ? list->Icon(b.ImageIndex) : QIcon();
                button->setIcon(icon);
                // Without its picture the button shows its hint as its text.
                if (icon.isNull()) button->setText(HLQ(b.Hint.empty() ? std::to_string(b.Tag) : b.Hint));
                button->setToolTip(HLQ(b.Hint));
                button->setProperty("hlTag", b.Tag);
                const int tag = b.Tag;
                connect(button, &QToolButton::clicked, this, [this, tag] { fClick(this, tag); });
                fButtonRow->layout()->addWidget(button);
            }
            static_cast<QHBoxLayout*>(fButtonRow->layout())->addStretch();
            fButtonRow->setVisible(!fButtons.empty());
        }
    }
    const QRect area = HLWorkAreaOf(nullptr);
    const int width = HLDesktopAlertWidth(area.width());
    const int height = HLDesktopAlertHeight(HLDesktopAlertLines(text), QFontMetrics(f).height(), !fButtons.empty());
    setGeometry(area.right() - width, area.bottom() - height, width, height);
    if (displayTime > 0) QTimer::singleShot(displayTime, this, &QWidget::close);
}

void TqdHLDesktopalert::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool modern = fModern;
    const TColor start = modern ? clWindow : LightenColor(RGBToColor(169, 219, 246), 50);
    const TColor end = modern ? clWindow : LightenColor(RGBToColor(111, 202, 240), 50);
    DrawGradient(p, rect(), gtVertical, {start, end});
    p.setPen(HLQColor(modern ? clWindowFrame : end));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TqdHLDesktopalert::mousePressEvent(QMouseEvent* event) {
    if (fClick && fMessage->geometry().contains(event->position().toPoint())) fClick(this, 0);
    QWidget::mousePressEvent(event);
}

TqdHLDesktopalert* HLShowDesktopAlert(const std::string& message, bool autoHide, int imageIndex,
                                      const std::string& data, int displayTime, bool buttons,
                                      std::function<void(TqdHLDesktopalert*, int)> click, const std::string& objectType,
                                      const std::string& guid) {
    try {
        auto* alert = new TqdHLDesktopalert;
        alert->Build(message, imageIndex, autoHide ? displayTime : 0, buttons, click, objectType, guid, data);
        alert->show();
        HLSlideInDesktopAlert(alert);
        return alert;
    } catch (const std::exception&) {
        return nullptr;
    }
}

TqdHLDesktopalert* HLShowDesktopAlertSimple(const std::string& message, int displayTime, int imageIndex) {
    return HLShowDesktopAlert(message, true, imageIndex, "", displayTime, false, nullptr, "", "");
}

} // namespace hl
