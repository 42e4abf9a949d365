#pragma once

// Concrete tree nodes. Parsing and name resolution live in parser.cpp,
// evaluation in evaluator.cpp.

#include "compiler/processor/ast.h"

#include <optional>
#include <variant>

namespace brevane {
class VykInstance;
class VykVariable;
}
namespace brevane::vyk {

class Resolver;

enum class BinOp : uint8_t {
    add, sub, mul, div, idiv, mod, lt, gt, le, ge, eq, ne, andAnd, orOr, ifNull, bitAnd, bitOr, bitXor, shl, shr,
    ushr
};
BinOp binOpOf(const std::string &op);

struct ResolvableExpr : Expr {
    virtual void resolve(Resolver &r) = 0;
};

struct Literal : Expr {
    Value value;
    Value eval(Ctx &) override { return value; }
};

struct StringInterp : Expr {
    std::vector<std::variant<std::u16string, ExprP>> parts;
    Value eval(Ctx &ctx) override;
};

struct ListLit : Expr {
    std::vector<ExprP> items;
    std::optional<DataType> elementType;
    Value eval(Ctx &ctx) override;
};

struct MapLit : Expr {
    std::vector<ExprP> keys, values;
    bool isSet = false;
    std::optional<std::vector<DataType>> typeArgs;
    Value eval(Ctx &ctx) override;
};

struct NameExpr : Expr {
    std::string name;
    NameRef ref;
    // Last global lookup, valid while no scope changed its names.
    uint64_t cacheVersion = 0;
    Processor *cacheScope = nullptr;
    VykVariable *cachedVariable = nullptr;
    Value cachedValue;
    const TypeSpec *declared = nullptr;  // of a resolved local
    bool declaredFinal = false;
    bool finalAssignedLater = false;  // `final int n;`: the first assignment sets it
    bool callee = false;  // names the function of a call: looked up in call order
    // Calls running the cached function: while any runs, a replaced cache
    // entry is kept here so the running function stays alive.
    int pinned = 0;
    std::vector<Value> retired;
    Value eval(Ctx &ctx) override;
    bool isAssignable() const override { return true; }
    void assign(Ctx &ctx, const Value &value) override;
};

struct ThisExpr : Expr {
    Value eval(Ctx &ctx) override;
};

struct MemberExpr : Expr {
    ExprP object;
    std::string name;
    bool nullSafe = false;
    Value eval(Ctx &ctx) override;
    bool isAssignable() const override { return true; }
    void assign(Ctx &ctx, const Value &value) override;
    bool containsAwait() const override { return object->containsAwait(); }
    static void assignField(Ctx &ctx, VykInstance &inst, const std::string &name, const Value &value);
};

struct IndexExpr : Expr {
    ExprP object, index;
    bool nullSafe = false;  // a?[i]
    Value eval(Ctx &ctx) override;
    bool isAssignable() const override { return true; }
    void assign(Ctx &ctx, const Value &value) override;
    bool containsAwait() const override { return object->containsAwait() || index->containsAwait(); }
};

struct Arg {
    std::string name;  // empty for positional
    ExprP value;
};

struct MemberExpr;
struct CallExpr : Expr {
    ExprP callee;
    MemberExpr *method = nullptr;  // callee when it reads a member: a method call
    bool allPositional = true;
    std::vector<Arg> args;
    bool nullSafe = false;  // a?.m()
    NameExpr *globalCallee = nullptr;  // callee named by a global name, no await in the arguments
    Value eval(Ctx &ctx) override;
    bool containsAwait() const override;
    // The call once the callee is known (not a method).
    Value callEvaluated(Ctx &ctx, const Value &fn);
};

// A parenthesised expression that is called, as in (f)(x): the value is
// called, never looked up as a name or dispatched as a method.
struct GroupExpr : Expr {
    ExprP inner;
    Value eval(Ctx &ctx) override { return inner->eval(ctx); }
    bool containsAwait() const override { return inner->containsAwait(); }
};

struct UnaryExpr : Expr {
    std::string op;
    ExprP operand;
    Value eval(Ctx &ctx) override;
    bool containsAwait() const override { return operand->containsAwait(); }
};



struct BinaryExpr : Expr {
    std::string op;
    BinOp code = BinOp::add;
    // Operands read without evaluation: a local's slot or a literal.
    NameExpr *leftLocal = nullptr, *rightLocal = nullptr;
    Literal *leftLiteral = nullptr, *rightLiteral = nullptr;
    ExprP left, right;
    Value eval(Ctx &ctx) override;
    int evalCondition(Ctx &ctx, Value &value) override;
    bool containsAwait() const override { return left->containsAwait() || right->containsAwait(); }
};

struct ConditionalExpr : Expr {
    ExprP cond, a, b;
    Value eval(Ctx &ctx) override;
    bool containsAwait() const override { return cond->containsAwait() || a->containsAwait() || b->containsAwait(); }
};

struct AssignExpr : Expr {
    std::string op;  // "=", "+=", ...
    bool plain = true;
    std::string baseOp;  // "+" of "+="
    BinOp baseCode = BinOp::add;
    ExprP target, value;
    NameExpr *localTarget = nullptr;  // set after resolution when the target is a local
    Value eval(Ctx &ctx) override;
    void evalDiscarded(Ctx &ctx) override;
    bool containsAwait() const override { return target->containsAwait() || value->containsAwait(); }
};

struct IncDecExpr : Expr {
    bool prefix = true;
    bool increment = true;
    ExprP target;
    NameExpr *localTarget = nullptr;  // set after resolution when the target is a local
    Value eval(Ctx &ctx) override;
    void evalDiscarded(Ctx &ctx) override;
};

struct IsExpr : Expr {
    ExprP value;
    TypeSpec type;
    bool negate = false;
    bool isCast = false;  // `as`
    Value eval(Ctx &ctx) override;
    bool containsAwait() const override { return value->containsAwait(); }
};

struct FunctionExpr : Expr {
    std::shared_ptr<FunctionNode> fn;
    Value eval(Ctx &ctx) override;
};

struct AwaitExpr : Expr {
    ExprP value;
    Value eval(Ctx &ctx) override;
    bool containsAwait() const override { return true; }
};

struct NullAssertExpr : Expr {
    ExprP value;
    Value eval(Ctx &ctx) override;
    bool containsAwait() const override { return value->containsAwait(); }
};

struct ThrowExpr : Expr {
    ExprP value;
    Value eval(Ctx &ctx) override;
};

// ---- statements

struct ExprStmt : Stmt {
    ExprP expr;
    Flow exec(Ctx &ctx) override;
};

struct VarDeclStmt : Stmt {
    struct Item {
        std::string name;
        ExprP init;
        NameRef ref;
        int pos = 0;
    };
    TypeSpec type;
    bool isFinal = false;
    bool isStatic = false;
    bool isLate = false;
    std::vector<Item> items;
    Flow exec(Ctx &ctx) override;
};

struct BlockStmt : Stmt {
    std::vector<StmtP> body;
    Flow exec(Ctx &ctx) override;
};

struct IfStmt : Stmt {
    ExprP cond;
    StmtP then, otherwise;
    Flow exec(Ctx &ctx) override;
};

struct ForStmt : Stmt {
    StmtP init;
    ExprP cond;
    std::vector<ExprP> updates;
    StmtP body;
    bool ownFrame = false;
    int frameSize = 0;
    Flow exec(Ctx &ctx) override;
};

struct ForInStmt : Stmt {
    std::string varName;
    TypeSpec type;
    bool declares = true;
    bool isFinal = false;
    NameRef ref;
    ExprP target;  // when the loop assigns an existing variable
    ExprP iterable;
    StmtP body;
    bool ownFrame = false;
    int frameSize = 0;
    Flow exec(Ctx &ctx) override;
};

struct WhileStmt : Stmt {
    ExprP cond;
    StmtP body;
    bool doWhile = false;
    Flow exec(Ctx &ctx) override;
};

struct SwitchStmt : Stmt {
    struct Case {
        std::vector<ExprP> values;  // empty: default
        std::vector<StmtP> body;
    };
    ExprP subject;
    std::vector<Case> cases;
    Flow exec(Ctx &ctx) override;
};

struct JumpStmt : Stmt {
    Flow flow = Flow::broke;
    Flow exec(Ctx &) override { return flow; }
};

struct ReturnStmt : Stmt {
    ExprP value;
    Flow exec(Ctx &ctx) override;
};

struct TryStmt : Stmt {
    struct Catch {
        std::string onType;  // empty: any
        std::string exceptionVar, traceVar;
        NameRef exceptionRef, traceRef;
        std::unique_ptr<BlockStmt> body;
    };
    std::unique_ptr<BlockStmt> body;
    std::vector<Catch> catches;
    std::unique_ptr<BlockStmt> finallyBody;
    Flow exec(Ctx &ctx) override;
};

struct FunctionDeclStmt : Stmt {
    std::shared_ptr<FunctionNode> fn;
    NameRef ref;
    Flow exec(Ctx &ctx) override;
    // A check runs a top-level function once every statement of the run has
    // declared its names, so that it may call functions declared below it.
    void checkAfterRun(Ctx &ctx);
};

struct ClassDeclStmt : Stmt {
    ClassDecl *decl = nullptr;
    Flow exec(Ctx &ctx) override;
};

struct EnumDeclStmt : Stmt {
    std::string name;
    std::vector<std::string> values;
    Flow exec(Ctx &ctx) override;
};

// Raised by the parser for a construct the language leaves out.
struct Unsupported {};

} // namespace brevane::vyk
