/*
 * Builds the parts that the invoice and quote dialogs share, and the page on which their lines are
 * edited in a grid. The free functions make fields, text pages, combos, reminder buttons and the
 * button row, and put the questions about client, address and unsaved changes; they keep no state
 * apart from one replaceable client picker. In the page, Core holds the list with its rows and
 * commands, Tree shows it, and Binding changes the caller's items, after which Binding refreshes
 * Core or reports through Changed. Tree is built on Core, so Core is set up before it, and Tree is
 * deleted before Core goes. After construction, ShowLines initialises the grid once and reads the
 * rows.
 */
#include "screens/invoices/widgets/FormDocItemsPage.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLIncludesRecords.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsShell.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsFailure.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCategories.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsManualURLs.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "model/HLItemChanged.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "model/invoices/HLInvoiceItemsAdd.h"
#include "reporting/HLFRReportCreation.h"
#include "screens/documents/widgets/qdHLButtonReminder.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "screens/prices/widgets/FormCatalogItems.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdHLWrapBox.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLDialogEnter.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/lists/widgets/qdHLTreeDelegate.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

QString HLDocQ(const std::string& text) {
    return QString::fromStdString(text);
}
std::string HLDocS(const QString& text) {
    return text.toStdString();
}
// A date of 0 stands for "no date" and gives an empty string, so an unset field stays blank
// instead of showing the day that number 0 would format to.
QString HLDocDay(TDateTime d) {
    return d == 0 ? QString() : HLDocQ(DateToStr(d));
}
QString HLDocNumber(double value, const char* format) {
    return HLDocQ(FormatFloat(format, value));
}
// The edit reports through textEdited, which Qt sends for typing but not for setText, so filling
// the form from a record does not run changed. The function is called without a test, so it must
// not be empty. parent owns the edit and is also the context that ends the connection.
TqdHLValueEdit* HLDocValueEdit(QWidget* parent, const char* name, bool date, const char* format,
                               const std::function<void()>& changed) {
    auto* e = new TqdHLValueEdit(date ? TqdHLValueEdit::vkDate : TqdHLValueEdit::vkNumber, format, parent);
    e->setObjectName(name);
    HLConnect(e, &QLineEdit::textEdited, parent, [changed] { changed(); });
    return e;
}
// Paints only the background. red wins over error: with both set the field gets the strong red
// (221, 68, 68), with error alone the pale one (255, 221, 221). With neither, the base colour
// comes from a default palette and not from the widget's own, which may still hold the red of an
// earlier call.
void HLDocColour(QWidget* w, bool red, bool error) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, red     ? QColor(221, 68, 68)
                               : error ? QColor(255, 221, 221)
                                       : QPalette().color(QPalette::Base));
    w->setPalette(p);
}
// Returns the first field of the first row. The statement has to name its parameter :nr. No row, a
// null field read as empty text and a failed query look alike to the caller, an empty string, so
// use it only where "unknown" is an acceptable answer; HLDocClientOf then goes on to ask the user.
std::string HLDocText(THLADConnection& c, const std::string& sql, const std::string& nr) {
    try {
        THLDBQueryPtr q = HLDBOpenSql(&c, sql, THLDBParams::Texts({{"nr", nr}}), false);
        return q && !q->Eof() ? q->Fields(0).AsString() : std::string();
    } catch (const std::exception&) {
        return std::string();
    }
}
// Fills the combo with the client's contacts that are not cancelled, showing "name, firstname" or
// just the name when there is no first name, and keeping contact_nr as the entry's data. A failing
// query is swallowed: the entries read so far stay and the dialog still opens.
void HLFillRecipientCombo(THLADConnection& c, QComboBox* combo, const std::string& clientNr,
                          const std::string& contactNr) {
    combo->clear();
    try {
        THLDBQueryPtr q = HLDBOpenSql(&c,
                                      "select contact_nr, name, firstname from contacts where client_nr = :nr and "
                                      "storniert is null order by contacttype, name",
                                      THLDBParams::Texts({{"nr", clientNr}}), false);
        for (; q && !q->Eof(); q->Next()) {
            const std::string first = q->Fields(2).AsString();
            const std::string name = q->Fields(1).AsString() + (first.empty() ? "" : ", " + first);
            combo->addItem(HLDocQ(name), HLDocQ(q->Fields(0).AsString()));
        }
    } catch (const std::exception&) {
    }
    // findData gives -1 for a number that is not in the list, such as a contact cancelled since,
    // and index -1 leaves the combo without a selection. A different recipient is therefore not
    // chosen silently.
    combo->setCurrentIndex(combo->findData(HLDocQ(contactNr)));
}
namespace {

// The property of a new-line entry holding its picture's number.
const char* const kEntryPicture = "hlEntryPicture";

// One picker for the whole process, created on first use because it is a static inside the
// function. While it is empty, HLDocPickClient shows its own dialog.
std::function<std::optional<std::string>(const std::string&)>& ClientPicker() {
    static std::function<std::optional<std::string>(const std::string&)> picker;
    return picker;
}

// The cell editors of the line grid with the look of every list: "Kategorie" and "Einheit" choose from the live
// categories and units (a name can still be typed, and one that names none is refused by the line); every editor
// writes its text back only when it changed.
class TDocItemsDelegate : public TqdHLTreeDelegate {
public:
    TDocItemsDelegate(TqdHLCustomTree& tree, THLADConnection& connection, QObject* parent)
        : TqdHLTreeDelegate(parent), fTree(tree), fConnection(connection) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The combo is offered only on the rows of items. Comment rows share the same columns but
        // have no category or unit, so they get the standard editor, as do all other columns.
        const THLTreeNode* node = fTree.Model().Node(index);
        const bool choice = (index.column() == hliicCategory || index.column() == hliicUnit) && node &&
                            node->Kind == THLInvoiceItemListBinding::KindItem;
        if (!choice) return TqdHLTreeDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(20);
        std::vector<std::string> names;
        // A failure while the names are read is reported and leaves the vector empty. The combo is
        // still returned and still editable, so a name can be typed although the list has no
        // entries.
        HLRunReportingFailure(
            [&] {
                names = HLInvoiceItemChoices(&fConnection, index.column());
                return true;
            },
            parent);
        for (const std::string& name : names) combo->addItem(HLDocQ(name));
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString().trimmed();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // The order matters. findText gives -1 for a name that is not among the choices, and
            // setting index -1 empties the edit field; setEditText afterwards puts the stored name
            // back, so opening the cell does not lose it.
            combo->setCurrentIndex(combo->findText(text));
            combo->setEditText(text);
        } else {
            TqdHLTreeDelegate::setEditorData(editor, index);
        }
        // The start text is read back from the filled editor and not taken from the model. The
        // editor may show a trimmed or reformatted value: a stored " Std " appears in the combo as
        // "Std", and comparing with the raw value would make an untouched cell count as changed.
        editor->setProperty(kStartText, TextOf(editor));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const QString text = TextOf(editor);
        if (text == editor->property(kStartText).toString()) return; // unchanged: nothing is written
        model->setData(index, text, Qt::EditRole);
    }

private:
    static constexpr const char* kStartText = "hlStartText";
    // An editor that is neither a combo nor a line edit yields an empty string both at the start
    // and at the end. The two then compare equal and setModelData writes nothing, so a new kind of
    // editor has to be added here before its input can be stored.
    static QString TextOf(const QWidget* editor) {
        if (const auto* combo = qobject_cast<const QComboBox*>(editor)) return combo->currentText();
        if (const auto* edit = qobject_cast<const QLineEdit*>(editor)) return edit->text();
        return QString();
    }
    TqdHLCustomTree& fTree;
    THLADConnection& fConnection;
};

} // namespace

// Replaces the built-in client dialog for every later call of HLDocPickClient in the process.
// Passing an empty function brings the built-in dialog back.
void HLSetDocClientPicker(std::function<std::optional<std::string>(const std::string& caption)> picker) {
    ClientPicker() = std::move(picker);
}

std::optional<std::string> HLDocPickClient(QWidget* owner, THLADConnection& c, const std::string& caption,
                                           const std::string& text,
                                           const std::shared_ptr<const THLDesktopContext>& context) {
    // A picker that has been set gets only the caption. owner, text and context are then unused,
    // and its result is handed on as it is, including an empty string, which the dialog below does
    // not return.
    if (ClientPicker()) return ClientPicker()(caption);
    QDialog dialog(owner);
    dialog.setObjectName("frmPickClient");
    dialog.setWindowTitle(HLDocQ(caption));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(HLDocQ(text), &dialog));
    auto* picker = new THLPickClient(&dialog);
    picker->Connection = &c;
    picker->Context = context;
    layout->addWidget(picker);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    HLConnect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    HLConnect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // "OK" without a selected client counts as a cancel, so a value returned by this dialog is
    // never empty.
    if (dialog.exec() != QDialog::Accepted || picker->client_nr().empty()) return std::nullopt;
    return picker->client_nr();
}

// Finds the client in three steps: the given number, then the client of the project, then the
// user's choice. The result has three states the caller must tell apart: a number, nullopt when
// the choice was cancelled, and an empty string when a client was returned that is not a set
// number. A project whose client cannot be read leads to the question as well.
std::optional<std::string> HLDocClientOf(QWidget* owner, THLADConnection& c, const std::string& clientNr,
                                         const std::string& projectNr, const std::string& caption,
                                         const std::string& text,
                                         const std::shared_ptr<const THLDesktopContext>& context) {
    std::string client = HLIsSetNr(clientNr) ? clientNr : std::string();
    if (client.empty() && HLIsSetNr(projectNr))
        client = HLDocText(c, "select client_nr from projects where project_nr = :nr", projectNr);
    if (!client.empty()) return client;
    const std::optional<std::string> chosen = HLDocPickClient(owner, c, caption, text, context);
    if (!chosen) return std::nullopt;
    return HLIsSetNr(*chosen) ? *chosen : std::string();
}

// Runs lookup at most twice: once at the start and once after a contact was created. nullopt means
// that no document may be made, be it because the user said no, because no contact was created, or
// because the second lookup still finds no address. lookup must therefore read the current data
// and not a result it kept.
std::optional<std::string> HLDocRecipientOf(QWidget* owner, const std::string& clientNr,
                                            const std::function<std::string()>& lookup) {
    std::string recipient = lookup();
    if (!recipient.empty()) return recipient;
    // The contact dialog belongs to the clients area: asked for through the broadcast; the address it saved is looked
    // for again, and without one there is no document.
    if (!HLShowQuestionOnForm(owner,
                              "Sie haben dem Kunden noch keine Anschrift hinterlegt.\r\rWollen Sie jetzt eine "
                              "Anschrift für den Kunden eintragen?",
                              "Keine Kundenanschrift") ||
        !HLDocNewContact(clientNr))
        return std::nullopt;
    recipient = lookup();
    if (recipient.empty()) return std::nullopt;
    return recipient;
}

// The topic is asked for each time help is opened and not when it is installed, so a dialog whose
// topic depends on its current page or mode gets the right manual page. Both F1 and the button
// hold their own copy of the function, so whatever it refers to must live as long as the dialog.
// button may be null; F1 then works alone.
void HLDocInstallHelp(QDialog* dialog, QAbstractButton* button, std::function<std::string()> topic) {
    const auto open = [topic = std::move(topic)] { OpenURL(HLGetManualPageURL(topic())); };
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), dialog);
    f1->setContext(Qt::WindowShortcut);
    HLConnect(f1, &QShortcut::activated, dialog, open);
    if (button) HLConnect(button, &QAbstractButton::clicked, dialog, open);
}
// Takes off line breaks at the end only, in any mix of CR and LF: "a\r\nb\r\n\r\n" becomes
// "a\r\nb". Breaks inside the text and trailing blanks stay, and a text made of breaks alone
// becomes empty.
std::string HLDocTrimBreaks(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The caption doubles as the hint. A caller that shortens the text afterwards, as
// HLAddDocTermsCombo does with "...", keeps the full wording in the hint.
QToolButton* HLDocToolButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(caption);
    return b;
}

// Table, ID and purpose are set before UpdateAppearance, so the button is first drawn for the
// right kind of record. The record's own number is not known here; HLDocBindReminder or
// HLDocWriteReminder sets it later. chosen runs with parent as its context.
TqdHLButtonReminder* HLDocReminderButton(QWidget* parent, THLADConnection& connection, const THLUserContext& user,
                                         const char* table, const char* purpose, bool visible,
                                         std::function<void()> chosen) {
    auto* button = new TqdHLButtonReminder(parent, &connection, &user);
    button->setObjectName("btnReminder");
    button->Core().Tablename = table;
    button->Core().ID = 1;
    button->Core().Purpose = purpose;
    button->UpdateAppearance();
    button->setVisible(visible);
    HLConnect(button, &TqdHLButtonReminder::Chosen, parent, std::move(chosen));
    return button;
}

// Stores the reminder once the record's number is certain, for example after a new document was
// saved. It does nothing without a button or when the module is not active, so callers can call it
// unconditionally as part of saving.
void HLDocWriteReminder(TqdHLButtonReminder* button, bool moduleActive, const std::string& objectNr,
                        const std::string& objectText, TDateTime dueDate) {
    if (!button || !moduleActive) return;
    THLReminderButton& reminder = button->Core();
    if (reminder.object_nr() != objectNr) {
        // The user's choice is read out before SetObjectNr and put back after it, so that what
        // WriteToDB stores is what was picked in the dialog and not what belongs to the newly set
        // number. When the number is unchanged, the values already stand and this step is skipped.
        const bool active = reminder.active;
        const TDateTime leadtime = reminder.leadtime;
        reminder.SetObjectNr(objectNr);
        reminder.active = active; // the choice made in the dialog stands
        reminder.leadtime = leadtime;
    }
    reminder.objecttext = objectText;
    reminder.date_due = dueDate;
    reminder.WriteToDB();
    button->UpdateAppearance();
}

// Ties the button to an existing record. Nothing happens without a date, and nothing when the
// number is already set: binding again would go through SetObjectNr and could disturb a choice the
// user has made but not yet saved.
void HLDocBindReminder(TqdHLButtonReminder* button, const std::string& objectNr, TDateTime date) {
    if (!button || date <= 0 || button->Core().object_nr() == objectNr) return;
    button->SetObjectNr(objectNr);
    button->UpdateAppearance();
}

// Puts a field and its small buttons in one widget, so that a form layout can treat them as a
// single cell. The field has stretch 1 and the buttons none, so all spare width goes to the field.
// The zero margins keep it in line with plain fields.
QWidget* HLDocFieldRow(QWidget* parent, QWidget* field, const std::vector<QWidget*>& buttons) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field, 1);
    for (QWidget* b : buttons) layout->addWidget(b);
    return row;
}

QLabel* HLAddDocTitle(QWidget* dialog, QBoxLayout* layout) {
    auto* title = new QLabel(dialog);
    title->setObjectName("lbTitle");
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    layout->addWidget(title);
    return title;
}

QLabel* HLAddDocHeaderText(QWidget* dialog, QBoxLayout* layout) {
    auto* text = new QLabel(dialog);
    text->setObjectName("lbHeaderText");
    text->setWordWrap(true);
    layout->addWidget(text);
    return text;
}

// chkbxAddTextphrase is created only with phraseBox, so code that uses it has to test for null.
// Without the right to create phrases the box exists but is hidden. Loaded is called after the
// editor's group, connection, user and settings section have been set; a new setting belongs
// before it as well.
TqdDocTextPage::TqdDocTextPage(THLADConnection& connection, const THLUserContext& user, int phraseGroup, bool phraseBox,
                               QWidget* parent)
    : QWidget(parent), fConnection(connection), fUser(user), fGroup(phraseGroup) {
    auto* layout = new QVBoxLayout(this);
    Editor = new TqdHLRichViewEdit(this);
    Editor->setTabChangesFocus(true); // Tab moves on to the next field
    Editor->SetTextformat(hlrvtfText);
    Editor->TextphrasesGroupID = phraseGroup;
    Editor->Connection = &connection;
    Editor->User = &user;
    // Every text of an invoice or a quote keeps its editor settings (spelling, word wrap, font) in one section.
    Editor->SetSettingsGUID("{44710832-D3CD-42AF-8602-E87D6E5508AE}");
    Editor->Loaded();
    layout->addWidget(Editor, 1);
    if (phraseBox) {
        chkbxAddTextphrase = new QCheckBox("Als Textbaustein aufnehmen", this);
        chkbxAddTextphrase->setObjectName("chkbxAddTextphrase");
        chkbxAddTextphrase->setVisible(HLUserHasRightByRules(user, hlrights::NewTextphrase));
        layout->addWidget(chkbxAddTextphrase);
    }
}

// Loads a text without making it look like an edit. The blocker holds back textChanged, which
// HLAddDocTextPage connects to the dialog's changed function, and clearing the modified flag makes
// Take leave the field alone until the user types something.
void TqdDocTextPage::Show(const std::string& text) {
    const QSignalBlocker quiet(Editor);
    Editor->FromStringAnsi(text);
    Editor->document()->setModified(false);
    Editor->moveCursor(QTextCursor::End);
}

// Writes to the field only after an edit. Running an untouched text through the editor's RTF
// output could give a different string with the same content, and a record that was merely opened
// would then be stored as changed. After an edit, trailing line breaks are cut.
void TqdDocTextPage::Take(std::string& field) const {
    if (Editor->document()->isModified()) field = HLDocTrimBreaks(Editor->ToRTFStringAnsi());
}

// Adds the text to the phrases of this page's group when the box is ticked. A blank text adds
// nothing. The tick is taken away in either case, so that saving a second time while the dialog
// stays open does not add the same phrase again.
void TqdDocTextPage::AddPhraseIfChecked() {
    if (!chkbxAddTextphrase || !chkbxAddTextphrase->isVisible() || !chkbxAddTextphrase->isChecked()) return;
    const std::string text = HLDocTrimBreaks(Editor->ToRTFStringAnsi());
    if (!Trim(text).empty()) HLAddTextphrase(fConnection, fUser, text, fGroup, false);
    chkbxAddTextphrase->setChecked(false);
}

// The editor gets the object name, not the page around it. changed is connected here, after
// construction, and runs for each change of the text except while Show loads one.
TqdDocTextPage* HLAddDocTextPage(QTabWidget* pages, const char* caption, const char* name, THLADConnection& c,
                                 const THLUserContext& user, int phraseGroup, bool phraseBox,
                                 const std::function<void()>& changed) {
    auto* page = new TqdDocTextPage(c, user, phraseGroup, phraseBox, pages);
    page->Editor->setObjectName(name);
    HLConnect(page->Editor, &QTextEdit::textChanged, pages, changed);
    pages->addTab(page, caption);
    return page;
}

// Makes a combo with a stored list of entries and a "..." button that edits this list. The button
// belongs to parent, and the caller has to put it into a layout; editButton may be null when the
// caller does not need the pointer.
TqdHLMRUComboBox* HLAddDocTermsCombo(QWidget* parent, const char* name, const char* section,
                                     const std::vector<std::string>& entries, const char* listCaption,
                                     QToolButton** editButton) {
    auto* combo = new TqdHLMRUComboBox(parent);
    combo->setObjectName(name);
    combo->Section = section;
    combo->DefaultItemStrings = entries;
    if (HLUserParamStore()) {
        combo->Open(false);
    } else {
        combo->HandleHLUserparams = false; // nowhere to keep them: the given entries only
        for (const std::string& e : entries) combo->addItem(HLDocQ(e));
    }
    combo->lineEdit()->setMaxLength(120);
    // The button's name is "btnEdit" plus the combo's name without its first two characters:
    // "cbTerms" gives "btnEditTerms". name must therefore be at least two characters long and
    // should begin with a two-letter prefix.
    const std::string hint = std::string(listCaption) + " bearbeiten";
    auto* button = HLDocToolButton(parent, (std::string("btnEdit") + (name + 2)).c_str(), hint.c_str());
    button->setText("...");
    HLConnect(button, &QToolButton::clicked, combo, [combo, caption = std::string(listCaption)] {
        // Editing the list may rebuild the entries and with them the text shown. The text is kept
        // and set again, so that working on the list does not change the terms of the document.
        const QString text = combo->currentText();
        combo->EditList(caption, false);
        combo->setEditText(text);
    });
    if (editButton) *editButton = button;
    return combo;
}

// Builds the tab with the ten free fields. Their captions come as one text with a line for each
// field; the edits are returned in field order, which HLDocUserFieldsToForm and
// HLDocFormToUserFields rely on. page may be null when the caller does not need the tab itself.
std::vector<QLineEdit*> HLAddDocUserFieldPage(QTabWidget* pages, THLADConnection& c, const std::string& key,
                                              const std::function<void()>& changed, QWidget** page) {
    auto* tab = new QWidget(pages);
    tab->setObjectName("tsUserDefs");
    auto* grid = new QGridLayout(tab);
    THLUserDefFieldList list;
    try {
        std::string line;
        // Splits at LF and drops CR, so both kinds of line end work. Empty lines are kept, because
        // the position in the list is the field's number: "A\r\n\r\nC" gives "A", "" and "C", and
        // C stays with field 3. A last line without a break is added after the loop.
        for (char ch : HLReadUserdefFields(key, c)) {
            if (ch == '\r') continue;
            if (ch == '\n') {
                list.push_back(line);
                line.clear();
            } else {
                line += ch;
            }
        }
        if (!line.empty()) list.push_back(line);
    } catch (const std::exception&) {
        list.clear(); // the fields keep their plain captions
    }
    std::vector<QLineEdit*> edits;
    for (int i = 1; i <= 10; ++i) {
        std::string caption;
        bool visible = true;
        HLGetUserDefFieldname(&list, i, caption, visible);
        if (caption.empty()) caption = "Benutzerdefiniert " + std::to_string(i);
        auto* edit = new QLineEdit(tab);
        edit->setObjectName(QString("edUserdefined%1").arg(i));
        edit->setMaxLength(80);
        HLConnect(edit, &QLineEdit::textEdited, tab, [changed] {
            if (changed) changed();
        });
        auto* label = new QLabel(HLDocQ(caption), tab);
        label->setBuddy(edit);
        // Five fields to a column pair, label and edit side by side. Field 7: row (7 - 1) % 5 = 1,
        // column (7 - 1) / 5 = 1, so its label goes to grid column 2 and its edit to grid column
        // 3.
        const int row = (i - 1) % 5, column = (i - 1) / 5;
        grid->addWidget(label, row, column * 2);
        grid->addWidget(edit, row, column * 2 + 1);
        // Hidden fields are still created and returned. Skipping them would shift the positions in
        // the vector, and the values of later fields would be written to the wrong ones.
        label->setVisible(visible);
        edit->setVisible(visible);
        edits.push_back(edit);
    }
    // Row 5 is the empty one below the five field rows. Giving it the stretch keeps the fields
    // together at the top when the tab is higher than they need.
    grid->setRowStretch(5, 1);
    pages->addTab(tab, "Benutzerdefinierte Felder");
    if (page) *page = tab;
    return edits;
}

// Goes only as far as the shorter of the two lists, so an empty vector of edits, for a dialog
// without this tab, is fine. The pointers within that range must not be null.
void HLDocUserFieldsToForm(const std::vector<QLineEdit*>& edits, const std::array<const std::string*, 10>& fields) {
    for (std::size_t i = 0; i < edits.size() && i < fields.size(); ++i) edits[i]->setText(HLDocQ(*fields[i]));
}

void HLDocFormToUserFields(const std::vector<QLineEdit*>& edits, const std::array<std::string*, 10>& fields) {
    for (std::size_t i = 0; i < edits.size() && i < fields.size(); ++i)
        *fields[i] = HLDocS(edits[i]->text()).substr(0, 80);
}

void HLFillDocTemplateCombo(QComboBox* combo, const std::string& folder, const char* masks) {
    combo->clear();
    for (const std::string& name : FillTemplateList(folder, false, std::string(), masks)) combo->addItem(HLDocQ(name));
}

// The combo is disabled because it only shows the document's currency. HLShowDocCurrency gives it
// its single entry.
QComboBox* HLAddDocCurrencyCombo(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName("cbCurrency");
    combo->setEnabled(false);
    return combo;
}

// Rebuilds the combo with exactly one entry, the currency's text and its short form, and stores
// the LCID as the entry's data, from where it can be read without taking the text apart.
void HLShowDocCurrency(QComboBox* combo, int currencyLcid) {
    combo->clear();
    combo->addItem(HLDocQ(HLGetCurrencyText(currencyLcid) + " - " + HLGetCurrency(currencyLcid)), currencyLcid);
    combo->setCurrentIndex(0);
}

// Selects the template by name, ignoring case as MatchFixedString does. A name that is not in the
// list, perhaps because its file is gone, is added, so that the document keeps its stored template
// instead of losing it on the next save. An empty name that is not found leaves index -1, no
// selection.
void HLShowDocTemplate(QComboBox* combo, const std::string& templatename) {
    int index = combo->findText(HLDocQ(templatename), Qt::MatchFixedString);
    if (index < 0 && !templatename.empty()) {
        combo->addItem(HLDocQ(templatename));
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// Returns whether the dialog may close. Answer 0 saves, and the result of save decides, so a save
// that failed or was refused keeps the dialog open. Answer 2 closes without saving, and everything
// else stays in the dialog.
bool HLDocMayCloseChanged(QWidget* owner, const std::string& text, const std::string& caption,
                          const std::function<bool()>& save) {
    // "Zurück" is the default: Enter after Esc neither stores nor drops what was typed.
    switch (HLShowSaveAndCloseDialog(text, caption, std::string(), 0, owner, 1)) {
    case 0:
        return save();
    case 2:
        return true;
    default: // "Zurück", or the question closed
        return false;
    }
}

// Used before an action that works on the stored record. true means go on: nothing was changed,
// the changes were saved, or the user chose to continue without them. A failed save or any other
// answer gives false, and the caller has to stop.
bool HLDocSaveIfModified(QWidget* owner, bool modified, const std::string& text, const std::string& caption,
                         const std::function<bool()>& save) {
    if (!modified) return true;
    switch (HLShowSaveChangesDialog(text, caption, std::string(), 0, owner)) {
    case 0:
        return save();
    case 2:
        return true; // goes on with the stored state
    default:
        return false;
    }
}

// Initialize comes first, since it sets the whole structure and would overwrite the flags given
// here. The caller then owns an initialised structure and is the one to finalise it.
void HLDocPrintOptions(THLInvoicePrintOptions& o, bool preview, bool email, bool pdfExport) {
    o.Initialize();
    o.preview = preview;
    o.SendByEmail = email;
    o.PDFExport = pdfExport;
    o.SaveToDMS = true;
}

// Runs the report designer for one template. Finalize and refreshed run exactly once on both
// paths, after success and after an exception, which is passed on afterwards. The button is
// disabled here but not enabled again, so refreshed has to set its state anew.
void HLDocEditTemplate(QWidget* button, const std::string& templatename, const std::string& templatepath,
                       const std::function<void(THLInvoicePrintOptions&)>& edit,
                       const std::function<void()>& refreshed) {
    button->setEnabled(false); // while the designer is open
    THLInvoicePrintOptions o;
    o.Initialize();
    o.preview = false;
    o.Edit = true;
    o.templatename = templatename;
    o.templatepath = templatepath;
    try {
        edit(o);
    } catch (...) {
        o.Finalize();
        refreshed();
        throw;
    }
    o.Finalize();
    refreshed();
}

// Creates the bottom row of a document dialog and hands its buttons back. Only "Abbrechen" and the
// shortcuts for OK are connected here; the caller connects Lock, OK, Save and Help. The extra
// widgets stand between the lock and the stretch, so they stay on the left while the other buttons
// keep to the right.
THLDocDialogBar HLAddDocDialogBar(QDialog* dialog, QBoxLayout* layout, const std::vector<QWidget*>& extra) {
    THLDocDialogBar bar;
    auto* buttons = new QHBoxLayout;
    bar.Lock = new QToolButton(dialog);
    bar.Lock->setObjectName("btnLock");
    bar.Lock->setCheckable(true);
    bar.Lock->setText("Schreibschutz");
    // In a Qt caption "&S" marks S as the mnemonic, while "&&" shows a single ampersand. The
    // button reads "Speichern & Schließen".
    bar.OK = new QPushButton("&Speichern && Schließen", dialog);
    bar.OK->setObjectName("btnOK");
    HLRecordDialogEnterRule(dialog, THLEscapeInField::DialogAsks);
    bar.Save = new QPushButton("Speichern", dialog);
    bar.Save->setObjectName("btnSave");
    bar.Save->setToolTip("Rechnungsdaten speichern ohne den Dialog zu schließen");
    bar.Cancel = new QPushButton("Abbrechen", dialog);
    bar.Cancel->setObjectName("btnCancel");
    HLConnect(bar.Cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    bar.Help = new QPushButton("Hilfe", dialog);
    bar.Help->setObjectName("btnHelp");
    // Push buttons in a dialog are auto-default, so Enter would press this one while it has the
    // focus. Switching that off keeps Enter from opening the help.
    bar.Help->setAutoDefault(false);
    // Strg+Enter: OK when it is enabled.
    for (const char* keys : {"Ctrl+Return", "Ctrl+Enter"}) {
        auto* ok = new QShortcut(QKeySequence(keys), dialog);
        QPushButton* button = bar.OK;
        HLConnect(ok, &QShortcut::activated, button, [button] {
            if (button->isEnabled()) button->click();
        });
    }
    buttons->addWidget(bar.Lock);
    for (QWidget* w : extra) buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(bar.OK);
    buttons->addWidget(bar.Save);
    buttons->addWidget(bar.Cancel);
    buttons->addWidget(bar.Help);
    layout->addLayout(buttons);
    return bar;
}

void TqdDocItemsPage::SetContext(std::shared_ptr<const THLDesktopContext> context) {
    Core.Context = std::move(context);
    // billed hours typed as they are shown: decimal hours or durations, as the user's time settings say
    const THLContextTimes times = HLContextTimes(Core.Context);
    Binding.Facts.TimesDecimal = times.Decimal;
    Binding.Facts.Totals.TimesDecimalDigits = times.DecimalDigits;
}

// The order counts in several places. Core gets its names, store and definition before Tree is
// built on it; Bar exists before the tools and the grouping button are added to it; Tree exists
// before the selection model is connected and before WatchCellEdits. AddCommands runs earlier than
// that, since its handlers use Tree only when they are called.
TqdDocItemsPage::TqdDocItemsPage(THLADConnection& connection, THLItemList& items, const THLItemTotalsSettings& totals,
                                 const THLDocItemsTexts& texts, QWidget* parent)
    : QWidget(parent), fConnection(connection), fItems(items), fTexts(texts) {
    // Binding works directly on the caller's list and connection through pointers, so both must
    // outlive the page. Changes made in the grid are in the caller's items at once, with no step
    // that copies them back.
    Binding.Items = &items;
    Binding.Connection = &connection;
    Binding.Facts.Totals = totals;
    Core.ClassName = texts.ClassName;
    Core.Objectname = texts.ObjectName;
    Core.SetTreeGUID(texts.TreeGUID);
    Core.AutoSizeColumnDefault = hliicText; // the item text takes the spare width, the amounts stay in view
    Core.Store = &fStore;
    Core.SetDefinition(&Binding);
    Core.Connection = &connection;
    fEvents += Core.SetCommandHandler(&Binding);
    Binding.InputMessageChanged = [this](const std::string& message) {
        lbInputMessage->setText(HLDocQ(message));
        lbInputMessage->setVisible(!message.empty());
    };
    // Changed is looked up at the time of the call, so the owner can set or replace it after
    // construction, and it may stay empty.
    Binding.Changed = [this] {
        if (Changed) Changed();
    };
    // The grid's keys: Strg+Hoch and Strg+Runter move the selected lines.
    const auto key = [this](int id, const char* shortcut, bool up) {
        THLListCommand c;
        c.Id = id;
        c.Shortcut = shortcut;
        c.Places = hlcpNone;
        c.Configurable = false;
        c.Enabled = [this](const TqdHLListCore&) { return !Binding.Facts.ReadOnly; };
        c.Run = [this, up](TqdHLListCore&, const THLListCommand&, const std::string&) {
            Binding.MoveSelected(Core, up);
        };
        Core.Commands.push_back(std::move(c));
    };
    key(1, "Ctrl+Up", true);
    key(2, "Ctrl+Down", false);
    AddCommands();

    auto* pageLayout = new QVBoxLayout(this);
    Bar = new TqdHLWrapBox; // on a narrow screen its buttons go on in a second row
    // Adds a button to the bar and to Buttons, in the order of the calls. The lines below fetch
    // the button just made with Buttons.back(), so nothing may be added between such a pair.
    // SetReadOnly goes through Buttons, which makes membership there decide what is disabled with
    // the page.
    const auto tool = [&](const char* caption, const char* hint, auto run) {
        auto* b = new QToolButton(this);
        b->setText(caption);
        b->setToolTip(hint);
        HLConnect(b, &QToolButton::clicked, this, run);
        Bar->addWidget(b);
        Buttons.push_back(b);
    };
    tool("Neuer Posten", texts.NewLineHint, [this] { Binding.AddLine(Core, hliiElementInvoiceitem, std::string()); });
    tool("Überschrift", "Überschrift einfügen", [this] {
        std::string text;
        if (HLShowInputDialogOnForm(this, "Text eingeben", "Überschrift", text, false, 0))
            Binding.AddLine(Core, hliiElementTitle, text);
    });
    tool("Freitext", "Freitext einfügen", [this] {
        std::string text;
        if (InputMemo(this, "Freitext", "Text eingeben", text)) Binding.AddLine(Core, hliiElementText, text);
    });
    tool("Zwischensumme", "Zwischensumme einfügen",
         [this] { Binding.AddLine(Core, hliiElementSubTotal, "Zwischensumme"); });
    tool("Trennlinie", "Trennlinie einfügen", [this] { Binding.AddLine(Core, hliiElementSeperator, std::string()); });
    tool("Zu", "Alles zuklappen", [this] {
        Core.FullCollapse();
        Core.DisplayStatus();
        UpdateExpandButtons();
    });
    btnCollapseAll = Buttons.back();
    btnCollapseAll->setObjectName("btnCollapseAll");
    tool("Auf", "Alles aufklappen", [this] {
        Core.FullExpand();
        Core.DisplayStatus();
        UpdateExpandButtons();
    });
    btnExpandAll = Buttons.back();
    btnExpandAll->setObjectName("btnExpandAll");
    const std::string downHint = Noun() + " nach Unten schieben";
    const std::string upHint = Noun() + " nach Oben schieben";
    tool("Nach Unten", downHint.c_str(), [this] { Binding.MoveSelected(Core, false); });
    btnMoveDown = Buttons.back();
    tool("Nach Oben", upHint.c_str(), [this] { Binding.MoveSelected(Core, true); });
    btnMoveUp = Buttons.back();
    tool("Löschen", texts.DeleteHint, [this] { DeleteLines(); });
    btnDelete = Buttons.back();
    // UpdateRowButtons reaches these by position: 0 down, 1 up, 2 delete. Change the order in both
    // places or not at all.
    fRowButtons = {btnMoveDown, btnMoveUp, btnDelete};
    BuildGroupByButton();
    Bar->addStretch();
    pageLayout->addLayout(Bar);
    Core.CellGrid = true;
    Tree = new TqdHLCustomTree(Core, this);
    pageLayout->addWidget(Tree, 1);
    // Strg+Einfg: lines from the catalogue (the plain Insert key is the list's new-line action).
    auto* catalog = new QShortcut(QKeySequence("Ctrl+Ins"), Tree);
    // The shortcut works only while the grid or a widget inside it has the focus, so the same keys
    // stay free for the other fields of the dialog. F3 below is limited in the same way.
    catalog->setContext(Qt::WidgetWithChildrenShortcut);
    HLConnect(catalog, &QShortcut::activated, this, [this] {
        if (Writable()) AddFromCatalog();
    });
    auto* pick = new QShortcut(QKeySequence("F3"), Tree);
    pick->setContext(Qt::WidgetWithChildrenShortcut);
    // F3 in the catalogue number or the text of a line picks its catalogue item.
    HLConnect(pick, &QShortcut::activated, this, [this] {
        const int column = Tree->View()->currentIndex().column();
        if (column == hliicCatalogNumber || column == hliicText) PickCatalogItemForFocused();
    });
    lbInputMessage = new QLabel(this);
    lbInputMessage->setObjectName("lbInputMessage");
    lbInputMessage->setVisible(false);
    pageLayout->addWidget(lbInputMessage);
    paKeyHints = new QWidget(this);
    paKeyHints->setObjectName("paKeyHints");
    auto* hints = new QHBoxLayout(paKeyHints);
    hints->setContentsMargins(0, 0, 0, 0);
    auto* hintText = new QLabel(paKeyHints);
    hintText->setObjectName("lbKeyHints");
    hintText->setTextFormat(Qt::RichText);
    hintText->setWordWrap(true); // the hints go on in a second line rather than widen the dialog
    hintText->setText(
        "<b>Einf</b> = Neuer Posten | <b>Strg+Einf</b> = Posten aus Leistungskatalog | <b>Strg+Hoch</b> = "
        "Posten nach Oben | <b>Strg+Runter</b> = Posten nach Unten | <b>Strg+K</b> = Kommentar bearbeiten");
    hints->addWidget(hintText, 1);
    btnCloseKeyHints = new QToolButton(paKeyHints);
    btnCloseKeyHints->setObjectName("btnCloseKeyHints");
    btnCloseKeyHints->setText("x");
    btnCloseKeyHints->setToolTip("Hinweis schließen");
    btnCloseKeyHints->setAutoRaise(true);
    HLConnect(btnCloseKeyHints, &QToolButton::clicked, this, [this] { SetKeyHintsWanted(false); });
    hints->addWidget(btnCloseKeyHints);
    pageLayout->addWidget(paKeyHints);
    // The collapse and expand buttons follow the rows and their expansion.
    WatchCellEdits();
    // Moving and deleting need a line to work on; the message of a refused value goes with the focus.
    HLConnect(Tree->View()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // While a refused cell is waiting to be opened again, the current index may move for a
        // moment. fReopening stops that move from wiping the message that explains the refusal.
        if (!fReopening) Binding.ClearInputMessage();
        UpdateRowButtons();
    });
    HLConnect(Tree->View()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
              [this] { UpdateRowButtons(); });
    fEvents += Core.ReadFinished.Connect([this] { UpdateRowButtons(); });
    fEvents += Core.ReadFinished.Connect([this] { UpdateExpandButtons(); });
    fEvents += Core.DisplayChanged.Connect([this] { UpdateExpandButtons(); });
    HLConnect(Tree->View(), &QTreeView::expanded, this, [this] { UpdateExpandButtons(); });
    HLConnect(Tree->View(), &QTreeView::collapsed, this, [this] { UpdateExpandButtons(); });
    UpdateExpandButtons();
}

// Only a top row with rows below it gives the two buttons a purpose, for instance an item with a
// comment row. A list of plain items hides both. Collapsing is enabled as long as
// HLAreNodesExpanded says so, which is why the function runs again after each read and after every
// expanding or collapsing.
void TqdDocItemsPage::UpdateExpandButtons() {
    const THLTreeNodes& nodes = Core.Nodes();
    bool withChildren = false;
    for (const auto& row : nodes.Root().Children)
        if (!row->Children.empty()) withChildren = true;
    btnCollapseAll->setVisible(withChildren);
    btnExpandAll->setVisible(withChildren);
    btnCollapseAll->setEnabled(HLAreNodesExpanded(nodes));
    btnExpandAll->setEnabled(withChildren); // a row with rows below it makes more than one row
}

void TqdDocItemsPage::UpdateRowButtons() {
    // "Nach Unten", "Nach Oben" and "Löschen", in that order.
    fRowButtons[0]->setEnabled(Binding.CanMoveFocused(Core, false));
    fRowButtons[1]->setEnabled(Binding.CanMoveFocused(Core, true));
    fRowButtons[2]->setEnabled(FocusedLiveItem());
}

// Puts the given widgets first, in the order given, and then the remaining ones in the order they
// had. The bar is emptied completely, including its old stretch, which has no widget and is
// dropped; a single new one is added at the end. Widgets in order that were not in the bar before
// are added as well.
void TqdDocItemsPage::ArrangeBar(const std::vector<QWidget*>& order) {
    std::vector<QWidget*> rest;
    while (QLayoutItem* item = Bar->takeAt(0)) {
        if (QWidget* w = item->widget(); w && std::find(order.begin(), order.end(), w) == order.end())
            rest.push_back(w);
        delete item; // the widget stays, only its place goes
    }
    for (QWidget* w : order) Bar->addWidget(w);
    for (QWidget* w : rest) Bar->addWidget(w);
    Bar->addStretch();
}

// A row marked nodedeleted can still be focused, so having a focused row is not enough. The page
// must also be writable.
bool TqdDocItemsPage::FocusedLiveItem() const {
    const TInvoiceItemRec* row = Binding.FocusedRow(Core);
    return Writable() && row && !row->nodedeleted;
}

bool TqdDocItemsPage::Writable() const {
    return !Binding.Facts.ReadOnly;
}

std::string TqdDocItemsPage::Noun() const {
    return fItems.IsQuote ? "Angebotsposten" : "Rechnungsposten";
}

void TqdDocItemsPage::BuildGroupByButton() {
    // A stored value outside the known choices is pulled to the nearest one: 7 becomes 3 and -1
    // becomes 0. The rest of the class can rely on fGroupBy being 0 to 3.
    fGroupBy = std::clamp(static_cast<int>(HLReadUserParam(fTexts.ClassName, "GroupBy", Variant(0)).AsInteger()), 0, 3);
    fGroupByCategory = HLReadUserParam(fTexts.ClassName, "GroupByCategory", Variant(false)).AsBoolean();
    btnGroupBy = new QToolButton(this);
    btnGroupBy->setObjectName("btnGroupBy");
    btnGroupBy->setText("Gruppierung");
    btnGroupBy->setToolTip("Gruppierung");
    btnGroupBy->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(btnGroupBy);
    menu->setObjectName("mnuGroupBy");
    // An action group is exclusive by default, so the four groupings behave like radio buttons.
    // "Kategorie" stays outside the group, since it can be combined with each of them.
    auto* group = new QActionGroup(menu);
    const auto entry = [&](const char* caption, int groupBy) {
        QAction* a = menu->addAction(caption);
        a->setCheckable(true);
        a->setActionGroup(group);
        a->setData(groupBy);
        HLConnect(a, &QAction::triggered, this, [this, groupBy] { SetGroupBy(groupBy); });
    };
    // The values of the read options: 0 none, 1 the invoice or quote, 2 project, 3 month.
    entry("Keine", 0);
    menu->addSeparator();
    entry("Projekt", 2);
    entry(fItems.IsQuote ? "Angebot" : "Rechnung", 1);
    entry("Monat/Jahr", 3);
    menu->addSeparator();
    QAction* category = menu->addAction("Kategorie");
    category->setObjectName("actGroupByCategory");
    category->setCheckable(true);
    HLConnect(category, &QAction::triggered, this, [this](bool on) { SetGroupByCategory(on); });
    // The ticks are set from the fields whenever the menu opens, so they are right even after
    // SetGroupBy or SetGroupByCategory was called from code. Separators and the category action
    // have no action group and are passed over by the loop.
    HLConnect(menu, &QMenu::aboutToShow, this, [this, menu, category] {
        for (QAction* a : menu->actions())
            if (a->actionGroup()) a->setChecked(a->data().toInt() == fGroupBy);
        category->setChecked(fGroupByCategory);
    });
    btnGroupBy->setMenu(menu);
    Bar->addWidget(btnGroupBy);
}

void TqdDocItemsPage::SetGroupBy(int groupBy) {
    fGroupBy = std::clamp(groupBy, 0, 3);
    GroupingChanged();
}

void TqdDocItemsPage::SetGroupByCategory(bool on) {
    fGroupByCategory = on;
    GroupingChanged();
}

// Stores both settings for the user under the page's class name and marks the document as changed.
// It does not read the grid again itself; the owner learns of the new grouping through Changed.
void TqdDocItemsPage::GroupingChanged() {
    HLWriteUserParam(fTexts.ClassName, "GroupBy", Variant(fGroupBy));
    HLWriteUserParam(fTexts.ClassName, "GroupByCategory", Variant(fGroupByCategory));
    fItems.IsModified = true;
    if (Changed) Changed();
}

// Fills the list's command table with the context menu entries. Each entry has two tests: visible
// hides what does not fit the focused row at all, enabled greys out what fits but is not possible
// now. The ids 10 to 16 used here must stay apart from 1 and 2 of the constructor and from those
// counted up from 100 in SetNewItemsMenu.
void TqdDocItemsPage::AddCommands() {
    const auto focusedItem = [this](const TqdHLListCore& list) {
        const THLTreeNode* node = list.Nodes().Find(list.FocusedKey());
        return node && node->Kind == THLInvoiceItemListBinding::KindItem;
    };
    const auto focusedComment = [this](const TqdHLListCore& list) {
        const THLTreeNode* node = list.Nodes().Find(list.FocusedKey());
        return node && node->Kind == THLInvoiceItemListBinding::KindComment;
    };
    const auto add = [this](int id, const std::string& text, const char* shortcut, auto enabled, auto visible, auto run,
                            int image = -1) {
        THLListCommand c = HLListCommand({}, id, text, "", image, hlcpContextMenu);
        c.Shortcut = shortcut;
        c.Configurable = false;
        c.Enabled = enabled;
        c.Visible = visible;
        c.Run = [run](TqdHLListCore&, const THLListCommand&, const std::string&) { run(); };
        Core.Commands.push_back(std::move(c));
    };
    const auto separator = [this] { Core.Commands.push_back(HLCommandSeparator(hlcpContextMenu)); };
    const auto writable = [this](const TqdHLListCore&) { return Writable(); };
    const auto onItem = [this, focusedItem](const TqdHLListCore& list) { return Writable() && focusedItem(list); };
    const auto onRow = [this, focusedItem, focusedComment](const TqdHLListCore& list) {
        return Writable() && (focusedItem(list) || focusedComment(list));
    };
    const std::string noun = Noun();
    const std::string subject = fItems.IsQuote ? "Angebotsbetreff" : "Rechnungsbetreff";
    add(
        10, "&Löschen", "", [this](const TqdHLListCore&) { return FocusedLiveItem(); }, writable,
        [this] { DeleteLines(); }, 1);
    // Marks the place right behind "Löschen" where InsertOwnerCommands puts the owner's entries.
    // The number stays correct as long as later commands are appended at the end; an insertion
    // further forward would have to move it.
    fOwnerCommandsAt = Core.Commands.size();
    separator();
    // Makes the test for one direction. Moving up and moving down need separate answers, since the
    // first line can only go down and the last one only up.
    const auto movable = [this](bool up) {
        return [this, up](const TqdHLListCore& list) { return Writable() && Binding.CanMoveFocused(list, up); };
    };
    add(
        11, "Nach Oben", "Ctrl+O", movable(true), onItem, [this] { Binding.MoveSelected(Core, true); }, 21);
    add(
        12, "Nach Unten", "Ctrl+U", movable(false), onItem, [this] { Binding.MoveSelected(Core, false); }, 22);
    separator();
    // Works from the item or from its comment row. More than one selected item disables it,
    // because EditComment handles the focused row only.
    add(
        13, "Kommentar zu " + noun + " bearbeiten", "Ctrl+K",
        [this, focusedComment](const TqdHLListCore& list) {
            return Writable() && (Binding.SelectedItems(list).size() == 1 || focusedComment(list));
        },
        onRow, [this] { EditComment(); });
    separator();
    add(
        14, "Bezeichnung in " + subject + " übernehmen", "",
        [this](const TqdHLListCore& list) { return Writable() && Binding.SelectedItems(list).size() == 1; }, onItem,
        [this] { CopyToSubject(); });
    separator();
    add(
        15, noun + " duplizieren", "",
        [this](const TqdHLListCore& list) { return Writable() && Binding.SelectedItems(list).size() == 1; }, onItem,
        [this] { DuplicateFocused(); }, 43);
    separator();
    add(
        16, noun + " zusammenfassen", "",
        [this](const TqdHLListCore& list) { return Writable() && Binding.SelectedItems(list).size() > 1; }, onItem,
        [this] { MergeSelected(); }, 118);
    // Insert adds a free line, Delete asks and deletes the selection.
    Binding.OnAction = [this](THLListAction action, const std::string&) {
        if (!Writable()) return false;
        if (action == THLListAction::New) {
            const std::string nr = Binding.AddLine(Core, hliiElementInvoiceitem, std::string());
            if (nr.empty()) return false;
            // The new line is typed into from its text: that cell is focused and open.
            if (const THLTreeNode* node = Core.Nodes().Find(nr)) {
                TqdHLTreeView* view = Tree->View();
                view->setFocus();
                view->setCurrentIndex(Tree->Model().IndexOf(node, hliicText));
                view->EditCurrent();
            }
            return true;
        }
        if (action == THLListAction::Delete) DeleteLines();
        return action == THLListAction::Delete;
    };
}

// Moves the owner's entries in behind "Löschen". The mark goes forward by their number, so a
// second call adds its entries after those of the first: with the mark at 3, two commands take
// places 3 and 4 and the next ones start at 5.
void TqdDocItemsPage::InsertOwnerCommands(THLListCommands commands) {
    const auto at = Core.Commands.begin() + static_cast<std::ptrdiff_t>(fOwnerCommandsAt);
    Core.Commands.insert(at, std::make_move_iterator(commands.begin()), std::make_move_iterator(commands.end()));
    fOwnerCommandsAt += commands.size();
}

// The number is stored on the action even if there is no image list or the number is outside it,
// because SetNewItemsMenu reads it again for the context menu. Only the icon depends on the
// picture being there.
void TqdDocItemsPage::SetEntryPicture(QAction* action, int image) {
    action->setProperty(kEntryPicture, image);
    if (const TqdImageList* images = GetButtonImages(false); images && image >= 0 && image < images->Count())
        action->setIcon(images->Icon(image));
}

// Offers the actions of the new-line menu in the grid's context menu too. Each action becomes a
// command that triggers it, so the behaviour is defined in one place. The commands keep pointers
// to the actions, so menu and actions must live as long as Core can run commands. Actions added to
// the menu later are not picked up.
void TqdDocItemsPage::SetNewItemsMenu(QMenu* menu) {
    fNewItems.clear();
    int id = 100;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            fNewItems.push_back(HLMenuSeparator());
            continue;
        }
        THLListCommand c;
        c.Id = id;
        // Without a place the command is passed over by the loop over hlcpContextMenu below. It is
        // reached through "Einfügen" only and does not appear a second time in the main part of
        // the menu.
        c.Places = hlcpNone;
        c.Configurable = false;
        c.Enabled = [action](const TqdHLListCore&) { return action->isEnabled(); };
        c.Run = [action](TqdHLListCore&, const THLListCommand&, const std::string&) { action->trigger(); };
        Core.Commands.push_back(std::move(c));
        const QVariant image = action->property(kEntryPicture);
        fNewItems.push_back(
            HLMenuItem(HLDocS(action->text()), id, std::string(), false, 0, image.isValid() ? image.toInt() : -1));
        ++id;
    }
    // The context menu: "Einfügen" with those entries, then the commands table's entries.
    Binding.OnContextMenu = [this](const TqdHLListCore& list) -> std::optional<THLMenuItems> {
        THLMenuItems items;
        THLMenuItem insert = HLMenuItem("Einfügen", -1, std::string(), false, 0, 0);
        insert.Items = fNewItems;
        // fNewItems was built once, while an action may have been enabled or disabled since. Each
        // opening of the menu therefore asks the matching command, found by its id, for the
        // current state.
        for (THLMenuItem& i : insert.Items)
            if (!i.IsSeparator())
                for (const THLListCommand& c : list.Commands)
                    if (c.Id == i.Command) i.Enabled = list.CommandEnabled(c);
        insert.Visible = Writable();
        items.push_back(std::move(insert));
        for (const THLListCommand& c : list.Commands) {
            if ((c.Places & hlcpContextMenu) == 0) continue;
            if (c.Style == hlcsSeparator) {
                items.push_back(HLMenuSeparator());
                continue;
            }
            THLMenuItem item = HLMenuItem(c.Text, c.Id, "", c.Checked && c.Checked(list), 0, c.ImageIndex);
            item.Shortcut = c.Shortcut;
            // An entry without a Visible test is shown. With one, the test is asked afresh at each
            // opening, so the menu fits the row focused at that moment.
            item.Visible = !c.Visible || c.Visible(list);
            item.Enabled = list.CommandEnabled(c);
            items.push_back(item);
        }
        return items;
    };
}

// nullopt means the dialog was cancelled. Otherwise the result is one string with the chosen
// numbers separated by semicolons, the form in which AddFromCatalog takes it apart.
std::optional<std::string> TqdDocItemsPage::ChooseCatalogItems() {
    std::string nrs;
    if (!ShowCatalogItemsSelect(this, nrs, std::string(), true, &fConnection, User, Core.Context)) return std::nullopt;
    return nrs;
}

std::optional<std::string> TqdDocItemsPage::ChooseCatalogItem(const std::string& preset) {
    std::string nr = preset;
    if (!ShowCatalogItemsSelect(this, nr, std::string(), false, &fConnection, User, Core.Context)) return std::nullopt;
    return nr;
}

// Adds one line for each chosen catalogue item and returns true if at least one was added. Items
// that cannot be read are skipped without stopping the rest.
bool TqdDocItemsPage::AddFromCatalog() {
    if (!Writable()) return false;
    const std::optional<std::string> chosen = SelectCatalogItems();
    if (!chosen) return false;
    bool added = false;
    std::size_t start = 0;
    const std::string& list = *chosen;
    while (start <= list.size()) {
        // find gives npos behind the last semicolon, and min turns that into the end of the
        // string. "A;B" gives "A" for 0 to 1, then "B" for 2 to 3, and start = 4 ends the loop.
        // Empty parts, from a trailing semicolon or an empty list, are skipped below.
        const std::size_t end = std::min(list.find(';', start), list.size());
        const std::string nr = Trim(list.substr(start, end - start));
        start = end + 1;
        if (nr.empty()) continue;
        TInvoiceItemRec row = HLNewItemRow(CreateGUIDString(), std::string(), std::string(), -1, 1, Currency(), Date(),
                                           Binding.Facts.Totals.DefaultVat);
        if (!HLItemFromCatalog(fConnection, nr, row)) continue;
        // A rate of -1 or less means that the catalogue item brings no rate of its own, so the
        // document's default applies. 0 is a real rate and stays.
        if (row.vatpercentage <= -1) row.vatpercentage = Binding.Facts.Totals.DefaultVat;
        // AddRow stands on the left of the || on purpose. The other way round, the short circuit
        // would skip the call once added is true, and only the first item would reach the list.
        added = !Binding.AddRow(Core, row).empty() || added;
    }
    return added;
}

// Replaces the catalogue data of an ordinary line; titles, texts, subtotals and separators are
// refused. The line's present catalogue number goes in as the preset. A cancelled or empty choice
// leaves the row untouched.
bool TqdDocItemsPage::PickCatalogItemForFocused() {
    TInvoiceItemRec* row = Binding.FocusedRow(Core);
    if (!row || !Writable() || row->itemtype != hliiElementInvoiceitem) return false;
    const std::optional<std::string> chosen = PickCatalogItem(row->catalogitem_nr);
    if (!chosen || chosen->empty() || !HLApplyCatalogItem(fConnection, *chosen, *row)) return false;
    fItems.IsModified = true;
    const std::string key = row->invoiceitem_nr; // the rows may move with the refresh
    Binding.Refresh(Core, true, key);
    return true;
}

// Works for an item and for the comment row below it. The text shown comes from the focused row,
// but the result is written to the item, whose number is found through the parent when a comment
// row is focused. After the change the focus is put on the item.
bool TqdDocItemsPage::EditComment() {
    if (!Writable()) return false;
    const THLTreeNode* node = Core.Nodes().Find(Core.FocusedKey());
    if (!node) return false;
    const TInvoiceItemRec* row = THLInvoiceItemListBinding::RecordOf(*node);
    if (!row) return false;
    // A comment row edits its item's comment.
    std::string itemNr = node->Kind == THLInvoiceItemListBinding::KindItem ? row->invoiceitem_nr : std::string();
    if (node->Kind == THLInvoiceItemListBinding::KindComment && node->Parent)
        if (const TInvoiceItemRec* parent = THLInvoiceItemListBinding::RecordOf(*node->Parent))
            itemNr = parent->invoiceitem_nr;
    if (itemNr.empty()) return false;
    std::string text = row->nodecomment;
    THLInputMemoOptions options;
    options.PositionKey = std::string("Memo_") + fTexts.ClassName + "_Comment";
    options.TextphrasesGroup = fItems.IsQuote ? hltpQuoteItemsComment : hltpInvoiceItemsComment;
    options.Connection = &fConnection;
    options.Context = Core.Context;
    if (!InputMemo(this, "Kommentar eingeben", "Kommentar", text, options)) return false;
    HLInvoiceItemSetComment(fItems, itemNr, HLDocTrimBreaks(text));
    Binding.Refresh(Core, false, itemNr);
    return true;
}

// Connects Binding, which knows nothing of the view, with the cell editors in Tree. It needs Tree
// and may run only after the view exists. The handlers deal with one common problem: a value is
// taken while its editor is still open, so the rows must not be rebuilt at that moment.
void TqdDocItemsPage::WatchCellEdits() {
    Tree->View()->setItemDelegate(new TDocItemsDelegate(*Tree, fConnection, Tree->View()));
    Binding.AfterEdit = [this](std::function<void()> refresh) {
        // Without an open editor, as after a change made by code or by a button, nothing is in the
        // way and the refresh runs at once.
        if (!Tree->View()->Editing()) {
            refresh();
            return;
        }
        // The editor is still open while its value is taken: the rows change once it has closed, and the focus
        // stays in the grid.
        HLSingleShot(0, this, [this, refresh = std::move(refresh)] {
            TqdHLTreeView* view = Tree->View();
            const int column = view->currentIndex().column(); // the cell Enter or Tab went on to
            refresh();
            view->setFocus();
            // The refresh decides on the row, but it may leave the focus in another column. Only
            // the column is put back, so that after Tab the user goes on typing in the cell that
            // was reached.
            if (const QModelIndex now = view->currentIndex(); now.isValid() && column >= 0 && now.column() != column)
                view->setCurrentIndex(now.siblingAtColumn(column));
        });
    };
    Binding.EditRejected = [this](const std::string& key, int column) {
        if (!Tree->View()->Editing()) return;
        // the view may move on before the refused cell opens again: its message stays meanwhile
        fReopening = true;
        HLSingleShot(0, this, [this, key, column] {
            // The row is looked up by its key again, because nodes may have been rebuilt since the
            // value was refused. If it is gone, no cell is opened, but fReopening is still
            // cleared, so that later moves remove the message as usual.
            if (const THLTreeNode* node = Core.Nodes().Find(key)) {
                TqdHLTreeView* view = Tree->View();
                view->setFocus();
                view->setCurrentIndex(Tree->Model().IndexOf(node, column));
                view->EditCurrent();
            }
            fReopening = false;
        });
    };
    Binding.OnDoubleClick = [this](const THLTreeNode& node) {
        return EditLine(node, Tree->View()->currentIndex().column());
    };
    Tree->View()->installEventFilter(this);
}

// Takes F2 for titles, free texts and subtotals, whose text is edited in a dialog by EditLine. For
// all other rows, with a modifier held, or while a cell editor is open, the key goes on to the
// view.
bool TqdDocItemsPage::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (watched == Tree->View() && event->type() == QEvent::KeyPress && !Tree->View()->Editing()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const THLTreeNode* node = Core.Nodes().Find(Core.FocusedKey());
            const TInvoiceItemRec* row = node ? THLInvoiceItemListBinding::RecordOf(*node) : nullptr;
            if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier && row &&
                node->Kind == THLInvoiceItemListBinding::KindItem &&
                (row->itemtype == hliiElementTitle || row->itemtype == hliiElementText ||
                 row->itemtype == hliiElementSubTotal)) {
                EditLine(*node, hliicText);
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

// Chooses the way to edit a row: a dialog for titles, subtotals, free texts and the text column of
// an item, the cell editor for comments and the item's other columns. The result tells the caller
// whether the request was handled; a read-only page, an open editor, a deleted row or a separator
// gives false.
bool TqdDocItemsPage::EditLine(const THLTreeNode& node, int column) {
    if (!Writable() || Tree->View()->Editing()) return false;
    if (node.Kind != THLInvoiceItemListBinding::KindItem && node.Kind != THLInvoiceItemListBinding::KindComment)
        return false;
    auto* row = const_cast<TInvoiceItemRec*>(THLInvoiceItemListBinding::RecordOf(node));
    if (!row || row->nodedeleted) return false;
    // The key is copied because the node belongs to the list and may be replaced while rows are
    // rebuilt. RowChanged gets the copy, not a reference into the node.
    const std::string key = node.Key;
    const auto memoKey = [this](const char* suffix) { return std::string("Memo_") + fTexts.ClassName + suffix; };
    std::string text = row->invoiceitemname;
    bool confirmed = false;
    if (node.Kind == THLInvoiceItemListBinding::KindComment) {
        return Tree->View()->EditCurrent();
    } else if (row->itemtype == hliiElementTitle || row->itemtype == hliiElementSubTotal) {
        confirmed = HLShowInputDialogOnForm(this, "Text eingeben",
                                            row->itemtype == hliiElementTitle ? "Überschrift" : "Zwischensumme", text,
                                            false, fItems.IsQuote ? 250 : 0);
    } else if (row->itemtype == hliiElementText) {
        confirmed = InputFreeText(this, text);
    } else if (row->itemtype == hliiElementInvoiceitem && column == hliicText) {
        THLInputMemoOptions options;
        options.PositionKey = memoKey("_Itemname");
        confirmed = InputMemo(this, "Bezeichnung eingeben", "Bezeichnung", text, options);
    } else if (row->itemtype == hliiElementInvoiceitem) {
        return Tree->View()->EditCurrent();
    } else {
        return false;
    }
    // A cancelled dialog still counts as handled, so the double-click is not passed on and
    // followed by a second way of editing. The row is not touched and no change is reported.
    if (!confirmed) return true;
    row->invoiceitemname = HLDocTrimBreaks(text);
    Binding.RowChanged(Core, key);
    return true;
}

// Quotes offer the text phrases of their own group, which need the connection and the context.
// Invoices use the plain memo. Both keep the window's position under a key made from the page's
// class name.
bool TqdDocItemsPage::InputFreeText(QWidget* owner, std::string& text) {
    THLInputMemoOptions options;
    options.PositionKey = std::string("Memo_") + fTexts.ClassName + "_ItemText";
    if (!fItems.IsQuote) return InputMemo(owner, "Freitext", "Text eingeben", text, options);
    options.TextphrasesGroup = hltpQuoteItems;
    options.Connection = &fConnection;
    options.Context = Core.Context;
    return InputMemo(owner, "Text eingeben", "Freitext", text, options);
}

bool TqdDocItemsPage::CopyToSubject() {
    const TInvoiceItemRec* row = Binding.FocusedRow(Core);
    if (!row) return false;
    ChangeTitle(HLInvoiceItemSubjectText(row->invoiceitemname));
    return true;
}

// The new name is suggested as the old one plus " - Kopie" and can be changed before the copy is
// made. Cancelling leaves the list alone.
bool TqdDocItemsPage::DuplicateFocused() {
    const TInvoiceItemRec* row = Binding.FocusedRow(Core);
    if (!row || !Writable()) return false;
    std::string text = row->invoiceitemname + " - Kopie";
    if (!HLShowInputDialogOnForm(this, "Duplizieren", "Neuer Name", text, false, 0)) return false;
    // The number is passed as a copy of its own. Adding the new row to fItems may move the rows,
    // and a reference into the old record would then no longer be valid while the function is
    // working.
    const std::string nr = HLInvoiceItemDuplicate(fItems, std::string(row->invoiceitem_nr), text);
    if (nr.empty()) return false;
    Binding.Refresh(Core, true, nr);
    return true;
}

// The plan is worked out first and changes nothing. It carries either a warning, which ends the
// action, or the question to confirm; only after a yes is it carried out. The selection is cleared
// before the refresh, as it still names lines that have been merged, and the focus goes to the
// first line of the plan.
bool TqdDocItemsPage::MergeSelected() {
    if (!Writable()) return false;
    const THLItemsMergePlan plan =
        HLInvoiceItemsMergePlan(fItems, Binding.SelectedItems(Core), fItems.IsQuote, Binding.CurrencyLcid);
    const std::string caption = Noun() + " zusammenfassen";
    if (!plan.Warning.empty()) {
        HLShowInfoMessageOnForm(this, plan.Warning, caption, std::string(), "icoWarning");
        return false;
    }
    // A plan without a warning can still hold fewer than two lines, for example when nothing
    // suitable was selected. There is nothing to merge then, and the user is not asked.
    if (plan.ItemNrs.size() < 2) return false;
    if (!HLShowQuestionOnForm(this, plan.Question, caption,
                              fItems.IsQuote ? "{7A577A1A-DBF9-4705-A4E2-2D4C5F8EEDA2}"
                                             : "{E718D8FC-C081-4242-9238-C69C4D87AF4F}"))
        return false;
    if (!HLInvoiceItemsMerge(fItems, plan)) return false;
    Core.ClearSelection(true);
    Binding.Refresh(Core, true, plan.ItemNrs.front());
    return true;
}

void TqdDocItemsPage::SetKeyHintsWanted(bool wanted) {
    fKeyHintsWanted = wanted;
    ShowKeyHints();
}

// Two conditions must hold: the user wants the hints, and the page can be edited, since the keys
// they name change lines. The wish is kept while the page is read-only, so the hints come back
// when it is writable again.
void TqdDocItemsPage::ShowKeyHints() {
    paKeyHints->setVisible(fKeyHintsWanted && !Binding.Facts.ReadOnly);
}

// Tree works on Core, which is a member. Members are destroyed before the QWidget base class
// deletes the children, so without the explicit delete Tree would outlive the list it refers to.
// The two callbacks are cleared first, so that nothing sent while the grid is taken down reaches
// the label or the owner.
TqdDocItemsPage::~TqdDocItemsPage() {
    Binding.Changed = nullptr;
    Binding.InputMessageChanged = nullptr;
    delete Tree;
    Tree = nullptr;
}

// The read-only state and the currency are set before the read, so that the rows are built with
// the right values. The grid is initialised on the first call only; later calls just read again
// and put the focus on the line with the given key.
void TqdDocItemsPage::ShowLines(bool readOnly, int currencyLcid, const std::string& focus) {
    Binding.Facts.ReadOnly = readOnly;
    Binding.CurrencyLcid = currencyLcid;
    if (!Core.IsInitialized()) Tree->Initialize(0);
    Core.Read(focus);
    ShowKeyHints();
}

void TqdDocItemsPage::SetReadOnly(bool readOnly) {
    if (Binding.Facts.ReadOnly != readOnly) {
        Binding.Facts.ReadOnly = readOnly;
        Core.DisplayStatus();
    }
    // The loop treats all buttons alike and so also enables moving and deleting. UpdateRowButtons
    // has to follow it, to switch those three off again when no suitable line is focused.
    for (QToolButton* b : Buttons) b->setEnabled(!readOnly);
    UpdateRowButtons();
    ShowKeyHints();
}

// The one way to delete for the button, the menu entry and the Delete key, so the question cannot
// be passed by. The page's state is tested here as well, and an empty selection ends the call
// before anything is asked.
void TqdDocItemsPage::DeleteLines() {
    const std::vector<std::string> nrs = Binding.SelectedItems(Core);
    if (nrs.empty() || Binding.Facts.ReadOnly) return;
    if (HLShowQuestionOnForm(this, HLInvoiceItemsDeleteQuestion(fItems, nrs), fTexts.DeleteCaption,
                             fTexts.DeleteQuestionGUID, 0, "icoDelete"))
        Binding.DeleteSelected(Core);
}

} // namespace hl
