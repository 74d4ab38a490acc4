// The sanitizer's defaults for the fuzz programs, so that a replay behaves as the run did.
extern "C" const char* __asan_default_options() {
    // Freed memory waits 64 MB before it is handed out again (256 MB by default): enough for
    // the few thousand blocks one input frees, and a run stays within a few hundred MB.
    return "quarantine_size_mb=64";
}
