#pragma once
// The program-wide default filter sets in the settings store, one value per field under
// "Comparisons\Folder\Settings\DefaultFilters".

#include "folder/FileFilters.h"

namespace vl {

class CSettingsStore;

// Starts from SetDefaults; a missing or empty value leaves its field as it is, a size of 0 and a
// date that does not parse leave the bound unset.
void LoadDefaultFilters(const CSettingsStore& store, CFileFiltersEx& filters);
// Writes every field (an unset date as empty text) in one replace of the store; false when the
// store could not be written.
bool SaveDefaultFilters(CSettingsStore& store, const CFileFiltersEx& filters);

}  // namespace vl
