#include "compiler/classes/vyk_class.h"

#include "compiler/classes/vyk_module_classes.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"

#include <gtest/gtest.h>

using namespace brevane;
using vyk::Value;

namespace {

std::shared_ptr<Processor> quietScope()
{
    auto scope = Processor::build("MainScope");
    scope->onEvent = [](const ProcessorEvent &) {};
    return scope;
}

std::string run(const std::shared_ptr<Processor> &scope, const std::string &code)
{
    try {
        Processor::ExecuteOptions options;
        ProcessorConfig config;
        config.returnOutput = true;
        options.config = config;
        return vyk::toDisplayUtf8(nullptr, scope->executeCode(code, options).value);
    } catch (const VykProcessError &e) {
        return "error: " + e.message();
    }
}

VariableFactory field(const std::string &name, const DataType &type, Value initial = Value())
{
    return [=] { return std::make_shared<VykVariable>(name, initial, type, false, true); };
}

// class Point { int? x; int? y; List? tags = [] ; Point(this.x, this.y); }
std::shared_ptr<VykClass> pointClass(bool withCtor = true)
{
    VykClass::CreateArgs args;
    args.vars.set("x", field("x", DataType::intType()));
    args.vars.set("y", field("y", DataType::intType()));
    if (withCtor) {
        auto ctor = std::make_shared<VykFunction>(
            "Point", std::string(),
            std::vector<VykArgument>{VykArgument("this.x", DataType::intType(), VykArgumentType::placed, Value(), true),
                                     VykArgument("this.y", DataType::intType(), VykArgumentType::placed, Value(), true)});
        auto sum = std::make_shared<VykFunction>("sum", std::string("return@x+y;"), std::vector<VykArgument>{});
        sum->returnType = DataType::intType();
        args.funs = {ctor, sum};
    }
    auto sv = std::make_shared<VykVariable>("origin", Value::integer(0), DataType::intType());
    args.staticVars = {sv};
    return VykClass::create("Point", std::move(args));
}

} // namespace

TEST(VykClassTest, InstancesHaveTheirOwnFieldsAndMethods)
{
    auto scope = quietScope();
    auto cls = pointClass();
    Value a = cls->createInstance(scope.get(), {Value::integer(1), Value::integer(2)});
    Value b = cls->createInstance(scope.get(), {Value::integer(3), Value::integer(4)});
    auto *ia = a.as<VykInstance>();
    EXPECT_EQ(vyk::toDisplayUtf8(nullptr, ia->executeFunction("sum", {})), "3");
    *ia->field("x") = Value::integer(10);
    EXPECT_EQ(vyk::toDisplayUtf8(nullptr, *b.as<VykInstance>()->fieldValue("x")), "3");
    EXPECT_EQ(ia->defineCode(), "Point(10, 2)");
    EXPECT_EQ(ia->toString(), "Instance of 'Point'");
    EXPECT_EQ(ia->runtimeType().toString(), "vykPoint");
    EXPECT_TRUE(ia->runtimeType().equalsTypeText("Point"));

    // Objects without a host value keep Dart's identity.
    Value c = cls->createInstance(scope.get(), {Value::integer(10), Value::integer(2)});
    EXPECT_FALSE(a.equals(c));
    EXPECT_TRUE(a.equals(a));

    // Without a constructor the fields keep their initial values.
    Value plain = pointClass(false)->createInstance(scope.get(), {});
    EXPECT_TRUE(plain.as<VykInstance>()->fieldValue("x")->isNull());

    struct Case {
        const char *label;
        std::function<void()> call;
        const char *message;
    } cases[] = {
        {"named constructor missing", [&] { cls->createInstance(scope.get(), {}, std::string("Point.polar")); },
         "Constructor \"Point.polar\" not found in class \"Point\"."},
        {"method missing", [&] { ia->getFunction("nope"); }, "Function \"nope\" not found in class \"Point\"."},
        {"static missing", [&] { cls->getValue("nope", scope.get()); }, "Static attribute nope does not exist in Point"},
        {"instance member missing", [&] { cls->getInstanceValue("nope", a, scope.get()); },
         "Instance attribute nope does not exist in Point"},
        {"this. value of wrong type",
         [&] { cls->createInstance(scope.get(), {Value::utf8("no"), Value::integer(1)}); },
         "Can't assign String to int"},
    };
    for (auto &c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.label;
        } catch (const VykProcessError &e) {
            if (c.message)
                EXPECT_EQ(e.message(), c.message) << c.label;
        }
    }
}

TEST(VykClassTest, StaticsAndFactories)
{
    auto scope = quietScope();
    auto cls = pointClass();
    // Core-type classes mark their functions, so host failures count as user errors.
    VykClass::CreateArgs core;
    core.funs = {std::make_shared<VykFunction>("f", std::nullopt, std::vector<VykArgument>{})};
    core.coreLibrary = true;
    EXPECT_TRUE((*VykClass::create("Core", std::move(core))->vykFunctions.find("f"))->coreLibrary);
    EXPECT_TRUE(moduleClass("Rect")->getNamedConstructor().size() == 2);
    // A caller-provided call scope has no receiver fields for "this.".
    VykFunction::ExecuteOptions own;
    own.defaultProcessor = quietScope();
    try {
        (*cls->vykFunctions.find("Point"))->execute(scope.get(), nullptr, {Value::integer(1), Value::integer(2)}, own);
        ADD_FAILURE();
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.message(), "No variable named \"x\" found");
    }
    EXPECT_EQ(vyk::toDisplayUtf8(nullptr, cls->getValue("origin", scope.get()).value), "0");
    cls->setValue("origin", Value::integer(5), scope.get());
    cls->setValue("unknown", Value::integer(5), scope.get());  // ignored
    EXPECT_EQ(vyk::toDisplayUtf8(nullptr, cls->getValue("origin", scope.get()).value), "5");

    auto factory = [&](const std::string &body) {
        auto f = std::make_shared<VykFunction>("Point.make", body, std::vector<VykArgument>{});
        f->isFactory = true;
        cls->vykFunctions.set("Point.make", f);
    };
    Processor::classes()["Point"] = cls;
    Processor::structureChanged();
    factory("return@null;");
    EXPECT_THROW(
        {
            try {
                cls->createInstance(scope.get(), {}, std::string("Point.make"));
            } catch (const VykProcessError &e) {
                EXPECT_EQ(e.message(), "Cannot return null from factory constructor \"Point.make\".");
                throw;
            }
        },
        VykProcessError);
    factory("return@1;");
    EXPECT_THROW(cls->createInstance(scope.get(), {}, std::string("Point.make")), VykProcessError);
    factory("return@Point(1,2);");
    Value made = cls->createInstance(scope.get(), {}, std::string("Point.make"));
    EXPECT_EQ(made.as<VykInstance>()->defineCode(), "Point(1, 2)");

    // A check never runs the factory body.
    factory("return@null;");
    Processor::operationType = OperationType::checkOnly;
    EXPECT_NO_THROW(cls->createInstance(scope.get(), {}, std::string("Point.make")));
    Processor::operationType = OperationType::regular;
    Processor::classes().erase("Point");
}

TEST(VykClassTest, UserCodeUsesTableClasses)
{
    auto scope = quietScope();
    Processor::classes()["Point"] = pointClass();
    Processor::structureChanged();
    EXPECT_EQ(run(scope, "var p = Point(1, 2); p.x = 5; p.sum();"), "7");
    EXPECT_EQ(run(scope, "Point(1, 2).toString();"), "Instance of 'Point'");
    EXPECT_EQ(run(scope, "Point.origin;"), "0");
    EXPECT_EQ(run(scope, "Point('a', 2);"),
              "error: Invalid Argument \"this.x\". expected \"int\" but got \"String\" in function Point");
    Processor::classes().erase("Point");
}

TEST(VykClassTest, MembersByType)
{
    auto scope = quietScope();
    Processor::classes()["Point"] = pointClass();
    Value p = Processor::classes()["Point"]->createInstance(scope.get(), {Value::integer(1), Value::integer(2)});
    EXPECT_EQ(processVariable(DataType::vykInstance("Point"), scope.get(), DataType::dynamicType(), p, "sum")
                  .dataType.name(),
              DataType::kVykFunction);
    EXPECT_TRUE(processVariable(DataType::intType(), scope.get(), DataType::dynamicType(), Value::integer(1), "zz")
                    .value.isTest());
    EXPECT_THROW(processVariable(DataType::intType(), scope.get(), DataType::intType(), Value::integer(1), "zz"),
                 VykProcessError);
    try {
        processVariable(DataType::vykInstance("Nowhere"), scope.get(), DataType::dynamicType(), Value(), "x");
        ADD_FAILURE();
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.type(), VykProcessErrorType::internalError);
    }
    Processor::classes().erase("Point");
}

TEST(VykEnumTest, ValuesMembersAndErrors)
{
    auto scope = quietScope();
    EXPECT_EQ(run(scope, "enum Abc { a, b, c, } Abc.c.index;"), "2");
    EXPECT_EQ(run(scope, "ThemeMode.dark.index;"), "2");
    EXPECT_EQ(run(scope, "Brightness.dark.index;"), "0");
    EXPECT_EQ(run(scope, "ThemeMode.light;"), "ThemeMode.light");
    EXPECT_EQ(run(scope, "Abc.values.length;"), "3");
    EXPECT_EQ(run(scope, "Abc.d;"), "error: Enum \"Abc\" does not contain field d");
    EXPECT_EQ(run(scope, "Abc.a.label;"), "error: Variable \"label\" not found in Enum");
    EXPECT_EQ(run(scope, "enum Twice { a, a }"), "error: The value \"a\" is declared twice in enum \"Twice\"");

    // Re-declaring replaces the enumeration; values read before keep theirs.
    run(scope, "var old = Abc.c;");
    run(scope, "enum Abc { c }");
    EXPECT_EQ(run(scope, "old.index;"), "2");
    EXPECT_EQ(run(scope, "Abc.c.index;"), "0");
    Processor::enums().erase("Abc");
}

TEST(VykConverterTest, BuiltInClassesConvertToHostValues)
{
    // Declarations of other tests would shadow the built-in classes.
    for (const char *name : {"Color", "Paint", "Rect"}) {
        Processor::enums().erase(name);
        Processor::classes().erase(name);
    }
    Processor::structureChanged();
    auto scope = quietScope();
    auto value = [&](const std::string &code) { return scope->process(code, ProcessorConfig{}).value; };
    auto host = [&](const std::string &code) { return value(code).as<VykInstance>()->toDart(); };

    EXPECT_EQ(std::get<HostColor>(host("Color(0)")), (HostColor{0, 0, 0, 0}));
    EXPECT_EQ(std::get<HostColor>(host("Color(0xFF000000)")), (HostColor{1, 0, 0, 0}));
    EXPECT_EQ(std::get<HostColor>(host("Color(4294901760)")), (HostColor{1, 1, 0, 0}));
    EXPECT_EQ(run(scope, "Color(0xFF102030).withAlpha(0x80).toString();"), "Color(0x80102030)");
    EXPECT_EQ(run(scope, "Color(0xFF000000) == Color(0xFF000000);"), "true");
    EXPECT_EQ(run(scope, "var m = {Color(1): 'a'}; m[Color(1)];"), "a");

    EXPECT_EQ(std::get<HostRect>(host("Rect.fromLTRB(3, 1.5, 4, 5)")), (HostRect{3, 1.5, 4, 5}));
    try {
        scope->executeCode("var r = Rect.fromLTRB(1, 2, 3, null);");
        host("r");
        ADD_FAILURE();
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.message(), "Invalid type: expected double, got null.");
        EXPECT_EQ(e.scopeName(), "DartConversion");
    }

    scope->executeCode("var p = Paint();");
    EXPECT_EQ(std::get<HostPaint>(host("p")), HostPaint());
    EXPECT_EQ(run(scope, "p.strokeWidth = 2; p.color = Color(0xFFFF0000); p.strokeCap = 'round'; 1;"), "1");
    HostPaint paint = std::get<HostPaint>(host("p"));
    EXPECT_EQ(paint.strokeWidth, 2);
    EXPECT_EQ(paint.color, (HostColor{1, 1, 0, 0}));
    EXPECT_EQ(paint.strokeCap, HostStrokeCap::round);
    EXPECT_EQ(paint.style, HostPaintingStyle::fill);
    scope->executeCode("p.color = 3;");
    EXPECT_THROW(host("p"), VykProcessError);

    // A duration from its units, summed in microseconds.
    VykClass::CreateArgs args;
    for (const char *unit : {"days", "hours", "minutes", "seconds", "milliseconds", "microseconds"})
        args.vars.set(unit, field(unit, DataType::intType(), Value::integer(0)));
    args.converter = std::make_shared<DurationConverter>();
    auto duration = VykClass::create("Duration", std::move(args));
    Value d = duration->createInstance(scope.get(), {});
    *d.as<VykInstance>()->field("days") = Value::integer(1);
    *d.as<VykInstance>()->field("microseconds") = Value::integer(5);
    EXPECT_EQ(std::get<HostDuration>(d.as<VykInstance>()->toDart()).microseconds, 86400000005);

    // A user class has no host value.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(pointClass()->createInstance(scope.get(), {Value(), Value()})
                                                           .as<VykInstance>()
                                                           ->toDart()));
}

TEST(VykClassTest, DeclaredClassesFillTheirTables)
{
    auto scope = quietScope();
    ASSERT_EQ(run(scope, "class Pt { int x = 0; String? label; static int count = 0; Pt(this.x); Pt.origin() { x = 0; } "
                         "int twice() => x * 2; static int make() => 1; }")
                  .find("error"),
              std::string::npos);
    auto cls = Processor::classes().at("Pt");
    std::vector<std::string> fields;
    for (auto &v : cls->vykVariables)
        fields.push_back(v.first);
    EXPECT_EQ(fields, (std::vector<std::string>{"x", "label"}));
    auto label = (*cls->vykVariables.find("label"))();
    EXPECT_EQ(label->dataType.name(), "String");
    EXPECT_TRUE(label->nullable);
    EXPECT_NE((*cls->vykVariables.find("x"))(), (*cls->vykVariables.find("x"))()) << "a fresh variable per call";
    EXPECT_TRUE(cls->vykFunctions.contains("twice"));
    EXPECT_TRUE(cls->vykFunctions.contains("Pt"));
    EXPECT_TRUE(cls->vykFunctions.contains("Pt.origin"));
    EXPECT_FALSE(cls->vykFunctions.contains("make"));
    EXPECT_EQ(cls->vykStaticFunctions.count("make"), 1u);
    EXPECT_EQ(cls->vykStaticVariables.count("count"), 1u);

    // Types find the table of the class they name.
    ASSERT_NE(DataType::vykInstance("Pt").getVariables(), nullptr);
    EXPECT_EQ(DataType::vykInstance("Pt").getVariables()->size(), 2u);
    EXPECT_EQ(DataType::vykType("Pt").getVariables(), &cls->vykVariables);
    EXPECT_EQ(DataType::vykInstance("NoSuchClass").getVariables(), nullptr);
    EXPECT_EQ(DataType::intType().getVariables(), nullptr);

    // The evaluator still runs the declaration itself.
    EXPECT_EQ(run(scope, "var p = Pt(3); var t = p.twice();").find("error"), std::string::npos);
    EXPECT_EQ(scope->findVariable("t")->value().asInt(), 6);
    Processor::classes().erase("Pt");
    Processor::structureChanged();
}
