#include "engine/form_tree.h"

#include "engine/engine_impl.h"
#include "engine/field_records.h"

#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace engine {

namespace {

QPDFObjectHandle formFields(QPDF& pdf) {
    QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
    return form.isDictionary() ? form.getKey("/Fields") : QPDFObjectHandle::newNull();
}

// The kids of field `og` read straight from the file; nothing where the
// file does not give them plainly.
std::optional<std::vector<ObjectRef>> plainKids(ImportSource& src, QPDFObjGen og) {
    if (!src.layout || !src.bytes) return std::nullopt;
    PlainDict field;
    const ObjectRef ref{og.getObj(), og.getGen()};
    if (!readPlainDict(src.bytes->peek(), *src.layout, src.objectStreams, ref, field)) return std::nullopt;
    std::vector<ObjectRef> kids;
    const std::string_view value = field.value("/Kids");
    if (!value.empty() && !readRefs(src.bytes->peek(), *src.layout, src.objectStreams, value, kids))
        return std::nullopt;
    return kids;
}

}  // namespace

bool hasFormFields(QPDF& pdf) {
    QPDFObjectHandle fields = formFields(pdf);
    return fields.isArray() && fields.getArrayNItems() > 0;
}

bool formIsATree(ImportSource& src) {
    QPDFObjectHandle fields = formFields(*src.pdf);
    if (!fields.isArray()) return true;
    // Each object once: a form of any size is walked in one pass, however
    // its kids are tangled. A handle to an object not read yet stays so.
    std::set<QPDFObjGen> reached;
    std::vector<QPDFObjectHandle> todo;
    for (auto& field : fields.aitems()) todo.push_back(field);
    while (!todo.empty()) {
        QPDFObjectHandle node = todo.back();
        todo.pop_back();
        if (node.isIndirect()) {
            if (!reached.insert(node.getObjGen()).second) return false;
            if (const auto kids = plainKids(src, node.getObjGen())) {
                for (const ObjectRef& kid : *kids)
                    todo.push_back(src.pdf->getObject(kid.number, kid.generation));
                continue;
            }
        }
        // A direct kid stands in one place only.
        if (!node.isDictionary()) continue;
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (!kids.isArray()) continue;
        for (auto& kid : kids.aitems()) todo.push_back(kid);
    }
    return true;
}

}  // namespace engine
