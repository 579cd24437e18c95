#pragma once
// Helpers of the byte buffer tests: a view that records what it is told, and the whole contents
// of a buffer as text.

#include <string>
#include <vector>

#include "binary/HexEditContext.h"
#include "binary/HexHints.h"

namespace vl {

class RecordingView : public CHexEditView {
public:
    struct Seen {
        char what;  // 'H' change or undo hint, 'U' undo hint, 'X' remove hint
        uint32_t kind = 0;
        int64_t count = 0;
        int64_t address = 0;
        int64_t value = 0;
        int undo = 0;
    };

    void OnHexUpdate(CHexEditView*, int, const CHexHintObject& hint) override {
        if (auto* h = dynamic_cast<const CHexHint*>(&hint))
            seen.push_back({'H', h->kind, h->count, h->address, h->value, h->undo});
        else if (auto* u = dynamic_cast<const CUndoHint*>(&hint))
            seen.push_back({'U', 0, 0, 0, u->value, 0});
        else if (auto* r = dynamic_cast<const CRemoveHint*>(&hint))
            seen.push_back({'X', 0, 0, 0, r->lastIndex, 0});
    }

    std::vector<Seen> seen;
};

inline std::string Contents(const CHexEditContext& context) {
    std::string bytes(static_cast<size_t>(context.GetLength()), '\0');
    const int64_t got = context.ReadBytes(reinterpret_cast<uint8_t*>(bytes.data()),
                                          context.GetLength(), 0);
    bytes.resize(static_cast<size_t>(got));
    return bytes;
}

inline const uint8_t* Bytes(const std::string& text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

}  // namespace vl
