#pragma once
// What the invoice and the quote dialog share: the title and header text, the head's common fields (client,
// recipient with its contact button, due or reminder date with the reminder bell, print date, VAT, discount,
// template, currency), the line page with its output buttons, the text and user-field pages, the closing row
// (print on close, the kind's two buttons, lock, OK, Save, Cancel, Help), the question before closing with
// changes, the help topic of the page shown and the layout kept per user. A kind of dialog says by its table
// (THLDocDialogKind) which names and texts are its own; its class builds its own fields and keeps its record.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "data/HLConfigSys.h"
#include "screens/invoices/widgets/FormDocItemsPage.h"
#endif

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace hl {

class TqdHLButtonReminder;

class THLADConnection;
class THLUserContext;
struct THLDesktopContext;
struct THLInvoicePrintOptions;

// The names and texts of a kind of document dialog.
struct THLDocDialogKind {
    const char* Name;          // the object name, also the section of the layout kept per user
    const char* Caption;       // the window title
    const char* PrintOnClose;  // the check box of the closing row
    const char* CloseQuestion; // asked when closed with changes
    const char* SaveCaption;   // the caption of the save questions
    const char* HelpPrefix;    // the help pages' prefix ("invoice" gives "invoice_edit.htm", ...)
    const char* ReminderTable; // the reminder bell's table and text
    const char* ReminderText;
};

// The context a document dialog opens on as a window of its own: given, not asked to be modal (modal, or the
// context user's "UseModalDialogs"), holding a connection and system settings, and no modal dialog running (the
// window could not be used under it); null: the dialog is shown modally.
std::shared_ptr<const THLDesktopContext> HLDocWindowContext(bool modal,
                                                            std::shared_ptr<const THLDesktopContext> context);

class TfrmDocEdit : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog as a window of its own on the context (from HLDocWindowContext, whose connection, user and
    // settings it was made with, without a parent: it outlives the window it was opened from): it keeps the context,
    // opens where it was left and frees itself when closed.
    void ShowWindow(std::shared_ptr<const THLDesktopContext> context);

    // The help topic of the dialog's state and page (F1 and "Hilfe" open its page of the online manual).
    std::string HelpTopic() const;

    // The project and the client dialog ("Projekt öffnen", "Kunde öffnen"); unset: the program-wide opener (the
    // open-dialog broadcast).
    std::function<bool(const std::string& clientNr)> EditClient;
    std::function<void(const std::string& projectNr)> EditProject;
    // "Kundenadresse bearbeiten": the recipient's contact dialog, true when it may have changed; unset: the
    // program-wide opener (the open-dialog broadcast).
    std::function<bool(const std::string& contactNr)> EditContact;
    // The context the document is put out with; unset: HLInvoiceOutputContext of the dialog's user and connection.
    std::shared_ptr<const THLDesktopContext> OutputContext;

    TqdDocItemsPage& ItemsPage() { return *fItemsPage; }

    QLabel* lbTitle = nullptr;
    QLabel* lbHeaderText = nullptr;
    QLabel* lbClient = nullptr;
    QComboBox* cbRecepient = nullptr;
    QLineEdit* edDueDate = nullptr;
    QLineEdit* edPrintdate = nullptr;
    QCheckBox* chkbxHasVAT = nullptr;
    QLineEdit* edDiscountpercentage = nullptr;
    QComboBox* cbTemplates = nullptr;
    QComboBox* cbCurrency = nullptr;
    QWidget* tsUserDefs = nullptr;
    std::vector<QLineEdit*> edUserdefined;
    QTabWidget* pcItems = nullptr;
    // The pages "Text vor dem ...block" and "Text nach dem ...block" (each page's Editor the rich-text editor, with
    // "Als Textbaustein aufnehmen").
    TqdDocTextPage* edTextBefore = nullptr;
    TqdDocTextPage* edTextAfter = nullptr;
    QToolButton* btnNewItems = nullptr;
    QToolButton* btnOpenClient = nullptr;
    QToolButton* btnOpenProject = nullptr;
    QToolButton* btnEditContact = nullptr;
    QToolButton* btnEditTemplate = nullptr;
    TqdHLButtonReminder* btnReminder = nullptr;
    QCheckBox* chkbxPrintOnClose = nullptr;
    QToolButton* btnPrint = nullptr;
    QToolButton* btnEmail = nullptr;
    QToolButton* btnPDFExport = nullptr;
    QToolButton* btnPreview = nullptr;
    QToolButton* btnLock = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

protected:
    // The kind, the connection, the user and the settings must outlive the dialog.
    TfrmDocEdit(const THLDocDialogKind& kind, THLADConnection& connection, const THLUserContext& user,
                const TSysConfiguration& settings, QWidget* parent);
    ~TfrmDocEdit() override;

    // Every way of closing without OK (Esc, "Abbrechen", the close box) asks about unsaved changes first.
    void done(int result) override;
    // A window of its own keeps its place.
    void hideEvent(QHideEvent* event) override;

    // The kind's own: the record from the controls, the state refresh, the lines shown again, the save (fromButtons:
    // OK and Save), the print on closing, the record's client, contact, print date and key as stored (empty for a
    // new one), whether the presenter holds changes and whether the stored record is locked.
    virtual void FormToRecord() = 0;
    virtual void UpdateDialogState() = 0;
    virtual void ShowLines(const std::string& focus = std::string()) = 0;
    virtual bool SaveDocument(bool fromButtons) = 0;
    virtual void PrintOnClose() = 0;
    virtual std::string ClientNr() const = 0;
    virtual std::string ContactNr() const = 0;
    virtual TDateTime PrintedOn() const = 0;
    virtual std::string StoredNr() const = 0;
    virtual bool PresenterModified() const = 0;
    virtual bool StoredLocked() const = 0;

    // The head's frame: the title and the header text in the layout, the client label and the recipient combo (a
    // choice refreshes the state); the grid the head's fields go in is returned. EndHead puts the grid into the
    // layout and makes the tab widget with the line page over the lines (a change refreshes the state, a line's
    // text becomes the empty subject's, the key hints as the user left them).
    QGridLayout* BeginHead(QVBoxLayout* layout);
    void EndHead(QVBoxLayout* layout, QGridLayout* head, THLItemList& items, const THLItemTotalsSettings& totals,
                 QLineEdit* subject, const THLDocItemsTexts& texts);
    // A tool button of the line page's bar that runs run, after the page's own buttons (afterOwn) or at the bar's
    // end.
    QToolButton* ItemsTool(const char* name, const char* caption, const char* hint, const std::function<void()>& run,
                           bool afterOwn);
    // The head's pieces: a line edit that refreshes the state when typed in, a captioned field in the grid's row and
    // column pair, the recipient's contact button, the reminder bell (the module and the right to add reminders).
    QLineEdit* HeadLine(const char* name, int maxLength = 0);
    void AddHeadField(QGridLayout* head, int row, int column, const char* caption, QWidget* field);
    void BuildContactButton();
    void BuildReminderButton();
    // The page shown last; the closing row with the kind's buttons (made after the print-on-close box).
    void RestorePage();
    void BuildClosingRow(QVBoxLayout* layout, const std::function<std::vector<QWidget*>()>& kindButtons);
    // A button of the kind's in the closing row: its object name and caption, and what a click runs.
    QPushButton* KindButton(const char* name, const char* caption, const std::function<void()>& run);
    // Once per record: a choice made in the dialog stays through its saves.
    void PrintOnCloseToForm();
    // The stored document opened by the kind's presenter with its lines in the grid's grouping; false when it does
    // not exist.
    template <class TEdit> bool OpenInGrouping(TEdit& edit, const std::string& nr) {
        edit.ItemsGroupBy = fItemsPage->GroupBy();
        edit.ItemsGroupByCategory = fItemsPage->GroupByCategory();
        return edit.Open(nr);
    }
    // The record opened or made: the title and the header text, the record in the controls (recordToForm), the
    // print-on-close choice for it.
    void ShowRecord(const char* title, const char* text, const std::function<void()>& recordToForm);
    // The lines shown again from the presenter's record (read-only when it is locked or the user may not edit), then
    // the state refreshed; nothing while loading.
    template <class TEdit> void ShowLinesOf(const TEdit& edit, bool mayEdit, const std::string& focus) {
        if (fLoading) return;
        FormToRecord();
        fItemsPage->ShowLines(edit.Record().isreadonly || !mayEdit, edit.Record().currency_lcid, focus);
        UpdateDialogState();
    }
    // The changes of the presenter and of the reminder bell.
    bool IsDocModified() const;
    // The save question with the text when modified (the record taken from the controls first): false for
    // "Zurück" or a failed save.
    bool SaveIfModified(const std::string& text);
    // The context the document is put out with (OutputContext, else the one of the dialog's user and connection).
    std::shared_ptr<const THLDesktopContext> Output() const;
    // "Vorlage bearbeiten": the chosen template in the report designer, previewed with print.
    void EditTemplateWith(
        const std::function<void(THLInvoicePrintOptions& options, const THLDesktopContext& context)>& print);
    // The layout kept per user and the line page gone (before the kind's presenter goes).
    void StoreLayout();

    const THLDocDialogKind& fKind;
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    const TSysConfiguration& fSettings;
    bool fLoading = false;
    std::string fHeaderTitle;
    TqdDocItemsPage* fItemsPage = nullptr;
    // The context of a window of its own, which its connection, user and settings belong to.
    std::shared_ptr<const THLDesktopContext> fWindowContext;
};

} // namespace hl
