#include "engine/form_tree.h"

#include "engine/engine_impl.h"

#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// Read in these steps, as far as a field's dictionary may reach.
constexpr qint64 kReads[] = {4096, qint64(64) << 10, qint64(1) << 20};

QPDFObjectHandle formFields(QPDF& pdf) {
    QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
    return form.isDictionary() ? form.getKey("/Fields") : QPDFObjectHandle::newNull();
}

// A field's dictionary, "<<" to ">>": the references of its /Kids where
// they are an array written in place. False where anything is not written
// so plainly.
bool scanKids(PdfScanner& s, std::vector<ObjectRef>& kids) {
    s.skipFill();
    if (!s.take("<<")) return false;
    for (;;) {
        s.skipFill();
        if (s.take(">>")) return true;
        const std::optional<std::string_view> key = s.name();
        if (!key) return false;
        if (*key == "/Kids") {
            s.skipFill();
            if (s.text().substr(s.at(), 1) != "[" || !s.skipValue(&kids)) return false;
        } else if (!s.skipValue()) {
            return false;
        }
    }
}

// The kids of field `og` read straight from the file; nothing where the
// file does not give them plainly.
std::optional<std::vector<ObjectRef>> plainKids(ImportSource& src, QPDFObjGen og) {
    if (!src.layout || !src.bytes) return std::nullopt;
    const FileLayout& layout = *src.layout;
    const int number = og.getObj();
    if (number <= 0 || number >= int(layout.entries.size())) return std::nullopt;
    const FileLayout::Entry& entry = layout.entries[size_t(number)];
    if (entry.generation != og.getGen()) return std::nullopt;
    std::vector<ObjectRef> kids;
    if (entry.type == 1) {
        for (const qint64 bytes : kReads) {
            const std::string_view text = src.bytes->peek().read(entry.offset, bytes);
            PdfScanner s(text);
            kids.clear();
            if (s.objectHead(number, og.getGen()) && scanKids(s, kids)) return kids;
            if (qint64(text.size()) < bytes) break;  // the file ends within it
        }
    } else if (entry.type == 2) {
        const std::optional<std::string_view> text =
            src.objectStreams.object(src.bytes->peek(), layout, number, og.getGen());
        if (!text) return std::nullopt;
        PdfScanner s(*text);
        if (scanKids(s, kids)) return kids;
    }
    return std::nullopt;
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
