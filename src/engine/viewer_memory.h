#pragma once

// How a viewer's document keeps its memory.
//
// The program's allocator keeps freed memory for its next requests
// (cmake/jemalloc_settings.cpp): a writer frees tens of MB and soon asks for
// as much again. A viewer that opened a file and is about to draw a page
// asks next for one large picture, which the memory freed while the file
// was opened seldom fits: kept, that memory would only stand beside it.

namespace engine {

// Hands the memory the program has freed, and the allocator still keeps,
// back to the system.
void returnFreedMemory();

}  // namespace engine
