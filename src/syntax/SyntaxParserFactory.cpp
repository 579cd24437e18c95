#include "syntax/SyntaxParserFactory.h"

#include <new>

#include "platform/Wildcard.h"
#include "syntax/SyntaxChars.h"
#include "syntax/SyntaxParserCpp.h"
#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

template <typename T>
std::shared_ptr<const CSyntaxParser> Make() {
    return std::make_shared<const T>();
}

// In id order.
using Maker = std::shared_ptr<const CSyntaxParser> (*)();
constexpr Maker kMakers[] = {
    Make<CSyntaxParserPlain>,  Make<CSyntaxParserAsp>,     Make<CSyntaxParserBasic>,
    Make<CSyntaxParserBatch>,  Make<CSyntaxParserCpp>,     Make<CSyntaxParserCsharp>,
    Make<CSyntaxParserDcl>,    Make<CSyntaxParserFortran>, Make<CSyntaxParserHtml>,
    Make<CSyntaxParserIni>,    Make<CSyntaxParserIs>,      Make<CSyntaxParserIss>,
    Make<CSyntaxParserJava>,   Make<CSyntaxParserLisp>,    Make<CSyntaxParserNsis>,
    Make<CSyntaxParserPascal>, Make<CSyntaxParserPerl>,    Make<CSyntaxParserPhp>,
    Make<CSyntaxParserPython>, Make<CSyntaxParserRexx>,    Make<CSyntaxParserRsrc>,
    Make<CSyntaxParserSgml>,   Make<CSyntaxParserSh>,      Make<CSyntaxParserSiod>,
    Make<CSyntaxParserSql>,    Make<CSyntaxParserTcl>,     Make<CSyntaxParserTex>,
    Make<CSyntaxParserXml>,
};

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && syntax::IsBlank(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && syntax::IsBlank(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool ListMatches(std::string_view list, std::string_view extension) {
    while (true) {
        const size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        if (IsWellFormedWildcard(item) && MatchWildcard(item, extension)) return true;
        if (comma == std::string_view::npos) return false;
        list.remove_prefix(comma + 1);
    }
}

}  // namespace

CSyntaxParserFactory::CSyntaxParserFactory() = default;
CSyntaxParserFactory::~CSyntaxParserFactory() = default;

int CSyntaxParserFactory::CreateParsers() {
    if (!m_parsers.empty()) return ParserCount();
    for (const Maker make : kMakers) {
        // A parser that cannot be made is left out; the others still serve.
        try {
            m_parsers.push_back(make());
        } catch (const std::bad_alloc&) {
        }
    }
    BuildFilters();
    return ParserCount();
}

int CSyntaxParserFactory::ShareParsers(const CSyntaxParserFactory& other) {
    if (&other == this) return ParserCount();
    m_parsers = other.m_parsers;
    BuildFilters();
    return ParserCount();
}

const CSyntaxParser* CSyntaxParserFactory::ParserAt(int index) const {
    if (index < 0 || index >= ParserCount()) return nullptr;
    return m_parsers[static_cast<size_t>(index)].get();
}

const CSyntaxParser& CSyntaxParserFactory::ParserForExtension(std::string_view extension) const {
    static const CSyntaxParserPlain fallback;
    std::string_view trimmed = Trimmed(extension);
    while (!trimmed.empty() && trimmed.front() == '.')
        trimmed.remove_prefix(1);
    std::string lower(trimmed);
    for (char& c : lower)
        c = syntax::LowerAscii(c);
    for (const auto& parser : m_parsers)
        if (!lower.empty() && ListMatches(parser->extensions, lower)) return *parser;
    if (m_parsers.empty()) return fallback;
    return *m_parsers.front();
}

const CSyntaxParser& CSyntaxParserFactory::ParserForPath(std::string_view path) const {
    const size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return ParserForExtension(dot == std::string_view::npos ? std::string_view()
                                                            : name.substr(dot + 1));
}

void CSyntaxParserFactory::BuildFilters() {
    m_filterText.clear();
    m_allExtensions.clear();
    m_filterEntries = 0;
    for (const auto& parser : m_parsers) {
        if (parser->extensions.empty()) continue;
        std::string patterns = "*.";
        for (const char c : parser->extensions)
            patterns += c == ',' ? std::string(";*.") : std::string(1, c);
        m_filterText += parser->name + " Files (" + patterns + ")|" + patterns + "|";
        m_allExtensions += patterns + ";";
        ++m_filterEntries;
    }
    if (!m_allExtensions.empty()) m_allExtensions.pop_back();
}

std::string CSyntaxParserFactory::FilterText(bool allEntries) const {
    if (!allEntries) return m_filterText;
    return "All Supported Text Files|" + m_allExtensions + "|" + m_filterText +
           "All Files (*.*)|*.*||";
}

SyntaxMenu CSyntaxParserFactory::LanguageMenu(int baseCommand) const {
    SyntaxMenu menu;
    menu.enabled = ParserCount() > 1;
    menu.items.push_back(SyntaxMenuItem{0, std::string(), /*separator=*/true});
    for (int i = 1; i < ParserCount(); ++i)
        menu.items.push_back(
            SyntaxMenuItem{baseCommand + i, m_parsers[static_cast<size_t>(i)]->name, false});
    return menu;
}

const CSyntaxParserFactory& SharedSyntaxParsers() {
    struct Shared : CSyntaxParserFactory {
        Shared() { CreateParsers(); }
    };
    static const Shared shared;
    return shared;
}

}  // namespace vl
