#pragma once
// A deletion of the text from start up to (not including) end.

#include "text/UpdateContext.h"

namespace vl {

class CDeleteContext : public CUpdateContext {
public:
    CDeleteContext(TextPosition start, TextPosition end) : start(start), end(end) {}
    void AdjustPosition(TextPosition& point) const override;

    TextPosition start;
    TextPosition end;
};

}  // namespace vl
