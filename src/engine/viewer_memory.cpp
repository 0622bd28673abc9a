#include "engine/viewer_memory.h"

#include <dlfcn.h>
#include <malloc.h>

#include <cstddef>

namespace engine {

namespace {

// jemalloc's control call, where the program runs on it.
using MallCtl = int (*)(const char* name, void* old, size_t* oldLength, void* value, size_t length);

MallCtl jemallocControl() {
    static const MallCtl control = reinterpret_cast<MallCtl>(dlsym(RTLD_DEFAULT, "mallctl"));
    return control;
}

}  // namespace

void returnFreedMemory() {
    if (const MallCtl control = jemallocControl()) {
        // Arena 4096 names every arena.
        control("arena.4096.purge", nullptr, nullptr, nullptr, 0);
        return;
    }
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace engine
