/*
 * Declares one parser class per language. Five of them (Asp, Html, Php, Sgml and Xml) build on
 * CSyntaxMarkupParser, and the rest build on CSyntaxRuleParser. Most declare only a constructor,
 * which does all the set-up. A few also override virtual hooks: ClassifyWord to give a scanned
 * word a colour, LineStart, which takes the line state by reference, RulesFor to pick a rule set
 * by state, and QuoteLikeEnd.
 */
#pragma once
// The language parsers besides plain text and C/C++. Each sets its definition (name, extensions,
// comment delimiters shown to the user) and the lexical rules of its language; the comment
// delimiters of the definition are what the user sees, the rules decide what is a comment.

#include <cstdint>
#include <string_view>

#include "syntax/SyntaxMarkupParser.h"
#include "syntax/SyntaxRuleParser.h"

namespace vl {

class CSyntaxParserAsp : public CSyntaxMarkupParser {
public:
    CSyntaxParserAsp();
};

class CSyntaxParserBasic : public CSyntaxRuleParser {
public:
    CSyntaxParserBasic();
};

class CSyntaxParserBatch : public CSyntaxRuleParser {
public:
    CSyntaxParserBatch();

protected:
    // As the Tex override in this document shows, ClassifyWord receives the active rules, the
    // word, the line and the word's end offset, and returns a colour value.
    int ClassifyWord(const ScanRules& rules, std::string_view word, std::string_view line,
                     size_t end) const override;
    // state is passed by non-const reference so the override can change the caller's state; the
    // size_t result is a position in line.
    size_t LineStart(uint32_t& state, std::string_view line, size_t first,
                     SyntaxBlocks* blocks) const override;
};

class CSyntaxParserCsharp : public CSyntaxRuleParser {
public:
    CSyntaxParserCsharp();
};

class CSyntaxParserDcl : public CSyntaxRuleParser {
public:
    CSyntaxParserDcl();
};

class CSyntaxParserFortran : public CSyntaxRuleParser {
public:
    CSyntaxParserFortran();

protected:
    size_t LineStart(uint32_t& state, std::string_view line, size_t first,
                     SyntaxBlocks* blocks) const override;
};

class CSyntaxParserHtml : public CSyntaxMarkupParser {
public:
    CSyntaxParserHtml();
};

class CSyntaxParserIni : public CSyntaxRuleParser {
public:
    CSyntaxParserIni();

protected:
    size_t LineStart(uint32_t& state, std::string_view line, size_t first,
                     SyntaxBlocks* blocks) const override;
};

// InnoSetup scripts: setup sections, and a [Code] section written in Pascal.
class CSyntaxParserIs : public CSyntaxRuleParser {
public:
    // kCodeSection reuses the base's kLanguageState value, and Perl's kPod has the same value;
    // each one names a state within its own parser.
    enum : uint32_t { kCodeSection = kLanguageState };
    CSyntaxParserIs();

protected:
    // This is the only class here that overrides RulesFor, which maps a state to a rule set, and
    // the only one holding a second ScanRules.
    const ScanRules& RulesFor(uint32_t state) const override;
    size_t LineStart(uint32_t& state, std::string_view line, size_t first,
                     SyntaxBlocks* blocks) const override;

private:
    // A second rule set beside the inherited m_rules, for the Pascal [Code] section named above.
    ScanRules m_codeRules;
};

// InstallShield scripts.
class CSyntaxParserIss : public CSyntaxRuleParser {
public:
    CSyntaxParserIss();
};

class CSyntaxParserJava : public CSyntaxRuleParser {
public:
    CSyntaxParserJava();
};

class CSyntaxParserLisp : public CSyntaxRuleParser {
public:
    CSyntaxParserLisp();
};

class CSyntaxParserNsis : public CSyntaxRuleParser {
public:
    CSyntaxParserNsis();
};

class CSyntaxParserPascal : public CSyntaxRuleParser {
public:
    CSyntaxParserPascal();
};

class CSyntaxParserPerl : public CSyntaxRuleParser {
public:
    enum : uint32_t { kPod = kLanguageState };
    CSyntaxParserPerl();

protected:
    // QuoteLikeEnd takes the line, the word's start and an index, and returns a position; Perl is
    // the only class here that overrides it.
    size_t QuoteLikeEnd(std::string_view line, size_t word, size_t i) const override;
    size_t LineStart(uint32_t& state, std::string_view line, size_t first,
                     SyntaxBlocks* blocks) const override;
};

class CSyntaxParserPhp : public CSyntaxMarkupParser {
public:
    CSyntaxParserPhp();
};

class CSyntaxParserPython : public CSyntaxRuleParser {
public:
    CSyntaxParserPython();
};

class CSyntaxParserRexx : public CSyntaxRuleParser {
public:
    CSyntaxParserRexx();
};

// Resource scripts (.rc).
class CSyntaxParserRsrc : public CSyntaxRuleParser {
public:
    CSyntaxParserRsrc();
};

class CSyntaxParserSgml : public CSyntaxMarkupParser {
public:
    CSyntaxParserSgml();
};

class CSyntaxParserSh : public CSyntaxRuleParser {
public:
    CSyntaxParserSh();
};

class CSyntaxParserSiod : public CSyntaxRuleParser {
public:
    CSyntaxParserSiod();
};

class CSyntaxParserSql : public CSyntaxRuleParser {
public:
    CSyntaxParserSql();
};

class CSyntaxParserTcl : public CSyntaxRuleParser {
public:
    CSyntaxParserTcl();
};

class CSyntaxParserTex : public CSyntaxRuleParser {
public:
    CSyntaxParserTex();

protected:
    int ClassifyWord(const ScanRules& rules, std::string_view word, std::string_view line,
                     size_t end) const override;
};

class CSyntaxParserXml : public CSyntaxMarkupParser {
public:
    CSyntaxParserXml();
};

}  // namespace vl
