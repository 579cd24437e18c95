// Times reading 1,000,000-line text files line by line in each encoding kind against the
// standard tools doing comparable work on the same file: wc -l for text in the default code page,
// iconv for text that must be converted. Prints the median of RUNS runs and the ratio.
//
//     build/bin/textread [RUNS]
//
// Writes its files under $TMPDIR and removes them. Asserts nothing.

#include "BenchTiming.h"
#include "platform/TempFile.h"
#include "text/UniMemFile.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using vlbench::Clock;
using vlbench::Median;
using vlbench::Seconds;

// A line of words with two characters outside ASCII, 1,000,000 times, CR LF ended.
std::u32string SampleText() {
    std::u32string text;
    for (int i = 0; i < 1000000; ++i) {
        std::string ascii = "line " + std::to_string(i) + " of the sample with some words ";
        text.append(ascii.begin(), ascii.end());
        text += U"caf\u00E9 \u20AC\r\n";
    }
    return text;
}

std::string Encode(const std::u32string& text, const std::string& form) {
    std::string out;
    for (char32_t c : text) {
        if (form == "utf8") {
            if (c < 0x80)
                out.push_back(static_cast<char>(c));
            else if (c < 0x800)
                out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
            else
                out += {static_cast<char>(0xE0 | (c >> 12)),
                        static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                        static_cast<char>(0x80 | (c & 0x3F))};
        } else if (form == "utf16") {
            out += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        } else {  // cp1252: the sample's only characters above ASCII
            out.push_back(c == 0xE9 ? '\xE9' : c == 0x20AC ? '\x80' : static_cast<char>(c));
        }
    }
    return out;
}

double TimeReader(const std::string& path, int codePage) {
    const auto start = Clock::now();
    vl::UniMemFile file;
    if (!file.OpenRead(path)) return -1;
    if (!file.DetectSignature()) file.SetCodePageNumber(codePage);
    std::string text, ending;
    size_t lines = 0;
    while (file.ReadLine(text, ending))
        ++lines;
    const double seconds = Seconds(start);
    return lines == 1000000 ? seconds : -1;
}

double TimeCommand(const std::string& command) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C.UTF-8");
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::u32string sample = SampleText();
    struct Case {
        const char* name;
        std::string bytes;
        int codePage;
        std::string peer;
    };
    const Case cases[] = {
        {"UTF-8, no signature", Encode(sample, "utf8"), 0, "wc -l"},
        {"UTF-8 with signature", "\xEF\xBB\xBF" + Encode(sample, "utf8"), 0,
         "iconv -f UTF-8 -t UTF-8"},
        {"UTF-16LE", std::string("\xFF\xFE") + Encode(sample, "utf16"), 0,
         "iconv -f UTF-16 -t UTF-8"},
        {"code page 1252", Encode(sample, "cp1252"), 1252, "iconv -f CP1252 -t UTF-8"},
    };
    std::printf("%-22s %10s %10s %8s  peer\n", "file", "varnaloft", "peer", "ratio");
    for (const Case& c : cases) {
        const std::string path = vl::CreateTempFile("~VLbench");
        if (path.empty()) return 1;
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
            std::fclose(f);
        }
        std::vector<double> ours, peers;
        for (int i = 0; i < runs; ++i) {
            ours.push_back(TimeReader(path, c.codePage));
            peers.push_back(TimeCommand(c.peer + " '" + path + "' >/dev/null"));
        }
        const double a = Median(ours), b = Median(peers);
        std::printf("%-22s %9.3fs %9.3fs %8.2f  %s\n", c.name, a, b, b > 0 ? a / b : 0.0,
                    c.peer.c_str());
        std::remove(path.c_str());
    }
    return 0;
}
