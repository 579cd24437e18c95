#pragma once
// What the application asks of the windowing side when it starts: open comparisons, files, the
// start page and help. The desktop program implements it with its documents and windows; tests
// record the calls.

#include <string>

namespace vl {

class CCompareParams;

class CDocumentOpener {
public:
    // Kind hints of OpenFileForEditing.
    enum KindHint { kAutomatic = 0, kText = 1, kBinary = 2 };

    virtual ~CDocumentOpener() = default;

    // Shows a page of the bundled help ("command_line.html").
    virtual void ShowHelpTopic(const std::string& topic) = 0;
    // Activates the document that shows an equal request, or opens a new one.
    virtual void OpenComparison(const CCompareParams& request) = 0;
    virtual void OpenFileForEditing(const std::string& path, int kindHint, bool readOnly) = 0;
    virtual void NewTextFile() = 0;
    virtual void NewBinaryFile() = 0;
    // A comparison file opens all its comparisons; any other file opens in an editor.
    virtual void OpenPath(const std::string& path) = 0;
    virtual void OpenStartPage() = 0;
    // Every window runs the automatic recomparison it has been holding back since an edit.
    virtual void RunPendingRecomparisons() {}

    // Start-up steps of the windowing side, called in this order between reading the settings
    // and reading the recent comparisons; a side without windows has nothing to do.
    // Registers the document kinds: start page, folder comparison, binary comparison, binary
    // editor, text editor, text comparison.
    virtual void RegisterDocumentKinds() {}
    // False ends start-up: the program has no window to run in.
    virtual bool CreateMainWindow() { return true; }
    // Makes the program the handler of comparison files (".cmp"), so that opening one reaches
    // OpenPath.
    virtual void RegisterComparisonFileType() {}
    // Last step of start-up, after the command line was acted on: shows the main window
    // maximised.
    virtual void ShowMainWindow() {}
};

}  // namespace vl
