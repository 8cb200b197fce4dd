/*
 * Compresses and inflates files, iostreams and texts with zlib through one pair of block loops.
 * The functions for callers open, create, encode, rewind and close around them: compression goes
 * through DeflateStream and inflation through InflateStream, with string streams in place of files
 * when a text is handled. Texts become bytes of the chosen encoding before deflating and are
 * decoded after inflating. Calls share no state, as each run has its own z_stream and buffers.
 * Failures leave the loops as exceptions, and read and write errors carry the description of the
 * source or target passed in.
 */
#include "core/qdFuncsZlib.h"

#include "core/HLRunTime.h"

#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

namespace hl {

namespace {

// Window bits: 15 for the zlib format; +32 detects the zlib or the gzip header.
constexpr int ZlibWindowBits = 15;
constexpr int AutoDetectWindowBits = 15 + 32;

// The enum values are not zlib levels: zcMax is 3, which zlib would take as a fast level, so the
// values are mapped by name. zcDefault and a value outside the enum both end in
// Z_DEFAULT_COMPRESSION, where zlib picks the level.
int ZlibLevel(TZCompressionLevel level) {
    switch (level) {
    case zcNone:
        return Z_NO_COMPRESSION;
    case zcFastest:
        return Z_BEST_SPEED;
    case zcMax:
        return Z_BEST_COMPRESSION;
    case zcDefault:
        break;
    }
    return Z_DEFAULT_COMPRESSION;
}

// zlib's own message is more specific and goes first; it may be null, and then the return code
// chooses the text.
std::string ZlibErrorText(int code, const z_stream& zs) {
    if (zs.msg) return zs.msg;
    switch (code) {
    case Z_MEM_ERROR:
        return "out of memory";
    case Z_NEED_DICT:
        return "a preset dictionary is needed";
    case Z_BUF_ERROR:
        return "unexpected end of compressed data";
    case Z_DATA_ERROR:
        return "invalid compressed data";
    case Z_STREAM_ERROR:
        return "invalid stream state";
    default:
        return "error " + std::to_string(code);
    }
}

// Reads up to size bytes; fewer only at the end of the source. Raises on a read error.
std::size_t ReadBlock(std::istream& in, char* buffer, std::size_t size, const std::string& what) {
    in.read(buffer, static_cast<std::streamsize>(size));
    const auto got = static_cast<std::size_t>(in.gcount());
    // A short read at the end sets eofbit and failbit, which is normal here, so only badbit counts
    // as an error. A further call at the end returns 0.
    if (in.bad()) throw Exception("Error reading " + what);
    return got;
}

void WriteBlock(std::ostream& out, const char* data, std::size_t size, const std::string& what) {
    if (size == 0) return;
    out.write(data, static_cast<std::streamsize>(size));
    if (!out) throw Exception("Error writing " + what);
}

// Deflates everything `in` holds into `out` as one zlib stream, reading blocks of ZCompressBlockSize.
void DeflateStream(std::istream& in, std::ostream& out, TZCompressionLevel level, const std::string& source,
                   const std::string& target) {
    // Zeroed so that zlib uses its default allocator.
    z_stream zs{};
    int rc = deflateInit2(&zs, ZlibLevel(level), Z_DEFLATED, ZlibWindowBits, 8, Z_DEFAULT_STRATEGY);
    if (rc != Z_OK) throw EZCompressionError("Compression error: " + ZlibErrorText(rc, zs));
    std::vector<char> input(ZCompressBlockSize);
    std::vector<char> output(ZCompressBlockSize);
    try {
        bool finished = false;
        while (!finished) {
            const std::size_t got = ReadBlock(in, input.data(), input.size(), source);
            // A block that is not full marks the end of the source and tells deflate to finish. A
            // source of exactly 1048576 bytes gives one full block with Z_NO_FLUSH, then an empty
            // one with Z_FINISH; an empty source still yields a complete zlib stream.
            const int flush = got < input.size() ? Z_FINISH : Z_NO_FLUSH;
            zs.next_in = reinterpret_cast<Bytef*>(input.data());
            zs.avail_in = static_cast<uInt>(got);
            // A full output buffer means that more output may be waiting, so deflate runs again
            // until it leaves room. Only then is the input used up and the input buffer free for
            // the next block.
            do {
                zs.next_out = reinterpret_cast<Bytef*>(output.data());
                zs.avail_out = static_cast<uInt>(output.size());
                rc = deflate(&zs, flush);
                // Z_BUF_ERROR is let through: it comes when the previous call filled the output
                // exactly and nothing is left to do.
                if (rc == Z_STREAM_ERROR) throw EZCompressionError("Compression error: " + ZlibErrorText(rc, zs));
                WriteBlock(out, output.data(), output.size() - zs.avail_out, target);
            } while (zs.avail_out == 0);
            finished = rc == Z_STREAM_END;
        }
    } catch (...) {
        // The zlib state has no destructor, so an exception from reading, writing or deflate must
        // release it here before it goes on to the caller.
        deflateEnd(&zs);
        throw;
    }
    deflateEnd(&zs);
}

// Inflates one compressed stream from `in` into `out`, in blocks of ZDecompressBlockSize.
void InflateStream(std::istream& in, std::ostream& out, int windowBits, const std::string& source,
                   const std::string& target) {
    // inflateInit2 looks at the allocator and input fields, so they must be set before it. The
    // zero avail_in also makes the loop below begin with a read.
    z_stream zs{};
    int rc = inflateInit2(&zs, windowBits);
    if (rc != Z_OK) throw EZDecompressionError("Decompression error: " + ZlibErrorText(rc, zs));
    // Left unfilled: the blocks are large and most texts are short, so zeroing them cost more than inflating.
    const auto input = std::make_unique_for_overwrite<char[]>(ZDecompressBlockSize);
    const auto output = std::make_unique_for_overwrite<char[]>(ZDecompressBlockSize);
    try {
        bool sourceEnded = false;
        rc = Z_OK;
        // Ends with the first complete stream; bytes behind it are ignored.
        while (rc != Z_STREAM_END) {
            if (zs.avail_in == 0) {
                if (sourceEnded) throw EZDecompressionError("Decompression error: unexpected end of compressed data");
                const std::size_t got = ReadBlock(in, input.get(), ZDecompressBlockSize, source);
                // A short block is the last one, but this is only noted: its bytes are inflated
                // first, and the error above is raised when they run out before Z_STREAM_END.
                sourceEnded = got < ZDecompressBlockSize;
                zs.next_in = reinterpret_cast<Bytef*>(input.get());
                zs.avail_in = static_cast<uInt>(got);
                // Nothing to inflate; the next turn finds sourceEnded set and raises. An empty
                // source fails this way too.
                if (got == 0) continue;
            }
            zs.next_out = reinterpret_cast<Bytef*>(output.get());
            zs.avail_out = static_cast<uInt>(ZDecompressBlockSize);
            rc = inflate(&zs, Z_NO_FLUSH);
            if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR)
                throw EZDecompressionError("Decompression error: " + ZlibErrorText(rc, zs));
            // Z_BUF_ERROR only means that no progress was possible: more input is read above.
            WriteBlock(out, output.get(), ZDecompressBlockSize - zs.avail_out, target);
        }
    } catch (...) {
        inflateEnd(&zs);
        throw;
    }
    inflateEnd(&zs);
}

std::string ErrnoText() {
    return std::strerror(errno);
}

std::ifstream OpenSource(const std::string& fileName) {
    // Cleared because a failed open need not set errno, and an older value would put an unrelated
    // reason into the message.
    errno = 0;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw Exception("Cannot open file \"" + fileName + "\". " + ErrnoText());
    return in;
}

std::ofstream CreateTarget(const std::string& fileName) {
    errno = 0;
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) throw Exception("Cannot create file \"" + fileName + "\". " + ErrnoText());
    return out;
}

// The last buffered bytes may reach the disk only on closing, so a full disk can show up here
// first. Left to the destructor, that failure would go unnoticed.
void CloseTarget(std::ofstream& out, const std::string& fileName) {
    out.close();
    if (!out) throw Exception("Error writing file \"" + fileName + "\"");
}

// The flags are cleared first because seekg and seekp do nothing useful on a stream whose failbit
// is set.
void Rewind(std::iostream& stream) {
    stream.clear();
    stream.seekg(0);
    stream.seekp(0);
}

// Read from the start: the read position goes to 0 (the write position is left alone).
void ToStart(std::iostream& stream) {
    stream.clear();
    stream.seekg(0);
}

// --- text encodings ---------------------------------------------------------------------------------

std::string EncodeUtf16(std::string_view text) {
    std::string bytes;
    // Enough for well-formed UTF-8: one byte becomes at most one 2-byte unit, and a 4-byte
    // sequence becomes two units.
    bytes.reserve(text.size() * 2);
    auto unit = [&](std::uint32_t u) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>((u >> 8) & 0xFF));
    };
    for (char32_t cp : DecodeCodePoints(text)) {
        if (cp >= 0x10000) {
            // Code points above 0xFFFF become a surrogate pair. For U+1F600, v is 0xF600, the
            // units are 0xD83D and 0xDE00, and the bytes are 3D D8 00 DE.
            const std::uint32_t v = cp - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return bytes;
}

std::string DecodeUtf16(std::string_view bytes) {
    if (bytes.size() % 2 != 0) throw Exception("Invalid UTF-16 text: odd number of bytes");
    std::string text;
    text.reserve(bytes.size() / 2);
    auto unitAt = [&](std::size_t i) {
        // The casts through unsigned char keep bytes from 0x80 on from being sign-extended into
        // the upper bits.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) |
               (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8);
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint32_t u = unitAt(i);
        // A pair needs two whole units, hence the check up to i + 3. 0xD83D followed by 0xDE00
        // gives 0x10000 + 0xF400 + 0x200 = U+1F600. A high surrogate without a low one is replaced
        // alone, and the unit after it is decoded on its own.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const std::uint32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendCodePoint(text, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendCodePoint(text, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u); // a lone surrogate
    }
    return text;
}

std::string EncodeText(std::string_view text, TZTextEncoding encoding) {
    switch (encoding) {
    case TZTextEncoding::Ansi:
        return Utf8ToLatin1(text);
    case TZTextEncoding::Utf16:
        return EncodeUtf16(text);
    case TZTextEncoding::Utf8:
        break;
    }
    return std::string(text);
}

std::string DecodeText(std::string_view bytes, TZTextEncoding encoding) {
    switch (encoding) {
    case TZTextEncoding::Ansi:
        return Latin1ToUtf8(bytes);
    case TZTextEncoding::Utf16:
        return DecodeUtf16(bytes);
    case TZTextEncoding::Utf8:
        break;
    }
    // Utf8 bytes are checked on the way back, and the exception is what makes DecompressText try
    // Utf16.
    if (!IsValidUtf8(bytes)) throw Exception("Invalid UTF-8 text");
    return std::string(bytes);
}

// Uses the plain zlib window bits, so a gzip header fails here as invalid data.
std::string InflateText(std::string_view compressed) {
    std::istringstream in{std::string(compressed)};
    std::ostringstream out;
    InflateStream(in, out, ZlibWindowBits, "compressed text", "text");
    return std::move(out).str();
}

} // namespace

// --- files ------------------------------------------------------------------------------------------

void CompressFile(const std::string& sourceFileName, const std::string& targetFileName, TZCompressionLevel level) {
    std::ifstream in = OpenSource(sourceFileName);
    // Created after the source was opened, so a missing source raises before an existing target is
    // truncated.
    std::ofstream out = CreateTarget(targetFileName);
    DeflateStream(in, out, level, "file \"" + sourceFileName + "\"", "file \"" + targetFileName + "\"");
    CloseTarget(out, targetFileName);
}

void DecompressFile(const std::string& sourceFileName, const std::string& targetFileName) {
    std::ifstream in = OpenSource(sourceFileName);
    std::ofstream out = CreateTarget(targetFileName);
    InflateStream(in, out, AutoDetectWindowBits, "file \"" + sourceFileName + "\"", "file \"" + targetFileName + "\"");
    CloseTarget(out, targetFileName);
}

// --- memory streams ---------------------------------------------------------------------------------

void CompressFileToStream(const std::string& fileName, std::iostream& stream, TZCompressionLevel level) {
    std::ifstream in = OpenSource(fileName);
    DeflateStream(in, stream, level, "file \"" + fileName + "\"", "stream");
    // Reached only on success. The stream inflating functions begin at position 0, so for them the
    // compressed data must have been written from there.
    Rewind(stream);
}

void DecompressFileToStream(const std::string& fileName, std::iostream& stream) {
    std::ifstream in = OpenSource(fileName);
    InflateStream(in, stream, AutoDetectWindowBits, "file \"" + fileName + "\"", "stream");
    Rewind(stream);
}

void DecompressStreamToFile(std::iostream& stream, const std::string& fileName) {
    ToStart(stream);
    std::ofstream out = CreateTarget(fileName);
    InflateStream(stream, out, AutoDetectWindowBits, "stream", "file \"" + fileName + "\"");
    // Reading up to the end leaves eofbit and failbit on the caller's stream; without clearing
    // them its next read or seek would fail. The position is not restored.
    stream.clear();
    CloseTarget(out, fileName);
}

void DecompressStreamToStream(std::iostream& source, std::iostream& target) {
    ToStart(source);
    InflateStream(source, target, AutoDetectWindowBits, "stream", "stream");
    source.clear();
    Rewind(target);
}

// --- texts ------------------------------------------------------------------------------------------

std::string CompressText(std::string_view text, TZTextEncoding encoding) {
    return CompressTextLevel(text, zcDefault, encoding);
}

std::string CompressTextLevel(std::string_view text, TZCompressionLevel level, TZTextEncoding encoding) {
    std::istringstream in{EncodeText(text, encoding)};
    std::ostringstream out;
    DeflateStream(in, out, level, "text", "compressed text");
    return std::move(out).str();
}

// The fallback depends on an exception. "é" in UTF-16 is E9 00, which is not valid UTF-8, so it is
// decoded again as Utf16; "Ab" is 41 00 62 00, which is valid UTF-8 and comes back with zero
// characters inside. LooksDecoded recognises that form. Damaged data is inflated twice and raises
// from the second attempt.
std::string DecompressText(std::string_view compressed, TZTextEncoding encoding) {
    try {
        return DecodeText(InflateText(compressed), encoding);
    } catch (const std::exception&) {
        return DecodeText(InflateText(compressed), TZTextEncoding::Utf16);
    }
}

bool LooksDecoded(std::string_view text) {
    // The first character takes at most 4 bytes, so the window decodes it as the whole text would.
    const std::u32string head = DecodeCodePoints(text.substr(0, 5));
    // A text of fewer than two characters counts as decoded; "A", 0, "b", 0 does not.
    return head.size() < 2 || head[1] != 0;
}

} // namespace hl
