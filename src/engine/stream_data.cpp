/*
 * Produces the bytes a writer emits for a stream: an unfiltered stream is piped through a deflate
 * stage into a buffer, and a filtered one is copied into it as stored, with no decoding.
 */
#include "engine/stream_data.h"

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>

namespace engine {

std::shared_ptr<Buffer> writtenStreamData(QPDFObjectHandle stream, bool& deflated) {
    // A /Filter key that is absent or null marks data the engine left unfiltered; qpdf_dl_none
    // below decodes nothing in either branch.
    deflated = stream.getDict().getKey("/Filter").isNull();
    Pl_Buffer data("output stream");
    bool ok = false;
    if (deflated) {
        Pl_Flate flate("output deflate", &data, Pl_Flate::a_deflate);
        ok = stream.pipeStreamData(&flate, nullptr, 0, qpdf_dl_none, false, false);
    } else {
        ok = stream.pipeStreamData(&data, nullptr, 0, qpdf_dl_none, false, false);
    }
    if (!ok) throw EngineError("the data of a stream cannot be read");
    return data.getBufferSharedPointer();
}

}  // namespace engine
