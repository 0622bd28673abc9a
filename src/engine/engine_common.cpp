// Small writers of PDF syntax shared by the engine's files.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/content_ops.h"
#include "engine/engine_impl.h"

namespace engine {

std::string num(double v) {
    char buf[kMaxNumChars];
    return std::string(buf, formatNum(buf, v));
}

std::string pdfName(const QString& name) {
    // Names are bytes; we write UTF-8 and escape everything outside the
    // regular printable set as #xx, as the syntax asks.
    const QByteArray utf8 = name.toUtf8();
    std::string out = "/";
    static const char* delimiters = "()<>[]{}/%#";
    for (unsigned char c : utf8) {
        if (c < 0x21 || c > 0x7e || std::strchr(delimiters, c)) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "#%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out;
}

QPDFObjectHandle realObject(double v) {
    if (!std::isfinite(v)) throw EngineError("a number is not finite");
    return QPDFObjectHandle::newReal(v, 4, true);
}

QPDFObjectHandle rectArray(const QRectF& r) {
    auto a = QPDFObjectHandle::newArray();
    a.appendItem(realObject(r.left()));
    a.appendItem(realObject(r.top()));
    a.appendItem(realObject(r.left() + r.width()));
    a.appendItem(realObject(r.top() + r.height()));
    return a;
}

QRectF toRect(QPDFObjectHandle array) {
    if (!array.isRectangle()) return {};
    auto r = array.getArrayAsRectangle();
    return QRectF(std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::abs(r.urx - r.llx),
                  std::abs(r.ury - r.lly));
}

std::string matrixOperands(const QTransform& m) { return std::string(Ops().matrix(m).view()); }

}  // namespace engine
