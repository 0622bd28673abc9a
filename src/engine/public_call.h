#pragma once

// How every public call of the engine runs its worker: the error text is
// cleared, a call that may change the document counts a change, and any
// failure becomes a negative result and an error text, so no exception ever
// reaches a writer.

#include <exception>

#include "engine/engine_impl.h"

namespace engine {

// Runs `fn`, which returns the call's result.
template <typename Fn>
int guarded(PdfEngine::Impl& d, bool changes, Fn fn) {
    try {
        d.error.clear();
        d.changedImport.clear();
        d.importFailure = PdfEngine::ImportFailure::none;
        d.pageFailure = PdfEngine::PageFailure::none;
        d.writeFailure = PdfEngine::WriteFailure::none;
        if (changes) ++d.generation;
        return fn();
    } catch (const engine::InputChanged& e) {
        d.error = QString::fromUtf8(e.what());
        d.changedImport = e.path;
    } catch (const NumberRefused& e) {
        d.error = QString::fromUtf8(e.what());
        if (d.doc && !d.doc->closed && d.doc->refusedNumber.empty()) d.doc->refusedNumber = e.what();
    } catch (const PageRefused& e) {
        d.error = QString::fromUtf8(e.what());
        d.pageFailure = e.cause;
        if (e.spoils && d.doc && !d.doc->closed && d.doc->refusedNumber.empty()) {
            d.doc->refusedNumber = e.what();
            d.doc->refusedPage = e.cause;
        }
    } catch (const WriteFailed& e) {
        d.error = QString::fromUtf8(e.what());
        d.writeFailure = e.cause;
    } catch (const EngineError& e) {
        d.error = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        d.error = QStringLiteral("PDF library error: ") + QString::fromUtf8(e.what());
    } catch (...) {
        d.error = QStringLiteral("unknown error");
    }
    return -1;
}

// Runs `fn`, which changes the document and returns nothing: 1 when it ran.
template <typename Fn>
int run(PdfEngine::Impl& d, Fn fn) {
    return guarded(d, true, [&] {
        fn();
        return 1;
    });
}

}  // namespace engine
