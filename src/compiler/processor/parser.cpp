// Tokeniser, parser and name resolver of the cleaned code form.

#include "compiler/classes/vyk_class.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/nodes.h"
#include "compiler/processor/runtime.h"

#include <charconv>
#include <cmath>
#include <list>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace brevane::vyk {

namespace {

enum class Tok : uint8_t { ident, number, string, op, eof };

struct Token {
    Tok kind = Tok::eof;
    int pos = 0;
    int len = 0;
    std::string text;  // identifier, number, operator; a string's inner text
    char quote = 0;
    bool raw = false;
};

constexpr int kMaxNesting = 400;
constexpr const char *kDefaultNotConstant = "The default value of an optional parameter must be constant.";

const char *const kInvalidVariableName = "Invalid variable name. A name must start with an alphabet or underscore (_).";

struct SyntaxFailure {
    std::string message;
    int pos;
    VykProcessErrorType type = VykProcessErrorType::syntaxError;
};

[[noreturn]] void syntax(const std::string &message, int pos)
{
    throw SyntaxFailure{message, pos};
}

// Code that is well formed but not allowed where it stands (a class body).
[[noreturn]] void notAllowed(const std::string &message, int pos)
{
    throw SyntaxFailure{message, pos, VykProcessErrorType::runtimeError};
}

bool isIdentStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

bool isIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// Index of the quote that ends a string starting after `start`.
size_t stringEnd(const std::string &s, size_t start, char quote, bool raw);

// End of "${...}" whose "{" is at `open`: the matching "}".
size_t interpolationEnd(const std::string &s, size_t open)
{
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\'' || c == '"') {
            size_t e = stringEnd(s, i + 1, c, false);
            if (e == std::string::npos)
                return std::string::npos;
            i = e;
            continue;
        }
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            return i;
    }
    return std::string::npos;
}

size_t stringEnd(const std::string &s, size_t start, char quote, bool raw)
{
    for (size_t i = start; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\' && !raw) {
            ++i;
            continue;
        }
        if (c == quote)
            return i;
        if (!raw && c == '$' && i + 1 < s.size() && s[i + 1] == '{') {
            size_t e = interpolationEnd(s, i + 1);
            if (e == std::string::npos)
                return std::string::npos;
            i = e;
        }
    }
    return std::string::npos;
}

// End of an annotation whose name starts at `start`: a dotted name and an
// optional argument list (@JsonKey(name: 'id')).
size_t annotationEnd(const std::string &s, size_t start)
{
    size_t i = start;
    for (;;) {
        while (i < s.size() && isIdentChar(s[i]))
            ++i;
        if (i + 1 < s.size() && s[i] == '.' && isIdentStart(s[i + 1]))
            ++i;
        else
            break;
    }
    if (i >= s.size() || s[i] != '(')
        return i;
    int depth = 0;
    for (size_t j = i; j < s.size(); ++j) {
        char c = s[j];
        if (c == '\'' || c == '"') {
            size_t e = stringEnd(s, j + 1, c, false);
            if (e == std::string::npos)
                return i;  // the string's own error is reported where it stands
            j = e;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return j + 1;
        }
    }
    return i;
}

std::vector<Token> tokenize(const std::string &s, int base)
{
    static const char *ops[] = {">>>=", "...", "?\?=", "~/=", "<<=", "?..", "==", "!=", "<=", ">=", "&&", "||", "??",
                                "?.",   "++",  "--",  "+=",  "-=",  "*=",  "/=", "%=", "&=", "|=", "^=", "<<", "=>",
                                "~/",   ".."};
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '@' && (i == 0 || !CodeOperations::isVariableChar(static_cast<unsigned char>(s[i - 1])))
            && i + 1 < s.size() && isIdentStart(s[i + 1])) {
            // Cleaning leaves "@" only between two word characters; one
            // elsewhere starts an annotation (@override), which has no effect.
            i = annotationEnd(s, i + 1);
            continue;
        }
        if (c == '@' || c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        Token t;
        t.pos = base + static_cast<int>(i);
        bool raw = false;
        if (c == 'r' && i + 1 < s.size() && (s[i + 1] == '\'' || s[i + 1] == '"')) {
            raw = true;
            ++i;
            c = s[i];
        }
        if (c == '\'' || c == '"' || c == '`') {
            size_t e = stringEnd(s, i + 1, c, raw);
            if (e == std::string::npos)
                syntax(c == '"' ? "Missing closing double quote" : "Missing closing single quote", t.pos);
            t.kind = Tok::string;
            t.quote = c;
            t.raw = raw;
            t.text = s.substr(i + 1, e - i - 1);
            t.len = static_cast<int>(e + 1) + base - t.pos;
            i = e + 1;
            out.push_back(std::move(t));
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))
            || (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            size_t j = i;
            if (c == '0' && j + 1 < s.size() && (s[j + 1] == 'x' || s[j + 1] == 'X')) {
                j += 2;
                while (j < s.size() && std::isxdigit(static_cast<unsigned char>(s[j])))
                    ++j;
            } else {
                while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                    ++j;
                if (j + 1 < s.size() && s[j] == '.' && std::isdigit(static_cast<unsigned char>(s[j + 1]))) {
                    ++j;
                    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                        ++j;
                }
                if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
                    size_t k = j + 1;
                    if (k < s.size() && (s[k] == '+' || s[k] == '-'))
                        ++k;
                    if (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) {
                        j = k;
                        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                            ++j;
                    }
                }
            }
            t.kind = Tok::number;
            t.text = s.substr(i, j - i);
            t.len = static_cast<int>(j - i);
            i = j;
            out.push_back(std::move(t));
            continue;
        }
        if (isIdentStart(c)) {
            size_t j = i;
            while (j < s.size() && isIdentChar(s[j]))
                ++j;
            t.kind = Tok::ident;
            t.text = s.substr(i, j - i);
            t.len = static_cast<int>(j - i);
            i = j;
            out.push_back(std::move(t));
            continue;
        }
        t.kind = Tok::op;
        bool matched = false;
        for (const char *op : ops) {
            size_t n = std::strlen(op);
            if (s.compare(i, n, op) == 0) {
                t.text = op;
                matched = true;
                break;
            }
        }
        if (!matched)
            t.text = std::string(1, c);
        t.len = static_cast<int>(t.text.size());
        i += t.text.size();
        out.push_back(std::move(t));
    }
    Token end;
    end.kind = Tok::eof;
    end.pos = base + static_cast<int>(s.size());
    out.push_back(end);
    return out;
}

const std::unordered_set<std::string> &reservedWords()
{
    static const std::unordered_set<std::string> words = {
        "if",    "else",   "for",  "while",   "do",     "switch", "case",   "default", "break", "continue",
        "return", "try",   "catch", "finally", "throw", "class",  "enum",   "var",     "final", "const",
        "new",   "true",   "false", "null",   "this",   "is",     "as",     "in",      "void",  "super",
        "extends", "with", "rethrow", "assert", "await"};
    return words;
}

std::u16string decodeEscapes(const std::string &text, int pos);

class Parser {
public:
    Parser(const std::string &code, int base, std::set<std::string> knownClasses, std::set<std::string> knownEnums)
        : m_code(code), m_tokens(tokenize(code, base)), m_classes(std::move(knownClasses)),
          m_enums(std::move(knownEnums))
    {
    }

    std::vector<StmtP> parseStatements()
    {
        std::vector<StmtP> out;
        while (!atEnd())
            out.push_back(statement());
        return out;
    }

    ExprP parseSingleExpression()
    {
        ExprP e = expression();
        if (peekOp(";"))
            advance();
        if (!atEnd())
            syntax("Unexpected \"" + peek().text + "\"", peek().pos);
        return e;
    }

    std::vector<std::unique_ptr<ClassDecl>> classes;
    int functionLiterals = 0;

private:
    // ---- token helpers
    const Token &peek(int ahead = 0) const
    {
        size_t i = std::min(m_pos + static_cast<size_t>(ahead), m_tokens.size() - 1);
        return m_tokens[i];
    }
    bool atEnd() const { return peek().kind == Tok::eof; }
    const Token &advance()
    {
        const Token &t = m_tokens[m_pos];
        if (m_pos + 1 < m_tokens.size())
            ++m_pos;
        return t;
    }
    bool peekOp(const char *op, int ahead = 0) const
    {
        const Token &t = peek(ahead);
        return t.kind == Tok::op && t.text == op;
    }
    bool peekIdent(const char *word, int ahead = 0) const
    {
        const Token &t = peek(ahead);
        return t.kind == Tok::ident && t.text == word;
    }
    bool acceptOp(const char *op)
    {
        if (peekOp(op)) {
            advance();
            return true;
        }
        return false;
    }
    bool acceptIdent(const char *word)
    {
        if (peekIdent(word)) {
            advance();
            return true;
        }
        return false;
    }
    const Token &expectOp(const char *op)
    {
        if (!peekOp(op)) {
            if (std::string(op) == ";")
                syntax("Missing \";\"", peek().pos);
            syntax(std::string("Expected \"") + op + "\" but found " + describe(peek()), peek().pos);
        }
        return advance();
    }
    std::string expectIdent(const char *what = "an identifier")
    {
        if (peek().kind != Tok::ident)
            syntax(std::string("Expected ") + what + " but found " + describe(peek()), peek().pos);
        return advance().text;
    }
    static std::string describe(const Token &t)
    {
        if (t.kind == Tok::eof)
            return "the end of the code";
        if (t.kind == Tok::string)
            return "a string";
        return "\"" + t.text + "\"";
    }

    struct Nest {
        explicit Nest(Parser &p, int pos) : parser(p)
        {
            if (++parser.m_depth > kMaxNesting)
                syntax("Code is nested too deeply", pos);
        }
        ~Nest() { --parser.m_depth; }
        Parser &parser;
    };

    template<typename T> std::unique_ptr<T> node(int pos)
    {
        auto n = std::make_unique<T>();
        n->pos = pos;
        return n;
    }
    void finish(Node &n) { n.len = std::max(0, peek(-0).pos - n.pos); }
    int prevEnd() const
    {
        if (m_pos == 0)
            return 0;
        const Token &t = m_tokens[m_pos - 1];
        return t.pos + t.len;
    }
    void close(Node &n) { n.len = std::max(0, prevEnd() - n.pos); }

    // ---- types
    bool isTypeStart(const Token &t) const { return t.kind == Tok::ident && !reservedWords().count(t.text); }

    // Tries to read a type at the cursor; restores the cursor and answers
    // false when what follows is no type.
    bool tryType(TypeSpec &spec, std::string &text)
    {
        size_t save = m_pos;
        if (peekIdent("void")) {
            advance();
            text = "void";
        } else {
            if (!isTypeStart(peek()) && !peekIdent("dynamic"))
                return false;
            text = advance().text;
            if (peekOp(".") && peek(1).kind == Tok::ident && std::isupper(static_cast<unsigned char>(peek(1).text[0]))) {
                // prefixed type names are not part of the language
                m_pos = save;
                return false;
            }
            if (peekOp("<")) {
                advance();
                text += "<";
                int depth = 1;
                while (depth > 0) {
                    const Token &t = peek();
                    if (t.kind == Tok::eof) {
                        m_pos = save;
                        return false;
                    }
                    if (t.kind == Tok::op && t.text == "<")
                        ++depth;
                    else if (t.kind == Tok::op && t.text == ">")
                        --depth;
                    else if (t.kind == Tok::op && t.text == ">=") {
                        m_pos = save;
                        return false;
                    } else if (!(t.kind == Tok::ident || (t.kind == Tok::op && (t.text == "," || t.text == "?")))) {
                        m_pos = save;
                        return false;
                    }
                    text += t.text;
                    advance();
                }
            }
        }
        if (peekOp("?")) {
            // a type's "?" is followed by a name (or by Function)
            if (peek(1).kind == Tok::ident) {
                advance();
                text += "?";
            }
        }
        if (peekIdent("Function") && peekOp("(", 1)) {
            advance();
            size_t depth = 0;
            text += "@Function";
            do {
                const Token &t = advance();
                if (t.kind == Tok::eof) {
                    m_pos = save;
                    return false;
                }
                if (t.kind == Tok::op && t.text == "(")
                    ++depth;
                else if (t.kind == Tok::op && t.text == ")")
                    --depth;
                text += t.text;
            } while (depth > 0);
            if (peekOp("?") && peek(1).kind == Tok::ident) {
                advance();
                text += "?";
            }
        }
        spec = typeSpecOf(text);
        return true;
    }

    TypeSpec typeSpecOf(const std::string &text)
    {
        TypeSpec spec;
        spec.written = true;
        std::string t = text;
        if (!t.empty() && t.back() == '?') {
            spec.nullable = true;
            t.pop_back();
        }
        if (t.find("Function") != std::string::npos && t.find("Function(") != std::string::npos) {
            spec.type = DataType::vykFunction();
        } else if (t == "var") {
            spec.type = DataType::dynamicType();
            spec.isVar = true;
        } else {
            DataType::KnownTypes known{[this](const std::string &n) { return m_classes.count(n) > 0; },
                                       [this](const std::string &n) { return m_enums.count(n) > 0; }};
            spec.type = DataType::codeToDatatype(t, known);
        }
        spec.type = spec.type.withNullable(spec.nullable);
        return spec;
    }

    // Whether a parameter default is a constant expression, as Dart
    // requires: literals, operators and collections of constants, enum and
    // static members, constructor calls (`const` is dropped by the parser)
    // and names. A named variable must be final; the resolver and the call
    // check that.
    static bool isConstant(const Expr *e)
    {
        if (!e)
            return true;
        if (dynamic_cast<const Literal *>(e) || dynamic_cast<const NameExpr *>(e))
            return true;
        if (auto *s = dynamic_cast<const StringInterp *>(e))
            return std::all_of(s->parts.begin(), s->parts.end(),
                               [](auto &part) { return part.index() == 0 || isConstant(std::get<1>(part).get()); });
        if (auto *l = dynamic_cast<const ListLit *>(e))
            return std::all_of(l->items.begin(), l->items.end(), [](auto &i) { return isConstant(i.get()); });
        if (auto *m = dynamic_cast<const MapLit *>(e))
            return std::all_of(m->keys.begin(), m->keys.end(), [](auto &k) { return isConstant(k.get()); })
                && std::all_of(m->values.begin(), m->values.end(), [](auto &v) { return isConstant(v.get()); });
        if (auto *m = dynamic_cast<const MemberExpr *>(e))
            return !m->nullSafe && isConstant(m->object.get());
        if (auto *u = dynamic_cast<const UnaryExpr *>(e))
            return isConstant(u->operand.get());
        if (auto *b = dynamic_cast<const BinaryExpr *>(e))
            return isConstant(b->left.get()) && isConstant(b->right.get());
        if (auto *c = dynamic_cast<const ConditionalExpr *>(e))
            return isConstant(c->cond.get()) && isConstant(c->a.get()) && isConstant(c->b.get());
        if (auto *is = dynamic_cast<const IsExpr *>(e))
            return isConstant(is->value.get());
        if (auto *g = dynamic_cast<const GroupExpr *>(e))
            return isConstant(g->inner.get());
        if (auto *call = dynamic_cast<const CallExpr *>(e)) {
            const Expr *root = call->callee.get();
            while (auto *m = dynamic_cast<const MemberExpr *>(root))
                root = m->object.get();
            auto *n = dynamic_cast<const NameExpr *>(root);
            return n && std::isupper(static_cast<unsigned char>(n->name[0])) && !call->nullSafe
                && std::all_of(call->args.begin(), call->args.end(), [](auto &a) { return isConstant(a.value.get()); });
        }
        return false;
    }

    // ---- statements
    StmtP statement()
    {
        Nest nest(*this, peek().pos);
        const Token &t = peek();
        int pos = t.pos;
        if (t.kind == Tok::op) {
            if (t.text == "{")
                return block();
            if (t.text == ";") {
                advance();
                auto s = node<BlockStmt>(pos);
                close(*s);
                return s;
            }
        }
        if (t.kind == Tok::ident) {
            const std::string &w = t.text;
            if (w == "if")
                return ifStatement();
            if (w == "for")
                return forStatement();
            if (w == "while")
                return whileStatement();
            if (w == "do")
                return doStatement();
            if (w == "switch")
                return switchStatement();
            if (w == "try")
                return tryStatement();
            if (w == "return") {
                advance();
                auto s = node<ReturnStmt>(pos);
                if (!peekOp(";") && !atEnd() && !peekOp("}"))
                    s->value = expression();
                endStatement();
                close(*s);
                return s;
            }
            if (w == "break" || w == "continue") {
                advance();
                auto s = node<JumpStmt>(pos);
                s->flow = w == "break" ? Flow::broke : Flow::continued;
                if (peek().kind == Tok::ident)
                    syntax("Labels are not supported", peek().pos);
                endStatement();
                close(*s);
                return s;
            }
            if (w == "class" || (w == "abstract" && peekIdent("class", 1)))
                return classDeclaration();
            if (w == "enum")
                return enumDeclaration();
            if (w == "finally")
                syntax("\"finally\" must follow a try block", pos);
            if (w == "else")
                syntax("\"else\" without \"if\"", pos);
            if (w == "case" || w == "default")
                syntax("\"" + w + "\" outside a switch", pos);
            if (w == "assert") {
                advance();
                expectOp("(");
                auto s = node<ExprStmt>(pos);
                auto lit = node<Literal>(pos);
                // assertions are off, as in release builds; the condition is still parsed
                ExprP cond = expression();
                if (acceptOp(","))
                    expression();
                expectOp(")");
                s->expr = std::move(lit);
                endStatement();
                close(*s);
                return s;
            }
            if (StmtP decl = declaration(false))
                return decl;
        }
        auto s = node<ExprStmt>(pos);
        s->expr = expression();
        endStatement();
        close(*s);
        return s;
    }

    void endStatement()
    {
        if (acceptOp(";"))
            return;
        if (atEnd() && m_lenientEnd)
            return;
        syntax("Missing \";\"", peek().pos);
    }

    std::unique_ptr<BlockStmt> block()
    {
        auto b = node<BlockStmt>(peek().pos);
        expectOp("{");
        while (!peekOp("}")) {
            if (atEnd())
                syntax("Missing \"}\"", peek().pos);
            b->body.push_back(statement());
        }
        advance();
        close(*b);
        return b;
    }

    // A declaration of a variable or a function at the cursor, or null.
    // A class body holds declarations only: statements and calls there are
    // refused with the messages of a declarative run.
    void rejectStatementInClassBody()
    {
        const Token &t = peek();
        if (t.kind != Tok::ident)
            return;
        for (const char *word : {"if", "for", "while", "switch", "try"}) {
            if (t.text == word)
                notAllowed(std::string("The \"") + word + "\" statement is not allowed in declarative mode.", t.pos);
        }
        if (!peekOp("(", 1))
            return;
        int depth = 0;
        int i = 1;
        for (;; ++i) {
            const Token &k = peek(i);
            if (k.kind == Tok::eof)
                return;
            if (k.kind != Tok::op)
                continue;
            if (k.text == "(")
                ++depth;
            else if (k.text == ")" && --depth == 0)
                break;
        }
        // name(...) followed by a body is a method without a return type.
        if (peekOp("{", i + 1) || peekOp("=>", i + 1) || peekIdent("async", i + 1))
            return;
        notAllowed("Method call is not allowed in this context.", t.pos);
    }

    StmtP declaration(bool inClass)
    {
        size_t save = m_pos;
        int pos = peek().pos;
        bool isStatic = false, isFinal = false, isLate = false, isConst = false, isExternal = false;
        for (;;) {
            if (peekIdent("static") && peek(1).kind == Tok::ident) {
                advance();
                isStatic = true;
            } else if (peekIdent("final")) {
                advance();
                isFinal = true;
            } else if (peekIdent("const") && peek(1).kind == Tok::ident) {
                advance();
                isConst = true;
            } else if (peekIdent("late") && peek(1).kind == Tok::ident) {
                advance();
                isLate = true;
            } else if (peekIdent("external")) {
                advance();
                isExternal = true;
            } else {
                break;
            }
        }
        (void)isExternal;
        bool modifiers = isStatic || isFinal || isLate || isConst;
        if (isStatic && !inClass && m_functionDepth == 0 && false)
            syntax("Cannot create a static variable in the global scope.", pos);
        TypeSpec type;
        std::string typeText;
        bool hasType = false;
        if (peekIdent("var")) {
            advance();
            type.type = DataType::dynamicType();
            type.isVar = true;
            hasType = true;
        } else {
            size_t beforeType = m_pos;
            if (tryType(type, typeText)) {
                static const std::set<std::string> coreTypes{"int", "double", "num", "String", "bool", "dynamic",
                                                             "Object", "List", "Map", "Set"};
                if (peek().kind == Tok::number && coreTypes.count(typeText))
                    syntax(kInvalidVariableName, peek().pos);  // int 1x = 2
                if (peek().kind == Tok::ident && !reservedWords().count(peek().text) && !conditionalAhead(typeText)) {
                    hasType = true;
                } else if (peek().kind == Tok::ident && peek().text == "get" ) {
                    hasType = true;
                } else {
                    m_pos = beforeType;
                }
            }
        }
        // A function without a return type: name(...) followed by a body.
        if (!hasType && peek().kind == Tok::ident && !reservedWords().count(peek().text) && peekOp("(", 1)) {
            if (looksLikeFunction(m_pos + 1)) {
                auto fn = functionDeclaration(TypeSpec{}, isStatic, pos);
                return fn;
            }
        }
        if (!hasType) {
            if (modifiers && peek().kind == Tok::ident) {
                // `final x = 1;`
                type.type = DataType::dynamicType();
                type.isVar = true;
            } else {
                m_pos = save;
                return nullptr;
            }
        }
        if (peekIdent("get") && peek(1).kind == Tok::ident)
            syntax("Getters and setters are not supported", peek().pos);
        if (peekIdent("set") && peek(1).kind == Tok::ident && peekOp("(", 2))
            syntax("Getters and setters are not supported", peek().pos);
        if (peekIdent("operator"))
            syntax("Operator declarations are not supported", peek().pos);
        if (peek().kind == Tok::ident && peekOp("(", 1) && looksLikeFunction(m_pos + 1))
            return functionDeclaration(type, isStatic, pos);
        auto decl = node<VarDeclStmt>(pos);
        decl->type = type;
        decl->isFinal = isFinal || isConst;
        decl->isStatic = isStatic;
        decl->isLate = isLate;
        do {
            VarDeclStmt::Item item;
            item.pos = peek().pos;
            if (peek().kind != Tok::ident)
                syntax(peekOp("=") || peekOp(";") ? "Variable name not specified." : kInvalidVariableName, peek().pos);
            item.name = advance().text;
            if (acceptOp("=")) {
                item.init = expression();
                if (type.written)
                    typeCollectionLiteral(item.init.get(), type.type);
            }
            decl->items.push_back(std::move(item));
        } while (acceptOp(","));
        if (!inClass)
            endStatement();
        else
            expectOp(";");
        close(*decl);
        return decl;
    }

    // A collection literal without type arguments takes them from the
    // declared type, as Dart infers them: List<int> xs = [] makes a list of
    // ints, Set<int> s = {} a set.
    static void typeCollectionLiteral(Expr *init, const DataType &declared)
    {
        auto concrete = [](const std::vector<DataType> &types) {
            return std::none_of(types.begin(), types.end(),
                                [](const DataType &t) { return t.name() == DataType::kGeneric; });
        };
        const std::vector<DataType> &generics = declared.generics();
        if (generics.empty() || !concrete(generics))
            return;
        if (auto *l = dynamic_cast<ListLit *>(init)) {
            if (!l->elementType && declared.isList())
                l->elementType = generics[0];
        } else if (auto *m = dynamic_cast<MapLit *>(init); m && !m->typeArgs) {
            if (declared.isMap() && generics.size() == 2 && !m->isSet) {
                m->typeArgs = generics;
            } else if (declared.isVykInstance() && declared.vykName() == "Set" && generics.size() == 1
                       && (m->isSet || m->keys.empty())) {
                m->typeArgs = generics;
                m->isSet = true;
            }
        }
    }

    // After a type ending in "?" and a name: whether the "?" opens a
    // conditional (c ? m : n) rather than a nullable type (String? m;).
    bool conditionalAhead(const std::string &typeText) const
    {
        if (typeText.empty() || typeText.back() != '?')
            return false;
        const Token &next = peek(1);
        if (next.kind == Tok::eof)
            return false;
        return !(next.kind == Tok::op && (next.text == "=" || next.text == ";" || next.text == "," || next.text == "("
                                          || next.text == "<"));
    }

    // After "name(": the matching ")" is followed by a body.
    bool looksLikeFunction(size_t openIndex) const
    {
        int depth = 0;
        for (size_t i = openIndex; i < m_tokens.size(); ++i) {
            const Token &t = m_tokens[i];
            if (t.kind == Tok::eof)
                return false;
            if (t.kind != Tok::op)
                continue;
            if (t.text == "(")
                ++depth;
            else if (t.text == ")" && --depth == 0) {
                const Token &n = m_tokens[std::min(i + 1, m_tokens.size() - 1)];
                if (n.kind == Tok::op && (n.text == "{" || n.text == "=>"))
                    return true;
                if (n.kind == Tok::ident && (n.text == "async" || n.text == "sync"))
                    return true;
                if (n.kind == Tok::op && n.text == ":")
                    return true;  // constructor initialisers
                return false;
            }
        }
        return false;
    }

    StmtP functionDeclaration(TypeSpec returnType, bool isStatic, int pos)
    {
        auto s = node<FunctionDeclStmt>(pos);
        std::string name = advance().text;
        s->fn = functionRest(name, returnType, pos, false);
        s->fn->isStatic = isStatic;
        close(*s);
        return s;
    }

    // Parameters and body of a function whose name (if any) was read.
    std::shared_ptr<FunctionNode> functionRest(const std::string &name, TypeSpec returnType, int pos, bool lambda,
                                               ClassDecl *owner = nullptr)
    {
        ++functionLiterals;
        auto fn = std::make_shared<FunctionNode>();
        fn->pos = pos;
        fn->name = name;
        fn->returnType = returnType;
        if (!returnType.written)
            fn->returnType.type = DataType::dynamicType();
        fn->isLambda = lambda;
        fn->owner = owner;
        expectOp("(");
        parameters(*fn);
        expectOp(")");
        if (owner && acceptOp(":")) {
            do {
                if (peekIdent("super") || peekIdent("this"))
                    syntax("Inheritance is not supported", peek().pos);
                if (peekIdent("assert")) {
                    advance();
                    expectOp("(");
                    expression();
                    if (acceptOp(","))
                        expression();
                    expectOp(")");
                    continue;
                }
                std::string field = expectIdent("a field name");
                expectOp("=");
                fn->initializers.emplace_back(field, assignmentExpr());
            } while (acceptOp(","));
        }
        if (acceptIdent("async")) {
            fn->isAsync = true;
            if (acceptOp("*"))
                syntax("Generators are not supported", peek().pos);
        } else if (peekIdent("sync") && peekOp("*", 1)) {
            syntax("Generators are not supported", peek().pos);
        }
        ++m_functionDepth;
        bool savedAsync = m_inAsync;
        m_inAsync = fn->isAsync;
        if (acceptOp("=>")) {
            fn->arrow = expression();
            if (!lambda)
                endStatement();
        } else if (peekOp("{")) {
            auto b = block();
            fn->body = std::move(b->body);
        } else if (owner && acceptOp(";")) {
            // a constructor without body
        } else {
            syntax("Expected a function body", peek().pos);
        }
        m_inAsync = savedAsync;
        --m_functionDepth;
        close(*fn);
        return fn;
    }

    void parameters(FunctionNode &fn)
    {
        auto one = [&](Param::Kind kind) {
            Param p;
            p.kind = kind;
            if (kind == Param::Kind::optionalNamed && acceptIdent("required"))
                p.required = true;
            acceptIdent("final");
            acceptIdent("covariant");
            if (peekIdent("this") && peekOp(".", 1)) {
                advance();
                advance();
                p.isThis = true;
                p.name = expectIdent("a parameter name");
            } else {
                TypeSpec type;
                std::string text;
                size_t save = m_pos;
                if (tryType(type, text) && peek().kind == Tok::ident) {
                    p.type = type;
                } else {
                    m_pos = save;
                }
                p.name = expectIdent("a parameter name");
                if (peekOp("(")) {
                    // a function-typed parameter: int f(int x)
                    int depth = 0;
                    do {
                        const Token &t = advance();
                        if (t.kind == Tok::eof)
                            syntax("Missing closing round bracket", t.pos);
                        if (t.kind == Tok::op && t.text == "(")
                            ++depth;
                        else if (t.kind == Tok::op && t.text == ")")
                            --depth;
                    } while (depth > 0);
                    p.type = TypeSpec{DataType::vykFunction(), false, true, false};
                }
            }
            if (kind != Param::Kind::placed && (acceptOp("=") || acceptOp(":"))) {
                p.defaultValue = expression();
                if (!isConstant(p.defaultValue.get()))
                    syntax(kDefaultNotConstant, p.defaultValue->pos);
            }
            fn.params.push_back(std::move(p));
        };
        while (!peekOp(")")) {
            if (atEnd())
                syntax("Missing closing round bracket", peek().pos);
            if (acceptOp("{")) {
                while (!peekOp("}")) {
                    one(Param::Kind::optionalNamed);
                    if (!acceptOp(","))
                        break;
                }
                expectOp("}");
            } else if (acceptOp("[")) {
                while (!peekOp("]")) {
                    one(Param::Kind::optionalPlaced);
                    if (!acceptOp(","))
                        break;
                }
                expectOp("]");
            } else {
                one(Param::Kind::placed);
            }
            if (!acceptOp(","))
                break;
        }
    }

    StmtP ifStatement()
    {
        auto s = node<IfStmt>(advance().pos);
        expectOp("(");
        s->cond = expression();
        expectOp(")");
        s->then = statement();
        if (acceptIdent("else"))
            s->otherwise = statement();
        close(*s);
        return s;
    }

    StmtP forStatement()
    {
        int pos = advance().pos;
        if (peekIdent("await"))
            syntax("\"await for\" is not supported", peek().pos);
        expectOp("(");
        int closuresBefore = functionLiterals;
        // for-each: (var x in e), (T x in e), (x in e), also the cleaned "var@x:e"
        size_t save = m_pos;
        {
            TypeSpec type;
            std::string text;
            bool declares = false;
            const bool isFinal = acceptIdent("final");
            if (acceptIdent("var")) {
                declares = true;
                type.type = DataType::dynamicType();
                type.isVar = true;
            } else if (tryType(type, text) && peek().kind == Tok::ident && !peekIdent("in")) {
                declares = true;
            } else {
                m_pos = save;
                if (acceptIdent("final")) {
                    // `for (final x in xs)`: a new variable of the element's type
                    declares = true;
                    type.type = DataType::dynamicType();
                    type.isVar = true;
                }
            }
            if (peek().kind == Tok::ident && (peekIdent("in", 1) || peekOp(":", 1))) {
                auto s = node<ForInStmt>(pos);
                s->varName = advance().text;
                s->type = type;
                s->declares = declares;
                s->isFinal = isFinal;
                advance();
                s->iterable = expression();
                expectOp(")");
                s->body = statement();
                s->ownFrame = functionLiterals != closuresBefore;
                close(*s);
                return s;
            }
            m_pos = save;
        }
        auto s = node<ForStmt>(pos);
        if (!acceptOp(";")) {
            if (StmtP decl = declaration(false)) {
                s->init = std::move(decl);
            } else {
                auto e = node<ExprStmt>(peek().pos);
                e->expr = expression();
                close(*e);
                s->init = std::move(e);
                if (!peekOp(";"))
                    syntax("For-loop syntax error.", peek().pos);
                advance();
            }
        }
        if (!peekOp(";"))
            s->cond = expression();
        if (!acceptOp(";"))
            syntax("For-loop syntax error.", peek().pos);
        while (!peekOp(")")) {
            s->updates.push_back(expression());
            if (!acceptOp(","))
                break;
        }
        expectOp(")");
        s->body = statement();
        s->ownFrame = functionLiterals != closuresBefore;
        close(*s);
        return s;
    }

    StmtP whileStatement()
    {
        auto s = node<WhileStmt>(advance().pos);
        expectOp("(");
        s->cond = expression();
        expectOp(")");
        s->body = statement();
        close(*s);
        return s;
    }

    StmtP doStatement()
    {
        auto s = node<WhileStmt>(advance().pos);
        s->doWhile = true;
        s->body = statement();
        if (!acceptIdent("while"))
            syntax("Expected \"while\" after the body of a do loop", peek().pos);
        expectOp("(");
        s->cond = expression();
        expectOp(")");
        endStatement();
        close(*s);
        return s;
    }

    StmtP switchStatement()
    {
        auto s = node<SwitchStmt>(advance().pos);
        expectOp("(");
        s->subject = expression();
        expectOp(")");
        expectOp("{");
        while (!acceptOp("}")) {
            if (atEnd())
                syntax("Missing \"}\"", peek().pos);
            SwitchStmt::Case c;
            bool any = false;
            while (peekIdent("case") || peekIdent("default")) {
                any = true;
                if (acceptIdent("default")) {
                    expectOp(":");
                    c.values.clear();
                    c.values.push_back(nullptr);  // marks the default
                } else {
                    advance();
                    c.values.push_back(expression());
                    if (peekIdent("when"))
                        syntax("Patterns in switch cases are not supported", peek().pos);
                    expectOp(":");
                }
            }
            if (!any)
                syntax("Expected \"case\" or \"default\" but found " + describe(peek()), peek().pos);
            while (!peekIdent("case") && !peekIdent("default") && !peekOp("}")) {
                if (atEnd())
                    syntax("Missing \"}\"", peek().pos);
                c.body.push_back(statement());
            }
            s->cases.push_back(std::move(c));
        }
        close(*s);
        return s;
    }

    StmtP tryStatement()
    {
        auto s = node<TryStmt>(advance().pos);
        s->body = block();
        while (peekIdent("on") || peekIdent("catch")) {
            TryStmt::Catch c;
            if (acceptIdent("on")) {
                TypeSpec t;
                std::string text;
                if (!tryType(t, text))
                    syntax("Expected a type after \"on\"", peek().pos);
                c.onType = text;
            }
            if (acceptIdent("catch")) {
                expectOp("(");
                c.exceptionVar = expectIdent("a variable name");
                if (acceptOp(","))
                    c.traceVar = expectIdent("a variable name");
                expectOp(")");
            }
            c.body = block();
            s->catches.push_back(std::move(c));
        }
        if (acceptIdent("finally"))
            s->finallyBody = block();
        if (s->catches.empty() && !s->finallyBody)
            syntax("Expected \"catch\" or \"finally\" after a try block", peek().pos);
        close(*s);
        return s;
    }

    StmtP classDeclaration()
    {
        int pos = peek().pos;
        acceptIdent("abstract");
        advance();  // class
        auto decl = std::make_unique<ClassDecl>();
        decl->name = expectIdent("a class name");
        m_classes.insert(decl->name);
        if (peekOp("<"))
            syntax("Generic classes are not supported", peek().pos);
        if (peekIdent("extends") || peekIdent("with") || peekIdent("implements"))
            syntax("Inheritance (\"" + peek().text + "\") is not supported", peek().pos);
        expectOp("{");
        while (!acceptOp("}")) {
            if (atEnd())
                syntax("Missing \"}\"", peek().pos);
            int mpos = peek().pos;
            bool isFactory = false;
            if (acceptIdent("factory"))
                isFactory = true;
            bool isConst = acceptIdent("const");
            (void)isConst;
            // constructors: Name(...) or Name.named(...)
            if (peekIdent(decl->name.c_str()) && (peekOp("(", 1) || (peekOp(".", 1) && peekOp("(", 3)))) {
                advance();
                std::string ctorName;
                if (acceptOp("."))
                    ctorName = expectIdent("a constructor name");
                auto fn = functionRest(decl->name, TypeSpec{DataType::vykInstance(decl->name), false, true, false},
                                       mpos, false, decl.get());
                fn->isConstructor = true;
                fn->isFactory = isFactory;
                fn->constructorName = ctorName;
                decl->constructors.push_back(fn);
                continue;
            }
            if (isFactory)
                syntax("Expected a constructor after \"factory\"", mpos);
            rejectStatementInClassBody();
            StmtP member = declaration(true);
            if (!member)
                syntax("Expected a class member but found " + describe(peek()), peek().pos);
            if (auto *f = dynamic_cast<FunctionDeclStmt *>(member.get())) {
                f->fn->owner = decl.get();
                decl->methods.push_back(f->fn);
            } else if (auto *v = dynamic_cast<VarDeclStmt *>(member.get())) {
                for (auto &item : v->items) {
                    FieldDecl field;
                    field.name = item.name;
                    field.type = v->type;
                    field.isFinal = v->isFinal;
                    field.isStatic = v->isStatic;
                    field.isLate = v->isLate;
                    field.init = std::move(item.init);
                    field.pos = item.pos;
                    decl->fields.push_back(std::move(field));
                }
            }
        }
        auto s = node<ClassDeclStmt>(pos);
        s->decl = decl.get();
        classes.push_back(std::move(decl));
        close(*s);
        return s;
    }

    StmtP enumDeclaration()
    {
        auto s = node<EnumDeclStmt>(advance().pos);
        s->name = expectIdent("an enum name");
        m_enums.insert(s->name);
        expectOp("{");
        while (!acceptOp("}")) {
            if (atEnd())
                syntax("Missing \"}\"", peek().pos);
            s->values.push_back(expectIdent("an enum value"));
            if (peekOp("("))
                syntax("Enhanced enums are not supported", peek().pos);
            if (!acceptOp(",")) {
                expectOp("}");
                break;
            }
        }
        close(*s);
        return s;
    }

    // ---- expressions
public:
    ExprP expression()
    {
        Nest nest(*this, peek().pos);
        return assignmentExpr();
    }

private:
    ExprP assignmentExpr()
    {
        Nest nest(*this, peek().pos);
        int pos = peek().pos;
        if (peekIdent("throw")) {
            advance();
            auto t = node<ThrowExpr>(pos);
            t->value = assignmentExpr();
            close(*t);
            return t;
        }
        if (ExprP lambda = tryLambda())
            return lambda;
        ExprP left = conditional();
        static const char *assignOps[] = {"=", "+=", "-=", "*=", "/=", "~/=", "%=", "&=", "|=", "^=", "<<=", "?\?="};
        if (peek().kind == Tok::op) {
            std::string op = peek().text;
            // ">>=" and ">>>=" arrive as ">" followed by ">="
            if (op == ">" && peekOp(">=", 1) && peek(1).pos == peek().pos + 1) {
                advance();
                op = ">>=";
            }
            for (const char *a : assignOps) {
                if (op == a) {
                    int opPos = peek().pos;
                    advance();
                    if (op == "?\?=")
                        syntax("\"?\?=\" is not supported", opPos);
                    if (!left->isAssignable())
                        syntax(op == "=" ? std::string("Invalid assignment target")
                                         : "\"" + op + "\" requires a variable on the left side.",
                               left->pos);
                    auto n = node<AssignExpr>(left->pos);
                    n->op = op;
                    n->plain = op == "=";
                    n->baseOp = op.substr(0, op.size() - 1);
                    n->baseCode = binOpOf(n->baseOp);
                    n->target = std::move(left);
                    n->value = assignmentExpr();
                    close(*n);
                    return n;
                }
            }
        }
        return left;
    }

    // "(params) => e", "(params) { ... }", "(params) async ..."
    ExprP tryLambda()
    {
        if (!peekOp("("))
            return nullptr;
        int depth = 0;
        size_t i = m_pos;
        for (; i < m_tokens.size(); ++i) {
            const Token &t = m_tokens[i];
            if (t.kind == Tok::eof)
                return nullptr;
            if (t.kind != Tok::op)
                continue;
            if (t.text == "(")
                ++depth;
            else if (t.text == ")" && --depth == 0)
                break;
        }
        if (i + 1 >= m_tokens.size())
            return nullptr;
        const Token &n = m_tokens[i + 1];
        bool isLambda = (n.kind == Tok::op && (n.text == "=>" || n.text == "{"))
            || (n.kind == Tok::ident && n.text == "async");
        if (!isLambda)
            return nullptr;
        int pos = peek().pos;
        auto e = node<FunctionExpr>(pos);
        e->fn = functionRest("", TypeSpec{}, pos, true);
        e->fn->returnType.nullable = true;
        close(*e);
        return e;
    }

    ExprP conditional()
    {
        ExprP c = binary(0);
        if (peekOp("?")) {
            m_openConditionals.push_back(m_pos);
            advance();
            auto n = node<ConditionalExpr>(c->pos);
            n->cond = std::move(c);
            n->a = assignmentExpr();
            m_openConditionals.pop_back();
            expectOp(":");
            n->b = assignmentExpr();
            close(*n);
            return n;
        }
        return c;
    }

    // Dart's precedence, loosest first.
    static int precedence(const std::string &op)
    {
        if (op == "??")
            return 1;
        if (op == "||")
            return 2;
        if (op == "&&")
            return 3;
        if (op == "==" || op == "!=")
            return 4;
        if (op == "<" || op == ">" || op == "<=" || op == ">=")
            return 5;
        if (op == "|")
            return 6;
        if (op == "^")
            return 7;
        if (op == "&")
            return 8;
        if (op == "<<" || op == ">>" || op == ">>>")
            return 9;
        if (op == "+" || op == "-")
            return 10;
        if (op == "*" || op == "/" || op == "~/" || op == "%")
            return 11;
        return -1;
    }

    // The binary operator at the cursor (joining ">" ">" into ">>").
    std::string binaryOp(int &width)
    {
        const Token &t = peek();
        width = 1;
        if (t.kind == Tok::ident && (t.text == "is" || t.text == "as"))
            return t.text;
        if (t.kind != Tok::op)
            return {};
        if (t.text == ">" && peekOp(">", 1) && peek(1).pos == t.pos + 1) {
            if (peekOp(">", 2) && peek(2).pos == t.pos + 2) {
                if (peekOp(">=", 3) && peek(3).pos == t.pos + 3)
                    return {};
                width = 3;
                return ">>>";
            }
            if (peekOp(">=", 2) && peek(2).pos == t.pos + 2)
                return {};
            width = 2;
            return ">>";
        }
        if (t.text == ">" && peekOp(">=", 1) && peek(1).pos == t.pos + 1)
            return {};  // ">>="
        return t.text;
    }

    ExprP binary(int minPrec)
    {
        Nest nest(*this, peek().pos);
        ExprP left = unary();
        for (;;) {
            int width = 1;
            std::string op = binaryOp(width);
            if (op == "is" || op == "as") {
                if (minPrec > 5)
                    return left;
                advance();
                auto n = node<IsExpr>(left->pos);
                n->isCast = op == "as";
                if (!n->isCast && acceptOp("!"))
                    n->negate = true;
                std::string text;
                if (!tryType(n->type, text))
                    syntax("Expected a type after \"" + op + "\"", peek().pos);
                n->value = std::move(left);
                close(*n);
                left = std::move(n);
                continue;
            }
            int prec = op.empty() ? -1 : precedence(op);
            if (prec < 0 || prec < minPrec)
                return left;
            int opPos = peek().pos;
            for (int i = 0; i < width; ++i)
                advance();
            ExprP right = binary(prec + 1);
            auto n = node<BinaryExpr>(left->pos);
            n->op = op;
            n->code = binOpOf(op);
            n->left = std::move(left);
            n->right = std::move(right);
            (void)opPos;
            close(*n);
            left = std::move(n);
        }
    }

    ExprP unary()
    {
        Nest nest(*this, peek().pos);
        const Token &t = peek();
        int pos = t.pos;
        if (t.kind == Tok::op && (t.text == "-" || t.text == "!" || t.text == "~")) {
            std::string op = advance().text;
            auto n = node<UnaryExpr>(pos);
            n->op = op;
            n->operand = unary();
            close(*n);
            return n;
        }
        if (t.kind == Tok::op && (t.text == "++" || t.text == "--")) {
            bool inc = advance().text == "++";
            auto n = node<IncDecExpr>(pos);
            n->prefix = true;
            n->increment = inc;
            n->target = unary();
            if (!n->target->isAssignable())
                syntax(inc ? "Increment operator requires a variable." : "Decrement operator requires a variable.",
                       pos);
            close(*n);
            return n;
        }
        if (t.kind == Tok::ident && t.text == "await") {
            advance();
            if (!m_inAsync && m_functionDepth > 0)
                syntax("can not use await in sync code, put \"async\" before opening curly-brace", pos);
            auto n = node<AwaitExpr>(pos);
            n->value = unary();
            close(*n);
            m_sawAwait = true;
            return n;
        }
        return postfix(primary());
    }

    std::vector<Arg> arguments()
    {
        std::vector<Arg> args;
        expectOp("(");
        while (!peekOp(")")) {
            if (atEnd())
                syntax("Missing \")\"", peek().pos);
            Arg a;
            if (peek().kind == Tok::ident && peekOp(":", 1)) {
                a.name = advance().text;
                advance();
            }
            a.value = expression();
            args.push_back(std::move(a));
            if (!acceptOp(","))
                break;
        }
        expectOp(")");
        return args;
    }

    ExprP postfix(ExprP e)
    {
        for (;;) {
            Nest nest(*this, peek().pos);
            if (peekOp(".") || peekOp("?.")) {
                bool nullSafe = advance().text == "?.";
                if (peek().kind != Tok::ident)
                    syntax("Expected an identifier.", peek().pos);
                auto m = node<MemberExpr>(e->pos);
                m->name = advance().text;
                m->nullSafe = nullSafe;
                m->object = std::move(e);
                close(*m);
                e = std::move(m);
                continue;
            }
            if (peekOp("..") || peekOp("?.."))
                syntax("Cascades (\"..\") are not supported", peek().pos);
            if (peekOp("(")) {
                auto c = node<CallExpr>(e->pos);
                c->args = arguments();
                c->method = dynamic_cast<MemberExpr *>(e.get());
                for (auto &a : c->args)
                    c->allPositional = c->allPositional && a.name.empty();
                c->callee = std::move(e);
                close(*c);
                e = std::move(c);
                continue;
            }
            if (peekOp("<") && e->isAssignable() && genericCallAhead()) {
                // explicit type arguments of a call: f<int>(...)
                skipTypeArguments();
                continue;
            }
            if (peekOp("[") || (peekOp("?") && peekOp("[", 1) && nullAwareIndexAhead())) {
                const bool nullSafe = peekOp("?");
                if (nullSafe)
                    advance();
                int open = advance().pos;
                auto ix = node<IndexExpr>(e->pos);
                ix->nullSafe = nullSafe;
                ix->object = std::move(e);
                ix->index = expression();
                if (!peekOp("]"))
                    syntax("Missing closing \"]\" bracket for opening bracket at position " + std::to_string(open),
                           peek().pos);
                advance();
                close(*ix);
                e = std::move(ix);
                continue;
            }
            if (peekOp("!")) {
                // a postfix null assertion, unless "!=" follows (tokenised apart)
                advance();
                auto n = node<NullAssertExpr>(e->pos);
                n->value = std::move(e);
                close(*n);
                e = std::move(n);
                continue;
            }
            if (peekOp("++") || peekOp("--")) {
                if (!e->isAssignable())
                    return e;
                bool inc = advance().text == "++";
                auto n = node<IncDecExpr>(e->pos);
                n->prefix = false;
                n->increment = inc;
                n->target = std::move(e);
                close(*n);
                e = std::move(n);
                continue;
            }
            return e;
        }
    }

    // At "?" "[": a null-aware index (m?['k']) unless the "?" opens a
    // conditional whose first branch is a list literal (c ? [1] : [2]). The
    // conditional needs a ":" after the brackets that no conditional already
    // open at this level is waiting for.
    bool nullAwareIndexAhead() const
    {
        auto opens = [](const Token &t) { return t.kind == Tok::op && (t.text == "(" || t.text == "[" || t.text == "{"); };
        auto closes = [](const Token &t) { return t.kind == Tok::op && (t.text == ")" || t.text == "]" || t.text == "}"); };
        size_t i = m_pos + 1;
        for (int depth = 0; i < m_tokens.size(); ++i) {
            const Token &t = m_tokens[i];
            if (t.kind == Tok::eof)
                return true;  // the index reports the missing bracket
            if (opens(t))
                ++depth;
            else if (closes(t) && --depth == 0)
                break;
        }
        int colons = 0, questions = 0;
        for (size_t j = i + 1, depth = 0; j < m_tokens.size(); ++j) {
            const Token &t = m_tokens[j];
            if (t.kind == Tok::eof)
                break;
            if (opens(t)) {
                ++depth;
            } else if (closes(t)) {
                if (depth == 0)
                    break;
                --depth;
            } else if (depth == 0 && t.kind == Tok::op) {
                if (t.text == ";" || t.text == ",")
                    break;
                if (t.text == ":")
                    ++colons;
                else if (t.text == "?" && !(j + 1 < m_tokens.size() && m_tokens[j + 1].text == "["))
                    ++questions;
            }
        }
        int waiting = 0;
        for (size_t q : m_openConditionals) {
            int depth = 0;
            for (size_t k = q + 1; k < m_pos && depth >= 0; ++k) {
                if (opens(m_tokens[k]))
                    ++depth;
                else if (closes(m_tokens[k]))
                    --depth;
            }
            if (depth == 0)
                ++waiting;
        }
        return colons - questions <= waiting;
    }

    bool genericCallAhead() const
    {
        int depth = 0;
        for (size_t i = m_pos; i < m_tokens.size(); ++i) {
            const Token &t = m_tokens[i];
            if (t.kind == Tok::op && t.text == "<")
                ++depth;
            else if (t.kind == Tok::op && t.text == ">") {
                if (--depth == 0) {
                    const Token &n = m_tokens[std::min(i + 1, m_tokens.size() - 1)];
                    return n.kind == Tok::op && n.text == "(";
                }
            } else if (!(t.kind == Tok::ident || (t.kind == Tok::op && (t.text == "," || t.text == "?")))) {
                return false;
            }
        }
        return false;
    }

    void skipTypeArguments()
    {
        int depth = 0;
        do {
            const Token &t = advance();
            if (t.text == "<")
                ++depth;
            else if (t.text == ">")
                --depth;
        } while (depth > 0 && !atEnd());
    }

    std::optional<std::vector<DataType>> typeArguments()
    {
        if (!peekOp("<"))
            return std::nullopt;
        std::vector<DataType> out;
        advance();
        while (!peekOp(">")) {
            TypeSpec t;
            std::string text;
            if (!tryType(t, text))
                syntax("Expected a type", peek().pos);
            out.push_back(t.type);
            if (!acceptOp(","))
                break;
        }
        expectOp(">");
        return out;
    }

    ExprP collectionLiteral(std::optional<std::vector<DataType>> typeArgs)
    {
        int pos = peek().pos;
        if (peekOp("[")) {
            advance();
            auto l = node<ListLit>(pos);
            if (typeArgs && !typeArgs->empty())
                l->elementType = (*typeArgs)[0];
            while (!peekOp("]")) {
                if (atEnd())
                    syntax("Missing closing square bracket", peek().pos);
                collectionElementCheck();
                l->items.push_back(expression());
                if (!acceptOp(","))
                    break;
            }
            expectOp("]");
            close(*l);
            return l;
        }
        advance();  // {
        auto m = node<MapLit>(pos);
        m->typeArgs = typeArgs;
        bool sawEntry = false, sawElement = false;
        if (typeArgs && typeArgs->size() == 1)
            m->isSet = true;
        while (!peekOp("}")) {
            if (atEnd())
                syntax("Missing closing curly bracket", peek().pos);
            collectionElementCheck();
            ExprP k = expression();
            if (acceptOp(":")) {
                if (sawElement)
                    syntax("Invalid map entry.", k->pos);
                sawEntry = true;
                m->keys.push_back(std::move(k));
                m->values.push_back(expression());
            } else {
                if (sawEntry)
                    syntax("Invalid set entry.", k->pos);
                sawElement = true;
                m->keys.push_back(std::move(k));
            }
            if (!acceptOp(","))
                break;
        }
        expectOp("}");
        if (sawElement)
            m->isSet = true;
        close(*m);
        return m;
    }

    void collectionElementCheck()
    {
        if (peekOp("...") || peekOp("...?"))
            syntax("Spread (\"...\") is not supported", peek().pos);
        if (peekIdent("if") || peekIdent("for"))
            syntax("Collection \"" + peek().text + "\" is not supported", peek().pos);
    }

    ExprP primary()
    {
        Nest nest(*this, peek().pos);
        const Token &t = peek();
        int pos = t.pos;
        switch (t.kind) {
        case Tok::number: {
            auto lit = node<Literal>(pos);
            lit->value = parseNumber(advance());
            close(*lit);
            return lit;
        }
        case Tok::string:
            return stringLiteral();
        case Tok::eof:
            syntax("Expected an expression but found the end of the code", pos);
        case Tok::op: {
            if (t.text == "(") {
                advance();
                ExprP e = expression();
                expectOp(")");
                if (peekOp("(")) {
                    auto g = node<GroupExpr>(pos);
                    g->inner = std::move(e);
                    close(*g);
                    return g;
                }
                return e;
            }
            if (t.text == "[" || t.text == "{")
                return collectionLiteral(std::nullopt);
            if (t.text == "<") {
                auto args = typeArguments();
                if (!peekOp("[") && !peekOp("{"))
                    syntax("Expected a list, set or map literal", peek().pos);
                return collectionLiteral(args);
            }
            if (t.text == "#")
                syntax("Symbols are not supported", pos);
            syntax("Unexpected \"" + t.text + "\"", pos);
        }
        case Tok::ident:
            break;
        }
        const std::string w = t.text;
        if (w == "true" || w == "false" || w == "null") {
            advance();
            auto lit = node<Literal>(pos);
            lit->value = w == "null" ? Value() : Value::boolean(w == "true");
            close(*lit);
            return lit;
        }
        if (w == "this") {
            advance();
            auto e = node<ThisExpr>(pos);
            close(*e);
            return e;
        }
        if (w == "super")
            syntax("Inheritance (\"super\") is not supported", pos);
        if (w == "new" || (w == "const" && peek(1).kind == Tok::ident)) {
            advance();
            return primary();
        }
        if (w == "const" && (peekOp("[", 1) || peekOp("{", 1) || peekOp("<", 1))) {
            advance();
            return primary();
        }
        if (w == "switch")
            syntax("Switch expressions are not supported", pos);
        if (w == "catch")
            syntax("\"catch\" must follow a try block: try { … } catch (e) { … }.", pos);
        if (reservedWords().count(w) && w != "void")
            syntax("Unexpected \"" + w + "\"", pos);
        advance();
        auto n = node<NameExpr>(pos);
        n->name = w;
        close(*n);
        return n;
    }

    Value parseNumber(const Token &t)
    {
        const std::string &s = t.text;
        if (s.size() > 400)
            syntax("The number literal is too long", t.pos);
        bool isDouble = s.find_first_of(".eE") != std::string::npos && s.rfind("0x", 0) != 0 && s.rfind("0X", 0) != 0;
        if (isDouble) {
            double d = std::strtod(s.c_str(), nullptr);
            return Value::floating(d);
        }
        uint64_t v = 0;
        const char *b = s.c_str();
        int base = 10;
        if (s.size() > 2 && (s[1] == 'x' || s[1] == 'X')) {
            b += 2;
            base = 16;
        }
        auto [ptr, ec] = std::from_chars(b, s.c_str() + s.size(), v, base);
        if (ec != std::errc() || ptr != s.c_str() + s.size() || (base == 10 && v > uint64_t(INT64_MAX) + 1))
            syntax("The integer literal " + s + " can't be represented in 64 bits.", t.pos);
        return Value::integer(static_cast<int64_t>(v));
    }

    ExprP stringLiteral()
    {
        int pos = peek().pos;
        auto interp = node<StringInterp>(pos);
        // Adjacent literals are one string, as in Dart.
        while (peek().kind == Tok::string) {
            Token t = advance();
            appendString(*interp, t);
        }
        close(*interp);
        if (interp->parts.size() == 1 && interp->parts[0].index() == 0) {
            auto lit = node<Literal>(pos);
            lit->value = Value::string(std::get<0>(interp->parts[0]));
            lit->len = interp->len;
            return lit;
        }
        if (interp->parts.empty()) {
            auto lit = node<Literal>(pos);
            lit->value = Value::string(u"");
            lit->len = interp->len;
            return lit;
        }
        return interp;
    }

    void appendText(StringInterp &s, std::u16string text)
    {
        if (text.empty())
            return;
        if (!s.parts.empty() && s.parts.back().index() == 0)
            std::get<0>(s.parts.back()) += text;
        else
            s.parts.emplace_back(std::move(text));
    }

    void appendString(StringInterp &s, const Token &t)
    {
        const std::string &text = t.text;
        int inner = t.pos + (t.raw ? 2 : 1);
        if (t.raw) {
            appendText(s, toUtf16(text));
            return;
        }
        size_t start = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '\\') {
                if (i + 1 >= text.size())
                    syntax("Unexpected end of input after backslash (\\).", inner + static_cast<int>(i));
                ++i;
                continue;
            }
            if (c != '$')
                continue;
            appendText(s, decodeEscapes(text.substr(start, i - start), inner + static_cast<int>(start)));
            int dollarPos = inner + static_cast<int>(i);
            if (i + 1 < text.size() && text[i + 1] == '{') {
                size_t e = interpolationEnd(text, i + 1);
                if (e == std::string::npos)
                    syntax("Invalid syntax in string.", dollarPos);
                std::string code = text.substr(i + 2, e - i - 2);
                if (code.empty())
                    syntax("Invalid syntax in string interpolation: \"${ ... }\".", dollarPos);
                Parser sub(code, dollarPos + 2, m_classes, m_enums);
                sub.m_depth = m_depth;
                sub.m_inAsync = m_inAsync;
                sub.m_functionDepth = m_functionDepth;
                ExprP e2 = sub.parseSingleExpression();
                functionLiterals += sub.functionLiterals;
                m_sawAwait = m_sawAwait || sub.m_sawAwait;
                s.parts.emplace_back(std::move(e2));
                i = e;
                start = e + 1;
                continue;
            }
            if (i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))
                syntax("Expected an identifier.", dollarPos);
            if (i + 1 >= text.size() || !(std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '_'))
                syntax("Invalid syntax after \"$\".", dollarPos);
            size_t j = i + 1;
            while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_'))
                ++j;
            auto n = node<NameExpr>(dollarPos + 1);
            n->name = text.substr(i + 1, j - i - 1);
            n->len = static_cast<int>(j - i - 1);
            if (n->name == "this") {
                auto th = node<ThisExpr>(dollarPos + 1);
                s.parts.emplace_back(std::move(th));
            } else {
                s.parts.emplace_back(std::move(n));
            }
            i = j - 1;
            start = j;
        }
        appendText(s, decodeEscapes(text.substr(start), inner + static_cast<int>(start)));
    }

public:
    bool m_lenientEnd = false;
    bool m_sawAwait = false;

private:
    const std::string &m_code;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
    int m_functionDepth = 0;
    bool m_inAsync = true;  // top-level code of a run may await
    std::vector<size_t> m_openConditionals;  // tokens of the "?" whose ":" is still to come
    std::set<std::string> m_classes, m_enums;
};

void appendCodePoint(std::u16string &out, uint32_t cp)
{
    if (cp > 0x10FFFF)
        cp = 0xFFFD;
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

std::u16string decodeEscapes(const std::string &text, int pos)
{
    if (text.find('\\') == std::string::npos)
        return toUtf16(text);
    std::string chunk;
    std::u16string out;
    auto flush = [&] {
        out += toUtf16(chunk);
        chunk.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            chunk += c;
            continue;
        }
        if (i + 1 >= text.size())
            syntax("Unexpected end of input after backslash (\\).", pos + static_cast<int>(i));
        char e = text[++i];
        flush();
        switch (e) {
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case 'r': out += u'\r'; break;
        case 'b': out += u'\b'; break;
        case 'f': out += u'\f'; break;
        case 'v': out += u'\v'; break;
        case 'x': {
            if (i + 2 >= text.size() + 0 || !std::isxdigit(static_cast<unsigned char>(text[i + 1]))
                || i + 2 >= text.size() + 1 || !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
                syntax("An escape sequence starting with \"\\x\" must be followed by 2 hexadecimal digits.",
                       pos + static_cast<int>(i));
            out += static_cast<char16_t>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
            break;
        }
        case 'u': {
            uint32_t cp = 0;
            if (i + 1 < text.size() && text[i + 1] == '{') {
                size_t close = text.find('}', i + 2);
                if (close == std::string::npos || close == i + 2 || close - i - 2 > 6)
                    syntax("An escape sequence starting with \"\\u\" must be followed by 4 hexadecimal digits or "
                           "from 1 to 6 digits between \"{\" and \"}\".", pos + static_cast<int>(i));
                for (size_t k = i + 2; k < close; ++k) {
                    if (!std::isxdigit(static_cast<unsigned char>(text[k])))
                        syntax("Invalid hexadecimal digit in an escape sequence", pos + static_cast<int>(k));
                    cp = cp * 16 + static_cast<uint32_t>(std::stoi(std::string(1, text[k]), nullptr, 16));
                }
                i = close;
            } else {
                if (i + 4 >= text.size() + 0 && i + 4 > text.size() - 1 + 1)
                    syntax("An escape sequence starting with \"\\u\" must be followed by 4 hexadecimal digits or "
                           "from 1 to 6 digits between \"{\" and \"}\".", pos + static_cast<int>(i));
                for (size_t k = i + 1; k <= i + 4; ++k) {
                    if (k >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[k])))
                        syntax("An escape sequence starting with \"\\u\" must be followed by 4 hexadecimal digits or "
                               "from 1 to 6 digits between \"{\" and \"}\".", pos + static_cast<int>(i));
                    cp = cp * 16 + static_cast<uint32_t>(std::stoi(std::string(1, text[k]), nullptr, 16));
                }
                i += 4;
            }
            appendCodePoint(out, cp);
            break;
        }
        default:
            // Dart: any other escaped character stands for itself.
            chunk += e;
            break;
        }
    }
    flush();
    return out;
}

// Names declared in the code before parsing, so types can name them.
void prescanNames(const std::string &code, std::set<std::string> &classes, std::set<std::string> &enums)
{
    auto scan = [&](const char *word, std::set<std::string> &into) {
        std::string key = std::string(word) + "@";
        size_t at = 0;
        while ((at = code.find(key, at)) != std::string::npos) {
            if (at == 0 || !isIdentChar(code[at - 1])) {
                size_t b = at + key.size(), e = b;
                while (e < code.size() && isIdentChar(code[e]))
                    ++e;
                if (e > b)
                    into.insert(code.substr(b, e - b));
            }
            at += key.size();
        }
    };
    scan("class", classes);
    scan("enum", enums);
}

} // namespace

// ------------------------------------------------------------------ resolver

class Resolver {
public:
    enum class Final : uint8_t { no, yes, assignedLater };
    struct Block {
        std::unordered_map<std::string, std::pair<int, const TypeSpec *>> names;
        std::unordered_map<std::string, Final> finals;
        std::unordered_set<std::string> declarations;  // names declared by statements of the block
    };
    struct FrameCtx {
        std::vector<Block> blocks;
        int next = 0;
        int *size = nullptr;
        bool isFunctionBoundary = false;
        ClassDecl *owner = nullptr;
        bool isStatic = false;
    };

    std::vector<FrameCtx> frames;
    int functionCount = 0;  // functions resolved so far
    bool topLevel = true;  // names declared in the first block of the first frame are globals

    void pushFrame(int *size, bool function, ClassDecl *owner = nullptr, bool isStatic = false)
    {
        FrameCtx f;
        f.size = size;
        f.isFunctionBoundary = function;
        f.owner = owner ? owner : (frames.empty() ? nullptr : frames.back().owner);
        f.isStatic = isStatic || (!function && !frames.empty() && frames.back().isStatic);
        f.blocks.emplace_back();
        frames.push_back(std::move(f));
        *size = 0;
    }
    void popFrame() { frames.pop_back(); }
    void pushBlock() { frames.back().blocks.emplace_back(); }
    void popBlock() { frames.back().blocks.pop_back(); }

    bool isGlobalLevel() const { return frames.size() == 1 && frames[0].blocks.size() == 1; }

    // Declares a local; answers its slot, or -1 for a global.
    int declare(const std::string &name, const TypeSpec *type, Final isFinal)
    {
        if (isGlobalLevel())
            return -1;
        FrameCtx &f = frames.back();
        int slot = f.next++;
        *f.size = std::max(*f.size, f.next);
        f.blocks.back().names[name] = {slot, type};
        f.blocks.back().finals[name] = isFinal;
        return slot;
    }
    int declare(const std::string &name, const TypeSpec *type, bool isFinal)
    {
        return declare(name, type, isFinal ? Final::yes : Final::no);
    }

    // A declaration statement's name: two in one block are refused, as in
    // Dart (globals are checked when they run).
    void declareOnce(const std::string &name, int pos)
    {
        if (isGlobalLevel())
            return;
        if (!frames.back().blocks.back().declarations.insert(name).second)
            throw SyntaxFailure{"Variable \"" + name + "\" already exists.", pos, VykProcessErrorType::referenceError};
    }

    NameRef lookup(const std::string &name, const TypeSpec **type = nullptr, Final *isFinal = nullptr)
    {
        int depth = 0;
        for (int fi = static_cast<int>(frames.size()) - 1; fi >= 0; --fi) {
            FrameCtx &f = frames[static_cast<size_t>(fi)];
            for (int bi = static_cast<int>(f.blocks.size()) - 1; bi >= 0; --bi) {
                if (fi == 0 && bi == 0)
                    break;  // the global block: looked up by name at run time
                auto &blk = f.blocks[static_cast<size_t>(bi)];
                auto it = blk.names.find(name);
                if (it != blk.names.end()) {
                    if (type)
                        *type = it->second.second;
                    if (isFinal)
                        *isFinal = blk.finals[name];
                    return NameRef{NameRef::Where::local, depth, it->second.first};
                }
            }
            ++depth;
        }
        ClassDecl *owner = frames.empty() ? nullptr : frames.back().owner;
        if (owner && !frames.back().isStatic) {
            for (auto &field : owner->fields) {
                if (field.name == name && !field.isStatic)
                    return NameRef{NameRef::Where::member, 0, 0};
            }
            for (auto &m : owner->methods) {
                if (m->name == name && !m->isStatic)
                    return NameRef{NameRef::Where::member, 0, 0};
            }
        }
        return NameRef{NameRef::Where::global, 0, 0};
    }

    // Frame slots are reused per block scope; each frame's size is the peak.
    void restoreNext(int next) { frames.back().next = next; }
    int currentNext() const { return frames.back().next; }
};

void resolveExpr(Resolver &r, Expr *e);
void resolveStmt(Resolver &r, Stmt *s);
void resolveFunction(Resolver &r, FunctionNode &fn);

void resolveBody(Resolver &r, std::vector<StmtP> &body)
{
    // Local functions may call each other: declare them before the bodies.
    for (auto &s : body) {
        if (auto *f = dynamic_cast<FunctionDeclStmt *>(s.get())) {
            r.declareOnce(f->fn->name, f->pos);
            int slot = r.declare(f->fn->name, nullptr, false);
            f->ref = slot < 0 ? NameRef{NameRef::Where::global, 0, 0} : NameRef{NameRef::Where::local, 0, slot};
        }
    }
    for (auto &s : body)
        resolveStmt(r, s.get());
}

void resolveExpr(Resolver &r, Expr *e)
{
    if (!e)
        return;
    if (auto *n = dynamic_cast<NameExpr *>(e)) {
        const TypeSpec *type = nullptr;
        Resolver::Final isFinal = Resolver::Final::no;
        n->ref = r.lookup(n->name, &type, &isFinal);
        n->declared = type;
        n->declaredFinal = isFinal != Resolver::Final::no;
        n->finalAssignedLater = isFinal == Resolver::Final::assignedLater;
    } else if (auto *s = dynamic_cast<StringInterp *>(e)) {
        for (auto &p : s->parts) {
            if (p.index() == 1)
                resolveExpr(r, std::get<1>(p).get());
        }
    } else if (auto *l = dynamic_cast<ListLit *>(e)) {
        for (auto &i : l->items)
            resolveExpr(r, i.get());
    } else if (auto *m = dynamic_cast<MapLit *>(e)) {
        for (auto &k : m->keys)
            resolveExpr(r, k.get());
        for (auto &v : m->values)
            resolveExpr(r, v.get());
    } else if (auto *me = dynamic_cast<MemberExpr *>(e)) {
        resolveExpr(r, me->object.get());
    } else if (auto *ix = dynamic_cast<IndexExpr *>(e)) {
        resolveExpr(r, ix->object.get());
        resolveExpr(r, ix->index.get());
    } else if (auto *c = dynamic_cast<CallExpr *>(e)) {
        resolveExpr(r, c->callee.get());
        for (auto &a : c->args)
            resolveExpr(r, a.value.get());
        auto *n = dynamic_cast<NameExpr *>(c->callee.get());
        if (n && n->ref.where == NameRef::Where::global)
            n->callee = true;
        if (n && n->ref.where == NameRef::Where::global && !c->method && !c->containsAwait())
            c->globalCallee = n;
    } else if (auto *g = dynamic_cast<GroupExpr *>(e)) {
        resolveExpr(r, g->inner.get());
    } else if (auto *u = dynamic_cast<UnaryExpr *>(e)) {
        resolveExpr(r, u->operand.get());
    } else if (auto *b = dynamic_cast<BinaryExpr *>(e)) {
        resolveExpr(r, b->left.get());
        resolveExpr(r, b->right.get());
        auto local = [](Expr *x) {
            auto *n = dynamic_cast<NameExpr *>(x);
            return n && n->ref.where == NameRef::Where::local ? n : nullptr;
        };
        b->leftLocal = local(b->left.get());
        b->rightLocal = local(b->right.get());
        b->leftLiteral = dynamic_cast<Literal *>(b->left.get());
        b->rightLiteral = dynamic_cast<Literal *>(b->right.get());
    } else if (auto *ce = dynamic_cast<ConditionalExpr *>(e)) {
        resolveExpr(r, ce->cond.get());
        resolveExpr(r, ce->a.get());
        resolveExpr(r, ce->b.get());
    } else if (auto *a = dynamic_cast<AssignExpr *>(e)) {
        resolveExpr(r, a->target.get());
        resolveExpr(r, a->value.get());
        auto *n = dynamic_cast<NameExpr *>(a->target.get());
        if (n && n->ref.where == NameRef::Where::local)
            a->localTarget = n;
    } else if (auto *id = dynamic_cast<IncDecExpr *>(e)) {
        resolveExpr(r, id->target.get());
        auto *n = dynamic_cast<NameExpr *>(id->target.get());
        if (n && n->ref.where == NameRef::Where::local)
            id->localTarget = n;
    } else if (auto *is = dynamic_cast<IsExpr *>(e)) {
        resolveExpr(r, is->value.get());
    } else if (auto *f = dynamic_cast<FunctionExpr *>(e)) {
        resolveFunction(r, *f->fn);
    } else if (auto *aw = dynamic_cast<AwaitExpr *>(e)) {
        resolveExpr(r, aw->value.get());
    } else if (auto *na = dynamic_cast<NullAssertExpr *>(e)) {
        resolveExpr(r, na->value.get());
    } else if (auto *t = dynamic_cast<ThrowExpr *>(e)) {
        resolveExpr(r, t->value.get());
    }
}

// The names a (constant) default expression reads.
static void defaultNames(Expr *e, std::vector<NameExpr *> &out)
{
    if (!e)
        return;
    if (auto *n = dynamic_cast<NameExpr *>(e)) {
        out.push_back(n);
    } else if (auto *s = dynamic_cast<StringInterp *>(e)) {
        for (auto &part : s->parts) {
            if (part.index() == 1)
                defaultNames(std::get<1>(part).get(), out);
        }
    } else if (auto *l = dynamic_cast<ListLit *>(e)) {
        for (auto &i : l->items)
            defaultNames(i.get(), out);
    } else if (auto *m = dynamic_cast<MapLit *>(e)) {
        for (auto &k : m->keys)
            defaultNames(k.get(), out);
        for (auto &v : m->values)
            defaultNames(v.get(), out);
    } else if (auto *u = dynamic_cast<UnaryExpr *>(e)) {
        defaultNames(u->operand.get(), out);
    } else if (auto *b = dynamic_cast<BinaryExpr *>(e)) {
        defaultNames(b->left.get(), out);
        defaultNames(b->right.get(), out);
    } else if (auto *c = dynamic_cast<ConditionalExpr *>(e)) {
        defaultNames(c->cond.get(), out);
        defaultNames(c->a.get(), out);
        defaultNames(c->b.get(), out);
    } else if (auto *is = dynamic_cast<IsExpr *>(e)) {
        defaultNames(is->value.get(), out);
    } else if (auto *g = dynamic_cast<GroupExpr *>(e)) {
        defaultNames(g->inner.get(), out);
    } else if (auto *call = dynamic_cast<CallExpr *>(e)) {
        for (auto &a : call->args)
            defaultNames(a.value.get(), out);
    }
    // Member reads (Colors.red, E.a) name classes and enumerations.
}

void resolveFunction(Resolver &r, FunctionNode &fn)
{
    ++r.functionCount;
    // Default values belong to the declaring scope. Dart requires them
    // constant: a named local must be final; a named global is checked
    // when the default is taken.
    for (auto &p : fn.params) {
        resolveExpr(r, p.defaultValue.get());
        std::vector<NameExpr *> names;
        defaultNames(p.defaultValue.get(), names);
        for (NameExpr *n : names) {
            if (n->ref.where == NameRef::Where::local && !n->declaredFinal)
                throw SyntaxFailure{kDefaultNotConstant, n->pos};
            if (n->ref.where == NameRef::Where::global)
                p.defaultGlobals.push_back(n->name);
        }
    }
    int nestedBefore = r.functionCount;
    r.pushFrame(&fn.frameSize, true, fn.owner, fn.isStatic || (fn.owner && fn.isFactory));
    for (auto &p : fn.params)
        p.slot = r.declare(p.name, &p.type, false);
    for (auto &init : fn.initializers)
        resolveExpr(r, init.second.get());
    if (fn.arrow)
        resolveExpr(r, fn.arrow.get());
    resolveBody(r, fn.body);
    r.popFrame();
    fn.capturesFrame = r.functionCount != nestedBefore;
}

void resolveStmt(Resolver &r, Stmt *s)
{
    if (!s)
        return;
    if (auto *e = dynamic_cast<ExprStmt *>(s)) {
        resolveExpr(r, e->expr.get());
    } else if (auto *v = dynamic_cast<VarDeclStmt *>(s)) {
        for (auto &item : v->items) {
            resolveExpr(r, item.init.get());
            r.declareOnce(item.name, item.pos);
            using Final = Resolver::Final;
            int slot = r.declare(item.name, &v->type, !v->isFinal ? Final::no : item.init ? Final::yes : Final::assignedLater);
            item.ref = slot < 0 ? NameRef{NameRef::Where::global, 0, 0} : NameRef{NameRef::Where::local, 0, slot};
        }
    } else if (auto *b = dynamic_cast<BlockStmt *>(s)) {
        int next = r.currentNext();
        r.pushBlock();
        resolveBody(r, b->body);
        r.popBlock();
        r.restoreNext(next);
    } else if (auto *i = dynamic_cast<IfStmt *>(s)) {
        resolveExpr(r, i->cond.get());
        for (Stmt *branch : {i->then.get(), i->otherwise.get()}) {
            int next = r.currentNext();
            r.pushBlock();
            resolveStmt(r, branch);
            r.popBlock();
            r.restoreNext(next);
        }
    } else if (auto *f = dynamic_cast<ForStmt *>(s)) {
        int next = r.currentNext();
        if (f->ownFrame)
            r.pushFrame(&f->frameSize, false);
        else
            r.pushBlock();
        resolveStmt(r, f->init.get());
        resolveExpr(r, f->cond.get());
        for (auto &u : f->updates)
            resolveExpr(r, u.get());
        r.pushBlock();
        resolveStmt(r, f->body.get());
        r.popBlock();
        if (f->ownFrame)
            r.popFrame();
        else
            r.popBlock();
        r.restoreNext(next);
    } else if (auto *fi = dynamic_cast<ForInStmt *>(s)) {
        resolveExpr(r, fi->iterable.get());
        int next = r.currentNext();
        if (fi->ownFrame)
            r.pushFrame(&fi->frameSize, false);
        else
            r.pushBlock();
        if (fi->declares) {
            int slot = r.declare(fi->varName, &fi->type, fi->isFinal);
            fi->ref = NameRef{NameRef::Where::local, 0, slot};
        } else {
            auto target = std::make_unique<NameExpr>();
            target->name = fi->varName;
            target->pos = fi->pos;
            resolveExpr(r, target.get());
            fi->target = std::move(target);
        }
        r.pushBlock();
        resolveStmt(r, fi->body.get());
        r.popBlock();
        if (fi->ownFrame)
            r.popFrame();
        else
            r.popBlock();
        r.restoreNext(next);
    } else if (auto *w = dynamic_cast<WhileStmt *>(s)) {
        resolveExpr(r, w->cond.get());
        int next = r.currentNext();
        r.pushBlock();
        resolveStmt(r, w->body.get());
        r.popBlock();
        r.restoreNext(next);
    } else if (auto *sw = dynamic_cast<SwitchStmt *>(s)) {
        resolveExpr(r, sw->subject.get());
        for (auto &c : sw->cases) {
            for (auto &v : c.values)
                resolveExpr(r, v.get());
            int next = r.currentNext();
            r.pushBlock();
            resolveBody(r, c.body);
            r.popBlock();
            r.restoreNext(next);
        }
    } else if (auto *ret = dynamic_cast<ReturnStmt *>(s)) {
        resolveExpr(r, ret->value.get());
    } else if (auto *t = dynamic_cast<TryStmt *>(s)) {
        resolveStmt(r, t->body.get());
        for (auto &c : t->catches) {
            int next = r.currentNext();
            r.pushBlock();
            if (!c.exceptionVar.empty()) {
                int slot = r.declare(c.exceptionVar, nullptr, false);
                c.exceptionRef = slot < 0 ? NameRef{NameRef::Where::global, 0, 0}
                                          : NameRef{NameRef::Where::local, 0, slot};
            }
            if (!c.traceVar.empty()) {
                int slot = r.declare(c.traceVar, nullptr, false);
                c.traceRef = slot < 0 ? NameRef{NameRef::Where::global, 0, 0} : NameRef{NameRef::Where::local, 0, slot};
            }
            resolveStmt(r, c.body.get());
            r.popBlock();
            r.restoreNext(next);
        }
        resolveStmt(r, t->finallyBody.get());
    } else if (auto *fd = dynamic_cast<FunctionDeclStmt *>(s)) {
        if (fd->ref.where == NameRef::Where::unresolved) {
            int slot = r.declare(fd->fn->name, nullptr, false);
            fd->ref = slot < 0 ? NameRef{NameRef::Where::global, 0, 0} : NameRef{NameRef::Where::local, 0, slot};
        }
        resolveFunction(r, *fd->fn);
    } else if (auto *cd = dynamic_cast<ClassDeclStmt *>(s)) {
        ClassDecl *decl = cd->decl;
        // Field initialisers see globals and the class's statics.
        r.pushFrame(&decl->initFrameSize, true, decl, false);
        for (auto &f : decl->fields)
            resolveExpr(r, f.init.get());
        r.popFrame();
        for (auto &m : decl->methods)
            resolveFunction(r, *m);
        for (auto &c : decl->constructors)
            resolveFunction(r, *c);
    }
}

// ------------------------------------------------------------------ cache

namespace {

struct ParseCache {
    std::list<std::pair<std::string, std::shared_ptr<Program>>> order;
    std::unordered_map<std::string_view, decltype(order)::iterator> index;
};

ParseCache &parseCache(bool single)
{
    static ParseCache statements, expressions;
    return single ? expressions : statements;
}

constexpr size_t kParseCacheEntries = 512;

} // namespace

std::shared_ptr<Program> parseProgram(const std::string &cleaned, const std::string &scopeName, bool singleExpression)
{
    ParseCache &cache = parseCache(singleExpression);
    auto hit = cache.index.find(cleaned);
    if (hit != cache.index.end()) {
        cache.order.splice(cache.order.end(), cache.order, hit->second);
        return hit->second->second;
    }
    auto program = std::make_shared<Program>();
    program->code = cleaned;
    std::set<std::string> classes, enums;
    for (auto &c : Processor::classes())
        classes.insert(c.first);
    for (auto &e : Processor::enums())
        enums.insert(e.first);
    prescanNames(cleaned, classes, enums);
    try {
        auto parser = std::make_unique<Parser>(program->code, 0, classes, enums);
        if (singleExpression) {
            try {
                auto s = std::make_unique<ExprStmt>();
                s->expr = parser->parseSingleExpression();
                s->pos = 0;
                s->len = static_cast<int>(cleaned.size());
                program->statements.push_back(std::move(s));
            } catch (const SyntaxFailure &) {
                // A one-line text may still hold several statements
                // ("a=1;b=2"): they run in turn, the last ";" optional.
                auto statements = std::make_unique<Parser>(program->code, 0, classes, enums);
                statements->m_lenientEnd = true;
                bool several = false;
                try {
                    program->statements = statements->parseStatements();
                    several = program->statements.size() > 1;
                } catch (const SyntaxFailure &) {
                }
                if (!several)
                    throw;  // the expression's own failure says more
                parser = std::move(statements);
            }
        } else {
            program->statements = parser->parseStatements();
        }
        program->classes = std::move(parser->classes);
        program->hasAwait = parser->m_sawAwait;
        Resolver resolver;
        resolver.pushFrame(&program->frameSize, true);
        resolveBody(resolver, program->statements);
        resolver.popFrame();
    } catch (const SyntaxFailure &f) {
        VykProcessError error(f.message, scopeName, f.type);
        error.setLocation(VykProcessError::Location{f.pos, 0});
        error.setCode(cleaned);
        throw error;
    }
    if (cleaned.size() < 65537) {
        cache.order.emplace_back(cleaned, program);
        auto it = std::prev(cache.order.end());
        cache.index.emplace(std::string_view(it->first), it);
        if (cache.order.size() > kParseCacheEntries) {
            cache.index.erase(std::string_view(cache.order.front().first));
            cache.order.pop_front();
        }
    }
    return program;
}

} // namespace brevane::vyk
