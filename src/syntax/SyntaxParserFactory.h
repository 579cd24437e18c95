#pragma once
// The table of language parsers, in id order (plain text first), the choice of a parser from a
// file's extension, the file-dialog filter text and the language menu.
//
//     CSyntaxParserFactory factory;
//     factory.CreateParsers();
//     const CSyntaxParser& parser = factory.ParserForExtension(" .CPP ");   // C/C++

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/SyntaxParser.h"

namespace vl {

// One entry of the language menu; the view turns these into menu items.
struct SyntaxMenuItem {
    int command = 0;  // base + parser index; 0 for the separator
    std::string text;
    bool separator = false;
};

struct SyntaxMenu {
    bool enabled = false;  // false when there is no language besides plain text
    std::vector<SyntaxMenuItem> items;
};

class CSyntaxParserFactory {
public:
    CSyntaxParserFactory();
    virtual ~CSyntaxParserFactory();
    CSyntaxParserFactory(const CSyntaxParserFactory&) = delete;
    CSyntaxParserFactory& operator=(const CSyntaxParserFactory&) = delete;

    // Makes the parsers in id order and builds the filter texts; returns their number. A second
    // call changes nothing.
    int CreateParsers();
    // Serves the parsers of `other` instead of making a set of its own, so that every language
    // has one parser object in the process; returns their number.
    int ShareParsers(const CSyntaxParserFactory& other);
    int ParserCount() const { return static_cast<int>(m_parsers.size()); }
    // The parser of that index, or none outside 0..count-1.
    const CSyntaxParser* ParserAt(int index) const;
    // The parser for a file extension ("cpp", ".cpp", " CPP "): the first whose extension
    // patterns match it, plain text when none does. Never fails.
    const CSyntaxParser& ParserForExtension(std::string_view extension) const;
    // The same for a path: its extension is the part of its file name after the last dot.
    const CSyntaxParser& ParserForPath(std::string_view path) const;

    // "C/C++ Files (*.c;*.cc)|*.c;*.cc|..." for every language with extensions; with
    // `allEntries` framed by "All Supported Text Files|...|" and "All Files (*.*)|*.*||".
    std::string FilterText(bool allEntries = true) const;
    // Every language's patterns joined by ";".
    const std::string& AllExtensions() const { return m_allExtensions; }
    // Index, in the full filter text, of the "All Files (*.*)" entry: where the text editor's
    // open and save dialogs start.
    int AllFilesFilterIndex() const { return m_filterEntries + 1; }

    // A separator, then one entry per parser from index 1 on, command base + index.
    SyntaxMenu LanguageMenu(int baseCommand) const;

private:
    void BuildFilters();

    std::vector<std::shared_ptr<const CSyntaxParser>> m_parsers;
    std::string m_filterText;
    std::string m_allExtensions;
    int m_filterEntries = 0;
};

// The parsers every buffer shares, made on first use. Parsers hold no state, so one read-only set
// serves the whole process (the line buffers' language registry).
const CSyntaxParserFactory& SharedSyntaxParsers();

}  // namespace vl
