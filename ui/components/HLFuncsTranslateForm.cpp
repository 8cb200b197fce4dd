/*
 * Walks the objects below a form once and puts translated business terms in place of the texts
 * they show. The property hlTranslated guards against a second translation: on the form it makes
 * later calls return at once, on a label or combo box it leaves that one alone. The casts are
 * tried in order and the first match wins, so the program's own widgets stand before the plain Qt
 * classes.
 */
#include "ui/components/HLFuncsTranslateForm.h"

#include "core/HLFuncsTranslate.h"
#include "ui/components/qdLabel.h"
#include "ui/components/qdPanels.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace hl {

namespace {

QString T(const QString& text) {
    return text.isEmpty() ? text : QString::fromStdString(TranslateBusinessTerms(text.toStdString()));
}

bool Excluded(const QObject* object) {
    // The first two characters of the name are skipped: lbBusinesstranslations1 is excluded, in
    // any letter case, but Businesstranslations1 is not.
    return object->objectName().mid(2).startsWith("Businesstranslations", Qt::CaseInsensitive);
}

bool Marked(const QObject* object) {
    return object->property("hlTranslated").toBool();
}

void TranslateMenu(QMenu* menu) {
    if (auto* hl = qobject_cast<TqdHLPopupMenu*>(menu)) {
        hl->Translate();
        return;
    }
    for (QAction* action : menu->actions()) {
        if (action->menu())
            for (QAction* sub : action->menu()->actions()) sub->setText(T(sub->text()));
        else
            action->setText(T(action->text()));
    }
}

} // namespace

void TranslateFormBusinessTerms(QWidget* form) {
    // While translations are inactive the form stays unmarked, so a call after they become active
    // still does the work.
    if (!form || !BusinessTranslationsActive() || Marked(form)) return;
    form->setWindowTitle(T(form->windowTitle()));
    form->setProperty("hlTranslated", true);
    for (QObject* object : form->findChildren<QObject*>()) {
        if (Excluded(object)) continue;
        if (auto* header = qobject_cast<TqdWizardheader*>(object)) {
            header->SetTitel(T(header->TitleLabel()->text()));
            header->SetText({T(header->TextLabel()->text())});
        } else if (auto* panel = qobject_cast<TqdHLHeaderPanel*>(object)) {
            panel->SetCaption(panel->Caption().toStdString());
        } else if (auto* label = qobject_cast<TqdLabel*>(object)) {
            if (!Marked(label)) label->SetCaption(T(label->Caption()));
        } else if (auto* plain = qobject_cast<QLabel*>(object)) {
            // A label two levels below a wizard header is passed over, as the header's title and
            // text are set through its own branch above.
            if (!Marked(plain) && !qobject_cast<TqdWizardheader*>(
                                      plain->parentWidget() ? plain->parentWidget()->parentWidget() : nullptr))
                plain->setText(T(plain->text()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
            button->setText(T(button->text()));
            button->setToolTip(T(button->toolTip()));
        } else if (auto* group = qobject_cast<QGroupBox*>(object)) {
            group->setTitle(T(group->title()));
        } else if (auto* combo = qobject_cast<QComboBox*>(object)) {
            if (Marked(combo)) continue;
            for (int i = 0; i < combo->count(); ++i) {
                const QString text = T(combo->itemText(i));
                // Entries whose text stays the same are not written, which spares the combo box
                // needless change signals.
                if (text != combo->itemText(i)) combo->setItemText(i, text); // the selection stays
            }
        } else if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
            for (int i = 0; i < tabs->count(); ++i) tabs->setTabText(i, T(tabs->tabText(i)));
        } else if (auto* edit = qobject_cast<QLineEdit*>(object)) {
            edit->setToolTip(T(edit->toolTip()));
            edit->setPlaceholderText(T(edit->placeholderText()));
        } else if (auto* menu = qobject_cast<QMenu*>(object)) {
            TranslateMenu(menu);
        }
    }
}

} // namespace hl
