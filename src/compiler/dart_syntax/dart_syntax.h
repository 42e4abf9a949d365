#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Checks and reads Dart source with a real grammar (tree-sitter). Exported
// code is checked here before it leaves the editor; readers of Dart
// outlines and of the older constructor notation walk the syntax tree.
namespace brevane::dart_syntax {

// One place where the source does not follow the grammar. Line and column
// count from 1; the column counts characters, not bytes.
struct DartSyntaxError {
    int line = 0;
    int column = 0;
    // "Unexpected" for text the grammar could not place, "Missing" for a
    // token it had to assume (a closing bracket, a semicolon).
    std::string kind;
    // The offending text (cut at 80 characters), or the missing token.
    std::string text;

    // "3:14: Unexpected 'foo bar'" / "3:14: Missing ';'".
    std::string message() const;
    bool operator==(const DartSyntaxError &) const = default;
};

// Checks a whole compilation unit (a .dart file).
[[nodiscard]] std::vector<DartSyntaxError> checkDart(std::string_view text);

// Checks one expression (`Text('a')`, `x + 1`), placed where a value is
// expected. Positions are those inside the snippet.
[[nodiscard]] std::vector<DartSyntaxError> checkDartExpression(std::string_view expression);

// Checks statements (`final a = 1; print(a);`) placed in an async function
// body. Positions are those inside the snippet.
[[nodiscard]] std::vector<DartSyntaxError> checkDartStatements(std::string_view statements);

// The messages of all errors, one per line ("" when there are none).
std::string describeErrors(const std::vector<DartSyntaxError> &errors);

// A read-only view of one node of a parsed tree; valid while its DartTree
// lives. Cheap to copy.
class DartNode {
public:
    DartNode() = default;

    bool isNull() const;
    // The grammar's node type ("identifier", "arguments", "ERROR" ...).
    std::string type() const;
    bool isNamed() const;
    bool hasError() const;
    // The source text the node spans.
    std::string_view text() const;
    uint32_t startByte() const;
    uint32_t endByte() const;
    int line() const;   // from 1
    int column() const; // from 1, in bytes

    int childCount() const;
    DartNode child(int index) const;
    int namedChildCount() const;
    DartNode namedChild(int index) const;
    // The child under a field name of the grammar ("name", "body" ...).
    DartNode childByField(std::string_view field) const;
    // The field name of the child at index ("" when it has none).
    std::string fieldNameOfChild(int index) const;
    DartNode nextNamedSibling() const;
    DartNode parent() const;

    // The parser's node handle, kept opaque so its header stays out of ours.
    struct Raw {
        uint32_t context[4] = {0, 0, 0, 0};
        const void *id = nullptr;
        const void *tree = nullptr;
    };
    DartNode(Raw raw, const std::string *source) : m_raw(raw), m_source(source) {}

private:
    Raw m_raw;
    const std::string *m_source = nullptr;
};

// A parsed compilation unit; owns its source and its tree.
class DartTree {
public:
    explicit DartTree(std::string source);
    ~DartTree();
    DartTree(DartTree &&) noexcept;
    DartTree &operator=(DartTree &&) noexcept;
    DartTree(const DartTree &) = delete;
    DartTree &operator=(const DartTree &) = delete;

    const std::string &source() const { return *m_source; }
    DartNode root() const;
    std::vector<DartSyntaxError> errors() const;

private:
    std::unique_ptr<std::string> m_source;
    void *m_tree = nullptr;
};

} // namespace brevane::dart_syntax
