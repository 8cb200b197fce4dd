#pragma once
// Shared pieces of the settings objects: the enumerations declared with them, the kinds of stored values and
// the catalogue entry that ties a section and key of a settings text to a field of a settings object.
#include "core/HLCurrency.h"
#include "core/HLVariant.h"
#include "core/qdFuncsSettingValue.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace hl {

// --- enumerations of the system settings ------------------------------------------------------------------
enum THLDMSImportEmailsMode : std::uint8_t { hliemDatabase, hliemServerLink, hliemServerLinkHierarchic };
enum THLQRInvoiceType : std::uint8_t { hlQRRT_NON, hlQRRT_SCOR, hlQRIT_QRR };
enum TWTMonthEndClosingMode : std::uint8_t { wtmecmOff, wtmecmManual, wtmecmAuto };
enum TWTVacationaccountType : std::uint8_t { wtvaHours, wtvaDays };
enum TWTVacationRequestApprovementtype : std::uint8_t { wtvratApprove, wtvratCheckApprove };

// --- enumerations of the per-user settings --------------------------------------------------------------------
enum THLTimepanelShowMode : std::uint8_t { hltpsmVisible, hltpsmInvisible, hltpsmOnlyWhenRunning };
enum TWTPunchClockShowMode : std::uint8_t { wtpcsmVisible, wtpcsmInvisible, wtpcsmWhenNotPresent };
enum TSyncStartMode : std::uint8_t { ssmManual, ssmOnStart, ssmOnEnd, ssmOnStartAndEnd };
enum TDisplayMode : std::uint8_t {
    dmSession,
    dmProjektTagesSumme,
    dmTeilprojekt,
    dmProjektsumme,
    dmGesamtTagessumme,
    dmGesamtAufgabe
};
enum TToDoMode : std::uint8_t { tmAll, tmMainProject, tmProject, tmClient };
enum TToDoSortMode : std::uint8_t { smSortDatum, smSortDoneTill, smSortPriority, smSortName, smSortProjekt };
enum TOutputMode : std::uint8_t { omPrinter, omEmail, omFile, omFtp };
enum TOutputOrientation : std::uint8_t { ooPortrait, ooLandscape };
enum TToDoDateformat : std::uint8_t { tddfRelativ, tddfTraditional };
enum THLDockmode : std::uint8_t { dmNone, dmLeft, dmCenter, dmRight };
enum TGuiMode : std::uint8_t { gmClassic, gmModern };
// Declared here until the modules that own them exist.
enum TTimeformatSetting : std::uint8_t { tfWindows, tfLanguage };
enum TCurrencyformatSetting : std::uint8_t { cfWindows, cfLanguage, cfUserdefined };
enum TWTDurationDisplayMode : std::uint8_t { wtddmTime, wtddmDecimal };
enum TqdButtonSize : std::uint8_t { qdbsSmall, qdbsMiddle, qdbsLarge };

// --- catalogue entries -----------------------------------------------------------------------------------------
// How a value is stored in the settings text.
enum class THLSettingType : std::uint8_t {
    Boolean,  // 1 or 0
    Integer,  // also enumerations (ordinal), colours and bit sets
    Float,    // a float text
    Currency, // the float text of the amount
    DateTime, // also times of day
    Text,
    Hex,      // StringToHex of the text
    Password, // HLEncryptPassword of the text
    DateText, // short date of the format settings
    TimeText, // time of the format settings
};

// Flags of an entry.
enum : unsigned {
    hlsfNone = 0,
    hlsfNotWritten = 1, // read, never written back
    hlsfDynamic = 2,    // the default depends on the program's state (the object computes it)
};

// One key of a settings text and the field it fills. Get and Set move the field's value as a Variant of the
// kind of the entry's type (enumerations as integers).
template <class C> struct THLSettingDef {
    const char* Section;
    const char* Key;
    const char* Field;
    THLSettingType Type;
    Variant Default;
    unsigned Flags;
    Variant (*Get)(const C&);
    void (*Set)(C&, const Variant&);
};

namespace configdetail {
template <class M> struct MemberOf;
template <class C, class T> struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};
template <auto M> Variant GetMember(const typename MemberOf<decltype(M)>::Class& c) {
    using T = typename MemberOf<decltype(M)>::Type;
    const T& v = c.*M;
    if constexpr (std::is_same_v<T, bool>)
        return Variant(v);
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
        return Variant(static_cast<std::int64_t>(v));
    else if constexpr (std::is_floating_point_v<T>)
        return Variant(static_cast<double>(v));
    else
        return Variant(v);
}
template <auto M> void SetMember(typename MemberOf<decltype(M)>::Class& c, const Variant& v) {
    using T = typename MemberOf<decltype(M)>::Type;
    if constexpr (std::is_same_v<T, bool>)
        c.*M = v.AsBoolean();
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>)
        c.*M = static_cast<T>(v.AsInteger());
    else if constexpr (std::is_floating_point_v<T>)
        c.*M = static_cast<T>(v.AsFloat());
    else if constexpr (std::is_same_v<T, Currency>)
        c.*M = v.AsCurrency();
    else
        c.*M = v.AsString();
}
} // namespace configdetail

// The entry of a key (compared without regard to case) in a section; null when there is none.
template <class C>
const THLSettingDef<C>* HLFindSettingDef(const std::vector<THLSettingDef<C>>& catalogue, const std::string& section,
                                         const std::string& key) {
    for (const auto& d : catalogue)
        if (SettingNamesEqual(d.Section, section) && SettingNamesEqual(d.Key, key)) return &d;
    return nullptr;
}

} // namespace hl
