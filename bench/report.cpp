// The text comparison report and the highlighted export, timed inside the process: LEFT and
// RIGHT are opened as the text comparison document, and its report is built in memory and
// written, RUNS times; then CPPFILE is loaded as the editor loads it and exported, RUNS times.
// Prints the medians, the page sizes, and how far each step raised the process's peak memory,
// against its page size.
//
//     report LEFT RIGHT CPPFILE OUTDIR [RUNS]

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "framework/ConsoleDocumentHost.h"
#include "framework/DocManagerEx.h"
#include "syntax/HtmlPage.h"
#include "syntax/SyntaxEditor.h"
#include "text/BufferExportView.h"
#include "text/SyntaxEditContextEx.h"
#include "text/TextFunctions.h"
#include "textcompare/TextCompareDoc.h"
#include "textcompare/TextCompareOptions.h"
#include "textcompare/TextCompareParams.h"
#include "textcompare/TextComparer.h"

namespace {

using vlbench::Clock;
using vlbench::Median;
using vlbench::Seconds;

// Processor time of this thread, in seconds: steadier than the wall clock on a busy machine.
double ThreadCpu() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The process's peak resident memory, in KB.
long PeakKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Starts the peak anew at the present resident size.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void BenchReport(const std::string& left, const std::string& right, const std::string& out,
                 int runs, vl::CSyntaxEditor& editor) {
    vl::CConsoleDocumentHost host;
    vl::CTextCompareOptions options;
    vl::CDocManagerEx manager(host, [](const std::string& path) {
        return static_cast<int>(vl::DetectFileKind(path));
    });
    vl::RegisterTextCompareKind(manager, host, options);
    vl::CTextCompareParams request(options.defaultMethods);
    request.sides[0].path = left;
    request.sides[1].path = right;
    auto* document = static_cast<vl::CTextCompareDoc*>(manager.OpenComparison(request));
    if (!document) return;
    vl::CTextComparer comparer(options, editor);
    const vl::CTextCompareReportSource source = vl::ReportSourceOf(*document);
    std::vector<double> build, write, cpu;
    size_t page = 0;
    long growth = 0;
    for (int i = 0; i < runs; ++i) {
        ResetPeak();
        const long before = ResidentKb();
        Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpu();
        page = comparer.Report().Build(source, nullptr, vl::HtmlTimeText()).size();
        build.push_back(Seconds(start));
        cpu.push_back(ThreadCpu() - cpuStart);
        start = Clock::now();
        if (!comparer.Report().GenerateToFile(out, source, nullptr)) std::puts("not written");
        write.push_back(Seconds(start));
        growth = std::max(growth, PeakKb() - before);
    }
    std::printf("report_rows: %d\nreport_differences: %d\n", document->SideObject(0).LineCount(),
                document->DifferenceCount());
    std::printf("report_page_kb: %zu\nreport_build_s: %.3f\nreport_build_cpu_s: %.3f\n"
                "report_build_and_write_s: %.3f\n",
                page / 1024, Median(build), Median(cpu), Median(write));
    std::printf("report_peak_growth_kb: %ld\nreport_peak/page: %.2fx\n", growth,
                static_cast<double>(growth) / static_cast<double>(page / 1024));
    manager.CloseAllDocuments(false);
}

void BenchExport(const std::string& file, const std::string& out, int runs,
                 vl::CSyntaxEditor& editor) {
    vl::CSyntaxEditContextEx buffer;
    std::string error;
    if (!vl::LoadedAsText(buffer.LoadText(file, nullptr, vl::LineEndingStyle::Unspecified,
                                          vl::DefaultCodePage(), &error)))
        return;
    buffer.AttachParser(vl::ParserForPath(file));
    std::vector<double> times, cpu;
    long growth = 0;
    for (int i = 0; i < runs; ++i) {
        vl::CBufferExportView view(buffer, false, false);
        ResetPeak();
        const long before = ResidentKb();
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpu();
        editor.ExportHtml(file, out, &view, nullptr);
        times.push_back(Seconds(start));
        cpu.push_back(ThreadCpu() - cpuStart);
        growth = std::max(growth, PeakKb() - before);
    }
    std::ifstream written(out, std::ios::ate | std::ios::binary);
    const long page = static_cast<long>(written.tellg()) / 1024;
    std::printf("export_lines: %d\nexport_page_kb: %ld\nexport_s: %.3f\nexport_cpu_s: %.3f\n",
                buffer.LineCount(), page, Median(times), Median(cpu));
    std::printf("export_peak_growth_kb: %ld\nexport_peak/page: %.2fx\n", growth,
                static_cast<double>(growth) / static_cast<double>(page));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fputs("usage: report LEFT RIGHT CPPFILE OUTDIR [RUNS]\n", stderr);
        return 2;
    }
    const int runs = argc > 5 ? std::max(1, std::atoi(argv[5])) : 3;
    vl::CSyntaxEditor editor;
    BenchReport(argv[1], argv[2], std::string(argv[4]) + "/report.html", runs, editor);
    BenchExport(argv[3], std::string(argv[4]) + "/export.html", runs, editor);
    return 0;
}
