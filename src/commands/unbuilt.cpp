// The rows of the commands whose bodies are not written yet: each of these
// paths answers "Unsupported command path" (status 2) until its file exists.
// One block per command file, named with the issue that builds it. That
// issue defines the block's function in its own file and deletes the block
// here, from its "// ----" line down to its last line, leaving the blank
// line after it, so that the deletions of neighbouring blocks merge cleanly.
#include "commands/command_rows.h"

namespace vell {





}  // namespace vell
