// The typed values of a dialog: every field of a value kind found in the dialog's widget tree (numbers, amounts,
// percentages, dates, times of day, durations) gets the inputs of its kind, typed key by key into the focused field
// and left by Tab, as a user does it; then, in a dialog opened anew for each input, the text is saved by Ctrl+Enter
// and the database read back: a value taken is in the rows written, a text refused wrote no row. The cells of the
// grids are swept alike: typed into, chosen from their pick lists, or edited in the dialog they open (by F2, a double
// click or the button of their editor).
//
// What the sweep leaves out, and why: a cell its model does not let the user edit (a read-only column, a row kind
// without an editor) and every cell of a view no key or click edits (a read-only console); a check-box cell (a tick,
// no typed value); a colour dialog's fields other than its colour's name (the platform's picker); rows below the
// first twenty of a grid (the same editors as above them). An editable cell that opens no editor is a finding.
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
#include "ui/qdHLConnect.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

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
    // The input dialogs shown, and what types into the one shown (none: it ends with "OK", the text unchanged).
    std::vector<std::string> Inputs;
    std::function<bool(THLInputDialogRequest&)> Typing;
    bool ExecuteInputDialog(THLInputDialogRequest& request) override {
        Inputs.push_back(request.Caption + " " + request.Prompt);
        if (Typing) return Typing(request);
        return THLHeadlessDialogInteraction::ExecuteInputDialog(request);
    }
};

enum TKind { kNumber, kDate, kTime, kDuration };

const std::vector<std::string>& Inputs(TKind kind) {
    static const std::vector<std::string> number = {"1.200,50", "2,5 %", "95 €", "-5", "", "12345678901234567890",
                                                    "12.5",     "abc",   "150",  "12a"};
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
    if (auto* own = qobject_cast<QAbstractItemView*>(&window); own && own->model()) views.push_back(own);
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!view->isVisibleTo(&window) || !view->isEnabled() || !view->model()) continue;
        bool dropDown = false; // a drop-down's list, in its popup below the combo box
        for (QWidget* w = view->parentWidget(); w && w != &window && !dropDown; w = w->parentWidget())
            dropDown = qobject_cast<const QComboBox*>(w) != nullptr;
        if (dropDown) continue;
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

// Saves a dialog that holds the view as a user does, by Ctrl+Enter from the view (accepted where its save has
// another key), and leaves it hidden; a window that is no dialog saves nothing.
void SaveWindow(QWidget& window, QAbstractItemView& view) {
    auto* dialog = qobject_cast<QDialog*>(&window);
    if (!dialog) return;
    view.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&view, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    if (dialog->isVisible()) dialog->accept(); // a window whose save has another key
    QApplication::processEvents();
    if (dialog->isVisible()) dialog->hide();
}

QComboBox* OpenPickList(QAbstractItemView& view);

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
            const std::size_t inputsBefore = answers.Inputs.size();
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
                if (!edit) {
                    // A cell edited by other means than typing: a pick list, a dialog (both swept on their own) or
                    // a check box. An editable cell that opens none of them leaves the user without an editor,
                    // unless its view is read only (no key or click edits there, whatever its model allows).
                    const bool pickList = OpenPickList(view) != nullptr;
                    if (pickList) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    if (!pickList && answers.Inputs.size() == inputsBefore &&
                        !(index.flags() & Qt::ItemIsUserCheckable) &&
                        view.editTriggers() != QAbstractItemView::NoEditTriggers)
                        finding(NameOf(&view) + " cell \"" + header.toStdString() +
                                "\": editable, but opens no editor");
                    break;
                }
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
            if (qobject_cast<QDialog*>(widget.get())) {
                SaveWindow(*widget, view);
                written = WrittenCells(before, DatabaseRows());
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
            SaveWindow(*cell.Widget, *cell.View);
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

// Runs the handler on each modal dialog that opens while it watches, inside the dialog's own loop; a dialog the
// handler leaves open is closed by Escape, so that nothing waits for a user.
class TModalWatch {
public:
    TModalWatch(QWidget& window, std::function<void(QDialog&)> handler)
        : fWindow(window), fHandler(std::move(handler)) {
        fTimer.setInterval(5);
        HLConnect(&fTimer, &QTimer::timeout, [this] { Look(); });
        fTimer.start();
    }
    int Opened = 0;

private:
    void Look() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == &fWindow || !dialog->isVisible()) return;
        if (fBusy) {
            if (dialog != fCurrent) dialog->reject(); // a dialog of the dialog: the sweep of that one reaches it
            return;
        }
        fBusy = true;
        fCurrent = dialog;
        ++Opened;
        QPointer<QDialog> open(dialog);
        fHandler(*dialog);
        QApplication::processEvents();
        if (open && open->isVisible()) open->reject();
        fBusy = false;
    }
    QWidget& fWindow;
    std::function<void(QDialog&)> fHandler;
    QTimer fTimer;
    bool fBusy = false;
    QPointer<QDialog> fCurrent;
};

// How a cell opens the dialog that edits it: F2, a double click, or the button at the end of its editor.
enum TOpener { kByF2, kByDoubleClick, kByButton };

// A cell of a grid (a view with cells edited in place) whose editor is a dialog, a window of its own or an input
// dialog, opened by F2, a double click or its editor's button; `Opens` names that dialog.
struct TDialogCell {
    std::size_t View;
    TCellPlace Place;
    TOpener Opener;
    std::string Opens;
};

// Opens the cell as the opener does: F2 on the current cell, or a double click on it.
void OpenCell(QAbstractItemView& view, const QModelIndex& index, TOpener opener) {
    view.setFocus(Qt::TabFocusReason);
    view.setCurrentIndex(index);
    view.scrollTo(index);
    QApplication::processEvents();
    if (opener == kByDoubleClick) {
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(index).center());
        QApplication::processEvents();
        return;
    }
    QTest::keyClick(&view, Qt::Key_F2);
    QApplication::processEvents();
    if (opener != kByButton) return;
    // The button at the end of the cell's editor, as a click on it triggers it.
    if (QLineEdit* edit = OpenCellEditor(view))
        for (QAction* button : edit->actions())
            if (button->isVisible() && button->isEnabled()) {
                button->trigger();
                QApplication::processEvents();
                break;
            }
}

// The window made anew and shown as the entry makes it, with its views that edit cells.
std::unique_ptr<QWidget> ShowAnew(const THLGalleryEntry& entry) {
    std::unique_ptr<QWidget> widget(HLGalleryMake(entry));
    if (!widget) return widget;
    if (!entry.Size.isEmpty()) widget->resize(entry.Size);
    widget->show();
    widget->activateWindow();
    if (!QTest::qWaitForWindowActive(widget.get())) widget.reset();
    return widget;
}

// The cells of every grid of the window that open a dialog, one for each dialog a view opens (the same editor in
// other rows and columns is swept once): each cell shown in the first rows is opened by F2, else by a double click,
// else by the button of its editor,
// and the dialog that opens is closed by Escape (an input dialog answered "Abbrechen"). Where a cell opens an editor
// in the cell, a pick list or nothing, it is no dialog's.
std::vector<TDialogCell> DialogCellsOf(const THLGalleryEntry& entry, TTypedAnswers& answers) {
    std::vector<TDialogCell> cells;
    std::unique_ptr<QWidget> widget = ShowAnew(entry);
    if (!widget) return cells;
    const std::vector<QAbstractItemView*> views = EditableViews(*widget);
    for (std::size_t v = 0; v < views.size(); ++v) {
        QAbstractItemView& view = *views[v];
        if (EditableCells(view).empty()) continue; // a list, whose double click opens its row's record
        const QAbstractItemModel& model = *view.model();
        std::set<std::string> found;
        for (int column = 0; column < model.columnCount(); ++column)
            for (const QModelIndex& row : FirstRows(model)) {
                const QModelIndex index = row.siblingAtColumn(column);
                if (!index.isValid() || view.visualRect(index).width() <= 0) continue;
                for (const TOpener opener : {kByF2, kByDoubleClick, kByButton}) {
                    std::string opens;
                    TModalWatch watch(*widget, [&](QDialog& dialog) {
                        opens = std::string(dialog.metaObject()->className()) + " \"" +
                                dialog.windowTitle().toStdString() + "\"";
                        QTest::keyClick(&dialog, Qt::Key_Escape);
                    });
                    const std::size_t inputsBefore = answers.Inputs.size();
                    answers.Typing = [](THLInputDialogRequest&) { return false; };
                    OpenCell(view, index, opener);
                    answers.Typing = nullptr;
                    if (answers.Inputs.size() > inputsBefore) opens = "input \"" + answers.Inputs.back() + "\"";
                    if (OpenCellEditor(view) || OpenPickList(view))
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    QApplication::processEvents();
                    if (opens.empty()) continue;
                    if (found.insert(opens).second) cells.push_back({v, PlaceOf(index), opener, opens});
                    break;
                }
            }
    }
    if (std::getenv("HL_GALLERY_TRACE"))
        for (const TDialogCell& cell : cells)
            std::fprintf(stderr, "  cell of view %zu column %d by %s opens %s\n", cell.View, cell.Place.Column,
                         cell.Opener == kByF2            ? "F2"
                         : cell.Opener == kByDoubleClick ? "a double click"
                                                         : "its button",
                         cell.Opens.c_str());
    widget->hide();
    QApplication::processEvents();
    return cells;
}

// What a dialog of a cell was given: a text, a colour, or a value typed into one of its fields.
struct TDialogInput {
    std::string Text;    // typed into the text field, the input dialog or the colour's field
    bool Colour = false; // a colour chosen: `Chosen`
    QColor Chosen;
    bool Typed = false; // a value typed into a field of a value kind: `Taken` when it was taken
    TTaken Taken;
    bool HasValue = false;
};

// The inputs of a dialog that edits a text of a cell: a text with numbers and units in it, a date the calendar
// does not have (a text, not a date) and the emptied text.
const std::vector<std::string>& DialogTextInputs() {
    static const std::vector<std::string> inputs = {"Wartung 1.200,50 € (2,5 %)", "31.04.2024 25:70", ""};
    return inputs;
}
// The colours typed into a colour dialog's field of the colour's name.
const std::vector<std::string>& ColourInputs() {
    static const std::vector<std::string> inputs = {"#1a2b3c", "#c0ffee"};
    return inputs;
}

// The field of a dialog a text is typed into: its first edit or memo that takes text and reads no value kind.
QWidget* TextFieldOf(QDialog& dialog) {
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&dialog) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (dynamic_cast<const THLTypedInput*>(w)) continue;
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w); memo && !memo->isReadOnly()) return memo;
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (edit && !edit->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) &&
            !qobject_cast<QComboBox*>(edit->parentWidget()))
            return edit;
    }
    return nullptr;
}

// Whether a stored cell holds the colour: a whole number with red in its low byte, or in its high one.
bool CellHoldsColour(const std::string& cell, const QColor& colour) {
    double x = 0;
    if (!StoredNumber(cell, x)) return false;
    const auto rgb = static_cast<double>((colour.red() << 16) | (colour.green() << 8) | colour.blue());
    const auto bgr = static_cast<double>((colour.blue() << 16) | (colour.green() << 8) | colour.red());
    return Near(x, rgb) || Near(x, bgr);
}

// Whether a cell of the first rows shows what the dialog took: the text (a row may show it in another column than
// the one opened, and a list may sort the row elsewhere), or the colour as the background of the column opened.
bool RowsShow(const QAbstractItemModel& model, int column, const TDialogInput& input) {
    for (const QModelIndex& row : FirstRows(model))
        for (int c = 0; c < model.columnCount(row.parent()); ++c) {
            if (input.Colour && c != column) continue;
            const QModelIndex index = row.siblingAtColumn(c);
            if (input.Colour) {
                const QVariant background = index.data(Qt::BackgroundRole);
                QColor shown;
                if (background.canConvert<QColor>()) shown = background.value<QColor>();
                if (background.canConvert<QBrush>()) shown = background.value<QBrush>().color();
                if (shown.isValid() && shown.rgb() == input.Chosen.rgb()) return true;
            } else if (index.data(Qt::DisplayRole).toString().trimmed().toStdString() == input.Text) {
                return true;
            }
        }
    return false;
}

// Each cell that opens a dialog, in a window made anew for each input and opened as a user opens it: the dialog
// it opens is swept as a dialog is (a colour typed into a colour dialog's field of its name, a text into the field
// of a text, each value of its kind into each field of a value kind, left by Tab), saved by Ctrl+Enter (a colour
// by Enter) and closed. A text the dialog refused kept it open and changed neither the cell nor the rows; a value
// it took shows in the cell, the window's save (Ctrl+Enter) wrote rows that hold it, and the window made anew shows
// it again, read back from them.
void SweepDialogCells(const THLGalleryEntry& entry, TTypedAnswers& answers,
                      const std::function<void(const std::string&)>& finding) {
    for (TDialogCell cell : DialogCellsOf(entry, answers)) {
        bool sought = false; // the cell looked for again after a save moved its row
        const bool inputDialog = cell.Opens.rfind("input ", 0) == 0;
        const bool colourDialog = cell.Opens.rfind("QColorDialog ", 0) == 0;
        for (std::size_t place = 0, input = 0;; ++input) {
            if ((inputDialog && input >= DialogTextInputs().size()) || (colourDialog && input >= ColourInputs().size()))
                break;
            std::unique_ptr<QWidget> widget = ShowAnew(entry);
            if (!widget) return;
            const std::vector<QAbstractItemView*> views = EditableViews(*widget);
            if (cell.View >= views.size()) break;
            QAbstractItemView& view = *views[cell.View];
            const QModelIndex index = IndexAt(*view.model(), cell.Place);
            if (!index.isValid()) break;
            const QString header = view.model()->headerData(cell.Place.Column, Qt::Horizontal).toString();
            const QString shownBefore = index.data(Qt::DisplayRole).toString();
            const std::map<std::string, TRows> before = DatabaseRows();
            const std::size_t textsBefore = answers.Texts.size(), inputsBefore = answers.Inputs.size();
            TDialogInput given;
            bool opened = false, refused = false, done = false;
            std::string what;
            // An input dialog: the text typed into it, answered "OK"; asked again (a text refused), "Abbrechen".
            answers.Typing = [&](THLInputDialogRequest& request) {
                if (opened) return false;
                opened = true;
                if (input >= DialogTextInputs().size()) {
                    done = true;
                    return false;
                }
                given.Text = DialogTextInputs()[input];
                request.Text = given.Text;
                return true;
            };
            TModalWatch watch(*widget, [&](QDialog& dialog) {
                if (opened) return; // a second dialog: the first one's answer (Escape closes it)
                opened = true;
                QLineEdit* edit = nullptr;
                QWidget* field = nullptr;
                if (colourDialog) {
                    for (QLineEdit* e : dialog.findChildren<QLineEdit*>())
                        if (e->isVisibleTo(&dialog) && e->text().startsWith('#')) edit = e;
                    if (!edit || input >= ColourInputs().size()) {
                        done = true;
                        return;
                    }
                    field = edit;
                    given.Text = ColourInputs()[input];
                } else if (const std::vector<QWidget*> fields = TypedFields(dialog); place < fields.size()) {
                    field = fields[place];
                    TKind kind = kNumber;
                    KindOf(field, kind);
                    if (input >= Inputs(kind).size()) {
                        ++place; // the next field, from its first input, in the next window
                        input = static_cast<std::size_t>(-1);
                        return;
                    }
                    edit = EditOf(field);
                    given.Text = Inputs(kind)[input];
                    given.Typed = true;
                } else if (QWidget* text = TextFieldOf(dialog);
                           text && place == fields.size() && input < DialogTextInputs().size()) {
                    field = text;
                    edit = qobject_cast<QLineEdit*>(text);
                    given.Text = DialogTextInputs()[input];
                } else {
                    done = true;
                    return;
                }
                what = NameOf(field) + " of " + NameOf(&dialog);
                field->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) memo->selectAll();
                TypeInto(field, edit, given.Text);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QApplication::processEvents();
                if (given.Typed) {
                    TKind kind = kNumber;
                    KindOf(field, kind);
                    const auto* typed = dynamic_cast<const THLTypedInput*>(field);
                    given.HasValue =
                        typed && typed->InputError().empty() && TakenValue(field, kind, given.Text, given.Taken);
                }
                if (auto* colours = qobject_cast<QColorDialog*>(&dialog)) {
                    given.Colour = true;
                    given.Chosen = colours->currentColor();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                } else {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
                }
                QApplication::processEvents();
                if (dialog.isVisible()) {
                    refused = true;
                    if (edit && edit->text().toStdString() != given.Text && !given.Text.empty())
                        finding(what + " \"" + given.Text + "\": the text was not kept");
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                }
            });
            OpenCell(view, index, cell.Opener);
            answers.Typing = nullptr;
            if (inputDialog && answers.Inputs.size() > inputsBefore + 1) refused = true; // asked again
            if (inputDialog && !answers.Inputs.empty()) what = "the input dialog \"" + answers.Inputs.back() + "\"";
            // The editor whose button opened the dialog holds what the dialog took: Enter takes it into the cell.
            if (cell.Opener == kByButton && OpenCellEditor(view)) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTest::qWait(10);
                QApplication::processEvents();
            }
            if (OpenCellEditor(view) || OpenPickList(view))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            if (!opened) {
                // A save that added rows (the answer to its question) moved the row: the cell that opens the same
                // dialog is looked for again, once.
                widget->hide();
                QApplication::processEvents();
                const std::vector<TDialogCell> now =
                    sought ? std::vector<TDialogCell>() : DialogCellsOf(entry, answers);
                const auto same = std::find_if(now.begin(), now.end(), [&](const TDialogCell& c) {
                    return c.View == cell.View && c.Opens == cell.Opens;
                });
                sought = true;
                if (same != now.end()) {
                    cell.Place = same->Place;
                    cell.Opener = same->Opener;
                    --input;
                    continue;
                }
                finding(NameOf(&view) + " cell \"" + header.toStdString() + "\": the dialog did not open again");
                break;
            }
            sought = false;
            if (done) break;
            if (input == static_cast<std::size_t>(-1)) continue; // on to the next field
            const std::string where =
                NameOf(&view) + " cell \"" + header.toStdString() + "\", " + what + " \"" + given.Text + "\"";
            if (answers.Texts.size() > textsBefore && !given.Typed) refused = true; // answered with a message
            if (std::getenv("HL_GALLERY_TRACE"))
                std::fprintf(stderr, "  %s: %s\n", where.c_str(), refused ? "refused" : "taken");
            if (refused) {
                if (!WrittenCells(before, DatabaseRows()).empty()) finding(where + ": a refused text stored rows");
                if (index.isValid() && index.data(Qt::DisplayRole).toString() != shownBefore)
                    finding(where + ": a refused text changed the cell");
                widget->hide();
                QApplication::processEvents();
                continue;
            }
            // Taken: the cell shows it (a field of a value kind shows in the rows, not in a cell of its own).
            if (!given.Typed && !RowsShow(*view.model(), cell.Place.Column, given))
                finding(where + ": the cell does not show what was taken");
            SaveWindow(*widget, view);
            widget->hide();
            QApplication::processEvents();
            const std::vector<std::string> written = WrittenCells(before, DatabaseRows());
            const auto holds = [&](const std::string& c) {
                if (given.Colour) return CellHoldsColour(c, given.Chosen);
                if (given.Typed) return !given.HasValue || CellHolds(c, given.Taken);
                return c == given.Text || Trim(c) == given.Text;
            };
            if (written.empty()) continue; // a window that writes no rows: the cell shown is what it holds
            if (std::none_of(written.begin(), written.end(), holds)) {
                finding(where + ": the rows written do not hold what was taken");
                continue;
            }
            if (given.Typed) continue;
            // Read back: the window made anew shows it in that column.
            std::unique_ptr<QWidget> again = ShowAnew(entry);
            const std::vector<QAbstractItemView*> shown =
                again ? EditableViews(*again) : std::vector<QAbstractItemView*>();
            if (cell.View >= shown.size() || !RowsShow(*shown[cell.View]->model(), cell.Place.Column, given))
                finding(where + ": read back, the cell does not show what was stored");
            if (again) again->hide();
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
    // The cells whose editor is a dialog first, while the rows are the entry's own: a save of another sweep may add
    // rows before them.
    SweepDialogCells(entry, *answers, finding);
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
