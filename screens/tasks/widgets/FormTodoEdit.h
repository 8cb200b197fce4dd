#pragma once
// The task dialog ("Aufgabe"): its controls over the headless presenter (THLTodoEditPresenter). Every change of a
// control copies the controls into the record, the rules run, and the state they give is shown. The text is edited
// in the rich-text editor behind THLTodoTextEditor, with its toolbar and ruler; the pages of areas that exist have
// their lists (the time entries).
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/HLEvent.h"
#include "platform/mail/HLMailStore.h"
#include "screens/tasks/HLTodoEdit.h"
#include "screens/tasks/HLTodoListCommands.h"
#endif
#include "ui/lists/widgets/qdHLBaseForms.h"

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace hl {

class IHLSpellChecker;
class THLUserContext;
class THLPickClient;
class THLPickProject;
class THLPickTodoTemplate;
class THLPickUser;
class TqdHLDateTimeEdit;
class TqdHLEditDuration;
class TqdHLMRUComboBox;
class TqdHLHostPreviewHandler;
class TfrmTimestamps;
struct THLTimestampsViewerArgs;
class TqdHLButtonReminder;
class TqdHLRichViewEditRuler;
class TqdHLRichViewEditToolbar;
class THLTodoDocumentsPage;
class THLTodoNotesPage;
struct THLTodoPageHooks;
struct THLTodoPageMasters;

// The task's text editor as the dialog uses it: the text with its length, read-only, changes announced.
class THLTodoTextEditor {
public:
    virtual ~THLTodoTextEditor() = default;
    virtual QWidget* Widget() = 0;
    // The editor takes the record's text format (0 "Formatierung + Bilder", 1 "Formatierung", 2 "Text"): plain
    // text loses its formatting, formatted text without pictures its pictures.
    virtual void SetTextformat(int textformat) = 0;
    // The record's text in the editor's format (RTF for 0 and 1, a text that is no RTF read as plain text; plain
    // text for 2); the editor's text in the format, as the record keeps it, without changing the editor.
    virtual void SetText(const std::string& stored) = 0;
    virtual std::string Text(int textformat) const = 0;
    virtual std::size_t Length() const = 0;
    // Typed into since the last SetText.
    virtual bool Modified() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    // An HTML document (pictures relative to the folder) inserted at the cursor; false when the editor is
    // read-only.
    virtual bool ImportHtml(const std::string& html, const std::string& folder) = 0;
    THLEvent<void()> OnChange;
    // Loading or storing the text: stage 0 starts, 1 at percent, 2 done; the text says what runs.
    THLEvent<void(int stage, int percent, const std::string& text)> OnProgress;
};
// The rich-text editor of the tasks (its widget a TqdHLRichViewEdit) writing as the user: dropped files become links
// to them, one a line.
std::unique_ptr<THLTodoTextEditor> HLNewTodoTextEditor(QWidget* parent, THLADConnection* connection,
                                                       const THLUserContext* user);

// Where the dialog works: the desktop context and the connection (null: the context's main connection).
struct THLTodoDialogEnv {
    std::shared_ptr<const THLDesktopContext> Context;
    THLADConnection* Connection = nullptr;
    // Checks the text's spelling; none: the program's German dictionary when it is installed.
    std::shared_ptr<const IHLSpellChecker> SpellChecker;
    // The mail program's task folder the send button writes into; none: the button says it is not reachable.
    std::shared_ptr<const THLTaskStore> TaskStore;
    THLADConnection& C() const;
    const THLUserContext& User() const;
};

class TfrmTodoEdit : public TfrmHLBaseDialog {
    Q_OBJECT
public:
    explicit TfrmTodoEdit(QWidget* owner, THLTodoDialogEnv env);
    THLTodoEditPresenter& Presenter() { return fPresenter; }

    // An existing task (TreatAsNew: saved like a new one), or a new one under todo_nr (given back when empty).
    bool OpenTask(const std::string& todo_nr, bool treatAsNew);
    bool OpenNew(std::string& todo_nr, const THLTodoNewTask& presets);
    void Displaystatus() override;

    QWidget *paClient, *paUser, *paDateDone, *paTodogroup, *paTextbaustein, *paTextformat, *paDates, *paState;
    QLabel *lbMessage, *lbLargeText, *lbTemplate, *lbMinutesEstimated, *lbMinutesNeeded;
    // The subject: typing, or a template picked (Enter, the button), which is then taken over.
    THLPickTodoTemplate* edSubject;
    QLineEdit* edTodoNumber;
    QToolButton* btnShowBarcode;
    THLPickProject* cbProject;
    THLPickClient* cbClient;
    THLPickUser *cbUser, *cbSender;
    TqdHLDateTimeEdit *edDateCreated, *edDateCreatedTime, *edToBeDoneFrom, *edToBeDoneFromTime, *edToBeDoneTill,
        *edToBeDoneTillTime, *edDateDone, *edDateDoneTime;
    QComboBox *cbPriority, *cbTaskstate, *cbCategory, *cbTodogroup, *cbTextformat;
    TqdHLMRUComboBox* cbTaskStateComment; // the recent comments under "MRUTaskStateComment"
    QSpinBox* edProgress;
    TqdHLEditDuration *edMinutesEstimated, *edMinutesNeeded;
    QCheckBox *chkbxAddNoteOnStateChange, *chkbxTextbaustein;
    QToolButton *btnTodoGroupNew, *btnEditCategory, *btnTimestampsView;
    QTabWidget* pc;
    // The "E-Mail" page: the task's attached message file in the preview host.
    QWidget* tsEmailText;
    TqdHLHostPreviewHandler* paEmailPreview;
    QWidget *tsText, *tsNotes, *tsAttachments, *tsTimes, *tsUserDefs;
    QLineEdit* edUserdefined[5];
    QPushButton *btnSave, *btnSaveAndNew, *btnUndo, *btnPrint, *btnStartTodo, *btnSendToOutlook;
    // "Import Html" (hidden): an HTML file into the text; by default the file dialog chooses it.
    QPushButton* btnImport;
    std::function<std::string()> ChooseHtmlFile = [this] { return AskHtmlFile(); };
    // The reminders of the start date ("Aufgabe beginnt") and of the due date ("Aufgabe fällig").
    TqdHLButtonReminder *btnReminderFrom, *btnReminderTill;
    // Beside the save button while the editor loads or stores a large text.
    QProgressBar* pbEditor;
    // The editor's toolbar (formatted text, "Werkzeugleiste anzeigen") and ruler ("Lineal anzeigen"), switched in
    // the menu of the toolbar, the ruler and the page tabs; both remembered ("ShowToolbar", "ShowRuler").
    TqdHLRichViewEditToolbar* tbEditor;
    TqdHLRichViewEditRuler* rulerEditor;
    QMenu* pmToolbarPopup;
    QAction *miShowToolbar, *miShowRuler;
    // The menu of the project and client labels: "Kundenfilter für Projekt".
    QMenu* pmFilterPopup;
    QAction* miClientfilter;
    // The "Notizen" and "Anhänge" pages with their lists (and the quick note entry), made when first shown.
    THLTodoNotesPage* NotesPage() { return fNotes.get(); }
    THLTodoDocumentsPage* DocumentsPage() { return fDocuments.get(); }
    ~TfrmTodoEdit() override;
    THLTodoTextEditor& Editor() { return *fEditor; }
    // The start button starts the task's project with the task through the time measurement of the context's
    // services; while it is not installed the button is disabled. The print of the task: by default the print
    // dialog.
    std::function<void(const std::string& todo_nr)> OnPrint = [this](const std::string& todo_nr) {
        PrintTask(todo_nr);
    };
    // "Zeitstempel ansehen": the time-entry window of the task; by default the program's.
    std::function<void(const THLTimestampsViewerArgs& args)> ShowTimestamps =
        [this](const THLTimestampsViewerArgs& args) { ShowTimestampsOfTask(args); };
    // The task package's name (the input dialog); false when cancelled.
    std::function<bool(std::string& name)> AskTodoGroupName = [this](std::string& name) {
        return AskTodoGroupNameInDialog(name);
    };

public slots:
    void accept() override; // "&Speichern"

protected:
    void showEvent(QShowEvent* event) override;
    // The user parameters of the dialog's section: size, "chkbxAddNoteOnStateChange", "pc.ActivePageIndex",
    // "ShowToolbar", "ShowRuler" and the text format last used ("Textformat", the preset of a new task).
    void ReadSettings() override;
    void WriteSettings() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The defaults of the file choice, the print, the time-entry window and the package name above.
    std::string AskHtmlFile();
    void PrintTask(const std::string& todo_nr);
    void ShowTimestampsOfTask(const THLTimestampsViewerArgs& args);
    bool AskTodoGroupNameInDialog(std::string& name);
    void Show();
    void Changed();
    THLTodoControls Controls() const;
    void FillCombos();
    void SelectData(QComboBox* combo, const std::string& key);
    bool Save(QPushButton* sender);
    // The e-mail page's file in its preview (once per document).
    void ShowEmailPreview();
    // The lists of the pages: made before their page shows, read with the task as master when it is active.
    THLTodoPageHooks PageHooks();
    THLTodoPageMasters PageMasters() const;
    void InitNotes();
    void ReadNotes(const std::string& select = std::string());
    void InitDocuments();
    void ReadDocuments();
    void ReadTimes();
    // The page captions with the lists' counts; the task's counts taken from the database.
    void PageCaptions();
    void RecountNotes();
    void RecountDocuments();
    // A list command that attaches to a never saved task: refused after the question; Yes saves as "Übernehmen".
    bool RefuseBeforeFirstSave(THLTodoSaveFirstList list);
    // The reminder buttons bound to the task's dates, and written after a save.
    void BindReminders();
    void WriteReminders();
    void SendToStore();
    void ImportHtmlFile();
    // The user's mail program: its task folder is given.
    bool OutlookModule() const;
    // The project picker offers the chosen client's projects while the client filter is on; a picked project of
    // that client stays.
    void ProjectClientFilter();
    bool fClientFilter = false;
    bool fShowToolbar = true, fShowRuler = false;
    std::unique_ptr<THLTodoNotesPage> fNotes;
    std::unique_ptr<THLTodoDocumentsPage> fDocuments;
    THLConnection fTimesRead;
    std::string fEmailDocument_Nr;
    bool KeyAction(QKeyEvent* event, bool run);
    THLTodoDialogEnv fEnv;
    THLTodoEditPresenter fPresenter;
    std::unique_ptr<THLTodoTextEditor> fEditor;
    THLTodoDialogShown fShown;
    TfrmTimestamps* fTimes = nullptr;
    bool NoEvents = false;
};

// Opens the task (empty: a new one with the presets; its GUID given back): modal with the user setting, for a new
// task, when forced and for templates, then true after "&Speichern"; else shown modeless and false at once. False
// when the task cannot be read.
bool ShowTodoEdit(QWidget* owner, std::string& todo_nr, const THLTodoNewTask& presets, bool forceModal, bool treatAsNew,
                  THLTodoDialogEnv env);
// An existing task, always modal; the caller's number stays.
bool EditTodoModal(QWidget* owner, const std::string& todo_nr, bool treatAsNew, THLTodoDialogEnv env);

// The list's "new" (a task, or a template in the template list) and "edit" commands open the dialog, its print of
// the task prints it; the other commands go on to the handler held before.
void HLTodoConnectTaskDialog(THLTodoListCommands& commands, QWidget* owner, THLTodoDialogEnv env);

} // namespace hl
