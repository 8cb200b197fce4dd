#include "server/HLRESTLogMask.h"

#include "core/HLRunTime.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cctype>

namespace hl {

namespace json = boost::json;

namespace {

bool Contains(const std::string& lower, std::string_view part) {
    return lower.find(part) != std::string::npos;
}

// Masks the secret members below the value; true when something was masked.
bool MaskValue(json::value& value) {
    bool masked = false;
    if (json::object* object = value.if_object()) {
        for (auto& member : *object) {
            json::value& inner = member.value();
            if (HLIsSecretLogName(std::string_view(member.key().data(), member.key().size()))) {
                if (inner.is_null()) continue;
                const std::string text =
                    inner.is_string() ? std::string(inner.get_string().c_str()) : json::serialize(inner);
                inner = HLLogStars(text);
                masked = true;
            } else {
                masked = MaskValue(inner) || masked;
            }
        }
    } else if (json::array* array = value.if_array()) {
        for (json::value& element : *array) masked = MaskValue(element) || masked;
    }
    return masked;
}

} // namespace

bool HLIsSecretLogName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "usepassword") return false;
    return lower == "pwd" || Contains(lower, "password") || Contains(lower, "passwort") ||
           Contains(lower, "kennwort") || Contains(lower, "token") || Contains(lower, "secret");
}

std::string HLLogStars(std::string_view value) {
    return std::string(static_cast<std::size_t>(Utf8Length(value)), '*');
}

std::string HLMaskSecretsInLogText(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || (text[first] != '{' && text[first] != '[')) return std::string(text);
    boost::system::error_code error;
    json::value parsed = json::parse(text, error);
    if (error || !MaskValue(parsed)) return std::string(text);
    return json::serialize(parsed);
}

std::string HLMaskSecretsInLogPath(std::string_view path, std::string_view decodedParams) {
    const std::string masked = HLMaskSecretsInLogText(decodedParams);
    if (masked == decodedParams) return std::string(path);
    const std::size_t first = path.find('/');
    if (first == std::string_view::npos) return std::string(path);
    const std::size_t second = path.find('/', first + 1);
    // Without a block of its own the parameters stand in the identifier's place.
    const std::size_t keep = second == std::string_view::npos ? first + 1 : second + 1;
    return std::string(path.substr(0, keep)) + masked;
}

} // namespace hl
