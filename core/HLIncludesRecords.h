#pragma once
// The request records of HLIncludes that screens hand to one another (print, invoice output, new documents and
// tasks), the text tables of contact address types and salutations, and the two tint colours of the list views.
//
// The text tables and the colours are read-only once HLIncludesStartup has run on the main thread at program start;
// until then the colours hold their plain defaults.
#include "core/HLIncludesEnums.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

// A colour: red in the lowest byte, then green, then blue (blue in the high byte of the lower three).
using TColor = std::int32_t;

// --- request records ------------------------------------------------------------------------------------------------
// A request to the print dialog. The _nr fields are record keys as text; userconfigsection names the settings
// section of the dialog.
struct THLPrintOptions {
    std::string reporttitle;
    std::string client_nr;
    std::string project_nr;
    std::string todo_nr;
    std::string contact_nr;
    std::string user_nr;
    std::string emailrecepient;
    std::string emailsubject;
    std::string emailbody;
    std::string emailsalutation;
    std::string FileName;
    std::string userconfigsection;
};

// Invoice output options. The record owns its two texts; the parameter list belongs to whoever set it and the record
// never frees it.
struct THLInvoicePrintOptions {
    bool preview = true;
    bool Edit = false;
    bool SaveToDMS = false;
    std::string templatename;
    bool SendByEmail = false;
    bool SendToDATEV = false;
    std::vector<std::string>* slParameters = nullptr;
    std::string templatepath;
    bool PDFExport = false;
    bool IsZugferd = false;
    bool PrintTimestampList = false;
    bool DirectPrint = false;

    // A new record is initialised (preview on, every other switch off, no texts, no parameter list).
    THLInvoicePrintOptions() = default;
    // Back to the state of a new record.
    void Initialize();
    // Releases the two texts; the parameter list is left alone.
    void Finalize();
};

// A request to add a document. parentform is the owner form, opaque here.
struct TAddDocumentRec {
    std::string filename;
    std::string client_nr;
    std::string project_nr;
    std::string todo_nr;
    std::string tablename;
    std::string object_nr;
    std::string documentname;
    std::string args;
    void* parentform = nullptr;
    std::string documentfolder_nr;
    THLDocumentType documenttype = dtDatabase;
    bool fixtype = false;
    bool DeleteFileWhenFinished = false;
    bool res = false;
    std::string document_nr;
};

// The same kind of request for a task.
struct TAddTodoRec {
    std::string filename;
    std::string client_nr;
    std::string project_nr;
    std::string todo_nr;
    std::string documentname;
    std::string args;
    void* parentform = nullptr;
    std::string documentfolder_nr;
    THLDocumentType documenttype = dtDatabase;
    bool fixtype = false;
    bool res = false;
    std::string document_nr;
};

// --- text tables ----------------------------------------------------------------------------------------------------
// The index is the number stored with the contact. Entry 0 of both salutation tables is empty.
inline constexpr std::array<std::string_view, 8> ContactAddressTypeTexts = {
    "Firmenanschrift", "Rechnungsadresse", "Lieferadresse", "Geschäftsleitung",
    "Ansprechpartner", "Sekretariat",      "Sonstiges",     "Leistungsempfänger"};
inline constexpr std::array<std::string_view, 5> SalutationTexts = {"", "Firma", "Herr", "Frau", "Fräulein"};
inline constexpr std::array<std::string_view, 5> SalutationShortTexts = {"", "Firma", "Hr.", "Fr.", "Frl."};

// --- tint colours of the list views ---------------------------------------------------------------------------------
inline constexpr TColor HLDefaultTreeHeaderColor = 0x00FFF1F1;       // red 241, green 241, blue 255
inline constexpr TColor HLDefaultTreeAlternateRowColor = 0x00FFF7F7; // red 247, green 247, blue 255

// Start colour of the gradient of every list-view column header.
extern TColor TreeHeaderColor;
// Fill of the leaf rows at even positions among their siblings in list views with hlopAlternatingColors.
extern TColor TreeAlternateRowColor;

// What the desktop's style manager reports about the active visual style.
struct THLVisualStyle {
    bool Enabled = false;
    std::string Name;
    TColor TreeViewColor = 0; // the style's colour of tree views
};

// Start-up of the unit, once on the main thread before any window exists. activeStyle is the active visual style,
// none when the program has no style manager. An enabled style whose name is not "windows" (in any letter case)
// gives the alternate row colour the style's tree-view colour darkened by 8 on each of red, green and blue
// (stopping at 0); otherwise both colours take their defaults. The header colour is always the default. Later
// style changes take effect at the next start.
void HLIncludesStartup(const THLVisualStyle* activeStyle);

} // namespace hl
