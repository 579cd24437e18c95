#pragma once
// The commands of the editor documents (text and hex) and their fixed texts. Saving is the
// framework's kCommandFileSave.

#include <span>

#include "framework/Commands.h"

namespace vl {

enum TextEditCommandId : int {
    kCommandEditSaveAs = 0x8600,
    kCommandEditReload,
    kCommandEditReadOnly,
    kCommandEditLineEndings,
    kCommandEditCharacterEncoding,
    kCommandEditShowWhitespace,
    kCommandEditShowLineEndings,
    kCommandEditCompareTo,
    kCommandEditFileProperties,
    kCommandEditCopyFullPath,
    kCommandEditOpenContainingFolder,
    kCommandEditCloseAllButThis,
};

std::span<const CommandText> TextEditCommandTexts();

}  // namespace vl
