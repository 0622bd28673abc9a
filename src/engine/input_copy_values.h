#pragma once

// How the carried writer puts a file's values into the output
// (input_copy_writer.cpp, input_copy_changes.cpp): names as the file wrote
// them, references renumbered as the output has them.
#include "engine/input_copy.h"  // first: it sets up the qpdf headers

#include <string>
#include <string_view>

namespace engine {

inline void putName(std::string& out, const std::string& name) { out += pdfNameOfValue(name); }

// The reference `ref` of `file` as the output has it (see writeForeign):
// the file's own number and generation where it is carried as it stands
// (base 0), its number plus the file's base otherwise, and null where it
// leads nowhere.
inline void putFileReference(std::string& out, ObjectRef ref, const InputCopyPlan::Carried& file) {
    if (file.leadsNowhere(QPDFObjGen(ref.number, ref.generation))) {
        out += "null";
        return;
    }
    out += std::to_string(file.base + ref.number);
    out += file.base ? " 0 R" : ' ' + std::to_string(ref.generation) + " R";
}

// The entries of `dict` (read with the spans of its references) but those
// `skipped` takes out (given each key and whether its value is null), their
// references as the output has them.
template <typename Skipped>
void putPlainEntries(std::string& out, const PlainDict& dict, const InputCopyPlan::Carried& file,
                     Skipped skipped) {
    const std::string& whole = dict.text;
    auto span = dict.spans.begin();
    for (const auto& [key, value] : dict.entries) {
        const size_t begin = size_t(value.data() - whole.data()), end = begin + value.size();
        while (span != dict.spans.end() && span->begin < begin) ++span;
        if (skipped(key, value == "null")) continue;
        out += key;
        out += ' ';
        size_t at = begin;
        for (; span != dict.spans.end() && span->end <= end; ++span) {
            out.append(whole, at, span->begin - at);
            putFileReference(out, span->ref, file);
            at = span->end;
        }
        out.append(whole, at, end - at);
    }
}

}  // namespace engine
