#pragma once
// The small find bar under a pane: the text to find with the recent searches, match case, whole
// word, and next and previous. Enter finds the next match, Shift+Enter the previous, Escape
// closes the bar and gives the focus back to the pane.

#include <QKeySequence>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;

namespace vl {

class CTextPaneFindBar : public QWidget {
    Q_OBJECT

public:
    explicit CTextPaneFindBar(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const;
    void SetMatchCase(bool on);
    void SetWholeWord(bool on);
    void FocusText();
    // Runs the search as the buttons do.
    void Request(bool backwards);
    // Hides the bar; the pane takes the focus back.
    void Close();

signals:
    void findRequested(const QString& text, bool matchCase, bool wholeWord, bool backwards);
    void closed();

protected:
    // Keys the bar's fields leave alone stop here: they must never reach the pane as text.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddShortcut(const QKeySequence& keys, const std::function<void()>& action);

    QComboBox* m_text;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
};

}  // namespace vl
