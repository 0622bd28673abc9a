// Small writers of PDF syntax shared by the engine's files.
#include <algorithm>
#include <charconv>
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

std::string fineNum(double v) {
    requireFinite({v});
    // Ten significant digits however small the value: the scale to a large
    // unit is far below the four decimals of a drawing's numbers.
    int decimals = 10;
    if (v != 0 && std::abs(v) < 1) decimals += std::min(300, int(-std::floor(std::log10(std::abs(v)))));
    char buf[kMaxNumChars];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    char* end = r.ptr;
    while (end > buf && end[-1] == '0') --end;
    if (end > buf && end[-1] == '.') --end;
    const std::string text(buf, end);
    return text == "-0" || text.empty() ? "0" : text;
}

bool pageSideFits(double units) {
    // Compared as written: a side computed back from points (a template's
    // size over its unit) may stand a rounding error past a side that is
    // written as the largest.
    return units <= PdfEngine::kMaxPageSide + 0.00005;
}

bool boxWritable(const QRectF& box, double unit) {
    const double scale = std::max(1.0, unit);
    for (const double v : {box.left(), box.top(), box.right(), box.bottom()}) {
        if (!std::isfinite(v) || std::abs(v) * scale > kMaxContentNumber) return false;
    }
    return true;
}

double userUnitOf(QPDFObjectHandle value) {
    return userUnitOf(value.isNumber() ? std::optional<double>(value.getNumericValue()) : std::nullopt);
}

std::string pdfName(const QString& name) { return pdfNameOfBytes(name.toUtf8().toStdString()); }

std::string pdfNameOfBytes(std::string_view bytes) {
    // Names are bytes; everything outside the regular printable set is
    // escaped as #xx, as the syntax asks.
    std::string out = "/";
    static const char* delimiters = "()<>[]{}/%#";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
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

std::string pdfNameOfValue(std::string_view value) {
    // qpdf reads a "#" that escapes nothing (some writers leave "#" in names
    // unescaped) as a null byte, which no name can hold otherwise: written
    // back as that "#", the name stays the file's.
    std::string out = "/";
    for (std::string_view rest = value.substr(value.empty() ? 0 : 1); !rest.empty();) {
        const size_t stray = std::min(rest.find('\0'), rest.size());
        out += pdfNameOfBytes(rest.substr(0, stray)).substr(1);
        if (stray == rest.size()) break;
        out += '#';
        rest.remove_prefix(stray + 1);
    }
    return out;
}

QPDFObjectHandle realObject(double v) {
    // Formatted here: qpdf's own formatting of a double goes through a
    // string stream and cost a tenth of writing a 5,000-page n-up.
    return QPDFObjectHandle::newReal(num(v));
}

QPDFObjectHandle rectArray(const QRectF& r) {
    auto a = QPDFObjectHandle::newArray();
    a.appendItem(realObject(r.left()));
    a.appendItem(realObject(r.top()));
    a.appendItem(realObject(r.left() + r.width()));
    a.appendItem(realObject(r.top() + r.height()));
    return a;
}

QPDFObjectHandle sharedRectArray(OutDoc& d, const QRectF& r) {
    const std::string key = num(r.left()) + ' ' + num(r.top()) + ' ' + num(r.left() + r.width()) + ' ' +
                            num(r.top() + r.height());
    auto [it, made] = d.boxes.try_emplace(key);
    if (made) it->second = rectArray(r);
    return it->second;
}

QPDFObjectHandle sharedName(OutDoc& d, const std::string& name) {
    auto [it, made] = d.names.try_emplace(name);
    if (made) it->second = QPDFObjectHandle::newName(name);
    return it->second;
}

QRectF toRect(QPDFObjectHandle array) {
    if (!array.isRectangle()) return {};
    auto r = array.getArrayAsRectangle();
    return QRectF(std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::abs(r.urx - r.llx),
                  std::abs(r.ury - r.lly));
}

std::string matrixOperands(const engine::Matrix& m) { return std::string(Ops().matrix(m).view()); }

QPDFObjectHandle copyForeign(QPDF& into, QPDFObjectHandle foreign, std::set<QPDFObjGen>& checked) {
    QPDFObjectHandle copy = into.copyForeignObject(foreign);
    if (!copy.isInitialized()) return QPDFObjectHandle::newNull();
    // An empty handle left in the document fails its writing and brings
    // down the freeing of it.
    std::vector<QPDFObjectHandle> todo{copy};
    while (!todo.empty()) {
        QPDFObjectHandle h = todo.back();
        todo.pop_back();
        if (h.isIndirect() && !checked.insert(h.getObjGen()).second) continue;
        if (h.isStream()) h = h.getDict();
        const auto follow = [&](QPDFObjectHandle v) {
            if (v.isDictionary() || v.isArray() || v.isStream()) todo.push_back(v);
        };
        if (h.isDictionary()) {
            std::vector<std::string> empty;
            for (const auto& [key, value] : h.ditems()) {
                if (value.isInitialized()) {
                    follow(value);
                } else {
                    empty.push_back(key);
                }
            }
            for (const auto& key : empty) h.replaceKey(key, QPDFObjectHandle::newNull());
        } else if (h.isArray()) {
            for (int i = 0; i < h.getArrayNItems(); ++i) {
                QPDFObjectHandle item = h.getArrayItem(i);
                if (item.isInitialized()) {
                    follow(item);
                } else {
                    h.setArrayItem(i, QPDFObjectHandle::newNull());
                }
            }
        }
    }
    return copy;
}

}  // namespace engine
