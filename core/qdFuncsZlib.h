#pragma once
// Compression of files, memory streams and texts with zlib.
//
// Compression always writes the zlib format. Inflating files and streams accepts the zlib and the gzip
// format (detected from the header); inflating texts accepts the zlib format only. Files and streams are
// copied in fixed blocks, so no file is held in memory as a whole (except by the memory-stream variants).
//
// Failures raise: hl::Exception for the file system (missing source, target that cannot be created),
// EZCompressionError / EZDecompressionError for zlib (damaged or truncated data). A target file that was
// already created stays, possibly incomplete.
#include "core/HLException.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace hl {

class EZCompressionError : public Exception {
public:
    using Exception::Exception;
};

class EZDecompressionError : public Exception {
public:
    using Exception::Exception;
};

enum TZCompressionLevel { zcNone = 0, zcFastest = 1, zcDefault = 2, zcMax = 3 };

// How a text becomes bytes before compression and after inflation. Ansi is the Windows-1252 code page
// (characters it cannot hold become "?"), Utf16 is UTF-16 little endian without a byte-order mark.
enum class TZTextEncoding { Ansi, Utf8, Utf16 };

inline constexpr std::size_t ZCompressBlockSize = 1048576;
inline constexpr std::size_t ZDecompressBlockSize = 655360;

// --- files ------------------------------------------------------------------------------------------
void CompressFile(const std::string& sourceFileName, const std::string& targetFileName,
                  TZCompressionLevel level = zcDefault);
void DecompressFile(const std::string& sourceFileName, const std::string& targetFileName);

// --- memory streams ---------------------------------------------------------------------------------
// A memory stream is a std::iostream (for example a std::stringstream). "Rewound" sets both the read and
// the write position to the start.
// The compressed file is written at the stream's current write position; the stream is rewound.
void CompressFileToStream(const std::string& fileName, std::iostream& stream, TZCompressionLevel level = zcDefault);
// The inflated file is written at the stream's current write position; the stream is rewound.
void DecompressFileToStream(const std::string& fileName, std::iostream& stream);
// The stream is inflated from its start into a new file.
void DecompressStreamToFile(std::iostream& stream, const std::string& fileName);
// The source is inflated from its start into the target at its write position; the target is rewound.
void DecompressStreamToStream(std::iostream& source, std::iostream& target);

// --- texts ------------------------------------------------------------------------------------------
// A compressed text holds the compressed bytes, one byte per character (an 8-bit text).
std::string CompressText(std::string_view text, TZTextEncoding encoding);
std::string CompressTextLevel(std::string_view text, TZCompressionLevel level, TZTextEncoding encoding);
// Inflates and decodes with the encoding; when that fails in any way it is done again with Utf16, whose
// error (if any) is raised.
std::string DecompressText(std::string_view compressed, TZTextEncoding encoding);
// True unless the second character of the text is the character 0 (a UTF-16 text read as 8-bit characters).
bool LooksDecoded(std::string_view text);

} // namespace hl
