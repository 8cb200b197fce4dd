/*
 * Builds and runs small modal input dialogs on one shared form class, and gives memos a context
 * menu with text phrases and spelling. For many dialogs a builder creates the form, adds inputs
 * under fixed object names and returns it unshown; the matching input function owns it through a
 * unique_ptr, runs it, finds the inputs by those names and writes to the caller's variables after
 * Ok. Cancel leaves those variables as they were. The memo part hangs one helper object on a memo,
 * which answers right clicks and key presses with the settings it was given.
 */
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "funcs/HLFuncsRights.h"

#include "data/HLDBRightNames.h"

#include "funcs/HLFuncsCategories.h"

#include "core/HLCurrency.h"
#include "core/HLFormatSettings.h"
#include "core/HLFuncsTypedTexts.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsNumbers.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsTaskHistory.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdLabel.h"
#include "ui/lists/widgets/qdHLMemoTextphraseMenu.h"
#include "ui/lists/widgets/qdHLMemoTextphrases.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/lists/widgets/qdHLTextSpelling.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace hl {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The date picker of the date dialogs: the date part of the value, all selected.
QDateEdit* NewDateEdit(QWidget* form, const char* name, TDateTime value) {
    auto* edit = new THLPickDate(form);
    edit->setObjectName(name);
    edit->DateAutoBetween = true; // the caller's value is shown as it is
    edit->SetDate(DateOf(value));
    edit->DateAutoBetween = false;
    return edit;
}

// The picker's date with the time of day of the old value.
TDateTime DateWithTimeOf(const QDateEdit* edit, TDateTime old) {
    // The picker supplies the day, so the time of day is added back from the old value: 14:30 on 1
    // December, changed to 2 March, becomes 14:30 on 2 March.
    const QDate d = edit->date();
    return EncodeDate(d.year(), d.month(), d.day()) + TimeOf(old);
}

// A time edit of the time type showing the value.
TqdHLDateTimeEdit* NewTimeEdit(QWidget* form, const char* name, TDateTime value, bool zeroAsEmpty = true) {
    auto* edit = new TqdHLDateTimeEdit(form);
    edit->setObjectName(name);
    edit->SetDataType(dtTime);
    // Set before the value goes in. With zeroAsEmpty a value of 0 stands for no time given;
    // dialogs in which midnight is a real answer pass false.
    edit->ShowZeroAsEmptyString = zeroAsEmpty;
    edit->SetDatetime(value);
    return edit;
}

// The word-wrapped information line with the info icon in front; nothing for an empty text.
void AddInfo(TFrmHLBaseInputDialog* form, const std::string& info) {
    if (info.empty()) return;
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(form);
    icon->setPixmap(form->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    icon->setAlignment(Qt::AlignTop);
    auto* label = new QLabel(Q(info), form);
    label->setObjectName("lbInfo");
    label->setWordWrap(true);
    row->addWidget(icon);
    row->addWidget(label, 1);
    form->Body()->addLayout(row);
}

// The caller owns the returned form. A Qt parent would free it too, but deleting the form first
// takes it out of the parent's children, so a unique_ptr and a parent can stand together.
TFrmHLBaseInputDialog* NewForm(QWidget* owner, bool withButtonPanel, const std::string& caption, int width,
                               int height) {
    auto* form = CreateInputDialog(owner, withButtonPanel);
    form->setWindowTitle(Q(caption));
    form->resize(width, height);
    return form;
}

// Shows the form modally; true on OK. The form is freed when the caller's pointer goes.
bool Run(TFrmHLBaseInputDialog& form) {
    return form.exec() == QDialog::Accepted;
}

} // namespace

// Lays out an empty body above a row with Cancel and Ok; callers fill the body afterwards through
// Body() and AddPrompt. paButtons is created only with withButtonPanel, so code that places
// widgets in it, as the memo dialog does, has to ask for the panel.
TFrmHLBaseInputDialog::TFrmHLBaseInputDialog(QWidget* owner, bool withButtonPanel) : QDialog(owner) {
    setWindowTitle("TFrmHLBaseInputDialog");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 3, 8, 8);
    fBody = new QVBoxLayout;
    outer->addLayout(fBody);
    btnOk = new QPushButton("&Ok", this);
    // As the default button, Ok also answers plain Enter in inputs that let the key through to the
    // dialog, such as a QLineEdit.
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Abbrechen", this);
    HLConnect(btnOk, &QPushButton::clicked, this, [this] {
        if (HLCheckTypedInput(this)) accept(); // a typed value that does not read is answered, the dialog stays
    });
    HLConnect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    QHBoxLayout* row = nullptr;
    if (withButtonPanel) {
        paButtons = new QFrame(this);
        paButtons->setObjectName("paButtons");
        paButtons->setMinimumHeight(32);
        row = new QHBoxLayout(paButtons);
        row->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(paButtons);
    } else {
        row = new QHBoxLayout;
        outer->addLayout(row);
    }
    row->addStretch();
    row->addWidget(btnCancel);
    row->addWidget(btnOk);
    fButtonRow = row;
}

// Turns the row from Cancel, Ok into Ok, Cancel. Ok must be taken out before the index of Cancel
// is asked for: from stretch 0, Cancel 1, Ok 2 it goes in at 1 and moves Cancel to 2. The tab
// order is set to match.
void TFrmHLBaseInputDialog::OkBeforeCancel() {
    fButtonRow->removeWidget(btnOk);
    fButtonRow->insertWidget(fButtonRow->indexOf(btnCancel), btnOk);
    setTabOrder(btnOk, btnCancel);
}

QLabel* TFrmHLBaseInputDialog::AddPrompt(const std::string& text) {
    auto* label = new QLabel(Q(text), this);
    label->setWordWrap(true);
    fBody->addWidget(label);
    return label;
}

// For controls that would otherwise keep Enter for themselves. The filter sits on the control, so
// the form sees the key first.
void TFrmHLBaseInputDialog::ConfirmOnEnter(QWidget* control) {
    control->installEventFilter(this);
}

// Enter in a watched control clicks Ok and is swallowed, so the control does not handle it as
// well. With Ok disabled the key goes on to the control. Clicking the button instead of calling
// accept() keeps the check of the typed inputs in the path.
bool TFrmHLBaseInputDialog::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsEnter(key) && btnOk->isEnabled()) {
                btnOk->click();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    });
}

void TFrmHLBaseInputDialog::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        HLStyleFormOnce(this); // the inputs are in place by now
        QDialog::showEvent(event);
    });
}

// Ctrl+Enter confirms even where plain Enter has another use, as in a memo. Both shortcuts go
// through the buttons, so they do what a click does and Ctrl+Enter respects a disabled Ok.
void TFrmHLBaseInputDialog::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        if (IsEnter(event) && (event->modifiers() & Qt::ControlModifier) && btnOk->isEnabled()) {
            btnOk->click();
            return;
        }
        if (event->key() == Qt::Key_Escape && btnCancel->isEnabled()) {
            btnCancel->click();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

// Without an owner the active window becomes the parent, so that the modal dialog stays in front
// of it. With no active window either, the form has no parent.
TFrmHLBaseInputDialog* CreateInputDialog(QWidget* owner, bool withButtonPanel) {
    QWidget* parent = owner ? owner : QApplication::activeWindow();
    return new TFrmHLBaseInputDialog(parent, withButtonPanel);
}

// The object name edText is how InputText finds the field again, so the two have to change
// together; the other builders and their input functions are tied in the same way.
TFrmHLBaseInputDialog* HLBuildInputText(QWidget* owner, const std::string& caption, const std::string& prompt,
                                        const std::string& value, bool password, const std::string& textHint) {
    auto* form = CreateInputDialog(owner, true);
    form->setWindowTitle(Q(caption));
    form->resize(320, 100);
    form->AddPrompt(prompt);
    auto* edit = new QLineEdit(Q(value), form);
    edit->setObjectName("edText");
    if (password) edit->setEchoMode(QLineEdit::Password);
    edit->setPlaceholderText(Q(textHint));
    edit->selectAll();
    form->Body()->addWidget(edit);
    return form;
}

// The new text reaches value only after Ok; on Cancel the caller's string is untouched and the
// result false. No check for an empty text is made here, so true can come with an empty value.
bool InputText(QWidget* owner, const std::string& caption, const std::string& prompt, std::string& value, bool password,
               const std::string& textHint) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(HLBuildInputText(owner, caption, prompt, value, password, textHint));
    auto* edit = form->findChild<QLineEdit*>("edText");
    if (!Run(*form)) return false;
    value = edit->text().toStdString();
    return true;
}

bool InputDate(QWidget* owner, const std::string& caption, const std::string& prompt, TDateTime& value) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(NewForm(owner, true, caption, 200, 100));
    form->AddPrompt(prompt);
    auto* edit = NewDateEdit(form.get(), "edDate", value);
    form->Body()->addWidget(edit);
    form->ConfirmOnEnter(edit);
    if (!Run(*form)) return false;
    value = DateWithTimeOf(edit, value);
    return true;
}

TFrmHLBaseInputDialog* HLBuildInputDateRange(QWidget* owner, const std::string& caption, const std::string& prompt,
                                             const std::string& prompt2, TDateTime date1, TDateTime date2) {
    auto* form = NewForm(owner, true, caption, 250, 100);
    form->AddPrompt(prompt)->setObjectName("lbDate1");
    auto* edit1 = NewDateEdit(form, "edDate1", date1);
    form->Body()->addWidget(edit1);
    form->AddPrompt(prompt2)->setObjectName("lbDate2");
    auto* edit2 = NewDateEdit(form, "edDate2", date2);
    form->Body()->addWidget(edit2);
    form->ConfirmOnEnter(edit1);
    form->ConfirmOnEnter(edit2);
    form->adjustSize();
    return form;
}

// The two days are taken independently and not compared, so a caller that needs date1 to come
// before date2 has to check it. Each keeps the time of day it came in with.
bool InputDateRange(QWidget* owner, const std::string& caption, const std::string& prompt, const std::string& prompt2,
                    TDateTime& date1, TDateTime& date2) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(HLBuildInputDateRange(owner, caption, prompt, prompt2, date1, date2));
    if (!Run(*form)) return false;
    date1 = DateWithTimeOf(form->findChild<QDateEdit*>("edDate1"), date1);
    date2 = DateWithTimeOf(form->findChild<QDateEdit*>("edDate2"), date2);
    return true;
}

TFrmHLBaseInputDialog* HLBuildInputTime(QWidget* owner, const std::string& caption, const std::string& prompt,
                                        TDateTime value, const std::string& info) {
    auto* form = NewForm(owner, true, caption, 270, 110);
    form->AddPrompt(prompt);
    auto* edit = NewTimeEdit(form, "edTime", value);
    form->Body()->addWidget(edit);
    AddInfo(form, info);
    form->ConfirmOnEnter(edit);
    return form;
}

bool InputTime(QWidget* owner, const std::string& caption, const std::string& prompt, TDateTime& value,
               const std::string& info) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(HLBuildInputTime(owner, caption, prompt, value, info));
    auto* edit = form->findChild<TqdHLDateTimeEdit*>("edTime");
    if (!Run(*form)) return false;
    // Enter clicks Ok without moving the focus, so typed text may still be pending in the edit;
    // Commit has to come before the value is read.
    edit->Commit();
    value = edit->Datetime();
    return true;
}

TFrmHLBaseInputDialog* HLBuildInputDateTime(QWidget* owner, const std::string& caption, const std::string& prompt,
                                            TDateTime value, const std::string& info) {
    auto* form = NewForm(owner, true, caption, 180, 100);
    form->AddPrompt(prompt);
    auto* row = new QHBoxLayout;
    auto* date = NewDateEdit(form, "edDate", value);
    // The edit gets the time part alone and shows 0 as a time, since midnight is a valid time of a
    // date.
    auto* time = NewTimeEdit(form, "edTime", TimeOf(value), false);
    row->addWidget(date, 1);
    row->addWidget(time);
    form->Body()->addLayout(row);
    AddInfo(form, info);
    form->ConfirmOnEnter(date);
    form->ConfirmOnEnter(time);
    return form;
}

bool InputDateTime(QWidget* owner, const std::string& caption, const std::string& prompt, TDateTime& value,
                   const std::string& info) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(HLBuildInputDateTime(owner, caption, prompt, value, info));
    auto* time = form->findChild<TqdHLDateTimeEdit*>("edTime");
    if (!Run(*form)) return false;
    time->Commit();
    const QDate d = form->findChild<QDateEdit*>("edDate")->date();
    // The day comes from the picker and the time from the edit. TimeOf drops a day part of the
    // edit's value, which would otherwise shift the chosen day.
    value = EncodeDate(d.year(), d.month(), d.day()) + TimeOf(time->Datetime());
    return true;
}

// Limits of zero or less are not applied. With a link mode a time stands beside the duration, and
// the two controls are connected to each other in both directions, so neither can be replaced
// without the other.
TFrmHLBaseInputDialog* HLBuildInputDuration(QWidget* owner, const std::string& caption, const std::string& prompt,
                                            int minutes, const THLInputDurationOptions& options) {
    auto* form = NewForm(owner, true, caption, 270, 120);
    form->AddPrompt(prompt);
    auto* row = new QHBoxLayout;
    auto* edit = new TqdHLEditDuration(form);
    edit->setObjectName("edDuration");
    edit->setToolTip("Anzahl Minuten/Stunden z.B. \"30m\", \"1.5h\" , \"8h 20m\" oder \"2:25\"");
    if (options.MinutesMinimum > 0) edit->SetMinutesMinimum(options.MinutesMinimum);
    if (options.MinutesMaximum > 0) edit->SetMinutesMaximum(options.MinutesMaximum);
    edit->SetDisplaymode(options.Displaymode);
    edit->SetListmode(options.Listmode);
    edit->SetEntrymode(options.Entrymode);
    row->addWidget(edit, 1);
    if (options.LinkMode != hlstmNone) {
        row->addWidget(new QLabel(" = ", form));
        auto* time = NewTimeEdit(form, "edTime", 0);
        row->addWidget(time);
        edit->SetDateTimeControl(time, options.LinkMode);
        time->SetDurationControl(edit, options.LinkMode);
    }
    edit->SetMinutesTotal(minutes); // after linking, so that the time edit shows now plus the duration
    form->Body()->addLayout(row);
    AddInfo(form, options.Info.empty() ? std::string("Minuten/Stunden z.B. \"30m\",\"1.5h\"") : options.Info);
    return form;
}

// The result is in minutes however the duration was typed: "1.5h" means 90 and "8h 20m" means 500.
bool InputDuration(QWidget* owner, const std::string& caption, const std::string& prompt, int& minutes,
                   const THLInputDurationOptions& options) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(HLBuildInputDuration(owner, caption, prompt, minutes, options));
    auto* edit = form->findChild<TqdHLEditDuration*>("edDuration");
    if (!Run(*form)) return false;
    minutes = edit->MinutesTotal();
    return true;
}

namespace {

// The amount of the amount dialog: grouped as shown, with its two decimals at most.
THLNumberField InputAmountField() {
    THLNumberField field = HLAmountField();
    field.Decimals = 2;
    return field;
}

} // namespace

// Reads the text by the same field rules as the edit of the dialog. HLReadAmountField returns an
// error text, so an empty result means success. value is the raw integer of Currency and is
// written only on success; blank text is refused before the read.
bool HLInputAmountFromText(const std::string& text, std::int64_t& value) {
    if (Trim(text).empty()) return false;
    Currency amount;
    if (!HLReadAmountField(text, InputAmountField(), amount).empty()) return false;
    value = amount.Raw();
    return true;
}

// Rounded to the two decimals the field takes, so that the text shown can be read back. Confirming
// an amount with more decimals unchanged therefore returns it rounded.
std::string HLInputAmountText(std::int64_t value) {
    return HLAmountText(RoundCurrency(2, Currency::FromRaw(value)));
}

// Ok is disabled once the field is emptied, and then Enter cannot confirm either, because the
// event filter asks whether Ok is enabled.
TFrmHLBaseInputDialog* HLBuildInputAmount(QWidget* owner, const std::string& caption, const std::string& prompt,
                                          std::int64_t value, int lcid) {
    auto* form = CreateInputDialog(owner, false);
    form->setWindowTitle(Q(caption));
    form->AddPrompt(prompt);
    auto* row = new QHBoxLayout;
    auto* edit = new TqdHLValueEdit(TqdHLValueEdit::vkNumber, "#,##0.00", form);
    edit->SetAmountField(InputAmountField());
    edit->setText(Q(HLInputAmountText(value)));
    edit->setObjectName("edAmount");
    edit->selectAll();
    auto* currency = new TqdLabelCurrency(form);
    currency->SetCurrencyLcid(lcid);
    row->addWidget(edit, 1);
    row->addWidget(currency);
    form->Body()->addLayout(row);
    form->ConfirmOnEnter(edit);
    // an empty field has nothing to take; a text that is no amount is answered by OK with the text kept
    HLConnect(edit, &QLineEdit::textChanged, form,
              [form, edit] { form->btnOk->setEnabled(!Trim(edit->text().toStdString()).empty()); });
    form->OkBeforeCancel();
    return form;
}

bool InputAmount(QWidget* owner, const std::string& caption, const std::string& prompt, std::int64_t& value, int lcid) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(HLBuildInputAmount(owner, caption, prompt, value, lcid));
    auto* edit = form->findChild<QLineEdit*>("edAmount");
    std::int64_t read = value;
    // The text is parsed again after Ok because the dialog hands over text and not a number. A
    // failed read has the same result as Cancel, and the caller's value stays untouched until both
    // steps have succeeded.
    if (!Run(*form) || !HLInputAmountFromText(edit->text().toStdString(), read)) return false;
    value = read;
    return true;
}

bool InputNumber(QWidget* owner, const std::string& caption, const std::string& prompt, int& value, int minimum,
                 int maximum, const std::string& info) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(CreateInputDialog(owner, false));
    form->setWindowTitle(Q(caption));
    form->AddPrompt(prompt);
    auto* edit = new TqdHLSpinBox(form.get());
    edit->setObjectName("edNumber");
    // Limits count only above zero; otherwise the range is open on that side, so minimum 0 with
    // maximum 10 still admits -5. The range is set before the value because a spin box clamps a
    // new value to the range in force.
    edit->setRange(minimum > 0 ? minimum : std::numeric_limits<int>::min(),
                   maximum > 0 ? maximum : std::numeric_limits<int>::max());
    edit->setValue(value);
    form->Body()->addWidget(edit);
    AddInfo(form.get(), info);
    form->ConfirmOnEnter(edit);
    form->OkBeforeCancel();
    if (!Run(*form)) return false;
    value = edit->value();
    return true;
}

namespace {

// The memo's context menu with its text phrases and its spelling. Phrases: F4, and the space bar with automatic
// insertion, replace the shortcut before the caret by its phrase; the phrases are read at the first completion.
// Spelling: the words the shared checker does not know are marked while the switch of the memo's settings section
// is on.
THLTextphrasePickerOpener& PickerOpener() {
    // Created at first use and shared by all memos. It stays empty until
    // HLSetTextphrasePickerOpener installs an opener, so it is tested before a call.
    static THLTextphrasePickerOpener opener;
    return opener;
}

const char* const kMemoMenuName = "hlMemoMenu";

// One helper per memo, owned by the memo as its child object. Phrases and spelling are switched on
// separately by EnablePhrases and EnableSpelling, in either order, and the menu is built from
// these settings anew at each right click. The event filter is in place from the start but does
// nothing until phrases are enabled.
class TMemoMenu : public QObject {
public:
    explicit TMemoMenu(QPlainTextEdit* memo) : QObject(memo), fMemo(memo) {
        setObjectName(kMemoMenuName);
        memo->installEventFilter(this);
        memo->setContextMenuPolicy(Qt::CustomContextMenu);
        HLConnect(memo, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            QMenu* menu = Menu();
            // exec blocks until the menu closes and the chosen action has run, so the menu can be
            // deleted right after it.
            menu->exec(fMemo->viewport()->mapToGlobal(at));
            delete menu;
        });
    }

    // Looks by name among the memo's direct children. A null memo and a memo without the helper
    // both give null.
    static TMemoMenu* Of(QPlainTextEdit* memo) {
        return memo ? memo->findChild<TMemoMenu*>(kMemoMenuName, Qt::FindDirectChildrenOnly) : nullptr;
    }
    // Reuses the helper a memo already has; a second one would handle the same right click and key
    // again. The memo must not be null, because the constructor uses it at once.
    static TMemoMenu* Attach(QPlainTextEdit* memo) {
        TMemoMenu* menu = Of(memo);
        return menu ? menu : new TMemoMenu(memo);
    }

    // Stores the settings without touching the database; the phrases are fetched when the menu is
    // built or a completion is first tried.
    void EnablePhrases(int group, bool autoCorrect, THLADConnection* connection,
                       std::shared_ptr<const THLDesktopContext> context) {
        fWithPhrases = true;
        fGroup = group;
        fAutoCorrect = autoCorrect;
        fConnection = connection;
        fContext = std::move(context);
    }
    // An empty section means that the switch is not stored: spelling starts on, and changes made
    // in the menu are not saved. Otherwise the user's setting decides, with on as the default.
    // Marking also needs HLUseSpellChecker() and a checker, whatever the setting says.
    void EnableSpelling(const std::string& section) {
        fSpelling = true;
        fSection = section;
        const bool active =
            section.empty() || HLReadUserParam(section, "SpellCheckerActive", Variant(true)).AsBoolean();
        HLSetLiveSpelling(fMemo->document(), active && HLUseSpellChecker() && HLTextSpellChecker());
    }

    // The caller deletes the menu, or the memo does as its parent. From top to bottom it holds
    // spelling suggestions, phrases, the edit commands, inserts of user name, date and time, and
    // last the switches. In a read-only memo the phrases, the inserts and the switches are
    // disabled.
    QMenu* Menu() {
        auto* menu = new QMenu(fMemo);
        const bool writable = !fMemo->isReadOnly();
        const bool spelling = fSpelling && HLUseSpellChecker();
        if (spelling) {
            HLAddSpellingSuggestions(menu, fMemo->textCursor(), writable);
            if (!menu->isEmpty()) menu->addSeparator();
        }
        if (fWithPhrases) {
            QMenu* phrases = menu->addMenu("Textbaustein einfügen");
            QFont bold = phrases->menuAction()->font();
            bold.setBold(true);
            phrases->menuAction()->setFont(bold);
            phrases->setEnabled(writable);
            if (PickerOpener())
                phrases->addAction("&Suchen", this, HLGuarded([this] {
                                       std::string text;
                                       if (PickerOpener()(fMemo->window(), fGroup, text)) Insert(text);
                                   }));
            phrases->addSeparator();
            std::vector<THLTextphraseShortcut> list;
            // Read whenever the menu is built, so phrases added in the meantime appear. A failed
            // read leaves an empty list, and the menu still opens with "Keine vorhanden" and its
            // other entries.
            try {
                list = HLReadTextphraseMenu(fGroup, User().UserNr, UsedConnection());
            } catch (const std::exception&) {
                list.clear(); // shown by the database core
            }
            // The text is copied into the action because the list is gone when this method
            // returns. Captions count from 1.
            for (std::size_t i = 0; i < list.size(); ++i)
                phrases->addAction(Q(HLTextphraseMenuCaption(static_cast<int>(i) + 1, list[i])), this,
                                   HLGuarded([this, text = list[i].Text] { Insert(text); }));
            if (list.empty()) phrases->addAction("Keine vorhanden")->setEnabled(false);
            menu->addSeparator();
        }
        menu->addAction("Kopieren", QKeySequence::Copy, fMemo, HLGuarded(fMemo, &QPlainTextEdit::copy));
        menu->addAction("Ausschneiden", QKeySequence::Cut, fMemo, HLGuarded(fMemo, &QPlainTextEdit::cut));
        menu->addAction("Einfügen", QKeySequence::Paste, fMemo, HLGuarded(fMemo, &QPlainTextEdit::paste));
        menu->addAction("Alles auswählen", QKeySequence::SelectAll, fMemo,
                        HLGuarded(fMemo, &QPlainTextEdit::selectAll));
        menu->addSeparator();
        const THLUserContext& user = User();
        // Without a login there is no name to insert, so the entry is left out and not just
        // disabled. The name is looked up when the entry is chosen.
        if (user.LoggedIn())
            menu->addAction("Benutzername", this, HLGuarded([this, nr = user.UserNr] {
                                Insert(HLGetUsernameCached(User(), nr, false, false, false, UsedConnection()));
                            }))
                ->setEnabled(writable);
        menu->addAction("Datum", this,
                        HLGuarded([this] { Insert(FormatDateTime(FormatSettings().ShortDateFormat, Date())); }))
            ->setEnabled(writable);
        menu->addAction("Uhrzeit", this,
                        HLGuarded([this] { Insert(FormatDateTime(FormatSettings().LongTimeFormat, Now())); }))
            ->setEnabled(writable);
        if (fWithPhrases) {
            menu->addSeparator();
            // The new state is kept for this memo and written to the user's settings, where a memo
            // attached later reads it unless it is given its own value. Memos already open keep
            // theirs.
            QAction* automatic = menu->addAction("Automatisches Einfügen aktiv", this, HLGuarded([this](bool on) {
                                                     fAutoCorrect = on;
                                                     HLWriteUserParam("Textphrases", "AutoCorrect", Variant(on));
                                                 }));
            automatic->setCheckable(true);
            automatic->setChecked(fAutoCorrect);
            automatic->setEnabled(writable);
        }
        if (spelling) {
            // without a checker the switch would do nothing
            menu->addSeparator();
            QAction* live = menu->addAction("Automatische Rechtschreibprüfung", this, HLGuarded([this](bool on) {
                                                HLSetLiveSpelling(fMemo->document(), on);
                                                if (!fSection.empty())
                                                    HLWriteUserParam(fSection, "SpellCheckerActive", Variant(on));
                                            }));
            live->setCheckable(true);
            live->setChecked(HLLiveSpellingOn(fMemo->document()));
            live->setEnabled(writable && HLTextSpellChecker());
        }
        return menu;
    }

protected:
    // Steps aside for everything but key presses in a writable memo with phrases. Shift, Ctrl or
    // Alt rule out a completion. The key is used up only if Complete replaced something, so a
    // space after an ordinary word is typed as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!fWithPhrases || watched != fMemo || event->type() != QEvent::KeyPress || fMemo->isReadOnly())
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        const bool f4 = key->key() == Qt::Key_F4 && plain;
        const bool space = key->key() == Qt::Key_Space && fAutoCorrect && plain;
        if ((!f4 && !space) || !Complete(space)) return QObject::eventFilter(watched, event);
        return true;
    }

private:
    // The acting user and the connection: the context's where the memo was given one.
    const THLUserContext& User() const { return HLContextUser(fContext); }
    THLADConnection* UsedConnection() const { return HLContextConnection(fContext, fConnection); }

    // Replaces the current word by its phrase (true: the key is used up); else the selection shrinks to its start
    // and the key goes on to the memo.
    bool Complete(bool space) {
        QTextCursor cursor = fMemo->textCursor();
        // Marked as read before the attempt, so a failing read is tried once and not again at the
        // next space.
        if (!fRead) {
            fRead = true;
            try {
                fPhrases = HLReadTextphraseShortcuts(fGroup, User().UserNr, UsedConnection());
            } catch (const std::exception&) {
                fPhrases.clear(); // without the phrases nothing is completed
            }
        }
        // Qt counts UTF-16 units while the completion counts code points, so positions are
        // converted both ways. With an emoji of two units, a space and "mfg", the caret at unit 6
        // becomes code point 5, and a result of 5 goes back as unit 6.
        const QString all = fMemo->toPlainText();
        const std::u32string text = all.toStdU32String();
        const auto points = [&all](int units) { return static_cast<int>(all.left(units).toStdU32String().size()); };
        const auto units = [](const std::u32string& of, int codePoints) {
            return static_cast<int>(
                QString::fromStdU32String(of.substr(0, static_cast<std::size_t>(codePoints))).size());
        };
        const int selectionStart = cursor.selectionStart();
        const int caret = points(selectionStart);
        const THLTextphraseCompletion c =
            HLCompleteTextphrase(text, caret, points(cursor.selectionEnd()) - caret, fPhrases, space);
        if (c.Start < 0) {
            cursor.setPosition(selectionStart);
            fMemo->setTextCursor(cursor);
            return false;
        }
        // Selects the shortcut by setting the anchor at its start and moving on to its end;
        // insertText then replaces that selection.
        cursor.setPosition(units(text, c.Start));
        cursor.setPosition(units(text, c.Start + c.Length), QTextCursor::KeepAnchor);
        cursor.insertText(Q(c.Text));
        // The new caret counts in the text after the replacement, so it is converted against the
        // memo's new content and not the old text.
        cursor.setPosition(units(fMemo->toPlainText().toStdU32String(), c.Caret));
        fMemo->setTextCursor(cursor);
        return true;
    }

    // The text in place of the selection, the caret after it.
    void Insert(const std::string& text) {
        // The read-only state of a memo stops the user but not a text cursor, so it has to be
        // checked here.
        if (text.empty() || fMemo->isReadOnly()) return;
        fMemo->textCursor().insertText(Q(text));
    }

    QPlainTextEdit* fMemo;
    bool fWithPhrases = false;
    int fGroup = 0;
    bool fAutoCorrect = false;
    THLADConnection* fConnection = nullptr;
    std::shared_ptr<const THLDesktopContext> fContext;
    bool fSpelling = false;
    std::string fSection;
    // True once the phrases for completion have been asked for, even if the read failed.
    bool fRead = false;
    std::vector<THLTextphraseShortcut> fPhrases;
};

} // namespace

void HLSetTextphrasePickerOpener(THLTextphrasePickerOpener opener) {
    PickerOpener() = std::move(opener);
}

bool HLTextphrasePickerInstalled() {
    return static_cast<bool>(PickerOpener());
}

// False both when nothing was picked and when no opener is installed; HLTextphrasePickerInstalled
// tells the two apart.
bool HLPickTextphrase(QWidget* owner, int group, std::string& text) {
    const THLTextphrasePickerOpener opener = PickerOpener(); // a copy: the picker may install another
    return opener && opener(owner, group, text);
}

// Null when the memo has no helper. Otherwise the menu is newly built and the caller's to delete.
QMenu* HLMemoTextphraseMenu(QPlainTextEdit* memo) {
    TMemoMenu* menu = TMemoMenu::Of(memo);
    return menu ? menu->Menu() : nullptr;
}

void HLAttachMemoTextphrases(QPlainTextEdit* memo, int group, THLADConnection* connection,
                             std::optional<bool> autoCorrect, std::shared_ptr<const THLDesktopContext> context) {
    // Without the right to see phrases the memo offers none: no phrase menu, no completion, no switch.
    if (const THLUserContext& user = HLContextUser(context); user.LoggedIn()) {
        const bool mayView = context ? context->HasRight(hlrights::ViewTextphrases)
                                     : HLUserHasRightByRules(user, hlrights::ViewTextphrases);
        if (!mayView) return;
    }
    // A given autoCorrect wins over the stored setting, whose default is off. value_or evaluates
    // its argument first, so the setting is read even when it is not used.
    TMemoMenu::Attach(memo)->EnablePhrases(
        group, autoCorrect.value_or(HLReadUserParam("Textphrases", "AutoCorrect", Variant(false)).AsBoolean()),
        connection, std::move(context));
}

void HLAttachMemoSpelling(QPlainTextEdit* memo, const std::string& settingsSection) {
    TMemoMenu::Attach(memo)->EnableSpelling(settingsSection);
}

// Needs the button panel because the sort button and the check box go into paButtons. Read-only
// disables Ok, so InputMemo can then end only with false.
TFrmHLBaseInputDialog* HLBuildInputMemo(QWidget* owner, const std::string& caption, const std::string& prompt,
                                        const std::string& text, const THLInputMemoOptions& options) {
    auto* form = NewForm(owner, true, caption, options.Width, options.Height);
    form->setSizeGripEnabled(true);
    form->setMinimumSize(200, 100);
    form->AddPrompt(prompt);
    auto* memo = new QPlainTextEdit(Q(text), form);
    memo->setTabChangesFocus(true); // Tab moves on to the next field
    memo->setObjectName("edMemo");
    memo->setReadOnly(options.ReadOnly);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form->Body()->addWidget(memo, 1);
    form->btnOk->setEnabled(!options.ReadOnly);
    form->btnOk->setDefault(false); // Enter starts a new line; Ctrl+Enter confirms
    // Push buttons in a dialog are autoDefault from the start, and such a button could answer
    // Enter in place of a default one.
    form->btnOk->setAutoDefault(false);
    form->btnCancel->setAutoDefault(false);
    if (options.CanSort) {
        auto* sort = new QPushButton("Sortieren", form->paButtons);
        sort->setObjectName("btnSort");
        sort->setAutoDefault(false);
        static_cast<QBoxLayout*>(form->paButtons->layout())->insertWidget(0, sort);
        // Sorts whole lines without regard to case: b, A, c becomes A, b, c. setPlainText replaces
        // the content and clears the undo history.
        HLConnect(sort, &QPushButton::clicked, memo, [memo] {
            QStringList lines = memo->toPlainText().split('\n');
            lines.sort(Qt::CaseInsensitive);
            memo->setPlainText(lines.join('\n'));
        });
    }
    if (options.TextphrasesGroup != 0) {
        HLAttachMemoTextphrases(memo, options.TextphrasesGroup, options.Connection, options.TextphrasesAutoCorrect,
                                options.Context);
        auto* add = new QCheckBox("Als Textbaustein hinzufügen", form->paButtons);
        add->setObjectName("cbAddTextphrase");
        // Behind the sort button if there is one, else at the left edge; both stand before the
        // stretch of the row.
        const int at = options.CanSort ? 1 : 0;
        static_cast<QBoxLayout*>(form->paButtons->layout())->insertWidget(at, add);
    }
    // Never narrower than its buttons and the check box beside them need.
    form->setMinimumSize(form->minimumSize().expandedTo(form->minimumSizeHint()));
    return form;
}

bool InputMemo(QWidget* owner, const std::string& caption, const std::string& prompt, std::string& text,
               const THLInputMemoOptions& options) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(HLBuildInputMemo(owner, caption, prompt, text, options));
    auto* memo = form->findChild<QPlainTextEdit*>("edMemo");
    if (!options.PositionKey.empty()) HLReadFormPosition(form.get(), options.PositionKey);
    const bool ok = Run(*form);
    // Saved after Cancel too, while the form still exists.
    if (!options.PositionKey.empty()) HLWriteFormPosition(form.get(), options.PositionKey);
    if (!ok) return false;
    text = memo->toPlainText().toStdString();
    // The check box exists only with a phrase group, so the pointer may be null. Without a
    // connection the phrase is not stored, but the text is still returned.
    const auto* add = form->findChild<QCheckBox*>("cbAddTextphrase");
    if (add && add->isChecked())
        if (THLADConnection* connection = HLContextConnection(options.Context, options.Connection))
            HLAddTextphrase(*connection, HLContextUser(options.Context), text, options.TextphrasesGroup, false);
    return true;
}

void ShowTextDialog(QWidget* owner, const std::string& caption, const std::string& prompt, const std::string& text) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(CreateInputDialog(owner, false));
    form->setWindowTitle(Q(caption));
    form->setSizeGripEnabled(true);
    form->setMinimumSize(200, 100);
    form->resize(550, 500);
    form->AddPrompt(prompt);
    auto* memo = new QPlainTextEdit(Q(text), form.get());
    memo->setTabChangesFocus(true); // Tab moves on to the next field
    memo->setReadOnly(true);
    form->Body()->addWidget(memo, 1);
    // Hidden but not disabled, so Escape, which clicks this button, still closes the dialog.
    form->btnCancel->hide();
    form->exec();
}

TFrmHLBaseInputDialog* HLBuildInputTimes(QWidget* owner, const std::string& caption, const std::string& prompt,
                                         const std::string& prompt2, TDateTime time1, TDateTime time2) {
    auto* form = NewForm(owner, true, caption, 250, 100);
    form->AddPrompt(prompt)->setObjectName("lbTime1");
    auto* edit1 = NewTimeEdit(form, "edTime1", TimeOf(time1), false);
    form->Body()->addWidget(edit1);
    form->AddPrompt(prompt2)->setObjectName("lbTime2");
    auto* edit2 = NewTimeEdit(form, "edTime2", TimeOf(time2), false);
    form->Body()->addWidget(edit2);
    form->ConfirmOnEnter(edit1);
    form->ConfirmOnEnter(edit2);
    form->adjustSize();
    return form;
}

bool InputTimes(QWidget* owner, const std::string& caption, const std::string& prompt, const std::string& prompt2,
                TDateTime& time1, TDateTime& time2) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(HLBuildInputTimes(owner, caption, prompt, prompt2, time1, time2));
    auto* edit1 = form->findChild<TqdHLDateTimeEdit*>("edTime1");
    auto* edit2 = form->findChild<TqdHLDateTimeEdit*>("edTime2");
    if (!Run(*form)) return false;
    edit1->Commit();
    edit2->Commit();
    // Both results are times of day without a day part, even if the incoming values carried a
    // date.
    time1 = TimeOf(edit1->Datetime());
    time2 = TimeOf(edit2->Datetime());
    return true;
}

namespace {

// A history combo of 20 lines on the section with the text.
TqdHLMRUComboBox* NewHistoryCombo(QWidget* form, const char* name, const std::string& section,
                                  const std::string& value) {
    auto* combo = new TqdHLMRUComboBox(form);
    combo->setObjectName(name);
    combo->setMaxVisibleItems(20);
    combo->Section = section;
    // The section has to be set before Open, and the text goes in after it, so that opening the
    // history cannot replace the caller's text.
    combo->Open(false);
    combo->setEditText(Q(value));
    return combo;
}

} // namespace

TFrmHLBaseInputDialog* HLBuildInputMRUText(QWidget* owner, const std::string& caption, const std::string& prompt,
                                           const std::string& section, const std::string& value) {
    auto* form = NewForm(owner, true, caption, 350, 100);
    form->AddPrompt(prompt);
    form->Body()->addWidget(NewHistoryCombo(form, "edText", section, value));
    return form;
}

bool InputMRUText(QWidget* owner, const std::string& caption, const std::string& prompt, const std::string& section,
                  std::string& value) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(HLBuildInputMRUText(owner, caption, prompt, section, value));
    auto* combo = form->findChild<TqdHLMRUComboBox*>("edText");
    if (!Run(*form)) return false;
    value = combo->currentText().toStdString();
    // The history gets the text only after Ok, so a cancelled entry is not kept.
    combo->SaveTextToMRU(true);
    return true;
}

TFrmHLBaseInputDialog* HLBuildInputPricegroup(QWidget* owner, std::shared_ptr<const THLDesktopContext> context,
                                              const std::string& caption, const std::string& prompt,
                                              const std::string& pricegroupNr, const std::string& pricetableIdNr) {
    auto* form = CreateInputDialog(owner, false);
    form->setWindowTitle(Q(caption));
    form->AddPrompt(prompt);
    auto* combo = new THLPricegroupPickerCombobox(form);
    combo->setObjectName("cbPricegroup");
    combo->Core().Context = std::move(context);
    combo->SetPricetable_id_Nr(pricetableIdNr);
    combo->SetPricegroup_Nr(pricegroupNr);
    form->Body()->addWidget(combo);
    form->OkBeforeCancel();
    // the size of the time dialog, or what the label, the picker and the buttons need when that is more
    form->resize(QSize(270, 110).expandedTo(form->sizeHint()));
    return form;
}

bool InputPricegroup(QWidget* owner, std::shared_ptr<const THLDesktopContext> context, const std::string& caption,
                     const std::string& prompt, std::string& pricegroupNr, const std::string& pricetableIdNr) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(
        HLBuildInputPricegroup(owner, std::move(context), caption, prompt, pricegroupNr, pricetableIdNr));
    auto* combo = form->findChild<THLPricegroupPickerCombobox*>("cbPricegroup");
    if (!Run(*form)) return false;
    pricegroupNr = combo->Pricegroup_Nr();
    return true;
}

// The states 0 to 11 and 20 come first. Active states from the cache follow if their number is not
// yet in the list, so a cached state 5 does not appear twice and an inactive state 30 is left out.
// Without a cache snapshot the built-in states stand alone.
std::vector<THLTaskstateItem> HLInputTaskstateItems() {
    std::vector<THLTaskstateItem> items;
    for (int state : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 20})
        items.push_back({state, HLGetTaskstateText(state, true)});
    if (const auto cached = HLTaskstateCache().Snapshot())
        for (const auto& [state, rec] : *cached) {
            const bool builtIn = std::any_of(items.begin(), items.end(),
                                             [&](const THLTaskstateItem& item) { return item.State == state; });
            if (rec.Active && !builtIn) items.push_back({state, rec.taskstatename});
        }
    return items;
}

// Swaps the state at the end of a section name: "Tasks_3" with 20 gives "Tasks_20", and so does
// "Tasks" without a suffix. The cut is at the first underscore, so the base name must not contain
// one.
std::string HLTaskStateHistorySection(const std::string& section, int state) {
    return section.substr(0, section.find('_')) + "_" + std::to_string(state);
}

TFrmHLBaseInputDialog* HLBuildInputTaskState(QWidget* owner, const std::string& caption,
                                             const THLInputTaskStatePrompts& prompts, const std::string& section,
                                             int state, const std::string& text, TDateTime date) {
    auto* form = NewForm(owner, true, caption, 250, 100);
    auto* dateLabel = form->AddPrompt(prompts.Date);
    dateLabel->setObjectName("lbDate");
    auto* dateEdit = NewDateEdit(form, "edDate", date);
    form->Body()->addWidget(dateEdit);
    form->AddPrompt(prompts.State);
    auto* states = new QComboBox(form);
    states->setObjectName("cbTaskstate");
    states->setMaxVisibleItems(20);
    for (const THLTaskstateItem& item : HLInputTaskstateItems()) states->addItem(Q(item.Text), item.State);
    // findData gives -1 for a state not in the list; max turns that into the first entry, state 0,
    // and the history follows it when changed() runs.
    states->setCurrentIndex(std::max(0, states->findData(state)));
    form->Body()->addWidget(states);
    form->AddPrompt(prompts.Text);
    auto* history = NewHistoryCombo(form, "EditText", HLTaskStateHistorySection(section, state), text);
    form->Body()->addWidget(history);
    // The date only for a finished task; each state its own history.
    const auto changed = [states, dateLabel, dateEdit, history] {
        const int chosen = states->currentData().toInt();
        dateLabel->setVisible(chosen == HLTaskstateDone);
        dateEdit->setVisible(chosen == HLTaskstateDone);
        // What the user has typed is put aside and set again after Open, so a change of state
        // swaps the history but not the text.
        const QString typed = history->currentText();
        history->Section = HLTaskStateHistorySection(history->Section, chosen);
        history->Open(false);
        history->setEditText(typed);
    };
    HLConnect(states, QOverload<int>::of(&QComboBox::currentIndexChanged), form, changed);
    // Called once directly, because the index was set before the signal was connected. It has to
    // come before adjustSize, so that hidden date controls take no room.
    changed();
    form->adjustSize();
    return form;
}

bool InputTaskState(QWidget* owner, const std::string& caption, const THLInputTaskStatePrompts& prompts,
                    const std::string& section, int& state, std::string& text, TDateTime& date) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(
        HLBuildInputTaskState(owner, caption, prompts, section, state, text, date));
    auto* states = form->findChild<QComboBox*>("cbTaskstate");
    auto* history = form->findChild<TqdHLMRUComboBox*>("EditText");
    auto* dateEdit = form->findChild<THLPickDate*>("edDate");
    if (!Run(*form)) return false;
    history->SaveTextToMRU(true);
    state = states->currentData().toInt();
    text = history->currentText().toStdString();
    // For a state other than done the caller's date is replaced by 0, even if it held a date
    // before.
    date = state == HLTaskstateDone ? dateEdit->Date() : 0;
    return true;
}

} // namespace hl
