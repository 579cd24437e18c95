#include "app/ProgramKinds.h"

#include "app/VarnaloftApp.h"
#include "syntax/SyntaxEditor.h"
#include "text/TextEditDoc.h"
#include "textcompare/TextCompareDoc.h"

namespace vl {

void RegisterProgramKinds(CDocManagerEx& manager, CDocumentHost& host, CVarnaloftApp& app) {
    // The editor's settings are there from the start-up step before the kinds.
    if (CSyntaxEditor* editor = app.Editor()) RegisterTextEditKind(manager, host, *editor);
    RegisterTextCompareKind(manager, host, app.TextOptions());
}

}  // namespace vl
