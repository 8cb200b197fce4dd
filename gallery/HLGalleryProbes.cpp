// The checks of the gallery's entries driven by keys: the entry is built, shown and made the active window, and the
// keys go through the application to the focused widget as a user's keys do.
#include "gallery/HLGalleryProbes.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hl {

namespace {

std::string NameOf(const QWidget* w) {
    std::string name = w->metaObject()->className();
    if (!w->objectName().isEmpty()) name += " " + w->objectName().toStdString();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) name += " \"" + b->text().toStdString() + "\"";
    return name;
}

bool TakesInput(const QWidget* w) {
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w)) return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(w)) return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

// The field a focused widget belongs to: the editor inside a combo or spin box stands for its owner.
const QWidget* FieldOf(const QWidget* w) {
    for (const QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)) return p;
    return w;
}

// The fields a user can reach with Tab: shown, enabled, taking input and the focus by Tab, none inside another field.
std::vector<const QWidget*> Fields(const QDialog& dialog) {
    std::vector<const QWidget*> fields;
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&dialog) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || !TakesInput(w))
            continue;
        if (FieldOf(w) != w) continue;
        fields.push_back(w);
    }
    return fields;
}

} // namespace

int HLGalleryProbeTabs(const THLGalleryEntry& entry) {
    std::unique_ptr<QWidget> widget(entry.Make());
    auto* dialog = qobject_cast<QDialog*>(widget.get());
    if (!dialog) return 0;
    if (!entry.Size.isEmpty()) dialog->resize(entry.Size);
    dialog->show();
    QApplication::processEvents();
    int findings = 0;
    const auto finding = [&](const std::string& text) {
        std::fprintf(stderr, "hl_gallery: %s: %s\n", entry.Name.c_str(), text.c_str());
        ++findings;
    };
    // A memo that keeps Tab as text by design says so (an editor of statements, not a form field).
    const auto trap = [dialog](const QWidget* e, bool readOnly, bool tabMoves) {
        return e->isVisibleTo(dialog) && !readOnly && !tabMoves && !e->property("hlTabIsText").toBool();
    };
    for (const QPlainTextEdit* e : dialog->findChildren<QPlainTextEdit*>())
        if (trap(e, e->isReadOnly(), e->tabChangesFocus())) finding("Tab stays in the memo " + NameOf(e));
    for (const QTextEdit* e : dialog->findChildren<QTextEdit*>())
        if (trap(e, e->isReadOnly(), e->tabChangesFocus())) finding("Tab stays in the memo " + NameOf(e));

    const std::vector<const QWidget*> fields = Fields(*dialog);
    if (fields.empty()) return findings; // nothing to reach (a progress window)
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog)) {
        finding("the dialog does not become active");
        return findings;
    }
    QWidget* start = QApplication::focusWidget();
    if (!start || !dialog->isAncestorOf(start)) {
        const_cast<QWidget*>(fields.front())->setFocus(Qt::TabFocusReason);
        start = QApplication::focusWidget();
    }
    if (!start) {
        finding("no widget takes the focus");
        return findings;
    }
    // Tab until the focus is back at the start after it left it (a date field takes Tab for its sections first).
    std::set<const QWidget*> reached;
    const std::size_t steps = 3 * dialog->findChildren<QWidget*>().size() + 10;
    bool left = false;
    for (std::size_t i = 0; i < steps; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) break;
        reached.insert(FieldOf(focus));
        if (std::getenv("HL_GALLERY_TRACE")) std::fprintf(stderr, "  %s\n", NameOf(focus).c_str());
        QTest::keyClick(focus, Qt::Key_Tab);
        if (QApplication::focusWidget() != start)
            left = true;
        else if (left)
            break;
    }
    // A group of radio buttons is reached when Tab lands on one of them (the arrow keys move between them).
    const auto groupReached = [&](const QWidget* field) {
        const auto* radio = qobject_cast<const QRadioButton*>(field);
        if (!radio || !radio->autoExclusive()) return false;
        for (const QWidget* w : reached)
            if (qobject_cast<const QRadioButton*>(w) && w->parentWidget() == field->parentWidget()) return true;
        return false;
    };
    for (const QWidget* field : fields)
        if (!reached.contains(field) && !groupReached(field)) finding("Tab does not reach " + NameOf(field));
    return findings;
}

} // namespace hl
