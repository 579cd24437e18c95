#pragma once
// The bar above a comparison pane: the side's path (edited in place, Enter loads it), a browse
// button, the side's recent files, the read-only switch and the modified mark. It knows nothing
// of documents: the window gives it what to show and what to do.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QToolButton;

namespace vl {

class CPathBar : public QWidget {
    Q_OBJECT

public:
    explicit CPathBar(QWidget* parent = nullptr);

    void SetPath(const std::string& path);
    std::string Path() const;
    void SetRecent(const std::vector<std::string>& paths);
    void SetReadOnly(bool readOnly);
    void SetModified(bool modified);

    // Enter in the path, a recent file chosen, the browse button, the read-only switch.
    std::function<void(const std::string&)> onLoad;
    std::function<void()> onBrowse;
    std::function<void(bool)> onReadOnly;

    QLineEdit* PathEdit() const { return m_path; }
    QToolButton* RecentButton() const { return m_recent; }
    QToolButton* ReadOnlyButton() const { return m_readOnly; }
    QLabel* ModifiedMark() const { return m_modified; }

private:
    QLineEdit* m_path;
    QToolButton* m_browse;
    QToolButton* m_recent;
    QToolButton* m_readOnly;
    QLabel* m_modified;
};

}  // namespace vl
