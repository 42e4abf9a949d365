#include "models/vyk_ui_core/collection_form_state.h"

#include "compiler/processor/runtime.h"

namespace brevane {

namespace {

std::map<std::string, CollectionFormState::Values> &forms()
{
    static std::map<std::string, CollectionFormState::Values> store;
    return store;
}

std::map<int, std::function<void(const std::string &)>> &searchListeners()
{
    static std::map<int, std::function<void(const std::string &)>> listeners;
    return listeners;
}

void announceSearch(const std::string &collection)
{
    // A listener may cancel others (or itself) while it runs.
    auto copy = searchListeners();
    for (auto &[id, listener] : copy)
        if (searchListeners().count(id))
            listener(collection);
}

} // namespace

CollectionFormState::Values &CollectionFormState::of(const std::string &collection)
{
    return forms()[collection];
}

std::optional<vyk::Value> CollectionFormState::getField(const std::string &collection, const std::string &key)
{
    const auto form = forms().find(collection);
    if (form == forms().end())
        return std::nullopt;
    const auto value = form->second.find(key);
    if (value == form->second.end())
        return std::nullopt;
    return value->second;
}

void CollectionFormState::setField(const std::string &collection, const std::string &key, const vyk::Value &value)
{
    of(collection)[key] = value;
    if (key == "_searchQuery")
        announceSearch(collection);
}

void CollectionFormState::populate(const std::string &collection, const Values &values)
{
    forms()[collection] = values;
}

void CollectionFormState::clear(const std::string &collection)
{
    forms().erase(collection);
}

void CollectionFormState::clearAll()
{
    forms().clear();
}

std::optional<CollectionFormState::Values> CollectionFormState::snapshot(const std::string &collection)
{
    const auto form = forms().find(collection);
    if (form == forms().end())
        return std::nullopt;
    return form->second;
}

void CollectionFormState::restore(const std::string &collection, const std::optional<Values> &snapshot)
{
    if (snapshot)
        forms()[collection] = *snapshot;
    else
        forms().erase(collection);
}

CollectionFormState::Values CollectionFormState::editableFields(const std::string &collection)
{
    Values fields;
    if (const auto form = forms().find(collection); form != forms().end())
        for (const auto &[key, value] : form->second)
            if (key.rfind('_', 0) != 0)
                fields[key] = value;
    return fields;
}

std::optional<std::string> CollectionFormState::pkValue(const std::string &collection)
{
    const auto value = getField(collection, "_pkValue");
    if (!value || value->isNull())
        return std::nullopt;
    return vyk::toDisplayUtf8(nullptr, *value);
}

bool CollectionFormState::isEditing(const std::string &collection)
{
    const auto value = getField(collection, "_pkValue");
    return value && !value->isNull();
}

int CollectionFormState::listenSearchChanges(std::function<void(const std::string &)> listener)
{
    static int next = 0;
    searchListeners()[++next] = std::move(listener);
    return next;
}

void CollectionFormState::cancelSearchListener(int id)
{
    searchListeners().erase(id);
}

} // namespace brevane
