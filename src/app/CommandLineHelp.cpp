/*
 * Holds the fixed usage text of the command line and hands it out through one function. The text
 * is a single string literal built from adjacent pieces, so it costs nothing at run time and every
 * call returns the same pointer.
 */
#include "app/CommandLineHelp.h"

namespace vl {

// Returns a pointer to text with static storage: it stays valid for the whole run, and the caller
// must neither free nor change it.
const char* CommandLineHelpText() {
    // The lines describe the grammar CCommandLine reads and the exit statuses of the console path;
    // a change to the option words or their order rules there needs the matching change here, or
    // the help will advertise options the parser ignores.
    static constexpr const char kText[] =
        "Usage: varnaloft [OPTION]... [PATH1 [PATH2]]\n"
        "Compares two text files, two binary files or two folders, or opens one file.\n"
        "With a folder and a file, the file of the same name in that folder is compared.\n"
        "\n"
        "Options start with \"-\"; \"/\" also works when the word is one of those below.\n"
        "Words are case-sensitive. Put -t before -m and -f: they are read for the kind\n"
        "known at that point.\n"
        "  -?, -h, -help          show the command-line help\n"
        "  -c, -compare           compare the two paths\n"
        "  -e, -edit              open the first path in an editor\n"
        "  -ro, -readonly         open both sides read-only\n"
        "  -ro:1|2                open the first and/or the second side read-only\n"
        "  -t:text|binary|folder  kind of comparison (short: t, b, f)\n"
        "  -m:WORD|...            methods; text: ias isd ite ils its icc ieol ibl icm ire\n"
        "                         folder: lmt size attr ver crc bin txt type\n"
        "  -f:re=PATTERN          text: the pattern of lines to ignore (with -m:ire)\n"
        "  -f:ITEM|...            folder filters: ni= ne= fni= fne= dni= dne= (name patterns),\n"
        "                         tf= tt= (dates MM-DD-YYYY), si= sa= (sizes in bytes),\n"
        "                         ae= fae= dae= (attributes r h s a), te= (text;binary);\n"
        "                         a \"|\" inside a value is written \"\\|\"\n"
        "  -o:assf|isf|isfd       folder options: scan subfolders automatically, ignore\n"
        "                         subfolders, ignore subfolder differences\n"
        "  --headless             run without a window: the request is carried out on the\n"
        "                         console (also the way without a display)\n"
        "  --report OUT.html      write the HTML report of the text comparison of PATH1\n"
        "                         and PATH2 to OUT.html and exit: 0 identical, 1 different,\n"
        "                         2 trouble; with it:\n"
        "    --report-lines all|different|identical   rows to include (default all)\n"
        "    --no-line-numbers --no-syntax --no-inline   leave those out of the rows\n"
        "  --help                 print this help and exit\n"
        "  --version              print the version and exit\n"
        "\n"
        "On the console the program prints the settled request, and for each comparison\n"
        "it opened its difference sections as the classic diff commands (\"5,7c5,6\"),\n"
        "its status text and its result. Exit status 0 when the texts are the same (or\n"
        "differ only in what the methods ignore), 1 when they differ, 2 on trouble.\n"
        "\n"
        "Quote a value holding \"|\" so that the shell does not read it as a pipe:\n"
        "  varnaloft -t:folder \"-f:ni=*.c;*.h|ne=old*\" dirA dirB\n";
    // The compiler joins adjacent literals into one NUL-terminated array, so returning kText
    // yields the whole text at once.
    return kText;
}

}  // namespace vl
