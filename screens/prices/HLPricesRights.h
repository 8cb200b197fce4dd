#pragma once
// The rights of the project items that the lists and dialogs of this area test besides those named in
// data/HLDBRightNames.h: deleting items, deleting other users' items, and whose items a user sees.
namespace hl::hlrights {

inline constexpr const char* DeleteProjectItem = "{4524B3F9-7BFF-4561-BA16-77F889E7A2D4}";
inline constexpr const char* DeleteOtherUsersProjectItems = "{64E2BF7D-5FA9-47F9-9A47-A51A07EC0C22}";
inline constexpr const char* SeeProjectItemsOfCompany = "{50969E0C-304E-42B1-B635-7643D6DD6F9F}";
inline constexpr const char* SeeProjectItemsOfAssignedWorkgroups = "{2D23FECF-1345-4F3F-9921-D66C5CF60220}";
inline constexpr const char* ProjectLeaderSeesProjectItemsOfStaff = "{B42D400D-6B7E-43B3-B488-7CFBE65EE5D8}";
inline constexpr const char* WorkgroupLeaderSeesProjectItemsOfStaff = "{0E0FE194-04F6-4A7D-BDE9-33703B3FF5A9}";
inline constexpr const char* WorkgroupLeaderSeesProjectItemsOfProjects = "{6FAF8738-B309-454B-BE1C-039F4EEA467C}";

} // namespace hl::hlrights
