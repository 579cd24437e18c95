#pragma once
// What File Properties shows of a file, gathered once in words for every user interface.

#include <string>

#include "framework/UIServices.h"

namespace vl {

// The rows for the path: "Path", "Type", "Size", "Modified", "Accessed", "Changed", "Created"
// (where the file system keeps it), "Permissions", "Owner", "Group". False with the errno value
// when the file's status cannot be read.
bool ReadFileProperties(const std::string& path, FilePropertiesRequest* request, int* error);

}  // namespace vl
