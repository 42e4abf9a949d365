#include "models/vyk_ui_core/test_kinds.h"

#include "compiler/dart_syntax/dart_syntax.h"
#include "compiler/function_processor.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/component_callbacks.h"
#include "models/vyk_ui_core/component/component_export.h"
#include "models/vyk_ui_core/component/controller.h"
#include "parameter/parameters.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;
using dart_syntax::checkDartExpression;
using dart_syntax::describeErrors;

// A kind whose own export is scripted: a text, a failure or a probe.
class TScripted : public Component {
public:
    TScripted() : Component("Scripted", {}) {}
    std::string exportCode(VykProject *) override
    {
        sawIndexedSlot = exportingIndexedSlot();
        if (failure == 1)
            throw AppException("bad format");
        if (failure == 2)
            throw ExportGenerationError("component", "component \"Inner\"", "broken");
        return text;
    }
    std::string text;
    int failure = 0;
    bool sawIndexedSlot = false;
};

class TAnimated : public Component {
public:
    TAnimated()
        : Component("Box", {}, ComponentOptions{std::nullopt, ComponentDefaultParamConfig{false, false, false, false, false, true}, {}})
    {
    }
};

class TImage : public Component {
public:
    TImage() : Component("Image", {std::make_shared<SimpleParameter>("image", "VykImage", true, ParameterInfo::named("image"))}) {}
};

class TControlled : public Component, public Controller {
public:
    TControlled() : Component("PageView", {}) {}
    Controller *asController() override { return this; }
};

std::shared_ptr<TText> text(const std::string &code)
{
    auto t = make<TText>("Text");
    t->parameters[0]->compiler.code = code;
    return t;
}

void expectDart(const std::string &code)
{
    EXPECT_EQ(describeErrors(checkDartExpression(code)), "") << code;
}

std::shared_ptr<VykFunction> callback(const std::string &name, const std::string &returnType = "void",
                                      std::vector<VykArgument> arguments = {})
{
    auto f = std::make_shared<VykFunction>(name, std::nullopt, std::move(arguments));
    f->returnType = DataType(returnType);
    return f;
}

ActionModel step(const std::string &on, bool wait, const std::string &type = "navigate")
{
    return ActionModel::fromJson(Json{{"type", type}, {"on", on}, {"wait", wait}});
}

TEST(ComponentExport, HoldersWriteTheirChildren)
{
    // A childless single-child holder takes its required default and ends
    // with ",)"; a real child has no comma after it.
    auto button = make<TElevatedButton>("ElevatedButton");
    button->functionRequired = {{"onPressed", false}, {"onLongPress", false}};
    EXPECT_EQ(button->exportCode(), "ElevatedButton(child:Text(\"\",),)");
    button->updateChild(text("'Go'"));
    EXPECT_EQ(button->exportCode(), "ElevatedButton(child:Text(\"Go\",))");

    // Children exporting nothing leave "children:[" directly before "],)".
    auto row = make<MultiHolder>("Row");
    auto silent = std::make_shared<TScripted>();
    row->addChild(silent);
    const std::string rowHead = row->exportCode();
    EXPECT_EQ(rowHead.substr(rowHead.size() - 13), "children:[],)") << rowHead;
    silent->text = "Text('a')";
    row->addChild(text("'b'"));
    EXPECT_NE(row->exportCode().find("children:[Text('a'),Text(\"b\",),],)"), std::string::npos);

    // Named slots in slot order, list slots with their default; a default
    // giving nothing writes an empty list.
    auto scaffold = make<TScaffold>("Scaffold");
    scaffold->addOrUpdateChildWithKey("body", text("'x'"));
    scaffold->addOrUpdateChildWithKey("persistentFooterButtons", text("'f'"));
    EXPECT_EQ(scaffold->exportCode(), "Scaffold(body:Text(\"x\",),persistentFooterButtons:[Text(\"f\",),],)");
    auto bar = make<TNavigationBar>("NavigationBar");
    EXPECT_EQ(bar->exportCode(), "NavigationBar(destinations:[Icon(\"\",),Icon(\"\",),],)");
    bar->requiredDefault = {{"destinations", [] { return RequiredDefaultValue{}; }}};
    EXPECT_EQ(bar->exportCode(), "NavigationBar(destinations:[],)");

    for (const std::string &code : {button->exportCode(), scaffold->exportCode(), bar->exportCode()})
        expectDart(code);
}

TEST(ComponentExport, BuilderSlotsWriteFunctionsAndMarkIndexedSlots)
{
    auto list = make<TListViewBuilder>("ListView.builder");
    list->parameters[0]->compiler.code = "3";
    list->addOrUpdateChildWithKey("itemBuilder", text("'row'"));
    const std::string code = list->exportCode();
    EXPECT_EQ(code, "ListView.builder(itemCount:\"3\",shrinkWrap:false,scrollDirection:\"\",\n        "
                    "itemBuilder:(context, index){   return Text(\"row\",);})");
    expectDart(code);

    // The flag is set while an indexed template is written and restored after,
    // also when that template fails.
    auto probe = std::make_shared<TScripted>();
    probe->text = "Text('p')";
    list->addOrUpdateChildWithKey("itemBuilder", probe);
    exportingIndexedSlot() = false;
    list->exportCode();
    EXPECT_TRUE(probe->sawIndexedSlot);
    EXPECT_FALSE(exportingIndexedSlot());
    probe->failure = 1;
    EXPECT_THROW(list->exportCode(), ExportGenerationError);
    EXPECT_FALSE(exportingIndexedSlot());

    // A slot without a template writes the fallback Container.
    auto loop = make<TForLoop>("ForLoop");
    EXPECT_EQ(loop->exportCode(), "ForLoop(\n        itemBuilder:(index){   return Container();})");
}

TEST(ComponentExport, FailuresNameTheComponent)
{
    // A format failure inside a named-slot holder is reported as the
    // holder's; an export error of a child passes unchanged.
    auto scaffold = make<TScaffold>("Scaffold");
    scaffold->definedName = "Main layout";
    auto child = std::make_shared<TScripted>();
    child->failure = 1;
    scaffold->addOrUpdateChildWithKey("body", child);
    try {
        scaffold->exportCode();
        FAIL();
    } catch (const ExportGenerationError &e) {
        EXPECT_EQ(e.phase(), "component");
        EXPECT_STREQ(e.what(), "component \"Main layout\": Could not generate it: bad format");
    }
    child->failure = 2;
    try {
        scaffold->exportCode();
        FAIL();
    } catch (const ExportGenerationError &e) {
        EXPECT_STREQ(e.what(), "component \"Inner\": broken");
    }

    // A parameter's export error is placed under its component.
    registerKind<TImage>("Image");
    auto image = make<TImage>("Image");
    try {
        image->exportCode();
        FAIL();
    } catch (const ExportGenerationError &e) {
        EXPECT_EQ(e.phase(), "parameter");
        EXPECT_EQ(e.place(), "component \"Image\" \u203A parameter \"Image\"");
    }
}

TEST(ComponentExport, CommonDecorations)
{
    auto t = text("'a'");
    auto &width = *std::static_pointer_cast<SimpleParameter>(t->defaultParameters[0]);
    auto &padding = *std::static_pointer_cast<ChoiceParameter>(t->defaultParameters[2]);
    auto &visible = *t->defaultParameters[3];
    auto option = [&](const std::string &name) {
        for (const auto &o : padding.options)
            if (o->displayName == name)
                return o;
        return ParameterPtr();
    };

    // Blank width code: no SizedBox; blank visibility code: a Visibility.
    width.compiler.code = "  ";
    visible.compiler.code = "  ";
    EXPECT_EQ(t->exportCode(), "Visibility(visible:true,child:Text(\"a\",))");
    visible.compiler.code = "";

    // Padding with every side 0 adds nothing; one side > 0 does, whichever
    // option gives it.
    ASSERT_TRUE(option("Only") && option("All"));
    padding.updateParam(option("Only"));
    EXPECT_EQ(t->exportCode(), "Text(\"a\",)");
    static_cast<ComplexParameter &>(*option("Only")).params[0]->compiler.code = "8.0";
    width.setCode("100");
    const std::string padded = t->exportCode();
    EXPECT_EQ(padded, "Padding(child:SizedBox(child:Text(\"a\",),width:100,),padding:EdgeInsets.only(top:8.0,left:0.0,"
                      "bottom:0.0,right:0.0,),)");
    expectDart(padded);
    padding.updateParam(option("All"));
    option("All")->compiler.code = "4";
    EXPECT_EQ(t->exportCode(), "Padding(child:SizedBox(child:Text(\"a\",),width:100,),padding:EdgeInsets.all(4),)");

    // Refresher sits inside every other decoration.
    VykProject project("Shop");
    project.refreshedComponentIds.insert(t->id());
    padding.updateParam(padding.options.front());
    const std::string refreshed = t->exportCode(&project);
    EXPECT_EQ(refreshed, "SizedBox(child:Refresher(\"" + t->id() + "\",()=>Text(\"a\",)),width:100,)");
    expectDart(refreshed);
}

TEST(ComponentExport, EntryAnimations)
{
    auto box = std::make_shared<TAnimated>();
    auto &group = static_cast<ComplexParameter &>(*box->defaultParameters[5]);
    EXPECT_EQ(box->exportCode(), "Box()");
    group.enable = true;
    group.params[0]->generateCode = false; // the delay writes nothing
    auto &entries = static_cast<ListParameter &>(*group.params[1]);
    for (const char *type : {"fadeIn", "bounce", "slideLeftToRight"}) {
        auto entry = entries.generator();
        auto &kind = static_cast<ChoiceValueParameter &>(*static_cast<ComplexParameter &>(*entry).params[0]);
        kind.selectedKey = type;
        entries.params.push_back(entry);
    }
    const std::string code = box->exportCode();
    EXPECT_EQ(code, "Box().animate().fadeIn(duration:Duration(milliseconds: 250),delay:Duration.zero,"
                    "curve:Curves.linear,).slideX(begin: -1, end: 0,duration:Duration(milliseconds: 250),"
                    "delay:Duration.zero,curve:Curves.linear,)");
    expectDart(code);
}

TEST(ComponentExport, Callbacks)
{
    auto button = make<TElevatedButton>("ElevatedButton");
    button->updateChild(text("'Go'"));
    button->functionRequired = {{"onLongPress", false}};

    // Required callbacks without steps get their fallback body.
    EXPECT_EQ(button->exportCode(), "ElevatedButton(onPressed:()  {},child:Text(\"Go\",))");

    // A waiting step makes the callback async.
    button->actionList().push_back(step("onPressed", true));
    EXPECT_EQ(button->exportCode(), "ElevatedButton(onPressed:() async {},child:Text(\"Go\",))");

    // With a result type and a chosen result the result body handles the wait.
    button->functions = {callback("onPressed", "bool"), callback("onLongPress")};
    button->clickState->triggerResults = {{"onPressed", ValueSource(Json{{"source", "fixed"}})}};
    ComponentExportServices::resultCode() = [](const ValueSource &, VykProject *) { return std::string("true"); };
    EXPECT_EQ(button->exportCode(), "ElevatedButton(onPressed:()  {return true;},child:Text(\"Go\",))");

    // Step code, input declarations and the result body around the steps.
    button->functions = {callback("onPressed", "void", {VykArgument("value", DataType("int"), {}, {}, false)})};
    button->clickState->triggerResults.clear();
    ComponentExportServices::stepCodeForComponentEvent() = [](const ActionModel &, VykProject *,
                                                              const ComponentActionEvent &) {
        return std::string("print(triggerInputs.onPressed.value)");
    };
    // (The grammar check predates records, so this text is compared only.)
    const std::string withSteps = button->exportCode();
    EXPECT_EQ(withSteps, "ElevatedButton(onPressed:(value) async {final triggerInputs = (onPressed: (value: value,),); "
                         "print(triggerInputs.onPressed.value);},child:Text(\"Go\",))");

    // Custom code decides alone: other steps are not written.
    button->functions = {callback("onPressed"), callback("onLongPress")};
    button->functionRequired = {{"onPressed", false}, {"onLongPress", true}};
    button->actionList().insert(button->actionList().begin(),
                                ActionModel::fromJson(Json{{"type", "custom"}, {"code", "void onPressed() { go(); }"}}));
    const std::string custom = button->exportCode();
    EXPECT_NE(custom.find("onPressed:()  { go(); },"), std::string::npos) << custom;
    EXPECT_NE(custom.find("onLongPress:()  {},"), std::string::npos) << custom;
    expectDart(custom);

    // A failing result check stops the export as a state error.
    ComponentExportServices::triggerResultIssue() = [](Component &, const std::string &, VykProject *) {
        return std::optional<std::string>("onPressed needs a result. Choose the value it gives back.");
    };
    EXPECT_THROW(button->exportCode(), ExportStateError);

    ComponentExportServices::triggerResultIssue() = nullptr;
    ComponentExportServices::stepCodeForComponentEvent() = nullptr;
    ComponentExportServices::resultCode() = nullptr;
}

TEST(ComponentExport, ResultBodiesAndCallbackValues)
{
    ComponentActionEvent event;
    event.callbackName = "onTap";
    struct Case {
        std::string steps;
        std::optional<std::string> result;
        bool waits;
        std::string expected;
    } cases[] = {
        {"", std::nullopt, false, "return null;"},
        {" ", std::string("x"), true, "return x;"},
        {"a();", std::nullopt, true, "(() async {a();})(); return null;"},
        {"a();", std::string("x"), false, "final triggerResult = x; (() {a();})(); return triggerResult;"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(event.exportResultBody(c.steps, c.result, c.waits), c.expected) << c.steps;

    BindableValue bindable;
    EXPECT_EQ(exportCallbackValue(bindable), "value");
    bindable.nullToDefault = true;
    EXPECT_EQ(exportCallbackValue(bindable), "value");
    bindable.defaultValue = "false";
    EXPECT_EQ(exportCallbackValue(bindable), "(value ?? false)");
}

TEST(ComponentExport, KeysBindersAndTriggers)
{
    auto view = std::make_shared<TControlled>();
    EXPECT_EQ(view->exportCode(), "PageView(key:GlobalObjectKey(\"" + view->id() + "\"),)");

    // The bound value is read through the binder; its change callback writes
    // it: the implicit value, a form field, and a mirror of another input.
    auto row = make<MultiHolder>("Row");
    auto field = make<TTextField>("TextField");
    field->definedName = "name";
    field->functions = {callback("onChanged", "void", {VykArgument("value", DataType("String"), {}, {}, false)})};
    auto mirror = make<TTextField>("TextField");
    mirror->functions = field->functions;
    mirror->dataBinders.push_back(std::make_shared<ComponentValueBinder>(field->id()));
    row->addChild(field);
    row->addChild(mirror);
    std::string code = field->exportCode();
    EXPECT_EQ(code, "TextField(onChanged:(value)  {setState(() { nameValue = value; });},initialValue:nameValue,)");
    expectDart(code);
    // The mirror reads and writes where the other input keeps its value.
    EXPECT_EQ(mirror->exportCode(), code);
    EXPECT_TRUE(exportsTrigger(*field, "onChanged"));
    EXPECT_FALSE(exportsTrigger(*field, "onSubmitted"));
    field->dataBinders.push_back(std::make_shared<CollectionFieldBinder>("people", "name"));
    code = field->exportCode();
    EXPECT_EQ(code, "TextField(onChanged:(value)  {setState(() { _nameValue = value; });},initialValue:_nameValue,)");
    expectDart(code);
    EXPECT_EQ(mirror->exportCode(), code);
    // A mirror of nothing reads and writes nothing: the required parameter
    // writes its own export.
    mirror->dataBinders = {std::make_shared<ComponentValueBinder>("TextField-gone")};
    mirror->parameters[0]->compiler.code = "'x'";
    EXPECT_EQ(mirror->exportCode(), "TextField(onChanged:(value)  {},initialValue:\"x\",)");

    auto button = make<TElevatedButton>("ElevatedButton");
    EXPECT_FALSE(exportsTrigger(*button, "onPressed"));
    button->actionList().push_back(step("onLongPress", false));
    EXPECT_FALSE(exportsTrigger(*button, "onPressed"));
    EXPECT_TRUE(exportsTrigger(*button, "onLongPress"));
    button->actionList().push_back(ActionModel::fromJson(Json{{"type", "custom"}, {"code", ""}}));
    EXPECT_TRUE(exportsTrigger(*button, "onPressed"));
}

} // namespace
} // namespace brevane
