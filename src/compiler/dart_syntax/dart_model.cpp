#include "compiler/dart_syntax/dart_model.h"

#include "compiler/dart_syntax/dart_syntax.h"

namespace brevane::dart_syntax {
namespace {

std::string trimmed(std::string_view text)
{
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos)
        return {};
    size_t e = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(b, e - b + 1));
}

bool isComment(const DartNode &n)
{
    return n.type() == "comment" || n.type() == "documentation_comment";
}

DartFunctionModel functionOf(const DartNode &signature, const DartNode &body, std::string_view source)
{
    DartFunctionModel f;
    DartNode name = signature.childByField("name");
    f.name = std::string(name.text());
    f.startIndex = signature.startByte();
    f.returnType = trimmed(source.substr(signature.startByte(), name.startByte() - signature.startByte()));
    if (f.returnType == "dynamic")
        f.returnType.clear();
    for (int i = 0; i < signature.namedChildCount(); ++i) {
        DartNode c = signature.namedChild(i);
        if (c.type() == "type_parameters")
            f.typeParameters = std::string(c.text());
        else if (c.type() == "formal_parameter_list") {
            std::string_view p = c.text();
            f.parameters = p.size() >= 2 ? std::string(p.substr(1, p.size() - 2)) : std::string();
        }
    }
    DartNode block;
    for (int i = 0; i < body.namedChildCount(); ++i) {
        if (body.namedChild(i).type() == "block") {
            block = body.namedChild(i);
            break;
        }
    }
    std::string_view head = source.substr(body.startByte(), (block.isNull() ? body.endByte() : block.startByte()) -
                                                                body.startByte());
    f.isAsync = head.substr(0, 5) == "async";
    if (!block.isNull()) {
        std::string_view b = block.text();
        f.body = b.size() >= 2 ? std::string(b.substr(1, b.size() - 2)) : std::string();
        f.endIndex = block.endByte() - 1;
    } else {
        // "=> expression;" (async markers before the arrow).
        std::string_view t = body.text();
        size_t arrow = t.find("=>");
        std::string expression = trimmed(arrow == std::string_view::npos ? t : t.substr(arrow + 2));
        if (!expression.empty() && expression.back() == ';')
            expression.pop_back();
        f.body = "\n  return " + trimmed(expression) + ";\n";
        f.endIndex = body.endByte() > 0 ? body.endByte() - 1 : 0;
    }
    return f;
}

} // namespace

DartFunctionModel *DartCodeModel::function(std::string_view name)
{
    for (auto &f : functions)
        if (f.name == name)
            return &f;
    return nullptr;
}

DartCodeModel parseDartModel(std::string_view text)
{
    DartCodeModel model;
    DartTree tree{std::string(text)};
    const std::string &source = tree.source();
    DartNode root = tree.root();
    // Byte ranges cut out of the remaining text.
    std::vector<std::pair<uint32_t, uint32_t>> cuts;
    int count = root.namedChildCount();
    for (int i = 0; i < count; ++i) {
        DartNode node = root.namedChild(i);
        if (node.type() == "function_signature" && !node.childByField("name").isNull()) {
            // The body follows, comments may stand between.
            int j = i + 1;
            while (j < count && isComment(root.namedChild(j)))
                ++j;
            if (j < count && root.namedChild(j).type() == "function_body") {
                DartNode body = root.namedChild(j);
                model.functions.push_back(functionOf(node, body, source));
                cuts.emplace_back(node.startByte(), body.endByte());
                i = j;
            }
        } else if (node.type() == "class_definition") {
            model.classes.push_back({std::string(node.childByField("name").text()), std::string(node.text())});
            cuts.emplace_back(node.startByte(), node.endByte());
        }
    }
    uint32_t at = 0;
    for (const auto &[from, to] : cuts) {
        model.remaining.append(source, at, from - at);
        at = to;
    }
    model.remaining.append(source, at, std::string::npos);
    model.remaining = trimmed(model.remaining);
    return model;
}

std::string convertModelToDart(const DartCodeModel &model)
{
    std::string out;
    if (!model.remaining.empty())
        out += model.remaining + "\n\n";
    for (const DartFunctionModel &f : model.functions) {
        if (!f.returnType.empty())
            out += f.returnType + " ";
        out += f.name + f.typeParameters + "(" + f.parameters + ")";
        if (f.isAsync)
            out += " async";
        out += " {\n" + f.body + "}\n\n\n";
    }
    for (const DartClassModel &c : model.classes)
        out += c.text + "\n\n";
    return out;
}

} // namespace brevane::dart_syntax
