/*
 * Maps display rows to real lines and back through blocks that are sorted by both firstRow and
 * firstReal, each block covering count consecutive rows with consecutive real lines. Rows between
 * blocks carry no real line. A RealPosition names such a row by the real line that follows it plus
 * its distance back from that line's row.
 */
#include "textcompare/RealityBlockList.h"

#include <algorithm>

namespace vl {

int CRealityBlockList::LastRealRow() const {
    if (m_blocks.empty()) return -1;
    return m_blocks.back().firstRow + m_blocks.back().count - 1;
}

int CRealityBlockList::BlockAtOrBeforeRow(int row) const {
    // The first block starting after row, minus one, is the block at or before row; -1 when row
    // precedes every block.
    const auto it = std::upper_bound(m_blocks.begin(), m_blocks.end(), row,
                                     [](int r, const RealityBlock& b) { return r < b.firstRow; });
    return static_cast<int>(it - m_blocks.begin()) - 1;
}

int CRealityBlockList::BlockOfRealLine(int realLine) const {
    const auto it =
        std::upper_bound(m_blocks.begin(), m_blocks.end(), realLine,
                         [](int real, const RealityBlock& b) { return real < b.firstReal; });
    const int index = static_cast<int>(it - m_blocks.begin()) - 1;
    if (index < 0) return -1;
    const RealityBlock& block = m_blocks[static_cast<size_t>(index)];
    // A real line past the end of its candidate block falls outside every block, so the result is
    // -1.
    return realLine < block.firstReal + block.count ? index : -1;
}

int CRealityBlockList::RealLineOfRow(int row) const {
    const int index = BlockAtOrBeforeRow(row);
    if (index >= 0) {
        const RealityBlock& block = m_blocks[static_cast<size_t>(index)];
        if (row < block.firstRow + block.count) return block.firstReal + (row - block.firstRow);
    }
    // Rows between blocks, or after the last, map to the next real line; with blocks {row 0, real
    // 0, count 3} and {row 5, real 3, count 2}, row 4 gives real 3.
    const size_t next = static_cast<size_t>(index + 1);
    return next < m_blocks.size() ? m_blocks[next].firstReal : m_realCount;
}

int CRealityBlockList::RowOfRealLine(int realLine) const {
    if (realLine < 0) return -1;
    if (realLine >= m_realCount) return m_rowCount;
    const int index = BlockOfRealLine(realLine);
    if (index < 0) return -1;
    const RealityBlock& block = m_blocks[static_cast<size_t>(index)];
    return block.firstRow + (realLine - block.firstReal);
}

RealPosition CRealityBlockList::PositionOfRow(int row) const {
    const int index = BlockAtOrBeforeRow(row);
    if (index >= 0) {
        const RealityBlock& block = m_blocks[static_cast<size_t>(index)];
        if (row < block.firstRow + block.count)
            return {block.firstReal + (row - block.firstRow), 0};
    }
    const size_t next = static_cast<size_t>(index + 1);
    if (next < m_blocks.size()) return {m_blocks[next].firstReal, m_blocks[next].firstRow - row};
    return {m_realCount, m_rowCount - row};
}

int CRealityBlockList::RowOfPosition(RealPosition position) const {
    if (position.realLine < 0) return -1;
    int row;
    int floor;  // the first row after the block before
    if (position.realLine >= m_realCount) {
        row = m_rowCount;
        floor = LastRealRow() + 1;
    } else {
        const int index = BlockOfRealLine(position.realLine);
        if (index < 0) return -1;
        const RealityBlock& block = m_blocks[static_cast<size_t>(index)];
        row = block.firstRow + (position.realLine - block.firstReal);
        // Only a block's first real line has rows before it in a gap, so other lines ignore the
        // offset.
        if (position.realLine != block.firstReal) return row;
        floor = index > 0 ? m_blocks[static_cast<size_t>(index - 1)].firstRow +
                                m_blocks[static_cast<size_t>(index - 1)].count
                          : 0;
    }
    // Negative offsets count as 0, and floor keeps the step back from entering the previous block.
    // {3, 1} returns row 4, and {3, 9} stops at row 3.
    return std::max(row - std::max(position.ghostOffset, 0), floor);
}

}  // namespace vl
