#pragma once
// A document host for programs that open documents without the application: the console's
// services (with file dialogs that answer from a queue), no file watching, no comparison files.
// The developer tools and the benchmarks drive documents through it.
//
//     vl::CConsoleDocumentHost host;
//     host.saveAnswers.push_back("/tmp/out.txt");  // what "Save As" will be told

#include <deque>
#include <string>

#include "framework/ConsoleUIServices.h"
#include "framework/DocumentHost.h"
#include "framework/DocumentWatcher.h"
#include "platform/FileWatcher.h"

namespace vl {

class CConsoleDocumentHost : public CDocumentHost {
public:
    CConsoleDocumentHost();
    ~CConsoleDocumentHost() override;

    CUIServices& UI() override { return m_ui; }
    CDocumentWatcher& Watcher() override { return m_watcher; }
    bool LongTitle() const override { return false; }
    bool FileWatch() const override { return false; }
    bool WriteComparisonFile(const std::string&, const CCompareParams&) override { return false; }

    // The answers of the save dialogs, taken from the front; none is a cancelled dialog.
    std::deque<std::string>& SaveAnswers() { return m_ui.saveAnswers; }

private:
    class QueuedDialogs : public CConsoleUIServices {
    public:
        QueuedDialogs() : CConsoleUIServices(stderr) {}
        std::string SaveFileDialog(FileDialogRequest&) override;
        std::deque<std::string> saveAnswers;
    };

    QueuedDialogs m_ui;
    CFileWatcher m_fileWatcher;
    CDocumentWatcher m_watcher;
};

}  // namespace vl
