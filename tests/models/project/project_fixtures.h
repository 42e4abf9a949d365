#pragma once

#include "common/json.h"
#include "components/built_in/component_list.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace brevane::testing {

// The built-in catalogue alone for the life of a test: other tests put
// stand-in kinds under catalogue names, and the fixtures are written by the
// real kinds.
struct CatalogueKinds {
    std::map<std::string, ComponentFactory> saved = componentList();
    CatalogueKinds() { componentList() = builtInComponentList(); }
    ~CatalogueKinds() { componentList() = saved; }
    CatalogueKinds(const CatalogueKinds &) = delete;
    CatalogueKinds &operator=(const CatalogueKinds &) = delete;
};

inline Json loadProjectFixture(const std::string &name)
{
    // The test runner sets the source directory unless the environment moved it.
    const char *root = std::getenv("BREVANE_SOURCE_DIR");
    const std::string tests = std::string(root ? root : ".") + "/tests";
    const std::string path = tests + "/fixtures/projects/" + name;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto json = parseJson(text.str());
    if (!json)
        throw std::runtime_error("unreadable fixture " + path);
    return *json;
}

} // namespace brevane::testing
