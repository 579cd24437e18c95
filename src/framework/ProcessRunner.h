#pragma once
// Runs a processing dialog behind the window that shows it. The window of a processing dialog
// needs the dialog when it is made, so a command cannot be handed a window ready made: it is
// handed a runner, which makes the window the program draws (the desktop's modal window, a
// fake in tests) around the dialog and runs it.
//
//     CProcessDialog dialog(ui, job, kProcessingTitle, kProcessingText, CProcessDialog::kStyleProgress);
//     const int result = runner.Run(dialog);

namespace vl {

class CProcessDialog;

class CProcessRunner {
public:
    virtual ~CProcessRunner() = default;
    // Shows the dialog's window, runs its job and returns the job's result once the window has
    // closed.
    virtual int Run(CProcessDialog& dialog) = 0;
};

}  // namespace vl
