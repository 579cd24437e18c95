#pragma once
// The document kinds the program has, registered in their order after the start page (folder
// comparison, binary comparison, binary editor, text editor, text comparison); the kinds not
// written yet stay unregistered and say so when asked for.

namespace vl {

class CDocManagerEx;
class CDocumentHost;
class CVarnaloftApp;

void RegisterProgramKinds(CDocManagerEx& manager, CDocumentHost& host, CVarnaloftApp& app);

}  // namespace vl
