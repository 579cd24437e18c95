/*
 * User-interface services without a display. Messages and file properties print to the error
 * stream, and frames do nothing. Posted calls, timers and idle calls are held until RunModalLoop
 * runs them one at a time. Programs are started with posix_spawnp and left running.
 */
#include "framework/ConsoleUIServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include "framework/Frame.h"

extern char** environ;

namespace vl {

namespace {

// A frame without a window: the document has no views, and nothing is shown.
class CConsoleFrame : public CFrame {
public:
    void Show(bool) override {}
    void Activate() override {}
    CView* ActiveView() const override { return nullptr; }
    void SetTitle(const std::string&) override {}
};

}  // namespace

CConsoleUIServices::CConsoleUIServices(std::FILE* err) : m_err(err) {}

MessageAnswer CConsoleUIServices::MessageBox(const std::string& text, MessageButtons buttons,
                                             MessageIcon) {
    std::fprintf(m_err, "varnaloft: %s\n", text.c_str());
    return FirstAnswer(buttons);
}

void CConsoleUIServices::ShowFileProperties(const FilePropertiesRequest& request) {
    std::fprintf(m_err, "%s\n", FilePropertiesText(request).c_str());
}

TimerId CConsoleUIServices::StartTimer(int milliseconds, std::function<void()> call) {
    // The counter is incremented before use, so the first timer gets 1 and 0 is never handed out.
    m_timers[++m_lastTimer] =
        Timer{Clock::now() + std::chrono::milliseconds(milliseconds), std::move(call)};
    return m_lastTimer;
}

void CConsoleUIServices::CallWhenIdle(std::function<void()> call) {
    m_idle.push_back(std::move(call));
}

bool CConsoleUIServices::RunDueTimer() {
    auto next = m_timers.end();
    // Linear search for the earliest due time; among equal times the strict comparison keeps the
    // lowest id, because the map is in id order.
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
        if (next == m_timers.end() || it->second.due < next->second.due) next = it;
    if (next == m_timers.end() || next->second.due > Clock::now()) return false;
    // The call is taken out and its entry erased before it runs, so it may start or cancel timers
    // without touching an erased entry.
    std::function<void()> call = std::move(next->second.call);
    m_timers.erase(next);
    call();
    return true;
}

bool CConsoleUIServices::RunOnce() {
    // At most one thing runs per call: a posted call first, else one due timer, else one idle
    // call.
    if (m_queue.RunOne() || RunDueTimer()) return true;
    if (m_idle.empty()) return false;
    std::function<void()> idle = std::move(m_idle.front());
    m_idle.pop_front();
    idle();
    return true;
}

void CConsoleUIServices::RunModalLoop(const std::function<bool()>& done) {
    while (!done()) {
        if (RunOnce()) continue;
        // Nothing to run: wait for a post, or for the next timer.
        auto wake = Clock::now() + std::chrono::seconds(1);
        for (const auto& [id, timer] : m_timers)
            if (timer.due < wake) wake = timer.due;
        m_queue.WaitUntil(wake);
    }
}

std::unique_ptr<CFrame> CConsoleUIServices::CreateFrame(CDocument&) {
    return std::make_unique<CConsoleFrame>();
}

bool CConsoleUIServices::OpenWithSystemHandler(const std::string& path) {
    return StartProgram("xdg-open", {path});
}

bool CConsoleUIServices::StartProgram(const std::string& program,
                                      const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // argv holds the program name first and ends with a null pointer, as posix_spawnp requires.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // Not waited for: the program runs on its own. Reaped when it has already ended, so that a
    // long session does not gather finished children.
    ::waitpid(-1, nullptr, WNOHANG);
    return true;
}

}  // namespace vl
