/*
 * A console document host whose save dialogs answer from a queue.
 */
#include "framework/ConsoleDocumentHost.h"

namespace vl {

// m_ui and m_fileWatcher are declared first, so both exist when m_watcher is built.
CConsoleDocumentHost::CConsoleDocumentHost() : m_watcher(m_fileWatcher, m_ui) {}

CConsoleDocumentHost::~CConsoleDocumentHost() = default;

std::string CConsoleDocumentHost::QueuedDialogs::SaveFileDialog(FileDialogRequest&) {
    if (saveAnswers.empty()) return {};
    std::string path = std::move(saveAnswers.front());
    saveAnswers.pop_front();
    return path;
}

}  // namespace vl
