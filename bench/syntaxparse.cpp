// Times the C/C++ syntax parser and the line buffer's parse states on generated source-like text.
//
//   1. 1,000,000 lines in memory, each parsed with ParseLine (blocks wanted, one block vector
//      reused) and with ParseComments; prints lines per second and per minute (median of RUNS).
//   2. A 5,000,000-line .cpp file under $TMPDIR loaded into a CSyntaxEditContextEx: the time to
//      reach the parse state of the last line from nothing, then of a line 100 before it, then,
//      after edits near the end, of the line 100 after each edit (median and worst).
//
//     build/bin/syntaxparse [RUNS [BUFFER_LINES]]
//
// The text is the same for every run (fixed seed). Removes its file. Asserts nothing.

#include "BenchTiming.h"
#include "platform/TempFile.h"
#include "syntax/SyntaxParser.h"
#include "syntax/SyntaxParserFactory.h"
#include "text/SyntaxEditContextEx.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vlbench::Clock;
using vlbench::Median;
using vlbench::Seconds;

// Source-like lines: statements with keywords, names, numbers and operators, calls with string
// and character literals, line comments, trailing comments, preprocessor lines (some continued
// by a backslash), block comments over several lines, and blank lines.
class SourceGenerator {
public:
    // The low bit is forced on so the state is never zero: zero xored with its own shifts stays
    // zero, and every later number would be zero too.
    explicit SourceGenerator(uint64_t seed) : m_seed(seed | 1) {}

    // Clears the line, then appends to it. An open block comment or a backslash-continued macro is
    // finished before any new kind is drawn, and only fresh lines get an indent. Blank and
    // Directive clear the indent again.
    void NextLine(std::string& line) {
        line.clear();
        if (m_commentLines > 0) return CommentBody(line);
        if (m_continuedLines > 0) return MacroBody(line);
        Indent(line);
        // Weighted by repetition.
        using Maker = void (SourceGenerator::*)(std::string&);
        using G = SourceGenerator;
        // clang-format off
        static constexpr Maker kKinds[] = {
            &G::Blank, &G::Blank, &G::Commented, &G::Commented, &G::Plain, &G::Plain,
            &G::Plain, &G::Plain, &G::Call, &G::Call, &G::CharTest, &G::Declaration,
            &G::Declaration, &G::LineComment, &G::LineComment, &G::Directive,
            &G::BlockCommentStart, &G::InlineBlockComment, &G::Control, &G::CloseBrace,
        };
        // clang-format on
        (this->*kKinds[Below(std::size(kKinds))])(line);
    }

private:
    // Pick draws from these pools evenly, so each array's size sets how many choices there are.
    static constexpr std::array<std::string_view, 12> kNames = {
        "count", "value", "index",  "buffer", "result", "left",
        "right", "node",  "offset", "length", "state",  "item"};
    static constexpr std::array<std::string_view, 10> kTypes = {
        "int",  "unsigned", "char",  "double",      "bool",
        "long", "size_t",   "DWORD", "std::string", "const auto&"};
    static constexpr std::array<std::string_view, 6> kControl = {"if",     "while",   "for",
                                                                 "switch", "else if", "catch"};
    static constexpr std::array<std::string_view, 8> kOperators = {" + ",  " - ", " * ",  " / ",
                                                                   " == ", " < ", " && ", " | "};
    static constexpr std::array<std::string_view, 10> kWords = {
        "the", "buffer", "keeps", "every", "line", "until", "its", "view", "asks", "again"};

    // A xorshift step on the 64-bit state. The same seed always yields the same line sequence, and
    // that is what makes every run's text identical.
    uint64_t Next() {
        m_seed ^= m_seed << 13;
        m_seed ^= m_seed >> 7;
        m_seed ^= m_seed << 17;
        return m_seed;
    }
    // Returns 0 to n−1 by taking the raw number modulo n. n must not be zero.
    size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
    template <size_t N>
    std::string_view Pick(const std::array<std::string_view, N>& pool) {
        return pool[Below(N)];
    }

    // Indents by 0, 4, 8 or 12 spaces.
    void Indent(std::string& line) { line.append(4 * Below(4), ' '); }
    // One name in three gets a number from 0 to 99 appended, e.g. "index42".
    void Name(std::string& line) {
        line += Pick(kNames);
        if (Below(3) == 0) line += std::to_string(Below(100));
    }
    // Four number shapes in equal shares: decimal, "0x…F", "37.5e+4" and "3.25". The hex form's
    // digits come from to_string, so they are always decimal digits.
    void Number(std::string& line) {
        switch (Below(4)) {
            case 0:
                line += std::to_string(Below(100000));
                break;
            case 1:
                line += "0x" + std::to_string(Below(10000)) + "F";
                break;
            case 2:
                line += std::to_string(Below(100)) + ".5e+" + std::to_string(Below(9));
                break;
            default:
                line += std::to_string(Below(10)) + ".25";
                break;
        }
    }
    void Words(std::string& line, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            if (i) line += ' ';
            line += Pick(kWords);
        }
    }
    // Builds a line such as "count = value7 + 123 * node;". On request it adds "  // " and 1 to 5
    // words.
    void Statement(std::string& line, bool trailingComment) {
        Name(line);
        line += " = ";
        Name(line);
        line += Pick(kOperators);
        Number(line);
        line += Pick(kOperators);
        Name(line);
        line += ';';
        if (trailingComment) {
            line += "  // ";
            Words(line, 1 + Below(5));
        }
    }
    void Blank(std::string& line) { line.clear(); }
    void Commented(std::string& line) { Statement(line, true); }
    void Plain(std::string& line) { Statement(line, false); }
    void Control(std::string& line) {
        line += Pick(kControl);
        line += " (";
        Name(line);
        line += ") {";
    }
    void CloseBrace(std::string& line) { line += '}'; }
    void Call(std::string& line) {
        line += "std::printf(\"";
        Words(line, 1 + Below(4));
        // Half the calls end with a plain format. The other half put escaped quotes and a "//"
        // inside the string literal, which must not be read as a comment start.
        line += Below(2) ? " %d\\n\", " : " \\\"%s\\\" http://x//y\", ";
        Name(line);
        line += ");";
    }
    void CharTest(std::string& line) {
        // Emits `if (c == '\\' || c == '"' || c == '/') name++;`. The character literals hold a
        // backslash, a quote and a slash.
        line += "if (c == '\\\\' || c == '\"' || c == '/') ";
        Name(line);
        line += "++;";
    }
    void Declaration(std::string& line) {
        line += Below(2) ? "static const " : "";
        line += Pick(kTypes);
        line += ' ';
        Name(line);
        line += " = ";
        Number(line);
        line += ';';
    }
    void LineComment(std::string& line) {
        line += "// ";
        Words(line, 3 + Below(8));
    }
    void Directive(std::string& line) {
        // Drops the indent that NextLine already added, so the '#' lands at column 0.
        line.clear();  // directives start the line
        switch (Below(4)) {
            case 0:
                line += "#include <vector>";
                break;
            case 1:
                line += "#include \"text/SyntaxEditContext.h\"  // the buffer";
                break;
            case 2:
                line += "#define CHECK_";
                Name(line);
                line += "(x) \\";
                // The next 1 to 3 lines come from MacroBody.
                m_continuedLines = 1 + Below(3);
                break;
            default:
                line += "#if defined(VL_TRACE) && VL_TRACE > 1";
                break;
        }
    }
    void MacroBody(std::string& line) {
        line += "    do { if (!(x)) report(\"failed: \" #x); } while (0)";
        // Each continued line but the last ends in a backslash, so the macro stops after
        // m_continuedLines lines.
        if (--m_continuedLines > 0) line += " \\";
    }
    void BlockCommentStart(std::string& line) {
        line += "/* ";
        Words(line, 2 + Below(6));
        // The next 1 to 5 lines come from CommentBody, and the last of them closes the comment.
        m_commentLines = 1 + Below(5);
    }
    void CommentBody(std::string& line) {
        line += "   ";
        if (--m_commentLines == 0) {
            line += "*/ ";
            Name(line);
            line += "();";
            return;
        }
        line += "* ";
        Words(line, 3 + Below(8));
    }
    void InlineBlockComment(std::string& line) {
        Name(line);
        line += "(/* ";
        Words(line, 1 + Below(3));
        line += " */ ";
        Number(line);
        line += ");";
    }

    // The xorshift state; never zero.
    uint64_t m_seed;
    // Lines still owed to an open block comment; while nonzero, NextLine emits only comment lines.
    size_t m_commentLines = 0;
    // Lines still owed to a continued #define; checked after the comment count.
    size_t m_continuedLines = 0;
};

// All lines in one string; ends[i] is the end of line i.
struct LineSet {
    // All lines joined with no separators.
    std::string text;
    // Offsets one past each line's last character, in increasing order.
    std::vector<size_t> ends;
    std::string_view Line(size_t i) const {
        const size_t start = i == 0 ? 0 : ends[i - 1];
        return std::string_view(text).substr(start, ends[i] - start);
    }
};

// Both the reserve and the appended lines are sized by count. The seed is fixed, so the million
// lines are the same on every run.
LineSet GenerateLines(size_t count) {
    LineSet set;
    set.ends.reserve(count);
    SourceGenerator generator(20261212);
    std::string line;
    for (size_t i = 0; i < count; ++i) {
        generator.NextLine(line);
        set.text += line;
        set.ends.push_back(set.text.size());
    }
    return set;
}

using ParseFunction = uint32_t (vl::CSyntaxParser::*)(uint32_t, std::string_view,
                                                      vl::SyntaxBlocks*) const;

// Parses every line once; returns the seconds, and a checksum so that no work is skipped.
double TimeParse(const vl::CSyntaxParser& parser, ParseFunction parse, const LineSet& lines,
                 uint64_t* checksum) {
    // Cleared before each line so its capacity is reused, which keeps allocation out of the
    // timing.
    vl::SyntaxBlocks blocks;
    uint32_t state = 0;
    uint64_t sum = 0;
    const auto start = Clock::now();
    for (size_t i = 0; i < lines.ends.size(); ++i) {
        blocks.clear();
        // Each line's returned state is passed into the next line, so comments and continued lines
        // carry over as they would in a file.
        state = (parser.*parse)(state, lines.Line(i), &blocks);
        // Adding block counts and states gives a result that depends on every call.
        sum += blocks.size() + state;
    }
    const double seconds = Seconds(start);
    *checksum = sum;
    return seconds;
}

// Runs the same parse `runs` times and prints the median time. The checksum printed is the last
// run's, which is identical every run since the input is fixed.
void ReportParse(const char* name, const vl::CSyntaxParser& parser, ParseFunction parse,
                 const LineSet& lines, int runs) {
    std::vector<double> times;
    uint64_t checksum = 0;
    for (int i = 0; i < runs; ++i)
        times.push_back(TimeParse(parser, parse, lines, &checksum));
    const double seconds = Median(times);
    // For example, 1,000,000 lines in 0.25 s is 4,000,000 lines/s, or 240 million lines per
    // minute.
    const double perSecond = static_cast<double>(lines.ends.size()) / seconds;
    std::printf("%-13s %8.3f s  %12.0f lines/s  %8.1f million lines/min  (blocks+states %llu)\n",
                name, seconds, perSecond, perSecond * 60 / 1e6,
                static_cast<unsigned long long>(checksum));
}

// Writes `count` generated lines, "\n" ended, to `path`; false on a write error.
bool WriteSourceFile(const std::string& path, size_t count) {
    // Binary mode, so each line ends in a bare "\n".
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    SourceGenerator generator(5000000);
    std::string line, chunk;
    bool ok = true;
    for (size_t i = 0; i < count && ok; ++i) {
        generator.NextLine(line);
        chunk += line;
        // A separator goes between lines but not after the last one. A chunk is written once it
        // passes 1 MiB, and at the end.
        if (i + 1 < count) chunk += '\n';  // exactly `count` lines
        if (chunk.size() > (1 << 20) || i + 1 == count) {
            ok = std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
            chunk.clear();
        }
    }
    // fclose is checked too, because buffered data is flushed there.
    return std::fclose(file) == 0 && ok;
}

double Microseconds(Clock::time_point start) {
    return Seconds(start) * 1e6;
}

// Load, the last line's state from nothing, a cached neighbour, and neighbours after edits.
int BenchBuffer(size_t lineCount) {
    // The XXXXXX suffix is filled in place by mkdtemp, so the string must stay writable.
    std::string folder = vl::TempFolder() + "/vl-syntaxparse-XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string path = folder + "/generated.cpp";
    if (!WriteSourceFile(path, lineCount)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    vl::CSyntaxEditContextEx buffer;
    bool lost = false;
    std::string error;
    auto start = Clock::now();
    const vl::LoadTextResult loaded =
        buffer.LoadText(path, &lost, vl::LineEndingStyle::Unspecified, 0, &error);
    const double loadSeconds = Seconds(start);
    // The file and its folder are removed right after loading, before any state is timed.
    std::remove(path.c_str());
    rmdir(folder.c_str());
    // The path ends in .cpp, so the buffer must have picked the C/C++ parser; otherwise the
    // figures below would not measure it.
    if (loaded != vl::LoadTextResult::Loaded || buffer.Parser() == nullptr ||
        buffer.Parser()->name != "C/C++") {
        std::fprintf(stderr, "load failed: %s\n", error.c_str());
        return 1;
    }
    // The last line, counting from 0.
    const int last = buffer.LineCount() - 1;
    std::printf("\nbuffer of %d lines, loaded in %.2f s, parser %s\n", last + 1, loadSeconds,
                buffer.Parser()->name.c_str());

    start = Clock::now();
    // No state has been computed yet, so this parses every line up to the last.
    uint32_t state = buffer.ParseStateOf(last);
    const double lastSeconds = Seconds(start);
    std::printf("state of the last line from nothing   %9.3f s  (%.1f million lines/min)\n",
                lastSeconds, (last + 1) / lastSeconds * 60 / 1e6);

    start = Clock::now();
    // The state is already computed past this line, so only a lookup or short walk should remain.
    // Adding it to `state` keeps the result in use.
    state += buffer.ParseStateOf(last - 100);
    std::printf("state of the line 100 before it       %9.1f us\n", Microseconds(start));

    // Edits some hundreds of lines from the end: opening a block comment on a new line, and
    // typing a character; the state 100 lines further on must then be computed again. The
    // first edit is shown apart: it may grow the buffer's arrays.
    std::vector<double> editTimes, stateTimes;
    for (int i = 0; i < 41; ++i) {
        const int line = last - 1000 + 37 * (i / 2);
        const char* text = i % 2 ? "x" : "/* opened\n";
        start = Clock::now();
        buffer.InsertTextAt(nullptr, {0, line}, text, nullptr, 0, false);
        const double editTime = Microseconds(start);
        start = Clock::now();
        // Asks for a line past the edit, whose state the edit has made stale.
        state += buffer.ParseStateOf(line + 100);
        const double stateTime = Microseconds(start);
        // The first edit is printed alone and kept out of the median and worst figures, which
        // cover the other 40.
        if (i == 0) {
            std::printf("first edit near the end               %9.1f us\n", editTime);
            std::printf("state 100 lines after the first edit  %9.1f us\n", stateTime);
            continue;
        }
        editTimes.push_back(editTime);
        stateTimes.push_back(stateTime);
    }
    std::printf("later edits near the end              %9.1f us median, %.1f us worst\n",
                Median(editTimes), *std::max_element(editTimes.begin(), editTimes.end()));
    std::printf("state 100 lines after each edit       %9.1f us median, %.1f us worst\n",
                Median(stateTimes), *std::max_element(stateTimes.begin(), stateTimes.end()));
    // Printing the sum of all states keeps every ParseStateOf call's result in use.
    std::printf("(states %u)\n", state);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    // RUNS is at least 1, so Median never sees an empty vector.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const size_t bufferLines = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 5000000;
    vl::CSyntaxParserFactory factory;
    // Parsers are created before one is looked up by extension.
    factory.CreateParsers();
    const vl::CSyntaxParser& cpp = factory.ParserForExtension("cpp");
    // Generated once and shared by both parse functions, so they time the same text.
    const LineSet lines = GenerateLines(1000000);
    std::printf("C/C++ parser, %zu lines (%zu bytes), median of %d runs\n", lines.ends.size(),
                lines.text.size(), runs);
    ReportParse("ParseLine", cpp, &vl::CSyntaxParser::ParseLine, lines, runs);
    ReportParse("ParseComments", cpp, &vl::CSyntaxParser::ParseComments, lines, runs);
    return BenchBuffer(bufferLines);
}
