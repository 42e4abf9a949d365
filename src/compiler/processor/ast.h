#pragma once

// The tree that one cleaned code text parses into. Parsed once per text and
// shared by every run of that text.

#include "compiler/data_type.h"
#include "compiler/processor/value.h"

#include <memory>
#include <string>
#include <vector>

namespace brevane {
class Processor;
namespace vyk {

struct Ctx;
struct ClassDecl;

// Where a name lives, worked out once after parsing.
struct NameRef {
    enum class Where : uint8_t { unresolved, local, member, global };
    Where where = Where::unresolved;
    int depth = 0;  // frames to walk up for a local
    int slot = 0;
};

struct Node {
    int pos = 0;  // offset in the cleaned code
    int len = 0;
    virtual ~Node() = default;
};

struct Expr : Node {
    virtual Value eval(Ctx &ctx) = 0;
    // A condition's truth without building a value: 1 or 0, or -1 with the
    // evaluated value left in `value` when it is not a bool.
    virtual int evalCondition(Ctx &ctx, Value &value);
    // Evaluation whose result is dropped (an expression statement).
    virtual void evalDiscarded(Ctx &ctx) { eval(ctx); }
    // Assignable targets override these.
    virtual bool isAssignable() const { return false; }
    virtual void assign(Ctx &ctx, const Value &value);
    virtual bool containsAwait() const { return false; }
};
using ExprP = std::unique_ptr<Expr>;

enum class Flow : uint8_t { normal, returned, broke, continued };

struct Stmt : Node {
    virtual Flow exec(Ctx &ctx) = 0;
};
using StmtP = std::unique_ptr<Stmt>;

// Declared type of a variable or parameter, checked on every store.
struct TypeSpec {
    DataType type;  // dynamic when none written
    bool nullable = false;
    bool written = false;
    bool isVar = false;
    // Quick classification of `type`, worked out on first use.
    enum class Kind : uint8_t { unknown, any, integer, floating, number, string, boolean, other };
    mutable Kind kind = Kind::unknown;
    Kind quickKind() const { return kind != Kind::unknown ? kind : computeKind(); }
    Kind computeKind() const;
};

struct Param {
    std::string name;  // without "this."
    bool isThis = false;
    enum class Kind : uint8_t { placed, optionalPlaced, optionalNamed } kind = Kind::placed;
    bool required = false;  // a `required` named parameter
    TypeSpec type;
    ExprP defaultValue;
    std::vector<std::string> defaultGlobals;  // global names the default reads: each must be final
    int slot = 0;
};

struct FunctionNode : Node {
    std::string name;
    TypeSpec returnType;
    std::vector<Param> params;
    std::vector<StmtP> body;  // block body
    ExprP arrow;              // "=>" body
    bool isAsync = false;
    bool isLambda = false;
    bool isStatic = false;
    bool isConstructor = false;
    bool isFactory = false;
    std::string constructorName;  // named constructor
    // Constructor initialiser list: field = expression.
    std::vector<std::pair<std::string, ExprP>> initializers;
    int frameSize = 0;
    ClassDecl *owner = nullptr;
    // Number of plain positional parameters when a call may bind them
    // directly (-1: it may not; -2: not worked out yet).
    int directArity = -2;
    // Whether a function or class declared inside may keep this call's
    // frame alive; when not, a call keeps its frame on the native stack.
    bool capturesFrame = true;
};

struct FieldDecl {
    std::string name;
    TypeSpec type;
    bool isFinal = false;
    bool isStatic = false;
    bool isLate = false;
    ExprP init;
    int pos = 0;
};

struct ClassDecl {
    std::string name;
    std::vector<FieldDecl> fields;
    std::vector<std::shared_ptr<FunctionNode>> methods;
    std::vector<std::shared_ptr<FunctionNode>> constructors;
    int initFrameSize = 0;
};

// One parsed code text.
struct Program {
    std::string code;  // the cleaned text
    std::vector<StmtP> statements;
    int frameSize = 0;
    std::vector<std::unique_ptr<ClassDecl>> classes;
    bool hasAwait = false;
};

} // namespace vyk
} // namespace brevane
