#pragma once
// The sweep through the windows with the library installed (HLDesktopLibraryFixture.h): what a user can see of a
// window and of the program around it, compared before and after each entry, and the table of the entries that
// show nothing on purpose.
#include "screens/library/widgets/tests/HLDesktopLibraryFixture.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsGUID.h"
#include "funcs/HLFuncsRights.h"
#include "model/documents/HLFuncsDMS.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLPicker.h"
#include "worktime/WTAbsencetypes.h"
#include "worktime/WTFuncsCaches.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace hl::test::library {

// The entries that show nothing on purpose: "window|entry" and why.
inline const std::map<std::string, std::string>& Exceptions() {
    // none yet: every entry of the windows swept shows its effect
    static const std::map<std::string, std::string> exceptions;
    return exceptions;
}

// The state a user can see, to compare before and after an entry.
struct TSeen {
    std::size_t Questions = 0, Windows = 0, Opened = 0, Outputs = 0, Stored = 0;
    std::size_t Changes = 0; // the fingerprint of the database's rows
    int ListEvents = 0;
    std::string Clipboard, Window;
    bool Popup = false;
    bool operator==(const TSeen&) const = default;
    // What changed from before, for HL_SWEEP_VERBOSE.
    std::string Changed(const TSeen& before) const {
        std::string c;
        if (Questions != before.Questions) c += " question";
        if (Windows != before.Windows) c += " window";
        if (Opened != before.Opened) c += " opened";
        if (Outputs != before.Outputs) c += " output";
        if (Stored != before.Stored) c += " stored";
        if (Changes != before.Changes) c += " rows";
        if (ListEvents != before.ListEvents) c += " list";
        if (Clipboard != before.Clipboard) c += " clipboard";
        if (Window != before.Window) {
            // where the window's picture first differs
            std::size_t at = 0;
            while (at < Window.size() && at < before.Window.size() && Window[at] == before.Window[at]) ++at;
            const std::size_t from = at > 60 ? at - 60 : 0;
            c += " shown [" + before.Window.substr(from, 120) + "] -> [" + Window.substr(from, 120) + "]";
        }
        if (Popup != before.Popup) c += " menu";
        return c.empty() ? " nothing" : c;
    }
};

// Whether the sweep says what each entry showed (HL_SWEEP_VERBOSE set).
inline bool SweepVerbose() {
    static const bool verbose = std::getenv("HL_SWEEP_VERBOSE") != nullptr;
    return verbose;
}

// The visible texts, states and rows of the widget and its children.
inline std::string Snapshot(const QWidget& root) {
    std::ostringstream out;
    for (const QWidget* w : root.findChildren<const QWidget*>()) {
        if (!w->isVisible()) continue;
        out << w->metaObject()->className() << ':' << w->isEnabled();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) out << b->text().toStdString() << b->isChecked();
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) out << e->text().toStdString();
        if (const auto* l = qobject_cast<const QLabel*>(w)) out << l->text().toStdString();
        // a text shown again counts, even when it reads as before
        if (const auto* t = qobject_cast<const QTextEdit*>(w))
            out << t->toPlainText().toStdString() << t->document()->revision();
        if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
            out << t->toPlainText().toStdString() << t->document()->revision();
        if (const auto* c = qobject_cast<const QComboBox*>(w)) out << c->currentText().toStdString();
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
            const QAbstractItemModel& m = *view->model();
            // a table's model may answer its rows for every index: only a tree view's go deeper, and not endlessly
            const int depth = qobject_cast<const QTreeView*>(view) ? 12 : 1;
            std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int level) {
                if (level >= depth) return;
                for (int r = 0; r < m.rowCount(parent); ++r) {
                    for (int c = 0; c < m.columnCount(parent); ++c)
                        out << m.index(r, c, parent).data().toString().toStdString()
                            << m.index(r, c, parent).data(Qt::CheckStateRole).toInt();
                    walk(m.index(r, 0, parent), level + 1);
                }
            };
            walk(QModelIndex(), 0);
            for (int c = 0; c < m.columnCount(); ++c) out << m.headerData(c, Qt::Horizontal).toString().toStdString();
        }
        out << ';';
    }
    // the entries of the bars the user sees (a menu built and not dropped down shows nothing)
    for (const QToolBar* bar : root.findChildren<const QToolBar*>())
        if (bar->isVisible())
            for (const QAction* a : bar->actions()) out << a->isEnabled() << a->isVisible() << a->isChecked();
    return out.str();
}

class Sweep;

// The rights that gate columns: prices, time sums, estimates, team totals, activities, price tables, calls, the booking
// archive.
inline const char* const kGatingRights[] = {
    hlrights::PricesVisible,  hlrights::TimeSumsVisible, hlrights::ViewEstimates, hlrights::ViewTeamTotals,
    hlrights::ViewActivities, hlrights::ViewPricetables, hlrights::ViewCalls,     hlrights::ViewBookingArchive};

// One window of the sweep: a list window, a dialog's buttons or the lists on one page of a dialog.
struct TSweepRow {
    std::string Window; // the window as the user names it
    std::string Page;   // the page of the dialog whose lists are swept; empty: the window itself
    // The window made afresh over the fixture, not yet shown; null when it cannot be opened (a failure).
    std::function<std::unique_ptr<QWidget>(Sweep&)> Open;
    int Least = 1; // entries at least triggered: what a user sees enabled on the fixture
    // The program's opener that shows the window modally (Open empty): the sweep works in the window while it
    // shows, on a dialog without a page its lists and then its buttons.
    std::function<void(Sweep&)> Modal = {};
    // The milliseconds the window is given after it showed before the sweep works in it: a window that loads its
    // data just after it showed, as before a user's first click.
    int Settle = 0;
};

// The windows the sweep goes through, by the names it gives them ("window" or "window|page"): each sweep file names
// its own as the program starts, so that the gallery's check sees which of the gallery's windows are swept.
inline std::set<std::string>& SweptWindows() {
    static std::set<std::string> names;
    return names;
}
// The tables of rows the sweep files name, so that a sweep under other rights opens the same windows.
using TSweepRows = const std::vector<TSweepRow>& (*)();
inline std::vector<TSweepRows>& SweptRowTables() {
    static std::vector<TSweepRows> tables;
    return tables;
}
struct TSwept {
    explicit TSwept(std::initializer_list<const char*> names) {
        for (const char* name : names) SweptWindows().insert(name);
    }
    explicit TSwept(TSweepRows rows) {
        SweptRowTables().push_back(rows);
        for (const TSweepRow& row : rows())
            SweptWindows().insert(row.Page.empty() ? row.Window : row.Window + "|" + row.Page);
    }
};

// Focuses and selects the row of the key alone; false when it is not listed.
inline bool FocusRow(TqdHLCustomTree& tree, const std::string& key) {
    const THLTreeNode* row = tree.List().Nodes().Find(key);
    if (!row) return false;
    tree.List().ClearSelection(true);
    tree.List().SetNodeState(*row, true, true);
    tree.List().SetFocusedKey(row->Key);
    tree.ShowState();
    return true;
}

// The key of the first record row, a row without children before a group row; empty when the list has none.
inline std::string FirstRowKey(TqdHLCustomTree& tree) {
    std::string group;
    for (const THLTreeNode* node : tree.List().Nodes().All()) {
        if (node->Key.empty()) continue;
        if (node->Children.empty()) return node->Key;
        if (group.empty()) group = node->Key;
    }
    return group;
}

// The items of a list's context menu on its focused row as the user sees them: the caption without its shortcut
// text, and whether it is enabled; the items of a submenu after the submenu's caption and a "/".
inline std::map<std::string, bool> MenuItems(const THLMenuItems& items, const std::string& above = std::string()) {
    std::map<std::string, bool> shown;
    for (const THLMenuItem& item : items) {
        if (item.IsSeparator() || !item.Visible) continue;
        std::string caption = item.Caption.substr(0, item.Caption.find('\t'));
        caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
        shown[above + caption] = item.Enabled;
        if (!item.Items.empty() && above.empty())
            for (const auto& [sub, enabled] : MenuItems(item.Items, caption + "/")) shown[sub] = enabled;
    }
    return shown;
}

// Every item of a menu's table (caption as MenuItems gives it, enabled) is in the menu shown, enabled or greyed as
// the table says.
inline void ExpectMenuItems(const std::map<std::string, bool>& shown,
                            const std::vector<std::pair<std::string, bool>>& items) {
    for (const auto& [caption, enabled] : items) {
        const auto it = shown.find(caption);
        if (it == shown.end()) {
            ADD_FAILURE() << caption << " is not in the menu " << ::testing::PrintToString(shown);
            continue;
        }
        EXPECT_EQ(it->second, enabled) << caption;
    }
}

// The page of a tab widget of the window by its caption (without the mnemonic's ampersand), shown with every page
// that holds it; null when none has it.
inline QWidget* ShowPage(QWidget& window, const std::string& caption) {
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).remove('&').toStdString() == caption) {
                if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i)) return nullptr;
                // the pages above it, the outermost first (a page entered reads its lists)
                std::vector<std::pair<QTabWidget*, QWidget*>> above;
                for (QWidget* w = tabs; w && w != &window; w = w->parentWidget())
                    if (QWidget* stack = w->parentWidget(); stack && qobject_cast<QStackedWidget*>(stack))
                        if (auto* outer = qobject_cast<QTabWidget*>(stack->parentWidget()); outer && outer != tabs)
                            above.emplace_back(outer, w);
                for (auto it = above.rbegin(); it != above.rend(); ++it) it->first->setCurrentWidget(it->second);
                QCoreApplication::processEvents();
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();

                return tabs->widget(i);
            }
    return nullptr;
}

class Sweep : public DesktopLibrary {
public:
    // What the rows open their windows with.
    const std::shared_ptr<const THLDesktopContext>& Context() const { return fContext; }
    THLADConnection* Connection() { return C(); }
    using DesktopLibrary::Settings;
    using DesktopLibrary::Sys;
    const THLUserContext& Me() const { return fMe; }
    // A file of the name in the test's folder.
    std::string File(const std::string& name) const { return fFolder / name; }

    // A record in each of the lists the pages show: a note, a document and a history entry of the main project, a
    // project item of Anna's, an invoice and a quote of the client on the main project, a workgroup of Anna's on the
    // main project, an hour of Anna's today, a call of the contact; the contact by Anna, a plan in the document store
    // of the client and its main project.
    void AddRecords() {
        THLDBParams p;
        for (const auto& [name, nr] : std::initializer_list<std::pair<const char*, int>>{{"anna", 1},
                                                                                         {"client", 5},
                                                                                         {"contact", 6},
                                                                                         {"main", 21},
                                                                                         {"note", 81},
                                                                                         {"document", 82},
                                                                                         {"link", 83},
                                                                                         {"history", 84},
                                                                                         {"item", 85},
                                                                                         {"invoice", 86},
                                                                                         {"quote", 87},
                                                                                         {"group", 88},
                                                                                         {"member", 89},
                                                                                         {"groupproject", 90},
                                                                                         {"call", 92}})
            p.Add(name, Variant(Id(nr)));
        p.Add("none", Variant(std::string(HLEmptyGuid)));
        p.SetDateTime("day", EncodeDateTime(2026, 3, 2, 10, 0, 0));
        Exec("insert into notes (note_nr, client_nr, project_nr, creator_nr, subject, text, date_created, lastchange) "
             "values (:note, :client, :main, :anna, 'Baubesprechung', 'Dach zuerst', :day, :now)",
             p);
        Exec("insert into documents (document_nr, title, filename, filecontent, filesize, state, type, creator_nr, "
             "date_created, lastchange) values (:document, 'Plan', 'plan.txt', 'Erdgeschoss', 11, 0, 0, :anna, :day, "
             ":now)",
             p);
        Exec("insert into documentlinks (documentlink_nr, document_nr, object_nr, tablename, creator_nr, date_created, "
             "lastchange) values (:link, :document, :main, 'projects', :anna, :day, :now)",
             p);
        Exec("insert into history (history_nr, project_nr, user_nr, itemdate, text, todo_nr, times_nr, date_created, "
             "creator_nr, lastchange) values (:history, :main, :anna, :day, 'Baustelle besichtigt', :none, :none, "
             ":day, :anna, :now)",
             p);
        Exec(
            "insert into projectitems (projectitem_nr, project_nr, user_nr, catalogitem_nr, itemdate, projectitemname, "
            "accountable, quantity, price_accountable, price_payable, itemunit_nr, date_created, creator_nr, "
            "lastchange) values (:item, :main, :anna, :none, :day, 'Ziegel', 1, 2, 30, 20, :none, :day, :anna, :now)",
            p);
        Exec("insert into invoices (invoice_nr, invoicedate, invoicename, invoicenumber, client_nr, project_nr, total, "
             "vat, hasvat, contact_nr, date_created, creator_nr, lastchange) values (:invoice, :day, 'Abschlag', "
             "'2026-001', :client, :main, 100, 19, 1, :contact, :day, :anna, :now)",
             p);
        Exec("insert into quotes (quote_nr, quotedate, quotename, quotenumber, client_nr, project_nr, total, vat, "
             "hasvat, contact_nr, state, date_created, creator_nr, lastchange) values (:quote, :day, 'Dach', "
             "'A-2026-001', :client, :main, 500, 95, 1, :contact, 0, :day, :anna, :now)",
             p);
        Exec("insert into workgroups (workgroup_nr, groupname, icon, isdefault, incharge_nr, lastchange) values "
             "(:group, 'Bau', 0, 0, :anna, :now)",
             p);
        Exec("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr, lastchange) values (:member, "
             ":group, :anna, :now)",
             p);
        Exec("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr, creator_nr, date_created, "
             "lastchange) values (:groupproject, :group, :main, :anna, :day, :now)",
             p);
        // an hour of today's, which the lists of the current period show
        const TDateTime today = Date();
        p.SetDateTime("todayfrom", today + 8.0 / 24);
        p.SetDateTime("todaytill", today + 9.0 / 24);
        p.Add("times", Variant(Id(93)));
        Exec("insert into times (times_nr, user_nr, project_nr, fromtime, tilltime, minutesneeded, lastchange) values "
             "(:times, :anna, :main, :todayfrom, :todaytill, 60, :now)",
             p);
        // the contact as the contact dialog writes it: by its creator
        Exec("update contacts set creator_nr = :anna where contact_nr = :contact", p);
        // a plan of the client's main project in the document store, linked to the client, as the document dialog
        // adds it
        const std::string plan = fFolder / "Dachplan.pdf";
        std::ofstream(plan, std::ios::binary) << "%PDF-1.4 Dachplan";
        AddDocumentFromFile(plan, "Dachplan", Id(5), Id(21), "", "", Id(1), dtDatabase, nullptr, "clients", Id(5), C());
        Exec("insert into ctilog (ctilog_nr, phonenumber, fromtime, tilltime, duration, client_nr, contact_nr, "
             "project_nr, calltype, callaction, state, date_created, creator_nr, lastchange) values (:call, "
             "'+49 30 1234', :day, :day, 60, :client, :contact, :main, 1, 0, 0, :day, :anna, :now)",
             p);
        Commit();
    }

    // A price table with a rate of a price group and a day rate, a service template of a category, a phrase, a plan
    // of the main project in the document store.
    void AddPrices() {
        THLDBParams p;
        for (const auto& [name, nr] : std::initializer_list<std::pair<const char*, int>>{{"anna", 1},
                                                                                         {"table", 140},
                                                                                         {"pricegroup", 141},
                                                                                         {"rate", 142},
                                                                                         {"day", 143},
                                                                                         {"category", 170},
                                                                                         {"template", 171},
                                                                                         {"phrase", 172}})
            p.Add(name, Variant(Id(nr)));
        p.SetDateTime("from", EncodeDate(2026, 1, 1));
        p.SetDateTime("till", EncodeDate(2026, 12, 31));
        p.SetDateTime("evening", 18.0 / 24);
        p.SetDateTime("night", 22.0 / 24);
        Exec("insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, active, dayfactorsactive, "
             "currency_lcid, discountpercentage, date_valid_from, date_valid_to, creator_nr, date_created, lastchange) "
             "values (:table, :table, 'Stammkunden', 1, 1, 1031, 0, :from, :till, :anna, :from, :now)",
             p);
        Exec("insert into pricegroups (pricegroup_nr, pricegroupname, active) values (:pricegroup, 'Beratung', 1)", p);
        Exec("insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, pricegroup_nr, priceperunit, billingunit, "
             "priceperday, fulltimestampmode, fulltimestampthreshold, priceperdaythreshold, creator_nr, date_created) "
             "values (:rate, :table, :pricegroup, 95, 60, 0, 0, 0, 0, :anna, :from)",
             p);
        Exec("insert into pricetabledays (pricetableday_nr, pricetable_nr, weekday_start, weekday_end, date_fromtime, "
             "date_tilltime, factor, active, creator_nr, date_created) values (:day, :table, 1, 5, :evening, :night, "
             "1.5, 1, :anna, :from)",
             p);
        Exec("insert into itemcategory (itemcategory_nr, itemcategoryname, color) values (:category, 'Material', 255)",
             p);
        // in pieces, a unit of the program's own data
        p.Add("pieces", Variant(std::string("{8D949B17-80BF-4C1D-93CC-628B13D9A76F}")));
        Exec("insert into catalogitems (catalogitem_nr, itemname, itemnumber, itemcategory_nr, itemunit_nr, "
             "price_payable, price_accountable, quantity, currency_lcid, active, accountable, vatpercentage, "
             "creator_nr) values (:template, 'Dachziegel', 101, :category, :pieces, 20, 30, 1, 1031, 1, 1, 19, :anna)",
             p);
        Exec("insert into textphrases (textphrase_nr, textphrase, active, isglobal, groupid, creator_nr, lastchange) "
             "values (:phrase, 'Mit freundlichen Grüßen', 1, 1, 0, :anna, :now)",
             p);
        Commit();
        // a plan of the main project in the document store
        const std::string file = fFolder / "Lageplan.txt";
        std::ofstream(file) << "Erdgeschoss";
        ASSERT_FALSE(
            AddDocumentFromFile(file, "Lageplan", Id(5), Id(21), "", "", Id(1), dtDatabase, nullptr, "", "", C())
                .empty());
        Commit();
    }

    // Anna without the administrator's flag, in a rights group that holds every right but the gating ones (before
    // she logs in).
    void WithholdGatingRights() { WithholdRights({std::begin(kGatingRights), std::end(kGatingRights)}); }

    // Every module on, so that every page shows, as the settings dialog writes them, and the workgroups in the
    // database's multi-workgroup mode where the database has workgroup modes (not on SQLite).
    void ModulesOn() {
        WriteSystem([](TSysConfiguration& s) {
            for (bool TSysConfiguration::*module :
                 {&TSysConfiguration::ModuleActiveNotes, &TSysConfiguration::ModuleActiveHistory,
                  &TSysConfiguration::ModuleActiveTodo, &TSysConfiguration::ModuleActiveClients,
                  &TSysConfiguration::ModuleActiveDMS, &TSysConfiguration::ModuleActiveReporting,
                  &TSysConfiguration::ModuleActiveInvoice, &TSysConfiguration::ModuleActiveReminders,
                  &TSysConfiguration::ModuleActiveProjectItems, &TSysConfiguration::ModuleActiveCTI,
                  &TSysConfiguration::ModuleActivePricetables})
                s.*module = true;
        });
        fStart->WriteWorkgroups(true, hlwmMultiWorkgroup);
    }

    // Anna's work time: her employment since last year, today's daily total with its come and go stamps, her
    // vacation account of this year with a vacation day taken in it, and her vacation request of next month to
    // Bert. The work-time caches are the library's, made at its start and read on first use.
    void AddWorktimeRecords() {
        const std::string vacation = "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}";
        THLDBParams p = THLDBParams::Texts({{"anna", Id(1)},
                                            {"bert", Id(2)},
                                            {"employment", Id(150)},
                                            {"total", Id(151)},
                                            {"come", Id(152)},
                                            {"go", Id(153)},
                                            {"account", Id(155)},
                                            {"absence", Id(156)},
                                            {"request", Id(160)},
                                            {"vacation", vacation},
                                            {"none", std::string(HLEmptyGuid)}});
        if (Count("select count(*) from absencetypes where absencetype_nr = :vacation", p) == 0)
            Exec("insert into absencetypes (absencetype_nr, absencetypename, shortcut, color, active, halfday, "
                 "category) values (:vacation, 'Urlaub', 'U', 0, 1, 0, 1)",
                 p);
        // the types as the program holds them after a type is saved (the absence types' list reads them again)
        ReadAbsencetypes(*C());
        const TDateTime today = Date();
        int year = 0, month = 0, day = 0;
        DecodeDate(today, year, month, day);
        p.SetDateTime("since", EncodeDate(year - 1, 1, 1));
        p.SetDateTime("yearstart", EncodeDate(year, 1, 1));
        p.SetDateTime("from", today + 8.0 / 24);
        p.SetDateTime("till", today + 16.0 / 24);
        p.SetDateTime("absent", EncodeDate(year, 1, 2));
        p.SetDateTime("begin", today + 35);
        p.SetDateTime("end", today + 39);
        p.SetDateTime("today", today);
        p.Add("year", Variant(year));
        Exec("insert into employments (employment_nr, user_nr, date_start, companysite_nr, department_nr) values "
             "(:employment, :anna, :since, :none, :none)",
             p);
        Exec("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime, actualhours, targethours, "
             "monthtotalrequest_nr, absencetype_nr, comment) values (:total, :anna, :from, :till, 8, 8, :none, :none, "
             "'Baustelle')",
             p);
        Exec("insert into worktimestamps (worktimestamp_nr, user_nr, stamptime, stamptype, stampmode, "
             "worktimestamp_pair_nr, comment) values (:come, :anna, :from, 0, 0, :none, 'Werkstatt')",
             p);
        Exec("insert into worktimestamps (worktimestamp_nr, user_nr, stamptime, stamptype, stampmode, "
             "worktimestamp_pair_nr, comment) values (:go, :anna, :till, 1, 0, :none, '')",
             p);
        Exec("insert into vacationaccounts (vacationaccount_nr, user_nr, {id year}, accounttype, date_begin) values "
             "(:account, :anna, :year, 1, :yearstart)",
             p);
        Exec("insert into absencedays (absenceday_nr, user_nr, itemdate, absencetype_nr, hours, daytime) values "
             "(:absence, :anna, :absent, :vacation, 8, 0)",
             p);
        Exec("insert into vacationrequests (vacationrequest_nr, user_nr, department_nr, approvementstate, date_begin, "
             "date_end, daysneeded, supervisor_nr, comment, date_created) values (:request, :anna, :none, 0, :begin, "
             ":end, 5, :bert, 'Sommer', :today)",
             p);
        // the users log in by name and record project and work time (the dialog's work-time page shows)
        Exec("update users set accessmode = 0, loginmode = 0");
        Commit();
    }

    // Anna's month of work (after AddWorktimeRecords): three more days of this month with their daily totals and
    // come and go stamps, a vacation block in her account's year, and her overtime account with a booking; the
    // built-in absence type "Verfügungstag" gone from the database (the absence types' restore brings it back).
    void AddWorkMonthRecords() {
        const std::string vacation = "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}";
        const TDateTime today = Date();
        int year = 0, month = 0, day = 0;
        DecodeDate(today, year, month, day);
        int n = 0;
        for (int d = 1; n < 3; ++d) {
            if (d == day) continue;
            const TDateTime date = EncodeDate(year, month, d);
            THLDBParams p = THLDBParams::Texts({{"anna", Id(1)},
                                                {"total", Id(170 + n)},
                                                {"come", Id(175 + n)},
                                                {"go", Id(180 + n)},
                                                {"none", std::string(HLEmptyGuid)}});
            p.SetDateTime("from", date + 7.5 / 24);
            p.SetDateTime("till", date + 16.0 / 24);
            Exec("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime, actualhours, targethours, "
                 "monthtotalrequest_nr, absencetype_nr, comment) values (:total, :anna, :from, :till, 8.5, 8, :none, "
                 ":none, 'Montage')",
                 p);
            Exec("insert into worktimestamps (worktimestamp_nr, user_nr, stamptime, stamptype, stampmode, "
                 "worktimestamp_pair_nr, comment) values (:come, :anna, :from, 0, 0, :none, 'Baustelle')",
                 p);
            Exec("insert into worktimestamps (worktimestamp_nr, user_nr, stamptime, stamptype, stampmode, "
                 "worktimestamp_pair_nr, comment) values (:go, :anna, :till, 1, 0, :none, '')",
                 p);
            ++n;
        }
        THLDBParams p = THLDBParams::Texts({{"anna", Id(1)},
                                            {"block", Id(185)},
                                            {"account", Id(186)},
                                            {"booking", Id(187)},
                                            {"vacation", vacation},
                                            {"none", std::string(HLEmptyGuid)}});
        p.SetDateTime("absent", EncodeDate(year, 1, 2));
        p.SetDateTime("since", EncodeDate(year, 1, 1));
        p.SetDateTime("today", today);
        Exec("insert into absenceblocks (absenceblock_nr, user_nr, absencetype_nr, date_from, date_till, days, hours, "
             "comment, date_created, creator_nr) values (:block, :anna, :vacation, :absent, :absent, 1, 8, "
             "'Brückentag', "
             ":today, :anna)",
             p);
        Exec("insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, totalhours, date_created, "
             "creator_nr) values (:account, :anna, 0, 2, :since, :anna)",
             p);
        Exec("insert into overtimes (overtime_nr, overtimeaccount_nr, totalhours, transferfrom_account_nr, "
             "transferto_account_nr, date_begin, date_end, manualentry, comment, date_created, creator_nr) values "
             "(:booking, :account, 2, :none, :none, :since, :today, 1, 'Inventur', :today, :anna)",
             p);
        Exec("delete from absencetypes where absencetype_nr = :daytype",
             THLDBParams::Texts({{"daytype", "{523808B2-78C4-4231-84C7-90BCB97CE460}"}}));
        Commit();
    }

protected:
    void SetUp() override {
        DesktopLibrary::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fDialogs->Answer = HLDialogIdNo;
        fModals = std::make_unique<TModalScript>(); // its timer needs the application
    }
    void TearDown() override {
        fModals.reset();
        DesktopLibrary::TearDown();
    }
    // The values written to the user's settings store, for a sweep whose fixture gives that store; 0 when none.
    virtual std::size_t StoredSettings() const { return 0; }
    TSeen Seen(const QWidget& window) {
        QCoreApplication::processEvents();
        TSeen s;
        s.Questions = fDialogs->Shown.size() + fDialogs->Inputs;
        s.Windows = fModals->Opened.size();
        s.Opened = fShellOpen.FOpened.size();
        s.Outputs = fOutputs.Outputs.size();
        s.Stored = StoredSettings();
        s.Changes = RowsFingerprint();
        s.ListEvents = fListEvents;
        if (QClipboard* clipboard = QGuiApplication::clipboard()) s.Clipboard = clipboard->text().toStdString();
        s.Window = window.isVisible() ? Snapshot(window) : std::string("closed");
        s.Popup = QApplication::activePopupWidget() != nullptr; // a menu or palette dropped down
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        return s;
    }
    // A fingerprint of every row of every table, whatever their order, on every kind of database: a row written,
    // added or removed changes it.
    std::size_t RowsFingerprint() {
        if (fTables.empty()) fTables = C()->TableNames();
        std::size_t print = 0;
        for (const std::string& table : fTables) {
            THLADQuery q(C());
            q.SQL = "select * from {id " + table + "}";
            q.Open();
            for (; !q.Eof(); q.Next()) {
                std::size_t row = std::hash<std::string>{}(table);
                for (int i = 0; i < q.FieldCount(); ++i) {
                    const THLDBField& field = q.Fields(i);
                    const std::size_t value = field.IsNull() ? 0x9e3779b9u : std::hash<std::string>{}(field.AsString());
                    row = row * 1099511628211u ^ value;
                }
                print += row; // the rows in any order
            }
        }
        return print;
    }
    // Counts the list's announcements of a read, a change of its rows or of what it shows.
    void Watch(TqdHLListCore& core) {
        const auto count = [this] { ++fListEvents; };
        fWatches.push_back(core.ReadFinished.Connect(count));
        fWatches.push_back(core.DisplayChanged.Connect(count));
        fWatches.push_back(core.VisibilityChanged.Connect(count));
        fWatches.push_back(core.RowsRemoved.Connect(count));
        fWatches.push_back(core.RowsInserted.Connect(count));
        fWatches.push_back(core.LayoutChanged.Connect(count));
        fWatches.push_back(core.LegendRequested.Connect(count));
        fWatches.push_back(core.OpenInWindowRequested.Connect(count));
        fWatches.push_back(core.RowChanged.Connect([this](const THLTreeNode&) { ++fListEvents; }));
        fWatches.push_back(core.DropDownRequested.Connect([this](int) { ++fListEvents; }));
        fWatches.push_back(core.HelpRequested.Connect([this](const std::string&) { ++fListEvents; }));
    }
    // Triggers the action after prepare and says what it was when nothing showed.
    // The windows shown beside the swept one (a dialog opened without waiting for it).
    static std::vector<QPointer<QWidget>> OpenWindows(const QWidget& shown) {
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::allWidgets())
            if (w != &shown && w->isWindow() && w->isVisible() && qobject_cast<QDialog*>(w)) open.emplace_back(w);
        return open;
    }
    // Closes the windows that opened since, as a user closes them before the next entry; true when one did.
    static bool CloseNewWindows(const QWidget& shown, const std::vector<QPointer<QWidget>>& before) {
        bool opened = false;
        for (const QPointer<QWidget>& w : OpenWindows(shown)) {
            if (!w || std::find(before.begin(), before.end(), w) != before.end()) continue;
            opened = true;
            TModalScript::Reject(*w);
            QCoreApplication::processEvents();
        }
        return opened;
    }

    // A bar's button drops its menu down when clicked (or by its arrow): every enabled entry of the menu is
    // triggered too, each after prepare.
    void Trigger(const std::string& window, QWidget& shown, QAction& entry, const std::function<void()>& prepare,
                 std::vector<std::string>& silent, QToolBar* bar = nullptr) {
        const std::string name = window + "|" + entry.text().split('\t').front().remove('&').toStdString();
        prepare();
        // a bar built afresh for the row shows its entry anew: the one the user sees now
        QAction* live = &entry;
        if (bar && !bar->actions().contains(live)) {
            live = nullptr;
            for (QAction* a : bar->actions())
                if (a->text() == entry.text() && a->toolTip() == entry.toolTip()) live = a;
            if (!live) return;
        }
        QAction& action = *live;
        if (!action.isEnabled() || !action.isVisible()) {
            // the entries a user sees greyed, for the verbose list
            if (SweepVerbose() && action.isVisible() && !action.isSeparator() && !action.text().isEmpty())
                std::cout << "  " << name << ": disabled\n";
            return;
        }
        // the chosen one of a group of choices is no command: choosing it again leaves the choice as it is
        if (action.isCheckable() && action.isChecked() && action.actionGroup() && action.actionGroup()->isExclusive())
            return;
        QPointer<QToolButton> button;
        if (auto* placed = qobject_cast<QWidgetAction*>(&action))
            button = qobject_cast<QToolButton*>(placed->defaultWidget());
        else if (bar)
            button = qobject_cast<QToolButton*>(bar->widgetForAction(&action));
        QPointer<QMenu> menu = button ? (button->menu() ? button->menu() : action.menu()) : nullptr;
        if (!menu) button = nullptr;
        const bool dropsDown = button && (button->popupMode() == QToolButton::InstantPopup || action.text().isEmpty());
        ++fTriggered;
        const TSeen before = Seen(shown);
        const std::vector<QPointer<QWidget>> windows = OpenWindows(shown);
        if (dropsDown)
            button->showMenu();
        else
            action.trigger();
        TSeen after = Seen(shown);
        if (CloseNewWindows(shown, windows)) ++after.Windows;
        if (SweepVerbose()) std::cout << "  " << name << ":" << after.Changed(before) << "\n";
        if (after == before && !Exceptions().count(name)) silent.push_back(name);
        if (!button) return;
        if (!dropsDown) {
            prepare();
            button->showMenu();
        }
        if (!button || !menu) return;
        const std::string caption = button->text().remove('&').toStdString();
        WalkMenu(window + "|" + (caption.empty() ? name.substr(window.size() + 1) : caption), shown, *menu, prepare,
                 silent);
    }
    // Every enabled entry of the menu and its sub-menus, each after prepare.
    void WalkMenu(const std::string& window, QWidget& shown, QMenu& menu, const std::function<void()>& prepare,
                  std::vector<std::string>& silent) {
        std::vector<QPointer<QAction>> actions;
        for (QAction* a : menu.actions())
            if (!a->isSeparator()) actions.emplace_back(a);
        for (const QPointer<QAction>& a : actions) {
            if (!a) continue;
            if (a->menu())
                WalkMenu(window, shown, *a->menu(), prepare, silent);
            else
                Trigger(window, shown, *a, prepare, silent);
        }
    }
    // Every enabled entry of the list's toolbars and of its context menu, each after prepare.
    std::vector<std::string> SweepList(const std::string& window, QWidget& shown, TqdHLCustomTree& tree,
                                       const std::function<void()>& prepare) {
        Watch(tree.List());
        std::vector<std::string> silent;
        std::vector<std::pair<QPointer<QAction>, QPointer<QToolBar>>> actions;
        for (QToolBar* bar : {tree.Toolbar(), tree.FilterToolbar()})
            if (bar && bar->isVisible())
                for (QAction* a : bar->actions())
                    if (!a->isSeparator()) actions.emplace_back(a, bar);
        for (const auto& [a, bar] : actions)
            if (a) Trigger(window, shown, *a, prepare, silent, bar);
        prepare();
        // the entries of the context menu by their place, each from a menu opened afresh on the row, as a user
        // opens it again after each entry (an entry changes what the next may do)
        const auto build = [&tree] {
            return std::unique_ptr<QMenu>(tree.BuildMenu(tree.List().BuildContextMenu(-1), nullptr));
        };
        std::vector<std::vector<int>> places;
        std::function<void(QMenu&, std::vector<int>)> collect = [&](QMenu& m, std::vector<int> at) {
            const QList<QAction*> entries = m.actions();
            for (int i = 0; i < entries.size(); ++i) {
                if (entries[i]->isSeparator()) continue;
                std::vector<int> here = at;
                here.push_back(i);
                if (entries[i]->menu())
                    collect(*entries[i]->menu(), here);
                else
                    places.push_back(here);
            }
        };
        collect(*build(), {});
        for (const std::vector<int>& place : places) {
            prepare();
            std::unique_ptr<QMenu> menu = build();
            QMenu* m = menu.get();
            QAction* entry = nullptr;
            for (std::size_t level = 0; m && level < place.size(); ++level) {
                const QList<QAction*> entries = m->actions();
                entry = place[level] < entries.size() ? entries[place[level]] : nullptr;
                m = entry && level + 1 < place.size() ? entry->menu() : nullptr;
            }
            // the row stays as the menu was opened on it
            if (entry && !entry->menu() && !entry->isSeparator())
                Trigger(
                    window, shown, *entry, [] {}, silent);
        }
        return silent;
    }

    // The places among the window's buttons of those a user may click (a radio button already chosen is no
    // command: clicking it leaves the choice as it is); without the lists' own buttons when they are swept on
    // their rows.
    static std::vector<int> ButtonPlaces(const QWidget& window, bool withoutLists) {
        const QList<QAbstractButton*> buttons = window.findChildren<QAbstractButton*>();
        const auto ofList = [withoutLists](const QWidget* w) {
            for (const QWidget* up = w; withoutLists && up; up = up->parentWidget())
                if (qobject_cast<const TqdHLCustomTree*>(up)) return true;
            return false;
        };
        std::vector<int> places;
        // the same for a bar's button of a choice of an exclusive group
        const auto chosen = [](const QAbstractButton* b) {
            if (b->autoExclusive() && b->isChecked()) return true;
            const auto* tool = qobject_cast<const QToolButton*>(b);
            const QAction* a = tool ? tool->defaultAction() : nullptr;
            return a && a->isChecked() && a->actionGroup() && a->actionGroup()->isExclusive();
        };
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isVisible() && buttons[i]->isEnabled() && !chosen(buttons[i]) && !ofList(buttons[i]))
                places.push_back(i);
        return places;
    }
    // Clicks the button at the place among the window's buttons, when it is there and enabled.
    void ClickAt(const std::string& window, QWidget& shown, int place, std::vector<std::string>& silent) {
        const QList<QAbstractButton*> now = shown.findChildren<QAbstractButton*>();
        if (place >= now.size()) return;
        QAbstractButton* b = now[place];
        if (!b->isEnabled() || !b->isVisible()) return;
        Click(window, shown, *b, silent);
    }
    // Every enabled button of the dialog, each clicked in a dialog made afresh (the buttons by their place among
    // the dialog's buttons, the same in every one made); without the lists' own buttons when they are swept on
    // their rows.
    void SweepDialog(const std::string& window, const std::function<std::unique_ptr<QDialog>()>& make,
                     std::vector<std::string>& silent, bool withoutLists = false) {
        std::unique_ptr<QDialog> probe = make();
        ASSERT_TRUE(probe) << window;
        probe->show();
        const std::vector<int> places = ButtonPlaces(*probe, withoutLists);
        probe.reset();
        for (const int place : places) {
            std::unique_ptr<QDialog> form = make();
            form->show();
            ClickAt(window, *form, place, silent);
        }
    }
    // Runs the row's modal opener and works in its window once it shows with its own event loop (no read of its
    // showing still running), then closes it; the windows opened meanwhile are answered by the script. False when
    // no window showed.
    bool InModal(const TSweepRow& row, const std::function<void(QWidget&)>& work) {
        bool worked = false;
        const int level = QThread::currentThread()->loopLevel();
        fModals->HoldNext();
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* held = fModals->Held();
            if (worked || !held || QApplication::activeModalWidget() != held ||
                QThread::currentThread()->loopLevel() != level + 1)
                return;
            worked = true;
            poll.stop();
            if (row.Settle > 0) QTest::qWait(row.Settle);
            work(*held);
            if (held->isVisible()) TModalScript::Reject(*held);
        });
        poll.start();
        row.Modal(*this);
        QCoreApplication::processEvents();
        return worked;
    }
    // Clicks the button as a user clicks it and says what it was when nothing showed.
    void Click(const std::string& window, QWidget& shown, QAbstractButton& b, std::vector<std::string>& silent) {
        ++fTriggered;
        QString caption = b.text().remove('&');
        if (!b.toolTip().isEmpty()) caption += " (" + b.toolTip() + ")";
        if (caption.isEmpty()) caption = b.objectName().isEmpty() ? b.metaObject()->className() : b.objectName();
        const std::string name = window + "|" + caption.toStdString();
        // the button of a line that takes what is typed (a quick entry) gets a line typed in first
        if (auto* line = qobject_cast<QLineEdit*>(b.parentWidget()); line && !line->isReadOnly()) {
            line->window()->activateWindow();
            line->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            line->selectAll();
            QTest::keyClicks(line, "Sweep 2");
        }
        const TSeen before = Seen(shown);
        const std::vector<QPointer<QWidget>> windows = OpenWindows(shown);
        // as a user clicks: some buttons answer the press itself; a box is ticked wherever its caption is
        if (b.isCheckable())
            b.click();
        else
            QTest::mouseClick(&b, Qt::LeftButton);
        TSeen after = Seen(shown);
        if (CloseNewWindows(shown, windows)) ++after.Windows;
        if (SweepVerbose()) std::cout << "  " << name << ":" << after.Changed(before) << "\n";
        if (after == before && !Exceptions().count(name)) silent.push_back(name);
    }

    // Every list of the page, each on its first record row; the lists' bars.
    std::vector<const QToolBar*> SweepTrees(const std::string& name, QWidget& window, QWidget& page,
                                            std::vector<std::string>& silent) {
        std::vector<QPointer<TqdHLCustomTree>> trees;
        if (auto* self = qobject_cast<TqdHLCustomTree*>(&page)) trees.emplace_back(self);
        for (TqdHLCustomTree* tree : page.findChildren<TqdHLCustomTree*>()) trees.emplace_back(tree);
        std::vector<const QToolBar*> listBars;
        for (const QPointer<TqdHLCustomTree>& tree : trees) {
            if (!tree || !tree->isVisible()) continue;
            listBars.push_back(tree->Toolbar());
            listBars.push_back(tree->FilterToolbar());
            const std::string key = FirstRowKey(*tree);
            if (!key.empty()) ++fOnRows;
            const auto onRow = [&] {
                if (key.empty()) return;
                if (!tree->List().Nodes().Find(key)) tree->Read();
                FocusRow(*tree, key);
            };
            for (std::string& s : SweepList(name, window, *tree, onRow)) silent.push_back(std::move(s));
            if (tree) CheckListContext(name, *tree);
            if (tree) {
                onRow();
                CheckColumns(name, *tree);
            }
        }
        return listBars;
    }
    // Every declared column of the list: one its user may not see is neither shown, nor offered by the chooser, nor
    // switched on by it, nor filled in any row; every column's own menu opens; on the first rows, the hand shows
    // only over a cell of a column whose click acts.
    void CheckColumns(const std::string& name, TqdHLCustomTree& tree) {
        TqdHLListCore& core = tree.List();
        const std::string list = name + ": list " + tree.objectName().toStdString() + " (" + core.ClassName + ")";
        std::map<int, bool> offered; // the chooser's entries: column, enabled
        for (const THLMenuItem& group : core.BuildViewsMenu())
            for (const THLMenuItem& item : group.Items)
                if (item.Command == hlcmdToggleColumn) offered[std::stoi(item.String1)] = item.Enabled;
        const auto doing = [](const std::optional<THLMenuItems>& items) {
            return items && std::any_of(items->begin(), items->end(), [](const THLMenuItem& i) {
                       return i.Visible && i.Enabled && !i.IsSeparator() && (i.Command >= 0 || !i.Items.empty());
                   });
        };
        std::vector<const THLTreeNode*> rows;
        for (const THLTreeNode* node : core.Nodes().All())
            if (rows.size() < 6) rows.push_back(node);
        for (std::size_t i = 0; i < core.Columns().size(); ++i) {
            const int c = static_cast<int>(i);
            const std::string column = list + " column " + std::to_string(c) + " '" + core.Columns()[i].Caption + "'";
            if (!core.ColumnAllowed(c)) {
                EXPECT_FALSE(core.Columns()[i].Visible) << column << " is shown to a user who may not see it";
                EXPECT_FALSE(offered.count(c) && offered[c]) << column << " is offered to a user who may not see it";
                core.ExecuteCommand(hlcmdToggleColumn, std::to_string(c));
                EXPECT_FALSE(core.Columns()[i].Visible) << column << " is switched on for a user who may not see it";
                for (const THLTreeNode* node : core.Nodes().All())
                    EXPECT_EQ(node->Value(i), "") << column << " is filled for a user who may not see it";
            }
            std::unique_ptr<QMenu> menu;
            EXPECT_NO_THROW(menu.reset(tree.BuildMenu(core.BuildContextMenu(c), nullptr))) << column;
            for (const THLTreeNode* node : rows) {
                if (core.CellHandCursor(*node, c)) {
                    EXPECT_TRUE(core.Columns()[i].ClickActs || doing(core.CellClickMenu(*node, c)))
                        << column << " shows the hand on row '" << node->Value(0) << "' but a click does nothing";
                }
            }
        }
    }
    // The window's pickers search in the program's context as their window's opener gave it: the program's settings
    // (whether projects are picked by assignment, the workgroups) and a logged-in user.
    void CheckPickerContexts(const std::string& name, const QWidget& window) {
        for (const THLCustomPicker* picker : window.findChildren<const THLCustomPicker*>()) {
            const std::string what = name + ": picker " + picker->objectName().toStdString();
            if (!picker->Context) {
                ADD_FAILURE() << what << " has no context";
                continue;
            }
            EXPECT_EQ(picker->Context->Settings.System, &Sys()) << what << " lacks the program's system settings";
            EXPECT_TRUE(picker->Context->User.LoggedIn()) << what << " acts for nobody";
        }
    }
    // A list acts in the program's context, as its window's opener gave it: the program's system and user
    // settings, a logged-in user and a connection; and after its reads it left none of its look-ups empty.
    void CheckListContext(const std::string& name, TqdHLCustomTree& tree) {
        const TqdHLListCore& core = tree.List();
        const std::string list = name + ": list " + tree.objectName().toStdString() + " (" + core.ClassName + ")";
        const THLDesktopContext* context = core.UsedContext();
        if (!context) {
            ADD_FAILURE() << list << " has no context";
            return;
        }
        EXPECT_EQ(context->Settings.System, &Sys()) << list << " lacks the program's system settings";
        EXPECT_EQ(context->Settings.User, &Settings()) << list << " lacks the program's user settings";
        EXPECT_TRUE(context->User.LoggedIn()) << list << " acts for nobody";
        EXPECT_TRUE(core.Connection || context->Connections.Main) << list << " has no connection";
        if (const IHLListDefinition* definition = core.Definition()) {
            EXPECT_EQ(definition->EmptyLookups(), std::vector<std::string>()) << list << " left look-ups empty";
        }
    }

    // The pages of the workgroups, which show only where the database works in a workgroup mode (SQLite never does).
    static bool WorkgroupPage(const TSweepRow& row) {
        return row.Page == "Arbeitsgruppen" || (row.Window == "Arbeitsgruppe" && row.Page == "Projekte");
    }
    // Sweeps the window of the row: the lists of its page, the list window's own lists, or the dialog's buttons;
    // every list on its first record row. Fails on a window that does not open, on fewer entries than the row's
    // least and on every entry that showed nothing.
    void SweepRow(const TSweepRow& row) {
        SCOPED_TRACE(row.Window + (row.Page.empty() ? std::string() : "|" + row.Page));
        if (WorkgroupPage(row) && Sys().WorkgroupMode == hlwmOff) {
            std::cout << "[ SWEPT    ] " << row.Window << "|" << row.Page << ": not shown without a workgroup mode\n";
            return;
        }
        fTriggered = 0;
        fOnRows = 0;
        std::vector<std::string> silent;
        if (row.Modal) {
            // the window as the program shows it, opened afresh for every button of a dialog
            std::vector<int> places;
            // a dialog's lists first, then each of its buttons in the dialog opened afresh
            const bool opened = InModal(row, [&](QWidget& window) {
                // the buttons by their places as the dialog shows them (the entries of its lists may add more)
                if (row.Page.empty()) places = ButtonPlaces(window, true);
                SweepShown(row, window, silent);
            });
            ASSERT_TRUE(opened) << "the window does not open";
            for (const int place : places)
                InModal(row, [&](QWidget& window) { ClickAt(row.Window, window, place, silent); });
        } else {
            std::unique_ptr<QWidget> probe = row.Open(*this);
            ASSERT_TRUE(probe) << "the window does not open";
            auto* dialog = qobject_cast<QDialog*>(probe.get());
            if (row.Page.empty() && dialog) {
                probe.reset();
                SweepDialog(
                    row.Window,
                    [&]() -> std::unique_ptr<QDialog> {
                        std::unique_ptr<QWidget> w = row.Open(*this);
                        auto* d = qobject_cast<QDialog*>(w.get());
                        if (!d) return nullptr;
                        w.release();
                        return std::unique_ptr<QDialog>(d);
                    },
                    silent, true);
                // and the dialog's lists, in a dialog made afresh
                std::unique_ptr<QWidget> lists = row.Open(*this);
                ASSERT_TRUE(lists) << "the window does not open";
                lists->show();
                QCoreApplication::processEvents();
                SweepTrees(row.Window, *lists, *lists, silent);
            } else {
                probe->resize(std::max(probe->width(), 1100), std::max(probe->height(), 600));
                probe->show();
                SweepShown(row, *probe, silent);
                EXPECT_GT(fTriggered, 0) << "nothing to trigger";
            }
        }
        EXPECT_GE(fTriggered, row.Least);
        std::cout << "[ SWEPT    ] " << row.Window << (row.Page.empty() ? "" : "|" + row.Page) << ": " << fTriggered
                  << " entries, " << fOnRows << " lists on a row\n";
        EXPECT_EQ(silent, std::vector<std::string>());
    }
    // The lists of the row's page (or of the whole window) and the page's own bars and buttons, in the window shown.
    void SweepShown(const TSweepRow& row, QWidget& window, std::vector<std::string>& silent) {
        window.resize(std::max(window.width(), 1100), std::max(window.height(), 600));
        QCoreApplication::processEvents();
        QWidget* page = row.Page.empty() ? &window : ShowPage(window, row.Page);
        ASSERT_NE(page, nullptr) << "the page is not shown; the pages are " << ::testing::PrintToString([&] {
            std::vector<std::string> captions;
            for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
                for (int i = 0; i < tabs->count(); ++i) captions.push_back(tabs->tabText(i).toStdString());
            return captions;
        }());
        const std::string name = row.Page.empty() ? row.Window : row.Window + "|" + row.Page;
        const std::vector<const QToolBar*> listBars = SweepTrees(name, window, *page, silent);
        CheckPickerContexts(name, window);
        // the page's own bars and buttons, beside its lists
        if (!row.Page.empty()) {
            const auto ofList = [&](const QWidget* w) {
                for (const QWidget* up = w; up; up = up->parentWidget())
                    if (std::find(listBars.begin(), listBars.end(), up) != listBars.end() ||
                        qobject_cast<const TqdHLCustomTree*>(up))
                        return true;
                return false;
            };
            // an entry may rebuild the page: what went with it is passed over
            std::vector<std::pair<QPointer<QAction>, QPointer<QToolBar>>> actions;
            for (QToolBar* bar : page->findChildren<QToolBar*>())
                if (bar->isVisible() && !ofList(bar))
                    for (QAction* a : bar->actions())
                        if (!a->isSeparator()) actions.emplace_back(a, bar);
            for (const auto& [a, bar] : actions)
                if (a)
                    Trigger(
                        name, window, *a, [] {}, silent, bar);
            std::vector<QPointer<QAbstractButton>> buttons;
            for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
                if (!ofList(b) && !qobject_cast<QToolBar*>(b->parentWidget())) buttons.emplace_back(b);
            for (const QPointer<QAbstractButton>& b : buttons) {
                if (!b || !b->isVisible() || !b->isEnabled() || (b->autoExclusive() && b->isChecked())) continue;
                Click(name, window, *b, silent);
            }
            EXPECT_GT(fTriggered, 0) << "nothing to trigger on the page";
        }
    }

    std::unique_ptr<TModalScript> fModals;
    std::vector<THLConnection> fWatches;
    std::vector<std::string> fTables; // the tables whose rows RowsFingerprint reads
    int fListEvents = 0;
    int fTriggered = 0;
    int fOnRows = 0;
};

// The sweep of the pages: every module on and a record in each of the lists the pages show.
class SweepOnRecords : public Sweep {
protected:
    void BeforeInstall() override { ModulesOn(); }
    void SetUp() override {
        Sweep::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AddRecords();
    }
};

// The sweep of the work-time windows: Anna records her work time, with vacation requests on, a record in each of the
// lists, her work time and her month of work.
class SweepWorktime : public Sweep {
protected:
    void BeforeInstall() override { RecordWorktime(); }
    void SetUp() override {
        Sweep::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // the vacation requests on; no automatic month-end closing, so that she closes her months herself
        WriteSystem([](TSysConfiguration& s) {
            s.WTVacationRequestActive = true;
            s.WTMonthEndClosingMode = wtmecmOff;
        });
        AddRecords();
        AddWorktimeRecords();
        AddWorkMonthRecords();
    }
};

} // namespace hl::test::library
