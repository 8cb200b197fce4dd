// labels: ui sqlite
// No window of the gallery goes without a sweep: every entry the gallery program lists is a window the sweep goes
// through (by the name its row gives it), or a control, picture, menu or printout, or a window whose reason for
// standing outside the sweep is given below. A new gallery entry fails here until it is placed.
#include "screens/library/widgets/tests/HLDesktopLibrarySweep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace hl::test::library {
namespace {

// The entries the gallery program lists, one a line.
std::vector<std::string> GalleryEntries() {
    // Runs the gallery program through the shell, collects its whole standard output and splits
    // that into lines. Each failure gives an empty list, never a partial one, and the test's check
    // on the number of entries turns that into a failed test.
    std::vector<std::string> names;
    // The variable before the command selects Qt's offscreen platform for the gallery alone, so it
    // needs no display. HL_GALLERY_PATH must be defined as a string literal, since it is joined
    // with its neighbours at compile time; the single quotes keep a path with spaces in one piece.
    // Standard error is dropped, so messages written there do not appear in the test's output.
    FILE* pipe = ::popen("QT_QPA_PLATFORM=offscreen '" HL_GALLERY_PATH "' --list 2>/dev/null", "r");
    // Null means that the pipe or the shell process could not be created. A gallery program that
    // is missing does not show here: the shell itself starts, and ends with a status other than
    // zero, which pclose reports below.
    if (!pipe) return names;
    std::string output;
    // The output is read in blocks of up to 4096 bytes, and the loop ends when fread returns 0. An
    // output of 10000 bytes arrives as 4096, 4096 and 1808. Each append takes the count read, so
    // the buffer needs no terminating zero, and a name cut by the end of a block is whole again in
    // the joined output.
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose waits for the command to end and gives its exit status, or -1 on an error. On
    // anything but 0 the text read so far is thrown away: a gallery that stops halfway through its
    // list must not pass for one with fewer windows.
    if (::pclose(pipe) != 0) return {};
    std::istringstream lines(output);
    // getline removes the line feed and also returns a last line that has none. Empty lines are
    // left out, since an empty name would match no row and no start and so count as an unplaced
    // window.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) names.push_back(line);
    // The names stay in the order of the program's output, and a name listed twice stays twice.
    return names;
}

// The gallery's windows and the sweep's name of each.
const std::map<std::string, std::string>& SweptAs() {
    // The key is the gallery's full entry name, the value the name of a sweep row, spelled exactly
    // as in SweptWindows(). Values with a bar, such as "Kunde|Projekte", stand for a part of a
    // window that has a row of its own. Many entries may share one row: "dialog_timeedit" and
    // "dialog_timeedit_billed" both lead to "Zeiteintrag". Keys must be unique, because a map
    // built from a list keeps one entry for equal keys and drops the others without a message.
    static const std::map<std::string, std::string> windows = {
        // clients and contacts
        {"list_clients", "Kunden"},
        {"clients_list", "Kunden"},
        {"clients_list_alphabet", "Kunden"},
        {"contacts_list", "Kontakte"},
        {"contact_edit", "Kontakt"},
        {"client_edit", "Kunde"},
        {"client_edit_general", "Kunde"},
        {"client_edit_additional", "Kunde"},
        {"client_edit_projects", "Kunde|Projekte"},
        {"client_edit_todos", "Kunde|Aufgaben"},
        {"client_edit_times", "Kunde|Zeiten"},
        {"client_edit_history", "Kunde|Historie"},
        {"client_edit_overview", "Kunde|Übersicht"},
        // time entries
        {"list_timestamps_projects", "Zeitstempel"},
        {"list_timestamps_days", "Zeitstempel"},
        {"list_timestamps_looks", "Zeitstempel"},
        {"list_timestamps_commands", "Zeitstempel"},
        {"list_timestamps_chart", "Zeitstempel"},
        {"dialog_timestamps_viewer", "Projekt|Zeiten"},
        {"dialog_timeedit", "Zeiteintrag"},
        {"dialog_timeedit_billed", "Zeiteintrag"},
        {"dialog_timeedit_running", "Zeiteintrag"},
        {"dialog_timeedit_closed_project", "Zeiteintrag"},
        // tasks
        {"list_tasks_users", "Aufgaben"},
        {"list_tasks_projects", "Aufgaben"},
        {"list_tasks_chart", "Aufgaben"},
        {"dialog_task_richtext", "Aufgabe"},
        {"dialog_task_text", "Aufgabe"},
        {"dialog_task_notes", "Aufgabe"},
        {"dialog_task_attachments", "Aufgabe"},
        {"dialog_task_attachments_preview", "Aufgabe"},
        {"dialog_task_userfields", "Aufgabe"},
        {"dialog_task_clientfilter", "Aufgabe"},
        {"dialog_task_done_locked", "Aufgabe"},
        {"dialog_task_template", "Aufgabe"},
        {"dialog_task_new", "Aufgabe"},
        // sums and analytics
        {"list_sums_projects", "Summen"},
        {"list_sums_users_months", "Summen"},
        {"list_analytics", "Gewinn/Verlust"},
        // projects
        {"list_projects_clients", "Projekte"},
        {"list_projects_states", "Projekte"},
        {"list_projects_priorities", "Projekte"},
        {"dialog_project_general", "Projekt"},
        {"dialog_project_main_general", "Projekt"},
        {"dialog_project_charges", "Projekt"},
        {"dialog_project_notifications", "Projekt"},
        {"dialog_project_userfields", "Projekt"},
        {"dialog_project_telephony", "Projekt"},
        {"dialog_project_charts", "Projekt"},
        {"dialog_project_new_subproject", "Projekt"},
        {"dialog_project_users", "Projekt|Mitarbeiter"},
        {"dialog_project_subprojects", "Projekt|Unterprojekte"},
        {"dialog_project_todos", "Projekt|Aufgaben"},
        {"dialog_project_history", "Projekt|Historie"},
        {"dialog_project_projectitems", "Projekt|Leistungen"},
        {"dialog_project_notes", "Projekt|Notizen"},
        {"dialog_project_documents", "Projekt|Dokumente"},
        {"dialog_project_invoices", "Projekt|Rechnungen"},
        {"dialog_project_quotes", "Projekt|Angebote"},
        {"dialog_project_overview", "Projekt|Übersicht"},
        {"dialog_project_times", "Projekt|Zeiten"},
        // users and workgroups
        {"list_users_workgroups", "Mitarbeiter"},
        {"list_users_plain", "Mitarbeiter"},
        {"dialog_useredit", "Mitarbeiter"},
        {"dialog_useredit_modules", "Mitarbeiter|Zusatzmodule"},
        {"dialog_useredit_projects", "Mitarbeiter|Projekte"},
        {"dialog_useredit_reports", "Mitarbeiter|Reports"},
        {"dialog_useredit_usergroups", "Mitarbeiter|Rechtegruppen"},
        {"dialog_useredit_times", "Mitarbeiter|Erfasste Zeiten"},
        {"dialog_useredit_worktime", "Mitarbeiter|Arbeitszeiterfassung"},
        {"dialog_useredit_vacation", "Mitarbeiter|Urlaubskonto"},
        {"list_usergroups_rights", "Mitarbeiter|Rechtegruppen"},
        {"list_usergroups_members", "Mitarbeiter|Rechtegruppen"},
        {"dialog_workgroupedit", "Arbeitsgruppe"},
        {"dialog_workgroupedit_projects", "Arbeitsgruppe|Projekte"},
        {"list_workgroups", "Arbeitsgruppen"},
        // telephony, history, notes, phrases
        {"list_ctilog_bytype", "Telefonliste"},
        {"list_ctilog_byclient", "Telefonliste"},
        {"list_history", "Historie"},
        {"dialog_note_edit", "Notiz"},
        {"list_notes", "Notizen"},
        {"dialog_textphrase_picker", "Textbausteine"},
        {"list_textphrases", "Textbausteine"},
        // prices, catalogue, project items
        {"list_pricetabledays", "Preisliste|Tages-/ Uhrzeitabhängige Tarife"},
        {"list_pricegrouprates", "Preisliste|Abrechnungssätze"},
        {"dialog_pricetable_new", "Preisliste"},
        {"dialog_pricetable_details", "Preisliste"},
        {"dialog_pricetable_rates", "Preisliste|Abrechnungssätze"},
        {"dialog_pricetable_days", "Preisliste|Tages-/ Uhrzeitabhängige Tarife"},
        {"list_catalogitems", "Leistungsvorlagen"},
        {"list_catalogitems_grouped", "Leistungsvorlagen"},
        {"window_catalogitem_manager", "Leistungsvorlagen"},
        {"dialog_catalogitem_new", "Leistungsvorlage"},
        {"dialog_catalogitem_percent", "Leistungsvorlage"},
        {"dialog_catalogitems_select", "Auswahl Leistungsvorlagen"},
        {"dialog_catalogitems_select_multiple", "Auswahl Leistungsvorlagen"},
        {"list_projectitems", "Projekt|Leistungen"},
        {"list_projectitems_by_project", "Kunde|Leistungen"},
        {"list_projectitems_open_times", "Projekt|Leistungen"},
        {"dialog_projectitem_new", "Leistung"},
        {"dialog_projectitem_edit", "Leistung"},
        // invoices and quotes
        {"list_invoices", "Projekt|Rechnungen"},
        {"list_invoices_byclient", "Kunde|Rechnungen"},
        {"dialog_invoiceedit", "Rechnung"},
        {"dialog_invoiceedit_locked", "Rechnung"},
        {"dialog_invoiceedit_opentimes", "Rechnung"},
        {"dialog_invoiceedit_textafter", "Rechnung"},
        {"dialog_invoiceedit_notes", "Rechnung"},
        {"list_quotes", "Projekt|Angebote"},
        {"list_quotes_bystate", "Kunde|Angebote"},
        {"dialog_quoteedit", "Angebot"},
        {"dialog_quoteedit_locked", "Angebot"},
        {"dialog_invoicereminder", "Zahlungserinnerung"},
        // documents
        {"list_documents", "Dokumente"},
        {"list_documents_preview", "Dokumente"},
        {"dialog_document_new", "Dokument"},
        {"dialog_document_edit", "Dokument"},
        // work time
        {"WTAbsencesTeamMonth", "Mitarbeiter|Urlaubskonto"},
        {"list_wt_daytotals", "Mitarbeiter|Tagessummen"},
        {"list_wt_daytotals_decimal", "Mitarbeiter|Tagessummen"},
        {"dialog_wt_daytotal", "Tagessumme"},
        {"dialog_wt_daytotal_closed", "Tagessumme"},
        {"dialog_wt_fullday", "Nachtrag Kommt/Geht"},
        {"dialog_wt_overtime_new", "Überstunden"},
        {"dialog_wt_overtime_closing", "Überstunden"},
        {"dialog_wt_pair", "Ändern Kommt/Geht"},
        {"dialog_wt_absence", "Urlaubseintrag"},
        {"dialog_wt_vacationrequest", "Urlaubsantrag"},
        {"WTPairsListByDay", "Mitarbeiter|Zeitstempel"},
        {"WTPairsListByEmployee", "Tagessumme|Zeitstempel"},
        {"WTVacationRequestListByState", "Mitarbeiter|Urlaubsanträge"},
        {"list_wt_vacationaccounts", "Mitarbeiter|Urlaubskonto"},
        {"list_wt_employments", "Mitarbeiter|Beschäftigungen"},
        {"list_wt_overtimeaccounts", "Mitarbeiter|Überstundenkonto"},
        {"dialog_wt_config", "Konfiguration Arbeitszeiterfassung"},
        {"dialog_wt_config_settings", "Konfiguration Arbeitszeiterfassung|Systemeinstellungen"},
        {"list_wt_workmodeldays", "Konfiguration Arbeitszeiterfassung|Arbeitszeitmodelle"},
        {"list_wt_workmodelweeks", "Konfiguration Arbeitszeiterfassung|Arbeitszeitmodelle"},
        {"list_wt_holidaycalendars", "Konfiguration Arbeitszeiterfassung|Feiertage"},
        {"list_wt_breaktimerules", "Konfiguration Arbeitszeiterfassung|Pausenregelungen"},
        {"list_wt_overtimerules", "Konfiguration Arbeitszeiterfassung|Überstundenregelungen"},
        {"list_wt_absencetypes", "Konfiguration Arbeitszeiterfassung|Abwesenheitsarten"},
        {"list_wt_companysites", "Konfiguration Arbeitszeiterfassung|Standorte"},
        {"list_wt_departments", "Konfiguration Arbeitszeiterfassung|Abteilungen"},
        {"list_wt_workplaces", "Konfiguration Arbeitszeiterfassung|Arbeitsplätze"},
        {"list_wt_stampcards", "Konfiguration Arbeitszeiterfassung|Stempelkarten"},
        {"dialog_wt_companysiteedit", "Standort"},
        {"dialog_wt_departmentedit", "Abteilung"},
        {"dialog_wt_workplaceedit", "Arbeitsplatz"},
        {"dialog_wt_overtimerule", "Überstundenregelung"},
        {"dialog_wt_breaktimerule", "Pausenregelung"},
        {"dialog_wt_workmodelday", "Tagesmodell"},
        {"dialog_wt_workmodelday_new", "Tagesmodell"},
        {"dialog_wt_workmodelweek", "Wochenmodell"},
        {"dialog_wt_workmodelweek_month", "Wochenmodell"},
        {"dialog_wt_workmodelweek_new", "Wochenmodell"},
        {"dialog_wt_employment", "Beschäftigung"},
        {"dialog_wt_employment_new", "Beschäftigung"},
        {"dialog_wt_overtimeaccount", "Überstundenkonto"},
        {"WTOvertimeListByYear", "Überstundenkonto"},
        {"dialog_wt_vacationaccount_days", "Urlaubskonto"},
        {"dialog_wt_vacationaccount_hours", "Urlaubskonto"},
        {"dialog_timeadd", "Zeiten nachtragen"},
        {"dialog_timeadd_hours_week", "Zeiten nachtragen"},
        {"dialog_timestamp_split", "Zeiteintrag teilen"},
        {"dialog_timestamp_split_running", "Zeiteintrag teilen"},
        {"dialog_history_edit", "Historieneintrag"},
        {"dialog_history_readonly", "Historieneintrag"},
        {"dialog_reminder", "Erinnerung"},
        // the selection dialogs behind the pickers, the export options
        {"picker_dialog_workgroup", "Arbeitsgruppe wählen"},
        {"picker_dialog_contact", "Kontakt wählen"},
        {"picker_dialog_invoice", "Rechnung wählen"},
        {"picker_dialog_user", "Mitarbeiter wählen"},
        {"picker_dialog_client", "Kunde wählen"},
        {"picker_dialog_todo", "Aufgabe wählen"},
        {"dialog_project_picker", "Projekt wählen"},
        {"picker_task_templates", "Aufgabenvorlage wählen"},
        {"dialog_projectitems_select", "Auswahl Leistungsposten"},
        {"dialog_export_options", "Exportoptionen"},
        // the smaller windows
        {"sql_console", "SQL-Konsole"},
        {"sql_console_edit", "SQL-Konsole (bearbeitbar)"},
        {"dialog_projectprogress", "Projektfortschritt"},
        {"dialog_image_crop", "Bild zuschneiden"},
        {"network_users", "Netzwerkbenutzer"},
        {"dialog_useredit_sync", "Mitarbeiter mit Datensynchronisation|Zusatzmodule"},
        {"dialog_projectitem_billing_period", "Leistung aus Abrechnungszeitraum"},
        {"dialog_daterange", "Abrechnungszeitraum"},
        // the imports over the mail store
        {"dialog_mailimport_tasks", "E-Mail-Import Aufgaben"},
        {"dialog_mailimport_documents_client", "E-Mail-Import Dokumente"},
        {"dialog_taskimport", "Aufgabenimport"},
        {"dialog_clientimport_addressbook", "Kundenimport Mailablage"},
        {"picker_mailfolder", "Auswahl Mailordner"},
        {"dialog_mailstore_settings", "Mailablage"},
        // the transfer settings and the e-mail text
        {"dialog_config_ftp", "FTP Einstellungen"},
        {"dialog_config_email_mapi", "E-Mail Einstellungen"},
        {"dialog_config_email_smtp", "E-Mail Einstellungen SMTP"},
        {"dialog_emailtext_edit", "E-Mailtext bearbeiten"},
        {"clients_import_csv", "Kundenimport"},
        {"dialog_scanner_source", "Scannerauswahl"},
        // the windows of a call on the faked line (the call's window before it dials; connected, the same window)
        {"dialog_cti_makecall", "Anrufen"},
        {"dialog_cti_makecall_connected", "Anrufen"},
        {"dialog_cti_callbox_known", "Anruf Kontakt"},
        {"dialog_cti_callbox_project", "Anruf Projekt"},
        {"dialog_cti_callbox_unknown", "Anruf unbekannt"},
        {"dialog_cti_logger", "CTI Logger"},
    };
    // The map is built on the first call and lives until the program ends, so each call returns
    // the same object. The test relies on this when it compares an iterator from one call with the
    // end() of another.
    return windows;
}

// The entries that are no window of their own, by the start of their names, and why.
const std::vector<std::pair<std::string, std::string>>& NoWindows() {
    // The first text is compared with the start of an entry's name, so a short one covers each
    // later entry that begins with it. Keep it as narrow as the group allows: "picker_kinds" and
    // "picker_combos" are given in full, because a plain "picker_" would also take in a new
    // "picker_dialog_" window and the test would no longer ask for its sweep. The second text is
    // the reason, for the reader only; the test does not evaluate it.
    static const std::vector<std::pair<std::string, std::string>> kinds = {
        {"graphics_", "a drawing sample"},
        {"hint_", "a hint control"},
        {"progress", "a progress bar or the progress window of a running job (no command but its cancel)"},
        {"buttons", "a control"},
        {"button_", "a control"},
        {"splitter", "a control"},
        {"labels", "a control"},
        {"label_", "a control"},
        {"wizard_headers", "a control"},
        {"panels", "a control"},
        {"pages_", "a control"},
        {"desktopalert_", "a notification"},
        {"icons_", "a picture table"},
        {"edits", "a control"},
        {"duration_combos", "a control"},
        {"datetime_edits", "a control"},
        {"daterange_", "a control"},
        {"datefilter_combo", "a control"},
        {"listview", "a control"},
        {"treeview", "a control"},
        {"checklist_", "a control"},
        {"colorpicker_", "a control and its palette"},
        {"toolbar_legend", "a control"},
        {"logo_headers", "a control"},
        {"userfields", "a control"},
        {"pickers", "a control"},
        {"picker_kinds", "a control"},
        {"picker_combos", "a control"},
        {"cell_editors", "a control"},
        {"input_", "a control"},
        {"quick_entries", "a control"},
        {"editor_richtext", "a control (swept in the windows that hold it)"},
        {"menu_", "a list's menu (swept with its list)"},
        {"report_", "a printout"},
        {"print_", "a printout"},
        {"chart_", "a chart control"},
        // the edges the sweep fakes
        {"dialog_question", "the product's question: the edge every sweep answers"},
        {"dialog_error_countdown", "the product's question: the edge every sweep answers"},
        {"dialog_confirmation", "the product's question: the edge every sweep answers"},
        {"dialog_commandlinks", "the product's question: the edge every sweep answers"},
        {"dialog_print_", "the printer edge: the outputs' dialogs the sweep fakes"},
        {"dialog_email_report", "the printer edge: the outputs' dialogs the sweep fakes"},
        {"dialog_report_options", "the printer edge: the outputs' dialogs the sweep fakes"},
        {"preview_host", "the printer edge: the outputs' dialogs the sweep fakes"},
        // the programs' own windows
        {"horasync", "a window of the programs around the library (server, database connection, service control)"},
        {"WTAbsenceDayListBy", "a list of the work-time area that no window of the programs shows"},
    };
    // The order of the pairs does not matter, since the test asks only whether some start fits,
    // not which one.
    return kinds;
}

// Checks both directions. Each entry the gallery lists must be found in SweptAs() with a row that
// exists in SweptWindows(), or begin with a start from NoWindows(); and each name in SweptAs()
// must still be listed by the gallery. To place a new window, add its sweep row and its line in
// SweptAs(), or a start with its reason in NoWindows(). It is a plain TEST because it needs no
// database and no library installed.
TEST(SweepGallery, EveryWindowOfTheGalleryHasASweepRow) {
    const std::vector<std::string> entries = GalleryEntries();
    // This has to stop the test: with an empty list the loop below would have nothing to object
    // to, and the last check would report each name in SweptAs() instead of the real cause, a
    // gallery that did not run. The bound is a rough minimum, so it need not change with each new
    // entry.
    ASSERT_GT(entries.size(), 100u) << "the gallery lists its entries";
    // The names are collected rather than reported one by one, so a single run shows all that have
    // to be placed. The two lists call for different work: an unplaced entry is missing from both
    // tables, an unswept one is in SweptAs() but points to a row that does not exist.
    std::vector<std::string> unplaced, unswept;
    for (const std::string& entry : entries) {
        // The exact name is looked up before the starts, so an entry in SweptAs() is judged by its
        // row even if a start would fit it too.
        if (const auto it = SweptAs().find(entry); it != SweptAs().end()) {
            // The message holds both names, for example "list_clients -> Kunden" if no sweep had a
            // row "Kunden". That happens when a row is renamed or removed, or when the value is
            // misspelled in SweptAs().
            if (!SweptWindows().count(it->second)) unswept.push_back(entry + " -> " + it->second);
            // Taken whether or not the row exists, so an unswept entry is reported once and a
            // fitting start cannot excuse the missing row.
            continue;
        }
        bool placed = false;
        // rfind with position 0 can only match at the very beginning, so this tests for a start
        // and not for a text somewhere inside. With "menu_", an entry "menu_tasks" gives 0 and
        // fits, while "list_menu_tasks" gives npos and does not. Once placed is true, the
        // remaining starts are no longer compared.
        for (const auto& [start, why] : NoWindows()) placed = placed || entry.rfind(start, 0) == 0;
        // Reached only by entries that are not in SweptAs(), so a name lands here when neither
        // table knows it.
        if (!placed) unplaced.push_back(entry);
    }
    // Comparing with an empty vector makes a failure print the names themselves. These are EXPECT
    // checks, so the other list and the reverse check below still run after a failure here.
    EXPECT_EQ(unplaced, std::vector<std::string>()) << "gallery windows without a sweep row";
    EXPECT_EQ(unswept, std::vector<std::string>()) << "named for a sweep that has no such row";
    // and no entry named here that the gallery no longer has
    const std::set<std::string> listed(entries.begin(), entries.end());
    // Catches names left behind when the gallery drops or renames an entry. After a rename the old
    // name fails here, and the new one fails above as unplaced unless a start fits it, so the key
    // in SweptAs() has to follow the gallery.
    for (const auto& [entry, row] : SweptAs()) EXPECT_TRUE(listed.count(entry)) << entry;
}

} // namespace
} // namespace hl::test::library
