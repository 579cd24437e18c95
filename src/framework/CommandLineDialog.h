#pragma once
// The logic of the "Command Line" dialog: the command line that opens the active comparison,
// rebuilt whenever "&Full Path" or "&Abbreviated" changes, put on the clipboard or saved as a
// shell script. The window draws it; tests drive it with the fake services.
//
//     CCommandLineDlg dialog(document);
//     dialog.SetFullPath(true);
//     show(dialog.Text());
//     dialog.Save();   // asks for the script's name

#include <string>

namespace vl {

class CCompareDocument;

class CCommandLineDlg {
public:
    static constexpr const char* kTitle = "Command Line";
    static constexpr const char* kPrompt = "C&ommand line scripts for the active comparison:";
    static constexpr const char* kFullPathLabel = "&Full Path";
    static constexpr const char* kAbbreviatedLabel = "&Abbreviated";
    static constexpr const char* kCopyLabel = "&Copy";
    static constexpr const char* kSaveLabel = "&Save...";

    explicit CCommandLineDlg(const CCompareDocument& document);

    bool FullPath() const { return m_fullPath; }
    bool Abbreviated() const { return m_abbreviated; }
    void SetFullPath(bool on);
    void SetAbbreviated(bool on);
    const std::string& Text() const { return m_text; }

    // Puts the text on the clipboard.
    void Copy();
    // Asks for a script file and writes the text to it; when it cannot be created, says so with
    // the chosen path. False when cancelled or not written.
    bool Save();

private:
    void Rebuild();

    const CCompareDocument& m_document;
    bool m_fullPath = false;
    bool m_abbreviated = true;
    std::string m_text;
};

}  // namespace vl
