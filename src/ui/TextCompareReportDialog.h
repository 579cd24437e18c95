#pragma once
// "Text Comparison Report": the title, which lines to include, line numbers, syntax colours and
// inline differences; "&Preview" opens the page in the browser, "&Save..." writes it to a file,
// "&Copy" puts it on the clipboard, each behind the processing window. The choices are the
// report settings of the program's text comparer, kept until the program ends.
//
//     ShowTextCompareReportDialog(this, document, app.TextComparer(), ui);

#include <QDialog>

#include "textcompare/TextCompareReportDlg.h"
#include "ui/ProcessWindow.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vl {

class CTextCompareReportDialog : public QDialog {
    Q_OBJECT
public:
    CTextCompareReportDialog(CTextComparer& comparer, const CTextCompareDoc& document,
                             CUIServices& ui, QWidget* parent = nullptr);

    QComboBox* TitleBox() const { return m_title; }
    QComboBox* IncludeBox() const { return m_include; }
    QCheckBox* LineNumbersBox() const { return m_lineNumbers; }
    QCheckBox* SyntaxBox() const { return m_syntax; }
    QCheckBox* InlineBox() const { return m_inline; }

    bool Preview();
    bool Save();
    bool Copy();

private:
    // The controls' values into the logic's, before a button's job.
    void TakeValues();

    CQtProcessWindow m_window;
    CTextCompareReportDlg m_logic;
    QComboBox* m_title;
    QComboBox* m_include;
    QCheckBox* m_lineNumbers;
    QCheckBox* m_syntax;
    QCheckBox* m_inline;
};

void ShowTextCompareReportDialog(QWidget* parent, const CTextCompareDoc& document,
                                 CTextComparer& comparer, CUIServices& ui);

}  // namespace vl
