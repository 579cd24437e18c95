/*
 * Checks every language parser of the parser factory one line at a time: each table row gives the
 * start state, the line, the expected colour letters with one letter per byte, and the state
 * carried into the next line. A second group finds each language by a file extension, checks that
 * a typical line shows comment, string and keyword colours, and that every extension a parser
 * lists leads back to that same parser. As the rows show, c marks comments, s strings, k, t and u
 * keyword tables, n numbers, o operators, p directives, labels and sections, f functions, and '.'
 * plain text.
 */
#include <gtest/gtest.h>

#include <string>

#include "SyntaxTestPaint.h"
#include "syntax/SyntaxParserFactory.h"

namespace {

// One row: language is the id passed to ParserAt, state the bits carried in from the line before,
// colours one letter per byte of line, and next the state expected after the line.
struct LanguageCase {
    const char* name;
    int language;  // parser id
    uint32_t state;
    const char* line;
    const char* colours;
    uint32_t next;
};

// Lets gtest print just the case name when a row fails, instead of a dump of the struct's bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

// The function-local static builds the factory once on first use and shares it with every test
// here; CreateParsers runs on each call.
const vl::CSyntaxParserFactory& Factory() {
    static vl::CSyntaxParserFactory factory;
    factory.CreateParsers();
    return factory;
}

class LanguageLineTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageLineTest, ColoursAndNextState) {
    const LanguageCase& c = GetParam();
    // ParserAt yields null for an id the factory does not hold, and the assertion stops the row
    // before that pointer is used.
    const vl::CSyntaxParser* parser = Factory().ParserAt(c.language);
    ASSERT_NE(parser, nullptr);
    uint32_t next = 0;
    EXPECT_EQ(vltest::Paint(*parser, c.state, c.line, &next), c.colours) << c.line;
    EXPECT_EQ(next, c.next);
    // Parsing without a block array must reach the same next state as painting, so the state
    // carried between lines never depends on colouring.
    EXPECT_EQ(parser->ParseLine(c.state, c.line, nullptr), c.next);
}

// kLanguageBit marks a parser's own multi-line state, such as an open HTML comment, Perl POD or
// the Inno Setup code section; an HTML tag left open at line end uses twice its value.
constexpr uint32_t kLanguageBit = 0x1000;

// Other state bits recur across languages: 0x4 carries an open block comment (Lisp, Pascal), 0x2 a
// continued directive, 0x10 a Python string joined by a backslash, 0x20 a C# verbatim string or
// script template, 0x80 a Python triple quote. Case rules differ: Basic leaves "dim" plain because
// its keywords match case, while SQL colours SELECT in any case. "//" starts a comment in C-like
// languages but is an operator in Python and REXX, and Perl's $# and a / between variables open
// nothing.
const LanguageCase kCases[] = {
    {"PlainColoursNothing", 0, 0, "int x; // c", "-----------", 0},

    {"AspScriptAndTag", 1, 0, "<% Dim x ' c %><p>", "ppokkko.occccppoko", 0},
    {"AspRemStartsScript", 1, 0, "<b><% Rem x %>", "okoppoccccccpp", 0},

    {"BasicCommentAndDoubledQuote", 2, 0, "Dim s = \"a\"\"b\" ' note", "kkko.ooossssssocccccc", 0},
    {"BasicIsCaseSensitive", 2, 0, "dim x", "...o.", 0},
    {"BasicRem", 2, 0, "Rem hello", "ccccccccc", 0},
    {"BasicRemAfterColon", 2, 0, "x = 1: Rem c", ".ooonooccccc", 0},

    {"BatchEchoOff", 3, 0, "@ECHO OFF", "kkkkkokkk", 0},
    {"BatchRem", 3, 0, "rem note", "cccccccc", 0},
    {"BatchLabel", 3, 0, ":label", "pppppp", 0},
    {"BatchExternalWithExe", 3, 0, "xcopy.exe a b", "ttttttttto.o.", 0},
    {"BatchFunction", 3, 0, "@abs", "uuuu", 0},
    {"BatchRemAfterAmpersand", 3, 0, "cd x & rem y", "kko.oooccccc", 0},
    {"BatchEscapedAmpersand", 3, 0, "echo ^& rem y", "kkkkooookkko.", 0},

    {"CsharpDirective", 5, 0, "#region X", "ppppppppp", 0},
    {"CsharpKeywords", 5, 0, "public class A { } // c", "kkkkkkokkkkko.ooooocccc", 0},
    {"CsharpVerbatimEndsAtBackslashQuote", 5, 0, "@\"C:\\d\\\" // c", "ssssssssocccc", 0},
    {"CsharpVerbatimSpansLines", 5, 0, "x = @\"a \"\"q\"\"", ".ooosssssssss", 0x20},
    {"CsharpVerbatimEnds", 5, 0x20, "b\"; // d", "ssoocccc", 0},

    {"DclTables", 6, 0, "ok_cancel; label = x;", "tttttttttoouuuuuooo.o", 0},

    {"FortranColumnOneComment", 7, 0, "C comment", "ccccccccc", 0},
    {"FortranCallIsCode", 7, 0, "call foo(x) ! hi", "kkkkofffo.oocccc", 0},
    {"FortranAssignmentIsCode", 7, 0, "c = 1 ! c", ".ooonoccc", 0},
    {"FortranSubscriptIsCode", 7, 0, "c(1) = 2", "fonoooon", 0},
    {"FortranSeparatorComment", 7, 0, "C=====", "cccccc", 0},

    {"HtmlTagAttributeEntity", 8, 0, "<P class=\"a\">&amp; x</P>", "okotttttosssouuuuu..ooko", 0},
    {"HtmlElementNameOnlyAfterBracket", 8, 0, "P class", ".......", 0},
    {"HtmlComment", 8, 0, "<!-- a -->b", "cccccccccc.", 0},
    {"HtmlTagOpenAtLineEnd", 8, 0, "<a", "ok", 2 * kLanguageBit},
    {"HtmlTagContinues", 8, 2 * kLanguageBit, "href=x>t", "tttto.o.", 0},
    {"HtmlOpenComment", 8, 0, "x <!-- a", "..cccccc", kLanguageBit},

    {"IniSection", 9, 0, "[Section]", "ppppppppp", 0},
    {"IniComment", 9, 0, "; note", "cccccc", 0},
    {"IniKey", 9, 0, "key=1", "...on", 0},

    {"InnoSetupSection", 10, 0, "AppName=My", "kkkkkkko..", 0},
    {"InnoCodeSectionStarts", 10, 0, "[Code]", "pppppp", kLanguageBit},
    {"InnoBraceCommentInCode", 10, kLanguageBit, "{ c } begin", "cccccokkkkk", kLanguageBit},
    {"InnoSetupSectionEndsCode", 10, kLanguageBit, "[Files]", "ppppppp", 0},

    {"InstallShieldTables", 11, 0, "begin TARGETDIR Begin", "kkkkkouuuuuuuuuo.....", 0},

    {"JavaCharLiteral", 12, 0, "int x = 'a'; // c", "kkko.ooosssoocccc", 0},
    {"ScriptTemplateHidesSlashes", 12, 0, "x = `a // b`; // c", ".ooossssssssoocccc", 0},
    {"ScriptTemplateSpansLines", 12, 0, "x = `a", ".oooss", 0x20},
    {"ScriptTemplateEnds", 12, 0x20, "// b`; // c", "sssssoocccc", 0},

    {"LispWordsWithDashes", 13, 0, "(setq a-b 1) ; c", "okkkko...onooccc", 0},
    {"LispBlockComment", 13, 0, "x ;| open", ".occccccc", 0x4},

    {"NsisDirective", 14, 0, "!include \"x.nsh\" ; c", "pppppppppssssssspccc", 0},
    {"NsisCommand", 14, 0, "SetOutPath $INSTDIR", "kkkkkkkkkko........", 0},

    {"PascalComments", 15, 0, "BEGIN (* c *) x := 'it''s'; { d }",
     "kkkkk"
     "o"
     "ccccccc"
     "o"
     "."
     "oooo"
     "sssssss"
     "oo"
     "ccccc",
     0},
    {"PascalOpenBrace", 15, 0, "{ open", "cccccc", 0x4},

    {"PerlVariablesAndComment", 16, 0, "my $x = 1; # c", "kko..ooonooccc", 0},
    {"PerlLastIndexIsNoComment", 16, 0, "$#a", "oo.", 0},
    {"PerlSubstitutionHidesHash", 16, 0, "$x =~ s/#//g; # c", "..ooooksssssooccc", 0},
    {"PerlBracketedParts", 16, 0, "s{a#}{b} # c", "ksssssssoccc", 0},
    {"PerlMatchAfterSplit", 16, 0, "split /#/, $l; # c", "kkkkkosssoo..ooccc", 0},
    {"PerlDivisionIsNoMatch", 16, 0, "$a / $b; # c", "..ooo..ooccc", 0},
    {"PerlHashKeyIsNoOperator", 16, 0, "$h{s} = 1; # c", "..okoooonooccc", 0},
    {"PerlPodStarts", 16, 0, "=pod", "cccc", kLanguageBit},
    {"PerlPodGoesOn", 16, kLanguageBit, "x", "c", kLanguageBit},
    {"PerlPodEnds", 16, kLanguageBit, "=cut", "cccc", 0},

    {"PhpScriptInMarkup", 17, 0, "<?php echo $a; // x ?> <b>", "pppppokkkko..oocccccpp.oko", 0},

    {"PythonFloorDivisionIsNoComment", 18, 0, "x = a // b  # c", ".ooo.oooo.ooccc", 0},
    {"PythonTripleQuoteOpens", 18, 0, "def f(): \"\"\"doc", "kkkofoooossssss", 0x80},
    {"PythonTripleQuoteCloses", 18, 0x80, "end\"\"\" + 1", "ssssssooon", 0},
    {"PythonTables", 18, 0, "print self", "kkkkkouuuu", 0},
    {"PythonHashInString", 18, 0, "s = '#x' # c", ".ooossssoccc", 0},
    {"PythonBackslashJoinsString", 18, 0, "s = 'a\\", ".ooosss", 0x10},
    {"PythonBackslashEndsComment", 18, 0, "x # c \\", ".occccc", 0},

    {"RexxDashComment", 19, 0, "say 'a' -- c", "kkkosssocccc", 0},
    {"RexxSlashesAreRemainder", 19, 0, "x = 7 // 2", ".ooonoooon", 0},

    {"ResourcesDirective", 20, 0, "#include \"res.h\"",
     "ppppppppp"
     "sssssss",
     0},
    {"ResourcesTables", 20, 0, "BEGIN VK_F1", "kkkkkottttt", 0},
    {"ResourcesDirectiveContinued", 20, 0, "#define A \\", "ppppppppppp", 0x2},

    {"SgmlTag", 21, 0, "<ARTICLE ID=x>", "okkkkkkkotto.o", 0},

    {"ShellComment", 22, 0, "echo $HOME # c", "kkkko.....occc", 0},
    {"ShellHashInsideWord", 22, 0, "a#b", ".o.", 0},
    {"ShellSingleQuotesIgnoreBackslash", 22, 0, "echo 'a\\' b", "kkkkosssso.", 0},

    {"SiodComment", 23, 0, "(define x 1) ; c", "okkkkkko.onooccc", 0},
    {"SiodMath", 23, 0, "(sqrt 4)", "ottttono", 0},

    {"SqlKeywordsAnyCase", 24, 0, "SELECT name FROM t -- c", "kkkkkko....okkkko.occcc", 0},
    {"SqlDoubledQuote", 24, 0, "'it''s'", "sssssss", 0},

    {"TclCommentAfterSemicolon", 25, 0, "set a 1 ;# c", "...o.onooccc", 0},
    {"TclHashInsideArgument", 25, 0, "puts a#b", "....o.o.", 0},
    {"TclKeyword", 25, 0, "if {x}", "kkoo.o", 0},

    {"TexCommandAndComment", 26, 0, "\\section{Intro} % c", "kkkkkkkko.....ooccc", 0},
    {"TexEscapedPercent", 26, 0, "50\\% done", "nnooo....", 0},
    {"TexProseIsNoCommand", 26, 0, "document", "........", 0},
    {"TexSecondTable", 26, 0, "\\AtBeginDocument", "tttttttttttttttt", 0},

    {"XmlDeclaration", 27, 0, "<?xml version=\"1.0\"?>",
     "ookkkottttttto"
     "sssss"
     "oo",
     0},
    {"XmlAttlist", 27, 0, "<!ATTLIST a b CDATA #REQUIRED>", "ookkkkkkko.o.otttttottttttttto", 0},
};

// Each row's name becomes the gtest case name, so names must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageLineTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Each language, found by one of its extensions, colours the comment, the string and the keyword
// of a characteristic line (two lines where comments only start lines). TeX has no string literals
// and INI files no keywords.
TEST(LanguageByExtensionTest, ColoursCommentsStringsAndKeywords) {
    // string and keyword say whether an s and any of k, t or u must appear; a c must appear for
    // every language.
    const struct {
        const char* extension;
        const char* language;
        const char* line;
        bool string;
        bool keyword;
    } cases[] = {
        {"asp", "ASP", "<% Dim s = \"a\" ' c %>", true, true},
        {"vbs", "Basic", "Dim s = \"a\" ' c", true, true},
        {"cmd", "Batch", "echo \"a\" & rem c", true, true},
        {"hpp", "C/C++", "int s = \"a\"; // c", true, true},
        {"cs", "C#", "string s = \"a\"; // c", true, true},
        {"dcc", "DCL", "label = \"a\"; // c", true, true},
        {"f90", "Fortran", "print *, \"a\" ! c", true, true},
        {"htm", "HTML", "<P class=\"a\"><!-- c -->", true, true},
        {"reg", "INI", "; c\n\"a\"=1", true, false},
        {"isl", "InnoSetup", "; c\nSource: \"a\"; Flags: ignoreversion", true, true},
        {"rul", "InstallShield", "begin s = \"a\"; // c", true, true},
        {"js", "Java", "return \"a\"; // c", true, true},
        {"lsp", "AutoLISP", "(setq s \"a\") ; c", true, true},
        {"nsh", "NSIS", "Name \"a\" ; c", true, true},
        {"pas", "Pascal", "begin s := 'a'; { c }", true, true},
        {"pl", "Perl", "my $s = \"a\"; # c", true, true},
        {"php5", "PHP", "<?php echo \"a\"; // c ?>", true, true},
        {"py", "Python", "print \"a\" # c", true, true},
        {"rexx", "REXX", "say \"a\" /* c */", true, true},
        {"rc2", "Resources", "BEGIN \"a\" // c", true, true},
        {"sgml", "Sgml", "<ARTICLE ID=\"a\"><!-- c -->", true, true},
        {"conf", "Shell", "echo \"a\" # c", true, true},
        {"scm", "SIOD", "(define s \"a\") ; c", true, true},
        {"sql", "SQL", "select 'a' -- c", true, true},
        {"tcl", "TCL", "if \"a\" ;# c", true, true},
        {"dtx", "TEX", "\\section{a} % c", false, true},
        {"xml", "XML", "<?xml version=\"1.0\"?><!-- c -->", true, true},
    };
    const vl::CSyntaxParserFactory& factory = Factory();
    for (const auto& c : cases) {
        // ASSERT stops the test at the first wrong language, since the colour checks would say
        // nothing about another parser.
        const vl::CSyntaxParser& parser = factory.ParserForExtension(c.extension);
        ASSERT_EQ(parser.name, c.language) << c.extension;
        // PaintLines colours a text split at newlines and carries the state from line to line,
        // which is why the INI and Inno rows put the comment on a first line of its own.
        const std::string painted = vltest::PaintLines(parser, c.line);
        // has tells whether any one of the given letters appears anywhere in the painted text.
        const auto has = [&](std::string_view letters) {
            return painted.find_first_of(letters) != std::string::npos;
        };
        EXPECT_TRUE(has("c")) << c.language << ": " << painted;
        EXPECT_EQ(has("s"), c.string) << c.language << ": " << painted;
        EXPECT_EQ(has("ktu"), c.keyword) << c.language << ": " << painted;
    }
    // "txt" leads to a parser that colours nothing, leaving '-' for each of the 17 bytes of this
    // line.
    EXPECT_EQ(vltest::Paint(factory.ParserForExtension("txt"), 0, "int s = \"a\"; // c"),
              std::string(17, '-'));
}

// First match wins, so no extension of one language may be claimed by an earlier one.
TEST(LanguageByExtensionTest, EveryListedExtensionChoosesItsLanguage) {
    const vl::CSyntaxParserFactory& factory = Factory();
    for (int id = 0; id < factory.ParserCount(); ++id) {
        const vl::CSyntaxParser& parser = *factory.ParserAt(id);
        // extensions is a comma-separated list; items are cut off its front one at a time until
        // the view is empty.
        std::string_view list = parser.extensions;
        while (!list.empty()) {
            const size_t comma = list.find(',');
            const std::string_view item = list.substr(0, comma);
            // Comparing addresses demands the very same parser object, not merely one with the
            // same name.
            EXPECT_EQ(&factory.ParserForExtension(item), &parser) << parser.name << ": " << item;
            // With no comma left the last item has just been taken, so the view becomes empty; for
            // "htm,html" the items are "htm" and then "html".
            list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        }
    }
}

}  // namespace
