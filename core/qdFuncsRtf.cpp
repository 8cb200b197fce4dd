#include "core/qdFuncsRtf.h"

#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/qdStringChars.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hl {

namespace {

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Destinations whose content is no text of the document.
constexpr std::string_view SkippedDestinations[] = {"fonttbl",
                                                    "colortbl",
                                                    "stylesheet",
                                                    "listtable",
                                                    "listoverridetable",
                                                    "info",
                                                    "pict",
                                                    "objdata",
                                                    "themedata",
                                                    "datastore",
                                                    "rsidtbl",
                                                    "generator",
                                                    "colorschememapping",
                                                    "latentstyles",
                                                    "xmlnstbl",
                                                    "filetbl",
                                                    "revtbl",
                                                    "pgdsctbl",
                                                    "fldinst",
                                                    "pntxta",
                                                    "pntxtb",
                                                    "bkmkstart",
                                                    "bkmkend"};

bool IsSkippedDestination(std::string_view word) {
    for (std::string_view d : SkippedDestinations) {
        if (d == word) return true;
    }
    return false;
}

// Characters of control words that stand for one character.
char32_t SymbolWord(std::string_view word) {
    struct Entry {
        std::string_view word;
        char32_t cp;
    };
    static constexpr Entry entries[] = {{"lquote", U'\u2018'},    {"rquote", U'\u2019'}, {"ldblquote", U'\u201C'},
                                        {"rdblquote", U'\u201D'}, {"endash", U'\u2013'}, {"emdash", U'\u2014'},
                                        {"bullet", U'\u2022'}};
    for (const Entry& e : entries) {
        if (e.word == word) return e.cp;
    }
    return 0;
}

// Windows-1252 byte as a code point.
char32_t Cp1252(unsigned char byte) {
    const char c = static_cast<char>(byte);
    const std::u32string cps = DecodeCodePoints(Latin1ToUtf8(std::string_view(&c, 1)));
    return cps.empty() ? U'?' : cps[0];
}

class RtfReader {
public:
    explicit RtfReader(std::string_view text) : fText(text), fUtf8(IsValidUtf8(text)) {}

    std::string Read() {
        std::size_t i = fText.find('{');
        if (i == std::string_view::npos) return {};
        ++i;
        const std::size_t n = fText.size();
        while (i < n) {
            const char c = fText[i];
            if (c == '\r' || c == '\n') {
                ++i;
            } else if (c == '{') {
                fStack.push_back(fState);
                fPendingSkip = 0;
                ++i;
            } else if (c == '}') {
                if (fStack.empty()) break; // end of the outer group
                fState = fStack.back();
                fStack.pop_back();
                fPendingSkip = 0;
                ++i;
            } else if (c == '\\') {
                i = ReadEscape(i);
            } else {
                i = ReadPlain(i);
            }
        }
        FlushHighSurrogate();
        return fOut;
    }

private:
    struct GroupState {
        bool skip = false;
        int uc = 1;
    };

    void Emit(char32_t cp) {
        if (fState.skip) return;
        if (fPendingSkip > 0) {
            --fPendingSkip;
            return;
        }
        FlushHighSurrogate();
        AppendCodePoint(fOut, cp);
    }

    void EmitText(std::string_view text) {
        if (fState.skip) return;
        fPendingSkip = 0;
        FlushHighSurrogate();
        fOut.append(text);
    }

    void EmitUnicode(long value) {
        if (fState.skip) return;
        if (value < 0) value += 65536;
        if (value < 0 || value > 0xFFFF) value = 0xFFFD;
        const auto cp = static_cast<char32_t>(value);
        fPendingSkip = 0;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            FlushHighSurrogate();
            fHighSurrogate = cp;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            if (fHighSurrogate != 0) {
                AppendCodePoint(fOut, 0x10000 + ((fHighSurrogate - 0xD800) << 10) + (cp - 0xDC00));
                fHighSurrogate = 0;
            } else {
                AppendCodePoint(fOut, U'\uFFFD');
            }
        } else {
            FlushHighSurrogate();
            AppendCodePoint(fOut, cp);
        }
        fPendingSkip = fState.uc;
    }

    void FlushHighSurrogate() {
        if (fHighSurrogate != 0) {
            AppendCodePoint(fOut, U'\uFFFD');
            fHighSurrogate = 0;
        }
    }

    std::size_t ReadPlain(std::size_t i) {
        const auto b = static_cast<unsigned char>(fText[i]);
        if (b < 0x80) {
            Emit(b);
            return i + 1;
        }
        if (!fUtf8) {
            Emit(Cp1252(b));
            return i + 1;
        }
        // A whole UTF-8 sequence is one character (the text is known to be valid UTF-8).
        std::size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        if (i + len > fText.size()) len = fText.size() - i;
        const std::u32string cps = DecodeCodePoints(fText.substr(i, len));
        Emit(cps.empty() ? U'?' : cps[0]);
        return i + len;
    }

    std::size_t ReadEscape(std::size_t i) {
        const std::size_t n = fText.size();
        if (i + 1 >= n) return n; // a lone backslash at the end
        const char d = fText[i + 1];
        if (IsLower(d)) return ReadControlWord(i + 1);
        switch (d) {
        case '\'': {
            const int hi = i + 2 < n ? HexDigitValue(fText[i + 2]) : -1;
            const int lo = i + 3 < n ? HexDigitValue(fText[i + 3]) : -1;
            if (hi < 0 || lo < 0) return i + 2; // a bad escape: the digits stay text
            Emit(Cp1252(static_cast<unsigned char>(hi * 16 + lo)));
            return i + 4;
        }
        case '*':
            fState.skip = true;
            return i + 2;
        case '\r':
        case '\n':
            EmitText("\r\n");
            return i + 2;
        case '~':
            Emit(U' ');
            return i + 2;
        case '_':
            Emit(U'-');
            return i + 2;
        case '-':
            return i + 2; // optional hyphen
        default:
            if (static_cast<unsigned char>(d) >= 0x80) return i + 1; // the byte is read as text next
            Emit(static_cast<unsigned char>(d));
            return i + 2;
        }
    }

    std::size_t ReadControlWord(std::size_t i) {
        const std::size_t n = fText.size();
        const std::size_t start = i;
        while (i < n && IsLower(fText[i])) ++i;
        const std::string_view word = fText.substr(start, i - start);
        bool negative = false;
        bool hasParam = false;
        long param = 0;
        if (i + 1 < n && fText[i] == '-' && IsDigit(fText[i + 1])) {
            negative = true;
            ++i;
        }
        while (i < n && IsDigit(fText[i])) {
            if (param < 100000000) param = param * 10 + (fText[i] - '0');
            hasParam = true;
            ++i;
        }
        if (negative) param = -param;
        if (i < n && fText[i] == ' ') ++i; // the delimiter
        if (word == "bin") {               // raw bytes follow: never text
            const std::size_t count = hasParam && param > 0 ? static_cast<std::size_t>(param) : 0;
            return count < n - i ? i + count : n;
        }
        Act(word, hasParam, param);
        return i;
    }

    void Act(std::string_view word, bool hasParam, long param) {
        if (word == "par" || word == "line" || word == "row") {
            EmitText("\r\n");
        } else if (word == "tab" || word == "cell") {
            EmitText("\t");
        } else if (word == "u") {
            if (hasParam) EmitUnicode(param);
        } else if (word == "uc") {
            if (hasParam && param >= 0) fState.uc = static_cast<int>(param > 16 ? 16 : param);
        } else if (IsSkippedDestination(word)) {
            fState.skip = true;
        } else if (const char32_t cp = SymbolWord(word); cp != 0) {
            Emit(cp);
        }
    }

    std::string_view fText;
    bool fUtf8;
    std::string fOut;
    std::vector<GroupState> fStack;
    GroupState fState;
    int fPendingSkip = 0;
    char32_t fHighSurrogate = 0;
};

// At a backslash: the index of the last byte of "\binN " and its N bytes, else the index after the backslash.
std::size_t SkipBinaryData(std::string_view text, std::size_t i) {
    const std::size_t n = text.size();
    if (text.substr(i + 1, 3) != "bin") return i + 1;
    std::size_t k = i + 4;
    std::size_t count = 0;
    bool digits = false;
    while (k < n && IsDigit(text[k])) {
        if (count < 100000000) count = count * 10 + static_cast<std::size_t>(text[k] - '0');
        digits = true;
        ++k;
    }
    if (!digits) return i + 1;
    if (k < n && text[k] == ' ') ++k;
    return count < n - std::min(k, n) ? k + count - 1 : n;
}

} // namespace

bool IsBalancedRtf(std::string_view text) {
    if (!text.starts_with("{\\rtf")) return false;
    long depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            i = SkipBinaryData(text, i); // or the escaped character
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth < 0) return false;
        }
    }
    return depth == 0;
}

std::string RtfToPlainText(std::string_view text) {
    if (!IsBalancedRtf(text)) return std::string(text);
    return RtfReader(text).Read();
}

int HexToInt(std::string_view text) {
    std::uint32_t value = 0;
    int significant = 0;
    bool ok = !text.empty();
    for (char c : text) {
        const int d = HexDigitValue(c);
        if (d < 0) {
            ok = false;
            break;
        }
        if (significant > 0 || d != 0) ++significant;
        if (significant > 8) {
            ok = false;
            break;
        }
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    if (!ok) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return static_cast<int>(value);
}

int UnicodeToCodePageChar(int code) {
    if (code >= 1 && code <= 255) return code;
    if (code >= 1040 && code <= 1103) return code - 848;
    return 63;
}

} // namespace hl
