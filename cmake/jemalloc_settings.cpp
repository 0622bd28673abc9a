// The allocator's settings, read by jemalloc when the program starts.
//
// Transparent huge pages for its memory: a PDF run touches tens of MB of
// fresh memory, and on a virtual machine each first touch of a 4 KB page is
// dear (a quarter of a 1,000-page n-up went to page faults). One arena for
// all threads keeps the huge pages full: with one arena per thread, partly
// used huge pages of the helper threads would cost a fifth more memory.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:always,metadata_thp:always,narenas:1";
}
