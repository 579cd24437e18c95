#pragma once
// The process-wide editor object: the language parsers and the editor settings. The application
// makes one at start-up, loads its settings, and saves and destroys it at exit.

#include "syntax/SyntaxEditOptions.h"
#include "syntax/SyntaxParserFactory.h"

namespace vl {

class CSyntaxEditor : public CSyntaxParserFactory, public CSyntaxEditOptions {
public:
    // Serves the process's parsers; the settings start at their defaults until Load.
    CSyntaxEditor();
};

}  // namespace vl
