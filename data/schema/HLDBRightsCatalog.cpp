// The rights catalogue as data: every right with its fixed identifier, German name, group, marks and
// description, and the rights groups with their headings.
#include "data/schema/HLDBRights.h"

#include "core/HLRunTime.h"

#include <string>
#include <unordered_map>

namespace hl {

namespace {

// Holds the user rights as constant tables and answers questions about a right from its
// identifier. The abbreviations below combine into the marks of the kCatalog rows, and rows with
// the same explanation point at one shared text. HLUpdateUserrights walks the table directly
// through HLDBRightsCatalog, while the membership tests go through HasMark and HLDBFindRightDef to
// an index that CatalogIndex builds from the same rows on first use. A changed row therefore
// reaches the database writer and the tests alike; the one identifier that lives outside the table
// is handled in IsVisibilityRight.
constexpr std::uint16_t m0 = 0;
// Rows join these abbreviations with |, which yields an int. Storing that in the 16-bit Marks
// member inside braces compiles because the operands are constants and the value fits, so they
// have to stay constexpr. Example: mA | mW | mM | mY is 1 + 2 + 32 + 128 = 163. A row with m0 is
// still a full right: it is written and found like the others, but every single-mark test answers
// false for it.
constexpr std::uint16_t mA = hlrmAndroid;
// Independent of mA, so neither list can be derived from the other: "Preise sichtbar" carries the
// Android mark without this one, and "Projekt anzeigen" carries this one without the Android mark.
// A right that both clients use needs both marks in its row.
constexpr std::uint16_t mW = hlrmWeb;
// Not the same as a range of group numbers. The rows of groups 26 to 39 carry it, but so does
// "Vorgesetzter sieht seine Mitarbeiter" in group 1, so a test on RightsGroup could not replace
// the mark. A new work-time right needs it set in its own row; nothing adds it from the group.
constexpr std::uint16_t mZ = hlrmWorktime;
// Has a meaning with and without mZ. On a row with mZ, such as "Stempelkarte anlegen", it keeps
// the right outside the module-only set that IsRightOutsideWorktimeModule tests for. On a row
// without mZ, such as "Mitarbeiter anlegen", it has no effect on that test, which is true there
// anyway, and shows up just in IsWorktimeSharedRight.
constexpr std::uint16_t mS = hlrmWorktimeShared;
// Set row by row and never worked out from the name: "Alle Arbeitsgruppen des Unternehmens sehen"
// has no such mark although its name reads like the visibility rights around it. Whoever adds a
// right that decides whose records a user sees has to set the mark explicitly, otherwise
// IsVisibilityRight answers false.
constexpr std::uint16_t mV = hlrmVisibility;
// Marks are not part of what StoreRight compares or writes; it looks at name, description and
// group. Adding or removing this mark, or any other default-group mark, therefore changes no row
// of `rights` and grants or withdraws nothing when HLUpdateUserrights runs. The mark has no
// membership test of its own below and is read through the catalogue rows with THLRightDef::Has.
constexpr std::uint16_t mM = hlrmManagement;
// Not a subset of mM. "Anwendung ansehen" in group 24 carries this mark alone, so the two default
// groups have to be looked up separately. Where both are wanted, the row names both, as "Projekt
// starten" does with mA | mW | mM | mE, which is 1 + 2 + 32 + 64 = 99.
constexpr std::uint16_t mE = hlrmEmployee;
// Also independent of mM: "Updates im Netzwerk einspielen" has mS | mY, which is 8 + 128 = 136,
// and so belongs to this default group but not to the management one. This is the highest mark
// that would still fit into eight bits; the two conditions that follow need the wider type.
constexpr std::uint16_t mY = hlrmSysAdmin;
// Makes HLUpdateUserrights pass over the row unless the global patch level is above 94. At level
// 94 the contingent rights of group 25 and "Projektplaner öffnen" are skipped, at 95 they are
// written. Skipping means no insert and no update; a row that is already stored stays as it is.
// The condition is evaluated by the catalogue writer alone, so HLDBFindRightDef finds these rights
// at any level, and HLUpdateUserright writes one without asking for the level.
constexpr std::uint16_t m95 = hlrmFromLevel95;
// Same mechanism with the limit one lower: at level 93 "Urlaubsantrag prüfen" is skipped, at 94 it
// is written while the m95 rows still wait. That row has mZ | m94, which is 4 + 512 = 516, and
// IsWorktimeRight is true for it at every patch level. A row with both conditions would need both
// to hold, because the writer checks them one after the other.
constexpr std::uint16_t m94 = hlrmFromLevel94;

// Descriptions that several rights share. The first one (employees) is our own wording.
// clang-format off
constexpr std::string_view kDesc01 =
    "Mitarbeiter sind die Benutzer des Horalog. Mit diesen Rechten dürfen Sie Mitarbeiter anlegen, bearbeiten und löschen und festlegen, welche Mitarbeiter Sie sehen.";
// Seven rights of group 1 point here, so one edit changes seven stored descriptions at the next
// catalogue run. Descriptions are handed over at full length, unlike names, which StoreRight first
// cuts to the column's size. A text that the column could not hold complete would never equal the
// stored one, and its rows would be rewritten on every run.
constexpr std::string_view kDesc02 =
    "Arbeitsgruppen / Abteilungen bestehen aus mehreren Mitarbeitern. Im Moment dienen diese Arbeitsgruppen nur der Verwaltung und haben keine Funktion. In Zukunft wird die Ansicht des Horalog auf die Arbeitsgruppe des Mitarbeiters beschränkt.";
// StoreRight compares this text with the stored one byte for byte. A changed umlaut encoding, an
// added space or a different full stop therefore counts as a new description and updates the four
// rights that use it, together with their `lastchange`.
constexpr std::string_view kDesc03 =
    "Über die Rechtegruppen werden die Zugriffe im Horalog geregelt.";
// Shared by the three rights of group 3, and worded for all of them: it names creating, editing
// and deleting in one sentence. A row copies just the pointer and length of the view. The
// characters are those of the string literal, which exists for the whole run, so no row owns or
// frees a text.
constexpr std::string_view kDesc04 =
    "Projekttypen sind die kleinen Grafiken, die Sie im Projektmanager neben dem Projektnamen sehen, wenn ein Projekttyp vergeben wurde. Mit diesem Recht können Sie in der Konfiguration neue Projekttypen anlegen, bearbeiten oder löschen.";
// The wording counts its own users. "Diese drei Rechte" are "Projekt löschen", "Projekt
// bearbeiten" and "Projekt anzeigen", the three rows that point here. Giving the text to a fourth
// row, or taking it from one of the three, makes the sentence untrue for the user. "Projekt
// anlegen (Allgemein)" has its own text for that reason and is not among them.
constexpr std::string_view kDesc05 =
    "Um die Projekteigenschaften eines Projekts zu sehen, zu bearbeiten und ein Projekt zu löschen, benötigen Sie diese drei Rechte.";
// Used by the four rights for single tabs of the evaluation: time stamps, week, month and year.
// The general right "Auswertung ansehen" has a different text because it opens the dialog with all
// tabs. A common description says nothing about common marks: the row for the year lacks mE, while
// the other three have it.
constexpr std::string_view kDesc06 =
    "Möchten Sie den Dialog übersichtlicher gestalten und benötigen einige der angezeigten Reiter nicht, können Sie die Ansicht hier einschränken.";
// Five rights of group 6 use it: creating, deleting and editing entries, and the two that show the
// entries of the whole company or of the assigned work groups. The last two also carry mV. To give
// these visibility rights a wording of their own, change their rows to another text; editing this
// one would alter the other three as well.
constexpr std::string_view kDesc07 =
    "Zusätzlich können Sie mit diesen Rechten die neue Einträge erstellen, bearbeiten und / oder löschen.";
// For the two rights that edit or delete the history entries of other employees. When the table
// `rights` has no description column, the writer leaves the text out of both the comparison and
// the SQL, so a changed wording then causes no update at all. Name and group are still kept in
// line.
constexpr std::string_view kDesc08 =
    "Hiermit können Sie auch die Einträge anderer Mitarbeiter bearbeiten oder löschen.";
// Four rights of group 7 share this text across two kinds of marks. Editing and deleting the tasks
// of others have mW | mM, which is 2 + 32 = 34; the two rights that show all tasks have mW | mV |
// mM | mY, which is 2 + 16 + 32 + 128 = 178. IsVisibilityRight is thus true for the second pair
// and false for the first, despite the same description.
constexpr std::string_view kDesc09 =
    "Sie benötigen dieses Recht um auch die Aufgaben aller anderen Mitarbeiter zu sehen, zu editieren oder zu bearbeiten und löschen.";
// Belongs to the three rights on task categories. They stand in group 7 next to the task rights
// but keep their own marks, mM | mY, which is 32 + 128 = 160, so the Android and web tests are
// false for them while "Aufgaben anlegen" passes both.
constexpr std::string_view kDesc10 =
    "Aufgaben werden in Aufgabenkategorien unterteilt. Dieses Recht erlaubt das neue Erstellen von Aufgabenkategorien, das Bearbeiten und Löschen.";
// For "Daten importieren" and "Daten exportieren" in group 8; "Auswertung exportieren" in group 5
// is a separate right with its own text. The catalogue wins over the table: a description that was
// edited directly in `rights` differs from this one and is overwritten the next time
// HLUpdateUserrights runs.
constexpr std::string_view kDesc11 =
    "Hier geht es grundsätzlich um die Sichtbarkeit der Option Export/Import.";
// For creating, deleting and editing text blocks. The fourth right of group 16, "Textbausteine
// anzeigen", has its own text, since it controls whether the blocks appear at all rather than who
// maintains them. It is also the one in that group that carries mE.
constexpr std::string_view kDesc12 =
    "Textbausteine können in fast allen Textfeldern im Horalog eingesetzt werden. Regeln Sie hier die Verwaltung dieser Textbausteine.";
// For changing and deleting the time stamps of other employees. The rights for a user's own time
// stamps in group 17 have separate rows and separate texts. Both rows here carry mW alone, so they
// are in none of the default-group sets.
constexpr std::string_view kDesc13 =
    "Sie haben das Recht, auch die Zeiten Ihrer Mitarbeiter zu editieren, bzw. zu löschen.";
// For the four basic rights of group 21, whose actions the sentence lists; the archive manager and
// the two wider views have their own texts. A further shared text has to be declared above
// kCatalog too: the table is a constant expression and can use just those constants that are
// already defined at that point.
constexpr std::string_view kDesc14 =
    "Diese Rechte ermöglichen dem Mitarbeiter, Buchungsarchive zu sehen, anzulegen, zu editieren oder zu löschen.";
// clang-format on

// clang-format off
constexpr THLRightDef kCatalog[] = {
    // 1 Mitarbeiterverwaltung
    {"{8E71043A-90D4-441F-861F-88914BFCF9DC}", "Mitarbeiter anlegen", 1, mS, kDesc01},
    {"{8A8496EC-D645-4C02-961E-9C3615C4435E}", "Mitarbeiter löschen", 1, mS, kDesc01},
    {"{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}", "Mitarbeiter bearbeiten", 1, mW | mS, kDesc01},
    {"{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}", "Mitarbeiter anzeigen", 1, mW | mS | mM, kDesc01},
    {"{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}", "Alle Mitarbeiter des Unternehmens sehen", 1, mW | mS | mV | mM, kDesc01},
    {"{85A43101-D60E-4B08-A996-ABC35DB9455E}", "Alle Mitarbeiter der zugewiesenen Arbeitsgruppen sehen", 1, mW | mS | mV, kDesc01},
    {"{0CE26B79-C09D-4AD6-ABF3-45B8D33A41A8}", "Projektleiter/Verantwortlicher sieht alle Mitarbeiter der Projekte unter seiner Verantwortung", 1, mW | mV, {}},
    {"{B1BBCAB7-B373-453E-BB8B-E89444225E91}", "Arbeitsgruppenleiter sieht alle Mitarbeiter seiner verantwortlichen Arbeitsgruppen", 1, mW | mS | mV, {}},
    {"{B9735C0F-372D-41DA-B224-2D7441985E65}", "Vorgesetzter sieht seine Mitarbeiter", 1, mW | mZ | mS | mV, {}},
    {"{1778839B-04CF-4CD6-B60D-4472D30A922A}", "Arbeitsgruppe anlegen", 1, mS, kDesc02},
    {"{29F29149-E094-42A7-8780-AAF06D842F35}", "Arbeitsgruppe löschen", 1, mS, kDesc02},
    {"{A3357743-FB09-4C23-9AE3-2BDCB95985C8}", "Arbeitsgruppe bearbeiten", 1, mS, kDesc02},
    {"{A88A99FD-BA13-4564-8C94-32FA05838451}", "Arbeitsgruppen anzeigen", 1, mS | mM, kDesc02},
    {"{1BA654B7-1691-48B0-85A5-EEA8C6064298}", "Alle Arbeitsgruppen des Unternehmens sehen", 1, mS | mM, kDesc02},
    {"{6CEE49C1-32DE-4987-86F8-4A8E74B1EE38}", "Mitarbeiter zu Arbeitsgruppen zuweisen", 1, mS | mM, kDesc02},
    {"{3876217A-9C7A-4A34-8DA4-77C3EF592173}", "Alle Arbeitsgruppen der zugewiesenen Arbeitsgruppen sehen", 1, mS | mM, kDesc02},
    {"{7FB446B7-5398-485C-AA14-9E400869F210}", "Arbeitsgruppenleiter sieht alle Arbeitsgruppen seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 1, mS | mM, {}},
    {"{56CD31B5-8016-41B4-9FBF-2CAC384840C7}", "Rechtegruppe anlegen", 1, mS, kDesc03},
    {"{CA2BD12C-DD1C-4602-B24A-8D880F3AE631}", "Rechtegruppe löschen", 1, mS, kDesc03},
    {"{E4E46CBF-D592-4A42-B63B-16E5C79C1722}", "Rechtegruppe bearbeiten", 1, mS, kDesc03},
    {"{FF499BC2-B0E7-4003-B1C4-4C7ADD863341}", "Rechtegruppen anzeigen", 1, mS | mM, kDesc03},
    // 2 Projektvorlagen (Deprecated)
    {"{558448F5-5B91-4D88-BE04-5BE96965A331}", "Vorlage anlegen", 2, m0, {}},
    {"{BA5B2E31-8820-4372-BB4C-7973C2C5EFDF}", "Vorlage löschen", 2, m0, {}},
    {"{7D5D814C-8C5F-408B-91E9-EE0D50103058}", "Vorlage bearbeiten", 2, m0, {}},
    // 3 Projekttypen
    {"{DC8902D0-F5AF-4BF1-A755-B6DEC2177576}", "Projekttyp anlegen", 3, mM, kDesc04},
    {"{A71F6F7C-3F12-4DCF-9F10-9786F312227B}", "Projekttyp löschen", 3, mM, kDesc04},
    {"{5A9016EF-F93B-4CBF-BDB2-36E1A87509D3}", "Projekttyp bearbeiten", 3, m0, kDesc04},
    // 4 Projekte
    {"{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}", "Projekt anlegen (Allgemein)", 4, mA | mW | mM | mY, "Mit diesem Recht dürfen Sie alle Arten von Projekten anlegen (Hauptprojekte und Unterprojekte)."},
    {"{33F1480F-C719-4B2E-B0BA-D236B5F18099}", "Projekt löschen", 4, mA | mW | mM | mY, kDesc05},
    {"{529C4168-02E3-416A-A780-1DFD32E205EF}", "Projekt bearbeiten", 4, mA | mW | mM | mY, kDesc05},
    {"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}", "Projekt anzeigen", 4, mW, kDesc05},
    {"{49D76834-FEAC-4C90-96CB-2367EE07DAEA}", "Projekt anlegen (Hauptprojekt)", 4, mW | mM | mY, "Mit diesem Recht dürfen Sie Hauptprojekte anlegen."},
    {"{1C2713CF-49D7-47DD-9640-107BC475D322}", "Projekt anlegen (Unterprojekt)", 4, mW | mM | mY, "Mit diesem Recht dürfen Sie Unterprojekte anlegen."},
    {"{8C950C8C-45A5-4147-8BCE-88F3D30EC01F}", "Projektliste drucken", 4, mW, {}},
    {"{DA884D14-7A3B-4BDA-8B00-7C6476CCD6A4}", "Projektstatus ändern", 4, mA | mW | mM | mE | mY, "Hier geht es um die Status: Aktiv, Abgeschlossen, Abgerechnet usw. Die Mitarbeiter, die Projekte abschließen oder abrechnen, sollten dieses Recht besitzen."},
    {"{B3190A36-63C7-4138-82E4-71CA5A22DB75}", "Projektfortschritt ändern", 4, mA | mW | mM | mE | mY, "Hiermit können Sie den Projektfortschritt(%) ändern."},
    {"{27B5CB3F-DB12-49BF-AFF2-F3DE003D4582}", "Projekte anderer Mitarbeiter löschen", 4, m0, "Hiermit dürfen Sie auch Projekte löschen, die Sie nicht selbst angelegt haben."},
    {"{3988DBFA-3F19-4C17-BCA6-5C07B83F4390}", "Projektverantwortlichen zuweisen", 4, m0, "Im Projektteam sollte ein Projektverantwortlicher hinterlegt sein. Damit wissen Sie sofort wen Sie bei Fragen ansprechen müssen. Mit diesem Recht dürfen sie diesen Projektverantwortlichen festlegen."},
    {"{EEF62FA1-5F52-47E1-87C8-D526F8C6853F}", "Projektreports per E-Mail senden", 4, m0, "Die Projektlisten können Sie bei Bedarf auch per E-Mail versenden."},
    {"{A9004838-EE23-43AE-B7CD-61AA84498B9C}", "Projekte archivieren", 4, m0, "Ist ein Projekt abgeschlossen und soll nicht mehr im Projektmanager auftauchen, sollte es archiviert werden. In manchen Unternehmen sollte dies nur von bestimmten Personen durchgeführt werden."},
    {"{668C9F02-7DBD-4052-A27A-417E24EFC9E5}", "Projekte rückwirkend starten", 4, m0, "Damit lassen sich Projekte rückwirkend starten. Sie haben z.B. vergessen ein Projekt umzuschalten und merken dies erst nach 10 Minuten. Dann können Sie das nächste Projekt rückwirkend durch drücken der Strg Taste starten."},
    {"{5B59481E-2FCB-4EDC-8998-5D07F4C59EDA}", "Gesamtsummen für Teamprojekte anzeigen", 4, mM | mE, "Erlaubt das ansehen der Projektgesamtsumme im Team (Aller Mitarbeiter)."},
    {"{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}", "Projekt starten", 4, mA | mW | mM | mE, "Erlaubt das Starten von Projekten. In manchen Fällen wird niemals ein Projekt gestartet. Z.B. wenn der Horalog nur als Verwaltungstool genutzt wird."},
    {"{51C5FE95-DDEE-4BA6-AD37-900AC81F00F8}", "Projekt zu Mitarbeiter zuweisen", 4, mW | mM, "Erlaubt das Zuweisen von Projekten zu Mitarbeitern. Nur die zugewiesenen Mitarbeiter sehen das entsprechende Projekt in Ihrem Projektmanager."},
    {"{E4481336-5FDE-4E8C-A639-63B3DB66643F}", "Projektzeitschätzungen sehen", 4, mA | mW | mM | mE | mY, {}},
    {"{DC2B8B40-AFFB-46CD-82B6-DE6998B6DD81}", "Text der Projektstatus ändern", 4, m0, {}},
    {"{AAAEBFC1-A35B-4AD0-8575-0434439FF0A9}", "Projektmanager öffnen", 4, mM | mE | mY, {}},
    {"{41A57DF1-F1C4-492D-AE43-32B7F0519150}", "Projekte zu Arbeitsgruppen zuordnen", 4, mW | mM, "Erlaubt das Zuweisen von Projekten zu Arbeitsgruppen"},
    {"{A7668ECE-1613-4022-9A9C-0018AC108697}", "Alle Projekte des Unternehmens sehen", 4, mW | mV | mM | mY, {}},
    {"{725BEECE-DEFB-46E0-B765-1A60898389C9}", "Alle Projekte der zugewiesenen Arbeitsgruppen sehen", 4, mW | mV | mM | mY, {}},
    {"{B7D5D86C-64EE-495B-B3C9-06225AC2C998}", "Projektleiter/Verantwortlicher sieht alle Projekte unter seiner Verantwortung", 4, mW | mV, {}},
    {"{3C702241-D40E-49C0-808C-06E535AC7110}", "Arbeitsgruppenleiter sieht Projekte seiner Mitarbeiter arbeitsgruppenübergreifend", 4, mW | mV, {}},
    {"{B3F945EF-B288-410B-97D6-41E850E7185B}", "Arbeitsgruppenleiter sieht Mitarbeiter seiner Projekte arbeitsgruppenübergreifend", 4, mW | mV, {}},
    // 5 Auswertung
    {"{509E215F-CE3B-40BE-9A21-9C5433B56F6C}", "Auswertung ansehen", 5, mA | mW | mM | mE, "Auswertungsdialog öffnen (Alle Reiter)."},
    {"{BB731869-571D-4903-879C-A4F3EB2E60EE}", "Auswertung ansehen Zeitstempel", 5, mA | mW | mM | mE, kDesc06},
    {"{AE95E823-5F1F-4A3F-AADF-62BC43CC3109}", "Auswertung ansehen Woche", 5, mA | mW | mM | mE, kDesc06},
    {"{B45A119F-5F08-4DB7-B0AD-E6F78BE2889E}", "Auswertung ansehen Monat", 5, mA | mW | mM | mE, kDesc06},
    {"{EF923F0B-7B81-4639-89AE-182FC2354071}", "Auswertung ansehen Jahr", 5, mA | mW | mM, kDesc06},
    {"{860D9E51-AB62-4645-9143-F85780FE2761}", "Auswertung drucken", 5, mA | mW | mM | mE, {}},
    {"{D196094B-6174-4D60-A298-2E65EFECFC51}", "Auswertung exportieren", 5, mW | mM, "Damit können Sie die angezeigten Daten in der Auswertung nach .csv oder Excel exportieren."},
    {"{2E62EC2D-F759-42F9-9EE1-E23C58DBDFD4}", "Externe Reports drucken (HLReport)", 5, mS, "Es gibt für den Horalog das Zusatzmodul HLReport. Damit können Sie Reports für den Horalog selbst erstellen und im Horalog zur Auswahl geben. Dieses Recht erlaubt das Drucken dieser Reports."},
    // 6 Historie
    {"{6FB29001-9BFA-49FD-ADF8-83964DCA798F}", "Historie anlegen", 6, mM, kDesc07},
    {"{01BCA05A-2B01-4998-BF96-44F617B6FE07}", "Historie löschen", 6, mM, kDesc07},
    {"{0D4AAD32-8D8A-44E6-8573-A77F61AF54DF}", "Historie bearbeiten", 6, mM, kDesc07},
    {"{97454784-78A0-45E1-9337-8AB95575CBEE}", "Historie anzeigen", 6, mM, "Hiermit bekommen Sie das generelle Recht die Tätigkeitshistorie in Ihrem Horalog einzublenden."},
    {"{43AAED9C-AAC5-4468-868A-4B2A6059D1B7}", "Historie anderer Mitarbeiter sehen", 6, m0, "Manchmal ist es nötig auch die Einträge der Kollegen in der Tätigkeitshistorie anzuzeigen. Dieses Recht zeigt einen Knopf zum Anzeigen der Tätigkeiten aller Mitarbeiter in der Historie an."},
    {"{BF5EF980-405D-4E80-82E0-ADA560CF4588}", "Historie anderer Mitarbeiter bearbeiten", 6, mM, kDesc08},
    {"{20F6C897-65CC-4265-A635-2D0944D37EAA}", "Historie anderer Mitarbeiter löschen", 6, mM, kDesc08},
    {"{0E136049-3DE1-4A55-9620-85F382C630C5}", "Alle Einträge des Unternehmens sehen", 6, mV | mM | mY, kDesc07},
    {"{92432E24-A7C0-494E-A4FC-0BEBC02BD9A2}", "Alle Einträge der zugewiesenen Arbeitsgruppen sehen", 6, mV | mM | mY, kDesc07},
    {"{CA50A37B-8946-4501-B5F5-CCE8D06ECF8C}", "Projektleiter/Verantwortlicher sieht alle Einträge seiner Projektmitarbeiter", 6, mV, {}},
    {"{13988413-BFEA-465D-B096-648442C172E4}", "Arbeitsgruppenleiter sieht alle Einträge seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 6, mV, {}},
    // 7 Aufgaben
    {"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}", "Aufgaben anlegen", 7, mA | mW | mM, {}},
    {"{AE95B9F5-EA9B-44A7-8998-D1EF1B3B9E29}", "Aufgaben löschen", 7, mA | mW | mM, {}},
    {"{A4567FFD-A97F-45D0-BECC-D43F41DA884F}", "Aufgaben bearbeiten", 7, mA | mW | mM, {}},
    {"{E5573A42-083E-4E4E-9ACA-2C1F97982384}", "Aufgaben ansehen", 7, mW | mM, {}},
    {"{D4CC0818-C202-4946-B8BD-FCF4AF17DE0D}", "Aufgabe an anderen Mitarbeiter senden", 7, mW | mM, "Vergeben Sie eine Aufgabe an einen anderen Mitarbeiter zu Bearbeitung."},
    {"{F6A37531-4358-47B8-A39D-5016D23046C8}", "Aufgaben anderer Mitarbeiter bearbeiten", 7, mW | mM, kDesc09},
    {"{2B0A3D2E-C8D3-4779-87E4-97DED5D02907}", "Aufgaben anderer Mitarbeiter löschen", 7, mW | mM, kDesc09},
    {"{052B2DB3-1DF5-46E9-B0A4-433D40F6A1A9}", "Aufgaben im allgemeinen Aufgabenpool sehen", 7, mW | mM, "Der Allgemeine Aufgabenpool beinhaltet Aufgaben, die keinem Mitarbeiter spezifisch zugeordnet wurden. Jeder Mitarbeiter kann sich daraus bedienen."},
    {"{72BEDA31-EDC3-41E6-B72E-536B93BBA6EA}", "Aufgabenverwaltung öffnen", 7, mM, "Die Aufgabenverwaltung ist eine projektübergreifende Ansicht der Aufgaben. Hier werden alle erstellten Aufgaben gelistet."},
    {"{D3CD1C8E-1412-4716-867E-55CB1BFF8D07}", "Aufgabenkategorie anlegen", 7, mM | mY, kDesc10},
    {"{F1ACD3A0-5E4F-4C5C-8B3B-B82E2B62F9C9}", "Aufgabenkategorie löschen", 7, mM | mY, kDesc10},
    {"{C0E96CBE-D9D5-4B54-9297-D3EF98A1EA1A}", "Aufgabenkategorie bearbeiten", 7, mM | mY, kDesc10},
    {"{503FA8A4-3F72-4405-8B7E-94D843537C08}", "Aufgaben starten", 7, mA | mW | mM, "Starten Sie die Zeiterfassung für eine Aufgabe. Sollten Sie niemals Zeiten auf Aufgaben buchen, sollten Sie dieses Recht entnehmen, um sicherzustellen, dass dies nicht versehentlich passiert."},
    {"{2C3C4DAB-6163-4A64-86AE-3B1028E1991B}", "Text der Aufgabenstatus ändern", 7, m0, {}},
    {"{FF458781-83B3-48EB-9E93-B6057BE6A808}", "Alle Aufgaben des Unternehmens sehen", 7, mW | mV | mM | mY, kDesc09},
    {"{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}", "Alle Aufgaben der zugewiesenen Arbeitsgruppen sehen", 7, mW | mV | mM | mY, kDesc09},
    {"{CF9D0FC8-2AB6-40F1-806D-2EE29AF2C02D}", "Projektleiter/Verantwortlicher sieht alle Aufgaben seiner Projektmitarbeiter", 7, mW | mV, {}},
    {"{6EF89218-D098-47B6-8271-E4C0ADCC9F53}", "Arbeitsgruppenleiter sieht alle Aufgaben seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 7, mW | mV, {}},
    {"{95DEC90E-D490-43FF-885A-68C0E677E6B4}", "Arbeitsgruppenleiter sieht alle Aufgaben seiner Arbeitsgruppenprojekte arbeitsgruppenübergreifend", 7, mW | mV, {}},
    {"{72A0733D-18DB-4B80-8751-796C6CEC2360}", "Aufgabenvorlage anlegen", 7, mM, "Aufgabenvorlagen sind Aufgabenpakete die als Vorlage für Projekte dienen. So brauchen Sie nicht zu jedem Projekt die selben Aufgaben anlegen. Um die Übersicht zu wahren, sollten Sie allerdings Mitarbeiter bestimmten, die diese Pakete, bzw. die Vorlagen erstellen dürfen."},
    {"{1F46ACBC-C965-49E5-BD69-8DD504923B6E}", "Aufgabenvorlage löschen", 7, mM, {}},
    {"{95F3F31C-8C05-4EA6-9A2E-F7ED5BD4E063}", "Aufgabenvorlage bearbeiten", 7, mM, {}},
    {"{84E54D02-2C5F-4B8C-9103-F19CC57CBFC4}", "Alle Aufgabenvorlagen des Unternehmens sehen", 7, m0, {}},
    // 8 Allgemein
    {"{F7B986BC-D895-4AE2-8263-BE474081947A}", "Konfiguration bearbeiten", 8, mW | mS | mM | mE | mY, "Es können die Grundeinstellungen des Benutzers verändert werden."},
    {"{9F36C910-E898-48F1-8394-0FD0E30939DE}", "Konfiguration bearbeiten \"SYSTEM\"", 8, mS | mM | mY, "Es können die Systemeinstellungen verändert werden."},
    {"{8B7AFA24-5663-45A9-ACDA-2B0898DBE6E3}", "Konfiguration bearbeiten \"ERWEITERT\"", 8, mS | mM | mY, "Es können die Erweiterteneinstellungen des Benutzers verändert werden."},
    {"{084168FD-9BE3-4138-B8CF-E8C984B9F658}", "Preise sichtbar", 8, mA | mM, "Über dieses Recht regeln Sie die Sichtbarkeit der Preise. Sowohl interne als aus externe Preise, Preis pro Einheit. Im ganzen System sind ohne dieses Recht keine Preise sichtbar."},
    {"{C4745CB9-2539-4847-BDB0-518F444C3A2E}", "Zeitsummen (Dauer) sichtbar", 8, mW | mM | mE | mY, "Über dieses Recht regeln Sie ob bei Projekten und Aufgaben die Zeitsummen (Dauer) angezeigt werden."},
    {"{831AEEE5-7444-45F9-87B5-ED93142A685E}", "Datensicherung anlegen", 8, mS, "Datensicherungen sollten nur von einem einzelnen Mitarbeiter in regelmäßigen Abständen erstellt werden."},
    {"{606FFA9D-525A-4CDD-BC11-E5B954DD1629}", "Druckvorlagen ändern", 8, mS, "Druckvorlagen sollten Sie nur von einem einzelnen Mitarbeiter erstellen lassen"},
    {"{3ACF3DDD-27B1-42FD-82A5-6BF984C4A0DD}", "Updateprüfung im Internet erlauben", 8, mS, "Der Mitarbeiter bekommt einen Menüpunkt \"Auf Updates prüfen\" im Projektmanager."},
    {"{04C6A671-F96E-4401-878A-62181C3A1D22}", "Updates im Netzwerk einspielen", 8, mS | mY, "Der Mitarbeiter hat das Recht auch Updates im Firmennetzwerk einzuspielen. Nur Administratoren mit nötigen Rechten zum Update der Tabellenstruktur auf einem MySQL oder MS-SQL Server sollten Update Rechte besitzen."},
    {"{A02E7A1D-7590-4A87-9337-46B4EB130E87}", "Daten importieren", 8, mA | mW | mS, kDesc11},
    {"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}", "Daten exportieren", 8, mA | mW | mS, kDesc11},
    {"{516215F3-4E73-415F-BD26-C73F8DBF5C31}", "Systemmeldungen erhalten", 8, mS, "Systemmeldungen, wie z.B. eine Updatebenachrichtigungen. Dieses Rechte sollte nur eine Person im System besitzen."},
    {"{D78E991C-EF6E-441E-A0A7-6FA670AC7E1D}", "Mitarbeiter anonymisieren", 8, m0, "Alle mitarbeiterbezogenen Daten werden unkenntlich gemacht, damit kein Bezug zum Mitarbeiter hergestellt werden kann. Dies wird z.B. von manchen Betriebsräten gefordert, damit kein leistungsbezogener Vergleich zwischen den Mitarbeitern vorgenommen werden kann."},
    {"{4AFD436E-0D99-4ECC-AFCA-E3430EFA01C9}", "Startseite öffnen", 8, mS | mM | mE, {}},
    {"{834936B1-AF85-48F2-BAC2-A220D66339AF}", "Projektstart-Zentrale öffnen", 8, mM | mE, {}},
    {"{B3C1CAFF-338B-49EF-932C-15742B3B4252}", "Projektplaner öffnen", 8, m95, {}},
    {"{62EDCA4C-24FB-4A36-9B4A-7CE26A926453}", "Benutzerdefinierte Felder erstellen", 8, m0, "In den Kunden- und Projekteigenschaften können benutzerdefinierte Felder erstellt werden, die Ihnen zur Auswertung oder zur reinen Information dienen können."},
    // 9 Dokumente
    {"{79DD45DE-D874-42AB-A79B-6DBAC60FBFCA}", "Dokumente anlegen", 9, mW | mM, {}},
    {"{E616F2CA-8141-45A1-A831-E1F1A3368A8F}", "Dokumente löschen", 9, mW | mM, {}},
    {"{D40E1CB3-EF39-447C-AC39-C57903E91F0C}", "Dokumente bearbeiten", 9, mW | mM, {}},
    {"{A9629BF8-3AEA-477A-A5A3-9D155CEA5080}", "Dokumente anzeigen", 9, mW | mM, {}},
    {"{BF123BC3-AC28-4293-BCDD-01412E5FA8E4}", "Dokumentenverwaltung öffnen", 9, mM, "Manchmal sollte die Verwaltung der Dokumenten nur von einzelnen Personen getätigt werden. Hier können Sie den Zugriff auf die Verwaltung einschränken."},
    {"{8B882701-EC97-4805-AE33-B39F1378F8A5}", "Dokumentenverwaltungskonfiguration ändern", 9, m0, "In der Konfiguration können Sie die Sicherheitsstufe des Dokument sowie die erlaubten Dokumentenänderungen einstellen. Hier handelt es sich um den Reiter \"Dokumentenverwaltung\" in der Konfiguration."},
    {"{0194DF1F-BA97-4C01-9722-DB2376273490}", "Alle Dokumente der zugewiesenen Arbeitsgruppen sehen", 9, mW | mV | mM | mY, {}},
    {"{6F77FC85-5A21-4110-BBB5-EF58806FC355}", "Alle Dokumente des Unternehmens sehen", 9, mW | mV | mM | mY, {}},
    {"{78CF49B5-64D7-4E94-8746-E5F1F3D02887}", "Projektleiter/Verantwortlicher sieht alle Dokumente seiner Projekte", 9, mW | mV, {}},
    {"{BD9B8905-D35D-415D-B82A-E4BA1CE8ADBB}", "Arbeitsgruppenleiter sieht alle Dokumente seiner Arbeitsgruppenprojekte arbeitsgruppenübergreifend", 9, mW | mV, {}},
    {"{8D519971-A853-4EB6-8305-40AE0BD5D594}", "Dokumentenordner bearbeiten", 9, m0, {}},
    {"{E049C6BA-4688-419F-842E-6D0B0D7EF5BD}", "Dokumentenordner anlegen", 9, m0, {}},
    {"{65797719-8B27-440C-9DFC-4FDE7D1AFF3B}", "Dokumentenordner löschen", 9, m0, {}},
    // 10 Kunden
    {"{A894C07D-2741-4709-9FBE-A256DFC8F11E}", "Kunde anlegen", 10, mA | mW | mM | mY, {}},
    {"{6454AEBD-656C-4E3E-A230-A1E41D594112}", "Kunde löschen", 10, mA | mW | mM | mY, {}},
    {"{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}", "Kunde bearbeiten", 10, mA | mW | mM | mY, {}},
    {"{8E8B55ED-2E21-4C03-923D-ADF737765737}", "Kunden anzeigen", 10, mA | mW | mM | mY, {}},
    {"{3421DEE2-2E66-4490-8FB3-F7D9C25BF93B}", "Kundenverwaltung öffnen", 10, mM | mY, "Die Kundenverwaltung kann geöffnet werden, es sind aber nur die Kunden sichtbar, deren Projekte dem Mitarbeiter zugewiesen sind."},
    {"{31A98B88-D103-412C-AEFE-CF38DC60BE07}", "Kunde in Kundenverwaltung auch sichtbar wenn kein Projekt zu Mitarbeiter zugewiesen", 10, mA | mW, "Die Kundenverwaltung kann geöffnet werden und der Mitarbeiter kann alle Kunden sehen."},
    {"{7295AB51-6E7F-4475-9530-99D830C8A10F}", "Alle Kunden des Unternehmens sehen", 10, mW | mV | mM | mY, {}},
    {"{D623E27E-5BA6-47FD-9F90-BAB956B26858}", "Alle Kunden der zugewiesenen Arbeitsgruppen sehen", 10, mW | mV | mM | mY, {}},
    {"{F58285A4-BA16-475F-AB83-10CE1E652536}", "Projektleiter/Verantwortlicher sieht alle Kunden der Projekte unter seiner Verantwortung", 10, mW | mV, {}},
    {"{3C6B063F-DBB3-47B4-A92A-21BCD1980743}", "Arbeitsgruppenleiter sieht alle Kunden seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 10, mW | mV, {}},
    {"{708CF960-F7DD-45EF-BD7F-861090A912F0}", "Arbeitsgruppenleiter sieht alle Kunden seiner Arbeitsgruppenprojekte arbeitsgruppenübergreifend", 10, mW | mV, {}},
    {"{6D541D32-938C-448D-BB48-2DD2D7C67B47}", "Kontakt anlegen", 10, mW, {}},
    {"{54EE44FC-3093-47D4-9E89-374D2523223A}", "Kontakt löschen", 10, mW, {}},
    {"{6F1D8B94-3D5B-46C1-9944-C18D6EB9EAC9}", "Kontakt bearbeiten", 10, mW, {}},
    {"{57D6299B-A147-4192-ACDC-4BDCA7DA8BD7}", "Kontakte anzeigen", 10, mW, {}},
    {"{309E4A21-4CF9-4AFD-A987-78927DFB8A10}", "Personenbezogene Daten sehen", 10, m0, {}},
    // 11 Notizen
    {"{87007CB1-302F-4505-9241-C16A685F6058}", "Notiz erstellen", 11, mW | mM, {}},
    {"{071339B4-EE19-4C70-9A8B-DF280B0F4571}", "Notiz löschen", 11, mW | mM, {}},
    {"{AFA8E00F-D449-4F42-A8B0-4B9592173460}", "Notizen bearbeiten", 11, mW | mM, {}},
    {"{16B24BD3-6ED8-4CD0-9506-3814899C834E}", "Notizen anzeigen", 11, mW | mM, "Zu jedem Kunden können Notizen erfasst werden. Hier können Sie festlegen, ob diese für den Mitarbeiter sichtbar sind."},
    {"{30B35779-E7FF-4E6E-AE42-F893521E2511}", "Alle Notizen des Unternehmens sehen", 11, mW | mV | mM, {}},
    {"{0905586A-E968-49CE-96F7-BD97DC6E3C44}", "Alle Notizen der zugewiesenen Arbeitsgruppen sehen", 11, mW | mV | mM, {}},
    {"{C98899B0-FE74-486D-865A-23335F62A311}", "Projektleiter/Verantwortlicher sieht alle Notizen seiner Projektmitarbeiter", 11, mW | mV, {}},
    {"{9A3B3767-D8EA-4B72-9D47-6BD4C9EF18BE}", "Arbeitsgruppenleiter sieht alle Notizen seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 11, mW | mV, {}},
    {"{D9970138-EB61-4684-88FF-DB4A877A4411}", "Arbeitsgruppenleiter sieht alle Notizen seiner Arbeitsgruppenprojekte arbeitsgruppenübergreifend", 11, mW | mV, {}},
    {"{12910D94-E70E-4CB8-91A9-455B41E808B1}", "Notizkategorie anlegen", 11, mM, {}},
    {"{473EE15F-CA44-4C7F-A0F4-D51AADE1100F}", "Notizkategorie löschen", 11, mM, {}},
    {"{9C3D976B-16C5-4BF6-A190-B1CB4EB862BA}", "Notizkategorie bearbeiten", 11, mM, {}},
    // 12 Faktura
    {"{F56D2CEC-E276-4D82-9220-5E126BED9863}", "Rechnung anlegen", 12, m0, {}},
    {"{47E08F7B-3DEE-41B4-B275-705919828F34}", "Rechnung löschen", 12, m0, {}},
    {"{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}", "Rechnung bearbeiten", 12, m0, {}},
    {"{E0D7D63F-7E23-4493-BA22-742B7A39F839}", "Rechnungen anzeigen", 12, mM, "Erstellte Rechnungen werden in der Kundenverwaltung angezeigt."},
    {"{55E0DF89-BFBA-4A01-A50D-654E91D47892}", "Rechnung drucken", 12, m0, {}},
    {"{1A4778B6-0AB9-41F1-83DD-98C4AA2658B1}", "Rechnungs-PDF öffnen", 12, m0, {}},
    {"{C13751EA-F835-4DDF-ACCD-C829346A0FC0}", "Rechnungsverwaltung öffnen", 12, mM, "Die Rechnungsverwaltung ist eine übergreifende Ansicht der Rechnungen. Hier werden alle erstellten Rechnungen gelistet."},
    {"{D2AD6B82-2DEE-4D61-8856-7B30B40C6D66}", "Alle Rechnungen der zugewiesenen Arbeitsgruppen sehen", 12, mV, {}},
    {"{CA95AD25-8340-4889-A595-54D344A03CC3}", "Alle Rechnungen des Unternehmens sehen", 12, mV, {}},
    {"{CF121FAF-C11B-4710-B637-782F01FB433E}", "Angebot anlegen", 12, m0, {}},
    {"{F6519E03-C75B-4E33-AE3D-D45B27A67528}", "Angebot löschen", 12, m0, {}},
    {"{98031438-2303-4EE4-9D66-B3F4F91C6CFA}", "Angebot bearbeiten", 12, m0, {}},
    {"{551398E9-F16B-4A9F-931B-F55CC4970941}", "Angebote anzeigen", 12, mM, "Erstellte Angebote werden in der Kundenverwaltung angezeigt."},
    {"{6AABB204-9710-4C50-89F9-F62D27CC7948}", "Angebote drucken", 12, m0, {}},
    {"{4BED8F03-81B5-4A15-A567-24F39DDB6B08}", "Angebots-PDF öffnen", 12, m0, {}},
    {"{6AFFAC21-91F9-4F9D-99C1-93B5756E1355}", "Alle Angebote der zugewiesenen Arbeitsgruppen sehen", 12, mV, {}},
    {"{151CC13C-0E6C-4DAA-B24D-E2B36F2649DA}", "Alle Angebote des Unternehmens sehen", 12, mV, {}},
    // 13 Projektleistungen
    {"{21CF9E75-E1E4-46C8-A7CF-D6D173FDDB4B}", "Leistungskategorie anlegen", 13, m0, {}},
    {"{85737045-57F8-4175-8E80-642C9A54CC01}", "Leistungskategorie löschen", 13, m0, {}},
    {"{74E6BA62-676D-41A4-A2A3-C66E870224DD}", "Leistungskategorie bearbeiten", 13, m0, {}},
    {"{8EE421EE-4802-4445-A4BF-BA4AD059E068}", "Projektleistung anlegen", 13, mW | mM, {}},
    {"{4524B3F9-7BFF-4561-BA16-77F889E7A2D4}", "Projektleistung löschen", 13, mW | mM, {}},
    {"{7129F5DD-7EC1-413C-9DC9-DF0931B70AEF}", "Projektleistung bearbeiten", 13, mW | mM, {}},
    {"{6F4CDD8E-3620-445A-8F89-E5582A75B693}", "Projektleistungen anzeigen", 13, mW | mM, {}},
    {"{3BE16B0A-50A6-4934-B7EE-26FB74746452}", "Leistungen anderer Mitarbeiter ändern", 13, m0, "Leistungen anderer Mitarbeiter bearbeiten"},
    {"{64E2BF7D-5FA9-47F9-9A47-A51A07EC0C22}", "Leistungen anderer Mitarbeiter löschen", 13, m0, "Leistungen anderer Mitarbeiter löschen"},
    {"{44A4B9C7-B3BE-436F-AC2E-D82A7C71E103}", "Leistungsverwaltung öffnen", 13, mM, "Die Leistungsverwaltung bietet eine Übersicht aller angefallenen Projektleistungen zu Projekten."},
    {"{2D23FECF-1345-4F3F-9921-D66C5CF60220}", "Alle Leistungen der zugewiesenen Arbeitsgruppen sehen", 13, mW | mV | mM | mY, {}},
    {"{50969E0C-304E-42B1-B635-7643D6DD6F9F}", "Alle Leistungen des Unternehmens sehen", 13, mW | mV | mM | mY, {}},
    {"{B42D400D-6B7E-43B3-B488-7CFBE65EE5D8}", "Projektleiter/Verantwortlicher sieht alle Leistungen seiner Projektmitarbeiter", 13, mW | mV, {}},
    {"{0E0FE194-04F6-4A7D-BDE9-33703B3FF5A9}", "Arbeitsgruppenleiter sieht alle Leistungen seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 13, mW | mV, {}},
    {"{6FAF8738-B309-454B-BE1C-039F4EEA467C}", "Arbeitsgruppenleiter sieht alle Leistungen seiner Arbeitsgruppenprojekte arbeitsgruppenübergreifend", 13, mW | mV, {}},
    // 14 Leistungskatalog
    {"{6BB9538C-5631-48D5-A85B-E62340345F74}", "Leistungsvorlage erstellen", 14, m0, {}},
    {"{3BC43A39-9083-4158-B64C-FB15127702BC}", "Leistungsvorlage löschen", 14, m0, {}},
    {"{91E604EF-9766-453D-BD8B-1B091ED9961A}", "Leistungsvorlage bearbeiten", 14, m0, {}},
    {"{330114F9-51D4-4BBB-98DC-113F6DCEC7D8}", "Leistungsvorlagen anzeigen", 14, mM | mE | mY, {}},
    {"{42FF5987-7153-4CAF-9C30-E6B878DB6FAD}", "Leistungsvorlagenverwaltung öffnen", 14, mM | mY, {}},
    // 15 Kundenauswahl
    {"{311C2F32-D3C4-4E2F-8BD6-77EA19BD632B}", "Kundenauswahl anlegen", 15, mM | mY, "Mit den optionalen Haken neben den Kundennamen können Kunden ausgewählt und als Kundengruppe gespeichert werden."},
    {"{0832ADB9-A6F8-410F-8650-6AD4943DA1F4}", "Kundenauswahl löschen", 15, mM | mY, {}},
    {"{13675A0F-A8D2-49E7-B99C-4323CE1FF94D}", "Kundenauswahl anzeigen", 15, mM | mY, "Um die gespeicherten Kundengruppen anzuzeigen und auszuwählen, ist dieses Recht nötig."},
    // 16 Textbausteine
    {"{6C7E6063-1121-4B96-8FA7-A18B8718C12B}", "Textbaustein anlegen", 16, mW | mM | mY, kDesc12},
    {"{88725461-0E70-4731-AC24-B32F16A3B8BA}", "Textbaustein löschen", 16, mW | mM | mY, kDesc12},
    {"{C9A59C70-9906-4D8C-8653-B0F24A935693}", "Textbaustein bearbeiten", 16, mW | mM | mY, kDesc12},
    {"{4BABA7B8-0B1A-4054-A7B3-8006C0AE6D9A}", "Textbausteine anzeigen", 16, mW | mM | mE | mY, "Dieses Recht ist nötig, damit die Textbausteinen im Programm sichtbar werden."},
    // 17 Projektzeitstempel
    {"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}", "Zeitstempel nachtragen", 17, mA | mW | mM | mE, "Damit können Sie nachträglich Zeiten per Hand erfassen."},
    {"{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}", "Zeitstempel anzeigen", 17, mA | mW | mM | mE, "Regelt, ob die Zeitstempelliste in Ihrem Projektmanager überhaupt sichtbar ist."},
    {"{C0065FAC-336C-4BC3-B332-0142E7CA2825}", "Zeitstempel bearbeiten", 17, mA | mW | mM | mE, "Hiermit erlauben Sie das nachbearbeiten der erfassten Zeitstempel."},
    {"{68EBCEC7-E92B-4BAF-9730-D43FBB64E437}", "Zeitstempel löschen", 17, mA | mW | mM | mE, {}},
    {"{8CAB763A-5496-4AD5-AAFA-71188D9AD6FF}", "Zeiten nachtragen wenn Projekt abgeschlossen", 17, mW, "Obwohl ein Projekt den Status \"Abgeschlossen\" besitzt können trotzdem Zeiten auf dieses Projekt gebucht werden."},
    {"{B2494F86-DA10-4332-8075-4BDAE0FB89C0}", "Zeitstempel bearbeiten (nur Kommentar)", 17, mA | mW, "Der Mitarbeiter darf Zeitstempel zur Bearbeitung öffnen, dort aber nur den Kommentar ändern. Damit die Einschränkung greift, darf er nicht das Recht \"Zeitstempel bearbeiten\" haben."},
    {"{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}", "Alle Zeiten des Unternehmens sehen", 17, mW | mV | mM | mY, "Damit sehen sie alle erfassten Zeiten im Horalog System. Auch die Ihrer Kollegen."},
    {"{EC8B5999-0B3F-4977-A0D3-775F32B126EF}", "Zeitstempel anderer Mitarbeiter ändern", 17, mW, kDesc13},
    {"{C5BB8406-C60C-47AE-98AB-19E35C372FB3}", "Zeitstempel anderer Mitarbeiter löschen", 17, mW, kDesc13},
    {"{D2F41ADE-2EB6-43DD-98CD-6C33819B192D}", "Änderung des Abrechnungsstatus erlauben", 17, mA | mW | mM, "Ein Zeitstempel kann z.B. den Abrechnungsstatus \"nicht verrechnen\" oder \"bereits verrechnet\" erhalten."},
    {"{1DB4BDCD-AD9A-4736-9F10-390AD11443B9}", "Alle Zeiten der zugewiesenen Arbeitsgruppen sehen", 17, mW | mV | mM | mY, {}},
    {"{530BA599-4406-4B51-9CBB-F9B3BEAEC79E}", "Projektleiter/Verantwortlicher sieht alle Zeiten seiner Projektmitarbeiter", 17, mW | mV, {}},
    {"{67EC9708-9AFC-4851-B348-FE2F0A55D85F}", "Arbeitsgruppenleiter sieht alle Zeiten seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 17, mW | mV, {}},
    {"{A923689F-87B6-4985-B0B4-4E4AA9055239}", "Arbeitsgruppenleiter sieht alle Zeiten seiner Arbeitsgruppenprojekte arbeitsgruppenübergreifend", 17, mW | mV, {}},
    // 18 Erinnerungen
    {"{ADFE6B6D-580F-4163-9205-0553000B2920}", "Erinnerung anlegen", 18, mS, {}},
    {"{603018BE-587F-4C8B-8165-4C34D628A757}", "Erinnerung löschen", 18, mS, {}},
    {"{1EFEA011-784C-4694-BFF7-92E665C83A2A}", "Erinnerung bearbeiten", 18, mS, {}},
    {"{CFE41F7E-E139-4A54-8612-56AC437118E0}", "Erinnerung anzeigen", 18, mS, {}},
    {"{AB85B879-F31E-4198-BF00-2328F7151DB8}", "Alle Erinnerungen des Unternehmens sehen", 18, mS | mV, {}},
    {"{65B66E5B-75EF-4637-BF34-6804BC7306D3}", "Alle Erinnerungen der Mitarbeiter aus den eigenen zugeordneten Arbeitsgruppen sehen", 18, mS | mV, "Erlaubt das Sehen der Erinnerungen anderer Mitarbeiter die sich ebenfalls in Ihrer Arbeitegruppen befinden."},
    {"{0F34C7EF-5633-4CF9-8F35-562A6B1CB0D7}", "Projektleiter/Verantwortlicher sieht alle Erinnerungen seiner Projektmitarbeiter", 18, mV, {}},
    {"{923283F4-A213-4755-B97B-6DAC27522C36}", "Arbeitsgruppenleiter sieht alle Erinnerungen seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 18, mS | mV, {}},
    // 19 Synchronisation
    {"{7D08152E-101A-4D73-B008-3DDD4DC89F58}", "Synchronisationskonto anlegen", 19, mS, {}},
    {"{36C19BB7-3B93-4773-B578-F4E03609C22C}", "Synchronisationskonto löschen", 19, mS, {}},
    {"{808886C6-9577-472A-A825-C9163E30AF00}", "Synchronisationskonto bearbeiten", 19, mS, {}},
    {"{7662D77A-9983-409A-99CD-388B66C4B500}", "Synchronisationskonten ansehen", 19, mS, {}},
    {"{5CC72D3A-2FCA-4DEF-8050-5F5D26C31B5B}", "Darf über eine Datenbankverbindung synchronisieren", 19, mS, "Der Mitarbeiter darf über ein Netzwerkverbindung zur zentralen Datenbank synchronisieren"},
    {"{9C75A92D-9391-4823-98D7-62719EC37C63}", "Darf über eine HLZodaZuravi-Verbindung synchronisieren", 19, mS, "Der Mitarbeiter darf sich zur Synchronisation mit dem HLZodaZuravi verbinden."},
    {"{20CCC713-ECD2-4D48-8BA8-B3DCB0211861}", "Darf über PC synchronisieren", 19, mS, "Der Mitarbeiter darf über einen Windows-PC synchronisieren"},
    {"{B11A4366-2500-4014-BC1D-6F907346E558}", "Darf über Smartphone(Android) synchronisieren", 19, mS, "Der Mitarbeiter darf über ein Android-Smartphone synchronisieren"},
    {"{69CFBBB5-4FA5-418D-A92D-FFD16C9037D9}", "Alle Synchronisationen der Mitarbeiter aus den eigenen zugeordneten Arbeitsgruppen sehen", 19, mS, {}},
    {"{F88A221F-5057-48F4-9EA5-EFF8DE86EDAA}", "Alle Synchronisationen des Unternehmens sehen", 19, mS, {}},
    // 20 Telefonie
    {"{DD45952D-83B4-43B6-8221-667E8E58D454}", "Anrufe anlegen", 20, m0, {}},
    {"{CD6B0739-E011-43E8-9C86-3B0E65C71323}", "Anrufe löschen", 20, m0, {}},
    {"{12BB3089-0EED-48A6-8740-4F3AD7C77EF8}", "Anrufe bearbeiten", 20, m0, {}},
    {"{78D8F55F-B38A-4BEC-877F-7D59E4143910}", "Anrufe ansehen", 20, m0, {}},
    {"{3E034D34-2BDB-4264-B633-D8EC2C228F33}", "Anrufliste öffnen", 20, m0, {}},
    {"{07CE1A3E-E3B1-4B6D-88E6-5C05071570AE}", "Alle Anrufe der zugewiesenen Arbeitsgruppen sehen", 20, m0, {}},
    {"{CC7D0B42-0EA0-404D-8ECD-3D4CEE4843AC}", "Alle Anrufe des Unternehmens sehen", 20, m0, {}},
    {"{7DAD3B6F-5359-452B-9E36-C3AB169A52F9}", "Projektleiter/Verantwortlicher sieht alle Anrufe seiner Projektmitarbeiter", 20, m0, {}},
    {"{85EF403D-D74A-43E4-B1D2-65C6C5208531}", "Arbeitsgruppenleiter sieht alle Anrufe seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 20, m0, {}},
    {"{ABF20CF3-AD48-4CFF-9585-23F3745B8ECE}", "Arbeitsgruppenleiter sieht alle Anrufe seiner Arbeitsgruppenprojekte arbeitsgruppenübergreifend", 20, m0, {}},
    // 21 Buchungsarchive
    {"{83FECBC7-9956-40C0-83C8-E5231AD2E159}", "Buchungsarchiv anlegen", 21, m0, kDesc14},
    {"{94F218BF-9F00-40D4-8965-8F01B93C4A6B}", "Buchungsarchiv löschen", 21, m0, kDesc14},
    {"{6B8992B2-201C-413F-A02F-29ACE4ECBA83}", "Buchungsarchiv bearbeiten", 21, m0, kDesc14},
    {"{442A6524-A6CE-4B2D-B552-71E269142FAE}", "Buchungsarchiv ansehen", 21, m0, kDesc14},
    {"{EFABFAE3-74AE-4AB5-9615-F8CA6AC78237}", "Buchungsarchivmanager öffnen", 21, m0, "Hier können Sie den Zugriff auf den Buchungsarchivmanager einschränken."},
    {"{3234F7EE-CCC4-4EDA-981F-4B1B6561C59A}", "Buchungsarchive der Arbeitsgruppen sehen", 21, m0, "Sollen oder dürfen Sie alle Buchungsarchive der Arbeitsgruppen sehen, benötigen Sie dieses Recht."},
    {"{B28F044F-61C3-4215-9695-04598D8B03EA}", "Alle Buchungsarchive des Unternehmens sehen", 21, m0, "Sollen oder dürfen Sie alle Buchungsarchive des Unternehmens sehen, benötigen Sie dieses Recht."},
    // 22 Preislisten
    {"{28B661E6-7753-4D42-9955-C8D99543B59A}", "Preisliste/Preisgruppe anlegen", 22, m0, {}},
    {"{9FA03EB6-5C0A-44C8-AB29-67F02C888D1C}", "Preisliste/Preisgruppe löschen", 22, m0, {}},
    {"{05C5B2A7-36DC-487A-A1AE-4D1B597F8A2E}", "Preisliste/Preisgruppe bearbeiten", 22, m0, {}},
    {"{E84BD909-669E-4A9C-9B26-3638EFC531FC}", "Preisliste/Preisgruppe ansehen", 22, mW, {}},
    {"{D8B29B57-BB17-4F73-9AB1-F5BAFC7E5E98}", "Preisgruppen der Arbeitsgruppen sehen", 22, m0, {}},
    {"{91A2C3FA-5C90-4404-A4B1-5928DCBFF0AA}", "Alle Preislisten/Preisgruppen des Unternehmens sehen", 22, m0, {}},
    // 23 Tätigkeiten
    {"{5B099DBC-F45B-4588-BF83-3D49B1C02009}", "Tätigkeit anlegen", 23, m0, "Mit diesem Recht können Sie neue Tätigkeiten anlegen."},
    {"{65AC0B20-B43C-4BDD-983A-AFB21F727D40}", "Tätigkeit löschen", 23, m0, "Mit diesem Recht können Sie neue Tätigkeiten löschen."},
    {"{64875EBD-35A3-4C8E-9ADA-0E2EAE9D9D6D}", "Tätigkeit bearbeiten", 23, m0, "Mit diesem Recht können Sie neue Tätigkeiten bearbeiten."},
    {"{ABC06B2B-D45E-420B-9919-D3029262D38E}", "Tätigkeit ansehen", 23, mW, "Damit erhalten Sie das Recht Tätigkeiten im Programm zu sehen"},
    // 24 Anwendungsprotokoll
    {"{3C3D099B-BEE2-47D5-B46A-E346999E68B5}", "Anwendung anlegen", 24, m0, "Sie können neue Anwendungen für das Anwendungsprotokoll anlegen."},
    {"{D483BF06-E5A3-4BF8-B5FE-6D978273EA15}", "Anwendung löschen", 24, m0, {}},
    {"{AAD3BE23-F8E5-41EC-9CAF-381D3926BDF2}", "Anwendung bearbeiten", 24, m0, "Sie können die Einstellungen des Anwendungsprotokolls ändern."},
    {"{97361FAD-4D05-4385-90D3-EA8AFC71B165}", "Anwendung ansehen", 24, mE, {}},
    {"{13876023-BA62-4240-B8A7-1A528F527EAB}", "Gruppe anlegen", 24, m0, "Sie können neue Gruppen für das Anwendungsprotokoll anlegen."},
    {"{35AD7E31-37A2-4255-BFE0-1CDCE9580F30}", "Gruppe löschen", 24, m0, {}},
    {"{A73CA40F-A155-43DE-9E74-D06A611E39BD}", "Gruppe bearbeiten", 24, m0, {}},
    {"{B35D983E-90FE-467F-B4B9-33F9969B9693}", "Gruppe ansehen", 24, mE, {}},
    {"{35D91252-D7F4-4C67-B693-713B250190E1}", "Mitarbeiterzuordnung anlegen", 24, m0, "Sie können Anwendungen zu Mitarbeitern zuordnen."},
    {"{02551773-3B9D-45D2-9BBC-7F7B93A5168E}", "Mitarbeiterzuordnung löschen", 24, m0, {}},
    {"{AF23F653-DEC3-4D77-92AC-7BE17D05C827}", "Mitarbeiterzuordnung bearbeiten", 24, m0, {}},
    {"{E2AE41A4-0B71-482C-B9E6-2F7CEB644BCF}", "Mitarbeiterzuordnung ansehen", 24, mE, {}},
    {"{5E7B41E1-8F7F-4D93-98A7-FE06B33C61F6}", "Mitarbeiterzuordnung deaktivieren", 24, mE, {}},
    {"{4917B0C9-6D30-4969-802F-D91EB5858A6F}", "Anwendung deaktivieren", 24, mE, {}},
    {"{6AE0D326-1B42-46CB-BCC2-D11F9ED4B497}", "Anwendungsprotokoll leeren", 24, m0, {}},
    {"{E45CD994-7E65-4CB0-B486-BC496FB24BC7}", "Protokoll löschen", 24, m0, {}},
    {"{3308B895-302E-49C9-B00D-BEAC54D07766}", "Protokoll bearbeiten", 24, m0, {}},
    {"{D322C1A9-56E8-47F2-99DE-01089BF7AD3A}", "Protokoll ansehen", 24, mE, {}},
    {"{F2A4C5D6-09FF-4067-BD22-A1E6E782EFDE}", "Anwendungsprotokoll der Arbeitsgruppen sehen", 24, mV, "Sie erhalten Zugriff auf die Protokolle der ausgeführten Programme aller Mitarbeiter Ihrer Arbeitsgruppe"},
    {"{14E24914-4A1A-48F6-8581-1728D2FDF88D}", "Alle Protokolle des Unternehmens sehen", 24, mV, "Sie erhalten Zugriff auf die Protokolle der ausgeführten Programme aller Mitarbeiter."},
    // 25 Kontingente
    {"{0F2B5FE2-3F9E-41AF-8115-D2C732B2A4CB}", "Kontingent anlegen", 25, m95, {}},
    {"{B61D18FE-8F2C-4D4B-ACE6-44336E247831}", "Kontingent löschen", 25, m95, {}},
    {"{759A1323-DF93-4F7F-8D85-EE9E68ABB1A4}", "Kontingent bearbeiten", 25, m95, {}},
    {"{9D440C3F-E72F-48F1-A680-6678AD1B60CB}", "Kontingent ansehen", 25, m95, {}},
    {"{C4697BED-7013-48C5-BBEB-17352048C60B}", "Kontingente der Arbeitsgruppen sehen", 25, m95, {}},
    {"{83D2D7CE-8F44-45CC-97E9-B6F71DF96C44}", "Alle Kontingent des Unternehmens sehen", 25, m95, {}},
    // 26 Arbeitszeitstempel
    {"{1D881497-5C5A-4273-B0AA-9E5A476DDBFD}", "Arbeitszeit anlegen", 26, mW | mZ | mM | mE, {}},
    {"{512C066F-DEB5-47A6-8B5B-DC64F6C1721E}", "Arbeitszeit löschen", 26, mW | mZ | mM, {}},
    {"{2923CCF1-30C8-41E9-BE57-D47C1E75AD5B}", "Arbeitszeit bearbeiten", 26, mW | mZ | mM | mE, {}},
    {"{9C73C4A0-F5A5-4D52-B00A-33F531F0EF39}", "Arbeitszeit ansehen", 26, mW | mZ | mM | mE, {}},
    {"{A402CB0A-8608-4F39-9E64-854B5C5D87B2}", "Alle Arbeitszeit des Unternehmens sehen", 26, mW | mZ | mV | mM | mY, {}},
    {"{4EE64B4C-5DD3-4D68-9CF9-E26B7EB140E7}", "Arbeitszeit der Arbeitsgruppen sehen", 26, mW | mZ | mV | mM | mY, {}},
    {"{F9B4E454-D628-4E23-A735-1265071480A5}", "Arbeitsgruppenleiter sieht alle Arbeitszeit seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 26, mW | mZ | mV | mM, {}},
    {"{5CD1E606-7E1E-4FE5-B39A-DAC93871085D}", "Vorgesetzter sieht alle Arbeitszeit seiner Mitarbeiter", 26, mW | mZ | mV | mM, {}},
    {"{93D25248-A19D-4364-B1E9-B047904BBFA6}", "Arbeitszeit für anderen Mitarbeiter eintragen", 26, mW | mZ | mM, {}},
    {"{0511B7D0-7E5E-458C-A559-4362158332AF}", "Arbeitszeit anderer Mitarbeiter ändern", 26, mW | mZ | mM, {}},
    {"{1E050B82-D894-47C1-AB5E-C0DF221E7402}", "Arbeitszeit anderer Mitarbeiter löschen", 26, mW | mZ | mM, {}},
    {"{F0215D04-05BA-499E-9D3F-283B75BDFB46}", "Übernehmen der Arbeitszeiten aus den Projektzeiten", 26, mZ, {}},
    {"{E09E02BC-73DE-4735-AFBF-618E506F3C9D}", "Importieren von Arbeitszeiten aus einer CSV-Datei", 26, mZ | mM, {}},
    // 27 Arbeitszeittagessummen
    {"{5644B300-6D24-4A0C-AA37-3FB8D5B43350}", "Tagessumme anlegen", 27, mW | mZ | mM | mE, {}},
    {"{7621755C-EEDA-4B51-9745-DA06031E2DAA}", "Tagessumme löschen", 27, mW | mZ | mM, {}},
    {"{4062A840-D9D8-47AA-B542-FFBE3F343672}", "Tagessumme bearbeiten", 27, mW | mZ | mM | mE, {}},
    {"{FD175C8C-19AA-4BB1-9CA4-DEEC841305F0}", "Tagessumme ansehen", 27, mW | mZ | mM | mE, {}},
    {"{DBE4AB2A-0D95-49B5-9E53-766E8900080F}", "Alle Tagessummen des Unternehmens sehen", 27, mW | mZ | mV | mM | mY, {}},
    {"{FDFA68BA-53B2-4334-A79B-3576026C77B3}", "Tagessummen der Arbeitsgruppen sehen", 27, mW | mZ | mV | mM | mY, {}},
    {"{9DC33D56-A0A8-4DFE-9145-D40E70B3121C}", "Arbeitsgruppenleiter sieht alle Tagessummen seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 27, mW | mZ | mV | mM, {}},
    {"{07D7396D-22F1-4AC5-A8B2-6104FFB4C541}", "Vorgesetzter sieht alle Tagessummen seiner Mitarbeiter", 27, mW | mZ | mV | mM, {}},
    {"{64BC1992-EBB8-404E-A753-366D5FA22845}", "Fehler in Tagessummen ignorieren", 27, mZ, {}},
    // 28 Abwesenheiten
    {"{B2EE22C2-5DB5-41BF-8F84-1066584AE6D2}", "Abwesenheit anlegen", 28, mW | mZ | mM | mE, {}},
    {"{F6CC347F-53B1-480B-B838-38F4CF29C482}", "Abwesenheit löschen", 28, mW | mZ | mM | mE, {}},
    {"{4A292C09-4298-45E4-BBB2-906D06E08F94}", "Abwesenheit bearbeiten", 28, mW | mZ | mM | mE, {}},
    {"{0829749C-6F49-42D7-A422-3DF3235BD528}", "Abwesenheit ansehen", 28, mW | mZ | mM | mE, {}},
    {"{ED03775F-78A9-404C-A8C9-6226F0380004}", "Abwesenheiten der Arbeitsgruppen sehen", 28, mW | mZ | mV | mM | mY, {}},
    {"{D32384F4-C9E6-4D19-A42A-14325FC0CBF5}", "Alle Abwesenheiten des Unternehmens sehen", 28, mW | mZ | mV | mM | mY, {}},
    {"{7C29607D-EB1E-43CF-996A-8339C1F75895}", "Arbeitsgruppenleiter sieht alle Abwesenheiten seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 28, mW | mZ | mV | mM, {}},
    {"{756C39AF-5FE2-4280-8662-2A9251EE2147}", "Vorgesetzter sieht alle Abwesenheiten seiner Mitarbeiter", 28, mW | mZ | mV | mM, {}},
    {"{427728C5-463E-42D3-B748-F30243705EEF}", "Abwesenheit für anderen Mitarbeiter eintragen", 28, mW | mZ | mM, {}},
    {"{E6C50F46-E565-4BC1-B14F-3905678E58A7}", "Abwesenheit anderer Mitarbeiter genehmigen", 28, mW | mZ | mM, {}},
    {"{C510E786-BF6F-452A-BC8B-6507C414A2AE}", "Krankmeldung für anderen Mitarbeiter eintragen", 28, mZ | mM, {}},
    {"{66A5C210-34AA-4300-96D5-74A2A045C187}", "Abwesenheitsart anlegen", 28, mZ, {}},
    {"{6FEB6D22-C8BC-4CA7-867E-BA69191AF946}", "Abwesenheitsart löschen", 28, mZ, {}},
    {"{0A33479D-4A58-4CA5-9E08-47590FD616D7}", "Abwesenheitsart bearbeiten", 28, mZ, {}},
    {"{18D708B7-FF27-46A1-98E9-17DC72AB45AE}", "Abwesenheitsart ansehen", 28, mZ, {}},
    // 29 Feiertage
    {"{496483C8-0160-4A26-8CF5-EB2BAE0546B4}", "Feiertag anlegen", 29, mZ | mM, {}},
    {"{D267428D-5674-4ACB-942F-B7B547EAAA5D}", "Feiertag löschen", 29, mZ | mM, {}},
    {"{96DCC32D-7E25-434E-AAB8-653ECEFB84ED}", "Feiertag bearbeiten", 29, mZ | mM, {}},
    {"{1A75FCE3-61D2-4187-9710-9C60B8BB7888}", "Feiertag ansehen", 29, mZ | mM | mE, {}},
    // 30 Beschäftigungen
    {"{E7FE4C0C-D785-4B55-A9C0-4F66EE78B348}", "Beschäftigung anlegen", 30, mZ | mM, {}},
    {"{74B20666-D6FC-4E59-AF99-31303C4BFBB7}", "Beschäftigung löschen", 30, mZ | mM, {}},
    {"{055998D3-DA5D-4044-A177-F42CBD2BD124}", "Beschäftigung bearbeiten", 30, mZ | mM, {}},
    {"{6E95D8DA-B810-400A-9051-8E265EF7A921}", "Beschäftigung ansehen", 30, mW | mZ | mM | mE, {}},
    {"{1189EC6D-C544-4BE7-A5A7-CE4F33CBB5AB}", "Beschäftigung der Arbeitsgruppen sehen", 30, mZ | mV | mM | mY, {}},
    {"{5CC41C22-7DC2-450C-9FC3-42D7D70C4A7C}", "Alle Beschäftigung des Unternehmens sehen", 30, mZ | mV | mM | mY, {}},
    {"{610AB39D-FFC7-4D9A-A6AE-A45128657D7C}", "Arbeitsgruppenleiter sieht alle Beschäftigung seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 30, mZ | mV | mM, {}},
    {"{65550F34-1863-4B27-A2CC-E8D54E36ABF8}", "Vorgesetzter sieht alle Beschäftigung seiner Mitarbeiter", 30, mZ | mV | mM, {}},
    // 31 Arbeitszeitmodelle
    {"{13C9B337-C123-43AE-BFF8-51574F81A0AA}", "Arbeitszeitmodell anlegen", 31, mZ | mM, {}},
    {"{808EEE3E-E93B-4BEA-B09B-2A3144CC1458}", "Arbeitszeitmodell löschen", 31, mZ | mM, {}},
    {"{3A3A41EF-1006-400F-92E3-6A52FCB032A3}", "Arbeitszeitmodell bearbeiten", 31, mZ | mM, {}},
    {"{055533D9-8808-448C-89ED-42A319718DDF}", "Arbeitszeitmodell ansehen", 31, mZ | mM | mE, {}},
    // 32 Pausenregelungen
    {"{1A44D3B7-7821-4F35-8506-1E4BE31B0A87}", "Pausenregelung anlegen", 32, mZ | mM, {}},
    {"{D07CE1A2-AEA6-49BB-99BC-A52E4DA676FB}", "Pausenregelung löschen", 32, mZ | mM, {}},
    {"{B2735B50-C39F-4DDE-B45D-E8E5DE46100E}", "Pausenregelung bearbeiten", 32, mZ | mM, {}},
    {"{A22DB722-BF68-4A8E-AF85-2BA5FB7A01AB}", "Pausenregelung ansehen", 32, mZ | mM | mE, {}},
    // 33 Überstundenregelungen
    {"{5C6018C0-6D8D-4C08-AD48-8CA383B27D12}", "Überstundenregelung anlegen", 33, mZ | mM, {}},
    {"{C44B3D23-8E59-4CC8-9B2F-1AC2519917B3}", "Überstundenregelung löschen", 33, mZ | mM, {}},
    {"{93F990A0-3B71-42E0-8BA8-13A03E0ACDCD}", "Überstundenregelung bearbeiten", 33, mZ | mM, {}},
    {"{8D23A19A-B319-42B8-AFA4-DA1D7DE7E2B3}", "Überstundenregelung ansehen", 33, mZ | mM | mE, {}},
    // 34 Arbeitszeit Allgemein
    {"{272772B2-B685-499C-BF4E-A501BAA34D9C}", "Arbeitszeitzentrale öffnen", 34, mW | mZ | mM | mE, {}},
    {"{A643722D-C491-4D8F-AF3E-EB0D52B82323}", "Arbeitszeitkonfiguration öffnen", 34, mW | mZ | mM, {}},
    {"{6F2C4F94-548B-4B7B-B59B-352DA36A67AF}", "Arbeitszeit Systemeinstellungen ändern", 34, mW | mZ | mM, {}},
    {"{3F1E58E1-4A66-4331-AB2D-401C21CFFD8B}", "Stempeluhr öffnen", 34, mW | mZ | mM | mE, {}},
    {"{A5412A21-7D1C-4918-8225-0FF0B05655A9}", "Ein/Ausstempeln erlauben", 34, mW | mZ | mM | mE, {}},
    {"{C864C8DE-D038-4E53-B562-FB77D573A2C6}", "Monatsabschluss: Eigene Arbeitszeiten bestätigen", 34, mW | mZ | mM, {}},
    {"{1AB323B6-950C-4F4D-AEAC-B78DDB240E27}", "Monatsabschluss: Arbeitszeiten genehmigen", 34, mW | mZ | mM, {}},
    {"{B1A37FA5-1AB3-4882-9E70-423DF20EDB8F}", "Monatsabschluss: Arbeitszeiten abschließen", 34, mW | mZ | mM, {}},
    {"{2A27428D-9793-4880-B090-5A9306162939}", "Monatsabschluss: Monatsabschluss zurückziehen", 34, mW | mZ | mM, {}},
    {"{F980BC30-7CB9-4FE9-B9A6-11DA2EFADB59}", "Mitarbeiterübersicht öffnen (Anwesenheiten, Überstunden, Urlaub)", 34, mW | mZ | mM | mE, {}},
    // 35 Firmenstruktur
    {"{17266117-A928-4BB2-A18C-6B4FC9E230FB}", "Standort anlegen", 35, mZ | mM, {}},
    {"{E6F35AEB-E87B-4066-A653-232B2C568A6A}", "Standort löschen", 35, mZ | mM, {}},
    {"{36FAEEC8-F5CE-4DB6-80A5-867503F9BC68}", "Standort bearbeiten", 35, mZ | mM, {}},
    {"{4C1A82FB-2482-4EB5-96FD-6058EE82D5A5}", "Standort ansehen", 35, mZ | mM | mE, {}},
    {"{DC0F2A7B-ED5A-46BF-B90E-4A3765E8B1CE}", "Abteilung anlegen", 35, mZ | mM, {}},
    {"{5F6D0BCE-0858-497B-8C16-BA51969D9E90}", "Abteilung löschen", 35, mZ | mM, {}},
    {"{838E6DBE-15CF-498B-8991-1B156AEF8A4F}", "Abteilung bearbeiten", 35, mZ | mM, {}},
    {"{46D97994-6AE2-436D-9834-AD7A2FCB4CF9}", "Abteilung ansehen", 35, mZ | mM | mE, {}},
    {"{E2BB3A53-6DD5-4C4D-96DD-CA641F831815}", "Arbeitsplatz anlegen", 35, mW | mZ | mM, {}},
    {"{3A5BBB4E-942C-4C96-8326-4BE15ECAEAF3}", "Arbeitsplatz löschen", 35, mW | mZ | mM, {}},
    {"{5C62A6B1-D36C-4F45-89B0-975763EE7029}", "Arbeitsplatz bearbeiten", 35, mW | mZ | mM, {}},
    {"{FCCA295B-11CD-477F-B340-ED7D10AB8E2E}", "Arbeitsplatz ansehen", 35, mW | mZ | mM | mE, {}},
    // 36 Urlaubskonto
    {"{24EAD770-5FF7-4073-9D8B-117687959DC1}", "Urlaubskonto anlegen", 36, mZ | mM, {}},
    {"{AA639910-6AA3-4C32-B801-3662A0B403E3}", "Urlaubskonto löschen", 36, mZ | mM, {}},
    {"{1F705F12-E2D0-40E1-8939-2930730E6075}", "Urlaubskonto bearbeiten", 36, mZ | mM, {}},
    {"{B99C468E-EB79-4890-9649-CC7C3083B5E8}", "Urlaubskonto ansehen", 36, mW | mZ | mM | mE, {}},
    {"{03A1AB09-BEC8-473E-B4D5-355521542C9E}", "Alle Urlaubskonten des Unternehmens sehen", 36, mW | mZ | mV | mM | mY, {}},
    {"{F2670497-91A4-401D-BA0A-8AED94DBE752}", "Urlaubskonten der Arbeitsgruppen sehen", 36, mW | mZ | mV | mM | mY, {}},
    {"{3BDF817D-6C68-4479-92EA-DCE05D503598}", "Arbeitsgruppenleiter sieht alle Urlaubskonten seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 36, mW | mZ | mV | mM, {}},
    {"{5B84AEDC-C914-496F-B3ED-10CEC211B6D2}", "Vorgesetzter sieht alle Urlaubskonten seiner Mitarbeiter", 36, mW | mZ | mV | mM, {}},
    // 37 Überstundenkonto
    {"{580C580C-E0DA-431C-91DC-8D45D2174236}", "Überstundeneintrag anlegen", 37, mW | mZ | mM, {}},
    {"{FC9ADBDF-83D1-4D1F-AAD7-90EE8E464C34}", "Überstundeneintrag löschen", 37, mW | mZ | mM, {}},
    {"{92A2A411-44A5-45C4-96B4-EBFEAA4DCA1D}", "Überstundeneintrag bearbeiten", 37, mW | mZ | mM, {}},
    {"{44E3EF10-9BB9-48B5-A217-EA47D814AC9F}", "Überstundeneintrag ansehen", 37, mW | mZ | mM | mE, {}},
    {"{C3EF9CB0-0838-498E-B7AE-18BE08ED6551}", "Überstundenkonto anlegen", 37, mZ | mM, {}},
    {"{6C8CAC44-83CA-4130-BEBA-AF003600F454}", "Überstundenkonto löschen", 37, mZ | mM, {}},
    {"{FE625265-CAE6-4D43-8210-4ADF2717214B}", "Überstundenkonto bearbeiten", 37, mZ | mM, {}},
    {"{549021CA-C7BF-42BB-A879-5313CB3CCC0F}", "Überstundenkonto ansehen", 37, mW | mZ | mM | mE, {}},
    {"{BF904261-B17A-4050-B951-36F2796E9FB0}", "Alle Überstundenkonto des Unternehmens sehen", 37, mW | mZ | mV | mM | mY, {}},
    {"{F470C780-2E7D-4844-86C2-D3D428AD3BC7}", "Überstundenkonto der Arbeitsgruppen sehen", 37, mW | mZ | mV | mM | mY, {}},
    {"{AE853B72-AF91-4CC9-BABE-0FD1171B01E0}", "Arbeitsgruppenleiter sieht alle Überstundenkonto seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 37, mW | mZ | mV | mM, {}},
    {"{476488FA-F0E7-437F-A7BC-ED8922ED70BA}", "Vorgesetzter sieht alle Überstundenkonto seiner Mitarbeiter", 37, mW | mZ | mV | mM, {}},
    {"{3399B6F9-4C15-4609-9CC7-37D4C80404B2}", "Überstundenantrag anlegen", 37, mW | mZ | mM, {}},
    {"{28A5C204-EF8A-40B9-9BAE-9FDA059867A9}", "Überstundenantrag löschen", 37, mW | mZ | mM, {}},
    {"{E6F07F63-8240-4D44-AE3E-62E78F92317F}", "Überstundenantrag bearbeiten", 37, mW | mZ | mM, {}},
    {"{1470FC66-68F5-46AD-AE12-7E46A160D1A5}", "Überstundenantrag ansehen", 37, mW | mZ | mM, {}},
    // 38 Urlaubsantrag
    {"{7087F0C5-C61F-46AC-B964-791A6C599456}", "Urlaubsantrag anlegen", 38, mW | mZ | mM, {}},
    {"{C2E790EF-E8AC-45C7-B683-EEEFCA73B05D}", "Urlaubsantrag löschen", 38, mW | mZ | mM, {}},
    {"{B7F71AD0-B586-47D8-B4A0-FDB598325DC3}", "Urlaubsantrag bearbeiten", 38, mW | mZ | mM, {}},
    {"{897B038D-6841-466E-9B3A-350C993336FB}", "Urlaubsantrag ansehen", 38, mW | mZ | mM, {}},
    {"{8379B979-2CD7-4DA4-A9CD-B69900874013}", "Alle Urlaubsanträge des Unternehmens sehen", 38, mZ, {}},
    {"{E3DCBFFC-D87E-40CA-8A85-E9038DDEAF17}", "Urlaubsanträge der Arbeitsgruppen sehen", 38, mZ, {}},
    {"{D9CE9C3A-D47D-4B7D-ADF8-74E78D26159C}", "Arbeitsgruppenleiter sieht alle Urlaubsanträge seiner Arbeitsgruppenmitarbeiter arbeitsgruppenübergreifend", 38, mZ, {}},
    {"{E1876172-9A27-44D0-8C07-BCD929F544AD}", "Vorgesetzter sieht alle Urlaubsanträge seiner Mitarbeiter", 38, mZ, {}},
    {"{A0A6E931-5347-4318-A836-FABC7BEFDE8C}", "Urlaubsanträge für anderen Mitarbeiter anlegen", 38, mZ, {}},
    {"{2734D9AF-110A-4C66-AD78-88E2BBD1838E}", "Urlaubsantrag genehmigen", 38, mZ, {}},
    {"{59477359-6CB3-4E3D-B9E7-70A7F7D74014}", "Urlaubsantrag prüfen", 38, mZ | m94, {}},
    // 39 Stempelkarten
    {"{BB5C7B2D-9BB2-420F-8269-7644DB8450CA}", "Stempelkarte anlegen", 39, mZ | mS | mM | mY, {}},
    {"{301BCFE1-3D7B-4810-8231-7F8D9C96E5BB}", "Stempelkarte löschen", 39, mZ | mS | mM | mY, {}},
    {"{C57F4AEE-B64D-41A3-8E77-270C893254C1}", "Stempelkarte bearbeiten", 39, mZ | mS | mM | mY, {}},
    {"{67EC6DBE-B0A3-426E-9B09-8B09994F7006}", "Stempelkarte ansehen", 39, mZ | mS | mM | mY, {}},
    {"{9D244204-08E3-48CE-A96A-58C3E67553F9}", "Alle Stempelkarten des Unternehmens sehen", 39, mZ | mS | mV | mM | mY, {}},
};

// The first member has to match the RightsGroup numbers used in kCatalog; no code here checks
// that, so a new group needs a row in this table as well as rights that carry its number. The
// number is not the array index: group 1 is element 0, and "Urlaubsantrag prüfen" with group 38
// finds its heading in element 37. The headings are not written by the catalogue writer, which
// stores the number alone, so renaming one touches no row of `rights`.
constexpr THLRightsGroupDef kGroups[] = {
    {1, "Mitarbeiterverwaltung"},
    {2, "Projektvorlagen (Deprecated)"},
    {3, "Projekttypen"},
    {4, "Projekte"},
    {5, "Auswertung"},
    {6, "Historie"},
    {7, "Aufgaben"},
    {8, "Allgemein"},
    {9, "Dokumente"},
    {10, "Kunden"},
    {11, "Notizen"},
    {12, "Faktura"},
    {13, "Projektleistungen"},
    {14, "Leistungskatalog"},
    {15, "Kundenauswahl"},
    {16, "Textbausteine"},
    {17, "Projektzeitstempel"},
    {18, "Erinnerungen"},
    {19, "Synchronisation"},
    {20, "Telefonie"},
    {21, "Buchungsarchive"},
    {22, "Preislisten"},
    {23, "Tätigkeiten"},
    {24, "Anwendungsprotokoll"},
    {25, "Kontingente"},
    {26, "Arbeitszeitstempel"},
    {27, "Arbeitszeittagessummen"},
    {28, "Abwesenheiten"},
    {29, "Feiertage"},
    {30, "Beschäftigungen"},
    {31, "Arbeitszeitmodelle"},
    {32, "Pausenregelungen"},
    {33, "Überstundenregelungen"},
    {34, "Arbeitszeit Allgemein"},
    {35, "Firmenstruktur"},
    {36, "Urlaubskonto"},
    {37, "Überstundenkonto"},
    {38, "Urlaubsantrag"},
    {39, "Stempelkarten"},
};
// clang-format on

// The catalogue by upper-cased identifier.
const std::unordered_map<std::string, const THLRightDef*>& CatalogIndex() {
    // A static local is built when control first gets here, and the language makes other threads
    // wait until that is done. Afterwards the map is const and is just read, so lookups need no
    // lock. If building it throws, for example for lack of memory, the variable counts as not
    // initialised and the next call tries again. Running the lambda in the initialiser is what
    // lets the map be filled by a loop and still be const.
    static const std::unordered_map<std::string, const THLRightDef*> index = [] {
        // The keys are strings of their own, because the upper-cased identifier is a temporary
        // that a string_view could not keep alive. The values are plain pointers into kCatalog.
        // The map owns none of the rights, and the pointers stay valid because the table has
        // static storage and never moves.
        std::unordered_map<std::string, const THLRightDef*> map;
        // The loop variable has to be a reference: with a copy, &right would point at a local that
        // is gone after each pass. Upper-casing the key means that a row typed in lower case would
        // still be found. On a repeated identifier emplace keeps the first row and ignores the
        // later one. HLUpdateUserrights would still process both, and as it reads the stored rows
        // once before its loop, it would treat both as new if the right was missing.
        for (const THLRightDef& right : kCatalog) map.emplace(UpperCase(right.RightNr), &right);
        // Returning moves or directly constructs the map. The stored pointers survive that, since
        // they refer to the table and not to anything inside the map.
        return map;
    }();
    // Handed out by reference, so every caller shares the one map. The writers never come this
    // way: HLUpdateUserrights walks the table and has its own map of the stored rows, so the index
    // is not built until something looks up a right.
    return index;
}

// Common base of the five single-mark tests. An identifier that the catalogue does not know,
// including an empty one or one without its braces, has no mark and gives false. Callers therefore
// cannot tell an unknown right from a known one without the mark; HLDBFindRightDef has to be asked
// for that.
bool HasMark(std::string_view rightNr, THLRightMark mark) {
    // One hash lookup per question. Code that needs several marks of the same right can fetch the
    // row once through HLDBFindRightDef and ask Has repeatedly, instead of calling several Is...
    // tests that each upper-case and search again.
    const THLRightDef* right = HLDBFindRightDef(rightNr);
    // The null test has to come first, since Has reads the row. Traced for "Projekt anlegen
    // (Allgemein)" with marks 163: 163 & 2 is 2, so the web test is true; 163 & 4 is 0, so the
    // work-time test is false. Has answers true as soon as one bit matches, so a combination of
    // marks passed here would mean "one of these", not "all of these".
    return right != nullptr && right->Has(mark);
}

} // namespace

// Gives the rows in table order, which is also the order in which HLUpdateUserrights checks and
// writes them. The view includes the conditional rights; a caller that cares about the patch level
// has to test hlrmFromLevel95 and hlrmFromLevel94 itself, as that writer does.
std::span<const THLRightDef> HLDBRightsCatalog() {
    // The span takes its length from the array type, so a new row needs no counter changed here.
    // It refers to the table without copying it, and both the span and the string views in the
    // rows can be kept for the whole run.
    return kCatalog;
}

// Pairs of number and heading, in ascending order of the number. To label a right, search for the
// element whose RightsGroup equals the one in its row; using the number directly as an index would
// give the next group's heading and, for group 39, read past the end.
std::span<const THLRightsGroupDef> HLDBRightsGroups() {
    // A view of constant data again: nothing is allocated, and the result may be kept and used
    // from several threads.
    return kGroups;
}

// Folds letter case and nothing else. Surrounding spaces are not trimmed and missing braces are
// not added, so such input gives null. Case is ignored here whatever the database is, while
// HLUpdateUserrights ignores it for stored rows on MySQL alone. Elsewhere an identifier stored in
// lower case is found by this function, yet that writer takes the catalogue's spelling for a
// different, missing right.
const THLRightDef* HLDBFindRightDef(std::string_view rightNr) {
    // The reference matters: plain auto would copy the whole map, with all its strings, on each
    // lookup.
    const auto& index = CatalogIndex();
    // Must fold the input in exactly the way CatalogIndex folded its keys. If one of the two
    // places changed alone, lookups would miss and the mark tests would quietly turn false.
    const auto it = index.find(UpperCase(rightNr));
    // The result points into the constant table, so the caller neither frees it nor has to worry
    // about its lifetime. The index is const once built, so the iterator and the end it is
    // compared with cannot be disturbed by another thread.
    return it == index.end() ? nullptr : it->second;
}

// Looks at the catalogue alone, not at the table `rights` or at any grant: true means that the
// Android client uses the right, not that a user has it. For example "Preise sichtbar" with mA |
// mM, which is 1 + 32 = 33, is true here and false in IsWebRight.
bool IsAndroidRight(std::string_view rightNr) {
    return HasMark(rightNr, hlrmAndroid);
}

// Follows the web mark regardless of the others. "Arbeitszeit anlegen" is both a web right and a
// right of the work-time module, so a true result here does not rule out IsWorktimeRight.
bool IsWebRight(std::string_view rightNr) {
    return HasMark(rightNr, hlrmWeb);
}

// Also true for rights of the module that are shared with the rest of the program, such as the
// time cards of group 39. To learn whether a right is meaningful in the module alone, use
// IsRightOutsideWorktimeModule, which takes the sharing into account.
bool IsWorktimeRight(std::string_view rightNr) {
    return HasMark(rightNr, hlrmWorktime);
}

// Does not imply IsWorktimeRight. "Mitarbeiter anlegen" has mS alone and is true here but false
// there, while "Vorgesetzter sieht seine Mitarbeiter" is true in both. Rights in use when just the
// work-time module is active are thus those for which at least one of the two tests is true.
bool IsWorktimeSharedRight(std::string_view rightNr) {
    return HasMark(rightNr, hlrmWorktimeShared);
}

// Accepts one identifier that has no row in the table, so true does not guarantee that
// HLDBFindRightDef returns a row for it. Code that goes on to read the name or group of a
// visibility right has to allow for null.
bool IsVisibilityRight(std::string_view rightNr) {
    // For the unwritten history right HasMark finds no row and gives false, so the second
    // comparison decides. Just the input is upper-cased here; the constant has to be kept in upper
    // case with its braces, or it could never match. For a right that has the mark, || stops
    // before the identifier is upper-cased a second time.
    return HasMark(rightNr, hlrmVisibility) || UpperCase(rightNr) == HLRightHistoryVisibilityUnwritten;
}

// Four cases for the marks Z and S: Z alone gives false; Z with S, S alone and neither give true.
// "Feiertag anlegen" with mZ | mM is therefore false, "Stempelkarte anlegen" with mZ | mS | mM |
// mY is true, and "Projekt löschen" is true. An unknown or empty identifier is true as well, in
// contrast to the other tests, which answer false for it.
bool IsRightOutsideWorktimeModule(std::string_view rightNr) {
    // The shared mark is looked up just for rights that passed the first test, so a right without
    // mZ costs one search and a right of the module two. The negation has to enclose the whole
    // pair: negating the first test alone would also shut out the shared rights.
    return !(IsWorktimeRight(rightNr) && !IsWorktimeSharedRight(rightNr));
}

} // namespace hl
