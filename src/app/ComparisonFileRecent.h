#pragma once
// The recent comparisons live in the comparison file "MRU.cmp": these give the recent list its
// read and write functions.
//
//     app.SetComparisonFileIO(RecentComparisonsReader(app.FolderOptionsEx()),
//                             RecentComparisonsWriter());

#include "app/RecentComparisonList.h"

namespace vl {

class CFolderCompareOptionsEx;

// New folder requests take their options from the defaults as they stand when the file is read,
// so the defaults must outlive the reader.
CRecentComparisonList::Reader RecentComparisonsReader(const CFolderCompareOptionsEx& defaults);
// Makes the file's folder when it is missing, then writes at most maxCount requests.
CRecentComparisonList::Writer RecentComparisonsWriter();

}  // namespace vl
