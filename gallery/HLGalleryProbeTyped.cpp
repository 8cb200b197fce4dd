// The typed values of a dialog: every field of a value kind found in the dialog's widget tree (numbers, amounts,
// percentages, dates, times of day, durations) gets the inputs of its kind, typed key by key into the focused field
// and left by Tab, as a user does it.
#include "gallery/HLGalleryProbes.h"

#include "core/qdHLDialogsExtHeadless.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/qdEditRules.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace hl {

namespace {

// Answers every box with its default and keeps its text.
class TTypedAnswers : public THLHeadlessDialogInteraction {
public:
    std::vector<std::string> Texts;
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        Texts.push_back(dialog.Instruction + " " + dialog.Content);
        return THLHeadlessDialogInteraction::ExecuteTaskDialog(dialog);
    }
};

enum TKind { kNumber, kDate, kTime, kDuration };

const std::vector<std::string>& Inputs(TKind kind) {
    static const std::vector<std::string> number = {"1.200,50", "2,5 %", "95 €", "-5", "", "12345678901234567890",
                                                    "12.5",     "abc"};
    static const std::vector<std::string> date = {"31.04.2024", "29.02.2023", "", "1.4.", "12.05.2026", "31042024"};
    static const std::vector<std::string> time = {"25:70", "2570", "", "08:15"};
    static const std::vector<std::string> duration = {"1.200,50", "30 min", "-30", "", "99999999999", "25:70"};
    switch (kind) {
    case kNumber:
        return number;
    case kDate:
        return date;
    case kTime:
        return time;
    case kDuration:
        return duration;
    }
    return number;
}

// The kind of a field that reads a typed value; false for any other widget.
bool KindOf(const QWidget* w, TKind& kind) {
    if (!dynamic_cast<const THLTypedInput*>(w)) return false;
    if (qobject_cast<const THLPickDate*>(w)) {
        kind = kDate;
    } else if (const auto* e = qobject_cast<const TqdHLDateTimeEdit*>(w)) {
        kind = e->DataType() == dtTime ? kTime : kDate;
    } else if (qobject_cast<const TqdHLEditDuration*>(w)) {
        kind = kDuration;
    } else {
        kind = kNumber;
    }
    return true;
}

// The edit a field's text is in.
QLineEdit* EditOf(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e;
    return w->findChild<QLineEdit*>();
}

bool Inside(const QWidget* w, const QWidget* field) {
    return w && (w == field || field->isAncestorOf(w));
}

std::string NameOf(const QWidget* w) {
    std::string name = w->metaObject()->className();
    if (!w->objectName().isEmpty()) name += " " + w->objectName().toStdString();
    return name;
}

} // namespace

int HLGalleryProbeTyped(const THLGalleryEntry& entry) {
    std::unique_ptr<QWidget> widget(entry.Make());
    auto* dialog = qobject_cast<QDialog*>(widget.get());
    if (!dialog) return 0;
    if (!entry.Size.isEmpty()) dialog->resize(entry.Size);
    const std::shared_ptr<THLDialogInteraction> before = HLDialogInteraction();
    auto answers = std::make_shared<TTypedAnswers>();
    HLSetDialogInteraction(answers);
    dialog->show();
    dialog->activateWindow();
    int findings = 0;
    const auto finding = [&](const std::string& text) {
        std::fprintf(stderr, "hl_gallery: %s: %s\n", entry.Name.c_str(), text.c_str());
        ++findings;
    };
    // Fields may come and go while values are typed (a list filled again): each is looked at while it lives.
    std::vector<QPointer<QWidget>> fields;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        TKind kind = kNumber;
        if (KindOf(w, kind)) fields.emplace_back(w);
    }
    if (!fields.empty() && !QTest::qWaitForWindowActive(dialog)) finding("the dialog does not become active");
    for (const QPointer<QWidget>& field : fields) {
        if (!field) continue;
        TKind kind = kNumber;
        QLineEdit* edit = EditOf(field);
        if (!KindOf(field, kind) || !edit || !field->isVisibleTo(dialog) || !field->isEnabled() || edit->isReadOnly())
            continue;
        if (!(field->focusPolicy() & Qt::TabFocus)) continue;
        const auto* typedInput = dynamic_cast<const THLTypedInput*>(field.data());
        const QString original = edit->text();
        auto* pickDate = qobject_cast<THLPickDate*>(field);
        const TDateTime originalDate = pickDate ? pickDate->Date() : 0;
        for (const std::string& typed : Inputs(kind)) {
            if (!field) break;
            const std::string where = NameOf(field) + " \"" + typed + "\"";
            field->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!Inside(QApplication::focusWidget(), field)) break; // a field the dialog keeps from the focus
            if (auto* date = qobject_cast<THLPickDate*>(field))
                date->setSelectedSection(QDateTimeEdit::DaySection);
            else
                edit->selectAll();
            if (typed.empty() && !qobject_cast<THLPickDate*>(field))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            for (const QChar c : QString::fromStdString(typed)) {
                const char ascii = c.toLatin1();
                const Qt::Key key = c.unicode() < 128 && std::isalnum(static_cast<unsigned char>(ascii))
                                        ? static_cast<Qt::Key>(c.toUpper().unicode())
                                        : Qt::Key_unknown;
                QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), key, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), key, QString(c), Qt::NoModifier);
            }
            const std::size_t shownBefore = answers->Texts.size();
            const QString typedText = edit->text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            const std::string error = typedInput->InputError();
            if (std::getenv("HL_GALLERY_TRACE"))
                std::fprintf(stderr, "  %s -> \"%s\" %s\n", where.c_str(), edit->text().toStdString().c_str(),
                             error.c_str());
            if (!error.empty()) {
                // Refused: answered with the text kept, the focus back in the field, and no save goes on.
                if (answers->Texts.size() == shownBefore) finding(where + ": not answered when left (" + error + ")");
                if (!Inside(QApplication::focusWidget(), field)) finding(where + ": the focus did not come back");
                if (edit->text() != typedText) finding(where + ": the text was not kept");
                if (HLCheckTypedInput(dialog)) finding(where + ": a save would go on");
            } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) {
                // Taken: the value is the one typed.
                double value = 0;
                const auto* decimal = qobject_cast<const QDoubleSpinBox*>(spin);
                const auto* whole = qobject_cast<const QSpinBox*>(spin);
                if (!decimal && !whole) continue;
                const QString clean = decimal ? decimal->cleanText() : whole->cleanText();
                const bool reads = HLReadNumberText(clean.toStdString(), value);
                const double stored = decimal ? decimal->value() : whole->value();
                if (!reads || std::fabs(stored - value) > 1e-9)
                    finding(where + ": shows \"" + clean.toStdString() + "\" but holds " + std::to_string(stored));
            } else if (auto* duration = qobject_cast<TqdHLEditDuration*>(field)) {
                std::int64_t minutes = 0;
                if (HLReadDurationText(typed, 0, minutes) && !typed.empty() && duration->MinutesTotal() == 0 &&
                    minutes != 0)
                    finding(where + ": read as 0 minutes");
            }
            // The field as it was, for the next input.
            field->setFocus(Qt::OtherFocusReason);
            if (pickDate) {
                pickDate->SetDate(originalDate);
                continue;
            }
            edit->setText(original);
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) spin->interpretText();
        }
    }
    dialog->hide(); // the fields are left while the dialog is whole, as closing it does
    QApplication::processEvents();
    HLSetDialogInteraction(before);
    return findings;
}

} // namespace hl
