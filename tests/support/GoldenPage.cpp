/*
 * Compares a rendered page with a golden fixture file after masking every time stamp, so pages
 * differing only in times compare equal. When the VARNALOFT_WRITE_GOLDEN environment variable is
 * "1", the masked page is first written as the new fixture. A mismatch is reported with the first
 * differing byte and 160 bytes of each text around it, and a match returns an empty string.
 */
#include "support/GoldenPage.h"

#include <cctype>
#include <cstdlib>

#include "support/TestFiles.h"

namespace vltest {

namespace {

// 'd' stands for any digit, and every other character must match exactly.
constexpr char kPattern[] = "dddd-dd-dd dd:dd:dd";
constexpr size_t kLength = sizeof kPattern - 1;

bool StampAt(const std::string& text, size_t at) {
    // This rejects a stamp that would run past the end of the text.
    if (at + kLength > text.size()) return false;
    for (size_t i = 0; i < kLength; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[at + i]);
        if (kPattern[i] == 'd' ? !std::isdigit(c) : c != static_cast<unsigned char>(kPattern[i]))
            return false;
    }
    return true;
}

}  // namespace

std::string MaskTimeStamps(std::string text) {
    for (size_t at = 0; at + kLength <= text.size(); ++at)
        if (StampAt(text, at)) text.replace(at, kLength, "YYYY-MM-DD hh:mm:ss");
    return text;
}

std::string CompareWithGolden(const std::string& page, const std::string& fixturePath) {
    const std::string masked = MaskTimeStamps(page);
    const char* write = std::getenv("VARNALOFT_WRITE_GOLDEN");
    if (write && std::string(write) == "1") WriteFile(fixturePath, masked);
    const std::string golden = ReadFile(fixturePath);
    if (masked == golden) return {};
    // If one text is a prefix of the other, at ends at the shorter length.
    size_t at = 0;
    while (at < masked.size() && at < golden.size() && masked[at] == golden[at]) ++at;
    // The window starts up to 80 bytes before the difference. For example, at 200 each side shows
    // bytes 120 to 279.
    const size_t from = at > 80 ? at - 80 : 0;
    return "differs from " + fixturePath + " at byte " + std::to_string(at) + ":\n--- written\n" +
           masked.substr(from, 160) + "\n--- golden\n" + golden.substr(from, 160);
}

}  // namespace vltest
