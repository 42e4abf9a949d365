#include "models/actions/parameter_value_sources.h"

#include "parameter/collection_query_data_loader_future_parameter.h"
#include "parameter/data_loader_future_parameter.h"
#include "parameter/endpoint_file_input_parameter.h"
#include "parameter/parameter.h"

namespace brevane {

void visitParameterValueSources(const std::vector<std::shared_ptr<Parameter>> &parameters,
                                const std::function<void(const ValueSource &)> &visitor)
{
    for (const auto &top : parameters) {
        if (!top)
            continue;
        top->forEach([&](Parameter &p) {
            if (p.binding)
                visitor(*p.binding);
            if (auto *query = dynamic_cast<CollectionQueryDataLoaderFutureParameter *>(&p)) {
                query->visitValueSources(visitor);
            } else if (auto *loader = dynamic_cast<DataLoaderFutureParameter *>(&p)) {
                if (loader->filterValueBinding)
                    visitor(*loader->filterValueBinding);
                if (loader->limitBinding)
                    visitor(*loader->limitBinding);
            } else if (auto *upload = dynamic_cast<EndpointFileInputParameter *>(&p)) {
                for (const auto &[name, binding] : upload->inputs)
                    visitor(binding);
            }
            return false;
        });
    }
}

} // namespace brevane
