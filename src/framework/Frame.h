#pragma once
// The window that holds a document's views. The user-interface services make one for every new
// document; the frame owns its views, and destroying it detaches them from the document.

#include <string>

#include "framework/Commands.h"

namespace vl {

class CView;

class CFrame : public CCommandTarget {
public:
    // Shows the frame; a frame is made hidden.
    virtual void Show(bool visible) = 0;
    // Brings the frame to the front and gives it the focus.
    virtual void Activate() = 0;
    // The view with the focus, or none.
    virtual CView* ActiveView() const = 0;
    // The document's title changed.
    virtual void SetTitle(const std::string& title) = 0;
};

}  // namespace vl
