// The typed values of a dialog: every field of a value kind found in the dialog's widget tree (numbers, amounts,
// percentages, dates, times of day, durations) gets the inputs of its kind, typed key by key into the focused field
// and left by Tab, as a user does it; then, in a dialog opened anew for each input, the text is saved by Ctrl+Enter
// and the database read back: a value taken is in the rows written, a text refused wrote no row.
#include "gallery/HLGalleryProbes.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsTypedTexts.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"

#include "core/qdHLDialogsExtHeadless.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/qdEditRules.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hl {

namespace {

// Answers every box with its default and keeps its text; of a question that offers a choice among its own buttons
// also the caption.
class TTypedAnswers : public THLHeadlessDialogInteraction {
public:
    std::vector<std::string> Texts, Choices;
    int ExecuteTaskDialog(TqdTaskDialog& dialog) override {
        Texts.push_back(dialog.Instruction + " " + dialog.Content);
        if (dialog.CustomButtons.size() > 1) Choices.push_back(dialog.Instruction);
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

// The rows of every table of the program's database, each a line of its cells.
using TRows = std::multiset<std::string>;
std::map<std::string, TRows> DatabaseRows() {
    std::map<std::string, TRows> rows;
    if (!adcMain) return rows;
    try {
        std::vector<std::string> tables;
        for (THLDBQueryPtr q = HLDBOpenSql("select name from sqlite_master where type = 'table'", adcMain, true);
             q && !q->Eof(); q->Next())
            tables.push_back(q->Fields(0).AsString());
        for (const std::string& table : tables) {
            TRows& of = rows[table];
            for (THLDBQueryPtr q = HLDBOpenSql("select * from \"" + table + "\"", adcMain, true); q && !q->Eof();
                 q->Next()) {
                std::string line;
                for (int i = 0; i < q->FieldCount(); ++i) line += q->Fields(i).AsString() + '\x1f';
                of.insert(line);
            }
        }
    } catch (const std::exception&) {
        // a database that cannot be read has no rows to compare
    }
    return rows;
}

// The cells of the rows written between the two readings.
std::vector<std::string> WrittenCells(const std::map<std::string, TRows>& before,
                                      const std::map<std::string, TRows>& after) {
    std::vector<std::string> cells;
    for (const auto& [table, rows] : after) {
        const auto old = before.find(table);
        for (const std::string& row : rows) {
            if (old != before.end() && old->second.count(row) >= rows.count(row)) continue;
            std::size_t start = 0;
            for (std::size_t end = row.find('\x1f'); end != std::string::npos; end = row.find('\x1f', start)) {
                cells.push_back(row.substr(start, end - start));
                start = end + 1;
            }
        }
    }
    return cells;
}

// The value a field took, in the kind it is of: a number, a date, a time of day or minutes.
struct TTaken {
    TKind Kind = kNumber;
    double Number = 0;   // a number, the minutes of a duration
    TDateTime Value = 0; // a date, a time of day
};

// The value the field holds after it took a text, read as its kind; false for an empty text (no value to find).
bool TakenValue(QWidget* field, TKind kind, const std::string& typed, TTaken& taken) {
    if (typed.empty()) return false;
    taken.Kind = kind;
    if (auto* pick = qobject_cast<THLPickDate*>(field)) {
        taken.Value = pick->Date();
        return taken.Value > 0;
    }
    if (auto* edit = qobject_cast<TqdHLDateTimeEdit*>(field)) {
        taken.Value = kind == kTime ? TimeOf(edit->TimeValue()) : DateOf(edit->DateValue());
        return kind == kTime || taken.Value > 0;
    }
    if (auto* duration = qobject_cast<TqdHLEditDuration*>(field)) {
        taken.Number = duration->MinutesTotal();
        return taken.Number != 0;
    }
    if (const auto* decimal = qobject_cast<const QDoubleSpinBox*>(field)) {
        taken.Number = decimal->value();
        return true;
    }
    if (const auto* whole = qobject_cast<const QSpinBox*>(field)) {
        taken.Number = whole->value();
        return true;
    }
    return false;
}

bool Near(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
}

// A stored date-time as its text reads: in the user's form ("06.03.2024 12:30", "06.03.2024") or as
// "yyyy-mm-dd[ hh:nn[:ss]]".
bool StoredDateTime(const std::string& cell, TDateTime& value) {
    if (TryStrToDateTime(cell, value) || TryStrToDate(cell, value)) return true;
    int y = 0, m = 0, d = 0, h = 0, n = 0, sec = 0, used = 0;
    if (std::sscanf(cell.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &used) != 3 || used != 10) return false;
    if (cell.size() > 10) std::sscanf(cell.c_str() + 11, "%2d:%2d:%2d", &h, &n, &sec);
    return TryEncodeDateTime(y, m, d, h, n, sec, 0, value);
}

// A stored number as its text reads: "1200.5" or in the user's form ("1200,5").
bool StoredNumber(const std::string& cell, double& value) {
    if (cell.empty()) return false;
    char* end = nullptr;
    value = std::strtod(cell.c_str(), &end);
    return (end && *end == 0) || HLReadNumberText(cell, value);
}

// Whether a stored cell holds the value taken, in one of the forms values are stored in: a number as it is, in
// cents or in ten-thousandths, a percentage also as a fraction, hours also in minutes; a duration in minutes, hours,
// seconds or as a fraction of a day (a date-time); a date or a time of day as a date-time text or a date-time number.
bool CellHolds(const std::string& cell, const TTaken& taken) {
    double x = 0;
    const bool number = StoredNumber(cell, x);
    TDateTime stamp = 0;
    const bool dateTime = !number && StoredDateTime(cell, stamp);
    if (!number && !dateTime) return false;
    const double v = number ? x : stamp;
    const auto minutesOf = [](double days) { return std::round(days * 1440.0); };
    switch (taken.Kind) {
    case kNumber: {
        const double n = taken.Number;
        return number && (Near(x, n) || Near(x, n * 100) || Near(x, n * 10000) || Near(x, n / 100) || Near(x, n * 60));
    }
    case kDuration: {
        const double m = taken.Number;
        return (number && (Near(x, m) || Near(x, m / 60) || Near(x, m * 60))) || Near(minutesOf(v), m);
    }
    case kDate:
        return std::floor(v) == std::floor(taken.Value);
    case kTime:
        return minutesOf(v - std::floor(v)) == minutesOf(taken.Value);
    }
    return false;
}

// Types the text key by key into the focused field over its text (a date over its day; without an edit, after
// what it holds), as a keyboard does; an empty text deletes the field's.
void TypeInto(QWidget* field, QLineEdit* edit, const std::string& typed) {
    if (auto* date = qobject_cast<THLPickDate*>(field))
        date->setSelectedSection(QDateTimeEdit::DaySection);
    else if (edit)
        edit->selectAll();
    if (typed.empty() && edit && !qobject_cast<THLPickDate*>(field))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    for (const QChar c : QString::fromStdString(typed)) {
        const char ascii = c.toLatin1();
        const Qt::Key key = c.unicode() < 128 && std::isalnum(static_cast<unsigned char>(ascii))
                                ? static_cast<Qt::Key>(c.toUpper().unicode())
                                : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), key, QString(c), Qt::NoModifier);
    }
}

// The fields of a value kind a user can type into, in the order of the widget tree.
std::vector<QWidget*> TypedFields(QDialog& dialog) {
    std::vector<QWidget*> fields;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        TKind kind = kNumber;
        if (!KindOf(w, kind)) continue;
        QLineEdit* edit = EditOf(w);
        if (!edit || !w->isVisibleTo(&dialog) || !w->isEnabled() || edit->isReadOnly()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        fields.push_back(w);
    }
    return fields;
}

// Each input typed into the field of that place in a dialog opened anew and left by Tab, then saved by Ctrl+Enter: a
// value taken is found in the rows the save wrote, unless the save asked a question with its own buttons (then the
// rows hold what its answer chose, and the input is noted as answered); with a text refused the dialog stays open
// with the text kept, and the save wrote no row.
void SaveAndReadBack(const THLGalleryEntry& entry, const TTypedAnswers& answers,
                     const std::function<void(const std::string&)>& finding) {
    std::size_t count = 0;
    {
        std::unique_ptr<QWidget> widget(HLGalleryMake(entry));
        auto* dialog = qobject_cast<QDialog*>(widget.get());
        if (!dialog) return;
        dialog->show();
        QApplication::processEvents();
        count = TypedFields(*dialog).size();
        dialog->hide();
        QApplication::processEvents();
    }
    for (std::size_t place = 0; place < count; ++place) {
        TKind kind = kNumber;
        for (std::size_t input = 0;; ++input) {
            std::unique_ptr<QWidget> widget(HLGalleryMake(entry));
            auto* dialog = qobject_cast<QDialog*>(widget.get());
            if (!entry.Size.isEmpty()) dialog->resize(entry.Size);
            dialog->show();
            dialog->activateWindow();
            if (!QTest::qWaitForWindowActive(dialog)) break;
            const std::vector<QWidget*> fields = TypedFields(*dialog);
            if (place >= fields.size()) break;
            QPointer<QWidget> field = fields[place];
            KindOf(field, kind);
            if (input >= Inputs(kind).size()) break;
            const std::string& typed = Inputs(kind)[input];
            const std::string where = NameOf(field) + " \"" + typed + "\" saved";
            QLineEdit* edit = EditOf(field);
            field->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!Inside(QApplication::focusWidget(), field)) break;
            TypeInto(field, edit, typed);
            const QString typedText = edit->text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            const auto* typedInput = dynamic_cast<const THLTypedInput*>(field.data());
            const bool refused = !typedInput->InputError().empty();
            TTaken taken;
            const bool hasValue = !refused && TakenValue(field, kind, typed, taken);
            const std::map<std::string, TRows> before = DatabaseRows();
            const std::size_t choicesBefore = answers.Choices.size();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
            QApplication::processEvents();
            const bool saved = !dialog->isVisible() || dialog->result() == QDialog::Accepted;
            const std::vector<std::string> cells = WrittenCells(before, DatabaseRows());
            if (std::getenv("HL_GALLERY_TRACE")) {
                std::fprintf(stderr, "  %s: %s, %zu cells written\n", where.c_str(), saved ? "saved" : "not saved",
                             cells.size());
                for (const std::string& cell : cells) std::fprintf(stderr, "    [%s]\n", cell.c_str());
            }
            if (!refused) {
                // Taken and saved: the rows written hold the value as typed, or what the answer to the save's
                // question chose.
                if (answers.Choices.size() > choicesBefore) {
                    std::fprintf(stderr, "hl_gallery: %s: %s: asked \"%s\", stored as answered\n", entry.Name.c_str(),
                                 where.c_str(), answers.Choices.back().c_str());
                } else if (hasValue && !cells.empty() &&
                           std::none_of(cells.begin(), cells.end(),
                                        [&](const std::string& c) { return CellHolds(c, taken); }))
                    finding(where + ": the rows written do not hold the value typed");
                if (dialog->isVisible()) dialog->hide();
                QApplication::processEvents();
                continue;
            }
            if (saved) finding(where + ": the dialog saved a refused text");
            if (!cells.empty()) finding(where + ": a refused text stored rows");
            if (field && edit->text() != typedText) finding(where + ": the text was not kept");
            if (dialog->isVisible()) dialog->hide(); // the fields are left while the dialog is whole
            QApplication::processEvents();
        }
    }
}

// The inputs typed into every editable cell, of every kind a cell reads: a cell whose column reads no such value
// refuses it, one that reads text stores it as typed.
const std::vector<std::string>& CellInputs() {
    static const std::vector<std::string> inputs = {"1.200,50", "95 €", "-5",   "abc",   "12345678901234567890",
                                                    "12.5",     "1:30", "1;30", "x1:30", "31.04.2024",
                                                    "25:70"};
    return inputs;
}

// Whether a stored cell holds the text typed under any reading of it: as text, a number (without its unit), a date,
// a time of day or a duration.
bool CellHoldsTyped(const std::string& cell, const std::string& typed) {
    if (cell == typed) return true;
    std::string bare = typed;
    for (const std::string unit : {" €", "€", " %", "%", " Std.", " h"})
        if (bare.size() > unit.size() && bare.compare(bare.size() - unit.size(), unit.size(), unit) == 0)
            bare.resize(bare.size() - unit.size());
    TTaken taken;
    if (HLReadNumberText(bare, taken.Number)) {
        taken.Kind = kNumber;
        if (CellHolds(cell, taken)) return true;
    }
    if (HLReadDateText(typed, taken.Value)) {
        taken.Kind = kDate;
        if (CellHolds(cell, taken)) return true;
    }
    if (HLReadTimeText(typed, taken.Value)) {
        taken.Kind = kTime;
        if (CellHolds(cell, taken)) return true;
    }
    for (const int borderline : {0, -1}) {
        std::int64_t minutes = 0;
        if (!HLReadDurationText(typed, borderline, minutes)) continue;
        taken.Kind = kDuration;
        taken.Number = static_cast<double>(minutes);
        if (CellHolds(cell, taken)) return true;
    }
    return false;
}

// The views of the window with a cell a user can edit, in the order of the widget tree.
std::vector<QAbstractItemView*> EditableViews(QWidget& window) {
    std::vector<QAbstractItemView*> views;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!view->isVisibleTo(&window) || !view->isEnabled() || !view->model()) continue;
        if (qobject_cast<const QComboBox*>(view->parentWidget())) continue; // a drop-down's list
        views.push_back(view);
    }
    return views;
}

// The first rows of a view in the order shown, the rows of its groups among them.
std::vector<QModelIndex> FirstRows(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex()) {
    std::vector<QModelIndex> rows;
    for (int row = 0; row < model.rowCount(parent) && rows.size() < 20; ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        rows.push_back(index);
        for (const QModelIndex& child : FirstRows(model, index))
            if (rows.size() < 20) rows.push_back(child);
    }
    return rows;
}

// The editable cells of a view: for each column the user sees, the first of its rows shown that can be edited there.
std::vector<QModelIndex> EditableCells(QAbstractItemView& view) {
    std::vector<QModelIndex> cells;
    const QAbstractItemModel* model = view.model();
    const std::vector<QModelIndex> rows = FirstRows(*model);
    for (int column = 0; column < model->columnCount(); ++column)
        for (const QModelIndex& row : rows)
            if (const QModelIndex index = row.siblingAtColumn(column);
                (index.flags() & Qt::ItemIsEditable) && view.visualRect(index).width() > 0) {
                cells.push_back(index);
                break;
            }
    return cells;
}

// The place of a cell in its model: the rows from the top down to it, and its column.
struct TCellPlace {
    std::vector<int> Rows;
    int Column = 0;
};
TCellPlace PlaceOf(const QModelIndex& index) {
    TCellPlace place;
    place.Column = index.column();
    for (QModelIndex i = index; i.isValid(); i = i.parent()) place.Rows.insert(place.Rows.begin(), i.row());
    return place;
}
QModelIndex IndexAt(const QAbstractItemModel& model, const TCellPlace& place) {
    QModelIndex index;
    for (std::size_t i = 0; i < place.Rows.size(); ++i)
        index = model.index(place.Rows[i], i + 1 == place.Rows.size() ? place.Column : 0, index);
    return index;
}

// The edit of a cell editor open in the view, else none.
QLineEdit* OpenCellEditor(QAbstractItemView& view) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !view.viewport()->isAncestorOf(focus)) return nullptr;
    return EditOf(focus);
}

// The texts of the window's labels a user sees.
std::vector<QString> ShownLabels(QWidget& window) {
    std::vector<QString> texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisibleTo(&window) && !label->text().isEmpty()) texts.push_back(label->text());
    return texts;
}

// Whether the window shows an answer: a message box since `shownBefore`, or a label with a text it did not show
// before.
bool Answered(QWidget& window, const TTypedAnswers& answers, std::size_t shownBefore,
              const std::vector<QString>& labelsBefore) {
    if (answers.Texts.size() > shownBefore) return true;
    for (const QString& text : ShownLabels(window))
        if (std::find(labelsBefore.begin(), labelsBefore.end(), text) == labelsBefore.end()) return true;
    return false;
}

// An editable cell of a window: its view (the index among EditableViews) and its place.
struct TEditableCell {
    std::size_t View;
    TCellPlace Place;
};
// The editable cells of the entry's window, made once to find them.
std::vector<TEditableCell> EditableCellsOf(const THLGalleryEntry& entry) {
    std::vector<TEditableCell> cells;
    std::unique_ptr<QWidget> widget(HLGalleryMake(entry));
    if (!widget) return cells;
    widget->show();
    QApplication::processEvents();
    const std::vector<QAbstractItemView*> views = EditableViews(*widget);
    for (std::size_t v = 0; v < views.size(); ++v)
        for (const QModelIndex& index : EditableCells(*views[v])) cells.push_back({v, PlaceOf(index)});
    if (std::getenv("HL_GALLERY_TRACE"))
        std::fprintf(stderr, "  %zu views, %zu editable cells\n", views.size(), cells.size());
    widget->hide();
    QApplication::processEvents();
    return cells;
}

// Each input typed into each editable cell of the first row of every grid, in a window made anew, and committed
// by Enter: a cell that refuses it keeps the editor open with the text and the answer shown, and neither the cell
// nor the database changed; a cell that takes it, and the window's save (Ctrl+Enter) after it, wrote rows that
// hold the value as typed.
void SweepCellEditors(const THLGalleryEntry& entry, const TTypedAnswers& answers,
                      const std::function<void(const std::string&)>& finding) {
    for (const auto& [v, place] : EditableCellsOf(entry)) {
        for (const std::string& typed : CellInputs()) {
            std::unique_ptr<QWidget> widget(HLGalleryMake(entry));
            if (!entry.Size.isEmpty()) widget->resize(entry.Size);
            widget->show();
            widget->activateWindow();
            if (!QTest::qWaitForWindowActive(widget.get())) return;
            const std::vector<QAbstractItemView*> views = EditableViews(*widget);
            if (v >= views.size()) break;
            QAbstractItemView& view = *views[v];
            const QModelIndex index = IndexAt(*view.model(), place);
            const int column = place.Column;
            if (!(index.flags() & Qt::ItemIsEditable)) break;
            const QString header = view.model()->headerData(column, Qt::Horizontal).toString();
            const std::string where = NameOf(&view) + " cell \"" + header.toStdString() + "\" \"" + typed + "\"";
            view.setFocus(Qt::TabFocusReason);
            view.setCurrentIndex(index);
            QApplication::processEvents();
            const QString shown = index.data(Qt::DisplayRole).toString();
            const std::map<std::string, TRows> before = DatabaseRows();
            const std::size_t shownBefore = answers.Texts.size();
            const std::vector<QString> labelsBefore = ShownLabels(*widget);
            // The edit starts as a user starts it: the first key typed into the focused cell, else F2.
            TypeInto(&view, nullptr, typed.substr(0, 1));
            QApplication::processEvents();
            QLineEdit* edit = OpenCellEditor(view);
            if (edit) {
                TypeInto(edit, nullptr, typed.substr(1));
            } else {
                view.setCurrentIndex(index);
                QTest::keyClick(&view, Qt::Key_F2);
                QApplication::processEvents();
                edit = OpenCellEditor(view);
                if (!edit) break; // a cell edited by other means than typing (a check box, a list, a dialog)
                edit->selectAll();
                TypeInto(edit, nullptr, typed);
            }
            const QString typedText = edit->text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::qWait(10); // an editor opened again comes back after the events of the commit
            QApplication::processEvents();
            QLineEdit* again = OpenCellEditor(view);
            const std::vector<std::string> committed = WrittenCells(before, DatabaseRows());
            if (std::getenv("HL_GALLERY_TRACE"))
                std::fprintf(stderr, "  %s: %s, %zu cells written\n", where.c_str(), again ? "refused" : "taken",
                             committed.size());
            if (again) {
                if (again->text() != typedText)
                    finding(where + ": the editor lost the text (\"" + typedText.toStdString() + "\" shows \"" +
                            again->text().toStdString() + "\")");
                // A list drawn alone has no message line: the window that holds it shows the answer.
                if (qobject_cast<QDialog*>(widget.get()) && !Answered(*widget, answers, shownBefore, labelsBefore))
                    finding(where + ": refused without answer");
                if (!committed.empty()) finding(where + ": a refused text stored rows");
                if (IndexAt(*view.model(), place).data(Qt::DisplayRole).toString() != shown)
                    finding(where + ": a refused text changed the cell");
                widget->hide();
                QApplication::processEvents();
                continue;
            }
            // Taken: the cell shows the value typed (with or without its unit), and the rows written hold it.
            const QModelIndex taken = IndexAt(*view.model(), place);
            std::string cellShown = taken.data(Qt::DisplayRole).toString().toStdString();
            for (const std::string unit : {" €", " %", "%", " Std.", " h"})
                if (cellShown.size() > unit.size() &&
                    cellShown.compare(cellShown.size() - unit.size(), unit.size(), unit) == 0)
                    cellShown.resize(cellShown.size() - unit.size());
            if (!CellHoldsTyped(cellShown, typedText.toStdString()) &&
                !CellHoldsTyped(taken.data(Qt::EditRole).toString().toStdString(), typedText.toStdString()))
                finding(where + ": the cell shows \"" + cellShown + "\"");
            std::vector<std::string> written = committed;
            if (auto* dialog = qobject_cast<QDialog*>(widget.get())) {
                view.setFocus(Qt::OtherFocusReason);
                QTest::keyClick(&view, Qt::Key_Return, Qt::ControlModifier);
                QApplication::processEvents();
                if (dialog->isVisible()) dialog->accept(); // a window whose save has another key
                QApplication::processEvents();
                written = WrittenCells(before, DatabaseRows());
                if (dialog->isVisible()) dialog->hide();
            }
            if (!written.empty() && std::none_of(written.begin(), written.end(), [&](const std::string& c) {
                    return CellHoldsTyped(c, typedText.toStdString());
                }))
                finding(where + ": the rows written do not hold the value typed");
            widget->hide();
            QApplication::processEvents();
        }
    }
}

// The pick list open in a cell of the view: a choice of fixed entries that takes no typed text, else none.
QComboBox* OpenPickList(QAbstractItemView& view) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !view.viewport()->isAncestorOf(focus)) return nullptr;
    auto* combo = qobject_cast<QComboBox*>(focus);
    if (!combo) combo = focus->findChild<QComboBox*>();
    return combo && !combo->isEditable() && combo->count() > 0 ? combo : nullptr;
}

// The window made anew and shown, with the pick list of the cell opened by F2 (null: none opened there).
struct TPickListCell {
    std::unique_ptr<QWidget> Widget;
    QAbstractItemView* View = nullptr;
    QComboBox* PickList = nullptr;
};
TPickListCell OpenPickListCell(const THLGalleryEntry& entry, std::size_t v, const TCellPlace& place) {
    TPickListCell cell;
    cell.Widget.reset(HLGalleryMake(entry));
    if (!cell.Widget) return cell;
    if (!entry.Size.isEmpty()) cell.Widget->resize(entry.Size);
    cell.Widget->show();
    cell.Widget->activateWindow();
    if (!QTest::qWaitForWindowActive(cell.Widget.get())) return cell;
    const std::vector<QAbstractItemView*> views = EditableViews(*cell.Widget);
    if (v >= views.size()) return cell;
    cell.View = views[v];
    const QModelIndex index = IndexAt(*cell.View->model(), place);
    if (!(index.flags() & Qt::ItemIsEditable)) return cell;
    cell.View->setFocus(Qt::TabFocusReason);
    cell.View->setCurrentIndex(index);
    QTest::keyClick(cell.View, Qt::Key_F2);
    QApplication::processEvents();
    cell.PickList = OpenPickList(*cell.View);
    return cell;
}

// The cells edited by a pick list: each of their entries (the first eight) chosen by the keys (its text typed, else
// Home and Down) and taken by Enter. The cell then shows the entry chosen; a dialog saves by Ctrl+Enter, and where rows
// were written the window made anew shows the entry in that cell, as read back from them.
void SweepPickListCells(const THLGalleryEntry& entry, const TTypedAnswers& answers,
                        const std::function<void(const std::string&)>& finding) {
    for (const auto& [v, place] : EditableCellsOf(entry)) {
        std::vector<QString> entries;
        {
            TPickListCell probe = OpenPickListCell(entry, v, place);
            if (!probe.PickList) continue; // typed into (swept above), or edited by other means
            for (int i = 0; i < probe.PickList->count() && i < 8; ++i) entries.push_back(probe.PickList->itemText(i));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            probe.Widget->hide();
            QApplication::processEvents();
        }
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            const std::map<std::string, TRows> before = DatabaseRows();
            const std::size_t shownBefore = answers.Texts.size();
            TPickListCell cell = OpenPickListCell(entry, v, place);
            if (!cell.PickList) {
                finding("the pick list of a cell did not open again");
                break;
            }
            const QString header = cell.View->model()->headerData(place.Column, Qt::Horizontal).toString();
            const std::string where = NameOf(cell.View) + " cell \"" + header.toStdString() + "\" entry \"" +
                                      entries[static_cast<std::size_t>(i)].toStdString() + "\"";
            const std::vector<QString> labelsBefore = ShownLabels(*cell.Widget);
            // The entry's text typed finds it; where it does not (a text another entry begins with), Down steps
            // to it, in a list whose Down is not the grid's.
            QTest::keyClick(cell.PickList, Qt::Key_Home);
            if (i > 0) TypeInto(cell.PickList, nullptr, entries[static_cast<std::size_t>(i)].toStdString());
            for (int step = 0;
                 step < i && OpenPickList(*cell.View) == cell.PickList && cell.PickList->currentIndex() != i; ++step) {
                if (step == 0) QTest::keyClick(cell.PickList, Qt::Key_Home);
                QTest::keyClick(cell.PickList, Qt::Key_Down);
            }
            if (OpenPickList(*cell.View) != cell.PickList || cell.PickList->currentIndex() != i) {
                finding(where + ": the keys do not reach the entry");
                continue;
            }
            QTest::keyClick(cell.PickList, Qt::Key_Return);
            QTest::qWait(10);
            QApplication::processEvents();
            const bool refused = OpenPickList(*cell.View) != nullptr;
            if (std::getenv("HL_GALLERY_TRACE"))
                std::fprintf(stderr, "  %s: %s\n", where.c_str(), refused ? "refused" : "taken");
            if (refused) {
                if (qobject_cast<QDialog*>(cell.Widget.get()) &&
                    !Answered(*cell.Widget, answers, shownBefore, labelsBefore))
                    finding(where + ": refused without answer");
                continue;
            }
            const QString shown = IndexAt(*cell.View->model(), place).data(Qt::DisplayRole).toString();
            if (shown != entries[static_cast<std::size_t>(i)])
                finding(where + ": the cell shows \"" + shown.toStdString() + "\"");
            if (auto* dialog = qobject_cast<QDialog*>(cell.Widget.get())) {
                cell.View->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(cell.View, Qt::Key_Return, Qt::ControlModifier);
                QApplication::processEvents();
                if (dialog->isVisible()) dialog->accept();
                QApplication::processEvents();
                if (dialog->isVisible()) dialog->hide();
            }
            cell.Widget->hide();
            QApplication::processEvents();
            if (WrittenCells(before, DatabaseRows()).empty()) continue;
            // Read back: the window made anew shows the entry chosen in that cell.
            std::unique_ptr<QWidget> again(HLGalleryMake(entry));
            if (!entry.Size.isEmpty()) again->resize(entry.Size);
            again->show();
            QApplication::processEvents();
            const std::vector<QAbstractItemView*> views = EditableViews(*again);
            const QString read =
                v < views.size() ? IndexAt(*views[v]->model(), place).data(Qt::DisplayRole).toString() : QString();
            if (read != entries[static_cast<std::size_t>(i)])
                finding(where + ": read back, the cell shows \"" + read.toStdString() + "\"");
            again->hide();
            QApplication::processEvents();
        }
    }
}

} // namespace

int HLGalleryProbeTyped(const THLGalleryEntry& entry) {
    const std::shared_ptr<THLDialogInteraction> before = HLDialogInteraction();
    auto answers = std::make_shared<TTypedAnswers>();
    HLSetDialogInteraction(answers);
    int findings = 0;
    const auto finding = [&](const std::string& text) {
        std::fprintf(stderr, "hl_gallery: %s: %s\n", entry.Name.c_str(), text.c_str());
        ++findings;
    };
    SweepCellEditors(entry, *answers, finding);
    SweepPickListCells(entry, *answers, finding);
    std::unique_ptr<QWidget> widget(entry.Make());
    auto* dialog = qobject_cast<QDialog*>(widget.get());
    if (!dialog) {
        HLSetDialogInteraction(before);
        return findings;
    }
    if (!entry.Size.isEmpty()) dialog->resize(entry.Size);
    dialog->show();
    dialog->activateWindow();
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
            TypeInto(field, edit, typed);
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
    widget.reset();
    SaveAndReadBack(entry, *answers, finding);
    HLSetDialogInteraction(before);
    return findings;
}

} // namespace hl
