#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kSqlWords[] = {
    "select", "where", "insert", "into", "update", "from", "in", "order", "by", "and", "or", "not",
    "union", "distinct", "join", "all", "group",
};
static_assert(std::size(kSqlWords) == 17);
// clang-format on

constexpr std::string_view kSqlTypes[] = {"CHAR", "VARCHAR", "INTEGER", "REAL", "DOUBLE",
                                          "MEMO", "BYTE",    "WORD",    "DATE", "TIME"};

}  // namespace

CSyntaxParserSql::CSyntaxParserSql() {
    id = 24;
    name = "SQL";
    extensions = "sql";
    blockCommentOpen = "/*";
    blockCommentClose = "*/";
    lineComment = "//";
    m_rules.lineComments[0] = {"--"};
    m_rules.lineComments[1] = {"//"};
    m_rules.blockOpen = "/*";
    m_rules.blockClose = "*/";
    m_rules.quotes = "'\"";
    m_rules.escape = 0;
    // A quote inside a string is written twice, as in 'it''s'.
    m_rules.doubledQuotes = true;
    SetTable(0, kSqlWords, /*caseSensitive=*/false);
    SetTable(1, kSqlTypes, false);
}

}  // namespace vl
