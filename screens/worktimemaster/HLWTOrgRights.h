/*
 * Gives readable names to right keys, which are GUID texts in braces. Four nested namespaces
 * separate the company structure, the absence types, the overtime accounts and the vacation
 * accounts, so a caller picks the area by its qualifier and the right by its name. There is no
 * logic here: the text itself is the key, and changing one character makes it a different right.
 * As inline constexpr variables the constants have one definition however many sources include
 * them.
 */
#pragma once
// The rights of the company structure (sites, departments, workplaces) and of the absence types that the lists and
// dialogs of this area test, named once for the area.
namespace hl::hlrights::wtorg {

// Sites, departments and workplaces have four separate keys each, so a test has to name the level
// it is about.
inline constexpr const char* NewCompanysite = "{17266117-A928-4BB2-A18C-6B4FC9E230FB}";
inline constexpr const char* DeleteCompanysite = "{E6F35AEB-E87B-4066-A653-232B2C568A6A}";
inline constexpr const char* EditCompanysite = "{36FAEEC8-F5CE-4DB6-80A5-867503F9BC68}";
inline constexpr const char* ViewCompanysite = "{4C1A82FB-2482-4EB5-96FD-6058EE82D5A5}";
inline constexpr const char* NewDepartment = "{DC0F2A7B-ED5A-46BF-B90E-4A3765E8B1CE}";
inline constexpr const char* DeleteDepartment = "{5F6D0BCE-0858-497B-8C16-BA51969D9E90}";
inline constexpr const char* EditDepartment = "{838E6DBE-15CF-498B-8991-1B156AEF8A4F}";
inline constexpr const char* ViewDepartment = "{46D97994-6AE2-436D-9834-AD7A2FCB4CF9}";
inline constexpr const char* NewWorkplace = "{E2BB3A53-6DD5-4C4D-96DD-CA641F831815}";
inline constexpr const char* DeleteWorkplace = "{3A5BBB4E-942C-4C96-8326-4BE15ECAEAF3}";
inline constexpr const char* EditWorkplace = "{5C62A6B1-D36C-4F45-89B0-975763EE7029}";
inline constexpr const char* ViewWorkplace = "{FCCA295B-11CD-477F-B340-ED7D10AB8E2E}";

} // namespace hl::hlrights::wtorg

namespace hl::hlrights::wtabsencetypes {

// The constants are plain character pointers; compare them as text, because == on two pointers
// compares addresses.
inline constexpr const char* NewAbsencetype = "{66A5C210-34AA-4300-96D5-74A2A045C187}";
inline constexpr const char* EditAbsencetype = "{0A33479D-4A58-4CA5-9E08-47590FD616D7}";
inline constexpr const char* DeleteAbsencetype = "{6FEB6D22-C8BC-4CA7-867E-BA69191AF946}";
inline constexpr const char* ViewAbsencetypes = "{18D708B7-FF27-46A1-98E9-17DC72AB45AE}";

} // namespace hl::hlrights::wtabsencetypes

namespace hl::hlrights::wtovertimeaccounts {

// The order of the constants differs between the namespaces and has no meaning, since they are
// used by name.
inline constexpr const char* NewOvertimeaccount = "{C3EF9CB0-0838-498E-B7AE-18BE08ED6551}";
inline constexpr const char* ViewOvertimeaccount = "{549021CA-C7BF-42BB-A879-5313CB3CCC0F}";
inline constexpr const char* EditOvertimeaccount = "{FE625265-CAE6-4D43-8210-4ADF2717214B}";
inline constexpr const char* DeleteOvertimeaccount = "{6C8CAC44-83CA-4130-BEBA-AF003600F454}";

} // namespace hl::hlrights::wtovertimeaccounts

namespace hl::hlrights::wtvacationaccounts {

inline constexpr const char* NewVacationaccount = "{24EAD770-5FF7-4073-9D8B-117687959DC1}";
inline constexpr const char* EditVacationaccount = "{1F705F12-E2D0-40E1-8939-2930730E6075}";
inline constexpr const char* DeleteVacationaccount = "{AA639910-6AA3-4C32-B801-3662A0B403E3}";
inline constexpr const char* ViewVacationaccount = "{B99C468E-EB79-4890-9649-CC7C3083B5E8}";

} // namespace hl::hlrights::wtvacationaccounts
