// Decimal appenders shared by the Markdown and the trust report.
#include "reports/report_text.hpp"

#include <charconv>

namespace tolvane::reports {

void append_decimal(std::string& out, std::uint64_t n) {
    char digits[20];
    auto result = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, result.ptr);
}

void append_decimal(std::string& out, unsigned __int128 n) {
    if (n <= UINT64_MAX) {
        append_decimal(out, static_cast<std::uint64_t>(n));
        return;
    }
    // 2^128 has 39 digits; written back to front.
    char digits[39];
    char* p = digits + sizeof digits;
    while (n != 0) {
        *--p = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    }
    out.append(p, digits + sizeof digits);
}

}  // namespace tolvane::reports
