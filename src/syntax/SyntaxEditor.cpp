#include "syntax/SyntaxEditor.h"

namespace vl {

CSyntaxEditor::CSyntaxEditor() {
    CreateParsers();
}

}  // namespace vl
