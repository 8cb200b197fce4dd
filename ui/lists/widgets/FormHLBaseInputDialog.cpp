#include "ui/lists/widgets/FormHLBaseInputDialog.h"

#include "core/HLCurrency.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsNumbers.h"
#include "ui/components/HLFuncsGUIMode.h"
#include "ui/components/qdLabel.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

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

QDate ToQDate(TDateTime value) {
    int y = 0, m = 0, d = 0;
    DecodeDate(value, y, m, d);
    return QDate(y, m, d);
}

// Shows the form modally; true on OK. The form is freed when the caller's pointer goes.
bool Run(TFrmHLBaseInputDialog& form) {
    return form.exec() == QDialog::Accepted;
}

} // namespace

TFrmHLBaseInputDialog::TFrmHLBaseInputDialog(QWidget* owner, bool withButtonPanel) : QDialog(owner) {
    setWindowTitle("TFrmHLBaseInputDialog");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    HLApplyGUIModeToForm(this, false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 3, 8, 8);
    fBody = new QVBoxLayout;
    outer->addLayout(fBody);
    btnOk = new QPushButton("&Ok", this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Abbrechen", this);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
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
}

QLabel* TFrmHLBaseInputDialog::AddPrompt(const std::string& text) {
    auto* label = new QLabel(Q(text), this);
    label->setWordWrap(true);
    fBody->addWidget(label);
    return label;
}

void TFrmHLBaseInputDialog::ConfirmOnEnter(QWidget* control) {
    control->installEventFilter(this);
}

bool TFrmHLBaseInputDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnter(key) && btnOk->isEnabled()) {
            btnOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmHLBaseInputDialog::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event) && (event->modifiers() & Qt::ControlModifier) && btnOk->isEnabled()) {
        btnOk->click();
        return;
    }
    if (event->key() == Qt::Key_Escape && btnCancel->isEnabled()) {
        btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

TFrmHLBaseInputDialog* CreateInputDialog(QWidget* owner, bool withButtonPanel) {
    QWidget* parent = owner ? owner : QApplication::activeWindow();
    return new TFrmHLBaseInputDialog(parent, withButtonPanel);
}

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

bool InputText(QWidget* owner, const std::string& caption, const std::string& prompt, std::string& value, bool password,
               const std::string& textHint) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(HLBuildInputText(owner, caption, prompt, value, password, textHint));
    auto* edit = form->findChild<QLineEdit*>("edText");
    if (!Run(*form)) return false;
    value = edit->text().toStdString();
    return true;
}

bool InputDate(QWidget* owner, const std::string& caption, const std::string& prompt, TDateTime& value) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(CreateInputDialog(owner, true));
    form->setWindowTitle(Q(caption));
    form->resize(200, 100);
    form->AddPrompt(prompt);
    auto* edit = new QDateEdit(ToQDate(value), form.get());
    edit->setObjectName("edDate");
    edit->setCalendarPopup(true);
    edit->setDisplayFormat("dd.MM.yyyy");
    edit->setMinimumDate(QDate(1900, 1, 1));
    edit->setMaximumDate(QDate(2999, 12, 31));
    form->Body()->addWidget(edit);
    form->ConfirmOnEnter(edit);
    if (!Run(*form)) return false;
    const QDate d = edit->date();
    value = EncodeDate(d.year(), d.month(), d.day()) + TimeOf(value);
    return true;
}

bool HLInputAmountFromText(const std::string& text, std::int64_t& value) {
    const double number = StrToFloatAnySeparator(Trim(text), std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(number)) return false;
    value = RoundCurrency(2, Currency::FromDouble(number)).Raw();
    return true;
}

std::string HLInputAmountText(std::int64_t value) {
    return FormatFloat("0.00", Currency::FromRaw(value).ToDouble());
}

TFrmHLBaseInputDialog* HLBuildInputAmount(QWidget* owner, const std::string& caption, const std::string& prompt,
                                          std::int64_t value, int lcid) {
    auto* form = CreateInputDialog(owner, false);
    form->setWindowTitle(Q(caption));
    form->AddPrompt(prompt);
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit(Q(HLInputAmountText(value)), form);
    edit->setObjectName("edAmount");
    edit->selectAll();
    auto* currency = new TqdLabelCurrency(form);
    currency->SetCurrencyLcid(lcid);
    row->addWidget(edit, 1);
    row->addWidget(currency);
    form->Body()->addLayout(row);
    form->ConfirmOnEnter(edit);
    QObject::connect(edit, &QLineEdit::textChanged, form, [form, edit] {
        std::int64_t read = 0;
        form->btnOk->setEnabled(HLInputAmountFromText(edit->text().toStdString(), read));
    });
    return form;
}

bool InputAmount(QWidget* owner, const std::string& caption, const std::string& prompt, std::int64_t& value, int lcid) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(HLBuildInputAmount(owner, caption, prompt, value, lcid));
    auto* edit = form->findChild<QLineEdit*>("edAmount");
    std::int64_t read = value;
    if (!Run(*form) || !HLInputAmountFromText(edit->text().toStdString(), read)) return false;
    value = read;
    return true;
}

bool InputNumber(QWidget* owner, const std::string& caption, const std::string& prompt, int& value, int minimum,
                 int maximum, const std::string& info) {
    std::unique_ptr<TFrmHLBaseInputDialog> form(CreateInputDialog(owner, false));
    form->setWindowTitle(Q(caption));
    form->AddPrompt(prompt);
    auto* edit = new QSpinBox(form.get());
    edit->setObjectName("edNumber");
    edit->setRange(minimum > 0 ? minimum : std::numeric_limits<int>::min(),
                   maximum > 0 ? maximum : std::numeric_limits<int>::max());
    edit->setValue(value);
    form->Body()->addWidget(edit);
    if (!info.empty()) {
        auto* label = new QLabel(Q(info), form.get());
        label->setWordWrap(true);
        form->Body()->addWidget(label);
    }
    form->ConfirmOnEnter(edit);
    if (!Run(*form)) return false;
    value = edit->value();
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
    memo->setReadOnly(true);
    form->Body()->addWidget(memo, 1);
    form->btnCancel->hide();
    form->exec();
}

} // namespace hl
