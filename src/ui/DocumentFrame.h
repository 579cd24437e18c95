#pragma once
// The window of one document: a sub-window of the main window's document area, holding the
// document's view. Closing it runs the document's close questions through its kind; the kind
// then destroys the frame, which takes the sub-window with it.
//
// The text panes, hex views and folder trees arrive as views of their own; until a kind has
// one, a document is shown by CSummaryView (its request, result and title).

#include <QMdiSubWindow>
#include <QWidget>
#include <functional>
#include <memory>

#include "framework/Frame.h"
#include "framework/View.h"

class QLabel;
class QMdiArea;

namespace vl {

class CDocument;
class CDocumentFrame;

// A view that is a widget: what a frame shows.
class CQtView : public CView {
public:
    virtual QWidget* Widget() = 0;
    // The view that commands go to: a view made of several panes names the one with the focus.
    virtual CView* ActiveView() { return this; }
};

// Makes the view of a document, or none when the document is not of its kind.
using ViewFactory = std::function<std::unique_ptr<CQtView>(CDocument&)>;

// The plain view of a document whose kind has no view of its own yet.
class CSummaryView : public CQtView {
public:
    CSummaryView();
    ~CSummaryView() override;
    QWidget* Widget() override;
    void OnUpdate(CView* sender, int hint) override;

private:
    std::unique_ptr<QLabel> m_label;
};

// The sub-window; it hands its close to the frame.
class CDocumentWindow : public QMdiSubWindow {
public:
    explicit CDocumentWindow(CDocumentFrame& frame) : m_frame(&frame) {}
    CDocumentFrame* Frame() const { return m_frame; }
    void Detach() { m_frame = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CDocumentFrame* m_frame;
};

class CDocumentFrame : public CFrame {
public:
    CDocumentFrame(QMdiArea& area, CDocument& document, std::unique_ptr<CQtView> view);
    ~CDocumentFrame() override;

    void Show(bool visible) override;
    void Activate() override;
    CView* ActiveView() const override { return m_view->ActiveView(); }
    // The whole view: for a view of several panes, the one that holds them.
    CQtView& View() const { return *m_view; }
    void SetTitle(const std::string& title) override;
    // A command the document asks its frame for (a dialog the window shows for it).
    void AddCommand(int id, CommandHandler handler) { OnCommand(id, std::move(handler)); }

    CDocument& Document() const { return m_document; }
    CDocumentWindow* Window() const { return m_window; }
    // The user closes the window: the document's kind asks and closes it.
    void RequestClose();

private:
    QMdiArea& m_area;
    CDocument& m_document;
    std::unique_ptr<CQtView> m_view;
    CDocumentWindow* m_window;  // owned by the area until the frame goes
};

}  // namespace vl
