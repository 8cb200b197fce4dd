/*
 * Shows a scrollable column of numbered text fields whose captions and visibility come from stored
 * definitions and can be changed by users with the right to do so. Build creates the widgets once,
 * all hidden; ReadUserdefFields loads the definitions through a callback and applies them.
 * Toggling and renaming change the widgets first, write the whole set from them and then read it
 * back. fLastText holds the definitions last read. Field numbers start at 1, while fLabels and
 * fEdits run in step from index 0.
 */
#include "ui/dialogs/qdHLUserdefinedFields.h"

#include "core/HLFuncsIni.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserFields.h"
#include "model/HLItemChanged.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <map>

namespace hl {

// Creates no fields yet: FieldCount, MaxLength and Tablename are read by Build, so they have to be
// set before it runs.
TqdHLUserdefinedFields::TqdHLUserdefinedFields(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setMinimumHeight(60);
}

std::string TqdHLUserdefinedFields::StoredDefinitions(const std::string& key) const {
    THLADConnection* c = HLContextConnection(Context, Connection);
    return c ? HLReadUserdefFields(key, *c) : std::string();
}

bool TqdHLUserdefinedFields::StoreDefinitions(const std::vector<std::string>& lines, const std::string& key) const {
    THLADConnection* c = HLContextConnection(Context, Connection);
    return c && HLWriteUserdefFields(lines, key, *c);
}

bool TqdHLUserdefinedFields::ContextUserMayDefine() const {
    return HLContextHasRight(Context, kUserFieldsRight);
}

bool TqdHLUserdefinedFields::ProgramInputText(const std::string& caption, const std::string& prompt,
                                              std::string& text) {
    return HLShowInputDialog(caption, prompt, text, false, 0);
}

void TqdHLUserdefinedFields::Build() {
    if (fBuilt) return;
    fBuilt = true;
    // Later loops index the lists up to FieldCount, so it must not change after Build.
    FieldCount = std::clamp(FieldCount, 0, kUserFieldsMax);
    // The setting of the table, such as "clients_MaxLength", replaces MaxLength, which serves as
    // the default; it is read before the edits take the limit over.
    MaxLength =
        static_cast<int>(HLReadIniValue("UserDefinedFields", Tablename + "_MaxLength", Variant(MaxLength)).AsInteger());
    fInner = new QWidget;
    auto* layout = new QVBoxLayout(fInner);
    layout->setContentsMargins(4, 1, 2, 4);
    layout->setSpacing(2);
    fHint = new QLabel(kUserFieldsHint, fInner);
    fHint->setTextFormat(Qt::PlainText);
    fHint->setWordWrap(true);
    fHint->setContentsMargins(3, 8, 3, 3);
    fHint->setAlignment(Qt::AlignCenter);
    fHint->setCursor(Qt::PointingHandCursor);
    fHint->setMinimumHeight(45);
    fHint->hide();
    fHint->installEventFilter(this);
    layout->addWidget(fHint);
    for (int i = 1; i <= FieldCount; ++i) {
        auto* label = new QLabel(HLQ(HLUserFieldDefaultCaption(i)), fInner);
        label->setObjectName(QString("lbUserdef%1").arg(i));
        label->setCursor(Qt::PointingHandCursor);
        label->hide();
        label->installEventFilter(this);
        auto* edit = new QLineEdit(fInner);
        edit->setObjectName(QString("edUserdef%1").arg(i));
        edit->setMaxLength(MaxLength);
        edit->hide();
        edit->installEventFilter(this);
        label->setBuddy(edit);
        HLConnect(edit, &QLineEdit::textChanged, this, [this, edit] { emit FieldValueChanged(edit); });
        layout->addWidget(label);
        layout->addWidget(edit);
        fLabels.push_back(label);
        fEdits.push_back(edit);
    }
    layout->addStretch();
    setWidget(fInner);
    fInner->installEventFilter(this);
    SetReadOnly(fReadOnly);
}

// Before Build the list is empty and just the flag is kept; Build applies it at its end. The edits
// stay enabled so that their text can still be selected and copied.
void TqdHLUserdefinedFields::SetReadOnly(bool readOnly) {
    fReadOnly = readOnly;
    for (QLineEdit* e : fEdits) {
        e->setReadOnly(readOnly);
        e->setEnabled(true);
    }
}

QLineEdit* TqdHLUserdefinedFields::GetUserFieldControl(int number) const {
    if (number < 1 || number > static_cast<int>(fEdits.size())) return nullptr;
    return fEdits[static_cast<std::size_t>(number - 1)];
}

QLabel* TqdHLUserdefinedFields::GetUserFieldLabel(int number) const {
    if (number < 1 || number > static_cast<int>(fLabels.size())) return nullptr;
    return fLabels[static_cast<std::size_t>(number - 1)];
}

std::string TqdHLUserdefinedFields::UserFieldValue(int number) const {
    const QLineEdit* edit = GetUserFieldControl(number);
    return edit != nullptr ? edit->text().toStdString() : std::string();
}

// Builds first so that a value set before the panel is shown finds its edit. A text longer than
// MaxLength is cut by the edit.
void TqdHLUserdefinedFields::SetUserFieldValue(int number, const std::string& value) {
    Build();
    if (QLineEdit* edit = GetUserFieldControl(number)) edit->setText(HLQ(value));
}

void TqdHLUserdefinedFields::ReadUserdefFields() {
    Build();
    fLastText = ReadDefinitions ? ReadDefinitions(Key()) : std::string();
    // The result is indexed up to FieldCount - 1 below, so it needs at least that many entries.
    const std::vector<TqdUserField> fields = HLUserFieldsParse(fLastText, FieldCount);
    bool anyVisible = false;
    for (int i = 0; i < FieldCount; ++i) {
        const TqdUserField& f = fields[static_cast<std::size_t>(i)];
        fLabels[static_cast<std::size_t>(i)]->setText(HLQ(f.Caption));
        fLabels[static_cast<std::size_t>(i)]->setVisible(f.Visible);
        fEdits[static_cast<std::size_t>(i)]->setVisible(f.Visible);
        anyVisible = anyVisible || f.Visible;
    }
    // A click on the hint opens the menu, so it stays hidden from users who would get no menu.
    fHint->setVisible(!anyVisible && HasRight());
}

void TqdHLUserdefinedFields::WriteUserdefFields() {
    if (!HasRight()) return;
    std::vector<TqdUserField> fields;
    // isHidden tells whether the field itself was hidden; isVisible would be false for all fields
    // while the panel is not on screen, and they would be stored as hidden.
    for (int i = 0; i < FieldCount; ++i)
        fields.push_back({fLabels[static_cast<std::size_t>(i)]->text().toStdString(),
                          !fLabels[static_cast<std::size_t>(i)]->isHidden(), true});
    const std::vector<std::string> lines = HLUserFieldsLines(fields);
    if (WriteDefinitions) WriteDefinitions(lines, Key());
    // The definitions are written either way; an unchanged text just saves the notice. The
    // comparison needs a fresh fLastText, which the callers here provide by reading again after a
    // write.
    if (HLUserFieldsText(lines) == fLastText) return;
    static const std::map<std::string, THLItemType> types = {{"clients", hlitClient},
                                                             {"projects", hlitProject},
                                                             {"projectitems", hlitProjectItem},
                                                             {"contacts", hlitContact},
                                                             {"todos", hlitTodo}};
    const auto type = types.find(Tablename);
    if (type != types.end()) HLItemChanged(type->second, hlicsUpdateColumnHeaderUserdefs);
}

void TqdHLUserdefinedFields::ToggleShow(int number) {
    QLabel* label = GetUserFieldLabel(number);
    if (label == nullptr) return;
    const bool show = label->isHidden();
    label->setVisible(show);
    GetUserFieldControl(number)->setVisible(show);
    // A field shown while it still has its default caption asks for a name. Rename writes by
    // itself, even after a cancelled input, so the plain write stands in the other branch.
    if (show && label->text().toStdString() == HLUserFieldDefaultCaption(number))
        Rename(number);
    else
        WriteUserdefFields();
    ReadUserdefFields();
}

void TqdHLUserdefinedFields::Rename(int number) {
    QLabel* label = GetUserFieldLabel(number);
    if (label == nullptr) return;
    std::string text = label->text().toStdString();
    const std::string caption = "Feld " + std::to_string(number) + " umbenennen";
    // A cancelled input or one of blanks alone keeps the caption; " Farbe" is accepted with its
    // leading blank. Renaming a hidden field also shows it.
    if (InputText && InputText(caption, "Bezeichnung", text) && text.find_first_not_of(' ') != std::string::npos) {
        label->setText(HLQ(text));
        label->show();
        GetUserFieldControl(number)->show();
    }
    WriteUserdefFields();
}

QMenu* TqdHLUserdefinedFields::ContextMenu() {
    if (!HasRight()) return nullptr;
    ReadUserdefFields();
    // The old menu is kept until here, as popup returns at once and the actions fire later.
    delete fMenu;
    fMenu = new QMenu(this);
    QMenu* show = fMenu->addMenu("Anzeigen");
    QMenu* rename = fMenu->addMenu("Umbenennen");
    for (int i = 1; i <= FieldCount; ++i) {
        const QString caption = GetUserFieldLabel(i)->text();
        QAction* toggle = show->addAction(caption);
        toggle->setCheckable(true);
        toggle->setChecked(!GetUserFieldLabel(i)->isHidden());
        HLConnect(toggle, &QAction::triggered, this, [this, i] { ToggleShow(i); });
        HLConnect(rename->addAction(caption), &QAction::triggered, this, [this, i] {
            Rename(i);
            ReadUserdefFields();
        });
    }
    return fMenu;
}

void TqdHLUserdefinedFields::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        QScrollArea::showEvent(event);
        if (!fBuilt) {
            Build();
            ReadUserdefFields();
            SetReadOnly(fReadOnly);
        }
    });
}

bool TqdHLUserdefinedFields::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (event->type() == QEvent::ContextMenu || (watched == fHint && event->type() == QEvent::MouseButtonRelease)) {
            if (QMenu* menu = ContextMenu()) menu->popup(QCursor::pos());
            // Swallowed even when there is no menu, so the edit's own context menu stays away.
            return true;
        }
        // Just the labels take the double click; in an edit it goes on to select a word. The right
        // is checked here because Rename would ask for a name before WriteUserdefFields turns the
        // change down.
        if (event->type() == QEvent::MouseButtonDblClick)
            for (int i = 1; i <= FieldCount; ++i)
                if (watched == GetUserFieldLabel(i) && HasRight()) {
                    Rename(i);
                    ReadUserdefFields();
                    return true;
                }
        return QScrollArea::eventFilter(watched, event);
    });
}

} // namespace hl
