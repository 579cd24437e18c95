#include "syntax/SyntaxEditor.h"

namespace vl {

CSyntaxEditor::CSyntaxEditor() {
    // The line buffers attach the shared parsers; the editor serves the same objects, so that a
    // buffer's parser is found among the editor's (the language menu's check mark).
    ShareParsers(SharedSyntaxParsers());
}

}  // namespace vl
