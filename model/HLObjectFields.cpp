/*
 * Moves single values between a record struct and two carrier types, a 64-bit integer and a
 * double, so that generic code can handle a member knowing only its descriptor. The descriptor's
 * Address finds the member, Kind (and Size for enumerations) picks the exact C++ type, and Read
 * and Store copy its bytes. A kind that does not suit the carrier reads as 0 and ignores a store.
 * The record type's lookups walk the field table in declaration order.
 */
#include "model/HLObjectFields.h"

#include "core/HLRunTime.h"

#include <utility>

namespace hl {

namespace {

// Copying bytes lets an enumeration be read as a plain integer of its size without accessing it
// through a pointer of another type.
template <class T> T Read(const void* address) {
    T value;
    std::memcpy(&value, address, sizeof(T));
    return value;
}

// T alone sets how many bytes are written, so callers cast to the member's exact width; a wider T
// would overwrite the neighbouring members.
template <class T> void Store(void* address, T value) {
    std::memcpy(address, &value, sizeof(T));
}

} // namespace

bool THLFieldDef::IsLocal() const {
    return SameText(Name, "_lastread") || SameText(Name, "_lastwrite");
}

// Unlike IsLocal, this compares with exact case.
bool THLFieldDef::IsBinary() const {
    return Name == "filecontent" || Name == "datainfoext" || Name == "photo" || Name == "thumbnail";
}

std::int64_t THLFieldDef::OrdinalOf(const void* record) const {
    const void* a = Address(const_cast<void*>(record));
    switch (Kind) {
    case THLFieldKind::Integer:
        return Read<std::int32_t>(a);
    case THLFieldKind::LargeInt:
        return Read<std::int64_t>(a);
    case THLFieldKind::Boolean:
        return Read<bool>(a) ? 1 : 0;
    case THLFieldKind::Enum:
        // Bytes 0xFF read as 255 in a 1-byte enumeration, but four of them as -1, since only the
        // small sizes are unsigned.
        switch (Size) {
        case 1:
            return Read<std::uint8_t>(a);
        case 2:
            return Read<std::uint16_t>(a);
        case 4:
            return Read<std::int32_t>(a);
        default:
            return Read<std::int64_t>(a);
        }
    default:
        return 0;
    }
}

// For a 1-byte enumeration 255 fits, while 256 and -1 do not, so SetOrdinal stores 0 for those
// two.
bool THLFieldDef::FitsOrdinal(std::int64_t value) const {
    if (Kind == THLFieldKind::Integer) return std::in_range<std::int32_t>(value);
    if (Kind != THLFieldKind::Enum) return true;
    switch (Size) {
    case 1:
        return std::in_range<std::uint8_t>(value);
    case 2:
        return std::in_range<std::uint16_t>(value);
    case 4:
        return std::in_range<std::int32_t>(value);
    default:
        return true;
    }
}

void THLFieldDef::SetOrdinal(void* record, std::int64_t value) const {
    void* a = Address(record);
    // A number past the field's range is no value for it: 0, never the low bits of the number.
    if (!FitsOrdinal(value)) value = 0;
    switch (Kind) {
    case THLFieldKind::Integer:
        Store(a, static_cast<std::int32_t>(value));
        break;
    case THLFieldKind::LargeInt:
        Store(a, value);
        break;
    case THLFieldKind::Boolean:
        Store(a, value != 0);
        break;
    case THLFieldKind::Enum:
        switch (Size) {
        case 1:
            Store(a, static_cast<std::uint8_t>(value));
            break;
        case 2:
            Store(a, static_cast<std::uint16_t>(value));
            break;
        case 4:
            Store(a, static_cast<std::int32_t>(value));
            break;
        default:
            Store(a, value);
            break;
        }
        break;
    default:
        break;
    }
}

double THLFieldDef::FloatOf(const void* record) const {
    const void* a = Address(const_cast<void*>(record));
    switch (Kind) {
    case THLFieldKind::DateTime:
    case THLFieldKind::Float:
        return Read<double>(a);
    case THLFieldKind::Single:
        return Read<float>(a);
    case THLFieldKind::Currency:
        return Read<Currency>(a).ToDouble();
    default:
        // Ordinals are converted, exactly up to 2^53; a text field gives 0 through OrdinalOf.
        return static_cast<double>(OrdinalOf(record));
    }
}

void THLFieldDef::SetFloat(void* record, double value) const {
    void* a = Address(record);
    switch (Kind) {
    case THLFieldKind::DateTime:
    case THLFieldKind::Float:
        Store(a, value);
        break;
    case THLFieldKind::Single:
        // Rounds to float precision, so 0.1 reads back as about 0.100000001.
        Store(a, static_cast<float>(value));
        break;
    case THLFieldKind::Currency:
        Store(a, Currency::FromDouble(value));
        break;
    // Ordinal and text members keep their value, although FloatOf can read ordinals.
    default:
        break;
    }
}

const THLFieldDef* THLRecordType::PrimaryKey() const {
    for (const THLFieldDef& f : Fields)
        if (f.IsPrimaryKey()) return &f;
    return nullptr;
}

// A linear search by the field's name, not its column; the first match wins. The pointer refers
// into the table and lives as long as it does.
const THLFieldDef* THLRecordType::FindField(std::string_view name) const {
    for (const THLFieldDef& f : Fields)
        if (SameText(f.Name, name)) return &f;
    return nullptr;
}

} // namespace hl
