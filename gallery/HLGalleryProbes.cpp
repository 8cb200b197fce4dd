// The checks of the gallery's entries driven by keys: the entry is built, shown and made the active window, and the
// keys go through the application to the focused widget as a user's keys do.
#include "gallery/HLGalleryProbes.h"

#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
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

// The dialogs whose Tab order does not follow the reading order yet (Tab reaches every field of them and leaves every
// memo; the order is what is left). An entry whose order holds is reported, so that the table only shrinks.
const std::set<std::string>& ReadingOrderNotYet() {
    static const std::set<std::string> names = {};
    return names;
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
    std::vector<const QWidget*> order; // the fields in the order Tab reached them first
    const std::set<const QWidget*> isField(fields.begin(), fields.end());
    const std::size_t steps = 3 * dialog->findChildren<QWidget*>().size() + 10;
    bool left = false;
    for (std::size_t i = 0; i < steps; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) break;
        const QWidget* field = FieldOf(focus);
        if (reached.insert(field).second && isField.contains(field)) order.push_back(field);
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
    const std::vector<std::string> against = HLGalleryReadingOrderFindings(*dialog, order);
    if (!ReadingOrderNotYet().contains(entry.Name))
        for (const std::string& step : against) finding(step);
    else if (against.empty())
        finding("the Tab order follows the reading order now: take the entry out of ReadingOrderNotYet");
    return findings;
}

namespace {

int Report(const THLGalleryEntry& entry, const std::vector<std::string>& findings) {
    for (const std::string& f : findings) std::fprintf(stderr, "hl_gallery: %s: %s\n", entry.Name.c_str(), f.c_str());
    return static_cast<int>(findings.size());
}

// The text as shown: "&&" is one "&", a single "&" marks the mnemonic and is not drawn.
QString Drawn(QString text) {
    text.replace("&&", QString(QChar(0x1)));
    text.remove('&');
    text.replace(QChar(0x1), '&');
    return text;
}

// The column captions a header cuts: a caption wider than its section less the margins (and the sort arrow) is
// drawn elided. A narrow column whose header is a picture has no caption to cut.
void HeaderFindings(const QHeaderView& header, std::vector<std::string>& findings) {
    const QFontMetrics fm = header.fontMetrics();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const int arrow = header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header);
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) <= 0) continue;
        const QString text = header.model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        int needed = 2 * margin;
        for (const QString& line : text.split('\n')) needed = std::max(needed, fm.horizontalAdvance(line) + 2 * margin);
        if (!header.model()->headerData(section, Qt::Horizontal, Qt::DecorationRole).isNull())
            needed += header.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &header) + margin;
        if (header.isSortIndicatorShown() && header.sortIndicatorSection() == section) needed += arrow + margin;
        if (header.sectionSize(section) + 1 < needed)
            findings.push_back("column header cut: \"" + text.toStdString() + "\" in " +
                               NameOf(header.parentWidget() ? header.parentWidget() : &header) + " (" +
                               std::to_string(header.sectionSize(section)) + " of " + std::to_string(needed) + " px)");
    }
}

// A separator of a toolbar shown first, last or beside another one (with nothing shown between).
void ToolbarFindings(const QToolBar& bar, std::vector<std::string>& findings) {
    std::vector<bool> shown; // true: a separator
    for (const QAction* a : bar.actions())
        if (a->isVisible()) shown.push_back(a->isSeparator());
    if (shown.empty()) return;
    const auto finding = [&](const char* what) {
        findings.push_back(std::string("toolbar ") + NameOf(&bar) + " with a " + what + " separator");
    };
    if (shown.front()) finding("leading");
    if (shown.size() > 1 && shown.back()) finding("trailing");
    for (std::size_t i = 1; i < shown.size(); ++i)
        if (shown[i] && shown[i - 1]) finding("doubled");
}

} // namespace

int HLGalleryProbeMnemonics(const THLGalleryEntry& entry) {
    std::unique_ptr<QWidget> widget = HLGalleryShow(entry);
    auto* dialog = qobject_cast<QDialog*>(widget.get());
    if (!dialog) return 0;
    // the letter -> the fields its Alt key leads to, with the captions that carry it
    std::map<QKeySequence, std::map<const QWidget*, std::string>> targets;
    const auto add = [&](const QString& text, const QWidget* target, const std::string& caption) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty() && target) targets[key][target] = caption;
    };
    for (const QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(dialog)) continue;
        if (const auto* l = qobject_cast<const QLabel*>(w))
            add(l->text(), l->buddy(), "\"" + l->text().toStdString() + "\"");
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            add(b->text(), b, NameOf(b));
        else if (const auto* g = qobject_cast<const QGroupBox*>(w); g && g->isCheckable())
            add(g->title(), g, "\"" + g->title().toStdString() + "\"");
        else if (const auto* t = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i)) add(t->tabText(i), t, "tab \"" + t->tabText(i).toStdString() + "\"");
    }
    std::vector<std::string> findings;
    for (const auto& [key, fields] : targets) {
        if (fields.size() < 2) continue;
        std::string captions;
        for (const auto& [field, caption] : fields) captions += (captions.empty() ? "" : ", ") + caption;
        findings.push_back(key.toString().toStdString() + " leads to " + std::to_string(fields.size()) +
                           " fields: " + captions);
    }
    return Report(entry, findings);
}

int HLGalleryProbeLayout(const THLGalleryEntry& entry) {
    std::unique_ptr<QWidget> widget = HLGalleryShow(entry);
    std::vector<std::string> findings;
    const auto cut = [&](const QWidget* w, const QString& text, const char* what) {
        findings.push_back(std::string(what) + " " + NameOf(w) + " \"" + Drawn(text).toStdString() + "\" (" +
                           std::to_string(w->width()) + "x" + std::to_string(w->height()) + ")");
    };
    for (const QWidget* w : widget->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(widget.get()) || w->width() <= 0) continue;
        const QFontMetrics fm = w->fontMetrics();
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            const QString text = l->text();
            // a label that elides by design shows its whole text in its hint
            if (text.isEmpty() || l->wordWrap() || Qt::mightBeRichText(text) || l->textFormat() == Qt::RichText ||
                l->inherits("hl::TqdElidedLabel"))
                continue;
            int needed = 0;
            const QStringList lines = Drawn(text).split('\n');
            for (const QString& line : lines) needed = std::max(needed, fm.horizontalAdvance(line));
            const QRect room = l->contentsRect();
            if (room.width() + 1 < needed)
                cut(l, text, "label text cut:");
            else if (room.height() + 1 < fm.height() * static_cast<int>(lines.size()))
                cut(l, text, "label lower than its font:");
            continue;
        }
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            if (b->text().isEmpty() || qobject_cast<const QToolButton*>(b)) continue;
            int needed = 0;
            for (const QString& line : Drawn(b->text()).split('\n'))
                needed = std::max(needed, fm.horizontalAdvance(line));
            if (!b->icon().isNull()) needed += b->iconSize().width();
            if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
                needed += b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b);
            if (b->width() < needed)
                cut(b, b->text(), "button text cut:");
            else if (b->height() < fm.height())
                cut(b, b->text(), "button lower than its font:");
            continue;
        }
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QAbstractSpinBox*>(w)) {
            if (qobject_cast<const QLineEdit*>(w) && (qobject_cast<const QComboBox*>(w->parentWidget()) ||
                                                      qobject_cast<const QAbstractSpinBox*>(w->parentWidget())))
                continue;
            if (w->height() < fm.height() + 2) cut(w, QString(), "field lower than its font:");
            // a field only shown, not typed into, draws its whole text or cuts it with "..." (the elided field)
            const auto* e = qobject_cast<const QLineEdit*>(w);
            if (e && (e->isReadOnly() || !e->isEnabled()) && !e->inherits("hl::TqdElidedLineEdit") &&
                e->echoMode() == QLineEdit::Normal && !e->text().isEmpty()) {
                QStyleOptionFrame frame;
                frame.initFrom(e);
                frame.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, e) : 0;
                // the margins QLineEdit keeps around its text: 2 px left and right
                const int room = e->style()->subElementRect(QStyle::SE_LineEditContents, &frame, e).width() -
                                 e->textMargins().left() - e->textMargins().right() - 4;
                if (room < fm.horizontalAdvance(e->text()))
                    cut(e, QString(e->text()).replace('&', "&&"), "field text cut:");
            }
            continue;
        }
        if (const auto* bar = qobject_cast<const QToolBar*>(w)) {
            ToolbarFindings(*bar, findings);
            continue;
        }
        if (const auto* h = qobject_cast<const QHeaderView*>(w)) {
            if (h->orientation() == Qt::Horizontal && h->model()) HeaderFindings(*h, findings);
            continue;
        }
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
            const QModelIndex first = view->model()->index(0, 0);
            const int row = first.isValid() ? view->visualRect(first).height() : 0;
            if (row > 0 && row < view->fontMetrics().height())
                findings.push_back("rows of " + std::to_string(row) + " px, lower than the font, in " + NameOf(view));
            continue;
        }
        if (const auto* t = qobject_cast<const QTabBar*>(w)) {
            if (t->count() > 1 && t->width() < t->sizeHint().width() && t->usesScrollButtons())
                findings.push_back("the tabs of " + NameOf(t) + " do not fit (" + std::to_string(t->width()) + " of " +
                                   std::to_string(t->sizeHint().width()) + " px)");
        }
    }
    return Report(entry, findings);
}

std::vector<std::string> HLGalleryReadingOrderFindings(const QWidget& window,
                                                       const std::vector<const QWidget*>& order) {
    const auto place = [&window](const QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
    const auto steps = [&](std::size_t first) {
        std::vector<std::string> findings;
        const std::size_t n = order.size();
        for (std::size_t k = 1; k < n; ++k) {
            const QWidget* from = order[(first + k - 1) % n];
            const QWidget* to = order[(first + k) % n];
            const QRect a = place(from), b = place(to);
            // one line: the centres lie within half the lower field's height
            const bool sameLine = std::abs(a.center().y() - b.center().y()) < std::min(a.height(), b.height()) / 2 + 1;
            const bool right = b.left() > a.left();
            const bool below = b.center().y() > a.center().y();
            const bool nextColumn = b.left() >= a.right() - 2; // a column to the right begins at its top
            if (sameLine ? right : (below || nextColumn)) continue;
            findings.push_back("Tab goes against the reading order from " + NameOf(from) + " to " + NameOf(to));
        }
        return findings;
    };
    // Tab goes round: the chain is read from the field where reading begins, which need not be the field a dialog
    // opens with (the comment of a time entry, the password under a remembered login name).
    std::vector<std::string> fewest = steps(0);
    for (std::size_t first = 1; first < order.size() && !fewest.empty(); ++first)
        if (std::vector<std::string> f = steps(first); f.size() < fewest.size()) fewest = std::move(f);
    return fewest;
}

int HLGalleryProbeFocus(const THLGalleryEntry& entry) {
    std::unique_ptr<QWidget> widget(entry.Make());
    auto* dialog = qobject_cast<QDialog*>(widget.get());
    if (!dialog) return 0;
    if (!entry.Size.isEmpty()) dialog->resize(entry.Size);
    dialog->show();
    dialog->activateWindow();
    std::vector<std::string> findings;
    const std::vector<const QWidget*> fields = Fields(*dialog);
    if (!fields.empty() && !QTest::qWaitForWindowActive(dialog))
        findings.push_back("the dialog does not become active");
    QApplication::processEvents();
    const QWidget* focus = FieldOf(QApplication::focusWidget());
    std::printf("%s\n", focus ? NameOf(focus).c_str() : "-");
    const bool onAList = focus && qobject_cast<const QAbstractItemView*>(focus);
    if (!fields.empty() && !onAList && std::find(fields.begin(), fields.end(), focus) == fields.end())
        findings.push_back("opens with the focus on " + (focus ? NameOf(focus) : std::string("nothing")));
    return Report(entry, findings);
}

int HLGalleryProbeRows(const THLGalleryEntry& entry) {
    const std::unique_ptr<QWidget> widget = HLGalleryShow(entry);
    for (TqdHLCustomTree* tree : widget->findChildren<TqdHLCustomTree*>()) {
        const QAbstractItemView* view = tree->View();
        if (!view || !view->isVisible() || !view->model()) continue;
        const QAbstractItemModel& model = *view->model();
        for (int r = 0; r < model.rowCount(); ++r) {
            std::string line;
            for (const QWidget* w = tree; w && line.empty(); w = w->parentWidget())
                line = w->objectName().toStdString();
            for (int c = 0; c < model.columnCount(); ++c)
                line += "|" + model.index(r, c).data().toString().toStdString();
            std::printf("%s\n", line.c_str());
        }
    }
    return 0;
}

int HLGalleryProbeScreen(const THLGalleryEntry& entry) {
    std::unique_ptr<QWidget> widget(HLGalleryMake(entry));
    if (!qobject_cast<QDialog*>(widget.get()) && !qobject_cast<QMainWindow*>(widget.get())) return 0;
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->show();
    QApplication::processEvents();
    // the size the window really opens at, and the least size it is drawn at whole: its own minimum, or its
    // layout's where that is larger (below the layout's its rows are squeezed and its captions cut)
    const QSize opened = widget->size();
    const QSize layout = widget->minimumSizeHint();
    const QSize least = widget->minimumSize().expandedTo(layout);
    const auto text = [](const QSize& size) {
        return std::to_string(size.width()) + " x " + std::to_string(size.height()) + " px";
    };
    std::vector<std::string> findings;
    if (least.width() > screen.width() || least.height() > screen.height())
        findings.push_back("its least size " + text(least) + " exceeds the screen of " + text(screen));
    else if (opened.width() > screen.width() || opened.height() > screen.height())
        findings.push_back("opens at " + text(opened) + ", more than the screen of " + text(screen));
    if (layout.isValid() && (opened.width() < layout.width() || opened.height() < layout.height()))
        findings.push_back("opens at " + text(opened) + ", below its layout's " + text(layout));
    return Report(entry, findings);
}

} // namespace hl
