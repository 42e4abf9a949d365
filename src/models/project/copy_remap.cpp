#include "models/project/copy_remap.h"

#include "components/built_in/not_recognized.h"
#include "models/vyk_ui_core/component/component_reference_remap.h"

namespace brevane {

namespace {
constexpr int kMaxDepth = 4000;

bool remapIds(Json &value, const IdMap &ids, int depth)
{
    if (depth > kMaxDepth)
        return false;
    if (value.is_string()) {
        const std::string &text = value.get_ref<const std::string &>();
        if (auto it = ids.find(text); it != ids.end()) {
            value = it->second;
            return true;
        }
        if (!text.empty() && (text.front() == '{' || text.front() == '[')) {
            if (auto nested = parseJson(text); nested && (nested->is_object() || nested->is_array())) {
                if (remapIds(*nested, ids, depth + 1)) {
                    value = dumpJson(*nested);
                    return true;
                }
            }
        }
        return false;
    }
    bool changed = false;
    if (value.is_object() || value.is_array())
        for (Json &item : value)
            changed = remapIds(item, ids, depth + 1) || changed;
    return changed;
}

bool holdsKeptDocuments(const ComponentPtr &root)
{
    return root->forEach([](const ComponentPtr &c) { return dynamic_cast<NotRecognizedDocument *>(c.get()) != nullptr; });
}
} // namespace

bool remapIdsInJson(Json &value, const IdMap &ids)
{
    return !ids.empty() && remapIds(value, ids, 0);
}

ComponentPtr copyTreeWithNewIds(const ComponentPtr &source, IdMap &ids)
{
    if (!source)
        return nullptr;
    ComponentPtr copy = source->clone(nullptr, true, false);
    mapClonedComponentIds(source, copy, ids);
    return copy;
}

ComponentPtr remapTreeReferences(const ComponentPtr &root, const IdMap &ids)
{
    if (!root || ids.empty())
        return root;
    remapComponentReferences(root, ids);
    if (!holdsKeptDocuments(root))
        return root;
    // Kinds the catalogue lacks keep their actions and bindings as stored
    // documents, which only a rewrite of the document reaches.
    Json document = root->toJson();
    if (!remapIdsInJson(document, ids))
        return root;
    return Component::fromJson(document);
}

} // namespace brevane
