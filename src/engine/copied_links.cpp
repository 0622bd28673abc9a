// The links of the pages an output imports whole from a file it copies
// rather than carries. The copier copies no page, and leaves every
// reference to one null: a link to another page of the file would then lead
// nowhere, though the page is in the output. Here each such link, as
// copied, is pointed at the page as the output has it, and given the
// destination name the output gives it (named_destinations.cpp).
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

#include <map>

namespace {

// The copy `local` of the explicit destination `foreign` leading to the
// output's page where `foreign` leads to a page of the file that the output
// holds. A page the output does not hold stays null.
void pointAtPage(QPDFObjectHandle foreign, QPDFObjectHandle local,
                 const std::map<QPDFObjGen, QPDFObjGen>& pages, QPDF& out) {
    if (!foreign.isArray() || !local.isArray() || foreign.getArrayNItems() == 0 ||
        foreign.getArrayNItems() != local.getArrayNItems())
        return;
    QPDFObjectHandle page = foreign.getArrayItem(0);
    auto it = page.isIndirect() ? pages.find(page.getObjGen()) : pages.end();
    if (it != pages.end()) local.setArrayItem(0, out.getObject(it->second));
}

}  // namespace

void engine::pointCopiedLinks(OutDoc& d, ImportSource& src) {
    std::vector<int> whole;
    for (const auto& [source, page] : d.wholePages)
        if (source == &src) whole.push_back(page);
    if (whole.empty()) return;
    // The file's pages that the output holds -> the output's pages.
    const OutputPages made = outputPages(d);
    std::map<QPDFObjGen, QPDFObjGen> pages;
    for (const auto& [from, page] : made)
        if (from.first == &src) pages.emplace(src.pages[size_t(from.second)].getObjGen(), page);
    const OutDoc::SourceChanges* changes = nullptr;
    if (auto it = d.changes.find(&src); it != d.changes.end()) changes = &it->second;
    const auto linkChange = [&](QPDFObjGen og) -> const OutDoc::LinkChange* {
        const OutDoc::LinkChange* change = changes ? changes->link(og.getObj()) : nullptr;
        return change && change->generation == og.getGen() ? change : nullptr;
    };
    try {
        for (const int index : whole) {
            for (const QPDFObjGen& og : pageAnnotations(d, made, src, index)) {
                auto copy = d.copied.find({src.pdf.get(), og});
                if (copy == d.copied.end() || !copy->second.isDictionary()) continue;
                QPDFObjectHandle local = copy->second;
                QPDFObjectHandle foreign = src.pdf->getObject(og);
                if (!foreign.isDictionary()) continue;
                QPDFObjectHandle action = foreign.getKey("/A");
                QPDFObjectHandle localAction = local.getKey("/A");
                if (const OutDoc::LinkChange* change = linkChange(og)) {
                    QPDFObjectHandle value = QPDFObjectHandle::parse(change->value(d.destinations));
                    if (change->at == OutDoc::LinkChange::At::Dest)
                        local.replaceKey("/Dest", value);
                    else if (localAction.isDictionary())
                        localAction.replaceKey("/D", value);
                } else if (action.isIndirect() && localAction.isDictionary()) {
                    if (const OutDoc::LinkChange* change = linkChange(action.getObjGen()))
                        localAction.replaceKey("/D", QPDFObjectHandle::parse(change->value(d.destinations)));
                }
                pointAtPage(foreign.getKey("/Dest"), local.getKey("/Dest"), pages, *d.pdf);
                if (action.isDictionary() && localAction.isDictionary())
                    pointAtPage(action.getKey("/D"), localAction.getKey("/D"), pages, *d.pdf);
            }
        }
    } catch (const std::exception&) {
        // A link that cannot be read stays as copied.
    }
}
