#include "ui/lists/widgets/qdHLSQLComboBox.h"

#include "core/HLFuncsPassword.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "ui/lists/HLFuncsTreeSQL.h"
#include "ui/qdHLIcons.h"

#include <QAbstractItemView>

namespace hl {

TqdHLSQLComboBoxCustom::TqdHLSQLComboBoxCustom(QWidget* parent) : QComboBox(parent) {
    setMaxVisibleItems(30);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        fCore.Choose(index);
        emit GuidChanged();
    });
}

void TqdHLSQLComboBoxCustom::Show() {
    const QSignalBlocker block(this);
    clear();
    for (const TGUIDRec& item : fCore.Items()) {
        const QIcon icon = Images && item.ImageIndex >= 0 ? Images->Icon(item.ImageIndex) : QIcon();
        addItem(icon, QString::fromStdString(item.Text), QString::fromStdString(item.GUID_NR));
    }
    setCurrentIndex(fCore.ItemIndex());
    if (AutoWidth && view()) view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
}

void TqdHLSQLComboBoxCustom::Open(const std::string& sql) {
    fCore.Open(sql);
    Show();
}

void TqdHLSQLComboBoxCustom::Close() {
    fCore.Close();
    Show();
}

void TqdHLSQLComboBoxCustom::Reread() {
    fCore.Reread();
    Show();
}

void TqdHLSQLComboBoxCustom::SetGUID_Nr(const std::string& guid) {
    if (!fCore.Active()) Open();
    fCore.SetGUID_Nr(guid);
    const QSignalBlocker block(this);
    setCurrentIndex(fCore.ItemIndex());
}

void TqdHLSQLComboBoxCustom::showPopup() {
    if (!fCore.Active()) Open();
    QComboBox::showPopup();
}

THLWorkgroupPickerCombobox::THLWorkgroupPickerCombobox(QWidget* parent) : TqdHLSQLComboBoxCustom(parent) {
    fCore.DisplayFieldname = "groupname";
    fCore.Keyfieldname = "workgroup_nr";
    fCore.EmptyText = "< Alle >";
    fCore.EmptyIconIndex = 4;
    setToolTip("Filter auf Arbeitsgruppe");
    setMinimumWidth(60);
    // The picker icon list of this library holds no workgroup picture: the entries show none.
}

void THLWorkgroupPickerCombobox::SetVisibilityMode(TqdHLVisibilityMode mode) {
    if (mode == fMode) return;
    fMode = mode;
    Open();
}

void THLWorkgroupPickerCombobox::Open(const std::string& sql) {
    if (User_Nr.empty()) User_Nr = HLCurrentUser().UserNr;
    if (sql.empty()) {
        THLListSQL built = HLWorkgroupComboSQL(fMode, User_Nr, HLWorkgroupsActive());
        fCore.Params = built.Params;
        TqdHLSQLComboBoxCustom::Open(built.SQL);
    } else {
        TqdHLSQLComboBoxCustom::Open(sql);
    }
}

THLActivityPickerCombobox::THLActivityPickerCombobox(QWidget* parent) : TqdHLSQLComboBoxCustom(parent) {
    fCore.DisplayFieldname = "activityname";
    fCore.Keyfieldname = "activity_nr";
    fCore.OnGetDisplaytext = [](THLADQuery& row, std::string& text) {
        text = HLActivityComboText(row.FieldByName("activity_nr").AsString(), row.FieldByName("shortcut").AsString(),
                                   text);
    };
    setMinimumWidth(60);
}

void THLActivityPickerCombobox::SetGUID_Nr(const std::string& guid) {
    TqdHLSQLComboBoxCustom::SetGUID_Nr(guid);
    if (!fCore.ContainsGUID(guid) && !HLCheckGuidEmpty(guid)) {
        Open(); // the statement now holds the chosen activity, also an inactive one
        TqdHLSQLComboBoxCustom::SetGUID_Nr(guid);
    }
}

void THLActivityPickerCombobox::Open(const std::string& sql) {
    if (sql.empty()) {
        THLListSQL built = HLActivityComboSQL(GUID_Nr());
        fCore.Params = built.Params;
        TqdHLSQLComboBoxCustom::Open(built.SQL);
    } else {
        TqdHLSQLComboBoxCustom::Open(sql);
    }
}

} // namespace hl
