#pragma once
// The editors of the user-defined fields of a record kind (TqdHLUserdefinedFields): up to ten labelled one-line
// edits whose captions and visibility the users with the right define through the context menu, stored for all
// users; the values belong to the record and are read and written by the holding dialog. The rules without
// widgets are in ui/qdUserFieldsRules.h.
#include "ui/qdUserFieldsRules.h"

#include <QScrollArea>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QMenu;

namespace hl {

struct THLDesktopContext;
class THLADConnection;

class TqdHLUserdefinedFields : public QScrollArea {
    Q_OBJECT
public:
    explicit TqdHLUserdefinedFields(QWidget* parent = nullptr);

    // "clients", "projects", "projectitems", "contacts", "todos", "invoices", "quotes".
    std::string Tablename;
    int FieldCount = kUserFieldsMax;
    int MaxLength = 80;
    void SetReadOnly(bool readOnly);
    // The desktop context of the holding window and its connection (null: the context's): the defaults below act
    // as its user on that connection (without a context: the program's logged-in user on the program's connection).
    std::shared_ptr<const THLDesktopContext> Context;
    THLADConnection* Connection = nullptr;
    // The definition store: by default the user-fields table of the database.
    std::function<std::string(const std::string& key)> ReadDefinitions = [this](const std::string& key) {
        return StoredDefinitions(key);
    };
    std::function<bool(const std::vector<std::string>& lines, const std::string& key)> WriteDefinitions =
        [this](const std::vector<std::string>& lines, const std::string& key) { return StoreDefinitions(lines, key); };
    // The right to edit the definitions; by default the context user's right.
    std::function<bool()> HasRight = [this] { return ContextUserMayDefine(); };
    // The rename prompt; by default the program's input dialog.
    std::function<bool(const std::string& caption, const std::string& prompt, std::string& text)> InputText =
        ProgramInputText;

    std::string UserFieldValue(int number) const;
    void SetUserFieldValue(int number, const std::string& value);
    QLineEdit* GetUserFieldControl(int number) const;
    QLabel* GetUserFieldLabel(int number) const;
    QLabel* HintLabel() const { return fHint; }
    // The context menu as it opens (rebuilt); null for users without the right.
    QMenu* ContextMenu();

    void ReadUserdefFields();
    void WriteUserdefFields();
    void ToggleShow(int number);
    void Rename(int number);

signals:
    void FieldValueChanged(QLineEdit* edit);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The holder's context and connection until the host gives other stores.
    std::string StoredDefinitions(const std::string& key) const;
    bool StoreDefinitions(const std::vector<std::string>& lines, const std::string& key) const;
    bool ContextUserMayDefine() const;
    static bool ProgramInputText(const std::string& caption, const std::string& prompt, std::string& text);
    void Build();
    std::string Key() const { return "userfields_" + Tablename; }
    bool fBuilt = false;
    bool fReadOnly = false;
    std::string fLastText;
    QWidget* fInner = nullptr;
    QLabel* fHint = nullptr;
    std::vector<QLabel*> fLabels;
    std::vector<QLineEdit*> fEdits;
    QMenu* fMenu = nullptr;
};

} // namespace hl
