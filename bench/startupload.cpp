// Times what every start reads, with junk in it: the settings loading of start-up over a settings
// file padded with MB megabytes of values no one reads, and reading a comparison file (as MRU.cmp
// is read) whose elements carry ATTRIBUTES attributes each. Prints the median of RUNS runs.
//
//     build/bin/startupload [RUNS [MB [ATTRIBUTES]]]
//
// Writes its files under $TMPDIR and removes them. Asserts nothing.

#include "BenchTiming.h"
#include "app/ComparisonFile.h"
#include "app/InstallDir.h"
#include "app/VarnaloftApp.h"
#include "platform/SettingsStore.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using vlbench::Clock;
using vlbench::Median;
using vlbench::Seconds;

// A settings file of about `megabytes` MB: sections of junk strings, and the real values (with
// the install folder a start finds, so that start-up has nothing to write).
std::string JunkSettings(int megabytes) {
    std::string text =
        "{\"Settings\": {\"MaxMRU\": 5}, \"InstallDir\": \"" + vl::RunningProgramFolder() + "\"";
    const std::string value(40, 'x');
    for (size_t section = 0; text.size() < static_cast<size_t>(megabytes) << 20; ++section) {
        text += ",\n\"Junk" + std::to_string(section) + "\": {";
        for (int key = 0; key < 20; ++key)
            text += (key ? ", \"k" : "\"k") + std::to_string(key) + "\": \"" + value + "\"";
        text += "}";
    }
    return text + "}\n";
}

std::string ManyAttributes(int count) {
    std::string junk;
    for (int i = 0; i < count; ++i)
        junk += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return "<Comparisons Version=\"1.0.3\">\n<Comparison Type=\"Text\"" + junk +
           ">\n<Objects><Object Path=\"/a\"" + junk +
           "/><Object Path=\"/b\"/></Objects>\n</Comparison>\n</Comparisons>\n";
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    const int megabytes = argc > 2 ? std::atoi(argv[2]) : 23;
    const int attributes = argc > 3 ? std::atoi(argv[3]) : 20000;
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/vlbench-startup-XXXXXX";
    if (!::mkdtemp(folder.data())) return 1;

    const std::string settings = JunkSettings(megabytes);
    std::vector<double> startUp;
    for (int run = 0; run < runs; ++run) {
        Write(folder + "/settings.json", settings);
        vl::CVarnaloftApp app(std::make_unique<vl::CSettingsStore>(folder));
        // No recent comparisons: the user's own MRU.cmp stays out of the figure.
        app.SetComparisonFileIO(
            [](const std::string&, vl::CComparisonFile::Requests&) { return true; },
            [](const std::string&, const vl::CComparisonFile::Requests&, size_t) { return true; });
        const Clock::time_point start = Clock::now();
        app.StartUp({"varnaloft"}, nullptr);
        startUp.push_back(Seconds(start));
    }
    std::printf("start-up settings loading, %zu MB file: %.3f s\n", settings.size() >> 20,
                Median(startUp));

    const std::string comparisons = folder + "/MRU.cmp";
    Write(comparisons, ManyAttributes(attributes));
    std::vector<double> reads;
    for (int run = 0; run < runs; ++run) {
        vl::CComparisonFile::Requests requests;
        const Clock::time_point start = Clock::now();
        if (!vl::CComparisonFile().Read(comparisons, requests)) {
            std::fprintf(stderr, "startupload: cannot read %s\n", comparisons.c_str());
            return 1;
        }
        reads.push_back(Seconds(start));
    }
    std::printf("comparison file, %d attributes per element: %.3f s\n", attributes, Median(reads));
    std::filesystem::remove_all(folder);
    return 0;
}
