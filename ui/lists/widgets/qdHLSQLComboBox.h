#pragma once
// The SQL combo box: a drop-down list whose entries come from a statement, each carrying its row's key, with an
// optional leading empty entry and the selection kept across re-reads; and the picker combo boxes built on it.
#include <QComboBox>

#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "core/HLDateTime.h"
#include "core/HLEvent.h"
#include "ui/lists/qdHLSQLComboBoxRules.h"
#endif

#include <functional>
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
    bool ReopenOnDropDown = false; // the drop-down reads the list again (else only an inactive list)

    virtual void Open(const std::string& sql = std::string());
    void Close();
    void Reread();
    const std::string& GUID_Nr() const { return fCore.GUID_Nr(); }
    virtual void SetGUID_Nr(const std::string& guid);
    // True while the list is filled; setting it fills (Open) or empties (Close) the list.
    bool Active() const { return fCore.Active(); }
    void SetActive(bool active);
    // May rewrite the hint after a selection; the entry is the selected one (null: none).
    THLEvent<void(const TGUIDRec* selected, std::string& hint)> OnGetHinttext;
    const TGUIDRec* SelectedItem() const;

signals:
    void GuidChanged();

protected:
    void showPopup() override;
    // Enter on a list without a selection chooses the first entry.
    void keyPressEvent(QKeyEvent* event) override;
    // The entries of the core into the widget, without change notifications.
    void Show();
    // The hint after a selection: the event's; kinds build their own.
    virtual std::string DoGetHinttext(const std::string& hint);
    // The hint built from the current one, or from the given start.
    void UpdateHint();
    void UpdateHint(const std::string& start);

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

// The contacts of one client, shown with their type; the hint holds the chosen contact's address, phone and
// e-mail.
class THLContactPickerCombobox : public TqdHLSQLComboBoxCustom {
    Q_OBJECT
public:
    explicit THLContactPickerCombobox(QWidget* parent = nullptr);
    const std::string& Client_Nr() const { return fClientNr; }
    // A different client reads the list again.
    void SetClient_Nr(const std::string& clientNr);
    TqdHLVisibilityMode VisibilityMode() const { return fMode; }
    void SetVisibilityMode(TqdHLVisibilityMode mode);
    std::string Contact_Nr() const { return GUID_Nr(); }
    void SetContact_Nr(const std::string& contactNr) { SetGUID_Nr(contactNr); }
    // The chosen contact's address (lines joined by CR LF), e-mail and phone texts.
    std::string SelectedAddress() const;
    std::string SelectedEmailAddress() const;
    std::string SelectedPhone() const;
    void Open(const std::string& sql = std::string()) override;

protected:
    std::string DoGetHinttext(const std::string& hint) override;

private:
    std::string fClientNr;
    TqdHLVisibilityMode fMode = hlvmAll;
};

// The price groups of a price table (all while none is given), offered only while price tables are allowed; the
// hint names the price table and its factor on the item's date.
class THLPricegroupPickerCombobox : public TqdHLSQLComboBoxCustom {
    Q_OBJECT
public:
    explicit THLPricegroupPickerCombobox(QWidget* parent = nullptr);
    std::string Pricegroup_Nr() const { return GUID_Nr(); }
    void SetPricegroup_Nr(const std::string& guid) { SetGUID_Nr(guid); }
    const std::string& Pricetable_id_Nr() const { return fPricetableIdNr; }
    void SetPricetable_id_Nr(const std::string& value);
    TDateTime Itemdatetime() const { return fItemdate; }
    void SetItemdatetime(TDateTime value);
    const std::string& User_Nr() const { return fUserNr; }
    void SetUser_Nr(const std::string& value);
    TqdHLVisibilityMode VisibilityMode() const { return fMode; }
    void SetVisibilityMode(TqdHLVisibilityMode mode);
    void Open(const std::string& sql = std::string()) override;

protected:
    std::string DoGetHinttext(const std::string& hint) override;

private:
    TDateTime fItemdate = 0;
    std::string fPricetableIdNr, fUserNr;
    TqdHLVisibilityMode fMode = hlvmAll;
};

// The price tables valid at the item's date, "< Ohne >" (or the system price list) first with the empty GUID.
class THLPricetablePickerCombobox : public TqdHLSQLComboBoxCustom {
    Q_OBJECT
public:
    explicit THLPricetablePickerCombobox(QWidget* parent = nullptr);
    // The chosen price table; the empty GUID when none is chosen.
    std::string Pricetable_id_Nr() const;
    void SetPricetable_id_Nr(const std::string& guid) { SetGUID_Nr(guid); }
    TDateTime Itemdate() const { return fItemdate; }
    void SetItemdate(TDateTime value) { fItemdate = value; }
    TqdHLVisibilityMode VisibilityMode() const { return fMode; }
    void SetVisibilityMode(TqdHLVisibilityMode mode);
    bool ShowSystemPricelistWhenEmpty() const { return fShowSystem; }
    // With a system price table the empty entry names it as the standard price list.
    void SetShowSystemPricelistWhenEmpty(bool value);
    void Open(const std::string& sql = std::string()) override;

protected:
    std::string DoGetHinttext(const std::string& hint) override;

private:
    TDateTime fItemdate;
    bool fShowSystem = false;
    TqdHLVisibilityMode fMode = hlvmAll;
};

} // namespace hl
