#pragma once
// The line difference engine: which lines of two texts differ, under whitespace, case,
// blank-line and pattern settings.
//
//     CTextCompare engine;
//     engine.Settings().whitespaceMode = WhitespaceMode::WhitespaceDifferences;
//     CTextDiffSectionList sections;
//     engine.Run(CTextCompareInput(left), CTextCompareInput(right), sections);

#include "textcompare/TextCompareInput.h"
#include "textcompare/TextDiffSection.h"
#include "textcompare/TextMethods.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vl {

class CIgnorePattern;

// How the engine compares the whitespace of lines; the numbers are the modes' own.
enum class WhitespaceMode : int32_t {
    Exact = 0,
    // A tab counts as the spaces that reach the next tab stop.
    TabExpansion = 1,
    // Every run of whitespace counts as one space; a run at the end of a line counts as nothing.
    WhitespaceDifferences = 2,
    // Whitespace bytes are ignored.
    AllWhitespace = 3,
};

struct CTextCompareSettings {
    WhitespaceMode whitespaceMode = WhitespaceMode::Exact;
    bool ignoreCase = false;
    // A change made only of empty lines is trivial.
    bool ignoreBlankLines = false;
    // A change whose lines all match is trivial; none when null.
    std::shared_ptr<const CIgnorePattern> ignorePattern;
    int tabSize = 4;  // columns per tab stop, for WhitespaceMode::TabExpansion
    // Least search cost after which a split point is guessed instead of searched for.
    int tooExpensiveFloor = 256;
};

// Engine settings for a comparison's methods word and pattern.
CTextCompareSettings TextCompareSettingsFromMethods(uint32_t methods, const std::string& pattern,
                                                    int tabSize);

// One engine serves one comparison: set it up, run it once.
class CTextCompare {
public:
    CTextCompare() = default;
    explicit CTextCompare(CTextCompareSettings settings) : m_settings(std::move(settings)) {}

    CTextCompareSettings& Settings() { return m_settings; }
    const CTextCompareSettings& Settings() const { return m_settings; }

    // Compares the texts and delivers every difference to receiver in ascending order. The
    // engine takes the inputs and frees them before it returns. False when the receiver failed
    // to store a section for want of memory: what it holds is then not all the differences.
    [[nodiscard]] bool Run(CTextCompareInput left, CTextCompareInput right,
                           CTextDiffReceiver& receiver);
    // The same on borrowed bytes, which are copied; a null buffer is an empty text.
    [[nodiscard]] bool Run(const char* left, size_t leftSize, const char* right, size_t rightSize,
                           CTextDiffReceiver& receiver);

    // Whether each text of the last run ended without a line feed.
    bool LeftIncomplete() const { return m_incomplete[0]; }
    bool RightIncomplete() const { return m_incomplete[1]; }
    // Whether the receiver of the last run failed to store a section for want of memory.
    bool ReceiverFailed() const { return m_receiverFailed; }

private:
    CTextCompareSettings m_settings;
    bool m_incomplete[2] = {false, false};
    bool m_receiverFailed = false;
};

}  // namespace vl
