#pragma once
// The command line's help: what "varnaloft --help" prints and "&Command Line Help" shows.

namespace vl {

const char* CommandLineHelpText();

}  // namespace vl
