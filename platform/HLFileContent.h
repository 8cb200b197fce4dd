#pragma once
// Whole files: read at once, and replaced at once so that a reader never sees a half-written file.
#include <string>
#include <string_view>
#include <sys/types.h>

namespace hl {

// The bytes of a file; false (content empty) when it cannot be opened or read.
bool HLReadFileContent(const std::string& file, std::string& content);

// Writes the content to a new temporary file beside the file (created with `mode`, flushed to disk) and
// renames it over the file, so that the file is either the old or the new one, never a mixture. A link
// named `file` is replaced itself; callers that mean its target resolve it first. False (and no temporary
// file left) when any step fails.
bool HLWriteFileAtomically(const std::string& file, std::string_view content, mode_t mode);

} // namespace hl
