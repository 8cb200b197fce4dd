// labels: postgres sqlite ui
// The identifier and the object name of every list the record dialogs embed, each dialog made as the program's
// opener makes it: the identifier names the sections of the user parameters that keep the list's columns, widths,
// sorting, filters, views and toolbar layout, so each placement keeps its own, and the same one in every session.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include "screens/invoices/widgets/FormQuoteEdit.h"
#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/users/widgets/FormUserEdit.h"
#include "screens/users/widgets/FormWorkgroupEdit.h"
#include "screens/users/widgets/qdHLTreeUsers.h"
#include "screens/users/widgets/qdHLTreeWorkgroups.h"
#include "screens/worktime/widgets/FormWTDayTotalEdit.h"
#include "screens/worktimemaster/widgets/FormWTConfig.h"

#include <QRegularExpression>
#include <QTabWidget>

#include <sstream>

namespace hl::test::library {
namespace {

std::unique_ptr<QWidget> ClientDialog(Sweep& s) {
    return s.OpenClientDialog();
}
std::unique_ptr<QWidget> ProjectDialog(Sweep& s) {
    return s.OpenProjectDialog(true);
}
// The task by the program's opener of a task, modal.
void TaskDialog(Sweep& s) {
    HLOpenTodoDialog(s.Context(), nullptr, Id(70));
}
std::unique_ptr<QWidget> QuoteDialog(Sweep& s) {
    auto form = std::make_unique<TfrmQuoteEdit>(*s.Connection(), s.Me(), s.Sys());
    form->NewQuote(Id(5), std::string(), Id(6));
    return form;
}
// The work-time settings, as the user dialog's stamp-card button opens them.
void ConfigDialog(Sweep& s) {
    ShowWTConfig(nullptr, -1, s.Connection(), &s.Me(), s.Context());
}
// Today's daily total of Anna's, as the daily totals list opens it.
void DayTotalDialog(Sweep& s) {
    ShowWorktimetotalEdit(nullptr, Id(151), s.Connection(), &s.Me(), s.Context());
}
std::unique_ptr<QWidget> UserDialog(Sweep& s) {
    return HLMakeUserEdit(nullptr, Id(1), "", "", *s.Connection(), HLUsersListDialogsFor(s.Context()));
}
std::unique_ptr<QWidget> WorkgroupDialog(Sweep& s) {
    return HLMakeWorkgroupEdit(nullptr, Id(88), *s.Connection(), s.Context());
}

// A window made afresh and not yet shown, or shown modally by the program's opener.
struct TOpener {
    TOpener(std::unique_ptr<QWidget> (*open)(Sweep&)) : Open(open) {}
    TOpener(void (*modal)(Sweep&)) : Modal(modal) {}
    std::unique_ptr<QWidget> (*Open)(Sweep&) = nullptr;
    void (*Modal)(Sweep&) = nullptr;
};

struct TListPlace {
    const char* Window;
    const char* Page; // empty: the window itself
    TOpener Opener;
    const char* TreeGuid;
    const char* Objectname;
};

const TListPlace kPlaces[] = {
    {"Kunde", "Kontakte", ClientDialog, "{B315869A-F928-4006-829B-3AF3D1524BB9}", "Kontakte/Adressen"},
    {"Kunde", "Notizen", ClientDialog, "{36ED9C39-69A2-4720-B797-FED1EF3C5257}", "Notizen"},
    {"Kunde", "Projekte", ClientDialog, "{F19089F5-6E15-47E6-AFE8-85A8CF1C399A}", "Projekte"},
    {"Kunde", "Aufgaben", ClientDialog, "{4697A027-E275-41C5-881D-605F892E07F5}", "Aufgaben"},
    {"Kunde", "Zeiten", ClientDialog, "{0C9080DB-01A9-4D73-BFEC-BDD6B6DE1E9E}", "Zeitstempel"},
    {"Kunde", "Historie", ClientDialog, "{24661E95-802A-4DAC-97E1-25A10A910888}", "Einträge"},
    {"Kunde", "Dokumente", ClientDialog, "{B39BA291-0EB7-4E95-A21D-5B0F410D3943}", "Dokumente"},
    {"Kunde", "Leistungen", ClientDialog, "{A70CC680-6098-4E9B-ABF8-D65CE502FF9F}", "Projektleistungen"},
    {"Kunde", "Rechnungen", ClientDialog, "{734BB7A8-F9EE-4DAF-89D0-E5D5ADBDF244}", "Rechnungen"},
    {"Kunde", "Angebote", ClientDialog, "{3D4FBA94-ED06-400B-8DE0-796FCEA1031A}", "Angebote"},
    {"Kunde", "Telefonie", ClientDialog, "{448C2732-4BFD-45AE-B9EB-FB8C379EEA5C}", "Anrufe"},
    {"Projekt", "Mitarbeiter", ProjectDialog, "{A00B8E23-1D46-4C08-9265-50BFE9995F5D}", "Mitarbeiter"},
    {"Projekt", "Abrechnung", ProjectDialog, "{4B6280DC-783E-4BEB-9E34-280D775EC958}", "Summen"},
    {"Projekt", "Notizen", ProjectDialog, "{36ED9C39-69A2-4720-B797-FED1EF3C5257}", "Notizen"},
    {"Projekt", "Dokumente", ProjectDialog, "{A8DC41DB-9894-43E5-A458-223695FD49C2}", "Dokumente"},
    {"Projekt", "Unterprojekte", ProjectDialog, "{332183C1-31D7-49F0-820D-B4E9BA840D0A}", "Projekte"},
    {"Projekt", "Aufgaben", ProjectDialog, "{2E355929-1024-45C5-895B-448420CDFA6F}", "Aufgaben"},
    {"Projekt", "Zeiten", ProjectDialog, "{6455ADAF-BA8E-4F3E-9F14-95BA222C8B54}", "Zeitstempel"},
    {"Projekt", "Historie", ProjectDialog, "{8BF10CF6-8D28-4FA6-8669-8BE8F0B7598A}", "Einträge"},
    {"Projekt", "Leistungen", ProjectDialog, "{F712C67E-9A92-4A46-B065-4AF55AB407DE}", "Projektleistungen"},
    {"Projekt", "Rechnungen", ProjectDialog, "{942951C4-1891-46E3-8B53-D1507C7B865D}", "Rechnungen"},
    {"Projekt", "Angebote", ProjectDialog, "{85DA1CC6-0826-4EF8-89E6-999265B750F8}", "Angebote"},
    {"Projekt", "Telefonie", ProjectDialog, "{C316A2A8-6A0E-4A76-B7B3-C820ACBFE44E}", "Anrufe"},
    {"Aufgabe", "Notizen", TaskDialog, "{E4580A89-23CA-4B5B-878D-AE66BA165BBB}", "Notizen"},
    {"Aufgabe", "Anhänge", TaskDialog, "{AD4845C7-7E96-48DC-B8D4-C7F796E05DCD}", "Dokumente"},
    {"Aufgabe", "Zeiten", TaskDialog, "{2270DAEE-30FF-438F-85B5-9A409A65FA33}", "Zeitstempel"},
    {"Angebot", "", QuoteDialog, "{CB1BDFA8-5485-471F-8554-4280E11E4A84}", "Angebotsposten"},
    {"Mitarbeiter", "Rechtegruppen", UserDialog, "{3F50878E-6AF3-4C05-A444-F8F84BF5E41F}", "Rechtegruppen"},
    {"Mitarbeiter", "Erfasste Zeiten", UserDialog, "{519C8B38-A33A-4DE1-B378-D9EDE042F87E}", "Zeitstempel"},
    {"Mitarbeiter", "Projekte", UserDialog, "{DF74F47A-9CD3-45FE-A7D4-07FC7988F7B5}", "Projekte"},
    {"Mitarbeiter", "Tagessummen", UserDialog, "{B3733351-F08B-4B9D-8618-7456EFECB78C}", "Tagessummen"},
    {"Mitarbeiter", "Zeitstempel", UserDialog, "{23C57578-2893-44E3-AD0A-49AAC11CF774}", "Arbeitszeitstempel"},
    {"Mitarbeiter", "Beschäftigungen", UserDialog, "{1CE802F5-2A42-439D-B440-6590FE0A2F04}", "Beschäftigungen"},
    {"Mitarbeiter", "Überstundenkonto", UserDialog, "{3DC7F55D-DE0A-4B6F-9D4F-6ADFF1611CCB}", "Überstundenkonten"},
    {"Mitarbeiter", "Urlaubskonto", UserDialog, "{E751E174-ED06-4EA2-AE37-DEF5E07832FC}", "Urlaubskonten"},
    {"Mitarbeiter", "Urlaubskonto", UserDialog, "{AEBD1E83-4F6C-4890-A731-7D829B0E5769}", "Abwesenheiten"},
    {"Mitarbeiter", "Urlaubsanträge", UserDialog, "{C2630236-EF53-4D3C-9585-ADDB6A74BAF0}", "Urlaubsanträge"},
    {"Konfiguration", "Arbeitszeitmodelle", ConfigDialog, "{906F616B-789E-4FFE-A862-4FB14FF76C9C}",
     "Arbeitszeitmodelle"},
    {"Konfiguration", "Arbeitszeitmodelle", ConfigDialog, "{E5B9BD98-65F5-46F0-A26D-6C0BA32F5BEB}", "Tagesmodelle"},
    {"Konfiguration", "Feiertage", ConfigDialog, "{99EEDF44-EDE9-4923-8959-E5521A398A4F}", "Feiertage"},
    {"Konfiguration", "Pausenregelungen", ConfigDialog, "{50C759AC-9D9D-4686-9C74-227072B5A6F2}", "Regelungen"},
    {"Konfiguration", "Überstundenregelungen", ConfigDialog, "{913EC023-AC64-4475-B8FA-68EF761EE9B6}", "Regelungen"},
    {"Konfiguration", "Abwesenheitsarten", ConfigDialog, "{25537918-2776-4894-993F-78EDC90876F1}", "Abwesenheitsarten"},
    {"Konfiguration", "Standorte", ConfigDialog, "{146CE6F5-FBD7-4300-B3BC-AEB65430D6B1}", "Standorte"},
    {"Konfiguration", "Abteilungen", ConfigDialog, "{79A0E736-51ED-48BC-B867-E5707D2FFEBC}", "Abteilungen"},
    {"Konfiguration", "Arbeitsplätze", ConfigDialog, "{49529687-AF69-4A15-A31E-A39605AE8196}", "Arbeitsplätze"},
    {"Konfiguration", "Stempelkarten", ConfigDialog, "{597FCCDC-4B3B-468C-8399-3E1F68DE1B52}", "Stempelkarten"},
    {"Tagessumme", "Zeitstempel", DayTotalDialog, "{9175F25F-9E61-4DC9-8F86-CB2978010F5B}", "Arbeitszeitstempel"},
    {"Arbeitsgruppe", "Mitarbeiter", WorkgroupDialog, "{6CA577A1-8827-433A-BA81-42AE3490C681}", "Mitarbeiter"},
};

// The pages a workgroup mode shows.
const TListPlace kWorkgroupPlaces[] = {
    {"Projekt", "Arbeitsgruppen", ProjectDialog, "{C523735E-EC54-4CD3-918E-1F6342E29341}", "Arbeitsgruppen"},
    {"Mitarbeiter", "Arbeitsgruppen", UserDialog, "{C523735E-EC54-4CD3-918E-1F6342E29341}", "Arbeitsgruppen"},
    {"Arbeitsgruppe", "Projekte", WorkgroupDialog, "{DF74F47A-9CD3-45FE-A7D4-07FC7988F7B5}", "Projekte"},
};

// What the lists of a page name themselves by, for the message of a miss.
std::string ListsOf(const QWidget& page) {
    std::ostringstream out;
    for (TqdHLCustomTree* tree : page.findChildren<TqdHLCustomTree*>())
        out << " " << tree->List().TreeGUID() << " \"" << tree->List().Objectname << "\"";
    return out.str();
}

// The caption a page shows for the page of the name: some add the count of their records, as in "Zeiten (2) ".
std::string ShownCaption(const QWidget& window, const std::string& page) {
    const QRegularExpression counted(QStringLiteral("^(.*?)( \\(\\d+\\))?\\s*$"));
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) {
            const QString shown = tabs->tabText(i).remove('&');
            if (counted.match(shown).captured(1).toStdString() == page) return shown.toStdString();
        }
    return page;
}

// The list of the identifier on the page, once the page made its lists (some make them when first shown).
TqdHLCustomTree* ListOn(QWidget& page, const std::string& guid) {
    for (int i = 0; i < 100; ++i) {
        for (TqdHLCustomTree* tree : page.findChildren<TqdHLCustomTree*>())
            if (tree->List().TreeGUID() == guid) return tree;
        QTest::qWait(10);
    }
    return nullptr;
}

// Every module on, Anna records her work times with vacation requests on: the dialogs show every page.
class ListIdentifiers : public Sweep {
protected:
    void BeforeInstall() override {
        ModulesOn();
        RecordWorktime();
    }
    void SetUp() override {
        Sweep::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        WriteSystem([](TSysConfiguration& s) {
            s.WTVacationRequestActive = true;
            s.ModuleActiveCTI = true;
        });
        AddRecords();
        AddWorktimeRecords();
        Exec("update users set accessmode = 0 where user_nr = :anna", THLDBParams::Texts({{"anna", Id(1)}}));
        Commit();
    }

    // Each place's window opened afresh, its page shown: a list of the identifier there, with the object name.
    void ExpectPlaces(const TListPlace* begin, const TListPlace* end) {
        for (const TListPlace* it = begin; it != end; ++it) {
            const TListPlace& place = *it;
            SCOPED_TRACE(std::string(place.Window) + "|" + place.Page);
            if (place.Opener.Modal) {
                const TSweepRow row{place.Window, place.Page, {}, 1, place.Opener.Modal};
                EXPECT_TRUE(InModal(row, [&](QWidget& window) { ExpectPlace(window, place); }))
                    << "the window does not open";
                continue;
            }
            const std::unique_ptr<QWidget> window = place.Opener.Open(*this);
            ASSERT_NE(window, nullptr);
            window->show();
            QCoreApplication::processEvents();
            ExpectPlace(*window, place);
            window->close();
        }
    }

private:
    static void ExpectPlace(QWidget& window, const TListPlace& place) {
        QWidget* page = *place.Page ? ShowPage(window, ShownCaption(window, place.Page)) : &window;
        if (!page) {
            ADD_FAILURE() << "the page is not shown";
            return;
        }
        TqdHLCustomTree* list = ListOn(*page, place.TreeGuid);
        if (!list) {
            ADD_FAILURE() << "no list of " << place.TreeGuid << "; the page's lists:" << ListsOf(*page);
            return;
        }
        EXPECT_EQ(list->List().Objectname, place.Objectname);
    }
};

TEST_P(ListIdentifiers, EveryEmbeddedListKeepsItsSettingsUnderItsOwnIdentifierAndName) {
    ExpectPlaces(std::begin(kPlaces), std::end(kPlaces));
}

// A kind of database that keeps a workgroup mode (SQLite keeps none), in the multi-workgroup mode.
class WorkgroupListIdentifiers : public ListIdentifiers {};

TEST_P(WorkgroupListIdentifiers, TheWorkgroupPagesListsKeepTheirIdentifierAndName) {
    ASSERT_TRUE(WriteWorkgroups(hlwmMultiWorkgroup));
    ExpectPlaces(std::begin(kWorkgroupPlaces), std::end(kWorkgroupPlaces));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ListIdentifiers, ::testing::Values(hldbSQLite),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("SQLITE"); });
INSTANTIATE_TEST_SUITE_P(Kinds, WorkgroupListIdentifiers, ::testing::Values(hldbPostgreSQL),
                         [](const ::testing::TestParamInfo<THLDBKind>&) { return std::string("PG"); });

} // namespace
} // namespace hl::test::library
