#pragma once
// The window of a text comparison: the two panes, side by side or one over the other, each under
// its path bar, scrolling together when the settings say so, with room for a map at the right
// edge and a merging bar between the panes. The pane with the focus is the view that commands go
// to and the document's active pane.
//
// The window calls out through plain callbacks rather than signals, so that the map and merging
// bar (or a test) can follow it: onScrolled, onCaretMoved, onCompared and onChanged (anything the
// commands' states depend on).

#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "framework/StatusFields.h"
#include "textcompare/TextCompareColors.h"
#include "ui/DocumentFrame.h"

class QMenu;
class QSplitter;
class QVBoxLayout;

namespace vl {

class CGeneralOptions;
class CPathBar;
class CSettingsStore;
class CSyntaxEditOptions;
class CTextCompareDoc;
class CTextCompareOptions;
class CTextComparePane;
class CTextCompareMapView;
class CTextMergeToolBar;

class CTextCompareWindow : public CQtView, public CStatusFieldsSource {
public:
    CTextCompareWindow(CTextCompareDoc& document, const CSyntaxEditOptions& editor,
                       const CTextCompareOptions& options, const CGeneralOptions& general,
                       const CSettingsStore& settings);
    ~CTextCompareWindow() override;

    QWidget* Widget() override;
    CView* ActiveView() override;
    void OnUpdate(CView* sender, int hint) override;
    // The active pane's caret, with the file's line number, and how its side is stored.
    StatusFields CurrentStatusFields() const override;
    void SetStatusListener(std::function<void()> listener) override {
        m_fieldsListener = std::move(listener);
    }

    CTextComparePane& Pane(int side) const { return *m_panes[side]; }
    CPathBar& PathBar(int side) const { return *m_bars[side]; }
    CTextComparePane& ActivePane() const { return *m_panes[m_active]; }
    QSplitter& Splitter() const { return *m_splitter; }
    CTextCompareMapView& Map() const { return *m_map; }
    CTextMergeToolBar& MergeBar() const { return *m_mergeBar; }

    // The map goes to the right edge and the merging bar between the panes, its top level with
    // the panes' first row; either may be none. The window owns them from then on. The window
    // puts its own map and merging bar there, shown as the settings say.
    void SetSideWidgets(QWidget* map, QWidget* mergeBar);
    // The status text ("Diff: %d/%d") whenever it may have changed.
    void SetStatusHandler(std::function<void(const std::string&)> handler);
    // Fills the panes' context menus with the comparison's commands.
    void SetMenuBuilder(const std::function<void(QMenu&)>& builder);
    // The settings changed: layout, scrolling, fonts and colours again.
    void ApplySettings();

    std::function<void()> onScrolled;
    std::function<void()> onCaretMoved;
    std::function<void()> onCompared;
    std::function<void()> onChanged;

private:
    void BuildLayout();
    void AddBars();
    // The map and the merging bar draw what the comparison is now.
    void RefreshBars();
    void Activate(int side);
    void ConnectPane(int side);
    void UpdateBars();
    void UpdateStatus();
    void LoadPath(int side, const std::string& path);
    void Browse(int side);
    // Scrolls the other pane to this one's place.
    void FollowScroll(int side);

    CTextCompareDoc& m_document;
    const CSyntaxEditOptions& m_editor;
    const CTextCompareOptions& m_options;
    const CGeneralOptions& m_general;
    const CSettingsStore& m_settings;
    std::unique_ptr<QWidget> m_root;
    QSplitter* m_splitter = nullptr;
    QWidget* m_mergeSlot = nullptr;
    QVBoxLayout* m_mapSlot = nullptr;
    CTextComparePane* m_panes[2] = {};
    CPathBar* m_bars[2] = {};
    CTextCompareMapView* m_map = nullptr;
    CTextMergeToolBar* m_mergeBar = nullptr;
    CTextCompareColors m_colors;
    int m_active = 0;
    bool m_shown = false;
    bool m_following = false;
    std::function<void(const std::string&)> m_status;
    std::function<void()> m_fieldsListener;
};

}  // namespace vl
