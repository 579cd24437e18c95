#include "syntax/SyntaxParsers.h"

namespace vl {

namespace {

// clang-format off
constexpr std::string_view kDclTiles[] = {
    "boxed_column", "boxed_radio_column", "boxed_radio_row", "boxed_row", "button", "column",
    "concatenation", "dialog", "edit_box", "image", "list_box", "paragraph", "popup_list",
    "radio_button", "row", "slider", "spacer", "text_part", "text", "toggle",
};
static_assert(std::size(kDclTiles) == 20);
// clang-format on

// clang-format off
constexpr std::string_view kDclPrototypes[] = {
    "spacer_0", "spacer_1", "default_button", "retirement_button", "ok_cancel_help_errtile",
    "ok_cancel_help_info", "ok_cancel", "ok_cancel_err", "ok_cancel_help", "ok_only", "ok_button",
    "cancel_button", "help_button", "info_button", "errtile", "image_button", "radio_column",
    "radio_row",
};
static_assert(std::size(kDclPrototypes) == 18);
// clang-format on

// clang-format off
constexpr std::string_view kDclAttributes[] = {
    "action", "alignment", "allow_accept", "aspect_ratio", "big_increment", "children_alignment",
    "children_fixed_height", "children_fixed_width", "edit_limit", "edit_width", "fixed_height",
    "fixed_width", "height", "initial_focus", "is_bold", "is_cancel", "is_default", "is_enabled",
    "is_tab_stop", "key", "label", "layout", "list", "max_value", "min_value", "mnemonic",
    "multiple_select", "small_increment", "tabs", "value", "width",
};
static_assert(std::size(kDclAttributes) == 31);
// clang-format on

}  // namespace

CSyntaxParserDcl::CSyntaxParserDcl() {
    id = 6;
    name = "DCL";
    extensions = "dcl,dcc";
    blockCommentOpen = "/*";
    blockCommentClose = "*/";
    lineComment = "//";
    m_rules = ScanRules::CStyle();
    m_rules.quotes = "\"";
    SetTable(0, kDclTiles, /*caseSensitive=*/true);
    SetTable(1, kDclPrototypes, true);
    SetTable(2, kDclAttributes, true);
}

}  // namespace vl
