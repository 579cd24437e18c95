#pragma once
// Reads the program's arguments into a settled command-line record.
//
//     CCommandLine line;
//     line.ParseArguments({"varnaloft", "-t:text", "a.txt", "b.txt"}, CCommandLineDefaults{});
//     // line.command == kCompare, line.kind == kText
//
// Options start with "-" (or "--"); "/" starts an option only when the word after it belongs to
// the grammar, since absolute paths start with "/" too. Unknown options, unknown kinds and paths
// past the second are ignored; `ignored` lists them so that the caller can say so.

#include <string>
#include <vector>

#include "app/CommandOptions.h"

namespace vl {

class CCommandLine : public CCommandOptions {
public:
    // arguments[0] is the program's name. With no argument after it nothing at all happens;
    // otherwise every argument is read in order and then the defaults fill what the options left
    // alone.
    void ParseArguments(const std::vector<std::string>& arguments,
                        const CCommandLineDefaults& defaults);
    // text is an option without its leading "-" or "/", or a path. The last argument settles
    // the request.
    void ParseArgument(const std::string& text, bool isOption, bool isLast);
    // Keeps the first two paths; later ones are ignored.
    void AddPath(const std::string& text);
    void ParseOption(const std::string& text);

    // What the arguments held that the grammar ignored, in order.
    struct Ignored {
        enum class Kind { UnknownOption, SurplusPath };
        Kind kind;
        // The argument as given by ParseArguments; the option without its leading "-", "--" or
        // "/" when ParseOption is called directly.
        std::string text;
    };
    std::vector<Ignored> ignored;
    // Decides command, kind and final paths from what the arguments said and what the paths are.
    void SettleRequest();

private:
    void ParseReadOnly(const std::string& value);
    // False when the value names no kind.
    bool ParseType(const std::string& value);
    void ParseMethod(const std::string& value);
    void ParseFilter(const std::string& value);
    void ParseFolderOptions(const std::string& value);
    void ApplyDefaults(const CCommandLineDefaults& defaults);
    void SettleTwoPaths();
    void SettleOnePath();
    // Appends the other side's name to each side that is a folder, the first side first.
    void ExtendFolderPaths();
};

// Whether the path's last component ends in ".cmp", in any case: a comparison file.
bool HasComparisonFileExtension(const std::string& path);

}  // namespace vl
