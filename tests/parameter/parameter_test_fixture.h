#pragma once

// A scope for parameter evaluation and an open project, shared by the
// parameter value, export and sharing tests.

#include "common/app_exception.h"
#include "common/service_registry.h"
#include "compiler/processor/processor.h"
#include "models/project/project_model.h"
#include "parameter/operation_cubit.h"
#include "parameter/parameter.h"
#include "parameter/user_project_collection.h"

#include <gtest/gtest.h>

namespace brevane::testing {

class ParameterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Processor::BuildOptions quiet;
        quiet.onEvent = [](const ProcessorEvent &) {};
        scope = Processor::build("ParamTest", quiet);
        OperationCubit::setParamProcessor(scope);
        collection = std::make_shared<UserProjectCollection>();
        collection->project = std::make_shared<VykProject>("Shop");
        sl().registerSingleton<UserProjectCollection>(collection);
    }
    void TearDown() override
    {
        collection->project.reset();
        OperationCubit::setParamProcessor(nullptr);
        Processor::operationType = OperationType::regular;
    }
    VykProject &project() { return *collection->project; }

    static std::shared_ptr<SimpleParameter> simple(const std::string &type, const std::string &code,
                                                   bool required = true, ParameterInfo info = {})
    {
        auto p = std::make_shared<SimpleParameter>("value", type, required, std::move(info));
        p->compiler.code = code;
        p->enable = true;
        return p;
    }

    std::shared_ptr<Processor> scope;
    std::shared_ptr<UserProjectCollection> collection;
};

} // namespace brevane::testing
