#include "app/main.h"

#include "common/logger.h"

namespace brevane {

namespace {

// The text form of a list of texts, as the start-up line shows it.
std::string argumentsText(const std::vector<std::string> &arguments)
{
    std::string text = "[";
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i)
            text += ", ";
        text += arguments[i];
    }
    return text + "]";
}

} // namespace

void brevaneMain(std::vector<std::string> arguments)
{
    debugPrint("Arguments: " + argumentsText(arguments));
}

} // namespace brevane
