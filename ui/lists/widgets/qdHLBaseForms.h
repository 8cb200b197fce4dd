#pragma once
// The base forms: TfrmHLBase keeps a form's size and position per user; TfrmHLBaseDialog is a simple dialog with a
// descriptive header and OK, cancel and help buttons; TfrmHLBaseDBObject is the base of the record edit dialogs,
// which enable saving only while the record differs from the state it was read in. The key rules are in
// ui/lists/HLFuncsBaseForms.h.
#include "funcs/HLFuncsManualURLs.h"
#include "ui/lists/HLFuncsBaseForms.h"

#include <QDialog>

#include <functional>
#include <memory>

class QPushButton;

namespace hl {

class TqdWizardheader;
class TqdHLWizardHeader;

class TfrmHLBase : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHLBase(QWidget* owner = nullptr);
    bool CenterOnOwner = false;
    // Centred over the owner form.
    void CenterForm();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool fPositionRestored = false;
};

class TfrmHLBaseDialog : public TfrmHLBase {
    Q_OBJECT
public:
    explicit TfrmHLBaseDialog(QWidget* owner = nullptr);
    TqdWizardheader* dialogheader;
    QWidget* paMain;
    QWidget* paButtons;
    QPushButton *btnOk, *btnCancel, *btnHelp;
    // "Hilfe" and F1: the help topic's page of the manual while the program's help system exists (HLHelpOffered);
    // the button is shown only with a topic.
    std::string HelpTopic;
    std::function<void(const std::string& topic)> OnHelp = HLOpenManualPage;
    virtual void ReadSettings();
    virtual void WriteSettings();
    virtual void Displaystatus() {}

protected:
    QMetaObject::Connection fOkAccepts; // Ok closes the dialog: a dialog whose Ok saves first takes it off
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// What a record dialog edits: the screen's record behind three operations.
class THLRecordEditor {
public:
    virtual ~THLRecordEditor() = default;
    // Reads the record (its own number when empty); false on failure.
    virtual bool Load(const std::string& guid) = 0;
    // Writes the record with its change stamp; false on failure.
    virtual bool Save() = 0;
    // The record's JSON form.
    virtual std::string JSON() const = 0;
    virtual std::string Number() const = 0;
};

class TfrmHLBaseDBObject : public TfrmHLBase {
    Q_OBJECT
public:
    explicit TfrmHLBaseDBObject(QWidget* owner = nullptr);
    TqdHLWizardHeader* dialogheader;
    QWidget* paMain;
    QWidget* paButtons;
    QPushButton *btnHelp, *btnOk, *btnCancel, *btnSaveAndNew, *btnSave;
    std::string HelpTopic; // as in TfrmHLBaseDialog
    std::function<void(const std::string& topic)> OnHelp = HLOpenManualPage;

    // The dialog owns the record.
    void SetRecord(std::unique_ptr<THLRecordEditor> record) { obj = std::move(record); }
    THLRecordEditor* Record() const { return obj.get(); }
    std::string Title; // the header's title without the modified marker

    virtual bool LoadData(const std::string& guid);
    virtual bool SaveData();
    virtual void DisplayData() {} // the record into the controls
    virtual void Displaystatus();
    virtual void NewData() {} // starts a new record
    virtual void GetData() {} // the controls into the record
    bool IsModified() const;
    // The click of btnOk, btnSave or btnSaveAndNew.
    void OkClick(QPushButton* sender);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool IsDisplayingData = false;
    bool IsInitialized = false;
    std::unique_ptr<THLRecordEditor> obj;
    THLRecordEditState fState;
};

} // namespace hl
