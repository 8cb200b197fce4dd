#include "rest/server/HLRESTRequest.h"

#include "core/qdFuncsGUID.h"
#include "model/HLObjectJSONArrays.h"
#include "model/HLObjectMapping.h"
#include "rest/server/HLRESTIdentifiers.h"

#include <array>
#include <exception>

namespace hl {

namespace {

constexpr std::array<const char*, 8> kMethodNames{"UNKNOWN", "HEAD", "GET",   "POST",
                                                  "DELETE",  "PUT",  "TRACE", "OPTIONS"};

// The decoded parameter text; a text that does not decode gives an empty one.
std::string DecodeBlock(std::string_view text, int encoding) {
    try {
        return DecodeRESTParameters(text, encoding);
    } catch (const std::exception&) {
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
    request.Params = block.empty() ? std::string() : DecodeBlock(block, encoding);
    if (request.Params.empty() && !id.empty() && !IsValidGUID(id, true)) request.Params = DecodeBlock(id, encoding);
    request.ID = id.empty() ? std::string("*") : HLRESTSystemIdentifier(id);
    request.Filter = GetSQLFilterFromJSON(request.Params);
}

} // namespace hl
