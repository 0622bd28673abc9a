// Axial and radial shadings in DeviceCMYK, painted where they were defined.
#include <cmath>

#include "engine/engine_impl.h"

namespace {

// Unpacks four bytes, highest first, into DeviceCMYK components in 0..1. For example, 0xFF008000
// gives cyan 1, magenta 0, yellow 128/255 ≈ 0.502 and black 0.
QPDFObjectHandle cmyk(uint32_t packed) {
    auto a = QPDFObjectHandle::newArray();
    for (int shift : {24, 16, 8, 0}) a.appendItem(engine::realObject(((packed >> shift) & 0xff) / 255.0));
    return a;
}

}  // namespace

// Builds a type-2 function with N 1, a straight blend from c0 to c1 over 0..1. It stores the
// shading as an indirect object and returns its index in d.shadings, which serves as the handle
// that applyShading takes.
int PdfEngine::Impl::createShading(int type, const double* coords, int ncoords, uint32_t c0, uint32_t c1,
                                   bool e0, bool e1) {
    OutDoc& d = needDoc();
    auto coordArray = QPDFObjectHandle::newArray();
    for (int i = 0; i < ncoords; ++i) coordArray.appendItem(engine::realObject(coords[i]));
    auto fn = QPDFObjectHandle::newDictionary();
    fn.replaceKey("/FunctionType", QPDFObjectHandle::newInteger(2));
    fn.replaceKey("/Domain", QPDFObjectHandle::parse("[0 1]"));
    fn.replaceKey("/C0", cmyk(c0));
    fn.replaceKey("/C1", cmyk(c1));
    fn.replaceKey("/N", QPDFObjectHandle::newInteger(1));
    auto extend = QPDFObjectHandle::newArray();
    extend.appendItem(QPDFObjectHandle::newBool(e0));
    extend.appendItem(QPDFObjectHandle::newBool(e1));
    auto sh = QPDFObjectHandle::newDictionary();
    sh.replaceKey("/ShadingType", QPDFObjectHandle::newInteger(type));
    sh.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceCMYK"));
    sh.replaceKey("/Coords", coordArray);
    sh.replaceKey("/Function", fn);
    sh.replaceKey("/Extend", extend);
    Shading s;
    s.obj = d.pdf->makeIndirectObject(sh);
    // The user space of this moment: the writers give page points and paint
    // later, after moving and turning the origin.
    s.ctm = d.open ? d.open->ctm : engine::Matrix();
    d.shadings.push_back(s);
    return int(d.shadings.size()) - 1;
}

void PdfEngine::Impl::applyShading(int handle) {
    OutDoc& d = needDoc();
    OpenPage& p = needPage();
    // Handles are indexes into this document's list, so a negative handle or one past the end is
    // rejected.
    if (handle < 0 || handle >= int(d.shadings.size())) throw EngineError("no shading has that handle");
    const Shading& s = d.shadings[size_t(handle)];
    bool invertible = false;
    // A singular current matrix has no inverse, so there is no way back to the space the shading
    // was defined in.
    const engine::Matrix undo = p.ctm.inverted(&invertible);
    if (!invertible) throw EngineError("the coordinates are collapsed; the shading cannot be placed");
    // Combines the defining matrix with the inverse of the current one, so the shading paints
    // where it was defined and not where the origin now stands.
    const engine::Matrix back = s.ctm * undo;
    const std::string name = resourceName("/Shading", s.obj.getObjGen().unparse(','), s.obj);
    // When nothing moved since the shading was defined, it is painted bare, with no state save or
    // extra matrix.
    if (back.isIdentity()) {
        addOps(name + " sh\n");
    } else {
        engine::Ops ops;
        // The q and Q pair keeps the added cm from shifting anything drawn after the shading.
        addOps(ops.text("q ").matrix(back).text(" cm ").text(name).text(" sh Q\n").view());
    }
}
