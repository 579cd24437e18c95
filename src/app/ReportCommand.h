#pragma once
// The text comparison report from the command line, for scripts and CI:
//
//     varnaloft --report OUT.html [--report-lines all|different|identical] [--no-line-numbers]
//               [--no-syntax] [--no-inline] [TEXT OPTIONS] LEFT RIGHT
//
// The --report options are taken out of the arguments; the rest is settled by the program's
// command-line grammar, so -m:, -f:re= and -t: work as they do for a comparison. The comparison
// is opened as the text comparison document with the user's settings and colours, and its
// report is written as the report dialog writes it.

#include <string>
#include <vector>

namespace vl {

// -1 when the arguments (arguments[0] is the program) hold no --report option: they are then
// left as they are. Otherwise writes the report and returns the exit status: 0 when the files
// are identical, 1 when they differ, 2 on trouble (said on standard error).
int RunReportCommand(const std::vector<std::string>& arguments);

}  // namespace vl
