// vl-textdiff against GNU diff -H on many generated text pairs: for each option set, the changed
// sections must be diff's change commands. Trivial sections (" t") are left out, because diff
// drops changes that are entirely ignorable. Set VL_TEXTDIFF_SOAK to a number to run that many
// times more pairs, and VL_TEXTDIFF_SEED to draw other pairs.

#include "VlTextDiffProgram.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Outcome {
    std::string commands;  // lines that start with a digit, without trivial ones
    int status = -1;
};

// Runs the program without a shell (a shell per run would double the cost of the test).
// Returns status -1 when it could not be started.
Outcome RunProgram(const std::vector<std::string>& args) {
    Outcome outcome;
    int fds[2];
    if (pipe(fds) != 0) return outcome;
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t child = -1;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        output.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return outcome;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    size_t from = 0;
    for (size_t end; (end = output.find('\n', from)) != std::string::npos; from = end + 1) {
        const std::string line = output.substr(from, end - from);
        const bool command = !line.empty() && line[0] >= '0' && line[0] <= '9';
        const bool trivial = line.size() > 2 && line.compare(line.size() - 2, 2, " t") == 0;
        if (command && !trivial) outcome.commands += line + "\n";
    }
    return outcome;
}

struct OptionSet {
    std::vector<std::string> args;  // as both programs take them
    bool blankUnderSpaces;  // -B with -b or -w: diff also counts whitespace-only lines as blank
};

const OptionSet kOptionSets[] = {
    {{}, false},
    {{"-E"}, false},
    {{"-b"}, false},
    {{"-w"}, false},
    {{"-i"}, false},
    {{"-B"}, false},
    {{"-E", "-i"}, false},
    {{"-b", "-i"}, false},
    {{"-w", "-i", "-B"}, true},
    {{"-b", "-B"}, true},
    {{"-E", "-B"}, false},
    {{"-I", "^#"}, false},
    {{"-I", "x$"}, false},
    {{"-I", "a.*b"}, false},
    {{"-B", "-I", "[0-9]"}, false},
    {{"-i", "-I", "o*x"}, false},
    {{"-w", "-E"}, false},
    {{"-b", "-I", "^#"}, false},
    {{"-w", "-i", "-I", "a.*b"}, false},
    {{"-E", "-i", "-B", "-I", "x$"}, false},
};

// The large pairs have neither blank nor whitespace-only lines.
const OptionSet kLargeOptionSets[] = {
    {{}, false},
    {{"-b", "-i"}, false},
    {{"-w", "-I", "^s"}, false},
};

// Lines that meet each other under some options and not under others.
const std::vector<std::string> kPool = {
    "int a;",
    "int  a;",
    "int a; ",
    "\tint a;",
    "    int a;",
    "        int a;",
    "INT A;",
    "Int a;",
    "x = 1;",
    "x=1;",
    " x = 1;",
    "x = 1;\t",
    "\tx\t=\t1;",
    "    \tx = 1;",
    "}",
    "{",
    "",
    "#include",
    "# note",
    "return x;",
    "RETURN X;",
    "a b",
    "ab",
    "a\tb",
    "a  b",
    "foo",
    "Foo",
    "box",
    "ox",
    "end 1",
    "end2",
    "a\rb",
    "x\r",
    "tab\there",
    "tab     here",
};
const std::vector<std::string> kSpaceOnly = {" ", "\t", "  \t "};

class CTextPairs {
public:
    explicit CTextPairs(unsigned seed) : m_random(seed) {}

    // Both sides from a shared pool of lines, so that there are real matches, then edited.
    void Make(bool spaceOnlyLines, std::string& left, std::string& right) {
        std::vector<std::string> pool = kPool;
        if (spaceOnlyLines) pool.insert(pool.end(), kSpaceOnly.begin(), kSpaceOnly.end());
        std::shuffle(pool.begin(), pool.end(), m_random);
        pool.resize(Pick(3, pool.size()));
        const size_t sizes[] = {0, 1, 4, 12, 40, 150};
        const size_t length = sizes[Pick(0, 5)];
        std::vector<std::string> a = Lines(pool, length), b = a;
        for (size_t edits = Pick(0, length / 2 + 1); edits > 0; --edits)
            Edit(pool, b);
        if (Pick(0, 9) == 0) b = Lines(pool, Pick(0, length));
        left = Text(a);
        right = Text(b);
    }

    enum class Large { kUnrelated, kDenseChanges, kFrequentAmongUnique };

    // Large and unlike enough that the search stops early: the too-expensive split for unrelated
    // texts, and the big-snake split for long equal runs between frequent small changes. Lines
    // frequent on both sides among lines found on one side only exercise the rules for
    // discarding lines. Some lines differ from others only in case or whitespace.
    void MakeLarge(Large kind, std::string& left, std::string& right) {
        std::vector<std::string> a, b;
        if (kind == Large::kFrequentAmongUnique) {
            for (std::vector<std::string>* side : {&a, &b}) {
                size_t density = 1;
                for (int i = 0; i < 6000; ++i) {
                    if (i % 200 == 0) density = Pick(1, 12);
                    const bool frequent = Pick(0, 12) < density;
                    side->push_back(frequent ? "}" : (side == &a ? "a" : "b") + std::to_string(i));
                    if (Pick(0, 30) == 0) side->push_back("s" + std::to_string(i / 50));
                }
            }
        } else {
            for (int i = 0; i < 6000; ++i)
                a.push_back(PoolLine());
        }
        if (kind == Large::kUnrelated) {
            for (int i = 0; i < 6000; ++i)
                b.push_back(PoolLine());
        } else if (kind == Large::kDenseChanges) {
            // Two or three lines of every forty replaced by lines found elsewhere, so that none
            // is discarded and the search costs some hundreds of steps.
            for (size_t i = 0; i < a.size(); ++i) {
                if (i % 40 == 0 && Pick(0, 1) == 0) continue;
                b.push_back(i % 40 < 3 ? PoolLine() : a[i]);
            }
        }
        left = Text(a);
        right = Text(b);
    }

    size_t Pick(size_t low, size_t high) {
        return std::uniform_int_distribution<size_t>(low, high)(m_random);
    }

private:
    // One of some hundreds of lines, now and then in another case or spacing.
    std::string PoolLine() {
        std::string line = "l" + std::to_string(Pick(0, 400));
        switch (Pick(0, 11)) {
            case 0:
                line[0] = 'L';
                break;
            case 1:
                line += ' ';
                break;
            case 2:
                line.insert(1, " ");
                break;
            default:
                break;
        }
        return line;
    }

    std::vector<std::string> Lines(const std::vector<std::string>& pool, size_t count) {
        std::vector<std::string> lines;
        for (size_t i = 0; i < count; ++i)
            lines.push_back(pool[Pick(0, pool.size() - 1)]);
        return lines;
    }

    void Edit(const std::vector<std::string>& pool, std::vector<std::string>& lines) {
        const std::string& line = pool[Pick(0, pool.size() - 1)];
        const size_t at = Pick(0, lines.size());
        switch (Pick(0, 2)) {
            case 0:
                if (at < lines.size()) lines.erase(lines.begin() + static_cast<long>(at));
                break;
            case 1:
                lines.insert(lines.begin() + static_cast<long>(at), line);
                break;
            default:
                if (at < lines.size()) lines[at] = line;
                break;
        }
    }

    // Sometimes without the final line feed.
    std::string Text(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        if (!text.empty() && Pick(0, 4) == 0) text.pop_back();
        return text;
    }

    std::mt19937 m_random;
};

class TextDiffAgainstDiff : public testing::Test {
protected:
    void SetUp() override {
        if (std::system("diff --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no GNU diff";
        m_program = vltest::VlTextDiffPath();
    }

    void Check(const std::string& left, const std::string& right, const OptionSet& options) {
        vltest::WriteFile(m_dir / "left", left);
        vltest::WriteFile(m_dir / "right", right);
        std::vector<std::string> diff = {"diff", "-H"}, ours = {m_program};
        for (std::vector<std::string>* args : {&diff, &ours}) {
            args->insert(args->end(), options.args.begin(), options.args.end());
            args->push_back(m_dir / "left");
            args->push_back(m_dir / "right");
        }
        const Outcome expected = RunProgram(diff);
        const Outcome actual = RunProgram(ours);
        ASSERT_EQ(actual.commands, expected.commands)
            << "options: " << testing::PrintToString(options.args) << "\nleft:\n"
            << left << "\nright:\n"
            << right;
        ASSERT_EQ(actual.status, expected.status) << testing::PrintToString(options.args);
    }

    static unsigned Seed(unsigned fallback) {
        const char* seed = std::getenv("VL_TEXTDIFF_SEED");
        return seed && *seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : fallback;
    }

    static int Rounds() {
        const char* soak = std::getenv("VL_TEXTDIFF_SOAK");
        return soak && std::atoi(soak) > 0 ? std::atoi(soak) : 1;
    }

    vltest::TempDir m_dir;
    std::string m_program;
};

TEST_F(TextDiffAgainstDiff, SmallPairsUnderEveryOptionSet) {
    CTextPairs pairs(Seed(20261212));
    for (int round = 0; round < 12 * Rounds(); ++round) {
        for (const OptionSet& options : kOptionSets) {
            std::string left, right;
            pairs.Make(!options.blankUnderSpaces, left, right);
            Check(left, right, options);
        }
    }
}

TEST_F(TextDiffAgainstDiff, LargeUnlikePairs) {
    CTextPairs pairs(Seed(7));
    for (int round = 0; round < Rounds(); ++round) {
        for (auto kind : {CTextPairs::Large::kUnrelated, CTextPairs::Large::kDenseChanges,
                          CTextPairs::Large::kFrequentAmongUnique}) {
            std::string left, right;
            pairs.MakeLarge(kind, left, right);
            for (const OptionSet& options : kLargeOptionSets)
                Check(left, right, options);
        }
    }
}

}  // namespace
