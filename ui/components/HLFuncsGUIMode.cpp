/*
 * Gives the program's windows the classic or the modern look and builds the small alert window
 * that slides in at the corner of the screen. An application-wide event filter hands a window or
 * dialog to HLStyleFormOnce when it is shown; that calls HLApplyGUIModeToForm, which sets up the
 * form itself and then sends its child widgets through an ordered table of rules. The look comes
 * from one settings pointer shared by all of this code, so it must be set before a window is first
 * shown to have an effect on it. An alert is constructed, given its context, built, shown and slid
 * in, in that order.
 */
#include "ui/components/HLFuncsGUIMode.h"

#include "core/HLFuncsStartup.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigTypes.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "ui/components/HLFormLook.h"
#include "ui/components/HLFuncsGUIModePages.h"
#include "ui/components/qdButton.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdLabel.h"
#include "ui/components/qdPanels.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdGraphicFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

int TagOf(const QObject* o) {
    // A widget without the property yields an invalid variant, which converts to 0, so untagged
    // and tagged with 0 mean the same to the rules.
    return o->property("hlTag").toInt();
}

void SetBackground(QWidget* w, const QColor& color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
    // A child widget does not fill itself with its palette's window colour by default; without
    // this flag the new colour would not show.
    w->setAutoFillBackground(true);
}

} // namespace

namespace {
const TConfiguration*& LookSettings() {
    // The pointer is only borrowed: whoever sets it keeps the settings alive and sets null before
    // they go.
    static const TConfiguration* settings = nullptr;
    return settings;
}
} // namespace

void HLSetFormLookSettings(const TConfiguration* settings) {
    LookSettings() = settings;
    HLSetIconLookSettings(settings); // the pictures follow the same look
}

const TConfiguration* HLFormLookSettings() {
    return LookSettings();
}

TGuiMode HLCurrentGUIMode() {
    // Without installed settings the look of the icons decides, so windows and pictures still
    // agree.
    return HLFormLookSettings() ? HLFormLookSettings()->GUIMode : HLIconLook();
}

namespace {

// What every rule of the styling table sees: the look, the flag and the form's font and colour after its own steps.
struct TFormStyle {
    bool Modern, ApplyFontSize;
    QFont FormFont;
    QColor FormColor;
};

void TakeFontName(QWidget* w, const QFont& from) {
    QFont f = w->font();
    // Only the family changes; size, weight and slant of the widget's own font stay.
    f.setFamily(from.family());
    w->setFont(f);
}

QColor ParentColor(const QWidget* w, const TFormStyle& style) {
    // Reads the parent's colour at the moment of the call, so a control on a coloured panel blends
    // with that panel; the form's colour serves only a widget without a parent.
    return w->parentWidget() ? w->parentWidget()->palette().color(QPalette::Window) : style.FormColor;
}

// A date edit's unset limits (Qt's defaults, or the day zero) become 1 January 1900 and 1 January 2100.
void LimitDateEdit(QDateEdit* edit) {
    const QDate dayZero(1899, 12, 30);
    // Qt's default minimum, 14 September 1752, lies before day zero and is replaced; a minimum
    // such as 1 January 1950 stays.
    if (edit->minimumDate() <= dayZero) edit->setMinimumDate(QDate(1900, 1, 1));
    if (edit->maximumDate() == dayZero || edit->maximumDate() >= QDate(9999, 12, 31))
        edit->setMaximumDate(QDate(2100, 1, 1));
}

// Pickers and quick entries: the form's font name, and its size with the apply-font-size flag.
bool TakeInputFont(QWidget* w, const TFormStyle& style) {
    QFont f = w->font();
    f.setFamily(style.FormFont.family());
    if (style.ApplyFontSize) f.setPointSize(style.FormFont.pointSize());
    w->setFont(f);
    return true;
}

bool TakeFormColour(QWidget* w, const TFormStyle& style) {
    SetBackground(w, style.FormColor);
    return true;
}

struct TFormStyleRule {
    // The comparison uses the name in the meta-object, which includes the namespace. A class of
    // this program therefore needs the "hl::" prefix here, or its rule silently never matches.
    const char* ClassName;                              // matched with QObject::inherits, so descendants match too
    bool (*Apply)(QWidget* w, const TFormStyle& style); // false: the rule does not take this control
};

// The styling table: the first rule that takes a control is the only one applied to it. The pictures of pickers,
// combo boxes, menus and tool bars come from the one icon table in both looks, so the rules that only swap image
// lists have nothing to do here.
const TFormStyleRule kFormStyleRules[] = {
    {"hl::THLCustomQuickEntry", TakeInputFont},
    {"hl::THLCustomSearchPicker", // the search edit is one of them
     TakeInputFont},
    {"hl::THLPickDate",
     [](QWidget* w, const TFormStyle& s) {
         w->setFont(w->parentWidget() ? w->parentWidget()->font() : s.FormFont);
         return true;
     }},
    {"hl::THLContactPickerCombobox",
     [](QWidget* w, const TFormStyle& s) {
         // An icon size of 0 hides the pictures of the entries without removing them. In the
         // classic look nothing changes, but the rule still takes the control and ends the search.
         if (s.Modern) static_cast<QComboBox*>(w)->setIconSize(QSize(0, 0));
         return true;
     }},
    {"hl::THLWorkgroupPickerCombobox", [](QWidget*, const TFormStyle&) { return true; }},
    {"QDateEdit",
     [](QWidget* w, const TFormStyle&) {
         LimitDateEdit(static_cast<QDateEdit*>(w));
         return true;
     }},
    {"hl::TqdHLToolbarVisibility",
     [](QWidget* w, const TFormStyle& s) {
         if (s.Modern) SetBackground(w, ParentColor(w, s));
         return true;
     }},
    {"QToolBar",
     [](QWidget* w, const TFormStyle& s) {
         w->setFont(s.FormFont);
         SetBackground(w, ParentColor(w, s));
         return true;
     }},
    {"hl::TqdHLCustomTree",
     [](QWidget* w, const TFormStyle& s) {
         // With the scale 1 the list takes the form's font (its header with it); another scale the list takes from
         // the same setting ("TreeFontScale") when it is initialised.
         if (!HLFormLookSettings() || HLFormLookSettings()->TreeFontScale == 1) w->setFont(s.FormFont);
         return true;
     }},
    {"QCheckBox",
     [](QWidget* w, const TFormStyle& s) {
         // A bold check box takes the complete form font, size included, and is made bold again;
         // one that is not bold takes only the family and keeps its size.
         if (w->font().bold()) {
             QFont f = s.FormFont;
             f.setBold(true);
             w->setFont(f);
         } else {
             TakeFontName(w, s.FormFont);
         }
         return true;
     }},
    {"hl::TqdWizardheader", // the program's wizard header is one of them
     [](QWidget* w, const TFormStyle& s) {
         TakeFontName(w, s.FormFont);
         // Widgets with a positive tag were skipped before the table was asked, so this test
         // leaves the glyph to headers with a negative tag.
         if (s.Modern && TagOf(w) == 0) static_cast<TqdWizardheader*>(w)->SetGlyphShow(false);
         return true;
     }},
    {"hl::TqdHLHeaderPanel", TakeFormColour},
    {"QTabBar",
     [](QWidget* w, const TFormStyle& s) {
         // Returning false passes the tab bar on to the rules below, none of which matches it, so
         // it stays as HLStylePageControl leaves it.
         if (qobject_cast<QTabWidget*>(w->parentWidget())) return false; // a page control's own tabs
         SetBackground(w, s.FormColor);
         return true;
     }},
    {"QTabWidget", // the program's own page control among them: it has no set-up of its own beyond this
     [](QWidget* w, const TFormStyle&) {
         if (TagOf(w) != 0) return false;
         HLStylePageControl(static_cast<QTabWidget*>(w));
         return true;
     }},
    {"QAbstractButton",
     [](QWidget* w, const TFormStyle& s) {
         const QString name = w->objectName();
         // Only these three object names count, so renaming such a button in a form changes how it
         // is styled. Check boxes are buttons too, but their own rule further up has already taken
         // them.
         if (name != "btnHelp" && name != "btnCancel" && name != "btnOk") return false;
         if (s.Modern) static_cast<QAbstractButton*>(w)->setIcon(QIcon());
         return true;
     }},
    {"QStatusBar", TakeFormColour},
    {"hl::TqdDialogPanel",
     [](QWidget* w, const TFormStyle& s) {
         if (TagOf(w) != 0) return false;
         // The panel belongs to the classic look alone; this also shows it again when a form is
         // restyled from modern to classic.
         w->setVisible(!s.Modern);
         return true;
     }},
};

} // namespace

void HLApplyGUIModeToForm(QWidget* form, bool applyFontSize) {
    if (!form) return;
    const bool modern = HLCurrentGUIMode() == gmModern;
    const TConfiguration* look = HLFormLookSettings();
    // The test for null comes first, so without settings the form is not forced onto the screen.
    HLKeepFormOnScreen(form, look && look->KeepFormsOnScreen);
    // A splash window, known by class or object name, keeps its own background. The other steps
    // apply to it as well.
    if (HLFormClassName(form) != "TFrmSplash" && form->objectName() != "FrmSplash") {
        const TColor color = modern && look ? look->GeneralWindowBackgroundColor : clBtnFace;

        SetBackground(form, HLQColor(color));
    }
    form->setWindowIcon(HLIconByResourceName("icoSync"));
    const QString defaultFont = HLQ(HLGetDefaultFontName());
    // The family is tested for being installed, since otherwise Qt would substitute another font
    // and the extra point would enlarge the wrong one. A 9 point form becomes 10 point; on a
    // second call the family already matches, so it does not grow again.
    if (HLFontNeedsDefault(form->font().family().toStdString()) && QFontDatabase::hasFamily(defaultFont)) {
        QFont f = form->font();
        f.setFamily(defaultFont);
        f.setPointSize(f.pointSize() + 1);
        form->setFont(f);
    }
    // Taken only now, because the rules must see the font and colour that the steps above have
    // just set.
    const TFormStyle style{modern, applyFontSize, form->font(), form->palette().color(QPalette::Window)};
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // A positive tag exempts this one widget. Its children are in the same flat list and are
        // still styled unless they are tagged themselves.
        if (TagOf(w) > 0) continue;
        // The order of the table matters: a special class has to stand before its base class, or
        // the base rule would take the control first. A rule that returns false lets the search go
        // on.
        for (const TFormStyleRule& rule : kFormStyleRules)
            if (w->inherits(rule.ClassName) && rule.Apply(w, style)) break;
    }
}

void HLStyleFormOnce(QWidget* form) {
    if (!form || form->property("hlStyled").toBool()) return;
    // Marked before the styling, so a further show event raised by it finds the mark and does not
    // start again. Direct calls of HLApplyGUIModeToForm ignore the mark and can restyle a form.
    form->setProperty("hlStyled", true);
    HLApplyGUIModeToForm(form, false);
}

namespace {

// Styles each window of the program when it is first shown.
class THLFormStyler : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            const Qt::WindowType kind = w->windowType();
            // Popups, tool tips and tool windows have other window types and are left alone. The
            // desktop alert below is a tool window, so it sets its own font and colours.
            if (w->isWindow() && (kind == Qt::Window || kind == Qt::Dialog)) HLStyleFormOnce(w);
        }
        // False lets the event continue to its widget; true would swallow it.
        return false;
    }
};

} // namespace

void HLInstallFormStyling(bool on) {
    static QPointer<THLFormStyler> styler;
    // Returns when the requested state already holds, so repeated calls install no second filter.
    // The guarded pointer turns null when the styler is deleted, be it here or together with the
    // application that owns it.
    if (!qApp || on == !styler.isNull()) return;
    if (on) {
        styler = new THLFormStyler(qApp);
        qApp->installEventFilter(styler);
    } else {
        // Qt drops a deleted object from the event filters by itself, so no separate removal is
        // needed.
        delete styler;
    }
}

bool HLSetFirstVisiblePage(QTabWidget* tabs) {
    if (!tabs) return false;
    std::vector<TPageState> pages;
    for (int i = 0; i < tabs->count(); ++i) pages.push_back({tabs->isTabVisible(i), tabs->isTabEnabled(i)});
    const int first = HLFirstVisiblePage(pages);
    // With no visible tab the current page stays as it is and the caller learns it from false.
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
    // True means that there was a tab widget, not that the page changed; unlike
    // HLSetFirstVisiblePage, the result does not tell whether a page was found.
    return true;
}

void HLAddMenuItem(QAction* item, QMenu* menu, QMenu* parent, int separatorMode) {
    // The parent menu wins when both are given; the plain menu is only the fallback.
    QMenu* target = parent ? parent : menu;
    if (!target || !item) return;
    // Mode 2 puts the separator before the item and mode 1 after it; other values add none.
    if (separatorMode == 2) target->addSeparator();
    target->addAction(item);
    if (separatorMode == 1) target->addSeparator();
}

void HLBeginFormUpdate(QWidget* control) {
    QWidget* form = control ? control->window() : nullptr;
    // Works on the whole top-level window of the control. The switch is not counted, so in nested
    // pairs the first HLEndFormUpdate already turns painting on again.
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
        // The list of top-level widgets also contains hidden ones, so a form that was closed but
        // not destroyed does not count as open.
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
    // Closing deletes the alert, so a pointer to it is valid only until it closes, which its timer
    // may do at any time.
    setAttribute(Qt::WA_DeleteOnClose);
    // Keeps the keyboard focus in the window where the user is working.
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
    HLConnect(close, &QToolButton::clicked, this, &QWidget::close);
    top->addWidget(close);
    outer->addLayout(top);
    auto* body = new QHBoxLayout;
    fImage = new QLabel;
    fImage->hide();
    body->addWidget(fImage, 0, Qt::AlignTop);
    fMessage = new QLabel;
    fMessage->setObjectName("message");
    fMessage->setTextFormat(Qt::PlainText); // ampersands as they are
    // The text arrives already broken into lines and the height is calculated from their number;
    // further wrapping would need room that is not there.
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
    // Remembered for painting, so an alert on the screen keeps its look when the setting changes
    // meanwhile.
    fModern = modern;
    QFont f = font();
    f.setFamily(HLQ(HLGetDefaultFontName()));
    f.setPointSize(modern ? 9 : 8);
    setFont(f);
    const std::string text = HLDesktopAlertText(message);
    QString shown = HLQ(text);
    shown.replace('\r', '\n');
    // Removes the break that HLDesktopAlertText appends: "one\rtwo\r" is shown as "one" and "two"
    // without an empty third line. The variable text keeps its own form, from which the lines are
    // counted below.
    shown.chop(1);
    fMessage->setText(shown);
    fHeader->setText(QApplication::applicationDisplayName());
    const TqdImageList* list = GetButtonImages(false);
    if (list && imageIndex >= 0 && imageIndex < list->Count()) {
        fImage->setPixmap(list->Pixmap(imageIndex));
        fImage->show();
    }
    // Both a handler and an object type are needed. Otherwise the alert only shows its message: no
    // hand cursor, no buttons, and fClick stays empty, which the mouse handler tests.
    if (click && !objectType.empty()) {
        fClick = click;
        guid_nr = guid;
        objecttype = objectType;
        data = dataText;
        fMessage->setCursor(Qt::PointingHandCursor);
        if (buttons) {
            fButtons = HLDesktopAlertButtons(
                objectType, guid, [this](const std::string& right) { return HLContextHasRight(Context, right); });
            for (const TDesktopAlertButton& b : fButtons) {
                auto* button = new QToolButton;
                const QIcon icon = list ? list->Icon(b.ImageIndex) : QIcon();
                button->setIcon(icon);
                // Without its picture the button shows its hint as its text.
                if (icon.isNull()) button->setText(HLQ(b.Hint.empty() ? std::to_string(b.Tag) : b.Hint));
                button->setToolTip(HLQ(b.Hint));
                button->setProperty("hlTag", b.Tag);
                // The handler carries its own copy of the tag and does not refer back to the list
                // of buttons.
                const int tag = b.Tag;
                HLConnect(button, &QToolButton::clicked, this, [this, tag] { fClick(this, tag); });
                fButtonRow->layout()->addWidget(button);
            }
            static_cast<QHBoxLayout*>(fButtonRow->layout())->addStretch();
            fButtonRow->setVisible(!fButtons.empty());
        }
    }
    const QRect area = HLWorkAreaOf(nullptr);
    const int width = HLDesktopAlertWidth(area.width());
    const int height = HLDesktopAlertHeight(HLDesktopAlertLines(text), QFontMetrics(f).height(), !fButtons.empty());
    // QRect's right() is the last pixel inside the area: with an area of 1920 pixels from 0 and a
    // width of 400, the alert starts at 1519 and ends at 1918.
    setGeometry(area.right() - width, area.bottom() - height, width, height);
    // A time of 0 starts no timer, so the alert stays until it is closed.
    if (displayTime > 0) HLSingleShot(displayTime, this, &QWidget::close);
}

void TqdHLDesktopalert::paintEvent(QPaintEvent*) {
    HLGuardHandler([&] {
        QPainter p(this);
        const bool modern = fModern;
        const TColor start = modern ? clWindow : LightenColor(RGBToColor(169, 219, 246), 50);
        const TColor end = modern ? clWindow : LightenColor(RGBToColor(111, 202, 240), 50);
        // In the modern look both ends have the same colour, which makes the gradient a plain
        // fill.
        DrawGradient(p, rect(), gtVertical, {start, end});
        p.setPen(HLQColor(modern ? clWindowFrame : end));
        // Qt draws the outline of a rectangle one pixel beyond its right and bottom edges; without
        // the adjustment these two sides would fall outside the window.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    });
}

void TqdHLDesktopalert::mousePressEvent(QMouseEvent* event) {
    HLGuardHandler([&] {
        // The message reports 0 and a button its tag, so the handler can tell them apart. The test
        // on fClick is needed because calling an empty function throws.
        if (fClick && fMessage->geometry().contains(event->position().toPoint())) fClick(this, 0);
        QWidget::mousePressEvent(event);
    });
}

TqdHLDesktopalert* HLShowDesktopAlert(const std::shared_ptr<const THLDesktopContext>& context,
                                      const std::string& message, bool autoHide, int imageIndex,
                                      const std::string& data, int displayTime, bool buttons,
                                      std::function<void(TqdHLDesktopalert*, int)> click, const std::string& objectType,
                                      const std::string& guid) {
    try {
        auto* alert = new TqdHLDesktopalert;
        alert->Context = context;
        // Without autoHide the display time is passed as 0, whatever the caller gave.
        alert->Build(message, imageIndex, autoHide ? displayTime : 0, buttons, click, objectType, guid, data);
        alert->show();
        HLSlideInDesktopAlert(alert);
        return alert;
    } catch (const std::exception&) {
        // An exception ends here and becomes null, so callers must test the result before using
        // the alert.
        return nullptr;
    }
}

TqdHLDesktopalert* HLShowDesktopAlertSimple(const std::string& message, int displayTime, int imageIndex) {
    // Without a handler no buttons are built and no right is asked, which is why a null context is
    // enough.
    return HLShowDesktopAlert(nullptr, message, true, imageIndex, "", displayTime, false, nullptr, "", "");
}

} // namespace hl
