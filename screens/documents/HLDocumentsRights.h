#pragma once
// The rights the document list tests, by their identifiers in the rights catalogue. "Dokumente anlegen" is named
// in the program's rights table (hlrights::NewDocument); these follow it there once the area is merged.
namespace hl::hldocrights {

inline constexpr const char* EditDocument = "{D40E1CB3-EF39-447C-AC39-C57903E91F0C}";   // Dokumente bearbeiten
inline constexpr const char* DeleteDocument = "{E616F2CA-8141-45A1-A831-E1F1A3368A8F}"; // Dokumente löschen
inline constexpr const char* ViewDocuments = "{A9629BF8-3AEA-477A-A5A3-9D155CEA5080}";  // Dokumente anzeigen
inline constexpr const char* NewDocumentFolder = "{E049C6BA-4688-419F-842E-6D0B0D7EF5BD}";
inline constexpr const char* EditDocumentFolder = "{8D519971-A853-4EB6-8305-40AE0BD5D594}";
inline constexpr const char* DeleteDocumentFolder = "{65797719-8B27-440C-9DFC-4FDE7D1AFF3B}";
// The visibility of the documents: of the company, of the assigned workgroups, of the projects led, of the
// workgroup projects led.
inline constexpr const char* SeeDocumentsOfCompany = "{6F77FC85-5A21-4110-BBB5-EF58806FC355}";
inline constexpr const char* SeeDocumentsOfAssignedWorkgroups = "{0194DF1F-BA97-4C01-9722-DB2376273490}";
inline constexpr const char* ProjectLeaderSeesDocuments = "{78CF49B5-64D7-4E94-8746-E5F1F3D02887}";
inline constexpr const char* WorkgroupLeaderSeesDocuments = "{BD9B8905-D35D-415D-B82A-E4BA1CE8ADBB}";

} // namespace hl::hldocrights
