#pragma once
// Describes one change of a text buffer to its views, so that each view can move its own cursor,
// selection and anchors past the change.

#include "text/TextPosition.h"

namespace vl {

class CUpdateContext {
public:
    virtual ~CUpdateContext() = default;
    // Moves a point of a view so that it stays on the same text after the change. A change that
    // carries no positions (a whole buffer replaced) leaves the point alone.
    virtual void AdjustPosition(TextPosition& point) const;
};

}  // namespace vl
