/*
 * Expands one table of name and identifier pairs twice, at compile time. HL_NAMED_RIGHTS receives
 * the name of a row macro as X and applies it to each pair: the first pass defines string
 * constants, the second fills an array of THLNamedRight whose length std::to_array takes from the
 * rows. Adding or renaming a right therefore means changing a single row. Each row except the last
 * must end in a backslash, and a // comment between them would swallow the rows that follow, since
 * lines are joined before comments are removed. HL_NAMED_RIGHTS stays defined for including files,
 * while the row macros are undefined after use.
 */
#pragma once
// The names of the rights that the program checks: every right identifier that code outside the rights
// catalogue (data/schema/HLDBRights.h) tests, grants by rule or shows, named once here. Everything else uses
// these names instead of writing the identifier again; data/schema/tests/HLDBRightNames_test.cpp checks that
// every name stands for a right of the catalogue, spelled as the catalogue spells it, and that no right has two
// names.
//
// The list is one table (HL_NAMED_RIGHTS) that gives both the constants in namespace hlrights and the array of
// all names, so that the test sees every constant. Pure data: usable from every library and thread.
#include <array>
#include <string_view>

namespace hl {

// clang-format off
#define HL_NAMED_RIGHTS(X) \
    X(AnonymizeUsers, "{D78E991C-EF6E-441E-A0A7-6FA670AC7E1D}") \
    X(ClientsVisibleWithoutProject, "{31A98B88-D103-412C-AEFE-CF38DC60BE07}") \
    X(NewUser, "{8E71043A-90D4-441F-861F-88914BFCF9DC}") \
    X(DeleteUsers, "{8A8496EC-D645-4C02-961E-9C3615C4435E}") \
    X(AssignUsersToWorkgroups, "{6CEE49C1-32DE-4987-86F8-4A8E74B1EE38}") \
    X(NewWorkgroup, "{1778839B-04CF-4CD6-B60D-4472D30A922A}") \
    X(EditWorkgroup, "{A3357743-FB09-4C23-9AE3-2BDCB95985C8}") \
    X(DeleteWorkgroup, "{29F29149-E094-42A7-8780-AAF06D842F35}") \
    X(SeeAllWorkgroups, "{1BA654B7-1691-48B0-85A5-EEA8C6064298}") \
    X(SeeOwnWorkgroups, "{3876217A-9C7A-4A34-8DA4-77C3EF592173}") \
    X(LeaderSeesWorkgroups, "{7FB446B7-5398-485C-AA14-9E400869F210}") \
    X(NewUsergroup, "{56CD31B5-8016-41B4-9FBF-2CAC384840C7}") \
    X(EditUsergroup, "{E4E46CBF-D592-4A42-B63B-16E5C79C1722}") \
    X(DeleteUsergroup, "{CA2BD12C-DD1C-4602-B24A-8D880F3AE631}") \
    X(ViewUsergroups, "{FF499BC2-B0E7-4003-B1C4-4C7ADD863341}") \
    X(SeeUsersOfCompany, "{54741AD2-6B8C-436F-A4E8-F4AF2F344CFC}") \
    X(SeeUsersOfAssignedWorkgroups, "{85A43101-D60E-4B08-A996-ABC35DB9455E}") \
    X(ProjectLeaderSeesUsersOfProjects, "{0CE26B79-C09D-4AD6-ABF3-45B8D33A41A8}") \
    X(WorkgroupLeaderSeesUsersOfWorkgroups, "{B1BBCAB7-B373-453E-BB8B-E89444225E91}") \
    X(EditTextphrase, "{C9A59C70-9906-4D8C-8653-B0F24A935693}") \
    X(DeleteTextphrase, "{88725461-0E70-4731-AC24-B32F16A3B8BA}") \
    X(EditUsers, "{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}") \
    X(ViewUsers, "{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}") \
    X(CreateProject, "{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}") \
    X(CreateMainProject, "{49D76834-FEAC-4C90-96CB-2367EE07DAEA}") \
    X(CreateSubProject, "{1C2713CF-49D7-47DD-9640-107BC475D322}") \
    X(DeleteProject, "{33F1480F-C719-4B2E-B0BA-D236B5F18099}") \
    X(ViewProject, "{2DCD7453-58BA-4440-83E8-3CA08B366BBE}") \
    X(StartProjects, "{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}") \
    X(StartProjectsRetroactively, "{668C9F02-7DBD-4052-A27A-417E24EFC9E5}") \
    X(ViewEstimates, "{E4481336-5FDE-4E8C-A639-63B3DB66643F}") \
    X(SeeProjectsOfCompany, "{A7668ECE-1613-4022-9A9C-0018AC108697}") \
    X(SeeProjectsOfAssignedWorkgroups, "{725BEECE-DEFB-46E0-B765-1A60898389C9}") \
    X(WorkgroupLeaderSeesProjectsOfStaff, "{3C702241-D40E-49C0-808C-06E535AC7110}") \
    X(WorkgroupLeaderSeesStaffOfProjects, "{B3F945EF-B288-410B-97D6-41E850E7185B}") \
    X(EditProject, "{529C4168-02E3-416A-A780-1DFD32E205EF}") \
    X(ChangeProjectState, "{DA884D14-7A3B-4BDA-8B00-7C6476CCD6A4}") \
    X(ChangeProjectProgress, "{B3190A36-63C7-4138-82E4-71CA5A22DB75}") \
    X(AssignProjectLeader, "{3988DBFA-3F19-4C17-BCA6-5C07B83F4390}") \
    X(AssignProjectToUser, "{51C5FE95-DDEE-4BA6-AD37-900AC81F00F8}") \
    X(AssignProjectsToWorkgroups, "{41A57DF1-F1C4-492D-AE43-32B7F0519150}") \
    X(SendProjectReports, "{EEF62FA1-5F52-47E1-87C8-D526F8C6853F}") \
    X(EditContact, "{6F1D8B94-3D5B-46C1-9944-C18D6EB9EAC9}") \
    X(PrintProjectList, "{8C950C8C-45A5-4147-8BCE-88F3D30EC01F}") \
    X(ProjectLeaderSeesOwnProjects, "{B7D5D86C-64EE-495B-B3C9-06225AC2C998}") \
    X(ArchiveProjects, "{A9004838-EE23-43AE-B7CD-61AA84498B9C}") \
    X(DeleteProjectsOfOthers, "{27B5CB3F-DB12-49BF-AFF2-F3DE003D4582}") \
    X(EditClient, "{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}") \
    X(DeleteClient, "{6454AEBD-656C-4E3E-A230-A1E41D594112}") \
    X(NewDocument, "{79DD45DE-D874-42AB-A79B-6DBAC60FBFCA}") \
    X(EditDocument, "{D40E1CB3-EF39-447C-AC39-C57903E91F0C}") \
    X(DeleteDocument, "{E616F2CA-8141-45A1-A831-E1F1A3368A8F}") \
    X(ViewDocuments, "{A9629BF8-3AEA-477A-A5A3-9D155CEA5080}") \
    X(NewDocumentFolder, "{E049C6BA-4688-419F-842E-6D0B0D7EF5BD}") \
    X(EditDocumentFolder, "{8D519971-A853-4EB6-8305-40AE0BD5D594}") \
    X(DeleteDocumentFolder, "{65797719-8B27-440C-9DFC-4FDE7D1AFF3B}") \
    X(SeeDocumentsOfCompany, "{6F77FC85-5A21-4110-BBB5-EF58806FC355}") \
    X(SeeDocumentsOfAssignedWorkgroups, "{0194DF1F-BA97-4C01-9722-DB2376273490}") \
    X(ProjectLeaderSeesDocuments, "{78CF49B5-64D7-4E94-8746-E5F1F3D02887}") \
    X(WorkgroupLeaderSeesDocuments, "{BD9B8905-D35D-415D-B82A-E4BA1CE8ADBB}") \
    X(NewQuote, "{CF121FAF-C11B-4710-B637-782F01FB433E}") \
    X(ViewTeamTotals, "{5B59481E-2FCB-4EDC-8998-5D07F4C59EDA}") \
    X(TimeSumsVisible, "{C4745CB9-2539-4847-BDB0-518F444C3A2E}") \
    X(SeePoolTodos, "{052B2DB3-1DF5-46E9-B0A4-433D40F6A1A9}") \
    X(EditOthersTodos, "{F6A37531-4358-47B8-A39D-5016D23046C8}") \
    X(DeleteOthersTodos, "{2B0A3D2E-C8D3-4779-87E4-97DED5D02907}") \
    X(NewTodoTemplate, "{72A0733D-18DB-4B80-8751-796C6CEC2360}") \
    X(EditTodoTemplates, "{95F3F31C-8C05-4EA6-9A2E-F7ED5BD4E063}") \
    X(DeleteTodoTemplates, "{1F46ACBC-C965-49E5-BD69-8DD504923B6E}") \
    X(NewReminder, "{ADFE6B6D-580F-4163-9205-0553000B2920}") \
    X(ViewCalls, "{78D8F55F-B38A-4BEC-877F-7D59E4143910}") \
    X(EditCalls, "{12BB3089-0EED-48A6-8740-4F3AD7C77EF8}") \
    X(DeleteCalls, "{CD6B0739-E011-43E8-9C86-3B0E65C71323}") \
    X(AddCalls, "{DD45952D-83B4-43B6-8221-667E8E58D454}") \
    X(SeeCallsOfCompany, "{CC7D0B42-0EA0-404D-8ECD-3D4CEE4843AC}") \
    X(SeeCallsOfAssignedWorkgroups, "{07CE1A3E-E3B1-4B6D-88E6-5C05071570AE}") \
    X(ProjectLeaderSeesCallsOfStaff, "{7DAD3B6F-5359-452B-9E36-C3AB169A52F9}") \
    X(WorkgroupLeaderSeesCallsOfStaff, "{85EF403D-D74A-43E4-B1D2-65C6C5208531}") \
    X(WorkgroupLeaderSeesCallsOfProjects, "{ABF20CF3-AD48-4CFF-9585-23F3745B8ECE}") \
    X(ViewContacts, "{57D6299B-A147-4192-ACDC-4BDCA7DA8BD7}") \
    X(ViewWorkgroups, "{A88A99FD-BA13-4564-8C94-32FA05838451}") \
    X(PrintReport, "{860D9E51-AB62-4645-9143-F85780FE2761}") \
    X(ExportReport, "{D196094B-6174-4D60-A298-2E65EFECFC51}") \
    X(NewHistory, "{6FB29001-9BFA-49FD-ADF8-83964DCA798F}") \
    X(EditHistory, "{0D4AAD32-8D8A-44E6-8573-A77F61AF54DF}") \
    X(DeleteHistory, "{01BCA05A-2B01-4998-BF96-44F617B6FE07}") \
    X(ViewHistory, "{97454784-78A0-45E1-9337-8AB95575CBEE}") \
    X(SeeHistoryOfOthers, "{43AAED9C-AAC5-4468-868A-4B2A6059D1B7}") \
    X(NewEmployment, "{E7FE4C0C-D785-4B55-A9C0-4F66EE78B348}") \
    X(EditHistoryOfOthers, "{BF5EF980-405D-4E80-82E0-ADA560CF4588}") \
    X(NewTodo, "{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}") \
    X(EditTodos, "{A4567FFD-A97F-45D0-BECC-D43F41DA884F}") \
    X(ViewTodos, "{E5573A42-083E-4E4E-9ACA-2C1F97982384}") \
    X(DeleteTodos, "{AE95B9F5-EA9B-44A7-8998-D1EF1B3B9E29}") \
    X(StartTodos, "{503FA8A4-3F72-4405-8B7E-94D843537C08}") \
    X(PricesVisible, "{084168FD-9BE3-4138-B8CF-E8C984B9F658}") \
    X(ExportData, "{5C12D380-E4BA-4354-8DB3-C527E5FD8308}") \
    X(ImportData, "{A02E7A1D-7590-4A87-9337-46B4EB130E87}") \
    X(CreateUserFields, "{62EDCA4C-24FB-4A36-9B4A-7CE26A926453}") \
    X(EditSystemConfiguration, "{9F36C910-E898-48F1-8394-0FD0E30939DE}") \
    X(EditConfiguration, "{F7B986BC-D895-4AE2-8263-BE474081947A}") \
    X(NewClient, "{A894C07D-2741-4709-9FBE-A256DFC8F11E}") \
    X(ViewClients, "{8E8B55ED-2E21-4C03-923D-ADF737765737}") \
    X(NewContact, "{6D541D32-938C-448D-BB48-2DD2D7C67B47}") \
    X(DeleteContact, "{54EE44FC-3093-47D4-9E89-374D2523223A}") \
    X(NewClientSelection, "{311C2F32-D3C4-4E2F-8BD6-77EA19BD632B}") \
    X(ViewClientSelections, "{13675A0F-A8D2-49E7-B99C-4323CE1FF94D}") \
    X(DeleteClientSelection, "{0832ADB9-A6F8-410F-8650-6AD4943DA1F4}") \
    X(NewNote, "{87007CB1-302F-4505-9241-C16A685F6058}") \
    X(ViewNotes, "{16B24BD3-6ED8-4CD0-9506-3814899C834E}") \
    X(EditNoteCategory, "{9C3D976B-16C5-4BF6-A190-B1CB4EB862BA}") \
    X(DeleteNoteCategory, "{473EE15F-CA44-4C7F-A0F4-D51AADE1100F}") \
    X(EditNote, "{AFA8E00F-D449-4F42-A8B0-4B9592173460}") \
    X(DeleteNote, "{071339B4-EE19-4C70-9A8B-DF280B0F4571}") \
    X(NewTodoCategory, "{D3CD1C8E-1412-4716-867E-55CB1BFF8D07}") \
    X(EditTodoCategory, "{C0E96CBE-D9D5-4B54-9297-D3EF98A1EA1A}") \
    X(DeleteTodoCategory, "{F1ACD3A0-5E4F-4C5C-8B3B-B82E2B62F9C9}") \
    X(SendTodoToOtherUser, "{D4CC0818-C202-4946-B8BD-FCF4AF17DE0D}") \
    X(NewInvoice, "{F56D2CEC-E276-4D82-9220-5E126BED9863}") \
    X(EditInvoice, "{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}") \
    X(ViewInvoices, "{E0D7D63F-7E23-4493-BA22-742B7A39F839}") \
    X(DeleteInvoice, "{47E08F7B-3DEE-41B4-B275-705919828F34}") \
    X(PrintInvoice, "{55E0DF89-BFBA-4A01-A50D-654E91D47892}") \
    X(OpenInvoicePDF, "{1A4778B6-0AB9-41F1-83DD-98C4AA2658B1}") \
    X(SeeInvoicesOfCompany, "{CA95AD25-8340-4889-A595-54D344A03CC3}") \
    X(SeeInvoicesOfAssignedWorkgroups, "{D2AD6B82-2DEE-4D61-8856-7B30B40C6D66}") \
    X(EditQuote, "{98031438-2303-4EE4-9D66-B3F4F91C6CFA}") \
    X(DeleteQuote, "{F6519E03-C75B-4E33-AE3D-D45B27A67528}") \
    X(PrintQuotes, "{6AABB204-9710-4C50-89F9-F62D27CC7948}") \
    X(NewProjectItem, "{8EE421EE-4802-4445-A4BF-BA4AD059E068}") \
    X(EditProjectItem, "{7129F5DD-7EC1-413C-9DC9-DF0931B70AEF}") \
    X(ViewProjectItems, "{6F4CDD8E-3620-445A-8F89-E5582A75B693}") \
    X(NewTextphrase, "{6C7E6063-1121-4B96-8FA7-A18B8718C12B}") \
    X(ViewTextphrases, "{4BABA7B8-0B1A-4054-A7B3-8006C0AE6D9A}") \
    X(AddTimestamps, "{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}") \
    X(EditTimestamps, "{C0065FAC-336C-4BC3-B332-0142E7CA2825}") \
    X(EditTimestampCommentOnly, "{B2494F86-DA10-4332-8075-4BDAE0FB89C0}") \
    X(EditTimestampsOfOthers, "{EC8B5999-0B3F-4977-A0D3-775F32B126EF}") \
    X(DeleteTimestamps, "{68EBCEC7-E92B-4BAF-9730-D43FBB64E437}") \
    X(DeleteTimestampsOfOthers, "{C5BB8406-C60C-47AE-98AB-19E35C372FB3}") \
    X(ViewTimestamps, "{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}") \
    X(ChangeAccountState, "{D2F41ADE-2EB6-43DD-98CD-6C33819B192D}") \
    X(TimestampsOnClosedProject, "{8CAB763A-5496-4AD5-AAFA-71188D9AD6FF}") \
    X(SeeTimesOfCompany, "{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}") \
    X(SeeTimesOfAssignedWorkgroups, "{1DB4BDCD-AD9A-4736-9F10-390AD11443B9}") \
    X(ProjectLeaderSeesTimesOfStaff, "{530BA599-4406-4B51-9CBB-F9B3BEAEC79E}") \
    X(WorkgroupLeaderSeesTimesOfStaff, "{67EC9708-9AFC-4851-B348-FE2F0A55D85F}") \
    X(WorkgroupLeaderSeesTimesOfProjects, "{A923689F-87B6-4985-B0B4-4E4AA9055239}") \
    X(SyncDatabase, "{5CC72D3A-2FCA-4DEF-8050-5F5D26C31B5B}") \
    X(SyncWindows, "{20CCC713-ECD2-4D48-8BA8-B3DCB0211861}") \
    X(SyncAndroid, "{B11A4366-2500-4014-BC1D-6F907346E558}") \
    X(SeeSyncClientsOfCompany, "{F88A221F-5057-48F4-9EA5-EFF8DE86EDAA}") \
    X(SeeSyncClientsOfWorkgroups, "{69CFBBB5-4FA5-418D-A92D-FFD16C9037D9}") \
    X(NewSyncClient, "{7D08152E-101A-4D73-B008-3DDD4DC89F58}") \
    X(EditSyncClient, "{808886C6-9577-472A-A825-C9163E30AF00}") \
    X(DeleteSyncClient, "{36C19BB7-3B93-4773-B578-F4E03609C22C}") \
    X(ViewSyncClients, "{7662D77A-9983-409A-99CD-388B66C4B500}") \
    X(ViewBookingArchive, "{442A6524-A6CE-4B2D-B552-71E269142FAE}") \
    X(ViewPricetables, "{E84BD909-669E-4A9C-9B26-3638EFC531FC}") \
    X(NewPricetables, "{28B661E6-7753-4D42-9955-C8D99543B59A}") \
    X(EditPricetables, "{05C5B2A7-36DC-487A-A1AE-4D1B597F8A2E}") \
    X(DeletePricetables, "{9FA03EB6-5C0A-44C8-AB29-67F02C888D1C}") \
    X(ViewActivities, "{ABC06B2B-D45E-420B-9919-D3029262D38E}") \
    X(WorktimeFromTimeEntries, "{F0215D04-05BA-499E-9D3F-283B75BDFB46}") \
    X(IgnoreDayTotalErrors, "{64BC1992-EBB8-404E-A753-366D5FA22845}") \
    X(WorktimeSystemSettings, "{6F2C4F94-548B-4B7B-B59B-352DA36A67AF}") \
    X(PunchClock, "{A5412A21-7D1C-4918-8225-0FF0B05655A9}") \
    X(MonthEndConfirmOwnTimes, "{C864C8DE-D038-4E53-B562-FB77D573A2C6}") \
    X(MonthEndApproveTimes, "{1AB323B6-950C-4F4D-AEAC-B78DDB240E27}") \
    X(MonthEndAccountTimes, "{B1A37FA5-1AB3-4882-9E70-423DF20EDB8F}") \
    X(AddWorktime, "{1D881497-5C5A-4273-B0AA-9E5A476DDBFD}") \
    X(EditWorktime, "{2923CCF1-30C8-41E9-BE57-D47C1E75AD5B}") \
    X(DeleteWorktime, "{512C066F-DEB5-47A6-8B5B-DC64F6C1721E}") \
    X(ViewWorktime, "{9C73C4A0-F5A5-4D52-B00A-33F531F0EF39}") \
    X(AddWorktimeForOthers, "{93D25248-A19D-4364-B1E9-B047904BBFA6}") \
    X(EditWorktimeOfOthers, "{0511B7D0-7E5E-458C-A559-4362158332AF}") \
    X(DeleteWorktimeOfOthers, "{1E050B82-D894-47C1-AB5E-C0DF221E7402}") \
    X(EditDayTotals, "{4062A840-D9D8-47AA-B542-FFBE3F343672}") \
    X(SeeWorktimeOfCompany, "{A402CB0A-8608-4F39-9E64-854B5C5D87B2}") \
    X(SeeWorktimeOfWorkgroups, "{4EE64B4C-5DD3-4D68-9CF9-E26B7EB140E7}") \
    X(WorkgroupLeaderSeesWorktimeOfStaff, "{F9B4E454-D628-4E23-A735-1265071480A5}") \
    X(SeeAbsencesOfCompany, "{D32384F4-C9E6-4D19-A42A-14325FC0CBF5}") \
    X(SeeAbsencesOfWorkgroups, "{ED03775F-78A9-404C-A8C9-6226F0380004}") \
    X(WorkgroupLeaderSeesAbsencesOfStaff, "{7C29607D-EB1E-43CF-996A-8339C1F75895}") \
    X(SupervisorSeesAbsencesOfStaff, "{756C39AF-5FE2-4280-8662-2A9251EE2147}") \
    X(MonthEndRevoke, "{2A27428D-9793-4880-B090-5A9306162939}") \
    X(ViewStampcards, "{67EC6DBE-B0A3-426E-9B09-8B09994F7006}") \
    X(SeeClientsOfCompany, "{7295AB51-6E7F-4475-9530-99D830C8A10F}") \
    X(SeeTodosOfCompany, "{FF458781-83B3-48EB-9E93-B6057BE6A808}") \
    X(SeeTodosOfAssignedWorkgroups, "{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}") \
    X(ProjectLeaderSeesTodosOfStaff, "{CF9D0FC8-2AB6-40F1-806D-2EE29AF2C02D}") \
    X(WorkgroupLeaderSeesTodosOfStaff, "{6EF89218-D098-47B6-8271-E4C0ADCC9F53}") \
    X(WorkgroupLeaderSeesTodosOfProjects, "{95DEC90E-D490-43FF-885A-68C0E677E6B4}") \
    X(ViewQuotes, "{551398E9-F16B-4A9F-931B-F55CC4970941}") \
    X(SeeClientsOfAssignedWorkgroups, "{D623E27E-5BA6-47FD-9F90-BAB956B26858}") \
    X(ProjectLeaderSeesClientsOfProjects, "{F58285A4-BA16-475F-AB83-10CE1E652536}") \
    X(WorkgroupLeaderSeesClientsOfStaff, "{3C6B063F-DBB3-47B4-A92A-21BCD1980743}") \
    X(WorkgroupLeaderSeesClientsOfProjects, "{708CF960-F7DD-45EF-BD7F-861090A912F0}") \
    X(SeeNotesOfCompany, "{30B35779-E7FF-4E6E-AE42-F893521E2511}") \
    X(SeeNotesOfAssignedWorkgroups, "{0905586A-E968-49CE-96F7-BD97DC6E3C44}") \
    X(ProjectLeaderSeesNotesOfStaff, "{C98899B0-FE74-486D-865A-23335F62A311}") \
    X(WorkgroupLeaderSeesNotesOfStaff, "{9A3B3767-D8EA-4B72-9D47-6BD4C9EF18BE}") \
    X(WorkgroupLeaderSeesNotesOfProjects, "{D9970138-EB61-4684-88FF-DB4A877A4411}") \
    X(SeeHistoryOfCompany, "{0E136049-3DE1-4A55-9620-85F382C630C5}") \
    X(SeeHistoryOfAssignedWorkgroups, "{92432E24-A7C0-494E-A4FC-0BEBC02BD9A2}") \
    X(ProjectLeaderSeesHistoryOfStaff, "{CA50A37B-8946-4501-B5F5-CCE8D06ECF8C}") \
    X(WorkgroupLeaderSeesHistoryOfStaff, "{13988413-BFEA-465D-B096-648442C172E4}") \
    X(NewCatalogItems, "{6BB9538C-5631-48D5-A85B-E62340345F74}") \
    X(EditCatalogItems, "{91E604EF-9766-453D-BD8B-1B091ED9961A}") \
    X(DeleteCatalogItems, "{3BC43A39-9083-4158-B64C-FB15127702BC}") \
    X(ViewCatalogItems, "{330114F9-51D4-4BBB-98DC-113F6DCEC7D8}") \
    X(EditItemCategories, "{74E6BA62-676D-41A4-A2A3-C66E870224DD}") \
    X(DeleteItemCategories, "{85737045-57F8-4175-8E80-642C9A54CC01}") \
    X(EditOtherUsersProjectItems, "{3BE16B0A-50A6-4934-B7EE-26FB74746452}")
// clang-format on

namespace hlrights {
// Turns a row into a definition: X(NewUser, "{8E71043A-90D4-441F-861F-88914BFCF9DC}") becomes
// inline constexpr const char* NewUser = "{8E71043A-90D4-441F-861F-88914BFCF9DC}";. The first
// argument must therefore be a valid C++ identifier and the second a string literal. inline lets
// many source files include the header and still share one constant of each name. The constants
// are plain pointers, so == between two of them, or with another const char*, compares addresses
// and not text; put one side into a std::string or std::string_view to compare the identifiers
// themselves.
#define HL_NAMED_RIGHT_CONSTANT(name, nr) inline constexpr const char* name = nr;
// The row macro is passed by bare name; without a parenthesis after it, the preprocessor leaves it
// alone until the table writes X(...) for a row. No semicolon follows here because each expanded
// row brings its own. Two rows with the same name stop the build as a redefinition, but two names
// with the same identifier compile, which is why that case needs the test. The namespace keeps
// general names such as EditUsers or ExportData apart from other names in hl. It doesn't shield
// them from macros: one defined earlier under a row's name would be substituted into the
// constant's definition.
HL_NAMED_RIGHTS(HL_NAMED_RIGHT_CONSTANT)
#undef HL_NAMED_RIGHT_CONSTANT
} // namespace hlrights

// One named right: its name in namespace hlrights and its identifier.
struct THLNamedRight {
    // Filled from #name, the spelling of the row's first argument, so the row for NewUser gives
    // the text "NewUser" and a renamed constant changes its text with it. This member has to stay
    // ahead of RightNr: the rows are initialised by position as {#name, nr}, and as both members
    // have the same type, swapping them would still compile and put identifiers where names
    // belong. The view refers to a string literal, which lives as long as the program, so copies
    // of a row may be kept without copying the text.
    std::string_view Name;
    // Holds the same text as the constant of that name, braces and hyphens included; for NewUser
    // that is 38 characters, the terminating zero not counted. Comparing views compares characters
    // and case, so "{8e71043a-90d4-441f-861f-88914bfcf9dc}" doesn't equal the upper-case spelling
    // in the table. The rows are sorted neither by name nor by identifier: the array starts with
    // AnonymizeUsers, ClientsVisibleWithoutProject, NewUser, DeleteUsers. A lookup therefore has
    // to scan it and can't use a binary search. Positions move when a row is inserted, NewUser
    // being at index 2 now, so keep the identifier and not the index.
    std::string_view RightNr;
};

// Every named right, in the order of the table.
inline constexpr auto HLNamedRights = std::to_array<THLNamedRight>({
#define HL_NAMED_RIGHT_ROW(name, nr) {#name, nr},
    HL_NAMED_RIGHTS(HL_NAMED_RIGHT_ROW)
#undef HL_NAMED_RIGHT_ROW
});

} // namespace hl
