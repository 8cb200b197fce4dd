#pragma once
// The SQL combo box: a drop-down list whose entries come from a statement, each carrying its row's key, with an
// optional leading empty entry and the selection kept across re-reads; and the picker combo boxes built on it.
#include <QComboBox>

#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "ui/lists/qdHLSQLComboBoxRules.h"
#endif

#include <string>

namespace hl {

class TqdImageList;

class TqdHLSQLComboBoxCustom : public QComboBox {
    Q_OBJECT
public:
    explicit TqdHLSQLComboBoxCustom(QWidget* parent = nullptr);

    TqdHLSQLComboCore& Core() { return fCore; }
    const TqdImageList* Images = nullptr; // pictures of the entries' image numbers
    bool AutoWidth = false;

    virtual void Open(const std::string& sql = std::string());
    void Close();
    void Reread();
    const std::string& GUID_Nr() const { return fCore.GUID_Nr(); }
    virtual void SetGUID_Nr(const std::string& guid);

signals:
    void GuidChanged();

protected:
    void showPopup() override;
    // The entries of the core into the widget, without change notifications.
    void Show();

    TqdHLSQLComboCore fCore;
};

// Every workgroup not deleted, by the visibility mode while workgroups are active; "< Alle >" first.
class THLWorkgroupPickerCombobox : public TqdHLSQLComboBoxCustom {
    Q_OBJECT
public:
    explicit THLWorkgroupPickerCombobox(QWidget* parent = nullptr);
    std::string User_Nr;
    TqdHLVisibilityMode VisibilityMode() const { return fMode; }
    void SetVisibilityMode(TqdHLVisibilityMode mode);
    std::string Workgroup_nr() const { return GUID_Nr(); }
    void SetWorkgroup_nr(const std::string& guid) { SetGUID_Nr(guid); }
    void Open(const std::string& sql = std::string()) override;

private:
    TqdHLVisibilityMode fMode = hlvmAll;
};

// The active activities and the chosen one, shown as "shortcut (name)".
class THLActivityPickerCombobox : public TqdHLSQLComboBoxCustom {
    Q_OBJECT
public:
    explicit THLActivityPickerCombobox(QWidget* parent = nullptr);
    std::string Activity_Nr() const { return GUID_Nr(); }
    void SetActivity_Nr(const std::string& guid) { SetGUID_Nr(guid); }
    void SetGUID_Nr(const std::string& guid) override;
    void Open(const std::string& sql = std::string()) override;
};

} // namespace hl
