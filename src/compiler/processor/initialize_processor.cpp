#include "compiler/processor/initialize_processor.h"

#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"

#include <QtCore/QTimer>

#include <cmath>
#include <random>

namespace brevane {

using vyk::Value;

namespace {

// 14 characters drawn uniformly from letters of both cases and digits.
std::string randomPackageId()
{
    static const char alphabet[] = "AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz1234567890";
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, 61);
    std::string id(14, ' ');
    for (char &c : id)
        c = alphabet[pick(generator)];
    return id;
}

std::shared_ptr<Processor> buildPackage(const std::string &name)
{
    Processor::BuildOptions options;
    options.isPackage = true;
    options.package = name;
    return Processor::build(name, options);
}

// Package variables outlive every reset of the scopes.
void addPackageVariable(Processor &package, std::shared_ptr<VykVariable> variable)
{
    variable->retainOnProcessDestroy = true;
    variable->initialized = true;
    package.variables[variable->name] = std::move(variable);
}

std::shared_ptr<VykFunction> runAfterBuild()
{
    auto fn = VykFunction::callbackHost("runAfterBuild", [](std::vector<Value> &args, VykInstance *, Processor *scope) {
        if (Processor::operationType != OperationType::regular || args.empty() || !args[0].isFunction() || !scope)
            return Value();
        // Delayed work of user code runs only while its scope is the one that asked.
        std::weak_ptr<Processor> weak = scope->weak_from_this();
        const int generation = scope->generation;
        Value callback = args[0];
        afterBuildHook()([weak, generation, callback] {
            auto owner = weak.lock();
            if (!owner || owner->destroyed || owner->generation != generation)
                return;
            try {
                owner->call(callback, {});
            } catch (const VykProcessError &) {
                // already shown through the scope's event receiver
            }
        });
        return Value();
    });
    fn->description = "Runs the callback after the next frame has been built.";
    fn->exportConfig = ExportConfig{"WidgetsBinding.instance.addPostFrameCallback((_) => callback());",
                                    {"package:flutter/material.dart"}};
    return fn;
}

} // namespace

std::function<void(std::function<void()>)> &afterBuildHook()
{
    static std::function<void(std::function<void()>)> hook = [](std::function<void()> callback) {
        QTimer::singleShot(0, std::move(callback));
    };
    return hook;
}

void initializeProcessor()
{
    auto &packages = Processor::packages();
    packages.clear();
    auto math = buildPackage("math");
    addPackageVariable(*math, std::make_shared<VykVariable>("pi", Value::floating(M_PI), DataType::doubleType(),
                                                            /*isFinal=*/true, /*nullable=*/false));
    auto utils = buildPackage("utils");
    auto randomId = std::make_shared<VykVariable>("randomId", Value::utf8(""), DataType::stringType(),
                                                  /*isFinal=*/true, /*nullable=*/false);
    randomId->getCall = [](const Value &, Processor *) { return Value::utf8(randomPackageId()); };
    addPackageVariable(*utils, std::move(randomId));
    packages.emplace_back("dart:math", std::move(math));
    packages.emplace_back("package:common/utils.dart", std::move(utils));

    auto &common = Processor::commonFunctions();
    common.clear();
    common["runAfterBuild"] = runAfterBuild();
    Processor::structureChanged();
}

} // namespace brevane
