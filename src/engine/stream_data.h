#pragma once

#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

#include <memory>

namespace engine {

// The data our writers write for `stream`: deflated where the engine left
// it unfiltered (`deflated` is then set), as it stands where it is filtered.
// Throws EngineError where it cannot be read.
std::shared_ptr<Buffer> writtenStreamData(QPDFObjectHandle stream, bool& deflated);

}  // namespace engine
