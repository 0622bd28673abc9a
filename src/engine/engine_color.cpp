// Colours: device colours, Separation and DeviceN spaces with their tint
// functions, and the extended graphics states that carry opacity.
#include <QRegularExpression>

#include <cmath>
#include <set>

#include "engine/engine_impl.h"

namespace {

// Rejects NaN and infinities with an error, then clamps into 0..1: 1.3 becomes 1 and -0.2 becomes
// 0.
double unit(double v) {
    if (!std::isfinite(v)) throw EngineError("a colour value is not a number");
    return std::clamp(v, 0.0, 1.0);
}

// Four colour components from the packed value's bytes, highest byte first, each over 255:
// 0xFF008000 gives 1, 0, 0.50196 and 0.
QPDFObjectHandle cmykArray(uint32_t packed) {
    auto a = QPDFObjectHandle::newArray();
    for (int shift : {24, 16, 8, 0}) a.appendItem(engine::realObject(((packed >> shift) & 0xff) / 255.0));
    return a;
}

// The Domain or Range of a function over `n` values, each running 0 to 1: unitRanges(2) is [0 1 0
// 1].
QPDFObjectHandle unitRanges(int n) {
    auto a = QPDFObjectHandle::newArray();
    for (int i = 0; i < n; ++i) {
        a.appendItem(QPDFObjectHandle::newInteger(0));
        a.appendItem(QPDFObjectHandle::newInteger(1));
    }
    return a;
}

// The operators a Type 4 (PostScript calculator) function may use.
bool isCalculatorOperator(const QString& t) {
    // Built once and shared by every call; a token not in this set and not a number makes
    // checkedCalculator throw.
    static const std::set<QString> ops = {
        "abs",      "add", "atan",   "ceiling", "cos", "cvi",   "cvr",   "div",  "exp", "floor",    "idiv",
        "ln",       "log", "mod",    "mul",     "neg", "round", "sin",   "sqrt", "sub", "truncate", "and",
        "bitshift", "eq",  "false",  "ge",      "gt",  "le",    "lt",    "ne",   "not", "or",       "true",
        "xor",      "if",  "ifelse", "copy",    "dup", "exch",  "index", "pop",  "roll"};
    return ops.count(t) > 0;
}

// Checks the text of a tint transform before it goes into the file, so a
// wrong text gives an error here rather than a page no reader can draw.
std::string checkedCalculator(const QString& text) {
    // Braces are padded with spaces before splitting, so "{dup}" yields the three tokens "{",
    // "dup" and "}". The trimmed text is returned unchanged once it passes, so the file gets
    // exactly what the caller wrote.
    const QString s = text.trimmed();
    if (!s.startsWith('{') || !s.endsWith('}')) throw EngineError("a tint transform must be enclosed in { }");
    QString spaced = s;
    spaced.replace('{', QStringLiteral(" { ")).replace('}', QStringLiteral(" } "));
    int depth = 0;
    // An optional sign, then digits with an optional point and more digits, or a point and digits:
    // "-2", "3." and ".5" match, but "1e3" is rejected.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    for (const QString& token :
         spaced.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (token == "{") {
            ++depth;
        } else if (token == "}") {
            // Decremented before the test, so a "}" that closes nothing throws at once rather than
            // only at the end.
            if (--depth < 0) throw EngineError("unbalanced braces in a tint transform");
        } else if (!number.match(token).hasMatch() && !isCalculatorOperator(token)) {
            throw EngineError("unknown word in a tint transform: " + token.toStdString());
        }
    }
    // Any "{" left open fails here, after every token has been checked.
    if (depth != 0) throw EngineError("unbalanced braces in a tint transform");
    return s.toStdString();
}

}  // namespace

// Writes in the device space held by `colorSpace`. A missing value counts as 0, and each value
// passes through unit(). RGB takes three values, gray one, and every other space four with K or k.
void PdfEngine::Impl::colorOperands(engine::Ops& ops, std::span<const double> values, bool stroke) const {
    auto at = [&](size_t i) { return unit(i < values.size() ? values[i] : 0.0); };
    switch (colorSpace) {
        case PdfEngine::csDeviceRGB:
            ops.num(at(0), at(1)).num(at(2)).text(stroke ? " RG\n" : " rg\n");
            break;
        case PdfEngine::csDeviceGray:
            ops.num(at(0)).text(stroke ? " G\n" : " g\n");
            break;
        default:
            ops.num(at(0), at(1)).num(at(2), at(3)).text(stroke ? " K\n" : " k\n");
            break;
    }
}

void PdfEngine::Impl::packedOperands(engine::Ops& ops, uint32_t packed, bool stroke) const {
    // Unpacked highest byte first; RGB uses only the first three values and gray only the first.
    const double v[4] = {((packed >> 24) & 0xff) / 255.0, ((packed >> 16) & 0xff) / 255.0,
                         ((packed >> 8) & 0xff) / 255.0, (packed & 0xff) / 255.0};
    colorOperands(ops, std::span<const double>(v), stroke);
}

// The colour space `handle`, made again: listed on the page being drawn, as
// a new one would be.
int PdfEngine::Impl::reuseColorSpace(int handle) {
    // Used when a create call finds an identical space already made. Where a page is open,
    // resourceName hands back the page's existing name or lists the space under a new one.
    OutDoc& d = needDoc();
    const QPDFObjectHandle obj = d.colorSpaces[size_t(handle)];
    if (d.open) resourceName("/ColorSpace", obj.getObjGen().unparse(','), obj);
    return handle;
}

int PdfEngine::Impl::createSeparation(const QString& name, uint32_t cmyk) {
    OutDoc& d = needDoc();
    if (name.trimmed().isEmpty()) throw EngineError("a separation needs an ink name");
    // The ink name and the packed colour as decimal: the same ink with the same colour always gets
    // the same handle.
    const std::string key = "S" + engine::pdfName(name) + ' ' + std::to_string(cmyk);
    if (auto known = d.colorSpaceIndex.find(key); known != d.colorSpaceIndex.end())
        return reuseColorSpace(known->second);
    // A Type 2 function with N 1 interpolates linearly from C0 (all zero) at tint 0 to C1 at tint
    // 1, so tint 0.5 of 0x00FF0000 gives magenta 0.5.
    auto fn = QPDFObjectHandle::newDictionary();
    fn.replaceKey("/FunctionType", QPDFObjectHandle::newInteger(2));
    fn.replaceKey("/Domain", unitRanges(1));
    fn.replaceKey("/C0", cmykArray(0));
    fn.replaceKey("/C1", cmykArray(cmyk));
    fn.replaceKey("/N", QPDFObjectHandle::newInteger(1));
    auto cs = QPDFObjectHandle::newArray();
    cs.appendItem(QPDFObjectHandle::newName("/Separation"));
    cs.appendItem(QPDFObjectHandle::newName(engine::pdfName(name)));
    cs.appendItem(QPDFObjectHandle::newName("/DeviceCMYK"));
    cs.appendItem(d.pdf->makeIndirectObject(fn));
    QPDFObjectHandle obj = d.pdf->makeIndirectObject(cs);
    // The index entry is recorded before the push, so the handle equals the space's position in
    // colorSpaces; colorSpaceComponents is kept at the same positions.
    d.colorSpaceIndex.emplace(key, int(d.colorSpaces.size()));
    d.colorSpaces.push_back(obj);
    d.colorSpaceComponents.push_back(1);
    // Made for the page being drawn: listed in its resources, so the page
    // carries its inks even before anything is painted with them.
    if (d.open) resourceName("/ColorSpace", obj.getObjGen().unparse(','), obj);
    return int(d.colorSpaces.size()) - 1;
}

int PdfEngine::Impl::createDeviceN(const QStringList& colorants, const QString& tintTransform) {
    OutDoc& d = needDoc();
    if (colorants.isEmpty() || colorants.size() > 32)
        throw EngineError("a DeviceN space needs 1 to 32 colorants");
    auto names = QPDFObjectHandle::newArray();
    for (const QString& c : colorants) {
        if (c.trimmed().isEmpty()) throw EngineError("a DeviceN colorant has no name");
        names.appendItem(QPDFObjectHandle::newName(engine::pdfName(c)));
    }
    // Checked before the cache lookup, so wrong text throws even where a space was made earlier.
    // The key joins the written name array with the function text: same colorants in the same
    // order with the same text share one handle.
    const std::string function = checkedCalculator(tintTransform);
    const std::string key = "N" + names.unparse() + function;
    if (auto known = d.colorSpaceIndex.find(key); known != d.colorSpaceIndex.end())
        return reuseColorSpace(known->second);
    QPDFObjectHandle fn = d.pdf->newStream(function);
    fn.getDict().replaceKey("/FunctionType", QPDFObjectHandle::newInteger(4));
    fn.getDict().replaceKey("/Domain", unitRanges(int(colorants.size())));
    // Four output ranges, because the alternate space is always DeviceCMYK.
    fn.getDict().replaceKey("/Range", unitRanges(4));
    auto cs = QPDFObjectHandle::newArray();
    cs.appendItem(QPDFObjectHandle::newName("/DeviceN"));
    cs.appendItem(names);
    cs.appendItem(QPDFObjectHandle::newName("/DeviceCMYK"));
    cs.appendItem(fn);
    QPDFObjectHandle obj = d.pdf->makeIndirectObject(cs);
    d.colorSpaceIndex.emplace(key, int(d.colorSpaces.size()));
    d.colorSpaces.push_back(obj);
    // setColorSpaceTints writes exactly this many tints for the handle.
    d.colorSpaceComponents.push_back(int(colorants.size()));
    if (d.open) resourceName("/ColorSpace", obj.getObjGen().unparse(','), obj);
    return int(d.colorSpaces.size()) - 1;
}

// Maps colorants of a DeviceN space to Separation spaces in the /Colorants entry of its attributes
// dictionary, the array's fifth item. Every handle and name is validated first, so a bad argument
// throws before anything changes.
void PdfEngine::Impl::addDeviceNSeparations(int deviceN, const QStringList& names,
                                            const QList<int>& separations) {
    OutDoc& d = needDoc();
    auto valid = [&](int h) { return h >= 0 && h < int(d.colorSpaces.size()); };
    if (!valid(deviceN) || d.colorSpaces[size_t(deviceN)].getArrayItem(0).getName() != "/DeviceN")
        throw EngineError("AddDeviceNSeparations: not a DeviceN colour space");
    if (names.size() != separations.size())
        throw EngineError("AddDeviceNSeparations: names and handles differ in number");
    QPDFObjectHandle cs = d.colorSpaces[size_t(deviceN)];
    std::set<std::string> colorants;
    for (auto& n : cs.getArrayItem(1).aitems()) colorants.insert(n.getName());
    auto dict = QPDFObjectHandle::newDictionary();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int h = separations[i];
        if (!valid(h) || d.colorSpaces[size_t(h)].getArrayItem(0).getName() != "/Separation")
            throw EngineError("AddDeviceNSeparations: not a separation colour space");
        const std::string name = engine::pdfName(names[i]);
        if (!colorants.count(name))
            throw EngineError("AddDeviceNSeparations: " + name + " is no colorant of the space");
        dict.replaceKey(name, d.colorSpaces[size_t(h)]);
    }
    // Checked in full before anything changes.
    QPDFObjectHandle attrs = cs.getArrayNItems() > 4 ? cs.getArrayItem(4) : QPDFObjectHandle::newDictionary();
    auto existing = attrs.getKey("/Colorants");
    if (existing.isDictionary()) {
        // Alike only if each given name already maps to the very same indirect object; names
        // absent from the existing map make it differ.
        bool alike = true;
        for (const auto& key : dict.getKeys()) {
            QPDFObjectHandle had = existing.getKey(key);
            alike = alike && had.isIndirect() && had.getObjGen() == dict.getKey(key).getObjGen();
        }
        if (alike) return;  // made again as before: pages drawn already keep it as it is
        // Other inks for a space pages may use already: those pages keep
        // theirs, and this handle gets a space of its own from here on.
        cs = d.pdf->makeIndirectObject(cs.shallowCopy());
        attrs = attrs.shallowCopy();
        existing = existing.shallowCopy();
        attrs.replaceKey("/Colorants", existing);
        cs.setArrayItem(4, attrs);
        d.colorSpaces[size_t(deviceN)] = cs;
        // The cache entries for this handle are erased, so a later createDeviceN with the same key
        // builds a new space instead of returning this changed one.
        for (auto it = d.colorSpaceIndex.begin(); it != d.colorSpaceIndex.end();)
            it = it->second == deviceN ? d.colorSpaceIndex.erase(it) : std::next(it);
        if (d.open) resourceName("/ColorSpace", cs.getObjGen().unparse(','), cs);
    }
    // New names are merged into the existing map, or into its copy, and override any mapping it
    // had; without a map, the new one is set.
    if (existing.isDictionary()) {
        for (const auto& key : dict.getKeys()) existing.replaceKey(key, dict.getKey(key));
    } else {
        attrs.replaceKey("/Colorants", dict);
    }
    // Only arrays that had no fifth item get one appended; otherwise attrs is already the array's
    // own item, or was set into it above.
    if (cs.getArrayNItems() <= 4) cs.appendItem(attrs);
}

// Needs an open page. It writes the space's resource name with cs or CS, then exactly the space's
// component count of tints, missing ones as 0 and each clamped, then scn or SCN.
void PdfEngine::Impl::setColorSpaceTints(int handle, const QList<double>& tints, bool stroke) {
    OutDoc& d = needDoc();
    needPage();
    if (handle < 0 || handle >= int(d.colorSpaces.size()))
        throw EngineError("no colour space has that handle");
    QPDFObjectHandle obj = d.colorSpaces[size_t(handle)];
    engine::Ops ops;
    ops.text(resourceName("/ColorSpace", obj.getObjGen().unparse(','), obj)).text(stroke ? " CS" : " cs");
    for (int i = 0; i < d.colorSpaceComponents[size_t(handle)]; ++i)
        ops.num(unit(i < tints.size() ? tints[i] : 0.0));
    // Goes through addStateOps, so setting a colour keeps a path under construction.
    addStateOps(ops.text(stroke ? " SCN\n" : " scn\n").view());
}

int PdfEngine::Impl::createExtGState(const PdfExtGState& state) {
    OutDoc& d = needDoc();
    const double fill = unit(state.FillAlpha), stroke = unit(state.StrokeAlpha);
    // Both alphas rounded to four decimals form the key, so 0.50004 and 0.5 share one state.
    const auto key = std::make_pair(std::round(fill * 10000) / 10000, std::round(stroke * 10000) / 10000);
    auto it = d.extGStateIndex.find(key);
    // A state is created here without being listed on any page; setExtGState lists it on the page
    // that uses it.
    if (it != d.extGStateIndex.end()) return it->second;
    auto gs = QPDFObjectHandle::newDictionary();
    gs.replaceKey("/Type", QPDFObjectHandle::newName("/ExtGState"));
    gs.replaceKey("/ca", engine::realObject(key.first));
    gs.replaceKey("/CA", engine::realObject(key.second));
    d.extGStates.push_back(d.pdf->makeIndirectObject(gs));
    const int handle = int(d.extGStates.size()) - 1;
    d.extGStateIndex.emplace(key, handle);
    return handle;
}

void PdfEngine::Impl::setExtGState(int handle) {
    OutDoc& d = needDoc();
    needPage();
    if (handle < 0 || handle >= int(d.extGStates.size()))
        throw EngineError("no graphics state has that handle");
    QPDFObjectHandle gs = d.extGStates[size_t(handle)];
    // resourceName returns the page's existing name when the state was used on this page before.
    addStateOps(resourceName("/ExtGState", gs.getObjGen().unparse(','), gs) + " gs\n");
}
