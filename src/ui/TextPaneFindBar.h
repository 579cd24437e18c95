#pragma once
// The small find bar under a pane: the text to find with the recent searches, match case, whole
// word, and next and previous. Enter finds the next match, Shift+Enter the previous, Escape
// closes the bar and gives the focus back to the pane.

#include <QKeySequence>
#include <QWidget>
#include <functional>

#include "platform/SettingsRecentList.h"

class QCheckBox;
class QComboBox;

namespace vl {

class CTextPaneFindBar : public QWidget {
    Q_OBJECT

public:
    explicit CTextPaneFindBar(QWidget* parent = nullptr);

    // The recent searches to offer and add to, shared with other bars (none: the bar's own).
    void SetRecentList(CSettingsRecentList* list);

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
    CSettingsRecentList& Recent() { return m_recent ? *m_recent : m_ownRecent; }
    // The list's entries in the text field's drop-down, keeping what is typed.
    void FillRecent();

    QComboBox* m_text;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWord;
    CSettingsRecentList* m_recent = nullptr;
    CSettingsRecentList m_ownRecent{kRecentEditorFind};
};

}  // namespace vl
