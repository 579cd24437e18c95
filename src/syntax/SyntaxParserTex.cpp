/*
 * Sets up the TeX and LaTeX parser. Its scan rules use "%" line comments and no string delimiters,
 * and treat a word as starting with a backslash and possibly containing "@". Two case-insensitive
 * tables hold the lower-case control words and the capitalised and primitive commands.
 * ClassifyWord overrides the word lookup so that only control words are compared against the
 * tables, after their backslash is stripped; any other word is either a number or normal text. The
 * tables are reached through the rules passed to ClassifyWord.
 */
#include "syntax/SyntaxParsers.h"

#include "syntax/SyntaxChars.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kTexWords[] = {
    "documentstyle", "document", "documentclass", "usepackage", "begin", "end", "section",
    "subsection", "subsubsection", "paragraph", "subparagraph", "chapter", "part", "title",
    "author", "date", "maketitle", "tableofcontents", "listoffigures", "listoftables", "abstract",
    "appendix", "bibliography", "bibliographystyle", "bibitem", "cite", "nocite", "label", "ref",
    "pageref", "footnote", "footnotetext", "footnotemark", "marginpar", "caption", "figure",
    "table", "tabular", "tabularx", "array", "equation", "eqnarray", "align", "gather", "multline",
    "split", "cases", "itemize", "enumerate", "description", "item", "list", "trivlist",
    "verbatim", "verb", "quote", "quotation", "verse", "center", "flushleft", "flushright",
    "minipage", "parbox", "makebox", "framebox", "mbox", "fbox", "raisebox", "rule", "hspace",
    "vspace", "hfill", "vfill", "hfil", "vfil", "hss", "vss", "hskip", "vskip", "kern", "newline",
    "linebreak", "nolinebreak", "pagebreak", "nopagebreak", "newpage", "clearpage",
    "cleardoublepage", "samepage", "textbf", "textit", "textrm", "textsf", "texttt", "textsc",
    "textsl", "textup", "textmd", "textnormal", "emph", "underline", "bf", "it", "rm", "sf", "tt",
    "sc", "sl", "em", "tiny", "scriptsize", "footnotesize", "small", "normalsize", "large", "huge",
    "newcommand", "renewcommand", "providecommand", "newenvironment", "renewenvironment",
    "newtheorem", "newcounter", "setcounter", "addtocounter", "stepcounter", "refstepcounter",
    "value", "arabic", "roman", "alph", "fnsymbol", "setlength", "addtolength", "settowidth",
    "settoheight", "settodepth", "newlength", "def", "edef", "gdef", "xdef", "let", "futurelet",
    "relax", "expandafter", "noexpand", "csname", "endcsname", "the", "number", "romannumeral",
    "string", "meaning", "jobname", "input", "include", "includeonly", "includegraphics",
    "graphicspath", "endinput", "if", "ifx", "ifnum", "ifdim", "ifodd", "ifvmode", "ifhmode",
    "ifmmode", "ifinner", "ifcase", "ifeof", "iftrue", "iffalse", "else", "fi", "or", "loop",
    "repeat", "newif", "advance", "multiply", "divide", "global", "long", "outer", "protect",
    "hbox", "vbox", "vtop", "vcenter", "halign", "valign", "noalign", "omit", "span", "cr", "crcr",
    "tabskip", "hrule", "vrule", "leaders", "cleaders", "xleaders", "penalty", "break", "nobreak",
    "allowbreak", "par", "indent", "noindent", "everypar", "parindent", "parskip", "baselineskip",
    "baselinestretch", "linewidth", "textwidth", "textheight", "columnwidth", "columnsep",
    "topmargin", "oddsidemargin", "evensidemargin", "headheight", "headsep", "footskip",
    "marginparwidth", "marginparsep", "pagestyle", "thispagestyle", "pagenumbering", "markboth",
    "markright", "twocolumn", "onecolumn", "frac", "sqrt", "sum", "prod", "int", "oint", "lim",
    "sup", "inf", "max", "min", "log", "ln", "exp", "sin", "cos", "tan", "sec", "csc", "cot",
    "arcsin", "arccos", "arctan", "sinh", "cosh", "tanh", "det", "dim", "ker", "hom", "arg", "deg",
    "gcd", "bmod", "pmod", "left", "right", "big", "bigl", "bigr", "bigg", "biggl", "biggr",
    "middle", "over", "atop", "choose", "overline", "overbrace", "underbrace", "hat", "check",
    "breve", "acute", "grave", "tilde", "bar", "vec", "dot", "ddot", "widehat", "widetilde",
    "mathrm", "mathbf", "mathit", "mathsf", "mathtt", "mathcal", "mathbb", "mathfrak",
    "displaystyle", "textstyle", "scriptstyle", "scriptscriptstyle", "limits", "nolimits", "alpha",
    "beta", "gamma", "delta", "epsilon", "varepsilon", "zeta", "eta", "theta", "vartheta", "iota",
    "kappa", "lambda", "mu", "nu", "xi", "pi", "varpi", "rho", "varrho", "sigma", "varsigma",
    "tau", "upsilon", "phi", "varphi", "chi", "psi", "omega", "infty", "partial", "nabla",
    "forall", "exists", "neg", "emptyset", "in", "notin", "ni", "subset", "supset", "subseteq",
    "supseteq", "cup", "cap", "setminus", "wedge", "vee", "oplus", "otimes", "odot", "times",
    "div", "cdot", "cdots", "ldots", "vdots", "ddots", "pm", "mp", "leq", "geq", "neq", "equiv",
    "approx", "sim", "simeq", "cong", "propto", "perp", "parallel", "mid", "ll", "gg", "to",
    "mapsto", "rightarrow", "leftarrow", "leftrightarrow", "uparrow", "downarrow",
    "longrightarrow", "longleftarrow", "hookrightarrow", "langle", "rangle", "lfloor", "rfloor",
    "lceil", "rceil", "backslash", "prime", "ell", "wp", "aleph", "hbar", "imath", "jmath",
    "angle", "triangle", "clubsuit", "diamondsuit", "heartsuit", "spadesuit", "dagger", "ddagger",
    "copyright", "pounds", "dots", "today", "thanks", "and", "hline", "cline", "vline",
    "multicolumn", "multirow", "tabcolsep", "arraystretch", "arraycolsep", "extracolsep",
    "newsavebox", "savebox", "sbox", "usebox", "dashbox", "frame", "picture", "put", "multiput",
    "line", "vector", "circle", "oval", "qbezier", "thicklines", "thinlines", "linethickness",
    "unitlength", "usecounter", "stretch", "fill", "quad", "qquad", "enspace", "enskip",
    "thinspace", "negthinspace", "medskip", "bigskip", "smallskip", "medskipamount",
    "bigskipamount", "smallskipamount", "topsep", "partopsep", "itemsep", "parsep", "labelsep",
    "labelwidth", "leftmargin", "rightmargin", "listparindent", "itemindent", "makelabel",
    "centering", "raggedright", "raggedleft", "centerline", "leftline", "rightline", "obeylines",
    "obeyspaces", "frenchspacing", "nonfrenchspacing", "sloppy", "fussy", "hyphenation",
    "hyphenpenalty", "tolerance", "pretolerance", "emergencystretch", "hbadness", "vbadness",
    "hfuzz", "vfuzz", "overfullrule", "uppercase", "lowercase", "makeuppercase", "makelowercase",
    "catcode", "lccode", "uccode", "sfcode", "mathcode", "delcode", "char", "chardef",
    "mathchardef", "countdef", "dimendef", "skipdef", "toksdef", "count", "dimen", "skip", "toks",
    "muskip",
};
// Fixes the control-word table at 521 entries; adding or dropping a word without updating this
// count stops the build.
static_assert(std::size(kTexWords) == 521);
// clang-format on

// clang-format off
constexpr std::string_view kTexCommands[] = {
    "Alph", "AtBeginDocument", "AtBeginDvi", "AtEndDocument", "AtEndOfClass", "AtEndOfPackage",
    "ClassError", "ClassInfo", "ClassWarning", "ClassWarningNoLine", "CurrentOption",
    "DeclareOption", "DeclareRobustCommand", "DeclareMathOperator", "DeclareMathSymbol",
    "DeclareMathAlphabet", "DeclareMathVersion", "DeclareSymbolFont", "DeclareSymbolFontAlphabet",
    "DeclareFontFamily", "DeclareFontShape", "DeclareFontEncoding", "DeclareFontSubstitution",
    "DeclareTextCommand", "DeclareTextSymbol", "DeclareTextAccent", "DeclareTextComposite",
    "DeclareOldFontCommand", "DeclareSizeFunction", "DeclareErrorFont", "DeclareFixedFont",
    "DeclarePreloadSizes", "ExecuteOptions", "IfFileExists", "InputIfFileExists", "LoadClass",
    "LoadClassWithOptions", "NeedsTeXFormat", "OptionNotUsed", "PackageError", "PackageInfo",
    "PackageWarning", "PackageWarningNoLine", "PassOptionsToClass", "PassOptionsToPackage",
    "ProcessOptions", "ProvidesClass", "ProvidesFile", "ProvidesPackage", "RequirePackage",
    "RequirePackageWithOptions", "CheckCommand", "Roman", "LaTeX", "LaTeXe", "TeX", "AmS",
    "BibTeX", "SliTeX", "Huge", "LARGE", "Gamma", "Delta", "Theta", "Lambda", "Xi", "Pi", "Sigma",
    "Upsilon", "Phi", "Psi", "Omega", "Leftarrow", "Rightarrow", "Leftrightarrow", "Longleftarrow",
    "Longrightarrow", "Longleftrightarrow", "Uparrow", "Downarrow", "Updownarrow", "Re", "Im",
    "Pr", "S", "P", "AA", "AE", "OE", "O", "L", "SS", "Vert", "Box", "Diamond", "Join", "Bbbk",
    "Finv", "Game", "Lleftarrow", "Rrightarrow", "Lsh", "Rsh", "Subset", "Supset", "Cap", "Cup",
    "Vdash", "Vvdash", "Biggl", "Biggr", "Bigl", "Bigr", "Bigg", "Big", "Bigm", "Biggm",
    "NewDocumentCommand", "RenewDocumentCommand", "ProvideDocumentCommand",
    "DeclareDocumentCommand", "NewDocumentEnvironment", "RenewDocumentEnvironment", "AddToHook",
    "UseHook", "NewHook", "ExplSyntaxOn", "ExplSyntaxOff", "IfNoValueTF", "IfValueTF",
    "IfBooleanTF", "SetKeys", "DeclareKeys", "NewCommandCopy", "ShowCommand",
    "DeclareUnicodeCharacter", "DeclareInputText", "DeclareInputMath", "UseTextSymbol",
    "UseTextAccent", "TextSymbolUnavailable", "DeclareTextFontCommand", "DeclareMathSizes",
    "DeclareFontEncodingDefaults", "DeclareFontSeriesDefault", "DeclareFontFamilySubstitution",
    "SetSymbolFont", "SetMathAlphabet", "DeclareMathAccent", "DeclareMathDelimiter",
    "DeclareMathRadical", "MakeUppercase", "MakeLowercase", "MakeTextUppercase",
    "MakeTextLowercase", "NeedsAsciiTeX", "DeclareGraphicsExtensions", "DeclareGraphicsRule",
    "Gin", "ResizeBox", "Scalebox", "RotateBox", "Reflectbox", "BeginAccSupp", "EndAccSupp",
    "Centering", "RaggedRight", "RaggedLeft", "SetFigFont", "Smiley", "Euro", "EUR", "Hat",
    "Tilde", "Check", "Breve", "Acute", "Grave", "Bar", "Vec", "Dot", "Ddot", "Dddot", "Ddddot",
    "IEEEauthorblockN", "IEEEauthorblockA", "IEEEPARstart", "IEEEtran", "LastPage", "PageIndex",
    "TheSbox", "Value", "Ref", "Autoref", "Cref", "Crefname", "Nameref", "Vref", "Cpageref",
    "Pageref", "Vpageref", "Eqref", "Hyperref", "Url", "Href", "HTMLencode", "TableOfContents",
    "ListOfFigures", "ListOfTables", "Chapter", "Section", "Subsection", "Paragraph", "Part",
    "Appendix", "Bibliography", "Index", "Glossary", "Author", "Title", "Date", "Abstract",
    "Keywords", "Acknowledgments", "Note", "Remark", "Theorem", "Lemma", "Corollary",
    "Proposition", "Definition", "Example", "Exercise", "Proof", "Solution", "Claim", "Conjecture",
    "Case", "Notation", "Problem", "Question", "Answer", "Summary", "Conclusion", "setbox", "copy",
    "unhbox", "unvbox", "unhcopy", "unvcopy", "lastbox", "lastskip", "lastkern", "lastpenalty",
    "wd", "ht", "dp", "raise", "lower", "moveleft", "moveright", "vsplit", "openin", "openout",
    "closein", "closeout", "read", "write", "message", "errmessage", "immediate", "special",
    "shipout", "mark", "insert", "vadjust", "afterassignment", "aftergroup", "begingroup",
    "endgroup", "bgroup", "egroup", "show", "showbox", "showthe", "showlists", "batchmode",
    "nonstopmode", "scrollmode", "errorstopmode", "dump",
};
// Same guard for the 291 commands in table 1. Several of them differ from a table 0 word only by
// case, such as "Alph" and "alph" or "Huge" and "huge".
static_assert(std::size(kTexCommands) == 291);
// clang-format on

}  // namespace

CSyntaxParserTex::CSyntaxParserTex() {
    id = 26;
    name = "TEX";
    extensions = "tex,sty,clo,ltx,fd,dtx";
    lineComment = "%";
    m_rules.lineComments[0] = {"%"};  // \% is a percent sign
    // An empty quote set means no character opens a string, so quote marks and apostrophes in
    // prose are plain text.
    m_rules.quotes = "";
    // Needed because, with no quotes defined, every escape in a TeX file lies outside a string.
    m_rules.escapeOutsideStrings = true;
    // A backslash begins a word, so "\section" reaches ClassifyWord as one word with its backslash
    // still on, which is the form ClassifyWord tests for.
    m_rules.wordStartChars = "\\";
    // "@" counts as a word character, so an internal name like "\a@b" stays one word instead of
    // splitting at the "@".
    m_rules.extraWordChars = "@";
    m_rules.functions = false;
    // Both tables are set with caseSensitive false, which is why a capitalised command can also
    // match a lower-case entry.
    SetTable(0, kTexWords, /*caseSensitive=*/false);
    SetTable(1, kTexCommands, false);
}

// Only control words are looked up: "document" in running text is prose, "\document" a command.
int CSyntaxParserTex::ClassifyWord(const ScanRules& rules, std::string_view word,
                                   std::string_view /*line*/, size_t /*end*/) const {
    // A control word is a backslash followed by at least one more character. A lone "\" of size 1
    // fails this test and falls through to the number check below.
    if (word.size() > 1 && word[0] == '\\') {
        // Strips the backslash because the table entries are stored without it: "\frac" is looked
        // up as "frac".
        const std::string_view command = word.substr(1);
        // Tries table 0 before table 1 and returns the colour paired with the first table that
        // holds the command. With both tables case-insensitive, "\Section" hits "section" in table
        // 0 and takes colours[0], even though "Section" is also in table 1. rules.tables[0] and
        // [1] must both be non-null, since they are dereferenced here without a check.
        for (size_t k = 0; k < 2; ++k)
            if (rules.tables[k]->Contains(command)) return rules.colours[k];
        // A control word found in neither table, such as "\foo", is normal text; it never reaches
        // the number test, so "\12" is never coloured as a number.
        return kColourNormal;
    }
    // Plain words skip the tables entirely, and only syntax::IsNumber can lift one out of normal
    // colour: "12" becomes a number, while "frac" without a backslash stays normal.
    return syntax::IsNumber(word) ? kColourNumber : kColourNormal;
}

}  // namespace vl
