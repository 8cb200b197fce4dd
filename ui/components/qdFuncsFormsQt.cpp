#include "ui/components/qdFuncsFormsQt.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsRegistry.h"
#include "core/qdFuncsSystem.h"
#include "data/HLConfigUser.h"
#include "funcs/HLFuncsProgramStartup.h"
#include "ui/HLFuncsUserSettings.h"
#include "ui/components/HLFormLook.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdHint.h"
#include "ui/components/qdPanels.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QThread>
#include <QWidget>

namespace hl {

namespace {

QPointer<QWidget> gMainForm;

THLWaitCursorCounter& WaitCounter() {
    static THLWaitCursorCounter counter;
    return counter;
}

bool Sizeable(const QWidget* form) {
    return form->minimumSize() != form->maximumSize();
}

int StateOf(const QWidget* form) {
    return form->isMaximized() ? 2 : form->isMinimized() ? 1 : 0;
}

void ApplyState(QWidget* form, int state) {
    if (state == 2)
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
    else if (state == 1)
        form->setWindowState(form->windowState() | Qt::WindowMinimized);
}

std::string DefaultSection(const QWidget* form, const THLGeometryStore& store) {
    return HLGetFormSectionName(form->objectName().toStdString(), GetComputer(),
                                static_cast<int>(QGuiApplication::screens().size()), true, true, true,
                                [&store](const std::string& section) { return store.Read(section, "Left", -1); });
}

} // namespace

std::string HLFormClassName(const QWidget* form) {
    std::string name = form->metaObject()->className();
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

THLRect HLRectOf(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}
QRect HLQRect(const THLRect& r) {
    return QRect(r.Left, r.Top, r.Width, r.Height);
}

QRect HLWorkAreaOf(const QWidget* widget) {
    QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QScrollArea* HLScrolledPage(QWidget* page) {
    auto* scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    return scroll;
}

void HLResizeWithinWorkArea(QWidget* form, QSize designed) {
    const int titleBar = form->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, form);
    form->resize(designed.boundedTo(HLWorkAreaOf(form).size() - QSize(0, titleBar)));
}

void HLGrowToLayout(QWidget* form) {
    const QLayout* layout = form ? form->layout() : nullptr;
    if (!layout) return;
    const QSize need = layout->totalMinimumSize();
    if (form->width() < need.width() || form->height() < need.height()) form->resize(form->size().expandedTo(need));
}

THLStartupInputs HLDesktopStartupInputs() {
    THLStartupInputs inputs = HLProgramStartupInputs();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        inputs.WorkAreaHeight = screen->availableGeometry().height();
    return inputs;
}

void HLSetMainForm(QWidget* form) {
    gMainForm = form;
}
QWidget* HLMainForm() {
    return gMainForm.data();
}

QWidget* HLGetOwnerForm(QWidget* form, QWidget* fallback) {
    QWidget* result = nullptr;
    if (!form && !fallback) {
        QWidget* active = QApplication::activeWindow();
        result = active && active->isVisible() ? active : nullptr;
    } else if (form && form->isVisible())
        result = form;
    else if (fallback && fallback->isVisible())
        result = fallback;
    if (result && HLFormClassName(result) == "TFrmSplash") result = gMainForm.data();
    return result;
}

void MoveFormOnMonitor(QWidget* form) {
    const THLRect placed = HLKeepOnArea(HLRectOf(form->frameGeometry()), HLRectOf(HLWorkAreaOf(form)));
    form->move(placed.Left, placed.Top);
}

void CenterFormOnForm(QWidget* form, const QWidget* other) {
    if (!form) return;
    if (other && other != form) {
        const THLRect r = HLCenterOver(HLRectOf(form->frameGeometry()), HLRectOf(other->frameGeometry()));
        form->move(r.Left, r.Top);
    }
    MoveFormOnMonitor(form);
}

void CenterOnWorkArea(QWidget* form, const QWidget* reference) {
    const THLRect r = HLCenterOnWorkArea(HLRectOf(form->frameGeometry()), HLRectOf(HLWorkAreaOf(reference)));
    form->move(r.Left, r.Top);
}

void CenterFormOnOwner(QWidget* form, QWidget* owner) {
    if (!form || owner == form) return;
    QWidget* active = QApplication::activeWindow();
    if (!owner || (active && HLIsSmallToolWindow(HLFormClassName(active))))
        CenterOnWorkArea(form, active ? active : form);
    else if (owner->isVisible())
        CenterFormOnForm(form, owner);
    else
        CenterOnWorkArea(form, owner);
    MoveFormOnMonitor(form);
}

void HLKeepFormOnScreen(QWidget* form, bool keepFormsOnScreen) {
    if (form && keepFormsOnScreen) MoveFormOnMonitor(form);
}

void HLReadFormPosition(QWidget* form, std::string section, bool makeVisible, bool position) {
    if (!form) return;
    const THLGeometryStore store;
    if (section.empty()) section = DefaultSection(form, store);
    const THLRect area = HLRectOf(HLWorkAreaOf(form));
    const THLRect current = HLRectOf(form->geometry());
    THLRect place = current;
    if (position) {
        QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
        if (owner && HLIsSmallToolWindow(HLFormClassName(owner)))
            place = HLCenterOnWorkArea(current, HLRectOf(HLWorkAreaOf(owner)));
        else if (owner)
            place = HLCenterOver(current, HLRectOf(owner->geometry()));
        else {
            QWidget* active = QApplication::activeWindow();
            place = HLKeepOnArea(HLCenterOver(current, active ? HLRectOf(active->geometry()) : area), area);
        }
    }
    const THLFormGeometry g =
        HLReadFormGeometry(store, section, {current, StateOf(form)}, Sizeable(form), area, position, place);
    form->setGeometry(HLQRect(g.Rect));
    ApplyState(form, g.WindowState);
    if (makeVisible) CenterFormOnOwner(form, QApplication::activeWindow());
    // A place stored on a monitor that is gone is pulled back when the user asks for it.
    HLKeepFormOnScreen(form, HLFormLookSettings() && HLFormLookSettings()->KeepFormsOnScreen);
}

void HLWriteFormPosition(QWidget* form, std::string section, bool position) {
    if (!form) return;
    const THLGeometryStore store;
    if (section.empty()) section = DefaultSection(form, store);
    const QRect normal = form->isMaximized() ? form->normalGeometry() : form->geometry();
    HLWriteFormGeometry(store, section, {HLRectOf(normal), StateOf(form)}, Sizeable(form), position);
}

void RestoreFormPlacement(QWidget* form, bool makeVisible) {
    const std::string n = HLFormClassName(form);
    const auto read = [&n](const std::string& key, int fallback) {
        return static_cast<int>(ReadRegistryValue("Forms", n + key, TypedSettingValue(fallback)).AsInteger());
    };
    QRect r = form->geometry();
    r.moveTo(read("_left", r.x()), read("_top", r.y()));
    if (Sizeable(form)) r.setSize(QSize(read("_width", r.width()), read("_height", r.height())));
    form->setGeometry(r);
    if (form != gMainForm) ApplyState(form, read("WindowState", 0));
    if (makeVisible) MoveFormOnMonitor(form);
}

void SaveFormPlacement(QWidget* form) {
    const std::string n = HLFormClassName(form);
    const auto write = [&n](const std::string& key, int value) {
        WriteRegistryValue("Forms", n + key, TypedSettingValue(value));
    };
    const QRect r = form->geometry();
    write("_left", r.x());
    write("_top", r.y());
    if (Sizeable(form) && !form->isMaximized()) {
        write("_width", r.width());
        write("_height", r.height());
    }
    if (form != gMainForm) write("WindowState", StateOf(form));
}

void HLPlaceMainWindows() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    const THLRect area = HLRectOf(primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768));
    const THLRect monitor = HLRectOf(primary ? primary->geometry() : QRect(0, 0, 1024, 768));
    // The windows the favourites and the reports are placed by: the last of each class found.
    const auto find = [](const char* className) -> QWidget* {
        QWidget* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (SameText(HLFormClassName(w), className)) found = w;
        return found;
    };
    static const char* const order[] = {
        "TfrmTimepanel",   "TfrmToDoList",   "TfrmFavorites",      "TfrmProjectmanager",  "TfrmClientmanager",
        "TfrmToDoManager", "TfrmCTImanager", "TfrmInvoicemanager", "TfrmDocumentManager", "TfrmProjectItemManager",
        "TfrmStartCenter", "TfrmWTCenter",   "TfrmReporting",      "TfrmWTPunchClock"};
    for (const char* className : order) {
        QWidget* form = find(className);
        if (!form) continue;
        QWidget* reference = nullptr;
        if (SameText(className, "TfrmFavorites")) {
            reference = find("TfrmToDoList");
            if (reference && !reference->isVisible()) reference = nullptr;
        } else if (SameText(className, "TfrmReporting")) {
            reference = find("TfrmProjectmanager");
        }
        const THLRect previous = reference ? HLRectOf(reference->frameGeometry()) : THLRect{};
        THLRect placed;
        if (!HLMainWindowPlace(className, area, monitor, HLRectOf(form->frameGeometry()),
                               reference ? &previous : nullptr, placed))
            continue;
        // The sizes are the window's outer ones.
        const int frameWidth = form->frameGeometry().width() - form->width();
        const int frameHeight = form->frameGeometry().height() - form->height();
        form->resize(placed.Width - frameWidth, placed.Height - frameHeight);
        form->move(placed.Left, placed.Top);
        form->update();
    }
}

namespace {

int DpiOf(const QScreen* screen) {
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

} // namespace

QWidget* GetOwningForm(const QWidget* control) {
    if (!control) return nullptr;
    QWidget* form = control->window();
    // A hint window is a window of its own: it belongs to its owner's form.
    if (qobject_cast<const TqdHintwindow*>(form) && form->parentWidget()) return form->parentWidget()->window();
    return form;
}

void CenterFormOnOwnerMonitor(QWidget* form) {
    if (!form) return;
    QWidget* owner = form->parentWidget();
    CenterOnWorkArea(form, owner ? owner->window() : nullptr);
}

void InitFormPosition(QWidget* form) {
    if (!form) return;
    QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    if (!form->isVisible()) {
        if (owner && owner->isVisible()) {
            if (HLIsSmallToolWindow(HLFormClassName(owner)))
                CenterFormOnOwnerMonitor(form);
            else
                CenterFormOnForm(form, owner);
        } else {
            CenterOnWorkArea(form, QApplication::activeWindow());
        }
    }
    const QScreen* nearest = QGuiApplication::screenAt(QCursor::pos());
    if (!nearest) nearest = form->screen();
    if (nearest) {
        const THLRect r = HLKeepOnArea(HLRectOf(form->frameGeometry()), HLRectOf(nearest->availableGeometry()));
        form->move(r.Left, r.Top);
    }
}

int GetControlDPI(const QWidget* control) {
    const QWidget* form = GetOwningForm(control);
    return DpiOf(form ? form->screen() : QGuiApplication::primaryScreen());
}

int GetFormDPI(const QWidget* form) {
    return GetControlDPI(form);
}

int ScaleToFormMonitor(int value, const QWidget* form) {
    return HLScaleToDpi(value, GetFormDPI(form));
}

int ScaleToMonitor(int value, const QScreen* monitor) {
    const int dpi = DpiOf(monitor);
    return HLScaleToDpi(value, dpi != 96 || !monitor ? dpi : DpiOf(QGuiApplication::primaryScreen()));
}

bool IsScreenAtNormalDPI() {
    return DpiOf(QGuiApplication::primaryScreen()) == 96;
}

bool IsFormAtNormalDPI(const QWidget* form) {
    return form && form->screen() && DpiOf(form->screen()) == 96;
}

bool IsControlAtNormalDPI(const QWidget* control) {
    return IsFormAtNormalDPI(GetOwningForm(control));
}

void SuspendRedraw(QWidget* window) {
    if (!window) window = HLMainForm();
    if (window) window->setUpdatesEnabled(false);
}

void ResumeRedraw(QWidget* window, bool erase) {
    if (!window) window = HLMainForm();
    if (!window) return;
    window->setUpdatesEnabled(true);
    if (erase)
        window->repaint(); // at once, background first
    else
        window->update();
}

void SuspendFormRedraw(QWidget* control) {
    QWidget* form = GetOwningForm(control);
    if (form && form->isVisible()) SuspendRedraw(form);
}

void ResumeFormRedraw(QWidget* control) {
    QWidget* form = GetOwningForm(control);
    if (form && form->isVisible()) ResumeRedraw(form);
}

int ScaleByControlDPI(int value, const QWidget* control, bool alsoSmall) {
    return HLScaleByDpi(value, GetControlDPI(control), alsoSmall);
}

int UnscaleByControlDPI(int value, const QWidget* control) {
    return HLUnscaleByDpi(value, GetControlDPI(control));
}

void BeginWaitCursor() {
    WaitCounter().Begin();
}
void EndWaitCursor() {
    WaitCounter().End();
}
void ResetWaitCursor() {
    WaitCounter().Reset();
}
int WaitCursorCount() {
    return WaitCounter().Count();
}

void EnableControlAndChildren(QWidget* control, bool enable) {
    if (!control) return;
    // The control itself first (for a window this takes or gives back its input), then its children.
    control->setEnabled(enable);
    EnableChildControls(control, enable);
}

void EnableChildControls(QWidget* control, bool enable) {
    if (!control) return;
    for (QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Plain containers are only descended into; the record-info panel and the product header are set.
        const bool container =
            (qobject_cast<QFrame*>(child) && !qobject_cast<TqdHLObjectInfoCreated*>(child) &&
             !qobject_cast<TqdHLWizardHeader*>(child) && child->metaObject() == &QFrame::staticMetaObject) ||
            qobject_cast<QGroupBox*>(child) || qobject_cast<QScrollArea*>(child) ||
            qobject_cast<QStackedWidget*>(child) || child->metaObject() == &QWidget::staticMetaObject;
        if (container)
            EnableChildControls(child, enable);
        else
            child->setEnabled(enable);
    }
}

// Qt's own tests already take the parents into account.
bool IsEnabledWithParents(const QWidget* control) {
    return control && control->isEnabled();
}

bool IsVisibleWithParents(const QWidget* control) {
    return control && control->isVisible();
}

void TrySetFocus(QWidget* control) {
    if (control && control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus();
}

bool IsShiftPressed() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool IsCtrlOnlyPressed() {
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    return m.testFlag(Qt::ControlModifier) && !m.testFlag(Qt::ShiftModifier);
}

namespace {
// Watches for Escape (in the window, when one is given) while events are handled; once it came, the key presses
// after it are dropped too.
class TEscapeFilter : public QObject {
public:
    explicit TEscapeFilter(const QWidget* window = nullptr) : fWindow(window ? window->window() : nullptr) {}
    bool Pressed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
        if (Pressed) return true;
        const auto* widget = qobject_cast<const QWidget*>(watched);
        const bool inWindow = !fWindow || (widget && widget->window() == fWindow);
        if (type == QEvent::KeyPress && inWindow && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Pressed = true;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QWidget* fWindow;
};
} // namespace

bool IsEscapePressed(const QWidget* window) {
    TEscapeFilter filter(window);
    QApplication::instance()->installEventFilter(&filter);
    QApplication::processEvents();
    QApplication::instance()->removeEventFilter(&filter);
    return filter.Pressed;
}

bool WaitWithMessages(int milliseconds) {
    TEscapeFilter filter;
    QApplication::instance()->installEventFilter(&filter);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds && !filter.Pressed) {
        QApplication::processEvents(QEventLoop::AllEvents, 100);
        if (timer.elapsed() < milliseconds)
            QThread::msleep(static_cast<unsigned long>(std::min<qint64>(10, milliseconds - timer.elapsed())));
    }
    QApplication::instance()->removeEventFilter(&filter);
    return !filter.Pressed;
}

} // namespace hl
