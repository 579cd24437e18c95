#pragma once
// "Compare F&iles...": two paths, each with a browse button and its side's recent files, the
// text methods the dialog offers, and "compare as binary". The request it makes is binary when
// that is asked or either file holds binary data, else a text request with the chosen methods.

#include <QDialog>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;

namespace vl {

class CCompareParams;
class CTextCompareOptions;
class CUIServices;
class CVarnaloftApp;

struct CompareFilesChoice {
    std::string paths[2];
    bool whitespaceDifferences = false;
    bool leadingWhitespace = false;
    bool trailingWhitespace = false;
    bool blankLines = false;
    bool ignoreCase = false;
    bool comments = false;
    bool lineEndings = false;
    bool binary = false;
};

// The boxes as the methods word shows them.
CompareFilesChoice ChoiceFromMethods(uint32_t methods);
// The request the choice makes; the file test decides binary for either path.
std::unique_ptr<CCompareParams> BuildCompareFilesRequest(const CompareFilesChoice& choice);

class CCompareFilesDialog : public QDialog {
    Q_OBJECT
public:
    CCompareFilesDialog(CTextCompareOptions& options, CUIServices& ui, QWidget* parent = nullptr);

    CompareFilesChoice Choice() const;
    QComboBox* PathBox(int side) const { return m_paths[side]; }
    QCheckBox* BinaryBox() const { return m_binary; }
    QCheckBox* WhitespaceDifferencesBox() const { return m_whitespaceDifferences; }

private:
    void UpdateEnabled();

    QComboBox* m_paths[2];
    QCheckBox* m_whitespaceDifferences;
    QCheckBox* m_leading;
    QCheckBox* m_trailing;
    QCheckBox* m_blankLines;
    QCheckBox* m_case;
    QCheckBox* m_comments;
    QCheckBox* m_lineEndings;
    QCheckBox* m_binary;
};

// Shows the dialog, with the first path filled in when one is given ("Compare To..." of an
// editor); the request, or none when cancelled.
std::unique_ptr<CCompareParams> RunCompareFilesDialog(QWidget* parent, CVarnaloftApp& app,
                                                      CUIServices& ui,
                                                      const std::string& firstPath = {});

}  // namespace vl
