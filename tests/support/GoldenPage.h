#pragma once
// Pages compared with a fixture that holds the page as it must be written, with every time stamp
// ("2026-12-13 04:05:06") written "YYYY-MM-DD hh:mm:ss". With VARNALOFT_WRITE_GOLDEN=1 in the
// environment the fixture is written instead, for a change that means to alter the page.

#include <string>

namespace vltest {

// The text with every time stamp masked.
std::string MaskTimeStamps(std::string text);
// Empty when the page, stamps masked, equals the fixture; otherwise where they first differ.
std::string CompareWithGolden(const std::string& page, const std::string& fixturePath);

}  // namespace vltest
