#pragma once

// Copies of component trees with new component ids, and the rewriting of
// references to copied pages, custom components and components.

#include "models/vyk_ui_core/component/component_model.h"

namespace brevane {

// Rewrites every text of the document equal to a mapped id. Nested
// documents stored as JSON texts (list children) are decoded, rewritten and
// encoded again only when something inside changed. Answers whether
// anything changed.
bool remapIdsInJson(Json &value, const IdMap &ids);

// A deep copy of the tree, not connected to it, whose components have new
// ids; each source id -> copy id is added to `ids`. Null for null.
ComponentPtr copyTreeWithNewIds(const ComponentPtr &source, IdMap &ids);

// Rewrites the references of the tree through the map: the model's own
// references, and the stored documents of kinds kept whole. Answers the
// root to use (a new tree when kept-whole documents had to be rewritten).
ComponentPtr remapTreeReferences(const ComponentPtr &root, const IdMap &ids);

} // namespace brevane
