#pragma once
// Where the real lines of an aligned side stand among its rows. A side of a text comparison holds
// ghost rows (placeholders opposite lines that only the other side has) between its real lines;
// each maximal run of real rows is one block, and every mapping between rows and real lines goes
// through the blocks, so that a position can be kept as a real line that survives realignment.

#include <vector>

namespace vl {

struct RealityBlock {
    int firstReal = 0;  // real line index of the block's first row
    int firstRow = 0;
    int count = 0;
};

// A row as a real line and the number of ghost rows between it and that line (or the end): the
// form in which positions outlive a recomparison.
struct RealPosition {
    int realLine = 0;
    int ghostOffset = 0;
    friend bool operator==(const RealPosition&, const RealPosition&) = default;
};

class CRealityBlockList {
public:
    // One pass over the rows: a block for each run of rows that are not ghost rows.
    template <class IsGhost>
    void Rebuild(int rowCount, IsGhost isGhost) {
        m_blocks.clear();
        m_rowCount = rowCount;
        int real = 0;
        for (int row = 0; row < rowCount;) {
            if (isGhost(row)) {
                ++row;
                continue;
            }
            RealityBlock block{real, row, 0};
            while (row < rowCount && !isGhost(row)) {
                ++block.count;
                ++row;
            }
            real += block.count;
            m_blocks.push_back(block);
        }
        m_realCount = real;
    }

    const std::vector<RealityBlock>& Blocks() const { return m_blocks; }
    int RowCount() const { return m_rowCount; }
    int RealLineCount() const { return m_realCount; }
    int GhostRowCount() const { return m_rowCount - m_realCount; }
    // -1 when the side has no real row.
    int LastRealRow() const;

    // A ghost row between blocks gives the next block's first real line; a row after the last
    // block gives the number of real lines.
    int RealLineOfRow(int row) const;
    // A real line at or beyond the end gives the number of rows; -1 for a negative one.
    int RowOfRealLine(int realLine) const;
    RealPosition PositionOfRow(int row) const;
    // The row of the real line, moved back over ghost rows by the offset when the line starts a
    // block (or lies beyond the end), but never onto the last row of the block before.
    int RowOfPosition(RealPosition position) const;

private:
    // Index of the last block whose first row is at or before row; -1 when none.
    int BlockAtOrBeforeRow(int row) const;
    // Index of the block holding the real line; -1 when none.
    int BlockOfRealLine(int realLine) const;

    std::vector<RealityBlock> m_blocks;
    int m_rowCount = 0;
    int m_realCount = 0;
};

}  // namespace vl
