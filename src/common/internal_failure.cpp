// Writes the internal-failure diagnostic to standard error and throws.
#include "common/internal_failure.hpp"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tolvane {
namespace {

// The first report in the process sets this flag, so the debugger hint is printed once; exchange
// keeps that true across threads.
std::atomic<bool> g_hint_written{false};

// The system-wide number of the calling thread, as a debugger shows it.
std::uint64_t current_thread_id() {
#if defined(__APPLE__)
    std::uint64_t id = 0;
    pthread_threadid_np(nullptr, &id);  // nullptr: the calling thread
    return id;
#else
    // On platforms other than Apple the kernel thread id comes from gettid.
    return static_cast<std::uint64_t>(gettid());
#endif
}

std::string current_thread_label() {
    char name[64] = {0};
    const std::string id = " (" + std::to_string(current_thread_id()) + ")";
    // Falls back to '<unnamed>' when the name cannot be read or is empty; the id follows in
    // parentheses either way.
    if (pthread_getname_np(pthread_self(), name, sizeof name) != 0 || name[0] == '\0') return "'<unnamed>'" + id;
    return "'" + std::string(name) + "'" + id;
}

}  // namespace

void report_internal_failure(std::string_view text, tolvane::source_location where) {
    // The header reads, for example, "thread 'worker' (1234) failed at a.cpp:10:5:", with the
    // message text on the following line.
    std::string diagnostic = "\nthread " + current_thread_label() + " failed at " + where.file + ":" +
                             std::to_string(where.line) + ":" + std::to_string(where.column) + ":\n";
    diagnostic.append(text);
    diagnostic += "\n";
    if (!g_hint_written.exchange(true)) {
        diagnostic += "note: for a backtrace, run the process under gdb with `catch throw` and reproduce the call\n";
    }
    // Written with a single fwrite and flushed, so the text is out before the caller throws.
    std::fwrite(diagnostic.data(), 1, diagnostic.size(), stderr);
    std::fflush(stderr);
}

void internal_failure(std::string_view text, tolvane::source_location where) {
    report_internal_failure(text, where);
    // Reports first, so the diagnostic appears even when the exception is caught, and then throws
    // with the message text.
    throw internal_failure_error(std::string(text));
}

}  // namespace tolvane
