#include "compiler/code_snippets/common_snippets.h"

#include "compiler/function_processor.h"

namespace brevane {

using vyk::Value;

std::string callWithCodes(const VykFunction &function, const std::map<std::string, VykCode> &codes)
{
    std::string out = function.name + "(";
    bool first = true;
    for (const VykArgument &a : function.arguments) {
        auto it = codes.find(a.argName());
        std::string text = it != codes.end() ? it->second.code : a.argName();
        if (a.argumentType == VykArgumentType::optionalNamed) {
            if (it == codes.end())
                continue;
            text = a.argName() + ":" + text;
        }
        out += (first ? "" : ", ") + text;
        first = false;
    }
    return out + ")";
}

std::shared_ptr<VykFunction> showSnackbarFunction()
{
    static const std::shared_ptr<VykFunction> fn = [] {
        auto f = std::make_shared<VykFunction>(
            "showSnackbar", std::nullopt,
            std::vector<VykArgument>{
                VykArgument("context", DataType::dynamicType(), VykArgumentType::placed, Value(), false),
                VykArgument("content", DataType::stringType(), VykArgumentType::placed, Value(), false),
                VykArgument("duration", DataType::vykInstance("Duration"), VykArgumentType::placed, Value(), false)});
        f->returnType = DataType::voidType();
        f->description = "Show a snackbar message for a given duration.";
        return f;
    }();
    return fn;
}

const std::vector<VykCodeSnippet> &codeSnippets()
{
    static const std::vector<VykCodeSnippet> list = {
        VykCodeSnippet{"Show SnackBar",
                       "message_rounded",
                       "Displays a brief message at the bottom of the screen.",
                       {{"content", VykCode{"'This is simple SnackBar'"}},
                        {"duration", VykCode{"Duration(milliseconds:300)"}}},
                       [](const std::map<std::string, VykCode> &codes) {
                           return "App." + callWithCodes(*showSnackbarFunction(), codes) + ";";
                       }},
        VykCodeSnippet{"Pop the screen",
                       "arrow_back_rounded",
                       "Navigate back to the previous screen.",
                       {},
                       [](const std::map<std::string, VykCode> &) { return std::string("App.pop(context);"); }},
    };
    return list;
}

} // namespace brevane
