#pragma once

#include "common/json.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace brevane::testing {

inline Json loadProjectFixture(const std::string &name)
{
    // The test build knows its source directory; the environment may move it.
    const char *root = std::getenv("BREVANE_SOURCE_DIR");
#ifdef QT_TESTCASE_SOURCEDIR
    const std::string tests = root ? std::string(root) + "/tests" : std::string(QT_TESTCASE_SOURCEDIR);
#else
    const std::string tests = std::string(root ? root : ".") + "/tests";
#endif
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
