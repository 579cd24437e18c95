#pragma once
// The process-wide editor object: the language parsers, the editor settings and the HTML
// exporter. The application makes one at start-up, loads its settings, and saves and destroys
// it at exit (which also removes the export preview file).

#include "syntax/SyntaxEditOptions.h"
#include "syntax/SyntaxParserFactory.h"
#include "syntax/SyntaxTextExport.h"

namespace vl {

class CSyntaxEditor : public CSyntaxParserFactory,
                      public CSyntaxEditOptions,
                      public CSyntaxTextExport {
public:
    // Serves the process's parsers; the settings start at their defaults until Load.
    CSyntaxEditor();
};

}  // namespace vl
