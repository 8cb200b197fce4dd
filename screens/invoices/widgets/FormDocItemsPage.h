#pragma once
// The parts the invoice and the quote dialog share: the line page (the line grid on the list core with its tool bar
// of row operations, the keys Strg+Hoch and Strg+Runter, the input message under the grid and the delete question)
// and the small conversions between the head's edits and the record's values.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/HLDateTime.h"
#include "core/HLEvent.h"
#include "core/qdFuncsMemIni.h"
#include "screens/invoices/HLDocOpeners.h"
#include "screens/invoices/HLInvoiceItemList.h"
#include "ui/components/qdEdits.h"
#endif

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDialog;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace hl {

class THLADConnection;
class THLUserContext;
struct THLDesktopContext;
struct THLInvoicePrintOptions;
class TqdHLButtonReminder;
class TqdHLCustomTree;
class TqdHLMRUComboBox;
class TqdHLRichViewEdit;

QString HLDocQ(const std::string& text);
std::string HLDocS(const QString& text);
// A date as shown in the head (empty for none), and a number in a format.
QString HLDocDay(TDateTime d);
QString HLDocNumber(double value, const char* format = "0.00");
// A field of the head for a typed date or number (shown in the format) that runs changed when typed in.
TqdHLValueEdit* HLDocValueEdit(QWidget* parent, const char* name, bool date, const char* format,
                               const std::function<void()>& changed);
// The background of an edit: red, the light error colour or the window's.
void HLDocColour(QWidget* w, bool red, bool error = false);
// The first field of a query on one key, empty when none (or on an error).
std::string HLDocText(THLADConnection& c, const std::string& sql, const std::string& nr);
// The combo filled with the client's contacts (name, first name; the key as data), the contact selected.
void HLFillRecipientCombo(THLADConnection& c, QComboBox* combo, const std::string& clientNr,
                          const std::string& contactNr);
// The client a new invoice or quote goes to, asked with a client picker (acting as the context's user) under the
// caption and text; none when cancelled. A test may put its own answer in place (null: the picker again).
std::optional<std::string> HLDocPickClient(QWidget* owner, THLADConnection& c, const std::string& caption,
                                           const std::string& text,
                                           const std::shared_ptr<const THLDesktopContext>& context);
void HLSetDocClientPicker(std::function<std::optional<std::string>(const std::string& caption)> picker);
// The client a new invoice or quote goes to: the given one, else the project's, else the one picked (empty when the
// picker gave none); nothing when the picker was cancelled.
std::optional<std::string> HLDocClientOf(QWidget* owner, THLADConnection& c, const std::string& clientNr,
                                         const std::string& projectNr, const std::string& caption,
                                         const std::string& text,
                                         const std::shared_ptr<const THLDesktopContext>& context);
// The recipient of a new invoice or quote: the one lookup finds, else, when the user wants to enter the client's
// address now, the one lookup finds after the new contact; nothing without one.
std::optional<std::string> HLDocRecipientOf(QWidget* owner, const std::string& clientNr,
                                            const std::function<std::string()>& lookup);
// Trailing line breaks removed.
std::string HLDocTrimBreaks(std::string text);
// F1 and the help button (when given) open the page of the online manual of the topic the function names at that
// moment.
void HLDocInstallHelp(QDialog* dialog, QAbstractButton* button, std::function<std::string()> topic);

// The reminder bell of a document's date (record 1 of the table), shown with the reminder module and the right to add
// reminders; its reminder carries the purpose as its text ("Rechnung fällig"); chosen runs when the user picks a
// reminder.
TqdHLButtonReminder* HLDocReminderButton(QWidget* parent, THLADConnection& connection, const THLUserContext& user,
                                         const char* table, const char* purpose, bool visible,
                                         std::function<void()> chosen);
// The bell's reminder stored for the object with its text and due date after the document was saved (a new object,
// or a date set after the opening, takes the choice made in the dialog along); nothing without the reminder module.
void HLDocWriteReminder(TqdHLButtonReminder* button, bool moduleActive, const std::string& objectNr,
                        const std::string& objectText, TDateTime dueDate);
// The bell bound to the object's reminder when it has a date and is not bound to it yet.
void HLDocBindReminder(TqdHLButtonReminder* button, const std::string& objectNr, TDateTime date);
// A tool button of the head, and a field with its buttons on one row.
QToolButton* HLDocToolButton(QWidget* parent, const char* name, const char* caption);
QWidget* HLDocFieldRow(QWidget* parent, QWidget* field, const std::vector<QWidget*>& buttons);

// The head's title label (bold, larger) at the top of the layout, and the header text below it ("lbHeaderText").
QLabel* HLAddDocTitle(QWidget* dialog, QBoxLayout* layout);
QLabel* HLAddDocHeaderText(QWidget* dialog, QBoxLayout* layout);
// A text page of an invoice or a quote: the rich-text editor in the plain-text format with the text phrases of the
// group (F4, the space bar, the phrase menu), live spelling and the settings every document text shares, and, when
// asked, the check box "Als Textbaustein aufnehmen" (shown with the right to add phrases).
class TqdDocTextPage : public QWidget {
public:
    TqdDocTextPage(THLADConnection& connection, const THLUserContext& user, int phraseGroup, bool phraseBox,
                   QWidget* parent);
    TqdHLRichViewEdit* Editor = nullptr;
    QCheckBox* chkbxAddTextphrase = nullptr; // null without the box
    // The stored text shown, the caret at its end, nothing changed yet.
    void Show(const std::string& text);
    // The field takes the text typed since it was shown (trailing line breaks removed); untouched, it keeps what
    // was stored.
    void Take(std::string& field) const;
    // After a save: the text becomes a phrase of the group when the box is checked (the box cleared then).
    void AddPhraseIfChecked();

private:
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    int fGroup;
};
// The text page added to the tab widget; changed runs on every edit.
TqdDocTextPage* HLAddDocTextPage(QTabWidget* pages, const char* caption, const char* name, THLADConnection& c,
                                 const THLUserContext& user, int phraseGroup, bool phraseBox,
                                 const std::function<void()>& changed);
// An editable combo of the terms used last (kept per user under the section, the given entries when none are kept
// yet; at most 120 characters) with its button "..." that edits the list under the caption; the typed terms go to
// the top of the list with SaveTextToMRU after a save.
TqdHLMRUComboBox* HLAddDocTermsCombo(QWidget* parent, const char* name, const char* section,
                                     const std::vector<std::string>& entries, const char* listCaption,
                                     QToolButton** editButton);
// The page "Benutzerdefinierte Felder": ten fields of at most 80 characters captioned by the definitions of the key
// ("userfields_invoices", "userfields_quotes"; hidden fields not shown); changed runs on every edit.
std::vector<QLineEdit*> HLAddDocUserFieldPage(QTabWidget* pages, THLADConnection& c, const std::string& key,
                                              const std::function<void()>& changed, QWidget** page = nullptr);
// The ten user fields of a record to the edits and back.
void HLDocUserFieldsToForm(const std::vector<QLineEdit*>& edits, const std::array<const std::string*, 10>& fields);
void HLDocFormToUserFields(const std::vector<QLineEdit*>& edits, const std::array<std::string*, 10>& fields);
// The combo filled with the report folder's templates of the masks. A folder without any is the normal state: the
// built-in layout prints then, and nothing is said.
void HLFillDocTemplateCombo(QComboBox* combo, const std::string& folder, const char* masks);
// The combo "Währung" of an invoice or quote: shown, never enabled; it holds the document's currency alone
// ("CHF - CHF", "EUR - €").
QComboBox* HLAddDocCurrencyCombo(QWidget* parent);
void HLShowDocCurrency(QComboBox* combo, int currencyLcid);
// The record's template chosen in the combo (a name the folder does not hold is added).
void HLShowDocTemplate(QComboBox* combo, const std::string& templatename);

// The dialog's bottom row: the lock button, the given buttons, then OK, Save, Cancel (which rejects) and Help;
// Strg+Enter presses OK when it is enabled.
struct THLDocDialogBar {
    QToolButton* Lock = nullptr;
    QPushButton *OK = nullptr, *Save = nullptr, *Cancel = nullptr, *Help = nullptr;
};
THLDocDialogBar HLAddDocDialogBar(QDialog* dialog, QBoxLayout* layout, const std::vector<QWidget*>& extra);
// The close question of a changed document ("&Speichern und schließen", "Zurück" as the default, "Änderungen
// &verwerfen und schließen") under the text and caption; true when the dialog may close: the changes discarded, or
// saved by save (a failed save keeps the dialog open with what was typed).
bool HLDocMayCloseChanged(QWidget* owner, const std::string& text, const std::string& caption,
                          const std::function<bool()>& save);

// The save question before an action that needs the stored document ("&Speichern", "Zurück", "&Nicht speichern"):
// true to go on (unchanged, saved by save, or going on with the stored state), false for "Zurück" or a failed save.
bool HLDocSaveIfModified(QWidget* owner, bool modified, const std::string& text, const std::string& caption,
                         const std::function<bool()>& save);
// "Rechnungsvorlage bearbeiten": the template of the folder in the report designer through edit (handed the print
// options with Edit set); the button disabled meanwhile, refreshed runs afterwards (also when the designer fails).
// The print options of a document's output (preview, e-mail, PDF export), kept in the document store.
void HLDocPrintOptions(THLInvoicePrintOptions& options, bool preview, bool email, bool pdfExport);
void HLDocEditTemplate(QWidget* button, const std::string& templatename, const std::string& templatepath,
                       const std::function<void(THLInvoicePrintOptions&)>& edit,
                       const std::function<void()>& refreshed);

// The names and texts that make the line page the invoice's or the quote's.
struct THLDocItemsTexts {
    const char* ClassName;
    const char* ObjectName;
    const char* TreeGUID;
    const char* NewLineHint;
    const char* DeleteHint;
    const char* DeleteCaption;
    const char* DeleteQuestionGUID;
};

class TqdDocItemsPage : public QWidget {
public:
    // The lines and the connection must outlive the page.
    TqdDocItemsPage(THLADConnection& connection, THLItemList& items, const THLItemTotalsSettings& totals,
                    const THLDocItemsTexts& texts, QWidget* parent);
    ~TqdDocItemsPage() override;

    // The dialog's context, which the lines and memos act in; billed hours are typed and shown as its user's time
    // settings say (decimal hours with their digits, or durations).
    void SetContext(std::shared_ptr<const THLDesktopContext> context);
    // The lines shown again with the read-only state and the currency (the grid initialised on its first showing).
    void ShowLines(bool readOnly, int currencyLcid, const std::string& focus = std::string());
    // The grid and the row buttons read only or editable (the key hints shown only over an editable grid).
    void SetReadOnly(bool readOnly);
    // The key-hint panel under the grid wanted by the user; its close button ("Hinweis schließen") clears it.
    void SetKeyHintsWanted(bool wanted);
    bool KeyHintsWanted() const { return fKeyHintsWanted; }
    // The selected lines deleted after the question.
    void DeleteLines();
    // Lines from the service catalogue (SelectCatalogItems); true when added.
    bool AddFromCatalog();
    // The row operations of the context menu: the focused line's comment ("Kommentar eingeben"), its text into the
    // subject (ChangeTitle), its copy ("Duplizieren"), and the selected lines merged after the question.
    bool EditComment();
    // The text of the line in its dialog: a heading ("Überschrift"), a free text ("Freitext", several lines) and a
    // subtotal ("Zwischensumme") whenever they are edited, an item's "Bezeichnung" ("Bezeichnung eingeben", several
    // lines) on a double click on it; any other cell of an item or comment row is edited in place. True when
    // handled.
    bool EditLine(const THLTreeNode& node, int column);
    // The multi-line dialog of a free text, new or edited: its placement kept per list, a quote's with its phrases.
    bool InputFreeText(QWidget* owner, std::string& text);
    bool CopyToSubject();
    bool DuplicateFocused();
    bool MergeSelected();
    // The id of the first command the owner may add (lower ids are the page's).
    static constexpr int FirstOwnerCommand = 30;
    // The owner's context-menu entries, placed after "&Löschen" and before the move entries.
    void InsertOwnerCommands(THLListCommands commands);
    // The new-line entries of the owner's drop-down menu offered as the context menu's "Einfügen" (each action
    // run by a command of its own).
    void SetNewItemsMenu(QMenu* menu);
    // An entry's picture of the button pictures, shown in the drop-down and in "Einfügen".
    static void SetEntryPicture(QAction* action, int image);

    // The grouping of the lines ("Gruppierung": "Keine", "Projekt", "Rechnung" or "Angebot", "Monat/Jahr", and the
    // check entry "Kategorie"), the read options' values; kept per user under the grid's class name and taken by
    // the next read of the lines. Each choice marks the lines modified.
    int GroupBy() const { return fGroupBy; }
    bool GroupByCategory() const { return fGroupByCategory; }
    void SetGroupBy(int groupBy);
    void SetGroupByCategory(bool on);
    QToolButton* btnGroupBy = nullptr;
    // "Zu" and "Auf": every row collapsed or expanded (shown when some line has rows below it).
    QToolButton *btnCollapseAll = nullptr, *btnExpandAll = nullptr;
    void UpdateExpandButtons();

    // The chosen catalogue items (";"-separated keys; none when cancelled); by default the prices area's picker.
    std::function<std::optional<std::string>()> SelectCatalogItems = [this] { return ChooseCatalogItems(); };
    // The prices area's picker of catalogue items as the page's user in its context, several at once.
    std::optional<std::string> ChooseCatalogItems();
    // F3: the catalogue item picked for the focused line (preset its own; none when cancelled), taken into it; by
    // default the prices area's picker of one item.
    bool PickCatalogItemForFocused();
    std::function<std::optional<std::string>(const std::string& preset)> PickCatalogItem =
        [this](const std::string& preset) { return ChooseCatalogItem(preset); };
    // A line's text proposed as the subject; by default the page has no subject and nothing happens.
    std::function<void(const std::string& text)> ChangeTitle = [](const std::string&) {};
    THLUserContext const* User = nullptr; // the pickers' user

    // Every change of the lines.
    THLEvent<void()> Changed;
    // The tool bar, for the owner's buttons after the row operations.
    QHBoxLayout* Bar = nullptr;
    std::vector<QToolButton*> Buttons; // the row operations
    QToolButton *btnMoveDown = nullptr, *btnMoveUp = nullptr, *btnDelete = nullptr;
    // The tool bar's buttons put in the order given, left to right; the bar's other buttons (the page's hidden
    // ones) follow them.
    void ArrangeBar(const std::vector<QWidget*>& order);
    QLabel* lbInputMessage = nullptr;
    QWidget* paKeyHints = nullptr;
    QToolButton* btnCloseKeyHints = nullptr;
    THLInvoiceItemListBinding Binding;
    TqdHLListCore Core;
    TqdHLCustomTree* Tree = nullptr;

protected:
    // F2 on a heading, a free text or a subtotal opens its dialog.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The prices area's picker of one catalogue item, the preset chosen at first.
    std::optional<std::string> ChooseCatalogItem(const std::string& preset);
    void ShowKeyHints();
    // After a cell edit: the rows shown again and the focus kept in the grid; a value that did not read opens the
    // cell's editor again.
    void WatchCellEdits();
    // "Nach Unten" and "Nach Oben" enabled when the focused line can move that way, "Löschen" with a focused live
    // line; all of them only in an editable grid.
    void UpdateRowButtons();
    bool FocusedLiveItem() const;
    std::vector<QToolButton*> fRowButtons;
    std::size_t fOwnerCommandsAt = 0; // where InsertOwnerCommands places its entries

    void AddCommands();
    void BuildGroupByButton();
    void GroupingChanged();
    bool Writable() const;
    std::string Noun() const; // "Rechnungsposten" or "Angebotsposten"

    THLADConnection& fConnection;
    THLItemList& fItems;
    THLDocItemsTexts fTexts;
    bool fKeyHintsWanted = true;
    bool fReopening = false; // a refused cell is about to open again
    int fGroupBy = 0;
    bool fGroupByCategory = false;
    THLMenuItems fNewItems;
    TqdMemIniFile fStore;
    THLConnections fEvents;
};

} // namespace hl
