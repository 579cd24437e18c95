#pragma once
// "Comparison Properties" of a text comparison: a sheet of three pages (the two paths with
// their recent files and Browse, the encoding each side is saved in, and the comparison
// methods with the pattern). OK applies what changed through the document: a new path reloads
// both sides, new methods compare again, a new encoding is the one the side is saved in.
//
//     if (ShowTextComparePropertiesDialog(this, document, app.TextOptions(), ui)) ...

#include <QDialog>
#include <string>
#include <vector>

#include "platform/CodePages.h"

class QComboBox;
class QTabWidget;

namespace vl {

class CTextCompareDoc;
class CTextCompareOptions;
class CTextMethodsBox;
class CUIServices;

class CTextComparePropertiesDialog : public QDialog {
    Q_OBJECT
public:
    enum Page : int { kPathsPage = 0, kEncodingsPage, kMethodsPage };

    CTextComparePropertiesDialog(CTextCompareDoc& document, CTextCompareOptions& options,
                                 CUIServices& ui, QWidget* parent = nullptr);

    // Checks the paths and applies the sheet; false (after saying why, or when the user kept
    // unsaved edits by cancelling the save question) leaves the sheet open.
    bool Apply();
    void accept() override;

    QTabWidget* Pages() const { return m_pages; }
    QComboBox* PathBox(int side) const { return m_paths[side]; }
    QComboBox* EncodingBox(int side) const { return m_encodings[side]; }
    CTextMethodsBox* Methods() const { return m_methods; }

private:
    QWidget* PathsPage();
    QWidget* EncodingsPage();
    std::string TypedPath(int side) const;

    CTextCompareDoc& m_document;
    CTextCompareOptions& m_options;
    CUIServices& m_ui;
    std::vector<CodePageInfo> m_codePages;
    int m_shownEncoding[2] = {-1, -1};
    QTabWidget* m_pages;
    QComboBox* m_paths[2];
    QComboBox* m_encodings[2];
    CTextMethodsBox* m_methods;
};

// Shows the sheet at the page; true when OK applied it.
bool ShowTextComparePropertiesDialog(
    QWidget* parent, CTextCompareDoc& document, CTextCompareOptions& options, CUIServices& ui,
    CTextComparePropertiesDialog::Page page = CTextComparePropertiesDialog::kPathsPage);

}  // namespace vl
