// The built-in rows of the work-time master data, transcribed once from the data model and checked row by row.
#include "core/HLFuncsPassword.h"
#include "worktime/records/WTDefaultData.h"

namespace hl {

namespace {

// Only the row of the empty identifier carries this value. It needs more than 24 bits, while the
// colour of each other row fits into three bytes, so it can't collide with a real colour. For
// "Urlaub", 13408512 is CC9900 in hex: blue 204, green 153, red 0. Code that masks the value to 24
// bits before comparing would get FFFFFF, which is white, and lose the distinction.
constexpr int kNoColor = 536870911; // 1FFFFFFF

// --- absence types ---
constexpr TWTDefaultAbsencetypeRow kAbsencetypes[] = {
    {HLEmptyGuid, "", "", 0, 0, kNoColor},
    {"{955E8454-3739-45C6-BF75-4190D72727DE}", "ZA", "Zeitausgleich", 0, 0, 13815782},
    {"{523808B2-78C4-4231-84C7-90BCB97CE460}", "VT", "Verfügungstag", 0, 0, 12880275},
    {"{3BA9E55A-04F6-41FC-9304-6EFBD6362904}", "U", "Urlaub", 1, 0, 13408512},
    {"{811B6F7B-0F61-46D5-BD37-0757B074158D}", "U½", "Urlaub ½", 1, 1, 13408512},
    {"{D90A7B19-FD16-4941-8288-0D52EA1CA149}", "K", "Krank", 2, 0, 7364799},
    {"{76450E68-266C-417D-A5FF-647B1569C136}", "KK", "Krankes Kind", 2, 0, 13621734},
    {"{3967974A-A165-4687-A517-2D0C69727973}", "KoB", "Krank ohne AU", 2, 0, 5789950},
    {"{A4854694-42EF-40A6-AC19-E8B55CDD8917}", "KBn", "Krank AU wird nachgeliefert", 2, 0, 5789950},
    {"{3A53D27B-E83C-48EA-A66C-9EC888B13695}", "K½", "Krank ½", 2, 1, 7364799},
    {"{66E368F4-416A-4996-86DA-DBF5831E71AB}", "F", "Feiertag", 0, 0, 7567358},
    // Not flagged as a half day, unlike the other half-day types.
    {"{4B0A2B1A-C8D6-400B-940B-C419263D641D}", "F½", "Feiertag ½", 0, 0, 7567358},
    // Category 0, unlike "Kurzarbeit ½".
    {"{2DB225FD-085E-4839-9209-EC6F66BFAEDE}", "KUG", "Kurzarbeit", 0, 0, 8177131},
    {"{A6626150-876C-4C11-A0E4-CE743861738C}", "KUG½", "Kurzarbeit ½", 6, 1, 8177131},
    {"{48E5C767-8AA6-4588-B355-150969F535C2}", "FB", "Fortbildung", 4, 0, 14275532},
    {"{E0007713-0D47-465C-92BE-FBA76A2A6A0B}", "BS", "Berufsschule", 0, 0, 13293234},
    {"{979D195F-F5B6-4F62-9E7C-E038E242C885}", "DR", "Dienstreise", 0, 0, 11246982},
    {"{16E03B06-1315-4D21-BE9E-3DD902A5134E}", "DG", "Dienstgang", 0, 0, 11246982},
    {"{CB8E0726-7A4E-446B-8107-3648BBEC64A2}", "Ez", "Elternzeit", 0, 0, 4893097},
    {"{B02CF56E-11B4-4502-A115-C939A5318C13}", "Ms", "Mutterschutz", 0, 0, 4893097},
    {"{21C18076-BB3F-4D5F-9383-53165466D42D}", "UT", "Todesfall", 3, 0, 15130623},
    {"{F47F226C-E252-4E88-9C41-0E3D1B6EB36A}", "UU", "Umzug", 3, 0, 15130623},
    {"{16736561-3BFB-4099-A7CE-A55D8390BCE5}", "UH", "Hochzeit", 3, 0, 15130623},
    {"{32F250D4-8FC3-428E-806C-21C46468A274}", "UG", "Geburt", 3, 0, 15130623},
    {"{1F9C83B6-EFDB-4EB1-AE98-75DE08AAFE0C}", "Uub", "Unbezahlter Urlaub", 0, 0, 12559712},
    {"{5CBAF024-981B-4042-BED0-71FDAF0DE65A}", "SU", "Sonderurlaub", 3, 0, 15130575},
    {"{F39B16CC-6F8F-4613-B7FA-65AA603F126C}", "MZ", "Militär und Zivilschutz", 0, 0, 11241117},
    {"{FC823FBE-D2B1-4FEF-AC60-8F150A11760C}", "?", "Unbekannt", 0, 0, 16730778},
};

// --- company sites, departments, workplaces ---
constexpr TWTDefaultNamedRow kCompanysites[] = {
    {HLEmptyGuid, ""},
    {WTCompanysiteExampleNr, "Beispielfirma"},
};
// The third value must be a key of the company-site table above. "Standard" hangs on the example
// site, so that site has to be stored before this row can refer to something that exists. The row
// of the empty identifier points to the empty site and stays first, because a writer called with
// noneOnly stops right after it.
constexpr TWTDefaultDepartmentRow kDepartments[] = {
    {HLEmptyGuid, "", HLEmptyGuid},
    {"{7720075D-7032-4C57-A3A3-06992A2CE2C4}", "Standard", WTCompanysiteExampleNr},
};
// These rows share their type with the company sites and have no field for a site or department. A
// workplace that belongs to a certain site can't be expressed here without another row type.
constexpr TWTDefaultNamedRow kWorkplaces[] = {
    {HLEmptyGuid, ""},
    {"{1AC2FE99-C696-485B-9B6E-FD1BE9A8D3F1}", "Büro"},
    {"{7EB9A088-C21F-45CE-B0B5-DE3C3E5D2818}", "Home Office"},
};

// --- break-time and overtime rules ---
constexpr TWTDefaultBreaktimeruleRow kBreaktimerules[] = {
    {HLEmptyGuid, "< Keine >", "-", 0, 0, 0, 0, 0, 0, 0, 0},
    {WTBreaktimeruleGermanyNr, "Deutschland", "DE", 11, 15, 6, 30, 9, 45, 0, 0},
    {"{6B614855-83AF-48EA-AF1E-30814581F0E6}", "Österreich", "AT", 12, 10, 6, 30, 0, 0, 0, 0},
    {"{AA286524-58FB-42B4-B156-F2829B90F971}", "Schweiz", "CH", 14, 15, 5.5, 15, 7, 30, 9, 60},
};
// The values are positional, so a field put into the middle of the struct shifts the following
// numbers, often without a compile error. "Standard" reads: 0 compensated hours a day, 5 a month,
// 20 cut hours in mode 0, then the factors 100, 100, 100, 50 and 100. The last five repeat the
// struct's defaults.
constexpr TWTDefaultOvertimeruleRow kOvertimerules[] = {
    {HLEmptyGuid, "< Keine >", "", 0, 0, 0, 0, 100, 100, 100, 50, 100},
    {WTOvertimeruleStandardNr, "Standard", "Std", 0, 5, 20, 0, 100, 100, 100, 50, 100},
};

// --- day and week models ---
constexpr std::string_view kDay8h = "{A9C4D009-0C15-4F0E-93D8-2637D55DE77E}";
// The day table and the week models both use this constant, which keeps their link intact. The key
// of "4 Stunden" is written directly into its row, as no built-in week model refers to it.
constexpr std::string_view kDay6h = "{A4EC8CCE-5A0C-4CFE-9FCF-7BAB6852BE2C}";
// A day that may be worked but adds no hours to the week. Only the 40-hour model with a possible
// weekend uses it, for both Saturday and Sunday; the other models put the empty identifier there.
constexpr std::string_view kDayWeekend = "{A94C6ECC-E8C7-4CF4-B9FE-A4EFD553ED4D}";
// The row of the empty identifier sets Active to 0 explicitly, since the struct's default is 1.
// The keys of these rows are what the week models store for their days, so the day models are
// written first.
constexpr TWTDefaultWorkmodeldayRow kWorkmodeldays[] = {
    {HLEmptyGuid, "", "", 0, 0},
    {kDay8h, "8 Stunden", "8h", 1, 8},
    {kDay6h, "6 Stunden", "6h", 1, 6},
    // Written with 0 hours, not 4.
    {"{FBD23EA7-F87F-4C18-B1E9-B9206D36164E}", "4 Stunden", "4h", 1, 0},
    {kDayWeekend, "Samstag / Sonntag", "Sa/So", 1, 0},
};
// In the models with hours mode 0 the week's hours are the sum of the day models: 5 x 8 = 40, 5 x
// 6 = 30, 4 x 6 = 24, and 5 x 8 + 2 x 0 = 40 with the weekend. The compiler doesn't compare the
// two, so change them together. The last model has mode 1 and no day models, so its 20 hours stand
// in the week value alone. This table has no row for the empty identifier.
constexpr TWTDefaultWorkmodelweekRow kWorkmodelweeks[] = {
    {"{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}",
     "40 Stunden",
     "40h",
     0,
     40,
     {kDay8h, kDay8h, kDay8h, kDay8h, kDay8h, HLEmptyGuid, HLEmptyGuid}},
    {"{862455FB-C282-4EA9-BC34-78A045E70B7D}",
     "30 Stunden",
     "30h",
     0,
     30,
     {kDay6h, kDay6h, kDay6h, kDay6h, kDay6h, HLEmptyGuid, HLEmptyGuid}},
    {"{68204C7D-F5A8-4729-93D1-02A5DB647FDE}",
     "24 Stunden",
     "24h",
     0,
     24,
     {kDay6h, kDay6h, kDay6h, kDay6h, HLEmptyGuid, HLEmptyGuid, HLEmptyGuid}},
    {"{63EBA6B0-FF57-4C75-B819-E2C6B1765413}",
     "40 Stunden (Wochenende möglich)",
     "40hwe",
     0,
     40,
     {kDay8h, kDay8h, kDay8h, kDay8h, kDay8h, kDayWeekend, kDayWeekend}},
    {"{FF2FEAFE-2CA9-4DE1-80D3-AB0D004C09F2}",
     "Minijob 20 Stunden",
     "mj20h",
     1,
     20,
     {HLEmptyGuid, HLEmptyGuid, HLEmptyGuid, HLEmptyGuid, HLEmptyGuid, HLEmptyGuid, HLEmptyGuid}},
};

// --- holiday templates ---
// The keys, named after the holiday (and its country where a name occurs twice), in the order of the table below.
constexpr std::string_view kTagDerArbeit = "{A3F51C80-63E5-4E09-A95B-C889AA1CECB4}";
constexpr std::string_view kTagDerDeutschenEinheit = "{766F4A7D-4BFB-4A0D-B63C-1E503C2DEF79}";
// Covers Germany and Austria only. The Swiss calendars use the template "Auffahrt" instead, which
// has the same holiday type 12 and so falls on the same day under another name.
constexpr std::string_view kChristiHimmelfahrt = "{98691AA9-3EB4-4587-A594-8A429B3461C4}";
constexpr std::string_view kErsterWeihnachtstag = "{F0B46F23-8A03-4614-86C1-BEAF05795E83}";
constexpr std::string_view kZweiterWeihnachtstag = "{CB95B7F3-6577-425D-96A1-0482F229D473}";
constexpr std::string_view kNeujahr = "{4F4E5812-C292-4F42-9CEC-909CBB1F1D82}";
constexpr std::string_view kPfingstmontag = "{5506FD8D-5C74-4F78-8C44-0EF828FFE949}";
constexpr std::string_view kOstermontag = "{E1F62939-1191-4BEC-BDA3-EE333CDA466A}";
constexpr std::string_view kKarfreitag = "{F536D78F-4ABA-4069-B2CA-57D16A915C78}";
// Two templates exist for 24 December in Germany with the same name: this one counts as a half
// day, kWeihnachtenDE as a whole one. The key, not the name, tells them apart. Neither is in a
// built-in calendar list.
constexpr std::string_view kWeihnachtenHalfDE = "{5CD5F97A-24C5-48A6-8DA4-552A117BA29A}";
// The half-day form of 31 December, for Germany and Switzerland. Of the built-in calendars only
// Basel-Stadt lists it; kSilvesterDE is the whole-day form for Germany.
constexpr std::string_view kSilvesterDECH = "{012E1C33-7F72-4E0D-A086-685F94E183C1}";
constexpr std::string_view kWeihnachtenDE = "{0CDB6FB9-2A86-4ED6-A241-EAC5B227E529}";
constexpr std::string_view kSilvesterDE = "{B5619C06-15A2-49D1-BBDE-01943178CA6F}";
constexpr std::string_view kAschermittwoch = "{93950C34-52E1-4CB0-87D3-6400AE0B9C40}";
constexpr std::string_view kWeiberfastnacht = "{282F52C3-E7E0-473B-87E5-5378DD64EC34}";
constexpr std::string_view kAugsburgerFriedensfest = "{3E65755C-03B3-4B02-AB20-07534333517F}";
// A single occasion: its row has the real year 2025 instead of 1900, so it doesn't recur. The same
// holds for the 2028 template that follows.
constexpr std::string_view kBefreiung2025 = "{428195DB-1698-4E81-9FAB-A54D6154D78B}";
constexpr std::string_view kVolksaufstand2028 = "{0FBAF6D0-A804-4D6A-9E32-5FEAB2C88DE2}";
constexpr std::string_view kAllerheiligen = "{327A03B4-4745-4BC9-99E4-94BEB96CAB60}";
constexpr std::string_view kOstersonntag = "{578BD5A0-3012-4821-A18D-EAD816235E28}";
constexpr std::string_view kPfingstsonntag = "{F54C5B37-7B81-488D-92BD-20A60454606A}";
// One template serves German, Austrian and Swiss calendars; Poland has its own row with the same
// type 11. This key also stands in the change list at the end of the tables, where it is added to
// some calendars and removed from others.
constexpr std::string_view kFronleichnam = "{677CDB23-6C65-4563-9148-830E7C11D88E}";
constexpr std::string_view kMariaeHimmelfahrt = "{54DA6307-585B-4D0E-A260-196C9D938CCC}";
constexpr std::string_view kHeiligeDreiKoenige = "{4AA8E03A-5BEC-4895-93EA-664D8A5D2023}";
constexpr std::string_view kFrauentag = "{FAAC22CA-10B6-4655-84A5-8261F35FD1D5}";
constexpr std::string_view kGruendonnerstagDE = "{805B99B2-DCEF-40DD-BC17-6DE18A91E488}";
constexpr std::string_view kWeltkindertag = "{A36D288C-2E99-4809-9462-C7702611051E}";
constexpr std::string_view kReformationstag = "{A49D36F0-F938-489E-8B4A-EA8A422F0E36}";
// The German day of repentance has type 18 and the Swiss one type 24, because they are different
// days: a Wednesday in November in Germany, the third Sunday of September in Switzerland. One key
// can't stand for both.
constexpr std::string_view kBussUndBettag = "{37798925-5A0F-4036-87AD-1A5CCDD47D5D}";
constexpr std::string_view kStaatsfeiertagAT = "{C6A55FE5-0713-41E2-A137-FC9EE1D31C76}";
constexpr std::string_view kNationalfeiertagAT = "{A738D33B-30A4-4DE2-B038-15667BB36712}";
constexpr std::string_view kMariaeEmpfaengnisAT = "{D68C365E-98EE-4519-BA21-C406DAEDE1AD}";
// Falls on 25 December like the German, Swiss and Polish templates for that day. Each country has
// its own key here because the name shown differs.
constexpr std::string_view kChristtagAT = "{7AAF7E72-A5A7-48B9-9A7E-EAF3959E64D1}";
constexpr std::string_view kStefanitagAT = "{0CE77CB3-E509-4E86-8483-2F8479C52F1C}";
constexpr std::string_view kVorTagDerArbeitCH = "{0CBD2828-9BA3-4DDF-9433-DDBB2804D1A5}";
constexpr std::string_view kBerchtoldstagCH = "{995A7C9E-B6F5-4590-BA7C-223F1C209102}";
constexpr std::string_view kJosefstagCH = "{67D4DDF0-E099-4BAE-AA11-35194D691387}";
// A half day with a computed date, like the Ascension Day it belongs to. "Vor Tag der Arbeit" is
// also a half day but can have the fixed date 30 April, as 1 May doesn't move.
constexpr std::string_view kVorAuffahrtCH = "{3E73B1B3-058B-4BB3-AD08-74FFA9CBF078}";
constexpr std::string_view kAuffahrtCH = "{4012160F-21C6-4906-90C9-4E244658C4F8}";
constexpr std::string_view kBundesfeiertagCH = "{F26AD0CC-7D00-4DC4-BA68-F5B8F04B59C8}";
constexpr std::string_view kMariaeEmpfaengnisCH = "{2CE313C2-9835-4645-8893-73BE84E72225}";
constexpr std::string_view kBussUndBettagCH = "{4BE6229B-4E72-400F-9C7B-DB2DA58CC804}";
constexpr std::string_view kWeihnachtstagCH = "{8E17C624-2376-49A0-A827-804827D1012B}";
constexpr std::string_view kStefanstagCH = "{82DD89C3-B608-4847-ABD1-1D8571CCE702}";
constexpr std::string_view kHeiligabendCH = "{ADD08129-C7E8-431A-AF46-EDB3A809A118}";
// Uses the same type 23 as the German template, so both give the same date, but this one is a half
// day. The half-day flag belongs to the template and not to the type.
constexpr std::string_view kGruendonnerstagCH = "{43D3CFA3-F3DE-4DCA-AC2F-FDE0D69BCA8F}";
constexpr std::string_view kFasnachtsmontagCH = "{B707BF55-3DF4-44D4-93E1-17FB08698321}";
constexpr std::string_view kFasnachtsmittwochCH = "{4E319041-5C86-4041-9C0E-8B77881ABB97}";
// The Polish templates are separate rows throughout, even where date or type equals a German one,
// since the names are Polish. Nothing is shared with the other countries, so a change to a German,
// Austrian or Swiss template leaves the Polish calendar alone.
constexpr std::string_view kNowyRok = "{5D87E66B-9C1E-400D-B7A8-C951BD452D9F}";
constexpr std::string_view kTrzechKroli = "{AE3A34F1-50EB-4C93-B516-85A59A76B04B}";
constexpr std::string_view kNiedzielaWielkanocna = "{3709D735-6AD7-4D54-B0F1-D1D34A35F6C0}";
constexpr std::string_view kPoniedzialekWielkanocny = "{59A36CBA-8379-415C-B920-4B14E02B8DBD}";
constexpr std::string_view kSwietoPracy = "{2A1A264D-675C-4BA7-81DE-E768EE878598}";
constexpr std::string_view kKonstytucji = "{61EEE6B3-7BC3-472E-A3FD-E0E224AE3554}";
constexpr std::string_view kZeslanieDucha = "{EEED55B8-AF32-47BF-9190-E0C166B2295F}";
constexpr std::string_view kBozeCialo = "{6001A87A-265C-4DB8-BE43-C25BC5B62F2B}";
constexpr std::string_view kWniebowziecie = "{65FCEC3B-B1F1-47B5-98EB-964081B2EE95}";
constexpr std::string_view kWszystkichSwietych = "{2AF85C94-359D-4DDA-98E8-6CF46B39D292}";
constexpr std::string_view kNiepodleglosci = "{C6D96470-AAFF-4975-BB71-62064EB1D3A3}";
constexpr std::string_view kWigilia = "{165C39ED-A4D9-4032-AE8E-E202C48659EE}";
constexpr std::string_view kBozeNarodzenie1 = "{843FF3AC-1FD8-4FEC-A2B0-144683B16BFA}";
constexpr std::string_view kBozeNarodzenie2 = "{81BA6A56-11AA-476E-95DF-DE8B45B515C7}";

// Rows come in two shapes. Eight values give a fixed date: "Neujahr" ends with 1900, 1, 1. Four
// values leave year, month and day at their default 0, and the type tells how the date is
// computed: "Ostermontag" ends with type 13 and half day 0. The country text strings two-letter
// codes together, so "DEATCH" means Germany, Austria and Switzerland. As these rows are always
// written anew, a correction here reaches existing databases, and a user's edit to a built-in
// template doesn't last.
constexpr TWTDefaultHolidaytemplateRow kHolidaytemplates[] = {
    {kTagDerArbeit, "Tag der Arbeit", "DECH", 0, 0, 1900, 5, 1},
    {kTagDerDeutschenEinheit, "Tag der deutschen Einheit", "DE", 0, 0, 1900, 10, 3},
    {kChristiHimmelfahrt, "Christi Himmelfahrt", "DEAT", 12, 0},
    {kErsterWeihnachtstag, "Erster Weihnachtstag", "DE", 0, 0, 1900, 12, 25},
    {kZweiterWeihnachtstag, "Zweiter Weihnachtstag", "DE", 0, 0, 1900, 12, 26},
    {kNeujahr, "Neujahr", "DEATCH", 0, 0, 1900, 1, 1},
    {kPfingstmontag, "Pfingstmontag", "DEATCH", 10, 0},
    {kOstermontag, "Ostermontag", "DEATCH", 13, 0},
    {kKarfreitag, "Karfreitag", "DECH", 14, 0},
    {kWeihnachtenHalfDE, "Weihnachten", "DE", 2, 1, 1900, 12, 24},
    {kSilvesterDECH, "Silvester", "DECH", 2, 1, 1900, 12, 31},
    {kWeihnachtenDE, "Weihnachten", "DE", 2, 0, 1900, 12, 24},
    {kSilvesterDE, "Silvester", "DE", 2, 0, 1900, 12, 31},
    {kAschermittwoch, "Aschermittwoch", "DE", 15, 0},
    {kWeiberfastnacht, "Weiberfastnacht", "DE", 19, 0},
    {kAugsburgerFriedensfest, "Augsburger Friedensfest", "DE", 1, 0, 1900, 8, 8},
    {kBefreiung2025, "80. Jahrestag der Befreiung vom NS", "DE", 1, 0, 2025, 5, 8},
    {kVolksaufstand2028, "75-jährige Jubiläum des Volksaufstands", "DE", 1, 0, 2028, 6, 17},
    {kAllerheiligen, "Allerheiligen", "DEATCH", 0, 0, 1900, 11, 1},
    {kOstersonntag, "Ostersonntag", "DECH", 16, 0},
    {kPfingstsonntag, "Pfingstsonntag", "DECH", 17, 0},
    {kFronleichnam, "Fronleichnam", "DEATCH", 11, 0},
    {kMariaeHimmelfahrt, "Mariä Himmelfahrt", "DEATCH", 0, 0, 1900, 8, 15},
    {kHeiligeDreiKoenige, "Heilige Drei Könige", "DEATCH", 0, 0, 1900, 1, 6},
    {kFrauentag, "Frauentag", "DE", 0, 0, 1900, 3, 8},
    {kGruendonnerstagDE, "Gründonnerstag", "DE", 23, 0},
    {kWeltkindertag, "Weltkindertag", "DE", 0, 0, 1900, 9, 20},
    {kReformationstag, "Reformationstag", "DE", 0, 0, 1900, 10, 31},
    {kBussUndBettag, "Buß- und Bettag", "DE", 18, 0},
    {kStaatsfeiertagAT, "Staatsfeiertag", "AT", 0, 0, 1900, 5, 1},
    {kNationalfeiertagAT, "Nationalfeiertag", "AT", 0, 0, 1900, 10, 26},
    {kMariaeEmpfaengnisAT, "Mariä Empfängnis", "AT", 0, 0, 1900, 12, 8},
    {kChristtagAT, "Christtag", "AT", 0, 0, 1900, 12, 25},
    {kStefanitagAT, "Stefanitag", "AT", 0, 0, 1900, 12, 26},
    {kVorTagDerArbeitCH, "Vor Tag der Arbeit", "CH", 0, 1, 1900, 4, 30},
    {kBerchtoldstagCH, "Berchtoldstag", "CH", 0, 0, 1900, 1, 2},
    {kJosefstagCH, "Josefstag", "CH", 0, 0, 1900, 3, 19},
    {kVorAuffahrtCH, "Vor Auffahrt", "CH", 20, 1},
    {kAuffahrtCH, "Auffahrt", "CH", 12, 0},
    {kBundesfeiertagCH, "Bundesfeiertag", "CH", 0, 0, 1900, 8, 1},
    {kMariaeEmpfaengnisCH, "Mariä Empfängnis", "CH", 0, 0, 1900, 12, 8},
    {kBussUndBettagCH, "Eidg. Buss- und Bettag", "CH", 24, 0},
    {kWeihnachtstagCH, "Weihnachtstag", "CH", 0, 0, 1900, 12, 25},
    {kStefanstagCH, "Stefanstag", "CH", 0, 0, 1900, 12, 26},
    {kHeiligabendCH, "Heiligabend", "CH", 0, 0, 1900, 12, 24},
    {kGruendonnerstagCH, "Gründonnerstag", "CH", 23, 1},
    {kFasnachtsmontagCH, "Fasnachtsmontag", "CH", 21, 1},
    {kFasnachtsmittwochCH, "Fasnachtsmittwoch", "CH", 22, 1},
    {kNowyRok, "Nowy Rok", "PL", 0, 0, 1900, 1, 1},
    {kTrzechKroli, "Święto Trzech Króli", "PL", 0, 0, 1900, 1, 6},
    {kNiedzielaWielkanocna, "Niedziela Wielkanocna", "PL", 16, 0},
    {kPoniedzialekWielkanocny, "Poniedziałek Wielkanocny", "PL", 13, 0},
    {kSwietoPracy, "Święto Pracy", "PL", 0, 0, 1900, 5, 1},
    {kKonstytucji, "Święto Konstytucji 3 Maja", "PL", 0, 0, 1900, 5, 3},
    {kZeslanieDucha, "Zesłanie Ducha Świętego", "PL", 17, 0},
    {kBozeCialo, "Boże Ciało", "PL", 11, 0},
    {kWniebowziecie, "Wniebowzięcie Najświętszej Maryi Panny", "PL", 0, 0, 1900, 8, 15},
    {kWszystkichSwietych, "Wszystkich Świętych", "PL", 0, 0, 1900, 11, 1},
    {kNiepodleglosci, "Święto Niepodległości", "PL", 0, 0, 1900, 11, 11},
    {kWigilia, "Wigilia", "PL", 0, 0, 1900, 12, 24},
    {kBozeNarodzenie1, "Boże Narodzenie, pierwszy dzień", "PL", 0, 0, 1900, 12, 25},
    {kBozeNarodzenie2, "Boże Narodzenie, drugi dzień", "PL", 0, 0, 1900, 12, 26},
};

// --- holiday calendars ---
// Every German calendar starts with the base list, followed by the state's own holidays.
template <class... Extra> constexpr auto GermanBasePlus(Extra... extra) {
    // The 9 must equal the number of base keys listed. If it is too small, the initialiser has too
    // many values and doesn't compile; if it is too large, the array compiles with empty keys at
    // its end. The extras follow in the order given: kBremen has 9 + 1 = 10 keys, kAugsburg 9 + 5
    // = 14. The array is returned by value, so each result is kept in a named constant that the
    // calendar rows can point into.
    return std::array<std::string_view, 9 + sizeof...(Extra)>{kTagDerArbeit,         kTagDerDeutschenEinheit,
                                                              kChristiHimmelfahrt,   kErsterWeihnachtstag,
                                                              kZweiterWeihnachtstag, kNeujahr,
                                                              kOstermontag,          kKarfreitag,
                                                              kPfingstmontag,        extra...};
}

// Corpus Christi is a statutory holiday in all of Bavaria and in Baden-Württemberg, but in Saxony and Thuringia only
// in some communities, so not in their statewide calendars; Reformation Day is one in Schleswig-Holstein and
// Thuringia, Women's Day in Mecklenburg-Vorpommern. The calendars of databases made before get the changes through
// the list below.
constexpr auto kAugsburg =
    GermanBasePlus(kHeiligeDreiKoenige, kMariaeHimmelfahrt, kAllerheiligen, kAugsburgerFriedensfest, kFronleichnam);
// Holds the same twelve keys as kBayernEvangelisch below, yet they are separate constants, so that
// a change for one state doesn't alter the other.
constexpr auto kBadenWuerttemberg = GermanBasePlus(kHeiligeDreiKoenige, kAllerheiligen, kFronleichnam);
// Differs from the Protestant list only by Assumption Day. Augsburg has these four extras as well,
// and its own peace festival on 8 August besides.
constexpr auto kBayernKatholisch =
    GermanBasePlus(kHeiligeDreiKoenige, kMariaeHimmelfahrt, kAllerheiligen, kFronleichnam);
constexpr auto kBayernEvangelisch = GermanBasePlus(kHeiligeDreiKoenige, kAllerheiligen, kFronleichnam);
// Twelve keys, but two belong to one year each. A normal year thus has 9 + 1 = 10 holidays, while
// 2025 and 2028 have 11. Leaving the past one in the list keeps 2025 correct when that year is
// generated or compared.
constexpr auto kBerlin = GermanBasePlus(kFrauentag, kBefreiung2025, kVolksaufstand2028);
// Easter Sunday and Whit Sunday are listed because they are statutory holidays here. Among the
// German calendars only this one and Hessen name them; the base list has just the Mondays.
constexpr auto kBrandenburg = GermanBasePlus(kOstersonntag, kPfingstsonntag, kReformationstag);
constexpr auto kBremen = GermanBasePlus(kReformationstag);
constexpr auto kHamburg = GermanBasePlus(kReformationstag);
constexpr auto kHessen = GermanBasePlus(kOstersonntag, kPfingstsonntag, kFronleichnam);
// Women's Day came later and therefore has an entry in the change list. The templates added that
// way stand last in their calendars.
constexpr auto kMecklenburgVorpommern = GermanBasePlus(kReformationstag, kFrauentag);
constexpr auto kNiedersachsen = GermanBasePlus(kReformationstag);
constexpr auto kNordrheinWestfalen = GermanBasePlus(kFronleichnam, kAllerheiligen);
constexpr auto kRheinlandPfalz = GermanBasePlus(kFronleichnam, kAllerheiligen);
constexpr auto kSaarland = GermanBasePlus(kFronleichnam, kAllerheiligen, kMariaeHimmelfahrt);
// Corpus Christi isn't here any more; the matching entry in the change list is marked as removed.
// Putting the key back here without touching that entry would make the two tables contradict each
// other.
constexpr auto kSachsen = GermanBasePlus(kReformationstag, kBussUndBettag);
constexpr auto kSachsenAnhalt = GermanBasePlus(kHeiligeDreiKoenige, kReformationstag);
constexpr auto kSchleswigHolstein = GermanBasePlus(kReformationstag);
// The only calendar with two entries in the change list: Reformation Day was added and Corpus
// Christi removed.
constexpr auto kThueringen = GermanBasePlus(kWeltkindertag, kReformationstag);

// Written out in full because the German base doesn't fit: Good Friday is missing here, and 1 May,
// 26 October and the Christmas days have Austrian templates. The first eight keys are shared with
// other countries, the last five belong to Austria alone.
constexpr std::string_view kOesterreich[] = {
    kChristiHimmelfahrt,  kNeujahr,
    kPfingstmontag,       kOstermontag,
    kFronleichnam,        kMariaeHimmelfahrt,
    kHeiligeDreiKoenige,  kAllerheiligen,
    kStaatsfeiertagAT,    kNationalfeiertagAT,
    kMariaeEmpfaengnisAT, kChristtagAT,
    kStefanitagAT,
};
// Ascension Day comes from kAuffahrtCH. Adding kChristiHimmelfahrt as well would put two holidays
// on the same date, as both have type 12.
constexpr std::string_view kSchweiz[] = {
    kTagDerArbeit,    kNeujahr,           kPfingstmontag,      kOstermontag,      kKarfreitag,
    kFronleichnam,    kMariaeHimmelfahrt, kHeiligeDreiKoenige, kAllerheiligen,    kBerchtoldstagCH,
    kBussUndBettagCH, kJosefstagCH,       kAuffahrtCH,         kBundesfeiertagCH, kMariaeEmpfaengnisCH,
    kWeihnachtstagCH, kStefanstagCH,
};
// A complete list of its own and not an extension of kSchweiz: it lacks, for example, Corpus
// Christi, All Saints' Day and Berchtoldstag. A new holiday for the whole of Switzerland has to be
// entered in both lists. Six of its nineteen templates are half days, such as 30 April, the two
// Fasnacht days and 31 December.
constexpr std::string_view kBaselStadt[] = {
    kVorTagDerArbeitCH, kTagDerArbeit,     kNeujahr,           kSilvesterDECH,       kPfingstsonntag,
    kPfingstmontag,     kOstermontag,      kOstersonntag,      kKarfreitag,          kVorAuffahrtCH,
    kAuffahrtCH,        kBundesfeiertagCH, kFasnachtsmontagCH, kFasnachtsmittwochCH, kBussUndBettagCH,
    kHeiligabendCH,     kWeihnachtstagCH,  kStefanstagCH,      kGruendonnerstagCH,
};
// Holds all the templates with country code "PL", among them Christmas Eve as a whole day.
constexpr std::string_view kPolen[] = {
    kNowyRok,         kTrzechKroli,     kNiedzielaWielkanocna, kPoniedzialekWielkanocny, kSwietoPracy,    kKonstytucji,
    kZeslanieDucha,   kBozeCialo,       kWniebowziecie,        kWszystkichSwietych,      kNiepodleglosci, kWigilia,
    kBozeNarodzenie1, kBozeNarodzenie2,
};

// The key identifies a calendar, not the state: "BY" occurs three times, and calendars outside
// Germany have an empty state. Templates is a span, so it only points to one of the arrays above,
// which must have static storage as they do here. A new name, state or country reaches an existing
// calendar when the writer runs again. A key taken out of a list does not remove the holiday from
// years already stored; that needs an entry in the list below.
constexpr TWTDefaultHolidaycalendarRow kHolidaycalendars[] = {
    {"{448F2E41-FE17-43CC-971A-6AAF0CF9A91C}", "Augsburg", "BY", "DE", kAugsburg},
    {"{A972227F-5B5B-413B-BE1D-428E90712977}", "Baden-Württemberg", "BW", "DE", kBadenWuerttemberg},
    {"{51D9C672-6F23-402D-9B03-0B3AAD1899D1}", "Bayern (Katholisch)", "BY", "DE", kBayernKatholisch},
    {"{B3AC7210-59BD-47AB-A88D-584A90028E50}", "Bayern (Evangelisch)", "BY", "DE", kBayernEvangelisch},
    {"{A99F30DD-A5DC-469F-8D95-455358EBBA33}", "Berlin", "BE", "DE", kBerlin},
    {"{B1BFD9E5-FBE5-42FC-A296-20FAB43F3E3F}", "Brandenburg", "BB", "DE", kBrandenburg},
    {"{5ED99B35-64B1-4085-A26E-DEE4F6E32950}", "Bremen", "HB", "DE", kBremen},
    {"{01BD359C-7110-490A-9154-E5908C220B4F}", "Hamburg", "HH", "DE", kHamburg},
    {"{04211B83-750E-41FD-B77A-32F4064D51FB}", "Hessen", "HE", "DE", kHessen},
    {"{5B199268-3B9D-404C-9B9B-50F372A71B95}", "Mecklenburg-Vorpommern", "MV", "DE", kMecklenburgVorpommern},
    {"{DA30ADE3-E680-41F2-90AD-30CE6367E580}", "Niedersachsen", "NI", "DE", kNiedersachsen},
    {"{04F089FA-C233-4A9D-BB35-189061B5512F}", "Nordrhein-Westfalen", "NW", "DE", kNordrheinWestfalen},
    {"{6157F3A8-8B5F-49AD-B209-242BB3182D13}", "Rheinland-Pfalz", "RP", "DE", kRheinlandPfalz},
    {"{F58D4002-6B74-4E14-9E2C-881E960ABB1C}", "Saarland", "SL", "DE", kSaarland},
    {"{E242E4F7-A39F-47D9-AC45-5BAFC13C82B7}", "Sachsen", "SN", "DE", kSachsen},
    {"{2326E903-40FB-4A51-8208-9CB4899963D8}", "Sachsen-Anhalt", "ST", "DE", kSachsenAnhalt},
    {"{DCCF7400-5139-47C8-9901-6D3C70ECA3D6}", "Schleswig-Holstein", "SH", "DE", kSchleswigHolstein},
    {"{BA3B50CE-258D-4037-BBBD-E6D656998E12}", "Thüringen", "TH", "DE", kThueringen},
    {"{4419976B-DF7A-434C-A112-7B66C7E55387}", "Österreich", "", "AT", kOesterreich},
    {"{084AA643-1A3D-418A-8936-9EF0A5251ADF}", "Schweiz", "", "CH", kSchweiz},
    {"{F7898397-24A8-4FE7-8CE6-C9BF11EC8883}", "Basel-Stadt", "", "CH", kBaselStadt},
    {"{0D5BAC8C-1A02-48DB-9644-2700A3B4DB57}", "Polen", "", "PL", kPolen},
};

// The order is part of the data, because each change applies only to a year that matches the
// built-in set just before it. Thuringia has 9 + 2 = 11 templates today. Undoing its removal gives
// 12 with Corpus Christi; undoing the earlier addition gives 11 without Reformation Day. A stored
// year with those 11 first gains Reformation Day, then matches the 12 and loses Corpus Christi.
// New changes therefore go at the end, together with the edit of the calendar's list. The calendar
// keys are repeated as text and must match the rows above exactly.
constexpr TWTDefaultHolidayAddition kHolidayAdditions[] = {
    {"{448F2E41-FE17-43CC-971A-6AAF0CF9A91C}", kFronleichnam},       // Augsburg
    {"{A972227F-5B5B-413B-BE1D-428E90712977}", kFronleichnam},       // Baden-Württemberg
    {"{51D9C672-6F23-402D-9B03-0B3AAD1899D1}", kFronleichnam},       // Bayern (Katholisch)
    {"{B3AC7210-59BD-47AB-A88D-584A90028E50}", kFronleichnam},       // Bayern (Evangelisch)
    {"{DCCF7400-5139-47C8-9901-6D3C70ECA3D6}", kReformationstag},    // Schleswig-Holstein
    {"{5B199268-3B9D-404C-9B9B-50F372A71B95}", kFrauentag},          // Mecklenburg-Vorpommern
    {"{BA3B50CE-258D-4037-BBBD-E6D656998E12}", kReformationstag},    // Thüringen
    {"{E242E4F7-A39F-47D9-AC45-5BAFC13C82B7}", kFronleichnam, true}, // Sachsen
    {"{BA3B50CE-258D-4037-BBBD-E6D656998E12}", kFronleichnam, true}, // Thüringen
};

} // namespace

// Like the functions below, this one returns a view of a constant array with static storage.
// Nothing is copied or allocated, the view stays valid for the whole run, and the caller frees
// nothing. The arrays are local to this source file, so these functions are the only way to reach
// them by name from outside.
std::span<const TWTDefaultHolidayAddition> WTDefaultHolidayAdditions() {
    return kHolidayAdditions;
}

// Starts with the row of the empty identifier, whose shortcut and name are empty. Names and
// shortcuts contain non-ASCII characters such as "½", so their length in bytes can exceed the
// number of characters shown.
std::span<const TWTDefaultAbsencetypeRow> WTDefaultAbsencetypeRows() {
    return kAbsencetypes;
}
// Has the same return type as WTDefaultWorkplaceRows, so returning the wrong one of the two tables
// would compile without a message.
std::span<const TWTDefaultNamedRow> WTDefaultCompanysiteRows() {
    return kCompanysites;
}
// A department's site key is found in WTDefaultCompanysiteRows, so the two tables have to be
// changed together.
std::span<const TWTDefaultDepartmentRow> WTDefaultDepartmentRows() {
    return kDepartments;
}
std::span<const TWTDefaultNamedRow> WTDefaultWorkplaceRows() {
    return kWorkplaces;
}
// A tier of 0 hours and 0 minutes is one that isn't filled in, and code reading the rows has to
// pass over it: taken literally it would apply to every day and ask for no break. With the German
// row, 7 hours reach the 6-hour tier and need 30 minutes, 9.5 hours reach the 9-hour tier and need
// 45.
std::span<const TWTDefaultBreaktimeruleRow> WTDefaultBreaktimeruleRows() {
    return kBreaktimerules;
}
std::span<const TWTDefaultOvertimeruleRow> WTDefaultOvertimeruleRows() {
    return kOvertimerules;
}
// The hours are those stored in the row, not those in its name, so code should not derive one from
// the other.
std::span<const TWTDefaultWorkmodeldayRow> WTDefaultWorkmodeldayRows() {
    return kWorkmodeldays;
}
// The views inside Days refer to keys of WTDefaultWorkmodeldayRows or hold the empty identifier.
// The first row is a real model here, unlike in the tables that begin with the empty identifier.
std::span<const TWTDefaultWorkmodelweekRow> WTDefaultWorkmodelweekRows() {
    return kWorkmodelweeks;
}
// Has no row for the empty identifier either. A template's date fields are 0 for the computed
// types, so they must not be used as a date before the type is looked at.
std::span<const TWTDefaultHolidaytemplateRow> WTDefaultHolidaytemplateRows() {
    return kHolidaytemplates;
}
// Each row contains a further span, which also points to static data, so copying a row is cheap
// and its list of templates stays valid.
std::span<const TWTDefaultHolidaycalendarRow> WTDefaultHolidaycalendarRows() {
    return kHolidaycalendars;
}

} // namespace hl
