#pragma once
// The application's documents when the program runs without a display: requests open through
// the same machinery as in the window, with the console's services (messages go to standard
// error, every question takes its default answer), and at the end each comparison still open
// writes what it found to standard output. The exit status is diff's: 0 when everything opened
// was identical (or differed only in what its methods ignore), 1 when something differed, 2 when
// something could not be opened or compared.
//
//     CVarnaloftApp app;
//     CHeadlessDocuments documents(app, stdout, stderr);
//     app.StartUp({program}, &documents);
//     app.Dispatch(line);
//     const int status = documents.Finish();   // reports, then closes every document
//     app.ShutDown();

#include <cstdio>
#include <string>

#include "app/AppDocuments.h"
#include "framework/ConsoleUIServices.h"

namespace vl {

class CCompareDocument;
class CVarnaloftApp;

namespace detail {

// The console's services, counting the error messages they pass on: an error said is trouble,
// whatever was opened after it.
class CCountingConsoleUI : public CConsoleUIServices {
public:
    using CConsoleUIServices::CConsoleUIServices;
    MessageAnswer MessageBox(const std::string& text, MessageButtons buttons,
                             MessageIcon icon) override;
    int Errors() const { return m_errors; }

private:
    int m_errors = 0;
};

// Made before the application's documents, which are given its services.
struct HeadlessUIHolder {
    explicit HeadlessUIHolder(std::FILE* err) : headlessUI(err) {}
    CCountingConsoleUI headlessUI;
};

}  // namespace detail

class CHeadlessDocuments : private detail::HeadlessUIHolder, public CAppDocuments {
public:
    // The kinds the program has are registered at start-up; out and err are where the
    // comparisons' findings and the messages go.
    CHeadlessDocuments(CVarnaloftApp& app, std::FILE* out, std::FILE* err);
    ~CHeadlessDocuments() override;

    // A side or file that cannot be read is named with the system's reason before any document
    // is asked to open it, whatever its kind.
    void OpenComparison(const CCompareParams& request) override;
    void OpenFileForEditing(const std::string& path, int kindHint, bool readOnly) override;
    void OpenPath(const std::string& path) override;
    void ShowHelpTopic(const std::string& topic) override;
    // Nothing to show without a display.
    void OpenStartPage() override {}

    // Writes what each comparison of the comparisons bar found, in its order, and closes every
    // document without asking. The exit status.
    int Finish();

private:
    // False, with the reason said, when a path that exists cannot be read.
    bool Readable(const std::string& path, bool skipFifo);
    // The status this comparison adds: 2 when it could not compare, 1 when it differs.
    int Report(const CCompareDocument& document);

    std::FILE* m_out;
    std::FILE* m_err;
    bool m_trouble = false;
};

}  // namespace vl
