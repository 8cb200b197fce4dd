#include "rest/server/HLRESTRequest.h"

#include "core/HLBase64.h"
#include "core/HLJSONParse.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsScramble.h"
#include "model/HLObjectJSONArrays.h"
#include "model/HLObjectMapping.h"
#include "rest/server/HLRESTIdentifiers.h"

#include <boost/json.hpp>

#include <array>
#include <exception>

namespace hl {

namespace {

constexpr std::array<const char*, 8> kMethodNames{"UNKNOWN", "HEAD", "GET",   "POST",
                                                  "DELETE",  "PUT",  "TRACE", "OPTIONS"};

// The decoded parameter text; a text that does not decode gives an empty one (and clears decoded).
std::string DecodeBlock(std::string_view text, int encoding, bool* decoded = nullptr) {
    if (decoded) *decoded = true;
    try {
        if (encoding == 2) {
            std::string bytes;
            if (HLBase64Decode(text, bytes)) return bytes;
            if (decoded) *decoded = false;
        }
        std::string result = DecodeRESTParameters(text, encoding);
        // The decoder of encoding 1 stops at the first character outside its alphabet: such a text is no
        // encoding of anything.
        if (encoding == 1 && decoded && Encode64(result) != text) *decoded = false;
        return result;
    } catch (const std::exception&) {
        if (decoded) *decoded = false;
        return std::string();
    }
}

} // namespace

const char* HLRESTMethodName(THLRESTMethod method) {
    const auto index = static_cast<std::size_t>(method);
    return index < kMethodNames.size() ? kMethodNames[index] : kMethodNames[0];
}

THLRESTMethod HLRESTMethodFromName(std::string_view name) {
    for (std::size_t i = 1; i < kMethodNames.size(); ++i)
        if (name == kMethodNames[i]) return static_cast<THLRESTMethod>(i);
    return THLRESTMethod::Unknown;
}

void HLRESTDecodePath(std::string_view path, THLRESTRequest& request, int encoding) {
    const std::size_t first = path.find('/');
    request.Object = std::string(path.substr(0, first));
    std::string_view id, block;
    if (first != std::string_view::npos) {
        const std::string_view rest = path.substr(first + 1);
        const std::size_t second = rest.find('/');
        id = rest.substr(0, second);
        if (second != std::string_view::npos) block = rest.substr(second + 1);
    }
    bool decoded = true;
    request.Params = block.empty() ? std::string() : DecodeBlock(block, encoding, &decoded);
    // A block is a JSON text: one that does not parse (a lone surrogate among its escapes included) would read as
    // no filter at all. A block that is no UTF-8 has an answer of its own.
    if (decoded && !request.Params.empty() && IsValidUtf8(request.Params)) {
        boost::json::value parsed;
        decoded = HLParseJSON(request.Params, parsed);
    }
    request.BlockUndecodable = !decoded;
    if (request.Params.empty() && !id.empty() && !IsValidGUID(id, true)) request.Params = DecodeBlock(id, encoding);
    request.ID = id.empty() ? std::string("*") : HLRESTSystemIdentifier(id);
    request.Filter = GetSQLFilterFromJSON(request.Params);
}

} // namespace hl
