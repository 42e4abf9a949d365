#include "compiler/dart_syntax/dart_syntax.h"

#include <tree_sitter/api.h>

#include <algorithm>
#include <cstring>
#include <optional>

extern "C" const TSLanguage *tree_sitter_dart(void);

namespace brevane::dart_syntax {

namespace {

static_assert(sizeof(TSNode) == sizeof(uint32_t) * 4 + sizeof(void *) * 2);

constexpr size_t kMaxErrorText = 80;
// Enough to find the faults in a file; a hopeless one stops here.
constexpr size_t kMaxErrors = 50;

TSNode toTs(const uint32_t context[4], const void *id, const void *tree)
{
    TSNode n;
    std::memcpy(n.context, context, sizeof(n.context));
    n.id = id;
    n.tree = static_cast<const TSTree *>(tree);
    return n;
}

// Columns count characters: continuation bytes of UTF-8 are skipped.
int characterColumn(std::string_view source, uint32_t byte)
{
    byte = std::min<uint32_t>(byte, static_cast<uint32_t>(source.size()));
    uint32_t lineStart = byte;
    while (lineStart > 0 && source[lineStart - 1] != '\n')
        --lineStart;
    int column = 1;
    for (uint32_t i = lineStart; i < byte; ++i)
        if ((static_cast<unsigned char>(source[i]) & 0xC0) != 0x80)
            ++column;
    return column;
}

std::string shorten(std::string_view text)
{
    std::string out(text.substr(0, kMaxErrorText));
    // Do not cut a character in half.
    while (!out.empty() && text.size() > kMaxErrorText && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80)
        out.pop_back();
    if (!out.empty() && text.size() > kMaxErrorText && (static_cast<unsigned char>(out.back()) & 0x80))
        out.pop_back();
    if (text.size() > kMaxErrorText)
        out += "...";
    return out;
}

TSTree *parse(const std::string &source)
{
    TSParser *parser = ts_parser_new();
    ts_parser_set_language(parser, tree_sitter_dart());
    TSTree *tree = ts_parser_parse_string(parser, nullptr, source.data(), static_cast<uint32_t>(source.size()));
    ts_parser_delete(parser);
    return tree;
}

// Walks the tree without recursion (sources may nest thousands deep) and
// reports each ERROR node once, without descending into it, and every
// token the parser had to assume.
std::vector<DartSyntaxError> collectErrors(TSTree *tree, std::string_view source)
{
    std::vector<DartSyntaxError> errors;
    TSNode root = ts_tree_root_node(tree);
    if (!ts_node_has_error(root))
        return errors;
    TSTreeCursor cursor = ts_tree_cursor_new(root);
    bool done = false;
    while (!done && errors.size() < kMaxErrors) {
        TSNode node = ts_tree_cursor_current_node(&cursor);
        bool descend = ts_node_has_error(node);
        if (std::strcmp(ts_node_type(node), "ERROR") == 0) {
            uint32_t start = ts_node_start_byte(node);
            uint32_t end = std::min<uint32_t>(ts_node_end_byte(node), static_cast<uint32_t>(source.size()));
            TSPoint point = ts_node_start_point(node);
            DartSyntaxError e;
            e.line = static_cast<int>(point.row) + 1;
            e.column = characterColumn(source, start);
            e.kind = "Unexpected";
            e.text = start < end ? shorten(source.substr(start, end - start)) : std::string();
            if (e.text.empty())
                e.text = "end of input";
            errors.push_back(std::move(e));
            descend = false;
        } else if (ts_node_is_missing(node)) {
            TSPoint point = ts_node_start_point(node);
            DartSyntaxError e;
            e.line = static_cast<int>(point.row) + 1;
            e.column = characterColumn(source, ts_node_start_byte(node));
            e.kind = "Missing";
            e.text = ts_node_type(node);
            errors.push_back(std::move(e));
        }
        if (descend && ts_tree_cursor_goto_first_child(&cursor))
            continue;
        while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
            if (!ts_tree_cursor_goto_parent(&cursor)) {
                done = true;
                break;
            }
        }
    }
    ts_tree_cursor_delete(&cursor);
    return errors;
}

std::vector<DartNode> namedChildrenOf(const DartNode &node)
{
    std::vector<DartNode> out;
    for (int i = 0; i < node.namedChildCount(); ++i) {
        DartNode c = node.namedChild(i);
        if (c.type() != "comment" && c.type() != "documentation_comment")
            out.push_back(c);
    }
    return out;
}

// Where a snippet that parses clean closes the wrapper early and goes on
// with code of its own: the byte where the wrapper's construct ends, or
// nothing when the snippet stays inside it.
std::optional<uint32_t> escapeFromWrapper(const DartTree &tree, bool expression)
{
    std::vector<DartNode> top = namedChildrenOf(tree.root());
    if (top.size() < 2 || top[1].type() != "function_body")
        return 0;
    DartNode body = top[1];
    if (top.size() > 2 || body.endByte() + 1 != tree.source().size())
        return body.endByte();
    if (!expression)
        return std::nullopt;
    std::vector<DartNode> block = namedChildrenOf(body);
    if (block.size() != 1)
        return 0;
    std::vector<DartNode> statements = namedChildrenOf(block[0]);
    if (statements.size() != 1)
        return statements.empty() ? 0 : statements[0].endByte();
    return std::nullopt;
}

// Checks a snippet inside a wrapper and moves the positions back into it.
std::vector<DartSyntaxError> checkWrapped(std::string_view prefix, std::string_view snippet, std::string_view suffix,
                                          bool expression)
{
    std::string source;
    source.reserve(prefix.size() + snippet.size() + suffix.size());
    source.append(prefix).append(snippet).append(suffix);
    int prefixLines = static_cast<int>(std::count(prefix.begin(), prefix.end(), '\n'));
    DartTree tree(std::move(source));
    std::vector<DartSyntaxError> errors = tree.errors();
    if (errors.empty()) {
        if (std::optional<uint32_t> escape = escapeFromWrapper(tree, expression)) {
            uint32_t at = std::clamp<uint32_t>(*escape, static_cast<uint32_t>(prefix.size()),
                                               static_cast<uint32_t>(prefix.size() + snippet.size()));
            std::string_view before = std::string_view(tree.source()).substr(0, at);
            DartSyntaxError e;
            e.line = static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1;
            e.column = characterColumn(tree.source(), at);
            e.kind = "Unexpected";
            std::string_view rest = snippet.substr(at - prefix.size());
            e.text = rest.empty() ? std::string("end of input") : shorten(rest);
            errors.push_back(std::move(e));
        }
    }
    int snippetLines = static_cast<int>(std::count(snippet.begin(), snippet.end(), '\n')) + 1;
    for (DartSyntaxError &e : errors) {
        e.line -= prefixLines;
        // Faults the wrapper's closing text reveals belong to the snippet's end.
        if (e.line < 1) {
            e.line = 1;
            e.column = 1;
        } else if (e.line > snippetLines) {
            e.line = snippetLines;
            size_t lastBreak = snippet.rfind('\n');
            std::string_view lastLine = lastBreak == std::string_view::npos ? snippet : snippet.substr(lastBreak + 1);
            e.column = characterColumn(lastLine, static_cast<uint32_t>(lastLine.size()));
        }
    }
    return errors;
}

} // namespace

std::string DartSyntaxError::message() const
{
    std::string out = std::to_string(line) + ":" + std::to_string(column) + ": " + kind + " ";
    out += text == "end of input" ? text : "'" + text + "'";
    return out;
}

std::vector<DartSyntaxError> checkDart(std::string_view text)
{
    return DartTree(std::string(text)).errors();
}

std::vector<DartSyntaxError> checkDartExpression(std::string_view expression)
{
    return checkWrapped("void __check() {\nfinal __value = (\n", expression, "\n);\n}\n", true);
}

std::vector<DartSyntaxError> checkDartStatements(std::string_view statements)
{
    return checkWrapped("void __check() async {\n", statements, "\n}\n", false);
}

std::string describeErrors(const std::vector<DartSyntaxError> &errors)
{
    std::string out;
    for (const DartSyntaxError &e : errors) {
        if (!out.empty())
            out += '\n';
        out += e.message();
    }
    return out;
}

// ---- DartTree ----

DartTree::DartTree(std::string source) : m_source(std::make_unique<std::string>(std::move(source)))
{
    m_tree = parse(*m_source);
}

DartTree::~DartTree()
{
    if (m_tree)
        ts_tree_delete(static_cast<TSTree *>(m_tree));
}

DartTree::DartTree(DartTree &&other) noexcept : m_source(std::move(other.m_source)), m_tree(other.m_tree)
{
    other.m_tree = nullptr;
}

DartTree &DartTree::operator=(DartTree &&other) noexcept
{
    if (this != &other) {
        if (m_tree)
            ts_tree_delete(static_cast<TSTree *>(m_tree));
        m_source = std::move(other.m_source);
        m_tree = other.m_tree;
        other.m_tree = nullptr;
    }
    return *this;
}

DartNode DartTree::root() const
{
    if (!m_tree)
        return {};
    TSNode n = ts_tree_root_node(static_cast<TSTree *>(m_tree));
    DartNode::Raw raw;
    std::memcpy(static_cast<void *>(&raw), &n, sizeof(n));
    return DartNode(raw, m_source.get());
}

std::vector<DartSyntaxError> DartTree::errors() const
{
    if (!m_tree)
        return {DartSyntaxError{1, 1, "Unexpected", "end of input"}};
    return collectErrors(static_cast<TSTree *>(m_tree), *m_source);
}

// ---- DartNode ----

namespace {
TSNode ts(const DartNode::Raw &raw) { return toTs(raw.context, raw.id, raw.tree); }
} // namespace

#define BREVANE_TS_NODE ts(m_raw)

bool DartNode::isNull() const { return !m_source || ts_node_is_null(BREVANE_TS_NODE); }
std::string DartNode::type() const { return isNull() ? std::string() : ts_node_type(BREVANE_TS_NODE); }
bool DartNode::isNamed() const { return !isNull() && ts_node_is_named(BREVANE_TS_NODE); }
bool DartNode::hasError() const { return !isNull() && ts_node_has_error(BREVANE_TS_NODE); }

std::string_view DartNode::text() const
{
    if (isNull())
        return {};
    uint32_t start = std::min<uint32_t>(startByte(), static_cast<uint32_t>(m_source->size()));
    uint32_t end = std::min<uint32_t>(endByte(), static_cast<uint32_t>(m_source->size()));
    return std::string_view(*m_source).substr(start, end > start ? end - start : 0);
}

uint32_t DartNode::startByte() const { return isNull() ? 0 : ts_node_start_byte(BREVANE_TS_NODE); }
uint32_t DartNode::endByte() const { return isNull() ? 0 : ts_node_end_byte(BREVANE_TS_NODE); }
int DartNode::line() const { return isNull() ? 0 : static_cast<int>(ts_node_start_point(BREVANE_TS_NODE).row) + 1; }
int DartNode::column() const { return isNull() ? 0 : static_cast<int>(ts_node_start_point(BREVANE_TS_NODE).column) + 1; }

namespace {
DartNode::Raw rawOf(TSNode n)
{
    DartNode::Raw raw;
    std::memcpy(static_cast<void *>(&raw), &n, sizeof(n));
    return raw;
}
} // namespace

int DartNode::childCount() const { return isNull() ? 0 : static_cast<int>(ts_node_child_count(BREVANE_TS_NODE)); }

DartNode DartNode::child(int index) const
{
    if (index < 0 || index >= childCount())
        return {};
    return DartNode(rawOf(ts_node_child(BREVANE_TS_NODE, static_cast<uint32_t>(index))), m_source);
}

int DartNode::namedChildCount() const { return isNull() ? 0 : static_cast<int>(ts_node_named_child_count(BREVANE_TS_NODE)); }

DartNode DartNode::namedChild(int index) const
{
    if (index < 0 || index >= namedChildCount())
        return {};
    return DartNode(rawOf(ts_node_named_child(BREVANE_TS_NODE, static_cast<uint32_t>(index))), m_source);
}

DartNode DartNode::childByField(std::string_view field) const
{
    if (isNull())
        return {};
    TSNode c = ts_node_child_by_field_name(BREVANE_TS_NODE, field.data(), static_cast<uint32_t>(field.size()));
    if (ts_node_is_null(c))
        return {};
    return DartNode(rawOf(c), m_source);
}

std::string DartNode::fieldNameOfChild(int index) const
{
    if (index < 0 || index >= childCount())
        return {};
    const char *name = ts_node_field_name_for_child(BREVANE_TS_NODE, static_cast<uint32_t>(index));
    return name ? name : "";
}

DartNode DartNode::nextNamedSibling() const
{
    if (isNull())
        return {};
    TSNode s = ts_node_next_named_sibling(BREVANE_TS_NODE);
    if (ts_node_is_null(s))
        return {};
    return DartNode(rawOf(s), m_source);
}

DartNode DartNode::parent() const
{
    if (isNull())
        return {};
    TSNode p = ts_node_parent(BREVANE_TS_NODE);
    if (ts_node_is_null(p))
        return {};
    return DartNode(rawOf(p), m_source);
}

#undef BREVANE_TS_NODE

} // namespace brevane::dart_syntax
