// The syntax parsers: ParseLine and ParseComments of every language over arbitrary lines from
// arbitrary start states (a buffer switched to another language hands its stored states to the
// new parser). Blocks must lie inside the line and come in order, the state must not depend on
// whether blocks are asked for, and wrapping must break inside the line, in order.
//
// Input: parser byte, four state bytes (little-endian), wrap width byte, then lines separated by
// line feeds, parsed one after the other with the state each returns.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "syntax/SyntaxParserFactory.h"

namespace {

void CheckBlocks(const vl::SyntaxBlocks& blocks, size_t from, std::string_view line,
                 const std::string& what) {
    const int size = static_cast<int>(line.size());
    for (size_t b = from; b < blocks.size(); ++b) {
        VLFUZZ_CHECK(blocks[b].start >= 0, what + ": block before the line");
        VLFUZZ_CHECK(size == 0 ? blocks[b].start == 0 : blocks[b].start < size,
                     what + ": block past the line");
        VLFUZZ_CHECK(b == 0 || blocks[b].start >= blocks[b - 1].start, what + ": blocks out of order");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vlfuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vl::CSyntaxParserFactory& factory = vl::SharedSyntaxParsers();
    vlfuzz::Input input(data, size);
    const vl::CSyntaxParser& parser = *factory.ParserAt(input.Byte() % factory.ParserCount());
    uint32_t state = 0;
    for (int k = 0; k < 4; ++k) state |= uint32_t{input.Byte()} << (8 * k);
    const int width = input.Byte() % 40;
    std::string_view rest = input.Rest();

    vl::WrapMetrics metrics;
    metrics.tabSize = 1 + width % 8;
    for (;;) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        const std::string what = parser.name + " from state " + std::to_string(state);

        vl::SyntaxBlocks blocks;
        const uint32_t next = parser.ParseLine(state, line, &blocks);
        VLFUZZ_CHECK(parser.ParseLine(state, line, nullptr) == next,
                     what + ": the state depends on the block array");
        CheckBlocks(blocks, 0, line, what);

        // As the comparison asks: after a block the caller already holds.
        vl::SyntaxBlocks comments{{0, vl::kColourNormal, 2}};
        const uint32_t commentState = parser.ParseComments(state, line, &comments);
        VLFUZZ_CHECK(parser.ParseComments(state, line, nullptr) == commentState,
                     what + ": the comment state depends on the block array");
        CheckBlocks(comments, 0, line, what + " (comments)");

        std::vector<int> positions;
        const int count = parser.WrapLine(line, width, &positions, metrics);
        VLFUZZ_CHECK(count == static_cast<int>(positions.size()) &&
                         parser.WrapLine(line, width, nullptr, metrics) == count,
                     what + ": wrap counts disagree");
        for (size_t p = 0; p < positions.size(); ++p) {
            VLFUZZ_CHECK(positions[p] > 0 && positions[p] < static_cast<int>(line.size()),
                         what + ": wrap outside the line");
            VLFUZZ_CHECK(p == 0 || positions[p] > positions[p - 1], what + ": wraps out of order");
        }

        state = next;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return 0;
}
