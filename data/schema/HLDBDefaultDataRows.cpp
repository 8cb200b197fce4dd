// The default rows of a new database as data, given exactly: fixed identifiers, German names, colours (Windows
// colour values), icons and order positions.
#include "data/schema/HLDBDefaultData.h"

#include "core/HLFuncsPassword.h"

namespace hl {

namespace {

// Holds the starting rows of a new database's lookup tables as constant arrays and hands each
// array out as a read-only span. Rows refer to one another by identifier text alone: a catalogue
// item names its unit and its category by the GUIDs that stand in kItemunits and kItemcategories.
// User groups carry no list of rights; HLDBDefaultUsergroupRights works it out from the rights
// catalogue and the mark in the group's row. Nothing here keeps state or writes to a database, so
// the functions can be called in any order.
constexpr std::string_view kEmpty = HLEmptyGuid;
// The colour numbers in the tables below keep red in the lowest byte, then green, then blue.
// 4889343 is hexadecimal 4A9AFF, so red 255, green 154 and blue 74, an orange; read as a web
// colour it would come out as a blue. 14342874 has 218 in all three bytes and is a light grey.
constexpr int kNoColor = HLNoColor;

// clang-format off
constexpr THLDefaultColorRow kNotecategories[] = {
    {kEmpty, "", kNoColor},
    {"{071676CE-68E9-49E6-BDFA-0EF905D91BDD}", "Wichtig", 4889343},
    {"{21B4F127-706C-4FAD-B893-FD7BB742D5C0}", "Problem", 4868863},
    {"{59A7D164-FA6E-4DC0-9CAE-EFD21CA52ECF}", "Archiv", 14342874},
    {"{A02FE019-8778-4710-A11A-AB7C4A00AAE6}", "Erledigt", 3858746},
    {"{8CB7FAA7-228E-46DB-B46E-07185F8D8193}", "Offen", 16730879},
    {"{3C90CF7B-2134-43C0-A2DD-DEC3C4C6C563}", "Fragen", 5962239},
    {"{2B5E21A0-8926-46D2-B516-DF3CA98356B2}", "Info", 16734778},
};

// The third value is the activity's short code. A colour does not identify a row: "Fahrtzeit" and
// "Arbeitszeit" share 6961802. "Entwicklung" has kNoColor although it is a real activity, so a
// missing colour must not be taken as the sign of the empty row; only the identifier tells that.
constexpr THLDefaultActivityRow kActivities[] = {
    {kEmpty, "", "", kNoColor},
    {"{4306C5CA-4147-4467-9B81-A35ABA818007}", "Reisen", "re", 4889343},
    {"{D0052457-C455-4667-9D88-79D627E62483}", "Entwicklung", "entw", kNoColor},
    {"{E0A2966F-92A5-46F7-9CE0-FF8FCA0B14B3}", "Projektmanagement", "pm", 16734778},
    {"{A737FF0C-7FDB-4DB4-9E5F-7A1693AD5E86}", "Fehlersuche", "fs", 3858746},
    {"{4DEA18FB-2223-4A79-ABD5-B7C95E7ADDAA}", "Fehlerbehebung", "fb", 4868863},
    {"{7DE7EDFA-06BF-46BF-B4DC-1F5305EB8778}", "Support", "sup", 16730879},
    {"{14E3A29C-3B30-4319-B883-CCB00FE2B4E6}", "Telefon", "tel", 5962239},
    {"{7347645A-9D72-48F8-84E1-DD81EABE47B5}", "Kundengespräch", "kg", 14342874},
    {"{8D9AF15D-B4A4-40AF-B173-7D93C4DEA9FA}", "Fahrtzeit", "fz", 6961802},
    {"{186D2CD6-D328-4918-81FC-2477A077027E}", "Arbeitszeit", "az", 6961802},
    {"{57D83732-8300-40C8-8378-DC0FAB253953}", "Rüstzeit", "rz", 9058938},
    {"{37C76407-BB46-4C78-AB77-2171513693F2}", "Vor-/Nacharbeiten", "vn", 3832474},
    {"{35D38150-B459-46BB-91DF-F04B1774B564}", "Pause", "P", 4548489},
};

constexpr THLDefaultColorRow kApplogApps[] = {
    {kEmpty, "", kNoColor},
    {"{21A1A244-BD4D-4E6C-BFB5-8EE90B3AB622}", "Facebook", 4889343},
    {"{39C4F292-0E53-434E-ADF1-61A50E5E7F31}", "Youtube", 5962239},
};

// "Entwicklung" is also the name of an activity and of a project type, each under a GUID of its
// own. Rows of different tables are not linked by an equal name.
constexpr THLDefaultColorRow kApplogGroups[] = {
    {kEmpty, "", kNoColor},
    {"{1FB60A67-63CD-4B0D-8870-DEA425E51792}", "Windows", 4889343},
    {"{9787A34F-3DD6-440F-B70B-92D2BD7DF417}", "Entwicklung", 3858746},
};

// The leading number is separate from the GUID and from the position at the end of the row. The
// named states take 0 to 6 with a 1 in the fourth value and -1 as icon; the free ones start at 100
// with a 0 there and icons from 40 on, so the icon is the number less 60: state 100 has icon 40,
// state 109 has icon 49.
constexpr THLDefaultStateRow kProjectstates[] = {
    {0, "{11EF1DA0-011E-4B37-BC96-1064F0D0875B}", "Aktiv", 1, 1, -1, 1},
    {1, "{2C293B78-8E23-459A-9D97-6F33927DABC8}", "Pausiert", 1, 1, -1, 2},
    {2, "{93E6EA89-87FC-4AA9-BF29-EC1F054C3675}", "Abgebrochen", 1, 1, -1, 3},
    {3, "{3671415A-9F97-4888-BF9D-930A67BD4FC4}", "Abgeschlossen", 1, 1, -1, 4},
    {4, "{DA80C881-D6A0-4ACD-959E-880542A1AC0C}", "Inaktiv", 1, 1, -1, 5},
    {5, "{74245514-BE09-4A42-86D7-8A55543A14E6}", "Abgerechnet", 1, 1, -1, 6},
    {6, "{77B19390-93A7-41F7-8896-641F81425A3A}", "Freigegeben", 1, 1, -1, 7},
    {100, "{4A2BF93C-6D58-43A0-9B2C-FCBF728B8C72}", "Freier Status 1", 0, 1, 40, 8},
    {101, "{DD8CFCDD-B0EF-4860-9801-D5359B393CAC}", "Freier Status 2", 0, 1, 41, 9},
    {102, "{7D7E2ECA-8C8F-4A9D-9803-0810D13D7566}", "Freier Status 3", 0, 1, 42, 10},
    {103, "{398FEFD2-D1EE-42E0-8440-48C86707495D}", "Freier Status 4", 0, 1, 43, 11},
    {104, "{D5E6CBC8-CC18-4E85-8DD3-2058EFFBCF6B}", "Freier Status 5", 0, 1, 44, 12},
    {105, "{E6ABA3C5-ED0F-481E-BDF5-3A0FAF22DFDE}", "Freier Status 6", 0, 1, 45, 8},
    {106, "{1CE04BF1-0DFA-4041-9B6B-F40AD90ACE89}", "Freier Status 7", 0, 1, 46, 8},
    {107, "{0ECF4F08-9153-4C31-909B-581EBCB19804}", "Freier Status 8", 0, 1, 47, 8},
    {108, "{6B416BB0-A206-4702-993B-1897C421277A}", "Freier Status 9", 0, 1, 48, 8},
    {109, "{9FDBDB39-23DD-48A4-927F-38DD4DD8B596}", "Freier Status 10", 0, 1, 49, 8},
};

// The rows stand in the order of their last value, 1 to 17, and not by state number: state 11,
// "Kann begonnen werden", sits at position 3 between the states 1 and 2. A further state can
// therefore take an unused number and still be placed in the middle, by moving the positions after
// it. The free states have the same names and numbers as those of the projects but other GUIDs.
constexpr THLDefaultStateRow kTaskstates[] = {
    {0, "{56EBC3B8-0FF1-47D2-947A-FE4B832296EB}", "Nicht begonnen", 1, 1, 96, 1},
    {1, "{4556C1C4-BB9D-49FC-9BD6-2E91BC13D2A2}", "Wird geprüft", 1, 1, 48, 2},
    {11, "{53D5F5A6-F86C-4EB6-B62B-E3F95BDAD9AE}", "Kann begonnen werden", 1, 1, 262, 3},
    {2, "{D6838054-45BE-4ACD-BBF0-56BDF105F763}", "In Bearbeitung", 1, 1, 2, 4},
    {3, "{D0C01EB4-4149-48A2-AAEF-9EE954462380}", "Zurückgestellt", 1, 1, 97, 5},
    {4, "{B791362A-29FB-4B55-8EC7-2CF932D28708}", "Warte auf Rückmeldung", 1, 1, 98, 6},
    {5, "{AB53F514-2019-4AE1-8013-44A814989376}", "Zurückgewiesen", 1, 1, 82, 7},
    {6, "{FBE90222-BFBF-40FD-837B-8BFA06CA998D}", "Erledigt", 1, 1, 4, 8},
    {7, "{02EE605B-5254-4E52-9DE6-E4CE6437E212}", "Testen", 1, 1, 232, 9},
    {8, "{A35142BD-FDE0-46AE-9E13-A221AF8A7E13}", "Test nicht bestanden", 1, 1, 257, 10},
    {9, "{2C4CB0EC-EA2B-4E18-A483-C7D1092E27E2}", "Test bestanden", 1, 1, 256, 11},
    {10, "{8E489691-4585-4951-828A-A2EBB055C7F6}", "Problem", 1, 1, 131, 12},
    {100, "{CBB0B627-2FD0-4EF0-8B65-F6856FF1F580}", "Freier Status 1", 0, 1, 207, 13},
    {101, "{E93DB4A4-9BA3-4688-93A1-0B87D0E9C378}", "Freier Status 2", 0, 1, 208, 14},
    {102, "{0EB19DA9-BE86-4693-BBB9-08D66DCE38BA}", "Freier Status 3", 0, 1, 209, 15},
    {103, "{E12983EA-FB4B-4F13-90ED-46A68DE91406}", "Freier Status 4", 0, 1, 210, 16},
    {104, "{4B9A6362-74C6-46C9-868A-38A951028CA1}", "Freier Status 5", 0, 1, 211, 17},
};

// kCatalogitems refers to three of these GUIDs: "SYSTEM", "Reisekosten" and "Pauschalen". They are
// repeated there as plain text, so a changed or removed row here leaves those items pointing at
// nothing, and the build does not notice.
constexpr THLDefaultColorRow kItemcategories[] = {
    {kEmpty, "", kNoColor},
    {"{EE77ABA0-8BB7-4167-BC0A-4A40C84FCE4A}", "SYSTEM", 5426431},
    {"{17902FC4-782B-44D3-B6A7-63168DCD2029}", "Dienstleistungen", 14327414},
    {"{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B}", "Zeiten", 5962239},
    {"{0F98477D-B8F8-4471-8763-BFB975AB16EC}", "Materialien", 8311431},
    {"{6F08B16F-E5A3-4C14-AD93-F67A06F11ED8}", "Reisekosten", 13794454},
    {"{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}", "Pauschalen", 16341759},
    {"{1DE3D6FB-D2CD-43A7-9320-C2D7A56EAB1C}", "Produkte", 8292306},
};

// Here the row of the empty identifier has a visible name, "< keine >", while the note, item and
// application tables leave it blank. Code that looks for the "no category" row has to go by the
// identifier, as the name differs from table to table.
constexpr THLDefaultColorRow kTodocategories[] = {
    {kEmpty, "< keine >", kNoColor},
    {"{52084A3F-EB70-4F76-B80C-F6EA584A15C3}", "Eingang", 5426431},
    {"{CF8787E0-1A06-4859-B730-87C26A9B938F}", "Idee", 14327414},
    {"{BA9FC322-C4CE-4337-8240-69F247206B2B}", "Erledigen im Büro", 5962239},
    {"{7EF19DF3-2934-4CA5-96CC-205EE8BE5130}", "Erledigen Zuhause", 8311431},
    {"{C71AC341-148E-44C2-ADDD-393CCFA12FA7}", "Erledigen Unterwegs", 13794454},
    {"{0B1E6014-0F1D-4864-BFEA-C178DA2987BA}", "Vielleicht/Irgendwann", 5871860},
    {"{3D1BE912-F794-45EF-87AB-1C5449B7400C}", "Warte auf", 15034479},
    {"{6828AA00-FE61-4913-9929-866DCF702FCB}", "Telefon", 16341759},
    {"{F3001038-6067-4836-8FC5-386065D99073}", "Daueraufgabe", 7789214},
};

// The third value is the unit's abbreviation, blank for the row without a unit. The GUIDs of
// "Stunden" and "Manntag" are used again in kCatalogitems, by "ABRECHNUNGSZEITRAUM" and
// "Tagessatz", and must stay the same in both places.
constexpr THLDefaultItemunitRow kItemunits[] = {
    {kEmpty, "Keine", ""},
    {"{00486995-FF3F-4BE2-8825-F28362A7EFF0}", "Kilometer", "km"},
    {"{49602D9E-447C-4AD7-BE4A-9639F5C8CCD4}", "Meilen", "mi"},
    {"{194A12FC-A93C-4F52-B550-D778ED9C02C8}", "Stunden", "Std."},
    {"{8D949B17-80BF-4C1D-93CC-628B13D9A76F}", "Stück", "Stk."},
    {"{58C75C45-F520-472D-B2A1-0E0920EBACFA}", "Liter", "Ltr."},
    {"{37075C63-57F4-428C-98BF-0AF57D2CAABD}", "Mannstunde", "MS"},
    {"{F8880073-AC21-4105-BA2D-EE8CA878E237}", "Manntag", "MT"},
    {"{06A0600C-8E0F-420C-BA9D-D58B6C14704B}", "Mannwoche", "MW"},
    {"{6B69E71A-BCAF-4B2F-A9FA-7130BD27B75B}", "Mannmonat", "MM"},
    {"{3AF95BF7-9DF5-41F8-BB8E-9AC981363C31}", "Mannjahr", "MJ"},
    {"{9307E6BD-F2D6-4B9E-98E6-B2D1C307CC48}", "Meter", "m"},
    {"{D45EAE63-3D23-4519-881F-2DD5DCA7A491}", "Quadratmeter", "m2"},
    {"{098E835B-B07C-4EA6-BEC2-631F6CAFCF72}", "Kubikmeter", "m3"},
    {"{B2CA9133-E699-466B-8C24-63E1820266CA}", "Verpflegungseinheit", "VE"},
    {"{FD53F186-D378-43A0-B2EE-F0648A58180B}", "Pauschale", "PA"},
    {"{BD9DA0EA-95CB-4E7A-8416-27A228E2AAA0}", "Lizenz", "Liz."},
    {"{F5DB7A56-FEA4-4085-B707-6CB239DEF699}", "Gigabytes", "GB"},
    {"{E392924E-2199-4965-A5F2-08F9FBABC9F9}", "Terrabytes", "TB"},
    {"{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}", "Prozent", "%"},
};

// Each row gives identifier, name, unit and category. "Tagessatz", for example, has the unit
// {F8880073-...}, "Manntag", and the category {2B645A71-...}, "Pauschalen". Only the first three
// items have a fixed identifier; the rows that begin with {} carry none, so nothing can refer to
// them by a GUID known in advance. "Materialkosten" takes kEmpty twice and so belongs to the empty
// rows of both tables.
constexpr THLDefaultCatalogitemRow kCatalogitems[] = {
    {"{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}", "ABRECHNUNGSZEITRAUM", "{194A12FC-A93C-4F52-B550-D778ED9C02C8}", "{EE77ABA0-8BB7-4167-BC0A-4A40C84FCE4A}"},
    {"{E54D1902-77EE-4194-A794-3EA2795810EC}", "PROJEKTPAUSCHALPREIS", kEmpty, "{EE77ABA0-8BB7-4167-BC0A-4A40C84FCE4A}"},
    {"{DEF3E035-482C-4034-96F0-DE760BCCAC6D}", "Tagessatz", "{F8880073-AC21-4105-BA2D-EE8CA878E237}", "{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}"},
    {{}, "Fahrtkosten", kEmpty, "{6F08B16F-E5A3-4C14-AD93-F67A06F11ED8}"},
    {{}, "Spesen", kEmpty, "{6F08B16F-E5A3-4C14-AD93-F67A06F11ED8}"},
    {{}, "Servicepauschale", kEmpty, "{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}"},
    {{}, "Bearbeitungsgebühr", kEmpty, "{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}"},
    {{}, "Spesenpauschale", kEmpty, "{2B645A71-E62F-4CF1-9C50-85FFB7EA30FB}"},
    {{}, "Materialkosten", kEmpty, kEmpty},
};

// The empty identifier stands for a real folder here, "Allgemein", and not for a blank choice. A
// document without a folder number therefore matches this row, which a plain "skip the empty row"
// rule would lose.
constexpr THLDefaultNamedRow kDocumentfolders[] = {
    {kEmpty, "Allgemein"},
    {"{26FAD0CB-B65C-440F-906B-284DD9F62208}", "Rechnungen"},
    {"{BDEBA3E1-D5A3-4EAF-A697-D1BE8D0D58CA}", "Briefwechsel"},
    {"{F182E89D-F710-40D2-912D-677172F2A05C}", "Informationen"},
    {"{2A292E51-E674-4B7E-A4D3-E4182C3EA574}", "Dokumente"},
    {"{E569A260-651F-44AC-AD8B-50BC316FB123}", "Verträge"},
    {"{E971A425-36F1-42F4-9DDF-85586EE33150}", "Reports"},
    {"{5C34EF46-B15C-4501-960C-D321DC8E72A2}", "Angebote"},
    {"{11C66112-19C3-4469-A6CB-CFCB58AA4155}", "Zahlungserinnerungen"},
    {"{3CDF9FD4-BD46-4EA6-AF8F-B51EB81A9447}", "E-Mails"},
    {"{E10E45BD-EBD1-4322-AB74-A6393A27FFBA}", "Auftragsbestätigungen"},
};

// The last value is the icon, and the row without a type has one too, 8. Icons repeat: "Support"
// and "Service" both use 129, "Beratung" and "Akquise" both 156. An icon can therefore not be
// traced back to one type.
constexpr THLDefaultProjecttypeRow kProjecttypes[] = {
    {kEmpty, "< kein >", 8},
    {"{C38E5CA8-47F8-40A8-ABD4-5E33B28C151A}", "Administration", 137},
    {"{01540C38-4EDE-4E2B-A5AA-FEE0B106B246}", "Buchhaltung", 49},
    {"{2B242451-160F-4B8A-820D-FFA0D418A570}", "Entwicklung", 26},
    {"{3DEA92B5-82E9-4486-AF8D-F63D194FC651}", "Pause", 192},
    {"{44A42843-73E5-40E7-B436-E0D20069B8B7}", "Telefon", 23},
    {"{5B58D4FC-F0B6-400B-B4F6-199742786747}", "Kundengespräche", 116},
    {"{6DE3599F-6284-45FC-A9FA-A29F0EC35CE0}", "E-Mail", 18},
    {"{6F97A3E0-7FB6-4386-BEA1-F1AACCD3C62F}", "Test", 147},
    {"{7AC0554A-68B1-49E6-A457-92D44FB9D7B2}", "Auslieferung", 24},
    {"{7D748293-25ED-4056-9FB6-EA726B5DC5C2}", "Besprechung", 17},
    {"{8EEE05BB-23F6-43DB-A085-19D3F5BEF1F0}", "Hilfestellung", 150},
    {"{8F6B57CF-FDE8-4A21-83A5-7B2BDE020643}", "Support", 129},
    {"{93A3D54B-BE9A-44D9-A555-DB4897A271D9}", "Marketing", 76},
    {"{96AB26F6-45BE-4F1B-B64D-D29926CC5F46}", "Recherche", 86},
    {"{AA4AF054-CA7C-4D6C-883C-3F70E46B5066}", "Projektierung", 13},
    {"{ACB4B8E7-91FC-4041-818D-5F89757F5FAC}", "Hauptprojekt", 44},
    {"{ADE19986-03C6-418D-B7A8-A840966E53DE}", "Beratung", 156},
    {"{DD38CAF2-9E01-4DA2-A4EB-457D53D2A2EF}", "Design", 27},
    {"{EAEE2130-0365-4CB8-83FB-0C976DF50C7E}", "Vertrieb", 81},
    {"{88FC0F93-3F6B-48B9-B45C-926CB22E2F2D}", "Akquise", 156},
    {"{8A19357F-DFFA-4ECF-911C-D671AFF10A0F}", "Fahrzeit", 153},
    {"{D9E5F2A3-DD69-4CCB-BD47-FC645D950CC8}", "Konzeption", 22},
    {"{79C5640D-4ACA-4F9D-9A14-8498D3369C7F}", "Service", 129},
    {"{1EAA4DFE-98F5-4E0F-87D8-00EC467B1CFB}", "Projektmanagement", 58},
    {"{4C29EC00-9DB8-4664-A4C9-D02B01FC55F6}", "Schnellstart", 177},
    {"{F46F21D5-C658-4469-91C9-0112ECCE9E7C}", "Leerlaufzeiten", 234},
};

// This table has no row for the empty identifier; its "Allgemein" has a GUID of its own, unlike
// the document folder of the same name. A reader that drops the first row of every table as the
// blank one would lose a real group here.
constexpr THLDefaultNamedRow kReportgroups[] = {
    {"{53909961-65A0-459C-84B6-7CAD160F9ED4}", "Allgemein"},
    {"{59C9F93A-CEA4-4EC0-ABC1-CA19628C39D8}", "Kunden"},
    {"{38C2A8D3-E5F3-4F12-8412-196A4DE73E80}", "Projekte"},
    {"{947C3554-920C-4EE5-821F-0A5EF64476D5}", "Benutzer"},
    {"{121A6A1D-D29D-48E9-9101-A4117512C032}", "Aufgaben"},
    {"{98CD5DDD-FCF6-4ED3-B685-E276993B60AB}", "Historie"},
    {"{67A2CD2D-5B3E-4C93-BD5D-102E69D1EB60}", "Kosten"},
};
// The last two values decide the rights. "Alle Rechte" is the one group with the flag set; its
// mark, the same as that of "Management", is then not looked at by HLDBDefaultUsergroupRights. The
// other three get the catalogue's rights that carry their mark.
constexpr THLDefaultUsergroupRow kUsergroups[] = {
    {"{D57E371C-56A4-4EA4-8C6F-069A0C94F217}", "Alle Rechte", "Alle verfügbaren Rechte", 0, "Alle verfügbaren Rechte", true, hlrmManagement},
    {"{6403CE33-CF20-4A8F-BFA3-E1850B157588}", "Management", "Notwendige Rechte für Abteilungsleiter", 0, "Management", false, hlrmManagement},
    {"{2EF2AAD0-0D90-4011-BC50-6E4FDDC95F6D}", "Mitarbeiter", "Minimale Rechte für Mitarbeiter", 1, "Minimale Rechte für Mitarbeiter", false, hlrmEmployee},
    {"{FBD10946-9024-492B-95ED-F0149A9BE24D}", "Systemverwalter", "Rechte für Systemverwalter", 0, "Rechte für Systemverwalter", false, hlrmSysAdmin},
};
// clang-format on

} // namespace

// The span and those of the functions below refer to arrays that live as long as the program, so a
// caller may keep them. The length comes from the array itself: a row added above reaches the
// callers without a count to adjust.
std::span<const THLDefaultColorRow> HLDBDefaultNotecategoryRows() {
    return kNotecategories;
}
std::span<const THLDefaultActivityRow> HLDBDefaultActivityRows() {
    return kActivities;
}
std::span<const THLDefaultColorRow> HLDBDefaultApplogAppRows() {
    return kApplogApps;
}
std::span<const THLDefaultColorRow> HLDBDefaultApplogGroupRows() {
    return kApplogGroups;
}
std::span<const THLDefaultStateRow> HLDBDefaultProjectstateRows() {
    return kProjectstates;
}
std::span<const THLDefaultStateRow> HLDBDefaultTaskstateRows() {
    return kTaskstates;
}
std::span<const THLDefaultColorRow> HLDBDefaultItemcategoryRows() {
    return kItemcategories;
}
std::span<const THLDefaultColorRow> HLDBDefaultTodocategoryRows() {
    return kTodocategories;
}
std::span<const THLDefaultItemunitRow> HLDBDefaultItemunitRows() {
    return kItemunits;
}
std::span<const THLDefaultCatalogitemRow> HLDBDefaultCatalogitemRows() {
    return kCatalogitems;
}
std::span<const THLDefaultNamedRow> HLDBDefaultDocumentfolderRows() {
    return kDocumentfolders;
}
std::span<const THLDefaultProjecttypeRow> HLDBDefaultProjecttypeRows() {
    return kProjecttypes;
}
std::span<const THLDefaultNamedRow> HLDBDefaultReportgroupRows() {
    return kReportgroups;
}
std::span<const THLDefaultUsergroupRow> HLDBDefaultUsergroupRows() {
    return kUsergroups;
}

// An empty result has two meanings: the group has every right, or no right in the catalogue
// carries its mark. The caller has to look at AllRights to tell them apart and must not read the
// empty list of "Alle Rechte" as "no rights".
std::vector<std::string_view> HLDBDefaultUsergroupRights(const THLDefaultUsergroupRow& group) {
    std::vector<std::string_view> rights;
    if (group.AllRights) return rights;
    // The rights come out in the catalogue's order. A right newly added there reaches the default
    // groups through its marks, with no change to the rows above.
    for (const THLRightDef& right : HLDBRightsCatalog())
        if (right.Has(group.RightsMark)) rights.push_back(right.RightNr);
    // The elements are views of the right numbers and not copies of the text, so they are valid
    // only as long as the text they were taken from.
    return rights;
}

} // namespace hl
