#pragma once
// The texts a byte buffer shows when its file cannot be opened, written or saved. Where the user
// sees a message box, "\n" breaks its lines.

#include <string>

#include "platform/FileReplace.h"

namespace vl {

// Not an errno value: the contents could not be read whole while they were written (the file was
// shortened or failed behind our back).
constexpr int kErrorContentsUnreadable = 0x10001;

inline constexpr const char kReasonDirectory[] = "\nis a directory";
inline constexpr const char kReasonSpecialFile[] = "\nis a special file";

// What follows the path when a file cannot be opened for viewing or editing.
std::string OpenFailureReason(int error, const std::string& path);
// The message of a file that could be opened for reading only.
std::string FormatReadOnlyOpen(const std::string& path);
// "File \"path\"" and why it could not be created or opened for writing.
std::string FormatCreateFailure(const std::string& path, int error);
// "Error writing file" and why.
std::string FormatWriteFailure(int error);
// Why the saved contents could not take the target's place.
std::string FormatReplaceFailure(const ReplaceOutcome& outcome, const std::string& temp,
                                 const std::string& path, const std::string& backup);

}  // namespace vl
