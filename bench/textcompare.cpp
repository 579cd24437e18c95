// Loads two text files into the sides of a text comparison and runs the whole comparison
// (comparable text, engine, alignment, line-ending check), printing each phase's time, the
// result and the peak memory. bench/textcompare.sh runs it beside diff -H.
//
//     textcompare LEFT RIGHT [METHODS]

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchTiming.h"
#include "platform/CodePages.h"
#include "text/CompareResult.h"
#include "textcompare/TextCompareContext.h"
#include "textcompare/TextCompareObject.h"
#include "textcompare/TextMethods.h"

namespace {

bool Load(vl::CTextCompareObject& side, const char* path) {
    std::string error;
    const vl::LoadTextResult result = side.LoadText(path, nullptr, vl::LineEndingStyle::Unspecified,
                                                    vl::DefaultCodePage(), &error);
    if (vl::LoadedAsText(result)) return true;
    std::fprintf(stderr, "textcompare: %s: %s\n", path, error.c_str());
    return false;
}

double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: textcompare LEFT RIGHT [METHODS]\n");
        return 2;
    }
    const uint32_t methods = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 0))
                                      : vl::kDefaultTextMethods;
    vl::CTextCompareObject left, right;
    auto start = vlbench::Clock::now();
    double cpu = ProcessorSeconds();
    if (!Load(left, argv[1]) || !Load(right, argv[2])) return 2;
    std::printf("load_s: %.3f\nload_cpu_s: %.3f\n", vlbench::Seconds(start),
                ProcessorSeconds() - cpu);

    vl::CTextCompareContext context(&left, &right);
    context.SetMethods(methods, "");
    start = vlbench::Clock::now();
    cpu = ProcessorSeconds();
    context.Run();
    std::printf("compare_s: %.3f\ncompare_cpu_s: %.3f\n", vlbench::Seconds(start),
                ProcessorSeconds() - cpu);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("result: %s\nsections: %d\nrows: %d\npeak_kb: %ld\n",
                vl::CompareResultText(context.State()), context.Sections().GetCount(),
                left.LineCount(), usage.ru_maxrss);
    return 0;
}
