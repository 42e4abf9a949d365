#include "models/vyk_ui_core/component/widget_state_spec.h"

namespace brevane {

std::string WidgetStateSpec::controllerName(Component &component)
{
    std::string stem;
    for (char c : component.id()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
            stem.push_back(c);
    }
    if (stem.empty())
        stem = "widget";
    if (stem[0] >= 'a' && stem[0] <= 'z')
        stem[0] = char(stem[0] - 'a' + 'A');
    return "_widgetState" + stem + "Controller";
}

std::string WidgetStateSpec::exportControllerExpression(Component &component)
{
    for (const auto &binder : component.dataBinders) {
        if (auto *field = dynamic_cast<CollectionFieldBinder *>(binder.get()))
            return CollectionFieldBinder::exportControllerName(field->field());
    }
    return controllerName(component);
}

std::string WidgetStateSpec::exportReadExpression(Component &component) const
{
    if (storage == WidgetStateStorage::textController)
        return exportControllerExpression(component) + ".text";
    // Value binders write their own read expression; none is known here.
    return "null";
}

std::map<std::string, DataLoaderWidget::CachedFuture> &DataLoaderWidget::futureCache()
{
    static std::map<std::string, CachedFuture> cache;
    return cache;
}

void DataLoaderWidget::clearCache(const std::string &key)
{
    auto &cache = futureCache();
    if (key.rfind("data:", 0) == 0 && key.find('|') == std::string::npos) {
        const std::string prefix = key + "|";
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->first == key || it->first.rfind(prefix, 0) == 0)
                it = cache.erase(it);
            else
                ++it;
        }
        return;
    }
    cache.erase(key);
}

namespace {
Processor *&currentExecutionProcessor()
{
    static Processor *current = nullptr;
    return current;
}
} // namespace

Processor *ProcessorProvider::executionProcessor()
{
    return currentExecutionProcessor();
}

ProcessorProvider::Scope::Scope(Processor *p) : previous(currentExecutionProcessor())
{
    currentExecutionProcessor() = p;
}

ProcessorProvider::Scope::~Scope()
{
    currentExecutionProcessor() = previous;
}

} // namespace brevane
