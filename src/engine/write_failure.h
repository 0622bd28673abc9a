#pragma once

// Telling a write the system refused for room or size from any other
// failed write, so that the operator reads which: "not enough room on the
// disk" is no reason to check a folder.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/pdf_engine.h"

namespace engine {

// What the error number of a failed write tells: no room (the disk full,
// or the user's share of it taken), too large (past the size this process
// may write), none for any other cause.
PdfEngine::WriteFailure writeFailureOf(int error);

// Throws WriteFailed where `error` tells room or size, EngineError with
// `what` otherwise.
[[noreturn]] void throwWriteFailure(int error, const std::string& what);

// The size past which this process may write no file (RLIMIT_FSIZE);
// nothing where there is none.
std::optional<uint64_t> fileSizeLimit();

// A process that writes past its file-size limit is sent a signal that
// ends it unless it is caught or ignored; caught, the write fails with
// EFBIG and is told as a file too large. Caught by a handler that does
// nothing, not ignored: a program started from this one then gets the
// signal's default back, as a program expects it. Done once, where the
// signal is left as it came; a program that handles the signal itself
// keeps its handler.
void catchFileSizeSignal();

// The filesystem (device) the open file `fd` stands on.
std::optional<uint64_t> deviceOf(int fd);

}  // namespace engine
