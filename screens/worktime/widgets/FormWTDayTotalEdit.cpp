/*
 * Builds the dialog for one stored daily total and connects the daily totals list to its edit,
 * new, print and export handlers. The constructor creates the widgets; DisplayData copies the
 * record held by fPresenter into them, Displaystatus enables and marks them from the presenter's
 * state, and GetData writes the inputs back. The stamps tab uses the presenter's connection and
 * user, and some of its commands make the dialog load and show the record again. The list handlers
 * keep pointers and references to their arguments, so owner, connection and user must outlive
 * them.
 */
#include "screens/worktime/widgets/FormWTDayTotalEdit.h"

#include "core/qdFuncsShell.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "exchange/FormExportOptions.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "reporting/widgets/HLFRQtOutputs.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "screens/worktime/HLWTDayTotalsBinding.h"
#include "screens/worktime/HLWTDayTotalsKit.h"
#include "screens/worktime/HLWTDayTotalsPrint.h"
#include "screens/worktime/HLWTFullDayEntry.h"
#include "screens/worktime/widgets/FormWTFullDayEntry.h"
#include "screens/worktime/widgets/qdWTPairsTree.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/widgets/FormHLBaseInputDialog.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"
#include "worktime/WTAbsencetypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace hl {

namespace {

// One maker for all duration fields, so that they share the same hour display, hour entry and
// upper limit: 1440 minutes are 24 hours, one full day. A zero total stays visible as a value
// instead of an empty field.
TqdHLEditDuration* Hours(QWidget* parent) {
    auto* e = new TqdHLEditDuration(parent);
    e->SetDisplaymode(hlddmTextualHours);
    e->SetEntrymode(hldemHours);
    e->SetShowEmptyStringWhenZero(false);
    e->SetMinutesMaximum(1440);
    e->setMinimumWidth(90);
    return e;
}

// A key the list does not offer (an inactive or cancelled row) is added with its name, so that showing the day
// never changes it.
void SelectKey(QComboBox* combo, THLADConnection& connection, const std::string& nameSQL, const std::string& key) {
    // The key is searched in the form WTKeyToCombo gives, the same form GetData compares with. An
    // item added below carries it too, so an added key reads back as unchanged.
    const QString k = HLQ(WTKeyToCombo(key));
    int i = combo->findData(k);
    if (i < 0) {
        // nameSQL has to use the parameter :nr and yield the name as its value. When no name is
        // found, the key itself becomes the caption, so the stored key can still be shown.
        THLDBParams p;
        p.Add("nr", Variant(key));
        const std::string name = HLDBOpenSQLFieldValue<std::string>(&connection, nameSQL, p, std::string(), "", false);
        combo->addItem(HLQ(name.empty() ? key : name), k);
        // addItem appends, so the new item is the last one: with five items before, count() is now
        // 6 and the index is 5.
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
}

// Takes the key stored as item data, not the caption. With no current item the data is invalid and
// the result is an empty string.
std::string ComboKey(const QComboBox* combo) {
    return combo->currentData().toString().toStdString();
}

} // namespace

// Only builds and wires the widgets; the record appears when DisplayData runs. fContext is set
// before the body, since the employee row takes it here and the stamps tree takes it later.
TfrmWorktimetotalEditWT::TfrmWorktimetotalEditWT(QWidget* owner, THLADConnection& connection,
                                                 const THLUserContext& user,
                                                 std::shared_ptr<const THLDesktopContext> opener)
    : TfrmWTRecordDialog(owner), fPresenter(connection, user),
      fContext(tsdialogs::DialogContext(opener, user, connection)) {
    // The base class is constructed before the member fPresenter, so the presenter can be handed
    // to it only here in the body.
    SetCore(fPresenter);
    setObjectName("frmWorktimetotalEditWT");
    HelpTopic = "worktimetotal_edit.htm";
    btnSaveAndNew->setVisible(false);
    btnSave->setVisible(true);
    InputPanel = nullptr;   // the panels follow the day's own rules
    setMinimumSize(520, 0); // no explicit height: the layout gives the height the rows need
    resize(560, 500);

    auto* outer = new QVBoxLayout(paMain);
    outer->setContentsMargins(8, 8, 8, 4);
    lbMessageIsAccounted = tsdialogs::MessageLabel(paMain);
    lbMessageIsAccounted->setObjectName("lbMessageIsAccounted");
    lbMessageIsAccounted->setText("Diese Tagessumme wurde bereits Bestätigt, Genehmigt oder Abgerechnet und kann "
                                  "nicht mehr geändert werden.");
    outer->addWidget(lbMessageIsAccounted);
    pc = new QTabWidget(paMain);
    pc->setObjectName("pc");
    outer->addWidget(pc);
    tsData = new QWidget(pc);
    tsData->setObjectName("tsData");
    tsTimestamps = new QWidget(pc);
    tsTimestamps->setObjectName("tsTimestamps");
    pc->addTab(tsData, "Daten");
    pc->addTab(tsTimestamps, "Zeitstempel");
    // The layout installs itself on the page. ShowStamps fetches it again through layout() when it
    // adds the tree.
    new QVBoxLayout(tsTimestamps);

    auto* dataLayout = new QVBoxLayout(tsData);
    paData = new QWidget(tsData);
    paData->setObjectName("paData");
    dataLayout->addWidget(paData);
    auto* dataBox = new QVBoxLayout(paData);
    dataBox->setContentsMargins(0, 0, 0, 0);

    // Assigns cbUser and btnEditUser through reference parameters, so neither pointer may be used
    // before this call.
    paUser = wtdaydialogs::EmployeeRow(paData, "Mitarbeiter", cbUser, btnEditUser, fContext);
    UserOpener = wtdaydialogs::EmployeeOpener(this, connection, fContext);
    // GetData reads neither the employee nor the date back into the record, so these fields only
    // display.
    cbUser->setEnabled(false);
    dataBox->addWidget(paUser);

    paDetail = new QWidget(paData);
    paDetail->setObjectName("paDetail");
    QGridLayout* grid = wtdaydialogs::Grid(paDetail);
    edDate = tsdialogs::DateEdit(paDetail);
    edDate->setObjectName("edDate");
    edDate->setEnabled(false);
    edWeekday = new QLineEdit(paDetail);
    edWeekday->setObjectName("edWeekday");
    edWeekday->setEnabled(false);
    edWeekday->setMaximumWidth(50);
    tsdialogs::AddRow(grid, 0, "&Datum", tsdialogs::Row(paDetail, {edDate, edWeekday}, false));
    edFromtime = tsdialogs::TimeEdit(paDetail);
    edTilltime = tsdialogs::TimeEdit(paDetail);
    edFromtime->setObjectName("edFromtime");
    edTilltime->setObjectName("edTilltime");
    tsdialogs::AddRow(grid, 1, "&Anfang", tsdialogs::Row(paDetail, {edFromtime}, false));
    tsdialogs::AddRow(grid, 2, "&Ende", tsdialogs::Row(paDetail, {edTilltime}, false));
    edtotalhours = Hours(paDetail);
    edTargetHours = Hours(paDetail);
    edOvertimeHours = Hours(paDetail);
    edBreakHours = Hours(paDetail);
    // Rows 0 to 2 hold date, start and end. The loop fills rows 3 to 6, and the same counter then
    // places absence in 7, short work in 8 and the weekly model in 9.
    int row = 3;
    for (auto [edit, caption] : {std::pair{edtotalhours, "Ist-Stunden"}, std::pair{edTargetHours, "Sollstunden"},
                                 std::pair{edOvertimeHours, "Überstunden"}, std::pair{edBreakHours, "Pause"}}) {
        edit->setEnabled(false);
        tsdialogs::AddRow(grid, row++, caption, tsdialogs::Row(paDetail, {edit}, false));
    }
    // Absence and short work each sit in a panel of their own, so that Displaystatus can enable
    // one without the other.
    paAbsence = new QWidget(paDetail);
    paAbsence->setObjectName("paAbsence");
    cbAbsencetype = new QComboBox(paAbsence);
    cbAbsencetype->setObjectName("cbAbsencetype");
    cbAbsencetype->setMaxVisibleItems(20);
    auto* absence = new QHBoxLayout(paAbsence);
    absence->setContentsMargins(0, 0, 0, 0);
    absence->addWidget(cbAbsencetype, 1);
    tsdialogs::AddRow(grid, row++, "Abwesenheit", paAbsence);
    paShortworkHours = new QWidget(paDetail);
    paShortworkHours->setObjectName("paShortworkHours");
    edShortworkHours = Hours(paShortworkHours);
    edShortworkHours->setObjectName("edShortworkHours");
    auto* shortwork = new QHBoxLayout(paShortworkHours);
    shortwork->setContentsMargins(0, 0, 0, 0);
    shortwork->addWidget(edShortworkHours);
    shortwork->addStretch(1);
    tsdialogs::AddRow(grid, row++, "Kurzarbeit", paShortworkHours);
    paWorkmodel = new QWidget(paDetail);
    // Displaystatus never enables this panel, and a child of a disabled widget is disabled as
    // well, so the weekly model is shown but cannot be chosen.
    paWorkmodel->setEnabled(false);
    cbWorkmodel = new QComboBox(paWorkmodel);
    cbWorkmodel->setObjectName("cbWorkmodel");
    cbWorkmodel->setMaxVisibleItems(12);
    auto* model = new QHBoxLayout(paWorkmodel);
    model->setContentsMargins(0, 0, 0, 0);
    model->addWidget(cbWorkmodel, 1);
    tsdialogs::AddRow(grid, row++, "Arbeitszeitmodell", paWorkmodel);
    dataBox->addWidget(paDetail);

    edRichViewText = wtdaydialogs::CommentRows(paData, dataBox, chkbxAddTextphrase);

    // The statement leaves out the row with the empty key because FillKeyCombo puts its own "<
    // kein >" entry with that key first; otherwise the key would be offered twice.
    wtdaydialogs::FillKeyCombo(
        cbAbsencetype, connection,
        "select absencetypename, absencetype_nr from absencetypes where storniert is null and active = 1 "
        "and absencetype_nr <> :emptyguid order by absencetypename");
    wtdaydialogs::FillKeyCombo(
        cbWorkmodel, connection,
        "select weekmodelname, workmodelweek_nr from workmodelweeks where storniert is null and active = 1 "
        "order by weekmodelname");

    NameField = edRichViewText;
    WatchInputs(paMain);
    // UserOpener is looked up at the moment of the click, so an opener assigned after construction
    // takes effect. The status is refreshed afterwards in either case.
    HLConnect(btnEditUser, &QToolButton::clicked, this, [this] {
        if (UserOpener) (*UserOpener)(fPresenter.Data().user_nr);
        Displaystatus();
    });
    // Index 1 is the stamps page, as it was added second. Each change to that page reads the pairs
    // anew, not just the first one.
    HLConnect(pc, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1) ShowStamps();
    });
}

TfrmWorktimetotalEditWT::~TfrmWorktimetotalEditWT() = default;

// Fills the widgets from the record. Displaystatus has to follow, since the weekday, the
// validation marks and the enabling are set there.
void TfrmWorktimetotalEditWT::DisplayData() {
    const auto& d = fPresenter.Data();
    cbUser->Setuser_nr(d.user_nr);
    // fromtime supplies both the day and the start time. Of tilltime only the time is shown, so
    // the dialog never displays a separate end date.
    edDate->SetDateValue(WTDatePart(d.fromtime));
    edFromtime->SetTimeValue(WTTimePart(d.fromtime));
    edTilltime->SetTimeValue(WTTimePart(d.tilltime));
    edtotalhours->SetMinutesTotal(HLWTDayTotalMinutes(d.actualhours));
    edTargetHours->SetMinutesTotal(HLWTDayTotalMinutes(d.targethours));
    edOvertimeHours->SetMinutesTotal(HLWTDayTotalMinutes(d.overtimehours));
    edBreakHours->SetMinutesTotal(HLWTDayTotalMinutes(d.breakhours));
    edShortworkHours->SetMinutesTotal(HLWTDayTotalMinutes(d.shortworkhours));
    THLADConnection& c = fPresenter.Connection();
    SelectKey(cbWorkmodel, c, "select weekmodelname from workmodelweeks where workmodelweek_nr = :nr",
              d.workmodelweek_nr);
    SelectKey(cbAbsencetype, c, "select absencetypename from absencetypes where absencetype_nr = :nr",
              d.absencetype_nr);
    edRichViewText->setPlainText(HLQ(d.comment));
    // With the cursor at the end, typing continues after the stored comment instead of in front of
    // it.
    edRichViewText->moveCursor(QTextCursor::End);
    // A zero date means that there is no such moment and is shown as "-".
    const auto when = [](TDateTime t) { return t > 0 ? FormatDateTime("dd.mm.yyyy hh:nn", t) : std::string("-"); };
    dialogheader->SetText({HLQ(HLWTFullDayDayText(WTDatePart(d.fromtime))),
                           HLQ("Angelegt: " + when(d.datecreated) + "   Geändert: " + when(d.lastchange))});
}

// Takes back short-work hours, absence type, weekly model and comment. The day, its times and the
// four disabled hour fields are left as loaded.
void TfrmWorktimetotalEditWT::GetData() {
    auto& d = fPresenter.Data();
    // A shown value changes the record only when it differs, so unrounded hours and keys stay as stored.
    const auto hours = [](double& value, int shown) {
        // Suppose 1.3333 hours are shown as 80 minutes: an untouched field gives 80 again and
        // 1.3333 stays, while an entry of 90 replaces it. Writing back without the comparison
        // would replace the stored fraction on every save.
        if (HLWTDayTotalMinutes(value) != shown) value = HLWTDayTotalHours(shown);
    };
    hours(d.shortworkhours, edShortworkHours->MinutesTotal());
    const auto key = [](std::string& value, const std::string& shown) {
        // The stored key is compared in its combo form, since ComboKey returns that form. A key
        // that merely looks different in the record is therefore not rewritten.
        if (WTKeyToCombo(value) != shown) value = shown;
    };
    key(d.absencetype_nr, ComboKey(cbAbsencetype));
    key(d.workmodelweek_nr, ComboKey(cbWorkmodel));
    d.comment = edRichViewText->toPlainText().toStdString();
}

void TfrmWorktimetotalEditWT::Displaystatus() {
    // While the widgets are being filled they hold a mix of old and new values, so no status is
    // derived from them.
    if (IsDisplayingData || NoEvents) return;
    // The base class goes first, so that the settings below have the last word.
    TfrmWTRecordDialog::Displaystatus();
    const THLWTDayTotalEditState s = fPresenter.State();
    const auto& d = fPresenter.Data();
    // paAbsence and paShortworkHours lie inside paDetail, and paDetail inside paData. Qt treats a
    // widget as enabled only if its parents are, so AbsenceEnabled has no effect while
    // DetailEnabled or DataEnabled is false.
    paDetail->setEnabled(s.DetailEnabled);
    paAbsence->setEnabled(s.AbsenceEnabled);
    paShortworkHours->setEnabled(s.ShortworkEnabled);
    lbMessageIsAccounted->setVisible(s.ShowBlocked);
    paData->setEnabled(s.DataEnabled);
    // Has to stay below paData->setEnabled: paUser is a child of paData, so its isEnabled()
    // answers for the state just set. The button also needs the right, an employee in the record
    // and an opener.
    btnEditUser->setEnabled(HLUserHasRightByRules(fPresenter.User(), hlrights::EditUsers) &&
                            HLCheckGuidNotEmpty(d.user_nr) && paUser->isEnabled() && UserOpener);
    edWeekday->setText(d.fromtime > 0 ? HLQ(FormatDateTime("ddd", d.fromtime)) : QString());
    edFromtime->setEnabled(false);
    edTilltime->setEnabled(false);
    // The marks judge the record and not the widgets, as employee and day cannot be entered here.
    tsdialogs::SetValidation(cbUser, HLCheckGuidNotEmpty(d.user_nr));
    tsdialogs::SetValidation(edDate, d.fromtime > 0);
    btnOk->setEnabled(s.SaveEnabled);
    btnSave->setEnabled(s.SaveEnabled);
    btnSaveAndNew->setEnabled(false);
    btnCancel->setText(HLQ(s.CancelCaption));
    dialogheader->SetTitel(HLQ(s.Caption));
    setWindowTitle(HLQ(s.Caption));
}

// The text phrase is stored only after the base class has saved, so a failed save adds none. The
// return value tells of the record alone.
bool TfrmWorktimetotalEditWT::SaveData() {
    const bool ok = TfrmWTRecordDialog::SaveData();
    if (ok && chkbxAddTextphrase->isChecked())
        tsdialogs::AddTextphrase(Core().Connection(), Core().User(), fPresenter.Data().comment);
    return ok;
}

// Creates the tree on the first call; on every call it sets the filter to the current employee and
// day and reads the pairs.
void TfrmWorktimetotalEditWT::ShowStamps() {
    const auto& d = fPresenter.Data();
    if (!vtvWorktimestamps) {
        vtvWorktimestamps = new TqdWTPairsTree(tsTimestamps);
        vtvWorktimestamps->setObjectName("vtvWorktimestamps");
        tsTimestamps->layout()->addWidget(vtvWorktimestamps);
        vtvWorktimestamps->Core().SetTreeGUID("{9175F25F-9E61-4DC9-8F86-CB2978010F5B}");
        vtvWorktimestamps->Core().Context = fContext;
        vtvWorktimestamps->Binding().Connection = &fPresenter.Connection();
        vtvWorktimestamps->Binding().Acting = &fPresenter.User();
        // A blocked day's stamps are shown read-only.
        vtvWorktimestamps->Core().ReadOnly = fPresenter.Blocked();
        THLWTPairsListCommands& commands = vtvWorktimestamps->Connect(fPresenter.User(), fPresenter.Connection());
        // A new stamp, a new break or a finished stamp changes the day: its total is read and shown again.
        commands.AfterExecuteCommand = [this](int command, const std::string&) {
            // Other commands leave the dialog as it is.
            if (command != pmcwtspNew && command != pmcwtspNewBreak && command != pmcwtspFinalizeTimestamp) return;
            const std::string key = fPresenter.Data().worktimetotal_nr; // a copy: the load clears the record
            if (!fPresenter.Load(key)) return;
            // Both calls are needed: DisplayData brings the new values, and Displaystatus derives
            // enabling, marks and captions from the record just loaded.
            DisplayData();
            Displaystatus();
        };
        commands.Register();
    }
    THLWTPairsFilter& f = vtvWorktimestamps->Binding().Filter;
    f.MasterUser_Nr = d.user_nr;
    // Both limits get the same date, so the list covers exactly this one day. The filter must be
    // complete before Read below uses it.
    f.FilterDateFrom = f.FilterDateTill = WTDatePart(d.fromtime);
    vtvWorktimestamps->Read(fPresenter.Connection());
}

bool ShowWorktimetotalEdit(QWidget* owner, const std::string& worktimetotal_nr, THLADConnection* connection,
                           const THLUserContext* user, std::shared_ptr<const THLDesktopContext> opener) {
    return WTShowRecordEdit<TfrmWorktimetotalEditWT>(owner, kWTDayTotalRights, worktimetotal_nr, connection, user,
                                                     nullptr, std::move(opener));
}

// For a kit of another class days is null: edit and new still work, just without a list context,
// while the print, export and input handlers are not set.
void HLWTDayTotalsConnectDialogs(THLWTListKit& kit, QWidget* owner, THLADConnection& connection,
                                 const THLUserContext& user) {
    auto* days = dynamic_cast<THLWTDayTotalsKit*>(&kit);
    kit.OpenEdit = [owner, &connection, &user, days](const std::string& key) {
        // the day's clock stamps in the list's context
        return ShowWorktimetotalEdit(owner, key, &connection, &user, days ? days->ListCore().Context : nullptr);
    };
    // key goes in by reference: the full-day entry writes the total's key into it when its dialog
    // is accepted.
    kit.OpenNew = [&kit, owner, &connection, &user, days](std::string& key) {
        std::string user_nr = user.UserNr;
        TDateTime day = Date();
        // Without a focused row, or with a node that has no daily total record, the defaults above
        // stay: the logged-in user and today.
        if (const THLTreeNode* node = kit.FocusedRecord())
            if (const TWorktimetotalRec* r = THLWTDayTotalsListBinding::RecordOf(*node)) {
                user_nr = r->user_nr;
                day = DateOf(r->fromtime);
            }
        return ShowWorktimestampAddFull(owner, key, user_nr, day, &connection, &user, kit.SystemSettings(),
                                        days ? days->ListCore().Context : nullptr);
    };
    // The daily totals list prints and exports its days.
    if (!days) return;
    // Evaluated on each print or export, not when the handlers are connected, so the selection of
    // that moment counts.
    const auto selected = [days] {
        std::vector<std::string> keys;
        for (const THLTreeNode* node : days->SelectedRecords()) keys.push_back(node->Key);
        return keys;
    };
    THLWTDayTotalsActions& actions = days->Actions();
    actions.InputTimeRange = [owner](const std::string& caption, TDateTime& from, TDateTime& till) {
        return InputTimes(owner, caption, "Anfang", "Ende", from, till);
    };
    actions.InputDateTime = [owner](const std::string& caption, const std::string& label, TDateTime& moment) {
        return InputDateTime(owner, caption, label, moment);
    };
    actions.InputDateRange = [owner](TDateTime& from, TDateTime& till) {
        return InputDateRange(owner, "Datumsbereich", "Von", "Bis", from, till);
    };
    // Made once and shared with the handler below, whose captured pointer keeps it alive after
    // this function has returned.
    auto outputs = std::make_shared<THLQtDocumentPrintOutputs>();
    kit.PrintList = [days, selected, outputs, &user](bool) {
        return HLWTDayTotalsPrint(days->Binding(), days->ListCore(), selected(), days->Workflow, user, *outputs);
    };
    days->ExportToExcel = [days, selected, owner, &connection, &user] {
        const THLWTDayTotalsListBinding& b = days->Binding();
        if (b.LastSQL.empty()) return false; // never read
        // The binding's own lookups are preferred. Otherwise a set is made for this export; cached
        // owns it and must stay in scope as long as the reference lookups is used.
        std::unique_ptr<IHLWTDayTotalsLookups> cached;
        if (!b.Args.Lookups) cached = HLWTDayTotalsCacheLookups(connection, user);
        const IHLWTDayTotalsLookups& lookups = b.Args.Lookups ? *b.Args.Lookups : *cached;
        const std::string guid = days->ListCore().TreeGUID();
        std::string file;
        // The export asks for its options through the callback, which opens the dialog with the
        // list's identifier and its user settings. file is used only after the export has reported
        // success.
        if (!HLWTDayTotalsExportToFile(connection, HLWTDayTotalsPrintRows(b.Model, selected()), exExcel, file, false,
                                       HLWTDayTotalsMasterUserName(b.Args.Filter, user, &connection), lookups, guid,
                                       [owner, guid, days](THLExportOptions& o) {
                                           return ShowExportOptions(
                                               owner, o, guid, HLContextUserSettings(days->ListCore().UsedContext()));
                                       }))
            return false;
        ShellOpen(file);
        return true;
    };
}

} // namespace hl
