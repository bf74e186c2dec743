// Fuzzes the pnpm-lock.yaml line reader: no crash, no hang, no version from outside the text.
#include "lock_fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return lock_fuzz::run(tolvane::fixweave::resolve_pnpm_lock, data, size);
}
