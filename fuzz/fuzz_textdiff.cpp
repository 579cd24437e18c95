// The line difference engine: two texts split from one input, every option set chosen from its
// leading bytes, and the sections checked against what they promise:
//  - each lies inside both texts, holds at least one line, and they come in ascending order with
//    at least one matching pair of lines between two of them;
//  - the lines outside the sections pair off one to one, in order, and each pair is equal under
//    the chosen rules (whitespace mode, case, and in modes 0 and 1 an unterminated last line
//    matching only an unterminated one). So applying the sections to the left text gives the right
//    text, exactly without ignore options and modulo those options with them;
//  - a section is trivial exactly when blank lines or the pattern are ignored and every line of
//    it is empty or matches the pattern;
//  - texts equal line for line, such as the left text and its lines in normal form (tabs
//    expanded, blanks collapsed or removed, letters folded), have no section at all.
// The equality here is written from the rules' definitions, not from the engine's code.
//
// Input: options byte (bits 0-1 whitespace mode, 2 case, 3 blank lines, 4-5 pattern, 6-7 the
// search's cost floor), tab size byte, then the left text, a NUL, and the right text.

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "textcompare/IgnorePattern.h"
#include "textcompare/TextCompare.h"

namespace {

struct Text {
    std::vector<std::string_view> lines;
    bool incomplete = false;  // the last line has no line feed
};

Text SplitLines(std::string_view bytes) {
    Text text;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            text.lines.push_back(bytes);
            text.incomplete = true;
            break;
        }
        text.lines.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    return text;
}

// The locale's classes as the rules define them: in a multi-byte locale only single-byte
// characters are blanks or fold.
bool IsBlank(unsigned char c) {
    return (MB_CUR_MAX == 1 || c < 0x80) && std::isspace(c);
}
unsigned char Fold(unsigned char c, bool ignoreCase) {
    if (!ignoreCase || (MB_CUR_MAX > 1 && c >= 0x80)) return c;
    return static_cast<unsigned char>(std::tolower(c));
}

// A line in the form in which equal lines are equal bytes.
std::string Normalise(std::string_view line, const vl::CTextCompareSettings& settings) {
    std::string out;
    const bool ignoreCase = settings.ignoreCase;
    switch (settings.whitespaceMode) {
        case vl::WhitespaceMode::TabExpansion: {
            // Tabs expand to the next stop; a backspace steps a column back, a carriage return
            // goes to column 0.
            const uint64_t tab = static_cast<uint64_t>(std::max(1, settings.tabSize));
            uint64_t column = 0;
            for (unsigned char c : line) {
                if (c == '\t') {
                    const uint64_t repeat = tab - column % tab;
                    out.append(repeat, ' ');
                    column += repeat;
                    continue;
                }
                if (c == '\b')
                    column -= column > 0;
                else if (c == '\r')
                    column = 0;
                else
                    ++column;
                out += static_cast<char>(Fold(c, ignoreCase));
            }
            break;
        }
        case vl::WhitespaceMode::WhitespaceDifferences: {
            // A run of blanks is one space; a run that ends the line is nothing.
            bool pendingBlank = false;
            for (unsigned char c : line) {
                if (IsBlank(c)) {
                    pendingBlank = true;
                    continue;
                }
                if (pendingBlank) out += ' ';
                pendingBlank = false;
                out += static_cast<char>(Fold(c, ignoreCase));
            }
            break;
        }
        case vl::WhitespaceMode::AllWhitespace:
            for (unsigned char c : line)
                if (!IsBlank(c)) out += static_cast<char>(Fold(c, ignoreCase));
            break;
        default:
            for (unsigned char c : line)
                out += static_cast<char>(Fold(c, ignoreCase));
            break;
    }
    return out;
}

// Modes that fold or drop runs of blanks, and with them the line ends of an unterminated line.
bool FoldsBlanks(const vl::CTextCompareSettings& settings) {
    return settings.whitespaceMode == vl::WhitespaceMode::WhitespaceDifferences ||
           settings.whitespaceMode == vl::WhitespaceMode::AllWhitespace;
}

bool LinesMatch(const Text& left, size_t i, const Text& right, size_t j,
                const vl::CTextCompareSettings& settings) {
    if (!FoldsBlanks(settings)) {
        const bool leftOpen = left.incomplete && i + 1 == left.lines.size();
        const bool rightOpen = right.incomplete && j + 1 == right.lines.size();
        if (leftOpen != rightOpen) return false;
    }
    return Normalise(left.lines[i], settings) == Normalise(right.lines[j], settings);
}

class Collector : public vl::CTextDiffReceiver {
public:
    void AddSection(const vl::CTextDiffSection& section) override { sections.push_back(section); }
    std::vector<vl::CTextDiffSection> sections;
};

const char* const kPatterns[] = {nullptr, "^#", "x", "^[ \t]*$"};
constexpr int kCostFloors[] = {256, 1, 4, 1 << 20};

std::shared_ptr<const vl::CIgnorePattern> Pattern(int index) {
    static std::shared_ptr<const vl::CIgnorePattern> compiled[std::size(kPatterns)];
    if (!kPatterns[index]) return nullptr;
    if (!compiled[index]) compiled[index] = std::make_shared<vl::CIgnorePattern>(kPatterns[index]);
    return compiled[index];
}

bool Trivial(const Text& text, int first, int last, const vl::CTextCompareSettings& settings) {
    for (int i = first; i <= last; ++i) {
        const std::string_view line = text.lines[static_cast<size_t>(i)];
        const bool blank = settings.ignoreBlankLines && line.empty();
        const bool matches = settings.ignorePattern && settings.ignorePattern->Matches(line);
        if (!blank && !matches) return false;
    }
    return true;
}

std::string Describe(const vl::CTextDiffSection& s) {
    return std::to_string(s.firstLeftLine) + "," + std::to_string(s.lastLeftLine) + " / " +
           std::to_string(s.firstRightLine) + "," + std::to_string(s.lastRightLine) + " kind " +
           std::to_string(static_cast<int>(s.kind));
}

// Checks the pairs of matching lines from (i, j) up to, not including, (endLeft, endRight).
void CheckMatches(const Text& left, const Text& right, int i, int j, int endLeft, int endRight,
                  const vl::CTextCompareSettings& settings) {
    VLFUZZ_CHECK(endLeft - i == endRight - j,
                 "unequal runs of matching lines before line " + std::to_string(endLeft));
    for (; i < endLeft; ++i, ++j) {
        VLFUZZ_CHECK(
            LinesMatch(left, static_cast<size_t>(i), right, static_cast<size_t>(j), settings),
            "lines paired that differ: left " + std::to_string(i) + ", right " + std::to_string(j));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vlfuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vlfuzz::Input input(data, size);
    const uint8_t options = input.Byte();
    const uint8_t tab = input.Byte();
    const std::string_view rest = input.Rest();
    const size_t split = rest.find('\0');
    const std::string_view leftBytes = rest.substr(0, split);
    const std::string_view rightBytes =
        split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);

    vl::CTextCompareSettings settings;
    settings.whitespaceMode = static_cast<vl::WhitespaceMode>(options & 3);
    settings.ignoreCase = (options & 4) != 0;
    settings.ignoreBlankLines = (options & 8) != 0;
    settings.ignorePattern = Pattern((options >> 4) & 3);
    settings.tooExpensiveFloor = kCostFloors[(options >> 6) & 3];
    settings.tabSize = tab % 17;  // 0 too: the engine must treat it as 1

    vl::CTextCompare engine(settings);
    Collector collector;
    VLFUZZ_CHECK(
        engine.Run(vl::CTextCompareInput(leftBytes), vl::CTextCompareInput(rightBytes), collector),
        "the engine did not finish");

    const Text left = SplitLines(leftBytes);
    const Text right = SplitLines(rightBytes);
    VLFUZZ_CHECK(
        engine.LeftIncomplete() == left.incomplete && engine.RightIncomplete() == right.incomplete,
        "wrong unterminated-line flags");
    const int leftLines = static_cast<int>(left.lines.size());
    const int rightLines = static_cast<int>(right.lines.size());
    const bool trivialPossible = settings.ignoreBlankLines || settings.ignorePattern;
    int i = 0, j = 0;  // the first lines after the previous section
    for (size_t n = 0; n < collector.sections.size(); ++n) {
        const vl::CTextDiffSection& s = collector.sections[n];
        const std::string where = "section " + std::to_string(n) + " " + Describe(s);
        VLFUZZ_CHECK(s.firstLeftLine >= i && s.firstRightLine >= j, "out of order: " + where);
        VLFUZZ_CHECK(n == 0 || (s.firstLeftLine > i && s.firstRightLine > j),
                     "no matching line between sections: " + where);
        VLFUZZ_CHECK(s.lastLeftLine >= s.firstLeftLine - 1 && s.lastLeftLine < leftLines &&
                         s.lastRightLine >= s.firstRightLine - 1 && s.lastRightLine < rightLines,
                     "outside the texts: " + where);
        VLFUZZ_CHECK(s.lastLeftLine >= s.firstLeftLine || s.lastRightLine >= s.firstRightLine,
                     "empty section: " + where);
        CheckMatches(left, right, i, j, s.firstLeftLine, s.firstRightLine, settings);
        const bool trivial = trivialPossible &&
                             Trivial(left, s.firstLeftLine, s.lastLeftLine, settings) &&
                             Trivial(right, s.firstRightLine, s.lastRightLine, settings);
        VLFUZZ_CHECK(s.kind == (trivial ? vl::TextDiffKind::Trivial : vl::TextDiffKind::Changed),
                     "wrong kind: " + where);
        i = s.lastLeftLine + 1;
        j = s.lastRightLine + 1;
    }
    CheckMatches(left, right, i, j, leftLines, rightLines, settings);

    // Texts equal line for line under the rules have no difference at all; an engine that calls
    // everything changed fails here.
    bool equal = leftLines == rightLines;
    for (int k = 0; equal && k < leftLines; ++k)
        equal = LinesMatch(left, static_cast<size_t>(k), right, static_cast<size_t>(k), settings);
    VLFUZZ_CHECK(!equal || collector.sections.empty(), "equal texts have differences");

    // Each line is equal to its normal form, so a text against its normal form has none either.
    std::string normal;
    for (size_t k = 0; k < left.lines.size(); ++k) {
        normal += Normalise(left.lines[k], settings);
        // Modes 2 and 3 let an unterminated line match a terminated one, and may empty it.
        if (k + 1 < left.lines.size() || !left.incomplete || FoldsBlanks(settings)) normal += '\n';
    }
    Collector againstNormal;
    VLFUZZ_CHECK(vl::CTextCompare(settings).Run(vl::CTextCompareInput(leftBytes),
                                                vl::CTextCompareInput(normal), againstNormal),
                 "the engine did not finish");
    VLFUZZ_CHECK(againstNormal.sections.empty(), "a text differs from its normal form");
    return 0;
}
