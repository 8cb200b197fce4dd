#pragma once
// The project item dialog without widgets: who may open it, a loaded item or a new one with its proposals (the
// date, the project and user passed in, quantity 1, the VAT rate last saved, the project's currency; a billing
// period makes a billing-period item), a template applied (the flat-rate template takes the project's flat-rate
// price), the totals (a percentage unit takes a hundredth of the quantity, a billing-period item divides its totals
// by the hours), the marks of missing values, when saving is allowed (project, rights, own or other users' items,
// booking archive, name, quantity, date, changes) and the save with its checks: the currency of the project, a
// billed project, and for a billing-period item the assignment of its time entries. Plain C++; the questions go
// through the interaction interface.
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectsInvoices.h"

#include <array>
#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;
class TSysConfiguration;

inline constexpr const char* kHLItemUnitHours = "{194A12FC-A93C-4F52-B550-D778ED9C02C8}";
inline constexpr const char* kHLItemCategoryTimes = "{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B}";

struct THLProjectItemEditArgs {
    std::string ProjectItem_Nr; // empty: a new item, which receives a new number
    std::string Project_Nr, User_Nr, Client_Nr;
    TDateTime ItemDate = 0; // 0: today
    TDateTime RangeFrom = 0, RangeTill = 0;
    bool FromDateRange = false;
};

// What the billing period sums (the time-entry list of the window): minutes, the internal and external totals and
// the external price per hour.
struct THLProjectItemPeriodSums {
    int Minutes = 0;
    Currency TotalIntern, TotalExtern, PricePerHourIntern, PricePerHourExtern;
};

// The user parameters' section of the project-item dialog.
inline constexpr const char* kHLProjectItemEditSection = "FrmProjectItemEdit";
// The VAT rate the user saved last in the dialog ("Fields.vatpercentage" of its section), else the fallback; and
// the rate saved.
double HLProjectItemReadLastVat(double fallback);
void HLProjectItemWriteLastVat(double vat);

class THLProjectItemEditPresenter {
public:
    THLProjectItemEditPresenter(THLADConnection& connection, const THLUserContext& user,
                                std::function<TDateTime()> today, double defaultVat, int systemCurrency);

    // "Projektleistungen anzeigen".
    static bool MayOpen(const THLUserContext& user);
    bool Open(THLProjectItemEditArgs& args);
    // The VAT rate this user saved last (none: the default rate), kept in his user parameters.
    std::function<double(double fallback)> ReadLastVat = HLProjectItemReadLastVat;
    // The system settings of the period's open times (price tables, booking archive, currency); null: none.
    const TSysConfiguration* Sys = nullptr;

    std::function<void(double vat)> WriteLastVat = HLProjectItemWriteLastVat;

    // --- the controls' values -------------------------------------------------------------------------------
    std::string Name, Comment, Location, ProjectNr, UserNr, TemplateNr, UnitNr, CategoryNr;
    TDateTime Date = 0, RangeFrom = 0, RangeTill = 0;
    double Quantity = 0, Vat = 0;
    Currency Payable, Accountable; // unit prices; the totals of a billing-period item
    bool Billable = true, OpenOnly = true;
    int CurrencyLcid = 0, Minutes = 0;
    Currency PricePerHourExtern, PricePerHourIntern;
    std::array<std::string, 5> Userdefined; // the page "Benutzerdefinierte Felder"

    bool IsNew() const { return fItem.fields.lastchange == 0; }
    bool IsBillingPeriod() const;
    bool IsArchived() const { return !fItem.fields.bookingarchive_nr.empty(); }
    std::string Title() const;
    std::string HeaderText() const;
    // A template applied: its values, the flat-rate price of the project for the flat-rate template, the default
    // VAT rate for the built-in templates.
    void ApplyTemplate(const std::string& catalogitemNr);
    // The project's currency (none: the system currency).
    int ProjectCurrency() const;
    // The project's own name (without client and parent); empty without a project.
    std::string ProjectName() const;
    void ProjectChanged();
    // The sums of the billing period into a new item (quantity 1), with the proposed name (HLProjectItemPeriodName
    // of the range, the first and last entry and the project's own name).
    void TakePeriodSums(const THLProjectItemPeriodSums& sums, TDateTime firstEntry = 0, TDateTime lastEntry = 0,
                        const std::string& projectName = std::string());
    // A new billing-period item sums the time entries of its project (with its subprojects), user and period that
    // are not in a booking archive (only those still to be billed with OpenOnly) and takes the sums and the name.
    void SumPeriod();
    // "Speichern && Neu": a new item of the same project, client, user and date, without range, preset with the
    // template of the item just saved.
    void StartNew();

    Currency UnitPayable() const;
    Currency UnitAccountable() const;
    Currency TotalPayable() const;
    Currency TotalAccountable() const;
    bool Changed() const;
    // The item is someone else's and the user may not change those.
    bool OthersItemLocked() const;
    bool Editable() const; // a project, the edit right, not locked, not archived
    bool SaveEnabled() const;
    std::string CancelCaption() const { return Changed() ? "Abbruch" : "Schließen"; }

    // Saves after the checks; for a billing-period item the time entries of the period are assigned to it (and
    // marked billed when the user says so). False, with the inputs kept, when refused or the write failed;
    // FocusCurrency tells the dialog to focus the currency.
    bool Save();
    bool FocusCurrency = false;
    // "Zu Leistungskatalog hinzufügen" after a save: the item becomes a template (its unit prices, the next item
    // number); a template of the same name is replaced when the user agrees. The new template's number, empty when
    // none was written.
    std::string AddToCatalog();
    const THLProjectItemData& Record() const { return fItem.fields; }

private:
    void Preset(const THLProjectItemEditArgs& args);
    void Display();
    THLProjectItemData Values() const;
    bool AssignTimeEntries();
    THLADConnection& fConnection;
    const THLUserContext& fUser;
    std::function<TDateTime()> fToday;
    double fDefaultVat;
    int fSystemCurrency;
    THLUserRequest fRequest; // the record acts for the window's user
    THLObjectProjectItemDB fItem;
    THLProjectItemData fRead;
    THLProjectItemEditArgs fArgs;
    std::string fDefaultTemplate; // the template of the next new item
};

// The name proposed for a billing-period item: without a range start, the first and the last entry's date
// ("%s - %s", when both are known); else the start, with " - " and the end unless it is empty or the start; then
// " | " and the project's name when there is one (after a date). Trimmed.
std::string HLProjectItemPeriodName(TDateTime from, TDateTime till, TDateTime firstEntry, TDateTime lastEntry,
                                    const std::string& projectName);
// The caption of the billing period's time entries: "Zeitstempel im Abrechnungszeitraum", the range (or the first
// and last entry's date), " -> " and "<hours> Std. * <price per hour> = <total>" in the currency.
std::string HLProjectItemPeriodCaption(TDateTime from, TDateTime till, TDateTime firstEntry, TDateTime lastEntry,
                                       int minutes, Currency perHour, Currency total, int currencyLcid);

} // namespace hl
