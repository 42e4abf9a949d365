#include "parameter/common_param.h"

#include "compiler/dart_syntax/dart_syntax.h"
#include "compiler/vyk_converter.h"
#include "models/vyk_ui_core/component/component_read_context.h"
#include "models/vyk_ui_core/test_kinds.h"
#include "parameter/parameter_test_fixture.h"

#include <gtest/gtest.h>

namespace brevane::testing {
namespace {

class CommonParamTest : public ParameterFixture {
protected:
    std::shared_ptr<SimpleParameter> color(const std::string &code)
    {
        auto p = simple("Color", code, true, ParameterInfo::named("color"));
        p->withDisplayName("color");
        return p;
    }
    void share(const ParameterPtr &entry, const std::string &name)
    {
        entry->usableName = name;
        project().commonParams.push_back(std::make_shared<CommonParam>(entry, name));
    }
};

TEST_F(CommonParamTest, UsersReadTheEntryValueUntilItIsRemoved)
{
    auto brand = color("'#ff0000'");
    share(brand, "brandColor");
    auto user = color("'#0000ff'");
    user->usableName = "brandColor";
    EXPECT_FALSE(brand->reused());
    EXPECT_TRUE(user->reused());
    EXPECT_EQ(*paramAs<HostColor>(user->value()), (HostColor{1, 1, 0, 0}));

    project().commonParams.clear();
    EXPECT_EQ(*paramAs<HostColor>(user->value()), (HostColor{1, 0, 0, 1}));
    EXPECT_FALSE(user->usableName.has_value());
}

TEST_F(CommonParamTest, IncompatibleKindsDoNotShare)
{
    share(color("'#ff0000'"), "brandColor");
    BooleanParameter flag("flag", ParameterInfo::named("flag"), true, true);
    flag.usableName = "brandColor";
    EXPECT_FALSE(flag.reused());
    EXPECT_FALSE(flag.usableName.has_value());
}

TEST_F(CommonParamTest, NamesAndDeclarations)
{
    auto radius = simple("double", "8", true, ParameterInfo::named("radius"));
    radius->withDisplayName("Border Radius");
    CommonParam entry(radius, "cardRadius");
    EXPECT_EQ(entry.fileName(), "border_radius");
    EXPECT_EQ(entry.className(), "CommonBorderRadius");
    auto anonymous = simple("double", "8");
    anonymous->displayName.reset();
    CommonParam other(anonymous, "gap");
    EXPECT_EQ(other.fileName(), "other");
    EXPECT_EQ(other.className(), "CommonOther");

    auto red = simple("Color", "Colors.red", true, ParameterInfo::named("color"));
    red->usableName = "brand";
    CommonParam named(red, "brand");
    EXPECT_EQ(named.implCode(&project()), "static final brand = Colors.red;");
    EXPECT_EQ(red->usableName, "brand");
    EXPECT_TRUE(dart_syntax::checkDart("class C { " + named.implCode(&project()) + " }").empty());
}

TEST_F(CommonParamTest, ReferencesAndMissingEntries)
{
    auto brand = color("Colors.red");
    share(brand, "brandColor");
    EXPECT_EQ(brand->exportCode(&project()), "color:CommonColor.brandColor");
    auto positional = simple("Color", "Colors.blue");
    positional->usableName = "brandColor";
    EXPECT_EQ(positional->outputUsableCode(), "CommonColor.brandColor");

    auto lost = simple("Color", "Colors.blue");
    lost->usableName = "gone";
    try {
        lost->outputUsableCode();
        FAIL() << "expected a failure";
    } catch (const AppException &error) {
        EXPECT_EQ(std::string(error.what()).rfind("Common parameter gone not found in project, available params are "
                                                  "brandColor : ",
                                                  0),
                  0u);
    }
}

TEST_F(CommonParamTest, ClassFilesGroupEntriesByFileName)
{
    share(color("Colors.red"), "primary");
    share(color("Colors.blue"), "accent");
    auto files = CommonParam::classFiles(project(), "import 'package:flutter/material.dart';");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].path, "lib/common/color.dart");
    const std::string ten(10, ' ');
    EXPECT_EQ(files[0].content, "     import 'package:flutter/material.dart'; \n" + ten + "class CommonColor {\n" + ten +
                                    "static final primary = Colors.red;\nstatic final accent = Colors.blue;\n" + ten +
                                    "}\n" + ten);
    EXPECT_TRUE(dart_syntax::checkDart(files[0].content).empty());
}

TEST_F(CommonParamTest, ReadingRegistersOneEntryPerName)
{
    auto stored = color("Colors.red");
    stored->fromMetaCode("[usable=brand|inherited=1]");
    auto holder = color("Colors.blue");
    holder->fromMetaCode("[usable=brand]");
    CommonParam::registerRead(project(), {stored, holder});
    ASSERT_EQ(project().commonParams.size(), 1u);
    EXPECT_EQ(project().commonParams[0]->parameter, holder);
    EXPECT_TRUE(stored->reused());
    EXPECT_FALSE(holder->reused());
    EXPECT_EQ(usableParamStateText(UsableParamState::connected), "UsableParamState.connected");
}

TEST_F(CommonParamTest, ReadingComponentJsonRegistersEntries)
{
    auto text = make("Text");
    text->parameters[0]->usableName = "headline";
    Json doc = text->toJson();
    ComponentReadContext context;
    context.project = &project();
    ComponentPtr read = Component::fromJson(doc, context);
    ASSERT_EQ(project().commonParams.size(), 1u);
    EXPECT_EQ(project().commonParams[0]->name, "headline");
    EXPECT_EQ(project().commonParams[0]->parameter, read->parameters[0]);
    ASSERT_EQ(project().commonParams[0]->users.size(), 1u);
    EXPECT_EQ(project().commonParams[0]->users[0].lock(), read);
}

} // namespace
} // namespace brevane::testing
