#include "engine/form_tree.h"

#include <set>
#include <vector>

namespace engine {

namespace {

QPDFObjectHandle formFields(QPDF& pdf) {
    QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
    return form.isDictionary() ? form.getKey("/Fields") : QPDFObjectHandle::newNull();
}

}  // namespace

bool hasFormFields(QPDF& pdf) {
    QPDFObjectHandle fields = formFields(pdf);
    return fields.isArray() && fields.getArrayNItems() > 0;
}

bool formIsATree(QPDF& pdf) {
    QPDFObjectHandle fields = formFields(pdf);
    if (!fields.isArray()) return true;
    // Each object once: a form of any size is walked in one pass, however
    // its kids are tangled.
    std::set<QPDFObjGen> reached;
    std::vector<QPDFObjectHandle> todo;
    for (auto& field : fields.aitems()) todo.push_back(field);
    while (!todo.empty()) {
        QPDFObjectHandle node = todo.back();
        todo.pop_back();
        if (!node.isDictionary()) continue;
        // A direct kid stands in one place only.
        if (node.isIndirect() && !reached.insert(node.getObjGen()).second) return false;
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (!kids.isArray()) continue;
        for (auto& kid : kids.aitems()) todo.push_back(kid);
    }
    return true;
}

}  // namespace engine
