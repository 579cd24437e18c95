#include "syntax/SyntaxEditor.h"

namespace vl {

CSyntaxEditor::CSyntaxEditor() : CSyntaxTextExport(static_cast<const CSyntaxColors&>(*this)) {
    // The line buffers attach the shared parsers; the editor serves the same objects, so that a
    // buffer's parser is found among the editor's (the language menu's check mark).
    ShareParsers(SharedSyntaxParsers());
}

}  // namespace vl
