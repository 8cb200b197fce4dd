#pragma once
// What the invoice and the quote dialog share: the title and header text, the head's common fields (client with
// the client and project buttons, recipient with its contact button, number, date, internal subject, due or
// reminder date with the reminder bell, print date, VAT, discount, template, currency), laid out by the kind's table
// of captions and places, shown from the record and taken back, with their state; the line page with its output
// buttons, the text pages (and the internal notes where the kind has them) and the user-field page, the closing row
// (print on close, the kind's two buttons, lock, OK, Save, Cancel, Help), the question before closing with changes,
// the help topic of the page shown and the layout kept per user. A kind of dialog says by its table
// (THLDocDialogKind) which names and texts are its own; its class builds its own fields, places the head and keeps
// its record.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/HLDateTime.h"
#include "data/HLConfigSys.h"
#include "screens/invoices/widgets/FormDocItemsPage.h"
#endif

#include <QDialog>

#include <array>
#include <cstdint>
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
    const char* LockText; // the title's marker of a locked document
    // The head: the object names of the number, the date and the internal subject, the subject's hint, the VAT
    // box's caption and the masks of the print templates.
    const char* NumberName;
    const char* DateName;
    const char* SubjectName;
    const char* SubjectHint;
    const char* VatCaption;
    const char* TemplateMasks;
    // The pages: the line page's caption and texts, the text pages' captions and phrase group, the page of the
    // internal notes (null: none) and the key of the user fields.
    const char* ItemsCaption;
    THLDocItemsTexts Items;
    const char* TextBefore;
    const char* TextAfter;
    const char* Notes;
    int PhraseGroup;
    const char* UserFieldKey;
};

// A field of the head: its row and column pair in the grid, its caption (the field its buddy; named "lb" and the
// placed widget's name when asked, for a field shown and hidden with its caption; none for a check box that
// carries its own) and the buttons on its row.
struct THLDocHeadField {
    int Row, Column;
    const char* Caption;
    QWidget* Field;
    std::vector<QWidget*> Buttons = {};
    bool NamedCaption = false;
};

// The fields of a record the shared head shows and takes, and the totals the lines give it.
struct THLDocHeadRecord {
    std::string& Nr; // the key
    std::string& Number;
    TDateTime& Date;
    std::string& Subject;
    TDateTime& Due; // the due or the reminder date
    std::string& TextBefore;
    std::string& TextAfter;
    std::string& ClientNr;
    std::string& ContactNr;
    TDateTime& Printed;
    bool& HasVat;
    double& Discount;
    std::string& Comment; // the internal notes
    bool& ReadOnly;
    std::string& Template;
    std::int32_t& CurrencyLcid;
    std::array<std::string*, 10> UserFields;
    Currency& TotalBeforeDiscount;
    Currency& Total;
    Currency& Vat;
};
// The head of a record: the fields the kinds name differently given, the others by their common names.
template <class TRecord>
THLDocHeadRecord HLDocHeadOf(TRecord& r, std::string& nr, std::string& number, TDateTime& date, std::string& subject,
                             TDateTime& due, std::string& textBefore, std::string& textAfter) {
    return {nr,
            number,
            date,
            subject,
            due,
            textBefore,
            textAfter,
            r.client_nr,
            r.contact_nr,
            r.date_printed,
            r.hasvat,
            r.discountpercentage,
            r.comment,
            r.isreadonly,
            r.templatename,
            r.currency_lcid,
            {&r.userdefined1, &r.userdefined2, &r.userdefined3, &r.userdefined4, &r.userdefined5, &r.userdefined6,
             &r.userdefined7, &r.userdefined8, &r.userdefined9, &r.userdefined10},
            r.totalbeforediscount,
            r.total,
            r.vat};
}

// What the kinds' dialog rules say of the shared head, taken from the kind's state by the common names.
struct THLDocHeadState {
    bool HeadEnabled = false, LockEnabled = false;
    bool NumberError = false, DateError = false, ContactError = false;
    bool OpenClientEnabled = false, OpenProjectEnabled = false, EditContactEnabled = false;
    bool EditTemplateEnabled = false, OkEnabled = false, SaveEnabled = false;
    std::string LockHint;
};
template <class TState> THLDocHeadState HLDocHeadStateOf(const TState& s) {
    return {s.HeadEnabled,         s.LockEnabled,       s.NumberError,        s.DateError,
            s.ContactError,        s.OpenClientEnabled, s.OpenProjectEnabled, s.EditContactEnabled,
            s.EditTemplateEnabled, s.OkEnabled,         s.SaveEnabled,        s.LockHint};
}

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
    // The context of the window of its own; null for a modal dialog.
    const std::shared_ptr<const THLDesktopContext>& WindowContext() const { return fWindowContext; }

    // The help topic of the dialog's state and page (F1 and "Hilfe" open its page of the online manual).
    std::string HelpTopic() const;
    // "Rechnungsvorlage bearbeiten": the chosen template in the report designer with this document.
    virtual void EditTemplate() = 0;

    // The project and the client dialog ("Projekt öffnen", "Kunde öffnen"); by default the program-wide opener (the
    // open-dialog broadcast).
    std::function<bool(const std::string& clientNr)> EditClient = &HLDocOpenClient;
    std::function<void(const std::string& projectNr)> EditProject = [](const std::string& projectNr) {
        HLDocOpenProject(projectNr);
    };
    // "Kundenadresse bearbeiten": the recipient's contact dialog, true when it may have changed; by default the
    // program-wide opener (the open-dialog broadcast).
    std::function<bool(const std::string& contactNr)> EditContact = &HLDocOpenContact;
    // The context the dialog acts and puts the document out in: its opener's (HLDocDialogContext), set by whoever
    // opens the dialog.
    std::shared_ptr<const THLDesktopContext> OutputContext;

    TqdDocItemsPage& ItemsPage() { return *fItemsPage; }

    QLabel* lbTitle = nullptr;
    QLabel* lbHeaderText = nullptr;
    QLabel* lbClient = nullptr;
    QComboBox* cbRecepient = nullptr;
    TqdHLValueEdit* edDueDate = nullptr;
    QLineEdit* edPrintdate = nullptr;
    QCheckBox* chkbxHasVAT = nullptr;
    TqdHLValueEdit* edDiscountpercentage = nullptr;
    QComboBox* cbTemplates = nullptr;
    QComboBox* cbCurrency = nullptr;
    QWidget* tsUserDefs = nullptr;
    std::vector<QLineEdit*> edUserdefined;
    QTabWidget* pcItems = nullptr;
    // The pages "Text vor dem ...block" and "Text nach dem ...block" (each page's Editor the rich-text editor, with
    // "Als Textbaustein aufnehmen").
    TqdDocTextPage* edTextBefore = nullptr;
    TqdDocTextPage* edTextAfter = nullptr;
    // The page of the internal notes (its Editor the rich-text editor) of a kind that has it; null otherwise.
    TqdDocTextPage* edComment = nullptr;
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
    // Whether the dialog closes without the close question even with changes (an invoice while it is locked).
    virtual bool ClosesWithoutQuestion() const = 0;

    // The kind's own answers to the head's buttons: the record's project, the client after its dialog saved it, the
    // project after its dialog was shown (nothing by default).
    virtual std::string ProjectNr() const = 0;
    virtual void ClientEdited(const std::string& clientNr) = 0;
    virtual void ProjectShown(const std::string& /*projectNr*/) {}

    // The head's frame: the title and the header text in the layout, the client label and the recipient combo (a
    // choice refreshes the state); the grid the head's fields go in is returned. BuildHeadFields makes the common
    // fields of the head (number, date and subject by the kind's names, due date with the reminder bell, print date,
    // VAT, discount, the client, project and contact buttons, template and currency), which the kind places with its
    // own by LayHead. EndHead puts the grid into the layout and makes the tab widget with the line page over the
    // lines (a change refreshes the state, a line's text becomes the empty subject's, the key hints as the user left
    // them); BuildPages adds the line page, the text pages and the user-field page and shows the page left last.
    QGridLayout* BeginHead(QVBoxLayout* layout);
    void BuildHeadFields();
    void LayHead(QGridLayout* head, std::initializer_list<THLDocHeadField> fields);
    void EndHead(QVBoxLayout* layout, QGridLayout* head, THLItemList& items, const THLItemTotalsSettings& totals);
    void BuildPages(QVBoxLayout* layout);
    // A tool button of the line page's bar that runs run, after the page's own buttons (afterOwn) or at the bar's
    // end.
    QToolButton* ItemsTool(const char* name, const char* caption, const char* hint, const std::function<void()>& run,
                           bool afterOwn);
    // A line edit of the head that refreshes the state when typed in.
    QLineEdit* HeadLine(const char* name, int maxLength = 0);
    // A field of the head for a typed date or number (in the format) that refreshes the state when typed in.
    TqdHLValueEdit* HeadValue(const char* name, bool date, const char* format = "");
    // The shared head's fields of the record to the controls, and back (the number trimmed, the discount within
    // plus and minus 100 %, the template when one is chosen) with the lines' totals: the head's discount and VAT flag
    // go to the lines (after the kind's own, as the skonto), whose totals come back.
    void HeadToForm(const THLDocHeadRecord& r);
    void FormToHead(const THLDocHeadRecord& r, THLItemList& items, const THLItemTotalsSettings& totals);
    // The input of the kind's dialog rules: the record taken from the controls, today, and whether it holds changes
    // (the reminder bell's choice counts too).
    template <class TEdit> auto StateInput(TEdit& edit, bool mayEdit) {
        FormToRecord();
        auto in = edit.DialogInput(mayEdit);
        in.Today = Date();
        in.Modified = IsDocModified();
        return in;
    }
    // The state of the shared head by the kind's rules: the head's controls and the kind's (head) enabled, the lock,
    // the buttons, the colours of number, date and recipient, OK and Save; the lines read-only when the head is
    // disabled or the record locked; the title with its markers (locked: the kind's lock text).
    void ShowHeadState(const THLDocHeadState& s, std::initializer_list<QWidget*> head, bool readOnly, bool locked);
    // After a save: the checked texts become phrases, the bell's reminder is stored with the text of the record
    // ("[number] date subject (client)").
    void AfterSave(const THLDocHeadRecord& r);
    // The closing row with the kind's buttons (made after the print-on-close box), and the dialog's least size.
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
    // The context the document is put out with (OutputContext; a dialog opened without one is a fault).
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
    // The head's number, date and internal subject (the kind's names for them are its own members).
    QLineEdit* fNumber = nullptr;
    TqdHLValueEdit* fDate = nullptr;
    QLineEdit* fSubject = nullptr;
    // The context of a window of its own, which its connection, user and settings belong to.
    std::shared_ptr<const THLDesktopContext> fWindowContext;
};

// The dialog shown: as a window of its own on the context when one is given (false at once), else modally (true
// when closed with OK).
template <class TForm>
bool HLDocShowOrExec(std::unique_ptr<TForm> form, std::shared_ptr<const THLDesktopContext> window) {
    if (window) {
        form.release()->ShowWindow(std::move(window));
        return false;
    }
    return form->exec() == QDialog::Accepted;
}

} // namespace hl
