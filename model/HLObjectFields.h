#pragma once
// The description of a record type: its fields in declaration order, each with its name, its value kind, its
// column and its flags (in list, primary key, read-only), and the address of the member in a record value. Every
// record type of the domain model is a plain struct `THL<Name>Data` declared once together with one table of
// these descriptors; the generic walks of the record mapping (column lists, rows, JSON, HTTP parameters, change
// detection) run over the table and never name a field themselves.
//
// A table is written with the HL_FIELD / HL_DATETIME macros:
//
//     const THLFieldDef kNoteFields[] = {
//         HL_FIELD(THLNoteData, note_nr, hlfInList | hlfPrimaryKey),
//         HL_FIELD(THLNoteData, text, hlfInList),
//         HL_DATETIME(THLNoteData, lastchange, hlfInList),
//         HL_FIELD_AS(THLNoteData, typename_, "typename", hlfInList), // a name that is no C++ name
//         HL_FIELD_COLUMN(THLNoteData, datecreated, "date_created", hlfInList),
//     };
//
// The kind follows the member's type (std::string text, std::int32_t integer, std::int64_t large integer, bool
// Boolean, an enumeration ordinal, Currency, float single, double extended); a TDateTime member (a double) is
// declared with HL_DATETIME so that it travels as a date-time.
#include "core/HLCurrency.h"
#include "core/HLDateTime.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace hl {

enum class THLFieldKind : std::uint8_t {
    Text,     // std::string (UTF-8)
    Integer,  // std::int32_t
    LargeInt, // std::int64_t
    Boolean,  // bool
    Enum,     // an enumeration, held as its underlying integer
    DateTime, // TDateTime
    Float,    // double
    Single,   // float
    Currency, // Currency
};

// The flags of a field's column attribute.
enum THLFieldFlag : unsigned {
    hlfNone = 0,
    hlfInList = 1,     // the list form of the record: list queries select it, list replies carry it
    hlfPrimaryKey = 2, // the record's identifier (the first such field counts)
    hlfReadOnly = 4,   // read, never written; left out of every column list
    hlfPrice = 8,      // money or a price kept in another type: hidden from a user who may not see prices
};

struct THLFieldDef {
    std::string_view Name;   // the field's name: JSON member, HTTP parameter
    std::string_view Column; // the column; empty: the field's own name
    THLFieldKind Kind = THLFieldKind::Text;
    unsigned Flags = hlfNone;
    std::uint8_t Size = 0;                       // the byte size of an enumeration
    void* (*Address)(void*) = nullptr;           // the member in a record value
    std::span<const std::string_view> EnumNames; // identifiers of an enumeration's values (may be empty)

    std::string_view ColumnName() const { return Column.empty() ? Name : Column; }
    bool InList() const { return (Flags & hlfInList) != 0; }
    bool IsPrimaryKey() const { return (Flags & hlfPrimaryKey) != 0; }
    bool IsReadOnly() const { return (Flags & hlfReadOnly) != 0; }
    bool IsPrice() const { return (Flags & hlfPrice) != 0; }
    // Money: a member of the money type or one marked as a price.
    bool IsMoney() const { return Kind == THLFieldKind::Currency || IsPrice(); }
    // `_lastread` and `_lastwrite` (any case): no column; members of JSON and of the parameters.
    bool IsLocal() const;
    // `filecontent`, `datainfoext`, `photo`, `thumbnail`: binary column contents held as EncodeBytes64 text.
    bool IsBinary() const;

    // Typed access to the member of a record value; the kind decides which one applies.
    std::string& TextOf(void* record) const { return *static_cast<std::string*>(Address(record)); }
    const std::string& TextOf(const void* record) const { return TextOf(const_cast<void*>(record)); }
    // Integer, large integer, Boolean and enumeration fields as a 64-bit integer.
    std::int64_t OrdinalOf(const void* record) const;
    // A number past the field's range is stored as 0, never as its low bits.
    void SetOrdinal(void* record, std::int64_t value) const;
    // Whether the number is a value of the field's width: an integer's 32 bits, an enumeration's 1, 2 or 4 bytes (the
    // 1- and 2-byte ones unsigned, as OrdinalOf reads them); a large integer and a Boolean take every number.
    bool FitsOrdinal(std::int64_t value) const;
    // Date-time, extended, single and currency fields as a double.
    double FloatOf(const void* record) const;
    void SetFloat(void* record, double value) const;
    bool IsOrdinal() const {
        return Kind == THLFieldKind::Integer || Kind == THLFieldKind::LargeInt || Kind == THLFieldKind::Boolean ||
               Kind == THLFieldKind::Enum;
    }
    bool IsFloating() const {
        return Kind == THLFieldKind::DateTime || Kind == THLFieldKind::Float || Kind == THLFieldKind::Single ||
               Kind == THLFieldKind::Currency;
    }
};

// A record type: its name, its fields and the operations on a whole value.
struct THLRecordType {
    std::string_view Name;
    std::span<const THLFieldDef> Fields;
    void (*Reset)(void*) = nullptr;               // the value := all fields empty, 0 or false
    void (*Assign)(void*, const void*) = nullptr; // destination := source

    // The first primary-key field; null when there is none.
    const THLFieldDef* PrimaryKey() const;
    // The field of that name (compared without regard to case); null when there is none.
    const THLFieldDef* FindField(std::string_view name) const;
};

// --- building the tables -------------------------------------------------------------------------------------------
namespace fielddetail {
template <class T> struct MemberOf;
template <class C, class T> struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};
template <auto M> void* Address(void* record) {
    using C = typename MemberOf<decltype(M)>::Class;
    return &(static_cast<C*>(record)->*M);
}
template <class T> constexpr THLFieldKind KindOf() {
    if constexpr (std::is_same_v<T, std::string>)
        return THLFieldKind::Text;
    else if constexpr (std::is_same_v<T, bool>)
        return THLFieldKind::Boolean;
    else if constexpr (std::is_enum_v<T>)
        return THLFieldKind::Enum;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return THLFieldKind::Integer;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return THLFieldKind::LargeInt;
    else if constexpr (std::is_same_v<T, Currency>)
        return THLFieldKind::Currency;
    else if constexpr (std::is_same_v<T, float>)
        return THLFieldKind::Single;
    else if constexpr (std::is_same_v<T, double>)
        return THLFieldKind::Float;
    else
        static_assert(sizeof(T) == 0, "a record field of a type the record mapping does not know");
}
} // namespace fielddetail

template <auto M>
constexpr THLFieldDef HLField(std::string_view name, unsigned flags = hlfNone, std::string_view column = {},
                              std::span<const std::string_view> enumNames = {}) {
    using T = typename fielddetail::MemberOf<decltype(M)>::Type;
    THLFieldDef def;
    def.Name = name;
    def.Column = column;
    def.Kind = fielddetail::KindOf<T>();
    def.Flags = flags;
    def.Size = static_cast<std::uint8_t>(sizeof(T));
    def.Address = &fielddetail::Address<M>;
    def.EnumNames = enumNames;
    return def;
}

template <auto M>
constexpr THLFieldDef HLDateTimeField(std::string_view name, unsigned flags = hlfNone, std::string_view column = {}) {
    using T = typename fielddetail::MemberOf<decltype(M)>::Type;
    static_assert(std::is_same_v<T, TDateTime>, "a date-time field is a TDateTime");
    THLFieldDef def = HLField<M>(name, flags, column);
    def.Kind = THLFieldKind::DateTime;
    return def;
}

template <class R> THLRecordType HLMakeRecordType(std::string_view name, std::span<const THLFieldDef> fields) {
    THLRecordType type;
    type.Name = name;
    type.Fields = fields;
    type.Reset = [](void* value) { *static_cast<R*>(value) = R{}; };
    type.Assign = [](void* to, const void* from) { *static_cast<R*>(to) = *static_cast<const R*>(from); };
    return type;
}

// The field of the member in the struct R, under the member's own name.
#define HL_FIELD(R, member, ...) ::hl::HLField<&R::member>(#member __VA_OPT__(, ) __VA_ARGS__)
// The same under another name (a name that is no valid C++ name, such as "typename").
#define HL_FIELD_AS(R, member, name, ...) ::hl::HLField<&R::member>(name __VA_OPT__(, ) __VA_ARGS__)
// The same with a column of another name.
#define HL_FIELD_COLUMN(R, member, column, flags) ::hl::HLField<&R::member>(#member, flags, column)
// A TDateTime member.
#define HL_DATETIME(R, member, ...) ::hl::HLDateTimeField<&R::member>(#member __VA_OPT__(, ) __VA_ARGS__)
#define HL_DATETIME_COLUMN(R, member, column, flags) ::hl::HLDateTimeField<&R::member>(#member, flags, column)

// The stamp members that end most records, in this order: `datecreated` (column date_created), `creator_nr`,
// `lastchange`, `lastchangeby_nr`, `canceled` (column storniert) and `canceledby_nr` (column storniertvon_nr).
// A record that has all six declares them with HL_STAMP_MEMBERS and lists them with HL_STAMP_FIELDS(R).
#define HL_STAMP_MEMBERS                                                                                               \
    ::hl::TDateTime datecreated = 0;                                                                                   \
    std::string creator_nr;                                                                                            \
    ::hl::TDateTime lastchange = 0;                                                                                    \
    std::string lastchangeby_nr;                                                                                       \
    ::hl::TDateTime canceled = 0;                                                                                      \
    std::string canceledby_nr
// Their field descriptors, in the same order.
#define HL_STAMP_FIELDS(R)                                                                                             \
    HL_DATETIME_COLUMN(R, datecreated, "date_created", ::hl::hlfNone), HL_FIELD(R, creator_nr),                        \
        HL_DATETIME(R, lastchange), HL_FIELD(R, lastchangeby_nr),                                                      \
        HL_DATETIME_COLUMN(R, canceled, "storniert", ::hl::hlfNone),                                                   \
        HL_FIELD_COLUMN(R, canceledby_nr, "storniertvon_nr", ::hl::hlfNone)

} // namespace hl
