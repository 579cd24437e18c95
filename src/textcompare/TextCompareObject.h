#pragma once
// A side of a text comparison as the comparison sees it: the aligned side with ghost rows, which
// also hands the engine its comparable text and forgets a row's compare marks when the row is
// edited.

#include <cstdint>
#include <string>

#include "textcompare/GhostTextEditContext.h"
#include "textcompare/TextCompareInput.h"

namespace vl {

class CTextCompareObject : public CGhostTextEditContext {
public:
    explicit CTextCompareObject(bool trackChanges = true) : CGhostTextEditContext(trackChanges) {}

    // An edited row is no longer known to differ or to match.
    void RowChanged(int row) override;

    // The real lines as the engine compares them under the methods word.
    virtual CTextCompareInput ComparableText(uint32_t methods);
    // The row's text with its comments removed.
    virtual std::string LineTextWithoutComments(int row);
    // The row's text without its line ending; empty for a row that does not exist.
    virtual std::string LineText(int row) const;
};

}  // namespace vl
