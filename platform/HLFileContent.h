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
// named `file` is replaced itself; callers that mean its target resolve it first. An owner or group other than
// -1 is given to the new file before it takes the name. False (and no temporary file left) when any step fails;
// errno then holds the reason of the step that failed.
bool HLWriteFileAtomically(const std::string& file, std::string_view content, mode_t mode,
                           uid_t owner = static_cast<uid_t>(-1), gid_t group = static_cast<gid_t>(-1));

// The permissions of a file a user's program makes: 0666 less the process's file-creation mask.
mode_t HLUserFileMode();

} // namespace hl
