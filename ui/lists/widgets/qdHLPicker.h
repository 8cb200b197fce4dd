#pragma once
// The picker edits: a one-line edit with a search button at its right end. The user types a part of a name or
// a number ("#12") and presses Enter, or presses F3 or the button; a single match is taken at once, otherwise
// the selection dialog of the record kind opens. The edit then shows the chosen record and holds its GUID.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "funcs/HLFuncsDesktopContext.h"
#include "ui/lists/qdHLPickerDrop.h"
#include "ui/lists/qdHLPickerSQL.h"
#endif

#include <QLineEdit>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

namespace hl {

class THLADConnection;
class THLADQuery;

// The search edit: placeholder, refused characters, the cleaned search text and the highlight while set.
class THLCustomSearchPicker : public QLineEdit {
    Q_OBJECT
public:
    explicit THLCustomSearchPicker(QWidget* parent = nullptr);

    bool CheckOnExit = true;
    bool AntiSQLInjection = true;
    bool ColorizeWhenSet = false;

    std::string EmptyText() const { return placeholderText().toStdString(); }
    void SetEmptyText(const std::string& text);
    bool IsValidSearchtext() const;
    // The cleaned text while it is a valid search text, else empty.
    std::string Searchtext() const;
    // Sets the cleaned text without a change notification.
    void SetSearchtext(const std::string& text);
    QAction* Button() const { return fButton; }
    void SetButtonHint(const std::string& hint);
    void SetButtonImage(int index);
    int ButtonImage() const { return fImageIndex; }

signals:
    void ButtonClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void TextChanged();

private:
    QAction* fButton;
    int fImageIndex = 3;
};

// The plain search field of dialogs and lists: Enter or F3 clicks the button; Esc clears a typed search.
class THLSearchEdit : public THLCustomSearchPicker {
    Q_OBJECT
public:
    explicit THLSearchEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The selection dialog of a kind: the held GUID and the search text (empty after F3 or the button) in, the
// chosen GUID out, nothing on cancel.
using THLPickerDialog =
    std::function<std::optional<std::string>(const std::string& heldGuid, const std::string& searchtext)>;

// The picture and texts of a picker kind: button image and hint, the hint while nothing is chosen, and the
// title and text of the dialog when the picker serves as a filter.
struct THLPickerKindTexts {
    int Image;
    std::string Hint, NothingChosen, FilterTitle, FilterText;
};

// A picker of one record kind.
class THLCustomPicker : public THLCustomSearchPicker {
    Q_OBJECT
public:
    THLCustomPicker(THLPickerKind kind, QWidget* parent = nullptr);

    std::string FilterSQL;
    std::vector<std::string> Titletext;
    std::string Title;
    THLADConnection* Connection = nullptr; // null: the context's connection
    // The owner's context: the acting user (security level, workgroups, own name) and the connection when none is
    // given; empty: nobody, and no connection.
    std::shared_ptr<const THLDesktopContext> Context;
    // The selection dialog: by default the kind's own, where it has one (none: nothing is chosen).
    THLPickerDialog SelectionDialog = [this](const std::string& heldGuid, const std::string& searchtext) {
        return KindSelectionDialog(heldGuid, searchtext);
    };

    const THLUserContext& User() const { return HLContextUser(Context); }
    THLADConnection* UsedConnection() const { return HLContextConnection(Context, Connection); }

    THLPickerKind Kind() const { return fKind; }
    bool TitleUseAsFilter() const { return fTitleUseAsFilter; }
    virtual void SetTitleUseAsFilter(bool value);
    const std::string& Guid() const { return fGuid; }
    // Shows the record's text (or the placeholder) and fires SelectionChanged when the GUID changed.
    void SetGuid(const std::string& guid);
    void Reread() { SetGuid(fGuid); }
    // The display text of a record; empty: the held one.
    virtual std::string GetDisplaytext(const std::string& guid = std::string()) const = 0;
    // What the search depends on besides the text (the kinds add their filters).
    virtual THLPickerSearch SearchInput() const;

signals:
    void SelectionChanged();
    void AfterSelectionDialog();
    void BeforeSelectionDialog();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Runs the search of the text; false when no single record was found and the dialog was offered.
    void Search(bool withSearchtext);
    void OpenDialog(const std::string& searchtext);
    void SetKindTexts(const THLPickerKindTexts& texts);
    // The selection dialog of the kind: the GUID chosen, nothing on cancel (kinds with more values in and out
    // replace it).
    virtual std::optional<std::string> RunSelectionDialog(const std::string& searchtext);
    // The kind's own selection dialog over the picker's context and connection; nothing chosen for a kind without
    // one.
    std::optional<std::string> KindSelectionDialog(const std::string& heldGuid, const std::string& searchtext);
    // A single hit of the search: its row (key first) sets the GUID; kinds that take more columns replace it.
    virtual void TakeSearchHit(THLADQuery& row);
    // Records dropped from list views: only the client, project and user kinds take them, and only the rows the
    // drop table names; the record's GUID of the kind goes to the setter.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    virtual std::string DroppedGuid(const THLListDragRecord& record) const;

    std::string fHintNothingChosen;
    std::string fFilterTitle, fFilterText;
    bool fBeforeDialogOnSearch = true; // the task-template and workgroup kinds do not announce a search

private:
    THLPickerKind fKind;
    std::string fGuid;
    bool fTitleUseAsFilter = false;
};

class THLPickUser : public THLCustomPicker {
    Q_OBJECT
public:
    explicit THLPickUser(QWidget* parent = nullptr);
    std::string project_nr;
    std::string FilterWorkgroup_Nr;
    std::string EmptyUserText;
    bool ShowSYSTEMOnEmptyUser = true;
    std::string user_nr() const { return Guid(); }
    void Setuser_nr(const std::string& value) { SetGuid(value); }
    std::string GetDisplaytext(const std::string& guid = std::string()) const override;
    THLPickerSearch SearchInput() const override;
};

class THLPickClient : public THLCustomPicker {
    Q_OBJECT
public:
    explicit THLPickClient(QWidget* parent = nullptr);
    std::string client_nr() const { return Guid(); }
    void Setclient_nr(const std::string& value) { SetGuid(value); }
    std::string GetDisplaytext(const std::string& guid = std::string()) const override;
};

class THLWorkgroupPicker : public THLCustomPicker {
    Q_OBJECT
public:
    explicit THLWorkgroupPicker(QWidget* parent = nullptr);
    std::string Workgroup_nr() const { return Guid(); }
    void SetWorkgroup_nr(const std::string& value) { SetGuid(value); }
    TqdHLVisibilityMode VisibilityMode() const { return fVisibilityMode; }
    void SetVisibilityMode(TqdHLVisibilityMode mode);
    std::string GetDisplaytext(const std::string& guid = std::string()) const override;
    THLPickerSearch SearchInput() const override;

private:
    TqdHLVisibilityMode fVisibilityMode = hlvmAll;
};

} // namespace hl
