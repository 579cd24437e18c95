#pragma once
// Reading the two sides of a folder comparison at once: listing a folder is mostly waiting on the
// system, and the two side trees share nothing, so the right side is read on a helper thread
// while the left side is read on the caller's. Comparing the contents of many files is waiting on
// the system too, and the helper takes a share of the rows.
//
//     RunBothSides([&] { left->ReadChildren(skip); }, [&] { right->ReadChildren(skip); });

#include <functional>

namespace vl {

// Runs both calls and returns when both have returned; an exception of either (an allocation
// failure) is thrown again here. `there` runs on a helper thread kept for the process, or here
// after `here` when the helper is busy for another caller.
void RunBothSides(const std::function<void()>& here, const std::function<void()>& there);

// For work that both calls take from one common store until it is empty: runs `here`, and
// `there` on the helper thread if the helper begins it before `here` returns; returns when both
// have returned. A helper that is late (a busy machine) or taken by another caller is not waited
// for: `there` then never runs, and `here` has done all the work.
void ShareWithHelper(const std::function<void()>& here, const std::function<void()>& there);

}  // namespace vl
