/*
 * Turns a command-line record into readable text, one "name: value" line per field, in a fixed
 * order. The small CLines builder appends the lines. Enums are shown as their number with a word,
 * bit masks in hexadecimal, and time bounds in seconds with their local date. The filter set is
 * spelled out field by field under "file." and "folder." prefixes.
 */
#include "app/CommandOptions.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace vl {
namespace {

// Unknown values give "?" rather than failing, so a record holding a number outside the enum still
// prints.
const char* CommandName(int32_t command) {
    switch (command) {
        case CCommandOptions::kNone: return "none";
        case CCommandOptions::kOpen: return "open";
        case CCommandOptions::kHelp: return "help";
        case CCommandOptions::kCompare: return "compare";
        case CCommandOptions::kEdit: return "edit";
    }
    return "?";
}

const char* KindName(int32_t kind) {
    switch (kind) {
        case CCommandOptions::kAutomatic: return "automatic";
        case CCommandOptions::kText: return "text";
        case CCommandOptions::kBinary: return "binary";
        case CCommandOptions::kFolder: return "folder";
    }
    return "?";
}

// The output order is simply the order of the calls, so FormatCommandOptions alone fixes the
// layout a reader of the report sees.
class CLines {
public:
    void Add(const char* name, const std::string& value) {
        m_text += name;
        m_text += ": ";
        m_text += value;
        m_text += '\n';
    }
    void AddNumber(const char* name, int64_t value) { Add(name, std::to_string(value)); }
    // 16 bytes fit the widest value: "0x" plus eight hex digits and the terminator take 11; 26
    // prints as 0x1a.
    void AddHex(const char* name, uint32_t value) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "0x%" PRIx32, value);
        Add(name, buffer);
    }
    // Command 3 prints as "3 (compare)".
    void AddNamed(const char* name, int32_t value, const char* word) {
        Add(name, std::to_string(value) + " (" + word + ")");
    }
    // Seconds, with the local date they stand for when a bound is set.
    void AddTime(const char* name, int64_t seconds) {
        std::string value = std::to_string(seconds);
        std::time_t time = static_cast<std::time_t>(seconds);
        std::tm local{};
        char date[32];
        // Zero means no bound and stays a bare number; if the local time cannot be found or
        // formatted, the seconds also stand alone.
        if (seconds != 0 && localtime_r(&time, &local) &&
            std::strftime(date, sizeof date, "%m-%d-%Y", &local) > 0)
            value += std::string(" (") + date + ")";
        Add(name, value);
    }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// The same filter object is passed as both name and time filter, since it binds to both base
// references; the prefix turns "include" into "file.include".
void AddNameAndTime(CLines& lines, const char* prefix, const CNameFilter& name,
                    const CTimeFilter& time) {
    std::string p = prefix;
    lines.Add((p + "include").c_str(), name.include);
    lines.Add((p + "exclude").c_str(), name.exclude);
    lines.AddNumber((p + "matchCase").c_str(), name.matchCase);
    lines.AddTime((p + "timeFrom").c_str(), time.timeFrom);
    lines.AddTime((p + "timeTo").c_str(), time.timeTo);
}

// Only file filters carry size and type bounds; the folder side ends with its attribute mask.
void AddFilters(CLines& lines, const CFileFiltersEx& filters) {
    const CFileFilters& file = filters.file;
    AddNameAndTime(lines, "file.", file, file);
    lines.Add("file.sizeMin", std::to_string(file.sizeMin));
    lines.Add("file.sizeMax", std::to_string(file.sizeMax));
    lines.AddHex("file.attributeExclude", file.attributeExclude);
    lines.AddHex("file.typeExclude", file.typeExclude);
    const CFolderFilters& folder = filters.folder;
    AddNameAndTime(lines, "folder.", folder, folder);
    lines.AddHex("folder.attributeExclude", folder.attributeExclude);
}

}  // namespace

std::string FormatCommandOptions(const CCommandOptions& options) {
    CLines lines;
    lines.AddNamed("command", options.command, CommandName(options.command));
    lines.AddNamed("kind", options.kind, KindName(options.kind));
    lines.Add("path1", options.paths[0]);
    lines.Add("path2", options.paths[1]);
    lines.AddNumber("readOnly1", options.readOnly[0]);
    lines.AddNumber("readOnly2", options.readOnly[1]);
    lines.AddNumber("pathCount", options.pathCount);
    lines.AddHex("textMethod", options.textMethod);
    lines.AddHex("folderMethod", options.folderMethod);
    lines.AddHex("folderOptions", options.folderOptions);
    lines.Add("pattern", options.pattern);
    AddFilters(lines, options.filters);
    return lines.Text();
}

}  // namespace vl
