/*
 * Fills drop-down lists from SQL statements and keeps each entry's key beside its text. fCore
 * holds the entries, the chosen key and the statement's parameters; the widget only mirrors it and
 * is refilled by Show. A picker's Open builds its own statement when it is given none, puts the
 * parameters into fCore and hands the SQL to the base Open, which reads it and then calls Show. A
 * user's choice runs from the widget into fCore, then into the hint and GuidChanged, while a key
 * set by code through SetGUID_Nr updates the hint without that signal.
 */
#include "ui/lists/widgets/qdHLSQLComboBox.h"

#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsTables.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "model/prices/HLPrices.h"
#include "ui/lists/HLFuncsTreeSQL.h"
#include "ui/qdHLConnect.h"
#include "ui/qdHLIcons.h"

#include <shared_mutex>

#include <QAbstractItemView>
#include <QKeyEvent>

namespace hl {

namespace {

// The price tables module is on and the acting user may see price tables: the context's switch and rights where
// one is given.
bool PricetablesAllowed(const TqdHLSQLComboCore& core) {
    if (!core.Context) return HLPricetablesAllowed(core.User());
    return core.Context->Modules.Pricetables && core.HasRight(hlrights::ViewPricetables);
}

} // namespace

TqdHLSQLComboBoxCustom::TqdHLSQLComboBoxCustom(QWidget* parent) : QComboBox(parent) {
    setMaxVisibleItems(30);
    // Qt sends activated for a user's choice, not for setCurrentIndex, and also when the same
    // entry is picked again, so GuidChanged can arrive with an unchanged key. The core takes the
    // index first, because the hint is built from its selection.
    HLConnect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        fCore.Choose(index);
        UpdateHint();
        emit GuidChanged();
    });
}

void TqdHLSQLComboBoxCustom::Show() {
    // Inserting into an empty QComboBox makes the first entry current, so the core's index is set
    // after the loop; an index of -1 then shows no selection. The blocker hides these passing
    // states from listeners.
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
    // GUID_Nr returns a reference into the core, so the key is copied before Close can change it.
    const std::string guid = GUID_Nr();
    fCore.Close();
    Open(); // the kind's statement
    // A picker's Open may return without reading, as the contact picker does without a client. The
    // key is then not set again, and Show brings the widget in line with the closed core.
    if (fCore.Active()) fCore.SetGUID_Nr(guid);
    Show();
}

void TqdHLSQLComboBoxCustom::SetGUID_Nr(const std::string& guid) {
    if (!fCore.Active()) Open();
    fCore.SetGUID_Nr(guid);
    {
        const QSignalBlocker block(this);
        setCurrentIndex(fCore.ItemIndex());
    }
    UpdateHint();
}

void TqdHLSQLComboBoxCustom::SetActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

const TGUIDRec* TqdHLSQLComboBoxCustom::SelectedItem() const {
    const int index = fCore.ItemIndex();
    // No selection, index -1, gives null. The pointer leads into the core's own entries, so it
    // must not be kept across a new reading.
    if (index < 0 || index >= static_cast<int>(fCore.Items().size())) return nullptr;
    return &fCore.Items()[static_cast<std::size_t>(index)];
}

std::string TqdHLSQLComboBoxCustom::DoGetHinttext(const std::string& hint) {
    std::string text = hint;
    if (OnGetHinttext) OnGetHinttext(SelectedItem(), text);
    return text;
}

void TqdHLSQLComboBoxCustom::UpdateHint() {
    UpdateHint(toolTip().toStdString());
}

void TqdHLSQLComboBoxCustom::UpdateHint(const std::string& start) {
    QString hint = QString::fromStdString(DoGetHinttext(start));
    // Texts joined by CR LF keep only the line feed: "A\r\nB" becomes "A\nB".
    setToolTip(hint.remove('\r'));
}

void TqdHLSQLComboBoxCustom::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const bool noChoice = enter && !isEditable() && currentText().isEmpty();
        // The core is set to no choice before Qt handles the key, so the test below can tell
        // whether something was chosen meanwhile. Only if not is the first entry taken, and
        // GuidChanged is then sent by hand, since setCurrentIndex does not raise activated.
        if (noChoice) fCore.Choose(-1);
        QComboBox::keyPressEvent(event);
        if (noChoice && GUID_Nr().empty() && currentText().isEmpty() && count() > 0) {
            fCore.Choose(0);
            {
                const QSignalBlocker block(this);
                setCurrentIndex(0);
            }
            UpdateHint();
            emit GuidChanged();
        }
    });
}

void TqdHLSQLComboBoxCustom::showPopup() {
    // The entries have to be in place before Qt lays out the popup. An active list without
    // ReopenOnDropDown drops down as it stands, without a query.
    if (!fCore.Active() || ReopenOnDropDown) Open();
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
    if (User_Nr.empty()) User_Nr = fCore.User().UserNr;
    if (sql.empty()) {
        THLListSQL built = HLWorkgroupComboSQL(fCore.User(), fMode, User_Nr,
                                               HLWorkgroupsActive(HLContextSystemSettings(fCore.Context)));
        // The parameters belong to the built statement and have to be in the core before it is
        // opened. A statement passed in leaves Params as they are.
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

// An inactive activity is missing from a list read while another one, or none, was chosen. The
// first call hands the new key to the core, Open builds its statement with that key, and the
// second call sets it on the fresh list. An empty key needs no second reading.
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

// --- contacts ---------------------------------------------------------------------------------------------------

THLContactPickerCombobox::THLContactPickerCombobox(QWidget* parent) : TqdHLSQLComboBoxCustom(parent) {
    fCore.DisplayFieldname = "name";
    fCore.Keyfieldname = "contact_nr";
    fCore.EmptyText = "< Ansprechpartner wählen >";
    fCore.EmptyUseMinusOneWhenEmpty = true;
    fCore.OnGetDisplaytext = [](THLADQuery& row, std::string& text) { text = HLContactComboText(row); };
    AutoWidth = true;
    setToolTip("Ansprechpartner wählen");
    ReopenOnDropDown = true;
    setMinimumWidth(60);
    // The icon lists of this library hold no contact-type pictures: the entries show none.
}

void THLContactPickerCombobox::SetClient_Nr(const std::string& clientNr) {
    if (clientNr == fClientNr) return;
    fClientNr = clientNr;
    // Reread is used rather than Open because Open returns at once for an empty client number;
    // only the Close in Reread then removes the previous client's contacts.
    Reread();
}

void THLContactPickerCombobox::SetVisibilityMode(TqdHLVisibilityMode mode) {
    if (mode == fMode) return;
    fMode = mode;
    Open();
}

void THLContactPickerCombobox::Open(const std::string& sql) {
    if (fClientNr.empty()) return;
    if (sql.empty()) {
        const THLListSQL built = HLContactComboSQL(fClientNr);
        fCore.Params = built.Params;
        TqdHLSQLComboBoxCustom::Open(built.SQL);
    } else {
        TqdHLSQLComboBoxCustom::Open(sql);
    }
}

std::string THLContactPickerCombobox::DoGetHinttext(const std::string& hint) {
    const std::string contact = Contact_Nr();
    // The text for the chosen contact replaces the incoming hint, which is used only when that
    // text comes back empty. The base call comes last and so gives OnGetHinttext the final word.
    std::string text = HLCheckGuidEmpty(contact) ? std::string("Ansprechpartner wählen")
                                                 : HLContactComboHint(contact, fCore.UsedConnection());
    if (text.empty()) text = hint;
    return TqdHLSQLComboBoxCustom::DoGetHinttext(text);
}

std::string THLContactPickerCombobox::SelectedAddress() const {
    return HLGetContactAddress(Contact_Nr(), "\r\n", false, true, fCore.UsedConnection());
}

std::string THLContactPickerCombobox::SelectedEmailAddress() const {
    return HLGetContactEmailText(Contact_Nr(), fCore.UsedConnection());
}

std::string THLContactPickerCombobox::SelectedPhone() const {
    return HLGetContactPhoneText(Contact_Nr(), fCore.UsedConnection());
}

// --- price groups -----------------------------------------------------------------------------------------------

THLPricegroupPickerCombobox::THLPricegroupPickerCombobox(QWidget* parent) : TqdHLSQLComboBoxCustom(parent) {
    fCore.DisplayFieldname = "pricegroupname";
    fCore.Keyfieldname = "pricegroup_nr";
    fCore.EmptyUseMinusOneWhenEmpty = true;
    ReopenOnDropDown = true;
    setMinimumWidth(60);
}

void THLPricegroupPickerCombobox::SetPricetable_id_Nr(const std::string& value) {
    fPricetableIdNr = value;
    // The hint starts from an empty text, so the old one does not carry over. The entries stay as
    // they are: ReopenOnDropDown makes the next drop-down read the groups of the new price table.
    UpdateHint(std::string());
}

void THLPricegroupPickerCombobox::SetItemdatetime(TDateTime value) {
    fItemdate = value;
    UpdateHint(std::string());
}

void THLPricegroupPickerCombobox::SetUser_Nr(const std::string& value) {
    fUserNr = value;
    UpdateHint(std::string());
}

void THLPricegroupPickerCombobox::SetVisibilityMode(TqdHLVisibilityMode mode) {
    if (mode == fMode) return;
    fMode = mode;
    Open();
}

void THLPricegroupPickerCombobox::Open(const std::string& sql) {
    if (!PricetablesAllowed(fCore)) return;
    if (sql.empty()) {
        THLDBParams params;
        const std::string built = HLGetPricegroupsSQL(fPricetableIdNr, fCore.User(), params);
        fCore.Params = params;
        TqdHLSQLComboBoxCustom::Open(built);
    } else {
        TqdHLSQLComboBoxCustom::Open(sql);
    }
}

std::string THLPricegroupPickerCombobox::DoGetHinttext(const std::string& hint) {
    const std::string text = TqdHLSQLComboBoxCustom::DoGetHinttext(hint);
    THLADConnection* connection = fCore.UsedConnection();
    if (HLCheckGuidEmpty(fPricetableIdNr) || !connection) return text;
    // The price table and its factor on the item's date, in the price tables of the picker's database.
    std::string name = HLGetPricetablename(fPricetableIdNr, true, fItemdate, *connection);
    if (!name.empty()) name += "\n";
    const std::string factor = HLGetPricetableDayInfo(fPricetableIdNr, fItemdate, *connection);
    // With the name "Basis" and the factor "1,2" the hint is "Basis", a line feed and "Faktor:
    // 1,2"; with neither it is "Faktor: < nicht gefunden >".
    return name + "Faktor: " + (factor.empty() ? std::string("< nicht gefunden >") : factor);
}

// --- price tables -----------------------------------------------------------------------------------------------

THLPricetablePickerCombobox::THLPricetablePickerCombobox(QWidget* parent)
    : TqdHLSQLComboBoxCustom(parent), fItemdate(Date()) {
    fCore.DisplayFieldname = "pricetablename";
    fCore.Keyfieldname = "pricetable_id_nr";
    fCore.EmptyText = "< Ohne >";
    fCore.EmptyGUID = std::string(HLEmptyGuid);
    fCore.OnGetDisplaytext = [](THLADQuery& row, std::string& text) {
        text = HLGetPricetableExtendedName(row.FieldByName("currency_lcid").AsInteger(), text,
                                           row.FieldByName("date_valid_from").AsDateTime(),
                                           row.FieldByName("date_valid_to").AsDateTime(),
                                           static_cast<float>(row.FieldByName("discountpercentage").AsFloat()));
    };
    ReopenOnDropDown = true;
    setMinimumWidth(120);
}

std::string THLPricetablePickerCombobox::Pricetable_id_Nr() const {
    // While the core's key is an empty string the empty GUID is returned, so callers meet a single
    // form of "none chosen".
    return GUID_Nr().empty() ? std::string(HLEmptyGuid) : GUID_Nr();
}

void THLPricetablePickerCombobox::SetShowSystemPricelistWhenEmpty(bool value) {
    fShowSystem = value;
    std::string system;
    if (const TSysConfiguration* sys = HLContextSystemSettings(fCore.Context)) {

        // The shared lock covers only the copy of the key. It is released before the name is
        // looked up over the connection, so a slow query does not hold up writers of the settings.
        std::shared_lock lock(sys->Guard());
        system = sys->pricetable_id_nr;
    }
    THLADConnection* connection = fCore.UsedConnection();
    // The standard price list is named only if that is asked for, the settings hold one and there
    // is a connection. The name is looked up for today, not for fItemdate.
    fCore.EmptyText = value && !HLCheckGuidEmpty(system) && connection
                          ? "[Standardpreisliste] " + HLGetPricetablename(system, true, Date(), *connection)
                          : std::string("< Ohne >");
}

void THLPricetablePickerCombobox::SetVisibilityMode(TqdHLVisibilityMode mode) {
    if (mode == fMode) return;
    fMode = mode;
    Open();
}

void THLPricetablePickerCombobox::Open(const std::string& sql) {
    if (!PricetablesAllowed(fCore)) return;
    THLADConnection* connection = fCore.UsedConnection();
    if (!connection) return; // nothing to read from
    if (sql.empty()) {
        THLDBParams params;
        // SetItemdate only stores the date, so a new date reaches the list when this statement is
        // next built, at the latest on the next drop-down.
        const std::string built = HLGetPricetablesSQL(fCore.User(), fItemdate, params, *connection);
        fCore.Params = params;
        TqdHLSQLComboBoxCustom::Open(built);
    } else {
        TqdHLSQLComboBoxCustom::Open(sql);
    }
}

std::string THLPricetablePickerCombobox::DoGetHinttext(const std::string& hint) {
    const std::string chosen = GUID_Nr();
    THLADConnection* connection = fCore.UsedConnection();
    // Without a chosen price table there is no name to look up and the incoming hint passes on;
    // otherwise the name on fItemdate replaces it. Either way OnGetHinttext is applied last.
    if (HLCheckGuidEmpty(chosen) || !connection) return TqdHLSQLComboBoxCustom::DoGetHinttext(hint);
    return TqdHLSQLComboBoxCustom::DoGetHinttext(HLGetPricetablename(chosen, true, fItemdate, *connection));
}

} // namespace hl
