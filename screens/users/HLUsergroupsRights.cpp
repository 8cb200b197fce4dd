/*
 * Decides which rights a rights group can show for the modules switched on, and writes the changes
 * to groups, their rights and their members to the database. The module switches are first copied
 * out of the system configuration, then each right number is tested against fixed lists and the
 * work time rules. The operations share one connection and the acting user; a refusal comes back
 * as a result value for which a German sentence can be fetched. Rows are never deleted here: a
 * time in storniert ends a right, a membership or a group, and null there means active, so an
 * ended right or membership can be revived.
 */
#include "screens/users/HLUsergroupsRights.h"

#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBRights.h"
#include "funcs/HLFuncsRights.h"
#include "screens/users/HLUsersDB.h"

#include <algorithm>
#include <span>

namespace hl {

namespace {

// The rights of each module's lists, by number.
constexpr std::string_view kClients[] = {
    "{A894C07D-2741-4709-9FBE-A256DFC8F11E}", "{6454AEBD-656C-4E3E-A230-A1E41D594112}",
    "{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}", "{8E8B55ED-2E21-4C03-923D-ADF737765737}",
    "{3421DEE2-2E66-4490-8FB3-F7D9C25BF93B}", "{31A98B88-D103-412C-AEFE-CF38DC60BE07}",
    "{7295AB51-6E7F-4475-9530-99D830C8A10F}", "{D623E27E-5BA6-47FD-9F90-BAB956B26858}",
    "{F58285A4-BA16-475F-AB83-10CE1E652536}", "{3C6B063F-DBB3-47B4-A92A-21BCD1980743}",
    "{708CF960-F7DD-45EF-BD7F-861090A912F0}", "{311C2F32-D3C4-4E2F-8BD6-77EA19BD632B}",
    "{0832ADB9-A6F8-410F-8650-6AD4943DA1F4}", "{13675A0F-A8D2-49E7-B99C-4323CE1FF94D}",
    "{6D541D32-938C-448D-BB48-2DD2D7C67B47}", "{54EE44FC-3093-47D4-9E89-374D2523223A}",
    "{6F1D8B94-3D5B-46C1-9944-C18D6EB9EAC9}", "{57D6299B-A147-4192-ACDC-4BDCA7DA8BD7}",
};
constexpr std::string_view kTodo[] = {
    "{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}", "{AE95B9F5-EA9B-44A7-8998-D1EF1B3B9E29}",
    "{A4567FFD-A97F-45D0-BECC-D43F41DA884F}", "{E5573A42-083E-4E4E-9ACA-2C1F97982384}",
    "{D4CC0818-C202-4946-B8BD-FCF4AF17DE0D}", "{052B2DB3-1DF5-46E9-B0A4-433D40F6A1A9}",
    "{F6A37531-4358-47B8-A39D-5016D23046C8}", "{2B0A3D2E-C8D3-4779-87E4-97DED5D02907}",
    "{503FA8A4-3F72-4405-8B7E-94D843537C08}", "{72BEDA31-EDC3-41E6-B72E-536B93BBA6EA}",
    "{FF458781-83B3-48EB-9E93-B6057BE6A808}", "{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}",
    "{CF9D0FC8-2AB6-40F1-806D-2EE29AF2C02D}", "{6EF89218-D098-47B6-8271-E4C0ADCC9F53}",
    "{95DEC90E-D490-43FF-885A-68C0E677E6B4}", "{D3CD1C8E-1412-4716-867E-55CB1BFF8D07}",
    "{C0E96CBE-D9D5-4B54-9297-D3EF98A1EA1A}", "{F1ACD3A0-5E4F-4C5C-8B3B-B82E2B62F9C9}",
    "{72A0733D-18DB-4B80-8751-796C6CEC2360}", "{95F3F31C-8C05-4EA6-9A2E-F7ED5BD4E063}",
    "{1F46ACBC-C965-49E5-BD69-8DD504923B6E}",
};
// Three of these, such as {92432E24-A7C0-494E-A4FC-0BEBC02BD9A2}, are repeated in
// kWorkgroupVisibility and need both History and workgroups.
constexpr std::string_view kHistory[] = {
    "{6FB29001-9BFA-49FD-ADF8-83964DCA798F}", "{01BCA05A-2B01-4998-BF96-44F617B6FE07}",
    "{0D4AAD32-8D8A-44E6-8573-A77F61AF54DF}", "{97454784-78A0-45E1-9337-8AB95575CBEE}",
    "{43AAED9C-AAC5-4468-868A-4B2A6059D1B7}", "{BF5EF980-405D-4E80-82E0-ADA560CF4588}",
    "{20F6C897-65CC-4265-A635-2D0944D37EAA}", "{0E136049-3DE1-4A55-9620-85F382C630C5}",
    "{CA50A37B-8946-4501-B5F5-CCE8D06ECF8C}", "{13988413-BFEA-465D-B096-648442C172E4}",
    "{2AF8C389-0EF7-49AD-8C7C-068FB5619797}", "{92432E24-A7C0-494E-A4FC-0BEBC02BD9A2}",
};
constexpr std::string_view kNotes[] = {
    "{87007CB1-302F-4505-9241-C16A685F6058}", "{071339B4-EE19-4C70-9A8B-DF280B0F4571}",
    "{AFA8E00F-D449-4F42-A8B0-4B9592173460}", "{16B24BD3-6ED8-4CD0-9506-3814899C834E}",
    "{30B35779-E7FF-4E6E-AE42-F893521E2511}", "{C98899B0-FE74-486D-865A-23335F62A311}",
    "{9A3B3767-D8EA-4B72-9D47-6BD4C9EF18BE}", "{D9970138-EB61-4684-88FF-DB4A877A4411}",
    "{0905586A-E968-49CE-96F7-BD97DC6E3C44}",
};
constexpr std::string_view kDocuments[] = {
    "{79DD45DE-D874-42AB-A79B-6DBAC60FBFCA}", "{E616F2CA-8141-45A1-A831-E1F1A3368A8F}",
    "{D40E1CB3-EF39-447C-AC39-C57903E91F0C}", "{A9629BF8-3AEA-477A-A5A3-9D155CEA5080}",
    "{BF123BC3-AC28-4293-BCDD-01412E5FA8E4}", "{8B882701-EC97-4805-AE33-B39F1378F8A5}",
    "{6F77FC85-5A21-4110-BBB5-EF58806FC355}", "{78CF49B5-64D7-4E94-8746-E5F1F3D02887}",
    "{BD9B8905-D35D-415D-B82A-E4BA1CE8ADBB}", "{0194DF1F-BA97-4C01-9722-DB2376273490}",
    "{8D519971-A853-4EB6-8305-40AE0BD5D594}", "{E049C6BA-4688-419F-842E-6D0B0D7EF5BD}",
    "{65797719-8B27-440C-9DFC-4FDE7D1AFF3B}",
};
constexpr std::string_view kSync[] = {
    "{9C75A92D-9391-4823-98D7-62719EC37C63}", "{7D08152E-101A-4D73-B008-3DDD4DC89F58}",
    "{36C19BB7-3B93-4773-B578-F4E03609C22C}", "{808886C6-9577-472A-A825-C9163E30AF00}",
    "{7662D77A-9983-409A-99CD-388B66C4B500}", "{5CC72D3A-2FCA-4DEF-8050-5F5D26C31B5B}",
    "{20CCC713-ECD2-4D48-8BA8-B3DCB0211861}", "{B11A4366-2500-4014-BC1D-6F907346E558}",
    "{F88A221F-5057-48F4-9EA5-EFF8DE86EDAA}", "{69CFBBB5-4FA5-418D-A92D-FFD16C9037D9}",
};
// A right added to the program has to be entered in its module's list as well; a number found in
// no list is not tied to any module switch and stays on offer when the module is off.
constexpr std::string_view kProjectItems[] = {
    "{8EE421EE-4802-4445-A4BF-BA4AD059E068}", "{4524B3F9-7BFF-4561-BA16-77F889E7A2D4}",
    "{7129F5DD-7EC1-413C-9DC9-DF0931B70AEF}", "{6F4CDD8E-3620-445A-8F89-E5582A75B693}",
    "{44A4B9C7-B3BE-436F-AC2E-D82A7C71E103}", "{50969E0C-304E-42B1-B635-7643D6DD6F9F}",
    "{2D23FECF-1345-4F3F-9921-D66C5CF60220}", "{B42D400D-6B7E-43B3-B488-7CFBE65EE5D8}",
    "{0E0FE194-04F6-4A7D-BDE9-33703B3FF5A9}", "{6FAF8738-B309-454B-BE1C-039F4EEA467C}",
    "{21CF9E75-E1E4-46C8-A7CF-D6D173FDDB4B}", "{85737045-57F8-4175-8E80-642C9A54CC01}",
    "{74E6BA62-676D-41A4-A2A3-C66E870224DD}", "{6BB9538C-5631-48D5-A85B-E62340345F74}",
    "{3BC43A39-9083-4158-B64C-FB15127702BC}", "{91E604EF-9766-453D-BD8B-1B091ED9961A}",
    "{330114F9-51D4-4BBB-98DC-113F6DCEC7D8}", "{42FF5987-7153-4CAF-9C30-E6B878DB6FAD}",
};
constexpr std::string_view kTelephony[] = {
    "{DD45952D-83B4-43B6-8221-667E8E58D454}", "{CD6B0739-E011-43E8-9C86-3B0E65C71323}",
    "{12BB3089-0EED-48A6-8740-4F3AD7C77EF8}", "{78D8F55F-B38A-4BEC-877F-7D59E4143910}",
    "{3E034D34-2BDB-4264-B633-D8EC2C228F33}", "{CC7D0B42-0EA0-404D-8ECD-3D4CEE4843AC}",
    "{7DAD3B6F-5359-452B-9E36-C3AB169A52F9}", "{85EF403D-D74A-43E4-B1D2-65C6C5208531}",
    "{ABF20CF3-AD48-4CFF-9585-23F3745B8ECE}", "{07CE1A3E-E3B1-4B6D-88E6-5C05071570AE}",
};
constexpr std::string_view kInvoices[] = {
    "{F56D2CEC-E276-4D82-9220-5E126BED9863}", "{47E08F7B-3DEE-41B4-B275-705919828F34}",
    "{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}", "{E0D7D63F-7E23-4493-BA22-742B7A39F839}",
    "{55E0DF89-BFBA-4A01-A50D-654E91D47892}", "{1A4778B6-0AB9-41F1-83DD-98C4AA2658B1}",
    "{C13751EA-F835-4DDF-ACCD-C829346A0FC0}", "{CA95AD25-8340-4889-A595-54D344A03CC3}",
    "{D2AD6B82-2DEE-4D61-8856-7B30B40C6D66}", "{CF121FAF-C11B-4710-B637-782F01FB433E}",
    "{F6519E03-C75B-4E33-AE3D-D45B27A67528}", "{98031438-2303-4EE4-9D66-B3F4F91C6CFA}",
    "{551398E9-F16B-4A9F-931B-F55CC4970941}", "{6AABB204-9710-4C50-89F9-F62D27CC7948}",
    "{4BED8F03-81B5-4A15-A567-24F39DDB6B08}", "{151CC13C-0E6C-4DAA-B24D-E2B36F2649DA}",
    "{6AFFAC21-91F9-4F9D-99C1-93B5756E1355}",
};
constexpr std::string_view kReminders[] = {
    "{ADFE6B6D-580F-4163-9205-0553000B2920}", "{603018BE-587F-4C8B-8165-4C34D628A757}",
    "{1EFEA011-784C-4694-BFF7-92E665C83A2A}", "{CFE41F7E-E139-4A54-8612-56AC437118E0}",
    "{AB85B879-F31E-4198-BF00-2328F7151DB8}", "{0F34C7EF-5633-4CF9-8F35-562A6B1CB0D7}",
    "{923283F4-A213-4755-B97B-6DAC27522C36}", "{65B66E5B-75EF-4637-BF34-6804BC7306D3}",
};
constexpr std::string_view kPricetables[] = {
    "{28B661E6-7753-4D42-9955-C8D99543B59A}", "{9FA03EB6-5C0A-44C8-AB29-67F02C888D1C}",
    "{05C5B2A7-36DC-487A-A1AE-4D1B597F8A2E}", "{E84BD909-669E-4A9C-9B26-3638EFC531FC}",
    "{91A2C3FA-5C90-4404-A4B1-5928DCBFF0AA}", "{D8B29B57-BB17-4F73-9AB1-F5BAFC7E5E98}",
};
// Unlike the module lists above, this one shares no number with kWorkgroupVisibility, so the
// workgroup setting has no effect on these rights.
constexpr std::string_view kContingents[] = {
    "{0F2B5FE2-3F9E-41AF-8115-D2C732B2A4CB}", "{B61D18FE-8F2C-4D4B-ACE6-44336E247831}",
    "{759A1323-DF93-4F7F-8D85-EE9E68ABB1A4}", "{9D440C3F-E72F-48F1-A680-6678AD1B60CB}",
    "{83D2D7CE-8F44-45CC-97E9-B6F71DF96C44}", "{C4697BED-7013-48C5-BBEB-17352048C60B}",
};
// These rights are dropped when there are no workgroups, even if their own module is on. Many are
// repeated from the module lists above; the copy here adds the second condition and does not
// replace the first, so a number must be kept in step in both places.
constexpr std::string_view kWorkgroupVisibility[] = {
    "{85A43101-D60E-4B08-A996-ABC35DB9455E}", "{B1BBCAB7-B373-453E-BB8B-E89444225E91}",
    "{92432E24-A7C0-494E-A4FC-0BEBC02BD9A2}", "{13988413-BFEA-465D-B096-648442C172E4}",
    "{2AF8C389-0EF7-49AD-8C7C-068FB5619797}", "{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}",
    "{6EF89218-D098-47B6-8271-E4C0ADCC9F53}", "{95DEC90E-D490-43FF-885A-68C0E677E6B4}",
    "{0194DF1F-BA97-4C01-9722-DB2376273490}", "{BD9B8905-D35D-415D-B82A-E4BA1CE8ADBB}",
    "{0905586A-E968-49CE-96F7-BD97DC6E3C44}", "{9A3B3767-D8EA-4B72-9D47-6BD4C9EF18BE}",
    "{D9970138-EB61-4684-88FF-DB4A877A4411}", "{2D23FECF-1345-4F3F-9921-D66C5CF60220}",
    "{0E0FE194-04F6-4A7D-BDE9-33703B3FF5A9}", "{6FAF8738-B309-454B-BE1C-039F4EEA467C}",
    "{1DB4BDCD-AD9A-4736-9F10-390AD11443B9}", "{67EC9708-9AFC-4851-B348-FE2F0A55D85F}",
    "{A923689F-87B6-4985-B0B4-4E4AA9055239}", "{65B66E5B-75EF-4637-BF34-6804BC7306D3}",
    "{923283F4-A213-4755-B97B-6DAC27522C36}", "{69CFBBB5-4FA5-418D-A92D-FFD16C9037D9}",
    "{F2A4C5D6-09FF-4067-BD22-A1E6E782EFDE}", "{07CE1A3E-E3B1-4B6D-88E6-5C05071570AE}",
    "{85EF403D-D74A-43E4-B1D2-65C6C5208531}", "{ABF20CF3-AD48-4CFF-9585-23F3745B8ECE}",
    "{D623E27E-5BA6-47FD-9F90-BAB956B26858}", "{3C6B063F-DBB3-47B4-A92A-21BCD1980743}",
    "{708CF960-F7DD-45EF-BD7F-861090A912F0}", "{D2AD6B82-2DEE-4D61-8856-7B30B40C6D66}",
    "{6AFFAC21-91F9-4F9D-99C1-93B5756E1355}", "{3234F7EE-CCC4-4EDA-981F-4B1B6561C59A}",
    "{D8B29B57-BB17-4F73-9AB1-F5BAFC7E5E98}", "{725BEECE-DEFB-46E0-B765-1A60898389C9}",
    "{3C702241-D40E-49C0-808C-06E535AC7110}", "{B3F945EF-B288-410B-97D6-41E850E7185B}",
    "{41A57DF1-F1C4-492D-AE43-32B7F0519150}", "{4EE64B4C-5DD3-4D68-9CF9-E26B7EB140E7}",
    "{F9B4E454-D628-4E23-A735-1265071480A5}", "{FDFA68BA-53B2-4334-A79B-3576026C77B3}",
    "{9DC33D56-A0A8-4DFE-9145-D40E70B3121C}", "{1189EC6D-C544-4BE7-A5A7-CE4F33CBB5AB}",
    "{610AB39D-FFC7-4D9A-A6AE-A45128657D7C}", "{ED03775F-78A9-404C-A8C9-6226F0380004}",
    "{7C29607D-EB1E-43CF-996A-8339C1F75895}", "{F470C780-2E7D-4844-86C2-D3D428AD3BC7}",
    "{AE853B72-AF91-4CC9-BABE-0FD1171B01E0}", "{F2670497-91A4-401D-BA0A-8AED94DBE752}",
    "{3BDF817D-6C68-4479-92EA-DCE05D503598}",
};
// Tested under the same condition as kWorkgroupVisibility, but no number here occurs in a module
// list, so the workgroup setting alone decides among the lists.
constexpr std::string_view kWorkgroups[] = {
    "{1778839B-04CF-4CD6-B60D-4472D30A922A}", "{29F29149-E094-42A7-8780-AAF06D842F35}",
    "{A3357743-FB09-4C23-9AE3-2BDCB95985C8}", "{A88A99FD-BA13-4564-8C94-32FA05838451}",
    "{1BA654B7-1691-48B0-85A5-EEA8C6064298}", "{7FB446B7-5398-485C-AA14-9E400869F210}",
    "{3876217A-9C7A-4A34-8DA4-77C3EF592173}", "{6CEE49C1-32DE-4987-86F8-4A8E74B1EE38}",
};

// One of two features is enough for these: they are dropped only when workgroups and project
// assignments are both missing.
constexpr std::string_view kWithoutAssignments[] = {
    "{A7668ECE-1613-4022-9A9C-0018AC108697}",
    "{FF458781-83B3-48EB-9E93-B6057BE6A808}",
    "{7295AB51-6E7F-4475-9530-99D830C8A10F}",
};
// The reverse of the other lists: these are dropped while work time is on, not while something is
// off.
constexpr std::string_view kNotWithWorktime[] = {
    "{3399B6F9-4C15-4609-9CC7-37D4C80404B2}",
    "{E6F07F63-8240-4D44-AE3E-62E78F92317F}",
    "{1470FC66-68F5-46AD-AE12-7E46A160D1A5}",
    "{28A5C204-EF8A-40B9-9BAE-9FDA059867A9}",
};

// Compares the text exactly, including braces and upper case. A right number in lower case or
// without braces matches no list and would therefore count as not bound to any module.
bool In(std::span<const std::string_view> list, std::string_view right) {
    return std::find(list.begin(), list.end(), right) != list.end();
}

// Binds each value as a string under its name without the colon. One set often serves several
// statements that each use only some of the names, as in NewGroup and AddMember. The names :now,
// :utcnow and :hluser_nr in the statements below are not bound through here.
THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values) {
    THLDBParams p;
    for (const auto& [name, value] : values) p.Add(name, Variant(value));
    return p;
}

} // namespace

// Takes a snapshot, so a later change of the configuration shows only after this is called again.
// With the switches in a plain struct, IsRightOfActiveModule needs no configuration object and can
// be asked about any combination.
THLRightsModules HLRightsModulesOf(const TSysConfiguration& sys) {
    THLRightsModules m;
    m.Clients = sys.ModuleActiveClients;
    m.Todo = sys.ModuleActiveTodo;
    m.History = sys.ModuleActiveHistory;
    m.Notes = sys.ModuleActiveNotes;
    m.Documents = sys.ModuleActiveDMS;
    m.Sync = sys.ModuleActiveSync;
    m.ProjectItems = sys.ModuleActiveProjectItems;
    m.Telephony = sys.ModuleActiveCTI;
    m.Invoices = sys.ModuleActiveInvoice;
    m.Reminders = sys.ModuleActiveReminders;
    m.Pricetables = sys.ModuleActivePricetables;
    m.Contingents = sys.ModuleActiveContingents;
    m.Workgroups = sys.ModuleActiveWorkgroups;
    m.UseProjectAssignments = sys.UseProjectAssignments;
    m.Worktime = sys.ModuleActiveWorktimes();
    m.Projecttime = sys.ModuleActiveProjecttimes();
    m.WorkgroupMode = sys.WorkgroupMode;
    return m;
}

// Works by exclusion: each test can only reject, and a right that no test rejects is on offer.
// Passing one test therefore never settles the matter, and the tests could not be turned into
// early acceptance without letting overlapping rights through.
bool IsRightOfActiveModule(std::string_view right, const THLRightsModules& m) {
    const struct {
        bool On;
        std::span<const std::string_view> Rights;
    } modules[] = {{m.Clients, kClients},           {m.Todo, kTodo},
                   {m.History, kHistory},           {m.Notes, kNotes},
                   {m.Documents, kDocuments},       {m.Sync, kSync},
                   {m.ProjectItems, kProjectItems}, {m.Telephony, kTelephony},
                   {m.Invoices, kInvoices},         {m.Reminders, kReminders},
                   {m.Pricetables, kPricetables},   {m.Contingents, kContingents}};
    // Only the lists of modules that are off matter here. A right listed under a module that is on
    // still goes through the workgroup and time tests below.
    for (const auto& module : modules)
        if (!module.On && In(module.Rights, right)) return false;
    // Workgroups need both the module and a mode other than hlwmOff; either one missing has the
    // same effect.
    const bool noWorkgroups = m.WorkgroupMode == hlwmOff || !m.Workgroups;
    if (noWorkgroups && (In(kWorkgroupVisibility, right) || In(kWorkgroups, right))) return false;
    // Example: with the mode hlwmOff and UseProjectAssignments true, the rights of
    // kWithoutAssignments remain while those of kWorkgroupVisibility were already rejected above.
    if (noWorkgroups && !m.UseProjectAssignments && In(kWithoutAssignments, right)) return false;
    if (!m.Worktime && IsWorktimeRight(right)) return false;
    // With work time alone, only work time rights and shared ones are left. The test of m.Worktime
    // matters: if both time modules are off, this line rejects nothing, so the general rights
    // remain and only the work time rights were dropped by the line above.
    if (!m.Projecttime && m.Worktime && !IsWorktimeRight(right) && !IsWorktimeSharedRight(right)) return false;
    if (m.Worktime && In(kNotWithWorktime, right)) return false;
    return true;
}

// Gives a sentence for the three refusals only. hlugcDone and hlugcFailed both yield an empty
// string, so an empty text does not mean that the change was made; callers have to look at the
// value itself.
std::string HLUsergroupChangeText(THLUsergroupChange change) {
    switch (change) {
    case hlugcBuiltInGroup:
        return "Sie können die Rechte der Gruppe \"Alle Rechte\" nicht verändern.";
    case hlugcOwnGroup:
        return "Sie können die Rechte einer Rechtegruppe, der Sie selbst angehören, nicht verändern.";
    case hlugcRightNotHeld:
        return "Sie können kein Recht vergeben, das Sie selbst nicht besitzen.";
    default:
        return std::string();
    }
}

THLUsergroupOps::THLUsergroupOps(THLADConnection& connection, const THLUserContext& acting)
    : fConnection(connection), fActing(acting) {}

// Tells whether the acting user may change the rights of this group, without showing a message.
// The order matters: the built-in group is refused before the administrator test, so
// administrators cannot change it either, while the own-group rule does not apply to them.
THLUsergroupChange THLUsergroupOps::MayChange(const std::string& usergroup_nr) const {
    if (usergroup_nr == kHLUsergroupAllRights) return hlugcBuiltInGroup;
    if (fActing.Admin || HLIsAdminUser(fActing)) return hlugcDone;
    // Only active memberships count. A user whose membership was ended has a time in storniert,
    // gets 0 here and may change the group again.
    const int member = HLDBOpenSQLFieldValue<int>(
        &fConnection,
        "select count(*) from userusergroups where user_nr = :u and usergroup_nr = :g and storniert is null",
        Params({{"u", fActing.UserNr}, {"g", usergroup_nr}}), std::string(), 0, true);
    return member > 0 ? hlugcOwnGroup : hlugcDone;
}

// Grants or revokes one right and keeps to one row per group and right. The first grant inserts
// row A, a revoke puts a time in A's storniert, and the next grant sets it back to null.
// usergroupright_nr goes in and out: a caller may pass the known row number, or an empty string to
// have it looked up or created.
THLUsergroupChange THLUsergroupOps::SetRight(const std::string& usergroup_nr, const std::string& right_nr, bool granted,
                                             std::string& usergroupright_nr) {
    THLUsergroupChange may = MayChange(usergroup_nr);
    // Applies to granting only: a user may revoke a right he does not hold himself, provided
    // MayChange allowed the group. The check runs only when MayChange had no objection, so its
    // reason for refusing is kept.
    if (may == hlugcDone && granted && !fActing.Admin && !HLIsAdminUser(fActing) &&
        !HLUserHasRightByRules(fActing, right_nr))
        may = hlugcRightNotHeld;
    // The refusal is shown to the user right here, before anything is read or written, so a caller
    // that showed HLUsergroupChangeText again would repeat the message. A result of hlugcFailed
    // does not come with this message.
    if (may != hlugcDone) {
        HLShowInfoMessage(HLUsergroupChangeText(may));
        return may;
    }
    // The lookup leaves out a test of storniert on purpose of the branches below: it must also
    // find a revoked row, or granting the right again would insert a second row for the same pair.
    if (usergroupright_nr.empty())
        usergroupright_nr = HLDBOpenSQLFieldValue<std::string>(
            &fConnection, "select usergroupright_nr from usergrouprights where usergroup_nr = :g and right_nr = :r",
            Params({{"g", usergroup_nr}, {"r", right_nr}}), std::string(), std::string(), true);
    bool ok = false;
    // Revoking a right that has no row counts as done, since there is nothing to end; the
    // statement is then not run at all.
    if (!granted)
        ok = usergroupright_nr.empty() ||
             HLDBExecSql(&fConnection,
                         "update usergrouprights set storniert = :now, lastchange = :utcnow where usergroupright_nr "
                         "= :nr",
                         Params({{"nr", usergroupright_nr}}), true);
    else if (!usergroupright_nr.empty())
        ok = HLDBExecSql(&fConnection,
                         "update usergrouprights set storniert = null, lastchange = :utcnow where usergroupright_nr = "
                         ":nr",
                         Params({{"nr", usergroupright_nr}}), true);
    else {
        // The new number also goes back to the caller through the reference, so the next change of
        // the same box can name the row without a lookup.
        usergroupright_nr = CreateGUIDString();
        ok = HLDBExecSql(&fConnection,
                         "insert into usergrouprights (usergroupright_nr,right_nr,usergroup_nr,lastchange) "
                         "values(:nr, :r, :g, :utcnow)",
                         Params({{"nr", usergroupright_nr}, {"r", right_nr}, {"g", usergroup_nr}}), true);
    }
    return ok ? hlugcDone : hlugcFailed;
}

// Returns the new group's number, or an empty string if the name is blank or the insert failed.
// The name is trimmed for the test only and stored as given. The acting user becomes the first
// member, which means that MayChange afterwards answers hlugcOwnGroup to a creator who is not an
// administrator.
std::string THLUsergroupOps::NewGroup(const std::string& name) {
    if (TrimBlanks(name).empty()) return std::string();
    const std::string nr = CreateGUIDString();
    // The group and its first membership belong together, so they run in one transaction. Both
    // statements use the same :nr, which is why the number is created beforehand.
    const bool ok = HLUsersExecInTransaction(
        fConnection,
        {"insert into usergroups (usergroup_nr, groupname, lastchange) values (:nr, :name, :utcnow)",
         "insert into userusergroups (userusergroup_nr, user_nr, usergroup_nr, lastchange) values (:m, :u, :nr, "
         ":utcnow)"},
        Params({{"nr", nr}, {"name", name}, {"m", CreateGUIDString()}, {"u", fActing.UserNr}}));
    return ok ? nr : std::string();
}

// Copies the name, with a prefix, and the active rights; members and the default mark are not
// taken over. "Verkauf" becomes "Kopie von Verkauf". An empty result means that the group row
// itself could not be written.
std::string THLUsergroupOps::CopyGroup(const std::string& source_nr) {
    const std::string name = HLDBOpenSQLFieldValue<std::string>(
        &fConnection, "select groupname from usergroups where usergroup_nr = :g and storniert is null",
        Params({{"g", source_nr}}), std::string(), std::string(), true);
    const std::string nr = CreateGUIDString();
    // The group row comes first because the rights refer to its number; if it fails, no rights are
    // written that would belong to no group.
    if (!HLDBExecSql(&fConnection,
                     "insert into usergroups (usergroup_nr, groupname, lastchange) values (:nr, :name, :utcnow)",
                     Params({{"nr", nr}, {"name", "Kopie von " + name}}), true))
        return std::string();
    // The rights are collected first and inserted after the query has gone out of scope, so
    // reading and writing do not interleave on the connection. Revoked rights are filtered out by
    // the query.
    std::vector<std::string> rights;
    try {
        THLADQuery q(&fConnection);
        q.SQL = "select right_nr from usergrouprights where storniert is null and usergroup_nr = :g";
        q.Params = Params({{"g", source_nr}});
        q.Open();
        for (; !q.Eof(); q.Next()) rights.push_back(q.FieldByName("right_nr").AsString());
    } catch (const std::exception&) {
        // the copy keeps no rights
    }
    // Each right gets a row number of its own. The results are not checked: one failed insert does
    // not stop the rest, and the number of the new group is returned all the same.
    for (const std::string& right : rights)
        HLDBExecSql(&fConnection,
                    "INSERT INTO usergrouprights (UserGroupRight_Nr,UserGroup_nr,Right_Nr,LastChange) values(:k, :nr, "
                    ":r, :utcnow)",
                    Params({{"k", CreateGUIDString()}, {"nr", nr}, {"r", right}}), false);
    return nr;
}

// Returns the reason without showing it, unlike SetRight. The built-in group is tested first, so
// it answers hlugcBuiltInGroup even for a blank name; for other groups a blank name is
// hlugcFailed.
THLUsergroupChange THLUsergroupOps::Rename(const std::string& usergroup_nr, const std::string& name) {
    if (usergroup_nr == kHLUsergroupAllRights) return hlugcBuiltInGroup;
    if (TrimBlanks(name).empty()) return hlugcFailed;
    return HLDBExecSql(&fConnection,
                       "update usergroups set groupname = :name, lastchange = :utcnow where usergroup_nr = :g",
                       Params({{"g", usergroup_nr}, {"name", name}}), true)
               ? hlugcDone
               : hlugcFailed;
}

// Keeps at most one default group when setting the mark. Taking it away touches the given group
// only, and only if it is marked: a null isdefault does not satisfy "<> 0", so lastchange stays as
// it was for a group that was not the default.
bool THLUsergroupOps::SetDefault(const std::string& usergroup_nr, bool makeDefault) {
    const THLDBParams p = Params({{"g", usergroup_nr}});
    if (!makeDefault)
        return HLDBExecSql(&fConnection,
                           "update usergroups set isdefault = 0, lastchange = :utcnow where usergroup_nr = :g and "
                           "isdefault <> 0",
                           p, true);
    // The clearing statement must run first, or it would wipe out the mark just set. With A = 1, B
    // = null and C = 0, choosing C turns A and B into 0, leaves C alone, and then sets C to 1. The
    // transaction keeps a failure between the two from leaving no default at all.
    return HLUsersExecInTransaction(
        fConnection,
        {"update usergroups set isdefault = 0, lastchange = :utcnow where isdefault <> 0 or isdefault is null",
         "update usergroups set isdefault = 1, lastchange = :utcnow where usergroup_nr = :g"},
        p);
}

// Adding someone who is already an active member is harmless: the count is above 0, and the update
// then matches no row because it asks for ended ones, so lastchange does not move.
bool THLUsergroupOps::AddMember(const std::string& usergroup_nr, const std::string& user_nr) {
    const THLDBParams p = Params({{"g", usergroup_nr}, {"u", user_nr}, {"k", CreateGUIDString()}});
    // Counts ended memberships too, unlike the count in MayChange. A former member thus gets the
    // old row back and not a second one; the number bound as :k is used only by the insert below.
    if (HLDBOpenSQLFieldValue<int>(&fConnection,
                                   "select count(*) from userusergroups where user_nr = :u and usergroup_nr = :g", p,
                                   std::string(), 0, true) > 0)
        return HLDBExecSql(&fConnection,
                           "update userusergroups set storniert = null, lastchange = :utcnow where user_nr = :u and "
                           "usergroup_nr = :g and storniert is not null",
                           p, true);
    return HLDBExecSql(&fConnection,
                       "insert into userusergroups (userusergroup_nr,user_nr,usergroup_nr,lastchange) values(:k, :u, "
                       ":g, :utcnow)",
                       p, true);
}

// Expects the number of the membership row, not that of the user or the group. The row stays in
// the table with its end time, and AddMember relies on finding it there.
bool THLUsergroupOps::RemoveMember(const std::string& userusergroup_nr) {
    return HLDBExecSql(&fConnection,
                       "update userusergroups set storniert = :now, lastchange = :utcnow where userusergroup_nr = :m",
                       Params({{"m", userusergroup_nr}}), true);
}

// Ends the active memberships and the group together, so no active membership is left pointing to
// an ended group. Rows ended earlier keep their time because both statements ask for storniert to
// be null. The group's rows in usergrouprights are not touched. Like Rename, it returns the
// refusal for the built-in group without a message.
THLUsergroupChange THLUsergroupOps::DeleteGroup(const std::string& usergroup_nr) {
    if (usergroup_nr == kHLUsergroupAllRights) return hlugcBuiltInGroup;
    return HLUsersExecInTransaction(
               fConnection,
               {"update userusergroups set storniert = :now, lastchange = :utcnow where storniert is null and "
                "usergroup_nr = :g",
                "update usergroups set storniert = :now , LastChange = :utcnow , storniertvon_nr = :hluser_nr where "
                "usergroup_Nr = :g and storniert is null"},
               Params({{"g", usergroup_nr}}))
               ? hlugcDone
               : hlugcFailed;
}

} // namespace hl
