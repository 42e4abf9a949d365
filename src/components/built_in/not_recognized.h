#pragma once

// Components of kinds the catalogue does not know (kinds of a later
// catalogue, or of a newer document). They keep their stored document, so
// reading and writing one loses nothing, and they hold their children as
// components of the storage kind the document shows, so walks, copies and
// reference remaps still reach everything below them.

#include "models/vyk_ui_core/component/component_model.h"

#include <initializer_list>
#include <string_view>

namespace brevane {

// What an unknown kind keeps of its document: every key in stored order,
// with the children's keys emptied (the children live as components).
class NotRecognizedDocument {
public:
    virtual ~NotRecognizedDocument() = default;
    const Json &storedDocument() const { return m_stored; }

protected:
    // Keeps the document; the child keys the storage kind reads are
    // emptied, other child keys stay whole.
    void keep(const Json &document, std::initializer_list<std::string_view> readKeys);
    // Puts the writer's output back into the stored key order, with the
    // stored values of the keys the kind cannot write itself.
    void restore(Json &out) const;

    Json m_stored = Json::object();
};

// A leaf of an unknown kind.
class CNotRecognizedWidget : public Component, public NotRecognizedDocument {
public:
    explicit CNotRecognizedWidget(const Json &document);
    // Through toJson, which puts the stored keys back.
    void writeJson(JsonWriter &out) override;

protected:
    ComponentPtr fallbackOfSameKind() const override;
    void finishJson(Json &out) override { restore(out); }
};

// A single-child holder of an unknown kind (the document has "child").
class CNotRecognizedHolder : public Holder, public NotRecognizedDocument {
public:
    explicit CNotRecognizedHolder(const Json &document);
    // Through toJson, which puts the stored keys back.
    void writeJson(JsonWriter &out) override;

protected:
    ComponentPtr fallbackOfSameKind() const override;
    void finishJson(Json &out) override { restore(out); }
};

// A list holder of an unknown kind (the document has "children"); children
// stored as maps are written back as maps, else as encoded texts.
class CNotRecognizedMultiHolder : public MultiHolder, public NotRecognizedDocument {
public:
    explicit CNotRecognizedMultiHolder(const Json &document);
    // Through toJson, which puts the stored keys back.
    void writeJson(JsonWriter &out) override;

protected:
    ComponentPtr fallbackOfSameKind() const override;
    void finishJson(Json &out) override;

private:
    bool m_childrenAsMaps = false;
};

// A named-slot holder of an unknown kind: its slots are the ones the
// document names in "childMap" and "childrenMap".
class CNotRecognizedNamedHolder : public CustomNamedHolder, public NotRecognizedDocument {
public:
    explicit CNotRecognizedNamedHolder(const Json &document);
    // Through toJson, which puts the stored keys back.
    void writeJson(JsonWriter &out) override;

protected:
    ComponentPtr fallbackOfSameKind() const override;
    void finishJson(Json &out) override { restore(out); }
};

// The unknown-kind component whose storage kind the document shows.
ComponentPtr makeNotRecognized(const Json &document);

} // namespace brevane
