#pragma once
// Stands in for the windows until the program has them: what the application would open is
// written to a stream instead. A text comparison is carried out and its difference sections are
// written one per line in the classic diff command form ("5,7c5,6", a trivial one with " t").

#include <cstdio>

#include "app/DocumentOpener.h"

namespace vl {

class CTextCompareParams;

class CConsoleOpener : public CDocumentOpener {
public:
    CConsoleOpener(std::FILE* out, std::FILE* err) : m_out(out), m_err(err) {}

    void ShowHelpTopic(const std::string& topic) override;
    void OpenComparison(const CCompareParams& request) override;
    void OpenFileForEditing(const std::string& path, int kindHint, bool readOnly) override;
    void NewTextFile() override;
    void NewBinaryFile() override;
    void OpenPath(const std::string& path) override;
    void OpenStartPage() override {}

    // 0 when nothing differed, 1 when a changed section was found, 2 on trouble (as diff).
    int ExitCode() const { return m_exitCode; }

protected:
    virtual void CompareTexts(const CTextCompareParams& request);
    // Whether every side with a path can be read; false with the system's reason for the first
    // that cannot. With skipFifos, FIFOs are not opened to find out.
    bool SidesReadable(const CCompareParams& request, bool skipFifos = false) const;

    std::FILE* m_out;
    std::FILE* m_err;
    int m_exitCode = 0;
};

class CTextCompareOptions;

// The console opener that opens text comparisons as the text comparison document, as the window
// will: the document loads, compares and aligns the sides, and its differences, its status text
// and its result are written.
class CHeadlessOpener : public CConsoleOpener {
public:
    CHeadlessOpener(std::FILE* out, std::FILE* err, CTextCompareOptions& options)
        : CConsoleOpener(out, err), m_options(options) {}

protected:
    void CompareTexts(const CTextCompareParams& request) override;

private:
    CTextCompareOptions& m_options;
};

}  // namespace vl
