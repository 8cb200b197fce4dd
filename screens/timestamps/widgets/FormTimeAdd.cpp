/*
 * Builds and runs the dialog in which project time is entered after the fact, with the entries
 * already recorded listed below. The controls hold what the user typed; ReadControls copies it
 * into the presenter's Inputs, the presenter judges or changes it, and Displaystatus or the
 * calling method writes the result back. NoEvents is set while code writes to the controls, which
 * keeps their signals from starting another round. A save goes through the presenter, clears the
 * times and adds the written entries to the list. ShowTimeAdd has the call order the dialog needs:
 * Preset, ReadSettings, Show, ShowValues, exec.
 */
#include "screens/timestamps/widgets/FormTimeAdd.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdHLDialogsFailure.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLItemChanged.h"
#include "model/prices/HLPrices.h"
#include "screens/timestamps/widgets/qdHLTimestampsDialogList.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/components/qdEdits.h"
#include "ui/components/qdFuncsFormsQt.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/components/qdPanels.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLSQLComboBox.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace hl {

namespace {

const char* const kListGuid = "{B81218B8-52E5-4F79-AB83-1504AFA5B1C0}";

// Buttons and captions are paired by position, and the caption iterator is not checked, so there
// must be at least as many captions as buttons. The new buttons are stored through the addresses
// passed in, which means the members are unset before this call. Radio buttons exclude each other
// within one parent, so the group box as parent keeps the three groups independent.
QGroupBox* RadioGroup(QWidget* parent, const char* caption, std::initializer_list<QRadioButton**> buttons,
                      std::initializer_list<const char*> captions) {
    auto* g = new QGroupBox(QString::fromUtf8(caption), parent);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(6, 2, 6, 2);
    l->setSpacing(0);
    auto c = captions.begin();
    for (QRadioButton** b : buttons) {
        *b = new QRadioButton(QString::fromUtf8(*c++), g);
        (*b)->setFocusPolicy(Qt::NoFocus); // the radio items are out of the tab order
        l->addWidget(*b);
    }
    return g;
}

// Creates a duration field capped at kTimeAddMostMinutes. Pass enabled as false for a field that
// just shows a computed value, as edTotalHours does.
TqdHLEditDuration* Hours(QWidget* parent, bool enabled = true) {
    auto* d = new TqdHLEditDuration(parent);
    d->SetDisplaymode(hlddmTime);
    d->SetMinutesMaximum(kTimeAddMostMinutes);
    d->setEnabled(enabled);
    d->setMaximumWidth(100);
    return d;
}

// Takes over display mode, maximum and width from Hours and changes the entry mode alone, so a new
// limit set there applies to the pause fields too.
TqdHLEditDuration* Minutes(QWidget* parent) {
    auto* d = Hours(parent);
    d->SetEntrymode(hldemMinutes);
    return d;
}

} // namespace

// The environment is moved into the presenter first, so the body reads fPresenter.Env and must not
// touch env again. The controls are created before the signals are connected, and the event filter
// is installed at the end because it goes to the children that exist at that moment.
TfrmTimeAdd::TfrmTimeAdd(QWidget* owner, THLTimeAddEnv env) : TfrmHLBaseDialog(owner), fPresenter(std::move(env)) {
    setObjectName("frmTimeAdd");
    setWindowTitle("Nachtrag");
    HelpTopic = "timestamp_add.htm";
    dialogheader->SetTitel("Projektzeitnachtrag");
    dialogheader->SetText(
        {QString::fromUtf8("Bitte geben Sie nun die Zeiten ein, die Sie für ein Projekt nachtragen möchten.")});
    setMinimumSize(640, 520);
    resize(720, 700);
    THLADConnection* c = fPresenter.Env.Connection;

    auto* main = new QVBoxLayout(paMain);
    main->setContentsMargins(8, 4, 8, 4);
    lbMessageProject = tsdialogs::MessageLabel(paMain);
    main->addWidget(lbMessageProject);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);
    int row = 0;

    cbClient = new THLPickClient(paMain);
    cbClient->Connection = c;
    cbClient->Context = fPresenter.Env.Context;
    cbClient->setToolTip(QString::fromUtf8("Kundenfilter für Projektauswahl"));
    // The row widget is kept as a member because Displaystatus hides the whole row through it and
    // ApplyClientFilter asks whether it is shown.
    paClient = tsdialogs::Row(paMain, {cbClient});
    tsdialogs::AddRow(grid, row++, "&Kunde", paClient);

    cbProject = tsdialogs::ProjectPicker(paMain, c, fPresenter.Env.Context);
    cbProject->Titletext = {"Bitte wählen Sie das Projekt aus für das Sie einen Nachtrag erstellen möchten."};
    btnUseRunningProject = new QPushButton(QString::fromUtf8("Laufendes Projekt übernehmen"), paMain);
    btnUseRunningProject->setAutoDefault(false);
    tsdialogs::AddRow(grid, row++, "&Projekt / Nr.", tsdialogs::Row(paMain, {cbProject, btnUseRunningProject}));

    cbTodo = tsdialogs::TodoPicker(paMain, c, fPresenter.Env.Context);
    btnEditTodo = tsdialogs::EditButton(paMain, "Aufgabe öffnen");
    paTodo = tsdialogs::WithButtons(paMain, cbTodo, {btnEditTodo});
    tsdialogs::AddRow(grid, row++, "&Aufgabe", paTodo);

    // the strip: user, activity, price group, the three radio groups
    paStrip = new QWidget(paMain);
    auto* strip = new QHBoxLayout(paStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    // Stacks a caption over a control. The control was created under paStrip and moves to the
    // small wrapper here, so hiding the returned wrapper hides both. The buddy link lets the
    // caption's mnemonic put the focus into the control.
    const auto labelled = [this](const char* caption, QWidget* control) {
        auto* w = new QWidget(paStrip);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(QString::fromUtf8(caption), w);
        label->setBuddy(control);
        l->addWidget(label);
        control->setParent(w);
        l->addWidget(control);
        l->addStretch(1);
        return w;
    };
    cbUser = new THLPickUser(paStrip);
    cbUser->Connection = c;
    cbUser->Context = fPresenter.Env.Context;
    cbUser->setToolTip(QString::fromUtf8("Mitarbeiter für den Sie einen Nachtrag vornehmen möchten"));
    paMitarbeiter = labelled("&Mitarbeiter", cbUser);
    cbActivity = new THLActivityPickerCombobox(paStrip);
    cbActivity->Core().Connection = c;
    cbActivity->Core().Context = fPresenter.Env.Context;
    paActivity = labelled("&Tätigkeit", cbActivity);
    cbPricegroup = new QComboBox(paStrip);
    paPricegroup = labelled("Ab&rechnungssatz", cbPricegroup);
    rgArt = RadioGroup(paStrip, "Erfassungsart", {&rbVonBis, &rbStunden, &rbRueckwirkend},
                       {"Von/Bis", "Stunden", "Rückwirkend"});
    rgErfassungsmodus = RadioGroup(paStrip, "Erfassungsmodus", {&rbDatum, &rbWoche}, {"Datum", "Woche"});
    rgAbrechnung = RadioGroup(paStrip, "Verrechenbar", {&rbJa, &rbNein}, {"Ja", "Nein"});
    // The user panel has stretch 2 and the others 1. With all six visible the stretch factors add
    // up to 7, and the user panel has 2 of them.
    for (QWidget* w : {paMitarbeiter, paActivity, paPricegroup, static_cast<QWidget*>(rgArt),
                       static_cast<QWidget*>(rgErfassungsmodus), static_cast<QWidget*>(rgAbrechnung)})
        strip->addWidget(w, w == paMitarbeiter ? 2 : 1);
    grid->addWidget(paStrip, row++, 0, 1, 2);

    // the day
    edItemDate = tsdialogs::DateEdit(paMain);
    btnTagZurueck = tsdialogs::EditButton(paMain, "Vorheriger Tag (Strg+Links)");
    btnTagZurueck->setText("<");
    btnTagWeiter = tsdialogs::EditButton(paMain, "Nächster Tag (Strg+Rechts)");
    btnTagWeiter->setText(">");
    paMultiDatum = tsdialogs::Row(paMain, {edItemDate, btnTagZurueck, btnTagWeiter}, false);
    tsdialogs::AddRow(grid, row++, "&Datum", paMultiDatum);
    edCWYear = new TqdHLSpinBox(paMain);
    edCWYear->setRange(2000, 2999);
    edCWWeek = new TqdHLSpinBox(paMain);
    // The upper limit is 53 because some calendar years have a week 53.
    edCWWeek->setRange(1, 53);
    cbCWDay = new QComboBox(paMain);
    // The position in the box is the stored value: Inputs.CWDay is the current index, so Montag is
    // 0, Donnerstag 3 and Sonntag 6. Reordering the items would change the meaning of the number.
    for (const char* d : {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"})
        cbCWDay->addItem(d);
    btnKWTagZurueck = tsdialogs::EditButton(paMain, "Vorheriger Tag (Strg+Links)");
    btnKWTagZurueck->setText("<");
    btnKWTagWeiter = tsdialogs::EditButton(paMain, "Nächster Tag (Strg+Rechts)");
    btnKWTagWeiter->setText(">");
    paMultiKW = tsdialogs::Row(paMain,
                               {tsdialogs::Label(paMain, "Jahr"), edCWYear, tsdialogs::Label(paMain, "KW"), edCWWeek,
                                cbCWDay, btnKWTagZurueck, btnKWTagWeiter},
                               false);
    tsdialogs::AddRow(grid, row++, "Woche", paMultiKW);

    // the time in the three modes
    edTimeFrom = tsdialogs::TimeEdit(paMain);
    edTimeTill = tsdialogs::TimeEdit(paMain);
    edTimeTill->setToolTip(QString::fromUtf8("Uhrzeit unter der der Zeitstempel nachgetragen werden soll"));
    edMinutesPause = Minutes(paMain);
    // Disabled because it is output: Displaystatus writes the presenter's TotalMinutes into it,
    // and ReadControls does not read it.
    edTotalHours = Hours(paMain, false);
    paEntrymodeFromTill = tsdialogs::Row(paMain,
                                         {tsdialogs::Label(paMain, "inkl. Pa&use", edMinutesPause), edMinutesPause,
                                          tsdialogs::Label(paMain, "="), edTotalHours},
                                         false);
    edTotalHoursEntry = Hours(paMain);
    edMinutesPauseEntry = Minutes(paMain);
    paEntrymodeFromHours =
        tsdialogs::Row(paMain,
                       {tsdialogs::Label(paMain, "St&unden", edTotalHoursEntry), edTotalHoursEntry,
                        tsdialogs::Label(paMain, "zzgl. Paus&e", edMinutesPauseEntry), edMinutesPauseEntry},
                       false);
    edTimeTillRetro = tsdialogs::TimeEdit(paMain);
    edTotalHoursEntryRetro = Hours(paMain);
    edMinutesPauseRetro = Minutes(paMain);
    edTimeFromRetro = tsdialogs::TimeEdit(paMain);
    // The start is a result in the retroactive mode. Displaystatus fills it from ComputedStart,
    // and ReadControls leaves it out.
    edTimeFromRetro->setEnabled(false);
    paEntrymodeHoursRetroactivly =
        tsdialogs::Row(paMain,
                       {tsdialogs::Label(paMain, "Uhr&zeit", edTimeTillRetro), edTimeTillRetro,
                        tsdialogs::Label(paMain, "- St&unden", edTotalHoursEntryRetro), edTotalHoursEntryRetro,
                        tsdialogs::Label(paMain, "inkl. P&ause", edMinutesPauseRetro), edMinutesPauseRetro,
                        tsdialogs::Label(paMain, " = Anfangszeit"), edTimeFromRetro},
                       false);
    auto* times = new QWidget(paMain);
    auto* t = new QHBoxLayout(times);
    t->setContentsMargins(0, 0, 0, 0);
    lbTimeTill = tsdialogs::Label(times, "&Bis");
    lbTimeTill->setBuddy(edTimeTill);
    // The fields of all three modes share one row, and Displaystatus shows the ones the chosen
    // mode needs. Start, end and the end's label stand outside the mode panels, since their
    // visibility is decided separately. They were created under paMain and are moved to this row
    // here.
    for (QWidget* w : std::initializer_list<QWidget*>{edTimeFrom, lbTimeTill, edTimeTill, paEntrymodeFromTill,
                                                      paEntrymodeFromHours, paEntrymodeHoursRetroactivly}) {
        w->setParent(times);
        t->addWidget(w);
    }
    t->addStretch(1);
    tsdialogs::AddRow(grid, row++, "&Von", times);

    cbLocation = tsdialogs::LocationCombo(paMain);
    btnShowOnMap = tsdialogs::MapButton(paMain);
    btnEditLocations = tsdialogs::EditButton(paMain, "Orte bearbeiten");
    btnEditLocations->setObjectName("btnEditLocations");
    paLocation = tsdialogs::WithButtons(paMain, cbLocation, {btnShowOnMap, btnEditLocations});
    tsdialogs::AddRow(grid, row++, "&Ort", paLocation);

    // comment above the list of the entries already recorded
    auto* splitter = new QSplitter(Qt::Vertical, paMain);
    auto* comment = new QWidget(splitter);
    auto* cl = new QVBoxLayout(comment);
    cl->setContentsMargins(0, 0, 0, 0);
    auto* commentLabel = new QLabel("&Kommentar", comment);
    edRichViewText = new QPlainTextEdit(comment);
    edRichViewText->setTabChangesFocus(true); // Tab moves on to the next field
    edRichViewText->setMinimumHeight(66);
    commentLabel->setBuddy(edRichViewText);
    chkbxAddTextphrase = new QCheckBox("Als Textbaustein aufnehmen", comment);
    cl->addWidget(commentLabel);
    cl->addWidget(edRichViewText, 1);
    cl->addWidget(chkbxAddTextphrase);
    gbTimestamps = new QGroupBox("Bereits erfasste Zeiten", splitter);
    auto* gl = new QVBoxLayout(gbTimestamps);
    gl->setContentsMargins(4, 2, 4, 2);
    chkbxAllProjects = new QCheckBox("Alle Projekte", gbTimestamps);
    chkbxAllProjects->setToolTip("Zeitstempel aller Projekte anzeigen");
    chkbxAllProjects->setChecked(true);
    // The core comes first because the binding, the receiver, the tree and the commands built
    // below all take a reference to it. The destructor has to undo this in a matching order.
    fListCore = std::make_unique<TqdHLListCore>();
    fListCore->SetTreeGUID(kListGuid);
    fListCore->Connection = c;
    // Newest first; no new entry from the list (this dialog is the one that adds them).
    fListCore->SortDirectionDefault = 1;
    fListCore->Options = {hlopCreateHeaderPopupmenu, hlopCreatePopupmenu,    hlopCreatePopupmenuToolbarConfig,
                          hlopUseContextPopupmenu,   hlopActionDisabledNew,  hlopAlternatingColors,
                          hlopCanBlinkIcon,          hlopShowProgressCircle, hlopShowButtonRefresh,
                          hlopShowFilterVisibility};
    fList.Env.Context = fPresenter.Env.Context;
    fList.GroupBy = hlgbtsNone;
    fList.GroupByUser = false;
    fList.SetFilterDate(hlfdDateAll);
    fList.OptionsExt = {hltsShowFooter, hltsMultiline, hltsShowFilterAccountMode, hltsShowFilterDate};
    // The set is emptied before the loop, so the list offers just the seven columns named here and
    // none of the defaults.
    fList.ColumnsAvailable = TqdHLTreeTimestampsColumns();
    for (TqdHLTreeTimestampsColumn column :
         {hltsFrom, hltsMinutes, hltsMinutesPause, hltsNachtrag, hltsComment, hltsProjectname, hltsActions})
        fList.ColumnsAvailable.Include(column);
    // The filters are set when a read starts, so each read uses the user and project of that
    // moment. Ticked, the project filter is left blank and the list covers all projects. Unticked,
    // it is the chosen project, or HLEmptyGuid when no valid one is chosen; passing on the blank
    // value there would widen the list to all projects. User and project come from Inputs, so
    // ReadControls must have run before.
    fListEvents += fListCore->ReadStarted.Connect([this] {
        fList.FilterUser_Nr = fPresenter.Inputs.UserNr;
        fList.MasterProject_Nr = chkbxAllProjects->isChecked()
                                     ? std::string()
                                     : (tsdialogdb::Valid(fPresenter.Inputs.ProjectNr) ? fPresenter.Inputs.ProjectNr
                                                                                       : std::string(HLEmptyGuid));
    });
    // The binding works on fListCore and fList by reference, so both must outlive it and later
    // changes to fList's options reach it.
    fBinding = std::make_unique<THLTimestampsListBinding>(*fListCore, fList);
    // The list reads as the windows' lists do, its rows fetched on a worker thread, and shows data without a master.
    fBinding->ReadContext.DisplayDataWithoutMaster = true;
    fBinding->ReadContext.Owner = this;
    fBinding->ReadLikeWindow();
    vtvTimes = new TqdHLCustomTree(*fListCore, gbTimestamps);
    // Changes made elsewhere reach the list through the broadcast.
    fReceiver = std::make_unique<THLTimestampsItemChangedReceiver>(*fListCore, *fBinding);
    // The pointer is tested because the destructor deletes the tree and sets it to null while the
    // receiver still exists.
    fReceiver->IsVisible = [this] { return vtvTimes && vtvTimes->isVisible(); };
    // Row changes run through the tree, so the widget that shows the rows wraps each change to
    // them.
    fReceiver->Wrap = [this](const std::function<void()>& change) { vtvTimes->ChangeRows(change); };
    vtvTimes->ItemChangedReceiver = fReceiver.get();
    fCommands = std::make_unique<TqdHLTimestampsDialogList>(*fListCore, fList, *fBinding, *vtvTimes, c);
    gl->addWidget(chkbxAllProjects);
    gl->addWidget(vtvTimes, 1);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    main->addWidget(splitter, 1);

    // the buttons
    btnOk->setText("&Speichern und Schließen");
    btnOk->setToolTip(QString::fromUtf8("Nachtrag speichern und Dialog Schließen (Strg+Eingabe)"));
    btnCancel->setText(QString::fromUtf8("Schließen"));
    btnSave = new QPushButton("Speichern && &Neu", paButtons);
    btnSave->setToolTip(QString::fromUtf8("Nachtrag speichern und neuen Erfassen (Strg+S)"));
    btnSave->setAutoDefault(false);
    btnOptionen = new QPushButton("Anzeige", paButtons);
    btnOptionen->setAutoDefault(false);
    pmOptionen = new QMenu(btnOptionen);
    // Each menu item refreshes the dialog when it is toggled. ShowValues also toggles the items,
    // but with NoEvents set, so Changed returns at once and does not read half-filled controls
    // back into Inputs.
    const auto item = [this](const char* caption) {
        QAction* a = pmOptionen->addAction(QString::fromUtf8(caption));
        a->setCheckable(true);
        HLConnect(a, &QAction::toggled, this, [this] { Changed(); });
        return a;
    };
    miShowMitarbeiter = item("Mitarbeiter");
    miShowActivity = item("Tätigkeit");
    miShowPricegroup = item("Abrechnungssatz");
    miShowErfassungsart = item("Erfassungsart");
    miShowErfassungsmodus = item("Erfassungsmodus");
    miShowAbrechnungsart = item("Abrechnungsart");
    miShowErbringungsort = item("Ort");
    miShowClientfilter = item("Kundenfilter");
    miShowTimestamps = item("Zeitstempelliste");
    btnOptionen->setMenu(pmOptionen);
    if (auto* buttons = qobject_cast<QHBoxLayout*>(paButtons->layout())) {
        buttons->insertWidget(0, btnOptionen);
        // The position of the OK button is looked up after the display button went in at 0, so the
        // shift by one is already included and the save button lands directly before OK.
        buttons->insertWidget(buttons->indexOf(btnOk), btnSave);
    }

    // Collects list reads. Starting a running timer again restarts it, so several changes within
    // 10 ms lead to one read.
    TimerReadTree = new QTimer(this);
    TimerReadTree->setSingleShot(true);
    TimerReadTree->setInterval(10);
    HLConnect(TimerReadTree, &QTimer::timeout, this, [this] {
        // The setting is asked when the timer fires, not when it starts, so a list hidden in
        // between is not read.
        if (fPresenter.Inputs.ShowTimestamps) vtvTimes->Read();
    });

    // every change ends in the one refresh routine
    for (TqdHLDateTimeEdit* e : {edItemDate, edTimeFrom, edTimeTill, edTimeTillRetro})
        HLConnect(e, &TqdHLDateTimeEdit::DatetimeChange, this, [this] { Changed(); });
    // a start typed after the end brings the end along, once the start is set (not while it is typed)
    HLConnect(edTimeFrom, &TqdHLDateTimeEdit::DatetimeChange, this, [this] {
        // A value set while the field has no focus, for example by code, takes effect at once.
        // While the user types, the step waits for editingFinished; otherwise a half-typed start
        // could already move the end.
        if (!edTimeFrom->hasFocus()) StartLeft();
    });
    HLConnect(edTimeFrom, &QLineEdit::editingFinished, this, [this] { StartLeft(); });
    for (TqdHLEditDuration* d :
         {edMinutesPause, edTotalHoursEntry, edMinutesPauseEntry, edTotalHoursEntryRetro, edMinutesPauseRetro})
        HLConnect(d, &QComboBox::currentTextChanged, this, [this] { Changed(); });
    // Changing a choice toggles two buttons, the old one off and the new one on. Reacting to "on"
    // alone gives one refresh per change. rbRueckwirkend is missing here because it has its own
    // handler below.
    for (QRadioButton* r : {rbVonBis, rbStunden, rbDatum, rbWoche, rbJa, rbNein})
        HLConnect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) Changed();
        });
    HLConnect(rbRueckwirkend, &QRadioButton::toggled, this, [this](bool on) {
        if (!on || NoEvents) return;
        // The presenter's end time must be written to the field before Changed runs. Changed leads
        // to ReadControls, which copies the field back into Inputs, so without this write the old
        // field content would replace what RetroChosen set.
        fPresenter.RetroChosen();
        NoEvents = true;
        edTimeTillRetro->SetDatetime(fPresenter.Inputs.TimeTillRetro);
        NoEvents = false;
        Changed();
        edTotalHoursEntryRetro->setFocus();
    });
    for (QSpinBox* s : {edCWYear, edCWWeek})
        HLConnect(s, &QSpinBox::valueChanged, this, [this] {
            if (NoEvents) return;
            // Reading first gives WeekChanged the new year and week. The date it yields is then
            // written under NoEvents, because the date field's signal is connected to Changed as
            // well; the one refresh follows when the flag is off again. The weekday box below
            // takes the same path.
            ReadControls();
            fPresenter.WeekChanged();
            NoEvents = true;
            edItemDate->SetDatetime(fPresenter.Inputs.ItemDate);
            NoEvents = false;
            Changed();
        });
    HLConnect(cbCWDay, &QComboBox::currentIndexChanged, this, [this] {
        if (NoEvents) return;
        ReadControls();
        fPresenter.WeekChanged();
        NoEvents = true;
        edItemDate->SetDatetime(fPresenter.Inputs.ItemDate);
        NoEvents = false;
        Changed();
    });
    // NoEvents is passed as a function, so its value is asked at each event; passing the flag
    // itself would freeze the value it has during construction.
    tsdialogs::ConnectProjectAndTodo(
        this, *cbProject, *cbTodo, *cbUser, [this] { return NoEvents; }, [this] { ProjectChanged(); });
    // the project picker's client filter, set when the picker is entered and before its search or dialog
    HLConnect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == cbProject) ApplyClientFilter();
    });
    HLConnect(cbProject, &THLCustomPicker::BeforeSelectionDialog, this, &TfrmTimeAdd::ApplyClientFilter);
    HLConnect(cbClient, &THLCustomPicker::SelectionChanged, this, [this] {
        if (NoEvents) return;
        // A new client clears both project and task. The flag holds back what the pickers report
        // for each step, and ProjectChanged then runs once on the final state.
        NoEvents = true;
        cbProject->Setclient_nr(cbClient->client_nr());
        cbProject->Setproject_nr(std::string());
        cbTodo->Settodo_nr(std::string());
        NoEvents = false;
        ProjectChanged();
    });
    HLConnect(cbLocation, &QComboBox::currentTextChanged, this, [this] { Changed(); });
    HLConnect(edRichViewText, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
    HLConnect(cbPricegroup, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    HLConnect(chkbxAllProjects, &QCheckBox::toggled, this, [this] { TimerReadTree->start(); });
    HLConnect(miShowTimestamps, &QAction::toggled, this, [this](bool on) {
        // This handler just schedules the read. The item's first handler, connected when the item
        // was created, has stored the new ShowTimestamps by the time the timer fires, so the
        // timer's own check passes.
        if (on && !NoEvents) TimerReadTree->start(); // the list shows again: read as it is now
    });
    HLConnect(btnTagZurueck, &QToolButton::clicked, this, [this] { DayStep(false); });
    HLConnect(btnTagWeiter, &QToolButton::clicked, this, [this] { DayStep(true); });
    HLConnect(btnKWTagZurueck, &QToolButton::clicked, this, [this] { DayStep(false); });
    HLConnect(btnKWTagWeiter, &QToolButton::clicked, this, [this] { DayStep(true); });
    HLConnect(btnUseRunningProject, &QPushButton::clicked, this,
              [this] { cbProject->Setproject_nr(fPresenter.Env.Running()); });
    HLConnect(btnSave, &QPushButton::clicked, this, [this] { SaveClick(); });
    // "Aufgabe öffnen": the task dialog as the context's services open it
    HLConnect(btnEditTodo, &QToolButton::clicked, this,
              [this] { tsdialogs::EditRelated(this, fPresenter.Env.Context, hlitTodo, cbTodo->todo_nr()); });
    HLConnect(btnShowOnMap, &QToolButton::clicked, this, [this] { tsdialogs::ShowOnMap(cbLocation->currentText()); });
    HLConnect(btnEditLocations, &QToolButton::clicked, this, [this] { cbLocation->EditList("Orte", true); });
    // The form's keys work from every field but the comment, the time fields among them.
    for (QWidget* w : paMain->findChildren<QWidget*>())
        if (w != edRichViewText && !edRichViewText->isAncestorOf(w)) w->installEventFilter(this);
}

namespace {
// Ctrl+Left (false) or Ctrl+Right (true), else none.
std::optional<bool> DayKey(const QKeyEvent& key) {
    // Ctrl is tested as one bit among the modifiers, so Ctrl+Shift+Left steps the day too. The
    // result has three states: callers must test whether there is a value before using it, since
    // "false" means the previous day and not "no key".
    if (!(key.modifiers() & Qt::ControlModifier)) return std::nullopt;
    if (key.key() == Qt::Key_Left) return false;
    if (key.key() == Qt::Key_Right) return true;
    return std::nullopt;
}
bool SaveKey(const QKeyEvent& key) {
    return (key.modifiers() & Qt::ControlModifier) && key.key() == Qt::Key_S;
}
// Enter without Ctrl, Shift or Alt (the keypad's as well).
bool PlainEnter(const QKeyEvent& key) {
    // The keypad modifier is not among those excluded, which is what lets the keypad's Enter
    // through.
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
}
} // namespace

// The dialog sees these keys before its fields: Ctrl+S saves, Ctrl+Left/Right step the day (not in the comment).
bool TfrmTimeAdd::FormKey(const QKeyEvent& key, bool inComment) {
    // Returns whether the key is used up. Ctrl+S counts as used even when SaveClick refuses, so it
    // does not travel on to the base dialog.
    if (SaveKey(key)) {
        SaveClick();
        return true;
    }
    const std::optional<bool> next = DayKey(key);
    // In the comment the key stays with the text, where Ctrl+Left and Ctrl+Right move the cursor
    // by words.
    if (!next || inComment) return false;
    DayStep(*next);
    return true;
}

// Runs before the fields inside paMain, the comment excepted, get their events. Returning true
// keeps the event from the field; whatever is not handled here goes on to the base dialog's
// filter.
bool TfrmTimeAdd::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        // an empty end takes the start's time when it is entered
        if (watched == edTimeTill && event->type() == QEvent::FocusIn && !NoEvents) {
            // The controls are read first so that EndEntered judges the text as it stands.
            // NoEvents stays off for the write, so a change signal from the field refreshes the
            // dialog as usual.
            ReadControls();
            if (fPresenter.EndEntered()) edTimeTill->SetDatetime(fPresenter.Inputs.TimeTill);
        }
        const bool press = event->type() == QEvent::KeyPress;
        // Enter in the start, the end or the retroactive end takes the typed time and saves when it can
        if (press && PlainEnter(*static_cast<QKeyEvent*>(event)) &&
            (watched == edTimeFrom || watched == edTimeTill || watched == edTimeTillRetro)) {
            // The cast holds because watched was just compared with three fields of this type.
            auto* edit = static_cast<TqdHLDateTimeEdit*>(watched);
            event->accept();
            // If the typed text cannot be taken over, the key is still used up and nothing is
            // saved, so an old value cannot be saved in place of the typed one.
            if (!edit->Commit()) return true;
            // The field does not see this Enter and so does not report editingFinished. StartLeft
            // has to be called here, before the save, or an end that should follow the start would
            // be saved unchanged.
            if (edit == edTimeFrom) StartLeft();
            if (btnSave->isEnabled()) SaveClick();
            return true;
        }
        // Qt sends ShortcutOverride before the key press, and accepting it claims the key, so it
        // arrives as a press and does not trigger a shortcut. The action runs on the press alone;
        // acting on both events would save or step twice. Both events are key events, so the cast
        // fits either.
        if (press || event->type() == QEvent::ShortcutOverride) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            // Ctrl+S only while there is something to save: else the field or the list has it.
            if ((SaveKey(key) && btnSave->isEnabled()) || DayKey(key)) {
                event->accept();
                // The comment field has no filter installed, so the key cannot come from there and
                // inComment is false.
                if (press) FormKey(key, false);
                return true;
            }
        }
        return TfrmHLBaseDialog::eventFilter(watched, event);
    });
}

// Members such as fListCore, fBinding and fReceiver are destroyed after this body, and child
// widgets later still, by the base class. The tree refers to the core, so it is deleted here while
// the core exists.
TfrmTimeAdd::~TfrmTimeAdd() {
    // The application's focus signal outlives this part of the window: its fields go before QObject disconnects.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Hidden while its fields still live: the focused field commits its text when the window loses the focus.
    hide();
    delete vtvTimes; // before the list core it shows
    // The receiver's IsVisible callback still reads this pointer until the members are gone, and
    // null makes it answer false.
    vtvTimes = nullptr;
}

// Writes Inputs to the controls, the counterpart of ReadControls. The final Displaystatus reads
// the controls back, so an input that ReadControls reads but this method does not show would be
// replaced by whatever its control holds. The price group is the exception: FillPricegroups picks
// it anew.
void TfrmTimeAdd::ShowValues() {
    const THLTimeAddInputs& in = fPresenter.Inputs;
    NoEvents = true;
    if (HLUserParamStore()) cbLocation->Open(false); // without a store there is no list to read
    cbClient->Setclient_nr(in.ClientNr);
    // The client goes in before the project, because setting a different client clears the project
    // picker.
    cbProject->Setclient_nr(in.ClientNr);
    cbProject->Setuser_nr(in.UserNr);
    cbProject->Setproject_nr(in.ProjectNr);
    cbTodo->Settodo_nr(in.TodoNr);
    tsdialogs::TodoFollowsProject(*cbTodo, in.ProjectNr, in.UserNr);
    cbUser->Setuser_nr(in.UserNr);
    cbUser->project_nr = in.ProjectNr;
    cbActivity->SetActivity_Nr(in.ActivityNr);
    edItemDate->SetDatetime(in.ItemDate);
    edCWYear->setValue(in.CWYear);
    edCWWeek->setValue(in.CWWeek);
    cbCWDay->setCurrentIndex(in.CWDay);
    edTimeFrom->SetDatetime(in.HasTimeFrom ? in.TimeFrom : 0);
    edTimeTill->SetDatetime(in.HasTimeTill ? in.TimeTill : 0);
    edTimeTillRetro->SetDatetime(in.HasTimeTillRetro ? in.TimeTillRetro : 0);
    edMinutesPause->SetMinutesTotal(in.MinutesPause);
    edTotalHoursEntry->SetMinutesTotal(in.HoursEntry);
    edMinutesPauseEntry->SetMinutesTotal(in.PauseEntry);
    edTotalHoursEntryRetro->SetMinutesTotal(in.HoursRetro);
    edMinutesPauseRetro->SetMinutesTotal(in.PauseRetro);
    rbVonBis->setChecked(in.Art == hltaFromTill);
    rbStunden->setChecked(in.Art == hltaHours);
    rbRueckwirkend->setChecked(in.Art == hltaRetro);
    rbDatum->setChecked(in.DayMode == hltdDate);
    rbWoche->setChecked(in.DayMode == hltdWeek);
    rbJa->setChecked(in.Billable);
    rbNein->setChecked(!in.Billable);
    cbLocation->setCurrentText(HLQ(in.Location));
    edRichViewText->setPlainText(HLQ(in.Comment));
    chkbxAllProjects->setChecked(in.AllProjects);
    miShowMitarbeiter->setChecked(in.ShowUser);
    miShowActivity->setChecked(in.ShowActivity);
    miShowPricegroup->setChecked(in.ShowPricegroup);
    miShowErfassungsart->setChecked(in.ShowArt);
    miShowErfassungsmodus->setChecked(in.ShowDayMode);
    miShowAbrechnungsart->setChecked(in.ShowAbrechnung);
    miShowErbringungsort->setChecked(in.ShowLocation);
    miShowClientfilter->setChecked(in.ClientfilterActive);
    miShowTimestamps->setChecked(in.ShowTimestamps);
    FillPricegroups();
    // The flag must be off before the next call, since Displaystatus returns at once while it is
    // set.
    NoEvents = false;
    Displaystatus();
    vtvTimes->Initialize(0);
    if (in.ShowTimestamps) vtvTimes->Read();
}

// Rebuilds the price groups for the user and project in Inputs, so Inputs must be current.
// Clearing and filling move the box's index, which signals Changed; both callers therefore hold
// NoEvents. An earlier choice in the box is not kept.
void TfrmTimeAdd::FillPricegroups() {
    THLTimeAddPresenter& p = fPresenter;
    cbPricegroup->clear();
    // Without price tables the box stays blank at index -1, and ReadControls then yields no price
    // group.
    if (!p.Env.Pricetables()) return;
    const std::string table = HLGetProjectPricetableNr(p.Inputs.ProjectNr, true, p.Env.User().Settings, p.Env.C());
    THLDBParams params;
    const std::string sql = HLGetPricegroupsSQL(table, p.Env.User(), params);
    THLDBQueryPtr q = HLDBOpenSql(&p.Env.C(), sql, params, true);
    for (q->First(); !q->Eof(); q->Next()) {
        THLDBField* nr = q->FindField("pricegroup_nr");
        THLDBField* name = q->FindField("pricegroupname");
        if (!nr) break;
        // Each item shows the name, or the number if the query has no name column, and carries the
        // number as its data. ReadControls and the lookup below use that data, never the text.
        cbPricegroup->addItem(HLQ(name ? name->AsString() : nr->AsString()), HLQ(nr->AsString()));
    }
    const std::string own =
        HLGetUserPricegroupNr(p.Inputs.UserNr, p.Inputs.ProjectNr, p.Env.User().Settings, p.Env.C());
    int index = cbPricegroup->findData(HLQ(own));
    // The user's own group is preselected. If it is not among the items, a single item is taken
    // anyway. With three items and no match the index stays -1, and the user has to choose.
    if (index < 0 && cbPricegroup->count() == 1) index = 0;
    cbPricegroup->setCurrentIndex(index);
}

// Takes over the state of the controls in one go. The presenter knows nothing newer than the last
// call, so a handler must call this before it asks the presenter to judge or change something. It
// does not look at NoEvents; calling it while the controls are half written would store a mixture.
void TfrmTimeAdd::ReadControls() {
    THLTimeAddInputs& in = fPresenter.Inputs;
    in.ClientNr = cbClient->client_nr();
    in.ProjectNr = cbProject->project_nr();
    in.TodoNr = cbTodo->todo_nr();
    in.UserNr = cbUser->user_nr();
    in.ActivityNr = cbActivity->Activity_Nr();
    // Index -1 means nothing is chosen, and there is no item data to read then.
    in.PricegroupNr = cbPricegroup->currentIndex() >= 0 ? cbPricegroup->currentData().toString().toStdString() : "";
    in.Location = cbLocation->currentText().toStdString();
    in.Comment = edRichViewText->toPlainText().toStdString();
    // From/till is the fallback when neither other button is checked. The day mode falls back to
    // the date and billable to yes in the same way.
    in.Art = rbStunden->isChecked() ? hltaHours : rbRueckwirkend->isChecked() ? hltaRetro : hltaFromTill;
    in.DayMode = rbWoche->isChecked() ? hltdWeek : hltdDate;
    in.Billable = !rbNein->isChecked();
    in.ItemDate = edItemDate->DateValue();
    in.CWYear = edCWYear->value();
    in.CWWeek = edCWWeek->value();
    in.CWDay = cbCWDay->currentIndex();
    in.TimeFrom = edTimeFrom->TimeValue();
    // Whether a time was entered is taken from the text, because midnight is 0 as a time value and
    // could not be told from a blank field.
    in.HasTimeFrom = !edTimeFrom->text().isEmpty();
    in.TimeTill = edTimeTill->TimeValue();
    in.HasTimeTill = !edTimeTill->text().isEmpty();
    in.TimeTillRetro = edTimeTillRetro->TimeValue();
    in.HasTimeTillRetro = !edTimeTillRetro->text().isEmpty();
    in.MinutesPause = edMinutesPause->MinutesTotal();
    in.HoursEntry = edTotalHoursEntry->MinutesTotal();
    in.PauseEntry = edMinutesPauseEntry->MinutesTotal();
    in.HoursRetro = edTotalHoursEntryRetro->MinutesTotal();
    in.PauseRetro = edMinutesPauseRetro->MinutesTotal();
    in.AddTextphrase = chkbxAddTextphrase->isChecked();
    in.AllProjects = chkbxAllProjects->isChecked();
    in.ShowUser = miShowMitarbeiter->isChecked();
    in.ShowActivity = miShowActivity->isChecked();
    in.ShowPricegroup = miShowPricegroup->isChecked();
    in.ShowArt = miShowErfassungsart->isChecked();
    in.ShowDayMode = miShowErfassungsmodus->isChecked();
    in.ShowAbrechnung = miShowAbrechnungsart->isChecked();
    in.ShowLocation = miShowErbringungsort->isChecked();
    in.ClientfilterActive = miShowClientfilter->isChecked();
    in.ShowTimestamps = miShowTimestamps->isChecked();
}

void TfrmTimeAdd::Changed() {
    if (NoEvents) return;
    Displaystatus();
}

// Lets the end follow a changed start. When StartChanged returns false nothing is written or
// refreshed, so the call is cheap and may come twice for one edit, from the focus check and from
// editingFinished.
void TfrmTimeAdd::StartLeft() {
    if (NoEvents) return;
    ReadControls();
    if (!fPresenter.StartChanged()) return;
    NoEvents = true;
    edTimeTill->SetDatetime(fPresenter.Inputs.TimeTill);
    NoEvents = false;
    Displaystatus();
}

void TfrmTimeAdd::ProjectChanged() {
    if (NoEvents) return;
    // The presenter gets the new project first and may adjust other inputs; the pickers and price
    // groups are then set from the result. The flag covers FillPricegroups too, whose index
    // changes would otherwise refresh the dialog several times.
    ReadControls();
    fPresenter.ProjectChanged();
    NoEvents = true;
    cbProject->Setuser_nr(fPresenter.Inputs.UserNr);
    cbTodo->user_nr = fPresenter.Inputs.UserNr;
    cbUser->project_nr = fPresenter.Inputs.ProjectNr; // the user picker offers the project's users
    FillPricegroups();
    NoEvents = false;
    // The list is filtered by user and possibly by project, so it has to be read again. The timer
    // delays that until this change has been handled.
    TimerReadTree->start();
    Displaystatus();
}

// The client picker's client while its panel shows, else none (a different client clears the project).
void TfrmTimeAdd::ApplyClientFilter() {
    // Visibility is asked relative to the dialog, so the answer is right even while the dialog
    // itself is not on screen. Plain isVisible would be false then and drop the filter.
    cbProject->Setclient_nr(paClient->isVisibleTo(this) ? cbClient->client_nr() : std::string());
}

// Steps the date in the presenter and writes both forms of the day, the date and year, week and
// weekday, so the two stay in step whichever mode is shown. The start is then selected, and typing
// replaces it.
void TfrmTimeAdd::DayStep(bool next) {
    ReadControls();
    next ? fPresenter.NextDay() : fPresenter.PreviousDay();
    const THLTimeAddInputs& in = fPresenter.Inputs;
    NoEvents = true;
    edItemDate->SetDatetime(in.ItemDate);
    edCWYear->setValue(in.CWYear);
    edCWWeek->setValue(in.CWWeek);
    cbCWDay->setCurrentIndex(in.CWDay);
    NoEvents = false;
    Displaystatus();
    edTimeFrom->setFocus();
    edTimeFrom->selectAll();
}

// The one refresh: read the controls, let the presenter work out a status, show it. It is safe to
// repeat, and handlers call it after they have written their own fields. NoEvents is set while the
// status is shown because several setters below signal Changed, which would lead back in here.
void TfrmTimeAdd::Displaystatus() {
    if (NoEvents) return;
    ReadControls();
    const THLTimeAddStatus s = fPresenter.Status();
    NoEvents = true;
    // "Offered" decides whether the display menu has the item at all, "Visible" below whether the
    // matching panel is shown.
    miShowErbringungsort->setVisible(s.LocationOffered);
    miShowAbrechnungsart->setVisible(s.AbrechnungOffered);
    miShowMitarbeiter->setVisible(s.UserOffered);
    miShowClientfilter->setVisible(s.ClientfilterOffered);
    paMitarbeiter->setVisible(s.UserVisible);
    paMitarbeiter->setEnabled(s.UserEnabled);
    paActivity->setVisible(s.ActivityVisible);
    paPricegroup->setVisible(s.PricegroupVisible);
    rgArt->setVisible(s.ArtVisible);
    rgErfassungsmodus->setVisible(s.DayModeVisible);
    rgAbrechnung->setVisible(s.AbrechnungVisible);
    paStrip->setVisible(s.StripVisible);
    tsdialogs::SetRowVisible(paLocation, s.LocationVisible);
    gbTimestamps->setVisible(s.ListVisible);
    gbTimestamps->setTitle(HLQ(fPresenter.ListCaption()));
    tsdialogs::SetRowVisible(paTodo, s.TodoVisible);
    tsdialogs::SetRowVisible(paClient, s.ClientVisible);
    btnShowOnMap->setEnabled(s.ShowOnMapEnabled);
    tsdialogs::SetRowVisible(paMultiDatum, s.DateVisible);
    tsdialogs::SetRowVisible(paMultiKW, s.WeekVisible);
    paEntrymodeFromTill->setVisible(s.FromTillVisible);
    paEntrymodeFromHours->setVisible(s.HoursVisible);
    paEntrymodeHoursRetroactivly->setVisible(s.RetroVisible);
    edTimeFrom->setVisible(s.StartVisible);
    edTimeFrom->setEnabled(s.StartEnabled);
    edTimeTill->setVisible(s.EndVisible);
    lbTimeTill->setVisible(s.EndVisible);
    edTimeTill->setEnabled(s.EndEnabled);
    edTotalHours->SetMinutesTotal(s.TotalMinutes);
    edTimeFromRetro->SetDatetime(s.ComputedStart);
    // In hours mode the end is a result, shown in the same field that from/till uses for typing.
    // In the other modes the field is left alone, or the user's entry would be overwritten at each
    // refresh.
    if (fPresenter.Inputs.Art == hltaHours) edTimeTill->SetDatetime(s.ComputedEnd);
    // There is one flag for all three modes. Combining it with the mode also clears the red from
    // the other two fields: in hours mode just edTotalHoursEntry can be red, whatever was red
    // before the switch.
    tsdialogs::SetRed(edTotalHours, s.DurationRed && fPresenter.Inputs.Art == hltaFromTill);
    tsdialogs::SetRed(edTotalHoursEntry, s.DurationRed && fPresenter.Inputs.Art == hltaHours);
    tsdialogs::SetRed(edTotalHoursEntryRetro, s.DurationRed && fPresenter.Inputs.Art == hltaRetro);
    tsdialogs::SetValidation(cbProject, !s.ProjectInvalid);
    tsdialogs::SetValidation(cbUser, !s.UserInvalid);
    tsdialogs::SetValidation(edItemDate, !s.DateInvalid);
    tsdialogs::SetValidation(edTimeFrom, !s.StartInvalid);
    tsdialogs::SetValidation(edTimeTillRetro, !s.RetroEndInvalid);
    tsdialogs::SetValidation(edTotalHoursEntry, !s.HoursInvalid);
    tsdialogs::SetValidation(cbPricegroup, !s.PricegroupLabelError);
    btnUseRunningProject->setEnabled(s.RunningProjectEnabled);
    btnEditTodo->setEnabled(s.EditTodoEnabled && tsdialogs::OpensRelated(fPresenter.Env.Context));
    // This state is more than display: SaveClick and the event filter take the save button's state
    // as permission to save, and accept by key and the question in reject go by the OK button's.
    // Both must be set from the same flag.
    btnSave->setEnabled(s.SaveEnabled);
    btnOk->setEnabled(s.SaveEnabled);
    tsdialogs::ShowMessage(lbMessageProject, s.MessageProject);
    NoEvents = false;
}

// Returns true only after a successful save, which accept relies on before it closes. On each
// early return the fields keep what was typed, so the user can correct it and try again.
bool TfrmTimeAdd::SaveClick() {
    if (!btnSave->isEnabled()) return false;
    if (!HLCheckTypedInput(this)) return false; // a typed value that does not read is answered, nothing saved
    // Read again after the typed input was checked, so that what is saved is what the fields show
    // now.
    ReadControls();
    if (!HLRunReportingFailure([this] { return fPresenter.Save(); }, this)) return false;
    cbLocation->SaveTextToMRU(HLUserParamStore() != nullptr);
    // This is a reference to the live Inputs, not a copy. Displaystatus below reads the cleared
    // controls back into it, so the durations are 0 from there on.
    const THLTimeAddInputs& in = fPresenter.Inputs;
    NoEvents = true;
    edTimeFrom->SetDatetime(in.TimeFrom);
    // Retroactive entries keep their end time, and the focus stays where it is. In the other modes
    // the end is cleared and the focus returns to the start for the next entry.
    if (in.Art != hltaRetro) edTimeTill->SetDatetime(0);
    // The durations are cleared with the flag set, so the dialog does not refresh on a
    // half-cleared entry.
    for (TqdHLEditDuration* d : {edMinutesPause, edTotalHoursEntry, edMinutesPauseEntry, edTotalHoursEntryRetro,
                                 edMinutesPauseRetro, edTotalHours})
        d->SetMinutesTotal(0);
    NoEvents = false;
    Displaystatus();
    if (in.Art != hltaRetro) edTimeFrom->setFocus();
    if (in.ShowTimestamps) ShowWritten();
    return true;
}

// Each entry the save wrote goes into the list as the list's filters and grouping have it (its group, the sums,
// the footer), the last one selected; the list is not read again.
void TfrmTimeAdd::ShowWritten() {
    // The flag for selecting is true for the last index alone: with three entries i = 2 gives 2 +
    // 1 == 3. If nothing was written, the loop does not run and the selection stays.
    const std::vector<std::string>& written = fPresenter.Written;
    vtvTimes->View()->RunAction([&] { // row by row, then the view shows the state
        for (std::size_t i = 0; i < written.size(); ++i)
            fBinding->AddTimeStamp(written[i], true, false, i + 1 == written.size());
    });
}

void TfrmTimeAdd::accept() {
    // Once closing has begun, a further call goes straight to the base class, so the entry is not
    // saved a second time. If the save fails, the flag stays off and the dialog stays open.
    if (fClosing) return TfrmHLBaseDialog::accept();
    if (SaveClick()) {
        fClosing = true;
        fPresenter.WriteSettings();
        TfrmHLBaseDialog::accept();
    }
}

// "Schließen" and Esc close with OK; a complete entry not saved yet is offered for saving first.
void TfrmTimeAdd::reject() {
    // An enabled OK button stands for an entry that could be saved. Cancel keeps the dialog open,
    // Yes takes the way through accept and so stays open if the save fails, and No goes on to
    // close without saving.
    if (btnOk->isEnabled()) {
        const int answer =
            HLShowConfirmationIcon(this, "Wollen Sie den aktuellen Nachtrag noch speichern?", "Änderungen speichern");
        if (answer == HLDialogIdCancel) return;
        if (answer == HLDialogIdYes) return accept();
    }
    // The settings are written even when the entry is dropped, so the controls are read once more
    // for the current menu and mode choices.
    ReadControls();
    fPresenter.WriteSettings();
    fClosing = true;
    TfrmHLBaseDialog::accept();
}

// Gets the keys that the focused field did not use, among them those from the comment, which has
// no event filter. That is why it has to find out itself whether the comment has the focus.
void TfrmTimeAdd::keyPressEvent(QKeyEvent* event) {
    HLGuardHandler([&] {
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        const bool inComment = edRichViewText->hasFocus();
        if (ctrl && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            // Ctrl+Enter is used up even when the entry cannot be saved, so the base dialog does
            // not act on it.
            if (btnOk->isEnabled()) accept();
            return event->accept();
        }
        if (FormKey(*event, inComment)) return event->accept();
        if (event->key() == Qt::Key_Escape) {
            reject();
            return event->accept();
        }
        TfrmHLBaseDialog::keyPressEvent(event);
    });
}

// Runs the dialog modally. The result tells whether the dialog was shown, not whether something
// was saved; false means Preset refused the values.
bool ShowTimeAdd(QWidget* owner, const std::string& clientNr, const std::string& projectNr, const std::string& todoNr,
                 const std::string& userNr, TDateTime date, TDateTime start, TDateTime end, const std::string& ctilogNr,
                 const THLTimeAddEnv& env) {
    TfrmTimeAdd form(HLGetOwnerForm(owner), env);
    THLTimeAddPresenter& p = form.Presenter();
    if (!p.Preset(clientNr, projectNr, todoNr, userNr, date, start, end, ctilogNr)) return false;
    // The argument is true when the caller gives an end time. ReadSettings runs after Preset and
    // before ShowValues, so the controls are filled from the combined result.
    p.ReadSettings(end > 0);
    p.Show();
    form.CenterOnOwner = true;
    form.ShowValues();
    form.exec();
    return true;
}

bool HLAddTimestampsAfterwards(QWidget* owner, const std::string& clientNr, const std::string& projectNr,
                               const std::string& todoNr, const std::string& userNr, TDateTime date,
                               const THLTimeAddEnv& env) {
    // Passes 0 for start and end, so ShowTimeAdd calls ReadSettings with false.
    return ShowTimeAdd(owner, clientNr, projectNr, todoNr, userNr, date, 0, 0, std::string(), env);
}

} // namespace hl
