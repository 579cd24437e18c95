#pragma once
// "Command Line": the command line that opens the active comparison, with the full program path
// or not and in abbreviated words or whole ones, to copy or to save as a shell script.

#include <QDialog>

#include "framework/CommandLineDialog.h"

class QCheckBox;
class QPlainTextEdit;

namespace vl {

class CCompareDocument;
class CUIServices;

class CCommandLineDialog : public QDialog {
    Q_OBJECT
public:
    CCommandLineDialog(const CCompareDocument& document, CUIServices& ui, QWidget* parent = nullptr);

    QString Text() const;
    QCheckBox* FullPathBox() const { return m_fullPath; }
    QCheckBox* AbbreviatedBox() const { return m_abbreviated; }
    // "&Save...": asks for a script's name and writes it; false when cancelled or not written.
    bool Save();
    void Copy();

private:
    void Rebuild();

    CCommandLineDlg m_logic;
    QPlainTextEdit* m_text;
    QCheckBox* m_fullPath;
    QCheckBox* m_abbreviated;
};

void RunCommandLineDialog(QWidget* parent, const CCompareDocument& document, CUIServices& ui);

}  // namespace vl
