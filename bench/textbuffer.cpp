// Loads a text file into the editing buffer, edits it in the middle and saves it back, printing
// one `name: value` line per measure:
//
//     build/bin/textbuffer FILE OUT
//
// load and save in seconds (and the processor time of loading); the peak memory in KB after loading
// and at the end; a one-character insertion, its undo and its redo in microseconds; Enter in the
// middle line and its undo in milliseconds, and a second Enter once the line array has room. The
// edits are undone before saving. bench/textbuffer.sh runs it against cp and wc -l on the same
// file. Asserts nothing.

#include <sys/resource.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <string>

#include "BenchTiming.h"
#include "platform/CodePages.h"
#include "text/SyntaxEditContextEx.h"

namespace {

using vlbench::Clock;
using vlbench::Seconds;

// Processor time of the program so far, user and system: on a busy machine the wall time of a
// step also holds the time spent waiting for a processor.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs the step once and returns its time in seconds; false from the step is reported.
template <typename Step>
double Time(const char* name, Step step) {
    const auto start = Clock::now();
    const bool ok = step();
    const double seconds = Seconds(start);
    if (!ok) std::fprintf(stderr, "textbuffer: %s failed\n", name);
    return seconds;
}

void Edit(vl::CSyntaxEditContextEx& buffer) {
    const int middle = buffer.LineCount() / 2;
    const double insert = Time("insert", [&] {
        return buffer.InsertTextAt(nullptr, {3, middle}, "x", nullptr, 0, true);
    });
    const double undo = Time("undo", [&] { return buffer.UndoStep(nullptr, nullptr); });
    const double redo = Time("redo", [&] { return buffer.RedoStep(nullptr, nullptr); });
    const double enter = Time("enter", [&] {
        return buffer.InsertTextAt(nullptr, {5, middle}, "\n", nullptr, 0, true);
    });
    const double enterUndo = Time("enter undo", [&] { return buffer.UndoStep(nullptr, nullptr); });
    // The first Enter may have to grow the line array; the second finds room.
    const double enterAgain = Time("enter again", [&] {
        return buffer.InsertTextAt(nullptr, {5, middle}, "\n", nullptr, 0, true);
    });
    Time("enter again undo", [&] { return buffer.UndoStep(nullptr, nullptr); });
    // Back to the file's text, so that the saved file can be compared with it.
    Time("undo", [&] { return buffer.UndoStep(nullptr, nullptr); });
    std::printf("edit_us: %.1f\nundo_us: %.1f\nredo_us: %.1f\n", insert * 1e6, undo * 1e6,
                redo * 1e6);
    std::printf("enter_ms: %.3f\nenter_undo_ms: %.3f\nenter_again_ms: %.3f\n", enter * 1e3,
                enterUndo * 1e3, enterAgain * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: textbuffer FILE OUT\n");
        return 2;
    }
    std::setlocale(LC_ALL, "");
    vl::CSyntaxEditContextEx buffer;
    bool lost = false;
    std::string error;
    vl::LoadTextResult result = vl::LoadTextResult::Failed;
    const double processorBefore = ProcessorSeconds();
    const double load = Time("load", [&] {
        result = buffer.LoadText(argv[1], &lost, vl::LineEndingStyle::Unspecified,
                                 vl::DefaultCodePage(), &error);
        return vl::LoadedAsText(result);
    });
    if (!vl::LoadedAsText(result)) {
        std::fprintf(stderr, "textbuffer: cannot load %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const double loadProcessor = ProcessorSeconds() - processorBefore;
    std::printf("lines: %d\nload_s: %.3f\nload_cpu_s: %.3f\nload_peak_kb: %ld\n",
                buffer.LineCount(), load, loadProcessor, PeakKilobytes());
    Edit(buffer);
    const double save = Time("save", [&] {
        return buffer.SaveText(argv[2], /*direct=*/false, &error, vl::LineEndingStyle::Unspecified,
                               /*clearModified=*/true);
    });
    std::printf("save_s: %.3f\npeak_kb: %ld\n", save, PeakKilobytes());
    return 0;
}
