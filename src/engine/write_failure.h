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

// The error number of a write into the open file `fd` that failed where
// the number was lost (a library that flushed and let the failure pass),
// as the file and its disk tell it now: EFBIG where the file stands at the
// size this process may write, ENOSPC where its disk has next to no room
// left, 0 where neither.
int lostWriteError(int fd);

// A process that writes past its file-size limit is sent a signal that
// ends it unless it is ignored; ignored, the write fails with EFBIG and is
// told as a file too large. Done once, where the signal is left as it
// came; a program that handles the signal itself keeps its handler.
void ignoreFileSizeSignal();

// The filesystem (device) the open file `fd` stands on.
std::optional<uint64_t> deviceOf(int fd);

}  // namespace engine
