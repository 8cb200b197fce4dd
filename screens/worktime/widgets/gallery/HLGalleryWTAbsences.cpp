// The gallery page of the team absence calendar (in the edit mode, sick days chosen): four employees in March 2026 with
// vacation, half days, sick days, a holiday, vacation requests, hours worked and a late start of employment.
#include "core/datefuncCalendar.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/worktime/widgets/qdWTAbsencesTeamTree.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

namespace {

const TDateTime kToday = EncodeDate(2026, 3, 19);

struct TTypeDemo {
    const char* Nr;
    const char* Code;
    const char* Name;
    TColor Color;
    TWTAbsencetypeCategory Category;
    bool Halfday;
};
const TTypeDemo kTypes[] = {
    {"{3BA9E55A-04F6-41FC-9304-6EFBD6362904}", "U", "Urlaub", 0x66CC66, wtatcVacation, false},
    {"{811B6F7B-0F61-46D5-BD37-0757B074158D}", "U½", "Urlaub ½", 0x99DD99, wtatcVacation, true},
    {"{D90A7B19-FD16-4941-8288-0D52EA1CA149}", "K", "Krank", 0x6666FF, wtatcSick, false},
    {"{955E8454-3739-45C6-BF75-4190D72727DE}", "ZA", "Zeitausgleich", 0xFFCC66, wtatcZeitausgleich, false},
    {"{66E368F4-416A-4996-86DA-DBF5831E71AB}", "F", "Feiertag", 0x3399FF, wtatcNone, false},
};

void SetAbsence(TAbsenceDayRec& slot, const TTypeDemo& type) {
    slot.absencetype_nr = type.Nr;
    slot.absencetext = type.Code;
    slot.absencetype.absencetype_nr = type.Nr;
    slot.absencetype.shortcut = type.Code;
    slot.absencetype.absencetypename = type.Name;
    slot.absencetype.category = type.Category;
    slot.absencetype.halfday = type.Halfday;
    slot.isabsencehalfday = type.Halfday;
}

struct TAbsenceDemo {
    THLADConnection& Connection = HLGalleryProgramConnection(); // the rows are the fixture's
    THLUserContext Anna;
};

QWidget* Calendar() {
    static TAbsenceDemo demo;
    demo.Anna.UserNr = "{00000000-0000-4000-8000-000000000101}";
    demo.Anna.Rights = {hlrights::SeeAbsencesOfCompany, hlrights::ViewAbsences, hlrights::NewAbsence,
                        hlrights::EditAbsences};
    HLGallerySetClock(kToday + 0.4);
    auto* tree = new TqdWTAbsencesTeamTree;
    THLWTAbsencesTeamListBinding* binding = &tree->Binding();
    binding->Rows.DayFacts = [](const std::string&, TDateTime) { return THLWTAbsenceDayFacts{}; };
    THLWTAbsencesTeamFilter& f = binding->Rows.Filter;
    f.ViewMode = wtabtvmMonth;
    f.FilterYear = 2026;
    f.FilterMonth = 3;
    HLWTAbsencesTeamSetPeriod(f);
    binding->Context.Today = kToday;
    binding->Context.TypeColor = [](const std::string& nr) {
        for (const TTypeDemo& t : kTypes)
            if (nr == t.Nr) return t.Color;
        return TColor(0);
    };
    binding->Context.ActualHours = [](const std::string& user, TDateTime day) {
        return user[user.size() - 2] == '1' && day < kToday && GetISODayOfWeek(day) < 6 ? 8.25 : 0.0;
    };
    const char* names[] = {"Anna Berger", "Bert Krämer", "Clara Dietz", "David Engel"};
    for (int i = 0; i < 4; ++i) {
        const std::string user = "{00000000-0000-4000-8000-00000000010" + std::to_string(i + 1) + "}";
        binding->Rows.Username = [&](const std::string&) { return std::string(names[i]); };
        TAbsenceTeamRec* row = binding->Rows.RowOf(user, true);
        for (TAbsenceDayRec& slot : row->Absences) {
            slot.isworkday = GetISODayOfWeek(slot.itemdate) < 6;
            slot.hasnoemployment = i == 3 && slot.itemdate < EncodeDate(2026, 3, 9);
        }
        const auto at = [&](int day) -> TAbsenceDayRec& { return row->Absences[static_cast<std::size_t>(day - 1)]; };
        if (i == 1) {
            for (int day = 9; day <= 13; ++day) SetAbsence(at(day), kTypes[0]);
            SetAbsence(at(16), kTypes[1]);
        }
        if (i == 2) {
            SetAbsence(at(3), kTypes[2]);
            SetAbsence(at(4), kTypes[2]);
            SetAbsence(at(20), kTypes[3]);
            at(23).isvacationrequest = at(24).isvacationrequest = true;
            at(23).isvacationrequesthalfday_begin = true;
        }
        if (i == 0) SetAbsence(at(27), kTypes[0]);
    }
    binding->Rows.Username = nullptr;
    THLWTAbsencesTeamKit& kit = tree->Connect(demo.Anna, demo.Connection);
    kit.EditMode = wtemOn;
    kit.ChosenAbsencetype_Nr = kTypes[2].Nr;
    tree->Tree().Initialize(0);
    tree->Tree().ChangeRows([&] { binding->ShowRows(tree->Core(), std::string()); });
    tree->Tree().ShowState();
    return tree;
}

std::vector<THLGalleryEntry> WorktimeAbsenceEntries() {
    return {{"WTAbsencesTeamMonth", QSize(1400, 300), [] { return Calendar(); }}};
}

const THLGalleryPages pages(&WorktimeAbsenceEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
