#pragma once
// An insertion of text from start to end (the end lies just behind the inserted text).

#include "text/UpdateContext.h"

namespace vl {

class CInsertContext : public CUpdateContext {
public:
    CInsertContext(TextPosition start, TextPosition end) : start(start), end(end) {}
    void AdjustPosition(TextPosition& point) const override;

    TextPosition start;
    TextPosition end;
};

}  // namespace vl
