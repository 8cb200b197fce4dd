#include "server/HLRESTLogMask.h"

#include "core/HLFuncsPassword.h"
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
            } else if (inner.is_string() && HLIsPasswordHash(std::string_view(inner.get_string()))) {
                inner = HLLogStars(std::string_view(inner.get_string()));
                masked = true;
            } else {
                masked = MaskValue(inner) || masked;
            }
        }
    } else if (json::array* array = value.if_array()) {
        for (json::value& element : *array) {
            if (element.is_string() && HLIsPasswordHash(std::string_view(element.get_string()))) {
                element = HLLogStars(std::string_view(element.get_string()));
                masked = true;
            } else {
                masked = MaskValue(element) || masked;
            }
        }
    }
    return masked;
}

bool IsBCryptChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '/';
}

// Every bcrypt hash ("$2a$10$" and 53 characters) in a free text replaced by stars.
std::string MaskBCryptHashes(std::string_view text) {
    constexpr std::size_t kLength = 60;
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = text.find("$2", i);
        if (at == std::string_view::npos || text.size() - at < kLength) break;
        bool hash = HLIsBCryptHash(text.substr(at, kLength)) &&
                    (text.size() - at == kLength || !IsBCryptChar(text[at + kLength]));
        out.append(text.substr(i, at - i));
        if (hash) {
            out.append(kLength, '*');
            i = at + kLength;
        } else {
            out.append(text.substr(at, 2));
            i = at + 2;
        }
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

} // namespace

bool HLIsSecretLogName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "usepassword") return false;
    return Contains(lower, "pass") || Contains(lower, "pwd") || Contains(lower, "kennwort") ||
           Contains(lower, "token") || Contains(lower, "secret");
}

std::string HLLogValue(std::string_view value, std::size_t limit) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    const std::size_t n = std::min(value.size(), limit);
    out.reserve(n + 8);
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (value.size() > limit) out += "...";
    return out;
}

std::string HLLogStars(std::string_view value) {
    return std::string(static_cast<std::size_t>(Utf8Length(value)), '*');
}

std::string HLMaskSecretsInLogText(std::string_view text) {
    if (HLIsPasswordHash(text)) return HLLogStars(text);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || (text[first] != '{' && text[first] != '[')) return MaskBCryptHashes(text);
    boost::system::error_code error;
    json::value parsed = json::parse(text, error);
    if (error) return MaskBCryptHashes(text);
    if (!MaskValue(parsed)) return std::string(text);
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
