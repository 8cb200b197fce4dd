#pragma once
// The quick-entry edits: a one-line edit with a button through which the user creates a record by typing one line
// and pressing Enter (Ctrl+Enter also asks to start it): a task, a project, a project item, a history entry or a
// note for the targets the hosting screen set. While the edit has the focus and text, a hint window below it
// previews what will be made. What is made is decided in ui/lists/widgets/qdHLQuickEntryAdd.h. Each edit acts as the
// user of the context it is made with (its Target's context): his rights decide whether it is enabled.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "ui/lists/widgets/qdHLQuickEntryAdd.h"
#endif

#include "core/HLFuncsPassword.h"

#include <QLineEdit>

#include <functional>
#include <memory>
#include <string>

class QAction;

namespace hl {

struct THLDesktopContext;
class TqdHintwindow;

class THLCustomQuickEntry : public QLineEdit {
    Q_OBJECT
public:
    // enabled: the context's user has the kind's right.
    THLCustomQuickEntry(const char* buttonHint, std::shared_ptr<const THLDesktopContext> context, bool enabled,
                        QWidget* parent = nullptr);
    ~THLCustomQuickEntry() override;

    bool CheckOnExit = true;
    bool UseAutoReplace = true;
    std::function<void()> OnBeforeAdd = [] {}; // the host brings the targets up to date (by default they are)
    THLQuickEntryTarget Target;                // its context is the one the edit was made with

    // The text; empty while the placeholder is shown.
    std::string Searchtext() const;
    // Sets the text without change notifications.
    void SetSearchtext(const std::string& text);
    QAction* Button() const { return fButton; }
    // Refreshes the hint and the button.
    virtual void Displaystatus();
    // The add action (the button): true when a record was made.
    bool Add();

protected:
    // The preview text of the hint.
    virtual std::string Preview() = 0;
    // Makes the record; its number and whether it is to be started.
    virtual THLQuickEntryAdded DoAdd(const std::string& line, bool autoStart) = 0;
    virtual void AfterAdd(const THLQuickEntryAdded& added) = 0;
    // The hint window's style: the information style when a target is set, else the warning style.
    virtual bool HasTarget() const { return !HLCheckGuidEmpty(Target.Project_Nr); }
    // Task and project edits open a new hint window when the text changes.
    virtual bool ReopenHint() const { return false; }

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void CloseHint();
    void ShowPlaceholder();

private:
    QAction* fButton;
    TqdHintwindow* fHint = nullptr;
    std::string fHintText;
    bool fAutoStart = false;
    bool fPlaceholder = true;
};

// The task and project edits: the record may be started at once (Ctrl+Enter); the hint window is opened anew.
class THLQuickStartableEntry : public THLCustomQuickEntry {
    Q_OBJECT
public:
    using THLCustomQuickEntry::THLCustomQuickEntry;
signals:
    void OnAfterAdd(const QString& nr, bool autoStart);

protected:
    void AfterAdd(const THLQuickEntryAdded& added) override {
        emit OnAfterAdd(QString::fromStdString(added.Nr), added.AutoStart);
    }
    bool HasTarget() const override { return true; }
    bool ReopenHint() const override { return true; }
};

// The history, note and project-item edits.
class THLQuickRecordEntry : public THLCustomQuickEntry {
    Q_OBJECT
public:
    using THLCustomQuickEntry::THLCustomQuickEntry;
signals:
    void OnAfterAdd(const QString& nr);

protected:
    void AfterAdd(const THLQuickEntryAdded& added) override { emit OnAfterAdd(QString::fromStdString(added.Nr)); }
};

class THLQuickTaskEntry : public THLQuickStartableEntry {
    Q_OBJECT
public:
    // context: the owner's; null: nobody, with no right.
    explicit THLQuickTaskEntry(std::shared_ptr<const THLDesktopContext> context, QWidget* parent = nullptr);

protected:
    std::string Preview() override;
    THLQuickEntryAdded DoAdd(const std::string& line, bool autoStart) override;
};

class THLQuickProjectEntry : public THLQuickStartableEntry {
    Q_OBJECT
public:
    // context: the owner's; null: nobody, with no right.
    explicit THLQuickProjectEntry(std::shared_ptr<const THLDesktopContext> context, QWidget* parent = nullptr);
    void Displaystatus() override;

protected:
    std::string Preview() override;
    THLQuickEntryAdded DoAdd(const std::string& line, bool autoStart) override;
};

class THLQuickHistoryEntry : public THLQuickRecordEntry {
    Q_OBJECT
public:
    // context: the owner's; null: nobody, with no right.
    explicit THLQuickHistoryEntry(std::shared_ptr<const THLDesktopContext> context, QWidget* parent = nullptr);

protected:
    std::string Preview() override;
    THLQuickEntryAdded DoAdd(const std::string& line, bool autoStart) override;
};

class THLQuickNoteEntry : public THLQuickRecordEntry {
    Q_OBJECT
public:
    // context: the owner's; null: nobody, with no right.
    explicit THLQuickNoteEntry(std::shared_ptr<const THLDesktopContext> context, QWidget* parent = nullptr);

protected:
    std::string Preview() override;
    THLQuickEntryAdded DoAdd(const std::string& line, bool autoStart) override;
    bool HasTarget() const override;
};

class THLQuickProjectItemEntry : public THLQuickRecordEntry {
    Q_OBJECT
public:
    // context: the owner's; null: nobody, with no right.
    explicit THLQuickProjectItemEntry(std::shared_ptr<const THLDesktopContext> context, QWidget* parent = nullptr);
    std::string CatalogItem_Nr; // the catalogue item the text matches

protected:
    std::string Preview() override;
    THLQuickEntryAdded DoAdd(const std::string& line, bool autoStart) override;
};

} // namespace hl
