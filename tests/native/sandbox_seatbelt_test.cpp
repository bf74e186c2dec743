// The Seatbelt branch, built on every platform against fake sandbox_init and sandbox_free_error.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/seatbelt.hpp"
#include "sandbox/seatbelt_api.hpp"

namespace {

// What the fake entry points are told to do, and what they saw.
struct seatbelt_script {
    // The value the fake sandbox_init returns; the failure cases use both -1 and 1, and both must
    // be reported as failures.
    int result = 0;
    std::optional<std::string> error;  // stored in the error buffer when set
    // Each profile text passed in, one per call, in call order.
    std::vector<std::string> profiles;
    std::vector<std::uint64_t> flags;
    // The buffer the fake allocated for the error, kept so the test can check that exactly this
    // pointer is freed.
    char* handed_out = nullptr;
    // Every pointer given to sandbox_free_error, in order; a second entry for the same pointer
    // would show it freed twice.
    std::vector<char*> freed;
};

// The fakes are plain C functions with no context argument, so they share this global; each test
// resets it with script = {} before confining.
seatbelt_script script;

}  // namespace

extern "C" int sandbox_init(const char* profile, std::uint64_t flags, char** errorbuf) {
    script.profiles.emplace_back(profile);
    script.flags.push_back(flags);
    if (script.error) {
        // The terminator is copied too, so an empty error still yields a valid one-byte string,
        // which must give a message with nothing after the colon.
        script.handed_out = static_cast<char*>(std::malloc(script.error->size() + 1));
        std::memcpy(script.handed_out, script.error->c_str(), script.error->size() + 1);
        *errorbuf = script.handed_out;
    }
    // The result is returned whether or not an error was set, so result 1 with no error text tests
    // a failure that hands out no buffer.
    return script.result;
}

extern "C" void sandbox_free_error(char* errorbuf) {
    script.freed.push_back(errorbuf);
    // This frees with std::free to match the malloc in the fake sandbox_init.
    std::free(errorbuf);
}

namespace tolvane::sandbox {
namespace {

// The profile is passed byte for byte with flags zero, and a success frees nothing.
TEST(seatbelt, passes_the_profile_with_flags_zero) {
    script = {};
    const outcome<confined> applied = confine_with_seatbelt("(version 1)\n(allow default)\n");
    EXPECT_TRUE(applied.ok());
    EXPECT_EQ(script.profiles, std::vector<std::string>{"(version 1)\n(allow default)\n"});
    EXPECT_EQ(script.flags, std::vector<std::uint64_t>{0});
    EXPECT_TRUE(script.freed.empty());
}

// In the invalid UTF-8 case, \xFF and the \xC3 cut short by a space are each replaced by one
// three-byte replacement sequence.
TEST(seatbelt, failure_forms_and_the_error_freed_once) {
    const struct {
        const char* label;
        int result;
        std::optional<std::string> error;
        const char* message;
    } cases[] = {
        {"error text", -1, "profile syntax error", "macOS Seatbelt sandbox failed: profile syntax error"},
        {"no error text", 1, std::nullopt, "macOS Seatbelt sandbox failed: Unknown sandbox_init error"},
        {"empty error text", -1, "", "macOS Seatbelt sandbox failed: "},
        {"invalid UTF-8 replaced", -1, "bad \xFF\xC3 byte",
         "macOS Seatbelt sandbox failed: bad \xEF\xBF\xBD\xEF\xBF\xBD byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from a clean script, so calls and frees from the previous case cannot
        // leak into its checks.
        script = {};
        script.result = c.result;
        script.error = c.error;
        const outcome<confined> applied = confine_with_seatbelt("(version 1)\n");
        ASSERT_FALSE(applied.ok());
        EXPECT_EQ(applied.message(), c.message);
        // One confine attempt makes exactly one sandbox_init call, with no retry after failure.
        EXPECT_EQ(script.profiles.size(), 1u);
        if (c.error) {
            EXPECT_EQ(script.freed, std::vector<char*>{script.handed_out});
        } else {
            // Without error text the buffer is never written, so nothing may be freed and the
            // message falls back to the fixed unknown-error text.
            EXPECT_TRUE(script.freed.empty());
        }
    }
}

// A refusal makes no sandbox_init call and carries the same message prefix as a failed call.
TEST(seatbelt, refusal_words_the_missing_platform) {
    const outcome<confined> refused = refuse_without_seatbelt();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.message(), "macOS Seatbelt sandbox failed: Seatbelt is not available on this platform");
}

}  // namespace
}  // namespace tolvane::sandbox
