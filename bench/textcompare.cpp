// Loads two text files into the sides of a text comparison and runs the whole comparison
// (comparable text, engine, alignment, line-ending check), printing each phase's time, the
// result and the peak memory. Then opens the same comparison as the text comparison document
// (load, compare, first difference made current), copies every difference from left to right
// and undoes that, timing each step. bench/textcompare.sh runs it beside diff -H.
//
//     textcompare LEFT RIGHT [METHODS]

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchTiming.h"
#include "framework/ConsoleDocumentHost.h"
#include "framework/DocManagerEx.h"
#include "text/TextFunctions.h"
#include "textcompare/TextCompareCommands.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareOptions.h"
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

// The comparison as the window opens it, then Copy All and its undo; false when it failed.
bool TimeDocument(const char* left, const char* right, uint32_t methods) {
    vl::CConsoleDocumentHost host;
    vl::CTextCompareOptions options;
    options.autoRecompare = false;  // the merge compares by itself
    vl::CDocManagerEx manager(host, [](const std::string& path) {
        return static_cast<int>(vl::DetectFileKind(path));
    });
    vl::RegisterTextCompareKind(manager, host, options);
    vl::CTextCompareParams request(methods);
    request.sides[0].path = left;
    request.sides[1].path = right;
    auto start = vlbench::Clock::now();
    auto* document = static_cast<vl::CTextCompareDoc*>(manager.OpenComparison(request));
    if (!document) return false;
    document->GoToFirstDifference();
    std::printf("document_open_s: %.3f\n", vlbench::Seconds(start));
    start = vlbench::Clock::now();
    vl::CCommandRouter({document}).Execute(vl::kCommandCopyAllToRight);
    std::printf("copy_all_s: %.3f\n", vlbench::Seconds(start));
    start = vlbench::Clock::now();
    const bool undone = document->SideObject(1).UndoStep(nullptr, nullptr);
    std::printf("undo_s: %.3f\n", vlbench::Seconds(start));
    std::printf("copied_result: %s\nundone: %d\n",
                vl::CompareResultText(document->Context().State()), undone ? 1 : 0);
    manager.CloseAllDocuments(/*ask=*/false);
    return true;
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
    return TimeDocument(argv[1], argv[2], methods) ? 0 : 2;
}
