// links: hl_model
// The JSON readers: the exact-number JSON parser on any text, the flat object reader against it (a text it takes
// is JSON with the same members, the last of one name counting), and a client record read from it under the
// three text encodings (the first byte picks the encoding). A text that is JSON but no object, or lacks a
// member, raises hl::Exception; any other exception is a fault. What a record writes it must read back unchanged.
#include "core/HLException.h"
#include "core/HLJSONParse.h"
#include "fuzz/HLFuzzCheck.h"
#include "model/HLObjectDB.h"
#include "model/HLObjectMapping.h"
#include "model/HLObjectRegistry.h"

#include <boost/json/serialize.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

using namespace hl;

namespace {

std::unique_ptr<THLObject> NewClient() {
    static const bool registered = (HLRegisterModelObjects(), true);
    (void)registered;
    auto object = HLCreateObject("client", nullptr);
    HL_FUZZ_CHECK(object != nullptr);
    return object;
}

// Numbers beyond the range of a double read as infinite, which has no JSON form to write back.
bool AllFinite(const boost::json::value& value) {
    if (value.is_double()) return std::isfinite(value.get_double());
    if (value.is_array()) return std::all_of(value.get_array().begin(), value.get_array().end(), AllFinite);
    if (value.is_object())
        return std::all_of(value.get_object().begin(), value.get_object().end(),
                           [](const auto& member) { return AllFinite(member.value()); });
    return true;
}

class TFlatMembers final : public THLJSONMembers {
public:
    std::map<std::string, THLJSONScalar> Last;
    void Member(std::string_view key, const THLJSONScalar& value) override { Last[std::string(key)] = value; }
};

bool SameScalar(const THLJSONScalar& flat, const boost::json::value& parsed) {
    if (flat.Kind != parsed.kind()) return false;
    switch (parsed.kind()) {
    case boost::json::kind::string:
        return flat.Text == std::string_view(parsed.get_string().data(), parsed.get_string().size());
    case boost::json::kind::int64:
        return flat.Int == parsed.get_int64();
    case boost::json::kind::double_:
        return std::bit_cast<std::uint64_t>(flat.Double) == std::bit_cast<std::uint64_t>(parsed.get_double());
    case boost::json::kind::bool_:
        return flat.Bool == parsed.get_bool();
    case boost::json::kind::null:
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    HLSetRESTEncoding(data[0] % 3);
    const std::string json(fuzz::Text(data + 1, size - 1));

    boost::json::value value;
    const bool isJSON = HLParseJSON(json, value);
    HL_FUZZ_CHECK(isJSON || value.is_null());
    if (isJSON && AllFinite(value)) {
        const std::string written = boost::json::serialize(value);
        boost::json::value again;
        HL_FUZZ_CHECK(HLParseJSON(written, again));
        HL_FUZZ_CHECK(again == value);
    }

    TFlatMembers flat;
    std::string scratch;
    if (HLParseFlatJSONObject(json, flat, scratch)) {
        HL_FUZZ_CHECK(isJSON && value.is_object());
        HL_FUZZ_CHECK(flat.Last.size() == value.get_object().size());
        for (const auto& [key, member] : flat.Last) {
            const boost::json::value* parsed = value.get_object().if_contains(key);
            HL_FUZZ_CHECK(parsed != nullptr && SameScalar(member, *parsed));
        }
    }

    auto record = NewClient();
    int result = 0;
    try {
        result = record->FromJSONString(json);
    } catch (const Exception&) {
        return 0;
    }
    HL_FUZZ_CHECK(result == 0 || result == 5);
    HL_FUZZ_CHECK((result == 0) == (isJSON && value.is_object()));
    if (result != 0) return 0;

    const std::string written = record->ToJSONString();
    auto copy = NewClient();
    HL_FUZZ_CHECK(copy->FromJSONString(written) == 0);
    HL_FUZZ_CHECK(copy->ToJSONString() == written);
    return 0;
}
